// Translation of X key symbols and modifier states into the kit's key codes and button bits.
// Pure functions: no connection needed.
#pragma once
#include <cstdint>

#include "platform/gui/vstguibase.h"

namespace zd::x11 {

// X core state bits (KeyButMask).
enum XState : uint16_t {
  kXShift = 1 << 0,
  kXLock = 1 << 1,
  kXControl = 1 << 2,
  kXMod1 = 1 << 3,  // Alt
  kXMod2 = 1 << 4,  // Num Lock
  kXMod4 = 1 << 6,  // Super
  kXButton1 = 1 << 8,
  kXButton2 = 1 << 9,
  kXButton3 = 1 << 10,
};

// The key modifiers (MODIFIER_SHIFT, MODIFIER_ALTERNATE for Alt, MODIFIER_CONTROL for Ctrl,
// MODIFIER_COMMAND for Super).
uint8_t keyModifiers(uint16_t xstate);
// The modifier bits of a button state (kShift, kControl, kAlt, kApple for Super).
int32_t buttonModifiers(uint16_t xstate);
// The held mouse buttons of a state (kLButton, kMButton, kRButton).
int32_t heldButtons(uint16_t xstate);

// A key symbol (the shift level already chosen by the key map) with the X state as a kit key
// code: special keys give a virtual key (and the character where they type one: space, the
// keypad), other keys their Unicode character. False for keys that mean nothing to the kit
// (dead keys, unknown symbols).
bool translateKeysym(uint32_t keysym, uint16_t xstate, VSTGUI::VstKeyCode& out);

}  // namespace zd::x11
