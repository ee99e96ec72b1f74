/*
 * Builds the snapshot page and routes what its list and sort switch report. Loading is passed to
 * the outer listener, renaming is requested through snapshotNameRequest, and deleting or
 * overwriting first opens a question. The answer arrives by the same path as a click in the list,
 * so listAction() checks for an open question before anything else. Results come back as notices.
 * The child pointers are null while the children are not built, so methods that can be called then
 * test them.
 */
#include "ui/snapshots/preset_manager.h"

#include <algorithm>

#include "app/settings.h"
#include "device/selection.h"
#include "ui/artwork/catalogue.h"
#include "ui/toolkit/vl_multi_value_switch.h"
#include "ui/snapshots/preset_list.h"
#include "ui/snapshots/snapshot_service.h"
#include "ui/snapshots/vl_notification.h"
#include "ui/snapshots/vl_svg_button_and_text.h"
#include "ui/toolkit/vl_confirmation.h"
#include "ui/toolkit/vl_roundpanel.h"

using namespace VSTGUI;

namespace {
constexpr CColor kPanelGrey{0x7F, 0x7F, 0x7F, 255};
constexpr const char* kDeleteQuestion = "Are you sure you want to delete this preset?";
constexpr const char* kOverwriteQuestion = "Are you sure you want to overwrite this preset?";
}  // namespace

PresetManager::PresetManager(const CRect& rect, float baseUnit, IControlListener* listener,
                             SVGPathView* artwork, VLTipMan* tipManager, SnapshotList& rows,
                             SnapshotCapture& capture)
    : VLContainer(rect, baseUnit, listener, tipManager),
      listener_(listener),
      artwork_(artwork),
      rows_(rows),
      capture_(capture) {
  setBackgroundColor(kNoColor);
}

PresetManager::~PresetManager() = default;

void PresetManager::createChildren() {
  const double u = getScaledUnit();
  CRect r(0, 0, getWidth(), getHeight());
  addView(new VLRoundPanel(r, kNoColor, kPanelGrey, 1.f, 2.f, float(u)));
  // Taken from the full rectangle, before r is inset for the header and the list.
  const CRect noticeRect = scaleRect(r, 1.0, 0.1, kAlignBottomCenter);

  r = insetRect(r, u, u, kAlignCenter);
  const CRect header = scaleRect(r, 1.0, 0.12, kAlignTopLeft);
  CRect newRect = scaleRect(header, 0.98, 0.9, kAlignCenter);
  // The width follows from the height: a header 50 high gives a button 45 high and 99 wide.
  newRect.setWidth(2.2 * newRect.getHeight());
  // This button reports straight to the outer listener, so valueChanged() below does not handle
  // it.
  newButton_ = new VLSVG_ButtonAndText(
      newRect, listener_, kNewTag, "New", artwork_ ? &artwork_->svg_save_icon : nullptr, kNoColor,
      float(u), getTipManager(), "Save new snapshot", nullptr, nullptr, 1.f);
  newButton_->setMomentary(true);
  // Applies a state that setCaptureEnabled() may have stored before the button existed or while
  // the children were being rebuilt.
  newButton_->setEnabled(captureEnabled_);
  addView(newButton_);

  CRect listRect(r);
  listRect.top += header.getHeight();
  // The list ends above the notification strip, so that a notice hides none of its rows.
  listRect.bottom = std::min(listRect.bottom, noticeRect.top);
  list_ = new PresetList(listRect, this, float(u), rows_, artwork_, getTipManager());
  addView(list_);

  notification_ = new VLNotification(noticeRect, float(u));
  addView(notification_);

  const CRect switchRect = insetRect(scaleRect(header, 0.12, 1.0, kAlignRightMiddle), u, u);
  sortSwitch_ =
      new VLMultiValueSwitch(switchRect, this, kSortTag, float(u), "Sort By", getTipManager());
  sortSwitch_->addEntry("Recent", "Most recently modified first", 0);
  sortSwitch_->addEntry("A-Z", "Alphabetically", 1);
  // The enum value serves as the index, so the entries above must stay in the order of
  // SnapshotSort.
  sortSwitch_->setSelectedIndex(int32_t(rows_.sortMode()));
  // Two entries draw no position dots: its body shows that it is a switch, not a caption.
  sortSwitch_->setBody(true);
  addView(sortSwitch_);
}

void PresetManager::childrenRemoved() {
  list_ = nullptr;
  notification_ = nullptr;
  newButton_ = nullptr;
  sortSwitch_ = nullptr;
}

void PresetManager::setCaptureEnabled(bool enabled) {
  captureEnabled_ = enabled;
  if (newButton_) newButton_->setEnabled(enabled);
}

void PresetManager::refreshList() {
  // Emptying the rows is enough to have the folder scanned again, because the list's paint
  // refreshes them whenever it finds none.
  rows_.clear();
  if (list_) list_->setDirty(true);
}

void PresetManager::showNotice(const char* text) {
  if (notification_) notification_->showMessage(text);
}

void PresetManager::renameSnapshot(const std::string& enteredName, const std::string& fromPath) {
  // The selection may have moved while the name was being typed. Unless the selected path is still
  // fromPath, nothing is renamed and the notice says so.
  const SnapshotOutcome outcome = rows_.selectedPath() == fromPath
                                      ? rows_.renameSelected(enteredName)
                                      : SnapshotOutcome::NotRenamed;
  showNotice(snapshotOutcomeText(outcome));
  if (list_) list_->setDirty(true);
}

void PresetManager::snapshotOutcome(SnapshotOutcome outcome) {
  switch (outcome) {
    case SnapshotOutcome::Saved:
      rows_.noteSaved();
      if (list_) list_->setDirty(true);
      [[fallthrough]];
    case SnapshotOutcome::NotSaved:
    case SnapshotOutcome::NameInUse:
    case SnapshotOutcome::CancelledBoxChanged:
    case SnapshotOutcome::CancelledNoAnswer:
      // A capture is over: the name entry that started it closes.
      snapshotNameRequest = 0;
      break;
    // Other outcomes leave the name request as it is and only show their text.
    default: break;
  }
  showNotice(snapshotOutcomeText(outcome));
}

void PresetManager::valueChanged(CControl* control) {
  if (control == nullptr) return;
  if (control == sortSwitch_) {
    const int32_t index = sortSwitch_->getSelectedIndex();
    const SnapshotSort mode = index == 1 ? SnapshotSort::AToZ : SnapshotSort::Recent;
    if (mode != rows_.sortMode()) {
      rows_.setSortMode(mode);
      if (list_) list_->setDirty(true);
    }
    // Stored even when the mode has not changed; only the new sorting and the redraw depend on a
    // change.
    appSettings().sortBy = index;
    return;
  }
  if (control == list_) listAction();
}

void PresetManager::listAction() {
  // While a question is open, a report from the list is taken as its possible answer and not as a
  // new action.
  if (question_.question() != nullptr) {
    answered();
    return;
  }
  if (!rows_.hasSelection()) return;
  switch (list_->action()) {
    case ListAction::Select: return;  // the list remembered the row
    case ListAction::Load:
      if (listener_) listener_->valueChanged(list_);
      return;
    case ListAction::Rename:
      // Keeps the box shown at the time of the request; the value 2 below equals
      // NameEntryMode::Rename.
      askedBox_ = shownBox();
      snapshotNameRequest = 2;
      return;
    case ListAction::Delete:
    case ListAction::Overwrite:
      // Action, file, path and box are recorded now because the selection, the list's action and
      // the box shown can all change before the answer comes.
      askedAction_ = int(list_->action());
      askedFile_ = rows_.selectedFileName();
      askedPath_ = rows_.selectedPath();
      askedBox_ = shownBox();
      ask(list_->action() == ListAction::Delete ? kDeleteQuestion : kOverwriteQuestion);
      return;
  }
}

// Leaves the question alone if it is already answered, if no device id was recorded for it, or if
// its box is still open.
void PresetManager::dropQuestionOfBoxGone() {
  VLConfirmation* question = question_.question();
  if (question == nullptr || question->isAnswered() || askedBox_.deviceId.empty() ||
      isShownBoxOpen(askedBox_))
    return;
  // Answered Cancel, as Escape would; the page says why nothing was done.
  if (VLTextButton* cancel = question->getCancelButton()) question->valueChanged(cancel);
  // Reporting Cancel may already have retired the question through listAction(), so it is retired
  // here only if it is still the same one.
  if (question_.question() == question) question_.retire();
  showNotice(snapshotOutcomeText(SnapshotOutcome::CancelledBoxChanged));
}

void PresetManager::ask(const char* question) {
  // The question goes into the parent view, which is why it gets getViewSize(): VSTGUI gives that
  // rectangle in the parent's coordinates.
  question_.ask(dynamic_cast<CViewContainer*>(getParentView()), getViewSize(), getScaledUnit(),
                list_, this, question);
}

void PresetManager::answered() {
  // A change of the list while its question is open is no answer: the question stays.
  if (!question_.retire()) return;
  // The answer is about the file that was selected when the question was asked, in the folder
  // of the family shown then.
  if (rows_.selectedFileName() != askedFile_ || rows_.selectedPath() != askedPath_) return;
  // Decided by the recorded action, since a click in the list while the question was open may have
  // changed list_->action().
  if (askedAction_ == int(ListAction::Delete)) {
    showNotice(snapshotOutcomeText(rows_.deleteSelected()));
    if (list_) list_->setDirty(true);
  } else {
    rows_.forgetRememberedRow();
    // Deleting is done and reported at once, but this only starts a capture, for the box recorded
    // with the question and not for whichever is shown now. Its result is handled in
    // snapshotOutcome().
    capture_.start(askedFile_, CaptureTarget::Replace, askedBox_);
  }
}
