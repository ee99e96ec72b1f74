// The window's side of the firmware page: the page's controller (built with the editor's links,
// attached to the frame while the window is open, run at every idle), the firmware controls it
// handles before the rest of the dispatcher, the red re-plug notice, and the standalone
// program's firmware button. The editor stays the firmware worker's listener: the loader state
// and error bytes it stores reach the controller at the next idle, which shows them on the page.
// GUI thread only.
#include <algorithm>
#include <string>

#include "device/box_sends.h"
#include "device/command.h"

#include "device/device_model.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "firmware/firmware_icon.h"
#include "firmware/firmware_page_controller.h"
#include "firmware/firmware_updater.h"
#include "firmware/firmware_versions.h"
#include "firmware/loader_check.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/layout_steps.h"
#include "ui/editor/page_bar.h"
#include "ui/editor/report_decoder.h"
#include "ui/editor/window_state.h"
#include "ui/editor/zdk_layout.h"
#include "ui/toolkit/vl_confirmation.h"
#include "ui/toolkit/vl_text_button.h"
#include "ui/toolkit/vl_text_label.h"

using namespace VSTGUI;
using zd::editor::part;

namespace {

// The firmware page: the layout's width and its content's height, bottom-centred.
constexpr double kFirmwarePageHeight = 0.83712;
// The re-plug notice: white text on red over the whole window.
constexpr float kReplugFontSize = 16.f;
const CColor kReplugBackground(0xC8, 0x10, 0x10, 0xFF);
const CColor kReplugText(255, 255, 255, 255);
// The notice's way to the firmware page while a box waits in its bootloader: a yellow button
// under the notice's text.
const char* const kFirmwareWayBackCaption = "Firmware page: retry the failed update";
const CColor kFirmwareWayBack(255, 214, 0, 255);
const CColor kFirmwareWayBackBody(60, 60, 60, 255);
constexpr float kFirmwareWayBackFontSize = 12.f;

// The loader check of the program the window is shown in, asked at every poll: the standalone
// program sets its flag only after the editor is made.
class WindowLoaderCheck final : public LoaderCheck {
 public:
  explicit WindowLoaderCheck(const Editor& editor) : editor_(editor) {}
  bool isTeensyLoaderRunning() override {
    return systemLoaderCheck(editor_.isStandalone()).isTeensyLoaderRunning();
  }

 private:
  const Editor& editor_;
};

const char* const kFactoryResetQuestion =
    "This will reset all the settings on your device. Continue?";
const char* const kFactoryResetWait = "Please wait...";

bool flashing(const VLButton* button) { return button && button->pulseLevel > 0.f; }

// Takes a byte the worker left (0..127 are requests), leaving 255; false when none is waiting.
// 128..254 are left alone.
bool takeByte(std::atomic<uint8_t>& byte, uint8_t& value) {
  value = byte.load();
  return value < 0x80 && byte.compare_exchange_strong(value, 255);
}

}  // namespace

void Editor::configureFirmwarePage(const std::function<void(FirmwareControllerLinks&)>& adjust) {
  if (!loaderCheck_) loaderCheck_ = std::make_unique<WindowLoaderCheck>(*this);
  FirmwareControllerLinks links;
  links.page.editor = this;
  links.page.loaderCheck = loaderCheck_.get();
  links.page.requestTestResults = [this] { testResultsRequest = 1; };
  links.pageShownChanged = [this](bool shown) { firmwarePageShownChanged(shown); };
  links.userWorkUnderWay = [this] { return userWorkUnderWay(); };
  // A box has told the page what it needs once the status words and the firmware shown are both
  // its own report (a count of the boxes after a change makes the firmware nobody's again).
  links.boxReported = [](const BoxAddress& box) { return currentReportsAreOf(box.deviceId); };
  if (adjust) adjust(links);
  if (firmwareController_) firmwareController_->detach();
  firmwareController_ = std::make_unique<FirmwarePageController>(links);
  if (frame) attachFirmwarePage();
}

void Editor::attachFirmwarePage() {
  if (!frame || !layout) return;
  firmwareController_->setTipManager(tipManager);
  const CRect page = part(layout->getViewSize(), 1., kFirmwarePageHeight, kAlignBottomCenter);
  firmwareController_->attach(frame, page, uiScale);
}

void Editor::detachFirmwarePage() {
  firmwareController_->detach();
  firmwareController_->setTipManager(nullptr);
  // The notice and an answered question go with the frame.
  replugNotice_ = nullptr;
  confirmationToClose_ = nullptr;
}

void Editor::firmwarePageShownChanged(bool shown) {
  firmwarePage = shown ? firmwareController_->page() : nullptr;
  firmwarePageBox_ = shown ? shownBox() : BoxAddress{};
  // Built before its box reported its version (a box that asked for its page as it was followed):
  // the page shows another box's status and versions until it is built again.
  firmwarePageUnreported_ = shown && !currentReportsAreOf(firmwarePageBox_.deviceId);
  if (shown) overlaysToFrontRequest = 1;
  // Without boxes the page takes the place of the window's notice, which comes back with the
  // page gone (setControlsEnabled).
  if (windowAnnounced_ && !controlsEnabled) showStartupNotice(!shown);
}

void Editor::showFirmwareWayBack(bool show) {
  if (!frame) return;
  if (!show) {
    if (ownerNoticeFirmwareButton) frame->removeView(ownerNoticeFirmwareButton, true);
    ownerNoticeFirmwareButton = nullptr;
    return;
  }
  if (ownerNoticeFirmwareButton || !ownerNoticeLabel) return;
  const CRect r = scaleRect(unzoomedFrameRect(), 0.5, 0.1, kAlignCenter, 2.);
  ownerNoticeFirmwareButton = new VLTextButton(
      r, this, zd::firmware_tags::kOpenPage, kFirmwareWayBackCaption, uiScale, kFirmwareWayBack,
      kFirmwareWayBackBody, kFirmwareWayBack, kFirmwareWayBackFontSize, tipManager, nullptr,
      nullptr, nullptr, VLTextButton::kStyleRaised);
  frame->addView(ownerNoticeFirmwareButton);
  bringOverlaysToFront();
}

void Editor::idleFirmwarePage() {
  if (!frame) return;
  uint8_t value = 0;
  if (takeByte(pendingLoaderState, value)) firmwareController_->setFirmwareState(value);
  if (takeByte(pendingFirmwareError, value)) firmwareController_->setFirmwareError(value);
  // The firmware requests are the device link owner's, as the other process-wide requests.
  if (ownsDeviceLink()) {
    // A shown page belongs to the box it was built for: once another box is shown, the page is
    // built for that box at once (until that box has reported its version the page shows none of
    // another box's as its own), so that what the page starts goes to the box shown. A page built
    // before its own box reported its version is built again, for the same request, once the box
    // has reported. Not while an update runs (the box being programmed leaves the bus for a
    // while), not for a service or recovery page, whose type the user picks by hand, and not
    // under the user's work.
    const BoxAddress box = shownBox();
    const FirmwareUpdater* page = firmwareController_->page();
    const bool rebuildable = page && !page->serviceMode() && !firmwarePageBox_.deviceId.empty() &&
                             !box.deviceId.empty() && !firmwareUpdateRunning.load() &&
                             firmwareRecoveryMode.load() == 0 &&
                             !firmwareController_->pageLocked() &&
                             !firmwareController_->keepsRunError() && !userWorkUnderWay();
    if (rebuildable && !sameBox(box, firmwarePageBox_)) {
      firmwareController_->hidePage();
      firmwareController_->showPage();
    } else if (rebuildable && firmwarePageUnreported_ && currentReportsAreOf(box.deviceId)) {
      const int expected = page->expected();
      firmwareController_->hidePage();
      firmwareController_->showPage(expected);
    }
    firmwareController_->idle();
    // Without boxes, the notice that covers the window keeps a way to the page while a board
    // waits in its bootloader: the page's row of the box left there, or its recovery.
    showFirmwareWayBack(ownerNoticeLabel != nullptr && firmwareController_->boardWaits());
  }
  if (replugNotice_ && deviceCount.load() != replugBoxCount_) showReplugNotice(false);
  if (confirmationToClose_ && !flashing(confirmationToClose_->getOkButton()) &&
      !flashing(confirmationToClose_->getCancelButton())) {
    frame->removeView(confirmationToClose_, true);
    confirmationToClose_ = nullptr;
  }
}

void Editor::firmwarePageRequested(int request) {
  // Not the user's request: a failed run's error stays shown until the user leaves the page, and
  // a box's repair page while that box is shown.
  if (request < 0 && firmwareController_->keepsPageOnCloseRequest()) return;
  // A box's repair page is built for that box alone: the window must still show it.
  if (request >= 2 && decoder_ && !isShownBox(decoder_->pageAsker())) return;
  showFirmwarePage(request > 0, request >= 2 ? request - 2 : -1);
}

bool Editor::dispatchFirmwareControl(CControl* control) {
  if (control->getTag() == zd::firmware_tags::kWipe) {
    askFactoryReset(control);
    return true;
  }
  // The answer to the retry's question comes back as a change of the retry button; any other
  // change of it while its question is open is none.
  if (control->getTag() == zd::firmware_tags::kRetryStranded && pendingQuestion &&
      pendingQuestion->getPromptControl() == control) {
    if (isAnswerFrom(control)) firmwareController_->retryAnswered(takeAnswer());
    return true;
  }
  switch (firmwareController_->handleControl(control)) {
    case FirmwareControlResult::NotMine: return false;
    case FirmwareControlResult::Handled: return true;
    case FirmwareControlResult::ShowReplugNotice: showReplugNotice(true); return true;
    case FirmwareControlResult::ShowFirmwarePage: pageRequest = kFirmwarePage; return true;
    case FirmwareControlResult::ConfirmRetry:
      // About a board in its bootloader, not about the box shown.
      askQuestion(control, firmwareController_->retryQuestion().c_str(), zd::WorkTarget{});
      return true;
  }
  return false;
}

void Editor::askFactoryReset(CControl* control) {
  if (!frame) return;
  if (!pendingQuestion) {
    // Not while the page waits for its box to tell its firmware (it is built again then).
    if (firmwarePage && !firmwarePage->offersBoxSettings()) return;
    // About the firmware page's own box, the box shown when the page was built for it.
    zd::WorkTarget target = zd::shownTarget();
    if (firmwarePage) target.box = firmwarePage->boxAddress();
    askQuestion(control, kFactoryResetQuestion, target);
    return;
  }
  if (!isAnswerFrom(control) || !takeAnswer()) return;
  // The answer is about the box and input shown when the question was asked: the box is reset,
  // by its device id, only while it is still the box shown (under whatever number). When it left
  // meanwhile, nothing is reset (and the window says so): the box that took its number, or is
  // shown now, keeps its settings.
  zd::BoxSends box(questionTarget_);
  if (!questionBoxStillShown()) return;
  box.command(CommandCode::FactoryReset, 1.f, uint8_t(std::max(0, questionTarget_.input)),
              zd::Mirror::Yes);
  if (firmwarePage && firmwarePage->wipeButton())
    firmwarePage->wipeButton()->setText(kFactoryResetWait);
}

void Editor::showReplugNotice(bool show) {
  if (!frame) return;
  if (!show) {
    if (replugNotice_) frame->removeView(replugNotice_, true);
    replugNotice_ = nullptr;
    return;
  }
  replugBoxCount_ = deviceCount.load();
  if (replugNotice_) return;
  replugNotice_ = new VLTextLabel(unzoomedFrameRect(), kReplugNotice, kReplugFontSize, uiScale,
                                  true, kReplugText);
  replugNotice_->setBackColor(kReplugBackground);
  frame->addView(replugNotice_);
  bringOverlaysToFront();
}

void Editor::firmwareVersionReported(const BoxAddress& box) {
  if (pageBar && pageBar->firmwareIcon)
    pageBar->firmwareIcon->setUpdateAvailable(!isDeviceFirmwareUpToDate(box));
}
