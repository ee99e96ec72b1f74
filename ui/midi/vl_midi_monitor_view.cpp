/*
 * Stores message records in a ring, paints a window of them as coloured rows and moves that window
 * on scrolling. pushRecord only stores the record and marks the view dirty; the next paint
 * restarts the timer, whose tick in notify ends the highlight of the newest row. firstVisible,
 * counted from the oldest held record, ties pushing, painting and scrolling together.
 * drawScrollBar leaves the knob's place in knobRect, which the mouse handlers test, so a hit
 * refers to the last drawn position. The wheel and a left press both end auto-scroll.
 */
#include "ui/midi/vl_midi_monitor_view.h"

#include <algorithm>

#include "ui/artwork/catalogue.h"
#include "ui/toolkit/vl_timers.h"

using namespace VSTGUI;

namespace {

// The list's background: black blended 30 % toward white.
const CColor kListBackground = VLDrawTools::blendColors(kBlackCColor, kWhiteCColor, 0.3);
// Row texts: white blended 50 % toward grey.
const CColor kRowText = VLDrawTools::blendColors(kWhiteCColor, kGreyCColor, 0.5);
// Port icons: white blended 20 % toward black.
const CColor kIconColour = VLDrawTools::blendColors(kWhiteCColor, kBlackCColor, 0.2);

// A row's band loses this much of its height at the top and at the bottom.
constexpr double kRowInset = 0.02;

// Columns as fractions of the row's width from its left edge.
struct Column {
  double from;
  double to;
};
constexpr Column kTypeColumn{0.012, 0.3};
constexpr Column kChannelColumn{0.288, 0.368};
constexpr Column kValue1Column{0.368, 0.448};
constexpr Column kValue2Column{0.448, 0.528};
constexpr Column kSourceColumn{0.568, 0.638};
constexpr Column kDestinationColumn{0.638, 0.708};
constexpr Column kActionColumn{0.75, 1.0};

// The scroll bar's strip is this much of the list's width, at its right edge.
constexpr double kStripWidth = 0.05;
constexpr double kTrackLength = 0.95;
constexpr double kKnobSize = 0.7;
// The destination icons' box is this much wider than high.
constexpr double kPortBoxRatio = 1.2;

// For a row 400 wide starting at 0 the channel column runs from 115.2 to 147.2.
CRect columnRect(const CRect& row, const Column& c) {
  const double w = row.getWidth();
  return CRect(row.left + w * c.from, row.top, row.left + w * c.to, row.bottom);
}

// The background colour of a row by the record's source.
CColor sourceColour(int source) {
  // Sources that no case below names keep this grey.
  CColor c = kGreyCColor;
  switch (source) {
    case MonitorRecord::kSourceUsbDevice:
      c = VLDrawTools::blendColors(kRedCColor, kYellowCColor, 0.5);
      break;
    case MonitorRecord::kSourceMidiPort:
      c = VLDrawTools::blendColors(kRedCColor, kBlueCColor, 0.5);
      break;
    case MonitorRecord::kSourceP1:
    case MonitorRecord::kSourceP2:
      c = VLDrawTools::blendColors(kBlueCColor, kWhiteCColor, 0.5);
      break;
    case MonitorRecord::kSourceAlert:
    case MonitorRecord::kSourceUsbHost:
      c = VLDrawTools::blendColors(kGreenCColor, kWhiteCColor, 0.5);
      break;
    default: break;
  }
  return VLDrawTools::withAlpha(c, 0.1);
}

// The remainder of a negative number is zero or negative in C++, so the capacity is added back.
// With 1000 held and writePos at 3, record 0 gives -997 and lands on slot 3, while record 999
// gives 2, the slot just before writePos.
int ringIndex(int n) {
  const int i = n % VL_MIDI_MonitorView::kCapacity;
  return i < 0 ? i + VL_MIDI_MonitorView::kCapacity : i;
}

}  // namespace

VL_MIDI_MonitorView::VL_MIDI_MonitorView(const CRect& rect, float baseUnit)
    : VLView(rect, baseUnit), VLFontExt("Arial", 10, VLExt::scaledUnitSource()), VLLabel(this) {}

// The timer calls back into this view, so it must not outlive it.
VL_MIDI_MonitorView::~VL_MIDI_MonitorView() { releaseTimer(timer); }

const MonitorRecord& VL_MIDI_MonitorView::recordAt(int n) const {
  // Record 0 is the oldest held one; writePos lies just past the newest. After a wrap writePos
  // is below count, so the index is taken as a non-negative modulo.
  return records[size_t(ringIndex(writePos - count + n))];
}

// Null covers both a row outside the window and one past the newest record, so paint can stop at
// the first null. With 40 held and firstVisible at 25, row 14 is record 39.
const MonitorRecord* VL_MIDI_MonitorView::rowRecord(int row) const {
  const int n = firstVisible + row;
  if (row < 0 || row >= kRows || n < 0 || n >= count) return nullptr;
  return &recordAt(n);
}

void VL_MIDI_MonitorView::pushRecord(const MonitorRecord& record) {
  count = std::min(count + 1, kCapacity);
  ++pushed;
  records[size_t(writePos)] = record;
  writePos = writePos + 1 == kCapacity ? 0 : writePos + 1;
  // Puts the newest record in the last row: with 40 held the first row becomes 25. Up to 15
  // records all fit, so the first row stays put.
  if (autoScroll && count > kRows) firstVisible = count - kRows;
  // Starting the timer is left to paint, so a burst of records between two draws restarts it once.
  startTimer = true;
  recent = true;
  setDirty(true);
}

void VL_MIDI_MonitorView::clear() {
  // Zeroing the counters is enough to empty the list, since rowRecord gives null from count on.
  // The auto-scroll setting stays as it was.
  count = 0;
  writePos = 0;
  firstVisible = 0;
  setDirty(true);
}

int VL_MIDI_MonitorView::lastFirstVisible() const { return std::max(count - kRows, 0); }

void VL_MIDI_MonitorView::scrollTo(int first) {
  // With 40 held the range is 0 to 25; with 15 or fewer only 0 is left.
  first = std::clamp(first, 0, lastFirstVisible());
  if (first == firstVisible) return;
  firstVisible = first;
  setDirty(true);
}

void VL_MIDI_MonitorView::stopFollowing() {
  autoScroll = false;
  if (scrollButton && scrollButton->getValue() != 0.f) {
    scrollButton->setValue(0.f);
    scrollButton->setDirty(true);
  }
}

CMessageResult VL_MIDI_MonitorView::notify(CBaseObject* sender, IdStringPtr message) {
  // One tick is enough: the timer is stopped here and stays idle until paint starts it for a new
  // record.
  if (sender != nullptr && sender == timer) {
    recent = false;
    timer->stop();
    setDirty(true);
  }
  return kMessageNotified;
}

//------------------------------------------------------------------------------------------------
// Drawing

void VL_MIDI_MonitorView::paint(CDrawContext* context, const CRect& rect) {
  if (startTimer) {
    startTimer = false;
    if (!timer) timer = new CVSTGUITimer(this, kRefreshMs, false);
    // Stopping first makes the 100 ms count anew from this draw, so the highlight holds while
    // records keep coming quickly.
    timer->stop();
    timer->start();
  }
  const CRect& view = getViewSize();
  context->setFillColor(kListBackground);
  context->drawRect(view, kDrawFilled);

  updateFont();
  context->setFont(getFont());
  const double rowHeight = view.getHeight() / kRows;
  for (int i = 0; i < kRows && i < count; ++i) {
    const MonitorRecord* r = rowRecord(i);
    if (!r) break;
    const CRect band(view.left, view.top + rowHeight * i, view.right,
                     view.top + rowHeight * (i + 1));
    // The newest record is number count - 1, so while it is scrolled out of the window no row is
    // highlighted.
    drawRow(context, band, *r, firstVisible + i + 1 == count && recent);
  }
  if (count > kRows) drawScrollBar(context, view);
}

// paint calls this only with more than 15 held, which keeps the divisor count - kRows above zero.
// In a strip 15 wide and 300 high the knob's square moves from 0 to 285, so with 115 held a first
// row of 50 puts it at 142.5. The circle is drawn smaller than the square, but the whole square
// can be grabbed.
void VL_MIDI_MonitorView::drawScrollBar(CDrawContext* context, const CRect& view) {
  const CRect strip = scaleRect(view, kStripWidth, 1, kAlignRightMiddle);
  const double middle = strip.getCenter().x;
  context->setFrameColor(kBlackCColor);
  context->setLineWidth(getScaledUnit());
  context->drawLine(CPoint(middle, strip.top),
                    CPoint(middle, strip.top + strip.getHeight() * kTrackLength));
  const double side = strip.getWidth();
  const double t = double(firstVisible) / double(count - kRows);
  knobRect = CRect(strip.left, strip.top, strip.left + side, strip.top + side);
  knobRect.offset(0, (strip.getHeight() - side) * t);
  context->setFillColor(kGreyCColor);
  context->drawEllipse(scaleRect(knobRect, kKnobSize), kDrawFilled);
}

void VL_MIDI_MonitorView::drawPortIcon(CDrawContext* context, zd::MonitorPortIcon icon,
                                       const CRect& rect) {
  if (!artwork) return;
  VLPathContainer* drawing = nullptr;
  switch (icon) {
    case zd::MonitorPortIcon::UsbDevice: drawing = &artwork->svg_usb_b_port; break;
    case zd::MonitorPortIcon::MidiPort: drawing = &artwork->svg_midi_port; break;
    case zd::MonitorPortIcon::UsbHost: drawing = &artwork->svg_usb_port; break;
    default: return;
  }
  zd::artwork::DrawOptions options;
  options.colour = withAlpha(kIconColour, isActiveLook() ? 1.0 : 0.5);
  options.tintMode = kTintFlat;
  // Not built yet: drawn again at the next idle, once the catalogue has built it.
  if (!drawing->draw(context, rect, options)) setDirty(true);
}

void VL_MIDI_MonitorView::drawRow(CDrawContext* context, const CRect& band, const MonitorRecord& r,
                                  bool highlighted) {
  CRect row(band);
  row.top += band.getHeight() * kRowInset;
  row.bottom -= band.getHeight() * kRowInset;

  CColor background = sourceColour(r.source());
  if (highlighted) background = blendColors(background, kWhiteCColor, 0.4);
  context->setFillColor(withAlpha(background, highlighted ? 0.6 : 0.5));
  context->drawRect(row, kDrawFilled);

  zd::MonitorCells cells;
  zd::formatMonitorCells(r, cells);
  context->setFontColor(kRowText);
  context->drawString(cells.type, columnRect(row, kTypeColumn), kLeftText);
  context->drawString(cells.channel, columnRect(row, kChannelColumn), kCenterText);
  context->drawString(cells.value1, columnRect(row, kValue1Column), kCenterText);
  context->drawString(cells.value2, columnRect(row, kValue2Column), kCenterText);

  const CRect sourceCell = columnRect(row, kSourceColumn);
  const zd::MonitorPortIcon sourcePort = zd::sourceIcon(r.source());
  if (sourcePort == zd::MonitorPortIcon::None)
    context->drawString(cells.source, sourceCell, kCenterText);
  else
    drawPortIcon(context, sourcePort,
                 scaleRect(sourceCell, sourcePort == zd::MonitorPortIcon::UsbHost ? 0.3 : 0.6));

  const CRect outCell = columnRect(row, kDestinationColumn);
  // Destinations are bits, so one record can show several icons. The first is centred in the
  // column and the next ones follow one box width to the right, so an absent destination leaves no
  // gap. A cell 28 wide and 20 high gives a box 24 wide.
  const double boxWidth = std::min(outCell.getHeight() * kPortBoxRatio, outCell.getWidth());
  CRect box = scaleRect(outCell, boxWidth / outCell.getWidth(), 1, kAlignCenter);
  const int to = r.destinations();
  if (to & MonitorRecord::kToUsbDevice) {
    drawPortIcon(context, zd::MonitorPortIcon::UsbDevice, scaleRect(box, 0.5));
    box.offset(box.getWidth(), 0);
  }
  if (to & MonitorRecord::kToMidiPort) {
    drawPortIcon(context, zd::MonitorPortIcon::MidiPort, scaleRect(box, 0.6));
    box.offset(box.getWidth(), 0);
  }
  if (to & MonitorRecord::kToUsbHost)
    drawPortIcon(context, zd::MonitorPortIcon::UsbHost, scaleRect(box, 0.6, 0.6, kAlignTop));

  context->drawString(cells.action, columnRect(row, kActionColumn), kLeftText);
}

//------------------------------------------------------------------------------------------------
// Mouse and wheel

CMouseEventResult VL_MIDI_MonitorView::onMouseDown(CPoint& where, const CButtonState& buttons) {
  if (!buttons.isLeftButton()) return kMouseEventNotHandled;
  onMouseMoved(where, CButtonState());  // decides whether the press is on the knob
  dragStart = where;
  dragStartFirst = firstVisible;
  // Set after the onMouseMoved call, which would scroll instead of testing the knob if dragging
  // were already on.
  dragging = true;
  stopFollowing();
  return kMouseEventHandled;
}

CMouseEventResult VL_MIDI_MonitorView::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  if (!dragging) {
    overKnob = count > kRows && where.x >= knobRect.left && where.x < knobRect.right &&
               where.y >= knobRect.top && where.y < knobRect.bottom;
    return kMouseEventHandled;
  }
  const CRect& view = getViewSize();
  if (overKnob) {
    // The pointer's place along the track is mapped to the whole range and rounded: with 115 held,
    // halfway gives 100 * 0.5 + 0.5, cut to 50.
    const double track = view.getHeight() - knobRect.getHeight();
    double t = track > 0 ? (where.y - view.top) / track : 0.;
    t = std::clamp(t, 0., 1.);
    scrollTo(int(double(count - kRows) * t + 0.5));
  } else {
    // The distance is measured from where the press began, not from the last move, so small steps
    // add up. With rows 20 high, moving 50 up from first row 10 gives 12.5, cut to 12.
    const double rowHeight = view.getHeight() / kRows;
    if (rowHeight <= 0) return kMouseEventHandled;
    // Moving the pointer up reveals newer records.
    scrollTo(int(int(dragStart.y - where.y) / rowHeight + dragStartFirst));
  }
  return kMouseEventHandled;
}

CMouseEventResult VL_MIDI_MonitorView::onMouseUp(CPoint& where, const CButtonState& buttons) {
  dragging = false;
  overKnob = false;
  return kMouseEventHandled;
}

bool VL_MIDI_MonitorView::onWheel(const CPoint& where, const CMouseWheelAxis& axis,
                                  const float& distance, const CButtonState& buttons) {
  // A positive distance goes toward older records: from first row 10, a distance of 3 gives 7.
  scrollTo(int(double(firstVisible) - distance));
  stopFollowing();
  return true;
}
