// The pedal kind picker: its four cells, what a click chooses and tells, the underlines of the
// chosen cell and the one under the pointer, and the help on a right click.
#include <gtest/gtest.h>

#include "tests/inputs/inputs_fixture.h"
#include "tests/support/button_rig.h"
#include "tests/support/control_recorder.h"
#include "tests/support/mouse_script.h"
#include "ui/inputs/input_tags.h"
#include "ui/inputs/ped_selector.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

class KindPickerTest : public InputsTest {
 protected:
  void SetUp() override {
    InputsTest::SetUp();
    picker = frame.add(new PedSelector(CRect(40, 40, 760, 190), &recorder));
    picker->setArtwork(&catalogue());
    frame.drawAll();
  }
  CPoint cellCentre(int i) const { return picker->hitRect(i).getCenter(); }
  // The strongest red of the underline of cell i: the red channel's lead over green along the
  // bottom of its middle half.
  int underlineRed(int i) {
    frame.drawAll();
    const CRect line = VLDrawTools::scaleRect(picker->hitRect(i), 0.5, 0.8);
    int best = 0;
    for (double y = line.bottom - 2; y <= line.bottom + 2; y += 1) {
      const CColor c = pixel(CPoint(line.getCenter().x, y));
      best = std::max(best, c.red - c.green);
    }
    return best;
  }

  ControlRecorder recorder;
  PedSelector* picker = nullptr;
};

TEST_F(KindPickerTest, CellsSplitTheMiddleStrip) {
  EXPECT_EQ(picker->getTag(), zd::inputs::kPedalKindTag);
  const CRect view = picker->getViewSize();
  for (int i = 0; i < PedSelector::kCells; ++i) {
    const CRect c = picker->hitRect(i);
    EXPECT_NEAR(c.getWidth(), (view.getWidth() * 0.65 - 1) / 4, 0.01);
    EXPECT_GT(c.left, view.left + view.getWidth() * 0.17);
    EXPECT_LT(c.right, view.right - view.getWidth() * 0.17);
    if (i > 0) {
      EXPECT_NEAR(c.left, picker->hitRect(i - 1).right, 0.01);
    }
  }
}

// A click chooses the cell under it (the right one on a shared edge) and always tells the
// listener, also beside the cells, where the value stays.
TEST_F(KindPickerTest, ClicksChooseAndTell) {
  MouseScript m{frame.frame};
  auto click = [&](const CPoint& p, int32_t buttons = kLButton) {
    m.down(p.x, p.y, buttons);
    m.up(p.x, p.y, buttons);
  };
  click(cellCentre(3));
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].tag, zd::inputs::kPedalKindTag);
  EXPECT_FLOAT_EQ(recorder.reports[0].value, 3.f / 127.f);
  EXPECT_EQ(picker->chosenKind(), 3);

  const CRect one = picker->hitRect(1);
  click(CPoint(one.right, one.getCenter().y));
  EXPECT_EQ(picker->chosenKind(), 2);
  click(CPoint(picker->getViewSize().left + 5, one.getCenter().y));
  ASSERT_EQ(recorder.reports.size(), 3u);
  EXPECT_FLOAT_EQ(recorder.reports[2].value, 2.f / 127.f);

  // Right click: a click like any other without help, the help with it.
  click(cellCentre(0), kRButton);
  EXPECT_EQ(picker->chosenKind(), 0);
  EXPECT_EQ(recorder.reports.size(), 4u);
  HelpRecorder help(frame.frame);
  picker->setHelpHost(&help);
  click(cellCentre(1), kRButton);
  EXPECT_EQ(help.toggles(), 1);
  EXPECT_EQ(picker->chosenKind(), 0);
  EXPECT_EQ(recorder.reports.size(), 4u);

  // Disabled: nothing.
  picker->setEnabled(false);
  click(cellCentre(2));
  EXPECT_EQ(picker->chosenKind(), 0);
  EXPECT_EQ(recorder.reports.size(), 4u);
}

// The chosen cell is underlined, the one under the pointer too and deeper when it is the chosen
// one; the hover mark stays in the gap around the cells and goes when the pointer leaves.
TEST_F(KindPickerTest, UnderlinesOfChoiceAndHover) {
  MouseScript m{frame.frame};
  picker->setValue(2.f / 127.f);
  const int chosen = underlineRed(2);
  EXPECT_GT(chosen, 60);
  for (int i : {0, 1, 3}) EXPECT_LT(underlineRed(i), 10) << i;

  m.move(cellCentre(2).x, cellCentre(2).y);
  EXPECT_EQ(picker->getHoverIndex(), 2);
  EXPECT_GT(underlineRed(2), chosen + 20);
  m.move(cellCentre(0).x, cellCentre(0).y);
  EXPECT_GT(underlineRed(0), 60);
  EXPECT_EQ(underlineRed(2), chosen);
  m.move(picker->getViewSize().left + 3, cellCentre(0).y);  // beside the cells
  EXPECT_EQ(picker->getHoverIndex(), 0);
  m.move(5, 5);  // out of the view
  EXPECT_EQ(picker->getHoverIndex(), -1);
  EXPECT_LT(underlineRed(0), 10);

  // A kind beyond the four (chosen elsewhere) underlines no cell.
  picker->setValue(6.f / 127.f);
  for (int i = 0; i < 4; ++i) EXPECT_LT(underlineRed(i), 10) << i;
}

TEST_F(KindPickerTest, CopyKeepsTheState) {
  picker->setValue(1.f / 127.f);
  MouseScript m{frame.frame};
  m.move(cellCentre(3).x, cellCentre(3).y);
  SharedPointer<PedSelector> copy = owned(static_cast<PedSelector*>(picker->newCopy()));
  EXPECT_EQ(copy->chosenKind(), 1);
  EXPECT_EQ(copy->getHoverIndex(), 3);
  EXPECT_EQ(copy->hitRect(2), picker->hitRect(2));
  EXPECT_EQ(copy->getArtwork(), &catalogue());
}

}  // namespace
}  // namespace zd::test
