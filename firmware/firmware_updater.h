// The firmware page (EditorPage 5): the current box's installed, latest and minimum firmware, a
// status line and one main button that updates, repairs, downgrades, recovers or applies changed
// device settings. From firmware 2.8.1.2 on it also edits the box's USB class-compliance mode and
// its enclosure colour, after which the user unplugs and reconnects the box. In the service mode
// (the admin marker with a box of type code 512, or a recovery request) the device type is
// picked by hand.
//
// The status check decides the texts and buttons: which firmware file belongs to the box,
// whether it is in the install folder, and how the box's firmware compares with the minimum
// (2.4.0.0) and the latest this program carries. While the page offers an action a 500 ms timer
// watches for the boards' loader program, which holds the bootloader: while it runs UPDATE is
// disabled and the status asks the user to close it.
//
// The page is the listener of its own controls except the close and factory-reset buttons,
// whose listener is the editor; it hands the editor UPDATE (start an update), the keyboard check
// box and the hidden re-plug control. GUI thread only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "device/catalogue.h"
#include "device/command.h"
#include "device/device_port.h"
#include "firmware/firmware_page_links.h"
#include "ui/toolkit/vl_control_tags.h"
#include "ui/toolkit/vl_question_slot.h"
#include "ui/toolkit/vl_view.h"

namespace zd {
class BoxSends;
}
namespace zd::firmware {
class ColorChooser;
}
class DeviceType;
class VLConfirmation;
class VLCheckBoxAndText;
class VLControl;
class VLPanel;
class VLRadialButtonAndText;
class VLTextButton;
class VLTextLabel;
class VLTextLabel2;

namespace zd::firmware_tags {
inline constexpr int32_t kClose = charTag("com");
inline constexpr int32_t kUpdate = charTag("updt");
inline constexpr int32_t kType = charTag("type");
inline constexpr int32_t kColour = charTag("CC");
inline constexpr int32_t kFull = charTag("FULL");
inline constexpr int32_t kPartial = charTag("PARE");
inline constexpr int32_t kPure = charTag("PURE");
inline constexpr int32_t kKeyboard = charTag("upd");
inline constexpr int32_t kWipe = charTag("wipe");
inline constexpr int32_t kTestResults = charTag("strv");
inline constexpr int32_t kReplug = charTag("GPR");
inline constexpr int32_t kReplugOther = charTag("RPG");
inline constexpr int32_t kRetryStranded = charTag("rtry");
// The window's way to the page while no box is connected and a box waits in its bootloader.
inline constexpr int32_t kOpenPage = charTag("fwpg");
}  // namespace zd::firmware_tags

// The status texts, exactly as shown.
namespace zd::firmware_texts {
inline constexpr const char* kSelectType = "Select device type on the left.";
inline constexpr const char* kIncorrect = "Incorrect firmware is installed on this device.";
inline constexpr const char* kNeedsUpdate = "The firmware for this device needs to be updated.";
inline constexpr const char* kHigher =
    "The firmware for this device higher than the installed fimrware.";
inline constexpr const char* kUpToDate = "The firmware for this device is up to date.";
inline constexpr const char* kAvailable = "A firmware update for this device is available.";
inline constexpr const char* kCloseLoader = "Close Teensy.exe";
inline constexpr const char* kPressProgram = "Press the PROGRAM BUTTON on the device";
// The standalone program was asked to quit during a run: it waits for the run.
inline constexpr const char* kQuitAfterRun = "The program closes once the update is done.";
}  // namespace zd::firmware_texts

// The notice of a box left in its bootloader by a failed update, and its retry's caption; both
// name the box's model. Once a box like it looks back at work, the notice says only that a box in
// its bootloader may be it.
std::string strandedNotice(int typeCode);
std::string strandedMayBeNotice(int typeCode);
std::string strandedRetryCaption(int typeCode);
// What the page says in place of the retry when the bus holds no bootloader that may be the box,
// or more than one; and the question the retry asks before it programs a bootloader that is not
// known to be the box: one that has waited since the run failed (one of those the run could not
// tell apart), or one that came up since (the box, plugged in again, under a new name). Its
// Cancel says that the bootloader is not the box.
std::string strandedNoBootloaderAdvice(int typeCode);
std::string strandedSeveralBootloadersAdvice(int typeCode);
std::string strandedRetryQuestion(int typeCode, bool waitedSinceFailure = false);

// The question "Recover Device" asks when the one open box is of another model than the one
// picked: that box is left alone, and the picked model is recovered through its program button.
std::string recoveryQuestion(int openTypeCode, int pickedTypeCode);

// What "Recover Device" says in place of a run that would take the one bootloader on the bus
// when a failed update of another model left its box there (the model waiting named first).
std::string otherModelsBoardRefusal(int waitingTypeCode, int pickedTypeCode);

// Status flags of the box (byte 3 of its status word).
inline constexpr uint8_t kStatusMidiOnly = 0x01;
inline constexpr uint8_t kStatusKeyboardDisabled = 0x80;

class FirmwareUpdater : public VLContainer, public VSTGUI::IControlListener {
 public:
  static constexpr uint32_t kStatusPollMs = 500;

  FirmwareUpdater(const VSTGUI::CRect& rect, float baseUnit, const FirmwarePageLinks& links,
                  const FirmwarePageStart& start);
  ~FirmwareUpdater() override;

  void createChildren() override;
  void childrenRemoved() override;
  void valueChanged(VSTGUI::CControl* control) override;
  // The status timer's tick.
  VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;

  // The action behind UPDATE: sends changed flags, changes the colour, or starts an update. The
  // settings were read from the page's box: they go to that box alone (by its device id), and
  // only while it is the current box; a box gone before or while they are sent gets the rest of
  // them no more, and the status says that it is gone.
  void applyChanges();
  // Hides UPDATE while the pending settings equal the box's, else offers "Apply Changes".
  void refreshApplyButton();
  // The status check: status text, UPDATE's caption and visibility, the status timer, and the
  // automatic start of an update.
  void updateFirmwareStatus();
  void startStatusTimer();
  void stopStatusTimer();
  bool statusTimerRunning() const;

  // Texts the editor's idle shows: a loader state or progress as UPDATE's caption, an error in
  // the status line.
  void setUpdateCaption(const char* caption);
  void setStatusText(const std::string& text);

  // The editor resets these when it shows the page again in the service mode.
  void resetManualChoice();

  // Whether the box the page was built for is still the current box (the same device, not only
  // an identical box in its place). A page built while no box was open has no box of its own and
  // counts as still there.
  bool boxStillThere() const;
  // The box the page was built for, as it was then: what UPDATE updates.
  const BoxAddress& boxAddress() const { return pageAddress_; }
  // The page's box is back at work under a new name (a run saw it restart its program in the
  // place of its bootloader, on the USB port it left): the page is that box's from now on, and
  // UPDATE is offered again while it is the box shown.
  void takeBoxBack(const BoxAddress& box);
  // The box "Recover Device" asked the run to reboot, as it was at the click; empty when the
  // user brings the box into its bootloader by hand.
  const BoxAddress& recoveryBox() const { return recoveryBox_; }
  // Shows the rows of boxes left in their bootloaders, the first kStrandedRows of them, each
  // with its retry (an 'rtry' control, handed to the editor) or its advice; none hides them.
  void showStrandedRuns(const std::vector<StrandedRow>& rows);
  const std::vector<StrandedRow>& strandedRows() const { return strandedRows_; }
  // The first row's type code (0 none) and advice.
  int strandedShown() const { return strandedRows_.empty() ? 0 : strandedRows_[0].typeCode; }
  const std::string& strandedAdvice() const;
  // The stranded run whose retry this control is; 0 for any other control.
  uint64_t strandedRunOf(const VSTGUI::CControl* control) const;
  // The model the page is about: the type picked by hand on a service page, else the page's box's.
  int pageTypeCode() const;

  // While a run is under way every control of the page is disabled, "X" included, and the page
  // acts on none; unlocked, all but UPDATE come back (a failed run gives UPDATE back itself).
  void lockForRun(bool locked);
  bool lockedForRun() const { return lockedForRun_; }
  // The open question of "Recover Device", null when none.
  VLConfirmation* recoveryConfirmation() const { return question_.question(); }

  // State, for the editor and tests.
  int colourIndex() const { return colourIndex_; }
  int manualType() const { return manualType_; }
  bool manualTypeChosen() const { return manualTypeChosen_; }
  int expected() const { return expected_; }
  // Whether the page offers the settings of its box (colour, class compliance, keyboard, the
  // update of a box's own firmware): not while it waits for its box to tell its firmware.
  bool offersBoxSettings() const { return firmwareKnown_ || serviceMode_; }
  uint8_t keyboardDisabled() const { return keyboardDisabled_; }
  bool loaderRunning() const { return loaderRunning_; }
  bool serviceMode() const { return serviceMode_; }
  const uint8_t* pendingStatus() const { return pending_.bytes; }
  const std::string& statusText() const { return statusText_; }
  const std::string& modelText() const { return modelText_; }
  const std::string& versionText(int i) const { return versionTexts_[i]; }

  // Children (null while not built, or when the page's state leaves them out).
  VLTextButton* updateButton() const { return updateButton_; }
  VLTextButton* closeButton() const { return closeButton_; }
  VLTextButton* wipeButton() const { return wipeButton_; }
  VLTextButton* testResultsButton() const { return testResultsButton_; }
  VLTextLabel* statusLabel() const { return statusLabel_; }
  VLTextLabel* statusDetail() const { return statusDetail_; }
  DeviceType* typePicker() const { return typePicker_; }
  zd::firmware::ColorChooser* colourChooser() const { return colourChooser_; }
  VLTextLabel* colourHeading() const { return colourHeading_; }
  VLRadialButtonAndText* radio(int i) const { return radios_[i]; }
  VLCheckBoxAndText* keyboardCheckBox() const { return keyboardCheckBox_; }
  VSTGUI::CControl* replugControl() const { return replugControl_; }
  VLTextLabel* strandedLabel(int row = 0) const { return strandedLabels_[row]; }
  VLTextLabel* strandedAdviceLabel(int row = 0) const { return strandedAdviceLabels_[row]; }
  VLTextButton* retryButton(int row = 0) const { return retryButtons_[row]; }

 private:
  void handToEditor(VSTGUI::CControl* control);
  // One command to the box of the work (no mirror step); false once the box is gone.
  static bool send(zd::BoxSends& box, CommandCode code, float value);
  // The status says that the page's box is no longer connected.
  void showBoxGone();
  void selectRadio(int32_t tag);
  void setPendingFlags(uint8_t flags);
  bool loaderIsRunning();
  int chooserSelection() const;
  // Sets the colour chooser's and its heading's visibility together.
  void showColourChoice(bool shown);
  void showUpdate(bool shown);
  void addTestResultsButton();
  void captureChildGeometry();
  // Builds the rows of the stranded runs' notice, hidden.
  void addStrandedRows();
  // Shows strandedRows_ on the rows.
  void updateStrandedRows();
  // "Recover Device": the run reboots the one open box only when it is of the picked type (or a
  // box with nothing but its bootloader's program); another model is asked about.
  void recover();
  // Hands UPDATE to the editor, which starts the recovery run; with a rebootBox (the one open box
  // as the look at the bus saw it) the run sends that box the reboot command itself.
  void startRecovery(const BoxAddress& rebootBox);
  void askAboutRecovery(int openTypeCode);
  void recoveryAnswered();

  FirmwarePageLinks links_;
  FirmwareMarkers markers_;
  int colourIndex_;
  int manualType_;
  bool manualTypeChosen_ = false;
  int expected_;
  bool firmwareKnown_;
  uint8_t keyboardDisabled_;
  bool loaderRunning_ = false;
  bool serviceMode_ = false;
  bool autoStarted_ = false;  // the automatic update starts once per page
  bool lockedForRun_ = false;
  BoxAddress pageAddress_;                 // the box the page was built for, as it was then
  BoxAddress recoveryBox_;                 // the box the recovery run reboots
  std::vector<StrandedRow> strandedRows_;  // shown, at most kStrandedRows
  VLQuestionSlot question_;                // the recovery question
  DeviceStatusWord pending_;
  std::string statusText_;
  std::string modelText_;
  std::string versionTexts_[3];
  VSTGUI::CVSTGUITimer* statusTimer_ = nullptr;  // one reference held

  VLTextButton* closeButton_ = nullptr;
  VLTextButton* updateButton_ = nullptr;
  VLTextButton* wipeButton_ = nullptr;
  VLTextButton* testResultsButton_ = nullptr;
  VLTextLabel* statusLabel_ = nullptr;
  VLTextLabel* statusDetail_ = nullptr;  // a status text's second line, in smaller type
  DeviceType* typePicker_ = nullptr;
  zd::firmware::ColorChooser* colourChooser_ = nullptr;
  VLTextLabel* colourHeading_ = nullptr;
  VLRadialButtonAndText* radios_[3] = {};
  VLCheckBoxAndText* keyboardCheckBox_ = nullptr;
  VSTGUI::CControl* replugControl_ = nullptr;
  VLTextLabel* strandedLabels_[kStrandedRows] = {};
  VLTextLabel* strandedAdviceLabels_[kStrandedRows] = {};
  VLTextButton* retryButtons_[kStrandedRows] = {};
};
