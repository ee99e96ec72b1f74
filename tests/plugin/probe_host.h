// A test host's window for the plug-in's editor that sizes itself in the manner of a real host:
// slowly, in two steps, a few pixels off, with a strip of its own, ignoring a repeated size,
// giving its window back its own size, or not at all; idling the editor often or seldom; keeping
// its window no smaller than the editor. The window checks and the window probes use it alike.
#pragma once
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <thread>
#include <vector>

#include "tests/plugin/plugin_window_host.h"
#include "tests/support/plugin_host.h"

namespace zd::test {

// How a host sizes the window it gives the editor.
struct Manner {
  bool canSize = true;         // it says it can do "sizeWindow"
  bool follows = true;         // it gives its window the size asked (else it answers 1 only)
  bool watchesEditor = false;  // it sizes its window to the editor's whenever that changes
  // It does nothing for a request of the size it last heard of (at the editor's rectangle, a
  // request or a change of the editor's window), answering 1 all the same.
  bool ignoresRepeat = false;
  bool restoresOwn = false;         // after every resize it gives its window back the size it kept
  int delayMs = 0;                  // it sizes its window this long after it heard of a size
  bool twoSteps = false;            // the width at one turn, the height at its next
  int offWidth = 0, offHeight = 0;  // its window this far off the size asked
  int stripRight = 0, stripBottom = 0;  // its own strip beside and below the editor
  // It takes the editor's window and its strip as its window's smallest size: the user cannot
  // make the window smaller than that (its window manager keeps it at that size).
  bool editorIsSmallest = false;
  int idleMs = 0;  // it idles the editor at most this often (0: at each of its turns)
};

// Manners of real hosts.
inline constexpr int kHostStripBelow = 6;  // the strip of the hosts that keep one below
inline constexpr Manner kHonest{};         // it sizes its window to every size asked, at once
inline constexpr Manner kCannotSize{.canSize = false};
inline constexpr Manner kIgnores{.follows = false};  // it answers 1 and does nothing
// Ardour 7's: it keeps a strip of its own below the editor, ignores a repeated size, and keeps its
// window no smaller than the editor's.
inline constexpr Manner kArdour{.watchesEditor = true,
                                .ignoresRepeat = true,
                                .stripBottom = kHostStripBelow,
                                .editorIsSmallest = true};
// The same, hearing of the editor's size only at its rectangle and its requests.
inline constexpr Manner kArdourRequestsOnly{.ignoresRepeat = true, .stripBottom = kHostStripBelow};
// A host that sizes its window around the editor's, with a strip below.
inline constexpr Manner kWatches{.watchesEditor = true, .stripBottom = kHostStripBelow};
// It grants every resize and gives its window that size, and then its own size back.
inline constexpr Manner kRestores{.restoresOwn = true};

// The same host, this many milliseconds slow.
constexpr Manner slowed(Manner m, int delayMs) {
  m.delayMs = delayMs;
  return m;
}
// The same host, idling the editor at most every idleMs milliseconds.
constexpr Manner idlingEvery(Manner m, int idleMs) {
  m.idleMs = idleMs;
  return m;
}

// When the host gives its window the size it kept (from a saved session, say).
enum class Order {
  // Ardour 7's: the editor opens in a window of one pixel; its rectangle is asked after some
  // idles and given to the window, which goes into the host's own; then the window takes the
  // size kept.
  Ardour,
  // The rectangle asked, the window made at the size kept, then the editor opened in it.
  KeptBeforeOpen,
  // The window made at the size kept and the editor opened in it; the rectangle asked after.
  KeptBeforeOpenRectAfter,
  // The window made at the rectangle's size, the editor opened, and the window given the size
  // kept as soon as the open returns, before any idle.
  KeptAfterOpen,
};

// A host's window for the editor, inside a window of the host's own with a bar of the host's
// above it, and the host's turns: after every idle of the editor it reads the requests its
// plug-in object made and what the editor's window did, and sizes its window in its manner.
// Hosts of several editors at once stand at other heights of the screen (screenY), so that no
// window covers another's.
class ProbeHost {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kBar = 24;  // the host's own bar above the editor's window

  ProbeHost(HostDisplay& host, const Manner& manner, int screenY = 0)
      : host_(host), manner_(manner), screenY_(screenY), callsSeen_(RecordingHost::calls().size()) {
    RecordingHost::setSizeWindow(manner.canSize);
  }
  ~ProbeHost() {
    if (parent_) host_.destroyWindow(parent_);
    if (top_) host_.destroyWindow(top_);
  }
  ProbeHost(const ProbeHost&) = delete;
  ProbeHost& operator=(const ProbeHost&) = delete;

  xcb_window_t parent() const { return parent_; }
  int requests() const { return requests_; }

  // The editor opened in the host's order; the host's window takes the size it kept.
  bool open(AEffect* e, Order order, int keptWidth, int keptHeight) {
    effect_ = e;
    keptWidth_ = keptWidth;
    keptHeight_ = keptHeight;
    int w = 0, h = 0;
    switch (order) {
      case Order::Ardour:
        top_ = host_.createWindow(1, 1 + kBar, 0, screenY_);
        parent_ = host_.createWindow(1, 1);
        host_.watchChildren(parent_);
        if (dispatch(e, effEditOpen, 0, 0, windowArg(parent_)) != 1) return false;
        for (int i = 0; i < 5; ++i) dispatch(e, effEditIdle);
        if (!heardRect(e, w, h)) return false;
        resizeWindow(w, h);
        host_.reparentWindow(parent_, top_, 0, kBar);
        for (int i = 0; i < 5; ++i) dispatch(e, effEditIdle);
        resizeWindow(keptWidth, keptHeight);
        break;
      case Order::KeptBeforeOpen:
        if (!heardRect(e, w, h)) return false;
        makeWindow(keptWidth, keptHeight);
        if (dispatch(e, effEditOpen, 0, 0, windowArg(parent_)) != 1) return false;
        break;
      case Order::KeptBeforeOpenRectAfter:
        makeWindow(keptWidth, keptHeight);
        if (dispatch(e, effEditOpen, 0, 0, windowArg(parent_)) != 1) return false;
        if (!heardRect(e, w, h)) return false;
        break;
      case Order::KeptAfterOpen:
        if (!heardRect(e, w, h)) return false;
        makeWindow(w, h);
        if (dispatch(e, effEditOpen, 0, 0, windowArg(parent_)) != 1) return false;
        resizeWindow(keptWidth, keptHeight);
        break;
    }
    return true;
  }
  // The editor opened again in the same window, which has the size it was left at; the host
  // asks the editor's rectangle before the open (rectFirst) or after it, and then gives its
  // window that size (with its strip), in its time.
  bool reopen(AEffect* e, bool rectFirst) {
    int w = 0, h = 0;
    if (rectFirst && !heardRect(e, w, h)) return false;
    if (dispatch(e, effEditOpen, 0, 0, windowArg(parent_)) != 1) return false;
    if (!rectFirst && !heardRect(e, w, h)) return false;
    later(w + manner_.stripRight, h + manner_.stripBottom);
    return true;
  }
  // The user gives the host's window a size (maximises or restores it, or drags its border); the
  // host keeps it. A host that keeps its window no smaller than the editor gives it that size at
  // least.
  void resizeByUser(int width, int height) {
    int editorWidth = 0, editorHeight = 0;
    const xcb_window_t editor = editorWindow();
    if (manner_.editorIsSmallest && editor != XCB_WINDOW_NONE &&
        host_.geometry(editor, editorWidth, editorHeight)) {
      width = std::max(width, editorWidth + manner_.stripRight);
      height = std::max(height, editorHeight + manner_.stripBottom);
    }
    keptWidth_ = width;
    keptHeight_ = height;
    resizeWindow(width, height);
  }
  // The window manager maximises the host's window to that size and holds it there: a resize the
  // host gives its window meanwhile is refused, and the host, whose window did not take the size
  // it gave, hears that size as new when it is asked for it again. Restored, the window gets back
  // the size it had before the maximise.
  void maximizeByWindowManager(int width, int height) {
    if (!maximized_) hostSize(restoreWidth_, restoreHeight_);
    maximized_ = true;
    resizeWindow(width, height);
  }
  void restoreByWindowManager() {
    if (!maximized_) return;
    maximized_ = false;
    resizeWindow(restoreWidth_, restoreHeight_);
  }
  // The host's window's size.
  bool hostSize(int& width, int& height) { return host_.geometry(parent_, width, height); }
  // The editor's window (the one child of the host's window) and the host's window.
  bool sizes(int& editorWidth, int& editorHeight, int& hostWidth, int& hostHeight) {
    const std::vector<xcb_window_t> kids = host_.children(parent_);
    return kids.size() == 1 && host_.geometry(kids[0], editorWidth, editorHeight) &&
           host_.geometry(parent_, hostWidth, hostHeight);
  }
  xcb_window_t editorWindow() {
    const std::vector<xcb_window_t> kids = host_.children(parent_);
    return kids.size() == 1 ? kids[0] : xcb_window_t{XCB_WINDOW_NONE};
  }
  // One idle of the editor (when the host idles it at this turn), then the host's turn.
  void turn() {
    const auto now = Clock::now();
    if (manner_.idleMs <= 0 || now - lastIdle_ >= std::chrono::milliseconds(manner_.idleMs)) {
      lastIdle_ = now;
      dispatch(effect_, effEditIdle);
    }
    reply();
  }
  // What a settled host and editor keep: both windows' sizes, the requests, the host's plans.
  std::vector<int> state() {
    int w = 0, h = 0, hostW = 0, hostH = 0;
    sizes(w, h, hostW, hostH);
    const std::string now = std::to_string(w) + "x" + std::to_string(h) + " in " +
                            std::to_string(hostW) + "x" + std::to_string(hostH);
    if (history_.empty() || history_.back() != now) history_.push_back(now);
    editorSizes_.insert({w, h});
    return {w, h, hostW, hostH, requests_, int(pending_.size())};
  }
  // The sizes the editor's and the host's windows went through, the last ones last.
  std::string history() const {
    std::string out;
    const size_t first = history_.size() > 12 ? history_.size() - 12 : 0;
    for (size_t i = first; i < history_.size(); ++i) out += (i > first ? ", " : "") + history_[i];
    return out;
  }
  bool settle() { return settleAll({this}); }
  // The sizes the editor's window had at the host's turns since the last call (or the open).
  std::set<std::pair<int, int>> takeEditorSizes() { return std::exchange(editorSizes_, {}); }

  // Turns of every host until nothing changes (no window's size, no request, nothing the hosts
  // plan to do) for a second and 40 turns (longer than the editor waits to see what a host
  // does); false when that does not come within kStateWaitMs (the 32-bit plug-in runs emulated).
  static bool settleAll(const std::vector<ProbeHost*>& hosts) {
    const auto end = Clock::now() + std::chrono::milliseconds(zd::test::kStateWaitMs);
    auto since = Clock::now();
    int turns = 0;
    std::vector<std::vector<int>> last;
    while (Clock::now() < end) {
      std::vector<std::vector<int>> now;
      for (ProbeHost* h : hosts) {
        h->turn();
        now.push_back(h->state());
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      bool planned = false;
      for (ProbeHost* h : hosts) planned |= !h->pending_.empty();
      if (now != last || planned) {
        last = std::move(now);
        since = Clock::now();
        turns = 0;
      } else if (++turns >= 40 && Clock::now() - since >= std::chrono::seconds(1)) {
        return true;
      }
    }
    return false;
  }

 private:
  struct Resize {
    Clock::time_point due;
    int width, height;
    bool restore;  // the host's own size given back
  };

  // The host's window made at a size, in its own window.
  void makeWindow(int width, int height) {
    top_ = host_.createWindow(width, height + kBar, 0, screenY_);
    parent_ = host_.createWindow(width, height);
    host_.watchChildren(parent_);
    host_.reparentWindow(parent_, top_, 0, kBar);
  }
  // The host's window and its own around it take a size.
  void resizeWindow(int width, int height) {
    host_.resizeWindow(top_, width, height + kBar);
    host_.resizeWindow(parent_, width, height);
  }
  bool heardRect(AEffect* e, int& w, int& h) {
    if (!editorRect(e, w, h)) return false;
    heardWidth_ = w;
    heardHeight_ = h;
    return true;
  }
  void later(int width, int height, bool restore = false) {
    pending_.push_back(
        {Clock::now() + std::chrono::milliseconds(manner_.delayMs), width, height, restore});
  }
  void reply() {
    const std::vector<HostCall> calls = RecordingHost::calls();
    for (size_t i = callsSeen_; i < calls.size(); ++i) {
      if (calls[i].opcode != audioMasterSizeWindow || calls[i].effect != effect_) continue;
      ++requests_;
      const int w = calls[i].index, h = int(calls[i].value);
      if (manner_.ignoresRepeat && w == heardWidth_ && h == heardHeight_) continue;
      heardWidth_ = w;
      heardHeight_ = h;
      if (manner_.follows)
        later(w + manner_.offWidth + manner_.stripRight,
              h + manner_.offHeight + manner_.stripBottom);
    }
    callsSeen_ = calls.size();
    int childWidth = 0, childHeight = 0;
    if (host_.childResized(parent_, childWidth, childHeight) && manner_.watchesEditor) {
      heardWidth_ = childWidth;
      heardHeight_ = childHeight;
      later(childWidth + manner_.stripRight, childHeight + manner_.stripBottom);
    }
    if (pending_.empty() || pending_.front().due > Clock::now()) return;
    const Resize r = pending_.front();
    pending_.pop_front();
    int w = 0, h = 0;
    if (!host_.geometry(parent_, w, h)) return;
    if (maximized_) {
      heardWidth_ = heardHeight_ = 0;
      return;
    }
    if (manner_.twoSteps && w != r.width && h != r.height) {
      resizeWindow(r.width, h);
      pending_.push_front({Clock::now(), r.width, r.height, r.restore});
      return;
    }
    if (w != r.width || h != r.height) resizeWindow(r.width, r.height);
    if (manner_.restoresOwn && !r.restore) later(keptWidth_, keptHeight_, true);
  }

  HostDisplay& host_;
  const Manner manner_;
  const int screenY_;
  AEffect* effect_ = nullptr;
  xcb_window_t top_ = 0;     // the host's own window
  xcb_window_t parent_ = 0;  // the window it gives the editor
  size_t callsSeen_;         // the calls before the host's window was made are not its
  int requests_ = 0;
  int heardWidth_ = 0, heardHeight_ = 0;  // the editor's size as the host last heard of it
  int keptWidth_ = 0, keptHeight_ = 0;
  std::deque<Resize> pending_;
  std::vector<std::string> history_;
  std::set<std::pair<int, int>> editorSizes_;
  Clock::time_point lastIdle_{};
  bool maximized_ = false;  // the window manager holds the host's window maximised
  int restoreWidth_ = 0, restoreHeight_ = 0;
};

// What the hosts' turns note besides: nothing, or the sizes the windows went through (their
// history and the editor's sizes).
enum class TurnNotes { None, Sizes };

// The hosts' turns, every 10 ms, for ms milliseconds, and at least as many turns as an idle
// machine makes meanwhile: the editor judges its host by the idles it saw as well as by the clock,
// so that a while the user lets pass is a while in both on a busy machine too.
inline void turnsFor(const std::vector<ProbeHost*>& hosts, int ms,
                     TurnNotes notes = TurnNotes::None) {
  constexpr int kTurnMs = 10;
  const auto until = ProbeHost::Clock::now() + std::chrono::milliseconds(ms);
  for (int turns = 0; turns < ms / kTurnMs || ProbeHost::Clock::now() < until; ++turns) {
    for (ProbeHost* h : hosts) {
      h->turn();
      if (notes == TurnNotes::Sizes) h->state();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kTurnMs));
  }
}

}  // namespace zd::test
