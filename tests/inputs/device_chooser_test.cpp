// The device chooser and its icons: the layout for one to four boxes, which icons show, choosing
// a box from the editor and by a click, and the icons' pictures and colours; the enclosure
// colour tables.
#include <gtest/gtest.h>

#include <array>

#include "tests/inputs/inputs_fixture.h"
#include "tests/support/button_rig.h"
#include "tests/support/control_recorder.h"
#include "tests/support/mouse_script.h"
#include "ui/inputs/input_tags.h"
#include "ui/inputs/zan_selector.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

TEST(EnclosureColours, DisplayAndShadeColours) {
  struct Case {
    int index;
    CColor colour, shade;
  };
  const Case cases[] = {
      {0, {196, 0, 0, 255}, {204, 0, 0, 255}},         {1, {0, 117, 255, 255}, {0, 106, 230, 255}},
      {2, {0, 255, 0, 255}, {0, 255, 0, 255}},         {3, {255, 255, 0, 255}, {255, 255, 0, 255}},
      {4, {255, 255, 255, 255}, {230, 230, 230, 255}}, {5, {0, 0, 0, 255}, {25, 25, 25, 255}},
      {6, {127, 127, 127, 255}, {127, 127, 127, 255}}, {7, {0, 0, 0, 255}, {127, 127, 127, 255}},
      {15, {0, 0, 0, 255}, {127, 127, 127, 255}},      {-1, {0, 0, 0, 255}, {127, 127, 127, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(ZDColors::deviceColour(c.index), c.colour);
    EXPECT_EQ(ZDColors::deviceShadeColour(c.index), c.shade);
  }
}

TEST(EnclosureColours, OlderConfigurationsNumberWhiteAndBlackTheOtherWayRound) {
  struct Case {
    uint8_t version, byte, shown;
  };
  const Case cases[] = {{9, 0x42, 0x52}, {9, 0x52, 0x42},  {0, 0x41, 0x51},  {9, 0x12, 0x12},
                        {9, 0x62, 0x62}, {10, 0x42, 0x42}, {12, 0x52, 0x52}, {9, 0xF0, 0xF0}};
  for (const Case& c : cases)
    EXPECT_EQ(ZDColors::currentColourOrder(c.version, c.byte), c.shown)
        << int(c.version) << " " << int(c.byte);
}

class DeviceChooserTest : public InputsTest {
 protected:
  void SetUp() override {
    InputsTest::SetUp();
    selector = new ZanSelector(kRect, &recorder);
    selector->setArtwork(&catalogue());
    frame.add(selector);
  }
  DeviceIcon* icon(int i) { return selector->icon(i); }
  // Shows n boxes and lets a paint lay them out.
  void boxes(int n) {
    selector->setDeviceCount(n);
    frame.drawAll();
  }

  static constexpr CRect kRect{100, 10, 700, 110};
  ControlRecorder recorder;
  ZanSelector* selector = nullptr;
};

TEST_F(DeviceChooserTest, IconsAreCreatedHiddenBesideTheChooser) {
  EXPECT_EQ(selector->getTag(), zd::inputs::kDeviceChooserTag);
  const auto& children = frame.frame->getChildren();
  ASSERT_EQ(children.size(), 5u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(children[size_t(i + 1)].get(), icon(i));
    EXPECT_EQ(icon(i)->getTag(), zd::inputs::kDeviceIconTag + i);
    EXPECT_EQ(icon(i)->getListener(), static_cast<IControlListener*>(selector));
    EXPECT_EQ(icon(i)->getViewSize(), kRect);
    EXPECT_FALSE(icon(i)->isShown());
    EXPECT_EQ(icon(i)->getBaseUnit(), 1.f);
  }
  EXPECT_EQ(selector->deviceIcon(4), nullptr);
  EXPECT_EQ(selector->deviceIcon(-1), nullptr);

  // The icons leave with the chooser and come back with it.
  DeviceIcon* first = icon(0);
  frame.frame->removeView(selector, false);  // this test now holds the chooser
  EXPECT_TRUE(frame.frame->getChildren().empty());
  frame.add(selector);
  ASSERT_EQ(frame.frame->getChildren().size(), 5u);
  EXPECT_EQ(frame.frame->getChildren()[1].get(), first);
}

// One to three boxes take thirds of the width, centred; four take quarters. Icons show only for
// two or more boxes, with the chooser.
TEST_F(DeviceChooserTest, LayoutForOneToFourBoxes) {
  const double w = kRect.getWidth();
  struct Case {
    int boxes;
    double column, margin;
  };
  for (const Case& c :
       {Case{1, w / 3, w / 3}, Case{2, w / 3, w / 6}, Case{3, w / 3, 0}, Case{4, w / 4, 0}}) {
    SCOPED_TRACE(c.boxes);
    selector->setDeviceCount(c.boxes);
    EXPECT_EQ(selector->isShown(), c.boxes > 1);
    selector->setShown(true);  // the single box's layout too, as a shown chooser would have it
    frame.drawAll();
    EXPECT_FALSE(selector->isRelayoutRequested());
    for (int i = 0; i < 4; ++i) {
      const CRect r = icon(i)->getViewSize();
      EXPECT_NEAR(r.left, kRect.left + c.margin + i * c.column, 0.01) << i;
      EXPECT_NEAR(r.getWidth(), c.column, 0.01) << i;
      EXPECT_EQ(r.top, kRect.top);
      EXPECT_EQ(r.bottom, kRect.bottom);
      EXPECT_EQ(selector->columnRect(i), r);
      EXPECT_EQ(icon(i)->isShown(), c.boxes > 1 && i < c.boxes) << i;
    }
  }
  // With three boxes the fourth (hidden) icon lies right of the chooser.
  boxes(3);
  EXPECT_GE(icon(3)->getViewSize().left, kRect.right - 0.01);
  // A status report asks for a new layout at the next paint.
  selector->noteNews();
  EXPECT_TRUE(selector->isRelayoutRequested());
  frame.idle();
  EXPECT_FALSE(selector->isRelayoutRequested());
  boxes(0);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(icon(i)->isShown());
}

// The editor chooses a box: value box / 127, the icon flags follow, the listener hears of it only
// when asked. Another box number changes nothing; a chooser in no window keeps only the box.
TEST_F(DeviceChooserTest, ChoosingFromTheEditor) {
  boxes(3);
  EXPECT_TRUE(selector->setSelectedDevice(2, false));
  EXPECT_FLOAT_EQ(selector->getValue(), 2.f / 127.f);
  EXPECT_EQ(selector->getChosenIndex(), 2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(icon(i)->isChosen(), i == 2);
  EXPECT_TRUE(recorder.reports.empty());
  EXPECT_TRUE(selector->setSelectedDevice(1, true));
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].tag, zd::inputs::kDeviceChooserTag);
  EXPECT_FLOAT_EQ(recorder.reports[0].value, 1.f / 127.f);
  EXPECT_FALSE(icon(2)->isChosen());
  for (int bad : {4, -1}) {
    EXPECT_FALSE(selector->setSelectedDevice(bad, true));
    EXPECT_EQ(selector->getChosenIndex(), 1);
  }

  // A chooser in no window keeps the box, and changes neither its value nor its listener.
  auto* loose = new ZanSelector(kRect, &recorder);
  EXPECT_FALSE(loose->setSelectedDevice(3, true));
  EXPECT_EQ(loose->getChosenIndex(), 3);
  EXPECT_EQ(loose->getValue(), 0.f);
  EXPECT_EQ(recorder.reports.size(), 1u);
  loose->forget();
}

// A chosen icon shows only while the chooser shows its boxes: with one box it stays hidden.
TEST_F(DeviceChooserTest, ASingleBoxShowsNoIcon) {
  boxes(1);
  EXPECT_TRUE(selector->setSelectedDevice(0, false));
  EXPECT_TRUE(icon(0)->isChosen());
  EXPECT_FALSE(icon(0)->isShown());
  boxes(2);
  EXPECT_TRUE(icon(0)->isShown());
}

// A click on an icon makes its box the chosen one and tells the editor; a click on the chosen
// icon tells nothing.
TEST_F(DeviceChooserTest, ClickingAnIcon) {
  boxes(4);
  selector->setSelectedDevice(0, false);
  frame.drawAll();
  MouseScript m{frame.frame};
  auto click = [&](int i, int32_t buttons = kLButton) {
    const CPoint c = icon(i)->getViewSize().getCenter();
    m.down(c.x, c.y, buttons);
    m.up(c.x, c.y, buttons);
  };
  click(3);
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].tag, zd::inputs::kDeviceChooserTag);
  EXPECT_FLOAT_EQ(recorder.reports[0].value, 3.f / 127.f);
  EXPECT_TRUE(icon(3)->isChosen());
  EXPECT_FALSE(icon(0)->isChosen());
  EXPECT_EQ(icon(3)->getValue(), 0.f);  // the icon's own value stays
  click(3);
  EXPECT_EQ(recorder.reports.size(), 1u);

  // A control of another tag changes nothing.
  CControl stranger(CRect(), nullptr, zd::inputs::kDeviceIconTag + 7);
  selector->valueChanged(&stranger);
  selector->valueChanged(nullptr);
  EXPECT_EQ(selector->getChosenIndex(), 3);

  HelpRecorder help(frame.frame);
  icon(1)->setHelpHost(&help);
  click(1, kRButton);
  EXPECT_EQ(help.toggles(), 1);
  EXPECT_EQ(recorder.reports.size(), 1u);
}

// The underline marks the chosen icon and, fainter, the one under the pointer.
TEST_F(DeviceChooserTest, Underlines) {
  boxes(2);
  selector->setSelectedDevice(1, false);
  MouseScript m{frame.frame};
  auto redUnder = [&](int i) {
    frame.drawAll();
    const CRect line = VLDrawTools::scaleRect(icon(i)->getViewSize(), 0.6, 0.9);
    int best = 0;
    for (double y = line.bottom - 2; y <= line.bottom + 2; y += 1) {
      const CColor c = pixel(CPoint(line.getCenter().x, y));
      best = std::max(best, c.red - c.green);
    }
    return best;
  };
  const int chosen = redUnder(1);
  EXPECT_GT(chosen, 120);
  EXPECT_LT(redUnder(0), 10);
  const CPoint c = icon(0)->getViewSize().getCenter();
  m.move(c.x, c.y);
  EXPECT_TRUE(icon(0)->isHovered());
  const int hovered = redUnder(0);
  EXPECT_GT(hovered, 60);
  EXPECT_LT(hovered, chosen);
  m.move(5, 390);
  EXPECT_FALSE(icon(0)->isHovered());
  EXPECT_LT(redUnder(0), 10);
}

// The icon draws its family's picture tinted with the enclosure colour, white and black
// corrected for older configurations like the device picture.
TEST_F(DeviceChooserTest, IconPictureAndColour) {
  SVGPathView& cat = catalogue();
  DeviceIcon* ic = icon(0);
  struct Case {
    uint8_t byte;
    VLPathContainer* picture;
    int colour;
  };
  const Case cases[] = {{0x52, &cat.svg_zdx, 5},         {0x12, &cat.svg_zdx, 1},
                        {0x00, &cat.svg_zd_back, 0},     {0x63, &cat.svg_zdt, 6},
                        {0x4A, &cat.svg_zdxn4_front, 4}, {0x7D, nullptr, 7}};
  for (const Case& c : cases) {
    ic->setColour(c.byte);
    EXPECT_EQ(ic->colour(), c.byte);
    EXPECT_EQ(ic->picture(), c.picture);
    EXPECT_EQ(ic->shownColourIndex(), c.colour);
  }
  const std::array<uint8_t, 4> older{9, 0, 0x42, 0}, word2{};
  ic->setColour(0x42);
  selector->keepDeviceStatus(0, older.data(), word2.data());
  EXPECT_EQ(ic->shownColourIndex(), 5);
  EXPECT_EQ(selector->keptStatus(0)[0], 9);
  EXPECT_EQ(selector->keptStatus(0)[2], 0x42);
  selector->keepDeviceStatus(7, older.data(), word2.data());  // no such box

  // The tint shows: blue and black pictures differ; a model of no family draws nothing and
  // does not ask to be drawn again.
  boxes(2);
  auto paintOf = [&](uint8_t byte) {
    ic->setColour(byte);
    selector->keepDeviceStatus(0, std::array<uint8_t, 4>{12, 0, byte, 0}.data(), word2.data());
    frame.drawAll();
    const CRect r = ic->getViewSize();
    return pixel(CPoint(r.left + r.getWidth() * 0.37, r.getCenter().y));
  };
  const CColor blue = paintOf(0x12), black = paintOf(0x52);
  EXPECT_GT(blue.blue, blue.red + 60);
  EXPECT_LT(black.blue, 80);
  paintOf(0x0D);
  EXPECT_FALSE(ic->isDirty());
}

TEST_F(DeviceChooserTest, CopyKeepsTheChoice) {
  boxes(3);
  selector->setSelectedDevice(2, false);
  selector->noteNews();
  SharedPointer<ZanSelector> copy = owned(static_cast<ZanSelector*>(selector->newCopy()));
  EXPECT_EQ(copy->getChosenIndex(), 2);
  EXPECT_EQ(copy->getDeviceCount(), 3);
  EXPECT_TRUE(copy->isRelayoutRequested());
  EXPECT_FLOAT_EQ(copy->getValue(), 2.f / 127.f);
  EXPECT_EQ(copy->columnRect(1), selector->columnRect(1));
  EXPECT_EQ(copy->icon(0), nullptr);
}

}  // namespace
}  // namespace zd::test
