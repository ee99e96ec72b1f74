// Renders every button kind in its states (normal, hovered, pressed, on, disabled, dimmed) at
// zoom 1 and 1.5 into PNG files beside the test binary (button_gallery_1.png,
// button_gallery_1_5.png), for people to look at, and probes the states in them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/app_open_recorder.h"
#include "tests/support/button_rig.h"
#include "tests/support/toolkit_frame.h"
#include "ui/artwork/catalogue.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/toolkit/vl_auto_button.h"
#include "ui/toolkit/vl_beauty_button.h"
#include "ui/toolkit/vl_bug_report_button.h"
#include "ui/toolkit/vl_check_box_and_text.h"
#include "ui/toolkit/vl_close_button.h"
#include "ui/toolkit/vl_control_arrow.h"
#include "ui/toolkit/vl_flashing_text_button.h"
#include "ui/toolkit/vl_fw_button.h"
#include "ui/toolkit/vl_led_button.h"
#include "ui/toolkit/vl_manual_button.h"
#include "ui/toolkit/vl_new_text_button.h"
#include "ui/toolkit/vl_radial_button_and_text.h"
#include "ui/toolkit/vl_text_button.h"

using namespace VSTGUI;
using zd::test::ToolkitFrame;

namespace {

// The order carries meaning: the values index kStateNames and the columns, a button's state is its
// index modulo kStates, and artworkView() tests state >= kPressed. kStates stays last, as the
// count of six.
enum State { kNormal, kHovered, kPressed, kOn, kDisabled, kDimmed, kStates };
const char* const kStateNames[kStates] = {"normal", "hovered",       "pressed",
                                          "on",     "disabled (on)", "dimmed (on)"};

// The sheet in design pixels: a column of row names, then six state columns. State 1 starts at x =
// 170 + 110 = 280 and row 2 at y = 30 + 2 * 34 = 98.
constexpr double kLabelWidth = 170, kCellWidth = 110, kRowHeight = 34, kHeaderHeight = 30;

// The blue probes rest on these two: flat kTextBlue leans 255 - 150 = 105 toward blue and kTextOff
// 70 - 40 = 30, so the 75 between them clears the margin of 20.
const CColor kTextBlue(60, 150, 255, 255), kTextOff(30, 40, 70, 255);
const CColor kGold(240, 190, 60, 255);

// A caption painted with the kit's halo text.
class Label : public VLView, public VLLabel {
 public:
  Label(const CRect& r, std::string text, bool centred)
      : VLView(r, 1), VLLabel(this), text_(std::move(text)), centred_(centred) {}
  void onZoomChanged() override { updateLabelFont(11 * getScaledUnit()); }
  void drawContent(CDrawContext* c) override {
    drawHaloText(c, getViewSize(), text_.c_str(), labelFont, CColor(220, 220, 220, 255),
                 centred_ ? 1 : 0, 0);
  }

 private:
  std::string text_;
  bool centred_;
};

// One row: its name and how to make its button in a cell's rect.
struct Row {
  const char* name;
  // Called once for each state, so it returns a new button every time; the frame takes over its
  // reference in ToolkitFrame::add().
  std::function<VLButton*(const CRect& cell)> make;
};

// A w by h rectangle about the cell's centre. For the first cell (170, 30, 280, 64) and 94 by 26
// the centre is (225, 47) and the result (178, 34, 272, 60).
CRect inset(const CRect& cell, double w, double h) {
  const CPoint c = cell.getCenter();
  return CRect(c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2);
}

// The artwork factories capture art by reference and hand the buttons plain pointers into it, so
// art must outlive both the table and the views made from it.
std::vector<Row> rows(SVGPathView& art) {
  // Makes a factory for one style. The inner lambda copies style, since it is called after this
  // one has returned.
  auto text = [](int32_t style) {
    return [style](const CRect& c) -> VLButton* {
      return new VLTextButton(inset(c, 94, 26), nullptr, 1, "Text", 1.f, kWhiteCColor, kTextOff,
                              kTextBlue, 12, nullptr, nullptr, nullptr, nullptr, style);
    };
  };
  return {
      {"VLButton (body, latching)",
       [](const CRect& c) {
         auto* b =
             new VLButton(inset(c, 94, 26), nullptr, 1, 1.f, nullptr, nullptr, nullptr, nullptr);
         b->bodyOnTop = true;
         b->setMomentary(true);
         b->setLatching(true);
         b->glowAlpha = 0.25f;
         return b;
       }},
      {"VLAutoButton",
       [](const CRect& c) {
         auto* b = new VLAutoButton(inset(c, 26, 26), nullptr, 1, 1.f, nullptr);
         b->setOnOffColors(CColor(240, 232, 209, 255), CColor(255, 255, 255, 51));
         return b;
       }},
      {"VLFWButton",
       [](const CRect& c) { return new VLFWButton(inset(c, 26, 26), nullptr, 1, 1.f, nullptr); }},
      {"VLLEDButton",
       [](const CRect& c) { return new VLLEDButton(inset(c, 26, 26), nullptr, 1, 1.f, nullptr); }},
      {"VLManualButton",
       [](const CRect& c) {
         return new VLManualButton(inset(c, 26, 26), nullptr, 1, 1.f, nullptr);
       }},
      {"VLBugReportButton",
       [](const CRect& c) {
         return new VLBugReportButton(inset(c, 26, 26), nullptr, 1, 1.f, "Report a Bug", nullptr,
                                      "---", "---");
       }},
      {"VLCloseButton",
       [](const CRect& c) {
         auto* b = new VLCloseButton(inset(c, 60, 26), nullptr, 1, 1.f, nullptr);
         b->setOffColor(CColor(70, 70, 80, 255));
         return b;
       }},
      {"VLControlArrow",
       [](const CRect& c) {
         return new VLControlArrow(inset(c, 14, 22), nullptr, 1, 1.f, VLControlArrow::kRight,
                                   CColor(200, 200, 200, 255));
       }},
      {"VLButtonAndText",
       [](const CRect& c) {
         auto* b = new VLButtonAndText(inset(c, 94, 26), nullptr, 1, "Caption", 1.f, kWhiteCColor,
                                       12, 6, nullptr, nullptr, nullptr, nullptr);
         b->offCaptionColor = CColor(150, 150, 150, 255);
         return b;
       }},
      {"VLCheckBoxAndText",
       [](const CRect& c) {
         return new VLCheckBoxAndText(inset(c, 94, 26), nullptr, 1, "Check", 1.f, kWhiteCColor,
                                      CColor(40, 40, 48, 255), 14, 12, 2, 4, nullptr, nullptr,
                                      nullptr, nullptr);
       }},
      {"VLRadialButtonAndText",
       [](const CRect& c) {
         return new VLRadialButtonAndText(inset(c, 94, 26), nullptr, 1, "Radio", 1.f, nullptr,
                                          kWhiteCColor, 10, 12, 0);
       }},
      {"VLTextButton style 0", text(0)},
      {"VLTextButton style 1", text(1)},
      {"VLTextButton style 2", text(2)},
      {"VLTextButton style 3", text(3)},
      {"VLTextButton style 4 (tab)", text(4)},
      {"VLTextButton style 5", text(5)},
      {"VLFlashingTextButton",
       [](const CRect& c) {
         return new VLFlashingTextButton(inset(c, 94, 26), nullptr, 1, "Record", 1.f, kWhiteCColor,
                                         kTextOff, CColor(230, 40, 40, 255), 12, nullptr);
       }},
      {"VLNewTextButton",
       [](const CRect& c) {
         auto* b = new VLNewTextButton(inset(c, 94, 26), nullptr, 1, "New Text", 1.f, nullptr, 12);
         b->setOnOffColors(kTextBlue, kTextOff);
         b->setLatching(true);
         b->setMomentary(true);
         b->setCacheOn(true);
         return b;
       }},
      {"VLBeautyButton",
       [](const CRect& c) {
         auto* b = new VLBeautyButton(inset(c, 94, 26), nullptr, 1, "Beauty", 1.f, nullptr, 12);
         b->setLatching(true);
         b->setMomentary(true);
         return b;
       }},
      {"VLSVG_Button",
       [&art](const CRect& c) {
         auto* b = new VLSVG_Button(inset(c, 40, 28), nullptr, 1, &art.svg_cog2, kNoColor, 1.f,
                                    nullptr, nullptr, nullptr, nullptr, 1.f);
         b->setTintMode(kTintFlat);
         b->setOnOffColors(kGold, CColor(255, 255, 255, 110));
         b->setMomentary(true);
         b->setLatching(true);
         return b;
       }},
      {"VLSVG_OptionCheckBox",
       [&art](const CRect& c) {
         return new VLSVG_OptionCheckBox(inset(c, 94, 26), nullptr, 1, "Filter", &art.svg_filter,
                                         1.f, nullptr, nullptr, nullptr, nullptr, 1.f);
       }},
  };
}

// The artwork view is passive: it has no pressed or on state; its cells show tint and hover.
VLSVG_View* artworkView(SVGPathView& art, const CRect& c, int state) {
  auto* v = new VLSVG_View(inset(c, 94, 26), 1.f, &art.svg_wand);
  v->setBackgroundColor(CColor(40, 40, 48, 255));
  v->setTintMode(state == kNormal ? kTintNone : kTintFlat);
  // apply() runs on the buttons only, so this cell gets no mouse event and its hover look comes
  // from the colour set here.
  if (state == kHovered) v->setArtworkHoverColor(CColor(120, 255, 120, 255));
  // Pressed, disabled and dimmed share one faint white tint, which leans toward no channel; the
  // gold of kOn is probed against it.
  if (state >= kPressed) v->setTintColor(state == kOn ? kGold : CColor(255, 255, 255, 90));
  return v;
}

// The constructor does all the work in a fixed order: lay out the cells, draw at design size,
// resize to the zoom, put each button into its state, then let the clock run. After that the frame
// is ready to be saved and measured.
struct Gallery {
  explicit Gallery(double zoom)
      : art(owned(new SVGPathView(CRect(0, 0, 1, 1)))), f(width(), height()) {
    art->buildAll();
    f.frame->setBackgroundColor(CColor(24, 26, 30, 255));
    table = rows(*art);
    for (int s = 0; s < kStates; ++s)
      f.add(new Label(
          CRect(kLabelWidth + s * kCellWidth, 4, kLabelWidth + (s + 1) * kCellWidth, kHeaderHeight),
          kStateNames[s], true));
    // One pass more than the table has rows: the last is the artwork view's row, whose index is
    // table.size(). Its views are not VLButtons and stay out of the buttons list.
    for (size_t r = 0; r <= table.size(); ++r) {
      const double top = kHeaderHeight + r * kRowHeight;
      const bool viewRow = r == table.size();
      f.add(new Label(CRect(8, top, kLabelWidth, top + kRowHeight),
                      viewRow ? "VLSVG_View" : table[r].name, false));
      for (int s = 0; s < kStates; ++s) {
        const CRect cell(kLabelWidth + s * kCellWidth, top, kLabelWidth + (s + 1) * kCellWidth,
                         top + kRowHeight);
        if (viewRow)
          f.add(artworkView(*art, cell, s));
        else
          buttons.push_back(f.add(table[r].make(cell)));
      }
    }
    f.drawAll();  // the design geometry
    if (zoom != 1) {
      // At 1.5 the frame goes from 840 by 856 to 1260 by 1284 pixels. The states come after this,
      // so that apply() reads each button's centre once the resize is done.
      f.resize(width() * zoom, height() * zoom);
      f.drawAll();
      f.drawAll();
    }
    // The buttons were added row by row, six to a row, so the index gives the state: button 13 is
    // row 13 / 6 = 2, state 13 % 6 = 1, the hovered VLFWButton.
    for (size_t i = 0; i < buttons.size(); ++i) apply(buttons[i], static_cast<int>(i % kStates));
    // The pressed cells' pulses and flashes run for 90 ms.
    for (int t = 0; t < 9; ++t) {
      // Draws what the step before made dirty, then the clock moves on; nine steps of 10 ms make
      // up the 90 ms.
      f.idle();
      f.tick(10);
    }
    // The last tick has no idle() after it, so a full repaint brings its changes into the back
    // buffer that the probes read.
    f.drawAll();
  }

  static double width() { return kLabelWidth + static_cast<int>(kStates) * kCellWidth + 10; }
  // Room for 24 rows: the 22 of the table and the artwork row take 23, so one more fits. Raise the
  // 24 with the table, since pixel() reads white outside the back buffer and a probe there would
  // find no difference between two states.
  static double height() { return kHeaderHeight + 24 * kRowHeight + 10; }

  // Hover and press go through mouse input, the other states through setters. kOn, kDisabled and
  // kDimmed all set the value to 1, so a probe of one against another shows the effect of
  // disabling or dimming alone.
  void apply(VLButton* b, int state) {
    const CPoint c = b->getViewSize().getCenter();
    switch (state) {
      case kHovered: {
        CPoint p(c);
        b->onMouseEntered(p, CButtonState());
        for (int i = 0; i < VLButton::kHoverMoves; ++i) zd::test::move(b, c);
        break;
      }
      case kPressed: zd::test::press(b, c); break;
      case kOn: b->setValue(1.f); break;
      case kDisabled:
        b->setValue(1.f);
        b->setEnabled(false);
        break;
      case kDimmed:
        b->setValue(1.f);
        b->setDimmed(true);
        break;
      default: break;
    }
  }

  // The cell of a row and state in window pixels.
  CRect cell(size_t row, int state) const {
    // The frame's zoom times its growth over the design width, so the result holds whichever of
    // the two carries the scale. At 1.5 the cell of row 2, state 1 goes from (280, 98, 390, 132)
    // to (420, 147, 585, 198).
    const double z = f.frame->getZoom() * (f.frame->getViewSize().getWidth() / width());
    const double l = kLabelWidth + state * kCellWidth, t = kHeaderHeight + row * kRowHeight;
    return CRect(l * z, t * z, (l + kCellWidth) * z, (t + kRowHeight) * z);
  }
  // Mean lightness of a cell, and its most saturated colour toward a channel.
  double light(size_t row, int state) {
    const CRect r = cell(row, state);
    double sum = 0;
    int n = 0;
    // The right and bottom edges are left out, so neighbouring cells share no pixel; at zoom 1 a
    // cell gives 110 * 34 = 3740 samples.
    for (int y = static_cast<int>(r.top); y < r.bottom; ++y)
      for (int x = static_cast<int>(r.left); x < r.right; ++x, ++n) {
        const CColor p = f.pixel(x, y);
        sum += (p.red + p.green + p.blue) / 3.;
      }
    return n ? sum / n : 0;
  }
  int redness(size_t row, int state) { return dominance(row, state, 0); }
  int goldness(size_t row, int state) { return dominance(row, state, 3); }
  // The most a pixel of the cell leans toward red (0), green (1), blue (2) or gold (3).
  int dominance(size_t row, int state, int kind) {
    const CRect r = cell(row, state);
    // Starting from 0, a cell that leans the other way reads 0 and not a negative number. The
    // maximum, unlike a mean, lets a thin tick or underline count in full, however little of the
    // cell it covers.
    int best = 0;
    for (int y = static_cast<int>(r.top); y < r.bottom; ++y)
      for (int x = static_cast<int>(r.left); x < r.right; ++x) {
        const CColor p = f.pixel(x, y);
        int d = 0;
        if (kind == 0) d = p.red - std::max(p.green, p.blue);
        if (kind == 1) d = p.green - std::max(p.red, p.blue);
        if (kind == 2) d = p.blue - std::max(p.red, p.green);
        // Gold needs both red and green above blue: kGold (240, 190, 60) gives 190 - 60 = 130,
        // while pure red gives 0.
        if (kind == 3) d = std::min(p.red, p.green) - p.blue;
        best = std::max(best, d);
      }
    return best;
  }
  size_t rowOf(const std::string& name) const {
    for (size_t i = 0; i < table.size(); ++i)
      if (name == table[i].name) return i;
    return table.size();
  }

  zd::test::OpenRecorder opened;  // the bug-report button's press opens nothing
  // Keep art above f: members are destroyed in reverse order, so the frame closes before the
  // artwork its views point into is released. The pointers in buttons own nothing and last as long
  // as the frame holds the views.
  SharedPointer<SVGPathView> art;
  ToolkitFrame f;
  std::vector<Row> table;
  std::vector<VLButton*> buttons;
};

// What a probe reads from a cell.
enum class Measure { Light, Red, Gold, Green, Blue };

int measure(Gallery& g, size_t row, int state, Measure m) {
  switch (m) {
    // The mean is cut to a whole number, so margins count in whole levels: 41.2 and 40.9 read as
    // 41 and 40 and meet a margin of 1.
    case Measure::Light: return static_cast<int>(g.light(row, state));
    case Measure::Red: return g.redness(row, state);
    case Measure::Gold: return g.goldness(row, state);
    case Measure::Green: return g.dominance(row, state, 1);
    case Measure::Blue: return g.dominance(row, state, 2);
  }
  return 0;
}

// One probe: in the row, the first state reads more than the second by at least the margin
// (a state that must show apart from another).
struct Probe {
  const char* row;
  State more;
  State less;
  Measure m;
  // In levels of 0 to 255, of mean lightness or of colour lean as m says.
  int margin;
  const char* why;
};

// VLFWButton, VLManualButton and VLBugReportButton have no probe here; their rows are drawn for
// the eye alone.
const Probe kProbes[] = {
    {"VLButton (body, latching)", kHovered, kNormal, Measure::Light, 5, "the hover glow"},
    {"VLAutoButton", kOn, kNormal, Measure::Light, 1, "the A lights when on"},
    {"VLLEDButton", kOn, kNormal, Measure::Light, 1, "the bulb lights when on"},
    {"VLCloseButton", kHovered, kNormal, Measure::Red, 40, "the red glow"},
    {"VLControlArrow", kHovered, kNormal, Measure::Light, 1, "the arrow brightens hovered"},
    {"VLControlArrow", kNormal, kDisabled, Measure::Light, 1, "disabled, the arrow dims"},
    {"VLButtonAndText", kOn, kNormal, Measure::Light, 1, "the caption's on colour"},
    {"VLButtonAndText", kOn, kDisabled, Measure::Light, 1, "disabled, the caption greys"},
    {"VLCheckBoxAndText", kOn, kNormal, Measure::Gold, 40, "the tick when on"},
    {"VLCheckBoxAndText", kPressed, kNormal, Measure::Gold, 40, "a press ticks it"},
    {"VLCheckBoxAndText", kOn, kDisabled, Measure::Gold, 1, "the dimmed tick"},
    {"VLRadialButtonAndText", kOn, kNormal, Measure::Light, 1, "the dot when on"},
    {"VLRadialButtonAndText", kOn, kDisabled, Measure::Light, 1, "disabled, it greys"},
    {"VLTextButton style 0", kHovered, kNormal, Measure::Light, 1, "hover brightens"},
    {"VLTextButton style 0", kOn, kHovered, Measure::Light, 1, "on is brighter still"},
    {"VLTextButton style 0", kOn, kDisabled, Measure::Light, 1, "disabled reads as such"},
    {"VLTextButton style 0", kOn, kDimmed, Measure::Light, 1, "dimmed reads as such"},
    {"VLTextButton style 1", kOn, kNormal, Measure::Blue, 20, "the on colour"},
    {"VLTextButton style 1", kOn, kDisabled, Measure::Light, 3, "disabled reads as such"},
    {"VLTextButton style 1", kOn, kDimmed, Measure::Light, 3, "dimmed reads as such"},
    {"VLTextButton style 2", kOn, kNormal, Measure::Blue, 20, "the on colour"},
    {"VLTextButton style 2", kOn, kDimmed, Measure::Light, 1, "dimmed reads as such"},
    {"VLTextButton style 3", kOn, kNormal, Measure::Blue, 20, "the on colour"},
    {"VLTextButton style 3", kOn, kDimmed, Measure::Light, 1, "dimmed reads as such"},
    {"VLTextButton style 4 (tab)", kOn, kNormal, Measure::Red, 40, "the red underline"},
    {"VLTextButton style 5", kOn, kNormal, Measure::Blue, 20, "the on colour"},
    {"VLTextButton style 5", kOn, kDimmed, Measure::Light, 1, "dimmed reads as such"},
    {"VLFlashingTextButton", kHovered, kNormal, Measure::Light, 1, "hover brightens"},
    {"VLNewTextButton", kOn, kNormal, Measure::Blue, 20, "the on colour"},
    {"VLNewTextButton", kOn, kDisabled, Measure::Light, 1, "disabled reads as such"},
    {"VLNewTextButton", kOn, kDimmed, Measure::Light, 1, "dimmed reads as such"},
    {"VLBeautyButton", kOn, kNormal, Measure::Light, 5, "the lighter body when on"},
    {"VLBeautyButton", kPressed, kOn, Measure::Light, 1, "the white flash"},
    {"VLBeautyButton", kOn, kDisabled, Measure::Light, 1, "disabled reads as such"},
    {"VLSVG_Button", kOn, kNormal, Measure::Gold, 80, "the gold artwork when on"},
    {"VLSVG_Button", kOn, kDimmed, Measure::Gold, 1, "the dimmed artwork"},
    {"VLSVG_Button", kOn, kDisabled, Measure::Gold, 1, "the disabled artwork"},
    {"VLSVG_OptionCheckBox", kOn, kNormal, Measure::Green, 60, "the green tick when on"},
    {"VLSVG_View", kHovered, kNormal, Measure::Green, 60, "the hover colour"},
    {"VLSVG_View", kOn, kPressed, Measure::Gold, 60, "the gold tint"},
};

void probe(Gallery& g) {
  SCOPED_TRACE(testing::Message() << "zoom "
                                  << g.f.frame->getViewSize().getWidth() / Gallery::width());
  for (const Probe& p : kProbes) {
    // The artwork view's row follows the table of buttons.
    const size_t row = std::string(p.row) == "VLSVG_View" ? g.table.size() : g.rowOf(p.row);
    ASSERT_LE(row, g.table.size()) << p.row;
    // EXPECT lets the loop go on, so one failed probe does not hide the rest. For VLCloseButton
    // with its margin of 40, a normal cell that reads 10 asks for at least 50 from the hovered
    // one.
    EXPECT_GE(measure(g, row, p.more, p.m), measure(g, row, p.less, p.m) + p.margin)
        << p.row << ": " << kStateNames[p.more] << " over " << kStateNames[p.less] << " (" << p.why
        << ")";
  }
}

}  // namespace

// Each gallery lives in its own block, so the first frame, clock and recorder are gone before the
// second are built. The PNG is written before the probes, so the picture is there to look at when
// one of them fails.
TEST(ButtonGallery, EveryKindInItsStatesAtZoomOneAndOneAndAHalf) {
  {
    Gallery g(1);
    // A failed ASSERT leaves the test, so neither this zoom's probes nor the second gallery would
    // run.
    ASSERT_TRUE(
        g.f.frame->renderToPNG(std::string(ZD_TOOLKIT_GALLERY_DIR) + "/button_gallery_1.png"));
    probe(g);
  }
  {
    Gallery g(1.5);
    ASSERT_TRUE(
        g.f.frame->renderToPNG(std::string(ZD_TOOLKIT_GALLERY_DIR) + "/button_gallery_1_5.png"));
    // Shows that the resize reached the views as a zoom of 1.5 and did not only enlarge the frame
    // around them.
    EXPECT_DOUBLE_EQ(g.buttons.front()->getZoom(), 1.5);
    probe(g);
  }
}
