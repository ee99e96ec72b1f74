// Every way a firmware run ends, in the plug-in's window with the real programmer and the
// simulated bootloaders, beside no other box, an identical twin at work, or a box of another
// model of the same flash size: a good update, each error a run can meet, a refused block that
// strands the box, a confirmed retry and a cancelled one, "Recover Device" with and without the
// reboot command, and the window closed while the run goes on. Afterwards nothing of the run is
// left set, a box plugged in is not sent into its bootloader, and the firmware page of every box
// on the bus opens and shows that box's own version, read from its report.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/support_address.h"
#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "device/updated_box.h"
#include "firmware/device_type.h"
#include "firmware/firmware_programmer.h"
#include "firmware/firmware_state.h"
#include "firmware/firmware_updater.h"
#include "firmware/run_lock.h"
#include "sim/sim_bootloader.h"
#include "tests/editor/firmware_window_rig.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/editor_harness.h"
#include "tests/support/firmware_files.h"
#include "tests/support/question_answers.h"
#include "ui/editor/editor.h"
#include "ui/editor/settings_panel.h"
#include "ui/toolkit/vl_confirmation.h"
#include "ui/toolkit/vl_fw_button.h"
#include "ui/toolkit/vl_text_button.h"

namespace zd::test {
namespace {

constexpr int kZdx = 2;   // type code 515, the box updated
constexpr int kZdt2 = 3;  // type code 516, another model with the ZDX's flash size
constexpr int kBlue = 1;
constexpr FirmwareVersion kBehind{2, 9, 0, 0};
constexpr FirmwareVersion kLatest{2, 9, 4, 6};
constexpr FirmwareVersion kTwinsFirmware{2, 9, 4, 5};
constexpr FirmwareVersion kOthersFirmware{2, 9, 4, 4};
constexpr FirmwareVersion kPluggedLaterFirmware{2, 9, 4, 3};

enum class Ending {
  Good,
  RefusedBlock,     // error 1, and the box is left in its bootloader
  FileMissing,      // error 4
  FileUnreadable,   // error 5
  NoBootloader,     // error 6: the box left, no bootloader came
  RefusesReboot,    // error 6: the box stays at work
  KeyMissing,       // error 7
  TwoBootloaders,   // error 8
  GoneAsItReboots,  // error 9
  LockHeld,         // error 10
  AlikeCameBack,    // error 11
  ConfirmedRetry,   // error 8, then the retry into the box's own bootloader, confirmed
  CancelledRetry,   // error 8, then the retry's question answered Cancel
  Recovery,         // "Recover Device", the open box rebooted (or brought by its button)
  RecoveryOfBoard,  // "Recover Device" of a board left waiting: nothing rebooted
  WindowClosed,     // a good update while the window is closed and opened again
};
enum class Other { None, Twin, AnotherModel };

struct EndingCase {
  Ending ending;
  Other other;
};

std::string endingName(Ending e) {
  switch (e) {
    case Ending::Good: return "Good";
    case Ending::RefusedBlock: return "RefusedBlock";
    case Ending::FileMissing: return "FileMissing";
    case Ending::FileUnreadable: return "FileUnreadable";
    case Ending::NoBootloader: return "NoBootloader";
    case Ending::RefusesReboot: return "RefusesReboot";
    case Ending::KeyMissing: return "KeyMissing";
    case Ending::TwoBootloaders: return "TwoBootloaders";
    case Ending::GoneAsItReboots: return "GoneAsItReboots";
    case Ending::LockHeld: return "LockHeld";
    case Ending::AlikeCameBack: return "AlikeCameBack";
    case Ending::ConfirmedRetry: return "ConfirmedRetry";
    case Ending::CancelledRetry: return "CancelledRetry";
    case Ending::Recovery: return "Recovery";
    case Ending::RecoveryOfBoard: return "RecoveryOfBoard";
    case Ending::WindowClosed: return "WindowClosed";
  }
  return "";
}

std::string caseName(const EndingCase& c) {
  static const char* const others[] = {"Alone", "BesideATwin", "BesideAnotherModel"};
  return endingName(c.ending) + "_" + others[int(c.other)];
}
void PrintTo(const EndingCase& c, std::ostream* os) { *os << caseName(c); }

std::string versionText(FirmwareVersion v) {
  return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch) +
         "." + std::to_string(v.build);
}

class RunEndings : public ::testing::TestWithParam<EndingCase>, protected FirmwareWindowRig {
 protected:
  void SetUp() override {
    const EndingCase c = GetParam();
    // Quick failures: a refused block and a search that finds nothing give up soon.
    timing.blockTimeoutMs = 300;
    timing.searchRetries = 60;
    makeProgrammer();
    for (uint32_t a : {0x00000u, 0x10000u, 0x20000u}) addBytes(program, a, 64);
    if (c.ending == Ending::FileUnreadable)
      dir.write("data/Velmoor/firmware/ZDX/RED.hex", "not a firmware file\n");
    else
      writeFirmwareFile("ZDX/RED.hex", program);

    box = h.plug(kZdx, kBlue, kBehind);
    boxes.push_back({box, kBehind});
    if (c.other == Other::Twin)
      boxes.push_back({h.plug(kZdx, kBlue, kTwinsFirmware), kTwinsFirmware});
    if (c.other == Other::AnotherModel)
      boxes.push_back({h.plug(kZdt2, 2, kOthersFirmware), kOthersFirmware});
    ASSERT_TRUE(h.start());
    wire(h.editor());
    ASSERT_TRUE(h.settle());
  }

  void TearDown() override {
    release();
    finish();
  }

  FirmwareUpdater* page() const { return h.editor().firmwarePage; }

  void pressFirmwareButton() { FirmwareWindowRig::pressFirmwareButton(h); }

  // The user shows this box (its icon in the chooser) and the window has read its version.
  void show(const std::shared_ptr<sim::SimBox>& shown, FirmwareVersion firmware) {
    ASSERT_TRUE(h.idleUntil([&] { return h.deviceOf(shown) >= 0; }));
    h.setValue("esl", float(h.deviceOf(shown)) / 127.f);
    ASSERT_TRUE(h.idleUntil([&] {
      return chosenDeviceId() == h.bus().deviceIdOf(shown) &&
             currentFirmware().packed() == firmware.packed();
    })) << "box "
        << h.bus().deviceIdOf(shown) << " shows " << versionText(currentFirmware());
    // Every answer read (a version report closes a firmware page).
    ASSERT_TRUE(h.settle());
  }

  // The box's firmware page opens and shows its version, drawn; X closes it.
  void expectItsPage(const std::shared_ptr<sim::SimBox>& shown, FirmwareVersion firmware) {
    ASSERT_NO_FATAL_FAILURE(show(shown, firmware));
    ASSERT_NO_FATAL_FAILURE(pressFirmwareButton());
    ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr; }));
    DrawnTexts texts;
    h.frame()->invalid();
    h.idle();
    EXPECT_TRUE(texts.contains("Current Firmware: " + versionText(firmware)))
        << "box " << h.bus().deviceIdOf(shown);
    h.setValue("com", 1.f);
    ASSERT_TRUE(h.idleUntil([&] { return page() == nullptr; }));
  }

  // UPDATE on the box's page.
  void update() {
    if (page() == nullptr) {
      ASSERT_NO_FATAL_FAILURE(show(box, kBehind));
      ASSERT_NO_FATAL_FAILURE(pressFirmwareButton());
      ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr; }));
    }
    h.setValue("updt", 1.f);
  }
  // The page shows the run's error (the window's idle takes it from the listener).
  void expectTheError(int code) {
    std::string text = firmwareErrorText(uint8_t(code));
    if (code == 1) text += kSupportAddress;
    EXPECT_TRUE(h.idleUntil([&] { return page() != nullptr && page()->statusText() == text; }))
        << (page() != nullptr ? page()->statusText() : "no page");
  }
  void waitForTheRun(uint64_t runs) {
    ASSERT_TRUE(
        h.idleUntil([&] { return programmer->runsEnded() == runs && !programmer->busy(); }));
    programmer->waitForRun();
  }

  // The box's bootloader, which brings the box back with the latest firmware once it starts the
  // new program.
  std::shared_ptr<sim::SimBootloader> bootloader() {
    auto loader = sim::SimBootloader::forTypeCode(515);
    sim::SimBus& bus = h.bus();
    auto back = sim::SimBox::make(kZdx, kBlue, kLatest);
    back->attach(&bus);
    loader->setStartHook([&bus, back] {
      bus.plug(back);
      hidManager().rescanRequested = 1;
    });
    backBox = back;
    return loader;
  }
  // The box is back with the new program (once the bootloader started it).
  void expectTheBoxBack(const std::shared_ptr<sim::SimBootloader>& loader) {
    EXPECT_TRUE(loader->started());
    EXPECT_EQ(loader->flash()[0x10000], program[0x10000]);
    EXPECT_FALSE(programmer->lastRunFailed());
    ASSERT_TRUE(h.idleUntil([&] { return h.deviceOf(backBox) >= 0; }));
    boxes.push_back({backBox, kLatest});
  }
  void leaves(const std::shared_ptr<sim::SimBox>& gone) {
    std::erase_if(boxes, [&](const Shown& b) { return b.box == gone; });
  }

  // Error 8: the box's reboot brings up its own bootloader and another of its size.
  void twoBootloadersOnReboot() {
    own = bootloader();
    second = sim::SimBootloader::forTypeCode(516);
    box->setRebootHook([&bus = h.bus(), own = own, second = second] {
      own->plugInto(bus);
      second->plugInto(bus);
    });
    ASSERT_NO_FATAL_FAILURE(update());
    ASSERT_NO_FATAL_FAILURE(waitForTheRun(1));
    expectTheError(8);
    leaves(box);
  }
  // Then the other one goes: the box's own may be it, and its retry asks first.
  void askTheRetry() {
    ASSERT_NO_FATAL_FAILURE(twoBootloadersOnReboot());
    h.bus().unplug(second);
    ASSERT_TRUE(h.idleUntil(
        [&] { return page()->retryButton()->isShown() && page()->strandedAdvice().empty(); }));
    h.click("rtry");
    ASSERT_NE(h.editor().pendingQuestion, nullptr);
  }

  // A box left in its bootloader by a block its bootloader refused.
  void refusedBlock() {
    own = bootloader();
    own->appearOnReboot(*box, h.bus());
    own->setTrouble(sim::SimBootloader::Trouble::Fail, 1);
    ASSERT_NO_FATAL_FAILURE(update());
    ASSERT_NO_FATAL_FAILURE(waitForTheRun(1));
    expectTheError(1);
    leaves(box);
  }

  // "Recover Device" with the ZDX picked on the service page.
  void recoverDevice() {
    if (page() != nullptr) {
      h.setValue("com", 1.f);
      ASSERT_TRUE(h.idleUntil([&] { return page() == nullptr; }));
    }
    ASSERT_NO_FATAL_FAILURE(openServicePageFor(h, 515));
    h.click("updt");
    // The one open box is another model: the page asks, and OK waits for the program button.
    if (VLConfirmation* question = page()->recoveryConfirmation()) answerOk(question);
  }

  void runTheEnding() {
    const EndingCase c = GetParam();
    switch (c.ending) {
      case Ending::Good:
      case Ending::WindowClosed: {
        auto loader = bootloader();
        loader->appearOnReboot(*box, h.bus());
        ASSERT_NO_FATAL_FAILURE(update());
        if (c.ending == Ending::WindowClosed) {
          ASSERT_TRUE(h.idleUntil([&] { return programmer->busy(); }));
          h.closeWindow();
          programmer->waitForRun();
          ASSERT_TRUE(h.openWindow());
        }
        ASSERT_NO_FATAL_FAILURE(waitForTheRun(1));
        leaves(box);
        expectTheBoxBack(loader);
        return;
      }
      case Ending::RefusedBlock: ASSERT_NO_FATAL_FAILURE(refusedBlock()); return;
      case Ending::FileMissing:
      case Ending::FileUnreadable:
      case Ending::KeyMissing:
      case Ending::LockHeld: {
        FirmwareRunLock other(*folders);
        if (c.ending == Ending::LockHeld) {
          ASSERT_EQ(other.tryTake(), FirmwareRunLock::Take::Taken);
        }
        if (c.ending == Ending::KeyMissing)
          std::filesystem::remove(dir.path() / "share/zandrel/firmware/firmware.key");
        // The file goes after the page found it.
        if (c.ending == Ending::FileMissing) {
          ASSERT_NO_FATAL_FAILURE(show(box, kBehind));
          ASSERT_NO_FATAL_FAILURE(pressFirmwareButton());
          ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr; }));
          std::filesystem::remove(dir.path() / "data/Velmoor/firmware/ZDX/RED.hex");
        }
        ASSERT_NO_FATAL_FAILURE(update());
        ASSERT_NO_FATAL_FAILURE(waitForTheRun(1));
        const int error = c.ending == Ending::FileMissing      ? 4
                          : c.ending == Ending::FileUnreadable ? 5
                          : c.ending == Ending::KeyMissing     ? 7
                                                               : 10;
        expectTheError(error);
        EXPECT_FALSE(box->leftBus());
        return;
      }
      case Ending::NoBootloader:
      case Ending::GoneAsItReboots:
      case Ending::RefusesReboot: {
        if (c.ending == Ending::GoneAsItReboots) box->setRebootWriteFails(true);
        if (c.ending == Ending::RefusesReboot) box->setWriteFault(sim::Fault::Error);
        ASSERT_NO_FATAL_FAILURE(update());
        if (c.ending == Ending::RefusesReboot) {
          // The box takes reports again once it refused the command, while the run searches.
          ASSERT_TRUE(h.idleUntil([&] {
            return dir.read("data/Velmoor/ZDK_log.txt")
                       .find("The reboot command could not be sent") != std::string::npos;
          }));
          box->setWriteFault(sim::Fault::None);
        }
        ASSERT_NO_FATAL_FAILURE(waitForTheRun(1));
        expectTheError(c.ending == Ending::GoneAsItReboots ? 9 : 6);
        if (c.ending == Ending::RefusesReboot) {
          EXPECT_FALSE(box->leftBus());
        } else {
          leaves(box);
        }
        return;
      }
      case Ending::TwoBootloaders: ASSERT_NO_FATAL_FAILURE(twoBootloadersOnReboot()); return;
      case Ending::AlikeCameBack: {
        auto alike = sim::SimBox::make(kZdx, kBlue, kBehind);
        alike->attach(&h.bus());
        box->setRebootHook([&bus = h.bus(), alike] {
          bus.plug(alike);
          hidManager().rescanRequested = 1;
        });
        ASSERT_NO_FATAL_FAILURE(update());
        ASSERT_NO_FATAL_FAILURE(waitForTheRun(1));
        expectTheError(11);
        leaves(box);
        boxes.push_back({alike, kBehind});
        return;
      }
      case Ending::ConfirmedRetry:
        ASSERT_NO_FATAL_FAILURE(askTheRetry());
        answerOk(h.editor().pendingQuestion);
        ASSERT_NO_FATAL_FAILURE(waitForTheRun(2));
        expectTheBoxBack(own);
        return;
      case Ending::CancelledRetry: {
        ASSERT_NO_FATAL_FAILURE(askTheRetry());
        VLConfirmation* question = h.editor().pendingQuestion;
        question->valueChanged(question->getCancelButton());
        for (int i = 0; i < 5; ++i) h.idle();
        EXPECT_EQ(programmer->runsEnded(), 1u);
        EXPECT_TRUE(own->blockAddresses().empty());
        return;
      }
      case Ending::Recovery: {
        auto loader = bootloader();
        const bool rebooted = c.other == Other::None;  // else the program button brings it
        if (rebooted) loader->appearOnReboot(*box, h.bus());
        ASSERT_NO_FATAL_FAILURE(recoverDevice());
        if (!rebooted) {
          ASSERT_TRUE(h.idleUntil([&] { return programmer->busy(); }));
          h.unplug(box);
          loader->plugInto(h.bus());
        }
        ASSERT_NO_FATAL_FAILURE(waitForTheRun(1));
        EXPECT_EQ(EditorHarness::commands(*box, CommandCode::RebootToBootloader).size(),
                  rebooted ? 1u : 0u);
        leaves(box);
        expectTheBoxBack(loader);
        return;
      }
      case Ending::RecoveryOfBoard:
        ASSERT_NO_FATAL_FAILURE(refusedBlock());
        own->setTrouble(sim::SimBootloader::Trouble::None, 0);
        for (const Shown& b : boxes) b.box->clearWritten();
        ASSERT_NO_FATAL_FAILURE(recoverDevice());
        ASSERT_NO_FATAL_FAILURE(waitForTheRun(2));
        expectTheBoxBack(own);
        for (const Shown& b : boxes)
          EXPECT_TRUE(EditorHarness::commands(*b.box, CommandCode::RebootToBootloader).empty());
        return;
    }
  }

  void release() {
    if (second) h.bus().unplug(second);
  }

  struct Shown {
    std::shared_ptr<sim::SimBox> box;
    FirmwareVersion firmware;
  };
  Program program;
  EditorHarness h;
  std::shared_ptr<sim::SimBox> box, backBox;
  std::shared_ptr<sim::SimBootloader> own, second;
  std::vector<Shown> boxes;  // the boxes at work on the bus, with their firmware
};

TEST_P(RunEndings, LeaveNothingSetAndEveryBoxInReach) {
  ASSERT_NO_FATAL_FAILURE(runTheEnding());
  programmer->waitForRun();
  ASSERT_TRUE(h.settle());

  // Nothing of the run is left set.
  HID_Platform& hid = hidManager();
  EXPECT_FALSE(firmwareUpdateRunning.load());
  EXPECT_EQ(hid.firmwareUpdateMode.load(), 0);
  EXPECT_EQ(hid.expectedUsage.load(), 0);
  EXPECT_FALSE(zd::returnAwaited());
  EXPECT_FALSE(zd::factoryResetOwed());
  EXPECT_FALSE(resetAfterUpdateArmed.load());

  // The window read, by itself, the version of the box it shows now (another one, when the box
  // left for its bootloader).
  const std::string shownId = chosenDeviceId();
  for (const Shown& b : boxes)
    if (h.bus().deviceIdOf(b.box) == shownId) {
      EXPECT_TRUE(h.idleUntil([&] { return currentFirmware().packed() == b.firmware.packed(); }))
          << "the box shown reports " << versionText(currentFirmware());
    }

  // The user leaves the page (a failed run's error stays until then).
  if (page() != nullptr) {
    h.setValue("com", 1.f);
    ASSERT_TRUE(h.idleUntil([&] { return page() == nullptr; }));
  }
  if (firmwareRecoveryMode.load() != 0) firmwareRecoveryMode = 0;

  // A box of the updated model plugged in now is not sent into its bootloader.
  auto later = h.plug(kZdx, 4, kPluggedLaterFirmware);
  ASSERT_TRUE(h.idleUntil([&] { return h.deviceOf(later) >= 0; }));
  ASSERT_TRUE(h.settle());
  EXPECT_TRUE(EditorHarness::commands(*later, CommandCode::RebootToBootloader).empty());
  EXPECT_FALSE(later->leftBus());
  boxes.push_back({later, kPluggedLaterFirmware});

  // Every box on the bus reports to the window, and its firmware page opens with its version.
  for (const Shown& b : boxes) ASSERT_NO_FATAL_FAILURE(expectItsPage(b.box, b.firmware));
}

std::vector<EndingCase> allCases() {
  std::vector<EndingCase> cases;
  for (int e = 0; e <= int(Ending::WindowClosed); ++e)
    for (const Other other : {Other::None, Other::Twin, Other::AnotherModel})
      cases.push_back({Ending(e), other});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryEnding, RunEndings, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<EndingCase>& info) {
                           return caseName(info.param);
                         });

}  // namespace
}  // namespace zd::test
