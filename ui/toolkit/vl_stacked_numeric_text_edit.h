// The numeric field with its caption above it and step arrows left and right of it (the MIDI
// channel field "CHANNEL": 1 to 16 and "ALL"). A press anywhere below the caption goes to the
// field.
#pragma once

#include "ui/toolkit/vl_combination_text_edit.h"

class VLStackedNumericTextEdit : public VLCombinationTextEdit {
 public:
  using VLCombinationTextEdit::VLCombinationTextEdit;

  VSTGUI::CView* newCopy() const override { return new VLStackedNumericTextEdit(*this); }
  void createChildren() override;
};
