#include "ui/toolkit/vl_stacked_numeric_text_edit.h"

using namespace VSTGUI;

namespace {
// The caption takes the top 45 % of the view.
constexpr double kCaptionHeight = 0.45;
// The field's area: 46 % of the height at the bottom, raised by 15 % of its own height; the field
// takes the middle 55 % of its width and the arrows 22.275 % at either end.
constexpr double kFieldAreaHeight = 0.46;
constexpr double kFieldAreaLift = -0.15;
constexpr double kFieldWidth = 0.55;
constexpr double kArrowWidth = 0.22275;
constexpr double kArrowHeight = 0.8;
const CColor kPanelColour(255, 255, 255, 16);
const CColor kCaptionColour = VLDrawTools::blendColors(kWhiteCColor, kBlackCColor, 0.25);
}  // namespace

void VLStackedNumericTextEdit::createChildren() {
  const double u = getScaledUnit();
  const CRect view(0, 0, getWidth(), getHeight());
  // A colour the owner set before the children were built is kept.
  addView(makePanel(view, colourSet ? colour : kPanelColour));

  const CRect captionArea = scaleRect(view, 1., kCaptionHeight, kAlignTopLeft);
  captionButton =
      new VLTextButton(insetRect(captionArea, u, u, kAlignCenter), this, tag, caption,
                       static_cast<float>(u), kCaptionColour, kNoColor, kNoColor, captionFontSize,
                       getTipManager(), nullptr, nullptr, nullptr, VLTextButton::kStyleRoundFrame);
  captionButton->setMouseEnabled(false);
  captionButton->setBodyHidden(true);
  captionButton->setValue(1.f);

  CRect below(view);
  below.top += captionArea.getHeight();
  router = new VLMouseEventRouter(insetRect(below, u, u, kAlignCenter), static_cast<float>(u));
  router->setMouseEnabled(true);
  addView(router);

  const CRect area = scaleRect(view, 1., kFieldAreaHeight, kAlignBottomCenter, kFieldAreaLift);
  addView(makeField(scaleRect(area, kFieldWidth, 1., kAlignCenter)));
  addView(makeArrow(scaleRect(area, kArrowWidth, kArrowHeight, kAlignLeft), VLControlArrow::kLeft));
  addView(makeArrow(scaleRect(area, kArrowWidth, kArrowHeight, kAlignRightMiddle),
                    VLControlArrow::kRight));
  addView(captionButton);  // last: on top
  finishChildren();
}
