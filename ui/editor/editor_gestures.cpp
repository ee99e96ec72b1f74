// The user's gestures in the window: each press is a gesture until its release, and a text entry
// is one from the opening of its edit box until the focus leaves the field (its commit). A number
// field that only keeps the focus after a click, with no edit box open, is no entry: the user is
// doing nothing there, and the window follows the boxes meanwhile. The frame tells the watch of
// them and of each of the user's events; while an event is handled, the window acts on the box
// the gesture began on (zd::beginGesture), wherever it stands by then, and on no box once it left.
// GUI thread only.
#include "device/selection.h"
#include "platform/gui/ctextedit.h"
#include "platform/gui/vstgui.h"
#include "ui/editor/editor.h"
#include "ui/editor/report_decoder.h"

using namespace VSTGUI;

void Editor::GestureWatch::eventBegins(CFrame*) {
  ++events_;
  zd::beginGestureEvent();
}

void Editor::GestureWatch::eventEnds(CFrame*) {
  if (events_ == 0) return;
  --events_;
  zd::endGestureEvent();
}

void Editor::GestureWatch::pressBegins(CFrame*) {
  if (press_) return;
  press_ = true;
  editor_.noteUserWork();
  zd::beginGesture();
}

void Editor::GestureWatch::pressEnds(CFrame*) {
  if (!press_) return;
  press_ = false;
  zd::endGesture();
}

void Editor::GestureWatch::focusMoved(CFrame*, CView*, CView*) {
  // The field that had the focus has committed its entry (it let the focus go first).
  if (entry_) {
    entry_ = false;
    zd::endGesture();
  }
}

void Editor::GestureWatch::entryOpened(CFrame*, CView*) {
  if (entry_) return;
  entry_ = true;
  editor_.noteUserWork();
  zd::beginGesture();
}

void Editor::noteUserWork() {
  if (decoder_) decoder_->door().pass(FollowRequest(FollowRequest::Kind::Work));
}

void Editor::GestureWatch::endAll() {
  while (events_ > 0) eventEnds(nullptr);
  pressEnds(nullptr);
  if (entry_) {
    entry_ = false;
    zd::endGesture();
  }
}
