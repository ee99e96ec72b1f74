// The catalogue of drawings: one instance of every drawing class and the three composite
// pictures made from some of them. The editor creates one catalogue when its window opens and
// hands a pointer to it to every view that draws artwork; views draw the members by reference.
//
// Nothing is built when the catalogue is made. Each paint of the catalogue view builds at most one
// drawing, those that views already tried to draw first, then the rest in a fixed priority order.
// The drawings need no draw context to be built: buildAll builds them without a window.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "platform/gui/cview.h"
#include "ui/artwork/path_container.h"
#include "ui/toolkit/vl_view.h"

// A drawing class: its recipe fills the container from the drawing's generated data.
template <zd::artwork::DrawingId Id>
class SVGDrawing : public VLPathContainer {
 public:
  static constexpr zd::artwork::DrawingId kId = Id;
  void build(VSTGUI::CDrawContext* context) override {
    buildFrom(zd::artwork::drawingData(Id), context);
  }
};

#define ZD_ARTWORK_DRAWING(NAME) \
  class NAME : public SVGDrawing<zd::artwork::DrawingId::NAME> {};
ZD_ARTWORK_DRAWING(SVG_3BUTTON_FOOTSWITCH_BASE)
ZD_ARTWORK_DRAWING(SVG_ABOUT)
ZD_ARTWORK_DRAWING(SVG_ADVANCED)
ZD_ARTWORK_DRAWING(SVG_ANALYSE)
ZD_ARTWORK_DRAWING(SVG_AT_ICON)
ZD_ARTWORK_DRAWING(SVG_AUTO_ICON)
ZD_ARTWORK_DRAWING(SVG_CC_ICON)
ZD_ARTWORK_DRAWING(SVG_CLOSE_ICON)
ZD_ARTWORK_DRAWING(SVG_COG)
ZD_ARTWORK_DRAWING(SVG_COG2)
ZD_ARTWORK_DRAWING(SVG_DELETE)
ZD_ARTWORK_DRAWING(SVG_DUPLICATE_ICON)
ZD_ARTWORK_DRAWING(SVG_ENCODER_BASE)
ZD_ARTWORK_DRAWING(SVG_ENCODER_BUTTON_UP1)
ZD_ARTWORK_DRAWING(SVG_ENCODER_BUTTON_UP2)
ZD_ARTWORK_DRAWING(SVG_ENCODER_COMPLETE)
ZD_ARTWORK_DRAWING(SVG_EXP_ARM)
ZD_ARTWORK_DRAWING(SVG_EXP_BODY)
ZD_ARTWORK_DRAWING(SVG_FILTER)
ZD_ARTWORK_DRAWING(SVG_FILTER_DOWN)
ZD_ARTWORK_DRAWING(SVG_FILTER_UP)
ZD_ARTWORK_DRAWING(SVG_FIRMWARE_ICON)
ZD_ARTWORK_DRAWING(SVG_Footswitch)
ZD_ARTWORK_DRAWING(SVG_Footswitch_a)
ZD_ARTWORK_DRAWING(SVG_Footswitch_b)
ZD_ARTWORK_DRAWING(SVG_GLOBAL)
ZD_ARTWORK_DRAWING(SVG_HH_ARM)
ZD_ARTWORK_DRAWING(SVG_HH_BODY)
ZD_ARTWORK_DRAWING(SVG_INFO)
ZD_ARTWORK_DRAWING(SVG_JACK)
ZD_ARTWORK_DRAWING(SVG_Keyboard)
ZD_ARTWORK_DRAWING(SVG_LOAD_PRESET)
ZD_ARTWORK_DRAWING(SVG_LOOP)
ZD_ARTWORK_DRAWING(SVG_MARSHALL_BASE)
ZD_ARTWORK_DRAWING(SVG_MIDI_MODES)
ZD_ARTWORK_DRAWING(SVG_MIDI_PORT)
ZD_ARTWORK_DRAWING(SVG_MORE)
ZD_ARTWORK_DRAWING(SVG_NEWPRESET_ICON)
ZD_ARTWORK_DRAWING(SVG_NOHUB)
ZD_ARTWORK_DRAWING(SVG_NORD_TRIPPLE_BASE)
ZD_ARTWORK_DRAWING(SVG_NORD_TRIPPLE_DOWN)
ZD_ARTWORK_DRAWING(SVG_NORD_TRIPPLE_UP)
ZD_ARTWORK_DRAWING(SVG_NUMBERS)
ZD_ARTWORK_DRAWING(SVG_PDF_MANUAL)
ZD_ARTWORK_DRAWING(SVG_POL_REVERSED)
ZD_ARTWORK_DRAWING(SVG_POL_STRAIGHT)
ZD_ARTWORK_DRAWING(SVG_POWER_ICON)
ZD_ARTWORK_DRAWING(SVG_PRESETS_ICON)
ZD_ARTWORK_DRAWING(SVG_REFRESH)
ZD_ARTWORK_DRAWING(SVG_RENAME_ICON)
ZD_ARTWORK_DRAWING(SVG_RESET)
ZD_ARTWORK_DRAWING(SVG_ROUTING)
ZD_ARTWORK_DRAWING(SVG_SAVE)
ZD_ARTWORK_DRAWING(SVG_SAVE_ICON)
ZD_ARTWORK_DRAWING(SVG_SOFT_POT)
ZD_ARTWORK_DRAWING(SVG_SOFT_POT_HL)
ZD_ARTWORK_DRAWING(SVG_SUS_ARM)
ZD_ARTWORK_DRAWING(SVG_SUS_BODY)
ZD_ARTWORK_DRAWING(SVG_SWITCH_BODY)
ZD_ARTWORK_DRAWING(SVG_SWITCH_BUTTON)
ZD_ARTWORK_DRAWING(SVG_TIPS)
ZD_ARTWORK_DRAWING(SVG_TOP_MOST)
ZD_ARTWORK_DRAWING(SVG_TRANSPOSE)
ZD_ARTWORK_DRAWING(SVG_USB_B_PORT)
ZD_ARTWORK_DRAWING(SVG_USB_PORT)
ZD_ARTWORK_DRAWING(SVG_USB_SYM)
ZD_ARTWORK_DRAWING(SVG_WAND)
ZD_ARTWORK_DRAWING(SVG_WATCH_VIDEO)
ZD_ARTWORK_DRAWING(SVG_YOUTUBE)
ZD_ARTWORK_DRAWING(SVG_ZDT)
ZD_ARTWORK_DRAWING(SVG_ZDT_FRONT)
ZD_ARTWORK_DRAWING(SVG_ZDT_WIRING)
ZD_ARTWORK_DRAWING(SVG_ZDX)
ZD_ARTWORK_DRAWING(SVG_ZDXN4V2)
ZD_ARTWORK_DRAWING(SVG_ZDXN4_BACK)
ZD_ARTWORK_DRAWING(SVG_ZDXN4_FRONT)
ZD_ARTWORK_DRAWING(SVG_ZDXN4_WIRING)
ZD_ARTWORK_DRAWING(SVG_ZDX_BACK)
ZD_ARTWORK_DRAWING(SVG_ZDX_WIRING)
ZD_ARTWORK_DRAWING(SVG_ZD_BACK)
ZD_ARTWORK_DRAWING(SVG_ZD_FRONT)
ZD_ARTWORK_DRAWING(SVG_ZD_WIRING)
#undef ZD_ARTWORK_DRAWING

// A composite of three catalogue members with N part states (0 at rest), which pedal views set
// just before they draw it and reset right after.
template <int N>
class VLThreePartSet : public VLPathContainerSet {
 public:
  VLThreePartSet(VLPathContainer* first, VLPathContainer* second, VLPathContainer* third)
      : part{first, second, third} {
    for (VLPathContainer* p : part) addMember(p);
  }
  float partState[N] = {};
  void resetPartStates() {
    for (float& s : partState) s = 0.f;
  }

 protected:
  bool compose(VSTGUI::CDrawContext* context, const VSTGUI::CRect& dest,
               const zd::artwork::DrawOptions& options) override;

  VLPathContainer* part[3];
};

// The three-button footswitch: base plate, switch body and button; states left, centre, right
// (0 released .. 1 pressed).
class TRIPPLE_BUTTON_SWITCH_COMPLETE : public VLThreePartSet<3> {
  using VLThreePartSet::VLThreePartSet;
};

// The dual-button footswitch: base plate, switch body and button; states left, right.
class MARSHALL_COMPLETE : public VLThreePartSet<2> {
  using VLThreePartSet::VLThreePartSet;
};

// The triple pedal: housing, treadle up and treadle down; states centre, left, right, a state
// above 0.5 drawing its treadle down.
class SVG_NORD_TRIPPLE_COMPLETE : public VLThreePartSet<3> {
 public:
  using VLThreePartSet::VLThreePartSet;

 protected:
  bool compose(VSTGUI::CDrawContext* context, const VSTGUI::CRect& dest,
               const zd::artwork::DrawOptions& options) override;
};

// Every member of the catalogue in declaration order: X(class, field). The composite sets stand
// between them: after svg_3button_footswitch_base the two switch sets, after svg_nord_tripple_down
// the triple pedal set.
#define ZD_ARTWORK_MEMBERS(X)                                 \
  X(SVG_Footswitch, svg_footswitch)                           \
  X(SVG_Footswitch_a, svg_footswitch_a)                       \
  X(SVG_Footswitch_b, svg_footswitch_b)                       \
  X(SVG_EXP_BODY, svg_exp_body)                               \
  X(SVG_EXP_ARM, svg_exp_arm)                                 \
  X(SVG_SUS_ARM, svg_sus_arm)                                 \
  X(SVG_SUS_BODY, svg_sus_body)                               \
  X(SVG_HH_BODY, svg_hh_body)                                 \
  X(SVG_HH_ARM, svg_hh_arm)                                   \
  X(SVG_SWITCH_BODY, svg_switch_body)                         \
  X(SVG_SWITCH_BUTTON, svg_switch_button)                     \
  X(SVG_MARSHALL_BASE, svg_marshall_base)                     \
  X(SVG_3BUTTON_FOOTSWITCH_BASE, svg_3button_footswitch_base) \
  X(SVG_ENCODER_BASE, svg_encoder_base)                       \
  X(SVG_ENCODER_BUTTON_UP1, svg_encoder_button_up1)           \
  X(SVG_ENCODER_BUTTON_UP2, svg_encoder_button_up2)           \
  X(SVG_ENCODER_COMPLETE, svg_encoder_complete)               \
  X(SVG_NORD_TRIPPLE_BASE, svg_nord_tripple_base)             \
  X(SVG_NORD_TRIPPLE_UP, svg_nord_tripple_up)                 \
  X(SVG_NORD_TRIPPLE_DOWN, svg_nord_tripple_down)             \
  X(SVG_SOFT_POT, svg_soft_pot)                               \
  X(SVG_SOFT_POT_HL, svg_soft_pot_hl)                         \
  X(SVG_AUTO_ICON, svg_auto_icon)                             \
  X(SVG_POL_REVERSED, svg_pol_reversed)                       \
  X(SVG_POL_STRAIGHT, svg_pol_straight)                       \
  X(SVG_MIDI_PORT, svg_midi_port)                             \
  X(SVG_USB_SYM, svg_usb_sym)                                 \
  X(SVG_COG, svg_cog)                                         \
  X(SVG_COG2, svg_cog2)                                       \
  X(SVG_JACK, svg_jack)                                       \
  X(SVG_Keyboard, svg_keyboard)                               \
  X(SVG_ABOUT, svg_about)                                     \
  X(SVG_MIDI_MODES, svg_midi_modes)                           \
  X(SVG_GLOBAL, svg_global)                                   \
  X(SVG_WATCH_VIDEO, svg_watch_video)                         \
  X(SVG_USB_PORT, svg_usb_port)                               \
  X(SVG_SAVE, svg_save)                                       \
  X(SVG_DELETE, svg_delete)                                   \
  X(SVG_LOOP, svg_loop)                                       \
  X(SVG_LOAD_PRESET, svg_load_preset)                         \
  X(SVG_ROUTING, svg_routing)                                 \
  X(SVG_RENAME_ICON, svg_rename_icon)                         \
  X(SVG_SAVE_ICON, svg_save_icon)                             \
  X(SVG_DUPLICATE_ICON, svg_duplicate_icon)                   \
  X(SVG_PRESETS_ICON, svg_presets_icon)                       \
  X(SVG_FIRMWARE_ICON, svg_firmware_icon)                     \
  X(SVG_NEWPRESET_ICON, svg_newpreset_icon)                   \
  X(SVG_REFRESH, svg_refresh)                                 \
  X(SVG_ANALYSE, svg_analyse)                                 \
  X(SVG_POWER_ICON, svg_power_icon)                           \
  X(SVG_AT_ICON, svg_at_icon)                                 \
  X(SVG_WAND, svg_wand)                                       \
  X(SVG_PDF_MANUAL, svg_pdf_manual)                           \
  X(SVG_TRANSPOSE, svg_transpose)                             \
  X(SVG_MORE, svg_more)                                       \
  X(SVG_RESET, svg_reset)                                     \
  X(SVG_PDF_MANUAL, svg_pdf_manual_2)                         \
  X(SVG_YOUTUBE, svg_youtube)                                 \
  X(SVG_ZDX, svg_zdx)                                         \
  X(SVG_ZDXN4_FRONT, svg_zdxn4_front)                         \
  X(SVG_ZDXN4_BACK, svg_zdxn4_back)                           \
  X(SVG_ZDXN4V2, svg_zdxn4v2)                                 \
  X(SVG_ZDT, svg_zdt)                                         \
  X(SVG_ZDT_FRONT, svg_zdt_front)                             \
  X(SVG_ZD_FRONT, svg_zd_front)                               \
  X(SVG_ZD_BACK, svg_zd_back)                                 \
  X(SVG_ZDX_BACK, svg_zdx_back)                               \
  X(SVG_CLOSE_ICON, svg_close_icon)                           \
  X(SVG_ZDX_WIRING, svg_zdx_wiring)                           \
  X(SVG_ZDXN4_WIRING, svg_zdxn4_wiring)                       \
  X(SVG_ZDT_WIRING, svg_zdt_wiring)                           \
  X(SVG_ZD_WIRING, svg_zd_wiring)                             \
  X(SVG_NOHUB, svg_nohub)                                     \
  X(SVG_INFO, svg_info)                                       \
  X(SVG_TIPS, svg_tips)                                       \
  X(SVG_NUMBERS, svg_numbers)                                 \
  X(SVG_TOP_MOST, svg_top_most)                               \
  X(SVG_USB_B_PORT, svg_usb_b_port)                           \
  X(SVG_FILTER, svg_filter)                                   \
  X(SVG_FILTER_UP, svg_filter_up)                             \
  X(SVG_FILTER_DOWN, svg_filter_down)                         \
  X(SVG_ADVANCED, svg_advanced)                               \
  X(SVG_CC_ICON, svg_cc_icon)

namespace zd::artwork {
// One step of the build schedule: walks the entries in order and builds the first that needs it,
// with requestedOnly only one that a view already tried to draw. True when it built one or found
// one being built.
bool buildFirstNeeded(std::span<VL_SVG_BaseObject* const> entries, VSTGUI::CDrawContext* context,
                      bool requestedOnly);
}  // namespace zd::artwork

class SVGPathView : public VLView {
 public:
  static constexpr std::size_t kMemberCount = 83;
  static constexpr std::size_t kScheduleLength = 79;

  SVGPathView(const VSTGUI::CRect& size, float baseUnit = 1.f);
  ~SVGPathView() override;

  // The paint hook: builds at most one drawing per paint until nothing is left.
  void draw(VSTGUI::CDrawContext* context) override;
  // Painted only for a region that touches the view: every paint builds a drawing, so a paint
  // of some other part of the window must not run the schedule again.
  bool checkUpdate(const VSTGUI::CRect& update) const override {
    return CView::checkUpdate(update);
  }
  // Builds at most one drawing: with requestedOnly only one that a view already tried to draw.
  // True when it built one (or found one being built).
  bool buildNextArtwork(VSTGUI::CDrawContext* context, bool requestedOnly);
  // Builds every drawing at once (tests, benchmarks, tools); no context is needed.
  void buildAll(VSTGUI::CDrawContext* context = nullptr);
  bool isComplete() const { return complete; }

  // The members in declaration order, and the schedule's priority list.
  const std::array<VLPathContainer*, kMemberCount>& allMembers() const { return memberList; }
  const std::array<VL_SVG_BaseObject*, kScheduleLength>& schedule() const { return priority; }

#define ZD_ARTWORK_FIELD(CLASS, FIELD) CLASS FIELD;
  ZD_ARTWORK_MEMBERS(ZD_ARTWORK_FIELD)
#undef ZD_ARTWORK_FIELD
  TRIPPLE_BUTTON_SWITCH_COMPLETE tripple_button_switch_complete;
  MARSHALL_COMPLETE marshall_complete;
  SVG_NORD_TRIPPLE_COMPLETE svg_nord_tripple_complete;

 private:
  bool complete = false;
  std::array<VLPathContainer*, kMemberCount> memberList;
  std::array<VL_SVG_BaseObject*, kScheduleLength> priority;
};
