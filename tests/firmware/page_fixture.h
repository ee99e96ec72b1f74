// The firmware page on an offscreen frame with a box that exists only as a device port (type
// code, colour, status word and firmware as the test sets them), a temporary install folder, a
// recording command sender, a recording editor and a loader check the test switches.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_folders.h"
#include "device/device_port.h"
#include "device/hid_platform.h"
#include "device/model_layout.h"
#include "device/selection.h"
#include "firmware/firmware_state.h"
#include "firmware/firmware_updater.h"
#include "firmware/loader_check.h"
#include "tests/support/app_fake_env.h"
#include "tests/support/control_recorder.h"
#include "tests/support/temp_dir.h"
#include "tests/support/toolkit_frame.h"
#include "tests/support/box_numbers.h"

namespace zd::test {

// A command report as the box received it: its code, value and input byte, and the box it was
// addressed to (the device id, or "#n" for box number n).
struct SentCommand {
  CommandCode code;
  float value;
  std::string box;
  int input;
  bool operator==(const SentCommand&) const = default;
};

inline void PrintTo(const SentCommand& c, std::ostream* os) {
  *os << "{" << int(c.code) << ", " << c.value << ", box " << c.box << ", input " << c.input << "}";
}

// One box as a port: its type code and enclosure colour (the unit of its product id), and a
// second box behind it that the window has not counted yet (its type code, 0 none). Every report
// written to the first is recorded as a command.
class FakeBoxPort : public DevicePort {
 public:
  int openCount() override { return typeCode != 0 ? 1 : 0; }
  int productIdOfDevice(int device) override {
    return device == 0 && typeCode != 0 && colour >= 0 ? 0x0470 + colour : 0;
  }
  int typeCodeOfDevice(int device) override {
    return device == 0 ? typeCode : device == 1 ? uncountedTypeCode : 0;
  }
  int sendReport(BoxNumberKey, int device, const uint8_t* data, int, int) override {
    return record("#" + std::to_string(device), data);
  }
  BoxAddress addressOfDevice(int device) override {
    const DeviceIdentity identity = identityOfDevice(device);
    return {identity, identity.typeCode != 0 ? kDeviceId : ""};
  }
  int deviceWithId(const std::string& deviceId) override {
    return typeCode != 0 && deviceId == kDeviceId ? 0 : -1;
  }
  int sendReportToDevice(const std::string& deviceId, const uint8_t* data, int, int) override {
    if (deviceWithId(deviceId) < 0) return -1;
    if (leavesAtFirstReport) {
      typeCode = 0;  // unplugged as the report is written: nothing reaches it
      return -1;
    }
    return record(deviceId, data);
  }
  static constexpr const char* kDeviceId = "fake-box";

  int typeCode = 0;
  int colour = 0;
  bool leavesAtFirstReport = false;  // the box leaves as the next report by its id is written
  int uncountedTypeCode = 0;
  std::vector<SentCommand> sent;

 private:
  int record(const std::string& box, const uint8_t* data) {
    sent.push_back({CommandCode(data[0]), le::bitsFloat(le::get32(data + 4)), box, data[1]});
    return 64;
  }
};

class FakeLoaderCheck : public LoaderCheck {
 public:
  bool isTeensyLoaderRunning() override {
    ++calls;
    return running;
  }
  bool running = false;
  int calls = 0;
};

class FirmwarePageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    resetDeviceSelection();
    firmwareRecoveryMode = 0;
    zd::forgetUpdatedBoxes();
    resetAfterUpdateArmed = false;
    hidManager().expectedUsage = 0;
    dir.write(".config/Velmoor/MIDI Zandrel.key", "SAPATH=" + dir.str() + "/install\n");
    dir.write("install/readme.txt", "");
    folders = std::make_unique<AppFolders>(fakeEnv({{"HOME", dir.str()},
                                                    {"XDG_DATA_HOME", dir.str() + "/data"},
                                                    {"XDG_DATA_DIRS", dir.str() + "/share"}}));
    setDevicePort(&port);
    links.editor = &editor;
    links.loaderCheck = &loader;
    links.folders = folders.get();
    links.markers = FirmwareMarkers{};
  }

  void TearDown() override {
    frame.reset();
    setDevicePort(nullptr);
    resetDeviceSelection();
    firmwareRecoveryMode = 0;
    zd::forgetUpdatedBoxes();
    resetAfterUpdateArmed = false;
    hidManager().expectedUsage = 0;
  }

  // The current box: type code, colour, firmware and status flags (byte 3 of its status word).
  void box(int typeCode, int colour, FirmwareVersion firmware, uint8_t flags = 0) {
    port.typeCode = typeCode;
    port.colour = colour;
    chooseCurrentDevice(0);
    deviceCount = 1;
    const int model = modelIndexOfTypeCode(typeCode);
    uint8_t words[8] = {12, 0, uint8_t((model < 0 ? 0 : model) | (colour << 4)), flags, 0, 0, 0, 0};
    setCurrentStatusWords(words);
    setCurrentFirmware(firmware);
  }

  void firmwareFile(const std::string& relative) { dir.write("install/" + relative, "x"); }

  FirmwareUpdater* open(FirmwarePageStart start = {}) {
    frame = std::make_unique<ToolkitFrame>(800, 400);
    page = new FirmwareUpdater(VSTGUI::CRect(0, 0, 800, 400), 1.f, links, start);
    frame->add(page);
    return page;
  }

  // A control of the page reports to the page, as a click would make it.
  void press(VSTGUI::CControl* control, float value = 1.f) {
    ASSERT_NE(control, nullptr);
    control->setValue(value);
    page->valueChanged(control);
  }

  std::vector<int32_t> handedTags() const {
    std::vector<int32_t> tags;
    for (const auto& r : editor.reports) tags.push_back(r.tag);
    return tags;
  }

  TempDir dir;
  std::unique_ptr<AppFolders> folders;
  FakeBoxPort port;
  std::vector<SentCommand>& sent = port.sent;
  ControlRecorder editor;
  FakeLoaderCheck loader;
  FirmwarePageLinks links;
  std::unique_ptr<ToolkitFrame> frame;
  FirmwareUpdater* page = nullptr;
};

}  // namespace zd::test
