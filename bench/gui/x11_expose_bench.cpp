// Time from an X expose of a whole 500 x 300 window to its pixels being updated on the server:
// the expose arrives, the frame's back buffer is copied to the window (after drawing the frame
// again when it is dirty) and the server has handled every request of the copy.
#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <cstdlib>

#include "platform/gui/vstgui.h"
#include "platform/gui/x11/x11_platform.h"

using namespace VSTGUI;

namespace {

// A frame full of drawing: panels with gradients, labels and round rectangles.
class Panel : public CView {
 public:
  Panel(const CRect& r, int i) : CView(r), i_(i) {}
  void draw(CDrawContext* ctx) override {
    CRect r = getViewSize();
    SharedPointer<CGraphicsPath> path = owned(ctx->createRoundRectGraphicsPath(r, 6));
    SharedPointer<CGradient> g =
        owned(CGradient::create(0, 1, CColor(40, 40 + i_ * 8, 120, 255), CColor(10, 10, 30, 255)));
    ctx->fillLinearGradient(path, *g, r.getTopLeft(), r.getBottomLeft());
    ctx->setFont(kNormalFont);
    ctx->setFontColor(kWhiteCColor);
    ctx->drawString("Pedal", r, kCenterText);
  }

 private:
  int i_;
};

struct Scene {
  CFrame* frame = nullptr;
  zd::x11::X11Window* window = nullptr;

  bool open() {
    zd::x11::installPlatform();
    frame = new CFrame(CRect(0, 0, 500, 300), nullptr);
    frame->setBackgroundColor(CColor(0x00, 0x78, 0xd7, 0xff));
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 8; ++x)
        frame->addView(new Panel(CRect(x * 62 + 4, y * 60 + 4, x * 62 + 62, y * 60 + 60), x + y));
    if (!frame->open(nullptr, kX11TopLevel)) return false;
    window = zd::x11::X11Window::of(frame);
    return waitForExpose(1);
  }
  void close() {
    if (frame) frame->close();
    frame = nullptr;
  }
  bool waitForExpose(uint64_t count) {
    for (int i = 0; i < 100000 && window->exposeCount() < count; ++i)
      zd::x11::RunLoop::waitAndPump(100);
    return window->exposeCount() >= count;
  }
  // The whole window is exposed (as when it is uncovered).
  void expose() {
    xcb_clear_area(zd::x11::connection(), 1, window->windowId(), 0, 0, 0, 0);
    xcb_flush(zd::x11::connection());
  }
  // Every request sent so far has been handled by the server.
  static void roundTrip() {
    xcb_connection_t* c = zd::x11::connection();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  }
};

void run(benchmark::State& state, bool redraw) {
  if (!zd::x11::serverAvailable()) {
    state.SkipWithError("no X server (set DISPLAY, e.g. start Xvfb)");
    return;
  }
  Scene scene;
  if (!scene.open()) {
    scene.close();
    state.SkipWithError("the window was not shown");
    return;
  }
  uint64_t n = scene.window->exposeCount();
  for (auto _ : state) {
    if (redraw) scene.frame->invalid();
    scene.expose();
    scene.waitForExpose(++n);
    Scene::roundTrip();
  }
  state.SetItemsProcessed(state.iterations() * 500 * 300);
  scene.close();
}

// The frame is unchanged: the expose copies the back buffer.
void BM_ExposeCopy500x300(benchmark::State& state) { run(state, false); }
// The whole frame is dirty: the expose draws every view, then copies.
void BM_ExposeRedraw500x300(benchmark::State& state) { run(state, true); }

BENCHMARK(BM_ExposeCopy500x300)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ExposeRedraw500x300)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
