/*
 * Steps through four rates on a left press and draws the current one as a word over a row of dots.
 * The selection is the state that counts: onMouseDown derives the control value from it and tells
 * the listener, while setSelection changes it silently. Both call update so that the tip text
 * follows.
 */
#include "ui/midi/resolution_selector.h"

#include "ui/toolkit/vl_drawtools.h"

using namespace VSTGUI;

namespace {
constexpr const char* kWords[ResolutionSelector::kRates] = {"Low", "Norm", "High", "Max"};
constexpr const char* kRateTexts[ResolutionSelector::kRates] = {
    "50 values / second", "125 values / second", "250 values / second", "500 values / second"};
constexpr const char* kTitle = "Max Resolution";
constexpr double kFontSize = 9;
constexpr float kValueScale = 255.f;
}  // namespace

ResolutionSelector::ResolutionSelector(const CRect& rect, IControlListener* listener, int32_t tag,
                                       float baseUnit, VLTipMan* tipManager)
    : VLButton(rect, listener, tag, baseUnit, kTitle, tipManager, nullptr, nullptr),
      VLFontExt("Arial", kFontSize, VLExt::scaledUnitSource()) {
  // The base class was given no value texts, so this fills them in from the starting selection.
  update();
}

ResolutionSelector::ResolutionSelector(const ResolutionSelector& other)
    : VLButton(other), VLFontExt(other), selection_(other.selection_) {}

void ResolutionSelector::setSelection(int selection) {
  if (selection == selection_) return;
  selection_ = selection;
  update();
  setDirty(true);
}

void ResolutionSelector::update() {
  if (selection_ < 0 || selection_ >= kRates) return;
  setTexts(kTitle, kRateTexts[selection_], kRateTexts[selection_]);
}

CMouseEventResult ResolutionSelector::onMouseDown(CPoint& where, const CButtonState& buttons) {
  // A right press that toggleHelp does not take falls through to the next test, which swallows it
  // because it is not a left press.
  if (buttons.isRightButton() && toggleHelp(where, true)) return kMouseEventHandled;
  if (!buttons.isLeftButton() || !isEnabled() || !isShown()) return kMouseEventHandled;
  // A selection the box reported outside the rates starts again at the lowest.
  selection_ = selection_ >= 0 && selection_ < kRates - 1 ? selection_ + 1 : 0;
  // Value, tip text and redraw are settled before the listener is told, so it sees a consistent
  // control. The highest rate, selection 3, gives 3 / 255, about 0.0118.
  setValue(float(selection_) / kValueScale);
  update();
  setDirty(true);
  // If the notification returns true, the press ends here and none of the hover, flash or tip
  // steps below run.
  if (getListener() && notifyListenerMayStop()) return kMouseMoveEventHandledButDontNeedMoreEvents;
  resetMoveCount();
  setHovered(true);
  triggerFlash();
  if (tipManager) showValueTip(getValue(), 0, true);
  return kMouseEventHandled;
}

void ResolutionSelector::drawContent(CDrawContext* context) {
  if (!context) return;
  const CRect v = getViewSize();
  updateFont();
  if (selection_ >= 0 && selection_ < kRates)
    drawHaloText(context, v, kWords[selection_], getFont(),
                 VLDrawTools::withAlpha(kWhiteCColor, 0.7));
  // The dots' band is the lowest 15% of the middle 80% of the view, so 0.12 of its height.
  const CRect band = VLDrawTools::scaleRect(VLDrawTools::scaleRect(v, 1, 0.8, kAlignCenter), 1,
                                            0.15, kAlignBottomLeft);
  const double cellWidth = band.getWidth() / kRates;
  for (int k = 0; k < kRates; ++k) {
    const CRect cell(band.left + k * cellWidth, band.top, band.left + (k + 1) * cellWidth,
                     band.bottom);
    const CRect dot = VLDrawTools::fitAspectRect(
        VLDrawTools::scaleRect(cell, 0.8, 0.8, kAlignCenter), 1, kAlignTopLeft);
    context->setFillColor(VLDrawTools::withAlpha(kWhiteCColor, k == selection_ ? 0.5 : 0.2));
    context->drawEllipse(dot, kDrawFilled);
  }
}
