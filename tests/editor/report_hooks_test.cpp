// The window as the report decoder sees it keeps its word: for every hook of EditorViews, with
// the page or view it stands for open, the real window hands out a live view, one whose calls
// change what the window shows. A hook the window cannot have here would say why in its row.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "device/hid_platform.h"
#include "device/selection.h"
#include "tests/support/editor_harness.h"
#include "ui/artwork/vl_animated_view.h"
#include "ui/artwork/vl_svg_multi_value_switch.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/editor_views.h"
#include "ui/editor/options_page.h"
#include "ui/editor/page_bar.h"
#include "ui/editor/settings_panel.h"
#include "ui/inputs/cubic_curve_with_waveform.h"
#include "ui/inputs/gesture_switches.h"
#include "ui/inputs/keyboard_icon.h"
#include "ui/inputs/ped.h"
#include "ui/inputs/ped_selector.h"
#include "ui/inputs/test_result_view.h"
#include "ui/inputs/zan_selector.h"
#include "ui/inputs/zandrel_device.h"
#include "ui/midi/midi_activity.h"
#include "ui/midi/routing_panel.h"
#include "ui/midi/vl_midi_monitor.h"
#include "ui/midi/vl_midi_monitor_view.h"
#include "ui/midi/zd_sysex_view.h"
#include "ui/midi/zdk_routing.h"
#include "ui/midi/zdk_transformer.h"
#include "ui/snapshots/preset_manager.h"
#include "ui/toolkit/vl_basic_numberic_text_edit.h"
#include "ui/toolkit/vl_flashing_text_button.h"
#include "ui/toolkit/vl_led_button.h"
#include "ui/toolkit/vl_ledview.h"
#include "ui/toolkit/vl_multi_value_switch.h"
#include "ui/toolkit/vl_new_text_button.h"
#include "ui/toolkit/vl_newmeter.h"
#include "ui/toolkit/vl_rangecontrol.h"
#include "ui/toolkit/vl_rangewithmeter.h"
#include "ui/toolkit/vl_stacked_numeric_text_edit.h"
#include "ui/toolkit/vl_text_button.h"
#include "ui/toolkit/vl_tilebar.h"
#include "ui/toolkit/vl_vertind.h"

using namespace VSTGUI;
using ::testing::AssertionFailure;
using ::testing::AssertionResult;
using ::testing::AssertionSuccess;

namespace zd::test {
namespace {

// In the table this is called behind a null test, so it yields the failure there, and the row
// returns before it would dereference the missing view.
AssertionResult handedOut(const void* face, const char* what) {
  return face ? AssertionSuccess() : AssertionFailure() << what << " is null";
}
// The text names the state the row expects and is printed when that state does not hold, so "the
// tab flashes" in a failure means the tab did not.
AssertionResult holds(bool condition, const char* what) {
  return condition ? AssertionSuccess() : AssertionFailure() << what;
}
// A flash that was asked for shows in triggered while its level may still be 0; one under way
// shows in the level. A null button counts as not flashing, so callers may pass a member without
// testing it first.
bool flashing(const VLButton* b) {
  return b && (b->getFlash().triggered || b->getFlash().level > 0.f);
}

// A 48-byte JackPart with channel 5 on sub-input 0 and the types given.
std::vector<uint8_t> jackPart(uint8_t type0, uint8_t type1, uint8_t type2) {
  // The buffer is larger than the part, and whatever is not set below stays zero.
  std::vector<uint8_t> p(60, 0);
  p[1] = 5;
  p[2] = 6;
  // The types of sub-inputs 0 and 1 lie side by side in bytes 6 and 7, while the third one sits
  // apart in byte 18.
  p[6] = type0;
  p[7] = type1;
  p[16] = 7;
  p[18] = type2;
  return p;
}

// The rows of the table below reach the fixture through a reference to it.
class ReportHooksTest : public ::testing::Test {
 public:
  // The box is plugged in before the window starts, and the fixture settles before a row runs.
  // ASSERT works here because gtest checks for a fatal failure in SetUp before it runs the test
  // body.
  void SetUp() override {
    box = h.plug(8, 0, {2, 9, 4, 0});  // a ZDXN4: four inputs, DIN ports, activity lights
    ASSERT_TRUE(h.start());
    ASSERT_TRUE(h.settle());
  }
  Editor& e() const { return h.editor(); }
  // The hooks are fetched from the editor again at each call, so a row does not hold on to them
  // while pages open and close.
  EditorViews& v() const { return e().reportViews(); }
  // Switches the tab on through its control, idles until the caller's condition sees the page,
  // then settles. A failed ASSERT leaves this helper alone, not its caller, which is why the loop
  // over the rows checks for fatal failures after opening.
  void open(const char* tab, const std::function<bool()>& shown) {
    h.setValue(tab, 1.f);
    ASSERT_TRUE(h.idleUntil(shown)) << tab;
    ASSERT_TRUE(h.settle());
  }
  // Runs between rows so that the next one starts from the input page. It changes the page but
  // does not itself undo values a row has set, so rows that disable, shade or open something put
  // that back themselves.
  void backToInputPage() {
    e().showPage(kInputEditorPage);
    ASSERT_TRUE(h.settle());
  }

  EditorHarness h;
  std::shared_ptr<sim::SimBox> box;
};

// One row of the table. The loop runs open first, if there is one, and then live. A name may occur
// in several rows, as boxViewOpen does, when a hook has to answer differently for different pages.
struct Hook {
  const char* name;
  // Opens the page or view the hook stands for; none for the views of the input page.
  std::function<void(ReportHooksTest&)> open;
  // Takes the hook's view and shows that its calls reach the window.
  std::function<AssertionResult(ReportHooksTest&)> live;
  // Why the window cannot hand this one out here (the row is then skipped).
  const char* absent = nullptr;
};

// The rows share one window and run in table order, so a control changed by one row can still hold
// that value in a later one. A new row should set up the state it depends on and restore whatever
// could disturb the rows after it.
TEST_F(ReportHooksTest, EveryHookHandsOutALiveView) {
  using T = ReportHooksTest;
  // The lambdas capture nothing from the test and get the fixture as an argument. ASSERT macros
  // need a function returning void, so they can stand in open but not in live, which reports
  // through its AssertionResult instead.
  const Hook hooks[] = {
      {"firmwarePageOpen",
       [](T& t) {
         // The request is a plain variable that the editor picks up while idling, so the page
         // exists some idles later and the row has to wait for it.
         firmwarePageRequest = 1;
         ASSERT_TRUE(t.h.idleUntil([&] { return t.e().firmwarePage != nullptr; }));
       },
       [](T& t) { return holds(t.v().firmwarePageOpen(), "the firmware page is open"); }},
      {"settingsPageOpen",
       [](T& t) { t.open("OPT", [&] { return t.e().optionsPage != nullptr; }); },
       [](T& t) { return holds(t.v().settingsPageOpen(), "the settings page is open"); }},
      {"routingPage", [](T& t) { t.open("adv", [&] { return t.e().routingPage != nullptr; }); },
       [](T& t) {
         RoutingPageView* page = t.v().routingPage();
         if (!page) return handedOut(page, "the routing page");
         ControlView* usb = page->usbToggle(2);
         if (!usb) return handedOut(usb, "the USB toggle");
         // The value is written through the hook's view and read from the panel's own toggle. A
         // view that merely kept the value for itself would fail. Most rows below follow this
         // pattern.
         usb->setValue(1.f);
         return holds(t.e().routingPage->routingPanel()->usbToggle(2)->getValue() == 1.f,
                      "the panel's USB toggle follows");
       }},
      {"transformerPage",
       [](T& t) { t.open("trns", [&] { return t.e().transformerPage != nullptr; }); },
       [](T& t) {
         TransformerPageView* page = t.v().transformerPage();
         if (!page) return handedOut(page, "the Transformer page");
         // Instances count from zero here and in instanceButton, so index 1 is the instance the
         // message calls 2.
         page->flashInstance(1, 0x00FF00FF);
         return holds(flashing(t.e().transformerPage->instanceButton(1)), "instance 2 flashes");
       }},
      {"monitorPage", [](T& t) { t.open("mm", [&] { return t.e().monitorPage != nullptr; }); },
       [](T& t) {
         MidiMonitorView* page = t.v().monitorPage();
         if (!page) return handedOut(page, "the monitor page");
         // Read as little-endian words, the arguments are the bytes 90 01 10 00 and 40 00 64 00:
         // status 0x90, then note 0x40 = 64 in byte 4 and velocity 0x64 = 100 in byte 6.
         page->addMessage(0x00100190u, 0x00640040u);  // a Note On, note 64
         return holds(t.e().monitorPage->list()->getCount() == 1, "the list shows the record");
       }},
      {"snapshotPage", [](T& t) { t.open("vprs", [&] { return t.e().snapshotPage != nullptr; }); },
       [](T& t) { return holds(t.v().snapshotPage() == t.e().snapshotPage, "the page itself"); }},
      {"boxViewOpen", [](T& t) { t.open("adv", [&] { return t.e().routingPage != nullptr; }); },
       [](T& t) { return holds(t.v().boxViewOpen(), "the routing page is the box's"); }},
      {"boxViewOpen", [](T& t) { t.open("vprs", [&] { return t.e().snapshotPage != nullptr; }); },
       [](T& t) { return holds(t.v().boxViewOpen(), "the snapshot page is the box's"); }},
      {"boxViewOpen",
       [](T& t) { t.open("trns", [&] { return t.e().transformerPage != nullptr; }); },
       [](T& t) { return holds(!t.v().boxViewOpen(), "the Transformer page follows the box"); }},
      {"boxViewOpen", [](T& t) { t.open("mm", [&] { return t.e().monitorPage != nullptr; }); },
       [](T& t) { return holds(!t.v().boxViewOpen(), "the monitor page follows the box"); }},
      {"boxViewOpen", nullptr,
       [](T& t) { return holds(!t.v().boxViewOpen(), "the input page holds nothing"); }},
      {"boxViewOpen", [](T& t) { t.h.click("MORE"); },
       [](T& t) { return holds(t.v().boxViewOpen(), "MORE's pop-up is the box's"); }},
      {"refreshDeviceSettings",
       [](T& t) { t.open("OPT", [&] { return t.e().optionsPage != nullptr; }); },
       [](T& t) {
         uint8_t words[8];
         currentStatusWords(words);
         // Flipping the bit, rather than setting it, forces a change whatever the box reported
         // before: a clear bit becomes set and the switch must show entry 1, a set bit becomes
         // clear and it must show entry 0.
         words[3] ^= DeviceStatusWord::kLedOn;
         setCurrentStatusWords(words);
         // The switch is read straight after this call with no idle in between, so its new entry
         // comes from the refresh and not from a later report.
         t.v().refreshDeviceSettings();
         const int shown = t.e().optionsPage->ledStyleSwitch->getSelectedIndex();
         return holds(shown == ((words[3] & DeviceStatusWord::kLedOn) ? 1 : 0),
                      "the LED style follows the status word");
       }},
      {"settingsLedButton", [](T& t) { t.e().showSettingsPanel(true); },
       [](T& t) {
         ControlView* led = t.v().settingsLedButton();
         if (!led) return handedOut(led, "the LED button");
         led->setValue(1.f);
         return holds(t.e().settingsPanel->ledButton->getValue() == 1.f, "the button follows");
       }},
      {"deviceChooser", nullptr,
       [](T& t) {
         // An identity check: the hook is expected to return the editor's own object, so the
         // pointers are compared and no call goes through the view.
         return holds(t.v().deviceChooser() == t.e().deviceSelector, "the chooser itself");
       }},
      {"devicePicture", nullptr,
       [](T& t) {
         DevicePictureView* picture = t.v().devicePicture();
         if (!picture) return handedOut(picture, "the device picture");
         // The first argument counts jacks from zero, so 1 is jack 2, and the value for its
         // sub-input 0 is read back from the picture.
         picture->setJackValues(1, 0.25f, -1.f, 1, true);
         return holds(t.e().devicePicture->jackValue(1, 0) == 0.25f, "jack 2 takes the value");
       }},
      {"pedalPicture", nullptr,
       [](T& t) {
         return holds(t.v().pedalPicture() == t.e().pedalView, "the pedal view itself");
       }},
      {"transformerTab", nullptr,
       [](T& t) {
         FlashingControlView* tab = t.v().transformerTab();
         if (!tab) return handedOut(tab, "the tab");
         tab->triggerFlash();
         return holds(flashing(t.e().pageBar->transformerTab), "the tab flashes");
       }},
      {"activityPanel", nullptr,
       [](T& t) {
         ActivityPanelView* panel = t.v().activityPanel();
         if (!panel) return handedOut(panel, "the activity panel");
         panel->lamp(MidiPort::DinOut)->flash(0x00FF00FF);
         // The light is an LEDView and not a VLButton, so the flashing helper above does not take
         // it and its two conditions are spelled out here. Index 3 is the DIN out light.
         const LEDView* light = t.e().midiActivity->light(3);
         return holds(light->triggered || light->level > 0.f, "the DIN out light flashes");
       }},
      {"testResults",
       [](T& t) {
         // Unlike the firmware page's request this one belongs to the editor, but it is served the
         // same way, during idle.
         t.e().testResultsRequest = 1;
         ASSERT_TRUE(t.h.idleUntil([&] { return t.e().testResultView != nullptr; }));
       },
       [](T& t) {
         TestResultTableView* table = t.v().testResults();
         if (!table) return handedOut(table, "the result table");
         const uint8_t row[TestResultTableView::kRowBytes] = {1};
         // The count is taken first and compared with one more, so the row also works if the view
         // already holds results.
         const int before = t.e().testResultView->rowCount();
         table->addRow(row);
         return holds(t.e().testResultView->rowCount() == before + 1, "the view takes the row");
       }},
      {"sysExButton", nullptr,
       [](T& t) {
         // The hook numbers the buttons from 1 while the editor's array starts at 0. Number 4 lies
         // past the last button and must give null, not a neighbouring element.
         for (int i = 1; i <= 3; ++i)
           if (t.v().sysExButton(i) != t.e().sysExViews[i - 1])
             return AssertionFailure() << "button " << i;
         return holds(t.v().sysExButton(4) == nullptr, "no fourth button");
       }},
      {"invalidateWindow", nullptr,
       [](T& t) {
         // This idle uses up redraws left over from earlier rows. Without it the frame could have
         // something to draw anyway, and the check would pass even if invalidateWindow did
         // nothing.
         t.h.idle();
         t.v().invalidateWindow();
         return holds(t.h.frame()->idle(), "the frame draws again");
       }},
      {"inputField", nullptr,
       [](T& t) {
         for (int f = 0; f < 8; ++f) {
           ActivityFieldView* field = t.v().inputField(InputField(f));
           if (!field) return AssertionFailure() << "field " << f << " is null";
           field->setValue(0.5f);
           // f / 4 picks the sub-input and f % 4 the field within it, in the order channel,
           // number, minimum, maximum. For f = 6 that is sub-input 1 and remainder 2, its minimum.
           // Channel is the default for remainder 0, and the lines below replace it for the
           // others, so the order of InputField must match.
           VLStackedNumericTextEdit* real = t.e().subInputFields[f / 4].channel;
           if (f % 4 == 1) real = t.e().subInputFields[f / 4].number;
           if (f % 4 == 2) real = t.e().subInputFields[f / 4].minimum;
           if (f % 4 == 3) real = t.e().subInputFields[f / 4].maximum;
           if (real->getField()->getValue() != 0.5f) return AssertionFailure() << "field " << f;
         }
         return AssertionSuccess();
       }},
      {"sensingButton", nullptr,
       [](T& t) {
         ControlView* sense = t.v().sensingButton();
         if (!sense) return handedOut(sense, "the SENSE button");
         // Toggles from the present state, so the value changes whether the button starts on or
         // off.
         sense->setValue(sense->getValue() > 0.5f ? 0.f : 1.f);
         return holds(t.e().senseButton->getValue() == sense->getValue(), "the button follows");
       }},
      {"sensingIndicator", nullptr,
       [](T& t) {
         ActivityFieldView* indicator = t.v().sensingIndicator();
         if (!indicator) return handedOut(indicator, "the sensing indicator");
         // The level is read right after this call, so the button has to light at once and not at
         // the next idle.
         indicator->restartIndicator();
         return holds(t.e().senseButton->level > 0., "the SENSE button lights");
       }},
      {"pedalKindChooser", nullptr,
       [](T& t) {
         ControlView* kinds = t.v().pedalKindChooser();
         if (!kinds) return handedOut(kinds, "the pedal chooser");
         // Entry 2 is written as a share of 127. The check uses the same expression, so comparing
         // the floats exactly is sound as long as the value passes through unchanged.
         kinds->setValue(2 / 127.f);
         return holds(t.e().pedalSelector->getValue() == 2 / 127.f, "the chooser follows");
       }},
      {"polaritySwitch", nullptr,
       [](T& t) {
         PolaritySwitchView* polarity = t.v().polaritySwitch();
         if (!polarity) return handedOut(polarity, "the polarity switch");
         polarity->setSelectedIndex(2);
         return holds(t.e().polaritySwitch->getSelectedIndex() == 2, "the switch follows");
       }},
      {"swapButton", nullptr,
       [](T& t) {
         ControlView* swap = t.v().swapButton();
         if (!swap) return handedOut(swap, "the Swap button");
         swap->setValue(1.f);
         return holds(t.e().swapButton->getValue() == 1.f, "the button follows");
       }},
      {"hihatMeter", nullptr,
       [](T& t) {
         ControlView* meter = t.v().hihatMeter();
         if (!meter) return handedOut(meter, "the hi-hat meter");
         meter->setValue(0.3f);
         // The meter is a part of the hi-hat range control, so the value is read from there.
         return holds(t.e().hiHatRange->getMeter()->getValue() == 0.3f, "the meter follows");
       }},
      {"curveEditor", nullptr,
       [](T& t) {
         CurveEditorView* curve = t.v().curveEditor();
         if (!curve) return handedOut(curve, "the curve editor");
         curve->setLiveValue(0.4f);
         return holds(t.e().curveEditor->liveValue() == 0.4f, "the curve takes the value");
       }},
      {"modeChooser", nullptr,
       [](T& t) {
         // The two choosers show different modes, and only the second is open.
         t.e().modeChooser1->setAnimationMode(20);
         // Modes 20 and 9 differ, so a hook that mixed up the two choosers would be caught. The
         // hook counts them from 1.
         t.e().modeChooser2->setAnimationMode(9);
         t.e().modeChooser2->fadeIn();
         ModeChooserView* one = t.v().modeChooser(1);
         ModeChooserView* two = t.v().modeChooser(2);
         if (!one || !two) return AssertionFailure() << "a mode chooser is null";
         // Both results are stored before the second chooser is hidden again below, because
         // isShown would answer differently afterwards.
         const bool modes = one->functionType() == 20 && two->functionType() == 9;
         const bool open = !one->isShown() && two->isShown();
         t.e().modeChooser2->setShown(false);
         return holds(modes && open, "each names its chooser's mode and says whether it is open");
       }},
      {"calibrateButton", nullptr,
       [](T& t) {
         ControlView* calibrate = t.v().calibrateButton();
         if (!calibrate) return handedOut(calibrate, "the CALIBRATE button");
         // The disabled state is noted before the button is enabled again, so later rows find it
         // usable and the result still reflects the first call.
         calibrate->setEnabled(false);
         const bool off = !t.e().calibrateButton->getMouseEnabled();
         calibrate->setEnabled(true);
         return holds(off, "the button is disabled");
       }},
      {"calibrationRange", [](T& t) { t.e().showCalibration(true); },
       [](T& t) {
         CalibrationRangeView* range = t.v().calibrationRange();
         if (!range) return handedOut(range, "the calibration range");
         range->setLowValue(0.25f);
         // The editor holds the range through a more general type, so the lower handle is reached
         // by a cast. If the object is of another type the cast gives null and the row fails
         // without a crash.
         auto* real = dynamic_cast<VLRangeControl*>(t.e().calibrationRange);
         const bool moved = real && real->getLowValue() == 0.25f;
         // Closes the calibration after the handle's value has been taken, so the check does not
         // depend on what closing does to the range.
         t.e().showCalibration(false);
         return holds(moved, "the range's lower handle moves");
       }},
      {"keyStrokeButton", nullptr,
       [](T& t) {
         // Keys are numbered from 1 in the hook and from 0 in keyIcons. A failure names the first
         // key that is missing or stays dark, and the remaining keys are then not tried.
         for (int k = 1; k <= 4; ++k) {
           FlashingControlView* key = t.v().keyStrokeButton(k);
           if (!key) return AssertionFailure() << "key " << k << " is null";
           key->triggerFlash();
           if (!flashing(t.e().keyIcons[k - 1])) return AssertionFailure() << "key " << k;
         }
         return AssertionSuccess();
       }},
      {"levelIndicator", nullptr,
       [](T& t) {
         LevelIndicatorView* level = t.v().levelIndicator();
         if (!level) return handedOut(level, "the level indicator");
         level->setLevel(0.4f);
         return holds(t.e().levelIndicator->getLevel() == 0.4f, "the strip follows");
       }},
      {"inputPanel", nullptr,
       [](T& t) {
         InputPanelView* panel = t.v().inputPanel();
         if (!panel) return handedOut(panel, "the input panel");
         panel->setShaded(true);
         // Read before the shade is taken off again, so the panel is left unshaded for the rows
         // that follow.
         const bool shaded = t.e().pedalPanel->isShaded();
         panel->setShaded(false);
         return holds(shaded, "the panel behind the pedal is shaded");
       }},
      {"gestureSwitches", nullptr,
       [](T& t) {
         GestureSwitchesView* gestures = t.v().gestureSwitches();
         if (!gestures) return handedOut(gestures, "the gesture switches");
         // This row changes nothing: it compares the state the view reports with that of the real
         // switches.
         return holds(gestures->isActive() == t.e().gestureSwitches->isActive(),
                      "the view's state");
       }},
      {"layoutInputControls", nullptr,
       [](T& t) {
         // The pedal kind goes in as a plain int, and the picture has to show it directly after
         // the call, with no report from the box.
         t.v().layoutInputControls(int(PedalKind::Footswitch));
         return holds(t.e().pedalView->pedalKind() == int(PedalKind::Footswitch),
                      "the pedal picture shows the footswitch");
       }},
      {"applyInputConfig", nullptr,
       [](T& t) {
         // The temporary vector lives to the end of this statement, so the pointer from data() is
         // valid during the call and must not be kept beyond it.
         t.v().applyInputConfig(jackPart(1, 1, 0).data(), 0);
         // The display value is a float, so it is rounded before it is compared with the 5 that
         // jackPart puts in byte 1.
         return holds(
             std::lround(t.e().subInputFields[0].channel->getField()->getDisplayValue()) == 5,
             "CHANNEL shows 5");
       }},
      {"applyTripleSwitchConfig", nullptr,
       [](T& t) {
         // Type 2 goes to the third sub-input and the others get 1, so taking the type from the
         // wrong byte would show. The result is kept per input, under the current one.
         t.v().applyTripleSwitchConfig(jackPart(1, 1, 2).data());
         return holds(t.e().thirdFunctionTypes[currentInput.load()] == 2,
                      "the third sub-input's type is kept");
       }},
      {"applyTriplePedalConfig", nullptr,
       [](T& t) {
         // Here sub-input 0 alone has type 3, which makes the rotation visible: without it the
         // third column would show 1.
         t.v().applyTriplePedalConfig(jackPart(3, 1, 1).data());
         // The columns are rotated: the third shows sub-input 0.
         return holds(t.e().thirdFunctionTypes[currentInput.load()] == 3,
                      "the third column takes sub-input 0's type");
       }},
      {"refreshPolaritySwitchOpacity", nullptr,
       [](T& t) {
         // Selecting an entry and scaling the artwork are separate steps, and the refresh below
         // has to follow the new entry. A fixed polarity such as entry 1 is drawn at 0.95, larger
         // than "Auto" at entry 0.
         t.e().polaritySwitch->setSelectedIndex(1);
         t.v().refreshPolaritySwitchOpacity();
         return holds(t.e().polaritySwitch->artworkScale == 0.95f, "the artwork grows");
       }},
      {"showLiveInputEvent", nullptr,
       [](T& t) {
         // Input 2 (sub-input 0) at position 128 of 255.
         t.v().showLiveInputEvent(0x00000400u, 0x00008004u, shownBox());
         // Byte 1 of the record is 0x04 = 2 << 1 | 0, input 2 and sub-input 0. In the second word
         // the low byte 0x04 marks the event as pressed and the next, 0x80 = 128, is the position,
         // so the jack stands at 128 / 255, about 0.502.
         return holds(t.e().devicePicture->jackValue(2, 0) == 128 / 255.f, "jack 3 moves");
       }},
  };
  for (const Hook& hook : hooks) {
    // Adds the hook's name to failures reported inside the loop body, including those from the
    // helpers, which could not otherwise be told apart.
    SCOPED_TRACE(hook.name);
    // A row with a reason is printed and passed over. GTEST_SKIP would not do here, since it
    // returns from the whole test and drops the remaining rows.
    if (hook.absent) {
      std::printf("[ SKIPPED  ] %s: %s\n", hook.name, hook.absent);
      continue;
    }
    // A row built with nullptr holds an empty function, which tests false here; calling it would
    // throw std::bad_function_call.
    if (hook.open) {
      // If the page did not open the test ends here, because live would then reach through a null
      // page.
      ASSERT_NO_FATAL_FAILURE(hook.open(*this));
    }
    // EXPECT, not ASSERT, so one dead hook does not hide the results of the rows after it.
    EXPECT_TRUE(hook.live(*this));
    // This one is fatal, since the rows without an opener take the input page for granted.
    ASSERT_NO_FATAL_FAILURE(backToInputPage());
  }
}

}  // namespace
}  // namespace zd::test
