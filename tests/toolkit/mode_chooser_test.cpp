/*
 * Drives a VLAnimatedView inside a 400 by 300 test frame and checks its column count, cell layout,
 * click selection and fades. The view takes its device status from a statically installed source,
 * here currentStatus, which hands out the file-level statusWord; a test rewrites that array to
 * play another device. Cells have to be laid out before their rectangles mean anything, and a fade
 * needs a paint before its timer ticks. The fixture installs the source before a test and removes
 * it afterwards, so no status leaks into the next one.
 */
#include "ui/artwork/vl_animated_view.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "tests/support/button_rig.h"
#include "tests/support/mouse_script.h"
#include "tests/support/toolkit_frame.h"

using namespace VSTGUI;
using zd::test::MouseScript;
using zd::test::RecordingListener;
using zd::test::ToolkitFrame;

namespace {

// Stays at file level because the source is a plain function without access to the fixture. The
// view reads it again at a later layout, so changing it affects a view that already exists.
std::array<uint8_t, 4> statusWord = {};

::testing::AssertionResult rectNear(const CRect& a, const CRect& b) {
  const double e = 1e-9;
  if (std::abs(a.left - b.left) < e && std::abs(a.top - b.top) < e &&
      std::abs(a.right - b.right) < e && std::abs(a.bottom - b.bottom) < e)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << a.left << ", " << a.top << ", " << a.right << ", " << a.bottom << ") is not ("
         << b.left << ", " << b.top << ", " << b.right << ", " << b.bottom << ")";
}
std::array<uint8_t, 4> currentStatus() { return statusWord; }

class ModeChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    statusWord = {11, 0, 2, 0};  // configuration version 11, model index 2
    VLAnimatedView::setDeviceStatusSource(currentStatus);
  }
  void TearDown() override { VLAnimatedView::setDeviceStatusSource(nullptr); }
  // The default rectangle fills the frame, which makes view and frame coordinates the same in the
  // mouse tests.
  VLAnimatedView* chooser(const CRect& r = CRect(0, 0, 400, 300)) {
    return f.add(new VLAnimatedView(r, &listener, 1, 1.f));
  }

  ToolkitFrame f{400, 300};
  RecordingListener listener;
};

TEST_F(ModeChooserTest, ColumnsFollowTheGroupTheFourthColumnAndTheBox) {
  struct Case {
    uint8_t group;
    bool fourthItem;
    std::array<uint8_t, 4> status;
    int columns;
  };
  // An item in column 3 widens groups 3 and 8 from three columns to four, but leaves groups 0 and
  // 5 at three. Two columns come from a first byte of 10 in group 0, or from a third byte of 0x31
  // in group 2; 0x32 in group 4 gives three.
  for (const Case& c : {Case{3, false, {11, 0, 2, 0}, 3}, Case{3, true, {11, 0, 2, 0}, 4},
                        Case{8, true, {0, 0, 0, 0}, 4}, Case{5, true, {11, 0, 2, 0}, 3},
                        Case{0, false, {10, 0, 2, 0}, 2}, Case{2, false, {11, 0, 0x31, 0}, 2},
                        Case{4, false, {11, 0, 0x32, 0}, 3}, Case{0, true, {11, 0, 2, 0}, 3}}) {
    statusWord = c.status;
    VLAnimatedView* v = chooser();
    v->group = c.group;
    v->addItem("CC", 1, "CC", 0);
    if (c.fourthItem) v->addItem("Extra", 50, "", 3);
    EXPECT_EQ(v->columnCount(), c.columns) << "group " << int(c.group);
  }
  // statusWord still starts with 11 from the last case, so the two columns below come from the
  // missing source and not from an old version number.
  VLAnimatedView::setDeviceStatusSource(nullptr);
  VLAnimatedView* noBox = chooser();
  EXPECT_EQ(noBox->columnCount(), 2) << "without a box the oldest layout";
}

// Two columns are centred: the headers move half a column right and half a row down.
TEST_F(ModeChooserTest, LayoutPlacesHeadersTilesAndTheExtraRow) {
  VLAnimatedView* v = chooser();
  v->group = 5;  // three columns, no lowering
  ModeItem* a = v->addItem("Control Change", 1, "CC", 0);
  ModeItem* b = v->addItem("Dual CC", 2, "", 0);
  ModeItem* c = v->addItem("NRPN", 3, "NRPN", 2);
  ModeItem* x = v->addItem("Keys", 4, "", ModeItem::kExtraRow);
  ModeItem* y = v->addItem("Off", 5, "", ModeItem::kExtraRow);
  ModeItem* stray = v->addItem("Stray", 6, "", 9);
  v->layoutCells();
  // With a gap of 4 a column is (400 - 12) / 3 = 129.33 wide, so header 2 runs from 268.67 to 398.
  // Rows lie h + g = 43 apart: headers at 2, first tiles at 45, second tiles at 88.
  const double g = 4, w = (400 - 3 * g) / 3, h = 39;
  EXPECT_TRUE(rectNear(v->getHeaderRect(0), CRect(2, 2, 2 + w, 2 + h)));
  EXPECT_TRUE(rectNear(v->getHeaderRect(2), CRect(2 + 2 * (w + g), 2, 2 + 3 * w + 2 * g, 2 + h)));
  EXPECT_TRUE(rectNear(a->cellRect, CRect(2, 2 + h + g, 2 + w, 2 + 2 * h + g)));
  EXPECT_NEAR(b->cellRect.top, a->cellRect.top + h + g, 1e-9);
  // Rows are counted per column: c was added third, yet it belongs under header 2.
  EXPECT_EQ(c->cellRect.left, v->getHeaderRect(2).left);
  // This is 172, two pixels less than the 174 that a fourth step of the tile grid would give. The
  // extra row hangs from the strip, at 172 + 43 = 215, and fills the same columns from the left.
  const double strip = 4 * (h + g);
  EXPECT_TRUE(rectNear(v->getStripRect(), CRect(2, strip, 398, strip + h)));
  EXPECT_TRUE(rectNear(x->cellRect, CRect(2, strip + h + g, 2 + w, strip + 2 * h + g)));
  EXPECT_NEAR(y->cellRect.left, x->cellRect.left + w + g, 1e-9);
  EXPECT_TRUE(stray->cellRect.isEmpty()) << "an unknown column gets no cell";

  // The same view is laid out again with two columns. They keep the three-column width of 129.33,
  // so header 0 moves to 2 + 64.67 = 66.67 and down to 21.5, while the strip shrinks to 269.28.
  statusWord = {10, 0, 2, 0};
  v->group = 0;
  v->layoutCells();
  EXPECT_TRUE(
      rectNear(v->getHeaderRect(0), CRect(2 + w / 2, 2 + h / 2, 2 + w + w / 2, 2 + h + h / 2)));
  EXPECT_NEAR(v->getStripRect().getWidth(), 396 * 0.68, 1e-9);
}

TEST_F(ModeChooserTest, AClickSelectsTheTilesCodeFoldedToItsGroup) {
  VLAnimatedView* v = chooser();
  v->addItem("Grouped", 26, "", 0);
  v->addItem("Plain", 44, "", 1);
  // The view starts hidden, so it has to be opened before the mouse can reach a tile; the cell is
  // read after this call because the test never calls layoutCells itself.
  v->fadeIn();
  const CRect cell = v->getItems()[0]->cellRect;
  MouseScript mouse{f.frame};
  EXPECT_EQ(mouse.down(cell.left, cell.top), kMouseEventHandled) << "left and top inclusive";
  mouse.up(cell.left, cell.top);
  EXPECT_EQ(v->getSelectedCode(), 25);
  EXPECT_EQ(listener.count(), 1);
  mouse.down(cell.right, cell.top + 1);  // right edge exclusive: on nothing
  mouse.up(cell.right, cell.top + 1);
  EXPECT_EQ(listener.count(), 1);
  // Hovering reports the tile's own code, 26, whereas the click above selected the folded 25.
  mouse.move(cell.left + 1, cell.top + 1);
  EXPECT_EQ(v->getHoveredCode(), 26);
  mouse.move(1, 299);
  EXPECT_EQ(v->getHoveredCode(), -1);

  struct Case {
    uint32_t code;
    int selected;
  };
  // Setting the mode folds like a click: 24 becomes 22, 42 becomes 40 and 39 becomes 37, while 43
  // and 21 stay. None of these codes has a tile here, so folding does not depend on the items.
  for (const Case& c : {Case{22, 22}, Case{24, 22}, Case{42, 40}, Case{43, 43}, Case{21, 21},
                        Case{37, 37}, Case{39, 37}}) {
    v->setAnimationMode(c.code);
    EXPECT_EQ(v->getSelectedCode(), c.selected) << c.code;
  }
}

// A fade in takes 15 ticks of 20 ms: level (n / 15)^0.1; a fade out 16: ((14 - n) / 15)^8, then
// the view hides.
TEST_F(ModeChooserTest, FadesStepPerTickAndTheFadeOutHidesTheView) {
  VLAnimatedView* v = chooser();
  EXPECT_FALSE(v->isShown());
  v->fadeIn();
  EXPECT_TRUE(v->isShown());
  EXPECT_TRUE(v->isOpen());
  EXPECT_FLOAT_EQ(v->getFadeLevel(), 0.1f);
  f.idle();  // the paint starts the timer
  ASSERT_NE(v->getFadeTimer(), nullptr);
  // The curve is steep at the start: tick 1 already lifts the level from 0.1 to (1 / 15)^0.1,
  // about 0.76, and tick 15 reaches 1.
  for (int n = 1; n <= 15; ++n) {
    f.tick(VLAnimatedView::kFadePeriodMs);
    EXPECT_NEAR(v->getFadeLevel(), std::pow(n / 15., 0.1), 1e-6) << "tick " << n;
  }
  EXPECT_EQ(v->getFadeDirection(), 0);
  EXPECT_FALSE(v->getFadeTimer()->isRunning());

  v->fadeOut();
  // Open and shown part ways here: the view counts as closed at once but stays visible until the
  // fade has run out.
  EXPECT_FALSE(v->isOpen());
  f.idle();
  for (int n = 1; n <= 15; ++n) {
    f.tick(VLAnimatedView::kFadePeriodMs);
    // The loop counts from 1 and the formula from 0, hence n - 1. Tick 1 gives (14 / 15)^8, about
    // 0.58, and tick 15 gives 0 with the view still shown.
    EXPECT_NEAR(v->getFadeLevel(), std::pow((14 - (n - 1)) / 15., 8), 1e-6) << "tick " << n;
    EXPECT_TRUE(v->isShown());
  }
  f.tick(VLAnimatedView::kFadePeriodMs);
  EXPECT_FALSE(v->isShown()) << "hidden at the sixteenth tick";
  EXPECT_FALSE(v->getFadeTimer()->isRunning());

  // At 19 pixels wide the fadeOut call is ignored, so the direction remains 1 from the fade in.
  VLAnimatedView* narrow = chooser(CRect(0, 0, 19, 300));
  narrow->fadeIn();
  narrow->fadeOut();
  EXPECT_TRUE(narrow->isOpen()) << "too narrow to fade out";
  EXPECT_EQ(narrow->getFadeDirection(), 1);
}

TEST_F(ModeChooserTest, AViewTenPixelsWidePaintsNoTiles) {
  f.frame->setBackgroundColor(CColor(0, 0, 0, 255));
  VLAnimatedView* v = chooser(CRect(0, 0, 10, 300));
  v->addItem("CC", 1, "", 0);
  v->fadeIn();
  // One idle paints and starts the timer but runs no tick, so the level is still 0.1. Over the
  // black frame the background's 136 then shows as about 13.6.
  f.idle();
  const CRect cell = v->getItems()[0]->cellRect;
  const CColor back = f.pixel(5, static_cast<int>(cell.top + cell.getHeight() / 2));
  EXPECT_NEAR(back.red, 136 * 0.1, 2) << "only the background where the tile would be";
  v->clearItems();
  EXPECT_TRUE(v->getItems().empty());
}

}  // namespace
