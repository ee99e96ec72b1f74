// The editor's side of the firmware page, in one object the editor owns: it opens and closes the
// page on the editor's frame, acts on the firmware requests at every idle (the page request, the
// recovery request, the watch for a box that came back in its bootloader), turns what the
// firmware worker reports into the page's texts, and handles the controls the page hands the
// editor (UPDATE starts an update, the keyboard check box sends its command, the re-plug control
// closes the page). It is also the worker's HID_Listener: each report stores one byte that the
// next idle shows. GUI thread only, except the listener's three reports.
//
// Wiring into the editor:
//   constructor: build the controller with links.page.editor = the editor's control listener,
//     links.page.tipManager, links.page.loaderCheck = &systemLoaderCheck(standalone),
//     links.page.selfTest and links.page.requestTestResults; then
//     setFirmwareUpdateListener(&controller); destructor: setFirmwareUpdateListener(nullptr)
//     before the controller goes;
//   open: controller.attach(frame, page rect, base unit) once the frame exists; close:
//     controller.detach();
//   idle: controller.idle() once per call;
//   valueChanged: first ask controller.handleControl(control); NotMine goes on to the editor's
//     own dispatch, ShowReplugNotice shows the red notice, ShowFirmwarePage sets the page
//     request to 5, ConfirmRetry asks controller.retryQuestion() with the control as the
//     question's control, and the answer (the control again, while that question is open) goes
//     to controller.retryAnswered;
//   showPage(5): controller.showPage(); leaving the page: controller.hidePage(); the editor
//     hears links.pageShownChanged when idle opened or closed the page on a request.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "firmware/firmware_page_links.h"
#include "firmware/firmware_programmer.h"
#include "firmware/hid_listener.h"
#include "platform/gui/vstgui.h"

class FirmwareUpdater;

enum class FirmwareControlResult {
  NotMine,           // not a firmware control: the editor handles it
  Handled,           // done
  ShowReplugNotice,  // the editor shows "Unplug and reconnect your MIDI Zandrel."
  ShowFirmwarePage,  // the editor asks for the firmware page (page request 5)
  ConfirmRetry,      // the editor asks retryQuestion() and hands the answer to retryAnswered
};

// The red notice the editor shows after a change the box applies only when plugged in again.
inline constexpr const char* kReplugNotice = "Unplug and reconnect your MIDI Zandrel.";

struct FirmwareControllerLinks {
  FirmwarePageLinks page;  // page.editor is the editor's control listener
  // Starts an update (colour index, type-code override, the chosen box). Empty: the
  // process-wide programmer.
  std::function<bool(const FirmwareRunStart&)> startUpdate;
  // Whether a run is under way. Empty: the process-wide programmer's.
  std::function<bool()> updateRunning;
  // The programmer whose stranded run (a box left in its bootloader by a failed update) the
  // page offers as a retry of its own, and which runs that retry. Null: the process-wide one.
  FirmwareProgrammer* programmer = nullptr;
  // Told when the page opens (true) or closes (false), also when a request at idle did it, so
  // the editor can keep its own page state (EditorPage 5) in step.
  std::function<void(bool)> pageShownChanged;
  // Whether the user's work is under way in the window (a press held, an entry, a question, a
  // pop-up): a request that would open or close the page meanwhile waits. Empty: never.
  std::function<bool()> userWorkUnderWay;
  // Whether this box (the one a page is built for) has reported its firmware version since it
  // was shown: a page built before that shows no other box's version as its own
  // (FirmwarePageStart::firmwareKnown). Empty: always.
  std::function<bool(const BoxAddress&)> boxReported;
};

class FirmwarePageController final : public HID_Listener {
 public:
  static constexpr uint8_t kNothing = 255;

  explicit FirmwarePageController(const FirmwareControllerLinks& links);
  ~FirmwarePageController();
  FirmwarePageController(const FirmwarePageController&) = delete;
  FirmwarePageController& operator=(const FirmwarePageController&) = delete;

  // Where pages open: the container (the frame) and the page's rectangle in it. Detaching closes
  // an open page.
  void attach(VSTGUI::CViewContainer* parent, const VSTGUI::CRect& pageRect, float baseUnit);
  void detach();
  // The window's tool-tip overlay for pages built from now on (each opening of the window has its
  // own).
  void setTipManager(VLTipMan* tipManager) { links_.page.tipManager = tipManager; }

  // Shows the page (expected: a box's request, model index in the low nibble and colour in the
  // high nibble, -1 none). A page already open in the service mode with a type picked by hand
  // is reset, checked again and, when UPDATE is then shown, starts the update; while the page's
  // recovery question is open it is left as it is (only the question's OK starts the run). A
  // box's request is the request of the box shown: a page open for another box, or without the
  // model the box should have, is built anew for it, when takesBoxRequest; it starts nothing.
  void showPage(int expected = -1);
  // Whether a box's request may build the page for that box now: no page is shown, or the page
  // shown has no run under way, no run's error kept, no question open, and is not the service
  // or recovery page.
  bool takesBoxRequest();
  // Closes the page: the user leaves it. While a run is under way the page stays: it closes once
  // the run is over, unless the run failed (its error stays shown).
  void hidePage();
  // A request to close the page that the user did not make (a box's version report, the boxes
  // gone): as hidePage, except that the error of a failed run stays shown, whatever comes after
  // the run, until the user leaves the page or starts another run.
  void closeOnRequest();
  // Whether the page shows the error of a failed run that only the user ends (see
  // closeOnRequest); a run that failed since the last look counts at once.
  bool keepsRunError();
  // Whether a request to close the page that the user did not make leaves it: the page keeps a
  // run's error, or it is the repair page a box asked for (report 0x8F) while that box is still
  // the box shown (its own status does not end what it asked for).
  bool keepsPageOnCloseRequest();
  // Whether a page request that the user did not make (firmwarePageRequest: >0 show, <0 close)
  // waits: it would open or close the page while the user's work is under way. It is acted on
  // once the work has ended.
  bool requestWaits(int request) const;
  bool pageShown() const { return page_ != nullptr; }
  // While a run is under way the page is locked: shown (also in a window opened meanwhile), its
  // controls disabled, "X" included, and no request closes it or builds it anew.
  bool pageLocked() const;
  FirmwareUpdater* page() const { return page_; }

  // Once per editor idle: the firmware requests, then the worker's reports. A report the worker
  // gives while no page is shown waits for the next page: the error of a failed run and its
  // error state are kept, progress and passing states are dropped. Each box left in its
  // bootloader shows on the page as a row naming its model, with its retry beside it, the page's
  // own model first; it is forgotten once it is programmed; while its box looks back at work,
  // only while one bootloader that may be the box is on the bus, and the row says no more than
  // that such a bootloader may be it. While the standalone program waits for the run to quit
  // (quitAfterRun), the page's status says so.
  void idle();
  // Whether the page shows (or, not shown, would show) a row of a box left in its bootloader.
  bool strandedRunShown() const { return !rows_.empty(); }
  // Whether a board waits in its bootloader as far as the window knows: a row of a box left there,
  // or a bootloader on the bus (also one that no run of this program left, after a restart; the
  // bus is looked at about once a second while this is asked). The window keeps a way to the page
  // while one does.
  bool boardWaits();

  // The editor's dispatcher for the controls the page hands it, for the standalone's firmware
  // button ('fw') and for the page's button on the notice of a window without boxes ('fwpg'):
  // while the page is not shown a service click (or the notice's button without a row of a box
  // left in its bootloader) asks for the recovery mode (the next idle opens the page in it), any
  // other click for the firmware page; while the page is shown the buttons do nothing. UPDATE
  // updates the box the page was built for (that device, kept from the click on), and only while
  // it is still the current box; "Recover Device" hands the run the open box it reboots, unless a
  // bootloader on the bus may be the box of a stranded run of the picked model: the run then takes
  // the bootloader on the bus, as with the program button, and reboots nothing. It starts no run
  // that would take the one bootloader on the bus when a failed update of another model left its
  // box there: the status names the model that waits. A stranded run's retry ('rtry', one for each
  // row) looks for the stranded box on the bus first: in the bootloader its run left it in it
  // retries at once; in one that may be the box but is not known to be (one of several that came up
  // at once, or one that came up since the run failed: the box plugged in again) only once the user
  // confirmed it (ConfirmRetry); with none, or more than one, the page says what to do instead
  // of offering the retry, until the bus holds the one that may be the box.
  FirmwareControlResult handleControl(VSTGUI::CControl* control);
  // The question of ConfirmRetry, and its answer: OK retries in the bootloader the question is
  // about, when it is still the one that may be the box; Cancel starts nothing and, as the
  // question says, tells the programmer that this bootloader is not the box (it is then free for
  // its own model). The question says whether that bootloader has waited since the run failed or
  // came up since.
  std::string retryQuestion() const;
  void retryAnswered(bool ok);

  // What the old-firmware check box of a page built for this box shows: the box as the window
  // told it from its page (while it stays on the bus), else as the status word of the box shown
  // says.
  uint8_t keyboardDisabledOf(const BoxAddress& box);

  // HID_Listener: the worker's reports (any thread) and its log texts.
  void setFirmwareProgress(uint8_t percent) override;
  void setFirmwareError(uint8_t code) override;
  void setFirmwareState(uint8_t state) override;
  void firmwareVersionText(char* buffer, bool numbersOnly, size_t size) override;
  void programVersionText(char* buffer, size_t size) override;
  void latestFirmwareText(char* buffer, int typeCode, size_t size) override;

 private:
  void showReports();
  // Notes the runs that ended since the last look: the error of one that failed is kept shown,
  // and the box an update of the page's box saw back at work (error 14, error 11) is noted for
  // the page.
  void noteEndedRuns();
  // The page takes the box noted back at work as its own once the window has it open.
  void takeBoxBack();
  // What the window shows of one stranded run, and when the bus is looked at again for it.
  struct StrandedWatch {
    uint64_t run = 0;  // the programmer's id
    int typeCode = 0;
    std::vector<std::string> boxesOfType;  // the open boxes of its model at the last look
    bool back = false;                     // its box looks back at work
    bool backOffered = false;              // ... and one bootloader on the bus may be it
    std::string advice;                    // shown in place of the retry; empty none
    int64_t nextLookMs = 0;  // while advising or back: when the bus is looked at again
  };
  // Notes whether a stranded box looks back at work once a box of its model came (back), and
  // shows the stranded runs; while the page advises instead of offering a retry, or a box looks
  // back, looks at the bus now and then.
  void watchStrandedRuns();
  StrandedWatch* watchOf(uint64_t run);
  // Notes one look at the bus for the run (at its retry's press, or now and then): its retry
  // offered, or its advice; the next look.
  void noteLook(StrandedWatch& watch, FirmwareProgrammer::StrandedBoxLook look, int64_t now,
                bool retryPressed);
  // The rows of the stranded runs as they are watched, the page's model first, then the newest.
  void showStrandedRows();
  // Acts on where the run's stranded box may be now: retries, asks first (true), or advises.
  bool retryWhereTheBoxIs(uint64_t run);
  // Whether a bootloader on the bus may be the box of a stranded run of this type code.
  bool strandedBoardWaits(int typeCode);
  FirmwareProgrammer& programmer() const;
  // Starts a run (an update or the stranded run's retry) and locks the page for it.
  void startRun(const std::function<bool()>& start);
  void closePage();
  // Locks or unlocks the page for a run.
  void lockPage(bool locked);

  FirmwareControllerLinks links_;
  VSTGUI::CViewContainer* parent_ = nullptr;
  VSTGUI::CRect pageRect_;
  float baseUnit_ = 1.f;
  FirmwareUpdater* page_ = nullptr;  // added to the parent, which holds its reference
  // The boxes told from the check box, by device id, with what they were told. A box that left
  // is forgotten: back on the bus, its status says what it took.
  std::map<std::string, uint8_t> keyboardTold_;
  bool locked_ = false;           // the page was locked at the last look
  bool hideAfterRun_ = false;     // a request to close the page came during a run
  bool runFailed_ = false;        // the last run ended in the error state
  bool errorHeld_ = false;        // the page shows a failed run's error until the user leaves
  uint64_t runsSeen_ = 0;         // the programmer's count of ended runs at the last look
  bool quitNoticeShown_ = false;  // the page says that the program quits after the run
  std::string runBox_;       // the device id of the box the page's update under way was started for
  std::string boxBack_;      // that box, seen back at work by the run (its device id now)
  uint64_t runChoices_ = 0;  // how many times the user had chosen a box when that run started
  std::vector<StrandedWatch> watches_;  // the stranded runs, the oldest first
  std::vector<StrandedRow> rows_;       // shown, or to be shown on the next page
  bool bootloaderSeen_ = false;         // a bootloader was on the bus at the last look
  int64_t nextBootloaderLookMs_ = 0;
  // The open retry question: its run, the bootloader it is about, and whether that bootloader
  // has waited since the run failed.
  uint64_t retryRun_ = 0;
  std::string retryBootloader_;
  bool retryWaited_ = false;
  std::atomic<uint8_t> error_{kNothing};
  std::atomic<uint8_t> state_{kNothing};
};
