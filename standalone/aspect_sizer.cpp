/*
 * Works out window sizes whose client area holds a given width-to-height ratio. Each correction
 * takes the frame extras off the leading dimension, applies the ratio to the rest and adds the
 * other dimension's extras back. The functions that receive a ratio from outside pass it through
 * usable() first; widthForHeight and heightForWidth rely on that and do not check it again.
 */
#include "standalone/aspect_sizer.h"

#include "ui/toolkit/vl_ext.h"

#include <cmath>

namespace {

// A ratio that cannot size anything (the editor did not say) counts as square.
float usable(float aspect) { return aspect > 0.f && std::isfinite(aspect) ? aspect : 1.f; }

int truncated(float v) { return static_cast<int>(v); }

// The window width whose client has the height's ratio, and the other way round.
int widthForHeight(int height, FrameExtras e, float aspect) {
  return truncated(float(e.width) + float(height - e.height) * aspect);
}
int heightForWidth(int width, FrameExtras e, float aspect) {
  // The added half rounds a positive height to the nearest pixel: a client width of 501 at 5 : 3
  // gives 300.6, so 301.
  return truncated(float(width - e.width) / aspect + float(e.height) + 0.5f);
}

}  // namespace

std::optional<SizingMode> sizingModeOfEdge(int edge) {
  switch (static_cast<SizingEdge>(edge)) {
    case SizingEdge::Top:
    case SizingEdge::Bottom: return SizingMode::HeightLeads;
    case SizingEdge::TopLeft:
    case SizingEdge::TopRight: return SizingMode::WidthLeadsUpward;
    case SizingEdge::Left:
    case SizingEdge::Right:
    case SizingEdge::BottomLeft:
    case SizingEdge::BottomRight: return SizingMode::WidthLeads;
  }
  return std::nullopt;
}

bool correctSizingRect(int edge, EdgeRect& r, FrameExtras e, float aspect) {
  const std::optional<SizingMode> mode = sizingModeOfEdge(edge);
  if (!mode) return false;
  aspect = usable(aspect);
  switch (*mode) {
    case SizingMode::HeightLeads:
      r.right =
          truncated(float(r.left) + float(e.width) + float(r.bottom - r.top - e.height) * aspect);
      break;
    case SizingMode::WidthLeadsUpward:
      // With bottom 400, client width 500, ratio 2 and 20 of frame height this is 400 - 250 - 20 +
      // 0.5, truncated to 130: a height of 270.
      r.top = truncated(float(r.bottom) - float(r.right - r.left - e.width) / aspect -
                        float(e.height) + 0.5f);
      break;
    case SizingMode::WidthLeads:
      r.bottom = truncated(float(r.top) + float(r.right - r.left - e.width) / aspect +
                           float(e.height) + 0.5f);
      break;
  }
  return true;
}

Proposal correctProposal(SizingMode mode, Proposal p, FrameExtras e, float aspect) {
  aspect = usable(aspect);
  switch (mode) {
    case SizingMode::WidthLeads:
      // No half is added here, unlike in heightForWidth: 300.6 becomes 300.
      p.height = truncated(float(p.width - e.width) / aspect + float(e.height));
      break;
    case SizingMode::HeightLeads: p.width = widthForHeight(p.height, e, aspect); break;
    case SizingMode::WidthLeadsUpward: {
      // The bottom edge stays: the top edge takes what the height gains or loses.
      const int bottom = p.y + p.height;
      p.height = heightForWidth(p.width, e, aspect);
      p.y = bottom - p.height;
      break;
    }
  }
  return p;
}

Proposal atLeastMinimum(Proposal p, FrameExtras e, float aspect) {
  aspect = usable(aspect);
  // The width goes first because the height it yields may still be too small: at ratio 2 without
  // extras, a width of 400 becomes 500 by 250, then 600 by 300.
  if (p.width < kMinimumWindowWidth) {
    p.width = kMinimumWindowWidth;
    p.height = heightForWidth(p.width, e, aspect);
  }
  if (p.height < kMinimumWindowHeight) {
    p.height = kMinimumWindowHeight;
    p.width = widthForHeight(p.height, e, aspect);
  }
  return p;
}

int startupHeightForWidth(int width) { return truncated(float(width) / 1.6666666f + 3.0f); }

bool keepsRatio(int width, int height, FrameExtras e, float aspect) {
  aspect = usable(aspect);
  const float w = float(width - e.width), h = float(height - e.height);
  // One passing test is enough: at ratio 0.5 a client of 250 by 502 is off by 2 in height but only
  // by 1 in width.
  return std::fabs(h - w / aspect) <= 1.f || std::fabs(w - h * aspect) <= 1.f;
}

float layoutScaleFor(int clientWidth, int clientHeight, int designWidth) {
  if (designWidth <= 0) return 1.f;
  return float(VLExt::layoutWidthFor(clientWidth, clientHeight, kLayoutAspect) / designWidth);
}
