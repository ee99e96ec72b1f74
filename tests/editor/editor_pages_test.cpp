// The window's pages, overlays and enabling with a box on the simulated bus: which page each page
// operation and tab shows and what the box hears of it, the MIDI monitor's stream, the snapshot
// manager over the input page, the window following the box count, the MORE pop-up's firmware
// gate, the activation overlay and its Deactivate button, the plug-in mode notice, the About panel
// and the options page's settings reaching the settings and the box. Last, the input page model's
// updates applied to the window for every pedal kind: the window's controls show, hide and
// caption as the model says, the same both times.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/settings.h"
#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "plugin/a_gain.h"
#include "plugin/plugin_entry.h"
#include "plugin/plugin_state.h"
#include "sim/sim_box.h"
#include "tests/support/app_open_recorder.h"
#include "tests/support/plugin_host.h"
#include "ui/artwork/help_view.h"
#include "ui/artwork/vl_open_tile_selector.h"
#include "ui/artwork/vl_selector_tile.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/artwork/vl_tile_selector.h"
#include "ui/editor/about_box.h"
#include "ui/editor/editor.h"
#include "ui/inputs/input_activator.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/editor_tags.h"
#include "ui/editor/options_page.h"
#include "ui/editor/page_bar.h"
#include "ui/editor/window_state.h"
#include "ui/editor/zdk_layout.h"
#include "ui/midi/midi_activity.h"
#include "ui/midi/vl_midi_monitor.h"
#include "ui/toolkit/vl_beauty_button.h"
#include "ui/toolkit/vl_button_and_text.h"
#include "ui/toolkit/vl_combination_text_edit.h"
#include "ui/toolkit/vl_movable_text_label.h"
#include "ui/toolkit/vl_multi_value_switch.h"
#include "ui/toolkit/vl_text_button.h"
#include "ui/toolkit/vl_tooltip.h"

using namespace VSTGUI;
using zd::test::dispatch;
using zd::test::RecordingHost;

namespace {

// One report as the box received it, cut down to the three parts the tests compare. With a list of
// these, a whole exchange, order included, is checked by one EXPECT_EQ.
struct Heard {
  uint8_t code, input;
  float value;
  // The float is compared exactly, so an expected value must be written as the same float
  // computation, such as 1.f / 127.f, and not as a rounded decimal.
  bool operator==(const Heard&) const = default;
};

// gtest uses this operator to print a mismatch. The bytes are cast to int because a uint8_t would
// be streamed as a character.
std::ostream& operator<<(std::ostream& out, const Heard& h) {
  return out << "{" << int(h.code) << ", " << int(h.input) << ", " << h.value << "}";
}

class EditorPagesTest : public ::testing::Test {
 protected:
  // The static local is built on the first call and lives until the process ends, so the tests of
  // this suite that run in one process share the same folders.
  static void SetUpTestSuite() { static zd::test::IsolatedUserFolders folders; }
  void SetUp() override {
    installEditorFactory();
    RecordingHost::reset();
    setPluginUiScale(1.f);
    // The manager gets a pointer to a member of this fixture, so TearDown has to take it away
    // again before the bus is destroyed.
    hidManager().setBus(&bus_);
    box_ = zd::sim::SimBox::make(2, 1);  // ZDX: a later generation
    bus_.plug(box_);
  }
  // The plug-in goes first, while the bus is still set, then the devices, the count and the bus
  // pointer. All of these except the effect are process-wide and would otherwise leak into the
  // next test.
  void TearDown() override {
    // Null when openWindow was not reached or when a test closed the effect itself, so that it is
    // not closed twice.
    if (effect_) dispatch(effect_, effClose);
    hidManager().free_all_hid();
    deviceCount.store(0);
    hidManager().setBus(nullptr);
    // Some tests set newer versions such as 2.9.3; the next test starts again from 1.0.0.0.
    setCurrentFirmware({1, 0, 0, 0});
  }
  // The owner's window, open with the box counted; what the box heard of the opening is dropped.
  Editor* openWindow() {
    // Stored in the fixture before anything else can fail, so TearDown closes the effect even if
    // this method returns null further down.
    effect_ = pluginEntry(&RecordingHost::callback);
    if (!effect_) return nullptr;
    // The scan is requested and then carried out by the poll in this same thread, so the boxes on
    // the bus are counted before the window opens.
    hidManager().rescanRequested.store(1);
    hidManager().pollDevices();
    auto* editor = dynamic_cast<Editor*>(static_cast<AGain*>(effect_->object)->pluginEditor());
    if (!editor || !editor->openOffscreen()) return nullptr;
    box_->clearWritten();
    return editor;
  }
  // Drains the box: each call returns the reports written since the last drain, oldest first. A
  // bare call with the result ignored is how a test drops reports it does not want to see in the
  // next comparison.
  std::vector<Heard> heard() {
    std::vector<Heard> out;
    for (const zd::sim::Report& r : box_->written()) {
      float v = 0;
      // Bytes 0 and 1 are the code and the input, and the float sits in bytes 4 to 7. A report
      // shorter than 8 bytes has no complete float and is listed with the value 0.
      if (r.size() >= 8) std::memcpy(&v, r.data() + 4, 4);
      out.push_back({r[0], r[1], v});
    }
    box_->clearWritten();
    return out;
  }

  zd::sim::SimBus bus_;
  std::shared_ptr<zd::sim::SimBox> box_;
  AEffect* effect_ = nullptr;
};

constexpr uint8_t kPageShown = uint8_t(CommandCode::PageShown);
constexpr uint8_t kInputPageShown = uint8_t(CommandCode::InputPageShown);
constexpr uint8_t kMonitorStream = uint8_t(CommandCode::SetMonitorStream);

TEST_F(EditorPagesTest, EachPageShowsAloneAndTellsTheBox) {
  Editor* editor = openWindow();
  ASSERT_TRUE(editor);
  // A number other than 0, so that the report for the input page proves it carries the current
  // input and not just a zero byte.
  currentInput = 2;
  for (int page = 0; page < kEditorPageCount; ++page) {
    SCOPED_TRACE(page);
    editor->showPage(page);
    // The loop starts at 1 because the input page stays in the window beneath the others; page 0
    // is checked through its tab below.
    for (int other = 1; other < kEditorPageCount; ++other)
      EXPECT_EQ(editor->pageView(other) != nullptr, other == page) << "page " << other;
    // The order matters: the page report comes first with the page number in the input byte, and
    // the stream or input report follows it. Showing the monitor page, for example, gives
    // PageShown, then SetMonitorStream with 1.
    std::vector<Heard> expected{{kPageShown, uint8_t(page), 0.f}};
    // The previous page was the monitor: its stream stops.
    if (page == kFirmwarePage) expected.push_back({kMonitorStream, 0, 0.f});
    if (page == kMonitorPage) expected.push_back({kMonitorStream, 0, 1.f});
    if (page == kInputEditorPage) expected.push_back({kInputPageShown, 2, 0.f});
    std::vector<Heard> got = heard();
    // The routing and Transformer pages ask the box for their state as they are built.
    if (page == kRoutingPage || page == kTransformerPage) {
      // There must be more reports than the fixed ones. The list is then cut to the expected
      // length, so the leading reports are checked exactly while the number and content of the
      // state queries stay open.
      ASSERT_GT(got.size(), expected.size());
      got.resize(expected.size());
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(editor->pageBar->inputEditorTab->getValue(), page == 0 ? 1.f : 0.f);
    // The tool tips and the help stay on top of every page.
    CView* top = editor->getFrame()->getView(editor->getFrame()->getNbViews() - 1);
    // VSTGUI draws a container's children in order, so the last child of the frame is the topmost
    // one.
    EXPECT_EQ(top, static_cast<CView*>(editor->helpView));
  }
  // A page number that names no page changes nothing.
  editor->showPage(9);
  // Both ends of the range are tried, 9 above and -3 below. The settings page, the last one the
  // loop showed, must still be there afterwards and the box must hear nothing.
  editor->showPage(-3);
  EXPECT_TRUE(heard().empty());
  EXPECT_TRUE(editor->pageView(kSettingsPage));
  dispatch(effect_, effEditClose);
}

// Each case starts from the page the case before it left open, so the order of the table counts:
// the settings tab is switched off right after it was switched on.
TEST_F(EditorPagesTest, TabsAndTheMonitorButtonAskForTheirPages) {
  Editor* editor = openWindow();
  ASSERT_TRUE(editor);
  struct Case {
    CControl* tab;
    float value;
    int page;
    bool atOnce;  // shown by the dispatcher itself, not by the next idle
  };
  const Case cases[] = {{editor->pageBar->routingTab, 1.f, kRoutingPage, false},
                        {editor->pageBar->transformerTab, 1.f, kTransformerPage, false},
                        {editor->pageBar->snapshotsTab, 1.f, kSnapshotPage, false},
                        {editor->pageBar->appSettingsTab, 1.f, kSettingsPage, true},
                        {editor->pageBar->appSettingsTab, 0.f, kInputEditorPage, true},
                        {editor->midiActivity->button(), 1.f, kMonitorPage, false},
                        {editor->pageBar->inputEditorTab, 1.f, kInputEditorPage, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    ASSERT_TRUE(c.tab);
    // In VSTGUI setValue does not notify the listener, so the editor's valueChanged is called by
    // hand as a click would do.
    c.tab->setValue(c.value);
    editor->valueChanged(c.tab);
    // pageRequest holds the page waiting for the next idle, and -1 means none. The settings tab
    // changes the page inside valueChanged and leaves -1; the other controls leave their page
    // number here.
    EXPECT_EQ(pageRequest.load(), c.atOnce ? -1 : c.page);
    // The idle takes the waiting request, shows the page and sets the request back to -1.
    dispatch(effect_, effEditIdle);
    EXPECT_EQ(pageRequest.load(), -1);
    for (int other = 1; other < kEditorPageCount; ++other)
      EXPECT_EQ(editor->pageView(other) != nullptr, other == c.page) << "page " << other;
  }
  // The monitor button turned off goes back to the input page.
  editor->showPage(kMonitorPage);
  editor->midiActivity->button()->setValue(0.f);
  editor->valueChanged(editor->midiActivity->button());
  // Only the request is checked here; the window closes without an idle that would act on it.
  EXPECT_EQ(pageRequest.load(), kInputEditorPage);
  dispatch(effect_, effEditClose);
}

TEST_F(EditorPagesTest, TheMonitorStreamStartsAndStopsOnce) {
  Editor* editor = openWindow();
  ASSERT_TRUE(editor);
  editor->showMidiMonitor(false);  // not open: nothing to stop
  EXPECT_TRUE(heard().empty());
  editor->showMidiMonitor(true);
  // Kept to prove that a second show leaves the same page object in place and does not build a new
  // one.
  VL_MIDI_Monitor* page = editor->monitorPage;
  editor->showMidiMonitor(true);
  EXPECT_EQ(editor->monitorPage, page);
  // Two show calls give one start report. Called directly, showMidiMonitor sends only the stream
  // command, without the PageShown report that showPage adds.
  EXPECT_EQ(heard(), (std::vector<Heard>{{kMonitorStream, 0, 1.f}}));
  editor->showMidiMonitor(false);
  editor->showMidiMonitor(false);
  EXPECT_EQ(heard(), (std::vector<Heard>{{kMonitorStream, 0, 0.f}}));
  EXPECT_EQ(editor->monitorPage, nullptr);
  dispatch(effect_, effEditClose);
}

TEST_F(EditorPagesTest, TheSnapshotManagerHidesTheInputPagesControls) {
  Editor* editor = openWindow();
  ASSERT_TRUE(editor);
  // The first child stands for all the controls of the input page, which are hidden through their
  // alpha and not removed.
  auto childAlpha = [&] { return editor->inputPage->getView(0)->getAlphaValue(); };
  EXPECT_FLOAT_EQ(childAlpha(), 1.f);
  editor->showSnapshotManager(true);
  // A small limit and not an exact 0, so a control left with a barely visible alpha still counts
  // as hidden.
  EXPECT_LT(childAlpha(), 0.001f);
  EXPECT_EQ(editor->pageBar->snapshotsTab->getValue(), 1.f);
  editor->showSnapshotManager(false);
  EXPECT_FLOAT_EQ(childAlpha(), 1.f);
  EXPECT_EQ(editor->pageView(kSnapshotPage), nullptr);
  // So under the routing page, whatever order showPage closes the other pages in.
  editor->showPage(kRoutingPage);
  EXPECT_LT(childAlpha(), 0.001f);
  // Going from one covering page straight to another: closing the routing page must not leave the
  // input page's controls visible under the snapshot manager.
  editor->showPage(kSnapshotPage);
  EXPECT_LT(childAlpha(), 0.001f);
  editor->showPage(kInputEditorPage);
  EXPECT_FLOAT_EQ(childAlpha(), 1.f);
  dispatch(effect_, effEditClose);
}

TEST_F(EditorPagesTest, TheWindowFollowsTheBoxCount) {
  Editor* editor = openWindow();
  ASSERT_TRUE(editor);
  CView* modeButton = editor->controlByTag(zd::tags::kMode[0]);
  CView* channel = editor->controlByTag(zd::tags::kChannel[0]);
  auto shown = [](CView* v) { return dynamic_cast<VLExt*>(v)->isShown(); };
  auto body = [&] { return editor->layout->getBodyColor(); };

  editor->onDeviceCountChanged(1);
  EXPECT_TRUE(editor->controlsEnabled);
  EXPECT_EQ(editor->ownerNoticeLabel, nullptr);
  EXPECT_EQ(body(), MakeCColor(0xE5, 0xE5, 0xE5, 0xFF));
  EXPECT_TRUE(shown(modeButton));
  EXPECT_FALSE(shown(channel));  // only the basic controls; the input's configuration shows more
  editor->showInputConfiguration(0, {1, 1, 1});
  EXPECT_TRUE(shown(channel));

  editor->showSnapshotManager(true);
  // Cleared first, so the 1 found below can only come from the count dropping to zero.
  closePagesRequest = 0;
  // Losing the last box closes the open page, greys the body, puts up the owner notice, hides the
  // controls, including the channel field shown by the configuration, and asks for the pages to
  // close.
  editor->onDeviceCountChanged(0);
  EXPECT_FALSE(editor->controlsEnabled);
  EXPECT_EQ(editor->pageView(kSnapshotPage), nullptr);
  EXPECT_EQ(body(), MakeCColor(0x7F, 0x7F, 0x7F, 0xFF));
  ASSERT_TRUE(editor->ownerNoticeLabel);
  EXPECT_FALSE(shown(modeButton));
  EXPECT_FALSE(shown(channel));
  EXPECT_EQ(closePagesRequest.load(), 1);
  EXPECT_EQ(deviceCountRequest.load(), -1);

  editor->onDeviceCountChanged(2);
  EXPECT_EQ(editor->ownerNoticeLabel, nullptr);
  // Hidden by hand as a marker. If going from 2 to 3 boxes ran the enabling again, the button
  // would be shown and the check below would fail.
  dynamic_cast<VLExt*>(modeButton)->setShown(false);
  editor->onDeviceCountChanged(3);  // boxes were already present: nothing changes
  EXPECT_FALSE(shown(modeButton));
  EXPECT_EQ(editor->ownerNoticeLabel, nullptr);

  // A count that arrives while the window is not announced is only stored.
  windowOpen = false;
  // The count is 0, yet the controls stay enabled, because the window does not act on it while
  // windowOpen is false.
  editor->onDeviceCountChanged(0);
  EXPECT_TRUE(editor->controlsEnabled);
  windowOpen = true;
  dispatch(effect_, effEditClose);
}

TEST_F(EditorPagesTest, TheMorePopUpOffersTheNewerTilesFrom293) {
  struct Case {
    FirmwareVersion firmware;
    bool enabled;
  };
  // The two versions on either side of the limit: 2.9.2 must leave tiles 6 and 7 disabled and
  // 2.9.3 must enable them.
  for (const Case& c : {Case{{2, 9, 2, 0}, false}, Case{{2, 9, 3, 0}, true}}) {
    Editor* editor = openWindow();
    ASSERT_TRUE(editor);
    // Set after the window is open and before the pop-up is, so the tiles are judged by this
    // version whatever the opening left behind.
    setCurrentFirmware(c.firmware);
    editor->showMoreSelector(true);
    auto* popup = dynamic_cast<VLTileSelector*>(editor->tilePopup);
    ASSERT_TRUE(popup);
    for (int32_t value : {6, 7}) {
      const TileRecord* tile = editor->moreSelector->findTile(value);
      ASSERT_TRUE(tile && tile->tileView);
      EXPECT_EQ(tile->tileView->isEnabled(), c.enabled) << value;
    }
    editor->showMoreSelector(true);  // one pop-up at a time
    EXPECT_EQ(editor->tilePopup, popup);
    editor->showMoreSelector(false);
    EXPECT_EQ(editor->tilePopup, nullptr);
    dispatch(effect_, effEditClose);
    dispatch(effect_, effClose);
    // Cleared after effClose, so that TearDown does not close the same effect again if the test
    // ends here. The next round gets a new effect from openWindow.
    effect_ = nullptr;
    hidManager().free_all_hid();
  }
}

// The overlay and the button exclude each other: showing the overlay removes the button, and
// hiding it creates the button. A repeated show keeps the existing overlay.
TEST_F(EditorPagesTest, ActivationOverlayAndDeactivateButtonTakeTurns) {
  Editor* editor = openWindow();
  ASSERT_TRUE(editor);
  editor->showActivationOverlay(true);
  CView* overlay = editor->activationOverlay;
  ASSERT_TRUE(overlay);
  EXPECT_EQ(editor->deactivateButton, nullptr);
  editor->showActivationOverlay(true);
  EXPECT_EQ(editor->activationOverlay, overlay);

  editor->showActivationOverlay(false);
  EXPECT_EQ(editor->activationOverlay, nullptr);
  auto* deactivate = dynamic_cast<VLTextButton*>(editor->deactivateButton);
  ASSERT_TRUE(deactivate);
  EXPECT_EQ(deactivate->getTag(), zd::charTag("DIN"));
  EXPECT_STREQ(deactivate->getText(), "Deactivate");
  editor->showActivationOverlay(true);
  EXPECT_EQ(editor->deactivateButton, nullptr);
  dispatch(effect_, effEditClose);
}

TEST_F(EditorPagesTest, ThePluginModeNoticeRefreshesTheBoxWhenItGoes) {
  Editor* editor = openWindow();
  ASSERT_TRUE(editor);
  currentInput = 1;
  editor->showPluginModeNotice(false);  // none shown: nothing to refresh
  EXPECT_TRUE(heard().empty());
  // The request is 1 to show the notice, 0 to remove it and -1 when nothing is pending. The next
  // idle carries it out and sets it back to -1.
  editor->pluginModeNoticeRequest = 1;
  dispatch(effect_, effEditIdle);
  EXPECT_EQ(editor->pluginModeNoticeRequest, -1);
  auto* notice = dynamic_cast<MovableTextLabel*>(editor->pluginModeNotice);
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->getText(), "Currently running in plugin mode.");
  // Drops whatever was sent while the notice was put up, so only the reports caused by its removal
  // are looked at.
  heard();
  editor->pluginModeNoticeRequest = 0;
  dispatch(effect_, effEditIdle);
  EXPECT_EQ(editor->pluginModeNotice, nullptr);
  // The idle may send other commands too, so only the Refresh reports are kept. Exactly one is
  // expected.
  std::vector<Heard> refresh;
  for (const Heard& h : heard())
    if (h.code == uint8_t(CommandCode::Refresh)) refresh.push_back(h);
  EXPECT_EQ(refresh, (std::vector<Heard>{{uint8_t(CommandCode::Refresh), 4, 1.f / 127.f}}));
  dispatch(effect_, effEditClose);
}

TEST_F(EditorPagesTest, TheLogoOpensTheAboutPanelAndAClickClosesIt) {
  Editor* editor = openWindow();
  ASSERT_TRUE(editor);
  editor->valueChanged(editor->controlByTag(zd::tags::kLogo)
                           ? dynamic_cast<CControl*>(editor->controlByTag(zd::tags::kLogo))
                           : nullptr);
  AboutBox* about = editor->aboutBox;
  ASSERT_TRUE(about);
  editor->valueChanged(dynamic_cast<CControl*>(editor->controlByTag(zd::tags::kLogo)));
  EXPECT_EQ(editor->aboutBox, about);  // one panel at a time
  CPoint p = about->getViewSize().getCenter();
  // The panel's own handler is called directly, without going through the frame, so the point is
  // in the coordinates of the panel's parent, as getViewSize gives them.
  about->onMouseDown(p, CButtonState(kLButton));
  EXPECT_EQ(editor->aboutBox, about);  // removed by the idle, not inside its own click
  dispatch(effect_, effEditIdle);
  EXPECT_EQ(editor->aboutBox, nullptr);
  dispatch(effect_, effEditClose);
}

// With none, one and four boxes on the bus the opened window enables what the count asks for,
// through its own idle.
TEST_F(EditorPagesTest, TheOpenedWindowEnablesByTheBoxesOnTheBus) {
  struct Case {
    int boxes;
    bool enabled;
  };
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{4, true}}) {
    SCOPED_TRACE(c.boxes);
    // Takes out the box plugged in by SetUp, so the bus holds exactly the number of boxes the case
    // names, including none.
    bus_.unplugAll();
    std::vector<std::shared_ptr<zd::sim::SimBox>> boxes;
    for (int i = 0; i < c.boxes; ++i) {
      boxes.push_back(zd::sim::SimBox::make(i == 3 ? 8 : 2, i));
      bus_.plug(boxes.back());
    }
    Editor* editor = openWindow();
    ASSERT_TRUE(editor);
    EXPECT_EQ(deviceCount.load(), c.boxes);
    // The opening only counts the boxes; the window reacts to the count in its idle. A few rounds
    // are given so the test does not depend on which one does it.
    for (int i = 0; i < 3; ++i) dispatch(effect_, effEditIdle);
    EXPECT_EQ(editor->controlsEnabled, c.enabled);
    EXPECT_EQ(editor->ownerNoticeLabel != nullptr, !c.enabled);
    for (int32_t tag : {zd::tags::kMode[0], zd::tags::kMode[1], zd::tags::kPedalKind,
                        zd::tags::kSense, zd::tags::kMaximum[1]})
      EXPECT_EQ(dynamic_cast<VLExt*>(editor->controlByTag(tag))->isShown(), c.enabled) << tag;
    EXPECT_FALSE(dynamic_cast<VLExt*>(editor->controlByTag(zd::tags::kChannel[0]))->isShown());
    if (c.enabled) {
      EXPECT_EQ(editor->layout->getBodyColor(), MakeCColor(0xE5, 0xE5, 0xE5, 0xFF));
    }
    dispatch(effect_, effEditClose);
    dispatch(effect_, effClose);
    effect_ = nullptr;
    hidManager().free_all_hid();
    // The same cleanup as in TearDown, done after each case so that the next one starts from a
    // count of zero.
    deviceCount.store(0);
  }
}

//------------------------------------------------------------------------------------------------
// The options page as the window shows it.

TEST_F(EditorPagesTest, OptionsReachTheSettingsAndTheBox) {
  // Records the requests to open a folder for as long as it lives, so it is declared before the
  // window and outlasts every click below.
  zd::test::OpenRecorder opened;
  Editor* editor = openWindow();
  ASSERT_TRUE(editor);
  NoteNamingSettings& notes = noteNamingSettings();
  notes.noteNaming = 3;
  // Cleared so that the bit checked below can only have been set by the change of middle C.
  notes.changed = 0;
  editor->showPage(kSettingsPage);
  ZD_Options* page = editor->optionsPage;
  ASSERT_TRUE(page && page->middleCSwitch);
  EXPECT_STREQ(page->middleCSwitch->getName(page->middleCSwitch->getSelectedIndex()), "C3");
  // Drops the reports of opening the page. The first LED check then covers everything sent from
  // here on, which also proves that middle C, note numbers, keep on top and tool tips send nothing
  // to the box.
  heard();

  // Middle C: "C5" sets 5.
  page->middleCSwitch->setSelectedIndex(3);
  // The switch's index is not the setting itself: index 3 is the entry "C5" and stores 5, while
  // the stored value 3 was shown as "C3".
  page->valueChanged(page->middleCSwitch);
  EXPECT_EQ(notes.noteNaming.load(), 5);
  EXPECT_EQ(notes.changed.load() & 1, 1);

  // Note numbers, keep on top.
  page->noteNumbersBox->setValue(1.f);
  page->valueChanged(page->noteNumbersBox);
  EXPECT_TRUE(notes.useNoteNumbers.load());
  page->onTopBox->setValue(1.f);
  page->valueChanged(page->onTopBox);
  EXPECT_TRUE(appSettings().topMost.load());

  // Tool tips off switches the window's one tip manager, for every view.
  page->toolTipsBox->setValue(0.f);
  page->valueChanged(page->toolTipsBox);
  EXPECT_FALSE(appSettings().showToolTips.load());
  EXPECT_FALSE(editor->tipManager->isEnabled());
  page->toolTipsBox->setValue(1.f);
  page->valueChanged(page->toolTipsBox);
  EXPECT_TRUE(editor->tipManager->isEnabled());

  // LED style: the flag is in the status word before the command goes.
  page->ledStyleSwitch->setSelectedIndex(1);
  page->valueChanged(page->ledStyleSwitch);
  EXPECT_EQ(currentStatusWord().bytes[3] & zd::kLedNormallyOnFlag, zd::kLedNormallyOnFlag);
  // The command carries the selected style as its value, 1 here and 0 after switching back, with 1
  // in the input byte both times.
  EXPECT_EQ(heard(), (std::vector<Heard>{{uint8_t(CommandCode::SetLedStyle), 1, 1.f}}));
  page->ledStyleSwitch->setSelectedIndex(0);
  page->valueChanged(page->ledStyleSwitch);
  EXPECT_EQ(currentStatusWord().bytes[3] & zd::kLedNormallyOnFlag, 0);
  EXPECT_EQ(heard(), (std::vector<Heard>{{uint8_t(CommandCode::SetLedStyle), 1, 0.f}}));

  // The folders open in the file manager: the data folder, which holds the log and "Snaps".
  page->snapshotsButton->setValue(1.f);
  page->valueChanged(page->snapshotsButton);
  page->logButton->setValue(1.f);
  page->valueChanged(page->logButton);
  ASSERT_EQ(zd::test::OpenRecorder::requests().size(), 2u);
  // The arguments of all requests are joined only to be printed if the path check fails.
  std::ostringstream args;
  for (const auto& request : zd::test::OpenRecorder::requests())
    for (const std::string& a : request) args << a << '\n';
  for (const auto& request : zd::test::OpenRecorder::requests()) {
    ASSERT_FALSE(request.empty());
    // The folder is the last argument of each request. Only its ending is compared, because the
    // start depends on where the user folders lie.
    EXPECT_TRUE(request.back().ends_with("/Velmoor")) << args.str();
  }

  // Factory reset goes to the editor's dispatcher as 'wipe'.
  EXPECT_EQ(page->factoryResetButton->getTag(), zd::charTag("wipe"));
  // The page is not the listener of this button, so its own valueChanged does not handle the
  // click.
  EXPECT_EQ(page->factoryResetButton->getListener(), static_cast<IControlListener*>(editor));
  // These settings are process-wide, so the changed ones are put back for the tests that follow.
  // The tool tips were already switched on again above.
  notes.useNoteNumbers = false;
  notes.noteNaming = 3;
  appSettings().topMost = false;
  dispatch(effect_, effEditClose);
}

TEST_F(EditorPagesTest, TheLedStyleFollowsTheBoxsGenerationAndFirmware) {
  Editor* editor = openWindow();
  ASSERT_TRUE(editor);
  editor->showSettingsPage(true);
  ZD_Options* page = editor->optionsPage;
  ASSERT_TRUE(page);
  struct Case {
    int model;
    FirmwareVersion firmware;
    uint8_t flags;
    bool enabled;
    const char* unavailable;
    int selected;
  };
  const Case cases[] = {
      {0, {2, 9, 4, 0}, 0x04, false, "Not supported on 1st gen.", 1},
      {1, {3, 0, 0, 0}, 0x00, false, "Not supported on 1st gen.", 0},
      {2, {2, 9, 3, 9}, 0x00, false, "Update firmware to enable", 0},
      {2, {2, 9, 4, 0}, 0x04, true, "Update firmware to enable", 1},
      {5, {2, 10, 0, 0}, 0x06, true, "Update firmware to enable", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    uint8_t words[8] = {};
    // Byte 2 of the status words holds the model and byte 3 the flags; the rest stays zero.
    words[2] = uint8_t(c.model);
    words[3] = c.flags;
    setCurrentStatusWords(words);
    setCurrentFirmware(c.firmware);
    // Reads the status words and the firmware again into the page that is already open, so one
    // page serves all the cases.
    page->refreshDeviceSettings();
    EXPECT_EQ(page->ledStyleSwitch->isEnabled(), c.enabled);
    EXPECT_STREQ(page->ledStyleSwitch->unavailableText, c.unavailable);
    EXPECT_EQ(page->ledStyleSwitch->getSelectedIndex(), c.selected);
  }
  dispatch(effect_, effEditClose);
}

//------------------------------------------------------------------------------------------------
// The input page model's updates on the window.

// What the window shows of every control the model touched: shown state and caption.
std::string describeWindow(Editor& editor) {
  std::ostringstream out;
  for (int i = 0; i < zd::kInputControlCount; ++i) {
    const auto control = zd::InputControl(i);
    const int32_t tag = zd::tagOfInputControl(control);
    // A control with tag 0 or with no view in this window is left out, so it cannot cause a
    // difference.
    CView* view = tag ? editor.controlByTag(tag) : nullptr;
    if (!view) continue;
    out << zd::nameOfInputControl(control);
    if (auto* ext = dynamic_cast<VLExt*>(view)) out << (ext->isShown() ? " shown" : " hidden");
    if (auto* field = dynamic_cast<VLCombinationTextEdit*>(view))
      out << " '" << field->getCaption() << "'";
    else if (auto* button = dynamic_cast<VLButtonAndText*>(view))
      out << " '" << button->getText() << "'";
    // The position is part of the line, so a control that moved a little further each time the
    // model was applied would be noticed.
    const CRect r = view->getViewSize();
    out << ' ' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << '\n';
  }
  return out.str();
}

TEST_F(EditorPagesTest, TheInputPageFollowsTheModelForEveryPedalKind) {
  Editor* editor = openWindow();
  ASSERT_TRUE(editor);
  // The window needs a box first; without one its controls are disabled and the model's updates
  // could not be seen.
  editor->onDeviceCountChanged(1);
  // Control Change, Note, Program Change and NRPN on every sub-input.
  const zd::SubInputTypes typeSets[] = {{1, 1, 1}, {3, 7, 3}, {2, 2, 13}, {4, 16, 44}};
  // Ten kinds with four sets of types give 40 configurations. Each is applied on top of the one
  // before, so a control wrongly left over from the previous kind is found as well.
  for (int kind = 0; kind <= 9; ++kind) {
    for (const zd::SubInputTypes& types : typeSets) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " types " << types.first << ","
                                      << types.second << "," << types.third);
      // Returns the update that was applied to the window, which is then compared with the real
      // controls one by one.
      const zd::InputPageUpdate update = editor->showInputConfiguration(kind, types);
      const std::string first = describeWindow(*editor);
      for (const zd::ControlState& state : update.controls) {
        const char* name = zd::nameOfInputControl(state.control);
        const int32_t tag = state.tag();
        CView* view = tag ? editor->controlByTag(tag) : nullptr;
        if (!view) continue;
        auto* ext = dynamic_cast<VLExt*>(view);
        // The fields of a state are optional. The condition asks whether the model says anything
        // about the control being shown, and the dereference gives the answer; a field without a
        // value is not checked.
        if (state.shown && ext) {
          EXPECT_EQ(ext->isShown(), *state.shown) << name;
        }
        if (state.enabled && ext) {
          EXPECT_EQ(ext->isEnabled(), *state.enabled) << name;
        }
        if (state.caption) {
          if (auto* field = dynamic_cast<VLCombinationTextEdit*>(view)) {
            EXPECT_EQ(field->getCaption(), *state.caption) << name;
          } else if (auto* button = dynamic_cast<VLButtonAndText*>(view)) {
            EXPECT_EQ(button->getText(), *state.caption) << name;
          }
        }
        auto* field = dynamic_cast<VLCombinationTextEdit*>(view);
        if (state.range && field) {
          ASSERT_TRUE(field->getField());
          // The field keeps its limits as floats, so the model's numbers are converted before they
          // are compared.
          EXPECT_EQ(field->getField()->min, float(state.range->minimum)) << name;
          EXPECT_EQ(field->getField()->max, float(state.range->maximum)) << name;
        }
      }
      // The types are the current input's from now on: the MODE buttons name them.
      const int input = currentInput.load();
      // Stops the test before the arrays below are indexed with a number outside the input slots.
      ASSERT_TRUE(input >= 0 && input < Editor::kInputSlots);
      EXPECT_EQ(editor->inputFunctionTypes[input][0], types.first);
      EXPECT_EQ(editor->inputFunctionTypes[input][1], types.second);
      EXPECT_EQ(editor->thirdFunctionTypes[input], types.third);
      // The same input shown again gives the same window.
      editor->showInputConfiguration(kind, types);
      EXPECT_EQ(describeWindow(*editor), first);
    }
  }
  dispatch(effect_, effEditClose);
}

}  // namespace
