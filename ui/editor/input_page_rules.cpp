/*
 * Sorts pedal kinds and function-type codes into the sets the page's rules ask about, from fixed
 * lists and ranges and without any state. The range tests work on the plain integer, while the
 * tests that rely on the device catalogue narrow the code to a byte first through asFunctionType.
 */
#include "ui/editor/input_page_rules.h"

#include <initializer_list>

namespace zd::inputpage {

namespace {
constexpr bool in(int c, int lo, int hi) { return c >= lo && c <= hi; }
}  // namespace

int switchCountOfPedalKind(int kind) {
  switch (kind) {
    case 1:
    case 5: return 1;
    case 3:
    case 8: return 2;
    case 6: return 3;
    default: return 0;
  }
}

int valueCountOfPedalKind(int kind) {
  switch (kind) {
    case 3:
    case 5:
    case 8: return 2;
    case 6:
    case 7: return 3;
    default: return 1;
  }
}

bool isChannelValuedType(int c) {
  return c == 16 || c == 17 || c == 20 || in(c, 22, 33) || in(c, 40, 42);
}

bool isWideValueType(int c) { return c == 4 || c == 21 || c == 49 || c == 54 || c == 55; }

bool isChannelStepType(int c) { return c == 16 || c == 17 || in(c, 25, 30); }

bool isLinkedType(int c) { return isLinkedFunctionType(asFunctionType(c)); }

bool isControllerOrProgram(int c) { return isControllerOrProgramType(asFunctionType(c)); }

bool isHihatType(int c) { return c == 10 || c == 11; }

bool isKeystrokeType(int c) { return c == 14 || c == 15; }

bool isToggleCapable(int c, const DeviceStatusWord& status) {
  return isFunctionTypeOffered(asFunctionType(c), status);
}

// Kind 5 passes before the type is looked at. Elsewhere only the listed types depend on the kind:
// type 25 is accepted on kind 0 but refused on kind 3, while type 22 is accepted on both.
bool modeAllowedForInput(int kind, int c) {
  if (kind == 5) return true;
  const bool restricted = c == 7 || c == 8 || c == 9 || in(c, 12, 15) || c == 17 || in(c, 25, 33) ||
                          c == 43 || c == 44 || c == 52 || c == 53;
  return restricted ? isContinuousKind(kind) : true;
}

// Code 29 falls in 28..30 and gives base 28, instance 1. Codes 34..39 match no base here and come
// back whole with -1, although chooserCode does group them.
InstanceSplit splitInstanceMode(int c) {
  for (int base : {22, 25, 28, 31, 40}) {
    if (in(c, base, base + 2)) return {base, c - base};
  }
  return {c, -1};
}

int chooserCode(int code) {
  const int c = code & 0xFF;
  // The integer division drops the instance before the multiplication restores the group: 33 gives
  // 22 + 11 / 3 * 3 = 31.
  return in(c, 22, 42) ? 22 + (c - 22) / 3 * 3 : c;
}

int typeVariant(int c, bool incDec) {
  return static_cast<int>(functionTypeVariant(asFunctionType(c), incDec));
}

int typeLinked(int c, bool linked) {
  return static_cast<int>(functionTypeLinked(asFunctionType(c), linked));
}

}  // namespace zd::inputpage
