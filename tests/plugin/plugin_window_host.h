// The host's side of the X server in the editor-window checks: its own connection and windows,
// and the plug-in calls that a host makes around them.
#pragma once
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/plugin_host.h"
#include "tests/support/wait_limit.h"

namespace zd::test {

// The host window's own background: a colour the editor never paints (its greys include 0x808080).
inline constexpr uint32_t kHostBackground = 0xFF00FF;
inline constexpr uint32_t kNoPixel =
    0xdeadbeef;  // what HostDisplay::pixel answers when it cannot read

// The editor painted the pixel: the host's window no longer shows through.
inline bool painted(uint32_t pixel) { return pixel != kHostBackground && pixel != kNoPixel; }

// The host's side of the X server: its own connection and windows.
class HostDisplay {
 public:
  HostDisplay() {
    if (!std::getenv("DISPLAY")) return;
    // A busy server may refuse a connection at once: a few tries.
    for (int attempt = 0; attempt < 10 && !c_; ++attempt) {
      if (attempt) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      c_ = xcb_connect(nullptr, nullptr);
      if (xcb_connection_has_error(c_)) {
        xcb_disconnect(c_);
        c_ = nullptr;
      }
    }
    if (!c_) return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    xembed_ = atom("_XEMBED");
  }
  ~HostDisplay() {
    if (c_) xcb_disconnect(c_);
  }
  HostDisplay(const HostDisplay&) = delete;
  HostDisplay& operator=(const HostDisplay&) = delete;

  bool ok() const { return c_ != nullptr; }

  // A mapped window of the given size, of the host's background, as a host's editor window, at
  // (x, y) of the screen.
  xcb_window_t createWindow(int w, int h, int x = 0, int y = 0) {
    xcb_window_t win = xcb_generate_id(c_);
    const uint32_t values[] = {kHostBackground, 1};
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, win, root_, int16_t(x), int16_t(y), uint16_t(w),
                      uint16_t(h), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(c_, win);
    sync();
    return win;
  }
  void destroyWindow(xcb_window_t w) {
    xcb_destroy_window(c_, w);
    sync();
    std::erase_if(heard_, [w](const Heard& h) { return h.window == w; });
  }
  // The host gives its window another size (as it does when the plug-in asks it to).
  void resizeWindow(xcb_window_t w, int width, int height) {
    const uint32_t size[] = {uint32_t(width), uint32_t(height)};
    xcb_configure_window(c_, w, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    sync();
  }
  // The host hears of every change of size of the windows inside w.
  void watchChildren(xcb_window_t w) {
    const uint32_t mask[] = {XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    xcb_change_window_attributes(c_, w, XCB_CW_EVENT_MASK, mask);
    sync();
  }
  // The size a window inside w took last since the last call; false when none changed. The host's
  // other events are dropped, but for those of the other windows it watches or has messages for.
  bool childResized(xcb_window_t w, int& width, int& height) {
    bool resized = false;
    for (const Heard& h : take(w, XCB_CONFIGURE_NOTIFY)) {
      width = int(h.data[0]);
      height = int(h.data[1]);
      resized = true;
    }
    return resized;
  }
  // The host puts its window into another of its windows.
  void reparentWindow(xcb_window_t w, xcb_window_t parent, int x, int y) {
    xcb_reparent_window(c_, w, parent, int16_t(x), int16_t(y));
    sync();
  }
  std::vector<xcb_window_t> children(xcb_window_t w) {
    std::vector<xcb_window_t> out;
    auto* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, w), nullptr);
    if (!tree) return out;
    const xcb_window_t* kids = xcb_query_tree_children(tree);
    out.assign(kids, kids + xcb_query_tree_children_length(tree));
    std::free(tree);
    return out;
  }
  bool geometry(xcb_window_t w, int& width, int& height) {
    auto* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr);
    if (!g) return false;
    width = g->width;
    height = g->height;
    std::free(g);
    return true;
  }
  uint32_t pixel(xcb_window_t w, int x, int y) {
    auto* r = xcb_get_image_reply(
        c_, xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, w, int16_t(x), int16_t(y), 1, 1, ~0u),
        nullptr);
    if (!r) return kNoPixel;
    const uint8_t* d = xcb_get_image_data(r);
    const uint32_t v = (uint32_t(d[2]) << 16) | (uint32_t(d[1]) << 8) | d[0];
    std::free(r);
    return v;
  }
  std::vector<uint32_t> property32(xcb_window_t w, const char* name) {
    std::vector<uint32_t> out;
    auto* p = xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, w, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 16), nullptr);
    if (!p) return out;
    if (p->format == 32) {
      const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(p));
      out.assign(v, v + xcb_get_property_value_length(p) / 4);
    }
    std::free(p);
    return out;
  }
  // An embedding message from the host to the editor's window.
  void sendEmbed(xcb_window_t to, uint32_t message, uint32_t data1 = 0) {
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = to;
    m.type = xembed_;
    m.data.data32[0] = XCB_CURRENT_TIME;
    m.data.data32[1] = message;
    m.data.data32[3] = data1;
    xcb_send_event(c_, 0, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&m));
    sync();
  }
  // The first button pressed or released at (x, y) of the window, as the server would deliver it.
  void button(xcb_window_t w, bool press, int x, int y) {
    xcb_button_press_event_t e{};
    e.response_type = press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE;
    e.detail = 1;
    e.root = root_;
    e.event = w;
    e.event_x = int16_t(x);
    e.event_y = int16_t(y);
    e.state = press ? 0 : XCB_BUTTON_MASK_1;
    e.same_screen = 1;
    xcb_send_event(c_, 0, w, press ? XCB_EVENT_MASK_BUTTON_PRESS : XCB_EVENT_MASK_BUTTON_RELEASE,
                   reinterpret_cast<const char*>(&e));
  }
  // A click of the first button at (x, y) of the window.
  void click(xcb_window_t w, int x, int y) {
    button(w, true, x, y);
    button(w, false, x, y);
    sync();
  }
  // The pointer pressed at (x0, y0), moved in steps and released at (x1, y1), as the server would
  // deliver a drag with the first button.
  void drag(xcb_window_t w, int x0, int y0, int x1, int y1) {
    button(w, true, x0, y0);
    for (int step = 1; step <= 8; ++step)
      motion(w, x0 + (x1 - x0) * step / 8, y0 + (y1 - y0) * step / 8);
    button(w, false, x1, y1);
    sync();
  }
  // The pointer moved to (x, y) of the window with the first button held.
  void motion(xcb_window_t w, int x, int y) {
    xcb_motion_notify_event_t m{};
    m.response_type = XCB_MOTION_NOTIFY;
    m.root = root_;
    m.event = w;
    m.event_x = int16_t(x);
    m.event_y = int16_t(y);
    m.state = XCB_BUTTON_MASK_1;
    m.same_screen = 1;
    xcb_send_event(c_, 0, w, XCB_EVENT_MASK_POINTER_MOTION, reinterpret_cast<const char*>(&m));
  }
  // The window loses the keyboard to another program's window (the user switched windows).
  void focusOut(xcb_window_t w) {
    xcb_focus_out_event_t f{};
    f.response_type = XCB_FOCUS_OUT;
    f.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
    f.event = w;
    f.mode = XCB_NOTIFY_MODE_NORMAL;
    xcb_send_event(c_, 0, w, XCB_EVENT_MASK_FOCUS_CHANGE, reinterpret_cast<const char*>(&f));
    sync();
  }
  // The window's pixels (0xRRGGBB), row by row; empty when it cannot be read.
  std::vector<uint32_t> image(xcb_window_t w, int width, int height) {
    std::vector<uint32_t> out;
    auto* r = xcb_get_image_reply(c_,
                                  xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0,
                                                uint16_t(width), uint16_t(height), ~0u),
                                  nullptr);
    if (!r) return out;
    const uint8_t* d = xcb_get_image_data(r);
    const int length = xcb_get_image_data_length(r);
    if (length >= width * height * 4) {
      out.resize(size_t(width) * size_t(height));
      for (size_t i = 0; i < out.size(); ++i)
        out[i] = (uint32_t(d[4 * i + 2]) << 16) | (uint32_t(d[4 * i + 1]) << 8) | d[4 * i];
    }
    std::free(r);
    return out;
  }
  // Embedding messages that reached the host's window w since the last call: their message codes.
  std::vector<uint32_t> embedMessagesTo(xcb_window_t w) {
    std::vector<uint32_t> out;
    for (const Heard& h : take(w, XCB_CLIENT_MESSAGE)) out.push_back(h.data[0]);
    return out;
  }
  void sync() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

 private:
  xcb_atom_t atom(const char* name) {
    auto* r = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(std::strlen(name)), name),
                                    nullptr);
    const xcb_atom_t a = r ? r->atom : 0;
    std::free(r);
    return a;
  }

  // What the host heard for one of its windows: a window inside it took a size (width, height),
  // or an embedding message reached it (its code).
  struct Heard {
    xcb_window_t window;
    uint8_t type;  // XCB_CONFIGURE_NOTIFY or XCB_CLIENT_MESSAGE
    uint32_t data[2];
  };
  // Every event the server has for the host, then what it heard for w of that type, in order.
  std::vector<Heard> take(xcb_window_t w, uint8_t type) {
    while (xcb_generic_event_t* ev = xcb_poll_for_event(c_)) {
      const uint8_t t = ev->response_type & 0x7f;
      if (t == XCB_CONFIGURE_NOTIFY) {
        auto* e = reinterpret_cast<xcb_configure_notify_event_t*>(ev);
        if (e->event != e->window) heard_.push_back({e->event, t, {e->width, e->height}});
      } else if (t == XCB_CLIENT_MESSAGE) {
        auto* m = reinterpret_cast<xcb_client_message_event_t*>(ev);
        if (m->type == xembed_) heard_.push_back({m->window, t, {m->data.data32[1], 0}});
      }
      std::free(ev);
    }
    std::vector<Heard> out, kept;
    for (const Heard& h : heard_) (h.window == w && h.type == type ? out : kept).push_back(h);
    heard_ = std::move(kept);
    return out;
  }

  xcb_connection_t* c_ = nullptr;
  xcb_window_t root_ = 0;
  std::vector<Heard> heard_;
  xcb_atom_t xembed_ = 0;
};

inline void* windowArg(xcb_window_t w) { return reinterpret_cast<void*>(uintptr_t{w}); }

inline AEffect* create(PluginEntryFn entry) {
  RecordingHost::reset();
  return entry(&RecordingHost::callback);
}
inline void destroy(AEffect* e) {
  if (e) dispatch(e, effClose);
}

// Runs the host's editor idle until the condition holds (at most ms milliseconds). Without idle,
// what the window shows of itself is waited for with waitUntil (wait_limit.h).
inline bool idleUntil(AEffect* e, const std::function<bool()>& done,
                      int ms = zd::test::kStateWaitMs) {
  return waitUntil(
      [&] {
        dispatch(e, effEditIdle);
        return done();
      },
      ms, 5);
}

// What a window shows once its fades are over: after each of the host's turns (`turn` idles the
// editor as the host does), `look` reads the picture; it is taken once it stayed the same for half
// a second and 20 looks (a machine that holds this process meanwhile makes no look) and, where
// `done` is given, holds of it (a box answers at a time of its own). At most kStateWaitMs (the
// 32-bit plug-in runs emulated): the last picture then.
inline std::vector<uint32_t> steadyPicture(
    const std::function<void()>& turn, const std::function<std::vector<uint32_t>()>& look,
    const std::function<bool(const std::vector<uint32_t>&)>& done = {}) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kSteadyFor = std::chrono::milliseconds(500);
  constexpr int kSteadyLooks = 20;
  std::vector<uint32_t> last;
  auto since = Clock::now();
  int looks = 0;
  const auto end = since + std::chrono::milliseconds(zd::test::kStateWaitMs);
  while (Clock::now() < end) {
    turn();
    std::vector<uint32_t> now = look();
    if (now != last) {
      since = Clock::now();
      looks = 0;
    }
    last = std::move(now);
    if (++looks >= kSteadyLooks && Clock::now() - since > kSteadyFor && (!done || done(last)))
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return last;
}

// The pixels of the window's right column and bottom row that show the host's window: what a
// smaller editor leaves uncovered.
inline int uncoveredEdgePixels(HostDisplay& host, xcb_window_t w, int width, int height) {
  const std::vector<uint32_t> image = host.image(w, width, height);
  if (image.empty()) return width + height;
  int count = 0;
  for (int y = 0; y < height; ++y)
    count += painted(image[size_t(y) * size_t(width) + size_t(width - 1)]) ? 0 : 1;
  for (int x = 0; x < width; ++x)
    count += painted(image[size_t(height - 1) * size_t(width) + size_t(x)]) ? 0 : 1;
  return count;
}

// Pixels a person would see differ: a channel apart by more than a tenth of its range.
inline int visibleDifferences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size()) return int(std::max(a.size(), b.size()));
  int count = 0;
  for (size_t i = 0; i < a.size(); ++i)
    for (int shift = 0; shift < 24; shift += 8)
      if (std::abs(int(a[i] >> shift & 0xFF) - int(b[i] >> shift & 0xFF)) > 24) {
        ++count;
        break;
      }
  return count;
}

inline bool editorRect(AEffect* e, int& width, int& height) {
  ERect* r = nullptr;
  if (dispatch(e, effEditGetRect, 0, 0, &r) != 1 || !r) return false;
  width = r->right - r->left;
  height = r->bottom - r->top;
  return true;
}

// A state chunk of this plug-in with another UI scale, as a host restores it.
inline void restoreScale(AEffect* e, float scale) {
  std::vector<uint8_t> chunk = getChunk(e);
  if (chunk.size() < 4) return;
  std::memcpy(chunk.data(), &scale, 4);  // the scale is the first field, little-endian
  setChunk(e, chunk);
}

}  // namespace zd::test
