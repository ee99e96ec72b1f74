// A light caption: white halo text on the left of its rectangle, half transparent while the view
// is disabled or dimmed. It takes no mouse input and paints directly, never through the cache.
#pragma once
#include <cstdint>

#include "ui/toolkit/vl_view.h"

class VLTextLabel2 : public VLView, public VLLabel {
 public:
  static constexpr size_t kTextSize = 256;  // at most 255 bytes of text

  VLTextLabel2(const VSTGUI::CRect& rect, const char* text, int32_t fontSize, float baseUnit);
  VLTextLabel2(const VLTextLabel2& other);
  ~VLTextLabel2() override = default;

  VSTGUI::CView* newCopy() const override { return new VLTextLabel2(*this); }
  void drawContent(VSTGUI::CDrawContext* context) override;
  void onZoomChanged() override;

  const char* getText() const { return text; }
  int32_t getFontSize() const { return fontSize; }

 private:
  int32_t fontSize;
  char text[kTextSize] = {};
};
