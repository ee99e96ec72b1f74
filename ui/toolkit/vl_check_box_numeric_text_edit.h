// The numeric field behind a check box that switches the setting off: the check box with the
// caption on the left half, the field on the right half; while unchecked an off-label stands in
// place of the field. A change of the field or an arrow while unchecked first switches the check
// box on and reports it, then reports the change.
#pragma once
#include <cstddef>

#include "ui/toolkit/vl_combination_text_edit.h"
#include "ui/toolkit/vl_text_label.h"

class VLCheckBoxNumericTextEdit : public VLCombinationTextEdit {
 public:
  static constexpr size_t kOffTextSize = 128;  // at most 127 characters

  VLCheckBoxNumericTextEdit(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener,
                            int32_t tag, float min, float max, int32_t precision,
                            const char* caption, float baseUnit, float fontSize,
                            VLTipMan* tipManager);
  VLCheckBoxNumericTextEdit(const VLCheckBoxNumericTextEdit& other);

  VSTGUI::CView* newCopy() const override { return new VLCheckBoxNumericTextEdit(*this); }
  void createChildren() override;
  void childrenRemoved() override;
  void valueChanged(VSTGUI::CControl* control) override;
  // As the combination, but the field shows only while checked and the off-label only while not.
  void setShown(bool shown) override;

  // The check box on or off: on enables the field and the arrows and shows the field; off shows
  // the off-label instead of the field.
  virtual void setChecked(bool on);
  bool isChecked() const;
  // Enables or disables the check box, the field and the arrows; switching on with
  // dimWhenUnchecked dims the container exactly when the check box is off.
  virtual void setEnabled(bool on);
  // Shown while unchecked (at most 127 characters).
  void setOffText(const char* text);
  const char* getOffText() const { return offText; }

  VLTextButton* getCheckBox() const { return captionButton; }
  VLTextLabel* getOffLabel() const { return offLabel; }

  // The container is dimmed while the check box is off.
  bool dimWhenUnchecked = true;

 protected:
  // Builds the panel, the check box over checkRect, the view between (when given), and the field,
  // the off-label and the arrows over the right half.
  void buildChildren(const VSTGUI::CRect& checkRect, VSTGUI::CView* between = nullptr);
  // Reports the change of a child other than the check box, after switching the check box on.
  void routeWithCheckBox(VSTGUI::CControl* control);

  VLTextLabel* offLabel = nullptr;
  char offText[kOffTextSize] = "off";
};
