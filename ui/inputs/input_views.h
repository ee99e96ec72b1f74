// What the report decoder and the editor's idle ask of the input views: the device chooser and
// its icons, the device picture with its jacks, the pedal picture and the input-mode choosers.
// The views implement these interfaces; every pointer the editor hands out may be null while the
// view is not built, and callers test it first. GUI thread only.
#pragma once
#include <cstdint>

// One icon of the device chooser.
class DeviceIconView {
 public:
  // The status byte 2 (model index and unit) the icon is coloured by.
  virtual uint8_t colour() const = 0;
  virtual void setColour(uint8_t modelAndUnit) = 0;
  virtual void redraw() = 0;

 protected:
  ~DeviceIconView() = default;
};

// The device chooser (ZanSelector): one icon per open box.
class DeviceChooserView {
 public:
  // Selects box 0..3 (value box/127), notifies the listener only when asked, redraws. False,
  // and nothing changed, for another box number or while the chooser is not in a window.
  virtual bool setSelectedDevice(int box, bool notify) = 0;
  // A status report arrived: the chooser has news to show.
  virtual void noteNews() = 0;
  // Icon of box 0..3, null when it does not exist.
  virtual DeviceIconView* deviceIcon(int box) = 0;
  // Keeps the two status words of box 0..3 and records the box as reported.
  virtual void keepDeviceStatus(int box, const uint8_t firstWord[4],
                                const uint8_t secondWord[4]) = 0;
  virtual void redraw() = 0;

 protected:
  ~DeviceChooserView() = default;
};

// The device picture (ZandrelDevice) with its four jack views (ZandrelJack).
class DevicePictureView {
 public:
  static constexpr int kJacks = 4;
  // Marks jack 0..3 selected and stores it as the picture's input; true when that changed.
  virtual bool selectJack(int jack) = 0;
  // Another kind puts the jack's live values at rest (a controller plugged in starts untouched).
  virtual void setJackPedalKind(int jack, int pedalKind) = 0;
  virtual void setJackPedalShown(int jack, bool shown) = 0;
  // Live values of a jack; -1 leaves a value unchanged.
  virtual void setJackValues(int jack, float first, float second, int state, bool forceRedraw) = 0;
  // The jack's live value of slot 0 (first) or 1 (second).
  virtual float jackValue(int jack, int slot) const = 0;
  // The jack's two raw readings; the jack re-formats its text (ZandrelJack::updateRawValueText)
  // when it is showing them.
  virtual void setJackRawValues(int jack, int first, int second) = 0;
  // Lays out 1, 4 or 3 jacks by model family from the two status words.
  virtual void setDeviceInfo(const uint8_t firstWord[4], const uint8_t secondWord[4]) = 0;
  // Data the picture keeps: the status words (applied by the editor's idle), the Transformer
  // source mask and the channel byte.
  virtual void keepStatusWords(const uint8_t firstWord[4], const uint8_t secondWord[4]) = 0;
  virtual void setSourceMask(uint8_t mask) = 0;
  virtual void setChannel(uint8_t channel) = 0;
  virtual uint8_t channel() const = 0;

 protected:
  ~DevicePictureView() = default;
};

// The pedal picture (Ped): two value slots shown as numbers or texts, and two live positions.
class PedalPictureView {
 public:
  // Normalised values shown as numbers (-1 leaves one unchanged), optionally also as the live
  // positions.
  virtual void setValues(float first, float second, bool withLivePositions) = 0;
  // Value texts "%d" or "ON"/"OFF"; -1 leaves one unchanged. Nothing while the texts are locked.
  virtual void setValueTexts(int first, int second, bool asOnOff, bool redraw) = 0;
  // Live positions (the first clamped to 1; -1 leaves one unchanged), only while shown.
  virtual void setLivePositions(float first, float second, bool redraw) = 0;
  // Sets number slot 0 or 1 to the value, clearing its text so that the number shows, and
  // redraws; a slot that already holds the value is left alone.
  virtual void setSlotValue(int slot, float value) = 0;
  virtual bool isShown() const = 0;
  // The controller kind the picture shows (PedalKind).
  virtual int pedalKind() const = 0;

 protected:
  ~PedalPictureView() = default;
};

// One input-mode chooser of the input page (VLAnimatedView, 'mod1' and 'mod2').
class ModeChooserView {
 public:
  virtual bool isShown() const = 0;
  // The FunctionType code the chooser shows.
  virtual int functionType() const = 0;

 protected:
  ~ModeChooserView() = default;
};

// The response-curve editor's waveform ('curv'): the decoder hands it the current input's latest
// live value, which the editor's idle then appends to the scrolling history once per call.
class CurveLiveValueView {
 public:
  virtual void setLiveValue(float value) = 0;

 protected:
  ~CurveLiveValueView() = default;
};

// The self-test result view ('strv'): at most kMaxRows rows of kRowBytes bytes, each as a
// test-result report carries it from its byte 4 on.
class TestResultRowsView {
 public:
  static constexpr int kMaxRows = 40;
  static constexpr int kRowBytes = 60;
  virtual int rowCount() const = 0;
  // Stores the row after the filled ones; nothing once kMaxRows are filled.
  virtual void addRow(const uint8_t row[kRowBytes]) = 0;
  virtual void redraw() = 0;

 protected:
  ~TestResultRowsView() = default;
};

// What the self-test result view asks of the editor window: a press on the view asks for it to
// be removed at the next idle (the test-results request -1), since a view cannot remove itself
// while it handles its own press.
class TestResultsHost {
 public:
  virtual void closeTestResults() = 0;

 protected:
  ~TestResultsHost() = default;
};
