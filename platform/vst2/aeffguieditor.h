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
// Size changes while the window is open go through the host: the frame asks the editor
// (beforeSizeChange) before it takes a new size, and the editor asks the host to resize its
// window ("sizeWindow"); a host that cannot, or says no, keeps the old size and so does the frame.
// An editor that opens at another size than the host was last given asks for its size the same
// way.
// When the host gives its window a size of its own after the open (a host that shows its window
// at a size it kept only once the editor is in it), what the window does decides, not what the
// host answers:
// - A window of the editor's own size with a strip of the host's own (at most kHostStrip pixels
//   more on each side) holds the editor: it keeps its own size there, or takes it again.
// - Any other size: a host that can size its window is asked for the editor's own size, once for
//   each size its window takes. When its window then takes another size, the host followed (and
//   that size is taken as the others). When it keeps the size it chose for a while
//   (kHostWaitIdles idles and kHostWaitMs), or comes back to a size the editor already asked
//   against, the host kept its size, whatever it answered.
// - A host that cannot size its window, refuses, or keeps its size has the editor fill its
//   window, no smaller than the editor's smallest. Such a host may size its window to the
//   editor's with a strip of its own, and so answer the filled editor with a window a strip
//   larger: the editor then takes that strip off its size once, so that the host's window can
//   come back to the size it chose. The host's answer to a fill is never filled again nor asked
//   against, so the two never chase each other's sizes.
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
  // Whether the frame's present size is one the host gave its window of its own accord (a host
  // that cannot size its window: the editor followed it), not one the editor asked for.
  bool sizeChosenByHost() const { return sizeChosenByHost_; }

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
  bool takeRequestedSize(int& width, int& height);
  // At open in a host's window: when the editor's size is not the one the host was last given
  // (or, when it was given none yet, the size of the host's window), the host is asked for it
  // (where it can resize).
  void askHostForOpenSize(AudioEffectX* fx);
  // The host gave its window this size of its own accord: the editor keeps or takes its own size
  // in it, asks the host for its own size, or fills the window (fillHostWindow).
  void hostWindowResized(int width, int height);
  // The frame takes the size of the host's window (no smaller than the smallest), as the host's.
  void followHostWindow(int width, int height);
  // The same for a host that can size its window, whose answer the editor then waits for.
  void fillHostWindow(int width, int height);
  // What the editor waits to see of the host's window: whether the host follows a request it
  // granted, or how it answers a size the editor took from its window.
  enum class HostWait { None, Request, Fill };
  void startHostWait(HostWait wait);
  bool hostWaitOver() const;
  // At every idle: a granted request whose host's window still has the size it had when asked,
  // once the wait is over, is one the host did not follow.
  void checkHostWait();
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
  bool followingHost_ = false;  // a size change that the host's window made already
  bool sizeChosenByHost_ = false;
  int smallestWidth_ = 1;
  int smallestHeight_ = 1;
  // The editor size the host was last given (getRect, or a resize it granted); 0 while none.
  int hostWidth_ = 0;
  int hostHeight_ = 0;
  // The size of the host's window that the editor last answered by asking for its own; 0 none.
  int answeredWidth_ = 0;
  int answeredHeight_ = 0;
  // The editor's own size (at the open, the zoom, the grip), not one it took from its host.
  int ownWidth_ = 0;
  int ownHeight_ = 0;
  // The strip of the host's answer to a fill was taken off the editor's size.
  bool stripTaken_ = false;
  HostWait hostWait_ = HostWait::None;
  int64_t hostWaitSinceMs_ = 0;
  int hostWaitIdles_ = 0;
};

}  // namespace VSTGUI
