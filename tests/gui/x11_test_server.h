// The test's own connection to the X server: it plays the host (parent windows), reads pixels
// back and sends pointer and key input through the X test extension.
#pragma once
#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <string>

#include "tests/support/wait_limit.h"

namespace VSTGUI {
class CFrame;
}

namespace zd::test {

class X11TestServer {
 public:
  ~X11TestServer();
  // False (with the reason) when no X server with the test extension can be used. The pointer
  // is then in the screen's bottom-right corner.
  bool open(std::string& why);

  xcb_connection_t* conn() const { return c_; }
  xcb_window_t root() const { return root_; }
  // A mapped window with a solid background (0xRRGGBB); child of the root when parent is 0.
  xcb_window_t createWindow(int x, int y, int w, int h, uint32_t rgb, xcb_window_t parent = 0);
  // The same with a 32-bit visual (as compositing hosts use); 0 when the server has none.
  xcb_window_t createWindow32(int x, int y, int w, int h);
  void destroyWindow(xcb_window_t w);
  // The atom of a name (0 when the server gives none).
  xcb_atom_t atom(const char* name);
  // One pixel of a window as 0xRRGGBB.
  uint32_t pixel(xcb_window_t w, int x, int y);
  // The window's size, or false when it is gone.
  bool geometry(xcb_window_t w, int& width, int& height);

  // Input through the X test extension; points in the window's coordinates. A button pressed or
  // released is waited for until the server has taken it (a window manager that holds the
  // pointer for a press, to focus or raise the window first, passes it on in its own time; more
  // input sent before may leave the pointer held for good).
  void moveTo(xcb_window_t w, int x, int y);
  void button(int button, bool press);
  void click(xcb_window_t w, int x, int y, int button = 1);
  // Two clicks of the first button as a hand makes them: a short pause between (a window
  // manager that takes each press first may lose a press that follows a release at once), kept
  // by the server, whatever the load on this process.
  void doubleClick(xcb_window_t w, int x, int y);
  // Presses and releases the key that types the symbol (Shift held for its second level).
  bool typeKeysym(uint32_t keysym, bool withControl = false);
  // Waits until the pointer's state shows the button down or up; false after kStateWaitMs.
  bool buttonTaken(int button, bool down);
  // Whether a window manager lists the window among the windows it manages.
  bool managed(xcb_window_t w);
  // Whether the window's _NET_WM_STATE holds the state (as "_NET_WM_STATE_ABOVE").
  bool hasState(xcb_window_t w, const char* state);
  // Waits until no window manager manages the window (closed by the kit) any more; true at once
  // without one. The next window, of the next connection, may get the same id: a manager still
  // letting the old one go could take it for the old one.
  bool waitUntilLetGo(xcb_window_t w, int timeoutMs = kStateWaitMs);
  // A request answered by the server: everything sent before has been handled.
  void sync();

 private:
  bool keycodeFor(uint32_t keysym, uint8_t& code, bool& shift);
  void key(uint8_t code, bool press);

  xcb_connection_t* c_ = nullptr;
  xcb_window_t root_ = 0;
  uint8_t depth_ = 24;
};

// An X server of the test's own (Xvfb, on a display number it picks itself), of the size the
// test asks for, with a real window manager (openbox) on it or none. Starting it points this
// process's DISPLAY at it, so the kit's first window opens there; the server and the manager
// end with the object. Both must be installed (scripts/setup.sh installs them).
class PrivateDisplay {
 public:
  struct Options {
    int width = 1280;
    int height = 1024;
    bool windowManager = true;
  };
  PrivateDisplay() = default;
  ~PrivateDisplay();
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

  // False (with the reason) when the server or the manager cannot be started.
  bool start(const Options& options, std::string& why);
  // ":N", the value DISPLAY got.
  const std::string& name() const { return name_; }

 private:
  int server_ = 0;  // process ids, 0: none
  int manager_ = 0;
  std::string name_;
};

// Pumps the kit's run loop until the condition holds or the time (ms) is up; makes sure the
// server has handled every request of the kit's connection before returning.
bool pumpUntil(const std::function<bool()>& done, int timeoutMs = kStateWaitMs);
// Lets the kit handle its events for a while (no condition).
void pumpFor(int ms);
// Pumps until the frame's top-level window shows and, under a window manager, has been given the
// keyboard: the manager moves the keyboard no more while the test clicks.
bool pumpUntilShown(VSTGUI::CFrame* frame, int timeoutMs = kStateWaitMs);

}  // namespace zd::test
