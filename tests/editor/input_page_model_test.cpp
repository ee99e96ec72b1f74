// The input page model: which controls each function type, pedal kind and sub-input shows, what
// they say, their ranges, and where the layout puts rows, buttons and fields per pedal kind.
#include "ui/editor/input_page_model.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "device/selection.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/input_page_rules.h"
#include "ui/toolkit/vl_drawtools.h"

namespace zd {
namespace {

using IC = InputControl;

// The layout tests below write their expected alignments with the align:: names, while other code
// may use the kAlign names. Checking the four pairs at compile time stops the build if one set is
// renumbered without the other.
static_assert(align::kTopLeft == kAlignTopLeft && align::kTopCentre == kAlignTop &&
              align::kCentre == kAlignCenter && align::kRightMiddle == kAlignRightMiddle);

// The defaults describe a box that passes the firmware gates tested here and counts as extended,
// so a test overrides just the field it is about. Keep firmware first, because calls such as
// makeBox({c.fw}) fill it by position. Keep the order of the rest too, because designated
// initializers must follow declaration order.
struct BoxSpec {
  FirmwareVersion firmware{2, 9, 4, 0};
  int configVersion = 12;
  int model = 2;
  // With this value the Sensitivity control is shown on kind 0 at the default firmware; with 0 it
  // is hidden, which the layout gate test relies on.
  uint8_t flags = 0x02;
  bool keyboardDisabled = false;
  int channel = 1;
};

// A box as the device link reports it: status word and firmware go through the current-box
// state, so the gates are those deviceFirmwareAtLeast gives.
InputPageBox makeBox(const BoxSpec& spec = {}) {
  // Byte 0 carries the configuration version, byte 2 the model and byte 3 the flags; the bytes
  // without an initializer are zero. The casts keep the low eight bits, so a spec value above 255
  // would wrap.
  const uint8_t words[8] = {uint8_t(spec.configVersion), 0, uint8_t(spec.model), spec.flags};
  setCurrentStatusWords(words);
  setCurrentFirmware(spec.firmware);
  // This flag is a global of its own and not part of the status bytes, so it has to be set
  // separately, before the box is read from the current state.
  highStatusFlag = spec.keyboardDisabled;
  // The box is built after the three writes above and before the two resets below. Moved after the
  // resets it would describe the reset state instead of the spec. The channel is the one value
  // that is passed in directly.
  const InputPageBox box = InputPageBox::ofCurrentBox(spec.channel);
  // Both resets put the shared globals back, so no spec leaks into the next box or the next test.
  // The box returned keeps what it read, which is why tests can hold several boxes at once.
  resetDeviceSelection();
  resetEditorState();
  return box;
}

// A model showing kind k with the three types.
InputPageModel pageFor(int kind, SubInputTypes types, const InputPageBox& box = makeBox()) {
  // The box is set before the input is shown because the configuration consults its firmware gates
  // and model. The three types always travel together, even for kinds that use fewer; tests pass 1
  // for the sub-inputs they don't care about.
  InputPageModel m;
  m.setBox(box);
  m.showInput(kind, types);
  return m;
}

// A control that was never written reads as not shown, so a false here cannot tell "hidden on
// purpose" from "left alone". Tests that need the difference look the control up in the returned
// update instead.
bool isShown(const InputPageModel& m, IC c) { return m.control(c).shown.value_or(false); }
// An unset caption comes back as "?", which keeps it apart from a caption deliberately set to the
// empty string.
std::string captionOf(const InputPageModel& m, IC c) { return m.control(c).caption.value_or("?"); }
// An unset range reads as a default IntRange, so a comparison with an expected range also fails
// when no range was written, provided the expected one is not that default.
IntRange rangeOf(const InputPageModel& m, IC c) { return m.control(c).range.value_or(IntRange{}); }
// Returns the horizontal fraction of the control's centre, or -1 when it has none. Real positions
// are fractions from 0 to 1, so the row tables can use -1 to mean "no centre expected".
double rowX(const InputPageModel& m, IC c) {
  const auto& p = m.control(c).centre;
  return p ? p->fx : -1;
}

// Compares the complete state of two models, pedal view included. The checks are non-fatal, so one
// run names each control that differs rather than stopping at the first.
void expectSameState(const InputPageModel& a, const InputPageModel& b, const std::string& where) {
  for (int i = 0; i < kInputControlCount; ++i) {
    const IC c = static_cast<IC>(i);
    EXPECT_TRUE(a.control(c) == b.control(c)) << where << " control " << nameOfInputControl(c);
  }
  EXPECT_TRUE(a.pedal() == b.pedal()) << where;
}

// ---- the controls and their tags ----------------------------------------------------------------

TEST(InputPageControls, TagsMatchTheirControls) {
  // A tag packs the characters of a name with the first in the highest used byte: 'c' 0x63, 'h'
  // 0x68, 'a' 0x61, 'n' 0x6E give 0x6368616E. A two-letter name such as 'cc' leaves the upper two
  // bytes zero.
  EXPECT_EQ(tagOfInputControl(IC::Channel1), 0x6368616E);   // 'chan'
  EXPECT_EQ(tagOfInputControl(IC::Number1), 0x00006363);    // 'cc'
  EXPECT_EQ(tagOfInputControl(IC::Only127_3), 0x4E4F3033);  // 'NO03'
  // Calibrate has a plain small number instead of a spelled tag, so the spelling check in the loop
  // below has to pass over it.
  EXPECT_EQ(tagOfInputControl(IC::Calibrate), 5);
  EXPECT_EQ(tagOfInputControl(IC::PedalView), 0);
  EXPECT_EQ(tagOfInputControl(IC::Count), 0);
  // No two tagged controls share a tag, and each one's name spells its tag.
  std::vector<int32_t> seen;
  for (int i = 0; i < kInputControlCount; ++i) {
    const IC c = static_cast<IC>(i);
    const int32_t tag = tagOfInputControl(c);
    // Zero means "no tag" and may occur more than once, so such controls stay out of the
    // uniqueness check.
    if (tag == 0) continue;
    for (int32_t other : seen) EXPECT_NE(other, tag) << nameOfInputControl(c);
    seen.push_back(tag);
    if (c == IC::Calibrate) continue;
    uint32_t spelled = 0;
    // Rebuilds the tag from the name, shifting eight bits per character: "cc" goes 0, 0x63,
    // 0x6363. The cast to uint8_t matters where char is signed, since a negative character would
    // otherwise set the upper bits. A name longer than four characters would lose its first ones.
    for (const char* p = nameOfInputControl(c); *p != 0; ++p) spelled = spelled << 8 | uint8_t(*p);
    EXPECT_EQ(static_cast<int32_t>(spelled), tag) << nameOfInputControl(c);
  }
}

// subInputControl takes the first member of a family and a sub-input counted from 1, so 1 returns
// the member itself and 2 and 3 its siblings.
TEST(InputPageControls, SubInputFamiliesAndClampedSubInputs) {
  EXPECT_EQ(subInputControl(IC::Channel1, 2), IC::Channel2);
  EXPECT_EQ(subInputControl(IC::ValueB1, 3), IC::ValueB3);
  EXPECT_EQ(subInputControl(IC::Toggle1, 3), IC::Toggle3);
  EXPECT_EQ(subInputControl(IC::Only127_1, 2), IC::Only127_2);
  // Out-of-range sub-inputs stay inside the family; controls without a family map to themselves.
  EXPECT_EQ(subInputControl(IC::ModeChooser1, 9), IC::ModeChooser3);
  // Clamping works at both ends: 9 gives the third chooser and -4 the first, so a bad sub-input
  // can never select a control of a neighbouring family.
  EXPECT_EQ(subInputControl(IC::ModeChooser1, -4), IC::ModeChooser1);
  EXPECT_EQ(subInputControl(IC::Smooth, 2), IC::Smooth);
  // A control outside the list reads as untouched and cannot be noted.
  InputPageModel m;
  m.noteValue(IC::Count, 1.f);
  EXPECT_FALSE(m.control(IC::Count).shown.has_value());
  // Sub-inputs run from 1 to 3; asking for a fourth must return 0 and not read past the stored
  // codes.
  EXPECT_EQ(m.modeChooserCode(4), 0);
}

// A state keeps a rectangle and a centre as two optional values, and the order of the writes
// decides which survive. A rectangle that only resizes about the centre leaves an earlier centre
// alone, a placed rectangle drops it, and a centre set after a placed rectangle stands beside it.
TEST(InputPageControls, RectAndCentreMergeInWriteOrder) {
  // The point is given as fractions of a named layout rectangle: a quarter of the way across the
  // page area and half way down.
  const PointSpec p{LayoutRef{LayoutRect::PageArea}, 0.25, 0.5};
  ControlState s;
  s.placeCentre(p);
  s.placeRect(RectSpec::aboutCentre(35, 21));  // resizing about the centre keeps the move
  EXPECT_TRUE(s.centre == p);
  s.placeRect(RectSpec::of({LayoutRect::WideSecondBand}));  // a placed rect supersedes it
  EXPECT_FALSE(s.centre.has_value());
  ControlState later;
  later.placeRect(RectSpec::of({LayoutRect::InvertButton, 1, 3}));
  later.placeCentre(p);
  // Before the merge s holds a placed rectangle and no centre. The later state wrote its rectangle
  // first and its centre second, so both survive in it and both must arrive in s. Applying them in
  // the other order would lose the centre.
  s.merge(later);
  EXPECT_EQ(s.rect->from.rect, LayoutRect::InvertButton);
  EXPECT_TRUE(s.centre == p);
}

TEST(InputPageBoxGates, FirmwareGatesFollowTheCurrentBox) {
  struct Case {
    FirmwareVersion fw;
    FirmwareGate gate;
    bool expected;
  };
  const Case cases[] = {
      {{2, 7, 9, 9}, FirmwareGate::V2_8, false},
      {{2, 8, 0, 0}, FirmwareGate::V2_8, true},
      {{2, 8, 0, 9}, FirmwareGate::V2_8_1, false},
      {{2, 8, 6, 2}, FirmwareGate::V2_8_6, true},
      {{2, 8, 6, 2}, FirmwareGate::V2_8_6_3, false},
      {{2, 8, 6, 3}, FirmwareGate::V2_8_6_3, true},
      {{2, 8, 5, 19}, FirmwareGate::V2_8_5_20, false},
      {{2, 8, 5, 20}, FirmwareGate::V2_8_5_20, true},
      {{2, 9, 0, 0}, FirmwareGate::V2_8_6_12, true},
      {{2, 9, 0, 0}, FirmwareGate::V2_9_1, false},
      {{3, 0, 0, 0}, FirmwareGate::V2_9_1, true},
  };
  for (const Case& c : cases) {
    const InputPageBox box = makeBox({c.fw});
    EXPECT_EQ(box.firmwareAtLeast(c.gate), c.expected)
        << int(c.fw.major) << "." << int(c.fw.minor) << "." << int(c.fw.patch) << "."
        << int(c.fw.build) << " gate " << int(c.gate);
  }
  // Configuration version 11 is extended and 10, checked below with the same default model, is
  // not. Being extended is not enough for instances: model 7 offers none.
  const InputPageBox box = makeBox({.configVersion = 11, .model = 7, .keyboardDisabled = true});
  EXPECT_TRUE(box.extended());
  EXPECT_FALSE(box.offersInstances());
  EXPECT_TRUE(box.keyboardDisabled);
  EXPECT_FALSE(makeBox({.configVersion = 10}).extended());
}

// The ends of the rule tables: the last member of each set and the first code past it.
TEST(InputPageRules, TheEndsOfEachTable) {
  using namespace inputpage;
  // The switches and values of a pedal kind are separate counts. Kind 7 has three values and no
  // switches, kind 5 one switch and two values, so neither can be derived from the other.
  struct Count {
    int kind, switches, values;
  };
  for (const Count& c : {Count{0, 0, 1}, Count{1, 1, 1}, Count{3, 2, 2}, Count{5, 1, 2},
                         Count{6, 3, 3}, Count{7, 0, 3}, Count{8, 2, 2}, Count{9, 0, 1}}) {
    // A count of 0 here does not mean that the page hides the switch type controls: kind 7 counts
    // no switches, yet its layout shows switch types 1 and 2.
    EXPECT_EQ(switchCountOfPedalKind(c.kind), c.switches) << c.kind;
    EXPECT_EQ(valueCountOfPedalKind(c.kind), c.values) << c.kind;
  }
  struct Member {
    int code;
    bool channelValued, restricted;  // restricted: no INVERT on a footswitch
    // A per-instance type belongs to a group of three consecutive codes. The base is the group's
    // first code and the instance the distance from it, so 24 splits into 22 and 2, and 33 into 31
    // and 2. A code outside the groups is its own base with instance -1.
    int base, instance;
  };
  const Member members[] = {
      {15, false, true, 15, -1},  {16, true, false, 16, -1},  {20, true, false, 20, -1},
      {21, false, false, 21, -1}, {22, true, false, 22, 0},   {24, true, false, 22, 2},
      {25, true, true, 25, 0},    {27, true, true, 25, 2},    {28, true, true, 28, 0},
      {33, true, true, 31, 2},    {34, false, false, 34, -1}, {39, false, false, 39, -1},
      {40, true, false, 40, 0},   {42, true, false, 40, 2},   {43, false, true, 43, -1},
  };
  for (const Member& m : members) {
    SCOPED_TRACE(m.code);
    EXPECT_EQ(isChannelValuedType(m.code), m.channelValued);
    // Kind 3 applies the restriction, while the two lines after the next show that kinds 0 and 5
    // accept the same codes. A change to the restricted set must therefore keep looking at the
    // kind.
    EXPECT_EQ(modeAllowedForInput(3, m.code), !m.restricted);
    EXPECT_TRUE(modeAllowedForInput(0, m.code));  // every type has INVERT on a rocker pedal
    EXPECT_TRUE(modeAllowedForInput(5, m.code));  // and on an encoder
    EXPECT_EQ(splitInstanceMode(m.code).base, m.base);
    EXPECT_EQ(splitInstanceMode(m.code).instance, m.instance);
  }
}

// The piano pedals show three numbers; the second and third sub-inputs count channels (1..16)
// for the channel types 22..27 and for 16, values (0..127) past them.
TEST(InputPageRules, ThirdValueAndChannelRangesOfTheLaterSubInputs) {
  // Kind 7 with plain types: the second and third numbers of the pedal view have to be switched on
  // explicitly, hence the comparison with true and not just a test for "not hidden".
  const InputPageModel piano = pageFor(7, {1, 1, 1});
  EXPECT_EQ(piano.pedal().value2Shown, true);
  EXPECT_EQ(piano.pedal().value3Shown, true);
  // 22 and 27 are the ends of the channel range and 21 and 28 the codes right outside it, so a
  // bound that is off by one fails here.
  for (const int type : {16, 21, 22, 27, 28}) {
    SCOPED_TRACE(type);
    const IntRange expected =
        type == 16 || (type >= 22 && type <= 27) ? IntRange{1, 16} : IntRange{0, 127};
    const InputPageModel footswitch = pageFor(3, {1, type, 1});
    EXPECT_TRUE(rangeOf(footswitch, IC::ValueA2) == expected);
    EXPECT_TRUE(rangeOf(footswitch, IC::ValueB2) == expected);
    // The third sub-input is tried on kind 6 because kind 3 has only two; there the third type
    // would configure nothing.
    const InputPageModel three = pageFor(6, {1, 1, type});
    EXPECT_TRUE(rangeOf(three, IC::ValueA3) == expected);
    EXPECT_TRUE(rangeOf(three, IC::ValueB3) == expected);
  }
}

// ---- every combination
// ----------------------------------------------------------------------------

// Every function type (and codes no box should send) on every pedal kind (and kinds out of range),
// on each sub-input: the page is the same each time, a repeated operation changes nothing, no
// range is inverted, and a third sub-input exists only on the three-column kinds.
TEST(InputPageSweep, EveryTypeKindAndSubInputIsStableAndSafe) {
  std::vector<int> types;
  // Runs from one below to one above the codes 1..57, so the fallback rows are entered from both
  // sides.
  for (int ft = 0; ft <= 58; ++ft) types.push_back(ft);
  // 127 and 255 still fit in a byte; 256, 300 and -7 do not. If a code were narrowed to a byte on
  // the way, 256 would turn into 0 and 300 into 44 and pick up another type's rows.
  for (int ft : {127, 255, 256, 300, -7}) types.push_back(ft);
  // One box with the default firmware and one of model 0 with firmware 2.5, so the sweep runs
  // through both outcomes of the version gates.
  const InputPageBox boxes[] = {makeBox(), makeBox({.firmware = {2, 5, 0, 0}, .model = 0})};
  for (const InputPageBox& box : boxes) {
    for (int kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 200, -1}) {
      for (int sub = 1; sub <= 3; ++sub) {
        for (int ft : types) {
          // The two sub-inputs that are not being swept stay at type 1, so a failure points at the
          // one named in the message.
          SubInputTypes t{1, 1, 1};
          (sub == 1 ? t.first : sub == 2 ? t.second : t.third) = ft;
          const std::string where = "kind " + std::to_string(kind) + " sub-input " +
                                    std::to_string(sub) + " type " + std::to_string(ft);
          // Two fresh models get the same box and input and must return equal updates. A
          // difference would mean that the result depends on something other than its arguments,
          // such as a value left uninitialised.
          InputPageModel a, b;
          a.setBox(box);
          b.setBox(box);
          const InputPageUpdate ua = a.showInput(kind, t);
          const InputPageUpdate ub = b.showInput(kind, t);
          ASSERT_TRUE(ua == ub) << where;
          for (const ControlState& c : ua.controls) {
            // An update may only name real controls. The count is one past the last valid one, and
            // the caller would have no view to apply it to.
            ASSERT_LT(static_cast<int>(c.control), kInputControlCount) << where;
            if (c.range) {
              EXPECT_LE(c.range->minimum, c.range->maximum) << where;
            }
          }
          // The same operation again leaves the page as it was.
          InputPageUpdate again;
          if (sub == 1) again = a.configureInputPanel(ft);
          if (sub == 2) again = a.configureInputPanel2(ft);
          if (sub == 3) again = a.configureInputPanel3(ft);
          // The copy is taken after the operation has already been repeated once on the first
          // model, then runs it again. The comparison is thus between one repetition and two,
          // which must not differ.
          InputPageModel c = a;
          if (sub == 1) c.configureInputPanel(ft);
          if (sub == 2) c.configureInputPanel2(ft);
          if (sub == 3) c.configureInputPanel3(ft);
          expectSameState(a, c, where);
          // Kinds 6 and 7 are the ones with a third column. Elsewhere configuring sub-input 3 has
          // to return an update with nothing in it, not one that writes hidden controls.
          if (sub == 3 && kind != 6 && kind != 7) {
            EXPECT_TRUE(again.empty()) << where;
          }
        }
      }
    }
  }
}

// ---- sub-input 1 by function type -------------------------------------------------------------

struct Row1Case {
  int ft, kind;
  bool channel, number, valueA, valueB;
  // Captions are expected for hidden fields too. A type that hides a field can still write its
  // caption, or leave the one it had, and the table records which text remains.
  const char *numberCaption, *aCaption, *bCaption;
  // One range serves both value fields; the test compares value A and value B with it, whether
  // they are shown or not.
  IntRange values;
};

TEST(InputPageSubInput1, FieldsCaptionsAndRangesByType) {
  const Row1Case cases[] = {
      // Control Change: values only for switches.
      {1, 0, true, true, false, false, "CC", "VALUE 1", "VALUE 2", {0, 127}},
      {1, 3, true, true, true, true, "CC", "VALUE 1", "VALUE 2", {0, 127}},
      // Program Change: the encoder calls its values MIN / MAX.
      {2, 3, true, false, true, true, "CC", "PROG 1", "PROG 2", {0, 127}},
      {2, 5, true, false, true, true, "CC", "MIN", "MAX", {0, 127}},
      // Notes: the number is the note, value B the velocity; value A keeps its caption.
      {3, 3, true, true, false, true, "NOTE", "MIN", "VELOCITY", {0, 127}},
      {4, 0, true, false, false, false, "CC", "MIN", "MAX", {0, 16383}},
      {9, 3, true, false, true, true, "CC", "CC 1", "CC 2", {0, 127}},
      {14, 3, false, false, false, false, "CC", "MIN", "MAX", {0, 127}},
      {16, 3, false, false, true, true, "CC", "MIN", "MAX", {1, 16}},
      // Channel Jump's values are hidden; only the channel-step types keep 1..16.
      {20, 3, true, false, false, false, "CC", "MIN", "MAX", {0, 127}},
      {26, 0, false, false, true, true, "CC", "MIN", "MAX", {1, 16}},
      {49, 0, true, true, true, true, "PARAM", "MIN", "MAX", {0, 16383}},
      {54, 3, true, true, true, true, "CC", "VALUE 1", "VALUE 2", {0, 16383}},
      {56, 3, false, false, false, false, "CC", "MIN", "MAX", {0, 127}},
      // Codes outside 1..57 take the "any other" rows.
      {0, 3, true, true, true, true, "CC", "MIN", "MAX", {0, 127}},
      {58, 0, true, true, true, true, "CC", "MIN", "MAX", {0, 127}},
      {300, 3, true, true, true, true, "CC", "MIN", "MAX", {0, 127}},
      {-7, 8, true, true, true, true, "CC", "MIN", "MAX", {0, 127}},
  };
  for (const Row1Case& c : cases) {
    // Only the first sub-input varies. The other two stay at type 1, so a result cannot come from
    // a linked or special second type.
    const InputPageModel m = pageFor(c.kind, {c.ft, 1, 1});
    const std::string where = "type " + std::to_string(c.ft) + " kind " + std::to_string(c.kind);
    EXPECT_EQ(isShown(m, IC::Channel1), c.channel) << where;
    EXPECT_EQ(isShown(m, IC::Number1), c.number) << where;
    EXPECT_EQ(isShown(m, IC::ValueA1), c.valueA) << where;
    EXPECT_EQ(isShown(m, IC::ValueB1), c.valueB) << where;
    EXPECT_EQ(captionOf(m, IC::Number1), c.numberCaption) << where;
    EXPECT_EQ(captionOf(m, IC::ValueA1), c.aCaption) << where;
    EXPECT_EQ(captionOf(m, IC::ValueB1), c.bCaption) << where;
    EXPECT_TRUE(rangeOf(m, IC::ValueA1) == c.values) << where;
    EXPECT_TRUE(rangeOf(m, IC::ValueB1) == c.values) << where;
  }
}

// The width of the fields follows the size of the numbers: 16383 needs five characters and a
// smaller font, 127 needs three. Curve, rate and the pedal view's first value have to change
// together with the fields, or they would show one scale and edit another.
TEST(InputPageSubInput1, WideAndChannelStepTypesResizeFieldsCurveAndRate) {
  const InputPageModel nrpn = pageFor(0, {49, 1, 1});
  EXPECT_EQ(nrpn.control(IC::ValueA1).maxChars, 5);
  EXPECT_EQ(nrpn.control(IC::ValueB1).editFontSize, 9.f);
  EXPECT_TRUE(rangeOf(nrpn, IC::CurveEditor) == (IntRange{0, 16383}));
  // The wide rate range is the plain one times 129, the ratio of 16383 to 127: 1 becomes 129 and
  // 800 becomes 103200.
  EXPECT_TRUE(rangeOf(nrpn, IC::Rate) == (IntRange{129, 103200}));
  EXPECT_TRUE(nrpn.pedal().ranges[0] == (IntRange{0, 16383}));

  const InputPageModel cc = pageFor(0, {1, 1, 1});
  EXPECT_EQ(cc.control(IC::ValueA1).maxChars, 3);
  EXPECT_EQ(cc.control(IC::ValueA1).editFontSize, 12.f);
  EXPECT_TRUE(rangeOf(cc, IC::CurveEditor) == (IntRange{0, 127}));
  EXPECT_TRUE(rangeOf(cc, IC::Rate) == (IntRange{1, 800}));

  // Channel steps: curve and values 1..16; the three-column kinds use the smaller font.
  const InputPageModel step = pageFor(6, {25, 1, 1});
  EXPECT_TRUE(rangeOf(step, IC::CurveEditor) == (IntRange{1, 16}));
  EXPECT_EQ(step.control(IC::ValueA1).editFontSize, 10.f);
  EXPECT_TRUE(step.pedal().ranges[0] == (IntRange{1, 16}));
}

// On a continuous pedal the hi-hat type borrows the value fields of sub-input 2 for its PEDAL and
// SPLASH notes, and hides Smooth and Rate. TIME arrives with firmware 2.8.0 and TRIP with 2.8.1.
TEST(InputPageSubInput1, HihatOnAContinuousPedal) {
  struct Case {
    FirmwareVersion fw;
    bool timeSet, tripSet;
  };
  for (const Case& c : {Case{{2, 7, 0, 0}, false, false}, Case{{2, 8, 0, 0}, true, false},
                        Case{{2, 8, 1, 0}, true, true}}) {
    InputPageModel m;
    m.setBox(makeBox({c.fw}));
    // Layout and configuration run separately here, unlike in showInput, so the update kept below
    // holds only what the function type wrote and nothing that came from the layout.
    m.layoutInputControls(2);
    const InputPageUpdate u = m.configureInputPanel(10);
    for (IC shown : {IC::HihatMinimum, IC::Weight, IC::ValueA2, IC::ValueB2}) {
      EXPECT_TRUE(isShown(m, shown)) << nameOfInputControl(shown);
    }
    EXPECT_FALSE(isShown(m, IC::Smooth));
    EXPECT_FALSE(isShown(m, IC::Rate));
    EXPECT_EQ(captionOf(m, IC::ValueA2), "PEDAL");
    EXPECT_EQ(captionOf(m, IC::ValueB2), "SPLASH");
    EXPECT_EQ(m.control(IC::ValueA2).noteNames, true);
    EXPECT_EQ(m.control(IC::ValueB2).noteNames, true);
    EXPECT_EQ(m.control(IC::CurveEditor).hihatMode, true);
    // TIME and TRIP are left alone on older firmware.
    const ControlState* time = u.find(IC::Time);
    const ControlState* trip = u.find(IC::TripSlider);
    // A control missing from the update counts as not set, the same as one written as hidden. The
    // pointer has to be tested first because find returns null for a control that was not written.
    EXPECT_EQ(time != nullptr && time->shown == true, c.timeSet);
    EXPECT_EQ(trip != nullptr && trip->shown == true, c.tripSet);
  }
  // On a switch kind the hi-hat type shows none of it.
  const InputPageModel sw = pageFor(3, {10, 1, 1});
  EXPECT_FALSE(isShown(sw, IC::HihatMinimum));
  // The flag must be written as false, not merely left unset, or the curve of an input that showed
  // the hi-hat before would stay in that mode.
  EXPECT_EQ(sw.control(IC::CurveEditor).hihatMode, false);
}

// The flag has three outcomes: shown, hidden and left alone. On firmware 2.8.3 type 10 leaves it
// untouched for model 2 but writes false for model 1, so treating "unset" as "hidden" would blank
// a curve that should keep its state.
TEST(InputPageSubInput1, CurveDisplayFlagByFirmwareAndModel) {
  struct Case {
    FirmwareVersion fw;
    int model, kind, ft;
    std::optional<bool> expected;  // unset: left alone
  };
  const Case cases[] = {
      {{2, 8, 5, 0}, 2, 0, 11, false},  // Note Mode hides the curve before 2.8.6.12
      {{2, 8, 6, 12}, 2, 0, 11, true},
      {{2, 8, 5, 0}, 2, 3, 1, false},  // switch kinds never show it
      {{2, 8, 3, 0}, 2, 0, 10, std::nullopt},
      {{2, 8, 3, 0}, 1, 0, 10, false},  // older models: shown exactly for plain types
      {{2, 7, 0, 0}, 2, 0, 1, true},
  };
  for (const Case& c : cases) {
    InputPageModel m;
    m.setBox(makeBox({.firmware = c.fw, .model = c.model}));
    m.layoutInputControls(c.kind);
    const InputPageUpdate u = m.configureInputPanel(c.ft);
    const ControlState* curve = u.find(IC::CurveEditor);
    // The curve's entry has to be in the update even where its flag is unset. The assertion also
    // guards the dereference in the next line.
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->curveShown, c.expected) << "type " << c.ft << " model " << c.model;
  }
}

TEST(InputPageSubInput1, DualCcLatchingWarningAndOnly127) {
  struct Case {
    FirmwareVersion fw;
    float switchType, toggle;
    bool warning, only127;
  };
  const Case cases[] = {
      {{2, 8, 6, 3}, 0.f, 0.f, true, true},
      {{2, 8, 6, 3}, 1.f, 0.f, false, true},
      {{2, 8, 6, 3}, 1.f, 1.f, false, false},
      {{2, 8, 6, 2}, 1.f, 0.f, false, false},
  };
  for (const Case& c : cases) {
    InputPageModel m;
    m.setBox(makeBox({c.fw}));
    // The switch type and toggle values are noted before the input is shown, because the
    // configuration reads them to decide on the warning and on ONLY 127. Noted afterwards, they
    // would come too late for this update.
    m.noteValue(IC::SwitchType1, c.switchType);
    m.noteValue(IC::Toggle1, c.toggle);
    m.showInput(3, {9, 1, 1});
    EXPECT_EQ(isShown(m, IC::LatchingWarning1), c.warning) << c.switchType << " " << c.toggle;
    EXPECT_EQ(isShown(m, IC::Only127_1), c.only127) << c.switchType << " " << c.toggle;
  }
}

// Type 12 links the two switches and 13 does not. While linked, the second sub-input's controls
// are hidden, so leaving the linked type has to configure them again within the same update.
TEST(InputPageSubInput1, LeavingALinkedTypeReconfiguresTheSecondSubInput) {
  InputPageModel m = pageFor(3, {12, 3, 1});
  EXPECT_EQ(m.lastConfiguredFunctionType(), 12);
  const InputPageUpdate to13 = m.configureInputPanel(13);
  EXPECT_NE(to13.find(IC::ModeChooser2), nullptr);  // the second sub-input ran again
  // The call above passes only the first type. The caption belongs to type 3, which the model has
  // kept for the second sub-input since the page was first shown.
  EXPECT_EQ(to13.find(IC::ModeButton2)->caption, "Note On / Off");
  const InputPageUpdate to12 = m.configureInputPanel(12);
  // Going back to the linked type must not run the second sub-input: its chooser is absent from
  // the update, and the controls are hidden by the first sub-input's own configuration.
  EXPECT_EQ(to12.find(IC::ModeChooser2), nullptr);
  // A linked first sub-input takes the whole band and hides the second's controls.
  EXPECT_EQ(m.control(IC::ModeButton1).rect->from.rect, LayoutRect::WideSecondBand);
  EXPECT_FALSE(isShown(m, IC::ModeButton2));
  EXPECT_EQ(m.control(IC::Link).value, 1.f);
  EXPECT_EQ(m.pedal().singleValue, true);
}

// Link and '+ / -' are offered independently: types 26 and 53 can be linked but have no '+ / -'
// button. Type 7 shows the button pressed and type 1 released, so the value, not the visibility,
// tells the two apart.
TEST(InputPageSubInput1, LinkAndIncDecOnAFootswitch) {
  struct Case {
    int ft;
    bool link, incDec;
    float incDecValue;
  };
  const Case cases[] = {{1, true, true, 0.f},   {7, true, true, 1.f},   {3, false, false, 0.f},
                        {9, false, false, 0.f}, {26, true, false, 0.f}, {53, true, false, 0.f}};
  for (const Case& c : cases) {
    const InputPageModel m = pageFor(3, {c.ft, 1, 1});
    EXPECT_EQ(isShown(m, IC::Link), c.link) << c.ft;
    EXPECT_EQ(isShown(m, IC::IncDec1), c.incDec) << c.ft;
    EXPECT_EQ(m.value(IC::IncDec1), c.incDecValue) << c.ft;
  }
  // The sustain pedal's one switch uses the second '+ / -' button.
  const InputPageModel sustain = pageFor(1, {8, 1, 1});
  EXPECT_FALSE(isShown(sustain, IC::IncDec1));
  EXPECT_TRUE(isShown(sustain, IC::IncDec2));
  EXPECT_EQ(sustain.value(IC::IncDec2), 1.f);
  // Names the sub-input that the second '+ / -' button acts on: the first on the sustain pedal,
  // which has a single switch, and the second on a footswitch. A handler that assumed 2 would
  // change the wrong type on the sustain pedal.
  EXPECT_EQ(sustain.incDecSecondSubInput(), 1);
  EXPECT_EQ(pageFor(3, {1, 1, 1}).incDecSecondSubInput(), 2);
}

TEST(InputPageSubInput1, KeystrokesPedalValueAndModeCaption) {
  const InputPageModel keys =
      pageFor(3, {15, 1, 1}, makeBox({.keyboardDisabled = true, .channel = 5}));
  EXPECT_TRUE(isShown(keys, IC::Key0));
  EXPECT_TRUE(isShown(keys, IC::Key1));
  // The warning needs both the key stroke type and a box that reports its keyboard as disabled,
  // which is why this box sets that field.
  EXPECT_TRUE(isShown(keys, IC::KeyboardWarning1));
  EXPECT_TRUE(keys.control(IC::Key1).rect->from ==
              (LayoutRef{LayoutRect::KeystrokeIcon, 0, 3, 15, 1}));
  EXPECT_EQ(keys.pedal().valueDisplay, false);

  const InputPageModel channel = pageFor(0, {16, 1, 1}, makeBox({.channel = 5}));
  // The channel is scaled over 1..16 to a fraction: channel 5 gives (5 - 1) / 15, which is 4/15.
  // Dividing by 16 or forgetting the offset would miss the ends of the scale.
  EXPECT_FLOAT_EQ(*channel.pedal().values[0], 4 / 15.f);
  EXPECT_EQ(captionOf(channel, IC::ModeButton1), "Set Transformer MIDI Channel");
  // The same type 16 has another name on a switch than on a continuous pedal, so a caption must be
  // looked up by kind and type together.
  EXPECT_EQ(captionOf(pageFor(3, {16, 1, 1}), IC::ModeButton1), "Transformer Channel Inc / Dec");
  // A type without a name leaves the MODE button empty.
  EXPECT_EQ(captionOf(pageFor(3, {58, 1, 1}), IC::ModeButton1), "");
}

// ---- instances ----------------------------------------------------------------------------------

TEST(InputPageInstances, SelectorsOnlyOnExtendedBoxesOtherThanModels4And7) {
  // Three things must agree before a selector appears: an extended configuration version and a
  // model that offers instances, on a type that has them. Version 10 fails the first condition
  // with an otherwise suitable model, and models 4 and 7 fail the second with a new enough
  // version.
  struct Case {
    int configVersion, model;
    bool shown;
  };
  for (const Case& c : {Case{12, 2, true}, Case{12, 4, false}, Case{12, 7, false},
                        Case{10, 2, false}, Case{12, 1, false}}) {
    const InputPageBox box = makeBox({.configVersion = c.configVersion, .model = c.model});
    for (int sub = 1; sub <= 3; ++sub) {
      SubInputTypes t{1, 1, 1};
      (sub == 1 ? t.first : sub == 2 ? t.second : t.third) = 16;
      // The third sub-input needs kind 6; the first two are tried on the footswitch, kind 3.
      const InputPageModel m = pageFor(sub == 3 ? 6 : 3, t, box);
      const IC values = subInputControl(IC::ValueA1, sub);
      EXPECT_EQ(isShown(m, subInputControl(IC::Instance1, sub)), c.shown)
          << "model " << c.model << " sub-input " << sub;
      // Range and caption are the same whether or not the selector is shown, so a box without
      // instances still edits channels 1..16.
      EXPECT_TRUE(rangeOf(m, values) == (IntRange{1, 16})) << sub;
      EXPECT_EQ(captionOf(m, values), "MIN") << sub;
    }
  }
  // A per-instance type selects its instance and the chooser keeps the group's first code.
  const InputPageModel m = pageFor(3, {27, 1, 1});
  // 27 is the third of the group 25..27: the selector gets 27 - 25 = 2 and the chooser 25. Code 45
  // lies past the last group, 40..42, and so has no instance.
  EXPECT_EQ(m.control(IC::Instance1).code, 2);
  EXPECT_EQ(m.modeChooserCode(1), 25);
  EXPECT_EQ(inputpage::splitInstanceMode(45).instance, -1);
}

// ---- sub-inputs 2 and 3, switch types, INVERT and TOGGLE --------------------------------------

TEST(InputPageSubInput2, FieldsByTypeBesideAnUnlinkedFirst) {
  struct Case {
    int ft;
    bool channel, number, valueA, valueB, invert;
    const char *numberCaption, *aCaption, *bCaption;
  };
  const Case cases[] = {
      {1, true, true, true, true, true, "CC", "VALUE 1", "VALUE 2"},
      {2, true, false, true, true, true, "CC", "PROG 1", "PROG 2"},
      {3, true, true, false, true, true, "NOTE", "MIN", "VELOCITY"},
      {8, true, false, true, true, false, "CC", "MIN", "MAX"},
      {14, false, false, false, false, false, "CC", "MIN", "MAX"},
      {25, false, false, true, true, false, "CC", "MIN", "MAX"},
      {22, false, false, false, false, true, "CC", "MIN", "MAX"},
      {57, false, false, false, false, false, "CC", "MIN", "MAX"},
  };
  for (const Case& c : cases) {
    // Type 1 on the first switch is not a linked type, so the second sub-input is configured in
    // full. Compare type 25 with 22 in the table: one shows its values and no INVERT, the other
    // INVERT and no values.
    const InputPageModel m = pageFor(3, {1, c.ft, 1});
    const std::string where = "type " + std::to_string(c.ft);
    EXPECT_EQ(isShown(m, IC::Channel2), c.channel) << where;
    EXPECT_EQ(isShown(m, IC::Number2), c.number) << where;
    EXPECT_EQ(isShown(m, IC::ValueA2), c.valueA) << where;
    EXPECT_EQ(isShown(m, IC::ValueB2), c.valueB) << where;
    EXPECT_EQ(isShown(m, IC::Invert2), c.invert) << where;
    EXPECT_EQ(captionOf(m, IC::Number2), c.numberCaption) << where;
    EXPECT_EQ(captionOf(m, IC::ValueA2), c.aCaption) << where;
    EXPECT_EQ(captionOf(m, IC::ValueB2), c.bCaption) << where;
  }
  EXPECT_EQ(pageFor(3, {1, 3, 1}).control(IC::Number2).noteNames, true);
  EXPECT_TRUE(isShown(pageFor(3, {1, 57, 1}), IC::SysEx2));
  EXPECT_EQ(pageFor(3, {1, 19, 1}).pedal().value2Shown, false);
}

// Two different reasons end the second sub-input's configuration early. The sustain pedal has no
// second switch at all, so its value fields are not written. On a linked footswitch the MODE
// button is still captioned before the stop, and only the fields after it are skipped.
TEST(InputPageSubInput2, StopsEarlyOnKindsWithoutASecondAndWhileLinked) {
  InputPageModel sustain;
  sustain.setBox(makeBox());
  sustain.layoutInputControls(1);
  EXPECT_EQ(sustain.configureInputPanel2(1).find(IC::ValueA2), nullptr);
  InputPageModel linked = pageFor(3, {12, 1, 1});
  const InputPageUpdate u = linked.configureInputPanel2(3);
  EXPECT_NE(u.find(IC::ModeButton2), nullptr);  // its caption still follows the chooser
  EXPECT_EQ(u.find(IC::Number2), nullptr);
}

// TOGGLE needs a momentary switch and a type that can toggle. The encoder is the exception to the
// first condition: kind 5 shows it even though the switch type applied is latching.
TEST(InputPageSwitchTypes, ToggleTwoByKindAndSwitchType) {
  struct Case {
    int kind;
    bool momentary;
    int ft;
    bool toggle;
  };
  const Case cases[] = {
      {1, true, 1, false},  // the sustain pedal has no second sub-input
      {3, true, 1, true},  {3, false, 1, false}, {3, true, 7, false},  // not toggle-capable
      {5, false, 2, true},  // the encoder always acts momentarily
      {8, true, 9, true},   // Dual CC on an extended box
      {0, true, 1, false},
  };
  for (const Case& c : cases) {
    InputPageModel m = pageFor(c.kind, {1, c.ft, 1});
    // The switch type is applied after the page is shown, as when the user changes it, so the
    // visibility of TOGGLE has to be worked out again here from the type the model already holds.
    m.applySwitchType2(c.momentary);
    EXPECT_EQ(isShown(m, IC::Toggle2), c.toggle) << "kind " << c.kind << " type " << c.ft;
    // The value is stored as 1 for momentary and 0 for latching even on kinds where TOGGLE stays
    // hidden, so it is right when another kind is shown later.
    EXPECT_EQ(m.value(IC::SwitchType2), c.momentary ? 1.f : 0.f);
  }
  // A latching switch sending Dual Key Stroke warns.
  InputPageModel keys = pageFor(3, {15, 1, 1});
  keys.applySwitchType1(false);
  EXPECT_TRUE(isShown(keys, IC::LatchingWarning1));
  keys.applySwitchType1(true);
  EXPECT_FALSE(isShown(keys, IC::LatchingWarning1));
}

// INVERT depends on both the kind and the type: type 7 has INVERT 1 on kind 0 and not on kind 3,
// while INVERT 2 beside it, with type 1, stays.
TEST(InputPageSwitchTypes, InvertAndToggleRefreshByKind) {
  struct Case {
    int kind;
    SubInputTypes types;
    bool invert1, invert2, invert3, toggle1, toggle3;
  };
  const Case cases[] = {
      {0, {1, 1, 1}, true, false, false, false, false},
      {0, {7, 1, 1}, true, false, false, false, false},  // Inc / Dec inverts on a pedal
      {3, {7, 1, 1}, false, true, false, false, false},  // Inc / Dec neither inverts nor toggles
      {5, {1, 1, 1}, false, true, false, true, false},
      {6, {1, 9, 3}, true, false, true, true, true},
      {7, {1, 1, 9}, true, true, false, true, false},  // TOGGLE 3 never on the piano pedals
  };
  for (const Case& c : cases) {
    InputPageModel m = pageFor(c.kind, c.types);
    // All three switches are made momentary first. A TOGGLE that is still hidden afterwards is
    // hidden by its kind or type and not by a latching switch.
    for (IC s : {IC::SwitchType1, IC::SwitchType2, IC::SwitchType3}) m.noteValue(s, 1.f);
    m.refreshInvertToggleButtons(c.types);
    const std::string where = "kind " + std::to_string(c.kind);
    EXPECT_EQ(isShown(m, IC::Invert1), c.invert1) << where;
    EXPECT_EQ(isShown(m, IC::Invert2), c.invert2) << where;
    EXPECT_EQ(isShown(m, IC::Invert3), c.invert3) << where;
    EXPECT_EQ(isShown(m, IC::Toggle1), c.toggle1) << where;
    EXPECT_EQ(isShown(m, IC::Toggle3), c.toggle3) << where;
  }
  // TOGGLE on hides INVERT of that switch.
  InputPageModel m = pageFor(3, {1, 1, 1});
  m.noteValue(IC::Toggle1, 1.f);
  m.refreshInvertToggleButtons({1, 1, 1});
  EXPECT_FALSE(isShown(m, IC::Invert1));
  EXPECT_TRUE(inputpage::modeAllowedForInput(5, 7));
  EXPECT_FALSE(inputpage::modeAllowedForInput(3, 44));
}

// The same configuration call gives an empty update on kind 0 and a full one on kinds 6 and 7. The
// larger part then reuses one model, so a later type has to undo what the earlier one showed.
TEST(InputPageSubInput3, OnlyOnThreeColumnKinds) {
  InputPageModel pedal;
  pedal.setBox(makeBox());
  pedal.layoutInputControls(0);
  EXPECT_TRUE(pedal.configureInputPanel3(1).empty());

  // The piano pedals hide TOGGLE 3 whatever switch type 3 says.
  InputPageModel piano = pageFor(7, {1, 1, 1});
  piano.noteValue(IC::SwitchType3, 1.f);
  piano.configureInputPanel3(1);
  EXPECT_FALSE(isShown(piano, IC::Toggle3));

  // A channel step on the third sub-input leaves the second's fields where they are and sets
  // the pedal view's third value.
  InputPageModel three = pageFor(6, {1, 1, 1}, makeBox({.channel = 16}));
  const InputPageUpdate u = three.configureInputPanel3(26);
  EXPECT_EQ(u.find(IC::ValueA2), nullptr);
  EXPECT_EQ(u.find(IC::ValueB2), nullptr);
  EXPECT_TRUE(u.pedal.ranges[2] == (IntRange{1, 16}));
  // Channel 16 is the top of 1..16: (16 - 1) / 15 = 1. The range and value go to index 2, the
  // third sub-input, and index 1 must stay unset so that the second number is not overwritten.
  EXPECT_FLOAT_EQ(*u.pedal.values[2], 1.f);
  EXPECT_FALSE(u.pedal.ranges[1].has_value());
  // Type 26 is the second code of the group that starts at 25, so its instance is 26 - 25 = 1.
  EXPECT_EQ(three.control(IC::Instance3).code, 1);
  EXPECT_TRUE(isShown(three, IC::ValueA3));
  EXPECT_FALSE(isShown(three, IC::Channel3));
  // Notes: value A hidden, number captioned NOTE.
  three.configureInputPanel3(3);
  EXPECT_FALSE(isShown(three, IC::ValueA3));
  EXPECT_EQ(captionOf(three, IC::Number3), "NOTE");
  EXPECT_EQ(captionOf(three, IC::ValueB3), "VELOCITY");
  // ONLY 127 3 needs no firmware.
  InputPageModel old = pageFor(6, {1, 1, 9}, makeBox({.firmware = {2, 5, 0, 0}}));
  EXPECT_TRUE(isShown(old, IC::Only127_3));
  EXPECT_FALSE(isShown(old, IC::Only127_1));
}

// ---- layout by pedal kind
// -------------------------------------------------------------------------

TEST(InputPageLayout, RowsFieldSizeAndBandPerKind) {
  struct Case {
    int kind;
    // Expected horizontal fractions, with two markers: -1 means that the layout sets no centre,
    // and -2 that the centre lies on the body rectangle instead of the page area, where only the
    // rectangle is compared.
    std::vector<double> rows;  // chan, cc, min1, max1, chn2, cc2, min2, max2 after the layout
    bool compact;
    LayoutRect modeButton1;
    int modeList1, modeList3;
  };
  // Eight equal columns have their centres at odd sixteenths: the first at 1/16, the second at
  // 3/16. The three-column kinds have twelve columns, hence odd twenty-fourths.
  const double s = 1 / 16.;
  const double t = 1 / 24.;
  constexpr LayoutRect wide = LayoutRect::WideSecondBand, left = LayoutRect::LeftSecondBand,
                       third = LayoutRect::SecondBandThird;
  const Case cases[] = {
      {0, {9 * s, -1, -1, -1, 8 * s, 8 * s, -2, -2}, false, wide, 0, -1},
      {1, {5 * s, 5 * s, 9 * s, 13 * s, 8 * s, 8 * s, 13 * s, 15 * s}, false, wide, 1, -1},
      {3, {1 * s, 7 * s, 9 * s, 11 * s, 9 * s, 11 * s, 13 * s, 15 * s}, false, left, 3, -1},
      {5, {1 * s, 7 * s, 9 * s, 11 * s, 9 * s, 11 * s, 13 * s, 15 * s}, false, left, 5, -1},
      {6, {1 * t, 3 * t, 5 * t, 7 * t, 9 * t, 11 * t, 13 * t, 15 * t}, true, third, 6, 6},
      // The piano pedals' first chooser lists the footswitch's modes.
      {7, {1 * t, 3 * t, 5 * t, 7 * t, 9 * t, 11 * t, 13 * t, 15 * t}, true, third, 3, 7},
      {200, {9 * s, -1, -1, -1, 8 * s, 8 * s, 13 * s, 15 * s}, false, wide, 200, -1},
  };
  const IC fields[] = {IC::Channel1, IC::Number1, IC::ValueA1, IC::ValueB1,
                       IC::Channel2, IC::Number2, IC::ValueA2, IC::ValueB2};
  for (const Case& c : cases) {
    InputPageModel m;
    m.setBox(makeBox());
    const InputPageUpdate u = m.layoutInputControls(c.kind);
    const std::string where = "kind " + std::to_string(c.kind);
    for (int i = 0; i < 8; ++i) {
      const auto& centre = m.control(fields[i]).centre;
      if (c.rows[i] == -1) {
        EXPECT_FALSE(centre.has_value()) << where << " " << nameOfInputControl(fields[i]);
      } else if (c.rows[i] == -2) {
        EXPECT_EQ(centre->in.rect, LayoutRect::BodyRect) << where;
      } else {
        ASSERT_TRUE(centre.has_value()) << where << " " << nameOfInputControl(fields[i]);
        // The tolerance is needed because 1/24 has no exact binary form, so multiples computed in
        // a different order can differ in the last bits.
        EXPECT_NEAR(centre->fx, c.rows[i], 1e-12) << where << " " << nameOfInputControl(fields[i]);
        EXPECT_EQ(centre->in.rect, LayoutRect::PageArea);
        // Channel 2 and number 2 of the one-row kinds sit out of the way at (0.5, 0.9).
        EXPECT_NEAR(centre->fy, c.rows[i] == 0.5 ? 0.9 : static_cast<double>(0.114f), 1e-12);
      }
    }
    const ControlState& chan = m.control(IC::Channel3);
    // Channel 3 stands in for the field size here even on kinds that never show it, because the
    // layout sizes the third column too. The compact size is 35 by 21, against 50 by 30 for the
    // other kinds.
    EXPECT_DOUBLE_EQ(chan.rect->width, c.compact ? 35 : 50) << where;
    EXPECT_DOUBLE_EQ(chan.rect->height, c.compact ? 21 : 30) << where;
    EXPECT_EQ(chan.editFontSize, c.compact ? 10.f : 12.f) << where;
    EXPECT_EQ(chan.captionFontSize, c.compact ? 7.f : 9.f) << where;
    EXPECT_EQ(m.control(IC::ModeButton2).captionFontSize, c.compact ? 8.f : 10.f) << where;
    EXPECT_EQ(m.control(IC::ModeButton1).rect->from.rect, c.modeButton1) << where;
    EXPECT_EQ(u.requests.modeList[0], c.modeList1) << where;
    // Kinds without a third column must leave the third mode list unrequested, which value_or
    // turns into the -1 of the table.
    EXPECT_EQ(u.requests.modeList[2].value_or(-1), c.modeList3) << where;
    EXPECT_EQ(u.requests.inputLayout, c.kind);
    EXPECT_TRUE(u.requests.redrawSoon);
    EXPECT_EQ(m.pedal().pedalKind, c.kind);
    // The chooser takes the kind as a fraction of 127 and is not clamped: the out-of-range kind
    // 200 gives about 1.57.
    EXPECT_FLOAT_EQ(*m.control(IC::PedalChooser).value, c.kind / 127.f);
  }
  // The continuous second row sits on the body at (0.4, 0.51) and (0.4, 0.6).
  InputPageModel ribbon;
  ribbon.layoutInputControls(4);
  EXPECT_TRUE(*ribbon.control(IC::ValueB2).centre == (PointSpec{{LayoutRect::BodyRect}, 0.4, 0.6}));
}

// Configuring the type moves fields that the layout had left elsewhere or without a centre. On
// kind 0 with type 1 the number goes from no centre to 11/16. With type 25 it still has none, and
// the two values close up to 11/16 and 13/16.
TEST(InputPageLayout, RowsAfterTheFirstSubInputIsConfigured) {
  struct Case {
    int kind, ft;
    std::vector<double> rows;  // chan, cc, min1, max1
  };
  const double s = 1 / 16.;
  // Positions are compared for hidden fields as well, so two may coincide: on kind 3 with type 30
  // the number stays at the layout's 7/16, where the first value is now placed.
  const Case cases[] = {
      {0, 1, {9 * s, 11 * s, 13 * s, 15 * s}},
      {1, 1, {5 * s, 7 * s, 9 * s, 11 * s}},
      {3, 1, {1 * s, 3 * s, 5 * s, 7 * s}},
      {6, 1, {1 / 24., 3 / 24., 5 / 24., 7 / 24.}},
      {3, 12, {5 * s, 7 * s, 9 * s, 11 * s}},
      {0, 25, {9 * s, -1, 11 * s, 13 * s}},
      // The second and third Set Channel instances are placed as the first.
      {0, 26, {9 * s, -1, 11 * s, 13 * s}},
      {3, 30, {1 * s, 7 * s, 7 * s, 9 * s}},
      {3, 5, {1 * s, 3 * s, 5 * s, 7 * s}},
      // A continuous pedal's curve takes the left half: its values end the row on the right.
      {0, 5, {9 * s, 11 * s, 13 * s, 15 * s}},
      {4, 49, {9 * s, 11 * s, 13 * s, 15 * s}},
  };
  const IC fields[] = {IC::Channel1, IC::Number1, IC::ValueA1, IC::ValueB1};
  for (const Case& c : cases) {
    const InputPageModel m = pageFor(c.kind, {c.ft, 1, 1});
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(rowX(m, fields[i]), c.rows[i], 1e-12)
          << "kind " << c.kind << " type " << c.ft << " " << nameOfInputControl(fields[i]);
    }
  }
  // A channel step on the second sub-input of a footswitch moves its values one column left; on
  // the three-button footswitch they stay in the second column.
  EXPECT_NEAR(rowX(pageFor(3, {1, 25, 1}), IC::ValueA2), 11 / 16., 1e-12);
  // On kind 6 the second sub-input's values keep the places the layout gave them, 13/24 and 15/24;
  // only the eight-column footswitch shifts them left.
  EXPECT_NEAR(rowX(pageFor(6, {1, 25, 1}), IC::ValueA2), 13 / 24., 1e-12);
  EXPECT_NEAR(rowX(pageFor(6, {1, 25, 1}), IC::ValueB2), 15 / 24., 1e-12);
  // Realtime choosers sit between their row points.
  EXPECT_NEAR(rowX(pageFor(3, {56, 56, 1}), IC::Realtime1), 4 / 16., 1e-12);
  // A chooser is centred on its sub-input's four columns. The second one's run from 9/16 to 15/16,
  // with their middle at 12/16. On the twelve-column kinds the third's run from 17/24 to 23/24,
  // with their middle at 20/24.
  EXPECT_NEAR(rowX(pageFor(3, {56, 56, 1}), IC::Realtime2), 12 / 16., 1e-12);
  EXPECT_NEAR(rowX(pageFor(6, {1, 1, 57}), IC::SysEx3), 20 / 24., 1e-12);
}

// Only the layout runs here, so the table holds what the pedal kind decides before a function type
// has its say. Types may later show or hide some of the same controls.
TEST(InputPageLayout, VisibilityAndEnablingByKind) {
  struct Case {
    int kind;
    bool polarity, curve, release, calibrate, switch1, switch2, switch3, enabled, level, link;
    // The tile that the MORE selector shows, or -1 for kinds that have their own place in the
    // pedal chooser. Kind 9 is not a tile of its own and falls back to 4, the first.
    int moreTile;
  };
  const Case cases[] = {
      {0, true, true, false, true, false, false, false, false, true, false, -1},
      {1, false, false, false, false, true, false, false, true, false, false, -1},
      {3, false, false, false, false, true, true, false, true, false, true, -1},
      {4, true, true, true, true, false, false, false, false, true, false, 4},
      {5, false, false, false, false, true, true, false, false, false, false, 5},
      {6, false, false, false, false, true, true, true, false, false, false, 6},
      {7, false, false, false, true, true, true, false, false, false, false, 7},
      {9, false, false, false, false, false, false, false, false, false, false, 4},
  };
  for (const Case& c : cases) {
    InputPageModel m;
    m.setBox(makeBox());
    const InputPageUpdate u = m.layoutInputControls(c.kind);
    const std::string where = "kind " + std::to_string(c.kind);
    EXPECT_EQ(isShown(m, IC::Polarity), c.polarity) << where;
    EXPECT_EQ(isShown(m, IC::CurveEditor), c.curve) << where;
    EXPECT_EQ(isShown(m, IC::SideFieldPanel), c.curve) << where;
    EXPECT_EQ(isShown(m, IC::Release), c.release) << where;
    EXPECT_EQ(isShown(m, IC::Tracking), c.release) << where;
    EXPECT_EQ(isShown(m, IC::Calibrate), c.calibrate) << where;
    EXPECT_EQ(isShown(m, IC::SwitchType1), c.switch1) << where;
    EXPECT_EQ(isShown(m, IC::SwitchType2), c.switch2) << where;
    EXPECT_EQ(isShown(m, IC::SwitchType3), c.switch3) << where;
    EXPECT_EQ(m.control(IC::SwitchType2).enabled, c.enabled) << where;
    EXPECT_EQ(isShown(m, IC::LevelIndicator), c.level) << where;
    // After the layout the first value field and the level indicator exclude each other: where the
    // level is shown the field is hidden, until the function type is configured.
    EXPECT_EQ(isShown(m, IC::ValueA1), !c.level) << where;
    // Link is hidden except on the footswitch pairs, where the function type decides.
    EXPECT_EQ(u.find(IC::Link) == nullptr, c.link) << where;
    EXPECT_EQ(m.control(IC::More).code, c.moreTile) << where;
    EXPECT_EQ(isShown(m, IC::ModeButton3), c.kind == 6 || c.kind == 7) << where;
  }
  // Kind 11 is the MORE selector's reset action, not a pedal: it shows the first tile.
  InputPageModel reset;
  EXPECT_EQ(reset.layoutInputControls(11).find(IC::More)->code, 4);
  // Firmware and flags gate Swap, Position Tracking, Sensitivity and SMOOTHING.
  InputPageModel old;
  old.setBox(makeBox({.firmware = {2, 7, 0, 0}}));
  old.layoutInputControls(4);
  EXPECT_FALSE(isShown(old, IC::Tracking));
  EXPECT_FALSE(isShown(old, IC::Sensitivity));
  EXPECT_TRUE(isShown(old, IC::Smoothing));
  InputPageModel swap;
  swap.setBox(makeBox({.firmware = {2, 9, 1, 0}}));
  swap.layoutInputControls(8);
  EXPECT_TRUE(isShown(swap, IC::Swap));
  swap.setBox(makeBox({.firmware = {2, 9, 0, 9}}));
  swap.layoutInputControls(3);
  EXPECT_FALSE(isShown(swap, IC::Swap));
  InputPageModel noSense;
  // The firmware is the default 2.9.4 here, so the cleared flags alone account for the missing
  // Sensitivity control.
  noSense.setBox(makeBox({.flags = 0}));
  noSense.layoutInputControls(0);
  EXPECT_FALSE(isShown(noSense, IC::Sensitivity));
  InputPageModel sense;
  sense.setBox(makeBox());
  sense.layoutInputControls(0);
  EXPECT_TRUE(isShown(sense, IC::Sensitivity));
}

// The buttons of the second band are cut from their sub-input's part of the band: a strip at the
// right edge, a tenth wide on two-part kinds and 0.165 wide where the band is split in three.
TEST(InputPageLayout, SecondBandButtonsAndOptionButtons) {
  struct Case {
    int kind;
    LayoutRef incDec1, incDec2;
    double width;
  };
  const Case cases[] = {
      {3, {LayoutRect::LeftSecondBand}, {LayoutRect::RightSecondBand}, 0.1},
      {5, {LayoutRect::RightSecondBand}, {LayoutRect::RightSecondBand}, 0.1},
      {7, {LayoutRect::SecondBandThird, 1, 6}, {LayoutRect::SecondBandThird, 2, 6}, 0.165},
  };
  for (const Case& c : cases) {
    InputPageModel m;
    m.layoutInputControls(c.kind);
    const RectSpec& r1 = *m.control(IC::IncDec1).rect;
    EXPECT_TRUE(r1.from == c.incDec1) << c.kind;
    // The slot of the second sub-input is checked through its instance selector, which is placed
    // in the same part of the band as the second '+ / -' button.
    EXPECT_TRUE(m.control(IC::Instance2).rect->from == c.incDec2) << c.kind;
    // The step count is asserted before the first step is read, so a rectangle without steps ends
    // the test instead of comparing a meaningless entry.
    ASSERT_EQ(r1.stepCount(), 1);
    EXPECT_TRUE(r1.steps[0] == (RectStep{RectStepKind::Part, c.width, 1.0, align::kRightMiddle}));
  }
  // The second switch's INVERT and TOGGLE keep their slot size and centre in the middle slot on
  // the one-switch kinds.
  InputPageModel pedal;
  pedal.layoutInputControls(1);
  EXPECT_TRUE(pedal.control(IC::Invert2).rect->from == (LayoutRef{LayoutRect::InvertButton, 1, 1}));
  EXPECT_EQ(pedal.control(IC::Invert2).centre->in.rect, LayoutRect::MiddleSlot);
  EXPECT_EQ(pedal.control(IC::OptionButtons).code, 1);
  // Tile behind the first row: a quarter-high strip of the pedal area.
  const InputPageModel linked = pageFor(3, {12, 1, 1});
  const RectSpec& tile = *linked.control(IC::PageCornerPanel).rect;
  EXPECT_TRUE(tile.from == (LayoutRef{LayoutRect::PedalArea, 3}));
  EXPECT_TRUE(tile.steps[0] == (RectStep{RectStepKind::Part, 1.0, 0.25, align::kTopLeft}));
  // The order of the steps matters: the strip is cut from the pedal area first and trimmed on the
  // right afterwards, and a Part taken after a trim would work on a different width.
  EXPECT_EQ(tile.steps[1].kind, RectStepKind::TrimRight);
  EXPECT_EQ(pageFor(6, {1, 1, 1}).control(IC::PageCornerPanel).rect->from.rect,
            LayoutRect::TopLeftTile);
}

// The calibrate button's layout reference carries the kind, and both layouts run on one model.
// Leaving the rectangle unwritten on the second call would keep the button in kind 7's third
// column.
TEST(InputPageLayout, CalibrateLeavesTheThirdColumnWithTheKind) {
  InputPageModel m;
  m.layoutInputControls(7);
  EXPECT_TRUE(m.control(IC::Calibrate).rect->from == (LayoutRef{LayoutRect::CalibrateButton, 7}));
  m.layoutInputControls(0);
  EXPECT_TRUE(m.control(IC::Calibrate).rect->from == (LayoutRef{LayoutRect::CalibrateButton, 0}));
  EXPECT_TRUE(isShown(m, IC::Calibrate));
}

// ---- calibration and polarity -------------------------------------------------------------------

TEST(InputPageCalibration, ShowingTwiceMakesOneRangeAndHidingRestoresButtons) {
  InputPageModel m = pageFor(0, {1, 1, 1});
  // The types are passed in although calibration does not change them: INVERT and TOGGLE are
  // hidden while calibrating, and their visibility is recomputed from the types when it ends.
  const InputPageUpdate first = m.showCalibration(true, {1, 1, 1});
  ASSERT_NE(first.find(IC::CalibrationRange), nullptr);
  EXPECT_EQ(first.find(IC::CalibrationRange)->exists, true);
  EXPECT_EQ(first.find(IC::CalibrationRange)->rect->from.rect, LayoutRect::OptionButtons);
  EXPECT_EQ(first.requests.calibration, -1);
  EXPECT_FALSE(isShown(m, IC::Invert1));
  EXPECT_EQ(m.control(IC::PedalChooser).enabled, false);
  EXPECT_EQ(m.control(IC::DeviceSelector).enabled, false);
  const InputPageUpdate second = m.showCalibration(true, {1, 1, 1});
  // Calling it again while shown must not mention the range control, because its entry tells the
  // window to create one and a repeat would make a second. The state itself stays "shown".
  EXPECT_EQ(second.find(IC::CalibrationRange), nullptr);
  EXPECT_TRUE(m.calibrationShown());

  const InputPageUpdate hide = m.showCalibration(false, {1, 1, 1});
  EXPECT_EQ(hide.find(IC::CalibrationRange)->exists, false);
  EXPECT_EQ(hide.find(IC::DeactivateButton)->shown, true);
  EXPECT_TRUE(isShown(m, IC::Invert1));
  EXPECT_EQ(m.control(IC::SenseButton).enabled, true);

  // Hiding what was never shown only restores INVERT and TOGGLE.
  InputPageModel fresh = pageFor(3, {1, 1, 1});
  // Without a preceding show there is no range to remove and no button to bring back, so their
  // entries are missing. INVERT is still written, since its state is recomputed regardless.
  const InputPageUpdate none = fresh.showCalibration(false, {1, 1, 1});
  EXPECT_EQ(none.find(IC::CalibrationRange), nullptr);
  EXPECT_EQ(none.find(IC::DeactivateButton), nullptr);
  EXPECT_NE(none.find(IC::Invert1), nullptr);
}

// The first artwork, index 0, is drawn at 0.75 and the others at 0.95. The model has neither a box
// nor a layout here, so the scale must depend on the index alone.
TEST(InputPageCalibration, PolarityArtworkScale) {
  InputPageModel m;
  for (int index : {0, 1, 2}) {
    EXPECT_EQ(m.refreshPolaritySwitchScale(index).find(IC::Polarity)->artworkScale,
              index == 0 ? 0.75f : 0.95f);
  }
}

}  // namespace
}  // namespace zd
