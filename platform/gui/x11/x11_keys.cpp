/*
 * Maps X key symbols and state bits to the kit's codes through constant tables. translateKeysym
 * sets the modifier bits, then looks the symbol up among the special keys; only after a miss does
 * it reject whole symbol ranges or ask xkbcommon for a Unicode character. The modifier and button
 * functions share mapState and differ in the table they pass.
 */
#include "platform/gui/x11/x11_keys.h"

#include <xkbcommon/xkbcommon.h>

namespace zd::x11 {

using namespace VSTGUI;

namespace {
struct StateBit {
  uint16_t x;
  int32_t kit;
};
// N comes from the table itself, so a new row needs no other change. State bits that no row names,
// such as kXLock and kXMod2, are dropped. State 5 (Shift and Control) gives 9 with kKeyModifiers
// and 48 with kButtonModifiers.
template <size_t N>
int32_t mapState(uint16_t xstate, const StateBit (&bits)[N]) {
  int32_t out = 0;
  for (const StateBit& b : bits)
    if (xstate & b.x) out |= b.kit;
  return out;
}
// Key events and mouse events need separate tables because the kit gives the same modifier a
// different bit in each.
constexpr StateBit kKeyModifiers[] = {{kXShift, MODIFIER_SHIFT},
                                      {kXMod1, MODIFIER_ALTERNATE},
                                      {kXControl, MODIFIER_CONTROL},
                                      {kXMod4, MODIFIER_COMMAND}};
constexpr StateBit kButtonModifiers[] = {
    {kXShift, kShift}, {kXControl, kControl}, {kXMod1, kAlt}, {kXMod4, kApple}};
constexpr StateBit kButtons[] = {
    {kXButton1, kLButton}, {kXButton2, kMButton}, {kXButton3, kRButton}};
}  // namespace

uint8_t keyModifiers(uint16_t xstate) {
  // The four bits add up to 15 at most, so the narrowing loses nothing.
  return static_cast<uint8_t>(mapState(xstate, kKeyModifiers));
}
int32_t buttonModifiers(uint16_t xstate) { return mapState(xstate, kButtonModifiers); }
int32_t heldButtons(uint16_t xstate) { return mapState(xstate, kButtons); }

namespace {
struct SpecialKey {
  uint32_t sym;
  uint8_t virt;
  char character;
};

// Keypad navigation symbols share the virtual keys of the main block, while keypad digits have
// their own and also carry a character. Left and right Shift, Control and Alt are merged, so the
// kit cannot tell the sides apart.
constexpr SpecialKey kSpecialKeys[] = {
    {XKB_KEY_BackSpace, VKEY_BACK, 0},
    {XKB_KEY_Tab, VKEY_TAB, 0},
    {XKB_KEY_ISO_Left_Tab, VKEY_TAB, 0},
    {XKB_KEY_Clear, VKEY_CLEAR, 0},
    {XKB_KEY_Return, VKEY_RETURN, 0},
    {XKB_KEY_Pause, VKEY_PAUSE, 0},
    {XKB_KEY_Escape, VKEY_ESCAPE, 0},
    {XKB_KEY_space, VKEY_SPACE, ' '},
    {XKB_KEY_End, VKEY_END, 0},
    {XKB_KEY_Home, VKEY_HOME, 0},
    {XKB_KEY_Left, VKEY_LEFT, 0},
    {XKB_KEY_Up, VKEY_UP, 0},
    {XKB_KEY_Right, VKEY_RIGHT, 0},
    {XKB_KEY_Down, VKEY_DOWN, 0},
    {XKB_KEY_Page_Up, VKEY_PAGEUP, 0},
    {XKB_KEY_Page_Down, VKEY_PAGEDOWN, 0},
    {XKB_KEY_Select, VKEY_SELECT, 0},
    {XKB_KEY_Print, VKEY_PRINT, 0},
    {XKB_KEY_KP_Enter, VKEY_ENTER, 0},
    {XKB_KEY_Insert, VKEY_INSERT, 0},
    {XKB_KEY_Delete, VKEY_DELETE, 0},
    {XKB_KEY_Help, VKEY_HELP, 0},
    {XKB_KEY_KP_Home, VKEY_HOME, 0},
    {XKB_KEY_KP_End, VKEY_END, 0},
    {XKB_KEY_KP_Left, VKEY_LEFT, 0},
    {XKB_KEY_KP_Up, VKEY_UP, 0},
    {XKB_KEY_KP_Right, VKEY_RIGHT, 0},
    {XKB_KEY_KP_Down, VKEY_DOWN, 0},
    {XKB_KEY_KP_Page_Up, VKEY_PAGEUP, 0},
    {XKB_KEY_KP_Page_Down, VKEY_PAGEDOWN, 0},
    {XKB_KEY_KP_Insert, VKEY_INSERT, 0},
    {XKB_KEY_KP_Delete, VKEY_DELETE, 0},
    {XKB_KEY_KP_Space, VKEY_SPACE, ' '},
    {XKB_KEY_KP_Tab, VKEY_TAB, 0},
    {XKB_KEY_KP_0, VKEY_NUMPAD0, '0'},
    {XKB_KEY_KP_1, VKEY_NUMPAD1, '1'},
    {XKB_KEY_KP_2, VKEY_NUMPAD2, '2'},
    {XKB_KEY_KP_3, VKEY_NUMPAD3, '3'},
    {XKB_KEY_KP_4, VKEY_NUMPAD4, '4'},
    {XKB_KEY_KP_5, VKEY_NUMPAD5, '5'},
    {XKB_KEY_KP_6, VKEY_NUMPAD6, '6'},
    {XKB_KEY_KP_7, VKEY_NUMPAD7, '7'},
    {XKB_KEY_KP_8, VKEY_NUMPAD8, '8'},
    {XKB_KEY_KP_9, VKEY_NUMPAD9, '9'},
    {XKB_KEY_KP_Multiply, VKEY_MULTIPLY, '*'},
    {XKB_KEY_KP_Add, VKEY_ADD, '+'},
    {XKB_KEY_KP_Separator, VKEY_SEPARATOR, ','},
    {XKB_KEY_KP_Subtract, VKEY_SUBTRACT, '-'},
    {XKB_KEY_KP_Decimal, VKEY_DECIMAL, '.'},
    {XKB_KEY_KP_Divide, VKEY_DIVIDE, '/'},
    {XKB_KEY_KP_Equal, VKEY_EQUALS, '='},
    {XKB_KEY_F1, VKEY_F1, 0},
    {XKB_KEY_F2, VKEY_F2, 0},
    {XKB_KEY_F3, VKEY_F3, 0},
    {XKB_KEY_F4, VKEY_F4, 0},
    {XKB_KEY_F5, VKEY_F5, 0},
    {XKB_KEY_F6, VKEY_F6, 0},
    {XKB_KEY_F7, VKEY_F7, 0},
    {XKB_KEY_F8, VKEY_F8, 0},
    {XKB_KEY_F9, VKEY_F9, 0},
    {XKB_KEY_F10, VKEY_F10, 0},
    {XKB_KEY_F11, VKEY_F11, 0},
    {XKB_KEY_F12, VKEY_F12, 0},
    {XKB_KEY_Num_Lock, VKEY_NUMLOCK, 0},
    {XKB_KEY_Scroll_Lock, VKEY_SCROLL, 0},
    {XKB_KEY_Shift_L, VKEY_SHIFT, 0},
    {XKB_KEY_Shift_R, VKEY_SHIFT, 0},
    {XKB_KEY_Control_L, VKEY_CONTROL, 0},
    {XKB_KEY_Control_R, VKEY_CONTROL, 0},
    {XKB_KEY_Alt_L, VKEY_ALT, 0},
    {XKB_KEY_Alt_R, VKEY_ALT, 0},
};
}  // namespace

bool translateKeysym(uint32_t keysym, uint16_t xstate, VstKeyCode& out) {
  // Clears whatever an earlier key left in out. On a false return it still holds the modifier
  // bits, with no key or character.
  out = VstKeyCode{};
  out.modifier = keyModifiers(xstate);
  // This search must come before the range check below: Return and the keypad digits lie within
  // 0xff00 to 0xffff and would be rejected there, as F13 is, which has no row.
  for (const SpecialKey& k : kSpecialKeys) {
    if (k.sym == keysym) {
      out.virt = k.virt;
      out.character = k.character;
      return true;
    }
  }
  // Dead keys and the other function keys type nothing.
  if ((keysym >= XKB_KEY_dead_grave && keysym <= 0xfe8f) || (keysym >= 0xff00 && keysym <= 0xffff))
    return false;
  // The conversion sees the symbol alone, so a held Ctrl shows only in the modifier: symbol 0x61
  // gives character 97 either way.
  uint32_t c = xkb_keysym_to_utf32(keysym);
  // xkbcommon returns 0 for a symbol that has no character; control characters and 0x7f are
  // refused as well.
  if (c == 0 || c < 0x20 || c == 0x7f) return false;
  out.character = static_cast<int32_t>(c);
  return true;
}

}  // namespace zd::x11
