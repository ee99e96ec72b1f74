// The name entry pop-up and the fading notice on an offscreen frame: which names are taken and
// how each way of ending the entry reaches the listener; the notice's hold and fade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/control_recorder.h"
#include "tests/support/toolkit_frame.h"
#include "tests/toolkit/fields_support.h"
#include "ui/snapshots/confirm_name.h"
#include "ui/snapshots/snapshot_names.h"
#include "ui/snapshots/vl_notification.h"
#include "ui/toolkit/vl_new_text_button.h"
#include "ui/toolkit/vl_text_edit.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

constexpr CRect kPopupRect(0, 0, 600, 36);

struct Popup {
  explicit Popup(NameEntryMode mode = NameEntryMode::Save, size_t nameLimit = 251) {
    popup = new ConfirmName(kPopupRect, 1.f, &listener, nullptr);
    popup->setMode(mode);
    popup->setNameLimit(nameLimit);
    f.add(popup);
    f.idle();
  }
  void type(const std::string& text) {
    for (char c : text) {
      VstKeyCode k = charKey(static_cast<unsigned char>(c));
      f.frame->onKeyDown(k);
    }
  }
  void key(uint8 virt) {
    VstKeyCode k = virtKey(virt);
    f.frame->onKeyDown(k);
  }
  void click(const CView* view) { click(view->getViewSize().getCenter()); }
  void click(CPoint p) {
    f.frame->onMouseMoved(p, 0);
    f.frame->onMouseDown(p, kLButton);
    f.frame->onMouseUp(p, kLButton);
    f.clock.advance(1000);  // the next click is no double-click
  }
  bool fieldEditing() const {
    return f.frame->getFocusView() == popup->nameField() && popup->nameField()->isEditing();
  }
  std::vector<int32_t> tags() const {
    std::vector<int32_t> out;
    for (const auto& r : listener.reports) out.push_back(r.tag);
    return out;
  }

  ControlRecorder listener;  // outlives the frame
  ToolkitFrame f{600, 300};
  ConfirmName* popup = nullptr;
};

enum class Trigger { OkClick, Return, Escape, ClickElsewhere, CancelClick };
const char* triggerName(Trigger t) {
  switch (t) {
    case Trigger::OkClick: return "OK click";
    case Trigger::Return: return "Return";
    case Trigger::Escape: return "Escape";
    case Trigger::ClickElsewhere: return "click elsewhere";
    case Trigger::CancelClick: return "cancel click";
  }
  return "";
}

// Every name against every way of ending the entry. A good name is taken by OK, the OK button or
// Return in the field; Escape, a click elsewhere or cancel end the entry. A refused name keeps
// the field open with the focus, whatever ended the typing, except cancel.
TEST(NameEntry, NamesAgainstTriggers) {
  const std::vector<std::pair<std::string, bool>> names = {
      {"Live Set", true}, {"a.b", true},  {"gig-2024_v2", true}, {"a/b", false},
      {"a\\b", false},    {"x:y", false}, {"why?", false},       {"\"q\"", false},
      {"<a", false},      {"b>", false},  {"a|b", false},        {".hidden", false},
      {"..", false},
  };
  for (const auto& [name, good] : names) {
    for (Trigger trigger : {Trigger::OkClick, Trigger::Return, Trigger::Escape,
                            Trigger::ClickElsewhere, Trigger::CancelClick}) {
      SCOPED_TRACE(name + " / " + triggerName(trigger));
      Popup p;
      ASSERT_TRUE(p.fieldEditing());
      EXPECT_TRUE(p.popup->isFinished());
      p.type(name);
      switch (trigger) {
        case Trigger::OkClick: p.click(p.popup->okButton()); break;
        case Trigger::Return: p.key(VKEY_RETURN); break;
        case Trigger::Escape: p.key(VKEY_ESCAPE); break;
        case Trigger::ClickElsewhere: p.click(CPoint(300, 200)); break;
        case Trigger::CancelClick: p.click(p.popup->cancelButton()); break;
      }
      p.f.tick(5);
      std::vector<int32_t> expected;
      if (trigger == Trigger::CancelClick ||
          (good && (trigger == Trigger::Escape || trigger == Trigger::ClickElsewhere))) {
        expected = {ConfirmName::kCancelTag};
      } else if (good) {
        expected = {ConfirmName::kOkTag};
      }
      EXPECT_EQ(p.tags(), expected);
      if (!good && trigger != Trigger::CancelClick) {
        EXPECT_TRUE(p.fieldEditing()) << "the field has the focus again";
        EXPECT_EQ(p.popup->nameField()->typedText(), name);
      }
      if (good && !expected.empty() && expected[0] == ConfirmName::kOkTag) {
        EXPECT_EQ(p.popup->enteredName(), name);
      }
    }
  }
}

// OK with nothing typed does nothing; the rename entry starts empty and says "rename".
TEST(NameEntry, EmptyNameAndRenameMode) {
  Popup save;
  EXPECT_STREQ(save.popup->okButton()->getCaption(), "save");
  save.click(save.popup->okButton());
  save.f.tick(5);
  EXPECT_TRUE(save.listener.reports.empty());
  EXPECT_TRUE(save.fieldEditing());

  Popup rename(NameEntryMode::Rename);
  EXPECT_STREQ(rename.popup->okButton()->getCaption(), "rename");
  EXPECT_EQ(rename.popup->enteredName(), "");
}

// The field stops at the name limit (the room the snapshot folder's path leaves); a name that
// holds a control character, however it got into the field, is refused like a slash.
TEST(NameEntry, TheFieldStopsAtTheLimitAndControlCharactersAreRefused) {
  Popup p(NameEntryMode::Save, 12);
  p.type("a name far too long for the folder");
  EXPECT_EQ(p.popup->nameField()->typedText(), "a name far t");
  p.key(VKEY_RETURN);
  p.f.tick(5);
  EXPECT_EQ(p.tags(), std::vector<int32_t>{ConfirmName::kOkTag});
  EXPECT_EQ(p.popup->enteredName(), "a name far t");

  for (const char* name : {"tab\there", "line\nfeed", "bell\a"}) {
    SCOPED_TRACE(name);
    Popup q;
    q.f.frame->setFocusView(nullptr);
    q.popup->nameField()->setText(name);
    q.click(q.popup->okButton());
    q.f.tick(5);
    EXPECT_TRUE(q.listener.reports.empty());
    EXPECT_EQ(checkSnapshotName(name), SnapshotNameCheck::Refused);
  }
}

// A new size rebuilds the pop-up: the field's loss of the focus then is no answer.
TEST(NameEntry, ARebuildIsNoAnswer) {
  Popup p;
  p.type("Half typed");
  p.popup->setViewRect(CRect(0, 0, 900, 54), true, true);
  p.f.tick(5);
  EXPECT_TRUE(p.listener.reports.empty());
}

struct Notice {
  Notice() {
    notice = f.add(new VLNotification(CRect(0, 270, 600, 300), 1.f));
    f.idle();
  }
  // The band's colour in the middle of the notice's left end.
  CColor band() {
    f.idle();
    return f.pixel(3, 285);
  }
  ToolkitFrame f{600, 300};
  VLNotification* notice;
};

// A message shows at once, holds two seconds, then fades 0.05 per 20 ms and is gone from the
// tick at which its level reaches 0.1 (the 18th); a second message restarts the hold.
TEST(Notification, HoldAndFade) {
  Notice n;
  EXPECT_EQ(n.band(), kBlackCColor) << "nothing shows before a message";
  n.notice->showMessage("Snapshot Saved");
  EXPECT_EQ(n.band(), VLNotification::kBand);
  EXPECT_EQ(n.notice->getText(), "Snapshot Saved");
  n.f.tick(1999);
  EXPECT_DOUBLE_EQ(n.notice->fadeLevel(), 1.0);
  n.f.tick(1);
  EXPECT_NEAR(n.notice->fadeLevel(), 0.95, 1e-9);
  n.f.tick(20 * 10);
  n.notice->showMessage("Snapshot Deleted");
  n.f.idle();
  n.f.tick(1999);
  EXPECT_DOUBLE_EQ(n.notice->fadeLevel(), 1.0) << "the second message holds again";
  n.f.tick(1);
  for (int t = 2; t <= 17; ++t) n.f.tick(20);
  EXPECT_NE(n.band(), kBlackCColor) << "still shown after 17 ticks";
  n.f.tick(20);
  EXPECT_EQ(n.band(), kBlackCColor) << "gone at the 18th";
  for (int t = 0; t < 5; ++t) n.f.tick(20);
  EXPECT_EQ(n.notice->fadeLevel(), 0.0);
  EXPECT_FALSE(n.notice->getMeterTimer()->isRunning());
}

TEST(Notification, AHiddenNoticeOnlyTakesTheText) {
  Notice n;
  n.notice->setShown(false);
  n.notice->showMessage("Snapshot Renamed");
  n.f.tick(100);
  EXPECT_EQ(n.notice->fadeLevel(), 0.0);
  n.notice->setShown(true);
  n.f.idle();
  EXPECT_EQ(n.notice->getText(), "Snapshot Renamed");
  EXPECT_EQ(n.band(), kBlackCColor);
}

}  // namespace
}  // namespace zd::test
