// The input views fed by the report decoder: status reports lay out the device picture and
// colour the chooser's icons, the full status puts the controllers on the jacks, live values
// move the jacks and the pedal view, and raw readings reach a jack's tip. Whatever a box sends,
// the views stay within their four jacks and icons.
#include <gtest/gtest.h>

#include "tests/editor/decoder_fixture.h"
#include "tests/inputs/inputs_fixture.h"
#include "tests/inputs/inputs_page.h"
#include "tests/support/control_recorder.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

class DecoderViewsTest : public DecoderTest {
 protected:
  void SetUp() override {
    DecoderTest::SetUp();
    page = std::make_unique<InputsPage>(frame, builtCatalogue(), &editor);
    window = std::make_unique<InputsWindow>(*page);
    firmware = std::make_unique<FakeFirmwareListener>(window->journal);
    links.views = window.get();
    links.firmware = firmware.get();
    decoder = std::make_unique<ReportDecoder>(links);
  }
  void TearDown() override {
    decoder.reset();
    firmware.reset();
    DecoderTest::TearDown();
  }
  ZandrelJack* jack(int i) { return page->device->jack(i); }

  ToolkitFrame frame{800, 400};
  ControlRecorder editor;
  std::unique_ptr<InputsPage> page;
  std::unique_ptr<InputsWindow> window;
};

Report64 status82(int version, int input, int modelUnit) {
  return rep(0x82, {{4, version}, {5, input}, {6, modelUnit}});
}

// The current box's status lays the picture out for its family and colour; every box's status
// colours its icon, and the chooser follows the current box.
TEST_F(DecoderViewsTest, StatusReportsLayOutThePictureAndColourTheIcons) {
  twoBoxes();                      // box 0 current
  send(0, status82(12, 0, 0x12));  // a blue three-input box
  page->idle();
  EXPECT_TRUE(page->device->isLaidOut());
  EXPECT_EQ(page->device->shownStatusWord()[2], 0x12);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(jack(i)->isShown(), i < 3) << i;
  EXPECT_EQ(page->chooser->icon(0)->colour(), 0x12);
  EXPECT_EQ(page->chooser->getDeviceCount(), 2);

  send(1, status82(9, 0, 0x48));  // the other box: a white four-input box of an old configuration
  page->idle();
  EXPECT_EQ(page->chooser->icon(1)->colour(), 0x48);
  EXPECT_EQ(page->chooser->icon(1)->shownColourIndex(), 5);
  EXPECT_TRUE(page->chooser->icon(1)->isShown());
  EXPECT_EQ(page->device->shownStatusWord()[2], 0x12);  // not the current box

  // The same old white as the current box: the picture shows it black too.
  send(0, status82(9, 0, 0x41));
  page->idle();
  EXPECT_EQ(page->device->shownStatusWord()[2], 0x51);
  EXPECT_EQ(page->chooser->icon(0)->shownColourIndex(), 5);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(jack(i)->isShown()) << i;
}

// The full status puts each input's controller on its jack, shown by the box's mask; kinds no
// picture knows and inputs the box does not have harm nothing.
TEST_F(DecoderViewsTest, FullStatusPutsTheControllersOnTheJacks) {
  addCurrentBox(1, 0);
  setFirmware(2, 8, 2, 0);
  send(0, rep(0x94, {{4, 12}, {6, 0x01}, {20, 4}, {21, 0x05}, {24, 0}, {25, 3}, {26, 6}, {27, 7}}));
  page->idle();
  const int kinds[] = {0, 3, 6, 7};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(page->device->jackPedalKind(i), kinds[i]);
    EXPECT_EQ(jack(i)->pedalShown, i % 2 == 0);
  }
  send(0, rep(0x94, {{4, 12}, {6, 0x01}, {20, 9}, {21, 0xFF}, {24, 200}, {25, 9}, {28, 5}}));
  frame.drawAll();
  EXPECT_EQ(page->device->jackPedalKind(0), 200);
  EXPECT_TRUE(jack(3)->pedalShown);
}

// Older firmware's live values move the jack (with a glow) and, for the current input, the
// pedal view's number and picture; a switch item presses the pedal view's switch.
TEST_F(DecoderViewsTest, LiveValuesMoveTheJackAndThePedalView) {
  addCurrentBox(1, 0, 2);
  setFirmware(2, 6, 0, 7);
  send(0, status82(12, 2, 0x01));
  page->idle();
  send(0, rep(0x02, {{1, 2 << 1}, {2, 100}, {4, 0x04}}));
  EXPECT_FLOAT_EQ(page->device->jackValue(2, 0), 100.f / 127.f);
  EXPECT_TRUE(jack(2)->flashRequest);
  EXPECT_FLOAT_EQ(page->ped->value(0), 100.f / 127.f);
  EXPECT_FLOAT_EQ(page->ped->livePosition(0), 100.f / 127.f);
  page->idle();
  EXPECT_EQ(jack(2)->getHighlightLevel(), 1.f);

  // Another input's value moves only its jack.
  send(0, rep(0x02, {{1, 1 << 1}, {2, 20}, {4, 0x06}}));
  EXPECT_FLOAT_EQ(page->device->jackValue(1, 0), 20.f / 127.f);
  EXPECT_FALSE(jack(1)->flashRequest);  // "no activity"
  EXPECT_FLOAT_EQ(page->ped->value(0), 100.f / 127.f);

  // The second switch of the current input pressed.
  send(0, rep(0x81, {{4, 17}, {5, 2}, {8, 1}}));
  EXPECT_EQ(page->ped->livePosition(1), 1.f);
  EXPECT_EQ(page->device->jackValue(2, 1), 1.f);
}

// Raw readings land in their jack, and in its tip once the jack shows them.
TEST_F(DecoderViewsTest, RawReadingsReachTheJack) {
  addCurrentBox(1, 0);
  send(0, status82(12, 0, 0x01));
  page->idle();
  send(0, rep(0x81, {{4, 18}, {5, 3}, {8, 10}, {10, 20}}));
  EXPECT_EQ(jack(3)->rawReading1, 10);
  EXPECT_EQ(jack(3)->rawReading2, 20);
  EXPECT_STREQ(jack(3)->title, "Select");
  CPoint centre = jack(3)->getViewSize().getCenter();
  jack(3)->onMouseDown(centre, CButtonState(kLButton | kShift));
  EXPECT_STREQ(jack(3)->title, "10 20");
  send(0, rep(0x81, {{4, 18}, {5, 3}, {8, 0x01}, {9, 0x01}, {10, 2}}));
  EXPECT_STREQ(jack(3)->title, "257 2");
  // An input the box does not have changes nothing.
  send(0, rep(0x81, {{4, 18}, {5, 7}, {8, 1}, {10, 1}}));
  EXPECT_STREQ(jack(3)->title, "257 2");
}

}  // namespace
}  // namespace zd::test
