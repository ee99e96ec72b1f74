// What the input page's rules ask of its views, as plain data: one ControlState per control that
// a rule writes, the pedal view's settings, and the hand-off requests for the editor's idle. The
// input page model (input_page_model.h) produces an InputPageUpdate per operation; the editor
// applies it to the real views with one loop, and nothing here knows a view.
//
// Applying an update (the editor's side):
//   for (const ControlState& c : update.controls) {
//     view = the editor's view for c.control (skip it when the view does not exist);
//     apply, in this order, only the attributes that are set:
//       exists    true: make the control when it is missing (the calibration range, with
//                 c.rect as its rect and its tag); false: remove and release it
//       rect      resolve(c.rect) becomes the view rect (a rect about the own centre keeps the
//                 view's current centre)
//       centre    the view's centre moves to resolve(c.centre), its size kept
//       captionFontSize, editFontSize, range (minimum and maximum; for the curve editor
//                 CControl::setMin and setMax), maxChars, noteNames, allOption
//       caption   the text of the field's caption button or of the MODE button
//                 (VLButtonAndText::setText)
//       code      mode chooser: setAnimationMode(code); instance selector: setSelection;
//                 option-buttons panel: its pedal kind; MORE: the tile with that value, -1
//                 its default tile
//       value     the control's value
//       refreshText  the field's value is set again so that its text is rebuilt (also do this
//                 after a change of range, maxChars or noteNames)
//       clearHighlight  the pedal chooser forgets its highlighted choice
//       shown, enabled, hihatMode, curveShown, artworkScale (each redrawn on a change)
//       layoutHook  the button runs its layout hook (its caption is laid out again)
//   }
//   then update.pedal onto the pedal view (setPedalKind, setDisplayRange, setValue with the
//   live positions, setValue2Shown, setValue3Shown, setSingleValue, clearValueText of slots 3
//   and 4) and update.requests onto the editor's hand-off members (inputLayoutRequest,
//   modeListRequest, modeButtonRefreshRequest, redrawCountdown, calibrationRequest).
//
// Geometry: a RectSpec starts from one rectangle of the window layout (LayoutRect, with its
// arguments) and applies up to four steps in order:
//   Part(x, y, align)  VLDrawTools::scaleRect(r, x, y, align)
//   MoveDown(x)        moved down by x times its own height
//   TrimLeft(x)        left edge moved right by x scaled units (right edge kept)
//   TrimRight(x)       right edge moved left by x scaled units (left edge kept)
//   Inset(x)           x scaled units narrower and lower about its centre
// or, for LayoutRect::OwnCentre, is a width x height in scaled units about the view's centre. A
// PointSpec is the point at fractions (fx, fy) of a layout rectangle
// (VLDrawTools::relativePoint). Scaled units are the layout's base unit times the zoom.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zd {

// Every view of the input page that its rules touch.
enum class InputControl : uint8_t {
  ModeChooser1,      // 'mod1'
  ModeChooser2,      // 'mod2'
  ModeChooser3,      // 'mod3'
  ModeButton1,       // 'xyz'
  ModeButton2,       // 'xyz2'
  ModeButton3,       // 'xyz3'
  SwitchType1,       // 'mom1'
  SwitchType2,       // 'mom2'
  SwitchType3,       // 'mom3'
  Instance1,         // 'tf1'
  Instance2,         // 'tf2'
  Instance3,         // 'tf3'
  IncDec1,           // 'uid'
  IncDec2,           // 'uie'
  IncDec3,           // 'uif'
  Link,              // 'lfs'
  Swap,              // 'swap'
  Channel1,          // 'chan'
  Number1,           // 'cc'
  ValueA1,           // 'min1'
  ValueB1,           // 'max1'
  Channel2,          // 'chn2'
  Number2,           // 'cc2'
  ValueA2,           // 'min2'
  ValueB2,           // 'max2'
  Channel3,          // 'chn3'
  Number3,           // 'cc3'
  ValueA3,           // 'min3'
  ValueB3,           // 'max3'
  Realtime1,         // 'real'
  Realtime2,         // 'ream'
  Realtime3,         // 'rean'
  SysEx1,            // 'sysx'
  SysEx2,            // 'sysy'
  SysEx3,            // 'sysz'
  Key0,              // 'kbi0'
  Key1,              // 'kbi1'
  Key2,              // 'kbi2'
  Key3,              // 'kbi3'
  Key4,              // 'kbi4'
  Key5,              // 'kbi5'
  Invert1,           // 'inv'
  Invert2,           // 'inv2'
  Invert3,           // 'inv3'
  Toggle1,           // 'tgl1'
  Toggle2,           // 'tgl2'
  Toggle3,           // 'tgl3'
  Only127_1,         // 'NO01'
  Only127_2,         // 'NO02'
  Only127_3,         // 'NO03'
  Smooth,            // 'smth'
  Rate,              // 'SRC'
  DeadSize,          // 'dead'
  Sensitivity,       // 'ssty'
  Time,              // 'SCAN'
  Weight,            // 'SQZ'
  HihatMinimum,      // 'HHT'
  TripSlider,        // 'TRIP'
  CurveEditor,       // 'curv'
  GestureSwitches,   // 'GSTR'
  Smoothing,         // 'ftr'
  Polarity,          // 'polr'
  Release,           // 'rbnr'
  Tracking,          // 'rbpn'
  Calibrate,         // tag 5
  CalibrationRange,  // 'cal2'
  PedalChooser,      // 'sel'
  More,              // 'MORE'
  DevicePicture,     // 'j'
  SenseButton,       // 'auto'
  DeviceSelector,    // 'esl'
  DeactivateButton,  // 'DIN', the activation overlay's
  LatchingWarning1,  // the untagged labels and views from here
  LatchingWarning2,
  KeyboardWarning1,
  KeyboardWarning2,
  LevelIndicator,
  CurvePanel,
  SideFieldPanel,
  PageCornerPanel,
  TopRightPanel,
  SideTilePanel,
  OptionButtons,
  PedalView,
  Count,
};
inline constexpr int kInputControlCount = static_cast<int>(InputControl::Count);

// The control's tag as its view carries it (0 for untagged views), and a short name.
int32_t tagOfInputControl(InputControl control);
const char* nameOfInputControl(InputControl control);

// Sub-input n's (1..3) control of a family, e.g. subInputControl(InputControl::Channel1, 2) is
// Channel2. Families: mode chooser, MODE button, switch type, instance, inc/dec, channel, number,
// value A, value B, realtime, SysEx, invert, toggle, only 127.
InputControl subInputControl(InputControl first, int subInput);

// Reference rectangles of the window layout (window layout geometry).
enum class LayoutRect : uint8_t {
  OwnCentre,         // no reference: width x height about the view's own centre
  PageArea,          // ZDKLayout::pageArea
  ContentRect,       // ZDKLayout::contentRect
  BodyRect,          // Editor::bodyRect
  LeftPanelDoubled,  // ZDKLayout::leftPanelRect widened to twice its width
  WideSecondBand,    // ZDKLayout::wideSecondBandRect
  LeftSecondBand,    // ZDKLayout::leftSecondBandRect
  RightSecondBand,   // ZDKLayout::rightSecondBandRect
  SecondBandThird,   // ZDKLayout::secondBandThirdRect<a> (a = 1..3) for pedal kind b
  SwitchTypeSecond,  // ZDKLayout::switchTypeRect2
  TopLeftTile,       // ZDKLayout::topLeftTileRect
  TopRightTile,      // ZDKLayout::topRightTileRect
  PedalArea,         // ZDKLayout::pedalAreaRect (pedal kind a)
  OptionButtons,     // the option-buttons panel's own rect
  InvertButton,      // VLOpttionButtons::invertButtonRect (switch a, pedal kind b)
  ToggleButton,      // VLOpttionButtons::toggleButtonRect (switch a, pedal kind b)
  MiddleSlot,        // VLOpttionButtons::middleSlotRect
  CalibrateButton,   // VLOpttionButtons::calibrateButtonRect (pedal kind a)
  KeystrokeIcon,     // ZDKLayout::keystrokeIconRect (group a, pedal kind b, type c, right side d)
};

struct LayoutRef {
  LayoutRect rect = LayoutRect::OwnCentre;
  int a = 0, b = 0, c = 0, d = 0;
  bool operator==(const LayoutRef&) const = default;
};

// Alignment codes of VLDrawTools::scaleRect (the toolkit's VLAlign values).
namespace align {
inline constexpr uint32_t kTopLeft = 0;
inline constexpr uint32_t kTopCentre = 1;
inline constexpr uint32_t kCentre = 3;
inline constexpr uint32_t kRightMiddle = 5;
}  // namespace align

enum class RectStepKind : uint8_t { None, Part, MoveDown, TrimLeft, TrimRight, Inset };

struct RectStep {
  RectStepKind kind = RectStepKind::None;
  double x = 0, y = 0;
  uint32_t align = 0;
  bool operator==(const RectStep&) const = default;
};

struct RectSpec {
  static constexpr int kMaxSteps = 4;
  LayoutRef from;
  std::array<RectStep, kMaxSteps> steps{};
  double width = 0, height = 0;  // OwnCentre only, in scaled units

  static RectSpec of(LayoutRef from) {
    RectSpec spec;
    spec.from = from;
    return spec;
  }
  static RectSpec aboutCentre(double width, double height);
  RectSpec& part(double fw, double fh, uint32_t code);
  RectSpec& moveDown(double fraction);
  RectSpec& trimLeft(double units);
  RectSpec& trimRight(double units);
  RectSpec& inset(double units);
  int stepCount() const;
  bool operator==(const RectSpec&) const = default;

 private:
  RectSpec& add(RectStep step);
};

struct PointSpec {
  LayoutRef in;
  double fx = 0, fy = 0;
  bool operator==(const PointSpec&) const = default;
};

struct IntRange {
  int32_t minimum = 0, maximum = 0;
  bool operator==(const IntRange&) const = default;
};

// What the rules set on one control. Unset attributes are left as the view has them.
struct ControlState {
  InputControl control = InputControl::Count;
  std::optional<bool> exists;
  std::optional<RectSpec> rect;
  std::optional<PointSpec> centre;
  std::optional<float> captionFontSize, editFontSize;
  std::optional<IntRange> range;
  std::optional<int> maxChars;
  std::optional<bool> noteNames, allOption;
  std::optional<std::string> caption;
  std::optional<int> code;
  std::optional<float> value;
  bool refreshText = false;
  bool clearHighlight = false;
  std::optional<bool> shown, enabled;
  std::optional<bool> hihatMode, curveShown;
  std::optional<float> artworkScale;
  bool layoutHook = false;

  int32_t tag() const { return tagOfInputControl(control); }
  // Placement: a new rect replaces an earlier centre unless it is a size about the own centre
  // (moving first and resizing about the centre then ends where resizing and then moving does).
  void placeRect(const RectSpec& spec);
  void placeCentre(const PointSpec& point) { centre = point; }
  // Writes every attribute that other sets over this one.
  void merge(const ControlState& other);
  bool operator==(const ControlState&) const = default;
};

// The pedal view (Ped): its kind, the display ranges and values of its three numbers (index 0..2),
// which numbers show, and the second lines to clear.
struct PedalViewState {
  static constexpr int kValues = 3;
  std::optional<int> pedalKind;
  std::array<std::optional<IntRange>, kValues> ranges{};
  // Values set with Ped::setValues(..., with live positions).
  std::array<std::optional<float>, kValues> values{};
  std::optional<bool> value2Shown, value3Shown;
  std::optional<bool> singleValue;
  // Whether the numbers are meant to show for the first sub-input's type.
  std::optional<bool> valueDisplay;
  // Clear the second text line of value 1 and 2 (text slots 3 and 4).
  std::array<bool, 2> clearSecondLine{};
  // Whether value 1 and 2 may show a second line (a dual CC's): the row keeps room for it.
  std::array<std::optional<bool>, 2> secondLinePossible{};

  void merge(const PedalViewState& other);
  bool operator==(const PedalViewState&) const = default;
};

// Hand-off members of the editor that the rules set; idle acts on them.
struct InputPageRequests {
  std::optional<int> inputLayout;              // inputLayoutRequest: the pedal kind
  std::array<std::optional<int>, 3> modeList;  // modeListRequest of choosers 1..3: the kind
  std::optional<int> modeButtonRefresh;        // modeButtonRefreshRequest
  bool redrawSoon = false;                     // redrawCountdown := 0 when it is negative
  std::optional<int> calibration;              // calibrationRequest

  void merge(const InputPageRequests& other);
  bool operator==(const InputPageRequests&) const = default;
};

// Everything one operation of the input page writes, one entry per control in the order of
// their first write.
struct InputPageUpdate {
  std::vector<ControlState> controls;
  PedalViewState pedal;
  InputPageRequests requests;

  // The entry of a control, made when missing.
  ControlState& at(InputControl control);
  // The entry of a control, null when the update does not touch it.
  const ControlState* find(InputControl control) const;
  bool empty() const;
  void merge(const InputPageUpdate& other);
  bool operator==(const InputPageUpdate&) const = default;

 private:
  std::array<int16_t, kInputControlCount> index_ = makeIndex();
  static std::array<int16_t, kInputControlCount> makeIndex();
};

}  // namespace zd
