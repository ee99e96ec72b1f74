// Probes of the programmer's port rules as a user meets them, against simulated boxes and
// bootloaders on USB ports with the HID manager's I/O thread running: a box pulled while its
// reboot command waits its turn, a box back at work on its port beside another model's board, a
// recovery waiting for the program button while a box comes into a held port, and holds of
// another report size.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "device/command.h"
#include "device/device_port.h"
#include "firmware/firmware_programmer.h"
#include "firmware/firmware_state.h"
#include "sim/sim_bootloader.h"
#include "tests/firmware/port_worker_fixture.h"

namespace {

using zd::sim::SimBootloader;
using zd::sim::SimBox;
using zd::test::PortProbeWorker;
using zd::test::Program;

constexpr int kZd = zd::test::kZdModel;
constexpr int kZdt = zd::test::kZdtModel;
constexpr FirmwareVersion kLatest = zd::test::kLatestFirmware;

// ---- The box pulled while its reboot command waits its turn.

enum class AfterThePull {
  BoardOfAnotherModelOnItsPort,  // a ZDT's board brought up by hand on the ZD's port 1-1
  TwinAtWorkOnItsPort,           // another ZD of its colour plugged into 1-1
  BoxAtWorkOnAnotherPort,        // the ZD itself plugged into 1-3
};

class PulledWhileTheCommandWaits : public PortProbeWorker,
                                   public ::testing::WithParamInterface<AfterThePull> {};

// The ZD on 1-1 has thirty reports waiting behind writes that end 120 ms late when UPDATE is
// pressed; its reboot command waits its turn, and the user pulls the ZD. The command never
// reached the box: the update ends as one whose box is gone (error 9), whatever is plugged in
// then. No board is written with the ZD's program, no box that came gets the command, and 1-1 is
// not held for a ZD: a ZDT's board there takes a ZDT's recovery whole.
TEST_P(PulledWhileTheCommandWaits, TheUpdateEndsAsOneWhoseBoxIsGoneAndHoldsNothing) {
  timing.rebootCommandTimeoutMs = 20000;
  programFile("ZD/RED.hex", {0, 0x400});
  const Program zdtProgram = programFile("ZDT/RED.hex");
  auto made = SimBox::make(kZd, 0);
  made->setWritesEndLate(120);
  auto zd = plugOpen(made, "1-1");
  const std::string id = bus.deviceIdOf(zd);
  drain(id);
  const Report64 refresh = buildCommandReport(uint8_t(CommandCode::Refresh), 0.f, 0, 0);
  for (int i = 0; i < 30; ++i)
    hidManager().sendReportToDevice(id, refresh.data(), kReportSize, kCommandTimeoutMs);
  ASSERT_NO_FATAL_FAILURE(startUpdate(id));
  ASSERT_TRUE(waitFor([&] {
    return listener.sawState(int(FirmwareLoaderState::RebootCommandSent)) || !programmer().busy();
  }));
  ASSERT_TRUE(programmer().busy());
  bus.unplug(zd);
  auto zdtBoard = SimBootloader::forTypeCode(514);
  auto twin = SimBox::make(kZd, 0, kLatest);
  twin->attach(&bus);
  switch (GetParam()) {
    case AfterThePull::BoardOfAnotherModelOnItsPort: zdtBoard->plugInto(bus, "1-1"); break;
    case AfterThePull::TwinAtWorkOnItsPort: bus.plug(twin, "1-1"); break;
    case AfterThePull::BoxAtWorkOnAnotherPort:
      zd->clearWritten();
      bus.plug(zd, "1-3");
      break;
  }
  hidManager().rescanRequested = 1;
  programmer().waitForRun();
  EXPECT_FALSE(sentReboot(*zd));
  EXPECT_TRUE(zdtBoard->blockAddresses().empty()) << "the ZD's program went to a ZDT's board";
  EXPECT_FALSE(sentReboot(*twin));
  ASSERT_FALSE(listener.errors().empty());
  EXPECT_EQ(listener.errors().back(), int(FirmwareErrorCode::BoxGone));
  EXPECT_TRUE(programmer().strandedRuns().empty());
  // 1-1 is free: a ZDT's board there is a ZDT's.
  bus.unplug(twin);
  if (zdtBoard->started()) return;
  if (bus.portOf(zdtBoard).empty()) zdtBoard->plugInto(bus, "1-1");
  EXPECT_EQ(programmer().otherModelsBoardAlone(514), 0) << "1-1 is held for a ZD";
  ASSERT_NO_FATAL_FAILURE(recover(514));
  EXPECT_TRUE(zdtBoard->started());
  EXPECT_EQ(zdtBoard->flash(), flashOf(zdtProgram, 0x7E00));
}

INSTANTIATE_TEST_SUITE_P(Probe, PulledWhileTheCommandWaits,
                         ::testing::Values(AfterThePull::BoardOfAnotherModelOnItsPort,
                                           AfterThePull::TwinAtWorkOnItsPort,
                                           AfterThePull::BoxAtWorkOnAnotherPort),
                         [](const ::testing::TestParamInfo<AfterThePull>& info) {
                           switch (info.param) {
                             case AfterThePull::BoardOfAnotherModelOnItsPort:
                               return std::string("ZdtBoardOnItsPort");
                             case AfterThePull::TwinAtWorkOnItsPort:
                               return std::string("TwinOnItsPort");
                             case AfterThePull::BoxAtWorkOnAnotherPort: break;
                           }
                           return std::string("BoxOnAnotherPort");
                         });

// ---- The box back at work on its port, another model's board up on another port meanwhile.

enum class CommandWrite { GoesThrough, FailsAsItRestarts, EndsLate };

class BackAtWorkBesideABoard : public PortProbeWorker,
                               public ::testing::WithParamInterface<CommandWrite> {};

// The ZD on 1-1 restarts its program instead of its bootloader, however its reboot command's write
// ended, while a ZDT's board is brought up by hand on 1-3: the update ends with error 14 and
// holds nothing, no row is offered for the ZD, and "Recover Device" of a ZDT, pressed twice,
// writes the ZDT's program whole into the board on 1-3, once.
TEST_P(BackAtWorkBesideABoard, TheZdtsBoardTakesItsRecoveryOnce) {
  programFile("ZD/RED.hex", {0, 0x400});
  const Program zdtProgram = programFile("ZDT/RED.hex");
  auto made = SimBox::make(kZd, 0);
  if (GetParam() == CommandWrite::FailsAsItRestarts) made->setRebootWriteFails(true);
  if (GetParam() == CommandWrite::EndsLate) made->setRebootWriteEndsLate(150);
  auto zd = plugOpen(made, "1-1");
  auto zdtBoard = SimBootloader::forTypeCode(514);
  zd->setRebootHook([this, zdtBoard] {
    zdtBoard->plugInto(bus, "1-3");
    plug(kZd, 0, {2, 9, 0, 1}, "1-1");
  });
  ASSERT_NO_FATAL_FAILURE(startUpdate(bus.deviceIdOf(zd)));
  programmer().waitForRun();
  ASSERT_EQ(listener.errors(), (std::vector<int>{int(FirmwareErrorCode::BoxRestartedItsProgram)}));
  EXPECT_TRUE(zdtBoard->blockAddresses().empty());
  EXPECT_TRUE(programmer().strandedRuns().empty());
  programmer().noteStrandedBoxBack();
  EXPECT_EQ(programmer().lookForStrandedBox().look, FirmwareProgrammer::StrandedBoxLook::NoRun);
  EXPECT_EQ(programmer().otherModelsBoardAlone(514), 0);
  // The second press comes while the first press's run is held at its start.
  listener.holdAtStart();
  ASSERT_NO_FATAL_FAILURE(startRecovery(514));
  ASSERT_TRUE(listener.waitUntilHeld());
  FirmwareRunStart again;
  again.colourIndex = 0;
  again.usageOverride = 514;
  EXPECT_FALSE(programmer().startFirmwareUpdate(again)) << "a second run started";
  listener.release();
  programmer().waitForRun();
  firmwareRecoveryMode = 0;
  EXPECT_EQ(listener.errors().size(), 1u) << "error " << listener.errors().back();
  EXPECT_TRUE(zdtBoard->started());
  EXPECT_EQ(zdtBoard->flash(), flashOf(zdtProgram, 0x7E00));
  EXPECT_EQ(zdtBoard->blockAddresses(), (std::vector<uint32_t>{0})) << "written more than once";
}

INSTANTIATE_TEST_SUITE_P(Probe, BackAtWorkBesideABoard,
                         ::testing::Values(CommandWrite::GoesThrough,
                                           CommandWrite::FailsAsItRestarts, CommandWrite::EndsLate),
                         [](const ::testing::TestParamInfo<CommandWrite>& info) {
                           switch (info.param) {
                             case CommandWrite::GoesThrough: return std::string("GoesThrough");
                             case CommandWrite::FailsAsItRestarts:
                               return std::string("FailsAsItRestarts");
                             case CommandWrite::EndsLate: break;
                           }
                           return std::string("EndsLate");
                         });

// ---- A recovery waiting for the program button while a box comes into a held port.

// A ZD on 1-1 refused its reboot command (error 6): 1-1 is held for a ZD. The user pulls it,
// presses "Recover Device" with a ZDT picked and no box connected (the page asks for the program
// button), and plugs the ZDT into 1-1: the I/O thread opens it there and sends it into its
// bootloader. The ZDT worked on 1-1, so its board there is a ZDT's: the recovery writes it whole.
TEST_F(PortProbeWorker, ABoxThatCameIntoAHeldPortDuringARecoveryHasItsBoardTaken) {
  // Long enough for the I/O thread's rescan tick without an open box (about 5 s).
  timing.searchRetries = 1500;
  programFile("ZD/RED.hex");
  const Program zdtProgram = programFile("ZDT/RED.hex");
  auto zd = plugOpen(SimBox::make(kZd, 0), "1-1");
  zd->setRefusesReboot(true);
  ASSERT_NO_FATAL_FAILURE(startUpdate(bus.deviceIdOf(zd)));
  programmer().waitForRun();
  ASSERT_EQ(listener.errors(), (std::vector<int>{int(FirmwareErrorCode::BootloaderNotFound)}));
  bus.unplug(zd);
  hidManager().rescanRequested = 1;
  ASSERT_TRUE(waitFor([&] { return hidManager().deviceWithId(bus.deviceIdOf(zd)) < 0; }));
  ASSERT_NO_FATAL_FAILURE(startRecovery(514));
  ASSERT_TRUE(listener.waitForSearch());
  auto zdt = SimBox::make(kZdt, 0);
  auto board = SimBootloader::forTypeCode(514);
  board->appearOnReboot(*zdt, bus);
  zdt->attach(&bus);
  bus.plug(zdt, "1-1");
  hidManager().rescanRequested = 1;
  programmer().waitForRun();
  firmwareRecoveryMode = 0;
  EXPECT_TRUE(sentReboot(*zdt)) << "the ZDT was not sent into its bootloader";
  EXPECT_EQ(listener.errors().size(), 1u) << "error " << listener.errors().back();
  EXPECT_TRUE(board->started()) << "the ZDT is left in its bootloader";
  EXPECT_EQ(board->flash(), flashOf(zdtProgram, 0x7E00));
}

// ---- Holds of a port by report size.

enum class Hold {
  ZdRefusedTheCommand,  // 1-1 held for a ZD (error 6)
  ZdBlockRefused,       // the ZD's own board on 1-1 refused a block, then was pulled
};
struct HoldCase {
  Hold hold;
  bool sameSize;  // the board brought up on 1-1 is a ZDT's (else a ZDX's)
};

class HoldBySize : public PortProbeWorker, public ::testing::WithParamInterface<HoldCase> {};

// A port held for a ZD holds only boards of a ZD's report length: a ZDX's board brought up there
// takes the ZDX's recovery whole, and the page would name no ZD; a ZDT's, of the ZD's length, is
// refused, and nothing is written to it.
TEST_P(HoldBySize, APortHoldsOnlyBoardsOfItsModelsLength) {
  timing.firstBlockTimeoutMs = 300;
  timing.blockTimeoutMs = 300;
  programFile("ZD/RED.hex", {0, 0x400});
  const Program zdxProgram = programFile("ZDX/RED.hex", {0, 0x1000});
  const Program zdtProgram = programFile("ZDT/RED.hex");
  auto zd = plugOpen(SimBox::make(kZd, 0), "1-1");
  auto own = SimBootloader::forTypeCode(513);
  if (GetParam().hold == Hold::ZdRefusedTheCommand) {
    zd->setRefusesReboot(true);
  } else {
    own->appearOnReboot(*zd, bus);
    own->setTrouble(SimBootloader::Trouble::Fail, 1);
  }
  ASSERT_NO_FATAL_FAILURE(startUpdate(bus.deviceIdOf(zd)));
  programmer().waitForRun();
  ASSERT_EQ(listener.errors().size(), 1u);
  bus.unplug(zd);
  if (!bus.portOf(own).empty()) bus.unplug(own);
  hidManager().rescanRequested = 1;
  ASSERT_TRUE(waitFor([&] { return hidManager().deviceWithId(bus.deviceIdOf(zd)) < 0; }));
  const int picked = GetParam().sameSize ? 514 : 515;
  auto board = SimBootloader::forTypeCode(picked);
  board->plugInto(bus, "1-1");
  EXPECT_EQ(programmer().otherModelsBoardAlone(picked), GetParam().sameSize ? 513 : 0);
  ASSERT_NO_FATAL_FAILURE(recover(picked));
  if (GetParam().sameSize) {
    EXPECT_TRUE(board->blockAddresses().empty()) << "a ZDT's program went to a ZD's port";
    return;
  }
  EXPECT_EQ(listener.errors().size(), 1u) << "error " << listener.errors().back();
  EXPECT_TRUE(board->started());
  EXPECT_EQ(board->flash(), flashOf(zdxProgram, 0x40000));
  (void)zdtProgram;
}

INSTANTIATE_TEST_SUITE_P(Probe, HoldBySize,
                         ::testing::Values(HoldCase{Hold::ZdRefusedTheCommand, false},
                                           HoldCase{Hold::ZdRefusedTheCommand, true},
                                           HoldCase{Hold::ZdBlockRefused, false},
                                           HoldCase{Hold::ZdBlockRefused, true}),
                         [](const ::testing::TestParamInfo<HoldCase>& info) {
                           return std::string(info.param.hold == Hold::ZdRefusedTheCommand
                                                  ? "HeldAfterARefusal_"
                                                  : "StrandedRunsPort_") +
                                  (info.param.sameSize ? "ZdtBoard" : "ZdxBoard");
                         });

}  // namespace
