// End to end with simulated boxes: two boxes on the simulated bus, the HID I/O thread running,
// the device pump and the report decoder feeding the real input views on an offscreen frame,
// and a stand-in for the editor's dispatcher that does what the editor does with these views'
// tags. A click on a box icon makes that box current and the picture follows its family; a click
// on a jack selects the input on the box; a live event moves the jack and the pedal view; a
// chosen pedal kind reaches the box and comes back to the jack and the input page.
#include <gtest/gtest.h>

#include "device/command.h"
#include "device/model_layout.h"
#include "device/selection.h"
#include "tests/inputs/inputs_fixture.h"
#include "tests/inputs/inputs_page.h"
#include "tests/inputs/pumped_views_fixture.h"
#include "tests/support/mouse_script.h"
#include "ui/inputs/input_tags.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

// What the editor's dispatcher does with the input views' tags.
class EditorStandIn : public IControlListener {
 public:
  void valueChanged(CControl* control) override {
    const int32_t tag = control->getTag();
    const int code = static_cast<int>(control->getValue() * 127.f + 0.5f);
    const int box = highlightedBoxIcon();
    if (tag == zd::inputs::kDeviceChooserTag) {
      chooseCurrentDevice(code);
      sendDeviceCommand(CommandCode::Refresh, 1.f / 127.f, code, 2, false, 0);
    } else if (const int input = zd::inputs::jackOfTag(tag); input >= 0) {
      if (device && device->selectJack(input))
        sendDeviceCommand(CommandCode::SelectInput, float(input) / 127.f, box, uint8_t(input),
                          false, 0);
    } else if (tag == zd::inputs::kPedalKindTag) {
      const int input = currentInput.load();
      sendDeviceCommand(CommandCode::SetInputType, control->getValue(), box, uint8_t(input), false,
                        0);
      sendDeviceCommand(CommandCode::RefreshInput, float(input) / 127.f, box, uint8_t(input), false,
                        0);
    }
  }
  ZandrelDevice* device = nullptr;
};

class InputsEndToEndTest : public PumpedViewsTest {
 protected:
  void SetUp() override {
    PumpedViewsTest::SetUp();
    holdOffTimer().start(0);
    page = std::make_unique<InputsPage>(frame, builtCatalogue(), &editor);
    editor.device = page->device;
    window = std::make_unique<InputsWindow>(*page);
    connect(*window);
  }
  void idleViews() override { page->idle(); }

  static int deviceOfUnit(int unit) {
    const int pid = unit == 6 ? 0x0486 : 0x0470 + unit;
    for (int i = 0; i < 4; ++i)
      if (hidManager().productIdOfDevice(i) == pid) return i;
    return -1;
  }
  void click(const CPoint& p) {
    MouseScript mouse{frame.frame};
    mouse.down(p.x, p.y);
    mouse.up(p.x, p.y);
  }

  ToolkitFrame frame{800, 400};
  EditorStandIn editor;
  std::unique_ptr<InputsPage> page;
  std::unique_ptr<InputsWindow> window;
};

TEST_F(InputsEndToEndTest, ChooseABoxSelectAnInputSeeItMoveAndSetItsPedal) {
  // A blue three-input box and a white four-input box, on firmware that streams plain values.
  const FirmwareVersion firmware{2, 7, 0, 0};
  auto blue = plug(2, 1, firmware);
  auto white = plug(8, 4, firmware);
  startIo();
  ASSERT_TRUE(waitFor([] { return deviceCount.load() == 2; }));
  const int blueDevice = deviceOfUnit(1), whiteDevice = deviceOfUnit(4);
  ASSERT_GE(blueDevice, 0);
  ASSERT_GE(whiteDevice, 0);
  ZanSelector* chooser = page->chooser;
  ASSERT_TRUE(idleUntil([&] {
    return chooser->icon(blueDevice)->colour() == 0x12 &&
           chooser->icon(whiteDevice)->colour() == 0x48 && page->device->isLaidOut() &&
           statusCountdown.load() == -1;
  }));
  EXPECT_TRUE(chooser->isShown());
  EXPECT_TRUE(chooser->icon(0)->isShown());
  EXPECT_TRUE(chooser->icon(1)->isShown());
  EXPECT_FALSE(chooser->icon(2)->isShown());

  // The white box becomes current through its icon, and the picture follows it.
  if (highlightedBoxIcon() == whiteDevice) {
    click(chooser->icon(blueDevice)->getViewSize().getCenter());
    ASSERT_TRUE(idleUntil([&] { return page->device->shownStatusWord()[2] == 0x12; }));
  }
  ASSERT_EQ(page->device->shownStatusWord()[2], 0x12);
  EXPECT_FALSE(page->device->jack(3)->isShown());
  white->clearWritten();
  click(chooser->icon(whiteDevice)->getViewSize().getCenter());
  EXPECT_EQ(highlightedBoxIcon(), whiteDevice);
  EXPECT_EQ(chooser->getChosenIndex(), whiteDevice);
  ASSERT_TRUE(idleUntil([&] { return page->device->shownStatusWord()[2] == 0x48; }));
  EXPECT_TRUE(received(*white, uint8_t(CommandCode::Refresh)));
  EXPECT_TRUE(page->device->jack(3)->isShown());

  // A click on jack 2 selects input 2 on the box.
  click(page->device->jack(2)->getViewSize().getCenter());
  EXPECT_EQ(currentInput.load(), 2);
  EXPECT_TRUE(page->device->jack(2)->selected);
  ASSERT_TRUE(waitFor([&] { return white->currentInput() == 2; }));

  // The box reports its pedal on input 2 moving: the jack and the pedal view follow.
  white->sendLiveEvents({{2, 0, 90, 0x04}});
  ASSERT_TRUE(idleUntil([&] { return page->device->jackValue(2, 0) == 90.f / 127.f; }));
  EXPECT_FLOAT_EQ(page->ped->value(0), 90.f / 127.f);
  EXPECT_FLOAT_EQ(page->ped->livePosition(0), 90.f / 127.f);
  EXPECT_EQ(page->device->jack(2)->getHighlightLevel(), 1.f);

  // The user says a footswitch is plugged into input 2: the box stores it and reports it back.
  frame.drawAll();
  click(page->picker->hitRect(3).getCenter());
  ASSERT_TRUE(
      waitFor([&] { return white->configuration().jack(2)[zd::layout::jack::kInputType] == 3; }));
  ASSERT_TRUE(idleUntil([&] { return page->device->jackPedalKind(2) == 3; }));
  EXPECT_EQ(blue->configuration().jack(2)[zd::layout::jack::kInputType], 0);
  // The box's answer lays the input page out for the footswitch: the pedal view shows it.
  ASSERT_TRUE(idleUntil([&] { return window->journal.has("layout 3"); }));
  EXPECT_EQ(page->ped->pedalKind(), 3);
  EXPECT_EQ(page->picker->chosenKind(), 3);
}

}  // namespace
}  // namespace zd::test
