// Helpers of the toolkit galleries, which place widgets on an offscreen frame with a name under
// each and write the frame to PNG for people to look at.
#pragma once
#include "platform/gui/vstgui.h"
#include "tests/support/toolkit_frame.h"
#include "ui/toolkit/vl_drawtools.h"
#include "ui/toolkit/vl_view.h"

namespace zd::test {

// A name under a piece.
class GalleryCaption : public VLView, public VLLabel {
 public:
  GalleryCaption(const VSTGUI::CRect& r, const char* text)
      : VLView(r, 1), VLLabel(this), text_(text) {}
  void onZoomChanged() override { updateLabelFont(8 * getScaledUnit()); }
  void drawContent(VSTGUI::CDrawContext* c) override {
    drawHaloText(c, getViewSize(), text_, labelFont, VSTGUI::kWhiteCColor, 1, 0, true);
  }

 private:
  const char* text_;
};

// Adds the view to the frame with its name under it.
template <class T>
T* place(ToolkitFrame& f, T* view, const char* name) {
  f.add(view);
  const VSTGUI::CRect& r = view->getViewSize();
  f.add(new GalleryCaption(VSTGUI::CRect(r.left - 10, r.bottom + 1, r.right + 10, r.bottom + 11),
                           name));
  return view;
}

// Draws until the views that paint again after a paint have settled.
inline void settle(ToolkitFrame& f) {
  for (int i = 0; i < 4; ++i) f.idle();
}

}  // namespace zd::test
