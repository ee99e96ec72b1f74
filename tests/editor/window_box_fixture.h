// The window end to end with one simulated box, by default of the extended line: a ZDXN4 (model
// 8: four inputs, Transformer instances, key strokes, SysEx) with firmware 2.9.4, its first input
// active and current; the plug-in's window, or the standalone program's when the options say so.
// Helpers set the input's controller kind and configuration on the box, as a user of the box
// would, and let the window show what the box answers.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "device/command.h"
#include "device/selection.h"
#include "tests/support/editor_harness.h"
#include "ui/editor/editor.h"
#include "ui/inputs/cubic_curve_with_waveform.h"
#include "ui/inputs/input_type.h"
#include "ui/inputs/ped.h"
#include "ui/inputs/ped_selector.h"
#include "ui/inputs/zan_selector.h"
#include "ui/inputs/zandrel_device.h"
#include "ui/toolkit/vl_ext.h"

namespace zd::test {

inline bool shown(const VSTGUI::CView* view) {
  if (auto* ext = dynamic_cast<const VLExt*>(view)) return ext->isShown();
  return view && view->isVisible();
}

class WindowBoxTest : public ::testing::Test {
 public:
  static constexpr int kExtendedModel = 8;   // ZDXN4
  static constexpr int kFirstLineModel = 1;  // ZDT: the older routing page, no instances

  WindowBoxTest() = default;
  // A window of another UI scale, or the standalone program's.
  explicit WindowBoxTest(const EditorHarness::Options& options)
      : h(options), standalone_(options.standalone) {}

  void start(FirmwareVersion firmware = {2, 9, 4, 0}, int model = kExtendedModel) {
    box = h.plug(model, 1, firmware);
    ASSERT_TRUE(h.start());
    ASSERT_TRUE(h.settle());
    ASSERT_EQ(highlightedBoxIcon(), 0);
    // The plug-in's window asks to activate the input (the standalone program's never does).
    if (standalone_) return;
    h.click("AIN");
    ASSERT_TRUE(h.idleUntil([&] { return e().activationOverlay == nullptr; }));
    ASSERT_TRUE(h.settle());
  }
  Editor& e() { return h.editor(); }
  // A command to the box's first input, as the editor sends it.
  void send(CommandCode code, float value, uint8_t extra = 0) {
    sendDeviceCommand(code, value, 0, 0, false, extra);
  }
  // The box's first input takes a controller kind; the box answers with the new kind and the
  // input's configuration for it.
  void setKind(int kind) {
    send(CommandCode::SetInputType, float(kind) / 127.f);
    ASSERT_TRUE(h.idleUntil([&] { return e().pedalView->pedalKind() == kind; }));
    ASSERT_TRUE(h.settle());
  }
  // The input's configuration asked for again, as the page does when the input is chosen.
  void refreshInput() {
    box->clearWritten();
    e().selectInput(0.f);
    ASSERT_TRUE(h.waitForCommand(*box, CommandCode::RefreshInput));
    ASSERT_TRUE(h.settle());
  }
  // A press and release at the view's centre, as the user clicks it.
  void clickView(VSTGUI::CView* view) {
    ASSERT_TRUE(view);
    VSTGUI::CPoint p = view->getViewSize().getCenter();
    p = view->localToFrame(p);
    h.frame()->onMouseDown(p, VSTGUI::CButtonState(VSTGUI::kLButton));
    h.frame()->onMouseUp(p, VSTGUI::CButtonState(VSTGUI::kLButton));
  }
  // A kind with its first sub-input's function type, shown.
  void configure(int kind, int type) {
    ASSERT_NO_FATAL_FAILURE(setKind(kind));
    send(CommandCode::SetFunctionType, float(type) / 127.f);
    ASSERT_NO_FATAL_FAILURE(refreshInput());
  }

  EditorHarness h;
  std::shared_ptr<sim::SimBox> box;

 private:
  bool standalone_ = false;
};

}  // namespace zd::test
