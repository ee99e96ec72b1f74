// The editor binding of the GUI kit: a plug-in editor whose window is a kit frame. It keeps the
// plug-in, the host's window, the frame and the editor rectangle handed to the host, opens the
// frame as a child of the host's window, drives the kit from the host's editor idle, turns the
// host's keys into kit keys, and resizes the window through the host.
//
// How an editor builds on it (GUI thread only, unless said otherwise):
//   bool MyEditor::open(void* parent) {
//     if (!AEffGUIEditor::open(parent)) return false;      // no parent window: fail
//     frame = new CFrame(CRect(0, 0, rect.right, rect.bottom), this);
//     ... build the views ...
//     return showFrame();   // the window appears, painted; false releases everything
//   }
//   void MyEditor::close() { ... drop the view pointers ...; AEffGUIEditor::close(); }
// A derived editor's destructor calls close() itself while its own members still live.
//
// The editor has a size of its own: the zoom it opened at, one restored with a state, or one the
// user gave it with its resize grip. What the host's window does decides what the editor shows,
// not what the host answers, and the editor's window is never larger than its own size in either
// dimension: a host may take the editor's window as its own window's smallest size, and could then
// never give its window a smaller size again.
// - A host's window of the editor's own size, or larger by a strip of the host's own (at most
//   kHostStrip pixels on each side), holds the editor: the editor has its own size there, and
//   takes it again whenever the host's window comes to hold it.
// - A host's window larger than that (maximised, made larger by its border, kept larger with a
//   session) shows the editor at its own size at its top left, the host's background beside and
//   below it. A window smaller than the editor in a dimension is filled: the editor's window takes
//   the host's window's size there (no smaller than its smallest size) and its own size in the
//   other; a derived editor lays itself out whole in it, by the smaller of the two ratios. A host
//   that answered a fill with its window around the editor's may keep its window no smaller than
//   the editor's: there a filled editor keeps its size in a larger window of the host's own, so
//   that the host can give its window back the size it had.
// - The editor asks a host that can size its window for its own size when it opens in a window
//   that does not hold it, when its own size changes while it is open (the frame asks the editor,
//   beforeSizeChange, before it takes a new size), and when the host gives its window a size of
//   its own that does not hold it. A window smaller than the editor's smallest size when the
//   editor opens has not been sized by its host yet: it is asked nothing about and not filled.
//   Once the host has shown its window (it kept one size for the wait), a window that holds the
//   editor's own size is the user's: it is asked nothing about. One exception: a size of the
//   editor's own that the window did not come to hold because it was larger (a window manager
//   holds a maximised window at its size, and the grip or a preset made the editor smaller) is
//   asked for once more whenever the window takes a smaller size of its own that still holds the
//   editor (restored to the size it had before the maximise, also after a quick maximise again),
//   until the window comes to the editor's new size or kMostAsks asks are spent.
// - A request the host grants is followed only when the host's window comes to hold the editor's
//   own size within a while (kHostWaitIdles idles and kHostWaitMs). A host that cannot size its
//   window, refuses, or grants and does not follow keeps its window's size, and the editor shows
//   itself there as above (a change of its own size that the host refuses at once keeps the size
//   the editor has; a restored size is its own size all the same).
// - For each size of its own the editor asks for (a request: at the open, a restore, the grip),
//   the host is asked at most once for each size its window takes, and at most kMostAsks times in
//   all, across the fills between: a window that takes again a size asked about, or any size
//   after that, is filled at once. A restore asks against the window's present size; the grip's
//   steps do not, so that a window the user gives back its size before the grip is asked about.
// - A host slow to follow may answer the steps of a grip, or the sizes the editor took, one after
//   another long after: a window that holds a size the editor gave a short while ago (in time and
//   in the editor's idles) is such a late answer, neither asked about nor filled; the editor waits
//   until the host's window keeps its size for the wait, and judges it then as any size of the
//   host's own.
// - A host may size its window to the editor's with a strip of its own, and so answer a filled
//   editor with a window a strip larger: the editor takes that strip off its size once, so that
//   the host's window comes back to the size it chose. The host's answer to a fill is never
//   filled again nor asked about, and a window that holds the size the editor took from it with
//   a strip is left as it is, so the two never chase each other's sizes.
// Only a size the user gave the editor with its own controls is the user's zoom (sizeChosenByHost
// is false for it alone): a size the host's window gave it, its own size taken again, a size
// restored with a state and the size it opened at are not. The closed editor's rectangle is its
// own size, which a host makes its window at for the next open.
// requestEditorSize may be called on any thread (a state restore runs on whichever thread the
// host chooses); the size is taken at the next idle.
//
// The frame's controls report their edits (beginEdit/endEdit) here, and they stop here: control
// tags are not parameter indexes, so the host never hears of them.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/gui/cframe.h"
#include "platform/vst2/audio_effect.h"

namespace VSTGUI {

// Knob modes a host may set (effSetEditKnobMode).
enum VstKnobMode : int32_t {
  kCircularMode = 0,
  kRelativCircularMode = 1,
  kLinearMode = 2,
};

class AEffGUIEditor : public AEffEditor, public VSTGUIEditorInterface {
 public:
  // A host's window at most this many pixels larger than the editor on each side holds the
  // editor with a strip of the host's own.
  static constexpr int kHostStrip = 16;
  // How long a host that can size its window has to follow a request it granted, and to answer
  // a size the editor took from its window: both so many idles and so much time.
  static constexpr int kHostWaitIdles = 10;
  static constexpr int kHostWaitMs = 500;
  // How many times the host is asked at most for each size of the editor's own.
  static constexpr int kMostAsks = 3;
  // How long a size the editor asked the host for, or took, may still come back as the host's
  // late answer: until both so much time and so many idles have passed (a machine too busy to idle
  // the editor often makes a host's answers late by the clock alone); and how many such sizes the
  // editor keeps in mind.
  static constexpr int kLateAnswerMs = 3000;
  static constexpr int kLateAnswerIdles = 60;
  static constexpr int kRecentSizes = 16;

  explicit AEffGUIEditor(AudioEffect* effect);
  ~AEffGUIEditor() override;

  // AEffEditor.
  // The rectangle stays valid while the editor lives; it is written on the GUI thread only.
  bool getRect(ERect** ppRect) override;
  // Records the host's window and readies the window layer. False (the open fails) when the
  // host gives no window. An editor that is open already is closed first.
  bool open(void* ptr) override;
  // Releases the frame with every view and its window. Safe when not open.
  void close() override;
  bool isOpen() const override { return frame != nullptr; }
  // Applies a requested size, then runs the kit: window events, due timers, redraws.
  void idle() override;
  // The host's keys (character, virtual key, modifiers) go to the frame as kit keys; true when
  // a view used it, so that the host handles the others.
  bool onKeyDown(int32_t character, intptr_t virtualKey, float modifiers) override;
  bool onKeyUp(int32_t character, intptr_t virtualKey, float modifiers) override;
  // A wheel turn (positive: up) for the view under the pointer; true when a view used it.
  bool onWheel(float distance) override;
  // One knob mode for every editor of the process; false for a mode that is none of the three.
  bool setKnobMode(int32_t mode) override;
  static int32_t getKnobMode() { return knobMode.load(); }
  virtual void setParameter(int32_t index, float value) {}
  virtual void draw(ERect* ppRect) {}

  // VSTGUIEditorInterface.
  // One pass of the kit (events, timers, redraws) from inside long work on the GUI thread;
  // nothing while an idle runs already.
  void doIdleStuff() override;
  void beginEdit(int32 index) override {}
  void endEdit(int32 index) override {}
  // Asks the host for the new size while the window is shown in a host; an offscreen editor
  // takes any size. A size the editor rectangle cannot hold is refused.
  bool beforeSizeChange(const CRect& newSize, const CRect& oldSize) override;
  CFrame* getFrame() const override { return frame; }

  // Opens the editor with no window: the frame draws into its back buffer only (tools and
  // tests render it). Same protocol as open().
  bool openOffscreen();
  bool isOffscreen() const { return offscreen_; }
  // Opens the editor with no host window: the frame opens in a top-level window of its own, which
  // the program that made it runs (its run loop pumps the window; idle only idles the frame). Same
  // protocol as open().
  bool openTopLevel();
  bool isTopLevel() const { return topLevel_; }
  // The size (window pixels) the top-level window opens at, the frame sized to it before its
  // window is made: a window manager then places and keeps the window at that size from the
  // first. Sizes outside 1..32767 leave the editor's own size.
  void setTopLevelSize(int width, int height) {
    topLevelWidth_ = width;
    topLevelHeight_ = height;
  }
  // Asks for another editor size in window pixels; any thread. While the editor is closed the
  // rectangle takes it at once; while it is open the next idle resizes through the host.
  // Sizes outside 1..32767 are ignored.
  void requestEditorSize(int width, int height);
  // Whether the frame's present size is any other than one the user gave the editor with its own
  // controls (its resize grip): a size the host's window gave it, its own size taken again, a
  // size restored with a state, the size it opened at. Such a size is not the user's zoom.
  virtual bool sizeChosenByHost() const { return !userSized_; }

 protected:
  // Ends the derived open(): opens the frame's window as a child of the host's window and
  // paints it at once (an offscreen frame is drawn into its back buffer). On failure (no frame,
  // a window id that names no window, no display) the editor is closed and false returned.
  bool showFrame();
  // The smallest size the editor takes from its host's window (window pixels); a smaller host
  // window shows the editor's top-left part.
  void setSmallestSize(int width, int height) {
    smallestWidth_ = width;
    smallestHeight_ = height;
  }

  CFrame* frame = nullptr;
  // The editor rectangle: top, left, bottom, right in window pixels.
  ERect rect{0, 0, 0, 0};

 private:
  // Who gives the frame the size it is about to take: the user (through the kit), a state
  // restore (requestEditorSize), the host's window (a fill), or the editor taking its own size
  // again where the host's window holds it.
  enum class Sizing { User, Restore, Host, Own };
  // What the editor waits to see of the host's window: whether the host follows a request it
  // granted, or how it answers a size the editor took from its window.
  enum class HostWait { None, Request, Fill };

  bool takeRequestedSize(int& width, int& height);
  // The frame takes the size, given by `by`; false when it refused it.
  bool sizeFrame(int width, int height, Sizing by);
  // The size the host's window has, as the editor's window last heard; false while none is known.
  bool hostWindowSize(int& width, int& height) const;
  // At open in a host's window: a window that has a size and does not hold the editor's own is
  // asked for it, or filled.
  void askHostForOpenSize();
  // The host gave its window this size of its own accord: the editor keeps or takes its own size
  // in it, asks the host for its own size, or fills the window.
  void hostWindowResized(int width, int height);
  // A size of the host's own that does not hold the editor, once no answer is awaited: the user's
  // larger window shows the editor at its own size; another is asked about, or filled.
  void judgeHostWindow(int width, int height);
  // At every idle: whether the host has shown its window, keeping one size for the wait.
  void noteHostShown(int width, int height);
  // A new request: the editor's own size is this one; a restore asks it against the window's
  // present size.
  void beginRequest(int width, int height);
  // The host is asked for the editor's own size against the window's size, when this request has
  // not asked against that size and asked fewer than kMostAsks times; otherwise, or when the host
  // says no, the editor fills the window.
  void askOrFill(int width, int height);
  // The asking part of askOrFill: true when the host was asked and said yes (the editor waits to
  // see its window follow).
  bool askHost(int width, int height);
  // The same, also against a size asked about before (no more than kMostAsks times in all).
  bool sendAsk(int width, int height);
  bool askedAgainst(int width, int height) const;
  // The frame takes the size of the host's window, no smaller than the smallest and no larger than
  // the editor's own, and waits to see how the host answers it.
  void fillHostWindow(int width, int height);
  // The editor's own size again, where the host's window holds it; no request.
  void takeOwnSize();
  // The editor asked the host for this size, or its frame took it: a host that is slow, or sizes
  // its window around the editor's, may answer it late.
  void noteSizeGiven(int width, int height);
  // The host's window holds (with a strip) a size the editor gave within kLateAnswerMs or
  // kLateAnswerIdles other than its present one: the host's late answer to an earlier step, not a
  // size of its own.
  bool lateAnswer(int width, int height) const;
  void startHostWait(HostWait wait);
  bool hostWaitOver() const;
  // At every idle: a host's window that holds the editor's own size gives it to the editor (a
  // request followed, also a late one); a granted request whose window does not hold it once the
  // wait is over was not followed: the editor fills the window.
  void checkHostWindow();
  void applyRequestedSize();
  void runKit();

  static std::atomic<int32_t> knobMode;
  // Width in the high half, height in the low half, 0 for none: one store, so a reader never
  // sees half of one size and half of another.
  std::atomic<uint32_t> requestedSize_{0};
  bool offscreen_ = false;
  bool topLevel_ = false;
  int topLevelWidth_ = 0;
  int topLevelHeight_ = 0;
  bool inIdle_ = false;
  bool hostCanResize_ = false;
  // The host's window has had a size of the host's own, no smaller than the editor's smallest.
  bool hostWindowSized_ = false;
  // The host has shown its window: it kept one size of its own for the wait since the open. The
  // size the window had at the last idle, since when, and for how many idles.
  bool hostShown_ = false;
  int shownWidth_ = 0;
  int shownHeight_ = 0;
  int64_t shownSinceMs_ = 0;
  int shownIdles_ = 0;
  Sizing sizing_ = Sizing::User;  // who gives the frame the size it is about to take
  bool userSized_ = false;        // the frame's present size is one the user gave it
  int smallestWidth_ = 1;
  int smallestHeight_ = 1;
  // The editor's own size (at the open, the zoom, the grip), not one it took from its host.
  int ownWidth_ = 0;
  int ownHeight_ = 0;
  // The sizes of the host's window that the present request asked against, the first
  // askedCount_ of them.
  struct Size {
    int width = 0, height = 0;
  };
  Size asked_[kMostAsks];
  int askedCount_ = 0;
  // A size of the editor's own was asked for (the grip, a restore) and the host's window has not
  // come to hold it yet, and the size the host's window had when last judged: a window larger
  // than the editor (maximised) may leave it unmet until it takes a smaller size of its own
  // (restored), when the host is asked once more.
  bool requestOpen_ = false;
  Size requestWindow_;
  // The strip of the host's answer to a fill was taken off the editor's size.
  bool stripTaken_ = false;
  // The host answered a fill with its window around the editor's: it sizes its window to the
  // editor's, and may keep it no smaller.
  bool hostSizesAround_ = false;
  struct GivenSize {
    int width = 0, height = 0;
    int64_t atMs = 0;
    uint64_t atIdle = 0;  // idles_ when it was given
  };
  GivenSize given_[kRecentSizes];  // a ring; atMs 0 for none
  int givenNext_ = 0;
  HostWait hostWait_ = HostWait::None;
  int64_t hostWaitSinceMs_ = 0;
  int hostWaitIdles_ = 0;
  uint64_t idles_ = 0;  // the host's idles of the editor
};

}  // namespace VSTGUI
