// The input page's TOGGLE and ONLY 127 buttons, the polarity switch, the page bar's disabled
// tabs and a host's restore, in the real window with a simulated box, end to end: what the box
// receives, and what the window draws (the texts a view draws, the pixels of a tab).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "device/command.h"
#include "device/selection.h"
#include "platform/vst2/aeffect.h"
#include "plugin/plugin_state.h"
#include "tests/editor/window_box_fixture.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/test_pictures.h"
#include "tests/support/window_look.h"
#include "ui/artwork/vl_animated_view.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/artwork/vl_svg_multi_value_switch.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/page_bar.h"
#include "ui/inputs/gesture_switches.h"
#include "ui/inputs/input_type.h"
#include "ui/inputs/ped.h"
#include "ui/toolkit/vl_text_button.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

// A tag as written in the window ('adv' as "adv").
std::string LayoutTag(int32_t tag) {
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8)
    if (const char c = char((tag >> shift) & 0xFF)) text.push_back(c);
  return text;
}

float valueOf(const sim::Report& r) {
  float v = 0;
  std::memcpy(&v, r.data() + 4, sizeof v);
  return v;
}

bool within(const CView* view, const CView* outer) {
  for (const CView* v = view; v; v = v->getParentView())
    if (v == outer) return true;
  return false;
}

// The texts a view (with its children) draws when the whole window is painted afresh.
std::vector<std::string> textsDrawnBy(EditorHarness& h, CView* view) {
  dropCachedPictures(view);
  DrawnTexts texts;
  h.frame()->drawAll();
  std::vector<std::string> out;
  for (const DrawnText& t : texts.drawn)
    if (within(t.view, view)) out.push_back(t.text);
  return out;
}

size_t countOf(const std::vector<std::string>& texts, const std::string& text) {
  return size_t(std::count(texts.begin(), texts.end(), text));
}

class WindowDeviationsTest : public WindowBoxTest {
 public:
  WindowDeviationsTest() = default;
  explicit WindowDeviationsTest(float zoom)
      : WindowBoxTest(EditorHarness::Options{zoom, false, {}}) {}

  // Whether the window draws "ONLY 127" for sub-input 1..3.
  bool only127Drawn(int subInput) {
    return countOf(textsDrawnBy(h, e().only127Buttons[subInput - 1]), "ONLY 127") == 1;
  }
  // The texts the big pedal picture draws.
  std::vector<std::string> pedalTexts() { return textsDrawnBy(h, e().pedalView); }
  // A click on a view's centre, then the box's answers shown.
  void clickAndSettle(CView* view) {
    ASSERT_NO_FATAL_FAILURE(clickView(view));
    ASSERT_TRUE(h.settle());
  }
};

// TOGGLE of a dual CC switched off by a click: the box hears it, ONLY 127 comes back, and the
// "127" or "0" that the toggling switch wrote under its number goes: the next press shows its
// number alone. On
// the second switch the same; beside a CC with gesture switches, the gesture switches' live
// display stops.
TEST_F(WindowDeviationsTest, ToggleOffByAClickClearsTheSecondLineAndOffersOnly127) {
  ASSERT_NO_FATAL_FAILURE(start());
  struct Row {
    const char* what;
    int subInput;  // 1 or 2
    CommandCode code;
  };
  const Row rows[] = {{"first switch", 1, CommandCode::SetToggle},
                      {"second switch", 2, CommandCode::SetToggleSecond}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A footswitch whose switch sends a dual CC, toggling.
    ASSERT_NO_FATAL_FAILURE(setKind(3));
    send(row.subInput == 1 ? CommandCode::SetFunctionType : CommandCode::SetFunctionTypeSecond,
         9.f / 127.f);
    send(row.subInput == 1 ? CommandCode::SetToggle : CommandCode::SetToggleSecond, 1.f);
    ASSERT_NO_FATAL_FAILURE(refreshInput());
    VLTextButton* toggle = e().toggleButtons[row.subInput - 1];
    ASSERT_TRUE(shown(toggle));
    ASSERT_GT(toggle->getValue(), 0.5f);
    EXPECT_FALSE(only127Drawn(row.subInput));
    // Both switches released, then this one pressed with both CCs on: "127" beside "127".
    box->sendLiveEvents({{0, 0, 0, 1}, {0, 1, 0, 1}});
    ASSERT_TRUE(h.settle());
    ASSERT_EQ(countOf(pedalTexts(), "127"), 0u);
    box->sendLiveEvents({{0, row.subInput - 1, 3, 1}});
    ASSERT_TRUE(h.settle());
    ASSERT_EQ(countOf(pedalTexts(), "127"), 2u);

    box->clearWritten();
    ASSERT_NO_FATAL_FAILURE(clickAndSettle(toggle));
    const auto sent = EditorHarness::commands(*box, row.code);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(valueOf(sent[0]), 0.f);
    EXPECT_TRUE(only127Drawn(row.subInput));
    // The next press shows the CC it sends, with nothing left under it.
    box->sendLiveEvents({{0, row.subInput - 1, 20, 1}});
    ASSERT_TRUE(h.settle());
    const auto texts = pedalTexts();
    EXPECT_EQ(countOf(texts, "20"), 1u);
    EXPECT_EQ(countOf(texts, "127"), 0u) << "the toggle's second line stayed";
  }

  // The second TOGGLE beside a CC with gesture switches: their live display goes with it.
  ASSERT_NO_FATAL_FAILURE(configure(0, 45));
  VLTextButton* toggle = e().toggleButtons[1];
  ASSERT_TRUE(shown(toggle));
  if (toggle->getValue() < 0.5f) {
    ASSERT_NO_FATAL_FAILURE(clickAndSettle(toggle));
  }
  ASSERT_TRUE(e().gestureSwitches->isActive());
  e().gestureSwitches->setSwitchStates(true, false);
  box->clearWritten();
  ASSERT_NO_FATAL_FAILURE(clickAndSettle(toggle));
  ASSERT_EQ(EditorHarness::commands(*box, CommandCode::SetToggleSecond).size(), 1u);
  EXPECT_FALSE(e().gestureSwitches->isActive());
  EXPECT_FALSE(e().gestureSwitches->switchOn(1));
  EXPECT_TRUE(only127Drawn(2));
}

// ONLY 127 is offered while TOGGLE is off, whether a click or the box's configuration set
// TOGGLE: a refresh of the input never changes what a click just showed. For each sub-input's
// dual CC, and for the second one beside a CC with gesture switches.
TEST_F(WindowDeviationsTest, Only127FollowsToggleAlikeForClicksAndRefreshes) {
  ASSERT_NO_FATAL_FAILURE(start());
  struct Row {
    const char* what;
    int kind;
    int subInput;
    std::function<void(WindowDeviationsTest&)> setUp;
  };
  const Row rows[] = {
      {"first switch", 3, 1,
       [](WindowDeviationsTest& t) { t.send(CommandCode::SetFunctionType, 9.f / 127.f); }},
      {"second switch", 3, 2,
       [](WindowDeviationsTest& t) { t.send(CommandCode::SetFunctionTypeSecond, 9.f / 127.f); }},
      {"third switch", 6, 3,
       [](WindowDeviationsTest& t) { t.send(CommandCode::SetFunctionType, 9.f / 127.f, 2); }},
      {"gesture switches", 0, 2,
       [](WindowDeviationsTest& t) { t.send(CommandCode::SetFunctionType, 45.f / 127.f); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_NO_FATAL_FAILURE(setKind(row.kind));
    row.setUp(*this);
    ASSERT_NO_FATAL_FAILURE(refreshInput());
    VLTextButton* toggle = e().toggleButtons[row.subInput - 1];
    ASSERT_TRUE(shown(toggle));
    for (int click = 0; click < 2; ++click) {
      ASSERT_NO_FATAL_FAILURE(clickAndSettle(toggle));
      const bool off = toggle->getValue() < 0.5f;
      SCOPED_TRACE(off ? "TOGGLE off" : "TOGGLE on");
      EXPECT_EQ(only127Drawn(row.subInput), off) << "after the click";
      ASSERT_NO_FATAL_FAILURE(refreshInput());
      EXPECT_EQ(toggle->getValue() < 0.5f, off) << "the box kept another TOGGLE";
      EXPECT_EQ(only127Drawn(row.subInput), off) << "after the refresh";
    }
  }
}

// A click on the polarity switch sends the polarity and sets the first switch type again from
// the switch's value (a polarity entry is below the momentary half: latch).
TEST_F(WindowDeviationsTest, APolarityClickReappliesTheFirstSwitchType) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(setKind(0));
  send(CommandCode::SetSwitchType, 1.f);
  ASSERT_NO_FATAL_FAILURE(refreshInput());
  ASSERT_EQ(e().switchTypeButtons[0]->getValue(), 1.f);
  ASSERT_TRUE(shown(e().polaritySwitch));
  box->clearWritten();
  ASSERT_NO_FATAL_FAILURE(clickAndSettle(e().polaritySwitch));
  const auto sent = EditorHarness::commands(*box, CommandCode::SetPolarity);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_FLOAT_EQ(valueOf(sent[0]), float(e().polaritySwitch->getSelectedIndex()) / 65535.f);
  EXPECT_EQ(e().switchTypeButtons[0]->getValue(), 0.f);
}

// ---- The page bar ------------------------------------------------------------------------------

// How far a picture stands out from another of the same place (the bar without the tab): the
// sum of the channel differences.
double contrast(const WindowPixels& a, const WindowPixels& b) {
  double sum = 0;
  for (size_t i = 0; i < std::min(a.argb.size(), b.argb.size()); ++i)
    for (int shift = 0; shift < 24; shift += 8)
      sum += std::abs(int((a.argb[i] >> shift) & 0xFF) - int((b.argb[i] >> shift) & 0xFF));
  return sum;
}

struct TabCase {
  const char* name;
  int model;
  FirmwareVersion firmware;
  VLSVG_Button* PageBar::*tab;
};

struct TabLook {
  TabCase tab;
  float zoom;
};

class DisabledTab : public WindowDeviationsTest, public ::testing::WithParamInterface<TabLook> {
 public:
  DisabledTab() : WindowDeviationsTest(GetParam().zoom) {}
};

// A tab whose page the box lacks is drawn faded, as the kit draws every disabled control, and
// the pointer over it lights nothing; a click on it shows no page. At zoom 1 and 2.
TEST_P(DisabledTab, IsFadedAndTakesNoHover) {
  const TabCase& c = GetParam().tab;
  // The window as it opens for the box (an older firmware may leave its input to the box).
  box = h.plug(c.model, 1, c.firmware);
  ASSERT_TRUE(h.start());
  ASSERT_TRUE(h.settle());
  // A firmware below the least one the editor supports opens the firmware page; its cross
  // closes it, and the page bar shows.
  if (e().firmwarePage) {
    h.click("com");
    ASSERT_TRUE(h.idleUntil([&] { return e().firmwarePage == nullptr; }));
    ASSERT_TRUE(h.settle());
  }
  VLSVG_Button* tab = e().pageBar->*(c.tab);
  ASSERT_TRUE(tab);
  ASSERT_FALSE(tab->isEnabled());
  const std::string name = std::string("disabled_tab_") + c.name + "_zoom" +
                           std::to_string(int(GetParam().zoom)) + ".png";
  EXPECT_TRUE(h.frame()->renderToPNG(picturePath(name)));  // for people to look at

  const auto disabled = windowPixels(h.frame(), tab);
  tab->setVisible(false);
  const auto bare = windowPixels(h.frame(), tab);
  tab->setVisible(true);
  tab->setEnabled(true);
  const auto enabled = windowPixels(h.frame(), tab);
  tab->setEnabled(false);
  ASSERT_TRUE(windowPixels(h.frame(), tab) == disabled);
  EXPECT_GT(contrast(enabled, bare), 0.);
  EXPECT_LT(contrast(disabled, bare), 0.75 * contrast(enabled, bare)) << "not faded";

  // The pointer over it: no hover look.
  CPoint centre = tab->getViewSize().getCenter();
  tab->localToFrame(centre);
  h.frame()->onMouseMoved(centre, CButtonState());
  h.frame()->onMouseMoved(centre, CButtonState());
  h.idle();
  EXPECT_TRUE(windowPixels(h.frame(), tab) == disabled) << "the tab lit up under the pointer";
  // A click shows no page.
  h.frame()->onMouseDown(centre, CButtonState(kLButton));
  h.frame()->onMouseUp(centre, CButtonState(kLButton));
  ASSERT_TRUE(h.settle());
  EXPECT_TRUE(e().pageBar->inputEditorTab->getValue() > 0.5f);
  EXPECT_FALSE(e().routingPage || e().transformerPage || e().snapshotPage);
}

INSTANTIATE_TEST_SUITE_P(
    Tabs, DisabledTab,
    ::testing::Values(
        TabLook{
            {"Transformer", WindowBoxTest::kFirstLineModel, {2, 9, 4, 0}, &PageBar::transformerTab},
            1.f},
        TabLook{
            {"Transformer", WindowBoxTest::kFirstLineModel, {2, 9, 4, 0}, &PageBar::transformerTab},
            2.f},
        TabLook{{"Routing", WindowBoxTest::kExtendedModel, {2, 3, 0, 0}, &PageBar::routingTab},
                1.f},
        TabLook{{"Routing", WindowBoxTest::kExtendedModel, {2, 3, 0, 0}, &PageBar::routingTab},
                2.f},
        TabLook{{"Snapshots", WindowBoxTest::kExtendedModel, {2, 6, 0, 0}, &PageBar::snapshotsTab},
                1.f},
        TabLook{{"Snapshots", WindowBoxTest::kExtendedModel, {2, 6, 0, 0}, &PageBar::snapshotsTab},
                2.f}),
    [](const ::testing::TestParamInfo<TabLook>& info) {
      return std::string(info.param.tab.name) + "_zoom" + std::to_string(int(info.param.zoom));
    });

// A host restores a state while the window is open (a preset load): the restored model goes to
// the box, whose answers close the page that was open; the tab of the page shown afterwards is
// the lit one, also when the state brings another UI scale (the bar is built again then).
TEST_F(WindowDeviationsTest, AHostRestoreLightsTheShownPagesTab) {
  ASSERT_NO_FATAL_FAILURE(start());
  AEffect* effect = h.effect();
  void* data = nullptr;
  const intptr_t size = effect->dispatcher(effect, effGetChunk, 0, 0, &data, 0.f);
  ASSERT_GT(size, 0);
  const std::vector<uint8_t> saved(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  struct Row {
    const char* tab;
    std::function<bool()> pageShown;
  };
  const Row rows[] = {{"adv", [&] { return e().routingPage != nullptr; }},
                      {"trns", [&] { return e().transformerPage != nullptr; }},
                      {"vprs", [&] { return e().snapshotPage != nullptr; }},
                      {"edtr", [] { return true; }}};
  float scale = 1.f;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tab);
    h.setValue(row.tab, 1.f);
    ASSERT_TRUE(h.idleUntil(row.pageShown));
    ASSERT_TRUE(h.settle());
    std::vector<uint8_t> chunk = saved;
    scale = scale == 1.f ? 1.5f : 1.f;
    std::memcpy(chunk.data() + plugin_state::kUiScaleOffset, &scale, sizeof scale);
    effect->dispatcher(effect, effSetChunk, 0, intptr_t(chunk.size()), chunk.data(), 0.f);
    ASSERT_TRUE(h.settle());
    PageBar* bar = e().pageBar;
    ASSERT_TRUE(bar && bar->inputEditorTab);
    VLSVG_Button* shownTab = e().routingPage       ? bar->routingTab
                             : e().transformerPage ? bar->transformerTab
                             : e().snapshotPage    ? bar->snapshotsTab
                                                   : bar->inputEditorTab;
    for (VLSVG_Button* tab :
         {bar->inputEditorTab, bar->routingTab, bar->transformerTab, bar->snapshotsTab})
      EXPECT_EQ(tab->getValue() > 0.5f, tab == shownTab)
          << LayoutTag(tab->getTag()) << (tab == shownTab ? " is not lit" : " is lit");
  }
}

}  // namespace
}  // namespace zd::test
