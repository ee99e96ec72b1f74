// COptionMenu: a control that shows its current entry and, when pressed, opens a list of entries
// drawn by the kit inside the frame (entries, checked entries, separators, titles, disabled
// entries; a long list scrolls). The list is the frame's modal view: the mouse chooses an entry
// on release, Up / Down / Home / End / Page Up / Page Down move the highlight, Return, Enter or
// Space choose it, Escape or a press outside the list closes it without a choice. A choice sets
// the current entry (with kMultipleCheckStyle it toggles the entry's check instead), sets the
// value to the entry's index and tells the listener. GUI thread only.
#pragma once
#include <vector>

#include "platform/gui/cframe.h"
#include "platform/gui/ctextlabel.h"

namespace VSTGUI {

class CMenuItem : public CBaseObject {
 public:
  enum Flags : int32 {
    kNoFlags = 0,
    kDisabled = 1 << 0,
    kTitle = 1 << 1,
    kChecked = 1 << 2,
    kSeparator = 1 << 3
  };

  explicit CMenuItem(const UTF8String& title, int32 tag = -1, int32 flags = kNoFlags)
      : title_(title), tag_(tag), flags_(flags) {}

  const UTF8String& getTitle() const { return title_; }
  void setTitle(const UTF8String& title) { title_ = title; }
  int32 getTag() const { return tag_; }
  void setTag(int32 tag) { tag_ = tag; }
  int32 getFlags() const { return flags_; }
  bool isChecked() const { return flags_ & kChecked; }
  void setChecked(bool state) { setFlag(kChecked, state); }
  bool isEnabled() const { return !(flags_ & kDisabled); }
  void setEnabled(bool state) { setFlag(kDisabled, !state); }
  bool isTitle() const { return flags_ & kTitle; }
  void setIsTitle(bool state) { setFlag(kTitle, state); }
  bool isSeparator() const { return flags_ & kSeparator; }
  // Entries that can be highlighted and chosen.
  bool isChoosable() const { return isEnabled() && !isTitle() && !isSeparator(); }

 private:
  void setFlag(int32 flag, bool state) { flags_ = state ? (flags_ | flag) : (flags_ & ~flag); }
  UTF8String title_;
  int32 tag_;
  int32 flags_;
};

class CMenuItemSeparator : public CMenuItem {
 public:
  CMenuItemSeparator() : CMenuItem("", -1, kSeparator) {}
};

class COptionMenu : public CParamDisplay {
 public:
  // Style bits beyond those of CParamDisplay.
  enum Style : int32 {
    kCheckStyle = 1 << 20,          // the current entry carries a check mark in the list
    kMultipleCheckStyle = 1 << 21,  // a choice toggles the entry's own check
  };

  COptionMenu(const CRect& size, IControlListener* listener, int32 tag,
              CBitmap* background = nullptr, CBitmap* bgWhenClick = nullptr, int32 style = 0);
  COptionMenu(const COptionMenu& m);
  ~COptionMenu() override;

  // Entries; the menu takes the item's reference. index -1 appends. Adding or removing an entry
  // closes an open list.
  CMenuItem* addEntry(CMenuItem* item, int32 index = -1);
  CMenuItem* addEntry(const UTF8String& title, int32 index = -1,
                      int32 itemFlags = CMenuItem::kNoFlags);
  CMenuItem* addSeparator(int32 index = -1);
  bool removeEntry(int32 index);
  bool removeAllEntry();
  int32 getNbEntries() const { return static_cast<int32>(items_.size()); }
  // By index among all entries, separators included; nullptr outside.
  CMenuItem* getEntry(int32 index) const;

  CMenuItem* getCurrent() const { return getEntry(current_); }
  // With countSeparator false, separators before the current entry are not counted.
  int32 getCurrentIndex(bool countSeparator = false) const;
  bool setCurrent(int32 index, bool countSeparator = true);
  bool checkEntry(int32 index, bool state);
  // Checks this entry and clears the check of every other.
  bool checkEntryAlone(int32 index);
  bool isCheckEntry(int32 index) const;
  // The index of the last entry chosen from the list, -1 when the list closed without a choice.
  int32 getLastResult() const { return lastResult_; }

  // The value is the current entry's index.
  void setValue(float val) override;

  // Opens the list below the view (above when it does not fit); false without a frame or a
  // choosable entry. The choice arrives through the listener.
  bool popup();
  bool isPopupOpen() const { return popupView_ != nullptr; }
  // Closes the list without a choice.
  void closePopup();
  // The list while it is open, and one entry's row there (frame coordinates; empty when the
  // entry is scrolled out of view or the list is closed).
  CView* getPopupView() const { return popupView_; }
  CRect getPopupEntryRect(int32 index) const;
  // The entry the list highlights (-1 when none).
  int32 getHighlightedIndex() const;

  void draw(CDrawContext* context) override;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  int32 onKeyDown(VstKeyCode& key) override;
  bool removed(CView* parent) override;
  CView* newCopy() const override { return new COptionMenu(*this); }

 private:
  friend class COptionMenuList;
  void onListChoice(int32 index);
  void onListClosed();

  std::vector<SharedPointer<CMenuItem>> items_;
  int32 current_ = 0;
  int32 lastResult_ = -1;
  SharedPointer<CBitmap> bgWhenClick_;
  SharedPointer<CView> popupView_;
};

}  // namespace VSTGUI
