// The window's side of its one door: whether the user is at work in the window or a view opened
// for the box shown is open (the window is at rest only when neither), the user's own choice of
// the box or input shown, and the views that keep the box and input they were opened for. The
// door itself is the report decoder's (FollowDoor, ReportDecoder::door). GUI thread only.
#include "device/box_sends.h"
#include "device/command.h"
#include "device/device_port.h"
#include "device/selection.h"
#include "ui/artwork/vl_animated_view.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/editor/editor.h"
#include "ui/editor/page_bar.h"
#include "ui/editor/report_decoder.h"
#include "ui/editor/snapshot_page_link.h"
#include "ui/inputs/keystroke_editor.h"
#include "ui/toolkit/vl_flashing_text_button.h"
#include "ui/toolkit/vl_text_button.h"

using namespace VSTGUI;

namespace {
bool calibrationOn(const VLFlashingTextButton* button) {
  return button && button->getValue() >= 0.5f;
}
}  // namespace

bool Editor::userWorkUnderWay() const {
  // A snapshot the user asked for is taken from its box to its end: what a box asks meanwhile
  // waits for it.
  const bool capturing = snapshotLink_ != nullptr && snapshotLink_->capture().active();
  return zd::gestureUnderWay() || pendingQuestion != nullptr || capturing ||
         (frame != nullptr && frame->getModalView() != nullptr) || sysExEditor != nullptr ||
         (keystrokes_ && keystrokes_->popup() != nullptr);
}

bool Editor::boxViewOpen() const { return firmwarePage || boxViewBesidesFirmwarePageOpen(); }

bool Editor::boxViewBesidesFirmwarePageOpen() const {
  for (const VLAnimatedView* chooser : {modeChooser1, modeChooser2, modeChooser3})
    if (chooser && chooser->isShown()) return true;
  return tilePopup || routingPage || snapshotPage || nameEntry || optionsPage ||
         calibrationOn(calibrateButton);
}

bool Editor::showByUser(const BoxAddress& box, int input) {
  if (!decoder_) return false;
  FollowRequest request{FollowRequest::Kind::User, box, input};
  request.touch = true;
  if (!decoder_->door().pass(request)) return false;
  keepViewsOnTheirTarget();
  return true;
}

void Editor::pinViewTarget() { zd::pinViewTarget(zd::shownTarget()); }

void Editor::keepViewsOnTheirTarget() {
  if (!boxViewOpen()) {
    zd::unpinViewTarget();
    return;
  }
  const zd::WorkTarget shown = zd::shownTarget();
  if (!zd::viewTargetPinned()) {
    zd::pinViewTarget(shown);
    return;
  }
  const zd::WorkTarget pinned = zd::pinnedViewTarget();
  const bool boxChanged = pinned.box.deviceId != shown.box.deviceId;
  if (!boxChanged && pinned.input == shown.input) return;
  // A calibration ends on the box and input it began on, while that box is still there.
  if (calibrationOn(calibrateButton)) {
    calibrateButton->setValue(0.f);
    calibrateButton->invalid();
    showCalibration(false);
    if (pinned.input >= 0)
      zd::BoxSends(pinned).command(CommandCode::Calibrate, 0.f, uint8_t(pinned.input),
                                   zd::Mirror::Yes);
  }
  closeModePanels();
  if (modeChooser3 && modeChooser3->isShown()) {
    modeChooser3->fadeOut();
    if (modeButtons[2]) modeButtons[2]->setValue(0.f);
  }
  zd::unpinViewTarget();
  // Without a box shown, the window's count of no boxes closes the pages.
  if (boxChanged && !shown.box.deviceId.empty()) {
    if (devicePort().deviceWithId(pinned.box.deviceId) < 0) {
      // The routing and settings pages of a box that left go with it. The snapshot page stays:
      // its entry, questions and loads go with their own box and say so, and its list is the box
      // shown.
      showRoutingPage(false);
      showSettingsPage(false);
      if (pageBar && pageBar->inputEditorTab && !snapshotPage && !monitorPage && !transformerPage &&
          !firmwarePage) {
        pageBar->inputEditorTab->setValue(1.f);
        pageBar->inputEditorTab->invalid();
      }
    } else {
      // The user chose another box: the page over the input page is opened anew for it (the
      // routing page asks the box for its routing again; the settings page takes its answers as
      // they come).
      rebuildRoutingPage();
    }
  }
  // What is still open (a page, a chooser fading out) is the box and input shown now.
  if (boxViewOpen()) zd::pinViewTarget(shown);
}
