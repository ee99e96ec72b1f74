// The pedal view: the numbers it shows (display ranges, texts, second lines, which values a kind
// shows), how its setters treat texts and positions, where texts go, and that it paints only
// with a box open once placed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>

#include "tests/inputs/inputs_fixture.h"
#include "ui/inputs/ped.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

class PedalViewTest : public InputsTest {
 protected:
  void SetUp() override {
    InputsTest::SetUp();
    ped = new Ped(CRect(0, 0, 10, 10), 1.f, true);
    ped->setArtwork(&catalogue());
    ped->setBackColour(CColor(217, 217, 217, 255));
    frame.add(ped);
    ped->place(kPlace);
  }
  // How many pixels of the view change with the change.
  int changedPixels(const std::function<void()>& change) {
    frame.drawAll();
    std::vector<CColor> before;
    for (double y = kPlace.top; y < kPlace.bottom; y += 1)
      for (double x = kPlace.left; x < kPlace.right; x += 1) before.push_back(pixel(CPoint(x, y)));
    change();
    frame.drawAll();
    int changed = 0;
    size_t i = 0;
    for (double y = kPlace.top; y < kPlace.bottom; y += 1)
      for (double x = kPlace.left; x < kPlace.right; x += 1)
        changed += pixel(CPoint(x, y)) != before[i++];
    return changed;
  }

  static constexpr CRect kPlace{100, 50, 420, 290};
  Ped* ped = nullptr;
};

TEST_F(PedalViewTest, NumbersMapValuesToTheDisplayRange) {
  ped->setDisplayMinima(1.f, -1.f);
  ped->setDisplayMaxima(16.f, -1.f);
  struct Case {
    float value;
    int shown;
  };
  for (const Case& c : {Case{0.5f, 9}, Case{0.f, 1}, Case{1.f, 16}}) {
    ped->setValues(c.value, -1.f, false);
    EXPECT_EQ(ped->displayNumber(0), c.shown) << c.value;
  }
  // Truncated toward zero: -2.7 + 0.5 shows -2.
  ped->setDisplayRange(1, -2.7f, 10.f);
  ped->setValues(-1.f, 0.f, false);
  EXPECT_EQ(ped->displayNumber(1), -2);
  // The default range is 0..127; a number no int holds shows 0.
  EXPECT_EQ(ped->displayNumber(2), 0);
  ped->setValue(2, 0.5f);
  EXPECT_EQ(ped->displayNumber(2), 64);
  ped->setDisplayRange(2, 0.f, 1e30f);
  EXPECT_EQ(ped->displayNumber(2), 0);
}

// A text replaces the number until the value changes; an unchanged value keeps the text.
TEST_F(PedalViewTest, TextsAndValues) {
  ped->setValueTexts(1, -1, true, true);
  EXPECT_STREQ(ped->valueText(0), "ON");
  ped->setValues(0.3f, -1.f, false);
  EXPECT_STREQ(ped->valueText(0), "");
  ped->setValueTexts(0, 42, true, false);
  EXPECT_STREQ(ped->valueText(0), "OFF");
  EXPECT_STREQ(ped->valueText(1), "ON");
  ped->setValues(0.3f, -1.f, false);
  EXPECT_STREQ(ped->valueText(0), "OFF");
  ped->setValueTexts(-1, 42, false, false);
  EXPECT_STREQ(ped->valueText(1), "42");
  ped->setSlotValue(1, 0.25f);
  EXPECT_STREQ(ped->valueText(1), "");
  EXPECT_EQ(ped->value(1), 0.25f);

  ped->setValueText(2, 7, true);
  EXPECT_STREQ(ped->valueText(2), "ON");
  ped->setValueText(5, -120, false);
  EXPECT_STREQ(ped->valueText(5), "-120");
  ped->setValueText(6, 1, false);  // no such slot
  ped->setValueText(-1, 1, false);
  ped->setValueText(4, 2000000000, false);
  EXPECT_STREQ(ped->valueText(4), "2000000000");
}

TEST_F(PedalViewTest, LivePositions) {
  ped->setLivePositions(1.4f, -1.f, true);
  EXPECT_EQ(ped->livePosition(0), 1.f);
  EXPECT_EQ(ped->livePosition(1), 0.f);
  ped->setLivePositions(-1.f, 0.6f, true);
  EXPECT_EQ(ped->livePosition(0), 1.f);
  EXPECT_EQ(ped->livePosition(1), 0.6f);
  ped->setValues(0.2f, -1.f, true);
  EXPECT_EQ(ped->livePosition(0), 0.2f);
  ped->setLivePosition(2, 1.f, true);
  EXPECT_EQ(ped->livePosition(2), 1.f);
  // Hidden, it keeps its positions.
  ped->setShown(false);
  ped->setLivePositions(0.9f, 0.9f, true);
  ped->setValues(0.7f, -1.f, true);
  EXPECT_EQ(ped->livePosition(0), 0.2f);
  EXPECT_EQ(ped->value(0), 0.7f);
}

// Which numbers a kind shows: a second one only for kinds with two or more values and not with a
// single value, a third only for the three-value kinds when asked.
TEST_F(PedalViewTest, WhichNumbersAreShown) {
  ped->setValue3Shown(true);
  struct Case {
    int kind;
    bool single;
    bool second, third;
  };
  const Case cases[] = {{0, false, false, false}, {3, false, true, false}, {3, true, false, false},
                        {5, false, true, false},  {6, false, true, true},  {7, false, true, true},
                        {8, false, true, false},  {2, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " single " << c.single);
    ped->setPedalKind(c.kind);
    ped->setSingleValue(c.single);
    EXPECT_EQ(changedPixels([&] { ped->setValueText(1, ped->value(1) == 0 ? 88 : 11, false); }) > 0,
              c.second);
    EXPECT_EQ(changedPixels([&] { ped->setValueText(2, ped->value(2) == 0 ? 88 : 11, false); }) > 0,
              c.third);
    ped->clearValueText(1);
    ped->clearValueText(2);
    EXPECT_GT(changedPixels([&] { ped->setValueText(0, 55, false); }), 0);
    ped->clearValueText(0);
  }
  ped->setPedalKind(3);
  ped->setSingleValue(false);
  ped->setValue2Shown(false);
  EXPECT_EQ(changedPixels([&] { ped->setValueText(1, 99, false); }), 0);
}

// Where texts go: a second line splits a value's place, one place per value for the sustain
// pedal, a single value in the middle of the switch pair.
TEST_F(PedalViewTest, TextAnchors) {
  const CRect p(0, 0, 100, 100);
  // The anchor as (x, y) percentages of the picture.
  auto at = [&](int index, bool second) {
    const CPoint a = ped->textAnchor(index, p, second);
    return std::pair<double, double>(std::round(a.x * 10) / 10, std::round(a.y * 10) / 10);
  };
  using P = std::pair<double, double>;
  ped->setPedalKind(3);
  EXPECT_EQ(at(0, false), P(23, 70));
  ped->setValueText(3, 127, false);  // value 1 gets a second line
  EXPECT_EQ(at(0, false), P(13, 70));
  EXPECT_EQ(at(0, true), P(33, 70));
  EXPECT_EQ(at(1, false), P(77, 70));  // value 2 has none
  EXPECT_EQ(at(3, false), P(50, 50));
  ped->setSingleValue(true);
  for (int i : {0, 1, 2}) EXPECT_EQ(at(i, false), P(50, 70));
  ped->setSingleValue(false);

  ped->setPedalKind(1);
  ped->clearValueText(3);
  ped->setValueText(4, 1, false);
  EXPECT_EQ(at(1, false), P(25, 50));  // only value 1's second line splits
  ped->setValueText(3, 1, false);
  EXPECT_EQ(at(1, false), P(18, 50));
  EXPECT_EQ(at(2, true), P(32, 50));

  ped->setPedalKind(6);
  EXPECT_EQ(at(0, true), P(19.5, 74));
  EXPECT_EQ(at(3, false), P(50, 50));
  ped->setPedalKind(42);
  EXPECT_EQ(at(0, false), P(50, 50));
}

TEST_F(PedalViewTest, PaintsOnlyPlacedAndWithABox) {
  EXPECT_FALSE(ped->getMouseEnabled());
  const CPoint inside(kPlace.left + 3, kPlace.top + 3);
  frame.drawAll();
  EXPECT_EQ(pixel(inside), CColor(217, 217, 217, 255));
  deviceCount = 0;
  frame.drawAll();
  EXPECT_EQ(pixel(inside), CColor(0, 0, 0, 255));

  deviceCount = 1;
  auto* unplaced = frame.add(new Ped(CRect(500, 50, 700, 200), 1.f, true));
  unplaced->setBackColour(CColor(217, 217, 217, 255));
  frame.drawAll();
  EXPECT_EQ(pixel(CPoint(510, 60)), CColor(0, 0, 0, 255));
  unplaced->place(CRect(500, 50, 700, 200));
  frame.drawAll();
  EXPECT_EQ(pixel(CPoint(510, 60)), CColor(217, 217, 217, 255));
}

// The font follows the zoom; a copy keeps the state and a font reference of its own.
TEST_F(PedalViewTest, FontAndCopy) {
  frame.drawAll();
  ASSERT_NE(ped->getFont(), nullptr);
  EXPECT_EQ(ped->getFont()->getSize(), 16);
  frame.resize(1200, 600);
  frame.drawAll();
  EXPECT_NEAR(ped->getFont()->getSize(), 24, 1e-6);

  ped->setPedalKind(6);
  ped->setValueText(4, 3, true);
  ped->setValues(0.5f, 0.25f, true);
  SharedPointer<Ped> copy = owned(static_cast<Ped*>(ped->newCopy()));
  EXPECT_EQ(copy->pedalKind(), 6);
  EXPECT_STREQ(copy->valueText(4), "ON");
  EXPECT_EQ(copy->value(1), 0.25f);
  EXPECT_EQ(copy->livePosition(0), 0.5f);
  EXPECT_TRUE(copy->isPlaced());
  EXPECT_EQ(copy->getFont(), ped->getFont());
  copy = nullptr;  // releases its reference only
  EXPECT_NEAR(ped->getFont()->getSize(), 24, 1e-6);
}

}  // namespace
}  // namespace zd::test
