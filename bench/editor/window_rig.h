// The plug-in's window as the editor benchmarks drive it: the plug-in object that owns the device
// link, simulated boxes on the simulated bus with the HID I/O thread running, and the window open
// offscreen at a UI scale with the boxes' answers shown. One rig at a time per process: the HID
// manager is process-wide.
#pragma once
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

#include "device/hid_platform.h"
#include "device/selection.h"
#include "plugin/a_gain.h"
#include "plugin/plugin_entry.h"
#include "plugin/plugin_state.h"
#include "sim/sim_box.h"
#include "sim/sim_bus.h"
#include "ui/editor/editor.h"

namespace zd::bench {

using Clock = std::chrono::steady_clock;

// CPU time of the calling thread, in milliseconds.
inline double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

class WindowRig {
 public:
  struct Box {
    int model;
    FirmwareVersion firmware{2, 9, 4, 0};
  };
  // The boxes take the units (enclosure colours) 0, 1, 2 ... in order.
  explicit WindowRig(const std::vector<Box>& boxes, float uiScale = 1.f) {
    hidManager().setBus(&bus_);
    for (size_t i = 0; i < boxes.size(); ++i) {
      boxes_.push_back(zd::sim::SimBox::make(boxes[i].model, int(i), boxes[i].firmware));
      boxes_.back()->attach(&bus_);
      bus_.plug(boxes_.back());
    }
    installEditorFactory();
    effect_ = pluginEntry(&host);
    if (!effect_) return;
    setPluginUiScale(uiScale);
    call(effOpen);
    call(effMainsChanged, 1);
    const int expected = std::min<int>(int(boxes.size()), kMaxOpenDevices);
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (deviceCount.load() != expected && Clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    editor_ = dynamic_cast<Editor*>(static_cast<AGain*>(effect_->object)->pluginEditor());
    if (!editor_ || !editor_->openOffscreen()) {
      editor_ = nullptr;
      return;
    }
    settle();
  }
  ~WindowRig() {
    if (effect_) {
      call(effEditClose);
      call(effMainsChanged, 0);
      call(effClose);
    }
    hidManager().setBus(nullptr);
    setPluginUiScale(1.f);
  }
  WindowRig(const WindowRig&) = delete;
  WindowRig& operator=(const WindowRig&) = delete;

  Editor* editor() const { return editor_; }
  zd::sim::SimBox& box(size_t i = 0) { return *boxes_[i]; }
  size_t boxCount() const { return boxes_.size(); }
  void idle() { call(effEditIdle); }

  // Idles every 2 ms until no box has an answer waiting, the ring is empty and a few idles more
  // ran; false after ten seconds.
  bool settle() {
    const auto end = Clock::now() + std::chrono::seconds(10);
    int quiet = 0;
    while (quiet < 5) {
      idle();
      bool answered = hidManager().packetRing.empty();
      for (const auto& b : boxes_)
        if (b->pendingReports() > 0) answered = false;
      quiet = answered ? quiet + 1 : 0;
      if (Clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // Idles every 2 ms until the condition holds; false after ten seconds.
  template <class Condition>
  bool idleUntil(Condition condition) {
    const auto end = Clock::now() + std::chrono::seconds(10);
    for (;;) {
      idle();
      if (condition()) return true;
      if (Clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // Waits, without idling, until the box's queued reports are all in the packet ring.
  bool waitForRing(size_t box = 0) {
    const auto end = Clock::now() + std::chrono::seconds(2);
    while (boxes_[box]->pendingReports() > 0 || hidManager().packetRing.empty()) {
      if (Clock::now() > end) return false;
      std::this_thread::yield();
    }
    return true;
  }

  // A hash of the back buffer's pixels over a view.
  uint64_t pixelsOf(VSTGUI::CView* view) const {
    cairo_surface_t* surface = editor_->getFrame()->getBackBuffer();
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    VSTGUI::CRect r = view->getViewSize();
    VSTGUI::CPoint origin(r.left, r.top);
    view->localToFrame(origin);
    const int x0 = std::max(0, int(origin.x)), y0 = std::max(0, int(origin.y));
    const int x1 = std::min(cairo_image_surface_get_width(surface), x0 + int(r.getWidth()));
    const int y1 = std::min(cairo_image_surface_get_height(surface), y0 + int(r.getHeight()));
    uint64_t hash = 1469598103934665603ull;
    for (int y = y0; y < y1; ++y)
      for (int x = x0 * 4; x < x1 * 4; ++x) hash = (hash ^ data[y * stride + x]) * 1099511628211ull;
    return hash;
  }

 private:
  static intptr_t host(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
  }
  void call(int32_t opcode, intptr_t value = 0) {
    effect_->dispatcher(effect_, opcode, 0, value, nullptr, 0.f);
  }

  zd::sim::SimBus bus_;
  std::vector<std::shared_ptr<zd::sim::SimBox>> boxes_;
  AEffect* effect_ = nullptr;
  Editor* editor_ = nullptr;
};

}  // namespace zd::bench
