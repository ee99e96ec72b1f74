// The input page's rules as a model without views: for the pedal kind on the current input and
// the function type of each of its one to three sub-inputs (with the box's firmware, model and
// flags), which controls of the page are shown or enabled, what they say, which ranges and
// display options their fields take, where the rows, second-band buttons and option buttons go,
// which field size the kind uses, the calibration range and the polarity switch's artwork scale.
//
// Shape. Each operation below is one of the editor's input-page operations and returns an
// InputPageUpdate (input_page_update.h): the attributes it writes, per control, plus the pedal
// view's settings and the idle requests. The editor applies the update to its views with one loop
// and keeps nothing else; the model keeps its own record of every attribute it wrote (state()),
// so an operation that leaves something "unchanged" leaves it as an earlier operation set it.
// Calling order, as the window runs it: layoutInputControls when a box reports the input's pedal
// kind, then configureInputPanel, configureInputPanel2 and configureInputPanel3 with the
// sub-inputs' function types; showInput runs that sequence in one go.
//
// The rules read a few control values that change outside them: the switch types ('mom1'..'mom3'),
// TOGGLE ('tgl1'..'tgl3'), Link ('lfs'), the '+ / -' buttons ('uid', 'uie', 'uif') and the codes
// of the mode choosers. Whenever the user or a device report changes one of them, the editor
// tells the model (noteValue, noteModeChooser) before it runs the next operation.
//
// What the dispatcher and the report handlers read here: the code each mode chooser keeps, the
// sub-input the second '+ / -' button serves, the pedal chooser's value for a kind, the pedal
// view's value of a Transformer channel and the polarity switch's artwork scale.
//
// GUI thread only. The editor makes a fresh model each time its window opens (the views start
// as Editor::open builds them, and so does the model's record). Every input is checked before
// it selects anything; unknown kinds and types fall into the "any other" rows of the rules.
#pragma once
#include <array>

#include "ui/editor/input_page_box.h"
#include "ui/editor/input_page_update.h"

namespace zd {

// The function types of the current input's sub-inputs as the editor stores them.
struct SubInputTypes {
  int first = 0, second = 0, third = 0;
  int of(int subInput) const { return subInput == 2 ? second : subInput == 3 ? third : first; }
};

class InputPageModel {
 public:
  InputPageModel();

  void setBox(const InputPageBox& box) { box_ = box; }
  const InputPageBox& box() const { return box_; }

  // A control value set outside the rules (switch type, TOGGLE, Link, '+ / -', or any other).
  void noteValue(InputControl control, float value);
  // The code mode chooser 1..3 now keeps (after the user picked a mode).
  void noteModeChooser(int subInput, int code);

  // The whole page for a pedal kind: sections, field size, option buttons, second-band buttons,
  // the per-kind visibility and the rows. Kinds outside 0..8 get the "any other" arrangement.
  InputPageUpdate layoutInputControls(int pedalKind);
  // Everything that depends on the function type of sub-input 1, 2 or 3 (with the pedal kind of
  // the last layout). The third does nothing unless the kind has three sub-inputs.
  InputPageUpdate configureInputPanel(int functionType);
  InputPageUpdate configureInputPanel2(int functionType);
  InputPageUpdate configureInputPanel3(int functionType);
  // Sets a sub-input's switch type and derives its TOGGLE button and latching warning.
  InputPageUpdate applySwitchType1(bool momentary);
  InputPageUpdate applySwitchType2(bool momentary);
  InputPageUpdate applySwitchType3(bool momentary);
  // TOGGLE of sub-input 1..3 was switched (by the user): ONLY 127 follows it (see offersOnly127).
  InputPageUpdate applyToggle(int subInput, float value);
  // INVERT and TOGGLE of all three sub-inputs from the stored function types.
  InputPageUpdate refreshInvertToggleButtons(const SubInputTypes& stored);
  // Shows the calibration range in place of the option buttons, or removes it (then INVERT and
  // TOGGLE come back from the stored function types).
  InputPageUpdate showCalibration(bool show, const SubInputTypes& stored);
  // The polarity switch's artwork scale for its selected index.
  InputPageUpdate refreshPolaritySwitchScale(int selectedIndex);
  // layoutInputControls, then the three configurations, as one update.
  InputPageUpdate showInput(int pedalKind, const SubInputTypes& types);

  // What the model wrote so far, on top of the page as the window opens it.
  const ControlState& control(InputControl control) const;
  const PedalViewState& pedal() const { return pedal_; }
  float value(InputControl control) const;
  int pedalKind() const { return kind_; }
  int modeChooserCode(int subInput) const;
  int lastConfiguredFunctionType() const { return lastConfigured_; }
  bool calibrationShown() const { return calibrationShown_; }
  // The sub-input that the second '+ / -' button ('uie') switches: the first one on a sustain
  // pedal (whose single switch uses that button), the second on every other kind.
  int incDecSecondSubInput() const { return kind_ == 1 ? 1 : 2; }

  // Conversions.
  // The kind mode chooser 1 lists for a pedal kind: its own, except the piano pedals' first
  // sub-input, which lists the footswitch's modes.
  static int firstChooserListKind(int pedalKind) { return pedalKind == 7 ? 3 : pedalKind; }
  // The pedal chooser's value for a kind.
  static float pedalChooserValue(int pedalKind) { return pedalKind / 127.f; }
  // The pedal view's normalised value of the box's Transformer channel c: (c - 1) / 15.
  float transformerChannelValue() const;
  // 0.75 for "Auto Detect" (index 0), 0.95 for a fixed polarity.
  static float polarityArtworkScale(int selectedIndex) {
    return selectedIndex != 0 ? 0.95f : 0.75f;
  }

 private:
  // Writers: each writes into the update being built and into the model's record.
  ControlState& record(InputControl c) { return state_[static_cast<size_t>(c)]; }
  template <typename F>
  void put(InputControl c, F&& write) {
    write(out_->at(c));
    write(record(c));
  }
  template <typename F>
  void putPedal(F&& write) {
    write(out_->pedal);
    write(pedal_);
  }
  void show(InputControl c, bool shown);
  void hide(InputControl c) { show(c, false); }
  void enable(InputControl c, bool enabled);
  void caption(InputControl c, const char* text);
  void range(InputControl c, int minimum, int maximum);
  void rangeAgain(InputControl c, int minimum, int maximum);
  void setValue(InputControl c, float value);
  void setCode(InputControl c, int code);
  void noteNames(InputControl c, bool on);
  void placeRect(InputControl c, const RectSpec& spec);
  void placeAt(InputControl c, const PointSpec& point);
  void rowAt(InputControl c, double fx);
  void valueCaptions(int subInput, const char* a, const char* b);
  void showValues(int subInput, bool a, bool b);
  void layoutHook(InputControl c);
  void modeCaption(InputControl button, int code, int kind);
  void setModeChooser(int subInput, int code);
  void pedalRange(int index, int minimum, int maximum);
  void pedalChannelValue(int index);
  bool flag(InputControl c) const { return value(c) != 0; }
  // Whether ONLY 127 of sub-input 1..3 is offered: beside a dual CC (for sub-input 2 also beside
  // the CC with gesture switches of sub-input 1) whose TOGGLE is off, on a box that keeps the
  // flag (sub-inputs 1 and 2: firmware 2.8.6.3 or later). A toggling dual CC sends 127 and 0 in
  // turn; holding it to 127 would leave nothing to toggle, so the choice goes while TOGGLE is on.
  bool offersOnly127(int subInput, int type, int firstType) const;

  // The operations, writing into out_.
  void layout(int kind);
  void arrangeSubInputSections(int kind);
  void arrangeThreeColumns(int kind);
  void fieldSize(bool compact);
  void kindVisibility(int kind);
  void configure1(int ft);
  void configure2(int ft);
  void configure3(int ft);
  void placeRow1(int ft, int placeType);
  void placeRow2(int ft);
  void placeTile1(int ft);
  void valueRangesOf(int subInput, int ft);
  void switchType(int subInput, bool momentary);
  void invertToggle(const SubInputTypes& stored);
  void calibration(bool showRange, const SubInputTypes& stored);
  template <typename F>
  InputPageUpdate run(F&& operation);

  InputPageBox box_;
  std::array<ControlState, kInputControlCount> state_{};
  PedalViewState pedal_;
  std::array<int, 3> chooserCodes_{};
  int kind_ = 0;
  int lastConfigured_ = 0;
  bool calibrationShown_ = false;
  InputPageUpdate* out_ = nullptr;
};

}  // namespace zd
