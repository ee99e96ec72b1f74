// The firmware page in the editor window, end to end with simulated boxes and the simulated
// bootloader: the firmware button opens the page with the current box's versions, UPDATE runs the
// programmer and its progress and errors reach the page, a settings change ends with the re-plug
// notice and reaches the page's own box alone, whatever boxes leave, a box that is behind opens the
// page by itself (and starts its update with automatic updates on), the page follows the current
// box, and the standalone program's firmware button marks an update and opens the page. Each test
// writes a PNG of what it shows beside the binary.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/app_folders.h"
#include "app/support_address.h"
#include "device/selection.h"
#include "firmware/device_type.h"
#include "firmware/firmware_icon.h"
#include "firmware/firmware_page_controller.h"
#include "firmware/firmware_programmer.h"
#include "firmware/firmware_state.h"
#include "firmware/firmware_updater.h"
#include "firmware/firmware_versions.h"
#include "platform/gui/ctimer.h"
#include "platform/os/clock.h"
#include "sim/sim_bootloader.h"
#include "tests/support/app_fake_env.h"
#include "tests/support/drawn_texts.h"
#include "tests/editor/firmware_window_rig.h"
#include "tests/support/editor_harness.h"
#include "tests/support/firmware_files.h"
#include "tests/support/io_thread_hold.h"
#include "tests/support/manual_clock.h"
#include "tests/support/question_answers.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_pictures.h"
#include "tests/support/window_look.h"
#include "ui/editor/editor.h"
#include "ui/editor/options_page.h"
#include "ui/editor/page_bar.h"
#include "ui/editor/settings_panel.h"
#include "ui/editor/window_state.h"
#include "ui/toolkit/vl_beauty_button.h"
#include "ui/toolkit/vl_check_box_and_text.h"
#include "ui/toolkit/vl_confirmation.h"
#include "ui/toolkit/vl_fw_button.h"
#include "ui/toolkit/vl_radial_button_and_text.h"
#include "ui/toolkit/vl_text_button.h"
#include "ui/toolkit/vl_text_label.h"

using namespace VSTGUI;
namespace texts = zd::firmware_texts;

namespace zd::test {
namespace {

constexpr int kZdx = 2;  // model index of type code 515
constexpr int kBlue = 1;

class FirmwareWindowTest : public ::testing::Test, protected FirmwareWindowRig {
 protected:
  void TearDown() override { finish(); }

  // Starts the window with the boxes plugged so far; its firmware page works with the rig.
  void start(bool standalone = false) {
    ASSERT_TRUE(h.start());
    Editor& e = h.editor();
    if (standalone) {
      h.closeWindow();
      e.setStandalone(true);
      ASSERT_TRUE(h.openWindow());
    }
    wire(e);
    ASSERT_TRUE(h.settle());
  }

  // The box's firmware file: four blocks of program, one in each quarter of the flash.
  void writeFirmwareFile() {
    for (uint32_t a : {0x00000u, 0x10000u, 0x20000u, 0x30000u}) addBytes(program, a, 64);
    writeFirmwareFile("ZDX/RED.hex", program);
  }
  using FirmwareWindowRig::writeFirmwareFile;

  // A bootloader that comes up when the box reboots and, once it starts the new program, the
  // box back on the bus with it.
  std::shared_ptr<sim::SimBootloader> bootloaderFor(sim::SimBox& box, int model, int unit) {
    auto loader = sim::SimBootloader::forTypeCode(kDeviceCatalogue[model].typeCode);
    loader->appearOnReboot(box, h.bus());
    sim::SimBus& bus = h.bus();
    loader->setStartHook([&bus, model, unit] {
      auto back = sim::SimBox::make(model, unit, {2, 9, 4, 6});
      back->attach(&bus);
      bus.plug(back);
      hidManager().rescanRequested = 1;
    });
    return loader;
  }

  // A ZD behind, plugged before the window starts, whose bootloader refuses the second block of
  // its program (64 bytes at 0 and at 0x400, the ZD's firmware file): its update strands it.
  // The programmer gives up on a block soon.
  struct RefusingZd {
    Program program;
    std::shared_ptr<sim::SimBox> box;
    std::shared_ptr<sim::SimBootloader> loader;
  };
  RefusingZd zdWhoseBootloaderRefusesItsSecondBlock() {
    RefusingZd rig;
    addBytes(rig.program, 0, 64);
    addBytes(rig.program, 0x400, 64);
    writeFirmwareFile("ZD/RED.hex", rig.program);
    timing.blockTimeoutMs = 300;
    makeProgrammer();
    rig.box = h.plug(0, 0, {2, 9, 0, 0});
    rig.loader = bootloaderFor(*rig.box, 0, 0);
    rig.loader->setTrouble(sim::SimBootloader::Trouble::Fail, 1);
    return rig;
  }

  FirmwareUpdater* page() const { return h.editor().firmwarePage; }

  // A ZD behind, plugged before the window starts, with a ZD firmware file of one block
  // (zdBehindProgram).
  std::shared_ptr<sim::SimBox> plugAZdBehind() {
    addBytes(zdBehindProgram, 0, 64);
    writeFirmwareFile("ZD/RED.hex", zdBehindProgram);
    return h.plug(0, 0, {2, 9, 0, 0});
  }
  // That ZD (out), whose reboot brings up these two bootloaders at once (UPDATE ends in error 8),
  // the window started and the ZD's firmware page open.
  // No box comes back from a bootloader written here: the runs wait for none.
  void openTheZdsPageWithTwoBootloadersOnReboot(std::shared_ptr<sim::SimBootloader> own,
                                                std::shared_ptr<sim::SimBootloader> other,
                                                std::shared_ptr<sim::SimBox>& zd) {
    timing.returnWaitMs = 0;
    makeProgrammer();
    zd = plugAZdBehind();
    zd->setRebootHook([&bus = h.bus(), own, other] {
      own->plugInto(bus);
      other->plugInto(bus);
    });
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(pressFirmwareButton());
    ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr; }));
  }
  // Two ZDXs with this firmware, the page open on the first (box 0), where the test acts before
  // that box leaves; the other (out) then takes its number and is current, and the window has
  // not seen the change yet. The other's written reports are cleared.
  void thePagesBoxLeavesForTheOneBehind(FirmwareVersion firmware,
                                        std::shared_ptr<sim::SimBox>& other,
                                        const std::function<void()>& onThePage) {
    auto mine = h.plug(kZdx, kBlue, firmware);
    other = h.plug(kZdx, 3, firmware);
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_EQ(h.deviceOf(mine), 0);
    ASSERT_EQ(highlightedBoxIcon(), 0);
    ASSERT_NO_FATAL_FAILURE(pressFirmwareButton());
    ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(onThePage());
    h.unplug(mine);
    ASSERT_TRUE(EditorHarness::waitForRecount(1));
    ASSERT_EQ(h.deviceOf(other), 0);
    ASSERT_EQ(highlightedBoxIcon(), 0);
    other->clearWritten();
  }
  // Error 8 and the ZD's retry are drawn (the picture goes beside the binary).
  void expectSeveralBootloadersDrawn(const char* picture) {
    const std::string error = firmwareErrorText(8);
    DrawnTexts texts;
    writePng(picture);
    EXPECT_TRUE(texts.contains(error.substr(0, error.find('\n'))));
    EXPECT_TRUE(texts.contains("Retry ZD"));
  }

  // The window started with the refusing ZD, its page open and UPDATE pressed: the update fails
  // at the second block and leaves the ZD in its bootloader.
  void strandTheZd() {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(pressFirmwareButton());
    ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr; }));
    h.setValue("updt", 1.f);
    ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr && page()->strandedShown() == 513; }));
    ASSERT_TRUE(h.idleUntil([&] { return !programmer->busy(); }));
  }
  // The retry pressed while nothing on the bus may be the ZD: no question, no run, the advice.
  void expectTheRetryToFindNoZd() {
    h.click("rtry");
    EXPECT_EQ(h.editor().pendingQuestion, nullptr);
    EXPECT_FALSE(programmer->busy());
    EXPECT_EQ(page()->strandedAdvice(),
              "No ZD waits in its bootloader: plug it in and press its PROGRAM BUTTON.");
  }
  // OK to the retry's question: the ZD's bootloader takes the ZD's whole program.
  void okProgramsTheZd(VLConfirmation* question, const RefusingZd& rig) {
    answerOk(question);
    ASSERT_TRUE(h.idleUntil([&] { return rig.loader->started() && !programmer->busy(); }));
    programmer->waitForRun();
    for (const auto& [address, value] : rig.program) ASSERT_EQ(rig.loader->flash()[address], value);
    EXPECT_EQ(rig.loader->rejectedReports(), 0);
    EXPECT_EQ(programmer->strandedTypeCode(), 0);
  }

  // The stranded ZD's notice and retry are drawn (the picture goes beside the binary). Once a ZD
  // looks back at work, the notice says no more than that a box in its bootloader may be the ZD.
  void expectZdRetryDrawn(const char* picture, bool zdLooksBack = false) {
    DrawnTexts texts;
    writePng(picture);
    EXPECT_TRUE(texts.contains(zdLooksBack
                                   ? "A box in its bootloader may be the ZD."
                                   : "A ZD waits in its bootloader after a failed update."));
    EXPECT_FALSE(texts.contains(zdLooksBack ? "A ZD waits in its bootloader after a failed update."
                                            : "A box in its bootloader may be the ZD."));
    EXPECT_TRUE(texts.contains("Retry ZD"));
  }
  // The retry pressed where it asks first whether the bootloader is the ZD: one that came up since
  // the ZD's update failed, or one that has waited since (one of those its run could not tell
  // apart). Its question, null when none was asked.
  VLConfirmation* zdRetryQuestion(bool waitedSinceFailure = false) {
    h.click("rtry");
    VLConfirmation* question = h.editor().pendingQuestion;
    EXPECT_NE(question, nullptr);
    if (question != nullptr) {
      EXPECT_EQ(std::string(question->getQuestion()),
                std::string(waitedSinceFailure ? "A box has waited" : "A box came up") +
                    " in its bootloader since the ZD's update failed. Is it the ZD? Cancel: no.");
    }
    return question;
  }

  // A ZDX behind, plugged before the window starts, with automatic updates on: its version
  // report opens the page, which starts its update.
  std::shared_ptr<sim::SimBox> plugBehindForAutomaticUpdate() {
    writeFirmwareFile();
    autoUpdateEnabledQuery = +[] { return true; };
    markers.autoUpdate = true;
    return h.plug(kZdx, kBlue, {2, 9, 0, 0});
  }

  // The ZDX as it comes back with this firmware, not yet on the bus; plugIn's hook plugs it in
  // (where the box comes back: its reboot, its bootloader's start).
  std::shared_ptr<sim::SimBox> boxToComeBack(FirmwareVersion firmware) {
    auto box = sim::SimBox::make(kZdx, kBlue, firmware);
    box->attach(&h.bus());
    return box;
  }
  std::function<void()> plugIn(std::shared_ptr<sim::SimBox> box) {
    return [&bus = h.bus(), box] {
      bus.plug(box);
      hidManager().rescanRequested = 1;
    };
  }

  // Waits until the box has been asked for its status that many times (Refresh) and the window
  // has read every report it answered with.
  bool statusReadFrom(const sim::SimBox& box, size_t refreshes = 1) {
    return h.idleUntil([&] {
      HID_Platform& hid = hidManager();
      return EditorHarness::commands(box, CommandCode::Refresh).size() >= refreshes &&
             box.pendingReports() == 0 && hid.packetRing.empty() && hid.ioLoopWaiting();
    });
  }

  void pressFirmwareButton() { FirmwareWindowRig::pressFirmwareButton(h); }

  void writePng(const char* name) {
    h.idle();
    EXPECT_TRUE(h.frame()->renderToPNG(picturePath(name)));
  }

  Program program;
  Program zdBehindProgram;
  EditorHarness h;
};

TEST_F(FirmwareWindowTest, TheFirmwareButtonOpensThePageWithTheBoxsVersions) {
  writeFirmwareFile();
  h.plug(kZdx, kBlue, {2, 9, 0, 0});
  ASSERT_NO_FATAL_FAILURE(start());
  Editor& e = h.editor();
  // From 2.4 on a version report asks for no page.
  EXPECT_EQ(page(), nullptr);

  ASSERT_NO_FATAL_FAILURE(pressFirmwareButton());
  ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr; }));
  FirmwareUpdater* shown = page();
  EXPECT_EQ(e.pageView(kFirmwarePage), shown);
  EXPECT_EQ(shown->getParentView(), h.frame());
  EXPECT_EQ(shown->modelText(), "ZDX");
  EXPECT_EQ(shown->versionText(0), "Current Firmware: 2.9.0.0");
  EXPECT_EQ(shown->versionText(1), "Latest Firmware: 2.9.4.6");
  EXPECT_EQ(shown->versionText(2), "Minimum Firmware: 2.4.0.0");
  EXPECT_EQ(shown->statusText(), texts::kAvailable);
  EXPECT_TRUE(shown->updateButton()->isShown());
  EXPECT_EQ(shown->colourIndex(), kBlue);
  writePng("firmware_window_page.png");

  // A second press while the page is shown changes nothing; "X" goes back to the input page.
  ASSERT_NO_FATAL_FAILURE(pressFirmwareButton());
  h.idle();
  h.idle();
  EXPECT_EQ(page(), shown);
  h.setValue("com", 1.f);
  ASSERT_TRUE(h.idleUntil([&] { return page() == nullptr; }));
  EXPECT_FALSE(e.firmwareController().pageShown());
  for (uint32_t i = 0; i < h.frame()->getNbViews(); ++i)
    EXPECT_EQ(dynamic_cast<FirmwareUpdater*>(h.frame()->getView(i)), nullptr);
}

TEST_F(FirmwareWindowTest, UpdateProgrammesTheBoxAndThePageShowsTheProgress) {
  writeFirmwareFile();
  auto box = h.plug(kZdx, kBlue, {2, 9, 0, 0});
  ASSERT_NO_FATAL_FAILURE(start());
  Editor& e = h.editor();
  auto loader = sim::SimBootloader::forTypeCode(515);
  loader->appearOnReboot(*box, h.bus());
  sim::SimBus& bus = h.bus();
  std::shared_ptr<sim::SimBox> updated;
  loader->setStartHook([&] {
    updated = sim::SimBox::make(kZdx, kBlue, {2, 9, 4, 6});
    updated->attach(&bus);
    bus.plug(updated);
    hidManager().rescanRequested = 1;
  });
  // Each block waits until an idle has shown the progress of the one before; the middle one also
  // until the test has looked at the page. The flags are shared with the worker, which may still
  // run after this body ends; leaving the body releases every wait.
  auto looked = std::make_shared<std::atomic<bool>>(false);
  auto released = std::make_shared<std::atomic<bool>>(false);
  loader->setBlockObserver([looked, released](uint32_t address, size_t) {
    waitUntil([&] { return firmwareProgressPercent.load() == 0 || released->load(); });
    if (address == 0x30000) waitUntil([&] { return looked->load() || released->load(); });
  });
  struct Release {
    std::shared_ptr<std::atomic<bool>> flag;
    ~Release() { *flag = true; }
  } release{released};

  ASSERT_NO_FATAL_FAILURE(pressFirmwareButton());
  ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr; }));
  h.setValue("updt", 1.f);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0], kBlue);
  EXPECT_FALSE(page()->updateButton()->isEnabled());

  std::set<std::string> captions;
  bool pngWritten = false;
  ASSERT_TRUE(h.idleUntil([&] {
    if (FirmwareUpdater* shown = page()) {
      const std::string caption = shown->updateButton()->getText();
      captions.insert(caption);
      if (!pngWritten && caption == "Programming 50%") {
        pngWritten = true;
        EXPECT_TRUE(h.frame()->renderToPNG(picturePath("firmware_window_updating.png")));
        // While the box is programmed the page stays: "X" and the page tabs do nothing.
        EXPECT_TRUE(programmer->busy());
        EXPECT_FALSE(shown->closeButton()->isEnabled());
        h.setValue("com", 1.f);
        h.setValue("edtr", 1.f);
        h.idle();
        EXPECT_EQ(page(), shown);
        *looked = true;
      }
    }
    return !programmer->busy();
  }));
  EXPECT_TRUE(pngWritten);
  programmer->waitForRun();
  EXPECT_TRUE(captions.count("Programming 50%"));
  EXPECT_TRUE(loader->started());
  EXPECT_EQ(loader->flash()[0x20000], program[0x20000]);

  // The box comes back with the new firmware: its version report closes the page, and the page
  // opened again finds the box up to date.
  ASSERT_TRUE(h.idleUntil([&] {
    return !firmwareUpdateRunning.load() && deviceCount.load() == 1 &&
           currentFirmware().build == 6 && page() == nullptr;
  }));
  ASSERT_NO_FATAL_FAILURE(pressFirmwareButton());
  ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr; }));
  EXPECT_EQ(page()->versionText(0), "Current Firmware: 2.9.4.6");
  EXPECT_EQ(page()->statusText(), texts::kUpToDate);
  EXPECT_FALSE(page()->updateButton()->isShown());
  EXPECT_EQ(e.firmwareLabel->getText(), std::string("Firmware 2.9.4.6"));
}

TEST_F(FirmwareWindowTest, AFailedRunShowsItsErrorAndUpdateMayBeTriedAgain) {
  // No firmware file: the page names the file and where to put it, and a run ends in error 4.
  h.plug(kZdx, kBlue, {2, 9, 0, 0});
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(pressFirmwareButton());
  ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr; }));
  EXPECT_EQ(page()->statusText(),
            "Firmware file ZDX/RED.hex is missing\nPut it in ~/data/Velmoor/firmware or " +
                dir.str() + "/share/zandrel/firmware");
  writePng("firmware_window_missing.png");
  // Drawn on two lines, the folders under the file's name in smaller type.
  EXPECT_EQ(std::string(page()->statusLabel()->getText()), "Firmware file ZDX/RED.hex is missing");
  EXPECT_EQ(std::string(page()->statusDetail()->getText()),
            "Put it in ~/data/Velmoor/firmware or " + dir.str() + "/share/zandrel/firmware");
  EXPECT_LT(page()->statusDetail()->getFontSize(), page()->statusLabel()->getFontSize());
  h.setValue("updt", 1.f);
  ASSERT_TRUE(h.idleUntil([&] { return page()->statusText() == "Firmware file is missing"; }));
  EXPECT_EQ(page()->updateButton()->getText(), std::string("Error"));
  EXPECT_TRUE(page()->updateButton()->isEnabled());
  writePng("firmware_window_error.png");

  // Every error code the worker reports through the window shows its text; an unknown code
  // leaves the status as it was.
  const struct {
    uint8_t code;
    std::string text;
  } cases[] = {
      {1, std::string("Fatal error, email ") + zd::kSupportAddress},
      {2, "Can't determine color of device"},
      {3, "This device is not supported by this version"},
      {5, "Error reading firmware file"},
      {6, "Error: Unplug / replug your MIDI Zandrel."},
      {7, "Firmware key is missing"},
      {11, firmwareErrorText(11)},
      {99, firmwareErrorText(11)},
  };
  HID_Listener& listener = h.editor();
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.code));
    listener.setFirmwareError(c.code);
    h.idle();
    EXPECT_EQ(page()->statusText(), c.text);
  }
  listener.setFirmwareState(uint8_t(FirmwareLoaderState::RebootCommandSent));
  h.idle();
  EXPECT_EQ(page()->updateButton()->getText(), std::string("Rebooting..."));
}

// A ZD left in its bootloader by a refused block: every firmware page shows it as a notice that
// names its model, with its retry beside it. UPDATE on a ZDX's page then updates the ZDX and
// leaves the ZD alone; one click on the retry programs the ZD, and the notice goes.
TEST_F(FirmwareWindowTest, AStrandedBoxIsOfferedAsItsOwnRetry) {
  writeFirmwareFile();
  const RefusingZd rig = zdWhoseBootloaderRefusesItsSecondBlock();
  const Program& zdProgram = rig.program;
  const std::shared_ptr<sim::SimBox> zdBox = rig.box;
  const std::shared_ptr<sim::SimBootloader> zdLoader = rig.loader;
  ASSERT_NO_FATAL_FAILURE(start());

  // The ZD's update fails at its second block: the ZD waits in its bootloader.
  ASSERT_NO_FATAL_FAILURE(pressFirmwareButton());
  ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr; }));
  EXPECT_EQ(page()->modelText(), "ZD");
  EXPECT_FALSE(page()->retryButton()->isShown());
  h.setValue("updt", 1.f);
  const std::string fatal = std::string("Fatal error, email ") + zd::kSupportAddress;
  ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr && page()->statusText() == fatal; }));
  ASSERT_TRUE(h.idleUntil([&] { return page()->strandedShown() == 513; }));
  EXPECT_FALSE(page()->updateButton()->isEnabled()) << "the page's box is gone";
  expectZdRetryDrawn("firmware_window_stranded.png");

  // A ZDX is plugged in: the ZD's failed run keeps its page until the user leaves it. The ZDX's
  // page then offers its own update, and the ZD's retry beside it.
  auto zdx = h.plug(kZdx, kBlue, {2, 9, 0, 0});
  auto zdxLoader = bootloaderFor(*zdx, kZdx, kBlue);
  ASSERT_TRUE(h.idleUntil([&] { return deviceCount.load() == 1 && typeCodeOfDevice(0) == 515; }));
  ASSERT_TRUE(h.settle());
  ASSERT_NE(page(), nullptr);
  EXPECT_EQ(page()->statusText(), fatal);
  h.setValue("com", 1.f);
  ASSERT_TRUE(h.idleUntil([&] { return page() == nullptr; }));
  ASSERT_NO_FATAL_FAILURE(pressFirmwareButton());
  ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr; }));
  EXPECT_EQ(page()->modelText(), "ZDX");
  EXPECT_EQ(page()->statusText(), texts::kAvailable);
  ASSERT_TRUE(h.idleUntil([&] { return page()->strandedShown() == 513; }));
  {
    DrawnTexts texts;
    writePng("firmware_window_stranded_other.png");
    EXPECT_TRUE(texts.contains("UPDATE"));
    EXPECT_TRUE(texts.contains("Retry ZD"));
  }
  zdLoader->setTrouble(sim::SimBootloader::Trouble::None, 0);
  h.setValue("updt", 1.f);
  ASSERT_TRUE(h.idleUntil([&] { return !programmer->busy(); }));
  programmer->waitForRun();
  EXPECT_TRUE(EditorHarness::commands(*zdx, CommandCode::RebootToBootloader).size() == 1);
  EXPECT_TRUE(zdxLoader->started());
  EXPECT_EQ(zdxLoader->flash()[0x20000], program[0x20000]);
  EXPECT_EQ(zdLoader->blockAddresses(), (std::vector<uint32_t>{0})) << "the ZD got nothing";
  EXPECT_EQ(programmer->strandedTypeCode(), 513);

  // The ZDX is back; its page, opened again, still offers the ZD's retry: one click programs it.
  ASSERT_TRUE(h.idleUntil([&] {
    return page() == nullptr && !firmwareUpdateRunning.load() && currentFirmware().build == 6;
  }));
  ASSERT_NO_FATAL_FAILURE(pressFirmwareButton());
  ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr && page()->strandedShown() == 513; }));
  ASSERT_TRUE(page()->retryButton()->isEnabled());
  h.click("rtry");
  ASSERT_TRUE(h.idleUntil([&] { return zdLoader->started() && !programmer->busy(); }));
  programmer->waitForRun();
  for (const auto& [address, value] : zdProgram) ASSERT_EQ(zdLoader->flash()[address], value);
  EXPECT_EQ(zdLoader->rejectedReports(), 0);
  EXPECT_EQ(programmer->strandedTypeCode(), 0);
  EXPECT_EQ(EditorHarness::commands(*zdx, CommandCode::RebootToBootloader).size(), 1u);
}

// A ZD stranded by a refused block is unplugged and plugged in again in its bootloader, which
// the bus names anew. Its retry then finds none of the bootloaders its run left: with no
// bootloader on the bus, or more than one, the page says what to do in the retry's place, and
// offers it again once the one that may be the box is there. That one, new since the failure,
// is programmed only after the user confirmed it: Cancel writes nothing and says that it is not
// the ZD (it is offered no more, until it is plugged in again), OK programs the ZD.
TEST_F(FirmwareWindowTest, AStrandedBoxPluggedInAgainIsRetriedOnceConfirmed) {
  const RefusingZd rig = zdWhoseBootloaderRefusesItsSecondBlock();
  const std::shared_ptr<sim::SimBox> zdBox = rig.box;
  const std::shared_ptr<sim::SimBootloader> zdLoader = rig.loader;
  ASSERT_NO_FATAL_FAILURE(strandTheZd());
  Editor& e = h.editor();

  // Unplugged: nothing on the bus may be the ZD.
  sim::SimBus& bus = h.bus();
  bus.unplug(zdLoader);
  ASSERT_NO_FATAL_FAILURE(expectTheRetryToFindNoZd());
  {
    DrawnTexts texts;
    writePng("firmware_window_stranded_unplugged.png");
    EXPECT_TRUE(texts.contains(page()->strandedAdvice()));
    EXPECT_FALSE(texts.contains("Retry ZD"));
  }

  // Plugged in again in its bootloader, under a new name, beside a ZDT's bootloader (the same
  // size): more than one may be it.
  zdLoader->setTrouble(sim::SimBootloader::Trouble::None, 0);
  zdLoader->plugInto(bus);
  auto zdtLoader = sim::SimBootloader::forTypeCode(514);
  zdtLoader->plugInto(bus);
  ASSERT_TRUE(h.idleUntil([&] {
    return page()->strandedAdvice() ==
           "More than one box waits in its bootloader: unplug all but the ZD.";
  }));
  EXPECT_FALSE(page()->retryButton()->isShown());
  bus.unplug(zdtLoader);
  ASSERT_TRUE(h.idleUntil([&] { return page()->strandedAdvice().empty(); }));
  expectZdRetryDrawn("firmware_window_stranded_back.png");

  // The retry asks first; Cancel starts nothing, and that bootloader is not the ZD: the page
  // says that none waits.
  VLConfirmation* question = zdRetryQuestion();
  ASSERT_NE(question, nullptr);
  writePng("firmware_window_stranded_question.png");
  question->valueChanged(question->getCancelButton());
  EXPECT_EQ(e.pendingQuestion, nullptr);
  ASSERT_TRUE(h.idleUntil([&] { return !page()->retryButton()->isShown(); }));
  EXPECT_EQ(page()->strandedAdvice(),
            "No ZD waits in its bootloader: plug it in and press its PROGRAM BUTTON.");
  EXPECT_FALSE(programmer->busy());
  EXPECT_EQ(zdLoader->blockAddresses(), (std::vector<uint32_t>{0})) << "nothing more written";
  EXPECT_EQ(programmer->strandedTypeCode(), 513);

  // Plugged in again, under a new name: it may be the ZD again.
  bus.unplug(zdLoader);
  zdLoader->plugInto(bus);
  ASSERT_TRUE(h.idleUntil([&] { return page()->retryButton()->isShown(); }));

  // OK: the bootloader is programmed as the ZD.
  question = zdRetryQuestion();
  ASSERT_NE(question, nullptr);
  ASSERT_NO_FATAL_FAILURE(okProgramsTheZd(question, rig));
  EXPECT_TRUE(zdtLoader->blockAddresses().empty());
  EXPECT_EQ(EditorHarness::commands(*zdBox, CommandCode::RebootToBootloader).size(), 1u);
}

// A ZD stranded by a refused block can be programmed from the page whatever boxes come and go.
// Unplugged, it is not taken for the ZDT that waited in its bootloader from before the failure:
// the retry finds nothing that may be the ZD and says so, without a question. Another ZD plugged
// in makes the stranded one look back at work: nothing is offered. The stranded ZD plugged in
// again in its bootloader is offered again, and its retry asks first. Plugged in once more while
// the question is open, OK starts nothing and the next press asks about the bootloader now on the
// bus; OK there programs the ZD.
TEST_F(FirmwareWindowTest, AStrandedBoxCanBeRetriedWhateverBoxesCameAndWent) {
  const RefusingZd rig = zdWhoseBootloaderRefusesItsSecondBlock();
  const std::shared_ptr<sim::SimBootloader> zdLoader = rig.loader;
  sim::SimBus& bus = h.bus();
  auto zdt = sim::SimBootloader::forTypeCode(514);
  zdt->plugInto(bus);
  ASSERT_NO_FATAL_FAILURE(strandTheZd());
  bus.unplug(zdLoader);
  ASSERT_NO_FATAL_FAILURE(expectTheRetryToFindNoZd());
  const std::string advice = page()->strandedAdvice();
  bus.unplug(zdt);

  // Another ZD at work: its version report asks for the page to close, but the failed run's
  // error stays.
  auto other = h.plug(0, 1, {2, 9, 1, 6});
  ASSERT_TRUE(h.idleUntil([&] { return deviceCount.load() == 1 && currentFirmware().build == 6; }));
  ASSERT_TRUE(h.settle());
  ASSERT_NE(page(), nullptr);
  ASSERT_TRUE(h.idleUntil([&] { return page()->strandedShown() == 0; }));
  {
    DrawnTexts texts;
    writePng("firmware_window_stranded_looks_back.png");
    EXPECT_TRUE(texts.contains(std::string("Fatal error, email ") + zd::kSupportAddress));
    EXPECT_FALSE(texts.contains("Retry ZD"));
    EXPECT_FALSE(texts.contains(advice));
  }

  // The stranded ZD, plugged in again in its bootloader under a new name.
  zdLoader->setTrouble(sim::SimBootloader::Trouble::None, 0);
  zdLoader->plugInto(bus);
  ASSERT_TRUE(h.idleUntil([&] { return page()->strandedShown() == 513; }));
  expectZdRetryDrawn("firmware_window_stranded_offered_again.png", true);
  VLConfirmation* question = zdRetryQuestion();
  ASSERT_NE(question, nullptr);

  // Plugged in once more before OK: the bootloader asked about is gone.
  const uint64_t runs = programmer->runsEnded();
  bus.unplug(zdLoader);
  zdLoader->plugInto(bus);
  answerOk(question);
  for (int i = 0; i < 5; ++i) h.idle();
  EXPECT_FALSE(programmer->busy());
  EXPECT_EQ(programmer->runsEnded(), runs) << "no run started";
  question = zdRetryQuestion();
  ASSERT_NE(question, nullptr);
  ASSERT_NO_FATAL_FAILURE(okProgramsTheZd(question, rig));
  EXPECT_TRUE(zdt->blockAddresses().empty());
  EXPECT_TRUE(EditorHarness::commands(*other, CommandCode::RebootToBootloader).empty());
}

// UPDATE of a ZD that takes the reboot command and comes back as a ZD (its program restarted, not
// its bootloader): the run ends with error 11. The ZD, opened again as an ordinary box, reports
// its version, which asks for the page to close: the error stays drawn, five seconds on too,
// until the user leaves the page.
TEST_F(FirmwareWindowTest, ARunsErrorStaysUntilTheUserLeavesThePage) {
  auto zd = plugAZdBehind();
  sim::SimBus& bus = h.bus();
  std::thread comings;
  zd->setRebootHook([&] {
    comings = std::thread([&bus] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      auto back = sim::SimBox::make(0, 0, {2, 9, 0, 1});
      back->attach(&bus);
      bus.plug(back);
      hidManager().rescanRequested = 1;
    });
  });
  struct Join {
    std::thread& thread;
    ~Join() {
      if (thread.joinable()) thread.join();
    }
  } join{comings};
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(pressFirmwareButton());
  ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr; }));
  h.setValue("updt", 1.f);
  const std::string error = firmwareErrorText(11);
  ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr && page()->statusText() == error; }));
  // The ZD back has reported its version.
  ASSERT_TRUE(h.idleUntil([&] { return deviceCount.load() == 1 && currentFirmware().build == 1; }));
  ASSERT_TRUE(h.settle());
  {
    ManualClock clock(zd::os::steadyMs());
    for (int i = 0; i < 50; ++i) {
      clock.advance(100);
      TimerPump::fireDue();
      h.idle();
    }
    ASSERT_NE(page(), nullptr);
    DrawnTexts texts;
    writePng("firmware_window_error_stays.png");
    const size_t lineEnd = error.find('\n');
    EXPECT_TRUE(texts.contains(error.substr(0, lineEnd)));
    EXPECT_TRUE(texts.contains(error.substr(lineEnd + 1)));
  }
  h.setValue("com", 1.f);
  ASSERT_TRUE(h.idleUntil([&] { return page() == nullptr; }));
}

// A ZD whose reboot brings up its own bootloader and another at once: the run ends with error 8.
// A request to close the page that comes right after the run's end, before an idle has shown the
// error, leaves the page with the error and the ZD's retry.
TEST_F(FirmwareWindowTest, ACloseRequestJustAfterAFailedRunLeavesItsError) {
  auto own = sim::SimBootloader::forTypeCode(513);
  auto other = sim::SimBootloader::forTypeCode(513);
  std::shared_ptr<sim::SimBox> zd;
  ASSERT_NO_FATAL_FAILURE(openTheZdsPageWithTwoBootloadersOnReboot(own, other, zd));
  h.setValue("updt", 1.f);
  programmer->waitForRun();  // no idle meanwhile
  firmwarePageRequest = -1;
  const std::string error = firmwareErrorText(8);
  ASSERT_TRUE(h.idleUntil([&] {
    return page() == nullptr || (page()->statusText() == error && page()->strandedShown() == 513);
  }));
  for (int i = 0; i < 5; ++i) h.idle();
  ASSERT_NE(page(), nullptr);
  expectSeveralBootloadersDrawn("firmware_window_several_after_close.png");
}

// UPDATE on a ZD, the one box: its reboot brings up its own bootloader and a ZDT's (the same
// report length) at once, error 8. The HID I/O thread notices that the ZD left only after the
// run's end: the count of boxes falls to 0 while the page shows the error. The page stays on top
// and in reach, its error and retry drawn: a click on the retry reaches it (two bootloaders may
// be the ZD: the page says what to do). The ZD's bootloader unplugged, the ZDT's that stays may be
// the ZD: the retry asks first, and only OK programs it whole and ends the stranded run. Left by
// the user, the page gives way to the notice of a window without boxes.
TEST_F(FirmwareWindowTest, AfterSeveralBootloadersThePageStaysInReachWithNoBoxLeft) {
  auto own = sim::SimBootloader::forTypeCode(513);
  auto zdt = sim::SimBootloader::forTypeCode(514);
  std::shared_ptr<sim::SimBox> zd;
  ASSERT_NO_FATAL_FAILURE(openTheZdsPageWithTwoBootloadersOnReboot(own, zdt, zd));
  Editor& e = h.editor();
  {
    IoThreadHold hold;
    zd->queueReport({uint8_t(ReportId::Ignored)});
    ASSERT_TRUE(hold.waitUntilHeld());
    h.setValue("updt", 1.f);
    programmer->waitForRun();
  }
  ASSERT_TRUE(h.idleUntil([&] { return deviceCount.load() == 0 && !e.controlsEnabled; }));
  const std::string error = firmwareErrorText(8);
  ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr && page()->statusText() == error; }));
  ASSERT_EQ(page()->strandedShown(), 513);
  expectSeveralBootloadersDrawn("firmware_window_several_no_box.png");
  h.click("rtry");
  EXPECT_EQ(page()->strandedAdvice(),
            "More than one box waits in its bootloader: unplug all but the ZD.");

  h.bus().unplug(own);
  ASSERT_TRUE(h.idleUntil([&] { return page()->strandedAdvice().empty(); }));
  {
    DrawnTexts texts;
    writePng("firmware_window_several_one_left.png");
    EXPECT_TRUE(texts.contains("Retry ZD"));
  }
  VLConfirmation* question = zdRetryQuestion(true);  // the ZDT's has waited since the failure
  ASSERT_NE(question, nullptr);
  EXPECT_FALSE(programmer->busy()) << "nothing goes there before OK";
  EXPECT_EQ(programmer->strandedTypeCode(), 513);
  answerOk(question);
  ASSERT_TRUE(h.idleUntil([&] { return zdt->started() && !programmer->busy(); }));
  programmer->waitForRun();
  for (const auto& [address, value] : zdBehindProgram) ASSERT_EQ(zdt->flash()[address], value);
  EXPECT_TRUE(own->blockAddresses().empty());
  EXPECT_EQ(programmer->strandedTypeCode(), 0);

  h.setValue("com", 1.f);
  ASSERT_TRUE(h.idleUntil([&] { return page() == nullptr && e.ownerNoticeLabel != nullptr; }));
}

// UPDATE on a ZD, the one box: its reboot brings up its own bootloader and a ZDT's at once,
// error 8, and the HID I/O thread notices at its own pace that the ZD left: the count of boxes
// falls to 0 at once. The user leaves the page ("X"): the notice of a window without boxes covers
// the window, with a button to the firmware page, which the ZD's board still needs. The button
// brings the page back with the ZD's row, also after the window was closed and opened again.
// There, with the ZDT's bootloader unplugged, the retry asks about the ZD's and OK programs it;
// with no box left waiting, the notice has no such button.
TEST_F(FirmwareWindowTest, AfterXWithNoBoxTheNoticeLeadsBackToTheWaitingBoard) {
  auto own = sim::SimBootloader::forTypeCode(513);
  auto zdt = sim::SimBootloader::forTypeCode(514);
  std::shared_ptr<sim::SimBox> zd;
  ASSERT_NO_FATAL_FAILURE(openTheZdsPageWithTwoBootloadersOnReboot(own, zdt, zd));
  Editor& e = h.editor();
  h.setValue("updt", 1.f);
  const std::string error = firmwareErrorText(8);
  ASSERT_TRUE(h.idleUntil(
      [&] { return !programmer->busy() && page() != nullptr && page()->statusText() == error; }));
  ASSERT_TRUE(h.idleUntil([&] { return deviceCount.load() == 0 && !e.controlsEnabled; }));
  ASSERT_TRUE(h.idleUntil([&] { return page()->strandedShown() == 513; }));

  const char* const wayBack = "Firmware page: retry the failed update";
  const auto leaveThePage = [&](const char* picture) {
    h.setValue("com", 1.f);
    ASSERT_TRUE(h.idleUntil([&] {
      return page() == nullptr && e.ownerNoticeLabel != nullptr &&
             e.ownerNoticeFirmwareButton != nullptr;
    }));
    DrawnTexts texts;
    writePng(picture);
    EXPECT_TRUE(texts.contains(wayBack));
  };
  const auto backToThePage = [&] {
    h.click("fwpg");
    ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr && page()->strandedShown() == 513; }));
    EXPECT_EQ(e.ownerNoticeLabel, nullptr);
    EXPECT_EQ(e.ownerNoticeFirmwareButton, nullptr);
  };
  ASSERT_NO_FATAL_FAILURE(leaveThePage("firmware_window_no_box_way_back.png"));
  ASSERT_NO_FATAL_FAILURE(backToThePage());
  ASSERT_NO_FATAL_FAILURE(leaveThePage("firmware_window_no_box_way_back_again.png"));
  h.closeWindow();
  ASSERT_TRUE(h.openWindow());
  ASSERT_TRUE(h.idleUntil([&] { return e.ownerNoticeFirmwareButton != nullptr; }));
  ASSERT_NO_FATAL_FAILURE(backToThePage());
  h.click("rtry");
  EXPECT_EQ(page()->strandedAdvice(),
            "More than one box waits in its bootloader: unplug all but the ZD.");
  {
    DrawnTexts texts;
    writePng("firmware_window_no_box_page_again.png");
    EXPECT_TRUE(texts.contains(page()->strandedAdvice()));
  }

  h.bus().unplug(zdt);
  ASSERT_TRUE(h.idleUntil([&] { return page()->strandedAdvice().empty(); }));
  VLConfirmation* question = zdRetryQuestion(true);
  ASSERT_NE(question, nullptr);
  answerOk(question);
  ASSERT_TRUE(h.idleUntil([&] { return own->started() && !programmer->busy(); }));
  programmer->waitForRun();
  for (const auto& [address, value] : zdBehindProgram) ASSERT_EQ(own->flash()[address], value);
  EXPECT_EQ(programmer->strandedTypeCode(), 0);
  h.setValue("com", 1.f);
  ASSERT_TRUE(h.idleUntil([&] { return page() == nullptr && e.ownerNoticeLabel != nullptr; }));
  for (int i = 0; i < 5; ++i) h.idle();
  EXPECT_EQ(e.ownerNoticeFirmwareButton, nullptr) << "no box waits any more";
}

// A ZD left in its bootloader by a refused block, and an identical ZD plugged in and at work.
// "Recover Device" with the ZD picked reaches the board that waits: it programs the stranded
// ZD's bootloader whole and sends the ZD at work no reboot command.
TEST_F(FirmwareWindowTest, RecoverDeviceProgramsTheWaitingBoardNotTheTwinAtWork) {
  const RefusingZd rig = zdWhoseBootloaderRefusesItsSecondBlock();
  ASSERT_NO_FATAL_FAILURE(strandTheZd());
  auto twin = h.plug(0, 0, {2, 9, 0, 0});
  ASSERT_TRUE(h.idleUntil([&] { return deviceCount.load() == 1 && h.deviceOf(twin) == 0; }));
  ASSERT_TRUE(h.settle());
  h.setValue("com", 1.f);
  ASSERT_TRUE(h.idleUntil([&] { return page() == nullptr; }));

  ASSERT_NO_FATAL_FAILURE(openServicePageFor(h, 513));
  ASSERT_TRUE(h.idleUntil([&] { return page()->strandedShown() == 513; }));
  {
    DrawnTexts texts;
    writePng("firmware_window_recover_with_a_board_waiting.png");
    EXPECT_TRUE(texts.contains("Recover Device"));
    EXPECT_TRUE(texts.contains("Retry ZD"));
  }
  rig.loader->setTrouble(sim::SimBootloader::Trouble::None, 0);
  twin->clearWritten();
  h.click("updt");
  ASSERT_TRUE(h.idleUntil([&] { return rig.loader->started() && !programmer->busy(); }));
  programmer->waitForRun();
  for (const auto& [address, value] : rig.program) ASSERT_EQ(rig.loader->flash()[address], value);
  EXPECT_EQ(rig.loader->rejectedReports(), 0);
  EXPECT_TRUE(EditorHarness::commands(*twin, CommandCode::RebootToBootloader).empty());
  EXPECT_FALSE(twin->leftBus());
  EXPECT_EQ(programmer->strandedTypeCode(), 0);
}

// A ZD waits in its bootloader after a refused block. "Recover Device" with the ZDT picked would
// take the one bootloader on the bus, the ZD's board: with no box open, and with a ZDX open (after
// the page's question), it starts no run and says which model waits there.
TEST_F(FirmwareWindowTest, RecoverDeviceOfAnotherModelNamesTheBoardThatWaits) {
  const RefusingZd rig = zdWhoseBootloaderRefusesItsSecondBlock();
  ASSERT_NO_FATAL_FAILURE(strandTheZd());
  h.setValue("com", 1.f);
  ASSERT_TRUE(h.idleUntil([&] { return page() == nullptr; }));
  const std::string refusal = otherModelsBoardRefusal(513, 514);
  for (const bool zdxOpen : {false, true}) {
    SCOPED_TRACE(zdxOpen ? "a ZDX open" : "no box");
    if (zdxOpen) {
      h.plug(kZdx, kBlue, {2, 9, 4, 6});
      ASSERT_TRUE(h.idleUntil([&] { return deviceCount.load() == 1; }));
      ASSERT_TRUE(h.settle());
    }
    ASSERT_NO_FATAL_FAILURE(openServicePageFor(h, 514));
    h.click("updt");
    if (VLConfirmation* question = page()->recoveryConfirmation()) answerOk(question);
    ASSERT_TRUE(h.idleUntil([&] { return page()->statusText() == refusal; }));
    {
      DrawnTexts texts;
      writePng(zdxOpen ? "firmware_window_recover_refused_zdx_open.png"
                       : "firmware_window_recover_refused.png");
      EXPECT_TRUE(texts.contains(refusal.substr(0, refusal.find('\n'))));
    }
    EXPECT_FALSE(programmer->busy());
    EXPECT_EQ(programmer->runsEnded(), 1u) << "no run started";
    EXPECT_EQ(rig.loader->blockAddresses(), (std::vector<uint32_t>{0}));
    EXPECT_EQ(programmer->strandedTypeCode(), 513);
    h.setValue("com", 1.f);
    ASSERT_TRUE(h.idleUntil([&] { return page() == nullptr; }));
    firmwareRecoveryMode = 0;
  }
}

// Three updates fail at a refused block, a ZD's first, then a ZDX's and a ZDT2's: three boards
// wait in their bootloaders, more than the page has rows for. The two newest are unplugged: the
// page's rows say what the bus holds, the ZD's retry first, then what to do for a board that is
// gone; no row says that a board that is gone waits in its bootloader.
TEST_F(FirmwareWindowTest, TheRowsSayWhatTheBusHolds) {
  timing.blockTimeoutMs = 300;
  makeProgrammer();
  struct Stranded {
    int model;
    std::shared_ptr<sim::SimBox> box;
    std::shared_ptr<sim::SimBootloader> loader;
  };
  std::vector<Stranded> boards;
  for (const int model : {0, kZdx, 3}) {  // ZD, ZDX, ZDT2
    const int typeCode = kDeviceCatalogue[model].typeCode;
    FlashGeometry geometry;
    ASSERT_TRUE(flashGeometryOfTypeCode(typeCode, geometry));
    Program refused;
    addBytes(refused, 0, 64);
    addBytes(refused, uint32_t(geometry.blockSize), 64);
    writeFirmwareFile(firmwareFileName(typeCode, 0), refused);
    Stranded board{model, h.plug(model, 0, {2, 9, 0, 0}), nullptr};
    board.loader = sim::SimBootloader::forTypeCode(typeCode);
    board.loader->appearOnReboot(*board.box, h.bus());
    board.loader->setTrouble(sim::SimBootloader::Trouble::Fail, 1);
    boards.push_back(board);
  }
  ASSERT_NO_FATAL_FAILURE(start());
  uint64_t runs = 0;
  for (const Stranded& board : boards) {
    h.setValue("esl", float(h.deviceOf(board.box)) / 127.f);
    ASSERT_TRUE(h.idleUntil([&] { return chosenDeviceId() == h.bus().deviceIdOf(board.box); }));
    ASSERT_TRUE(h.settle());
    ASSERT_NO_FATAL_FAILURE(pressFirmwareButton());
    ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr; }));
    h.setValue("updt", 1.f);
    ++runs;
    ASSERT_TRUE(
        h.idleUntil([&] { return programmer->runsEnded() == runs && !programmer->busy(); }));
    h.setValue("com", 1.f);
    ASSERT_TRUE(h.idleUntil([&] { return page() == nullptr; }));
  }
  ASSERT_EQ(programmer->strandedRuns().size(), 3u);

  h.bus().unplug(boards[1].loader);
  h.bus().unplug(boards[2].loader);
  // No box is left: the notice's button leads to the page.
  ASSERT_TRUE(h.idleUntil([&] { return h.editor().ownerNoticeFirmwareButton != nullptr; }));
  h.click("fwpg");
  const int zdx = kDeviceCatalogue[kZdx].typeCode;
  const int zdt2 = kDeviceCatalogue[3].typeCode;
  ASSERT_TRUE(h.idleUntil([&] {
    return page() != nullptr && page()->strandedRows().size() == 2 &&
           page()->strandedRows()[0].typeCode == 513 && !page()->strandedRows()[1].advice.empty();
  }));
  DrawnTexts texts;
  writePng("firmware_window_three_stranded_two_gone.png");
  EXPECT_TRUE(texts.contains(strandedNotice(513)));
  EXPECT_TRUE(texts.contains("Retry ZD"));
  EXPECT_TRUE(texts.contains(strandedNoBootloaderAdvice(zdt2)));
  for (const int gone : {zdx, zdt2}) {
    EXPECT_FALSE(texts.contains(strandedNotice(gone))) << gone;
    EXPECT_FALSE(texts.contains(strandedRetryCaption(gone))) << gone;
  }
}

// After a restart no run of the program left the board that waits in its bootloader: with no box
// on the bus the window's notice still leads to the firmware page, where Recover Device with the
// board's model picked programs it.
TEST_F(FirmwareWindowTest, AfterARestartTheNoticeLeadsToTheBoardThatWaits) {
  writeFirmwareFile();
  timing.returnWaitMs = 0;  // no box comes back from the board here
  makeProgrammer();
  auto board = sim::SimBootloader::forTypeCode(515);
  board->plugInto(h.bus());
  ASSERT_NO_FATAL_FAILURE(start());
  Editor& e = h.editor();
  ASSERT_TRUE(h.idleUntil([&] { return e.ownerNoticeFirmwareButton != nullptr; }));
  {
    DrawnTexts texts;
    writePng("firmware_window_restart_way_back.png");
    EXPECT_TRUE(texts.contains("Firmware page: retry the failed update"));
  }
  h.click("fwpg");
  ASSERT_NO_FATAL_FAILURE(pickRecoveryType(h, 515));
  EXPECT_EQ(e.ownerNoticeFirmwareButton, nullptr);
  {
    DrawnTexts texts;
    writePng("firmware_window_restart_recovery.png");
    EXPECT_TRUE(texts.contains("Recover Device"));
  }
  h.click("updt");
  ASSERT_TRUE(h.idleUntil([&] { return board->started() && !programmer->busy(); }));
  for (const auto& [address, value] : program) ASSERT_EQ(board->flash()[address], value);
  EXPECT_FALSE(programmer->lastRunFailed());
}

TEST_F(FirmwareWindowTest, ASettingsChangeEndsWithTheReplugNotice) {
  auto box = h.plug(kZdx, kBlue, {2, 8, 1, 2});
  ASSERT_NO_FATAL_FAILURE(start());
  Editor& e = h.editor();
  ASSERT_NO_FATAL_FAILURE(pressFirmwareButton());
  ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr; }));
  ASSERT_NE(page()->radio(2), nullptr);
  box->clearWritten();
  h.setValue("PURE", 1.f);
  h.setValue("updt", 1.f);
  // The box is told, no update starts, and the notice covers the window instead of the page.
  ASSERT_TRUE(h.waitForCommand(*box, CommandCode::SetMidiOnly));
  const auto keyboard = EditorHarness::commands(*box, CommandCode::SetKeyboardDisabled);
  ASSERT_EQ(keyboard.size(), 1u);
  EXPECT_TRUE(starts.empty());
  ASSERT_TRUE(h.idleUntil([&] { return page() == nullptr; }));
  ASSERT_NE(e.replugNotice(), nullptr);
  writePng("firmware_window_replug.png");
  EXPECT_EQ(std::string(e.replugNotice()->getText()), "Unplug and reconnect your MIDI Zandrel.");
  EXPECT_EQ(e.replugNotice()->getViewSize(), e.unzoomedFrameRect());

  // Unplugged, the box takes the notice with it.
  h.unplug(box);
  ASSERT_TRUE(h.idleUntil([&] { return e.replugNotice() == nullptr; }));
}

// The three commands that change a box's settings on the page.
bool receivedSettingsCommands(const sim::SimBox& box) {
  for (CommandCode code :
       {CommandCode::SetKeyboardDisabled, CommandCode::SetMidiOnly, CommandCode::SetDeviceColor})
    if (!EditorHarness::commands(box, code).empty()) return true;
  return false;
}

// The page's box leaves and the box behind it takes its number and becomes current; "Apply
// Changes" pressed before the window has seen the change sends that box nothing and says that the
// page's box is gone.
TEST_F(FirmwareWindowTest, ApplyChangesSendsNothingOnceThePagesBoxHasLeft) {
  std::shared_ptr<sim::SimBox> other;
  ASSERT_NO_FATAL_FAILURE(thePagesBoxLeavesForTheOneBehind({2, 8, 1, 2}, other, [&] {
    h.setValue("PURE", 1.f);
    ASSERT_STREQ(page()->updateButton()->getText(), "Apply Changes");
  }));
  h.setValue("updt", 1.f);
  const std::string gone = firmwareErrorText(uint8_t(FirmwareErrorCode::BoxGone));
  {
    DrawnTexts texts;
    h.frame()->drawAll();
    EXPECT_TRUE(texts.contains(gone));
  }
  EXPECT_EQ(h.editor().replugNotice(), nullptr);
  ASSERT_TRUE(h.settle());
  EXPECT_FALSE(receivedSettingsCommands(*other));
  EXPECT_TRUE(starts.empty());
}

// The old firmware's keyboard check box belongs to the page's box: when that box has left and
// the box behind took its number and is current, a click on it before the window has seen the
// change tells the other box nothing.
TEST_F(FirmwareWindowTest, TheKeyboardCheckBoxTellsNoOtherBoxOnceThePagesBoxHasLeft) {
  std::shared_ptr<sim::SimBox> other;
  ASSERT_NO_FATAL_FAILURE(thePagesBoxLeavesForTheOneBehind(
      {2, 8, 1, 1}, other, [&] { ASSERT_NE(page()->keyboardCheckBox(), nullptr); }));
  h.setValue("upd", 1.f);
  ASSERT_TRUE(h.settle());
  EXPECT_TRUE(EditorHarness::commands(*other, CommandCode::SetKeyboardDisabled).empty());
}

// The same once the window's next idle has taken the box behind, the page of the box that left
// still open (the box behind has not answered yet, so nothing asked to close the page): the check
// box still belongs to the page's box, and the box now shown hears nothing.
TEST_F(FirmwareWindowTest, TheKeyboardCheckBoxTellsNoOtherBoxAfterTheWindowTookIt) {
  std::shared_ptr<sim::SimBox> other;
  ASSERT_NO_FATAL_FAILURE(thePagesBoxLeavesForTheOneBehind({2, 8, 1, 1}, other, [&] {
    ASSERT_NE(page()->keyboardCheckBox(), nullptr);
    other->setReadFault(sim::Fault::Timeout);
  }));
  h.idle();
  ASSERT_EQ(chosenDeviceId(), h.bus().deviceIdOf(other));
  ASSERT_NE(page(), nullptr) << "the page of the box that left closed";
  ASSERT_NE(page()->keyboardCheckBox(), nullptr);
  h.setValue("upd", 1.f);
  other->setReadFault(sim::Fault::None);
  ASSERT_TRUE(h.settle());
  EXPECT_TRUE(EditorHarness::commands(*other, CommandCode::SetKeyboardDisabled).empty());
}

// The old firmware's keyboard check box shows the setting the box reports in its status: a box
// whose keyboard interface is off has its page open with the box ticked, so that a click on it
// switches the interface on again.
TEST_F(FirmwareWindowTest, TheKeyboardCheckBoxShowsTheBoxsReportedSetting) {
  auto box = h.plug(kZdx, kBlue, {2, 8, 1, 1});
  const Report64 off = buildCommandReport(uint8_t(CommandCode::SetKeyboardDisabled), 1.f, 0, 0);
  box->onOutputReport(sim::Report(off.begin(), off.end()));
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(pressFirmwareButton());
  ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr; }));
  VLCheckBoxAndText* check = page()->keyboardCheckBox();
  ASSERT_NE(check, nullptr);
  const WindowPixels shown = windowPixels(h.frame(), check);
  EXPECT_GT(check->getValue(), 0.5f);
  check->setValue(0.f);
  check->setDirty(true);
  EXPECT_FALSE(windowPixels(h.frame(), check) == shown) << "the page shows the box unticked";
  check->setValue(1.f);
  box->clearWritten();
  h.click("upd");
  ASSERT_TRUE(h.settle());
  const auto told = EditorHarness::commands(*box, CommandCode::SetKeyboardDisabled);
  ASSERT_EQ(told.size(), 1u);
  float value = -1.f;
  std::memcpy(&value, told.front().data() + 4, sizeof value);
  EXPECT_EQ(value, 0.f) << "the click did not switch the keyboard interface on";
}

// Two boxes alike (one model, one colour) behind a third, the page open on the first of them.
// "Apply Changes" sends its two commands; the box ahead leaves while the first is being written,
// and the box behind takes the number the page's box had. Both commands reach the page's box, and
// the box behind receives none.
TEST_F(FirmwareWindowTest, ApplyChangesReachesThePagesBoxWhileTheBoxAheadLeaves) {
  auto ahead = h.plug(1, 0, {2, 9, 4, 0});
  auto mine = h.plug(kZdx, kBlue, {2, 8, 1, 2});
  auto twin = h.plug(kZdx, kBlue, {2, 8, 1, 2});
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_EQ(h.deviceOf(ahead), 0);
  ASSERT_EQ(h.deviceOf(mine), 1);
  h.setValue("esl", 1.f / 127.f);
  ASSERT_TRUE(h.idleUntil([] { return highlightedBoxIcon() == 1; }));
  ASSERT_TRUE(h.settle());
  ASSERT_NO_FATAL_FAILURE(pressFirmwareButton());
  ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr; }));
  h.setValue("PURE", 1.f);
  mine->clearWritten();
  twin->clearWritten();

  mine->holdWrites(true);
  std::thread leaving([&] {
    if (!mine->waitForHeldWrite(kStateWaitMs)) ADD_FAILURE() << "no write to the page's box";
    h.unplug(ahead);
    if (!EditorHarness::waitForRecount(2)) ADD_FAILURE() << "no recount";
    mine->holdWrites(false);
  });
  h.setValue("updt", 1.f);
  leaving.join();
  ASSERT_EQ(h.deviceOf(twin), 1);
  ASSERT_TRUE(h.settle());
  EXPECT_EQ(EditorHarness::commands(*mine, CommandCode::SetKeyboardDisabled).size(), 1u);
  EXPECT_EQ(EditorHarness::commands(*mine, CommandCode::SetMidiOnly).size(), 1u);
  EXPECT_FALSE(receivedSettingsCommands(*twin));
}

TEST_F(FirmwareWindowTest, FactoryResetAsksFirst) {
  writeFirmwareFile();
  auto box = h.plug(kZdx, kBlue, {2, 9, 4, 6});
  ASSERT_NO_FATAL_FAILURE(start());
  Editor& e = h.editor();
  ASSERT_NO_FATAL_FAILURE(pressFirmwareButton());
  ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr; }));
  box->clearWritten();

  // Cancel: nothing reaches the box, and the question goes.
  h.setValue("wipe", 1.f);
  VLConfirmation* question = e.pendingQuestion;
  ASSERT_NE(question, nullptr);
  EXPECT_STREQ(question->getQuestion(),
               "This will reset all the settings on your device. Continue?");
  writePng("firmware_window_reset_question.png");
  question->valueChanged(question->getCancelButton());
  EXPECT_EQ(e.pendingQuestion, nullptr);
  // The frame releases it (the pointer is not touched after that).
  auto questionShown = [&] {
    for (uint32_t i = 0; i < h.frame()->getNbViews(); ++i)
      if (dynamic_cast<VLConfirmation*>(h.frame()->getView(i))) return true;
    return false;
  };
  ASSERT_TRUE(h.idleUntil([&] { return !questionShown(); }));
  EXPECT_TRUE(EditorHarness::commands(*box, CommandCode::FactoryReset).empty());

  // OK: the box is reset and the page says to wait.
  h.setValue("wipe", 1.f);
  question = e.pendingQuestion;
  ASSERT_NE(question, nullptr);
  answerOk(question);
  // Checked before any idle: the box's answer to the reset may rebuild the page.
  ASSERT_NE(page(), nullptr);
  EXPECT_STREQ(page()->wipeButton()->getText(), "Please wait...");
  ASSERT_TRUE(h.waitForCommand(*box, CommandCode::FactoryReset));
  const auto resets = EditorHarness::commands(*box, CommandCode::FactoryReset);
  EXPECT_EQ(resets.size(), 1u);
}

// A factory reset button, on the firmware page or on the Settings page, looks as it did before its
// question once the question is cancelled: pressed with the mouse, Cancel clicked, the pointer
// back where it was.
TEST_F(FirmwareWindowTest, AFactoryResetButtonLooksAsBeforeOnceItsQuestionIsCancelled) {
  writeFirmwareFile();
  h.plug(kZdx, kBlue, {2, 9, 4, 6});
  ASSERT_NO_FATAL_FAILURE(start());
  Editor& e = h.editor();
  auto click = [&](CView* view) {
    CPoint p = view->getViewSize().getCenter();
    view->localToFrame(p);
    h.frame()->onMouseMoved(p, CButtonState());
    h.frame()->onMouseDown(p, CButtonState(kLButton));
    h.frame()->onMouseUp(p, CButtonState(kLButton));
  };
  auto looksAsBefore = [&](CView* button) {
    SCOPED_TRACE(page() ? "the firmware page" : "the Settings page");
    CPoint away(1, 1);
    h.frame()->onMouseMoved(away, CButtonState());
    ASSERT_TRUE(h.settle());
    dropCachedPictures(h.frame());
    const WindowPixels before = windowPixels(h.frame(), button);
    click(button);
    VLConfirmation* question = e.pendingQuestion;
    ASSERT_NE(question, nullptr);
    click(question->getCancelButton());
    ASSERT_TRUE(h.idleUntil([&] {
      for (uint32_t i = 0; i < h.frame()->getNbViews(); ++i)
        if (dynamic_cast<VLConfirmation*>(h.frame()->getView(i))) return false;
      return true;
    }));
    h.frame()->onMouseMoved(away, CButtonState());
    EXPECT_TRUE(h.idleUntil([&] {
      dropCachedPictures(h.frame());
      return windowPixels(h.frame(), button) == before;
    })) << "the button looks pressed after its question was cancelled";
  };

  ASSERT_NO_FATAL_FAILURE(pressFirmwareButton());
  ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr; }));
  ASSERT_NO_FATAL_FAILURE(looksAsBefore(page()->wipeButton()));
  writePng("firmware_window_reset_cancelled.png");

  h.setValue("com", 1.f);
  ASSERT_TRUE(h.idleUntil([&] { return page() == nullptr; }));
  h.click("OPT");
  ASSERT_TRUE(h.idleUntil([&] { return e.optionsPage != nullptr; }));
  ASSERT_NO_FATAL_FAILURE(looksAsBefore(e.optionsPage->factoryResetButton));
}

// The service page with the ZDT picked while a ZDX is the box open: "Recover Device" asks first.
// Its question cancelled with a click on Cancel, a double click on it or Escape starts nothing,
// and once the pointer left it the button looks as it did before its press.
TEST_F(FirmwareWindowTest, RecoverDeviceLooksAsBeforeOnceItsQuestionIsCancelled) {
  constexpr int kZdt = 514;
  runUpdates = false;
  h.plug(kZdx, kBlue, {2, 9, 4, 6});
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(openServicePageFor(h, kZdt));
  ASSERT_TRUE(h.settle());
  auto press = [&](CPoint p) {
    h.frame()->onMouseMoved(p, CButtonState());
    h.frame()->onMouseDown(p, CButtonState(kLButton));
    h.frame()->onMouseUp(p, CButtonState(kLButton));
  };
  auto centre = [](CView* view) {
    CPoint p = view->getViewSize().getCenter();
    return view->localToFrame(p);
  };
  struct Way {
    const char* name;
    std::function<void(VLConfirmation*)> cancel;
  };
  const Way ways[] = {
      {"a click on Cancel", [&](VLConfirmation* q) { press(centre(q->getCancelButton())); }},
      {"a double click on Cancel",
       [&](VLConfirmation* q) {
         const CPoint at = centre(q->getCancelButton());
         ManualClock clock(zd::os::steadyMs());
         press(at);
         for (int i = 0; i < 3; ++i) {
           clock.advance(50);
           TimerPump::fireDue();
           h.idle();
         }
         press(at);  // 150 ms after the first press, where Cancel stood
       }},
      {"Escape",
       [&](VLConfirmation*) {
         VstKeyCode escape;
         escape.virt = VKEY_ESCAPE;
         h.frame()->onKeyDown(escape);
       }},
  };
  CPoint away(1, 1);
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    ASSERT_NE(page(), nullptr);
    VLTextButton* recover = page()->updateButton();
    ASSERT_TRUE(recover != nullptr && recover->isShown());
    ASSERT_STREQ(recover->getText(), "Recover Device");
    h.frame()->onMouseMoved(away, CButtonState());
    ASSERT_TRUE(h.settle());
    dropCachedPictures(h.frame());
    const WindowPixels before = windowPixels(h.frame(), recover);

    press(centre(recover));
    VLConfirmation* question = page()->recoveryConfirmation();
    ASSERT_NE(question, nullptr) << "Recover Device did not ask";
    ASSERT_TRUE(h.settle());
    way.cancel(question);
    ASSERT_TRUE(h.idleUntil([&] {
      if (page() == nullptr || page()->recoveryConfirmation() != nullptr) return false;
      for (uint32_t i = 0; i < page()->getNbViews(); ++i)
        if (dynamic_cast<VLConfirmation*>(page()->getView(i))) return false;
      return true;
    })) << "the question did not go";
    h.frame()->onMouseMoved(away, CButtonState());
    ASSERT_TRUE(h.settle());
    EXPECT_TRUE(starts.empty()) << "the cancelled question started a run";
    ASSERT_EQ(page()->updateButton(), recover) << "the page was built anew";
    EXPECT_TRUE(h.idleUntil([&] {
      dropCachedPictures(h.frame());
      return windowPixels(h.frame(), recover) == before;
    })) << "Recover Device looks pressed after its question was cancelled";
  }
  writePng("firmware_window_recovery_cancelled.png");
}

// The reset goes to the box the question was asked about: when that box leaves before the answer,
// the box shown in its place keeps its settings.
TEST_F(FirmwareWindowTest, FactoryResetGoesOnlyToTheBoxItAskedAbout) {
  constexpr int kGreen = 2;
  writeFirmwareFile();
  auto first = h.plug(kZdx, kBlue, {2, 9, 4, 6});
  auto second = h.plug(kZdx, kGreen, {2, 9, 4, 6});
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_EQ(h.deviceOf(second), 1);
  h.setValue("esl", 1.f / 127.f);
  ASSERT_TRUE(h.idleUntil([&] { return highlightedBoxIcon() == 1; }));
  ASSERT_TRUE(h.settle());
  ASSERT_NO_FATAL_FAILURE(pressFirmwareButton());
  ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr; }));
  h.setValue("wipe", 1.f);
  VLConfirmation* question = h.editor().pendingQuestion;
  ASSERT_NE(question, nullptr);

  // The box asked about leaves; the other box is box 0 and shown before the answer comes.
  h.unplug(second);
  ASSERT_TRUE(EditorHarness::waitForRecount(1));
  ASSERT_EQ(highlightedBoxIcon(), 0);
  first->clearWritten();
  answerOk(question);
  ASSERT_TRUE(h.settle());
  EXPECT_TRUE(EditorHarness::commands(*first, CommandCode::FactoryReset).empty());
}

TEST_F(FirmwareWindowTest, ABoxBehindOpensThePageAsItsStatusSays) {
  // Below 2.4 the version report opens the page, which asks for the update.
  writeFirmwareFile();
  h.plug(kZdx, kBlue, {2, 3, 9, 9});
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr; }));
  EXPECT_EQ(page()->statusText(), texts::kNeedsUpdate);
  EXPECT_TRUE(page()->updateButton()->isShown());
  EXPECT_TRUE(starts.empty());
}

TEST_F(FirmwareWindowTest, WithAutomaticUpdatesABoxBehindStartsItsUpdateOnce) {
  writeFirmwareFile();
  autoUpdateEnabledQuery = +[] { return true; };
  markers.autoUpdate = true;
  runUpdates = false;
  h.plug(kZdx, kBlue, {2, 9, 0, 0});
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr; }));
  EXPECT_EQ(page()->statusText(), texts::kAvailable);
  ASSERT_EQ(starts.size(), 1u);
  // Further version reports of the box ask for the page again; the shown page starts no second
  // update.
  h.editor().onFirmwareVersion(shownBox(), 0, FirmwareVersion{2, 9, 0, 0}.packed());
  for (int i = 0; i < 5; ++i) h.idle();
  EXPECT_EQ(starts.size(), 1u);
}

// The first window with two boxes, automatic updates on: the current box is behind, the other
// box reports its status in the same idle. The current box's update starts once.
TEST_F(FirmwareWindowTest, WithAutomaticUpdatesTheCurrentOfTwoBoxesStartsItsUpdate) {
  runUpdates = false;
  plugBehindForAutomaticUpdate();
  h.plug(kZdx, 3, {2, 9, 4, 6});
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr; }));
  EXPECT_EQ(starts, std::vector<int32_t>{kBlue}) << "the current box's update, once";
}

// An automatic update whose box restarts as itself on the reboot command (error 11, nothing
// written): the box back, and its status reports, get no factory reset.
TEST_F(FirmwareWindowTest, AnAutomaticUpdateThatWroteNothingResetsNothing) {
  auto box = plugBehindForAutomaticUpdate();
  auto back = boxToComeBack({2, 9, 0, 0});
  box->setRebootHook(plugIn(back));
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(h.idleUntil([&] { return programmer->runsEnded() == 1 && !programmer->busy(); }));
  EXPECT_TRUE(programmer->lastRunFailed());
  EXPECT_NE(dir.read("data/Velmoor/ZDK_log.txt")
                .find("ERROR: A box like the one updated came back with its program"),
            std::string::npos);
  // The box back has answered its refresh with its status, and the window has read it: no
  // reset, then or at the next status report.
  ASSERT_TRUE(statusReadFrom(*back));
  ASSERT_TRUE(EditorHarness::commands(*back, CommandCode::FactoryReset).empty());
  ASSERT_TRUE(EditorHarness::commands(*box, CommandCode::FactoryReset).empty());
  sendDeviceCommand(CommandCode::Refresh, 1.f / 127.f, h.deviceOf(back), 1, false, 0);
  ASSERT_TRUE(statusReadFrom(*back, 2));
  EXPECT_TRUE(EditorHarness::commands(*back, CommandCode::FactoryReset).empty());
  EXPECT_FALSE(zd::factoryResetOwed());
  // The page keeps the run's error while the box behind reports its version: its update is not
  // started a second time.
  EXPECT_EQ(starts.size(), 1u);
}

// The same update with the box's bootloader: once the whole program is written the box comes
// back with it, and its first status report sends it one factory reset.
TEST_F(FirmwareWindowTest, ACompletedAutomaticUpdateResetsTheBoxOnce) {
  auto box = plugBehindForAutomaticUpdate();
  auto loader = sim::SimBootloader::forTypeCode(515);
  loader->appearOnReboot(*box, h.bus());
  auto updated = boxToComeBack({2, 9, 4, 6});
  loader->setStartHook(plugIn(updated));
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(h.waitForCommand(*updated, CommandCode::FactoryReset));
  EXPECT_FALSE(programmer->lastRunFailed());
  EXPECT_EQ(loader->flash()[0x20000], program[0x20000]);
  sendDeviceCommand(CommandCode::Refresh, 1.f / 127.f, h.deviceOf(updated), 1, false, 0);
  ASSERT_TRUE(statusReadFrom(*updated, 2));
  EXPECT_EQ(EditorHarness::commands(*updated, CommandCode::FactoryReset).size(), 1u);
  EXPECT_TRUE(EditorHarness::commands(*box, CommandCode::FactoryReset).empty());
}

TEST_F(FirmwareWindowTest, ThePageFollowsTheCurrentBox) {
  writeFirmwareFile();
  auto newer = h.plug(kZdx, kBlue, {2, 9, 0, 0});
  auto older = h.plug(kZdx, 3, {2, 3, 9, 9});
  ASSERT_NO_FATAL_FAILURE(start());
  const int first = EditorHarness::deviceOf(*newer);
  const int second = EditorHarness::deviceOf(*older);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  h.setValue("esl", float(first) / 127.f);
  ASSERT_TRUE(h.settle());
  ASSERT_NO_FATAL_FAILURE(pressFirmwareButton());
  ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr; }));
  EXPECT_EQ(page()->versionText(0), "Current Firmware: 2.9.0.0");

  // The older box becomes the current one, and its version report asks for the page: the page
  // shown is built for it, with its own colour, not left showing the first box.
  h.setValue("esl", float(second) / 127.f);
  ASSERT_TRUE(h.settle());
  ASSERT_NE(page(), nullptr);
  EXPECT_EQ(page()->versionText(0), "Current Firmware: 2.3.9.9");
  EXPECT_EQ(page()->statusText(), texts::kNeedsUpdate);
  EXPECT_EQ(page()->colourIndex(), 3);
}

TEST_F(FirmwareWindowTest, TheStandaloneFirmwareButtonMarksAnUpdateAndOpensThePage) {
  writeFirmwareFile();
  h.plug(kZdx, kBlue, {2, 9, 0, 0});
  ASSERT_NO_FATAL_FAILURE(start(true));
  Editor& e = h.editor();
  ASSERT_NE(e.pageBar, nullptr);
  FirmwareIcon* icon = e.pageBar->firmwareIcon;
  ASSERT_NE(icon, nullptr);
  // The largest square of the bar, at its foot.
  EXPECT_DOUBLE_EQ(icon->getViewSize().getWidth(), e.pageBar->getViewSize().getWidth());
  EXPECT_DOUBLE_EQ(icon->getViewSize().bottom, e.pageBar->getViewSize().getHeight());
  // The box's version report found it behind.
  ASSERT_TRUE(h.idleUntil([&] { return icon->updateAvailable(); }));
  EXPECT_STREQ(icon->title, FirmwareIcon::kTitleAvailable);
  writePng("firmware_window_standalone_icon.png");

  h.click("fw");
  ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr; }));
  EXPECT_EQ(page()->statusText(), texts::kAvailable);
  // Up to date, the mark goes.
  e.onFirmwareVersion(shownBox(), 0, FirmwareVersion{2, 9, 4, 6}.packed());
  EXPECT_FALSE(icon->updateAvailable());
}

TEST_F(FirmwareWindowTest, ThePluginWindowHasNoFirmwareIcon) {
  h.plug(kZdx, kBlue, {2, 9, 0, 0});
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NE(h.editor().pageBar, nullptr);
  EXPECT_EQ(h.editor().pageBar->firmwareIcon, nullptr);
}

}  // namespace
}  // namespace zd::test
