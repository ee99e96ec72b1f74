// Every piece of work keeps the box it began on, end to end in the plug-in's window and the
// standalone program's, with the I/O thread running and boxes on the simulated bus. Three boxes
// A, B and C (twins, or three colours), B shown; while a piece of work is under way a box ahead of
// B leaves, a box arrives ahead of it, or B itself leaves, and the device events count the boxes
// again. The work goes on in the moment before the window's next idle and after it: a click on
// the icon drawn for C chooses C; a drag, a text entry, a Transformer edit, a routing edit and an
// activation go on with B, or nowhere once B has left; a capture goes on with B's own dump and
// never with the twin that takes its number. No other box receives anything of the work and no
// other record changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "device/catalogue.h"
#include "device/command.h"
#include "device/device_model.h"
#include "device/hid_platform.h"
#include "device/model_layout.h"
#include "device/selection.h"
#include "platform/os/clock.h"
#include "tests/editor/box_changes.h"
#include "tests/support/editor_harness.h"
#include "tests/support/sim_hid_rig.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/snapshot_page_link.h"
#include "ui/inputs/zan_selector.h"
#include "ui/midi/routing_panel.h"
#include "ui/midi/zdk_routing.h"
#include "ui/midi/zdk_transformer.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/artwork/vl_open_tile_selector.h"
#include "ui/artwork/vl_selector_tile.h"
#include "ui/toolkit/vl_confirmation.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

constexpr int kZdxn4 = 8;  // four inputs; the routing page and the Transformer on 2.9.4
constexpr FirmwareVersion kFirmware{2, 9, 4, 0};

bool waitUntil(const std::function<bool()>& condition) { return HidRecorder::waitUntil(condition); }

using Change = BoxChange;
enum class Colours { Twins, Three };

class WorkKeepsItsBox;
using Step = std::function<void(WorkKeepsItsBox&)>;

// One piece of work: what the user does before the boxes change, in the moment after the change
// before the window's next idle, and after that idle; what it sends (command codes, or the report
// id of a report of its own); and the box it is for (1: B, the box shown; 2: C).
struct WorkRow {
  const char* name;
  std::vector<uint8_t> codes = {};
  Step begin = nullptr, inGap = nullptr, afterIdle = nullptr;
  int target = 1;
  bool plugInOnly = false;
  // What the work shows once done, with the box it is for still there or gone.
  std::function<void(WorkKeepsItsBox&, bool targetStays)> outcome = nullptr;
};

struct WorkCase {
  bool standalone;
  const WorkRow* row;
  Change change;
  Colours colours;
};
std::string caseName(const WorkCase& c);
void PrintTo(const WorkCase& c, std::ostream* os) { *os << caseName(c); }

class WorkKeepsItsBox : public ::testing::TestWithParam<WorkCase> {
 public:
  WorkKeepsItsBox() : h(options()), rig(h), boxes(rig.boxes), arrived(rig.arrived) {
    // A box that comes is opened within a few milliseconds, not at the next rescan tick.
    hidManager().setRescanClock({20, 20});
  }

  static EditorHarness::Options options() {
    EditorHarness::Options o;
    o.standalone = GetParam().standalone;
    return o;
  }

  Editor& e() const { return h.editor(); }
  bool twins() const { return GetParam().colours == Colours::Twins; }
  int unitOf(int box) const { return twins() ? 0 : box; }

  // A foreign device on the lowest node (the boxes come after it), then A, B and C; B shown, its
  // answers shown.
  void start() {
    const int units[3] = {unitOf(0), unitOf(1), unitOf(2)};
    rig.plug(kZdxn4, kFirmware, units);
    ASSERT_TRUE(h.start());
    ASSERT_TRUE(h.settle());
    h.setValue("esl", 1.f / 127.f);
    ASSERT_TRUE(h.idleUntil([&] { return chosenDeviceId() == id(boxes[1]); }));
    ASSERT_TRUE(h.settle());
  }
  std::string id(const std::shared_ptr<sim::SimBox>& box) const { return h.bus().deviceIdOf(box); }

  // The press, the moves and the release of a user's hand, in the frame.
  void press(CView* view) {
    ASSERT_TRUE(view);
    at = view->getViewSize().getCenter();
    view->localToFrame(at);
    h.frame()->onMouseDown(at, CButtonState(kLButton));
  }
  void moveBy(double dy) {
    at.offset(0, dy);
    h.frame()->onMouseMoved(at, CButtonState(kLButton));
  }
  void release() { h.frame()->onMouseUp(at, CButtonState(kLButton)); }
  void clickView(CView* view) {
    ASSERT_NO_FATAL_FAILURE(press(view));
    release();
  }
  void key(int16_t virt, char character = 0) {
    VstKeyCode code;
    code.virt = virt;
    code.character = character;
    h.frame()->onKeyDown(code);
  }

  // The change (box_changes.h), without an idle of the window.
  void change(Change c) { ASSERT_TRUE(rig.make(c, kZdxn4, kFirmware, twins() ? 0 : 3)); }

  std::vector<std::vector<uint8_t>> records() const {
    return workBytesOfRecords(GetParam().standalone);
  }
  int recordOf(int box) const { return kZdxn4 * kUnitCount + unitOf(box); }

  mutable EditorHarness h;
  BoxChangeRig rig;
  std::vector<std::shared_ptr<sim::SimBox>>& boxes;  // A, B (shown), C
  std::shared_ptr<sim::SimBox>& arrived;
  CPoint at;
};

// ---- The rows -----------------------------------------------------------------------------------

// The device chooser's icons as drawn for A, B and C: the click on C's icon, after the boxes
// changed and before the window drew them again, chooses C.
const WorkRow kSelectorClick{
    .name = "SelectorClick",
    .codes = {uint8_t(CommandCode::Refresh)},
    .begin = [](WorkKeepsItsBox& t) { t.h.frame()->drawAll(); },
    .inGap =
        [](WorkKeepsItsBox& t) {
          ZanSelector* chooser = t.e().deviceSelector;
          ASSERT_TRUE(chooser);
          ASSERT_NO_FATAL_FAILURE(t.clickView(chooser->icon(2)));
        },
    .target = 2,
    .outcome =
        [](WorkKeepsItsBox& t, bool) {
          EXPECT_EQ(chosenDeviceId(), t.id(t.boxes[2])) << "another box than C was chosen";
        },
};

// A drag on CHANNEL: two steps before the change, one in the moment after it, five after the
// window's next idle, then the release.
const WorkRow kDrag{
    .name = "Drag",
    .codes = {uint8_t(CommandCode::SetChannel)},
    .begin =
        [](WorkKeepsItsBox& t) {
          // The first click gives the field the focus, the press then drags.
          ASSERT_NO_FATAL_FAILURE(t.clickView(t.h.control("chan")));
          ASSERT_NO_FATAL_FAILURE(t.press(t.h.control("chan")));
          t.moveBy(-12);
          t.moveBy(-12);
        },
    .inGap = [](WorkKeepsItsBox& t) { t.moveBy(-12); },
    .afterIdle =
        [](WorkKeepsItsBox& t) {
          for (int i = 0; i < 5; ++i) t.moveBy(-12);
          t.release();
        },
};

// The CC field's text entry: opened with a double click and typed into before the change, ended
// with Return in the moment after it. (The window's next idle closes an entry of the box shown:
// the box's answers lay its page out again.)
const WorkRow kTextEntry{
    .name = "TextEntry",
    .codes = {uint8_t(CommandCode::SetParameterNumber)},
    .begin =
        [](WorkKeepsItsBox& t) {
          // Two clicks within the double-click interval open the field's edit box.
          ASSERT_NO_FATAL_FAILURE(t.clickView(t.h.control("cc")));
          ASSERT_NO_FATAL_FAILURE(t.clickView(t.h.control("cc")));
          t.key(0, '4');
          t.key(0, '2');
        },
    .inGap = [](WorkKeepsItsBox& t) { t.key(VKEY_RETURN); },
};

// The Transformer page open; its power button clicked in the moment after the change. Its report
// follows 100 ms later.
const WorkRow kTransformerEdit{
    .name = "TransformerEdit",
    .codes = {uint8_t(ReportId::TransformerReport)},
    .begin =
        [](WorkKeepsItsBox& t) {
          pageRequest = kTransformerPage;
          ASSERT_TRUE(t.h.idleUntil([&] { return t.e().transformerPage != nullptr; }));
          ASSERT_TRUE(t.h.settle());
        },
    .inGap =
        [](WorkKeepsItsBox& t) {
          ASSERT_NO_FATAL_FAILURE(t.clickView(t.e().transformerPage->powerButton()));
        },
    .afterIdle = [](WorkKeepsItsBox& t) { ASSERT_TRUE(t.h.transformerEditsSent()); },
};

// The routing page open; a USB toggle of its first row switched in the moment after the change.
const WorkRow kRoutingEdit{
    .name = "RoutingEdit",
    .codes = {uint8_t(CommandCode::SetRouting)},
    .begin =
        [](WorkKeepsItsBox& t) {
          t.h.click("adv");
          ASSERT_TRUE(t.h.idleUntil([&] { return t.e().routingPage != nullptr; }));
          ASSERT_TRUE(t.h.settle());
          ASSERT_TRUE(t.e().routingPage->routingPanel());
        },
    .inGap =
        [](WorkKeepsItsBox& t) {
          ASSERT_NO_FATAL_FAILURE(t.clickView(t.e().routingPage->routingPanel()->usbToggle(0)));
        },
};

// The input's activation (the overlay's button, or "Deactivate") in the moment after the change.
const WorkRow kActivation{
    .name = "Activation",
    .codes = {uint8_t(CommandCode::SetActiveInputs)},
    .inGap = [](WorkKeepsItsBox& t) { t.h.click(t.e().activationOverlay ? "AIN" : "DIN"); },
    .plugInOnly = true,
};

// A capture of B whose dump is held until after the change; then the box that has B's number
// now (B itself, or the box that took it) sends its dump. Only B's own dump is saved.
const WorkRow kCapture{
    .name = "Capture",
    .begin =
        [](WorkKeepsItsBox& t) {
          t.boxes[1]->setMisbehaviour(sim::Misbehaviour::Silent);
          ASSERT_EQ(
              t.e().snapshotLink().capture().start(caseName(t.GetParam()), CaptureTarget::NewFile),
              CaptureStart::Started);
          ASSERT_TRUE(waitUntil([&] {
            return !EditorHarness::commands(*t.boxes[1], CommandCode::RequestSnapshot).empty();
          }));
          t.boxes[1]->setMisbehaviour(sim::Misbehaviour::None);
        },
    .inGap =
        [](WorkKeepsItsBox& t) {
          const int number =
              t.GetParam().change == Change::ShownBoxLeaves ? 1 : t.h.deviceOf(t.boxes[1]);
          sendDeviceCommand(CommandCode::RequestSnapshot, 0.f, number, 0, true, 0);
        },
    .outcome =
        [](WorkKeepsItsBox& t, bool targetStays) {
          SnapshotCapture& capture = t.e().snapshotLink().capture();
          ASSERT_TRUE(t.h.idleUntil([&] { return !capture.active(); }));
          if (targetStays) {
            EXPECT_EQ(capture.lastSavedFile(), caseName(t.GetParam()) + ".zdp");
          } else {
            EXPECT_EQ(capture.lastSavedFile(), "") << "another box's dump was saved";
          }
          // The file goes again: the case's name is free for its next run in this process.
          if (!capture.lastSavedFile().empty())
            std::filesystem::remove(
                std::filesystem::path(capture.folders().folderOf(modelFamily(kZdxn4))) /
                capture.lastSavedFile());
        },
};

const WorkRow* const kRows[] = {&kSelectorClick, &kDrag,       &kTextEntry, &kTransformerEdit,
                                &kRoutingEdit,   &kActivation, &kCapture};

TEST_P(WorkKeepsItsBox, NoOtherBoxReceivesItAndNoOtherRecordChanges) {
  const WorkCase c = GetParam();
  const WorkRow& row = *c.row;
  ASSERT_NO_FATAL_FAILURE(start());
  if (row.begin) {
    ASSERT_NO_FATAL_FAILURE(row.begin(*this));
  }
  for (const auto& box : boxes) box->clearWritten();
  const std::vector<std::vector<uint8_t>> before = records();
  ASSERT_NO_FATAL_FAILURE(change(c.change));
  if (row.inGap) {
    ASSERT_NO_FATAL_FAILURE(row.inGap(*this));
  }
  h.idle();  // the window takes the box the device events chose
  if (row.afterIdle) {
    ASSERT_NO_FATAL_FAILURE(row.afterIdle(*this));
  }
  ASSERT_TRUE(h.settle());

  const std::shared_ptr<sim::SimBox> target = boxes[size_t(row.target)];
  const bool targetStays = !(c.change == Change::ShownBoxLeaves && row.target == 1);
  std::vector<std::shared_ptr<sim::SimBox>> others;
  for (const auto& box : boxes)
    if (box != target) others.push_back(box);
  if (arrived) others.push_back(arrived);
  for (const uint8_t code : row.codes) {
    for (const auto& box : others)
      EXPECT_TRUE(EditorHarness::commands(*box, CommandCode(code)).empty())
          << "box " << id(box) << " got report " << int(code);
    if (targetStays) {
      EXPECT_FALSE(EditorHarness::commands(*target, CommandCode(code)).empty())
          << "the box the work is for got no report " << int(code);
    }
  }
  const std::vector<std::vector<uint8_t>> after = records();
  for (size_t r = 0; r < after.size(); ++r) {
    if (targetStays && int(r) == recordOf(row.target)) continue;
    const auto differ = std::mismatch(after[r].begin(), after[r].end(), before[r].begin());
    EXPECT_TRUE(differ.first == after[r].end())
        << "record " << r << " changed at its work byte " << (differ.first - after[r].begin());
  }
  if (row.outcome) row.outcome(*this, targetStays);
}

std::vector<WorkCase> allCases() {
  std::vector<WorkCase> cases;
  for (const bool standalone : {false, true})
    for (const WorkRow* row : kRows) {
      if (standalone && row->plugInOnly) continue;
      for (const Change change :
           {Change::BoxAheadLeaves, Change::BoxArrivesAhead, Change::ShownBoxLeaves})
        for (const Colours colours : {Colours::Twins, Colours::Three})
          cases.push_back({standalone, row, change, colours});
    }
  return cases;
}

std::string caseName(const WorkCase& c) {
  return std::string(c.standalone ? "Standalone" : "PlugIn") + "_" + c.row->name + "_" +
         nameOf(c.change) + (c.colours == Colours::Twins ? "_Twins" : "_ThreeColours");
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, WorkKeepsItsBox, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<WorkCase>& info) {
                           return caseName(info.param);
                         });

}  // namespace
}  // namespace zd::test

namespace zd::test {
namespace {

// MORE's input reset, confirmed: the box is reset, and the window shows the input's values after
// the reset (the CC field's value the box had before it was edited), in either window.
class AConfirmedInputReset : public ::testing::TestWithParam<bool> {};

TEST_P(AConfirmedInputReset, ShowsTheInputsResetValues) {
  EditorHarness::Options options;
  options.standalone = GetParam();
  EditorHarness h(options);
  auto box = h.plug(kZdxn4, 0, kFirmware);
  ASSERT_TRUE(h.start());
  ASSERT_TRUE(h.settle());
  Editor& e = h.editor();
  CControl* cc = h.control("cc");
  ASSERT_TRUE(cc);
  const float reset = cc->getValue();
  h.setValue("cc", 42.f / 127.f);
  ASSERT_TRUE(h.waitForCommand(*box, CommandCode::SetParameterNumber));
  ASSERT_TRUE(h.settle());
  ASSERT_NE(cc->getValue(), reset);

  const auto clickCentre = [&](CView* view) {
    ASSERT_TRUE(view);
    CPoint p = view->getViewSize().getCenter();
    view->localToFrame(p);
    h.frame()->onMouseDown(p, CButtonState(kLButton));
    h.frame()->onMouseUp(p, CButtonState(kLButton));
  };
  ASSERT_TRUE(e.moreSelector);
  h.click("MORE");
  ASSERT_TRUE(e.tilePopup);
  TileRecord* tile = e.moreSelector->findTile(11);
  ASSERT_TRUE(tile && tile->tileView);
  ASSERT_NO_FATAL_FAILURE(clickCentre(tile->tileView->getNameLabel()));
  ASSERT_TRUE(e.pendingQuestion);
  ASSERT_NO_FATAL_FAILURE(clickCentre(e.pendingQuestion->getOkButton()));
  ASSERT_TRUE(h.waitForCommand(*box, CommandCode::ResetInput));
  ASSERT_TRUE(h.settle());
  EXPECT_FLOAT_EQ(h.control("cc")->getValue(), reset) << "the CC shown is not the reset one";
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, AConfirmedInputReset, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Standalone" : "PlugIn");
                         });

}  // namespace
}  // namespace zd::test

namespace zd::test {
namespace {

// The plug-in's window closed and opened again while a firmware update runs, as a box leaves: the
// window goes on with the box it showed, by its address, never with the box that has its number
// now. When the box shown is the one that left, the window shows a box still on the bus (the one
// the device events chose). Once the update is over and the boxes are counted, an edit reaches
// the box shown and no other.
struct OpenedDuringUpdate {
  bool shownBoxLeaves;
  bool twins;
};

class AWindowOpenedDuringAnUpdate : public ::testing::TestWithParam<OpenedDuringUpdate> {};

TEST_P(AWindowOpenedDuringAnUpdate, GoesOnWithTheBoxItShowed) {
  const OpenedDuringUpdate c = GetParam();
  EditorHarness h;
  hidManager().setRescanClock({20, 20});
  std::vector<std::shared_ptr<sim::SimBox>> boxes;
  for (int box = 0; box < 3; ++box) boxes.push_back(h.plug(kZdxn4, c.twins ? 0 : box, kFirmware));
  ASSERT_TRUE(h.start());
  ASSERT_TRUE(h.settle());
  h.setValue("esl", 1.f / 127.f);
  const std::string shown = h.bus().deviceIdOf(boxes[1]);
  ASSERT_TRUE(h.idleUntil([&] { return chosenDeviceId() == shown; }));
  ASSERT_TRUE(h.settle());

  h.closeWindow();
  firmwareUpdateRunning = true;
  hidManager().firmwareUpdateMode = 1;
  const std::shared_ptr<sim::SimBox> leaving = boxes[c.shownBoxLeaves ? 1 : 0];
  const std::string leavingId = h.bus().deviceIdOf(leaving);
  // The failed read finds the box gone, as a box that leaves for its bootloader: a rescan in the
  // update mode drops it without a device event, and nothing here would count the boxes then
  // (a run does at its end). The window's opening lets the rescans run again.
  hidManager().autoRescan = 0;
  h.unplug(leaving);
  // The window opens once the device events have chosen among the boxes left: the list drops the
  // box before its event runs, and the window chooses no box of its own.
  ASSERT_TRUE(EditorHarness::waitForRecount(2));
  ASSERT_LT(hidManager().deviceWithId(leavingId), 0);
  ASSERT_TRUE(h.openWindow());
  if (c.shownBoxLeaves) {
    EXPECT_GE(hidManager().deviceWithId(chosenDeviceId()), 0) << "the window shows a box away";
  } else {
    EXPECT_EQ(chosenDeviceId(), shown) << "the window took the box that has its number now";
  }

  // The update ends; a box plugged in makes the device events count the boxes.
  hidManager().firmwareUpdateMode = 0;
  firmwareUpdateRunning = false;
  auto late = h.plug(kZdxn4, c.twins ? 0 : 3, kFirmware);
  ASSERT_TRUE(h.idleUntil([] { return deviceCount.load() == 3; }));
  ASSERT_TRUE(h.settle());
  if (!c.shownBoxLeaves) {
    EXPECT_EQ(chosenDeviceId(), shown);
  }
  boxes.push_back(late);
  const auto target = std::find_if(boxes.begin(), boxes.end(), [&](const auto& box) {
    return box != leaving && h.bus().deviceIdOf(box) == chosenDeviceId();
  });
  ASSERT_NE(target, boxes.end()) << "the window shows no box on the bus";
  for (const auto& box : boxes) box->clearWritten();
  h.setValue("chan", 5.f / 15.f);
  ASSERT_TRUE(h.waitForCommand(**target, CommandCode::SetChannel));
  ASSERT_TRUE(h.settle());
  for (const auto& box : boxes) {
    if (box != *target) {
      EXPECT_TRUE(EditorHarness::commands(*box, CommandCode::SetChannel).empty());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    PlugIn, AWindowOpenedDuringAnUpdate,
    ::testing::Values(OpenedDuringUpdate{false, true}, OpenedDuringUpdate{false, false},
                      OpenedDuringUpdate{true, true}, OpenedDuringUpdate{true, false}),
    [](const ::testing::TestParamInfo<OpenedDuringUpdate>& info) {
      return std::string(info.param.shownBoxLeaves ? "ShownBoxLeaves" : "BoxAheadLeaves") +
             (info.param.twins ? "_Twins" : "_ThreeColours");
    });

}  // namespace
}  // namespace zd::test
