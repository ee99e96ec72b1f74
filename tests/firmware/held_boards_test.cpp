// What a failed run keeps for its box, against simulated boxes and bootloaders on USB ports with
// the HID manager's I/O thread running: a reboot command the box never saw (its own write found
// the device gone, in the order the hidraw driver plays a pull) keeps nothing; a board held for a
// box is freed by the box seen back at work, by the user's word, and by nothing that only moves
// the board; the ports of stranded runs and held ports lapse as boxes come and go there; and the
// box's return on another port.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "device/command.h"
#include "device/hid_platform.h"
#include "device/updated_box.h"
#include "firmware/firmware_programmer.h"
#include "firmware/firmware_state.h"
#include "sim/sim_bootloader.h"
#include "tests/firmware/port_worker_fixture.h"

namespace {

using zd::sim::SimBootloader;
using zd::sim::SimBox;
using zd::test::PortProbeWorker;
using zd::test::Program;
using Look = FirmwareProgrammer::StrandedBoxLook;

constexpr int kZd = zd::test::kZdModel;
constexpr FirmwareVersion kLatest = zd::test::kLatestFirmware;
constexpr int kRed = 0;
constexpr int kBlue = 1;
constexpr uint8_t kMarker = 0x5A;  // the extra byte of the report the ZD is pulled at

// A box that is pulled out as it takes the report marked kMarker, in the order the hidraw driver
// plays a pull: the write under way ends, the next write finds the device gone, and only then do
// reads see the node go. The hook runs right after the pull.
class PulledAtTheMarker : public SimBox {
 public:
  PulledAtTheMarker(zd::sim::SimBus& bus, std::function<void()> afterThePull)
      : SimBox(kZd, kRed), bus_(bus), afterThePull_(std::move(afterThePull)) {
    setPullSeenByWritesFirst(true);
  }
  void onOutputReport(const zd::sim::Report& payload) override {
    SimBox::onOutputReport(payload);
    if (payload.size() < 3 || payload[2] != kMarker) return;
    bus_.unplug(shared_from_this());
    if (afterThePull_) afterThePull_();
  }

 private:
  zd::sim::SimBus& bus_;
  std::function<void()> afterThePull_;
};

class HeldBoards : public PortProbeWorker {
 protected:
  // A ZD's program of two blocks and a ZDT's of one, as their red files.
  void writeFiles() {
    programFile("ZD/RED.hex", {0, 0x400});
    zdtProgram = programFile("ZDT/RED.hex");
  }
  // A ZDT's recovery writes the board whole.
  void expectTheZdtsRecoveryWrites(const SimBootloader& board) {
    const size_t errors = listener.errors().size();
    ASSERT_NO_FATAL_FAILURE(recover(514));
    EXPECT_EQ(listener.errors().size(), errors) << "error " << listener.errors().back();
    EXPECT_TRUE(board.started());
    EXPECT_EQ(board.flash(), flashOf(zdtProgram, 0x7E00));
  }
  // Until the box with this device id is open, or no longer open.
  static void waitOpen(const std::string& id, bool open) {
    ASSERT_TRUE(waitFor([&] {
      hidManager().rescanRequested = 1;
      return (hidManager().deviceWithId(id) >= 0) == open;
    }));
  }

  Program zdtProgram;
};

// ---- A reboot command the box never saw.

class TheCommandFindsTheDeviceGone : public HeldBoards,
                                     public ::testing::WithParamInterface<bool> {};

// A ZD on 1-1 whose writes end 100 ms late has ten reports waiting when UPDATE is pressed; its
// reboot command waits its turn behind them. The ZD is pulled as it takes the last of them (with
// a ZDT's board then brought up by hand on 1-1, or nothing): the command's own write finds the
// device gone. The box never saw it: the update ends at once as one whose box is gone (error 9),
// without looking for a bootloader, writes nothing, keeps nothing and holds 1-1 for no ZD; the
// ZDT's board takes a ZDT's recovery whole.
TEST_P(TheCommandFindsTheDeviceGone, TheUpdateEndsAtOnceAndHoldsNothing) {
  const bool boardOnItsPort = GetParam();
  timing.rebootCommandTimeoutMs = 20000;
  writeFiles();
  auto board = SimBootloader::forTypeCode(514);
  auto made = std::make_shared<PulledAtTheMarker>(bus, [&] {
    if (boardOnItsPort) board->plugInto(bus, "1-1");
  });
  made->setWritesEndLate(100);
  auto zdBox = std::static_pointer_cast<SimBox>(made);
  plugOpen(zdBox, "1-1");
  const std::string id = bus.deviceIdOf(zdBox);
  drain(id);
  for (int i = 1; i <= 10; ++i) {
    const Report64 refresh =
        buildCommandReport(uint8_t(CommandCode::Refresh), 0.f, 0, i == 10 ? kMarker : 0);
    hidManager().sendReportToDevice(id, refresh.data(), kReportSize, kCommandTimeoutMs);
  }
  ASSERT_NO_FATAL_FAILURE(startUpdate(id));
  programmer().waitForRun();
  ASSERT_EQ(zdBox->writesFoundGone(), 1u);
  ASSERT_EQ(zdBox->lastWriteFoundGone().at(0), uint8_t(CommandCode::RebootToBootloader))
      << "a write before the command met the pull";
  EXPECT_EQ(listener.errors(), (std::vector<int>{int(FirmwareErrorCode::BoxGone)}));
  for (int searching = 17; searching <= 19; ++searching)
    EXPECT_FALSE(listener.sawState(searching)) << "the run looked for a bootloader";
  EXPECT_TRUE(board->blockAddresses().empty()) << "the ZD's program went to a ZDT's board";
  EXPECT_TRUE(programmer().strandedRuns().empty());
  if (!boardOnItsPort) board->plugInto(bus, "1-1");
  EXPECT_EQ(programmer().otherModelsBoardAlone(514), 0) << "1-1 is held for a ZD";
  ASSERT_NO_FATAL_FAILURE(expectTheZdtsRecoveryWrites(*board));
}

INSTANTIATE_TEST_SUITE_P(Probe, TheCommandFindsTheDeviceGone, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "ZdtBoardOnItsPort" : "NothingThere");
                         });

// ---- A board held for a box, and every way out of the hold.

enum class Way {
  ZdBackOnItsPort,       // the ZD at work on 1-1 again
  ZdBackAndGoneAgain,    // ... and pulled again before anything looked at the bus
  BlueZdOnItsPort,       // a ZD of another colour at work on 1-1: another box
  UsersWord,             // the user says the board is not the ZD (the retry question's Cancel)
  BoardMoved,            // the board pulled and brought up again on 1-4
  BoardMovedThenZdBack,  // ... and then the ZD at work on 1-1 again
  Restart,               // the program started again
};
struct WayCase {
  Way way;
  const char* name;
  bool freed;  // the board is free for its own model's recovery
};

class AHeldBoardsWayOut : public HeldBoards, public ::testing::WithParamInterface<WayCase> {};

// A ZD on 1-1 is updated; as it leaves, a ZDT's board comes up by hand on 1-3, and the ZD's own
// bootloader never comes: error 9, and the ZD's row offers the board on 1-3 as one that may be the
// ZD moved. The board is held for the ZD (a ZDT's recovery would be refused) until the ZD is seen
// back at work on its port, the user says that it is not the ZD, or the program starts again;
// moving the board or another box on the ZD's port frees nothing. Once freed, nothing is offered
// for the ZD and a ZDT's recovery writes the board whole; while held, that recovery writes
// nothing.
TEST_P(AHeldBoardsWayOut, FreesTheBoardOnlyByTheBoxBackOrTheUsersWord) {
  const WayCase c = GetParam();
  writeFiles();
  auto zdBox = plugOpen(SimBox::make(kZd, kRed), "1-1");
  auto board = SimBootloader::forTypeCode(514);
  zdBox->setRebootHook([&] { board->plugInto(bus, "1-3"); });
  ASSERT_NO_FATAL_FAILURE(startUpdate(bus.deviceIdOf(zdBox)));
  programmer().waitForRun();
  ASSERT_EQ(listener.errors(), (std::vector<int>{int(FirmwareErrorCode::BoxGone)}));
  ASSERT_EQ(programmer().lookForStrandedBox().look, Look::UnsureBootloader);
  ASSERT_EQ(programmer().otherModelsBoardAlone(514), 513) << "the board is not held for the ZD";
  const uint64_t run = programmer().strandedRuns().at(0).id;
  switch (c.way) {
    case Way::ZdBackOnItsPort:
    case Way::ZdBackAndGoneAgain:
    case Way::BlueZdOnItsPort: {
      auto back = SimBox::make(kZd, c.way == Way::BlueZdOnItsPort ? kBlue : kRed, kLatest);
      back->attach(&bus);
      bus.plug(back, "1-1");
      ASSERT_NO_FATAL_FAILURE(waitOpen(bus.deviceIdOf(back), true));
      if (c.way == Way::ZdBackAndGoneAgain) {
        const std::string backId = bus.deviceIdOf(back);
        bus.unplug(back);
        ASSERT_NO_FATAL_FAILURE(waitOpen(backId, false));
      }
      break;
    }
    case Way::UsersWord: programmer().strandedBoardIsNotTheBox(run, bus.deviceIdOf(board)); break;
    case Way::BoardMoved:
    case Way::BoardMovedThenZdBack:
      bus.unplug(board);
      board->plugInto(bus, "1-4");
      if (c.way == Way::BoardMovedThenZdBack) {
        auto back = SimBox::make(kZd, kRed, kLatest);
        back->attach(&bus);
        bus.plug(back, "1-1");
        ASSERT_NO_FATAL_FAILURE(waitOpen(bus.deviceIdOf(back), true));
      }
      break;
    case Way::Restart: restart(); break;
  }
  programmer().noteStrandedBoxBack();  // as the window does when a box of the model came
  if (!c.freed) {
    EXPECT_EQ(programmer().otherModelsBoardAlone(514), 513);
    ASSERT_NO_FATAL_FAILURE(recover(514));
    EXPECT_TRUE(board->blockAddresses().empty()) << "a ZDT's program went to a board held";
    return;
  }
  EXPECT_EQ(programmer().otherModelsBoardAlone(514), 0);
  if (c.way == Way::UsersWord) {
    EXPECT_EQ(programmer().lookForStrandedBox(run).look, Look::NoBootloader);
  } else {
    EXPECT_TRUE(programmer().strandedRuns().empty()) << "the ZD's row is still offered";
    EXPECT_FALSE(programmer().retryStrandedRunIn(bus.deviceIdOf(board), run));
  }
  ASSERT_NO_FATAL_FAILURE(expectTheZdtsRecoveryWrites(*board));
}

INSTANTIATE_TEST_SUITE_P(
    Probe, AHeldBoardsWayOut,
    ::testing::Values(WayCase{Way::ZdBackOnItsPort, "ZdBackOnItsPort", true},
                      WayCase{Way::ZdBackAndGoneAgain, "ZdBackAndGoneAgain", true},
                      WayCase{Way::BlueZdOnItsPort, "BlueZdOnItsPort", false},
                      WayCase{Way::UsersWord, "UsersWord", true},
                      WayCase{Way::BoardMoved, "BoardMoved", false},
                      WayCase{Way::BoardMovedThenZdBack, "BoardMovedThenZdBack", true},
                      WayCase{Way::Restart, "Restart", true}),
    [](const ::testing::TestParamInfo<WayCase>& info) { return std::string(info.param.name); });

// ---- Ports of stranded runs and held ports.

// The ZD's own board on 1-1 refuses a block and is pulled: the run is stranded, its box's port
// 1-1. A ZDT is plugged into 1-1 and opened there, then pulled. Two boards of a ZD's size come up
// since, on 1-1 and on 1-5: 1-1 no longer decides between them (a box was opened there since),
// and the ZD's retry cannot tell which is its box.
TEST_F(HeldBoards, AStrandedRunsPortIsFreedByABoxOpenedThereAndGone) {
  timing.firstBlockTimeoutMs = 300;
  timing.blockTimeoutMs = 300;
  writeFiles();
  auto zdBox = plugOpen(SimBox::make(kZd, kRed), "1-1");
  auto own = SimBootloader::forTypeCode(513);
  own->appearOnReboot(*zdBox, bus);
  own->setTrouble(SimBootloader::Trouble::Fail, 1);
  ASSERT_NO_FATAL_FAILURE(startUpdate(bus.deviceIdOf(zdBox)));
  programmer().waitForRun();
  ASSERT_EQ(listener.errors(), (std::vector<int>{int(FirmwareErrorCode::BlockNotAccepted)}));
  bus.unplug(own);
  auto onItsPort = SimBootloader::forTypeCode(514);
  auto elsewhere = SimBootloader::forTypeCode(514);
  elsewhere->plugInto(bus, "1-5");
  onItsPort->plugInto(bus, "1-1");
  ASSERT_EQ(programmer().lookForStrandedBox().look, Look::UnsureBootloader) << "1-1 decides";
  bus.unplug(onItsPort);
  auto zdt = SimBox::make(zd::test::kZdtModel, kRed, kLatest);
  zdt->attach(&bus);
  bus.plug(zdt, "1-1");
  ASSERT_NO_FATAL_FAILURE(waitOpen(bus.deviceIdOf(zdt), true));
  const std::string zdtId = bus.deviceIdOf(zdt);
  bus.unplug(zdt);
  ASSERT_NO_FATAL_FAILURE(waitOpen(zdtId, false));
  onItsPort->plugInto(bus, "1-1");
  EXPECT_EQ(programmer().lookForStrandedBox().look, Look::SeveralBootloaders);
}

// The ZD on 1-1 refuses its reboot command (error 6): 1-1 is held for a ZD. The ZD is pulled and
// plugged in again there (opened under a new name), then pulled: 1-1 is free, and a ZDT's board
// brought up there takes a ZDT's recovery whole.
TEST_F(HeldBoards, TheUpdatedBoxOpenedAgainFreesItsHeldPort) {
  writeFiles();
  auto zdBox = plugOpen(SimBox::make(kZd, kRed), "1-1");
  zdBox->setRefusesReboot(true);
  ASSERT_NO_FATAL_FAILURE(startUpdate(bus.deviceIdOf(zdBox)));
  programmer().waitForRun();
  ASSERT_EQ(listener.errors(), (std::vector<int>{int(FirmwareErrorCode::BootloaderNotFound)}));
  auto board = SimBootloader::forTypeCode(514);
  const std::string firstId = bus.deviceIdOf(zdBox);
  bus.unplug(zdBox);
  ASSERT_NO_FATAL_FAILURE(waitOpen(firstId, false));
  board->plugInto(bus, "1-1");
  ASSERT_EQ(programmer().otherModelsBoardAlone(514), 513) << "1-1 is not held for the ZD";
  bus.unplug(board);
  bus.plug(zdBox, "1-1");
  const std::string againId = bus.deviceIdOf(zdBox);
  ASSERT_NO_FATAL_FAILURE(waitOpen(againId, true));
  bus.unplug(zdBox);
  ASSERT_NO_FATAL_FAILURE(waitOpen(againId, false));
  board->plugInto(bus, "1-1");
  EXPECT_EQ(programmer().otherModelsBoardAlone(514), 0);
  ASSERT_NO_FATAL_FAILURE(expectTheZdtsRecoveryWrites(*board));
}

// ---- The updated box's return, and a box like it on another port.

struct ElsewhereCase {
  const char* name;
  bool owed;      // the box is owed its factory reset
  int likeBoxes;  // boxes like it that come up on other ports as its new program starts
  std::vector<int> said;
};

class LikeBoxElsewhere : public HeldBoards, public ::testing::WithParamInterface<ElsewhereCase> {};

// A ZD on 1-1 is written whole, and boxes like it come up on other ports as its new program
// starts; the ZD itself does not come back while its return is awaited. One alone, for a box owed
// something, is said at once (error 15) and again at the end; two there cannot be the box moved,
// and the end says only that it did not come back (error 12); a box owed nothing has nothing to
// lose, and nothing is said.
TEST_P(LikeBoxElsewhere, IsSaidOnlyForOneAloneAndABoxOwedSomething) {
  const ElsewhereCase c = GetParam();
  timing.returnWaitMs = 2000;
  writeFiles();
  autoUpdateEnabledQuery = +[] { return true; };
  resetAfterUpdateArmed = c.owed;
  auto zdBox = plugOpen(SimBox::make(kZd, kRed), "1-1");
  auto own = SimBootloader::forTypeCode(513);
  own->appearOnReboot(*zdBox, bus);
  std::vector<std::shared_ptr<SimBox>> like;
  const char* ports[2] = {"1-3", "1-4"};
  for (int i = 0; i < c.likeBoxes; ++i) like.push_back(SimBox::make(kZd, kRed, kLatest));
  own->setStartHook([&] {
    for (size_t i = 0; i < like.size(); ++i) {
      like[i]->attach(&bus);
      bus.plug(like[i], ports[i]);
    }
    hidManager().rescanRequested = 1;
  });
  ASSERT_NO_FATAL_FAILURE(startUpdate(bus.deviceIdOf(zdBox)));
  programmer().waitForRun();
  EXPECT_FALSE(programmer().lastRunFailed());
  EXPECT_TRUE(own->started());
  EXPECT_EQ(listener.errors(), c.said);
}

INSTANTIATE_TEST_SUITE_P(
    Probe, LikeBoxElsewhere,
    ::testing::Values(
        ElsewhereCase{
            "OneAloneForABoxOwedItsReset",
            true,
            1,
            {int(FirmwareErrorCode::ReturnElsewhere), int(FirmwareErrorCode::ReturnElsewhere)}},
        ElsewhereCase{"TwoForABoxOwedItsReset", true, 2, {int(FirmwareErrorCode::ReturnNotSeen)}},
        ElsewhereCase{"OneAloneForABoxOwedNothing", false, 1, {}}),
    [](const ::testing::TestParamInfo<ElsewhereCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
