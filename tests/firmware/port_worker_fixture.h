// The programmer with the HID manager's I/O thread running on a simulated bus, boxes and
// bootloaders plugged into USB ports: what the probes of its port rules and held boards share.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/app_folders.h"
#include "device/command.h"
#include "device/device_port.h"
#include "device/selection.h"
#include "device/updated_box.h"
#include "firmware/firmware_programmer.h"
#include "firmware/firmware_state.h"
#include "sim/sim_bootloader.h"
#include "tests/support/app_fake_env.h"
#include "tests/support/firmware_files.h"
#include "tests/support/firmware_listener.h"
#include "tests/support/model_sim_fixture.h"
#include "tests/support/temp_dir.h"

namespace zd::test {

inline constexpr int kZdModel = 0;   // model index, type code 513
inline constexpr int kZdtModel = 1;  // type code 514
inline constexpr FirmwareVersion kLatestFirmware{2, 9, 4, 6};

class PortProbeWorker : public SimModelFixture {
 protected:
  void SetUp() override {
    SimModelFixture::SetUp();
    dir.write("share/zandrel/firmware/firmware.key", std::string(kTestFirmwareKey) + "\n");
    folders = std::make_unique<AppFolders>(fakeEnv({{"HOME", dir.str()},
                                                    {"XDG_DATA_HOME", dir.str() + "/data"},
                                                    {"XDG_DATA_DIRS", dir.str() + "/share"}}));
    firmwareColorIndex = -1;
    firmwareUsageOverride = 0;
    firmwareRecoveryMode = 0;
    recoveryWatch = 0;
    timing = quickFirmwareTiming();
    timing.searchRetries = 40;
    timing.firstBlockTimeoutMs = 3000;
    timing.blockTimeoutMs = 3000;
    timing.returnWaitMs = 0;
    startIo();
  }
  void TearDown() override {
    if (programmer_) programmer_->waitForRun();
    programmer_.reset();
    SimModelFixture::TearDown();
    firmwareRecoveryMode = 0;
    firmwareUsageOverride = 0;
    firmwareColorIndex = -1;
    recoveryWatch = 0;
    pendingDeviceColour = -1;
    autoUpdateEnabledQuery = +[] { return false; };
    resetAfterUpdateArmed = false;
    zd::forgetUpdatedBoxes();
  }

  // The program starts again: the next programmer() is a new one, which knows nothing of the
  // runs before.
  void restart() {
    if (programmer_) programmer_->waitForRun();
    programmer_.reset();
  }

  FirmwareProgrammer& programmer() {
    if (!programmer_) {
      FirmwareProgrammerLinks links;
      links.folders = folders.get();
      links.timing = timing;
      programmer_ = std::make_unique<FirmwareProgrammer>(links);
      programmer_->setListener(&listener);
    }
    return *programmer_;
  }

  // A program of 64 bytes at each address, as the firmware file named.
  Program programFile(const std::string& name, std::initializer_list<uint32_t> blocks = {0}) {
    Program program;
    for (uint32_t at : blocks) addBytes(program, at, 64);
    dir.write("data/Velmoor/firmware/" + name, firmwareFileBytes(program));
    return program;
  }

  // The box plugged into the port, open, greeted and the current box.
  std::shared_ptr<sim::SimBox> plugOpen(std::shared_ptr<sim::SimBox> box, const std::string& port) {
    box->attach(&bus);
    bus.plug(box, port);
    hidManager().rescanRequested = 1;
    const std::string id = bus.deviceIdOf(box);
    EXPECT_TRUE(waitFor([&] {
      if (hidManager().deviceWithId(id) < 0) hidManager().rescanRequested = 1;
      return hidManager().deviceWithId(id) >= 0;
    }));
    EXPECT_TRUE(waitFor([] { return hidManager().ioLoopWaiting(); }));
    chooseCurrentDevice(hidManager().deviceWithId(id));
    return box;
  }
  // Until what was sent to the box before has gone through: one more report went through behind.
  static void drain(const std::string& id) {
    const Report64 refresh = buildCommandReport(uint8_t(CommandCode::Refresh), 0.f, 0, 0);
    hidManager().sendReportToDevice(id, refresh.data(), kReportSize, 120000);
  }
  // An update of the open box with this device id.
  void startUpdate(const std::string& id) {
    FirmwareRunStart start;
    start.box = devicePort().addressOfDevice(hidManager().deviceWithId(id));
    ASSERT_FALSE(start.box.deviceId.empty());
    ASSERT_TRUE(programmer().startFirmwareUpdate(start));
  }
  // "Recover Device" of this model with no box to reboot: the run takes the bootloader of the
  // model's size that is, or comes, on the bus.
  void startRecovery(int typeCode) {
    firmwareRecoveryMode = 1;
    FirmwareRunStart start;
    start.colourIndex = 0;
    start.usageOverride = uint32_t(typeCode);
    ASSERT_TRUE(programmer().startFirmwareUpdate(start));
  }
  void recover(int typeCode) {
    ASSERT_NO_FATAL_FAILURE(startRecovery(typeCode));
    programmer().waitForRun();
    firmwareRecoveryMode = 0;
  }
  static std::vector<uint8_t> flashOf(const Program& program, uint32_t codeSize) {
    std::vector<uint8_t> flash(codeSize, 0xFF);
    for (const auto& [address, value] : program)
      if (address < codeSize) flash[address] = value;
    return flash;
  }
  static bool sentReboot(const zd::sim::SimDevice& box) {
    return received(box, uint8_t(CommandCode::RebootToBootloader));
  }
  std::string log() const { return dir.read("data/Velmoor/ZDK_log.txt"); }

  TempDir dir;
  std::unique_ptr<AppFolders> folders;
  FirmwareTiming timing;
  RecordingListener listener;

 private:
  std::unique_ptr<FirmwareProgrammer> programmer_;
};

}  // namespace zd::test
