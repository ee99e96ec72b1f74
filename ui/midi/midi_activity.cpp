#include "ui/midi/midi_activity.h"

#include "ui/toolkit/vl_button.h"
#include "ui/toolkit/vl_ledview.h"

using namespace VSTGUI;

namespace {
// Lights 1 to 4 sit at these fractions of the control's width, at half its height.
constexpr double kLightAt[MIDIActivity::kLights] = {0.2, 0.4, 0.6, 0.8};
constexpr double kLightSize = 1. / 6.;
// The lights are added in this order (light 2 first).
constexpr int kAddOrder[MIDIActivity::kLights] = {1, 0, 2, 3};
}  // namespace

MIDIActivity::MIDIActivity(const CRect& rect, float baseUnit, IControlListener* childListener,
                           VLTipMan* tipManager)
    : VLContainer(rect, baseUnit, childListener, tipManager) {
  setBackgroundColor(kNoColor);
}

void MIDIActivity::createChildren() {
  const float u = getScaledUnit();
  const CRect all(0, 0, getWidth(), getHeight());

  // The tip names the button alone (no on and off texts).
  openButton = new VLButton(all, getChildListener(), kMonitorTag, u, "Open MIDI Monitor",
                            getTipManager(), "---", "---");
  openButton->setMomentary(true);
  openButton->setLatching(true);
  openButton->helpPage = kHelpTopic;

  const CRect square = fitAspectRect(scaleRect(all, kLightSize, kLightSize, kAlignLeft), 1.);
  for (int i = 0; i < kLights; ++i) {
    lights[i] = new LEDView(centerRectAtFraction(square, kLightAt[i], 0.5, all), kRedCColor);
    // A press on a light is the button's (they share the control's coordinates).
    lights[i]->setForwardTarget(openButton);
    lamps[i].view = lights[i];
  }
  for (int i : kAddOrder) addView(lights[i]);
  addView(openButton);  // last: on top of the lights
  showChildren(isShown());
}

void MIDIActivity::childrenRemoved() {
  for (int i = 0; i < kLights; ++i) {
    lights[i] = nullptr;
    lamps[i].view = nullptr;
  }
  openButton = nullptr;
}

LedLampView* MIDIActivity::lamp(MidiPort port) {
  const int i = static_cast<int>(port);
  if (i < 0 || i >= kLights || !lights[i]) return nullptr;
  return &lamps[i];
}

void MIDIActivity::Lamp::flash(uint32_t colour) {
  if (view) view->flash(makeColor(colour));
}

void MIDIActivity::showChildren(bool shown) {
  for (LEDView* l : lights)
    if (l) l->setShown(shown);
  if (openButton) openButton->setShown(shown);
}

void MIDIActivity::setShown(bool shown) {
  VLContainer::setShown(shown);
  showChildren(shown);
  setMouseEnabled(shown);
}

void MIDIActivity::setMonitorOpen(bool open) {
  if (openButton) openButton->setValue(open ? 1.f : 0.f);
}
