// The steps every placement of the window is written in: a part of a rectangle placed by an
// alignment code, a rectangle moved by fractions of its own size, widened to twice its width, or
// centred at a fraction point of another.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_drawtools.h"

namespace zd::editor {

// fw x fh of r, placed by the alignment code (VLDrawTools::scaleRect).
inline VSTGUI::CRect part(const VSTGUI::CRect& r, double fw, double fh, uint32_t align) {
  return VLDrawTools::scaleRect(r, fw, fh, align);
}

// r moved right by a of its width and down by b of its height.
inline VSTGUI::CRect moved(VSTGUI::CRect r, double a, double b) {
  return r.offset(a * r.getWidth(), b * r.getHeight());
}

// r twice as wide, its left edge kept.
inline VSTGUI::CRect widened(VSTGUI::CRect r) { return r.setWidth(2 * r.getWidth()); }

// A w x h rectangle centred at the point at fractions (fx, fy) of r.
inline VSTGUI::CRect centredAt(double w, double h, const VSTGUI::CRect& r, double fx, double fy) {
  const VSTGUI::CPoint c = VLDrawTools::relativePoint(r, fx, fy);
  return VLDrawTools::centerRectAt(VSTGUI::CRect(0, 0, w, h), c.x, c.y);
}

}  // namespace zd::editor
