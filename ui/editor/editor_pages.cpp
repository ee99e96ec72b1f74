// Pages, overlays and enabling: the page switching of the window (the input page stays; the
// routing, Transformer, snapshot, MIDI monitor, firmware and settings pages are laid over it while
// chosen), the pop-ups and notices over it, and how the window follows the number of connected
// boxes. A page exists only while it is shown: a hide removes it for good, so nothing of it is
// kept between two showings. GUI thread only; other threads reach these operations through the
// hand-off variables that the idle acts on.
#include <cmath>

#include "device/box_sends.h"
#include "device/command.h"
#include "device/device_model.h"
#include "device/model_layout.h"
#include "device/selection.h"
#include "app/app_folders.h"
#include "firmware/crash_marker.h"
#include "firmware/firmware_icon.h"
#include "firmware/firmware_updater.h"
#include "plugin/a_gain.h"
#include "plugin/plugin_state.h"
#include "ui/artwork/catalogue.h"
#include "ui/artwork/help_view.h"
#include "ui/artwork/vl_open_tile_selector.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/artwork/vl_tile_selector.h"
#include "ui/editor/about_box.h"
#include "ui/editor/crash_notice.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/editor_tags.h"
#include "ui/editor/editor_window_actions.h"
#include "ui/editor/layout_steps.h"
#include "ui/editor/options_page.h"
#include "ui/editor/page_bar.h"
#include "ui/editor/settings_panel.h"
#include "ui/editor/snapshot_page_link.h"
#include "ui/editor/window_state.h"
#include "ui/editor/zdk_layout.h"
#include "ui/inputs/input_activator.h"
#include "ui/inputs/ped.h"
#include "ui/midi/midi_activity.h"
#include "ui/midi/midi_editor_link.h"
#include "ui/midi/vl_midi_monitor.h"
#include "ui/midi/zd_device_routing_view.h"
#include "ui/midi/zdk_routing.h"
#include "ui/midi/zdk_transformer.h"
#include "ui/snapshots/confirm_name.h"
#include "ui/snapshots/preset_manager.h"
#include "ui/toolkit/vl_movable_text_label.h"
#include "ui/toolkit/vl_text_button.h"
#include "ui/toolkit/vl_tilebar.h"
#include "ui/toolkit/vl_tooltip.h"
#include "ui/toolkit/vl_vertind.h"

using namespace VSTGUI;
using zd::editor::part;

namespace {

const CColor kWhite(255, 255, 255, 255);
const CColor kBlack(0, 0, 0, 255);
// The layout panel's body while boxes are connected, and while none is.
const CColor kBodyWithBoxes = MakeCColor(0xE5, 0xE5, 0xE5, 0xFF);
const CColor kBodyWithoutBoxes = MakeCColor(0x7F, 0x7F, 0x7F, 0xFF);
// The MIDI monitor's background: black blended 0.1 toward white.
const CColor kMonitorBackground = MakeCColor(0x19, 0x19, 0x19, 0xFF);
// The firmware page, the Transpose picture and the plug-in mode notice: the layout's width and
// its content's height, bottom-centred.
constexpr double kTallPageHeight = 0.83712;
// Tiles 6 and 7 of the MORE pop-up need firmware 2.9.3.
constexpr int32_t kNewerTiles[] = {6, 7};
// The bit of the active-input mask that the routing and Transformer pages look at.
constexpr uint8_t kDeviceLevelActiveBit = 0x10;
// The "Deactivate" button in the header: 28 % of its height at its bottom, lifted by a tenth of
// its own height and kept 1 % of the window's width in from its right edge.
constexpr double kDeactivateHeight = 0.28;
constexpr double kDeactivateLift = 0.1;
constexpr double kDeactivateInset = 0.01;

// The count of the last onDeviceCountChanged, for every window of the process.
int previousBoxCount = 0;

// The MIDI monitor's "Clear" has the whole window drawn again at the next idle.
class WindowRedraw final : public MidiEditorLink {
 public:
  void requestWindowRedraw() override {
    if (redrawCountdown.load() < 1) redrawCountdown = 1;
  }
};
WindowRedraw windowRedraw;

void setShownState(CView* view, bool shown) {
  if (auto* ext = dynamic_cast<VLExt*>(view))
    ext->setShown(shown);
  else if (view)
    view->setVisible(shown);
}

void setControlValue(CView* view, float value) {
  if (auto* control = dynamic_cast<CControl*>(view)) {
    if (control->getValue() != value) {
      control->setValue(value);
      control->invalid();
    }
  }
}

// The input page's controls vanish (or come back) at once: the container starts with its children
// opaque but its record of that unset, so it is made opaque first.
void dimInputPage(VLContainer* page, bool dim) {
  if (!page) return;
  page->setDimmed(true);
  if (dim) page->setDimmed(false);
}

// The device-level input of the current box's model record is active (no model: active).
bool deviceLevelActive() {
  DeviceModel* model = ownerModel();
  if (!model) return true;
  auto lock = model->lock();
  const DeviceModelRecord* record = model->currentRecord();
  return !record || (record->bytes[zd::layout::record::kActiveMask] & kDeviceLevelActiveBit);
}

}  // namespace

//------------------------------------------------------------------------------------------------
CView* Editor::pageView(int page) const {
  switch (page) {
    case kRoutingPage: return routingPage;
    case kTransformerPage: return transformerPage;
    case kSnapshotPage: return snapshotPage;
    case kMonitorPage: return monitorPage;
    case kFirmwarePage: return firmwarePage;
    case kSettingsPage: return optionsPage;
    default: return inputPage;
  }
}

bool Editor::requestPage(int page) {
  if (!frame || page < 0 || page >= kEditorPageCount) return false;
  showPage(page);
  return true;
}

void Editor::showPage(int page) {
  pageRequest = -1;
  if (!frame || page < 0 || page >= kEditorPageCount) return;
  // The firmware page stays while it programs a box.
  if (page != kFirmwarePage && firmwareController().pageLocked()) return;
  if (pageBar) setControlValue(pageBar->inputEditorTab, page == kInputEditorPage ? 1.f : 0.f);
  zd::BoxSends box = zd::BoxSends::current();
  box.command(CommandCode::PageShown, 0.f, uint8_t(page), zd::Mirror::Yes);
  showMidiMonitor(page == kMonitorPage);
  showTransformer(page == kTransformerPage);
  showRoutingPage(page == kRoutingPage);
  showSnapshotManager(page == kSnapshotPage);
  showFirmwarePage(page == kFirmwarePage, -1);
  showSettingsPage(page == kSettingsPage);
  if (page == kInputEditorPage && box.input() >= 0)
    box.command(CommandCode::InputPageShown, 0.f, uint8_t(box.input()), zd::Mirror::Yes);
  bringOverlaysToFront();
}

void Editor::showRoutingPage(bool show) {
  if (!frame || !layout) return;
  if (pageBar) setControlValue(pageBar->routingTab, show ? 1.f : 0.f);
  if (!show) {
    if (routingPage) frame->removeView(routingPage, true);
    routingPage = nullptr;
  } else if (!routingPage) {
    pinViewTarget();
    routingPage = new ZDK_Routing(layout->pageFrameRect(), uiScale, this, tipManager);
    routingPage->setArtwork(artwork);
    frame->addView(routingPage);
    activationOverlayRequest = deviceLevelActive() ? -1 : 1;
    bringOverlaysToFront();
  }
  // The input page's controls vanish under the routing page, as under the snapshot manager, and
  // come back when neither is shown.
  dimInputPage(inputPage, routingPage || snapshotPage);
}

// The box's routing changed under the shown page: the page is built afresh, asking the box again.
void Editor::rebuildRoutingPage() {
  if (!routingPage) return;
  showRoutingPage(false);
  showRoutingPage(true);
}

void Editor::showTransformer(bool show) {
  if (!frame || !layout) return;
  if (pageBar) setControlValue(pageBar->transformerTab, show ? 1.f : 0.f);
  if (!show) {
    // Removing the page forgets it; its destructor sends a pending report to the box it was for.
    if (transformerPage) frame->removeView(transformerPage, true);
    transformerPage = nullptr;
    return;
  }
  // The overlay looks at the box's own activation whenever the page is asked for.
  activationOverlayRequest = deviceLevelActive() ? -1 : 1;
  if (transformerPage) return;
  auto* page = new ZDK_Transformer(layout->pageFrameRect(), uiScale, this, artwork, tipManager);
  if (plugin()) {
    page->setDeviceModel(ownerModel());
    page->setHost(&editNudge_);
  }
  page->setRoutingPictureMaker([](const CRect& rect, float unit, SVGPathView* art) -> CView* {
    return new ZD_DeviceRoutingView(rect, unit, art);
  });
  transformerPage = page;
  frame->addView(page);
  bringOverlaysToFront();
}

void Editor::EditNudge::markProjectChanged() {
  if (AGain* effect = editor_.plugin()) effect->setParameterAutomated(0, 1.f);
}

// The shown Transformer page follows the box shown and sends a report that is due. While the box
// shown has left and the window has not taken the next, the page stays with its box.
void Editor::idleTransformerPage() {
  if (!transformerPage) return;
  if (!shownBoxLeft()) {
    const BoxAddress box = shownBox();
    if (!sameBox(box, transformerPage->shownBoxOfPage())) transformerPage->currentBoxChanged(box);
  }
  transformerPage->idle();
}

void Editor::showSnapshotManager(bool show) {
  if (!frame || !layout) return;
  if (pageBar) setControlValue(pageBar->snapshotsTab, show ? 1.f : 0.f);
  if (show) pinViewTarget();
  snapshotLink_->showPage(show);
  dimInputPage(inputPage, snapshotPage || routingPage);
}

void Editor::showMidiMonitor(bool show) {
  if (!frame || !layout) return;
  if (midiActivity) setControlValue(midiActivity->button(), show ? 1.f : 0.f);
  if (!show) {
    if (!monitorPage) return;
    stopMonitorStream();
    frame->removeView(monitorPage, true);
    monitorPage = nullptr;
    return;
  }
  if (monitorPage) return;
  monitorPage = new VL_MIDI_Monitor(layout->pageFrameRect(), uiScale, this, tipManager);
  monitorPage->setBackgroundColor(kMonitorBackground);
  monitorPage->setArtwork(artwork);
  monitorPage->setEditorLink(&windowRedraw);
  frame->addView(monitorPage);
  zd::sendToCurrentBox(CommandCode::SetMonitorStream, 1.f, 0);
  bringOverlaysToFront();
}

void Editor::stopMonitorStream() { zd::sendToCurrentBox(CommandCode::SetMonitorStream, 0.f, 0); }

void Editor::showSettingsPage(bool show) {
  if (!frame || !layout) return;
  if (pageBar) setControlValue(pageBar->appSettingsTab, show ? 1.f : 0.f);
  if (!show) {
    if (optionsPage) frame->removeView(optionsPage, true);
    optionsPage = nullptr;
    return;
  }
  if (optionsPage) return;
  pinViewTarget();
  optionsPage = new ZD_Options(layout->pageFrameRect(), uiScale, this, tipManager);
  optionsPage->setBackgroundColor(kNoColor);
  optionsPage->setArtwork(artwork);
  frame->addView(optionsPage);
}

void Editor::showFirmwarePage(bool show, int expectedType) {
  firmwarePageRequest = 0;
  if (!frame || !layout) return;
  if (!show) {
    firmwareController().hidePage();
    setControlValue(firmwareLabel, 0.f);
    if (pageBar && pageBar->firmwareIcon) pageBar->firmwareIcon->setHovered(false);
    return;
  }
  pinViewTarget();
  // The page is built at the window's current scale.
  attachFirmwarePage();
  firmwareController().showPage(expectedType);
  // Opened from the settings strip, the strip goes: its top would stand over the header above
  // the page.
  if (settingsPanel && settingsPanel->getViewSize().left >= 0) {
    showSettingsPanel(false);
    setControlValue(firmwareLabel, 0.f);
  }
}

//------------------------------------------------------------------------------------------------
void Editor::showActivationOverlay(bool show) {
  if (!frame || !layout) return;
  if (show) {
    if (!activationOverlay) {
      activationOverlay = new InputActivator(layout->pageFrameRect(), uiScale, this);
      frame->addView(activationOverlay);
    }
    placeActivationOverlay();
    bringOverlaysToFront();
    if (deactivateButton) frame->removeView(deactivateButton, true);
    deactivateButton = nullptr;
    return;
  }
  if (activationOverlay) frame->removeView(activationOverlay, true);
  activationOverlay = nullptr;
  if (deactivateButton) {
    moveToTop(deactivateButton);
    return;
  }
  if (!inputPage) return;
  // In the header's lower right corner, below the box icons: over the page it would cover
  // controls of one page or another (the middle option buttons, the Transformer's operation
  // fields, the routing diagram's DIN bus). As wide as the page's fifth it was.
  const CRect header = part(layout->getViewSize(), 1, ZDKLayout::kHeaderHeight, kAlignTopLeft);
  CRect r = part(header, 1, kDeactivateHeight, kAlignBottomRight);
  r.left = r.right - 0.2 * inputPage->getWidth();
  r.offset(-kDeactivateInset * header.getWidth(), -kDeactivateLift * r.getHeight());
  auto* button = new VLTextButton(r, this, zd::charTag("DIN"), "Deactivate", uiScale, kWhite,
                                  makeColor(0xA0716BFF), makeColor(0xC24C3DFF), 10, nullptr,
                                  nullptr, nullptr, nullptr, VLTextButton::kStyleRoundFrame);
  button->setMomentary(true);
  deactivateButton = button;
  frame->addView(button);
}

void Editor::showMoreSelector(bool show) {
  if (!frame || !layout) return;
  if (!show) {
    if (tilePopup) frame->removeView(tilePopup, true);
    tilePopup = nullptr;
    return;
  }
  if (tilePopup || !moreSelector) return;
  pinViewTarget();
  const int32_t most = moreSelector->maxTilesPerGroup();
  const double height = most >= 6 ? 0.6 : most >= 4 ? 0.5 : 0.3;
  const double shift = most >= 6 ? 0.08 : most >= 4 ? -0.002 : -0.338;
  const CRect r = scaleRect(layout->getViewSize(), 0.4, height, kAlignRightMiddle, shift);
  auto* popup = new VLTileSelector(r, this, uiScale, moreSelector);
  frame->addView(popup);
  if (!deviceFirmwareAtLeast(2, 9, 3, -1))
    for (int32_t tile : kNewerTiles) popup->disableTile(tile);
  tilePopup = popup;
}

// The overlay covers the tall page rect, on top of every page; a second show or a hide without
// an overlay does nothing.
void Editor::showTranspose(bool show) {
  if (!frame || !layout) return;
  TransposeOverlay::Placement placement;
  placement.parent = frame;
  placement.rect = part(layout->getViewSize(), 1., kTallPageHeight, kAlignBottomCenter);
  placement.listener = this;
  placement.baseUnit = uiScale;
  placement.artwork = artwork;
  const bool wasShown = transposeOverlay_.view() != nullptr;
  transposeOverlay_.apply(show ? 1 : 0, placement);
  transposeOverlay = transposeOverlay_.view();
  if (transposeOverlay && !wasShown) bringOverlaysToFront();
}

void Editor::showPluginModeNotice(bool show) {
  pluginModeNoticeRequest = -1;
  if (!frame || !layout) return;
  if (show) {
    if (pluginModeNotice) {
      moveToTop(pluginModeNotice);
      return;
    }
    const CRect tall = part(layout->getViewSize(), 1., kTallPageHeight, kAlignBottomCenter);
    auto* label = new MovableTextLabel(tall, "Currently running in plugin mode.",
                                       int32_t(uiScale * 14), uiScale, true);
    label->setBackColor(withAlpha(kBlack, 0.7));
    pluginModeNotice = label;
    frame->addView(label);
    return;
  }
  if (!pluginModeNotice) return;
  frame->removeView(pluginModeNotice, true);
  pluginModeNotice = nullptr;
  zd::sendToCurrentBox(CommandCode::Refresh, 1.f / 127.f, uint8_t(zd::shownTarget().input + 3));
}

void Editor::showAboutBox(bool show) {
  if (!frame) return;
  if (!show) {
    if (aboutBox) frame->removeView(aboutBox, true);
    aboutBox = nullptr;
    return;
  }
  if (aboutBox || !layout) return;
  aboutBox = new AboutBox(layout->getViewSize(), this, uiScale, artwork);
  frame->addView(aboutBox);
}

void Editor::showCrashNotice(bool show) {
  if (!frame) return;
  if (!show) {
    if (crashNotice) frame->removeView(crashNotice, true);
    crashNotice = nullptr;
    return;
  }
  if (crashNotice) return;
  crashNotice = new CrashNotice(bodyRect(), this, uiScale);
  frame->addView(crashNotice);
  bringOverlaysToFront();
}

void Editor::checkCrashMarker() {
  // A marker that a run under way holds (in this program or another) is not left behind.
  if (!CrashMarker().takeLeftBehind()) return;
  // The log goes to the desktop for the support address; the notice shows even when that copy
  // failed.
  appFolders().copyLogToDesktop();
  showCrashNotice(true);
}

//------------------------------------------------------------------------------------------------
void Editor::onDeviceCountChanged(int count) {
  // Handled: a count that the I/O thread wrote since is kept for the next idle.
  int handled = count;
  deviceCountRequest.compare_exchange_strong(handled, -1);
  if (count < previousBoxCount && testResultView) testResultsRequest = -1;
  if (!windowOpen.load() || !frame) return;
  if ((count > 0) != controlsEnabled) {
    controlsEnabled = count > 0;
    setControlsEnabled(count > 0);
    if (count > 0) {
      if (layout) layout->setBodyColor(kBodyWithBoxes);
    } else {
      if (testResultView) testResultsRequest = -1;
      if (layout) layout->setBodyColor(kBodyWithoutBoxes);
      if (nameEntry) {
        frame->removeView(nameEntry, true);
        nameEntry = nullptr;
      }
      if (snapshotPage && inputPage && layout) {
        inputPage->setAnimationTarget(part(layout->getViewSize(), ZDKLayout::kContentWidth,
                                           ZDKLayout::kContentHeight, kAlignBottomRight));
        inputPage->startAnimation();
        showSnapshotManager(false);
      }
      setShownState(midiActivity, false);
      closePagesRequest = 1;
      setShownState(pedalPanel, false);
    }
  }
  previousBoxCount = count;
}

void Editor::setControlsEnabled(bool on) {
  // The notice of a window without boxes covers the whole window: while the firmware page is
  // shown (a failed run's error and retry, a box in its bootloader) it waits for the page to go.
  showStartupNotice(!on && !firmwarePage);
  using namespace zd::tags;
  for (CView* v : {controlByTag(kMode[0]), controlByTag(kMode[1]), controlByTag(kPedalKind),
                   controlByTag(kSense)})
    setShownState(v, on);
  for (CView* v : std::initializer_list<CView*>{optionButtons, pageCornerPanel, topRightPanel,
                                                sideTilePanel, pedalPanel})
    setShownState(v, on);
  if (!controlsEnabled) {
    setShownState(controlByTag(kMore), false);
    setShownState(controlByTag(kPolarity), false);
    setShownState(controlByTag(kSwap), false);
    closePagesRequest = 1;
    if (windowActions_) windowActions_->stopAttention();
    firmwarePageRequest = -1;
    if (pageBar && pageBar->firmwareIcon) pageBar->firmwareIcon->setUpdateAvailable(false);
    std::vector<int32_t> hidden;
    for (const int32_t* family : {kInvert, kToggle, kOnly127, kTransport, kIncDec, kSwitchType,
                                  kChannel, kNumber, kMinimum, kMaximum, kSysEx})
      hidden.insert(hidden.end(), family, family + 3);
    for (int i = 0; i < kKeyIcons; ++i) hidden.push_back(kKeyIcon0 + i);
    for (int32_t tag : {kInstance[0], kInstance[1], kSmooth, kRate, kDeadSize, kSensitivity,
                        kCalibrate, kHiHatRange, kCurve, kSmoothing, kMode[2], kHiHatMin, kWeight,
                        kTime, kTrip, kReleaseBehaviour, kPositionTracking, kGestures, kLink})
      hidden.push_back(tag);
    for (int32_t tag : hidden) setShownState(controlByTag(tag), false);
    for (CView* v : std::initializer_list<CView*>{curvePanel, sideFieldPanel, levelIndicator})
      setShownState(v, false);
  }
  setShownState(controlByTag(kMaximum[1]), on);
}

void Editor::bringOverlaysToFront() {
  if (tipManager) moveToTop(tipManager);
  if (helpView) moveToTop(helpView);
}

//------------------------------------------------------------------------------------------------
bool Editor::dispatchPageControl(CControl* control) {
  using namespace zd::tags;
  const int32_t tag = control->getTag();
  const bool on = control->getValue() > 0.5f;
  // The tabs: a press asks for the page; the tab stays lit in every case.
  struct Tab {
    int32_t tag;
    int page;
  };
  static constexpr Tab kTabs[] = {{kInputEditorTab, kInputEditorPage},
                                  {kRoutingTab, kRoutingPage},
                                  {kTransformerTab, kTransformerPage},
                                  {kSnapshotsTab, kSnapshotPage}};
  for (const Tab& tab : kTabs) {
    if (tag != tab.tag) continue;
    if (on) pageRequest = tab.page;
    control->setValue(1.f);
    // The Input Editor tab looks at the input's activation again in every case.
    if (tab.page == kInputEditorPage) requestActivationOverlay();
    return true;
  }
  // "App Settings" switches at once: on shows the settings page, off the input page again.
  if (tag == kAppSettingsTab) {
    pageRequest = -1;
    showPage(on ? kSettingsPage : kInputEditorPage);
    return true;
  }
  if (tag == kOpenMonitor) {
    pageRequest = on ? kMonitorPage : kInputEditorPage;
    return true;
  }
  if (tag == kLogo) {
    showAboutBox(true);
    return true;
  }
  if (tag == AboutBox::kTag) {
    if (aboutBox) aboutCloseRequest = true;
    return true;
  }
  return false;
}

void Editor::closePages(int kind) {
  hideKeyboardView();
  showRoutingPage(false);
  showTransformer(false);
  showSnapshotManager(false);
  showMoreSelector(false);
  // Kinds 2 (a box's input configuration) and 4 keep the settings page and the MIDI monitor.
  if (kind != 2 && kind != 4) {
    showSettingsPage(false);
    showMidiMonitor(false);
  }
  closeSysExEditor();
  // Unless a page stayed open, the input page shows again: its tab is the lit one.
  if (pageBar && !optionsPage && !monitorPage && !firmwarePage)
    setControlValue(pageBar->inputEditorTab, 1.f);
}

void Editor::actOnPageRequests() {
  if (!frame) return;
  if (aboutCloseRequest.exchange(false)) showAboutBox(false);
  if (overlaysToFrontRequest.exchange(0) != 0) bringOverlaysToFront();
  if (pluginModeNoticeRequest >= 0) showPluginModeNotice(pluginModeNoticeRequest != 0);
  // The process-wide requests belong to the window of the plug-in object that owns the device
  // link; a later object's window leaves them to it.
  if (!ownsDeviceLink()) return;
  if (const int p = pageRequest.load(); p != -1) showPage(p);
  if (zd::crashNoticeCloseRequest.exchange(false)) showCrashNotice(false);
  if (const int k = closePagesRequest.exchange(0); k != 0) closePages(k);
  // A firmware page request that would open or close the page under the user's work waits.
  if (const int f = firmwarePageRequest.load(); f != 0 && !firmwareController_->requestWaits(f))
    if (const int taken = firmwarePageRequest.exchange(0); taken != 0) firmwarePageRequested(taken);
  // Read and reset at once: the I/O thread writes the count whenever it counted the boxes.
  if (const int n = deviceCountRequest.exchange(-1); n >= 0) onDeviceCountChanged(n);
  if (const int t = transposeOverlayRequest.exchange(-1); t >= 0) showTranspose(t != 0);
}
