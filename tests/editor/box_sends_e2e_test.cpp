// The window's sends while the boxes change, end to end: three boxes on the simulated bus with
// the I/O thread running, the middle one shown, in the plug-in's window and in the standalone
// program's. Each of the window's sends to the shown box is held at the device port after the
// window addressed it and before the port looked for the box, while a box ahead of it leaves, a
// box arrives that enumerates ahead of it, or the shown box itself leaves; the I/O thread counts
// the boxes again and the boxes move to new numbers. Let go, the send reaches the shown box under
// its new number, or no box at all: no other box gets anything of it. Then the same seam for the
// plug-in's record: an edit of two reports keeps both in the shown box's record when the box
// leaves between them; and a box the user touched stays current when another box is plugged.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "device/command.h"
#include "device/device_model.h"
#include "device/record_mirror.h"
#include "device/device_port.h"
#include "device/selection.h"
#include "tests/editor/box_changes.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/editor_harness.h"
#include "tests/support/holding_port.h"
#include "tests/support/sim_hid_rig.h"
#include "ui/artwork/vl_animated_view.h"
#include "ui/artwork/vl_open_tile_selector.h"
#include "ui/artwork/vl_selector_tile.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/snapshot_page_link.h"
#include "ui/inputs/cubic_curve_with_waveform.h"
#include "ui/inputs/keyboard_view.h"
#include "ui/inputs/keystroke_editor.h"
#include "ui/inputs/keystroke_record.h"
#include "ui/midi/routing_panel.h"
#include "ui/midi/zdk_routing.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/toolkit/vl_confirmation.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

constexpr int kZdxn4 = 8;  // four inputs; MORE, the routing page and the monitor on 2.9.4
constexpr FirmwareVersion kFirmware{2, 9, 4, 0};

bool waitUntil(const std::function<bool()>& condition) { return HidRecorder::waitUntil(condition); }

// Two boxes A and B of two colours open in the window, the one given shown, its answers shown.
void startTwoBoxes(EditorHarness& h, std::shared_ptr<sim::SimBox>& a,
                   std::shared_ptr<sim::SimBox>& b, int shown) {
  a = h.plug(kZdxn4, 0, kFirmware);
  b = h.plug(kZdxn4, 1, kFirmware);
  ASSERT_TRUE(h.start());
  ASSERT_TRUE(h.settle());
  h.setValue("esl", float(shown) / 127.f);
  ASSERT_TRUE(h.idleUntil([&] { return chosenDeviceId() == h.bus().deviceIdOf(shown ? b : a); }));
  ASSERT_TRUE(h.settle());
}

using Change = BoxChange;

class SendsWhileBoxesChange;

// One of the window's sends: what the user does for it (on the GUI thread, with the boxes as they
// were), its command code, which of the GUI thread's reports with that code is held, and how
// many of them the shown box receives at least from the held one on.
struct SendRow {
  const char* name;
  CommandCode code;
  std::function<void(SendsWhileBoxesChange&)> setUp;
  std::function<void(SendsWhileBoxesChange&)> act;
  int heldAt = 1;
  int reachingTheBox = 1;
};

struct SendCase {
  bool standalone;
  const SendRow* row;
  Change change;
};
std::string caseName(const SendCase& c);
void PrintTo(const SendCase& c, std::ostream* os) { *os << caseName(c); }

class SendsWhileBoxesChange : public ::testing::TestWithParam<SendCase> {
 public:
  SendsWhileBoxesChange() : h(options()), rig(h), boxes(rig.boxes), arrived(rig.arrived) {}

  static EditorHarness::Options options() {
    EditorHarness::Options o;
    o.standalone = GetParam().standalone;
    return o;
  }

  Editor& e() const { return h.editor(); }
  void clickView(CView* view) {
    ASSERT_TRUE(view);
    CPoint p = view->getViewSize().getCenter();
    view->localToFrame(p);
    h.frame()->onMouseDown(p, CButtonState(kLButton));
    h.frame()->onMouseUp(p, CButtonState(kLButton));
  }

  // A foreign device on the lowest node (the boxes come after it), then the boxes A, B and C of
  // three colours; B shown, its answers shown.
  void start() {
    const int units[3] = {0, 1, 2};
    rig.plug(kZdxn4, kFirmware, units);
    ASSERT_TRUE(h.start());
    ASSERT_TRUE(h.settle());
    showBox(1);
  }
  void showBox(int device) {
    h.setValue("esl", float(device) / 127.f);
    ASSERT_TRUE(h.idleUntil([&] { return highlightedBoxIcon() == device; }));
    ASSERT_TRUE(h.settle());
  }

  // The change, made while the send is held (box_changes.h).
  void change(Change c) { rig.make(c, kZdxn4, kFirmware, 3); }

  EditorHarness h;
  BoxChangeRig rig;
  std::vector<std::shared_ptr<sim::SimBox>>& boxes;  // A, B (shown), C
  std::shared_ptr<sim::SimBox>& arrived;
};

const SendRow kRows[] = {
    {"RowEdit", CommandCode::SetChannel, nullptr,
     [](SendsWhileBoxesChange& t) { t.h.setValue("chan", 5.f / 15.f); }},
    {"BurstOfEdits", CommandCode::SetChannel, nullptr,
     [](SendsWhileBoxesChange& t) {
       for (int i = 0; i < 20; ++i) t.h.setValue("chan", float(i % 16) / 15.f);
     },
     10, 11},
    {"MoreReset", CommandCode::ResetInput,
     [](SendsWhileBoxesChange& t) {
       VLOpenTileSelector* more = t.e().moreSelector;
       ASSERT_TRUE(more);
       t.h.click("MORE");
       ASSERT_TRUE(t.e().tilePopup);
       TileRecord* reset = more->findTile(11);
       ASSERT_TRUE(reset && reset->tileView);
       ASSERT_NO_FATAL_FAILURE(t.clickView(reset->tileView->getNameLabel()));
       ASSERT_TRUE(t.e().pendingQuestion);
     },
     [](SendsWhileBoxesChange& t) { t.clickView(t.e().pendingQuestion->getOkButton()); }},
    {"MonitorStream", CommandCode::SetMonitorStream, nullptr,
     [](SendsWhileBoxesChange& t) {
       pageRequest = kMonitorPage;
       t.h.idle();
     }},
    {"RoutingChange", CommandCode::SetRouting,
     [](SendsWhileBoxesChange& t) {
       t.h.click("adv");
       ASSERT_TRUE(t.h.idleUntil([&] { return t.e().routingPage != nullptr; }));
       ASSERT_TRUE(t.h.settle());
       ASSERT_TRUE(t.e().routingPage->routingPanel());
     },
     [](SendsWhileBoxesChange& t) {
       VLSVG_Button* toggle = t.e().routingPage->routingPanel()->usbToggle(0);
       toggle->setValue(toggle->getValue() > 0.5f ? 0.f : 1.f);
       toggle->getListener()->valueChanged(toggle);
     }},
    {"ModeChosen", CommandCode::SetFunctionType,
     [](SendsWhileBoxesChange& t) {
       t.h.setValue("xyz", 1.f);  // the MODE button opens the chooser
       VLAnimatedView* chooser = t.e().modeChooser1;
       ASSERT_TRUE(chooser);
       ASSERT_TRUE(t.h.idleUntil([&] { return chooser->getFadeLevel() >= 1.f; }));
     },
     [](SendsWhileBoxesChange& t) {
       VLAnimatedView* chooser = t.e().modeChooser1;
       const ModeItem* pick = nullptr;
       for (const auto& item : chooser->getItems())
         if (item->cellRect.getWidth() > 0 && int(item->code) != chooser->getSelectedCode()) {
           pick = item.get();
           break;
         }
       ASSERT_TRUE(pick);
       const CPoint cell = pick->cellRect.getCenter();
       const CPoint centre = chooser->getViewSize().getCenter();
       t.h.click("mod1", cell.x - centre.x, cell.y - centre.y);
     }},
    {"KeystrokeRecorded", inputs::keySlotCommand(0).code,
     [](SendsWhileBoxesChange& t) {
       t.h.setValue("kbi0", 1.f);
       ASSERT_TRUE(t.e().keystrokeEditor() && t.e().keystrokeEditor()->popup());
       t.h.idle();  // the caps are built once the pop-up is drawn
       ASSERT_FALSE(t.e().keystrokeEditor()->popup()->caps().empty());
     },
     [](SendsWhileBoxesChange& t) {
       t.clickView(t.e().keystrokeEditor()->popup()->caps().front());
     }},
    {"SelfTest", CommandCode::StartSelfTest, nullptr,
     [](SendsWhileBoxesChange& t) {
       t.e().testResultsRequest = 1;
       t.h.idle();
     }},
    {"SnapshotRequest", CommandCode::RequestSnapshot, nullptr,
     [](SendsWhileBoxesChange& t) {
       t.e().snapshotLink().capture().start("held", CaptureTarget::NewFile);
     }},
    {"SelectorRefresh", CommandCode::Refresh,
     [](SendsWhileBoxesChange& t) { ASSERT_NO_FATAL_FAILURE(t.showBox(0)); },
     [](SendsWhileBoxesChange& t) { t.h.setValue("esl", 1.f / 127.f); }},
};

TEST_P(SendsWhileBoxesChange, OnlyTheShownBoxGetsTheSend) {
  const SendCase c = GetParam();
  const SendRow& row = *c.row;
  ASSERT_NO_FATAL_FAILURE(start());
  if (row.setUp) {
    ASSERT_NO_FATAL_FAILURE(row.setUp(*this));
  }
  ASSERT_TRUE(h.settle());
  const std::shared_ptr<sim::SimBox> shown = boxes[1];

  HoldingPort port(devicePort(), row.code, row.heldAt);
  setDevicePort(&port);
  std::thread changing([&] {
    if (port.waitUntilHeld(kStateWaitMs)) change(c.change);
    port.release();
  });
  row.act(*this);
  port.release();  // a send that never came is not waited for
  changing.join();
  setDevicePort(nullptr);
  ASSERT_TRUE(port.wasHeld()) << "the window sent no " << int(row.code);

  std::vector<std::pair<const char*, std::shared_ptr<sim::SimBox>>> others = {{"A", boxes[0]},
                                                                              {"C", boxes[2]}};
  if (arrived) others.emplace_back("the box that arrived", arrived);
  for (const auto& [name, box] : others)
    EXPECT_TRUE(EditorHarness::commands(*box, row.code).empty()) << name << " got it";
  if (c.change != Change::ShownBoxLeaves) {
    EXPECT_GE(EditorHarness::commands(*shown, row.code).size(), size_t(row.reachingTheBox));
  }
}

std::vector<SendCase> allCases() {
  std::vector<SendCase> cases;
  for (const bool standalone : {false, true})
    for (const SendRow& row : kRows)
      for (const Change change :
           {Change::BoxAheadLeaves, Change::BoxArrivesAhead, Change::ShownBoxLeaves})
        cases.push_back({standalone, &row, change});
  return cases;
}

std::string caseName(const SendCase& c) {
  return std::string(c.standalone ? "Standalone" : "PlugIn") + "_" + c.row->name + "_" +
         nameOf(c.change);
}

// In the plug-in: the curve's second handle moved (SetCurvePoint2X, then 2Y) while B, the shown
// box, leaves between the two reports, and the device events make A current before the second
// is mirrored. Neither reaches a box, but B's record keeps the whole edit and A's gets nothing of
// it.
TEST(AnEditWhoseBoxLeaves, StaysWholeInItsRecord) {
  EditorHarness h;
  std::shared_ptr<sim::SimBox> a, b;
  ASSERT_NO_FATAL_FAILURE(startTwoBoxes(h, a, b, 1));
  DeviceModel& model = processDeviceModel();
  const auto curvePart = [&](int unit) {
    auto guard = model.lock();
    const DeviceModelRecord& r = model.table().records[kZdxn4 * kUnitCount + unit];
    const int input = currentInput.load();
    const uint8_t* part =
        r.part(size_t(input),
               size_t(partIndexOfInputType(r.jack(size_t(input))[layout::jack::kInputType])));
    return std::vector<uint8_t>(part, part + layout::part::kSize);
  };
  const std::vector<uint8_t> aBefore = curvePart(0);
  CubicCurve* curve = h.editor().curveEditor;
  ASSERT_TRUE(curve);
  curve->handle2X = 0.3f;
  curve->handle2Y = 0.6f;
  curve->setValue(float(CubicCurve::kHandle2) / 127.f);

  HoldingPort port(devicePort(), CommandCode::SetCurvePoint2X, 1);
  setDevicePort(&port);
  std::thread leaving([&] {
    if (port.waitUntilHeld(kStateWaitMs)) {
      h.unplug(b);
      if (!EditorHarness::waitForRecount(1)) ADD_FAILURE() << "no recount";
      if (!waitUntil([&] {
            return highlightedBoxIcon() == 0 && chosenDeviceId() == h.bus().deviceIdOf(a);
          }))
        ADD_FAILURE() << "A was not made current";
    }
    port.release();
  });
  curve->getListener()->valueChanged(curve);
  port.release();
  leaving.join();
  setDevicePort(nullptr);
  ASSERT_TRUE(port.wasHeld());

  const std::vector<uint8_t> bAfter = curvePart(1);
  EXPECT_EQ(le::get16(bAfter.data() + layout::part::kCurve2X), decode16(0.3f));
  EXPECT_EQ(le::get16(bAfter.data() + layout::part::kCurve2Y), decode16(0.6f));
  EXPECT_EQ(curvePart(0), aBefore);
  EXPECT_TRUE(EditorHarness::commands(*a, CommandCode::SetCurvePoint2X).empty());
  EXPECT_TRUE(EditorHarness::commands(*a, CommandCode::SetCurvePoint2Y).empty());
}

// In the plug-in: B, the shown box, leaves and the device events make A current, but the window
// has not taken A yet (its next idle does). What the user does on the B still shown meanwhile
// (a reset of the input, a curve edit) reaches no box, and A's record keeps what it had.
struct ShownBoxGoneAction {
  const char* name;
  std::function<void(EditorHarness&)> act;
};

class BeforeTheWindowTakesTheNewBox : public ::testing::TestWithParam<ShownBoxGoneAction> {};

// A click as the user makes it: the pointer comes over the view's centre, presses and lets go.
void clickCentre(EditorHarness& h, CView* view) {
  ASSERT_TRUE(view);
  CPoint p = view->getViewSize().getCenter();
  view->localToFrame(p);
  h.frame()->onMouseMoved(p, CButtonState());
  h.frame()->onMouseDown(p, CButtonState(kLButton));
  h.frame()->onMouseUp(p, CButtonState(kLButton));
}

// MORE, then its reset tile: the question is open.
void askMoreReset(EditorHarness& h) {
  Editor& e = h.editor();
  ASSERT_TRUE(e.moreSelector);
  h.click("MORE");
  ASSERT_TRUE(e.tilePopup);
  TileRecord* reset = e.moreSelector->findTile(11);
  ASSERT_TRUE(reset && reset->tileView);
  clickCentre(h, reset->tileView->getNameLabel());
  ASSERT_TRUE(e.pendingQuestion);
}

// A's record (the first ZDXN4's), as the model holds it.
std::vector<uint8_t> recordOfA() {
  DeviceModel& model = processDeviceModel();
  auto guard = model.lock();
  const DeviceModelRecord& r = model.table().records[kZdxn4 * kUnitCount];
  return std::vector<uint8_t>(r.bytes, r.bytes + sizeof r.bytes);
}

TEST_P(BeforeTheWindowTakesTheNewBox, AnActionOnTheBoxThatLeftGoesNowhere) {
  EditorHarness h;
  std::shared_ptr<sim::SimBox> a, b;
  ASSERT_NO_FATAL_FAILURE(startTwoBoxes(h, a, b, 1));
  const std::vector<uint8_t> aBefore = recordOfA();

  // The device events push A and then ask it for its state: that Refresh is the last they send.
  // (A's Refresh from before the change would not tell that they are done.)
  a->clearWritten();
  h.unplug(b);
  ASSERT_TRUE(EditorHarness::waitForRecount(1));
  ASSERT_TRUE(waitUntil([&] {
    return chosenDeviceId() == h.bus().deviceIdOf(a) &&
           !EditorHarness::commands(*a, CommandCode::Refresh).empty();
  }));
  a->clearWritten();
  GetParam().act(h);
  std::string codes;
  for (const sim::Report& r : a->written()) codes += " " + std::to_string(r.empty() ? -1 : r[0]);
  EXPECT_TRUE(a->written().empty()) << "reports reached A:" << codes;
  EXPECT_EQ(recordOfA(), aBefore);
}

INSTANTIATE_TEST_SUITE_P(
    PlugIn, BeforeTheWindowTakesTheNewBox,
    ::testing::Values(ShownBoxGoneAction{"InputReset",
                                         [](EditorHarness& h) { h.setValue("rst", 1.f); }},
                      ShownBoxGoneAction{"CurveEdit",
                                         [](EditorHarness& h) {
                                           CubicCurve* curve = h.editor().curveEditor;
                                           ASSERT_TRUE(curve);
                                           curve->handle2X = 0.3f;
                                           curve->handle2Y = 0.6f;
                                           curve->setValue(float(CubicCurve::kHandle2) / 127.f);
                                           curve->getListener()->valueChanged(curve);
                                         }},
                      ShownBoxGoneAction{"MoreReset",
                                         [](EditorHarness& h) {
                                           Editor& e = h.editor();
                                           ASSERT_NO_FATAL_FAILURE(askMoreReset(h));
                                           clickCentre(h, e.pendingQuestion->getOkButton());
                                           ASSERT_FALSE(e.pendingQuestion) << "OK did not answer";
                                         }}),
    [](const ::testing::TestParamInfo<ShownBoxGoneAction>& info) { return info.param.name; });

// B, the shown box, leaves and the device events make A current; the window takes A at its next
// idle, and an edit made after it reaches A, in either window.
class AfterTheWindowTookTheNewBox : public ::testing::TestWithParam<bool> {};

TEST_P(AfterTheWindowTookTheNewBox, AnEditReachesIt) {
  EditorHarness::Options options;
  options.standalone = GetParam();
  EditorHarness h(options);
  std::shared_ptr<sim::SimBox> a, b;
  ASSERT_NO_FATAL_FAILURE(startTwoBoxes(h, a, b, 1));
  h.unplug(b);
  ASSERT_TRUE(EditorHarness::waitForRecount(1));
  ASSERT_TRUE(waitUntil([&] { return chosenDeviceId() == h.bus().deviceIdOf(a); }));
  h.idle();
  a->clearWritten();
  h.setValue("chan", 5.f / 15.f);
  ASSERT_TRUE(h.waitForCommand(*a, CommandCode::SetChannel)) << "the edit did not reach A";
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, AfterTheWindowTookTheNewBox, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Standalone" : "PlugIn");
                         });

// MORE's input reset asked about B, the shown box; B leaves and the window takes A before the
// user answers. The question goes with B's page, answered on no box, and the window says that
// nothing was reset: A gets nothing (no reset, no kind: the tile the selector shows for A is no
// answer) and A's record keeps what it had. An OK given in the moment after B left, before the
// window's idle took A, resets nothing either and says so.
class AQuestionAboutABoxThatLeft : public ::testing::TestWithParam<bool> {};

TEST_P(AQuestionAboutABoxThatLeft, GoesAnsweredOnNoBoxAndTheWindowSaysSo) {
  for (const bool okBeforeTheIdle : {false, true}) {
    SCOPED_TRACE(okBeforeTheIdle ? "OK before the window's idle" : "no answer");
    EditorHarness::Options options;
    options.standalone = GetParam();
    EditorHarness h(options);
    std::shared_ptr<sim::SimBox> a, b;
    ASSERT_NO_FATAL_FAILURE(startTwoBoxes(h, a, b, 1));
    Editor& e = h.editor();
    ASSERT_NO_FATAL_FAILURE(askMoreReset(h));
    const std::string question = e.pendingQuestion->getQuestion();
    const std::vector<uint8_t> aBefore = recordOfA();
    h.unplug(b);
    ASSERT_TRUE(EditorHarness::waitForRecount(1));
    ASSERT_TRUE(waitUntil([&] { return chosenDeviceId() == h.bus().deviceIdOf(a); }));
    a->clearWritten();
    if (okBeforeTheIdle) {
      clickCentre(h, e.pendingQuestion->getOkButton());
      ASSERT_FALSE(e.pendingQuestion) << "OK did not answer";
    }
    ASSERT_TRUE(h.idleUntil([&] { return isShownBox(devicePort().addressOfDevice(0)); }));
    ASSERT_TRUE(h.settle());
    EXPECT_FALSE(e.pendingQuestion) << "the question stayed over A's page";
    for (int i = 0; i < 20; ++i) h.idle();  // time for an answered question to go
    DrawnTexts texts;
    h.frame()->drawAll();
    EXPECT_FALSE(texts.contains(question)) << "the question is still drawn";
    EXPECT_TRUE(texts.contains("Nothing was reset: the box left")) << "the window said nothing";
    for (const CommandCode code : {CommandCode::ResetInput, CommandCode::SetInputType})
      EXPECT_TRUE(EditorHarness::commands(*a, code).empty()) << "A got command " << int(code);
    EXPECT_EQ(recordOfA(), aBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, AQuestionAboutABoxThatLeft, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Standalone" : "PlugIn");
                         });

// A box the user touched (its 0x8F report) is current by its device id: when another box is
// plugged and the boxes are counted again, it stays current, in either window.
class TouchedBox : public ::testing::TestWithParam<bool> {};

TEST_P(TouchedBox, StaysCurrentThroughAnotherBoxsPlug) {
  EditorHarness::Options options;
  options.standalone = GetParam();
  EditorHarness h(options);
  std::shared_ptr<sim::SimBox> a, b;
  ASSERT_NO_FATAL_FAILURE(startTwoBoxes(h, a, b, 0));

  sim::Report touch(64, 0);
  touch[0] = uint8_t(ReportId::FirmwareRequest);
  touch[4] = 0xFE;  // asks for no firmware page
  b->queueReport(touch);
  ASSERT_TRUE(h.idleUntil([&] { return highlightedBoxIcon() == h.deviceOf(b); }));
  ASSERT_TRUE(h.settle());
  h.plug(kZdxn4, 2, kFirmware);
  ASSERT_TRUE(h.idleUntil([] { return deviceCount.load() == 3; }));
  ASSERT_TRUE(h.settle());
  EXPECT_EQ(highlightedBoxIcon(), h.deviceOf(b));
  EXPECT_EQ(chosenDeviceId(), h.bus().deviceIdOf(b));
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, TouchedBox, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Standalone" : "PlugIn");
                         });

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, SendsWhileBoxesChange,
                         ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<SendCase>& info) {
                           return caseName(info.param);
                         });

}  // namespace
}  // namespace zd::test
