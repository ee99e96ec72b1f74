// The input page's rules in the window, end to end with a simulated box of the extended line,
// where what the rules decide depends on the box: a mode picked for a switch, the page's rules of
// another type and a box's configuration without a toggling Dual CC each clear the second line
// that a Dual CC wrote on the pedal picture; the Transformer channel the box reported shows
// on a channel-step switch; the Dead Size field shows from firmware 2.8.5 build 20.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "tests/editor/window_box_fixture.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/window_look.h"
#include "ui/artwork/vl_animated_view.h"
#include "ui/editor/editor_state.h"
#include "ui/inputs/ped.h"
#include "ui/inputs/zandrel_device.h"
#include "ui/toolkit/vl_stacked_numeric_text_edit_no_arrows.h"
#include "ui/toolkit/vl_text_button.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

constexpr uint8_t kPressed = 0x04;

// The texts the pedal picture draws, as the window draws them now.
std::vector<std::string> pedalTexts(Editor& e) {
  DrawnTexts texts;
  e.getFrame()->drawAll();
  std::vector<std::string> out;
  for (const DrawnText& t : texts.drawn)
    if (t.view == e.pedalView) out.push_back(t.text);
  return out;
}

// A press of switch 1 or 2 of the first input, as firmware 2.8 and later report it.
sim::Report pressOfSwitch(int subInput, uint8_t value) {
  sim::Report r(64, 0);
  r[1] = uint8_t(subInput);
  r[2] = value;
  r[4] = kPressed;
  r[6] = uint8_t(subInput);  // the switch
  r[7] = 1;                  // pressed
  return r;
}

class InputPageRulesTest : public WindowBoxTest {
 public:
  // A footswitch's switch set to Dual CC with TOGGLE on, pressed: "127" on the pedal picture for
  // each of the two CCs, the second on a line of its own.
  void showBothLines(int subInput) {
    send(CommandCode::SetFunctionType, 9.f / 127.f);
    send(CommandCode::SetFunctionTypeSecond, 9.f / 127.f);
    send(CommandCode::SetToggle, 1.f);
    send(CommandCode::SetToggleSecond, 1.f);
    ASSERT_NO_FATAL_FAILURE(refreshInput());
    ASSERT_TRUE(h.idleUntil([&] {
      return e().inputFunctionTypes[0][subInput] == 9 &&
             e().toggleButtons[subInput]->getValue() > 0.5f;
    }));
    Ped& ped = *e().pedalView;
    box->queueReport(pressOfSwitch(subInput, 3));  // both CCs at 127
    ASSERT_TRUE(
        h.idleUntil([&] { return std::string(ped.valueText(subInput + Ped::kValues)) == "127"; }));
    ASSERT_TRUE(h.settle());
    ASSERT_EQ(std::string(ped.valueText(subInput)), "127");
  }
  // The pedal picture's pixels in the window as they are, and with the text of a slot emptied
  // (number < 0) or replaced by hand; the text is put back after.
  WindowPixels picturePixels(int slot = -1, int number = -1) {
    Ped& ped = *e().pedalView;
    const std::string text = ped.valueText(slot);
    if (slot >= 0 && number < 0) ped.clearValueText(slot);
    if (slot >= 0 && number >= 0) ped.setValueText(slot, number, false);
    const WindowPixels pixels = windowPixels(h.frame(), &ped);
    if (slot < 0) return pixels;
    if (text.empty())
      ped.clearValueText(slot);
    else
      ped.setValueText(slot, std::stoi(text), false);
    return pixels;
  }
  // Whether the window draws a second line: its place changes when the line is emptied.
  bool drawsSecondLine(int subInput) {
    return !(picturePixels() == picturePixels(subInput + Ped::kValues));
  }
  // Whether the window draws the first line's text: its place changes when another is put.
  bool drawsFirstLine(int subInput) { return !(picturePixels() == picturePixels(subInput, 55)); }
};

// A footswitch whose two switches send Dual CC with TOGGLE on: a press writes "127" or "0" on the
// pedal picture for each of the two CCs, the second on a line of its own. The user then picks
// Control Change for that switch in its mode chooser: the second line goes.
TEST_F(InputPageRulesTest, APickedModeClearsTheSecondLineOfADualCc) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(setKind(3));
  struct Row {
    int subInput;
    VLAnimatedView* Editor::*chooser;
  };
  for (const Row& row : {Row{0, &Editor::modeChooser1}, Row{1, &Editor::modeChooser2}}) {
    SCOPED_TRACE(testing::Message() << "switch " << row.subInput + 1);
    ASSERT_NO_FATAL_FAILURE(showBothLines(row.subInput));
    Ped& ped = *e().pedalView;
    const int secondLine = row.subInput + Ped::kValues;
    const size_t drawnBefore = pedalTexts(e()).size();

    VLAnimatedView* chooser = e().*row.chooser;
    chooser->setAnimationMode(1);
    e().valueChanged(chooser);
    ASSERT_TRUE(h.settle());
    EXPECT_STREQ(ped.valueText(secondLine), "");
    EXPECT_EQ(pedalTexts(e()).size(), drawnBefore - 1) << "the picture draws one line less";
  }
}

// The box's configuration changes while the second line shows, as when the box is set from
// elsewhere: where it leaves no Dual CC with TOGGLE on (another type; Dual CC with TOGGLE off),
// the second line goes from the window and the first line stays.
TEST_F(InputPageRulesTest, ABoxsConfigurationWithoutAToggledDualCcClearsTheSecondLine) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(setKind(3));
  constexpr int kControlChange = 1, kDualCc = 9;
  struct Row {
    const char* what;
    int subInput;
    int type;
    bool toggle;
  };
  const Row rows[] = {
      {"switch 1 becomes Control Change", 0, kControlChange, true},
      {"switch 2 becomes Control Change", 1, kControlChange, true},
      {"switch 1 keeps Dual CC, TOGGLE off", 0, kDualCc, false},
      {"switch 2 keeps Dual CC, TOGGLE off", 1, kDualCc, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_NO_FATAL_FAILURE(showBothLines(row.subInput));
    ASSERT_TRUE(drawsSecondLine(row.subInput));
    const bool first = row.subInput == 0;
    sendDeviceCommand(first ? CommandCode::SetFunctionType : CommandCode::SetFunctionTypeSecond,
                      float(row.type) / 127.f, 0, 0, true, 0);
    sendDeviceCommand(first ? CommandCode::SetToggle : CommandCode::SetToggleSecond,
                      row.toggle ? 1.f : 0.f, 0, 0, true, 0);
    ASSERT_NO_FATAL_FAILURE(refreshInput());
    ASSERT_EQ(e().inputFunctionTypes[0][row.subInput], row.type);
    EXPECT_FALSE(drawsSecondLine(row.subInput)) << "the second line is still drawn";
    EXPECT_TRUE(drawsFirstLine(row.subInput)) << "the first line went too";
    EXPECT_STREQ(e().pedalView->valueText(row.subInput), "127");
  }
}

// The page's rules for the types of the input's sub-inputs, applied to the window (as whenever a
// type changes), clear the second line of a Dual CC whose sub-input now has another type, and
// keep its first line. (A type picked in the mode chooser and a box's configuration clear the
// line by their own means as well; here the rules act alone.)
TEST_F(InputPageRulesTest, ThePageRulesOfAnotherTypeClearTheSecondLine) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(setKind(3));
  constexpr int kControlChange = 1, kDualCc = 9;
  for (int subInput : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "switch " << subInput + 1);
    ASSERT_NO_FATAL_FAILURE(showBothLines(subInput));
    ASSERT_TRUE(drawsSecondLine(subInput));
    SubInputTypes types{kDualCc, kDualCc, kControlChange};
    (subInput == 0 ? types.first : types.second) = kControlChange;
    e().showInputConfiguration(3, types);
    EXPECT_FALSE(drawsSecondLine(subInput)) << "the second line is still drawn";
    EXPECT_TRUE(drawsFirstLine(subInput)) << "the first line went too";
    EXPECT_STREQ(e().pedalView->valueText(subInput), "127");
  }
}

// The box's Transformer channel, as it reports it, is the value of a channel-step switch: the
// pedal picture shows that channel for the switch, first or second.
TEST_F(InputPageRulesTest, TheBoxsTransformerChannelShowsOnAChannelStepSwitch) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(setKind(3));
  constexpr int kChannelSteps = 16, kControlChange = 1;
  struct Row {
    int subInput;
    int channel;
  };
  for (const Row& row : {Row{0, 5}, Row{1, 12}}) {
    SCOPED_TRACE(testing::Message()
                 << "switch " << row.subInput + 1 << ", channel " << row.channel);
    // The box's output channel, set elsewhere, and the box's report of it.
    sendDeviceCommand(CommandCode::SetOutputChannel, float(row.channel - 1) / 15.f, 0, 0, true, 0);
    sendDeviceCommand(CommandCode::RequestTransformerSetup, 0.f, 0, 0, true, 0);
    ASSERT_TRUE(h.idleUntil([&] { return e().devicePicture->channel() == row.channel; }));
    send(CommandCode::SetFunctionType,
         float(row.subInput == 0 ? kChannelSteps : kControlChange) / 127.f);
    send(CommandCode::SetFunctionTypeSecond,
         float(row.subInput == 1 ? kChannelSteps : kControlChange) / 127.f);
    e().pedalView->clearValueText(row.subInput);
    ASSERT_NO_FATAL_FAILURE(refreshInput());
    ASSERT_EQ(e().inputFunctionTypes[0][row.subInput], kChannelSteps);
    EXPECT_EQ(e().pedalView->displayNumber(row.subInput), row.channel);
    const std::vector<std::string> drawn = pedalTexts(e());
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), std::to_string(row.channel)), drawn.end());
  }
}

// Dead Size: pitch bend on a rocker pedal of the extended line, from firmware 2.8.5 build 20.
TEST_F(InputPageRulesTest, DeadSizeShowsFromFirmware285Build20) {
  ASSERT_NO_FATAL_FAILURE(start());
  constexpr int kPitchBend = 4, kControlChange = 1;
  struct Row {
    FirmwareVersion firmware;
    int kind, type;
    bool shown;
  };
  const Row rows[] = {
      {{2, 8, 5, 19}, 0, kPitchBend, false},     {{2, 8, 5, 20}, 0, kPitchBend, true},
      {{2, 8, 5, 19}, 0, kPitchBend, false},     {{2, 8, 6, 0}, 0, kPitchBend, true},
      {{2, 8, 5, 20}, 0, kControlChange, false}, {{2, 8, 5, 20}, 2, kPitchBend, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << "2.8." << int(row.firmware.patch) << "." << int(row.firmware.build) << ", kind "
                 << row.kind << ", type " << row.type);
    box->setFirmware(row.firmware);
    ASSERT_NO_FATAL_FAILURE(setKind(row.kind));
    send(CommandCode::SetFunctionType, float(row.type) / 127.f);
    box->clearWritten();
    sendDeviceCommand(CommandCode::Refresh, 1.f / 127.f, 0, 3, false, 0);
    ASSERT_TRUE(h.idleUntil([&] {
      return currentFirmware().packed() == row.firmware.packed() &&
             e().inputFunctionTypes[0][0] == row.type;
    }));
    ASSERT_TRUE(h.settle());
    EXPECT_EQ(shown(e().deadSizeField), row.shown);
    DrawnTexts texts;
    h.frame()->drawAll();
    EXPECT_EQ(texts.contains("Dead Size"), row.shown);
  }
}

}  // namespace
}  // namespace zd::test
