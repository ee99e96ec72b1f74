/*
 * Works out where each source row's button sits by rebuilding the box picture's rect from the
 * view's rect alone. The model index picks a set of constants, the picture is fitted by its
 * proportions into the left half of the view, and the row's fraction of the picture's width gives
 * the button's centre. Nothing is stored between calls.
 */
#include "ui/midi/transformer_buttons.h"

#include <algorithm>

#include "device/catalogue.h"
#include "ui/toolkit/vl_drawtools.h"

using VSTGUI::CRect;

namespace zd {
namespace {

constexpr int kModelZdxn4V2 = 10;
constexpr double kButtonSquare = 0.35;
constexpr double kButtonDrop = 0.6;

// How a family's pictures lie in the routing view: the pictured box's proportions, the x of each
// input jack as a fraction of its width and the x of each MIDI in row (above 1: over the right
// picture).
struct SourceGeometry {
  double width;
  double height;
  // Entries of inputX from this count on are zero fillers, not positions, so a row must be checked
  // against the count before it indexes the array.
  int inputs;
  double inputX[4];
  int furtherRows;
  double furtherX[2];
};

constexpr SourceGeometry kZd{49, 42, 1, {0.5}, 1, {1.5783}};
constexpr SourceGeometry kZdt{139, 40, 4, {0.1817, 0.3945, 0.6083, 0.8221}, 1, {1.5019}};
constexpr SourceGeometry kZdx{138, 45, 3, {0.2345, 0.5056, 0.7752}, 2, {1.2686, 1.519}};
constexpr SourceGeometry kZdxn4V2{138, 36, 4, {0.2156, 0.4187, 0.6222, 0.8233}, 2, {1.235, 1.5524}};
constexpr SourceGeometry kZdxn4{138, 36, 4, {0.2156, 0.4187, 0.6222, 0.8233}, 2, {1.2442, 1.5024}};

// Only the low four bits choose the model. Callers rule out negative indexes first, because the
// mask would turn -1 into 15.
const SourceGeometry* geometryOf(int modelIndex) {
  switch (modelFamily(modelIndex & 0x0F)) {
    case ModelFamily::ZD: return &kZd;
    case ModelFamily::ZDT: return &kZdt;
    case ModelFamily::ZDX: return &kZdx;
    case ModelFamily::ZDXN4: return (modelIndex & 0x0F) == kModelZdxn4V2 ? &kZdxn4V2 : &kZdxn4;
    default: return nullptr;
  }
}

}  // namespace

int transformerSourceRows(int modelIndex) {
  const SourceGeometry* g = modelIndex < 0 ? nullptr : geometryOf(modelIndex);
  return g ? g->inputs + g->furtherRows : 0;
}

CRect transformerButtonRect(const CRect& view, int modelIndex, int row) {
  const SourceGeometry* g = modelIndex < 0 ? nullptr : geometryOf(modelIndex);
  // The address comparison works because geometryOf returns pointers to these very constants. This
  // one picture fills only the lower right quarter of the left half.
  const bool single = g == &kZd;
  CRect area = VLDrawTools::scaleRect(view, 0.5, 1., kAlignTopLeft);
  if (single) area = VLDrawTools::scaleRect(area, 0.5, 0.5, kAlignBottomRight);
  const CRect picture =
      g ? VLDrawTools::fitAspectRect(area, g->width / g->height,
                                     single ? kAlignBottomCenter : kAlignBottomRight)
        : area;

  // The button's size follows the view's shorter side, not the model: a 400 by 200 view gives a 70
  // by 70 button.
  const double side = std::min(view.getWidth(), view.getHeight());
  const CRect square(view.left, view.top, view.left + side, view.top + side);
  CRect button = VLDrawTools::scaleRect(square, kButtonSquare, kButtonSquare, kAlignCenter);
  const double h = button.getHeight();

  double t = 0;
  if (g && row >= 0 && row < g->inputs) {
    t = picture.getWidth() * g->inputX[row];
  } else if (g && row >= g->inputs && row < g->inputs + g->furtherRows) {
    // The width the picture leaves free in its area is added once more, since these fractions
    // reach past the picture into the right half. With an area 200 wide, a picture 120 wide and
    // fraction 1.235, t is 80 + 148.2 = 228.2.
    t = (area.getWidth() - picture.getWidth()) + picture.getWidth() * g->furtherX[row - g->inputs];
  }
  const double cx = picture.left + t;
  // The centre lies 0.6 button heights below the picture, which leaves a gap of 0.1 heights above
  // the button's top edge.
  const double cy = picture.bottom + kButtonDrop * h;
  button.offset(cx - button.getCenter().x, cy - button.getCenter().y);
  return button;
}

}  // namespace zd
