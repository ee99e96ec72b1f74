// The editor's idle: the boxes' reports shown through the device pump, then every request that
// other threads, report handlers and controls left, each read and reset with one exchange so that
// a value written meanwhile by another thread is never half-seen. A request whose view the window
// does not have is consumed without effect. GUI thread only.
#include <utility>

#include "app/settings.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "ui/artwork/help_view.h"
#include "ui/editor/device_pump.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/editor_window_actions.h"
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
#include "ui/toolkit/vl_stacked_numeric_text_edit.h"
#include "ui/toolkit/vl_tooltip.h"

using namespace VSTGUI;

void Editor::idle() {
  if (!frame) return;
  // Only the owner's window drains the ring that the I/O thread fills.
  if (ownsDeviceLink() && pump_) pump_->deviceIdlePump();
  if (!frame) return;  // a report handler may have closed the window
  actOnPageRequests();
  if (!frame) return;
  actOnInputViewRequests();
  idleFirmwarePage();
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

  if (const int kind = closePagesRequest.exchange(0); kind != 0) {
    hideKeyboardView();
    if (tilePopup) {
      frame->removeView(tilePopup, true);
      tilePopup = nullptr;
    }
  }
  if (ownsDeviceLink()) {
    // The boxes counted anew: the notice shows while there is none.
    if (const int count = deviceCountRequest.exchange(-1); count >= 0)
      showStartupNotice(count == 0);
    if (const int request = deviceSelectorRefreshRequest.exchange(-1);
        request >= 0 && deviceSelector) {
      deviceSelector->setDeviceCount(deviceCount.load());
      deviceSelector->setShown(request > 1);
      deviceSelector->setDirty(true);
    }
  }
  // Mode choosers asked to refill: each lists the modes for its pedal kind and the current box,
  // and its MODE button names the sub-input's mode.
  {
    VLAnimatedView* choosers[kSubInputs] = {modeChooser1, modeChooser2, modeChooser3};
    const int input = currentInput.load();
    for (int n = 0; n < kSubInputs; ++n) {
      const int kind = std::exchange(modeListRequest[n], -1);
      if (kind < 0 || !choosers[n]) continue;
      zd::inputs::fillModeList(*choosers[n], n + 1, kind, zd::inputs::ModeListBox::ofCurrentBox());
      if (input >= 0 && input < kInputSlots)
        setModeButtonCaption(modeButtons[n],
                             n < 2 ? inputFunctionTypes[input][n] : thirdFunctionTypes[input]);
    }
  }
  // The pedal panel and the pedal picture take the rectangles of the new pedal kind.
  if (const int kind = std::exchange(inputLayoutRequest, -1); kind >= 0 && layout) {
    if (pedalPanel) pedalPanel->setViewRect(layout->pedalAreaRect(kind), true, true);
    if (pedalView) pedalView->place(layout->pedalPictureRect(kind));
  }
  // The curve's waveform takes the latest live value once per idle (nothing while hidden).
  feedCurveWaveform();

  if (int countdown = redrawCountdown.load(); countdown > 0) {
    redrawCountdown = --countdown;
    if (countdown == 0) {
      frame->invalid();
      redrawCountdown = -1;
    }
  }
  PluginEditor::idle();
}
