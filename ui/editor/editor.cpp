#include "ui/editor/editor.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <new>

#include "device/device_model.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "firmware/firmware_programmer.h"
#include "firmware/firmware_state.h"
#include "firmware/firmware_versions.h"
#include "plugin/a_gain.h"
#include "plugin/plugin_state.h"
#include "ui/artwork/catalogue.h"
#include "ui/artwork/help_view.h"
#include "ui/artwork/vl_animated_view.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/editor/calibration_range_face.h"
#include "ui/editor/device_pump.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/editor_tags.h"
#include "ui/editor/report_decoder.h"
#include "ui/editor/settings_panel.h"
#include "ui/editor/snapshot_page_link.h"
#include "ui/editor/window_report_views.h"
#include "ui/editor/window_state.h"
#include "ui/editor/zdk_layout.h"
#include "ui/inputs/ped_selector.h"
#include "ui/toolkit/vl_bug_report_button.h"
#include "ui/toolkit/vl_led_button.h"
#include "ui/toolkit/vl_movable_text_label.h"
#include "ui/toolkit/vl_text_button.h"
#include "ui/toolkit/vl_tooltip.h"
#include "ui/toolkit/vl_view.h"
#include "ui/inputs/keystroke_editor.h"

using namespace VSTGUI;

namespace {

// The design aspect of the window, a hair below 500 / 300.
constexpr double kDesignAspect = 1.6666666;
// An editor rectangle this wide is first cut to 0.9 x 0.95 of itself.
constexpr int kNarrowedWidth = 812;
// The header's share of the unzoomed window above the body.
constexpr double kBodyTop = 0.15;

// The firmware programmer reports to one window: the first editor made while none listened.
std::atomic<Editor*> firmwareListenerEditor{nullptr};

// What toolkit views read of the device link.
void bugReportFirmwareText(char* text, bool numbersOnly, int32_t length) {
  if (length > 0) deviceFirmwareVersionText(text, numbersOnly, static_cast<size_t>(length));
}
std::array<uint8_t, 4> currentStatusBytes() {
  const DeviceStatusWord word = currentStatusWord();
  return {word.bytes[0], word.bytes[1], word.bytes[2], word.bytes[3]};
}

}  // namespace

//------------------------------------------------------------------------------------------------
Editor::Editor(AGain* owner)
    : PluginEditor(owner), reportViews_(std::make_unique<WindowReportViews>(*this)) {
  snapshotLink_ = std::make_unique<SnapshotPageLink>(*this);
  VLBugReportButton::setFirmwareText(&bugReportFirmwareText);
  VLAnimatedView::setDeviceStatusSource(&currentStatusBytes);
  // Only the plug-in object that is about to own the device link (none owns it yet: the object
  // takes it right after making its editor) resets the state that the window shares with the
  // device link; a later object's editor must not undo the owner's selection.
  if (ownerPlugin() == nullptr) {
    redrawCountdown = -1;
    setCurrentFirmware({1, 0, 0, 0});
    closePagesRequest = 0;
    firmwarePageRequest = 0;
    deviceCountRequest = -1;
    nameEntryRequest = -1;
    chooseNoBox();
  }
  rect = ERect{0, 0, kDesignHeight, kDesignWidth};
  configureFirmwarePage({});
  Editor* none = nullptr;
  if (firmwareListenerEditor.compare_exchange_strong(none, this)) {
    firmwareListener_ = true;
    setFirmwareUpdateListener(this);
  }
}

Editor::~Editor() {
  Editor::close();
  if (firmwareListener_) {
    // Returns once no report to this editor is in progress.
    setFirmwareUpdateListener(nullptr);
    firmwareListenerEditor.store(nullptr);
  }
  if (decoder_) decoder_->closeLogs();
}

EditorViews& Editor::reportViews() { return *reportViews_; }

PluginEditor* Editor::create(AGain* plugin) { return new (std::nothrow) Editor(plugin); }

void installEditorFactory() { setPluginEditorFactory(&Editor::create); }

//------------------------------------------------------------------------------------------------
void Editor::close() {
  if (decoder_) {
    decoder_->closeLogs();
    // A follow held for this window is forgotten with it, and the inputs chosen for the boxes:
    // the next opening shows what it shows.
    decoder_->door().pass(FollowRequest(FollowRequest::Kind::Forget));
  }
  // The views opened for a box go with the window.
  zd::unpinViewTarget();
  // The box streams its monitor records only while the monitor page shows them.
  if (monitorPage) stopMonitorStream();
  // Device code stops addressing the window before its views go; only the window that raised
  // the flags clears them.
  if (windowAnnounced_) {
    windowAnnounced_ = false;
    windowOpen = false;
    pumpEnabled = false;
    if (plugin_) plugin_->setEditorOpened(false);
  }
  detachFirmwarePage();
  keystrokes_.reset();
  transposeOverlay_.forget();
  if (frame) frame->setEventObserver(nullptr);
  gestureWatch_.endAll();
  forgetViews();
  PluginEditor::close();
}

void Editor::forgetViews() {
  // Every view pointer pointed into the released tree; the editor-side state keeps its values.
  static_cast<EditorWindowViews&>(*this) = EditorWindowViews{};
  taggedControls_.clear();
  // The next window's pictures take their box's and input's state afresh.
  pedalShows_ = {};
  jacksBox_ = {};
  pageInView_ = false;
}

//------------------------------------------------------------------------------------------------
// The firmware worker's channel: one byte each, read and reset by the idle.
void Editor::setFirmwareProgress(uint8_t percent) { firmwareProgressPercent.store(percent); }
void Editor::setFirmwareError(uint8_t code) { pendingFirmwareError.store(code); }
void Editor::setFirmwareState(uint8_t state) { pendingLoaderState.store(state); }

void Editor::firmwareVersionText(char* buffer, bool numbersOnly, size_t size) {
  deviceFirmwareVersionText(buffer, numbersOnly, size);
}

void Editor::programVersionText(char* buffer, size_t size) { ::programVersionText(buffer, size); }

void Editor::latestFirmwareText(char* buffer, int typeCode, size_t size) {
  latestFirmwareVersionText(buffer, typeCode, size);
}

//------------------------------------------------------------------------------------------------
CRect Editor::initialFrameRect() const {
  CRect r(0, 0, rect.right, rect.bottom);
  if (rect.right == kNarrowedWidth) r = scaleRect(r, 0.9, 0.95, kAlignTop);
  return fitAspectRect(r, kDesignAspect, kAlignCenter);
}

CRect Editor::unzoomedFrameRect() const {
  if (!frame) return CRect();
  const double zoom = frame->getZoom() > 0 ? frame->getZoom() : 1.;
  return scaleRect(frame->getViewSize(), 1. / zoom, 1. / zoom, kAlignTopLeft);
}

CRect Editor::bodyRect() const {
  // The body of the layout. A window of another shape than the layout's holds it whole at its top
  // left, the frame's background beside or below it: the body is the layout's, not the frame's.
  CRect r = unzoomedFrameRect();
  r.setWidth(VLExt::layoutWidthOf(frame));
  const double layoutHeight = r.getWidth() / kDesignAspect;
  // Less than half a pixel more is no more: a window of the layout's shape keeps its height.
  if (r.getHeight() > layoutHeight + 0.5) r.setHeight(layoutHeight);
  r.top += kBodyTop * r.getHeight();
  return r;
}

CPoint Editor::designSize() const { return CPoint(kDesignWidth, kDesignHeight); }

void Editor::requestWindowSize(CCoord width, CCoord height) {
  // The frame asks the editor binding first, which asks the host; a refusal keeps the size.
  if (frame) frame->setSize(std::round(width), std::round(height));
}

void Editor::redrawAfterResize() { redrawCountdown = 1; }

bool Editor::beforeSizeChange(const CRect& newSize, const CRect& oldSize) {
  if (!PluginEditor::beforeSizeChange(newSize, oldSize)) return false;
  if (frame) captureGeometry(frame);
  return true;
}

//------------------------------------------------------------------------------------------------
void Editor::closeModePanels() {
  if (tilePopup) {
    if (frame) frame->removeView(tilePopup, true);
    tilePopup = nullptr;
  }
  if (modeChooser1) modeChooser1->fadeOut();
  if (modeChooser2) modeChooser2->fadeOut();
  for (int i = 0; i < 2; ++i)
    if (modeButtons[i]) modeButtons[i]->setValue(0.f);
}

void Editor::updateFirmwareLabel() {
  if (!firmwareLabel) return;
  char text[VLButtonAndText::kCaptionSize] = {};
  deviceFirmwareVersionText(text, false, sizeof text);
  firmwareLabel->setText(text);
  const bool known = ::firmwareVersionKnown(currentFirmware());
  if (known) firmwareVersionKnown = true;
  firmwareLabel->setShown(known);
  // The mode choosers are filled again for the pedal kind the picker shows.
  const int kind = pedalSelector ? int(std::lround(pedalSelector->getValue() * 127.f)) : 0;
  modeListRequest[0] = zd::InputPageModel::firstChooserListKind(kind);
  modeListNoteFlag = true;
}

void Editor::showStartupNotice(bool show) {
  if (!frame) return;
  if (!show) {
    if (ownerNoticeLabel) frame->removeView(ownerNoticeLabel, true);
    if (ownerNoticeManualButton) frame->removeView(ownerNoticeManualButton, true);
    ownerNoticeLabel = nullptr;
    ownerNoticeManualButton = nullptr;
    showFirmwareWayBack(false);
    return;
  }
  const bool owner = ownsDeviceLink();
  const CRect whole = unzoomedFrameRect();
  if (!ownerNoticeLabel) {
    const char* text =
        owner ? "      Plug-in MIDI Zandrel" : "The plugin version is already running.";
    ownerNoticeLabel = new TrickyMovableTextLabel(whole, text, owner ? 30 : 25, uiScale, true);
    ownerNoticeLabel->setBackColor(withAlpha(CColor(0, 0, 0, 255), 0.7));
    ownerNoticeLabel->dragCallback = [](WindowDragPhase) {};
    frame->addView(ownerNoticeLabel);
  }
  if (owner && !ownerNoticeManualButton && artwork) {
    const CRect r = scaleRect(whole, 0.08, 0.12, kAlignLeftMiddle, 0, 1.7);
    ownerNoticeManualButton =
        new VLSVG_Button(r, this, zd::tags::kManual, &artwork->svg_pdf_manual, kNoColor, uiScale,
                         tipManager, "Open Manual", "---", "---", 1.f);
    frame->addView(ownerNoticeManualButton);
    ownerNoticeManualButton->setArtworkScale(0.3f);
    ownerNoticeManualButton->setMomentary(true);
    ownerNoticeManualButton->setClearHoverOnExit(true);
    ownerNoticeManualButton->setOnColor(MakeCColor(0xCC, 0xCC, 0xCC, 0xFF));
    ownerNoticeManualButton->setOffColor(MakeCColor(0xCD, 0xCD, 0xC8, 0xFF));
  }
  if (restoreButton) moveToTop(restoreButton);
  if (tipManager) moveToTop(tipManager);
  if (helpView) moveToTop(helpView);
}

void Editor::showSettingsPanel(bool on) {
  if (!frame || !layout) return;
  if (!settingsPanel) {
    const CRect r = scaleRect(layout->getViewSize(), SettingsPanel::kWidth, SettingsPanel::kHeight,
                              kAlignBottomLeft);
    settingsPanel = new SettingsPanel(r, uiScale, this, tipManager);
    frame->addView(settingsPanel);
    if (settingsPanel->ledButton) {
      const bool ledNormallyOn = (currentStatusWord().bytes[3] & 0x04) != 0;
      settingsPanel->ledButton->setValue(ledNormallyOn ? 1.f : 0.f);
    }
    if (tipManager) moveToTop(tipManager);
    if (helpView) moveToTop(helpView);
    return;
  }
  if (on)
    settingsPanel->slideIn();
  else
    settingsPanel->slideOut(false);
}

//------------------------------------------------------------------------------------------------
CView* Editor::controlByTag(int32_t tag) const {
  for (const auto& [t, view] : taggedControls_)
    if (t == tag) return view;
  return nullptr;
}

void Editor::addToFrame(CView* view, int32_t tag) {
  frame->addView(view);
  keepTag(view, tag);
}

void Editor::addToPage(CView* view, int32_t tag) {
  inputPage->addView(view);
  keepTag(view, tag);
}

void Editor::keepTag(CView* view, int32_t tag) {
  if (tag == 0)
    if (auto* control = dynamic_cast<CControl*>(view)) tag = control->getTag();
  if (view && tag != 0) taggedControls_.emplace_back(tag, view);
}

void Editor::moveToTop(CView* view) {
  if (!frame || !view || view->getParentView() != frame) return;
  view->remember();
  frame->removeView(view, false);
  frame->addView(view);
  view->forget();
}

//------------------------------------------------------------------------------------------------
void Editor::preparePump() {
  if (decoder_) return;
  DecoderLinks links;
  links.model = ownerModel();
  links.views = reportViews_.get();
  links.firmware = this;
  links.window = windowActions_;
  snapshotLink_->bindLinks(links);
  decoder_ = std::make_unique<ReportDecoder>(links);
  pump_ = std::make_unique<DevicePump>(hidManager().packetRing, links, decoder_.get());
}
