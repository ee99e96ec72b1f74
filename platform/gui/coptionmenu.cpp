/*
 * Lets the user pick one entry from a list that opens inside the frame. The menu control owns the
 * entries and the current index; popup() creates a list view and hands it to the frame as child
 * view, modal view and keyboard hook. The list keeps its own highlight and scroll position and
 * reports back through onListChoice(), closePopup() or onListClosed(). It holds a plain pointer to
 * the menu, so that link is cut before either side goes away. Row positions are computed once at
 * opening, which is why adding or removing an entry closes the list first.
 */
#include "platform/gui/coptionmenu.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/ctextedit.h"

namespace VSTGUI {

namespace {
constexpr CColor kListBack{0xf4, 0xf4, 0xf4, 0xff};
constexpr CColor kListBorder{0x7a, 0x7a, 0x7a, 0xff};
constexpr CColor kHighlight{0x33, 0x88, 0xee, 0xff};
constexpr CColor kTextColor{0x10, 0x10, 0x10, 0xff};
constexpr CColor kGreyText{0x8c, 0x8c, 0x8c, 0xff};
constexpr CColor kSeparatorColor{0xb0, 0xb0, 0xb0, 0xff};
// innerRect() takes this off each side, and the constructor adds it twice to the content's width
// and height.
constexpr CCoord kBorder = 1;
constexpr CCoord kSeparatorHeight = 7;
constexpr CCoord kRightPadding = 10;
}  // namespace

//------------------------------------------------------------------------------------------------
// The open list: a modal view of the frame and its keyboard hook. Coordinates are the frame's.
class COptionMenuList : public CView, public IKeyboardHook {
 public:
  // Lays out the rows once and places the list in the frame. With a 12 point font a row is 20 high
  // and the check column 18 wide, so entry, separator, entry gives row tops 0, 20, 27 and an end
  // of 47; with the borders the list is 49 high.
  COptionMenuList(COptionMenu* menu, const CRect& anchor, const CRect& frameRect)
      : CView(CRect()), menu_(menu) {
    const CFontDesc* font = menu->getFont();
    const CCoord fontSize = font && font->getSize() > 0 ? font->getSize() : 12;
    rowHeight_ = std::round(fontSize + 8);
    checkWidth_ = std::round(fontSize + 6);
    CCoord width = anchor.getWidth();
    CCoord y = 0;
    for (int32 i = 0; i < menu->getNbEntries(); ++i) {
      CMenuItem* item = menu->getEntry(i);
      rowTop_.push_back(y);
      y += item->isSeparator() ? kSeparatorHeight : rowHeight_;
      if (!item->isSeparator())
        width = std::max(width,
                         checkWidth_ + measureStringWidth(font, item->getTitle()) + kRightPadding);
    }
    // The extra last element lets every row i end at rowTop_[i + 1] without a special case for the
    // last one.
    rowTop_.push_back(y);
    contentHeight_ = y;
    // Both sizes are capped at the frame. A capped height makes the list scroll, and a capped
    // width keeps the bounds of the clamp below in order.
    width = std::min(width + 2 * kBorder, frameRect.getWidth());
    CCoord height = std::min(contentHeight_ + 2 * kBorder, frameRect.getHeight());
    // Below the menu; above it when it does not fit there; else as low as the frame allows.
    CCoord top = anchor.bottom;
    // In a frame 300 high, a 49 high list under a menu spanning 250 to 270 would end at 319, so it
    // opens above, at 201.
    if (top + height > frameRect.bottom) {
      top = anchor.top - height >= frameRect.top ? anchor.top - height : frameRect.bottom - height;
    }
    CCoord left = std::clamp(anchor.left, frameRect.left, frameRect.right - width);
    size_ = CRect(left, top, left + width, top + height);
    mouseableArea_ = size_;
    // The highlight starts on the current entry. When that one is disabled, a title or a
    // separator, the search from -1 takes the first choosable entry.
    highlight_ = menu->getCurrentIndex(true);
    if (!choosable(highlight_)) highlight_ = step(-1, 1);
    ensureVisible(highlight_);
  }

  // Called by the menu before it removes the list. With menu_ cleared, removed() does not report
  // back to a menu that is already closing it, and late events find nothing to act on.
  void detach() {
    if (getFrame()) getFrame()->unregisterKeyboardHook(this);
    menu_ = nullptr;
  }

  int32 highlighted() const { return highlight_; }

  // The row in frame coordinates, or an empty rectangle for a bad index or a row that is even
  // partly scrolled out. The 0.01 tolerance absorbs rounding in fractional positions.
  CRect entryRect(int32 index) const {
    if (index < 0 || index + 1 >= static_cast<int32>(rowTop_.size())) return CRect();
    CRect inner = innerRect();
    CRect r(inner.left, inner.top + rowTop_[index] - scroll_, inner.right,
            inner.top + rowTop_[index + 1] - scroll_);
    if (r.top < inner.top - 0.01 || r.bottom > inner.bottom + 0.01) return CRect();
    return r;
  }

  void draw(CDrawContext* context) override {
    if (!menu_) return;
    context->saveGlobalState();
    context->setDrawMode(kAliasing);
    context->setFillColor(kListBack);
    context->drawRect(size_, kDrawFilled);
    context->setFrameColor(kListBorder);
    context->setLineWidth(1);
    context->drawRect(size_, kDrawStroked);  // the context puts the line on the edge pixels
    CRect inner = innerRect();
    CRect clip;
    // The rows are confined to the area inside the border, intersected with the clip already set,
    // so that partly scrolled rows do not paint over the frame line.
    context->getClipRect(clip);
    clip.bound(inner);
    context->setClipRect(clip);
    context->setFont(menu_->getFont());
    const bool checkCurrent = menu_->getStyle() & COptionMenu::kCheckStyle;
    for (int32 i = 0; i < menu_->getNbEntries(); ++i) {
      CMenuItem* item = menu_->getEntry(i);
      CRect r(inner.left, inner.top + rowTop_[i] - scroll_, inner.right,
              inner.top + rowTop_[i + 1] - scroll_);
      if (!r.rectOverlap(inner)) continue;
      if (item->isSeparator()) {
        // Rounding down puts the line on a whole coordinate: a separator of height 7 at top 20
        // gets its line at 23.
        CCoord y = std::floor(r.top + r.getHeight() / 2);
        context->setFrameColor(kSeparatorColor);
        context->drawLine(CPoint(r.left + 4, y), CPoint(r.right - 4, y));
        continue;
      }
      // The highlight index can rest on a disabled entry or a separator after a mouse move; such a
      // row is not lit.
      const bool lit = i == highlight_ && item->isChoosable();
      if (lit) {
        context->setFillColor(kHighlight);
        context->drawRect(r, kDrawFilled);
      }
      const CColor text = lit ? kWhiteCColor : item->isChoosable() ? kTextColor : kGreyText;
      // Two sources give a tick: the entry's own check, and kCheckStyle for the current entry.
      // They are independent, so several rows can be ticked at once.
      if (item->isChecked() || (checkCurrent && i == menu_->getCurrentIndex(true))) {
        // A tick in the check column.
        CCoord s = checkWidth_ / 3;
        // The tick is drawn around the middle of the check column. For a column 18 wide s is 6, so
        // it runs from 6 left of the centre down to 2 left and 4.2 below, then up to 6 right and
        // 4.8 above.
        CPoint c(r.left + checkWidth_ / 2, r.top + r.getHeight() / 2);
        context->setDrawMode(kAntiAliasing);
        context->setFrameColor(text);
        context->setLineWidth(std::max<CCoord>(1.5, s / 3));
        context->drawLine(CPoint(c.x - s, c.y), CPoint(c.x - s / 3, c.y + s * 0.7));
        context->drawLine(CPoint(c.x - s / 3, c.y + s * 0.7), CPoint(c.x + s, c.y - s * 0.8));
        // Back to the mode and width that the following rows expect.
        context->setDrawMode(kAliasing);
        context->setLineWidth(1);
      }
      context->setFontColor(text);
      context->drawString(item->getTitle().c_str(),
                          CRect(r.left + checkWidth_, r.top, r.right - 4, r.bottom), kLeftText);
    }
    // Arrows where the list continues.
    context->setFillColor(kGreyText);
    CCoord mid = inner.left + inner.getWidth() / 2;
    if (scroll_ > 0)
      context->drawPolygon({CPoint(mid - 5, inner.top + 7), CPoint(mid + 5, inner.top + 7),
                            CPoint(mid, inner.top + 2)},
                           kDrawFilled);
    if (scroll_ < maxScroll())
      context->drawPolygon({CPoint(mid - 5, inner.bottom - 7), CPoint(mid + 5, inner.bottom - 7),
                            CPoint(mid, inner.bottom - 2)},
                           kDrawFilled);
    context->restoreGlobalState();
    setDirty(false);
  }

  // A press inside only moves the highlight; the choice waits for the release. After closePopup()
  // the list may be gone, so no member is touched on that path.
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override {
    if (!menu_) return kMouseEventHandled;
    if (!size_.pointInside(where)) {
      // A press outside closes the list; the press goes no further.
      menu_->closePopup();
      return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    setHighlight(entryAt(where));
    return kMouseEventHandled;
  }

  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override {
    int32 index = entryAt(where);
    if (menu_ && choosable(index)) menu_->onListChoice(index);
    return kMouseEventHandled;
  }

  // Moving off the rows keeps the last highlight, because entryAt() gives -1 there.
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override {
    int32 index = entryAt(where);
    if (index >= 0) setHighlight(index);
    return kMouseEventHandled;
  }

  // A positive distance scrolls towards the top, one row height per unit. The highlight stays
  // where it is, even when it scrolls out of view. The other axis is swallowed without effect.
  bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
               const CButtonState& buttons) override {
    if (axis != kMouseWheelAxisY) return true;
    scrollTo(scroll_ - distance * rowHeight_);
    return true;
  }

  // The keys come through the frame's keyboard hook; as a view the list keeps the view's own
  // handler (it takes no key).
  using CView::onKeyDown;
  int32 onKeyDown(const VstKeyCode& key, CFrame* frame) override {
    if (!menu_) return -1;
    // Choosing or closing removes the list from the frame and drops the menu's reference, so the
    // guard keeps the object alive until this method returns.
    CBaseObjectGuard guard(this);
    // One row less than fits, so that a page keeps some context: 200 of height with rows of 20
    // gives 9. The count is of choosable entries, so separators and titles passed on the way are
    // not counted.
    const int32 page =
        std::max<int32>(1, static_cast<int32>(innerRect().getHeight() / rowHeight_) - 1);
    switch (key.virt) {
      case VKEY_UP: setHighlight(step(highlight_, -1)); break;
      case VKEY_DOWN: setHighlight(step(highlight_, 1)); break;
      // Home and End start one place outside the entries, so that the first and the last entry are
      // themselves candidates.
      case VKEY_HOME: setHighlight(step(-1, 1)); break;
      case VKEY_END: setHighlight(step(menu_->getNbEntries(), -1)); break;
      case VKEY_PAGEUP: setHighlight(step(highlight_, -1, page)); break;
      case VKEY_PAGEDOWN: setHighlight(step(highlight_, 1, page)); break;
      case VKEY_RETURN:
      case VKEY_ENTER:
      case VKEY_SPACE:
        if (choosable(highlight_)) menu_->onListChoice(highlight_);
        break;
      case VKEY_ESCAPE: menu_->closePopup(); break;
      default: break;
    }
    return 1;  // the open list takes every key
  }

  // Handles a list that is taken out of the frame by something other than closePopup(), which
  // would have cleared menu_ through detach(). The menu then learns here that its list is gone,
  // and menu_ is cleared first so that it is told once.
  bool removed(CView* parent) override {
    if (getFrame()) getFrame()->unregisterKeyboardHook(this);
    if (COptionMenu* menu = menu_) {
      menu_ = nullptr;
      menu->onListClosed();
    }
    return CView::removed(parent);
  }

 private:
  CRect innerRect() const {
    CRect r(size_);
    r.inset(kBorder, kBorder);
    return r;
  }
  // Zero when all rows fit, so scrollTo() then has no room to move.
  CCoord maxScroll() const { return std::max<CCoord>(0, contentHeight_ - innerRect().getHeight()); }
  bool choosable(int32 index) const {
    CMenuItem* item = menu_ ? menu_->getEntry(index) : nullptr;
    return item && item->isChoosable();
  }
  // The choosable entry `count` choosable entries away in the direction (the last one reached
  // when fewer remain); from stays when none is found.
  int32 step(int32 from, int32 direction, int32 count = 1) const {
    int32 found = from;
    for (int32 i = from + direction; i >= 0 && i < (menu_ ? menu_->getNbEntries() : 0);
         i += direction) {
      if (!choosable(i)) continue;
      found = i;
      if (--count == 0) break;
    }
    return found;
  }
  // Maps a point to a row, taking the scroll into account. A row includes its top edge and
  // excludes its bottom, so a point on a boundary belongs to the lower row. Separators and
  // disabled entries are returned too; callers check choosable() before a choice.
  int32 entryAt(const CPoint& where) const {
    CRect inner = innerRect();
    if (!inner.pointInside(where)) return -1;
    CCoord y = where.y - inner.top + scroll_;
    for (size_t i = 0; i + 1 < rowTop_.size(); ++i)
      if (y >= rowTop_[i] && y < rowTop_[i + 1]) return static_cast<int32>(i);
    return -1;
  }
  void setHighlight(int32 index) {
    if (index == highlight_) return;
    highlight_ = index;
    ensureVisible(index);
    invalid();
  }
  // Scrolls by the least amount that shows the whole row. With 100 visible and rows of 20, row 7
  // ends at 160, so the scroll goes from 0 to 60.
  void ensureVisible(int32 index) {
    if (index < 0 || index + 1 >= static_cast<int32>(rowTop_.size())) return;
    CCoord h = innerRect().getHeight();
    if (rowTop_[index] < scroll_) scrollTo(rowTop_[index]);
    if (rowTop_[index + 1] > scroll_ + h) scrollTo(rowTop_[index + 1] - h);
  }
  // All scrolling ends here, which keeps scroll_ between 0 and maxScroll().
  void scrollTo(CCoord s) {
    s = std::clamp<CCoord>(s, 0, maxScroll());
    if (s == scroll_) return;
    scroll_ = s;
    invalid();
  }

  COptionMenu* menu_;
  std::vector<CCoord> rowTop_;  // one more than the entries: the end of the last
  CCoord contentHeight_ = 0;
  CCoord rowHeight_ = 20;
  CCoord checkWidth_ = 18;
  CCoord scroll_ = 0;
  int32 highlight_ = -1;
};

//------------------------------------------------------------------------------------------------
COptionMenu::COptionMenu(const CRect& size, IControlListener* listener, int32 tag,
                         CBitmap* background, CBitmap* bgWhenClick, int32 style)
    : CParamDisplay(size, background, style), bgWhenClick_(bgWhenClick) {
  listener_ = listener;
  tag_ = tag;
  min_ = 0;
  max_ = 0;
}

// The entries are cloned, so checks and titles change independently in the copy, while the pressed
// bitmap is shared. An open list and the last result are not carried over.
COptionMenu::COptionMenu(const COptionMenu& m)
    : CParamDisplay(m), current_(m.current_), bgWhenClick_(m.bgWhenClick_) {
  for (const auto& item : m.items_) items_.push_back(owned(new CMenuItem(*item)));
}

// An open list points back to this menu and belongs to the frame, so it has to be detached before
// the menu is gone.
COptionMenu::~COptionMenu() { closePopup(); }

CMenuItem* COptionMenu::addEntry(CMenuItem* item, int32 index) {
  if (!item) return nullptr;
  // Takes over the caller's reference, so the caller must not release the item afterwards.
  auto ref = owned(item);
  closePopup();  // the open list lays out the entries it was opened with
  // Every index outside 0 to the entry count appends, not just -1.
  if (index < 0 || index > getNbEntries())
    items_.push_back(ref);
  else
    items_.insert(items_.begin() + index, ref);
  // The value is an index, so the maximum is the last index, and 0 for an empty menu.
  max_ = static_cast<float>(std::max(0, getNbEntries() - 1));
  setDirty();
  return item;
}

CMenuItem* COptionMenu::addEntry(const UTF8String& title, int32 index, int32 itemFlags) {
  if (title == "-") return addSeparator(index);
  return addEntry(new CMenuItem(title, -1, itemFlags), index);
}

CMenuItem* COptionMenu::addSeparator(int32 index) {
  return addEntry(new CMenuItemSeparator(), index);
}

bool COptionMenu::removeEntry(int32 index) {
  if (index < 0 || index >= getNbEntries()) return false;
  closePopup();
  items_.erase(items_.begin() + index);
  max_ = static_cast<float>(std::max(0, getNbEntries() - 1));
  // Keeps the same entry current when one before it goes: current 3 becomes 2 after removing entry
  // 1. When the current entry was the last one and is itself removed, the new last entry takes
  // over. The listener is not told.
  if (current_ > index || current_ >= getNbEntries()) current_ = std::max(0, current_ - 1);
  value_ = static_cast<float>(current_);
  setDirty();
  return true;
}

bool COptionMenu::removeAllEntry() {
  closePopup();
  items_.clear();
  current_ = 0;
  max_ = 0;
  value_ = 0;
  setDirty();
  return true;
}

CMenuItem* COptionMenu::getEntry(int32 index) const {
  return index >= 0 && index < getNbEntries() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

// For A, separator, B with B current, this gives 2 with separators counted and 1 without.
int32 COptionMenu::getCurrentIndex(bool countSeparator) const {
  if (countSeparator) return current_;
  int32 n = 0;
  for (int32 i = 0; i < current_ && i < getNbEntries(); ++i)
    if (!items_[static_cast<size_t>(i)]->isSeparator()) ++n;
  return n;
}

// Sets the current entry without telling the listener. With countSeparator false the index is
// first translated to one among all entries: 1 in A, separator, B becomes 2. Separators and bad
// indices are refused, but disabled entries and titles are accepted.
bool COptionMenu::setCurrent(int32 index, bool countSeparator) {
  int32 absolute = index;
  if (!countSeparator) {
    absolute = -1;
    for (int32 i = 0, n = 0; i < getNbEntries(); ++i) {
      if (items_[static_cast<size_t>(i)]->isSeparator()) continue;
      if (n++ == index) {
        absolute = i;
        break;
      }
    }
  }
  CMenuItem* item = getEntry(absolute);
  if (!item || item->isSeparator()) return false;
  current_ = absolute;
  value_ = static_cast<float>(absolute);
  setDirty();
  return true;
}

bool COptionMenu::checkEntry(int32 index, bool state) {
  CMenuItem* item = getEntry(index);
  if (!item || item->isSeparator()) return false;
  item->setChecked(state);
  return true;
}

bool COptionMenu::checkEntryAlone(int32 index) {
  if (!getEntry(index) || getEntry(index)->isSeparator()) return false;
  for (int32 i = 0; i < getNbEntries(); ++i) items_[static_cast<size_t>(i)]->setChecked(i == index);
  return true;
}

bool COptionMenu::isCheckEntry(int32 index) const {
  CMenuItem* item = getEntry(index);
  return item && item->isChecked();
}

// Rounds to the nearest index, so 2.6 selects entry 3. A value that lands outside the entries or
// on a separator is ignored, and the old value stays.
void COptionMenu::setValue(float val) {
  int32 index = static_cast<int32>(std::lround(val));
  if (CMenuItem* item = getEntry(index); item && !item->isSeparator()) {
    current_ = index;
    CParamDisplay::setValue(static_cast<float>(index));
  }
}

bool COptionMenu::popup() {
  CFrame* frame = getFrame();
  if (!frame || popupView_) return false;
  // Without a choosable entry the list could not be used, so it does not open.
  if (std::none_of(items_.begin(), items_.end(), [](const auto& i) { return i->isChoosable(); }))
    return false;
  CPoint topLeft(size_.left, size_.top);
  localToFrame(topLeft);
  const double zoom = frame->getZoom();
  // The frame's size is divided by its zoom to match view coordinates: a frame 800 wide at zoom 2
  // offers 400.
  CRect frameRect(0, 0, frame->getWidth() / zoom, frame->getHeight() / zoom);
  auto* list = new COptionMenuList(this, CRect(topLeft, size_.getSize()), frameRect);
  // Forgets the earlier choice, so a list closed without one leaves -1.
  lastResult_ = -1;
  popupView_ = list;
  frame->addView(list);
  frame->setModalView(list);
  frame->registerKeyboardHook(list);
  invalid();
  return true;
}

void COptionMenu::closePopup() {
  // The local reference keeps the list alive to the end. popupView_ is cleared first, so a nested
  // call returns at once.
  SharedPointer<CView> list = popupView_;
  popupView_ = nullptr;
  if (!list) return;
  auto* l = static_cast<COptionMenuList*>(list.get());
  CFrame* frame = l->getFrame();
  l->detach();
  if (frame) {
    // Another view may have become modal since; its state is left alone.
    if (frame->getModalView() == l) frame->setModalView(nullptr);
    frame->removeView(l);
  }
  invalid();
}

void COptionMenu::onListClosed() {
  popupView_ = nullptr;
  invalid();
}

// The list is closed before the edit starts, so the listener runs with no modal view of this menu
// in the way, and the guard covers a listener that releases the menu. With kMultipleCheckStyle the
// check toggles and the entry also becomes current. Choosing the current entry again still reports
// a change.
void COptionMenu::onListChoice(int32 index) {
  CBaseObjectGuard guard(this);
  closePopup();
  CMenuItem* item = getEntry(index);
  if (!item) return;
  lastResult_ = index;
  beginEdit();
  if (style_ & kMultipleCheckStyle) item->setChecked(!item->isChecked());
  setCurrent(index);
  valueChanged();
  endEdit();
}

int32 COptionMenu::getHighlightedIndex() const {
  return popupView_ ? static_cast<COptionMenuList*>(popupView_.get())->highlighted() : -1;
}

CRect COptionMenu::getPopupEntryRect(int32 index) const {
  return popupView_ ? static_cast<COptionMenuList*>(popupView_.get())->entryRect(index) : CRect();
}

void COptionMenu::draw(CDrawContext* context) {
  drawBack(context, popupView_ && bgWhenClick_ ? bgWhenClick_.get() : nullptr);
  if (CMenuItem* item = getCurrent()) drawPlatformText(context, item->getTitle().c_str());
  setDirty(false);
}

// The press counts as handled even when no list opens. No release is requested for it, so the
// release of the opening press does not choose an entry.
CMouseEventResult COptionMenu::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!buttons.isLeftButton()) return kMouseEventNotHandled;
  popup();
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

// The key is reported as used when the list really opens; otherwise it is left for others. Any
// modifier rules it out.
int32 COptionMenu::onKeyDown(VstKeyCode& key) {
  if (key.modifier == 0 &&
      (key.virt == VKEY_RETURN || key.virt == VKEY_ENTER || key.virt == VKEY_SPACE))
    return popup() ? 1 : -1;
  return -1;
}

// The list is a child of the frame, not of the menu, so it would stay behind if it were not closed
// here.
bool COptionMenu::removed(CView* parent) {
  closePopup();
  return CParamDisplay::removed(parent);
}

}  // namespace VSTGUI
