/*
 * Paints a two-state switch button in layers: grey body, raised panel, base bar, key and, when
 * asked for, a gloss on top. The button's value picks the key's shape, flat for momentary and
 * tilted for latch, while the enabled state decides whether anything is drawn beyond the body.
 */
#include "ui/inputs/input_type.h"

using namespace VSTGUI;

namespace {

constexpr double kCornerRadius = 2.5;  // scaled units
constexpr double kBodyLine = 0.7;
constexpr double kGlossRadius = 2.;
constexpr double kGlossAlpha = 0.1;
constexpr double kOutlineAlpha = 0.8;
const CColor kGrey(127, 127, 127, 255);
const CColor kBlack(0, 0, 0, 255);
const CColor kWhite(255, 255, 255, 255);

// The tilted key of "Latch": corners as fractions of the view from its top-left.
constexpr double kLatchKey[4][2] = {{0.32, 0.35}, {0.43, 0.54}, {0.53, 0.54}, {0.45, 0.25}};

void fillRound(CDrawContext* c, const CRect& r, double radius, const CColor& colour) {
  auto path = owned(c->createRoundRectGraphicsPath(r, radius));
  if (!path) return;
  c->setFillColor(colour);
  c->drawGraphicsPath(path, CDrawContext::kPathFilled);
}

// Filled white, outlined black.
void drawKey(CDrawContext* c, CGraphicsPath* path) {
  c->setFillColor(kWhite);
  c->drawGraphicsPath(path, CDrawContext::kPathFilled);
  c->setFrameColor(VLDrawTools::withAlpha(kBlack, kOutlineAlpha));
  c->drawGraphicsPath(path, CDrawContext::kPathStroked);
}

}  // namespace

InputType::InputType(const CRect& rect, IControlListener* listener, int32_t tag, float glyph,
                     float baseUnit, VLTipMan* tipManager)
    : VLButton(rect, listener, tag, baseUnit, "Switch Type", tipManager, "Momentary", "Latch"),
      glyphSize(glyph) {}

// Repeating the current state returns early, so it causes no repaint.
void InputType::setGlossOn(bool on) {
  if (on == glossOn) return;
  glossOn = on;
  setDirty(true);
}

void InputType::paint(CDrawContext* c, const CRect& view) {
  const double su = getScaledUnit();
  const CRect inner = insetRect(view, su, su, kAlignCenter);
  fillRound(c, inner, kCornerRadius * su, kGrey);
  drawRaisedPanel(c, view, kBodyLine * su, kCornerRadius * su, kNoColor, 1., 0.f, false, false);
  // A disabled button stops at its empty body, without base, key or gloss.
  if (!isEnabled()) return;

  // The base the key stands on.
  const double a = glyphSize * su;
  // With a = 24 the base is 24 by 4 and spans 2 to 6 below the view's centre; the momentary key is
  // 12 by 4.8 and spans 3.6 above to 1.2 below, which leaves a gap of 0.8.
  CRect base(0, 0, a, a / 6.);
  base = centerRectAt(base, view.getCenter().x, view.getCenter().y + base.getHeight());
  fillRound(c, base, base.getHeight() / 3., kBlack);

  // drawKey strokes its outline with this width and sets none itself.
  c->setLineWidth(su);
  auto key = owned(c->createGraphicsPath());
  if (!key) return;
  if (isMomentary()) {
    CRect top(0, 0, a / 2., a / 5.);
    top = centerRectAt(top, view.getCenter().x, view.getCenter().y - top.getHeight() / 4.);
    key->addRoundRect(top, top.getHeight() / 4.);
  } else {
    // The corners follow the view's size, not glyphSize, so a new glyph size changes the base but
    // not this key.
    key->beginSubpath(relativePoint(view, kLatchKey[0][0], kLatchKey[0][1]));
    for (int i = 1; i < 4; ++i) key->addLine(relativePoint(view, kLatchKey[i][0], kLatchKey[i][1]));
    key->closeSubpath();
  }
  drawKey(c, key);

  if (glossOn) drawGloss(c, inner, kGlossRadius * su, kGlossAlpha, kGlossAlpha);
}
