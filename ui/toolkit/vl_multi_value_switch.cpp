/*
 * Keeps a fixed-size table of entries, each with a drawn name, a tip text and a byte value, and
 * steps through it on left presses. The selected index is the central state: select() stores it,
 * derives the control value from it, refreshes the tip and marks the view dirty, and the other
 * ways of choosing an entry go through it. Painting reads the same index for the caption and for
 * the brighter dot.
 */
#include "ui/toolkit/vl_multi_value_switch.h"

#include <cstring>
#include "ui/toolkit/vl_text_util.h"

using namespace VSTGUI;

namespace {
// The caption font: "Arial" 9 x scaled unit.
constexpr double kFontSize = 9.;
// The press pulse of a click.
constexpr int32_t kClickPulseMs = 30;
constexpr float kClickPulseStep = 0.25f;

}  // namespace

VLMultiValueSwitch::VLMultiValueSwitch(const CRect& rect, IControlListener* listener, int32_t tag,
                                       float baseUnit, const char* tipTitle, VLTipMan* tipManager)
    : VLButton(rect, listener, tag, baseUnit, tipTitle, tipManager, nullptr, nullptr),
      VLFontExt("Arial", kFontSize, VLExt::scaledUnitSource()) {}

VLMultiValueSwitch::VLMultiValueSwitch(const VLMultiValueSwitch& o)
    : VLButton(o),
      VLFontExt(o),
      selected(o.selected),
      count(o.count),
      limit(o.limit),
      body(o.body),
      dots(o.dots) {
  // The copied font part brings the original's unit source with it; this points it at the copy's
  // own, so that its font follows its own scale.
  VLFontExt::scaledUnitSource = VLExt::scaledUnitSource();
  // The sizeof covers the whole table only because these members are arrays; as pointers they
  // would need a deep copy.
  std::memcpy(names, o.names, sizeof names);
  std::memcpy(texts, o.texts, sizeof texts);
  std::memcpy(values, o.values, sizeof values);
}

// An index outside the table gives an empty string, not null, so callers can use the result
// untested.
const char* VLMultiValueSwitch::getName(int32_t index) const {
  return index >= 0 && index < count ? names[index] : "";
}

const char* VLMultiValueSwitch::getEntryText(int32_t index) const {
  return index >= 0 && index < count ? texts[index] : "";
}

void VLMultiValueSwitch::setBody(bool on) {
  if (on == body) return;
  body = on;
  setDirty(true);
}

void VLMultiValueSwitch::setDots(bool on) {
  if (on == dots) return;
  dots = on;
  setDirty(true);
}

//------------------------------------------------------------------------------------------------
bool VLMultiValueSwitch::appendEntry(const char* name, const char* text) {
  // Fills the slot at index count without claiming it. The caller stores the byte value in the
  // same slot and then calls entryAdded, which makes the entry count. A full table is refused
  // before anything is written.
  if (count >= kMaxEntries) return false;
  zd::copyUtf8Bounded(names[count], kNameSize, name);
  zd::copyUtf8Bounded(texts[count], kTextSize, text);
  return true;
}

void VLMultiValueSwitch::entryAdded() {
  // Raised before the first selection, because updateTip ignores an index that is not below count.
  ++count;
  if (selected < 0) select(0);
}

bool VLMultiValueSwitch::addEntry(const char* name, const char* text, uint8_t value) {
  if (!appendEntry(name, text)) return false;
  values[count] = value;
  entryAdded();
  return true;
}

// Does no range check; callers pass an index that is in the table. Dividing by kIndexScale and not
// by count means that adding entries leaves the values of earlier ones unchanged.
void VLMultiValueSwitch::select(int32_t index) {
  selected = index;
  setValue(static_cast<float>(index) / kIndexScale);
  updateTip();
  setDirty(true);
}

void VLMultiValueSwitch::setSelectedIndex(int32_t index) {
  if (index < 0) return;
  // Too high an index lands on the last entry: with four entries, 9 becomes 3. In an empty table
  // this gives -1, which the next test rejects.
  if (index > count - 1) index = count - 1;
  if (index < 0 || index == selected) return;
  select(index);
}

// If several entries share a value, the first one wins; a value not in the table leaves the
// selection alone.
void VLMultiValueSwitch::selectValue(uint8_t value) {
  for (int32_t i = 0; i < count; ++i) {
    if (values[i] != value) continue;
    if (i != selected) select(i);
    return;
  }
}

void VLMultiValueSwitch::updateTip() {
  // An entry with an empty text leaves the previous tip text standing.
  if (selected < 0 || selected >= count || !texts[selected][0]) return;
  zd::copyUtf8Bounded(offText, kTextSize, texts[selected]);
}

//------------------------------------------------------------------------------------------------
CMouseEventResult VLMultiValueSwitch::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!isEnabled() || !isShown()) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  if (buttons.isRightButton() && toggleHelp(where, true)) return kMouseEventHandled;
  if (!buttons.isLeftButton()) return kMouseEventHandled;
  int32_t next = selected + 1;
  if (next >= count) next = 0;
  // With five entries and a limit of 3, presses run 0, 1, 2, 0. A limit of -1 means none, and one
  // above count has no effect.
  if (limit != -1 && next >= limit) next = 0;
  setSelectedIndex(next);
  // setSelectedIndex returns early when the index stays the same, as with a single entry; this
  // call still renews the value and the tip before the listener hears of the press.
  if (selected >= 0) select(selected);
  // A true result ends the press here, before any hover or flash state is touched.
  if (getListener() && notifyListenerMayStop()) return kMouseMoveEventHandledButDontNeedMoreEvents;
  resetMoveCount();
  setHovered(true);
  startFlash(kClickPulseMs, kClickPulseStep);
  if (flashOnPress) {
    getFlash().trigger();
    getFlash().start();
  }
  onHoverStart(0.f);  // the tip shows the off-text: the entry's text
  return kMouseEventHandled;
}

CMouseEventResult VLMultiValueSwitch::onMouseMoved(CPoint& where, const CButtonState&) {
  const CRect& r = getViewSize();
  // The right and bottom edges are outside, so a point on the border between two adjoining views
  // belongs to one of them only.
  if (isEnabled() && where.x >= r.left && where.x < r.right && where.y >= r.top &&
      where.y < r.bottom) {
    ++moveCount;
    // Hover stays suppressed until kHoverMoves moves have been counted inside the view; a press
    // calls resetMoveCount.
    setHoverSuppressed(moveCount < kHoverMoves);
    setHovered(true);
  }
  showValueTip(0.f, 0, isEnabled());
  return isEnabled() ? kMouseEventHandled : kMouseEventNotHandled;
}

CMouseEventResult VLMultiValueSwitch::onMouseEntered(CPoint& where, const CButtonState&) {
  if (!isEnabled()) return kMouseEventNotHandled;
  hideIfOutside(where);
  setHovered(true);
  return kMouseEventNotHandled;
}

CMouseEventResult VLMultiValueSwitch::onMouseExited(CPoint& where, const CButtonState&) {
  onOwnerMouseExited(where);
  setHovered(false);
  return kMouseEventNotHandled;
}

//------------------------------------------------------------------------------------------------
void VLMultiValueSwitch::paint(CDrawContext* context, const CRect& rect) {
  const double u = getScaledUnit();
  const double active = isActiveLook() ? 1. : 0.;
  const double hover = isHovered() ? 1. : 0.;
  if (body) {
    CColor k = isHovered() ? blendColors(fillColor, kWhiteCColor, 0.2) : fillColor;
    // Opacity is 0.5 in the inactive look and 1.0 in the active one.
    k = withAlpha(k, 0.5 * active + 0.5);
    drawRaisedPanel(context, rect, 1., 2. * u, k, 1., bodyGloss, false, isResizing());
  }
  if (count == 0) return;
  updateFont();
  // The caption's opacity adds up: 0.5 at rest, 0.8 when active, 1.0 when active and hovered.
  if (selected >= 0 && selected < count && names[selected][0])
    drawHaloText(context, rect, names[selected], font,
                 withAlpha(kWhiteCColor, 0.5 + 0.3 * active + 0.2 * hover), 1, 0, true);
  // Dots need at least three entries. Each entry then gets one, even those past the limit that
  // presses do not reach.
  if (count <= 2 || !dots) return;
  // For a 100 x 50 view the row shrinks to 70 x 40, then to a strip 70 x 6 at its bottom. Five
  // entries make cells 14 wide, and each dot is 4.8 across, the cell's height times 0.8.
  CRect row = scaleRect(rect, 0.7, 0.8, kAlignCenter);
  row = scaleRect(row, 1., 0.15, kAlignBottomCenter);
  const CRect cell = scaleRect(row, 1. / count, 1., kAlignTopLeft);
  CRect dot = fitAspectRect(scaleRect(cell, 0.8, 0.8, kAlignCenter), 1., kAlignTopLeft);
  // Cell widths are often fractional, and this mode lets the dots sit at such positions.
  context->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
  for (int32_t i = 0; i < count; ++i) {
    context->setFillColor(withAlpha(kWhiteCColor, i == selected ? 0.5 : 0.2));
    context->drawEllipse(dot, kDrawFilled);
    // Steps by the cell's width, not the dot's, which spaces the dots evenly along the row.
    dot.offset(cell.getWidth(), 0);
  }
}
