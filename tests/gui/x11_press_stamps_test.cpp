// Presses from the X server keep the server's time stamps: two clicks that reach the window
// together are timed by when they were made, so that only two made within the double-click
// interval are a double click, also across the wrap of the server's 32-bit millisecond time.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gui/vstgui.h"
#include "platform/gui/x11/x11_platform.h"
#include "tests/gui/x11_test_server.h"

using namespace VSTGUI;
using zd::test::pumpUntil;
using zd::x11::X11Window;

namespace {

// A view that notes the buttons of each press it hears.
class PressedView : public CView {
 public:
  explicit PressedView(const CRect& r) : CView(r) {}
  CMouseEventResult onMouseDown(CPoint&, const CButtonState& buttons) override {
    presses.push_back(buttons);
    return kMouseEventHandled;
  }
  CMouseEventResult onMouseUp(CPoint&, const CButtonState&) override {
    ++releases;
    return kMouseEventHandled;
  }
  std::vector<CButtonState> presses;
  int releases = 0;
};

class X11PressStamps : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!server.open(why)) GTEST_SKIP() << why;
    zd::x11::installPlatform();
  }
  void TearDown() override {
    if (!frame) return;
    const xcb_window_t id = X11Window::of(frame) ? X11Window::of(frame)->windowId() : 0;
    frame->close();
    if (id) server.waitUntilLetGo(id);
  }

  // The button's press or release at the window's point, as the server would send it, stamped.
  void button(xcb_window_t window, bool press, uint32_t stampMs) {
    xcb_button_press_event_t e{};
    e.response_type = press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE;
    e.detail = 1;
    e.time = stampMs;
    e.root = server.root();
    e.event = window;
    e.event_x = e.event_y = 50;
    e.state = press ? 0 : XCB_BUTTON_MASK_1;
    e.same_screen = 1;
    xcb_send_event(server.conn(), 0, window,
                   press ? XCB_EVENT_MASK_BUTTON_PRESS : XCB_EVENT_MASK_BUTTON_RELEASE,
                   reinterpret_cast<const char*>(&e));
  }

  zd::test::X11TestServer server;
  CFrame* frame = nullptr;
};

TEST_F(X11PressStamps, TwoClicksAreADoubleClickOnlyWhenMadeClose) {
  struct Case {
    const char* name;
    uint32_t first, second;  // the presses' stamps
    bool doubleClick;
  };
  const Case cases[] = {
      {"made 40 ms apart", 5000, 5040, true},
      {"made 700 ms apart", 5000, 5700, false},
      {"made 40 ms apart across the wrap", 0xFFFFFFF0u, 0x18u, true},
      {"made 700 ms apart across the wrap", 0xFFFFFEA2u, 0x15Eu, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    frame = new CFrame(CRect(0, 0, 100, 100), nullptr);
    auto* view = new PressedView(CRect(0, 0, 100, 100));
    frame->addView(view);
    ASSERT_TRUE(frame->open(nullptr, kX11TopLevel));
    ASSERT_TRUE(zd::test::pumpUntilShown(frame));
    const xcb_window_t id = X11Window::of(frame)->windowId();
    // Both clicks are sent before the window handles either.
    button(id, true, c.first);
    button(id, false, c.first + 30);
    button(id, true, c.second);
    button(id, false, c.second + 30);
    server.sync();
    ASSERT_TRUE(pumpUntil([&] { return view->releases == 2; }));
    ASSERT_EQ(view->presses.size(), 2u);
    EXPECT_FALSE(view->presses[0].isDoubleClick());
    EXPECT_EQ(view->presses[1].isDoubleClick(), c.doubleClick);
  }
}

}  // namespace
