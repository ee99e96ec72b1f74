// The top-level windows of the X server: their ids, the process each belongs to (_NET_WM_PID)
// and their titles, and the two requests the firmware page makes of another program's window:
// come to the front, and close. It keeps a connection of its own, opened on first use, so it
// works with or without a window of this program open. GUI thread only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct xcb_connection_t;

namespace zd::x11 {

struct TopLevelWindow {
  uint32_t id = 0;
  int pid = 0;  // 0 when the window does not say
  std::string title;
};

class TopLevelWindows {
 public:
  TopLevelWindows() = default;
  ~TopLevelWindows();
  TopLevelWindows(const TopLevelWindows&) = delete;
  TopLevelWindows& operator=(const TopLevelWindows&) = delete;

  // The window manager's client list (_NET_CLIENT_LIST), else the root window's children;
  // empty without an X server.
  std::vector<TopLevelWindow> list();
  // Keeps the window above the others without moving or resizing it, and asks the window
  // manager to activate it.
  bool bringToFront(uint32_t window);
  // Asks the window to close: WM_DELETE_WINDOW when the window takes it, else the window
  // manager's close request (_NET_CLOSE_WINDOW). The window's program decides.
  bool askToClose(uint32_t window);

 private:
  bool connect();

  xcb_connection_t* c_ = nullptr;
  uint32_t root_ = 0;
};

}  // namespace zd::x11
