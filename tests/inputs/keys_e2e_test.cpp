// End to end on the simulated bus with the HID I/O thread running: the pop-up keyboard's clicks
// on all six key slots of a three-button footswitch, and the mode choosers' clicks, reach the
// simulated box; its configuration and the plug-in's model agree, also after a push.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "device/model_layout.h"
#include "tests/inputs/inputs_fixture.h"
#include "tests/support/model_sim_fixture.h"
#include "ui/artwork/vl_animated_view.h"
#include "ui/inputs/keyboard_icon.h"
#include "ui/inputs/keyboard_view.h"
#include "ui/inputs/keystroke_editor.h"
#include "ui/inputs/mode_list.h"
#include "tests/support/wait_limit.h"

using namespace VSTGUI;
using namespace zd::inputs;
using namespace zd::layout;

namespace zd::test {
namespace {

// Mouse clicks on real views pass through a small dispatcher, which toggles the pop-up keyboard or
// sends a chosen mode on towards the simulated box. The fixture gives the model and the box the
// same footswitch before the I/O thread starts, then waits until the box is counted and refreshed.
// Each test compares what was clicked with two copies: the model's record and the box's
// configuration. The box is fed from another thread, so its state is polled with a time limit and
// not read once.
constexpr int kModel = 2;  // three inputs
constexpr int kUnit = 0;
constexpr int kThreeButtonKind = 6;

// The editor's dispatcher for what these tests click.
class Dispatcher : public IControlListener {
 public:
  void valueChanged(CControl* control) override {
    // Tags that belong to no key icon give a negative slot. The null checks on keys matter because
    // the mode test runs without a keystroke editor.
    const int slot = slotOfKeyIconTag(control->getTag());
    if (slot >= 0 && keys) keys->toggle(slot);
    if (control->getTag() == kKeyboardCloseTag && keys) keys->closeFromButton();
    if (auto* chooser = dynamic_cast<VLAnimatedView*>(control))
      sendChosenMode(*chooser, {chosenBox(), currentInput.load()});
  }
  KeystrokeEditor* keys = nullptr;
};

class KeysOnSimBus : public SimModelFixture {
 protected:
  void SetUp() override {
    SimModelFixture::SetUp();
    {
      // The lock lives in its own scope so that it is released before the I/O thread starts and
      // needs the model.
      auto guard = model->lock();
      DeviceModelRecord& r = model->table().records[kModel * kUnitCount + kUnit];
      r.jack(0)[jack::kInputType] = kThreeButtonKind;
      r.bytes[record::kActiveMask] = 0x1F;  // the push sends every input
    }
    box = plug(kModel, kUnit);
    // The box starts with the same kind as the model's record, so both sides look for the key
    // slots in the same part.
    box->setInputType(0, kThreeButtonKind);
    editorOpened = true;
    startIo();
    ASSERT_TRUE(waitFor([&] { return deviceCount.load() == 1 && highlightedBoxIcon() == 0; }));
    ASSERT_TRUE(waitFor([&] { return received(*box, uint8_t(CommandCode::Refresh)); }));
    // The input is set before the model is told to select the current jack, as that call takes no
    // argument.
    currentInput = 0;
    model->selectCurrentJack();
    // Drops the reports of the start-up, so that a test's count begins at zero.
    box->clearWritten();
  }
  void TearDown() override {
    // The keystroke editor was given pointers to the frame and the dispatcher, so it goes first,
    // while both still exist.
    keys.reset();
    SimModelFixture::TearDown();
  }

  // Goes through the frame, so hit testing finds the target as it would for a real mouse. The
  // centre is converted first because a key cap sits inside the pop-up and its rectangle is not in
  // frame coordinates.
  void click(CView* view) {
    CPoint c = view->getViewSize().getCenter();
    view->localToFrame(c);
    frame.frame->onMouseDown(c, CButtonState(kLButton));
    frame.frame->onMouseUp(c, CButtonState(kLButton));
  }
  const uint8_t* part(const DeviceModelRecord& r) const {
    return r.part(0, size_t(partIndexOfInputType(kThreeButtonKind)));
  }
  KeystrokeRecord slotOf(const DeviceModelRecord& r, int slot) const {
    return KeystrokeRecord::fromBytes(part(r) + keySlotOffset(slot));
  }

  std::shared_ptr<sim::SimBox> box;
  ToolkitFrame frame{900, 600};
  Dispatcher dispatcher;
  std::unique_ptr<KeystrokeEditor> keys;
};

TEST_F(KeysOnSimBus, EverySlotOfAThreeButtonFootswitchReachesTheBox) {
  keys = std::make_unique<KeystrokeEditor>(
      KeystrokeEditor::Setup{frame.frame, &builtCatalogue(), &dispatcher, nullptr, nullptr});
  dispatcher.keys = keys.get();
  KeyboardIcon* icons[kKeySlots];
  // Icons are 100 wide with gaps of 10, so the sixth spans 560 to 660 and still fits the 900 wide
  // frame.
  for (int i = 0; i < kKeySlots; ++i) {
    icons[i] = frame.add(new KeyboardIcon(CRect(10 + 110 * i, 10, 110 + 110 * i, 50), &dispatcher,
                                          kKeyIconTags[i], 1.f, &builtCatalogue()));
    keys->setIcon(i, icons[i]);
  }
  // One key and one modifier per slot; the box's own bytes 0 and 3 travel unchanged.
  const struct {
    const char* key;
    const char* modifier;
  } picks[kKeySlots] = {{"k4", "m1"},  {"k5", "m4"},   {"k30", "m2"},
                        {"k58", "m8"}, {"k44", "m40"}, {"k99", "m80"}};
  KeystrokeRecord expected[kKeySlots];
  for (int slot = 0; slot < kKeySlots; ++slot) {
    // Bytes 0 and 3 differ per slot, 0x12 and 0x22 for slot 2, so a mix-up between slots would
    // show in the comparisons below.
    icons[slot]->record.bytes = {uint8_t(0x10 + slot), 0, 0, uint8_t(0x20 + slot)};
    // The first click opens the pop-up for this slot; the one after the two caps toggles the same
    // slot again. The record is copied only then, with key and modifier both in it.
    click(icons[slot]);
    KeyboardView* popup = keys->popup();
    ASSERT_NE(popup, nullptr);
    click(popup->capOf(capTag(picks[slot].key)));
    click(popup->capOf(capTag(picks[slot].modifier)));
    click(icons[slot]);
    expected[slot] = icons[slot]->record;
    EXPECT_EQ(expected[slot].key(), usageOfCapId(picks[slot].key)) << slot;
    EXPECT_EQ(expected[slot].bytes[0], 0x10 + slot) << slot;
  }
  // Two reports per slot.
  ASSERT_TRUE(box->waitForWritten(2 * kKeySlots, kStateWaitMs));
  // Each poll takes a fresh copy of the configuration, and all six slots must match within the
  // same copy.
  ASSERT_TRUE(waitFor([&] {
    const DeviceModelRecord cfg = box->configuration();
    for (int slot = 0; slot < kKeySlots; ++slot)
      if (!(slotOf(cfg, slot) == expected[slot])) return false;
    return true;
  }));
  const DeviceModelRecord rec = recordCopy(kModel, kUnit);
  for (int slot = 0; slot < kKeySlots; ++slot)
    EXPECT_EQ(slotOf(rec, slot), expected[slot]) << "model, slot " << slot;
  // Compares the whole part, so a byte changed outside the key slots is caught too.
  EXPECT_EQ(std::memcmp(part(rec), part(box->configuration()), part::kSize), 0);

  // A push sends the model's record: the box ends up with the same key slots.
  box->clearWritten();
  // The written list was cleared just above, so the report awaited next must come from this push.
  // The record copied before the push serves as the reference for every part of the jack.
  model->pushDeviceConfig(devicePort().addressOfDevice(0), true, -1);
  ASSERT_TRUE(waitFor([&] { return received(*box, uint8_t(CommandCode::RefreshInput)); }));
  const DeviceModelRecord cfg = box->configuration();
  for (size_t p = 0; p < jack::kPartCount; ++p)
    EXPECT_EQ(std::memcmp(rec.part(0, p), cfg.part(0, p), part::kSize), 0) << "part " << p;
  for (int slot = 0; slot < kKeySlots; ++slot)
    EXPECT_EQ(slotOf(cfg, slot), expected[slot]) << "box after the push, slot " << slot;
}

TEST_F(KeysOnSimBus, ChoosingAModeSendsItsSubInputsFunctionType) {
  // What the decoder keeps of the box's status report.
  const uint8_t words[8] = {12, 0, kModel | (kUnit << 4), 0, 0, 0, 0, 0};
  setCurrentStatusWords(words);
  setCurrentFirmware({2, 8, 2, 0});
  const ModeListBox gates = ModeListBox::ofCurrentBox();
  EXPECT_TRUE(gates.extended) << "configuration version 12, model 2";
  EXPECT_TRUE(gates.keys) << "the box's type code";
  const struct {
    int32_t tag;
    const char* name;
    size_t field;
    int code;
  } cases[] = {{kModeChooserTag1, "Dual CC", part::kFunction, 9},
               {kModeChooserTag2, "Note On / Off", part::kFunction + 1, 3},
               {kModeChooserTag3, "Program Change", part::kThirdFunction, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* chooser = frame.add(new VLAnimatedView(CRect(0, 0, 900, 600), &dispatcher, c.tag, 1.f));
    fillModeList(*chooser, chooserOfTag(c.tag), kThreeButtonKind, gates);
    chooser->fadeIn();
    const ModeItem* item = nullptr;
    for (const auto& i : chooser->getItems())
      if (std::string(i->name) == c.name) item = i.get();
    ASSERT_NE(item, nullptr);
    click(chooser);  // the middle of the panel: no tile there
    // The chooser starts at the frame's origin, so the cell's rectangle can be used as frame
    // coordinates without conversion.
    CPoint p = item->cellRect.getCenter();
    frame.frame->onMouseDown(p, CButtonState(kLButton));
    frame.frame->onMouseUp(p, CButtonState(kLButton));
    EXPECT_EQ(chooser->getSelectedCode(), c.code);
    ASSERT_TRUE(waitFor([&] { return part(box->configuration())[c.field] == c.code; }));
    EXPECT_EQ(part(recordCopy(kModel, kUnit))[c.field], c.code);
    // Every chooser covers the whole frame, so one left behind would overlap the next case's
    // chooser.
    frame.frame->removeView(chooser);
  }
}

}  // namespace
}  // namespace zd::test
