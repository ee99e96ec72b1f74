// What the window draws where texts and buttons once printed over each other, end to end with a
// simulated box: the piano pedals' CALIBRATE alone in its place, a toggling dual CC's two lines
// in pairs inside the picture on every switch kind at zoom 1, 1.5 and 2, the older routing
// page's "Only Process One Channel" read whole; and the input page laid out at the zoom a host's
// restore brings while another page is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "device/command.h"
#include "device/selection.h"
#include "platform/vst2/aeffect.h"
#include "plugin/plugin_state.h"
#include "sim/sim_box.h"
#include "tests/editor/window_box_fixture.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/test_pictures.h"
#include "tests/support/window_look.h"
#include "ui/artwork/help_view.h"
#include "ui/editor/editor.h"
#include "ui/editor/page_bar.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/inputs/ped.h"
#include "ui/midi/zdk_routing.h"
#include "ui/toolkit/vl_check_box_and_text.h"
#include "ui/toolkit/vl_flashing_text_button.h"
#include "ui/toolkit/vl_numeric_text_edit.h"
#include "ui/toolkit/vl_stacked_numeric_text_edit.h"
#include "ui/toolkit/vl_text_button.h"
#include "ui/toolkit/vl_tilebar.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

// A view's rectangle in the frame, unzoomed.
CRect inFrame(const CView* view) {
  CRect r = view->getViewSize();
  CPoint topLeft = r.getTopLeft();
  r.moveTo(view->localToFrame(topLeft));
  return r;
}

// The texts the window draws when it is painted afresh, each with its ink.
std::vector<DrawnText> drawnTexts(CFrame* frame) {
  dropCachedPictures(frame);
  DrawnTexts texts;
  frame->drawAll();
  return texts.drawn;
}

class WindowLooksTest : public WindowBoxTest {
 public:
  WindowLooksTest() = default;
  explicit WindowLooksTest(float zoom) : WindowBoxTest(EditorHarness::Options{zoom, false, {}}) {}

  // The box's first input with a controller whose every sub-input sends type, its TOGGLE as
  // given; the page shows what the box reports.
  void configureAll(int kind, int type, bool toggle) {
    ASSERT_NO_FATAL_FAILURE(setKind(kind));
    for (int sub = 0; sub < 3; ++sub) {
      send(CommandCode::SetFunctionType, float(type) / 127.f, uint8_t(sub));
      send(CommandCode::SetToggle, toggle ? 1.f : 0.f, uint8_t(sub));
    }
    ASSERT_NO_FATAL_FAILURE(refreshInput());
  }
  void keepPicture(const std::string& name) {
    EXPECT_TRUE(h.frame()->renderToPNG(picturePath(name + ".png")));
  }
};

// ---- The piano pedals' CALIBRATE -----------------------------------------------------------

// Piano pedals on a box of the extended line: whatever type the treadle's column sends and
// whatever TOGGLE says, TOGGLE 3 stays hidden, CALIBRATE alone is drawn in its place and a click
// there calibrates. At zoom 1 and 2.
class PianoPedals : public WindowLooksTest, public ::testing::WithParamInterface<float> {
 public:
  PianoPedals() : WindowLooksTest(GetParam()) {}
};

TEST_P(PianoPedals, CalibrateStandsAloneWhateverTheTreadlesType) {
  ASSERT_NO_FATAL_FAILURE(start());
  for (const int type : {1, 2, 3, 9, 22}) {
    for (const bool toggle : {false, true}) {
      SCOPED_TRACE("type " + std::to_string(type) + (toggle ? ", TOGGLE on" : ", TOGGLE off"));
      ASSERT_NO_FATAL_FAILURE(configureAll(7, type, toggle));
      VLFlashingTextButton* calibrate = e().calibrateButton;
      ASSERT_TRUE(shown(calibrate));
      EXPECT_FALSE(shown(e().toggleButtons[2]));
      const CRect place = inFrame(calibrate);
      const double zoom = h.frame()->getZoom();
      std::vector<std::string> there;
      for (const DrawnText& t : drawnTexts(h.frame())) {
        CRect ink(t.ink.left / zoom, t.ink.top / zoom, t.ink.right / zoom, t.ink.bottom / zoom);
        ink.bound(place);
        if (ink.getWidth() > 0 && ink.getHeight() > 0) there.push_back(t.text);
      }
      EXPECT_EQ(there, std::vector<std::string>{"CALIBRATE"});
      if (type == 9 && toggle)
        keepPicture("piano_pedals_dual_cc_zoom" + std::to_string(int(GetParam())));
    }
  }
  // A click in CALIBRATE's place calibrates.
  box->clearWritten();
  ASSERT_NO_FATAL_FAILURE(clickView(e().calibrateButton));
  EXPECT_TRUE(h.waitForCommand(*box, CommandCode::Calibrate));
}

INSTANTIATE_TEST_SUITE_P(Zooms, PianoPedals, ::testing::Values(1.f, 2.f),
                         [](const ::testing::TestParamInfo<float>& info) {
                           return "zoom" + std::to_string(int(info.param));
                         });

// ---- A toggling dual CC's two lines ----------------------------------------------------------

class ToggledLines : public WindowLooksTest, public ::testing::WithParamInterface<float> {
 public:
  ToggledLines() : WindowLooksTest(GetParam()) {}
};

// The picture's extent on one row of the view's pixels: from the first to the last pixel that
// differs from the view's background (its pixel at the row's left end).
std::pair<int, int> pictureSpan(const WindowPixels& view, int row) {
  auto differs = [&](int x) {
    const uint32_t a = view.at(x, row), b = view.at(0, row);
    for (int shift = 0; shift < 24; shift += 8)
      if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 48) return true;
    return false;
  };
  int left = 0, right = view.width - 1;
  while (left < right && !differs(left)) ++left;
  while (right > left && !differs(right)) --right;
  return {view.left + left, view.left + right + 1};
}

// Every switch kind, each switch sending a dual CC with TOGGLE on, all pressed with both CCs
// on: the big picture writes "127" and a second "127" beside it for every switch. Each line
// lies inside the picture; another switch's lines stand at least twice as far as a switch's
// own two lines; and those stand at least a quarter of the font size apart, which grows with the
// zoom: with the blank sides of "7" and "1" that is an ink gap of half the digits' height.
TEST_P(ToggledLines, StayInThePictureInPairs) {
  ASSERT_NO_FATAL_FAILURE(start());
  struct Kind {
    int kind;
    std::vector<int> switches;  // the sub-inputs a press names
  };
  const Kind kinds[] = {{1, {0}}, {3, {0, 1}}, {5, {1}}, {6, {0, 1, 2}}, {7, {1, 2}}, {8, {0, 1}}};
  for (const Kind& k : kinds) {
    SCOPED_TRACE("kind " + std::to_string(k.kind));
    ASSERT_NO_FATAL_FAILURE(configureAll(k.kind, 9, true));
    std::vector<sim::LiveEvent> presses;
    for (int sub : k.switches) presses.push_back({0, sub, 3, 1});
    box->sendLiveEvents(presses);
    ASSERT_TRUE(h.settle());
    std::vector<CRect> inks;
    for (const DrawnText& t : drawnTexts(h.frame()))
      if (t.view == e().pedalView && t.text == "127") inks.push_back(t.ink);
    keepPicture("toggled_lines_kind" + std::to_string(k.kind) + "_zoom" +
                std::to_string(int(GetParam() * 10)));
    ASSERT_EQ(inks.size(), 2 * k.switches.size());
    std::sort(inks.begin(), inks.end(),
              [](const CRect& a, const CRect& b) { return a.left < b.left; });
    // All on one row, read just above it.
    double top = inks[0].top;
    for (const CRect& ink : inks) {
      EXPECT_LT(std::abs(ink.top - inks[0].top), 1.) << "the lines are not on one row";
      top = std::min(top, ink.top);
    }
    const WindowPixels view = windowPixels(h.frame(), e().pedalView);
    const auto [left, right] = pictureSpan(view, int(top) - 2 - view.top);
    for (const CRect& ink : inks) {
      EXPECT_GE(ink.left, left) << "a line crosses the picture's left edge";
      EXPECT_LE(ink.right, right) << "a line crosses the picture's right edge";
    }
    auto gap = [&](size_t a) { return inks[a + 1].left - inks[a].right; };
    double widestPair = 0;
    for (size_t a = 0; a < inks.size(); a += 2) {
      widestPair = std::max(widestPair, gap(a));
      EXPECT_GE(gap(a), 0.5 * inks[a].getHeight())
          << "a switch's two lines at x " << inks[a].left << " stand too close";
    }
    for (size_t a = 1; a + 1 < inks.size(); a += 2)
      EXPECT_GE(gap(a), 2 * widestPair) << "lines at x " << inks[a].left << " and "
                                        << inks[a + 1].left << " look like one switch's pair";
  }
}

// The glyphs of the big picture's numbers in the window's pixels, left to right: each run of
// columns where the numbers' colour lies, with the rows it spans.
struct Glyph {
  int left, right, top, bottom;
  int height() const { return bottom - top; }
};
std::vector<Glyph> numberGlyphs(const WindowPixels& view) {
  auto inked = [&](int x, int y) {
    const uint32_t p = view.at(x, y);
    const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
    return r > 230 && std::abs(g - int(Ped::kTextColour.green)) < 30 &&
           std::abs(b - int(Ped::kTextColour.blue)) < 30;
  };
  std::vector<Glyph> glyphs;
  bool inGlyph = false;
  for (int x = 0; x < view.width; ++x) {
    int top = view.height, bottom = -1;
    for (int y = 0; y < view.height; ++y)
      if (inked(x, y)) {
        top = std::min(top, y);
        bottom = y + 1;
      }
    if (bottom < 0) {
      inGlyph = false;
      continue;
    }
    if (!inGlyph) glyphs.push_back({x, x + 1, top, bottom});
    Glyph& g = glyphs.back();
    g.right = x + 1;
    g.top = std::min(g.top, top);
    g.bottom = std::max(g.bottom, bottom);
    inGlyph = true;
  }
  return glyphs;
}

// The dual-button footswitch with both switches toggling dual CCs: its four lines read "127 127
// 127 127", then "127 127 127 0" when switch B's second CC goes off. The numbers keep their size:
// the ink of every glyph but the last (the line that changed) is as high as before, and no
// glyph of switch A's lines moves.
TEST_P(ToggledLines, KeepTheirSizeWhenANumberChanges) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(configureAll(8, 9, true));
  std::vector<Glyph> rows[2];
  const int secondCcOfB[2] = {3, 1};
  for (int n = 0; n < 2; ++n) {
    box->sendLiveEvents({{0, 0, 3, 1}, {0, 1, secondCcOfB[n], 1}});
    ASSERT_TRUE(h.settle());
    dropCachedPictures(h.frame());
    rows[n] = numberGlyphs(windowPixels(h.frame(), e().pedalView));
    keepPicture("toggled_lines_kind8_changed_" + std::to_string(n) + "_zoom" +
                std::to_string(int(GetParam() * 10)));
  }
  // "1", "2" and "7" three times, and the last line's glyphs: at least ten glyphs each time.
  ASSERT_GE(rows[0].size(), 10u);
  ASSERT_GE(rows[1].size(), 10u);
  auto inkHeight = [](const std::vector<Glyph>& row) {
    int height = 0;
    for (size_t i = 0; i + 1 < row.size(); ++i) height = std::max(height, row[i].height());
    return height;
  };
  EXPECT_EQ(inkHeight(rows[1]), inkHeight(rows[0])) << "the row's numbers changed their size";
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(rows[1][i].left, rows[0][i].left) << "a glyph of switch A's lines moved";
    EXPECT_EQ(rows[1][i].top, rows[0][i].top) << "a glyph of switch A's lines moved";
  }
}

// The dual-button footswitch with switch B sending a toggling dual CC (both CCs on) and switch A
// a pitch bend ("0 127 127", then "16383 127 127" when A is pressed, then "0 127 127" again) or
// a Transformer switch ("OFF", "ON", "OFF"). The row's font is chosen for the widest text each
// switch can show, so it keeps its size: the ink of switch B's lines (the right half of the
// picture) is as high and as wide as before, and where it was.
TEST_P(ToggledLines, KeepTheirSizeBesideAPitchBendOrASwitch) {
  ASSERT_NO_FATAL_FAILURE(start());
  const struct {
    const char* name;
    FunctionType type;
    int values[3];  // switch A's
  } cases[] = {{"pitch_bend", FunctionType::PitchBend, {0, 16383, 0}},
               {"on_off", FunctionType::TransformerOnOff1, {0, 127, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(setKind(8));
    send(CommandCode::SetFunctionType, float(c.type) / 127.f, 0);
    send(CommandCode::SetFunctionType, float(FunctionType::DualControlChange) / 127.f, 1);
    send(CommandCode::SetToggle, 1.f, 1);
    ASSERT_NO_FATAL_FAILURE(refreshInput());
    Glyph lines[3];
    for (int n = 0; n < 3; ++n) {
      box->sendLiveEvents({{0, 0, c.values[n], 1}, {0, 1, 3, 1}});
      ASSERT_TRUE(h.settle());
      dropCachedPictures(h.frame());
      const WindowPixels view = windowPixels(h.frame(), e().pedalView);
      keepPicture("toggled_lines_beside_" + std::string(c.name) + "_" + std::to_string(n) +
                  "_zoom" + std::to_string(int(GetParam() * 10)));
      bool any = false;
      for (const Glyph& g : numberGlyphs(view)) {
        if (g.left < view.width / 2) continue;
        Glyph& u = lines[n];
        u = any ? Glyph{std::min(u.left, g.left), std::max(u.right, g.right),
                        std::min(u.top, g.top), std::max(u.bottom, g.bottom)}
                : g;
        any = true;
      }
      ASSERT_TRUE(any) << "switch B's lines are not drawn";
    }
    for (int n = 1; n < 3; ++n) {
      SCOPED_TRACE("switch A's text " + std::to_string(n));
      EXPECT_EQ(lines[n].height(), lines[0].height()) << "switch B's numbers changed size";
      EXPECT_EQ(lines[n].right - lines[n].left, lines[0].right - lines[0].left)
          << "switch B's numbers changed size";
      EXPECT_EQ(lines[n].left, lines[0].left) << "switch B's lines moved";
    }
  }
}

// The dual-button footswitch with a toggling dual CC on one switch and, on the other, each
// function the switch may send (a dual CC on both, too). Whatever the two switches' values (the
// other's range from end to end, ON and OFF; the dual CC's both CCs on, or its second off), the
// dual CC's digits keep one height, and that height is at least three quarters of the digits'
// in a row where each switch shows one line (two control changes): a pitch bend's "16383" or a
// 14-bit CC's takes one line, and the row keeps no room for a second one beside it.
TEST_P(ToggledLines, OnTheDualButtonSwitchStayLargeBesideEveryFunction) {
  ASSERT_NO_FATAL_FAILURE(start());
  const std::string zoom = std::to_string(int(GetParam() * 10));
  auto configurePair = [&](FunctionType a, FunctionType b) {
    ASSERT_NO_FATAL_FAILURE(setKind(8));
    const FunctionType types[2] = {a, b};
    for (uint8_t sub = 0; sub < 2; ++sub) {
      send(CommandCode::SetFunctionType, float(types[sub]) / 127.f, sub);
      send(CommandCode::SetToggle, types[sub] == FunctionType::DualControlChange ? 1.f : 0.f, sub);
    }
    ASSERT_NO_FATAL_FAILURE(refreshInput());
  };
  // The highest glyph of the numbers in one half of the picture's view (all of it: -1), drawn
  // afresh after both switches sent these values.
  auto glyphsAfter = [&](int valueA, int valueB, int half) {
    box->sendLiveEvents({{0, 0, valueA, 1}, {0, 1, valueB, 1}});
    EXPECT_TRUE(h.settle());
    dropCachedPictures(h.frame());
    const WindowPixels view = windowPixels(h.frame(), e().pedalView);
    Glyph highest{0, 0, 0, 0};
    for (const Glyph& g : numberGlyphs(view)) {
      if (half == 0 && g.left >= view.width / 2) continue;
      if (half == 1 && g.left < view.width / 2) continue;
      if (g.height() > highest.height()) highest = g;
    }
    return highest;
  };

  // Both switches control changes at 127: one line each, the font at its full size.
  ASSERT_NO_FATAL_FAILURE(configurePair(FunctionType::ControlChange, FunctionType::ControlChange));
  const int oneLine = glyphsAfter(127, 127, -1).height();
  ASSERT_GT(oneLine, 0) << "the one-line row is not drawn";

  const struct {
    const char* name;
    FunctionType type;
    int ends[2];  // the values it sends from end to end
  } others[] = {
      {"control_change", FunctionType::ControlChange, {0, 127}},
      {"program_change", FunctionType::ProgramChange, {0, 127}},
      {"note", FunctionType::NoteOnOff, {0, 127}},
      {"pitch_bend", FunctionType::PitchBend, {0, 16383}},
      {"dual_cc", FunctionType::DualControlChange, {1, 3}},
      {"key_stroke", FunctionType::KeyStroke, {0, 127}},
      {"transformer_on_off", FunctionType::TransformerOnOff1, {0, 127}},
      {"transformer_channel", FunctionType::SetTransformerChannel1, {0, 127}},
      {"transformer_transpose", FunctionType::TransformerSetTranspose1, {0, 127}},
      {"cc_14_bit", FunctionType::ControlChange14Bit, {0, 16383}},
      {"system_realtime", FunctionType::SystemRealtime, {0, 127}},
  };
  for (const auto& other : others) {
    for (int dual = 0; dual < 2; ++dual) {  // the switch that sends the toggling dual CC
      if (other.type == FunctionType::DualControlChange && dual == 1) continue;
      const std::string pairing = dual == 0 ? std::string("dual_cc_beside_") + other.name
                                            : std::string(other.name) + "_beside_dual_cc";
      SCOPED_TRACE(pairing);
      ASSERT_NO_FATAL_FAILURE(dual == 0
                                  ? configurePair(FunctionType::DualControlChange, other.type)
                                  : configurePair(other.type, FunctionType::DualControlChange));
      Glyph first{0, 0, 0, 0};
      bool measured = false;
      for (const int otherValue : other.ends) {
        for (const int dualValue : {3, 1}) {
          const Glyph g = dual == 0 ? glyphsAfter(dualValue, otherValue, 0)
                                    : glyphsAfter(otherValue, dualValue, 1);
          ASSERT_GT(g.height(), 0) << "the dual CC's lines are not drawn";
          EXPECT_GE(g.height(), 0.75 * oneLine)
              << "the digits are " << g.height() << " pixels high, a one-line row's " << oneLine
              << " (the other switch at " << otherValue << ")";
          if (measured) {
            EXPECT_EQ(g.height(), first.height())
                << "the digits changed their size (the other switch at " << otherValue << ")";
            EXPECT_EQ(g.top, first.top) << "the digits moved up or down";
          }
          first = measured ? first : g;
          measured = true;
        }
        if (other.type == FunctionType::PitchBend && otherValue == other.ends[1] &&
            GetParam() != 1.5f)
          keepPicture("kind8_" + pairing + "_zoom" + zoom);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Zooms, ToggledLines, ::testing::Values(1.f, 1.5f, 2.f),
                         [](const ::testing::TestParamInfo<float>& info) {
                           return "zoom" + std::to_string(int(info.param * 10));
                         });

// ---- The help pop-up -------------------------------------------------------------------------

class HelpPopup : public WindowLooksTest, public ::testing::WithParamInterface<float> {
 public:
  HelpPopup() : WindowLooksTest(GetParam()) {}

  // Where the pop-up is drawn, in the frame's pixels: the pixels that change when it is hidden.
  CRect drawnPopup() {
    VL_Help_View* popup = e().helpView;
    for (int i = 0; i < 3; ++i) h.idle();
    const WindowPixels shown = windowPixels(h.frame(), h.frame());
    popup->setShown(false);
    const WindowPixels hidden = windowPixels(h.frame(), h.frame());
    popup->setShown(true);
    CRect ink(shown.width, shown.height, -1, -1);
    for (int y = 0; y < shown.height; ++y)
      for (int x = 0; x < shown.width; ++x)
        if (shown.at(x, y) != hidden.at(x, y)) {
          ink.left = std::min(ink.left, double(x));
          ink.top = std::min(ink.top, double(y));
          ink.right = std::max(ink.right, double(x + 1));
          ink.bottom = std::max(ink.bottom, double(y + 1));
        }
    return ink;
  }
};

// The user right-clicks the snapshots tab: the help pop-up opens beside it. The window is then
// made half as large again while the pop-up shows: the pop-up is drawn beside the tab again, where
// the larger window puts the place it had (within two pixels), never at the window's corner. Opened
// again in the larger window, it keeps to the tab through the next resize too.
TEST_P(HelpPopup, StaysBesideItsControlWhenTheWindowIsResized) {
  ASSERT_NO_FATAL_FAILURE(start());
  CView* tab = e().pageBar->snapshotsTab;
  ASSERT_TRUE(tab);
  for (const double grow : {1.5, 4. / 3.}) {
    const std::string round = grow == 1.5 ? "" : "_again";
    SCOPED_TRACE(grow == 1.5 ? "opened in the first window" : "opened after a resize");
    CPoint at = tab->getViewSize().getCenter();
    at = tab->localToFrame(at);
    // A right-click on the tab closes the pop-up that shows for it, the next opens it.
    const bool shownBefore = e().helpView->getTarget() != nullptr;
    for (int click = shownBefore ? 0 : 1; click < 2; ++click) {
      h.frame()->onMouseDown(at, CButtonState(kRButton));
      h.frame()->onMouseUp(at, CButtonState(kRButton));
    }
    ASSERT_EQ(e().helpView->getTarget(), dynamic_cast<VLExt*>(tab));
    ASSERT_TRUE(h.idleUntil([&] {
      h.frame()->drawAll();
      return e().helpView->getTarget() != nullptr && !e().helpView->isPlacementPending();
    }));
    // The pointer rests on the pop-up, which then does not fade.
    CPoint over = e().helpView->getViewSize().getCenter();
    h.frame()->onMouseMoved(over, CButtonState());
    const CRect before = drawnPopup();
    ASSERT_LT(before.left, before.right) << "the pop-up is not drawn";
    const CRect tabPixels = inFrame(tab);
    EXPECT_LT(std::abs(before.getCenter().x - tabPixels.getCenter().x), before.getWidth())
        << "the pop-up opened away from the tab";
    keepPicture("help_popup" + round + "_zoom" + std::to_string(int(GetParam() * 10)));

    e().requestWindowSize(h.frame()->getWidth() * grow, h.frame()->getHeight() * grow);
    const CRect after = drawnPopup();
    keepPicture("help_popup_resized" + round + "_zoom" + std::to_string(int(GetParam() * 10)));
    ASSERT_LT(after.left, after.right) << "the pop-up is not drawn";
    EXPECT_NEAR(after.left, before.left * grow, 2) << "the pop-up left the tab's side";
    EXPECT_NEAR(after.top, before.top * grow, 2) << "the pop-up left the tab's side";
    EXPECT_NEAR(after.getWidth(), before.getWidth() * grow, 2);
    EXPECT_NEAR(after.getHeight(), before.getHeight() * grow, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Zooms, HelpPopup, ::testing::Values(1.f, 2.f),
                         [](const ::testing::TestParamInfo<float>& info) {
                           return "zoom" + std::to_string(int(info.param * 10));
                         });

// ---- The older routing page ------------------------------------------------------------------

class OlderRoutingPage : public WindowLooksTest, public ::testing::WithParamInterface<float> {
 public:
  OlderRoutingPage() : WindowLooksTest(GetParam()) {}
};

// A first-line box's routing page: "Only Process One Channel" is drawn whole, inside the clip
// of the check box that draws it, and a click on it enables the Input Channel field.
TEST_P(OlderRoutingPage, OnlyProcessOneChannelReadsWhole) {
  ASSERT_NO_FATAL_FAILURE(start({2, 9, 4, 0}, kFirstLineModel));
  h.setValue("adv", 1.f);
  ASSERT_TRUE(h.idleUntil([&] { return e().routingPage != nullptr; }));
  ASSERT_TRUE(h.settle());
  // The plug-in configures the box's routing: no activation overlay over the page.
  if (e().activationOverlay) h.click("AIN");
  ASSERT_TRUE(h.idleUntil([&] { return e().activationOverlay == nullptr; }));
  ASSERT_TRUE(h.settle());
  auto* check = dynamic_cast<VLCheckBoxAndText*>(h.view("UGIC"));
  ASSERT_TRUE(check);
  int drawn = 0;
  for (const DrawnText& t : drawnTexts(h.frame())) {
    if (t.text != "Only Process One Channel") continue;
    ++drawn;
    EXPECT_EQ(t.view, check);
    EXPECT_GE(t.ink.left, t.clip.left);
    EXPECT_LE(t.ink.right, t.clip.right) << "the caption runs past its view";
    EXPECT_GE(t.ink.top, t.clip.top);
    EXPECT_LE(t.ink.bottom, t.clip.bottom);
  }
  EXPECT_EQ(drawn, 1);
  keepPicture("older_routing_page_zoom" + std::to_string(int(GetParam())));
  VLNumericTextEdit* field = e().routingPage->inputChannelField();
  ASSERT_TRUE(field);
  const bool before = field->isEnabled();
  ASSERT_NO_FATAL_FAILURE(clickView(check));
  EXPECT_NE(field->isEnabled(), before);
}

INSTANTIATE_TEST_SUITE_P(Zooms, OlderRoutingPage, ::testing::Values(1.f, 2.f),
                         [](const ::testing::TestParamInfo<float>& info) {
                           return "zoom" + std::to_string(int(info.param));
                         });

// ---- A host's restore under the snapshot page --------------------------------------------------

class RestoredZoom : public WindowLooksTest {
 public:
  RestoredZoom() : WindowLooksTest(1.3f) {}
};

// The host restores a state saved at another UI scale while the snapshot page is shown (650 to
// 750 wide): the restored model goes to the box, whose answers bring the input page back, and
// every view of the input page is where the new size puts it, the channel and CC fields too.
// Once with the input that the window shows, once with another one.
TEST_F(RestoredZoom, EveryViewOfTheInputPageTakesTheRestoredZoom) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(configureAll(3, 1, false));
  // Where the pedal's picture, the fields of both switches and the value boxes in them are
  // (a field builds its value box again with every new size: it is looked up each time).
  auto places = [&] {
    std::vector<std::pair<std::string, CRect>> out = {{"pedal view", inFrame(e().pedalView)},
                                                      {"pedal panel", inFrame(e().pedalPanel)}};
    for (int s = 0; s < 2; ++s) {
      const auto& f = e().subInputFields[s];
      for (VLCombinationTextEdit* field : {f.channel, f.number, f.minimum, f.maximum}) {
        if (!shown(field)) continue;
        const std::string name = std::string(field->getCaption()) + " " + std::to_string(s + 1);
        out.push_back({name, inFrame(field)});
        out.push_back({name + " value box", inFrame(field->getField())});
      }
    }
    return out;
  };
  const auto before = places();
  ASSERT_EQ(before.size(), 2u + 2 * 8);

  AEffect* effect = h.effect();
  void* data = nullptr;
  const intptr_t size = effect->dispatcher(effect, effGetChunk, 0, 0, &data, 0.f);
  ASSERT_GT(size, 0);
  const std::vector<uint8_t> saved(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  float scale = 1.3f;
  for (const char* named : {"the shown input", "another input"}) {
    SCOPED_TRACE(named);
    const bool other = std::string(named) == "another input";
    h.setValue("vprs", 1.f);
    ASSERT_TRUE(h.idleUntil([&] { return e().snapshotPage != nullptr; }));
    ASSERT_TRUE(h.settle());
    std::vector<uint8_t> chunk = saved;
    scale = scale == 1.3f ? 1.5f : 1.3f;
    std::memcpy(chunk.data() + plugin_state::kUiScaleOffset, &scale, sizeof scale);
    const double width = h.frame()->getWidth();
    if (other) {
      // The state names input 1 of the box as its current one; input 1 a footswitch too.
      sendDeviceCommand(CommandCode::SetInputType, 3.f / 127.f, 0, 1, true, 0);
      const size_t record = size_t(currentRecordIndex.load());
      chunk[plugin_state::kTableOffset + record * zd::layout::record::kSize + 1] = 1;
      chunk[plugin_state::kTableOffset + record * zd::layout::record::kSize +
            zd::layout::record::jackOffset(1) + zd::layout::jack::kInputType] = 3;
    }
    effect->dispatcher(effect, effSetChunk, 0, intptr_t(chunk.size()), chunk.data(), 0.f);
    ASSERT_TRUE(h.idleUntil([&] { return h.frame()->getWidth() != width; }));
    ASSERT_TRUE(h.settle());
    ASSERT_TRUE(h.idleUntil([&] { return e().snapshotPage == nullptr; }))
        << "the box's answers did not bring the input page back";
    ASSERT_TRUE(h.settle());
    keepPicture(std::string("restored_zoom_") + (other ? "other_input" : "same_input"));
    const double grown = scale / 1.3;
    const auto now = places();
    ASSERT_EQ(now.size(), before.size());
    for (size_t i = 0; i < now.size(); ++i) {
      SCOPED_TRACE(now[i].first);
      const CRect& r = now[i].second;
      const CRect& b = before[i].second;
      EXPECT_NEAR(r.getWidth(), b.getWidth() * grown, 1.5);
      EXPECT_NEAR(r.getHeight(), b.getHeight() * grown, 1.5);
      EXPECT_NEAR(r.left, b.left * grown, 1.5);
      EXPECT_NEAR(r.top, b.top * grown, 1.5);
    }
  }
}

}  // namespace
}  // namespace zd::test
