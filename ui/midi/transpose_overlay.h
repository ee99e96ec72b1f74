// Shows and hides the transpose overlay on the editor's frame as the box asks: showing it while
// it is shown, or hiding it while it is not, does nothing. The overlay is owned by the container
// it was added to while shown. GUI thread only.
#pragma once
#include "platform/gui/vstgui.h"

class SVGPathView;
class Transpose;

class TransposeOverlay {
 public:
  struct Placement {
    VSTGUI::CViewContainer* parent = nullptr;  // the frame
    VSTGUI::CRect rect;                        // the lower part of the editor's layout
    VSTGUI::IControlListener* listener = nullptr;
    float baseUnit = 1.f;
    SVGPathView* artwork = nullptr;
  };

  TransposeOverlay() = default;
  TransposeOverlay(const TransposeOverlay&) = delete;
  TransposeOverlay& operator=(const TransposeOverlay&) = delete;

  // Adds the overlay on top of the parent's views unless one is shown.
  void show(const Placement& placement);
  // Removes the shown overlay, if any.
  void hide();
  // The editor's request: non-zero shows, zero hides.
  void apply(int request, const Placement& placement);
  // The parent was torn down with the overlay in it: forget it without removing it.
  void forget();

  Transpose* view() const { return view_; }

 private:
  VSTGUI::CViewContainer* parent_ = nullptr;
  Transpose* view_ = nullptr;
};
