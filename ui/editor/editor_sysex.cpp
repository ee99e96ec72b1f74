// The SysEx messages of the current input: a click on a sub-input's message button opens the hex
// entry pop-up over the lower page with the button's stored message; a valid save stores the
// message in the box (the raw SetSysEx report), shows it on the button and closes the pop-up at
// the next idle; cancel closes it without writing anything. While the pop-up holds unsaved typing,
// a click on another sub-input's button leaves it as it is and says so. The pop-up belongs to the
// box (by its device id) and the input it opened on: while it is open the window follows no other
// box or input on its own (the pop-up is the user's work), its save goes to that box wherever it
// stands in the list by then, and it closes once either is no longer the one shown (its box
// left), saying so when it held typing. GUI thread only.
#include "device/device_port.h"
#include "device/selection.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_tags.h"
#include "ui/editor/zdk_layout.h"
#include "ui/midi/zd_sysex_editor.h"
#include "ui/midi/zd_sysex_view.h"

using namespace VSTGUI;

namespace {

// The pop-up takes the lower part of the page frame.
constexpr double kPopupHeight = 0.615;

constexpr const char* kSaveFirst = "Save or cancel first.";
constexpr const char* kNotStored = "The box did not take the message";
constexpr const char* kTypingDropped = "The message was not stored: its box is no longer shown";

// Whether the pop-up's box (by its device id) is the box shown and the pop-up's input the
// current input. The box may stand under another number than when the pop-up opened: the boxes
// ahead of it left. Another box shown, also one that took its number, is not.
bool stillCurrent(const std::string& box, int input) {
  const zd::WorkTarget shown = zd::shownTarget();
  return !box.empty() && box == shown.box.deviceId && shown.input == input;
}

void switchOff(ZD_SysEx_View* view) {
  if (!view || view->getValue() == 0.f) return;
  view->setValue(0.f);
  view->setDirty(true);
}

}  // namespace

bool Editor::dispatchSysExControl(CControl* control) {
  const int32_t tag = control->getTag();
  int clicked = -1;
  for (int k = 0; k < kSubInputs; ++k)
    if (tag == zd::tags::kSysEx[k]) clicked = k;

  if (clicked >= 0) {
    if (!frame || !layout) return true;
    ZD_SysEx_View* view = sysExViews[clicked];
    if (!sysExEditor) {
      CRect r =
          VLDrawTools::scaleRect(layout->pageFrameRect(), 1., kPopupHeight, kAlignBottomCenter);
      // The pop-up keeps its own background: near-black at half strength over the page.
      auto* popup = new ZD_SysEx_Editor(r, uiScale, this);
      sysExEditor = popup;
      sysExCloseRequest_ = false;
      frame->addView(popup);
      bringOverlaysToFront();
    } else if (sysExEditor->getSubInput() == clicked) {
      closeSysExEditor();
      return true;
    } else if (sysExEditor->isEdited()) {
      switchOff(view);
      sysExEditor->showNotice(kSaveFirst);
      return true;
    } else {
      switchOff(sysExViews[sysExEditor->getSubInput()]);
    }
    sysExEditor->setMessage(view ? view->bytes : nullptr, view ? view->count : 0);
    sysExEditor->setSubInput(clicked);
    const zd::WorkTarget target = zd::shownTarget();
    sysExBox_ = target.box.deviceId;
    sysExInput_ = target.input;
    return true;
  }

  if (tag == ZD_SysEx_Editor::kFieldTag) {
    ZD_SysEx_Editor* popup = sysExEditor;
    if (!popup || sysExCloseRequest_) return true;
    const int sub = popup->getSubInput();
    // The box or input changed under the pop-up: its message belongs to neither.
    if (!stillCurrent(sysExBox_, sysExInput_)) {
      sysExCloseRequest_ = true;
      return true;
    }
    // A message the box did not take is not shown as stored: the pop-up stays open. A box that
    // left since is sent nothing, nor is the box that took its number.
    if (zd::sendSysExMessage(sysExBox_, sysExInput_, sub, popup->bytes, popup->count) <= 0) {
      popup->showError(kNotStored, -1);
      return true;
    }
    if (sub >= 0 && sub < kSubInputs && sysExViews[sub])
      sysExViews[sub]->setMessage(popup->bytes, popup->count);
  } else if (tag != ZD_SysEx_Editor::kCancelTag) {
    return false;
  }
  // Save goes on as cancel: the button goes off and the pop-up closes at the next idle (it is
  // inside its own child's report now).
  if (sysExEditor) {
    const int sub = sysExEditor->getSubInput();
    if (sub >= 0 && sub < kSubInputs) switchOff(sysExViews[sub]);
    sysExCloseRequest_ = true;
  }
  return true;
}

void Editor::idleSysExEditor() {
  if (!sysExEditor) {
    sysExCloseRequest_ = false;
    return;
  }
  if (!sysExCloseRequest_ && !stillCurrent(sysExBox_, sysExInput_) && sysExEditor->isEdited())
    showOpenNotice(kTypingDropped);
  if (sysExCloseRequest_ || !stillCurrent(sysExBox_, sysExInput_)) closeSysExEditor();
}

void Editor::closeSysExEditor() {
  sysExCloseRequest_ = false;
  if (!sysExEditor) return;
  for (ZD_SysEx_View* view : sysExViews) switchOff(view);
  if (frame) frame->removeView(sysExEditor, true);
  sysExEditor = nullptr;
}
