// The self-test result view: rows read byte by byte from what the box sends (a label without a
// terminator is cut to 31 characters), at most 40 rows kept and 36 shown, the cell texts as they
// are drawn, the cell colours by verdict, and a press anywhere asking the editor to close it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/inputs/curves_fixture.h"
#include "ui/inputs/test_result_view.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

class CloseRecorder : public TestResultsHost {
 public:
  void closeTestResults() override { ++closes; }
  int closes = 0;
};

TEST(TestResultRow, FieldsAreReadLittleEndianAndTheLabelIsAlwaysTerminated) {
  RowBytes bytes;
  bytes.label("Pedal 1 sweep").value(-12).average(3.5f).condition(2.25f, true).flags(0x06);
  bytes.kind(2).range(100, 900).twoDecimals(true);
  const TestResultRow row = TestResultRow::fromReport(bytes.b.data());
  EXPECT_STREQ(row.label, "Pedal 1 sweep");
  EXPECT_EQ(row.value, -12);
  EXPECT_EQ(row.average, 3.5f);
  EXPECT_EQ(row.threshold, 2.25f);
  EXPECT_NE(row.lessThan, 0);
  EXPECT_EQ(row.flags, 0x06);
  EXPECT_EQ(row.valueKind, 2);
  EXPECT_EQ(row.rangeLow, 100);
  EXPECT_EQ(row.rangeHigh, 900);
  EXPECT_NE(row.twoDecimals, 0);

  // 32 bytes of text and no terminator: the label keeps 31 of them.
  RowBytes full;
  for (int i = 0; i < 32; ++i) full.b[size_t(i)] = uint8_t('A' + i % 26);
  full.b[32] = 0x7F;  // the value right behind is not text either
  const TestResultRow cut = TestResultRow::fromReport(full.b.data());
  EXPECT_EQ(std::string(cut.label).size(), 31u);
  EXPECT_EQ(cut.label[30], 'E');
}

TEST(TestResultView, KeepsFortyRowsAndDropsTheRest) {
  TestResultView view(CRect(0, 0, 600, 600), nullptr, nullptr);
  EXPECT_EQ(view.row(0)->rangeLow, 65000);  // rows start in their initial state
  for (int i = 0; i < 41; ++i) {
    RowBytes bytes;
    bytes.label(("row " + std::to_string(i)).c_str()).flags(TestResultRow::kHasResult);
    view.addRow(bytes.b.data());
  }
  EXPECT_EQ(view.rowCount(), TestResultRowsView::kMaxRows);
  EXPECT_STREQ(view.row(39)->label, "row 39");
  EXPECT_EQ(view.row(40), nullptr);
  // Rows 36 to 39 are kept but have no cell.
  EXPECT_TRUE(view.cellRect(view.getViewSize(), 35).getWidth() > 0);
  EXPECT_EQ(view.cellRect(view.getViewSize(), 36).getWidth(), 0);
}

TEST(TestResultView, CellTextsAsDrawn) {
  struct Case {
    const char* name;
    RowBytes bytes;
    const char *value, *condition, *range;
  };
  Case cases[] = {
      {"a single value", RowBytes().value(12).kind(1).condition(5.f, false).range(3, 43), "Val: 12",
       "Cond: > 5", "RNG: 40"},
      {"an average of 0 has no decimals", RowBytes().average(0.f).kind(2).twoDecimals(true),
       "Avg: 0", "Cond: > 0", "RNG: 0"},
      {"two decimals", RowBytes().average(3.456f).kind(2).twoDecimals(true).condition(1.5f, true),
       "Avg: 3.46", "Cond: < 1.50", "RNG: 0"},
      {"no decimals", RowBytes().average(3.456f).kind(3).condition(7.5f, true).range(9, 9),
       "Avg: 3", "Cond: < 8", "RNG: 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto t = TestResultView::cellTexts(TestResultRow::fromReport(c.bytes.b.data()));
    EXPECT_STREQ(t.value, c.value);
    EXPECT_STREQ(t.condition, c.condition);
    EXPECT_STREQ(t.range, c.range);
  }
}

TEST(TestResultView, CellsAreGreyUntilJudgedThenGreenOrRedAndAnyPressClosesTheView) {
  ToolkitFrame frame(601, 601);
  CloseRecorder host;
  auto* view = frame.add(new TestResultView(CRect(0, 0, 601, 601), nullptr, &host));
  const uint8_t flags[] = {
      TestResultRow::kHasResult, TestResultRow::kHasResult | TestResultRow::kVerdictKnown,
      TestResultRow::kHasResult | TestResultRow::kVerdictKnown | TestResultRow::kFailed,
      TestResultRow::kVerdictKnown};  // judged, but no result: no cell
  for (uint8_t f : flags) view->addRow(RowBytes().label("x").flags(f).b.data());
  frame.idle();
  // A spot on the cell's left edge, in its second line, where no text reaches.
  auto sample = [&](int index) {
    const CRect cell = view->cellRect(view->getViewSize(), index);
    return frame.pixel(int(cell.left + 3), int(cell.top + cell.getHeight() * 0.4));
  };
  auto near = [](const CColor& p, int r, int g, int b) {
    return std::abs(p.red - r) <= 1 && std::abs(p.green - g) <= 1 && std::abs(p.blue - b) <= 1;
  };
  EXPECT_TRUE(near(sample(0), 63, 63, 63));  // grey at half strength over black
  EXPECT_TRUE(near(sample(1), 0, 127, 0));
  EXPECT_TRUE(near(sample(2), 127, 0, 0));
  EXPECT_TRUE(near(sample(3), 0, 0, 0));

  Gestures mouse{frame};
  mouse.click(CPoint(590, 590));
  mouse.click(CPoint(10, 10), kRButton);
  EXPECT_EQ(host.closes, 2);
}

}  // namespace
}  // namespace zd::test
