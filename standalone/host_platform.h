// What the standalone host needs of the windowing system: the screen's size, the main window
// behind the editor's frame, and the end of the run loop. The X11 form is x11_host_platform.h;
// tests put a recording fake in its place.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "standalone/window_geometry.h"

namespace VSTGUI {
class CFrame;
}

// The smallest size of the window and the ratio the window manager keeps while it is sized:
// the window's own client width and height (0: none).
struct WindowSizeHints {
  int minWidth = 0;
  int minHeight = 0;
  int aspectWidth = 0;
  int aspectHeight = 0;
};

// The program's top-level window. GUI thread only.
class HostWindow {
 public:
  virtual ~HostWindow() = default;

  // The window's place on the screen and its size. Once the window is gone (another program
  // destroyed it, or killed the program's connection to the server): where it was last told it
  // stands and the size it last had; false when that is not known.
  virtual bool geometry(WindowGeometry& out) = 0;
  virtual void moveTo(int x, int y) = 0;
  virtual void setTitle(const std::string& title) = 0;
  // The window shows no title bar or border of the window manager's.
  virtual void setUndecorated() = 0;
  // The smallest size and the ratio the window manager keeps while sizing.
  virtual void setSizeHints(const WindowSizeHints& hints) = 0;
  virtual void minimize() = 0;
  // Asks the window manager to maximise or restore the window; false when none can (the host
  // then sizes the window itself).
  virtual bool setMaximized(bool maximized) = 0;
  // Whether the window manager has the window maximised now, whoever asked for it.
  virtual bool isMaximizedNow() = 0;
  virtual void setAlwaysOnTop(bool on) = 0;
  // Hands a move that starts with the press of the pointer's first button to the window manager;
  // the press was at (pressX, pressY) on the screen, and the window moves by the pointer's way
  // from there. False when none takes it (the host then moves the window itself as the pointer
  // moves).
  virtual bool beginSystemMove(int pressX, int pressY) = 0;
  // The pointer's position on the screen; false when unknown.
  virtual bool pointerPosition(int& x, int& y) = 0;
  // Where the pointer stood on the screen when its first button last went down in the window, as
  // the window system told with the press; false when it does not tell (the pointer's position
  // when asked is then the nearest).
  virtual bool pressPosition(int& x, int& y) { return false; }
  // Someone (the window manager, the host itself) gave the window this place; the window has the
  // size given with it. Null: nobody hears it. A window system that does not tell leaves the
  // handler uncalled.
  virtual void setMoveHandler(std::function<void(int x, int y, int width, int height)> handler) {}
  // The window asks for the user's attention (false: it stops asking).
  virtual void setAttention(bool on) = 0;
  // Someone else (the window manager, the user) gave the window this size.
  virtual void setResizeHandler(std::function<void(int width, int height)> handler) = 0;
  // The user asked to close the window.
  virtual void setCloseHandler(std::function<void()> handler) = 0;
  // Another program destroyed the window: it is gone for good.
  virtual void setGoneHandler(std::function<void()> handler) = 0;
};

class HostPlatform {
 public:
  virtual ~HostPlatform() = default;
  // The screen the window lives on (zero sizes when unknown).
  virtual ScreenSize screenSize() = 0;
  // The part of the screen that a window manager leaves to windows (the screen less its panels);
  // the whole screen when none says, zero sizes when unknown.
  virtual WindowGeometry workArea() {
    const ScreenSize screen = screenSize();
    return {0, 0, screen.width, screen.height};
  }
  // The top-level window an open frame shows in; null when it has none.
  virtual std::unique_ptr<HostWindow> windowOf(VSTGUI::CFrame* frame) = 0;
  // Ends the run loop once the current event is handled.
  virtual void quit() = 0;

  // The run loop sleeps until something happens. Called on the GUI thread whenever it handled a
  // window event or was woken (null: nobody): the program then runs its idle again.
  virtual void setActivityHandler(std::function<void()> handler) {}
  // Wakes the run loop from any thread; null when the run loop needs no waking (it never sleeps
  // for long).
  using WakeFunction = void (*)();
  virtual WakeFunction wakeFunction() { return nullptr; }
  // The run loop calls onReadable on the GUI thread whenever fd is readable; false when it
  // cannot watch descriptors (the program then looks at fd at every idle).
  virtual bool watchDescriptor(int fd, std::function<void()> onReadable) { return false; }
  virtual void unwatchDescriptor(int fd) {}
};
