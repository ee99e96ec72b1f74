/*
 * Turns the raw rows of a self-test report into coloured cells of text. addRow decodes a row once
 * into a fixed array; paint then walks the first 36 entries and hands those with a result to
 * paintCell, which builds their texts afresh through cellTexts. Painting leaves the rows
 * unchanged, and adding a row does not ask for a repaint: that takes a call of redraw.
 */
#include "ui/inputs/test_result_view.h"

#include <cstdio>
#include <cstring>

#include "device/model_layout.h"

using namespace VSTGUI;
using zd::le::bitsFloat;
using zd::le::get16;
using zd::le::get32;

namespace {

// Offsets in a row.
constexpr size_t kLabel = 0;
constexpr size_t kValue = 32;
constexpr size_t kAverage = 36;
constexpr size_t kThreshold = 40;
constexpr size_t kDirection = 44;
constexpr size_t kFlags = 45;
// The 16-bit fields start here; bytes 46 and 47, and those after byte 54, are not read.
constexpr size_t kValueKind = 48;
constexpr size_t kRangeLow = 50;
constexpr size_t kRangeHigh = 52;
constexpr size_t kDecimals = 54;

constexpr double kCellAlpha = 0.5;
constexpr double kDimRange = 0.3;
const CColor kWhite(255, 255, 255, 255);
const CColor kBlack(0, 0, 0, 255);
const CColor kGrey(127, 127, 127, 255);
const CColor kRed(255, 0, 0, 255);
const CColor kGreen(0, 255, 0, 255);

// A number as the cell writes it: exactly 0 as the digit 0.
void formatFloat(char* out, size_t size, const char* prefix, float v, bool twoDecimals) {
  // Negative zero compares equal to 0 and so also prints as 0, where %.0f would write -0. A value
  // of 3.7 prints as 3.70 with two decimals and as 4 without.
  if (v == 0.f)
    std::snprintf(out, size, "%s0", prefix);
  else
    std::snprintf(out, size, twoDecimals ? "%s%.2f" : "%s%.0f", prefix, double(v));
}

}  // namespace

TestResultRow TestResultRow::fromReport(const uint8_t b[kSize]) {
  TestResultRow row;
  // The box is trusted for nothing: the label ends at its terminator or after 31 characters.
  size_t n = 0;
  while (n < kLabelSize - 1 && b[kLabel + n] != 0) ++n;
  // n is at most 31, so the terminator written next still falls inside the 32-byte label.
  std::memcpy(row.label, b + kLabel, n);
  row.label[n] = 0;
  row.value = static_cast<int32_t>(get32(b + kValue));
  row.average = bitsFloat(get32(b + kAverage));
  row.threshold = bitsFloat(get32(b + kThreshold));
  row.lessThan = b[kDirection];
  row.flags = b[kFlags];
  row.valueKind = get16(b + kValueKind);
  row.rangeLow = get16(b + kRangeLow);
  row.rangeHigh = get16(b + kRangeHigh);
  row.twoDecimals = b[kDecimals];
  return row;
}

TestResultView::CellTexts TestResultView::cellTexts(const TestResultRow& row) {
  CellTexts t{};
  // The terminator is set again because a caller may pass a row that fromReport did not make.
  std::memcpy(t.title, row.label, sizeof t.title);
  t.title[sizeof t.title - 1] = 0;
  const bool two = row.twoDecimals != 0;
  // Kind 1 shows the single integer; any other kind, 0 included, shows the average.
  if (row.valueKind == TestResultRow::kSingleValue)
    std::snprintf(t.value, sizeof t.value, "Val: %d", int(row.value));
  else
    formatFloat(t.value, sizeof t.value, "Avg: ", row.average, two);
  formatFloat(t.condition, sizeof t.condition, row.lessThan ? "Cond: < " : "Cond: > ",
              row.threshold, two);
  std::snprintf(t.low, sizeof t.low, "%d", int(row.rangeLow));
  std::snprintf(t.high, sizeof t.high, "%d", int(row.rangeHigh));
  // The difference is taken as int: a row still in its initial state gives 0 - 65000 = -65000
  // instead of wrapping round.
  std::snprintf(t.range, sizeof t.range, "RNG: %d", int(row.rangeHigh) - int(row.rangeLow));
  return t;
}

TestResultView::TestResultView(const CRect& rect, IControlListener* listener, TestResultsHost* host,
                               float baseUnit)
    : VLControl(rect, listener, kTag, baseUnit),
      VLFontExt("Arial", kFontSize, VLExt::scaledUnitSource()),
      host_(host) {}

TestResultView::TestResultView(const TestResultView& o)
    : VLControl(o), VLFontExt(o), host_(o.host_), rows_(o.rows_), count_(o.count_) {
  // The copy's font must take its scale from the copy itself, not from the view it was made from.
  VLFontExt::scaledUnitSource = VLExt::scaledUnitSource();
}

void TestResultView::addRow(const uint8_t bytes[kRowBytes]) {
  // Once the array is full, further rows are dropped and the count stays where it is.
  if (count_ >= kMaxRows || !bytes) return;
  rows_[size_t(count_++)] = TestResultRow::fromReport(bytes);
}

const TestResultRow* TestResultView::row(int index) const {
  return index >= 0 && index < kMaxRows ? &rows_[size_t(index)] : nullptr;
}

CMouseEventResult TestResultView::onMouseDown(CPoint&, const CButtonState&) {
  // The view does not hide itself; that is left to the host. The press counts as handled even
  // without one.
  if (host_) host_->closeTestResults();
  return kMouseEventHandled;
}

CRect TestResultView::cellRect(const CRect& view, int index) const {
  if (index < 0 || index >= kShownRows) return CRect();
  const double su = getScaledUnit();
  const CRect grid = insetRect(view, su, su, kAlignCenter);
  const double w = grid.getWidth() / kColumns, h = grid.getHeight() / kBands;
  // Cells run left to right, then down: index 8 is column 8 % 6 = 2 of band 8 / 6 = 1, both
  // counted from 0.
  const double left = grid.left + (index % kColumns) * w, top = grid.top + (index / kColumns) * h;
  return CRect(left, top, left + w, top + h);
}

void TestResultView::paint(CDrawContext* c, const CRect& view) {
  updateFont();
  c->setFont(getFont());
  c->setFillColor(kBlack);
  c->drawRect(view, kDrawFilled);
  for (int i = 0; i < kShownRows; ++i) {
    const TestResultRow& r = rows_[size_t(i)];
    // The flag decides, not the row count: unfilled entries have flags 0 and are skipped too. A
    // skipped row leaves its place black, so the later cells do not move up.
    if ((r.flags & TestResultRow::kHasResult) == 0) continue;
    paintCell(c, cellRect(view, i), r);
  }
}

void TestResultView::paintCell(CDrawContext* c, const CRect& cell, const TestResultRow& row) {
  const double su = getScaledUnit();
  const CRect box = insetRect(cell, su, su, kAlignCenter);
  const bool failed = (row.flags & TestResultRow::kFailed) != 0;
  CColor colour = kGrey;
  // The failed bit colours the cell only once the verdict is known: flags 0x06 give green, 0x07
  // red and 0x05 still grey.
  if (row.flags & TestResultRow::kVerdictKnown) colour = failed ? kRed : kGreen;
  colour = withAlpha(colour, kCellAlpha);
  c->setFillColor(colour);
  c->drawRect(box, kDrawFilled);

  const CellTexts t = cellTexts(row);
  const double lineHeight = box.getHeight() / 4.;
  // Besides returning one of four equal lines, each call resets the font colour to white. A
  // different colour must therefore be set after the call, as is done for the title and the last
  // line.
  auto line = [&](int n) {
    c->setFontColor(kWhite);
    return CRect(box.left, box.top + n * lineHeight, box.right, box.top + (n + 1) * lineHeight);
  };
  const CRect title = line(0);
  c->drawRect(title, kDrawFilled);  // the title band, in the cell colour once more
  c->setFontColor(failed ? kWhite : kBlack);
  c->drawString(t.title, title, kCenterText);
  c->drawString(t.value, line(1), kCenterText);
  c->drawString(t.condition, line(2), kCenterText);

  const CRect last = line(3);
  // Kinds above 1 dim the low and high figures; kind 0 also shows an average but keeps them white.
  if (row.valueKind > TestResultRow::kSingleValue)
    c->setFontColor(blendColors(kGrey, kWhite, kDimRange));
  const double third = last.getWidth() / 3.;
  c->drawString(t.low, CRect(last.left, last.top, last.left + third, last.bottom), kCenterText);
  c->drawString(t.high, CRect(last.right - third, last.top, last.right, last.bottom), kCenterText);
  c->setFontColor(kWhite);
  // Centred over the full width, the text lands between the low and high figures in the outer
  // thirds.
  c->drawString(t.range, last, kCenterText);
}
