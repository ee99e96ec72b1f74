// The frame: the root container of a window. It owns the dirty region, the focus, the mouse
// capture and the hover chain, turns platform events into view events and draws dirty views at
// idle into its back buffer (a cairo image), which any platform window shows and tests read.
//
// How the window layer, text fields and pop-up menus plug in:
// - A native window implements IPlatformFrame and installs a PlatformFrameFactory; CFrame::open
//   creates it. The window feeds input through the platformOn* calls (window pixels), reports
//   user resizes with platformOnSizeChanged, shows getBackBuffer() on expose and when told
//   invalidRect, and its run loop calls TimerPump::fireDue() and the editor's idle (which ends
//   with CFrame::idle), sleeping at most TimerPump::msUntilNext().
// - A text field wants the focus (setWantsFocus), edits in takeFocus..looseFocus, receives keys
//   first while focused (VstKeyCode::character is the Unicode code point of typed text), sets
//   the I-beam with setCursor and blinks its caret with a CVSTGUITimer.
// - A pop-up menu is a view added to the frame and made modal (setModalView): it then gets every
//   press, wheel and key (a press outside closes it) and draws on top; a keyboard hook sees keys
//   before the focus view; doAfterEventProcessing removes it once its own event has finished.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/cview.h"

namespace VSTGUI {

class CFrame;

// What the frame needs of the editor that owns it.
class VSTGUIEditorInterface {
 public:
  virtual ~VSTGUIEditorInterface() = default;
  virtual void doIdleStuff() {}
  virtual void beginEdit(int32 index) {}
  virtual void endEdit(int32 index) {}
  // The program is about to resize the frame (setSize, setZoom; window pixels). False keeps the
  // old size: a plug-in's editor asks its host here, and a host that cannot resize says no.
  virtual bool beforeSizeChange(const CRect& newSize, const CRect& oldSize) { return true; }
  virtual CFrame* getFrame() const { return nullptr; }
};

// A native window behind a frame (platform/gui/x11 implements it). Rectangles are in window
// pixels (the frame's zoomed coordinates).
class IPlatformFrame {
 public:
  virtual ~IPlatformFrame() = default;
  // The frame's back buffer changed in this rectangle: show it.
  virtual void invalidRect(const CRect& rect) = 0;
  // The frame changed its size (zoom or setSize): resize the window.
  virtual bool setSize(const CRect& newSize) = 0;
  virtual bool setMouseCursor(CCursorType type) = 0;
  // The system's double-click interval.
  virtual int32 getDoubleClickTimeMs() const { return 400; }
  // Called once by CFrame::close before the platform frame is deleted.
  virtual void close() {}
};

enum PlatformType { kDefaultNative = 0, kHWND, kX11EmbedWindowID, kX11TopLevel };

// Creates the native window for a frame; installed by the platform layer at start-up.
using PlatformFrameFactory = IPlatformFrame* (*)(CFrame* frame, void* parent, PlatformType type);

// A hook that sees keys before the focus view (pop-up menus drawn in the frame use it).
class IKeyboardHook {
 public:
  virtual ~IKeyboardHook() = default;
  // -1: not handled, the key goes on.
  virtual int32 onKeyDown(const VstKeyCode& code, CFrame* frame) = 0;
  virtual int32 onKeyUp(const VstKeyCode& code, CFrame* frame) { return -1; }
};

// Sees the user's events in a frame: each event from the window (a press, a move, a release, the
// wheel, a key, the window losing the keyboard) before and after the views handle it, each press
// from its start (once a focus view it misses has let the focus go, before the pressed view takes
// it) to its release, the focus moving (once the view that had it let it go), and a text view
// opening its edit box (the user's entry begins; it ends with the focus leaving the view, once
// the view has committed what was typed). An editor uses it to tie what a gesture does to what
// it began on.
class IFrameEventObserver {
 public:
  virtual ~IFrameEventObserver() = default;
  virtual void eventBegins(CFrame* frame) {}
  virtual void eventEnds(CFrame* frame) {}
  virtual void pressBegins(CFrame* frame) {}
  virtual void pressEnds(CFrame* frame) {}
  virtual void focusMoved(CFrame* frame, CView* now, CView* before) {}
  virtual void entryOpened(CFrame* frame, CView* view) {}
};

class CFrame : public CViewContainer {
 public:
  CFrame(const CRect& size, VSTGUIEditorInterface* editor);
  ~CFrame() override;

  static void setPlatformFrameFactory(PlatformFrameFactory factory);
  // Opens the native window; false (the frame stays usable without a window) when no platform
  // layer is installed or it fails.
  bool open(void* parent, PlatformType type = kDefaultNative);
  // Removes and releases every view, closes the window and drops the frame's own reference.
  void close();
  IPlatformFrame* getPlatformFrame() const { return platformFrame_; }
  VSTGUIEditorInterface* getEditor() const { return editor_; }

  // Zoom scales the whole content; the view size is in window pixels, children in unzoomed units.
  // Both setZoom and setSize ask the editor first (beforeSizeChange) and answer false when it
  // refuses.
  bool setZoom(double zoomFactor);
  double getZoom() const { return zoom_; }
  bool setSize(CCoord width, CCoord height);
  void setViewSize(const CRect& rect, bool invalid = true) override;

  // Focus.
  void setFocusView(CView* view);
  CView* getFocusView() const { return focusView_; }
  // A view that sees every event while set (pop-ups drawn in the frame, a question laid over
  // the window): every press, wherever it lands, the wheel and the keys go to it and to nothing
  // beneath it. Any view of the frame may be modal; a direct child is raised to the top. A press
  // that makes a view modal does not carry on: its moves and release go nowhere. False while
  // another view is modal.
  bool setModalView(CView* view);
  CView* getModalView() const { return modalView_; }
  // Whether the view is the modal view or lies inside it.
  bool isInModalView(const CView* view) const;
  // The click under way did its work in a view that goes with it (a question's button answered
  // it): the rest of that click reaches no view beneath. Its moves and release reach only the view
  // that took its press, while that view is in the window; every later press of the same buttons
  // within the double-click interval and distance of its press (the second press of a double
  // click, a third), with its moves and release, reaches no view at all, wherever the view that
  // answered is by then. Outside a press it does nothing.
  void keepRestOfClick();
  void registerKeyboardHook(IKeyboardHook* hook);
  // The one observer of the user's events (null: none).
  void setEventObserver(IFrameEventObserver* observer) { eventObserver_ = observer; }
  IFrameEventObserver* getEventObserver() const { return eventObserver_; }
  // A text view opened its edit box: the observer hears it (IFrameEventObserver::entryOpened).
  void noteEntryOpened(CView* view) {
    if (eventObserver_) eventObserver_->entryOpened(this, view);
  }
  void unregisterKeyboardHook(IKeyboardHook* hook);
  // The text input of the focus view (the kit's line editor while a text edit is open): it hears
  // the keys that the focus view leaves unhandled, before the view's parents do.
  void setTextInputHandler(IKeyboardHook* handler) { textInput_ = handler; }
  IKeyboardHook* getTextInputHandler() const { return textInput_; }
  void setCursor(CCursorType type);
  CCursorType getCursor() const { return cursor_; }
  // The last pointer position in unzoomed frame coordinates.
  CPoint getCurrentMouseLocation() const { return mouseLocation_; }
  CView* getMouseDownView() const { return captureView_; }

  // Editing gestures of controls, passed to the editor.
  void beginEdit(int32 index);
  void endEdit(int32 index);

  // Drawing. Rectangles in unzoomed frame coordinates.
  void invalidRect(const CRect& rect) override;
  void invalid() override;
  void invalidChildRect(const CRect& rect) override;
  // Draws every dirty view into the back buffer and tells the window; true when it drew.
  bool idle();
  // Whether anything waits to be drawn: a rectangle invalidated, or a view that may have become
  // dirty since the frame last looked.
  bool hasDirtyRegion() const {
    return !dirtyRects_.empty() || CView::dirtyChanges() != lookedAtChanges_;
  }
  bool isDrawing() const { return inDraw_; }
  // The back buffer (window pixels); created on first use.
  cairo_surface_t* getBackBuffer();
  // Draws the whole frame into the back buffer now.
  void drawAll();
  // Draws the rectangle (unzoomed frame coordinates) into a context whose scale matches the zoom.
  void platformDrawRect(CDrawContext* context, const CRect& rect);
  // Draws the whole frame and writes the back buffer to a PNG file.
  bool renderToPNG(const std::string& path);

  // Events from the platform; points in window pixels. A press the window system stamped with
  // its own time (milliseconds, wrapping at 2^32, as X server time does) is timed by that stamp
  // for the double click: two presses made close together are a double click however late the
  // program gets to them, and two made apart are not.
  CMouseEventResult platformOnMouseDown(CPoint where, CButtonState buttons);
  CMouseEventResult platformOnMouseDown(CPoint where, CButtonState buttons, uint32_t stampMs);
  CMouseEventResult platformOnMouseUp(CPoint where, CButtonState buttons);
  CMouseEventResult platformOnMouseMoved(CPoint where, CButtonState buttons);
  // The pointer left the window.
  CMouseEventResult platformOnMouseExited(CPoint where, CButtonState buttons);
  bool platformOnMouseWheel(CPoint where, CMouseWheelAxis axis, float distance,
                            CButtonState buttons);
  int32 platformOnKeyDown(VstKeyCode key);
  int32 platformOnKeyUp(VstKeyCode key);
  // The window lost the mouse (grab broken, closed): the captured view hears onMouseCancel.
  void platformOnMouseCancel();
  // The window was resized by the user or the host (window pixels); the frame does not ask
  // the window to resize again.
  void platformOnSizeChanged(CCoord width, CCoord height);
  // The window got or lost the keyboard. On the loss the focus view loses its focus (an open
  // text box commits and closes, as a native field does); getting it back restores nothing,
  // the next click picks the focus. A frame starts active.
  void platformOnActivate(bool state);
  bool isActive() const { return active_; }

  // Runs the function after the current event or draw has finished (at once when none is
  // under way): views that close or remove themselves from their own handlers use it.
  void doAfterEventProcessing(std::function<void()> f);

  // The same events in unzoomed frame coordinates (what tests script).
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
  CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
  bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
               const CButtonState& buttons) override;
  int32 onKeyDown(VstKeyCode& keyCode) override;
  int32 onKeyUp(VstKeyCode& keyCode) override;

  // Called by containers when a view leaves the tree: drops focus, capture and hover.
  void onViewRemoved(CView* view);
  bool attached(CView* parent) override { return false; }
  bool removed(CView* parent) override { return false; }

 private:
  void drawRegion(CDrawContext* context, const CRect& rect);
  void updateMouseViews(const CPoint& where, const CButtonState& buttons);
  CMouseEventResult dispatchDown(CPoint& where, const CButtonState& buttons);
  std::vector<CView*> viewChainAt(const CPoint& where) const;
  CPoint toParentCoordinates(CView* view, const CPoint& frameWhere) const;

  VSTGUIEditorInterface* editor_;
  IPlatformFrame* platformFrame_ = nullptr;
  double zoom_ = 1.;
  SharedPointer<CView> focusView_;
  SharedPointer<CView> modalView_;
  SharedPointer<CView> modalPress_;   // the modal view that took the current press
  SharedPointer<CView> captureView_;  // the leaf that took the press
  bool captureInside_ = false;
  std::vector<SharedPointer<CView>> mouseViews_;  // hover chain, outermost first
  std::vector<IKeyboardHook*> keyboardHooks_;
  IKeyboardHook* textInput_ = nullptr;
  int32 dispatchKey(VstKeyCode& keyCode, bool down);
  CCursorType cursor_ = kCursorDefault;
  CPoint mouseLocation_;
  std::vector<CRect> dirtyRects_;
  // CView::dirtyChanges() when the frame last looked for dirty views.
  uint64_t lookedAtChanges_ = uint64_t(-1);
  bool inDraw_ = false;
  bool fromPlatform_ = false;
  bool active_ = true;
  int eventDepth_ = 0;
  std::vector<std::function<void()>> afterEvent_;
  void runAfterEvent();
  friend struct EventScope;
  IFrameEventObserver* eventObserver_ = nullptr;
  bool pressOpen_ = false;  // a press began and its release has not come
  void endPress();
  friend struct UserEvent;
  cairo_surface_t* backBuffer_ = nullptr;
  // Double-click detection. A press is timed by the window system's stamp when it has one, else
  // by the steady clock when the frame handles it; presses timed by different clocks never make
  // a double click.
  std::optional<uint32_t> pressStamp_;  // of the press being handled, until onMouseDown takes it
  int64_t lastDownTime_ = -1;
  bool lastDownStamped_ = false;
  CPoint lastDownPoint_;
  int32 lastDownButtons_ = 0;
  // A press: when and where it began, with which buttons.
  struct Press {
    int64_t time = -1;  // the server's stamp when stamped (it wraps at 2^32 ms), else steady ms
    CPoint where;
    int32 buttons = 0;
    bool stamped = false;
  };
  Press press_;             // the press under way (or the last one)
  Press keptClick_;         // the press of a click kept from the views beneath (keepRestOfClick)
  bool pressKept_ = false;  // the press under way reaches only its capture, if any
  // Whether a new press belongs to the kept click: the same buttons, close by, soon enough.
  bool restOfKeptClick(const Press& press, int32 interval) const;
};

}  // namespace VSTGUI
