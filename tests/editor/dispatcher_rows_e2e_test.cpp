// The dispatcher's rows in the window, end to end: for each row, what the box receives and what
// changes in the window, with the input set up on the simulated box as the row needs it. Then
// the rows whose work spans more than one step: the MORE pop-up with its reset question, the
// calibration range, the manual button and the box selector.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/app_folders.h"
#include "app/app_log.h"
#include "device/command.h"
#include "device/device_model.h"
#include "device/model_layout.h"
#include "device/selection.h"
#include "platform/os/open.h"
#include "tests/editor/window_box_fixture.h"
#include "tests/support/test_pictures.h"
#include "ui/artwork/vl_animated_view.h"
#include "ui/artwork/vl_open_tile_selector.h"
#include "ui/artwork/vl_selector_tile.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/artwork/vl_svg_multi_value_switch.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/page_bar.h"
#include "ui/inputs/gesture_switches.h"
#include "ui/inputs/input_activator.h"
#include "ui/inputs/zandrel_device.h"
#include "ui/midi/resolution_selector.h"
#include "ui/midi/routing_panel.h"
#include "ui/snapshots/vl_notification.h"
#include "ui/midi/zdk_routing.h"
#include "ui/toolkit/vl_confirmation.h"
#include "ui/toolkit/vl_rangecontrol.h"
#include "ui/toolkit/vl_stacked_numeric_text_edit.h"
#include "ui/toolkit/vl_text_button.h"
#include "ui/toolkit/vl_vertind.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

float valueOf(const sim::Report& r) {
  float v = 0;
  std::memcpy(&v, r.data() + 4, sizeof v);
  return v;
}

struct Sent {
  CommandCode code;
  uint8_t extra;
  float value;
};

class DispatcherRowsTest : public WindowBoxTest {
 public:
  // The commands the box received since the last clearWritten, in order, without the window's
  // own follow-up requests.
  std::vector<Sent> received() {
    std::vector<Sent> out;
    for (const sim::Report& r : box->written()) {
      const auto code = CommandCode(r[0]);
      if (code == CommandCode::RefreshInput || code == CommandCode::SelectInput ||
          code == CommandCode::PageShown || code == CommandCode::InputPageShown)
        continue;
      out.push_back({code, r[2], valueOf(r)});
    }
    return out;
  }
  // Whether the box received nothing with this code after the window settled.
  bool nothingWith(CommandCode code) {
    if (!h.settle()) return false;
    return EditorHarness::commands(*box, code).empty();
  }
  VLStackedNumericTextEdit* field(const char* tag) {
    return dynamic_cast<VLStackedNumericTextEdit*>(h.view(tag));
  }
};

// One row per tag: the input the row needs, what the user does, what the box receives (all of
// it, in order) and what the window shows afterwards.
TEST_F(DispatcherRowsTest, EachRowSendsItsCommandsAndChangesTheWindow) {
  ASSERT_NO_FATAL_FAILURE(start());
  using Fixture = DispatcherRowsTest;
  struct Row {
    const char* tag;
    int kind, type;  // the input's controller kind and first function type
    std::function<void(Fixture&)> act;
    std::vector<Sent> sent;
    std::function<bool(Fixture&)> window;
  };
  auto setValue = [](const char* tag, float v) {
    return [=](Fixture& f) { f.h.setValue(tag, v); };
  };
  const Row rows[] = {
      {"mod2",
       3,
       1,
       [](Fixture& f) {
         f.e().modeChooser2->setAnimationMode(9);
         f.e().valueChanged(f.e().modeChooser2);
       },
       {{CommandCode::SetFunctionTypeSecond, 0, 9.f / 127.f}},
       [](Fixture& f) {
         return f.e().inputFunctionTypes[0][1] == 9 && shown(f.e().only127Buttons[1]);
       }},
      {"mom1",
       3,
       1,
       setValue("mom1", 0.f),
       {{CommandCode::SetSwitchType, 0, 0.f}},
       [](Fixture& f) { return !shown(f.e().toggleButtons[0]); }},
      {"mom1",
       3,
       1,
       setValue("mom1", 1.f),
       {{CommandCode::SetSwitchType, 0, 1.f}},
       [](Fixture& f) { return shown(f.e().toggleButtons[0]); }},
      {"mom2",
       3,
       1,
       setValue("mom2", 0.f),
       {{CommandCode::SetSwitchTypeSecond, 0, 0.f}},
       [](Fixture& f) { return !shown(f.e().toggleButtons[1]); }},
      {"mom3",
       6,
       1,
       setValue("mom3", 0.f),
       {{CommandCode::SetSwitchType, 2, 0.f}},
       // Only the sustain pedal and the footswitch latch: the third button keeps its TOGGLE.
       [](Fixture& f) {
         return f.e().switchTypeButtons[2]->getValue() == 0.f && shown(f.e().toggleButtons[2]);
       }},
      {"tgl2",
       0,
       45,
       setValue("tgl2", 1.f),
       {{CommandCode::SetToggleSecond, 0, 1.f}},
       [](Fixture& f) { return f.e().gestureSwitches->isActive(); }},
      {"HHT",
       2,
       10,
       setValue("HHT", 0.25f),
       {{CommandCode::SetThreshold, 0, 0.25f}},
       [](Fixture& f) { return f.e().levelIndicator->getThreshold() == 0.25f; }},
      {"GSTR",
       0,
       45,
       [](Fixture& f) {
         GestureSwitches* g = f.e().gestureSwitches;
         CPoint p = g->switchArea(g->getViewSize(), 1).getCenter();
         p = g->localToFrame(p);
         f.h.frame()->onMouseDown(p, CButtonState(kLButton));
         f.h.frame()->onMouseUp(p, CButtonState(kLButton));
       },
       {{CommandCode::SelectGestureSwitch, 0, 1.f / 65535.f}},
       // Switch 1 sends the CC of the first field of the second row: it flashes.
       [](Fixture& f) { return f.field("min2")->getField()->level > 0; }},
      {"uie",
       1,
       1,
       setValue("uie", 1.f),
       {{CommandCode::SetFunctionType, 0, 7.f / 127.f}},
       // The sustain pedal's one switch is its first sub-input.
       [](Fixture& f) {
         return f.e().inputFunctionTypes[0][0] == 7 && f.e().modeChooser1->getSelectedCode() == 1;
       }},
      {"polr",
       0,
       1,
       [](Fixture& f) {
         f.e().polaritySwitch->setSelectedIndex(1);  // "Roland Style"
         f.e().valueChanged(f.e().polaritySwitch);
       },
       {{CommandCode::SetPolarity, 0, 1.f / 65535.f}},
       [](Fixture& f) { return f.e().polaritySwitch->artworkScale == 0.95f; }},
      {"polr",
       0,
       1,
       [](Fixture& f) {
         f.e().polaritySwitch->setSelectedIndex(0);  // "Auto Detect"
         f.e().valueChanged(f.e().polaritySwitch);
       },
       {{CommandCode::SetPolarity, 0, 0.f}},
       [](Fixture& f) { return f.e().polaritySwitch->artworkScale == 0.75f; }},
      {"inv2",
       3,
       1,
       setValue("inv2", 1.f),
       {{CommandCode::SetInvertSecond, 0, 1.f}},
       [](Fixture&) { return true; }},
      {"min2",
       3,
       1,
       setValue("min2", 0.25f),
       {{CommandCode::SetMinimumSecond, 0, 0.25f}, {CommandCode::SecondLimitEdited, 0, 0.f}},
       [](Fixture&) { return true; }},
      // The curve's report code is round(v x 127): 5.6 is code 6, the ONLY-127 step.
      {"curv",
       0,
       1,
       [](Fixture& f) {
         f.e().curveEditor->setAltMode(false);
         f.h.setValue("curv", 5.6f / 127.f);
       },
       {{CommandCode::SetOnly127, 0, 1.f}, {CommandCode::SetOnly127, 0, 0.f}},
       [](Fixture&) { return true; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tag);
    ASSERT_NO_FATAL_FAILURE(configure(row.kind, row.type));
    box->clearWritten();
    row.act(*this);
    ASSERT_TRUE(h.waitForCommand(*box, row.sent.back().code));
    ASSERT_TRUE(h.settle());
    const std::vector<Sent> got = received();
    ASSERT_EQ(got.size(), row.sent.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].code, row.sent[i].code) << i;
      EXPECT_EQ(got[i].extra, row.sent[i].extra) << i;
      EXPECT_FLOAT_EQ(got[i].value, row.sent[i].value) << i;
    }
    EXPECT_TRUE(row.window(*this));
  }
}

// MORE: the button opens the tile pop-up; a tile sets the input's kind, which the page shows;
// the Reset tile asks first, Cancel sends nothing and OK resets the input.
TEST_F(DispatcherRowsTest, TheMorePopUpSetsTheKindAndAsksBeforeAReset) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(configure(0, 1));
  VLOpenTileSelector* more = e().moreSelector;
  ASSERT_TRUE(shown(more));  // firmware 2.9.4 on an extended box
  auto open = [&] {
    h.click("MORE");
    ASSERT_TRUE(e().tilePopup);
  };
  auto pick = [&](int value) {
    TileRecord* tile = more->findTile(value);
    ASSERT_TRUE(tile && tile->tileView);
    ASSERT_NO_FATAL_FAILURE(clickView(tile->tileView->getNameLabel()));
  };

  ASSERT_NO_FATAL_FAILURE(open());
  // A second press on the button closes the pop-up.
  h.click("MORE");
  EXPECT_EQ(e().tilePopup, nullptr);
  ASSERT_NO_FATAL_FAILURE(open());
  EXPECT_TRUE(h.frame()->renderToPNG(picturePath("more_pop_up.png")));
  box->clearWritten();
  ASSERT_NO_FATAL_FAILURE(pick(5));
  ASSERT_TRUE(h.waitForCommand(*box, CommandCode::SetInputType));
  EXPECT_FLOAT_EQ(valueOf(EditorHarness::commands(*box, CommandCode::SetInputType).front()),
                  5.f / 127.f);
  EXPECT_EQ(e().tilePopup, nullptr);
  EXPECT_EQ(more->tileChosen, 0);
  ASSERT_TRUE(h.idleUntil([&] { return e().pedalView->pedalKind() == 5; }));

  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    ASSERT_TRUE(h.settle());
    if (!e().tilePopup) {
      ASSERT_NO_FATAL_FAILURE(open());
    }
    box->clearWritten();
    ASSERT_NO_FATAL_FAILURE(pick(11));
    VLConfirmation* question = e().pendingQuestion;
    ASSERT_TRUE(question);
    EXPECT_STREQ(question->getQuestion(),
                 "This will reset all the settings for this input. Continue?");
    if (!ok) {
      EXPECT_TRUE(h.frame()->renderToPNG(picturePath("more_reset_question.png")));
    }
    ASSERT_NO_FATAL_FAILURE(clickView(ok ? question->getOkButton() : question->getCancelButton()));
    EXPECT_EQ(e().pendingQuestion, nullptr);
    EXPECT_EQ(more->tileChosen, 0);
    EXPECT_TRUE(e().tilePopup);  // the pop-up stays for another pick
    if (ok) {
      ASSERT_TRUE(h.waitForCommand(*box, CommandCode::ResetInput));
    } else {
      EXPECT_TRUE(nothingWith(CommandCode::ResetInput));
    }
    // The answered question goes once its buttons stop flashing.
    ASSERT_TRUE(h.idleUntil([&] { return !h.frame()->isChild(question); }));
    EXPECT_TRUE(nothingWith(CommandCode::SetInputType));
  }
}

// CALIBRATE: the range replaces INVERT and TOGGLE and the pickers take no press; the box's
// calibration report moves it, its handles reach the box, and switching off restores the page.
TEST_F(DispatcherRowsTest, CalibrateShowsTheRangeThatTheBoxMoves) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(configure(0, 1));
  ASSERT_TRUE(shown(e().invertButtons[0]));
  box->clearWritten();
  h.setValue("5", 1.f);
  ASSERT_TRUE(h.waitForCommand(*box, CommandCode::Calibrate));
  auto* range = dynamic_cast<VLRangeControl*>(e().calibrationRange);
  ASSERT_TRUE(range);
  EXPECT_EQ(range->getTag(), charTag("cal2"));
  EXPECT_EQ(range->precisionBits, 10);
  EXPECT_FALSE(shown(e().invertButtons[0]));
  EXPECT_FALSE(e().pedalSelector->isEnabled());
  EXPECT_FALSE(e().devicePicture->isEnabled());
  // A second showing keeps the one range.
  h.setValue("5", 1.f);
  EXPECT_EQ(e().calibrationRange, range);

  // The box reports its lower limit (item 2 of report 0x81, 10-bit reading).
  sim::Report r(64, 0);
  r[0] = uint8_t(ReportId::InputState);
  r[4] = uint8_t(InputStateItem::CalibrationLow);
  r[8] = uint8_t(300 & 0xFF);
  r[9] = uint8_t(300 >> 8);
  box->queueReport(r);
  ASSERT_TRUE(h.idleUntil([&] { return range->getLowValue() == 300.f / 1023.f; }));
  EXPECT_TRUE(h.frame()->renderToPNG(picturePath("calibrate_range.png")));

  box->clearWritten();
  h.setValue("cal2", 1.f);  // the upper handle moved
  ASSERT_TRUE(h.waitForCommand(*box, CommandCode::SetCalibrationHigh));
  EXPECT_FLOAT_EQ(valueOf(EditorHarness::commands(*box, CommandCode::SetCalibrationHigh).front()),
                  range->getHighValue());

  h.setValue("5", 0.f);
  EXPECT_EQ(e().calibrationRange, nullptr);
  EXPECT_EQ(e().calibrationRangeView(), nullptr);
  EXPECT_TRUE(shown(e().invertButtons[0]));
  EXPECT_TRUE(e().pedalSelector->isEnabled());
}

// The manual button opens the install folder's manual in the desktop's viewer when it is there,
// as one argument; with Shift on the notice's manual button it opens the data recording instead.
TEST_F(DispatcherRowsTest, TheManualButtonOpensTheManual) {
  static std::vector<std::vector<std::string>> opened;
  opened.clear();
  os::setOpener([](const std::vector<std::string>& argv) {
    opened.push_back(argv);
    return true;
  });
  ASSERT_NO_FATAL_FAILURE(start());
  char folder[kPathCapacity] = {};
  appFolders().installFolder(folder, sizeof folder);
  ASSERT_TRUE(folder[0]);
  const std::string manual = std::string(folder) + "/MIDIZandrel.pdf";
  std::filesystem::remove(manual);
  h.click("man");
  h.idle();
  EXPECT_TRUE(opened.empty());  // no manual: nothing opens, and the window and the log say so
  ASSERT_NE(e().openNotice, nullptr);
  const VLNotification* notice = e().openNotice;
  EXPECT_EQ(std::string(notice->getPendingText()[0] ? notice->getPendingText()
                                                    : notice->getText().c_str()),
            "No manual is installed (looked for " + appFolders().homeShortened(manual) + ")");
  char data[kPathCapacity] = {};
  appFolders().appDataFolder(data, sizeof data);
  std::ifstream logFile(std::string(data) + "/ZDK_log.txt");
  const std::string log((std::istreambuf_iterator<char>(logFile)),
                        std::istreambuf_iterator<char>());
  EXPECT_NE(log.find(" No manual is installed (looked for " + manual + ")\n"), std::string::npos)
      << log;
  h.idle();
  EXPECT_TRUE(h.frame()->renderToPNG(picturePath("manual_missing_notice.png")));
  std::ofstream(manual) << "%PDF-1.4\n";
  h.click("man");
  h.idle();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].back(), manual);
  std::filesystem::remove(manual);

  // The notice's button with Shift: the data recording opens.
  e().showStartupNotice(true);
  ASSERT_TRUE(e().ownerNoticeManualButton);
  CPoint p = e().ownerNoticeManualButton->getViewSize().getCenter();
  h.frame()->onMouseDown(p, CButtonState(kLButton | kShift));
  h.frame()->onMouseUp(p, CButtonState(kLButton | kShift));
  EXPECT_NE(std::string(appLog().recordingName).find("DATA_Log.hex"), std::string::npos);
  appLog().closeDataRecording();
  EXPECT_EQ(opened.size(), 1u);
  os::setOpener(nullptr);
}

// The resolution selectors are buttons that keep their selection: the box gets it / 255.
TEST_F(DispatcherRowsTest, AResolutionSelectorSendsItsSelection) {
  ASSERT_NO_FATAL_FAILURE(start());
  e().showPage(kRoutingPage);
  ASSERT_TRUE(h.settle());
  auto* selector = dynamic_cast<ResolutionSelector*>(h.view("RES"));
  ASSERT_TRUE(selector);
  selector->setSelection(0);  // as the box reports it
  box->clearWritten();
  ASSERT_NO_FATAL_FAILURE(clickView(selector));
  ASSERT_TRUE(h.waitForCommand(*box, CommandCode::SetMaxResolution));
  const sim::Report sent = EditorHarness::commands(*box, CommandCode::SetMaxResolution).front();
  EXPECT_EQ(sent[1], 0);
  EXPECT_EQ(selector->getSelection(), 1);
  EXPECT_FLOAT_EQ(valueOf(sent), 1.f / 255.f);
}

// The Input Editor tab looks at the input's activation again also when it is on already; a
// Transformer page that is shown again looks at the box's own activation.
TEST_F(DispatcherRowsTest, TheTabsLookAtTheActivationAgain) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_EQ(e().activationOverlay, nullptr);
  // The input is switched off behind the window's back: the tab's press shows it.
  {
    DeviceModel* model = ownerModel();
    auto guard = model->lock();
    model->table().records[settingsIndexOfDevice(0)].bytes[layout::record::kActiveMask] = 0;
  }
  h.click("edtr");  // the tab is on already
  ASSERT_TRUE(h.idleUntil([&] { return e().activationOverlay != nullptr; }));

  e().showPage(kTransformerPage);
  activationOverlayRequest = 0;
  e().showPage(kTransformerPage);
  EXPECT_NE(activationOverlayRequest.load(), 0);
}

// The box selector: only an open box can become current, and the box is asked for its current
// input (input byte = that input + 3); the selector shows only while two or more boxes are open.
TEST_F(DispatcherRowsTest, TheBoxSelectorTakesOnlyOpenBoxes) {
  ASSERT_NO_FATAL_FAILURE(start());
  EXPECT_FALSE(shown(e().deviceSelector));
  box->clearWritten();
  h.setValue("esl", 1.f / 127.f);  // one past the one open box
  EXPECT_TRUE(nothingWith(CommandCode::Refresh));
  EXPECT_EQ(highlightedBoxIcon(), 0);

  auto second = h.plug(2, 2, {2, 9, 4, 0});
  ASSERT_TRUE(h.idleUntil([&] { return deviceCount.load() == 2 && shown(e().deviceSelector); }));
  ASSERT_TRUE(h.settle());
  const int other = EditorHarness::deviceOf(*second);
  ASSERT_GE(other, 0);
  second->clearWritten();
  h.setValue("esl", float(other) / 127.f);
  ASSERT_TRUE(h.waitForCommand(*second, CommandCode::Refresh));
  EXPECT_EQ(highlightedBoxIcon(), other);
  EXPECT_EQ(EditorHarness::commands(*second, CommandCode::Refresh).front()[1],
            currentInput.load() + 3);
}

}  // namespace
}  // namespace zd::test
