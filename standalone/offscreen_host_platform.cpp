#include "standalone/offscreen_host_platform.h"

#include "platform/gui/vstgui.h"

namespace {

// No window manager: nothing maximises or moves it but the host itself.
class OffscreenHostWindow final : public HostWindow {
 public:
  explicit OffscreenHostWindow(VSTGUI::CFrame* frame) : frame_(frame) {}

  bool geometry(WindowGeometry& out) override {
    const VSTGUI::CRect size = frame_->getViewSize();
    out = {x_, y_, int(size.getWidth()), int(size.getHeight())};
    return true;
  }
  void moveTo(int x, int y) override {
    x_ = x;
    y_ = y;
  }
  // What follows asks a window system for something it draws or decides (a title bar, size
  // limits, minimising, maximising, staying on top, a move by the pointer, the taskbar's
  // attention, its resize, close and destroy events). Offscreen there is none: the calls have
  // nothing to act on, and the ones that answer say it did not happen: the editor keeps its size.
  void setTitle(const std::string&) override {}
  void setUndecorated() override {}
  void setSizeHints(const WindowSizeHints&) override {}
  void minimize() override {}
  bool setMaximized(bool) override { return false; }
  bool isMaximizedNow() override { return false; }
  void setAlwaysOnTop(bool) override {}
  bool beginSystemMove(int, int) override { return false; }
  bool pointerPosition(int&, int&) override { return false; }
  void setAttention(bool) override {}
  void setResizeHandler(std::function<void(int, int)>) override {}
  // No window manager asks an offscreen window to close and no other program can destroy it: the
  // close and gone handlers have no event that would call them. The X11 window's own close and
  // destroy are tested under a window manager (tests/standalone/x11_standalone_test.cpp).
  void setCloseHandler(std::function<void()>) override {}
  void setGoneHandler(std::function<void()>) override {}

 private:
  VSTGUI::CFrame* frame_;
  int x_ = 0;
  int y_ = 0;
};

}  // namespace

std::unique_ptr<HostWindow> OffscreenHostPlatform::windowOf(VSTGUI::CFrame* frame) {
  if (!frame) return nullptr;
  return std::make_unique<OffscreenHostWindow>(frame);
}
