// The small rules the input page is built from: which function types belong to which set, what a
// pedal kind has (switches, values, continuous or not), and the mapping of the per-instance
// Transformer types. Function types are codes as the box sends them; a code outside 0..255 is
// treated as 0, which has no name and belongs to no set. Pure functions.
#pragma once
#include <cstdint>

#include "device/catalogue.h"

namespace zd::inputpage {

// A function-type code narrowed to the byte the boxes and the choosers keep; anything outside
// 0..255 becomes 0 (no type).
constexpr int typeCode(int code) { return code >= 0 && code <= 255 ? code : 0; }
inline FunctionType asFunctionType(int code) { return static_cast<FunctionType>(typeCode(code)); }

// The continuous kinds are the rocker pedal, the hi-hat pedal and the soft pot ribbon; every
// other kind, known or not, is a switch kind.
constexpr bool isContinuousKind(int kind) { return kind == 0 || kind == 2 || kind == 4; }
constexpr bool isSwitchKind(int kind) { return !isContinuousKind(kind); }
// The kinds with three columns on the page: the three-button footswitch and the piano pedals.
constexpr bool isThreeColumnKind(int kind) { return kind == 6 || kind == 7; }

// Switches of a kind: sustain 1, encoder 1, footswitch 2, dual-button footswitch 2, three-button
// footswitch 3, others 0.
int switchCountOfPedalKind(int kind);
// Values a kind reports: footswitch, encoder and dual-button footswitch 2; three-button footswitch
// and piano pedals 3; others 1.
int valueCountOfPedalKind(int kind);

// Sets of function types.
bool isChannelValuedType(int code);    // 16, 17, 20, 22..33, 40..42 (every Transformer type)
bool isWideValueType(int code);        // 4, 21, 49, 54, 55 (14-bit values)
bool isChannelStepType(int code);      // 16, 17, 25..30
bool isLinkedType(int code);           // 12, 13, 17, 28..30, 44, 53
bool isControllerOrProgram(int code);  // 1, 2, 7, 8, 51, 52
bool isHihatType(int code);            // 10, 11
bool isKeystrokeType(int code);        // 14, 15
// Whether a switch sub-input of this type offers TOGGLE on the box with this status word.
bool isToggleCapable(int code, const DeviceStatusWord& status);
// Whether INVERT applies to a sub-input of this type on this kind.
bool modeAllowedForInput(int kind, int code);

// The per-instance Transformer types reduced to their group's base (22..24 -> 22, 25..27 -> 25,
// 28..30 -> 28, 31..33 -> 31, 40..42 -> 40) and the instance 0..2; other codes unchanged with no
// instance (-1).
struct InstanceSplit {
  int base;
  int instance;
};
InstanceSplit splitInstanceMode(int code);

// The code a mode chooser keeps when given this one: a byte, with the grouped codes 22..42
// reduced to their group's first code (22, 25, 28, 31, 34, 37, 40).
int chooserCode(int code);

// functionTypeVariant and functionTypeLinked of the device link, on codes.
int typeVariant(int code, bool incDec);
int typeLinked(int code, bool linked);

}  // namespace zd::inputpage
