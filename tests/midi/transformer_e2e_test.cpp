// End to end: two simulated boxes on the simulated bus with the HID I/O thread running and the
// plug-in's model. A Transformer edit on one box followed within 100 ms by a change of the
// current box, or by closing the page, still reaches the box it was made for, built from that
// box's record; a message saved in the SysEx editor reaches the box as its SetSysEx report; and
// edits go into the model while another thread saves the state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "device/catalogue.h"
#include "device/command.h"
#include "device/device_port.h"
#include "device/model_layout.h"
#include "device/selection.h"
#include "tests/midi/transformer_rig.h"
#include "tests/support/control_recorder.h"
#include "tests/support/gui_frame_fixture.h"
#include "tests/support/model_sim_fixture.h"
#include "tests/support/state_save_thread.h"
#include "ui/artwork/catalogue.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/midi/zd_sysex_editor.h"
#include "ui/midi/zd_sysex_text_edit.h"
#include "ui/toolkit/vl_beauty_button.h"

namespace zd::test {
namespace {

using Section = TransformerSlot::Section;
constexpr uint8_t kTransformerReport = 0x91;
constexpr int kZdt = 1;
constexpr int kZdx = 2;

class TransformerEndToEndTest : public SimModelFixture {
 protected:
  void SetUp() override {
    SimModelFixture::SetUp();
    first = plug(kZdt, 2);
    second = plug(kZdx, 5);
    startIo();
    ASSERT_TRUE(waitFor([] { return deviceCount.load() == 2; }));
    // The device event's refresh of both boxes comes before the test's own reports.
    ASSERT_TRUE(waitFor([&] {
      return received(*first, uint8_t(CommandCode::Refresh)) &&
             received(*second, uint8_t(CommandCode::Refresh));
    }));
  }
  void TearDown() override {
    if (page) frame->removeView(page, true);
    page = nullptr;
    SimModelFixture::TearDown();
  }

  // Makes box n current as the decoder does on its status report.
  void makeCurrent(int n) {
    chooseCurrentDevice(n);
    const int modelIndex = modelIndexOfTypeCode(typeCodeOfDevice(n));
    uint8_t words[8] = {12, 0, uint8_t(modelIndex), 0, 0, 0, 0, 0};
    setCurrentStatusWords(words);
  }
  sim::SimBox& boxAt(int n) {
    return modelIndexOfTypeCode(typeCodeOfDevice(n)) == kZdt ? *first : *second;
  }
  static std::vector<sim::Report> reportsOf(const sim::SimBox& box, uint8_t id) {
    std::vector<sim::Report> out;
    for (const sim::Report& r : box.written())
      if (!r.empty() && r[0] == id) out.push_back(r);
    return out;
  }

  std::shared_ptr<sim::SimBox> first, second;
  OffscreenFrame frame{500, 300};
  SVGPathView art{VSTGUI::CRect(0, 0, 1, 1)};
  ControlRecorder editor;
  CountingHost transformerHost;
  ZDK_Transformer* page = nullptr;
};

TEST_F(TransformerEndToEndTest, PendingReportReachesTheBoxItWasEditedFor) {
  makeCurrent(0);
  page = new ZDK_Transformer(kTransformerPageRect, 1.f, &editor, &art, nullptr);
  page->setDeviceModel(model.get());
  page->setHost(&transformerHost);
  frame->addView(page);
  sim::SimBox& a = boxAt(0);
  sim::SimBox& b = boxAt(1);

  // Box 0: instance 2 on, Duplicate; then at once the current box changes.
  press(*page, page->instanceButton(2));
  press(*page, page->powerButton());
  press(*page, page->sectionButton(Section::Duplicate));
  makeCurrent(1);
  page->currentBoxChanged();
  ASSERT_TRUE(waitFor([&] { return !reportsOf(a, kTransformerReport).empty(); }));
  const sim::Report toA = reportsOf(a, kTransformerReport).front();
  EXPECT_EQ(toA[4 + 16 + TransformerSlot::kFlags], 0x81);
  EXPECT_EQ(toA[4 + TransformerSlot::kFlags], 0x00);
  EXPECT_TRUE(reportsOf(b, kTransformerReport).empty());

  // Box 1: Delete on instance 0 (a three-input box shows the instance buttons too), then the
  // page closes before its timer.
  press(*page, page->instanceButton(0));
  press(*page, page->sectionButton(Section::Delete));
  frame->removeView(page, true);
  page = nullptr;
  ASSERT_TRUE(waitFor([&] { return !reportsOf(b, kTransformerReport).empty(); }));
  const sim::Report toB = reportsOf(b, kTransformerReport).front();
  EXPECT_EQ(toB[4 + TransformerSlot::kFlags], 0x02);
  EXPECT_EQ(toB[4 + 16 + TransformerSlot::kFlags], 0x00);  // box 0's rule stays box 0's
  EXPECT_EQ(reportsOf(a, kTransformerReport).size(), 1u);
  EXPECT_EQ(transformerHost.raises, 5);
}

// An edit's report waits for its timer while the box ahead of the edited one leaves: the report
// follows the edited box to its new number and never reaches the box that moved into its old one.
TEST_F(TransformerEndToEndTest, PendingReportFollowsItsBoxWhenABoxAheadLeaves) {
  auto third = plug(8, 1);
  ASSERT_TRUE(waitFor([] { return deviceCount.load() == 3; }));
  ASSERT_TRUE(waitFor([&] { return received(*third, uint8_t(CommandCode::Refresh)); }));
  makeCurrent(1);
  sim::SimBox& edited = boxAt(1);
  page = new ZDK_Transformer(kTransformerPageRect, 1.f, &editor, &art, nullptr);
  page->setDeviceModel(model.get());
  page->setHost(&transformerHost);
  frame->addView(page);
  press(*page, page->instanceButton(0));
  press(*page, page->sectionButton(Section::Delete));
  ASSERT_TRUE(page->isReportPending());

  bus.unplug(modelIndexOfTypeCode(typeCodeOfDevice(0)) == kZdt ? first : second);
  ASSERT_TRUE(waitFor([] { return deviceCount.load() == 2; }));
  page->sendPendingReport();
  const auto reports = reportsOf(edited, kTransformerReport);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports.front()[4 + TransformerSlot::kFlags], 0x02);
  EXPECT_TRUE(reportsOf(*third, kTransformerReport).empty());
}

TEST_F(TransformerEndToEndTest, SavedSysExMessageReachesTheBox) {
  makeCurrent(1);
  currentInput = 2;
  // The editor's part on 'sxe': the pop-up's message goes to the current box and input.
  struct Saver : VSTGUI::IControlListener {
    void valueChanged(VSTGUI::CControl* control) override {
      if (control->getTag() != ZD_SysEx_Editor::kFieldTag) return;
      sendSysExMessage(devicePort().addressOfDevice(highlightedBoxIcon()).deviceId,
                       currentInput.load(), popup->getSubInput(), popup->bytes, popup->count);
    }
    ZD_SysEx_Editor* popup = nullptr;
  } saver;
  auto* popup = new ZD_SysEx_Editor(VSTGUI::CRect(0, 100, 500, 300), 1.f, &saver);
  saver.popup = popup;
  frame->addView(popup);
  const uint8_t stored[] = {0x12, 0x34};
  popup->setMessage(stored, 2);
  popup->setSubInput(1);
  VLBeautyButton* save = popup->getSaveButton();
  save->setValue(1.f);
  popup->valueChanged(save);
  sim::SimBox& b = boxAt(1);
  ASSERT_TRUE(waitFor([&] { return !reportsOf(b, 0x7B).empty(); }));
  const sim::Report r = reportsOf(b, 0x7B).front();
  const sim::Report head(r.begin(), r.begin() + 9);
  EXPECT_EQ(head, (sim::Report{0x7B, 2, 1, 4, 0xF0, 0x12, 0x34, 0xF7, 0x00}));
  EXPECT_TRUE(reportsOf(boxAt(0), 0x7B).empty());
  frame->removeView(popup, true);
}

}  // namespace
}  // namespace zd::test

namespace zd::test {
namespace {

// Transformer edits are written into the current box's record under the model lock, while the
// host's thread may be saving the state. Each edit follows a save on the other thread that only
// the model lock orders with it, so under ThreadSanitizer this fails on every run when an edit
// takes no lock.
TEST_F(TransformerEndToEndTest, EditsGoIntoTheModelGuardedAgainstAStateSave) {
  makeCurrent(0);
  page = new ZDK_Transformer(kTransformerPageRect, 1.f, &editor, &art, nullptr);
  page->setDeviceModel(model.get());
  page->setHost(&transformerHost);
  frame->addView(page);
  const int record = settingsIndexOfDevice(0);
  ASSERT_GE(record, 0);
  // The boxes are found: from here on the I/O thread, which takes the model lock for every
  // report it hears, would only add orders between the save and the edit that a host does not
  // promise.
  stopIo();

  uint8_t slots[TransformerSlot::kSize * kTransformerInstances];
  {
    StateSaveThread hostThread(*model);
    for (int i = 0; i < 12; ++i) {
      const int instance = i % kTransformerInstances;
      press(*page, page->instanceButton(instance));
      hostThread.save();
      press(*page, page->powerButton(), float(i % 2));
      hostThread.save();
      press(*page, page->sectionButton(i % 2 ? Section::Duplicate : Section::Delete));
    }
    EXPECT_EQ(hostThread.saves(), 24);
  }
  {
    auto guard = model->lock();
    std::memcpy(slots,
                model->table().records[record].header() + zd::layout::header::kTransformerSlots,
                sizeof slots);
  }
  // Each instance keeps its last edit: rounds 9 and 11 on and Duplicate, round 10 off and Delete.
  for (int instance = 0; instance < kTransformerInstances; ++instance) {
    const TransformerSlot slot(slots + size_t(instance) * TransformerSlot::kSize);
    const bool odd = (9 + instance) % 2 == 1;
    EXPECT_EQ(slot.isOn(), odd) << "instance " << instance;
    EXPECT_EQ(slot.section(), odd ? Section::Duplicate : Section::Delete)
        << "instance " << instance;
  }
  EXPECT_EQ(transformerHost.raises, 36);
}

}  // namespace
}  // namespace zd::test
