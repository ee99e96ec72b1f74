#include "firmware/firmware_updater.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <utility>

#include "app/app_folders.h"
#include "device/box_sends.h"
#include "device/selection.h"
#include "firmware/color_chooser.h"
#include "firmware/device_type.h"
#include "firmware/firmware_folders.h"
#include "firmware/firmware_programmer.h"
#include "firmware/firmware_state.h"
#include "firmware/firmware_versions.h"
#include "firmware/hid_listener.h"
#include "firmware/loader_check.h"
#include "ui/toolkit/vl_check_box_and_text.h"
#include "ui/toolkit/vl_confirmation.h"
#include "ui/toolkit/vl_drawtools.h"
#include "ui/toolkit/vl_panel.h"
#include "ui/toolkit/vl_radial_button_and_text.h"
#include "ui/toolkit/vl_text_button.h"
#include "ui/toolkit/vl_text_label.h"
#include "ui/toolkit/vl_text_label2.h"
#include "ui/toolkit/vl_tilebar.h"

using namespace VSTGUI;
namespace tags = zd::firmware_tags;
namespace texts = zd::firmware_texts;

namespace {

// The one box open, when the window counts one and one list of open boxes holds it alone: its
// address and the absence of a second box are read from the same list (none when the list
// changed in between, or the count and the list disagree).
std::optional<BoxAddress> onlyOpenBox() {
  if (deviceCount.load() != 1) return std::nullopt;
  DevicePort& port = devicePort();
  const uint64_t generation = port.listGeneration();
  BoxAddress box, second;
  if (!port.addressInGeneration(0, generation, box) ||
      !port.addressInGeneration(1, generation, second) || box.identity.typeCode == 0 ||
      second.identity.typeCode != 0)
    return std::nullopt;
  return box;
}

constexpr CColor kWhite{255, 255, 255, 255};
constexpr CColor kBlack{0, 0, 0, 255};
constexpr CColor kRed{230, 40, 40, 255};
constexpr CColor kYellow{255, 214, 0, 255};
constexpr CColor kButtonBody{60, 60, 60, 255};
constexpr CColor kSettingsPanel{127, 127, 127, 77};  // grey at 30 %
// The keyboard check box: a box as tall as the caption's letters and more (its face is inset by
// two units, so a smaller box shows as a dot), and a gap before the caption.
constexpr float kKeyboardBoxSize = 14.f;
constexpr int32_t kKeyboardBoxGap = 4;
constexpr uint32_t kLatestOneInput = 0x02090106;
constexpr uint32_t kLatestOthers = 0x02090406;
constexpr int kFirstTypeCode = 512;
constexpr int kLastOneInputTypeCode = 514;
constexpr int kLastTypeCode = 525;

bool sameVersion(FirmwareVersion a, FirmwareVersion b) {
  return a.major == b.major && a.minor == b.minor && a.patch == b.patch && a.build == b.build;
}

std::string modelCodeOf(int typeCode) {
  const int model = modelIndexOfTypeCode(typeCode);
  if (model < 0) return "?";
  char code[16] = {};
  appendModelCode(code, sizeof code, model);
  return code;
}

VLTextButton* textButton(const CRect& r, IControlListener* listener, int32_t tag,
                         const char* caption, float u, CColor colour, float fontSize,
                         VLTipMan* tips) {
  return new VLTextButton(r, listener, tag, caption, u, colour, kButtonBody, colour, fontSize, tips,
                          nullptr, nullptr, nullptr, VLTextButton::kStyleRaised);
}

}  // namespace

std::string recoveryQuestion(int openTypeCode, int pickedTypeCode) {
  const std::string open = modelCodeOf(openTypeCode);
  const std::string picked = modelCodeOf(pickedTypeCode);
  return "This box is a " + open + ", not a " + picked + ". Recover a " + picked +
         " with its PROGRAM BUTTON?";
}

std::string otherModelsBoardRefusal(int waitingTypeCode, int pickedTypeCode) {
  const std::string waiting = modelCodeOf(waitingTypeCode);
  return "A " + waiting + " waits in its bootloader: it takes only a " + waiting +
         "'s program.\nRetry the " + waiting + ", or unplug it, before you recover a " +
         modelCodeOf(pickedTypeCode) + ".";
}

std::string strandedNotice(int typeCode) {
  return "A " + modelCodeOf(typeCode) + " waits in its bootloader after a failed update.";
}

std::string strandedMayBeNotice(int typeCode) {
  return "A box in its bootloader may be the " + modelCodeOf(typeCode) + ".";
}

std::string strandedRetryCaption(int typeCode) { return "Retry " + modelCodeOf(typeCode); }

std::string strandedNoBootloaderAdvice(int typeCode) {
  const std::string model = modelCodeOf(typeCode);
  return "No " + model + " waits in its bootloader: plug it in and press its PROGRAM BUTTON.";
}

std::string strandedSeveralBootloadersAdvice(int typeCode) {
  return "More than one box waits in its bootloader: unplug all but the " + modelCodeOf(typeCode) +
         ".";
}

std::string strandedRetryQuestion(int typeCode, bool waitedSinceFailure) {
  const std::string model = modelCodeOf(typeCode);
  const char* since = waitedSinceFailure ? "A box has waited in its bootloader since the "
                                         : "A box came up in its bootloader since the ";
  return since + model + "'s update failed. Is it the " + model + "? Cancel: no.";
}

FirmwareMarkers installFolderMarkers() {
  FirmwareMarkers markers;
  markers.adminMode = isAdminMode();
  const FlagQuery autoUpdate = autoUpdateEnabledQuery.load();
  markers.autoUpdate = autoUpdate != nullptr ? autoUpdate() : isAutoUpdateEnabled();
  markers.experimental = isExperimentalEnabled();
  return markers;
}

FirmwareUpdater::FirmwareUpdater(const CRect& rect, float baseUnit, const FirmwarePageLinks& links,
                                 const FirmwarePageStart& start)
    : VLContainer(rect, baseUnit, nullptr, links.tipManager),
      links_(links),
      markers_(links.markers ? *links.markers : installFolderMarkers()),
      colourIndex_(start.colourIndex),
      manualType_(start.manualType),
      expected_(start.expected),
      firmwareKnown_(start.firmwareKnown),
      keyboardDisabled_(start.keyboardDisabled ? 1 : 0) {}

FirmwareUpdater::~FirmwareUpdater() { stopStatusTimer(); }

bool FirmwareUpdater::send(zd::BoxSends& box, CommandCode code, float value) {
  box.command(code, value, uint8_t(currentInput.load()), zd::Mirror::No);
  // A box that refused a command is still told the rest, as it always was.
  return box.active();
}

void FirmwareUpdater::showBoxGone() {
  setStatusText(firmwareErrorText(uint8_t(FirmwareErrorCode::BoxGone)));
}

void FirmwareUpdater::handToEditor(CControl* control) {
  if (links_.editor != nullptr && control != nullptr) links_.editor->valueChanged(control);
}

bool FirmwareUpdater::loaderIsRunning() {
  return links_.loaderCheck != nullptr && links_.loaderCheck->isTeensyLoaderRunning();
}

int FirmwareUpdater::chooserSelection() const {
  return colourChooser_ != nullptr ? colourChooser_->selection() : colourIndex_;
}

void FirmwareUpdater::showColourChoice(bool shown) {
  if (colourChooser_ != nullptr) colourChooser_->setShown(shown);
  if (colourHeading_ != nullptr) colourHeading_->setShown(shown);
}

void FirmwareUpdater::showUpdate(bool shown) {
  if (updateButton_ != nullptr) updateButton_->setShown(shown);
}

void FirmwareUpdater::setUpdateCaption(const char* caption) {
  if (updateButton_ != nullptr) updateButton_->setText(caption);
}

void FirmwareUpdater::setStatusText(const std::string& text) {
  statusText_ = text;
  // A text of two lines: the second goes under the first, smaller.
  const size_t lineEnd = text.find('\n');
  const std::string first = text.substr(0, lineEnd);
  const std::string second = lineEnd == std::string::npos ? "" : text.substr(lineEnd + 1);
  if (statusLabel_ != nullptr) statusLabel_->setText(first.empty() ? " " : first.c_str(), true);
  if (statusDetail_ != nullptr) statusDetail_->setText(second.empty() ? " " : second.c_str(), true);
}

void FirmwareUpdater::resetManualChoice() {
  manualType_ = 0;
  manualTypeChosen_ = false;
  colourIndex_ = -1;
}

void FirmwareUpdater::createChildren() {
  const float u = getScaledUnit();
  const CRect r(0, 0, getWidth(), getHeight());
  VLTipMan* tips = getTipManager();
  pageAddress_ = shownBox();

  if (colourIndex_ == -1) colourIndex_ = productSlotOfProductId(pageAddress_.identity.productId);
  pending_ = currentStatusWord();
  const int typeCode = pageAddress_.identity.typeCode;
  const FirmwareVersion current = currentFirmware();
  const bool recovery = firmwareRecoveryMode.load() != 0;
  serviceMode_ = (markers_.adminMode && typeCode == kBootloaderTypeCode) || recovery;

  addView(new VLTileBar(r, kBlack, kBlack, 0.f, 0.f, u));

  closeButton_ = new VLTextButton(VLDrawTools::scaleRect(r, 0.07, 0.1, kAlignTopRight),
                                  links_.editor, tags::kClose, "X", u, kRed, kNoColor, kRed, 16,
                                  tips, nullptr, nullptr, nullptr, VLTextButton::kStyleNoFrame);
  addView(closeButton_);

  modelText_ = "---";
  if (const int model = modelIndexOfTypeCode(typeCode); model >= 0) {
    char code[16] = {};
    appendModelCode(code, sizeof code, model);
    modelText_ = code;
  }
  auto* modelLabel = new VLTextLabel2(VLDrawTools::scaleRect(r, 0.15, 0.1, kAlignTopLeft, 0, 0.2),
                                      modelText_.c_str(), 9, u);
  modelLabel->setMouseEnabled(false);
  addView(modelLabel);

  if (firmwareKnown_)
    VLDrawTools::formatVersion("Current Firmware:", versionTexts_[0], current.major, current.minor,
                               current.patch, current.build, false);
  else
    versionTexts_[0] = "Current Firmware: ---";
  if (typeCode >= kFirstTypeCode && typeCode <= kLastTypeCode)
    VLDrawTools::formatPackedVersion(
        "Latest Firmware:", versionTexts_[1],
        typeCode <= kLastOneInputTypeCode ? kLatestOneInput : kLatestOthers, false);
  else
    versionTexts_[1] = "Unrecognized Usage!";
  VLDrawTools::formatVersion("Minimum Firmware:", versionTexts_[2], 2, 4, 0, 0, false);
  for (int i = 0; i < 3; ++i)
    addView(new VLTextLabel(VLDrawTools::scaleRect(r, 0.25, 0.1, kAlignTop, 0, i - 1),
                            versionTexts_[i].c_str(), 9, u, false, kWhite));

  updateButton_ = textButton(VLDrawTools::scaleRect(r, 0.25, 0.2, kAlignCenter, -0.5), this,
                             tags::kUpdate, "UPDATE", u, kYellow, 12, tips);
  addView(updateButton_);

  const CRect statusRect = VLDrawTools::scaleRect(r, 1.0, 0.16, kAlignCenter, -2);
  statusLabel_ = new VLTextLabel(statusRect, "Hi", 12, u, false, kWhite);
  addView(statusLabel_);
  CRect detailRect = VLDrawTools::scaleRect(statusRect, 1.0, 0.5, kAlignBottomCenter);
  detailRect.offset(0, 0.2 * statusRect.getHeight());
  statusDetail_ = new VLTextLabel(detailRect, " ", 9, u, false, kWhite);
  addView(statusDetail_);

  addStrandedRows();

  if (serviceMode_) {
    modelLabel->setShown(false);
    typePicker_ = new DeviceType(VLDrawTools::scaleRect(r, 0.15, 0.6, kAlignLeftMiddle, -0.3), this,
                                 tags::kType, u);
    typePicker_->setTypeCode(manualType_);
    addView(typePicker_);
    setUpdateCaption("Recover Device");
    showUpdate(manualTypeChosen_);
  }

  const CRect chooserRect = VLDrawTools::scaleRect(r, 0.22, 0.22, kAlignBottomLeft, -0.22, 0.1);
  if (firmwareAtLeast(2, 8, 1, 2)) {
    const CRect strip = VLDrawTools::scaleRect(r, 1.0, 0.39, kAlignBottomCenter);
    addView(
        new VLPanel(VLDrawTools::scaleRect(strip, 0.98, 0.88, kAlignCenter), kSettingsPanel, u));
    CRect heading = VLDrawTools::scaleRect(r, 0.5, 0.08, kAlignCenter, 0, 0.12);
    heading.offset(0, 0.18 * r.getHeight());
    auto* compliance = new VLTextLabel(heading, "Class Compliance", 12, u, false, kWhite);
    compliance->setHoriAlign(kLeftText);
    addView(compliance);
    // Over the chooser, at the height of the other heading.
    const CRect colourRect(chooserRect.left, heading.top, chooserRect.right, heading.bottom);
    colourHeading_ = new VLTextLabel(colourRect, "Device Color", 12, u, false, kWhite);
    addView(colourHeading_);

    static const char* const kCaptions[3] = {"MIDI + Control Interface + Keyboard",
                                             "MIDI + Control Interface", "MIDI"};
    static const int32_t kTags[3] = {tags::kFull, tags::kPartial, tags::kPure};
    for (int i = 0; i < 3; ++i) {
      CRect row = heading;
      row.offset(0, (i + 1) * heading.getHeight());
      radios_[i] =
          new VLRadialButtonAndText(row, this, kTags[i], kCaptions[i], u, tips, kWhite, 8, 12, 0);
      addView(radios_[i]);
    }
    const uint8_t flags = pending_.bytes[3];
    int32_t selected;
    if (flags & kStatusMidiOnly)
      selected = tags::kPure;
    else if (typeCode > kLastOneInputTypeCode && !(flags & kStatusKeyboardDisabled))
      selected = tags::kFull;
    else
      selected = tags::kPartial;
    for (int i = 0; i < 3; ++i) radios_[i]->setValue(kTags[i] == selected ? 1.f : 0.f);
    if (typeCode <= kLastOneInputTypeCode) {
      radios_[0]->setEnabled(false);
      radios_[0]->setTexts("Not available on this device.", nullptr, nullptr);
    }
  } else if (typeCode > kLastOneInputTypeCode && !recovery) {
    CRect boxRect = VLDrawTools::scaleRect(r, 0.35, 0.1, kAlignCenter);
    boxRect.offset(0, 2 * statusRect.getHeight());
    keyboardCheckBox_ = new VLCheckBoxAndText(
        boxRect, this, tags::kKeyboard, "Disable Keyboard interface.", u, kWhite, kWhite,
        kKeyboardBoxSize, 12, 0, kKeyboardBoxGap, tips, nullptr, nullptr, nullptr);
    keyboardCheckBox_->setValue(keyboardDisabled_ ? 1.f : 0.f);
    addView(keyboardCheckBox_);
  }

  colourChooser_ = new zd::firmware::ColorChooser(chooserRect, this, tags::kColour, u);
  // A ZD or ZDT takes the colour of the file its update writes: a grey one comes back red.
  colourChooser_->setSelection(programmedColour(typeCode, colourIndex_));
  if (markers_.autoUpdate && pendingDeviceColour.load() >= 0)
    colourChooser_->setSelection(pendingDeviceColour.load());
  addView(colourChooser_);
  if (recovery) showColourChoice(false);

  if (firmwareAtLeast(2, 3, -1, -1)) {
    wipeButton_ = textButton(VLDrawTools::scaleRect(r, 0.25, 0.1, kAlignBottomRight, -0.5, -0.1),
                             links_.editor, tags::kWipe, "FACTORY RESET", u, kWhite, 10, tips);
    // A push button: lit while pressed only, and unlit once the question it asks covers it.
    wipeButton_->setMomentary(true);
    wipeButton_->setClearHoverOnExit(true);
    addView(wipeButton_);
  }

  updateFirmwareStatus();
  // Built before its box told its firmware: the box's own settings are not known, and none of
  // another box's is shown as its own (the page is built again once the box has told it).
  if (!offersBoxSettings()) {
    showColourChoice(false);
    for (VLRadialButtonAndText* radio : radios_)
      if (radio != nullptr) radio->setShown(false);
    if (keyboardCheckBox_ != nullptr) keyboardCheckBox_->setShown(false);
  }

  replugControl_ = new VLControl(CRect(0, 0, 1, 1), nullptr, tags::kReplug, u);
  replugControl_->setValue(1.f);
  replugControl_->setMouseEnabled(false);
  addView(replugControl_);
  captureChildGeometry();
}

void FirmwareUpdater::captureChildGeometry() {
  // A child hidden from the start is not drawn, so it would take its design size only at its
  // first draw, after a zoom: it would come up at the size it was built with.
  for (uint32_t i = 0; i < getNbViews(); ++i)
    if (auto* ext = dynamic_cast<VLExt*>(getView(i)); ext != nullptr && !ext->isGeometryCaptured())
      ext->captureDesignGeometry();
}

void FirmwareUpdater::childrenRemoved() {
  // A question open while the page is built anew goes unanswered.
  question_.clear();
  closeButton_ = updateButton_ = wipeButton_ = testResultsButton_ = nullptr;
  statusLabel_ = statusDetail_ = colourHeading_ = nullptr;
  typePicker_ = nullptr;
  colourChooser_ = nullptr;
  radios_[0] = radios_[1] = radios_[2] = nullptr;
  keyboardCheckBox_ = nullptr;
  replugControl_ = nullptr;
  for (int i = 0; i < kStrandedRows; ++i) {
    strandedLabels_[i] = strandedAdviceLabels_[i] = nullptr;
    retryButtons_[i] = nullptr;
  }
}

void FirmwareUpdater::takeBoxBack(const BoxAddress& box) {
  pageAddress_ = box;
  if (updateButton_ != nullptr && !lockedForRun_)
    updateButton_->setEnabled(!loaderRunning_ && boxStillThere());
}

bool FirmwareUpdater::boxStillThere() const {
  if (pageAddress_.identity.typeCode == 0) return true;
  // The same device, wherever it stands now, still on the bus and still the box shown.
  return isShownBoxOpen(pageAddress_);
}

void FirmwareUpdater::addStrandedRows() {
  // Under UPDATE, one row for each stranded run: its notice and, beside it, its retry; in their
  // place, what to do before the retry can find the box, over the whole row.
  const float u = getScaledUnit();
  const CRect r(0, 0, getWidth(), getHeight());
  const double width = r.getWidth();
  const double rowHeight = 0.058 * r.getHeight();
  for (int i = 0; i < kStrandedRows; ++i) {
    const double top = (0.506 + 0.062 * i) * r.getHeight();
    const double bottom = top + rowHeight;
    auto* label =
        new VLTextLabel(CRect(0.12 * width, top, 0.7 * width, bottom), " ", 10, u, false, kYellow);
    label->setHoriAlign(kRightText);
    strandedLabels_[i] = label;
    retryButtons_[i] = textButton(CRect(0.72 * width, top, 0.9 * width, bottom), links_.editor,
                                  tags::kRetryStranded, "Retry", u, kYellow, 10, getTipManager());
    strandedAdviceLabels_[i] =
        new VLTextLabel(CRect(0.05 * width, top, 0.95 * width, bottom), " ", 10, u, false, kYellow);
    for (VLExt* view :
         std::initializer_list<VLExt*>{label, retryButtons_[i], strandedAdviceLabels_[i]})
      view->setShown(false);
    addView(label);
    addView(retryButtons_[i]);
    addView(strandedAdviceLabels_[i]);
  }
  updateStrandedRows();
}

void FirmwareUpdater::showStrandedRuns(const std::vector<StrandedRow>& rows) {
  std::vector<StrandedRow> shown(
      rows.begin(), rows.begin() + std::min<ptrdiff_t>(ptrdiff_t(rows.size()), kStrandedRows));
  if (shown == strandedRows_) return;
  strandedRows_ = std::move(shown);
  updateStrandedRows();
}

void FirmwareUpdater::updateStrandedRows() {
  if (strandedLabels_[0] == nullptr) return;
  for (int i = 0; i < kStrandedRows; ++i) {
    const StrandedRow* row = i < int(strandedRows_.size()) ? &strandedRows_[size_t(i)] : nullptr;
    const bool offered = row != nullptr && row->advice.empty();
    const bool advised = row != nullptr && !row->advice.empty();
    if (offered) {
      const std::string notice =
          row->mayBe ? strandedMayBeNotice(row->typeCode) : strandedNotice(row->typeCode);
      strandedLabels_[i]->setText(notice.c_str(), true);
      retryButtons_[i]->setText(strandedRetryCaption(row->typeCode).c_str());
    }
    if (advised) strandedAdviceLabels_[i]->setText(row->advice.c_str(), true);
    const std::pair<VLExt*, bool> views[] = {{strandedLabels_[i], offered},
                                             {retryButtons_[i], offered},
                                             {strandedAdviceLabels_[i], advised}};
    for (const auto& [view, shown] : views) {
      // A hidden view is not drawn: one shown after a zoom takes the frame's size first, so that
      // its first draw is clipped to where it stands.
      if (shown && !view->isShown()) view->keepUpWithFrame();
      view->setShown(shown);
    }
  }
  invalid();
}

const std::string& FirmwareUpdater::strandedAdvice() const {
  static const std::string none;
  return strandedRows_.empty() ? none : strandedRows_[0].advice;
}

uint64_t FirmwareUpdater::strandedRunOf(const CControl* control) const {
  for (int i = 0; i < kStrandedRows && i < int(strandedRows_.size()); ++i) {
    const StrandedRow& row = strandedRows_[size_t(i)];
    if (control != nullptr && control == retryButtons_[i] && row.advice.empty()) return row.run;
  }
  return 0;
}

int FirmwareUpdater::pageTypeCode() const {
  return serviceMode_ && manualType_ != 0 ? manualType_ : pageAddress_.identity.typeCode;
}

void FirmwareUpdater::startStatusTimer() {
  if (links_.selfTest && links_.selfTest()) return;
  if (statusTimer_ == nullptr) statusTimer_ = new CVSTGUITimer(this, kStatusPollMs, false);
  statusTimer_->start();
}

void FirmwareUpdater::stopStatusTimer() {
  if (statusTimer_ == nullptr) return;
  statusTimer_->stop();
  statusTimer_->forget();
  statusTimer_ = nullptr;
}

bool FirmwareUpdater::statusTimerRunning() const {
  return statusTimer_ != nullptr && statusTimer_->isRunning();
}

CMessageResult FirmwareUpdater::notify(CBaseObject* sender, IdStringPtr message) {
  if (sender == nullptr || sender != statusTimer_) return VLContainer::notify(sender, message);
  const bool running = loaderIsRunning();
  if (running == loaderRunning_) return kMessageNotified;
  loaderRunning_ = running;
  if (updateButton_ != nullptr) updateButton_->setEnabled(!running);
  if (running)
    setStatusText(texts::kCloseLoader);
  else
    updateFirmwareStatus();
  return kMessageNotified;
}

void FirmwareUpdater::addTestResultsButton() {
  if (testResultsButton_ != nullptr) return;
  const float u = getScaledUnit();
  testResultsButton_ = textButton(CRect(0, 60 * u, 80 * u, 80 * u), this, tags::kTestResults,
                                  "Test Results", u, kWhite, 9, getTipManager());
  addView(testResultsButton_);
  captureChildGeometry();
}

void FirmwareUpdater::updateFirmwareStatus() {
  const bool recovery = firmwareRecoveryMode.load() != 0;
  int typeCode;
  if ((markers_.adminMode && manualType_ != 0) || recovery)
    typeCode = manualType_;
  else
    typeCode = pageAddress_.identity.typeCode;
  if (expected_ >= 0) {
    typeCode = typeCodeOfModel(expected_ & 0x0F);
    colourIndex_ = (expected_ >> 4) & 0x0F;
  }

  AppFolders& folders = links_.folders != nullptr ? *links_.folders : appFolders();
  const std::string path = findFirmwareFile(folders, typeCode, colourIndex_);
  const FirmwareVersion latest = latestFirmwareVersion(typeCode);
  const FirmwareVersion current = currentFirmware();

  if (path.empty()) {
    setStatusText(recovery ? texts::kSelectType
                           : missingFirmwareText(folders, typeCode, colourIndex_));
    stopStatusTimer();
  } else if (expected_ < 0 && !firmwareKnown_ && !serviceMode_) {
    // The box has not told its version yet: nothing is offered on another box's version.
    setStatusText(" ");
    showUpdate(false);
  } else if (expected_ < 0) {
    if (!firmwareAtLeast(2, 4, 0, 0) || current.major > 2) {
      setStatusText(texts::kNeedsUpdate);
      showUpdate(true);
      if (keyboardCheckBox_ != nullptr) keyboardCheckBox_->setShown(false);
      showColourChoice(false);
      startStatusTimer();
    } else if (firmwareAtLeast(latest.major, latest.minor, latest.patch, latest.build) &&
               !sameVersion(current, latest)) {
      setStatusText(texts::kHigher);
      showUpdate(true);
      setUpdateCaption("Downgrade");
      startStatusTimer();
    } else if (sameVersion(current, latest)) {
      setStatusText(texts::kUpToDate);
      showUpdate(markers_.experimental || markers_.adminMode);
      stopStatusTimer();
    } else {
      setStatusText(texts::kAvailable);
      showUpdate(true);
      if (keyboardCheckBox_ != nullptr) keyboardCheckBox_->setShown(false);
      showColourChoice(firmwareAtLeast(2, 8, 1, 10));
      startStatusTimer();
      // Once per page: a run that failed is not started again by every later check.
      if (markers_.autoUpdate && !autoStarted_ && !loaderIsRunning()) {
        autoStarted_ = true;
        // Armed for the run this starts (the page is locked while it runs); a hand-off that
        // started none leaves nothing armed.
        resetAfterUpdateArmed = true;
        handToEditor(updateButton_);
        if (!lockedForRun_) resetAfterUpdateArmed = false;
      }
    }
  } else {
    setStatusText(texts::kIncorrect);
    setUpdateCaption("Repair");
    manualType_ = typeCode;
    showUpdate(true);
    if (keyboardCheckBox_ != nullptr) keyboardCheckBox_->setShown(false);
    if (!markers_.autoUpdate) startStatusTimer();
    if (links_.selfTest && links_.selfTest()) {
      if (links_.requestTestResults) links_.requestTestResults();
      if (testResultsButton_ != nullptr) testResultsButton_->setShown(false);
    }
    if (markers_.autoUpdate && typeCode == 523) {
      pendingDeviceColour = 5;
      applyChanges();
    }
    if (markers_.adminMode) addTestResultsButton();
  }

  if (typeCode == kBootloaderTypeCode) {
    if (firmwareAtLeast(1, 0, 0, 1))
      manualType_ = 513;
    else
      showUpdate(false);
  }
}

void FirmwareUpdater::refreshApplyButton() {
  const DeviceStatusWord box = currentStatusWord();
  if (pending_.bytes[3] == box.bytes[3] && pending_.bytes[2] == box.bytes[2]) {
    showUpdate(false);
  } else {
    setUpdateCaption("Apply Changes");
    showUpdate(true);
  }
}

void FirmwareUpdater::selectRadio(int32_t tag) {
  for (VLRadialButtonAndText* radio : radios_)
    if (radio != nullptr && radio->getTag() != tag) radio->setValue(0.f);
}

void FirmwareUpdater::setPendingFlags(uint8_t flags) {
  pending_.bytes[3] = flags;
  refreshApplyButton();
}

void FirmwareUpdater::lockForRun(bool locked) {
  lockedForRun_ = locked;
  CView* controls[] = {closeButton_,      wipeButton_,      testResultsButton_, typePicker_,
                       colourChooser_,    radios_[0],       radios_[1],         radios_[2],
                       keyboardCheckBox_, retryButtons_[0], retryButtons_[1]};
  static_assert(kStrandedRows == 2, "every retry is locked with the page");
  for (CView* view : controls)
    if (auto* ext = dynamic_cast<VLExt*>(view)) ext->setEnabled(!locked);
  if (locked && updateButton_ != nullptr) updateButton_->setEnabled(false);
}

void FirmwareUpdater::recover() {
  // One look at the bus: what is decided is decided on the box that look saw.
  const std::optional<BoxAddress> only = onlyOpenBox();
  if (!only) {
    // Which box would be meant is not known: only the program button brings one.
    startRecovery({});
    return;
  }
  const int open = only->identity.typeCode;
  if (open == manualType_ || open == kBootloaderTypeCode) {
    startRecovery(*only);
    return;
  }
  askAboutRecovery(open);
}

void FirmwareUpdater::startRecovery(const BoxAddress& rebootBox) {
  setStatusText(texts::kPressProgram);
  // The one box open is the one to recover: the run reboots it, and takes only the bootloader it
  // becomes.
  recoveryBox_ = rebootBox;
  applyChanges();
}

void FirmwareUpdater::askAboutRecovery(int openTypeCode) {
  if (question_.ask(this, CRect(0, 0, getWidth(), getHeight()), getScaledUnit(), updateButton_,
                    this, recoveryQuestion(openTypeCode, manualType_).c_str()))
    captureChildGeometry();
}

void FirmwareUpdater::recoveryAnswered() {
  // A change of UPDATE while its question is open is no answer.
  if (!question_.answered()) return;
  if (question_.retire()) {
    startRecovery({});
    return;
  }
  // Cancelled: nothing started. The press that asked is taken back, with the hover look it lit
  // (the question covered the button, so the pointer's leaving never reached it).
  if (updateButton_ != nullptr) {
    updateButton_->setValue(0.f);
    updateButton_->setHovered(false);
  }
  updateFirmwareStatus();
}

void FirmwareUpdater::valueChanged(CControl* control) {
  if (lockedForRun_ || control == nullptr) return;
  // Built before its box told its firmware, the page changes nothing of the box; a repair page's
  // Repair, which a box asked for, does not depend on it.
  if (!offersBoxSettings() && !(control->getTag() == tags::kUpdate && expected_ >= 0)) return;
  const bool recovery = firmwareRecoveryMode.load() != 0;
  const uint8_t flags = pending_.bytes[3];
  switch (control->getTag()) {
    case tags::kColour: {
      const int selection = colourChooser_ != nullptr ? colourChooser_->selection() : -1;
      if (recovery) {
        colourIndex_ = selection;
      } else if (markers_.autoUpdate && expected_ >= 0) {
        pendingDeviceColour = selection;
      } else if (selection >= 0) {
        pending_.bytes[2] = uint8_t((selection << 4) | (pending_.bytes[2] & 0x0F));
        refreshApplyButton();
      }
      break;
    }
    case tags::kFull:
      selectRadio(tags::kFull);
      setPendingFlags(flags & uint8_t(~(kStatusMidiOnly | kStatusKeyboardDisabled)));
      break;
    case tags::kPartial:
      selectRadio(tags::kPartial);
      setPendingFlags(uint8_t((flags & 0x7E) + kStatusKeyboardDisabled));
      break;
    case tags::kPure:
      selectRadio(tags::kPure);
      setPendingFlags(uint8_t((flags & 0x7E) + kStatusMidiOnly));
      break;
    case tags::kKeyboard: {
      CView* hidden[] = {colourChooser_, updateButton_, wipeButton_,       statusLabel_,
                         statusDetail_,  closeButton_,  keyboardCheckBox_, radios_[0],
                         radios_[1],     radios_[2]};
      for (CView* view : hidden)
        if (auto* ext = dynamic_cast<VLExt*>(view)) ext->setShown(false);
      invalid();
      handToEditor(keyboardCheckBox_);
      handToEditor(replugControl_);
      keyboardDisabled_ ^= 1;
      break;
    }
    case tags::kTestResults:
      if (links_.requestTestResults) links_.requestTestResults();
      break;
    case tags::kType:
      if (typePicker_ == nullptr) break;
      manualType_ = typePicker_->typeCode();
      manualTypeChosen_ = true;
      showUpdate(true);
      updateFirmwareStatus();
      showColourChoice(manualType_ == 513 || manualType_ == 514);
      if (colourChooser_ != nullptr && colourChooser_->selection() == -1)
        colourChooser_->setSelection(0);
      break;
    case tags::kUpdate:
      if (question_.question() != nullptr) {
        recoveryAnswered();
      } else if (recovery) {
        recover();
      } else {
        applyChanges();
      }
      break;
    default: break;
  }
}

void FirmwareUpdater::applyChanges() {
  // The pending settings and the box's status below are the page's box's only while it is the
  // current box; a recovery works with whatever box the user brings.
  if (firmwareRecoveryMode.load() == 0 && !boxStillThere()) {
    showBoxGone();
    return;
  }
  // A page built before its box told its state holds no settings of that box (its Repair is the
  // only control it answers): nothing of another box's state goes to it, the run starts.
  if (!offersBoxSettings()) {
    colourIndex_ = chooserSelection();
    handToEditor(updateButton_);
    return;
  }
  const int typeCode = pageAddress_.identity.typeCode;
  const DeviceStatusWord box = currentStatusWord();
  // Every command of this change goes to the page's box, wherever it stands in the list by then.
  zd::BoxSends sends(pageAddress_);
  bool flagsSent = false;
  if (pending_.bytes[3] != box.bytes[3]) {
    const bool sent =
        send(sends, CommandCode::SetKeyboardDisabled,
             (pending_.bytes[3] & kStatusKeyboardDisabled) ? 128.f : 0.f) &&
        send(sends, CommandCode::SetMidiOnly, (pending_.bytes[3] & kStatusMidiOnly) ? 1.f : 0.f);
    if (!sent) {
      showBoxGone();
      return;
    }
    flagsSent = true;
  }
  const bool colourChanged = pending_.bytes[2] != box.bytes[2];
  if (typeCode <= kLastOneInputTypeCode) {
    // Another colour is another firmware file: the update also applies the flags just sent, and
    // the box must stay plugged in while it runs, so no re-plug notice follows.
    if (colourChanged) {
      colourIndex_ = chooserSelection();
      handToEditor(updateButton_);
      return;
    }
  } else if (colourChanged) {
    if (!send(sends, CommandCode::SetDeviceColor, float(pending_.bytes[2] >> 4) / 65535.f)) {
      showBoxGone();
      return;
    }
    handToEditor(replugControl_);
    return;
  }
  if (flagsSent) {
    handToEditor(replugControl_);
  } else {
    colourIndex_ = chooserSelection();
    handToEditor(updateButton_);
  }
}
