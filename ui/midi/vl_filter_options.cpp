/*
 * Builds a column of check boxes from a fixed table and ties each one to a bit of the monitor's
 * filter mask. Ticking a box changes the mask directly, while setFromMask goes the other way and
 * copies a mask into the boxes. The mask is held outside the pop-up, so the choices outlast its
 * closing and createChildren shows them again.
 */
#include "ui/midi/vl_filter_options.h"

#include "ui/artwork/catalogue.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/midi/monitor_filter.h"
#include "ui/toolkit/vl_text_label.h"

using namespace VSTGUI;

namespace {
// The rows fill this much of the pop-up, centred; the title and the eleven boxes take a twelfth
// of it each.
constexpr double kAreaWidth = 0.98;
constexpr double kAreaHeight = 0.95;
constexpr int kRowCount = kMonitorKindCount + 1;
constexpr float kFontSize = 9.f;
}  // namespace

VL_Filter_Options::VL_Filter_Options(const CRect& rect, float baseUnit,
                                     IControlListener* childListener, VLTipMan* tipManager)
    : VLContainer(rect, baseUnit, childListener, tipManager) {}

void VL_Filter_Options::createChildren() {
  const float u = getScaledUnit();
  const CRect area =
      scaleRect(CRect(0, 0, getWidth(), getHeight()), kAreaWidth, kAreaHeight, kAlignCenter);
  const double rowHeight = area.getHeight() / kRowCount;
  // Row 0 is the title and box i takes row i + 1. With an area 228 high the rows are 19 high, so
  // box 2 covers 57 to 76 below the area's top.
  auto rowRect = [&](int row) {
    return CRect(area.left, area.top + rowHeight * row, area.right,
                 area.top + rowHeight * (row + 1));
  };

  title = new VLTextLabel(rowRect(0), "Messages to filter", kFontSize, u, true, kWhiteCColor);
  title->setBackColor(withAlpha(kWhiteCColor, 0.1));
  title->setFrameColor(kNoColor);
  addView(title);

  VLPathContainer* icons = artwork ? &artwork->svg_midi_modes : nullptr;
  for (int i = 0; i < kMonitorKindCount; ++i) {
    const Row& row = kRows[i];
    auto* box = new VLSVG_OptionCheckBox(rowRect(i + 1), this, row.kind, row.caption, icons, u,
                                         getTipManager(), 1.f);
    box->setElementId(row.icon);
    box->setFontSize(kFontSize);
    if (row.kind == kKindControlChange) box->setFillColor(kWhiteCColor);
    boxes[i] = box;
    addView(box);
  }
  setFromMask(monitorFilterMask);
}

// Clearing the pointers makes checkBox return null, and flashKind do nothing, until the boxes are
// built again.
void VL_Filter_Options::childrenRemoved() {
  title = nullptr;
  for (auto*& box : boxes) box = nullptr;
}

// The tag is the bit's value, not its number: a mask of 5 becomes 7 when the box with tag 2 is
// ticked and 5 again when it is cleared.
void VL_Filter_Options::valueChanged(CControl* control) {
  const int tag = control->getTag();
  if (control->getValue() > 0.f)
    monitorFilterMask |= tag;
  else
    monitorFilterMask &= ~tag;
}

void VL_Filter_Options::setFromMask(int mask) {
  for (int i = 0; i < kMonitorKindCount; ++i)
    if (boxes[i]) boxes[i]->setValue((mask & kRows[i].kind) != 0 ? 1.f : 0.f);
}

VLSVG_OptionCheckBox* VL_Filter_Options::checkBox(int kind) const {
  for (int i = 0; i < kMonitorKindCount; ++i)
    if (kRows[i].kind == kind) return boxes[i];
  return nullptr;
}

void VL_Filter_Options::flashKind(const MonitorRecord& record) {
  if (VLSVG_OptionCheckBox* box = checkBox(zd::monitorKindOf(record))) box->triggerFlash();
}
