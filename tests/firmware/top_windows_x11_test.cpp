// The X server's top-level windows as the loader check reads them: a window's process id and
// title, and the close request that reaches only the window asked.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "platform/gui/x11/x11_top_windows.h"
#include "tests/gui/x11_test_server.h"

namespace {

// Dresses two windows on a test X server as if two programs owned them, then checks what
// TopLevelWindows lists for them and where its close request lands. The properties go in first,
// since the list is compared against them; the events are then polled on the connection that
// created the windows, where X delivers a client message sent to them. The atom helper creates a
// missing name and gives XCB_ATOM_NONE when no reply comes.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  auto* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
  const xcb_atom_t a = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return a;
}

// A window of "another program": its process id, its title and whether it takes
// WM_DELETE_WINDOW.
xcb_window_t programWindow(zd::test::X11TestServer& server, uint32_t pid, const char* title) {
  xcb_connection_t* c = server.conn();
  const xcb_window_t w = server.createWindow(0, 0, 40, 30, 0x202020);
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1,
                      &pid);
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"),
                      8, uint32_t(std::strlen(title)), title);
  const xcb_atom_t deleteWindow = atom(c, "WM_DELETE_WINDOW");
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, "WM_PROTOCOLS"), XCB_ATOM_ATOM, 32, 1,
                      &deleteWindow);
  // xcb only queues requests, so the properties have to reach the server before the windows are
  // listed.
  server.sync();
  return w;
}

TEST(TopLevelWindows, ListsProcessAndTitleAndAsksOnlyThatWindowToClose) {
  zd::test::X11TestServer server;
  std::string why;
  if (!server.open(why)) GTEST_SKIP() << why;
  const xcb_window_t loader = programWindow(server, 4242, "Teensy");
  const xcb_window_t other = programWindow(server, 777, "Teensy notes");

  zd::x11::TopLevelWindows windows;
  bool foundLoader = false, foundOther = false;
  for (const auto& w : windows.list()) {
    if (w.id == loader) {
      foundLoader = true;
      EXPECT_EQ(w.pid, 4242);
      EXPECT_EQ(w.title, "Teensy");
    }
    // This title begins with the loader's, so a match on the prefix alone would mix the two up.
    if (w.id == other) foundOther = w.pid == 777 && w.title == "Teensy notes";
  }
  EXPECT_TRUE(foundLoader);
  EXPECT_TRUE(foundOther);

  EXPECT_TRUE(windows.bringToFront(loader));
  EXPECT_TRUE(windows.askToClose(loader));
  // The close request arrives at the loader's window, and only there.
  const xcb_atom_t deleteWindow = atom(server.conn(), "WM_DELETE_WINDOW");
  int toLoader = 0, toOther = 0;
  const auto end =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(zd::test::kStateWaitMs);
  // Ends at the loader's first request or at the deadline; the inner loop empties the queue, so a
  // stray request already there is counted too.
  while (toLoader == 0 && std::chrono::steady_clock::now() < end) {
    while (xcb_generic_event_t* e = xcb_poll_for_event(server.conn())) {
      // The top bit marks events sent by a client, as this one is; the mask drops it before the
      // type is compared.
      if ((e->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
        auto* m = reinterpret_cast<xcb_client_message_event_t*>(e);
        if (m->data.data32[0] == deleteWindow) (m->window == loader ? toLoader : toOther)++;
      }
      std::free(e);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(toLoader, 1);
  EXPECT_EQ(toOther, 0);
  server.destroyWindow(loader);
  server.destroyWindow(other);
}

}  // namespace
