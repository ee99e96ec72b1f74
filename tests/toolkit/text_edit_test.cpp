// The plain text field: one report per changed commit, the typing filter (maximum length with
// commit when full, allowed characters for typed and pasted text, the subclass hook), the value
// parked while typing and the edit box across a zoom change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/lineeditor.h"
#include "tests/support/toolkit_frame.h"
#include "tests/support/button_rig.h"
#include "tests/toolkit/fields_support.h"
#include "ui/toolkit/vl_text_edit.h"

using namespace VSTGUI;
using zd::test::charKey;
using zd::test::RecordingListener;
using zd::test::ToolkitFrame;
using zd::test::virtKey;

namespace {

constexpr CRect kFieldRect(20, 20, 220, 50);

struct Fixture {
  Fixture() {
    field = f.add(new VLTextEdit(kFieldRect, &listener, 7, 1, 12));
    field->setText("old");
    f.idle();
  }
  void open() {
    CPoint p(30, 30);
    f.frame->onMouseDown(p, kLButton);
    f.frame->onMouseUp(p, kLButton);
  }
  void type(const std::string& text) {
    for (char c : text) {
      VstKeyCode k = charKey(static_cast<unsigned char>(c));
      f.frame->onKeyDown(k);
    }
  }
  void key(VstKeyCode k) { f.frame->onKeyDown(k); }
  void paste(const std::string& text) {
    Clipboard::setText(text);
    key(charKey('v', MODIFIER_CONTROL));
  }
  std::string boxText() const {
    return field->isEditing() ? field->getPlatformTextEdit()->getText() : "(closed)";
  }

  RecordingListener listener;  // outlives the frame, whose closing commits an open edit
  ToolkitFrame f;
  VLTextEdit* field = nullptr;
};

// A field whose hook writes every typed text in capitals and puts the cursor at the start.
class ShoutingEdit : public VLTextEdit {
 public:
  using VLTextEdit::VLTextEdit;
  void filterTypedText(CTextEdit*, std::string& text, bool& changed, int32_t& cursor) override {
    std::string upper = text;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper != text) {
      text = upper;
      changed = true;
      cursor = 0;
    }
  }
};

}  // namespace

TEST(TextEdit, ChangedTextIsReportedOnceHoweverTheEditEnds) {
  enum class End { kClickElsewhere, kReturn, kEscape, kFocusCleared };
  for (End end : {End::kClickElsewhere, End::kReturn, End::kEscape, End::kFocusCleared}) {
    Fixture t;
    t.open();
    ASSERT_TRUE(t.field->isEditing());
    t.type("new");
    switch (end) {
      case End::kClickElsewhere: {
        CPoint p(300, 200);
        t.f.frame->onMouseDown(p, kLButton);
        break;
      }
      case End::kReturn: t.key(virtKey(VKEY_RETURN)); break;
      case End::kEscape: t.key(virtKey(VKEY_ESCAPE)); break;  // commits like Return
      case End::kFocusCleared: t.f.frame->setFocusView(nullptr); break;
    }
    EXPECT_FALSE(t.field->isEditing()) << static_cast<int>(end);
    EXPECT_EQ(t.field->getText(), "new");
    EXPECT_EQ(t.listener.events, (std::vector<std::string>{"begin", "changed", "end"}))
        << static_cast<int>(end);
    EXPECT_EQ(t.field->getWasReturnPressed(), end == End::kReturn);
  }
}

TEST(TextEdit, UnchangedTextClosesSilentlyAndSuppressedListenerHearsNothing) {
  Fixture t;
  t.open();
  t.key(virtKey(VKEY_BACK));
  t.type("old");  // typed back to what was shown
  t.key(virtKey(VKEY_RETURN));
  EXPECT_FALSE(t.field->isEditing());
  EXPECT_TRUE(t.listener.events.empty());

  // A text with characters the box cannot show (a tab) is not changed by opening and leaving it.
  t.field->setText("a\tb");
  t.open();
  t.key(virtKey(VKEY_RETURN));
  EXPECT_EQ(t.field->getText(), "a\tb");
  EXPECT_TRUE(t.listener.events.empty());

  t.field->suppressListener = true;
  t.open();
  t.type("quiet");
  t.key(virtKey(VKEY_RETURN));
  EXPECT_EQ(t.field->getText(), "quiet");
  EXPECT_EQ(t.listener.events, (std::vector<std::string>{"begin", "end"}));
}

TEST(TextEdit, FullTextCommitsAtOnceTypedOrPasted) {
  Fixture t;
  t.field->maxLength = 3;
  t.open();
  t.type("ab");
  EXPECT_TRUE(t.field->isEditing());
  t.type("c");
  EXPECT_FALSE(t.field->isEditing());
  EXPECT_EQ(t.field->getText(), "abc");
  EXPECT_EQ(t.listener.values.size(), 1u);

  t.open();
  t.paste("123456");
  EXPECT_FALSE(t.field->isEditing());
  EXPECT_EQ(t.field->getText(), "123");
  EXPECT_EQ(t.listener.values.size(), 2u);

  // Without commit when full the text is cut and the edit stays open.
  t.field->commitWhenFull = false;
  t.field->maxLength = 4;
  t.open();
  t.paste("wxyz12");
  EXPECT_EQ(t.boxText(), "wxyz");
  EXPECT_TRUE(t.field->isEditing());
}

TEST(TextEdit, OnlyAllowedCharactersReachTheTextTypedOrPasted) {
  Fixture t;
  t.field->addAllowedCharacters("0123456789abcdefABCDEF");
  t.open();
  t.type("1a");
  t.key(virtKey(VKEY_LEFT));  // the cursor between 1 and a
  t.type("G");                // removed, the cursor stays where the G was typed
  EXPECT_EQ(t.boxText(), "1a");
  EXPECT_EQ(t.field->getPlatformTextEdit()->getCursorPosition(), 1);
  t.type("f");
  EXPECT_EQ(t.boxText(), "1fa");

  t.paste("zz-2b_\xc3\xa9Q");  // only 2 and b survive, the cursor after them
  EXPECT_EQ(t.boxText(), "1f2ba");
  EXPECT_EQ(t.field->getPlatformTextEdit()->getCursorPosition(), 4);

  // A paste of forbidden characters only leaves the text as it was.
  t.key(charKey('a', MODIFIER_CONTROL));
  t.paste("xyz");
  EXPECT_EQ(t.boxText(), "");
  t.key(virtKey(VKEY_ESCAPE));
  EXPECT_EQ(t.field->getText(), "");
  EXPECT_EQ(t.listener.values.size(), 1u);
}

TEST(TextEdit, HookRewritesTheTypedText) {
  RecordingListener listener;
  ToolkitFrame f;
  auto* field = f.add(new ShoutingEdit(kFieldRect, &listener, 1, 1, 12));
  f.frame->setFocusView(field);
  for (char c : std::string("ab")) {
    VstKeyCode k = charKey(c);
    f.frame->onKeyDown(k);
  }
  // Each character is written in capitals and the cursor put at the start before the next.
  EXPECT_EQ(field->getPlatformTextEdit()->getText(), "BA");
  EXPECT_EQ(field->getPlatformTextEdit()->getCursorPosition(), 0);
}

TEST(TextEdit, ParkedValueClosesTheEditAtTheNextDrawWithoutAReport) {
  Fixture t;
  t.open();
  t.type("typed");
  t.field->pendingValue = 0.75f;
  t.field->pendingCommit = true;
  t.field->setDirty(true);
  t.f.idle();
  EXPECT_FALSE(t.field->isEditing());
  EXPECT_FALSE(t.field->pendingCommit);
  EXPECT_EQ(t.field->getText(), "typed");
  EXPECT_FLOAT_EQ(t.field->getValue(), 0.75f);
  EXPECT_TRUE(t.listener.events.empty());
}

TEST(TextEdit, ZoomWhileEditingKeepsTheBoxAndWhatWasTyped) {
  Fixture t;
  t.open();
  t.type("abc");
  t.f.resize(750, 450);
  t.f.idle();
  EXPECT_TRUE(t.field->isEditing());
  EXPECT_EQ(t.boxText(), "abc");
  EXPECT_DOUBLE_EQ(t.field->getFont()->getSize(), 18);
  EXPECT_DOUBLE_EQ(t.field->getViewSize().right, 330);
  EXPECT_TRUE(t.listener.events.empty());
}
