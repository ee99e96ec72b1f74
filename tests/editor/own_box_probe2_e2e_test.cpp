// Second probes of what belongs to a box, end to end in the plug-in's window and the standalone
// program's, with the I/O thread running, the follow on and three boxes behind a foreign device
// on the simulated bus: A (a ZDX, red), B (a ZDXN4, shown) and C (a ZDXN4 of another colour).
// Each probe plays what a user does on a page, a pop-up or an entry of one box while the boxes
// ask, come, go or answer late, and reads what the boxes received and what the window shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "platform/os/clock.h"
#include "tests/editor/box_changes.h"
#include "tests/editor/firmware_window_rig.h"
#include "tests/editor/kept_snapshot.h"
#include "tests/editor/own_box_probe.h"
#include "tests/support/editor_harness.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/sim_hid_rig.h"
#include "tests/support/window_look.h"
#include "ui/artwork/vl_open_tile_selector.h"
#include "ui/artwork/vl_selector_tile.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/settings_panel.h"
#include "ui/editor/snapshot_page_link.h"
#include "ui/inputs/keyboard_view.h"
#include "ui/inputs/keystroke_editor.h"
#include "ui/inputs/ped.h"
#include "ui/inputs/zan_selector.h"
#include "ui/inputs/zandrel_device.h"
#include "ui/inputs/zandrel_jack.h"
#include "ui/midi/zdk_routing.h"
#include "ui/midi/zdk_transformer.h"
#include "ui/midi/zd_sysex_editor.h"
#include "ui/midi/zd_sysex_text_edit.h"
#include "ui/midi/zd_sysex_view.h"
#include "ui/snapshots/confirm_name.h"
#include "ui/snapshots/preset_list.h"
#include "ui/snapshots/preset_manager.h"
#include "ui/toolkit/vl_check_box_and_text.h"
#include "ui/toolkit/vl_check_box_numeric_text_edit_with_option.h"
#include "ui/toolkit/vl_numeric_text_edit.h"
#include "ui/toolkit/vl_confirmation.h"
#include "ui/toolkit/vl_fw_button.h"
#include "ui/toolkit/vl_text_button.h"

using namespace VSTGUI;
namespace fs = std::filesystem;

namespace zd::test {
namespace {

constexpr int kSysExType = 57;  // the first sub-input sends SysEx messages

class OwnBoxProbe2 : public OwnBoxProbe {
 public:
  // The SysEx pop-up's sub-input: input 1's first sub-input sends SysEx on B.
  void sysExOnInput1() {
    const int device = EditorHarness::deviceOf(b());
    sendDeviceCommand(CommandCode::SetFunctionType, kSysExType / 127.f, device, uint8_t(kWorkInput),
                      false, 0);
    sendDeviceCommand(CommandCode::RefreshInput, 0.f, device, uint8_t(kWorkInput), true, 0);
    ASSERT_TRUE(h.idleUntil([&] { return e().sysExViews[0] && e().sysExViews[0]->isShown(); }));
    ASSERT_NO_FATAL_FAILURE(still());
  }
  // The box answers a refresh (as the device events ask of every box after a change of boxes, or
  // as the window asked it before): its answers are read, not yet shown.
  void answersARefresh(sim::SimBox& box) {
    sendDeviceCommand(CommandCode::Refresh, 1.f / 127.f, EditorHarness::deviceOf(box),
                      uint8_t(kWorkInput), true, 0);
    ASSERT_TRUE(HidRecorder::waitUntil([&] {
      return got(box, CommandCode::Refresh) && box.pendingReports() == 0;
    })) << "the box's answers were not read";
  }
  // The box's report is read (not yet shown).
  static void sends(sim::SimBox& box, const sim::Report& report) {
    box.queueReport(report);
    ASSERT_TRUE(HidRecorder::waitUntil([&] { return box.pendingReports() == 0; }));
  }
  KeyboardView* keyboard() const {
    return e().keystrokeEditor() ? e().keystrokeEditor()->popup() : nullptr;
  }
  size_t filesIn(const std::string& folder) const {
    size_t n = 0;
    if (fs::exists(folder))
      for (const auto& entry : fs::directory_iterator(folder)) n += entry.is_regular_file();
    return n;
  }

  // ---- The entries and pop-ups the probes open on B's input 1 or B's pages.
  enum class Entry {
    CcTyped,           // the CC field opened with a double click, "42" typed
    SysExTyped,        // the SysEx pop-up of input 1's first sub-input, "12" typed
    KeystrokePopup,    // the key-stroke pop-up of input 1
    SnapshotName,      // a new snapshot's name entry, "forB" typed
    Rename,            // the rename entry of B's snapshot "kept", "moved" typed
    TransformerValue,  // the Transformer page's Value 1 field, "5" typed
    RoutingTranspose,  // the routing page's transpose field, "5" typed
  };
  // What the entry sends when it commits.
  static CommandCode codeOf(Entry entry) {
    switch (entry) {
      case Entry::CcTyped: return CommandCode::SetParameterNumber;
      case Entry::SysExTyped: return CommandCode::SetSysEx;
      case Entry::KeystrokePopup: return CommandCode::SetKeystroke;
      case Entry::SnapshotName:
      case Entry::Rename: return CommandCode::RequestSnapshot;
      case Entry::TransformerValue: return CommandCode(ReportId::TransformerReport);
      case Entry::RoutingTranspose: return CommandCode::SetTranspose;
    }
    return CommandCode::SetParameterNumber;
  }
  // What must be ready before the entry opens (before the boxes' written reports are cleared).
  void prepare(Entry entry) {
    switch (entry) {
      case Entry::SysExTyped: ASSERT_NO_FATAL_FAILURE(sysExOnInput1()); break;
      case Entry::Rename: ASSERT_NO_FATAL_FAILURE(kept.make(h, kZdxn4)); break;
      case Entry::TransformerValue: {
        pageRequest = kTransformerPage;
        ASSERT_TRUE(h.idleUntil([&] { return e().transformerPage != nullptr; }));
        ASSERT_TRUE(h.settle());
        ZDK_Transformer* page = e().transformerPage;
        if (!page->powerButton() || page->powerButton()->getValue() < 0.5f) {
          ASSERT_NO_FATAL_FAILURE(clickView(page->powerButton()));
        }
        VLCheckBoxNumericTextEditWithOption* value1 = page->value1Field();
        ASSERT_TRUE(value1 && value1->getCheckBox());
        if (!value1->isChecked()) {
          ASSERT_NO_FATAL_FAILURE(clickView(value1->getCheckBox()));
        }
        ASSERT_TRUE(value1->isChecked());
        ASSERT_TRUE(h.transformerEditsSent());
        ASSERT_TRUE(h.settle());
        break;
      }
      case Entry::RoutingTranspose:
        // The one-channel controls are those of the older layout (configuration version 10).
        b().setConfigVersion(10);
        sendDeviceCommand(CommandCode::Refresh, 1.f / 127.f, EditorHarness::deviceOf(b()),
                          uint8_t(kWorkInput), true, 0);
        ASSERT_TRUE(h.settle());
        h.click("adv");
        ASSERT_TRUE(h.idleUntil([&] { return e().routingPage != nullptr; }));
        ASSERT_TRUE(h.settle());
        ASSERT_TRUE(e().routingPage->transposeField());
        break;
      default: break;
    }
  }
  void open(Entry entry) {
    switch (entry) {
      case Entry::CcTyped: ASSERT_NO_FATAL_FAILURE(typeIntoCc("42")); break;
      case Entry::SysExTyped:
        ASSERT_NO_FATAL_FAILURE(clickView(e().sysExViews[0]));
        ASSERT_TRUE(e().sysExEditor);
        h.frame()->setFocusView(e().sysExEditor->getField());
        typeKeys("12");
        break;
      case Entry::KeystrokePopup:
        h.setValue("kbi0", 1.f);
        ASSERT_TRUE(keyboard());
        h.idle();
        ASSERT_FALSE(keyboard()->caps().empty());
        break;
      case Entry::SnapshotName: ASSERT_NO_FATAL_FAILURE(newSnapshotTyped("forB")); break;
      case Entry::Rename:
        clickAt(kept.iconAt(h, PresetList::kRenameIcon));
        ASSERT_TRUE(h.idleUntil([&] {
          return e().nameEntry != nullptr &&
                 h.frame()->getFocusView() == static_cast<CView*>(e().nameEntry->nameField());
        })) << "the rename entry took no keys";
        typeKeys("moved");
        break;
      case Entry::TransformerValue: {
        CView* field = e().transformerPage->value1Field()->getField();
        ASSERT_NO_FATAL_FAILURE(clickView(field));
        ASSERT_NO_FATAL_FAILURE(clickView(field));
        ASSERT_EQ(h.frame()->getFocusView(), field);
        typeKeys("5");
        break;
      }
      case Entry::RoutingTranspose: {
        CView* field = e().routingPage->transposeField();
        ASSERT_NO_FATAL_FAILURE(clickView(field));
        ASSERT_NO_FATAL_FAILURE(clickView(field));
        ASSERT_EQ(h.frame()->getFocusView(), field);
        typeKeys("5");
        break;
      }
    }
    ASSERT_TRUE(e().userWorkUnderWay()) << "the entry is no work under way";
  }
  // The files of A's family (the ZDX folder).
  std::string folderOfA() { return e().snapshotLink().folders().folderOf(modelFamily(kZdx)); }
};

// ---- A firmware page is the box shown's, and its controls go to that box alone.
//
// B's firmware page, opened by the user, or A's repair page, opened by A's report 0x8F. The user
// clicks C's icon while C answers nothing for a while (a busy box), or A leaves and the window
// takes a box that answers late. The page is built again at once for the box shown now: it shows
// none of the earlier box's firmware as its own and offers no update until its box has told its
// version.
// - FACTORY RESET and OK reset the box shown, the page's box, and never the page's earlier box.
// - Once the box shown has answered, the page shows its firmware, and UPDATE starts a run on that
//   box alone.
enum LeftPageCase {
  kUserPage,           // B's page, C's icon clicked
  kRepairPage,         // A's repair page, C's icon clicked
  kRepairPageBoxLeft,  // A's repair page, A leaves
};

class AFirmwarePageWhenAnotherBoxIsShown : public OwnBoxProbe2 {
 public:
  // The page open for its box, then another box shown that answers nothing for a while.
  void showAnotherBox(int variant) {
    // B's firmware is older than the program's latest: its page offers UPDATE.
    ASSERT_NO_FATAL_FAILURE(start(kFirmware, FirmwareVersion{2, 9, 0, 0}));
    Program program;
    addBytes(program, 0, 64);
    writeFirmwareFile("ZDX/RED.hex", program);
    writeFirmwareFile("ZDXN4/RED.hex", program);
    writeFirmwareFile("ZDXN4/BLUE.hex", program);
    runUpdates = false;
    sim::SimBox* pageBox = variant == kUserPage ? &b() : &a();
    if (variant == kUserPage) {
      ASSERT_NO_FATAL_FAILURE(openFirmwarePage());
    } else {
      ASSERT_NO_FATAL_FAILURE(asksForItsPage(a(), 0));
    }
    ASSERT_TRUE(e().firmwarePage);
    ASSERT_TRUE(shows(*pageBox));
    earlierId = id(*pageBox);
    ASSERT_EQ(e().firmwarePage->boxAddress().deviceId, earlierId);
    if (variant == kRepairPageBoxLeft) {
      for (const auto& box : rig.boxes) box->setMisbehaviour(sim::Misbehaviour::Silent);
      h.unplug(rig.boxes[0]);
      ASSERT_TRUE(EditorHarness::waitForRecount(2));
      ASSERT_TRUE(h.idleUntil([&] { return !chosenDeviceId().empty() && !shows(a()); }))
          << "the window took no other box";
      for (int i = 0; i < 10; ++i) h.idle();
    } else {
      c().setMisbehaviour(sim::Misbehaviour::Silent);
      clearWritten();
      ASSERT_NO_FATAL_FAILURE(clickView(iconOf(c())));
      for (int i = 0; i < 10; ++i) h.idle();
      ASSERT_TRUE(shows(c())) << "the click on C's icon did not choose C";
    }
    shown = shows(b()) ? &b() : &c();
    earlier = variant == kRepairPageBoxLeft ? nullptr : pageBox;
    ASSERT_TRUE(e().firmwarePage) << "the page went";
    EXPECT_EQ(e().firmwarePage->boxAddress().deviceId, id(*shown))
        << "the page is still the earlier box's";
    EXPECT_EQ(e().firmwarePage->versionText(0), "Current Firmware: ---")
        << "the page shows another box's firmware as the box shown's";
    h.frame()->drawAll();
  }

  std::string earlierId;
  sim::SimBox* earlier = nullptr;  // the page's earlier box, when still connected
  sim::SimBox* shown = nullptr;
};

TEST_P(AFirmwarePageWhenAnotherBoxIsShown, ItsFactoryResetResetsTheBoxShownAlone) {
  ASSERT_NO_FATAL_FAILURE(showAnotherBox(GetParam().variant));
  FirmwareUpdater* page = e().firmwarePage;
  // While the page waits for its box to tell its firmware, FACTORY RESET asks nothing.
  if (page->wipeButton() && page->wipeButton()->isShown()) {
    ASSERT_NO_FATAL_FAILURE(clickView(page->wipeButton()));
    EXPECT_FALSE(e().pendingQuestion) << "FACTORY RESET asked about a box not known yet";
  }
  // Once the box shown has told it, the user opens its page and resets it.
  for (const auto& box : rig.boxes) box->setMisbehaviour(sim::Misbehaviour::None);
  ASSERT_NO_FATAL_FAILURE(answersARefresh(*shown));
  ASSERT_TRUE(h.settle());
  if (!e().firmwarePage) {
    ASSERT_NO_FATAL_FAILURE(openFirmwarePage());
  }
  ASSERT_TRUE(h.idleUntil([&] {
    return e().firmwarePage && e().firmwarePage->offersBoxSettings();
  })) << "the page does not take its box's firmware";
  page = e().firmwarePage;
  ASSERT_TRUE(page->wipeButton() && page->wipeButton()->isShown());
  ASSERT_NO_FATAL_FAILURE(clickView(page->wipeButton()));
  ASSERT_TRUE(e().pendingQuestion) << "FACTORY RESET asked nothing";
  ASSERT_NO_FATAL_FAILURE(clickView(e().pendingQuestion->getOkButton()));
  ASSERT_TRUE(h.settle());
  EXPECT_TRUE(got(*shown, CommandCode::FactoryReset)) << "the page's box was not reset";
  if (earlier != nullptr) {
    EXPECT_FALSE(got(*earlier, CommandCode::FactoryReset)) << "the earlier page's box was reset";
  }
}

// Once the box shown tells its firmware, the page shows that box's own (or goes, as a status that
// asks for no page closes it); an UPDATE it then offers starts a run on that box alone.
TEST_P(AFirmwarePageWhenAnotherBoxIsShown, ItsUpdateWaitsForTheBoxShownAndGoesToItAlone) {
  ASSERT_NO_FATAL_FAILURE(showAnotherBox(GetParam().variant));
  EXPECT_FALSE(e().firmwarePage->updateButton()->isShown())
      << "the page offers an update on another box's firmware";
  for (const auto& box : rig.boxes) box->setMisbehaviour(sim::Misbehaviour::None);
  ASSERT_NO_FATAL_FAILURE(answersARefresh(*shown));
  ASSERT_TRUE(h.idleUntil([&] {
    return !e().firmwarePage || e().firmwarePage->versionText(0) != "Current Firmware: ---";
  })) << "the page does not show the box's own firmware once it told it";
  ASSERT_TRUE(h.settle());
  if (!e().firmwarePage) return;
  EXPECT_EQ(e().firmwarePage->boxAddress().deviceId, id(*shown));
  VLTextButton* update = e().firmwarePage->updateButton();
  if (!update || !update->isShown()) return;
  ASSERT_NO_FATAL_FAILURE(clickView(update));
  for (int i = 0; i < 10; ++i) h.idle();
  for (const FirmwareRunStart& run : runs)
    EXPECT_EQ(run.box.deviceId, id(*shown)) << "a run went to another box than the page's";
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, AFirmwarePageWhenAnotherBoxIsShown,
                         ::testing::ValuesIn(inBothWindows({{kUserPage, "UserPage"},
                                                            {kRepairPage, "RepairPage"},
                                                            {kRepairPageBoxLeft,
                                                             "RepairPageBoxLeft"}})),
                         caseName);

// ---- The old firmware's keyboard check box shows the page's own box.
//
// B and C run firmware 2.8.1.1, whose page has the "Disable Keyboard interface." check box. The
// user ticks it on B's page: B is told, and the window asks for B to be plugged in again. B is
// unplugged; the user chooses C, whose keyboard interface is on (its status says so), and opens
// C's page: the check box shows C's state, not ticked.
class TheKeyboardCheckBox : public OwnBoxProbe2 {};

TEST_P(TheKeyboardCheckBox, ShowsThePagesOwnBox) {
  constexpr FirmwareVersion kOld{2, 8, 1, 1};
  ASSERT_NO_FATAL_FAILURE(start(kFirmware, kOld, kOld));
  ASSERT_NO_FATAL_FAILURE(openFirmwarePage());
  VLCheckBoxAndText* box = e().firmwarePage->keyboardCheckBox();
  ASSERT_TRUE(box && box->isShown());
  ASSERT_LT(box->getValue(), 0.5f);
  const WindowPixels unticked = windowPixels(h.frame(), box);
  clearWritten();
  ASSERT_NO_FATAL_FAILURE(clickView(box));
  ASSERT_TRUE(h.settle());
  ASSERT_TRUE(got(b(), CommandCode::SetKeyboardDisabled)) << "B was not told";
  ASSERT_NE(e().replugNotice(), nullptr);
  h.unplug(rig.boxes[1]);
  ASSERT_TRUE(EditorHarness::waitForRecount(2));
  ASSERT_TRUE(h.idleUntil([&] { return e().replugNotice() == nullptr; }));
  ASSERT_TRUE(h.settle());
  if (e().firmwarePage) {
    ASSERT_NO_FATAL_FAILURE(clickView(e().firmwarePage->closeButton()));
    ASSERT_TRUE(h.idleUntil([&] { return e().firmwarePage == nullptr; }));
  }
  ASSERT_NO_FATAL_FAILURE(chooseBox(c()));
  ASSERT_EQ(currentStatusWord().bytes[3] & kStatusKeyboardDisabled, 0)
      << "C's keyboard interface is disabled already";
  ASSERT_NO_FATAL_FAILURE(openFirmwarePage());
  ASSERT_EQ(e().firmwarePage->boxAddress().deviceId, id(c()));
  box = e().firmwarePage->keyboardCheckBox();
  ASSERT_TRUE(box && box->isShown());
  EXPECT_TRUE(windowPixels(h.frame(), box) == unticked)
      << "C's page shows C's keyboard interface disabled, as B was told on B's page";
  EXPECT_LT(box->getValue(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, TheKeyboardCheckBox,
                         ::testing::ValuesIn(inBothWindows({{0, ""}})), caseName);

// ---- A repair page shows its own box, also while that box answers late.
//
// A runs 2.8.2.0, B 2.9.4.0. A asks for its repair page and then answers nothing for a while (a
// busy box). The page opens for A: it does not show B's firmware as A's.
class ARepairPageOfABusyBox : public OwnBoxProbe2 {};

TEST_P(ARepairPageOfABusyBox, ShowsNoOtherBoxsFirmware) {
  ASSERT_NO_FATAL_FAILURE(start(FirmwareVersion{2, 8, 2, 0}));
  Program program;
  addBytes(program, 0, 64);
  writeFirmwareFile("ZDX/RED.hex", program);
  ASSERT_NO_FATAL_FAILURE(openFirmwarePage());
  const std::string bFirmware = e().firmwarePage->versionText(0);
  {
    DrawnTexts texts;
    h.frame()->drawAll();
    ASSERT_TRUE(texts.contains(bFirmware)) << "B's page does not draw B's firmware";
  }
  ASSERT_NO_FATAL_FAILURE(clickView(e().firmwarePage->closeButton()));
  ASSERT_TRUE(h.idleUntil([&] { return e().firmwarePage == nullptr; }));
  ASSERT_NO_FATAL_FAILURE(followTime());

  a().setMisbehaviour(sim::Misbehaviour::Silent);
  ASSERT_NO_FATAL_FAILURE(asksForItsPage(a(), 0));
  for (int i = 0; i < 10; ++i) h.idle();
  ASSERT_TRUE(e().firmwarePage) << "no page opened";
  ASSERT_TRUE(shows(a()));
  ASSERT_EQ(e().firmwarePage->boxAddress().deviceId, id(a()));
  DrawnTexts texts;
  h.frame()->drawAll();
  EXPECT_FALSE(texts.contains(bFirmware))
      << "A's repair page shows B's firmware (" << bFirmware << ") as A's";
  a().setMisbehaviour(sim::Misbehaviour::None);
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, ARepairPageOfABusyBox,
                         ::testing::ValuesIn(inBothWindows({{0, ""}})), caseName);

// ---- Two page requests: the later one's box gets the page, and the page is built for it.
//
// A asks for its repair page, then C asks for its own, both read before the window's next idle;
// A's answer to a refresh (as the device events ask every box after a change of boxes) comes
// right behind C's request. Or C asks while A's page waits to be built again for A's report (A
// answers nothing for a while). Or A asks twice, the second time naming another colour, while its
// first page waits. The page is the later request's box's: that box shown, its model and colour
// expected, and "Repair" starts a run on that box with that box's program.
enum TwoRequestsCase { kInOneIdle, kWhileThePageWaits, kSameBoxTwice, kOverTheUsersPage };

class TwoPageRequests : public OwnBoxProbe2 {};

TEST_P(TwoPageRequests, TheLaterOneHasThePage) {
  const int variant = GetParam().variant;
  ASSERT_NO_FATAL_FAILURE(start());
  Program program;
  addBytes(program, 0, 64);
  writeFirmwareFile("ZDX/RED.hex", program);
  writeFirmwareFile("ZDX/BLUE.hex", program);
  writeFirmwareFile("ZDXN4/RED.hex", program);
  runUpdates = false;
  ASSERT_NO_FATAL_FAILURE(followTime());
  sim::SimBox& last = variant == kSameBoxTwice || variant == kOverTheUsersPage ? a() : c();
  const int lastColour = variant == kSameBoxTwice ? 1 : variant == kOverTheUsersPage ? 0 : 2;
  if (variant == kOverTheUsersPage) {
    // B's page, opened by the user; A asks, and B's answer to a refresh comes right behind.
    ASSERT_NO_FATAL_FAILURE(openFirmwarePage());
    ASSERT_NO_FATAL_FAILURE(followTime());
    ASSERT_NO_FATAL_FAILURE(sends(a(), pageRequestOf(a(), 0)));
    ASSERT_NO_FATAL_FAILURE(answersARefresh(b()));
    ASSERT_TRUE(h.settle());
  } else if (variant == kInOneIdle) {
    // Read in this order, all before the window's next idle.
    ASSERT_NO_FATAL_FAILURE(sends(a(), pageRequestOf(a(), 0)));
    ASSERT_NO_FATAL_FAILURE(sends(c(), pageRequestOf(c(), 2)));
    ASSERT_NO_FATAL_FAILURE(answersARefresh(a()));
    ASSERT_TRUE(h.settle());
  } else {
    a().setMisbehaviour(sim::Misbehaviour::Silent);
    ASSERT_NO_FATAL_FAILURE(asksForItsPage(a(), 0));
    ASSERT_TRUE(h.idleUntil([&] { return e().firmwarePage != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(asksForItsPage(last, lastColour));
  }
  for (int i = 0; i < 10; ++i) h.idle();
  a().setMisbehaviour(sim::Misbehaviour::None);
  ASSERT_TRUE(h.settle());
  for (int i = 0; i < 10; ++i) h.idle();
  ASSERT_TRUE(e().firmwarePage) << "no page";
  EXPECT_TRUE(shows(last)) << "the window does not show the box that asked last";
  EXPECT_EQ(e().firmwarePage->boxAddress().deviceId, id(last))
      << "the page was built for another box than the one that asked last";
  EXPECT_EQ(e().firmwarePage->expected(), last.modelIndex() | (lastColour << 4));
  ASSERT_NO_FATAL_FAILURE(repairRunsOn(last));
}

INSTANTIATE_TEST_SUITE_P(
    PlugInAndStandalone, TwoPageRequests,
    ::testing::ValuesIn(inBothWindows({{kInOneIdle, "InOneIdle"},
                                       {kWhileThePageWaits, "WhileThePageWaits"},
                                       {kSameBoxTwice, "SameBoxTwice"},
                                       {kOverTheUsersPage, "OverTheUsersPage"}})),
    caseName);

// ---- A page request held under the user's work whose box leaves before the work ends.
//
// The CC entry typed on B; A asks for its repair page (held). A leaves, and a box like A (its
// model and colour) arrives, or B leaves as well; the user then presses Return. No page opens
// for a box that did not ask, and the typed number reaches B, or no box once B left.
enum LeavingCase { kTwinArrives, kShownBoxLeavesToo };

class AHeldPageRequestWhoseBoxLeft : public OwnBoxProbe2 {};

TEST_P(AHeldPageRequestWhoseBoxLeft, OpensNoPage) {
  const bool shownLeaves = GetParam().variant == kShownBoxLeavesToo;
  ASSERT_NO_FATAL_FAILURE(start());
  Program program;
  addBytes(program, 0, 64);
  writeFirmwareFile("ZDX/RED.hex", program);
  ASSERT_NO_FATAL_FAILURE(typeIntoCc());
  ASSERT_NO_FATAL_FAILURE(asksForItsPage(a(), 0));
  ASSERT_EQ(e().firmwarePage, nullptr) << "the page opened under the entry";
  clearWritten();
  h.unplug(rig.boxes[0]);
  ASSERT_TRUE(EditorHarness::waitForRecount(2));
  std::shared_ptr<sim::SimBox> twin;
  if (shownLeaves) {
    h.unplug(rig.boxes[1]);
    ASSERT_TRUE(EditorHarness::waitForRecount(1));
  } else {
    twin = h.plug(kZdx, 0, kFirmware);
    ASSERT_TRUE(EditorHarness::waitForRecount(3));
  }
  ASSERT_TRUE(h.settle());
  key(VKEY_RETURN);
  // (Not followTime: after two changes close together the window may wait for a status report
  // that never comes; see TwoBoxesLeavingCloseTogether.)
  ASSERT_TRUE(h.settle());
  for (int i = 0; i < 20; ++i) h.idle();
  EXPECT_EQ(e().firmwarePage, nullptr) << "a page opened for a box that did not ask";
  if (shownLeaves) {
    EXPECT_FALSE(got(c(), CommandCode::SetParameterNumber)) << "C got B's typed number";
  } else {
    // B's answer to the refresh after the change may have ended the entry: nothing sent then.
    EXPECT_TRUE(shows(b()));
    EXPECT_FALSE(got(*twin, CommandCode::SetParameterNumber));
  }
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, AHeldPageRequestWhoseBoxLeft,
                         ::testing::ValuesIn(inBothWindows({{kTwinArrives, "TwinArrives"},
                                                            {kShownBoxLeavesToo,
                                                             "ShownBoxLeavesToo"}})),
                         caseName);

// ---- An entry left by a click on another box's icon commits to its own box or to nobody.
//
// On B: the CC field opened with a double click (nothing typed, or "42" typed), the SysEx pop-up
// typed into, the key-stroke pop-up open, the Transformer page's Value 1 field or the routing
// page's transpose field typed into. The user clicks C's icon. C gets nothing of the entry.
constexpr int kCcOpenedOnly = 50;

class AnEntryLeftForAnotherBox : public OwnBoxProbe2 {};

TEST_P(AnEntryLeftForAnotherBox, GivesThatBoxNothing) {
  const int variant = GetParam().variant;
  const Entry entry = variant == kCcOpenedOnly ? Entry::CcTyped : Entry(variant);
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(prepare(entry));
  if (variant == kCcOpenedOnly) {
    ASSERT_NO_FATAL_FAILURE(typeIntoCc(""));
  } else {
    ASSERT_NO_FATAL_FAILURE(open(entry));
  }
  clearWritten();
  ASSERT_NO_FATAL_FAILURE(clickView(iconOf(c())));
  pointerAway();
  ASSERT_NO_FATAL_FAILURE(followTime());
  ASSERT_TRUE(h.transformerEditsSent());
  ASSERT_TRUE(h.settle());
  EXPECT_TRUE(shows(c()));
  EXPECT_FALSE(got(c(), codeOf(entry)))
      << "C got command " << int(codeOf(entry)) << " of B's entry";
  EXPECT_FALSE(got(a(), codeOf(entry)));
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, AnEntryLeftForAnotherBox,
                         ::testing::ValuesIn(inBothWindows(
                             {{kCcOpenedOnly, "CcOpened"},
                              {int(OwnBoxProbe2::Entry::CcTyped), "CcTyped"},
                              {int(OwnBoxProbe2::Entry::SysExTyped), "SysExTyped"},
                              {int(OwnBoxProbe2::Entry::KeystrokePopup), "KeystrokePopup"},
                              {int(OwnBoxProbe2::Entry::TransformerValue), "TransformerValue"},
                              {int(OwnBoxProbe2::Entry::RoutingTranspose), "RoutingTranspose"}})),
                         caseName);

// ---- An entry ended by the window losing the keyboard after its box left commits to nobody.
//
// On B: the SysEx pop-up typed into, the Transformer page's Value 1 field typed into, or the
// routing page's transpose field typed into. B leaves, and the window takes A at its idle while A
// answers nothing for a moment; then another window takes the keyboard. Neither A nor C gets
// anything of the entry.
class AnEntryEndedByLosingTheKeyboard : public OwnBoxProbe2 {};

TEST_P(AnEntryEndedByLosingTheKeyboard, AfterItsBoxLeftCommitsToNobody) {
  const Entry entry = Entry(GetParam().variant);
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(prepare(entry));
  ASSERT_NO_FATAL_FAILURE(still());
  ASSERT_NO_FATAL_FAILURE(open(entry));
  clearWritten();
  a().setMisbehaviour(sim::Misbehaviour::Silent);
  ASSERT_TRUE(rig.make(BoxChange::ShownBoxLeaves, kZdxn4, kFirmware, 3));
  ASSERT_TRUE(h.idleUntil([&] { return shows(a()); })) << "the window did not take A";
  h.frame()->platformOnActivate(false);
  h.idle();
  a().setMisbehaviour(sim::Misbehaviour::None);
  ASSERT_TRUE(h.settle());
  // A Transformer edit reaches a box only after the page's report delay.
  ASSERT_TRUE(h.transformerEditsSent());
  ASSERT_TRUE(h.settle());
  EXPECT_FALSE(got(a(), codeOf(entry))) << "A got the entry typed on B";
  EXPECT_FALSE(got(c(), codeOf(entry))) << "C got the entry typed on B";
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, AnEntryEndedByLosingTheKeyboard,
                         ::testing::ValuesIn(inBothWindows(
                             {{int(OwnBoxProbe2::Entry::SysExTyped), "SysEx"},
                              {int(OwnBoxProbe2::Entry::TransformerValue), "TransformerValue"},
                              {int(OwnBoxProbe2::Entry::RoutingTranspose), "RoutingTranspose"}})),
                         caseName);

// ---- A double click on a box's icon chooses that box, and nothing else.
//
// C's icon clicked twice within a double click's time, B's MIDI monitor page open. The window
// shows C; only C streams to the monitor; B gets nothing but the end of its stream; the
// standalone program's window is not maximised.
class ADoubleClickOnAnIcon : public OwnBoxProbe2 {};

TEST_P(ADoubleClickOnAnIcon, ChoosesThatBoxOnly) {
  ASSERT_NO_FATAL_FAILURE(start());
  h.setValue("mm", 1.f);
  ASSERT_TRUE(h.idleUntil([&] { return e().monitorPage != nullptr && b().monitorStreaming(); }));
  ASSERT_NO_FATAL_FAILURE(followTime());
  clearWritten();
  const CPoint icon = centreInFrame(iconOf(c()));
  clickAt(icon);
  press(icon, CButtonState(kLButton | kDoubleClick));
  release();
  pointerAway();
  ASSERT_NO_FATAL_FAILURE(followTime());
  EXPECT_TRUE(shows(c()));
  EXPECT_FALSE(h.windowMaximized()) << "the double click maximised the window";
  for (const sim::Report& r : b().written())
    EXPECT_TRUE(r[0] == uint8_t(CommandCode::SetMonitorStream))
        << "B got command " << int(r[0]) << " from a double click on C's icon";
  EXPECT_NE(e().monitorPage, nullptr);
  EXPECT_FALSE(b().monitorStreaming()) << "B streams on";
  EXPECT_TRUE(c().monitorStreaming()) << "C does not stream to its monitor page";
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, ADoubleClickOnAnIcon,
                         ::testing::ValuesIn(inBothWindows({{0, ""}})), caseName);

// ---- The window follows the boxes again after two changes close together.
//
// A, B (shown), C and a fourth box D. A leaves; the boxes left answer the window's refresh, and
// before the window's next idle D leaves too. Once the window has settled, C's press on its input
// 3 is followed: the window shows C.
class TwoBoxesLeavingCloseTogether : public OwnBoxProbe2 {};

TEST_P(TwoBoxesLeavingCloseTogether, LeaveTheFollowWorking) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(rig.make(BoxChange::BoxArrivesAhead, kZdxn4, kFirmware, 3));
  ASSERT_NO_FATAL_FAILURE(followTime());
  ASSERT_TRUE(shows(b()));

  h.unplug(rig.boxes[0]);
  ASSERT_TRUE(EditorHarness::waitForRecount(3));
  const std::vector<sim::SimBox*> left{&b(), &c(), rig.arrived.get()};
  ASSERT_TRUE(HidRecorder::waitUntil([&] {
    for (sim::SimBox* box : left)
      if (!got(*box, CommandCode::Refresh) || box->pendingReports() > 0) return false;
    return true;
  })) << "the boxes did not answer the refresh";
  h.unplug(rig.arrived);
  ASSERT_TRUE(EditorHarness::waitForRecount(2));
  ASSERT_TRUE(h.settle());
  for (int i = 0; i < 10; ++i) h.idle();
  ASSERT_TRUE(shows(b()));

  c().sendLiveEvents({{kAskedInput, 0, 127, live::kSelectsInput}});
  c().sendLiveEvents({{kAskedInput, 0, 0, live::kHoldsSelection}});
  EXPECT_TRUE(h.idleUntil([&] { return shows(c()); }))
      << "C's press was not followed (the window still waits for " << statusCountdown.load()
      << " status reports)";
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, TwoBoxesLeavingCloseTogether,
                         ::testing::ValuesIn(inBothWindows({{0, ""}})), caseName);

// ---- The Transformer and routing pages' own entries keep their box.
//
// The Transformer page's Value 1 field or the routing page's transpose field (the one-channel
// controls of a box of the older layout) is opened on B and "5" typed. B leaves and the window
// takes A at its next idle, or A asks to be followed; the user then presses Return if the entry
// is still open. What the entry sends goes to B, or nowhere once B left: A gets none of it (the
// value typed on B's page is not committed to A when the page is laid out for A).
enum PageEntryEvent { kShownBoxLeaves, kOtherBoxAsks };

class APagesOwnEntry : public OwnBoxProbe2 {};

TEST_P(APagesOwnEntry, KeepsItsBox) {
  const Entry entry = Entry(GetParam().variant % 10);
  const bool leaves = GetParam().variant / 10 == kShownBoxLeaves;
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(prepare(entry));
  ASSERT_NO_FATAL_FAILURE(readyToFollow());
  ASSERT_NO_FATAL_FAILURE(open(entry));
  clearWritten();
  if (leaves) {
    ASSERT_TRUE(rig.make(BoxChange::ShownBoxLeaves, kZdxn4, kFirmware, 3));
    ASSERT_TRUE(h.idleUntil([&] { return shows(a()); })) << "the window did not take A";
    ASSERT_TRUE(h.settle());
  } else {
    a().sendLiveEvents({{kAskedInput, 0, 127, live::kSelectsInput}});
    a().sendLiveEvents({{kAskedInput, 0, 0, live::kHoldsSelection}});
  }
  ASSERT_TRUE(h.settle());
  for (int i = 0; i < 5; ++i) h.idle();
  if (h.frame()->getFocusView()) key(VKEY_RETURN);
  ASSERT_TRUE(h.transformerEditsSent());
  ASSERT_TRUE(h.settle());
  EXPECT_FALSE(got(a(), codeOf(entry)))
      << "A got command " << int(codeOf(entry)) << " of the entry typed on B";
  if (!leaves) {
    EXPECT_TRUE(got(b(), codeOf(entry))) << "B did not get its entry";
  }
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, APagesOwnEntry,
                         ::testing::ValuesIn(inBothWindows(
                             {{10 * kShownBoxLeaves + int(OwnBoxProbe2::Entry::TransformerValue),
                               "TransformerValue_ShownBoxLeaves"},
                              {10 * kOtherBoxAsks + int(OwnBoxProbe2::Entry::TransformerValue),
                               "TransformerValue_OtherBoxAsks"},
                              {10 * kShownBoxLeaves + int(OwnBoxProbe2::Entry::RoutingTranspose),
                               "RoutingTranspose_ShownBoxLeaves"},
                              {10 * kOtherBoxAsks + int(OwnBoxProbe2::Entry::RoutingTranspose),
                               "RoutingTranspose_OtherBoxAsks"}})),
                         caseName);

// ---- The plug-in's window closed with work open, and opened again after the box left.
//
// One of B's entries, pop-ups or questions is open. The host closes the window; B leaves and A
// is taken; the host opens the window again. Nothing of the work reaches A, no question is open
// over the new window, and no snapshot file of A's family is written.
enum ClosedWork { kFactoryResetQuestion = 100, kMoreQuestion = 101 };

class AWindowClosedWithWorkOpen : public OwnBoxProbe2 {};

TEST_P(AWindowClosedWithWorkOpen, LeavesNothingForTheNextBox) {
  const int variant = GetParam().variant;
  ASSERT_NO_FATAL_FAILURE(start());
  const std::string aFolder = folderOfA();
  fs::create_directories(aFolder);
  const size_t aFiles = filesIn(aFolder);
  std::vector<CommandCode> codes;
  if (variant == kFactoryResetQuestion) {
    ASSERT_NO_FATAL_FAILURE(openFirmwarePage());
    h.click("wipe");
    ASSERT_TRUE(e().pendingQuestion);
    codes = {CommandCode::FactoryReset};
  } else if (variant == kMoreQuestion) {
    h.click("MORE");
    ASSERT_TRUE(e().tilePopup);
    TileRecord* reset = e().moreSelector->findTile(11);
    ASSERT_TRUE(reset && reset->tileView);
    ASSERT_NO_FATAL_FAILURE(clickView(reset->tileView->getNameLabel()));
    ASSERT_TRUE(e().pendingQuestion);
    codes = {CommandCode::ResetInput};
  } else {
    ASSERT_NO_FATAL_FAILURE(prepare(Entry(variant)));
    ASSERT_NO_FATAL_FAILURE(open(Entry(variant)));
    codes = {codeOf(Entry(variant))};
  }
  h.closeWindow();
  ASSERT_TRUE(rig.make(BoxChange::ShownBoxLeaves, kZdxn4, kFirmware, 3));
  ASSERT_TRUE(h.openWindow());
  ASSERT_TRUE(h.settle());
  ASSERT_TRUE(h.idleUntil([&] { return shows(a()); })) << "the window did not take A";
  ASSERT_NO_FATAL_FAILURE(followTime());
  ASSERT_TRUE(h.transformerEditsSent());
  EXPECT_EQ(e().pendingQuestion, nullptr) << "a question of B's is open over A's window";
  EXPECT_EQ(e().nameEntry, nullptr) << "B's name entry is open over A's window";
  EXPECT_EQ(e().sysExEditor, nullptr) << "B's SysEx pop-up is open over A's window";
  for (const CommandCode code : codes)
    EXPECT_FALSE(got(a(), code)) << "A got command " << int(code) << " of B's work";
  EXPECT_EQ(filesIn(aFolder), aFiles) << "a file of A's family was written";
}

INSTANTIATE_TEST_SUITE_P(PlugIn, AWindowClosedWithWorkOpen,
                         ::testing::ValuesIn(inThePlugIn(
                             {{int(OwnBoxProbe2::Entry::CcTyped), "CcTyped"},
                              {int(OwnBoxProbe2::Entry::SysExTyped), "SysExTyped"},
                              {int(OwnBoxProbe2::Entry::KeystrokePopup), "KeystrokePopup"},
                              {int(OwnBoxProbe2::Entry::SnapshotName), "SnapshotName"},
                              {int(OwnBoxProbe2::Entry::Rename), "Rename"},
                              {int(OwnBoxProbe2::Entry::TransformerValue), "TransformerValue"},
                              {int(OwnBoxProbe2::Entry::RoutingTranspose), "RoutingTranspose"},
                              {kFactoryResetQuestion, "FactoryResetQuestion"},
                              {kMoreQuestion, "MoreQuestion"}})),
                         caseName);

// ---- The MIDI monitor streams from the box shown, and from none once closed.
//
// B's monitor page open; then B leaves (the window takes A), a box arrives ahead, C's press is
// followed, or the user clicks C's icon while C answers late. While the page is open exactly the
// box shown streams; once the user closes the page, no box streams.
enum MonitorChange { kMonitorShownLeaves, kMonitorBoxArrives, kMonitorFollow, kMonitorClickBusy };

class TheMonitorWhileBoxesChange : public OwnBoxProbe2 {};

TEST_P(TheMonitorWhileBoxesChange, StreamsFromTheBoxShownOnly) {
  const int variant = GetParam().variant;
  ASSERT_NO_FATAL_FAILURE(start());
  h.setValue("mm", 1.f);
  ASSERT_TRUE(h.idleUntil([&] { return e().monitorPage != nullptr && b().monitorStreaming(); }));
  ASSERT_NO_FATAL_FAILURE(followTime());
  switch (variant) {
    case kMonitorShownLeaves:
      ASSERT_TRUE(rig.make(BoxChange::ShownBoxLeaves, kZdxn4, kFirmware, 3));
      break;
    case kMonitorBoxArrives:
      ASSERT_TRUE(rig.make(BoxChange::BoxArrivesAhead, kZdxn4, kFirmware, 3));
      break;
    case kMonitorFollow: ASSERT_NO_FATAL_FAILURE(pressInput(c(), kAskedInput)); break;
    case kMonitorClickBusy:
      c().setMisbehaviour(sim::Misbehaviour::Silent);
      ASSERT_NO_FATAL_FAILURE(clickView(iconOf(c())));
      pointerAway();
      for (int i = 0; i < 10; ++i) h.idle();
      // C answers at last (as to the refresh the click asked).
      c().setMisbehaviour(sim::Misbehaviour::None);
      ASSERT_NO_FATAL_FAILURE(answersARefresh(c()));
      break;
  }
  ASSERT_NO_FATAL_FAILURE(followTime());
  std::vector<sim::SimBox*> all{&a(), &c()};
  if (variant != kMonitorShownLeaves) all.push_back(&b());
  if (rig.arrived) all.push_back(rig.arrived.get());
  if (e().monitorPage) {
    for (sim::SimBox* box : all)
      EXPECT_EQ(box->monitorStreaming(), shows(*box))
          << (shows(*box) ? "the box shown does not stream" : "a box not shown streams");
    h.setValue("mm", 0.f);
  }
  ASSERT_TRUE(h.settle());
  for (int i = 0; i < 10; ++i) h.idle();
  ASSERT_EQ(e().monitorPage, nullptr);
  for (sim::SimBox* box : all) EXPECT_FALSE(box->monitorStreaming()) << "a box streams on";
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, TheMonitorWhileBoxesChange,
                         ::testing::ValuesIn(inBothWindows({{kMonitorShownLeaves, "ShownBoxLeaves"},
                                                            {kMonitorBoxArrives, "BoxArrivesAhead"},
                                                            {kMonitorFollow, "OtherBoxFollowed"},
                                                            {kMonitorClickBusy,
                                                             "BusyBoxClicked"}})),
                         caseName);

// ---- The standalone Transformer page of a box that answers late does not wipe its slots.
//
// C's Transformer has its second instance switched on (done on C's page). The user shows B, then
// clicks C's icon while C answers nothing for a while (a busy box), the Transformer page open.
// The user switches C's first instance on: the report C receives keeps C's second instance on.
class ATransformerPageOfABusyBox : public OwnBoxProbe2 {};

TEST_P(ATransformerPageOfABusyBox, KeepsTheBoxsOtherInstances) {
  constexpr size_t kSlotsAt = 4;
  constexpr size_t kSlotSize = 8;
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(chooseBox(c()));
  pageRequest = kTransformerPage;
  ASSERT_TRUE(h.idleUntil([&] { return e().transformerPage != nullptr; }));
  ASSERT_TRUE(h.settle());
  const auto reportsTo = [&](const sim::SimBox& box) {
    return EditorHarness::commands(box, CommandCode(ReportId::TransformerReport));
  };
  const auto waitForReport = [&] {
    ASSERT_TRUE(h.transformerEditsSent());
    ASSERT_TRUE(h.settle());
  };
  ZDK_Transformer* page = e().transformerPage;
  ASSERT_NO_FATAL_FAILURE(clickView(page->instanceButton(1)));
  ASSERT_EQ(page->currentInstance(), 1);
  ASSERT_LT(page->powerButton()->getValue(), 0.5f);
  clearWritten();
  ASSERT_NO_FATAL_FAILURE(clickView(page->powerButton()));
  ASSERT_NO_FATAL_FAILURE(waitForReport());
  ASSERT_EQ(reportsTo(c()).size(), 1u);
  const sim::Report before = reportsTo(c()).back();
  const std::vector<uint8_t> second(before.begin() + kSlotsAt + kSlotSize,
                                    before.begin() + kSlotsAt + 2 * kSlotSize);

  ASSERT_NO_FATAL_FAILURE(chooseBox(b()));
  c().setMisbehaviour(sim::Misbehaviour::Silent);
  clearWritten();
  ASSERT_NO_FATAL_FAILURE(clickView(iconOf(c())));
  pointerAway();
  for (int i = 0; i < 10; ++i) h.idle();
  ASSERT_TRUE(shows(c()));
  if (!e().transformerPage) {
    // The click took the page away: the user opens it again, on C.
    pageRequest = kTransformerPage;
    ASSERT_TRUE(h.idleUntil([&] { return e().transformerPage != nullptr; }));
    for (int i = 0; i < 10; ++i) h.idle();
  }
  page = e().transformerPage;
  ASSERT_TRUE(page);
  ASSERT_NO_FATAL_FAILURE(clickView(page->instanceButton(0)));
  ASSERT_EQ(page->currentInstance(), 0);
  ASSERT_NO_FATAL_FAILURE(clickView(page->powerButton()));
  ASSERT_NO_FATAL_FAILURE(waitForReport());
  c().setMisbehaviour(sim::Misbehaviour::None);
  const std::vector<sim::Report> after = reportsTo(c());
  ASSERT_FALSE(after.empty()) << "the edit reached C not at all";
  const sim::Report& last = after.back();
  EXPECT_EQ(std::vector<uint8_t>(last.begin() + kSlotsAt + kSlotSize,
                                 last.begin() + kSlotsAt + 2 * kSlotSize),
            second)
      << "the edit of C's first instance overwrote C's second instance";
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, ATransformerPageOfABusyBox,
                         ::testing::ValuesIn(inBothWindows({{0, ""}})), caseName);

// ---- Two boxes pressed one after the other: the later one is shown.
//
// A's press on its input 3 and then C's, both read before the window's next idle; A's answer to
// a refresh comes right behind C's press. The window shows C, the box pressed last.
class TwoBoxesPressed : public OwnBoxProbe2 {};

TEST_P(TwoBoxesPressed, TheLaterOneIsShown) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(followTime());
  a().sendLiveEvents({{kAskedInput, 0, 127, live::kSelectsInput}});
  ASSERT_TRUE(HidRecorder::waitUntil([&] { return a().pendingReports() == 0; }));
  c().sendLiveEvents({{kAskedInput, 0, 127, live::kSelectsInput}});
  ASSERT_TRUE(HidRecorder::waitUntil([&] { return c().pendingReports() == 0; }));
  ASSERT_NO_FATAL_FAILURE(answersARefresh(a()));
  ASSERT_TRUE(h.settle());
  ASSERT_NO_FATAL_FAILURE(followTime());
  EXPECT_TRUE(shows(c())) << "the window went back to A, pressed before C";
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, TwoBoxesPressed,
                         ::testing::ValuesIn(inBothWindows({{0, ""}})), caseName);

}  // namespace
}  // namespace zd::test
