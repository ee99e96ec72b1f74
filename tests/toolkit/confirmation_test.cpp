#include "ui/toolkit/vl_confirmation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/button_rig.h"
#include "tests/support/mouse_script.h"
#include "tests/support/question_answers.h"
#include "tests/support/toolkit_frame.h"
#include "ui/toolkit/vl_button.h"
#include "ui/toolkit/vl_control_tags.h"

using namespace VSTGUI;
using zd::test::MouseScript;
using zd::test::ToolkitFrame;

namespace {

// Records who was told what, in order, in one shared log.
class LoggingListener : public IControlListener {
 public:
  LoggingListener(std::string name, std::vector<std::string>* log)
      : name_(std::move(name)), log_(log) {}
  void valueChanged(CControl* control) override {
    log_->push_back(name_ + ":" + std::to_string(control->getTag()));
    if (onChange) onChange(control);
  }
  std::function<void(CControl*)> onChange;

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

std::string told(const char* who, int32_t tag) {
  return std::string(who) + ":" + std::to_string(tag);
}

constexpr int32_t kResetTag = 77;

class ConfirmationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    overlay = f.add(new VLConfirmation(CRect(0, 0, 400, 200), &overlayListener, 1.f));
    resetButton = new CControl(CRect(0, 0, 10, 10), nullptr, kResetTag);
  }
  void TearDown() override { resetButton->forget(); }
  // The centre of a button in frame coordinates.
  CPoint centre(const CView* button) { return button->getViewSize().getCenter(); }

  ToolkitFrame f{400, 200};
  std::vector<std::string> log;
  LoggingListener overlayListener{"overlay", &log};
  LoggingListener page{"page", &log};
  VLConfirmation* overlay = nullptr;
  CControl* resetButton = nullptr;
};

TEST_F(ConfirmationTest, OkAnswersZeroOnReleaseAndTellsTheOverlayFirst) {
  overlay->prompt(resetButton, &page, "Reset this input?");
  EXPECT_STREQ(overlay->getMessageLabel()->getPendingText(), "Reset this input?");
  const CPoint ok = centre(overlay->getOkButton());
  MouseScript mouse{f.frame};
  mouse.down(ok.x, ok.y);
  EXPECT_TRUE(log.empty()) << "OK answers on release";
  mouse.up(ok.x, ok.y);
  EXPECT_EQ(log, (std::vector<std::string>{told("overlay", zd::kOkTag), told("page", kResetTag)}));
  EXPECT_EQ(overlay->getAnswer(), VLConfirmation::kOk);
  EXPECT_FALSE(overlay->getCancelButton()->getMouseEnabled()) << "no second answer";
}

// A press on OK slid off it and released elsewhere is no answer: nobody is told, both buttons
// still take a click, and a click on OK then answers.
TEST_F(ConfirmationTest, AnOkSlidOffIsNoAnswer) {
  overlay->prompt(resetButton, &page, "Reset this input?");
  const CPoint ok = centre(overlay->getOkButton());
  MouseScript mouse{f.frame};
  mouse.down(ok.x, ok.y);
  for (int step = 1; step <= 4; ++step) mouse.move(ok.x + 25 * step, ok.y - 10 * step, kLButton);
  mouse.up(ok.x + 100, ok.y - 40);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(overlay->getOkButton()->getMouseEnabled());
  EXPECT_TRUE(overlay->getCancelButton()->getMouseEnabled());
  mouse.down(ok.x, ok.y);
  mouse.up(ok.x, ok.y);
  EXPECT_EQ(log, (std::vector<std::string>{told("overlay", zd::kOkTag), told("page", kResetTag)}));
  EXPECT_EQ(overlay->getAnswer(), VLConfirmation::kOk);
}

TEST_F(ConfirmationTest, CancelAnswersOneOnPressAndTellsThePageOnlyWhenAsked) {
  struct Case {
    bool notifyOnCancel;
    std::vector<std::string> expected;
  };
  for (const Case& c : {Case{true, {told("overlay", zd::kCancelTag), told("page", kResetTag)}},
                        Case{false, {told("overlay", zd::kCancelTag)}}}) {
    // A click of its own: a press soon after the last answer, at its place, would be the rest of
    // the click that answered, which the question keeps.
    f.tick(800);
    log.clear();
    overlay->getOkButton()->setMouseEnabled(true);
    overlay->notifyOnCancel = c.notifyOnCancel;
    overlay->prompt(resetButton, &page, "Overwrite?");
    const CPoint cancel = centre(overlay->getCancelButton());
    MouseScript{f.frame}.down(cancel.x, cancel.y);
    EXPECT_EQ(log, c.expected) << "notify on cancel " << c.notifyOnCancel;
    EXPECT_EQ(overlay->getAnswer(), VLConfirmation::kCancel);
    EXPECT_FALSE(overlay->getOkButton()->getMouseEnabled());
    MouseScript{f.frame}.up(cancel.x, cancel.y);
  }
}

TEST_F(ConfirmationTest, WithoutAPromptOnlyTheOverlayHearsTheAnswer) {
  zd::test::answerOk(overlay);
  EXPECT_EQ(log, std::vector<std::string>{told("overlay", zd::kOkTag)});
  overlay->prompt(nullptr, &page, nullptr);
  overlay->valueChanged(overlay->getCancelButton());
  EXPECT_EQ(log.back(), told("overlay", zd::kCancelTag));
  EXPECT_EQ(log.size(), 2u);
}

// The overlay's listener removes the overlay as it hears the answer, as the pages do: the page is
// still told, with a control the overlay no longer holds.
TEST_F(ConfirmationTest, AnOverlayRemovedByItsListenerStillTellsThePage) {
  overlay->prompt(resetButton, &page, "Reset?");
  overlayListener.onChange = [&](CControl*) { f.frame->removeView(overlay); };
  page.onChange = [&](CControl* c) { EXPECT_EQ(c->getTag(), kResetTag); };
  const CPoint ok = centre(overlay->getOkButton());
  MouseScript mouse{f.frame};
  mouse.down(ok.x, ok.y);
  mouse.up(ok.x, ok.y);
  EXPECT_EQ(log, (std::vector<std::string>{told("overlay", zd::kOkTag), told("page", kResetTag)}));
  f.idle();
}

// The question asked by a button that lies where its OK comes, over a window with another button
// beside it: until it is answered the question takes every click, wheel and key of the window.
// Only OK's release answers OK, only Cancel or Escape answers Cancel, and once answered the
// question answers nothing more; unanswered it reads as no answer.
TEST(ConfirmationModal, OnlyItsButtonsAnswerAndNothingBeneathHearsAClick) {
  ToolkitFrame f{600, 200};
  std::vector<std::string> log;
  LoggingListener page{"page", &log};
  LoggingListener window{"window", &log};
  VLConfirmation* question = nullptr;
  // Where OK is drawn over a 400 x 200 window part.
  const CRect okRect = [] {
    ToolkitFrame probe{400, 200};
    return probe.add(new VLConfirmation(CRect(0, 0, 400, 200), nullptr, 1.f))
        ->getOkButton()
        ->getViewSize();
  }();
  auto* asker =
      f.add(new VLButton(okRect, &window, kResetTag, 1.f, nullptr, nullptr, nullptr, nullptr));
  auto* beside = f.add(
      new VLButton(CRect(450, 50, 550, 150), &window, 5, 1.f, nullptr, nullptr, nullptr, nullptr));
  window.onChange = [&](CControl* c) {
    if (c != asker || question) return;
    question = f.add(new VLConfirmation(CRect(0, 0, 400, 200), nullptr, 1.f));
    question->prompt(asker, &page, "Reset?");
  };
  MouseScript mouse{f.frame};
  const CPoint at = okRect.getCenter();
  // A double click on the asking button: the first click asks, the second lands on OK.
  mouse.down(at.x, at.y);
  ASSERT_NE(question, nullptr);
  mouse.up(at.x, at.y);
  mouse.down(at.x, at.y);
  mouse.up(at.x, at.y);
  // A click beside the question, the wheel and Return.
  const CPoint away = beside->getViewSize().getCenter();
  mouse.down(away.x, away.y);
  mouse.up(away.x, away.y);
  mouse.wheel(away.x, away.y, 1.f);
  VstKeyCode enter;
  enter.virt = VKEY_RETURN;
  EXPECT_EQ(f.frame->onKeyDown(enter), 1);
  EXPECT_EQ(log, std::vector<std::string>{told("window", kResetTag)}) << "only the asking click";
  EXPECT_EQ(question->getAnswer(), VLConfirmation::kNoAnswer);
  EXPECT_EQ(beside->getValue(), 0.f);

  // Later, a click on OK answers; Escape and Cancel then answer nothing more.
  f.tick(800);
  mouse.down(at.x, at.y);
  mouse.up(at.x, at.y);
  EXPECT_EQ(question->getAnswer(), VLConfirmation::kOk);
  VstKeyCode escape;
  escape.virt = VKEY_ESCAPE;
  f.frame->onKeyDown(escape);
  question->valueChanged(question->getCancelButton());
  EXPECT_EQ(log, (std::vector<std::string>{told("window", kResetTag), told("page", kResetTag)}));
  EXPECT_EQ(question->getAnswer(), VLConfirmation::kOk);
  // Answered, the question gives the window back.
  mouse.down(away.x, away.y);
  EXPECT_EQ(log.back(), told("window", 5));
}

// A notice laid over the window after the question came covers it: a click where OK lies
// beneath the notice answers nothing and brings the question back on top; a click on OK then
// answers.
TEST_F(ConfirmationTest, ACoveredQuestionComesBackOnTopAtAClick) {
  overlay->prompt(resetButton, &page, "Reset?");
  f.add(new CViewContainer(CRect(0, 0, 400, 200)));  // the notice
  const CPoint ok = centre(overlay->getOkButton());
  MouseScript mouse{f.frame};
  mouse.down(ok.x, ok.y);
  mouse.up(ok.x, ok.y);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(overlay->getAnswer(), VLConfirmation::kNoAnswer);
  EXPECT_EQ(f.frame->getView(f.frame->getNbViews() - 1), overlay) << "the question stays covered";
  f.tick(800);
  mouse.down(ok.x, ok.y);
  mouse.up(ok.x, ok.y);
  EXPECT_EQ(overlay->getAnswer(), VLConfirmation::kOk);
}

TEST_F(ConfirmationTest, EscapeAnswersCancel) {
  overlay->prompt(resetButton, &page, "Reset?");
  EXPECT_EQ(overlay->getAnswer(), VLConfirmation::kNoAnswer);
  VstKeyCode escape;
  escape.virt = VKEY_ESCAPE;
  EXPECT_EQ(f.frame->onKeyDown(escape), 1);
  EXPECT_EQ(overlay->getAnswer(), VLConfirmation::kCancel);
  EXPECT_EQ(log,
            (std::vector<std::string>{told("overlay", zd::kCancelTag), told("page", kResetTag)}));
}

TEST_F(ConfirmationTest, TheQuestionSurvivesARebuildAndIsCutToTheLabelsLength) {
  overlay->prompt(resetButton, &page, "Delete the snapshot?");
  overlay->setViewRect(CRect(0, 0, 300, 150), true, true);
  EXPECT_EQ(overlay->getMessageLabel()->getText(), "Delete the snapshot?");
  const std::string longQuestion(3000, 'q');
  overlay->prompt(resetButton, &page, longQuestion.c_str());
  EXPECT_EQ(std::string(overlay->getQuestion()).size(), VLTextLabel::kMaxTextLength);
}

}  // namespace
