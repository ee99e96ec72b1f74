/*
 * Draws a chooser of mode tiles, set in columns under headers, that fades in and out and reports
 * the tile clicked. Items are added first; fadeIn() then shows the view, places the tiles and asks
 * for a redraw, and that paint starts the timer. From there notify() moves fadeLevel on with each
 * tick, and paint() uses it as the opacity. Painting and hit testing share the cell rectangles
 * made by layoutCells(), so a changed item list needs a new layout before it is drawn or clicked.
 */
#include "ui/artwork/vl_animated_view.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ui/artwork/catalogue.h"
#include "ui/toolkit/vl_timers.h"
#include "ui/toolkit/vl_text_util.h"

using namespace VSTGUI;

namespace {
// Shared by all views of this class. While it is null, columnCount() works with a status of zeros,
// which means two columns for the groups that depend on the device.
VLAnimatedView::DeviceStatusSource statusSource = nullptr;

// Status word bytes: configuration version, and the model index in the low nibble of byte 2.
constexpr size_t kConfigVersionByte = 0;
constexpr size_t kModelByte = 2;
// Boxes up to this configuration version, and the first two models, offer no third column to the
// pedal kinds below.
constexpr uint8_t kLastTwoColumnVersion = 10;
constexpr uint8_t kFirstThreeColumnModel = 2;

// Codes 22..42 come in groups of three that share one tile.
constexpr uint32_t kFirstGroupedCode = 22;
constexpr uint32_t kLastGroupedCode = 42;

constexpr double kGapFraction = 0.01;
constexpr double kRowFraction = 0.13;
// Rows of headers and tiles above the strip.
constexpr int kStripRow = 4;
constexpr double kNarrowStrip = 0.68;
constexpr double kFontSize = 9.;

const CColor kBackground{136, 136, 143, 255};
const CColor kHeader{211, 211, 229, 196};
const char* const kTitles[4] = {"Basic", "Advanced", "Transformer", nullptr};

bool hasTwoOrThreeColumns(uint8_t group) { return group == 0 || group == 2 || group == 4; }

}  // namespace

void VLAnimatedView::setDeviceStatusSource(DeviceStatusSource source) { statusSource = source; }

VLAnimatedView::VLAnimatedView(const CRect& rect, IControlListener* listener, int32_t tag,
                               float baseUnit)
    : VLControl(rect, listener, tag, baseUnit) {
  // Hidden until fadeIn() shows it; the end of a fade-out hides it again.
  setShown(false);
}

VLAnimatedView::VLAnimatedView(const VLAnimatedView& o)
    : VLControl(o),
      catalogue(o.catalogue),
      group(o.group),
      fadeLevel(o.fadeLevel),
      fadeDirection(o.fadeDirection),
      headerRects(o.headerRects),
      stripRect(o.stripRect),
      startTimer(o.startTimer),
      open(o.open),
      selectedCode(o.selectedCode),
      hoveredCode(o.hoveredCode),
      tickCount(o.tickCount) {
  // The items are owned through unique_ptr, so the copy gets its own. The timer and the font are
  // not copied either: paint() and onZoomChanged() make them for each view.
  for (const auto& item : o.items) items.push_back(std::make_unique<ModeItem>(*item));
}

VLAnimatedView::~VLAnimatedView() {
  releaseTimer(fadeTimer);
  // Gives back the reference that onZoomChanged() got from new.
  if (font) font->forget();
  font = nullptr;
}

//------------------------------------------------------------------------------------------------
void VLAnimatedView::fadeIn() {
  setShown(true);
  // The column count can depend on the device status, so the layout is made afresh at each
  // opening.
  layoutCells();
  fadeLevel = 0.1f;
  fadeDirection = 1;
  // Just a request: the next paint starts the timer, so the fade does not run before the view is
  // drawn.
  startTimer = true;
  open = true;
  tickCount = 0;
  setDirty(true);
}

void VLAnimatedView::fadeOut() {
  // A view this narrow skips the fade and keeps its state, so it also stays open to clicks.
  if (getWidth() < kMinFadeWidth) return;
  fadeLevel = 1.f;
  fadeDirection = -1;
  startTimer = true;
  open = false;
  tickCount = 0;
  setDirty(true);
}

CMessageResult VLAnimatedView::notify(CBaseObject* sender, IdStringPtr message) {
  if (!isTimerTick(sender, fadeTimer, message)) return VLControl::notify(sender, message);
  const int32_t previous = tickCount++;
  if (fadeDirection == 1) {
    if (fadeLevel < 1.f)
      fadeLevel = static_cast<float>(std::pow(static_cast<double>(tickCount) / kFadeTicks, 0.1));
    if (fadeLevel >= 1.f) {
      fadeLevel = 1.f;
      fadeTimer->stop();
      fadeDirection = 0;
    }
  } else if (fadeLevel > 0.f) {
    // Counts down to 0 at tick kFadeTicks. The eighth power drops fast, to about 0.004 at half
    // time, whereas the 0.1 power of the fade-in has already reached about 0.93 there.
    const double left = std::max(0, kFadeTicks - 1 - previous);
    fadeLevel = static_cast<float>(std::pow(left / kFadeTicks, 8.));
  } else {
    // Reached one tick after the level became 0, so the view is painted fully transparent once
    // before it is hidden.
    fadeTimer->stop();
    fadeDirection = 0;
    setShown(false);
  }
  setDirty(true);
  return kMessageNotified;
}

void VLAnimatedView::setAnimationMode(uint32_t code) {
  // Rounds down to the first code of the group: 27 becomes 22 + 5 / 3 * 3 = 25, as do 25 and 26. A
  // tile for such a group must therefore carry the first code to be shown as selected.
  if (code >= kFirstGroupedCode && code <= kLastGroupedCode)
    code = kFirstGroupedCode + (code - kFirstGroupedCode) / 3 * 3;
  const auto next = static_cast<uint8_t>(code);
  if (next == selectedCode) return;
  selectedCode = next;
  setDirty(true);
}

void VLAnimatedView::clearItems() {
  items.clear();
  // The tile under the pointer is gone, and a new one with the same code must not appear hovered.
  hoveredCode = -1;
}

// The view owns the item. The returned pointer survives further additions, because each item is
// allocated on its own, but not clearItems().
ModeItem* VLAnimatedView::addItem(const char* name, uint32_t code, const char* iconId,
                                  int32_t column) {
  auto item = std::make_unique<ModeItem>();
  zd::copyUtf8Bounded(item->name, sizeof item->name, name);
  item->code = code;
  zd::copyUtf8Bounded(item->iconId, sizeof item->iconId, iconId);
  item->column = column;
  items.push_back(std::move(item));
  return items.back().get();
}

//------------------------------------------------------------------------------------------------
int32_t VLAnimatedView::columnCount() const {
  // A fourth column needs both one of the two groups and at least one item placed in it.
  const bool fourth =
      std::any_of(items.begin(), items.end(), [](const auto& item) { return item->column == 3; });
  if ((group == 3 || group == 8) && fourth) return 4;
  if (!hasTwoOrThreeColumns(group)) return 3;
  const std::array<uint8_t, 4> status = statusSource ? statusSource() : std::array<uint8_t, 4>{};
  const uint8_t model = status[kModelByte] & 0x0F;
  // Both conditions must be met for a third column: version 11 with model 2 gives three, version
  // 11 with model 1 or version 10 with any model gives two.
  if (status[kConfigVersionByte] <= kLastTwoColumnVersion || model < kFirstThreeColumnModel)
    return 2;
  return 3;
}

const CRect& VLAnimatedView::getHeaderRect(int32_t column) const {
  // Static because a reference is returned; it answers for columns out of range.
  static const CRect none;
  return column >= 0 && column < 4 ? headerRects[static_cast<size_t>(column)] : none;
}

void VLAnimatedView::layoutCells() {
  const CRect& v = getViewSize();
  const double W = v.getWidth(), H = v.getHeight();
  const int32_t n = columnCount();
  const double g = kGapFraction * W;
  // Two columns are as wide as three would be. The m gaps include half a gap at either edge: for W
  // = 300 the gap is 3, w is 97 and the columns start at 1.5, 101.5 and 201.5.
  const int32_t m = std::max(n, 3);
  const double w = (W - m * g) / m;
  const double h = kRowFraction * H;

  CRect header(v.left + g / 2, v.top + g / 2, v.left + w + g / 2, v.top + h + g / 2);
  // Two columns move half a column to the right, close to the middle, and half a row down; three
  // columns of the same groups just move down.
  if (n == 2)
    header.offset(w / 2, h / 2);
  else if (hasTwoOrThreeColumns(group))
    header.offset(0, h / 2);
  for (size_t k = 0; k < headerRects.size(); ++k) {
    headerRects[k] = header;
    headerRects[k].offset(static_cast<double>(k) * (w + g), 0);
  }

  // Four rows above the strip hold a header and three tiles, or a header and two tiles where the
  // headers sit half a row lower.
  const double stripTop = v.top + kStripRow * (h + g);
  stripRect = CRect(v.left + g / 2, stripTop, v.right - g / 2, stripTop + h);
  CRect slot(v.left + g / 2, stripTop + h + g, v.left + g / 2 + w, stripTop + 2 * h + g);
  if (n == 2) stripRect = scaleRect(stripRect, kNarrowStrip, 1., kAlignCenter);

  // Starts from the headers and moves down one row before each tile, so tiles stack in the order
  // they were added.
  std::array<CRect, 4> below = headerRects;
  for (auto& item : items) {
    if (item->column >= 0 && item->column < 4) {
      CRect& last = below[static_cast<size_t>(item->column)];
      last.offset(0, h + g);
      item->cellRect = last;
    } else if (item->column == ModeItem::kExtraRow) {
      item->cellRect = slot;
      slot.offset(w + g, 0);
    } else {
      // An unknown column gets an empty cell, which codeAt() can never hit.
      item->cellRect = CRect();
    }
  }
}

//------------------------------------------------------------------------------------------------
void VLAnimatedView::onZoomChanged() {
  // Created on first use with size 0 and sized right after. paint() calls this before drawing
  // text, so the font exists there and follows the zoom.
  if (!font) font = new CFontDesc("Arial", 0, kNormalFace);
  font->setSize(kFontSize * getScaledUnit());
}

CColor VLAnimatedView::textColour() const {
  // Text stays fully transparent until the fade has passed kTextFadeLevel, and then takes on the
  // opacity of the panel.
  return fadeLevel > kTextFadeLevel ? withAlpha(kBlackCColor, fadeLevel) : CColor(255, 255, 255, 0);
}

void VLAnimatedView::paint(CDrawContext* context, const CRect& rect) {
  if (startTimer) {
    startTimer = false;
    if (!fadeTimer) fadeTimer = new CVSTGUITimer(this, kFadePeriodMs, false);
    fadeTimer->start();
  }
  onZoomChanged();
  const double u = getScaledUnit();
  const double a = fadeLevel;
  context->setFillColor(withAlpha(kBackground, a));
  context->drawRect(rect, kDrawFilled);
  const CColor text = textColour();
  const int32_t n = columnCount();
  for (int32_t j = 0; j < n && j < 4; ++j) {
    const CRect& header = headerRects[static_cast<size_t>(j)];
    drawRaisedPanel(context, header, u, u, kHeader, a, 0.f, false, false);
    // The fourth title is null, so a fourth column shows its panel without text.
    if (kTitles[j]) drawHaloText(context, header, kTitles[j], font, text, 1, 0, true);
  }
  if (rect.getWidth() <= kMinTileWidth) return;
  const double nudge = 0.005 * rect.getWidth();
  for (const auto& item : items) {
    const CRect& cell = item->cellRect;
    // Opacity of the white panel: 0.2 plain, 0.3 hovered, 0.4 selected and 0.5 for both. The cast
    // to a signed 64-bit value keeps a hoveredCode of -1 from matching a large unsigned code.
    const double strength = 0.2 + (item->code == selectedCode ? 0.2 : 0.) +
                            (static_cast<int64_t>(item->code) == hoveredCode ? 0.1 : 0.);
    drawRaisedPanel(context, cell, u, u, withAlpha(kWhiteCColor, strength), a, 0.f, false, false);
    CRect icon = scaleRect(cell, 0.25, 0.7, kAlignLeft);
    icon.offset(nudge, 0);
    if (catalogue && item->iconId[0])
      catalogue->svg_midi_modes.drawElementsWithId(context, icon, item->iconId, kAlignCenter,
                                                   kNoColor, static_cast<float>(a));
    CRect label(icon);
    label.offset(1.1 * icon.getWidth(), 0);
    label.right = label.left + cell.getWidth() - icon.getWidth();
    drawHaloText(context, label, item->name, font, text, 0, 0, true);
  }
}

//------------------------------------------------------------------------------------------------
int32_t VLAnimatedView::codeAt(const CPoint& p) const {
  for (const auto& item : items) {
    const CRect& c = item->cellRect;
    // Right and bottom edges are excluded, so a point on the border of two touching cells belongs
    // to one of them.
    if (p.x >= c.left && p.x < c.right && p.y >= c.top && p.y < c.bottom)
      return static_cast<int32_t>(item->code);
  }
  return -1;
}

CMouseEventResult VLAnimatedView::onMouseDown(CPoint& where, const CButtonState&) {
  // A chooser fading out has been closed: a click on it (the second of a double click, say)
  // picks nothing.
  if (items.empty() || !open) return kMouseEventHandled;
  const int32_t code = codeAt(where);
  if (code < 0) return kMouseEventHandled;
  // The selection is stored before the listener is told, so the listener finds the new code. A
  // click on the tile already selected is reported as well.
  setAnimationMode(static_cast<uint32_t>(code));
  // This result tells the toolkit to send no further move or release events for the click.
  if (getListener() && notifyListenerMayStop()) return kMouseMoveEventHandledButDontNeedMoreEvents;
  return kMouseEventHandled;
}

CMouseEventResult VLAnimatedView::onMouseMoved(CPoint& where, const CButtonState&) {
  const int32_t code = codeAt(where);
  // Redraws only when the pointer enters another tile or leaves one, not at each move.
  if (code != hoveredCode) {
    hoveredCode = code;
    setDirty(true);
  }
  return kMouseEventHandled;
}
