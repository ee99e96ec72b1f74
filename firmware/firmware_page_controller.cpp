#include "firmware/firmware_page_controller.h"

#include <algorithm>
#include <string>

#include "app/support_address.h"
#include "device/box_sends.h"
#include "device/catalogue.h"
#include "device/device_port.h"
#include "device/selection.h"
#include "firmware/firmware_icon.h"
#include "firmware/firmware_programmer.h"
#include "firmware/firmware_state.h"
#include "firmware/firmware_updater.h"
#include "firmware/firmware_versions.h"
#include "platform/os/clock.h"
#include "ui/toolkit/vl_text_button.h"

using namespace VSTGUI;
namespace tags = zd::firmware_tags;

FirmwarePageController::FirmwarePageController(const FirmwareControllerLinks& links)
    : links_(links), runsSeen_(programmer().runsEnded()) {}

FirmwarePageController::~FirmwarePageController() { detach(); }

void FirmwarePageController::attach(CViewContainer* parent, const CRect& pageRect, float baseUnit) {
  if (parent != parent_) closePage();
  parent_ = parent;
  pageRect_ = pageRect;
  baseUnit_ = baseUnit;
}

void FirmwarePageController::detach() {
  closePage();
  parent_ = nullptr;
}

FirmwareProgrammer& FirmwarePageController::programmer() const {
  return links_.programmer != nullptr ? *links_.programmer : firmwareProgrammer();
}

bool FirmwarePageController::pageLocked() const {
  return links_.updateRunning ? links_.updateRunning() : firmwareProgrammer().busy();
}

void FirmwarePageController::lockPage(bool locked) {
  locked_ = locked;
  if (page_ != nullptr) page_->lockForRun(locked);
}

bool FirmwarePageController::takesBoxRequest() {
  if (page_ == nullptr) return true;
  return !pageLocked() && !keepsRunError() && page_->recoveryConfirmation() == nullptr &&
         !page_->serviceMode();
}

void FirmwarePageController::showPage(int expected) {
  if (parent_ == nullptr) return;
  if (page_ != nullptr && expected >= 0 && takesBoxRequest() &&
      (!sameBox(page_->boxAddress(), shownBox()) || page_->expected() != expected)) {
    // A box asked for its page: the page is built for that box (now the box shown) and the
    // model it should have, never left to another box.
    closePage();
  }
  if (page_ != nullptr) {
    if (pageLocked() || keepsRunError()) return;
    // The page's open question guards the run that UPDATE would start: only its OK starts it,
    // and a request (a box asking for the page, a bootloader come up) leaves the page as it is.
    if (page_->recoveryConfirmation() != nullptr) return;
    // A box's request starts nothing.
    if (expected >= 0) return;
    if (page_->serviceMode() && page_->manualTypeChosen()) {
      page_->resetManualChoice();
      page_->updateFirmwareStatus();
      if (page_->updateButton() != nullptr && page_->updateButton()->isShown())
        handleControl(page_->updateButton());
    }
    return;
  }
  // The page is built for the box shown now, and keeps it.
  const BoxAddress box = shownBox();
  FirmwarePageStart start;
  start.expected = expected;
  start.firmwareKnown = !links_.boxReported || links_.boxReported(box);
  start.keyboardDisabled = keyboardDisabledOf(box);
  page_ = new FirmwareUpdater(pageRect_, baseUnit_, links_.page, start);
  parent_->addView(page_);
  if (locked_) page_->lockForRun(true);
  if (links_.pageShownChanged) links_.pageShownChanged(true);
}

uint8_t FirmwarePageController::keyboardDisabledOf(const BoxAddress& box) {
  std::erase_if(keyboardTold_,
                [](const auto& told) { return devicePort().deviceWithId(told.first) < 0; });
  const auto told = keyboardTold_.find(box.deviceId);
  if (told != keyboardTold_.end()) return told->second;
  return (currentStatusWord().bytes[3] & kStatusKeyboardDisabled) != 0 ? 1 : 0;
}

void FirmwarePageController::hidePage() {
  if (page_ != nullptr && pageLocked()) {
    hideAfterRun_ = true;
    return;
  }
  closePage();
}

void FirmwarePageController::closeOnRequest() {
  if (keepsPageOnCloseRequest()) return;
  hidePage();
}

bool FirmwarePageController::keepsPageOnCloseRequest() {
  if (keepsRunError()) return true;
  return page_ != nullptr && page_->expected() >= 0 && isShownBoxOpen(page_->boxAddress());
}

bool FirmwarePageController::requestWaits(int request) const {
  if (request == 0 || !links_.userWorkUnderWay || !links_.userWorkUnderWay()) return false;
  return request > 0 ? page_ == nullptr : page_ != nullptr;
}

void FirmwarePageController::noteEndedRuns() {
  const FirmwareProgrammer& worker = programmer();
  const uint64_t ended = worker.runsEnded();
  if (ended == runsSeen_) return;
  runsSeen_ = ended;
  // The run's own report of its error state may reach the page only at a later idle; a request
  // that comes before it must not close the page. Without a page the outcome waits for the next
  // one, and is held once shown.
  if ((worker.lastRunFailed() || worker.lastRunLeftWork()) && page_ != nullptr) errorHeld_ = true;
  // The page's box seen back at work in the place of its bootloader (on the port it left) is the
  // page's box again, under the name it has now.
  boxBack_.clear();
  if (worker.lastRunFailed() && page_ != nullptr && !runBox_.empty() &&
      page_->boxAddress().deviceId == runBox_)
    boxBack_ = worker.lastRunsBoxBack();
  runBox_.clear();
}

void FirmwarePageController::takeBoxBack() {
  if (boxBack_.empty() || page_ == nullptr) return;
  DevicePort& port = devicePort();
  const int device = port.deviceWithId(boxBack_);
  if (device < 0) return;  // not open yet
  const BoxAddress address = port.addressOfDevice(device);
  if (address.deviceId != boxBack_) return;  // the list changed meanwhile: the next idle
  // The page's box was the box shown when its run started: back under its new name, it is shown
  // again, as a box back from its update is, unless the user chose another box since (the device
  // events may have chosen a box like it in its place while it was away). Not under the user's
  // work: that waits for its end.
  if (!isShownBox(address) && userBoxChoices() == runChoices_) {
    if (links_.userWorkUnderWay && links_.userWorkUnderWay()) return;
    followShownBox(address);
  }
  boxBack_.clear();
  page_->takeBoxBack(address);
}

bool FirmwarePageController::keepsRunError() {
  noteEndedRuns();
  return errorHeld_ && page_ != nullptr;
}

void FirmwarePageController::closePage() {
  hideAfterRun_ = false;
  errorHeld_ = false;
  boxBack_.clear();
  if (page_ == nullptr) return;
  FirmwareUpdater* page = page_;
  page_ = nullptr;
  if (parent_ != nullptr) parent_->removeView(page, true);
  if (links_.pageShownChanged) links_.pageShownChanged(false);
}

void FirmwarePageController::idle() {
  if (firmwareRecoveryMode.load() == 2) {
    firmwareRecoveryMode = 1;
    firmwarePageRequest = 1;
  }
  if (recoveryWatch.load() == 1) {
    firmwarePageRequest = 1;
    recoveryWatch = 0;
  }
  // Whether a run is under way, read before the count of ended runs: a run that ended since is
  // counted, and its error kept, before any request is acted on.
  const bool locked = pageLocked();
  noteEndedRuns();
  const int request =
      requestWaits(firmwarePageRequest.load()) ? 0 : firmwarePageRequest.exchange(0);
  if (request == -1)
    closeOnRequest();
  else if (request == 1)
    showPage(-1);
  else if (request >= 2)
    showPage(request - 2);

  // A window opened during a run shows the run.
  if (locked && page_ == nullptr) showPage(-1);
  showReports();
  takeBoxBack();
  // A run that ended since the last look changed the bus: the rows look at it again now.
  if (locked_ && !locked) {
    nextBootloaderLookMs_ = 0;
    for (StrandedWatch& watch : watches_) watch.nextLookMs = 0;
  }
  watchStrandedRuns();
  const bool quitWaits = locked && quitAfterRun.load();
  if (quitWaits && !quitNoticeShown_ && page_ != nullptr)
    page_->setStatusText(zd::firmware_texts::kQuitAfterRun);
  quitNoticeShown_ = quitWaits && page_ != nullptr;
  if (locked != locked_) {
    lockPage(locked);
    if (!locked && hideAfterRun_) {
      hideAfterRun_ = false;
      if (!runFailed_) closeOnRequest();
    }
  }
}

void FirmwarePageController::showReports() {
  if (page_ == nullptr) {
    // Kept for the next page: the outcome of a failed run. Progress and passing states go.
    firmwareProgressPercent = 0;
    uint8_t state = state_.load();
    if (state != uint8_t(FirmwareLoaderState::Error))
      state_.compare_exchange_strong(state, kNothing);
    return;
  }
  const uint8_t percent = firmwareProgressPercent.exchange(0);
  const uint8_t state = state_.exchange(kNothing);
  const uint8_t error = error_.exchange(kNothing);
  if (percent != 0) {
    char caption[32];
    std::snprintf(caption, sizeof caption, "Programming %d%%", int(percent));
    page_->setUpdateCaption(caption);
  }
  if (state != kNothing) {
    const char* text = firmwareStateText(state);
    if (text[0] != 0) page_->setUpdateCaption(text);
    // A run that failed may be tried again while the page's box is there (a box it left in
    // its bootloader has a retry of its own).
    runFailed_ = state == uint8_t(FirmwareLoaderState::Error);
    if (runFailed_) errorHeld_ = true;
    if (runFailed_ && page_->updateButton() != nullptr)
      page_->updateButton()->setEnabled(!page_->loaderRunning() &&
                                        (page_->boxStillThere() || firmwareRecoveryMode.load()));
  }
  if (error != kNothing) {
    std::string text = firmwareErrorText(error);
    if (error == uint8_t(FirmwareErrorCode::BlockNotAccepted)) text += zd::kSupportAddress;
    if (!text.empty()) page_->setStatusText(text);
  }
}

namespace {

using StrandedBoxLook = FirmwareProgrammer::StrandedBoxLook;

// How often the bus is looked at while the page says what to do instead of offering the retry.
constexpr int64_t kStrandedLookMs = 1000;

// What the user does before the retry can find the box; empty when the retry may go on.
std::string adviceFor(StrandedBoxLook look, int typeCode) {
  switch (look) {
    case StrandedBoxLook::NoBootloader: return strandedNoBootloaderAdvice(typeCode);
    case StrandedBoxLook::SeveralBootloaders: return strandedSeveralBootloadersAdvice(typeCode);
    case StrandedBoxLook::NoRun:
    case StrandedBoxLook::OwnBootloader:
    case StrandedBoxLook::UnsureBootloader: break;
  }
  return {};
}

}  // namespace

FirmwarePageController::StrandedWatch* FirmwarePageController::watchOf(uint64_t run) {
  for (StrandedWatch& watch : watches_)
    if (watch.run == run) return &watch;
  return nullptr;
}

void FirmwarePageController::watchStrandedRuns() {
  FirmwareProgrammer& worker = programmer();
  std::vector<FirmwareProgrammer::StrandedRunInfo> runs = worker.strandedRuns();
  // The bus is looked at for boxes back only when a run is new or a box of its model came: the
  // stranded box may be back.
  bool note = false;
  std::vector<StrandedWatch> watches;
  for (const FirmwareProgrammer::StrandedRunInfo& run : runs) {
    StrandedWatch watch;
    if (const StrandedWatch* seen = watchOf(run.id)) {
      watch = *seen;
    } else {
      watch.run = run.id;
      watch.typeCode = run.typeCode;
      note = true;
    }
    // A box of its model came: one not open at the last look (the list may have dropped the box
    // that left and taken the new one between two looks, the count unchanged).
    std::vector<std::string> open = openBoxIdsOfTypeCode(run.typeCode);
    for (const std::string& id : open)
      if (std::find(watch.boxesOfType.begin(), watch.boxesOfType.end(), id) ==
          watch.boxesOfType.end())
        note = true;
    watch.boxesOfType = std::move(open);
    watches.push_back(std::move(watch));
  }
  watches_ = std::move(watches);
  if (note) {
    worker.noteStrandedBoxBack();
    runs = worker.strandedRuns();
    // The bus changed: every row looks at it again now.
    for (StrandedWatch& watch : watches_) watch.nextLookMs = 0;
  }
  const int64_t now = zd::os::steadyMs();
  const bool locked = pageLocked();
  for (StrandedWatch& watch : watches_) {
    for (const FirmwareProgrammer::StrandedRunInfo& run : runs)
      if (run.id == watch.run) watch.back = run.boxBack;
    if (!watch.back) watch.backOffered = false;
    if (locked || now < watch.nextLookMs) continue;
    // Each row says what the bus holds now: no bootloader that may be the box, what to do (once
    // the retry was pressed, also while several may be it); else the retry. A box that looks back
    // at work has no advice: its row shows only while such a bootloader is there.
    noteLook(watch, worker.lookForStrandedBox(watch.run).look, now, false);
  }
  showStrandedRows();
}

bool FirmwarePageController::boardWaits() {
  if (!rows_.empty()) return true;
  // Without a run's row, a bootloader on the bus still keeps a way to the page (after a restart
  // no run here left it). The bus is looked at now and then, only while it is asked.
  const int64_t now = zd::os::steadyMs();
  if (!pageLocked() && now >= nextBootloaderLookMs_) {
    bootloaderSeen_ = programmer().bootloaderOnBus();
    nextBootloaderLookMs_ = now + kStrandedLookMs;
  }
  return bootloaderSeen_;
}

void FirmwarePageController::noteLook(StrandedWatch& watch, StrandedBoxLook look, int64_t now,
                                      bool retryPressed) {
  const bool waits =
      look == StrandedBoxLook::OwnBootloader || look == StrandedBoxLook::UnsureBootloader;
  if (watch.back)
    watch.backOffered = waits;
  else if (retryPressed || look == StrandedBoxLook::NoBootloader || !watch.advice.empty())
    watch.advice = adviceFor(look, watch.typeCode);
  watch.nextLookMs = now + kStrandedLookMs;
}

void FirmwarePageController::showStrandedRows() {
  std::vector<StrandedRow> rows;
  // The newest first ...
  for (auto watch = watches_.rbegin(); watch != watches_.rend(); ++watch) {
    if (watch->back && !watch->backOffered) continue;
    rows.push_back({watch->run, watch->typeCode, watch->back, watch->back ? "" : watch->advice});
  }
  // ... after those of the page's own model, and those whose board waits on the bus (offered)
  // before those with advice: the page has room for a few rows only.
  const int pageType = page_ != nullptr ? page_->pageTypeCode() : 0;
  std::stable_partition(rows.begin(), rows.end(),
                        [&](const StrandedRow& row) { return row.typeCode == pageType; });
  std::stable_partition(rows.begin(), rows.end(),
                        [](const StrandedRow& row) { return row.advice.empty(); });
  rows_ = std::move(rows);
  if (page_ != nullptr) page_->showStrandedRuns(rows_);
}

bool FirmwarePageController::retryWhereTheBoxIs(uint64_t run) {
  FirmwareProgrammer& worker = programmer();
  const FirmwareProgrammer::StrandedBoxPlace place = worker.lookForStrandedBox(run);
  retryRun_ = 0;
  retryBootloader_.clear();
  if (StrandedWatch* watch = watchOf(run)) noteLook(*watch, place.look, zd::os::steadyMs(), true);
  switch (place.look) {
    case StrandedBoxLook::OwnBootloader:
      startRun([&] { return worker.retryStrandedRun(run); });
      break;
    case StrandedBoxLook::UnsureBootloader:
      retryRun_ = run;
      retryBootloader_ = place.bootloader;
      retryWaited_ = place.leftByRun;
      return true;
    case StrandedBoxLook::NoRun:
    case StrandedBoxLook::NoBootloader:
    case StrandedBoxLook::SeveralBootloaders: break;
  }
  showStrandedRows();
  return false;
}

bool FirmwarePageController::strandedBoardWaits(int typeCode) {
  FirmwareProgrammer& worker = programmer();
  for (const FirmwareProgrammer::StrandedRunInfo& run : worker.strandedRuns()) {
    if (run.typeCode != typeCode) continue;
    const StrandedBoxLook look = worker.lookForStrandedBox(run.id).look;
    if (look == StrandedBoxLook::OwnBootloader || look == StrandedBoxLook::UnsureBootloader)
      return true;
  }
  return false;
}

std::string FirmwarePageController::retryQuestion() const {
  int typeCode = 0;
  for (const StrandedWatch& watch : watches_)
    if (watch.run == retryRun_) typeCode = watch.typeCode;
  return strandedRetryQuestion(typeCode, retryWaited_);
}

void FirmwarePageController::retryAnswered(bool ok) {
  const std::string asked = retryBootloader_;
  const uint64_t run = retryRun_;
  retryBootloader_.clear();
  retryRun_ = 0;
  if (asked.empty() || run == 0 || pageLocked()) return;
  FirmwareProgrammer& worker = programmer();
  if (!ok) {
    // The user's word: that board is not the box. It is none of the run's boards from now on,
    // and free for its own model's recovery.
    worker.strandedBoardIsNotTheBox(run, asked);
    if (StrandedWatch* watch = watchOf(run)) watch->nextLookMs = 0;
    return;
  }
  // The bus may have changed while the question was open: only the bootloader asked about, and
  // only while it is still the one that may be the box.
  const FirmwareProgrammer::StrandedBoxPlace place = worker.lookForStrandedBox(run);
  if (place.look == StrandedBoxLook::UnsureBootloader && place.bootloader == asked) {
    startRun([&] { return worker.retryStrandedRunIn(asked, run); });
    return;
  }
  // Another one now: the retry stays offered, and the next press asks about that one.
  if (retryWhereTheBoxIs(run)) {
    retryBootloader_.clear();
    retryRun_ = 0;
  }
}

void FirmwarePageController::startRun(const std::function<bool()>& start) {
  runFailed_ = false;
  errorHeld_ = false;
  if (start() && pageLocked()) lockPage(true);
}

FirmwareControlResult FirmwarePageController::handleControl(CControl* control) {
  if (control == nullptr) return FirmwareControlResult::NotMine;
  switch (control->getTag()) {
    case tags::kUpdate: {
      if (page_ == nullptr) return FirmwareControlResult::Handled;
      if (pageLocked()) return FirmwareControlResult::Handled;  // one run at a time
      // The page's colour and type belong to its box: with another box current, or none, the
      // page would update a box it was not built for.
      if (firmwareRecoveryMode.load() == 0 && !page_->boxStillThere()) {
        page_->setStatusText(firmwareErrorText(uint8_t(FirmwareErrorCode::BoxGone)));
        return FirmwareControlResult::Handled;
      }
      FirmwareRunStart run;
      run.colourIndex = page_->colourIndex();
      run.usageOverride = uint32_t(page_->manualType());
      // The box chosen, as it was chosen: the page's own, or the one a recovery reboots.
      run.rebootInRecovery =
          firmwareRecoveryMode.load() != 0 && !page_->recoveryBox().deviceId.empty();
      // A board that may be a box of the picked model left in its bootloader by a failed update
      // is the one to recover: no open box is rebooted, and the run takes the bootloader on the
      // bus as it takes one the program button brings.
      if (run.rebootInRecovery && strandedBoardWaits(int(run.usageOverride)))
        run.rebootInRecovery = false;
      // A recovery that takes the bootloader on the bus never writes one that a failed update of
      // another model left its box in: the page says which model waits there instead.
      if (firmwareRecoveryMode.load() != 0 && !run.rebootInRecovery) {
        if (const int waiting = programmer().otherModelsBoardAlone(int(run.usageOverride))) {
          page_->setStatusText(otherModelsBoardRefusal(waiting, int(run.usageOverride)));
          return FirmwareControlResult::Handled;
        }
      }
      if (page_->updateButton() != nullptr) page_->updateButton()->setEnabled(false);
      run.box = run.rebootInRecovery ? page_->recoveryBox() : page_->boxAddress();
      runBox_ = run.rebootInRecovery ? std::string() : run.box.deviceId;
      runChoices_ = userBoxChoices();
      boxBack_.clear();
      startRun(
          [&] { return links_.startUpdate ? links_.startUpdate(run) : startFirmwareUpdate(run); });
      return FirmwareControlResult::Handled;
    }
    case tags::kRetryStranded: {
      if (page_ == nullptr || pageLocked()) return FirmwareControlResult::Handled;
      const uint64_t run = page_->strandedRunOf(control);
      if (run == 0) return FirmwareControlResult::Handled;
      return retryWhereTheBoxIs(run) ? FirmwareControlResult::ConfirmRetry
                                     : FirmwareControlResult::Handled;
    }
    case tags::kOpenPage:
      if (page_ != nullptr) return FirmwareControlResult::Handled;
      // A board that no run here left (the program started since) is reached by the page's
      // recovery, as with the service click.
      if (rows_.empty()) {
        firmwareRecoveryMode = 2;
        return FirmwareControlResult::Handled;
      }
      return FirmwareControlResult::ShowFirmwarePage;
    case tags::kKeyboard: {
      // The check box is the page's box's: the command goes to that box by its device id, and
      // the next page of that box shows what it was told, also before it reports its status.
      zd::BoxSends box(page_ != nullptr ? page_->boxAddress() : shownBox());
      if (!box.address().deviceId.empty())
        keyboardTold_[box.address().deviceId] = control->getValue() > 0.5f ? 1 : 0;
      box.command(CommandCode::SetKeyboardDisabled, control->getValue(),
                  uint8_t(currentInput.load()), zd::Mirror::Yes);
      return FirmwareControlResult::Handled;
    }
    case FirmwareIcon::kTag: {
      if (page_ != nullptr) return FirmwareControlResult::Handled;
      auto* icon = dynamic_cast<FirmwareIcon*>(control);
      if (icon != nullptr && icon->serviceClick()) {
        firmwareRecoveryMode = 2;
        return FirmwareControlResult::Handled;
      }
      return FirmwareControlResult::ShowFirmwarePage;
    }
    case tags::kReplug:
    case tags::kReplugOther:
      // The user changed a setting: the page goes, whatever error it showed.
      errorHeld_ = false;
      firmwarePageRequest = -1;
      return FirmwareControlResult::ShowReplugNotice;
    default: return FirmwareControlResult::NotMine;
  }
}

void FirmwarePageController::setFirmwareProgress(uint8_t percent) {
  firmwareProgressPercent = percent;
}
void FirmwarePageController::setFirmwareError(uint8_t code) { error_ = code; }
void FirmwarePageController::setFirmwareState(uint8_t state) { state_ = state; }

void FirmwarePageController::firmwareVersionText(char* buffer, bool numbersOnly, size_t size) {
  deviceFirmwareVersionText(buffer, numbersOnly, size);
}
void FirmwarePageController::programVersionText(char* buffer, size_t size) {
  ::programVersionText(buffer, size);
}
void FirmwarePageController::latestFirmwareText(char* buffer, int typeCode, size_t size) {
  latestFirmwareVersionText(buffer, typeCode, size);
}
