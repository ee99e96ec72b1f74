// The standalone program on an X server: the host with its editor window and two simulated
// boxes, driven through the X test extension (its window, a screenshot read back from the
// server, resizing at the ratio, dragging, maximising, the requests a window manager gets, the
// close button), and the `zandrel` executable itself.
#include <cairo/cairo.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/xcb.h>
#include <xcb/xcb_icccm.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "device/command.h"
#include "platform/gui/vstgui.h"
#include "platform/gui/x11/x11_platform.h"
#include "platform/os/clock.h"
#include "sim/sim_box.h"
#include "standalone/editor_window.h"
#include "standalone/window_tags.h"
#include "standalone/x11_host_platform.h"
#include "tests/gui/x11_test_server.h"
#include "tests/standalone/host_fakes.h"
#include "ui/editor/editor.h"
#include "ui/inputs/zandrel_device.h"
#include "ui/inputs/zandrel_jack.h"
#include "ui/toolkit/vl_button.h"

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

class StandaloneOnX11 : public HostFixture {
 protected:
  void SetUp() override {
    std::string why;
    if (!server.open(why)) GTEST_SKIP() << why;
    zd::x11::installPlatform();
    HostFixture::SetUp();
    for (int unit : {1, 3}) {
      auto box = zd::sim::SimBox::make(2, unit);
      box->attach(&bus.sim);
      bus.sim.plug(box);
      boxes.push_back(box);
    }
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
    ASSERT_TRUE(pumpUntil([&] { return w->exposeCount() > 0 && deviceCount.load() == 2; }, 10000));
    pumpFor(50);
  }

  bool at(int& x, int& y) { return positionOf(server.conn(), win, server.root(), x, y); }
  bool sizeIs(int width, int height) {
    int w = 0, h = 0;
    return server.geometry(win, w, h) && w == width && h == height;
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
  std::string outPath(const char* name) { return std::string(ZD_STANDALONE_TEST_OUT) + "/" + name; }

  X11TestServer server;
  X11HostPlatform x11;
  std::vector<std::shared_ptr<zd::sim::SimBox>> boxes;
  StandaloneEditorWindow* editor = nullptr;
  xcb_window_t win = 0;
};

bool wrote(const zd::sim::SimDevice& box, CommandCode code) {
  for (const auto& r : box.written())
    if (!r.empty() && r[0] == uint8_t(code)) return true;
  return false;
}

}  // namespace

// The window: undecorated, 500 x 303 at the origin, the ratio and minimum given to any window
// manager, the stand-in's frame on the screen with the boxes counted.
TEST_F(StandaloneOnX11, ShowsItsWindow) {
  xcb_connection_t* c = server.conn();
  EXPECT_TRUE(sizeIs(500, 303));
  xcb_size_hints_t hints{};
  ASSERT_TRUE(xcb_icccm_get_wm_normal_hints_reply(c, xcb_icccm_get_wm_normal_hints(c, win), &hints,
                                                  nullptr));
  EXPECT_EQ(hints.min_width, 500);
  EXPECT_EQ(hints.min_height, 300);
  EXPECT_NEAR(double(hints.min_aspect_num) / hints.min_aspect_den, 500. / 303., 1e-3);
  xcb_get_property_reply_t* motif = xcb_get_property_reply(
      c, xcb_get_property(c, 0, win, atom(c, "_MOTIF_WM_HINTS"), XCB_ATOM_ANY, 0, 5), nullptr);
  ASSERT_NE(motif, nullptr);
  ASSERT_EQ(xcb_get_property_value_length(motif), 20);
  const auto* m = static_cast<const uint32_t*>(xcb_get_property_value(motif));
  EXPECT_EQ(m[0], 2u);  // decorations given ...
  EXPECT_EQ(m[2], 0u);  // ... and none wanted
  std::free(motif);

  // The editor is on the screen: its header, and the window's own buttons in it.
  EXPECT_NE(server.pixel(win, kHeaderX, kHeaderY), 0u);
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
  ASSERT_TRUE(pumpUntil([&] { return picture->jack(2) && picture->jack(2)->isVisible(); }));
  auto jackArea = [&](int jack) {
    ZandrelJack* j = picture->jack(jack);
    CRect r = j->getViewSize();
    VSTGUI::CPoint topLeft = r.getTopLeft();
    r.moveTo(j->localToFrame(topLeft));
    return r;
  };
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
  pumpFor(200);
  const CRect first = jackArea(0);
  const std::vector<uint8_t> before = pixelsOf(server.conn(), win, first);
  ASSERT_FALSE(before.empty());
  for (const auto& box : boxes) box->sendLiveEvents({{0, 0, 127, 0x04}});
  EXPECT_TRUE(pumpUntil([&] { return picture->jackValue(0, 0) > 0.f; }));
  EXPECT_TRUE(pumpUntil([&] { return pixelsOf(server.conn(), win, first) != before; }));
  EXPECT_TRUE(screenshot(server.conn(), win, outPath("standalone_live.png")));
}

// A size that keeps no ratio (no window manager here to keep it) is corrected at once.
TEST_F(StandaloneOnX11, ResizingKeepsTheRatio) {
  const uint32_t size[] = {800, 600};
  xcb_configure_window(server.conn(), win, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       size);
  server.sync();
  EXPECT_TRUE(pumpUntil([&] { return sizeIs(800, 485); }));
  EXPECT_EQ(editor->getFrame()->getViewSize().getWidth(), 800);
  EXPECT_EQ(editor->getFrame()->getViewSize().getHeight(), 485);
  pumpFor(100);
  EXPECT_NE(server.pixel(win, 790, 475), 0u);  // drawn to the new corner
  EXPECT_TRUE(screenshot(server.conn(), win, outPath("standalone_window_800.png")));
}

// Without a window manager the host moves the window itself while the background is dragged.
TEST_F(StandaloneOnX11, DraggingTheBackgroundMovesTheWindow) {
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

TEST_F(StandaloneOnX11, MaximiseButtonFillsTheScreenAndRestores) {
  click(kMaximizeWindowTag);
  EXPECT_TRUE(pumpUntil([&] { return sizeIs(1280, 776); }));
  EXPECT_TRUE(host->isMaximized());
  pumpFor(500);  // no double click
  click(kMaximizeWindowTag);
  EXPECT_TRUE(pumpUntil([&] { return sizeIs(500, 303); }));
  EXPECT_FALSE(host->isMaximized());
}

// With a window manager that announces them, moves, maximising and keeping on top are asked of
// it in the forms it expects.
TEST_F(StandaloneOnX11, AWindowManagerGetsMovesMaximisingAndOnTop) {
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
  server.moveTo(win, kHeaderX, kHeaderY);
  server.button(1, true);
  std::vector<xcb_client_message_event_t> moves;
  EXPECT_TRUE(pumpUntil([&] { return !(moves = wm.take("_NET_WM_MOVERESIZE")).empty(); }));
  server.button(1, false);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].window, win);
  EXPECT_EQ(int(moves[0].data.data32[0]), x0 + kHeaderX);
  EXPECT_EQ(int(moves[0].data.data32[1]), y0 + kHeaderY);
  EXPECT_EQ(moves[0].data.data32[2], 8u);  // a move
  EXPECT_EQ(moves[0].data.data32[3], 1u);  // with the first button
  EXPECT_EQ(moves[0].data.data32[4], 1u);  // asked by an application
  pumpFor(500);

  click(kMaximizeWindowTag);
  pumpFor(500);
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
  pumpFor(300);                   // the settings panel slid in
  EXPECT_TRUE(screenshot(c, win, outPath("standalone_settings_panel.png")));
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
  EXPECT_EQ(zd::x11::RunLoop::run(), -1);     // nothing left to run: the loop returns
}

// The program itself: `zandrel` opens its window, and its close button ends it with exit code
// 0 after writing the settings file. Its first run in a fresh home keeps its first log lines
// (a demo entry that names nothing, here) though no data folder was there.
TEST(ZandrelProgram, OpensAndEndsOnItsCloseButton) {
  X11TestServer server;
  std::string why;
  if (!server.open(why)) GTEST_SKIP() << why;
  TempDir home;
  const std::string homeVar = "HOME=" + home.str();
  const std::string display = std::string("DISPLAY=") + std::getenv("DISPLAY");
  const std::string demo = "ZANDREL_DEMO=nonsense";
  std::vector<char*> env = {const_cast<char*>(homeVar.c_str()), const_cast<char*>(display.c_str()),
                            const_cast<char*>(demo.c_str())};
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "HOME=", 5) != 0 && std::strncmp(*e, "DISPLAY=", 8) != 0 &&
        std::strncmp(*e, "XDG_", 4) != 0 && std::strncmp(*e, "ZANDREL_DEMO=", 13) != 0)
      env.push_back(*e);
  env.push_back(nullptr);
  const char* path = ZD_ZANDREL_PROGRAM;
  char* argv[] = {const_cast<char*>(path), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, path, nullptr, nullptr, argv, env.data()), 0);

  // Its window: a top-level window of class "zandrel" with something on the screen.
  xcb_connection_t* c = server.conn();
  xcb_window_t found = 0;
  const int64_t end = zd::os::steadyMs() + 15000;
  while (!found && zd::os::steadyMs() < end) {
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(c, xcb_query_tree(c, server.root()), nullptr);
    if (tree) {
      xcb_window_t* kids = xcb_query_tree_children(tree);
      for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        xcb_icccm_get_wm_class_reply_t cls{};
        if (xcb_icccm_get_wm_class_reply(c, xcb_icccm_get_wm_class(c, kids[i]), &cls, nullptr)) {
          if (std::strcmp(cls.instance_name, "zandrel") == 0) found = kids[i];
          xcb_icccm_get_wm_class_reply_wipe(&cls);
        }
      }
      std::free(tree);
    }
    if (!found) zd::os::sleepMs(20);
  }
  ASSERT_NE(found, 0u);
  // Drawn soon after it appears (slowly under the sanitizers).
  const int64_t drawn = zd::os::steadyMs() + 10000;
  while (server.pixel(found, 250, 250) == 0 && zd::os::steadyMs() < drawn) zd::os::sleepMs(20);
  EXPECT_NE(server.pixel(found, 250, 250), 0u);
  EXPECT_TRUE(screenshot(c, found, std::string(ZD_STANDALONE_TEST_OUT) + "/zandrel_program.png"));

  server.click(found, 490, 8);  // the close button's glyph box at the top right
  int status = -1;
  for (int i = 0; i < 500 && waitpid(pid, &status, WNOHANG) == 0; ++i) zd::os::sleepMs(20);
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "zandrel did not end on its close button";
  }
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(std::filesystem::exists(home.path() / ".local/share/Velmoor/ZD_Config.cfg"));
  const std::string log = home.read(".local/share/Velmoor/ZDK_log.txt");
  EXPECT_NE(log.find(" Demo mode: ignored the entry nonsense\n"), std::string::npos) << log;
  EXPECT_NE(log.find(" Demo mode: no box named, the real boxes are used\n"), std::string::npos)
      << log;
}
