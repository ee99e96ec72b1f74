/*
 * Carries the host's window, screen and run-loop requests to the kit's X11 layer, adding only
 * small conversions and failure handling. windowOf looks up the X11 window behind a frame and
 * wraps it in an X11HostWindow, through which the caller then places, titles and watches that
 * window. The other platform methods go straight to the kit's screen queries and its run loop, so
 * X11HostPlatform adds no state of its own.
 */
#include "standalone/x11_host_platform.h"

#include "platform/gui/vstgui.h"
#include "platform/gui/x11/x11_platform.h"

namespace {

// Holds two plain pointers and deletes neither, so the window and the frame must both outlive the
// calls made through this object.
class X11HostWindow final : public HostWindow {
 public:
  X11HostWindow(zd::x11::X11Window* window, VSTGUI::CFrame* frame)
      : window_(window), frame_(frame) {}

  bool geometry(WindowGeometry& out) override {
    int x = 0, y = 0;
    // A window the server can no longer be asked about (another program destroyed it, or killed
    // the program's connection to the server): where it was last told it stands.
    if (!window_->getPosition(x, y) && !window_->lastKnownPosition(x, y)) return false;
    // The window is as large as the frame it shows.
    const VSTGUI::CRect size = frame_->getViewSize();
    // Written only on success: when both position queries fail, out keeps what the caller had in
    // it. The casts drop any fraction of the frame's size.
    out = {x, y, int(size.getWidth()), int(size.getHeight())};
    return true;
  }
  void moveTo(int x, int y) override { window_->setPosition(x, y); }
  void setTitle(const std::string& title) override { window_->setTitle(title); }
  void setUndecorated() override { window_->setUndecorated(); }
  void setSizeHints(const WindowSizeHints& h) override {
    window_->setSizeHints({h.minWidth, h.minHeight, h.aspectWidth, h.aspectHeight});
  }
  void minimize() override { window_->minimize(); }
  bool setMaximized(bool maximized) override { return window_->setMaximized(maximized); }
  bool isMaximizedNow() override { return window_->isMaximized(); }
  void setAlwaysOnTop(bool on) override { window_->setAlwaysOnTop(on); }
  bool beginSystemMove(int pressX, int pressY) override {
    return window_->beginSystemMove(pressX, pressY);
  }
  bool pointerPosition(int& x, int& y) override { return zd::x11::pointerPosition(x, y); }
  bool pressPosition(int& x, int& y) override { return window_->lastPressPosition(x, y); }
  void setMoveHandler(std::function<void(int, int, int, int)> handler) override {
    window_->setMoveHandler(std::move(handler));
  }
  void setAttention(bool on) override { window_->setAttention(on); }
  void setResizeHandler(std::function<void(int, int)> handler) override {
    window_->setResizeHandler(std::move(handler));
  }
  void setCloseHandler(std::function<void()> handler) override {
    window_->setCloseHandler(std::move(handler));
  }
  void setGoneHandler(std::function<void()> handler) override {
    window_->setDestroyHandler(std::move(handler));
  }

 private:
  zd::x11::X11Window* window_;
  VSTGUI::CFrame* frame_;
};

}  // namespace

ScreenSize X11HostPlatform::screenSize() {
  ScreenSize size;
  // Drops whatever a failed query left in the fields; 0 by 0 is what startupWindowGeometry takes
  // as a size not known.
  if (!zd::x11::screenSize(size.width, size.height)) size = {};
  return size;
}

WindowGeometry X11HostPlatform::workArea() {
  WindowGeometry area;
  if (!zd::x11::workArea(area.x, area.y, area.width, area.height)) area = {};
  return area;
}

std::unique_ptr<HostWindow> X11HostPlatform::windowOf(VSTGUI::CFrame* frame) {
  zd::x11::X11Window* window = zd::x11::X11Window::of(frame);
  // The result is null for a frame without an X11 window and for one whose window is not
  // top-level, so callers must test it.
  if (!window || !window->isTopLevel()) return nullptr;
  return std::make_unique<X11HostWindow>(window, frame);
}

void X11HostPlatform::quit() { zd::x11::RunLoop::quit(); }

void X11HostPlatform::setActivityHandler(std::function<void()> handler) {
  zd::x11::RunLoop::setActivityHandler(std::move(handler));
}

HostPlatform::WakeFunction X11HostPlatform::wakeFunction() { return &zd::x11::RunLoop::wake; }

bool X11HostPlatform::watchDescriptor(int fd, std::function<void()> onReadable) {
  // A negative descriptor, as a failed open returns, is refused before the run loop sees it. True
  // means only that the descriptor was handed over.
  if (fd < 0) return false;
  zd::x11::RunLoop::watchDescriptor(fd, std::move(onReadable));
  return true;
}

void X11HostPlatform::unwatchDescriptor(int fd) { zd::x11::RunLoop::unwatchDescriptor(fd); }
