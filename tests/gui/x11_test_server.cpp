/*
 * Drives an X server for the GUI tests from a connection of its own: it makes windows, injects
 * pointer and key input through XTEST, and reads back pixels, properties and pointer state. open
 * must succeed before the other X11TestServer methods are used, as they work on its connection and
 * root window. Where a test depends on a request having been carried out, a round trip to the
 * server follows it. The window under test hears of the input only when the pump functions run the
 * platform's own loop. PrivateDisplay starts an Xvfb, with a window manager if asked, and sets
 * DISPLAY for connections opened after it.
 */
#include "tests/gui/x11_test_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gui/vstgui.h"
#include "platform/gui/x11/x11_platform.h"
#include "platform/os/clock.h"

// Handed to the spawned processes as their environment; the window manager finds its display
// through the DISPLAY set here before it starts.
extern char** environ;

namespace zd::test {

namespace {
// The server handles one connection's requests in order, so once this reply is back, everything
// sent earlier on the connection has been handled. The focus itself is of no interest. A null
// connection is let pass.
void syncConnection(xcb_connection_t* c) {
  if (!c) return;
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}
// These are key symbols, not key codes: keycodeFor looks up the codes that the server's current
// map gives them.
constexpr uint32_t kShiftL = 0xffe1;
constexpr uint32_t kControlL = 0xffe3;
}  // namespace

X11TestServer::~X11TestServer() {
  if (c_) xcb_disconnect(c_);
}

bool X11TestServer::open(std::string& why) {
  const char* display = std::getenv("DISPLAY");
  c_ = zd::x11::openConnection();
  if (!c_) {
    why = std::string("no X server could be opened (DISPLAY=") + (display ? display : "unset") +
          "); scripts/test.sh starts Xvfb";
    return false;
  }
  // The reply belongs to the connection's cache, so unlike the other replies here it must not be
  // freed.
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c_, &xcb_test_id);
  if (!ext || !ext->present) {
    why = "the X server has no XTEST extension";
    return false;
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
  root_ = screen->root;
  depth_ = screen->root_depth;
  // The pointer starts in the screen's bottom-right corner, away from where the tests' windows
  // open: whatever ran on the display before (another test, another process) left it anywhere.
  moveTo(root_, screen->width_in_pixels - 1, screen->height_in_pixels - 1);
  return true;
}

// A parent of 0 means the root window. The closing sync makes the window exist on the server
// before its id is used from another connection, such as the platform's when a frame opens in it.
xcb_window_t X11TestServer::createWindow(int x, int y, int w, int h, uint32_t rgb,
                                         xcb_window_t parent) {
  xcb_window_t win = xcb_generate_id(c_);
  // The values must stand in the order of their mask bits: background pixel, then
  // override-redirect, which keeps a window manager from taking over the window.
  const uint32_t values[] = {rgb, 1};
  xcb_create_window(c_, XCB_COPY_FROM_PARENT, win, parent ? parent : root_, static_cast<int16_t>(x),
                    static_cast<int16_t>(y), static_cast<uint16_t>(w), static_cast<uint16_t>(h), 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                    XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
  xcb_map_window(c_, win);
  sync();
  return win;
}

// Returns 0 if the screen offers no 32-bit true-colour visual, so a caller has to check before
// using the window.
xcb_window_t X11TestServer::createWindow32(int x, int y, int w, int h) {
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
  xcb_visualid_t visual = 0;
  for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem && !visual; xcb_depth_next(&d)) {
    if (d.data->depth != 32) continue;
    for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
      if (v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR) {
        visual = v.data->visual_id;
        break;
      }
  }
  if (!visual) return 0;
  xcb_colormap_t map = xcb_generate_id(c_);
  xcb_create_colormap(c_, XCB_COLORMAP_ALLOC_NONE, map, root_, visual);
  xcb_window_t win = xcb_generate_id(c_);
  // A window whose depth differs from its parent's cannot inherit border or colormap: without an
  // explicit border pixel and a colormap made for the visual, the server refuses it with a match
  // error. The order again follows the mask bits.
  const uint32_t values[] = {0xff00ff00, 0, 1, map};
  xcb_create_window(
      c_, 32, win, root_, static_cast<int16_t>(x), static_cast<int16_t>(y),
      static_cast<uint16_t>(w), static_cast<uint16_t>(h), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, visual,
      XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_COLORMAP, values);
  xcb_map_window(c_, win);
  sync();
  return win;
}

void X11TestServer::destroyWindow(xcb_window_t w) {
  xcb_destroy_window(c_, w);
  sync();
}

// The atom is created if the server does not know the name yet, so 0 means that the request
// failed.
xcb_atom_t X11TestServer::atom(const char* name) {
  auto* r = xcb_intern_atom_reply(
      c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t a = r ? r->atom : 0;
  std::free(r);
  return a;
}

uint32_t X11TestServer::pixel(xcb_window_t w, int x, int y) {
  xcb_get_image_reply_t* r =
      xcb_get_image_reply(c_,
                          xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, w, static_cast<int16_t>(x),
                                        static_cast<int16_t>(y), 1, 1, ~0u),
                          nullptr);
  // A read colour has its top byte clear, so this value cannot be mistaken for one.
  if (!r) return 0xdeadbeef;
  const uint8_t* d = xcb_get_image_data(r);
  // The bytes are taken as blue, green, red: 0x10, 0x20, 0x30 in memory give 0x302010.
  uint32_t v = (uint32_t(d[2]) << 16) | (uint32_t(d[1]) << 8) | d[0];
  std::free(r);
  return v;
}

// On failure width and height keep the values the caller had in them.
bool X11TestServer::geometry(xcb_window_t w, int& width, int& height) {
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr);
  if (!g) return false;
  width = g->width;
  height = g->height;
  std::free(g);
  return true;
}

// Fake motion is given in root coordinates, so the window's point is translated first. If that
// fails, for instance because the window is gone, the pointer stays where it is.
void X11TestServer::moveTo(xcb_window_t w, int x, int y) {
  xcb_translate_coordinates_reply_t* t = xcb_translate_coordinates_reply(
      c_, xcb_translate_coordinates(c_, w, root_, static_cast<int16_t>(x), static_cast<int16_t>(y)),
      nullptr);
  if (!t) return;
  xcb_test_fake_input(c_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, t->dst_x, t->dst_y, 0);
  std::free(t);
  sync();
}

// The press lands wherever the pointer is, so moveTo has to come first.
void X11TestServer::button(int b, bool press) {
  xcb_test_fake_input(c_, press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, static_cast<uint8_t>(b),
                      XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
  sync();
  buttonTaken(b, press);
}

bool X11TestServer::buttonTaken(int b, bool down) {
  // Buttons 1 to 5 have a bit in the pointer's state (Button1Mask is 1 << 8); others none.
  if (b < 1 || b > 5) return true;
  // Button 3, for example, gives 1 << 10, which is Button3Mask.
  const uint16_t bit = static_cast<uint16_t>(1u << (7 + b));
  return waitUntil([&] {
    auto* p = xcb_query_pointer_reply(c_, xcb_query_pointer(c_, root_), nullptr);
    const bool isDown = p && (p->mask & bit) != 0;
    std::free(p);
    return isDown == down;
  });
}

void X11TestServer::click(xcb_window_t w, int x, int y, int b) {
  moveTo(w, x, y);
  button(b, true);
  button(b, false);
}

void X11TestServer::doubleClick(xcb_window_t w, int x, int y) {
  moveTo(w, x, y);
  // The pause is the server's: the test extension waits that long before it takes the second
  // press, so the presses are made that far apart however late this process runs.
  constexpr uint32_t kPauseMs = 60;
  // XCB_CURRENT_TIME is 0, so the first press has no delay and only the second waits the 60 ms.
  for (const uint32_t delay : {uint32_t(XCB_CURRENT_TIME), kPauseMs}) {
    xcb_test_fake_input(c_, XCB_BUTTON_PRESS, 1, delay, XCB_WINDOW_NONE, 0, 0, 0);
    xcb_test_fake_input(c_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
  }
  sync();
  buttonTaken(1, false);
}

// Only queues the event; typeKeysym syncs once after the whole sequence.
void X11TestServer::key(uint8_t code, bool press) {
  xcb_test_fake_input(c_, press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code, XCB_CURRENT_TIME,
                      XCB_WINDOW_NONE, 0, 0, 0);
}

// Searches the plain and the shifted level of each key code and takes the first match; symbols on
// higher levels are not found. With minCode 8 and 7 symbols per code, a match at index 211 is k =
// 30, level 1: code 38 with shift. Without a match, code and shift stay untouched.
bool X11TestServer::keycodeFor(uint32_t keysym, uint8_t& code, bool& shift) {
  const xcb_setup_t* setup = xcb_get_setup(c_);
  uint8_t minCode = setup->min_keycode, maxCode = setup->max_keycode;
  xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
      c_, xcb_get_keyboard_mapping(c_, minCode, static_cast<uint8_t>(maxCode - minCode + 1)),
      nullptr);
  if (!map) return false;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
  int per = map->keysyms_per_keycode;
  bool found = false;
  for (int k = 0; k <= maxCode - minCode && !found; ++k) {
    for (int level = 0; level < 2 && level < per; ++level) {
      if (syms[k * per + level] == keysym) {
        code = static_cast<uint8_t>(minCode + k);
        shift = level == 1;
        found = true;
        break;
      }
    }
  }
  std::free(map);
  return found;
}

bool X11TestServer::typeKeysym(uint32_t keysym, bool withControl) {
  uint8_t code = 0, shiftCode = 0, controlCode = 0;
  bool shift = false, unused = false;
  // All codes are looked up before anything is pressed, so a missing key cannot leave a modifier
  // held down.
  if (!keycodeFor(keysym, code, shift)) return false;
  if (shift && !keycodeFor(kShiftL, shiftCode, unused)) return false;
  if (withControl && !keycodeFor(kControlL, controlCode, unused)) return false;
  if (withControl) key(controlCode, true);
  if (shift) key(shiftCode, true);
  key(code, true);
  key(code, false);
  if (shift) key(shiftCode, false);
  if (withControl) key(controlCode, false);
  sync();
  return true;
}

void X11TestServer::sync() {
  xcb_flush(c_);
  syncConnection(c_);
}

namespace {

// Ends a child process: politely, then for good.
void endProcess(int& pid) {
  // The guard matters: kill with 0 would signal this process's own group, and with -1 every
  // process it may signal.
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  // Up to 200 tries 10 ms apart give the child about two seconds to exit. waitpid also reaps it,
  // and the zeroed pid makes a second call do nothing.
  for (int i = 0; i < 200; ++i) {
    if (::waitpid(pid, nullptr, WNOHANG) == pid) {
      pid = 0;
      return;
    }
    zd::os::sleepMs(10);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  pid = 0;
}

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
  auto* a = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = a ? a->atom : 0;
  std::free(a);
  return atom;
}

// Whether the window has the property (of any type).
bool hasProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property) {
  auto* r =
      xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, XCB_ATOM_ANY, 0, 1), nullptr);
  // For a property the window lacks, the server still replies, but with type none.
  const bool found = r && r->type != XCB_ATOM_NONE;
  std::free(r);
  return found;
}

// Whether a window manager announces itself on the root window of the display.
bool managerRuns(xcb_connection_t* c, xcb_window_t root) {
  return hasProperty(c, root, internAtom(c, "_NET_SUPPORTING_WM_CHECK"));
}

// Whether the window manager lists the window among its clients.
bool managerLists(xcb_connection_t* c, xcb_window_t root, xcb_window_t w) {
  auto* r = xcb_get_property_reply(
      c, xcb_get_property(c, 0, root, internAtom(c, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 0, 1024),
      nullptr);
  bool found = false;
  if (r) {
    const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
    // The length is in bytes and an id takes four. An absent property has length 0, so without a
    // window manager nothing counts as listed.
    for (int i = 0; i < xcb_get_property_value_length(r) / 4 && !found; ++i) found = ids[i] == w;
  }
  std::free(r);
  return found;
}

// A window manager that has announced itself may still be starting: a window mapped then can
// stay unmapped for good (its map request is lost). A probe window, mapped again until the
// manager takes it and let go again, shows that the manager takes windows.
bool managerTakesWindows(xcb_connection_t* c, int64_t end) {
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  while (!managerRuns(c, screen->root)) {
    if (zd::os::steadyMs() >= end) return false;
    zd::os::sleepMs(20);
  }
  // A window manager sets WM_STATE on the windows it manages, so finding it on the probe shows
  // that the map request got through.
  const xcb_atom_t wmState = internAtom(c, "WM_STATE");
  const xcb_window_t probe = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 16, 16, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
  bool taken = false;
  while (!taken && zd::os::steadyMs() < end) {
    // Mapping a window that is already mapped does nothing, so it is unmapped first to make each
    // try a new request.
    xcb_unmap_window(c, probe);
    xcb_map_window(c, probe);
    xcb_flush(c);
    // Each try gets 500 ms, cut short at the overall deadline.
    const int64_t retry = std::min(end, zd::os::steadyMs() + 500);
    while (!(taken = hasProperty(c, probe, wmState)) && zd::os::steadyMs() < retry)
      zd::os::sleepMs(10);
  }
  xcb_destroy_window(c, probe);
  xcb_flush(c);
  // Let go before the tests' own windows come, which may get the probe's id.
  while (taken && managerLists(c, screen->root, probe) && zd::os::steadyMs() < end)
    zd::os::sleepMs(10);
  return taken;
}

}  // namespace

bool X11TestServer::managed(xcb_window_t w) { return managerLists(c_, root_, w); }

bool X11TestServer::hasState(xcb_window_t w, const char* state) {
  const xcb_atom_t wanted = atom(state);
  xcb_get_property_reply_t* r = xcb_get_property_reply(
      c_, xcb_get_property(c_, 0, w, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64), nullptr);
  bool found = false;
  // The data is read as atoms only if the property really holds 32-bit atoms.
  if (r && r->type == XCB_ATOM_ATOM && r->format == 32) {
    const auto* states = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
    const int count = xcb_get_property_value_length(r) / 4;
    found = std::find(states, states + count, wanted) != states + count;
  }
  std::free(r);
  return found;
}

// Returns true at once if the window is not listed, which includes a display without a window
// manager.
bool X11TestServer::waitUntilLetGo(xcb_window_t w, int timeoutMs) {
  const int64_t end = zd::os::steadyMs() + timeoutMs;
  while (managed(w)) {
    if (zd::os::steadyMs() >= end) return false;
    zd::os::sleepMs(10);
  }
  return true;
}

PrivateDisplay::~PrivateDisplay() {
  // The manager is a client of the server, so it is ended while its display still exists.
  endProcess(manager_);
  endProcess(server_);
}

bool PrivateDisplay::start(const Options& o, std::string& why) {
  int fds[2];
  if (::pipe(fds) != 0) {
    why = "no pipe";
    return false;
  }
  // The server writes the display number it chose to the pipe once it takes connections.
  const std::string fd = std::to_string(fds[1]);
  const std::string screen = std::to_string(o.width) + "x" + std::to_string(o.height) + "x24";
  const char* serverArgs[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                              screen.c_str(), "-nolisten",  "tcp",      nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  pid_t pid = 0;
  const int spawned =
      posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char* const*>(serverArgs), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (spawned != 0) {
    ::close(fds[0]);
    why = "Xvfb cannot be started (scripts/setup.sh installs it)";
    return false;
  }
  // Stored at once, so that the destructor ends the server even if a later step fails.
  server_ = pid;
  std::string number;
  const int64_t end = zd::os::steadyMs() + kStateWaitMs;
  while (zd::os::steadyMs() < end) {
    pollfd p{fds[0], POLLIN, 0};
    // The short poll lets the loop check its deadline while Xvfb stays silent.
    if (::poll(&p, 1, 100) <= 0) continue;
    char ch = 0;
    // A newline ends the number. A read without a byte is the pipe's end, which comes if Xvfb
    // exits, because this process has already closed its own writing end.
    if (::read(fds[0], &ch, 1) != 1 || ch == '\n') break;
    number += ch;
  }
  ::close(fds[0]);
  if (number.empty()) {
    why = "Xvfb named no display";
    return false;
  }
  name_ = ":" + number;
  ::setenv("DISPLAY", name_.c_str(), 1);
  if (!o.windowManager) return true;

  const char* managerArgs[] = {"openbox", "--sm-disable", nullptr};
  // Its notes (a menu file it misses) would only clutter the tests' output.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  const int managerSpawned = posix_spawnp(&pid, "openbox", &quiet, nullptr,
                                          const_cast<char* const*>(managerArgs), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (managerSpawned != 0) {
    why = "openbox cannot be started (scripts/setup.sh installs it)";
    return false;
  }
  manager_ = pid;
  xcb_connection_t* c = zd::x11::openConnection(name_.c_str());
  if (!c) {
    why = "the private display takes no connection";
    return false;
  }
  const bool ready = managerTakesWindows(c, zd::os::steadyMs() + kStateWaitMs);
  xcb_disconnect(c);
  if (!ready) why = "openbox does not manage windows";
  return ready;
}

// The condition is checked after pumping, so at least once even with a timeout of 0. The sync in
// between lets the server carry out what the window just requested before done looks at the
// result, perhaps over another connection.
bool pumpUntil(const std::function<bool()>& done, int timeoutMs) {
  const int64_t end = zd::os::steadyMs() + timeoutMs;
  while (true) {
    zd::x11::RunLoop::waitAndPump(5);
    syncConnection(zd::x11::connection());
    if (done()) return true;
    if (zd::os::steadyMs() >= end) return false;
  }
}

void pumpFor(int ms) {
  const int64_t end = zd::os::steadyMs() + ms;
  while (zd::os::steadyMs() < end) zd::x11::RunLoop::waitAndPump(5);
  syncConnection(zd::x11::connection());
}

// False at once if the frame has no X11 window. With a manager that supports activation, being
// exposed is not enough: the frame must also have become active.
bool pumpUntilShown(VSTGUI::CFrame* frame, int timeoutMs) {
  zd::x11::X11Window* w = zd::x11::X11Window::of(frame);
  if (!w) return false;
  const bool manager = zd::x11::windowManagerSupports("_NET_ACTIVE_WINDOW");
  return pumpUntil([&] { return w->exposeCount() > 0 && (!manager || frame->isActive()); },
                   timeoutMs);
}

}  // namespace zd::test
