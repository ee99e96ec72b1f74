// What a question keeps of the clicks around its answer, on an offscreen frame with the question
// over the left of the window and, beside it, a button that asks it and a view that hears the
// pointer: the rest of the click that answered ends at that click's release, and an answer by a
// key keeps nothing of the click before it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/gui_frame_fixture.h"
#include "tests/support/mouse_script.h"
#include "tests/support/toolkit_frame.h"
#include "ui/toolkit/vl_button.h"
#include "ui/toolkit/vl_confirmation.h"

using namespace VSTGUI;
using zd::test::MouseScript;
using zd::test::RecordingView;
using zd::test::ToolkitFrame;
using Log = std::vector<std::string>;

namespace {

constexpr int32_t kAskTag = 9;

class QuestionClicks : public ::testing::Test, public IControlListener {
 protected:
  QuestionClicks() {
    asker = f.add(new VLButton(CRect(450, 20, 550, 90), this, kAskTag, 1.f, nullptr, nullptr,
                               nullptr, nullptr));
    beside = f.add(new RecordingView(CRect(450, 110, 550, 180), "beside", &log));
  }
  // The asking button's click asks the question; it holds the window until it is answered.
  void valueChanged(CControl* control) override {
    log.push_back("asked");
    if (!question) ask(control);
  }
  void ask(CControl* control) {
    question = f.add(new VLConfirmation(CRect(0, 0, 400, 200), nullptr, 1.f));
    question->prompt(control, nullptr, "Reset?");
  }
  static CPoint centre(const CView* view) { return view->getViewSize().getCenter(); }
  Log hovers() const {
    Log out;
    for (const std::string& e : log)
      if (e == "beside:enter" || e == "beside:hover") out.push_back(e);
    return out;
  }

  Log log;  // outlives the frame, whose close still tells views
  ToolkitFrame f{600, 200};
  MouseScript mouse{f.frame};
  VLConfirmation* question = nullptr;
  VLButton* asker = nullptr;
  RecordingView* beside = nullptr;
};

// The asking button is clicked, and the question that came is answered by Escape; a click on the
// button soon after, at the same place, is a click of its own: the button hears it.
TEST_F(QuestionClicks, AnAnswerByAKeyKeepsNothingOfALaterClick) {
  const CPoint at = centre(asker);
  mouse.down(at.x, at.y);
  mouse.up(at.x, at.y);
  ASSERT_NE(question, nullptr) << "the click did not ask";
  VstKeyCode escape;
  escape.virt = VKEY_ESCAPE;
  f.frame->onKeyDown(escape);
  ASSERT_EQ(question->getAnswer(), VLConfirmation::kCancel);
  log.clear();
  f.tick(100);  // well within the double-click interval of the asking click
  mouse.down(at.x, at.y);
  mouse.up(at.x, at.y);
  EXPECT_EQ(log, Log{"asked"}) << "the click after the answer reached nothing";
}

// The click that answers is the question's until its release (OK answers at the release, Cancel
// at the press); after it, the pointer's moves reach the views beside the question again.
TEST_F(QuestionClicks, TheRestOfTheAnsweringClickEndsAtItsRelease) {
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    f.tick(800);                                  // a click of its own
    if (question) f.frame->removeView(question);  // the answered question went
    ask(asker);
    log.clear();
    const CPoint answer = centre(ok ? question->getOkButton() : question->getCancelButton());
    const CPoint over = centre(beside);
    mouse.down(answer.x, answer.y);
    mouse.move(answer.x + 1, answer.y + 1, kLButton);
    mouse.up(answer.x + 1, answer.y + 1);
    ASSERT_EQ(question->getAnswer(), ok ? VLConfirmation::kOk : VLConfirmation::kCancel);
    mouse.move(over.x, over.y);
    EXPECT_EQ(hovers(), (Log{"beside:enter", "beside:hover"})) << "the moves reach nothing";
    mouse.move(answer.x, answer.y);  // off again
  }
}

}  // namespace
