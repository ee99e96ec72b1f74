// The commands of the routing page's controls that report to the editor: the editor's control
// dispatcher hands each control it receives here first. Send to Transformer (83, the row as
// input), Max Resolution (104, the input, selection / 255), Loop USB MIDI (82), Only Process One
// Channel (94), Input Channel (93), Output Channel (81) and Transpose (90) go to the current box
// with the control's value; the transpose overlay's click sends nothing.
#pragma once

namespace VSTGUI {
class CControl;
}

namespace zd {

// True when the control is one of the routing page's (its command, if any, was sent); false for
// any other control, which the caller handles.
bool sendRoutingControl(VSTGUI::CControl* control);

}  // namespace zd
