// The routing diagram's geometry: the fixed wiring of every family (and of model 10) as a list
// of segments, the activity lamps on the device picture, a switchable line's two legs, and the
// measurement entries of the device routing view.
#include <gtest/gtest.h>

#include <vector>

#include "ui/midi/bent_line.h"
#include "ui/midi/zd_device_measurements.h"
#include "ui/midi/zd_device_routing_view.h"

namespace zd::test {
namespace {

using VSTGUI::CPoint;
using VSTGUI::CRect;

// Fractions of the rect: x0, y0, x1, y1.
using Segment = std::vector<double>;

// One model number and the wiring expected for it. The list is compared index by index, so the
// order in which wiringSegments returns its segments is part of what is checked.
struct WiringCase {
  int model;
  // Each inner vector needs four values; the test reads e[0] to e[3] without checking the size.
  std::vector<Segment> segments;
};

// A vertical line that stops and resumes further down leaves a gap for a control: in the row for
// model 0, x 0.41 runs to 0.577 and continues at 0.661. The lists differ in length, from 6
// segments for the unknown model to 20 for models 8 and 10.
const WiringCase kWiring[] = {
    {0,  // one input: no filter gaps, an input bus at 0.775
     {{0.41, 0.441, 0.41, 0.577},
      {0.41, 0.661, 0.41, 0.775},
      {0.573, 0.46, 0.573, 0.577},
      {0.573, 0.661, 0.573, 0.683},
      {0.41, 0.775, 0.648, 0.775},
      {0.601, 0.46, 0.601, 0.555},
      {0.601, 0.555, 0.648, 0.555},
      {0.648, 0.555, 0.648, 0.775}}},
    {1,  // four inputs
     {{0.212, 0.441, 0.212, 0.577},
      {0.287, 0.441, 0.287, 0.577},
      {0.362, 0.441, 0.362, 0.577},
      {0.437, 0.441, 0.437, 0.577},
      {0.212, 0.661, 0.212, 0.775},
      {0.287, 0.661, 0.287, 0.775},
      {0.362, 0.661, 0.362, 0.775},
      {0.437, 0.661, 0.437, 0.775},
      {0.665, 0.428, 0.665, 0.577},
      {0.665, 0.661, 0.665, 0.683},
      {0.212, 0.775, 0.73, 0.775},
      {0.686, 0.428, 0.686, 0.555},
      {0.686, 0.555, 0.73, 0.555},
      {0.73, 0.555, 0.73, 0.775}}},
    {2,  // three inputs and DIN ports: gaps for the filter buttons, a DIN bus to 0.91
     {{0.231, 0.36, 0.231, 0.577},
      {0.3235, 0.36, 0.3235, 0.577},
      {0.416, 0.36, 0.416, 0.577},
      {0.231, 0.661, 0.231, 0.683},
      {0.3235, 0.661, 0.3235, 0.683},
      {0.416, 0.661, 0.416, 0.683},
      {0.67, 0.375, 0.67, 0.475},
      {0.67, 0.555, 0.67, 0.577},
      {0.59, 0.34, 0.59, 0.475},
      {0.59, 0.555, 0.59, 0.577},
      {0.59, 0.661, 0.59, 0.683},
      {0.67, 0.661, 0.67, 0.683},
      {0.765, 0.34, 0.765, 0.475},
      {0.765, 0.555, 0.765, 0.91},
      {0.686, 0.375, 0.686, 0.44},
      {0.686, 0.44, 0.73, 0.44},
      {0.73, 0.44, 0.73, 0.475},
      {0.73, 0.555, 0.73, 0.775}}},
    {8,  // four inputs and DIN ports
     {{0.222, 0.372, 0.222, 0.577},   {0.2936, 0.372, 0.2936, 0.577},
      {0.3652, 0.372, 0.3652, 0.577}, {0.4368, 0.372, 0.4368, 0.577},
      {0.222, 0.661, 0.222, 0.683},   {0.2936, 0.661, 0.2936, 0.683},
      {0.3652, 0.661, 0.3652, 0.683}, {0.4368, 0.661, 0.4368, 0.683},
      {0.67, 0.376, 0.67, 0.475},     {0.67, 0.555, 0.67, 0.577},
      {0.586, 0.35, 0.586, 0.475},    {0.586, 0.555, 0.586, 0.577},
      {0.586, 0.661, 0.586, 0.683},   {0.67, 0.661, 0.67, 0.683},
      {0.776, 0.35, 0.776, 0.475},    {0.776, 0.555, 0.776, 0.91},
      {0.682, 0.376, 0.682, 0.44},    {0.682, 0.44, 0.73, 0.44},
      {0.73, 0.44, 0.73, 0.475},      {0.73, 0.555, 0.73, 0.775}}},
    {10,  // model 10 has a geometry of its own
     {{0.2332, 0.325, 0.2332, 0.577}, {0.3014, 0.325, 0.3014, 0.577},
      {0.3696, 0.325, 0.3696, 0.577}, {0.4378, 0.325, 0.4378, 0.577},
      {0.2332, 0.661, 0.2332, 0.683}, {0.3014, 0.661, 0.3014, 0.683},
      {0.3696, 0.661, 0.3696, 0.683}, {0.4378, 0.661, 0.4378, 0.683},
      {0.692, 0.34, 0.692, 0.475},    {0.692, 0.555, 0.692, 0.577},
      {0.5825, 0.31, 0.5825, 0.475},  {0.5825, 0.555, 0.5825, 0.577},
      {0.5825, 0.661, 0.5825, 0.683}, {0.692, 0.661, 0.692, 0.683},
      {0.769, 0.31, 0.769, 0.475},    {0.769, 0.555, 0.769, 0.91},
      {0.705, 0.34, 0.705, 0.42},     {0.705, 0.42, 0.73, 0.42},
      {0.73, 0.42, 0.73, 0.475},      {0.73, 0.555, 0.73, 0.775}}},
    {13,  // no such model: everything on the left edge
     {{0, 0, 0, 0},
      {0, 0, 0, 0},
      {0, 0, 0, 0},
      {0, 0, 0, 0.555},
      {0, 0.555, 0, 0.555},
      {0, 0.555, 0, 0}}},
};

TEST(RoutingWiring, SegmentsOfEveryFamilyAndModel) {
  // An offset rect of 1000 x 500: fractions land on the rect, not on the origin.
  const CRect r(100, 50, 1100, 550);
  // Worked example, first segment of model 0: x is 100 + 1000 * 0.41 = 510, and y runs from 50 +
  // 500 * 0.441 = 270.5 to 50 + 500 * 0.577 = 338.5. Unequal width and height expose a fraction
  // scaled by the wrong side.
  for (const WiringCase& c : kWiring) {
    ZD_Device_Measurements m;
    m.setModel(c.model);
    const std::vector<WiringSegment> got = m.wiringSegments(r);
    // The sizes must match before the loop indexes the expected list with i. A mismatch ends the
    // whole test here, so later models go unchecked in that run.
    ASSERT_EQ(got.size(), c.segments.size()) << "model " << c.model;
    for (size_t i = 0; i < got.size(); ++i) {
      const Segment& e = c.segments[i];
      const CPoint a(100 + 1000 * e[0], 50 + 500 * e[1]), b(100 + 1000 * e[2], 50 + 500 * e[3]);
      EXPECT_NEAR(got[i].a.x, a.x, 1e-6) << "model " << c.model << " segment " << i;
      EXPECT_NEAR(got[i].a.y, a.y, 1e-6) << "model " << c.model << " segment " << i;
      EXPECT_NEAR(got[i].b.x, b.x, 1e-6) << "model " << c.model << " segment " << i;
      EXPECT_NEAR(got[i].b.y, b.y, 1e-6) << "model " << c.model << " segment " << i;
    }
  }
}

// The flag cannot be derived from the family: models 1 and 6 are both ZDT with four inputs, yet
// differ in modelAbove1. An unknown model still sets the flag but has no inputs. For 0x2A the low
// nibble is 0xA, so it gives the same answers as model 10.
TEST(RoutingWiring, ModelSetsFamilyAndResolutionFlag) {
  struct {
    int model;
    ModelFamily family;
    bool above1;
    int inputs;
  } cases[] = {{0, ModelFamily::ZD, false, 1},     {1, ModelFamily::ZDT, false, 4},
               {5, ModelFamily::ZDX, true, 3},     {6, ModelFamily::ZDT, true, 4},
               {10, ModelFamily::ZDXN4, true, 4},  {13, ModelFamily::Unknown, true, 0},
               {0x2A, ModelFamily::ZDXN4, true, 4}};  // only the low nibble counts
  for (const auto& c : cases) {
    // A fresh object for each case, so nothing set by the previous model can carry over.
    ZD_Device_Measurements m;
    m.setModel(c.model);
    EXPECT_EQ(m.family(), c.family) << c.model;
    EXPECT_EQ(m.modelAbove1(), c.above1) << c.model;
    EXPECT_EQ(m.inputCount(), c.inputs) << c.model;
  }
}

// Lamps are placed by centre and size. A lamp the model lacks, an index outside 0 to 3 and an
// unknown model all give the empty rect, so a caller can ask for any index without checking first.
TEST(RoutingLamps, RectsOnTheDevicePicture) {
  const CRect d(0, 0, 1000, 200);
  struct {
    int model, lamp;
    double cx, cy, w, h;  // fractions of d; w 0: the empty rect
  } cases[] = {
      {0, 0, 0.608, 0.93, 0.03, 0.025},
      {0, 1, 0.637, 0.93, 0.03, 0.025},
      {0, 2, 0, 0, 0, 0},
      {1, 1, 0.76, 0.93, 0.025, 0.023},
      {1, 3, 0, 0, 0, 0},
      {2, 0, 0.7445, 0.9, 0.017, 0.02},
      {5, 2, 0.627, 0.9, 0.035, 0.02},
      {2, 3, 0.876, 0.9, 0.035, 0.02},
      {10, 1, 0.79, 0.85, 0.017, 0.02},
      {10, 2, 0.618, 0.85, 0.035, 0.02},
      {8, 0, 0.742, 0.9, 0.017, 0.02},
      {8, 3, 0.89, 0.9, 0.035, 0.02},
      {13, 0, 0, 0, 0, 0},
      {2, 4, 0, 0, 0, 0},
      {2, -1, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    ZD_Device_Measurements m;
    m.setModel(c.model);
    const CRect got = m.lampRect(d, c.lamp);
    // Centre and size become edges: for model 0, lamp 0, left is 1000 * (0.608 - 0.015) = 593,
    // right is 623, top is 200 * (0.93 - 0.0125) = 183.5 and bottom is 188.5.
    const CRect want = c.w == 0 ? CRect(0, 0, 0, 0)
                                : CRect(1000 * (c.cx - c.w / 2), 200 * (c.cy - c.h / 2),
                                        1000 * (c.cx + c.w / 2), 200 * (c.cy + c.h / 2));
    EXPECT_NEAR(got.left, want.left, 1e-6) << c.model << "/" << c.lamp;
    EXPECT_NEAR(got.top, want.top, 1e-6) << c.model << "/" << c.lamp;
    EXPECT_NEAR(got.right, want.right, 1e-6) << c.model << "/" << c.lamp;
    EXPECT_NEAR(got.bottom, want.bottom, 1e-6) << c.model << "/" << c.lamp;
  }
}

// The two points are the ends of the line and come back in the order given, first the source and
// then the bus. The views never join a frame, so the test holds their reference itself and has to
// release it.
TEST(RoutingLines, ALineGoesDownFromItsSourceThenAcross) {
  // A USB line of a three-input box: from (0.231, 0.74) to (0.73, 0.775) of a 1000 x 1000 rect.
  auto* line = new BentLine(CPoint(231, 740), CPoint(730, 775), 2.f);
  EXPECT_NEAR(line->firstPoint().x, 231, 1e-9);
  EXPECT_NEAR(line->firstPoint().y, 740, 1e-9);
  EXPECT_NEAR(line->secondPoint().x, 730, 1e-9);
  EXPECT_NEAR(line->secondPoint().y, 775, 1e-9);
  // The view leaves room for the stroke on every side.
  const CRect r = line->getViewSize();
  // The view has to extend past the end points, because drawing is clipped to it and half of the
  // 2-wide stroke lies outside the ideal line.
  EXPECT_LT(r.left, 231);
  EXPECT_GT(r.bottom, 775);
  // Drops the reference from new, which destroys the view; the pointer must not be used after
  // this.
  line->forget();

  // A source right of its bus keeps its ends.
  auto* back = new BentLine(CPoint(800, 700), CPoint(300, 900), 1.f);
  // Here x falls from 800 to 300. The ends are not sorted from left to right, so firstPoint stays
  // the source.
  EXPECT_NEAR(back->firstPoint().x, 800, 1e-9);
  EXPECT_NEAR(back->firstPoint().y, 700, 1e-9);
  EXPECT_NEAR(back->secondPoint().x, 300, 1e-9);
  EXPECT_NEAR(back->secondPoint().y, 900, 1e-9);
  back->forget();
}

// findEntry turns a model code into a slot index and entry turns that index into the data; -1 and
// nullptr mark a miss. The built-in entries occupy slots 0 to 4.
TEST(DeviceRoutingView, FiveEntriesThenFiveFreeSlots) {
  auto* view = new ZD_DeviceRoutingView(CRect(0, 0, 400, 100), 1.f, nullptr);
  EXPECT_EQ(view->findEntry(10), 0);
  EXPECT_EQ(view->findEntry(8), 1);
  EXPECT_EQ(view->findEntry(2), 2);
  EXPECT_EQ(view->findEntry(1), 3);
  EXPECT_EQ(view->findEntry(0), 4);
  // The lookup matches the exact code: model 5 has no entry of its own and is not mapped to a
  // related model.
  EXPECT_EQ(view->findEntry(5), -1);
  const DeviceMeasurementEntry* two = view->entry(view->findEntry(2));
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->inputRows, 3);
  EXPECT_EQ(two->furtherRows[0], 1);
  EXPECT_FLOAT_EQ(two->inputX[2], 0.7752f);
  EXPECT_FLOAT_EQ(two->portX[0], 1.2686f);
  // Cross-multiplying checks the picture's ratio of 138 to 45 without a division and its rounding;
  // 138 x 45 and 276 x 90 would both pass.
  EXPECT_EQ(two->pictureWidth * 45, two->pictureHeight * 138);
  // The indices just past either end of the ten slots give nullptr, so a -1 from findEntry can be
  // passed straight on.
  EXPECT_EQ(view->entry(10), nullptr);
  EXPECT_EQ(view->entry(-1), nullptr);

  DeviceMeasurementEntry extra;
  extra.code = 42;
  // The same entry goes in five times, filling slots 5 to 9. Duplicate codes are accepted, and the
  // return value is the slot used.
  for (int slot = 5; slot < ZD_DeviceRoutingView::kEntrySlots; ++slot)
    EXPECT_EQ(view->addEntry(extra), slot);
  EXPECT_EQ(view->addEntry(extra), -1) << "all ten slots are taken";
  // The search runs from the lowest slot, so a later entry with a code already present is never
  // found by that code.
  EXPECT_EQ(view->findEntry(42), 5) << "the first slot with the code";
  EXPECT_FALSE(view->getMouseEnabled());
  view->forget();
}

}  // namespace
}  // namespace zd::test
