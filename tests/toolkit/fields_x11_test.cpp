// Fields and a movable label in a real X11 window: keys typed through the X server reach the text
// field, a paste takes the text that another X client offers on the clipboard (filtered like
// typed text), and dragging the movable label moves the window.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <thread>

#include "platform/gui/lineeditor.h"
#include "platform/gui/vstgui.h"
#include "platform/gui/x11/x11_platform.h"
#include "tests/gui/x11_test_server.h"
#include "tests/support/button_rig.h"
#include "tests/toolkit/fields_support.h"
#include "ui/toolkit/vl_basic_numberic_text_edit.h"
#include "ui/toolkit/vl_movable_text_label.h"
#include "ui/toolkit/vl_text_edit.h"
#include "ui/toolkit/vl_window_drag.h"

using namespace VSTGUI;
using zd::test::pumpUntil;
using zd::test::RecordingListener;
using zd::x11::X11Window;

namespace {

// X keysym of the Return key. The letters that type() sends need no such constant, as the keysym
// of an ASCII character equals its code.
constexpr uint32_t kReturn = 0xff0d;

// A round trip to the server. The 0 asks it to create the atom if no client has used the name yet.
// A null reply, as on a broken connection, gives XCB_ATOM_NONE. xcb allocates replies with malloc,
// so the caller frees them.
xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
  auto* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
  xcb_atom_t a = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(r);
  return a;
}

// Another X client that owns the clipboard and hands out its text, on a thread of its own (the
// kit waits for the answer on the GUI thread).
class ClipboardOwner {
 public:
  // The order matters: serve() uses the connection until it returns, so the thread is joined
  // before the disconnect. The join takes little more than one 20 ms poll. After a failed start()
  // there is no thread to join, and perhaps no connection either.
  ~ClipboardOwner() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (c_) xcb_disconnect(c_);
  }

  // Returns true once the server names this window as the owner, so a test may paste right
  // afterwards. The thread starts last: the text and the atoms are written before it exists and
  // stay unchanged, so they need no lock.
  bool start(const std::string& text) {
    text_ = text;
    c_ = zd::x11::openConnection();
    if (!c_) return false;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    window_ = xcb_generate_id(c_);
    // Never mapped: the window serves only as the selection's owner and as the address for
    // requests.
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    clipboard_ = internAtom(c_, "CLIPBOARD");
    utf8_ = internAtom(c_, "UTF8_STRING");
    targets_ = internAtom(c_, "TARGETS");
    xcb_set_selection_owner(c_, window_, clipboard_, XCB_CURRENT_TIME);
    // Setting the owner has no reply of its own. Asking for the owner waits until the server has
    // handled the request, and shows whether it took effect.
    auto* owner =
        xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, clipboard_), nullptr);
    const bool owned = owner && owner->owner == window_;
    std::free(owner);
    if (!owned) return false;
    thread_ = std::thread([this] { serve(); });
    return true;
  }

  // Counts the answers that carried the text; a query for TARGETS does not count. The test thread
  // may call it while serve() runs.
  int served() const { return served_; }

 private:
  // Runs on the owner's thread until stop_ is set or the connection breaks. xcb_poll_for_event()
  // does not block, so an empty queue leads to a wait on the socket, limited to 20 ms so that
  // stop_ is noticed without any event.
  void serve() {
    pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
    while (!stop_) {
      xcb_generic_event_t* e = xcb_poll_for_event(c_);
      if (!e) {
        if (xcb_connection_has_error(c_)) return;
        ::poll(&p, 1, 20);
        continue;
      }
      // The top bit of the type marks events sent by another client; the mask removes it so that
      // both kinds match.
      if ((e->response_type & 0x7f) == XCB_SELECTION_REQUEST)
        answer(reinterpret_cast<xcb_selection_request_event_t*>(e));
      std::free(e);
    }
  }

  // Answers one request by the X selection protocol: the data goes into a property on the
  // requestor's window first, then a notify event names that property. In the other order the
  // requestor could look for data that is not there yet.
  void answer(const xcb_selection_request_event_t* r) {
    // Older clients leave the property empty; by convention the target's atom then names it.
    xcb_atom_t property = r->property != XCB_ATOM_NONE ? r->property : r->target;
    if (r->target == utf8_ || r->target == XCB_ATOM_STRING) {
      xcb_change_property(c_, XCB_PROP_MODE_REPLACE, r->requestor, property, r->target, 8,
                          static_cast<uint32_t>(text_.size()), text_.data());
      ++served_;
    } else if (r->target == targets_) {
      // The formats on offer. Atoms are 32 bits wide, hence format 32 and a count of 3 elements,
      // where the text above uses format 8 and counts bytes.
      xcb_atom_t list[] = {targets_, utf8_, XCB_ATOM_STRING};
      xcb_change_property(c_, XCB_PROP_MODE_REPLACE, r->requestor, property, XCB_ATOM_ATOM, 32, 3,
                          list);
    } else {
      // A notify without a property tells the requestor that this format is refused, so it need
      // not wait for a timeout.
      property = XCB_ATOM_NONE;
    }
    xcb_selection_notify_event_t n{};
    n.response_type = XCB_SELECTION_NOTIFY;
    n.time = r->time;
    n.requestor = r->requestor;
    n.selection = r->selection;
    n.target = r->target;
    n.property = property;
    xcb_send_event(c_, 0, r->requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<char*>(&n));
    // xcb buffers requests; without the flush the answer could stay here while the requestor
    // waits.
    xcb_flush(c_);
  }

  std::string text_;
  xcb_connection_t* c_ = nullptr;
  xcb_window_t window_ = 0;
  xcb_atom_t clipboard_ = 0, utf8_ = 0, targets_ = 0;
  // Atomic because the test's thread and the serving thread share these two.
  std::atomic<bool> stop_{false};
  std::atomic<int> served_{0};
  std::thread thread_;
};

// Opens a top-level window with a text field, a numeric field and a movable label at fixed places;
// the tests click by those coordinates. GoogleTest runs TearDown() even after a skip or a failed
// assertion in SetUp(), so the pointers start as null and are checked there.
class FieldsX11Test : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!server.open(why)) GTEST_SKIP() << why;
    zd::x11::installPlatform();
    frame = new CFrame(CRect(0, 0, 300, 90), nullptr);
    frame->setBackgroundColor(CColor(30, 30, 30, 255));
    text = new VLTextEdit(CRect(10, 10, 150, 40), &listener, 1, 1, 12);
    text->setText("old");
    number = new VLBasicNumbericTextEdit(CRect(160, 10, 290, 40), &listener, 2, 0, 127, 0, "Value",
                                         1, 12, 40, kBlackCColor, kWhiteCColor, nullptr, nullptr);
    label = new MovableTextLabel(CRect(10, 50, 290, 80), "Drag me", 12, 1, false);
    frame->addView(text);
    frame->addView(number);
    frame->addView(label);
    ASSERT_TRUE(frame->open(nullptr, kX11TopLevel));
    window = X11Window::of(frame);
    ASSERT_NE(window, nullptr);
    // Without the window manager's frame, as the standalone program's window: the window is
    // where the program puts it.
    window->setUndecorated();
    ASSERT_TRUE(zd::test::pumpUntilShown(frame));
    setWindowDragHooks(frameWindowDragHooks(frame));  // as the standalone program does
  }
  void TearDown() override {
    // The hooks were made from the frame, so they go before it closes.
    setWindowDragHooks({});
    // Read before close(), since the window object is not to be used after it. Zero means that no
    // window was opened.
    const uint32_t id = window ? window->windowId() : 0;
    if (frame) frame->close();
    if (id) server.waitUntilLetGo(id);
  }
  // A failed assertion in this helper leaves only the helper; the test goes on and fails at its
  // next wait. The cast keeps a char above 127 from becoming a huge keysym.
  void type(const std::string& s) {
    for (char c : s) ASSERT_TRUE(server.typeKeysym(static_cast<unsigned char>(c)));
  }
  // The platform edit is touched only while the field is editing. The marker makes a field that
  // closed too early visible in the failure message.
  std::string boxText(VLTextEdit* field) {
    return field->isEditing() ? field->getPlatformTextEdit()->getText() : "(closed)";
  }

  zd::test::X11TestServer server;
  RecordingListener listener;  // outlives the frame, whose closing commits an open edit
  CFrame* frame = nullptr;
  X11Window* window = nullptr;
  VLTextEdit* text = nullptr;
  VLBasicNumbericTextEdit* number = nullptr;
  MovableTextLabel* label = nullptr;
};

// The click at (40, 25) lies in the text field, which spans 10 to 150 by 10 to 40. Comparing the
// whole event list also catches a second commit, for example one made when the edit box closes.
TEST_F(FieldsX11Test, TypedKeysEditTheFieldAndReturnCommitsOnce) {
  server.click(window->windowId(), 40, 25);
  ASSERT_TRUE(pumpUntil([&] { return text->isEditing(); }));
  type("Pedal 2");  // replaces the selected text; Shift for the capital
  ASSERT_TRUE(pumpUntil([&] { return boxText(text) == "Pedal 2"; })) << boxText(text);
  ASSERT_TRUE(server.typeKeysym(kReturn));
  ASSERT_TRUE(pumpUntil([&] { return !text->isEditing(); }));
  EXPECT_EQ(text->getText(), "Pedal 2");
  EXPECT_EQ(listener.events, (std::vector<std::string>{"begin", "changed", "end"}));
}

TEST_F(FieldsX11Test, PasteTakesTheClipboardOfAnotherClientThroughTheFilter) {
  ClipboardOwner owner;
  ASSERT_TRUE(owner.start("Ch 12!"));
  // With only digits allowed, "Ch 12!" loses its letters, the space and the exclamation mark,
  // which leaves "12".
  text->addAllowedCharacters("0123456789");
  server.click(window->windowId(), 40, 25);
  ASSERT_TRUE(pumpUntil([&] { return text->isEditing(); }));
  ASSERT_TRUE(server.typeKeysym('v', true));  // Ctrl+V
  ASSERT_TRUE(pumpUntil([&] { return boxText(text) == "12"; })) << boxText(text);
  // At least one, not exactly one: the test does not fix how often the kit asks for the text.
  EXPECT_GE(owner.served(), 1);
  ASSERT_TRUE(server.typeKeysym(kReturn));
  ASSERT_TRUE(pumpUntil([&] { return !text->isEditing(); }));
  EXPECT_EQ(text->getText(), "12");
}

TEST_F(FieldsX11Test, PastedNumberFillsTheNumericFieldAndCommits) {
  ClipboardOwner owner;
  ASSERT_TRUE(owner.start("100"));
  server.doubleClick(window->windowId(), 225, 25);  // a double-click opens the edit box
  ASSERT_TRUE(pumpUntil([&] { return number->isEditing(); }));
  ASSERT_TRUE(server.typeKeysym('v', true));
  // Three characters fill the field, which commits at once.
  ASSERT_TRUE(pumpUntil([&] { return !number->isEditing(); }));
  // The range is 0 to 127 and the value is normalised: 100 / 127 is about 0.787.
  EXPECT_FLOAT_EQ(number->getValue(), 100.f / 127.f);
  EXPECT_EQ(number->getText(), "100");
}

TEST_F(FieldsX11Test, DraggingTheMovableLabelMovesTheWindow) {
  // Without a window manager the keyboard follows the pointer until the window takes it with a
  // first click; the kit ends a press during which the window takes the keyboard.
  server.click(window->windowId(), 295, 45);
  ASSERT_TRUE(pumpUntil([&] {
    xcb_get_input_focus_reply_t* focus =
        xcb_get_input_focus_reply(server.conn(), xcb_get_input_focus(server.conn()), nullptr);
    const bool taken = focus && focus->focus == window->windowId();
    std::free(focus);
    return taken && frame->isActive();
  })) << "the window did not take the keyboard";
  int x0 = 0, y0 = 0;
  ASSERT_TRUE(window->getPosition(x0, y0));
  server.moveTo(window->windowId(), 100, 65);
  int px = 0, py = 0;
  // Root coordinates of the pointer. The drag below is given in these because the window moves
  // along with the pointer, so a target relative to the window would shift during the move.
  ASSERT_TRUE(zd::x11::pointerPosition(px, py));
  server.button(1, true);
  ASSERT_TRUE(pumpUntil([&] { return label->isPressed(); }));
  server.moveTo(server.root(), px + 40, py + 25);
  // The window must follow by exactly the pointer's way, 40 right and 25 down from where it stood.
  ASSERT_TRUE(pumpUntil([&] {
    int x = 0, y = 0;
    return window->getPosition(x, y) && x == x0 + 40 && y == y0 + 25;
  }));
  server.button(1, false);
  ASSERT_TRUE(pumpUntil([&] { return !label->isPressed(); }));
  EXPECT_FALSE(isWindowDragActive());
}

// The same label in a frame embedded in another window. The drag hooks are set here too, yet a
// press must not start a window drag, since the host decides where the embedded window sits.
TEST(FieldsX11HostWindow, DraggingALabelInAHostsWindowMovesNothing) {
  zd::test::X11TestServer server;
  std::string why;
  if (!server.open(why)) GTEST_SKIP() << why;
  zd::x11::installPlatform();
  xcb_window_t host = server.createWindow(60, 40, 320, 120, 0x303030);
  auto* frame = new CFrame(CRect(0, 0, 300, 90), nullptr);
  auto* label = new MovableTextLabel(CRect(10, 10, 290, 80), "Drag me", 12, 1, false);
  frame->addView(label);
  ASSERT_TRUE(frame->open(reinterpret_cast<void*>(uintptr_t{host}), kX11EmbedWindowID));
  X11Window* window = X11Window::of(frame);
  ASSERT_NE(window, nullptr);
  setWindowDragHooks(frameWindowDragHooks(frame));
  ASSERT_TRUE(pumpUntil([&] { return window->exposeCount() > 0; }));
  server.click(window->windowId(), 295, 85);  // the window takes the keyboard
  int x0 = 0, y0 = 0;
  ASSERT_TRUE(window->getPosition(x0, y0));
  server.moveTo(window->windowId(), 100, 40);
  server.button(1, true);
  ASSERT_TRUE(pumpUntil([&] { return label->isPressed(); }));
  EXPECT_FALSE(isWindowDragActive());
  server.moveTo(window->windowId(), 160, 70);
  // The label has had the move: a drag it started would have moved the window.
  ASSERT_TRUE(pumpUntil([&] { return frame->getCurrentMouseLocation() == CPoint(160, 70); }));
  // Nothing signals that a move did not happen, so a late one gets another 100 ms to show itself.
  zd::test::pumpFor(100);
  int x = 0, y = 0;
  ASSERT_TRUE(window->getPosition(x, y));
  EXPECT_EQ(x, x0);
  EXPECT_EQ(y, y0);
  server.button(1, false);
  ASSERT_TRUE(pumpUntil([&] { return !label->isPressed(); }));
  // Taken down in reverse: hooks, frame, then the host window that contains the frame's window.
  setWindowDragHooks({});
  frame->close();
  server.destroyWindow(host);
}

}  // namespace
