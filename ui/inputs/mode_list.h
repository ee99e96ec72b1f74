// The lists of the input-mode choosers: which modes (function types) each chooser of the input
// page offers for the pedal kind on its input, the current box's firmware and its model, in which
// column, under which name and with which icon; and what a click on a chooser sends to the box.
//
// Three choosers, one per sub-input: chooser 1 lists the input's own kind, chooser 2 always the
// footswitch list, chooser 3 the kind asked for. Continuous kinds (0, 2, 4) get the continuous
// list, the rotary encoder on chooser 1 the encoder list, the triple pedal (7) a list on chooser
// 3 only, every other case the switch list.
#pragma once
#include <cstdint>

#include "device/catalogue.h"
#include "ui/inputs/input_commands.h"
#include "ui/toolkit/vl_control_tags.h"

class VLAnimatedView;

namespace zd::inputs {

// The choosers' tags: 'mod1' for the main input, 'mod2' the second switch, 'mod3' the third.
inline constexpr int32_t kModeChooserTag1 = charTag("mod1");
inline constexpr int32_t kModeChooserTag2 = charTag("mod2");
inline constexpr int32_t kModeChooserTag3 = charTag("mod3");

// Columns of the chooser.
enum class ModeColumn : int32_t { Basic = 0, Advanced = 1, Transformer = 2 };

// The firmware versions the lists test ("at least"; -1 accepts any value from there on).
enum class ModeGate : uint8_t {
  V2_2_0_0,  // Note Mode and Hihat Mode apart
  V2_5,      // Channel Inc / Dec on switches
  V2_6,      // Channel Jump, Transformer On / Off, Transpose
  V2_8,      // Channel Pressure
  V2_8_4_0,  // the ribbon's note modes
  V2_8_5,    // CC with Switches
  V2_8_7,    // NRPN on continuous pedals
  V2_9_3_4,  // CC (14bit)
  V2_9_4,    // System Realtime and System Exclusive
  Count
};

// What the lists need to know about the current box. A plain value: the editor takes one from
// the current box (ofCurrentBox) whenever it fills a chooser; tests build their own.
struct ModeListBox {
  uint32_t gates = 0;     // bit n: ModeGate n holds
  bool extended = false;  // configuration version above 10 and model index 2 or more
  bool keys = false;      // the box types computer keys: USB type code above 514
  bool sysEx = false;     // the box stores SysEx messages: not a one-input model, model 2 or more

  // The firmware gates through deviceFirmwareAtLeast, the status word the decoder keeps and the
  // type code of the current box.
  static ModeListBox ofCurrentBox();
  bool firmwareAtLeast(ModeGate gate) const { return (gates >> static_cast<unsigned>(gate)) & 1u; }
};

// The icon id in the mode icon sheet for a code on a chooser (1..3) of a pedal kind.
const char* modeIconId(int code, int pedalKind, int chooser);

// Appends one item: named by the short name of code and the kind (none: -1), with code's icon,
// selecting valueOverride when it is not -1, else code.
void addModeItem(VLAnimatedView& chooser, int chooserNumber, int code, int valueOverride,
                 ModeColumn column, int pedalKind, int nameKind);

// Rebuilds chooser 1..3's list for the pedal kind and lays its cells out. Any other chooser
// number gets the list of chooser 1.
void fillModeList(VLAnimatedView& chooser, int chooserNumber, int pedalKind,
                  const ModeListBox& box);

// The chooser number 1..3 a tag names, 0 for any other tag.
constexpr int chooserOfTag(int32_t tag) {
  return tag == kModeChooserTag1   ? 1
         : tag == kModeChooserTag2 ? 2
         : tag == kModeChooserTag3 ? 3
                                   : 0;
}

// Sends chooser 1..3's selected mode as its sub-input's function type to the box and input:
// 'mod1' SetFunctionType with extra 0, 'mod2' SetFunctionTypeSecond (extra 0, like every other
// sender of that command), 'mod3' SetFunctionType with extra 2; the value is the code / 127. False,
// and nothing sent, for any other tag.
bool sendChosenMode(const VLAnimatedView& chooser, const CommandTarget& target);

}  // namespace zd::inputs
