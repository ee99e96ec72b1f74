/*
 * Checks the lookups that turn model numbers, type codes, product ids, function codes and firmware
 * versions into names, counts and flags, mostly through tables of expected rows. Some lookups take
 * the value as an argument, while others read a current model or firmware that is set beforehand.
 * That state is shared, so the tests that set it call resetDeviceSelection() at their end. The
 * last two tests add boxes to a fixture's port and follow a device's position to its settings
 * record.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "device/catalogue.h"
#include "device/selection.h"
#include "tests/support/model_fixture.h"

namespace {

// Expected answers for one model number. Numbers without a model have family and type code -1, no
// inputs and the code UNKNOWN, yet still a full scale of 16383.
struct ModelRow {
  int model;
  const char* code;
  int family;
  int typeCode;
  int inputs;
  float fullScale;
};

// Type codes run as 513 + model except for models 5 and 6, which are swapped: 5 has 519 and 6 has
// 518. Arithmetic on the model number therefore cannot replace the lookup.
const ModelRow kRows[] = {
    {0, "ZD", 0, 513, 1, 1023},        {1, "ZDT", 1, 514, 4, 1023},
    {2, "ZDX", 2, 515, 3, 1023},       {3, "ZDT2", 1, 516, 4, 1023},
    {4, "ZD2", 0, 517, 1, 1023},       {5, "ZDXN", 2, 519, 3, 1023},
    {6, "ZDTN", 1, 518, 4, 1023},      {7, "ZDN", 0, 520, 1, 1023},
    {8, "ZDXN4", 8, 521, 4, 1023},     {9, "ZDN2", 0, 522, 1, 1023},
    {10, "ZDXN4V2", 8, 523, 4, 16383}, {11, "ZDN2V2", 0, 524, 1, 16383},
    {12, "ZDTNV2", 1, 525, 4, 16383},  {13, "UNKNOWN", -1, -1, 0, 16383},
    {14, "UNKNOWN", -1, -1, 0, 16383}, {15, "UNKNOWN", -1, -1, 0, 16383},
};

// Builds the eight status bytes with the configuration version in byte 0 and the model in byte 2,
// then makes them the current status that the lookups without a model argument read.
void setCurrentModel(int configVersion, int model) {
  uint8_t w[8] = {uint8_t(configVersion), 0, uint8_t(model), 0, 0, 0, 0, 0};
  setCurrentStatusWords(w);
}

TEST(DeviceCatalogue, EveryModelMapsThroughItsTypeCodeFamilyAndCounts) {
  for (const ModelRow& row : kRows) {
    SCOPED_TRACE(row.model);
    EXPECT_EQ(int(modelFamily(row.model)), row.family);
    EXPECT_EQ(int(modelFamily(row.model + 16)), row.family) << "only the low nibble counts";
    EXPECT_EQ(typeCodeOfModel(row.model), row.typeCode);
    // Unknown models share the type code -1, which maps back to -1 and not to a model, so only
    // real codes are checked in both directions.
    if (row.typeCode > 0) {
      EXPECT_EQ(modelIndexOfTypeCode(row.typeCode), row.model);
    }
    // The buffer starts with text to show that the code is appended after it and does not replace
    // it.
    char text[16] = "M:";
    appendModelCode(text, sizeof text, row.model);
    EXPECT_EQ(std::string(text), std::string("M:") + row.code);
    setCurrentModel(12, row.model);
    EXPECT_EQ(inputCountOfModel(), row.inputs);
    // A model of -1 stands for the current model, so this must follow setCurrentModel(); the low
    // nibble of -1 would otherwise select model 15.
    EXPECT_EQ(int(modelFamily(-1)), row.family);
    DeviceStatusWord s = currentStatusWord();
    EXPECT_EQ(fullScaleOfModel(s), row.fullScale);
  }
  resetDeviceSelection();
}

// The mapping is not one to one: 512 and 513 both give model 0, but model 0 gives back only 513.
// The defaults differ too, as 512 takes those of model 4. An unlisted code such as 526 has no
// model (-1) but still gets defaults model 0, so the defaults result cannot tell whether a code is
// known.
TEST(DeviceCatalogue, TypeCodesOutsideTheOrderAndTheDefaultsModel) {
  struct Row {
    int typeCode, model, defaults;
  };
  const Row rows[] = {{512, 0, 4}, {513, 0, 0},  {514, 1, 1},  {515, 2, 2}, {516, 3, 3},
                      {517, 4, 4}, {518, 6, 6},  {519, 5, 5},  {520, 7, 7}, {525, 12, 12},
                      {0, -1, 0},  {526, -1, 0}, {511, -1, 0}, {-1, -1, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typeCode);
    EXPECT_EQ(modelIndexOfTypeCode(r.typeCode), r.model);
    EXPECT_EQ(defaultsModelOfTypeCode(r.typeCode), r.defaults);
  }
  EXPECT_EQ(typeCodeOfModel(0), 513);
}

TEST(DeviceCatalogue, UnitsFromProductIds) {
  // The position in this list is the expected slot. The first six ids are consecutive but the
  // seventh is not, so 0x0476, the next number in the run, has to be rejected.
  const int ids[] = {0x0470, 0x0471, 0x0472, 0x0473, 0x0474, 0x0475, 0x0486};
  for (int u = 0; u < 7; ++u) EXPECT_EQ(productSlotOfProductId(ids[u]), u);
  EXPECT_EQ(productSlotOfProductId(0x0476), -1);
  EXPECT_EQ(productSlotOfProductId(0), -1);
}

TEST(DeviceCatalogue, AppendModelCodeStaysInsideTheBuffer) {
  char small[6] = "ab";
  appendModelCode(small, sizeof small, 10);  // "ZDXN4V2" does not fit
  // Six bytes hold five characters and the terminator; "ab" leaves room for three more, so the
  // code is cut to "ZDX".
  EXPECT_STREQ(small, "abZDX");
  char full[4] = {'x', 'y', 'z', 'w'};  // no terminator: left alone
  appendModelCode(full, sizeof full, 0);
  EXPECT_EQ(full[3], 'w');
}

// Both conditions are lower bounds: version 11 with model 2 is the first pair accepted, and
// version 40 with model 12 passes as well.
TEST(DeviceCatalogue, ExtendedFeaturesNeedVersion11AndModel2) {
  struct Row {
    int version, model;
    bool extended;
  };
  const Row rows[] = {
      {11, 2, true}, {10, 2, false}, {12, 1, false}, {11, 0, false}, {40, 12, true}};
  for (const Row& r : rows) {
    DeviceStatusWord s;
    s.bytes[0] = uint8_t(r.version);
    // The extra high bits check that the model is masked to its low nibble. Model 1 is stored as
    // 0x31, which would pass the lower bound of 2 if the whole byte were compared.
    s.bytes[2] = uint8_t(r.model | 0x30);
    EXPECT_EQ(hasExtendedFeatures(s), r.extended) << r.version << "/" << r.model;
    EXPECT_EQ(isFunctionTypeOffered(FunctionType::DualControlChange, s), r.extended);
    EXPECT_TRUE(isFunctionTypeOffered(FunctionType::TransformerSetTranspose2, s));
    EXPECT_FALSE(isFunctionTypeOffered(FunctionType::ControlChangeIncDec, s));
  }
}

// The kind matters for code 16: kinds 0, 2 and 4 give the "Set" names, while kind 8 gives the "Inc
// / Dec" names that code 26 also has.
TEST(FunctionTypes, NamesByCodeAndPedalKind) {
  struct Row {
    int code, kind;
    const char* longName;
    const char* shortName;
  };
  const Row rows[] = {
      {1, 0, "Control Change", "Control Change"},
      {9, 0, "Dual Control Change", "Dual CC"},
      {12, 3, "Control Change (Linked)", "Control Change"},
      {14, 3, "Key Stoke", "Key Stoke"},
      {16, 0, "Set Transformer MIDI Channel", "Set Channel"},
      {16, 2, "Set Transformer MIDI Channel", "Set Channel"},
      {16, 4, "Set Transformer MIDI Channel", "Set Channel"},
      {26, 1, "Transformer Channel Inc / Dec", "Channel Inc / Dec"},
      {16, 8, "Transformer Channel Inc / Dec", "Channel Inc / Dec"},
      {29, 3, "Transformer Channel Inc / Dec (Linked)", "Channel (Linked)"},
      {32, 0, "Transformer Set Transpose", "Transpose"},
      {41, 0, "Transformer Set Velocity", "Set Velocity"},
      {47, 0, "Ribbon Note Mode", "Ribbon Note Mode"},
      {49, 0, "Non-Registered Parameter", "NRPN"},
      {54, 0, "Control Change (14bit)", "CC (14bit)"},
      {57, 0, "System Exclusive (SysEx)", "System Exclusive"},
  };
  for (const Row& r : rows) {
    // The longest expected long name, that of code 29, has 38 characters and fits with its
    // terminator; a smaller buffer could not hold it.
    char longName[40] = "", shortName[24] = "";
    functionTypeLongName(FunctionType(r.code), longName, sizeof longName, r.kind);
    functionTypeShortName(FunctionType(r.code), shortName, sizeof shortName, r.kind);
    EXPECT_STREQ(longName, r.longName) << r.code;
    EXPECT_STREQ(shortName, r.shortName) << r.code;
  }
  // For codes without a name the two functions differ: the long form leaves the buffer as it was,
  // while the short form writes "Unknown". A caller of the long form must therefore initialise its
  // buffer.
  for (int code : {0, 5, 18, 34, 39, 43, 44, 46, 48, 50, 53, 55, 58, 255}) {
    char longName[40] = "kept", shortName[24] = "";
    functionTypeLongName(FunctionType(code), longName, sizeof longName, 0);
    functionTypeShortName(FunctionType(code), shortName, sizeof shortName, 0);
    EXPECT_STREQ(longName, "kept") << code;
    EXPECT_STREQ(shortName, "Unknown") << code;
  }
}

TEST(FunctionTypes, LiveValueField) {
  // The shift binds tighter than the or, so the word is 0x80001234. The value sits in the upper
  // half; the lower half is filled to show that it does not leak into the result.
  const uint32_t word = 0x8000u << 16 | 0x1234;
  EXPECT_EQ(functionTypeValueField(word, FunctionType::PitchBend), -32768);
  EXPECT_EQ(functionTypeValueField(word, FunctionType::Nrpn), -32768);
  // Control Change reads only bits 16 to 23, so 0x8000 in the upper half gives 0 and 0x00C5 gives
  // 0xC5. Pitch bend and NRPN take all 16 bits as a signed number.
  EXPECT_EQ(functionTypeValueField(word, FunctionType::ControlChange), 0);
  EXPECT_EQ(functionTypeValueField(0x00C50000u, FunctionType::ControlChange), 0xC5);
  // All bits set must read as -1 for these types; an unsigned byte would give 255.
  for (FunctionType t :
       {FunctionType::SetTransformerChannel, FunctionType::TransformerChannelIncDecLinked,
        FunctionType::TransformerChannelJump})
    EXPECT_EQ(functionTypeValueField(0xFFFFFFFFu, t), -1);
  EXPECT_EQ(functionTypeValueField(0x00050000u, FunctionType::SetTransformerChannel2), 5);
}

// Both mappings work from any member of a group. In the group 1, 7, 12 a set flag turns 1 into
// variant 7 or linked type 12, and a clear flag takes 12 back to 1 in both. Clearing the linked
// flag on 7 keeps 7, since it is not a linked type. Pairs such as 25 and 28 change only through
// the linked mapping, and 3 has no counterpart in either.
TEST(FunctionTypes, VariantAndLinkedMappings) {
  struct Row {
    int code;
    bool flag;
    int variant;
    int linked;
  };
  const Row rows[] = {
      {1, false, 1, 1},    {1, true, 7, 12},   {7, false, 1, 7},    {7, true, 7, 12},
      {12, false, 1, 1},   {12, true, 12, 12}, {2, true, 8, 13},    {13, false, 2, 2},
      {8, false, 2, 8},    {51, true, 52, 53}, {53, false, 51, 51}, {52, false, 51, 52},
      {25, true, 25, 28},  {27, true, 27, 30}, {30, false, 30, 27}, {43, true, 43, 44},
      {44, false, 44, 43}, {3, true, 3, 3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.code << (r.flag ? " set" : " clear"));
    EXPECT_EQ(int(functionTypeVariant(FunctionType(r.code), r.flag)), r.variant);
    EXPECT_EQ(int(functionTypeLinked(FunctionType(r.code), r.flag)), r.linked);
  }
}

TEST(FunctionTypes, Predicates) {
  // Collects the accepted codes out of all 256 byte values, so a predicate that accepts one code
  // too many fails as well as one that misses a code.
  auto set = [](bool (*pred)(FunctionType)) {
    std::vector<int> codes;
    for (int c = 0; c < 256; ++c)
      if (pred(FunctionType(c))) codes.push_back(c);
    return codes;
  };
  EXPECT_EQ(set(isLinkedFunctionType), (std::vector<int>{12, 13, 17, 28, 29, 30, 44, 53}));
  EXPECT_EQ(set(isLinkedChannelStepType), (std::vector<int>{28, 29, 30}));
  EXPECT_EQ(set(isTransformerOnOffType), (std::vector<int>{22, 23, 24}));
  EXPECT_EQ(set(isTransposeType), (std::vector<int>{31, 32, 33}));
  EXPECT_EQ(set(isSetVelocityType), (std::vector<int>{40, 41, 42}));
  EXPECT_EQ(set(isControllerOrProgramType), (std::vector<int>{1, 2, 7, 8, 51, 52}));
  for (int k = 0; k < 9; ++k) EXPECT_EQ(isSetSubMode(k), k == 0 || k == 2 || k == 4);
}

TEST(FirmwareGate, ComparesFieldByFieldWithWildcards) {
  struct Row {
    FirmwareVersion current;
    int a, b, c, d;
    bool atLeast;
  };
  const Row rows[] = {
      {{2, 8, 0, 0}, 2, 8, -1, -1, true},  {{3, 0, 0, 0}, 2, 8, -1, -1, true},
      {{2, 7, 9, 9}, 2, 8, -1, -1, false}, {{2, 7, 0, 0}, 2, 7, 0, 1, false},
      {{2, 7, 0, 1}, 2, 7, 0, 1, true},    {{1, 9, 9, 9}, 2, -1, -1, -1, false},
      {{2, 0, 0, 0}, 2, -1, 5, 5, true},   {{2, 6, 0, 1}, 2, 6, 0, -1, true},
      {{-1, 0, 0, 0}, 0, 0, 0, 0, false},
  };
  for (const Row& r : rows) {
    setCurrentFirmware(r.current);
    EXPECT_EQ(deviceFirmwareAtLeast(r.a, r.b, r.c, r.d), r.atLeast)
        << int(r.current.major) << "." << int(r.current.minor) << "." << int(r.current.patch) << "."
        << int(r.current.build) << " vs " << r.a << "." << r.b << "." << r.c << "." << r.d;
  }
  resetDeviceSelection();
}

class DeviceLookups : public zd::test::ModelFixture {};

TEST_F(DeviceLookups, RecordIndexOfOpenBoxesAndMissingOnes) {
  port.addBox(3, 2);   // ZDT2 unit 2
  port.addBox(11, 6);  // ZDN2V2 grey
  // A record index is slot + 7 * model, so model 3 in slot 2 gives 2 + 7 * 3 = 23. Devices are
  // numbered from 0 in the order they were added.
  EXPECT_EQ(settingsIndexOfDevice(0), 23);
  EXPECT_EQ(settingsIndexOfDevice(1), 6 + 7 * 11);
  EXPECT_EQ(productSlotOfDevice(1), 6);
  EXPECT_EQ(typeCodeOfDevice(1), 524);
  EXPECT_EQ(inputCountOfDevice(0), 4);
  EXPECT_EQ(settingsIndexOfDevice(2), -1) << "past the end";
  EXPECT_EQ(settingsIndexOfDevice(-1), -1);
  EXPECT_EQ(settingsIndexOfDevice(255), -1);
  port.setOpen(1, false);
  EXPECT_EQ(settingsIndexOfDevice(1), -1) << "closed";
  // The failure value depends on the lookup: record index and slot give -1, whereas type code and
  // current input give 0.
  EXPECT_EQ(typeCodeOfDevice(1), 0);
  EXPECT_EQ(productSlotOfDevice(1), -1);
  // Byte 1 of a record holds its current input. Device 0 has four inputs, so 3 is the highest
  // value accepted.
  model->table().records[23].bytes[1] = 3;
  EXPECT_EQ(currentInputOfDevice(0), 3);
  EXPECT_EQ(currentInputOfDevice(1), 0);
}

// A record's current input comes from a loaded snapshot or the host's project: a value the box
// has no input for reads as input 0, so it never becomes the editor's current input.
TEST_F(DeviceLookups, CurrentInputOfDeviceStaysInsideTheBoxsInputs) {
  port.addBox(2, 0);  // ZDX: three inputs
  port.addBox(0, 1);  // ZD: one input
  struct Case {
    int device;
    int record;
    uint8_t stored;
    int expected;
  };
  // Record 14 is model 2 in slot 0 and record 1 is model 0 in slot 1. With three inputs 2 is kept
  // and 3 becomes 0, not the nearest valid input; with one input even 1 is out of range.
  const Case cases[] = {{0, 14, 2, 2}, {0, 14, 3, 0}, {0, 14, 200, 0}, {1, 1, 0, 0}, {1, 1, 1, 0}};
  for (const Case& c : cases) {
    model->table().records[c.record].bytes[1] = c.stored;
    EXPECT_EQ(currentInputOfDevice(c.device), c.expected) << int(c.stored);
  }
}

}  // namespace
