// A control listener that records what the controls tell it: every report with the control's
// tag and value at that moment, and the begin and end of their edits.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/gui/vstgui.h"

namespace zd::test {

class ControlRecorder : public VSTGUI::IControlListener {
 public:
  struct Report {
    VSTGUI::CControl* control;
    int32_t tag;
    float value;
  };

  void valueChanged(VSTGUI::CControl* control) override {
    reports.push_back({control, control->getTag(), control->getValue()});
  }
  void controlBeginEdit(VSTGUI::CControl*) override { ++begins; }
  void controlEndEdit(VSTGUI::CControl*) override { ++ends; }

  std::vector<Report> reports;
  int begins = 0;
  int ends = 0;
};

}  // namespace zd::test
