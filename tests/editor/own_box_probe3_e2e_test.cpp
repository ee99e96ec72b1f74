// Third probes of what belongs to a box, end to end in the plug-in's window and the standalone
// program's, with the I/O thread running, the follow on and three boxes behind a foreign device
// on the simulated bus: A (a ZDX, red, unless told), B (a ZDXN4, shown) and C (a ZDXN4 of another
// colour). Each probe plays a step beyond the paths the earlier probes took: a capture that ends
// a name entry under a held request, a snapshot question whose box left, a firmware page's
// question or settings while another box asks or is shown, a follow held while the plug-in's
// window is closed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "tests/editor/box_changes.h"
#include "tests/editor/firmware_window_rig.h"
#include "tests/editor/kept_snapshot.h"
#include "tests/editor/own_box_probe.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/editor_harness.h"
#include "tests/support/sim_hid_rig.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/settings_panel.h"
#include "ui/editor/snapshot_page_link.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/snapshots/confirm_name.h"
#include "ui/snapshots/preset_list.h"
#include "ui/snapshots/preset_manager.h"
#include "ui/toolkit/vl_numeric_text_edit.h"
#include "ui/toolkit/vl_confirmation.h"
#include "ui/toolkit/vl_radial_button_and_text.h"
#include "ui/toolkit/vl_text_button.h"

using namespace VSTGUI;
namespace fs = std::filesystem;

namespace zd::test {
namespace {

constexpr const char* kBoxChanged = "Snapshot Cancelled: Box Changed";

class OwnBoxProbe3 : public OwnBoxProbe {
 public:
  // A ZDXN4 in place of the ZDX: A is of B's family (a twin but for its colour).
  void startWithATwin() {
    ThreeBoxes boxes;
    boxes.aModel = kZdxn4;
    ASSERT_NO_FATAL_FAILURE(startBoxes(boxes));
  }
  // The programs the firmware pages name, and no run that really starts.
  void programsReady() {
    Program program;
    addBytes(program, 0, 64);
    writeFirmwareFile("ZDX/RED.hex", program);
    writeFirmwareFile("ZDXN4/RED.hex", program);
    writeFirmwareFile("ZDXN4/BLUE.hex", program);
    runUpdates = false;
  }
  bool saidOnce(DrawnTexts& said, const char* text) {
    return h.idleUntil([&] {
      h.frame()->drawAll();
      return said.contains(text);
    });
  }
  static bool gotSettings(const sim::SimBox& box) {
    for (const CommandCode code :
         {CommandCode::SetKeyboardDisabled, CommandCode::SetMidiOnly, CommandCode::SetDeviceColor})
      if (got(box, code)) return true;
    return false;
  }
};

// ---- A snapshot captured at the end of work under a held request is its own box's.
//
// The snapshot page open on B; New; "forB" typed. A asks for its firmware page (report 0x8F), or
// A's input 3 is pressed and asks to be followed; both wait for the entry. The user presses
// Return: the capture of B runs to its end and forB.zdp is written from B; A is asked for
// nothing. Whatever the window then shows, a firmware page is its box's, with its box's model.
enum HeldRequest { kPageAsked, kFollowAsked };

class ANewSnapshotUnderAHeldRequest : public OwnBoxProbe3 {};

// B's snapshot "kept" selected, B's channel changed since; its overwrite icon asks; A asks for
// its page; the user answers OK: the capture of B runs to its end and "kept" holds B's
// configuration.
class AnOverwriteUnderAHeldPageRequest : public OwnBoxProbe3 {};

TEST_P(AnOverwriteUnderAHeldPageRequest, IsCapturedFromItsBox) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(programsReady());
  ASSERT_NO_FATAL_FAILURE(kept.make(h, kZdxn4));
  // B's channel changes: an overwrite changes the file.
  sendDeviceCommand(CommandCode::SetChannel, 9.f / 15.f, EditorHarness::deviceOf(b()),
                    uint8_t(kWorkInput), false, 0);
  ASSERT_TRUE(h.settle());
  ASSERT_NO_FATAL_FAILURE(readyToFollow());
  clickAt(kept.iconAt(h, PresetList::kOverwriteIcon));
  VLConfirmation* question = e().snapshotPage->confirmation();
  ASSERT_TRUE(question) << "the overwrite asked nothing";
  clearWritten();
  ASSERT_NO_FATAL_FAILURE(asksForItsPage(a(), 0));
  ASSERT_TRUE(shows(b())) << "the window left B under the question";
  ASSERT_NO_FATAL_FAILURE(clickView(question->getOkButton()));
  SnapshotCapture& capture = e().snapshotLink().capture();
  ASSERT_TRUE(h.idleUntil([&] { return !capture.active(); }));
  ASSERT_TRUE(h.settle());
  ASSERT_NO_FATAL_FAILURE(followTime());
  EXPECT_TRUE(got(b(), CommandCode::RequestSnapshot)) << "B was not asked for its configuration";
  EXPECT_FALSE(got(a(), CommandCode::RequestSnapshot)) << "A was asked for B's snapshot";
  EXPECT_TRUE(kept.bytes() != kept.saved) << "B's configuration was not written into \"kept\"";
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, AnOverwriteUnderAHeldPageRequest,
                         ::testing::ValuesIn(inBothWindows({{0, ""}})), caseName);

TEST_P(ANewSnapshotUnderAHeldRequest, IsCapturedFromItsBox) {
  const bool page = GetParam().variant == kPageAsked;
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(programsReady());
  ASSERT_NO_FATAL_FAILURE(readyToFollow());
  ASSERT_NO_FATAL_FAILURE(newSnapshotTyped("forB"));
  const fs::path file = fs::path(folderOfB) / "forB.zdp";
  clearWritten();
  if (page) {
    ASSERT_NO_FATAL_FAILURE(asksForItsPage(a(), 0));
  } else {
    ASSERT_NO_FATAL_FAILURE(pressInput(a(), kAskedInput));
  }
  ASSERT_TRUE(e().nameEntry) << "the held request ended the entry";
  ASSERT_TRUE(shows(b())) << "the window left B under the entry";
  DrawnTexts said;
  key(VKEY_RETURN);
  SnapshotCapture& capture = e().snapshotLink().capture();
  ASSERT_TRUE(h.idleUntil([&] { return e().nameEntry == nullptr && !capture.active(); }));
  ASSERT_TRUE(h.settle());
  ASSERT_NO_FATAL_FAILURE(followTime());
  h.frame()->drawAll();
  EXPECT_TRUE(fs::exists(file)) << "B's new snapshot was not saved"
                                << (said.contains(kBoxChanged) ? " (\"Snapshot Cancelled: Box "
                                                                 "Changed\")"
                                                               : "");
  EXPECT_TRUE(got(b(), CommandCode::RequestSnapshot)) << "B was not asked for its configuration";
  EXPECT_FALSE(got(a(), CommandCode::RequestSnapshot)) << "A was asked for B's snapshot";
  if (e().firmwarePage && e().firmwarePage->boxAddress().deviceId == id(a())) {
    EXPECT_TRUE(shows(a())) << "A's page is open while another box is shown";
    EXPECT_EQ(e().firmwarePage->expected(), a().modelIndex());
  }
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, ANewSnapshotUnderAHeldRequest,
                         ::testing::ValuesIn(inBothWindows({{kPageAsked, "PageAsked"},
                                                            {kFollowAsked, "FollowAsked"}})),
                         caseName);

// ---- A snapshot's delete question whose box left goes, and deletes nothing.
//
// A is a ZDXN4 like B (one snapshot folder). The snapshot page on B with "kept" selected; its
// delete icon asks. B leaves and the window takes A. The question goes with a word, as the
// overwrite question does; a click where OK stood deletes nothing.
class ASnapshotDeleteQuestionWhoseBoxLeft : public OwnBoxProbe3 {};

TEST_P(ASnapshotDeleteQuestionWhoseBoxLeft, GoesAndDeletesNothing) {
  ASSERT_NO_FATAL_FAILURE(startWithATwin());
  ASSERT_NO_FATAL_FAILURE(kept.make(h, kZdxn4));
  clickAt(kept.iconAt(h, PresetList::kDeleteIcon));
  VLConfirmation* question = e().snapshotPage ? e().snapshotPage->confirmation() : nullptr;
  ASSERT_TRUE(question) << "delete asked nothing";
  CPoint ok = question->getOkButton()->getViewSize().getCenter();
  question->getOkButton()->localToFrame(ok);
  DrawnTexts said;
  ASSERT_TRUE(rig.make(BoxChange::ShownBoxLeaves, kZdxn4, kFirmware, 3));
  ASSERT_TRUE(h.idleUntil([&] { return shows(a()); })) << "the window did not take A";
  EXPECT_TRUE(saidOnce(said, kBoxChanged)) << "the page did not say why the question went";
  ASSERT_TRUE(h.settle());
  EXPECT_FALSE(e().snapshotPage && e().snapshotPage->confirmation())
      << "B's delete question stayed over A's page";
  clickAt(ok);
  ASSERT_TRUE(h.settle());
  for (int i = 0; i < 5; ++i) h.idle();
  EXPECT_TRUE(fs::exists(kept.file())) << "the question of B's page deleted the file";
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, ASnapshotDeleteQuestionWhoseBoxLeft,
                         ::testing::ValuesIn(inBothWindows({{0, ""}})), caseName);

// ---- FACTORY RESET's question holds against another box's page request.
//
// B's firmware page; FACTORY RESET asks. A asks for its repair page (report 0x8F). The question
// stays over B's page; OK resets B alone (Cancel resets nobody). Then A's page opens, for A,
// shown, with A's model expected.
enum Answer { kOk, kCancel };

class AFactoryResetQuestionUnderAPageRequest : public OwnBoxProbe3 {};

TEST_P(AFactoryResetQuestionUnderAPageRequest, ResetsItsBoxAloneThenThePageIsTheAskers) {
  const bool ok = GetParam().variant == kOk;
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(programsReady());
  ASSERT_NO_FATAL_FAILURE(openFirmwarePage());
  ASSERT_NO_FATAL_FAILURE(followTime());
  h.click("wipe");
  ASSERT_TRUE(e().pendingQuestion) << "FACTORY RESET asked nothing";
  clearWritten();
  ASSERT_NO_FATAL_FAILURE(asksForItsPage(a(), 0));
  for (int i = 0; i < 5; ++i) h.idle();
  ASSERT_TRUE(e().pendingQuestion) << "the page request took the question away";
  EXPECT_TRUE(shows(b()));
  ASSERT_TRUE(e().firmwarePage);
  EXPECT_EQ(e().firmwarePage->boxAddress().deviceId, id(b())) << "B's page was built again";
  VLConfirmation* question = e().pendingQuestion;
  ASSERT_NO_FATAL_FAILURE(clickView(ok ? question->getOkButton() : question->getCancelButton()));
  ASSERT_TRUE(h.settle());
  EXPECT_EQ(got(b(), CommandCode::FactoryReset), ok);
  EXPECT_FALSE(got(a(), CommandCode::FactoryReset)) << "A was reset by B's question";
  EXPECT_FALSE(got(c(), CommandCode::FactoryReset));
  ASSERT_TRUE(h.idleUntil([&] {
    return e().firmwarePage && e().firmwarePage->boxAddress().deviceId == id(a());
  })) << "A's page did not open once the question was answered";
  ASSERT_TRUE(h.settle());
  EXPECT_TRUE(shows(a())) << "A's page is open while another box is shown";
  EXPECT_EQ(e().firmwarePage->expected(), a().modelIndex());
  ASSERT_NO_FATAL_FAILURE(repairRunsOn(a()));
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, AFactoryResetQuestionUnderAPageRequest,
                         ::testing::ValuesIn(inBothWindows({{kOk, "Ok"}, {kCancel, "Cancel"}})),
                         caseName);

// ---- The settings chosen on a box's firmware page stay that box's.
//
// B's firmware page; the user picks "MIDI" (class compliance), which B does not have: UPDATE
// offers to apply it. Then the user clicks C's icon while C answers nothing for a while, or A asks
// for its repair page. The page is built for C (once C told its firmware) or for A; UPDATE, if
// offered, sends that box none of the settings picked on B's page.
enum SettingsCase { kOtherBoxClicked, kOtherBoxAsks };

class SettingsPickedOnAFirmwarePage : public OwnBoxProbe3 {};

TEST_P(SettingsPickedOnAFirmwarePage, ReachNoOtherBox) {
  const bool clicked = GetParam().variant == kOtherBoxClicked;
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(programsReady());
  ASSERT_NO_FATAL_FAILURE(openFirmwarePage());
  ASSERT_NO_FATAL_FAILURE(followTime());
  FirmwareUpdater* page = e().firmwarePage;
  ASSERT_TRUE(page->offersBoxSettings());
  ASSERT_TRUE(page->radio(2) && page->radio(2)->isShown());
  ASSERT_NO_FATAL_FAILURE(clickView(page->radio(2)));
  ASSERT_TRUE(page->updateButton() && page->updateButton()->isShown())
      << "the pick offers nothing to apply";
  clearWritten();
  sim::SimBox& other = clicked ? c() : a();
  if (clicked) {
    c().setMisbehaviour(sim::Misbehaviour::Silent);
    ASSERT_NO_FATAL_FAILURE(clickView(iconOf(c())));
    pointerAway();
    for (int i = 0; i < 10; ++i) h.idle();
    ASSERT_TRUE(shows(c()));
    c().setMisbehaviour(sim::Misbehaviour::None);
    sendDeviceCommand(CommandCode::Refresh, 1.f / 127.f, EditorHarness::deviceOf(c()),
                      uint8_t(kWorkInput), true, 0);
  } else {
    ASSERT_NO_FATAL_FAILURE(asksForItsPage(a(), 0));
  }
  ASSERT_TRUE(h.settle());
  ASSERT_NO_FATAL_FAILURE(followTime());
  if (!e().firmwarePage) {
    ASSERT_NO_FATAL_FAILURE(openFirmwarePage());
  }
  ASSERT_TRUE(h.idleUntil([&] {
    return e().firmwarePage && e().firmwarePage->boxAddress().deviceId == id(other) &&
           e().firmwarePage->offersBoxSettings();
  })) << "the page is not the other box's";
  VLTextButton* update = e().firmwarePage->updateButton();
  if (update && update->isShown()) {
    ASSERT_NO_FATAL_FAILURE(clickView(update));
    ASSERT_TRUE(h.settle());
  }
  EXPECT_FALSE(gotSettings(other)) << "the settings picked on B's page went to another box";
  EXPECT_FALSE(gotSettings(b()));
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, SettingsPickedOnAFirmwarePage,
                         ::testing::ValuesIn(inBothWindows({{kOtherBoxClicked, "OtherBoxClicked"},
                                                            {kOtherBoxAsks, "OtherBoxAsks"}})),
                         caseName);

// ---- A follow held when the host closed the window is forgotten, also when boxes change.
//
// The CC entry typed on B; A's input 3 pressed (held). The host closes the plug-in's window; then
// C leaves, or A leaves and a box like A arrives. The host opens the window again: it shows B and
// stays there.
enum ClosedChange { kCLeaves, kATwinReplacesA };

class AFollowHeldWhileTheWindowIsClosed : public OwnBoxProbe3 {};

TEST_P(AFollowHeldWhileTheWindowIsClosed, IsForgottenWhenBoxesChange) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(typeIntoCc("42"));
  ASSERT_NO_FATAL_FAILURE(pressInput(a(), kAskedInput));
  ASSERT_TRUE(shows(b())) << "the window left B under the entry";
  h.closeWindow();
  std::shared_ptr<sim::SimBox> twin;
  if (GetParam().variant == kCLeaves) {
    h.unplug(rig.boxes[2]);
    ASSERT_TRUE(EditorHarness::waitForRecount(2));
  } else {
    h.unplug(rig.boxes[0]);
    ASSERT_TRUE(EditorHarness::waitForRecount(2));
    twin = h.plug(kZdx, 0, kFirmware);
    ASSERT_TRUE(EditorHarness::waitForRecount(3));
  }
  ASSERT_TRUE(h.openWindow());
  ASSERT_TRUE(h.settle());
  for (int i = 0; i < 20; ++i) h.idle();
  ASSERT_TRUE(h.settle());
  EXPECT_TRUE(shows(b())) << "the window took a follow held before it was closed";
  if (twin) {
    EXPECT_NE(chosenDeviceId(), h.bus().deviceIdOf(twin));
  }
}

INSTANTIATE_TEST_SUITE_P(PlugIn, AFollowHeldWhileTheWindowIsClosed,
                         ::testing::ValuesIn(inThePlugIn({{kCLeaves, "CLeaves"},
                                                          {kATwinReplacesA, "ATwinReplacesA"}})),
                         caseName);

}  // namespace
}  // namespace zd::test
