// Where the Transformer page puts its "Send To Transformer" buttons over the device routing
// picture: one button per MIDI source row of the box's family (its inputs first, then the MIDI
// in rows), under the jack or port of that source.
#pragma once
#include "platform/gui/vstgui.h"

namespace zd {

// Source rows of a model index: 2, 5, 5 and 6 for families 0, 1, 2 and 8; 0 for a model index
// that names no family.
int transformerSourceRows(int modelIndex);

// The button of source row `row` over the routing picture's rect. A row the family does not have
// (or an unknown family) lies at the picture's left edge.
VSTGUI::CRect transformerButtonRect(const VSTGUI::CRect& view, int modelIndex, int row);

}  // namespace zd
