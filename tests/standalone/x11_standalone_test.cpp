// The standalone program on an X server: the host with its editor window and two simulated
// boxes, driven through the X test extension (its window, a screenshot read back from the
// server, resizing at the ratio, dragging, maximising, the requests a window manager gets, a
// double click on a question's Cancel, the close button), and the `zandrel` executable itself.
#include <cairo/cairo.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/xcb.h>
#include <xcb/xcb_icccm.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "device/command.h"
#include "device/model_layout.h"
#include "firmware/firmware_icon.h"
#include "firmware/firmware_programmer.h"
#include "firmware/firmware_updater.h"
#include "platform/gui/vstgui.h"
#include "platform/gui/x11/x11_platform.h"
#include "platform/os/clock.h"
#include "sim/sim_box.h"
#include "standalone/editor_window.h"
#include "standalone/window_geometry.h"
#include "standalone/window_tags.h"
#include "standalone/x11_host_platform.h"
#include "tests/gui/x11_test_server.h"
#include "ui/toolkit/vl_tooltip.h"
#include "tests/standalone/host_fakes.h"
#include "tests/support/manual_clock.h"
#include "ui/editor/editor.h"
#include "ui/editor/options_page.h"
#include "ui/editor/page_bar.h"
#include "ui/editor/settings_panel.h"
#include "ui/editor/zdk_layout.h"
#include "ui/inputs/ped.h"
#include "ui/inputs/zandrel_device.h"
#include "ui/inputs/zan_selector.h"
#include "ui/inputs/zandrel_jack.h"
#include "ui/toolkit/vl_beauty_button.h"
#include "ui/toolkit/vl_button.h"
#include "ui/toolkit/vl_confirmation.h"
#include "ui/toolkit/vl_stacked_numeric_text_edit.h"
#include "tests/support/wait_limit.h"

extern char** environ;

using namespace zd::test;
using VSTGUI::CRect;

namespace {

// A point of the header bar between the logo and the device picture: a surface that drags the
// window.
constexpr int kHeaderX = 130;
constexpr int kHeaderY = 25;

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
  xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(r);
  return a;
}

// The window's top-left corner on the screen.
bool positionOf(xcb_connection_t* c, xcb_window_t w, xcb_window_t root, int& x, int& y) {
  xcb_translate_coordinates_reply_t* t =
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, root, 0, 0), nullptr);
  if (!t) return false;
  x = t->dst_x;
  y = t->dst_y;
  std::free(t);
  return true;
}

// The window's pixels as the X server holds them, written to a PNG file.
bool screenshot(xcb_connection_t* c, xcb_window_t w, const std::string& path) {
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
  if (!g) return false;
  const int width = g->width, height = g->height;
  std::free(g);
  xcb_get_image_reply_t* img = xcb_get_image_reply(
      c,
      xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, uint16_t(width), uint16_t(height), ~0u),
      nullptr);
  if (!img) return false;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  const uint8_t* src = xcb_get_image_data(img);
  const int srcStride = xcb_get_image_data_length(img) / height;
  unsigned char* dst = cairo_image_surface_get_data(s);
  const int dstStride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < height; ++y)
    std::memcpy(dst + y * dstStride, src + y * srcStride, size_t(width) * 4);
  cairo_surface_mark_dirty(s);
  const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  std::free(img);
  return ok;
}

// Whether the window shows with something drawn at that point (a window not yet mapped has no
// pixels to read).
bool drawnAt(X11TestServer& server, xcb_window_t w, int x, int y) {
  xcb_connection_t* c = server.conn();
  xcb_get_window_attributes_reply_t* a =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
  const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(a);
  if (!viewable) return false;
  const uint32_t p = server.pixel(w, x, y);
  return p != 0 && p != 0xdeadbeef;
}

// The pixels of a rectangle of the window as the X server holds them.
std::vector<uint8_t> pixelsOf(xcb_connection_t* c, xcb_window_t w, const CRect& r) {
  xcb_get_image_reply_t* img = xcb_get_image_reply(
      c,
      xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, int16_t(r.left), int16_t(r.top),
                    uint16_t(r.getWidth()), uint16_t(r.getHeight()), ~0u),
      nullptr);
  if (!img) return {};
  const uint8_t* data = xcb_get_image_data(img);
  std::vector<uint8_t> pixels(data, data + xcb_get_image_data_length(img));
  std::free(img);
  return pixels;
}

// Plays the window manager's announcement of its features on the root window and hears the
// requests that clients send it. Everything is taken back at the end.
class FakeWindowManager {
 public:
  explicit FakeWindowManager(X11TestServer& server) : server_(server) {
    xcb_connection_t* c = server.conn();
    check_ = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, check_, server.root(), -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t checkAtom = atom(c, "_NET_SUPPORTING_WM_CHECK");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, check_, checkAtom, XCB_ATOM_WINDOW, 32, 1,
                        &check_);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, server.root(), checkAtom, XCB_ATOM_WINDOW, 32, 1,
                        &check_);
    const xcb_atom_t features[] = {atom(c, "_NET_WM_MOVERESIZE"), atom(c, "_NET_WM_STATE"),
                                   atom(c, "_NET_WM_STATE_MAXIMIZED_VERT"),
                                   atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ"),
                                   atom(c, "_NET_WM_STATE_ABOVE")};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, server.root(), atom(c, "_NET_SUPPORTED"),
                        XCB_ATOM_ATOM, 32, 5, features);
    const uint32_t mask[] = {XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    xcb_change_window_attributes(c, server.root(), XCB_CW_EVENT_MASK, mask);
    server.sync();
  }
  ~FakeWindowManager() {
    xcb_connection_t* c = server_.conn();
    const uint32_t none[] = {0};
    xcb_change_window_attributes(c, server_.root(), XCB_CW_EVENT_MASK, none);
    xcb_delete_property(c, server_.root(), atom(c, "_NET_SUPPORTED"));
    xcb_delete_property(c, server_.root(), atom(c, "_NET_SUPPORTING_WM_CHECK"));
    xcb_destroy_window(c, check_);
    server_.sync();
  }

  // The client messages of this type that arrived so far.
  std::vector<xcb_client_message_event_t> take(const char* type) {
    const xcb_atom_t wanted = atom(server_.conn(), type);
    while (xcb_generic_event_t* ev = xcb_poll_for_event(server_.conn())) {
      if ((ev->response_type & 0x7f) == XCB_CLIENT_MESSAGE)
        messages_.push_back(*reinterpret_cast<xcb_client_message_event_t*>(ev));
      std::free(ev);
    }
    std::vector<xcb_client_message_event_t> found;
    for (const auto& m : messages_)
      if (m.type == wanted) found.push_back(m);
    return found;
  }

 private:
  X11TestServer& server_;
  xcb_window_t check_ = 0;
  std::vector<xcb_client_message_event_t> messages_;
};

// Counts the presses and releases the window's frame hears, passing every event on to the
// editor's own observer; the editor's observer is back when it goes.
class PressCount : public VSTGUI::IFrameEventObserver {
 public:
  explicit PressCount(VSTGUI::CFrame* frame) : frame_(frame), editor_(frame->getEventObserver()) {
    frame->setEventObserver(this);
  }
  ~PressCount() override { frame_->setEventObserver(editor_); }
  void eventBegins(VSTGUI::CFrame* f) override { editor_->eventBegins(f); }
  void eventEnds(VSTGUI::CFrame* f) override { editor_->eventEnds(f); }
  void pressBegins(VSTGUI::CFrame* f) override {
    ++presses;
    editor_->pressBegins(f);
  }
  void pressEnds(VSTGUI::CFrame* f) override {
    ++releases;
    editor_->pressEnds(f);
  }
  void focusMoved(VSTGUI::CFrame* f, VSTGUI::CView* now, VSTGUI::CView* before) override {
    editor_->focusMoved(f, now, before);
  }
  int presses = 0;
  int releases = 0;

 private:
  VSTGUI::CFrame* frame_;
  VSTGUI::IFrameEventObserver* editor_;
};

// Hears, on the test's own connection, whether another client (the window manager) holds the
// pointer in a grab now: the pointer leaves the window for the grab and comes back when it ends.
class PointerGrabWatch {
 public:
  PointerGrabWatch(X11TestServer& server, xcb_window_t w) : server_(server), window_(w) {
    const uint32_t mask[] = {XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW};
    xcb_change_window_attributes(server.conn(), w, XCB_CW_EVENT_MASK, mask);
    server.sync();
  }
  ~PointerGrabWatch() {
    const uint32_t none[] = {0};
    xcb_change_window_attributes(server_.conn(), window_, XCB_CW_EVENT_MASK, none);
    server_.sync();
  }
  bool grabbed() {
    while (xcb_generic_event_t* ev = xcb_poll_for_event(server_.conn())) {
      const int type = ev->response_type & 0x7f;
      const auto* e = reinterpret_cast<const xcb_enter_notify_event_t*>(ev);
      if (type == XCB_LEAVE_NOTIFY && e->event == window_ && e->mode == XCB_NOTIFY_MODE_GRAB)
        grabbed_ = true;
      if (type == XCB_ENTER_NOTIFY && e->event == window_ && e->mode == XCB_NOTIFY_MODE_UNGRAB)
        grabbed_ = false;
      std::free(ev);
    }
    return grabbed_;
  }

 private:
  X11TestServer& server_;
  xcb_window_t window_;
  bool grabbed_ = false;
};

// The program's window on an X server of the test's own: by default 1280 x 1024 under a real
// window manager (openbox), as users run it; fixtures below choose another screen or none.
class StandaloneOnX11 : public HostFixture {
 protected:
  virtual PrivateDisplay::Options displayOptions() const { return {}; }

  void SetUp() override {
    std::string why;
    if (!display.start(displayOptions(), why)) GTEST_SKIP() << why;
    if (!server.open(why)) GTEST_SKIP() << why;
    zd::x11::installPlatform();
    HostFixture::SetUp();
    for (int unit : {1, 3}) {
      auto box = zd::sim::SimBox::make(2, unit);
      box->attach(&bus.sim);
      bus.sim.plug(box);
      boxes.push_back(box);
    }
    startHost();
  }

  // Starts the program's host with the settings file as it stands, and waits until its window
  // shows, both boxes are counted and the window took the count (the start-up notice that covers
  // a window without boxes has gone), and, under a window manager, the manager is done with the
  // window: it manages it, has placed it and gave it the keyboard (a click sent before may land
  // where the window is not yet, or on the notice, and a size looked at may still change).
  void startHost() {
    HostServices services{
        folders, log, settings, notes, hidManager(), x11, fakeEnv({{"HOME", home.str()}})};
    services.midi = &midiPorts;
    host = std::make_unique<StandaloneHost>(std::move(services));
    ASSERT_TRUE(host->initInstance());
    editor = dynamic_cast<StandaloneEditorWindow*>(host->editor());
    ASSERT_NE(editor, nullptr);
    zd::x11::X11Window* w = zd::x11::X11Window::of(editor->getFrame());
    ASSERT_NE(w, nullptr);
    win = w->windowId();
    const bool manager = displayOptions().windowManager;
    ASSERT_TRUE(pumpUntil([&] {
      return w->exposeCount() > 0 && deviceCount.load() == 2 && deviceCountRequest.load() < 0 &&
             (!manager || (server.managed(win) && editor->getFrame()->isActive()));
    })) << "exposed "
        << w->exposeCount() << " times, boxes " << deviceCount.load() << " (for the window "
        << deviceCountRequest.load() << "), managed " << server.managed(win) << ", active "
        << editor->getFrame()->isActive();
  }
  // Ends the host as its close button does (which writes the settings file), puts the given
  // settings file in place when there is one, and starts the next host.
  void restartHost(const std::string& settingsFile = {}) {
    host->shutdownApplication();
    host.reset();
    editor = nullptr;
    // The next window may get the same id (the kit's next connection gets the same client
    // number): it comes once the window manager has let the old one go, as a program started
    // again does.
    EXPECT_TRUE(server.waitUntilLetGo(win));
    if (!settingsFile.empty()) writeSettings(settingsFile);
    hidManager().rescanRequested = 1;
    startHost();
  }

  bool at(int& x, int& y) { return positionOf(server.conn(), win, server.root(), x, y); }
  bool sizeIs(int width, int height) {
    int w = 0, h = 0;
    return server.geometry(win, w, h) && w == width && h == height;
  }
  std::pair<int, int> size() {
    int w = 0, h = 0;
    server.geometry(win, w, h);
    return {w, h};
  }
  // The program has taken the window's size (the server may tell the test first): its frame has
  // it, and so a point of its layout is where the program draws it.
  bool laidOutForTheWindow() {
    const auto [w, h] = size();
    return editor->getFrame()->getWidth() == w && editor->getFrame()->getHeight() == h;
  }
  // The pixels of an area of the window once they hold still: nothing is left to draw and two
  // looks 150 ms apart match (a fade between them changes them), once `ready` holds where given.
  std::vector<uint8_t> steadyPixels(const CRect& area, const std::function<bool()>& ready = {}) {
    std::vector<uint8_t> last;
    EXPECT_TRUE(pumpUntil([&] {
      pumpFor(150);
      if ((ready && !ready()) || editor->getFrame()->hasDirtyRegion()) return false;
      std::vector<uint8_t> now = pixelsOf(server.conn(), win, area);
      const bool steady = !now.empty() && now == last;
      last = std::move(now);
      return steady;
    })) << "the window's pixels never held still";
    return last;
  }
  // The middle of a window button's mouse area, in window pixels.
  VSTGUI::CPoint buttonCentre(int32_t tag) {
    const CRect r = editor->windowButton(tag)->getMouseableArea();
    return r.getCenter();
  }
  void click(int32_t tag) {
    const VSTGUI::CPoint p = buttonCentre(tag);
    server.click(win, int(p.x), int(p.y));
  }
  // The window's ConfigureNotify events over that time while the program runs.
  int configureEventsOver(int ms) {
    xcb_connection_t* c = server.conn();
    const uint32_t mask[] = {XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_change_window_attributes(c, win, XCB_CW_EVENT_MASK, mask);
    server.sync();
    while (xcb_generic_event_t* ev = xcb_poll_for_event(c)) std::free(ev);
    pumpFor(ms);
    server.sync();
    int count = 0;
    while (xcb_generic_event_t* ev = xcb_poll_for_event(c)) {
      if ((ev->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY &&
          reinterpret_cast<xcb_configure_notify_event_t*>(ev)->window == win)
        ++count;
      std::free(ev);
    }
    const uint32_t none[] = {0};
    xcb_change_window_attributes(c, win, XCB_CW_EVENT_MASK, none);
    return count;
  }
  // The window manager moves the window to (210, 140) and sizes it 800 wide, and the program is
  // told of both; the window's size is then `moved`. False when that does not come about.
  bool moveAndSizeThroughTheManager(std::pair<int, int>& moved) {
    const uint32_t place[] = {210, 140, 800, 485};
    xcb_configure_window(server.conn(), win,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         place);
    server.sync();
    zd::x11::X11Window* window = zd::x11::X11Window::of(editor->getFrame());
    int x = 0, y = 0;
    const bool told = window && pumpUntil([&] {
                        return window->lastKnownPosition(x, y) && x == 210 && y == 140 &&
                               editor->getFrame()->getWidth() == 800 && size().first == 800;
                      });
    moved = size();
    return told;
  }
  // The settings file holds the place (210, 140) and that size.
  void expectStoredPlaceAndSize(std::pair<int, int> stored) {
    const std::string text = settingsText();
    EXPECT_NE(text.find("lastx;" + std::to_string(stored.first) + ".000000\nlasty;" +
                        std::to_string(stored.second) +
                        ".000000\nlastXPos;210.000000\nlastYPos;140.000000\n"),
              std::string::npos)
        << text;
  }
  int screenWidth() const { return displayOptions().width; }
  int screenHeight() const { return displayOptions().height; }
  std::string outPath(const std::string& name) {
    return std::string(ZD_STANDALONE_TEST_OUT) + "/" + name;
  }

  PrivateDisplay display;
  X11TestServer server;
  X11HostPlatform x11;
  std::vector<std::shared_ptr<zd::sim::SimBox>> boxes;
  StandaloneEditorWindow* editor = nullptr;
  xcb_window_t win = 0;
};

// The program works without a window manager too: it keeps its ratio and moves its window
// itself.
class StandaloneWithoutManager : public StandaloneOnX11 {
 protected:
  PrivateDisplay::Options displayOptions() const override { return {1280, 1024, false}; }
};

// The same window on screens of other shapes.
class StandaloneOnScreens : public StandaloneOnX11,
                            public ::testing::WithParamInterface<PrivateDisplay::Options> {
 protected:
  PrivateDisplay::Options displayOptions() const override { return GetParam(); }
};

std::string screenName(const ::testing::TestParamInfo<PrivateDisplay::Options>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
         (info.param.windowManager ? "" : "_NoManager");
}

bool wrote(const zd::sim::SimDevice& box, CommandCode code) {
  for (const auto& r : box.written())
    if (!r.empty() && r[0] == uint8_t(code)) return true;
  return false;
}

// The window under the window manager: undecorated, 500 x 303 (the manager trims nothing: the
// ratio it is given holds the window's own size), the minimum, the process and machine behind
// it, the editor on the screen with the boxes counted.
TEST_F(StandaloneOnX11, ShowsItsWindow) {
  xcb_connection_t* c = server.conn();
  pumpFor(300);  // the window manager, done with the window, changes nothing after
  EXPECT_TRUE(sizeIs(500, 303)) << size().first << " x " << size().second;
  xcb_size_hints_t hints{};
  ASSERT_TRUE(xcb_icccm_get_wm_normal_hints_reply(c, xcb_icccm_get_wm_normal_hints(c, win), &hints,
                                                  nullptr));
  EXPECT_EQ(hints.min_width, 500);
  EXPECT_EQ(hints.min_height, 300);
  EXPECT_EQ(hints.min_aspect_num, 500);
  EXPECT_EQ(hints.min_aspect_den, 304);
  EXPECT_EQ(hints.max_aspect_num, 501);
  EXPECT_EQ(hints.max_aspect_den, 303);
  xcb_get_property_reply_t* pid = xcb_get_property_reply(
      c, xcb_get_property(c, 0, win, atom(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 0, 1), nullptr);
  ASSERT_NE(pid, nullptr);
  ASSERT_EQ(xcb_get_property_value_length(pid), 4);
  EXPECT_EQ(*static_cast<const uint32_t*>(xcb_get_property_value(pid)), uint32_t(getpid()));
  std::free(pid);
  xcb_icccm_get_text_property_reply_t machine{};
  ASSERT_TRUE(xcb_icccm_get_wm_client_machine_reply(c, xcb_icccm_get_wm_client_machine(c, win),
                                                    &machine, nullptr));
  EXPECT_GT(machine.name_len, 0u);
  xcb_icccm_get_text_property_reply_wipe(&machine);
  xcb_get_property_reply_t* motif = xcb_get_property_reply(
      c, xcb_get_property(c, 0, win, atom(c, "_MOTIF_WM_HINTS"), XCB_ATOM_ANY, 0, 5), nullptr);
  ASSERT_NE(motif, nullptr);
  ASSERT_EQ(xcb_get_property_value_length(motif), 20);
  const auto* m = static_cast<const uint32_t*>(xcb_get_property_value(motif));
  EXPECT_EQ(m[0], 2u);  // decorations given ...
  EXPECT_EQ(m[2], 0u);  // ... and none wanted
  std::free(motif);

  // The editor is on the screen: its header, and the window's own buttons in it.
  EXPECT_TRUE(pumpUntil([&] { return server.pixel(win, kHeaderX, kHeaderY) != 0u; }));
  ASSERT_NE(editor->windowButton(kCloseWindowTag), nullptr);
  EXPECT_LT(editor->windowButton(kCloseWindowTag)->getViewSize().bottom, 40);
  EXPECT_TRUE(screenshot(c, win, outPath("standalone_window.png")));
  for (const auto& box : boxes) EXPECT_TRUE(wrote(*box, CommandCode::Refresh));
}

// A click through the X server on the third jack of the device picture makes it the current
// box's current input on the box itself; the box's live values move the jack's pedal on the
// screen.
TEST_F(StandaloneOnX11, AClickSetsTheBoxsInputAndLiveValuesReachTheScreen) {
  ZandrelDevice* picture = editor->editor().devicePicture;
  ASSERT_NE(picture, nullptr);
  auto jackArea = [&](int jack) {
    ZandrelJack* j = picture->jack(jack);
    CRect r = j->getViewSize();
    VSTGUI::CPoint topLeft = r.getTopLeft();
    r.moveTo(j->localToFrame(topLeft));
    return r;
  };
  // The jack shows in its place: the picture gives its jacks their places once it knows the box.
  ASSERT_TRUE(pumpUntil([&] {
    return picture->jack(2) && picture->jack(2)->isVisible() && !jackArea(2).isEmpty() &&
           !editor->getFrame()->hasDirtyRegion();
  }));
  for (const auto& box : boxes) ASSERT_EQ(box->currentInput(), 0);
  const CRect third = jackArea(2);
  server.click(win, int(third.getCenter().x), int(third.getCenter().y));
  zd::sim::SimBox* changed = nullptr;
  EXPECT_TRUE(pumpUntil([&] {
    for (const auto& box : boxes)
      if (box->currentInput() == 2) changed = box.get();
    return changed != nullptr;
  }));
  EXPECT_EQ(currentInput.load(), 2);
  int others = 0;
  for (const auto& box : boxes) others += box.get() != changed && box->currentInput() != 0;
  EXPECT_EQ(others, 0);  // only the current box was told

  // A full-scale value on the first input moves the first jack's pedal on the screen.
  const CRect first = jackArea(0);
  const std::vector<uint8_t> before = steadyPixels(first);
  ASSERT_FALSE(before.empty());
  for (const auto& box : boxes) box->sendLiveEvents({{0, 0, 127, 0x04}});
  EXPECT_TRUE(pumpUntil([&] { return picture->jackValue(0, 0) > 0.f; }));
  EXPECT_TRUE(pumpUntil([&] { return pixelsOf(server.conn(), win, first) != before; }));
  EXPECT_TRUE(screenshot(server.conn(), win, outPath("standalone_live.png")));
}

// Three boxes of one model in three colours, the second shown; the first is unplugged: the
// window goes on showing the second box (now number 0) in its device picture, never the third,
// which now has the number the shown box had.
TEST_F(StandaloneOnX11, TheShownBoxStaysShownWhenABoxBeforeItLeaves) {
  auto third = zd::sim::SimBox::make(2, 5);
  third->attach(&bus.sim);
  bus.sim.plug(third);
  hidManager().rescanRequested = 1;
  ASSERT_TRUE(pumpUntil([&] { return deviceCount.load() == 3; }, zd::test::kStateWaitMs));
  Editor& e = editor->editor();
  ASSERT_NE(e.devicePicture, nullptr);
  ASSERT_NE(e.deviceSelector, nullptr);
  auto areaOf = [](VSTGUI::CView* view) {
    CRect r = view->getViewSize();
    VSTGUI::CPoint topLeft = r.getTopLeft();
    r.moveTo(view->localToFrame(topLeft));
    return r;
  };
  // The device picture once it shows the box (the box's answer has reached it, however late the
  // box's thread is), everything is drawn and the picture has stopped changing.
  auto pictureOf = [&](const std::shared_ptr<zd::sim::SimBox>& box) {
    const uint8_t modelUnit = box->configuration().bytes[zd::layout::record::kModelUnit];
    return steadyPixels(areaOf(e.devicePicture),
                        [&] { return e.devicePicture->shownStatusWord()[2] == modelUnit; });
  };
  // The user clicks the box's icon in the device chooser.
  auto choose = [&](const std::shared_ptr<zd::sim::SimBox>& box) {
    const int device = hidManager().deviceWithId(bus.sim.deviceIdOf(box));
    ASSERT_GE(device, 0);
    ASSERT_TRUE(pumpUntil([&] {
      return e.deviceSelector->icon(device) && e.deviceSelector->icon(device)->isVisible() &&
             !areaOf(e.deviceSelector->icon(device)).isEmpty() &&
             !editor->getFrame()->hasDirtyRegion();
    }));
    const VSTGUI::CPoint p = areaOf(e.deviceSelector->icon(device)).getCenter();
    server.click(win, int(p.x), int(p.y));
    ASSERT_TRUE(pumpUntil([&] { return highlightedBoxIcon() == device; }));
  };
  ASSERT_NO_FATAL_FAILURE(choose(third));
  const std::vector<uint8_t> thirdShown = pictureOf(third);
  ASSERT_NO_FATAL_FAILURE(choose(boxes[1]));
  const std::vector<uint8_t> secondShown = pictureOf(boxes[1]);
  ASSERT_NE(thirdShown, secondShown) << "the two boxes look the same";

  bus.sim.unplug(boxes[0]);
  ASSERT_TRUE(pumpUntil([&] { return deviceCount.load() == 2 && deviceCountRequest.load() < 0; }));
  EXPECT_EQ(highlightedBoxIcon(), hidManager().deviceWithId(bus.sim.deviceIdOf(boxes[1])));
  EXPECT_EQ(highlightedBoxIcon(), 0);
  EXPECT_TRUE(pictureOf(boxes[1]) == secondShown) << "the window left the box it showed";
  EXPECT_TRUE(screenshot(server.conn(), win, outPath("standalone_box_before_left.png")));
}

// Once nothing happens the program's idle rests (no timer wakes the program); a box's live value
// wakes it, and the value reaches the screen.
TEST_F(StandaloneOnX11, TheIdleRestsUntilABoxSendsSomething) {
  ZandrelDevice* picture = editor->editor().devicePicture;
  ASSERT_NE(picture, nullptr);
  ASSERT_TRUE(pumpUntil([&] { return !host->idleRunning(); },
                        int(StandaloneHost::kIdleLingerMs) + zd::test::kStateWaitMs))
      << "the idle kept running with nothing happening";
  ZandrelJack* jack = picture->jack(0);
  ASSERT_NE(jack, nullptr);
  CRect area = jack->getViewSize();
  VSTGUI::CPoint topLeft = area.getTopLeft();
  area.moveTo(jack->localToFrame(topLeft));
  const std::vector<uint8_t> before = pixelsOf(server.conn(), win, area);
  ASSERT_FALSE(before.empty());
  for (const auto& box : boxes) box->sendLiveEvents({{0, 0, 127, 0x04}});
  EXPECT_TRUE(pumpUntil([&] { return pixelsOf(server.conn(), win, area) != before; }))
      << "the live value did not reach the screen";
  EXPECT_TRUE(host->idleRunning());
}

// A size that keeps no ratio (no window manager here to keep it) is corrected at once.
TEST_F(StandaloneWithoutManager, ResizingKeepsTheRatio) {
  const uint32_t size[] = {800, 600};
  xcb_configure_window(server.conn(), win, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       size);
  server.sync();
  EXPECT_TRUE(pumpUntil([&] { return sizeIs(800, 485); }));
  EXPECT_EQ(editor->getFrame()->getViewSize().getWidth(), 800);
  EXPECT_EQ(editor->getFrame()->getViewSize().getHeight(), 485);
  EXPECT_TRUE(pumpUntil([&] { return server.pixel(win, 790, 475) != 0u; }));  // the new corner
  EXPECT_TRUE(screenshot(server.conn(), win, outPath("standalone_window_800.png")));
}

// Without a window manager the host moves the window itself while the background is dragged.
TEST_F(StandaloneWithoutManager, DraggingTheBackgroundMovesTheWindow) {
  int x0 = 0, y0 = 0;
  ASSERT_TRUE(at(x0, y0));
  server.moveTo(win, kHeaderX, kHeaderY);
  server.button(1, true);
  pumpFor(20);
  for (int step = 1; step <= 4; ++step) {
    server.moveTo(server.root(), x0 + kHeaderX + 10 * step, y0 + kHeaderY + 8 * step);
    pumpFor(20);
  }
  server.button(1, false);
  int x = 0, y = 0;
  EXPECT_TRUE(pumpUntil([&] { return at(x, y) && x == x0 + 40 && y == y0 + 32; })) << x << "," << y;
}

// Maximised, the window takes the screen (a window manager gives it the whole screen; without
// one the program fills it at its ratio) and shows the whole layout, down to the page bar's last
// icon, whatever the screen's shape; restored, it comes back to its size, and switching inputs
// while maximised keeps the input page whole.
TEST_P(StandaloneOnScreens, MaximiseButtonFillsTheScreenAndRestores) {
  // The pointer stays where the button was. The button's tip is watched from the click on: once
  // the button has done its work it never comes in (the move that brought the pointer and the
  // click may be handled in one go, before the tip's first paint), and it goes.
  const VLTipMan* tips = editor->editor().tipManager;
  ASSERT_NE(tips, nullptr);
  const VSTGUI::CView* button = editor->windowButton(kMaximizeWindowTag);
  float tipAlpha = 0.f;
  bool tipCameIn = false;
  auto watchTip = [&] {
    if (!host->isMaximized()) return;  // the click is not handled yet
    const float alpha = tips->getTipOwner() == button ? tips->getFadeAlpha() : 0.f;
    if (alpha > tipAlpha) tipCameIn = true;
    tipAlpha = alpha;
  };
  // The tip shows nothing and nothing is on its way: only a new hover brings it back.
  auto tipAtRest = [&] {
    const VSTGUI::CVSTGUITimer* fade = tips->getFadeTimer();
    return tips->getTipOwner() != button ||
           (tips->getFadeAlpha() == 0.f && !tips->isShowRequested() &&
            !(fade && fade->isRunning()));
  };
  // The program has taken the window's size (the server may tell the test first) and laid its
  // editor out for it.
  auto laidOutWhole = [&] {
    const auto [w, h] = size();
    const CRect layout = editor->editor().layout->getViewSize();
    return laidOutForTheWindow() && (layout.bottom >= h - 2. || layout.right >= w - 2.);
  };

  click(kMaximizeWindowTag);
  const bool manager = GetParam().windowManager;
  if (manager) {
    EXPECT_TRUE(pumpUntil([&] {
      watchTip();
      return sizeIs(screenWidth(), screenHeight());
    })) << size().first
        << " x " << size().second;
  } else {
    EXPECT_TRUE(pumpUntil([&] {
      watchTip();
      return size().first == screenWidth() || size().second == screenHeight();
    }));
  }
  EXPECT_TRUE(host->isMaximized());
  ASSERT_TRUE(pumpUntil([&] {
    watchTip();
    return laidOutWhole();
  })) << "layout "
      << editor->editor().layout->getViewSize().getWidth() << " wide in a window of "
      << size().first << " x " << size().second;
  const auto [w, h] = size();
  const CRect layout = editor->editor().layout->getViewSize();
  EXPECT_GT(layout.getWidth(), 600);
  EXPECT_LE(layout.bottom, h + 1.);
  EXPECT_LE(layout.right, w + 1.);
  EXPECT_NEAR(editor->uiScale(), std::min(double(w), h * 5. / 3.) / 500., 0.01);
  EXPECT_TRUE(pumpUntil([&] {
    watchTip();
    return tipAtRest();
  })) << "the tip of "
      << tips->getTitle() << " stays, alpha " << tips->getFadeAlpha();
  EXPECT_FALSE(tipCameIn) << "the tip of " << tips->getTitle() << " came in after the click";
  EXPECT_TRUE(screenshot(server.conn(), win,
                         outPath("standalone_maximised_" + screenName({GetParam(), 0}) + ".png")));
  pumpFor(500);  // the next press is no second half of a double click
  click(kMaximizeWindowTag);
  EXPECT_TRUE(pumpUntil([&] { return sizeIs(500, 303); }))
      << size().first << " x " << size().second;
  EXPECT_FALSE(host->isMaximized());
  EXPECT_TRUE(pumpUntil(
      [&] { return std::abs(editor->editor().layout->getViewSize().getWidth() - 500) < 0.01; }));
}

INSTANTIATE_TEST_SUITE_P(Screens, StandaloneOnScreens,
                         ::testing::Values(PrivateDisplay::Options{1280, 1024, true},
                                           PrivateDisplay::Options{1920, 1080, true},
                                           PrivateDisplay::Options{1920, 1080, false}),
                         screenName);

// The storm needs a manager that trims sizes: without one the table would only cost time.
class StandaloneUnderManagerOnScreens : public StandaloneOnScreens {};
INSTANTIATE_TEST_SUITE_P(Screens, StandaloneUnderManagerOnScreens,
                         ::testing::Values(PrivateDisplay::Options{1280, 1024, true},
                                           PrivateDisplay::Options{1920, 1080, true}),
                         screenName);

// No stored width from the smallest to the screen's width (in steps of 50, and the screen's
// width itself, as a window closed while maximised leaves it) makes the window resize itself:
// over a second of running, the window hears at most a couple of ConfigureNotify events, and it
// keeps the stored width.
TEST_P(StandaloneUnderManagerOnScreens, NoStoredWidthStartsAResizeStorm) {
  std::vector<int> widths;
  for (int width = 500; width <= screenWidth(); width += 50) widths.push_back(width);
  if (widths.back() != screenWidth()) widths.push_back(screenWidth());
  for (int width : widths) {
    SCOPED_TRACE(width);
    restartHost("lastx;" + std::to_string(width) + ".000000\n");
    if (HasFatalFailure()) return;
    EXPECT_LE(configureEventsOver(1000), 2);
    const int expected = startupWindowGeometry(width, 0, 0, {screenWidth(), screenHeight()}).width;
    EXPECT_EQ(size().first, expected);
  }
}

// Ten starts in a row from a stored width of 1278 open at 1278 each time: the window manager
// trims nothing, and the width stored at exit is the one the window opened with.
TEST_F(StandaloneOnX11, RestartsKeepTheStoredWidth) {
  restartHost("lastx;1278.000000\n");
  for (int run = 0; run < 10 && !HasFatalFailure(); ++run) {
    SCOPED_TRACE(run);
    pumpFor(200);
    EXPECT_EQ(size(), std::make_pair(1278, 769));
    host->shutdownApplication();
    EXPECT_NE(settingsText().find("lastx;1278.000000\n"), std::string::npos);
    restartHost();
  }
}

// Kept on top by the settings, the window is on top from the start: the window manager keeps it
// above (openbox writes the state it gives the window into its _NET_WM_STATE).
TEST_F(StandaloneOnX11, KeptOnTopFromTheStart) {
  auto onTop = [&] { return server.hasState(win, "_NET_WM_STATE_ABOVE"); };
  EXPECT_FALSE(onTop());
  restartHost("topMost;1.000000\n");
  EXPECT_TRUE(pumpUntil([&] { return server.managed(win) && onTop(); }));
  EXPECT_TRUE(settings.topMost);
}

// A quick click on the header (press and release at once, as a tap) starts no move: the window
// stays where it is while the pointer goes on. A drag with the button held moves the window
// through the window manager, and a double click maximises and restores it.
TEST_F(StandaloneOnX11, AClickOnTheHeaderStartsNoMoveAndADragDoes) {
  VSTGUI::CFrame* frame = editor->getFrame();
  int x0 = 0, y0 = 0;
  ASSERT_TRUE(at(x0, y0));
  {
    PressCount count(frame);
    server.click(win, kHeaderX, kHeaderY);
    ASSERT_TRUE(pumpUntil([&] { return count.releases == 1; })) << "the tap was not taken";
  }
  const VSTGUI::CPoint last(kHeaderX + 120, kHeaderY + 80);
  for (int step = 1; step <= 4; ++step) {
    server.moveTo(server.root(), x0 + kHeaderX + 30 * step, y0 + kHeaderY + 20 * step);
    pumpFor(50);
  }
  // The program has taken the pointer's last move: a move it started would be under way.
  ASSERT_TRUE(pumpUntil([&] { return frame->getCurrentMouseLocation() == last; }));
  pumpFor(200);
  int x = 0, y = 0;
  ASSERT_TRUE(at(x, y));
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(x0, y0));

  pumpFor(500);  // the next press is no second half of a double click
  server.moveTo(win, kHeaderX, kHeaderY);
  server.button(1, true);
  ASSERT_TRUE(pumpUntil([&] { return frame->getMouseDownView() != nullptr; }));
  // The first move hands the drag to the window manager, which moves the window by the pointer's
  // way since the press once it holds the pointer.
  PointerGrabWatch grab(server, win);
  server.moveTo(server.root(), x0 + kHeaderX + 1, y0 + kHeaderY + 1);
  ASSERT_TRUE(pumpUntil([&] { return grab.grabbed(); })) << "the window manager took no move";
  for (int step = 1; step <= 5; ++step) {
    server.moveTo(server.root(), x0 + kHeaderX + 1 + 20 * step, y0 + kHeaderY + 1 + 10 * step);
    pumpFor(50);
  }
  server.button(1, false);
  EXPECT_TRUE(pumpUntil([&] { return at(x, y) && x == x0 + 101 && y == y0 + 51; }))
      << x << "," << y;
  // The window no longer follows the pointer once the button is up: the manager let it go.
  ASSERT_TRUE(pumpUntil([&] { return !grab.grabbed(); })) << "the window manager kept the move";
  server.moveTo(server.root(), 10, 10);
  pumpFor(200);
  EXPECT_TRUE(at(x, y) && x == x0 + 101 && y == y0 + 51) << x << "," << y;

  pumpFor(500);  // the last click is no first half of a double click
  server.doubleClick(win, kHeaderX, kHeaderY);
  EXPECT_TRUE(pumpUntil([&] { return sizeIs(screenWidth(), screenHeight()); }))
      << size().first << " x " << size().second;
  // The same point of the header, scaled with the layout once the program has taken the size.
  ASSERT_TRUE(pumpUntil([&] { return laidOutForTheWindow(); }));
  pumpFor(500);  // the next press is no second half of a double click
  const double k = editor->uiScale();
  server.doubleClick(win, int(kHeaderX * k), int(kHeaderY * k));
  EXPECT_TRUE(pumpUntil([&] { return sizeIs(500, 303); }))
      << size().first << " x " << size().second;
}

// Resizing the window while the boxes' live values move (through the window manager to
// 900 x 545, then maximised) keeps the input page whole: the side field panel, the channel and
// CC fields, the pedal panel and the pedal picture scale with the window and stay where they
// belong, also when another input is chosen and the first one again after the resize (the page
// is then laid out anew in the new size).
TEST_F(StandaloneOnX11, AResizeDuringLiveValuesKeepsTheInputPageInPlace) {
  Editor& e = editor->editor();
  auto ready = [&] {
    return e.pedalView && e.pedalView->isVisible() && e.sideFieldPanel && e.pedalPanel &&
           e.sideFieldPanel->isVisible() && e.subInputFields[0].channel &&
           e.subInputFields[0].channel->isVisible() && e.subInputFields[0].number;
  };
  ASSERT_TRUE(pumpUntil(ready, zd::test::kStateWaitMs));
  auto inFrame = [](VSTGUI::CView* v) {
    CRect r = v->getViewSize();
    VSTGUI::CPoint topLeft = r.getTopLeft();
    v->localToFrame(topLeft);
    r.moveTo(topLeft);
    return r;
  };
  std::vector<VSTGUI::CView*> views = {e.sideFieldPanel, e.pedalPanel, e.pedalView,
                                       e.subInputFields[0].channel, e.subInputFields[0].number};
  // Where the views stand once the page is in place: nothing left to draw and the same places at
  // two looks 150 ms apart (a page that slides in moves its views meanwhile).
  std::vector<CRect> before;
  ASSERT_TRUE(pumpUntil([&] {
    pumpFor(150);
    std::vector<CRect> now;
    for (VSTGUI::CView* v : views) now.push_back(inFrame(v));
    const bool still = now == before && !editor->getFrame()->hasDirtyRegion();
    before = std::move(now);
    return still;
  })) << "the input page never came to rest";
  const double scale0 = editor->uiScale();

  // Live values on every input while the window changes size and settles.
  auto liveFor = [&](int ms) {
    const int64_t end = zd::os::steadyMs() + ms;
    uint8_t value = 0;
    while (zd::os::steadyMs() < end) {
      value = uint8_t((value + 9) & 0x7f);
      for (const auto& box : boxes) box->sendLiveEvents({{0, 0, value, 0x04}, {1, 0, value, 0x04}});
      pumpFor(15);
    }
  };
  auto expectInPlace = [&](const char* what) {
    SCOPED_TRACE(what);
    // The server may tell the test of the window's new size before the program has taken it.
    ASSERT_TRUE(pumpUntil([&] {
      return ready() && editor->getFrame()->getWidth() == size().first &&
             editor->getFrame()->getHeight() == size().second;
    }));
    const double k = editor->uiScale() / scale0;
    for (size_t i = 0; i < views.size(); ++i) {
      const CRect r = inFrame(views[i]);
      EXPECT_NEAR(r.left, before[i].left * k, 3) << i;
      EXPECT_NEAR(r.top, before[i].top * k, 3) << i;
      EXPECT_NEAR(r.getWidth(), before[i].getWidth() * k, 3) << i;
    }
  };
  const uint32_t wanted[] = {900, 545};
  xcb_configure_window(server.conn(), win, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       wanted);
  server.sync();
  liveFor(600);
  EXPECT_TRUE(pumpUntil([&] { return size().first == 900; })) << size().first;
  expectInPlace("900 wide");
  // Another input, then the first one again, through clicks on their jacks.
  auto chooseInput = [&](int input) {
    ZandrelJack* jack = e.devicePicture ? e.devicePicture->jack(input) : nullptr;
    ASSERT_NE(jack, nullptr);
    CRect r = jack->getViewSize();
    VSTGUI::CPoint topLeft = r.getTopLeft();
    r.moveTo(jack->localToFrame(topLeft));
    server.click(win, int(r.getCenter().x), int(r.getCenter().y));
    ASSERT_TRUE(pumpUntil([&] { return currentInput.load() == input; }));
    liveFor(400);
  };
  chooseInput(1);
  chooseInput(0);
  expectInPlace("900 wide, the first input again");
  EXPECT_TRUE(screenshot(server.conn(), win, outPath("standalone_live_900.png")));

  click(kMaximizeWindowTag);
  liveFor(800);
  EXPECT_TRUE(pumpUntil([&] { return host->isMaximized() && size().first > 900; }));
  expectInPlace("maximised");
  chooseInput(1);
  chooseInput(0);
  expectInPlace("maximised, the first input again");
  EXPECT_TRUE(screenshot(server.conn(), win, outPath("standalone_live_maximised.png")));
}

// With a window manager that announces them, moves, maximising and keeping on top are asked of
// it in the forms it expects (a stand-in that only listens: the requests themselves are read).
TEST_F(StandaloneWithoutManager, AWindowManagerGetsMovesMaximisingAndOnTop) {
  FakeWindowManager wm(server);
  // Once the window manager says the window is maximised (by its own means), the size it gives
  // is kept as it is; the program asked for nothing.
  xcb_connection_t* c = server.conn();
  const xcb_atom_t maximized[] = {atom(c, "_NET_WM_STATE_MAXIMIZED_VERT"),
                                  atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ")};
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 2,
                      maximized);
  const uint32_t large[] = {1280, 1000};
  xcb_configure_window(c, win, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, large);
  server.sync();
  EXPECT_TRUE(pumpUntil([&] { return editor->getFrame()->getViewSize().getHeight() == 1000; }));
  EXPECT_TRUE(sizeIs(1280, 1000));
  EXPECT_FALSE(host->isMaximized());
  xcb_delete_property(c, win, atom(c, "_NET_WM_STATE"));
  const uint32_t normal[] = {500, 303};
  xcb_configure_window(c, win, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, normal);
  server.sync();
  EXPECT_TRUE(pumpUntil([&] { return editor->getFrame()->getViewSize().getHeight() == 303; }));

  int x0 = 0, y0 = 0;
  ASSERT_TRUE(at(x0, y0));
  // A click hands no move over; the first move with the button held does.
  {
    PressCount count(editor->getFrame());
    server.click(win, kHeaderX, kHeaderY);
    server.moveTo(win, kHeaderX + 5, kHeaderY);
    // The program has taken the click and the move after it; the kit's requests are handled.
    ASSERT_TRUE(pumpUntil([&] {
      return count.releases == 1 && editor->getFrame()->getCurrentMouseLocation() ==
                                        VSTGUI::CPoint(kHeaderX + 5, kHeaderY);
    }));
  }
  pumpFor(200);
  server.sync();
  EXPECT_TRUE(wm.take("_NET_WM_MOVERESIZE").empty());
  pumpFor(400);  // no double click
  server.moveTo(win, kHeaderX, kHeaderY);
  server.button(1, true);
  pumpFor(50);
  server.moveTo(win, kHeaderX + 3, kHeaderY + 2);
  std::vector<xcb_client_message_event_t> moves;
  EXPECT_TRUE(pumpUntil([&] { return !(moves = wm.take("_NET_WM_MOVERESIZE")).empty(); }));
  server.button(1, false);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].window, win);
  EXPECT_EQ(int(moves[0].data.data32[0]), x0 + kHeaderX);  // where the press was
  EXPECT_EQ(int(moves[0].data.data32[1]), y0 + kHeaderY);
  EXPECT_EQ(moves[0].data.data32[2], 8u);  // a move
  EXPECT_EQ(moves[0].data.data32[3], 1u);  // with the first button
  EXPECT_EQ(moves[0].data.data32[4], 1u);  // asked by an application
  pumpFor(500);

  click(kMaximizeWindowTag);
  // The maximise is asked before the panel's button asks to keep the window on top.
  ASSERT_TRUE(pumpUntil([&] { return host->isMaximized(); }));
  // The on-top button of the settings panel.
  editor->editor().showSettingsPanel(true);
  ASSERT_TRUE(pumpUntil([&] { return editor->windowButton(kTopMostTag) != nullptr; }));
  VLButton* top = editor->windowButton(kTopMostTag);
  top->setValue(1.f);
  top->valueChanged();
  std::vector<xcb_client_message_event_t> states;
  EXPECT_TRUE(pumpUntil([&] { return (states = wm.take("_NET_WM_STATE")).size() >= 2; }));
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0].data.data32[0], 1u);  // add
  EXPECT_EQ(states[0].data.data32[1], atom(c, "_NET_WM_STATE_MAXIMIZED_VERT"));
  EXPECT_EQ(states[0].data.data32[2], atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ"));
  EXPECT_EQ(states[0].data.data32[3], 1u);
  EXPECT_EQ(states[1].data.data32[1], atom(c, "_NET_WM_STATE_ABOVE"));
  EXPECT_EQ(states[1].data.data32[2], 0u);
  EXPECT_TRUE(settings.topMost);
  EXPECT_TRUE(sizeIs(500, 303));  // the window manager sizes it, not the program
  // The settings panel slid in.
  EXPECT_TRUE(pumpUntil([&] {
    const SettingsPanel* panel = editor->editor().settingsPanel;
    return panel && panel->getDirection() == 0 && !editor->getFrame()->hasDirtyRegion();
  }));
  EXPECT_TRUE(screenshot(c, win, outPath("standalone_settings_panel.png")));
}

// Lets the kit handle its events until the condition holds, bounded by the machine's clock (a
// test's clock may stand still meanwhile, and the kit's timers with it); false after
// kStateWaitMs.
bool pumpWhileTheClockStands(const std::function<bool()>& done) {
  const auto end =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(zd::test::kStateWaitMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    zd::x11::RunLoop::waitAndPump(5);
  }
  return true;
}

// A double click on Cancel of the factory reset's question, with the program's idle between its
// two presses (the answered question goes there), under the window manager: the second press
// reaches nothing beneath. On the firmware page UPDATE starts no update; on the Settings page the
// window is not maximised. The program's clock is the test's while the two clicks last: their
// presses are 100 ms apart or less on it, however long the window manager takes to pass them on.
TEST_F(StandaloneOnX11, ADoubleClickOnCancelOfTheFactoryResetReachesNothingBeneath) {
  Editor& e = editor->editor();
  VSTGUI::CFrame* frame = editor->getFrame();
  auto windowPoint = [&](VSTGUI::CView* view) {
    VSTGUI::CPoint p = view->getViewSize().getCenter();
    view->localToFrame(p);
    return VSTGUI::CPoint(p.x * frame->getZoom(), p.y * frame->getZoom());
  };
  auto clickAt = [&](VSTGUI::CPoint p) { server.click(win, int(p.x), int(p.y)); };
  auto questionShown = [&] {
    for (uint32_t i = 0; i < frame->getNbViews(); ++i)
      if (dynamic_cast<VLConfirmation*>(frame->getView(i))) return true;
    return false;
  };
  const uint64_t runsBefore = firmwareProgrammer().runsEnded();
  auto doubleClickCancelOfTheReset = [&](VSTGUI::CView* resetButton) {
    pumpFor(500);  // the last click is no first half of a double click
    clickAt(windowPoint(resetButton));
    ASSERT_TRUE(pumpUntil([&] { return e.pendingQuestion != nullptr; }));
    pumpFor(500);
    const VSTGUI::CPoint cancel = windowPoint(e.pendingQuestion->getCancelButton());
    for (const auto& box : boxes) box->clearWritten();
    {
      PressCount count(frame);
      ManualClock clock(zd::os::steadyMs());
      clickAt(cancel);
      ASSERT_TRUE(pumpWhileTheClockStands([&] { return count.releases == 1; }));
      ASSERT_EQ(e.pendingQuestion, nullptr) << "the press did not answer";
      for (int tick = 0; tick < 20 && questionShown(); ++tick) {
        clock.advance(5);
        zd::x11::RunLoop::waitAndPump(0);
      }
      ASSERT_FALSE(questionShown()) << "the answered question did not go at the idle";
      clickAt(cancel);
      ASSERT_TRUE(pumpWhileTheClockStands([&] { return count.releases == 2; }));
    }
    pumpFor(500);
    for (const auto& box : boxes) {
      EXPECT_FALSE(wrote(*box, CommandCode::FactoryReset));
      EXPECT_FALSE(wrote(*box, CommandCode::RebootToBootloader));
    }
    EXPECT_EQ(e.pendingQuestion, nullptr) << "the second press asked again";
    EXPECT_FALSE(host->isMaximized());
    EXPECT_TRUE(sizeIs(500, 303)) << size().first << " x " << size().second;
  };

  ASSERT_NE(e.pageBar, nullptr);
  clickAt(windowPoint(e.pageBar->firmwareIcon));
  ASSERT_TRUE(pumpUntil([&] { return e.firmwarePage && e.firmwarePage->wipeButton(); }));
  ASSERT_NO_FATAL_FAILURE(doubleClickCancelOfTheReset(e.firmwarePage->wipeButton()));
  EXPECT_FALSE(firmwareProgrammer().busy());
  EXPECT_EQ(firmwareProgrammer().runsEnded(), runsBefore) << "an update ran";
  EXPECT_NE(e.firmwarePage, nullptr);

  e.showPage(kSettingsPage);
  ASSERT_TRUE(pumpUntil([&] { return e.optionsPage != nullptr && e.firmwarePage == nullptr; }));
  ASSERT_NO_FATAL_FAILURE(doubleClickCancelOfTheReset(e.optionsPage->factoryResetButton));
  EXPECT_NE(e.optionsPage, nullptr);
  EXPECT_TRUE(screenshot(server.conn(), win, outPath("standalone_reset_cancelled.png")));
}

// The close button ends the program at the next tick: the settings are written, every box hears
// command 0 and is closed, the window goes and the run loop is told to end.
TEST_F(StandaloneOnX11, CloseButtonEndsTheProgramWritingItsSettings) {
  settings.sortBy = 3;
  click(kCloseWindowTag);
  EXPECT_TRUE(pumpUntil([&] { return !host->isRunning(); }));
  for (const auto& box : boxes) EXPECT_TRUE(wrote(*box, CommandCode::Disconnect));
  EXPECT_EQ(hidManager().openCount.load(), 0);
  const std::string text = settingsText();
  EXPECT_NE(text.find("lastx;500.000000\n"), std::string::npos);
  EXPECT_NE(text.find("sortBy;3\n"), std::string::npos);
  EXPECT_EQ(zd::x11::connection(), nullptr);  // the last window is gone
  EXPECT_EQ(zd::x11::RunLoop::run(), 0);      // the shutdown asked the loop to end ...
  EXPECT_EQ(zd::x11::RunLoop::run(), -1);     // ... and nothing is left to run
}

// Another program destroys the window (no close request: the window is simply gone) after the
// window manager moved and resized it: the program ends as after its close button. Every box
// hears command 0 and is closed, the settings file keeps the place and size the window last had
// and the options, and the run loop is told to end.
TEST_F(StandaloneOnX11, AWindowDestroyedByAnotherProgramEndsTheProgram) {
  settings.sortBy = 3;
  std::pair<int, int> moved;
  ASSERT_TRUE(moveAndSizeThroughTheManager(moved)) << moved.first << " x " << moved.second;

  xcb_destroy_window(server.conn(), win);
  server.sync();
  ASSERT_TRUE(pumpUntil([&] { return !host->isRunning(); })) << "the program goes on";
  for (const auto& box : boxes) EXPECT_TRUE(wrote(*box, CommandCode::Disconnect));
  EXPECT_EQ(hidManager().openCount.load(), 0);
  expectStoredPlaceAndSize(moved);
  EXPECT_NE(settingsText().find("sortBy;3\n"), std::string::npos);
  EXPECT_EQ(zd::x11::connection(), nullptr);  // the last window is gone
  EXPECT_EQ(zd::x11::RunLoop::run(), 0);      // the shutdown asked the loop to end
}

// Another program kills the program's connection to the X server (as `xkill` does) after the
// window manager moved and resized its window: the run loop ends as on any broken connection,
// and the shutdown that follows stores the place and size the window was last told of, which the
// gone server can no longer be asked.
TEST_F(StandaloneOnX11, AKilledConnectionKeepsTheLastPlaceAndSize) {
  std::pair<int, int> moved;
  ASSERT_TRUE(moveAndSizeThroughTheManager(moved)) << moved.first << " x " << moved.second;

  xcb_kill_client(server.conn(), win);
  server.sync();
  // The broken connection ends the program's run loop, and its shutdown follows.
  ASSERT_TRUE(pumpUntil([&] { return xcb_connection_has_error(zd::x11::connection()) != 0; }));
  host->shutdownApplication();
  EXPECT_FALSE(host->isRunning());
  expectStoredPlaceAndSize(moved);
  EXPECT_EQ(zd::x11::connection(), nullptr);  // the broken connection went with the last window
}

// `zandrel` started as a user starts it, with a home of the test's own and simulated boxes
// (none: no box).
class ZandrelProcess {
 public:
  ~ZandrelProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool start(const std::string& home, const std::string& boxes = "ZDT:red,ZDXN4:blue") {
    std::vector<std::string> vars = {"HOME=" + home,
                                     std::string("DISPLAY=") + std::getenv("DISPLAY")};
    if (!boxes.empty()) vars.push_back("ZANDREL_DEMO=" + boxes);
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, "HOME=", 5) != 0 && std::strncmp(*e, "DISPLAY=", 8) != 0 &&
          std::strncmp(*e, "XDG_", 4) != 0 && std::strncmp(*e, "ZANDREL_", 8) != 0)
        vars.push_back(*e);
    std::vector<char*> env;
    for (std::string& v : vars) env.push_back(v.data());
    env.push_back(nullptr);
    const char* path = ZD_ZANDREL_PROGRAM;
    char* argv[] = {const_cast<char*>(path), nullptr};
    return posix_spawn(&pid_, path, nullptr, nullptr, argv, env.data()) == 0;
  }
  // The program's window among the window manager's clients, found by its process id.
  xcb_window_t findWindow(xcb_connection_t* c, xcb_window_t root) {
    const xcb_atom_t clients = atom(c, "_NET_CLIENT_LIST");
    const xcb_atom_t pidAtom = atom(c, "_NET_WM_PID");
    const int64_t end = zd::os::steadyMs() + zd::test::kStateWaitMs;
    while (zd::os::steadyMs() < end) {
      xcb_get_property_reply_t* list = xcb_get_property_reply(
          c, xcb_get_property(c, 0, root, clients, XCB_ATOM_WINDOW, 0, 1024), nullptr);
      if (list) {
        const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(list));
        for (int i = 0; i < xcb_get_property_value_length(list) / 4; ++i) {
          xcb_get_property_reply_t* p = xcb_get_property_reply(
              c, xcb_get_property(c, 0, ids[i], pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
          const bool ours =
              p && xcb_get_property_value_length(p) == 4 &&
              *static_cast<const uint32_t*>(xcb_get_property_value(p)) == uint32_t(pid_);
          std::free(p);
          if (ours) {
            const xcb_window_t found = ids[i];
            std::free(list);
            return found;
          }
        }
        std::free(list);
      }
      zd::os::sleepMs(20);
    }
    return 0;
  }
  // Waits for the end; its exit status, -1 when it did not end in time (it is then killed).
  int waitForExit(int timeoutMs) {
    int status = 0;
    const int64_t end = zd::os::steadyMs() + timeoutMs;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (zd::os::steadyMs() > end) return -1;
      zd::os::sleepMs(10);
    }
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void signal(int number) { kill(pid_, number); }

 private:
  pid_t pid_ = 0;
};

// An X server of the test's own under a real window manager, and a home of its own, for
// `zandrel` as users run it.
struct ProgramUnderManager {
  bool start(std::string& why) {
    return display.start({1280, 1024, true}, why) && server.open(why);
  }

  PrivateDisplay display;
  X11TestServer server;
  TempDir home;
};
constexpr const char* kSettingsName = ".local/share/Velmoor/ZD_Config.cfg";

}  // namespace

// The program itself without a window manager: `zandrel` opens its window, and its close
// button ends it with exit code 0 after writing the settings file. Its first run in a fresh home
// keeps its first log lines (a demo entry that names nothing, here) though no data folder was
// there.
TEST(ZandrelProgram, OpensAndEndsOnItsCloseButton) {
  PrivateDisplay privateDisplay;
  X11TestServer server;
  std::string why;
  if (!privateDisplay.start({1280, 1024, false}, why)) GTEST_SKIP() << why;
  if (!server.open(why)) GTEST_SKIP() << why;
  TempDir home;
  ZandrelProcess program;
  ASSERT_TRUE(program.start(home.str(), "nonsense"));

  // Its window: a top-level window of class "zandrel" with something on the screen.
  xcb_connection_t* c = server.conn();
  xcb_window_t found = 0;
  EXPECT_TRUE(waitUntil([&] {
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(c, xcb_query_tree(c, server.root()), nullptr);
    if (!tree) return false;
    xcb_window_t* kids = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
      xcb_icccm_get_wm_class_reply_t cls{};
      if (xcb_icccm_get_wm_class_reply(c, xcb_icccm_get_wm_class(c, kids[i]), &cls, nullptr)) {
        if (std::strcmp(cls.instance_name, "zandrel") == 0) found = kids[i];
        xcb_icccm_get_wm_class_reply_wipe(&cls);
      }
    }
    std::free(tree);
    return found != 0;
  }));
  ASSERT_NE(found, 0u);
  // Drawn soon after it appears (slowly under the sanitizers).
  EXPECT_TRUE(waitUntil([&] { return drawnAt(server, found, 250, 250); }));
  EXPECT_TRUE(screenshot(c, found, std::string(ZD_STANDALONE_TEST_OUT) + "/zandrel_program.png"));

  server.click(found, 490, 8);  // the close button's glyph box at the top right
  EXPECT_EQ(program.waitForExit(zd::test::kStateWaitMs), 0)
      << "zandrel did not end on its close button";
  EXPECT_TRUE(std::filesystem::exists(home.path() / ".local/share/Velmoor/ZD_Config.cfg"));
  const std::string log = home.read(".local/share/Velmoor/ZDK_log.txt");
  EXPECT_NE(log.find(" Demo mode: ignored the entry nonsense\n"), std::string::npos) << log;
  EXPECT_NE(log.find(" Demo mode: no box named, the real boxes are used\n"), std::string::npos)
      << log;
}

// The program as users run it, under a real window manager with simulated boxes: resized
// through the manager, clicked on its header (no move follows), double-clicked there (maximised,
// then restored), shrunk while it is held, closed by its close button; the next start opens at
// the width it was left at, and SIGTERM or SIGINT end it cleanly with its settings stored.
TEST(ZandrelProgram, RunsUnderTheWindowManager) {
  ProgramUnderManager run;
  std::string why;
  if (!run.start(why)) GTEST_SKIP() << why;
  X11TestServer& server = run.server;
  xcb_connection_t* c = server.conn();
  TempDir& home = run.home;
  const std::string settingsName = kSettingsName;
  const std::filesystem::path settingsFile = home.path() / settingsName;
  auto sizeOf = [&](xcb_window_t w) {
    int width = 0, height = 0;
    server.geometry(w, width, height);
    return std::make_pair(width, height);
  };

  ZandrelProcess first;
  ASSERT_TRUE(first.start(home.str()));
  const xcb_window_t win = first.findWindow(c, server.root());
  ASSERT_NE(win, 0u);
  EXPECT_TRUE(waitUntil([&] { return drawnAt(server, win, 250, 250); }));
  EXPECT_EQ(sizeOf(win), std::make_pair(500, 303));

  // The close button's glyph box at the top right of the window, lit under the pointer: the
  // program has drawn the window at its present size, and has taken every event before.
  auto closeLit = [&](xcb_window_t w, int x) {
    const uint32_t p = server.pixel(w, x, 5);
    const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
    return r > g + 0x30 && r > b + 0x30;
  };
  // Drawn at its present size: the top right corner (new area stays black until the program
  // paints it).
  auto drawnWhole = [&](xcb_window_t w) { return drawnAt(server, w, sizeOf(w).first - 10, 8); };

  // Resized through the window manager: it keeps the ratio, the program takes the size.
  const uint32_t wanted[] = {800, 485};
  xcb_configure_window(c, win, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, wanted);
  server.sync();
  EXPECT_TRUE(waitUntil([&] { return sizeOf(win).first == 800 && drawnWhole(win); }));
  zd::os::sleepMs(500);
  const auto resized = sizeOf(win);
  EXPECT_EQ(resized.first, 800);
  EXPECT_NEAR(resized.second, 485, 1);

  // The header's drag surface, at the window's present scale.
  auto header = [&](bool twice = false) {
    const double k = sizeOf(win).first / 500.;
    const int x = int(kHeaderX * k), y = int(kHeaderY * k);
    if (twice)
      server.doubleClick(win, x, y);
    else
      server.click(win, x, y);
  };
  int x0 = 0, y0 = 0, x = 0, y = 0;
  ASSERT_TRUE(positionOf(c, win, server.root(), x0, y0));
  header();
  for (int step = 1; step <= 4; ++step) {
    server.moveTo(server.root(), x0 + kHeaderX + 25 * step, y0 + kHeaderY + 25 * step);
    zd::os::sleepMs(50);
  }
  // The pointer comes to rest on the close button, which lights once the program has taken the
  // click and the moves before: a move they started would be under way.
  server.moveTo(win, resized.first - 10, 8);
  EXPECT_TRUE(waitUntil([&] { return closeLit(win, resized.first - 10); }))
      << "the close button does not light under the pointer";
  zd::os::sleepMs(200);
  ASSERT_TRUE(positionOf(c, win, server.root(), x, y));
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(x0, y0));

  zd::os::sleepMs(500);
  header(true);
  EXPECT_TRUE(waitUntil([&] { return sizeOf(win) == std::make_pair(1280, 1024); }));
  // The header's point is scaled with the layout once the program has drawn it at that size.
  EXPECT_TRUE(waitUntil([&] { return drawnWhole(win); }));
  zd::os::sleepMs(500);
  header(true);
  EXPECT_TRUE(waitUntil([&] { return sizeOf(win) == resized; }));
  zd::os::sleepMs(300);
  EXPECT_TRUE(screenshot(c, win, std::string(ZD_STANDALONE_TEST_OUT) + "/zandrel_under_wm.png"));

  // The program is held (as a busy machine holds it) while the window manager shrinks the window
  // and the pointer comes to rest on the close button's new place, its glyph box at the top
  // right. Running again, the program takes the new size and the pointer's move in one go: the
  // button lights under the pointer all the same, and is clicked once lit.
  first.signal(SIGSTOP);
  const uint32_t smaller[] = {600, 364};
  xcb_configure_window(c, win, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, smaller);
  server.sync();
  const bool shrunk = waitUntil([&] { return sizeOf(win).first == 600; });
  const int closeX = 590;
  server.moveTo(win, closeX, 8);
  first.signal(SIGCONT);
  ASSERT_TRUE(shrunk) << sizeOf(win).first << " wide";
  EXPECT_TRUE(waitUntil([&] { return closeLit(win, closeX); }))
      << "the close button does not light under the pointer";
  server.click(win, closeX, 8);
  EXPECT_EQ(first.waitForExit(zd::test::kStateWaitMs), 0);
  const std::string stored = home.read(settingsName);
  EXPECT_NE(stored.find("lastx;600.000000\n"), std::string::npos) << stored;

  // The next starts open at the stored width; SIGTERM or SIGINT (Ctrl+C) ends them, storing
  // their settings again.
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    ZandrelProcess next;
    ASSERT_TRUE(next.start(home.str()));
    const xcb_window_t again = next.findWindow(c, server.root());
    ASSERT_NE(again, 0u);
    EXPECT_TRUE(waitUntil([&] { return drawnAt(server, again, 250, 250); }));
    EXPECT_EQ(sizeOf(again).first, 600);
    std::filesystem::remove(settingsFile);
    next.signal(signal);
    EXPECT_EQ(next.waitForExit(zd::test::kStateWaitMs), 0);
    EXPECT_NE(home.read(settingsName).find("lastx;600.000000\n"), std::string::npos);
    EXPECT_TRUE(server.waitUntilLetGo(again));
  }
}

// The program under the window manager, its window destroyed by another program: the process
// ends with exit code 0 and writes its settings file with the width and place it had.
TEST(ZandrelProgram, EndsWhenAnotherProgramDestroysItsWindow) {
  ProgramUnderManager run;
  std::string why;
  if (!run.start(why)) GTEST_SKIP() << why;
  xcb_connection_t* c = run.server.conn();
  TempDir& home = run.home;
  const std::string settingsName = kSettingsName;
  home.write(settingsName, "lastx;800.000000\nlastXPos;150.000000\nlastYPos;100.000000\n");

  ZandrelProcess program;
  ASSERT_TRUE(program.start(home.str()));
  const xcb_window_t win = program.findWindow(c, run.server.root());
  ASSERT_NE(win, 0u);
  EXPECT_TRUE(waitUntil([&] { return drawnAt(run.server, win, 250, 250); }));
  std::filesystem::remove(home.path() / settingsName);

  xcb_destroy_window(c, win);
  run.server.sync();
  EXPECT_EQ(program.waitForExit(zd::test::kStateWaitMs), 0) << "zandrel goes on without its window";
  const std::string stored = home.read(settingsName);
  EXPECT_NE(stored.find("lastx;800.000000\n"), std::string::npos) << stored;
  EXPECT_NE(stored.find("lastXPos;150.000000\nlastYPos;100.000000\n"), std::string::npos) << stored;
}

namespace {

// Sends the window manager a request about the window, as a pager or a key binding of its own
// does (source indication 2).
void askWindowManager(X11TestServer& server, xcb_window_t w, const char* type, uint32_t d0,
                      uint32_t d1 = 0, uint32_t d2 = 0) {
  xcb_client_message_event_t m{};
  m.response_type = XCB_CLIENT_MESSAGE;
  m.format = 32;
  m.window = w;
  m.type = atom(server.conn(), type);
  m.data.data32[0] = d0;
  m.data.data32[1] = d1;
  m.data.data32[2] = d2;
  m.data.data32[3] = 2;
  xcb_send_event(server.conn(), 0, server.root(),
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&m));
  server.sync();
}

// A window of 1000 x 603 at (200, 150), maximised and closed so: the settings keep the size and
// place it had before the maximise, in their four keys, and the next start opens there, not
// maximised. Maximised by its own button and closed by its close button, or moved by the window
// manager first and then maximised and closed by the window manager's own means (a key binding,
// the window menu).
TEST_F(StandaloneOnX11, ClosedWhileMaximisedKeepsItsSizeAndPlaceFromBefore) {
  struct Case {
    const char* name;
    bool byTheManager;
  };
  for (const Case& c : {Case{"its own buttons", false}, Case{"the window manager", true}}) {
    SCOPED_TRACE(c.name);
    restartHost("lastx;1000.000000\nlastXPos;200.000000\nlastYPos;150.000000\n");
    if (HasFatalFailure()) return;
    int x = 0, y = 0;
    ASSERT_TRUE(pumpUntil([&] { return sizeIs(1000, 603) && at(x, y) && x == 200 && y == 150; }))
        << size().first << " x " << size().second << " at " << x << "," << y;
    int placeX = 200, placeY = 150;
    if (c.byTheManager) {
      placeX = 220;
      placeY = 160;
      const uint32_t place[] = {uint32_t(placeX), uint32_t(placeY)};
      xcb_configure_window(server.conn(), win, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
      server.sync();
      ASSERT_TRUE(pumpUntil([&] { return at(x, y) && x == placeX && y == placeY; }));
      askWindowManager(server, win, "_NET_WM_STATE", 1,
                       atom(server.conn(), "_NET_WM_STATE_MAXIMIZED_VERT"),
                       atom(server.conn(), "_NET_WM_STATE_MAXIMIZED_HORZ"));
    } else {
      click(kMaximizeWindowTag);
    }
    ASSERT_TRUE(pumpUntil([&] {
      return sizeIs(screenWidth(), screenHeight()) &&
             editor->getFrame()->getWidth() == screenWidth();
    })) << size().first
        << " x " << size().second;
    if (c.byTheManager)
      askWindowManager(server, win, "_NET_CLOSE_WINDOW", 0);
    else
      click(kCloseWindowTag);
    ASSERT_TRUE(pumpUntil([&] { return !host->isRunning(); }));
    const std::string text = settingsText();
    EXPECT_NE(text.find("lastx;1000.000000\nlasty;603.000000\nlastXPos;" + std::to_string(placeX) +
                        ".000000\nlastYPos;" + std::to_string(placeY) + ".000000\n"),
              std::string::npos)
        << text;
    restartHost();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(pumpUntil([&] {
      return sizeIs(1000, 603) && at(x, y) && x == placeX && y == placeY;
    })) << size().first
        << " x " << size().second << " at " << x << "," << y;
    EXPECT_FALSE(server.hasState(win, "_NET_WM_STATE_MAXIMIZED_VERT"));
  }
}

// The window manager asked (as a user widening the window with Alt and the right button, or a
// pager) for a window 1800 wide and as high as the ratio has it, on screens lower than that: the
// window takes the largest size at its ratio that the screen holds, stands whole on the screen
// with the editor's bottom row on it, and a close keeps that size.
TEST_P(StandaloneUnderManagerOnScreens, AResizePastTheScreenStopsAtIt) {
  restartHost("lastx;1000.000000\nlastXPos;200.000000\nlastYPos;150.000000\n");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(pumpUntil([&] { return sizeIs(1000, 603); }));
  const uint32_t wanted[] = {1800, 1084};
  xcb_configure_window(server.conn(), win, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       wanted);
  server.sync();
  int x = 0, y = 0;
  // The window at the largest size of its ratio on the screen (its width or its height the
  // screen's, the other following within a pixel), all of it on the screen, the editor in it.
  auto settled = [&] {
    const auto [w, h] = size();
    const double ratio = host->aspectRatio();
    return at(x, y) && editor->getFrame()->getWidth() == w &&
           editor->getFrame()->getHeight() == h && (w == screenWidth() || h == screenHeight()) &&
           std::abs(w - h * ratio) <= 2. && x >= 0 && y >= 0 && x + w <= screenWidth() &&
           y + h <= screenHeight();
  };
  ASSERT_TRUE(pumpUntil(settled)) << size().first << " x " << size().second << " at " << x << ","
                                  << y;
  const int w = size().first;
  const int h = size().second;
  // The editor's bottom row shows on the screen: the screen holds the window's pixels there.
  EXPECT_TRUE(pumpUntil([&] {
    const uint32_t shown = server.pixel(server.root(), x + w / 2, y + h - 3);
    return shown == server.pixel(win, w / 2, h - 3) && drawnAt(server, win, w / 2, h - 3);
  }));
  EXPECT_TRUE(screenshot(server.conn(), win,
                         outPath("standalone_bounded_" + screenName({GetParam(), 0}) + ".png")));
  click(kCloseWindowTag);
  ASSERT_TRUE(pumpUntil([&] { return !host->isRunning(); }));
  const std::string text = settingsText();
  EXPECT_NE(text.find("lastx;" + std::to_string(w) + ".000000\nlasty;" + std::to_string(h) +
                      ".000000\nlastXPos;" + std::to_string(x) + ".000000\nlastYPos;" +
                      std::to_string(y) + ".000000\n"),
            std::string::npos)
      << text;
}

// A drag of the header moves the window with the pointer from the press on: the window stands
// where it stood plus the pointer's way since the press, also when the pointer moved on before
// the program handled the press, and under a window manager, which is handed the move at the
// first motion.
TEST_F(StandaloneOnX11, ADragMovesTheWindowByThePointersWaySinceThePress) {
  int x0 = 0, y0 = 0;
  ASSERT_TRUE(pumpUntil([&] { return server.managed(win) && at(x0, y0); }));
  server.moveTo(win, kHeaderX, kHeaderY);
  server.button(1, true);
  // The first step comes before the program hears of the press.
  server.moveTo(server.root(), x0 + kHeaderX + 30, y0 + kHeaderY + 20);
  PointerGrabWatch grab(server, win);
  ASSERT_TRUE(pumpUntil([&] { return grab.grabbed(); })) << "the window manager took no move";
  // The window manager moves the window at the motions it hears from its grab on.
  const int toX = x0 + kHeaderX + 70, toY = y0 + kHeaderY + 50;
  int x = 0, y = 0;
  EXPECT_TRUE(pumpUntil([&] {
    server.moveTo(server.root(), toX + 1, toY);
    server.moveTo(server.root(), toX, toY);
    return at(x, y) && x == x0 + 70 && y == y0 + 50;
  })) << x
      << "," << y << " from " << x0 << "," << y0;
  server.button(1, false);
}

TEST_F(StandaloneWithoutManager, ADragMovesTheWindowByThePointersWaySinceThePress) {
  int x0 = 0, y0 = 0;
  ASSERT_TRUE(at(x0, y0));
  server.moveTo(win, kHeaderX, kHeaderY);
  server.button(1, true);
  // The first step comes before the program hears of the press.
  server.moveTo(server.root(), x0 + kHeaderX + 30, y0 + kHeaderY + 20);
  ASSERT_TRUE(pumpUntil([&] { return editor->getFrame()->getMouseDownView() != nullptr; }));
  server.moveTo(server.root(), x0 + kHeaderX + 70, y0 + kHeaderY + 50);
  int x = 0, y = 0;
  EXPECT_TRUE(pumpUntil([&] { return at(x, y) && x == x0 + 70 && y == y0 + 50; }))
      << x << "," << y << " from " << x0 << "," << y0;
  server.button(1, false);
  EXPECT_TRUE(pumpUntil([&] { return editor->getFrame()->getMouseDownView() == nullptr; }));
}

// Without a window manager the program fills the screen itself: closed so, it keeps the size and
// place it had before, as under one.
TEST_F(StandaloneWithoutManager, ClosedWhileMaximisedKeepsItsSizeAndPlaceFromBefore) {
  restartHost("lastx;1000.000000\nlastXPos;200.000000\nlastYPos;150.000000\n");
  if (HasFatalFailure()) return;
  int x = 0, y = 0;
  ASSERT_TRUE(pumpUntil([&] { return sizeIs(1000, 603) && at(x, y) && x == 200 && y == 150; }));
  click(kMaximizeWindowTag);
  ASSERT_TRUE(pumpUntil([&] {
    return size().first == screenWidth() && editor->getFrame()->getWidth() == screenWidth();
  })) << size().first
      << " x " << size().second;
  click(kCloseWindowTag);
  ASSERT_TRUE(pumpUntil([&] { return !host->isRunning(); }));
  EXPECT_NE(settingsText().find(
                "lastx;1000.000000\nlasty;603.000000\nlastXPos;200.000000\nlastYPos;150.000000\n"),
            std::string::npos)
      << settingsText();
}

// A panel at the screen's right edge (a dock window that keeps a strut): a resize past the screen
// stops at the panel, and the window maximised and closed then keeps that bounded size.
TEST_F(StandaloneOnX11, AResizePastTheScreenStopsAtAPanel) {
  constexpr int kPanel = 200;
  const int areaRight = screenWidth() - kPanel;
  xcb_connection_t* c = server.conn();
  const xcb_window_t panel = xcb_generate_id(c);
  const uint32_t values[] = {0x202020};
  xcb_create_window(c, XCB_COPY_FROM_PARENT, panel, server.root(), int16_t(areaRight), 0, kPanel,
                    uint16_t(screenHeight()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, values);
  const xcb_atom_t dock = atom(c, "_NET_WM_WINDOW_TYPE_DOCK");
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, panel, atom(c, "_NET_WM_WINDOW_TYPE"),
                      XCB_ATOM_ATOM, 32, 1, &dock);
  const uint32_t strut[] = {0, kPanel, 0, 0, 0, 0, 0, uint32_t(screenHeight() - 1), 0, 0, 0, 0};
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, panel, atom(c, "_NET_WM_STRUT_PARTIAL"),
                      XCB_ATOM_CARDINAL, 32, 12, strut);
  xcb_map_window(c, panel);
  server.sync();
  auto workAreaRight = [&] {
    int ax = 0, ay = 0, aw = 0, ah = 0;
    return zd::x11::workArea(ax, ay, aw, ah) ? ax + aw : 0;
  };
  ASSERT_TRUE(waitUntil([&] { return workAreaRight() == areaRight; })) << workAreaRight();

  restartHost("lastx;1000.000000\nlastXPos;200.000000\nlastYPos;150.000000\n");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(pumpUntil([&] { return sizeIs(1000, 603); }));
  const uint32_t wanted[] = {1800, 1084};
  xcb_configure_window(c, win, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, wanted);
  server.sync();
  int x = 0, y = 0;
  auto settled = [&] {
    const auto [w, h] = size();
    return at(x, y) && editor->getFrame()->getWidth() == w &&
           editor->getFrame()->getHeight() == h && w >= areaRight - 2 && x >= 0 &&
           x + w <= areaRight && std::abs(w - h * host->aspectRatio()) <= 2.;
  };
  ASSERT_TRUE(pumpUntil(settled)) << size().first << " x " << size().second << " at " << x << ","
                                  << y;
  const std::pair<int, int> bounded = size();
  const int boundedX = x, boundedY = y;
  // The editor's right column shows beside the panel.
  EXPECT_TRUE(pumpUntil([&] {
    return server.pixel(server.root(), x + bounded.first - 3, y + bounded.second / 2) ==
               server.pixel(win, bounded.first - 3, bounded.second / 2) &&
           drawnAt(server, win, bounded.first - 3, bounded.second / 2);
  }));
  click(kMaximizeWindowTag);
  ASSERT_TRUE(pumpUntil([&] { return host->isMaximized() && size() != bounded; }));
  click(kCloseWindowTag);
  ASSERT_TRUE(pumpUntil([&] { return !host->isRunning(); }));
  EXPECT_NE(settingsText().find("lastx;" + std::to_string(bounded.first) + ".000000\nlasty;" +
                                std::to_string(bounded.second) + ".000000\nlastXPos;" +
                                std::to_string(boundedX) + ".000000\nlastYPos;" +
                                std::to_string(boundedY) + ".000000\n"),
            std::string::npos)
      << settingsText();
  xcb_destroy_window(c, panel);
  server.sync();
}

}  // namespace
