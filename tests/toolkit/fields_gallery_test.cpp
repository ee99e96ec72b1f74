// Renders every field kind, closed on the left and with its edit box open on the right, and the
// text labels, at zoom 1 and 1.5 into PNG files beside the test binary (fields_gallery_1.png,
// fields_gallery_1_5.png) for people to look at, and probes them.
#include <cairo/cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/settings.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/toolkit_frame.h"
#include "tests/support/button_rig.h"
#include "tests/toolkit/fields_support.h"
#include "ui/toolkit/vl_basic_numberic_text_edit.h"
#include "ui/toolkit/vl_movable_text_label.h"
#include "ui/toolkit/vl_numeric_text_edit.h"
#include "ui/toolkit/vl_text_edit.h"
#include "ui/toolkit/vl_text_label.h"
#include "ui/toolkit/vl_text_label2.h"

using namespace VSTGUI;
using zd::test::ToolkitFrame;

namespace {

const CColor kPanel{48, 52, 58, 255};
const CColor kFieldText{230, 230, 230, 255};
const CColor kBoxBack{16, 16, 20, 255};
constexpr double kRow = 36;

struct Row {
  const char* name;
  VLTextEdit* closed;
  VLTextEdit* open;
};

VLBasicNumbericTextEdit* numeric(ToolkitFrame& f, double x, double y, float min, float max,
                                 int32_t precision) {
  return f.add(new VLBasicNumbericTextEdit(CRect(x, y, x + 120, y + 30), nullptr, 0, min, max,
                                           precision, "", 1, 13, 50, kBoxBack, kFieldText, nullptr,
                                           nullptr));
}

// Builds one row of each kind in both columns.
std::vector<Row> build(ToolkitFrame& f) {
  std::vector<Row> rows;
  auto add = [&](const char* name, auto make) {
    const double y = 10 + rows.size() * kRow;
    f.add(new VLTextLabel2(CRect(10, y, 150, y + 30), name, 11, 1));
    rows.push_back({name, make(150, y), make(370, y)});
  };
  add("Text edit", [&](double x, double y) {
    auto* t = f.add(new VLTextEdit(CRect(x, y, x + 200, y + 30), nullptr, 0, 1, 13));
    t->setBackColor(kBoxBack);
    t->setFrameColor(CColor(90, 90, 100, 255));
    t->setFontColor(kFieldText);
    t->setText("Left pedal");
    return t;
  });
  add("Number 0..127", [&](double x, double y) {
    auto* n = numeric(f, x, y, 0, 127, 0);
    n->setValue(64.f / 127.f);
    return n;
  });
  add("Channel + ALL", [&](double x, double y) {
    auto* n = numeric(f, x, y, 1, 16, 0);
    n->setAllOption(true);
    n->setValue(1.f);
    return n;
  });
  add("Percent + off", [&](double x, double y) {
    auto* n = numeric(f, x, y, 0, 100, 0);
    n->offOption = true;
    n->setValue(0.f);
    return n;
  });
  add("Note name", [&](double x, double y) {
    auto* n = numeric(f, x, y, 0, 127, 0);
    n->noteNames = true;
    n->maxLength = 5;
    n->setValue(61.f / 127.f);
    return n;
  });
  add("Curve 0..1000", [&](double x, double y) {
    auto* n = numeric(f, x, y, 0, 1000, 2);
    n->curve = true;
    n->exponent = 3;
    n->maxLength = 5;
    n->setValue(0.3f);
    n->trigger(0.6f, 0);  // an activity flash
    return n;
  });
  add("Older field", [&](double x, double y) {
    auto* o = f.add(new VLNumericTextEdit(CRect(x, y, x + 210, y + 30), nullptr, 0, 0, 127, 0,
                                          "Velocity", 1, 13, 40, 6, CColor(220, 220, 220, 255),
                                          CColor(40, 44, 70, 255), CColor(120, 200, 255, 255)));
    o->setValue(100.f / 127.f);
    return o;
  });
  const double y = 10 + rows.size() * kRow;
  auto* label = f.add(new VLTextLabel(CRect(150, y, 360, y + 30), "Text label, activity frame", 12,
                                      1, true, CColor(255, 200, 80, 255)));
  label->setBackColor(CColor(30, 30, 36, 255));
  label->level = 1.;  // the red activity frame
  auto* movable = f.add(new MovableTextLabel(CRect(370, y, 580, y + 30), "", 12, 1, true));
  movable->setBackColor(CColor(70, 40, 40, 255));
  movable->setText("Movable label (drags the window)", true);
  auto* dimmed = f.add(new VLTextLabel(CRect(150, y + kRow, 360, y + kRow + 30),
                                       "Disabled and dimmed label", 12, 1, false, kWhiteCColor));
  dimmed->setEnabled(false);
  dimmed->setDimmed(true);
  f.add(new VLTextLabel2(CRect(10, y, 150, y + 30), "Labels", 11, 1));
  return rows;
}

// Opens the row's edit box: a double-click on the numeric fields, the focus on the text edit.
void openBox(ToolkitFrame& f, VLTextEdit* field) {
  if (dynamic_cast<VLBasicNumbericTextEdit*>(field) || dynamic_cast<VLNumericTextEdit*>(field)) {
    CRect r = field->getViewSize();
    CPoint p = dynamic_cast<VLNumericTextEdit*>(field)
                   ? static_cast<VLNumericTextEdit*>(field)->numberBoxRect().getCenter()
                   : r.getCenter();
    for (int i = 0; i < 2; ++i) {
      CPoint down(p), up(p);
      f.frame->onMouseDown(down, kLButton);
      f.frame->onMouseUp(up, kLButton);
    }
  } else {
    f.frame->setFocusView(field);
  }
}

// Draws everything closed, then copies each open row from a frame drawn with its box open.
void render(ToolkitFrame& f, const std::vector<Row>& rows, const std::string& path) {
  f.clock.advance(1000);
  for (int i = 0; i < 3; ++i) f.idle();
  f.drawAll();
  cairo_surface_t* back = f.frame->getBackBuffer();
  const int w = cairo_image_surface_get_width(back), h = cairo_image_surface_get_height(back);
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(out);
  cairo_set_source_surface(cr, back, 0, 0);
  cairo_paint(cr);
  for (const Row& row : rows) {
    f.clock.advance(1000);  // no double-click with the last row's presses
    openBox(f, row.open);
    ASSERT_TRUE(row.open->isEditing()) << row.name;
    f.drawAll();
    const CRect r = row.open->getViewSize();
    cairo_save(cr);
    cairo_rectangle(cr, r.left, r.top, r.getWidth(), r.getHeight());
    cairo_clip(cr);
    cairo_set_source_surface(cr, f.frame->getBackBuffer(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    f.frame->setFocusView(nullptr);
    EXPECT_FALSE(row.open->isEditing()) << row.name;
  }
  cairo_destroy(cr);
  ASSERT_EQ(cairo_surface_write_to_png(out, path.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(out);
}

}  // namespace

TEST(FieldsGallery, EveryFieldClosedAndOpenAtZoomOneAndOneAndAHalf) {
  ToolkitFrame f(600, 340);
  f.frame->setBackgroundColor(kPanel);
  const std::vector<Row> rows = build(f);
  const std::string dir = ZD_TOOLKIT_GALLERY_DIR;
  zd::test::DrawnTexts drawn;
  render(f, rows, dir + "/fields_gallery_1.png");
  // Each closed field draws its text inside its own rect, whole (the frame's drawing is in
  // window pixels: zoom 1 here).
  const struct {
    size_t row;
    const char* text;
  } shown[] = {{0, "Left pedal"}, {1, "64"}, {2, "ALL"}, {3, "off"}, {4, "C#3"}, {5, "27.0"}};
  for (const auto& s : shown) {
    SCOPED_TRACE(s.text);
    const CRect r = rows[s.row].closed->getViewSize();
    bool inside = false;
    for (const DrawnText& t : drawn.drawn) {
      CRect ink(t.ink);
      if (t.offscreen) ink.offset(r.left, r.top);  // drawn into the view's cached picture
      if (t.text == s.text && t.view == rows[s.row].closed && ink.left >= r.left &&
          ink.right <= r.right && ink.top >= r.top && ink.bottom <= r.bottom)
        inside = true;
    }
    EXPECT_TRUE(inside);
  }
  // The disabled and dimmed label draws its white text at a fifth of its alpha.
  int brightest = 0;
  for (int y = 10 + 8 * int(kRow) + 8; y < 10 + 8 * int(kRow) + 22; ++y)
    for (int x = 150; x < 360; ++x) brightest = std::max(brightest, int(f.pixel(x, y).green));
  EXPECT_GT(brightest, kPanel.green + 10);
  EXPECT_LT(brightest, kPanel.green + 70);
  EXPECT_EQ(rows[1].closed->getText(), "64");
  EXPECT_EQ(rows[2].closed->getText(), "ALL");
  EXPECT_EQ(rows[3].closed->getText(), "off");
  EXPECT_EQ(rows[4].closed->getText(), "C#3");
  EXPECT_EQ(rows[5].closed->getText(), "27.0");
  EXPECT_EQ(rows[6].closed->getText(), "100");

  f.resize(900, 510);
  render(f, rows, dir + "/fields_gallery_1_5.png");
  for (const Row& row : rows) EXPECT_DOUBLE_EQ(row.closed->getZoom(), 1.5) << row.name;
  EXPECT_DOUBLE_EQ(rows[0].closed->getFont()->getSize(), 13 * 1.5);
  // The edit box of the older field opens over its number box at the new size.
  EXPECT_NEAR(static_cast<VLNumericTextEdit*>(rows[6].open)->numberBoxRect().getWidth(),
              40 * 1.5 * 0.8, 1e-9);
}
