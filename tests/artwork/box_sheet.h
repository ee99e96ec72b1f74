// The box pictures on the artwork sheet: one box picture in every enclosure colour as cells of the
// main sheet, and sheets of their own with every box picture tinted in every enclosure colour and
// drawn plain at a size where its details show.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/artwork/enclosure_colours.h"
#include "ui/artwork/catalogue.h"

namespace zd::test {

using SheetDraw = std::function<bool(VSTGUI::CDrawContext*, const VSTGUI::CRect&)>;

// The four-input jack face tinted with each enclosure colour, as the device icon draws it.
inline std::vector<std::pair<std::string, SheetDraw>> enclosureCells(SVGPathView& cat) {
  std::vector<std::pair<std::string, SheetDraw>> cells;
  for (const EnclosureColour& e : kEnclosureColours) {
    const VSTGUI::CColor c = e.colour;
    cells.emplace_back(std::string("SVG_ZDT ") + e.name,
                       [&cat, c](VSTGUI::CDrawContext* context, const VSTGUI::CRect& r) {
                         return cat.svg_zdt.draw(context, r, {.colour = c, .tintMode = kTintHover});
                       });
  }
  return cells;
}

struct BoxPicture {
  const char* name;
  VLPathContainer* picture;
  bool device;  // drawn tinted by the device views
};

inline std::vector<BoxPicture> boxPictures(SVGPathView& cat) {
  return {{"SVG_ZD_BACK", &cat.svg_zd_back, true},
          {"SVG_ZD_FRONT", &cat.svg_zd_front, true},
          {"SVG_ZDT", &cat.svg_zdt, true},
          {"SVG_ZDT_FRONT", &cat.svg_zdt_front, true},
          {"SVG_ZDX", &cat.svg_zdx, true},
          {"SVG_ZDX_BACK", &cat.svg_zdx_back, true},
          {"SVG_ZDXN4_FRONT", &cat.svg_zdxn4_front, true},
          {"SVG_ZDXN4_BACK", &cat.svg_zdxn4_back, true},
          {"SVG_ZDXN4V2", &cat.svg_zdxn4v2, true},
          {"SVG_ZD_WIRING", &cat.svg_zd_wiring, false},
          {"SVG_ZDT_WIRING", &cat.svg_zdt_wiring, false},
          {"SVG_ZDX_WIRING", &cat.svg_zdx_wiring, false},
          {"SVG_ZDXN4_WIRING", &cat.svg_zdxn4_wiring, false},
          {"SVG_NOHUB", &cat.svg_nohub, false}};
}

// Writes <out>_boxes.png (a row per device picture: plain, then tinted with each enclosure colour)
// and <out>_boxes_large<n>.png (every box picture plain, one under the other). False when a
// picture was not drawn or a file not written.
inline bool writeBoxSheets(SVGPathView& cat, const std::string& out) {
  using namespace VSTGUI;
  auto named = [&out](const std::string& suffix) {
    std::string name(out);
    name.insert(name.size() > 4 ? name.size() - 4 : name.size(), suffix);
    return name;
  };
  SharedPointer<CFontDesc> font = makeOwned<CFontDesc>("Arial", 12);
  const CColor background = MakeCColor(98, 104, 120, 255);
  bool ok = true;

  std::vector<BoxPicture> devices;
  for (const BoxPicture& b : boxPictures(cat))
    if (b.device) devices.push_back(b);
  constexpr int kCellW = 260, kCellH = 120, kTitleW = 130;
  const int columns = 1 + static_cast<int>(kEnclosureColours.size());
  const double headerH = 24;
  const double gridW = kTitleW + columns * kCellW;
  const double gridH = headerH + static_cast<double>(devices.size()) * kCellH;
  auto grid = COffscreenContext::create(nullptr, gridW, gridH);
  if (!grid) return false;
  grid->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
  grid->setFillColor(background);
  grid->drawRect(CRect(0, 0, gridW, gridH), kDrawFilled);
  grid->setFont(font);
  grid->setFontColor(MakeCColor(255, 255, 255, 255));
  for (int c = 0; c < columns; ++c) {
    const double x = kTitleW + c * kCellW;
    grid->drawString(c == 0 ? "plain" : kEnclosureColours[c - 1].name,
                     CRect(x + 6, 4, x + kCellW, headerH), kLeftText);
  }
  for (std::size_t r = 0; r < devices.size(); ++r) {
    const double y = headerH + static_cast<double>(r) * kCellH;
    grid->drawString(devices[r].name, CRect(4, y, kTitleW, y + kCellH), kLeftText);
    for (int c = 0; c < columns; ++c) {
      const double x = kTitleW + c * kCellW;
      const CRect box(x + 8, y + 8, x + kCellW - 8, y + kCellH - 8);
      ok &= c == 0 ? devices[r].picture->draw(grid, box)
                   : devices[r].picture->draw(
                         grid, box,
                         {.colour = kEnclosureColours[c - 1].colour, .tintMode = kTintHover});
    }
  }
  ok &= grid->getBitmap()->writePNG(named("_boxes"));

  // The large pictures go on pages of at most kPageH pixels: _boxes_large1.png and on.
  constexpr double kLargeW = 1000, kMaxH = 420, kGap = 30, kPageH = 1300;
  const std::vector<BoxPicture> all = boxPictures(cat);
  std::size_t first = 0;
  for (int page = 1; first < all.size(); ++page) {
    std::vector<double> heights;
    double total = 0;
    std::size_t last = first;
    while (last < all.size()) {
      const CRect bounds = all[last].picture->getBounds(nullptr);
      const double h = std::min(kMaxH, kLargeW * bounds.getHeight() / bounds.getWidth());
      if (last > first && total + h + kGap > kPageH) break;
      heights.push_back(h);
      total += h + kGap;
      ++last;
    }
    auto large = COffscreenContext::create(nullptr, kLargeW + 20, total + 10);
    if (!large) return false;
    large->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
    large->setFillColor(background);
    large->drawRect(CRect(0, 0, kLargeW + 20, total + 10), kDrawFilled);
    large->setFont(font);
    large->setFontColor(MakeCColor(255, 255, 255, 255));
    double y = 0;
    for (std::size_t i = first; i < last; ++i) {
      const double h = heights[i - first];
      large->drawString(all[i].name, CRect(10, y + 4, kLargeW, y + kGap - 4), kLeftText);
      ok &= all[i].picture->draw(large, CRect(10, y + kGap, 10 + kLargeW, y + kGap + h));
      y += h + kGap;
    }
    ok &= large->getBitmap()->writePNG(named("_boxes_large" + std::to_string(page)));
    first = last;
  }
  return ok;
}

}  // namespace zd::test
