// The plug-in window's controller, one per plug-in object: it owns the kit frame while the window
// is open, keeps a non-owning pointer to every view that other parts of the editor reach later
// (the frame owns the views), holds the editor-side state that its idle acts on, is the listener
// of every control it builds, and is the channel through which the firmware worker reports to the
// window from its own thread.
//
// Only the plug-in object that owns the device link addresses the boxes and the process-wide
// window state: its editor resets the selection when it is made, raises and clears the window
// flags (pumpEnabled, windowOpen), tells the plug-in that its window is open (which asks every
// box for its state) and pumps the boxes' reports in its idle. A later object's window shows the
// notice that the plug-in is already running and touches none of it.
//
// The window flags: pumpEnabled lets the device pump run (and the decoder, once the views are
// complete); windowOpen says that the whole view tree exists, which the decoder waits for. Open
// sets both when the tree is built, close clears both before the views go.
//
// GUI thread only, except the HID_Listener operations (the firmware worker's thread).
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "device/device_port.h"
#include "firmware/firmware_page_controller.h"
#include "firmware/firmware_state.h"
#include "firmware/loader_check.h"
#include "firmware/hid_listener.h"
#include "platform/gui/vstgui.h"
#include "platform/os/open.h"
#include "plugin/plugin_editor.h"
#include "ui/editor/input_page_model.h"
#include "ui/editor/midi_modes.h"
#include "ui/inputs/input_views.h"
#include "ui/midi/transformer_host.h"
#include "ui/midi/transpose_overlay.h"
#include "ui/toolkit/vl_drawtools.h"
#include "ui/toolkit/vl_resizer.h"

class AGain;
class CalibrationRangeView;
class CubicCurveWithWaveform;
class DevicePump;
class GestureSwitches;
class InputType;
class InstanceSelector;
class KeyboardIcon;
class MIDIActivity;
class PageBar;
class Ped;
class PedSelector;
class ReportDecoder;
class SettingsPanel;
class SnapshotPageLink;
class SVGPathView;
class VertInd;
class VL_Help_View;
class VLAnimatedView;
class VLButton;
class VLCombinationTextEdit;
class VLConfirmation;
class VLContainer;
class VLFlashingTextButton;
class VLMultiValueSwitch;
class VLNewTextButton;
class VLNotification;
class VLOpenTileSelector;
class VLOpttionButtons;
class VLSmoothingBackPanel;
class VLStackedNumericTextEdit;
class VLStackedNumericTextEditNoArrows;
class VLSVG_Button;
class VLSVG_MutliValueSwitch;
class VLTextButton;
class VLTextLabel;
class VLTileBar;
class VLTipMan;
class VLVertSlider;
class VLVerticleRangeWithMeter;
class VLZDResize;
class ZandrelDevice;
class ZanSelector;
class ZD_Logo;
class ZD_SysEx_View;
class ZDKLayout;
class WindowReportViews;
class EditorViews;
class EditorWindowActions;
class TrickyMovableTextLabel;
// Pages and pop-ups made on first showing by the page, dispatcher and idle code.
class AboutBox;
class ConfirmName;
class CrashNotice;
class FirmwareUpdater;
class InputActivator;
class KeyboardView;
class PresetManager;
class TestResultView;
class Transpose;
class VL_MIDI_Monitor;
class ZD_Options;
class ZD_SysEx_Editor;
class ZDK_Routing;
class ZDK_Transformer;
namespace zd::inputs {
class KeystrokeEditor;
}
namespace zd {
class CalibrationRangeFace;
}
struct FirmwareVersionGates;

// The views of the window that other parts of the editor reach later: non-owning pointers into
// the frame's view tree (the frame owns the views), null while the window is closed or the view
// is not made. Close drops them all at once.
struct EditorWindowViews {
  static constexpr int kSubInputs = 3;
  static constexpr int kKeyIcons = 6;

  ZDKLayout* layout = nullptr;
  VLTileBar* pageAreaPanel = nullptr;
  VLTileBar* headerBar = nullptr;
  TrickyMovableTextLabel* ownerNoticeLabel = nullptr;
  VLSVG_Button* ownerNoticeManualButton = nullptr;
  // While a box waits in its bootloader after a failed update: the notice's way to the firmware
  // page, whose rows offer its retry.
  VLTextButton* ownerNoticeFirmwareButton = nullptr;
  VSTGUI::CView* ownerNoticeExtra = nullptr;
  VLVerticleRangeWithMeter* hiHatRange = nullptr;
  CubicCurveWithWaveform* curveEditor = nullptr;
  VLFlashingTextButton* calibrateButton = nullptr;
  VSTGUI::CControl* calibrationRange = nullptr;
  VLTextButton* resetButton = nullptr;
  VLTextButton* senseButton = nullptr;
  ZD_Logo* logo = nullptr;
  VLOpttionButtons* optionButtons = nullptr;
  InstanceSelector* instanceSelectors[kSubInputs] = {};
  // One record per sub-input: channel, number, minimum, maximum.
  struct SubInputFields {
    VLStackedNumericTextEdit* channel = nullptr;
    VLStackedNumericTextEdit* number = nullptr;
    VLStackedNumericTextEdit* minimum = nullptr;
    VLStackedNumericTextEdit* maximum = nullptr;
  };
  SubInputFields subInputFields[kSubInputs];
  VLStackedNumericTextEditNoArrows* smoothField = nullptr;
  VLStackedNumericTextEditNoArrows* rateField = nullptr;
  VLStackedNumericTextEditNoArrows* timeField = nullptr;
  VLStackedNumericTextEditNoArrows* weightField = nullptr;
  VLStackedNumericTextEditNoArrows* hiHatMinField = nullptr;
  VLStackedNumericTextEditNoArrows* deadSizeField = nullptr;
  VLStackedNumericTextEditNoArrows* sensitivityField = nullptr;
  VLTextButton* only127Buttons[kSubInputs] = {};
  VLOpenTileSelector* moreSelector = nullptr;
  VSTGUI::CView* tilePopup = nullptr;
  VLTileBar* curvePanel = nullptr;
  VLTileBar* pageCornerPanel = nullptr;
  VLTileBar* topRightPanel = nullptr;
  VLTileBar* sideTilePanel = nullptr;
  VLTileBar* pedalPanel = nullptr;
  VLSmoothingBackPanel* sideFieldPanel = nullptr;
  ZandrelDevice* devicePicture = nullptr;
  VLTextButton* invertButtons[kSubInputs] = {};
  VLTextButton* toggleButtons[kSubInputs] = {};
  VLTextButton* smoothingButton = nullptr;
  MIDIActivity* midiActivity = nullptr;
  FirmwareUpdater* firmwarePage = nullptr;
  VL_MIDI_Monitor* monitorPage = nullptr;
  VLTextButton* firmwareLabel = nullptr;
  VLTextLabel* latchingWarnings[2] = {};
  VLTextLabel* keyboardWarnings[2] = {};
  VLMultiValueSwitch* releaseSwitch = nullptr;
  VLMultiValueSwitch* trackingSwitch = nullptr;
  VLTextButton* modeButtons[kSubInputs] = {};
  VLTextButton* restoreButton = nullptr;
  VLAnimatedView* modeChooser1 = nullptr;
  InputType* switchTypeButtons[kSubInputs] = {};
  VLMultiValueSwitch* transportSwitches[kSubInputs] = {};
  ZD_SysEx_View* sysExViews[kSubInputs] = {};
  ZD_SysEx_Editor* sysExEditor = nullptr;
  VLSVG_MutliValueSwitch* polaritySwitch = nullptr;
  VLAnimatedView* modeChooser2 = nullptr;
  VLAnimatedView* modeChooser3 = nullptr;
  ZDK_Routing* routingPage = nullptr;
  KeyboardIcon* keyIcons[kKeyIcons] = {};
  AboutBox* aboutBox = nullptr;
  VLConfirmation* pendingQuestion = nullptr;
  PedSelector* pedalSelector = nullptr;
  Ped* pedalView = nullptr;
  VertInd* levelIndicator = nullptr;
  ZanSelector* deviceSelector = nullptr;
  VLTipMan* tipManager = nullptr;
  VSTGUI::CView* pluginModeNotice = nullptr;
  CrashNotice* crashNotice = nullptr;
  SettingsPanel* settingsPanel = nullptr;
  ZDK_Transformer* transformerPage = nullptr;
  SVGPathView* artwork = nullptr;
  Transpose* transposeOverlay = nullptr;
  KeyboardView* keyboardView = nullptr;
  GestureSwitches* gestureSwitches = nullptr;
  PageBar* pageBar = nullptr;
  PresetManager* snapshotPage = nullptr;
  ZD_Options* optionsPage = nullptr;
  ConfirmName* nameEntry = nullptr;
  VLContainer* inputPage = nullptr;
  VLNewTextButton* incDecButtons[kSubInputs] = {};
  VLNewTextButton* linkButton = nullptr;
  VLNewTextButton* swapButton = nullptr;
  VLVertSlider* tripSlider = nullptr;
  VL_Help_View* helpView = nullptr;
  VLZDResize* resizer = nullptr;
  VSTGUI::CView* deactivateButton = nullptr;
  InputActivator* activationOverlay = nullptr;
  TestResultView* testResultView = nullptr;
  VLNotification* openNotice = nullptr;
};

// The page numbers of Editor::showPage and pageRequest.
enum EditorPage : int {
  kInputEditorPage = 0,
  kRoutingPage = 1,
  kTransformerPage = 2,
  kSnapshotPage = 3,
  kMonitorPage = 4,
  kFirmwarePage = 5,
  kSettingsPage = 6,
  kEditorPageCount = 7,
};

class Editor : public PluginEditor,
               public VSTGUI::IControlListener,
               public MIDIModes,
               public VLDrawTools,
               public HID_Listener,
               public VLResizeHost,
               public FirmwareVersionListener,
               public EditorWindowViews {
 public:
  // The window's background, under the layout panel.
  static constexpr uint32_t kBackground = 0x0078D7FF;

  // The one editor of a plug-in object, made by its constructor (plugin may be null: a window
  // without a plug-in, as tools and tests open it).
  explicit Editor(AGain* plugin);
  ~Editor() override;
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  // The plug-in's editor factory: every plug-in object made from now on gets an Editor.
  static PluginEditor* create(AGain* plugin);

  // AEffEditor. open builds the whole window (false without a parent window, or when the frame's
  // window cannot be made); close releases it; both may be repeated.
  bool open(void* parent) override;
  void close() override;
  void idle() override;
  // Every view takes its place for the frame's present size now rather than at its next draw:
  // input handled before that draw (a resize and a click that a late program takes in one go)
  // finds each view where the window is about to show it.
  void followFrameSize();

  // IControlListener: the dispatcher of every control's change (editor_dispatch.cpp). Every
  // command goes to the current box.
  void valueChanged(VSTGUI::CControl* control) override;
  // The current input becomes round(value x 127); the box is told and asked for the input.
  void selectInput(float value);
  // Shows the activation overlay when the current input is not active, hides it otherwise.
  void requestActivationOverlay();
  // Removes the key-stroke pop-up, switching every key icon off.
  void hideKeyboardView();
  // Idle's part: the key-stroke pop-up edits the keys of the box and input it opened for; it goes
  // once they are no longer the ones shown (the box left).
  void idleKeystrokePopup();
  // The MODE button shows the long name of the FunctionType.
  void setModeButtonCaption(VLTextButton* button, int functionType);
  // Raises the plug-in's parameter by a step, so that the host notes an edit; it stays in 0..1.
  void bumpParameter();

  // The window's side of the boxes' reports (editor_reports.cpp); the report decoder reaches
  // them through reportViews(). Bytes are a 48-byte JackPart.
  void layoutInputControls(int pedalKind);
  void applyInputConfig(const uint8_t* part, int pedalKind);
  void applyTripleSwitchConfig(const uint8_t* part);
  void applyTriplePedalConfig(const uint8_t* part);
  // One live event (event word, flag word) of the box with this address: device picture, pedal
  // picture, fields.
  void showLiveInputEvent(uint32_t firstWord, uint32_t secondWord, const BoxAddress& box);
  // The window as the report decoder sees it.
  EditorViews& reportViews();
  // Idle's part for the device picture and the level indicator: the jacks of a newly reported
  // model lay themselves out again (jackLayoutRequest), the MIDI activity lights go beside the
  // device picture (activityModelRequest), and a level the report decoder left
  // (pendingMeterLevel) reaches the level indicator.
  void actOnReportViewRequests();
  // The MIDI activity lights beside the device picture; their button keeps its value.
  void placeActivityPanel();

  // FirmwareVersionListener: the box shown's version is stored and the label follows.
  void onFirmwareVersion(const BoxAddress& box, uint32_t hardwareWord,
                         uint32_t firmwareWord) override;
  VSTGUI::int32 controlModifierClicked(VSTGUI::CControl*, VSTGUI::CButtonState) override {
    return 0;
  }

  // HID_Listener, from the firmware worker's thread: each stores one byte for the next idle, or
  // writes a text into the caller's buffer (at most size - 1 characters and a terminator).
  void setFirmwareProgress(uint8_t percent) override;
  void setFirmwareError(uint8_t code) override;
  void setFirmwareState(uint8_t state) override;
  void firmwareVersionText(char* buffer, bool numbersOnly, size_t size) override;
  void programVersionText(char* buffer, size_t size) override;
  void latestFirmwareText(char* buffer, int typeCode, size_t size) override;

  // The frame takes another size (a host's restore, the grip, a zoom): the views that were not
  // drawn since they were made (hidden under another page, or built again while hidden) first
  // take their design geometry at the size their rectangles were made for, so that they follow
  // the new size like every other view.
  bool beforeSizeChange(const VSTGUI::CRect& newSize, const VSTGUI::CRect& oldSize) override;
  // VLResizeHost: the resize grip resizes the window through the host.
  VSTGUI::CPoint designSize() const override;
  void requestWindowSize(VSTGUI::CCoord width, VSTGUI::CCoord height) override;
  void redrawAfterResize() override;

  // The rectangle open lays the window out from: the editor rectangle fitted to the design
  // aspect (5:3), a hair narrower; a rectangle 812 wide is first cut to 0.9 x 0.95, top-centred.
  VSTGUI::CRect initialFrameRect() const;
  // The frame's size in design units (its size divided by its zoom); empty while closed.
  VSTGUI::CRect unzoomedFrameRect() const;
  // The unzoomed area below the header: unzoomedFrameRect without its top 15 %.
  VSTGUI::CRect bodyRect() const;
  // Removes the tile pop-up, fades the first two mode choosers out and turns their MODE
  // buttons off.
  void closeModePanels();
  // The firmware label shows the current box's firmware version; shown only while the version
  // is known.
  void updateFirmwareLabel();
  // Shows the notice over the whole window ("Plug-in MIDI Zandrel" with an "Open Manual" button
  // for the owner, "The plugin version is already running." otherwise), or removes it.
  void showStartupNotice(bool show);
  // Creates the settings panel at the first call (6 % x 94 % of the layout, bottom-left); later
  // calls slide it in (on) or out.
  void showSettingsPanel(bool on);

  // The controls of the window by tag (first made wins), null while the window is closed or no
  // control carries the tag. The input page's model applies itself through these.
  VSTGUI::CView* controlByTag(int32_t tag) const;
  // Every tagged control in the order open made them.
  const std::vector<std::pair<int32_t, VSTGUI::CView*>>& taggedControls() const {
    return taggedControls_;
  }
  // ---- Pages, overlays and enabling (editor_pages.cpp). Each show creates its view when
  // missing and adds it to the frame; each hide removes it for good.
  // Shows one page and hides the six others; a number outside 0..6 does nothing.
  void showPage(int page);
  bool requestPage(int page) override;
  void showRoutingPage(bool show);
  // Builds the shown routing page afresh (nothing while it is not shown).
  void rebuildRoutingPage();
  void showTransformer(bool show);
  // Idle's part for the shown Transformer page: a change of the current box, a due report.
  void idleTransformerPage();
  void showSnapshotManager(bool show);
  void showMidiMonitor(bool show);
  // Tells the current box to stop streaming its monitor records (the page closes, or stops
  // showing it).
  static void stopMonitorStream();
  void showSettingsPage(bool show);
  void showFirmwarePage(bool show, int expectedType);
  // true: the activation overlay over an inactive input; false: the "Deactivate" button instead.
  void showActivationOverlay(bool show);
  void showMoreSelector(bool show);
  void showTranspose(bool show);
  void showPluginModeNotice(bool show);
  void showAboutBox(bool show);
  void showCrashNotice(bool show);
  // The window follows the number of connected boxes.
  void onDeviceCountChanged(int count);
  void setControlsEnabled(bool on);
  // The tool-tip overlay and the help view back on top of the frame.
  void bringOverlaysToFront();
  // The view of a page while it is shown, else null.
  VSTGUI::CView* pageView(int page) const;
  // The dispatcher's part for page tabs, MORE, the logo and the About panel: true when the
  // control was one of them.
  bool dispatchPageControl(VSTGUI::CControl* control);
  // The reset questions (input and factory reset): asks over the whole window, unless a question
  // is pending; the answer comes back to the dispatcher as a change of the context control, which
  // takes it (true for OK). The answered question goes once its buttons stop flashing. A question
  // about a box and input (target; an empty box for none) is answered for that target alone, and
  // goes unanswered, with a word in the window, once its box is no longer the box shown.
  void askQuestion(VSTGUI::CControl* context, const char* question, const zd::WorkTarget& target);
  bool takeAnswer();
  // Whether the open question's box is still the box shown, on the bus. When not, the window
  // says that nothing was reset and why.
  bool questionBoxStillShown();
  // Idle's part: a question about a box no longer shown is answered Cancel and goes (the window
  // says so): it never stays over another box's page.
  void dropQuestionOfBoxGone();
  // Idle's part, before any report of the box now shown: a text entry typed for a box that is no
  // longer shown ends with nothing committed, so that no page laid out anew for another box
  // commits it there.
  void endEntryOfBoxGone();
  // A view opened for a box takes the box and input shown now as its own, unless one open
  // already holds them (zd::pinViewTarget).
  void pinViewTarget();
  // Idle's part before the reports, and the user's choice's: the views stay with the box and input
  // they were opened for. Once none is open their target goes; once the window shows another box
  // or input (the user chose it, or the box left), the choosers, MORE's pop-up and a calibration
  // go (the calibration ends on its own box); the routing and settings pages go with a box that
  // left, and are the new box's when the user chose another (the routing page built anew).
  void keepViewsOnTheirTarget();
  // Whether the user is in the middle of a piece of work in the window: a press held or a text
  // entry open (a gesture; a field that only keeps the focus is none), a question or a menu open
  // (the frame's modal view), the SysEx or the key-stroke pop-up open. The window's own follow
  // waits meanwhile (follow_door.h).
  bool userWorkUnderWay() const;
  // Whether a view opened for the box and input shown is open: a mode chooser (also while it
  // fades out) or MORE's pop-up, the routing, snapshot, settings or firmware page, a calibration.
  // Such a view is that box's and input's from its opening to its end (zd::pinViewTarget), and the
  // window follows nothing on its own while one is open.
  bool boxViewOpen() const;
  // The same but for the firmware page, which a box's request for its page may build anew.
  bool boxViewBesidesFirmwarePageOpen() const;
  // The user chooses the box shown (an icon of the device chooser, the standalone's device menu,
  // with the input to show of it) or the input shown (box empty), through the window's one door
  // (FollowDoor::pass). The views opened for the box and input shown before go (see
  // keepViewsOnTheirTarget). False when nothing changed (the box is no longer open, or this
  // window has no device link).
  bool showByUser(const BoxAddress& box, int input);
  // Whether this change of the control is the answer to the window's question: the question it
  // asked has its answer. While the question is open, any other change of it answers nothing,
  // closes nothing and asks nothing again.
  bool isAnswerFrom(const VSTGUI::CControl* control) const;
  // 'MORE': the button opens or closes the tile pop-up; a picked tile sets the input's pedal kind,
  // and the Reset tile asks first (the question's answer comes back here).
  void chooseMoreTile();
  // Idle's part: acts on the page, overlay and device-count requests and resets each.
  void actOnPageRequests();
  // Closes the pages laid over the input page, the pop-ups and the key-stroke pop-up; kinds 2 and
  // 4 keep the settings page and the MIDI monitor (closePagesRequest).
  void closePages(int kind);
  // The first idle of this editor object: an update interrupted earlier left the crash marker;
  // the log goes to the desktop, the marker goes and the notice shows.
  void checkCrashMarker();
  // The controls a reported firmware version gates: the routing and snapshot tabs, the snapshot
  // page and its capture, and MORE.
  void applyVersionGates(const FirmwareVersionGates& gates);
  // 'man': with Shift on the notice's manual button the data recording opens on the desktop;
  // otherwise the install folder's manual opens in the desktop's viewer when it is there.
  void openManual(VSTGUI::CControl* control);
  // The input page model's update onto the window's controls (input_page_apply.cpp).
  void applyInputPageUpdate(const zd::InputPageUpdate& update);
  // Runs the input page's rules for a sub-input (0..2) whose function type changed, on the
  // current box, and applies what they write.
  void configureSubInput(int subInput, int functionType);
  // The current input's page for a pedal kind and the sub-inputs' function types, through the
  // window's input page model; returns the update it applied.
  zd::InputPageUpdate showInputConfiguration(int pedalKind, const zd::SubInputTypes& types);
  zd::InputPageModel& inputPageModel() { return *inputPageModel_; }
  // What the input page's rules know of the current box (with the device picture's Transformer
  // channel).
  zd::InputPageBox currentInputPageBox() const;
  // A value of a control the rules read (switch type, TOGGLE, Link, '+ / -'), as the user or a box
  // set it: the rules see it before they run next.
  void noteInputValue(zd::InputControl control, float value);
  // Sub-input 1..3's switch type (1 momentary, 0 latch) with its TOGGLE and latching warning.
  void applySwitchType(int subInput, bool momentary);
  // Sub-input 1..3's TOGGLE switched to value: the rules note it and show or hide its ONLY 127.
  void applyToggle(int subInput, float value);
  // The calibration range over the option buttons while a pedal is calibrated ('cal2'), or back
  // to INVERT and TOGGLE.
  void showCalibration(bool show);
  // The polarity switch's artwork follows its selection.
  void refreshPolaritySwitchScale();
  // The calibration range as the report decoder sees it; null while it is not shown.
  CalibrationRangeView* calibrationRangeView();
  // The key icons' side and the pop-up keyboard; null while the window is closed.
  zd::inputs::KeystrokeEditor* keystrokeEditor() const { return keystrokes_.get(); }

  // Page hand-offs: set by controls and report handlers, acted on by idle. overlaysToFront: lift
  // the overlays (1); testResults: -1 closes the test-result view; aboutClose: remove the About
  // panel.
  std::atomic<int32_t> overlaysToFrontRequest{0};
  std::atomic<int32_t> testResultsRequest{0};
  std::atomic<bool> aboutCloseRequest{false};

  // Owner check of the hand-offs: see the top of this file.
  bool isWindowOwner() const { return ownsDeviceLink(); }
  // The standalone program's window (set by the program before open): the program's own checks
  // and controls where they differ from the plug-in's.
  void setStandalone(bool on) {
    standalone_ = on;
    setOwnsLinkWithoutPlugin(on);  // the program has no plug-in object: its window owns the link
  }
  bool isStandalone() const { return standalone_; }
  // ---- The standalone program's window (editor_window_actions.h): set before open, null in the
  // plug-in; open with no parent opens the frame in a top-level window of its own.
  void setWindowActions(EditorWindowActions* actions) { windowActions_ = actions; }
  EditorWindowActions* windowActions() const { return windowActions_; }

  // ---- Editor-side state (the view pointers are in EditorWindowViews).
  int32_t modeListRequest[kSubInputs] = {0, 0, 0};
  bool modeListNoteFlag = false;
  uint8_t modeChangedFlags[kSubInputs] = {};
  float uiScale = 1.f;
  uint8_t inputPanelRequest[kSubInputs] = {};  // the type each sub-input was last configured for
  int32_t modeButtonRefreshRequest = 0;
  int32_t routingRebuildRequest = -1;
  float lastLiveValue = 0.f;
  bool followPending = false;
  VSTGUI::CRect pageAreaRect;
  bool controlsEnabled = false;
  bool firmwareVersionKnown = false;
  bool firstIdleDone = false;
  int32_t pluginModeNoticeRequest = -1;
  int32_t deviceSelectorRequest = -1;
  int32_t inputLayoutRequest = -1;
  // FunctionType of sub-inputs 0 and 1 of each input, and of sub-input 2 (written by the
  // dispatcher and the configuration reports; read by the live events).
  static constexpr int kInputSlots = 8;
  uint8_t inputFunctionTypes[kInputSlots][2] = {};
  uint8_t thirdFunctionTypes[kInputSlots] = {};
  // The hi-hat peak shown last, shared by every input; 0 none.
  float hihatPeak = 0.f;

  // ---- Input views (editor_input_views.cpp): the activation overlay and its "Deactivate"
  // counterpart, the self-test results, the curve editor's and the gesture switches' share of an
  // input's configuration, and the live events of the note, hi-hat and gesture modes.
  // The shapes of configuration the input views take their share from.
  enum class InputViewsConfig { TwoValues, ThreeSwitches, PianoPedals };
  // Idle's part: the test-results request (> 0 makes the result view and starts the first box's
  // self-test, < 0 removes the view) and the activation overlay request (non-zero: the overlay
  // over an inactive input, the "Deactivate" button over an active one), each reset to 0.
  void actOnInputViewRequests();
  // 'AIN' (on) and 'DIN' (off): the current input's bit of the current box's active-input mask,
  // or the box's own while the routing or Transformer page is open, is set or cleared (a bit
  // that is already so stays); the overlay follows and the host notes an edit.
  void setInputActiveFromButton(bool on);
  // The curve editor's levels, handles and on/off flag and the gesture switches' state and
  // threshold from a 48-byte JackPart.
  void applyInputViewsConfig(const uint8_t* part, InputViewsConfig shape);
  // A gesture-switch event (flag byte 0xFF) of an input in the gesture mode: the switch states
  // from bits 0 and 1 of its value byte; only the current box's current input is shown.
  void showGestureSwitchEvent(const BoxAddress& box, int input, int functionType,
                              uint8_t valueByte);
  // A live event of the current input: the gesture byte into the gesture switches (mode 45), the
  // position and a hit's strength into the curve's waveform (modes 10 and 11).
  void showGestureLevel(int functionType, uint8_t gestureByte);
  void showNoteModePosition(float position);
  void showNoteModeHit(float strength);
  // Idle's part: the curve's waveform takes the latest live value while the input page is in
  // view (its tab on, no mode chooser open over it, no firmware page).
  void feedCurveWaveform();
  // The overlay goes on top of the input, routing and Transformer pages, but stays under the
  // other pages and the window's pop-ups and notices.
  void placeActivationOverlay();
  // The curve editor's and the level indicator's share of the input page's rules: whether the
  // curve is drawn, and the indicator's flash display in the hi-hat and note modes.
  void applyCurveState(VSTGUI::CView* view, const zd::ControlState& state);

  // ---- What the live pictures show (editor_shown_input.cpp). The jacks show the current box,
  // the pedal view the input of it that the page shows, each from that box's and that input's
  // own state, never from the box or input shown before.
  // Called where the box, the input, the input's controller kind or the page may have changed
  // (each idle, each report before it is shown, the input page's layout for a kind): another box
  // gives the jacks the state the model keeps for it (the last values of the switches that box
  // stored itself; at rest without a model); another input, kind or jack put at rest gives the
  // pedal view that input's jack positions, with the texts of earlier events gone; the input page
  // shown again after another page gives it the positions that moved under that page. While the
  // boxes are opened anew after one came or went, the pictures keep what they show.
  void followShownInput();
  // The monitor, Transformer, snapshot or routing page lies over the input page: the pedal view
  // and the fields of the input page are not seen.
  bool inputPageCovered() const;

 private:
  // One box as the pictures tell boxes apart: its model record and the device id the bus gave
  // it. Boxes of one model and colour share their record; the id tells them apart (empty where
  // the port gives none).
  struct ShownBox {
    int record = -1;
    std::string deviceId;
    bool operator==(const ShownBox&) const = default;
  };
  // The box, input and controller kind whose state the pedal view took last.
  struct ShownInput {
    ShownBox box;
    int input = -1;
    int kind = -1;      // the pedal view's
    int jackKind = -1;  // the input's jack's: a jack that takes another kind goes to rest
    bool operator==(const ShownInput&) const = default;
  };
  // The current box now (no record and no id while none is open).
  ShownBox currentShownBox() const;
  // The jacks take the kinds this box reported itself (else those of its record; none without a
  // record) and the switch values this box stored in its record itself; every other switch, and
  // every jack without a model, is at rest.
  void showBoxState(const ShownBox& box);
  ShownInput pedalShows_;
  ShownBox jacksBox_;  // the box whose state the jacks took last
  bool pageInView_ = false;
  // The shown input's jack positions when another page came over the input page.
  std::array<float, kSubInputs> coveredPositions_{};

 public:
  // ---- Snapshot page: the capture, folders and list it works on, its name entry and load
  // (snapshot_page_link.cpp).
  SnapshotPageLink& snapshotLink() { return *snapshotLink_; }

 private:
  std::unique_ptr<SnapshotPageLink> snapshotLink_;

  // ---- Transpose overlay and SysEx message pop-up (editor_sysex.cpp).
 private:
  // The dispatcher's part for the SysEx message buttons ('sysx'..'sysz') and the pop-up's save
  // ('sxe') and cancel ('sysc'): true when the control was one of them.
  bool dispatchSysExControl(VSTGUI::CControl* control);
  // Idle's part: closes the pop-up when asked, and when the box or the input it was opened for
  // is no longer the current one (the box compared by its device id: a box that moved to
  // another number keeps its pop-up).
  void idleSysExEditor();
  // Removes the pop-up, switching its message button off.
  void closeSysExEditor();
  // At most one transpose overlay, shown and hidden by showTranspose.
  TransposeOverlay transposeOverlay_;
  // The pop-up closes at the next idle.
  bool sysExCloseRequest_ = false;
  // The box (its device id, wherever it stands in the list) and the input the open pop-up edits
  // a message of.
  std::string sysExBox_;
  int sysExInput_ = -1;
  // The box and input the open question is about (shown when it was asked): its answer acts on
  // them alone, and on none once another box is shown; no box for a question about none.
  zd::WorkTarget questionTarget_;

  // ---- Input views (editor_input_views.cpp).
 private:
  // The test-result view's host: a press on the view asks the idle to remove it.
  class TestResultsLink final : public TestResultsHost {
   public:
    explicit TestResultsLink(Editor& editor) : editor_(editor) {}
    void closeTestResults() override { editor_.testResultsRequest = -1; }

   private:
    Editor& editor_;
  };
  TestResultsLink testResultsLink_{*this};

 private:
  // The Transformer page's edit nudge: parameter 0 of the plug-in goes to 1.0 through the host.
  class EditNudge final : public TransformerHost {
   public:
    explicit EditNudge(Editor& editor) : editor_(editor) {}
    void markProjectChanged() override;

   private:
    Editor& editor_;
  };
  EditNudge editNudge_{*this};

  // uiScale := the frame's unzoomed width over the design width (the plug-in's window).
  void followFrameScale();
  // open's parts, in the order they run.
  void buildShell(const VSTGUI::CRect& r0);
  void buildInputPageControls();
  void buildModeChoosers();
  void hideInputPageControls();
  void assignManualPages();
  void captureGeometry(VSTGUI::CView* view);
  // Every toolkit view of the tree catches up with the frame's present size now (each would at
  // its next draw): rectangles computed from the layout and from other views are then all in
  // that size, also for views that were hidden while the window was resized.
  void catchUpWithFrameSize(VSTGUI::CView* view);
  void announceOpenWindow();
  // Adds the view to the frame or the input page; a control's tag is kept (tag: another tag to
  // keep, for the containers that carry one).
  void addToFrame(VSTGUI::CView* view, int32_t tag = 0);
  void addToPage(VSTGUI::CView* view, int32_t tag = 0);
  void keepTag(VSTGUI::CView* view, int32_t tag);
  void moveToTop(VSTGUI::CView* view);
  // Every view and page pointer back to null (the views went with the frame).
  void forgetViews();
  // The decoder and pump of the owner's window, made at its first opening.
  void preparePump();
  // The three configuration reports share their steps (editor_reports.cpp).
  struct ConfigColumns;
  void applyColumns(const uint8_t* part, const ConfigColumns& columns);
  // One live event's display: the Transformer and routing pages' activity, then what it shows
  // on the current input's page.
  struct LiveEventShown;
  void showLiveActivity(int input, uint8_t flags);
  void showLiveEventOnPage(const LiveEventShown& event);
  void showHihatPeak(const LiveEventShown& event);
  static int shownChannel(VLCombinationTextEdit* field);
  std::unique_ptr<WindowReportViews> reportViews_;

  std::vector<std::pair<int32_t, VSTGUI::CView*>> taggedControls_;
  std::unique_ptr<ReportDecoder> decoder_;
  std::unique_ptr<DevicePump> pump_;
  // The input page's rules, made anew with every opening of the window.
  std::unique_ptr<zd::InputPageModel> inputPageModel_;
  // The calibration range as the decoder sees it.
  std::unique_ptr<zd::CalibrationRangeFace> calibrationFace_;
  // Made with the key icons; released while the frame still exists (it takes its pop-up off).
  std::unique_ptr<zd::inputs::KeystrokeEditor> keystrokes_;
  // This window raised the window flags (the owner's open window).
  bool windowAnnounced_ = false;
  bool standalone_ = false;
  EditorWindowActions* windowActions_ = nullptr;  // the standalone program's window, else null
  // This editor is the firmware programmer's listener (the first editor made while none was).
  bool firmwareListener_ = false;

  // ---- The user's gestures (editor_gestures.cpp). The frame tells the watch of each of the
  // user's events, each press, each move of the focus and each edit box opened: a press is a
  // gesture to its release, a text entry one from its edit box's opening to its commit (the focus
  // leaving the field), and what the gesture does is for the box shown when it began
  // (zd::beginGesture).
  class GestureWatch final : public VSTGUI::IFrameEventObserver {
   public:
    explicit GestureWatch(Editor& editor) : editor_(editor) {}
    void eventBegins(VSTGUI::CFrame*) override;
    void eventEnds(VSTGUI::CFrame*) override;
    void pressBegins(VSTGUI::CFrame*) override;
    void pressEnds(VSTGUI::CFrame*) override;
    void focusMoved(VSTGUI::CFrame*, VSTGUI::CView* now, VSTGUI::CView* before) override;
    void entryOpened(VSTGUI::CFrame*, VSTGUI::CView* view) override;
    // The window closes: whatever is open ends.
    void endAll();
    // A text entry is open and no press is held: the gesture under way is the entry's.
    bool entryAlone() const { return entry_ && !press_; }

   private:
    Editor& editor_;
    int events_ = 0;
    bool press_ = false;
    bool entry_ = false;
  };
  GestureWatch gestureWatch_{*this};
  // The user did something in the window (a press, an entry, a control changed): newer, for the
  // window's door, than any answer of the boxes to their last count.
  void noteUserWork();

  // ---- The firmware page, its re-plug notice and the standalone firmware button
  // (editor_firmware.cpp).
 public:
  FirmwarePageController& firmwareController() const { return *firmwareController_; }
  // Makes the page's controller anew from the editor's links as adjust changes them (tests give
  // their folders, markers and update starter); a page that is shown closes first.
  void configureFirmwarePage(const std::function<void(FirmwareControllerLinks&)>& adjust);
  // The red notice over the whole window after a change that the box takes on only when it is
  // plugged in again; it goes when the number of boxes changes.
  void showReplugNotice(bool show);
  VLTextLabel* replugNotice() const { return replugNotice_; }

 private:
  // A version report of the current box: the standalone program's firmware button marks an
  // update, and a page shown for another box is built for this one at the next idle.
  void firmwareVersionReported(const BoxAddress& box);
  void attachFirmwarePage();
  void detachFirmwarePage();
  void idleFirmwarePage();
  // Acts on a firmware page request that the user did not make (firmwarePageRequest).
  void firmwarePageRequested(int request);
  // The firmware controls first: true when the control was one of them.
  bool dispatchFirmwareControl(VSTGUI::CControl* control);
  // FACTORY RESET ('wipe', on the firmware and options pages): asks first; the question's answer
  // comes back here with the same control.
  void askFactoryReset(VSTGUI::CControl* control);
  void firmwarePageShownChanged(bool shown);
  // Adds the firmware page's button to the notice of a window without boxes, or takes it away.
  void showFirmwareWayBack(bool show);
  std::unique_ptr<LoaderCheck> loaderCheck_;
  std::unique_ptr<FirmwarePageController> firmwareController_;
  VLTextLabel* replugNotice_ = nullptr;
  int replugBoxCount_ = 0;               // the number of boxes when the notice came
  BoxAddress firmwarePageBox_;           // the box the shown page was built for
  bool firmwarePageUnreported_ = false;  // the page was built before its box's version report
  VLConfirmation* confirmationToClose_ = nullptr;  // answered; goes once its buttons stop flashing

  // ---- What the desktop could not open (editor_open_notice.cpp): a folder, the manual or a web
  // address that a button asked xdg-open for and that did not open is said in the log and in a
  // notice under the page bar that fades after a few seconds.
 public:
  static constexpr int32_t kOpenNoticeHoldMs = 6000;
  void showOpenNotice(const std::string& text);

 private:
  // Idle's part: every failure since the last idle goes to the log and to the notice.
  void idleOpenFailures();
  // Idle's part: a box still on the bus that did not take a report the window sent it since the
  // last idle (HID_Platform::untakenReports) is named in the log and in the notice.
  void idleUntakenReports();
  std::optional<uint64_t> untakenSeen_;  // the count at the last look; none before the first
  // Says "<before><path><after>" in the log and in the notice; the notice writes the home folder
  // "~", the log the whole path.
  void sayNotOpened(const std::string& before, const std::string& path, const std::string& after);
};

// Installs Editor::create as the plug-in's editor factory (the plug-in's entry calls it first).
void installEditorFactory();
