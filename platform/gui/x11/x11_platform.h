// X11 windows for the GUI kit, through xcb. A frame opens either as a child of a window that a
// host owns (the plug-in: the host passes its window id) or as a top-level window (the standalone
// program). The frame draws into its back buffer; the window copies the changed rectangles to
// the screen, so nothing flickers. Pointer, wheel and key events (key map through xkbcommon) are
// translated into the kit's events. One process-wide connection serves every window; it opens
// with the first window and closes with the last. GUI thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/gui/cframe.h"

struct xcb_connection_t;

namespace zd::x11 {

// Installs the X11 window factory in CFrame (idempotent). CFrame::open then takes:
// kX11EmbedWindowID, or kDefaultNative with a parent: the parent is an X window id
// (reinterpret_cast<void*>(uintptr_t(id))), and the frame opens as its child;
// kX11TopLevel, or kDefaultNative with no parent: a top-level window. A top-level window shows
// at the run loop's next turn, after its owner set its title, hints, decorations and place: a
// window manager takes a window as it is when it shows.
void installPlatform();

// True when an X server can be reached (DISPLAY set and the connection opens). Opens no window.
bool serverAvailable(const char* displayName = nullptr);

// What a top-level window tells the window manager about its size. The aspect range holds the
// window's own width and height exactly, with one pixel of slack either way: a window manager
// then never trims a size that keeps the ratio to the nearest pixel.
struct SizeHints {
  int minWidth = 0;  // 0: no minimum
  int minHeight = 0;
  int aspectWidth = 0;  // 0: no ratio
  int aspectHeight = 0;
};

// The window behind a frame opened by this layer.
class X11Window : public VSTGUI::IPlatformFrame {
 public:
  // The window of a frame, nullptr when it has none (or one of another platform).
  static X11Window* of(VSTGUI::CFrame* frame);

  virtual uint32_t windowId() const = 0;
  virtual bool isTopLevel() const = 0;
  // The window was destroyed by someone else (the host destroyed its parent, another program
  // destroyed a top-level window).
  virtual bool isDestroyed() const = 0;
  // Called once when someone else destroys the window (isDestroyed() is then true): the window is
  // gone for good, and nothing can be drawn or read of it any more. Without a handler nothing
  // else happens.
  virtual void setDestroyHandler(std::function<void()> handler) = 0;
  // The host window that embeds this child window through the embedding protocol (it announced
  // itself and is the window's parent), 0 when none did. Such a host gives the window the
  // keyboard on request and forwards the keys; other hosts let the window take it.
  virtual uint32_t embedderWindow() const = 0;
  virtual void setTitle(const std::string& title) = 0;
  // Size hints for the window manager: the smallest size and the ratio. Top-level windows only.
  virtual void setSizeHints(const SizeHints& hints) = 0;
  // The window asks for the user's attention (the urgency hint of WM_HINTS); false clears it.
  // A child window sets it on its top-level ancestor.
  virtual void setAttention(bool state) = 0;
  virtual bool getAttention() const = 0;
  // The window was resized by the window manager or the host. Without a handler the frame
  // takes the new size (CFrame::platformOnSizeChanged).
  virtual void setResizeHandler(std::function<void(int width, int height)> handler) = 0;
  // The host's window (a child window's parent) took a size of the host's own choosing: one this
  // window did not take first, as it does when the host grants its resize request (a host that
  // shows its window at a size it kept once the editor is in it, say). The window keeps its own
  // size; without a handler nothing else happens. Child windows only.
  virtual void setHostResizeHandler(std::function<void(int width, int height)> handler) = 0;
  // The size the host's window last took, as its notifications told (also one this window took
  // first, or its own); false for a top-level window, or while none is known.
  virtual bool hostWindowSize(int& width, int& height) const = 0;
  // The user asked to close the window (WM_DELETE_WINDOW). Without a handler RunLoop::quit().
  virtual void setCloseHandler(std::function<void()> handler) = 0;
  // Position of the window's top-left corner on the screen (root coordinates).
  virtual bool getPosition(int& x, int& y) const = 0;
  // Where the window's top-left corner last stood on the screen, as its last move, configure
  // event or position read told; also once the window was destroyed. False while nothing told.
  virtual bool lastKnownPosition(int& x, int& y) const = 0;
  // A top-level window's place on the screen changed, as an event told (a move of its own, the
  // window manager's): the new place, and the size the window has with it. Without a handler
  // nothing else happens.
  virtual void setMoveHandler(std::function<void(int x, int y, int width, int height)> handler) = 0;
  // Where the pointer stood on the screen (root coordinates) when its first button last went down
  // in this window, as the press's event told; false while none has. A drag that starts at a press
  // measures from there: by the time the press is handled the pointer may have moved on.
  virtual bool lastPressPosition(int& x, int& y) const = 0;
  // Moves a top-level window (the standalone program drags its window by its own views). A place
  // given before the window shows is the user's: a window manager keeps it.
  virtual void setPosition(int x, int y) = 0;
  // Asks the window manager to iconify a top-level window.
  virtual void minimize() = 0;
  // Asks the window manager to keep a top-level window above the others (or not). Before the
  // window is mapped the wish is written into the window's _NET_WM_STATE, which a window manager
  // reads when it maps the window.
  virtual void setAlwaysOnTop(bool state) = 0;
  // Asks the window manager to draw no title bar or border around a top-level window.
  virtual void setUndecorated() = 0;
  // Asks the window manager to maximise a top-level window or restore it (_NET_WM_STATE); false
  // when the running window manager does not say it can.
  virtual bool setMaximized(bool state) = 0;
  // Whether the window manager says the window is maximised now (both maximised states in its
  // _NET_WM_STATE), however that came about.
  virtual bool isMaximized() const = 0;
  // Hands a move of a top-level window to the window manager (_NET_WM_MOVERESIZE) while the first
  // pointer button is held down in it: the window manager then follows the pointer until the
  // button comes up, and this window hears nothing more of that press. The move began with the
  // pointer at (rootX, rootY) (the press): the window manager moves the window by the pointer's
  // way from there, so that a window handed over after the pointer moved on does not trail it.
  // False when the running window manager does not say it can, or when the first button is not
  // down (any more): a window manager handed a move without a held button would move the window
  // until the next click.
  virtual bool beginSystemMove(int rootX, int rootY) = 0;
  // Copies the back buffer to the window now (all of it).
  virtual void showAll() = 0;
  // Expose events handled so far (tests and the benchmark wait on it).
  virtual uint64_t exposeCount() const = 0;
};

// The id of the window's parent (0 when the id names no window or it is the root).
uint32_t parentWindowOf(uint32_t windowId);
// The pointer's position on the screen (root coordinates); false without a connection.
bool pointerPosition(int& x, int& y);
// The size of the default screen (its root window); false when no X server can be reached.
bool screenSize(int& width, int& height);
// The part of the default screen that the window manager leaves to windows (_NET_WORKAREA of its
// current desktop: the screen less its panels), within the screen; the whole screen when no
// window manager says. False when no X server can be reached.
bool workArea(int& x, int& y, int& width, int& height);
// The size of a window (a host's window that a frame opens in); false when the id names no
// window or no X server can be reached.
bool windowSize(uint32_t windowId, int& width, int& height);
// Whether the running window manager announces the feature (an atom of _NET_SUPPORTED, such as
// "_NET_WM_MOVERESIZE"); false without one.
bool windowManagerSupports(const char* atomName);

// The run loop. It sleeps until something happens: an X event, a wake from another thread, a
// watched descriptor that became readable, or the kit's next due timer.
struct RunLoop {
  // Handles every pending X event, wake and watched descriptor, fires the kit's due timers and
  // redraws every dirty frame that has an X window. Never blocks. The plug-in calls it from the
  // host's editor idle.
  static void pump();
  // Waits at most maxMs (less when a timer is due sooner; no limit when negative) for X events,
  // a wake or a watched descriptor, then pumps. Without a connection it waits only for these
  // and for a timer.
  static void waitAndPump(int maxMs);
  // The standalone program's loop: waits on the X connection, the wakes, the watched
  // descriptors and the next timer, then pumps, until quit() or until the connection breaks.
  // Returns 0 after quit(), -1 on a broken or missing connection.
  static int run();
  static void quit();

  // Wakes the loop from its wait; the pump then tells the activity handler. Any thread (a
  // plain function: the HID manager calls it when reports or device events are waiting).
  static void wake();
  // Called on the GUI thread by a pump that handled X events or a wake: whoever runs work only
  // while something happens starts it again. Null: none.
  static void setActivityHandler(std::function<void()> handler);
  // Calls onReadable on the GUI thread, from a pump, whenever fd is readable (the handler reads
  // what made it so); the wait includes fd. A descriptor watched again gets the new handler.
  static void watchDescriptor(int fd, std::function<void()> onReadable);
  static void unwatchDescriptor(int fd);
};

// The process-wide connection (nullptr while no window is open); tests use it to send events.
xcb_connection_t* connection();

// A new connection to the X server, tried a few times (a busy server may refuse one at once);
// nullptr when none opens. The caller disconnects it.
xcb_connection_t* openConnection(const char* displayName = nullptr, int* screenNumber = nullptr);

}  // namespace zd::x11
