// The editor's numeric field: a normalised value 0..1 shown as a number of a display range (with
// the optional "ALL" and "off" positions, a power curve and note names), changed by typing after
// a double-click, by dragging up and down (Shift for fine steps), by the wheel and by the Up and
// Down keys while it has the focus. A value tip titled "Value" follows the pointer, and an
// activity flash can light the number box. GUI thread only.
#pragma once
#include <cstdint>
#include <string>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_ext.h"
#include "ui/toolkit/vl_numeric_text_edit_data.h"
#include "ui/toolkit/vl_text_edit.h"
#include "ui/toolkit/vl_timers.h"
#include "ui/toolkit/vl_tooltip.h"

class VLBasicNumbericTextEdit : public VLTextEdit,
                                public VLNumericTextEditData,
                                public VLLabel,
                                public VLMeterTimer,
                                public VLTipExt,
                                public VLViewExt,
                                public VLPrecisionExt {
 public:
  static constexpr int32_t kDefaultMaxLength = 3;
  static constexpr int32_t kFlashStartMs = 200;
  static constexpr int32_t kFlashDecayMs = 120;
  // A drag's speed without dragByRange: as for a range of 75.
  static constexpr int32_t kFixedDragRange = 75;

  VLBasicNumbericTextEdit(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener,
                          int32_t tag, float min, float max, int32_t precision, const char* caption,
                          float baseUnit, float fontSize, float boxWidth, VSTGUI::CColor backColour,
                          VSTGUI::CColor textColour, VLTipMan* tipManager, VLHelpHost* helpView);
  VLBasicNumbericTextEdit(const VLBasicNumbericTextEdit& other);
  ~VLBasicNumbericTextEdit() override;

  // While the edit box is open the value is parked and applied at the next draw; otherwise it is
  // shown (as a note name when noteNames is on and note numbers are not asked for).
  void setValue(float value) override;
  // The control's limits; the value is brought into them and shown again.
  void setMin(float value) override;
  void setMax(float value) override;
  // Stores the step bits: when not 0, one wheel step is 1 / 2^(bits - 1) and a drag compares
  // values quantised to 2^bits.
  void setPrecision(uint8_t bits);
  // Shows the text of a value (not the note name).
  void setTextFromValue(float value);
  void setAllOption(bool on);
  // Green text while above 0.5.
  void setTextHighlight(float value);
  // The activity flash in one colour; kNoColor (the default) blends it from yellow toward red by
  // the flash's value.
  void setFlashColour(const VSTGUI::CColor& colour) { flashColour = colour; }
  const VSTGUI::CColor& getFlashColour() const { return flashColour; }
  // Enabled above 0.5; a disabled field takes no mouse input.
  void setEnabled(float value);
  // One step up or down; the listener is told when the value changed.
  void stepUp();
  void stepDown();
  // The note (normalised: note / 127) of a typed name, or -1 after showing "Invalid Input".
  float parseNoteName(const char* text);
  void showInvalidInput();

  // The number the value shows, the number box (the edit box opens in its inner part) and the
  // text colour for the present state.
  double getDisplayValue() const { return displayValue(getValue()); }
  VSTGUI::CRect numberBoxRect() const;
  VSTGUI::CRect textBoxRect() const;
  void refreshTextColour();
  bool isTextHighlighted() const { return textHighlighted; }
  bool isFineDrag() const { return drag.fine; }

  // Shown instead of the value while not empty (at most 15 characters).
  char displayOverride[16] = {};
  bool dragChangedValue = false;

  // Kit overrides.
  VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where,
                                      const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where,
                                         const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseEntered(VSTGUI::CPoint& where,
                                           const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where,
                                          const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseCancel() override;
  bool onWheel(const VSTGUI::CPoint& where, const VSTGUI::CMouseWheelAxis& axis,
               const float& distance, const VSTGUI::CButtonState& buttons) override;
  // Escape puts the shown text back and closes, Return commits; without an open edit box Up and
  // Down step the value.
  VSTGUI::int32 onKeyDown(VSTGUI::VstKeyCode& keyCode) override;
  void commitText() override;
  VSTGUI::CRect platformGetSize() const override { return textBoxRect(); }
  VSTGUI::CView* newCopy() const override { return new VLBasicNumbericTextEdit(*this); }
  void drawContent(VSTGUI::CDrawContext* context) override;
  void onLayoutChanged() override;

 protected:
  void step(bool up);
  // The hover state and the value tip of a pointer at the point.
  void trackPointer(const VSTGUI::CPoint& where);
  void dragTo(const VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons);
  // Ends the begin-edit of a press.
  void endPressEdit();

  StepImageCache stepImages;
  VSTGUI::SharedPointer<VSTGUI::CGraphicsPath> flashPath;
  VSTGUI::CRect flashPathRect;
  VSTGUI::CPoint pressPoint;
  bool textHighlighted = false;
  VSTGUI::CColor flashColour = kNoColor;
  bool pressEditOpen = false;  // a press told the listener it began an edit
};
