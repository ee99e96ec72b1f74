// The numeric field of the MIDI processing pages: its step arrows, typed values, drag, the
// disabled look and the activity display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/toolkit_frame.h"
#include "tests/support/button_rig.h"
#include "tests/toolkit/fields_support.h"
#include "ui/toolkit/vl_numeric_text_edit.h"

using namespace VSTGUI;
using zd::test::charKey;
using zd::test::RecordingListener;
using zd::test::ToolkitFrame;
using zd::test::virtKey;

namespace {

const CColor kCaption{220, 220, 220, 255};
const CColor kBox{40, 40, 60, 255};
const CColor kValue{120, 200, 255, 255};

// One field on an offscreen frame, with a listener that records what the field reports. The field
// pointer is not deleted here, and it is used only while the frame lives.
struct Older {
  explicit Older(float min = 0, float max = 127, int32_t precision = 0) {
    field = f.add(new VLNumericTextEdit(CRect(20, 20, 220, 50), &listener, 4, min, max, precision,
                                        "Velocity", 1, 12, 40, 6, kCaption, kBox, kValue));
    f.idle();
  }
  // Press and release come at the same point, so the gesture is a click and never a drag.
  void click(const CRect& r, int32 buttons = kLButton) {
    CPoint p = r.getCenter();
    f.frame->onMouseMoved(p, 0);
    f.frame->onMouseDown(p, buttons);
    f.frame->onMouseUp(p, buttons);
  }
  // Returns the normalised value, 0 to 1 across the range, not the number shown: "127" on 0..127
  // gives 1.
  float commit(const std::string& text) {
    field->setText(text);
    field->commitText();
    return field->getValue();
  }

  // Declared before the frame and so destroyed after it: the field in the frame holds this
  // listener's address.
  RecordingListener listener;
  ToolkitFrame f;
  VLNumericTextEdit* field = nullptr;
};

}  // namespace

TEST(OlderNumericField, ArrowsStepAndReportEvenAtTheEnd) {
  Older o;
  o.click(o.field->upArrowRect());
  EXPECT_FLOAT_EQ(o.field->getValue(), 1.f / 127.f);
  EXPECT_EQ(o.field->getText(), "1");
  o.click(o.field->downArrowRect());
  o.click(o.field->downArrowRect());  // at 0: stays and is still reported
  EXPECT_EQ(o.field->getValue(), 0.f);
  EXPECT_EQ(o.listener.values, (std::vector<float>{1.f / 127.f, 0.f, 0.f}));
  EXPECT_FALSE(o.field->isEditing());  // a click on an arrow steps only

  // The click lands at the field's upper right, where the arrows were. The count must stay at the
  // three reports made above.
  o.field->arrowsShown = false;
  o.click(CRect(200, 21, 219, 30));
  EXPECT_EQ(o.listener.values.size(), 3u);
  // A decimal range steps in its smallest positions, a range of one number not at all.
  Older decimal(0, 10, 1);
  // One click goes from 0 to 0.5 on 0..10, a twentieth of the range, although one decimal could
  // also show 0.1.
  decimal.click(decimal.field->upArrowRect());
  EXPECT_EQ(decimal.field->getText(), "0.5");
  Older flat(3, 3);
  flat.click(flat.field->upArrowRect());
  EXPECT_TRUE(flat.listener.values.empty());
  EXPECT_EQ(flat.field->getText(), "3");
}

TEST(OlderNumericField, TypedValuesMapBackExactly) {
  Older o;
  // Typed numbers are clamped to the range and the text is rewritten to match; text that is no
  // number commits as the minimum.
  EXPECT_FLOAT_EQ(o.commit("200"), 1.f);
  EXPECT_EQ(o.field->getText(), "127");
  EXPECT_FLOAT_EQ(o.commit("x"), 0.f);
  struct Range {
    float min, max;
    int32_t precision;
  } ranges[] = {{0, 127, 0}, {-24, 24, 0}, {0, 10, 1}, {1, 16, 0}};
  for (const Range& r : ranges) {
    Older f(r.min, r.max, r.precision);
    const double step = f.field->stepSize();
    // The slack of 1e-9 keeps the last position when rounding puts k * step just over 1. A range
    // whose step is 0 must stay out of the table, as this loop would not end.
    for (int k = 0; k * step <= 1. + 1e-9; ++k) {
      f.field->setValue(static_cast<float>(k * step));
      const std::string shown = f.field->getText();
      ASSERT_NEAR(f.commit(shown), k * step, 1e-5) << shown;
      ASSERT_EQ(f.field->getText(), shown);
    }
  }
  Older negative(-24, 24);
  // The middle of -24..24 is -24 + 0.5 * 48 = 0, which must show without a minus sign.
  negative.field->setValue(0.5f);
  EXPECT_EQ(negative.field->getText(), "0");
}

TEST(OlderNumericField, DoubleClickTypesEscapeDiscardsDragSteps) {
  Older o;
  const CRect box = o.field->numberBoxRect();
  CPoint p = box.getCenter();
  o.f.frame->onMouseDown(p, kLButton);
  o.f.frame->onMouseUp(p, kLButton);
  EXPECT_FALSE(o.field->isEditing());
  o.f.frame->onMouseDown(p, kLButton);  // the second press of a double-click
  o.f.frame->onMouseUp(p, kLButton);
  ASSERT_TRUE(o.field->isEditing());
  // The digits reach the open editor, but Escape drops them: the text is "0" again and the
  // listener hears nothing.
  VstKeyCode six = charKey('6'), four = charKey('4');
  o.f.frame->onKeyDown(six);
  o.f.frame->onKeyDown(four);
  VstKeyCode escape = virtKey(VKEY_ESCAPE);
  o.f.frame->onKeyDown(escape);
  EXPECT_FALSE(o.field->isEditing());
  EXPECT_EQ(o.field->getText(), "0");
  EXPECT_TRUE(o.listener.values.empty());

  // The drag of the editor's numeric field: 100 pixels up on 0..127.
  o.f.clock.advance(1000);
  // The clock was moved on first, so that this press does not count as one more of the quick
  // clicks above.
  CPoint up(p.x, p.y - 100);
  o.f.frame->onMouseDown(p, kLButton);
  o.f.frame->onMouseMoved(up, kLButton);
  o.f.frame->onMouseUp(up, kLButton);
  // About 0.170, or 21.6 on 0..127. The neighbouring whole numbers are 0.165 and 0.173, so the
  // tolerance also shows that a drag does not snap to them.
  EXPECT_NEAR(o.field->getValue(), 25.f / 1.47f / 100.f, 1e-5);
  EXPECT_FALSE(o.field->isPressed());
}

TEST(OlderNumericField, DisabledFieldIsDarkerAndIgnoresTheMouse) {
  Older o;
  const CColor enabled = o.field->valueTextColour();
  o.field->setEnabled(0.f);
  EXPECT_EQ(o.field->valueTextColour(), VLDrawTools::blendColors(enabled, kBlackCColor, 0.3));
  EXPECT_EQ(o.field->getFontColor(), o.field->colors[VLNumericTextEdit::kDisabledColour]);
  CPoint p = o.field->upArrowRect().getCenter();
  // The disabled field still answers "handled", so the press goes no further, yet neither value
  // nor listener changes.
  EXPECT_EQ(o.field->onMouseDown(p, kLButton), kMouseEventHandled);
  EXPECT_EQ(o.field->getValue(), 0.f);
  EXPECT_TRUE(o.listener.values.empty());
  o.field->setEnabled(1.f);
  EXPECT_EQ(o.field->valueTextColour(), enabled);
}

TEST(OlderNumericField, ActivityTintsTheBoxAndFadesByAFifthPerTick) {
  Older o;
  // No digits may cover the centre of the box, where the pixel is read.
  o.field->setText("");
  o.field->trigger(1.f, 0);
  o.f.idle();
  const CPoint c = o.field->numberBoxRect().getCenter();
  EXPECT_EQ(o.f.pixel(static_cast<int>(c.x), static_cast<int>(c.y)), kRedCColor);
  o.f.tick(VLNumericTextEdit::kRepaintMs);
  EXPECT_NEAR(o.field->level, 0.8, 1e-9);
  o.f.tick(VLNumericTextEdit::kDecayMs);
  // Each step takes off a fixed 0.2; a fifth of what remained would leave 0.64 here.
  EXPECT_NEAR(o.field->level, 0.6, 1e-9);
  // From 0.6 the ticks give 0.4, 0.2 and 0, and the fourth must leave the level at exactly 0, not
  // below it.
  for (int i = 0; i < 4; ++i) o.f.tick(VLNumericTextEdit::kDecayMs);
  EXPECT_EQ(o.field->level, 0.);
  o.f.idle();
  EXPECT_EQ(o.f.pixel(static_cast<int>(c.x), static_cast<int>(c.y)), kBox);
}
