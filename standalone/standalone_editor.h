// What the standalone program needs of the editor it shows, and the window actions that the
// editor's own window buttons ask the program for. The program hosts the editor only through
// these, so that any editor can be chosen when the program starts (tests choose their own); the
// program shows the editor window of editor_window.h.
#pragma once
#include <memory>

namespace VSTGUI {
class CFrame;
}

// The program's window and its MIDI ports, as the editor's controls reach them ('CLS', 'MAX',
// 'MIN', 'top', 'RSTR').
class StandaloneWindowActions {
 public:
  // Ends the program at the next timer tick (the editor may still be inside its own event).
  virtual void requestQuit() = 0;
  // Maximises the window, or restores it when the last request maximised it.
  virtual void toggleMaximized() = 0;
  virtual void minimize() = 0;
  // Keeps the window above the others (or not). Without force nothing happens when the state
  // is already the asked one.
  virtual void setTopMost(bool on, bool force) = 0;
  virtual bool isTopMost() const = 0;
  // The window asks for the user's attention (the taskbar entry flashes), or stops asking.
  virtual void requestAttention(bool on) {}

  // The product's MIDI output ports counted at the last device change.
  virtual int productPortCount() const { return 0; }
  // Whether the reset message can be sent: the maker's id is set.
  virtual bool resetMessageReady() const { return false; }
  // Sends the reset message to the product's ports that can be opened; false when it cannot be
  // made (no maker id), and then nothing is sent.
  virtual bool sendRestartSysEx() { return false; }

 protected:
  ~StandaloneWindowActions() = default;
};

// The editor in the program's window. Called on the GUI thread only, in this order: the UI scale
// and window size, open, then idle every 10 ms while anything happens and the sizing calls while
// the window lives, close (which may come twice), and deletion.
class StandaloneEditor {
 public:
  static constexpr int kDesignWidth = 500;

  virtual ~StandaloneEditor() = default;

  // Before open: the scale of the design size and the window's size in pixels.
  virtual void setUiScale(float scale) = 0;
  virtual void setWindowSize(int width, int height) = 0;
  // Builds the frame and its views; with no parent the frame opens in a top-level window of its
  // own, which is the program's main window. False when no window could be made.
  virtual bool open(void* parent) = 0;
  // Releases the frame with its window and views; a second call finds nothing and does nothing.
  virtual void close() = 0;
  virtual bool isOpen() const = 0;
  // The editor's work every 10 ms; returns at once while the window is being moved.
  virtual void idle() = 0;
  // The frame while the editor is open, else null.
  virtual VSTGUI::CFrame* getFrame() const = 0;

  // The window has this size now (pixels): the frame takes it, and asks the window for it when
  // the window has another.
  virtual void resizeFrame(int width, int height) = 0;
  // While set, idle does nothing at all.
  virtual void setWindowMoving(bool moving) = 0;
  // Redraws the whole frame once that many more idle calls have run (0: at the next one).
  virtual void requestRedraw(int idleCalls) = 0;
  // The frame is being sized (true) or has settled again (false).
  virtual void setSizing(bool sizing) = 0;
  // Whether the next idle calls still have work to do (a redraw counted down over them); while
  // they have, the program keeps calling idle every 10 ms even when nothing else happens.
  virtual bool idleWorkPending() const { return false; }
};

// Makes the editor the program shows; the actions outlive it.
using StandaloneEditorFactory = std::unique_ptr<StandaloneEditor> (*)(StandaloneWindowActions&);
