// What the tests of the curve editor, the switch views, the activation overlay and the self-test
// view share: a help pop-up that records what it is asked to show, the codes a listener heard,
// mouse gestures with the clock moved on after each (two presses at one place within the
// double-click interval are a double-click), and a test-result row built byte by byte.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "device/model_layout.h"
#include "platform/gui/vstgui.h"
#include "tests/support/control_recorder.h"
#include "tests/support/mouse_script.h"
#include "tests/support/toolkit_frame.h"
#include "ui/toolkit/vl_ext.h"

namespace zd::test {

class HelpRecorder : public VLHelpHost {
 public:
  ~HelpRecorder() { withdrawHelpHost(); }
  VL_Help_View* helpView() override { return nullptr; }
  void viewWillDestroy(const VLExt*) override {}
  void toggleFor(VLExt* view, const VSTGUI::CPoint&) override { views.push_back(view); }
  std::vector<VLExt*> views;
};

// The codes a view reported: int(value x 127 + 0.5) of each report.
inline std::vector<int> reportedCodes(const ControlRecorder& r) {
  std::vector<int> codes;
  for (const auto& report : r.reports) codes.push_back(int(report.value * 127.f + 0.5f));
  return codes;
}

// Presses, drags and releases on a frame, the clock moved past the double-click interval after
// every release.
struct Gestures {
  ToolkitFrame& frame;
  MouseScript mouse{frame.frame};

  void press(const VSTGUI::CPoint& p, VSTGUI::int32 modifiers = 0) {
    mouse.down(p.x, p.y, VSTGUI::kLButton | modifiers);
  }
  void dragTo(const VSTGUI::CPoint& p, VSTGUI::int32 modifiers = 0) {
    mouse.move(p.x, p.y, VSTGUI::kLButton | modifiers);
  }
  void release(const VSTGUI::CPoint& p, VSTGUI::int32 buttons = VSTGUI::kLButton) {
    mouse.up(p.x, p.y, buttons);
    frame.clock.advance(1000);
  }
  void click(const VSTGUI::CPoint& p, VSTGUI::int32 buttons = VSTGUI::kLButton) {
    mouse.down(p.x, p.y, buttons);
    release(p, buttons);
  }
  void doubleClick(const VSTGUI::CPoint& p) {
    mouse.doubleClick(p.x, p.y);
    release(p);
  }
  void hover(const VSTGUI::CPoint& p) { mouse.move(p.x, p.y, 0); }
};

// A test-result row as a box sends it (the 60 bytes after byte 3 of its report).
struct RowBytes {
  std::array<uint8_t, 60> b{};

  RowBytes& label(const char* text) {
    std::memcpy(b.data(), text, std::min<size_t>(std::strlen(text), 32));
    return *this;
  }
  RowBytes& value(int32_t v) {
    le::put32(b.data() + 32, uint32_t(v));
    return *this;
  }
  RowBytes& average(float v) {
    le::put32(b.data() + 36, le::floatBits(v));
    return *this;
  }
  RowBytes& condition(float threshold, bool lessThan) {
    le::put32(b.data() + 40, le::floatBits(threshold));
    b[44] = lessThan ? 1 : 0;
    return *this;
  }
  RowBytes& flags(uint8_t f) {
    b[45] = f;
    return *this;
  }
  RowBytes& kind(uint16_t k) {
    le::put16(b.data() + 48, k);
    return *this;
  }
  RowBytes& range(uint16_t low, uint16_t high) {
    le::put16(b.data() + 50, low);
    le::put16(b.data() + 52, high);
    return *this;
  }
  RowBytes& twoDecimals(bool on) {
    b[54] = on ? 1 : 0;
    return *this;
  }
};

}  // namespace zd::test
