// The questions that guard a loss, in the window end to end: MORE's input reset, the factory
// reset (from the firmware page and from the Settings page), the stranded ZD's retry (after error
// 8 and after error 11), the recovery of a model that is not the one open, and a snapshot's delete
// and overwrite. While a question is open it takes every click and key of the window: a double
// click on the control that asked, a second click on it later, a click on X or on another
// control, Return, and a press on OK slid off and released elsewhere all answer nothing: the box
// gets nothing, no board or file is written, no page closes, and the question is still drawn. A
// click on OK then does what it guards, once. The click that answers is the question's: a double
// click on OK or Cancel reaches nothing beneath, also once the question went between its two
// presses. A request that no click made (a box asking for the firmware page, a bootloader come
// up) starts nothing under the recovery question.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "device/catalogue.h"
#include "device/device_model.h"
#include "device/model_layout.h"
#include "firmware/device_type.h"
#include "firmware/firmware_updater.h"
#include "firmware/firmware_versions.h"
#include "platform/gui/ctimer.h"
#include "platform/os/clock.h"
#include "sim/sim_bootloader.h"
#include "tests/editor/firmware_window_rig.h"
#include "tests/editor/kept_snapshot.h"
#include "tests/editor/window_box_fixture.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/manual_clock.h"
#include "tests/support/test_pictures.h"
#include "ui/artwork/vl_open_tile_selector.h"
#include "ui/artwork/vl_selector_tile.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/options_page.h"
#include "ui/editor/settings_panel.h"
#include "ui/editor/snapshot_page_link.h"
#include "ui/snapshots/preset_list.h"
#include "ui/snapshots/preset_manager.h"
#include "ui/toolkit/vl_beauty_button.h"
#include "ui/toolkit/vl_confirmation.h"
#include "ui/toolkit/vl_fw_button.h"
#include "ui/toolkit/vl_text_button.h"

using namespace VSTGUI;
namespace fs = std::filesystem;

namespace zd::test {
namespace {

constexpr int kZd = 0;   // model index of type code 513
constexpr int kZdx = 2;  // model index of type code 515
constexpr int kFourthColourProductId = 0x0473;

// The window of either program with one box of its own; the firmware rig outlives the window.
class GuardedQuestionTest : public FirmwareWindowRig, public WindowBoxTest {
 public:
  explicit GuardedQuestionTest(bool standalone) : WindowBoxTest(options(standalone)) {}
  void TearDown() override { finish(); }

  static EditorHarness::Options options(bool standalone) {
    EditorHarness::Options o;
    o.standalone = standalone;
    return o;
  }

  // The open question: the window's own, the snapshot page's or the firmware page's.
  VLConfirmation* question() {
    if (e().pendingQuestion) return e().pendingQuestion;
    if (e().snapshotPage && e().snapshotPage->confirmation())
      return e().snapshotPage->confirmation();
    return e().firmwarePage ? e().firmwarePage->recoveryConfirmation() : nullptr;
  }
  // The view's centre and rectangle in frame coordinates.
  CPoint centre(CView* view) {
    CPoint p = view->getViewSize().getCenter();
    return view->localToFrame(p);
  }
  CRect inFrame(CView* view) {
    CPoint topLeft = view->getViewSize().getTopLeft();
    view->localToFrame(topLeft);
    return CRect(topLeft, view->getViewSize().getSize());
  }
  void clickAt(CPoint p) {
    h.frame()->onMouseMoved(p, CButtonState());
    h.frame()->onMouseDown(p, CButtonState(kLButton));
    h.frame()->onMouseUp(p, CButtonState(kLButton));
  }
  // Whether the whole window, drawn now, shows the text.
  bool drawn(const std::string& text) {
    DrawnTexts texts;
    h.frame()->drawAll();
    return texts.contains(text);
  }
  int count(CommandCode code) { return int(EditorHarness::commands(*box, code).size()); }
  // Which of the pages that questions are asked on the window shows: the firmware page, the
  // snapshot page, the Settings page.
  std::vector<bool> pagesShown() {
    return {page() != nullptr, e().snapshotPage != nullptr, e().optionsPage != nullptr};
  }

  // ---- The firmware page.
  FirmwareUpdater* page() const { return h.editor().firmwarePage; }
  // The window started with the boxes plugged so far, wired to the rig.
  void startWithFirmware() {
    ASSERT_TRUE(h.start());
    wire(e());
    ASSERT_TRUE(h.settle());
  }
  // The settings panel's firmware button, as the user reaches it: the firmware label first.
  void openFirmwarePage() {
    if (!e().settingsPanel) h.setValue("vers", 1.f);
    ASSERT_TRUE(e().settingsPanel && e().settingsPanel->firmwareButton);
    e().settingsPanel->firmwareButton->setValue(1.f);
    e().valueChanged(e().settingsPanel->firmwareButton);
    ASSERT_TRUE(h.idleUntil([&] { return page() != nullptr; }));
    ASSERT_TRUE(h.settle());
  }
  // A ZD behind with a firmware file of one block, its page open; UPDATE ends in the error,
  // with the ZD left in its bootloader or looking back at work. No box comes back from a board
  // written afterwards: the runs wait for none.
  void updateTheZdUntilError(const std::function<void(sim::SimBox&)>& onReboot,
                             FirmwareErrorCode error) {
    timing.returnWaitMs = 0;
    makeProgrammer();
    addBytes(zdProgram, 0, 64);
    writeFirmwareFile("ZD/RED.hex", zdProgram);
    auto zd = h.plug(kZd, 0, {2, 9, 0, 0});
    onReboot(*zd);
    ASSERT_NO_FATAL_FAILURE(startWithFirmware());
    ASSERT_NO_FATAL_FAILURE(openFirmwarePage());
    h.setValue("updt", 1.f);
    const std::string text = firmwareErrorText(uint8_t(error));
    ASSERT_TRUE(h.idleUntil(
        [&] { return page() != nullptr && page()->statusText() == text && !programmer->busy(); }));
  }
  // The stranded ZD's retry shows (one bootloader on the bus may be the ZD); its button is where
  // the user clicks.
  void retryShown() {
    ASSERT_TRUE(h.idleUntil([&] {
      return page() != nullptr && page()->strandedShown() == 513 &&
             page()->strandedAdvice().empty() && page()->retryButton() &&
             page()->retryButton()->isShown();
    }));
    ASSERT_TRUE(h.settle());
    askAt = centre(page()->retryButton());
  }
  // How many times the ZD's program went into the ZDT's board.
  int programmedIntoTheZdt() const {
    if (!zdt) return 0;
    const std::vector<uint32_t> blocks = zdt->blockAddresses();
    return int(std::count(blocks.begin(), blocks.end(), 0u));
  }

  CPoint askAt;  // where one click asks the question
  KeptSnapshot kept;
  Program zdProgram;
  std::shared_ptr<sim::SimBootloader> zdt;  // a ZDT's bootloader, the same size as the ZD's
};

// A question that guards a loss: how the user comes to the click that asks it, and how many
// times what it guards was done.
struct GuardedQuestion {
  const char* name;
  std::function<void(GuardedQuestionTest&)> prepare;
  std::function<int(GuardedQuestionTest&)> done;
  bool guardsAnUpdate = false;  // what it guards starts through UPDATE (a recorded start)
};

const GuardedQuestion kQuestions[] = {
    {"MoreInputReset",
     [](GuardedQuestionTest& t) {
       ASSERT_NO_FATAL_FAILURE(t.start());
       ASSERT_NO_FATAL_FAILURE(t.configure(0, 1));
       t.h.click("MORE");
       ASSERT_TRUE(t.e().tilePopup);
       TileRecord* reset = t.e().moreSelector->findTile(11);
       ASSERT_TRUE(reset && reset->tileView);
       t.askAt = t.centre(reset->tileView->getNameLabel());
     },
     [](GuardedQuestionTest& t) { return t.count(CommandCode::ResetInput); }},
    {"FactoryReset",
     [](GuardedQuestionTest& t) {
       ASSERT_NO_FATAL_FAILURE(t.start());
       t.wire(t.e());
       ASSERT_NO_FATAL_FAILURE(t.openFirmwarePage());
       t.askAt = t.h.centreOf("wipe");
     },
     [](GuardedQuestionTest& t) { return t.count(CommandCode::FactoryReset); }},
    {"SettingsFactoryReset",
     [](GuardedQuestionTest& t) {
       ASSERT_NO_FATAL_FAILURE(t.start());
       t.wire(t.e());
       t.h.click("OPT");
       ASSERT_TRUE(t.h.idleUntil([&] { return t.e().optionsPage != nullptr; }));
       ASSERT_TRUE(t.h.settle());
       t.askAt = t.centre(t.e().optionsPage->factoryResetButton);
     },
     [](GuardedQuestionTest& t) { return t.count(CommandCode::FactoryReset); }},
    // UPDATE on a ZD whose reboot brings up its own bootloader and a ZDT's: error 8. With the
    // ZD's unplugged, the ZDT's may be the ZD: the retry asks first.
    {"RetryAfterSeveralBootloaders",
     [](GuardedQuestionTest& t) {
       auto own = sim::SimBootloader::forTypeCode(513);
       t.zdt = sim::SimBootloader::forTypeCode(514);
       ASSERT_NO_FATAL_FAILURE(t.updateTheZdUntilError(
           [&](sim::SimBox& zd) {
             zd.setRebootHook([&bus = t.h.bus(), own, zdt = t.zdt] {
               own->plugInto(bus);
               zdt->plugInto(bus);
             });
           },
           FirmwareErrorCode::SeveralBootloaders));
       t.h.bus().unplug(own);
       ASSERT_NO_FATAL_FAILURE(t.retryShown());
     },
     [](GuardedQuestionTest& t) { return t.programmedIntoTheZdt(); }},
    // UPDATE on a ZD that comes back running its program: error 11. A ZDT's bootloader that
    // comes up later may be the ZD: the retry asks first.
    {"RetryAfterTheBoxCameBack",
     [](GuardedQuestionTest& t) {
       ASSERT_NO_FATAL_FAILURE(t.updateTheZdUntilError(
           [&](sim::SimBox& zd) {
             zd.setRebootHook([&bus = t.h.bus()] {
               auto back = sim::SimBox::make(kZd, 0, {2, 9, 0, 1});
               back->attach(&bus);
               bus.plug(back);
               hidManager().rescanRequested = 1;
             });
           },
           FirmwareErrorCode::AlikeBoxCameBack));
       t.zdt = sim::SimBootloader::forTypeCode(514);
       t.zdt->plugInto(t.h.bus());
       ASSERT_NO_FATAL_FAILURE(t.retryShown());
     },
     [](GuardedQuestionTest& t) { return t.programmedIntoTheZdt(); }},
    // "Recover Device" for a ZD while a ZDX is the box open: the page asks first.
    {"RecoveryOfAnotherModel",
     [](GuardedQuestionTest& t) {
       t.runUpdates = false;
       t.box = t.h.plug(kZdx, 0, {2, 9, 4, 6});
       ASSERT_NO_FATAL_FAILURE(t.startWithFirmware());
       ASSERT_NO_FATAL_FAILURE(FirmwareWindowRig::openServicePageFor(t.h, 513));
       ASSERT_TRUE(t.h.settle());
       ASSERT_TRUE(t.page()->updateButton()->isShown());
       t.askAt = t.centre(t.page()->updateButton());
     },
     [](GuardedQuestionTest& t) { return int(t.starts.size()); }, true},
    {"SnapshotDelete",
     [](GuardedQuestionTest& t) {
       ASSERT_NO_FATAL_FAILURE(t.start());
       ASSERT_NO_FATAL_FAILURE(t.kept.make(t.h, WindowBoxTest::kExtendedModel));
       t.askAt = t.kept.iconAt(t.h, PresetList::kDeleteIcon);
     },
     [](GuardedQuestionTest& t) { return fs::exists(t.kept.file()) ? 0 : 1; }},
    {"SnapshotOverwrite",
     [](GuardedQuestionTest& t) {
       ASSERT_NO_FATAL_FAILURE(t.start());
       ASSERT_NO_FATAL_FAILURE(t.kept.make(t.h, WindowBoxTest::kExtendedModel));
       // What the box holds changes, so that a capture would change the file.
       t.send(CommandCode::SetChannel, 9.f / 15.f);
       ASSERT_TRUE(t.h.settle());
       t.askAt = t.kept.iconAt(t.h, PresetList::kOverwriteIcon);
     },
     [](GuardedQuestionTest& t) {
       return t.kept.bytes() != t.kept.saved ? t.count(CommandCode::RequestSnapshot) : 0;
     }},
};

std::string questionName(const GuardedQuestion& q) { return q.name; }
void PrintTo(const GuardedQuestion& q, std::ostream* os) { *os << q.name; }

// ---- A press on OK slid off it answers nothing.

class SlidOffQuestion : public GuardedQuestionTest,
                        public ::testing::WithParamInterface<GuardedQuestion> {
 public:
  SlidOffQuestion() : GuardedQuestionTest(false) {}
};

TEST_P(SlidOffQuestion, AnOkSlidOffAnswersNothingAndAClickStillConfirms) {
  ASSERT_NO_FATAL_FAILURE(GetParam().prepare(*this));
  if (box) box->clearWritten();
  clickAt(askAt);
  VLConfirmation* asked = question();
  ASSERT_NE(asked, nullptr);
  const std::string text = asked->getQuestion();
  ASSERT_TRUE(h.settle());

  // Pressed on OK, slid off it to the question's middle and released there.
  CPoint ok = centre(asked->getOkButton());
  CPoint away = centre(asked);
  h.frame()->onMouseMoved(ok, CButtonState());
  h.frame()->onMouseDown(ok, CButtonState(kLButton));
  for (int step = 1; step <= 5; ++step) {
    CPoint p(ok.x + (away.x - ok.x) * step / 5, ok.y + (away.y - ok.y) * step / 5);
    h.frame()->onMouseMoved(p, CButtonState(kLButton));
  }
  h.frame()->onMouseUp(away, CButtonState(kLButton));
  ASSERT_TRUE(h.settle());
  for (int i = 0; i < 20; ++i) h.idle();  // time for an answered question to go
  EXPECT_EQ(GetParam().done(*this), 0) << "the slide-off answered OK";
  ASSERT_EQ(question(), asked) << "the question went";
  EXPECT_TRUE(drawn(text)) << "the question is no longer drawn";
  EXPECT_TRUE(drawn("OK"));
  EXPECT_TRUE(
      h.frame()->renderToPNG(picturePath(std::string("slid_off_") + GetParam().name + ".png")));

  // A click on OK confirms.
  clickAt(centre(asked->getOkButton()));
  EXPECT_TRUE(h.idleUntil([&] { return GetParam().done(*this) > 0; })) << "OK did not confirm";
}

INSTANTIATE_TEST_SUITE_P(Questions, SlidOffQuestion, ::testing::ValuesIn(kQuestions),
                         [](const ::testing::TestParamInfo<GuardedQuestion>& info) {
                           return questionName(info.param);
                         });

// ---- Every click and key of the window goes to the open question.

struct QuestionInWindow {
  GuardedQuestion question;
  bool standalone;
};

void PrintTo(const QuestionInWindow& q, std::ostream* os) {
  *os << q.question.name << (q.standalone ? " in the standalone window" : " in the plug-in's");
}

std::vector<QuestionInWindow> questionsInBothWindows() {
  std::vector<QuestionInWindow> table;
  for (bool standalone : {false, true})
    for (const GuardedQuestion& q : kQuestions) table.push_back({q, standalone});
  return table;
}

class StrayClicks : public GuardedQuestionTest,
                    public ::testing::WithParamInterface<QuestionInWindow> {
 public:
  StrayClicks() : GuardedQuestionTest(GetParam().standalone) {}

  int done() { return GetParam().question.done(*this); }
  // The question is still open and unanswered, over the same page; the window has not ended.
  void expectStillAsked(VLConfirmation* asked, const char* after) {
    SCOPED_TRACE(after);
    ASSERT_EQ(question(), asked) << "the question went";
    EXPECT_FALSE(asked->isAnswered());
    EXPECT_EQ(asked->getFrame(), h.frame()) << "the question is no longer in the window";
    EXPECT_EQ(page() != nullptr, firmwarePageShown) << "the firmware page closed";
    EXPECT_EQ(e().snapshotPage != nullptr, snapshotPageShown) << "the snapshot page closed";
    EXPECT_EQ(e().optionsPage != nullptr, optionsPageShown)
        << "the control beside the question was clicked";
    EXPECT_FALSE(h.quitRequested()) << "the program was asked to end";
  }
  // The same once the window had time to act on what came: nothing was done.
  void expectNothingDone(VLConfirmation* asked, const char* after) {
    ASSERT_TRUE(h.settle());
    for (int i = 0; i < 20; ++i) h.idle();
    ASSERT_NO_FATAL_FAILURE(expectStillAsked(asked, after));
    EXPECT_EQ(done(), 0) << after << " answered OK";
    EXPECT_FALSE(programmer->busy()) << after << " started a run";
    EXPECT_TRUE(drawn(asked->getQuestion())) << "after " << after;
  }
  // The X buttons the window shows: the firmware page's, and the program window's own.
  std::vector<CPoint> closeButtons() {
    std::vector<CPoint> xs;
    if (page()) xs.push_back(h.centreOf("com"));
    if (GetParam().standalone) xs.push_back(h.centreOf("CLS"));
    return xs;
  }

  bool firmwarePageShown = false;
  bool snapshotPageShown = false;
  bool optionsPageShown = false;
};

// The window of either program, each question: a double click on the control that asked (the
// first click asks), a second click on it 800 ms later, a click on every X the window shows and
// on the App Settings tab beside the question, Return, and a change of the control that asked
// answer nothing; a click on OK then does what the question guards, once.
TEST_P(StrayClicks, OnlyOkAnswersTheQuestion) {
  ASSERT_NO_FATAL_FAILURE(GetParam().question.prepare(*this));
  if (box) box->clearWritten();
  ASSERT_EQ(done(), 0);
  firmwarePageShown = page() != nullptr;
  snapshotPageShown = e().snapshotPage != nullptr;
  optionsPageShown = e().optionsPage != nullptr;
  VLConfirmation* asked = nullptr;
  {
    ManualClock clock(zd::os::steadyMs());
    clickAt(askAt);
    asked = question();
    ASSERT_NE(asked, nullptr) << "the click did not ask";
    for (CView* button :
         {static_cast<CView*>(asked->getOkButton()), static_cast<CView*>(asked->getCancelButton())})
      ASSERT_FALSE(inFrame(button).pointInside(askAt)) << "the asking control lies under a button";
    clickAt(askAt);
    ASSERT_NO_FATAL_FAILURE(expectStillAsked(asked, "a double click"));
    for (int i = 0; i < 8; ++i) {
      clock.advance(100);
      TimerPump::fireDue();
      h.idle();
    }
    clickAt(askAt);
    ASSERT_NO_FATAL_FAILURE(expectStillAsked(asked, "a second click 800 ms later"));
  }
  ASSERT_NO_FATAL_FAILURE(expectNothingDone(asked, "a second click"));
  for (const CPoint& x : closeButtons()) clickAt(x);
  ASSERT_NO_FATAL_FAILURE(expectNothingDone(asked, "a click on X"));
  clickAt(h.centreOf("OPT"));
  ASSERT_NO_FATAL_FAILURE(expectNothingDone(asked, "a click beside the question"));
  VstKeyCode enter;
  enter.virt = VKEY_RETURN;
  h.frame()->onKeyDown(enter);
  ASSERT_NO_FATAL_FAILURE(expectNothingDone(asked, "Return"));
  // The control that asked tells its listener of a change, as a click on it did before.
  asked->getPromptControl()->valueChanged();
  ASSERT_NO_FATAL_FAILURE(expectNothingDone(asked, "a change of the control that asked"));
  EXPECT_TRUE(h.frame()->renderToPNG(
      picturePath(std::string("stray_clicks_") + GetParam().question.name +
                  (GetParam().standalone ? "_standalone" : "_plugin") + ".png")));

  clickAt(centre(asked->getOkButton()));
  ASSERT_TRUE(h.idleUntil([&] { return done() > 0 && !programmer->busy(); }))
      << "OK did not confirm";
  programmer->waitForRun();
  ASSERT_TRUE(h.settle());
  for (int i = 0; i < 20; ++i) h.idle();
  EXPECT_EQ(done(), 1) << "OK did it more than once";
}

INSTANTIATE_TEST_SUITE_P(Questions, StrayClicks, ::testing::ValuesIn(questionsInBothWindows()),
                         [](const ::testing::TestParamInfo<QuestionInWindow>& info) {
                           return questionName(info.param.question) +
                                  (info.param.standalone ? "Standalone" : "Plugin");
                         });

// ---- The click that answers is the question's to its end.

struct AnswerClicked {
  QuestionInWindow asked;
  bool ok;  // the double click is on OK (else on Cancel)
};

void PrintTo(const AnswerClicked& a, std::ostream* os) {
  PrintTo(a.asked, os);
  *os << (a.ok ? ", OK" : ", Cancel");
}

std::vector<AnswerClicked> answersInBothWindows() {
  std::vector<AnswerClicked> table;
  for (const QuestionInWindow& q : questionsInBothWindows())
    for (bool ok : {true, false}) table.push_back({q, ok});
  return table;
}

class DoubleClickedAnswer : public GuardedQuestionTest,
                            public ::testing::WithParamInterface<AnswerClicked> {
 public:
  DoubleClickedAnswer() : GuardedQuestionTest(GetParam().asked.standalone) {}
  int done() { return GetParam().asked.question.done(*this); }
};

// A double click on OK or on Cancel, with the host's idle between its two presses (the answered
// question goes at that idle, and the second press lands where it stood): the first press
// answers, and nothing beneath hears the rest: no UPDATE or other control acts, no question is
// asked again, the standalone window is not maximised, and after Cancel no page opens or closes
// and the box gets nothing. OK does what the question guards once, Cancel nothing.
TEST_P(DoubleClickedAnswer, ReachesNothingBeneathTheQuestion) {
  const GuardedQuestion& guarded = GetParam().asked.question;
  ASSERT_NO_FATAL_FAILURE(guarded.prepare(*this));
  const std::vector<bool> pagesBefore = pagesShown();
  const size_t startsBefore = starts.size();
  clickAt(askAt);
  const SharedPointer<VLConfirmation> asked(question());
  ASSERT_TRUE(asked) << "the click did not ask";
  const std::string text = asked->getQuestion();
  ASSERT_TRUE(h.settle());
  if (box) box->clearWritten();
  ASSERT_EQ(done(), 0);

  const CPoint at = centre(GetParam().ok ? static_cast<CView*>(asked->getOkButton())
                                         : static_cast<CView*>(asked->getCancelButton()));
  {
    ManualClock clock(zd::os::steadyMs());
    clickAt(at);
    ASSERT_TRUE(asked->isAnswered());
    for (int i = 0; i < 3; ++i) {
      clock.advance(50);
      TimerPump::fireDue();
      h.idle();
    }
    ASSERT_EQ(asked->getFrame(), nullptr) << "the answered question did not go at the idle";
    clickAt(at);  // 150 ms after the first press, at the same point
  }
  ASSERT_TRUE(h.settle());
  if (GetParam().ok) {
    ASSERT_TRUE(h.idleUntil([&] { return done() > 0 && !programmer->busy(); }))
        << "OK did not do what it guards";
  }
  programmer->waitForRun();
  ASSERT_TRUE(h.settle());
  for (int i = 0; i < 20; ++i) h.idle();

  EXPECT_EQ(done(), GetParam().ok ? 1 : 0);
  EXPECT_EQ(question(), nullptr) << "the second press asked again";
  EXPECT_FALSE(drawn(text));
  EXPECT_EQ(int(starts.size() - startsBefore), guarded.guardsAnUpdate ? done() : 0)
      << "UPDATE was pressed";
  EXPECT_FALSE(h.quitRequested()) << "the program was asked to end";
  EXPECT_FALSE(h.windowMaximized()) << "the window was maximised";
  // What OK does may close its page (a firmware run that ends well); Cancel leaves all as it was.
  if (!GetParam().ok) {
    EXPECT_EQ(pagesShown(), pagesBefore) << "a page opened or closed";
    EXPECT_TRUE(box == nullptr || box->written().empty()) << "the box was sent a command";
  }
}

INSTANTIATE_TEST_SUITE_P(Questions, DoubleClickedAnswer,
                         ::testing::ValuesIn(answersInBothWindows()),
                         [](const ::testing::TestParamInfo<AnswerClicked>& info) {
                           return questionName(info.param.asked.question) +
                                  (info.param.asked.standalone ? "Standalone" : "Plugin") +
                                  (info.param.ok ? "Ok" : "Cancel");
                         });

// ---- A question lifted above the activation overlay still holds the window.

class QuestionUnderTheOverlay : public GuardedQuestionTest {
 public:
  QuestionUnderTheOverlay() : GuardedQuestionTest(false) {}
};

// MORE's input reset asked; the input is switched off behind the window's back and the box's
// report brings its overlay over the input page, which lifts the question above it: the question
// still takes the keys, and Escape answers Cancel.
TEST_F(QuestionUnderTheOverlay, EscapeStillAnswersCancel) {
  ASSERT_NO_FATAL_FAILURE(kQuestions[0].prepare(*this));
  clickAt(askAt);
  VLConfirmation* asked = question();
  ASSERT_NE(asked, nullptr) << "the click did not ask";
  ASSERT_TRUE(h.settle());
  {
    DeviceModel* model = ownerModel();
    auto guard = model->lock();
    model->table().records[settingsIndexOfDevice(0)].bytes[layout::record::kActiveMask] = 0;
  }
  activationOverlayRequest = 1;
  ASSERT_TRUE(h.idleUntil([&] { return e().activationOverlay != nullptr; }));
  ASSERT_TRUE(h.settle());
  ASSERT_EQ(question(), asked);

  VstKeyCode escape;
  escape.virt = VKEY_ESCAPE;
  h.frame()->onKeyDown(escape);
  EXPECT_EQ(asked->getAnswer(), VLConfirmation::kCancel) << "Escape answered nothing";
  ASSERT_TRUE(h.settle());
  for (int i = 0; i < 20; ++i) h.idle();
  EXPECT_EQ(question(), nullptr);
  EXPECT_EQ(count(CommandCode::ResetInput), 0);
}

// ---- A request that no click made starts nothing under the recovery question.

// How a request for the firmware page comes while the question is open, up to the window's taking
// it.
struct PageRequest {
  const char* name;
  std::function<void(GuardedQuestionTest&)> arrive;
};

const PageRequest kPageRequests[] = {
    // The box asks for its firmware page (report 0x8F).
    {"ABoxAsksForThePage",
     [](GuardedQuestionTest& t) {
       sim::Report request(64, 0);
       request[0] = uint8_t(ReportId::FirmwareRequest);
       request[4] = 0x02;  // model 2, the first colour
       t.box->queueReport(request);
       ASSERT_TRUE(t.h.idleUntil([&] { return t.box->pendingReports() == 0; }));
     }},
    // The box's status asks for the page: an old box (firmware 2.3, record version 2).
    {"AStatusAsksForThePage",
     [](GuardedQuestionTest& t) {
       t.box->setFirmware({2, 3, 0, 0});
       t.box->setConfigVersion(2);
       t.send(CommandCode::Refresh, 0.f);
       ASSERT_TRUE(t.h.waitForCommand(*t.box, CommandCode::Refresh));
     }},
    // A box of the bootloader's type code (512) comes up after a run. The open box answers
    // nothing meanwhile: only the bootloader asks for the page (its status would close it).
    {"ABootloaderIsSeen",
     [](GuardedQuestionTest& t) {
       t.box->setMisbehaviour(sim::Misbehaviour::Silent);
       recoveryWatch = -1;  // as a run that ended leaves it
       auto loader = std::make_shared<sim::SimDevice>(kFourthColourProductId, kBootloaderTypeCode);
       t.h.bus().plug(loader);
       hidManager().rescanRequested = 1;
       ASSERT_TRUE(t.h.idleUntil([] { return recoveryWatch.load() == 0; }));
     }},
};

void PrintTo(const PageRequest& r, std::ostream* os) { *os << r.name; }

class RequestUnderTheRecoveryQuestion : public GuardedQuestionTest,
                                        public ::testing::WithParamInterface<PageRequest> {
 public:
  RequestUnderTheRecoveryQuestion() : GuardedQuestionTest(false) {}
};

// "Recover Device" asked its question; the request comes and the window takes it: no run starts,
// and the question stays open. OK then starts one run.
TEST_P(RequestUnderTheRecoveryQuestion, StartsNoRunBeforeOk) {
  const GuardedQuestion& recovery = *std::find_if(
      std::begin(kQuestions), std::end(kQuestions),
      [](const GuardedQuestion& q) { return std::string(q.name) == "RecoveryOfAnotherModel"; });
  ASSERT_NO_FATAL_FAILURE(recovery.prepare(*this));
  clickAt(askAt);
  VLConfirmation* asked = question();
  ASSERT_NE(asked, nullptr) << "the click did not ask";
  ASSERT_TRUE(h.settle());

  ASSERT_NO_FATAL_FAILURE(GetParam().arrive(*this));
  ASSERT_TRUE(h.settle());
  for (int i = 0; i < 20; ++i) h.idle();
  EXPECT_EQ(firmwarePageRequest.load(), 0) << "the request was not taken";
  EXPECT_TRUE(starts.empty()) << "the request started a run";
  ASSERT_EQ(question(), asked) << "the question went";
  EXPECT_FALSE(asked->isAnswered());
  EXPECT_TRUE(drawn(asked->getQuestion()));

  clickAt(centre(asked->getOkButton()));
  ASSERT_TRUE(h.idleUntil([&] { return !starts.empty(); })) << "OK did not start the run";
  ASSERT_TRUE(h.settle());
  for (int i = 0; i < 20; ++i) h.idle();
  EXPECT_EQ(starts.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Requests, RequestUnderTheRecoveryQuestion,
                         ::testing::ValuesIn(kPageRequests),
                         [](const ::testing::TestParamInfo<PageRequest>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace zd::test
