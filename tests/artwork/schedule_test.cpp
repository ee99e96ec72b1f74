// The build schedule as the frame runs it: the catalogue view in an editor-sized offscreen frame,
// one drawing built per paint, requested drawings first.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/gui_frame_fixture.h"
#include "ui/artwork/catalogue.h"

using namespace VSTGUI;

namespace {

// The priority order, the sets expanded into their parts (the shared switch parts once).
std::vector<const VLPathContainer*> priorityOrder(const SVGPathView& c) {
  return {&c.svg_hh_body,
          &c.svg_hh_arm,
          &c.svg_exp_body,
          &c.svg_exp_arm,
          &c.svg_footswitch,
          &c.svg_footswitch_a,
          &c.svg_footswitch_b,
          &c.svg_sus_arm,
          &c.svg_sus_body,
          &c.svg_encoder_base,
          &c.svg_encoder_button_up1,
          &c.svg_encoder_button_up2,
          &c.svg_encoder_complete,
          &c.svg_soft_pot,
          &c.svg_soft_pot_hl,
          &c.svg_nord_tripple_base,
          &c.svg_nord_tripple_up,
          &c.svg_nord_tripple_down,
          &c.svg_3button_footswitch_base,
          &c.svg_switch_body,
          &c.svg_switch_button,
          &c.svg_marshall_base,
          &c.svg_midi_port,
          &c.svg_usb_sym,
          &c.svg_cog,
          &c.svg_cog2,
          &c.svg_jack,
          &c.svg_keyboard,
          &c.svg_about,
          &c.svg_midi_modes,
          &c.svg_global,
          &c.svg_watch_video,
          &c.svg_usb_port,
          &c.svg_save,
          &c.svg_delete,
          &c.svg_loop,
          &c.svg_load_preset,
          &c.svg_routing,
          &c.svg_save_icon,
          &c.svg_presets_icon,
          &c.svg_firmware_icon,
          &c.svg_newpreset_icon,
          &c.svg_refresh,
          &c.svg_analyse,
          &c.svg_power_icon,
          &c.svg_at_icon,
          &c.svg_wand,
          &c.svg_pdf_manual,
          &c.svg_transpose,
          &c.svg_more,
          &c.svg_reset,
          &c.svg_pdf_manual_2,
          &c.svg_youtube,
          &c.svg_auto_icon,
          &c.svg_pol_reversed,
          &c.svg_pol_straight,
          &c.svg_zdx,
          &c.svg_zdxn4_front,
          &c.svg_zdxn4_back,
          &c.svg_zdt,
          &c.svg_zdt_front,
          &c.svg_zd_front,
          &c.svg_zd_back,
          &c.svg_zdx_back,
          &c.svg_zdxn4v2,
          &c.svg_zdx_wiring,
          &c.svg_zdxn4_wiring,
          &c.svg_zdt_wiring,
          &c.svg_zd_wiring,
          &c.svg_nohub,
          &c.svg_usb_b_port,
          &c.svg_filter,
          &c.svg_filter_up,
          &c.svg_filter_down,
          &c.svg_advanced,
          &c.svg_duplicate_icon,
          &c.svg_rename_icon,
          &c.svg_close_icon,
          &c.svg_info,
          &c.svg_tips,
          &c.svg_numbers,
          &c.svg_top_most,
          &c.svg_cc_icon};
}

// A view that draws one drawing and, like the input views, paints again while it is not built.
class DrawingView : public CView {
 public:
  DrawingView(const CRect& size, VL_SVG_BaseObject& drawing) : CView(size), drawing_(drawing) {}
  void draw(CDrawContext* context) override {
    drawn = drawing_.draw(context, getViewSize());
    if (!drawn) setDirty(true);
  }
  bool drawn = false;

 private:
  VL_SVG_BaseObject& drawing_;
};

// An editor-sized frame holding the catalogue view at its top-left corner.
struct EditorFrame {
  EditorFrame() : catalogue(new SVGPathView(CRect(0, 0, 1, 1))) { frame->addView(catalogue); }
  // One paint: everything at first, then what is dirty.
  void paint() {
    if (first) {
      frame->drawAll();
      first = false;
    } else {
      frame->idle();
    }
  }
  zd::test::OffscreenFrame frame{500, 300};
  SVGPathView* catalogue;
  bool first = true;
};

// After paint k exactly the first k drawings of the priority order are built; the first paint of
// the window builds one drawing, not all; the view is clean once nothing is left.
TEST(Schedule, EachPaintBuildsTheNextDrawingInPriorityOrder) {
  EditorFrame editor;
  const auto order = priorityOrder(*editor.catalogue);
  ASSERT_EQ(order.size(), SVGPathView::kMemberCount);
  for (std::size_t k = 1; k <= order.size(); ++k) {
    editor.paint();
    for (std::size_t i = 0; i < order.size(); ++i) {
      ASSERT_EQ(order[i]->isBuilt(), i < k) << "paint " << k << ", drawing " << i;
    }
    ASSERT_TRUE(editor.catalogue->isDirty()) << k;
    ASSERT_FALSE(editor.catalogue->isComplete()) << k;
  }
  editor.paint();  // finds nothing left
  EXPECT_TRUE(editor.catalogue->isComplete());
  EXPECT_FALSE(editor.catalogue->isDirty());
  EXPECT_FALSE(editor.frame->idle());  // nothing is painted again
}

// Views that drew drawings before they were built get them first, in priority order.
TEST(Schedule, RequestedDrawingsComeFirst) {
  EditorFrame editor;
  SVGPathView& c = *editor.catalogue;
  auto* tips = new DrawingView(CRect(10, 10, 60, 60), c.svg_tips);
  auto* port = new DrawingView(CRect(70, 10, 120, 60), c.svg_midi_port);
  auto* marshall = new DrawingView(CRect(130, 10, 230, 60), c.marshall_complete);
  editor.frame->addView(tips);
  editor.frame->addView(port);
  editor.frame->addView(marshall);
  editor.paint();  // the catalogue paints before the views ask
  EXPECT_TRUE(c.svg_hh_body.isBuilt());
  EXPECT_FALSE(tips->drawn);
  editor.paint();
  EXPECT_TRUE(c.svg_midi_port.isBuilt());
  EXPECT_TRUE(port->drawn);  // built in the same paint, before the view drew
  EXPECT_FALSE(c.svg_tips.isBuilt());
  editor.paint();
  EXPECT_TRUE(tips->drawn);
  // A composite drawn before its parts exist does not put them ahead of the others.
  editor.paint();
  EXPECT_TRUE(c.svg_hh_arm.isBuilt());
  EXPECT_FALSE(c.svg_marshall_base.isBuilt());
  EXPECT_FALSE(marshall->drawn);
  while (!c.isComplete()) editor.paint();
  EXPECT_TRUE(marshall->drawn);
}

// Drawings built outside the schedule (bounds asked for, icons drawn by id) are skipped.
TEST(Schedule, PreBuiltDrawingsAreSkipped) {
  EditorFrame editor;
  SVGPathView& c = *editor.catalogue;
  c.svg_hh_body.getBounds(nullptr);
  auto canvas = COffscreenContext::create(nullptr, 20, 20);
  c.svg_midi_modes.drawElementsWithId(canvas, CRect(0, 0, 20, 20), "CC", 3, kArtworkNoColor, 1.f);
  ASSERT_TRUE(c.svg_midi_modes.isBuilt());
  editor.paint();
  EXPECT_TRUE(c.svg_hh_arm.isBuilt());
  EXPECT_FALSE(c.svg_exp_body.isBuilt());
  int paints = 1;
  while (!c.isComplete()) {
    editor.paint();
    ++paints;
  }
  EXPECT_EQ(paints, static_cast<int>(SVGPathView::kMemberCount) - 2 + 1);
}

// A drawing whose build adds nothing is taken once; the schedule then moves on to the next.
class Square : public VLPathContainer {
 public:
  explicit Square(bool empty = false) : empty_(empty) {}
  void build(CDrawContext*) override {
    ++builds;
    if (empty_) return;
    auto* path = new CGraphicsPath();
    path->addRect(CRect(0, 0, 10, 10));
    addElement(path, MakeCColor(0, 0, 0, 255), nullptr, nullptr, nullptr);
  }
  int builds = 0;

 private:
  bool empty_;
};

TEST(Schedule, ADrawingThatBuildsNothingDoesNotStopIt) {
  Square empty(true), first, second;
  VL_SVG_BaseObject* const entries[] = {&empty, &first, &second};
  auto canvas = COffscreenContext::create(nullptr, 10, 10);
  // Requested first: the empty drawing is taken once in that pass too.
  EXPECT_FALSE(empty.draw(canvas, CRect(0, 0, 10, 10)));
  EXPECT_TRUE(zd::artwork::buildFirstNeeded(entries, canvas, true));
  EXPECT_FALSE(zd::artwork::buildFirstNeeded(entries, canvas, true));
  EXPECT_TRUE(empty.buildFoundNothing());
  EXPECT_TRUE(zd::artwork::buildFirstNeeded(entries, canvas, false));
  EXPECT_TRUE(first.isBuilt());
  EXPECT_TRUE(zd::artwork::buildFirstNeeded(entries, canvas, false));
  EXPECT_TRUE(second.isBuilt());
  EXPECT_FALSE(zd::artwork::buildFirstNeeded(entries, canvas, false));
  EXPECT_EQ(empty.builds, 1);
  EXPECT_FALSE(empty.isBuilt());
  EXPECT_EQ(empty.getBounds(canvas), CRect());  // not built again for its bounds
  EXPECT_EQ(empty.builds, 1);
}

}  // namespace
