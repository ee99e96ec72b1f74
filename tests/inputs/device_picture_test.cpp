// The device picture and its jacks: the layout of each model family, the enclosure colour with
// the white/black exchange of older configurations, what the setters store and mark dirty, the
// glow after a flash, nothing painted without a box, and the clicks on a jack.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/inputs/inputs_fixture.h"
#include "tests/support/button_rig.h"
#include "tests/support/control_recorder.h"
#include "tests/support/mouse_script.h"
#include "ui/inputs/input_tags.h"
#include "ui/inputs/zandrel_device.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

// Version, current input, model byte, flags.
using Word = std::array<uint8_t, 4>;
constexpr Word kNoWord{0, 0, 0, 0};

class DevicePictureTest : public InputsTest {
 protected:
  void SetUp() override {
    InputsTest::SetUp();
    frame.frame->setBackgroundColor(CColor(255, 255, 255, 255));
    device = new ZandrelDevice(CRect(20, 20, 780, 260), &recorder);
    device->setArtwork(&catalogue());
    frame.add(device);
  }
  void show(uint8_t modelByte, uint8_t version = 12) {
    const Word w{version, 0, modelByte, 0};
    device->setDeviceInfo(w.data(), kNoWord.data());
  }
  ZandrelJack* jack(int i) { return device->jack(i); }
  bool anyDirty() {
    bool dirty = device->isDirty();
    for (int i = 0; i < 4; ++i) dirty |= jack(i)->isDirty();
    return dirty;
  }
  void clean() { frame.drawAll(); }
  // The frame's pixel at the gap between jacks 1 and 2, half way down: the panel shows there.
  CColor panelPixel() {
    frame.drawAll();
    const CRect a = jack(1)->getViewSize();
    return pixel(CPoint(a.right, a.top + a.getHeight() / 2));
  }

  ControlRecorder recorder;
  ZandrelDevice* device = nullptr;
};

TEST_F(DevicePictureTest, JacksAreCreatedAboveThePictureAndTagged) {
  const auto& children = frame.frame->getChildren();
  ASSERT_EQ(children.size(), 5u);
  EXPECT_EQ(children[0].get(), device);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(children[size_t(i + 1)].get(), jack(i));
    EXPECT_EQ(jack(i)->getTag(), zd::inputs::kJackTag + i);
    EXPECT_EQ(jack(i)->getArtwork(), &catalogue());
    EXPECT_STREQ(jack(i)->title, "Select");
  }
  EXPECT_FALSE(device->getMouseEnabled());
  EXPECT_EQ(device->jack(4), nullptr);
  EXPECT_EQ(device->jack(-1), nullptr);

  // The jacks leave with the picture and come back with it, the same four.
  ZandrelJack* first = jack(0);
  frame.frame->removeView(device, false);  // this test now holds the picture
  EXPECT_TRUE(frame.frame->getChildren().empty());
  EXPECT_EQ(jack(0), first);
  frame.add(device);
  ASSERT_EQ(frame.frame->getChildren().size(), 5u);
  EXPECT_EQ(frame.frame->getChildren()[1].get(), first);
}

// Each family's jacks sit side by side in equal columns inside the panel; the jacks a family
// does not have are hidden, and come back with a family that has them.
TEST_F(DevicePictureTest, LayoutByModelFamily) {
  struct Case {
    uint8_t model;
    int jacks;
  };
  for (const Case& c : {Case{1, 4}, Case{2, 3}, Case{8, 4}, Case{0, 1}, Case{12, 4}, Case{5, 3}}) {
    SCOPED_TRACE(int(c.model));
    show(c.model);
    const CRect picture = device->pictureRect();
    EXPECT_TRUE(device->getViewSize().rectOverlap(picture));
    for (int i = 0; i < 4; ++i) {
      if (i >= c.jacks) {
        EXPECT_FALSE(jack(i)->isShown()) << i;
        continue;
      }
      EXPECT_TRUE(jack(i)->isShown()) << i;
      const CRect r = jack(i)->getViewSize();
      EXPECT_GT(r.getWidth(), 20);
      EXPECT_GE(r.left, picture.left - 1);
      EXPECT_LE(r.right, picture.right + 1);
      EXPECT_GE(r.top, picture.top - 1);
      EXPECT_LE(r.bottom, picture.bottom + 1);
      EXPECT_EQ(jack(i)->getMouseableArea(), r);
      if (i > 0) {
        const CRect left = jack(i - 1)->getViewSize();
        EXPECT_NEAR(r.left, left.right, 0.01);
        EXPECT_NEAR(r.getWidth(), left.getWidth(), 0.01);
        EXPECT_EQ(r.top, left.top);
      }
    }
  }
  // A model of no family keeps the jacks where they were.
  show(2);
  const CRect before = jack(1)->getViewSize();
  show(13);
  EXPECT_EQ(jack(1)->getViewSize(), before);
  EXPECT_FALSE(jack(3)->isShown());
  show(1);
  EXPECT_TRUE(jack(3)->isShown());
}

// Configurations below version 10 number white and black the other way round: the picture shows
// colour 4 of such a box as black, also when it lays out again from its kept words.
TEST_F(DevicePictureTest, OlderConfigurationsExchangeWhiteAndBlack) {
  show(0x51, 12);
  const CColor black = panelPixel();
  show(0x41, 12);
  const CColor white = panelPixel();
  ASSERT_NE(black, white);

  show(0x41, 9);
  EXPECT_EQ(device->shownStatusWord()[2], 0x51);
  EXPECT_EQ(panelPixel(), black);
  device->refreshDeviceInfo();
  EXPECT_EQ(device->shownStatusWord()[2], 0x51);
  EXPECT_EQ(panelPixel(), black);
  show(0x51, 9);
  EXPECT_EQ(panelPixel(), white);
  show(0x21, 9);  // other colours stay
  EXPECT_EQ(device->shownStatusWord()[2], 0x21);
  show(0x41, 10);
  EXPECT_EQ(panelPixel(), white);

  // Kept words are applied only on request, and as the box sent them.
  const Word older{9, 0, 0x42, 0};
  device->keepStatusWords(older.data(), kNoWord.data());
  EXPECT_EQ(device->shownStatusWord()[2], 0x41);
  device->refreshDeviceInfo();
  EXPECT_EQ(device->shownStatusWord()[2], 0x52);
  EXPECT_FALSE(jack(3)->isShown());
}

// Without an open box, or before it knows its box, the picture paints nothing.
TEST_F(DevicePictureTest, NothingPaintedWithoutABox) {
  frame.drawAll();
  const CRect view = device->getViewSize();
  const CPoint middle = view.getCenter();
  EXPECT_EQ(pixel(middle), CColor(255, 255, 255, 255));
  show(0x11);
  deviceCount = 0;
  frame.drawAll();
  for (double x = view.left; x < view.right; x += 7)
    ASSERT_EQ(pixel(CPoint(x, middle.y)), CColor(255, 255, 255, 255)) << x;
  deviceCount = 1;
  EXPECT_NE(panelPixel(), CColor(255, 255, 255, 255));
}

TEST_F(DevicePictureTest, SelectJackMakesTheInputCurrent) {
  show(1);
  clean();
  EXPECT_TRUE(device->selectJack(2));
  EXPECT_EQ(currentInput.load(), 2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(jack(i)->selected, i == 2);
  EXPECT_TRUE(jack(2)->isDirty());
  EXPECT_FALSE(jack(1)->isDirty());
  clean();
  // The current input again: nothing changes, nothing is redrawn.
  EXPECT_FALSE(device->selectJack(2));
  EXPECT_FALSE(anyDirty());
  // The jack flags follow also when the input already is the current one.
  currentInput = 1;
  EXPECT_TRUE(device->selectJack(2));
  currentInput = 3;
  EXPECT_FALSE(device->selectJack(3));
  EXPECT_TRUE(jack(3)->selected);
  // No such jack: nothing changes.
  for (int bad : {4, -1, 200}) {
    EXPECT_FALSE(device->selectJack(bad));
    EXPECT_EQ(currentInput.load(), 3);
    EXPECT_TRUE(jack(3)->selected);
  }
}

// Values of -1 change nothing, not even the glow; a repeated value glows again only when forced;
// kind, shown flag and values of jacks the picture does not have are ignored.
TEST_F(DevicePictureTest, JackSettersStoreChangesOnly) {
  show(1);
  clean();
  device->setJackValues(1, -1.f, -1.f, 1, true);
  EXPECT_FALSE(anyDirty());
  EXPECT_FALSE(jack(1)->flashRequest);

  device->setJackValues(1, 0.5f, -1.f, 1, false);
  EXPECT_EQ(device->jackValue(1, 0), 0.5f);
  EXPECT_TRUE(jack(1)->flashRequest);
  EXPECT_TRUE(jack(1)->isDirty());
  clean();
  jack(1)->flashRequest = false;
  device->setJackValues(1, 0.5f, -1.f, 1, false);
  EXPECT_FALSE(jack(1)->flashRequest);
  EXPECT_FALSE(jack(1)->isDirty());
  device->setJackValues(1, 0.5f, -1.f, 1, true);
  EXPECT_TRUE(jack(1)->flashRequest);
  device->setJackValues(1, -1.f, 0.25f, 0, false);
  EXPECT_EQ(device->jackValue(1, 1), 0.25f);
  EXPECT_FALSE(jack(1)->flashRequest);
  device->setJackValue(1, 2, 1.f, true);
  EXPECT_EQ(device->jackValue(1, 2), 1.f);
  EXPECT_TRUE(jack(1)->flashRequest);

  clean();
  device->setJackPedalKind(3, 6);
  device->setJackPedalShown(3, true);
  EXPECT_EQ(device->jackPedalKind(3), 6);
  EXPECT_TRUE(jack(3)->pedalShown);
  EXPECT_TRUE(jack(3)->isDirty());
  clean();
  device->setJackPedalKind(3, 6);
  device->setJackPedalShown(3, true);
  EXPECT_FALSE(anyDirty());
  for (int bad : {4, -1}) {
    device->setJackValues(bad, 1.f, 1.f, 1, true);
    device->setJackValue(bad, 0, 1.f, true);
    device->setJackPedalKind(bad, 2);
    device->setJackPedalShown(bad, false);
    device->setJackRawValues(bad, 1, 2);
    EXPECT_EQ(device->jackValue(bad, 0), 0.f);
  }
  device->setJackValue(0, 3, 1.f, true);
  EXPECT_FALSE(anyDirty());
}

// The controller is drawn only while one is plugged in.
TEST_F(DevicePictureTest, PedalDrawnOnlyWhileShown) {
  show(1);
  device->setJackPedalKind(0, 0);
  frame.drawAll();
  const CRect r = ZandrelJack::pedalRect(jack(0)->getViewSize(), 0);
  auto count = [&] {
    int dark = 0;
    for (double y = r.top; y < r.bottom; y += 2)
      for (double x = r.left; x < r.right; x += 2) dark += pixel(CPoint(x, y)).red < 90;
    return dark;
  };
  const int empty = count();
  device->setJackPedalShown(0, true);
  frame.idle();
  EXPECT_GT(count(), empty + 30);
}

// A flash waits for a paint with a box open, holds the full glow for 125 ms, then fades by 0.2
// every 20 ms and stops; a new flash during the fade starts over.
TEST_F(DevicePictureTest, GlowAfterAFlash) {
  show(1);
  clean();
  deviceCount = 0;
  device->setJackValues(0, 0.7f, -1.f, 1, false);
  frame.idle();
  EXPECT_TRUE(jack(0)->flashRequest);
  EXPECT_EQ(jack(0)->getHighlightLevel(), 0.f);
  deviceCount = 1;
  frame.drawAll();  // the window paints when a box opens
  EXPECT_FALSE(jack(0)->flashRequest);
  EXPECT_EQ(jack(0)->getHighlightLevel(), 1.f);
  frame.tick(124);
  EXPECT_EQ(jack(0)->getHighlightLevel(), 1.f);
  frame.tick(1);
  EXPECT_NEAR(jack(0)->getHighlightLevel(), 0.8f, 1e-6);
  for (float expected : {0.6f, 0.4f, 0.2f}) {
    frame.tick(19);
    EXPECT_NEAR(jack(0)->getHighlightLevel(), expected + 0.2f, 1e-6);
    frame.tick(1);
    EXPECT_NEAR(jack(0)->getHighlightLevel(), expected, 1e-6);
  }
  frame.tick(20);
  EXPECT_NEAR(jack(0)->getHighlightLevel(), 0.f, 1e-6);
  EXPECT_TRUE(jack(0)->getRepaintTimer()->isRunning());
  frame.tick(20);
  EXPECT_EQ(jack(0)->getHighlightLevel(), 0.f);
  EXPECT_FALSE(jack(0)->getRepaintTimer()->isRunning());

  device->setJackValues(0, 0.1f, -1.f, 1, false);
  frame.idle();
  frame.tick(125);
  frame.tick(20);
  EXPECT_NEAR(jack(0)->getHighlightLevel(), 0.6f, 1e-6);
  device->setJackValues(0, 0.2f, -1.f, 1, false);
  frame.idle();
  EXPECT_EQ(jack(0)->getHighlightLevel(), 1.f);
  frame.tick(124);
  EXPECT_EQ(jack(0)->getHighlightLevel(), 1.f);
}

// The socket is drawn once and kept; a paint while the window is resized keeps nothing.
TEST_F(DevicePictureTest, SocketKeptExceptWhileResizing) {
  show(1);
  frame.drawAll();
  CBitmap* socket = jack(2)->getCachedBitmap();
  ASSERT_NE(socket, nullptr);
  jack(2)->setDirty(true);
  frame.idle();
  EXPECT_EQ(jack(2)->getCachedBitmap(), socket);
  frame.resize(1000, 500);
  frame.drawAll();
  EXPECT_TRUE(jack(2)->isResizing());
  EXPECT_EQ(jack(2)->getCachedBitmap(), nullptr);
  frame.drawAll();
  EXPECT_NE(jack(2)->getCachedBitmap(), nullptr);
}

// A click on a jack asks for its input; Shift or Alt also turn its tip into the raw readings,
// which follow later readings; a right click opens the help when there is one.
TEST_F(DevicePictureTest, ClicksOnAJack) {
  show(1);
  frame.drawAll();
  MouseScript mouse{frame.frame};
  const CPoint centre = jack(2)->getViewSize().getCenter();
  mouse.down(centre.x, centre.y);
  mouse.up(centre.x, centre.y);
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].tag, zd::inputs::kJackTag + 2);
  EXPECT_EQ(zd::inputs::jackOfTag(recorder.reports[0].tag), 2);
  EXPECT_EQ(currentInput.load(), 0);  // the editor decides
  EXPECT_STREQ(jack(2)->title, "Select");

  device->setJackRawValues(2, 512, -3);
  EXPECT_STREQ(jack(2)->title, "Select");
  for (int32_t modifier : {kShift, kAlt}) {
    mouse.down(centre.x, centre.y, kLButton | modifier);
    mouse.up(centre.x, centre.y, kLButton | modifier);
  }
  EXPECT_EQ(recorder.reports.size(), 3u);
  EXPECT_TRUE(jack(2)->isRawTextOn());
  EXPECT_STREQ(jack(2)->title, "512 -3");
  device->setJackRawValues(2, 1023, 7);
  EXPECT_STREQ(jack(2)->title, "1023 7");
  EXPECT_STREQ(jack(1)->title, "Select");

  // Right click: help where there is a help host, else a click like any other.
  mouse.down(centre.x, centre.y, kRButton);
  mouse.up(centre.x, centre.y, kRButton);
  EXPECT_EQ(recorder.reports.size(), 4u);
  HelpRecorder help(frame.frame);
  jack(2)->setHelpHost(&help);
  mouse.down(centre.x, centre.y, kRButton);
  mouse.up(centre.x, centre.y, kRButton);
  EXPECT_EQ(recorder.reports.size(), 4u);
  ASSERT_EQ(help.toggles(), 1);
  EXPECT_EQ(help.targets[0], static_cast<VLExt*>(jack(2)));
}

// The raw readings show in the tool tip when the pointer comes over the jack.
TEST_F(DevicePictureTest, RawReadingsShowInTheTip) {
  auto* tips = frame.add(new VLTipMan(CRect(0, 0, 1, 1), 1));
  device->setTipManager(tips);
  show(1);
  frame.drawAll();
  MouseScript mouse{frame.frame};
  const CPoint inside = jack(1)->getViewSize().getCenter();
  mouse.move(inside.x, inside.y);
  EXPECT_EQ(tips->getTipOwner(), nullptr);  // no tip without raw text
  mouse.down(inside.x, inside.y, kLButton | kShift);
  mouse.up(inside.x, inside.y, kLButton | kShift);
  mouse.move(5, 390);
  device->setJackRawValues(1, 10, 20);
  mouse.move(inside.x, inside.y);
  EXPECT_EQ(tips->getTipOwner(), jack(1));
  EXPECT_STREQ(tips->getTitle(), "10 20");
  device->setJackRawValues(1, 11, 21);
  EXPECT_STREQ(tips->getTitle(), "11 21");
}

}  // namespace
}  // namespace zd::test
