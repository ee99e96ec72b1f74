#include "ui/artwork/drawing_data.h"
#include "ui/artwork/path_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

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
    EXPECT_EQ(drawn, 39);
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
    EXPECT_STREQ(kb.elements[1].id, "k83");
    EXPECT_STREQ(findId(kb, "k83")->label, "Num,Lock");
    EXPECT_STREQ(kb.elements[104].id, "k49");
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
            const bool overlap = a.left < b.right && b.left < a.right && a.top < b.bottom &&
                                 b.top < a.bottom;
            EXPECT_FALSE(overlap) << kb.elements[i].id << " " << kb.elements[j].id;
        }
    }
}

}  // namespace
