// Writes one PNG sheet with every drawing of the catalogue, the composite pictures in a few
// states and a tinted device picture, for people to look at: artwork_sheet <file.png>
#include "ui/artwork/catalogue.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "tests/artwork/box_sheet.h"

using namespace VSTGUI;

namespace {

constexpr int kColumns = 8;
constexpr int kCellW = 240;
constexpr int kCellH = 150;

struct Cell {
  std::string title;
  std::function<bool(CDrawContext*, const CRect&)> draw;
  bool standIn = false;
};

}  // namespace

int main(int argc, char** argv) {
  const char* out = argc > 1 ? argv[1] : "artwork_sheet.png";
  SVGPathView cat(CRect(0, 0, 1, 1));
  cat.buildAll();
  std::vector<Cell> cells;
  std::size_t index = 0;
#define ZD_CELL(CLASS, FIELD)                                                        \
  {                                                                                  \
    VLPathContainer* m = &cat.FIELD;                                                 \
    const auto& data = zd::artwork::drawingData(CLASS::kId);                         \
    cells.push_back({std::string(#CLASS),                                            \
                     [m](CDrawContext* c, const CRect& r) { return m->draw(c, r); }, \
                     data.standIn});                                                 \
    ++index;                                                                         \
  }
  ZD_ARTWORK_MEMBERS(ZD_CELL)
#undef ZD_CELL
  // A composite drawn with one part pressed, its states reset afterwards as the pedal views do.
  auto pressed = [](auto& set, int part) {
    return [&set, part](CDrawContext* c, const CRect& r) {
      set.partState[part] = 1.f;
      const bool ok = set.draw(c, r);
      set.resetPartStates();
      return ok;
    };
  };
  cells.push_back({"MARSHALL_COMPLETE 0 1", pressed(cat.marshall_complete, 1)});
  cells.push_back({"TRIPPLE_BUTTON 0 1 0", pressed(cat.tripple_button_switch_complete, 1)});
  cells.push_back({"NORD_TRIPPLE 1 0 0", pressed(cat.svg_nord_tripple_complete, 0)});
  cells.push_back({"SVG_ZDX tint blue", [&](CDrawContext* c, const CRect& r) {
                     return cat.svg_zdx.draw(c, r, 3, MakeCColor(40, 90, 220, 255), false,
                                             kTintHover);
                   }});
  cells.push_back({"SVG_ZDX tint green", [&](CDrawContext* c, const CRect& r) {
                     return cat.svg_zdx.draw(c, r, 3, MakeCColor(40, 200, 60, 255), false,
                                             kTintHover);
                   }});
  cells.push_back({"SVG_Keyboard keys lit", [&](CDrawContext* c, const CRect& r) {
                     const bool ok = cat.svg_keyboard.draw(c, r);
                     for (const char* id : {"k44", "m2", "m20", "k4", "k88", "k41"})
                       cat.svg_keyboard.drawElementsWithId(c, r, id, 3,
                                                           MakeCColor(255, 150, 0, 255), 1.f);
                     return ok;
                   }});
  cells.push_back({"SVG_EXP_ARM rotated -8", [&](CDrawContext* c, const CRect& r) {
                     return cat.svg_exp_arm.draw(c, r, 10, kArtworkNoColor, false, kTintNone,
                                                 CRect(), -8.f);
                   }});
  // The pedals as their views put them together: the parts share one frame, the union of
  // their bounds, and the moving part turns about a point of the target rect.
  auto unionOf = [](std::initializer_list<VLPathContainer*> parts) {
    CRect b;
    bool any = false;
    for (VLPathContainer* p : parts) {
      const CRect r = p->getBounds(nullptr);
      b = any ? CRect(std::min(b.left, r.left), std::min(b.top, r.top), std::max(b.right, r.right),
                      std::max(b.bottom, r.bottom))
              : r;
      any = true;
    }
    return b;
  };
  for (float v : {0.f, 1.f}) {
    cells.push_back(
        {"rocker pedal v=" + std::to_string(int(v)), [&, v](CDrawContext* c, const CRect& r) {
           const CRect b = unionOf({&cat.svg_exp_body, &cat.svg_exp_arm});
           const CPoint pivot(r.left + 0.52 * r.getWidth(), r.bottom - 0.15 * r.getHeight());
           return cat.svg_exp_body.draw(c, r, 10, kArtworkNoColor, false, kTintNone, b) &&
                  cat.svg_exp_arm.draw(c, r, 10, kArtworkNoColor, false, kTintNone, b, -18.99f * v,
                                       pivot);
         }});
    cells.push_back(
        {"hi-hat pedal v=" + std::to_string(int(v)), [&, v](CDrawContext* c, const CRect& r) {
           const CRect b = unionOf({&cat.svg_hh_arm, &cat.svg_hh_body});
           const CPoint pivot(r.left + 0.85 * r.getWidth(), r.bottom - 0.045 * r.getHeight());
           const bool ok = cat.svg_hh_body.draw(c, r, 10, kArtworkNoColor, false, kTintNone, b) &&
                           cat.svg_hh_arm.draw(c, r, 10, kArtworkNoColor, false, kTintNone, b,
                                               -4.7f * v, pivot);
           cat.svg_hh_body.drawElementsWithId(c, r, "COVER1", 10, kArtworkNoColor, 1.f);
           return ok;
         }});
  }
  cells.push_back(
      {"footswitch, caps up", [&](CDrawContext* c, const CRect& r) {
         const CRect b =
             unionOf({&cat.svg_footswitch, &cat.svg_footswitch_a, &cat.svg_footswitch_b});
         return cat.svg_footswitch.draw(c, r, 10, kArtworkNoColor, false, kTintNone, b) &&
                cat.svg_footswitch_a.draw(c, r, 10, kArtworkNoColor, false, kTintNone, b) &&
                cat.svg_footswitch_b.draw(c, r, 10, kArtworkNoColor, false, kTintNone, b);
       }});
  cells.push_back({"SVG_COG2 faded 1", [&](CDrawContext* c, const CRect& r) {
                     return cat.svg_cog2.draw(c, r, 3, kArtworkNoColor, false, kTintNone, CRect(),
                                              0, CPoint(), 1.f);
                   }});

  for (auto& [title, draw] : zd::test::enclosureCells(cat)) cells.push_back({title, draw});

  SharedPointer<CFontDesc> font = makeOwned<CFontDesc>("Arial", 11);
  int failures = 0;
  // Paints cells [first, last) in a grid of `columns` into a new canvas.
  auto paint = [&](std::size_t first, std::size_t last,
                   int columns) -> SharedPointer<COffscreenContext> {
    const int count = static_cast<int>(last - first);
    const int rows = (count + columns - 1) / columns;
    auto canvas = COffscreenContext::create(nullptr, columns * kCellW, rows * kCellH);
    if (!canvas) return canvas;
    for (std::size_t i = first; i < last; ++i) {
      const std::size_t k = i - first;
      const double x = static_cast<double>(k % columns) * kCellW;
      const double y = static_cast<double>(k / columns) * kCellH;
      const bool odd = ((k % columns) + (k / columns)) % 2;
      canvas->setFillColor(odd ? MakeCColor(98, 104, 120, 255) : MakeCColor(112, 118, 136, 255));
      canvas->drawRect(CRect(x, y, x + kCellW, y + kCellH), kDrawFilled);
      const CRect box(x + 10, y + 8, x + kCellW - 10, y + kCellH - 26);
      if (!cells[i].draw(canvas, box)) ++failures;
      canvas->setFont(font);
      canvas->setFontColor(cells[i].standIn ? MakeCColor(255, 220, 120, 255)
                                            : MakeCColor(255, 255, 255, 255));
      const std::string title = cells[i].title + (cells[i].standIn ? " (stand-in)" : "");
      canvas->drawString(title.c_str(),
                         CRect(x + 4, y + kCellH - 22, x + kCellW - 4, y + kCellH - 4), kLeftText);
    }
    return canvas;
  };
  auto canvas = paint(0, cells.size(), kColumns);
  if (!canvas) return 1;
  // With "--pages", also pages of 5 x 6 cells, small enough to look at closely.
  if (argc > 2 && std::string(argv[2]) == "--pages") {
    for (std::size_t first = 0, page = 1; first < cells.size(); first += 30, ++page) {
      auto pageCanvas = paint(first, std::min(cells.size(), first + 30), 5);
      std::string name(out);
      name.insert(name.size() > 4 ? name.size() - 4 : name.size(), "_page" + std::to_string(page));
      if (!pageCanvas || !pageCanvas->getBitmap()->writePNG(name)) return 1;
    }
  }
  if (!canvas->getBitmap()->writePNG(out)) return 1;

  // The keyboard at a size where its keys can be checked, with some keys lit.
  auto keyboard = COffscreenContext::create(nullptr, 1313, 395);
  if (!keyboard) return 1;
  const CRect all(0, 0, 1313, 395);
  cat.svg_keyboard.draw(keyboard, all);
  for (const char* id : {"k44", "m2", "m20", "k4", "k88", "k41", "k49"})
    cat.svg_keyboard.drawElementsWithId(keyboard, all, id, 3, MakeCColor(255, 150, 0, 255), 1.f);
  std::string keyboardOut(out);
  keyboardOut.insert(keyboardOut.size() > 4 ? keyboardOut.size() - 4 : keyboardOut.size(),
                     "_keyboard");
  if (!keyboard->getBitmap()->writePNG(keyboardOut)) return 1;
  if (!zd::test::writeBoxSheets(cat, out)) return 1;
  std::printf("%zu pictures, %d not drawn, written to %s\n", cells.size(), failures, out);
  return failures == 0 ? 0 : 1;
}
