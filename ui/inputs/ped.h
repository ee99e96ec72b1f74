// The pedal view: the current input's controller drawn large, moved by the live positions the box
// reports, with up to three numbers on it, one per value the controller reports. A number is a
// value of the input's settings mapped to a display range (1..16 for a MIDI channel, say) or a
// text that the report decoder supplies ("ON", "OFF" or a number), optionally with a second line.
// It takes no mouse input. The editor places and configures it; the report decoder feeds it.
//
// The view paints nothing while no box is open or before the editor placed it. GUI thread only.
#pragma once
#include <cstdint>

#include "ui/artwork/path_container.h"
#include "ui/inputs/draw_pedals.h"
#include "ui/inputs/input_views.h"
#include "ui/toolkit/vl_view.h"

class Ped : public VLView, public DrawPedals, public SVGSupport, public PedalPictureView {
 public:
  static constexpr int kValues = 3;
  // Slot i (0..2) is the first line of value i + 1, slot i + 3 its second line.
  static constexpr int kTextSlots = 6;
  static constexpr int kTextSize = 20;  // 19 characters and the terminator
  static constexpr double kFontSize = 16;
  // The least gap between a value's two lines side by side, in font sizes.
  static constexpr double kLineGap = 0.25;
  // Where a value shows two lines: the least gap between two values' texts, and between a text
  // and the picture's side, in font sizes; and the smallest share of the font that a row too
  // wide for the picture shrinks to.
  static constexpr double kValueGap = 0.75;
  static constexpr double kSideMargin = 0.25;
  static constexpr double kLeastRowScale = 0.5;
  static constexpr VSTGUI::CColor kTextColour{255, 195, 90, 255};

  // textsShown: whether the numbers of values 1 and 2 are shown (value 3's starts hidden).
  Ped(const VSTGUI::CRect& rect, float baseUnit, bool textsShown);
  Ped(const Ped& other);
  Ped& operator=(const Ped&) = delete;
  ~Ped() override;

  VSTGUI::CView* newCopy() const override { return new Ped(*this); }
  void onAttached() override;
  void onLayoutChanged() override;
  void drawContent(VSTGUI::CDrawContext* context) override;

  // PedalPictureView.
  // Values 1 and 2 (normalised; -1 or less leaves one): a changed value drops its first-line
  // text, so that its number shows. With withLivePositions the values also move the picture.
  void setValues(float first, float second, bool withLivePositions) override;
  // Texts of values 1 and 2: "%d" of the number, or "ON" / "OFF" (number not 0 / 0) for a switch;
  // -1 leaves one. Redraws only when asked.
  void setValueTexts(int first, int second, bool asOnOff, bool redraw) override;
  // Positions 1 and 2 of the picture (the first at most 1; -1 or less leaves one); only while the
  // view is shown.
  void setLivePositions(float first, float second, bool redraw) override;
  void setSlotValue(int slot, float value) override;
  bool isShown() const override { return VLExt::isShown(); }
  int pedalKind() const override { return kind; }

  // The text of a slot 0..5, as for setValueTexts; nothing while the view draws.
  void setValueText(int slot, int number, bool asOnOff);
  // Empties a text slot 0..5.
  void clearValueText(int slot);
  // Empties the second line of sub-input 0..2 (slot 3 + sub-input): the text that a toggling
  // dual CC writes under its number.
  void clearOverrideText(int subInput) {
    if (subInput >= 0 && subInput < kValues) clearValueText(subInput + kValues);
  }
  // Whether value index 0..2 may show a second line (only a dual CC's function writes one): a
  // row keeps room for a second line only for such a value, or one that shows one. Every value
  // may until told otherwise.
  void setSecondLinePossible(int index, bool possible);
  bool isSecondLinePossible(int index) const {
    return index >= 0 && index < kValues && secondLinePossible[index];
  }
  // Value 1..3 by index 0..2, as setValues does for the first two.
  void setValue(int index, float value);
  // Position 1..3 by index 0..2 (a live event's sub-input n moves position n + 1).
  void setLivePosition(int index, float position, bool redraw);
  // The picture takes value index 0..2 of the input it shows at this position (0..1, held by
  // that input's jack): the position, and the value whose number shows, with no text that an
  // event of another input (or an earlier one) wrote. Shown or not; redraws.
  void takeInputPosition(int index, float position);
  // Display ranges of values 1 and 2 (-1 leaves one), and of any value by index.
  void setDisplayMaxima(float first, float second);
  void setDisplayMinima(float first, float second);
  void setDisplayRange(int index, float minimum, float maximum);
  void setValue2Shown(bool shown) { setTextShown(1, shown); }
  void setValue3Shown(bool shown) { setTextShown(2, shown); }
  // The kind to draw; the caller redraws.
  void setPedalKind(int pedalKind) { kind = pedalKind; }
  // Only the first number, centred: the switch pair drives one value.
  void setSingleValue(bool single);
  bool isSingleValue() const { return singleValue; }
  // Whether the first sub-input's type has a number to show (key strokes, transposing, System
  // Realtime and SysEx have none): off, value 1 shows neither its number nor its text.
  void setValueDisplay(bool on);
  bool isValueDisplayed() const { return valueDisplay; }
  // Whether the view draws value index 0..2 (its number or its text): shown, and one of the
  // kind's values that the function types leave visible.
  bool showsValue(int index) const;
  float displayMinimum(int index) const {
    return index >= 0 && index < kValues ? minima[index] : 0;
  }
  float displayMaximum(int index) const {
    return index >= 0 && index < kValues ? maxima[index] : 0;
  }
  void setBackColour(const VSTGUI::CColor& colour);
  // Places the view; it paints from then on.
  void place(const VSTGUI::CRect& rect);

  // The point on which text index 0..2 is centred, for a picture at picture; secondLine picks the
  // second line of a value that has one.
  VSTGUI::CPoint textAnchor(int index, const VSTGUI::CRect& picture, bool secondLine) const;
  // The number shown for value index 0..2 when its text is empty.
  int displayNumber(int index) const;

  // Read back.
  const char* valueText(int slot) const {
    return slot >= 0 && slot < kTextSlots ? texts[slot] : "";
  }
  float value(int index) const { return index >= 0 && index < kValues ? values[index] : 0.f; }
  float livePosition(int index) const {
    return index >= 0 && index < kValues ? positions[index] : 0.f;
  }
  bool isPlaced() const { return placed; }
  VSTGUI::CFontDesc* getFont() const { return font; }

 private:
  void setTextShown(int index, bool shown);
  bool hasSecondLine(int index) const {
    return index >= 0 && index < kValues && texts[index + kValues][0] != 0;
  }
  // The texts of the values shown, each centred on its place in the picture; where a value has
  // a second line, laid out as one row (drawRow).
  void drawValues(VSTGUI::CDrawContext* context, const VSTGUI::CRect& box,
                  const VSTGUI::CRect& picture);
  struct RowText;
  void drawRow(VSTGUI::CDrawContext* context, RowText* row, int count, const VSTGUI::CRect& box,
               const VSTGUI::CRect& picture);
  double rowScale(VSTGUI::CDrawContext* context, const RowText* row, int count,
                  const VSTGUI::CRect& picture) const;
  static char widestDigit(VSTGUI::CDrawContext* context);
  double widestText(VSTGUI::CDrawContext* context, int index, char widestDigit) const;
  // The number value index 0..2 shows at value (normalised) of its display range.
  int shownNumber(int index, float value) const;
  // Where a line of value index 0..2 is centred: the value's place when it has one line, or
  // that of its first or second line.
  enum class Line { Only, First, Second };
  VSTGUI::CPoint linePlace(int index, const VSTGUI::CRect& picture, Line line) const;
  VSTGUI::CRect drawPicture(VSTGUI::CDrawContext* context, const VSTGUI::CRect& view);

  int kind = 0;
  bool textShown[kValues] = {false, false, false};
  bool secondLinePossible[kValues] = {true, true, true};
  bool singleValue = false;
  bool valueDisplay = true;
  char texts[kTextSlots][kTextSize] = {};
  float values[kValues] = {0.f, 0.f, 0.f};
  float minima[kValues] = {0.f, 0.f, 0.f};
  float maxima[kValues] = {127.f, 127.f, 127.f};
  float positions[kValues] = {0.f, 0.f, 0.f};
  VSTGUI::CColor background{255, 255, 255, 255};
  VSTGUI::CFontDesc* font = nullptr;  // one reference held
  bool placed = false;
};
