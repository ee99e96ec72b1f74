// Helpers for button tests: a listener that records what it is told (and can act on it, for
// instance remove the control), and mouse and key gestures played straight at a view.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/gui/vstgui.h"

namespace zd::test {

class RecordingListener : public VSTGUI::IControlListener {
 public:
  void valueChanged(VSTGUI::CControl* control) override {
    values.push_back(control->getValue());
    events.push_back("changed");
    if (onChange) onChange(control);
  }
  void controlBeginEdit(VSTGUI::CControl*) override { events.push_back("begin"); }
  void controlEndEdit(VSTGUI::CControl*) override { events.push_back("end"); }
  int count() const { return static_cast<int>(values.size()); }

  std::vector<float> values;
  std::vector<std::string> events;
  std::function<void(VSTGUI::CControl*)> onChange;
};

// Gestures in the view's parent coordinates (what the frame hands a view).
inline VSTGUI::CMouseEventResult press(VSTGUI::CView* v, VSTGUI::CPoint p,
                                       VSTGUI::int32 buttons = VSTGUI::kLButton) {
  return v->onMouseDown(p, VSTGUI::CButtonState(buttons));
}
inline VSTGUI::CMouseEventResult release(VSTGUI::CView* v, VSTGUI::CPoint p,
                                         VSTGUI::int32 buttons = VSTGUI::kLButton) {
  return v->onMouseUp(p, VSTGUI::CButtonState(buttons));
}
inline VSTGUI::CMouseEventResult move(VSTGUI::CView* v, VSTGUI::CPoint p,
                                      VSTGUI::int32 buttons = 0) {
  return v->onMouseMoved(p, VSTGUI::CButtonState(buttons));
}
inline VSTGUI::CPoint centreOf(const VSTGUI::CView* v) { return v->getViewSize().getCenter(); }
inline VSTGUI::int32 key(VSTGUI::CView* v, VSTGUI::uint8 virt, VSTGUI::uint8 modifier = 0) {
  VSTGUI::VstKeyCode k;
  k.virt = virt;
  k.modifier = modifier;
  return v->onKeyDown(k);
}

}  // namespace zd::test
