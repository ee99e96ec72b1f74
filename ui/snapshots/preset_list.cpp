/*
 * Draws the snapshot rows and turns mouse input into an action for the listener. Painting measures
 * the row height, which the hit tests, dragging and scroll limit then rely on. Mouse moves keep
 * the hovered row and icon flags current, and the release reads them to choose the action, selects
 * the row and only then notifies. The rows and their selection live in the shared SnapshotList,
 * while scroll position and hover belong to the view.
 */
#include "ui/snapshots/preset_list.h"

#include <algorithm>
#include <string>

#include "device/selection.h"
#include "ui/artwork/catalogue.h"
#include "ui/toolkit/vl_timers.h"

using namespace VSTGUI;

namespace {
constexpr const char* kListTip = "Double-Click to load preset";
// Indexed by the Icon enum, as are kIconShift and the art array in drawRow: a change of the enum's
// order must be made in all of them.
constexpr const char* kIconTips[PresetList::kIconCount] = {"Load Preset", "Overwrite Preset",
                                                           "Rename Preset", "Delete Preset"};
// How far each icon sits left of the delete icon, in icon box widths.
constexpr double kIconShift[PresetList::kIconCount] = {3.6, 2.4, 1.2, 0.0};
constexpr CColor kGrey{0x7F, 0x7F, 0x7F, 255};
constexpr float kFontSize = 11.f;

// The text cut at its end, whole characters at a time, until it fits the width.
std::string fitted(CDrawContext* context, std::string text, double width) {
  while (!text.empty() && context->getStringWidth(text.c_str()) > width) {
    text.pop_back();
    while (!text.empty() && (uint8_t(text.back()) & 0xC0) == 0x80) text.pop_back();
    // Removes the lead byte that is left once its continuation bytes are gone. For the bytes C3 A9
    // the first pop takes A9, and without this step a lone C3 would remain as broken UTF-8.
    if (!text.empty() && uint8_t(text.back()) >= 0xC0) text.pop_back();
  }
  return text;
}
}  // namespace

PresetList::PresetList(const CRect& rect, IControlListener* listener, float baseUnit,
                       SnapshotList& rows, SVGPathView* icons, VLTipMan* tipManager)
    : VLControl(rect, listener, kTag, baseUnit),
      VLFontExt("Arial", kFontSize, VLExt::scaledUnitSource()),
      VLTipExt(this, tipManager, kListTip),
      rows_(rows),
      icons_(icons) {}

// The copy shares the same rows and artwork but starts with its own scroll position, hover and
// action at their defaults.
PresetList::PresetList(const PresetList& o)
    : VLControl(o),
      VLFontExt(o),
      VLTipExt(o),
      rows_(o.rows_),
      icons_(o.icons_),
      textColour_(o.textColour_) {
  // The font and tip parts have to refer to this copy, not to the list it was copied from.
  VLFontExt::scaledUnitSource = VLExt::scaledUnitSource();
  tipOwner = this;
}

CMessageResult PresetList::notify(CBaseObject* sender, IdStringPtr message) {
  if (isTimerTick(sender, hoverTimer, message)) {
    hoverTimer->stop();
    hideTipOnce();
  }
  return kMessageNotified;
}

CRect PresetList::rowRect(int index) const {
  CRect row = scaleRect(getViewSize(), 1.0, 1.0 / kVisibleRows, kAlignTop);
  // Rows are placed relative to the first one shown: with rows 20 high and firstRow_ at 3, row 5
  // starts 40 below the top, and row 2 lies 20 above it.
  row.offset(0, (index - firstRow_) * row.getHeight());
  return row;
}

CRect PresetList::iconRect(const CRect& row, Icon icon, bool under) const {
  const CRect inner = scaleRect(row, 0.97, 1.0, kAlignCenter);
  const double h = row.getHeight();
  CRect box(inner.right - 1.3 * h, inner.bottom - h, inner.right, inner.bottom);
  box = scaleRect(box, 0.9, 0.9, kAlignCenter);
  // The shift counts in widths of the already reduced box: a row 20 high gives a box of 26,
  // reduced to 23.4, so the load icon moves 3.6 * 23.4 = 84.24 to the left.
  box.offset(-kIconShift[icon] * box.getWidth(), 0);
  // The icon grows a little under the mouse.
  const double shrink = 6 * getScaledUnit() - (under ? 4 : 0);
  return insetRect(box, shrink, shrink, kAlignCenter);
}

int PresetList::lastFirstRow() const {
  // Adding 0.5 rounds to the nearest whole row, so that a quotient of 7.99 still counts as 8. Ten
  // entries then give 2 as the highest first row, and five give 0.
  const int visible = int(getViewSize().getHeight() / rowHeight_ + 0.5);
  return std::max(0, int(rows_.entries().size()) - visible);
}

void PresetList::paint(CDrawContext* context, const CRect&) {
  const CRect list = getViewSize();
  rowHeight_ = float(scaleRect(list, 1.0, 1.0 / kVisibleRows, kAlignTop).getHeight());
  // The mouse handlers and lastFirstRow() divide by this height, so it must never stay at zero.
  if (rowHeight_ <= 0) rowHeight_ = 1.f;
  if (rows_.entries().empty()) rows_.refreshIfEmpty(modelFamily(currentStatusWord().modelIndex()));
  const int count = int(rows_.entries().size());
  // A list that has become shorter goes back to its top: with eight rows visible and firstRow_ at
  // 4, twelve entries keep the position, but eleven reset it.
  if (count - int(list.getHeight() / rowHeight_) < firstRow_) firstRow_ = 0;
  updateFont();
  context->setFont(getFont());
  if (count == 0) {
    context->setFontColor(withAlpha(kWhiteCColor, 0.8));
    context->drawString("There are no saved snapshots.", list, kCenterText);
    setDirty(false);
    return;
  }
  CRect oldClip;
  context->getClipRect(oldClip);
  CRect clip(list);
  // Intersecting with the clip already set keeps the drawing inside the area being repainted as
  // well as inside the list.
  clip.bound(oldClip);
  context->setClipRect(clip);
  for (int i = firstRow_; i < count; ++i) {
    const CRect row = rowRect(i);
    if (row.top >= list.bottom) break;
    drawRow(context, i, row);
  }
  context->setClipRect(oldClip);
  rows_.rememberSelection();
  setDirty(false);
}

void PresetList::drawRow(CDrawContext* context, int index, const CRect& row) {
  const bool selected = index == rows_.selected();
  // While a drag scrolls, hover_ is not updated although the rows move beneath it, so its
  // highlight would sit on the wrong row.
  const bool hovered = index == hover_ && !dragScrolled_;
  const CRect inner = scaleRect(row, 0.97, 1.0, kAlignCenter);
  if (selected || hovered) {
    context->setFillColor(withAlpha(kSelectedFill, selected ? 1.0 : 0.6));
  } else {
    context->setFillColor(withAlpha(kWhiteCColor, isActiveLook() ? 0.06 : 0.05));
  }
  context->drawRect(row, kDrawFilled);

  if (selected && icons_ != nullptr) {
    VLPathContainer* art[kIconCount] = {&icons_->svg_load_preset, &icons_->svg_save_icon,
                                        &icons_->svg_rename_icon, &icons_->svg_delete};
    for (int icon = 0; icon < kIconCount; ++icon) {
      if (!art[icon]->draw(context, iconRect(row, Icon(icon), over_[icon]), {})) setDirty(true);
    }
  }

  const PresetEntry& entry = rows_.entries()[size_t(index)];
  const CColor colour =
      selected ? kBlackCColor : blendColors(textColour_, kGrey, isActiveLook() ? 0.3 : 0.6);
  const CRect textBox =
      insetRect(scaleRect(inner, 0.7, 1.0, kAlignTopLeft), 4 * getScaledUnit(), 0, kAlignCenter);
  context->setFontColor(colour);
  const std::string text = entry.fileName.empty() ? "untitled" : entry.displayName;
  context->drawString(fitted(context, text, textBox.getWidth()).c_str(), textBox, kLeftText);
}

void PresetList::hoverAt(const CPoint& where) {
  const CRect list = getViewSize();
  // With the list's top at 100, rows 20 high and firstRow_ at 3, a y of 145 gives 2 + 3 = row 5.
  // Space below the last entry becomes -1.
  int row = int((where.y - list.top) / rowHeight_) + firstRow_;
  if (row < 0 || row >= int(rows_.entries().size())) row = -1;
  if (row != hover_) {
    hover_ = row;
    redraw();
  }
}

CMouseEventResult PresetList::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!isShown() || !isEnabled()) return kMouseEventNotHandled;
  // Brings the hovered row and icon up to date for the point pressed. It has to come before
  // dragging_ is set, because a move during a drag no longer looks for the row.
  onMouseMoved(where, CButtonState());
  dragging_ = true;
  dragScrolled_ = false;
  dragStart_ = where;
  doubleClick_ = buttons.isDoubleClick();
  return kMouseEventHandled;
}

CMouseEventResult PresetList::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  if (dragging_) {
    if (where.y - dragStart_.y > rowHeight_) {
      // Set even when the list is already at its end and cannot move, so that the release still
      // counts as the end of a drag and not as a click.
      dragScrolled_ = true;
      dragStart_ = where;
      if (firstRow_ > 0) --firstRow_;
      redraw();
    } else if (dragStart_.y - where.y > rowHeight_) {
      dragScrolled_ = true;
      dragStart_ = where;
      if (firstRow_ < lastFirstRow()) ++firstRow_;
      redraw();
    }
  } else {
    hoverAt(where);
  }
  if (hover_ >= 0 && hover_ == rows_.selected() && !rows_.entries().empty()) {
    const CRect row = rowRect(hover_);
    for (int icon = 0; icon < kIconCount; ++icon) {
      const bool inside = iconRect(row, Icon(icon), over_[icon]).pointInside(where);
      if (inside == over_[icon]) continue;
      over_[icon] = inside;
      if (inside) setTexts(kIconTips[icon], nullptr, nullptr);
      redraw();
    }
  }
  return kMouseEventHandled;
}

CMouseEventResult PresetList::onMouseUp(CPoint& where, const CButtonState& buttons) {
  dragging_ = false;
  const bool doubleClick = doubleClick_;
  doubleClick_ = false;
  if (dragScrolled_) {
    dragScrolled_ = false;
    redraw();
    return kMouseEventHandled;
  }
  if (hover_ == -1) return kMouseEventHandled;
  // This test comes first because the icon flags are refreshed only over the selected row and may
  // still be set from there when the mouse is on another one.
  if (hover_ != rows_.selected()) {
    action_ = ListAction::Select;
  } else if (over_[kLoadIcon]) {
    action_ = ListAction::Load;
  } else if (over_[kDeleteIcon]) {
    action_ = ListAction::Delete;
  } else if (over_[kOverwriteIcon]) {
    action_ = ListAction::Overwrite;
  } else if (over_[kRenameIcon]) {
    action_ = ListAction::Rename;
  } else if (doubleClick) {
    action_ = ListAction::Load;
  } else {
    // A plain click on the row that is already selected: nothing to do.
    return kMouseEventHandled;
  }
  std::fill(std::begin(over_), std::end(over_), false);
  setTexts(kListTip, nullptr, nullptr);
  // The row is selected before the listener is told, since the listener works on the selection.
  // After that call no member is touched.
  rows_.select(hover_);
  redraw();
  if (notifyListenerMayStop()) return kMouseMoveEventHandledButDontNeedMoreEvents;
  return kMouseEventHandled;
}

CMouseEventResult PresetList::onMouseExited(CPoint& where, const CButtonState& buttons) {
  if (hover_ != -1) {
    hover_ = -1;
    redraw();
  }
  onOwnerMouseExited(where);
  return kMouseEventHandled;
}

bool PresetList::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                         const CButtonState& buttons) {
  // Only the sign of the distance counts, so each event moves one row at most.
  const int next = std::clamp(firstRow_ + (distance < 0 ? 1 : -1), 0, lastFirstRow());
  if (next != firstRow_) {
    firstRow_ = next;
    redraw();
  }
  return true;
}
