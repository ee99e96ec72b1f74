#include "standalone/editor_window.h"

#include <algorithm>

#include "app/settings.h"
#include "device/box_sends.h"
#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "firmware/firmware_programmer.h"
#include "platform/gui/vstgui.h"
#include "standalone/aspect_sizer.h"
#include "standalone/vl_top_most.h"
#include "standalone/vl_window_buttons.h"
#include "standalone/window_tags.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/settings_panel.h"
#include "ui/editor/window_state.h"
#include "ui/editor/zdk_layout.h"
#include "ui/inputs/zan_selector.h"
#include "ui/inputs/zandrel_device.h"
#include "ui/midi/zdk_transformer.h"
#include "ui/artwork/vl_tile_selector.h"
#include "ui/toolkit/vl_auto_button.h"
#include "ui/toolkit/vl_bug_report_button.h"
#include "ui/toolkit/vl_close_button.h"
#include "ui/toolkit/vl_fw_button.h"
#include "ui/toolkit/vl_manual_button.h"
#include "ui/toolkit/vl_text_button.h"
#include "ui/toolkit/vl_text_label.h"
#include "ui/toolkit/vl_control_tags.h"
#include "ui/toolkit/vl_movable_text_label.h"
#include "ui/toolkit/vl_resizer.h"

using namespace VSTGUI;

namespace {

// The header strip where the window buttons sit, as a fraction of the layout panel's height;
// the close button's share of the strip; each further button stands 1.2 button widths to the
// left.
constexpr double kTopStripFraction = 0.16288;
constexpr double kButtonWidthFraction = 0.04;
constexpr double kButtonHeightFraction = 0.35;
constexpr double kButtonStep = 1.2;
constexpr double kIconAlpha = 0.8;
const CColor kOnTopColour{90, 200, 120, 255};
const CColor kOffTopColour{200, 200, 200, 255};
const CColor kWindowEdgeColour{38, 38, 38, 255};

// A tip of its title alone.
constexpr const char* kCloseTip = "Close";
constexpr const char* kOneLineTip = "---";

constexpr const char* kRestoreUnsetText = "Restore needs a maker id";
constexpr const char* kReconnectText = "Unplug and reconnect your MIDI Zandrel.";
constexpr float kReconnectFontSize = 16.f;
const CColor kReconnectBack{0, 0, 255, 255};
const CColor kReconnectText_{255, 255, 255, 255};

bool on(float value) { return value > 0.5f; }

}  // namespace

StandaloneEditorWindow::StandaloneEditorWindow(StandaloneWindowActions& actions)
    : actions_(actions) {
  // The editor of a program without a plug-in object resets the selection when it is made; the
  // box and input the settings file named (or the box chosen by then) stay current.
  const BoxAddress box = chosenBox();
  const int stored = boxNumberToStore();
  const int input = currentInput.load();
  editor_ = std::make_unique<Editor>(nullptr);
  if (!chooseShownBox(box)) chooseStoredBoxNumber(stored);
  currentInput = input;
  editor_->setStandalone(true);
  editor_->setWindowActions(this);
  // The firmware worker's log names the program it runs in.
  setFirmwareProgrammerStandalone(true);
}

StandaloneEditorWindow::~StandaloneEditorWindow() {
  close();
  editor_.reset();
}

std::unique_ptr<StandaloneEditor> StandaloneEditorWindow::make(StandaloneWindowActions& actions) {
  return std::make_unique<StandaloneEditorWindow>(actions);
}

void StandaloneEditorWindow::setUiScale(float scale) {
  if (!(scale > 0.f)) return;
  uiScale_ = scale;
  editor_->uiScale = scale;
}

void StandaloneEditorWindow::setWindowSize(int width, int height) {
  width_ = width;
  height_ = height;
}

std::unique_ptr<StandaloneEditor> StandaloneEditorWindow::makeOffscreen(
    StandaloneWindowActions& actions) {
  auto window = std::make_unique<StandaloneEditorWindow>(actions);
  window->offscreen_ = true;
  return window;
}

bool StandaloneEditorWindow::open(void* parent) {
  if (offscreen_) return openOffscreen();
  if (isOpen()) return true;
  editor_->uiScale = uiScale_;
  // The window is made at its size: a window manager sizes a new window by its first size.
  editor_->setTopLevelSize(width_, height_);
  if (!editor_->open(parent)) {
    close();
    return false;
  }
  // A window of another shape than the layout's (maximised) shows the whole layout.
  VLExt::setFrameLayoutAspect(getFrame(), kLayoutAspect);
  // The editor lays itself out at the scale's design size; the window has the size it was given.
  resizeFrame(width_, height_);
  return true;
}

bool StandaloneEditorWindow::openOffscreen() {
  if (isOpen()) return true;
  editor_->uiScale = uiScale_;
  if (!editor_->openOffscreen()) return false;
  VLExt::setFrameLayoutAspect(getFrame(), kLayoutAspect);
  resizeFrame(width_, height_);
  return true;
}

void StandaloneEditorWindow::close() {
  forgetViews();
  editor_->close();
}

void StandaloneEditorWindow::forgetViews() {
  if (keysFrame_ && aboutKeys_) keysFrame_->unregisterKeyboardHook(aboutKeys_.get());
  keysFrame_ = nullptr;
  for (VLButton*& b : buttons_) b = nullptr;
  reconnectNotice_ = nullptr;
}

bool StandaloneEditorWindow::isOpen() const { return editor_->isOpen(); }

CFrame* StandaloneEditorWindow::getFrame() const { return editor_->getFrame(); }

void StandaloneEditorWindow::idle() {
  if (!isOpen() || moving_) return;
  editor_->idle();
  CFrame* frame = getFrame();
  if (frame && redrawCountdown_ >= 0 && redrawCountdown_-- == 0) frame->invalid();
}

bool StandaloneEditorWindow::idleWorkPending() const {
  // The editor's own whole-window redraw and the program's are counted down over idle calls.
  return redrawCountdown_ >= 0 || redrawCountdown.load() >= 0;
}

void StandaloneEditorWindow::resizeFrame(int width, int height) {
  width_ = width;
  height_ = height;
  CFrame* frame = getFrame();
  if (!frame || width <= 0 || height <= 0) return;
  if (frame->getWidth() == width && frame->getHeight() == height) return;
  frame->setSize(width, height);
  // A shrunk window is drawn again only at the next idle, and no expose comes: events already
  // queued behind the resize (a late program takes them in one go) must not meet the old layout.
  editor_->followFrameSize();
}

//------------------------------------------------------------------------------------------------
void StandaloneEditorWindow::addWindowControls(Editor& e) {
  CFrame* frame = e.getFrame();
  if (!frame || !e.layout) return;
  const float unit = e.uiScale;
  const CRect strip =
      VLDrawTools::scaleRect(e.layout->getViewSize(), 1., kTopStripFraction, kAlignTopLeft);
  CRect r =
      VLDrawTools::scaleRect(strip, kButtonWidthFraction, kButtonHeightFraction, kAlignTopRight);
  const CColor icon = VLDrawTools::withAlpha(kWhiteCColor, kIconAlpha);
  buttons_[0] = new VLCloseButton(r, &e, kCloseWindowTag, unit, e.tipManager);
  buttons_[0]->setTexts(kCloseTip, kOneLineTip, kOneLineTip);
  r.offset(-kButtonStep * r.getWidth(), 0);
  buttons_[1] = new VLMaximizeButton(r, &e, kMaximizeWindowTag, unit, e.tipManager);
  buttons_[1]->setIconColor(icon);
  r.offset(-kButtonStep * r.getWidth(), 0);
  buttons_[2] = new VLMinimizeButton(r, &e, kMinimizeWindowTag, unit, e.tipManager);
  buttons_[2]->setIconColor(icon);
  for (VLButton* b : buttons_) frame->addView(b);
  shownTopMost_ = appSettings().topMost.load();
  // The program's keys for its About panel.
  if (!aboutKeys_) aboutKeys_ = std::make_unique<AboutKeys>(e);
  frame->registerKeyboardHook(aboutKeys_.get());
  keysFrame_ = frame;

  // The few pixels of the window below the editor's layout (the window keeps the program's
  // ratio) take the colour of the layout's edge.
  frame->setBackgroundColor(kWindowEdgeColour);
  // The window's border sizes it: no resize grip.
  if (e.resizer) {
    e.resizer->setShown(false);
    e.resizer->setMouseEnabled(false);
  }
  if (e.restoreButton && !actions_.resetMessageReady()) e.restoreButton->setText(kRestoreUnsetText);
}

int32 StandaloneEditorWindow::AboutKeys::onKeyDown(const VstKeyCode& code, CFrame*) {
  const bool alt = (code.modifier & MODIFIER_ALTERNATE) != 0;
  if (!alt || (code.character != '?' && code.character != '/')) return -1;
  editor_.showAboutBox(true);
  return 1;
}

bool StandaloneEditorWindow::windowControlChanged(Editor& e, CControl* control) {
  const int32_t tag = control->getTag();
  const float v = control->getValue();
  switch (tag) {
    case kCloseWindowTag: closeWindow(e); return true;
    case kMaximizeWindowTag:
    case kMinimizeWindowTag:
      // The window changes size under the button: its tip would stay where it was.
      if (e.tipManager) e.tipManager->hideTip(control);
      if (tag == kMaximizeWindowTag)
        actions_.toggleMaximized();
      else
        actions_.minimize();
      return true;
    case kTopMostTag:
      actions_.setTopMost(on(v), false);
      shownTopMost_ = appSettings().topMost.load();
      return true;
    case kRestoreInterfacesTag:
      if (actions_.sendRestartSysEx()) showReconnectNotice();
      return true;
    case kResetInputTag: {
      // No model here: the box resets its current input itself.
      zd::BoxSends box = zd::BoxSends::current();
      const int input = box.input();
      if (input >= 0 && input < inputCountOfTypeCode(box.address().identity.typeCode))
        box.command(CommandCode::ResetInput, v, uint8_t(input), zd::Mirror::Yes);
      return true;
    }
    case kDeviceSelectorTag: selectDevice(e, int(v * 127.f + 0.5f)); return true;
    case zd::charTag("edtr"):
      // The input page; the program has no activation overlay to ask for.
      if (on(v)) pageRequest = kInputEditorPage;
      control->setValue(1.f);
      return true;
    case zd::charTag("AIN"):
    case zd::charTag("DIN"):
    case zd::charTag("SCL"): return true;
    default: return false;
  }
}

void StandaloneEditorWindow::closeWindow(Editor& e) {
  if (CFrame* frame = e.getFrame()) {
    if (e.transformerPage) e.transformerPage->closeTypePopup();
    if (e.tilePopup) {
      frame->removeView(e.tilePopup, true);
      e.tilePopup = nullptr;
    }
    e.hideKeyboardView();
    if (CView* modal = frame->getModalView()) {
      frame->setModalView(nullptr);
      frame->removeView(modal, true);
    }
  }
  actions_.requestQuit();
}

void StandaloneEditorWindow::selectDevice(Editor& e, int icon) {
  // The box the icon was drawn for, by its address: only an open box can become the current one.
  if (!e.deviceSelector) return;
  const BoxAddress box = e.deviceSelector->boxOfIcon(icon);
  if (devicePort().deviceWithId(box.deviceId) < 0) return;
  e.closeModePanels();
  // The box that was current stops streaming to the monitor page.
  if (e.monitorPage) zd::sendToCurrentBox(CommandCode::SetMonitorStream, 0.f, 0);
  if (!e.showByUser(box, -1)) return;
  if (e.tilePopup) {
    if (CFrame* frame = e.getFrame()) frame->removeView(e.tilePopup, true);
    e.tilePopup = nullptr;
  }
  closePagesRequest = 4;
  if (e.devicePicture)
    for (int jack = 0; jack < 4; ++jack) e.devicePicture->setJackPedalShown(jack, false);
  // Clears the plug-in-mode mask, restarts the hold-off and asks the box for its state.
  reports_.deviceSelected();
}

//------------------------------------------------------------------------------------------------
void StandaloneEditorWindow::windowReport(const BoxAddress& from, const Report64& report) {
  reports_.handle(from, report, editor_->transformerPage != nullptr);
}

void StandaloneEditorWindow::stopAttention() { actions_.requestAttention(false); }

void StandaloneEditorWindow::windowIdle(Editor& e) {
  // The notice that covers the window while no box is open moves the window when dragged.
  if (e.ownerNoticeLabel) e.ownerNoticeLabel->dragCallback = &dragWindowCallback;
  followPluginModeNotice(e);
  if (reports_.takeAttentionRequest()) actions_.requestAttention(true);
  followRestoreButton(e);
  followSettingsPanel(e);
  followTopMostSetting();
  followWindowButtonTips(e);
}

void StandaloneEditorWindow::followWindowButtonTips(Editor& e) {
  // Maximising or restoring moves the window buttons away from under the pointer, but a motion
  // the server sent before the new layout still lands on a button's old place and shows its tip
  // there. Once the window has changed size, a window button's tip goes.
  CFrame* frame = e.getFrame();
  if (!frame) return;
  const CRect now = frame->getViewSize();
  if (now == tipFrameRect_) return;
  tipFrameRect_ = now;
  if (!e.tipManager) return;
  for (VLButton* b : buttons_)
    if (b && e.tipManager->getTipOwner() == b) e.tipManager->hideTip(b);
}

void StandaloneEditorWindow::followSettingsPanel(Editor& e) {
  SettingsPanel* panel = e.settingsPanel;
  // The panel builds its buttons afresh whenever it moves or resizes: each build gets the slot.
  if (!panel || !panel->built || !panel->autoSelectButton || panelTopButton()) return;
  // The on-top button in a slot of the auto-select button's size directly below it; the later
  // buttons move down by one slot.
  const CRect autoSelect = panel->autoSelectButton->getViewSize();
  const double slot = autoSelect.getHeight();
  for (VLButton* later : std::initializer_list<VLButton*>{
           panel->firmwareButton, panel->manualButton, panel->bugReportButton}) {
    if (!later) continue;
    CRect r = later->getViewSize();
    r.offset(0, slot);
    later->setViewRect(r, true, true);
  }
  CRect r = autoSelect;
  r.offset(0, slot);
  auto* top = new VLTopMost(r, panel->getChildListener(), kTopMostTag, panel->getScaledUnit(),
                            panel->getTipManager());
  top->setOnOffColors(kOnTopColour, kOffTopColour);
  top->setValue(actions_.isTopMost() ? 1.f : 0.f);
  panel->addView(top);
}

VLButton* StandaloneEditorWindow::panelTopButton() const {
  SettingsPanel* panel = editor_->settingsPanel;
  if (!panel) return nullptr;
  for (uint32_t i = 0; i < panel->getNbViews(); ++i)
    if (auto* top = dynamic_cast<VLTopMost*>(panel->getView(i))) return top;
  return nullptr;
}

void StandaloneEditorWindow::followTopMostSetting() {
  // The settings page's "Keep UI on top of other apps" stores the setting; the window follows.
  const bool stored = appSettings().topMost.load();
  if (stored == shownTopMost_) return;
  shownTopMost_ = stored;
  actions_.setTopMost(stored, true);
  if (VLButton* top = panelTopButton()) top->setValue(stored ? 1.f : 0.f);
}

void StandaloneEditorWindow::followPluginModeNotice(Editor& e) {
  const int request = reports_.takeNoticeRequest();
  if (request > 0) {
    e.showPluginModeNotice(true);
  } else if (request == 0) {
    if (e.pluginModeNotice) {
      if (CFrame* frame = e.getFrame()) frame->removeView(e.pluginModeNotice, true);
      e.pluginModeNotice = nullptr;
    }
    // The box is asked for its state once no bit of the mask is set.
    reports_.noticeRemoved();
  }
}

void StandaloneEditorWindow::followRestoreButton(Editor& e) {
  if (!e.restoreButton) return;
  const int ports = actions_.productPortCount();
  const int boxes = deviceCount.load();
  if (reconnectNotice_ && e.restoreButton->isShown() && ports == boxes) removeReconnectNotice();
  const bool show = ports > boxes;
  if (show != e.restoreButton->isShown()) {
    e.restoreButton->setShown(show);
    if (CFrame* frame = e.getFrame()) frame->invalid();
  }
}

void StandaloneEditorWindow::showReconnectNotice() {
  CFrame* frame = getFrame();
  if (reconnectNotice_ || !frame) return;
  const CRect whole = editor_->unzoomedFrameRect();
  reconnectNotice_ = new VLTextLabel(whole, kReconnectText, kReconnectFontSize, editor_->uiScale,
                                     true, kReconnectText_);
  reconnectNotice_->setBackColor(kReconnectBack);
  frame->addView(reconnectNotice_);
  // The window buttons stay above the notice: the window can still be closed, minimised and
  // maximised while it shows.
  for (VLButton* b : buttons_)
    if (b) frame->changeViewZOrder(b, frame->getNbViews() - 1);
  reconnectNotice_->invalid();
}

void StandaloneEditorWindow::removeReconnectNotice() {
  CFrame* frame = getFrame();
  if (!reconnectNotice_ || !frame) return;
  VLTextLabel* gone = reconnectNotice_;
  reconnectNotice_ = nullptr;
  frame->removeView(gone, true);
  frame->invalid();
}

VLButton* StandaloneEditorWindow::windowButton(int32_t tag) const {
  if (tag == kTopMostTag) return panelTopButton();
  for (VLButton* b : buttons_)
    if (b && b->getTag() == tag) return b;
  return nullptr;
}
