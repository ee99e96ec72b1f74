// The window's resize grip. Dragging its corner right or left resizes the whole window, keeping
// the window's aspect ratio; only the horizontal motion counts. The grip does not size the window
// itself: it asks its VLResizeHost, which the editor implements (in the plug-in through the
// host's window sizing, where the host offers it; a window that cannot be resized keeps its
// size). Without a host the grip resizes its kit frame directly.
//
// The size is kept between half the design size and what the screen holds (8 times the design
// size at most), so the UI scale derived from it is never below 0.5 and never 0 or less.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_view.h"

// Who resizes the window for the grip. Sizes are in window pixels.
class VLResizeHost {
 public:
  virtual ~VLResizeHost() = default;
  // The window's size at UI scale 1.
  virtual VSTGUI::CPoint designSize() const = 0;
  // The largest window the screen holds; a coordinate of 0 or less where it is not known.
  virtual VSTGUI::CPoint screenSize() const { return VSTGUI::CPoint(); }
  // Asks for the window to take this size; the window follows when it can.
  virtual void requestWindowSize(VSTGUI::CCoord width, VSTGUI::CCoord height) = 0;
  // The window is in a resize drag between true and false.
  virtual void setInResize(bool inResize) {}
  // A drag has ended: the whole window is drawn again at the next idle.
  virtual void redrawAfterResize() {}
};

// Resizes a kit frame directly, with the frame's size when the grip was first drawn as its
// design size and no screen bound; what the grip uses without a host.
class VLFrameResizeHost : public VLResizeHost {
 public:
  void setFrame(VSTGUI::CFrame* frame, const VSTGUI::CPoint& designSize);
  VSTGUI::CPoint designSize() const override { return design_; }
  void requestWindowSize(VSTGUI::CCoord width, VSTGUI::CCoord height) override;

 private:
  VSTGUI::CFrame* frame_ = nullptr;
  VSTGUI::CPoint design_;
};

class VLResizer : public VLControl {
 public:
  static constexpr double kMinScale = 0.5;
  static constexpr double kMaxScale = 8.;
  // The grip takes the mouse only in this fraction of its rectangle, at the bottom right.
  static constexpr double kCornerFraction = 0.05;

  // Grip size in base units.
  VLResizer(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
            float gripSize, float baseUnit);
  VLResizer(const VLResizer& other);

  VSTGUI::CView* newCopy() const override { return new VLResizer(*this); }
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where,
                                      const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where,
                                         const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseEntered(VSTGUI::CPoint& where,
                                           const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where,
                                          const VSTGUI::CButtonState& buttons) override;
  // The window lost the mouse: the drag ends as on a release.
  VSTGUI::CMouseEventResult onMouseCancel() override;
  void drawContent(VSTGUI::CDrawContext* context) override;
  // Tells the listener (the new size shows in the scaled unit) and takes the new corner.
  void onLayoutChanged() override;

  // Not owned; null: the grip resizes its frame itself.
  void setResizeHost(VLResizeHost* host) { host_ = host; }
  bool isDragging() const { return dragging_; }
  // The window size for a drag of dx pixels from the press, kept within the bounds.
  VSTGUI::CPoint sizeForDrag(VSTGUI::CCoord dx) const;
  // The grip's square, at the bottom right of the view.
  VSTGUI::CRect gripRect() const;

  float gripSize;

 protected:
  // Ends a drag (if one runs): the window leaves its resize and the listener hears the end.
  void endDrag();
  VLResizeHost* host();

  VSTGUI::CPoint pressPoint_;
  VSTGUI::CPoint lastPoint_;
  bool dragging_ = false;
  VSTGUI::CRect frameAtPress_;  // its height / width is the aspect ratio the drag keeps

 private:
  VLResizeHost* host_ = nullptr;
  VLFrameResizeHost frameHost_;
};

// The editor's grip: an orange corner shown while the mouse is over it; the end of a drag
// redraws the whole window.
class VLZDResize : public VLResizer {
 public:
  using VLResizer::VLResizer;
  VLZDResize(const VLZDResize& other) = default;

  VSTGUI::CView* newCopy() const override { return new VLZDResize(*this); }
  // Ends the drag wherever the mouse is released.
  VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where,
                                      const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseCancel() override;
  void drawContent(VSTGUI::CDrawContext* context) override;
};
