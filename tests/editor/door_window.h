// The window of the tests of the one door through which the box and input shown change, end to
// end in the plug-in's window or the standalone program's (a case names which), with the I/O
// thread running, the follow on and three boxes behind a foreign device on the simulated bus: A
// (a ZDX, red), B (a ZDXN4, shown with its input 1) and C (a ZDXN4 of another colour). Beside the
// three-box window it knows how the window draws A chosen and not (its icon, its jacks), what a
// box does that asks the window to change (a page request, a press, a status, leaving), and the
// views that open for a box: how each opens on B, what its use sends, and how it closes.
// Header-only: link zd_editor_harness.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "platform/gui/ctimer.h"
#include "platform/os/clock.h"
#include "tests/support/wait_limit.h"
#include "tests/editor/box_changes.h"
#include "tests/editor/three_box_window.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/editor_harness.h"
#include "tests/support/sim_hid_rig.h"
#include "tests/support/window_look.h"
#include "ui/artwork/vl_animated_view.h"
#include "ui/artwork/vl_open_tile_selector.h"
#include "ui/artwork/vl_selector_tile.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/options_page.h"
#include "ui/editor/snapshot_page_link.h"
#include "ui/inputs/keyboard_view.h"
#include "ui/inputs/keystroke_editor.h"
#include "ui/inputs/keystroke_record.h"
#include "ui/midi/routing_panel.h"
#include "ui/midi/zdk_routing.h"
#include "ui/midi/zdk_transformer.h"
#include "ui/snapshots/confirm_name.h"
#include "ui/snapshots/preset_manager.h"
#include "ui/toolkit/vl_beauty_button.h"
#include "ui/toolkit/vl_close_button.h"
#include "ui/toolkit/vl_confirmation.h"
#include "ui/toolkit/vl_flashing_text_button.h"
#include "ui/toolkit/vl_text_button.h"

namespace zd::test {

// What a box does that asks the window to change what it shows.
enum class Ask {
  PageRequest,    // A's report 0x8F asking for its repair page (its model, red)
  NoPageRequest,  // A's report 0x8F asking for no page
  LivePress,      // A's input 3 pressed, a press that asks the window to follow it
  Status,         // B sends its status and its input's answers (as to the window's refresh)
  BoxLeaves,      // B leaves the bus
};

inline const char* nameOf(Ask ask) {
  switch (ask) {
    case Ask::PageRequest: return "PageRequest";
    case Ask::NoPageRequest: return "NoPageRequest";
    case Ask::LivePress: return "LivePress";
    case Ask::Status: return "Status";
    case Ask::BoxLeaves: return "BoxLeaves";
  }
  return "";
}
// Whether what A did asks the window to show A.
inline bool asksToBeShown(Ask ask) {
  return ask == Ask::PageRequest || ask == Ask::NoPageRequest || ask == Ask::LivePress;
}

// One case: the window, and which of the test's variants (a row of its table, what a box does).
struct DoorCase {
  bool standalone = false;
  int row = 0;
  Ask ask = Ask::PageRequest;
  std::string name;
};
inline void PrintTo(const DoorCase& c, std::ostream* os) {
  *os << (c.standalone ? "Standalone_" : "PlugIn_") << c.name;
}
inline std::string doorCaseName(const ::testing::TestParamInfo<DoorCase>& info) {
  return std::string(info.param.standalone ? "Standalone" : "PlugIn") +
         (info.param.name.empty() ? std::string() : "_" + info.param.name);
}
// Each variant (row, what a box does, name) in both windows.
inline std::vector<DoorCase> doorCasesInBothWindows(const std::vector<DoorCase>& variants) {
  std::vector<DoorCase> out;
  for (const bool standalone : {false, true})
    for (DoorCase c : variants) {
      c.standalone = standalone;
      out.push_back(c);
    }
  return out;
}

class DoorWindow;
using DoorStep = std::function<void(DoorWindow&)>;

// A view that opens for a box: how the user opens it on B's input 1, what the user's use of it
// sends (command codes, or the id of a report of its own) and whether each send names the view's
// input, how the user closes it, and whether it shows whatever box the window follows (the
// Transformer page, as the window always did) rather than holding the window on its own box.
struct ViewRow {
  const char* name;
  std::vector<CommandCode> codes;
  bool namesInput = false;
  DoorStep prepare = nullptr;  // before the boxes' written reports are forgotten
  DoorStep open = nullptr;
  std::function<bool(const DoorWindow&)> isOpen = nullptr;
  DoorStep use = nullptr;
  DoorStep close = nullptr;  // none: the use closed it
  bool followsTheBoxShown = false;
};

class DoorWindow : public ThreeBoxWindow, public ::testing::TestWithParam<DoorCase> {
 public:
  DoorWindow() : ThreeBoxWindow(GetParam().standalone) {}
  void TearDown() override { finishWindow(); }

  // The foreign device, A, B and C of these firmwares; B shown with its input 1; the programs the
  // firmware pages name, and no run that really starts.
  void start(const ThreeBoxes& boxes = {}) {
    ASSERT_NO_FATAL_FAILURE(startBoxes(boxes));
    Program program;
    addBytes(program, 0, 64);
    // (The program of a box of these models is its model's whatever its colour.)
    writeFirmwareFile("ZDX/RED.hex", program);
    writeFirmwareFile("ZDXN4/RED.hex", program);
    runUpdates = false;
  }

  // How the window draws A's icon chosen and not, and A's jacks of inputs 1 and 3 chosen and not
  // (A shown). The window shows B's input 1 again at the end.
  void learnLooks() {
    ASSERT_NO_FATAL_FAILURE(chooseBox(a()));
    aIconChosen = pixels(iconOf(a()));
    ASSERT_NO_FATAL_FAILURE(chooseInput(kAskedInput));
    aJack3Chosen = pixels(&jack(kAskedInput));
    aJack1NotChosen = pixels(&jack(kWorkInput));
    ASSERT_NO_FATAL_FAILURE(chooseInput(kWorkInput));
    aJack1Chosen = pixels(&jack(kWorkInput));
    aJack3NotChosen = pixels(&jack(kAskedInput));
    ASSERT_NO_FATAL_FAILURE(chooseBox(b()));
    ASSERT_NO_FATAL_FAILURE(chooseInput(kWorkInput));
    aIconNotChosen = pixels(iconOf(a()));
    looksBoxCount = deviceCount.load();
    ASSERT_FALSE(aIconChosen == aIconNotChosen) << "A's icon looks the same chosen or not";
    ASSERT_FALSE(aJack1Chosen == aJack1NotChosen) << "a jack looks the same chosen or not";
  }

  // ---- What the window shows.
  // The box shown, by the tests' names.
  std::string shownName() const {
    if (chosenDeviceId().empty()) return "no box";
    if (shows(a())) return "A";
    if (shows(b())) return "B";
    if (shows(c())) return "C";
    if (rig.arrived && shows(*rig.arrived)) return "the box that arrived";
    return "another box";
  }
  // B, as drawn: A's icon not chosen (unless a question lies over the whole window).
  void expectShowsB(const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(chosenDeviceId(), id(b())) << "the window does not show B";
    ASSERT_TRUE(h.settle());
    if (e().pendingQuestion) return;
    EXPECT_TRUE(pixels(iconOf(a())) == aIconNotChosen) << "A's icon is drawn chosen";
    if (!headerLook.argb.empty()) {
      EXPECT_TRUE(pixels(e().devicePicture) == headerLook) << "the header's picture changed";
    }
  }
  // How the header's picture of B's jacks is drawn now (expectShowsB compares with it).
  void noteHeader() {
    ASSERT_NO_FATAL_FAILURE(still());
    headerLook = pixels(e().devicePicture);
  }
  // A (with this input, unless -1) becomes the box shown, and is drawn so.
  void expectFollowsA(int input, const char* when) {
    SCOPED_TRACE(when);
    ASSERT_TRUE(h.idleUntil(
        [&] { return shows(a()) && (input < 0 || currentInput.load() == input); }, kStateWaitMs))
        << "the window did not follow A"
        << (shows(a()) ? " to the input pressed" : std::string(": it shows ") + shownName());
    ASSERT_NO_FATAL_FAILURE(activate());
    ASSERT_NO_FATAL_FAILURE(still());
    if (e().pendingQuestion) return;
    if (deviceCount.load() == looksBoxCount) {
      EXPECT_TRUE(pixels(iconOf(a())) == aIconChosen) << "A's icon is not drawn chosen";
    } else {
      // The icons stand elsewhere with another number of boxes: A's is drawn otherwise than
      // before it was touched.
      EXPECT_FALSE(pixels(iconOf(a())) == aIconBeforeTouch) << "A's icon is drawn as before";
    }
    if (input == kAskedInput) {
      EXPECT_TRUE(pixels(&jack(kAskedInput)) == aJack3Chosen) << "input 3 is not drawn chosen";
    }
  }

  // How A's icon is drawn now, not chosen, beside another number of boxes than learnLooks saw.
  void noteAIconBeforeTouch() {
    ASSERT_TRUE(h.settle());
    aIconBeforeTouch = pixels(iconOf(a()));
  }

  // ---- What the boxes do.
  // A press on the box's input that asks the window to follow it, then its release, read and
  // shown; nothing waited for before it.
  void touch(sim::SimBox& box, int input) {
    box.sendLiveEvents({{input, 0, 127, live::kSelectsInput}});
    box.sendLiveEvents({{input, 0, 0, live::kHoldsSelection}});
    ASSERT_TRUE(h.settle());
  }
  // Report 0x8F asking for no page.
  static sim::Report noPageRequest() {
    sim::Report request(64, 0);
    request[0] = uint8_t(ReportId::FirmwareRequest);
    request[4] = 0xFE;
    return request;
  }
  // The box answers a refresh (as the window asks every box after a change of boxes): its status
  // and its input's answers, shown.
  void answersARefresh(sim::SimBox& box) {
    sendDeviceCommand(CommandCode::Refresh, 1.f / 127.f, EditorHarness::deviceOf(box),
                      uint8_t(kWorkInput), true, 0);
    ASSERT_TRUE(HidRecorder::waitUntil(
        [&] { return got(box, CommandCode::Refresh) && box.pendingReports() == 0; }, kStateWaitMs))
        << "the box's answers were not read";
  }
  void happen(Ask ask) {
    switch (ask) {
      case Ask::PageRequest: ASSERT_NO_FATAL_FAILURE(asksForItsPage(a(), 0)); break;
      case Ask::NoPageRequest:
        a().queueReport(noPageRequest());
        ASSERT_TRUE(h.idleUntil([&] { return a().pendingReports() == 0; }));
        break;
      case Ask::LivePress: ASSERT_NO_FATAL_FAILURE(touch(a(), kAskedInput)); break;
      case Ask::Status: ASSERT_NO_FATAL_FAILURE(answersARefresh(b())); break;
      case Ask::BoxLeaves:
        ASSERT_TRUE(rig.make(BoxChange::ShownBoxLeaves, kZdxn4, kFirmware, 3));
        ASSERT_TRUE(h.idleUntil([&] { return !chosenDeviceId().empty() && !shows(b()); }))
            << "the window took no other box";
        break;
    }
    ASSERT_TRUE(h.settle());
    for (int i = 0; i < 10; ++i) h.idle();
    ASSERT_TRUE(h.settle());
  }

  // ---- What the boxes received: every report since the last look, kept per box (a change of
  // the bus forgets what the boxes received before it).
  void collect() {
    for (size_t n = 0; n < rig.boxes.size(); ++n) {
      for (const sim::Report& r : rig.boxes[n]->written()) received[n].push_back(r);
      rig.boxes[n]->clearWritten();
    }
    if (rig.arrived) {
      for (const sim::Report& r : rig.arrived->written()) received[3].push_back(r);
      rig.arrived->clearWritten();
    }
  }
  void forget() {
    clearWritten();
    for (auto& reports : received) reports.clear();
  }
  // What box n (0 A, 1 B, 2 C, 3 the box that arrived) received with this code.
  std::vector<sim::Report> receivedBy(size_t n, CommandCode code) const {
    std::vector<sim::Report> out;
    for (const sim::Report& r : received[n])
      if (!r.empty() && r[0] == uint8_t(code)) out.push_back(r);
    return out;
  }
  static float valueOf(const sim::Report& r) {
    float v = 0;
    std::memcpy(&v, r.data() + 4, sizeof v);
    return v;
  }

  // ---- What the user does.
  // A page of the page bar, opened by a click on its tab.
  void openTab(const char* tab, const std::function<bool()>& shown) {
    h.click(tab);
    ASSERT_TRUE(h.idleUntil(shown)) << "the " << tab << " tab opened nothing";
    ASSERT_TRUE(h.settle());
  }
  // The input page again, by a click on its tab.
  void backToTheInputPage() {
    h.click("edtr");
    ASSERT_TRUE(h.idleUntil([&] {
      return !e().snapshotPage && !e().routingPage && !e().transformerPage && !e().optionsPage;
    })) << "the input page's tab left a page open";
    ASSERT_TRUE(h.settle());
  }
  // The chooser fades in and out on the kit's timers.
  bool chooserShown(bool shown) {
    return h.idleUntil([&] {
      VSTGUI::TimerPump::fireDue();
      VLAnimatedView* chooser = e().modeChooser1;
      return chooser && chooser->isShown() == shown && (!shown || chooser->getFadeLevel() >= 1.f);
    });
  }
  // Idles until no mode chooser shown fades in or out: one that closed hides at the end of its
  // fade (a hidden one told to fade out stays hidden, its fade never starting).
  bool choosersAtRest() {
    return h.idleUntil([&] {
      VSTGUI::TimerPump::fireDue();
      for (const VLAnimatedView* chooser : {e().modeChooser1, e().modeChooser2, e().modeChooser3})
        if (chooser && chooser->isShown() && chooser->getFadeDirection() != 0) return false;
      return true;
    });
  }
  // A tile of the first mode chooser other than the mode it shows, clicked.
  void pickAnotherMode() {
    VLAnimatedView* chooser = e().modeChooser1;
    ASSERT_TRUE(chooser && chooser->isShown());
    const ModeItem* pick = nullptr;
    for (const auto& item : chooser->getItems())
      if (item->cellRect.getWidth() > 0 && int(item->code) != chooser->getSelectedCode()) {
        pick = item.get();
        break;
      }
    ASSERT_TRUE(pick) << "the chooser offers no other mode";
    VSTGUI::CPoint cell = pick->cellRect.getCenter();
    pickedMode = int(pick->code);
    clickAt(chooser->localToFrame(cell));
    pointerAway();
  }
  // The user answers OK to the question open over the window.
  void answerOk() {
    ASSERT_TRUE(e().pendingQuestion) << "nothing was asked";
    ASSERT_NO_FATAL_FAILURE(clickView(e().pendingQuestion->getOkButton()));
    ASSERT_TRUE(h.settle());
  }
  // A firmware page that opened where the window should not have changed: the user closes it,
  // so that the rest of the case plays on the view under it.
  void closeAStrayFirmwarePage() {
    if (!e().firmwarePage) return;
    ASSERT_NO_FATAL_FAILURE(closeFirmwarePage());
  }
  KeyboardView* keyboard() const {
    return e().keystrokeEditor() ? e().keystrokeEditor()->popup() : nullptr;
  }
  // Until the Transformer page's edits have reached the box (they wait for the page's delay).
  void transformerEditsSent() {
    ASSERT_TRUE(h.transformerEditsSent());
    ASSERT_TRUE(h.settle());
  }

  WindowPixels aIconChosen, aIconNotChosen, aJack1Chosen, aJack1NotChosen, aJack3Chosen,
      aJack3NotChosen;
  WindowPixels headerLook;        // noteHeader
  int looksBoxCount = -1;         // the number of boxes learnLooks saw
  WindowPixels aIconBeforeTouch;  // noteAIconBeforeTouch
  std::vector<std::vector<sim::Report>> received = std::vector<std::vector<sim::Report>>(4);
  int pickedMode = -1;
  // B's Transformer report after its second instance was switched on (the Transformer row).
  std::vector<uint8_t> bSecondSlot;
};

// The boxes as the tests name them, in the order of DoorWindow::received.
inline constexpr const char* kDoorBoxNames[] = {"A", "B", "C", "the box that arrived"};

// ---- The views that open for a box.

inline constexpr size_t kTransformerSlotsAt = 4;
inline constexpr size_t kTransformerSlotSize = 8;

inline const ViewRow kModeChooser{
    .name = "ModeChooser",
    .codes = {CommandCode::SetFunctionType},
    .namesInput = true,
    .open =
        [](DoorWindow& t) {
          ASSERT_NO_FATAL_FAILURE(t.clickView(t.e().modeButtons[0]));
          t.pointerAway();
          ASSERT_TRUE(t.chooserShown(true)) << "MODE opened no chooser";
        },
    .isOpen = [](const DoorWindow& t) { return t.e().modeChooser1->isShown(); },
    .use =
        [](DoorWindow& t) {
          ASSERT_NO_FATAL_FAILURE(t.pickAnotherMode());
          ASSERT_TRUE(t.h.settle());
        },
    .close = [](DoorWindow& t) { ASSERT_TRUE(t.chooserShown(false)) << "the chooser stays"; },
};

inline const ViewRow kSettingsPage{
    .name = "SettingsPage",
    .codes = {CommandCode::FactoryReset},
    .open = [](DoorWindow& t) { t.openTab("OPT", [&] { return t.e().optionsPage != nullptr; }); },
    .isOpen = [](const DoorWindow& t) { return t.e().optionsPage != nullptr; },
    .use =
        [](DoorWindow& t) {
          ASSERT_NO_FATAL_FAILURE(t.clickView(t.e().optionsPage->factoryResetButton));
          ASSERT_NO_FATAL_FAILURE(t.answerOk());
          ASSERT_TRUE(t.h.idleUntil([&] { return t.e().pendingQuestion == nullptr; }));
        },
    .close = [](DoorWindow& t) { ASSERT_NO_FATAL_FAILURE(t.backToTheInputPage()); },
};

inline const ViewRow kCalibration{
    .name = "Calibration",
    .codes = {CommandCode::Calibrate},
    .namesInput = true,
    .open =
        [](DoorWindow& t) {
          ASSERT_TRUE(t.e().calibrateButton) << "B's input 1 offers no CALIBRATE";
          ASSERT_NO_FATAL_FAILURE(t.clickView(t.e().calibrateButton));
          t.pointerAway();
          ASSERT_TRUE(t.h.waitForCommand(t.b(), CommandCode::Calibrate)) << "B was not told";
          const auto told = EditorHarness::commands(t.b(), CommandCode::Calibrate);
          ASSERT_GE(DoorWindow::valueOf(told.back()), 0.5f) << "B was not told to calibrate";
        },
    .isOpen =
        [](const DoorWindow& t) {
          return t.e().calibrateButton && t.e().calibrateButton->getValue() >= 0.5f;
        },
    .use =
        [](DoorWindow& t) {
          ASSERT_NO_FATAL_FAILURE(t.clickView(t.e().calibrateButton));
          t.pointerAway();
          ASSERT_TRUE(t.h.settle());
        },
};

inline const ViewRow kSnapshotPage{
    .name = "SnapshotPage",
    .codes = {CommandCode::RequestSnapshot},
    .prepare =
        [](DoorWindow& t) {
          t.folderOfB = t.e().snapshotLink().folders().folderOf(modelFamily(kZdxn4));
          std::filesystem::remove_all(t.folderOfB);
          std::filesystem::create_directories(t.folderOfB);
        },
    .open = [](DoorWindow& t) { t.openTab("vprs", [&] { return t.e().snapshotPage != nullptr; }); },
    .isOpen = [](const DoorWindow& t) { return t.e().snapshotPage != nullptr; },
    .use =
        [](DoorWindow& t) {
          t.h.click("svcf");
          // The entry opens at an idle after the click, where New took it.
          ASSERT_TRUE(t.h.settle());
          if (t.e().nameEntry == nullptr) return;
          t.typeKeys("forB");
          t.key(VSTGUI::VKEY_RETURN);
          SnapshotCapture& capture = t.e().snapshotLink().capture();
          ASSERT_TRUE(
              t.h.idleUntil([&] { return t.e().nameEntry == nullptr && !capture.active(); }));
          ASSERT_TRUE(t.h.settle());
        },
    .close = [](DoorWindow& t) { ASSERT_NO_FATAL_FAILURE(t.backToTheInputPage()); },
};

inline const ViewRow kSnapshotNameEntry{
    .name = "SnapshotNameEntry",
    .codes = {CommandCode::RequestSnapshot},
    .open = [](DoorWindow& t) { ASSERT_NO_FATAL_FAILURE(t.newSnapshotTyped("forB")); },
    // The entry and the snapshot page it stands on: the page stays the box's once the entry ends.
    .isOpen =
        [](const DoorWindow& t) {
          return t.e().nameEntry != nullptr || t.e().snapshotPage != nullptr;
        },
    .use =
        [](DoorWindow& t) {
          t.key(VSTGUI::VKEY_RETURN);
          SnapshotCapture& capture = t.e().snapshotLink().capture();
          ASSERT_TRUE(
              t.h.idleUntil([&] { return t.e().nameEntry == nullptr && !capture.active(); }));
          ASSERT_TRUE(t.h.settle());
        },
    .close =
        [](DoorWindow& t) {
          if (t.e().snapshotPage) {
            ASSERT_NO_FATAL_FAILURE(t.backToTheInputPage());
          }
        },
};

inline const ViewRow kRoutingPage{
    .name = "RoutingPage",
    .codes = {CommandCode::SetRouting},
    .open = [](DoorWindow& t) { t.openTab("adv", [&] { return t.e().routingPage != nullptr; }); },
    .isOpen = [](const DoorWindow& t) { return t.e().routingPage != nullptr; },
    .use =
        [](DoorWindow& t) {
          ASSERT_TRUE(t.e().routingPage->routingPanel());
          ASSERT_NO_FATAL_FAILURE(t.clickView(t.e().routingPage->routingPanel()->usbToggle(0)));
          ASSERT_TRUE(t.h.settle());
        },
    .close = [](DoorWindow& t) { ASSERT_NO_FATAL_FAILURE(t.backToTheInputPage()); },
};

// B's Transformer has its second instance switched on before (on B's page): an edit made on the
// page for another box carries none of it.
inline const ViewRow kTransformerPage{
    .name = "TransformerPage",
    .codes = {CommandCode(ReportId::TransformerReport)},
    .prepare =
        [](DoorWindow& t) {
          t.openTab("trns", [&] { return t.e().transformerPage != nullptr; });
          ZDK_Transformer* page = t.e().transformerPage;
          ASSERT_NO_FATAL_FAILURE(t.clickView(page->instanceButton(1)));
          ASSERT_EQ(page->currentInstance(), 1);
          if (page->powerButton()->getValue() < 0.5f) {
            t.clearWritten();
            ASSERT_NO_FATAL_FAILURE(t.clickView(page->powerButton()));
            ASSERT_NO_FATAL_FAILURE(t.transformerEditsSent());
          }
          const auto sent =
              EditorHarness::commands(t.b(), CommandCode(ReportId::TransformerReport));
          ASSERT_FALSE(sent.empty()) << "B's second instance was not switched on";
          t.bSecondSlot.assign(
              sent.back().begin() + kTransformerSlotsAt + kTransformerSlotSize,
              sent.back().begin() + kTransformerSlotsAt + 2 * kTransformerSlotSize);
          ASSERT_NO_FATAL_FAILURE(t.clickView(page->instanceButton(0)));
          ASSERT_NO_FATAL_FAILURE(t.backToTheInputPage());
        },
    .open =
        [](DoorWindow& t) { t.openTab("trns", [&] { return t.e().transformerPage != nullptr; }); },
    .isOpen = [](const DoorWindow& t) { return t.e().transformerPage != nullptr; },
    .use =
        [](DoorWindow& t) {
          ZDK_Transformer* page = t.e().transformerPage;
          ASSERT_NO_FATAL_FAILURE(t.clickView(page->instanceButton(0)));
          ASSERT_NO_FATAL_FAILURE(t.clickView(page->powerButton()));
          ASSERT_NO_FATAL_FAILURE(t.transformerEditsSent());
        },
    .close = [](DoorWindow& t) { ASSERT_NO_FATAL_FAILURE(t.backToTheInputPage()); },
    .followsTheBoxShown = true,
};

inline const ViewRow kMorePopup{
    .name = "MorePopup",
    .codes = {CommandCode::ResetInput},
    .namesInput = true,
    .open =
        [](DoorWindow& t) {
          t.h.click("MORE");
          ASSERT_TRUE(t.e().tilePopup) << "MORE opened no pop-up";
          ASSERT_TRUE(t.h.settle());
        },
    .isOpen = [](const DoorWindow& t) { return t.e().tilePopup != nullptr; },
    .use =
        [](DoorWindow& t) {
          TileRecord* reset = t.e().moreSelector->findTile(11);
          ASSERT_TRUE(reset && reset->tileView);
          ASSERT_NO_FATAL_FAILURE(t.clickView(reset->tileView->getNameLabel()));
          if (!t.e().pendingQuestion) return;  // the tile asked nothing: nothing to reset
          ASSERT_NO_FATAL_FAILURE(t.answerOk());
        },
    .close =
        [](DoorWindow& t) {
          if (t.e().tilePopup) t.h.click("MORE");
          ASSERT_TRUE(t.h.idleUntil([&] { return t.e().tilePopup == nullptr; }));
        },
};

inline const ViewRow kKeystrokePopup{
    .name = "KeystrokePopup",
    .codes = {inputs::keySlotCommand(0).code},
    .namesInput = true,
    .open =
        [](DoorWindow& t) {
          t.h.setValue("kbi0", 1.f);
          ASSERT_TRUE(t.keyboard()) << "the key icon opened no pop-up";
          t.h.idle();  // the caps are built once the pop-up is drawn
          ASSERT_FALSE(t.keyboard()->caps().empty());
        },
    .isOpen = [](const DoorWindow& t) { return t.keyboard() != nullptr; },
    .use =
        [](DoorWindow& t) {
          ASSERT_NO_FATAL_FAILURE(t.clickView(t.keyboard()->caps().front()));
          ASSERT_TRUE(t.h.settle());
        },
    .close =
        [](DoorWindow& t) {
          if (!t.keyboard()) return;
          VSTGUI::CView* cross = t.keyboard()->closeButton();
          ASSERT_TRUE(cross);
          VSTGUI::CPoint p = cross->getMouseableArea().getCenter();
          cross->localToFrame(p);
          t.clickAt(p);
          ASSERT_FALSE(t.keyboard());
        },
};

}  // namespace zd::test
