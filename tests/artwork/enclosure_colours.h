// The enclosure colours of the boxes, by the colour index that a box reports in its status word
// (the high nibble of the model byte): the colours that views tint the device pictures with, as
// the views' palette gives them.
#pragma once

#include <array>

#include "platform/gui/vstguibase.h"
#include "ui/inputs/zd_colors.h"

namespace zd::test {

struct EnclosureColour {
  const char* name;
  VSTGUI::CColor colour;
};

inline const std::array<EnclosureColour, ZDColors::kColourCount> kEnclosureColours = {{
    {"red", ZDColors::deviceColour(0)},
    {"blue", ZDColors::deviceColour(1)},
    {"green", ZDColors::deviceColour(2)},
    {"yellow", ZDColors::deviceColour(3)},
    {"white", ZDColors::deviceColour(4)},
    {"black", ZDColors::deviceColour(5)},
    {"grey", ZDColors::deviceColour(6)},
}};

}  // namespace zd::test
