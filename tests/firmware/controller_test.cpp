// The editor's side of the firmware page: the firmware requests it acts on at idle, the worker's
// reports turned into texts, and the controls the page hands the editor.
#include <gtest/gtest.h>

#include "app/support_address.h"
#include "firmware/device_type.h"
#include "firmware/firmware_icon.h"
#include "firmware/firmware_page_controller.h"
#include "firmware/firmware_programmer.h"
#include "tests/firmware/page_fixture.h"
#include "ui/toolkit/vl_check_box_and_text.h"
#include "ui/toolkit/vl_text_button.h"

namespace {

namespace tags = zd::firmware_tags;
using zd::test::SentCommand;

class FirmwareControllerTest : public zd::test::FirmwarePageFixture {
 protected:
  void SetUp() override {
    FirmwarePageFixture::SetUp();
    recoveryWatch = 0;
    firmwareProgressPercent = 0;
    frame = std::make_unique<zd::test::ToolkitFrame>(500, 300);
    FirmwareControllerLinks controllerLinks;
    controllerLinks.page = links;
    controllerLinks.startUpdate = [this](const FirmwareRunStart& run) {
      started.push_back({run.colourIndex, int(run.usageOverride)});
      return true;
    };
    controllerLinks.pageShownChanged = [this](bool shown) { shownChanges.push_back(shown); };
    controllerLinks.updateRunning = [this] { return running; };
    controller = std::make_unique<FirmwarePageController>(controllerLinks);
    controller->attach(frame->frame, VSTGUI::CRect(0, 50, 500, 300), 1.f);
  }
  void TearDown() override {
    controller.reset();
    recoveryWatch = 0;
    firmwareProgressPercent = 0;
    FirmwarePageFixture::TearDown();
  }

  std::unique_ptr<FirmwarePageController> controller;
  std::vector<std::pair<int, int>> started;
  std::vector<bool> shownChanges;
  bool running = false;  // whether the worker runs, as the controller asks
};

TEST_F(FirmwareControllerTest, IdleActsOnThePageRequests) {
  firmwareFile("ZDT2/RED.hex");
  box(516, 1, {2, 9, 4, 5});
  firmwarePageRequest = 1;
  controller->idle();
  ASSERT_TRUE(controller->pageShown());
  EXPECT_EQ(controller->page()->expected(), -1);
  EXPECT_EQ(firmwarePageRequest.load(), 0);
  EXPECT_EQ(frame->frame->getNbViews(), 1u);

  firmwarePageRequest = -1;
  controller->idle();
  EXPECT_FALSE(controller->pageShown());
  EXPECT_EQ(frame->frame->getNbViews(), 0u);

  firmwarePageRequest = 0x23 + 2;  // a box asked for model 3 in colour 2
  controller->idle();
  ASSERT_TRUE(controller->pageShown());
  EXPECT_EQ(controller->page()->expected(), 0x23);
  controller->hidePage();

  // A recovery request opens the page in the recovery mode; a box back in its bootloader too.
  firmwareRecoveryMode = 2;
  controller->idle();
  EXPECT_EQ(firmwareRecoveryMode.load(), 1);
  ASSERT_TRUE(controller->pageShown());
  EXPECT_TRUE(controller->page()->serviceMode());
  controller->hidePage();
  firmwareRecoveryMode = 0;
  recoveryWatch = 1;
  controller->idle();
  EXPECT_TRUE(controller->pageShown());
  EXPECT_EQ(recoveryWatch.load(), 0);
  EXPECT_EQ(shownChanges, (std::vector<bool>{true, false, true, false, true, false, true}));
}

TEST_F(FirmwareControllerTest, WorkerReportsBecomeTexts) {
  firmwareFile("ZDT2/RED.hex");
  box(516, 1, {2, 9, 4, 5});
  controller->showPage();
  FirmwareUpdater* page = controller->page();
  struct Case {
    int state, error, percent;
    const char* caption;
    std::string status;
  };
  const Case cases[] = {
      {3, 255, 0, "Waiting...", zd::firmware_texts::kAvailable},
      {17, 255, 0, "Waiting.", zd::firmware_texts::kAvailable},
      {11, 255, 0, "Retry in...4", zd::firmware_texts::kAvailable},
      {255, 255, 50, "Programming 50%", zd::firmware_texts::kAvailable},
      {1, 4, 0, "Error", "Firmware file is missing"},
      {1, 1, 0, "Error", std::string("Fatal error, email ") + zd::kSupportAddress},
      {250, 255, 0, "Error", "Fatal error, email support@velmoor.com"},  // no such state
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    if (c.state != 255) controller->setFirmwareState(uint8_t(c.state));
    if (c.error != 255) controller->setFirmwareError(uint8_t(c.error));
    if (c.percent != 0) controller->setFirmwareProgress(uint8_t(c.percent));
    controller->idle();
    EXPECT_STREQ(page->updateButton()->getText(), c.caption);
    EXPECT_EQ(page->statusText(), c.status);
    EXPECT_EQ(firmwareProgressPercent.load(), 0);  // shown once
  }
}

TEST_F(FirmwareControllerTest, UpdateStartsWithThePagesChoiceAndAnErrorAllowsAnotherTry) {
  firmwareFile("ZDT2/RED.hex");
  box(516, 3, {2, 9, 4, 5});
  controller->showPage();
  FirmwareUpdater* page = controller->page();
  page->valueChanged(page->updateButton());  // the page hands UPDATE to the editor ...
  ASSERT_EQ(editor.reports.size(), 1u);
  EXPECT_EQ(controller->handleControl(editor.reports[0].control),
            FirmwareControlResult::Handled);  // ... whose dispatcher asks the controller
  EXPECT_EQ(started, (std::vector<std::pair<int, int>>{{3, 0}}));
  EXPECT_FALSE(page->updateButton()->isEnabled());
  controller->setFirmwareState(uint8_t(FirmwareLoaderState::Error));
  controller->idle();
  EXPECT_TRUE(page->updateButton()->isEnabled());
}

TEST_F(FirmwareControllerTest, ReplugAndKeyboardControls) {
  firmwareFile("ZDT2/RED.hex");
  box(516, 0, {2, 8, 0, 0});
  controller->showPage();
  FirmwareUpdater* page = controller->page();
  ASSERT_NE(page->keyboardCheckBox(), nullptr);
  page->keyboardCheckBox()->setValue(1.f);
  page->valueChanged(page->keyboardCheckBox());
  ASSERT_EQ(editor.reports.size(), 2u);
  EXPECT_EQ(controller->handleControl(editor.reports[0].control), FirmwareControlResult::Handled);
  EXPECT_EQ(sent,
            (std::vector<SentCommand>{{CommandCode::SetKeyboardDisabled, 1.f, port.kDeviceId, 0}}));
  EXPECT_EQ(controller->handleControl(editor.reports[1].control),
            FirmwareControlResult::ShowReplugNotice);
  controller->idle();
  EXPECT_FALSE(controller->pageShown());
  // The next page starts with the state the check box left.
  firmwarePageRequest = 1;
  controller->idle();
  EXPECT_EQ(controller->page()->keyboardDisabled(), 1);

  VLTextButton other(VSTGUI::CRect(0, 0, 1, 1), nullptr, zd::charTag("mm"), "", 1.f, {}, {}, {}, 9,
                     nullptr, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(controller->handleControl(&other), FirmwareControlResult::NotMine);
}

TEST_F(FirmwareControllerTest, ServicePageShownAgainStartsTheUpdateOfThePickedType) {
  firmwareRecoveryMode = 1;
  firmwareFile("ZDX/RED.hex");
  box(515, 0, {2, 9, 4, 5});
  controller->showPage();
  FirmwareUpdater* page = controller->page();
  page->valueChanged(page->typePicker());  // type 0: nothing to program yet
  EXPECT_TRUE(page->manualTypeChosen());
  controller->showPage();
  EXPECT_FALSE(page->manualTypeChosen());
  EXPECT_EQ(page->manualType(), 0);
  // UPDATE stays shown (nothing hides it without a file): the update starts.
  EXPECT_EQ(started.size(), 1u);
}

TEST_F(FirmwareControllerTest, FirmwareButtonOpensThePageOrAsksForRecovery) {
  firmwareFile("ZDT2/RED.hex");
  box(516, 0, {2, 9, 4, 5});
  auto* icon =
      frame->add(new FirmwareIcon(VSTGUI::CRect(0, 0, 40, 40), nullptr, nullptr, 1.f, nullptr));
  VSTGUI::CPoint where(20, 20);
  icon->onMouseDown(where, VSTGUI::CButtonState(VSTGUI::kLButton));
  EXPECT_FALSE(icon->serviceClick());
  EXPECT_EQ(controller->handleControl(icon), FirmwareControlResult::ShowFirmwarePage);
  controller->showPage();  // what the editor's page request 5 comes to
  EXPECT_EQ(controller->handleControl(icon), FirmwareControlResult::Handled);  // nothing more
  EXPECT_EQ(firmwareRecoveryMode.load(), 0);
  controller->hidePage();

  icon->onMouseDown(where,
                    VSTGUI::CButtonState(VSTGUI::kLButton | VSTGUI::kControl | VSTGUI::kShift));
  EXPECT_TRUE(icon->serviceClick());
  EXPECT_EQ(controller->handleControl(icon), FirmwareControlResult::Handled);
  EXPECT_EQ(firmwareRecoveryMode.load(), 2);
  controller->idle();
  ASSERT_TRUE(controller->pageShown());
  EXPECT_TRUE(controller->page()->serviceMode());
}

// A request to close the page during a run waits for its end: a run that succeeded then closes
// the page, one that failed leaves it with its error. A report that comes while no page is shown
// waits for the next page if it is the error of a failed run; passing states go.
TEST_F(FirmwareControllerTest, RequestsAndReportsDuringARun) {
  firmwareFile("ZDT2/RED.hex");
  box(516, 1, {2, 9, 4, 5});
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "failed run" : "run that succeeded");
    controller->showPage();
    FirmwareUpdater* page = controller->page();
    running = true;
    controller->idle();
    EXPECT_TRUE(page->lockedForRun());
    firmwarePageRequest = -1;
    controller->idle();
    controller->showPage();  // no rebuild either
    EXPECT_EQ(controller->page(), page);
    if (fails) {
      controller->setFirmwareError(uint8_t(FirmwareErrorCode::BlockNotAccepted));
      controller->setFirmwareState(uint8_t(FirmwareLoaderState::Error));
    } else {
      controller->setFirmwareState(uint8_t(FirmwareLoaderState::StartingFirmware));
    }
    running = false;
    controller->idle();
    EXPECT_EQ(controller->pageShown(), fails);
    controller->hidePage();
  }

  // No page: the passing state goes, the failure waits.
  controller->setFirmwareState(uint8_t(FirmwareLoaderState::Programming));
  firmwareProgressPercent = 40;
  controller->idle();
  controller->setFirmwareError(uint8_t(FirmwareErrorCode::BootloaderNotFound));
  controller->setFirmwareState(uint8_t(FirmwareLoaderState::Error));
  for (int i = 0; i < 3; ++i) controller->idle();
  controller->showPage();
  controller->idle();
  EXPECT_EQ(controller->page()->statusText(), "Error: Unplug / replug your MIDI Zandrel.");
  EXPECT_STREQ(controller->page()->updateButton()->getText(), "Error");
  EXPECT_EQ(firmwareProgressPercent.load(), 0);
}

}  // namespace
