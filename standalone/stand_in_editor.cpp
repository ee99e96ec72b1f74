#include "standalone/stand_in_editor.h"

#include <string>

#include "device/selection.h"
#include "standalone/vl_top_most.h"
#include "standalone/vl_window_buttons.h"
#include "standalone/window_tags.h"
#include "ui/toolkit/vl_close_button.h"
#include "ui/toolkit/vl_tilebar.h"

using namespace VSTGUI;

namespace {

// The window's top strip (where the buttons sit) as a fraction of the height, and the close
// button's share of that strip; each further button stands 1.2 button widths to the left.
constexpr double kTopStripFraction = 0.16288;
constexpr double kButtonWidthFraction = 0.04;
constexpr double kButtonHeightFraction = 0.35;
constexpr double kButtonStep = 1.2;
constexpr double kIconAlpha = 0.8;

const CColor kBodyColour{38, 41, 46, 255};
const CColor kTitleColour{235, 235, 235, 255};
const CColor kStatusColour{160, 166, 173, 255};
const CColor kOnTopColour{90, 200, 120, 255};
const CColor kOffTopColour{150, 150, 150, 255};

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

  int boxes = 0;
};

StandInEditor::StandInEditor(StandaloneWindowActions& actions) : actions_(actions) {}

StandInEditor::~StandInEditor() { close(); }

std::unique_ptr<StandaloneEditor> StandInEditor::make(StandaloneWindowActions& actions) {
  return std::make_unique<StandInEditor>(actions);
}

void StandInEditor::setWindowSize(int width, int height) {
  width_ = width;
  height_ = height;
}

void StandInEditor::build() {
  frame_ = new CFrame(CRect(0, 0, width_, height_), this);
  frame_->setBackgroundColor(kBodyColour);
  const CRect layout(0, 0, width_, height_);
  const float unit = uiScale_;

  background_ = new StandInBackground(layout, kBodyColour, kBodyColour, 0.f, 0.f, unit);
  background_->fillColor = kBodyColour;
  frame_->addView(background_);

  const CRect strip = VLDrawTools::scaleRect(layout, 1., kTopStripFraction, kAlignTopLeft);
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
  top->setValue(actions_.isTopMost() ? 1.f : 0.f);
  buttons_[3] = top;
  for (VLButton* b : buttons_) frame_->addView(b);
  shownBoxes_ = -1;
}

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
  frame_ = nullptr;
  background_ = nullptr;
  for (VLButton*& b : buttons_) b = nullptr;
  frame->close();
}

void StandInEditor::idle() {
  if (!frame_ || moving_) return;
  const int boxes = deviceCount.load();
  if (boxes != shownBoxes_) {
    shownBoxes_ = boxes;
    background_->boxes = boxes;
    background_->invalidateCache();
    background_->invalid();
  }
  if (redrawCountdown_ >= 0 && redrawCountdown_-- == 0) frame_->invalid();
  frame_->idle();
}

void StandInEditor::resizeFrame(int width, int height) {
  width_ = width;
  height_ = height;
  if (frame_) frame_->setSize(width, height);
}

void StandInEditor::valueChanged(CControl* control) {
  if (!control) return;
  const int32_t tag = control->getTag();
  if (tag == kCloseWindowTag) {
    actions_.requestQuit();
  } else if (tag == kMaximizeWindowTag) {
    actions_.toggleMaximized();
  } else if (tag == kMinimizeWindowTag) {
    actions_.minimize();
  } else if (tag == kTopMostTag) {
    actions_.setTopMost(control->getValue() > 0.5f, false);
  }
}

VLButton* StandInEditor::windowButton(int32_t tag) const {
  for (VLButton* b : buttons_)
    if (b && b->getTag() == tag) return b;
  return nullptr;
}
