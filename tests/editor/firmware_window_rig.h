// The firmware side of a window test: the firmware key where the package puts it and the
// firmware files in the user's own folder, both in a folder of the test's own; a programmer with
// quick timing; and the window's firmware page wired to them, with each start of UPDATE recorded.
// The rig is made before the window's harness and outlives it: finish() before the harness goes
// (the run ends, the programmer forgets the window). It resets the process-wide firmware state
// when it is made and when it finishes.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/app_folders.h"
#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "device/updated_box.h"
#include "firmware/device_type.h"
#include "firmware/firmware_page_links.h"
#include "firmware/firmware_page_controller.h"
#include "firmware/firmware_programmer.h"
#include "firmware/firmware_state.h"
#include "firmware/firmware_updater.h"
#include "tests/support/app_fake_env.h"
#include "tests/support/box_numbers.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/editor_harness.h"
#include "tests/support/firmware_files.h"
#include "tests/support/temp_dir.h"
#include "ui/editor/editor.h"
#include "ui/editor/settings_panel.h"
#include "ui/toolkit/vl_fw_button.h"

namespace zd::test {

class FirmwareWindowRig {
 public:
  FirmwareWindowRig() {
    dir.write("share/zandrel/firmware/firmware.key", std::string(kTestFirmwareKey) + "\n");
    folders = std::make_unique<AppFolders>(fakeEnv({{"HOME", dir.str()},
                                                    {"XDG_DATA_HOME", dir.str() + "/data"},
                                                    {"XDG_DATA_DIRS", dir.str() + "/share"}}));
    resetFirmwareState();
    makeProgrammer();
  }

  // A programmer of the rig's timing in place of the one before (before wire()).
  void makeProgrammer() {
    FirmwareProgrammerLinks links;
    links.folders = folders.get();
    links.timing = timing;
    programmer = std::make_unique<FirmwareProgrammer>(links);
  }

  // The window's firmware page works with the rig's folders and markers; UPDATE starts the rig's
  // programmer (each start recorded; with runUpdates off only recorded).
  void wire(Editor& editor) {
    editor.configureFirmwarePage([this](FirmwareControllerLinks& links) {
      links.page.folders = folders.get();
      links.page.markers = markers;
      links.startUpdate = [this](const FirmwareRunStart& run) {
        starts.push_back(run.colourIndex);
        runs.push_back(run);
        return !runUpdates || programmer->startFirmwareUpdate(run);
      };
      links.updateRunning = [this] { return programmer->busy(); };
      links.programmer = programmer.get();
    });
    programmer->setListener(&editor);
  }

  void finish() {
    programmer->waitForRun();
    programmer->setListener(nullptr);
    resetFirmwareState();
  }

  // The settings panel's firmware button, as the user reaches it: the firmware label first.
  static void pressFirmwareButton(EditorHarness& h) {
    Editor& e = h.editor();
    if (!e.settingsPanel) h.setValue("vers", 1.f);
    ASSERT_NE(e.settingsPanel, nullptr);
    ASSERT_NE(e.settingsPanel->firmwareButton, nullptr);
    e.settingsPanel->firmwareButton->setValue(1.f);
    e.valueChanged(e.settingsPanel->firmwareButton);
  }

  // Once the page shows its recovery (service) mode: the model picked in its type picker.
  static void pickRecoveryType(EditorHarness& h, int typeCode) {
    Editor& e = h.editor();
    ASSERT_TRUE(h.idleUntil([&] { return e.firmwarePage && e.firmwarePage->serviceMode(); }));
    e.firmwarePage->typePicker()->setTypeCode(typeCode);
    e.firmwarePage->valueChanged(e.firmwarePage->typePicker());
  }
  // The firmware button's service click, then the model picked for the recovery.
  static void openServicePageFor(EditorHarness& h, int typeCode) {
    firmwareRecoveryMode = 2;
    pickRecoveryType(h, typeCode);
  }

  // An enciphered firmware file in the user's firmware folder ("ZD/RED.hex").
  void writeFirmwareFile(const std::string& name, const Program& content) {
    dir.write("data/Velmoor/firmware/" + name, firmwareFileBytes(content));
  }

  // Automatic updates on (the page's marker and the device events' query), and a ZDX firmware
  // file of 64 bytes at each of these addresses.
  void automaticZdxUpdates(std::initializer_list<uint32_t> blocks) {
    Program program;
    for (uint32_t a : blocks) addBytes(program, a, 64);
    writeFirmwareFile("ZDX/RED.hex", program);
    markers.autoUpdate = true;
    autoUpdateEnabledQuery = +[] { return true; };
  }

  TempDir dir;
  std::unique_ptr<AppFolders> folders;
  FirmwareMarkers markers;
  // Quick steps, and the box's return awaited long enough for the I/O thread's next rescan tick
  // (a few seconds without an open box) on a loaded machine.
  FirmwareTiming timing = [] {
    FirmwareTiming quick = quickFirmwareTiming();
    quick.returnWaitMs = 30000;
    return quick;
  }();
  std::unique_ptr<FirmwareProgrammer> programmer;
  std::vector<int32_t> starts;         // the colour index of each start of UPDATE
  std::vector<FirmwareRunStart> runs;  // each start of UPDATE whole: its box and program
  bool runUpdates = true;

 private:
  static void resetFirmwareState() {
    autoUpdateEnabledQuery = +[] { return false; };
    firmwareRecoveryMode = 0;
    firmwareProgressPercent = 0;
    recoveryWatch = 0;
    hidManager().expectedUsage = 0;  // a recovery's type picked by hand
    zd::forgetUpdatedBoxes();
    resetAfterUpdateArmed = false;
  }
};

// A window (the plug-in's, or the standalone program's) on the rig, for tests that run updates
// through its firmware page.
class FirmwarePageWindow : protected FirmwareWindowRig {
 public:
  explicit FirmwarePageWindow(bool standalone = false) : h(options(standalone)) {}

  static EditorHarness::Options options(bool standalone) {
    EditorHarness::Options o;
    o.standalone = standalone;
    return o;
  }
  // Opens the window with the page wired to the rig, and lets it settle.
  void startWindow() {
    ASSERT_TRUE(h.start());
    wire(h.editor());
    ASSERT_TRUE(h.settle());
  }
  FirmwareUpdater* page() const { return h.editor().firmwarePage; }
  // The firmware page of the box shown, then UPDATE.
  void update() {
    ASSERT_NO_FATAL_FAILURE(pressFirmwareButton(h));
    ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr; }));
    h.setValue("updt", 1.f);
  }
  // The page says this, and draws its first line.
  void expectShown(const std::string& text) {
    ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr && page()->statusText() == text; }))
        << (page() != nullptr ? page()->statusText() : "no page");
    DrawnTexts texts;
    h.frame()->invalid();
    h.idle();
    EXPECT_TRUE(texts.contains(text.substr(0, text.find('\n'))));
  }
  // Until this many runs have ended.
  void waitForTheRun(uint64_t runs, int timeoutMs = kStateWaitMs) {
    ASSERT_TRUE(h.idleUntil([&] { return programmer->runsEnded() == runs && !programmer->busy(); },
                            timeoutMs));
    programmer->waitForRun();
  }
  // The next status report of each of these boxes that the window has open: what a box is owed
  // (its factory reset, its colour) is sent then.
  void readStatusOf(std::initializer_list<std::shared_ptr<sim::SimBox>> boxes) {
    for (const auto& box : boxes)
      if (const int n = h.deviceOf(box); n >= 0)
        sendDeviceCommand(CommandCode::Refresh, 1.f / 127.f, n, 1, true, 0);
  }

  EditorHarness h;
};

}  // namespace zd::test
