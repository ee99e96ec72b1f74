// The input page in the window, end to end with a simulated four-input box of the extended line:
// an input's configuration as the box reports it (controller kind, switch type, TOGGLE, function
// type) decides which TOGGLE, ONLY 127 and latching warning show and what the pedal picture
// writes on itself; a kind picked in the picker shows at once; the box's Transformer channel
// shows on a channel-step footswitch as a channel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "device/command.h"
#include "plugin/a_gain.h"
#include "device/selection.h"
#include "tests/editor/window_box_fixture.h"
#include "tests/support/test_pictures.h"
#include "ui/artwork/vl_animated_view.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/inputs/cubic_curve_with_waveform.h"
#include "ui/inputs/input_type.h"
#include "ui/inputs/ped.h"
#include "ui/inputs/ped_selector.h"
#include "ui/inputs/zandrel_device.h"
#include "ui/toolkit/vl_confirmation.h"
#include "ui/toolkit/vl_stacked_numeric_text_edit.h"
#include "ui/toolkit/vl_text_button.h"
#include "ui/toolkit/vl_text_label.h"
#include "ui/toolkit/vl_tilebar.h"
#include "ui/toolkit/vl_vertind.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

// Whether a mode chooser lists the code.
bool lists(const VLAnimatedView* chooser, uint32_t code) {
  for (const auto& item : chooser->getItems())
    if (item->code == code) return true;
  return false;
}

using InputPageWindowTest = WindowBoxTest;

// One table of configurations: what the box reports and what the window shows for it.
TEST_F(InputPageWindowTest, ConfigurationsFromTheBoxShowTheirButtonsWarningsAndNumbers) {
  ASSERT_NO_FATAL_FAILURE(start());
  struct Case {
    const char* what;
    int kind;
    bool momentary, toggle;
    int type;
    // The window: TOGGLE 1, ONLY 127 1, latching warning 1; the pedal picture's first range and
    // which of its three numbers it draws; the hi-hat modes of curve and level indicator.
    bool toggle1, only127, latching;
    int minimum, maximum;
    bool number1, number2, number3;
    bool hihat;
  };
  const Case cases[] = {
      {"footswitch, momentary, CC", 3, true, false, 1, true, false, false, 0, 127, true, true,
       false, false},
      {"footswitch, latching, CC", 3, false, false, 1, false, false, false, 0, 127, true, true,
       false, false},
      {"footswitch, momentary, Dual CC with TOGGLE", 3, true, true, 9, true, false, false, 0, 127,
       true, true, false, false},
      {"footswitch, momentary, Dual CC", 3, true, false, 9, true, true, false, 0, 127, true, true,
       false, false},
      {"footswitch, latching, Dual CC", 3, false, false, 9, false, true, true, 0, 127, true, true,
       false, false},
      {"footswitch, linked CC pair", 3, true, false, 12, false, false, false, 0, 127, true, false,
       false, false},
      {"footswitch, channel steps", 3, true, false, 16, false, false, false, 1, 16, true, true,
       false, false},
      {"footswitch, key stroke", 3, true, false, 14, false, false, false, 0, 127, false, true,
       false, false},
      {"footswitch, System Realtime", 3, true, false, 56, false, false, false, 0, 127, false, true,
       false, false},
      {"sustain pedal, momentary, CC", 1, true, false, 1, true, false, false, 0, 127, true, false,
       false, false},
      {"sustain pedal, momentary, CC Inc / Dec", 1, true, false, 7, false, false, false, 0, 127,
       true, false, false, false},
      {"three-button footswitch, CC", 6, true, false, 1, true, false, false, 0, 127, true, true,
       true, false},
      {"piano pedals, CC", 7, true, false, 1, true, false, false, 0, 127, true, true, true, false},
      {"hi-hat pedal, hi-hat mode", 2, true, false, 10, false, false, false, 0, 127, true, false,
       false, true},
      {"rocker pedal, CC", 0, true, false, 1, false, false, false, 0, 127, true, false, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(setKind(c.kind));
    // Piano pedals keep their first switch in the box's second sub-input.
    send(c.kind == 7 ? CommandCode::SetFunctionTypeSecond : CommandCode::SetFunctionType,
         float(c.type) / 127.f);
    send(c.kind == 7 ? CommandCode::SetSwitchTypeSecond : CommandCode::SetSwitchType,
         c.momentary ? 1.f : 0.f);
    send(c.kind == 7 ? CommandCode::SetToggleSecond : CommandCode::SetToggle, c.toggle ? 1.f : 0.f);
    ASSERT_NO_FATAL_FAILURE(refreshInput());

    EXPECT_EQ(shown(e().toggleButtons[0]), c.toggle1);
    EXPECT_EQ(shown(e().only127Buttons[0]), c.only127);
    EXPECT_EQ(shown(e().latchingWarnings[0]), c.latching);
    const Ped& ped = *e().pedalView;
    EXPECT_EQ(ped.pedalKind(), c.kind);
    EXPECT_EQ(ped.displayMinimum(0), float(c.minimum));
    EXPECT_EQ(ped.displayMaximum(0), float(c.maximum));
    EXPECT_EQ(ped.showsValue(0), c.number1);
    EXPECT_EQ(ped.showsValue(1), c.number2);
    EXPECT_EQ(ped.showsValue(2), c.number3);
    EXPECT_EQ(e().curveEditor->isHiHatMode(), c.hihat);
    EXPECT_EQ(e().levelIndicator->getFlashMode() != 0, c.hihat);
  }
  // The piano pedals' third sub-input (the continuous one) has no TOGGLE.
  EXPECT_FALSE(shown(e().toggleButtons[2]));
}

// The kinds 6 and 7 show all three of their numbers on the picture, and a linked pair one
// centred number, in the picture that is drawn.
TEST_F(InputPageWindowTest, ThePicturesOfTheThreeValueKindsAreLookedAt) {
  ASSERT_NO_FATAL_FAILURE(start());
  for (int kind : {6, 7}) {
    ASSERT_NO_FATAL_FAILURE(setKind(kind));
    ASSERT_TRUE(h.settle());
    EXPECT_TRUE(e().pedalView->showsValue(2)) << kind;
    const std::string name = "input_page_kind" + std::to_string(kind) + ".png";
    EXPECT_TRUE(h.frame()->renderToPNG(picturePath(name)));
  }
}

// A kind picked in the picker: the box takes it and says so, and the page shows the kind at
// once, without the input being chosen again.
TEST_F(InputPageWindowTest, APickedKindShowsAtOnce) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(setKind(0));
  box->clearWritten();
  h.setValue("sel", 1.f / 127.f);  // the sustain pedal
  ASSERT_TRUE(h.waitForCommand(*box, CommandCode::SetInputType));
  ASSERT_TRUE(h.idleUntil([&] { return e().pedalView->pedalKind() == 1; }));
  ASSERT_TRUE(h.settle());
  EXPECT_TRUE(h.commands(*box, CommandCode::RefreshInput).empty());
  EXPECT_EQ(e().devicePicture->jackPedalKind(0), 1);
  // The page is the sustain pedal's: its switch type, no curve.
  EXPECT_TRUE(shown(e().switchTypeButtons[0]));
  EXPECT_FALSE(shown(e().curveEditor));
  EXPECT_EQ(e().pedalSelector->getValue(), 1.f / 127.f);
}

// A channel-step footswitch shows the box's Transformer output channel as a channel (1..16),
// not as a controller value (a first-line box, whose routing page sets the channel).
TEST_F(InputPageWindowTest, TheOutputChannelShowsAsAChannel) {
  ASSERT_NO_FATAL_FAILURE(start({2, 9, 4, 0}, kFirstLineModel));
  ASSERT_NO_FATAL_FAILURE(setKind(3));
  send(CommandCode::SetFunctionType, 16.f / 127.f);
  ASSERT_NO_FATAL_FAILURE(refreshInput());
  e().showPage(kRoutingPage);
  ASSERT_TRUE(h.settle());
  h.setValue("GC", 4.f / 15.f);  // Output Channel 5
  e().showPage(kInputEditorPage);
  ASSERT_TRUE(h.settle());
  EXPECT_EQ(e().pedalView->displayNumber(0), 5);
}

// Mode chooser 1 of the piano pedals lists the footswitch's modes; chooser 2 follows the box
// whenever chooser 1 is filled again.
TEST_F(InputPageWindowTest, TheModeChoosersListWhatTheBoxOffers) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(setKind(7));
  EXPECT_TRUE(lists(e().modeChooser1, 9));   // Dual CC, a switch's mode
  EXPECT_TRUE(lists(e().modeChooser2, 14));  // key strokes: the box types keys
  EXPECT_TRUE(lists(e().modeChooser2, 31));  // Transpose of an instance
  // The box's firmware goes back to 2.5: chooser 2 loses the per-instance codes and offers the
  // older Channel Inc / Dec.
  box->setFirmware({2, 5, 0, 0});
  box->clearWritten();
  sendDeviceCommand(CommandCode::Refresh, 1.f / 127.f, 0, 3, false, 0);
  ASSERT_TRUE(h.idleUntil([&] { return !lists(e().modeChooser2, 31); }));
  EXPECT_TRUE(lists(e().modeChooser2, 25));
  EXPECT_FALSE(lists(e().modeChooser2, 57));
}

// The host restores a state with another UI scale while the window is open: the window takes the
// new size, and the views laid out afterwards (the pedal panel and picture of another controller
// kind, the CC fields and the side panel after another input is chosen and the first again, a
// question's overlay) land where the new size puts them, not where the old one did.
TEST_F(InputPageWindowTest, AHostRestoreWithAnotherScaleKeepsLaterLayoutsInPlace) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(setKind(0));
  auto inFrame = [](const VSTGUI::CView* v) {
    CRect r = v->getViewSize();
    CPoint topLeft = r.getTopLeft();
    r.moveTo(v->localToFrame(topLeft));
    return r;
  };
  const std::vector<CView*> views = {e().sideFieldPanel, e().pedalPanel, e().pedalView,
                                     e().subInputFields[0].channel, e().subInputFields[0].number};
  for (CView* v : views) ASSERT_TRUE(v);
  std::vector<CRect> before;
  for (CView* v : views) before.push_back(inFrame(v));
  const double width0 = h.frame()->getWidth();

  void* data = nullptr;
  const int32_t size = h.plugin().getChunk(&data, false);
  ASSERT_GE(size, 4);
  std::vector<uint8_t> chunk(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  const float scale = 1.5f;
  std::memcpy(chunk.data(), &scale, sizeof scale);  // the state's first field, little-endian
  ASSERT_EQ(h.plugin().setChunk(chunk.data(), size, false), 1);
  ASSERT_TRUE(h.idleUntil([&] { return h.frame()->getWidth() == 1.5 * width0; }));
  ASSERT_TRUE(h.settle());

  // Laid out anew after the resize: another kind and back, another input and back.
  ASSERT_NO_FATAL_FAILURE(setKind(1));
  ASSERT_NO_FATAL_FAILURE(setKind(0));
  for (int input : {1, 0}) {
    clickView(e().devicePicture->jack(input));
    ASSERT_TRUE(h.idleUntil([&] { return currentInput.load() == input; }));
    ASSERT_TRUE(h.settle());
  }
  for (size_t i = 0; i < views.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(shown(views[i]));
    const CRect r = inFrame(views[i]);
    EXPECT_NEAR(r.left, before[i].left * 1.5, 2);
    EXPECT_NEAR(r.top, before[i].top * 1.5, 2);
    EXPECT_NEAR(r.getWidth(), before[i].getWidth() * 1.5, 2);
    EXPECT_NEAR(r.getHeight(), before[i].getHeight() * 1.5, 2);
  }
  // An overlay made now covers the whole window.
  e().askQuestion(h.control("chan"), "?", zd::WorkTarget{});
  ASSERT_TRUE(e().pendingQuestion);
  h.frame()->drawAll();
  EXPECT_NEAR(inFrame(e().pendingQuestion).getWidth(), h.frame()->getWidth(), 1);
  EXPECT_NEAR(inFrame(e().pendingQuestion).getHeight(), h.frame()->getHeight(), 1);
}

}  // namespace
}  // namespace zd::test
