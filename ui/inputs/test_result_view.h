// The results of a box's self-test, shown over the editor as a grid of 6 x 6 cells, one per
// measurement the box reports: its name, its value or average, the pass condition and the range of
// values seen, in a cell coloured green for a pass, red for a failure and grey while there is no
// verdict. The view keeps up to 40 rows as the box sends them and shows the first 36. Any press
// asks the editor to close it. GUI thread only.
#pragma once
#include <array>
#include <cstdint>

#include "ui/inputs/input_views.h"
#include "ui/toolkit/vl_control_tags.h"
#include "ui/toolkit/vl_view.h"

// One measurement, read from the 60 bytes that follow byte 3 of a test-result report
// (little-endian).
struct TestResultRow {
  static constexpr int kSize = TestResultRowsView::kRowBytes;
  static constexpr int kLabelSize = 32;  // 31 characters and the terminator
  // Flag bits.
  static constexpr uint8_t kFailed = 0x01;
  static constexpr uint8_t kVerdictKnown = 0x02;
  static constexpr uint8_t kHasResult = 0x04;
  static constexpr uint16_t kSingleValue = 1;

  // The label is taken up to its terminator and at most 31 characters, whatever the box sends.
  static TestResultRow fromReport(const uint8_t bytes[kSize]);

  char label[kLabelSize] = {};
  int32_t value = 0;
  float average = 0.f;
  float threshold = 0.f;
  uint8_t lessThan = 0;  // non-zero: the condition is "below the threshold"
  uint8_t flags = 0;
  uint16_t valueKind = 0;
  uint16_t rangeLow = 65000;
  uint16_t rangeHigh = 0;
  uint8_t twoDecimals = 0;
};

class TestResultView : public VLControl, public VLFontExt, public TestResultRowsView {
 public:
  static constexpr int32_t kTag = zd::charTag("strv");
  static constexpr int kColumns = 6;
  static constexpr int kBands = 6;
  static constexpr int kShownRows = kColumns * kBands;
  static constexpr double kFontSize = 7.;  // scaled units
  static constexpr int kTextSize = 48;

  // The texts of one cell, as drawn.
  struct CellTexts {
    char title[TestResultRow::kLabelSize];
    char value[kTextSize];      // "Val: 12" or "Avg: 3.50"
    char condition[kTextSize];  // "Cond: > 2.00"
    char low[kTextSize];
    char high[kTextSize];
    char range[kTextSize];  // "RNG: 40"
  };
  static CellTexts cellTexts(const TestResultRow& row);

  // host: told when a press asks for the view to close (may be null).
  TestResultView(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener,
                 TestResultsHost* host, float baseUnit = 1.f);
  TestResultView(const TestResultView& other);
  TestResultView& operator=(const TestResultView&) = delete;

  VSTGUI::CView* newCopy() const override { return new TestResultView(*this); }
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  void onAttached() override { updateFont(); }
  void onZoomChanged() override { updateFont(); }
  void paint(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect) override;

  // TestResultRowsView.
  int rowCount() const override { return count_; }
  void addRow(const uint8_t row[kRowBytes]) override;
  void redraw() override { setDirty(true); }

  // Row 0..39 (filled or still in its initial state); null for any other number.
  const TestResultRow* row(int index) const;
  // The cell of row n (0..35) in a view rectangle; empty for rows that are not shown.
  VSTGUI::CRect cellRect(const VSTGUI::CRect& view, int index) const;

 private:
  void paintCell(VSTGUI::CDrawContext* context, const VSTGUI::CRect& cell,
                 const TestResultRow& row);

  TestResultsHost* host_;
  std::array<TestResultRow, kMaxRows> rows_{};
  int count_ = 0;
};
