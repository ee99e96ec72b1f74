// The input activation overlay: it takes 90 % of the width it is given, centred, at any zoom and
// however often it is laid out; its one button sits centred at 30 % x 20 % and reports 'AIN' to
// the overlay's listener; and it covers a page exactly while the input is switched off.
#include <gtest/gtest.h>

#include "tests/inputs/curves_fixture.h"
#include "ui/inputs/input_activator.h"
#include "ui/toolkit/vl_text_button.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

void expectRectNear(const CRect& a, const CRect& b) {
  EXPECT_NEAR(a.left, b.left, 1e-9);
  EXPECT_NEAR(a.top, b.top, 1e-9);
  EXPECT_NEAR(a.right, b.right, 1e-9);
  EXPECT_NEAR(a.bottom, b.bottom, 1e-9);
}

TEST(InputActivator, TakesNinetyPercentOfItsWidthWithItsButtonCentred) {
  ToolkitFrame frame(400, 300);
  ControlRecorder listener;
  auto* overlay = frame.add(new InputActivator(CRect(0, 20, 400, 220), 1.f, &listener));
  frame.idle();
  expectRectNear(overlay->getViewSize(), CRect(20, 20, 380, 220));
  EXPECT_EQ(overlay->getBackgroundColor(), CColor(0, 0, 0, 166));
  ASSERT_EQ(overlay->getChildren().size(), 1u);
  VLTextButton* button = overlay->activateButton();
  ASSERT_NE(button, nullptr);
  expectRectNear(button->getViewSize(), CRect(126, 80, 234, 120));  // in the overlay's coordinates
  EXPECT_STREQ(button->getText(), "ACTIVATE");
  EXPECT_EQ(button->getTag(), InputActivator::kButtonTag);

  Gestures mouse{frame};
  mouse.click(CPoint(200, 120));  // the button's centre in the window
  ASSERT_FALSE(listener.reports.empty());
  EXPECT_EQ(listener.reports.back().tag, InputActivator::kButtonTag);

  // Twice the size: 90 % of the doubled rectangle, not 90 % of 90 %.
  frame.resize(800, 600);
  frame.idle();
  frame.idle();
  expectRectNear(overlay->getViewSize(), CRect(40, 40, 760, 440));
  ASSERT_EQ(overlay->getChildren().size(), 1u);
  expectRectNear(overlay->activateButton()->getViewSize(), CRect(252, 160, 468, 240));
}

TEST(InputActivator, CoversExactlyTheInactiveInputs) {
  struct Case {
    uint8_t mask;
    int input;
    bool covered;
  } cases[] = {
      {0x0F, 0, false}, {0x0E, 0, true},    {0x05, 1, true}, {0x05, 2, false},
      {0x05, 3, true},  {0x10, 4, false},   {0x0F, 4, true}, {0x00, -1, false},
      {0x00, 5, false}, {0x00, 255, false},  // numbers that name no input: no overlay
  };
  for (const Case& c : cases)
    EXPECT_EQ(InputActivator::coversInput(c.mask, c.input), c.covered)
        << int(c.mask) << " " << c.input;

  // Walking the inputs of a box with inputs 1 and 3 off lays the overlay and takes it away.
  ToolkitFrame frame(400, 300);
  auto* page = frame.add(new CViewContainer(CRect(0, 0, 400, 300)));
  const InputActivator::Placement where{page, CRect(0, 0, 400, 300), 1.f, nullptr, nullptr};
  InputActivator* shown = nullptr;
  for (int input : {0, 1, 1, 3, 2, 0}) {
    shown = InputActivator::cover(shown, InputActivator::coversInput(0x05, input), where);
    EXPECT_EQ(shown != nullptr, input == 1 || input == 3) << input;
    EXPECT_EQ(page->getChildren().size(), shown ? 1u : 0u) << input;
  }
}

}  // namespace
}  // namespace zd::test
