// The numeric field of the MIDI processing pages: a caption on the left, a bevelled number box
// with a linear display range and decimals, two small step arrows inside the field, and an
// activity display that tints the box from yellow to red. It is dragged and typed into like the
// editor's numeric field (a double-click opens the edit box; Escape discards, Return commits) and
// takes its colours from the trigger colour table. GUI thread only.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_drawtools.h"
#include "ui/toolkit/vl_ext.h"
#include "ui/toolkit/vl_numeric_text_edit_data.h"
#include "ui/toolkit/vl_text_edit.h"
#include "ui/toolkit/vl_timers.h"

class VLNumericTextEdit : public VLTextEdit,
                          public VLLabel,
                          public VLMeterTimer,
                          public dspTriggerColors {
 public:
  static constexpr int32_t kRepaintMs = 200;
  static constexpr int32_t kDecayMs = 120;
  // Trigger colours of the value text.
  static constexpr int kNormalColour = 1;
  static constexpr int kHoverColour = 2;
  static constexpr int kHighlightColour = 3;
  static constexpr int kDisabledColour = 5;

  VLNumericTextEdit(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                    float min, float max, int32_t precision, const char* caption, float baseUnit,
                    float fontSize, float boxWidth, float captionGap, VSTGUI::CColor captionColour,
                    VSTGUI::CColor boxColour, VSTGUI::CColor valueColour);
  VLNumericTextEdit(const VLNumericTextEdit& other);
  ~VLNumericTextEdit() override = default;

  // Shows min + v x (max - min) with the decimals, at once (also into an open edit box).
  void setValue(float value) override;
  void setTextHighlight(float value);
  // Enabled above 0.5; a disabled field ignores the mouse and draws darker.
  void setEnabled(float value);
  // One step of 1 / (|max - min| x (decimals + 1)); the listener is told even when the value is
  // already at its end. A range of one number does not step.
  void stepBy(int direction);
  double stepSize() const;

  // Laid out at every paint and press.
  VSTGUI::CRect arrowArea() const;
  VSTGUI::CRect upArrowRect() const;
  VSTGUI::CRect downArrowRect() const;
  VSTGUI::CRect numberBoxRect() const;
  // The colour the value text is drawn in now.
  VSTGUI::CColor valueTextColour() const;

  bool isHovered() const { return hovered; }
  bool isUpHovered() const { return upHovered; }
  bool isDownHovered() const { return downHovered; }
  bool isPressed() const { return pressed; }
  bool isTextHighlighted() const { return highlighted; }

  float min, max;
  int32_t precision;
  char caption[64] = {};
  float captionWidth = 0.f;  // 0: measured at the next paint
  float boxWidth;
  float captionGap;
  float fontSize;
  VSTGUI::CColor captionColour;
  VSTGUI::CColor boxColour;
  VSTGUI::CColor valueColour;
  int32_t alignment = 5;  // 5: box and arrows at the right, caption at the left
  bool arrowsShown = true;

  // Kit overrides.
  VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where,
                                      const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where,
                                         const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where,
                                          const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseCancel() override;
  VSTGUI::int32 onKeyDown(VSTGUI::VstKeyCode& keyCode) override;
  void commitText() override;
  VSTGUI::CRect platformGetSize() const override { return numberBoxRect(); }
  VSTGUI::CView* newCopy() const override { return new VLNumericTextEdit(*this); }
  void onAttached() override;
  void drawContent(VSTGUI::CDrawContext* context) override;
  void onLayoutChanged() override;

 private:
  void updateCaptionFont();
  void setFlag(bool& flag, bool state);
  void trackArrows(const VSTGUI::CPoint& where);
  void dragTo(const VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons);

  bool hovered = false;
  bool upHovered = false;
  bool downHovered = false;
  bool pressed = false;
  bool highlighted = false;
  zd::NumericDrag drag;
  bool dragChangedValue = false;
};
