// The editor window as the report decoder sees it: the controls and views it sets, the pages it
// tests for, and the editor operations it calls. The window implements EditorViews; every
// accessor returns null while its view or page is not built (a page that is not shown), and the
// decoder tests each one first. GUI thread only.
#pragma once
#include <cstdint>

#include "firmware/firmware_state.h"
#include "ui/inputs/input_views.h"
#include "ui/midi/midi_views.h"
#include "ui/snapshots/snapshot_service.h"

// A control the decoder sets or reads: values are floats, mostly 0..1 (not clamped here).
class ControlView {
 public:
  virtual float getValue() const = 0;
  virtual void setValue(float value) = 0;
  virtual void setEnabled(bool enabled) = 0;
  virtual bool isShown() const = 0;
  virtual void redraw() = 0;

 protected:
  ~ControlView() = default;
};

// A button or tab that flashes (VLButton).
class FlashingControlView : public ControlView {
 public:
  virtual void setFlashColor(uint32_t colour) = 0;
  virtual void triggerFlash() = 0;

 protected:
  ~FlashingControlView() = default;
};

// A numeric field with an activity indicator (the stacked fields, the Transformer's fields).
class ActivityFieldView : public ControlView {
 public:
  // VLCombinationTextEdit::showActivity: the indicator shows level (which: 0 the field's own).
  virtual void showActivity(float level, int which) = 0;
  // Restarts the indicator's flash, when it is shown.
  virtual void restartIndicator() = 0;
  virtual void setTint(uint32_t colour) = 0;

 protected:
  ~ActivityFieldView() = default;
};

// The polarity switch ('polr'): a multi-value switch that can flash.
class PolaritySwitchView : public FlashingControlView {
 public:
  // The index is the box's number as sent (0..65535): the switch clamps it to its entries.
  virtual void setSelectedIndex(int index) = 0;

 protected:
  ~PolaritySwitchView() = default;
};

// The calibration range (VLRangeControl).
class CalibrationRangeView {
 public:
  virtual void setLowValue(float value) = 0;
  virtual void setHighValue(float value) = 0;
  virtual void setLivePosition(float value) = 0;

 protected:
  ~CalibrationRangeView() = default;
};

// The response-curve editor ('curv'): the curve view's own interface.
using CurveEditorView = CurveLiveValueView;

// The gesture switches ('GSTR') of the mode "CC with Switches".
class GestureSwitchesView {
 public:
  // The live display is on (the input's configuration switches it).
  virtual bool isActive() const = 0;
  // A live deflection, -1..1: 1 when above the threshold, 2 when below its negative, else 0.
  virtual int feedValue(float value) = 0;
  // The box's two gesture switch states; kept only while the live display is on.
  virtual void setSwitchStates(bool switch1, bool switch2) = 0;

 protected:
  ~GestureSwitchesView() = default;
};

// The vertical level indicator (VertInd).
class LevelIndicatorView {
 public:
  virtual bool isShown() const = 0;
  virtual void setLevel(float level) = 0;  // redraws when the level changes

 protected:
  ~LevelIndicatorView() = default;
};

// The input panel, shaded while its input is not active.
class InputPanelView {
 public:
  virtual bool isShaded() const = 0;
  virtual void setShaded(bool shaded) = 0;

 protected:
  ~InputPanelView() = default;
};

// The test-result table ('strv'): the result view's own interface.
using TestResultTableView = TestResultRowsView;

// The stacked number fields of the input page, by their tags.
enum class InputField : int { Chan, Cc, Min1, Max1, Chn2, Cc2, Min2, Max2 };

// The editor window.
class EditorViews {
 public:
  // Pages (EditorPage numbers) that are open; the routing, Transformer, monitor and snapshot
  // pages are reached through their accessors below, null while not shown.
  virtual bool firmwarePageOpen() const = 0;
  virtual bool settingsPageOpen() const = 0;
  virtual RoutingPageView* routingPage() = 0;
  virtual TransformerPageView* transformerPage() = 0;
  virtual MidiMonitorView* monitorPage() = 0;
  virtual SnapshotPageView* snapshotPage() = 0;
  // Whether the user is in the middle of a piece of work in the window: a press held, a text
  // entry, a question, a menu or a pop-up open. The window follows nothing on its own meanwhile.
  virtual bool userWorkUnderWay() const = 0;
  // Whether a view opened for the box and input shown is open, besides the firmware page (which
  // firmwarePageOpen tells): a mode chooser or MORE's pop-up, a page over the input page that is
  // the box's (routing, snapshots, settings), a calibration. The window follows nothing on its
  // own meanwhile either.
  virtual bool boxViewOpen() const = 0;
  // Whether a box's request for its firmware page may go now: no firmware page is shown, or the
  // page shown may be built anew for the asking box (no run under way or its error shown, no
  // question open, not the recovery page, whose board the user picks by hand).
  virtual bool firmwarePageTakesBoxRequest() = 0;
  // ZD_Options::refreshDeviceSettings on the open settings page.
  virtual void refreshDeviceSettings() = 0;
  // The settings panel's LED button ('led'), null until the panel is built.
  virtual ControlView* settingsLedButton() = 0;

  // Views of the window.
  virtual DeviceChooserView* deviceChooser() = 0;
  virtual DevicePictureView* devicePicture() = 0;
  virtual PedalPictureView* pedalPicture() = 0;
  virtual FlashingControlView* transformerTab() = 0;  // the page bar's Transformer tab
  virtual ActivityPanelView* activityPanel() = 0;
  virtual TestResultTableView* testResults() = 0;
  virtual SysExButtonView* sysExButton(int subInput) = 0;  // 1..3
  // Invalidates and redraws the whole window.
  virtual void invalidateWindow() = 0;

  // Controls of the input page.
  virtual ActivityFieldView* inputField(InputField field) = 0;
  virtual ControlView* sensingButton() = 0;             // 'auto'
  virtual ActivityFieldView* sensingIndicator() = 0;    // the sensing button's indicator
  virtual ControlView* pedalKindChooser() = 0;          // 'sel'
  virtual PolaritySwitchView* polaritySwitch() = 0;     // 'polr'
  virtual ControlView* swapButton() = 0;                // 'swap'
  virtual ControlView* hihatMeter() = 0;                // 'hht'
  virtual CurveEditorView* curveEditor() = 0;           // 'curv'
  virtual ModeChooserView* modeChooser(int which) = 0;  // 1 'mod1', 2 'mod2'
  virtual ControlView* calibrateButton() = 0;           // CALIBRATE
  virtual CalibrationRangeView* calibrationRange() = 0;
  virtual FlashingControlView* keyStrokeButton(int which) = 0;  // 1..4
  virtual LevelIndicatorView* levelIndicator() = 0;
  virtual InputPanelView* inputPanel() = 0;

  // The gesture switches ('GSTR'); none unless the window has them.
  virtual GestureSwitchesView* gestureSwitches() { return nullptr; }

  // Editor operations.
  virtual void layoutInputControls(int pedalKind) = 0;
  // One input's configuration into the input page's controls: a 48-byte JackPart followed, for
  // kinds other than 9, by the jack's 8-byte header (60 bytes in all).
  virtual void applyInputConfig(const uint8_t* config, int pedalKind) = 0;
  virtual void applyTripleSwitchConfig(const uint8_t* part) = 0;
  virtual void applyTriplePedalConfig(const uint8_t* part) = 0;
  virtual void refreshPolaritySwitchOpacity() = 0;
  // Shows one live event of the current box (firmware 2.8 and later): jack, pedal picture,
  // fields and Transformer flashes. Following its input is the decoder's part.
  virtual void showLiveInputEvent(uint32_t firstWord, uint32_t secondWord,
                                  const BoxAddress& box) = 0;
  // The box or the input shown may have changed: the jacks and the pedal picture take the state
  // of the box and the input shown now (Editor::followShownInput).
  virtual void followShownInput() = 0;

 protected:
  ~EditorViews() = default;
};
