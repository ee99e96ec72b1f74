// The window drag of the title bars, movable panels and movable labels, done through the frame's
// own window: the hooks that the standalone program installs for its main frame
// (setWindowDragHooks), so that every drag phase those views report moves that window.
#pragma once

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_tilebar.h"

// Drag hooks that move the top-level window of the frame with the pointer: the press remembers
// the pointer's and the window's position on the screen, every move while pressed places the
// window by the pointer's offset since then, the release ends the drag. A frame whose window a
// host owns (the plug-in's window is a child of the host's) or that has no window is never moved.
// The frame must outlive the hooks: the program installs others (or none) before it closes it.
WindowDragHooks frameWindowDragHooks(VSTGUI::CFrame* frame);

// True while such a drag moves a window.
bool isWindowDragActive();
