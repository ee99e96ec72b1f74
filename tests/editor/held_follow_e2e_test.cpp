// The window holds still under the user's hands, end to end in the plug-in's window and the
// standalone program's, with the I/O thread running, the follow on and three boxes A, B (shown)
// and C of three colours behind a foreign device on the simulated bus. While a piece of work is
// under way on B's input 1 (a drag, a knob, a toggle, a text entry, MORE's reset answered, the
// factory reset answered, SysEx typing, the key-stroke pop-up, a snapshot overwrite), B asks the
// window to follow its input 3, A is pressed and asks to be followed, B leaves, or a box arrives
// ahead of B. What the work sends goes to B's input 1, or nowhere once B has left; no other box,
// input or record gets anything of it. The window shows B's input 1 until the work ends, then the
// input or the box that asked, read from the header's jacks and the device chooser's icons as the
// window draws them (unless the work's page holds the window on its box and input). A question
// or a SysEx pop-up whose box left goes, and the window says what was not done.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "device/command.h"
#include "device/device_model.h"
#include "device/hid_platform.h"
#include "device/model_layout.h"
#include "device/selection.h"
#include "tests/editor/box_changes.h"
#include "tests/editor/three_box_window.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/editor_harness.h"
#include "tests/support/sim_hid_rig.h"
#include "tests/support/window_look.h"
#include "ui/artwork/vl_open_tile_selector.h"
#include "ui/artwork/vl_selector_tile.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/settings_panel.h"
#include "ui/editor/snapshot_page_link.h"
#include "ui/inputs/cubic_curve_with_waveform.h"
#include "ui/inputs/keyboard_icon.h"
#include "ui/inputs/keyboard_view.h"
#include "ui/inputs/keystroke_editor.h"
#include "ui/inputs/keystroke_record.h"
#include "ui/inputs/ped.h"
#include "ui/inputs/zan_selector.h"
#include "ui/inputs/zandrel_device.h"
#include "ui/inputs/zandrel_jack.h"
#include "ui/midi/zd_sysex_editor.h"
#include "ui/midi/zd_sysex_text_edit.h"
#include "ui/midi/zd_sysex_view.h"
#include "ui/snapshots/confirm_name.h"
#include "ui/snapshots/preset_list.h"
#include "ui/snapshots/preset_manager.h"
#include "ui/toolkit/vl_close_button.h"
#include "ui/toolkit/vl_confirmation.h"
#include "ui/toolkit/vl_fw_button.h"

using namespace VSTGUI;
namespace fs = std::filesystem;

namespace zd::test {
namespace {

constexpr int kSysExType = 57;  // the first sub-input sends SysEx messages
constexpr const char* kNothingReset = "Nothing was reset: the box left";
// The boxes as the tests name them, in the order of what they received (HeldFollow::received).
constexpr const char* kBoxNames[] = {"A", "B", "C", "the box that arrived"};

enum class Event { ShownBoxAsksForInput, OtherBoxAsks, ShownBoxLeaves, BoxArrivesAhead };

std::string nameOf(Event e) {
  switch (e) {
    case Event::ShownBoxAsksForInput: return "ShownBoxAsksForInput";
    case Event::OtherBoxAsks: return "OtherBoxAsks";
    case Event::ShownBoxLeaves: return "ShownBoxLeaves";
    case Event::BoxArrivesAhead: return "BoxArrivesAhead";
  }
  return "";
}

class HeldFollow;
using Step = std::function<void(HeldFollow&)>;

// One piece of work on B's input 1: what is made ready before it, how it begins, and its rest
// and end; the command codes it sends; whether its page holds the window on its box (and input)
// whatever a box asks; whether it is a question about B; and what it shows once done.
struct WorkRow {
  const char* name;
  std::vector<CommandCode> codes;
  Step prepare = nullptr, begin = nullptr, finish = nullptr;
  bool pageHoldsBox = false;
  bool pageHoldsInput = false;
  // What the window says when B leaves while the work is open (the work then goes with B).
  const char* saidWhenTheBoxLeaves = nullptr;
  // The box's answer to the refresh the device events ask of it after a box arrived ends the
  // work (its edit is then not sent).
  bool endedByTheBoxsRefresh = false;
  std::function<void(HeldFollow&, bool targetStays)> outcome = nullptr;
};

struct FollowCase {
  bool standalone;
  const WorkRow* row;
  Event event;
};
std::string caseName(const FollowCase& c);
void PrintTo(const FollowCase& c, std::ostream* os) { *os << caseName(c); }

class HeldFollow : public ThreeBoxWindow, public ::testing::TestWithParam<FollowCase> {
 public:
  HeldFollow() : ThreeBoxWindow(GetParam().standalone), boxes(rig.boxes) {}
  void TearDown() override { finishWindow(); }

  // The foreign device, A, B and C, all ZDXN4s; B shown with its input 1, as the user left it.
  void start() {
    ThreeBoxes three;
    three.aModel = kZdxn4;
    ASSERT_NO_FATAL_FAILURE(startBoxes(three));
  }
  // How the window draws what the user will be shown: B's jacks of inputs 1 and 3 each chosen and
  // not, A's icon chosen and not. B's input 1 is shown again at the end.
  void learnLooks() {
    ASSERT_NO_FATAL_FAILURE(chooseInput(kAskedInput));
    askedJackChosen = pixels(&jack(kAskedInput));
    workJackNotChosen = pixels(&jack(kWorkInput));
    ASSERT_NO_FATAL_FAILURE(chooseBox(a()));
    aIconChosen = pixels(iconOf(a()));
    ASSERT_NO_FATAL_FAILURE(chooseBox(b()));
    ASSERT_NO_FATAL_FAILURE(chooseInput(kWorkInput));
    aIconNotChosen = pixels(iconOf(a()));
    workJackChosen = pixels(&jack(kWorkInput));
    ASSERT_FALSE(aIconChosen == aIconNotChosen) << "A's icon looks the same chosen or not";
    ASSERT_FALSE(workJackChosen == workJackNotChosen) << "a jack looks the same chosen or not";
  }
  // The window shows B's input 1, as drawn.
  void expectShowsTheWork(const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(chosenDeviceId(), id(b())) << "the window shows another box";
    EXPECT_EQ(currentInput.load(), kWorkInput) << "the window shows another input";
    ASSERT_NO_FATAL_FAILURE(still());
    if (e().pendingQuestion) return;  // the question lies over the whole window
    EXPECT_TRUE(pixels(&jack(kWorkInput)) == workJackChosen) << "input 1 is not drawn chosen";
    EXPECT_TRUE(pixels(iconOf(a())) == aIconNotChosen) << "A's icon is drawn chosen";
  }

  // A press on input 3 that asks the window to follow it, then its release (which asks nothing),
  // shown.
  void pressInput3(sim::SimBox& box) {
    ASSERT_NO_FATAL_FAILURE(readyToFollow());
    box.sendLiveEvents({{kAskedInput, 0, 127, live::kSelectsInput}});
    box.sendLiveEvents({{kAskedInput, 0, 0, live::kHoldsSelection}});
    ASSERT_TRUE(h.settle());
  }
  void happen(Event event) {
    switch (event) {
      case Event::ShownBoxAsksForInput: ASSERT_NO_FATAL_FAILURE(pressInput3(b())); return;
      case Event::OtherBoxAsks: ASSERT_NO_FATAL_FAILURE(pressInput3(a())); return;
      case Event::ShownBoxLeaves:
        ASSERT_TRUE(rig.make(BoxChange::ShownBoxLeaves, kZdxn4, kFirmware, 3));
        break;
      case Event::BoxArrivesAhead:
        ASSERT_TRUE(rig.make(BoxChange::BoxArrivesAhead, kZdxn4, kFirmware, 3));
        break;
    }
    ASSERT_TRUE(h.settle());  // the window takes the box the device events chose
  }

  std::vector<std::vector<uint8_t>> records() const {
    return workBytesOfRecords(GetParam().standalone);
  }
  static int recordOfUnit(int unit) { return kZdxn4 * kUnitCount + unit; }
  // B's record's jacks other than input 1's.
  std::vector<uint8_t> otherJacksOfB() const {
    std::vector<uint8_t> out;
    if (GetParam().standalone) return out;
    DeviceModel& model = processDeviceModel();
    auto guard = model.lock();
    const DeviceModelRecord& r = model.table().records[recordOfUnit(1)];
    for (size_t j = 0; j < layout::record::kJackCount; ++j)
      if (int(j) != kWorkInput) out.insert(out.end(), r.jack(j), r.jack(j) + layout::jack::kSize);
    return out;
  }

  // What each box received since the last look (the bus changes forget what the boxes received
  // before them).
  void collect() {
    received.resize(boxes.size() + 1);
    for (size_t n = 0; n < boxes.size(); ++n) {
      for (const sim::Report& r : boxes[n]->written()) received[n].push_back(r);
      boxes[n]->clearWritten();
    }
    if (rig.arrived) {
      for (const sim::Report& r : rig.arrived->written()) received.back().push_back(r);
      rig.arrived->clearWritten();
    }
  }
  std::vector<sim::Report> receivedBy(size_t box, CommandCode code) const {
    std::vector<sim::Report> out;
    for (const sim::Report& r : received[box])
      if (!r.empty() && r[0] == uint8_t(code)) out.push_back(r);
    return out;
  }

  // ---- What some rows need.
  // The snapshot page over B's family folder with one snapshot "kept" of B, selected; B's channel
  // then changes, so that an overwrite would change the file.
  void snapshotPageWithOneFile() {
    ASSERT_NO_FATAL_FAILURE(kept.make(h, kZdxn4));
    // Mirrored: the plug-in's record keeps it, and a push after a change of the bus with it.
    sendDeviceCommand(CommandCode::SetChannel, 9.f / 15.f, EditorHarness::deviceOf(b()),
                      uint8_t(kWorkInput), false, 0);
    ASSERT_TRUE(h.settle());
  }
  // The question the work asked over the window or over its page; null once none is open.
  VLConfirmation* question() const {
    if (e().pendingQuestion) return e().pendingQuestion;
    return e().snapshotPage ? e().snapshotPage->confirmation() : nullptr;
  }
  void answerOk() {
    if (VLConfirmation* q = question()) {
      ASSERT_NO_FATAL_FAILURE(clickView(q->getOkButton()));
    }
  }
  KeyboardView* keyboard() const {
    return e().keystrokeEditor() ? e().keystrokeEditor()->popup() : nullptr;
  }

  std::vector<std::shared_ptr<sim::SimBox>>& boxes;  // A, B (shown), C
  WindowPixels workJackChosen, workJackNotChosen, askedJackChosen, aIconChosen, aIconNotChosen;
  std::vector<std::vector<sim::Report>> received;  // A, B, C, the box that arrived
};

// ---- The rows --------------------------------------------------------------------------------

// A drag on CHANNEL: pressed and dragged before the event, dragged on and let go after it.
const WorkRow kDrag{
    .name = "Drag",
    .codes = {CommandCode::SetChannel},
    .begin =
        [](HeldFollow& t) {
          ASSERT_NO_FATAL_FAILURE(t.pressView(t.h.control("chan")));
          t.moveBy(0, -12);
          t.moveBy(0, -12);
        },
    .finish =
        [](HeldFollow& t) {
          for (int i = 0; i < 4; ++i) t.moveBy(0, -12);
          t.release();
        },
};

// A knob: the response curve's second handle, grabbed and turned about.
const WorkRow kKnob{
    .name = "Knob",
    .codes = {CommandCode::SetCurvePoint2X, CommandCode::SetCurvePoint2Y},
    .begin =
        [](HeldFollow& t) {
          CubicCurve* curve = t.e().curveEditor;
          ASSERT_TRUE(curve && curve->isVisible());
          CPoint handle = curve->handlePoint(curve->plotRect(), 2);
          t.press(curve->localToFrame(handle));
          t.moveBy(-6, 6);
        },
    .finish =
        [](HeldFollow& t) {
          t.moveBy(-6, 6);
          t.moveBy(-6, 6);
          t.release();
        },
};

// INVERT pressed before the event and let go after it.
const WorkRow kToggle{
    .name = "Toggle",
    .codes = {CommandCode::SetInvert},
    .begin = [](HeldFollow& t) { ASSERT_NO_FATAL_FAILURE(t.pressView(t.h.view("inv"))); },
    .finish = [](HeldFollow& t) { t.release(); },
};

// The CC field's text entry: opened with a double click and typed into before the event, ended
// with Return after it. A value the box reports for the field while the user types wins over the
// typing (the box's answer to the device events' refresh after a box arrived): nothing is sent.
const WorkRow kTextEntry{
    .name = "TextEntry",
    .codes = {CommandCode::SetParameterNumber},
    .begin =
        [](HeldFollow& t) {
          ASSERT_NO_FATAL_FAILURE(t.clickView(t.h.control("cc")));
          ASSERT_NO_FATAL_FAILURE(t.clickView(t.h.control("cc")));
          t.key(0, '4');
          t.key(0, '2');
        },
    .finish = [](HeldFollow& t) { t.key(VKEY_RETURN); },
    .endedByTheBoxsRefresh = true,
};

// MORE's reset tile asks; OK answers after the event.
const WorkRow kMoreReset{
    .name = "MoreReset",
    .codes = {CommandCode::ResetInput},
    .begin =
        [](HeldFollow& t) {
          t.h.click("MORE");
          ASSERT_TRUE(t.e().tilePopup);
          TileRecord* reset = t.e().moreSelector->findTile(11);
          ASSERT_TRUE(reset && reset->tileView);
          ASSERT_NO_FATAL_FAILURE(t.clickView(reset->tileView->getNameLabel()));
          ASSERT_TRUE(t.e().pendingQuestion);
        },
    .finish = [](HeldFollow& t) { ASSERT_NO_FATAL_FAILURE(t.answerOk()); },
    .saidWhenTheBoxLeaves = kNothingReset,
};

// The firmware page's FACTORY RESET asks; OK answers after the event. The page holds the window
// on its box.
const WorkRow kFactoryReset{
    .name = "FactoryReset",
    .codes = {CommandCode::FactoryReset},
    .prepare = [](HeldFollow& t) { ASSERT_NO_FATAL_FAILURE(t.openFirmwarePage()); },
    .begin =
        [](HeldFollow& t) {
          t.h.click("wipe");
          ASSERT_TRUE(t.e().pendingQuestion);
        },
    .finish = [](HeldFollow& t) { ASSERT_NO_FATAL_FAILURE(t.answerOk()); },
    // The firmware page lies over the input page: the window changes neither box nor input
    // under it.
    .pageHoldsBox = true,
    .pageHoldsInput = true,
    .saidWhenTheBoxLeaves = kNothingReset,
};

// The SysEx pop-up of input 1's first sub-input, typed into before the event; more typing and
// Return save it after the event.
const WorkRow kSysExTyping{
    .name = "SysExTyping",
    .codes = {CommandCode::SetSysEx},
    .prepare =
        [](HeldFollow& t) {
          const int device = EditorHarness::deviceOf(t.b());
          sendDeviceCommand(CommandCode::SetFunctionType, kSysExType / 127.f, device,
                            uint8_t(kWorkInput), false, 0);
          sendDeviceCommand(CommandCode::RefreshInput, 0.f, device, uint8_t(kWorkInput), true, 0);
          ASSERT_TRUE(
              t.h.idleUntil([&] { return t.e().sysExViews[0] && t.e().sysExViews[0]->isShown(); }));
          ASSERT_NO_FATAL_FAILURE(t.still());
        },
    .begin =
        [](HeldFollow& t) {
          ASSERT_NO_FATAL_FAILURE(t.clickView(t.e().sysExViews[0]));
          ASSERT_TRUE(t.e().sysExEditor);
          t.h.frame()->setFocusView(t.e().sysExEditor->getField());
          t.key(0, '1');
          t.key(0, '2');
        },
    .finish =
        [](HeldFollow& t) {
          if (!t.e().sysExEditor) return;  // it went with its box
          t.key(0, '3');
          t.key(0, '4');
          t.key(VKEY_RETURN);
        },
    .saidWhenTheBoxLeaves = "The message was not stored: its box is no longer shown",
};

// A key icon of input 1 opens the key-stroke pop-up before the event; a key clicked and the
// close cross after it.
const WorkRow kKeystrokePopup{
    .name = "KeystrokePopup",
    .codes = {CommandCode::SetKeystroke},
    .begin =
        [](HeldFollow& t) {
          t.h.setValue("kbi0", 1.f);
          ASSERT_TRUE(t.keyboard());
          t.h.idle();  // the caps are built once the pop-up is drawn
          ASSERT_FALSE(t.keyboard()->caps().empty());
        },
    .finish =
        [](HeldFollow& t) {
          if (!t.keyboard()) return;  // it went with its box
          ASSERT_NO_FATAL_FAILURE(t.clickView(t.keyboard()->caps().front()));
          CView* cross = t.keyboard()->closeButton();
          ASSERT_TRUE(cross);
          CPoint p = cross->getMouseableArea().getCenter();
          cross->localToFrame(p);
          t.clickAt(p);
          ASSERT_FALSE(t.keyboard());
        },
};

// The snapshot page's overwrite of "kept" asks before the event; OK answers after it and the
// capture runs. The page holds the window on its box and input.
const WorkRow kSnapshotOverwrite{
    .name = "SnapshotOverwrite",
    .codes = {CommandCode::RequestSnapshot},
    .prepare = [](HeldFollow& t) { ASSERT_NO_FATAL_FAILURE(t.snapshotPageWithOneFile()); },
    .begin =
        [](HeldFollow& t) {
          t.clickAt(t.kept.iconAt(t.h, PresetList::kOverwriteIcon));
          ASSERT_TRUE(t.question());
        },
    .finish =
        [](HeldFollow& t) {
          ASSERT_NO_FATAL_FAILURE(t.answerOk());
          SnapshotCapture& capture = t.e().snapshotLink().capture();
          ASSERT_TRUE(t.h.idleUntil([&] { return !capture.active(); }));
        },
    .pageHoldsBox = true,
    .pageHoldsInput = true,
    .saidWhenTheBoxLeaves = "Snapshot Cancelled: Box Changed",
    .outcome =
        [](HeldFollow& t, bool targetStays) {
          EXPECT_EQ(t.kept.bytes() != t.kept.saved, targetStays)
              << (targetStays ? "B's dump was not saved" : "another box's dump was saved");
        },
};

const WorkRow* const kRows[] = {&kDrag,        &kKnob,           &kToggle,
                                &kTextEntry,   &kMoreReset,      &kFactoryReset,
                                &kSysExTyping, &kKeystrokePopup, &kSnapshotOverwrite};

TEST_P(HeldFollow, TheWorkKeepsItsTargetAndTheFollowWaitsForItsEnd) {
  const FollowCase c = GetParam();
  const WorkRow& row = *c.row;
  const bool asksToFollow =
      c.event == Event::ShownBoxAsksForInput || c.event == Event::OtherBoxAsks;
  ASSERT_NO_FATAL_FAILURE(start());
  if (asksToFollow) {
    ASSERT_NO_FATAL_FAILURE(learnLooks());
  }
  if (row.prepare) {
    ASSERT_NO_FATAL_FAILURE(row.prepare(*this));
  }
  ASSERT_TRUE(h.settle());
  const std::vector<std::vector<uint8_t>> before = records();
  const std::vector<uint8_t> otherJacksBefore = otherJacksOfB();
  for (const auto& box : boxes) box->clearWritten();

  ASSERT_NO_FATAL_FAILURE(row.begin(*this));
  collect();
  DrawnTexts said;  // a notice may fade a while after it was shown: each drawing counts
  ASSERT_NO_FATAL_FAILURE(happen(c.event));
  const bool targetStays = c.event != Event::ShownBoxLeaves;
  const bool workReachesTheBox =
      targetStays && !(row.endedByTheBoxsRefresh && c.event == Event::BoxArrivesAhead);
  if (asksToFollow) {
    ASSERT_NO_FATAL_FAILURE(expectShowsTheWork("while the work is under way"));
  }
  if (row.saidWhenTheBoxLeaves && !targetStays) {
    EXPECT_TRUE(h.idleUntil([&] {
      h.frame()->drawAll();
      return said.contains(row.saidWhenTheBoxLeaves);
    })) << "the window did not say what was lost";
    EXPECT_FALSE(e().userWorkUnderWay()) << "the work stayed open over another box's page";
  }
  ASSERT_NO_FATAL_FAILURE(row.finish(*this));
  ASSERT_TRUE(h.settle());
  collect();

  // What the work sent went to B's input 1, or nowhere.
  for (const CommandCode code : row.codes) {
    for (const size_t other : {size_t(0), size_t(2), size_t(3)})
      EXPECT_TRUE(receivedBy(other, code).empty())
          << kBoxNames[other] << " got command " << int(code);
    const std::vector<sim::Report> toB = receivedBy(1, code);
    if (workReachesTheBox) {
      EXPECT_FALSE(toB.empty()) << "B got no command " << int(code);
    }
    for (const sim::Report& r : toB)
      EXPECT_EQ(int(r[1]), kWorkInput) << "command " << int(code) << " went to another input";
  }
  const std::vector<std::vector<uint8_t>> after = records();
  for (size_t r = 0; r < after.size(); ++r) {
    if (int(r) == recordOfUnit(1)) continue;
    const auto differ = std::mismatch(after[r].begin(), after[r].end(), before[r].begin());
    EXPECT_TRUE(differ.first == after[r].end())
        << "record " << r << " changed at its work byte " << (differ.first - after[r].begin());
  }
  EXPECT_EQ(otherJacksOfB(), otherJacksBefore) << "another input of B's record changed";
  if (row.outcome) row.outcome(*this, targetStays);

  // Once the work has ended the window shows what was asked, unless the page holds it.
  if (c.event == Event::ShownBoxAsksForInput) {
    if (row.pageHoldsInput) {
      ASSERT_NO_FATAL_FAILURE(expectShowsTheWork("after the work, under its page"));
    } else {
      ASSERT_TRUE(h.idleUntil([] { return currentInput.load() == kAskedInput; }))
          << "the window did not follow input 3 once the work ended";
      ASSERT_NO_FATAL_FAILURE(still());
      EXPECT_TRUE(pixels(&jack(kAskedInput)) == askedJackChosen) << "input 3 is not drawn chosen";
      EXPECT_TRUE(pixels(&jack(kWorkInput)) == workJackNotChosen) << "input 1 is drawn chosen";
    }
  }
  if (c.event == Event::OtherBoxAsks) {
    if (row.pageHoldsBox) {
      ASSERT_NO_FATAL_FAILURE(expectShowsTheWork("after the work, under its page"));
    } else {
      ASSERT_TRUE(h.idleUntil([&] { return chosenDeviceId() == id(a()); }))
          << "the window did not follow A once the work ended";
      ASSERT_NO_FATAL_FAILURE(still());
      EXPECT_TRUE(pixels(iconOf(a())) == aIconChosen) << "A's icon is not drawn chosen";
    }
  }
}

std::vector<FollowCase> allCases() {
  std::vector<FollowCase> cases;
  for (const bool standalone : {false, true})
    for (const WorkRow* row : kRows)
      for (const Event event : {Event::ShownBoxAsksForInput, Event::OtherBoxAsks,
                                Event::ShownBoxLeaves, Event::BoxArrivesAhead})
        cases.push_back({standalone, row, event});
  return cases;
}

std::string caseName(const FollowCase& c) {
  return std::string(c.standalone ? "Standalone" : "PlugIn") + "_" + c.row->name + "_" +
         nameOf(c.event);
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, HeldFollow, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<FollowCase>& info) {
                           return caseName(info.param);
                         });

}  // namespace
}  // namespace zd::test

namespace zd::test {
namespace {

// The CC entry typed into, ended by the window losing the keyboard (another window took it).
const WorkRow kTextEntryLosingKeyboard{
    .name = "TextEntryLosingKeyboard",
    .codes = {CommandCode::SetParameterNumber},
    .begin = kTextEntry.begin,
    .finish = [](HeldFollow& t) { t.h.frame()->platformOnActivate(false); },
};

// A text entry is the user's work from its opening to its commit: B shown, the CC entry opened
// and typed into; B leaves and the window takes A at its idle before A's answers lay the page out
// again (A answers nothing for a moment). Return, or the window losing the keyboard, then reaches
// no box: the entry was B's.
class AnEntryWhoseBoxLeft : public HeldFollow {};

TEST_P(AnEntryWhoseBoxLeft, CommitsToNoBox) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(kTextEntry.begin(*this));
  a().setMisbehaviour(sim::Misbehaviour::Silent);
  ASSERT_TRUE(rig.make(BoxChange::ShownBoxLeaves, kZdxn4, kFirmware, 3));
  h.idle();
  ASSERT_TRUE(isShownBox(devicePort().addressOfDevice(EditorHarness::deviceOf(a()))))
      << "the window did not take A";
  ASSERT_NO_FATAL_FAILURE(GetParam().row->finish(*this));
  a().setMisbehaviour(sim::Misbehaviour::None);
  ASSERT_TRUE(h.settle());
  collect();
  for (const size_t box : {size_t(0), size_t(2)})
    EXPECT_TRUE(receivedBy(box, CommandCode::SetParameterNumber).empty())
        << kBoxNames[box] << " got the entry of B";
}

INSTANTIATE_TEST_SUITE_P(
    PlugInAndStandalone, AnEntryWhoseBoxLeft,
    ::testing::Values(FollowCase{false, &kTextEntry, Event::ShownBoxLeaves},
                      FollowCase{true, &kTextEntry, Event::ShownBoxLeaves},
                      FollowCase{false, &kTextEntryLosingKeyboard, Event::ShownBoxLeaves},
                      FollowCase{true, &kTextEntryLosingKeyboard, Event::ShownBoxLeaves}),
    [](const ::testing::TestParamInfo<FollowCase>& info) { return caseName(info.param); });

}  // namespace
}  // namespace zd::test

namespace zd::test {
namespace {

// ---- What belongs to a box stays that box's, and the user's own choice wins over what waits.

constexpr int kChosenInput = 1;  // input 2, which the user clicks

// CHANNEL clicked once: the field keeps the focus, with no edit box open and nothing typed.
const WorkRow kChannelClicked{
    .name = "ChannelClicked",
    .codes = {},
    .begin =
        [](HeldFollow& t) {
          ASSERT_NO_FATAL_FAILURE(t.clickView(t.h.control("chan")));
          t.pointerAway();
          ASSERT_EQ(t.h.frame()->getFocusView(), t.h.control("chan"));
        },
    .finish = [](HeldFollow&) {},
};

// MORE's reset tile asks; Cancel answers, and MORE's button closes the pop-up (a pop-up open
// holds the window as the question did).
const WorkRow kMoreQuestionCancelled{
    .name = "MoreQuestionCancelled",
    .codes = {},
    .begin = kMoreReset.begin,
    .finish =
        [](HeldFollow& t) {
          ASSERT_TRUE(t.question());
          ASSERT_NO_FATAL_FAILURE(t.clickView(t.question()->getCancelButton()));
          for (int i = 0; i < 2; ++i) t.h.idle();
          if (t.e().tilePopup) {
            ASSERT_NO_FATAL_FAILURE(t.clickView(t.e().moreSelector));
            ASSERT_TRUE(t.h.idleUntil([&] { return t.e().tilePopup == nullptr; }));
          }
        },
};

class OwnBox : public HeldFollow {
 public:
  // The foreign device, A of another model (a ZDX, red), and B and C as in start(); B shown with
  // its input 1.
  void startWithAZdx() { ASSERT_NO_FATAL_FAILURE(startBoxes()); }
  bool drawnText(const char* text) const {
    DrawnTexts texts;
    h.frame()->drawAll();
    return texts.contains(text);
  }
};

// A ZDX (A) and a ZDXN4 (B, shown). While the user has clicked CHANNEL once, has the key-stroke
// pop-up open or MORE's question open, A asks for its firmware page. The page opens for A alone,
// with A shown: at once beside a field that only keeps the focus, once the work ended otherwise.
// It says the firmware is wrong and names A's model; "Repair" starts a run on A with A's program.
class APageRequestUnderWork : public OwnBox {};

TEST_P(APageRequestUnderWork, OpensForTheAskingBoxWhoseRunItStarts) {
  const WorkRow& row = *GetParam().row;
  ASSERT_NO_FATAL_FAILURE(startWithAZdx());
  Program program;
  addBytes(program, 0, 64);
  writeFirmwareFile("ZDX/RED.hex", program);
  runUpdates = false;

  ASSERT_NO_FATAL_FAILURE(row.begin(*this));
  ASSERT_NO_FATAL_FAILURE(asksForItsPage(a(), 0));
  if (&row != &kChannelClicked) {
    EXPECT_EQ(e().firmwarePage, nullptr) << "the page opened under the work";
    EXPECT_EQ(chosenDeviceId(), id(b())) << "the window left B under the work";
    ASSERT_NO_FATAL_FAILURE(row.finish(*this));
  }
  ASSERT_TRUE(h.idleUntil([&] { return e().firmwarePage != nullptr; })) << "no page opened";
  ASSERT_TRUE(h.settle());
  EXPECT_EQ(chosenDeviceId(), id(a())) << "the page opened while another box is shown";
  EXPECT_TRUE(drawnText("Incorrect firmware is installed on this device."));
  EXPECT_TRUE(drawnText("ZDX")) << "the page does not name A's model";
  EXPECT_FALSE(drawnText("ZDXN4")) << "the page names B's model";

  ASSERT_NO_FATAL_FAILURE(repairRunsOn(a()));
}

INSTANTIATE_TEST_SUITE_P(
    PlugInAndStandalone, APageRequestUnderWork,
    ::testing::Values(FollowCase{false, &kChannelClicked, Event::OtherBoxAsks},
                      FollowCase{true, &kChannelClicked, Event::OtherBoxAsks},
                      FollowCase{false, &kKeystrokePopup, Event::OtherBoxAsks},
                      FollowCase{true, &kKeystrokePopup, Event::OtherBoxAsks},
                      FollowCase{false, &kMoreQuestionCancelled, Event::OtherBoxAsks},
                      FollowCase{true, &kMoreQuestionCancelled, Event::OtherBoxAsks}),
    [](const ::testing::TestParamInfo<FollowCase>& info) { return caseName(info.param); });

// The snapshot page on B; New; "forB" typed, no Return; B leaves and the window takes A. The name
// entry goes with B and the page says so; a click where OK stood captures nothing: no box is
// asked for its configuration and no file is written.
class ANewSnapshotsEntry : public OwnBox {};

TEST_P(ANewSnapshotsEntry, GoesWithItsBox) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(newSnapshotTyped("forB"));
  const std::string folder = folderOfB;
  CPoint ok = e().nameEntry->okButton()->getViewSize().getCenter();
  e().nameEntry->okButton()->localToFrame(ok);
  for (const auto& box : boxes) box->clearWritten();

  DrawnTexts said;  // the notice fades a while after it was shown: each idle's drawing counts
  ASSERT_TRUE(rig.make(BoxChange::ShownBoxLeaves, kZdxn4, kFirmware, 3));
  EXPECT_TRUE(h.idleUntil([&] {
    h.frame()->drawAll();
    return said.contains("Snapshot Cancelled: Box Changed");
  })) << "the page did not say why the entry went";
  ASSERT_TRUE(h.settle());
  ASSERT_TRUE(isShownBox(devicePort().addressOfDevice(EditorHarness::deviceOf(a()))))
      << "the window did not take A";
  EXPECT_EQ(e().nameEntry, nullptr) << "B's name entry stayed over A's page";
  clickAt(ok);
  ASSERT_TRUE(h.settle());
  for (int i = 0; i < 10; ++i) h.idle();
  collect();
  for (const size_t box : {size_t(0), size_t(2)})
    EXPECT_TRUE(receivedBy(box, CommandCode::RequestSnapshot).empty())
        << kBoxNames[box] << " was asked for the snapshot named on B";
  EXPECT_FALSE(fs::exists(fs::path(folder) / "forB.zdp")) << "another box's dump was saved";
}

// New clicked on B's page; B leaves before the window's next idle, which opens the entry, and A
// answers nothing for a while (its page is not laid out anew): the entry is B's all the same, and
// goes with it, saying so. A is asked for nothing.
TEST_P(ANewSnapshotsEntry, IsTheBoxsShownAtTheClick) {
  ASSERT_NO_FATAL_FAILURE(start());
  h.click("vprs");
  ASSERT_TRUE(h.idleUntil([&] { return e().snapshotPage != nullptr; }));
  ASSERT_TRUE(h.settle());
  h.click("svcf");
  ASSERT_EQ(e().nameEntry, nullptr) << "the entry opened before the idle";
  a().setMisbehaviour(sim::Misbehaviour::Silent);
  DrawnTexts said;
  ASSERT_TRUE(rig.make(BoxChange::ShownBoxLeaves, kZdxn4, kFirmware, 3));
  EXPECT_TRUE(h.idleUntil([&] {
    h.frame()->drawAll();
    return said.contains("Snapshot Cancelled: Box Changed");
  })) << "the page did not say why the entry went";
  a().setMisbehaviour(sim::Misbehaviour::None);
  ASSERT_TRUE(h.settle());
  EXPECT_EQ(e().nameEntry, nullptr) << "B's name entry stayed over A's page";
  collect();
  EXPECT_TRUE(receivedBy(0, CommandCode::RequestSnapshot).empty());
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, ANewSnapshotsEntry,
                         ::testing::Values(FollowCase{false, &kTextEntry, Event::ShownBoxLeaves},
                                           FollowCase{true, &kTextEntry, Event::ShownBoxLeaves}),
                         [](const ::testing::TestParamInfo<FollowCase>& info) {
                           return std::string(info.param.standalone ? "Standalone" : "PlugIn");
                         });

// The user's own choice is newer than what waits. A CC entry typed on B's input 1 and a follow
// held meanwhile (B asks for its input 3, or A asks), then the user clicks input 2's jack or C's
// icon: the window shows what the user chose and stays there.
class TheUsersChoice : public OwnBox {};

TEST_P(TheUsersChoice, DropsTheFollowHeldBeforeIt) {
  const bool boxes = GetParam().event == Event::OtherBoxAsks;
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(learnLooks());
  WindowPixels chosenLooks;
  if (boxes) {
    ASSERT_NO_FATAL_FAILURE(chooseBox(c()));
    chosenLooks = pixels(iconOf(c()));
    ASSERT_NO_FATAL_FAILURE(chooseBox(b()));
  } else {
    ASSERT_NO_FATAL_FAILURE(chooseInput(kChosenInput));
    chosenLooks = pixels(&jack(kChosenInput));
  }
  ASSERT_NO_FATAL_FAILURE(chooseInput(kWorkInput));
  ASSERT_NO_FATAL_FAILURE(kTextEntry.begin(*this));
  ASSERT_NO_FATAL_FAILURE(pressInput3(boxes ? a() : b()));
  ASSERT_NO_FATAL_FAILURE(expectShowsTheWork("while the entry is open"));

  if (boxes) {
    ASSERT_NO_FATAL_FAILURE(clickView(iconOf(c())));
  } else {
    ASSERT_NO_FATAL_FAILURE(clickView(&jack(kChosenInput)));
  }
  pointerAway();
  ASSERT_NO_FATAL_FAILURE(activate());
  ASSERT_NO_FATAL_FAILURE(followTime());
  if (boxes) {
    EXPECT_EQ(chosenDeviceId(), id(c())) << "a follow held before the click took the window";
    EXPECT_TRUE(pixels(iconOf(c())) == chosenLooks) << "C's icon is not drawn chosen";
  } else {
    EXPECT_EQ(chosenDeviceId(), id(b()));
    EXPECT_EQ(currentInput.load(), kChosenInput) << "a follow held before the click took it";
    EXPECT_TRUE(pixels(&jack(kChosenInput)) == chosenLooks) << "input 2 is not drawn chosen";
  }
}

// A field that only keeps the focus after a click is no work: CHANNEL clicked once, then B asks
// for its input 3 or A asks; the window follows at once, the field still focused.
TEST_P(TheUsersChoice, AFocusedFieldHoldsNoFollow) {
  const bool boxes = GetParam().event == Event::OtherBoxAsks;
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(learnLooks());
  ASSERT_NO_FATAL_FAILURE(kChannelClicked.begin(*this));
  ASSERT_NO_FATAL_FAILURE(pressInput3(boxes ? a() : b()));
  ASSERT_EQ(h.frame()->getFocusView(), h.control("chan")) << "the click left no focus";
  if (boxes) {
    ASSERT_TRUE(h.idleUntil([&] { return chosenDeviceId() == id(a()); }))
        << "the window did not follow A";
    ASSERT_NO_FATAL_FAILURE(still());
    EXPECT_TRUE(pixels(iconOf(a())) == aIconChosen) << "A's icon is not drawn chosen";
  } else {
    ASSERT_TRUE(h.idleUntil([] { return currentInput.load() == kAskedInput; }))
        << "the window did not follow input 3";
    ASSERT_NO_FATAL_FAILURE(still());
    EXPECT_TRUE(pixels(&jack(kAskedInput)) == askedJackChosen) << "input 3 is not drawn chosen";
  }
}

// A later press on what the window shows replaces a follow held before it: the CC entry typed on
// B's input 1, B asks for its input 3 or A asks, then B's input 1 is pressed; once the entry ends
// the window stays on B's input 1.
TEST_P(TheUsersChoice, ALaterPressOnWhatIsShownReplacesTheHeldFollow) {
  const bool boxes = GetParam().event == Event::OtherBoxAsks;
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(learnLooks());
  ASSERT_NO_FATAL_FAILURE(kTextEntry.begin(*this));
  ASSERT_NO_FATAL_FAILURE(pressInput3(boxes ? a() : b()));
  b().sendLiveEvents({{kWorkInput, 0, 127, live::kSelectsInput}});
  b().sendLiveEvents({{kWorkInput, 0, 0, live::kHoldsSelection}});
  ASSERT_TRUE(h.settle());
  ASSERT_NO_FATAL_FAILURE(kTextEntry.finish(*this));
  ASSERT_NO_FATAL_FAILURE(followTime());
  ASSERT_NO_FATAL_FAILURE(expectShowsTheWork("after the entry"));
}

INSTANTIATE_TEST_SUITE_P(
    PlugInAndStandalone, TheUsersChoice,
    ::testing::Values(FollowCase{false, &kTextEntry, Event::ShownBoxAsksForInput},
                      FollowCase{true, &kTextEntry, Event::ShownBoxAsksForInput},
                      FollowCase{false, &kTextEntry, Event::OtherBoxAsks},
                      FollowCase{true, &kTextEntry, Event::OtherBoxAsks}),
    [](const ::testing::TestParamInfo<FollowCase>& info) { return caseName(info.param); });

// The host closes the plug-in's window while a follow is held (the CC entry typed, A asks); the
// window opened again shows B and stays there: a window closed forgets what it held.
class AWindowClosed : public OwnBox {};

TEST_P(AWindowClosed, ForgetsTheFollowItHeld) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(learnLooks());
  ASSERT_NO_FATAL_FAILURE(kTextEntry.begin(*this));
  ASSERT_NO_FATAL_FAILURE(pressInput3(a()));
  ASSERT_NO_FATAL_FAILURE(expectShowsTheWork("while the entry is open"));
  h.closeWindow();
  ASSERT_TRUE(h.openWindow());
  ASSERT_TRUE(h.settle());
  ASSERT_NO_FATAL_FAILURE(followTime());
  ASSERT_NO_FATAL_FAILURE(expectShowsTheWork("after the window opened again"));
}

INSTANTIATE_TEST_SUITE_P(PlugIn, AWindowClosed,
                         ::testing::Values(FollowCase{false, &kTextEntry, Event::OtherBoxAsks}),
                         [](const ::testing::TestParamInfo<FollowCase>& info) {
                           return caseName(info.param);
                         });

}  // namespace
}  // namespace zd::test
