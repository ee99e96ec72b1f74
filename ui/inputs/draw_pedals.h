// The pictures of the controllers that plug into a box's inputs, composed from the artwork
// catalogue and moved by live values: a treadle tilts, a cap disappears while pressed, a highlight
// slides along a ribbon, an encoder's knob alternates between two pictures as it turns. Every view
// that shows a controller (the jacks of the device picture, the pedal view, the pedal kind picker)
// draws it through this mixin.
//
// Values are normally 0..1 (a pedal's position, or 0 and 1 for a switch); -1 means no value. The
// kinds are those of PedalKind: 0 continuous rocker pedal, 1 sustain pedal, 2 hi-hat pedal,
// 3 footswitch, 4 soft pot ribbon, 5 rotary encoder with push button, 6 three-button footswitch,
// 7 triple pedal, 8 dual-button footswitch.
#pragma once
#include "platform/gui/vstgui.h"

class SVGPathView;
class VL_SVG_BaseObject;

class DrawPedals {
 public:
  static constexpr int kPedalKinds = 9;

  DrawPedals() = default;
  DrawPedals(const DrawPedals&) = default;
  DrawPedals& operator=(const DrawPedals&) = default;
  ~DrawPedals() { artwork = nullptr; }

  // The editor's catalogue, not owned; null draws nothing.
  void setArtwork(SVGPathView* catalogue) { artwork = catalogue; }
  SVGPathView* getArtwork() const { return artwork; }

  // Draws kind 0..8 into rect; any other kind, or no catalogue, draws nothing.
  void drawPedal(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect, int kind, float value1,
                 float value2, float value3);

  // The painters of kinds 0..5. Each returns the rectangle its first part occupies, empty when
  // that part was not drawn; callers place texts relative to it.
  VSTGUI::CRect drawContinuousPedal(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect,
                                    float value1);
  VSTGUI::CRect drawSustainPedal(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect,
                                 float value1);
  VSTGUI::CRect drawHiHatPedal(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect,
                               float value1);
  VSTGUI::CRect drawFootswitch(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect,
                               float value1, float value2);
  VSTGUI::CRect drawSoftPot(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect, float value1);
  VSTGUI::CRect drawEncoder(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect, float value1,
                            float value2);

  // Kinds 6..8: the composite picture with the kind's values set for this one draw, centred in
  // rect; the composite's values are back at 0 afterwards, so no view's values reach another's
  // picture. False when it was not drawn (not built yet, or another kind); out receives the
  // rectangle of its base.
  bool drawComposite(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect, int kind,
                     float value1, float value2, float value3, VSTGUI::CRect* out = nullptr);

  // One catalogue member or composite, centred in rect in its own colours; false while it is not
  // built yet.
  bool drawArtworkCentred(VL_SVG_BaseObject* picture, VSTGUI::CDrawContext* context,
                          const VSTGUI::CRect& rect, VSTGUI::CRect* out = nullptr);

  // The encoder's turning state: which of its two knob pictures shows, and the value that chose it.
  bool encoderPicture() const { return encoderToggle; }
  float lastEncoder() const { return lastEncoderValue; }

 protected:
  SVGPathView* artwork = nullptr;
  bool encoderToggle = false;
  float lastEncoderValue = 0.f;
};

// How many switch settings (Momentary or Latch) a kind has: 1 for kinds 1 and 5, 2 for 3 and 8,
// 3 for 6, 0 otherwise. Only the low 8 bits of the argument count.
int switchCountOfPedalKind(int kind);
// How many values a kind reports: 2 for kinds 3, 5 and 8, 3 for 6 and 7, 1 otherwise. Only the low
// 8 bits count.
int valueCountOfPedalKind(int kind);
