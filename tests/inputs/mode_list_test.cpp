// The mode lists of the input-mode choosers by chooser, pedal kind, firmware and box, their
// names and icons, and what a click on a chooser sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/selection.h"
#include "tests/inputs/inputs_fixture.h"
#include "ui/artwork/vl_animated_view.h"
#include "ui/inputs/mode_list.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

using inputs::ModeListBox;

// What a case says about the simulated box. The firmware, configuration version and model reach
// the mode list through the process-wide current box, while keys is put straight into the
// ModeListBox.
struct BoxSpec {
  FirmwareVersion firmware;
  uint8_t configVersion;
  uint8_t model;
  bool keys;
};

// The baseline box. Other specs change one or more fields from it: lowConfig differs only in its
// configuration version, 10 for 12, so a changed list can be put down to that alone.
const BoxSpec kNewExtended{{2, 9, 4, 0}, 12, 2, true};

// Makes the described box the current one, then takes the snapshot. The order matters, since
// ofCurrentBox gets no argument and must find the firmware and status words already set. Both stay
// set afterwards, but each call overwrites them, so no case depends on the one before.
ModeListBox boxOf(const BoxSpec& spec) {
  setCurrentFirmware(spec.firmware);
  // Word 0 carries the configuration version and word 2 the model; the rest stay zero.
  const uint8_t words[8] = {spec.configVersion, 0, spec.model, 0, 0, 0, 0, 0};
  setCurrentStatusWords(words);
  ModeListBox box = ModeListBox::ofCurrentBox();
  // Set last, so that the case decides this flag whatever the snapshot held.
  box.keys = spec.keys;
  return box;
}

class ModeListTest : public InputsTest {
 protected:
  // Refills the one shared chooser and returns its codes in list order, so comparing the vectors
  // also checks the order of the modes.
  std::vector<int> codes(int chooserNumber, int kind, const BoxSpec& spec) {
    inputs::fillModeList(chooser, chooserNumber, kind, boxOf(spec));
    std::vector<int> out;
    for (const auto& item : chooser.getItems()) out.push_back(static_cast<int>(item->code));
    return out;
  }
  // Finds an item of the latest fill, or null when the list lacks the code. The chooser owns the
  // item, so don't keep the pointer across another call of codes.
  const ModeItem* itemOf(int code) const {
    for (const auto& item : chooser.getItems())
      if (static_cast<int>(item->code) == code) return item.get();
    return nullptr;
  }

  // Held by value and never added to a frame, which would take over a reference to it. The tag
  // stays that of chooser 1 in every case; the number given to fillModeList selects the list.
  VLAnimatedView chooser{CRect(0, 0, 600, 300), nullptr, inputs::kModeChooserTag1, 1.f};
};

TEST_F(ModeListTest, ListsByChooserKindFirmwareAndBox) {
  const BoxSpec oldFirst{{2, 1, 0, 0}, 10, 2, false};
  const BoxSpec ribbonFirst{{2, 8, 4, 0}, 12, 2, false};
  const BoxSpec ribbonBefore{{2, 8, 3, 9}, 12, 2, false};
  const BoxSpec firstModel{{2, 8, 7, 0}, 12, 0, false};
  const BoxSpec secondModel{{2, 6, 0, 0}, 12, 1, false};
  const BoxSpec oneInputNew{{2, 9, 4, 0}, 12, 0, true};
  const BoxSpec lowConfig{{2, 9, 4, 0}, 10, 2, true};
  const BoxSpec older{{2, 5, 9, 9}, 12, 1, false};
  const struct Case {
    const char* what;
    int chooser, kind;
    BoxSpec box;
    std::vector<int> expected;
  } cases[] = {
      {"rocker, new extended box", 1, 0, kNewExtended, {1, 4, 6, 11, 10, 45, 25, 40, 49, 54}},
      {"hi-hat, new extended box", 1, 2, kNewExtended, {1, 4, 6, 11, 10, 45, 25, 40, 49, 54}},
      {"rocker before 2.2: one note mode, code 10", 1, 0, oldFirst, {1, 4, 10}},
      {"ribbon from 2.8.4", 1, 4, ribbonFirst, {1, 4, 6, 21, 47, 25, 40}},
      {"ribbon before 2.8.4", 1, 4, ribbonBefore, {1, 4, 6, 25, 40}},
      {"rocker on a first-generation model", 1, 0, firstModel, {1, 4, 6, 11, 10}},
      {"rocker, configuration version 10", 1, 0, lowConfig, {1, 4, 6, 11, 10, 54}},
      {"footswitch, new extended box",
       1,
       3,
       kNewExtended,
       {1, 9, 2, 3, 22, 14, 15, 25, 31, 54, 56, 57}},
      {"footswitch, second model at 2.6", 1, 3, secondModel, {1, 9, 2, 3, 20, 16, 19}},
      {"footswitch at 2.5", 1, 3, older, {1, 9, 2, 3, 16}},
      {"sustain, one-input model: no SysEx",
       1,
       1,
       oneInputNew,
       {1, 9, 2, 3, 20, 14, 15, 16, 19, 54, 56}},
      {"footswitch, configuration version 10",
       1,
       3,
       lowConfig,
       {1, 9, 2, 3, 20, 14, 15, 16, 19, 54, 56, 57}},
      {"three-button footswitch", 3, 6, kNewExtended, {1, 9, 2, 3, 22, 14, 15, 25, 31, 54, 56, 57}},
      {"dual-button footswitch", 1, 8, kNewExtended, {1, 9, 2, 3, 22, 14, 15, 25, 31, 54, 56, 57}},
      {"encoder on chooser 1", 1, 5, kNewExtended, {1, 4, 49, 2, 25, 40}},
      {"encoder on chooser 1, not extended", 1, 5, firstModel, {1, 4, 49, 2}},
      {"encoder's button on chooser 2",
       2,
       5,
       kNewExtended,
       {1, 9, 2, 3, 22, 14, 15, 25, 31, 54, 56, 57}},
      {"encoder on chooser 3", 3, 5, secondModel, {1, 9, 2, 3, 20, 16, 19}},
      {"triple pedal on chooser 1", 1, 7, kNewExtended, {}},
      {"triple pedal on chooser 2", 2, 7, kNewExtended, {}},
      {"triple pedal on chooser 3", 3, 7, firstModel, {1, 4, 49, 2, 40}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(codes(c.chooser, c.kind, c.box), c.expected) << c.what;
    // The group follows the kind even when the list is empty, as for the triple pedal on choosers
    // 1 and 2.
    EXPECT_EQ(chooser.group, c.kind) << c.what;
  }
}

// One code can look different by kind and chooser: 25 is "Set Channel" for the rocker but "Channel
// Inc / Dec" for the footswitch, and the encoder's code 1 has icon CC on chooser 1 and CCSUS on
// chooser 2.
TEST_F(ModeListTest, NamesIconsAndColumns) {
  struct Expect {
    int code;
    const char* name;
    const char* icon;
    int column;
  };
  const struct Case {
    int chooser, kind;
    BoxSpec box;
    // Only the items to look at, not the whole list.
    std::vector<Expect> items;
  } cases[] = {
      {1,
       0,
       kNewExtended,
       {{1, "Control Change", "CC", 0},
        {6, "Channel Pressure", "AT", 0},
        {11, "Note Mode", "NTM", 1},
        {10, "Hihat Mode", "HH", 1},
        {25, "Set Channel", "GCID", 2},
        {40, "Set Velocity", "AT", 2},
        {49, "NRPN", "CC", 1},
        {54, "CC (14bit)", "CC", 1}}},
      // The old note mode is named and drawn as Note Mode and selects the hi-hat's code.
      {1, 2, {{2, 1, 9, 9}, 12, 2, false}, {{10, "Note Mode", "NTM", 1}}},
      {1,
       4,
       kNewExtended,
       {{21, "Ribbon Note / Pitchbend", "PB", 1}, {47, "Ribbon Note Mode", "NTM", 1}}},
      {1,
       3,
       kNewExtended,
       {{1, "Control Change", "CCSUS", 0},
        {9, "Dual CC", "DCC", 1},
        {22, "Transformer On / Off", "GCJ", 2},
        {14, "Key Stoke", "KEY", 1},
        {15, "Dual Key Stoke", "DKEY", 1},
        {25, "Channel Inc / Dec", "GCID", 2},
        {31, "Transpose", "TRAN", 2},
        {56, "System Realtime", "REAL", 0},
        {57, "System Exclusive", "SYSEX", 1}}},
      {1,
       3,
       {{2, 6, 0, 0}, 12, 1, false},
       {{20, "Channel Jump", "GCJ", 2},
        {16, "Channel Inc / Dec", "GCID", 2},
        {19, "Transpose", "TRAN", 2}}},
      {1, 5, kNewExtended, {{1, "Control Change", "CC", 0}, {25, "Channel Inc / Dec", "GCID", 2}}},
      {2, 5, kNewExtended, {{1, "Control Change", "CCSUS", 0}}},
      {3, 7, kNewExtended, {{1, "Control Change", "CCSUS", 0}, {40, "Set Velocity", "AT", 2}}},
  };
  for (const Case& c : cases) {
    // Called for the fill alone; itemOf then searches the result.
    codes(c.chooser, c.kind, c.box);
    for (const Expect& e : c.items) {
      const ModeItem* item = itemOf(e.code);
      // Must be an ASSERT, as the next lines dereference the item.
      ASSERT_NE(item, nullptr) << c.kind << "/" << e.code;
      EXPECT_STREQ(item->name, e.name) << c.kind << "/" << e.code;
      EXPECT_STREQ(item->iconId, e.icon) << c.kind << "/" << e.code;
      EXPECT_EQ(item->column, e.column) << c.kind << "/" << e.code;
    }
  }
  // An unknown code gets this fallback text rather than null.
  EXPECT_STREQ(inputs::modeIconId(99, 0, 1), "Opps..");
  // Code 33 is in none of the lists expected above, yet shares the icon of Transpose.
  EXPECT_STREQ(inputs::modeIconId(33, 3, 1), "TRAN");
}

TEST_F(ModeListTest, RefillingReplacesTheItemsAndLaysOutEveryCell) {
  codes(1, 3, kNewExtended);
  const size_t switches = chooser.getItems().size();
  // Ten, not 22: the footswitch's twelve items are gone before the rocker's come in.
  EXPECT_EQ(codes(1, 0, kNewExtended).size(), 10u);
  EXPECT_NE(chooser.getItems().size(), switches);
  for (const auto& item : chooser.getItems()) {
    EXPECT_GT(item->cellRect.getWidth(), 0) << item->code;
    // An overlap is enough here; a cell may reach past the view's edge.
    EXPECT_TRUE(chooser.getViewSize().rectOverlap(item->cellRect)) << item->code;
  }
}

}  // namespace
}  // namespace zd::test
