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
namespace sheet {
// Size of one cell at scale 1. paint multiplies both by its scale and cuts to whole pixels, so the
// sheet at 0.25 has cells of 60 x 37.
constexpr int kCellW = 240;
constexpr int kCellH = 150;
}  // namespace sheet

// One picture of the sheet. A false result from draw is counted as a failure, while standIn only
// changes the title's colour and wording. The closures point into main's locals, the catalogue
// above all, so cells must not be used after those are gone.
struct Cell {
  std::string title;
  std::function<bool(CDrawContext*, const CRect&)> draw;
  bool standIn = false;
};

}  // namespace

// A canvas that can't be created or a file that can't be written ends the run at once with 1. A
// cell that fails to draw is only counted, so the sheets still get written and can be looked at,
// and the exit code turns to 1 at the end.
int main(int argc, char** argv) {
  const char* out = argc > 1 ? argv[1] : "artwork_sheet.png";
  SVGPathView cat(CRect(0, 0, 1, 1));
  // Has to come before any drawing: a picture that isn't built yet paints nothing and reports
  // false.
  cat.buildAll();
  std::vector<Cell> cells;
  std::size_t index = 0;
// Adds one cell per catalogue member. The braces give each expansion its own m and data, and the
// closure copies the pointer m because the block ends long before the cell is painted.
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
    // The composite is held by reference, as it lives in the catalogue, but part is copied because
    // the parameter is gone once pressed returns.
    return [&set, part](CDrawContext* c, const CRect& r) {
      set.partState[part] = 1.f;
      const bool ok = set.draw(c, r);
      // The same composite can be painted again on a later sheet, so a state left at 1 would carry
      // over into that drawing.
      set.resetPartStates();
      return ok;
    };
  };
  cells.push_back({"MARSHALL_COMPLETE 0 1", pressed(cat.marshall_complete, 1)});
  cells.push_back({"TRIPPLE_BUTTON 0 1 0", pressed(cat.tripple_button_switch_complete, 1)});
  cells.push_back({"NORD_TRIPPLE 1 0 0", pressed(cat.svg_nord_tripple_complete, 0)});
  cells.push_back({"SVG_ZDX tint blue", [&](CDrawContext* c, const CRect& r) {
                     return cat.svg_zdx.draw(
                         c, r, {.colour = MakeCColor(40, 90, 220, 255), .tintMode = kTintHover});
                   }});
  cells.push_back({"SVG_ZDX tint green", [&](CDrawContext* c, const CRect& r) {
                     return cat.svg_zdx.draw(
                         c, r, {.colour = MakeCColor(40, 200, 60, 255), .tintMode = kTintHover});
                   }});
  // The lit keys are painted over the finished keyboard. Only the base drawing decides the result,
  // so an id that matches nothing doesn't count as a failure.
  cells.push_back({"SVG_Keyboard keys lit", [&](CDrawContext* c, const CRect& r) {
                     const bool ok = cat.svg_keyboard.draw(c, r);
                     for (const char* id : {"k44", "m2", "m20", "k4", "k88", "k41"})
                       cat.svg_keyboard.drawElementsWithId(c, r, id, 3,
                                                           MakeCColor(255, 150, 0, 255), 1.f);
                     return ok;
                   }});
  cells.push_back({"SVG_EXP_ARM rotated -8", [&](CDrawContext* c, const CRect& r) {
                     return cat.svg_exp_arm.draw(c, r, {.alignment = 10, .rotation = -8.f});
                   }});
  // The pedals as their views put them together: the parts share one frame, the union of
  // their bounds, and the moving part turns about a point of the target rect.
  auto unionOf = [](std::initializer_list<VLPathContainer*> parts) {
    CRect b;
    // The first part's bounds replace b instead of being joined to it. Otherwise the default rect
    // would pull the union towards the origin: parts spanning 100 to 200 and 150 to 300 must give
    // 100 to 300, not 0 to 300.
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
    // v is captured by value, since the loop variable is gone when the cell is painted; everything
    // else belongs to main and is taken by reference.
    cells.push_back(
        {"rocker pedal v=" + std::to_string(int(v)), [&, v](CDrawContext* c, const CRect& r) {
           const CRect b = unionOf({&cat.svg_exp_body, &cat.svg_exp_arm});
           // The pivot is given as fractions of the target rect, so it follows any cell size. In a
           // full cell the box is 220 x 116, which puts it 114.4 from the left and 17.4 above the
           // bottom.
           const CPoint pivot(r.left + 0.52 * r.getWidth(), r.bottom - 0.15 * r.getHeight());
           return cat.svg_exp_body.draw(c, r, {.alignment = 10, .bounds = b}) &&
                  cat.svg_exp_arm.draw(
                      c, r,
                      {.alignment = 10, .bounds = b, .rotation = -18.99f * v, .centre = pivot});
         }});
    cells.push_back(
        {"hi-hat pedal v=" + std::to_string(int(v)), [&, v](CDrawContext* c, const CRect& r) {
           const CRect b = unionOf({&cat.svg_hh_arm, &cat.svg_hh_body});
           const CPoint pivot(r.left + 0.85 * r.getWidth(), r.bottom - 0.045 * r.getHeight());
           const bool ok =
               cat.svg_hh_body.draw(c, r, {.alignment = 10, .bounds = b}) &&
               cat.svg_hh_arm.draw(
                   c, r, {.alignment = 10, .bounds = b, .rotation = -4.7f * v, .centre = pivot});
           // Painted last so that this element of the body lies over the arm, which was drawn
           // after the body. Its outcome doesn't affect ok.
           cat.svg_hh_body.drawElementsWithId(c, r, "COVER1", 10, kArtworkNoColor, 1.f);
           return ok;
         }});
  }
  cells.push_back({"footswitch, caps up", [&](CDrawContext* c, const CRect& r) {
                     const CRect b = unionOf(
                         {&cat.svg_footswitch, &cat.svg_footswitch_a, &cat.svg_footswitch_b});
                     return cat.svg_footswitch.draw(c, r, {.alignment = 10, .bounds = b}) &&
                            cat.svg_footswitch_a.draw(c, r, {.alignment = 10, .bounds = b}) &&
                            cat.svg_footswitch_b.draw(c, r, {.alignment = 10, .bounds = b});
                   }});
  // The icon sheet as the views draw it: one id at a time, the whole sheet fitted into the rect.
  static const char* const kModeIds[] = {
      "DKEY",  "CLOCK", "SYSEX", "REAL", "SENSE", "KEY",  "VEL", "DCC",  "CCID", "HH",  "CC",
      "CCSUS", "NT",    "NTM",   "PB",   "PC",    "PCID", "CCF", "GCID", "TRAN", "GCJ", "AT"};
  auto drawModes = [&](CDrawContext* c, const CRect& r, int columns) {
    // Rounds up so that a last, partly filled row gets its space: the 22 ids take 4 rows in 6
    // columns and 3 rows in 8.
    const int rows = (std::size(kModeIds) + columns - 1) / columns;
    const double w = r.getWidth() / columns, h = r.getHeight() / rows;
    for (std::size_t i = 0; i < std::size(kModeIds); ++i) {
      const double x = r.left + static_cast<double>(i % columns) * w;
      const double y = r.top + static_cast<double>(i / columns) * h;
      cat.svg_midi_modes.drawElementsWithId(c, CRect(x + 1, y + 1, x + w - 1, y + h - 1),
                                            kModeIds[i], 3, kArtworkNoColor, 1.f);
    }
    // The single ids aren't checked, so this cell never adds to the failures.
    return true;
  };
  cells.push_back({"SVG_MIDI_MODES by id",
                   [&](CDrawContext* c, const CRect& r) { return drawModes(c, r, 6); }});
  // The sustain pedal and the ribbon as their views put them together.
  for (float v : {0.f, 1.f}) {
    cells.push_back(
        {"sustain pedal v=" + std::to_string(int(v)), [&, v](CDrawContext* c, const CRect& r) {
           const CRect b = unionOf({&cat.svg_sus_arm, &cat.svg_sus_body});
           const CPoint pivot(r.left + 0.2 * r.getWidth(), r.bottom - 0.2 * r.getHeight());
           // Here the moving arm goes first and the body covers it, the reverse of the rocker
           // pedal.
           return cat.svg_sus_arm.draw(
                      c, r, {.alignment = 10, .bounds = b, .rotation = 5.f * v, .centre = pivot}) &&
                  cat.svg_sus_body.draw(c, r, {.alignment = 10, .bounds = b});
         }});
    cells.push_back({"ribbon v=" + std::to_string(int(v)), [&, v](CDrawContext* c, const CRect& r) {
                       const CRect b = cat.svg_soft_pot.getBounds(nullptr);
                       if (!cat.svg_soft_pot.draw(c, r, {.alignment = 10})) return false;
                       CRect moved = r;
                       // Slides the rect without resizing it, so the highlight keeps its scale.
                       // With v at 1 in a box 220 wide it moves 171.6 to the right.
                       moved.offset(0.78 * r.getWidth() * v, 0);
                       return cat.svg_soft_pot_hl.draw(c, moved, {.alignment = 10, .bounds = b});
                     }});
  }
  cells.push_back({"SVG_COG2 faded 1", [&](CDrawContext* c, const CRect& r) {
                     return cat.svg_cog2.draw(c, r, {.fade = 1.f});
                   }});

  for (auto& [title, draw] : zd::test::enclosureCells(cat)) cells.push_back({title, draw});

  SharedPointer<CFontDesc> font = makeOwned<CFontDesc>("Arial", 11);
  // Shared by all calls of paint and counts drawings, not pictures: with "--pages" a cell is
  // painted on the full sheet, on a page and on the small sheet, so one failing picture adds
  // three.
  int failures = 0;
  // Paints cells [first, last) in a grid of `columns` into a new canvas.
  auto paint = [&](std::size_t first, std::size_t last, int columns,
                   double scale = 1.0) -> SharedPointer<COffscreenContext> {
    const int count = static_cast<int>(last - first);
    const int rows = (count + columns - 1) / columns;
    const int cellW = static_cast<int>(sheet::kCellW * scale);
    const int cellH = static_cast<int>(sheet::kCellH * scale);
    auto canvas = COffscreenContext::create(nullptr, columns * cellW, rows * cellH);
    if (!canvas) return canvas;
    for (std::size_t i = first; i < last; ++i) {
      const std::size_t k = i - first;
      const double x = static_cast<double>(k % columns) * cellW;
      const double y = static_cast<double>(k / columns) * cellH;
      // Row plus column gives a checkerboard. The parity of k alone would make vertical stripes
      // whenever the number of columns is even.
      const bool odd = ((k % columns) + (k / columns)) % 2;
      canvas->setFillColor(odd ? MakeCColor(98, 104, 120, 255) : MakeCColor(112, 118, 136, 255));
      canvas->drawRect(CRect(x, y, x + cellW, y + cellH), kDrawFilled);
      // At full scale 26 pixels stay free at the bottom for the title, which is drawn from 22 to 4
      // above the cell's edge. The small sheet has no titles and keeps only 4.
      const CRect box(x + 10 * scale, y + 8 * scale, x + cellW - 10 * scale,
                      y + cellH - (scale < 1 ? 4 : 26));
      if (!cells[i].draw(canvas, box)) ++failures;
      if (scale < 1) continue;  // the small sheet shows the pictures at icon size, untitled
      canvas->setFont(font);
      canvas->setFontColor(cells[i].standIn ? MakeCColor(255, 220, 120, 255)
                                            : MakeCColor(255, 255, 255, 255));
      const std::string title = cells[i].title + (cells[i].standIn ? " (stand-in)" : "");
      canvas->drawString(title.c_str(), CRect(x + 4, y + cellH - 22, x + cellW - 4, y + cellH - 4),
                         kLeftText);
    }
    return canvas;
  };
  auto canvas = paint(0, cells.size(), kColumns);
  if (!canvas) return 1;
  // With "--pages", also pages of 5 x 6 cells, small enough to look at closely.
  if (argc > 2 && std::string(argv[2]) == "--pages") {
    for (std::size_t first = 0, page = 1; first < cells.size(); first += 30, ++page) {
      // The last page is cut off at the end of the list: 70 cells would give pages of 30, 30 and
      // 10, the last with just 2 rows.
      auto pageCanvas = paint(first, std::min(cells.size(), first + 30), 5);
      std::string name(out);
      // Goes in front of the last four characters, taken to be the extension: artwork_sheet.png
      // becomes artwork_sheet_page1.png. A name of four characters or fewer gets it at the end.
      name.insert(name.size() > 4 ? name.size() - 4 : name.size(), "_page" + std::to_string(page));
      if (!pageCanvas || !pageCanvas->getBitmap()->writePNG(name)) return 1;
    }
  }
  if (!canvas->getBitmap()->writePNG(out)) return 1;
  auto withSuffix = [&](const char* suffix) {
    std::string name(out);
    name.insert(name.size() > 4 ? name.size() - 4 : name.size(), suffix);
    return name;
  };
  // With "--pages", also the whole sheet at a quarter of the cell size (as small as the views
  // draw most icons) and the icon sheet of message kinds large, one id per cell.
  if (argc > 2 && std::string(argv[2]) == "--pages") {
    auto small = paint(0, cells.size(), 12, 0.25);
    if (!small || !small->getBitmap()->writePNG(withSuffix("_small"))) return 1;
    auto modes = COffscreenContext::create(nullptr, 1200, 500);
    if (!modes) return 1;
    modes->setFillColor(MakeCColor(230, 230, 230, 255));
    modes->drawRect(CRect(0, 0, 1200, 500), kDrawFilled);
    drawModes(modes, CRect(0, 0, 1200, 500), 8);
    if (!modes->getBitmap()->writePNG(withSuffix("_modes"))) return 1;
    auto strip = COffscreenContext::create(nullptr, 1212, 317);
    // Unlike a cell of the sheet, a failed drawing here ends the run with 1.
    if (!strip || !cat.svg_transpose.draw(strip, CRect(0, 0, 1212, 317)) ||
        !strip->getBitmap()->writePNG(withSuffix("_transpose")))
      return 1;
  }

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
