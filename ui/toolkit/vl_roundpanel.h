// The rounded panel behind groups of controls: a framed, bevelled body (or a flat rounded fill in
// style 3), darkened while shaded, with an optional gloss and a red alert bar along its bottom.
// It has no value and lets every mouse event pass to the views beneath it.
#pragma once
#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_view.h"

class VLRoundPanel;

// The glass look of a panel: a faint gloss over the body.
class VLGlass {
 public:
  explicit VLGlass(VLRoundPanel* owner) : glassOwner(owner) {}
  ~VLGlass() { glassOwner = nullptr; }

  bool glass = false;
  VLRoundPanel* glassOwner;
};

class VLRoundPanel : public VLView, public VLGlass {
 public:
  // The painter of style kStyleFlat: one rounded fill, no band, bevel, alert bar or gloss.
  static constexpr int kStyleFlat = 3;

  // Border width and corner factor are in base units.
  VLRoundPanel(const VSTGUI::CRect& rect, const VSTGUI::CColor& frameColor,
               const VSTGUI::CColor& bodyColor, float borderWidth, float cornerFactor,
               float baseUnit);
  VLRoundPanel(const VLRoundPanel& other);

  VSTGUI::CView* newCopy() const override { return new VLRoundPanel(*this); }
  void paint(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect) override;
  // Only while the alert flag is set: a red bar along the bottom edge.
  virtual void drawAlertBar(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect);

  // Always redraws.
  void setBodyColor(const VSTGUI::CColor& colour);
  // Redraw only on a change.
  void setShaded(bool shaded);
  void setStyle(int style);
  bool isShaded() const { return shaded_; }
  int getStyle() const { return style_; }
  const VSTGUI::CColor& getBodyColor() const { return bodyColor_; }
  const VSTGUI::CColor& getFrameColor() const { return frameColor_; }
  float getBorderWidth() const { return borderWidth_; }
  float getCornerFactor() const { return cornerFactor_; }

  // Written directly by the owners, who then ask for a redraw (setDirty).
  bool alert = false;

 protected:
  // Marks the panel for painting again.
  void changed();

  VSTGUI::CColor frameColor_;
  VSTGUI::CColor bodyColor_;
  float borderWidth_;
  float cornerFactor_;
  bool shaded_ = false;
  int style_ = 0;
};
