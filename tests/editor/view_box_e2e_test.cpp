// Probes of every view that opens for a box, end to end in the plug-in's window and the
// standalone program's, with the I/O thread running, the follow on and three boxes A (a ZDX), B (a
// ZDXN4, shown with its input 1) and C on the simulated bus. Each view is opened on B (the
// snapshot page, its name entry, the routing page, the Transformer page, MORE's tile pop-up, the
// key-stroke pop-up, the MODE chooser, the settings page, a calibration); then A asks for its
// repair page, A's input 3 is pressed, B sends its status, or B leaves. Then the user uses the
// view as it stands.
// - While it is open nothing it sends reaches another box, and the window keeps B shown (A's icon
//   drawn not chosen) and the view open when A asks. The Transformer page follows the box touched,
//   as the window always did: then it shows and sends to that box alone, and none of B's slots go
//   with its edits.
// - Once it has closed, the box that asked is shown (with its page when it asked for it).
// - When B has left, the view sends nothing to any box (unless it shows the box the window took).
// (The MODE chooser, the settings page and a calibration against a page request and a press are
// the one-door test's.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/command.h"
#include "device/selection.h"
#include "firmware/firmware_updater.h"
#include "tests/editor/door_window.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"

namespace zd::test {
namespace {

const ViewRow* const kViews[] = {&kSnapshotPage,    &kSnapshotNameEntry, &kRoutingPage,
                                 &kTransformerPage, &kMorePopup,         &kKeystrokePopup,
                                 &kModeChooser,     &kSettingsPage,      &kCalibration};
// The views whose page request and press are played by the one-door test.
bool heldByTheOneDoorTest(const ViewRow* view) {
  return view == &kModeChooser || view == &kSettingsPage || view == &kCalibration;
}

class AViewOfB : public DoorWindow {};

TEST_P(AViewOfB, SendsToItsBoxAndHoldsTheWindow) {
  const ViewRow& view = *kViews[GetParam().row];
  const Ask ask = GetParam().ask;
  const bool leaves = ask == Ask::BoxLeaves;
  const bool follows = view.followsTheBoxShown && asksToBeShown(ask);
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(learnLooks());
  if (view.prepare) {
    ASSERT_NO_FATAL_FAILURE(view.prepare(*this));
  }
  ASSERT_NO_FATAL_FAILURE(readyToFollow());
  ASSERT_NO_FATAL_FAILURE(view.open(*this));
  ASSERT_NO_FATAL_FAILURE(noteHeader());
  const std::string ids[] = {id(a()), id(b()), id(c())};
  forget();

  ASSERT_NO_FATAL_FAILURE(happen(ask));
  if (follows) {
    ASSERT_NO_FATAL_FAILURE(expectFollowsA(-1, "under the page that follows the box touched"));
  } else if (!leaves) {
    EXPECT_EQ(e().firmwarePage, nullptr) << "a page opened over the view";
    ASSERT_NO_FATAL_FAILURE(expectShowsB("while the view is open"));
    ASSERT_NO_FATAL_FAILURE(closeAStrayFirmwarePage());
    // (B's answers to a refresh bring its input's configuration, which puts the pages and
    // pop-ups over the input page away when no work of the user's is under way.)
    if (asksToBeShown(ask)) {
      EXPECT_TRUE(view.isOpen(*this)) << "the view went when A asked";
    }
  }

  // The user uses the view as it stands: it may send to B, or to the box it shows now if it
  // follows the box shown, and to no other.
  const std::string target = leaves ? (view.followsTheBoxShown ? chosenDeviceId() : std::string())
                             : follows ? id(a())
                                       : ids[1];
  const bool used = view.isOpen(*this);
  if (used) {
    ASSERT_NO_FATAL_FAILURE(view.use(*this));
  }
  ASSERT_TRUE(h.settle());
  collect();
  for (const CommandCode code : view.codes) {
    for (size_t n = 0; n < 3; ++n) {
      const std::vector<sim::Report> got = receivedBy(n, code);
      if (ids[n] != target) {
        EXPECT_TRUE(got.empty()) << kDoorBoxNames[n] << " got command " << int(code)
                                 << " of a view opened for B";
        continue;
      }
      if (used && !leaves) {
        EXPECT_FALSE(got.empty()) << kDoorBoxNames[n] << " got no command " << int(code);
      }
      for (const sim::Report& r : got) {
        if (view.namesInput) {
          EXPECT_EQ(int(r[1]), kWorkInput) << "another input of " << kDoorBoxNames[n];
        }
        if (&view == &kTransformerPage && n != 1) {
          EXPECT_NE(
              std::vector<uint8_t>(r.begin() + kTransformerSlotsAt + kTransformerSlotSize,
                                   r.begin() + kTransformerSlotsAt + 2 * kTransformerSlotSize),
              bSecondSlot)
              << kDoorBoxNames[n] << "'s Transformer got B's second instance";
        }
      }
    }
  }
  if (leaves) return;

  if (view.close && view.isOpen(*this)) {
    ASSERT_NO_FATAL_FAILURE(view.close(*this));
  }
  if (asksToBeShown(ask)) {
    ASSERT_NO_FATAL_FAILURE(expectFollowsA(ask == Ask::LivePress && !follows ? kAskedInput : -1,
                                           "once the view has closed"));
    if (ask == Ask::PageRequest) {
      ASSERT_TRUE(h.idleUntil([&] {
        return e().firmwarePage && e().firmwarePage->boxAddress().deviceId == id(a());
      })) << "A's page did not open once the view had closed";
    }
  } else {
    ASSERT_NO_FATAL_FAILURE(followTime());
    ASSERT_NO_FATAL_FAILURE(expectShowsB("after the view closed"));
  }
}

std::vector<DoorCase> viewsOfB() {
  std::vector<DoorCase> out;
  for (int row = 0; row < int(std::size(kViews)); ++row)
    for (const Ask ask : {Ask::PageRequest, Ask::LivePress, Ask::Status, Ask::BoxLeaves}) {
      if (heldByTheOneDoorTest(kViews[row]) && asksToBeShown(ask)) continue;
      out.push_back({false, row, ask, std::string(kViews[row]->name) + "_" + nameOf(ask)});
    }
  return doorCasesInBothWindows(out);
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, AViewOfB, ::testing::ValuesIn(viewsOfB()),
                         doorCaseName);

}  // namespace
}  // namespace zd::test
