// The window's layout geometry: the reference rectangles of a 500 x 300 window before and after
// the input page becomes the anchor, the rectangles that depend on the pedal kind, the
// option-button slots and the values at another window size.
#include <gtest/gtest.h>

#include "device/catalogue.h"
#include "tests/support/toolkit_frame.h"
#include "ui/editor/zdk_layout.h"
#include "ui/toolkit/vl_view.h"

using namespace VSTGUI;

namespace {

constexpr double kTolerance = 1e-3;

void expectRect(const CRect& r, double l, double t, double rr, double b, const char* what) {
  EXPECT_NEAR(r.left, l, kTolerance) << what;
  EXPECT_NEAR(r.top, t, kTolerance) << what;
  EXPECT_NEAR(r.right, rr, kTolerance) << what;
  EXPECT_NEAR(r.bottom, b, kTolerance) << what;
}

class LayoutTest : public ::testing::Test {
 protected:
  ZDKLayout* makeLayout(const CRect& r, float unit = 1.f) {
    auto* l = new ZDKLayout(r, kNoColor, kNoColor, 0.f, 0.f, unit);
    frame.add(l);
    return l;
  }
  zd::test::ToolkitFrame frame{500, 300};
};

TEST_F(LayoutTest, ContentAndPageAreaBeforeTheAnchor) {
  ZDKLayout* l = makeLayout(CRect(0, 0, 500, 300));
  expectRect(l->contentRect(), 0, 0, 465, 251.136, "content");
  expectRect(l->pageArea, 0, 50.2272, 465, 251.136, "page area, computed when attached");
  expectRect(l->contentFrameRect(), 35, 48.864, 500, 300, "content in the frame");
  expectRect(l->pageFrameRect(), 35, 48.864, 500, 300, "page frame");
  expectRect(l->leftPanelRect(), 0, 51.231744, 232.5, 226.0224, "left panel");
  expectRect(l->curveEditorRect(false), 0, 0, 1, 1, "curve editor hidden");
  // The activity panel starts past the window's right edge with an all-zero anchor.
  expectRect(l->activityPanelRect(CRect()), 500, 0, 525, 17.1024, "activity");
}

TEST_F(LayoutTest, TheAnchorGivesTheContentSize) {
  ZDKLayout* l = makeLayout(CRect(0, 0, 500, 300));
  auto* page = new VLContainer(CRect(40, 60, 440, 260), 1.f, nullptr, nullptr);
  frame.add(page);
  l->anchorView = page;
  l->layoutRects();
  expectRect(l->contentRect(), 0, 0, 400, 200, "content");
  expectRect(l->contentFrameRect(), 40, 60, 440, 260, "content in the frame");
  expectRect(l->pageArea, 0, 40, 400, 200, "page area");
  // The full pages keep the window's share whatever the anchor.
  expectRect(l->pageFrameRect(), 35, 48.864, 500, 300, "page frame");
}

TEST_F(LayoutTest, RectanglesByPedalKind) {
  ZDKLayout* l = makeLayout(CRect(0, 0, 500, 300));
  // The continuous, hi-hat and ribbon pictures take the right half of the page area, the others
  // its whole width.
  for (int kind = 0; kind <= 8; ++kind) {
    const CRect area = l->pedalAreaRect(kind);
    const bool rightHalf = kind == 0 || kind == 2 || kind == 4;
    EXPECT_NEAR(area.left, rightHalf ? 232.5 : 0, kTolerance) << kind;
    EXPECT_NEAR(area.right, 465, kTolerance) << kind;
  }
  struct Case {
    int kind;
    CRect expected;
  };
  const Case pictures[] = {
      {0, {238.3125, 97.4085, 459.1875, 211.0224}},
      {1, {46.5, 132.3666, 418.5, 211.0224}},
      // Kind 2 moves up by 5 % of its own height, kinds 0 and 4 by 5 % of the window's.
      {2, {238.3125, 106.7278, 459.1875, 220.3417}},
      {3, {111.6, 126.1061, 353.4, 196.0224}},
      {4, {238.3125, 97.4085, 459.1875, 211.0224}},
      {5, {127.875, 115.9043, 337.125, 213.7871}},
      {6, {93.0, 118.3294, 372.0, 205.7247}},
      {7, {69.75, 108.6899, 395.25, 213.5643}},
      {8, {111.6, 126.1061, 353.4, 196.0224}},
      {9, {0, 51.2317, 465, 226.0224}},
      {-1, {0, 51.2317, 465, 226.0224}},
      {200, {0, 51.2317, 465, 226.0224}},
  };
  for (const Case& c : pictures) {
    const CRect r = l->pedalPictureRect(c.kind);
    const std::string what = "picture of kind " + std::to_string(c.kind);
    EXPECT_NEAR(r.left, c.expected.left, 1e-3) << what;
    EXPECT_NEAR(r.top, c.expected.top, 1e-3) << what;
    EXPECT_NEAR(r.right, c.expected.right, 1e-3) << what;
    EXPECT_NEAR(r.bottom, c.expected.bottom, 1e-3) << what;
  }
  // The three-button footswitch narrows band 2's thirds to 79 %, right edges kept.
  const CRect plain = l->secondBandThirdRect1(0), three = l->secondBandThirdRect1(6);
  EXPECT_NEAR(three.getWidth(), 0.79 * plain.getWidth(), kTolerance);
  EXPECT_NEAR(three.right, plain.right, kTolerance);
  EXPECT_NEAR(l->secondBandThirdRect3(0).right, 465, kTolerance);
}

TEST_F(LayoutTest, WarningLabelsAndKeyIcons) {
  ZDKLayout* l = makeLayout(CRect(0, 0, 500, 300));
  const CRect first = l->warningLabelRect(0);
  expectRect(l->warningLabelRect(-3), first.left, first.top, first.right, first.bottom,
             "a negative index is index 0");
  EXPECT_NEAR(l->warningLabelRect(1).left, first.left + 232.5, kTolerance);
  // Without an anchor the key icons have no place.
  EXPECT_TRUE(l->keystrokeIconRect(0, 3, 15, false) == CRect());
  auto* page = new VLContainer(l->contentFrameRect(), 1.f, nullptr, nullptr);
  frame.add(page);
  l->anchorView = page;
  // Dual key stroke: the two icons of a switch stand 0.52 of their width left and right.
  expectRect(l->keystrokeIconRect(0, 3, 15, false), 10, 58, 114, 90, "left key");
  expectRect(l->keystrokeIconRect(0, 3, 15, true), 118, 58, 223, 90, "right key");
  expectRect(l->keystrokeIconRect(2, 6, 15, true), 389, 63, 459, 84, "third switch");
}

TEST_F(LayoutTest, OptionButtonSlots) {
  ZDKLayout* l = makeLayout(CRect(0, 0, 500, 300));
  auto* panel =
      new VLOpttionButtons(VLDrawTools::scaleRect(l->pageArea, 1., 0.125, kAlignBottomCenter),
                           kNoColor, kNoColor, 1.f, 2.f, 1.f);
  frame.add(panel);
  using namespace zd::editor;
  // Two columns for every kind but 6 and 7: any index above 0 is the right-hand one.
  for (int kind : {0, 3, 8}) {
    const CRect right = switchColumnRect(*panel, kind, 1);
    EXPECT_TRUE(switchColumnRect(*panel, kind, 2) == right) << kind;
    EXPECT_TRUE(switchColumnRect(*panel, kind, 7) == right) << kind;
  }
  EXPECT_FALSE(switchColumnRect(*panel, 6, 2) == switchColumnRect(*panel, 6, 1));
  // The slots keep out of the resize grip's corner: the inner rect ends 5 % of the panel's
  // width short of its right edge.
  expectRect(invertButtonRect(*panel, 0, -1), 2.1625, 228.2781, 88.0475, 248.8803, "INVERT 1");
  expectRect(toggleButtonRect(*panel, 2, 6), 375.6737, 228.2781, 439.5875, 248.8803, "TOGGLE 3");
  expectRect(calibrateButtonRect(*panel), 353.7025, 228.2781, 439.5875, 248.8803, "CALIBRATE");
  // The panel's pedal kind is used for -1; the piano pedals put CALIBRATE on the third TOGGLE.
  panel->pedalKind = 7;
  EXPECT_TRUE(invertButtonRect(*panel, 1, -1) == invertButtonRect(*panel, 1, 7));
  EXPECT_TRUE(calibrateButtonRect(*panel) == toggleButtonRect(*panel, 2, 7));
  // A larger inset factor shrinks every slot.
  const CRect before = invertButtonRect(*panel, 0, 0);
  panel->insetFactor = 2.f;
  EXPECT_NEAR(invertButtonRect(*panel, 0, 0).getWidth(), before.getWidth() - 2, kTolerance);
}

TEST_F(LayoutTest, AnotherWindowSize) {
  // A layout at twice the design size with base unit 2.
  ZDKLayout* l = makeLayout(CRect(0, 0, 1000, 600), 2.f);
  expectRect(l->pageArea, 0, 100.4544, 930, 502.272, "page area at twice the size");
  // Its right edge is one scaled unit in from the page area's.
  expectRect(l->topRightTileRect(), 465.93, 103.33744, 928, 190.73277, "top-right tile");
  const CPoint p = l->rowPointOfEighth(3);
  EXPECT_NEAR(p.x, 3.5 / 8 * 930, kTolerance);
  EXPECT_NEAR(p.y, 100.4544 + 0.114 * 401.8176, 1e-2);
}

}  // namespace
