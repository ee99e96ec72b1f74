// The numeric field: value -> shown text -> typed text -> value over the ranges the editor uses,
// note names, the typed input's special texts and errors, drag (with the fine Shift drag), wheel
// and keys, the value parked while typing, the colours of its states and the activity flash.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/settings.h"
#include "tests/support/toolkit_frame.h"
#include "tests/support/button_rig.h"
#include "tests/toolkit/fields_support.h"
#include "ui/toolkit/vl_basic_numberic_text_edit.h"
#include "ui/toolkit/vl_note_names.h"

using namespace VSTGUI;
using zd::test::charKey;
using zd::test::RecordingListener;
using zd::test::ToolkitFrame;
using zd::test::virtKey;

namespace {

const CColor kText{200, 200, 200, 255};
constexpr CRect kFieldRect(20, 20, 120, 50);
constexpr CPoint kInside(70, 35);

struct Options {
  float min, max;
  int32_t precision;
  bool all = false, off = false, curve = false, notes = false;
  int32_t maxLength = 3;
};

// Restores the process-wide note settings after a test.
struct NoteSettingsGuard {
  ~NoteSettingsGuard() {
    noteNamingSettings().noteNaming = 3;
    noteNamingSettings().useNoteNumbers = false;
    noteNamingSettings().changed = 0;
  }
};

struct Numeric {
  explicit Numeric(const Options& o, VLTipMan* tips = nullptr) {
    field =
        f.add(new VLBasicNumbericTextEdit(kFieldRect, &listener, 9, o.min, o.max, o.precision,
                                          "Level", 1, 12, 40, kBlackCColor, kText, tips, nullptr));
    field->allOption = o.all;
    field->offOption = o.off;
    field->curve = o.curve;
    field->exponent = o.curve ? 3.f : 1.f;
    field->noteNames = o.notes;
    field->maxLength = o.maxLength;
    field->setValue(0.f);
    f.idle();
  }
  // What a user typing the text and pressing Return gives, without the typing itself.
  float commit(const std::string& text) {
    field->setText(text);
    field->commitText();
    return field->getValue();
  }
  void doubleClick() {
    CPoint p(kInside);
    f.frame->onMouseDown(p, kLButton);
    f.frame->onMouseUp(p, kLButton);
    f.frame->onMouseDown(p, kLButton);  // within the double-click interval
    f.frame->onMouseUp(p, kLButton);
  }
  void type(const std::string& text) {
    for (char c : text) {
      VstKeyCode k = charKey(static_cast<unsigned char>(c));
      f.frame->onKeyDown(k);
    }
  }
  void key(uint8 virt, uint8 modifier = 0) {
    VstKeyCode k = virtKey(virt, modifier);
    f.frame->onKeyDown(k);
  }
  void drag(CPoint from, std::vector<std::pair<CPoint, int32>> moves) {
    f.frame->onMouseDown(from, kLButton);
    for (auto& [p, mods] : moves) f.frame->onMouseMoved(p, kLButton | mods);
    CPoint end = moves.empty() ? from : moves.back().first;
    f.frame->onMouseUp(end, kLButton);
  }

  RecordingListener listener;
  ToolkitFrame f;
  VLBasicNumbericTextEdit* field = nullptr;
};

}  // namespace

TEST(NumericField, ShownTextTypedBackGivesTheSameValueAndText) {
  NoteSettingsGuard restore;
  struct Range {
    const char* name;
    Options options;
    int naming;
  } ranges[] = {
      {"0..127", {0, 127, 0}, 3},
      {"channel 1..16 + ALL", {1, 16, 0, true}, 3},
      {"transpose -60..67", {-60, 67, 0}, 3},
      {"percent 0..100 + off", {0, 100, 0, false, true}, 3},
      {"decimal 0..10", {0, 10, 1}, 3},
      {"curve 0..1000", {0, 1000, 2, false, false, true, false, 5}, 3},
      {"notes, middle C 3", {0, 127, 0, false, false, false, true, 5}, 3},
      {"notes, middle C 5", {0, 127, 0, false, false, false, true, 5}, 5},
  };
  for (const Range& r : ranges) {
    noteNamingSettings().noteNaming = r.naming;
    Numeric n(r.options);
    const double step = n.field->stepSize();
    const int positions = static_cast<int>(std::lround(1. / step));
    for (int k = 0; k <= positions; ++k) {
      const float v = static_cast<float>(k * step);
      n.field->setValue(v);
      const std::string shown = n.field->getText();
      const float typed = n.commit(shown);
      ASSERT_EQ(n.field->getText(), shown) << r.name << " at " << k;
      if (!r.options.curve) {
        ASSERT_NEAR(typed, v, 1e-5) << r.name << " at " << k << ": " << shown;
      }
    }
    EXPECT_TRUE(n.listener.events.empty()) << r.name;  // setting and committing reports nothing
  }
}

TEST(NumericField, TextsAtTheEdgesOfTheRanges) {
  struct Case {
    Options options;
    float value;
    const char* text;
  } cases[] = {
      {{1, 16, 0, true}, 0.f, "1"},
      {{1, 16, 0, true}, 15.f / 16.f, "16"},
      {{1, 16, 0, true}, 1.f, "ALL"},
      {{1, 16, 0, false}, 1.f, "16"},
      {{0, 1000, 2, false, false, true}, 0.5f, "125"},
      {{0, 1000, 2, false, false, true}, 0.3f, "27.0"},
      {{0, 1000, 2, false, false, true}, 0.2f, "8.00"},
      {{0, 100, 0, false, true}, 0.f, "off"},
      {{0, 100, 0, false, true}, 1.f / 101.f, "0"},
      {{0, 100, 0, false, true}, 1.f, "100"},
      {{-60, 67, 0}, 60.f / 127.f, "0"},  // never "-0"
      {{-60, 67, 0}, 0.f, "-60"},
      {{0, 127, 1, false, false, false, false, 3}, 1.f, "127"},  // no trailing point
      {{5, 5, 0}, 0.7f, "5"},                                    // a range of one number
  };
  for (const Case& c : cases) {
    Numeric n(c.options);
    n.field->setValue(c.value);
    EXPECT_EQ(n.field->getText(), c.text)
        << c.options.min << ".." << c.options.max << " at " << c.value;
  }
}

TEST(NumericField, TypedSpecialTextsAndNumbers) {
  Numeric channel({1, 16, 0, true});
  EXPECT_FLOAT_EQ(channel.commit("all"), 1.f);
  EXPECT_EQ(channel.field->getText(), "ALL");
  EXPECT_FLOAT_EQ(channel.commit("7"), 6.f / 16.f);
  EXPECT_FLOAT_EQ(channel.commit("99"), 15.f / 16.f);  // clamped to 16, not ALL
  // Switching the option off and on again keeps 16 and ALL reachable.
  channel.field->setAllOption(false);
  channel.field->setAllOption(true);
  EXPECT_FLOAT_EQ(channel.commit("16"), 15.f / 16.f);
  EXPECT_FLOAT_EQ(channel.commit("ALL"), 1.f);

  Numeric percent({0, 100, 0, false, true});
  EXPECT_FLOAT_EQ(percent.commit("50"), 51.f / 101.f);  // "off" is the position below 0
  EXPECT_EQ(percent.commit("OFF"), 0.f);
  EXPECT_EQ(percent.field->getText(), "off");

  Numeric plain({0, 127, 0});
  EXPECT_FLOAT_EQ(plain.commit("200"), 1.f);
  EXPECT_FLOAT_EQ(plain.commit("-5"), 0.f);
  EXPECT_FLOAT_EQ(plain.commit("abc"), 0.f);  // not a number: 0
  EXPECT_FLOAT_EQ(plain.commit(" +64x"), 64.f / 127.f);
  EXPECT_EQ(plain.field->getText(), "64");
}

TEST(NoteNames, ParseAndFormatTable) {
  struct Case {
    const char* text;
    int naming;
    int note;  // -1: error
  } cases[] = {
      {"C3", 3, 60},  {"d#3", 3, 63}, {"C-2", 3, 0},    {"C#-1", 3, 13}, {"G8", 3, 127},
      {"G#8", 3, -1}, {"A", 3, 9},    {"C3xyz", 3, 60}, {"H3", 3, -1},   {"", 3, -1},
      {"C 3", 3, 60},  // typed as the field shows it
      {"C -2", 3, 0}, {"C4", 4, 60},  {"G10", 5, 127},  {"B#", 3, 12},   {"C-9", 3, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(zd::parseNoteName(c.text, c.naming), c.note) << c.text;
  EXPECT_EQ(zd::noteName(60, 3), "C 3");
  EXPECT_EQ(zd::noteName(0, 3), "C -2");
  EXPECT_EQ(zd::noteName(127, 3), "G 8");
  EXPECT_EQ(zd::noteName(61, 3), "C#3");
  EXPECT_EQ(zd::noteName(60, 4), "C 4");
  EXPECT_EQ(zd::noteName(127, 5), "G 10");
  EXPECT_EQ(zd::noteName(128, 3), "");
  // Every note reads back as itself for every setting.
  for (int naming = 2; naming <= 5; ++naming)
    for (int note = 0; note < 128; ++note)
      ASSERT_EQ(zd::parseNoteName(zd::noteName(note, naming).c_str(), naming), note);
}

TEST(NoteNames, FieldTakesNamesAndNumbersAndRejectsTheRest) {
  NoteSettingsGuard restore;
  ToolkitFrame tipFrame;
  auto* tips = tipFrame.add(new VLTipMan(CRect(0, 0, 1, 1), 1));
  Numeric n({0, 127, 0, false, false, false, true, 5}, tips);
  EXPECT_FLOAT_EQ(n.commit("c#3"), 61.f / 127.f);
  EXPECT_EQ(n.field->getText(), "C#3");
  EXPECT_FLOAT_EQ(n.commit("60"), 60.f / 127.f);  // a whole number is a number
  EXPECT_EQ(n.field->getText(), "C 3");

  EXPECT_FLOAT_EQ(n.commit("60.5"), 60.f / 127.f);  // not a note name: rejected
  EXPECT_STREQ(tips->getTitle(), "Invalid Input");
  EXPECT_EQ(n.field->getText(), "C 3");
  EXPECT_FLOAT_EQ(n.commit("H3"), 60.f / 127.f);
  EXPECT_EQ(n.field->getText(), "C 3");

  // A right press switches every note field between names and numbers.
  CPoint p(kInside);
  n.f.frame->onMouseDown(p, kRButton);
  n.f.frame->onMouseUp(p, kRButton);
  EXPECT_TRUE(noteNamingSettings().useNoteNumbers);
  EXPECT_EQ(noteNamingSettings().changed & 1, 1);
  n.field->setValue(n.field->getValue());  // what the editor's idle does
  EXPECT_EQ(n.field->getText(), "60");
}

TEST(NumericField, EditBoxOpensOnADoubleClickOnly) {
  Numeric n({0, 127, 0});
  CPoint p(kInside);
  n.f.frame->onMouseDown(p, kLButton);
  n.f.frame->onMouseUp(p, kLButton);
  EXPECT_FALSE(n.field->isEditing());
  EXPECT_EQ(n.f.frame->getFocusView(), n.field);
  n.f.clock.advance(1000);  // too late for a double-click
  n.doubleClick();
  EXPECT_TRUE(n.field->isEditing());
}

TEST(NumericField, TypingCommitsEscapeDiscardsAndAParkedValueWins) {
  Numeric n({0, 127, 0});
  n.doubleClick();
  n.type("64");
  n.key(VKEY_RETURN);
  EXPECT_FALSE(n.field->isEditing());
  EXPECT_FLOAT_EQ(n.field->getValue(), 64.f / 127.f);
  EXPECT_EQ(n.listener.events,
            (std::vector<std::string>{"begin", "end", "begin", "end", "begin", "changed",
                                      "end"}));  // two presses, commit
  n.listener.events.clear();

  n.f.clock.advance(1000);
  n.doubleClick();
  n.type("12");
  n.key(VKEY_ESCAPE);
  EXPECT_FALSE(n.field->isEditing());
  EXPECT_EQ(n.field->getText(), "64");
  EXPECT_EQ(std::count(n.listener.events.begin(), n.listener.events.end(), "changed"), 0);

  // A value set while the user types is parked and shown at the next draw, unreported.
  n.f.clock.advance(1000);
  n.doubleClick();
  n.type("1");
  n.field->setValue(100.f / 127.f);
  EXPECT_TRUE(n.field->isEditing());
  EXPECT_FLOAT_EQ(n.field->getValue(), 64.f / 127.f);
  n.listener.events.clear();
  n.f.idle();
  EXPECT_FALSE(n.field->isEditing());
  EXPECT_FLOAT_EQ(n.field->getValue(), 100.f / 127.f);
  EXPECT_EQ(n.field->getText(), "100");
  EXPECT_TRUE(n.listener.values.size() == 1u);  // only the first commit
}

TEST(NumericField, TypingLimitCountsWhatTheFieldShows) {
  // The typing limit is the shown text's: a decimal point is not counted, so the third digit
  // ends the edit and "42.5" is kept whole.
  struct Case {
    Options options;
    const char* typed;
    const char* shown;
    double number;
  } cases[] = {
      {{14, 65, 1}, "42.5", "42.5", 42.5},  // TIME
      {{1, 800, 1}, "12.5", "12.5", 12.5},  // RATE
      {{1, 800, 0}, "4255", "425", 425},    // the fourth digit is past the limit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Numeric n(c.options);
    n.doubleClick();
    ASSERT_TRUE(n.field->isEditing());
    n.type(c.typed);
    EXPECT_FALSE(n.field->isEditing()) << "the edit ends when the field is full";
    EXPECT_EQ(n.field->getText(), c.shown);
    EXPECT_NEAR(n.field->displayValue(n.field->getValue()), c.number, 0.051);
  }
}

TEST(NumericField, APressAboveTheTopEdgeOnlyTellsTheListener) {
  // Composite fields pass presses on their caption down to the field: above its top edge it
  // reports itself and takes nothing else of the press.
  Numeric n({0, 100, 0});
  n.field->focusFirst = false;  // a press may drag at once
  n.field->setValue(0.3f);
  n.listener.events.clear();
  CPoint above(70, kFieldRect.top - 5);
  EXPECT_EQ(n.field->onMouseDown(above, kLButton),
            kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_EQ(std::count(n.listener.events.begin(), n.listener.events.end(), "changed"), 1);
  EXPECT_FLOAT_EQ(n.field->getValue(), 0.3f);
  EXPECT_FALSE(n.field->isHighlighted()) << "no drag starts";
  EXPECT_FALSE(n.field->isEditing());
  // Just inside the top edge the press is the field's own: a drag starts.
  CPoint inside(70, kFieldRect.top + 1);
  n.field->onMouseDown(inside, kLButton);
  EXPECT_TRUE(n.field->isHighlighted());
}

TEST(NumericField, NewLimitsBringTheValueInAndShowItAgain) {
  Numeric n({0, 100, 0});
  n.field->setValue(0.8f);
  ASSERT_EQ(n.field->getText(), "80");
  n.field->setMax(0.25f);
  EXPECT_FLOAT_EQ(n.field->getValue(), 0.25f);
  EXPECT_EQ(n.field->getText(), "25");
  n.field->setMax(1.f);
  n.field->setMin(0.5f);
  EXPECT_FLOAT_EQ(n.field->getValue(), 0.5f);
  EXPECT_EQ(n.field->getText(), "50");
}

TEST(NumericField, LeavingTheFieldEndsTheHighlightUnlessADragGoesOn) {
  Numeric n({0, 100, 0});
  n.field->focusFirst = false;  // a press may drag at once
  CPoint inside(kInside), outside(300, 200);
  n.field->onMouseDown(inside, kLButton);
  ASSERT_TRUE(n.field->isHighlighted());
  // With the button still held the drag goes on outside the field.
  n.field->onMouseExited(outside, kLButton);
  EXPECT_TRUE(n.field->isHighlighted());
  n.field->onMouseUp(outside, kLButton);
  n.field->onMouseDown(inside, kLButton);
  n.field->onMouseUp(inside, kLButton);
  n.field->setHighlighted(true);
  n.field->onMouseExited(outside, CButtonState());
  EXPECT_FALSE(n.field->isHighlighted());
  EXPECT_FALSE(n.field->isHovered());
}

TEST(NumericField, DragMovesByTheRangeAndShiftDragIsFineWithoutAJump) {
  Numeric n({0, 127, 0});
  n.field->setValue(0.5f);
  CPoint start(kInside);
  // 100 pixels up, far beyond the field's top edge: the drag goes on outside it.
  n.drag(start, {{CPoint(70, -30), 0}, {CPoint(70, -65), 0}});
  const float coarse = 25.f / 1.47f / 100.f;
  EXPECT_NEAR(n.field->getValue(), 0.5f + coarse, 1e-5);
  EXPECT_EQ(n.f.frame->getFocusView(), nullptr);  // a drag that changed the value drops the focus
  EXPECT_EQ(n.listener.values.size(), 2u);

  // Shift held after 40 pixels re-anchors there: the next 100 pixels move a quarter as far.
  n.listener.values.clear();
  n.field->setValue(0.2f);
  n.drag(start, {{CPoint(70, -5), 0}, {CPoint(70, -5), kShift}, {CPoint(70, -105), kShift}});
  const float afterCoarse = 0.2f + 40.f * 0.25f / 1.47f / 100.f;
  EXPECT_NEAR(n.listener.values[1], afterCoarse, 1e-5);  // the re-anchor repeats the value
  EXPECT_NEAR(n.field->getValue(), afterCoarse + coarse / 4.f, 1e-5);
  EXPECT_TRUE(n.field->isFineDrag());

  // A fixed drag range moves alike on every field.
  n.field->dragByRange = false;
  n.field->setValue(0.f);
  n.drag(start, {{CPoint(70, -65), 0}});
  EXPECT_NEAR(n.field->getValue(), 25.f / 0.95f / 100.f, 1e-5);
}

TEST(NumericField, FocusFirstIgnoresADragOnAFieldWithoutTheFocus) {
  Numeric n({0, 127, 0});
  CPoint p(kInside);
  EXPECT_EQ(n.field->onMouseDown(p, kLButton), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  EXPECT_FALSE(n.field->isHighlighted());
  EXPECT_EQ(n.listener.events, (std::vector<std::string>{"begin", "end"}));
  n.field->focusFirst = false;
  EXPECT_EQ(n.field->onMouseDown(p, kLButton), kMouseEventHandled);
  EXPECT_TRUE(n.field->isHighlighted());
}

TEST(NumericField, WheelAndKeysStepOnePosition) {
  Numeric n({0, 127, 0});
  CPoint p(kInside);
  EXPECT_TRUE(n.f.frame->onWheel(p, kMouseWheelAxisY, 1.f, 0));
  EXPECT_FLOAT_EQ(n.field->getValue(), 1.f / 127.f);
  n.f.frame->onWheel(p, kMouseWheelAxisY, -1.f, 0);
  n.f.frame->onWheel(p, kMouseWheelAxisY, -1.f, 0);  // already at the bottom: not reported
  EXPECT_EQ(n.field->getValue(), 0.f);
  EXPECT_EQ(n.listener.values.size(), 2u);

  // Keys step the field that has the focus while no edit box is open.
  n.f.frame->setFocusView(n.field);
  n.key(VKEY_UP);
  n.key(VKEY_UP);
  n.key(VKEY_DOWN);
  EXPECT_EQ(n.field->getText(), "1");

  // With step bits a wheel step is 1 / 2^(bits - 1).
  n.field->setPrecision(8);
  n.field->setValue(0.f);
  n.field->stepUp();
  EXPECT_FLOAT_EQ(n.field->getValue(), 1.f / 128.f);

  n.field->setEnabled(0.f);
  EXPECT_FALSE(n.field->onWheel(p, kMouseWheelAxisY, 1.f, 0));

  // A range of one number does not step.
  Numeric flat({5, 5, 0});
  flat.field->stepUp();
  flat.drag(CPoint(kInside), {{CPoint(70, -65), 0}});
  EXPECT_EQ(flat.field->getValue(), 0.f);
  EXPECT_TRUE(flat.listener.values.empty());
}

TEST(NumericField, TextColourFollowsTheState) {
  Numeric n({0, 100, 0, false, true});
  n.field->setValue(0.f);
  EXPECT_EQ(n.field->getFontColor(), VLDrawTools::withAlpha(kText, 0.7));  // "off"
  n.field->setValue(0.5f);
  EXPECT_EQ(n.field->getFontColor(), kText);
  CPoint p(kInside);
  n.f.frame->onMouseMoved(p, 0);
  EXPECT_EQ(n.field->getFontColor(), kWhiteCColor);  // hovered
  n.field->setTextHighlight(1.f);
  EXPECT_EQ(n.field->getFontColor(), CColor(0, 255, 0, 255));
  n.field->setEnabled(0.f);
  EXPECT_EQ(n.field->getFontColor(), VLDrawTools::withAlpha(kText, 0.5));
  EXPECT_FALSE(n.field->getMouseEnabled());
}

TEST(NumericField, ActivityFlashLightsTheBoxAndFades) {
  Numeric n({0, 127, 0});
  n.field->setText("");  // the box alone
  n.field->trigger(1.f, 0);
  n.f.idle();
  const CRect box = n.field->numberBoxRect();
  const CPoint c = box.getCenter();
  EXPECT_EQ(n.f.pixel(static_cast<int>(c.x), static_cast<int>(c.y)), kRedCColor);
  n.f.tick(VLBasicNumbericTextEdit::kFlashStartMs);
  for (int i = 0; i < 6; ++i) n.f.tick(VLBasicNumbericTextEdit::kFlashDecayMs);
  n.f.idle();
  EXPECT_EQ(n.field->level, 0.);
  EXPECT_EQ(n.f.pixel(static_cast<int>(c.x), static_cast<int>(c.y)), CColor(0, 0, 0, 255));
}

TEST(NumericField, RightClickWithoutMovingOpensTheHelp) {
  Numeric n({0, 127, 0});
  zd::test::HelpRecorder host(n.f.frame);
  n.field->setHelpHost(&host);
  n.field->helpPage = 12;
  CPoint p(kInside);
  n.f.frame->onMouseDown(p, kRButton);
  n.f.frame->onMouseUp(p, kRButton);
  ASSERT_EQ(host.toggles(), 1);
  EXPECT_EQ(host.anchors[0], kInside);
  // A release elsewhere is no help click; begin and end edit pair up either way.
  CPoint moved(kInside.x + 5, kInside.y);
  n.f.frame->onMouseDown(p, kRButton);
  n.f.frame->onMouseUp(moved, kRButton);
  EXPECT_EQ(host.toggles(), 1);
  EXPECT_EQ(n.listener.events, (std::vector<std::string>{"begin", "end", "begin", "end"}));
}
