// The editor's idle: the boxes' reports shown through the device pump, then every request that
// other threads, report handlers and controls left, each read and reset with one exchange so that
// a value written meanwhile by another thread is never half-seen. A request whose view the window
// does not have is consumed without effect. GUI thread only.
#include <cmath>
#include <utility>

#include "app/settings.h"
#include "device/box_sends.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "ui/artwork/help_view.h"
#include "ui/editor/device_pump.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/editor_window_actions.h"
#include "ui/editor/report_decoder.h"
#include "ui/editor/settings_panel.h"
#include "ui/editor/snapshot_page_link.h"
#include "ui/editor/window_state.h"
#include "ui/editor/zdk_layout.h"
#include "ui/inputs/cubic_curve_with_waveform.h"
#include "ui/artwork/vl_animated_view.h"
#include "ui/inputs/keyboard_icon.h"
#include "ui/inputs/mode_list.h"
#include "ui/inputs/ped.h"
#include "ui/inputs/zan_selector.h"
#include "ui/inputs/zandrel_device.h"
#include "ui/toolkit/vl_ext.h"
#include "ui/toolkit/vl_stacked_numeric_text_edit.h"
#include "ui/toolkit/vl_tooltip.h"

using namespace VSTGUI;

namespace {
// Mode chooser 2 always lists the footswitch's modes.
constexpr int kSecondChooserKind = 3;
// Idles from a finished resize of the input page to the window's redraw.
constexpr int32_t kBandRedrawDelay = 3;
}  // namespace

void Editor::followFrameScale() {
  // Views made from now on take the window's present scale, whoever resized it (the grip, or the
  // host restoring a state saved at another scale while the window is open): the layout's, which
  // a window of another shape holds whole.
  if (!frame || !plugin_ || frame->getZoom() <= 0) return;
  const double scale = VLExt::layoutWidthOf(frame) / kDesignWidth;
  if (scale > 0 && std::isfinite(scale)) uiScale = float(scale);
}

void Editor::idle() {
  if (!frame) return;
  followFrameScale();
  // The first idle of this editor object looks for an update that was interrupted.
  if (!firstIdleDone) {
    firstIdleDone = true;
    checkCrashMarker();
  }
  // A click, the device chooser, a page or another thread may have changed the box or the
  // input shown since the last idle: the pictures take theirs before any report is shown.
  followShownInput();
  // Only the owner's window drains the ring that the I/O thread fills. It takes the box the
  // device events chose (the box shown left) first: an entry typed for the box that left ends
  // before any report of the box shown now lays a page out anew.
  if (ownsDeviceLink() && pump_) {
    // The box the device events chose when the box shown left comes through the window's door.
    if (decoder_)
      decoder_->door().pass(FollowRequest(FollowRequest::Kind::BoxLeft));
    else
      takeChosenBox();
    endEntryOfBoxGone();
    keepViewsOnTheirTarget();
    pump_->deviceIdlePump();
    // A box's request for its page may have taken the window under the firmware page, which is
    // built anew for that box.
    keepViewsOnTheirTarget();
  }
  if (!frame) return;  // a report handler may have closed the window
  // The box shown may have changed (its box left): a question or a pop-up about the box that
  // was shown goes with it.
  dropQuestionOfBoxGone();
  idleKeystrokePopup();
  actOnPageRequests();
  if (!frame) return;
  actOnInputViewRequests();
  // A calibration range asked for from elsewhere than the CALIBRATE button.
  if (const int calibration = calibrationRequest.load(); calibration >= 0)
    showCalibration(calibration != 0);
  idleFirmwarePage();
  idleOpenFailures();
  if (ownsDeviceLink()) idleUntakenReports();
  if (windowActions_) windowActions_->windowIdle(*this);

  // The note naming changed: the note fields show their numbers or names afresh.
  if (noteNamingSettings().changed.fetch_and(~1) & 1)
    for (VLStackedNumericTextEdit* f :
         {subInputFields[0].number, subInputFields[1].number, subInputFields[2].number,
          subInputFields[1].minimum, subInputFields[1].maximum})
      if (f) f->refreshValue();
  if (tipManager && tipManager->idle() && redrawCountdown.load() < 1) redrawCountdown = 1;
  if (helpView && helpView->takePlacedFlag()) moveToTop(helpView);
  if (deviceInfoRefresh.exchange(false) && devicePicture) devicePicture->refreshDeviceInfo();
  if (ownsDeviceLink()) actOnReportViewRequests();
  if (settingsPanel) settingsPanel->applyPendingRect();
  // The box's routing changed while the routing page is shown: the page is built afresh.
  if (routingRefreshRequest.exchange(-1) >= 0) rebuildRoutingPage();
  idleTransformerPage();
  snapshotLink_->idle();
  idleSysExEditor();

  if (ownsDeviceLink()) {
    // The count of boxes is the page requests' (onDeviceCountChanged): the notice goes and comes
    // with the input page's controls there, never on its own.
    if (const int request = deviceSelectorRefreshRequest.exchange(-1);
        request >= 0 && deviceSelector) {
      const int count = deviceCount.load();
      deviceSelector->setDeviceCount(count);
      deviceSelector->setIconBoxes(zd::openBoxAddresses(count));
      deviceSelector->setShown(request > 1);
      deviceSelector->setDirty(true);
    }
  }
  // Mode choosers asked to refill: each lists the modes for its pedal kind and the current box,
  // and its MODE button names the sub-input's mode.
  {
    VLAnimatedView* choosers[kSubInputs] = {modeChooser1, modeChooser2, modeChooser3};
    const int input = currentInput.load();
    // Chooser 2 lists what the current box offers too: it is filled again with chooser 1, so that
    // it follows a change of box (always with the footswitch's list).
    if (modeListRequest[0] >= 0) modeListRequest[1] = kSecondChooserKind;
    for (int n = 0; n < kSubInputs; ++n) {
      const int kind = std::exchange(modeListRequest[n], -1);
      if (kind < 0 || !choosers[n]) continue;
      zd::inputs::fillModeList(*choosers[n], n + 1, kind, zd::inputs::ModeListBox::ofCurrentBox());
      if (input < 0 || input >= kInputSlots) continue;
      // The second and third MODE buttons keep their caption while their type is not known.
      const int type = n < 2 ? inputFunctionTypes[input][n] : thirdFunctionTypes[input];
      if (n == 0 || type != 0) setModeButtonCaption(modeButtons[n], type);
    }
  }
  // The pedal panel and the pedal picture take the rectangles of the new pedal kind.
  if (const int kind = std::exchange(inputLayoutRequest, -1); kind >= 0 && layout) {
    catchUpWithFrameSize(frame);
    if (pedalPanel) pedalPanel->setViewRect(layout->pedalAreaRect(kind), true, true);
    if (pedalView) pedalView->place(layout->pedalPictureRect(kind));
  }
  // The curve's waveform takes the latest live value once per idle (nothing while hidden).
  feedCurveWaveform();

  // The input page container finished an animated resize: the band rectangle follows, and the
  // window is drawn again a few idles later.
  if (inputPage && inputPage->animationFinished) {
    inputPage->animationFinished = false;
    if (layout) layout->recomputeBandRect();
    redrawCountdown += kBandRedrawDelay;
  }
  // Whole-window redraws collapse into one: at 0 the window is drawn, then the countdown rests.
  if (const int countdown = redrawCountdown.load(); countdown == 0) {
    frame->invalid();
    redrawCountdown = -1;
  } else if (countdown > 0) {
    redrawCountdown = countdown - 1;
  }
  PluginEditor::idle();
  followFrameScale();  // the host may have resized the window just now
}
