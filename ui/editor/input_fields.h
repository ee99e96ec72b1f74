// The number fields of the input page. The toolkit's composite fields build their inner numeric
// field (and meter) again at every change of their size, so settings made on those children
// would be lost when the window is resized; these fields keep the editor's settings of their
// children and apply them to every new build.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_stacked_numeric_text_edit.h"
#include "ui/toolkit/vl_stacked_numeric_text_edit_no_arrows.h"

// The settings of a sub-input's number field's inner field.
struct NumberFieldLook {
  // Characters the user may type: 3 for numbers, 5 for note names ("C#-1").
  int32_t maxLength = VLBasicNumbericTextEdit::kDefaultMaxLength;
  // "ALL" at the top of the range.
  bool allOption = false;
};

// A channel, number, minimum or maximum field of a sub-input: caption above, arrows beside.
class InputNumberField : public VLStackedNumericTextEdit {
 public:
  InputNumberField(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                   float minimum, float maximum, const char* caption, float baseUnit);
  InputNumberField(const InputNumberField& other) = default;

  VSTGUI::CView* newCopy() const override { return new InputNumberField(*this); }
  void createChildren() override;
  // Applies the look to the inner field now (and to every later build).
  void applyLook();

  NumberFieldLook look;
};

// The settings of a level field's inner field and meter.
struct LevelFieldLook {
  VSTGUI::CColor barColour = kNoColor;
  VSTGUI::CColor backColour = kNoColor;
  int32_t meterStyle = -1;  // -1: the meter's own
  bool fixedDrag = false;   // a drag does not scale with the display range
  bool offText = false;     // "off" at the bottom of the range
  bool valueTip = false;
  float curveExponent = 0;    // 0: no value curve
  int32_t precisionBits = 0;  // 0: none
  const char* tipTitle = nullptr;
  const char* tipUnit = nullptr;
  int32_t helpPage = 0;  // the manual page of the inner field
};

// A level field of the input page (SMOOTH, RATE, TIME and the others): title above, meter below.
class InputLevelField : public VLStackedNumericTextEditNoArrows {
 public:
  // Inner text colour and hover colour of every level field.
  static constexpr VSTGUI::CColor kTextColour{255, 255, 255, 204};
  static constexpr VSTGUI::CColor kHoverColour{255, 255, 255, 255};

  InputLevelField(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                  float minimum, float maximum, int32_t precision, const char* title,
                  float baseUnit, VLTipMan* tipManager, VLHelpHost* helpView,
                  const LevelFieldLook& look);
  InputLevelField(const InputLevelField& other) = default;

  VSTGUI::CView* newCopy() const override { return new InputLevelField(*this); }
  void createChildren() override;
  void applyLook();

  // The field's tag (the container keeps its own copy privately).
  int32_t getTag() const { return fieldTag; }

  LevelFieldLook look;

 private:
  int32_t fieldTag;
};
