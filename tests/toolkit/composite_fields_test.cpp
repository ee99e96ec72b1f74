// The composite numeric fields: which child each reports to the owner and in what order, the
// check box switched on before its child's change, the option switch, the display range setters,
// showing and dimming, and the meter of the field without arrows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/control_recorder.h"
#include "tests/support/mouse_script.h"
#include "tests/support/toolkit_frame.h"
#include "ui/toolkit/vl_check_box_numeric_text_edit.h"
#include "ui/toolkit/vl_check_box_numeric_text_edit_with_option.h"
#include "ui/toolkit/vl_control_tags.h"
#include "ui/toolkit/vl_stacked_numeric_text_edit.h"
#include "ui/toolkit/vl_stacked_numeric_text_edit_no_arrows.h"

using namespace VSTGUI;
using zd::test::ControlRecorder;
using zd::test::MouseScript;
using zd::test::ToolkitFrame;

namespace {

// Passed to the constructor of the stacked field and expected back on the report of its numeric
// child, so the child must carry its container's tag.
constexpr int32_t kChannelTag = zd::charTag("GIC");

// The controls reported, in order.
std::vector<CControl*> reported(const ControlRecorder& r) {
  std::vector<CControl*> out;
  for (const auto& report : r.reports) out.push_back(report.control);
  return out;
}

// A click on a child of a container added straight to the frame.
void click(ToolkitFrame& f, const CView* child) {
  // The view size is in the parent's coordinates. Without localToFrame the click would miss a
  // child whose container does not sit at the frame's origin.
  CPoint p = child->getViewSize().getCenter();
  child->localToFrame(p);
  MouseScript mouse{f.frame};
  mouse.down(p.x, p.y);
  mouse.up(p.x, p.y);
}

// The containers get owner as their listener, and owner keeps a growing list of reports. Tests
// therefore either expect the whole history or clear it before the step they look at.
class CompositeTest : public ::testing::Test {
 protected:
  // The channel field: 1 to 16 and "ALL", at 16.
  VLStackedNumericTextEdit* channelField() {
    auto* c = f.add(new VLStackedNumericTextEdit(CRect(20, 20, 140, 80), &owner, kChannelTag, 1, 16,
                                                 0, "CHANNEL", 1.f, 12.f, nullptr));
    c->getField()->setAllOption(true);
    // With ALL on, the top of the value range belongs to ALL and 16 lies one step below it, so the
    // value is asked of the field after the option is set. None of this setup may report, because
    // the tests count from their first click.
    c->getField()->setValue(c->getField()->valueForNumber(16));
    f.idle();
    return c;
  }
  template <class T>
  T* checkField() {
    auto* c =
        f.add(new T(CRect(20, 100, 220, 130), &owner, 9, 0, 127, 0, "Value", 1.f, 10.f, nullptr));
    f.idle();
    return c;
  }

  ToolkitFrame f{400, 300};
  ControlRecorder owner;
};

TEST_F(CompositeTest, TheStackedChannelFieldStepsToAllAndReportsTheFieldOnce) {
  VLStackedNumericTextEdit* c = channelField();
  VLBasicNumbericTextEdit* field = c->getField();
  EXPECT_EQ(field->getText(), "16");
  click(f, c->getRightArrow());
  EXPECT_EQ(field->getText(), "ALL");
  ASSERT_EQ(reported(owner), std::vector<CControl*>{field});
  EXPECT_EQ(owner.reports[0].tag, kChannelTag);
  EXPECT_GT(owner.reports[0].value, 0.99f);

  click(f, c->getLeftArrow());
  EXPECT_EQ(field->getText(), "16");
  EXPECT_EQ(reported(owner), (std::vector<CControl*>{field, field}));

  // The wheel over an arrow and a press below the caption go to the field.
  CPoint arrow = c->getLeftArrow()->getViewSize().getCenter();
  c->getLeftArrow()->localToFrame(arrow);
  // One wheel notch of -1 lowers the field from 16 to 15 although the pointer is over an arrow;
  // the router's target, checked next, is that field.
  MouseScript{f.frame}.wheel(arrow.x, arrow.y, -1.f);
  EXPECT_EQ(field->getText(), "15");
  EXPECT_EQ(c->getRouter()->getTarget(), field);
  EXPECT_FALSE(c->getCaptionButton()->getMouseEnabled());
  EXPECT_EQ(c->getCaptionButton()->getValue(), 1.f);
}

TEST_F(CompositeTest, TheCaptionButtonDimsTheStackedFieldWhileOff) {
  VLStackedNumericTextEdit* c = channelField();
  VLTextButton* caption = c->getCaptionButton();
  caption->setValue(0.f);
  // setValue on the caption reports nothing by itself, so the change is handed to the container by
  // hand. The container sets its dimming from the caption's value, 0 for dimmed and 1 for lit, and
  // passes the caption on to the owner.
  c->valueChanged(caption);
  EXPECT_TRUE(c->isDimmed());
  EXPECT_TRUE(c->getField()->isDimmed());
  EXPECT_TRUE(c->getLeftArrow()->isDimmed());
  EXPECT_TRUE(caption->isDimmed());
  caption->setValue(1.f);
  c->valueChanged(caption);
  EXPECT_FALSE(c->getField()->isDimmed());
  EXPECT_EQ(reported(owner), (std::vector<CControl*>{caption, caption}));
}

TEST_F(CompositeTest, ClickingTheCheckBoxReportsItAndDimsWhileOff) {
  auto* c = checkField<VLCheckBoxNumericTextEdit>();
  VLTextButton* box = c->getCheckBox();
  EXPECT_FALSE(c->getField()->isEnabled()) << "built disabled";
  click(f, box);
  EXPECT_TRUE(c->isChecked());
  EXPECT_FALSE(c->isDimmed());
  click(f, box);
  EXPECT_FALSE(c->isChecked());
  EXPECT_TRUE(c->isDimmed());
  ASSERT_EQ(reported(owner), (std::vector<CControl*>{box, box}));
  EXPECT_EQ(owner.reports[0].value, 1.f);
  EXPECT_EQ(owner.reports[1].value, 0.f);

  c->dimWhenUnchecked = false;
  // The last click left the container dimmed, so that is cleared by hand first. Two clicks then go
  // on and off again, ending unchecked, the state that dimmed it before.
  c->setDimmed(false);
  click(f, box);
  click(f, box);
  EXPECT_FALSE(c->isDimmed()) << "only dimmed when asked";
}

TEST_F(CompositeTest, SetCheckedSwapsTheFieldAndTheOffLabel) {
  auto* c = checkField<VLCheckBoxNumericTextEdit>();
  c->setOffText("Any");
  c->setChecked(true);
  EXPECT_TRUE(c->getField()->isEnabled());
  EXPECT_TRUE(c->getRightArrow()->isEnabled());
  EXPECT_TRUE(c->getField()->isShown());
  EXPECT_FALSE(c->getOffLabel()->isShown());
  c->setChecked(false);
  EXPECT_FALSE(c->getField()->isShown());
  EXPECT_TRUE(c->getOffLabel()->isShown());
  EXPECT_STREQ(c->getOffLabel()->getPendingText(), "Any");
  EXPECT_TRUE(owner.reports.empty()) << "the owner sets it: nobody is told";

  c->setShown(false);
  EXPECT_FALSE(c->getOffLabel()->isShown());
  // Showing the container again must not show every child: the check state picks the field or the
  // off label, and here the box is off.
  c->setShown(true);
  EXPECT_FALSE(c->getField()->isShown()) << "unchecked, the off-label stands in for the field";
  EXPECT_TRUE(c->getOffLabel()->isShown());
}

// With the arrows enabled (checked once) and the box off again, an arrow first switches the
// check box on and reports it, then steps the field, which reports itself.
TEST_F(CompositeTest, AnArrowOfAnUncheckedFieldReportsTheCheckBoxFirst) {
  auto* c = checkField<VLCheckBoxNumericTextEdit>();
  c->setChecked(true);
  c->getField()->setValue(0.5f);
  click(f, c->getCheckBox());
  ASSERT_TRUE(c->isDimmed());
  // The click that switched the box off was reported too. Left in the list, it would make the
  // expected two entries three.
  owner.reports.clear();

  click(f, c->getRightArrow());
  ASSERT_EQ(reported(owner), (std::vector<CControl*>{c->getCheckBox(), c->getField()}));
  EXPECT_EQ(owner.reports[0].value, 1.f) << "the box is on when it is reported";
  EXPECT_GT(owner.reports[1].value, 0.5f);
  EXPECT_FALSE(c->isDimmed());
  EXPECT_TRUE(c->isChecked());
}

TEST_F(CompositeTest, WithTheOptionAFieldChangeIsReportedTwiceAndTheSwitchOnce) {
  auto* c = checkField<VLCheckBoxNumericTextEditWithOption>();
  c->addOption("+/-", "Transpose", 0);
  c->addOption("=", "Set equal to", 1);
  VLMultiValueSwitch* option = c->getOptionSwitch();
  ASSERT_EQ(option->getCount(), 2);
  EXPECT_FALSE(option->isEnabled()) << "built disabled and dimmed";
  EXPECT_TRUE(option->isDimmed());
  EXPECT_EQ(option->getTag(), 9);
  c->setChecked(true);
  EXPECT_TRUE(option->isEnabled());

  click(f, option);
  EXPECT_EQ(reported(owner), std::vector<CControl*>{option});
  EXPECT_EQ(option->getSelectedIndex(), 1);
  owner.reports.clear();
  c->getField()->stepUp();
  // A single step gives two reports of the same field. An owner of this variant must cope with
  // hearing one change twice.
  EXPECT_EQ(reported(owner), (std::vector<CControl*>{c->getField(), c->getField()}));

  // The entries survive a rebuild of the children.
  c->setViewRect(CRect(20, 100, 260, 140), true, true);
  // The new rect is 240 wide, so the switch gets 0.15 * 240 - 2 = 34. It is fetched again because
  // the rebuild replaced the earlier child, and the pointer kept in option no longer stands for
  // it.
  EXPECT_EQ(c->getOptionSwitch()->getWidth(), 0.15 * 240 - 2) << "built again";
  EXPECT_EQ(c->getOptionSwitch()->getCount(), 2);
  c->setChecked(false);
  EXPECT_FALSE(c->getOptionSwitch()->isEnabled());
}

TEST_F(CompositeTest, DisplayMaxRebuildsTheTextAndDisplayMinWaitsForRefresh) {
  VLStackedNumericTextEdit* c = channelField();
  VLBasicNumbericTextEdit* field = c->getField();
  field->setAllOption(false);
  // Without ALL the top of the range is the maximum itself, so value 1 reads 16, and reads 32 once
  // the maximum is 32.
  field->setValue(1.f);
  EXPECT_EQ(field->getText(), "16");
  c->setDisplayMax(32);
  EXPECT_EQ(field->getText(), "32") << "at once";
  c->setDisplayMin(17);
  EXPECT_EQ(field->getText(), "32");
  // At value 1 the text is the maximum whatever the minimum is; at 0 the text is the minimum
  // itself.
  field->setValue(0.f);
  EXPECT_EQ(field->getText(), "17") << "the next value change shows the new minimum";
  c->setDisplayMin(0);
  EXPECT_EQ(field->getText(), "17") << "the old text stays";
  c->refreshValue();
  EXPECT_EQ(field->getText(), "0");

  c->setNoteNames(true);
  EXPECT_TRUE(field->noteNames);
  c->setViewRect(CRect(20, 20, 160, 90), true, true);
  EXPECT_TRUE(c->getField()->noteNames) << "the rebuilt field keeps the settings";
  EXPECT_EQ(c->getField()->max, 32);
}

TEST_F(CompositeTest, ShowingAndDimmingReachTheChildren) {
  VLStackedNumericTextEdit* c = channelField();
  // Set before the container is hidden and shown, since showing is where the flag is honoured: the
  // arrows stay hidden while field and caption return.
  c->arrowsShown = false;
  c->setShown(false);
  EXPECT_FALSE(c->getField()->isShown());
  EXPECT_FALSE(c->getPanel()->isShown());
  c->setShown(true);
  EXPECT_TRUE(c->getField()->isShown());
  EXPECT_TRUE(c->getCaptionButton()->isShown());
  EXPECT_FALSE(c->getCaptionButton()->getMouseEnabled());
  EXPECT_FALSE(c->getLeftArrow()->isShown()) << "arrows stay hidden";
  EXPECT_FALSE(c->getRightArrow()->isShown());

  c->setDimmed(true);
  c->setShown(false);
  // Dimmed and hidden are set before the rebuild, so the new children can only get them from what
  // the container itself remembers.
  c->setViewRect(CRect(20, 20, 160, 90), true, true);
  EXPECT_TRUE(c->getField()->isDimmed()) << "rebuilt children take the container's state";
  EXPECT_FALSE(c->getField()->isShown());
}

// The editor sets the colour before it adds the field to its page, before the panel exists.
TEST_F(CompositeTest, AColourSetBeforeTheChildrenAreBuiltReachesThePanel) {
  const CColor tint(255, 255, 255, 28);
  auto* c = new VLStackedNumericTextEdit(CRect(20, 20, 140, 80), &owner, 1, 0, 127, 0, "VALUE", 1.f,
                                         12.f, nullptr);
  c->setColour(tint);
  // Adding the field to the frame builds its children, and the panel then takes the stored colour.
  // The tint's alpha of 28 differs from the default 16, so a lost colour would show.
  f.add(c);
  EXPECT_EQ(c->getPanel()->getBodyColor(), tint);
  auto* plain = f.add(new VLStackedNumericTextEdit(CRect(20, 90, 140, 150), &owner, 2, 0, 127, 0,
                                                   "VALUE", 1.f, 12.f, nullptr));
  EXPECT_EQ(plain->getPanel()->getBodyColor(), CColor(255, 255, 255, 16));
  plain->setColour(tint);
  EXPECT_EQ(plain->getPanel()->getBodyColor(), tint);
}

TEST_F(CompositeTest, ShowActivityFlashesAShownField) {
  VLStackedNumericTextEdit* c = channelField();
  c->showActivity(0.7f, 1);
  EXPECT_EQ(c->getField()->level, 1.);
  // The flash sets the level to 1, not to the 0.7 passed in. It is put back to 0 by hand so that a
  // level left from the first flash cannot be taken for a second one.
  c->getField()->level = 0;
  c->getField()->setShown(false);
  c->showActivity(0.7f, 1);
  EXPECT_EQ(c->getField()->level, 0.);
}

TEST_F(CompositeTest, TheFieldWithoutArrowsGreysTitleAndMeterAtZeroWithTheOffOption) {
  auto* c = f.add(new VLStackedNumericTextEditNoArrows(CRect(20, 150, 100, 220), &owner, 5, 0, 100,
                                                       0, "SMOOTH", 1.f, 12.f, nullptr, nullptr));
  VLBasicNumbericTextEdit* field = c->getField();
  field->offOption = true;
  // The container's setValue updates title and meter without a report; the owner's list later
  // holds just the one from stepUp.
  c->setValue(0.f);
  EXPECT_FALSE(c->getTitleLabel()->isEnabled());
  EXPECT_TRUE(c->getMeter()->isMeterDimmed());
  c->setValue(0.4f);
  EXPECT_TRUE(c->getTitleLabel()->isEnabled());
  EXPECT_FALSE(c->getMeter()->isMeterDimmed());
  EXPECT_FLOAT_EQ(c->getMeter()->getValue(), 0.4f);

  field->stepUp();
  ASSERT_EQ(reported(owner), std::vector<CControl*>{field});
  EXPECT_FLOAT_EQ(c->getMeter()->getValue(), field->getValue()) << "the meter follows";

  // The owner's own arrows, tagged 'left' and 'rght', step the field.
  VLControlArrow arrow(CRect(0, 0, 10, 10), nullptr, zd::kLeftArrowTag, 1.f, -1, kWhiteCColor);
  const float before = field->getValue();
  c->valueChanged(&arrow);
  EXPECT_LT(field->getValue(), before);

  c->setEnabled(false);
  EXPECT_FALSE(field->isEnabled());
  EXPECT_FALSE(c->getTitleLabel()->isEnabled());
  // The value is still above 0 here, so enabling lights the title again.
  c->setEnabled(true);
  EXPECT_TRUE(c->getTitleLabel()->isEnabled());
  EXPECT_EQ(c->getRouter()->getTarget(), field);
}

TEST_F(CompositeTest, TheFieldWithoutArrowsEnabledAtZeroStaysGrey) {
  // Enabling lights the title and the meter only for a value above 0, with or without the off
  // option: a field at 0 reads as off.
  struct Case {
    bool offOption;
    float value;
    bool lit;
  } cases[] = {{false, 0.f, false}, {true, 0.f, false}, {false, 0.4f, true}, {true, 0.4f, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "off option " << k.offOption << " value " << k.value);
    auto* c = f.add(new VLStackedNumericTextEditNoArrows(
        CRect(20, 150, 100, 220), &owner, 5, 0, 100, 0, "SMOOTH", 1.f, 12.f, nullptr, nullptr));
    c->getField()->offOption = k.offOption;
    // Disabled first and given its value while disabled, so the state after setEnabled(true) shows
    // what enabling itself decides.
    c->setEnabled(false);
    c->setValue(k.value);
    c->setEnabled(true);
    EXPECT_TRUE(c->getField()->isEnabled());
    EXPECT_EQ(c->getTitleLabel()->isEnabled(), k.lit);
    EXPECT_EQ(c->getMeter()->isMeterDimmed(), !k.lit);
    // Each case builds its own field in the same place; removeView also releases it, so c must not
    // be used after this line.
    f.frame->removeView(c);
  }
}

}  // namespace
