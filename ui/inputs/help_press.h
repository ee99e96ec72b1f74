// The right press of the input views: on a view whose frame has a help host, a right press opens
// the view's help at the press (or closes it when it shows already) and does nothing else; without
// one the press counts as any other.
#pragma once
#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_ext.h"

namespace zd::inputs {

// True when the press went to the help; where is in the view's parent coordinates.
inline bool toggleHelpOnRightPress(VLExt& view, const VSTGUI::CPoint& where,
                                   const VSTGUI::CButtonState& buttons) {
  if (!buttons.isRightButton()) return false;
  VLHelpHost* help = view.getHelpHost();
  if (!help || !view.getExtOwner()) return false;
  VSTGUI::CPoint anchor(where);
  view.getExtOwner()->localToFrame(anchor);
  help->toggleFor(&view, anchor);
  return true;
}

}  // namespace zd::inputs
