// Reports with bytes out of range: whatever a box sends, the decoder writes nothing outside the
// current box's record and inputs, touches no jack the box does not have, and never follows an
// input the box does not have.
#include <random>

#include "tests/editor/decoder_fixture.h"

namespace zd::test {
namespace {

class DecoderHostileTest : public DecoderTest {
 protected:
  void SetUp() override {
    DecoderTest::SetUp();
    addCurrentBox(0, 3, 0);  // a one-input box: every input above 0 is out of range
    port.addBox(2, 4);       // a three-input box beside it
    deviceCount = 2;
    win->openRouting(true);
    win->openTransformer(true);
    win->openMonitor(true);
    win->openSnapshots(true);
    setFirmware(2, 8, 2, 0);
    before = std::make_unique<DeviceModelTable>(model->table());
  }

  // Every record but the current box's is unchanged, and so are its jacks 1..7.
  void expectModelBounds(int currentModel, int currentUnit, int inputs) {
    const int current = currentModel * kUnitCount + currentUnit;
    for (int r = 0; r < kRecordCount; ++r) {
      const auto& now = model->table().records[r];
      const auto& was = before->records[r];
      if (r != current) {
        ASSERT_EQ(0, std::memcmp(now.bytes, was.bytes, sizeof now.bytes)) << "record " << r;
        continue;
      }
      for (int j = inputs; j < 8; ++j)
        ASSERT_EQ(0, std::memcmp(now.jack(size_t(j)), was.jack(size_t(j)), zd::layout::jack::kSize))
            << "jack " << j;
    }
  }

  // No journal line names a jack at or above the box's inputs.
  void expectJackViewsBounded(int inputs) {
    EXPECT_EQ(journal().outOfRange, 0);
    for (const std::string& line : journal().lines) {
      for (const char* prefix : {"picture.kind ", "picture.shown ", "picture.values ",
                                 "picture.raw ", "picture.selectJack "}) {
        if (line.rfind(prefix, 0) != 0) continue;
        const int jack = std::atoi(line.c_str() + std::strlen(prefix));
        EXPECT_LT(jack, inputs) << line;
      }
    }
  }

  std::unique_ptr<DeviceModelTable> before;
};

TEST_F(DecoderHostileTest, EveryReportIdWithBytesOutOfRange) {
  const uint8_t fills[] = {0xFF, 0x7F, 0x0F, 0x04, 0x0E};
  for (int id = 0; id < 256; ++id) {
    for (uint8_t fill : fills) {
      Report64 r;
      r.fill(fill);
      r[0] = uint8_t(id);
      send(0, r);
      ASSERT_EQ(highlightedBoxIcon(), 0) << "a report of the current box changed the box";
    }
  }
  expectModelBounds(0, 3, 1);
  expectJackViewsBounded(1);
  EXPECT_LE(win->tests.rows.size(), 40u);
  EXPECT_LT(currentInput.load(), 1);
  for (const auto& w : port.written()) {
    if (w.code() == 76 || w.code() == 2) {
      EXPECT_EQ(w.bytes[1], 0) << w.describe();
    }
  }
}

TEST_F(DecoderHostileTest, RandomReportsStayInBounds) {
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> byte(0, 255);
  const uint8_t ids[] = {0x00, 0x02, 0x0E, 0x80, 0x81, 0x82, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A,
                         0x8B, 0x8E, 0x8F, 0x90, 0x92, 0x94, 0x99, 0x9A, 0x9E, 0xA1, 0xFD};
  for (int n = 0; n < 20000; ++n) {
    Report64 r;
    for (auto& b : r) b = uint8_t(byte(rng));
    r[0] = ids[size_t(n) % sizeof ids];
    if (r[0] == 0x82 || r[0] == 0x94) r[6] = 0x30;  // keep the box's own model in its status
    send(0, r);
  }
  expectModelBounds(0, 3, 1);
  expectJackViewsBounded(1);
  EXPECT_EQ(currentInput.load(), 0);
}

TEST_F(DecoderHostileTest, AnotherBoxsInputsAreCheckedAgainstItsOwnCount) {
  // The three-input box follows, with inputs 3 and up ignored (no follow while the routing or
  // the snapshot page is open).
  win->openRouting(false);
  win->openSnapshots(false);
  send(1, rep(0x81, {{4, 0x11}, {5, 3}}));
  EXPECT_EQ(highlightedBoxIcon(), 1);
  EXPECT_EQ(chosenInputOfBox(1), -1);
  EXPECT_EQ(currentInput.load(), 0);
  before = std::make_unique<DeviceModelTable>(model->table());
  journal().clear();
  for (int input = 0; input < 256; input += 5) {
    send(1, rep(0x9E, {{1, input}, {54, 6}, {60, 1}}));
    send(1, rep(0x81, {{1, input}, {4, 0}, {5, input}, {8, 2}}));
    send(1, rep(0x81, {{4, 16}, {5, input}, {8, 1}}));
  }
  expectModelBounds(2, 4, 3);
  expectJackViewsBounded(3);
  EXPECT_LT(currentInput.load(), 3);
}

}  // namespace
}  // namespace zd::test
