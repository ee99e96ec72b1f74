// The firmware page as it sits in the editor window (the page rect of a 500 x 300 window, drawn
// at zoom 2) in its states: up to date, update available, updating with progress, and the
// service mode's type picker; and the standalone's firmware button with and without its mark.
// Written as PNG files beside the test binary for people to look at, and probed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "firmware/color_chooser.h"
#include "firmware/device_type.h"
#include "firmware/firmware_icon.h"
#include "firmware/firmware_page_controller.h"
#include "firmware/firmware_programmer.h"
#include "tests/firmware/page_fixture.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/question_answers.h"
#include "ui/artwork/catalogue.h"
#include "ui/toolkit/vl_confirmation.h"
#include "ui/toolkit/vl_drawtools.h"
#include "ui/toolkit/vl_panel.h"
#include "ui/toolkit/vl_text_button.h"

namespace {

using VSTGUI::CColor;
using VSTGUI::CRect;

constexpr double kWindowWidth = 500, kWindowHeight = 300, kZoom = 2;
const CRect kWindow(0, 0, kWindowWidth, kWindowHeight);

void writePng(zd::test::ToolkitFrame& f, const std::string& name) {
  const std::string path = std::string(ZD_FIRMWARE_PNG_DIR) + "/" + name;
  ASSERT_EQ(cairo_surface_write_to_png(f.frame->getBackBuffer(), path.c_str()),
            CAIRO_STATUS_SUCCESS);
}

class FirmwarePageGallery : public zd::test::FirmwarePageFixture {
 protected:
  // The page opened by the editor's controller in the window's page rect, then zoomed.
  void show(int expected = -1) {
    frame = std::make_unique<zd::test::ToolkitFrame>(kWindowWidth, kWindowHeight);
    frame->frame->setBackgroundColor(CColor(24, 26, 30, 255));
    FirmwareControllerLinks controllerLinks;
    controllerLinks.page = links;
    controllerLinks.startUpdate = [this](const FirmwareRunStart& run) {
      started.push_back({run.colourIndex, int(run.usageOverride)});
      return true;
    };
    controllerLinks.updateRunning = [this] { return runUnderWay; };
    controller = std::make_unique<FirmwarePageController>(controllerLinks);
    controller->attach(frame->frame,
                       VLDrawTools::scaleRect(kWindow, 1.0, 0.83712, kAlignBottomCenter), 1.f);
    controller->showPage(expected);
    page = controller->page();
    frame->drawAll();
    frame->resize(kWindowWidth * kZoom, kWindowHeight * kZoom);
    frame->drawAll();
    frame->drawAll();
  }
  void settle() {
    for (int i = 0; i < 4; ++i) frame->idle();
    frame->drawAll();
  }
  void TearDown() override {
    controller.reset();
    FirmwarePageFixture::TearDown();
  }
  // A pixel at a point of the page's design rect.
  CColor at(double x, double y) {
    const CRect r = page->getViewSize();
    return frame->pixel(int(r.left + x * kZoom), int(r.top + y * kZoom));
  }

  std::unique_ptr<FirmwarePageController> controller;
  std::vector<std::pair<int, int>> started;
  bool runUnderWay = false;  // what the controller hears of the worker
};

TEST_F(FirmwarePageGallery, UpToDate) {
  firmwareFile("ZDT2/RED.hex");
  box(516, 1, {2, 9, 4, 6});
  show();
  settle();
  writePng(*frame, "firmware_page_up_to_date.png");
  EXPECT_FALSE(page->updateButton()->isShown());
  EXPECT_EQ(page->versionText(0), "Current Firmware: 2.9.4.6");
  EXPECT_EQ(page->versionText(1), "Latest Firmware: 2.9.4.6");
  EXPECT_EQ(page->versionText(2), "Minimum Firmware: 2.4.0.0");
  EXPECT_EQ(page->modelText(), "ZDT2");
}

TEST_F(FirmwarePageGallery, UpdateAvailableThenUpdating) {
  firmwareFile("ZDT2/RED.hex");
  box(516, 1, {2, 9, 0, 3});
  show();
  settle();
  writePng(*frame, "firmware_page_available.png");
  EXPECT_TRUE(page->updateButton()->isShown());
  EXPECT_TRUE(page->colourChooser()->isShown());

  // UPDATE, through the editor's dispatcher: the update starts with the page's colour.
  page->valueChanged(page->updateButton());
  ASSERT_EQ(editor.reports.size(), 1u);
  controller->handleControl(editor.reports[0].control);
  EXPECT_EQ(started, (std::vector<std::pair<int, int>>{{1, 0}}));
  EXPECT_FALSE(page->updateButton()->isEnabled());

  // The worker reports; the next idle shows it.
  controller->setFirmwareState(uint8_t(FirmwareLoaderState::Programming));
  controller->idle();
  EXPECT_STREQ(page->updateButton()->getText(), "Programming...");
  firmwareProgressPercent = 45;
  controller->idle();
  EXPECT_STREQ(page->updateButton()->getText(), "Programming 45%");
  settle();
  writePng(*frame, "firmware_page_updating.png");

  // The standalone program was asked to quit: it waits for the run, and the page says why.
  runUnderWay = true;
  quitAfterRun = true;
  controller->idle();
  quitAfterRun = false;
  EXPECT_EQ(page->statusText(), zd::firmware_texts::kQuitAfterRun);
  zd::test::DrawnTexts drawn;
  frame->frame->invalid();
  settle();
  writePng(*frame, "firmware_page_quit_waits_for_the_run.png");
  EXPECT_TRUE(drawn.contains(zd::firmware_texts::kQuitAfterRun));
}

TEST_F(FirmwarePageGallery, ServiceMode) {
  firmwareRecoveryMode = 1;
  firmwareFile("ZDX/RED.hex");
  box(515, 0, {2, 9, 4, 5});
  show();
  EXPECT_EQ(page->statusText(), zd::firmware_texts::kSelectType);
  page->typePicker()->setTypeCode(515);  // the ZDX row
  page->valueChanged(page->typePicker());
  settle();
  writePng(*frame, "firmware_page_service.png");
  EXPECT_EQ(page->statusText(), zd::firmware_texts::kAvailable);
  EXPECT_EQ(page->manualType(), 515);
}

// The question of "Recover Device" with a box of another model open, over the page; and the
// page locked for a run, its "X" greyed.
TEST_F(FirmwarePageGallery, RecoveryQuestionAndLockedPage) {
  firmwareRecoveryMode = 1;
  firmwareFile("ZD/RED.hex");
  box(515, 0, {2, 9, 4, 6});
  show();
  page->typePicker()->setTypeCode(513);
  page->valueChanged(page->typePicker());
  page->valueChanged(page->updateButton());
  ASSERT_NE(page->recoveryConfirmation(), nullptr);
  settle();
  writePng(*frame, "firmware_page_recovery_question.png");
  zd::test::answerOk(page->recoveryConfirmation());
  frame->tick(5);
  page->lockForRun(true);
  page->setUpdateCaption("Programming 40%");
  settle();
  writePng(*frame, "firmware_page_locked.png");
}

// Boxes left in their bootloaders, named on another box's page under UPDATE, one row each with
// its retry beside it, or its advice over the row: the longest model code and the longest texts
// fit whole, and no row overlaps UPDATE, another row or the settings panel below.
TEST_F(FirmwarePageGallery, StrandedBoxRows) {
  firmwareFile("ZDT2/RED.hex");
  box(516, 1, {2, 9, 0, 3});
  show();
  const CRect r = page->getViewSize();
  const VLPanel* panel = nullptr;
  for (uint32_t i = 0; i < page->getNbViews(); ++i)
    if (auto* p = dynamic_cast<const VLPanel*>(page->getView(i))) panel = p;
  ASSERT_NE(panel, nullptr);
  const double panelTop = (r.top + panel->getViewSize().top) * kZoom;
  struct Case {
    const char* picture;
    StrandedRow second;  // ZDXN4V2 (the longest code) is the first
    std::string secondText;
  };
  const Case cases[] = {
      {"firmware_page_stranded.png",
       {2, 523, true, ""},
       "A box in its bootloader may be the ZDXN4V2."},
      {"firmware_page_stranded_advice.png",
       {2, 523, false, strandedNoBootloaderAdvice(523)},
       strandedNoBootloaderAdvice(523)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    zd::test::DrawnTexts texts;
    page->showStrandedRuns({{1, 523, false, ""}, c.second, {3, 513, false, ""}});
    frame->frame->invalid();
    settle();
    writePng(*frame, c.picture);
    const auto drawn = [&](const std::string& text) -> const VSTGUI::DrawnText* {
      for (const auto& t : texts.drawn)
        if (t.text == text) return &t;
      return nullptr;
    };
    const auto* update = drawn("UPDATE");
    const auto* label = drawn("A ZDXN4V2 waits in its bootloader after a failed update.");
    const auto* second = drawn(c.secondText);
    ASSERT_NE(update, nullptr);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(texts.contains("Retry ZD")) << "two rows at most";
    std::vector<const VSTGUI::DrawnText*> retries;  // one for each button drawn
    for (const auto& t : texts.drawn)
      if (t.text == "Retry ZDXN4V2" &&
          std::none_of(retries.begin(), retries.end(),
                       [&](const auto* seen) { return seen->view == t.view; }))
        retries.push_back(&t);
    ASSERT_EQ(retries.size(), c.second.advice.empty() ? 2u : 1u);
    for (const auto* t : {label, second, retries[0], retries.back()}) {
      SCOPED_TRACE(t->text);
      // Whole: its ink inside the clip it was drawn under; under UPDATE, above the panel.
      EXPECT_GE(t->ink.left, t->clip.left);
      EXPECT_LE(t->ink.right, t->clip.right);
      EXPECT_GT(t->ink.top, update->ink.bottom);
      EXPECT_LT(t->clip.bottom, panelTop);
    }
    EXPECT_LT(label->ink.right, retries[0]->clip.left);
    EXPECT_LE(label->clip.bottom, second->clip.top) << "the rows do not overlap";
    EXPECT_STREQ(page->retryButton(0)->getText(), "Retry ZDXN4V2");
    EXPECT_EQ(page->strandedRunOf(page->retryButton(0)), 1u);
    EXPECT_EQ(page->strandedRunOf(page->retryButton(1)), c.second.advice.empty() ? 2u : 0u);
  }
  page->showStrandedRuns({});
  for (int i = 0; i < kStrandedRows; ++i) {
    EXPECT_FALSE(page->retryButton(i)->isShown());
    EXPECT_FALSE(page->strandedLabel(i)->isShown());
    EXPECT_FALSE(page->strandedAdviceLabel(i)->isShown());
  }
}

TEST(FirmwareIcon, MarkShowsWhileAnUpdateIsAvailable) {
  zd::test::ToolkitFrame f(120, 60);
  SVGPathView art(CRect(0, 0, 1, 1));
  art.buildAll();
  auto* plain =
      f.add(new FirmwareIcon(CRect(0, 0, 60, 60), nullptr, &art.svg_firmware_icon, 1.f, nullptr));
  auto* marked = f.add(
      new FirmwareIcon(CRect(60, 10, 120, 60), nullptr, &art.svg_firmware_icon, 1.f, nullptr));
  EXPECT_EQ(marked->getViewSize(), CRect(65, 10, 115, 60));  // the largest square, at the bottom
  EXPECT_TRUE(marked->setUpdateAvailable(true));
  EXPECT_FALSE(marked->setUpdateAvailable(true));  // a second report changes nothing
  EXPECT_STREQ(marked->title, FirmwareIcon::kTitleAvailable);
  f.drawAll();
  for (int i = 0; i < 4; ++i) f.idle();
  f.drawAll();
  writePng(f, "firmware_icon.png");
  const CRect bar = FirmwareIcon::markBar(marked->getViewSize());
  EXPECT_EQ(f.pixel(int(bar.getCenter().x), int(bar.getCenter().y)), CColor(255, 127, 0, 255));
  const CRect plainBar = FirmwareIcon::markBar(plain->getViewSize());
  EXPECT_NE(f.pixel(int(plainBar.getCenter().x), int(plainBar.getCenter().y)),
            CColor(255, 127, 0, 255));
  EXPECT_TRUE(marked->setUpdateAvailable(false));
  EXPECT_STREQ(marked->title, FirmwareIcon::kTitle);
}

}  // namespace
