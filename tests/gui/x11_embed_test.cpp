// The frame's focus in a host window: a host that embeds the child window through the embedding
// protocol gives it the keyboard on request, forwards the keys and takes the keyboard away again;
// a host that does not lets the window take the keyboard on a click. Either way a click into a
// text field gets it the keys, and losing the keyboard commits and closes the field.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gui/ctextedit.h"
#include "platform/gui/vstgui.h"
#include "platform/gui/x11/x11_platform.h"
#include "tests/gui/x11_test_server.h"

using namespace VSTGUI;
using zd::test::pumpUntil;
using zd::x11::X11Window;

namespace {

// The embedding protocol's messages.
constexpr uint32_t kEmbeddedNotify = 0;
constexpr uint32_t kRequestFocus = 3;
constexpr uint32_t kFocusIn = 4;
constexpr uint32_t kFocusOut = 5;

class X11EmbedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!server.open(why)) GTEST_SKIP() << why;
    zd::x11::installPlatform();
    host = server.createWindow(0, 0, 400, 200, 0x808080);
    other = server.createWindow(500, 0, 50, 50, 0x808080);
    frame = new CFrame(CRect(0, 0, 300, 100), nullptr);
    frame->setBackgroundColor(kGreyCColor);
    field = new CTextEdit(CRect(10, 10, 200, 40), nullptr, 1, "");
    frame->addView(field);
    ASSERT_TRUE(frame->open(reinterpret_cast<void*>(uintptr_t{host}), kX11EmbedWindowID));
    window = X11Window::of(frame);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return window->exposeCount() > 0; }));
    child = window->windowId();
  }
  void TearDown() override {
    if (frame) frame->close();
    if (host) server.destroyWindow(host);
    if (other) server.destroyWindow(other);
  }

  void sendEmbed(uint32_t message, uint32_t data1 = 0) {
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = child;
    m.type = server.atom("_XEMBED");
    m.data.data32[1] = message;
    m.data.data32[3] = data1;
    xcb_send_event(server.conn(), 0, child, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&m));
    server.sync();
  }
  // The embedding messages that reached window w (the test created it, so they come here).
  std::vector<uint32_t> messagesTo(xcb_window_t w) {
    std::vector<uint32_t> out;
    while (xcb_generic_event_t* ev = xcb_poll_for_event(server.conn())) {
      auto* m = reinterpret_cast<xcb_client_message_event_t*>(ev);
      if ((ev->response_type & 0x7f) == XCB_CLIENT_MESSAGE && m->window == w &&
          m->type == server.atom("_XEMBED"))
        out.push_back(m->data.data32[1]);
      std::free(ev);
    }
    return out;
  }
  // A key press and release sent to the child window, as an embedder forwards them.
  void forwardKey(uint32_t keysym) {
    xcb_connection_t* c = server.conn();
    const xcb_setup_t* setup = xcb_get_setup(c);
    auto* map = xcb_get_keyboard_mapping_reply(
        c,
        xcb_get_keyboard_mapping(c, setup->min_keycode,
                                 uint8_t(setup->max_keycode - setup->min_keycode + 1)),
        nullptr);
    ASSERT_NE(map, nullptr);
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    uint8_t code = 0;
    for (int k = 0; k <= setup->max_keycode - setup->min_keycode && !code; ++k)
      if (syms[k * map->keysyms_per_keycode] == keysym) code = uint8_t(setup->min_keycode + k);
    std::free(map);
    ASSERT_NE(code, 0) << "no key types " << keysym;
    for (bool press : {true, false}) {
      xcb_key_press_event_t e{};
      e.response_type = press ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
      e.detail = code;
      e.root = server.root();
      e.event = child;
      e.same_screen = 1;
      xcb_send_event(c, 0, child, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
    }
    server.sync();
  }
  void setInputFocus(xcb_window_t w) {
    xcb_set_input_focus(server.conn(), XCB_INPUT_FOCUS_POINTER_ROOT, w, XCB_CURRENT_TIME);
    server.sync();
  }
  xcb_window_t inputFocus() {
    auto* r = xcb_get_input_focus_reply(server.conn(), xcb_get_input_focus(server.conn()), nullptr);
    xcb_window_t w = r ? r->focus : 0;
    std::free(r);
    return w;
  }

  zd::test::X11TestServer server;
  xcb_window_t host = 0, other = 0, child = 0;
  CFrame* frame = nullptr;
  CTextEdit* field = nullptr;
  X11Window* window = nullptr;
};

TEST_F(X11EmbedTest, TheEmbedderGivesAndTakesTheKeyboard) {
  sendEmbed(kEmbeddedNotify, host);
  ASSERT_TRUE(pumpUntil([&] { return window->embedderWindow() == host; }));
  // The window asks its embedder for the keyboard; it does not take it.
  setInputFocus(host);
  server.click(child, 50, 25);
  ASSERT_TRUE(pumpUntil([&] { return field->isEditing(); }));
  bool asked = false;
  ASSERT_TRUE(pumpUntil([&] {
    for (uint32_t m : messagesTo(host)) asked |= m == kRequestFocus;
    return asked;
  }));
  EXPECT_EQ(inputFocus(), host);

  sendEmbed(kFocusIn);
  ASSERT_TRUE(pumpUntil([&] { return frame->isActive(); }));
  forwardKey('q');
  forwardKey('7');
  ASSERT_TRUE(pumpUntil([&] {
    return field->getPlatformTextEdit() && field->getPlatformTextEdit()->getText() == "q7";
  }));
  // A second click while the window holds the keyboard asks for nothing more.
  server.click(child, 60, 25);

  // The host takes the keyboard away: the field commits and closes.
  sendEmbed(kFocusOut);
  ASSERT_TRUE(pumpUntil([&] { return !frame->isActive(); }));
  // The window took the click before the focus-out: had it asked, the host would have it now.
  server.sync();
  EXPECT_TRUE(messagesTo(host).empty());
  EXPECT_FALSE(field->isEditing());
  EXPECT_EQ(frame->getFocusView(), nullptr);
  EXPECT_EQ(field->getText(), "q7");
}

TEST_F(X11EmbedTest, WithoutAnEmbedderAClickTakesTheKeyboard) {
  setInputFocus(host);
  server.click(child, 50, 25);
  ASSERT_TRUE(pumpUntil([&] { return field->isEditing() && inputFocus() == child; }));
  ASSERT_TRUE(server.typeKeysym('z'));
  ASSERT_TRUE(pumpUntil([&] {
    return field->getPlatformTextEdit() && field->getPlatformTextEdit()->getText() == "z";
  }));
  // Focus in and out messages from no embedder are not taken: the field, which took the message
  // before the next key, still edits.
  sendEmbed(kFocusOut);
  ASSERT_TRUE(server.typeKeysym('y'));
  ASSERT_TRUE(pumpUntil([&] {
    return field->getPlatformTextEdit() && field->getPlatformTextEdit()->getText() == "zy";
  }));
  EXPECT_TRUE(field->isEditing());

  // The host's window takes the keyboard back: the field commits and closes.
  setInputFocus(host);
  ASSERT_TRUE(pumpUntil([&] { return !frame->isActive(); }));
  EXPECT_FALSE(field->isEditing());
  EXPECT_EQ(field->getText(), "zy");
}

TEST_F(X11EmbedTest, OnlyTheParentIsTakenAsTheEmbedder) {
  sendEmbed(kEmbeddedNotify, other);
  setInputFocus(host);
  server.click(child, 50, 25);
  // The window took the message before the click, which took the keyboard itself.
  ASSERT_TRUE(pumpUntil([&] { return inputFocus() == child; }));
  EXPECT_EQ(window->embedderWindow(), 0u);
  server.sync();
  EXPECT_TRUE(messagesTo(other).empty());
}

}  // namespace
