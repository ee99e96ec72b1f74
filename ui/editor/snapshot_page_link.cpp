#include "ui/editor/snapshot_page_link.h"

#include "device/device_port.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "plugin/a_gain.h"
#include "plugin/plugin_state.h"
#include "ui/editor/editor.h"
#include "ui/editor/page_bar.h"
#include "ui/editor/report_decoder.h"
#include "ui/editor/window_state.h"
#include "ui/editor/zdk_layout.h"
#include "ui/snapshots/confirm_name.h"
#include "ui/snapshots/snapshot_names.h"
#include "ui/snapshots/direct_snapshot_load.h"
#include "ui/snapshots/model_snapshot_load.h"
#include "ui/snapshots/preset_list.h"
#include "ui/snapshots/preset_manager.h"
#include "ui/snapshots/vl_svg_button_and_text.h"
#include "ui/toolkit/vl_new_text_button.h"
#include "ui/toolkit/vl_text_edit.h"

using namespace VSTGUI;

namespace {
// Boxes send their whole configuration on request from this firmware on.
constexpr int kCaptureFirmware[4] = {2, 7, 0, -1};
// The page bar, faded while the name entry waits for its answer.
constexpr float kPageBarWaitingAlpha = 0.4f;
}  // namespace

SnapshotPageLink::SnapshotPageLink(Editor& editor) : editor_(editor) { capture_.setListener(this); }

SnapshotPageLink::~SnapshotPageLink() { capture_.setListener(nullptr); }

void SnapshotPageLink::bindLinks(DecoderLinks& links) {
  links.snapshots = &capture_;
  links.snapshotLoad = this;
}

//------------------------------------------------------------------------------------------------
void SnapshotPageLink::showPage(bool show) {
  CFrame* frame = editor_.getFrame();
  if (frame == nullptr || editor_.layout == nullptr) return;
  if (!show) {
    closeNameEntry();
    if (editor_.snapshotPage) frame->removeView(editor_.snapshotPage, true);
    editor_.snapshotPage = nullptr;
    return;
  }
  if (editor_.snapshotPage) return;
  editor_.hideKeyboardView();
  auto* page = new PresetManager(editor_.layout->pageFrameRect(), editor_.uiScale, &editor_,
                                 editor_.artwork, editor_.tipManager, rows_, capture_);
  // Files may have changed on disk since the page was last shown.
  page->refreshList();
  page->setCaptureEnabled(deviceFirmwareAtLeast(kCaptureFirmware[0], kCaptureFirmware[1],
                                                kCaptureFirmware[2], kCaptureFirmware[3]));
  editor_.snapshotPage = page;
  frame->addView(page);
}

//------------------------------------------------------------------------------------------------
void SnapshotPageLink::idle() {
  if (editor_.getFrame() == nullptr) return;
  if (PresetManager* page = editor_.snapshotPage) {
    page->setCaptureEnabled(deviceFirmwareAtLeast(kCaptureFirmware[0], kCaptureFirmware[1],
                                                  kCaptureFirmware[2], kCaptureFirmware[3]));
    page->dropQuestionOfBoxGone();
  }
  dropEntryOfBoxGone();
  // The request is the process's: a window without the page leaves it to the owner's window.
  if (!editor_.snapshotPage && !editor_.nameEntry && !editor_.isWindowOwner()) return;
  const int request = nameEntryRequest.load();
  if (request > 0) {
    if (editor_.nameEntry == nullptr) openNameEntry(request);
    int expected = request;
    nameEntryRequest.compare_exchange_strong(expected, -1);
    return;
  }
  if (request != 0) return;
  // Closed once its field has taken the focus; without a pop-up the request is spent.
  if (editor_.nameEntry != nullptr && !editor_.nameEntry->isFinished()) return;
  closeNameEntry();
  int expected = 0;
  nameEntryRequest.compare_exchange_strong(expected, -1);
}

void SnapshotPageLink::openNameEntry(int request) {
  PresetManager* page = editor_.snapshotPage;
  // The name entry belongs to the shown page; a request without it is spent.
  if (page == nullptr || editor_.inputPage == nullptr) return;
  const CRect rect = VLDrawTools::scaleRect(editor_.inputPage->getViewSize(), kNameEntryWidth,
                                            kNameEntryHeight, kAlignTopLeft);
  auto* entry = new ConfirmName(rect, editor_.uiScale, &editor_, editor_.tipManager);
  if (request == int(NameEntryMode::Rename)) {
    entry->setMode(NameEntryMode::Rename);
    // The file selected when the rename was asked for, of the box shown then.
    entryBox_ = page->askedBox();
    renamedPath_ = page->selectedPath();
  }
  entry->setNameLimit(
      snapshotNameLimit(capture_.folders().folderOf(SnapshotFolders::currentFamily())));
  // A new snapshot is the box's shown at the click on New (or now, when the request came
  // otherwise), whatever the window shows when the name is given.
  if (entryBox_.deviceId.empty()) entryBox_ = shownBox();
  // The entry waits for its answer: the page and the page bar take no clicks meanwhile.
  page->setMouseEnabled(false);
  setPageBarEnabled(false);
  editor_.nameEntry = entry;
  editor_.getFrame()->addView(entry);
}

void SnapshotPageLink::closeNameEntry() {
  entryBox_ = {};
  if (editor_.nameEntry != nullptr) {
    if (CFrame* frame = editor_.getFrame()) frame->removeView(editor_.nameEntry, true);
    editor_.nameEntry = nullptr;
  }
  if (editor_.snapshotPage) editor_.snapshotPage->setMouseEnabled(true);
  setPageBarEnabled(true);
  renamedPath_.clear();
}

void SnapshotPageLink::setPageBarEnabled(bool enabled) {
  if (PageBar* bar = editor_.pageBar) {
    bar->setMouseEnabled(enabled);
    bar->setAlphaValue(enabled ? 1.f : kPageBarWaitingAlpha);
    bar->invalid();
  }
}

//------------------------------------------------------------------------------------------------
bool SnapshotPageLink::dispatch(CControl* control) {
  if (control == nullptr) return false;
  if (PresetManager* page = editor_.snapshotPage) {
    if (control == page->newButton()) {
      // A new snapshot is the box's shown at the click (the gesture's), whatever the window
      // shows by the idle that opens the entry.
      if (editor_.nameEntry == nullptr) entryBox_ = shownBox();
      nameEntryRequest = editor_.nameEntry == nullptr ? 1 : 0;
      return true;
    }
    if (control == page->list()) {
      // The list's load action: the device pump loads the file at its next pass into the box
      // shown now, and the window does not follow the box's answers to the load for a moment.
      const std::string name = page->selectedFileName();
      if (!name.empty()) pendingSnapshotLoad.set(name.c_str(), shownBox());
      holdOffTimer().restart();
      return true;
    }
  }
  ConfirmName* entry = editor_.nameEntry;
  if (entry == nullptr) return false;
  if (control == entry->cancelButton()) {
    nameEntryRequest = 0;
    return true;
  }
  if (control == entry->okButton() || control == entry->nameField()) {
    nameEntered();
    return true;
  }
  return false;
}

void SnapshotPageLink::nameEntered() {
  ConfirmName* entry = editor_.nameEntry;
  const std::string name = entry->enteredName();
  // The field's loss of focus while the pop-up goes away says nothing more.
  if (VLTextEdit* field = entry->nameField()) field->suppressListener = true;
  if (entry->mode() == NameEntryMode::Rename) {
    if (PresetManager* page = editor_.snapshotPage) page->renameSnapshot(name, renamedPath_);
    nameEntryRequest = 0;
    return;
  }
  // The pop-up stays until the capture's outcome closes it (a refused start, a name in use
  // among them, is announced at once, which closes it too). An existing snapshot is replaced
  // only through its row's overwrite icon, which asks first. The capture asks the box the entry
  // was opened for, and only while it is still the box shown.
  capture_.start(name, CaptureTarget::NewFile, entryBox_);
}

void SnapshotPageLink::dropEntryOfBoxGone() {
  ConfirmName* entry = editor_.nameEntry;
  if (entry == nullptr || entryBox_.deviceId.empty() || isShownBoxOpen(entryBox_) ||
      capture_.active())
    return;
  // Nothing typed reaches another box: the field's loss of focus says nothing as it goes.
  if (VLTextEdit* field = entry->nameField()) {
    field->suppressListener = true;
    if (CFrame* frame = editor_.getFrame(); frame && frame->getFocusView() == field)
      frame->setFocusView(nullptr);
  }
  closeNameEntry();
  nameEntryRequest = -1;
  if (PresetManager* page = editor_.snapshotPage)
    page->showNotice(snapshotOutcomeText(SnapshotOutcome::CancelledBoxChanged));
}

//------------------------------------------------------------------------------------------------
void SnapshotPageLink::snapshotOutcome(SnapshotOutcome outcome) {
  if (PresetManager* page = editor_.snapshotPage) {
    page->snapshotOutcome(outcome);
    return;
  }
  // Without the page only the list's memory follows; a name entry went with the page.
  if (outcome == SnapshotOutcome::Saved) rows_.noteSaved();
}

SnapshotPush SnapshotPageLink::pushLoadedSnapshot(const BoxAddress& box, int modelIndex,
                                                  const uint8_t* area, size_t size) {
  DeviceModel* model = ownerModel();
  if (!editor_.isStandalone() && model != nullptr)
    return ModelSnapshotLoad(*model, editor_.plugin() ? &parameter_ : nullptr)
        .pushLoadedSnapshot(box, modelIndex, area, size);
  return DirectSnapshotLoad().pushLoadedSnapshot(box, modelIndex, area, size);
}

float SnapshotPageLink::PluginParameter::getParameter() {
  AGain* plugin = editor_.plugin();
  return plugin ? plugin->getParameter(0) : 0.f;
}

void SnapshotPageLink::PluginParameter::setParameterAutomated(float value) {
  if (AGain* plugin = editor_.plugin()) plugin->setParameterAutomated(0, value);
}

void SnapshotPageLink::PluginParameter::updateDisplay() {
  if (AGain* plugin = editor_.plugin()) plugin->updateDisplay();
}
