// The pedal, switch and icon drawings as the views use them: their frames, the ids views ask
// for, the invisible frame elements and the borders painted over what they surround.
#include <gtest/gtest.h>

#include <cstring>

#include "ui/artwork/catalogue.h"

using namespace VSTGUI;
using zd::artwork::DrawingId;

namespace {

// A container built from the generated data of one drawing, chosen at run time.
class DataDrawing : public VLPathContainer {
 public:
  explicit DataDrawing(DrawingId id) : id_(id) {}
  void build(CDrawContext* context) override { buildFrom(zd::artwork::drawingData(id_), context); }

 private:
  DrawingId id_;
};

struct Frame {
  DrawingId id;
  double left, top, right, bottom;
};

// Each drawing's design frame: the union of its element bounds, invisible frame elements included.
TEST(Drawings, BoundsMatchTheirFrames) {
  const Frame frames[] = {
      {DrawingId::SVG_NORD_TRIPPLE_BASE, 35.69, 31.87, 201.01, 90.16},
      {DrawingId::SVG_NORD_TRIPPLE_UP, 102.90, 45.20, 128.69, 87.30},
      {DrawingId::SVG_NORD_TRIPPLE_DOWN, 100.79, 44.88, 132.53, 84.81},
      {DrawingId::SVG_SWITCH_BODY, 449.92, 163.35, 487.74, 201.12},
      {DrawingId::SVG_SWITCH_BUTTON, 466.16, 154.71, 482.67, 168.92},
      {DrawingId::SVG_SOFT_POT, -0.03, -7.09, 159.18, 30.30},
      {DrawingId::SVG_SOFT_POT_HL, 0.05, 0.00, 159.18, 23.48},
      {DrawingId::SVG_SUS_ARM, 131.76, 886.91, 592.27, 923.16},
      {DrawingId::SVG_SUS_BODY, 43.74, 879.12, 613.68, 1019.82},
      {DrawingId::SVG_MIDI_PORT, 14.99, 967.35, 85.01, 1037.37},
      {DrawingId::SVG_NEWPRESET_ICON, 3.90, 267.14, 28.10, 294.86},
      {DrawingId::SVG_PDF_MANUAL, 8.45, 4.04, 46.73, 50.96},
      {DrawingId::SVG_POL_REVERSED, 92.32, 191.89, 112.73, 198.18},
      {DrawingId::SVG_POL_STRAIGHT, 92.33, 191.90, 112.72, 198.18},
      {DrawingId::SVG_POWER_ICON, 389.38, 685.96, 404.90, 701.93},
      {DrawingId::SVG_RESET, 4.53, 2.98, 51.80, 52.19},
      {DrawingId::SVG_ROUTING, 10.81, 13.40, 112.44, 108.66},
      {DrawingId::SVG_SAVE, 0.83, 277.83, 19.17, 296.17},
      {DrawingId::SVG_USB_B_PORT, -220.94, 72.53, -194.43, 96.06},
      {DrawingId::SVG_USB_PORT, -38.29, 352.51, -7.18, 364.15},
      {DrawingId::SVG_USB_SYM, 18.41, 978.36, 128.02, 1027.08},
      {DrawingId::SVG_WAND, 0.60, 287.30, 9.40, 296.70},
      {DrawingId::SVG_MORE, 150.74, 109.98, 196.58, 120.94},
      {DrawingId::SVG_NUMBERS, 103.14, 161.70, 154.91, 204.32},
      {DrawingId::SVG_PRESETS_ICON, 2.42, 270.63, 29.50, 291.42},
      {DrawingId::SVG_REFRESH, 0.00, 0.00, 140.00, 140.00},
      {DrawingId::SVG_RENAME_ICON, 19.02, 86.66, 30.68, 92.50},
      {DrawingId::SVG_SAVE_ICON, 0.06, 265.29, 31.94, 296.71},
      {DrawingId::SVG_TIPS, 102.62, 160.80, 156.02, 209.72},
      {DrawingId::SVG_TOP_MOST, 120.40, 136.50, 140.59, 155.17},
      {DrawingId::SVG_WATCH_VIDEO, 2.54, 1003.01, 68.67, 1048.46},
      {DrawingId::SVG_YOUTUBE, 0.02, 0.00, 155.94, 109.20},
      {DrawingId::SVG_TRANSPOSE, 34.33, 82.15, 640.04, 240.49},
      {DrawingId::SVG_MIDI_MODES, 2.48, 1.60, 66.27, 40.97},
  };
  for (const Frame& f : frames) {
    DataDrawing d(f.id);
    SCOPED_TRACE(zd::artwork::drawingData(f.id).name);
    EXPECT_FALSE(zd::artwork::drawingData(f.id).standIn);
    const CRect b = d.getBounds(nullptr);
    const double tolerance = 0.02 + 0.002 * std::max(f.right - f.left, f.bottom - f.top);
    EXPECT_NEAR(b.left, f.left, tolerance);
    EXPECT_NEAR(b.top, f.top, tolerance);
    EXPECT_NEAR(b.right, f.right, tolerance);
    EXPECT_NEAR(b.bottom, f.bottom, tolerance);
  }
}

// Pixels of a 10x picture of the icon sheet: every id the views ask for paints, and only inside
// its own place in the sheet; an id the sheet lacks paints nothing.
TEST(Drawings, EveryModeIconPaintsInItsPlace) {
  struct Icon {
    const char* id;
    double left, top, right, bottom;
  };
  const Icon icons[] = {
      {"DKEY", 4.24, 8.01, 58.00, 33.99},    {"CLOCK", 4.47, 6.06, 34.79, 36.38},
      {"SYSEX", 11.36, 13.32, 33.49, 28.91}, {"REAL", 11.04, 6.39, 36.66, 35.97},
      {"SENSE", 11.21, 12.64, 28.65, 30.08}, {"KEY", 4.24, 9.42, 27.40, 32.58},
      {"VEL", 2.77, 6.15, 57.37, 33.35},     {"DCC", 2.48, 4.02, 66.27, 37.98},
      {"CCID", 5.54, 5.83, 59.18, 36.17},    {"HH", 4.29, 5.42, 46.84, 36.98},
      {"CC", 4.51, 6.01, 34.85, 36.35},      {"CCSUS", 5.13, 5.94, 35.75, 36.56},
      {"NT", 16.72, 6.64, 26.62, 34.24},     {"NTM", 3.65, 5.50, 35.79, 35.35},
      {"PB", 15.58, 6.91, 25.52, 34.12},     {"PC", 5.27, 10.00, 37.51, 32.01},
      {"PCID", 5.27, 7.06, 59.20, 34.94},    {"CCF", 3.44, 6.01, 33.78, 36.35},
      {"GCID", 3.93, 4.26, 59.18, 37.96},    {"TRAN", 6.07, 3.38, 37.28, 37.41},
      {"GCJ", 4.36, 4.22, 36.57, 37.35},     {"AT", 5.29, 1.60, 34.70, 40.97},
  };
  SVGPathView cat(CRect(0, 0, 1, 1));
  VLPathContainer& sheet = cat.svg_midi_modes;
  const double scale = 10.0, left = 2.48, top = 1.60;
  const int w = static_cast<int>((66.27 - left) * scale),
            h = static_cast<int>((40.97 - top) * scale);
  for (const Icon& icon : icons) {
    SCOPED_TRACE(icon.id);
    auto canvas = COffscreenContext::create(nullptr, w, h);
    // Drawn by id before the schedule reached the sheet: it is built at once.
    sheet.drawElementsWithId(canvas, CRect(0, 0, w, h), icon.id, 3, kArtworkNoColor, 1.f);
    int inside = 0, outside = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (canvas->getBitmap()->getPixel(x, y).alpha < 40) continue;
        const double dx = left + (x + 0.5) / scale, dy = top + (y + 0.5) / scale;
        const bool in = dx > icon.left - 0.15 && dx < icon.right + 0.15 && dy > icon.top - 0.15 &&
                        dy < icon.bottom + 0.15;
        (in ? inside : outside)++;
      }
    }
    EXPECT_GT(inside, 400);
    EXPECT_EQ(outside, 0);
  }
  auto canvas = COffscreenContext::create(nullptr, w, h);
  sheet.drawElementsWithId(canvas, CRect(0, 0, w, h), "NOPE", 3, kArtworkNoColor, 1.f);
  for (int y = 0; y < h; y += 3) {
    for (int x = 0; x < w; x += 3) ASSERT_EQ(canvas->getBitmap()->getPixel(x, y).alpha, 0);
  }
}

// A picture drawn into a canvas of its frame's size, scaled by `scale`; probes in design units.
struct Picture {
  Picture(VLPathContainer& d, double scale, const CColor& colour = kArtworkNoColor) : bounds() {
    bounds = d.getBounds(nullptr);
    const int w = static_cast<int>(bounds.getWidth() * scale);
    const int h = static_cast<int>(bounds.getHeight() * scale);
    canvas = COffscreenContext::create(nullptr, w, h);
    d.draw(canvas, CRect(0, 0, w, h), {.colour = colour});
    s = scale;
  }
  CColor at(double x, double y) const {
    return canvas->getBitmap()->getPixel(static_cast<int>((x - bounds.left) * s),
                                         static_cast<int>((y - bounds.top) * s));
  }
  CRect bounds;
  SharedPointer<COffscreenContext> canvas;
  double s = 1;
};

bool sameRgb(const CColor& c, std::uint32_t rgb) {
  return std::abs(c.red - static_cast<int>(rgb >> 16 & 0xFF)) <= 3 &&
         std::abs(c.green - static_cast<int>(rgb >> 8 & 0xFF)) <= 3 &&
         std::abs(c.blue - static_cast<int>(rgb & 0xFF)) <= 3 && c.alpha > 250;
}

// A border painted last is a ring: what it surrounds stays in view.
TEST(Drawings, BordersPaintedLastLeaveTheirInsideInView) {
  SVGPathView cat(CRect(0, 0, 1, 1));
  struct Probe {
    VLPathContainer* drawing;
    double x, y;         // a point inside the border, in design units
    std::uint32_t seen;  // what lies there under the border
  };
  const Probe probes[] = {
      {&cat.svg_switch_button, 474.4, 158.5, 0xFFFFFF},  // the cap's white top face
      {&cat.svg_presets_icon, 16.0, 274.4, 0xFFD33B},    // the highlighted entry
      {&cat.svg_presets_icon, 25.0, 284.0, 0x333333},    // the dark panel
      {&cat.svg_rename_icon, 27.0, 89.5, 0xFFFFFF},      // the text box's face
  };
  for (const Probe& p : probes) {
    Picture picture(*p.drawing, 20.0);
    const CColor c = picture.at(p.x, p.y);
    EXPECT_TRUE(sameRgb(c, p.seen)) << std::hex << p.seen << " at " << p.x << ", " << p.y << ": "
                                    << int(c.red) << " " << int(c.green) << " " << int(c.blue);
  }
}

// The invisible first element sets the frame and paints nothing, unless a caller's colour
// replaces it in the plain colour mode.
TEST(Drawings, InvisibleFrameElements) {
  SVGPathView cat(CRect(0, 0, 1, 1));
  for (VLPathContainer* d : {static_cast<VLPathContainer*>(&cat.svg_more),
                             static_cast<VLPathContainer*>(&cat.svg_soft_pot),
                             static_cast<VLPathContainer*>(&cat.svg_soft_pot_hl),
                             static_cast<VLPathContainer*>(&cat.svg_tips)}) {
    d->getBounds(nullptr);
    EXPECT_EQ(d->firstElement()->colour.alpha, 0);
  }
  // A corner of the word's field: only the frame element lies there.
  Picture plain(cat.svg_more, 10.0);
  EXPECT_EQ(plain.at(151.5, 110.5).alpha, 0);
  Picture coloured(cat.svg_more, 10.0, MakeCColor(255, 0, 0, 255));
  EXPECT_TRUE(sameRgb(coloured.at(151.5, 110.5), 0xFF0000));
}

}  // namespace
