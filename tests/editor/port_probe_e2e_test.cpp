// Probes of the firmware runs' USB-port rules as a user meets them, end to end in the plug-in's
// window and the standalone program's, with the real programmer, the simulated bootloaders and
// the real I/O thread: a box or board that stands on no port beside those that do (the updated
// box's twin, a board that comes up as the box leaves, a box like it running its program); the
// twin at work on another port as the box's board comes up; a machine that completes the box's
// writes late; and the board of a ZD whose update ended without it (come up later on the ZD's
// port, or moved to another) under a recovery of another model.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "firmware/firmware_updater.h"
#include "firmware/hid_listener.h"
#include "sim/sim_bootloader.h"
#include "tests/editor/firmware_window_rig.h"
#include "tests/editor/twin_update_window.h"
#include "tests/support/editor_harness.h"
#include "tests/support/firmware_files.h"
#include "tests/support/question_answers.h"
#include "tests/support/thread_gate.h"
#include "ui/editor/editor.h"
#include "ui/toolkit/vl_confirmation.h"

namespace zd::test {
namespace {

constexpr int kZd = 0;   // type code 513
constexpr int kZdx = 2;  // type code 515, one firmware file for every colour
constexpr int kBlue = 1;
constexpr FirmwareVersion kBehind{2, 9, 0, 0};
constexpr FirmwareVersion kLatest{2, 9, 4, 6};
constexpr int kRestoredColour = 4;

// The window's firmware page on the rig, in the plug-in or the standalone program.
using ProbeWindow = FirmwarePageWindow;

// ---- A twin and the updated box, one of them on no USB port.

// Where the updated box U and its twin T stand: U on a port and T on none (a device the system
// names no port for), or U on none and T on one; and when T comes: as U's bootloader starts U's
// program (U back once the window has T), or while the run waits for U, which never comes.
struct NoPortTwinCase {
  bool standalone;
  bool boxOnAPort;
  bool boxComes;
};
std::string noPortTwinName(const NoPortTwinCase& c) {
  return std::string(c.standalone ? "Standalone_" : "PlugIn_") +
         (c.boxOnAPort ? "BoxOnAPortTwinOnNone" : "BoxOnNoPortTwinOnOne") +
         (c.boxComes ? "_BoxBackAfterTheTwin" : "_BoxNeverBack");
}
void PrintTo(const NoPortTwinCase& c, std::ostream* os) { *os << noPortTwinName(c); }

class NoPortTwin : public ::testing::TestWithParam<NoPortTwinCase>, protected TwinUpdateWindow {
 public:
  NoPortTwin() : TwinUpdateWindow(GetParam().standalone) {}

  void SetUp() override {
    const NoPortTwinCase c = GetParam();
    places.box = c.boxOnAPort ? "1-1" : "";
    places.twin = c.boxOnAPort ? "" : "1-3";
    places.boxNeverComes = !c.boxComes;
    setUpUpdate(places);
  }
  void TearDown() override { finishUpdate(); }

  Places places;
};

// A box that stands on no USB port is not where the box's bootloader stood, nor can the box come
// back on no port when its bootloader stood on one: the twin on no port is never the box back,
// and gets neither the box's factory reset nor its colour. Where the box itself stood on no port,
// no port tells the twin from it, and the rule without ports stands: the one box like it that was
// not on the bus as its program was written is the box back, which the twin is.
TEST_P(NoPortTwin, GetsNeitherTheResetNorTheColour) {
  const NoPortTwinCase c = GetParam();
  ASSERT_TRUE(h.start());
  wire(h.editor());
  if (c.boxComes) {
    ASSERT_TRUE(h.idleUntil([&] { return h.deviceOf(twinBox) >= 0 && deviceCount.load() == 2; }));
    h.bus().plug(back, places.box);
    hidManager().rescanRequested = 1;
  }
  ASSERT_NO_FATAL_FAILURE(waitForTheRun(1));
  EXPECT_FALSE(programmer->lastRunFailed());
  ASSERT_TRUE(h.idleUntil([&] { return h.deviceOf(twinBox) >= 0; }));
  if (c.boxComes) {
    ASSERT_TRUE(h.idleUntil([&] { return h.deviceOf(back) >= 0; }));
  }
  ASSERT_TRUE(h.settle());
  // Their next status reports: a reset owed is sent now.
  readStatusOf({back, twinBox});
  ASSERT_TRUE(h.settle());
  if (!c.boxOnAPort) {
    // The box on no port: the twin, first of its kind to come, is taken for it (and the box,
    // back after it, is not), as everywhere no port is known.
    EXPECT_EQ(EditorHarness::commands(*twinBox, CommandCode::FactoryReset).size(), 1u);
    EXPECT_EQ(EditorHarness::commands(*twinBox, CommandCode::SetDeviceColor).size(), 1u);
    EXPECT_TRUE(EditorHarness::commands(*back, CommandCode::FactoryReset).empty());
    return;
  }
  EXPECT_TRUE(EditorHarness::commands(*twinBox, CommandCode::FactoryReset).empty())
      << "the twin's configuration was reset";
  EXPECT_TRUE(EditorHarness::commands(*twinBox, CommandCode::SetDeviceColor).empty())
      << "the twin was given the updated box's colour";
  EXPECT_NE(chosenDeviceId(), h.bus().deviceIdOf(twinBox)) << "the window shows the twin";
  if (c.boxComes) {
    // The box itself, back on its port, is welcomed.
    EXPECT_EQ(EditorHarness::commands(*back, CommandCode::FactoryReset).size(), 1u);
    EXPECT_EQ(EditorHarness::commands(*back, CommandCode::SetDeviceColor).size(), 1u);
  }
}

std::vector<NoPortTwinCase> noPortTwinCases() {
  std::vector<NoPortTwinCase> cases;
  for (const bool standalone : {false, true})
    for (const bool boxOnAPort : {true, false})
      for (const bool boxComes : {true, false}) cases.push_back({standalone, boxOnAPort, boxComes});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, NoPortTwin, ::testing::ValuesIn(noPortTwinCases()),
                         [](const ::testing::TestParamInfo<NoPortTwinCase>& info) {
                           return noPortTwinName(info.param);
                         });

// ---- A board on no port while the box's own comes up on its port.

class NoPortBoard : public ::testing::TestWithParam<bool>, protected ProbeWindow {
 public:
  NoPortBoard() : ProbeWindow(GetParam()) {}
  void TearDown() override { finish(); }
};

// The box U on port 1-1 takes the reboot command; a board of its size that stands on no USB port
// comes up as U leaves, and U's own board comes up on 1-1 only a moment later (a slow bootloader).
// The board on no port is not where U stood: it is never written with U's program, and U's own
// board is.
TEST_P(NoPortBoard, IsNotWrittenAsTheBoxs) {
  Program program;
  addBytes(program, 0, 64);
  writeFirmwareFile("ZDX/RED.hex", program);
  timing.searchRetries = 3000;
  timing.returnWaitMs = 300;  // the box's return is not looked at here
  makeProgrammer();
  auto box = h.plug(kZdx, kBlue, kBehind, "1-1");
  auto stray = sim::SimBootloader::forTypeCode(515);
  auto own = sim::SimBootloader::forTypeCode(515);
  std::atomic<int> lookedAtFirst{-1};
  sim::SimBus& bus = h.bus();
  box->setRebootHook([&] {
    stray->plugInto(bus);
    lookedAtFirst = bus.enumerations();
  });
  ASSERT_NO_FATAL_FAILURE(startWindow());
  ASSERT_NO_FATAL_FAILURE(update());
  // The run has looked at the bus several times with the stray board alone on it (or has taken
  // it); then the box's own board comes up where the box stood.
  ASSERT_TRUE(h.idleUntil([&] {
    const int first = lookedAtFirst.load();
    return !stray->blockAddresses().empty() || (first >= 0 && bus.enumerations() >= first + 20);
  }));
  own->plugInto(bus, "1-1");
  ASSERT_NO_FATAL_FAILURE(waitForTheRun(1));
  EXPECT_TRUE(stray->blockAddresses().empty()) << "the board on no port got the box's program";
  EXPECT_FALSE(stray->started());
  EXPECT_TRUE(own->started()) << "the box's own board was left without its program";
}

// The box U on port 1-1 takes the reboot command; as it leaves, a box like it (its model and
// colour) running its program comes on the bus on no USB port, and U's board comes up on 1-1. That
// box is not on U's port, so it is not U restarted: U's board is written and the update ends well.
TEST_P(NoPortBoard, ABoxLikeTheBoxOnNoPortDoesNotStopTheUpdate) {
  Program program;
  addBytes(program, 0, 64);
  writeFirmwareFile("ZDX/RED.hex", program);
  timing.returnWaitMs = 300;  // the box's return is not looked at here
  makeProgrammer();
  auto box = h.plug(kZdx, kBlue, kBehind, "1-1");
  auto like = sim::SimBox::make(kZdx, kBlue, kLatest);
  like->attach(&h.bus());
  auto own = sim::SimBootloader::forTypeCode(515);
  sim::SimBus& bus = h.bus();
  box->setRebootHook([&] {
    bus.plug(like);
    own->plugInto(bus, "1-1");
    hidManager().rescanRequested = 1;
  });
  ASSERT_NO_FATAL_FAILURE(startWindow());
  ASSERT_NO_FATAL_FAILURE(update());
  ASSERT_NO_FATAL_FAILURE(waitForTheRun(1));
  EXPECT_FALSE(programmer->lastRunFailed());
  EXPECT_TRUE(own->started()) << "the box's own board was left without its program";
  // A box that came during the update (here the box like it) asks the page to close, and an
  // update that ended well closes it; while it is shown it says no error.
  ASSERT_TRUE(h.settle());
  if (page() != nullptr) {
    EXPECT_FALSE(page()->statusText().starts_with(
        firmwareErrorText(uint8_t(FirmwareErrorCode::AlikeBoxCameBack))));
  }
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, NoPortBoard, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Standalone" : "PlugIn");
                         });

// ---- U's twin, at work on another port, arriving as U's board comes up.

class TwinAsTheBoardComesUp : public ::testing::TestWithParam<bool>, protected ProbeWindow {
 public:
  TwinAsTheBoardComesUp() : ProbeWindow(GetParam()) {}
  void TearDown() override {
    finish();
    pendingDeviceColour = -1;
  }
};

// U (on port 1-1) leaves for its bootloader and its twin T, running its program, comes on port 1-3
// as U's board comes up on 1-1. T is not U restarted (it stands on another port): U's board is
// written, U back on 1-1 gets its reset and colour, T gets nothing.
TEST_P(TwinAsTheBoardComesUp, IsAnotherBoxAndTheUpdateGoesOn) {
  automaticZdxUpdates({0x00000u, 0x10000u});
  sim::SimBus& bus = h.bus();
  auto updated = h.plug(kZdx, 1, kBehind, "1-1");
  auto twinBox = sim::SimBox::make(kZdx, 1, kLatest);
  auto back = sim::SimBox::make(kZdx, 1, kLatest);
  for (const auto& box : {twinBox, back}) box->attach(&bus);
  auto loader = sim::SimBootloader::forTypeCode(515);
  updated->setRebootHook([&] {
    bus.plug(twinBox, "1-3");
    hidManager().rescanRequested = 1;
    loader->plugInto(bus, "1-1");
  });
  loader->setBlockObserver([](uint32_t, size_t) { pendingDeviceColour = kRestoredColour; });
  loader->setStartedBox(back);
  loader->setStartHook([] { hidManager().rescanRequested = 1; });
  ASSERT_TRUE(h.start());
  wire(h.editor());
  ASSERT_NO_FATAL_FAILURE(waitForTheRun(1));
  EXPECT_FALSE(programmer->lastRunFailed());
  EXPECT_TRUE(loader->started()) << "U's board was not written";
  ASSERT_TRUE(h.idleUntil([&] { return h.deviceOf(twinBox) >= 0 && h.deviceOf(back) >= 0; }));
  ASSERT_TRUE(h.waitForCommand(*back, CommandCode::SetDeviceColor));
  ASSERT_TRUE(h.settle());
  readStatusOf({back, twinBox});
  ASSERT_TRUE(h.settle());
  EXPECT_EQ(EditorHarness::commands(*back, CommandCode::FactoryReset).size(), 1u);
  EXPECT_TRUE(EditorHarness::commands(*twinBox, CommandCode::FactoryReset).empty());
  EXPECT_TRUE(EditorHarness::commands(*twinBox, CommandCode::SetDeviceColor).empty());
  EXPECT_EQ(chosenDeviceId(), bus.deviceIdOf(back));
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, TwinAsTheBoardComesUp, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Standalone" : "PlugIn");
                         });

// ---- A machine that completes the box's writes late.

// What happens with every write to the box U on port 1-1 the system completes this late (the
// box takes each report at once): none, or 120 ms (a loaded machine).
struct SlowWriteCase {
  bool standalone;
  int lateMs;
};
std::string slowWriteName(const SlowWriteCase& c) {
  return std::string(c.standalone ? "Standalone_" : "PlugIn_") + "WritesEnd" +
         std::to_string(c.lateMs) + "MsLate";
}
void PrintTo(const SlowWriteCase& c, std::ostream* os) { *os << slowWriteName(c); }

class SlowWrites : public ::testing::TestWithParam<SlowWriteCase>, protected ProbeWindow {
 public:
  SlowWrites() : ProbeWindow(GetParam().standalone) {}
  void TearDown() override { finish(); }
};

// With automatic updates on, the window opens on U, which is behind, reads it and updates it: its
// board on 1-1 gets the program, also when the system completes every write late (a late write is
// no failure by itself).
TEST_P(SlowWrites, TheAutomaticUpdateUpdatesTheBox) {
  automaticZdxUpdates({0x00000u});
  timing.returnWaitMs = 300;  // the box's return is not looked at here
  makeProgrammer();
  auto box = sim::SimBox::make(kZdx, kBlue, kBehind);
  box->setWritesEndLate(GetParam().lateMs);
  box->attach(&h.bus());
  h.bus().plug(box, "1-1");
  auto own = sim::SimBootloader::forTypeCode(515);
  own->appearOnReboot(*box, h.bus());
  ASSERT_TRUE(h.start());
  wire(h.editor());
  // The window reads the box once it has it open (a box the harness did not plug is opened at a
  // rescan), and its automatic update runs.
  EXPECT_TRUE(h.idleUntil([&] {
    if (h.deviceOf(box) < 0 && !box->leftBus()) hidManager().rescanRequested = 1;
    return programmer->runsEnded() == 1 && !programmer->busy();
  })) << "no update ran";
  programmer->waitForRun();
  EXPECT_FALSE(EditorHarness::commands(*box, CommandCode::Refresh).empty())
      << "the box was never read";
  EXPECT_EQ(EditorHarness::commands(*box, CommandCode::RebootToBootloader).size(), 1u);
  EXPECT_FALSE(programmer->lastRunFailed());
  EXPECT_TRUE(own->started()) << "the box's board was not programmed";
}

std::vector<SlowWriteCase> slowWriteCases() {
  std::vector<SlowWriteCase> cases;
  for (const bool standalone : {false, true})
    for (const int lateMs : {0, 120}) cases.push_back({standalone, lateMs});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, SlowWrites, ::testing::ValuesIn(slowWriteCases()),
                         [](const ::testing::TestParamInfo<SlowWriteCase>& info) {
                           return slowWriteName(info.param);
                         });

// ---- The ZD's board, come up on the ZD's port after its update ended, and a ZDT's recovery.

// A ZD that takes the reboot command only once the command's write was given up and the run's
// reboot wait is over (a box busy at that moment: the kernel holds the write meanwhile).
class LateTakingBox final : public sim::SimBox {
 public:
  LateTakingBox() : SimBox(kZd, 0, kBehind) { gate.arm(); }
  // The writes of such a box may end late: its sender gives them up after their time-out.
  bool writesMayEndLate() const override { return true; }
  bool takesOutputReport(const sim::Report& payload) override {
    if (!payload.empty() && payload[0] == uint8_t(CommandCode::RebootToBootloader)) gate.pass();
    return SimBox::takesOutputReport(payload);
  }
  // Held at the reboot command until released.
  ThreadGate gate;
};

// How the ZD's update on port 1-1 ended without its board: a ZD-sized board came up on port 1-2
// and none on 1-1 (error 9: the board on 1-2 may be the ZD, moved); no board came up while the
// run looked (error 6, a bootloader slower than the search); the ZD took the reboot command only
// after the reboot wait (error 6). Each time the ZD's own board comes up on 1-1 after the run.
// Or a block was refused (error 1, "Fatal error"), and the board the ZD was left in was then
// pulled out and plugged into port 1-2, where the ZD's row offers it as one that may be the ZD.
enum class ZdEnd {
  BoardElsewhere,
  BoardLaterThanTheSearch,
  CommandTakenAfterTheWait,
  RefusedBoardMovedToAnotherPort
};
struct ZdEndCase {
  bool standalone;
  ZdEnd end;
};
std::string zdEndName(const ZdEndCase& c) {
  static const char* const names[] = {"BoardElsewhere", "BoardLaterThanTheSearch",
                                      "CommandTakenAfterTheWait", "RefusedBoardMovedToAnotherPort"};
  return std::string(c.standalone ? "Standalone_" : "PlugIn_") + names[int(c.end)];
}
void PrintTo(const ZdEndCase& c, std::ostream* os) { *os << zdEndName(c); }

class ZdBoardAfterItsUpdate : public ::testing::TestWithParam<ZdEndCase>, protected ProbeWindow {
 public:
  ZdBoardAfterItsUpdate() : ProbeWindow(GetParam().standalone) {}
  void TearDown() override {
    if (late) late->gate.release();
    finish();
  }
  std::shared_ptr<LateTakingBox> late;
};

// The ZD's update ended and the ZD's board came up on the ZD's port afterwards, or on another
// port once moved there. "Recover Device" with a ZDT picked (no ZDT open: the run takes the board
// on the bus) must not write the ZDT's program into it: the board on the port where the ZD stood
// takes only a ZD's program, and no update or recovery writes a board that a failed update of
// another model left in its bootloader.
TEST_P(ZdBoardAfterItsUpdate, TakesNoZdtProgramFromARecovery) {
  const ZdEnd end = GetParam().end;
  Program zdProgram;
  addBytes(zdProgram, 0, 64);
  addBytes(zdProgram, 0x400, 64);
  writeFirmwareFile("ZD/RED.hex", zdProgram);
  Program zdtProgram;
  addBytes(zdtProgram, 0, 32);
  writeFirmwareFile("ZDT/RED.hex", zdtProgram);
  timing.returnWaitMs = 300;  // no box's return is looked at here
  makeProgrammer();
  sim::SimBus& bus = h.bus();
  auto board = sim::SimBootloader::forTypeCode(513);
  auto other = sim::SimBootloader::forTypeCode(513);
  std::shared_ptr<sim::SimBox> zd;
  if (end == ZdEnd::CommandTakenAfterTheWait) {
    late = std::make_shared<LateTakingBox>();
    late->attach(&bus);
    bus.plug(late, "1-1");
    hidManager().rescanRequested = 1;
    zd = late;
    board->appearOnReboot(*zd, bus);
  } else {
    zd = h.plug(kZd, 0, kBehind, "1-1");
    if (end == ZdEnd::BoardElsewhere)
      zd->setRebootHook([&bus, other] { other->plugInto(bus, "1-2"); });
    if (end == ZdEnd::RefusedBoardMovedToAnotherPort) {
      board->appearOnReboot(*zd, bus);
      board->setTrouble(sim::SimBootloader::Trouble::Fail, 1);
    }
  }
  ASSERT_NO_FATAL_FAILURE(startWindow());
  // A box the harness did not plug is opened at a rescan.
  ASSERT_TRUE(h.idleUntil([&] {
    if (h.deviceOf(zd) >= 0) return true;
    hidManager().rescanRequested = 1;
    return false;
  }));
  ASSERT_TRUE(h.idleUntil([&] { return chosenDeviceId() == bus.deviceIdOf(zd); }));
  ASSERT_NO_FATAL_FAILURE(update());
  ASSERT_NO_FATAL_FAILURE(waitForTheRun(1));
  ASSERT_TRUE(programmer->lastRunFailed());
  // The page says how the update ended: the box gone (the board on 1-2 offered as its retry),
  // "Unplug / replug", or a block refused.
  const FirmwareErrorCode said = end == ZdEnd::BoardElsewhere ? FirmwareErrorCode::BoxGone
                                 : end == ZdEnd::RefusedBoardMovedToAnotherPort
                                     ? FirmwareErrorCode::BlockNotAccepted
                                     : FirmwareErrorCode::BootloaderNotFound;
  EXPECT_TRUE(h.idleUntil([&] {
    return page() != nullptr && page()->statusText().starts_with(firmwareErrorText(uint8_t(said)));
  })) << (page() != nullptr ? page()->statusText() : "no page");
  if (end == ZdEnd::CommandTakenAfterTheWait) {
    ASSERT_TRUE(late->gate.wasHeld());
    late->gate.release();
    ASSERT_TRUE(h.idleUntil([&] { return !bus.pathOf(board).empty(); }));
  } else if (end == ZdEnd::RefusedBoardMovedToAnotherPort) {
    board->setTrouble(sim::SimBootloader::Trouble::None, 0);
    bus.unplug(board);
    board->plugInto(bus, "1-2");
  } else {
    board->plugInto(bus, "1-1");
  }
  const std::vector<uint32_t> written = board->blockAddresses();
  if (end == ZdEnd::RefusedBoardMovedToAnotherPort) {
    // The ZD's row offers the board as one that may be the ZD.
    EXPECT_EQ(programmer->lookForStrandedBox().look,
              FirmwareProgrammer::StrandedBoxLook::UnsureBootloader);
  }
  // The window has let the ZD go: the count of no boxes, which closes the page shown then, came
  // before the recovery's page.
  ASSERT_TRUE(h.idleUntil([&] { return !h.editor().controlsEnabled; }));
  ASSERT_TRUE(h.settle());
  if (page() != nullptr) h.setValue("com", 1.f);
  ASSERT_TRUE(h.idleUntil([&] { return page() == nullptr; }));

  ASSERT_NO_FATAL_FAILURE(openServicePageFor(h, 514));
  h.click("updt");
  if (VLConfirmation* question = page()->recoveryConfirmation()) answerOk(question);
  // Either the page refuses at once, or a run starts and ends.
  ASSERT_TRUE(h.idleUntil([&] { return !programmer->busy(); }));
  programmer->waitForRun();
  EXPECT_EQ(board->blockAddresses(), written) << "a ZDT's program went to the ZD's board";
  EXPECT_FALSE(board->started());
  EXPECT_TRUE(other->blockAddresses().empty());
  if (end != ZdEnd::BoardElsewhere) {
    // The ZD's board is the one board of a ZDT's size on the bus: the page starts nothing and
    // says which model waits there.
    EXPECT_EQ(programmer->runsEnded(), 1u) << "a recovery ran";
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(page()->statusText(), otherModelsBoardRefusal(513, 514));
  }
}

std::vector<ZdEndCase> zdEndCases() {
  std::vector<ZdEndCase> cases;
  for (const bool standalone : {false, true})
    for (const ZdEnd end : {ZdEnd::BoardElsewhere, ZdEnd::BoardLaterThanTheSearch,
                            ZdEnd::CommandTakenAfterTheWait, ZdEnd::RefusedBoardMovedToAnotherPort})
      cases.push_back({standalone, end});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, ZdBoardAfterItsUpdate,
                         ::testing::ValuesIn(zdEndCases()),
                         [](const ::testing::TestParamInfo<ZdEndCase>& info) {
                           return zdEndName(info.param);
                         });

}  // namespace
}  // namespace zd::test
