/*
 * Decides which modes a chooser offers and turns the chosen one into a command. ofCurrentBox
 * condenses firmware, status and type code into a ModeListBox; fillModeList picks the row tables
 * by pedal kind and chooser number; addRows drops the rows that admits refuses and hands the
 * others to addModeItem. Items are appended in the order of the calls, so the order of table rows
 * and of calls is the order of the list. sendChosenMode later reads the selected code back from
 * the chooser and picks the command by the chooser's tag.
 */
#include "ui/inputs/mode_list.h"

#include <array>

#include "device/box_sends.h"
#include "device/command.h"
#include "device/selection.h"
#include "ui/artwork/vl_animated_view.h"

namespace zd::inputs {

namespace {

// A gate on one row of a list.
enum class Need : uint8_t {
  None,
  Extended,     // EXT
  NotExtended,  // not EXT
  Keys,         // KEYS
  SysEx,        // SYSEX
};

// A candidate item. The two gates are independent and both must hold: code 45 needs firmware gate
// V2_8_5 and an extended box.
struct Row {
  int code;
  ModeColumn column;
  ModeGate firmware = ModeGate::Count;  // Count: no firmware gate
  Need need = Need::None;
};

constexpr ModeColumn kBasic = ModeColumn::Basic;
constexpr ModeColumn kAdvanced = ModeColumn::Advanced;
constexpr ModeColumn kTransformer = ModeColumn::Transformer;

// The firmware version of each gate: major, minor, patch, build (-1: any from there on).
constexpr std::array<std::array<int, 4>, static_cast<size_t>(ModeGate::Count)> kGateVersions{{
    {2, 2, 0, 0},
    {2, 5, -1, -1},
    {2, 6, -1, -1},
    {2, 8, -1, -1},
    {2, 8, 4, 0},
    {2, 8, 5, -1},
    {2, 8, 7, -1},
    {2, 9, 3, 4},
    {2, 9, 4, -1},
}};

constexpr int kCodeControlChange = 1;
constexpr int kCodeProgramChange = 2;
constexpr int kCodePitchBend = 4;
constexpr int kCodeHihatMode = 10;
constexpr int kCodeNoteMode = 11;
constexpr int kCodeSetTransformerChannel = 16;
constexpr int kCodeSetChannel = 25;
constexpr int kCodeSetVelocity = 40;
constexpr int kCodeNrpn = 49;

// Rotary encoder on chooser 1 (the triple pedal on chooser 3 takes the first four rows and Set
// Velocity without a gate).
const Row kEncoderList[] = {
    {kCodeControlChange, kBasic},
    {kCodePitchBend, kBasic},
    {kCodeNrpn, kAdvanced},
    {kCodeProgramChange, kBasic},
    {kCodeSetChannel, kTransformer, ModeGate::Count, Need::Extended},
    {kCodeSetVelocity, kTransformer, ModeGate::Count, Need::Extended},
};

// Continuous kinds 0, 2, 4; the note modes and ribbon modes are placed by kind in fillModeList.
const Row kContinuousHead[] = {
    {kCodeControlChange, kBasic},
    {kCodePitchBend, kBasic},
    {6, kBasic, ModeGate::V2_8},
};
// Kept apart from the head because fillModeList adds the rows that depend on the pedal kind
// between the two.
const Row kContinuousTail[] = {
    {45, kAdvanced, ModeGate::V2_8_5, Need::Extended},
    {kCodeSetChannel, kTransformer, ModeGate::Count, Need::Extended},
    {kCodeSetVelocity, kTransformer, ModeGate::Count, Need::Extended},
    {kCodeNrpn, kAdvanced, ModeGate::V2_8_7, Need::Extended},
    {54, kAdvanced, ModeGate::V2_9_3_4},
};

// Switch kinds. Channel Inc / Dec of the first boxes (16) is named without a kind.
const Row kSwitchList[] = {
    {kCodeControlChange, kBasic},
    {9, kAdvanced},
    {kCodeProgramChange, kBasic},
    {3, kBasic},
    {20, kTransformer, ModeGate::V2_6, Need::NotExtended},
    {22, kTransformer, ModeGate::V2_6, Need::Extended},
    {14, kAdvanced, ModeGate::Count, Need::Keys},
    {15, kAdvanced, ModeGate::Count, Need::Keys},
    {kCodeSetTransformerChannel, kTransformer, ModeGate::V2_5, Need::NotExtended},
    {kCodeSetChannel, kTransformer, ModeGate::V2_5, Need::Extended},
    {19, kTransformer, ModeGate::V2_6, Need::NotExtended},
    {31, kTransformer, ModeGate::V2_6, Need::Extended},
    {54, kAdvanced, ModeGate::V2_9_3_4},
    {56, kBasic, ModeGate::V2_9_4},
    {57, kAdvanced, ModeGate::V2_9_4, Need::SysEx},
};

constexpr int kKindContinuous = static_cast<int>(PedalKind::ContinuousPedal);
constexpr int kKindHihat = static_cast<int>(PedalKind::HihatPedal);
constexpr int kKindRibbon = static_cast<int>(PedalKind::SoftPotRibbon);
constexpr int kKindEncoder = static_cast<int>(PedalKind::RotaryEncoder);
constexpr int kKindTriplePedal = static_cast<int>(PedalKind::PianoPedals);

// Shared by fillModeList and modeIconId, so the kinds that get the continuous list also get its
// control change icon.
bool isContinuousKind(int kind) {
  return kind == kKindContinuous || kind == kKindHihat || kind == kKindRibbon;
}

// Count is tested first because it is no real gate and has no bit in the box's mask. Codes 20 and
// 22, 16 and 25, and 19 and 31 are pairs with equal firmware gates and opposite needs, so a box
// new enough gets exactly one of each pair.
bool admits(const Row& row, const ModeListBox& box) {
  if (row.firmware != ModeGate::Count && !box.firmwareAtLeast(row.firmware)) return false;
  switch (row.need) {
    case Need::None: return true;
    case Need::Extended: return box.extended;
    case Need::NotExtended: return !box.extended;
    case Need::Keys: return box.keys;
    case Need::SysEx: return box.sysEx;
  }
  // Reached only by a value that is none of the enumerators; such a row is left out.
  return false;
}

// N is deduced from the table, so rows can be added to a table without touching a count.
template <size_t N>
void addRows(VLAnimatedView& chooser, int number, const Row (&rows)[N], int kind,
             const ModeListBox& box) {
  for (const Row& row : rows) {
    if (!admits(row, box)) continue;
    // Only the name lookup goes without the kind; the icon is still chosen by the real one.
    const int nameKind = row.code == kCodeSetTransformerChannel ? -1 : kind;
    addModeItem(chooser, number, row.code, -1, row.column, kind, nameKind);
  }
}

}  // namespace

//------------------------------------------------------------------------------------------------
ModeListBox ModeListBox::ofCurrentBox() {
  // The loop index serves as both table row and bit number, so kGateVersions must keep the order
  // of ModeGate. Firmware 2.6 passes the first three gates and gives gates = 0x7. The result is a
  // snapshot and does not follow a later change of box.
  ModeListBox box;
  for (size_t g = 0; g < kGateVersions.size(); ++g) {
    const auto& v = kGateVersions[g];
    if (deviceFirmwareAtLeast(v[0], v[1], v[2], v[3])) box.gates |= 1u << g;
  }
  const DeviceStatusWord status = currentStatusWord();
  box.extended = hasExtendedFeatures(status);
  constexpr int kLastKeylessTypeCode = 514;
  // The comparison is strict: type code 514 has no keys, 515 does.
  box.keys = chosenBox().identity.typeCode > kLastKeylessTypeCode;
  constexpr int kFirstSysExModel = 2;
  // Both conditions count: a model of the ZD family is refused whatever its index.
  box.sysEx = modelFamily(status.modelIndex()) != ModelFamily::ZD &&
              status.modelIndex() >= kFirstSysExModel;
  return box;
}

//------------------------------------------------------------------------------------------------
const char* modeIconId(int code, int kind, int chooser) {
  switch (code) {
    case 1:
      // The encoder counts as continuous only on chooser 1. On choosers 2 and 3 it gets the switch
      // list, and with it the switch icon.
      return isContinuousKind(kind) || (kind == kKindEncoder && chooser == 1) ? "CC" : "CCSUS";
    case 45:
    case 49:
    case 54: return "CC";
    case 2: return "PC";
    case 3: return "NT";
    case 4:
    case 21: return "PB";
    case 6:
    case 40:
    case 41:
    case 42: return "AT";
    case 7:
    case 12: return "CCID";
    case 8:
    case 13: return "PCID";
    case 9: return "DCC";
    case 10: return "HH";
    case 11:
    case 47: return "NTM";
    case 14: return "KEY";
    case 15: return "DKEY";
    case 16:
    case 17:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
    case 30: return "GCID";
    case 19:
    case 31:
    case 32:
    case 33: return "TRAN";
    case 20:
    case 22:
    case 23:
    case 24: return "GCJ";
    case 56: return "REAL";
    case 57: return "SYSEX";
    // Every code in the lists of this file has a case above; a new row without one would get this
    // id.
    default: return "Opps..";
  }
}

// Name and icon follow code, while the selection follows valueOverride. Code 11 with override 10
// shows as mode 11 but selects 10. As -1 means no override, it cannot itself be selected.
void addModeItem(VLAnimatedView& chooser, int number, int code, int valueOverride,
                 ModeColumn column, int kind, int nameKind) {
  // Codes outside a byte name nothing; the short name of such a code is "Unknown".
  const auto type = static_cast<FunctionType>(code >= 0 && code <= 0xFF ? code : 0);
  // Zeroed, so the name is an empty string if the lookup writes nothing.
  char name[ModeItem::kNameSize] = {};
  functionTypeShortName(type, name, sizeof name, nameKind);
  const int selects = valueOverride != -1 ? valueOverride : code;
  chooser.addItem(name, static_cast<uint32_t>(selects), modeIconId(code, kind, number),
                  static_cast<int32_t>(column));
}

// The tests run from special to general. The triple pedal comes first and leaves choosers 1 and 2
// empty; an encoder on chooser 2 or 3 fails the next two tests and ends in the switch list.
// Chooser 2 is not forced to the footswitch list here: a continuous kind passed for it gets the
// continuous one, so the caller must pass the right kind.
void fillModeList(VLAnimatedView& chooser, int number, int kind, const ModeListBox& box) {
  chooser.group = static_cast<uint8_t>(kind);
  chooser.clearItems();
  if (kind == kKindTriplePedal) {
    if (number == 3) {
      // Takes rows by position and without asking admits. Inserting or moving a row among the
      // first four of kEncoderList changes the triple pedal's list too.
      for (int i = 0; i < 4; ++i) {
        const Row& row = kEncoderList[i];
        addModeItem(chooser, number, row.code, -1, row.column, kind, kind);
      }
      addModeItem(chooser, number, kCodeSetVelocity, -1, kTransformer, kind, kind);
    }
  } else if (kind == kKindEncoder && number != 2 && number != 3) {
    addRows(chooser, number, kEncoderList, kind, box);
  } else if (isContinuousKind(kind)) {
    // For a continuous pedal on a box that is not extended and runs firmware 2.8.0, the head gives
    // codes 1, 4 and 6, the branch below adds 11 and 10, and the tail adds nothing.
    addRows(chooser, number, kContinuousHead, kind, box);
    if (kind != kKindRibbon) {
      if (box.firmwareAtLeast(ModeGate::V2_2_0_0)) {
        addModeItem(chooser, number, kCodeNoteMode, -1, kAdvanced, kind, kind);
        addModeItem(chooser, number, kCodeHihatMode, -1, kAdvanced, kind, kind);
      } else {
        // Older boxes know the note mode by the hi-hat's code.
        addModeItem(chooser, number, kCodeNoteMode, kCodeHihatMode, kAdvanced, kind, kind);
      }
    } else if (box.firmwareAtLeast(ModeGate::V2_8_4_0)) {
      addModeItem(chooser, number, 21, -1, kAdvanced, kind, kind);
      addModeItem(chooser, number, 47, -1, kAdvanced, kind, kind);
    }
    addRows(chooser, number, kContinuousTail, kind, box);
  } else {
    // A box with firmware 2.6 that has keys but is not extended gets codes 1, 9, 2, 3, 20, 14, 15,
    // 16 and 19.
    addRows(chooser, number, kSwitchList, kind, box);
  }
  // Runs after the last item, and for an empty list as well, so the cells match the new contents.
  chooser.layoutCells();
}

bool sendChosenMode(const VLAnimatedView& chooser, const CommandTarget& target) {
  CommandCode code = CommandCode::SetFunctionType;
  uint8_t extra = 0;
  // An unknown tag returns here, before anything is sent.
  switch (chooserOfTag(chooser.getTag())) {
    case 1: break;
    case 2: code = CommandCode::SetFunctionTypeSecond; break;
    case 3: extra = 2; break;
    default: return false;
  }
  constexpr float kCodeScale = 127.f;
  // Code 25 goes out as 25 / 127, about 0.197. The selected code is what counts, so an item added
  // with an override sends the override.
  zd::BoxSends(target).command(code, static_cast<float>(chooser.getSelectedCode()) / kCodeScale,
                               static_cast<uint8_t>(target.input), zd::Mirror::Yes, extra);
  return true;
}

}  // namespace zd::inputs
