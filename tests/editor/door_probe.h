// The probes' side of the door window: the views that open for a box beyond the door window's
// own (the MIDI monitor, the SysEx pop-up, the firmware page with its Repair and its FACTORY
// RESET question, MORE's reset question, the settings page's Factory Reset question), what else
// a box or the user does while a view is open (another input of the box shown pressed, the box
// ahead leaving, a twin of the box shown arriving ahead of it, the user choosing another box or
// another input), and the user's double click. Header-only: link zd_editor_harness.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "firmware/firmware_updater.h"
#include "platform/gui/ctimer.h"
#include "platform/os/clock.h"
#include "tests/editor/door_window.h"
#include "tests/support/drawn_texts.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/options_page.h"
#include "ui/midi/zd_sysex_editor.h"
#include "ui/midi/zd_sysex_text_edit.h"
#include "ui/midi/zd_sysex_view.h"
#include "ui/toolkit/vl_beauty_button.h"
#include "ui/toolkit/vl_confirmation.h"
#include "ui/toolkit/vl_text_button.h"

namespace zd::test {

// The first sub-input of an input of this mode sends SysEx messages.
inline constexpr int kSysExMode = 57;
inline constexpr int kTwinUnit = 1;  // B's colour: a box of B's model and colour is B's twin

// What happens while a view is open for B's input 1.
enum class Step {
  APage,           // A's report 0x8F asking for its repair page
  APress,          // A's input 3 pressed
  BOtherInput,     // B's input 3 pressed
  BStatus,         // B's status and its input's answers
  BLeaves,         // B leaves the bus
  ALeaves,         // A, ahead of B in the list, leaves the bus
  TwinArrives,     // a ZDXN4 of B's colour arrives ahead of the boxes
  UserPicksC,      // A's 0x8F made to wait, then the user clicks C's icon
  UserPicksInput,  // A's 0x8F made to wait, then the user clicks B's jack of input 3
};

inline const char* nameOf(Step s) {
  switch (s) {
    case Step::APage: return "APage";
    case Step::APress: return "APress";
    case Step::BOtherInput: return "BOtherInput";
    case Step::BStatus: return "BStatus";
    case Step::BLeaves: return "BLeaves";
    case Step::ALeaves: return "ALeaves";
    case Step::TwinArrives: return "TwinArrives";
    case Step::UserPicksC: return "UserPicksC";
    case Step::UserPicksInput: return "UserPicksInput";
  }
  return "";
}

// A view beside what the door window knows of it: whether it closes when its box leaves, what
// the window then says, whether it is a question (which takes every click), whether a user's
// choice of another box opens it anew for that box (the pages over the input page), and the
// views whose use is checked otherwise than by command codes.
enum class UseCheck { Codes, Streaming, Runs };
struct ProbeView {
  const ViewRow* row;
  bool closesWithItsBox = false;
  const char* saidWhenItsBoxLeaves = nullptr;
  bool question = false;
  bool reopensForTheUsersChoice = false;
  UseCheck check = UseCheck::Codes;
};

class DoorProbe : public DoorWindow {
 public:
  // ---- What happens.
  void step(Step s) {
    switch (s) {
      case Step::APage: ASSERT_NO_FATAL_FAILURE(asksForItsPage(a(), 0)); break;
      case Step::APress: ASSERT_NO_FATAL_FAILURE(touch(a(), kAskedInput)); break;
      case Step::BOtherInput: ASSERT_NO_FATAL_FAILURE(touch(b(), kAskedInput)); break;
      case Step::BStatus: ASSERT_NO_FATAL_FAILURE(answersARefresh(b())); break;
      case Step::BLeaves: ASSERT_NO_FATAL_FAILURE(happen(Ask::BoxLeaves)); break;
      case Step::ALeaves:
        ASSERT_TRUE(rig.make(BoxChange::BoxAheadLeaves, kZdxn4, kFirmware, 3));
        break;
      case Step::TwinArrives:
        ASSERT_TRUE(rig.make(BoxChange::BoxArrivesAhead, kZdxn4, kFirmware, kTwinUnit));
        break;
      case Step::UserPicksC:
        ASSERT_NO_FATAL_FAILURE(clickView(iconOf(c())));
        pointerAway();
        break;
      case Step::UserPicksInput:
        ASSERT_NO_FATAL_FAILURE(clickView(&jack(kAskedInput)));
        pointerAway();
        break;
    }
    ASSERT_TRUE(h.settle());
    for (int i = 0; i < 10; ++i) h.idle();
    ASSERT_TRUE(h.settle());
  }

  // ---- The user's hand at the frame's own door, as the window system gives its events.
  void pressAtFrame(VSTGUI::CPoint where) {
    const double zoom = h.frame()->getZoom();
    const VSTGUI::CPoint p(where.x * zoom, where.y * zoom);
    h.frame()->platformOnMouseMoved(p, VSTGUI::CButtonState());
    h.frame()->platformOnMouseDown(p, VSTGUI::CButtonState(VSTGUI::kLButton));
  }
  void releaseAtFrame(VSTGUI::CPoint where) {
    const double zoom = h.frame()->getZoom();
    const VSTGUI::CPoint p(where.x * zoom, where.y * zoom);
    h.frame()->platformOnMouseUp(p, VSTGUI::CButtonState(VSTGUI::kLButton));
  }
  // Two clicks at one place, the window idling between them for about the time a quick double
  // click leaves it (the kit's timers fire meanwhile).
  void doubleClickAt(VSTGUI::CPoint where) {
    pressAtFrame(where);
    releaseAtFrame(where);
    idleFor(120);
    pressAtFrame(where);
    releaseAtFrame(where);
  }
  void idleFor(int ms) {
    const int64_t until = zd::os::steadyMs() + ms;
    while (zd::os::steadyMs() < until) {
      VSTGUI::TimerPump::fireDue();
      h.idle();
    }
  }

  // A's page is open, for A, at the end of what waited.
  void expectAsPageOpens(const char* when) {
    SCOPED_TRACE(when);
    ASSERT_TRUE(h.idleUntil([&] {
      return e().firmwarePage && e().firmwarePage->boxAddress().deviceId == id(a());
    })) << "A's page did not open"
        << (e().firmwarePage ? " (a page of another box is open)" : "");
    EXPECT_TRUE(shows(a())) << "the window shows " << shownName() << " under A's page";
  }
  void expectNoPageOpens(const char* when) {
    SCOPED_TRACE(when);
    ASSERT_NO_FATAL_FAILURE(followTime());
    EXPECT_EQ(e().firmwarePage, nullptr)
        << "a page opened for "
        << (e().firmwarePage && e().firmwarePage->boxAddress().deviceId == id(a())
                ? "A, whose request the user's own choice came after"
                : "a box");
  }
};

// ---- The views that open for a box, beyond the door window's.

// The MIDI monitor: it shows the box shown and streams from it alone.
inline const ViewRow kMonitorPage{
    .name = "MonitorPage",
    .codes = {},
    .open =
        [](DoorWindow& t) {
          t.h.setValue("mm", 1.f);
          ASSERT_TRUE(t.h.idleUntil([&] { return t.e().monitorPage && t.b().monitorStreaming(); }))
              << "the monitor did not open on B";
        },
    .isOpen = [](const DoorWindow& t) { return t.e().monitorPage != nullptr; },
    .use = [](DoorWindow& t) { ASSERT_NO_FATAL_FAILURE(t.followTime()); },
    .close =
        [](DoorWindow& t) {
          t.h.setValue("mm", 0.f);
          ASSERT_TRUE(t.h.idleUntil([&] { return t.e().monitorPage == nullptr; }));
        },
    .followsTheBoxShown = true,
};

// The SysEx pop-up of input 1's first sub-input (input 1 made a SysEx mode first), "12" typed;
// "34" and Return save it.
inline const ViewRow kSysExPopup{
    .name = "SysExPopup",
    .codes = {CommandCode::SetSysEx},
    .namesInput = true,
    .prepare =
        [](DoorWindow& t) {
          const int device = EditorHarness::deviceOf(t.b());
          sendDeviceCommand(CommandCode::SetFunctionType, kSysExMode / 127.f, device,
                            uint8_t(kWorkInput), false, 0);
          sendDeviceCommand(CommandCode::RefreshInput, 0.f, device, uint8_t(kWorkInput), true, 0);
          ASSERT_TRUE(t.h.idleUntil([&] {
            return t.e().sysExViews[0] && t.e().sysExViews[0]->isShown();
          })) << "input 1 shows no SysEx button";
          ASSERT_NO_FATAL_FAILURE(t.still());
        },
    .open =
        [](DoorWindow& t) {
          ASSERT_NO_FATAL_FAILURE(t.clickView(t.e().sysExViews[0]));
          ASSERT_TRUE(t.e().sysExEditor) << "the SysEx button opened no pop-up";
          t.h.frame()->setFocusView(t.e().sysExEditor->getField());
          t.key(0, '1');
          t.key(0, '2');
        },
    .isOpen = [](const DoorWindow& t) { return t.e().sysExEditor != nullptr; },
    .use =
        [](DoorWindow& t) {
          if (t.h.frame()->getFocusView() != t.e().sysExEditor->getField())
            t.h.frame()->setFocusView(t.e().sysExEditor->getField());
          t.key(0, '3');
          t.key(0, '4');
          t.key(VSTGUI::VKEY_RETURN);
          ASSERT_TRUE(t.h.idleUntil([&] { return t.e().sysExEditor == nullptr; }))
              << "the saved pop-up stays";
          ASSERT_TRUE(t.h.settle());
        },
};

// B's firmware page; its UPDATE ("Repair") is the use, and the last step of the probe (the run is
// recorded, not made).
inline const ViewRow kFirmwarePage{
    .name = "FirmwarePage",
    .codes = {},
    .open = [](DoorWindow& t) { ASSERT_NO_FATAL_FAILURE(t.openFirmwarePage()); },
    .isOpen = [](const DoorWindow& t) { return t.e().firmwarePage != nullptr; },
    .use =
        [](DoorWindow& t) {
          VLTextButton* repair = t.e().firmwarePage->updateButton();
          if (!repair || !repair->isShown()) return;
          ASSERT_NO_FATAL_FAILURE(t.clickView(repair));
          ASSERT_TRUE(t.h.settle());
        },
    .close = [](DoorWindow& t) { ASSERT_NO_FATAL_FAILURE(t.closeFirmwarePage()); },
};

// The firmware page's FACTORY RESET question about B; OK answers it.
inline const ViewRow kFirmwareFactoryReset{
    .name = "FirmwareFactoryReset",
    .codes = {CommandCode::FactoryReset},
    .open =
        [](DoorWindow& t) {
          ASSERT_NO_FATAL_FAILURE(t.openFirmwarePage());
          t.h.click("wipe");
          ASSERT_TRUE(t.e().pendingQuestion) << "FACTORY RESET asked nothing";
          ASSERT_TRUE(t.h.settle());
        },
    .isOpen = [](const DoorWindow& t) { return t.e().pendingQuestion != nullptr; },
    .use =
        [](DoorWindow& t) {
          ASSERT_NO_FATAL_FAILURE(t.answerOk());
          ASSERT_TRUE(t.h.idleUntil([&] { return t.e().pendingQuestion == nullptr; }));
        },
    // (Once the question is answered, a page another box asked for meanwhile may stand in place
    // of B's: that one stays.)
    .close =
        [](DoorWindow& t) {
          if (t.e().firmwarePage && t.e().firmwarePage->boxAddress().deviceId == t.id(t.b())) {
            ASSERT_NO_FATAL_FAILURE(t.closeFirmwarePage());
          }
        },
};

// MORE's reset tile asked its question about B's input 1; OK answers it.
inline const ViewRow kMoreResetQuestion{
    .name = "MoreResetQuestion",
    .codes = {CommandCode::ResetInput},
    .namesInput = true,
    .open =
        [](DoorWindow& t) {
          ASSERT_NO_FATAL_FAILURE(kMorePopup.open(t));
          TileRecord* reset = t.e().moreSelector->findTile(11);
          ASSERT_TRUE(reset && reset->tileView);
          ASSERT_NO_FATAL_FAILURE(t.clickView(reset->tileView->getNameLabel()));
          ASSERT_TRUE(t.e().pendingQuestion) << "the reset tile asked nothing";
          ASSERT_TRUE(t.h.settle());
        },
    .isOpen = [](const DoorWindow& t) { return t.e().pendingQuestion != nullptr; },
    .use =
        [](DoorWindow& t) {
          ASSERT_NO_FATAL_FAILURE(t.answerOk());
          ASSERT_TRUE(t.h.idleUntil([&] { return t.e().pendingQuestion == nullptr; }));
        },
    .close =
        [](DoorWindow& t) {
          if (t.e().tilePopup) {
            ASSERT_NO_FATAL_FAILURE(kMorePopup.close(t));
          }
        },
};

// The settings page's "Factory Reset Device" question about B; OK answers it.
inline const ViewRow kSettingsFactoryReset{
    .name = "SettingsFactoryReset",
    .codes = {CommandCode::FactoryReset},
    .open =
        [](DoorWindow& t) {
          ASSERT_NO_FATAL_FAILURE(kSettingsPage.open(t));
          ASSERT_NO_FATAL_FAILURE(t.clickView(t.e().optionsPage->factoryResetButton));
          ASSERT_TRUE(t.e().pendingQuestion) << "Factory Reset Device asked nothing";
          ASSERT_TRUE(t.h.settle());
        },
    .isOpen = [](const DoorWindow& t) { return t.e().pendingQuestion != nullptr; },
    .use =
        [](DoorWindow& t) {
          ASSERT_NO_FATAL_FAILURE(t.answerOk());
          ASSERT_TRUE(t.h.idleUntil([&] { return t.e().pendingQuestion == nullptr; }));
        },
    .close =
        [](DoorWindow& t) {
          if (t.e().optionsPage) {
            ASSERT_NO_FATAL_FAILURE(t.backToTheInputPage());
          }
        },
};

inline constexpr const char* kNothingResetBoxLeft = "Nothing was reset: the box left";
inline constexpr const char* kSnapshotCancelled = "Snapshot Cancelled: Box Changed";

// Every view that opens for a box.
inline const ProbeView kProbeViews[] = {
    {&kSnapshotPage, false, nullptr, false, true},
    {&kSnapshotNameEntry, false, kSnapshotCancelled, false, false},
    {&kRoutingPage, true, nullptr, false, true},
    {&kTransformerPage, false, nullptr, false, true},
    {&kMonitorPage, false, nullptr, false, true, UseCheck::Streaming},
    {&kMorePopup, true, nullptr, false, false},
    {&kMoreResetQuestion, true, kNothingResetBoxLeft, true, false},
    {&kKeystrokePopup, false, nullptr, false, false},
    {&kSysExPopup, true, "The message was not stored: its box is no longer shown", false, false},
    {&kModeChooser, true, nullptr, false, false},
    {&kSettingsPage, true, nullptr, false, true},
    {&kSettingsFactoryReset, true, kNothingResetBoxLeft, true, false},
    {&kCalibration, true, nullptr, false, false},
    {&kFirmwarePage, false, nullptr, false, true, UseCheck::Runs},
    {&kFirmwareFactoryReset, true, kNothingResetBoxLeft, true, false},
};

}  // namespace zd::test
