/*
 * Each public call starts with connect(), which reuses the private connection, or replaces it once
 * it has failed, and sets the root window that the property reads and requests below rely on.
 * Listing is made of blocking round trips through atom(), words() and text(), where a failed reply
 * turns into an empty result, so a window that vanishes midway does no harm. The two requests are
 * client messages sent without waiting for an answer. Their true result means the bytes were
 * written to the server, not that the window obeyed.
 */
#include "platform/gui/x11/x11_top_windows.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

#include "platform/gui/x11/x11_platform.h"

namespace zd::x11 {

namespace {

// Owns a reply that xcb allocated with malloc, hence free rather than delete. Copying is deleted
// because two owners would free the same block.
template <class T>
struct Reply {
  T* p;
  explicit Reply(T* ptr) : p(ptr) {}
  ~Reply() { std::free(p); }
  Reply(const Reply&) = delete;
  Reply& operator=(const Reply&) = delete;
  T* operator->() const { return p; }
  explicit operator bool() const { return p != nullptr; }
};

constexpr uint32_t kMaxPropertyWords = 65536;  // property lengths are asked in 32-bit words
constexpr uint32_t kMaxTitleWords = 64;        // 256 bytes of title are plenty

// The 0 asks the server to create an unknown name, so NONE comes back only when the request itself
// failed. Each call costs a round trip.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
  Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr));
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The 32-bit items of a property of the given type; empty when it is missing or of another
// format.
std::vector<uint32_t> words(xcb_connection_t* c, uint32_t window, xcb_atom_t property,
                            xcb_atom_t type) {
  Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, property, type, 0, kMaxPropertyWords), nullptr));
  if (!reply || reply->format != 32 || reply->type != type) return {};
  const int length = xcb_get_property_value_length(reply.p);
  if (length <= 0) return {};
  const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply.p));
  // The length is in bytes: 12 bytes give 3 items.
  return std::vector<uint32_t>(data, data + size_t(length) / 4);
}

std::string text(xcb_connection_t* c, uint32_t window, xcb_atom_t property, xcb_atom_t type) {
  Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, property, type, 0, kMaxTitleWords), nullptr));
  // The type needs no check here: on a mismatch the server sends no value bytes, and the length
  // test below returns empty.
  if (!reply || reply->format != 8) return {};
  const int length = xcb_get_property_value_length(reply.p);
  if (length <= 0) return {};
  const auto* data = static_cast<const char*>(xcb_get_property_value(reply.p));
  // The value need not end in a NUL, so the search for one is bounded by the length.
  return std::string(data, strnlen(data, size_t(length)));
}

// The array reference admits exactly five words, the 20 bytes a format 32 client message carries.
// The event mask used here is the one that reaches a window manager listening on the root.
void sendToRoot(xcb_connection_t* c, uint32_t root, uint32_t window, xcb_atom_t type,
                const uint32_t (&data)[5]) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = type;
  std::memcpy(event.data.data32, data, sizeof data);
  xcb_send_event(c, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
}

constexpr uint32_t kSourcePager = 2;  // requests on the user's behalf, as a pager makes them
constexpr uint32_t kStateAdd = 1;

}  // namespace

TopLevelWindows::~TopLevelWindows() {
  if (c_ != nullptr) xcb_disconnect(c_);
}

bool TopLevelWindows::connect() {
  if (c_ != nullptr && !xcb_connection_has_error(c_)) return true;
  if (c_ != nullptr) xcb_disconnect(c_);
  int screenNumber = 0;
  c_ = openConnection(nullptr, &screenNumber);
  if (c_ == nullptr) return false;
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
  // Steps to the screen the display name chose; running out of screens counts as a failed
  // connection.
  for (int i = 0; i < screenNumber && it.rem > 0; ++i) xcb_screen_next(&it);
  if (it.rem == 0) {
    xcb_disconnect(c_);
    c_ = nullptr;
    return false;
  }
  root_ = it.data->root;
  return true;
}

std::vector<TopLevelWindow> TopLevelWindows::list() {
  std::vector<TopLevelWindow> windows;
  if (!connect()) return windows;
  std::vector<uint32_t> ids = words(c_, root_, atom(c_, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
  // Also reached when the window manager lists no clients.
  if (ids.empty()) {
    Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr));
    if (tree) {
      const xcb_window_t* children = xcb_query_tree_children(tree.p);
      ids.assign(children, children + xcb_query_tree_children_length(tree.p));
    }
  }
  const xcb_atom_t pidAtom = atom(c_, "_NET_WM_PID");
  const xcb_atom_t nameAtom = atom(c_, "_NET_WM_NAME");
  const xcb_atom_t utf8 = atom(c_, "UTF8_STRING");
  for (uint32_t id : ids) {
    TopLevelWindow w;
    w.id = id;
    const std::vector<uint32_t> pid = words(c_, id, pidAtom, XCB_ATOM_CARDINAL);
    // A value above the int range leaves pid at 0 instead of turning negative.
    if (!pid.empty() && pid[0] <= 0x7FFFFFFF) w.pid = int(pid[0]);
    w.title = text(c_, id, nameAtom, utf8);
    if (w.title.empty()) w.title = text(c_, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
    windows.push_back(std::move(w));
  }
  return windows;
}

bool TopLevelWindows::bringToFront(uint32_t window) {
  if (!connect()) return false;
  // Order of the words: action, first state, second state (none), source.
  const uint32_t above[5] = {kStateAdd, atom(c_, "_NET_WM_STATE_ABOVE"), 0, kSourcePager, 0};
  sendToRoot(c_, root_, window, atom(c_, "_NET_WM_STATE"), above);
  const uint32_t stackMode = XCB_STACK_MODE_ABOVE;
  // Only the stacking mode is in the mask, so position and size stay untouched.
  xcb_configure_window(c_, window, XCB_CONFIG_WINDOW_STACK_MODE, &stackMode);
  const uint32_t activate[5] = {kSourcePager, XCB_CURRENT_TIME, 0, 0, 0};
  sendToRoot(c_, root_, window, atom(c_, "_NET_ACTIVE_WINDOW"), activate);
  return xcb_flush(c_) > 0;
}

bool TopLevelWindows::askToClose(uint32_t window) {
  if (!connect()) return false;
  const xcb_atom_t protocols = atom(c_, "WM_PROTOCOLS");
  const xcb_atom_t deleteWindow = atom(c_, "WM_DELETE_WINDOW");
  bool takesDelete = false;
  for (uint32_t p : words(c_, window, protocols, XCB_ATOM_ATOM)) takesDelete |= p == deleteWindow;
  if (takesDelete) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = protocols;
    event.data.data32[0] = deleteWindow;
    event.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    xcb_send_event(c_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
  } else {
    // The time comes before the source here, the reverse of the activation message above.
    const uint32_t close[5] = {XCB_CURRENT_TIME, kSourcePager, 0, 0, 0};
    sendToRoot(c_, root_, window, atom(c_, "_NET_CLOSE_WINDOW"), close);
  }
  return xcb_flush(c_) > 0;
}

}  // namespace zd::x11
