// X11 windows on a real X server: top-level and child windows, pixels read back, input sent
// through the X test extension, resizing, attention, closing, clipboard and the run loop.
#include <atomic>
#include <chrono>
#include <thread>
#include <gtest/gtest.h>
#include <xcb/xcb_icccm.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/gui/lineeditor.h"
#include "platform/gui/vstgui.h"
#include "platform/gui/x11/x11_platform.h"
#include "platform/os/clock.h"
#include "tests/gui/x11_test_server.h"

using namespace VSTGUI;
using zd::test::pumpUntil;
using zd::x11::X11Window;

namespace {

// A solid view that records what reaches it.
class Probe : public CView {
 public:
  Probe(const CRect& r, CColor c) : CView(r), color(c) { setWantsFocus(true); }
  void draw(CDrawContext* ctx) override {
    ctx->setFillColor(color);
    ctx->drawRect(getViewSize(), kDrawFilled);
  }
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override {
    downs.push_back(where);
    downButtons.push_back(buttons.getButtonState());
    return kMouseEventHandled;
  }
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override {
    ++ups;
    return kMouseEventHandled;
  }
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override {
    if (!buttons.isLeftButton()) return kMouseEventNotImplemented;
    ++drags;
    lastMove = where;
    return kMouseEventHandled;
  }
  CMouseEventResult onMouseCancel() override {
    ++cancels;
    return kMouseEventHandled;
  }
  CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override {
    ++entered;
    return kMouseEventHandled;
  }
  CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override {
    ++exited;
    return kMouseEventHandled;
  }
  bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
               const CButtonState& buttons) override {
    wheel.push_back(axis == kMouseWheelAxisY ? distance : distance * 100);
    return true;
  }
  int32 onKeyDown(VstKeyCode& code) override {
    keys.push_back(code);
    return 1;
  }

  CColor color;
  std::vector<CPoint> downs;
  std::vector<int32> downButtons;
  int ups = 0, entered = 0, exited = 0, drags = 0, cancels = 0;
  CPoint lastMove;
  std::vector<float> wheel;
  std::vector<VstKeyCode> keys;
};

constexpr uint32_t kFrameRgb = 0x204060;
constexpr CColor kFrameColor{0x20, 0x40, 0x60, 255};

class X11WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!server.open(why)) GTEST_SKIP() << why;
    zd::x11::installPlatform();
  }
  void TearDown() override {
    std::vector<uint32_t> windows;
    for (CFrame* f : frames)
      if (X11Window* w = X11Window::of(f)) windows.push_back(w->windowId());
    for (CFrame* f : frames) f->close();
    frames.clear();
    for (uint32_t w : windows) server.waitUntilLetGo(w);
  }

  // A 200 x 100 frame: red on the left half, blue on the right.
  CFrame* makeFrame(CCoord w = 200, CCoord h = 100) {
    auto* frame = new CFrame(CRect(0, 0, w, h), nullptr);
    frame->setBackgroundColor(kFrameColor);
    left = new Probe(CRect(0, 0, 100, 100), kRedCColor);
    right = new Probe(CRect(100, 0, 200, 100), kBlueCColor);
    frame->addView(left);
    frame->addView(right);
    frames.push_back(frame);
    return frame;
  }

  // Pumps until the server names this window the owner of the clipboard: a program that asks
  // for the text from then on asks the window.
  bool clipboardOwnedBy(xcb_window_t w) {
    xcb_connection_t* c = server.conn();
    const xcb_atom_t clipboard = atom("CLIPBOARD");
    return pumpUntil([&] {
      auto* r = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr);
      const bool owned = r && r->owner == w;
      std::free(r);
      return owned;
    });
  }

  X11Window* openShown(CFrame* frame, void* parent, PlatformType type) {
    if (!frame->open(parent, type)) return nullptr;
    X11Window* w = X11Window::of(frame);
    if (w && !pumpUntil([&] { return w->exposeCount() > 0; })) return nullptr;
    return w;
  }

  // An atom of the test's own connection.
  xcb_atom_t atom(const char* name) {
    xcb_connection_t* c = server.conn();
    auto* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, strlen(name), name), nullptr);
    xcb_atom_t a = r ? r->atom : 0;
    std::free(r);
    return a;
  }

  zd::test::X11TestServer server;
  std::vector<CFrame*> frames;
  Probe* left = nullptr;
  Probe* right = nullptr;
};

TEST_F(X11WindowTest, TopLevelWindowShowsTheFrame) {
  CFrame* frame = makeFrame();
  X11Window* w = openShown(frame, nullptr, kX11TopLevel);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isTopLevel());
  int width = 0, height = 0;
  ASSERT_TRUE(server.geometry(w->windowId(), width, height));
  EXPECT_EQ(width, 200);
  EXPECT_EQ(height, 100);
  // The window's drawing comes on the window's own connection to the server, which the server
  // may take after the test's read on its own: the test reads until it sees it.
  EXPECT_TRUE(pumpUntil([&] {
    return server.pixel(w->windowId(), 10, 10) == 0xff0000u &&
           server.pixel(w->windowId(), 150, 90) == 0x0000ffu;
  }));

  // A view that changes is copied to the window at the next pump.
  left->color = kGreenCColor;
  left->invalid();
  ASSERT_TRUE(pumpUntil([&] { return server.pixel(w->windowId(), 10, 10) == 0x00ff00u; }));
}

TEST_F(X11WindowTest, ChildOfAHostWindow) {
  xcb_window_t host = server.createWindow(40, 30, 320, 240, 0x00ff00);
  CFrame* frame = makeFrame();
  X11Window* w = openShown(frame, reinterpret_cast<void*>(uintptr_t{host}), kX11EmbedWindowID);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->isTopLevel());
  EXPECT_EQ(zd::x11::parentWindowOf(w->windowId()), host);
  // Read through the host's window: the frame in its top-left corner, the host around it. The
  // frame's drawing comes on the window's own connection to the server, which the server may take
  // after the test's read on its own: the test reads until it sees it.
  EXPECT_TRUE(pumpUntil([&] {
    return server.pixel(host, 10, 10) == 0xff0000u && server.pixel(host, 190, 50) == 0x0000ffu &&
           server.pixel(host, 300, 200) == 0x00ff00u;
  })) << std::hex
      << server.pixel(host, 10, 10) << " " << server.pixel(host, 190, 50) << " "
      << server.pixel(host, 300, 200);

  // The frame's own size changes resize the child window.
  frame->setSize(250, 120);
  ASSERT_TRUE(pumpUntil([&] { return server.pixel(host, 240, 110) == kFrameRgb; }));

  // The host destroys its window: the child goes with it and closing the frame is still safe.
  server.destroyWindow(host);
  ASSERT_TRUE(pumpUntil([&] { return w->isDestroyed(); }));
}

TEST_F(X11WindowTest, ChildOfAHostWindowOfAnotherDepth) {
  xcb_window_t host = server.createWindow32(40, 30, 320, 240);
  if (!host) GTEST_SKIP() << "the X server offers no 32-bit visual";
  CFrame* frame = makeFrame();
  X11Window* w = openShown(frame, reinterpret_cast<void*>(uintptr_t{host}), kX11EmbedWindowID);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(pumpUntil([&] {
    return server.pixel(w->windowId(), 10, 10) == 0xff0000u &&
           server.pixel(w->windowId(), 150, 90) == 0x0000ffu;
  }));
  server.destroyWindow(host);
}

TEST_F(X11WindowTest, OpenFailsForAWindowIdThatNamesNoWindow) {
  CFrame* frame = makeFrame();
  EXPECT_FALSE(frame->open(reinterpret_cast<void*>(uintptr_t{0x7ffffff0}), kX11EmbedWindowID));
  EXPECT_EQ(frame->getPlatformFrame(), nullptr);
  EXPECT_FALSE(frame->open(nullptr, kX11EmbedWindowID));
}

TEST_F(X11WindowTest, ClicksAndWheelReachTheViewUnderThePointer) {
  CFrame* frame = makeFrame();
  X11Window* w = openShown(frame, nullptr, kX11TopLevel);
  ASSERT_NE(w, nullptr);
  const xcb_window_t id = w->windowId();

  server.click(id, 150, 40);
  ASSERT_TRUE(pumpUntil([&] { return right->ups == 1; }));
  ASSERT_EQ(right->downs.size(), 1u);
  EXPECT_EQ(right->downs[0], CPoint(150, 40));
  EXPECT_TRUE(right->downButtons[0] & kLButton);
  EXPECT_TRUE(left->downs.empty());

  server.click(id, 20, 70, 3);
  ASSERT_TRUE(pumpUntil([&] { return left->ups == 1; }));
  EXPECT_TRUE(left->downButtons.at(0) & kRButton);

  // Moving across: the right view is left, the left one entered.
  EXPECT_GE(left->entered, 1);
  EXPECT_GE(right->exited, 1);

  server.button(4, true);
  server.button(4, false);
  server.button(5, true);
  server.button(5, false);
  ASSERT_TRUE(pumpUntil([&] { return left->wheel.size() == 2; }));
  EXPECT_EQ(left->wheel[0], 1.f);
  EXPECT_EQ(left->wheel[1], -1.f);
  EXPECT_TRUE(right->wheel.empty());

  // Leaving the window: the view under the pointer hears it.
  int exitedBefore = left->exited;
  server.moveTo(server.root(), 900, 900);
  ASSERT_TRUE(pumpUntil([&] { return left->exited > exitedBefore; }));
}

TEST_F(X11WindowTest, APressedViewKeepsThePointerOutsideTheWindow) {
  CFrame* frame = makeFrame();
  X11Window* w = openShown(frame, nullptr, kX11TopLevel);
  ASSERT_NE(w, nullptr);
  const xcb_window_t id = w->windowId();
  server.moveTo(id, 20, 50);
  ASSERT_TRUE(pumpUntil([&] { return left->entered == 1; }));
  // The press moves the keyboard focus to the window (away from the pointer root): the press
  // goes on.
  server.button(1, true);
  ASSERT_TRUE(pumpUntil([&] { return left->downs.size() == 1; }));
  server.moveTo(server.root(), 900, 900);
  ASSERT_TRUE(pumpUntil([&] { return left->drags >= 1; }));
  server.moveTo(id, 150, 50);  // back in, over the other view
  ASSERT_TRUE(pumpUntil([&] { return left->drags >= 2; }));
  server.moveTo(server.root(), 950, 950);
  ASSERT_TRUE(pumpUntil([&] { return left->drags >= 3; }));
  EXPECT_EQ(left->cancels, 0);
  EXPECT_EQ(frame->getMouseDownView(), left);
  // The pressed view hears itself left once (as on any drag off it); nothing else is told.
  EXPECT_EQ(left->exited, 1);
  EXPECT_EQ(right->entered + right->exited, 0);
  server.button(1, false);
  ASSERT_TRUE(pumpUntil([&] { return left->ups == 1; }));
  int x = 0, y = 0;
  ASSERT_TRUE(w->getPosition(x, y));
  EXPECT_EQ(left->lastMove, CPoint(950 - x, 950 - y));
}

TEST_F(X11WindowTest, KeysReachTheFocusView) {
  CFrame* frame = makeFrame();
  X11Window* w = openShown(frame, nullptr, kX11TopLevel);
  ASSERT_NE(w, nullptr);
  server.click(w->windowId(), 30, 30);  // the left view takes the focus, the window the keyboard
  ASSERT_TRUE(pumpUntil([&] { return frame->getFocusView() == left; }));

  ASSERT_TRUE(server.typeKeysym('a'));
  ASSERT_TRUE(server.typeKeysym('A'));        // Shift + a
  ASSERT_TRUE(server.typeKeysym(0xff0d));     // Return
  ASSERT_TRUE(server.typeKeysym(0xff1b));     // Escape
  ASSERT_TRUE(server.typeKeysym(0xff51));     // Left
  ASSERT_TRUE(server.typeKeysym('c', true));  // Ctrl + c
  // Shift and Ctrl are keys of their own too.
  auto typed = [&] {
    std::vector<VstKeyCode> out;
    for (const VstKeyCode& k : left->keys)
      if (k.virt != VKEY_SHIFT && k.virt != VKEY_CONTROL) out.push_back(k);
    return out;
  };
  ASSERT_TRUE(pumpUntil([&] { return typed().size() >= 6; }));
  EXPECT_EQ(left->keys.size(), 8u);
  std::vector<VstKeyCode> keys = typed();
  ASSERT_EQ(keys.size(), 6u);
  EXPECT_EQ(keys[0].character, 'a');
  EXPECT_EQ(keys[0].modifier, 0);
  EXPECT_EQ(keys[1].character, 'A');
  EXPECT_EQ(keys[1].modifier, MODIFIER_SHIFT);
  EXPECT_EQ(keys[2].virt, VKEY_RETURN);
  EXPECT_EQ(keys[3].virt, VKEY_ESCAPE);
  EXPECT_EQ(keys[4].virt, VKEY_LEFT);
  EXPECT_EQ(keys[5].character, 'c');
  EXPECT_EQ(keys[5].modifier, MODIFIER_CONTROL);
  EXPECT_TRUE(right->keys.empty());
}

TEST_F(X11WindowTest, ResizeRedrawsAtTheNewSize) {
  CFrame* frame = makeFrame();
  X11Window* w = openShown(frame, nullptr, kX11TopLevel);
  ASSERT_NE(w, nullptr);
  const xcb_window_t id = w->windowId();

  // The program resizes its frame: the window follows and the new area is drawn.
  frame->setSize(320, 160);
  int width = 0, height = 0;
  ASSERT_TRUE(pumpUntil(
      [&] { return server.geometry(id, width, height) && width == 320 && height == 160; }));
  ASSERT_TRUE(pumpUntil([&] { return server.pixel(id, 310, 150) == kFrameRgb; }));
  EXPECT_EQ(server.pixel(id, 150, 50), 0x0000ffu);

  // Zoom scales the drawing: the right view now starts at 200 window pixels.
  frame->setZoom(2.0);
  ASSERT_TRUE(pumpUntil(
      [&] { return server.geometry(id, width, height) && width == 640 && height == 320; }));
  ASSERT_TRUE(pumpUntil([&] { return server.pixel(id, 190, 150) == 0xff0000u; }));
  EXPECT_EQ(server.pixel(id, 210, 150), 0x0000ffu);
  frame->setZoom(1.0);
  ASSERT_TRUE(pumpUntil(
      [&] { return server.geometry(id, width, height) && width == 320 && height == 160; }));

  // The window manager (here the test) resizes the window: the frame takes the new size.
  const uint32_t size[] = {260, 140};
  xcb_configure_window(server.conn(), id, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
  server.sync();
  ASSERT_TRUE(pumpUntil([&] { return frame->getWidth() == 260 && frame->getHeight() == 140; }));
  ASSERT_TRUE(pumpUntil([&] { return server.pixel(id, 255, 135) == kFrameRgb; }));

  // With a handler the program decides (the standalone keeps its aspect ratio).
  int seenW = 0, seenH = 0;
  w->setResizeHandler([&](int nw, int nh) {
    seenW = nw;
    seenH = nh;
  });
  const uint32_t size2[] = {300, 100};
  xcb_configure_window(server.conn(), id, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       size2);
  server.sync();
  ASSERT_TRUE(pumpUntil([&] { return seenW == 300 && seenH == 100; }));
  EXPECT_EQ(frame->getWidth(), 260);
}

TEST_F(X11WindowTest, AttentionSetsAndClearsTheUrgencyHint) {
  xcb_window_t host = server.createWindow(400, 0, 300, 200, 0x808080);
  CFrame* top = makeFrame();
  X11Window* w = openShown(top, nullptr, kX11TopLevel);
  ASSERT_NE(w, nullptr);
  auto urgent = [&](xcb_window_t id) {
    xcb_icccm_wm_hints_t hints{};
    if (!xcb_icccm_get_wm_hints_reply(server.conn(), xcb_icccm_get_wm_hints(server.conn(), id),
                                      &hints, nullptr))
      return false;
    return (hints.flags & XCB_ICCCM_WM_HINT_X_URGENCY) != 0;
  };
  // The window writes through its own connection: the server may take the test's query first.
  auto becomes = [&](xcb_window_t id, bool want) {
    return zd::test::waitUntil([&] { return urgent(id) == want; });
  };
  w->setAttention(true);
  EXPECT_TRUE(w->getAttention());
  EXPECT_TRUE(becomes(w->windowId(), true));
  w->setAttention(false);
  EXPECT_TRUE(becomes(w->windowId(), false));

  // A child window marks the host's top-level window.
  CFrame* child = makeFrame();
  X11Window* cw = openShown(child, reinterpret_cast<void*>(uintptr_t{host}), kX11EmbedWindowID);
  ASSERT_NE(cw, nullptr);
  cw->setAttention(true);
  EXPECT_TRUE(becomes(host, true));
  cw->setAttention(false);
  EXPECT_TRUE(becomes(host, false));
  server.destroyWindow(host);
}

// Before its window is mapped, a top-level window keeps the wish to stay on top in its own
// _NET_WM_STATE, where a window manager reads it at the map; the wish taken back clears it.
TEST_F(X11WindowTest, OnTopBeforeTheMapIsTheWindowsOwnState) {
  CFrame* frame = makeFrame();
  ASSERT_TRUE(frame->open(nullptr, kX11TopLevel));
  X11Window* w = X11Window::of(frame);
  ASSERT_NE(w, nullptr);
  // The window writes through its own connection: the server may take the test's query first.
  // Nothing pumps the kit meanwhile, so the window stays unmapped.
  auto becomes = [&](bool want) {
    return zd::test::waitUntil(
        [&] { return server.hasState(w->windowId(), "_NET_WM_STATE_ABOVE") == want; });
  };
  w->setAlwaysOnTop(true);
  EXPECT_TRUE(becomes(true));
  w->setAlwaysOnTop(false);
  EXPECT_TRUE(becomes(false));
  EXPECT_EQ(w->exposeCount(), 0u);
}

TEST_F(X11WindowTest, TopLevelWindowMovesWithThePointer) {
  CFrame* frame = makeFrame();
  ASSERT_TRUE(frame->open(nullptr, kX11TopLevel));
  X11Window* w = X11Window::of(frame);
  ASSERT_NE(w, nullptr);
  // Without the window manager's frame, as the standalone program's window (the window tests
  // run under one): the window is where the program puts it.
  w->setUndecorated();
  ASSERT_TRUE(pumpUntil([&] { return w->exposeCount() > 0; }));
  // As the standalone program drags its window: pointer position, then the window follows.
  server.moveTo(server.root(), 300, 200);
  int px = 0, py = 0;
  ASSERT_TRUE(zd::x11::pointerPosition(px, py));
  EXPECT_EQ(px, 300);
  EXPECT_EQ(py, 200);
  w->setPosition(px - 50, py - 20);
  int x = 0, y = 0;
  ASSERT_TRUE(pumpUntil([&] { return w->getPosition(x, y) && x == 250 && y == 180; }));
  // Still drawn where it went (once the window has painted what the move uncovered).
  EXPECT_TRUE(pumpUntil([&] { return server.pixel(server.root(), 260, 190) == 0xff0000u; }))
      << std::hex << server.pixel(server.root(), 260, 190);
}

TEST_F(X11WindowTest, CloseRequestGoesToTheHandler) {
  CFrame* frame = makeFrame();
  X11Window* w = openShown(frame, nullptr, kX11TopLevel);
  ASSERT_NE(w, nullptr);
  bool closeAsked = false;
  w->setCloseHandler([&] { closeAsked = true; });
  auto atom = [&](const char* name) {
    auto* r = xcb_intern_atom_reply(server.conn(),
                                    xcb_intern_atom(server.conn(), 0, strlen(name), name), nullptr);
    xcb_atom_t a = r ? r->atom : 0;
    std::free(r);
    return a;
  };
  xcb_client_message_event_t msg{};
  msg.response_type = XCB_CLIENT_MESSAGE;
  msg.format = 32;
  msg.window = w->windowId();
  msg.type = atom("WM_PROTOCOLS");
  msg.data.data32[0] = atom("WM_DELETE_WINDOW");
  xcb_send_event(server.conn(), 0, w->windowId(), XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&msg));
  server.sync();
  ASSERT_TRUE(pumpUntil([&] { return closeAsked; }));
}

TEST_F(X11WindowTest, CopiedTextIsOfferedOnTheClipboardSelection) {
  CFrame* frame = makeFrame();
  X11Window* w = openShown(frame, nullptr, kX11TopLevel);
  ASSERT_NE(w, nullptr);
  Clipboard::setText("Pedal 3");
  ASSERT_TRUE(clipboardOwnedBy(w->windowId()));

  xcb_connection_t* c = server.conn();
  xcb_window_t requestor = server.createWindow(0, 300, 10, 10, 0);
  xcb_atom_t utf8 = atom("UTF8_STRING"), prop = atom("TEST_PASTE");
  xcb_convert_selection(c, requestor, atom("CLIPBOARD"), utf8, prop, XCB_CURRENT_TIME);
  server.sync();
  bool answered = false;
  ASSERT_TRUE(pumpUntil([&] {
    while (xcb_generic_event_t* ev = xcb_poll_for_event(c)) {
      if ((ev->response_type & 0x7f) == XCB_SELECTION_NOTIFY) answered = true;
      std::free(ev);
    }
    return answered;
  }));
  auto* reply =
      xcb_get_property_reply(c, xcb_get_property(c, 1, requestor, prop, utf8, 0, 100), nullptr);
  ASSERT_NE(reply, nullptr);
  std::string text(static_cast<const char*>(xcb_get_property_value(reply)),
                   static_cast<size_t>(xcb_get_property_value_length(reply)));
  std::free(reply);
  EXPECT_EQ(text, "Pedal 3");
  // Pasting in this process reads the kit's own copy.
  EXPECT_EQ(Clipboard::getText(), "Pedal 3");
  server.destroyWindow(requestor);
}

// Another program offers a text of 100,000 bytes: a paste takes its first 64 KiB.
TEST_F(X11WindowTest, APastedTextOfAnotherProgramIsBounded) {
  CFrame* frame = makeFrame();
  X11Window* w = openShown(frame, nullptr, kX11TopLevel);
  ASSERT_NE(w, nullptr);
  const xcb_atom_t clipboard = atom("CLIPBOARD");
  // The other program: a process of its own that owns the clipboard and answers one request.
  const pid_t other = fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) _exit(1);
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_window_t owner = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, owner, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_set_selection_owner(c, owner, clipboard, XCB_CURRENT_TIME);
    xcb_flush(c);
    const std::string offered(100000, 'p');
    alarm(5);
    while (xcb_generic_event_t* ev = xcb_wait_for_event(c)) {
      if ((ev->response_type & 0x7f) != XCB_SELECTION_REQUEST) continue;
      auto* r = reinterpret_cast<xcb_selection_request_event_t*>(ev);
      xcb_change_property(c, XCB_PROP_MODE_REPLACE, r->requestor, r->property, r->target, 8,
                          static_cast<uint32_t>(offered.size()), offered.data());
      xcb_selection_notify_event_t n{};
      n.response_type = XCB_SELECTION_NOTIFY;
      n.time = r->time;
      n.requestor = r->requestor;
      n.selection = r->selection;
      n.target = r->target;
      n.property = r->property;
      xcb_send_event(c, 0, r->requestor, XCB_EVENT_MASK_NO_EVENT,
                     reinterpret_cast<const char*>(&n));
      xcb_flush(c);
      xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);  // handled by the server
      _exit(0);
    }
    _exit(1);
  }
  xcb_connection_t* c = server.conn();
  ASSERT_TRUE(pumpUntil([&] {
    auto* r = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr);
    bool owned = r && r->owner != XCB_WINDOW_NONE && r->owner != w->windowId();
    std::free(r);
    return owned;
  }));
  const std::string pasted = Clipboard::getText();
  int status = 0;
  waitpid(other, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(pasted, std::string(64 * 1024, 'p'));
}

// A copied text longer than one request to the server can carry is refused to the program that
// asks for it (the incremental protocol is not spoken); the connection and the window live on.
TEST_F(X11WindowTest, ACopiedTextTooLongForOneRequestIsRefusedNotFatal) {
  CFrame* frame = makeFrame();
  X11Window* w = openShown(frame, nullptr, kX11TopLevel);
  ASSERT_NE(w, nullptr);
  const size_t maxBytes = size_t{xcb_get_maximum_request_length(zd::x11::connection())} * 4;
  Clipboard::setText(std::string(maxBytes, 'x'));
  ASSERT_TRUE(clipboardOwnedBy(w->windowId()));

  xcb_connection_t* c = server.conn();
  xcb_window_t requestor = server.createWindow(0, 300, 10, 10, 0);
  xcb_convert_selection(c, requestor, atom("CLIPBOARD"), atom("UTF8_STRING"), atom("TEST_PASTE"),
                        XCB_CURRENT_TIME);
  server.sync();
  xcb_atom_t answer = 1;
  ASSERT_TRUE(pumpUntil([&] {
    while (xcb_generic_event_t* ev = xcb_poll_for_event(c)) {
      if ((ev->response_type & 0x7f) == XCB_SELECTION_NOTIFY)
        answer = reinterpret_cast<xcb_selection_notify_event_t*>(ev)->property;
      std::free(ev);
    }
    return answer != 1;
  }));
  EXPECT_EQ(answer, static_cast<xcb_atom_t>(XCB_ATOM_NONE));
  EXPECT_EQ(xcb_connection_has_error(zd::x11::connection()), 0);
  // The window still draws.
  left->color = kGreenCColor;
  left->invalid();
  EXPECT_TRUE(pumpUntil([&] { return server.pixel(w->windowId(), 10, 10) == 0x00ff00u; }));
  server.destroyWindow(requestor);
}

TEST_F(X11WindowTest, RunLoopWaitsForTimersAndEndsOnQuit) {
  CFrame* frame = makeFrame();
  X11Window* w = openShown(frame, nullptr, kX11TopLevel);
  ASSERT_NE(w, nullptr);
  int ticks = 0;
  auto timer = makeOwned<CVSTGUITimer>(
      [&](CVSTGUITimer* t) {
        if (++ticks == 3) zd::x11::RunLoop::quit();
      },
      10, true);
  // A click during the loop is handled by the same loop.
  server.click(w->windowId(), 20, 20);
  EXPECT_EQ(zd::x11::RunLoop::run(), 0);
  timer->stop();
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(left->ups, 1);
}

// With no timer running the loop sleeps until something happens: a wake from another thread, a
// watched descriptor that became readable (or an X event).
TEST_F(X11WindowTest, RunLoopSleepsUntilAWakeOrAWatchedDescriptor) {
  CFrame* frame = makeFrame();
  ASSERT_NE(openShown(frame, nullptr, kX11TopLevel), nullptr);
  std::atomic<bool> sent{false};
  std::atomic<bool> ended{false};
  int woken = 0;
  zd::x11::RunLoop::setActivityHandler([&] {
    if (!sent.load()) return;  // an X event that came first
    ++woken;
    zd::x11::RunLoop::quit();
  });
  // Should nothing end the loop, the test ends it after the shared limit (and fails).
  auto rescue = [&ended] {
    if (!zd::test::waitUntil([&] { return ended.load(); }, zd::test::kStateWaitMs, 10))
      zd::x11::RunLoop::quit();
  };
  std::thread waker([&] {
    zd::os::sleepMs(20);
    sent = true;
    zd::x11::RunLoop::wake();
    rescue();
  });
  EXPECT_EQ(zd::x11::RunLoop::run(), 0);
  ended = true;
  waker.join();
  EXPECT_EQ(woken, 1) << "the wake did not end the wait";
  zd::x11::RunLoop::setActivityHandler(nullptr);

  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  int heard = 0;
  zd::x11::RunLoop::watchDescriptor(fds[0], [&] {
    char byte;
    if (::read(fds[0], &byte, 1) == 1) ++heard;
    zd::x11::RunLoop::quit();
  });
  ended = false;
  std::thread writer([&] {
    zd::os::sleepMs(20);
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(fds[1], &byte, 1);
    rescue();
  });
  EXPECT_EQ(zd::x11::RunLoop::run(), 0);
  ended = true;
  writer.join();
  zd::x11::RunLoop::unwatchDescriptor(fds[0]);
  ::close(fds[0]);
  ::close(fds[1]);
  EXPECT_EQ(heard, 1) << "the descriptor did not end the wait";
}

TEST_F(X11WindowTest, LastWindowClosedReleasesTheConnection) {
  CFrame* a = makeFrame();
  CFrame* b = makeFrame();
  ASSERT_NE(openShown(a, nullptr, kX11TopLevel), nullptr);
  ASSERT_NE(openShown(b, nullptr, kX11TopLevel), nullptr);
  frames.clear();
  a->close();
  EXPECT_NE(zd::x11::connection(), nullptr);
  b->close();
  EXPECT_EQ(zd::x11::connection(), nullptr);
  EXPECT_EQ(zd::x11::RunLoop::run(), -1);  // nothing to wait on
}

}  // namespace
