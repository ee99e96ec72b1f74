// The line editor and CTextEdit, driven headless through an offscreen frame with synthetic
// mouse and key events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/ctextedit.h"
#include "platform/gui/vstgui.h"
#include "tests/support/manual_clock.h"

using namespace VSTGUI;

namespace {

// Drives the line editor alone with key codes, then the text field inside a frame with synthetic
// clicks and keys. Two helpers build the key codes, one from a character, the other from a virtual
// key. The fixture sends them to the frame, where the focused field sees a key first, then its
// open edit box, then the parent views. A listener records both stages of an edit: the box's text
// at each change while it is open, and the field's text when it is committed. The clipboard is
// shared state, so a test fills it before it pastes.
VstKeyCode ch(char32_t c, uint8 modifier = 0) {
  VstKeyCode k;
  k.character = static_cast<int32>(c);
  k.modifier = modifier;
  return k;
}
// Leaves the character at its default, so the receiver has only the virtual code to go by.
VstKeyCode vk(uint8 virt, uint8 modifier = 0) {
  VstKeyCode k;
  k.virt = virt;
  k.modifier = modifier;
  return k;
}

//------------------------------------------------------------------------------------------------
struct EditCase {
  const char* name;
  const char* start;  // the cursor starts at the end
  std::vector<VstKeyCode> keys;
  const char* text;
  // Counted in characters, not bytes: with only "ü" left it is 1, although the letter takes two
  // bytes in UTF-8.
  int32 cursor;
  const char* selected;
};

TEST(LineEditor, KeysEditTheLine) {
  // Each row runs on an editor of its own. For "aXbc" the cursor starts at 3, two Lefts take it to
  // 1, and the X goes in there and moves it to 2. Shift+Home on "abcd" selects all four characters
  // with the cursor at 0, and a plain Left then only drops the selection.
  const EditCase cases[] = {
      {"typing appends", "", {ch('a'), ch('b'), ch('c')}, "abc", 3, ""},
      {"typing at the cursor", "abc", {vk(VKEY_LEFT), vk(VKEY_LEFT), ch('X')}, "aXbc", 2, ""},
      {"backspace", "abc", {vk(VKEY_BACK)}, "ab", 2, ""},
      {"backspace at the start", "abc", {vk(VKEY_HOME), vk(VKEY_BACK)}, "abc", 0, ""},
      {"delete", "abc", {vk(VKEY_HOME), vk(VKEY_DELETE)}, "bc", 0, ""},
      {"delete at the end", "abc", {vk(VKEY_DELETE)}, "abc", 3, ""},
      {"home and end", "abc", {vk(VKEY_HOME), ch('<'), vk(VKEY_END), ch('>')}, "<abc>", 5, ""},
      {"right stops at the end", "ab", {vk(VKEY_RIGHT), vk(VKEY_RIGHT)}, "ab", 2, ""},
      {"shift selects, typing replaces",
       "abcd",
       {vk(VKEY_LEFT, MODIFIER_SHIFT), vk(VKEY_LEFT, MODIFIER_SHIFT), ch('Z')},
       "abZ",
       3,
       ""},
      {"left collapses a selection",
       "abcd",
       {vk(VKEY_HOME, MODIFIER_SHIFT), vk(VKEY_LEFT)},
       "abcd",
       0,
       ""},
      {"shift+home selects to the start",
       "abcd",
       {vk(VKEY_LEFT), vk(VKEY_HOME, MODIFIER_SHIFT)},
       "abcd",
       0,
       "abc"},
      {"select all and delete", "abcd", {ch('a', MODIFIER_CONTROL), vk(VKEY_BACK)}, "", 0, ""},
      {"select all with the command key", "ab", {ch('A', MODIFIER_COMMAND)}, "ab", 2, "ab"},
      {"space types", "a", {vk(VKEY_SPACE)}, "a", 1, ""},  // space without its character
      {"keypad digit",
       "",
       {[] {
         // A keypad key brings a virtual code and a character together; the character is what gets
         // typed.
         VstKeyCode k = vk(VKEY_NUMPAD4);
         k.character = '4';
         return k;
       }()},
       "4",
       1,
       ""},
      {"wide characters count once", "", {ch(U'ü'), ch(U'€'), vk(VKEY_BACK)}, "ü", 1, ""},
      {"control characters type nothing",
       "ab",
       {ch(0x7f), ch(0x09), ch('b', MODIFIER_CONTROL)},
       "ab",
       2,
       ""},
  };
  for (const EditCase& c : cases) {
    LineEditor e;
    e.setText(c.start);
    for (const VstKeyCode& k : c.keys) e.onKeyDown(k);
    EXPECT_EQ(e.getText(), c.text) << c.name;
    EXPECT_EQ(e.getCursor(), c.cursor) << c.name;
    EXPECT_EQ(e.selectedText(), c.selected) << c.name;
  }
}

TEST(LineEditor, ReturnAndEscapeAreReportedNotTyped) {
  LineEditor e;
  e.setText("12");
  EXPECT_EQ(e.onKeyDown(vk(VKEY_RETURN)), LineEditor::KeyResult::kReturn);
  EXPECT_EQ(e.onKeyDown(vk(VKEY_ENTER)), LineEditor::KeyResult::kReturn);
  EXPECT_EQ(e.onKeyDown(vk(VKEY_ESCAPE)), LineEditor::KeyResult::kEscape);
  // Not handled, as opposed to handled without effect, is what lets a key travel on to the parent
  // views.
  EXPECT_EQ(e.onKeyDown(vk(VKEY_TAB)), LineEditor::KeyResult::kNotHandled);
  EXPECT_EQ(e.onKeyDown(vk(VKEY_F5)), LineEditor::KeyResult::kNotHandled);
  EXPECT_EQ(e.getText(), "12");
}

TEST(LineEditor, CopyCutAndPasteUseTheClipboard) {
  LineEditor e;
  e.setText("pedal");
  e.onKeyDown(ch('a', MODIFIER_CONTROL));
  // A copy uses the key but leaves the text alone, so it reports kHandled; the paste and the cut
  // report kChanged.
  EXPECT_EQ(e.onKeyDown(ch('c', MODIFIER_CONTROL)), LineEditor::KeyResult::kHandled);
  EXPECT_EQ(Clipboard::getText(), "pedal");
  // Drops the selection. Without this the paste would replace "pedal" with itself instead of
  // appending to it.
  e.onKeyDown(vk(VKEY_END));
  EXPECT_EQ(e.onKeyDown(ch('v', MODIFIER_CONTROL)), LineEditor::KeyResult::kChanged);
  EXPECT_EQ(e.getText(), "pedalpedal");

  // From the end this selects all ten characters, so the cut leaves an empty line for the next
  // paste.
  e.onKeyDown(vk(VKEY_HOME, MODIFIER_SHIFT));
  EXPECT_EQ(e.onKeyDown(ch('x', MODIFIER_CONTROL)), LineEditor::KeyResult::kChanged);
  EXPECT_EQ(e.getText(), "");
  EXPECT_EQ(Clipboard::getText(), "pedalpedal");

  // A pasted text stays one line: line breaks and other control characters are dropped, as are
  // broken UTF-8 sequences.
  Clipboard::setText("one\ntwo\r\tthree\xC3");
  e.onKeyDown(vk(VKEY_INSERT, MODIFIER_SHIFT));
  EXPECT_EQ(e.getText(), "onetwothree");
  // 3 + 3 + 5 characters: the line breaks, the tab and the lone lead byte \xC3 count for nothing.
  EXPECT_EQ(e.getCursor(), 11);
}

TEST(LineEditor, TypingAndPastingStopAtTheMaximumLength) {
  struct Case {
    const char* name;
    const char* start;
    bool selectStart;  // the first two characters selected, else the cursor at the end
    const char* clipboard;
    const char* text;
    int32 cursor;
  };
  // With the limit of 5, "ab" leaves room for three characters of the paste. Two selected
  // characters of "abcde" give room for exactly two, with the cursor behind them. The last row
  // keeps ü, €, the guitar, a and b: five characters in 11 bytes.
  const Case cases[] = {
      {"a paste is cut to the room left", "ab", false, "123456", "ab123", 5},
      {"a selection makes room", "abcde", true, "123456", "12cde", 2},
      {"a full field takes nothing", "abcde", false, "1", "abcde", 5},
      {"a field set longer than the limit keeps its text", "abcdefgh", false, "1", "abcdefgh", 8},
      {"characters, not bytes", "", false,
       "\xC3\xBC\xE2\x82\xAC\xF0\x9F\x8E\xB8"
       "abc",
       "\xC3\xBC\xE2\x82\xAC\xF0\x9F\x8E\xB8"
       "ab",
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineEditor e;
    e.setMaxLength(5);
    // The limit is already set here, yet a text of eight characters is kept whole: it holds back
    // typing and pasting, not setText().
    e.setText(c.start);
    if (c.selectStart) {
      e.setCursor(0);
      // Passing true extends the selection from the cursor's old place, so characters 0 and 1 are
      // selected.
      e.setCursor(2, true);
    }
    Clipboard::setText(c.clipboard);
    e.onKeyDown(ch('v', MODIFIER_CONTROL));
    e.onKeyDown(ch('x'));  // typed after the paste: only into room that is left
    EXPECT_EQ(e.getText(), c.text);
    EXPECT_EQ(e.getCursor(), c.cursor);
  }
}

TEST(LineEditor, Utf8RoundTrip) {
  const std::string s = "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x8E\xB8";  // a, u-umlaut, euro, guitar
  // One character each of one, two, three and four bytes: ten bytes, four code points.
  EXPECT_EQ(utf8ToUtf32(s).size(), 4u);
  EXPECT_EQ(utf32ToUtf8(utf8ToUtf32(s)), s);
  // C0 80 would be U+0000 in two bytes and ED A0 80 the surrogate U+D800. Both are dropped without
  // a replacement character.
  EXPECT_TRUE(utf8ToUtf32("\xC0\x80\xED\xA0\x80").empty());  // overlong and surrogate forms
}

//------------------------------------------------------------------------------------------------
struct Listener : IControlListener, ITextEditListener {
  void valueChanged(CControl* c) override {
    // The cast holds because this listener is only ever given to CTextEdit objects. The text is
    // read during the call, so the field must already hold the new text when it reports.
    changes.push_back(static_cast<CTextEdit*>(c)->getText());
    values.push_back(c->getValue());
  }
  void controlBeginEdit(CControl*) override { ++begins; }
  void controlEndEdit(CControl*) override { ++ends; }
  void onTextEditPlatformControlTookFocus(CTextEdit*) override { ++opened; }
  void onTextEditPlatformControlLostFocus(CTextEdit*) override { ++closed; }
  void onTextEditTextChanged(CTextEdit* t) override {
    // Read from the box, since the field itself keeps the old text until the commit.
    typed.push_back(t->getPlatformTextEdit()->getText());
    // Comes after the recording because the hook may rewrite the text or close the box.
    if (onTyped) onTyped(t);
  }
  std::vector<std::string> changes, typed;
  std::vector<float> values;
  int begins = 0, ends = 0, opened = 0, closed = 0;
  std::function<void(CTextEdit*)> onTyped;
};

class TextEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new CFrame(CRect(0, 0, 300, 100), nullptr);
    frame->setBackgroundColor(kBlackCColor);
    edit = new CTextEdit(CRect(10, 10, 210, 40), &listener, 7, "42");
    edit->registerTextEditListener(&listener);
    // White field, black text, black page: the pixel tests can count whatever is not white inside
    // the field as ink.
    edit->setBackColor(kWhiteCColor);
    edit->setFontColor(kBlackCColor);
    edit->setHoriAlign(kLeftText);
    other = new CTextEdit(CRect(10, 60, 210, 90), nullptr, 8, "other");
    frame->addView(edit);
    frame->addView(other);
  }
  // Runs before the fixture's members are destroyed, so the listener and the clock still exist if
  // closing ends an open edit.
  void TearDown() override { frame->close(); }

  CMouseEventResult click(CCoord x, CCoord y, int32 buttons = kLButton) {
    CPoint p(x, y);
    CMouseEventResult r = frame->onMouseDown(p, buttons);
    // The mouse handlers take the point by reference and may change it, so the release gets a
    // fresh one.
    CPoint q(x, y);
    frame->onMouseUp(q, buttons);
    clock.advance(1000);  // no double-click with the next press
    return r;
  }
  // Taken by value because callers pass temporaries, while onKeyDown() takes a reference it may
  // write to. A result of 1 means the key was used, -1 that nobody took it.
  int32 key(VstKeyCode k) { return frame->onKeyDown(k); }
  void type(const char* s) {
    // Sends one key per byte, so it suits ASCII text only. The cast keeps a byte above 0x7F from
    // turning negative where char is signed.
    for (; *s; ++s) key(ch(static_cast<unsigned char>(*s)));
  }

  zd::test::ManualClock clock;
  Listener listener;
  CFrame* frame = nullptr;
  // Plain pointers: after addView() the views live and die with the frame.
  CTextEdit* edit = nullptr;
  CTextEdit* other = nullptr;
};

TEST_F(TextEditTest, ClickOpensTheBoxWithTheTextSelectedAndReturnCommits) {
  click(50, 20);
  ASSERT_TRUE(edit->isEditing());
  EXPECT_EQ(frame->getFocusView(), edit);
  EXPECT_EQ(listener.opened, 1);
  EXPECT_EQ(edit->getPlatformTextEdit()->getEditor().selectedText(), "42");
  EXPECT_EQ(frame->getCursor(), kCursorIBeam);

  type("127");  // replaces the selection
  EXPECT_EQ(edit->getPlatformTextEdit()->getText(), "127");
  EXPECT_EQ(edit->getText(), "42");  // nothing committed while typing
  EXPECT_EQ(listener.typed, (std::vector<std::string>{"1", "12", "127"}));

  EXPECT_EQ(key(vk(VKEY_RETURN)), 1);
  EXPECT_FALSE(edit->isEditing());
  EXPECT_EQ(frame->getFocusView(), nullptr);
  // A handler left set here would send the next key to a box that is closed.
  EXPECT_EQ(frame->getTextInputHandler(), nullptr);
  EXPECT_TRUE(edit->getWasReturnPressed());
  EXPECT_EQ(edit->getText(), "127");
  EXPECT_EQ(listener.changes, (std::vector<std::string>{"127"}));
  EXPECT_EQ(listener.begins, 1);
  EXPECT_EQ(listener.ends, 1);
  EXPECT_EQ(listener.closed, 1);
  EXPECT_EQ(frame->getCursor(), kCursorDefault);
}

TEST_F(TextEditTest, EscapeKeepsTheOldText) {
  click(50, 20);
  type("99");
  // The box holds "99" at this point; closing by Escape drops it, so neither the field nor the
  // listener gets to see it.
  key(vk(VKEY_ESCAPE));
  EXPECT_FALSE(edit->isEditing());
  EXPECT_FALSE(edit->getWasReturnPressed());
  EXPECT_EQ(edit->getText(), "42");
  EXPECT_TRUE(listener.changes.empty());
}

TEST_F(TextEditTest, LosingTheFocusCommitsOnlyAChangedText) {
  click(50, 20);
  key(vk(VKEY_END));
  frame->setFocusView(nullptr);
  EXPECT_FALSE(edit->isEditing());
  EXPECT_TRUE(listener.changes.empty());  // same text: nothing to report

  click(50, 20);
  // Opening selects the whole text, so without End the Backspace would delete both characters
  // instead of leaving "4".
  key(vk(VKEY_END));
  key(vk(VKEY_BACK));
  click(100, 75);  // a press on the other field moves the focus and commits
  EXPECT_EQ(edit->getText(), "4");
  EXPECT_EQ(listener.changes, (std::vector<std::string>{"4"}));
  EXPECT_TRUE(other->isEditing());
  // The old box closes and the new one opens within one press; closing the old one must not clear
  // the handler the new one has set.
  EXPECT_EQ(frame->getTextInputHandler(), other->getPlatformTextEdit());
}

// The box shows one line of typable characters, but a text it opens on may hold anything: left
// without an edit (by the focus moving, Return or Escape), the field keeps its text and reports
// nothing.
TEST_F(TextEditTest, OpenedAndLeftWithoutAnEditTheTextStaysAndNothingIsReported) {
  const std::string texts[] = {"two\nlines", "tab\there", "cut \xC3", "\x7f\x01",
                               std::string(300, 'w')};
  // Below the 300 characters of the last text, so a field that cut its text to the limit on
  // closing would be noticed.
  edit->setMaxLength(255);
  for (const std::string& text : texts) {
    // vk(0) stands for no key at all: its virt of 0 picks the focus change in the branch below.
    for (VstKeyCode leave : {vk(0), vk(VKEY_RETURN), vk(VKEY_ESCAPE)}) {
      SCOPED_TRACE(text.substr(0, 12) + " / " + std::to_string(leave.virt));
      edit->setText(text);
      click(50, 20);
      ASSERT_TRUE(edit->isEditing());
      key(vk(VKEY_END));  // moving the cursor is no edit
      if (leave.virt)
        key(leave);
      else
        frame->setFocusView(nullptr);
      EXPECT_FALSE(edit->isEditing());
      EXPECT_EQ(edit->getText(), text);
    }
  }
  // Covers all 15 rounds, five texts left in three ways. The box drops characters such as the line
  // break, so comparing its text with the field's would wrongly find a change.
  EXPECT_TRUE(listener.changes.empty());
  EXPECT_EQ(listener.begins, 0);

  // An edit that is taken back before leaving reports nothing either.
  edit->setText("4\t2");
  click(50, 20);
  // The 9 replaces the whole selected text and Backspace leaves the box empty; the field still has
  // its tab because Escape discards the box.
  type("9");
  key(vk(VKEY_BACK));
  key(vk(VKEY_ESCAPE));
  EXPECT_EQ(edit->getText(), "4\t2");
  EXPECT_TRUE(listener.changes.empty());
}

TEST_F(TextEditTest, APasteIntoTheFieldIsCutToItsMaximumLength) {
  edit->setMaxLength(5);
  Clipboard::setText(std::string(10000, '7'));
  click(50, 20);  // all selected: the paste replaces the text
  key(ch('v', MODIFIER_CONTROL));
  // Cut while pasting, before Return is pressed, so the box itself never shows more than the field
  // may take.
  EXPECT_EQ(edit->getPlatformTextEdit()->getText(), "77777");
  key(vk(VKEY_RETURN));
  EXPECT_EQ(listener.changes, (std::vector<std::string>{"77777"}));
}

TEST_F(TextEditTest, ReopenedByTheProgramTheBoxStillGetsTheKeys) {
  // As a field does after a zoom change: close, then open again at the new size.
  click(50, 20);
  edit->looseFocus();
  // Opened without a click, the field must still become the focus view and get the keys. The "5"
  // stands alone afterwards because reopening selects the text again.
  edit->takeFocus();
  ASSERT_TRUE(edit->isEditing());
  EXPECT_EQ(frame->getFocusView(), edit);
  type("5");
  EXPECT_EQ(edit->getPlatformTextEdit()->getText(), "5");
}

TEST_F(TextEditTest, StringToValueSetsTheValue) {
  // The 130 typed below lies within this maximum, so it can come back unclipped.
  edit->setMax(200);
  edit->setStringToValueFunction([](UTF8StringPtr text, float& v, CTextEdit*) {
    // std::stof throws on text that does not start with a number; this test has only digits in the
    // field.
    v = std::stof(text);
    return true;
  });
  click(50, 20);
  type("130");
  key(vk(VKEY_ENTER));
  ASSERT_EQ(listener.values.size(), 1u);
  EXPECT_EQ(listener.values[0], 130.f);
}

// A field that handles Return and Escape itself and leaves the other keys to the edit box, as
// the editor's fields do.
class OwnKeysEdit : public CTextEdit {
 public:
  using CTextEdit::CTextEdit;
  int32 onKeyDown(VstKeyCode& key) override {
    if (!getPlatformTextEdit()) return -1;
    // Noted before the box acts on the key, so each entry shows the cursor as the key before it
    // left it.
    cursorSeen.push_back(getPlatformTextEdit()->getCursorPosition());
    if (key.virt == VKEY_ESCAPE || key.virt == VKEY_RETURN) {
      bWasReturnPressed = key.virt == VKEY_RETURN;
      // Losing the focus already closes and commits the field, so looseFocus() finds it closed. It
      // must not commit a second time: the test expects a single change.
      getFrame()->setFocusView(nullptr);
      looseFocus();
      return 1;
    }
    // -1 passes the key on to the box; the 1 above keeps Escape and Return from it.
    return -1;
  }
  std::vector<int32> cursorSeen;
};

TEST_F(TextEditTest, TheViewSeesEveryKeyBeforeTheBox) {
  auto* own = new OwnKeysEdit(CRect(220, 10, 290, 40), &listener, 9, "ab");
  frame->addView(own);
  click(250, 20);
  ASSERT_TRUE(own->isEditing());
  key(vk(VKEY_END));
  type("c");
  key(vk(VKEY_ESCAPE));  // this field commits on Escape too
  // Opening on "ab" selects all with the cursor at 2, End leaves it at 2, and the "c" moves it to
  // 3 before Escape arrives.
  EXPECT_EQ(own->cursorSeen, (std::vector<int32>{2, 2, 3}));
  EXPECT_EQ(own->getText(), "abc");
  EXPECT_EQ(listener.changes, (std::vector<std::string>{"abc"}));
}

TEST_F(TextEditTest, KeysTheBoxLeavesGoToTheParents) {
  struct KeyContainer : CViewContainer {
    using CViewContainer::CViewContainer;
    int32 onKeyDown(VstKeyCode& k) override {
      seen.push_back(k.virt);
      return 1;
    }
    std::vector<uint8> seen;
  };
  auto* box = new KeyContainer(CRect(0, 0, 300, 100));
  // Passing false keeps the view's reference, so it survives the removal and can be handed to the
  // new container.
  frame->removeView(edit, false);
  box->addView(edit);
  frame->addView(box);
  click(50, 20);
  ASSERT_TRUE(edit->isEditing());
  key(vk(VKEY_TAB));
  key(ch('x'));
  // The container takes any key that reaches it, so an "x" passed on by the box would show up here
  // as a second entry.
  EXPECT_EQ(box->seen, (std::vector<uint8>{VKEY_TAB}));
  EXPECT_EQ(edit->getPlatformTextEdit()->getText(), "x");
}

TEST_F(TextEditTest, TheListenerMayRewriteTheTextOrEndTheEdit) {
  // Cut to three characters and commit, as a field with a maximum length does.
  listener.onTyped = [](CTextEdit* t) {
    CPlatformTextEdit* box = t->getPlatformTextEdit();
    std::string s = box->getText();
    // Typing "1234" gets here at the third character and closes the box, so the 4 finds no open
    // field. The paste arrives as one change of five characters, and there substr() does the
    // cutting to "987".
    if (s.size() >= 3) {
      box->setText(s.substr(0, 3));
      // Ends the edit from inside the box's own key handling, so box must not be used after this.
      t->looseFocus();
    }
  };
  click(50, 20);
  type("1234");
  EXPECT_FALSE(edit->isEditing());
  EXPECT_EQ(edit->getText(), "123");
  EXPECT_EQ(listener.changes, (std::vector<std::string>{"123"}));

  // A pasted longer text likewise.
  Clipboard::setText("98765");
  click(50, 20);
  key(ch('v', MODIFIER_CONTROL));
  EXPECT_EQ(edit->getText(), "987");
  EXPECT_EQ(frame->getFocusView(), nullptr);
}

TEST_F(TextEditTest, ClicksInTheOpenBoxPlaceTheCursor) {
  click(50, 20);   // opens, all selected
  click(200, 20);  // right of the text: the end
  EXPECT_EQ(edit->getPlatformTextEdit()->getCursorPosition(), 2);
  EXPECT_FALSE(edit->getPlatformTextEdit()->getEditor().hasSelection());
  click(12, 20);  // left of the first character
  EXPECT_EQ(edit->getPlatformTextEdit()->getCursorPosition(), 0);

  // A double-click selects everything.
  CPoint p(30, 20);
  // Sent directly because click() moves the clock on by 1000 ms after each release, which would
  // keep the two presses from pairing.
  frame->onMouseDown(p, kLButton);
  frame->onMouseUp(p, kLButton);
  frame->onMouseDown(p, kLButton);
  frame->onMouseUp(p, kLButton);
  EXPECT_EQ(edit->getPlatformTextEdit()->getEditor().selectedText(), "42");
}

// A click lands between the two characters nearest to it, for characters of one to four UTF-8
// bytes and widths of their own (the text starts at the view's left edge plus the smallest inset).
TEST_F(TextEditTest, AClickPlacesTheCursorAtTheNearestCharacterBoundary) {
  const std::string text = "Wi\xC3\xBC\xE2\x82\xAC m\xF0\x9F\x8E\xB8.W";
  edit->setText(text);
  click(50, 20);
  CPlatformTextEdit* box = edit->getPlatformTextEdit();
  const LineEditor& line = box->getEditor();
  const CCoord left = edit->getViewSize().left + 2;
  for (int32 i = 0; i <= line.length(); ++i) {
    // The boundary after the first i characters, measured in the field's own font. A point 0.4 to
    // either side must still give i, and i runs up to length() so that the end of the text is
    // tried too.
    const CCoord x = left + measureStringWidth(edit->getFont(), line.prefix(i));
    EXPECT_EQ(box->positionAt(x + 0.4), i);
    EXPECT_EQ(box->positionAt(x - 0.4), i);
  }
  // Points far outside the text are held to its first and last position.
  EXPECT_EQ(box->positionAt(left - 50), 0);
  EXPECT_EQ(box->positionAt(left + 5000), line.length());
}

TEST_F(TextEditTest, TheBoxIsDrawnInTheViewWithABlinkingCursor) {
  auto pixel = [&](int x, int y) {
    cairo_surface_t* s = frame->getBackBuffer();
    // Cairo may hold back drawing, so a flush has to come before the pixels are read directly.
    cairo_surface_flush(s);
    // The stride is in bytes, so the row offset is added before the cast to 32-bit pixels.
    auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                             y * cairo_image_surface_get_stride(s));
    return data[x] & 0xffffff;
  };
  // Counts over half-open ranges. The callers stay two pixels inside the view's top and bottom,
  // which keeps its edges out of the count.
  auto inkIn = [&](int x0, int x1, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (pixel(x, y) != 0xffffff) ++n;
    return n;
  };
  frame->drawAll();
  int textInk = inkIn(12, 100, 12, 38);
  EXPECT_GT(textInk, 0);

  click(50, 20);
  // Drops the selection made on opening, so that its highlight does not count as ink beside the
  // cursor.
  key(vk(VKEY_END));
  frame->idle();
  EXPECT_TRUE(edit->getPlatformTextEdit()->isCaretShown());
  int withCaret = inkIn(12, 205, 12, 38);
  EXPECT_GT(withCaret, textInk);      // the cursor line beside the text
  EXPECT_EQ(pixel(5, 5), 0x000000u);  // nothing outside the view

  // One blink interval makes the timer due, but it only runs when fireDue() is called.
  clock.advance(CPlatformTextEdit::kCaretBlinkMs);
  TimerPump::fireDue();
  EXPECT_FALSE(edit->getPlatformTextEdit()->isCaretShown());
  ASSERT_TRUE(frame->idle());  // the blink asked for a redraw
  EXPECT_LT(inkIn(12, 205, 12, 38), withCaret);

  // Typing shows the cursor again at once.
  type("0");
  EXPECT_TRUE(edit->getPlatformTextEdit()->isCaretShown());
}

TEST_F(TextEditTest, ALongTextScrollsToKeepTheCursorInView) {
  auto* narrow = new CTextEdit(CRect(220, 60, 260, 90), nullptr, 10, "");
  narrow->setBackColor(kWhiteCColor);
  narrow->setFontColor(kBlackCColor);
  frame->addView(narrow);
  click(240, 75);
  type("0123456789012345678901234567890123456789");
  frame->drawAll();
  // The cursor is at the end and drawn inside the view, not past it.
  CPlatformTextEdit* box = narrow->getPlatformTextEdit();
  EXPECT_EQ(box->getCursorPosition(), 40);
  // The view is 40 units wide, too narrow for 40 digits. Near its right edge the text must be
  // almost at its end, which only scrolling achieves; near its left edge several digits must still
  // be in view, so it has not scrolled too far.
  EXPECT_GE(box->positionAt(258), 38);
  EXPECT_LE(box->positionAt(222), 36);
}

TEST_F(TextEditTest, PlaceholderShowsWhileTheTextIsEmpty) {
  auto* empty = new CTextEdit(CRect(220, 10, 290, 40), nullptr, 11, "");
  empty->setBackColor(kWhiteCColor);
  empty->setFontColor(kBlackCColor);
  frame->addView(empty);
  auto ink = [&] {
    frame->drawAll();
    cairo_surface_t* s = frame->getBackBuffer();
    cairo_surface_flush(s);
    int n = 0;
    for (int y = 12; y < 38; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                              y * cairo_image_surface_get_stride(s));
      for (int x = 222; x < 288; ++x) n += (row[x] & 0xffffff) != 0xffffff;
    }
    return n;
  };
  // Shows that the empty field paints nothing but white in the counted area, so the ink found next
  // can only be the placeholder.
  EXPECT_EQ(ink(), 0);
  empty->setPlaceholderString("name");
  EXPECT_GT(ink(), 0);
}

TEST_F(TextEditTest, RemovingTheViewWhileEditingLeavesNoHandlerBehind) {
  click(50, 20);
  type("7");
  frame->removeView(edit);  // the focus view commits on its way out
  EXPECT_EQ(frame->getTextInputHandler(), nullptr);
  EXPECT_EQ(listener.changes, (std::vector<std::string>{"7"}));
  // With the field gone and no focus view left, nobody takes the key.
  EXPECT_EQ(key(ch('x')), -1);
}

}  // namespace
