// Key symbols and X states into the kit's key codes and button bits.
#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include "platform/gui/x11/x11_keys.h"

using namespace VSTGUI;
using namespace zd::x11;

namespace {

// One row holds a key symbol, the X state it arrives under, and the three fields translateKeysym
// must fill from them. A character of 0 stands for a key that types nothing, a virt of 0 for a
// character without a virtual key; space and the keypad's 5 and minus set both.
struct KeyCase {
  uint32_t sym;
  uint16_t state;
  int32 character;
  uint8 virt;
  uint8 modifier;
};

TEST(X11Keys, SymbolsTranslateToCharactersAndVirtualKeys) {
  // The symbol already carries the case: XKB_KEY_A gives 'A' and Shift shows only in the modifier,
  // while Control leaves 'a' as it is. Characters beyond ASCII are Unicode code points, such as
  // 0x20ac for the euro sign.
  const KeyCase cases[] = {
      {XKB_KEY_a, 0, 'a', 0, 0},
      {XKB_KEY_A, kXShift, 'A', 0, MODIFIER_SHIFT},
      {XKB_KEY_a, kXControl, 'a', 0, MODIFIER_CONTROL},
      {XKB_KEY_7, kXMod1, '7', 0, MODIFIER_ALTERNATE},
      {XKB_KEY_udiaeresis, 0, 0xfc, 0, 0},
      {XKB_KEY_EuroSign, kXMod4, 0x20ac, 0, MODIFIER_COMMAND},
      {XKB_KEY_Return, 0, 0, VKEY_RETURN, 0},
      {XKB_KEY_KP_Enter, 0, 0, VKEY_ENTER, 0},
      {XKB_KEY_Escape, 0, 0, VKEY_ESCAPE, 0},
      {XKB_KEY_BackSpace, 0, 0, VKEY_BACK, 0},
      {XKB_KEY_Delete, kXShift, 0, VKEY_DELETE, MODIFIER_SHIFT},
      {XKB_KEY_Home, 0, 0, VKEY_HOME, 0},
      {XKB_KEY_End, 0, 0, VKEY_END, 0},
      {XKB_KEY_Left, 0, 0, VKEY_LEFT, 0},
      {XKB_KEY_Down, 0, 0, VKEY_DOWN, 0},
      {XKB_KEY_ISO_Left_Tab, kXShift, 0, VKEY_TAB, MODIFIER_SHIFT},
      {XKB_KEY_space, 0, ' ', VKEY_SPACE, 0},
      {XKB_KEY_KP_5, kXMod2, '5', VKEY_NUMPAD5, 0},  // Num Lock is no modifier of the kit
      {XKB_KEY_KP_Home, 0, 0, VKEY_HOME, 0},
      {XKB_KEY_KP_Subtract, 0, '-', VKEY_SUBTRACT, 0},
      {XKB_KEY_F12, 0, 0, VKEY_F12, 0},
      {XKB_KEY_Shift_L, kXShift, 0, VKEY_SHIFT, MODIFIER_SHIFT},
  };
  for (const KeyCase& k : cases) {
    VstKeyCode code;
    // An untranslated symbol ends the test, since its fields would mean nothing; the field checks
    // go on after a mismatch.
    ASSERT_TRUE(translateKeysym(k.sym, k.state, code)) << std::hex << k.sym;
    EXPECT_EQ(code.character, k.character) << std::hex << k.sym;
    EXPECT_EQ(code.virt, k.virt) << std::hex << k.sym;
    EXPECT_EQ(code.modifier, k.modifier) << std::hex << k.sym;
  }
}

TEST(X11Keys, KeysThatTypeNothingAreDropped) {
  VstKeyCode code;
  EXPECT_FALSE(translateKeysym(XKB_KEY_dead_acute, 0, code));
  EXPECT_FALSE(translateKeysym(XKB_KEY_Caps_Lock, 0, code));
  EXPECT_FALSE(translateKeysym(XKB_KEY_NoSymbol, 0, code));
  EXPECT_FALSE(translateKeysym(XKB_KEY_Super_L, 0, code));
}

TEST(X11Keys, StatesGiveButtonsAndModifiers) {
  EXPECT_EQ(heldButtons(kXButton1 | kXButton3), kLButton | kRButton);
  EXPECT_EQ(heldButtons(kXButton2 | kXShift), kMButton);
  // Caps Lock and Mod2 are in the state but add no bit to the result.
  EXPECT_EQ(buttonModifiers(kXShift | kXControl | kXMod1 | kXMod4 | kXLock | kXMod2),
            kShift | kControl | kAlt | kApple);
}

}  // namespace
