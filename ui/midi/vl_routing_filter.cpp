/*
 * Shows a port's message filter as a grid of check boxes and keeps its bits in mask. A change of a
 * box is sent to the current box as a port filter command, then stored in mask, then passed on to
 * the child listener, while setMask loads a mask without sending a command itself. The title text
 * and mask are stored apart from the children, so both can be set before createChildren uses them.
 */
#include "ui/midi/vl_routing_filter.h"

#include "device/box_sends.h"
#include "device/command.h"
#include "device/selection.h"
#include "ui/artwork/catalogue.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/toolkit/vl_text_label.h"

using namespace VSTGUI;

namespace {
constexpr double kAreaWidth = 0.98;
constexpr double kAreaHeight = 0.95;
constexpr float kFontSize = 9.f;
constexpr const char* kTitleText = "Messages to filter";
// Each check box is this many design units smaller than its cell, in width and in height.
constexpr double kCellInset = 2;
constexpr int kControlChangeBit = 10;
}  // namespace

VL_Routing_Filter::VL_Routing_Filter(const CRect& rect, float baseUnit,
                                     IControlListener* childListener, VLTipMan* tipManager)
    : VLContainer(rect, baseUnit, childListener, tipManager) {}

void VL_Routing_Filter::createChildren() {
  const float u = getScaledUnit();
  const CRect area =
      scaleRect(CRect(0, 0, getWidth(), getHeight()), kAreaWidth, kAreaHeight, kAlignCenter);
  // The division rounds up and the title adds one row: 11 kinds in 2 columns would need 6 + 1 = 7.
  // columns must not be zero.
  const int rows = (kKinds + columns - 1) / columns + 1;
  const double rowHeight = area.getHeight() / rows;
  const double columnWidth = area.getWidth() / columns;

  title = new VLTextLabel(CRect(area.left, area.top, area.right, area.top + rowHeight),
                          titleText.empty() ? kTitleText : titleText.c_str(), kFontSize, u, true,
                          kWhiteCColor);
  title->setBackColor(withAlpha(kWhiteCColor, 0.1));
  title->setFrameColor(kNoColor);
  addView(title);

  VLPathContainer* icons = artwork ? &artwork->svg_midi_modes : nullptr;
  for (int i = 0; i < kKinds; ++i) {
    const Kind& k = kKindTable[i];
    // Table columns count from 1. Row 0 is the title's, so a table row of 1 lies just below it.
    const double left = area.left + (k.column - 1) * columnWidth;
    const double top = area.top + k.row * rowHeight;
    const CRect cell =
        insetRect(CRect(left, top, left + columnWidth, top + rowHeight), kCellInset * u);
    auto* box = new VLSVG_OptionCheckBox(cell, this, k.bit, k.caption, icons, u, nullptr, 1.f);
    box->setElementId(k.icon);
    box->setFontSize(kFontSize);
    if (k.bit == kControlChangeBit) box->setFlashColor(kWhiteCColor);
    boxes[i] = box;
    addView(box);
  }
  setMask(mask);
}

void VL_Routing_Filter::childrenRemoved() {
  title = nullptr;
  for (auto*& box : boxes) box = nullptr;
}

void VL_Routing_Filter::valueChanged(CControl* control) {
  const int bit = control->getTag();
  // The tag is a bit's number and serves as a shift count below, so a value out of range is
  // dropped before anything is sent, stored or passed on.
  if (bit < 0 || bit >= kTagLimit) return;
  const bool on = control->getValue() > 0.f;
  zd::sendToCurrentBox(CommandCode::SetPortFilter, on ? 1.f : 0.f, uint8_t(port), uint8_t(bit));
  if (on)
    mask |= 1u << bit;
  else
    mask &= ~(1u << bit);
  if (IControlListener* listener = getChildListener()) listener->valueChanged(control);
}

// Bits without a check box stay in mask. A mask of 0x400 has only bit 10 set, so only that bit's
// box would be ticked.
void VL_Routing_Filter::setMask(uint32_t newMask) {
  mask = newMask;
  for (int i = 0; i < kKinds; ++i)
    if (boxes[i]) boxes[i]->setValue((mask >> kKindTable[i].bit) & 1u ? 1.f : 0.f);
}

void VL_Routing_Filter::setTitle(const char* portName) {
  // A null name leaves the part before the dash empty.
  titleText = std::string(portName ? portName : "") + " - " + kTitleText;
  if (title) title->setText(titleText.c_str(), true);
}

VLSVG_OptionCheckBox* VL_Routing_Filter::checkBox(int bit) const {
  for (int i = 0; i < kKinds; ++i)
    if (kKindTable[i].bit == bit) return boxes[i];
  return nullptr;
}
