// Written by tools/artwork/make_drawings.py; do not edit.
#pragma once

#include <cstdint>

namespace zd::artwork {

struct DrawingData;

enum class DrawingId : std::uint16_t {
    SVG_ABOUT,
    SVG_ADVANCED,
    SVG_ANALYSE,
    SVG_AT_ICON,
    SVG_AUTO_ICON,
    SVG_CC_ICON,
    SVG_CLOSE_ICON,
    SVG_COG2,
    SVG_COG,
    SVG_DELETE,
    SVG_DUPLICATE_ICON,
    SVG_FILTER,
    SVG_FILTER_UP,
    SVG_FILTER_DOWN,
    SVG_FIRMWARE_ICON,
    SVG_GLOBAL,
    SVG_INFO,
    SVG_JACK,
    SVG_LOAD_PRESET,
    SVG_LOOP,
    SVG_3BUTTON_FOOTSWITCH_BASE,
    SVG_MARSHALL_BASE,
    SVG_ENCODER_BASE,
    SVG_ENCODER_BUTTON_UP1,
    SVG_ENCODER_BUTTON_UP2,
    SVG_ENCODER_COMPLETE,
    SVG_EXP_BODY,
    SVG_EXP_ARM,
    SVG_HH_ARM,
    SVG_HH_BODY,
    SVG_Footswitch,
    SVG_Footswitch_a,
    SVG_Footswitch_b,
    SVG_ZDX,
    SVG_ZDXN4_FRONT,
    SVG_ZDXN4V2,
    SVG_ZDXN4_BACK,
    SVG_ZDXN4_WIRING,
    SVG_Keyboard,
    Count
};

// The data of one drawing; the id must be below DrawingId::Count.
const DrawingData& drawingData(DrawingId id);

}  // namespace zd::artwork
