/*
 * Paints a box's picture in its enclosure colour and passes presses on to the listener. The model
 * byte selects both the picture and, together with the configuration version, the colour. Setters
 * store the new state and mark the icon dirty, and the next drawContent works out picture, colour
 * and underline afresh from it.
 */
#include "ui/inputs/device_icon.h"

#include "device/catalogue.h"
#include "ui/artwork/catalogue.h"
#include "ui/inputs/help_press.h"

using namespace VSTGUI;

// A null control or one without a listener is skipped, and the press still counts as handled.
CMouseEventResult reportClickToListener(CControl* control) {
  if (control && control->getListener()) control->getListener()->valueChanged(control);
  return kMouseEventHandled;
}

DeviceIcon::DeviceIcon(const CRect& rect, IControlListener* listener, int32_t tag, float baseUnit)
    : VLControl(rect, listener, tag, baseUnit) {}

DeviceIcon::~DeviceIcon() { artwork = nullptr; }

void DeviceIcon::setColour(uint8_t modelAndColour) {
  if (modelByte == modelAndColour) return;
  modelByte = modelAndColour;
  setDirty(true);
}

void DeviceIcon::setConfigVersion(uint8_t version) {
  if (configVersion == version) return;
  // The index is taken before and after the store, so a new version that leaves the colour as it
  // was causes no repaint.
  const int before = shownColourIndex();
  configVersion = version;
  if (shownColourIndex() != before) setDirty(true);
}

bool DeviceIcon::setChosen(bool c) {
  if (chosen == c) return false;
  chosen = c;
  setDirty(true);
  return true;
}

int DeviceIcon::shownColourIndex() const {
  return colourIndexOf(currentColourOrder(configVersion, modelByte));
}

// The result points into the artwork catalogue, which must outlive its use. With null, drawContent
// skips the picture but can still underline.
VLPathContainer* DeviceIcon::picture() const {
  if (!artwork) return nullptr;
  switch (modelFamily(modelIndexOf(modelByte))) {
    case ModelFamily::ZD: return &artwork->svg_zd_back;
    case ModelFamily::ZDT: return &artwork->svg_zdt;
    case ModelFamily::ZDX: return &artwork->svg_zdx;
    case ModelFamily::ZDXN4: return &artwork->svg_zdxn4_front;
    default: return nullptr;
  }
}

//------------------------------------------------------------------------------------------------
CMouseEventResult DeviceIcon::onMouseDown(CPoint& where, const CButtonState& buttons) {
  // The help press is tested first, so a press it takes does not also reach the listener.
  if (zd::inputs::toggleHelpOnRightPress(*this, where, buttons)) return kMouseEventHandled;
  return reportClickToListener(this);
}

CMouseEventResult DeviceIcon::onMouseEntered(CPoint& where, const CButtonState& buttons) {
  if (!isHovered()) {
    setHovered(true);
    if (!isShown()) setShown(true);
  }
  return kMouseEventHandled;
}

CMouseEventResult DeviceIcon::onMouseExited(CPoint& where, const CButtonState& buttons) {
  setHovered(false);
  return kMouseEventHandled;
}

void DeviceIcon::drawContent(CDrawContext* context) {
  const CRect view = getViewSize();
  if (VLPathContainer* p = picture()) {
    zd::artwork::DrawOptions o;
    o.colour = deviceColour(shownColourIndex());
    o.tintMode = kTintHover;
    // Not built yet: the catalogue builds it, and the icon tries again.
    if (!p->draw(context, scaleRect(view, 0.9, 0.9), o)) setDirty(true);
  }
  // Chosen wins over hovered, so the chosen icon keeps its opaque red under the pointer; with
  // neither, no line is drawn.
  CColor underline = kNoColor;
  if (chosen)
    underline = CColor(255, 0, 0, 255);
  else if (isHovered())
    underline = withAlpha(CColor(255, 0, 0, 255), 0.7);
  if (underline == kNoColor) return;
  const CRect line = scaleRect(view, 0.6, 0.9);
  context->setFrameColor(underline);
  context->setLineWidth(getScaledUnit());
  context->drawLine(line.getBottomLeft(), line.getBottomRight());
}
