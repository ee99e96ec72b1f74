// The picture of the current box on the input page: a rounded panel in the box's enclosure colour
// with one socket (ZandrelJack) per input, laid out for the box's model family: one jack, four in
// a row or three in a row. The report decoder and the editor's idle feed it through
// DevicePictureView; the jacks report clicks to the device's listener under kJackTag + input.
//
// The picture paints nothing while no box is open or before it was told which box it shows.
// GUI thread only.
#pragma once
#include <array>
#include <cstdint>

#include "ui/artwork/path_container.h"
#include "ui/inputs/draw_pedals.h"
#include "ui/inputs/input_tags.h"
#include "ui/inputs/input_views.h"
#include "ui/inputs/zandrel_jack.h"
#include "ui/inputs/zd_colors.h"
#include "ui/toolkit/vl_view.h"

class VLTipMan;

class ZandrelDevice : public VLControl,
                      public SVGSupport,
                      public DrawPedals,
                      public ZDColors,
                      public DevicePictureView {
 public:
  static constexpr int kJacks = zd::inputs::kJackCount;

  ZandrelDevice(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener,
                int32_t tag = zd::inputs::kDeviceTag, float baseUnit = 1.f);
  ~ZandrelDevice() override;
  ZandrelDevice(const ZandrelDevice&) = delete;
  ZandrelDevice& operator=(const ZandrelDevice&) = delete;

  // The catalogue and the tip manager, also handed to the jacks.
  void setArtwork(SVGPathView* catalogue);
  void setTipManager(VLTipMan* manager);

  // Creates the four jacks (once) and puts them into the device's container, above the device.
  void onAttached() override;
  // Takes the jacks out of the container with the device; they come back when it is added again.
  bool removed(VSTGUI::CView* parent) override;
  void drawContent(VSTGUI::CDrawContext* context) override;

  // DevicePictureView.
  // Selects jack 0..3 (the others deselected) and makes it the current input; true when the
  // current input changed. Any other index changes nothing.
  bool selectJack(int jack) override;
  // Another kind puts the jack's values at rest: a controller plugged in starts untouched.
  void setJackPedalKind(int jack, int pedalKind) override;
  void setJackPedalShown(int jack, bool shown) override;
  // Values other than -1 are stored when they differ (or forceRedraw is set); a stored value
  // makes the jack glow when state is non-zero.
  void setJackValues(int jack, float first, float second, int state, bool forceRedraw) override;
  float jackValue(int jack, int slot) const override;
  void setJackRawValues(int jack, int first, int second) override;
  // Shows the box of the status words: the first word's model byte picks the layout and colour.
  void setDeviceInfo(const uint8_t firstWord[4], const uint8_t secondWord[4]) override;
  void keepStatusWords(const uint8_t firstWord[4], const uint8_t secondWord[4]) override;
  void setSourceMask(uint8_t mask) override { sourceMask = mask; }
  void setChannel(uint8_t value) override { channelByte = value; }
  uint8_t channel() const override { return channelByte; }

  // The editor's side.
  // Lays out again from the words last given to setDeviceInfo or keepStatusWords; nothing before
  // either.
  void refreshDeviceInfo();
  // One value slot 0..2 of a jack (the triple pedal's third value, live events); a changed value
  // asks for a glow when flash is set.
  void setJackValue(int jack, int slot, float value, bool flash);
  int jackPedalKind(int jack) const;
  ZandrelJack* jack(int index) const;
  // The panel's rectangle inside the view, by the shown box's family.
  VSTGUI::CRect pictureRect() const;
  // Paints the panel: a rounded rectangle in the colour's shade at half strength, framed black.
  void drawPanel(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect, int colourIndex);

  // The first status word as shown, with the colour in the current numbering.
  const uint8_t* shownStatusWord() const { return shownWord.data(); }
  bool isLaidOut() const { return laidOut; }
  uint8_t getSourceMask() const { return sourceMask; }

 private:
  void layOutJacks(int family);
  ZandrelJack* jackAt(int index) const {
    return index >= 0 && index < kJacks ? jacks[size_t(index)].get() : nullptr;
  }

  std::array<VSTGUI::SharedPointer<ZandrelJack>, kJacks> jacks;
  VLTipMan* tipManager = nullptr;
  std::array<uint8_t, 4> shownWord{};
  std::array<uint8_t, 8> keptWords{};
  bool wordsKept = false;
  bool laidOut = false;
  uint8_t sourceMask = 0;
  uint8_t channelByte = 1;
};
