#include "ui/artwork/drawing_data.h"
#include "ui/artwork/path_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

using namespace zd::artwork;

namespace {

Rect elementBounds(const ElementData& e) {
  switch (e.kind) {
    case ShapeKind::PathData: return boundsOf(parsePathData(e.text));
    case ShapeKind::Ellipse:
      return {e.geometry[0] - e.geometry[2], e.geometry[1] - e.geometry[3],
              e.geometry[0] + e.geometry[2], e.geometry[1] + e.geometry[3]};
    case ShapeKind::Rectangle:
      return {e.geometry[0], e.geometry[1], e.geometry[0] + e.geometry[2],
              e.geometry[1] + e.geometry[3]};
  }
  return {};
}

Rect drawingBounds(const DrawingData& d) {
  Rect r;
  bool any = false;
  for (int i = 0; i < d.elementCount; ++i) {
    const Rect b = elementBounds(d.elements[i]);
    if (!any) {
      r = b;
      any = true;
    } else {
      r = {std::min(r.left, b.left), std::min(r.top, b.top), std::max(r.right, b.right),
           std::max(r.bottom, b.bottom)};
    }
  }
  return r;
}

int countId(const DrawingData& d, const char* id) {
  int count = 0;
  for (int i = 0; i < d.elementCount; ++i) {
    if (d.elements[i].id && std::strcmp(d.elements[i].id, id) == 0) ++count;
  }
  return count;
}

const ElementData* findId(const DrawingData& d, const char* id) {
  for (int i = 0; i < d.elementCount; ++i) {
    if (d.elements[i].id && std::strcmp(d.elements[i].id, id) == 0) return &d.elements[i];
  }
  return nullptr;
}

// Every drawing has elements, fits its extent's proportions, keeps its texts within 31
// characters and names only gradients it defines.
TEST(DrawingData, EveryDrawingMatchesItsExtent) {
  std::set<std::string> names;
  int drawn = 0;
  for (int i = 0; i < static_cast<int>(DrawingId::Count); ++i) {
    const DrawingData& d = drawingData(static_cast<DrawingId>(i));
    SCOPED_TRACE(d.name);
    EXPECT_TRUE(names.insert(d.name).second);
    drawn += !d.standIn;
    ASSERT_GT(d.elementCount, 0);
    const Rect b = drawingBounds(d);
    ASSERT_FALSE(b.empty());
    const double aspect = b.width() / b.height();
    const double extent = d.width / d.height;
    EXPECT_NEAR(aspect / extent, 1.0, 0.12) << b.width() << " x " << b.height();
    EXPECT_NEAR(b.width(), d.width, d.width * 0.12);
    for (int e = 0; e < d.elementCount; ++e) {
      const ElementData& el = d.elements[e];
      for (const char* t : {el.id, el.label, el.gradient}) {
        if (t) {
          EXPECT_LE(std::strlen(t), 31u);
        }
      }
      if (el.gradient) {
        bool found = false;
        for (int g = 0; g < d.gradientCount; ++g) {
          found = found || std::strcmp(d.gradients[g].name, el.gradient) == 0;
        }
        EXPECT_TRUE(found) << el.gradient;
      }
    }
  }
  EXPECT_EQ(names.size(), 82u);  // every drawing class of the catalogue
  EXPECT_EQ(drawn, 82);
}

TEST(DrawingData, IdsTheViewsLookUp) {
  EXPECT_EQ(countId(drawingData(DrawingId::SVG_HH_BODY), "COVER1"), 1);
  EXPECT_EQ(countId(drawingData(DrawingId::SVG_CC_ICON), "CC"), 1);
  const DrawingData& base = drawingData(DrawingId::SVG_3BUTTON_FOOTSWITCH_BASE);
  ASSERT_EQ(base.gradientCount, 3);
  EXPECT_STREQ(base.gradients[2].name, "radialGradient4250");
  EXPECT_TRUE(base.gradients[2].radial);
  EXPECT_EQ(base.elements[0].colour, 0x242424FFu);
  EXPECT_STREQ(base.elements[1].gradient, "linearGradient85665");
  EXPECT_STREQ(base.elements[2].gradient, "radialGradient4250");
  EXPECT_STREQ(base.elements[3].gradient, "linearGradient85669");
  EXPECT_EQ(drawingData(DrawingId::SVG_MARSHALL_BASE).gradientCount, 3);
  // The icon sheet of message kinds and input modes: the mode chooser, the filter options and
  // the transformer page each draw one icon by its id.
  const DrawingData& modes = drawingData(DrawingId::SVG_MIDI_MODES);
  EXPECT_EQ(modes.elementCount, 32);
  for (const char* id : {"CC", "CCSUS", "NT", "PB", "CCID", "DCC", "HH", "NTM", "KEY", "DKEY",
                         "GCID", "TRAN", "GCJ", "REAL", "SYSEX", "SENSE", "CLOCK", "VEL", "CCF"}) {
    EXPECT_EQ(countId(modes, id), 1) << id;
  }
  EXPECT_EQ(countId(modes, "PC"), 4);
  EXPECT_EQ(countId(modes, "PCID"), 5);
  EXPECT_EQ(countId(modes, "AT"), 4);
  const Rect sheet = drawingBounds(modes);
  EXPECT_NEAR(sheet.left, 2.48, 0.02);
  EXPECT_NEAR(sheet.top, 1.60, 0.02);
  EXPECT_NEAR(sheet.right, 66.27, 0.02);
  EXPECT_NEAR(sheet.bottom, 40.97, 0.02);
}

// Circles stay round: the screws and the lamp of a device picture, written with radii that are no
// whole hundredths, are as high as they are wide.
TEST(DrawingData, CirclesAreRound) {
  const DrawingData& zdx = drawingData(DrawingId::SVG_ZDX);
  int circles = 0;
  for (int i = 0; i < zdx.elementCount; ++i) {
    const ElementData& e = zdx.elements[i];
    if (e.kind != ShapeKind::PathData) continue;
    if (e.colour != 0x00D400FFu && e.colour != 0x8C8C8CFFu) continue;  // the lamp and the screws
    for (const PathOp& op : parsePathData(e.text)) {
      if (op.kind == PathOpKind::Move) ++circles;
    }
    const Rect b = elementBounds(e);
    const bool lamp = e.colour == 0x00D400FFu;
    EXPECT_NEAR(b.width(), lamp ? 2 * 15.715 : 1358.08 - 35.92 + 2 * 11.225, 0.02) << i;
    EXPECT_NEAR(b.height(), lamp ? 2 * 15.715 : 413.08 - 35.92 + 2 * 11.225, 0.02) << i;
  }
  EXPECT_EQ(circles, 5);
}

// The keyboard: the case first, then one element per key, in the documented painting order,
// each key id once, in the colour of its group, with its caption.
TEST(DrawingData, KeyboardKeys) {
  const DrawingData& kb = drawingData(DrawingId::SVG_Keyboard);
  ASSERT_EQ(kb.elementCount, 105);
  EXPECT_STREQ(kb.elements[0].id, "back");
  EXPECT_EQ(kb.elements[0].colour, 0x808080FFu);
  int white = 0, grey = 0, dark = 0;
  std::set<std::string> ids;
  for (int i = 1; i < kb.elementCount; ++i) {
    const ElementData& k = kb.elements[i];
    ASSERT_NE(k.id, nullptr);
    EXPECT_TRUE(ids.insert(k.id).second) << k.id;
    EXPECT_NE(k.label, nullptr) << k.id;
    white += k.colour == 0xFFFFFFFFu;
    grey += k.colour == 0xBFBFBFFFu;
    dark += k.colour == 0x575757FFu;
  }
  EXPECT_EQ(white, 61);
  EXPECT_EQ(grey, 26);
  EXPECT_EQ(dark, 17);
  // The painting order, which the keystroke keyboard follows when it makes its caps.
  std::vector<std::string> order = {"back", "k83", "k84", "k85", "k86", "k95", "k96",
                                    "k97",  "k87", "k92", "k93", "k94", "k89", "k90",
                                    "k91",  "k88", "k98", "k99", "k41"};
  for (int u = 58; u <= 78; ++u) order.push_back("k" + std::to_string(u));
  for (const char* id :
       {"k82", "k80", "k81", "k79", "m1",  "m8",  "m4",  "m40", "m80", "m9",  "m10", "k44", "m2",
        "k29", "k27", "k6",  "k25", "k5",  "k17", "k16", "k55", "k54", "k56", "m20", "k4",  "k22",
        "k7",  "k9",  "k10", "k11", "k13", "k14", "k15", "k51", "k52", "k57", "k40", "k43", "k20",
        "k26", "k8",  "k21", "k23", "k28", "k24", "k12", "k18", "k47", "k19", "k48", "k53"})
    order.push_back(id);
  for (int u = 30; u <= 37; ++u) order.push_back("k" + std::to_string(u));
  for (const char* id : {"k39", "k38", "k45", "k46", "k42", "k49"}) order.push_back(id);
  ASSERT_EQ(order.size(), 105u);
  for (int i = 0; i < kb.elementCount; ++i) EXPECT_EQ(kb.elements[i].id, order[i]) << i;
  // Captions as printed on the caps, the lines of a two-line caption joined by a comma.
  struct Caption {
    const char* id;
    const char* label;
  };
  for (const Caption& c :
       {Caption{"k83", "Num,Lock"}, Caption{"k70", "Prt ,Scrn"}, Caption{"k72", "Pause, Break"},
        Caption{"k78", "Page, Down"}, Caption{"k73", "Ins"}, Caption{"k44", "Space"},
        Caption{"m40", "Alt"}, Caption{"k57", "Caps"}, Caption{"k42", "Back"},
        Caption{"k52", "\",'"}, Caption{"k49", "|,\\"}, Caption{"k53", "~,`"},
        Caption{"k38", "(,9"}, Caption{"k88", "Enter"}}) {
    ASSERT_NE(findId(kb, c.id), nullptr) << c.id;
    EXPECT_STREQ(findId(kb, c.id)->label, c.label) << c.id;
  }
  // The case spans the whole drawing from (0, 0): the keystroke keyboard maps it onto its width.
  const Rect back = elementBounds(kb.elements[0]);
  EXPECT_NEAR(back.left, 0, 1e-6);
  EXPECT_NEAR(back.top, 0, 1e-6);
  EXPECT_NEAR(back.right, 1313.354, 0.01);
  EXPECT_NEAR(back.bottom, 395.385, 0.01);
  // The space bar is the widest key; the right shift lies right of the left shift.
  const Rect space = elementBounds(*findId(kb, "k44"));
  for (int i = 1; i < kb.elementCount; ++i) {
    EXPECT_LE(elementBounds(kb.elements[i]).width(), space.width());
  }
  EXPECT_GT(elementBounds(*findId(kb, "m20")).left, elementBounds(*findId(kb, "m2")).right);
  // Keys do not overlap.
  for (int i = 1; i < kb.elementCount; ++i) {
    for (int j = i + 1; j < kb.elementCount; ++j) {
      const Rect a = elementBounds(kb.elements[i]);
      const Rect b = elementBounds(kb.elements[j]);
      const bool overlap =
          a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
      EXPECT_FALSE(overlap) << kb.elements[i].id << " " << kb.elements[j].id;
    }
  }
}

}  // namespace
