// End to end: a simulated box behind the latest firmware, the firmware page opened through the
// editor's controller, UPDATE pressed, the real worker programming the box through the simulated
// bootloader while the controller's idle shows the progress, and the box back with the new
// firmware, which the page then reports as up to date.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "app/app_folders.h"
#include "device/selection.h"
#include "firmware/firmware_page_controller.h"
#include "firmware/firmware_programmer.h"
#include "firmware/firmware_state.h"
#include "firmware/firmware_updater.h"
#include "firmware/firmware_versions.h"
#include "sim/sim_bootloader.h"
#include "tests/support/app_fake_env.h"
#include "tests/support/firmware_files.h"
#include "tests/support/model_sim_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/toolkit_frame.h"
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

    FirmwareControllerLinks links;
    links.page.editor = &dispatcher;
    links.page.folders = folders.get();
    links.page.markers = FirmwareMarkers{};
    links.startUpdate = [this](int32_t colour, uint32_t type) {
      return programmer->startFirmwareUpdate(colour, type);
    };
    controller = std::make_unique<FirmwarePageController>(links);
    dispatcher.controller = controller.get();
    programmer->setListener(controller.get());
    frame = std::make_unique<zd::test::ToolkitFrame>(500, 300);
    controller->attach(frame->frame, VSTGUI::CRect(0, 50, 500, 300), 1.f);
    startIo();
  }

  void TearDown() override {
    if (programmer) programmer->waitForRun();
    programmer.reset();
    controller.reset();
    frame.reset();
    SimModelFixture::TearDown();
    firmwareRecoveryMode = 0;
    recoveryWatch = 0;
  }

  void rescanNow() {
    stopIo();
    hidManager().rescanRequested = 1;
    startIo();
  }

  // The status report the box gives on command 1: its status words and firmware.
  bool readStatus(uint32_t& firmwareWord) {
    VL_HID_Packet old;
    while (hidManager().packetRing.pop(old)) {
    }
    sendDeviceCommand(CommandCode::Refresh, 1.f / 127, 0, 0, true, 0);
    return waitFor([&] {
      VL_HID_Packet p;
      while (hidManager().packetRing.pop(p)) {
        if (p.data[0] != uint8_t(ReportId::DeviceStatusFull)) continue;
        setCurrentStatusWords(p.data + 4);
        firmwareWord = uint32_t(p.data[16]) | uint32_t(p.data[17]) << 8 |
                       uint32_t(p.data[18]) << 16 | uint32_t(p.data[19]) << 24;
        return true;
      }
      return false;
    });
  }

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

  auto box = plug(2, 1, {2, 9, 0, 0});  // a ZDX, blue, behind
  rescanNow();
  ASSERT_TRUE(waitFor([] { return typeCodeOfDevice(0) == 515; }));
  currentDevice = 0;
  deviceCount = 1;
  uint32_t word = 0;
  ASSERT_TRUE(readStatus(word));
  applyFirmwareVersion(0, 0, word);
  auto loader = SimBootloader::forTypeCode(515);
  loader->appearOnReboot(*box, bus);
  loader->setStartHook([this] { plug(2, 1, {2, 9, 4, 6}); });
  // Each block waits (a while at most) until the idle below has taken the progress of the block
  // before it, so that however slow the machine the page shows it.
  loader->setBlockObserver([](uint32_t, size_t) {
    SimModelFixture::waitFor([] { return firmwareProgressPercent.load() == 0; }, 3000);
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
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  do {
    controller->idle();
    if (FirmwareUpdater* shown = controller->page())
      captions.insert(shown->updateButton()->getText());
    frame->idle();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  } while (programmer->busy() && std::chrono::steady_clock::now() < deadline);
  programmer->waitForRun();

  // 25 % may come in one idle with the programming state, which then shows; 50 % comes alone.
  EXPECT_TRUE(captions.count("Programming 50%"));
  EXPECT_EQ(loader->flash()[0x20000], program[0x20000]);
  EXPECT_TRUE(loader->started());

  // The box comes back with the new firmware: the page closes, and opened again it finds the
  // box up to date.
  rescanNow();
  ASSERT_TRUE(waitFor([] { return !firmwareUpdateRunning.load(); }));
  controller->idle();
  EXPECT_FALSE(controller->pageShown());
  currentDevice = 0;
  ASSERT_TRUE(readStatus(word));
  applyFirmwareVersion(0, 0, word);
  EXPECT_EQ(word, (FirmwareVersion{2, 9, 4, 6}.packed()));
  EXPECT_TRUE(isDeviceFirmwareUpToDate(0));
  firmwarePageRequest = 1;
  controller->idle();
  page = controller->page();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->statusText(), zd::firmware_texts::kUpToDate);
  EXPECT_EQ(page->versionText(0), "Current Firmware: 2.9.4.6");
  EXPECT_FALSE(page->updateButton()->isShown());
}

}  // namespace
