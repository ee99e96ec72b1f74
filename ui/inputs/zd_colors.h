// The enclosure colours of the boxes. A box reports its colour as the high nibble of byte 2 of
// its status word (the low nibble is its model index): 0 red, 1 blue, 2 green, 3 yellow,
// 4 white, 5 black, 6 grey. The device picture, the device icons, the routing diagram and the
// firmware page's colour chooser all colour a box through this palette.
#pragma once
#include <cstdint>

#include "ui/toolkit/vl_drawtools.h"

class ZDColors {
 public:
  static constexpr int kColourCount = 7;
  static constexpr int kWhite = 4;
  static constexpr int kBlack = 5;
  // Boxes whose configuration version is below this number white and black the other way round.
  static constexpr uint8_t kColourOrderVersion = 10;

  // The display colour of an enclosure colour index; any index outside 0..6 is black.
  static VSTGUI::CColor deviceColour(int index) {
    switch (index) {
      case 0: return {196, 0, 0, 255};
      case 1: return {0, 117, 255, 255};
      case 2: return {0, 255, 0, 255};
      case 3: return {255, 255, 0, 255};
      case 4: return {255, 255, 255, 255};
      case 6: return {127, 127, 127, 255};
      default: return {0, 0, 0, 255};
    }
  }

  // The outline and shade colour that goes with it; grey for an index outside 0..6.
  static VSTGUI::CColor deviceShadeColour(int index) {
    constexpr VSTGUI::CColor black{0, 0, 0, 255}, white{255, 255, 255, 255};
    switch (index) {
      case 0: return VLDrawTools::lerpColor({255, 0, 0, 255}, black, 0.2f);
      case 1: return VLDrawTools::lerpColor(deviceColour(1), black, 0.1f);
      case 2:
      case 3:
      case 6: return deviceColour(index);
      case 4: return VLDrawTools::lerpColor(white, black, 0.1f);
      case 5: return VLDrawTools::lerpColor(black, white, 0.1f);
      default: return {127, 127, 127, 255};
    }
  }

  // The enclosure colour index of a status word's byte 2.
  static int colourIndexOf(uint8_t modelByte) { return (modelByte >> 4) & 0x0F; }
  static int modelIndexOf(uint8_t modelByte) { return modelByte & 0x0F; }

  // Byte 2 of a status word with the colour numbered as current boxes number it: below
  // configuration version 10 white (4) and black (5) are exchanged, every other colour stays.
  static uint8_t currentColourOrder(uint8_t configVersion, uint8_t modelByte) {
    if (configVersion >= kColourOrderVersion) return modelByte;
    const int colour = colourIndexOf(modelByte);
    if (colour != kWhite && colour != kBlack) return modelByte;
    const int swapped = colour == kWhite ? kBlack : kWhite;
    return static_cast<uint8_t>((swapped << 4) | modelIndexOf(modelByte));
  }
};
