// The check-box numeric field with an option switch titled "Operation" between the check box and
// the field (the Transformer's "Transpose" / "Set equal to" choice). Every change of a child other
// than the check box is reported once more after its own report: that is how the option switch
// reaches the listener, and a change of the field reaches it twice.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/toolkit/vl_check_box_numeric_text_edit.h"
#include "ui/toolkit/vl_multi_value_switch.h"

class VLCheckBoxNumericTextEditWithOption : public VLCheckBoxNumericTextEdit {
 public:
  using VLCheckBoxNumericTextEdit::VLCheckBoxNumericTextEdit;

  VSTGUI::CView* newCopy() const override { return new VLCheckBoxNumericTextEditWithOption(*this); }
  void createChildren() override;
  void childrenRemoved() override;
  void valueChanged(VSTGUI::CControl* control) override;
  void setDimmed(bool dimmed) override;
  // As the check-box field; the option switch is enabled while checked.
  void setChecked(bool on) override;
  void setEnabled(bool on) override;

  // Adds an entry to the option switch, now and whenever the children are built again; false
  // when the switch already has eight.
  bool addOption(const char* name, const char* text, uint8_t value);
  VLMultiValueSwitch* getOptionSwitch() const { return optionSwitch; }

 private:
  struct Option {
    std::string name;
    std::string text;
    uint8_t value;
  };

  VLMultiValueSwitch* optionSwitch = nullptr;
  std::vector<Option> options;
};
