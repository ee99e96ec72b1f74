// The enclosure colours of the boxes, by the colour index that a box reports in its status word
// (the high nibble of the model byte): the colours that views tint the device pictures with.
#pragma once

#include <array>

#include "platform/gui/vstguibase.h"

namespace zd::test {

struct EnclosureColour {
  const char* name;
  VSTGUI::CColor colour;
};

inline const std::array<EnclosureColour, 7> kEnclosureColours = {{
    {"red", VSTGUI::MakeCColor(196, 0, 0, 255)},
    {"blue", VSTGUI::MakeCColor(0, 117, 255, 255)},
    {"green", VSTGUI::MakeCColor(0, 255, 0, 255)},
    {"yellow", VSTGUI::MakeCColor(255, 255, 0, 255)},
    {"white", VSTGUI::MakeCColor(255, 255, 255, 255)},
    {"black", VSTGUI::MakeCColor(0, 0, 0, 255)},
    {"grey", VSTGUI::MakeCColor(127, 127, 127, 255)},
}};

}  // namespace zd::test
