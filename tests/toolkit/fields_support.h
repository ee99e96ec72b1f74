// Key codes for the field tests, which play keys through the frame as a window does.
#pragma once
#include "platform/gui/vstgui.h"

namespace zd::test {

inline VSTGUI::VstKeyCode charKey(char32_t c, VSTGUI::uint8 modifier = 0) {
  VSTGUI::VstKeyCode k;
  k.character = static_cast<VSTGUI::int32>(c);
  k.modifier = modifier;
  return k;
}
inline VSTGUI::VstKeyCode virtKey(VSTGUI::uint8 virt, VSTGUI::uint8 modifier = 0) {
  VSTGUI::VstKeyCode k;
  k.virt = virt;
  k.modifier = modifier;
  return k;
}

}  // namespace zd::test
