// Applying the input page model's updates to the window: every attribute an update sets goes to
// the control's view in the order the update describes (input_page_update.h); a control the
// window does not have is skipped. Rectangles and points are resolved against the window's layout
// panel, in the input page container's coordinates.
#include <algorithm>
#include <cmath>

#include "ui/artwork/vl_animated_view.h"
#include "ui/artwork/vl_open_tile_selector.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/editor/calibration_range_face.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/editor_tags.h"
#include "device/selection.h"
#include "ui/editor/input_fields.h"
#include "ui/editor/layout_steps.h"
#include "ui/editor/window_state.h"
#include "ui/editor/zdk_layout.h"
#include "ui/inputs/cubic_curve_with_waveform.h"
#include "ui/inputs/ped.h"
#include "ui/inputs/ped_selector.h"
#include "ui/inputs/zandrel_device.h"
#include "ui/artwork/vl_svg_multi_value_switch.h"
#include "ui/inputs/instance_selector.h"
#include "ui/toolkit/vl_button_and_text.h"
#include "ui/toolkit/vl_rangecontrol.h"
#include "ui/toolkit/vl_text_label.h"
#include "ui/toolkit/vl_tilebar.h"
#include "ui/toolkit/vl_vertind.h"

using namespace VSTGUI;
using zd::InputControl;

namespace {

// The calibration range's handle colour, and its steps: 1/1023, as the box's 10-bit readings.
const CColor kCalibrationHandle(0, 255, 0, 255);
constexpr int32_t kCalibrationBits = 10;

// The toolkit's base classes each bring their own setViewRect, so the view's kind is found by
// casts and the first match wins; a view of none of these kinds only gets its size set. The view
// must not be null.
void placeView(CView* view, const CRect& r) {
  if (auto* container = dynamic_cast<VLContainer*>(view))
    container->setViewRect(r, true, true);
  else if (auto* control = dynamic_cast<VLControl*>(view))
    control->setViewRect(r, true, true);
  else if (auto* plain = dynamic_cast<VLView*>(view))
    plain->setViewRect(r, true, true);
  else if (auto* ext = dynamic_cast<VLExt*>(view))
    ext->setViewRect(r, true, true);
  else
    view->setViewSize(r);
  view->invalid();
}

}  // namespace

// The view of a control of the input page, null when the window has none.
static CView* viewOfControl(const Editor& e, InputControl c) {
  // Controls that the editor keeps in members are answered from those, and the others are looked
  // up by their tag. The calibration range is null until an update creates it.
  switch (c) {
    case InputControl::LatchingWarning1: return e.latchingWarnings[0];
    case InputControl::LatchingWarning2: return e.latchingWarnings[1];
    case InputControl::KeyboardWarning1: return e.keyboardWarnings[0];
    case InputControl::KeyboardWarning2: return e.keyboardWarnings[1];
    case InputControl::LevelIndicator: return e.levelIndicator;
    case InputControl::CurvePanel: return e.curvePanel;
    case InputControl::SideFieldPanel: return e.sideFieldPanel;
    case InputControl::PageCornerPanel: return e.pageCornerPanel;
    case InputControl::TopRightPanel: return e.topRightPanel;
    case InputControl::SideTilePanel: return e.sideTilePanel;
    case InputControl::OptionButtons: return e.optionButtons;
    case InputControl::PedalView: return e.pedalView;
    case InputControl::DeactivateButton: return e.deactivateButton;
    case InputControl::CalibrationRange: return e.calibrationRange;
    default: return e.controlByTag(zd::tagOfInputControl(c));
  }
}

namespace {

// Resolves the rectangles and points of an update against the window's layout.
class LayoutResolver {
 public:
  LayoutResolver(const Editor& editor, const ZDKLayout& layout) : e_(editor), l_(layout) {}

  // Rectangles that need no option button panel are answered by the first switch. The second holds
  // those measured from that panel, and without the panel they come back empty. OwnCentre belongs
  // to rect() and would also give an empty rectangle here.
  CRect reference(const zd::LayoutRef& ref) const {
    using zd::LayoutRect;
    switch (ref.rect) {
      case LayoutRect::PageArea: return l_.pageArea;
      case LayoutRect::ContentRect: return l_.contentRect();
      case LayoutRect::BodyRect: return e_.bodyRect();
      case LayoutRect::LeftPanelDoubled: return zd::editor::widened(l_.leftPanelRect());
      case LayoutRect::WideSecondBand: return l_.wideSecondBandRect();
      case LayoutRect::LeftSecondBand: return l_.leftSecondBandRect();
      case LayoutRect::RightSecondBand: return l_.rightSecondBandRect();
      case LayoutRect::SecondBandThird:
        // Here a selects which of the three layout calls is used and b is its argument; an a other
        // than 2 or 3 takes the first.
        return ref.a == 3   ? l_.secondBandThirdRect3(ref.b)
               : ref.a == 2 ? l_.secondBandThirdRect2(ref.b)
                            : l_.secondBandThirdRect1(ref.b);
      case LayoutRect::SwitchTypeSecond: return l_.switchTypeRect2();
      case LayoutRect::TopLeftTile: return l_.topLeftTileRect();
      case LayoutRect::TopRightTile: return l_.topRightTileRect();
      case LayoutRect::PedalArea: return l_.pedalAreaRect(ref.a);
      case LayoutRect::KeystrokeIcon: return l_.keystrokeIconRect(ref.a, ref.b, ref.c, ref.d != 0);
      default: break;
    }
    const VLOpttionButtons* panel = e_.optionButtons;
    if (!panel) return {};
    switch (ref.rect) {
      case LayoutRect::OptionButtons: return panel->getViewSize();
      case LayoutRect::InvertButton: return zd::editor::invertButtonRect(*panel, ref.a, ref.b);
      case LayoutRect::ToggleButton: return zd::editor::toggleButtonRect(*panel, ref.a, ref.b);
      case LayoutRect::MiddleSlot: return zd::editor::middleSlotRect(*panel);
      case LayoutRect::CalibrateButton: return zd::editor::calibrateButtonRect(*panel);
      default: return {};
    }
  }

  // Starts from the reference rectangle, or from one of the spec's own size around the view's
  // centre, and runs the steps in order, each on the result of the one before. Reordering steps
  // changes the outcome: a trim before a Part also changes what the part is taken from. Trims and
  // insets count in scaled units, so with a unit of 2 a TrimLeft of 3 moves the left edge by 6.
  CRect rect(const zd::RectSpec& spec, const CView* view) const {
    const double unit = l_.getScaledUnit();
    CRect r;
    if (spec.from.rect == zd::LayoutRect::OwnCentre) {
      // The view is null while the calibration range is being built; the default point then stands
      // in for its centre.
      const CPoint c = view ? view->getViewSize().getCenter() : CPoint();
      r = VLDrawTools::centerRectAt(CRect(0, 0, spec.width * unit, spec.height * unit), c.x, c.y);
    } else {
      r = reference(spec.from);
    }
    for (const zd::RectStep& step : spec.steps) {
      switch (step.kind) {
        case zd::RectStepKind::Part: r = zd::editor::part(r, step.x, step.y, step.align); break;
        // Measured in the rectangle's own height at this step: a height of 20 and an x of 1.5 move
        // it down by 30.
        case zd::RectStepKind::MoveDown: r.offset(0, step.x * r.getHeight()); break;
        case zd::RectStepKind::TrimLeft: r.left += step.x * unit; break;
        case zd::RectStepKind::TrimRight: r.right -= step.x * unit; break;
        case zd::RectStepKind::Inset:
          r = VLDrawTools::insetRect(r, step.x * unit, step.x * unit, kAlignCenter);
          break;
        case zd::RectStepKind::None: break;
      }
    }
    return r;
  }

  CPoint point(const zd::PointSpec& spec) const {
    return VLDrawTools::relativePoint(reference(spec.in), spec.fx, spec.fy);
  }

 private:
  // Held by reference, so a resolver must not outlive the editor or the layout it was made from.
  const Editor& e_;
  const ZDKLayout& l_;
};

// The order of the casts decides what counts as the caption: a number field's caption, a button's
// text or a label's text. A view of another kind is left as it is.
void setCaption(CView* view, const std::string& text) {
  if (auto* field = dynamic_cast<VLCombinationTextEdit*>(view))
    field->setCaption(text.c_str());
  else if (auto* button = dynamic_cast<VLButtonAndText*>(view))
    button->setText(text.c_str());
  else if (auto* label = dynamic_cast<VLTextLabel*>(view))
    label->setText(text.c_str(), true);
}

// The number means something else for each kind of view: an animation mode, a selected instance,
// the pedal kind of the option buttons or a tile to show. Negative codes differ too, as the
// branches show.
void setCode(CView* view, int code) {
  if (auto* chooser = dynamic_cast<VLAnimatedView*>(view)) {
    // A negative code is dropped before the cast, which would turn -1 into 4294967295.
    if (code >= 0) chooser->setAnimationMode(uint32_t(code));
  } else if (auto* selector = dynamic_cast<InstanceSelector*>(view)) {
    selector->setSelection(code);  // numbers outside 0..2 are ignored
    selector->invalid();
  } else if (auto* panel = dynamic_cast<VLOpttionButtons*>(view)) {
    panel->pedalKind = code;
    panel->invalid();
  } else if (auto* more = dynamic_cast<VLOpenTileSelector*>(view)) {
    const auto& tiles = more->getTiles();
    // A negative code picks the first tile. A code without a tile, or an empty list, gives null
    // and leaves the selector as it was.
    const TileRecord* tile =
        code >= 0 ? more->findTile(code) : (tiles.empty() ? nullptr : tiles.front().get());
    if (tile) more->showTile(tile);
  }
}

// The inner field of a composite takes the value and is redrawn even when the value is the same.
// If that inner field has not been built, the value is dropped here.
void setValue(CView* view, float value) {
  if (auto* field = dynamic_cast<VLCombinationTextEdit*>(view)) {
    if (VLBasicNumbericTextEdit* inner = field->getField()) {
      inner->setValue(value);
      inner->invalid();
    }
  } else if (auto* control = dynamic_cast<CControl*>(view)) {
    // An unchanged value costs no redraw.
    if (control->getValue() != value) {
      control->setValue(value);
      control->invalid();
    }
  }
}

// A composite field takes the limits as its display range, a plain control as its own minimum and
// maximum. The text of a field is not renewed here; the caller does that with refreshValue once
// the other settings are in.
void setRange(CView* view, const zd::IntRange& range) {
  if (auto* field = dynamic_cast<VLCombinationTextEdit*>(view)) {
    field->setDisplayMin(float(range.minimum));
    field->setDisplayMax(float(range.maximum));
  } else if (auto* control = dynamic_cast<CControl*>(view)) {
    control->setMin(float(range.minimum));
    control->setMax(float(range.maximum));
  }
}

// Views with the toolkit's extension keep their own shown flag and are redrawn only when it
// changes; others use the plain visibility. A null view fails the cast and is stopped by the
// second test.
void setShown(CView* view, bool shown) {
  if (auto* ext = dynamic_cast<VLExt*>(view)) {
    if (ext->isShown() != shown) {
      ext->setShown(shown);
      view->invalid();
    }
  } else if (view) {
    view->setVisible(shown);
  }
}

// The pedal view takes what the rules set: its kind, the display ranges and values of its numbers
// (a value moves the picture too), which numbers show, and the second lines to clear.
void applyPedalState(Ped& ped, const zd::PedalViewState& p) {
  // Setting the kind and marking the view dirty are skipped when the kind is already the one asked
  // for, so repeated updates cause no extra redraw from here.
  if (p.pedalKind && ped.pedalKind() != *p.pedalKind) {
    ped.setPedalKind(*p.pedalKind);
    ped.setDirty(true);
  }
  for (int i = 0; i < zd::PedalViewState::kValues; ++i) {
    // The range of a number goes in before its value, so that the value is taken against the new
    // limits.
    if (const auto& r = p.ranges[size_t(i)])
      ped.setDisplayRange(i, float(r->minimum), float(r->maximum));
    if (const auto& v = p.values[size_t(i)]) {
      ped.setValue(i, *v);
      // The picture's position for the first number stops at 1 while the number itself does not: a
      // value of 1.4 is set as 1.4 but placed at 1. The other numbers are placed at their full
      // value.
      ped.setLivePosition(i, i == 0 ? std::min(*v, 1.f) : *v, true);
    }
  }
  if (p.value2Shown) ped.setValue2Shown(*p.value2Shown);
  if (p.value3Shown) ped.setValue3Shown(*p.value3Shown);
  if (p.singleValue) ped.setSingleValue(*p.singleValue);
  if (p.valueDisplay) ped.setValueDisplay(*p.valueDisplay);
  for (int i = 0; i < 2; ++i) {
    if (p.clearSecondLine[size_t(i)]) ped.clearOverrideText(i);
    if (const auto& possible = p.secondLinePossible[size_t(i)])
      ped.setSecondLinePossible(i, *possible);
  }
}

}  // namespace

// Takes the controls in list order, then the pedal view, then the requests. Within a control the
// steps build on each other: existence, place, fonts, range, value, text, visibility. An attribute
// the update does not set leaves the window as it is, so an update may carry only what changed.
void Editor::applyInputPageUpdate(const zd::InputPageUpdate& update) {
  // Without a frame, a layout or a page container the whole update is dropped, its requests
  // included.
  if (!frame || !layout || !inputPage) return;
  // A resize since the last draw: the rectangles below are in the frame's present size.
  catchUpWithFrameSize(frame);
  const LayoutResolver resolve(*this, *layout);
  for (const zd::ControlState& c : update.controls) {
    // Done before the view is looked up: a range created here takes the rest of its attributes in
    // the same pass, and a removed one is found null and skipped. Asking for a range that is
    // there, or removing one that is not, changes nothing.
    if (c.exists && c.control == InputControl::CalibrationRange) {
      if (*c.exists && !calibrationRange) {
        // Without a rectangle in the update the range starts out over the whole page area.
        const CRect r = c.rect ? resolve.rect(*c.rect, nullptr) : layout->pageArea;
        auto* range = new VLRangeControl(r, this, zd::tags::kCalibrationRange, uiScale,
                                         kCalibrationHandle, tipManager);
        range->precisionBits = kCalibrationBits;
        calibrationRange = range;
        addToPage(range);
      } else if (!*c.exists && calibrationRange) {
        // The tag entry goes first, while the pointer can still be compared; removeView with true
        // also gives up the container's reference, so no entry may go on pointing to the view. The
        // member is cleared for the same reason.
        std::erase_if(taggedControls_, [&](const auto& t) { return t.second == calibrationRange; });
        inputPage->removeView(calibrationRange, true);
        calibrationRange = nullptr;
      }
    }
    CView* view = viewOfControl(*this, c.control);
    if (!view) continue;
    auto* field = dynamic_cast<VLCombinationTextEdit*>(view);
    // A rectangle around the view's own centre is resolved from where the view is now, before this
    // call moves it.
    if (c.rect) placeView(view, resolve.rect(*c.rect, view));
    if (c.centre) {
      const CPoint p = resolve.point(*c.centre);
      // Reads the size after the rectangle above was applied, so an update with both gets the new
      // size around the given centre.
      CRect r = view->getViewSize();
      placeView(view, VLDrawTools::centerRectAt(r, p.x, p.y));
    }
    if (field && (c.captionFontSize || c.editFontSize)) {
      if (c.captionFontSize) field->captionFontSize = *c.captionFontSize;
      if (c.editFontSize) field->setEditFontSize(*c.editFontSize);
      // Later builds of the children take the new sizes; the children shown now take them at
      // once (a field whose rect did not change is not built again).
      if (VLTextButton* caption = field->getCaptionButton(); caption && c.captionFontSize)
        caption->setFontSize(*c.captionFontSize);
      if (VLBasicNumbericTextEdit* edit = field->getField(); edit && c.editFontSize) {
        edit->VLFontExt::fontSize = *c.editFontSize;
        edit->updateFont();
        edit->setDirty(true);
      }
    } else if (auto* button = dynamic_cast<VLTextButton*>(view); button && c.captionFontSize) {
      // The MODE buttons: the caption size of the field size in use.
      button->setFontSize(*c.captionFontSize);
    }
    // Goes before the value below, which is then set within the new range.
    if (c.range) setRange(view, *c.range);
    if (auto* number = dynamic_cast<InputNumberField*>(view)) {
      // Written to the look, not straight to the inner field, so that the setting outlasts the
      // next build of the children; applyLook brings it to the children shown now.
      if (c.maxChars) number->look.maxLength = *c.maxChars;
      if (c.allOption) number->look.allOption = *c.allOption;
      if (c.maxChars || c.allOption) number->applyLook();
    }
    if (c.noteNames && field) field->setNoteNames(*c.noteNames);
    if (c.caption) setCaption(view, *c.caption);
    if (c.code) setCode(view, *c.code);
    if (c.value) setValue(view, *c.value);
    // Range, length and note names all change how the same number reads, so the text is renewed
    // after them and after the value, even when the update brings no new value.
    if ((c.refreshText || c.range || c.maxChars || c.noteNames) && field) field->refreshValue();
    if (c.clearHighlight)
      if (auto* chooser = dynamic_cast<PedSelector*>(view)) chooser->setDirty(true);
    if (c.shown) setShown(view, *c.shown);
    if (c.enabled)
      if (auto* ext = dynamic_cast<VLExt*>(view)) ext->setEnabled(*c.enabled);
    if (c.artworkScale)
      if (auto* svg = dynamic_cast<VLSVG_Common*>(view)) {
        svg->setArtworkScale(*c.artworkScale);
        view->invalid();
      }
    // The hook runs once place, range, value and visibility are set, so the view finds them in
    // their new state.
    if (c.layoutHook)
      if (auto* ext = dynamic_cast<VLExt*>(view)) ext->onLayoutChanged();
    applyCurveState(view, c);
    if (c.hihatMode) {
      // The hi-hat modes: the curve's history shows the hits, the level indicator its threshold
      // and the flash of each hit.
      if (auto* curve = dynamic_cast<CubicCurveWithWaveform*>(view))
        curve->setHiHatMode(*c.hihatMode);
      if (auto* meter = dynamic_cast<VertInd*>(view)) meter->setFlashMode(*c.hihatMode ? 1 : 0);
    }
  }

  // The pedal view is also one of the controls, so a new rectangle for it was applied in the loop
  // before its kind and values arrive here.
  if (pedalView) applyPedalState(*pedalView, update.pedal);
  const zd::InputPageRequests& r = update.requests;
  // Requests are only stored in the editor's state here, not carried out. One that the update
  // leaves unset keeps its earlier value.
  if (r.inputLayout) inputLayoutRequest = *r.inputLayout;
  for (int i = 0; i < kSubInputs; ++i)
    if (r.modeList[size_t(i)]) modeListRequest[i] = *r.modeList[size_t(i)];
  if (r.modeButtonRefresh) modeButtonRefreshRequest = *r.modeButtonRefresh;
  // Only an idle countdown, below zero, is started: -1 becomes 0, while one that stands at 5 keeps
  // running from 5.
  if (r.redrawSoon && redrawCountdown.load() < 0) redrawCountdown = 0;
  if (r.calibration) calibrationRequest = *r.calibration;
}

// Without a device picture the channel is 1. A number out of range is brought to the nearest end,
// so 0 gives 1 and 20 gives 16.
zd::InputPageBox Editor::currentInputPageBox() const {
  // The device picture keeps the Transformer channel the box reported (1..16).
  const int channel = devicePicture ? std::clamp(int(devicePicture->channel()), 1, 16) : 1;
  return zd::InputPageBox::ofCurrentBox(channel);
}

// Tells the model alone; no update comes back, so no view changes through this call.
void Editor::noteInputValue(InputControl control, float value) {
  if (inputPageModel_) inputPageModel_->noteValue(control, value);
}

// Sub-inputs count from 1 here, while configureSubInput counts from 0. Another number still gives
// the model the current box but applies nothing.
void Editor::applySwitchType(int subInput, bool momentary) {
  if (!inputPageModel_) return;
  // The box goes in before the question, so that the model answers for the box as it is now and
  // not as it was at an earlier call.
  inputPageModel_->setBox(currentInputPageBox());
  switch (subInput) {
    case 1: applyInputPageUpdate(inputPageModel_->applySwitchType1(momentary)); break;
    case 2: applyInputPageUpdate(inputPageModel_->applySwitchType2(momentary)); break;
    case 3: applyInputPageUpdate(inputPageModel_->applySwitchType3(momentary)); break;
    default: break;
  }
}

// The sub-input number is passed on unchecked, so its range is left to the model.
void Editor::applyToggle(int subInput, float value) {
  if (!inputPageModel_) return;
  inputPageModel_->setBox(currentInputPageBox());
  applyInputPageUpdate(inputPageModel_->applyToggle(subInput, value));
}

void Editor::showCalibration(bool show) {
  // Cleared before the model is asked, because the update applied below may store a new
  // calibration request, which clearing it afterwards would lose.
  calibrationRequest = -1;
  if (!inputPageModel_) return;
  const int input = currentInput.load();
  // Keeps its default types when the current input has no slot, as the arrays may only be read
  // within kInputSlots.
  zd::SubInputTypes stored;
  if (input >= 0 && input < kInputSlots)
    stored = {inputFunctionTypes[input][0], inputFunctionTypes[input][1],
              thirdFunctionTypes[input]};
  inputPageModel_->setBox(currentInputPageBox());
  applyInputPageUpdate(inputPageModel_->showCalibration(show, stored));
}

// Needs both the model and the switch, since the model works from the index the switch has
// selected. Unlike the calls around it, this one does not set the box again.
void Editor::refreshPolaritySwitchScale() {
  if (!inputPageModel_ || !polaritySwitch) return;
  applyInputPageUpdate(
      inputPageModel_->refreshPolaritySwitchScale(int(polaritySwitch->getSelectedIndex())));
}

// The face is made at the first call and kept, but it is bound again at every call, because
// updates create and remove the range control. With no range, bind is given null.
CalibrationRangeView* Editor::calibrationRangeView() {
  if (!calibrationFace_) calibrationFace_ = std::make_unique<zd::CalibrationRangeFace>();
  return calibrationFace_->bind(dynamic_cast<VLRangeControl*>(calibrationRange));
}

// An index outside the sub-inputs is ignored. The panel request is recorded before the model is
// checked, so it stands even when there is no model to work out an update.
void Editor::configureSubInput(int subInput, int functionType) {
  if (subInput < 0 || subInput >= kSubInputs) return;
  // The request keeps only the low 8 bits, while the model below gets the full number.
  inputPanelRequest[subInput] = uint8_t(functionType);
  if (!inputPageModel_) return;
  inputPageModel_->setBox(currentInputPageBox());
  switch (subInput) {
    case 0: applyInputPageUpdate(inputPageModel_->configureInputPanel(functionType)); break;
    case 1: applyInputPageUpdate(inputPageModel_->configureInputPanel2(functionType)); break;
    // Takes each remaining valid index, as the range was checked at the top.
    default: applyInputPageUpdate(inputPageModel_->configureInputPanel3(functionType)); break;
  }
}

// Stores the types, has the model work out the page and applies the result, which is also returned
// so that the caller can see what was set. Without a model nothing is stored and the update
// returned is empty.
zd::InputPageUpdate Editor::showInputConfiguration(int pedalKind, const zd::SubInputTypes& types) {
  if (!inputPageModel_) return {};
  // The types are the current input's, as a box's configuration would store them: the MODE
  // buttons name them when the mode lists are filled.
  if (const int input = currentInput.load(); input >= 0 && input < kInputSlots) {
    // Written before the update is applied; these are also the slots showCalibration reads the
    // stored types from later.
    inputFunctionTypes[input][0] = uint8_t(types.first);
    inputFunctionTypes[input][1] = uint8_t(types.second);
    thirdFunctionTypes[input] = uint8_t(types.third);
  }
  inputPageModel_->setBox(currentInputPageBox());
  zd::InputPageUpdate update = inputPageModel_->showInput(pedalKind, types);
  applyInputPageUpdate(update);
  return update;
}
