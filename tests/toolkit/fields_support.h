// Helpers of the field and label tests: a help host that records what it is asked to toggle,
// a listener that records every notification, and key codes.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_ext.h"

namespace zd::test {

class RecordingHelpHost : public VLHelpHost {
 public:
  ~RecordingHelpHost() { withdrawHelpHost(); }
  VL_Help_View* helpView() override { return reinterpret_cast<VL_Help_View*>(this); }
  void viewWillDestroy(const VLExt*) override {}
  void toggleFor(VLExt* view, const VSTGUI::CPoint& anchor) override {
    toggles.emplace_back(view, anchor);
  }
  std::vector<std::pair<VLExt*, VSTGUI::CPoint>> toggles;
};

// Records "begin", "value <v>" and "end" in order.
class RecordingListener : public VSTGUI::IControlListener {
 public:
  void valueChanged(VSTGUI::CControl* c) override {
    values.push_back(c->getValue());
    log.push_back("value");
  }
  void controlBeginEdit(VSTGUI::CControl*) override { log.push_back("begin"); }
  void controlEndEdit(VSTGUI::CControl*) override { log.push_back("end"); }
  std::vector<float> values;
  std::vector<std::string> log;
};

inline VSTGUI::VstKeyCode charKey(char32_t c, VSTGUI::uint8 modifier = 0) {
  VSTGUI::VstKeyCode k;
  k.character = static_cast<VSTGUI::int32>(c);
  k.modifier = modifier;
  return k;
}
inline VSTGUI::VstKeyCode virtKey(VSTGUI::uint8 virt, VSTGUI::uint8 modifier = 0) {
  VSTGUI::VstKeyCode k;
  k.virt = virt;
  k.modifier = modifier;
  return k;
}

}  // namespace zd::test
