// Dragging the program's window by one of its views (the title bars, movable panels and movable
// labels): each view that the user drags reports the phases of its drag here.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"

// The phases of one drag, in the order of a press, any number of moves and the release.
enum WindowDragPhase : int32_t {
  kWindowDragMove = 0,     // the pointer moved while pressed
  kWindowDragPress = 1,    // remember where the pointer and the window are
  kWindowDragRelease = 2,  // the drag ends
};

// Where a view reports its drag phases.
using WindowDragFunction = void (*)(int32_t phase, VSTGUI::CView* view);

// Moves the top-level window that shows the view's frame with the pointer: the press remembers
// the pointer's and the window's position on the screen, every move while pressed places the
// window by the pointer's offset since then, the release ends the drag. A window that a host
// owns (the plug-in's window is a child of the host's) and a frame without a window are never
// moved, so in the plug-in every phase does nothing.
void dragWindowCallback(int32_t phase, VSTGUI::CView* view);

// True while a drag moves a window.
bool isWindowDragActive();
