// Bitmaps of a view's size that painters fill once and then draw from, part by part: made at the
// frame's zoom so that they stay sharp, and made again when the view's size or the zoom changes.
#pragma once
#include "platform/gui/vstgui.h"

// An offscreen context of the view's size at the frame's zoom; null without a size.
VSTGUI::SharedPointer<VSTGUI::COffscreenContext> makeViewOffscreen(const VSTGUI::CView* view);
// True when the bitmap was made for the view's current size at the frame's current zoom.
bool viewBitmapFits(const VSTGUI::CBitmap* bitmap, const VSTGUI::CView* view);
