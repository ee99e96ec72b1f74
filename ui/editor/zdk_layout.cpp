/*
 * Computes the page's rectangles by cutting fractions out of larger ones, step by step.
 * layoutRects stores the page area taken from the content rectangle, and the left panel, its
 * fields and tiles, the pedal pictures, the warning labels and the row points start from that
 * stored area, so it has to run again after a size change before they are asked. The bands and the
 * key icons read the current content size directly. The free functions at the end divide the
 * option-buttons panel into slots in the same manner.
 */
#include "ui/editor/zdk_layout.h"

#include "device/catalogue.h"
#include "ui/editor/layout_steps.h"
#include "ui/toolkit/vl_resizer.h"

using namespace VSTGUI;
using zd::editor::moved;
using zd::editor::part;
using zd::editor::widened;

namespace {

// The page area: the content without its top fifth.
constexpr double kPageAreaTop = 0.2;
// Bands 1 and 2 of the content: each a tenth of its height.
constexpr double kBandHeight = 0.1;
// The left panel: half the page area's width, 87 % of its height, a little below its top.
constexpr double kLeftPanelWidth = 0.5;
constexpr double kLeftPanelHeight = 0.87;
// Drop and height together end the left panel at 87.5 % of the page area's height, which leaves
// the lowest eighth below it free.
constexpr double kLeftPanelDrop = 0.005;
// The key icons sit in a strip of the content's height below the top.
constexpr double kKeyStripHeight = 0.2;
// The strip runs from 19.4 % to 39.4 % of the content's height, so it begins just above the end of
// band 2 at 20 %.
constexpr double kKeyStripDrop = 0.194;
constexpr double kKeyIconAspect = 3.3217;
constexpr int kDualKeyStroke = int(FunctionType::DualKeyStroke);

bool isPedalOfRightHalf(int kind) {
  return kind == int(PedalKind::ContinuousPedal) || kind == int(PedalKind::HihatPedal) ||
         kind == int(PedalKind::SoftPotRibbon);
}

// Decides the columns of the key icons, the width of the MODE buttons and the slots of the
// option-buttons panel together, so a kind added here changes all three.
bool isThreeColumnKind(int kind) {
  return kind == int(PedalKind::ThreeButtonFootswitch) || kind == int(PedalKind::PianoPedals);
}

}  // namespace

ZDKLayout::~ZDKLayout() { releaseCachedBitmap(); }

CRect ZDKLayout::pageFrameRect() const {
  // In a window of 1000 x 1000 this gives 930 x 837.12 with its top left corner at (70, 162.88).
  return part(ownRect(), kContentWidth, kContentHeight, kAlignBottomRight);
}

CRect ZDKLayout::contentFrameRect() const {
  if (anchorView) return anchorView->getViewSize();
  return pageFrameRect();
}

CRect ZDKLayout::contentRect() const {
  // Same size as contentFrameRect but moved to the origin, since views inside the container count
  // from its corner.
  const CRect r = anchorView ? anchorView->getViewSize() : pageFrameRect();
  return CRect(0, 0, r.getWidth(), r.getHeight());
}

void ZDKLayout::layoutRects() {
  const CRect c = contentRect();
  // With a content of 1000 x 500 the area starts at y 100 and is 400 high. It is stored, so
  // setting anchorView alone does not change it; layoutRects has to follow.
  pageArea = CRect(c.left, c.top + kPageAreaTop * c.getHeight(), c.right, c.bottom);
}

CRect ZDKLayout::leftPanelRect() const {
  CRect r = part(pageArea, kLeftPanelWidth, kLeftPanelHeight, kAlignTopLeft);
  return r.offset(0, kLeftPanelDrop * pageArea.getHeight());
}

CRect ZDKLayout::curveEditorRect(bool show) const {
  // A hidden editor gets a one-unit square at the origin, not an empty rectangle, so a test for
  // emptiness does not tell that it is hidden.
  if (!show) return CRect(0, 0, 1, 1);
  return part(leftPanelRect(), 0.94, 0.94, kAlignCenter);
}

CRect ZDKLayout::sideFieldRect(int row) const {
  // Takes the right 22 % of the panel, centres 95 % of its height and splits that into quarters
  // for rows 0 to 3. In a panel 1000 high a row is 237.5, row 2 starts at 25 + 475 = 500, and the
  // final cut to 70 % leaves 166.25 from 535.625 on, hence the gaps between rows. A row above 3
  // would fall below the column.
  CRect r = part(leftPanelRect(), 0.22, 1, kAlignTopRight);
  r = part(r, 1, 0.95, kAlignCenter);
  r = part(r, 1, 0.25, kAlignTopRight);
  r = moved(r, 0, row);
  r = moved(r, -0.09, 0);
  return part(r, 1, 0.7, kAlignCenter);
}

CRect ZDKLayout::topSideFieldRect() const {
  const CRect left = leftPanelRect();
  // Ends up between 8 % and 23 % of the panel's height.
  CRect r = part(left, 0.22, 0.15, kAlignTopRight);
  r = moved(r, -0.08, 0);
  return r.offset(0, 0.08 * left.getHeight());
}

CRect ZDKLayout::sideFieldPanelRect() const {
  // Comes to 22.08 % of the left panel's width with its right edge 2 % inside, nearly the column
  // of sideFieldRect (22 % wide, 1.98 % inside). Change the two together or the fields leave their
  // panel.
  return part(part(leftPanelRect(), 0.96, 0.94, kAlignCenter), 0.23, 1, kAlignTopRight);
}

CRect ZDKLayout::topLeftTileRect() const {
  CRect r = part(widened(leftPanelRect()), 1. / 3, 0.25, kAlignTopLeft);
  r = moved(r, 0, 0.01);
  // One scaled unit less on the right keeps the tile from touching what stands beside it.
  r.right -= getScaledUnit();
  return r;
}

CRect ZDKLayout::topRightTileRect() const {
  CRect r = part(widened(leftPanelRect()), 0.499, 0.25, kAlignTopRight);
  r = moved(r, 0, 0.01);
  r.right -= getScaledUnit();
  return r;
}

CRect ZDKLayout::pedalAreaRect(int pedalKind) const {
  const CRect left = leftPanelRect();
  // These kinds leave the left panel free and use the rectangle of the same size to its right; the
  // others take the widened left panel.
  if (isPedalOfRightHalf(pedalKind)) return moved(left, 1, 0);
  return widened(left);
}

CRect ZDKLayout::pedalPictureRect(int pedalKind) const {
  const CRect area = pedalAreaRect(pedalKind);
  const double windowHeight = ownRect().getHeight();
  // Keeps numbers outside the handled kinds out of the cast and gives them the whole area. The
  // test relies on DualButtonFootswitch being the highest kind.
  if (pedalKind < 0 || pedalKind > int(PedalKind::DualButtonFootswitch)) return area;
  switch (PedalKind(pedalKind)) {
    case PedalKind::ContinuousPedal:
    case PedalKind::SoftPotRibbon:
      return part(area, 0.95, 0.65, kAlignBottomCenter).offset(0, -0.05 * windowHeight);
    case PedalKind::SustainPedal:
      return part(area, 0.8, 0.45, kAlignBottomCenter).offset(0, -0.05 * windowHeight);
    // Raised by a share of the picture's own height, whereas the offsets of the other kinds are
    // shares of the window's height.
    case PedalKind::HihatPedal: return moved(part(area, 0.95, 0.65, kAlignBottomCenter), 0, -0.05);
    case PedalKind::Footswitch:
    case PedalKind::DualButtonFootswitch:
      return part(area, 0.52, 0.4, kAlignBottomCenter).offset(0, -0.1 * windowHeight);
    case PedalKind::RotaryEncoder:
      // The two cuts multiply to 45 % of the area's width and 56 % of its height, with the lower
      // edge 7 % of the area above its bottom.
      return part(part(area, 0.5, 0.7, kAlignBottomCenter), 0.9, 0.8, kAlignCenter);
    case PedalKind::ThreeButtonFootswitch:
      return part(area, 0.6, 0.5, kAlignCenter).offset(0, 0.078 * windowHeight);
    case PedalKind::PianoPedals:
      return part(area, 0.7, 0.6, kAlignCenter).offset(0, 0.075 * windowHeight);
    default: return area;
  }
}

CRect ZDKLayout::keystrokeIconRect(int index, int pedalKind, int functionType,
                                   bool rightSide) const {
  // The icons are placed by the container's size alone, without the window as a fallback.
  if (!anchorView) return CRect();
  const CRect anchor = anchorView->getViewSize();
  CRect r =
      part(CRect(0, 0, anchor.getWidth(), anchor.getHeight()), 1, kKeyStripHeight, kAlignTopLeft);
  r.offset(0, kKeyStripDrop * anchor.getHeight());
  if (pedalKind == int(PedalKind::SustainPedal)) {
    // A sustain pedal has one centred icon, so index has no effect here.
    r = part(r, 0.5, 1, kAlignCenter);
  } else if (isThreeColumnKind(pedalKind)) {
    r = moved(part(r, 1. / 3, 1, kAlignTopLeft), index, 0);
  } else {
    r = moved(part(r, 0.5, 1, kAlignTopLeft), index, 0);
  }
  r = fitAspectRect(part(r, 0.45, 1, kAlignCenter), kKeyIconAspect, kAlignCenter);
  // Two icons share the column, moved 0.52 of an icon's width to either side; their centres are
  // 1.04 widths apart, which leaves a gap of 4 % of a width.
  if (functionType == kDualKeyStroke) r = moved(r, rightSide ? 0.52 : -0.52, 0);
  // Snapped last, because the cuts and shifts before it would bring fractions back.
  snapRectToPixels(r);
  return r;
}

CRect ZDKLayout::warningLabelRect(int index) const {
  CRect r = part(pageArea, 0.39, 0.1, kAlignTopLeft);
  r.offset(0, 0.15 * ownRect().getHeight());
  // Every index above 0 means the second label, half a page area to the right.
  if (index > 0) r.offset(0.5 * pageArea.getWidth(), 0);
  return r;
}

CRect ZDKLayout::activityPanelRect(const CRect& anchor) const {
  const CRect band = part(ownRect(), 1, kHeaderHeight, kAlignTopLeft);
  CRect r = part(band, 0.05, 0.35, kAlignTop);
  return r.offset(r.right - anchor.left, 0);
}

CRect ZDKLayout::bandRect(int band) const {
  const CRect c = contentRect();
  CRect r(c.left, c.top, c.right, c.top + kBandHeight * c.getHeight());
  // Bands count from 1: with a content 500 high, band 1 is y 0 to 50 and band 2 is y 50 to 100.
  return moved(r, 0, band - 1);
}

CRect ZDKLayout::firstBandRightRect() const {
  CRect band = bandRect(1);
  band.left += 0.825 * band.getWidth();
  return band;
}

CRect ZDKLayout::switchTypeRect1() const {
  // The 14 % at the left end of each half and the 86 % of leftSecondBandRect and
  // rightSecondBandRect add up to the full half, so switch type and MODE button meet without
  // overlapping.
  return part(part(bandRect(2), 0.5, 1, kAlignTopLeft), 0.14, 1, kAlignTopLeft);
}

CRect ZDKLayout::switchTypeRect2() const {
  return part(part(bandRect(2), 0.5, 1, kAlignTopRight), 0.14, 1, kAlignTopLeft);
}

CRect ZDKLayout::leftSecondBandRect() const {
  return part(part(bandRect(2), 0.5, 1, kAlignTopLeft), 0.86, 1, kAlignTopRight);
}

CRect ZDKLayout::rightSecondBandRect() const {
  return part(part(bandRect(2), 0.5, 1, kAlignTopRight), 0.86, 1, kAlignTopRight);
}

// The 7 % left free is the 14 % of a half band that switchTypeRect1 occupies.
CRect ZDKLayout::wideSecondBandRect() const { return part(bandRect(2), 0.93, 1, kAlignTopRight); }

CRect ZDKLayout::secondBandFirstThird() const {
  return part(bandRect(2), 1. / 3, 1, kAlignTopLeft);
}

CRect ZDKLayout::secondBandThird(int third, int pedalKind) const {
  // third counts from 0, while the public names count from 1.
  const CRect r = moved(secondBandFirstThird(), third, 0);
  // The piano pedals show their switch types at the thirds' left ends too: their MODE buttons
  // leave that room as the three-button footswitch's do.
  const double w = isThreeColumnKind(pedalKind) ? 0.79 : 1.;
  return part(r, w, 1, kAlignTopRight);
}

CRect ZDKLayout::secondBandThirdRect1(int pedalKind) const { return secondBandThird(0, pedalKind); }
CRect ZDKLayout::secondBandThirdRect2(int pedalKind) const { return secondBandThird(1, pedalKind); }
CRect ZDKLayout::secondBandThirdRect3(int pedalKind) const { return secondBandThird(2, pedalKind); }

CPoint ZDKLayout::rowPoint(double f) const { return relativePoint(pageArea, f, rowPointHeight); }

CPoint ZDKLayout::rowPointOfEighth(int i) const {
  // Gives the centre of eighth i: 0 gives 0.0625, 7 gives 0.9375, and 2 gives 0.3125, the same
  // point as rowPoint5of16.
  const float f = (static_cast<float>(i) + 0.5f) / 8.f;
  return rowPoint(f);
}

//------------------------------------------------------------------------------------------------
namespace zd::editor {

namespace {
// The window's resize grip takes the clicks in the page's bottom-right corner, this share of its
// width: the slots keep out of it.
constexpr double kGripCorner = VLResizer::kCornerFraction;
CRect innerRect(const VLOpttionButtons& panel) {
  CRect r = part(panel.getViewSize(), 0.995, 0.9, kAlignCenter);
  r.right -= kGripCorner * panel.getWidth();
  return r;
}
int kindOf(const VLOpttionButtons& panel, int pedalKind) {
  return pedalKind == -1 ? panel.pedalKind : pedalKind;
}
// Every slot is inset by 2 x insetFactor x the panel's scaled unit.
CRect insetSlot(const VLOpttionButtons& panel, const CRect& r) {
  return VLDrawTools::insetRect(r, 2. * panel.insetFactor * panel.getScaledUnit(), -1,
                                kAlignCenter);
}
}  // namespace

CRect switchColumnRect(const VLOpttionButtons& panel, int pedalKind, int index) {
  const CRect inner = innerRect(panel);
  // Two columns of 40 % at the ends leave the middle fifth free for middleSlotRect. Every index
  // but 0 means the right column.
  if (!isThreeColumnKind(kindOf(panel, pedalKind)))
    return part(inner, 0.4, 1, index == 0 ? kAlignLeftMiddle : kAlignRightMiddle);
  const CRect column = moved(part(inner, 1. / 3, 1, kAlignTopLeft), index, 0);
  const uint32_t align =
      index == 0 ? kAlignLeftMiddle : (index == 1 ? kAlignCenter : kAlignRightMiddle);
  // The outer columns keep to the outer edges and the middle one is centred, so the 10 % cut from
  // each becomes the gaps between them.
  return part(column, 0.9, 1, align);
}

CRect invertButtonRect(const VLOpttionButtons& panel, int index, int pedalKind) {
  const CRect column = switchColumnRect(panel, kindOf(panel, pedalKind), index);
  // Invert takes the left half of the column and toggleButtonRect the right half, so the pair of
  // one switch stays side by side.
  return insetSlot(panel, part(column, 0.5, 1, kAlignLeftMiddle));
}

CRect toggleButtonRect(const VLOpttionButtons& panel, int index, int pedalKind) {
  const CRect column = switchColumnRect(panel, kindOf(panel, pedalKind), index);
  return insetSlot(panel, part(column, 0.5, 1, kAlignRightMiddle));
}

CRect calibrateButtonRect(const VLOpttionButtons& panel) {
  // The calibrate button takes the place of the third column's toggle button; -1 stands for the
  // panel's own kind.
  if (panel.pedalKind == uint8_t(PedalKind::PianoPedals)) return toggleButtonRect(panel, 2, -1);
  // The right fifth is also where toggleButtonRect puts index 1 for a two-column kind (the right
  // half of 40 %), so the two would cover each other if shown together.
  return insetSlot(panel, part(innerRect(panel), 0.2, 1, kAlignRightMiddle));
}

CRect middleSlotRect(const VLOpttionButtons& panel) {
  CRect r = panel.getViewSize();
  const double w = r.getWidth();
  // Measured on the whole panel, not on innerRect, since the middle is clear of the grip corner.
  r = CRect(r.left + 0.4 * w, r.top, r.left + 0.6 * w, r.bottom);
  return VLDrawTools::insetRect(r, 3. * panel.getScaledUnit(), -1, kAlignCenter);
}

}  // namespace zd::editor
