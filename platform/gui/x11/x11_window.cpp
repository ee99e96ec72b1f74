#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcb_icccm.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "platform/gui/ctimer.h"
#include "platform/gui/lineeditor.h"
#include "platform/gui/x11/x11_keys.h"
#include "platform/gui/x11/x11_platform.h"
#include "platform/os/clock.h"
#include "platform/os/event_signal.h"

namespace zd::x11 {

using namespace VSTGUI;

namespace {

class Window;

// Frees an xcb reply or event at the end of a scope.
template <class T>
struct Freed {
  T* p;
  explicit Freed(T* ptr) : p(ptr) {}
  ~Freed() { std::free(p); }
  Freed(const Freed&) = delete;
  Freed& operator=(const Freed&) = delete;
  T* operator->() const { return p; }
  explicit operator bool() const { return p != nullptr; }
};

// The embedding protocol a host's toolkit may speak with our child window: it tells the window
// that it is embedded and when its embedder gives it the keyboard or takes it away, and forwards
// the keys to it; the window asks the embedder for the keyboard instead of taking it.
namespace xembed {
constexpr uint32_t kVersion = 0;
constexpr uint32_t kFlagMapped = 1 << 0;  // _XEMBED_INFO flags: the embedder maps the window
enum Message : uint32_t {
  kEmbeddedNotify = 0,  // data1: the embedder's window, data2: its protocol version
  kWindowActivate = 1,
  kWindowDeactivate = 2,
  kRequestFocus = 3,
  kFocusIn = 4,  // detail: current, first or last
  kFocusOut = 5,
};
}  // namespace xembed

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
  auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
  Freed<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr));
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

//------------------------------------------------------------------------------------------------
// The process-wide connection, its atoms, key map, cursors and windows.
struct Connection : IClipboardBackend {
  xcb_connection_t* c = nullptr;
  xcb_screen_t* screen = nullptr;
  bool swapBytes = false;  // the server wants most significant byte first
  uint32_t maxRequestBytes = 0;
  xcb_atom_t wmProtocols = 0, wmDeleteWindow = 0, netWmName = 0, utf8String = 0, clipboard = 0,
             targets = 0, selectionProperty = 0, wmChangeState = 0, netWmState = 0,
             netWmStateAbove = 0, netWmPid = 0;
  // The window manager's features: no decorations, maximising, moves it performs.
  xcb_atom_t motifWmHints = 0, netSupported = 0, netSupportingWmCheck = 0, netWmMoveResize = 0,
             netWmStateMaximizedVert = 0, netWmStateMaximizedHorz = 0;
  xkb_context* xkbContext = nullptr;
  xkb_keymap* keymap = nullptr;
  xkb_state* keyState = nullptr;
  xcb_font_t cursorFont = 0;
  std::map<int, xcb_cursor_t> cursors;
  std::vector<Window*> windows;
  std::deque<xcb_generic_event_t*> pending;  // events read while waiting for the clipboard
  std::string ownText;                       // what this process offers as CLIPBOARD
  xcb_window_t clipboardOwner = XCB_WINDOW_NONE;
  xcb_atom_t xembed = 0, xembedInfo = 0;  // the embedding protocol's message and property

  ~Connection() override;
  bool open(const char* displayName);
  void loadKeymap();
  xcb_cursor_t cursorFor(CCursorType type);
  Window* find(xcb_window_t id) const;
  xcb_generic_event_t* nextEvent();

  // Clipboard (IClipboardBackend).
  void setText(const std::string& text) override;
  bool getText(std::string& text) override;
  void onSelectionRequest(const xcb_selection_request_event_t* e);
};

Connection* g_conn = nullptr;
// Set by RunLoop::quit, which a signal handler may call.
std::atomic<bool> g_quit{false};
static_assert(std::atomic<bool>::is_always_lock_free);
void releaseConnectionIfUnused();

// The size of a window; false when the id names none.
bool sizeOf(Connection* conn, xcb_window_t window, int& width, int& height) {
  Freed<xcb_get_geometry_reply_t> geo(
      xcb_get_geometry_reply(conn->c, xcb_get_geometry(conn->c, window), nullptr));
  if (!geo) return false;
  width = geo->width;
  height = geo->height;
  return true;
}

// Sizes this process gave a window whose notifications have not come back yet, in request order
// (the last 16): such a notification is no resize by someone else.
class PendingSizes {
 public:
  void add(int width, int height) {
    if (sizes_.size() >= 16) sizes_.pop_front();
    sizes_.emplace_back(width, height);
  }
  // True for one of the sizes (it is taken, with those before it); otherwise someone else chose
  // the size, and every pending one is dropped.
  bool take(int width, int height) {
    auto it = std::find(sizes_.begin(), sizes_.end(), std::make_pair(width, height));
    if (it == sizes_.end()) {
      sizes_.clear();
      return false;
    }
    sizes_.erase(sizes_.begin(), it + 1);
    return true;
  }
  void clear() { sizes_.clear(); }

 private:
  std::deque<std::pair<int, int>> sizes_;
};

//------------------------------------------------------------------------------------------------
class Window : public X11Window {
 public:
  Window(CFrame* frame, Connection* conn) : frame_(frame), conn_(conn) {}
  ~Window() override { destroyWindow(); }

  bool create(xcb_window_t parent, bool topLevel);

  // X11Window
  uint32_t windowId() const override { return win_; }
  bool isTopLevel() const override { return topLevel_; }
  bool isDestroyed() const override { return destroyed_; }
  void setDestroyHandler(std::function<void()> handler) override {
    onDestroy_ = std::move(handler);
  }
  uint32_t embedderWindow() const override { return embedder_; }
  void setTitle(const std::string& title) override;
  void setSizeHints(const SizeHints& hints) override;
  void setAttention(bool state) override;
  bool getAttention() const override { return attention_; }
  void setResizeHandler(std::function<void(int, int)> handler) override {
    onResize_ = std::move(handler);
  }
  void setHostResizeHandler(std::function<void(int, int)> handler) override {
    onHostResize_ = std::move(handler);
  }
  bool hostWindowSize(int& width, int& height) const override {
    if (topLevel_ || destroyed_ || parentWidth_ <= 0 || parentHeight_ <= 0) return false;
    width = parentWidth_;
    height = parentHeight_;
    return true;
  }
  void setCloseHandler(std::function<void()> handler) override { onClose_ = std::move(handler); }
  bool getPosition(int& x, int& y) const override;
  bool lastKnownPosition(int& x, int& y) const override;
  void setMoveHandler(std::function<void(int, int, int, int)> handler) override {
    onMove_ = std::move(handler);
  }
  bool lastPressPosition(int& x, int& y) const override {
    if (!pressKnown_) return false;
    x = pressX_;
    y = pressY_;
    return true;
  }
  void setPosition(int x, int y) override;
  void minimize() override;
  void setAlwaysOnTop(bool state) override;
  void setUndecorated() override;
  bool setMaximized(bool state) override;
  bool isMaximized() const override;
  bool beginSystemMove(int rootX, int rootY) override;
  void showAll() override;
  uint64_t exposeCount() const override { return exposes_; }

  // IPlatformFrame
  void invalidRect(const CRect& rect) override { copyToWindow(rect); }
  bool setSize(const CRect& newSize) override;
  bool setMouseCursor(CCursorType type) override;
  void close() override;

  CFrame* frame() const { return frame_; }
  void handleEvent(const xcb_generic_event_t* ev);
  // A ConfigureNotify of the host's window, which a child window hears (any other is ignored).
  void onParentConfigure(const xcb_configure_notify_event_t* e);
  // A top-level window is mapped once its owner has said what it is (title, hints, decorations,
  // place): at the run loop's next turn. A window manager takes a window as it is when mapped.
  void mapIfPending();

 private:
  void destroyWindow();
  void writeNormalHints();
  void copyToWindow(CRect rect);
  void onExpose(const xcb_expose_event_t* e);
  void onButton(const xcb_button_press_event_t* e, bool press);
  void onKey(const xcb_key_press_event_t* e, bool press);
  void onEmbedMessage(const xcb_client_message_event_t* e);
  void onConfigure(const xcb_configure_notify_event_t* e, bool fromWindowManager);
  // Reads the window's place on the screen, which getPosition keeps for lastKnownPosition.
  void notePosition() const {
    int x = 0, y = 0;
    getPosition(x, y);
  }
  // An event told where the window stands, and with what size: the move handler hears of a new
  // place.
  void placeTold(int x, int y, int width, int height);
  void takeKeyboard();
  // A child window hears the changes of its host's window (or stops hearing them, unless another
  // child window of the same host still does). A window of this process is left alone: its
  // events are its own.
  void watchParent(bool on);
  // Before the window is mapped: the state atom added to or taken from its _NET_WM_STATE.
  void setInitialState(xcb_atom_t atom, bool on);

  CFrame* frame_;
  Connection* conn_;
  xcb_window_t win_ = XCB_WINDOW_NONE;
  xcb_window_t parent_ = XCB_WINDOW_NONE;
  // The embedder that announced itself (only ever the window's own parent), and whether it has
  // given the window the keyboard.
  xcb_window_t embedder_ = XCB_WINDOW_NONE;
  bool embedFocus_ = false;
  xcb_gcontext_t gc_ = 0;
  bool topLevel_ = false;
  bool mapPending_ = false;
  // WM_NORMAL_HINTS as last written: the size hints and the place given before the map.
  xcb_size_hints_t normalHints_{};
  bool destroyed_ = false;
  bool attention_ = false;
  // Where the window last stood on the screen (root coordinates), kept for after its end.
  mutable bool placeKnown_ = false;
  mutable int knownX_ = 0;
  mutable int knownY_ = 0;
  // The place the move handler last heard of.
  bool placeTold_ = false;
  int toldX_ = 0;
  int toldY_ = 0;
  // Where the pointer stood on the screen at the first button's last press in the window.
  bool pressKnown_ = false;
  int pressX_ = 0;
  int pressY_ = 0;
  int width_ = 0;
  int height_ = 0;
  // Sizes this process gave the window.
  PendingSizes ownSizes_;
  // A child window: its host's window's size, and the sizes the window took that the host's
  // window has not taken yet (the host grants a resize, and follows it with its own window).
  int parentWidth_ = 0;
  int parentHeight_ = 0;
  PendingSizes hostFollows_;
  CRect exposed_;
  bool hasExposed_ = false;
  uint64_t exposes_ = 0;
  std::vector<uint8_t> scratch_;
  std::function<void(int, int)> onResize_;
  std::function<void(int, int, int, int)> onMove_;
  std::function<void(int, int)> onHostResize_;
  std::function<void()> onClose_;
  std::function<void()> onDestroy_;
};

//------------------------------------------------------------------------------------------------
bool Connection::open(const char* displayName) {
  int screenNumber = 0;
  c = openConnection(displayName, &screenNumber);
  if (!c) return false;
  const xcb_setup_t* setup = xcb_get_setup(c);
  auto it = xcb_setup_roots_iterator(setup);
  for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
  if (!it.rem) return false;
  screen = it.data;
  // The back buffer is 32-bit xRGB: the screen must take 32 bits per pixel at its depth.
  if (screen->root_depth != 24 && screen->root_depth != 32) return false;
  bool found = false;
  for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
    if (f.data->depth == screen->root_depth && f.data->bits_per_pixel == 32) found = true;
  if (!found) return false;
  swapBytes = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
  maxRequestBytes = xcb_get_maximum_request_length(c) * 4;

  wmProtocols = internAtom(c, "WM_PROTOCOLS");
  wmDeleteWindow = internAtom(c, "WM_DELETE_WINDOW");
  netWmName = internAtom(c, "_NET_WM_NAME");
  utf8String = internAtom(c, "UTF8_STRING");
  clipboard = internAtom(c, "CLIPBOARD");
  xembed = internAtom(c, "_XEMBED");
  xembedInfo = internAtom(c, "_XEMBED_INFO");
  targets = internAtom(c, "TARGETS");
  selectionProperty = internAtom(c, "ZANDREL_SELECTION");
  wmChangeState = internAtom(c, "WM_CHANGE_STATE");
  netWmState = internAtom(c, "_NET_WM_STATE");
  netWmStateAbove = internAtom(c, "_NET_WM_STATE_ABOVE");
  netWmPid = internAtom(c, "_NET_WM_PID");
  motifWmHints = internAtom(c, "_MOTIF_WM_HINTS");
  netSupported = internAtom(c, "_NET_SUPPORTED");
  netSupportingWmCheck = internAtom(c, "_NET_SUPPORTING_WM_CHECK");
  netWmMoveResize = internAtom(c, "_NET_WM_MOVERESIZE");
  netWmStateMaximizedVert = internAtom(c, "_NET_WM_STATE_MAXIMIZED_VERT");
  netWmStateMaximizedHorz = internAtom(c, "_NET_WM_STATE_MAXIMIZED_HORZ");

  cursorFont = xcb_generate_id(c);
  xcb_open_font(c, cursorFont, 6, "cursor");
  loadKeymap();
  Clipboard::setBackend(this);
  return true;
}

Connection::~Connection() {
  if (Clipboard::getBackend() == this) Clipboard::setBackend(nullptr);
  for (auto* ev : pending) std::free(ev);
  if (keyState) xkb_state_unref(keyState);
  if (keymap) xkb_keymap_unref(keymap);
  if (xkbContext) xkb_context_unref(xkbContext);
  if (c) {
    if (!xcb_connection_has_error(c)) {
      for (auto& [type, cursor] : cursors) xcb_free_cursor(c, cursor);
      if (cursorFont) xcb_close_font(c, cursorFont);
      xcb_flush(c);
    }
    xcb_disconnect(c);
  }
}

void Connection::loadKeymap() {
  if (!xkbContext) xkbContext = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  if (!xkbContext) return;
  if (!xkb_x11_setup_xkb_extension(c, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                   XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr,
                                   nullptr))
    return;
  int32_t device = xkb_x11_get_core_keyboard_device_id(c);
  if (device < 0) return;
  xkb_keymap* map =
      xkb_x11_keymap_new_from_device(xkbContext, c, device, XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (!map) return;
  xkb_state* state = xkb_x11_state_new_from_device(map, c, device);
  if (!state) {
    xkb_keymap_unref(map);
    return;
  }
  if (keyState) xkb_state_unref(keyState);
  if (keymap) xkb_keymap_unref(keymap);
  keymap = map;
  keyState = state;
}

xcb_cursor_t Connection::cursorFor(CCursorType type) {
  // Glyphs of the standard cursor font.
  int glyph = 68;  // left_ptr
  switch (type) {
    case kCursorWait: glyph = 150; break;
    case kCursorHSize: glyph = 108; break;
    case kCursorVSize: glyph = 116; break;
    case kCursorSizeAll: glyph = 52; break;
    case kCursorNESWSize: glyph = 12; break;
    case kCursorNWSESize: glyph = 14; break;
    case kCursorCopy: glyph = 90; break;
    case kCursorNotAllowed: glyph = 0; break;
    case kCursorHand: glyph = 60; break;
    case kCursorIBeam: glyph = 152; break;
    default: break;
  }
  auto it = cursors.find(glyph);
  if (it != cursors.end()) return it->second;
  xcb_cursor_t cursor = xcb_generate_id(c);
  xcb_create_glyph_cursor(c, cursor, cursorFont, cursorFont, static_cast<uint16_t>(glyph),
                          static_cast<uint16_t>(glyph + 1), 0, 0, 0, 0xffff, 0xffff, 0xffff);
  cursors[glyph] = cursor;
  return cursor;
}

Window* Connection::find(xcb_window_t id) const {
  for (Window* w : windows)
    if (w->windowId() == id) return w;
  return nullptr;
}

xcb_generic_event_t* Connection::nextEvent() {
  if (!pending.empty()) {
    xcb_generic_event_t* ev = pending.front();
    pending.pop_front();
    return ev;
  }
  return xcb_poll_for_event(c);
}

//------------------------------------------------------------------------------------------------
// Clipboard: this process owns CLIPBOARD while it offers text; pasting asks the owner and waits
// a short while for the answer (texts that need the incremental protocol are not read, longer
// ones are cut to kMaxPastedBytes).
constexpr uint32_t kMaxPastedBytes = 64 * 1024;

void Connection::setText(const std::string& text) {
  if (windows.empty()) return;
  ownText = text;
  clipboardOwner = windows.front()->windowId();
  xcb_set_selection_owner(c, clipboardOwner, clipboard, XCB_CURRENT_TIME);
  xcb_flush(c);
}

bool Connection::getText(std::string& text) {
  if (windows.empty()) return false;
  Freed<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr));
  if (!owner || owner->owner == XCB_WINDOW_NONE || find(owner->owner)) return false;
  xcb_window_t requestor = windows.front()->windowId();
  xcb_delete_property(c, requestor, selectionProperty);
  xcb_convert_selection(c, requestor, clipboard, utf8String, selectionProperty, XCB_CURRENT_TIME);
  xcb_flush(c);
  const int64_t deadline = zd::os::steadyMs() + 250;
  xcb_selection_notify_event_t notify{};
  bool answered = false;
  while (!answered) {
    xcb_generic_event_t* ev = xcb_poll_for_event(c);
    if (!ev) {
      int64_t left = deadline - zd::os::steadyMs();
      if (left <= 0 || xcb_connection_has_error(c)) break;
      pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
      ::poll(&p, 1, static_cast<int>(left));
      continue;
    }
    if ((ev->response_type & 0x7f) == XCB_SELECTION_NOTIFY &&
        reinterpret_cast<xcb_selection_notify_event_t*>(ev)->requestor == requestor) {
      notify = *reinterpret_cast<xcb_selection_notify_event_t*>(ev);
      answered = true;
      std::free(ev);
    } else {
      pending.push_back(ev);
    }
  }
  if (!answered || notify.property == XCB_ATOM_NONE) return false;
  // At most kMaxPastedBytes of the text are read: a paste goes into a one-line field, and a text
  // of megabytes would only stall the window.
  Freed<xcb_get_property_reply_t> prop(
      xcb_get_property_reply(c,
                             xcb_get_property(c, 1, requestor, selectionProperty,
                                              XCB_GET_PROPERTY_TYPE_ANY, 0, kMaxPastedBytes / 4),
                             nullptr));
  if (prop && prop->bytes_after > 0) xcb_delete_property(c, requestor, selectionProperty);
  if (!prop || prop->format != 8 || (prop->type != utf8String && prop->type != XCB_ATOM_STRING))
    return false;
  int len = xcb_get_property_value_length(prop.p);
  const char* data = static_cast<const char*>(xcb_get_property_value(prop.p));
  text.assign(data, data + std::max(0, len));
  return true;
}

constexpr size_t kChangePropertyHeader = 24;

void Connection::onSelectionRequest(const xcb_selection_request_event_t* e) {
  xcb_atom_t property = e->property != XCB_ATOM_NONE ? e->property : e->target;
  bool served = false;
  if (e->selection == clipboard && e->owner == clipboardOwner) {
    if (e->target == targets) {
      xcb_atom_t list[] = {targets, utf8String, XCB_ATOM_STRING};
      xcb_change_property(c, XCB_PROP_MODE_REPLACE, e->requestor, property, XCB_ATOM_ATOM, 32, 3,
                          list);
      served = true;
    } else if ((e->target == utf8String || e->target == XCB_ATOM_STRING) &&
               ownText.size() + kChangePropertyHeader + 3 <= maxRequestBytes) {
      // A longer text needs the incremental protocol; a request that large would end the
      // connection.
      xcb_change_property(c, XCB_PROP_MODE_REPLACE, e->requestor, property, e->target, 8,
                          static_cast<uint32_t>(ownText.size()), ownText.data());
      served = true;
    }
  }
  xcb_selection_notify_event_t n{};
  n.response_type = XCB_SELECTION_NOTIFY;
  n.time = e->time;
  n.requestor = e->requestor;
  n.selection = e->selection;
  n.target = e->target;
  n.property = served ? property : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  xcb_send_event(c, 0, e->requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&n));
}

//------------------------------------------------------------------------------------------------
Connection* acquireConnection(const char* displayName = nullptr) {
  if (g_conn && xcb_connection_has_error(g_conn->c) && g_conn->windows.empty()) {
    delete g_conn;
    g_conn = nullptr;
  }
  if (g_conn) return g_conn;
  auto* conn = new Connection();
  if (!conn->open(displayName)) {
    delete conn;
    return nullptr;
  }
  g_conn = conn;
  return g_conn;
}

void releaseConnectionIfUnused() {
  if (g_conn && g_conn->windows.empty()) {
    delete g_conn;
    g_conn = nullptr;
  }
}

// Window pixels for a frame size; an X window is at most 32767 pixels on a side.
int ceilSize(CCoord v) {
  return v >= 1 ? static_cast<int>(std::min(std::ceil(v - 1e-9), 32767.)) : 1;
}

//------------------------------------------------------------------------------------------------
bool Window::create(xcb_window_t parent, bool topLevel) {
  xcb_connection_t* c = conn_->c;
  topLevel_ = topLevel;
  if (!topLevel) {
    // The host's window must exist.
    Freed<xcb_get_geometry_reply_t> geo(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, parent), nullptr));
    if (!geo) return false;
    parentWidth_ = geo->width;
    parentHeight_ = geo->height;
  } else {
    parent = conn_->screen->root;
  }
  parent_ = parent;
  width_ = ceilSize(frame_->getWidth());
  height_ = ceilSize(frame_->getHeight());
  win_ = xcb_generate_id(c);
  // The screen's own depth, visual and colour map, so that a host window of another depth (a
  // 32-bit one) can still hold the frame.
  const uint32_t mask = XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_BIT_GRAVITY |
                        XCB_CW_EVENT_MASK | XCB_CW_COLORMAP;
  const uint32_t values[] = {
      XCB_BACK_PIXMAP_NONE,  // no clearing before an expose: the back buffer paints every pixel
      0, XCB_GRAVITY_NORTH_WEST,
      XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_BUTTON_PRESS |
          XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
          XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW | XCB_EVENT_MASK_KEY_PRESS |
          XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_FOCUS_CHANGE,
      conn_->screen->default_colormap};
  auto cookie = xcb_create_window_checked(
      c, conn_->screen->root_depth, win_, parent, 0, 0, static_cast<uint16_t>(width_),
      static_cast<uint16_t>(height_), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, conn_->screen->root_visual,
      mask, values);
  if (xcb_generic_error_t* err = xcb_request_check(c, cookie)) {
    std::free(err);
    win_ = XCB_WINDOW_NONE;
    return false;
  }
  gc_ = xcb_generate_id(c);
  const uint32_t gcValues[] = {0};
  xcb_create_gc(c, gc_, win_, XCB_GC_GRAPHICS_EXPOSURES, gcValues);

  xcb_icccm_wm_hints_t hints{};
  xcb_icccm_wm_hints_set_input(&hints, 1);
  xcb_icccm_set_wm_hints(c, win_, &hints);
  if (!topLevel) {
    // A host whose toolkit embeds windows learns from this that we speak its protocol.
    const uint32_t info[] = {xembed::kVersion, xembed::kFlagMapped};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, win_, conn_->xembedInfo, conn_->xembedInfo, 32, 2,
                        info);
  }
  if (topLevel) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, win_, conn_->wmProtocols, XCB_ATOM_ATOM, 32, 1,
                        &conn_->wmDeleteWindow);
    static const char kClass[] = "zandrel\0Zandrel";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, win_, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        sizeof kClass, kClass);
    // The process and the machine behind the window: a window manager can then offer to end a
    // program that stopped answering, and tools find the window of a process.
    const uint32_t pid = static_cast<uint32_t>(::getpid());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, win_, conn_->netWmPid, XCB_ATOM_CARDINAL, 32, 1,
                        &pid);
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0 && host[0])
      xcb_change_property(c, XCB_PROP_MODE_REPLACE, win_, XCB_ATOM_WM_CLIENT_MACHINE,
                          XCB_ATOM_STRING, 8, static_cast<uint32_t>(strnlen(host, sizeof host)),
                          host);
  }
  if (topLevel) {
    mapPending_ = true;
  } else {
    watchParent(true);
    xcb_map_window(c, win_);
  }
  xcb_flush(c);
  return true;
}

void Window::watchParent(bool on) {
  if (topLevel_ || parent_ == XCB_WINDOW_NONE || conn_->find(parent_)) return;
  if (!on)
    for (const Window* w : conn_->windows)
      if (w != this && !w->topLevel_ && w->parent_ == parent_) return;
  const uint32_t mask[] = {on ? uint32_t{XCB_EVENT_MASK_STRUCTURE_NOTIFY}
                              : uint32_t{XCB_EVENT_MASK_NO_EVENT}};
  xcb_change_window_attributes(conn_->c, parent_, XCB_CW_EVENT_MASK, mask);
}

void Window::mapIfPending() {
  if (!mapPending_ || destroyed_ || win_ == XCB_WINDOW_NONE) return;
  mapPending_ = false;
  xcb_map_window(conn_->c, win_);
}

void Window::destroyWindow() {
  if (win_ == XCB_WINDOW_NONE) return;
  xcb_connection_t* c = conn_->c;
  if (!xcb_connection_has_error(c)) {
    watchParent(false);
    if (gc_) xcb_free_gc(c, gc_);
    if (!destroyed_) xcb_destroy_window(c, win_);
    if (conn_->clipboardOwner == win_) conn_->clipboardOwner = XCB_WINDOW_NONE;
    xcb_flush(c);
  }
  win_ = XCB_WINDOW_NONE;
}

void Window::close() {
  auto& list = conn_->windows;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  destroyWindow();
  // Events still queued for this window find no window and are dropped.
  releaseConnectionIfUnused();
}

void Window::setTitle(const std::string& title) {
  if (destroyed_) return;
  xcb_connection_t* c = conn_->c;
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, win_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                      static_cast<uint32_t>(title.size()), title.data());
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, win_, conn_->netWmName, conn_->utf8String, 8,
                      static_cast<uint32_t>(title.size()), title.data());
  xcb_flush(c);
}

void Window::setSizeHints(const SizeHints& h) {
  if (destroyed_ || !topLevel_) return;
  xcb_size_hints_t& hints = normalHints_;
  constexpr uint32_t kSizeFlags = XCB_ICCCM_SIZE_HINT_P_MIN_SIZE | XCB_ICCCM_SIZE_HINT_P_ASPECT;
  hints.flags &= ~kSizeFlags;
  if (h.minWidth > 0 && h.minHeight > 0)
    xcb_icccm_size_hints_set_min_size(&hints, h.minWidth, h.minHeight);
  // The window's own width : height lies inside [width : height + 1, width + 1 : height]; a
  // rounded single ratio would exclude it, and the window manager would trim every size.
  constexpr int kLargest = 32767;
  if (h.aspectWidth > 0 && h.aspectHeight > 0 && h.aspectWidth < kLargest &&
      h.aspectHeight < kLargest)
    xcb_icccm_size_hints_set_aspect(&hints, h.aspectWidth, h.aspectHeight + 1, h.aspectWidth + 1,
                                    h.aspectHeight);
  writeNormalHints();
}

void Window::writeNormalHints() {
  xcb_icccm_set_wm_normal_hints(conn_->c, win_, &normalHints_);
  xcb_flush(conn_->c);
}

void Window::setAttention(bool state) {
  if (destroyed_) return;
  xcb_connection_t* c = conn_->c;
  // The window manager looks at the top-level window: for a child, its ancestor below the root.
  xcb_window_t target = win_;
  if (!topLevel_) {
    for (int depth = 0; depth < 64; ++depth) {
      Freed<xcb_query_tree_reply_t> tree(
          xcb_query_tree_reply(c, xcb_query_tree(c, target), nullptr));
      if (!tree || tree->parent == XCB_WINDOW_NONE || tree->parent == tree->root) break;
      target = tree->parent;
    }
  }
  xcb_icccm_wm_hints_t hints{};
  if (!xcb_icccm_get_wm_hints_reply(c, xcb_icccm_get_wm_hints(c, target), &hints, nullptr))
    hints = {};
  xcb_icccm_wm_hints_set_urgency(&hints);
  if (!state) hints.flags &= ~static_cast<int32_t>(XCB_ICCCM_WM_HINT_X_URGENCY);
  xcb_icccm_set_wm_hints(c, target, &hints);
  xcb_flush(c);
  attention_ = state;
}

bool Window::setSize(const CRect& newSize) {
  int w = ceilSize(newSize.getWidth());
  int h = ceilSize(newSize.getHeight());
  if (destroyed_ || (w == width_ && h == height_)) return true;
  width_ = w;
  height_ = h;
  ownSizes_.add(w, h);
  if (!topLevel_ && (w != parentWidth_ || h != parentHeight_)) hostFollows_.add(w, h);
  const uint32_t values[] = {static_cast<uint32_t>(w), static_cast<uint32_t>(h)};
  xcb_configure_window(conn_->c, win_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
  xcb_flush(conn_->c);
  return true;
}

bool Window::setMouseCursor(CCursorType type) {
  if (destroyed_) return false;
  const uint32_t values[] = {conn_->cursorFor(type)};
  xcb_change_window_attributes(conn_->c, win_, XCB_CW_CURSOR, values);
  xcb_flush(conn_->c);
  return true;
}

bool Window::getPosition(int& x, int& y) const {
  if (destroyed_) return false;
  xcb_connection_t* c = conn_->c;
  Freed<xcb_translate_coordinates_reply_t> t(xcb_translate_coordinates_reply(
      c, xcb_translate_coordinates(c, win_, conn_->screen->root, 0, 0), nullptr));
  if (!t) return false;
  x = knownX_ = t->dst_x;
  y = knownY_ = t->dst_y;
  placeKnown_ = true;
  return true;
}

void Window::placeTold(int x, int y, int width, int height) {
  if (placeTold_ && x == toldX_ && y == toldY_) return;
  placeTold_ = true;
  toldX_ = x;
  toldY_ = y;
  if (onMove_) {
    auto handler = onMove_;  // a copy: the handler may close the window
    handler(x, y, width, height);
  }
}

bool Window::lastKnownPosition(int& x, int& y) const {
  if (!placeKnown_) return false;
  x = knownX_;
  y = knownY_;
  return true;
}

void Window::setPosition(int x, int y) {
  if (destroyed_ || !topLevel_) return;
  if (mapPending_) {
    // A place given before the map is the user's own (kept from the last run): a window
    // manager keeps it instead of placing the window itself.
    xcb_icccm_size_hints_set_position(&normalHints_, 1, x, y);
    writeNormalHints();
  }
  const uint32_t values[] = {static_cast<uint32_t>(x), static_cast<uint32_t>(y)};
  xcb_configure_window(conn_->c, win_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
  xcb_flush(conn_->c);
}

// Requests to the window manager name their source: a normal application.
constexpr uint32_t kSourceApplication = 1;

// Whether a window manager runs (its check window names itself) and announces the atom among its
// features.
bool supports(Connection* conn, xcb_atom_t feature) {
  xcb_connection_t* c = conn->c;
  const xcb_window_t root = conn->screen->root;
  auto checkWindowOf = [&](xcb_window_t w) -> xcb_window_t {
    Freed<xcb_get_property_reply_t> r(xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, conn->netSupportingWmCheck, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!r || r->type != XCB_ATOM_WINDOW || r->format != 32 ||
        xcb_get_property_value_length(r.p) < 4)
      return XCB_WINDOW_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(r.p));
  };
  const xcb_window_t check = checkWindowOf(root);
  if (check == XCB_WINDOW_NONE || checkWindowOf(check) != check) return false;
  Freed<xcb_get_property_reply_t> list(xcb_get_property_reply(
      c, xcb_get_property(c, 0, root, conn->netSupported, XCB_ATOM_ATOM, 0, 4096), nullptr));
  if (!list || list->type != XCB_ATOM_ATOM || list->format != 32) return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(list.p));
  const int count = xcb_get_property_value_length(list.p) / 4;
  return std::find(atoms, atoms + count, feature) != atoms + count;
}

// A request to the window manager: a client message to the root window.
void sendToWindowManager(Connection* conn, xcb_window_t win, xcb_atom_t type, uint32_t d0,
                         uint32_t d1 = 0, uint32_t d2 = 0, uint32_t d3 = 0, uint32_t d4 = 0) {
  xcb_client_message_event_t msg{};
  msg.response_type = XCB_CLIENT_MESSAGE;
  msg.format = 32;
  msg.window = win;
  msg.type = type;
  msg.data.data32[0] = d0;
  msg.data.data32[1] = d1;
  msg.data.data32[2] = d2;
  msg.data.data32[3] = d3;
  msg.data.data32[4] = d4;
  xcb_send_event(conn->c, 0, conn->screen->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&msg));
  xcb_flush(conn->c);
}

void Window::minimize() {
  if (destroyed_ || !topLevel_) return;
  sendToWindowManager(conn_, win_, conn_->wmChangeState, XCB_ICCCM_WM_STATE_ICONIC);
}

void Window::setAlwaysOnTop(bool state) {
  if (destroyed_ || !topLevel_) return;
  if (mapPending_) {
    // A window manager ignores requests for a window it does not manage yet; it takes the
    // state the window's own property holds when the window is mapped.
    setInitialState(conn_->netWmStateAbove, state);
    return;
  }
  sendToWindowManager(conn_, win_, conn_->netWmState, state ? 1 : 0, conn_->netWmStateAbove, 0,
                      kSourceApplication);
}

void Window::setInitialState(xcb_atom_t atom, bool on) {
  xcb_connection_t* c = conn_->c;
  constexpr uint32_t kMostStates = 64;
  std::vector<xcb_atom_t> states;
  Freed<xcb_get_property_reply_t> r(xcb_get_property_reply(
      c, xcb_get_property(c, 0, win_, conn_->netWmState, XCB_ATOM_ATOM, 0, kMostStates), nullptr));
  if (r && r->type == XCB_ATOM_ATOM && r->format == 32) {
    const auto* held = static_cast<const xcb_atom_t*>(xcb_get_property_value(r.p));
    states.assign(held, held + xcb_get_property_value_length(r.p) / 4);
  }
  states.erase(std::remove(states.begin(), states.end(), atom), states.end());
  if (on) states.push_back(atom);
  if (states.empty())
    xcb_delete_property(c, win_, conn_->netWmState);
  else
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, win_, conn_->netWmState, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.data());
  xcb_flush(c);
}

void Window::setUndecorated() {
  if (destroyed_ || !topLevel_) return;
  // _MOTIF_WM_HINTS: flags (the decorations field is given), functions, decorations (none),
  // input mode, status.
  const uint32_t hints[5] = {2, 0, 0, 0, 0};
  xcb_change_property(conn_->c, XCB_PROP_MODE_REPLACE, win_, conn_->motifWmHints,
                      conn_->motifWmHints, 32, 5, hints);
  xcb_flush(conn_->c);
}

bool Window::setMaximized(bool state) {
  if (destroyed_ || !topLevel_ || !supports(conn_, conn_->netWmStateMaximizedVert)) return false;
  sendToWindowManager(conn_, win_, conn_->netWmState, state ? 1 : 0, conn_->netWmStateMaximizedVert,
                      conn_->netWmStateMaximizedHorz, kSourceApplication);
  return true;
}

bool Window::isMaximized() const {
  if (destroyed_ || !topLevel_) return false;
  xcb_connection_t* c = conn_->c;
  Freed<xcb_get_property_reply_t> r(xcb_get_property_reply(
      c, xcb_get_property(c, 0, win_, conn_->netWmState, XCB_ATOM_ATOM, 0, 64), nullptr));
  if (!r || r->type != XCB_ATOM_ATOM || r->format != 32) return false;
  const auto* states = static_cast<const xcb_atom_t*>(xcb_get_property_value(r.p));
  const auto* end = states + xcb_get_property_value_length(r.p) / 4;
  return std::find(states, end, conn_->netWmStateMaximizedVert) != end &&
         std::find(states, end, conn_->netWmStateMaximizedHorz) != end;
}

bool Window::beginSystemMove(int rootX, int rootY) {
  if (destroyed_ || !topLevel_ || !supports(conn_, conn_->netWmMoveResize)) return false;
  xcb_connection_t* c = conn_->c;
  Freed<xcb_query_pointer_reply_t> p(
      xcb_query_pointer_reply(c, xcb_query_pointer(c, conn_->screen->root), nullptr));
  if (!p || !(p->mask & XCB_BUTTON_MASK_1)) return false;
  // The press's implicit grab is ours: give it up, so that the window manager can grab.
  xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
  constexpr uint32_t kMove = 8;
  sendToWindowManager(conn_, win_, conn_->netWmMoveResize, uint32_t(rootX), uint32_t(rootY), kMove,
                      1 /* first button */, kSourceApplication);
  return true;
}

void Window::showAll() {
  frame_->getBackBuffer();
  frame_->idle();
  copyToWindow(CRect(0, 0, width_, height_));
}

// Copies a rectangle (window pixels) of the frame's back buffer to the window, in strips that
// fit the server's largest request.
void Window::copyToWindow(CRect rect) {
  if (destroyed_ || win_ == XCB_WINDOW_NONE) return;
  cairo_surface_t* surface = frame_->getBackBuffer();
  cairo_surface_flush(surface);
  const int sw = cairo_image_surface_get_width(surface);
  const int sh = cairo_image_surface_get_height(surface);
  rect.makeIntegral();
  int x0 = std::max(0, static_cast<int>(rect.left));
  int y0 = std::max(0, static_cast<int>(rect.top));
  int x1 = std::min({sw, width_, static_cast<int>(rect.right)});
  int y1 = std::min({sh, height_, static_cast<int>(rect.bottom)});
  if (x1 <= x0 || y1 <= y0) return;
  const int w = x1 - x0;
  const int stride = cairo_image_surface_get_stride(surface);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  if (!data) return;
  const uint32_t rowBytes = static_cast<uint32_t>(w) * 4;
  const uint32_t room = conn_->maxRequestBytes > 64 ? conn_->maxRequestBytes - 64 : rowBytes;
  const int rowsPerStrip = std::max(1, static_cast<int>(room / rowBytes));
  scratch_.resize(static_cast<size_t>(rowBytes) *
                  static_cast<size_t>(std::min(rowsPerStrip, y1 - y0)));
  xcb_connection_t* c = conn_->c;
  for (int y = y0; y < y1; y += rowsPerStrip) {
    int rows = std::min(rowsPerStrip, y1 - y);
    for (int r = 0; r < rows; ++r) {
      const uint8_t* src = data + static_cast<size_t>(y + r) * stride + static_cast<size_t>(x0) * 4;
      uint8_t* dst = scratch_.data() + static_cast<size_t>(r) * rowBytes;
      if (!conn_->swapBytes) {
        std::memcpy(dst, src, rowBytes);
      } else {
        for (uint32_t i = 0; i < rowBytes; i += 4) {
          uint32_t px;
          std::memcpy(&px, src + i, 4);
          px = __builtin_bswap32(px);
          std::memcpy(dst + i, &px, 4);
        }
      }
    }
    xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, win_, gc_, static_cast<uint16_t>(w),
                  static_cast<uint16_t>(rows), static_cast<int16_t>(x0), static_cast<int16_t>(y), 0,
                  conn_->screen->root_depth, rowBytes * static_cast<uint32_t>(rows),
                  scratch_.data());
  }
  xcb_flush(c);
}

//------------------------------------------------------------------------------------------------
void Window::onExpose(const xcb_expose_event_t* e) {
  CRect r(e->x, e->y, e->x + e->width, e->y + e->height);
  if (hasExposed_)
    exposed_.unite(r);
  else
    exposed_ = r;
  hasExposed_ = true;
  if (e->count != 0) return;  // more of the same expose follow
  hasExposed_ = false;
  // Views waiting to be drawn are drawn first; then the exposed part is copied.
  frame_->getBackBuffer();
  frame_->idle();
  copyToWindow(exposed_);
  ++exposes_;
}

void Window::onButton(const xcb_button_press_event_t* e, bool press) {
  CBaseObjectGuard guard(frame_);
  CPoint where(e->event_x, e->event_y);
  int32_t mods = buttonModifiers(e->state);
  if (e->detail >= 4 && e->detail <= 7) {
    if (!press) return;
    // Up and left are positive.
    CMouseWheelAxis axis = e->detail <= 5 ? kMouseWheelAxisY : kMouseWheelAxisX;
    float distance = (e->detail == 4 || e->detail == 6) ? 1.f : -1.f;
    frame_->platformOnMouseWheel(where, axis, distance, CButtonState(mods | heldButtons(e->state)));
    return;
  }
  int32_t button = e->detail == 1   ? kLButton
                   : e->detail == 2 ? kMButton
                   : e->detail == 3 ? kRButton
                   : e->detail == 8 ? kButton4
                   : e->detail == 9 ? kButton5
                                    : 0;
  if (!button) return;
  if (press) {
    if (button == kLButton) {
      pressX_ = e->root_x;
      pressY_ = e->root_y;
      pressKnown_ = true;
    }
    takeKeyboard();
    frame_->platformOnMouseDown(where, CButtonState(button | mods), e->time);
  } else {
    frame_->platformOnMouseUp(where, CButtonState(button | mods));
  }
}

// A click asks for the keyboard: an embedder that announced itself is asked for it (it then
// sends focus-in and forwards the keys); otherwise the window takes it (a host's child window
// gets it no other way).
void Window::takeKeyboard() {
  if (embedder_ == XCB_WINDOW_NONE) {
    xcb_set_input_focus(conn_->c, XCB_INPUT_FOCUS_PARENT, win_, XCB_CURRENT_TIME);
    return;
  }
  if (embedFocus_) return;
  xcb_client_message_event_t msg{};
  msg.response_type = XCB_CLIENT_MESSAGE;
  msg.format = 32;
  msg.window = embedder_;
  msg.type = conn_->xembed;
  msg.data.data32[0] = XCB_CURRENT_TIME;
  msg.data.data32[1] = xembed::kRequestFocus;
  xcb_send_event(conn_->c, 0, embedder_, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&msg));
}

void Window::onEmbedMessage(const xcb_client_message_event_t* e) {
  switch (e->data.data32[1]) {
    case xembed::kEmbeddedNotify:
      // Any client may send this: only the window's own parent is taken as its embedder, so a
      // focus request never goes to a window someone else named.
      if (e->data.data32[3] == parent_ && parent_ != XCB_WINDOW_NONE) {
        embedder_ = parent_;
        embedFocus_ = false;
      }
      break;
    case xembed::kFocusIn:
      if (embedder_ == XCB_WINDOW_NONE) break;
      embedFocus_ = true;
      frame_->platformOnActivate(true);
      break;
    case xembed::kFocusOut:
      if (embedder_ == XCB_WINDOW_NONE) break;
      embedFocus_ = false;
      frame_->platformOnActivate(false);
      break;
    default: break;  // window (de)activation, modality, accelerators: nothing to do
  }
}

void Window::onKey(const xcb_key_press_event_t* e, bool press) {
  if (!conn_->keyState) return;
  // The core event's state carries the modifiers and the group in effect for this key.
  const uint16_t st = e->state;
  xkb_state_update_mask(conn_->keyState, st & 0xff, 0, 0, 0, 0, (st >> 13) & 3);
  xkb_keysym_t sym = xkb_state_key_get_one_sym(conn_->keyState, e->detail);
  VstKeyCode code;
  if (!translateKeysym(sym, st, code)) return;
  CBaseObjectGuard guard(frame_);
  if (press)
    frame_->platformOnKeyDown(code);
  else
    frame_->platformOnKeyUp(code);
}

// Whether a focus change moved the keyboard into or out of this window, as opposed to a grab's
// passing change, a change between this window and a child of its own, or the pointer root
// following the pointer.
bool keyboardMoved(uint8_t mode, uint8_t detail) {
  return (mode == XCB_NOTIFY_MODE_NORMAL || mode == XCB_NOTIFY_MODE_WHILE_GRABBED) &&
         detail != XCB_NOTIFY_DETAIL_INFERIOR && detail != XCB_NOTIFY_DETAIL_POINTER &&
         detail != XCB_NOTIFY_DETAIL_POINTER_ROOT && detail != XCB_NOTIFY_DETAIL_NONE;
}

void Window::onConfigure(const xcb_configure_notify_event_t* e, bool fromWindowManager) {
  // One a window manager sends itself, and one of a window that no window manager took in (its
  // parent is the root), tell where the window stands on the screen; inside a window manager's
  // frame the place is the frame's, and a top-level window reads its place on the screen.
  if (fromWindowManager || parent_ == conn_->screen->root) {
    knownX_ = e->x;
    knownY_ = e->y;
    placeKnown_ = true;
  } else if (topLevel_) {
    notePosition();
  }
  if (topLevel_ && placeKnown_) placeTold(knownX_, knownY_, e->width, e->height);
  // The size in one a window manager sends itself may be one the manager had not yet replaced
  // by a request still on its way: the server reports every real change of size itself.
  if (fromWindowManager) return;
  if (ownSizes_.take(e->width, e->height)) return;  // else the window manager or the host chose
  if (e->width == width_ && e->height == height_) return;
  width_ = e->width;
  height_ = e->height;
  if (onResize_) {
    auto handler = onResize_;  // a copy: the handler may close the window
    handler(width_, height_);
  } else {
    frame_->platformOnSizeChanged(width_, height_);
  }
}

void Window::onParentConfigure(const xcb_configure_notify_event_t* e) {
  if (topLevel_ || e->window != parent_ || destroyed_) return;
  // A move or a restacking of the host's window leaves the window as it is.
  if (e->width == parentWidth_ && e->height == parentHeight_) return;
  parentWidth_ = e->width;
  parentHeight_ = e->height;
  if (hostFollows_.take(e->width, e->height)) return;  // else the host chose a size of its own
  if ((e->width == width_ && e->height == height_) || !onHostResize_) return;
  auto handler = onHostResize_;  // a copy: the handler may close the window
  handler(e->width, e->height);
}

void Window::handleEvent(const xcb_generic_event_t* ev) {
  switch (ev->response_type & 0x7f) {
    case XCB_EXPOSE: onExpose(reinterpret_cast<const xcb_expose_event_t*>(ev)); break;
    case XCB_CONFIGURE_NOTIFY: {
      auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(ev);
      if (e->window == win_) onConfigure(e, (ev->response_type & 0x80) != 0);
      break;
    }
    case XCB_BUTTON_PRESS:
      onButton(reinterpret_cast<const xcb_button_press_event_t*>(ev), true);
      break;
    case XCB_BUTTON_RELEASE:
      onButton(reinterpret_cast<const xcb_button_press_event_t*>(ev), false);
      break;
    case XCB_MOTION_NOTIFY: {
      auto* e = reinterpret_cast<const xcb_motion_notify_event_t*>(ev);
      frame_->platformOnMouseMoved(CPoint(e->event_x, e->event_y),
                                   CButtonState(heldButtons(e->state) | buttonModifiers(e->state)));
      break;
    }
    case XCB_ENTER_NOTIFY: {
      auto* e = reinterpret_cast<const xcb_enter_notify_event_t*>(ev);
      frame_->platformOnMouseMoved(CPoint(e->event_x, e->event_y),
                                   CButtonState(heldButtons(e->state) | buttonModifiers(e->state)));
      break;
    }
    case XCB_LEAVE_NOTIFY: {
      auto* e = reinterpret_cast<const xcb_leave_notify_event_t*>(ev);
      // Leaving into a child window of our own, or a grab's crossing, is no exit.
      if (e->detail == XCB_NOTIFY_DETAIL_INFERIOR || e->mode != XCB_NOTIFY_MODE_NORMAL) break;
      frame_->platformOnMouseExited(
          CPoint(e->event_x, e->event_y),
          CButtonState(heldButtons(e->state) | buttonModifiers(e->state)));
      break;
    }
    case XCB_KEY_PRESS: onKey(reinterpret_cast<const xcb_key_press_event_t*>(ev), true); break;
    case XCB_KEY_RELEASE: onKey(reinterpret_cast<const xcb_key_press_event_t*>(ev), false); break;
    case XCB_FOCUS_IN: {
      auto* e = reinterpret_cast<const xcb_focus_in_event_t*>(ev);
      if (keyboardMoved(e->mode, e->detail)) frame_->platformOnActivate(true);
      break;
    }
    case XCB_FOCUS_OUT: {
      auto* e = reinterpret_cast<const xcb_focus_out_event_t*>(ev);
      // The window lost the keyboard while a press was held elsewhere: end the press. A focus
      // that only followed the pointer (the pointer root) moving to this very window on the
      // press, and a child of ours taking it, are no loss.
      if (e->mode == XCB_NOTIFY_MODE_NORMAL && e->detail != XCB_NOTIFY_DETAIL_INFERIOR &&
          e->detail != XCB_NOTIFY_DETAIL_POINTER && frame_->getMouseDownView())
        frame_->platformOnMouseCancel();
      if (keyboardMoved(e->mode, e->detail)) frame_->platformOnActivate(false);
      break;
    }
    case XCB_MAP_NOTIFY: {
      // Where the window manager placed a top-level window.
      auto* e = reinterpret_cast<const xcb_map_notify_event_t*>(ev);
      if (e->window == win_ && topLevel_) {
        notePosition();
        if (placeKnown_) placeTold(knownX_, knownY_, width_, height_);
      }
      break;
    }
    case XCB_REPARENT_NOTIFY: {
      auto* e = reinterpret_cast<const xcb_reparent_notify_event_t*>(ev);
      if (e->window != win_ || e->parent == parent_) break;
      watchParent(false);
      parent_ = e->parent;  // a new parent must announce itself again
      embedder_ = XCB_WINDOW_NONE;
      embedFocus_ = false;
      if (!topLevel_) {
        // The new host window's size is the one the window keeps up with.
        hostFollows_.clear();
        if (!sizeOf(conn_, parent_, parentWidth_, parentHeight_)) parentWidth_ = parentHeight_ = 0;
        watchParent(true);
      }
      break;
    }
    case XCB_CLIENT_MESSAGE: {
      auto* e = reinterpret_cast<const xcb_client_message_event_t*>(ev);
      if (e->type == conn_->xembed && e->format == 32 && !topLevel_) {
        onEmbedMessage(e);
        break;
      }
      if (e->type == conn_->wmProtocols && e->format == 32 &&
          e->data.data32[0] == conn_->wmDeleteWindow) {
        if (onClose_) {
          auto handler = onClose_;  // a copy: the handler may close the window
          handler();
        } else {
          RunLoop::quit();
        }
      }
      break;
    }
    case XCB_DESTROY_NOTIFY: {
      auto* e = reinterpret_cast<const xcb_destroy_notify_event_t*>(ev);
      if (e->window != win_ || destroyed_) break;
      destroyed_ = true;
      if (onDestroy_) {
        auto handler = onDestroy_;  // a copy: the handler may close the window
        handler();
      }
      break;
    }
    default: break;
  }
}

//------------------------------------------------------------------------------------------------
xcb_window_t eventWindow(const xcb_generic_event_t* ev) {
  switch (ev->response_type & 0x7f) {
    case XCB_EXPOSE: return reinterpret_cast<const xcb_expose_event_t*>(ev)->window;
    case XCB_CONFIGURE_NOTIFY:
      return reinterpret_cast<const xcb_configure_notify_event_t*>(ev)->window;
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE: return reinterpret_cast<const xcb_button_press_event_t*>(ev)->event;
    case XCB_MOTION_NOTIFY: return reinterpret_cast<const xcb_motion_notify_event_t*>(ev)->event;
    case XCB_ENTER_NOTIFY:
    case XCB_LEAVE_NOTIFY: return reinterpret_cast<const xcb_enter_notify_event_t*>(ev)->event;
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE: return reinterpret_cast<const xcb_key_press_event_t*>(ev)->event;
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT: return reinterpret_cast<const xcb_focus_in_event_t*>(ev)->event;
    case XCB_CLIENT_MESSAGE: return reinterpret_cast<const xcb_client_message_event_t*>(ev)->window;
    case XCB_DESTROY_NOTIFY: return reinterpret_cast<const xcb_destroy_notify_event_t*>(ev)->window;
    case XCB_MAP_NOTIFY: return reinterpret_cast<const xcb_map_notify_event_t*>(ev)->window;
    case XCB_REPARENT_NOTIFY:
      return reinterpret_cast<const xcb_reparent_notify_event_t*>(ev)->window;
    default: return XCB_WINDOW_NONE;
  }
}

void dispatch(xcb_generic_event_t* ev) {
  Connection* conn = g_conn;
  switch (ev->response_type & 0x7f) {
    case 0:  // an error of an earlier request (a window the host already destroyed): ignored
      return;
    case XCB_MAPPING_NOTIFY: {
      auto* e = reinterpret_cast<const xcb_mapping_notify_event_t*>(ev);
      if (e->request == XCB_MAPPING_KEYBOARD || e->request == XCB_MAPPING_MODIFIER)
        conn->loadKeymap();
      return;
    }
    case XCB_SELECTION_REQUEST:
      conn->onSelectionRequest(reinterpret_cast<const xcb_selection_request_event_t*>(ev));
      return;
    case XCB_SELECTION_CLEAR: conn->clipboardOwner = XCB_WINDOW_NONE; return;
    default: break;
  }
  if (Window* w = conn->find(eventWindow(ev))) {
    w->handleEvent(ev);
    return;
  }
  if ((ev->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY) return;
  // A host's window that child windows of this process watch. A handler may close windows.
  auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(ev);
  const std::vector<Window*> list(conn->windows);
  for (Window* w : list)
    if (g_conn == conn &&
        std::find(conn->windows.begin(), conn->windows.end(), w) != conn->windows.end())
      w->onParentConfigure(e);
}

IPlatformFrame* createPlatformFrame(CFrame* frame, void* parent, PlatformType type) {
  bool topLevel = type == kX11TopLevel || (type == kDefaultNative && parent == nullptr);
  if (!topLevel && type != kX11EmbedWindowID && type != kDefaultNative) return nullptr;
  if (!topLevel && parent == nullptr) return nullptr;
  // A window id is 32 bits: a larger value from a host names no window (cut short, it could
  // name someone else's).
  if (!topLevel && (reinterpret_cast<uintptr_t>(parent) >> 16 >> 16) != 0) return nullptr;
  Connection* conn = acquireConnection();
  if (!conn) return nullptr;
  auto* w = new Window(frame, conn);
  auto parentId = static_cast<xcb_window_t>(reinterpret_cast<uintptr_t>(parent));
  if (!w->create(parentId, topLevel)) {
    delete w;
    releaseConnectionIfUnused();
    return nullptr;
  }
  conn->windows.push_back(w);
  return w;
}

}  // namespace

//------------------------------------------------------------------------------------------------
void installPlatform() { CFrame::setPlatformFrameFactory(&createPlatformFrame); }

xcb_connection_t* openConnection(const char* displayName, int* screenNumber) {
  // Without a display name there is nothing to retry.
  if (!displayName && !std::getenv("DISPLAY")) return nullptr;
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (attempt) zd::os::sleepMs(20);
    xcb_connection_t* c = xcb_connect(displayName, screenNumber);
    if (!xcb_connection_has_error(c)) return c;
    xcb_disconnect(c);
  }
  return nullptr;
}

bool serverAvailable(const char* displayName) {
  if (g_conn && !xcb_connection_has_error(g_conn->c)) return true;
  xcb_connection_t* c = openConnection(displayName);
  if (c) xcb_disconnect(c);
  return c != nullptr;
}

X11Window* X11Window::of(CFrame* frame) {
  if (!frame || !g_conn) return nullptr;
  for (Window* w : g_conn->windows)
    if (w->frame() == frame) return w;
  return nullptr;
}

uint32_t parentWindowOf(uint32_t windowId) {
  Connection* conn = acquireConnection();
  if (!conn) return 0;
  uint32_t parent = 0;
  Freed<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(conn->c, xcb_query_tree(conn->c, windowId), nullptr));
  if (tree && tree->parent != tree->root) parent = tree->parent;
  releaseConnectionIfUnused();
  return parent;
}

bool pointerPosition(int& x, int& y) {
  if (!g_conn) return false;
  xcb_connection_t* c = g_conn->c;
  Freed<xcb_query_pointer_reply_t> p(
      xcb_query_pointer_reply(c, xcb_query_pointer(c, g_conn->screen->root), nullptr));
  if (!p) return false;
  x = p->root_x;
  y = p->root_y;
  return true;
}

bool screenSize(int& width, int& height) {
  Connection* conn = acquireConnection();
  if (!conn) return false;
  const bool known = sizeOf(conn, conn->screen->root, width, height);
  releaseConnectionIfUnused();
  return known;
}

bool workArea(int& x, int& y, int& width, int& height) {
  Connection* conn = acquireConnection();
  if (!conn) return false;
  int screenWidth = 0, screenHeight = 0;
  if (!sizeOf(conn, conn->screen->root, screenWidth, screenHeight)) {
    releaseConnectionIfUnused();
    return false;
  }
  x = y = 0;
  width = screenWidth;
  height = screenHeight;
  // _NET_WORKAREA holds x, y, width and height for each desktop; the current one counts.
  xcb_connection_t* c = conn->c;
  const xcb_window_t root = conn->screen->root;
  uint32_t desktop = 0;
  Freed<xcb_get_property_reply_t> current(xcb_get_property_reply(
      c,
      xcb_get_property(c, 0, root, internAtom(c, "_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL, 0, 1),
      nullptr));
  if (current && current->type == XCB_ATOM_CARDINAL && current->format == 32 &&
      xcb_get_property_value_length(current.p) >= 4)
    desktop = *static_cast<const uint32_t*>(xcb_get_property_value(current.p));
  constexpr uint32_t kMostDesktops = 64;
  if (desktop < kMostDesktops) {
    Freed<xcb_get_property_reply_t> area(
        xcb_get_property_reply(c,
                               xcb_get_property(c, 0, root, internAtom(c, "_NET_WORKAREA"),
                                                XCB_ATOM_CARDINAL, desktop * 4, 4),
                               nullptr));
    if (area && area->type == XCB_ATOM_CARDINAL && area->format == 32 &&
        xcb_get_property_value_length(area.p) >= 16) {
      const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(area.p));
      // Only an area within the screen and not empty counts: the property is another program's.
      const int64_t ax = v[0], ay = v[1], aw = v[2], ah = v[3];
      if (aw > 0 && ah > 0 && ax + aw <= screenWidth && ay + ah <= screenHeight) {
        x = int(ax);
        y = int(ay);
        width = int(aw);
        height = int(ah);
      }
    }
  }
  releaseConnectionIfUnused();
  return true;
}

bool windowSize(uint32_t windowId, int& width, int& height) {
  Connection* conn = acquireConnection();
  if (!conn) return false;
  const bool known = sizeOf(conn, windowId, width, height);
  releaseConnectionIfUnused();
  return known;
}

bool windowManagerSupports(const char* atomName) {
  Connection* conn = acquireConnection();
  if (!conn) return false;
  const bool supported = supports(conn, internAtom(conn->c, atomName));
  releaseConnectionIfUnused();
  return supported;
}

xcb_connection_t* connection() { return g_conn ? g_conn->c : nullptr; }

namespace {
void mapPendingWindows() {
  if (!g_conn) return;
  for (Window* w : g_conn->windows) w->mapIfPending();
  xcb_flush(g_conn->c);
}

// The wakes from other threads: a signal made by the first wake or activity handler (a plug-in,
// which never asks for either, opens none) and kept for the life of the process, since another
// thread may raise it at any time.
std::atomic<zd::os::EventSignal*> g_wake{nullptr};
static_assert(std::atomic<zd::os::EventSignal*>::is_always_lock_free);

zd::os::EventSignal* wakeSignal() {
  zd::os::EventSignal* signal = g_wake.load();
  if (signal) return signal;
  auto* made = new zd::os::EventSignal;
  if (!g_wake.compare_exchange_strong(signal, made)) {
    delete made;  // another thread made it first
    return signal;
  }
  return made;
}

// GUI thread only.
struct LoopWatches {
  std::function<void()> activity;
  std::vector<std::pair<int, std::function<void()>>> descriptors;
};
LoopWatches& loopWatches() {
  static LoopWatches* watches = new LoopWatches;  // never destroyed: a pump may run at exit
  return *watches;
}

// Adds the wake and the watched descriptors to a poll set; returns how many were added.
int addLoopDescriptors(std::vector<pollfd>& fds) {
  const size_t before = fds.size();
  if (const zd::os::EventSignal* wake = g_wake.load(); wake && wake->descriptor() >= 0)
    fds.push_back({wake->descriptor(), POLLIN, 0});
  for (const auto& watch : loopWatches().descriptors) fds.push_back({watch.first, POLLIN, 0});
  return int(fds.size() - before);
}

// Takes the wakes and calls the handlers of the readable watched descriptors; true when the
// loop was woken.
bool takeWakesAndWatches() {
  std::vector<pollfd> fds;
  if (addLoopDescriptors(fds) == 0) return false;
  if (::poll(fds.data(), nfds_t(fds.size()), 0) <= 0) return false;
  bool woken = false;
  std::vector<std::function<void()>> handlers;
  for (const pollfd& p : fds) {
    if (!(p.revents & (POLLIN | POLLERR | POLLHUP))) continue;
    if (const zd::os::EventSignal* wake = g_wake.load(); wake && p.fd == wake->descriptor()) {
      woken = wake->drain();
      continue;
    }
    for (const auto& watch : loopWatches().descriptors)
      if (watch.first == p.fd) handlers.push_back(watch.second);
  }
  // A handler may watch or unwatch descriptors.
  for (const auto& handler : handlers)
    if (handler) handler();
  return woken;
}
}  // namespace

void RunLoop::wake() { wakeSignal()->raise(); }

void RunLoop::setActivityHandler(std::function<void()> handler) {
  if (handler) wakeSignal();
  loopWatches().activity = std::move(handler);
}

void RunLoop::watchDescriptor(int fd, std::function<void()> onReadable) {
  if (fd < 0) return;
  auto& list = loopWatches().descriptors;
  for (auto& watch : list) {
    if (watch.first == fd) {
      watch.second = std::move(onReadable);
      return;
    }
  }
  list.emplace_back(fd, std::move(onReadable));
}

void RunLoop::unwatchDescriptor(int fd) {
  auto& list = loopWatches().descriptors;
  list.erase(
      std::remove_if(list.begin(), list.end(), [fd](const auto& w) { return w.first == fd; }),
      list.end());
}

void RunLoop::pump() {
  mapPendingWindows();
  bool active = takeWakesAndWatches();
  Connection* conn = g_conn;
  if (conn) {
    // Windows may close while their events are handled; the connection stays until the pump ends.
    while (g_conn == conn && !xcb_connection_has_error(conn->c)) {
      xcb_generic_event_t* ev = conn->nextEvent();
      if (!ev) break;
      dispatch(ev);
      std::free(ev);
      active = true;
    }
  }
  if (active) {
    const std::function<void()> activity = loopWatches().activity;
    if (activity) activity();
  }
  TimerPump::fireDue();
  if (g_conn) {
    std::vector<Window*> list(g_conn->windows);
    for (Window* w : list) {
      if (std::find(g_conn->windows.begin(), g_conn->windows.end(), w) == g_conn->windows.end())
        continue;
      w->frame()->idle();
    }
    xcb_flush(g_conn->c);
  }
}

void RunLoop::waitAndPump(int maxMs) {
  mapPendingWindows();
  int64_t timeout = TimerPump::msUntilNext();
  if (maxMs >= 0 && (timeout < 0 || timeout > maxMs)) timeout = maxMs;
  if (g_conn) {
    for (Window* w : g_conn->windows)
      if (w->frame()->hasDirtyRegion()) timeout = 0;
    if (!g_conn->pending.empty()) timeout = 0;
    if (xcb_generic_event_t* ev = xcb_poll_for_queued_event(g_conn->c)) {
      g_conn->pending.push_back(ev);
      timeout = 0;
    }
  }
  std::vector<pollfd> fds;
  if (g_conn) fds.push_back({xcb_get_file_descriptor(g_conn->c), POLLIN, 0});
  addLoopDescriptors(fds);
  if (fds.empty() && timeout < 0) timeout = 0;  // nothing that could wake the wait
  if (timeout != 0)
    ::poll(fds.data(), nfds_t(fds.size()), static_cast<int>(std::min<int64_t>(timeout, 1 << 30)));
  pump();
}

int RunLoop::run() {
  // A quit asked before the loop started (a signal during start-up) ends it at once; a wait
  // that a signal interrupts comes back here at once too.
  for (;;) {
    // A quit asked while the last window closed (the program's own shutdown) is still a quit.
    if (g_quit.exchange(false)) return 0;
    if (!g_conn || xcb_connection_has_error(g_conn->c)) return -1;
    waitAndPump(-1);
  }
}

void RunLoop::quit() {
  g_quit = true;
  // A wait that began just before the quit ends too (only what a signal handler may call; the
  // interrupted code finds errno as it left it).
  const int savedErrno = errno;
  if (const zd::os::EventSignal* wake = g_wake.load()) wake->raise();
  errno = savedErrno;
}

}  // namespace zd::x11
