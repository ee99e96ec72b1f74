// Probes of the one door through which the box and input shown change, end to end in the plug-in's
// window and the standalone program's, with the I/O thread running, the follow on and three boxes
// A (a ZDX), B (a ZDXN4, shown with its input 1) and C (a ZDXN4 of another colour) on the
// simulated bus. Each probe plays what a user meets while a view is open for B: a box asking, a
// press on another box or input, B's status, a box leaving or arriving, the user's own choice, a
// request held while the boxes change, a double click on a chooser. It reads what each box
// received and what the window shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "device/command.h"
#include "device/selection.h"
#include "firmware/firmware_updater.h"
#include "platform/gui/ctimer.h"
#include "platform/os/clock.h"
#include "tests/editor/door_probe.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/manual_clock.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/options_page.h"
#include "ui/editor/snapshot_page_link.h"
#include "ui/toolkit/vl_beauty_button.h"
#include "ui/toolkit/vl_confirmation.h"
#include "ui/toolkit/vl_text_button.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

// ---- A view open for B while something happens.
//
// A view opens on B's input 1 (see kProbeViews). Then one step (Step): A asks for its page, A's
// input 3 or B's input 3 is pressed, B answers a refresh, B or A leaves, a twin of B arrives ahead
// of it, or, after A's request was made to wait, the user clicks C's icon or B's jack 3. Then the
// user uses the view as it stands and closes it.
// - The window does not change under a view that holds it; the monitor and Transformer pages
//   follow the box touched.
// - What the view sends reaches the box it was opened for (or the box a page was opened anew for
//   by the user's own choice), never another, and nowhere once its box left; a question takes the
//   user's click on the icon or the jack.
// - A view whose box left closes (or says so); the window then follows a press again.
// - Once the view has closed, what waited is followed; the user's newer choice wins over it.
struct ProbeRow {
  const ProbeView* view;
  Step step;
};

std::vector<ProbeRow>& probeRows() {
  static std::vector<ProbeRow> rows = [] {
    std::vector<ProbeRow> out;
    for (const ProbeView& view : kProbeViews)
      for (const Step s :
           {Step::APage, Step::APress, Step::BOtherInput, Step::BStatus, Step::BLeaves,
            Step::ALeaves, Step::TwinArrives, Step::UserPicksC, Step::UserPicksInput})
        out.push_back({&view, s});
    return out;
  }();
  return rows;
}

class AViewOpenForB : public DoorProbe {};

TEST_P(AViewOpenForB, KeepsItsBoxAndWhatWaitedGoesAfter) {
  const ProbeRow& probe = probeRows()[size_t(GetParam().row)];
  const ProbeView& pv = *probe.view;
  const ViewRow& view = *pv.row;
  const Step s = probe.step;
  const bool follows = view.followsTheBoxShown;
  const bool userChoice = s == Step::UserPicksC || s == Step::UserPicksInput;
  const bool firmwareRow = &view == &kFirmwarePage;

  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(learnLooks());
  if (view.prepare) {
    ASSERT_NO_FATAL_FAILURE(view.prepare(*this));
  }
  ASSERT_NO_FATAL_FAILURE(readyToFollow());
  ASSERT_NO_FATAL_FAILURE(view.open(*this));
  ASSERT_NO_FATAL_FAILURE(noteHeader());
  const std::string ids[] = {id(a()), id(b()), id(c())};
  DrawnTexts texts;
  forget();
  runs.clear();

  // ---- The step, and the window and the view right after it.
  // (A's request under B's firmware page builds the page anew for A: nothing waits there.)
  bool heldRequest = false;
  if (userChoice && !follows && !firmwareRow) {
    ASSERT_NO_FATAL_FAILURE(step(Step::APage));
    ASSERT_EQ(chosenDeviceId(), ids[1]) << "A's request took the window from under the view";
    heldRequest = true;
  }
  ASSERT_NO_FATAL_FAILURE(step(s));
  // A chooser that closes fades out on the kit's timers.
  ASSERT_TRUE(choosersAtRest()) << "a mode chooser never ends its fade";
  bool choiceTook = false;
  switch (s) {
    case Step::APage:
    case Step::APress:
      if (follows) {
        ASSERT_NO_FATAL_FAILURE(expectFollowsA(-1, "under a page that follows the box touched"));
      } else if (firmwareRow && s == Step::APage) {
        // The page is built anew for the box that asks (no run or question on it).
        ASSERT_TRUE(h.idleUntil([&] {
          return e().firmwarePage && e().firmwarePage->boxAddress().deviceId == ids[0];
        })) << "B's firmware page was not built anew for A";
        EXPECT_TRUE(shows(a())) << "A's page over " << shownName();
      } else {
        ASSERT_NO_FATAL_FAILURE(expectShowsB("while the view is open"));
        EXPECT_EQ(currentInput.load(), kWorkInput) << "the input changed under the view";
        if (!firmwareRow && !(&view == &kFirmwareFactoryReset)) {
          EXPECT_EQ(e().firmwarePage, nullptr) << "a page opened over the view";
        }
        EXPECT_TRUE(view.isOpen(*this)) << "the view went when A asked";
      }
      break;
    case Step::BOtherInput:
      EXPECT_EQ(chosenDeviceId(), ids[1]) << "the window left B for " << shownName();
      if (!follows) {
        EXPECT_EQ(currentInput.load(), kWorkInput) << "input 3 was shown under the view";
        EXPECT_TRUE(view.isOpen(*this)) << "the view went when B's input 3 was pressed";
      }
      break;
    case Step::BStatus:
      EXPECT_EQ(chosenDeviceId(), ids[1]) << "the window left B for " << shownName();
      EXPECT_EQ(currentInput.load(), kWorkInput) << "B's status changed the input shown";
      break;
    case Step::BLeaves:
      if (pv.closesWithItsBox) {
        EXPECT_FALSE(view.isOpen(*this)) << "the view stays open for a box that left";
      }
      if (pv.saidWhenItsBoxLeaves && view.isOpen(*this) == false) {
        h.frame()->drawAll();
        EXPECT_TRUE(texts.contains(pv.saidWhenItsBoxLeaves))
            << "the window did not say \"" << pv.saidWhenItsBoxLeaves << "\"";
      }
      break;
    case Step::ALeaves:
    case Step::TwinArrives:
      EXPECT_EQ(chosenDeviceId(), ids[1])
          << "the window left B for " << shownName() << " when a box "
          << (s == Step::ALeaves ? "left" : "arrived");
      EXPECT_EQ(currentInput.load(), kWorkInput) << "the input changed under the view";
      break;
    case Step::UserPicksC:
      choiceTook = shows(c());
      if (pv.question) {
        EXPECT_FALSE(choiceTook) << "the click on C's icon reached the icon under a question";
        EXPECT_TRUE(view.isOpen(*this)) << "the question went with a click beside it";
      } else if (!choiceTook) {
        ADD_FAILURE() << "the user's click on C's icon chose nothing: the window shows "
                      << shownName();
      }
      break;
    case Step::UserPicksInput:
      choiceTook = chosenDeviceId() == ids[1] && currentInput.load() == kAskedInput;
      if (pv.question) {
        EXPECT_FALSE(choiceTook) << "the click on jack 3 reached the jack under a question";
        EXPECT_TRUE(view.isOpen(*this)) << "the question went with a click beside it";
      }
      break;
  }
  if (firmwareRow || &view == &kFirmwareFactoryReset) {
    // (A page that opened for A where the view should have held the window is a failure above.)
  } else if (!follows && e().firmwarePage && s != Step::BLeaves) {
    ASSERT_NO_FATAL_FAILURE(closeAStrayFirmwarePage());
  }

  // ---- The user uses the view as it stands.
  // Where it may send: its own box; the box a page follows or was opened anew for; nowhere once
  // its box left (a page that follows the box shown: that box).
  std::set<std::string> may;
  if (s == Step::BLeaves) {
    if (follows) may.insert(chosenDeviceId());
  } else if (follows && (s == Step::APage || s == Step::APress)) {
    may.insert(ids[0]);
  } else if (firmwareRow && s == Step::APage) {
    may.insert(ids[0]);
  } else if (s == Step::UserPicksC && choiceTook) {
    may.insert(ids[1]);
    if (pv.reopensForTheUsersChoice) may.insert(ids[2]);
  } else {
    may.insert(ids[1]);
  }
  const bool used = view.isOpen(*this);
  if (used) {
    ASSERT_NO_FATAL_FAILURE(view.use(*this));
  }
  ASSERT_TRUE(h.settle());
  collect();
  const std::string names[] = {"A", "B", "C"};
  const auto nameOfId = [&](const std::string& deviceId) {
    for (size_t n = 0; n < 3; ++n)
      if (ids[n] == deviceId) return names[n];
    if (rig.arrived && deviceId == id(*rig.arrived)) return std::string("the twin");
    return deviceId.empty() ? std::string("no box") : std::string("another box");
  };
  switch (pv.check) {
    case UseCheck::Codes:
      for (const CommandCode code : view.codes) {
        size_t reached = 0;
        for (size_t n = 0; n < 4; ++n) {
          const std::string who = n < 3 ? ids[n] : (rig.arrived ? id(*rig.arrived) : "");
          const std::vector<sim::Report> got = receivedBy(n, code);
          if (got.empty()) continue;
          if (!may.count(who)) {
            ADD_FAILURE() << kDoorBoxNames[n] << " got command " << int(code)
                          << " of a view opened for B's input 1";
            continue;
          }
          ++reached;
          for (const sim::Report& r : got) {
            if (view.namesInput && n == 1) {
              EXPECT_EQ(int(r[1]), kWorkInput)
                  << "B's input " << int(r[1]) + 1 << " got what the view of input 1 sends";
            }
          }
        }
        if (used && !may.empty() && &view != &kMorePopup) {
          EXPECT_GT(reached, 0u) << "the view's use sent command " << int(code) << " to no box";
        }
      }
      break;
    case UseCheck::Streaming:
      if (view.isOpen(*this)) {
        for (size_t n = 0; n < 3; ++n) {
          if (s == Step::BLeaves && n == 1) continue;
          if (s == Step::ALeaves && n == 0) continue;
          sim::SimBox& box = *rig.boxes[n];
          EXPECT_EQ(box.monitorStreaming(), shows(box))
              << kDoorBoxNames[n]
              << (shows(box) ? " is shown and does not stream" : " streams, not shown");
        }
      }
      break;
    case UseCheck::Runs:
      for (const FirmwareRunStart& run : runs)
        EXPECT_TRUE(may.count(run.box.deviceId))
            << "Repair started a run on " << nameOfId(run.box.deviceId);
      if (used && !may.empty() && s != Step::BLeaves) {
        EXPECT_EQ(runs.size(), 1u) << "Repair started " << runs.size() << " runs";
      }
      if (s == Step::BLeaves) {
        EXPECT_TRUE(runs.empty()) << "Repair on the page of a box that left started a run";
      }
      // The run is recorded, not made: the page waits for it to its end. The probe ends here.
      return;
  }
  if (&view == &kCalibration && (s == Step::BLeaves || userChoice)) {
    // A calibration ends on its own box and input, while that box is there.
    const std::vector<sim::Report> toB = receivedBy(1, CommandCode::Calibrate);
    if (s != Step::BLeaves && choiceTook) {
      ASSERT_FALSE(toB.empty()) << "B was left calibrating when the user chose another "
                                << (s == Step::UserPicksC ? "box" : "input");
      EXPECT_LT(valueOf(toB.back()), 0.5f) << "B was told to calibrate again";
      EXPECT_EQ(int(toB.back()[1]), kWorkInput) << "another input of B was told";
    }
  }

  // ---- The view closed, and what waited.
  // (A question answered leaves the page it was asked on: the close takes that too.)
  if (view.close) {
    ASSERT_NO_FATAL_FAILURE(view.close(*this));
  }
  ASSERT_TRUE(h.settle());
  if (s == Step::BLeaves) {
    // Nothing hangs: a press on A is followed.
    ASSERT_NO_FATAL_FAILURE(readyToFollow());
    if (e().firmwarePage) {
      ASSERT_NO_FATAL_FAILURE(closeFirmwarePage());
    }
    ASSERT_NO_FATAL_FAILURE(touch(a(), kAskedInput));
    ASSERT_TRUE(h.idleUntil([&] { return shows(a()) && currentInput.load() == kAskedInput; }))
        << "the window does not follow A's press after B left under the view: it shows "
        << shownName() << "'s input " << currentInput.load() + 1
        << (e().userWorkUnderWay() ? " (the window holds work under way)" : "")
        << (e().boxViewOpen() ? " (a view for a box stays open)" : "");
    return;
  }
  switch (s) {
    case Step::APage:
      if (follows || firmwareRow) {
        EXPECT_TRUE(h.idleUntil([&] { return shows(a()); })) << "A is not shown";
      } else {
        ASSERT_NO_FATAL_FAILURE(expectFollowsA(-1, "once the view has closed"));
        ASSERT_NO_FATAL_FAILURE(expectAsPageOpens("once the view has closed"));
      }
      break;
    case Step::APress:
      ASSERT_NO_FATAL_FAILURE(
          expectFollowsA(follows ? -1 : kAskedInput, "once the view has closed"));
      break;
    case Step::BOtherInput:
      if (!follows) {
        EXPECT_TRUE(h.idleUntil([&] { return currentInput.load() == kAskedInput; }))
            << "B's input 3, pressed under the view, was not followed once it closed";
      }
      EXPECT_EQ(chosenDeviceId(), ids[1]) << "the window left B for " << shownName();
      break;
    case Step::BStatus:
    case Step::ALeaves:
    case Step::TwinArrives:
      ASSERT_NO_FATAL_FAILURE(followTime());
      EXPECT_EQ(chosenDeviceId(), ids[1]) << "the window left B for " << shownName();
      EXPECT_EQ(currentInput.load(), kWorkInput) << "the input changed";
      break;
    case Step::UserPicksC:
    case Step::UserPicksInput:
      if (!heldRequest) break;
      if (choiceTook) {
        // The user's choice is newer than A's request: it stays, and A's page never opens.
        ASSERT_NO_FATAL_FAILURE(expectNoPageOpens("after the user's own choice"));
        if (s == Step::UserPicksC) {
          EXPECT_TRUE(shows(c())) << "the window left C, the user's choice, for " << shownName();
        } else {
          EXPECT_EQ(chosenDeviceId(), ids[1]) << "the window left B for " << shownName();
          EXPECT_EQ(currentInput.load(), kAskedInput) << "the input the user chose went";
        }
      } else {
        // The click reached nothing: A's request still waits, and goes.
        ASSERT_NO_FATAL_FAILURE(expectAsPageOpens("once the view has closed"));
      }
      break;
    case Step::BLeaves: break;
  }
}

std::vector<DoorCase> viewCases() {
  std::vector<DoorCase> out;
  const std::vector<ProbeRow>& rows = probeRows();
  for (size_t n = 0; n < rows.size(); ++n)
    out.push_back({false, int(n), Ask::Status,
                   std::string(rows[n].view->row->name) + "_" + nameOf(rows[n].step)});
  return doorCasesInBothWindows(out);
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, AViewOpenForB, ::testing::ValuesIn(viewCases()),
                         doorCaseName);

// ---- A request held under a view, and the bus changes before the view closes.
//
// The mode chooser or the settings page is open on B's input 1; A asks for its page or its input
// 3 is pressed, and waits. Then A leaves, or a twin of B arrives ahead of the boxes (the list of
// boxes is built again, every number may change). The view closes.
// - Nothing changes under the view, and B's view keeps its box.
// - A request whose box left goes with it: no page opens, the window stays on B and follows the
//   next press (C's).
// - A request whose box stayed is followed once the view closed, whatever numbers the boxes took.
struct HeldRow {
  const ViewRow* view;
  Step change;
};
const HeldRow kHeldRows[] = {
    {&kModeChooser, Step::ALeaves},
    {&kModeChooser, Step::TwinArrives},
    {&kSettingsPage, Step::ALeaves},
    {&kSettingsPage, Step::TwinArrives},
};

class ARequestHeldUnderAView : public DoorProbe {};

TEST_P(ARequestHeldUnderAView, GoesWithItsBoxAloneAcrossAChangeOfBoxes) {
  const HeldRow& row = kHeldRows[size_t(GetParam().row)];
  const ViewRow& view = *row.view;
  const Ask ask = GetParam().ask;
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(learnLooks());
  ASSERT_NO_FATAL_FAILURE(readyToFollow());
  ASSERT_NO_FATAL_FAILURE(view.open(*this));
  ASSERT_NO_FATAL_FAILURE(happen(ask));
  ASSERT_EQ(chosenDeviceId(), id(b())) << "A's request took the window from under the view";
  ASSERT_NO_FATAL_FAILURE(step(row.change));
  EXPECT_EQ(chosenDeviceId(), id(b()))
      << "the window left B for " << shownName() << " under the view when the boxes changed";
  EXPECT_EQ(currentInput.load(), kWorkInput) << "the input changed under the view";
  EXPECT_EQ(e().firmwarePage, nullptr) << "a page opened under the view";
  ASSERT_TRUE(view.isOpen(*this)) << "the view of B went when another box changed";

  // The user uses the view (a mode picked closes the chooser) and closes it.
  ASSERT_NO_FATAL_FAILURE(view.use(*this));
  ASSERT_NO_FATAL_FAILURE(view.close(*this));
  if (row.change == Step::ALeaves) {
    ASSERT_NO_FATAL_FAILURE(followTime());
    EXPECT_TRUE(shows(b())) << "the request of A, which left, took the window to " << shownName();
    EXPECT_EQ(e().firmwarePage, nullptr) << "a page opened for a box that left";
    ASSERT_NO_FATAL_FAILURE(touch(c(), kAskedInput));
    EXPECT_TRUE(h.idleUntil([&] { return shows(c()); }))
        << "the window does not follow C's press after A's request went: it shows " << shownName();
    return;
  }
  ASSERT_NO_FATAL_FAILURE(expectFollowsA(ask == Ask::LivePress ? kAskedInput : -1,
                                         "once the view closed after the boxes changed"));
  if (ask == Ask::PageRequest) {
    ASSERT_NO_FATAL_FAILURE(expectAsPageOpens("once the view closed after the boxes changed"));
  }
}

std::vector<DoorCase> heldCases() {
  std::vector<DoorCase> out;
  for (size_t n = 0; n < std::size(kHeldRows); ++n)
    for (const Ask ask : {Ask::PageRequest, Ask::LivePress})
      out.push_back({false, int(n), ask,
                     std::string(kHeldRows[n].view->name) + "_" + nameOf(kHeldRows[n].change) +
                         "_" + nameOf(ask)});
  return doorCasesInBothWindows(out);
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, ARequestHeldUnderAView,
                         ::testing::ValuesIn(heldCases()), doorCaseName);

// ---- A double click on the mode chooser while A's request waits.
//
// B's chooser is open; A asks for its page or A's input 3 is pressed, and waits. The user double
// clicks a tile of another mode: the first click picks it, the second lands on the chooser as it
// fades out.
// - The mode goes to B's input 1 alone, and once; A gets none of it.
// - Once the chooser has gone, the window follows A (its page opens).
class ADoubleClickOnTheChooser : public DoorProbe {
 public:
  VSTGUI::CPoint anotherModesTile() {
    VLAnimatedView* chooser = e().modeChooser1;
    for (const auto& item : chooser->getItems())
      if (item->cellRect.getWidth() > 0 && int(item->code) != chooser->getSelectedCode()) {
        pickedMode = int(item->code);
        VSTGUI::CPoint cell = item->cellRect.getCenter();
        return chooser->localToFrame(cell);
      }
    ADD_FAILURE() << "the chooser offers no other mode";
    return {};
  }
};

TEST_P(ADoubleClickOnTheChooser, PicksForBOnceAndAIsShownAfter) {
  const Ask ask = GetParam().ask;
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(learnLooks());
  ASSERT_NO_FATAL_FAILURE(readyToFollow());
  ASSERT_NO_FATAL_FAILURE(kModeChooser.open(*this));
  forget();
  const VSTGUI::CPoint tile = anotherModesTile();
  ASSERT_NO_FATAL_FAILURE(happen(ask));
  ASSERT_EQ(chosenDeviceId(), id(b())) << "A's request took the window from under the chooser";
  doubleClickAt(tile);
  pointerAway();
  ASSERT_TRUE(h.settle());
  ASSERT_TRUE(chooserShown(false)) << "the chooser stays";
  ASSERT_TRUE(h.settle());
  collect();
  const std::vector<sim::Report> toB = receivedBy(1, CommandCode::SetFunctionType);
  ASSERT_EQ(toB.size(), 1u) << "B got the mode picked " << toB.size() << " times";
  EXPECT_EQ(int(toB[0][1]), kWorkInput) << "another input of B got the mode";
  EXPECT_EQ(int(std::lround(valueOf(toB[0]) * 127.f)), pickedMode) << "B got another mode";
  EXPECT_TRUE(receivedBy(0, CommandCode::SetFunctionType).empty()) << "A got B's mode";
  EXPECT_TRUE(receivedBy(2, CommandCode::SetFunctionType).empty()) << "C got B's mode";
  ASSERT_NO_FATAL_FAILURE(
      expectFollowsA(ask == Ask::LivePress ? kAskedInput : -1, "once the chooser went"));
  if (ask == Ask::PageRequest) {
    ASSERT_NO_FATAL_FAILURE(expectAsPageOpens("once the chooser went"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    PlugInAndStandalone, ADoubleClickOnTheChooser,
    ::testing::ValuesIn(doorCasesInBothWindows({{false, 0, Ask::PageRequest, "PageRequest"},
                                                {false, 0, Ask::LivePress, "LivePress"}})),
    doorCaseName);

}  // namespace
}  // namespace zd::test
