// The SysEx message texts: a typed or pasted text read into a message or refused with the error
// the editor shows, the hex text of a stored message on its button and in the editor, the field's
// typing filter, and the editor pop-up handing a valid message to the editor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/control_recorder.h"
#include "tests/support/toolkit_frame.h"
#include "tests/toolkit/fields_support.h"
#include "ui/midi/zd_sysex_editor.h"
#include "ui/midi/zd_sysex_ext.h"
#include "ui/midi/zd_sysex_text_edit.h"
#include "ui/midi/zd_sysex_view.h"
#include "ui/toolkit/vl_beauty_button.h"
#include "ui/toolkit/vl_text_label.h"

namespace zd::test {
namespace {

// Writes bytes as two-digit capital hex with single spaces between them. A count of 0 gives the
// empty string, which is how a valid empty message appears in the tables below.
std::string hexOf(const uint8_t* b, int n) {
  std::string s;
  char t[4];
  for (int i = 0; i < n; ++i) {
    // The four chars just hold the longest piece: a space, two digits and the terminator.
    std::snprintf(t, sizeof t, "%s%02X", i ? " " : "", b[i]);
    s += t;
  }
  return s;
}

// Text -> the message bytes, or the error line.
TEST(SysExTextTest, HexTable) {
  // Framing decides what is allowed: F0 and F7 must come as a pair around the data, and the bytes
  // between or without them stay below 0x80. The limit of 11 bytes counts the framing. Error
  // positions count from 0 with spaces left out, so the first z of "12 34 zz" is at 4, not 6.
  struct Case {
    const char* text;
    // Holds either the bytes read or the error line, depending on whether the text is valid.
    const char* result;
  };
  const Case cases[] = {
      {"", ""},
      {"F0 12 34 F7", "F0 12 34 F7"},
      {"f0 12 f7", "F0 12 F7"},
      {"1234", "12 34"},
      {"  12   34 ", "12 34"},
      {"7F", "7F"},
      {"F0 01 02 03 04 05 06 07 08 09 F7", "F0 01 02 03 04 05 06 07 08 09 F7"},
      {"12 F0", "Error: Invalid hexidecimal"},
      {"12 80 34", "Error: Invalid hexidecimal"},
      {"F7 12", "Error: Invalid hexidecimal"},
      {"F0", "Error: Invalid hexidecimal"},
      {"123", "Error: Number of characters must be even"},
      {"F0 1", "Error: Number of characters must be even"},
      {"12G4", "Error at position 2: Invalid character"},
      {"12 34 zz", "Error at position 4: Invalid character"},
      {"0x1234", "Error at position 1: Invalid character"},
      // Twelve bytes are refused whole, never cut to eleven.
      {"01 02 03 04 05 06 07 08 09 0A 0B 0C", "Error: A message holds at most 11 bytes"},
      {"F0 01 02 03 04 05 06 07 08 09 0A F7", "Error: A message holds at most 11 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const SysExText r = readSysExText(c.text);
    EXPECT_EQ(r.valid ? hexOf(r.bytes, r.count) : r.error, c.result);
  }
}

// Without strip, missing framing is added, and a lone F0 is completed with F7. Ten data bytes stay
// bare because framing would make twelve, one over the limit. With strip the framing is removed,
// so a framed message of twelve bytes is accepted there.
TEST(SysExTextTest, StoredMessageAsText) {
  struct Case {
    std::vector<uint8_t> bytes;
    bool strip;
    const char* text;
  };
  const Case cases[] = {
      {{0x12, 0x34}, false, "F01234F7"},
      {{0xF0, 0x12, 0x34, 0xF7}, false, "F01234F7"},
      {{0xF0, 0x12}, false, "F012F7"},
      {{}, false, ""},
      // Ten data bytes show without framing.
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false, "0102030405060708090A"},
      {{0xF0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0xF7}, true, "0102030405060708090A"},
      {{0xF0, 0x12, 0xF7}, true, "12"},
  };
  for (const Case& c : cases) {
    ZD_SysEx_Ext ext;
    // For the empty case data() may be null, so a null pointer with length 0 has to be accepted.
    ASSERT_TRUE(ext.toHexText(c.bytes.data(), int(c.bytes.size()), c.strip));
    EXPECT_STREQ(ext.text, c.text);
  }
  ZD_SysEx_Ext ext;
  // The temporary vector is gone after this statement, so the text and count checked further down
  // cannot depend on the source bytes.
  ASSERT_TRUE(ext.toHexText(std::vector<uint8_t>{0x55}.data(), 1, false));
  const std::vector<uint8_t> twelve(12, 0x11);
  EXPECT_FALSE(ext.toHexText(twelve.data(), 12, false));
  EXPECT_FALSE(ext.toHexText(twelve.data(), -1, false));
  EXPECT_STREQ(ext.text, "F055F7");  // refused: the old message stays
  // The count is that of the bytes passed in: 1, although the text shows three bytes with the
  // framing.
  EXPECT_EQ(ext.count, 1);
}

// The text is regrouped from its digits, so a misplaced space vanishes: "A B" becomes "AB". A
// space typed after a complete pair stays, or the user could never enter one.
TEST(SysExTextTest, TypingFilterGroupsAndCapitalises) {
  struct Case {
    const char* typed;
    int32_t cursor;
    const char* shown;
    // The cursor follows digits, not characters: in "AB1CD" position 3 is after the 1, which the
    // inserted space moves to position 4. A cursor of -1 is passed through unchanged.
    int32_t cursorAfter;
  };
  const Case cases[] = {
      {"a", -1, "A", -1},
      {"ab", -1, "AB", -1},
      {"ABc", -1, "AB C", -1},
      {"AB ", -1, "AB ", -1},
      {"AB CD3", -1, "AB CD 3", -1},
      {"A B", -1, "AB", -1},
      // Pasted junk passes the same filter as typing: only hex digits stay.
      {"12 g4zz56\n", -1, "12 45 6", -1},
      {"x", -1, "", -1},
      // The cursor stays after the same digit.
      {"AB1CD", 3, "AB 1C D", 4},
      {"1AB CD", 1, "1A BC D", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // groupHexText updates the cursor through its argument, and the table is const, so it works on
    // a copy.
    int32_t cursor = c.cursor;
    EXPECT_EQ(groupHexText(c.typed, cursor), c.shown);
    EXPECT_EQ(cursor, c.cursorAfter);
  }
}

// The caption is the framed text without spaces, or a prompt when nothing is stored. A bad length
// and a zero length differ: twelve bytes leave the old message standing, while zero clears it.
TEST(SysExViewTest, ButtonShowsTheStoredMessage) {
  ToolkitFrame f;
  auto* view = f.add(new ZD_SysEx_View(VSTGUI::CRect(10, 10, 160, 30), nullptr, 's', 1.f, 9.f));
  EXPECT_STREQ(view->getCaption(), "Click to edit");
  EXPECT_STREQ(view->getFontName(), "Courier New");
  const uint8_t msg[] = {0x12, 0x34};
  view->setMessage(msg, 2);
  EXPECT_STREQ(view->getCaption(), "F01234F7");
  const uint8_t bad[12] = {};
  view->setMessage(bad, 12);  // a box's bad length changes nothing
  EXPECT_STREQ(view->getCaption(), "F01234F7");
  view->setMessage(nullptr, 0);
  EXPECT_STREQ(view->getCaption(), "Click to edit");
  EXPECT_EQ(view->count, 0);
}

// Puts the pop-up on an offscreen frame with a recorder as its listener. Keys and clicks enter
// through the frame, so focus, the typing filter and the reports work together as they do for a
// user.
class SysExEditorTest : public ::testing::Test {
 protected:
  SysExEditorTest() {
    popup = f.add(new ZD_SysEx_Editor(VSTGUI::CRect(0, 100, 500, 300), 1.f, &editor));
  }
  // The field emptied, the text typed into it and Return pressed, through the frame.
  void typeAndReturn(const char* text) {
    popup->getField()->setText("");
    // The frame passes keys to the focused view, so without this the typed characters would not
    // reach the field.
    f.frame->setFocusView(popup->getField());
    for (const char* c = text; *c; ++c) {
      VSTGUI::VstKeyCode k = charKey(static_cast<unsigned char>(*c));
      f.frame->onKeyDown(k);
    }
    VSTGUI::VstKeyCode k = virtKey(VSTGUI::VKEY_RETURN);
    f.frame->onKeyDown(k);
  }
  // A click through the frame: the momentary button reports once, its value staying 0.
  void click(VSTGUI::CView* button) {
    VSTGUI::CPoint p = button->getViewSize().getCenter();
    // The view size is relative to the pop-up, which starts at y 100 in the frame. Without the
    // conversion the click would land too high and miss the button.
    button->localToFrame(p);
    f.frame->onMouseDown(p, VSTGUI::CButtonState(VSTGUI::kLButton));
    f.frame->onMouseUp(p, VSTGUI::CButtonState(VSTGUI::kLButton));
  }
  void clickSave() { click(popup->getSaveButton()); }

  ToolkitFrame f;
  ControlRecorder editor;
  ZD_SysEx_Editor* popup;
};

// The counter includes the framing: two data bytes become four, leaving 11 - 4 = 7. Loading a
// message does not count as an edit.
TEST_F(SysExEditorTest, StoredMessageShowsFramedWithTheCounter) {
  const uint8_t msg[] = {0x12, 0x34};
  popup->setMessage(msg, 2);
  EXPECT_EQ(popup->getField()->getText(), "F0 12 34 F7");
  EXPECT_STREQ(popup->getCounterLabel()->getPendingText(), "7 of 11 bytes remaining");
  EXPECT_FALSE(popup->isEdited());
  popup->setMessage(nullptr, 0);
  EXPECT_STREQ(popup->getCounterLabel()->getPendingText(), "11 of 11 bytes remaining");
  popup->showRemaining(1);
  EXPECT_STREQ(popup->getCounterLabel()->getPendingText(), "10 of 11 bytes remaining");
  // Arguments 1 and 2 both leave 10 bytes: the argument counts hex digits, and a half-typed byte
  // already takes a whole one.
  popup->showRemaining(2);
  EXPECT_STREQ(popup->getCounterLabel()->getPendingText(), "10 of 11 bytes remaining");
}

TEST_F(SysExEditorTest, ValidTextIsHandedToTheEditorOnce) {
  const uint8_t msg[] = {0x12, 0x34};
  popup->setMessage(msg, 2);
  clickSave();
  ASSERT_EQ(editor.reports.size(), 1u);
  // The report carries the field's tag even though Save was clicked, so the listener handles Save
  // and Return alike. It then reads the message from bytes and count, framing included.
  EXPECT_EQ(editor.reports[0].tag, ZD_SysEx_Editor::kFieldTag);
  EXPECT_EQ(hexOf(popup->bytes, popup->count), "F0 12 34 F7");
  EXPECT_FALSE(popup->getCounterLabel()->isShown());

  popup->getField()->setText("");  // an empty message is saved as such
  clickSave();
  ASSERT_EQ(editor.reports.size(), 2u);
  // An empty text is valid and still reported; the count drops from 4 to 0, so the old message is
  // not handed over again.
  EXPECT_EQ(popup->count, 0);
}

// The digits arrive one key at a time and the field regroups them as they come. Return takes the
// same path as Save and gives one report.
TEST_F(SysExEditorTest, TypedTextIsGroupedAndSavedWithReturn) {
  typeAndReturn("f012f7");
  EXPECT_TRUE(popup->isEdited());
  EXPECT_EQ(popup->getField()->getText(), "F0 12 F7");
  ASSERT_EQ(editor.reports.size(), 1u);
  EXPECT_EQ(editor.reports[0].tag, ZD_SysEx_Editor::kFieldTag);
  EXPECT_EQ(hexOf(popup->bytes, popup->count), "F0 12 F7");
}

// A position error cannot come from typing, since the filter drops the character first: "12G4"
// lands as "12 4", three digits, and fails as an odd count instead.
TEST_F(SysExEditorTest, InvalidTextShowsOneErrorAndReportsNothing) {
  struct Case {
    const char* typed;
    const char* shown;
    const char* error;
  };
  const Case cases[] = {
      {"128034", "12 80 34", "Error: Invalid hexidecimal"},
      {"123", "12 3", "Error: Number of characters must be even"},
      {"12G4", "12 4", "Error: Number of characters must be even"},  // the G never lands
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The cases share one pop-up; each call empties the field first, so text from the previous
    // case does not mix in.
    typeAndReturn(c.typed);
    EXPECT_EQ(popup->getField()->getText(), c.shown);
    EXPECT_STREQ(popup->getErrorLabel()->getPendingText(), c.error);
    EXPECT_TRUE(popup->getErrorLabel()->isShown());
    EXPECT_FALSE(popup->getCounterLabel()->isShown());
  }
  // A pasted text of twelve bytes is refused whole on save.
  popup->getField()->setText("01 02 03 04 05 06 07 08 09 0A 0B 0C");
  clickSave();
  EXPECT_STREQ(popup->getErrorLabel()->getPendingText(), "Error: A message holds at most 11 bytes");
  // Covers the three typed texts and the refused save together: a failed attempt must leave the
  // listener untouched.
  EXPECT_TRUE(editor.reports.empty());
  // Typing again hides the error and shows the counter.
  f.frame->setFocusView(popup->getField());
  VSTGUI::VstKeyCode k = charKey('1');
  f.frame->onKeyDown(k);
  EXPECT_FALSE(popup->getErrorLabel()->isShown());
  EXPECT_TRUE(popup->getCounterLabel()->isShown());
}

// A click switches the button on and back off. The return to 0 must not cause a second report, or
// the listener would handle one cancel twice.
TEST_F(SysExEditorTest, CancelIsHandedOnOnce) {
  click(popup->getCancelButton());
  EXPECT_EQ(popup->getCancelButton()->getValue(), 0.f);
  ASSERT_EQ(editor.reports.size(), 1u);
  EXPECT_EQ(editor.reports[0].tag, ZD_SysEx_Editor::kCancelTag);
}

// The command byte 7B is followed by the two arguments in call order, the length and then the
// message from offset 4. The arguments 2 and 1 differ, so a swap would show.
TEST(SysExReportTest, SetSysExReportLayout) {
  const uint8_t msg[] = {0xF0, 0x12, 0x34, 0xF7};
  const Report64 r = buildSetSysExReport(2, 1, msg, 4);
  EXPECT_EQ(hexOf(r.data(), 8), "7B 02 01 04 F0 12 34 F7");
  // The four message bytes end at offset 7; the rest of the report must be zero rather than
  // left-over memory.
  for (size_t i = 8; i < r.size(); ++i) EXPECT_EQ(r[i], 0) << i;
  EXPECT_EQ(sendSysExMessage("", 0, 0, msg, 12), -1);
}

}  // namespace
}  // namespace zd::test
