// A busy test scene for the GUI kit: 50 tiles of rounded gradient panels, bevel rings, radial
// knobs, arcs, even-odd stars and text paths, each with a text label; about 300 paths, 150
// gradients and 60 labels. Built at 500 x 300 design units; zoom for larger windows.
#pragma once
#include <cmath>
#include <cstdio>

#include "platform/gui/vstgui.h"

namespace zd::test {

class SceneTile : public VSTGUI::CControl {
 public:
  SceneTile(const VSTGUI::CRect& r, int index) : CControl(r, nullptr, index), index_(index) {
    setValue(static_cast<float>((index * 37) % 100) / 100.f);
  }

  void draw(VSTGUI::CDrawContext* c) override {
    using namespace VSTGUI;
    c->setDrawMode(kAntiAliasing | kNonIntegralMode);
    const CRect r = getViewSize();
    double hue = (index_ * 47) % 360;
    CColor base;
    base.fromHSL(hue, 0.45, 0.35);
    CColor light;
    light.fromHSL(hue, 0.5, 0.6);

    // Panel: rounded rectangle with a vertical gradient.
    CRect panel(r);
    panel.inset(2, 2);
    auto body = owned(c->createRoundRectGraphicsPath(panel, 6));
    auto g = owned(CGradient::create(0, 1, light, base));
    c->fillLinearGradient(body, *g, panel.getTopLeft(), panel.getBottomLeft());

    // Bevel ring: two rounded rectangles filled even-odd with a diagonal gradient.
    auto ring = owned(c->createGraphicsPath());
    ring->addRoundRect(panel, 6);
    CRect inner(panel);
    inner.inset(2, 2);
    ring->addRoundRect(inner, 4);
    auto bevel = owned(CGradient::create(0, 1, CColor(255, 255, 255, 110), CColor(0, 0, 0, 120)));
    c->fillLinearGradient(ring, *bevel, panel.getTopLeft(), panel.getBottomRight(), true);

    // Knob: radial gradient with separate radii, then the value arc.
    CPoint centre(r.left + r.getWidth() / 2, r.top + 24);
    CRect knob(centre.x - 14, centre.y - 14, centre.x + 14, centre.y + 14);
    auto disc = owned(c->createGraphicsPath());
    disc->addEllipse(knob);
    auto shine = owned(CGradient::create(0, 1, CColor(250, 250, 250), CColor(40, 40, 50)));
    c->fillRadialGradient(disc, *shine, centre, 16, 12, CPoint(-5, -6), false, nullptr);
    auto arc = owned(c->createGraphicsPath());
    CRect arcRect(knob);
    arcRect.inset(-3, -3);
    arc->addArc(arcRect, 135, 135 + 270 * getValue(), true);
    c->setLineWidth(2.5);
    c->setLineStyle(CLineStyle(CLineStyle::kLineCapRound, CLineStyle::kLineJoinRound));
    c->setFrameColor(CColor(255, 200, 40));
    c->drawGraphicsPath(arc, CDrawContext::kPathStroked);

    // A small star with an even-odd hole in the corner, rotated by the tile's index.
    auto star = owned(c->createGraphicsPath());
    for (int k = 0; k < 5; ++k) {
      double a = (k * 144 - 90) * M_PI / 180.;
      CPoint p(6 * std::cos(a), 6 * std::sin(a));
      if (k == 0)
        star->beginSubpath(p);
      else
        star->addLine(p);
    }
    star->closeSubpath();
    CGraphicsTransform t;
    t.rotate(index_ * 9.).translate(r.left + 10, r.top + 10);
    c->setFillColor(CColor(255, 255, 255, 200));
    c->drawGraphicsPath(star, CDrawContext::kPathFilledEvenOdd, &t);

    // Every fifth tile carries a number drawn as a text path with a soft outline.
    if (index_ % 5 == 0) {
      char text[8];
      std::snprintf(text, sizeof text, "%d", index_);
      auto path = owned(c->createTextPath(font(), text));
      if (path) {
        CRect b = path->getBoundingBox();
        CGraphicsTransform at;
        at.translate(r.right - 6 - b.right, r.top + 6 - b.top);
        c->setFrameColor(CColor(0, 0, 0, 90));
        c->setLineWidth(2);
        c->drawGraphicsPath(path, CDrawContext::kPathStroked, &at);
        c->setFillColor(kWhiteCColor);
        c->drawGraphicsPath(path, CDrawContext::kPathFilled, &at);
      }
    }
    setDirty(false);
  }

 private:
  static VSTGUI::CFontDesc* font() {
    static VSTGUI::SharedPointer<VSTGUI::CFontDesc> f =
        VSTGUI::makeOwned<VSTGUI::CFontDesc>("Arial", 10, VSTGUI::kBoldFace);
    return f;
  }
  int index_;
};

// Fills the frame (500 x 300 design units) with the scene; returns the tile in the top-left
// corner (the small control of the dirty-repaint measure).
inline SceneTile* buildScene(VSTGUI::CFrame* frame) {
  using namespace VSTGUI;
  frame->setBackgroundColor(CColor(24, 26, 30));
  auto* page = new CViewContainer(CRect(0, 0, 500, 300));
  page->setBackgroundColor(CColor(34, 38, 44));
  frame->addView(page);
  auto labelFont = makeOwned<CFontDesc>("Arial", 9);
  SceneTile* first = nullptr;
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 10; ++col) {
      int i = row * 10 + col;
      CRect r(col * 50, 20 + row * 56, col * 50 + 50, 20 + row * 56 + 56);
      auto* tile = new SceneTile(r, i);
      if (!first) first = tile;
      page->addView(tile);
      char caption[24];
      std::snprintf(caption, sizeof caption, "Input %d", i + 1);
      auto* label = new CTextLabel(CRect(r.left, r.bottom - 16, r.right, r.bottom - 3), caption);
      label->setStyle(kNoFrame);
      label->setBackColor(kTransparentCColor);
      label->setFontColor(CColor(235, 235, 235));
      label->setFont(labelFont);
      page->addView(label);
    }
  }
  // Header labels in both text families.
  auto title = new CTextLabel(CRect(4, 0, 250, 20), "Zandrel scene: paths, gradients, labels");
  title->setStyle(kNoFrame);
  title->setBackColor(kTransparentCColor);
  title->setHoriAlign(kLeftText);
  title->setFont(owned(new CFontDesc("Arial", 12, kBoldFace)));
  page->addView(title);
  auto mono = new CTextLabel(CRect(250, 0, 496, 20), "Courier New 0123456789");
  mono->setStyle(kNoFrame);
  mono->setBackColor(kTransparentCColor);
  mono->setHoriAlign(kRightText);
  mono->setFontColor(CColor(255, 200, 40));
  mono->setFont(owned(new CFontDesc("Courier New", 11)));
  page->addView(mono);
  return first;
}

}  // namespace zd::test
