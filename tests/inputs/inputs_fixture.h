// What the input view tests share: one fully built artwork catalogue per test program, an
// offscreen frame with the manual clock, a box count that tests set (the views paint nothing
// while no box is open), renders of a single painter into a bitmap, and pixel comparisons.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "device/selection.h"
#include "platform/gui/vstgui.h"
#include "tests/support/toolkit_frame.h"
#include "ui/artwork/catalogue.h"
#include "tests/support/box_numbers.h"

namespace zd::test {

// Built once: the views draw every member from the first paint on.
inline SVGPathView& builtCatalogue() {
  static SVGPathView catalogue(VSTGUI::CRect(0, 0, 1, 1));
  static const bool built = (catalogue.buildAll(), true);
  (void)built;
  return catalogue;
}

// A bitmap of the given size with what draw painted into it.
inline VSTGUI::SharedPointer<VSTGUI::COffscreenContext> render(
    int width, int height, const std::function<void(VSTGUI::CDrawContext*)>& draw) {
  auto canvas = VSTGUI::COffscreenContext::create(nullptr, width, height);
  canvas->setDrawMode(VSTGUI::CDrawMode(VSTGUI::kAntiAliasing | VSTGUI::kNonIntegralMode));
  draw(canvas);
  return canvas;
}

// How many pixels of two equally sized renders differ by more than a rounding step.
inline int differingPixels(VSTGUI::COffscreenContext* a, VSTGUI::COffscreenContext* b) {
  int count = 0;
  const int w = static_cast<int>(a->getWidth()), h = static_cast<int>(a->getHeight());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const VSTGUI::CColor p = a->getBitmap()->getPixel(x, y), q = b->getBitmap()->getPixel(x, y);
      auto d = [](int u, int v) { return u > v ? u - v : v - u; };
      if (d(p.red, q.red) > 2 || d(p.green, q.green) > 2 || d(p.blue, q.blue) > 2 ||
          d(p.alpha, q.alpha) > 2)
        ++count;
    }
  }
  return count;
}

// How many pixels of a render are painted at all.
inline int paintedPixels(VSTGUI::COffscreenContext* a) {
  int count = 0;
  for (int y = 0; y < a->getHeight(); ++y)
    for (int x = 0; x < a->getWidth(); ++x) count += a->getBitmap()->getPixel(x, y).alpha > 0;
  return count;
}

// A frame with the views' box count: one box is open unless the test says otherwise.
class InputsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetDeviceSelection();
    deviceCount = 1;
    chooseCurrentDevice(0);
  }
  void TearDown() override { resetDeviceSelection(); }

  SVGPathView& catalogue() { return builtCatalogue(); }
  // The frame's pixel of window coordinates.
  VSTGUI::CColor pixel(const VSTGUI::CPoint& p) {
    return frame.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  ToolkitFrame frame{800, 400};
};

}  // namespace zd::test
