/*
 * Shows the models as equal rows of text and turns a left click in a row into that model's type
 * code. Only the code is stored, not the row: drawing compares it with each row's code, so a code
 * that belongs to no row highlights nothing.
 */
#include "firmware/device_type.h"

#include "device/catalogue.h"

using namespace VSTGUI;

namespace {
constexpr CColor kSelectedText{255, 255, 255, 255};
constexpr CColor kOtherText{127, 127, 127, 255};
constexpr double kFontSize = 11;
}  // namespace

DeviceType::DeviceType(const CRect& rect, IControlListener* listener, int32_t tag, float baseUnit)
    : VLControl(rect, listener, tag, baseUnit),
      VLFontExt("Arial", kFontSize, VLExt::scaledUnitSource()) {}

DeviceType::DeviceType(const DeviceType& other)
    : VLControl(other), VLFontExt(other), typeCode_(other.typeCode_) {}

void DeviceType::setTypeCode(int typeCode) {
  if (typeCode == typeCode_) return;
  typeCode_ = typeCode;
  setDirty();
}

CMouseEventResult DeviceType::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!isEnabled()) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  const CRect& r = getViewSize();
  const double rowHeight = r.getHeight() / kRows;
  // The height check keeps a flat view from dividing by zero. The bottom edge is not tested here,
  // the row bound below does that.
  if (buttons.isLeftButton() && rowHeight > 0 && where.x >= r.left && where.x < r.right &&
      where.y >= r.top) {
    // In a view 260 high a row is 20, so a click 110 below the top gives row 5.
    const int row = int((where.y - r.top) / rowHeight);
    if (row >= 0 && row < kRows) {
      setTypeCode(typeCodeOfModel(row));
      if (notifyListenerMayStop()) return kMouseMoveEventHandledButDontNeedMoreEvents;
    }
  }
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void DeviceType::drawContent(CDrawContext* context) {
  // Disabled (while a firmware update runs) the choice is drawn faded.
  const float alpha = context->getGlobalAlpha();
  if (!isEnabled()) context->setGlobalAlpha(alpha * 0.4f);
  updateFont();
  context->setFont(getFont());
  const CRect& r = getViewSize();
  const double rowHeight = r.getHeight() / kRows;
  for (int row = 0; row < kRows; ++row) {
    // Zeroed first, so that the model code is appended to an empty string.
    char code[16] = {};
    appendModelCode(code, sizeof code, row);
    const CRect cell(r.left, r.top + row * rowHeight, r.right, r.top + (row + 1) * rowHeight);
    context->setFontColor(typeCodeOfModel(row) == typeCode_ ? kSelectedText : kOtherText);
    context->drawString(code, cell, kCenterText);
  }
  context->setGlobalAlpha(alpha);
}
