#include "ui/inputs/ped.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "device/selection.h"
#include "ui/artwork/catalogue.h"

using namespace VSTGUI;

Ped::Ped(const CRect& rect, float baseUnit, bool textsShown) : VLView(rect, baseUnit) {
  textShown[0] = textShown[1] = textsShown;
  setMouseEnabled(false);
}

Ped::Ped(const Ped& o)
    : VLView(o),
      DrawPedals(o),
      kind(o.kind),
      singleValue(o.singleValue),
      valueDisplay(o.valueDisplay),
      background(o.background),
      font(o.font),
      placed(o.placed) {
  std::copy(std::begin(o.textShown), std::end(o.textShown), textShown);
  std::copy(std::begin(o.secondLinePossible), std::end(o.secondLinePossible), secondLinePossible);
  std::memcpy(texts, o.texts, sizeof texts);
  std::copy(std::begin(o.values), std::end(o.values), values);
  std::copy(std::begin(o.minima), std::end(o.minima), minima);
  std::copy(std::begin(o.maxima), std::end(o.maxima), maxima);
  std::copy(std::begin(o.positions), std::end(o.positions), positions);
  if (font) font->remember();
}

Ped::~Ped() {
  if (font) font->forget();
  font = nullptr;
  artwork = nullptr;
}

void Ped::onAttached() {
  if (!font) font = new CFontDesc("Arial", kFontSize * getScaledUnit(), kNormalFace);
}

void Ped::onLayoutChanged() {
  if (font) font->setSize(kFontSize * getScaledUnit());
}

//------------------------------------------------------------------------------------------------
void Ped::setValueText(int slot, int number, bool asOnOff) {
  if (isDrawingView() || slot < 0 || slot >= kTextSlots) return;
  if (asOnOff)
    std::snprintf(texts[slot], kTextSize, "%s", number != 0 ? "ON" : "OFF");
  else
    std::snprintf(texts[slot], kTextSize, "%d", number);
  setDirty(true);
}

void Ped::clearValueText(int slot) {
  if (isDrawingView() || slot < 0 || slot >= kTextSlots || texts[slot][0] == 0) return;
  texts[slot][0] = 0;
  setDirty(true);
}

void Ped::setValueTexts(int first, int second, bool asOnOff, bool redraw) {
  if (isDrawingView()) return;
  const int numbers[2] = {first, second};
  for (int slot = 0; slot < 2; ++slot) {
    if (numbers[slot] == -1) continue;
    if (asOnOff)
      std::snprintf(texts[slot], kTextSize, "%s", numbers[slot] != 0 ? "ON" : "OFF");
    else
      std::snprintf(texts[slot], kTextSize, "%d", numbers[slot]);
  }
  if (redraw) setDirty(true);
}

void Ped::setValue(int index, float value) {
  if (index < 0 || index >= kValues || !(value > -1.f) || value == values[index]) return;
  values[index] = value;
  texts[index][0] = 0;  // the number shows again
  setDirty(true);
}

void Ped::setValues(float first, float second, bool withLivePositions) {
  setValue(0, first);
  setValue(1, second);
  if (withLivePositions && isShown()) setLivePositions(first, second, true);
}

void Ped::setSlotValue(int slot, float value) {
  if (slot == 0 || slot == 1) setValue(slot, value);
}

void Ped::setLivePosition(int index, float position, bool redraw) {
  if (!isShown() || index < 0 || index >= kValues) return;
  if (!(position > -1.f) || position == positions[index]) return;
  positions[index] = position;
  if (redraw) setDirty(true);
}

void Ped::takeInputPosition(int index, float position) {
  if (isDrawingView() || index < 0 || index >= kValues) return;
  const float p = std::clamp(std::isfinite(position) ? position : 0.f, 0.f, 1.f);
  positions[index] = values[index] = p;
  texts[index][0] = 0;
  texts[index + kValues][0] = 0;
  setDirty(true);
}

void Ped::setLivePositions(float first, float second, bool redraw) {
  if (!isShown()) return;
  setLivePosition(0, std::min(first, 1.f), redraw);
  setLivePosition(1, second, redraw);
}

void Ped::setDisplayRange(int index, float minimum, float maximum) {
  if (index < 0 || index >= kValues) return;
  if (minimum == minima[index] && maximum == maxima[index]) return;
  minima[index] = minimum;
  maxima[index] = maximum;
  setDirty(true);
}

void Ped::setDisplayMaxima(float first, float second) {
  if (first != -1.f) setDisplayRange(0, minima[0], first);
  if (second != -1.f) setDisplayRange(1, minima[1], second);
}

void Ped::setDisplayMinima(float first, float second) {
  if (first != -1.f) setDisplayRange(0, first, maxima[0]);
  if (second != -1.f) setDisplayRange(1, second, maxima[1]);
}

void Ped::setTextShown(int index, bool shown) {
  if (textShown[index] == shown) return;
  textShown[index] = shown;
  setDirty(true);
}

void Ped::setSecondLinePossible(int index, bool possible) {
  if (index < 0 || index >= kValues || secondLinePossible[index] == possible) return;
  secondLinePossible[index] = possible;
  setDirty(true);
}

void Ped::setSingleValue(bool single) {
  if (singleValue == single) return;
  singleValue = single;
  setDirty(true);
}

bool Ped::showsValue(int index) const {
  switch (index) {
    case 0: return textShown[0] && valueDisplay;
    case 1: return textShown[1] && valueCountOfPedalKind(kind) > 1 && !singleValue;
    case 2: return textShown[2] && (kind == 6 || kind == 7);
    default: return false;
  }
}

void Ped::setValueDisplay(bool on) {
  if (valueDisplay == on) return;
  valueDisplay = on;
  setDirty(true);
}

void Ped::setBackColour(const CColor& colour) {
  if (background == colour) return;
  background = colour;
  setDirty(true);
}

void Ped::place(const CRect& rect) {
  setViewRect(rect, true, true);
  placed = true;
  setDirty(true);
}

//------------------------------------------------------------------------------------------------
CPoint Ped::textAnchor(int index, const CRect& picture, bool secondLine) const {
  // The sustain pedal has one place for every value: the first value's second line decides.
  const bool split = kind == 1 ? hasSecondLine(0) : hasSecondLine(index);
  return linePlace(index, picture, !split ? Line::Only : secondLine ? Line::Second : Line::First);
}

CPoint Ped::linePlace(int index, const CRect& picture, Line line) const {
  float fx = 0.5f, fy = 0.5f, e = 0.f;
  switch (kind) {
    case 0:
      fx = 0.33f;
      fy = 0.71f;
      break;
    case 1:
      fx = 0.25f;
      e = 0.07f;
      break;
    case 2:
      fx = 0.095f;
      fy = 0.55f;
      break;
    case 3:
    case 8:
      if (singleValue) {
        fy = 0.7f;
      } else if (index == 0 || index == 1) {
        fx = index == 0 ? 0.23f : 0.77f;
        fy = 0.7f;
        e = 0.1f;
      }
      break;
    case 4:
      fx = 0.552f;
      fy = 0.2f;
      break;
    case 5:
      if (index >= 0) {
        fx = index == 0 ? 0.23f : 0.7f;
        fy = 0.785f;
      }
      break;
    case 6:
      if (index >= 0 && index < kValues) {
        fx = index == 0 ? 0.15f : index == 1 ? 0.5f : 0.85f;
        fy = 0.74f;
        e = 0.045f;
      }
      break;
    case 7:
      if (index >= 0 && index < kValues) {
        fx = index == 0 ? 0.19f : index == 1 ? 0.49f : 0.81f;
        fy = 0.82f;
        e = 0.045f;
      }
      break;
    default: break;
  }
  if (line == Line::First) fx -= e;
  if (line == Line::Second) fx += e;
  return relativePoint(picture, fx, fy);
}

int Ped::displayNumber(int index) const {
  return index >= 0 && index < kValues ? shownNumber(index, values[index]) : 0;
}

int Ped::shownNumber(int index, float value) const {
  const float n = (maxima[index] - minima[index]) * value + minima[index] + 0.5f;
  // Truncated toward zero; what no int can hold shows as 0.
  return n > -2e9f && n < 2e9f ? static_cast<int>(n) : 0;
}

CRect Ped::drawPicture(CDrawContext* context, const CRect& view) {
  if (!artwork) return CRect();
  switch (kind) {
    case 0: return drawContinuousPedal(context, view, positions[0]);
    case 1: return drawSustainPedal(context, view, positions[0]);
    case 2: return drawHiHatPedal(context, view, positions[0]);
    case 3: return drawFootswitch(context, view, positions[0], positions[1]);
    case 4: return drawSoftPot(context, view, positions[0]);
    case 5:
      // Its knob pictures may still be missing: try again until they are there.
      if (!artwork->svg_encoder_base.isBuilt()) setDirty(true);
      return drawEncoder(context, view, positions[0], positions[1]);
    case 6:
    case 7:
    case 8: {
      CRect picture;
      if (!drawComposite(context, view, kind, positions[0], positions[1], positions[2], &picture))
        setDirty(true);
      return picture;
    }
    default: return CRect();
  }
}

// One value's text in the picture: its first line and, when it has one, its second, with the
// places the picture gives them (the same place for both without a second line).
struct Ped::RowText {
  int index;  // the value's, 0..2
  char number[16];
  const char* lines[2];
  double widths[2];  // at the font's own size
  CPoint places[2];
  bool packed;  // its lines lie closer than they are wide: side by side about the value's place
  double left;
  bool isPacked(double lineGap) const {
    return places[1].x - places[0].x < (widths[0] + widths[1]) / 2 + lineGap;
  }
  // The row's width of the value with the font scaled by scale.
  double width(double scale, double lineGap) const {
    const double text = scale * (widths[0] + widths[1]);
    if (!lines[1]) return text;
    return packed ? text + lineGap : places[1].x - places[0].x + text / 2;
  }
};

void Ped::drawValues(CDrawContext* context, const CRect& box, const CRect& picture) {
  RowText row[kValues];
  int count = 0;
  bool secondLines = false;
  const double lineGap = kLineGap * kFontSize * getScaledUnit();
  for (int i = 0; i < kValues; ++i) {
    if (!showsValue(i)) continue;
    RowText& t = row[count];
    t.index = i;
    t.lines[0] = texts[i];
    t.lines[1] = texts[i][0] != 0 && hasSecondLine(i) ? texts[i + kValues] : nullptr;
    if (texts[i][0] == 0) {
      std::snprintf(t.number, sizeof t.number, "%d", displayNumber(i));
      t.lines[0] = t.number;
    }
    t.places[0] = textAnchor(i, picture, false);
    t.places[1] = t.lines[1] ? textAnchor(i, picture, true) : t.places[0];
    t.widths[0] = context->getStringWidth(t.lines[0]);
    t.widths[1] = t.lines[1] ? context->getStringWidth(t.lines[1]) : 0;
    t.packed = t.lines[1] && t.isPacked(lineGap);
    secondLines = secondLines || t.lines[1] != nullptr;
    ++count;
  }
  if (secondLines) return drawRow(context, row, count, box, picture);
  for (int i = 0; i < count; ++i)
    context->drawString(row[i].lines[0], centerRectAt(box, row[i].places[0].x, row[i].places[0].y),
                        kCenterText, true);
}

// The font's share for a row of these values: the same for every row of the kind at this size
// and these functions, whatever the values read, so that a number that changes never resizes
// the others. It is the share at which the widest row the values can make fits the picture:
// every value that may show a second line with two, the others (a pitch bend's) with one, each
// line as wide as the widest text the value can show (widestText).
double Ped::rowScale(CDrawContext* context, const RowText* row, int count,
                     const CRect& picture) const {
  if (picture.getWidth() <= 0) return 1;  // no picture yet (its artwork still building)
  const double unit = kFontSize * getScaledUnit();
  const double lineGap = kLineGap * unit;
  // The row's width is textWidth x scale + fixed.
  double textWidth = 0, fixed = 2 * kSideMargin * unit + (count - 1) * kValueGap * unit;
  const char digit = widestDigit(context);
  for (int i = 0; i < count; ++i) {
    RowText widest = row[i];
    const double widestLine = widestText(context, row[i].index, digit);
    if (row[i].lines[1] || isSecondLinePossible(row[i].index)) {
      widest.lines[1] = widest.number;  // any text: the value has a second line
      for (int line = 0; line < 2; ++line) {
        widest.places[line] =
            linePlace(row[i].index, picture, line == 0 ? Line::First : Line::Second);
        widest.widths[line] = std::max(widestLine, row[i].widths[line]);
      }
      widest.packed = widest.isPacked(lineGap);
    } else {
      widest.widths[0] = std::max(widestLine, row[i].widths[0]);
      widest.widths[1] = 0;
      widest.packed = false;
    }
    textWidth += widest.width(1, lineGap) - widest.width(0, lineGap);
    fixed += widest.width(0, lineGap);
  }
  if (textWidth <= 0 || textWidth + fixed <= picture.getWidth()) return 1;
  return std::max(kLeastRowScale, (picture.getWidth() - fixed) / textWidth);
}

// The digit the font draws widest.
char Ped::widestDigit(CDrawContext* context) {
  char widest = '0';
  double widestWidth = 0;
  for (char digit = '0'; digit <= '9'; ++digit) {
    const char text[] = {digit, 0};
    const double width = context->getStringWidth(text);
    if (width > widestWidth) {
      widestWidth = width;
      widest = digit;
    }
  }
  return widest;
}

// The widest text that value index can show, at the font's own size: a number of its display
// range (a pitch bend's "16383") or a MIDI value of three digits, each digit drawn as the widest
// (widestDigit), and "OFF" for a value that shows ON or OFF.
double Ped::widestText(CDrawContext* context, int index, char widestDigit) const {
  // The width of a number of as many digits as n, and its sign, all in the widest digit.
  auto widthLike = [&](int n) {
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%d", n);
    for (int k = 0; k < length; ++k)
      if (text[k] >= '0' && text[k] <= '9') text[k] = widestDigit;
    return double(context->getStringWidth(text));
  };
  double widest = widthLike(127);
  if (index >= 0 && index < kValues) {
    // The numbers between the range's ends have no more digits than the ends.
    widest =
        std::max({widest, widthLike(shownNumber(index, 0.f)), widthLike(shownNumber(index, 1.f))});
    if (std::strcmp(texts[index], "ON") == 0 || std::strcmp(texts[index], "OFF") == 0)
      widest = std::max(widest, double(context->getStringWidth("OFF")));
  }
  return widest;
}

// A value's two lines side by side never touch, and stay inside the picture with the values
// apart, so that each value's pair reads as one: each value keeps the picture's places for its
// lines, or, where they lie closer than the lines are wide, its lines stand the line gap apart
// about the value's place; the values then move as little as keeps them the value gap apart
// and the row inside the picture. A row that the picture cannot hold so is drawn in a smaller
// font (rowScale), the gaps staying as they are.
void Ped::drawRow(CDrawContext* context, RowText* row, int count, const CRect& box,
                  const CRect& picture) {
  const double unit = kFontSize * getScaledUnit();
  const double lineGap = kLineGap * unit;
  const double valueGap = kValueGap * unit;
  const double margin = kSideMargin * unit;
  // Without a picture yet (its artwork still building) the texts keep their places.
  const bool fit = picture.getWidth() > 0;
  const double scale = rowScale(context, row, count, picture);

  for (int i = 0; i < count; ++i) {
    RowText& t = row[i];
    const double centre = (t.places[0].x + t.places[1].x) / 2;
    t.left =
        t.packed ? centre - t.width(scale, lineGap) / 2 : t.places[0].x - scale * t.widths[0] / 2;
  }
  // Left to right by an order of their own: a value's first line may point into its own entry.
  int order[kValues];
  for (int i = 0; i < count; ++i) {
    int at = i;
    for (; at > 0 && row[order[at - 1]].left > row[i].left; --at) order[at] = order[at - 1];
    order[at] = i;
  }
  double least = fit ? picture.left + margin : -1e9;
  for (int i = 0; i < count; ++i) {
    RowText& t = row[order[i]];
    t.left = std::max(t.left, least);
    least = t.left + t.width(scale, lineGap) + valueGap;
  }
  double most = fit ? picture.right - margin : 1e9;
  for (int i = count - 1; i >= 0; --i) {
    RowText& t = row[order[i]];
    t.left = std::min(t.left, most - t.width(scale, lineGap));
    most = t.left - valueGap;
  }

  if (scale < 1) context->setFont(font, font->getSize() * scale);
  for (int i = 0; i < count; ++i) {
    const RowText& t = row[i];
    const double y = t.places[0].y;
    context->drawString(t.lines[0], centerRectAt(box, t.left + scale * t.widths[0] / 2, y),
                        kCenterText, true);
    if (t.lines[1]) {
      const double right = t.left + t.width(scale, lineGap);
      context->drawString(t.lines[1], centerRectAt(box, right - scale * t.widths[1] / 2, y),
                          kCenterText, true);
    }
  }
}

void Ped::drawContent(CDrawContext* context) {
  if (deviceCount.load() <= 0 || !placed) return;
  const CRect view = getViewSize();
  context->setFillColor(background);
  context->drawRect(view, kDrawFilled);

  const CRect textBox = scaleRect(view, 0.5, 0.55, kAlignTopLeft);
  const CRect picture = drawPicture(context, view);

  if (!font) onAttached();
  context->setFont(font);
  context->setFontColor(kTextColour);
  drawValues(context, textBox, picture);
}
