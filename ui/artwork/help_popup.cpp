/*
 * Computes the geometry of a help popup divided into thirds and builds the addresses for its
 * manual and video. The result of iconCount sets both the video icon's slot and the body's width,
 * so videoIconRect and bodyRect need the same count to agree.
 */
#include "ui/artwork/help_popup.h"

using VSTGUI::CPoint;
using VSTGUI::CRect;

namespace zd::artwork::help {

int iconCount(int helpPage, bool hasLink) { return (helpPage != 0 ? 1 : 0) + (hasLink ? 1 : 0); }

CRect manualIconRect(const CRect& full) {
  const double third = full.getWidth() / 3.0;
  return CRect(full.left, full.top, full.left + third, full.bottom);
}

CRect videoIconRect(const CRect& full, int count) {
  const double third = full.getWidth() / 3.0;
  const double left = count >= 2 ? full.left + third : full.left;
  return CRect(left, full.top, left + third, full.bottom);
}

// Right and bottom edges are excluded, so a point on the border between two icons hits only the
// second.
bool rectContains(const CRect& r, const CPoint& p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

CRect placeAt(const CRect& popup, const CPoint& anchor, bool hasLink, const CRect& frame) {
  const double w = popup.getWidth(), h = popup.getHeight();
  CRect r(anchor.x - w / 2.0, anchor.y - h / 2.0, anchor.x + w / 2.0, anchor.y + h / 2.0);
  // Raising the centred popup by half its height puts its bottom edge at anchor.y.
  r.top -= h / 2.0;
  r.bottom -= h / 2.0;
  // Without a link the popup moves right by a quarter: width 120 at anchor.x 200 spans 170 to 290,
  // not 140 to 260.
  if (!hasLink) {
    r.left += w / 4.0;
    r.right += w / 4.0;
  }
  auto shift = [&r](double dx, double dy) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  };
  // Later shifts win, so a popup larger than the frame ends up aligned right and bottom.
  if (r.left < frame.left) shift(frame.left - r.left, 0);
  if (r.right > frame.right) shift(frame.right - r.right, 0);
  if (r.top < frame.top) shift(0, frame.top - r.top);
  if (r.bottom > frame.bottom) shift(0, frame.bottom - r.bottom);
  return r;
}

CRect bodyRect(const CRect& paint, int count, double unit) {
  CRect r(paint.left, paint.top, paint.left + paint.getWidth() * count / 3.0, paint.bottom);
  r.left += unit / 2.0;
  r.right -= unit / 2.0;
  r.top += unit / 2.0;
  r.bottom -= unit / 2.0;
  return r;
}

CRect scaledAbout(const CRect& r, double fx, double fy) {
  const double w = r.getWidth() * fx, h = r.getHeight() * fy;
  const double cx = r.left + r.getWidth() / 2.0, cy = r.top + r.getHeight() / 2.0;
  return CRect(cx - w / 2.0, cy - h / 2.0, cx + w / 2.0, cy + h / 2.0);
}

std::string manualAddress(const std::string& prefix, int page) {
  return prefix + std::to_string(page);
}

std::string videoAddress(const std::string& base, const std::string& link) {
  std::string address = base + link;
  // The search skips index 0, so a leading '?' doesn't count as a query.
  const bool hasQuery = address.size() > 1 && address.find('?', 1) != std::string::npos;
  address += hasQuery ? "&rel=0" : "?rel=0";
  return address;
}

}  // namespace zd::artwork::help
