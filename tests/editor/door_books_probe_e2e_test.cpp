// Probes of the window's door and its books: every view that opens for a box against every kind
// of touch and another box's arrival, at each moment of the count of the boxes, end to end in the
// plug-in's window and the standalone program's, with the I/O thread running, the follow on and
// three boxes A (a ZDX), B (a ZDXN4, shown with its input 1) and C on the simulated bus.
//
// B shown with its input 1; the user opens a view for B: the routing page, the snapshot page,
// MORE's pop-up, the MODE chooser, the settings page or a calibration. A's input 3 is pressed, A
// asks for its repair page, or B's input 3 is pressed; D arrives and the boxes are counted. The
// touch comes before the change, during the count (C answers nothing, so the count waits), right
// after the count ended at its bound (C still silent), or after the count. C then answers late.
// Throughout, the view stays open and B's, B shown with its input 1 (its header drawn as before),
// and no page opens. The user's use of the view reaches B's input 1 and no other box. Once the
// user closes the view, the touch is followed: A with its input 3, A with its repair page, or B's
// input 3, drawn so.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "device/command.h"
#include "device/selection.h"
#include "tests/editor/door_window.h"
#include "tests/support/wait_limit.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"

namespace zd::test {
namespace {

const ViewRow* const kViews[] = {&kRoutingPage, &kSnapshotPage, &kMorePopup,
                                 &kModeChooser, &kSettingsPage, &kCalibration};

enum class Touch { APress, APageRequest, BPress };
enum class Moment { BeforeTheCount, DuringTheCount, AtTheBound, AfterTheCount };
const Touch kTouches[] = {Touch::APress, Touch::APageRequest, Touch::BPress};
const Moment kMoments[] = {Moment::BeforeTheCount, Moment::DuringTheCount, Moment::AtTheBound,
                           Moment::AfterTheCount};

const char* nameOf(Touch t) {
  switch (t) {
    case Touch::APress: return "APress";
    case Touch::APageRequest: return "APageRequest";
    case Touch::BPress: return "BPress";
  }
  return "";
}
const char* nameOf(Moment m) {
  switch (m) {
    case Moment::BeforeTheCount: return "BeforeTheCount";
    case Moment::DuringTheCount: return "DuringTheCount";
    case Moment::AtTheBound: return "AtTheBound";
    case Moment::AfterTheCount: return "AfterTheCount";
  }
  return "";
}

// The row packs the view, the touch and the moment.
constexpr int kPerView = int(std::size(kTouches)) * int(std::size(kMoments));

class DoorBooksProbe : public DoorWindow {
 public:
  const ViewRow& view() const { return *kViews[GetParam().row / kPerView]; }
  Touch touchOf() const { return kTouches[GetParam().row % kPerView / int(std::size(kMoments))]; }
  Moment moment() const { return kMoments[GetParam().row % int(std::size(kMoments))]; }

  void touchNow(Touch t) {
    switch (t) {
      case Touch::APress:
        a().sendLiveEvents({{kAskedInput, 0, 127, live::kSelectsInput}});
        a().sendLiveEvents({{kAskedInput, 0, 0, live::kHoldsSelection}});
        ASSERT_TRUE(h.idleUntil([&] { return a().pendingReports() == 0; }));
        break;
      case Touch::APageRequest:
        a().queueReport(pageRequestOf(a(), 0));
        ASSERT_TRUE(h.idleUntil([&] { return a().pendingReports() == 0; }));
        break;
      case Touch::BPress:
        b().sendLiveEvents({{kAskedInput, 0, 127, live::kSelectsInput}});
        b().sendLiveEvents({{kAskedInput, 0, 0, live::kHoldsSelection}});
        ASSERT_TRUE(h.idleUntil([&] { return b().pendingReports() == 0; }));
        break;
    }
    for (int i = 0; i < 5; ++i) h.idle();
  }
  void arrives(bool cSilent) {
    if (cSilent) c().setMisbehaviour(sim::Misbehaviour::Silent);
    ASSERT_TRUE(rig.make(BoxChange::BoxArrivesAhead, kZdxn4, kFirmware, 3));
  }
  void countOver() {
    ASSERT_TRUE(h.idleUntil([] { return statusCountdown.load() == -1; }))
        << "the count did not end";
    ASSERT_TRUE(h.settle());
    for (int i = 0; i < 10; ++i) h.idle();
    ASSERT_TRUE(h.settle());
  }
  // While the view is open: B shown with its input 1 as drawn, the view open, no page over it.
  void expectTheViewHolds(const char* when) {
    SCOPED_TRACE(when);
    EXPECT_TRUE(view().isOpen(*this)) << "the view closed on its own";
    EXPECT_EQ(e().firmwarePage, nullptr) << "a page opened over the view";
    EXPECT_EQ(chosenDeviceId(), id(b())) << "the window shows " << shownName();
    EXPECT_EQ(currentInput.load(), kWorkInput) << "another input is shown under the view";
    ASSERT_NO_FATAL_FAILURE(still());
    EXPECT_TRUE(pixels(e().devicePicture) == headerLook) << "the header's picture changed";
  }
};

TEST_P(DoorBooksProbe, TheViewHoldsThenTheTouchIsFollowed) {
  const ViewRow& v = view();
  const Touch t = touchOf();
  const Moment m = moment();
  const bool cSilent = m == Moment::DuringTheCount || m == Moment::AtTheBound;
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(learnLooks());
  WindowPixels bJack3Chosen;
  if (t == Touch::BPress) {
    ASSERT_NO_FATAL_FAILURE(chooseInput(kAskedInput));
    bJack3Chosen = pixels(&jack(kAskedInput));
    ASSERT_NO_FATAL_FAILURE(chooseInput(kWorkInput));
  }
  ASSERT_NO_FATAL_FAILURE(readyToFollow());
  if (v.prepare) {
    ASSERT_NO_FATAL_FAILURE(v.prepare(*this));
  }
  ASSERT_NO_FATAL_FAILURE(v.open(*this));
  ASSERT_NO_FATAL_FAILURE(noteHeader());

  switch (m) {
    case Moment::BeforeTheCount:
      ASSERT_NO_FATAL_FAILURE(touchNow(t));
      ASSERT_NO_FATAL_FAILURE(arrives(cSilent));
      ASSERT_NO_FATAL_FAILURE(countOver());
      break;
    case Moment::DuringTheCount:
      ASSERT_NO_FATAL_FAILURE(arrives(cSilent));
      ASSERT_NO_FATAL_FAILURE(touchNow(t));
      ASSERT_NO_FATAL_FAILURE(countOver());
      break;
    case Moment::AtTheBound:
      ASSERT_NO_FATAL_FAILURE(arrives(cSilent));
      ASSERT_TRUE(h.idleUntil([] { return statusCountdown.load() == -1; }))
          << "the count did not end at its bound";
      ASSERT_NO_FATAL_FAILURE(touchNow(t));
      ASSERT_NO_FATAL_FAILURE(countOver());
      break;
    case Moment::AfterTheCount:
      ASSERT_NO_FATAL_FAILURE(arrives(cSilent));
      ASSERT_NO_FATAL_FAILURE(countOver());
      ASSERT_NO_FATAL_FAILURE(touchNow(t));
      ASSERT_TRUE(h.settle());
      break;
  }
  ASSERT_NO_FATAL_FAILURE(expectTheViewHolds("after the touch and the count"));
  if (cSilent) {
    c().setMisbehaviour(sim::Misbehaviour::None);
    ASSERT_NO_FATAL_FAILURE(answersARefresh(c()));
    ASSERT_TRUE(h.settle());
    for (int i = 0; i < 10; ++i) h.idle();
    ASSERT_NO_FATAL_FAILURE(expectTheViewHolds("after C's late answer"));
  }

  forget();
  ASSERT_NO_FATAL_FAILURE(v.use(*this));
  if (v.close) {
    ASSERT_NO_FATAL_FAILURE(v.close(*this));
  }
  ASSERT_TRUE(h.settle());
  collect();
  for (const CommandCode code : v.codes) {
    const std::vector<sim::Report> toB = receivedBy(1, code);
    EXPECT_FALSE(toB.empty()) << "B got no command " << int(code) << " of its view";
    for (const sim::Report& r : toB) {
      if (v.namesInput) {
        EXPECT_EQ(int(r[1]), kWorkInput) << "another input of B";
      }
    }
    for (const size_t other : {size_t(0), size_t(2), size_t(3)})
      EXPECT_TRUE(receivedBy(other, code).empty())
          << kDoorBoxNames[other] << " got command " << int(code) << " of B's view";
  }

  switch (t) {
    case Touch::APress:
      ASSERT_NO_FATAL_FAILURE(expectFollowsA(kAskedInput, "once the view has closed"));
      break;
    case Touch::APageRequest:
      ASSERT_TRUE(h.idleUntil([&] { return e().firmwarePage != nullptr; }))
          << "A's page did not open once the view had closed";
      EXPECT_EQ(e().firmwarePage->boxAddress().deviceId, id(a())) << "the page is another box's";
      ASSERT_NO_FATAL_FAILURE(expectFollowsA(-1, "with its page"));
      break;
    case Touch::BPress:
      ASSERT_TRUE(h.idleUntil([] { return currentInput.load() == kAskedInput; }))
          << "B's input 3 was not followed once the view had closed";
      EXPECT_TRUE(shows(b())) << "the window shows " << shownName();
      ASSERT_NO_FATAL_FAILURE(activate());
      ASSERT_NO_FATAL_FAILURE(still());
      EXPECT_TRUE(pixels(&jack(kAskedInput)) == bJack3Chosen) << "input 3 is not drawn chosen";
      break;
  }
}

std::vector<DoorCase> probeCases() {
  std::vector<DoorCase> out;
  int row = 0;
  for (const ViewRow* view : kViews)
    for (const Touch t : kTouches)
      for (const Moment m : kMoments)
        out.push_back({false, row++, Ask::LivePress,
                       std::string(view->name) + "_" + nameOf(t) + "_" + nameOf(m)});
  return doorCasesInBothWindows(out);
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, DoorBooksProbe, ::testing::ValuesIn(probeCases()),
                         doorCaseName);

}  // namespace
}  // namespace zd::test
