#include "ui/toolkit/vl_confirmation.h"

#include "ui/toolkit/vl_control_tags.h"

using namespace VSTGUI;

namespace {
constexpr float kMessageFontSize = 12.f;
constexpr float kButtonFontSize = 10.f;
// The buttons: 30 % x 20 % of their bottom quarter, at its top next to the middle, narrowed to
// 90 % about their centre.
constexpr double kButtonWidth = 0.3;
constexpr double kButtonHeight = 0.2;
constexpr double kButtonNarrowing = 0.9;
// The question fills the lowest fifth of the top half; the dark band the middle 30 %.
constexpr double kMessageHeight = 0.2;
constexpr double kBandHeight = 0.3;
// Nothing of the question shows beyond this length.
constexpr size_t kQuestionLimit = VLTextLabel::kMaxTextLength;
}  // namespace

VLConfirmation::VLConfirmation(const CRect& rect, IControlListener* listener, float baseUnit)
    : VLContainer(rect, baseUnit, listener, nullptr) {
  setBackgroundColor(withAlpha(kBlackCColor, 0.9));
}

VLConfirmation::VLConfirmation(const VLConfirmation& o)
    : VLContainer(o),
      IControlListener(o),
      notifyOnCancel(o.notifyOnCancel),
      answer(o.answer),
      question(o.question) {
  // The kit copied the children, which still report to the original: the copy builds its own.
  removeAll(true);
  built_ = false;
}

VLConfirmation::~VLConfirmation() {
  if (promptControl) promptControl->forget();
  promptControl = nullptr;
  promptListener = nullptr;
}

void VLConfirmation::childrenRemoved() {
  messageLabel = nullptr;
  okButton = nullptr;
  cancelButton = nullptr;
  panel = nullptr;
}

VLTextButton* VLConfirmation::makeButton(const CRect& rect, const char* caption, int32_t tag,
                                         const CColor& colour) {
  auto* button = new VLTextButton(rect, this, tag, caption, getScaledUnit(), kWhiteCColor,
                                  withAlpha(colour, 0.3), colour, kButtonFontSize, nullptr, nullptr,
                                  nullptr, nullptr, VLTextButton::kStyleRoundFrame);
  button->finishAfterPress = true;
  button->setFlashColor(blendColors(kWhiteCColor, kWhiteCColor, 0.1));
  // The listener may remove and destroy the overlay with its buttons.
  button->stopAfterNotify = true;
  return button;
}

void VLConfirmation::createChildren() {
  const float u = getScaledUnit();
  const CRect view(0, 0, getWidth(), getHeight());
  panel = new VLRoundPanel(scaleRect(view, 1., kBandHeight, kAlignCenter), kBlackCColor,
                           kBlackCColor, 1.f, 2.f, u);
  addView(panel);
  const CRect top = scaleRect(view, 1., 0.5, kAlignTopLeft);
  messageLabel = new VLTextLabel(scaleRect(top, 1., kMessageHeight, kAlignBottomCenter),
                                 question.c_str(), kMessageFontSize, u, false, kWhiteCColor);
  addView(messageLabel);

  const CRect bottomLeft = scaleRect(view, 0.5, 0.5, kAlignBottomLeft);
  CRect bottomRight(bottomLeft);
  bottomRight.offset(bottomLeft.getWidth(), 0);
  okButton =
      makeButton(scaleRect(scaleRect(bottomLeft, kButtonWidth, kButtonHeight, kAlignTopRight),
                           kButtonNarrowing, 1., kAlignCenter),
                 "OK", zd::kOkTag, kGreenCColor);
  okButton->notifyOnRelease = true;
  addView(okButton);
  cancelButton =
      makeButton(scaleRect(scaleRect(bottomRight, kButtonWidth, kButtonHeight, kAlignTopLeft),
                           kButtonNarrowing, 1., kAlignCenter),
                 "Cancel", zd::kCancelTag, kYellowCColor);
  addView(cancelButton);
}

void VLConfirmation::prompt(CControl* control, IControlListener* listener, const char* text) {
  if (control) control->remember();
  if (promptControl) promptControl->forget();
  promptControl = control;
  promptListener = listener;
  question = text ? std::string(text).substr(0, kQuestionLimit) : std::string();
  if (messageLabel) messageLabel->setText(question.c_str(), true);
  answer = kNoAnswer;
  holdTheWindow(true);
}

void VLConfirmation::holdTheWindow(bool hold) {
  CFrame* frame = getFrame();
  if (frame == nullptr) return;
  if (hold)
    frame->setModalView(this);
  else if (frame->getModalView() == this)
    frame->setModalView(nullptr);
}

bool VLConfirmation::attached(CView* parent) {
  if (!VLContainer::attached(parent)) return false;
  if (!isAnswered()) holdTheWindow(true);
  return true;
}

bool VLConfirmation::seenAt(const CPoint& where) const {
  CFrame* frame = getFrame();
  if (frame == nullptr) return true;
  CPoint p(where);
  localToFrame(p);
  for (const CView* v = frame->getViewAt(p, true, true); v != nullptr; v = v->getParentView())
    if (v == this) return true;
  return false;
}

void VLConfirmation::showOnTop() {
  CFrame* frame = getFrame();
  if (frame == nullptr) return;
  CView* layer = this;
  while (layer->getParentView() != nullptr && layer->getParentView() != frame)
    layer = layer->getParentView();
  frame->changeViewZOrder(layer, frame->getNbViews());
  invalid();
}

CMouseEventResult VLConfirmation::onMouseDown(CPoint& where, const CButtonState& buttons) {
  const bool firstPressElsewhere = buttons.isDoubleClick() && pressesTaken == 0;
  ++pressesTaken;
  // A view laid over the window since the question came (a page, a notice) may cover it: a press
  // then answers nothing and shows the question again.
  const bool covered =
      !seenAt(getViewSize().getCenter()) || (getViewSize().pointInside(where) && !seenAt(where));
  if (!isAnswered() && covered) {
    showOnTop();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
  if (!isAnswered() && !firstPressElsewhere) {
    const CMouseEventResult result = VLContainer::onMouseDown(where, buttons);
    if (result != kMouseEventNotImplemented && result != kMouseEventNotHandled) return result;
  }
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

int32 VLConfirmation::onKeyDown(VstKeyCode& key) {
  if (key.virt == VKEY_ESCAPE) {
    if (!isAnswered() && cancelButton) valueChanged(cancelButton);
    return 1;
  }
  if (key.virt == VKEY_RETURN || key.virt == VKEY_ENTER) return 1;
  return -1;
}

void VLConfirmation::valueChanged(CControl* control) {
  // The listeners may remove and destroy the overlay: it stays alive to the end of the answer.
  CBaseObjectGuard guard(this);
  if (isAnswered()) return;
  const bool ok = control && control == okButton;
  // OK answers on release: a press slid off the button and released elsewhere left its value
  // at 0, and is no answer. The question stays open.
  if (ok && okButton->getValue() < 0.5f) return;
  if (ok) {
    if (cancelButton) cancelButton->setMouseEnabled(false);
    answer = kOk;
  } else {
    if (okButton) okButton->setMouseEnabled(false);
    answer = kCancel;
  }
  holdTheWindow(false);
  // The click that answered is the question's to its end: its release, and a double click's
  // second press after the question went, reach nothing beneath.
  if (CFrame* frame = getFrame()) frame->keepRestOfClick();
  CControl* answered = ok ? okButton : cancelButton;
  if (answered) {
    SharedPointer<CControl> keep(answered);
    if (IControlListener* listener = getChildListener()) listener->valueChanged(answered);
  }
  if (!ok && !notifyOnCancel) return;
  if (promptListener && promptControl) {
    SharedPointer<CControl> keep(promptControl);
    promptListener->valueChanged(promptControl);
  }
}
