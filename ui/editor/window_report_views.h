// The editor window as the report decoder sees it (editor_views.h): its views handed out through
// thin faces, its pages (null until the window has them) and the editor's operations. Made once
// per editor; every face is rebound to the window's current view at each hand-out, so that none
// outlives its view. GUI thread only.
#pragma once
#include "ui/editor/editor_views.h"
#include "ui/editor/routing_page_link.h"
#include "ui/editor/transformer_page_link.h"
#include "ui/editor/view_adapters.h"

class Editor;

class WindowReportViews final : public EditorViews {
 public:
  // Stores the reference and reads no view, so the object can be made before the window has any.
  // The editor must outlive it.
  explicit WindowReportViews(Editor& editor) : editor_(editor) {}

  bool firmwarePageOpen() const override;
  bool settingsPageOpen() const override;
  RoutingPageView* routingPage() override;
  TransformerPageView* transformerPage() override;
  MidiMonitorView* monitorPage() override;
  SnapshotPageView* snapshotPage() override;
  bool userWorkUnderWay() const override;
  bool boxViewOpen() const override;
  bool firmwarePageTakesBoxRequest() override;
  void refreshDeviceSettings() override;
  ControlView* settingsLedButton() override;

  DeviceChooserView* deviceChooser() override;
  DevicePictureView* devicePicture() override;
  PedalPictureView* pedalPicture() override;
  FlashingControlView* transformerTab() override;
  ActivityPanelView* activityPanel() override;
  TestResultTableView* testResults() override;
  SysExButtonView* sysExButton(int subInput) override;
  void invalidateWindow() override;

  ActivityFieldView* inputField(InputField field) override;
  ControlView* sensingButton() override;
  ActivityFieldView* sensingIndicator() override;
  ControlView* pedalKindChooser() override;
  PolaritySwitchView* polaritySwitch() override;
  ControlView* swapButton() override;
  ControlView* hihatMeter() override;
  CurveEditorView* curveEditor() override;
  GestureSwitchesView* gestureSwitches() override;
  ModeChooserView* modeChooser(int which) override;
  ControlView* calibrateButton() override;
  CalibrationRangeView* calibrationRange() override;
  FlashingControlView* keyStrokeButton(int which) override;
  LevelIndicatorView* levelIndicator() override;
  InputPanelView* inputPanel() override;

  void layoutInputControls(int pedalKind) override;
  void applyInputConfig(const uint8_t* config, int pedalKind) override;
  void applyTripleSwitchConfig(const uint8_t* part) override;
  void applyTriplePedalConfig(const uint8_t* part) override;
  void refreshPolaritySwitchOpacity() override;
  void showLiveInputEvent(uint32_t firstWord, uint32_t secondWord, const BoxAddress& box) override;
  void followShownInput() override;

 private:
  // Not owned. Every answer goes through it, so the views are looked up anew instead of being
  // copied here.
  Editor& editor_;
  // One face for each control instead of a shared one: a caller may hold the swap and the
  // calibrate button at once, and binding a common face for the second would redirect the first.
  zd::ControlFace<> led_, sense_, pedalKinds_, swap_, calibrate_;
  zd::TabFace transformerTab_;
  // Index is the key's number less one: key 4 uses keys_[3].
  zd::FlashingFace keys_[4];
  zd::PolarityFace polarity_;
  // Two sub-inputs with four fields each, in the order channel, number, minimum, maximum: index 5
  // is the second sub-input's number.
  zd::FieldFace fields_[8];
  zd::ModeChooserFace choosers_[2];
  zd::GestureFace gestures_;
  // Bound to the same view as sense_, with another interface.
  zd::SensingIndicatorFace sensingIndicator_;
  zd::HihatMeterFace hihatMeter_;
  zd::LevelFace level_;
  zd::InputPanelFace inputPanel_;
  // Lives as long as this object while the pages come and go; the accessor points it at the
  // current page and returns its address, so callers must not delete it.
  RoutingPageLink routing_;
  TransformerPageLink transformer_;
};
