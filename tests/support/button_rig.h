// Helpers for button tests: a listener that records what it is told (and can act on it, for
// instance remove the control), and mouse and key gestures played straight at a view.
#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/gui/vstgui.h"
#include "tests/support/toolkit_frame.h"
#include "ui/toolkit/vl_ext.h"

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

// A help host that records what it is asked to show; registered with the frame for its life.
class HelpRecorder : public VLHelpHost {
 public:
  explicit HelpRecorder(VSTGUI::CFrame* frame) : frame_(frame) {
    VLExt::registerHelpView(frame, this);
  }
  ~HelpRecorder() {
    VLExt::registerHelpView(frame_, nullptr);
    withdrawHelpHost();
  }
  VL_Help_View* helpView() override { return reinterpret_cast<VL_Help_View*>(this); }
  void viewWillDestroy(const VLExt*) override {}
  void toggleFor(VLExt* view, const VSTGUI::CPoint& anchor) override {
    targets.push_back(view);
    anchors.push_back(anchor);
  }
  int toggles() const { return static_cast<int>(targets.size()); }

  std::vector<VLExt*> targets;
  std::vector<VSTGUI::CPoint> anchors;

 private:
  VSTGUI::CFrame* frame_;
};

// The largest red channel inside the rect (window pixels).
inline int brightestRed(ToolkitFrame& f, const VSTGUI::CRect& r) {
  int best = 0;
  for (int y = static_cast<int>(r.top); y < r.bottom; ++y)
    for (int x = static_cast<int>(r.left); x < r.right; ++x)
      best = std::max(best, static_cast<int>(f.pixel(x, y).red));
  return best;
}

}  // namespace zd::test
