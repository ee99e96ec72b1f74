// The scrolling list of the snapshot page (tag 'prsm'): one row per snapshot of the current
// box's family, eight rows to the height, the selected row highlighted with its four icons (load,
// overwrite, rename, delete) at its right end. A click on another row selects it; a click on an
// icon of the selected row, or a double-click on a row, asks for that action; a release on the
// selected row anywhere else asks for nothing. Dragging by more than a row scrolls, as does the
// wheel. Every click that asks for something reports the list to its listener, which reads
// action(). The rows come from a SnapshotList, scanned again whenever it is found empty.
#pragma once
#include <cstdint>

#include "ui/snapshots/snapshot_list.h"
#include "ui/snapshots/snapshot_tags.h"
#include "ui/toolkit/vl_tooltip.h"
#include "ui/toolkit/vl_view.h"

class SVGPathView;

enum class ListAction { Select = 0, Load = 1, Delete = 2, Rename = 3, Overwrite = 5 };

class PresetList : public VLControl, public VLFontExt, public VLTipExt {
 public:
  static constexpr int32_t kTag = zd::snapshot_tags::kList;
  static constexpr int kVisibleRows = 8;
  static constexpr VSTGUI::CColor kSelectedFill{0xFF, 0xD3, 0x3B, 255};
  enum Icon { kLoadIcon, kOverwriteIcon, kRenameIcon, kDeleteIcon, kIconCount };

  PresetList(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, float baseUnit,
             SnapshotList& rows, SVGPathView* icons, VLTipMan* tipManager);
  PresetList(const PresetList& other);

  SnapshotList& rows() const { return rows_; }
  ListAction action() const { return action_; }
  int hover() const { return hover_; }
  int firstRow() const { return firstRow_; }
  float rowHeight() const { return rowHeight_; }

  // The icon's rect on the row's rectangle (the list's coordinates).
  VSTGUI::CRect iconRect(const VSTGUI::CRect& row, Icon icon, bool under) const;
  // The row's rectangle for an index (may lie outside the list when scrolled away).
  VSTGUI::CRect rowRect(int index) const;

  VSTGUI::CView* newCopy() const override { return new PresetList(*this); }
  void paint(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect) override;
  void onZoomChanged() override { updateFont(); }
  VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where,
                                         const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where,
                                      const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where,
                                          const VSTGUI::CButtonState& buttons) override;
  bool onWheel(const VSTGUI::CPoint& where, const VSTGUI::CMouseWheelAxis& axis,
               const float& distance, const VSTGUI::CButtonState& buttons) override;

 private:
  void drawRow(VSTGUI::CDrawContext* context, int index, const VSTGUI::CRect& row);
  void hoverAt(const VSTGUI::CPoint& where);
  // The highest first row that leaves no empty rows at the bottom.
  int lastFirstRow() const;
  void redraw() { setDirty(true); }

  SnapshotList& rows_;
  SVGPathView* icons_;
  int hover_ = -1;
  int firstRow_ = 0;
  float rowHeight_ = 1.f;
  ListAction action_ = ListAction::Select;
  bool over_[kIconCount] = {};
  bool dragging_ = false;
  bool dragScrolled_ = false;
  bool doubleClick_ = false;
  VSTGUI::CPoint dragStart_;
  VSTGUI::CColor textColour_{255, 255, 255, 255};
};
