// A one-colour square drawing for the artwork widgets' tests, built at once.
#pragma once
#include "platform/gui/vstgui.h"
#include "ui/artwork/path_container.h"

namespace zd::test {

class SquareArtwork : public VLPathContainer {
 public:
  explicit SquareArtwork(const VSTGUI::CColor& c) : colour(c) { build(nullptr); }
  void build(VSTGUI::CDrawContext*) override {
    if (isBuilt()) return;
    auto* p = new VSTGUI::CGraphicsPath();
    p->addRect(VSTGUI::CRect(0, 0, 10, 10));
    addElement(p, colour, nullptr, nullptr, nullptr);
  }

  VSTGUI::CColor colour;
};

}  // namespace zd::test
