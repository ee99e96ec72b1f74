#include "ui/artwork/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace VSTGUI;

namespace {

const CRect kUnit(0, 0, 1, 1);

int builtCount(const SVGPathView& cat) {
  int n = 0;
  for (const VLPathContainer* m : cat.allMembers()) n += m->isBuilt();
  return n;
}

TEST(Catalogue, StartsEmptyWithItsSetsWired) {
  SVGPathView cat(kUnit);
  EXPECT_EQ(builtCount(cat), 0);
  for (const VLPathContainer* m : cat.allMembers()) {
    EXPECT_TRUE(m->VL_SVG_BaseObject::isReady());  // valid
    EXPECT_FALSE(m->isReady());
  }
  EXPECT_FALSE(cat.isComplete());
  const auto& three = cat.tripple_button_switch_complete.getMembers();
  ASSERT_EQ(three.size(), 3u);
  EXPECT_EQ(three[0], &cat.svg_3button_footswitch_base);
  EXPECT_EQ(three[1], &cat.svg_switch_body);
  EXPECT_EQ(three[2], &cat.svg_switch_button);
  EXPECT_EQ(cat.marshall_complete.getMembers()[0], &cat.svg_marshall_base);
  EXPECT_EQ(cat.svg_nord_tripple_complete.getMembers()[2], &cat.svg_nord_tripple_down);
  EXPECT_FALSE(cat.marshall_complete.isReady());
  EXPECT_EQ(cat.marshall_complete.getBounds(nullptr), CRect());
}

// Every member builds without a context, has bounds in its extent's proportions, and renders.
TEST(Catalogue, EveryDrawingBuildsAndRenders) {
  SVGPathView cat(kUnit);
  for (VLPathContainer* m : cat.allMembers()) {
    const CRect b = m->getBounds(nullptr);
    ASSERT_TRUE(m->isBuilt());
    ASSERT_GT(b.getWidth(), 0);
    ASSERT_GT(b.getHeight(), 0);
  }
  auto checkExtent = [&](VLPathContainer& m, zd::artwork::DrawingId id) {
    const zd::artwork::DrawingData& data = zd::artwork::drawingData(id);
    SCOPED_TRACE(data.name);
    const CRect b = m.getBounds(nullptr);
    EXPECT_NEAR((b.getWidth() / b.getHeight()) / (data.width / data.height), 1.0, 0.12);
    auto canvas = COffscreenContext::create(nullptr, 100, 100);
    canvas->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));  // as the views draw
    ASSERT_TRUE(m.draw(canvas, CRect(0, 0, 100, 100)));
    // Every pixel: the wiring sketches are hairlines that a sparser grid can miss.
    int painted = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) painted += canvas->getBitmap()->getPixel(x, y).alpha > 0;
    }
    EXPECT_GT(painted, 2);
  };
#define ZD_CHECK(CLASS, FIELD) checkExtent(cat.FIELD, CLASS::kId);
  ZD_ARTWORK_MEMBERS(ZD_CHECK)
#undef ZD_CHECK
}

TEST(Catalogue, MembersAreIndependent) {
  SVGPathView cat(kUnit);
  cat.svg_pdf_manual.getBounds(nullptr);
  EXPECT_TRUE(cat.svg_pdf_manual.isBuilt());
  EXPECT_FALSE(cat.svg_pdf_manual_2.isBuilt());
  // One build of the shared switch parts serves both switch composites.
  cat.svg_switch_body.getBounds(nullptr);
  cat.svg_switch_button.getBounds(nullptr);
  cat.svg_3button_footswitch_base.getBounds(nullptr);
  cat.svg_marshall_base.getBounds(nullptr);
  EXPECT_TRUE(cat.tripple_button_switch_complete.isReady());
  EXPECT_TRUE(cat.marshall_complete.isReady());
}

TEST(Catalogue, KeyboardAndCoverIds) {
  SVGPathView cat(kUnit);
  VLPathContainer& kb = cat.svg_keyboard;
  EXPECT_EQ(kb.findElement("k44", 0), nullptr);  // not built yet: nothing to find
  kb.getBounds(nullptr);
  cat.svg_hh_body.getBounds(nullptr);
  cat.svg_cc_icon.getBounds(nullptr);
  const ArtworkElement* space = kb.findElement("k44", 0);
  ASSERT_NE(space, nullptr);
  const double spaceWidth = space->path->getBoundingBox().getWidth();
  for (const ArtworkElement* e = kb.firstElement()->next; e; e = e->next) {
    EXPECT_LE(e->path->getBoundingBox().getWidth(), spaceWidth + 1e-9) << e->id;
  }
  const ArtworkElement* rightShift = kb.findElement("m20", 0);
  const ArtworkElement* leftShift = kb.findElement("m2", 0);
  ASSERT_NE(rightShift, nullptr);
  EXPECT_GT(rightShift->path->getBoundingBox().left, leftShift->path->getBoundingBox().right);
  EXPECT_STREQ(rightShift->label, "Shift");
  EXPECT_NE(cat.svg_hh_body.findElement("COVER1", 0), nullptr);
  EXPECT_EQ(cat.svg_hh_body.findElement("COVER1", 1), nullptr);
  EXPECT_NE(cat.svg_cc_icon.findElement("CC", 0), nullptr);
}

// The pedal views draw the parts of one pedal into one rect with one frame, the union of the
// parts' bounds, and turn the moving part about a point given as fractions of that rect; the
// parts must therefore be drawn in one coordinate space that fits those points.
CRect unionOfBounds(std::initializer_list<VLPathContainer*> parts) {
  CRect b = (*parts.begin())->getBounds(nullptr);
  for (VLPathContainer* p : parts) {
    const CRect r = p->getBounds(nullptr);
    b = CRect(std::min(b.left, r.left), std::min(b.top, r.top), std::max(b.right, r.right),
              std::max(b.bottom, r.bottom));
  }
  return b;
}

bool anyElementHolds(const VLPathContainer& c, const CPoint& p) {
  for (const ArtworkElement* e = c.firstElement(); e; e = e->next) {
    if (e->colour.alpha > 0 && e->path->hitTest(p)) return true;
  }
  return false;
}

TEST(Catalogue, PedalPartsShareOneFrame) {
  SVGPathView cat(kUnit);
  // Rocker pedal: the treadle turns about (0.52, 0.85) of the frame, a point of the treadle
  // held by the body.
  {
    const CRect b = unionOfBounds({&cat.svg_exp_body, &cat.svg_exp_arm});
    const CPoint pivot(b.left + 0.52 * b.getWidth(), b.bottom - 0.15 * b.getHeight());
    EXPECT_TRUE(anyElementHolds(cat.svg_exp_arm, pivot));
    EXPECT_TRUE(anyElementHolds(cat.svg_exp_body, pivot));
  }
  // Hi-hat: the footboard turns about (0.85, 0.955) of the frame; the cover drawn again over
  // the footboard covers that hinge.
  {
    const CRect b = unionOfBounds({&cat.svg_hh_arm, &cat.svg_hh_body});
    const CPoint pivot(b.left + 0.85 * b.getWidth(), b.bottom - 0.045 * b.getHeight());
    EXPECT_TRUE(anyElementHolds(cat.svg_hh_arm, pivot));
    const ArtworkElement* cover = cat.svg_hh_body.findElement("COVER1", 0);
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->path->hitTest(pivot));
  }
  // Footswitch: cap a sits on the left switch, cap b on the right one, both on the body.
  {
    const CRect body = cat.svg_footswitch.getBounds(nullptr);
    const CRect a = cat.svg_footswitch_a.getBounds(nullptr);
    const CRect bCap = cat.svg_footswitch_b.getBounds(nullptr);
    EXPECT_LT(a.getCenter().x, body.getCenter().x);
    EXPECT_GT(bCap.getCenter().x, body.getCenter().x);
    for (const CRect& cap : {a, bCap}) {
      EXPECT_GE(cap.left, body.left);
      EXPECT_LE(cap.right, body.right);
      EXPECT_GT(cap.bottom, body.top);
      EXPECT_LT(cap.bottom, body.bottom);
    }
  }
  // Encoder: both button pictures are drawn with the base's frame, so they stand on its shaft.
  {
    const CRect base = cat.svg_encoder_base.getBounds(nullptr);
    for (VLPathContainer* button : {static_cast<VLPathContainer*>(&cat.svg_encoder_button_up1),
                                    static_cast<VLPathContainer*>(&cat.svg_encoder_button_up2)}) {
      const CRect r = button->getBounds(nullptr);
      EXPECT_NEAR(r.getCenter().x, base.getCenter().x, 0.05 * base.getWidth());
      EXPECT_GT(r.bottom, base.top);
      EXPECT_LT(r.bottom, base.bottom);
    }
  }
}

// Strokes are filled where their pieces meet: round the bends of a polyline and where an arrow's
// shaft runs into its head, no point is left out.
TEST(Catalogue, StrokesAreFilledWhereTheirPiecesMeet) {
  {
    SVGPathView cat(kUnit);
    cat.svg_at_icon.getBounds(nullptr);
    const ArtworkElement* arrows = cat.svg_at_icon.firstElement();
    for (int i = 0; i < 3; ++i) arrows = arrows->next;
    for (double y : {11.9, 12.1, 12.25, 12.4}) {
      EXPECT_TRUE(arrows->path->hitTest(CPoint(6, y))) << y;
      EXPECT_TRUE(arrows->path->hitTest(CPoint(38, y))) << y;
    }
  }
  SVGPathView cat(kUnit);
  cat.svg_analyse.getBounds(nullptr);
  const CGraphicsPath* wave = cat.svg_analyse.firstElement()->path;
  const double pi = std::acos(-1.0);
  for (const CPoint& bend : {CPoint(21, 14), CPoint(27, 42), CPoint(33, 20), CPoint(39, 34)}) {
    for (int a = 0; a < 360; a += 15) {
      for (double r : {0.4, 0.9, 1.4}) {
        const CPoint p(bend.x + r * std::cos(a * pi / 180), bend.y + r * std::sin(a * pi / 180));
        EXPECT_TRUE(wave->hitTest(p))
            << bend.x << "," << bend.y << " at " << a << " degrees, " << r;
      }
    }
  }
}

// The schedule: one drawing per paint, in priority order, completing on the 84th paint.
TEST(Catalogue, ScheduleBuildsOneDrawingPerPaint) {
  SVGPathView cat(kUnit);
  std::vector<const VLPathContainer*> order;
  for (int paint = 1; paint <= 83; ++paint) {
    const int before = builtCount(cat);
    cat.draw(nullptr);
    ASSERT_EQ(builtCount(cat), before + 1) << "paint " << paint;
    ASSERT_FALSE(cat.isComplete());
    EXPECT_TRUE(cat.isDirty());
    for (const VLPathContainer* m : cat.allMembers()) {
      if (m->isBuilt() && std::find(order.begin(), order.end(), m) == order.end())
        order.push_back(m);
    }
  }
  cat.draw(nullptr);
  EXPECT_TRUE(cat.isComplete());
  EXPECT_FALSE(cat.isDirty());
  cat.draw(nullptr);
  EXPECT_FALSE(cat.isDirty());
  ASSERT_EQ(order.size(), 83u);
  EXPECT_EQ(order[0], &cat.svg_hh_body);
  EXPECT_EQ(order[15], &cat.svg_nord_tripple_base);  // the first set, its members in order
  EXPECT_EQ(order[18], &cat.svg_3button_footswitch_base);
  EXPECT_EQ(order[19], &cat.svg_switch_body);
  EXPECT_EQ(order[21], &cat.svg_marshall_base);  // the shared switch parts are not built twice
  EXPECT_EQ(order[22], &cat.svg_midi_port);
  EXPECT_EQ(order[82], &cat.svg_cc_icon);
}

TEST(Catalogue, RequestedDrawingsGoFirst) {
  SVGPathView cat(kUnit);
  auto canvas = COffscreenContext::create(nullptr, 10, 10);
  EXPECT_FALSE(cat.svg_tips.draw(canvas, CRect(0, 0, 10, 10)));
  EXPECT_FALSE(cat.svg_midi_port.draw(canvas, CRect(0, 0, 10, 10)));
  // A composite drawn before its parts exist does not push them ahead.
  EXPECT_FALSE(cat.marshall_complete.draw(canvas, CRect(0, 0, 10, 10)));
  cat.draw(canvas);
  EXPECT_TRUE(cat.svg_midi_port.isBuilt());
  EXPECT_FALSE(cat.svg_tips.isBuilt());
  cat.draw(canvas);
  EXPECT_TRUE(cat.svg_tips.isBuilt());
  EXPECT_FALSE(cat.svg_hh_body.isBuilt());
  cat.draw(canvas);
  EXPECT_TRUE(cat.svg_hh_body.isBuilt());
  EXPECT_FALSE(cat.svg_marshall_base.isBuilt());
  // A drawing built outside the schedule is skipped by it.
  cat.svg_exp_body.getBounds(nullptr);
  cat.buildAll();
  EXPECT_EQ(builtCount(cat), 83);
}

// A part that records where it is drawn.
class RecordingPart : public VLPathContainer {
 public:
  void build(CDrawContext*) override {
    auto* path = new CGraphicsPath();
    path->addRect(CRect(0, 0, 10, 10));
    addElement(path, MakeCColor(0, 0, 0, 255), nullptr, nullptr, nullptr);
  }
  bool draw(CDrawContext* context, const CRect& dest,
            const zd::artwork::DrawOptions& options) override {
    rects.push_back(dest);
    alignments.push_back(options.alignment);
    if (options.drawnRect) *options.drawnRect = placed;
    return result;
  }
  std::vector<CRect> rects;
  std::vector<std::int32_t> alignments;
  CRect placed{100, 100, 300, 200};  // W = 200, H = 100
  bool result = true;
};

CPoint centreOf(const CRect& r) { return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

struct Parts {
  Parts() {
    for (RecordingPart* p : {&base, &a, &b}) p->getBounds(nullptr);
  }
  RecordingPart base, a, b;
};

TEST(Composites, MarshallButtonsFollowTheirStates) {
  Parts p;
  MARSHALL_COMPLETE set(&p.base, &p.a, &p.b);
  auto canvas = COffscreenContext::create(nullptr, 10, 10);
  set.partState[1] = 1.f;
  CRect where;
  ASSERT_TRUE(set.draw(canvas, CRect(0, 0, 400, 400), {.drawnRect = &where}));
  EXPECT_EQ(where, p.base.placed);  // the base's rect, not the union of the parts
  ASSERT_EQ(p.a.rects.size(), 2u);
  ASSERT_EQ(p.b.rects.size(), 2u);
  const CRect body0 = p.a.rects[0], body1 = p.a.rects[1];
  EXPECT_NEAR(body0.getWidth(), 0.29 * 200, 1e-4);
  EXPECT_NEAR(centreOf(body0).x, 200 - 0.33 * 200, 1e-4);
  EXPECT_NEAR(centreOf(body0).y, 150 - 0.18 * 100, 1e-4);
  EXPECT_NEAR(centreOf(body1).x - centreOf(body0).x, 0.61 * 200, 1e-4);
  // Released: 0.08 of the body's width right of its centre and 0.53 of its height above it;
  // pressed: 0.2 of the height lower.
  EXPECT_NEAR(centreOf(p.b.rects[0]).x - centreOf(body0).x, 0.08 * body0.getWidth(), 1e-4);
  EXPECT_NEAR(centreOf(p.b.rects[0]).y - centreOf(body0).y, -0.53 * body0.getHeight(), 1e-4);
  EXPECT_NEAR(centreOf(p.b.rects[1]).y - centreOf(body1).y, -0.33 * body1.getHeight(), 1e-4);
  EXPECT_NEAR(p.b.rects[0].getWidth(), 0.4 * body0.getWidth(), 1e-4);
  EXPECT_EQ(p.a.alignments[0], 10);
}

TEST(Composites, ThreeButtonSwitchesAndOrder) {
  Parts p;
  TRIPPLE_BUTTON_SWITCH_COMPLETE set(&p.base, &p.a, &p.b);
  auto canvas = COffscreenContext::create(nullptr, 10, 10);
  set.partState[1] = 1.f;
  ASSERT_TRUE(set.draw(canvas, CRect(0, 0, 400, 400)));
  ASSERT_EQ(p.a.rects.size(), 3u);
  // Centre first, then left, then right.
  EXPECT_NEAR(centreOf(p.a.rects[0]).x - 200, -0.016 * 200, 1e-4);
  EXPECT_NEAR(centreOf(p.a.rects[1]).x - 200, -0.346 * 200, 1e-4);
  EXPECT_NEAR(centreOf(p.a.rects[2]).x - 200, 0.314 * 200, 1e-4);
  // Only the centre button is pressed.
  EXPECT_NEAR(centreOf(p.b.rects[0]).y - centreOf(p.a.rects[0]).y, -0.33 * p.a.rects[0].getHeight(),
              1e-4);
  EXPECT_NEAR(centreOf(p.b.rects[1]).y - centreOf(p.a.rects[1]).y, -0.53 * p.a.rects[1].getHeight(),
              1e-4);
}

TEST(Composites, TriplePedalThresholdAndFailure) {
  Parts p;
  SVG_NORD_TRIPPLE_COMPLETE set(&p.base, &p.a, &p.b);
  auto canvas = COffscreenContext::create(nullptr, 10, 10);
  set.partState[0] = 0.5f;
  set.partState[1] = 0.51f;
  ASSERT_TRUE(set.draw(canvas, CRect(0, 0, 400, 400)));
  ASSERT_EQ(p.a.rects.size(), 2u);  // up: centre and right
  ASSERT_EQ(p.b.rects.size(), 1u);  // down: left, 0.02 of its height lower
  const CRect t1 = p.a.rects[0];
  EXPECT_NEAR(t1.getWidth(), 0.64 * 200, 1e-4);
  EXPECT_NEAR(centreOf(t1).y, 150 + 0.05 * 100, 1e-4);
  EXPECT_NEAR(centreOf(p.b.rects[0]).x, centreOf(t1).x - 0.31 * 200, 1e-4);
  EXPECT_NEAR(centreOf(p.b.rects[0]).y, centreOf(t1).y + 0.02 * t1.getHeight(), 1e-4);
  // A part that fails stops the composition.
  p.a.result = false;
  p.a.rects.clear();
  p.b.rects.clear();
  EXPECT_FALSE(set.draw(canvas, CRect(0, 0, 400, 400)));
  EXPECT_EQ(p.a.rects.size(), 1u);
  EXPECT_TRUE(p.b.rects.empty());
}

// Where each composite puts its parts for given states. The base lands on (100, 100, 300, 200):
// W = 200, H = 100, centre (200, 150). Centres are listed in drawing order, per part.
TEST(Composites, PartRectanglesPerState) {
  enum class Kind { Marshall, ThreeButton, Triple };
  struct Row {
    Kind kind;
    float states[3];
    std::vector<CPoint> second;  // centres of the second part's draws (bodies, treadles up)
    std::vector<CPoint> third;   // centres of the third part's draws (buttons, treadles down)
  };
  const Row rows[] = {
      // Bodies 0.29 of D, 0.33 W left of centre and 0.18 H up, the right one 0.61 W further;
      // buttons 0.08 of a body's width right and (0.2 s - 0.53) of its height down.
      {Kind::Marshall, {0, 1, 0}, {{134, 132}, {256, 132}}, {{138.64, 116.63}, {260.64, 122.43}}},
      {Kind::Marshall,
       {0.5f, 0, 0},
       {{134, 132}, {256, 132}},
       {{138.64, 119.53}, {260.64, 116.63}}},
      // Centre first (0.016 W left), then left (0.33 W further) and right (0.66 W right of it);
      // buttons 0.053 of a body's width right.
      {Kind::ThreeButton,
       {1, 0, 0.5f},
       {{196.8, 132}, {130.8, 132}, {262.8, 132}},
       {{199.874, 116.63}, {133.874, 122.43}, {265.874, 119.53}}},
      // Treadles 0.64 of D, 0.05 H down; centre, left (0.31 W), right (0.62 W from the left);
      // above 0.5 a treadle is down, 0.02 of its height lower.
      {Kind::Triple, {0.51f, 0, 1}, {{138, 155}}, {{200, 156.28}, {262, 156.28}}},
      {Kind::Triple, {0.5f, 0.5f, 0.5f}, {{200, 155}, {138, 155}, {262, 155}}, {}},
  };
  for (const Row& row : rows) {
    Parts p;
    MARSHALL_COMPLETE marshall(&p.base, &p.a, &p.b);
    TRIPPLE_BUTTON_SWITCH_COMPLETE three(&p.base, &p.a, &p.b);
    SVG_NORD_TRIPPLE_COMPLETE triple(&p.base, &p.a, &p.b);
    auto canvas = COffscreenContext::create(nullptr, 10, 10);
    const CRect dest(0, 0, 400, 400);
    switch (row.kind) {
      case Kind::Marshall:
        std::copy(row.states, row.states + 2, marshall.partState);
        ASSERT_TRUE(marshall.draw(canvas, dest));
        break;
      case Kind::ThreeButton:
        std::copy(row.states, row.states + 3, three.partState);
        ASSERT_TRUE(three.draw(canvas, dest));
        break;
      case Kind::Triple:
        std::copy(row.states, row.states + 3, triple.partState);
        ASSERT_TRUE(triple.draw(canvas, dest));
        break;
    }
    ASSERT_EQ(p.a.rects.size(), row.second.size());
    ASSERT_EQ(p.b.rects.size(), row.third.size());
    for (std::size_t i = 0; i < row.second.size(); ++i) {
      EXPECT_NEAR(centreOf(p.a.rects[i]).x, row.second[i].x, 1e-3) << i;
      EXPECT_NEAR(centreOf(p.a.rects[i]).y, row.second[i].y, 1e-3) << i;
    }
    for (std::size_t i = 0; i < row.third.size(); ++i) {
      EXPECT_NEAR(centreOf(p.b.rects[i]).x, row.third[i].x, 1e-3) << i;
      EXPECT_NEAR(centreOf(p.b.rects[i]).y, row.third[i].y, 1e-3) << i;
    }
  }
}

TEST(Composites, ReadyOnlyWhenEveryPartIsBuilt) {
  RecordingPart base, a, b;
  MARSHALL_COMPLETE set(&base, &a, &b);
  auto canvas = COffscreenContext::create(nullptr, 10, 10);
  EXPECT_FALSE(set.draw(canvas, CRect(0, 0, 10, 10)));
  EXPECT_FALSE(base.wasRequested());
  EXPECT_TRUE(set.ensureBuilt(nullptr, false));
  EXPECT_TRUE(base.isBuilt());
  EXPECT_FALSE(a.isBuilt());
  set.build(nullptr);
  EXPECT_TRUE(set.isReady());
  EXPECT_TRUE(set.draw(canvas, CRect(0, 0, 10, 10)));
}

}  // namespace
