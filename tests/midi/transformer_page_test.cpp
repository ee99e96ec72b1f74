// The Transformer page on an offscreen frame with the plug-in's model on a recording device
// port: how each control writes the current instance's slot, the one report 100 ms after the
// last edit (on the kit's manual clock), where a pending report goes when the page closes or the
// current box changes, and what the standalone program's page shows of the box's own report.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "device/model_layout.h"
#include "tests/midi/transformer_rig.h"
#include "ui/midi/transformer_buttons.h"
#include "ui/midi/transformer_setups.h"
#include "tests/support/control_recorder.h"
#include "tests/support/model_fixture.h"
#include "tests/support/toolkit_frame.h"
#include "ui/artwork/catalogue.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/toolkit/vl_movable_text_label.h"

namespace zd::test {
namespace {

using Section = TransformerSlot::Section;
constexpr int kZdt = 1;  // four inputs
constexpr int kZd = 0;   // one input
constexpr uint8_t kTransformerReport = 0x91;

// The "Send To Transformer" buttons: one per source row of the family, left to right, the input
// rows under the left picture and the MIDI in rows over the right one.
TEST(TransformerButtonsTest, RowsLieUnderTheirSources) {
  const VSTGUI::CRect view(100, 20, 380, 100);
  struct Case {
    int model;
    int rows;
    int inputs;
  };
  for (const Case& c : {Case{0, 2, 1}, Case{1, 5, 4}, Case{2, 5, 3}, Case{8, 6, 4}, Case{10, 6, 4},
                        Case{13, 0, 0}}) {
    SCOPED_TRACE(c.model);
    ASSERT_EQ(transformerSourceRows(c.model), c.rows);
    double lastX = view.left - 1;
    for (int r = 0; r < c.rows; ++r) {
      const VSTGUI::CRect b = transformerButtonRect(view, c.model, r);
      EXPECT_NEAR(b.getWidth(), 0.35 * view.getHeight(), 1e-9);
      EXPECT_GT(b.getCenter().x, lastX);
      lastX = b.getCenter().x;
      const double middle = view.left + view.getWidth() / 2;
      if (r < c.inputs)
        EXPECT_LE(b.getCenter().x, middle);
      else
        EXPECT_GT(b.getCenter().x, middle);
      EXPECT_LE(b.right, view.right);
    }
  }
  EXPECT_EQ(transformerSourceRows(-1), 0);
}

class TransformerPageTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    box = addCurrentBox(kZdt, 2);
  }
  void TearDown() override {
    closePage();
    // The fake port's next boxes take the same ids: what the window knew of these goes.
    knownTransformerSetups().forgetAll();
    ModelFixture::TearDown();
  }

  ZDK_Transformer& openPage(bool plugin = true) {
    page = new ZDK_Transformer(kTransformerPageRect, 1.f, &editor, &art, nullptr);
    page->setDeviceModel(plugin ? model.get() : nullptr);
    page->setHost(plugin ? &host : nullptr);
    f.add(page);
    return *page;
  }
  void closePage() {
    if (page) f.frame->removeView(page, true);
    page = nullptr;
  }

  uint8_t* slotOf(int modelIndex, int unit, int instance) {
    return recordOf(modelIndex, unit).header() + zd::layout::header::kTransformerSlots +
           size_t(instance) * TransformerSlot::kSize;
  }
  SlotBytes slotBytes(int instance) { return page->workingSlot(instance).bytes; }
  std::vector<WrittenReport> reports(uint8_t id) {
    std::vector<WrittenReport> out;
    for (const WrittenReport& w : port.written())
      if (w.code() == id) out.push_back(w);
    return out;
  }
  static SlotBytes slotInReport(const WrittenReport& w, int instance) {
    SlotBytes b;
    std::copy_n(w.bytes.begin() + 4 + 8 * instance, 8, b.begin());
    return b;
  }

  ToolkitFrame f{500, 300};
  SVGPathView art{VSTGUI::CRect(0, 0, 1, 1)};
  ControlRecorder editor;
  CountingHost host;
  ZDK_Transformer* page = nullptr;
  int box = 0;
};

TEST_F(TransformerPageTest, FreshSlotShowsAnyMessageTransformOff) {
  ZDK_Transformer& p = openPage();
  EXPECT_EQ(hex(slotBytes(0)), "FF FF FF 00 00 01 3C 7F");
  EXPECT_STREQ(p.matchTypeOpener()->getShownName(), "Any Type");
  EXPECT_STREQ(p.outputTypeOpener()->getShownName(), "Off");
  EXPECT_FALSE(p.matchChannelField()->isChecked());
  EXPECT_STREQ(p.matchChannelField()->getOffText(), "Any");
  EXPECT_FALSE(p.matchValueField()->isChecked());
  EXPECT_EQ(p.sectionButton(Section::Transform)->getValue(), 1.f);
  EXPECT_EQ(p.sectionButton(Section::Delete)->getValue(), 0.f);
  EXPECT_EQ(p.powerButton()->getValue(), 0.f);
  EXPECT_FALSE(p.outputChannelField()->isChecked());
  EXPECT_FALSE(p.value1Field()->isChecked());
  EXPECT_EQ(p.value1Field()->getOptionSwitch()->getSelectedIndex(), 0);  // transpose
  EXPECT_NEAR(p.value1Field()->getField()->getDisplayValue(), 0, 0.01);
  EXPECT_EQ(p.value2Field()->getOptionSwitch()->getSelectedIndex(), 0);  // set equal to
  EXPECT_NEAR(p.value2Field()->getField()->getDisplayValue(), 127, 0.01);
  // Building asks the box for its Transformer and routing state.
  const auto w = port.describeWritten();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0], "cmd 105 in 0 v 1");
  EXPECT_EQ(w[1], "cmd 97 in 0 v 1");
  // Four inputs: the instance buttons show; five "Send To Transformer" buttons.
  EXPECT_TRUE(p.instanceButton(2)->isShown());
  EXPECT_NE(p.sourceButton(4), nullptr);
  EXPECT_EQ(p.sourceButton(5), nullptr);
}

// Each control writes the bytes of the current instance: from a start slot, one edit, the slot.
TEST_F(TransformerPageTest, SlotEncodingTable) {
  struct Case {
    const char* name;
    SlotBytes start;
    std::function<void(ZDK_Transformer&)> edit;
    SlotBytes expect;
  };
  const SlotBytes fresh{0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x3C, 0x7F};
  const std::vector<Case> cases = {
      // Ticking a fresh channel writes the channel the field shows (16), never 0x7F.
      {"match channel ticked",
       fresh,
       [](ZDK_Transformer& p) { setCheck(p.matchChannelField(), true); },
       {0xFF, 0x10, 0xFF, 0x00, 0x00, 0x01, 0x3C, 0x7F}},
      {"match channel 5 typed while off",
       fresh,
       [](ZDK_Transformer& p) { setField(p.matchChannelField(), 4 / 15.f); },
       {0xFF, 0x05, 0xFF, 0x00, 0x00, 0x01, 0x3C, 0x7F}},
      {"match channel unticked keeps it",
       {0xB0, 0x05, 0x40, 0x80, 0, 1, 0x3C, 0x7F},
       [](ZDK_Transformer& p) { setCheck(p.matchChannelField(), false); },
       {0xB0, 0x85, 0x40, 0x80, 0, 1, 0x3C, 0x7F}},
      {"note 64",
       fresh,
       [](ZDK_Transformer& p) { setField(p.matchValueField(), 64 / 127.f); },
       {0xFF, 0xFF, 0x40, 0x00, 0x00, 0x01, 0x3C, 0x7F}},
      // The output channel's tick reads the field (channel 1), not the check box's 1.0.
      {"output channel ticked",
       fresh,
       [](ZDK_Transformer& p) { setCheck(p.outputChannelField(), true); },
       {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x81, 0x3C, 0x7F}},
      {"output channel 10",
       fresh,
       [](ZDK_Transformer& p) { setField(p.outputChannelField(), 9 / 15.f); },
       {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x8A, 0x3C, 0x7F}},
      {"value 1 set equal to",
       fresh,
       [](ZDK_Transformer& p) { setOption(p.value1Field(), 1); },
       {0xFF, 0xFF, 0xFF, 0x04, 0x00, 0x01, 0xBC, 0x7F}},
      {"value 1 transpose +12",
       fresh,
       [](ZDK_Transformer& p) { setField(p.value1Field(), 72 / 127.f); },
       {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0xC8, 0x7F}},
      {"value 2 invert",
       fresh,
       [](ZDK_Transformer& p) { setOption(p.value2Field(), 1); },
       {0xFF, 0xFF, 0xFF, 0x08, 0x00, 0x01, 0x3C, 0xFF}},
      {"value 2 offset",
       {0xFF, 0xFF, 0xFF, 0x08, 0, 1, 0x3C, 0xFF},
       [](ZDK_Transformer& p) { setOption(p.value2Field(), 2); },
       {0xFF, 0xFF, 0xFF, 0x10, 0x00, 0x01, 0x3C, 0xFF}},
      {"value 2 unticked",
       {0xFF, 0xFF, 0xFF, 0x10, 0, 1, 0x3C, 0xC6},
       [](ZDK_Transformer& p) { setCheck(p.value2Field(), false); },
       {0xFF, 0xFF, 0xFF, 0x10, 0x00, 0x01, 0x3C, 0x46}},
      // Delete keeps bits 2 to 7 of the flags.
      {"delete keeps modes",
       {0xFF, 0xFF, 0xFF, 0xFD, 0, 1, 0x3C, 0x7F},
       [](ZDK_Transformer& p) { press(p, p.sectionButton(Section::Delete)); },
       {0xFF, 0xFF, 0xFF, 0xFE, 0x00, 0x01, 0x3C, 0x7F}},
      {"duplicate",
       fresh,
       [](ZDK_Transformer& p) { press(p, p.sectionButton(Section::Duplicate)); },
       {0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x01, 0x3C, 0x7F}},
      {"transform from section 3",
       {0xFF, 0xFF, 0xFF, 0x1F, 0, 1, 0x3C, 0x7F},
       [](ZDK_Transformer& p) { press(p, p.sectionButton(Section::Transform)); },
       {0xFF, 0xFF, 0xFF, 0x1C, 0x00, 0x01, 0x3C, 0x7F}},
      {"power on",
       fresh,
       [](ZDK_Transformer& p) { press(p, p.powerButton()); },
       {0xFF, 0xFF, 0xFF, 0x80, 0x00, 0x01, 0x3C, 0x7F}},
      {"power off",
       {0xFF, 0xFF, 0xFF, 0x81, 0, 1, 0x3C, 0x7F},
       [](ZDK_Transformer& p) { press(p, p.powerButton(), 0.f); },
       {0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x01, 0x3C, 0x7F}},
      {"match control change",
       fresh,
       [](ZDK_Transformer& p) { chooseType(p, p.matchTypeOpener(), 0xB0); },
       {0xB0, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x3C, 0x7F}},
      {"output pitch bend",
       fresh,
       [](ZDK_Transformer& p) { chooseType(p, p.outputTypeOpener(), 0xE0); },
       {0xFF, 0xFF, 0xFF, 0x00, 0xE0, 0x01, 0x3C, 0x7F}},
      // A stored output channel 0 is shown and rewritten as channel 1.
      {"output channel 0 reads as 1",
       {0xFF, 0xFF, 0xFF, 0x80, 0, 0, 0x3C, 0x7F},
       [](ZDK_Transformer&) {},
       {0xFF, 0xFF, 0xFF, 0x80, 0x00, 0x01, 0x3C, 0x7F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::copy(c.start.begin(), c.start.end(), slotOf(kZdt, 2, 1));
    ZDK_Transformer& p = openPage();
    press(p, p.instanceButton(1));
    c.edit(p);
    EXPECT_EQ(hex(slotBytes(1)), hex(c.expect));
    EXPECT_EQ(hex(slotBytes(0)), hex(fresh));  // the other instances stay
    EXPECT_EQ(hex(slotBytes(2)), hex(fresh));
    closePage();
    std::copy(fresh.begin(), fresh.end(), slotOf(kZdt, 2, 1));
  }
}

TEST_F(TransformerPageTest, ModesAndSectionsShowInTheControls) {
  const SlotBytes start{0x90, 0x03, 0x3C, 0x8A, 0xB0, 0x85, 0xC8, 0x90};
  std::copy(start.begin(), start.end(), slotOf(kZdt, 2, 0));
  ZDK_Transformer& p = openPage();
  EXPECT_STREQ(p.matchTypeOpener()->getShownName(), "Note On / Off");
  EXPECT_TRUE(p.matchChannelField()->isChecked());
  EXPECT_NEAR(p.matchChannelField()->getField()->getDisplayValue(), 3, 0.01);
  EXPECT_EQ(p.sectionButton(Section::Delete)->getValue(), 1.f);
  EXPECT_STREQ(p.sectionLabel()->getPendingText(), "MIDI Messages to Delete");
  EXPECT_EQ(p.powerButton()->getValue(), 1.f);
  // Delete: the output fields stay disabled with the instance on, whatever the modes.
  EXPECT_FALSE(p.outputChannelField()->getField()->isEnabled());
  EXPECT_FALSE(p.value1Field()->getField()->isEnabled());
  // Value 2 invert shows "Inv" and takes no mouse.
  EXPECT_STREQ(p.value2Field()->getField()->displayOverride, "Inv");
  EXPECT_FALSE(p.value2Field()->getField()->getMouseEnabled());

  press(p, p.sectionButton(Section::Duplicate));
  EXPECT_STREQ(p.sectionLabel()->getPendingText(), "MIDI Messages to Duplicate");
  EXPECT_TRUE(p.value1Field()->getField()->isEnabled());
  EXPECT_NEAR(p.value1Field()->getField()->getDisplayValue(), 72 - 60, 0.01);
  // Both Value 2 mode bits show "Set equal to".
  setOption(p.value2Field(), 0);
  uint8_t* flags = slotOf(kZdt, 2, 0) + TransformerSlot::kFlags;
  *flags |= TransformerSlot::kValue2Mask;
  p.loadInstance();
  EXPECT_EQ(p.value2Field()->getOptionSwitch()->getSelectedIndex(), 0);
  EXPECT_STREQ(p.value2Field()->getField()->displayOverride, "");
}

TEST_F(TransformerPageTest, ThreeEditsWithin100msSendOneReport) {
  ZDK_Transformer& p = openPage();
  port.clearWritten();
  press(p, p.powerButton());
  f.tick(40);
  setCheck(p.matchChannelField(), true);
  f.tick(40);
  press(p, p.sectionButton(Section::Duplicate));
  f.tick(99);
  EXPECT_TRUE(reports(kTransformerReport).empty());
  EXPECT_TRUE(p.isReportPending());
  f.tick(1);
  const auto sent = reports(kTransformerReport);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].device, box);
  EXPECT_EQ(sent[0].timeoutMs, 50);
  EXPECT_EQ(hex(slotInReport(sent[0], 0)), "FF 10 FF 81 00 01 3C 7F");
  EXPECT_EQ(hex(slotInReport(sent[0], 1)), "FF FF FF 00 00 01 3C 7F");
  for (size_t i : {1u, 2u, 3u, 28u, 63u}) EXPECT_EQ(sent[0].bytes[i], 0) << i;
  f.tick(500);
  EXPECT_EQ(reports(kTransformerReport).size(), 1u);
  // Every edit raised the plug-in's parameter.
  EXPECT_EQ(host.raises, 3);
}

// An editor idle without the kit's run loop sends the report once it is due, not before.
TEST_F(TransformerPageTest, IdleSendsADueReport) {
  ZDK_Transformer& p = openPage();
  port.clearWritten();
  press(p, p.powerButton());
  f.clock.advance(99);
  p.idle();
  EXPECT_TRUE(reports(kTransformerReport).empty());
  f.clock.advance(1);
  p.idle();
  EXPECT_EQ(reports(kTransformerReport).size(), 1u);
  f.tick(200);
  p.idle();
  EXPECT_EQ(reports(kTransformerReport).size(), 1u);
}

TEST_F(TransformerPageTest, ChoosingAnInstanceOrClosingAnUnchosenPopupSendsNoEditButReports) {
  ZDK_Transformer& p = openPage();
  port.clearWritten();
  press(p, p.instanceButton(2));
  EXPECT_EQ(p.currentInstance(), 2);
  EXPECT_EQ(p.instanceButton(0)->getValue(), 0.f);
  f.tick(200);
  EXPECT_TRUE(reports(kTransformerReport).empty());
  // The opener clicked twice: the pop-up opens and closes, the slot stays, a report follows.
  p.valueChanged(p.matchTypeOpener());
  ASSERT_NE(p.typePopup(), nullptr);
  p.valueChanged(p.matchTypeOpener());
  EXPECT_EQ(p.typePopup(), nullptr);
  EXPECT_EQ(hex(slotBytes(2)), "FF FF FF 00 00 01 3C 7F");
  f.tick(100);
  EXPECT_EQ(reports(kTransformerReport).size(), 1u);

  // Closed from outside (the window closes): gone from the page, no choice made, and the
  // opener opens it again at its next click.
  p.valueChanged(p.outputTypeOpener());
  VLTileSelector* popup = p.typePopup();
  ASSERT_NE(popup, nullptr);
  const uint32_t views = p.getNbViews();
  p.closeTypePopup();
  EXPECT_EQ(p.typePopup(), nullptr);
  EXPECT_EQ(p.getNbViews(), views - 1);
  EXPECT_EQ(hex(slotBytes(2)), "FF FF FF 00 00 01 3C 7F");
  p.closeTypePopup();  // nothing open: nothing happens
  p.valueChanged(p.outputTypeOpener());
  EXPECT_NE(p.typePopup(), nullptr);
}

TEST_F(TransformerPageTest, OneInputBoxHidesInstancesAndEditsTheFirst) {
  chooseCurrentDevice(port.addBox(kZd, 3));
  uint8_t words[8] = {12, 0, uint8_t(kZd | 3 << 4), 0, 0, 0, 0, 0};
  setCurrentStatusWords(words);
  ZDK_Transformer& p = openPage();
  EXPECT_FALSE(p.instanceButton(0)->isShown());
  EXPECT_NE(p.sourceButton(1), nullptr);
  EXPECT_EQ(p.sourceButton(2), nullptr);
  press(p, p.powerButton());
  EXPECT_EQ(slotOf(kZd, 3, 0)[TransformerSlot::kFlags], 0x80);
}

// What the report decoder calls: an instance switched on by the box, activity flashes; numbers
// from a report that name no instance are ignored.
TEST_F(TransformerPageTest, DecoderCallsWriteTheWorkingCopy) {
  ZDK_Transformer& p = openPage();
  port.clearWritten();
  p.setInstanceEnabled(2, true);
  EXPECT_EQ(slotOf(kZdt, 2, 2)[TransformerSlot::kFlags], 0x80);
  EXPECT_EQ(p.powerButton()->getValue(), 0.f);  // instance 0 is shown
  EXPECT_EQ(p.instanceButton(2)->onCaptionColor.alpha, 255);
  p.setInstanceEnabled(0, true);
  EXPECT_EQ(p.powerButton()->getValue(), 1.f);
  p.setInstanceEnabled(3, true);
  p.setInstanceEnabled(-1, false);
  p.flashInstance(7, VSTGUI::kRedCColor);
  p.flashInstance(0, VSTGUI::kRedCColor);
  EXPECT_EQ(hex(slotBytes(1)), "FF FF FF 00 00 01 3C 7F");
  EXPECT_EQ(p.sourceButton(6), nullptr);
  EXPECT_EQ(p.sourceButton(-1), nullptr);
  // The box told the page: nothing is sent back.
  f.tick(200);
  EXPECT_TRUE(reports(kTransformerReport).empty());
}

// A pending report is never lost: closing the page sends it at once; so does a change of the
// current box, to the box whose slots were edited, built from that box's record.
TEST_F(TransformerPageTest, PendingReportFollowsItsBox) {
  const int second = port.addBox(kZdt, 5);
  ZDK_Transformer& p = openPage();
  port.clearWritten();
  press(p, p.powerButton());
  chooseCurrentDevice(second);
  p.currentBoxChanged();
  auto sent = reports(kTransformerReport);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].device, box);
  EXPECT_EQ(slotInReport(sent[0], 0)[TransformerSlot::kFlags], 0x80);
  // The page shows the new box and asked it for its state.
  EXPECT_EQ(p.powerButton()->getValue(), 0.f);
  EXPECT_EQ(port.describeWritten().back(), "cmd 97 in 0 v 1");
  EXPECT_EQ(port.written().back().device, second);

  port.clearWritten();
  press(p, p.sectionButton(Section::Delete));
  closePage();
  sent = reports(kTransformerReport);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].device, second);
  EXPECT_EQ(slotInReport(sent[0], 0)[TransformerSlot::kFlags], 0x02);
  EXPECT_EQ(slotOf(kZdt, 2, 0)[TransformerSlot::kFlags], 0x80);  // the first box's record kept
  f.tick(500);
  EXPECT_EQ(reports(kTransformerReport).size(), 1u);
}

// The page's edits are for the box it shows: an edit made after the current box changed behind
// its back goes into that box's record and report. Once the page takes the new box (the window's
// idle tells it), the pending report goes to its own box first and the next edits are the new
// box's.
TEST_F(TransformerPageTest, EditsStayWithThePagesBoxUntilItTakesAnother) {
  const int second = port.addBox(kZdt, 5);
  ZDK_Transformer& p = openPage();
  port.clearWritten();
  press(p, p.powerButton());
  chooseCurrentDevice(second);
  press(p, p.sectionButton(Section::Duplicate));
  EXPECT_TRUE(reports(kTransformerReport).empty()) << "a report before its time";
  p.currentBoxChanged();
  auto sent = reports(kTransformerReport);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].device, box);
  EXPECT_EQ(slotInReport(sent[0], 0)[TransformerSlot::kFlags], 0x81);
  press(p, p.powerButton());
  f.tick(100);
  sent = reports(kTransformerReport);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].device, second);
  EXPECT_EQ(slotInReport(sent[1], 0)[TransformerSlot::kFlags], 0x80);
}

// The standalone program keeps no model: the page's own slots are the working copy, filled from
// the box's TransformerState report.
TEST_F(TransformerPageTest, StandaloneShowsAndSendsTheBoxsRules) {
  ZDK_Transformer& p = openPage(false);
  uint8_t report[64] = {0x92};
  const SlotBytes rule{0xB0, 0x01, 0x07, 0x81, 0xB0, 0x82, 0x3C, 0xFF};
  std::copy(rule.begin(), rule.end(), report + 4 + 8);
  p.takeTransformerState(report, 27);  // too short: nothing
  EXPECT_EQ(hex(p.ownSlots()[1].bytes), "FF FF FF 00 00 01 3C 7F");
  p.takeTransformerState(report, sizeof report);
  EXPECT_EQ(hex(p.ownSlots()[1].bytes), hex(rule));
  EXPECT_EQ(p.instanceButton(1)->onCaptionColor.alpha, 255);
  EXPECT_EQ(p.instanceButton(2)->onCaptionColor.alpha, 127);
  press(p, p.instanceButton(1));
  EXPECT_STREQ(p.matchTypeOpener()->getShownName(), "Control Change");
  EXPECT_STREQ(p.sectionLabel()->getPendingText(), "MIDI Messages to Duplicate");
  port.clearWritten();
  setField(p.matchValueField(), 9 / 127.f);
  f.tick(100);
  const auto sent = reports(kTransformerReport);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(hex(slotInReport(sent[0], 1)), "B0 01 09 81 B0 82 3C FF");
  // The plug-in's model was not touched, and no host was asked.
  EXPECT_EQ(slotOf(kZdt, 2, 1)[0], 0xFF);
  EXPECT_EQ(host.raises, 0);
  // Another box: a pending edit goes to the old box, and the old box's rules are not shown (or
  // sent) as the new one's until it reports its own.
  setField(p.matchValueField(), 10 / 127.f);
  chooseCurrentDevice(port.addBox(kZdt, 4));
  p.currentBoxChanged();
  ASSERT_EQ(reports(kTransformerReport).size(), 2u);
  EXPECT_EQ(reports(kTransformerReport)[1].device, box);
  EXPECT_EQ(hex(p.ownSlots()[1].bytes), "FF FF FF 00 00 01 3C 7F");
  EXPECT_EQ(p.currentInstance(), 1);
}

}  // namespace
}  // namespace zd::test
