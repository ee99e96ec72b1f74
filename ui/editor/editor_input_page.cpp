// The input page's controls: made once per opening of the window, in a fixed order (a later
// control lies above an earlier one), each kept in its member and added to the input page unless
// said otherwise. Nothing here decides what a control shows for an input: the input page's model
// shows, hides, captions and re-places them by tag, device reports fill their values and every
// user change reaches the dispatcher with the control's tag.
#include <string>

#include "device/catalogue.h"
#include "ui/artwork/catalogue.h"
#include "ui/artwork/help_view.h"
#include "ui/artwork/vl_animated_view.h"
#include "ui/artwork/vl_open_tile_selector.h"
#include "ui/artwork/vl_svg_multi_value_switch.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_tags.h"
#include "ui/editor/input_fields.h"
#include "ui/editor/layout_steps.h"
#include "ui/editor/zdk_layout.h"
#include "ui/inputs/cubic_curve_with_waveform.h"
#include "ui/inputs/gesture_switches.h"
#include "ui/inputs/input_type.h"
#include "ui/inputs/keyboard_icon.h"
#include "ui/inputs/ped.h"
#include "ui/inputs/ped_selector.h"
#include "ui/inputs/instance_selector.h"
#include "ui/midi/zd_sysex_view.h"
#include "ui/toolkit/vl_flashing_text_button.h"
#include "ui/toolkit/vl_multi_value_switch.h"
#include "ui/toolkit/vl_new_text_button.h"
#include "ui/toolkit/vl_rangewithmeter.h"
#include "ui/toolkit/vl_resizer.h"
#include "ui/toolkit/vl_text_button.h"
#include "ui/toolkit/vl_text_label.h"
#include "ui/toolkit/vl_tilebar.h"
#include "ui/toolkit/vl_tooltip.h"
#include "ui/toolkit/vl_vertind.h"
#include "ui/toolkit/vl_vertslider.h"
#include "ui/inputs/keystroke_editor.h"

using namespace VSTGUI;
using zd::editor::centredAt;
using zd::editor::moved;
using zd::editor::part;
using zd::editor::widened;

namespace {

const CColor kWhite(255, 255, 255, 255);
const CColor kBlack(0, 0, 0, 255);
const CColor kGrey(127, 127, 127, 255);
const CColor kGreen(0, 255, 0, 255);

// The option buttons' colours (INVERT, TOGGLE, ONLY 127).
const CColor kOptionOn = MakeCColor(0xDE, 0xDB, 0xA9, 0xAC);
// The numeric fields' panel: white at alpha 0.11.
const CColor kNumberFieldColour = MakeCColor(0xFF, 0xFF, 0xFF, 0x1C);
// Caption size of the numeric fields.
constexpr float kNumberCaptionSize = 9.f;
// Note names take up to five characters ("C#-1").
constexpr int32_t kNoteNameLength = 5;
constexpr int kDualKeyStroke = int(FunctionType::DualKeyStroke);
constexpr int kFootswitch = int(PedalKind::Footswitch);
constexpr int kThreeButtonFootswitch = int(PedalKind::ThreeButtonFootswitch);
// The level strip's left edge in widths of the curve editor from its left edge: right of the
// side fields that stand on the curve's margin, left of the first field of the row (further
// right it would cover that field and the gesture switches).
constexpr double kLevelStripX = 1.012;
// The TRIP slider over the strip is as wide as the strip: wider, the side fields or the row's
// first field would take the clicks of its thumb.
constexpr double kTripSliderWidth = 1.;
// The firmware label's centre in heights of the page area from its top: in the pedal chooser
// band's top margin, above the chooser's pictures.
constexpr double kFirmwareLabelY = -0.065;

// A four-character tag written as text, for the tags counted by index.
int32_t keyIconTag(int i) { return zd::tags::kKeyIcon0 + i; }

struct SwitchEntry {
  const char* name;
  const char* text;
  uint8_t value;
};

}  // namespace

void Editor::buildInputPageControls() {
  const float u = uiScale;
  const float s = layout->getScaledUnit();
  const CRect p = layout->pageArea;
  const CRect c = layout->contentRect();
  const CRect a = pageAreaRect;
  ZDKLayout& l = *layout;

  // C1: the panel behind the switch option buttons.
  optionButtons =
      new VLOpttionButtons(part(p, 1., 0.125, kAlignBottomCenter), kNoColor, kBlack, 1.f, 2.f, u);
  optionButtons->pedalKind = 0;
  optionButtons->insetFactor = 1.f;
  addToPage(optionButtons);

  // C2 to C4: the switch-type buttons.
  const CRect typeRects[kSubInputs] = {
      l.switchTypeRect1(), l.switchTypeRect2(),
      part(moved(l.secondBandFirstThird(), 2, 0), 0.21, 1., kAlignTopLeft)};
  for (int i = 0; i < kSubInputs; ++i) {
    switchTypeButtons[i] =
        new InputType(typeRects[i], this, zd::tags::kSwitchType[i], 12.f, u, tipManager);
    switchTypeButtons[i]->setGlossOn(true);
    addToPage(switchTypeButtons[i]);
  }
  switchTypeButtons[2]->setShown(false);

  // C5: the polarity switch over the first switch-type button.
  polaritySwitch = new VLSVG_MutliValueSwitch(insetRect(l.switchTypeRect1(), u, u, kAlignCenter),
                                              this, zd::tags::kPolarity, u, "Polarity", tipManager);
  polaritySwitch->addEntry("Auto", "Auto Detect", &artwork->svg_auto_icon);
  polaritySwitch->addEntry("Roland", "Roland Style", &artwork->svg_pol_straight);
  polaritySwitch->addEntry("Yamaha", "Yamaha Style", &artwork->svg_pol_reversed);
  polaritySwitch->setMomentary(true);
  polaritySwitch->bodyOnTop = true;
  polaritySwitch->setArtworkScale(0.75f);
  polaritySwitch->setFillColor(kGrey);
  addToPage(polaritySwitch);

  // C6 to C8: the MODE buttons.
  const CColor modeOff = blendColors(kGrey, CColor(0, 0, 255, 255), 0.05);
  const CColor modeOn = blendColors(kGrey, CColor(0, 0, 255, 255), 0.1);
  auto modeButton = [&](const CRect& r, int i) {
    auto* b = new VLTextButton(r, this, zd::tags::kMode[i], "MODE", u, kWhite, modeOff, modeOn, 10,
                               nullptr, nullptr, nullptr, nullptr, VLTextButton::kStyleRaised);
    b->setInsetFrame(true);
    b->setText("Control Change");
    b->setTextOffsetX(-0.075f);
    modeButtons[i] = b;
    addToPage(b);
  };
  modeButton(l.rightSecondBandRect(), 1);
  modeButton(l.secondBandThirdRect3(kThreeButtonFootswitch), 2);
  modeButtons[2]->setShown(false);
  modeButton(l.wideSecondBandRect(), 0);

  // C9 to C11: the Transformer instance selectors.
  const CRect instanceRects[kSubInputs] = {
      part(part(l.wideSecondBandRect(), 0.98, 1., kAlignCenter), 0.05, 1., kAlignTopRight),
      part(part(l.rightSecondBandRect(), 0.96, 1., kAlignCenter), 0.1, 1., kAlignTopRight),
      part(l.secondBandThirdRect3(kThreeButtonFootswitch), 0.165, 1., kAlignRightMiddle)};
  for (int i = 0; i < kSubInputs; ++i) {
    instanceSelectors[i] =
        new InstanceSelector(instanceRects[i], this, zd::tags::kInstance[i], u, tipManager);
    addToPage(instanceSelectors[i]);
    if (i > 0) instanceSelectors[i]->setShown(false);
  }

  // C12 to C16: the pedal panel, the pedal picture and the corner panels.
  const CRect wideLeft = widened(l.leftPanelRect());
  pedalPanel = new VLTileBar(wideLeft, kNoColor, MakeCColor(0xD9, 0xD9, 0xD9, 0xFF), 0.f, 2.f, u);
  addToPage(pedalPanel);
  pedalView = new Ped(l.pedalPictureRect(0), u, true);
  pedalView->setBackColour(MakeCColor(0xD9, 0xD9, 0xD9, 0xFF));
  pedalView->setArtwork(artwork);
  addToPage(pedalView);
  pageCornerPanel = new VLTileBar(part(p, 0.5, 0.2, kAlignTopRight), kNoColor, kBlack, 0.f, 2.f, u);
  addToPage(pageCornerPanel);
  topRightPanel = new VLTileBar(l.topRightTileRect(), kNoColor, kBlack, 0.f, 2.f, u);
  addToPage(topRightPanel);
  CRect sideTile = part(wideLeft, 1. / 3, 0.25, kAlignTopRight);
  sideTile.right -= s;
  sideTile = moved(sideTile, 0, 0.01);
  sideTilePanel = new VLTileBar(sideTile, kNoColor, kBlack, 0.f, 2.f, u);
  sideTilePanel->setShown(false);
  addToPage(sideTilePanel);

  // The numeric fields of the three sub-inputs.
  auto numberField = [&](const CRect& r, int32_t tag, float min, float max, const char* caption,
                         bool coloured) {
    auto* f = new InputNumberField(r, this, tag, min, max, caption, u);
    if (coloured) f->setColour(kNumberFieldColour);
    f->captionFontSize = kNumberCaptionSize;
    return f;
  };
  auto place = [&](VLStackedNumericTextEdit* f) {
    addToPage(f, f->getTag());
    if (VLTextButton* caption = f->getCaptionButton()) caption->setFontSize(kNumberCaptionSize);
  };

  // C17: the first channel field, placed later by the input page's layout.
  subInputFields[0].channel =
      numberField(CRect(0, 0, 50 * s, 30 * s), zd::tags::kChannel[0], 1, 16, "CHANNEL", true);
  place(subInputFields[0].channel);

  // C18: the System Realtime choosers, each added before the next is made.
  const SwitchEntry transport[] = {
      {"Start", "Start", 0}, {"Continue", "Continue", 1}, {"Stop", "Stop", 2}};
  for (int i = 0; i < kSubInputs; ++i) {
    auto* sw = new VLMultiValueSwitch(CRect(0, 0, 50 * s, 30 * s), this, zd::tags::kTransport[i], u,
                                      nullptr, nullptr);
    for (const SwitchEntry& e : transport) sw->addEntry(e.name, e.text, e.value);
    sw->setSelectedIndex(0);
    sw->bodyOnTop = true;
    sw->setShown(false);
    transportSwitches[i] = sw;
    addToPage(sw);
  }

  // C19: the first number field.
  subInputFields[0].number =
      numberField(CRect(95 * u, 0, 145 * u, 30 * u), zd::tags::kNumber[0], 0, 127, "CC", true);
  place(subInputFields[0].number);

  // C20: minimum and maximum of sub-inputs 1 and 2.
  subInputFields[0].minimum = numberField(centredAt(50 * u, 30 * u, a, 0.4, 0.81),
                                          zd::tags::kMinimum[0], 0, 127, "MIN", true);
  subInputFields[0].maximum = numberField(centredAt(50 * u, 30 * u, a, 0.6, 0.81),
                                          zd::tags::kMaximum[0], 0, 127, "MAX", true);
  subInputFields[1].minimum = numberField(centredAt(50 * u, 30 * u, a, 0.5, 0.7),
                                          zd::tags::kMinimum[1], 0, 127, "MIN", true);
  subInputFields[1].maximum = numberField(centredAt(50 * u, 30 * u, a, 0.885, 0.75),
                                          zd::tags::kMaximum[1], 0, 127, "MAX", true);
  for (auto* f : {subInputFields[0].minimum, subInputFields[0].maximum, subInputFields[1].minimum,
                  subInputFields[1].maximum})
    place(f);

  // C21: channel and number of sub-input 2.
  subInputFields[1].channel = numberField(centredAt(50 * u, 30 * u, a, 0.65, 0.55),
                                          zd::tags::kChannel[1], 1, 16, "CHANNEL", true);
  place(subInputFields[1].channel);
  subInputFields[1].number = numberField(centredAt(50 * u, 30 * u, a, 0.88, 0.55),
                                         zd::tags::kNumber[1], 0, 127, "CC", true);
  place(subInputFields[1].number);

  // C22: sub-input 3 lies on sub-input 2; only one of each pair is ever shown.
  {
    SubInputFields& two = subInputFields[1];
    auto* channel3 =
        numberField(two.channel->getViewSize(), zd::tags::kChannel[2], 1, 16, "CHANNEL", true);
    channel3->look.allOption = true;
    subInputFields[2].channel = channel3;
    subInputFields[2].number =
        numberField(two.number->getViewSize(), zd::tags::kNumber[2], 0, 127, "CC", true);
    subInputFields[2].minimum =
        numberField(two.minimum->getViewSize(), zd::tags::kMinimum[2], 0, 127, "MIN", false);
    subInputFields[2].maximum =
        numberField(two.maximum->getViewSize(), zd::tags::kMaximum[2], 0, 127, "MAX", false);
    for (VLStackedNumericTextEdit* f : {subInputFields[2].channel, subInputFields[2].number,
                                        subInputFields[2].minimum, subInputFields[2].maximum}) {
      f->setShown(false);
      place(f);
    }
  }
  // The number, minimum and maximum fields may show note names.
  for (SubInputFields& f : subInputFields)
    for (VLStackedNumericTextEdit* field : {f.number, f.minimum, f.maximum}) {
      auto* input = static_cast<InputNumberField*>(field);
      input->look.maxLength = kNoteNameLength;
      input->applyLook();
    }

  // C23: INVERT of switches 2 and 3, TOGGLE of switches 1 to 3.
  auto optionButton = [&](const CRect& r, int32_t tag, const char* caption) {
    auto* b = new VLTextButton(r, this, tag, caption, u, kBlack, kNoColor, kOptionOn, 10, nullptr,
                               nullptr, nullptr, nullptr, VLTextButton::kStyleRoundFrame);
    addToPage(b);
    return b;
  };
  using zd::editor::invertButtonRect;
  using zd::editor::toggleButtonRect;
  invertButtons[1] =
      optionButton(invertButtonRect(*optionButtons, 1, -1), zd::tags::kInvert[1], "INVERT");
  invertButtons[2] = optionButton(invertButtonRect(*optionButtons, 2, kThreeButtonFootswitch),
                                  zd::tags::kInvert[2], "INVERT");
  toggleButtons[0] =
      optionButton(toggleButtonRect(*optionButtons, 0, -1), zd::tags::kToggle[0], "TOGGLE");
  toggleButtons[1] =
      optionButton(toggleButtonRect(*optionButtons, 1, -1), zd::tags::kToggle[1], "TOGGLE");
  toggleButtons[2] = optionButton(toggleButtonRect(*optionButtons, 2, kThreeButtonFootswitch),
                                  zd::tags::kToggle[2], "TOGGLE");
  invertButtons[2]->setShown(false);
  toggleButtons[2]->setShown(false);

  // C24, C25: the pedal kind picker and the SENSE button in band 1.
  const CRect band1 = part(c, 1., 0.1, kAlignTopLeft);
  pedalSelector = new PedSelector(band1, this, zd::tags::kPedalKind, u);
  pedalSelector->setArtwork(artwork);
  addToPage(pedalSelector);
  CRect sense = band1;
  sense.setWidth(0.175 * sense.getWidth());
  senseButton =
      new VLTextButton(sense, this, zd::tags::kSense, "SENSE", u, kBlack, kNoColor, kNoColor, 10,
                       tipManager, "Pedal Sensing", "On", "Off", VLTextButton::kStyleTab);
  senseButton->setMomentary(false);
  addToPage(senseButton);

  // C26, C27: the panels behind the curve and the side fields.
  curvePanel =
      new VLTileBar(l.leftPanelRect(), kNoColor,
                    blendColors(MakeCColor(0x29, 0x19, 0x0D, 0xFF), kBlack, 0.2), 0.f, 4.f, u);
  curvePanel->setStyle(VLRoundPanel::kStyleFlat);
  addToPage(curvePanel);
  const CColor sideColour = withAlpha(kWhite, 0.1098);
  sideFieldPanel =
      new VLSmoothingBackPanel(l.sideFieldPanelRect(), kNoColor, sideColour, 1.f, 2.f, u);
  sideFieldPanel->fillColor = sideColour;
  sideFieldPanel->lines = true;
  sideFieldPanel->setStyle(VLRoundPanel::kStyleFlat);
  addToPage(sideFieldPanel);

  // C28: the response-curve editor.
  curveEditor = new CubicCurveWithWaveform(l.curveEditorRect(true), this, zd::tags::kCurve, u);
  addToPage(curveEditor);
  curveEditor->backgroundColour = kNoColor;

  // C29, C30: the trip slider and the level meter in a strip right of the curve editor, in the
  // gap between the curve's panel and the pedal's half of the page (further right it would
  // cover the first field of the row and the gesture switches). The slider lies over the strip,
  // so that its thumb shows.
  {
    const CRect k = curveEditor->getViewSize();
    const double unit = curveEditor->getScaledUnit();
    CRect strip(k.left + kLevelStripX * k.getWidth(), k.top, 0, k.bottom);
    strip.right = strip.left + 6 * unit;
    levelIndicator = new VertInd(strip, 1.f);
    levelIndicator->backgroundColour = kBlack;
    levelIndicator->stepImages.releaseAll();
    levelIndicator->stepImages.activeCount = 64;
    levelIndicator->decay = 0.08;
    addToPage(levelIndicator);
    CRect slider = part(strip, kTripSliderWidth, 500. / 1023., kAlignTop);
    slider.offset(0, 100. / 1023. * strip.getHeight());
    VLVertSlider::Setup setup;
    setup.thumbHeight = 2.f;
    setup.initialValue = 0.5f;
    setup.baseUnit = u;
    tripSlider = new VLVertSlider(slider, this, zd::tags::kTrip, setup);
    tripSlider->backgroundColour = kNoColor;
    addToPage(tripSlider);
  }

  // C31 to C37: the level fields.
  auto levelField = [&](const CRect& r, int32_t tag, float min, float max, int32_t precision,
                        const char* title, bool tips, const LevelFieldLook& look) {
    auto* f = new InputLevelField(r, this, tag, min, max, precision, title, u,
                                  tips ? tipManager : nullptr, helpView, look);
    addToPage(f, tag);
    return f;
  };
  {
    LevelFieldLook look;
    look.fixedDrag = true;
    look.offText = true;
    look.barColour = kGreen;
    look.backColour = MakeCColor(0x00, 0xFF, 0x00, 0x4C);
    smoothField =
        levelField(l.sideFieldRect(0), zd::tags::kSmooth, 0, 100, 0, "SMOOTH", false, look);
  }
  {
    LevelFieldLook look;
    look.fixedDrag = true;
    look.curveExponent = 3.f;
    look.barColour = CColor(255, 0, 0, 255);
    look.backColour = MakeCColor(0xFF, 0x00, 0x00, 0x66);
    look.tipTitle = "Maximum Change Rate";
    look.tipUnit = "values / second";
    look.valueTip = true;
    look.offText = true;
    rateField = levelField(l.sideFieldRect(1), zd::tags::kRate, 1, 800, 1, "RATE", true, look);
  }
  {
    LevelFieldLook look;
    look.barColour = MakeCColor(0x7F, 0x7F, 0x7F, 0xFF);
    look.backColour = MakeCColor(0x7F, 0x7F, 0x7F, 0x4C);
    look.tipTitle = "Center Dead Spot Size";
    look.valueTip = true;
    look.offText = true;
    deadSizeField =
        levelField(l.sideFieldRect(2), zd::tags::kDeadSize, 0, 100, 0, "Dead Size", true, look);
  }
  {
    LevelFieldLook look;
    look.barColour = CColor(255, 255, 0, 255);
    look.backColour = MakeCColor(0xFF, 0xFF, 0x00, 0x4C);
    look.tipTitle = "Sensitivity";
    look.precisionBits = 8;
    sensitivityField = levelField(l.sideFieldRect(3), zd::tags::kSensitivity, 1, 100, 0,
                                  "Sensitivity", true, look);
  }
  const CRect topSide = l.topSideFieldRect();
  {
    LevelFieldLook look;
    look.fixedDrag = true;
    look.barColour = MakeCColor(0xFF, 0xFF, 0xFF, 0x66);
    look.backColour = MakeCColor(0x7F, 0x7F, 0x7F, 0x33);
    timeField = levelField(topSide, zd::tags::kTime, 14, 65, 1, "TIME", false, look);
  }
  {
    LevelFieldLook look;
    look.fixedDrag = true;
    look.barColour = CColor(255, 0, 0, 255);
    look.backColour = MakeCColor(0x7F, 0x7F, 0x7F, 0x4C);
    look.meterStyle = 0;
    weightField =
        levelField(moved(topSide, 0, 1.6), zd::tags::kWeight, 0, 100, 0, "WEIGHT", false, look);
    weightField->setValue(0.f);
  }
  {
    LevelFieldLook look;
    look.offText = true;
    look.meterStyle = 0;
    look.barColour = kGreen;
    look.backColour = MakeCColor(0x00, 0xFF, 0x00, 0x4C);
    look.fixedDrag = true;
    hiHatMinField =
        levelField(moved(topSide, 0, 3.2), zd::tags::kHiHatMin, 0, 100, 0, "MIN", false, look);
  }

  // C38: the gesture switches beside the pedal picture.
  {
    const CRect g = moved(part(l.pedalAreaRect(0), 0.19, 0.21, kAlignCenter), -1.9, 1.33);
    gestureSwitches = new GestureSwitches(g, this, zd::tags::kGestures, u);
    gestureSwitches->setHelpLink("zd-gestures");
    gestureSwitches->setShown(false);
    addToPage(gestureSwitches);
  }

  // C39: CALIBRATE.
  calibrateButton = new VLFlashingTextButton(zd::editor::calibrateButtonRect(*optionButtons), this,
                                             zd::tags::kCalibrate, "CALIBRATE", u, kBlack, kNoColor,
                                             MakeCColor(0x00, 0xFF, 0x00, 0x33), 10, tipManager,
                                             "Calibrate Pedal Range", "---", "---");
  addToPage(calibrateButton);

  // C40, C41: RESET and the chooser of further pedal kinds share band 1's right end.
  resetButton =
      new VLTextButton(l.firstBandRightRect(), this, zd::tags::kReset, "RESET", u, kWhite, kGrey,
                       MakeCColor(0xFF, 0x00, 0x00, 0x4C), 10, tipManager,
                       "Resest settings to default", "---", "---", VLTextButton::kStyleRaised);
  resetButton->setMomentary(true);
  resetButton->setInsetFrame(true);
  resetButton->setShown(false);
  addToPage(resetButton);

  moreSelector =
      new VLOpenTileSelector(l.firstBandRightRect(), this, zd::tags::kMore, u, tipManager, nullptr);
  {
    struct Tile {
      const char* name;
      const char* text;
      VLPathContainer* artwork;
      int32_t value;
      int32_t group;
    };
    // The composite pictures of the switch kinds show on a tile as their base plate.
    const Tile tiles[] = {
        {"Ribbon", "Soft Pot Ribbon Controller", &artwork->svg_soft_pot, 4, 18},
        {"Encoder", "Rotary encoder with push button", &artwork->svg_encoder_complete, 5, 19},
        {"3-Button Footswitch", "Digitech FS3X / TC Switch 3",
         &artwork->svg_3button_footswitch_base, 6, 19},
        {"Piano Pedals", "Nord Triple Pedal / StudioLogic SLP3-D", &artwork->svg_nord_tripple_base,
         7, 19},
        {"Marshall 90010", "Marshall 90010 Dual Button TS cable", &artwork->svg_marshall_base, 8,
         19},
        {"Reset", "Reset input to default settings", &artwork->svg_reset, 11, 0},
    };
    for (const Tile& t : tiles) {
      TileSpec spec;
      spec.name = t.name;
      spec.text = t.text;
      spec.artwork = t.artwork;
      spec.value = t.value;
      spec.group = t.group;
      moreSelector->addTile(spec);
    }
  }
  moreSelector->bodyOnTop = false;
  moreSelector->setShown(false);
  moreSelector->setArtworkScale(0.6f);
  moreSelector->setArtwork(&artwork->svg_more);
  addToPage(moreSelector);

  // C42 to C44: INVERT of switch 1, ONLY 127 of the three switches, SMOOTHING.
  invertButtons[0] =
      optionButton(invertButtonRect(*optionButtons, 0, -1), zd::tags::kInvert[0], "INVERT");
  const CRect only127Rects[kSubInputs] = {
      invertButtonRect(*optionButtons, 0, -1), invertButtonRect(*optionButtons, 1, -1),
      invertButtonRect(*optionButtons, 2, kThreeButtonFootswitch)};
  for (int i = 0; i < kSubInputs; ++i)
    only127Buttons[i] = optionButton(only127Rects[i], zd::tags::kOnly127[i], "ONLY 127");
  only127Buttons[2]->setShown(false);
  {
    const CRect panel = optionButtons->getViewSize();
    const CRect r = part(panel, 0.995, 0.9, kAlignCenter);
    CRect slice(r.left + 0.2 * panel.getWidth(), r.top, r.left + 0.4 * panel.getWidth(), r.bottom);
    const double inset = 2. * optionButtons->insetFactor * s;
    slice = insetRect(slice, inset, inset, kAlignCenter);
    smoothingButton = optionButton(slice, zd::tags::kSmoothing, "SMOOTHING");
    smoothingButton->setOnColor(MakeCColor(0xB3, 0xB3, 0xB3, 0xFF));
  }

  // C45, C46: the firmware label (added to the frame) and the warnings.
  firmwareLabel = new VLTextButton(
      centredAt(80 * u, 10 * u, a, 0.5, kFirmwareLabelY), this, zd::tags::kFirmwareLabel,
      "Firmware 1.0.0.0", u, MakeCColor(0x7F, 0x7F, 0x7F, 0xFF), kNoColor, kNoColor, 8, nullptr,
      nullptr, nullptr, nullptr, VLTextButton::kStyleRoundFrame);
  firmwareLabel->setShown(false);
  for (int i = 0; i < 2; ++i) {
    latchingWarnings[i] =
        new VLTextLabel(l.warningLabelRect(i), "Not properly supported using a latching pedal.", 8,
                        u, true, kWhite);
    latchingWarnings[i]->setShown(false);
    addToPage(latchingWarnings[i]);
  }
  for (int i = 0; i < 2; ++i) {
    keyboardWarnings[i] = new VLTextLabel(
        l.warningLabelRect(i), "Warning: Keyboard interface is disabled.", 8, u, true, kWhite);
    keyboardWarnings[i]->setShown(false);
    addToPage(keyboardWarnings[i]);
  }
  firmwareLabel->setBodyHidden(true);
  firmwareLabel->setStyle(VLTextButton::kStyleRaised);
  addToFrame(firmwareLabel);
  updateFirmwareLabel();

  // C47: the hi-hat range beside the curve editor.
  hiHatRange = new VLVerticleRangeWithMeter(
      part(moved(l.curveEditorRect(true), 0.72, 0), 0.1, 0.93, kAlignCenter), this,
      zd::tags::kHiHatRange, u, tipManager);
  addToPage(hiHatRange, zd::tags::kHiHatRange);

  // C48: the SysEx message buttons.
  const CRect sysEx = moved(part(p, 0.32, 0.1, kAlignTopLeft), 0, 1);
  for (int i = 0; i < kSubInputs; ++i) {
    sysExViews[i] = new ZD_SysEx_View(sysEx, this, zd::tags::kSysEx[i], u, 9.f);
    sysExViews[i]->setMessage(nullptr, 0);
    sysExViews[i]->setFontName("Courier New");
    addToPage(sysExViews[i]);
    sysExViews[i]->setShown(false);
  }

  // C49: the resize grip over the page area; the tool-tip overlay then goes above every view so
  // far.
  resizer = new VLZDResize(p, this, zd::tags::kResizer, 16.f, u);
  resizer->setResizeHost(this);
  addToPage(resizer);
  addToFrame(tipManager);

  // C50: the key-stroke icons over the pedal picture.
  for (int i = 0; i < kKeyIcons; ++i) {
    const int kind = i < 4 ? kFootswitch : kThreeButtonFootswitch;
    keyIcons[i] = new KeyboardIcon(l.keystrokeIconRect(i / 2, kind, kDualKeyStroke, i % 2 == 1),
                                   this, keyIconTag(i), u, artwork);
    addToPage(keyIcons[i]);
  }
  // One pop-up keyboard edits the icons' slots, over the input page at its bottom centre (the
  // layout's anchor view: the page area below the bands is too low for the whole keyboard).
  zd::inputs::KeystrokeEditor::Setup keys;
  keys.frame = frame;
  keys.catalogue = artwork;
  keys.listener = this;
  keys.pageArea = inputPage;
  keys.iconContainer = inputPage;
  keystrokes_ = std::make_unique<zd::inputs::KeystrokeEditor>(keys);
  for (int i = 0; i < kKeyIcons; ++i) keystrokes_->setIcon(i, keyIcons[i]);

  // C51, C52: the ribbon's release and tracking switches.
  const CRect switchSize = part(inputPage->getViewSize(), 0.2, 0.1, kAlignCenter);
  auto ribbonSwitch = [&](double fx, int32_t tag, const char* title, const SwitchEntry(&e)[2]) {
    auto* sw = new VLMultiValueSwitch(
        centredAt(switchSize.getWidth(), switchSize.getHeight(), c, fx, 0.815), this, tag, u, title,
        tipManager);
    for (const SwitchEntry& entry : e) sw->addEntry(entry.name, entry.text, entry.value);
    addToPage(sw);
    return sw;
  };
  releaseSwitch = ribbonSwitch(0.83, zd::tags::kReleaseBehaviour, "Release Behavior",
                               {{"Hold", "Hold Position", 0}, {"Center", "Return to center", 0}});
  trackingSwitch = ribbonSwitch(0.71, zd::tags::kPositionTracking, "Position Tracking",
                                {{"Absolute", "Absolute", 0}, {"Relative", "Relative", 0}});

  // C53 to C55: the footswitch's '+ / -', Link and Swap buttons.
  auto smallButton = [&](const CRect& r, int32_t tag, const char* caption, const char* title) {
    auto* b = new VLNewTextButton(r, this, tag, caption, u, tipManager, 9.f);
    b->bodyOnTop = true;
    b->setLatching(true);
    b->setTexts(title, b->onText[0] ? b->onText : nullptr, nullptr);
    b->setHoverColor(kGreen);
    addToPage(b);
    return b;
  };
  const CRect incDecRects[kSubInputs] = {part(l.leftSecondBandRect(), 0.1, 1., kAlignRightMiddle),
                                         part(l.rightSecondBandRect(), 0.1, 1., kAlignRightMiddle),
                                         part(l.rightSecondBandRect(), 0.1, 1., kAlignRightMiddle)};
  for (int i = 0; i < kSubInputs; ++i) {
    incDecButtons[i] = smallButton(incDecRects[i], zd::tags::kIncDec[i], "+ / -", "Inc / Dec Mode");
    incDecButtons[i]->setFlashColor(MakeCColor(0x00, 0xFF, 0x00, 0x66));
  }
  const CRect linkSlot = part(c, 0.1, 0.065, kAlignCenter);
  linkButton = smallButton(moved(linkSlot, 0, -0.55), zd::tags::kLink, "Link", "Link Buttons");
  linkButton->setOnOffColors(MakeCColor(0x59, 0xA5, 0x59, 0xFF), kGrey);
  swapButton = smallButton(moved(linkSlot, 0, 5.1), zd::tags::kSwap, "Swap", "Swap Buttons");
  swapButton->setOnOffColors(MakeCColor(0x59, 0xA5, 0x59, 0xFF), kGrey);
}

void Editor::buildModeChoosers() {
  VLAnimatedView** choosers[kSubInputs] = {&modeChooser1, &modeChooser2, &modeChooser3};
  const int32_t requests[kSubInputs] = {0, 3, 3};
  for (int i = 0; i < kSubInputs; ++i) {
    auto* chooser = new VLAnimatedView(layout->pageArea, this, zd::tags::kModeChooser[i], uiScale);
    modeListRequest[i] = requests[i];
    addToPage(chooser);
    *choosers[i] = chooser;
  }
  for (VLAnimatedView* chooser : {modeChooser1, modeChooser2, modeChooser3})
    chooser->catalogue = artwork;
}

// Right after opening only the pedal picture and the resize grip of the input page are shown.
void Editor::hideInputPageControls() {
  std::vector<VLExt*> hidden;
  for (KeyboardIcon* k : keyIcons) hidden.push_back(k);
  hidden.push_back(releaseSwitch);
  hidden.push_back(trackingSwitch);
  for (auto* b : invertButtons) hidden.push_back(b);
  for (auto* b : only127Buttons) hidden.push_back(b);
  for (auto* b : toggleButtons) hidden.push_back(b);
  for (auto member : {&SubInputFields::channel, &SubInputFields::number, &SubInputFields::minimum,
                      &SubInputFields::maximum})
    for (SubInputFields& f : subInputFields) hidden.push_back(f.*member);
  for (auto* b : switchTypeButtons) hidden.push_back(b);
  hidden.push_back(polaritySwitch);
  for (auto* b : modeButtons) hidden.push_back(b);
  for (VLExt* v : std::initializer_list<VLExt*>{
           smoothingButton, curveEditor,   levelIndicator,  hiHatRange,           pedalSelector,
           senseButton,     optionButtons, calibrateButton, instanceSelectors[0], curvePanel,
           sideFieldPanel,  smoothField,   rateField,       deadSizeField,        sensitivityField,
           pageCornerPanel, topRightPanel, sideTilePanel,   pedalPanel,           hiHatMinField,
           weightField,     timeField,     tripSlider})
    hidden.push_back(v);
  for (auto* b : incDecButtons) hidden.push_back(b);
  hidden.push_back(linkButton);
  hidden.push_back(swapButton);
  if (moreSelector) hidden.push_back(moreSelector);
  for (VLExt* v : hidden)
    if (v) v->setShown(false);
}
