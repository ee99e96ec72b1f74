// End to end: a simulated box behind the latest firmware, the firmware page opened through the
// editor's controller, UPDATE pressed, the real worker programming the box through the simulated
// bootloader while the controller's idle shows the progress, and the box back with the new
// firmware, which the page then reports as up to date. Also the ways an update must not go:
// hostile firmware files (refused before the box is touched), a recovery with a box of another
// model open, a retry after a refused block, and the page locked while a run is under way.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "app/app_folders.h"
#include "app/support_address.h"
#include "device/selection.h"
#include "firmware/firmware_page_controller.h"
#include "firmware/firmware_programmer.h"
#include "firmware/firmware_state.h"
#include "firmware/firmware_updater.h"
#include "firmware/firmware_versions.h"
#include "firmware/device_type.h"
#include "sim/sim_bootloader.h"
#include "tests/support/app_fake_env.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/firmware_files.h"
#include "tests/support/model_sim_fixture.h"
#include "tests/support/question_answers.h"
#include "tests/support/temp_dir.h"
#include "tests/support/toolkit_frame.h"
#include "ui/toolkit/vl_confirmation.h"
#include "ui/toolkit/vl_text_button.h"

namespace {

using zd::sim::SimBootloader;

// The editor's dispatcher, as far as the firmware page needs it.
class Dispatcher : public VSTGUI::IControlListener {
 public:
  void valueChanged(VSTGUI::CControl* control) override {
    if (controller != nullptr) controller->handleControl(control);
  }
  FirmwarePageController* controller = nullptr;
};

class FirmwarePageE2E : public zd::test::SimModelFixture {
 protected:
  void SetUp() override {
    SimModelFixture::SetUp();
    dir.write(".config/Velmoor/MIDI Zandrel.key", "SAPATH=" + dir.str() + "/install\n");
    dir.write("install/firmware.key", std::string(zd::test::kTestFirmwareKey) + "\n");
    folders =
        std::make_unique<AppFolders>(zd::test::fakeEnv({{"HOME", dir.str()},
                                                        {"XDG_DATA_HOME", dir.str() + "/data"},
                                                        {"XDG_DATA_DIRS", dir.str() + "/share"}}));
    firmwareRecoveryMode = 0;
    firmwareProgressPercent = 0;
    recoveryWatch = 0;
    FirmwareProgrammerLinks programmerLinks;
    programmerLinks.folders = folders.get();
    programmerLinks.timing = zd::test::quickFirmwareTiming();
    programmer = std::make_unique<FirmwareProgrammer>(programmerLinks);

    frame = std::make_unique<zd::test::ToolkitFrame>(500, 300);
    makeController();
    startIo();
  }

  // The editor's side of the page, working with the fixture's programmer.
  void makeController() {
    FirmwareControllerLinks links;
    links.page.editor = &dispatcher;
    links.page.folders = folders.get();
    links.page.markers = FirmwareMarkers{};
    links.startUpdate = [this](const FirmwareRunStart& run) {
      return programmer->startFirmwareUpdate(run);
    };
    links.updateRunning = [this] { return programmer->busy(); };
    links.programmer = programmer.get();
    controller.reset();
    controller = std::make_unique<FirmwarePageController>(links);
    dispatcher.controller = controller.get();
    programmer->setListener(controller.get());
    controller->attach(frame->frame, VSTGUI::CRect(0, 50, 500, 300), 1.f);
  }

  void TearDown() override {
    if (programmer) programmer->waitForRun();
    programmer.reset();
    controller.reset();
    frame.reset();
    SimModelFixture::TearDown();
    hidManager().setRescanClock({});
    firmwareRecoveryMode = 0;
    recoveryWatch = 0;
  }

  void rescanNow() {
    stopIo();
    hidManager().rescanRequested = 1;
    startIo();
  }
  // From now on the I/O thread looks for boxes every few milliseconds when asked to (a box back
  // from its update is found while the run waits for it).
  void rescanOften() {
    stopIo();
    hidManager().setRescanClock({20, 20});
    hidManager().rescanRequested = 1;
    startIo();
  }

  // The device events that the I/O thread raised for the boxes it found or lost have ended (what
  // they set is all set): it waits for the boxes again.
  static bool eventsEnded() {
    return waitFor([] { return hidManager().ioLoopWaiting(); });
  }

  // The status report box n gives on command 1: its status words and firmware.
  bool readStatus(uint32_t& firmwareWord, int box = 0) {
    VL_HID_Packet old;
    while (hidManager().packetRing.pop(old)) {
    }
    sendDeviceCommand(CommandCode::Refresh, 1.f / 127, box, 0, true, 0);
    return waitFor([&] {
      VL_HID_Packet p;
      while (hidManager().packetRing.pop(p)) {
        if (p.data[0] != uint8_t(ReportId::DeviceStatusFull) || p.device != box) continue;
        setCurrentStatusWords(p.data + 4);
        firmwareWord = uint32_t(p.data[16]) | uint32_t(p.data[17]) << 8 |
                       uint32_t(p.data[18]) << 16 | uint32_t(p.data[19]) << 24;
        return true;
      }
      return false;
    });
  }

  void writeFirmwareText(const std::string& relative, const std::string& text) {
    FirmwareCipher cipher;
    zd::test::setTestKey(cipher);
    const auto bytes = zd::test::encipherText(text, cipher);
    dir.write("install/" + relative, std::string(bytes.begin(), bytes.end()));
  }

  // Plugs a box, waits until the manager has it open, makes it current and gives the page its
  // firmware version.
  std::shared_ptr<zd::sim::SimBox> plugCurrent(int model, int unit, FirmwareVersion firmware) {
    auto box = plug(model, unit, firmware);
    rescanNow();
    const int typeCode = kDeviceCatalogue[model].typeCode;
    EXPECT_TRUE(waitFor([&] { return typeCodeOfDevice(0) == typeCode; }));
    // The manager greets a box it opens with commands from the I/O thread; a command sent while
    // those still run waits for them and may miss its time-out.
    EXPECT_TRUE(eventsEnded());
    chooseCurrentDevice(0);
    deviceCount = 1;
    uint32_t word = 0;
    EXPECT_TRUE(readStatus(word));
    applyFirmwareVersion(devicePort().addressOfDevice(0), 0, word);
    return box;
  }

  // A programmer of this timing in place of the fixture's.
  void useProgrammer(const FirmwareTiming& timing) {
    FirmwareProgrammerLinks links;
    links.folders = folders.get();
    links.timing = timing;
    programmer->setListener(nullptr);
    programmer = std::make_unique<FirmwareProgrammer>(links);
    makeController();
  }

  // The bootloader of a ZDX, which appears when the box reboots.
  std::shared_ptr<SimBootloader> bootloaderFor(zd::sim::SimBox& box) {
    auto loader = SimBootloader::forTypeCode(515);
    loader->appearOnReboot(box, bus);
    return loader;
  }

  // A current ZDX on firmware 2.9, a ZDX file of 64 bytes at each address, and a bootloader that
  // refuses the first block it is sent.
  struct RefusingRig {
    zd::test::Program program;
    std::shared_ptr<zd::sim::SimBox> box;
    std::shared_ptr<SimBootloader> loader;
  };
  RefusingRig zdxWhoseBootloaderRefusesABlock(std::initializer_list<uint32_t> addresses) {
    RefusingRig rig;
    for (uint32_t a : addresses) zd::test::addBytes(rig.program, a, 64);
    writeFirmwareText("ZDX/RED.hex", zd::test::hexText(rig.program));
    FirmwareTiming timing = zd::test::quickFirmwareTiming();
    timing.blockTimeoutMs = 300;
    useProgrammer(timing);
    rig.box = plugCurrent(2, 1, {2, 9, 0, 0});
    rig.loader = bootloaderFor(*rig.box);
    rig.loader->setTrouble(SimBootloader::Trouble::Fail, 1);
    return rig;
  }

  FirmwareUpdater* openPage() {
    firmwarePageRequest = 1;
    controller->idle();
    return controller->page();
  }

  // The editor's idle while the run lasts; calls during() at every pass. The frame's manual
  // clock, which the worker's time-outs read too, moves on with the wall clock.
  void idleWhileRunning(const std::function<void()>& during = {}) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(zd::test::kStateWaitMs);
    do {
      controller->idle();
      if (during) during();
      passTime();
    } while (programmer->busy() && std::chrono::steady_clock::now() < deadline);
    programmer->waitForRun();
    controller->idle();
  }
  void passTime() {
    frame->tick(2);
    frame->idle();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }

  std::string log() const { return dir.read("data/Velmoor/ZDK_log.txt"); }

  zd::test::TempDir dir;
  std::unique_ptr<AppFolders> folders;
  std::unique_ptr<FirmwareProgrammer> programmer;
  Dispatcher dispatcher;
  std::unique_ptr<FirmwarePageController> controller;
  std::unique_ptr<zd::test::ToolkitFrame> frame;
};

TEST_F(FirmwarePageE2E, UpdateFromThePageBringsTheBoxBackWithTheNewFirmware) {
  zd::test::Program program;
  for (uint32_t a : {0x00000u, 0x10000u, 0x20000u, 0x30000u}) zd::test::addBytes(program, a, 64);
  FirmwareCipher cipher;
  zd::test::setTestKey(cipher);
  const auto bytes = zd::test::encipherText(zd::test::hexText(program), cipher);
  dir.write("install/ZDX/RED.hex", std::string(bytes.begin(), bytes.end()));

  FirmwareTiming timing = zd::test::quickFirmwareTiming();
  timing.returnWaitMs = 60000;
  useProgrammer(timing);
  auto box = plug(2, 1, {2, 9, 0, 0});  // a ZDX, blue, behind
  rescanOften();
  ASSERT_TRUE(waitFor([] { return typeCodeOfDevice(0) == 515; }));
  ASSERT_TRUE(eventsEnded());
  chooseCurrentDevice(0);
  deviceCount = 1;
  uint32_t word = 0;
  ASSERT_TRUE(readStatus(word));
  applyFirmwareVersion(devicePort().addressOfDevice(0), 0, word);
  auto loader = SimBootloader::forTypeCode(515);
  loader->appearOnReboot(*box, bus);
  loader->setStartHook([this] { plug(2, 1, {2, 9, 4, 6}); });
  // Each block waits until the idle below has taken the progress of the block before it, so
  // that however slow the machine the page shows it. Ending the idle loop releases the waits.
  auto released = std::make_shared<std::atomic<bool>>(false);
  loader->setBlockObserver([released](uint32_t, size_t) {
    SimModelFixture::waitFor(
        [&] { return firmwareProgressPercent.load() == 0 || released->load(); });
  });

  firmwarePageRequest = 1;
  controller->idle();
  FirmwareUpdater* page = controller->page();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->statusText(), zd::firmware_texts::kAvailable);

  page->valueChanged(page->updateButton());
  EXPECT_FALSE(page->updateButton()->isEnabled());
  // The editor's idle runs while the worker does. The box coming back closes the page (the
  // device event after an update asks for it), so the page is looked up at every pass.
  std::set<std::string> captions;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(zd::test::kStateWaitMs);
  do {
    controller->idle();
    if (FirmwareUpdater* shown = controller->page())
      captions.insert(shown->updateButton()->getText());
    frame->idle();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  } while (programmer->busy() && std::chrono::steady_clock::now() < deadline);
  *released = true;
  programmer->waitForRun();
  // The device event that welcomed the box back ended the run's wait, and goes on (asking the page
  // to close, counting the boxes).
  ASSERT_TRUE(eventsEnded());

  // 25 % may come in one idle with the programming state, which then shows; 50 % comes alone.
  EXPECT_TRUE(captions.count("Programming 50%"));
  EXPECT_EQ(loader->flash()[0x20000], program[0x20000]);
  EXPECT_TRUE(loader->started());

  // The box came back with the new firmware while the run waited for it: the page closes, and
  // opened again it finds the box up to date.
  EXPECT_FALSE(programmer->lastRunLeftWork());
  EXPECT_FALSE(firmwareUpdateRunning.load());
  controller->idle();
  EXPECT_FALSE(controller->pageShown());
  chooseCurrentDevice(0);
  ASSERT_TRUE(readStatus(word));
  applyFirmwareVersion(devicePort().addressOfDevice(0), 0, word);
  EXPECT_EQ(word, (FirmwareVersion{2, 9, 4, 6}.packed()));
  EXPECT_TRUE(isDeviceFirmwareUpToDate(devicePort().addressOfDevice(0)));
  firmwarePageRequest = 1;
  controller->idle();
  page = controller->page();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->statusText(), zd::firmware_texts::kUpToDate);
  EXPECT_EQ(page->versionText(0), "Current Firmware: 2.9.4.6");
  EXPECT_FALSE(page->updateButton()->isShown());
}

// Firmware files that must never reach a box: each is refused with error 5 when UPDATE is
// pressed, the log names the line, the box is never asked to reboot and its bootloader sees
// nothing.
TEST_F(FirmwarePageE2E, HostileFirmwareFilesAreRefusedBeforeTheBoxIsTouched) {
  using zd::test::hexEndRecord;
  using zd::test::hexLinearAddress;
  using zd::test::hexRecord;
  const std::string first = hexRecord(0, 0x0000, {0x12, 0x34, 0x56, 0x78});
  const std::string second = hexRecord(0, 0x0004, {0x9A, 0xBC, 0xDE, 0xF0});
  const std::string end = hexEndRecord();
  const auto cut = [](const std::string& line) { return line.substr(0, line.size() - 1); };
  std::string badAddress = hexLinearAddress(0x0001);
  badAddress[badAddress.size() - 2] ^= 1;  // the checksum's last digit
  std::string nul = second;
  nul[11] = '\0';
  std::string longLine = cut(second);
  longLine.resize(1024, ' ');
  longLine += "\n";
  struct Case {
    const char* what;
    std::string text;
    int line;  // the line the log names; 0: the file loads but holds no program at its start
  };
  const std::vector<Case> cases = {
      {"end record only", end, 0},
      {"data at 0x7DFE", first + hexRecord(0, 0x7DFE, {0x01, 0x02}) + end, 2},
      {"a record ending at 0xFFFFFF + 1",
       first + hexLinearAddress(0x00FF) + hexRecord(0, 0xFFFF, {0x01}) + end, 3},
      {"overlapping records", first + hexRecord(0, 0x0002, {0x01, 0x02, 0x03}) + end, 2},
      {"two records on one line", cut(first) + second + end, 1},
      {"junk after a checksum", first + cut(second) + "  ;\n" + end, 2},
      {"a mis-summed address record", first + badAddress + second + end, 2},
      {"an end record with a wrong checksum", first + second + ":00000001FE\n", 3},
      {"a 1025-byte line", first + longLine + end, 2},
      {"a NUL inside a record", first + nul + end, 2},
  };
  auto box = plugCurrent(0, 0, {2, 9, 0, 0});  // a ZD, red: the smallest flash
  auto loader = SimBootloader::forTypeCode(513);
  loader->appearOnReboot(*box, bus);
  writeFirmwareText("ZD/RED.hex", first + end);
  FirmwareUpdater* page = openPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->statusText(), zd::firmware_texts::kAvailable);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFirmwareText("ZD/RED.hex", c.text);
    const size_t logged = log().size();
    ASSERT_TRUE(page->updateButton()->isEnabled());
    page->valueChanged(page->updateButton());
    idleWhileRunning();
    ASSERT_EQ(controller->page(), page);
    EXPECT_EQ(page->statusText(), "Error reading firmware file");
    EXPECT_STREQ(page->updateButton()->getText(), "Error");
    const std::string run = log().substr(logged);
    if (c.line > 0)
      EXPECT_NE(run.find("Warning, HEX parse error line " + std::to_string(c.line) + ":"),
                std::string::npos)
          << run;
    else
      EXPECT_NE(run.find("ERROR: The firmware file holds no program at its start"),
                std::string::npos)
          << run;
  }
  EXPECT_FALSE(received(*box, uint8_t(CommandCode::RebootToBootloader)));
  EXPECT_TRUE(loader->blockAddresses().empty());
  EXPECT_FALSE(firmwareUpdateRunning.load());
  EXPECT_EQ(typeCodeOfDevice(0), 513) << "the box runs its program as before";
}

// "Recover Device" with a box of another model open: the box is left alone, the user is asked
// first, and only a bootloader brought by the program button takes the picked model's firmware.
// With the picked model open, the box is sent into its bootloader and programmed.
TEST_F(FirmwarePageE2E, RecoveryLeavesABoxOfAnotherModelAlone) {
  zd::test::Program program;
  zd::test::addBytes(program, 0, 200);
  writeFirmwareText("ZD/RED.hex", zd::test::hexText(program));
  writeFirmwareText("ZDX/RED.hex", zd::test::hexText(program));
  auto zdx = plugCurrent(2, 0, {2, 9, 4, 6});  // healthy and up to date
  firmwareRecoveryMode = 2;
  controller->idle();
  FirmwareUpdater* page = controller->page();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->serviceMode());
  page->typePicker()->setTypeCode(513);  // the ZD row
  page->valueChanged(page->typePicker());

  // Cancel: nothing starts, nothing is sent.
  page->valueChanged(page->updateButton());
  VLConfirmation* question = page->recoveryConfirmation();
  ASSERT_NE(question, nullptr);
  EXPECT_STREQ(question->getQuestion(),
               "This box is a ZDX, not a ZD. Recover a ZD with its PROGRAM BUTTON?");
  question->valueChanged(question->getCancelButton());
  EXPECT_EQ(page->recoveryConfirmation(), nullptr);
  EXPECT_FALSE(programmer->busy());

  // OK: the recovery waits for a bootloader; the ZDX is not asked to reboot.
  page->valueChanged(page->updateButton());
  question = page->recoveryConfirmation();
  ASSERT_NE(question, nullptr);
  zd::test::answerOk(question);
  EXPECT_TRUE(programmer->busy());
  EXPECT_EQ(page->statusText(), zd::firmware_texts::kPressProgram);
  auto zdLoader = SimBootloader::forTypeCode(513);
  bool pressed = false;
  idleWhileRunning([&] {
    if (firmwareUpdateRunning.load() && !pressed) {
      pressed = true;
      zdLoader->plugInto(bus);  // the ZD's program button, once the run waits
    }
  });
  EXPECT_TRUE(zdLoader->started());
  EXPECT_EQ(zdLoader->rejectedReports(), 0);
  EXPECT_EQ(zdLoader->flash()[199], program[199]);
  EXPECT_FALSE(received(*zdx, uint8_t(CommandCode::RebootToBootloader)));

  // The picked model open: asked nothing, rebooted and programmed.
  bus.unplugAll();
  auto zdx2 = plugCurrent(2, 0, {2, 9, 4, 6});
  controller->hidePage();
  firmwareRecoveryMode = 2;
  controller->idle();
  page = controller->page();
  ASSERT_NE(page, nullptr);
  auto loader = SimBootloader::forTypeCode(515);
  loader->appearOnReboot(*zdx2, bus);
  page->typePicker()->setTypeCode(515);
  page->valueChanged(page->typePicker());
  page->valueChanged(page->updateButton());
  EXPECT_EQ(page->recoveryConfirmation(), nullptr);
  idleWhileRunning();
  EXPECT_TRUE(received(*zdx2, uint8_t(CommandCode::RebootToBootloader)));
  EXPECT_TRUE(loader->started());
  EXPECT_EQ(loader->rejectedReports(), 0);
}

// A block the bootloader refuses ends the run with error 1 while the box waits in its
// bootloader. The page then offers that box's retry, naming its model; UPDATE, whose box is gone,
// starts nothing. The retry goes straight to the bootloader with the failed run's file and
// programs the box; the box is asked to reboot only once.
TEST_F(FirmwarePageE2E, ARetryAfterARefusedBlockProgramsTheBox) {
  auto [program, box, loader] = zdxWhoseBootloaderRefusesABlock({0x00000u, 0x10000u, 0x20000u});
  loader->setStartHook([this] { plug(2, 1, {2, 9, 4, 6}); });
  FirmwareUpdater* page = openPage();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->retryButton()->isShown());
  page->valueChanged(page->updateButton());
  idleWhileRunning();
  ASSERT_EQ(controller->page(), page);
  EXPECT_EQ(page->statusText(), std::string("Fatal error, email ") + zd::kSupportAddress);
  EXPECT_FALSE(loader->started());
  // The box waits in its bootloader: the manager no longer has it.
  rescanNow();
  ASSERT_TRUE(waitFor([] { return typeCodeOfDevice(0) == 0; }));
  ASSERT_TRUE(eventsEnded());
  controller->idle();
  frame->idle();  // the labels take their texts when drawn
  EXPECT_EQ(page->strandedShown(), 515);
  EXPECT_TRUE(page->strandedLabel()->isShown());
  EXPECT_EQ(std::string(page->strandedLabel()->getText()),
            "A ZDX waits in its bootloader after a failed update.");
  EXPECT_TRUE(page->retryButton()->isShown());
  EXPECT_TRUE(page->retryButton()->isEnabled());
  EXPECT_STREQ(page->retryButton()->getText(), "Retry ZDX");
  EXPECT_FALSE(page->updateButton()->isEnabled());
  // UPDATE belongs to the page's box, which is gone: nothing starts.
  dispatcher.valueChanged(page->updateButton());
  EXPECT_FALSE(programmer->busy());
  EXPECT_EQ(page->statusText(), "The box to update is no longer connected.");

  loader->setTrouble(SimBootloader::Trouble::None, 0);
  dispatcher.valueChanged(page->retryButton());
  EXPECT_TRUE(programmer->busy() || loader->started());
  idleWhileRunning();
  EXPECT_TRUE(loader->started());
  EXPECT_EQ(loader->rejectedReports(), 0);
  for (const auto& [address, value] : program) ASSERT_EQ(loader->flash()[address], value);
  const auto written = box->written();
  EXPECT_EQ(std::count_if(written.begin(), written.end(),
                          [](const zd::sim::Report& r) {
                            return !r.empty() && r[0] == uint8_t(CommandCode::RebootToBootloader);
                          }),
            1);
  // The retry is offered no more: the programmer forgot the stranded run, and the page, unless
  // the box's return closed it already, hides the button.
  controller->idle();
  EXPECT_EQ(programmer->strandedTypeCode(), 0);
  if (FirmwareUpdater* shown = controller->page()) {
    EXPECT_FALSE(shown->retryButton()->isShown());
  }
}

// The box left in its bootloader, brought back at work by hand (its bootloader gone, the box on
// the bus again): the page no longer offers its retry, while no bootloader may be the box.
TEST_F(FirmwarePageE2E, AStrandedBoxBackAtWorkIsNoLongerOffered) {
  auto [program, box, loader] = zdxWhoseBootloaderRefusesABlock({0x00000u, 0x10000u});
  FirmwareUpdater* page = openPage();
  ASSERT_NE(page, nullptr);
  page->valueChanged(page->updateButton());
  idleWhileRunning();
  ASSERT_EQ(programmer->strandedTypeCode(), 515);
  controller->idle();
  EXPECT_EQ(page->strandedShown(), 515);

  bus.unplug(loader);
  auto back = plug(2, 1, {2, 9, 0, 0});
  rescanNow();
  ASSERT_TRUE(waitFor([&] {
    return hidManager().deviceWithId(bus.deviceIdOf(back)) >= 0 && deviceCount.load() == 1;
  }));
  ASSERT_TRUE(eventsEnded());
  controller->idle();
  EXPECT_TRUE(programmer->strandedBoxBack());
  EXPECT_FALSE(programmer->boxLeftInBootloader());
  page = openPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->strandedShown(), 0);
  EXPECT_FALSE(page->retryButton()->isShown());
}

// A ZDX's update fails at a refused block, then a ZD's does too: the page shows both, each in a
// row of its own with its retry, the page's own model (the ZD) first. Each retry programs its own
// box's bootloader and no other, and its row goes.
TEST_F(FirmwarePageE2E, TwoBoxesLeftInTheirBootloadersAreOfferedEachWithItsRetry) {
  auto zdx = zdxWhoseBootloaderRefusesABlock({0x00000u, 0x10000u});
  FirmwareUpdater* page = openPage();
  ASSERT_NE(page, nullptr);
  page->valueChanged(page->updateButton());
  idleWhileRunning();
  ASSERT_EQ(programmer->strandedTypeCode(), 515);

  zd::test::Program zdProgram;
  zd::test::addBytes(zdProgram, 0, 64);
  zd::test::addBytes(zdProgram, 0x400, 64);
  writeFirmwareText("ZD/RED.hex", zd::test::hexText(zdProgram));
  auto zdBox = plugCurrent(0, 0, {2, 9, 0, 0});
  auto zdLoader = SimBootloader::forTypeCode(513);
  zdLoader->appearOnReboot(*zdBox, bus);
  zdLoader->setTrouble(SimBootloader::Trouble::Fail, 1);
  controller->hidePage();
  page = openPage();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->modelText(), "ZD");
  page->valueChanged(page->updateButton());
  idleWhileRunning();
  ASSERT_EQ(programmer->strandedRuns().size(), 2u);
  ASSERT_EQ(page->strandedRows().size(), 2u);
  EXPECT_EQ(page->strandedRows()[0].typeCode, 513);
  EXPECT_EQ(page->strandedRows()[1].typeCode, 515);
  {
    zd::test::DrawnTexts drawn;
    frame->frame->invalid();
    frame->drawAll();
    for (const char* text : {"A ZD waits in its bootloader after a failed update.", "Retry ZD",
                             "A ZDX waits in its bootloader after a failed update.", "Retry ZDX"})
      EXPECT_TRUE(drawn.contains(text)) << text;
  }

  // The ZDX's retry, in the second row: the ZDX's bootloader alone.
  zdx.loader->setTrouble(SimBootloader::Trouble::None, 0);
  dispatcher.valueChanged(page->retryButton(1));
  idleWhileRunning();
  EXPECT_TRUE(zdx.loader->started());
  for (const auto& [address, value] : zdx.program) ASSERT_EQ(zdx.loader->flash()[address], value);
  EXPECT_EQ(zdLoader->blockAddresses(), (std::vector<uint32_t>{0})) << "the ZD got nothing more";
  ASSERT_EQ(page->strandedRows().size(), 1u);
  EXPECT_EQ(page->strandedRows()[0].typeCode, 513);

  zdLoader->setTrouble(SimBootloader::Trouble::None, 0);
  dispatcher.valueChanged(page->retryButton(0));
  idleWhileRunning();
  EXPECT_TRUE(zdLoader->started());
  for (const auto& [address, value] : zdProgram) ASSERT_EQ(zdLoader->flash()[address], value);
  EXPECT_TRUE(page->strandedRows().empty());
  EXPECT_FALSE(page->retryButton(0)->isShown());
}

// UPDATE on a ZD whose reboot brings up its own bootloader and a ZDT's at once: error 8, and the
// page says that a ZD waits in its bootloader. The ZD, plugged in again, comes back running its
// program (its bootloader gone) while the ZDT's waits: the page no longer says that the ZD waits,
// only that the bootloader on the bus may be it, and the retry asks about that bootloader as one
// that has waited since the update failed, not one that came up since.
TEST_F(FirmwarePageE2E, OnceTheBoxIsBackThePageSaysOnlyWhatTheBusShows) {
  zd::test::Program program;
  zd::test::addBytes(program, 0, 64);
  writeFirmwareText("ZD/RED.hex", zd::test::hexText(program));
  FirmwareTiming timing = zd::test::quickFirmwareTiming();
  timing.searchRetries = 50;
  useProgrammer(timing);
  auto box = plugCurrent(0, 0, {2, 9, 0, 0});
  auto own = SimBootloader::forTypeCode(513);
  auto zdt = SimBootloader::forTypeCode(514);
  box->setRebootHook([this, own, zdt] {
    own->plugInto(bus);
    zdt->plugInto(bus);
  });
  FirmwareUpdater* page = openPage();
  ASSERT_NE(page, nullptr);
  page->valueChanged(page->updateButton());
  idleWhileRunning();
  ASSERT_EQ(page->statusText(), firmwareErrorText(uint8_t(FirmwareErrorCode::SeveralBootloaders)));
  const auto shows = [&](const std::string& notice) {
    zd::test::DrawnTexts drawn;
    frame->frame->invalid();
    frame->drawAll();
    return drawn.contains(notice) && drawn.contains("Retry ZD");
  };
  EXPECT_TRUE(shows("A ZD waits in its bootloader after a failed update."));

  bus.unplug(own);
  auto back = plug(0, 0, {2, 9, 0, 0});  // the ZD, running its program
  rescanNow();
  ASSERT_TRUE(waitFor([&] { return hidManager().deviceWithId(bus.deviceIdOf(back)) >= 0; }));
  ASSERT_TRUE(eventsEnded());
  controller->idle();
  EXPECT_TRUE(programmer->strandedBoxBack());
  ASSERT_EQ(page->strandedRows().size(), 1u);
  EXPECT_TRUE(page->strandedRows()[0].mayBe);
  EXPECT_TRUE(shows("A box in its bootloader may be the ZD."));
  EXPECT_FALSE(shows("A ZD waits in its bootloader after a failed update."));
  ASSERT_EQ(controller->handleControl(page->retryButton()), FirmwareControlResult::ConfirmRetry);
  EXPECT_EQ(controller->retryQuestion(),
            "A box has waited in its bootloader since the ZD's update failed. Is it the ZD? "
            "Cancel: no.");
  // It is a ZDT: Cancel writes nothing, and the ZD's run is kept.
  controller->retryAnswered(false);
  controller->idle();
  EXPECT_FALSE(programmer->busy());
  EXPECT_TRUE(zdt->blockAddresses().empty());
  EXPECT_EQ(programmer->strandedTypeCode(), 513);
}

// While a run is under way the page stays and takes no clicks: "X" is disabled, requests to
// close it wait, and a window opened meanwhile shows it again. The outcome of a run that failed
// while no page was shown waits for the next page.
TEST_F(FirmwarePageE2E, ThePageIsLockedWhileARunIsUnderWay) {
  zd::test::Program program;
  zd::test::addBytes(program, 0, 64);
  writeFirmwareText("ZDX/RED.hex", zd::test::hexText(program));
  FirmwareTiming timing = zd::test::quickFirmwareTiming();
  // On the frame's manual clock, which stands still while the test looks at the page.
  timing.firstBlockTimeoutMs = 1000;
  useProgrammer(timing);
  auto box = plugCurrent(2, 1, {2, 9, 0, 0});
  auto loader = bootloaderFor(*box);
  loader->setTrouble(SimBootloader::Trouble::Stall, 0);  // the first block is held
  FirmwareUpdater* page = openPage();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->closeButton()->isEnabled());
  page->valueChanged(page->updateButton());
  ASSERT_TRUE(loader->waitForHeldWrite(zd::test::kStateWaitMs));
  controller->idle();
  EXPECT_TRUE(page->lockedForRun());
  EXPECT_FALSE(page->closeButton()->isEnabled());
  EXPECT_FALSE(page->updateButton()->isEnabled());
  if (page->wipeButton() != nullptr) {
    EXPECT_FALSE(page->wipeButton()->isEnabled());
  }

  firmwarePageRequest = -1;
  controller->idle();
  controller->hidePage();
  EXPECT_EQ(controller->page(), page) << "the page stays while the box is programmed";
  // The window closed and opened again: the run shows at once.
  controller->detach();
  EXPECT_FALSE(controller->pageShown());
  controller->attach(frame->frame, VSTGUI::CRect(0, 50, 500, 300), 1.f);
  controller->idle();
  page = controller->page();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->lockedForRun());

  // The run fails (the held block times out) while no page is shown; the next page shows its
  // outcome.
  controller->detach();
  while (programmer->busy()) passTime();
  programmer->waitForRun();
  for (int i = 0; i < 5; ++i) controller->idle();
  controller->attach(frame->frame, VSTGUI::CRect(0, 50, 500, 300), 1.f);
  page = openPage();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->lockedForRun());
  EXPECT_TRUE(page->closeButton()->isEnabled());
  EXPECT_EQ(page->statusText(), std::string("Fatal error, email ") + zd::kSupportAddress);
  EXPECT_STREQ(page->updateButton()->getText(), "Error");
}

// UPDATE of a box that is not box 0: with a ZD at box 0 and a ZDX behind at box 1, the page built
// for the ZDX updates the ZDX, and the ZD is never asked to reboot.
TEST_F(FirmwarePageE2E, UpdateOfTheSecondBoxProgramsThatBox) {
  zd::test::Program program;
  zd::test::addBytes(program, 0, 64);
  zd::test::addBytes(program, 0x10000, 64);
  writeFirmwareText("ZDX/RED.hex", zd::test::hexText(program));
  auto zd = plug(0, 0, {2, 9, 1, 6});
  auto zdx = plug(2, 1, {2, 9, 0, 0});
  rescanNow();
  ASSERT_TRUE(waitFor([] { return typeCodeOfDevice(0) == 513 && typeCodeOfDevice(1) == 515; }));
  ASSERT_TRUE(eventsEnded());
  chooseCurrentDevice(1);
  deviceCount = 2;
  uint32_t word = 0;
  ASSERT_TRUE(readStatus(word, 1));
  applyFirmwareVersion(devicePort().addressOfDevice(1), 0, word);
  auto loader = bootloaderFor(*zdx);
  loader->setStartHook([this] { plug(2, 1, {2, 9, 4, 6}); });

  FirmwareUpdater* page = openPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->statusText(), zd::firmware_texts::kAvailable);
  page->valueChanged(page->updateButton());
  idleWhileRunning();
  EXPECT_TRUE(received(*zdx, uint8_t(CommandCode::RebootToBootloader)));
  EXPECT_FALSE(received(*zd, uint8_t(CommandCode::RebootToBootloader)));
  EXPECT_TRUE(loader->started());
  EXPECT_EQ(loader->rejectedReports(), 0);
  for (const auto& [address, value] : program) ASSERT_EQ(loader->flash()[address], value);
  EXPECT_EQ(typeCodeOfDevice(0), 513) << "the ZD runs its program as before";
}

// "Recover Device" with the one open box of the picked model, while another box of the same flash
// size waits in its bootloader: the run sends the box the reboot command itself and takes only
// the bootloader that comes up after it, however late, never the one that was waiting. The box
// comes back with its program and is not sent into its bootloader again.
TEST_F(FirmwarePageE2E, RecoverDeviceTakesTheBootloaderItsBoxBecame) {
  zd::test::Program program;
  zd::test::addBytes(program, 0, 200);
  writeFirmwareText("ZD/RED.hex", zd::test::hexText(program));
  auto waiting = SimBootloader::forTypeCode(514);  // a ZDT, in its bootloader before
  waiting->plugInto(bus);
  auto box = plugCurrent(0, 0, {2, 9, 1, 6});
  auto own = SimBootloader::forTypeCode(513);
  std::shared_ptr<zd::sim::SimBox> back;
  own->setStartHook([&] { back = plug(0, 0, {2, 9, 1, 6}); });

  firmwareRecoveryMode = 2;
  controller->idle();
  FirmwareUpdater* page = controller->page();
  ASSERT_NE(page, nullptr);
  page->typePicker()->setTypeCode(513);  // the ZD row: the open box's own model
  page->valueChanged(page->typePicker());
  page->valueChanged(page->updateButton());
  EXPECT_EQ(page->recoveryConfirmation(), nullptr);
  int searchedSince = -1;  // the bus's look count when the box left for its bootloader
  bool plugged = false;
  idleWhileRunning([&] {
    if (searchedSince < 0 && received(*box, uint8_t(CommandCode::RebootToBootloader)))
      searchedSince = bus.enumerations();
    // Late: once the run has looked at the bus several times since the box left.
    if (searchedSince >= 0 && !plugged && bus.enumerations() > searchedSince + 5) {
      plugged = true;
      own->plugInto(bus);
    }
  });
  const auto written = box->written();
  EXPECT_EQ(std::count_if(written.begin(), written.end(),
                          [](const zd::sim::Report& r) {
                            return !r.empty() && r[0] == uint8_t(CommandCode::RebootToBootloader);
                          }),
            1);
  EXPECT_TRUE(waiting->blockAddresses().empty()) << "the waiting ZDT is left alone";
  EXPECT_FALSE(waiting->started());
  EXPECT_TRUE(own->started());
  EXPECT_EQ(own->rejectedReports(), 0);
  for (const auto& [address, value] : program) ASSERT_EQ(own->flash()[address], value);

  rescanNow();
  ASSERT_TRUE(waitFor([] { return !firmwareUpdateRunning.load(); }));
  ASSERT_NE(back, nullptr);
  EXPECT_FALSE(received(*back, uint8_t(CommandCode::RebootToBootloader)));
}

}  // namespace
