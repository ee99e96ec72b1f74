/*
 * Shows the connected boxes in a small window and turns queued HID reports and the user's clicks
 * into display changes, box commands and window requests. The work hangs on idle: a stale layout
 * is rebuilt first, then the box count, reports, input strip and notices are brought up to date,
 * and the frame's own idle runs last. Reports fill live_, which updateInputStrip copies into the
 * strip when something differs. The frame owns the views while the editor keeps plain pointers to
 * them, so a rebuild or a close must replace or clear those pointers as well.
 */
#include "standalone/stand_in_editor.h"

#include <algorithm>
#include <string>

#include "device/catalogue.h"
#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "standalone/vl_top_most.h"
#include "standalone/vl_window_buttons.h"
#include "standalone/window_tags.h"
#include "ui/toolkit/vl_close_button.h"
#include "ui/toolkit/vl_text_button.h"
#include "ui/toolkit/vl_text_label.h"
#include "ui/toolkit/vl_tilebar.h"

using namespace VSTGUI;

namespace {

// The window's top strip (where the buttons sit) as a fraction of the height, and the close
// button's share of that strip; each further button stands 1.2 button widths to the left.
constexpr double kTopStripFraction = 0.16288;
// In a window 500 wide a button is 20 wide, and the next one starts 24 further left.
constexpr double kButtonWidthFraction = 0.04;
constexpr double kButtonHeightFraction = 0.35;
constexpr double kButtonStep = 1.2;
constexpr double kIconAlpha = 0.8;

const CColor kBodyColour{38, 41, 46, 255};
const CColor kTitleColour{235, 235, 235, 255};
const CColor kStatusColour{160, 166, 173, 255};
const CColor kOnTopColour{90, 200, 120, 255};
const CColor kOffTopColour{150, 150, 150, 255};
const CColor kWellColour{24, 26, 30, 255};
const CColor kBarColour{80, 170, 230, 255};
const CColor kCurrentColour{240, 200, 60, 255};

// Where the inputs' bars stand, as fractions of the window.
constexpr double kStripLeft = 0.2;
constexpr double kStripRight = 0.8;
constexpr double kStripTop = 0.6;
constexpr double kStripBottom = 0.9;
// A live-event report carries up to eight records of eight bytes; byte 1 names the input (and
// the sub-input), bytes 2 and 3 the value, byte 4 its flags (0 ends the list).
constexpr int kLiveRecords = 8;
constexpr int kLiveRecordBytes = 8;
constexpr int kLiveInputByte = 1;
constexpr int kLiveValueByte = 2;
constexpr int kLiveFlagsByte = 4;
// A packet whose first byte is this or higher is not read as live events.
constexpr uint8_t kFirstResponseId = 0x80;

// The restore button: bottom-centred, 0.3 of the width and 0.09 of the height, raised by a tenth
// of its own height.
constexpr double kRestoreLeft = 0.35;
constexpr double kRestoreWidth = 0.3;
constexpr double kRestoreHeight = 0.09;
constexpr double kRestoreRaise = 0.1;
constexpr float kRestoreFontSize = 10.f;
const CColor kRestoreCaption{255, 255, 255, 255};
const CColor kRestoreOn{255, 255, 0, 255};
constexpr const char* kRestoreCaptionText = "Restore Control Interfaces";
constexpr const char* kRestoreUnsetText = "Restore needs a maker id";
constexpr const char* kReconnectText = "Unplug and reconnect your MIDI Zandrel.";
constexpr float kReconnectFontSize = 16.f;
const CColor kReconnectBack{0, 0, 255, 255};
constexpr const char* kPluginModeText = "Currently running in plugin mode.";
constexpr float kPluginModeFontSize = 14.f;
constexpr double kPluginModeBackAlpha = 0.7;

std::string boxesText(int count) {
  if (count <= 0) return "No box connected";
  if (count == 1) return "1 box connected";
  return std::to_string(count) + " boxes connected";
}

}  // namespace

// The background: the program's title in the top strip and the box count in the middle.
class StandInBackground : public VLSmoothingBackPanel {
 public:
  using VLSmoothingBackPanel::VLSmoothingBackPanel;

  void drawContent(CDrawContext* context) override {
    VLSmoothingBackPanel::drawContent(context);
    const CRect r = getViewSize();
    const double u = getScaledUnit();
    CRect strip = scaleRect(r, 1., kTopStripFraction, kAlignTopLeft);
    strip.left += 8 * u;
    // The context keeps a reference to the font it was given.
    auto title = makeOwned<CFontDesc>("Arial", 13 * u, kBoldFace);
    context->setFont(title);
    context->setFontColor(kTitleColour);
    context->drawString("MIDI Zandrel Control", strip, kLeftText);
    auto status = makeOwned<CFontDesc>("Arial", 16 * u);
    context->setFont(status);
    context->setFontColor(kStatusColour);
    context->drawString(boxesText(boxes).c_str(), r, kCenterText);
  }

  // A new background starts at 0; idle writes the real count, because buildViews also resets
  // shownBoxes_.
  int boxes = 0;
};

// The current box's inputs side by side, each a bar filled to its live value; the current input
// is framed. A press on a bar asks for that input.
class StandInInputStrip : public CView {
 public:
  StandInInputStrip(const CRect& size, StandInEditor& editor) : CView(size), editor_(editor) {}

  // The bar of input i inside the strip (frame coordinates).
  CRect barArea(int input) const {
    // An input the box lacks gives an empty rectangle, which inputArea passes on to its callers.
    if (input < 0 || input >= count) return {};
    const CRect r = getViewSize();
    // The slot is a fixed quarter of the strip, so bars keep their width whatever the count, and
    // the used slots are centred. With a strip 300 wide and two inputs, a slot is 75 and the first
    // starts 75 in; its bar runs from 90 to 135.
    const double slot = r.getWidth() / StandInEditor::kMaxInputs;
    const double used = slot * count;
    const double left = r.left + (r.getWidth() - used) / 2 + slot * input;
    return {left + slot * 0.2, r.top, left + slot * 0.8, r.bottom};
  }

  void draw(CDrawContext* context) override {
    const double u = editor_.uiScale();
    for (int i = 0; i < count; ++i) {
      const CRect bar = barArea(i);
      context->setFillColor(kWellColour);
      context->drawRect(bar, kDrawFilled);
      CRect fill = bar;
      // The fill grows upwards from the bottom: a bar 100 high with value 0.25 is filled over its
      // lowest 25. Values must lie in 0 to 1 to stay inside the bar; takeLiveEvents clamps them.
      fill.top = bar.bottom - bar.getHeight() * double(values[size_t(i)]);
      context->setFillColor(kBarColour);
      context->drawRect(fill, kDrawFilled);
      context->setLineWidth(2 * u);
      context->setFrameColor(i == current ? kCurrentColour : kStatusColour);
      context->drawRect(bar, kDrawStroked);
      auto font = makeOwned<CFontDesc>("Arial", 12 * u, kBoldFace);
      context->setFont(font);
      context->setFontColor(kTitleColour);
      CRect label = bar;
      label.top = bar.bottom - 16 * u;
      context->drawString(std::to_string(i + 1).c_str(), label, kCenterText);
    }
    // A view that draws itself must clear its own dirty mark, or it would count as needing another
    // redraw.
    setDirty(false);
  }

  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override {
    if (!buttons.isLeftButton()) return kMouseEventNotHandled;
    for (int i = 0; i < count; ++i)
      if (barArea(i).pointInside(where)) {
        editor_.selectInput(i);
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
      }
    return kMouseEventNotHandled;
  }

  // These three are written by updateInputStrip, which also invalidates the view; a change made
  // elsewhere would not be seen until the next redraw.
  int count = 0;
  int current = -1;
  std::array<float, StandInEditor::kMaxInputs> values{};

 private:
  StandInEditor& editor_;
};

StandInEditor::StandInEditor(StandaloneWindowActions& actions, PacketRing* ring)
    : actions_(actions), ring_(ring) {}

// Closing here releases a frame that is still open; after an earlier close it does nothing.
StandInEditor::~StandInEditor() { close(); }

std::unique_ptr<StandaloneEditor> StandInEditor::make(StandaloneWindowActions& actions) {
  return std::make_unique<StandInEditor>(actions, &hidManager().packetRing);
}

void StandInEditor::setWindowSize(int width, int height) {
  width_ = width;
  height_ = height;
}

void StandInEditor::build() {
  frame_ = new CFrame(CRect(0, 0, width_, height_), this);
  frame_->setBackgroundColor(kBodyColour);
  buildViews();
}

// Runs for the first layout and again from idle after a size or scale change. Removing the old
// views leaves the member pointers stale, so each must be set again before this returns.
void StandInEditor::buildViews() {
  layoutStale_ = false;
  frame_->removeAll();
  const CRect layout(0, 0, width_, height_);
  const float unit = uiScale_;

  // Added first so that it lies beneath the views added after it.
  background_ = new StandInBackground(layout, kBodyColour, kBodyColour, 0.f, 0.f, unit);
  background_->fillColor = kBodyColour;
  frame_->addView(background_);

  const CRect inputsArea(width_ * kStripLeft, height_ * kStripTop, width_ * kStripRight,
                         height_ * kStripBottom);
  inputs_ = new StandInInputStrip(inputsArea, *this);
  frame_->addView(inputs_);

  const CRect strip = VLDrawTools::scaleRect(layout, 1., kTopStripFraction, kAlignTopLeft);
  // The rectangle starts at the right edge and walks left, so the order from the right is close,
  // maximise, minimise, on-top.
  CRect r =
      VLDrawTools::scaleRect(strip, kButtonWidthFraction, kButtonHeightFraction, kAlignTopRight);
  const CColor icon = VLDrawTools::withAlpha(kWhiteCColor, kIconAlpha);
  buttons_[0] = new VLCloseButton(r, this, kCloseWindowTag, unit, nullptr);
  r.offset(-kButtonStep * r.getWidth(), 0);
  buttons_[1] = new VLMaximizeButton(r, this, kMaximizeWindowTag, unit, nullptr);
  buttons_[1]->setIconColor(icon);
  r.offset(-kButtonStep * r.getWidth(), 0);
  buttons_[2] = new VLMinimizeButton(r, this, kMinimizeWindowTag, unit, nullptr);
  buttons_[2]->setIconColor(icon);
  r.offset(-kButtonStep * r.getWidth(), 0);
  auto* top = new VLTopMost(r, this, kTopMostTag, unit, nullptr);
  top->setOnOffColors(kOnTopColour, kOffTopColour);
  // The state is taken from the program, so a rebuild keeps the button in step with the window.
  top->setValue(actions_.isTopMost() ? 1.f : 0.f);
  buttons_[3] = top;
  for (VLButton* b : buttons_) frame_->addView(b);

  const double restoreHeight = height_ * kRestoreHeight;
  CRect restore(width_ * kRestoreLeft, height_ - restoreHeight,
                width_ * (kRestoreLeft + kRestoreWidth), height_);
  restore.offset(0, -kRestoreRaise * restoreHeight);
  // The caption is chosen once per layout; a maker id set later shows at the next rebuild.
  const bool ready = actions_.resetMessageReady();
  restoreButton_ = new VLTextButton(restore, this, kRestoreInterfacesTag,
                                    ready ? kRestoreCaptionText : kRestoreUnsetText, unit,
                                    kRestoreCaption, kNoColor, kRestoreOn, kRestoreFontSize,
                                    nullptr, nullptr, nullptr, nullptr, VLTextButton::kStyleRaised);
  restoreButton_->setMomentary(true);
  // Hidden until standaloneIdle finds more ports than boxes, which it checks in the same idle that
  // rebuilt the views.
  restoreButton_->setShown(false);
  frame_->addView(restoreButton_);
  // No box count equals -1, so the next idle writes the count into the new background.
  shownBoxes_ = -1;

  // Notices shown before a resize come back in the new layout.
  const bool reconnect = reconnectNotice_ != nullptr;
  const bool plugin = pluginNotice_ != nullptr;
  // The old pointers name views already removed, and serve above just to tell whether a notice was
  // up. They must be null before the calls below, which otherwise take the notice as already
  // shown. The reconnect notice comes second and so lies on top.
  reconnectNotice_ = pluginNotice_ = nullptr;
  if (plugin) showPluginNotice();
  if (reconnect) showReconnectNotice();
}

// An existing frame counts as open, also one made by openWithoutWindow. When the window cannot be
// made, the frame just built is closed again, so isOpen stays false.
bool StandInEditor::open(void* parent) {
  if (frame_) return true;
  build();
  if (!frame_->open(parent, parent ? kDefaultNative : kX11TopLevel)) {
    close();
    return false;
  }
  return true;
}

bool StandInEditor::openWithoutWindow() {
  if (!frame_) build();
  return true;
}

void StandInEditor::close() {
  if (!frame_) return;
  CFrame* frame = frame_;
  // The members are cleared before the frame closes, so that anything called during the teardown
  // finds the editor closed and touches no dying view. Closing the frame releases it and its
  // views.
  frame_ = nullptr;
  background_ = nullptr;
  inputs_ = nullptr;
  restoreButton_ = nullptr;
  reconnectNotice_ = pluginNotice_ = nullptr;
  for (VLButton*& b : buttons_) b = nullptr;
  frame->close();
}

// The order matters: the rebuild comes first because later steps write into the views, and the
// reports are read before the strip and the notices that depend on them.
void StandInEditor::idle() {
  if (!frame_ || moving_) return;
  if (layoutStale_) {
    buildViews();
    frame_->invalid();
  }
  const int boxes = deviceCount.load();
  if (boxes != shownBoxes_) {
    shownBoxes_ = boxes;
    background_->boxes = boxes;
    // Invalidating alone would repaint the cached picture with the old count.
    background_->invalidateCache();
    background_->invalid();
  }
  readReports();
  updateInputStrip();
  standaloneIdle();
  // The count is tested before it drops: a request of 5 lets five idles pass and redraws at the
  // sixth, then rests at -1. A request of 0 redraws at once.
  if (redrawCountdown_ >= 0 && redrawCountdown_-- == 0) frame_->invalid();
  frame_->idle();
}

void StandInEditor::readReports() {
  if (!ring_) return;
  VL_HID_Packet packet;
  // The ring is emptied in one go; the program's idle does not rest while packets wait in it.
  while (ring_->pop(packet)) {
    if (packet.device < 0 || packet.device >= kMaxOpenDevices) continue;
    Report64 report;
    std::copy(std::begin(packet.data), std::end(packet.data), report.begin());
    // The report handler sees packets of all open boxes first, and what it takes goes no further.
    // The rest counts as live events if it comes from the current box, since another box's packet
    // would make live_ change owner.
    if (reports_.handle(packet.device, report, false)) continue;
    if (packet.data[0] < kFirstResponseId && packet.device == currentDevice.load())
      takeLiveEvents(packet);
  }
}

void StandInEditor::standaloneIdle() {
  if (!frame_) return;
  // Above 0 asks for the notice, 0 for its removal, and a negative value for nothing.
  const int request = reports_.takeNoticeRequest();
  if (request > 0) {
    showPluginNotice();
  } else if (request == 0) {
    removeNotice(pluginNotice_);
    reports_.noticeRemoved();
  }
  if (reports_.takeAttentionRequest()) actions_.requestAttention(true);

  const int ports = actions_.productPortCount();
  const int boxes = deviceCount.load();
  // This must run before the button is hidden below: the notice goes in the idle where ports and
  // boxes become equal, while the button is still shown.
  if (reconnectNotice_ && restoreButton_->isShown() && ports == boxes)
    removeNotice(reconnectNotice_);
  // Two ports and one open box show the button; when the second box opens, it is hidden again.
  const bool show = ports > boxes;
  if (show != restoreButton_->isShown()) {
    restoreButton_->setShown(show);
    frame_->invalid();
  }
}

void StandInEditor::showPluginNotice() {
  if (pluginNotice_) {
    // Already shown: to the front.
    frame_->changeViewZOrder(pluginNotice_, frame_->getNbViews() - 1);
    pluginNotice_->invalid();
    return;
  }
  CRect r(0, 0, width_, height_);
  // The top strip stays uncovered, so the window buttons remain in view; the reconnect notice
  // covers the whole frame instead.
  r.top = height_ * kTopStripFraction;
  pluginNotice_ =
      new VLTextLabel(r, kPluginModeText, kPluginModeFontSize, uiScale_, true, kTitleColour);
  pluginNotice_->setBackColor(CColor(0, 0, 0, uint8_t(255 * kPluginModeBackAlpha)));
  frame_->addView(pluginNotice_);
  pluginNotice_->invalid();
}

void StandInEditor::showReconnectNotice() {
  if (reconnectNotice_) return;
  // The frame's size includes its zoom while its views are placed without it: 1000 wide at zoom 2
  // gives a label 500 wide. A zoom that is not positive counts as 1.
  const double zoom = frame_->getZoom() > 0 ? frame_->getZoom() : 1.;
  CRect r = frame_->getViewSize();
  r.left /= zoom;
  r.top /= zoom;
  r.right /= zoom;
  r.bottom /= zoom;
  reconnectNotice_ =
      new VLTextLabel(r, kReconnectText, kReconnectFontSize, uiScale_, true, kRestoreCaption);
  reconnectNotice_->setBackColor(kReconnectBack);
  frame_->addView(reconnectNotice_);
  reconnectNotice_->invalid();
}

// Takes the member by reference so that it is null before the view is released.
void StandInEditor::removeNotice(VLTextLabel*& notice) {
  if (!notice) return;
  VLTextLabel* gone = notice;
  notice = nullptr;
  frame_->removeView(gone);  // the frame releases it
  frame_->invalid();
}

void StandInEditor::closeWindow() {
  if (frame_) {
    // An open pop-up stops being modal before it is removed, and all this precedes the request to
    // quit.
    if (CView* popup = frame_->getModalView()) {
      frame_->setModalView(nullptr);
      frame_->removeView(popup);
    }
  }
  actions_.requestQuit();
}

void StandInEditor::selectDevice(int box) {
  if (box < 0 || box >= deviceCount.load() || box >= kMaxOpenDevices) return;
  // Set before updateInputStrip, which reads it, finds that live_ belongs to another box and
  // clears the bars.
  currentDevice = box;
  reports_.deviceSelected(box);
  updateInputStrip();
}

void StandInEditor::takeLiveEvents(const VL_HID_Packet& packet) {
  const int box = packet.device;
  // Values of the previous box must not appear under this one.
  if (box != liveBox_) {
    live_.fill(0.f);
    liveBox_ = box;
  }
  const int model = modelIndexOfTypeCode(typeCodeOfDevice(box));
  if (model < 0 || model >= kModelCount) return;
  const float fullScale = kDeviceCatalogue[model].fullScale;
  // Keeps the index within live_ even when a box reports more inputs than the strip can show.
  const int inputs = std::min(inputCountOfDevice(box), kMaxInputs);
  for (int k = 0; k < kLiveRecords; ++k) {
    const uint8_t* record = packet.data + k * kLiveRecordBytes;
    if (record[kLiveFlagsByte] == 0) break;
    // Sub-input 0 only: byte 1 is the input shifted up by one.
    const uint8_t named = record[kLiveInputByte];
    // A value of 4 names input 2; 5 is a sub-input and is skipped, as is 16 or more. Skipping goes
    // on to the next record, whereas zero flags end the list.
    if (named >= 16 || (named & 1) != 0) continue;
    const int input = named >> 1;
    if (input >= inputs) continue;
    // Low byte first: 0x34 then 0x12 gives 0x1234, or 4660. With a full scale of 9320 the bar
    // would stand at 0.5; larger readings stop at 1, and a full scale of 0 gives 0 instead of a
    // division by zero.
    const int raw = record[kLiveValueByte] | record[kLiveValueByte + 1] << 8;
    live_[size_t(input)] = fullScale > 0 ? std::clamp(float(raw) / fullScale, 0.f, 1.f) : 0.f;
  }
}

void StandInEditor::updateInputStrip() {
  if (!inputs_) return;
  const int box = currentDevice.load();
  const bool present = box >= 0 && box < deviceCount.load();
  const int count = present ? std::min(inputCountOfDevice(box), kMaxInputs) : 0;
  // The current box can also change outside selectDevice, so ownership of live_ is checked here
  // again.
  if (box != liveBox_) {
    live_.fill(0.f);
    liveBox_ = box;
  }
  const int current = count > 0 ? currentInput.load() : -1;
  // The strip is redrawn just when something it shows has changed, since this runs at each working
  // idle.
  if (count != inputs_->count || current != inputs_->current || live_ != inputs_->values) {
    inputs_->count = count;
    inputs_->current = current;
    inputs_->values = live_;
    inputs_->invalid();
  }
}

void StandInEditor::selectInput(int input) {
  const int box = currentDevice.load();
  if (box < 0 || box >= deviceCount.load() || input < 0 || input >= inputCountOfDevice(box)) return;
  // The frame round the bar moves at once, without waiting for the box to answer.
  currentInput = input;
  // The input goes out twice, as a fraction of 127 and as a plain number: input 2 is about 0.0157
  // and 2.
  sendDeviceCommand(CommandCode::SelectInput, float(input) / 127.f, box, uint8_t(input), false, 0);
  updateInputStrip();
}

CRect StandInEditor::inputArea(int input) const {
  return inputs_ ? inputs_->barArea(input) : CRect();
}

float StandInEditor::liveValue(int input) const {
  return input >= 0 && input < kMaxInputs ? live_[size_t(input)] : 0.f;
}

void StandInEditor::setUiScale(float scale) {
  if (scale == uiScale_) return;
  uiScale_ = scale;
  // The rebuild is left to the next idle, so a new size and a new scale set together cost one
  // layout. Without a frame nothing is stale, as build uses the new scale.
  layoutStale_ = frame_ != nullptr;
}

void StandInEditor::resizeFrame(int width, int height) {
  width_ = width;
  height_ = height;
  // The size is kept even while closed, for the next build.
  if (!frame_) return;
  frame_->setSize(width, height);
  layoutStale_ = true;
}

void StandInEditor::valueChanged(CControl* control) {
  if (!control) return;
  const int32_t tag = control->getTag();
  if (tag == kCloseWindowTag) {
    closeWindow();
  } else if (tag == kMaximizeWindowTag) {
    actions_.toggleMaximized();
  } else if (tag == kMinimizeWindowTag) {
    actions_.minimize();
  } else if (tag == kTopMostTag) {
    // Without force, a press that asks for the present state does nothing.
    actions_.setTopMost(control->getValue() > 0.5f, false);
  } else if (tag == kRestoreInterfacesTag) {
    // True means that a valid maker id was set, even if no port took the message; without one, no
    // notice appears.
    if (actions_.sendRestartSysEx()) showReconnectNotice();
  } else if (tag == kDeviceSelectorTag) {
    // The selector's value is the box number over 127, rounded back by the added half: 3/127
    // becomes 3.5 and is cut to 3.
    selectDevice(int(control->getValue() * 127.f + 0.5f));
  } else if (tag == kResetInputTag) {
    // No model to reset here: the box resets its current input itself.
    const int box = currentDevice.load();
    const int input = currentInput.load();
    if (box >= 0 && box < deviceCount.load() && input >= 0 && input < kMaxInputs)
      sendDeviceCommand(CommandCode::ResetInput, control->getValue(), box, uint8_t(input), false,
                        0);
  }
}

VLButton* StandInEditor::windowButton(int32_t tag) const {
  // The pointers are null while the editor is closed, so the search then ends with null.
  for (VLButton* b : buttons_)
    if (b && b->getTag() == tag) return b;
  return nullptr;
}
