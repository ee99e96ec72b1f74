// The MIDI views in the window, end to end on a simulated box: the transpose overlay shown and
// removed as the box asks, the SysEx message buttons with their hex pop-up (a save stored in the
// box and shown on the button, the notice while an edit is unsaved, cancel writing nothing, the
// current box's stored messages on the buttons and never another box's, a save into the pop-up's
// own box whatever number it has by then, and into no other box), the monitor stream
// stopped when the window closes, the Transformer page's output fields following the box's live
// Transformer reports, its "Send To Transformer" buttons reaching the box, and the standalone
// program's page waiting for a slow box's rules before it sends any.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/settings.h"
#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "platform/os/clock.h"
#include "sim/sim_bus.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/editor_harness.h"
#include "tests/support/test_pictures.h"
#include "tests/support/window_look.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/zdk_layout.h"
#include "ui/midi/transpose.h"
#include "ui/midi/zd_sysex_editor.h"
#include "ui/midi/zd_sysex_text_edit.h"
#include "ui/midi/zd_sysex_view.h"
#include "ui/midi/zdk_routing.h"
#include "ui/midi/transformer_slot.h"
#include "ui/midi/zdk_transformer.h"
#include "ui/toolkit/vl_basic_numberic_text_edit.h"
#include "ui/toolkit/vl_check_box_numeric_text_edit_with_option.h"
#include "ui/toolkit/vl_movable_text_label.h"
#include "ui/toolkit/vl_numeric_text_edit.h"
#include "ui/toolkit/vl_text_button.h"
#include "ui/toolkit/vl_text_label.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

constexpr int kSysExType = 57;

sim::Report reportOf(ReportId id, std::initializer_list<std::pair<size_t, uint8_t>> bytes) {
  sim::Report r(64, 0);
  r[0] = uint8_t(id);
  for (const auto& [at, value] : bytes) r[at] = value;
  return r;
}

int transposeViewsIn(const CFrame& frame) {
  int n = 0;
  for (uint32_t i = 0; i < frame.getNbViews(); ++i)
    if (dynamic_cast<Transpose*>(frame.getView(i))) ++n;
  return n;
}

// The label's text: the one waiting for the next draw, else the one drawn.
std::string labelText(VLTextLabel* label) {
  if (!label) return {};
  if (label->getPendingText()[0]) return label->getPendingText();
  return label->getText();
}

float fieldValue(const VLCheckBoxNumericTextEdit* composite) {
  return composite && composite->getField() ? composite->getField()->getValue() : -1.f;
}

// The texts the view draws when the whole window is drawn.
std::vector<std::string> textsDrawnBy(CFrame& frame, const CView* view) {
  DrawnTexts texts;
  frame.drawAll();
  std::vector<std::string> out;
  for (const DrawnText& t : texts.drawn)
    if (t.view == view) out.push_back(t.text);
  return out;
}

class MidiWindowTest : public ::testing::Test {
 protected:
  void startWithOneBox() { ASSERT_TRUE(h.startWithOneBox(box)); }

  // The current input's first sub-input sends SysEx messages: its message button shows.
  void giveInputTheSysExType(int device = 0) {
    Editor& e = h.editor();
    sendDeviceCommand(CommandCode::SetFunctionType, kSysExType / 127.f, device, 0, false, 0);
    sendDeviceCommand(CommandCode::RefreshInput, 0.f, device, 0, true, 0);
    ASSERT_TRUE(h.idleUntil([&] { return e.sysExViews[0] && e.sysExViews[0]->isShown(); }));
    ASSERT_TRUE(h.settle());
  }

  // Each character typed into the pop-up's field through the frame, without Return.
  void typeOnly(const std::string& text) {
    ASSERT_TRUE(h.editor().sysExEditor);
    h.frame()->setFocusView(h.editor().sysExEditor->getField());
    for (char c : text) {
      VstKeyCode key;
      key.character = c;
      h.frame()->onKeyDown(key);
    }
  }

  // Two ZDXN4s (colours 1 and 2), the window open and their answers shown.
  void startWithTwoZdxn4s(std::shared_ptr<sim::SimBox>& first,
                          std::shared_ptr<sim::SimBox>& second) {
    constexpr int kZdxn4 = 8;
    first = h.plug(kZdxn4, 1, {2, 9, 4, 0});
    second = h.plug(kZdxn4, 2, {2, 9, 4, 0});
    ASSERT_TRUE(h.start());
    ASSERT_TRUE(h.settle());
  }

  std::vector<sim::Report> sysExWrites() const {
    return EditorHarness::commands(*box, CommandCode::SetSysEx);
  }

  EditorHarness h;
  std::shared_ptr<sim::SimBox> box;
};

// The box shows the overlay (0x0E, byte 5 not 0) over the lower part of the window and puts the
// transpose it reports on the routing page; a second request and a click leave the one overlay;
// the box's own report 0x0E with byte 5 = 0 or a Transformer transpose (0x8B) removes it.
TEST_F(MidiWindowTest, TheBoxShowsAndRemovesTheTransposeOverlay) {
  ASSERT_NO_FATAL_FAILURE(startWithOneBox());
  Editor& e = h.editor();
  h.setValue("adv", 1.f);
  ASSERT_TRUE(h.idleUntil([&] { return e.routingPage != nullptr; }));
  ASSERT_TRUE(h.settle());

  box->queueReport(reportOf(ReportId::TransposeDisplay, {{4, 9}, {5, 1}}));
  ASSERT_TRUE(h.idleUntil([&] { return e.transposeOverlay != nullptr; }));
  Transpose* overlay = e.transposeOverlay;
  EXPECT_EQ(transposeViewsIn(*h.frame()), 1);
  const CRect layout = e.layout->getViewSize();
  const CRect r = overlay->getViewSize();
  EXPECT_DOUBLE_EQ(r.getWidth(), layout.getWidth());
  EXPECT_NEAR(r.getHeight(), layout.getHeight() * 0.83712, 1e-6);
  EXPECT_DOUBLE_EQ(r.bottom, layout.bottom);
  ASSERT_TRUE(e.routingPage->transposeField());
  EXPECT_FLOAT_EQ(e.routingPage->transposeField()->getValue(), 9 / 127.f);
  EXPECT_EQ(transposeOverlayRequest.load(), -1);
  EXPECT_TRUE(h.frame()->renderToPNG(picturePath("midi_window_transpose.png")));

  // Asked again, clicked: the same single overlay, and nothing goes to the box.
  box->clearWritten();
  box->queueReport(reportOf(ReportId::TransposeDisplay, {{4, 10}, {5, 1}}));
  ASSERT_TRUE(h.settle());
  h.click("TRAN");
  h.settle();
  EXPECT_EQ(e.transposeOverlay, overlay);
  EXPECT_EQ(transposeViewsIn(*h.frame()), 1);
  EXPECT_TRUE(box->written().empty());

  // The routing page's Transpose field still reaches the box.
  h.setValue("GT", 12 / 127.f);
  ASSERT_TRUE(h.waitForCommand(*box, CommandCode::SetTranspose));

  box->queueReport(reportOf(ReportId::TransposeDisplay, {{4, 12}, {5, 0}}));
  ASSERT_TRUE(h.idleUntil([&] { return e.transposeOverlay == nullptr; }));
  EXPECT_EQ(transposeViewsIn(*h.frame()), 0);

  box->queueReport(reportOf(ReportId::TransposeDisplay, {{4, 3}, {5, 1}}));
  ASSERT_TRUE(h.idleUntil([&] { return e.transposeOverlay != nullptr; }));
  box->queueReport(reportOf(ReportId::TransformerTranspose, {{1, 0}, {4, 3}}));
  ASSERT_TRUE(h.idleUntil([&] { return e.transposeOverlay == nullptr; }));
  EXPECT_EQ(transposeViewsIn(*h.frame()), 0);
}

// The window closes with the overlay shown (the frame takes it along) and opens again: the
// overlay is made afresh on the next request.
TEST_F(MidiWindowTest, TheOverlayGoesWithTheWindowAndComesBackAfterReopening) {
  ASSERT_NO_FATAL_FAILURE(startWithOneBox());
  Editor& e = h.editor();
  box->queueReport(reportOf(ReportId::TransposeDisplay, {{4, 1}, {5, 1}}));
  ASSERT_TRUE(h.idleUntil([&] { return e.transposeOverlay != nullptr; }));
  h.closeWindow();
  EXPECT_EQ(e.transposeOverlay, nullptr);
  ASSERT_TRUE(h.openWindow());
  ASSERT_TRUE(h.settle());
  e.showTranspose(false);  // nothing to remove
  box->queueReport(reportOf(ReportId::TransposeDisplay, {{4, 1}, {5, 1}}));
  ASSERT_TRUE(h.idleUntil([&] { return e.transposeOverlay != nullptr; }));
  EXPECT_EQ(transposeViewsIn(*h.frame()), 1);
}

// A click on the message button opens the pop-up with the stored message; a typed message saved
// with Return reaches the box as its SetSysEx report, shows on the button and closes the pop-up at
// the next idle. The box's own report of its messages (0xA1) fills the buttons afterwards.
TEST_F(MidiWindowTest, ASavedMessageReachesTheBoxAndShowsOnItsButton) {
  ASSERT_NO_FATAL_FAILURE(startWithOneBox());
  ASSERT_NO_FATAL_FAILURE(giveInputTheSysExType());
  Editor& e = h.editor();
  ZD_SysEx_View* button = e.sysExViews[0];
  EXPECT_STREQ(button->getCaption(), "Click to edit");

  h.click("sysx");
  ASSERT_NE(e.sysExEditor, nullptr);
  EXPECT_EQ(e.sysExEditor->getSubInput(), 0);
  EXPECT_EQ(button->getValue(), 1.f);
  const CRect page = e.layout->pageFrameRect();
  EXPECT_DOUBLE_EQ(e.sysExEditor->getViewSize().bottom, page.bottom);
  EXPECT_NEAR(e.sysExEditor->getViewSize().getHeight(), page.getHeight() * 0.615, 1e-6);
  typeOnly("12");
  h.idle();
  EXPECT_TRUE(h.frame()->renderToPNG(picturePath("midi_window_sysex.png")));

  box->clearWritten();
  h.type("sxe", "34");
  ASSERT_TRUE(h.waitForCommand(*box, CommandCode::SetSysEx));
  const sim::Report sent = sysExWrites().front();
  // The typed bytes as they are; the button adds the framing.
  EXPECT_EQ(std::vector<uint8_t>(sent.begin(), sent.begin() + 7),
            (std::vector<uint8_t>{0x7B, 0, 0, 2, 0x12, 0x34, 0}));
  EXPECT_STREQ(button->getCaption(), "F01234F7");
  h.idle();
  EXPECT_EQ(e.sysExEditor, nullptr);
  EXPECT_EQ(button->getValue(), 0.f);

  // The box answers an input refresh with its stored messages: the buttons take them.
  box->queueReport(
      reportOf(ReportId::SysExMessages, {{4, 0}, {16, 2}, {17, 0x7E}, {18, 0x01}, {28, 0}}));
  ASSERT_TRUE(
      h.idleUntil([&] { return std::strcmp(e.sysExViews[1]->getCaption(), "F07E01F7") == 0; }));
  EXPECT_STREQ(button->getCaption(), "Click to edit");
  sendDeviceCommand(CommandCode::RefreshInput, 0.f, 0, 0, true, 0);
  ASSERT_TRUE(h.idleUntil([&] { return std::strcmp(button->getCaption(), "F01234F7") == 0; }));
}

// While the pop-up holds unsaved typing a click on another sub-input's button only says so; cancel
// then closes it and writes nothing; without typing the click switches the pop-up over.
TEST_F(MidiWindowTest, AnUnsavedEditHoldsThePopupAndCancelWritesNothing) {
  ASSERT_NO_FATAL_FAILURE(startWithOneBox());
  ASSERT_NO_FATAL_FAILURE(giveInputTheSysExType());
  Editor& e = h.editor();
  box->clearWritten();

  h.setValue("sysx", 1.f);
  ASSERT_NE(e.sysExEditor, nullptr);
  ZD_SysEx_Editor* popup = e.sysExEditor;
  typeOnly("7");
  ASSERT_TRUE(popup->isEdited());
  h.setValue("sysy", 1.f);
  EXPECT_EQ(e.sysExEditor, popup);
  EXPECT_EQ(popup->getSubInput(), 0);
  EXPECT_EQ(e.sysExViews[1]->getValue(), 0.f);
  EXPECT_EQ(e.sysExViews[0]->getValue(), 1.f);
  EXPECT_EQ(labelText(popup->getErrorLabel()), "Save or cancel first.");
  EXPECT_TRUE(popup->getErrorLabel()->isShown());
  h.idle();
  EXPECT_TRUE(h.frame()->renderToPNG(picturePath("midi_window_sysex_notice.png")));

  h.click("sysc");
  h.idle();
  EXPECT_EQ(e.sysExEditor, nullptr);
  EXPECT_EQ(e.sysExViews[0]->getValue(), 0.f);
  EXPECT_STREQ(e.sysExViews[0]->getCaption(), "Click to edit");

  // Untouched, the pop-up follows the other button; a second click on it closes it.
  h.setValue("sysx", 1.f);
  h.setValue("sysy", 1.f);
  ASSERT_NE(e.sysExEditor, nullptr);
  EXPECT_EQ(e.sysExEditor->getSubInput(), 1);
  EXPECT_EQ(e.sysExViews[0]->getValue(), 0.f);
  h.setValue("sysy", 0.f);
  EXPECT_EQ(e.sysExEditor, nullptr);
  h.settle();
  EXPECT_TRUE(sysExWrites().empty());
}

// Two ZDXN4s hold different messages on input 0 and the window shows the first. The second box
// reports its messages (its input refreshed): with follow off, and with follow on while the
// window is held on its box, the buttons keep the shown box's message, and the pop-up starts from
// it and saves it into the shown box alone. Once the window follows the second box, its message
// shows.
TEST_F(MidiWindowTest, AnotherBoxsMessagesShowOnlyOnceThatBoxIsCurrent) {
  std::shared_ptr<sim::SimBox> first, second;
  ASSERT_NO_FATAL_FAILURE(startWithTwoZdxn4s(first, second));
  const int mine = h.deviceOf(first), other = h.deviceOf(second);
  ASSERT_GE(mine, 0);
  ASSERT_GE(other, 0);
  h.setValue("esl", float(mine) / 127.f);
  ASSERT_TRUE(h.idleUntil([&] { return highlightedBoxIcon() == mine; }));
  ASSERT_TRUE(h.settle());
  const uint8_t mineBytes[] = {0x12, 0x34}, otherBytes[] = {0x7E, 0x01};
  ASSERT_GT(sendSysExMessage(h.bus().deviceIdOf(first), 0, 0, mineBytes, 2), 0);
  ASSERT_GT(sendSysExMessage(h.bus().deviceIdOf(second), 0, 0, otherBytes, 2), 0);
  sendDeviceCommand(CommandCode::SetFunctionType, kSysExType / 127.f, other, 0, false, 0);
  ASSERT_NO_FATAL_FAILURE(giveInputTheSysExType(mine));
  Editor& e = h.editor();
  ZD_SysEx_View* button = e.sysExViews[0];
  ASSERT_TRUE(h.idleUntil([&] { return std::strcmp(button->getCaption(), "F01234F7") == 0; }));

  const auto refreshOther = [&] {
    sendDeviceCommand(CommandCode::RefreshInput, 0.f, other, 0, false, 0);
    ASSERT_TRUE(h.settle());
  };
  struct Held {
    const char* what;
    bool follow;
    int64_t holdOffMs;
  };
  for (const Held& held :
       {Held{"follow off", false, 0}, Held{"held by the hold-off", true, 600000}}) {
    SCOPED_TRACE(held.what);
    appSettings().autoFollow = held.follow;
    holdOffTimer().start(held.holdOffMs);
    ASSERT_NO_FATAL_FAILURE(refreshOther());
    ASSERT_EQ(highlightedBoxIcon(), mine);
    EXPECT_EQ(textsDrawnBy(*h.frame(), button), std::vector<std::string>{"F01234F7"});
  }

  // The pop-up starts from the shown box's message; saved, it goes to that box alone.
  first->clearWritten();
  second->clearWritten();
  h.click("sysx");
  ASSERT_NE(e.sysExEditor, nullptr);
  EXPECT_EQ(e.sysExEditor->getField()->getText(), "F0 12 34 F7");
  h.click("save");
  ASSERT_TRUE(h.waitForCommand(*first, CommandCode::SetSysEx));
  const sim::Report saved = h.commands(*first, CommandCode::SetSysEx).front();
  EXPECT_EQ(std::vector<uint8_t>(saved.begin() + 3, saved.begin() + 8),
            (std::vector<uint8_t>{4, 0xF0, 0x12, 0x34, 0xF7}));
  EXPECT_TRUE(h.commands(*second, CommandCode::SetSysEx).empty());
  h.idle();
  ASSERT_EQ(e.sysExEditor, nullptr);

  // Followed, the second box's message shows.
  holdOffTimer().start(0);
  ASSERT_TRUE(h.idleUntil([] { return !holdOffTimer().isRunning(); }));
  ASSERT_NO_FATAL_FAILURE(refreshOther());
  ASSERT_TRUE(h.idleUntil([&] { return highlightedBoxIcon() == other; }));
  ASSERT_TRUE(h.settle());
  EXPECT_EQ(textsDrawnBy(*h.frame(), button), std::vector<std::string>{"F07E01F7"});
}

// Two ZDXN4s, one behind the other, the pop-up of the first message button open on the box ahead
// (number 0) or the box behind (number 1) with "12" typed, and the box ahead unplugged. The box
// behind becomes box 0 and the current box: it is the pop-up's own box, which only moved, or the
// box that took the number of the pop-up's box, which left. "34" and Return save before the
// window has idled since: the message goes into the pop-up's own box, or nowhere.
class SysExPopupOfTwoBoxesTest : public MidiWindowTest, public ::testing::WithParamInterface<bool> {
 protected:
  static constexpr const char* kHint =
      "Enter hexidecimal values with or without a leading F0 and trailng F7";
  bool popupOnAhead() const { return GetParam(); }
  // Whether the window, drawn now, shows the pop-up.
  bool popupDrawn() {
    DrawnTexts texts;
    h.frame()->drawAll();
    return texts.contains(kHint);
  }
};

TEST_P(SysExPopupOfTwoBoxesTest, TheSaveGoesIntoThePopupsOwnBoxOrNowhere) {
  std::shared_ptr<sim::SimBox> a, b;
  ASSERT_NO_FATAL_FAILURE(startWithTwoZdxn4s(a, b));
  const auto ahead = h.deviceOf(a) == 0 ? a : b;
  const auto behind = ahead == a ? b : a;
  ASSERT_EQ(h.deviceOf(behind), 1);
  const int device = popupOnAhead() ? 0 : 1;
  h.setValue("esl", float(device) / 127.f);
  ASSERT_TRUE(h.idleUntil([&] { return highlightedBoxIcon() == device; }));
  ASSERT_TRUE(h.settle());
  ASSERT_NO_FATAL_FAILURE(giveInputTheSysExType(device));
  Editor& e = h.editor();
  h.click("sysx");
  ASSERT_NE(e.sysExEditor, nullptr);
  ASSERT_NO_FATAL_FAILURE(typeOnly("12"));

  h.unplug(ahead);
  // The I/O thread has made the box behind box 0 and the current box.
  ASSERT_TRUE(EditorHarness::waitForRecount(1));
  ASSERT_EQ(h.deviceOf(behind), 0);
  ASSERT_EQ(highlightedBoxIcon(), 0);
  behind->clearWritten();
  h.type("sxe", "34");
  ASSERT_TRUE(h.settle());
  EXPECT_EQ(e.sysExEditor, nullptr);
  EXPECT_FALSE(popupDrawn());
  const std::vector<sim::Report> saved = h.commands(*behind, CommandCode::SetSysEx);
  if (popupOnAhead()) {
    EXPECT_TRUE(saved.empty());
    return;
  }
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(std::vector<uint8_t>(saved[0].begin(), saved[0].begin() + 7),
            (std::vector<uint8_t>{0x7B, 0, 0, 2, 0x12, 0x34, 0}));
  // The box's own report of its messages, after the refresh that follows the change of boxes.
  EXPECT_EQ(textsDrawnBy(*h.frame(), e.sysExViews[0]), std::vector<std::string>{"F01234F7"});
}

INSTANTIATE_TEST_SUITE_P(PopupOnTheBoxAheadOrBehind, SysExPopupOfTwoBoxesTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "OnTheBoxThatLeaves"
                                                         : "OnTheBoxThatMoves");
                         });

// A pop-up whose input is no longer the current one closes without writing: its save would store
// the message in the other input. A write the box refuses leaves the pop-up open with an error and
// the button as it was.
TEST_F(MidiWindowTest, ThePopupNeverStoresAMessageInTheWrongPlaceOrClaimsAFailedWrite) {
  ASSERT_NO_FATAL_FAILURE(startWithOneBox());
  ASSERT_NO_FATAL_FAILURE(giveInputTheSysExType());
  Editor& e = h.editor();
  box->clearWritten();

  h.setValue("sysx", 1.f);
  ASSERT_NE(e.sysExEditor, nullptr);
  box->setWriteFault(sim::Fault::Error);
  h.type("sxe", "1234");
  box->setWriteFault(sim::Fault::None);
  ASSERT_NE(e.sysExEditor, nullptr);
  h.idle();
  ASSERT_NE(e.sysExEditor, nullptr);
  EXPECT_EQ(labelText(e.sysExEditor->getErrorLabel()), "Error: The box did not take the message");
  EXPECT_STREQ(e.sysExViews[0]->getCaption(), "Click to edit");

  currentInput = 1;
  h.type("sxe", "");
  h.idle();
  EXPECT_EQ(e.sysExEditor, nullptr);
  EXPECT_EQ(e.sysExViews[0]->getValue(), 0.f);
  h.settle();
  EXPECT_TRUE(sysExWrites().empty());
}

// The host closes the window while the monitor page is open: the box is told to stop streaming,
// and it stays stopped once the window is open again without the monitor.
TEST_F(MidiWindowTest, ClosingTheWindowStopsTheMonitorStream) {
  ASSERT_NO_FATAL_FAILURE(startWithOneBox());
  Editor& e = h.editor();
  h.setValue("mm", 1.f);
  ASSERT_TRUE(h.idleUntil([&] { return e.monitorPage != nullptr && box->monitorStreaming(); }));
  box->clearWritten();
  h.closeWindow();
  const std::vector<sim::Report> sent = h.commands(*box, CommandCode::SetMonitorStream);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(zd::le::bitsFloat(zd::le::get32(sent[0].data() + 4)), 0.f);
  EXPECT_FALSE(box->monitorStreaming());

  ASSERT_TRUE(h.openWindow());
  ASSERT_TRUE(h.settle());
  EXPECT_EQ(e.monitorPage, nullptr);
  EXPECT_FALSE(box->monitorStreaming());
}

// The box's live Transformer reports reach the fields of the shown instance: Value 1 from its
// transpose (0x8B), Value 2 and the output channel from its actions (0x81); each field is checked.
// A channel byte outside 1..16 keeps the field in its range; another instance's report leaves the
// shown fields alone.
TEST_F(MidiWindowTest, LiveTransformerReportsUpdateTheShownFields) {
  ASSERT_NO_FATAL_FAILURE(startWithOneBox());
  Editor& e = h.editor();
  h.setValue("trns", 1.f);
  ASSERT_TRUE(h.idleUntil([&] { return e.transformerPage != nullptr; }));
  ASSERT_TRUE(h.settle());
  ZDK_Transformer& page = *e.transformerPage;
  ASSERT_EQ(page.currentInstance(), 0);

  const auto item = [](InputStateItem what, int instance, uint8_t value) {
    return reportOf(ReportId::InputState,
                    {{4, uint8_t(what)}, {5, 0}, {6, uint8_t(instance)}, {8, value}});
  };
  struct Case {
    const char* what;
    sim::Report report;
    VLCheckBoxNumericTextEdit* field;
    float value;
  };
  const Case cases[] = {
      {"transpose", reportOf(ReportId::TransformerTranspose, {{1, 0}, {4, 72}}), page.value1Field(),
       72 / 127.f},
      {"velocity", item(InputStateItem::TransformerVelocity, 0, 90), page.value2Field(),
       90 / 127.f},
      {"channel", item(InputStateItem::TransformerChannel, 0, 5), page.outputChannelField(),
       4 / 15.f},
      {"channel past 16", item(InputStateItem::TransformerChannel, 0, 200),
       page.outputChannelField(), 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.field, nullptr);
    box->queueReport(c.report);
    ASSERT_TRUE(h.idleUntil([&] { return fieldValue(c.field) == c.value; }));
    EXPECT_TRUE(c.field->isChecked());
  }
  box->queueReport(item(InputStateItem::TransformerVelocity, 1, 10));
  ASSERT_TRUE(h.settle());
  EXPECT_FLOAT_EQ(fieldValue(page.value2Field()), 90 / 127.f);

  // In the Delete section the output fields stay disabled when a report checks one.
  VLCheckBoxNumericTextEdit* channel = page.outputChannelField();
  channel->setChecked(false);
  VLTextButton* remove = page.sectionButton(TransformerSlot::Section::Delete);
  ASSERT_NE(remove, nullptr);
  remove->setValue(1.f);
  page.valueChanged(remove);
  ASSERT_FALSE(channel->getField()->isEnabled());
  box->queueReport(item(InputStateItem::TransformerChannel, 0, 7));
  ASSERT_TRUE(h.idleUntil([&] { return fieldValue(channel) == 6 / 15.f; }));
  EXPECT_TRUE(channel->isChecked());
  EXPECT_FALSE(channel->getField()->isEnabled());
}

// The Transformer page's "Send To Transformer" buttons send SetSendToTransformer with their row.
TEST_F(MidiWindowTest, TheTransformerPagesSourceButtonsReachTheBox) {
  ASSERT_NO_FATAL_FAILURE(startWithOneBox());
  Editor& e = h.editor();
  h.setValue("trns", 1.f);
  ASSERT_TRUE(h.idleUntil([&] { return e.transformerPage != nullptr; }));
  ASSERT_TRUE(h.settle());
  box->clearWritten();
  VLSVG_Button* source = e.transformerPage->sourceButton(1);
  ASSERT_TRUE(source && source->getListener());
  source->setValue(1.f);
  source->getListener()->valueChanged(source);
  ASSERT_TRUE(h.waitForCommand(*box, CommandCode::SetSendToTransformer));
  const auto sent = EditorHarness::commands(*box, CommandCode::SetSendToTransformer);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.front()[1], 1);
}

// The standalone program keeps no model: its Transformer page holds the box's rules only once the
// box has told them. A box that answers nothing for a while (a busy box) has its page opened for
// the first time, and the user switches instance 1 on: the box receives no report (which would
// carry the box's second rule blank), the switch stays off and the page says that it waits for
// the box, asking it again. Once the box answers, the same click sends instance 1 on beside the
// box's own second rule.
TEST(StandaloneTransformerPageTest, WaitsForTheBoxsRulesBeforeItsFirstEdit) {
  constexpr int kZdxn4 = 8;
  EditorHarness::Options options;
  options.standalone = true;
  EditorHarness h(options);
  std::shared_ptr<sim::SimBox> box = h.plug(kZdxn4, 1, {2, 9, 4, 0});
  TransformerSlots rules;
  rules[1].setOn(true);
  rules[1].setSection(TransformerSlot::Section::Delete);
  const Report64 stored = buildTransformerReport(rules);
  box->onOutputReport(sim::Report(stored.begin(), stored.end()));
  ASSERT_TRUE(h.start());
  ASSERT_TRUE(h.settle());
  Editor& e = h.editor();

  box->setMisbehaviour(sim::Misbehaviour::Silent);
  h.setValue("trns", 1.f);
  ASSERT_TRUE(h.idleUntil([&] { return e.transformerPage != nullptr; }));
  ASSERT_TRUE(h.settle());
  ZDK_Transformer& page = *e.transformerPage;
  VLSVG_Button* power = page.powerButton();
  ASSERT_TRUE(power);
  CPoint centre = power->getViewSize().getCenter();
  const CPoint where = power->localToFrame(centre);
  const auto click = [&] {
    CPoint at = where;
    h.frame()->onMouseMoved(at, CButtonState());
    h.frame()->onMouseDown(at, CButtonState(kLButton));
    h.frame()->onMouseUp(at, CButtonState(kLButton));
    // The pointer leaves: the button's look is its value's alone.
    CPoint away(1, 1);
    h.frame()->onMouseMoved(away, CButtonState());
  };
  const auto reportDelayPassed = [&] {
    ASSERT_TRUE(h.transformerEditsSent());
    ASSERT_TRUE(h.settle());
  };
  const WindowPixels off = windowPixels(h.frame(), power);
  box->clearWritten();
  click();
  ASSERT_NO_FATAL_FAILURE(reportDelayPassed());
  EXPECT_TRUE(EditorHarness::commands(*box, CommandCode(ReportId::TransformerReport)).empty())
      << "the box got rules it never had";
  EXPECT_LT(power->getValue(), 0.5f);
  EXPECT_TRUE(windowPixels(h.frame(), power) == off) << "the switch shows on";
  const std::vector<std::string> said = textsDrawnBy(*h.frame(), page.sectionLabel());
  EXPECT_NE(std::find(said.begin(), said.end(), "Waiting for the box's Transformer settings"),
            said.end());
  EXPECT_FALSE(EditorHarness::commands(*box, CommandCode::RequestTransformerState).empty())
      << "the box was not asked again";
  EXPECT_TRUE(h.frame()->renderToPNG(picturePath("transformer_waiting.png")));

  box->setMisbehaviour(sim::Misbehaviour::None);
  click();  // refused too, and the box is asked again: it answers now
  ASSERT_TRUE(
      h.idleUntil([&] { return labelText(page.sectionLabel()) == "MIDI Messages to Transform"; }));
  ASSERT_TRUE(h.settle());
  box->clearWritten();
  click();
  ASSERT_NO_FATAL_FAILURE(reportDelayPassed());
  const std::vector<sim::Report> sent =
      EditorHarness::commands(*box, CommandCode(ReportId::TransformerReport));
  ASSERT_EQ(sent.size(), 1u);
  TransformerSlots expected = rules;
  expected[0].setOn(true);
  const Report64 wanted = buildTransformerReport(expected);
  EXPECT_EQ(sent.front(), sim::Report(wanted.begin(), wanted.end()));
  EXPECT_FALSE(windowPixels(h.frame(), power) == off);
}

}  // namespace
}  // namespace zd::test
