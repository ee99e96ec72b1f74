// Firmware runs that know a box by the USB port it stands on, end to end in the window with the
// real programmer, the simulated bus (which tells ports) and simulated bootloaders: the box an
// automatic update programmed is known back on its bootloader's port, and an identical box on
// another port gets nothing, whenever it comes; a recovery of another model leaves alone a ZD's
// board on the port where the ZD waits; the reboot command is taken when the box leaves its port
// for its bootloader, however its write ended, and a box still at work on its port after the
// reboot wait has refused it at once; and a ZDT given another colour by its own update is known
// back in that colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "firmware/color_chooser.h"
#include "firmware/firmware_updater.h"
#include "firmware/hid_listener.h"
#include "sim/sim_bootloader.h"
#include "tests/editor/firmware_window_rig.h"
#include "tests/editor/twin_update_window.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/editor_harness.h"
#include "tests/support/firmware_files.h"
#include "tests/support/question_answers.h"
#include "ui/editor/editor.h"
#include "ui/toolkit/vl_confirmation.h"
#include "ui/toolkit/vl_text_button.h"

namespace zd::test {
namespace {

constexpr int kZd = 0;   // type code 513, red
constexpr int kZdt = 1;  // type code 514
constexpr int kZdx = 2;  // type code 515, one firmware file for every colour
constexpr int kBlue = 1;
constexpr int kGreen = 2;
constexpr FirmwareVersion kBehind{2, 9, 0, 0};
constexpr FirmwareVersion kLatest{2, 9, 4, 6};
constexpr FirmwareVersion kLatestOneInput{2, 9, 1, 6};

// The window's firmware page on the rig.
class PortWindow : protected FirmwarePageWindow {
 public:
  explicit PortWindow(bool standalone = false) : FirmwarePageWindow(standalone) {}

  // A box that runs the program a bootloader starts, on the port the bootloader stood on.
  std::shared_ptr<sim::SimBox> comesBackFrom(sim::SimBootloader& loader, int model, int unit,
                                             FirmwareVersion firmware) {
    auto back = sim::SimBox::make(model, unit, firmware);
    back->attach(&h.bus());
    loader.setStartedBox(back);
    loader.setStartHook([] { hidManager().rescanRequested = 1; });
    return back;
  }
};

// When U's twin T comes, on another port than U's: as U's bootloader starts U's program (U back
// on its port only once the window has T), while the run waits for U, which never comes, or at
// the same rescan as U.
enum class Twin { AsTheBoxStarts, WhileTheBoxNeverComes, AtTheSameRescan };
struct TwinCase {
  bool standalone;
  Twin twin;
};
std::string twinCaseName(const TwinCase& c) {
  static const char* const names[] = {"AsTheBoxStarts", "WhileTheBoxNeverComes", "AtTheSameRescan"};
  return std::string(c.standalone ? "Standalone_" : "PlugIn_") + names[int(c.twin)];
}
void PrintTo(const TwinCase& c, std::ostream* os) { *os << twinCaseName(c); }

// The updated box U (shown, on port 1-1), a box of another colour that stays (1-2), and U's twin
// T, plugged into 1-3. An automatic update owes U its factory reset and the colour the page
// chose.
class TwinOnAnotherPort : public ::testing::TestWithParam<TwinCase>, protected TwinUpdateWindow {
 public:
  TwinOnAnotherPort() : TwinUpdateWindow(GetParam().standalone) {}

  void SetUp() override {
    const Twin twin = GetParam().twin;
    Places places;
    places.box = "1-1";
    places.twin = "1-3";
    places.boxWithTheTwin = twin == Twin::AtTheSameRescan;
    places.boxNeverComes = twin == Twin::WhileTheBoxNeverComes;
    setUpUpdate(places);
  }
  void TearDown() override { finishUpdate(); }
};

TEST_P(TwinOnAnotherPort, GetsNothingAndTheBoxOnItsPortGetsItsResetAndColour) {
  const Twin twin = GetParam().twin;
  // The page opens for U, which is behind, and starts its update (the window does not settle
  // before U is back).
  ASSERT_TRUE(h.start());
  wire(h.editor());
  if (twin == Twin::AsTheBoxStarts) {
    // The device events have counted the twin (after they looked for U among the boxes found).
    ASSERT_TRUE(h.idleUntil([&] { return h.deviceOf(twinBox) >= 0 && deviceCount.load() == 2; }));
    h.bus().plug(back, "1-1");
    hidManager().rescanRequested = 1;
  }
  ASSERT_NO_FATAL_FAILURE(waitForTheRun(1));
  EXPECT_FALSE(programmer->lastRunFailed());
  const bool comes = twin != Twin::WhileTheBoxNeverComes;
  ASSERT_TRUE(h.idleUntil([&] { return h.deviceOf(twinBox) >= 0; }));
  if (comes) {
    ASSERT_TRUE(h.idleUntil([&] { return h.deviceOf(back) >= 0; }));
    ASSERT_TRUE(h.waitForCommand(*back, CommandCode::FactoryReset));
    ASSERT_TRUE(h.waitForCommand(*back, CommandCode::SetDeviceColor));
  }
  ASSERT_TRUE(h.settle());
  // Their next status reports ask for nothing more.
  readStatusOf({back, twinBox});
  ASSERT_TRUE(h.settle());

  for (const auto& box : {updated, stays, twinBox, back}) {
    const bool gets = comes && box == back;
    const std::string name = box == twinBox ? "the twin" : h.bus().deviceIdOf(box);
    EXPECT_EQ(EditorHarness::commands(*box, CommandCode::FactoryReset).size(), gets ? 1u : 0u)
        << name;
    EXPECT_EQ(EditorHarness::commands(*box, CommandCode::SetDeviceColor).size(), gets ? 1u : 0u)
        << name;
  }
  EXPECT_FALSE(zd::returnAwaited());
  EXPECT_EQ(programmer->lastRunLeftWork(), !comes);
  // The window shows U back; while U is away it keeps the box it showed meanwhile, not the twin.
  EXPECT_EQ(chosenDeviceId(), h.bus().deviceIdOf(comes ? back : stays));
  // With U never back, the twin alone on another port may be U moved there: the page says that
  // it was not taken for U, and what to do if it is U.
  if (!comes) expectShown(firmwareErrorText(uint8_t(FirmwareErrorCode::ReturnElsewhere)));
}

std::vector<TwinCase> twinCases() {
  std::vector<TwinCase> cases;
  for (const bool standalone : {false, true})
    for (const Twin twin :
         {Twin::AsTheBoxStarts, Twin::WhileTheBoxNeverComes, Twin::AtTheSameRescan})
      cases.push_back({standalone, twin});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, TwinOnAnotherPort, ::testing::ValuesIn(twinCases()),
                         [](const ::testing::TestParamInfo<TwinCase>& info) {
                           return twinCaseName(info.param);
                         });

// How the ZD's update on port 1-1 ended: a block refused, its board then pulled out and plugged
// into the same port again (a new device on the bus); the box restarted as the reboot command
// was written; or another ZD-sized board came up on port 1-2 with the ZD's, and was then pulled
// out.
enum class ZdRun { RefusedBoardPluggedInAgain, RestartedAsTheCommandWasWritten, CameUpWithAnother };
std::string zdRunName(ZdRun run) {
  static const char* const names[] = {"RefusedBoardPluggedInAgain",
                                      "RestartedAsTheCommandWasWritten", "CameUpWithAnother"};
  return names[int(run)];
}

class RecoveryOfAZdtBesideTheZd : public ::testing::TestWithParam<ZdRun>, protected PortWindow {
 public:
  void TearDown() override { finish(); }
};

// "Recover Device" with a ZDT picked never writes the ZD's board: where the ZD waits on its port
// the page says so; where its board got the ZD's program (its bootloader came up on its port),
// there is no board left to take.
TEST_P(RecoveryOfAZdtBesideTheZd, NeverWritesTheZdsBoard) {
  const ZdRun zdRun = GetParam();
  Program zdProgram;
  addBytes(zdProgram, 0, 64);
  addBytes(zdProgram, 0x400, 64);
  writeFirmwareFile("ZD/RED.hex", zdProgram);
  Program zdtProgram;
  addBytes(zdtProgram, 0, 32);
  writeFirmwareFile("ZDT/RED.hex", zdtProgram);
  timing.blockTimeoutMs = 300;
  makeProgrammer();
  auto zd = h.plug(kZd, 0, kBehind, "1-1");
  auto board = sim::SimBootloader::forTypeCode(513);
  auto other = sim::SimBootloader::forTypeCode(513);
  auto zdBack = comesBackFrom(*board, kZd, 0, kLatestOneInput);
  sim::SimBus& bus = h.bus();
  switch (zdRun) {
    case ZdRun::RefusedBoardPluggedInAgain:
      board->appearOnReboot(*zd, bus);
      board->setTrouble(sim::SimBootloader::Trouble::Fail, 1);
      break;
    case ZdRun::RestartedAsTheCommandWasWritten:
      zd->setRebootWriteFails(true);
      board->appearOnReboot(*zd, bus);
      break;
    case ZdRun::CameUpWithAnother:
      zd->setRebootHook([&bus, board, other] {
        board->plugInto(bus, "1-1");
        other->plugInto(bus, "1-2");
      });
      break;
  }
  ASSERT_NO_FATAL_FAILURE(startWindow());
  ASSERT_NO_FATAL_FAILURE(update());
  ASSERT_NO_FATAL_FAILURE(waitForTheRun(1));
  if (zdRun == ZdRun::RefusedBoardPluggedInAgain) {
    EXPECT_TRUE(programmer->lastRunFailed());
    board->setTrouble(sim::SimBootloader::Trouble::None, 0);
    bus.unplug(board);
    board->plugInto(bus, "1-1");
  } else {
    // The ZD's bootloader came up on its port: it took the ZD's program.
    EXPECT_FALSE(programmer->lastRunFailed());
    EXPECT_TRUE(board->started());
    for (const auto& [address, value] : zdProgram) EXPECT_EQ(board->flash()[address], value);
    EXPECT_TRUE(other->blockAddresses().empty());
    // The other board is pulled out, and so is the ZD once it is back.
    bus.unplug(other);
    ASSERT_TRUE(h.idleUntil([&] { return h.deviceOf(zdBack) >= 0; }));
    bus.unplug(zdBack);
    hidManager().rescanRequested = 1;
    ASSERT_TRUE(h.idleUntil([] { return deviceCount.load() == 0; }));
    ASSERT_TRUE(h.settle());
  }
  const std::vector<uint32_t> written = board->blockAddresses();
  if (page() != nullptr) h.setValue("com", 1.f);
  ASSERT_TRUE(h.idleUntil([&] { return page() == nullptr; }));

  ASSERT_NO_FATAL_FAILURE(openServicePageFor(h, 514));
  h.click("updt");
  if (VLConfirmation* question = page()->recoveryConfirmation()) answerOk(question);
  if (zdRun == ZdRun::RefusedBoardPluggedInAgain) {
    expectShown(otherModelsBoardRefusal(513, 514));
    EXPECT_FALSE(programmer->busy());
    EXPECT_EQ(programmer->runsEnded(), 1u) << "no run started";
    EXPECT_EQ(programmer->strandedTypeCode(), 513);
  } else {
    ASSERT_NO_FATAL_FAILURE(waitForTheRun(2));
  }
  EXPECT_EQ(board->blockAddresses(), written) << "a ZDT's program went to the ZD's board";
  EXPECT_TRUE(other->blockAddresses().empty());
}

INSTANTIATE_TEST_SUITE_P(ZdRuns, RecoveryOfAZdtBesideTheZd,
                         ::testing::Values(ZdRun::RefusedBoardPluggedInAgain,
                                           ZdRun::RestartedAsTheCommandWasWritten,
                                           ZdRun::CameUpWithAnother),
                         [](const ::testing::TestParamInfo<ZdRun>& info) {
                           return zdRunName(info.param);
                         });

class PortPage : public ::testing::Test, protected PortWindow {
 public:
  void TearDown() override { finish(); }
  void writeZdxFile() {
    Program program;
    addBytes(program, 0, 64);
    writeFirmwareFile("ZDX/RED.hex", program);
  }
};

// The box takes the reboot command and restarts while the system completes the command's write
// only long after (120 ms, well past its time-out): the run waits for the write's end before it
// judges the box, and the box left its port and its bootloader came up there; the box is updated
// and shown again, and no error is shown.
TEST_F(PortPage, AnUpdateWhoseRebootWriteEndsLateUpdatesTheBox) {
  writeZdxFile();
  // The reboot command's send gives up long before its late write ends.
  timing.rebootCommandTimeoutMs = kCommandTimeoutMs;
  makeProgrammer();
  auto box = h.plug(kZdx, kBlue, kBehind, "1-1");
  box->setRebootWriteEndsLate(120);
  auto loader = sim::SimBootloader::forTypeCode(515);
  loader->appearOnReboot(*box, h.bus());
  auto back = comesBackFrom(*loader, kZdx, kBlue, kLatest);
  ASSERT_NO_FATAL_FAILURE(startWindow());
  ASSERT_NO_FATAL_FAILURE(update());
  ASSERT_NO_FATAL_FAILURE(waitForTheRun(1));
  EXPECT_FALSE(programmer->lastRunFailed());
  EXPECT_TRUE(loader->started());
  EXPECT_TRUE(programmer->strandedRuns().empty()) << "a board left behind a question";
  EXPECT_EQ(dir.read("data/Velmoor/ZDK_log.txt").find("withdrawn"), std::string::npos);
  ASSERT_TRUE(h.idleUntil([&] { return chosenDeviceId() == h.bus().deviceIdOf(back); }));
  DrawnTexts texts;
  h.frame()->invalid();
  h.idle();
  EXPECT_FALSE(texts.contains(firmwareErrorText(uint8_t(FirmwareErrorCode::BoxGone))));
}

// A box that takes the reboot command and stays at work on its port: once the reboot wait is
// over it has refused the command, and the page says so then, not after the whole search for a
// bootloader (here three minutes long, far past the wait for the run); the box is left as it was.
TEST_F(PortPage, ABoxThatRefusesTheRebootCommandGetsErrorSixAtOnce) {
  writeZdxFile();
  timing.searchRetries = 18000;
  makeProgrammer();
  auto box = h.plug(kZdx, kBlue, kBehind, "1-1");
  box->setRefusesReboot(true);
  ASSERT_NO_FATAL_FAILURE(startWindow());
  ASSERT_NO_FATAL_FAILURE(update());
  expectShown(firmwareErrorText(uint8_t(FirmwareErrorCode::BootloaderNotFound)));
  ASSERT_NO_FATAL_FAILURE(waitForTheRun(1));
  EXPECT_FALSE(box->leftBus());
  EXPECT_EQ(EditorHarness::commands(*box, CommandCode::RebootToBootloader).size(), 1u);
  EXPECT_FALSE(firmwareUpdateRunning.load()) << "the boxes' reports are set aside";
}

// "Device Color" green and "Apply Changes" on a blue ZDT: an update with the green file, after
// which the box comes back green. It is known back in that colour at once (the run does not wait
// out its whole wait for a blue box): the run ends and the window shows the box again.
TEST_F(PortPage, AZdtRecolouredByItsUpdateIsKnownBackInItsNewColour) {
  Program program;
  addBytes(program, 0, 64);
  writeFirmwareFile("ZDT/BLUE.hex", program);
  writeFirmwareFile("ZDT/GREEN.hex", program);
  timing.returnWaitMs = 180000;  // far past the wait for the run
  makeProgrammer();
  auto zdt = h.plug(kZdt, kBlue, kBehind);
  h.plug(kZdx, 3, kLatest);
  auto loader = sim::SimBootloader::forTypeCode(514);
  loader->appearOnReboot(*zdt, h.bus());
  auto back = comesBackFrom(*loader, kZdt, kGreen, kLatestOneInput);
  ASSERT_NO_FATAL_FAILURE(startWindow());
  ASSERT_EQ(chosenDeviceId(), h.bus().deviceIdOf(zdt));
  ASSERT_NO_FATAL_FAILURE(pressFirmwareButton(h));
  ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr; }));
  ASSERT_TRUE(page()->colourChooser()->isShown());
  page()->colourChooser()->setSelection(kGreen);
  page()->valueChanged(page()->colourChooser());
  ASSERT_STREQ(page()->updateButton()->getText(), "Apply Changes");
  h.setValue("updt", 1.f);
  // Well within the run's wait for the box.
  ASSERT_NO_FATAL_FAILURE(waitForTheRun(1));
  EXPECT_FALSE(programmer->lastRunFailed());
  EXPECT_TRUE(loader->started());
  EXPECT_FALSE(firmwareUpdateRunning.load());
  ASSERT_TRUE(h.idleUntil([&] { return chosenDeviceId() == h.bus().deviceIdOf(back); }));
}

}  // namespace
}  // namespace zd::test
