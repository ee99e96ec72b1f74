// Probes of what belongs to a box, end to end in the plug-in's window and the standalone
// program's, with the I/O thread running, the follow on and three boxes behind a foreign device
// on the simulated bus: A (a ZDX, red), B (a ZDXN4, shown) and C (a ZDXN4 of another colour).
// Each probe plays what a user does while a box asks for its page or to be followed, or while
// the boxes change, and reads what the boxes received and what the window shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <utility>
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
#include "tests/support/window_look.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/settings_panel.h"
#include "ui/editor/snapshot_page_link.h"
#include "ui/inputs/keyboard_view.h"
#include "ui/inputs/keystroke_editor.h"
#include "ui/inputs/keystroke_record.h"
#include "ui/inputs/ped.h"
#include "ui/inputs/zan_selector.h"
#include "ui/inputs/zandrel_device.h"
#include "ui/inputs/zandrel_jack.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/midi/routing_panel.h"
#include "ui/midi/zd_sysex_editor.h"
#include "ui/midi/zd_sysex_text_edit.h"
#include "ui/midi/zd_sysex_view.h"
#include "ui/midi/zdk_routing.h"
#include "ui/snapshots/confirm_name.h"
#include "ui/snapshots/preset_list.h"
#include "ui/snapshots/preset_manager.h"
#include "ui/toolkit/vl_confirmation.h"
#include "ui/toolkit/vl_fw_button.h"

using namespace VSTGUI;
namespace fs = std::filesystem;

namespace zd::test {
namespace {

// ---- A snapshot page's question or rename entry is about the file of the box it was opened for.
//
// A's page once selected a snapshot of A's family (the ZDX folder, "aOwn"; "kept" for the delete,
// whose question names the file it asked about); B's page selects "kept" of B's family (the ZDXN4
// folder). On B's page the user asks to delete "kept", or opens the rename entry of "kept" and
// types "moved". B leaves and the window takes A, while the question or the entry stays open (the
// user's work: the page stays). OK, or Return, then touches no file of A's family: the question
// and the entry were about B's "kept".
enum RowAction { kDeleteAnswered, kRenameEntered };

class ASnapshotRowActionWhoseBoxLeft : public OwnBoxProbe {};

TEST_P(ASnapshotRowActionWhoseBoxLeft, TouchesNoFileOfTheBoxShownNow) {
  const bool rename = GetParam().variant == kRenameEntered;
  ASSERT_NO_FATAL_FAILURE(start());
  KeptSnapshot keptA;
  ASSERT_NO_FATAL_FAILURE(chooseBox(a()));
  ASSERT_NO_FATAL_FAILURE(keptA.make(h, kZdx));
  h.click("edtr");
  ASSERT_TRUE(h.idleUntil([&] { return e().snapshotPage == nullptr; }));
  fs::path aFile = keptA.file();
  if (rename) {
    aFile = fs::path(keptA.folder) / "aOwn.zdp";
    fs::rename(keptA.file(), aFile);
  }
  ASSERT_NO_FATAL_FAILURE(chooseBox(b()));
  ASSERT_NO_FATAL_FAILURE(kept.make(h, kZdxn4));
  const std::vector<char> aBytes = [&] {
    std::ifstream in(aFile, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
  }();
  ASSERT_FALSE(aBytes.empty());

  if (rename) {
    clickAt(kept.iconAt(h, PresetList::kRenameIcon));
    ASSERT_TRUE(h.idleUntil([&] {
      return e().nameEntry != nullptr &&
             h.frame()->getFocusView() == static_cast<CView*>(e().nameEntry->nameField());
    })) << "the rename entry took no keys";
    for (const char ch : std::string("moved")) key(0, ch);
  } else {
    clickAt(kept.iconAt(h, PresetList::kDeleteIcon));
    ASSERT_TRUE(e().snapshotPage->confirmation());
  }
  ASSERT_TRUE(rig.make(BoxChange::ShownBoxLeaves, kZdxn4, kFirmware, 3));
  ASSERT_TRUE(h.settle());
  ASSERT_TRUE(h.idleUntil([&] { return shows(a()); })) << "the window did not take A";
  // Another box arrives and every box is asked for its state: A's status reaches the window,
  // which now shows A (its status, wherever it came before, came under B).
  h.bus().unplug(rig.foreign);
  h.plug(kZdxn4, 3, kFirmware);
  ASSERT_TRUE(EditorHarness::waitForRecount(3));
  ASSERT_TRUE(h.settle());
  ASSERT_TRUE(shows(a()));
  ASSERT_TRUE(h.idleUntil([] { return currentStatusWord().modelIndex() == kZdx; }))
      << "A's status did not reach the window";
  // What the user sees before answering: the window as drawn.
  h.frame()->drawAll();
  if (rename) {
    if (e().nameEntry) key(VKEY_RETURN);
  } else if (e().snapshotPage && e().snapshotPage->confirmation()) {
    ASSERT_NO_FATAL_FAILURE(clickView(e().snapshotPage->confirmation()->getOkButton()));
  }
  ASSERT_TRUE(h.settle());
  for (int i = 0; i < 10; ++i) h.idle();

  EXPECT_TRUE(fs::exists(aFile)) << "A's family lost " << aFile.filename()
                                 << ", which the question or entry on B's page was not about";
  EXPECT_FALSE(fs::exists(fs::path(keptA.folder) / "moved.zdp"))
      << "a file of A's family was renamed with the name typed on B's page";
  if (fs::exists(aFile)) {
    std::ifstream in(aFile, std::ios::binary);
    EXPECT_EQ(std::vector<char>(std::istreambuf_iterator<char>(in), {}), aBytes);
  }
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, ASnapshotRowActionWhoseBoxLeft,
                         ::testing::ValuesIn(inBothWindows({{kDeleteAnswered, "DeleteAnswered"},
                                                            {kRenameEntered, "RenameEntered"}})),
                         caseName);

// ---- The MIDI monitor streams from the box whose page it is.
//
// B's MIDI monitor page is open, B streams its records. A asks for its firmware page (report
// 0x8F): the window takes A and opens A's page. The user closes the firmware page. B's monitor
// page went with the window's change of box: B is told to stop streaming, as a follow of another
// box or the user's choice of one tells it; no box streams once no monitor page is open.
class AMonitorPageWhenAnotherBoxAsksForItsPage : public OwnBoxProbe {};

TEST_P(AMonitorPageWhenAnotherBoxAsksForItsPage, LeavesNoBoxStreaming) {
  ASSERT_NO_FATAL_FAILURE(start());
  h.setValue("mm", 1.f);
  ASSERT_TRUE(h.idleUntil([&] { return e().monitorPage != nullptr && b().monitorStreaming(); }));
  ASSERT_NO_FATAL_FAILURE(asksForItsPage(a(), 0));
  ASSERT_TRUE(h.idleUntil([&] { return e().firmwarePage != nullptr; })) << "no page opened";
  ASSERT_TRUE(h.settle());
  ASSERT_TRUE(shows(a())) << "the window did not take A";
  ASSERT_NO_FATAL_FAILURE(closeFirmwarePage());
  if (e().monitorPage) h.setValue("mm", 0.f);
  ASSERT_TRUE(h.settle());
  for (int i = 0; i < 10; ++i) h.idle();
  ASSERT_EQ(e().monitorPage, nullptr);
  EXPECT_FALSE(b().monitorStreaming()) << "B streams on with no monitor page of its own open";
  EXPECT_FALSE(a().monitorStreaming());
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, AMonitorPageWhenAnotherBoxAsksForItsPage,
                         ::testing::ValuesIn(inBothWindows({{0, ""}})), caseName);

// ---- The user's choice of an input is newer than the follow before it.
//
// A's press on its input 3 takes the window to A's input 3 (nothing is under way). The user then
// clicks A's input 1 jack. A box arrives ahead of the others and every box is asked for its state:
// A's status must not take the window back to the input 3 of the earlier follow; input 1's jack
// stays drawn chosen.
class AnInputChosenAfterAFollow : public OwnBoxProbe {};

TEST_P(AnInputChosenAfterAFollow, StaysChosenThroughTheBoxsNextStatus) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(pressInput(a(), kAskedInput));
  ASSERT_TRUE(h.idleUntil([&] { return shows(a()) && currentInput.load() == kAskedInput; }))
      << "the window did not follow A's input 3";
  ASSERT_NO_FATAL_FAILURE(still());
  ASSERT_NO_FATAL_FAILURE(chooseInput(kWorkInput));
  const WindowPixels chosen = windowPixels(h.frame(), &jack(kWorkInput));
  const WindowPixels askedNotChosen = windowPixels(h.frame(), &jack(kAskedInput));

  ASSERT_TRUE(rig.make(BoxChange::BoxArrivesAhead, kZdxn4, kFirmware, 3));
  ASSERT_NO_FATAL_FAILURE(followTime());
  ASSERT_TRUE(shows(a()));
  EXPECT_EQ(currentInput.load(), kWorkInput) << "the window went back to the followed input";
  EXPECT_TRUE(windowPixels(h.frame(), &jack(kWorkInput)) == chosen)
      << "input 1 is not drawn chosen";
  EXPECT_TRUE(windowPixels(h.frame(), &jack(kAskedInput)) == askedNotChosen)
      << "input 3 is drawn chosen";
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, AnInputChosenAfterAFollow,
                         ::testing::ValuesIn(inBothWindows({{0, ""}})), caseName);

// ---- A firmware page stays with its box while another box arrives.
//
// B's firmware page with its FACTORY RESET question open (the user's work), or A's repair page
// opened by A's report 0x8F; then a box arrives ahead of the others (for the repair page: A's
// twin, a ZDX of A's colour) and every box is asked for its state. The page stays: under the
// question until it is answered, and A's repair page for A, whose "Repair" then starts a run on A.
enum PageKind { kFactoryResetQuestion, kRepairPageOfATwin };

class AFirmwarePageWhenABoxArrives : public OwnBoxProbe {};

TEST_P(AFirmwarePageWhenABoxArrives, StaysWithItsBox) {
  const bool repair = GetParam().variant == kRepairPageOfATwin;
  ASSERT_NO_FATAL_FAILURE(start());
  Program program;
  addBytes(program, 0, 64);
  writeFirmwareFile("ZDX/RED.hex", program);
  runUpdates = false;
  if (repair) {
    ASSERT_NO_FATAL_FAILURE(asksForItsPage(a(), 0));
    ASSERT_TRUE(h.idleUntil([&] { return e().firmwarePage != nullptr; })) << "no page opened";
    ASSERT_TRUE(h.settle());
    ASSERT_TRUE(shows(a()));
    ASSERT_TRUE(rig.make(BoxChange::BoxArrivesAhead, kZdx, kFirmware, 0));
  } else {
    ASSERT_NO_FATAL_FAILURE(openFirmwarePage());
    h.click("wipe");
    ASSERT_TRUE(e().pendingQuestion);
    ASSERT_TRUE(rig.make(BoxChange::BoxArrivesAhead, kZdxn4, kFirmware, 3));
  }
  ASSERT_TRUE(h.settle());
  for (int i = 0; i < 10; ++i) h.idle();
  ASSERT_TRUE(shows(repair ? a() : b()));
  EXPECT_NE(e().firmwarePage, nullptr) << "the page closed when a box arrived";
  if (!repair) {
    EXPECT_NE(e().pendingQuestion, nullptr);
    return;
  }
  if (!e().firmwarePage) return;
  ASSERT_NO_FATAL_FAILURE(repairRunsOn(a()));
}

INSTANTIATE_TEST_SUITE_P(
    PlugInAndStandalone, AFirmwarePageWhenABoxArrives,
    ::testing::ValuesIn(inBothWindows({{kFactoryResetQuestion, "FactoryResetQuestion"},
                                       {kRepairPageOfATwin, "RepairPageOfATwin"}})),
    caseName);

// ---- The user's click on another box's icon ends what was held or open for the box shown.
//
// B shown. Either the CC entry is typed and A's page request waits for it (report 0x8F), or B's
// new snapshot's name entry is typed ("forB", no Return). The user clicks C's icon: the window
// shows C and stays there; A's page does not open later, and no box is asked for a snapshot nor is
// one written.
enum ChooserCase { kHeldPageRequest, kNewSnapshotsEntry };

class TheUsersClickOnAnotherBox : public OwnBoxProbe {};

TEST_P(TheUsersClickOnAnotherBox, EndsWhatWaitedOrWasOpenForTheBoxShown) {
  const bool snapshot = GetParam().variant == kNewSnapshotsEntry;
  ASSERT_NO_FATAL_FAILURE(start());
  const std::string folder = e().snapshotLink().folders().folderOf(modelFamily(kZdxn4));
  ASSERT_FALSE(folder.empty());
  if (snapshot) {
    ASSERT_NO_FATAL_FAILURE(newSnapshotTyped("forB"));
  } else {
    ASSERT_NO_FATAL_FAILURE(typeIntoCc());
    ASSERT_NO_FATAL_FAILURE(asksForItsPage(a(), 0));
    ASSERT_EQ(e().firmwarePage, nullptr) << "the page opened under the entry";
  }
  clearWritten();
  ASSERT_NO_FATAL_FAILURE(clickView(iconOf(c())));
  pointerAway();
  ASSERT_NO_FATAL_FAILURE(activate());
  ASSERT_NO_FATAL_FAILURE(followTime());
  if (e().nameEntry) {
    ASSERT_NO_FATAL_FAILURE(clickView(e().nameEntry->okButton()));
    ASSERT_NO_FATAL_FAILURE(followTime());
  }
  EXPECT_TRUE(shows(c())) << "the window left the box the user chose";
  EXPECT_EQ(e().firmwarePage, nullptr) << "a page request older than the click opened a page";
  for (const auto& box : rig.boxes)
    EXPECT_TRUE(EditorHarness::commands(*box, CommandCode::RequestSnapshot).empty());
  EXPECT_FALSE(fs::exists(fs::path(folder) / "forB.zdp"));
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, TheUsersClickOnAnotherBox,
                         ::testing::ValuesIn(inBothWindows({{kHeldPageRequest, "HeldPageRequest"},
                                                            {kNewSnapshotsEntry,
                                                             "NewSnapshotsEntry"}})),
                         caseName);

// ---- A status that asks for the firmware page waits for the user's entry.
//
// B runs firmware 2.3, below the least this program works with: each status of B asks for B's
// firmware page. The user closed that page and types into B's CC field. B tells its firmware (as it
// does in its answer to any refresh): it asks for its page again. The page waits while the entry is
// open, the entry stays open, and Return commits the typed number to B.
class AStatusThatAsksForThePage : public OwnBoxProbe {};

TEST_P(AStatusThatAsksForThePage, WaitsForTheUsersEntry) {
  rig.foreign = std::make_shared<sim::SimDevice>(0x1111, 1, 0x1234, 1);
  h.bus().plug(rig.foreign);
  rig.boxes.push_back(h.plug(kZdx, 0, kFirmware));
  rig.boxes.push_back(h.plug(kZdxn4, 1, FirmwareVersion{2, 3, 0, 0}));
  rig.boxes.push_back(h.plug(kZdxn4, 2, kFirmware));
  ASSERT_TRUE(h.start());
  wire(e());
  ASSERT_TRUE(h.settle());
  h.setValue("esl", float(EditorHarness::deviceOf(b())) / 127.f);
  ASSERT_TRUE(h.idleUntil([&] { return shows(b()) && e().firmwarePage != nullptr; }))
      << "B's status did not ask for its page";
  ASSERT_TRUE(h.settle());
  ASSERT_NO_FATAL_FAILURE(closeFirmwarePage());
  ASSERT_NO_FATAL_FAILURE(activate());
  ASSERT_NO_FATAL_FAILURE(typeIntoCc());
  ASSERT_EQ(h.frame()->getFocusView(), static_cast<CView*>(h.control("cc")));

  // B tells its firmware (as it does after its status when it answers a refresh), and nothing
  // else.
  sim::Report version(64, 0);
  version[0] = uint8_t(ReportId::FirmwareVersion);
  const uint32_t packed = FirmwareVersion{2, 3, 0, 0}.packed();
  for (int i = 0; i < 4; ++i) version[size_t(4 + i)] = uint8_t(packed >> (8 * i));
  b().queueReport(version);
  ASSERT_TRUE(h.idleUntil([&] { return b().pendingReports() == 0; }));
  ASSERT_TRUE(h.settle());
  for (int i = 0; i < 10; ++i) h.idle();
  ASSERT_TRUE(shows(b()));
  EXPECT_EQ(e().firmwarePage, nullptr) << "the page opened over the user's entry";
  EXPECT_EQ(h.frame()->getFocusView(), static_cast<CView*>(h.control("cc")))
      << "the entry was ended under the user's typing";
  key(VKEY_RETURN);
  ASSERT_TRUE(h.settle());
  EXPECT_FALSE(EditorHarness::commands(b(), CommandCode::SetParameterNumber).empty())
      << "the typed number did not reach B";
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, AStatusThatAsksForThePage,
                         ::testing::ValuesIn(inBothWindows({{0, ""}})), caseName);

}  // namespace
}  // namespace zd::test
