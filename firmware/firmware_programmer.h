// The firmware programmer: updates one box at a time on a worker thread of its own. A run loads
// the box's firmware file, asks the running box to reboot into its bootloader (command 224),
// waits for the bootloader to appear on the HID bus, writes the program to it block by block and
// tells it to start the new program. Progress, a loader state and an error code go to the window
// through HID_Listener; every step goes to the log; the crash marker stays in the data folder
// from the start of a run until an update is complete.
//
// Flash geometry by device type code:
//   512..514                     code size 0x7E00,  blocks of 128:  2 address bytes + data
//   517, 520, 522, 524           code size 0xF800,  blocks of 512:  64-byte header + data
//   515, 516, 518, 519, 521, 523, 525
//                                code size 0x40000, blocks of 1024: 64-byte header + data
// The header holds the block's address in bytes 0..2 (low byte first) and zeros after it. Only
// blocks that hold program data are sent, the first always. The last block of the 0x7E00
// geometry (address 0x7D80) is cut to end at the code size: its report is 128 bytes, so its last
// two data bytes are not sent, as the boxes expect. The report that starts the new program has
// the length of the last block report, bytes 0..2 0xFF and zeros after them.
//
// A run never leaves a box without a program it was not asked to take: the file must load
// whole (a firmware file that supplies a byte the blocks cannot carry fails the load), and it
// must hold program data in the first block, where the reset vector lives, before the box is
// told to reboot.
//
// A run writes exactly the box the user chose. The box is kept by its device id (a name the bus
// never gives another device) from the click on: the reboot command goes to that box only, and
// only while it is still on the bus, wherever it stands in the list of boxes; the run then takes
// only a bootloader that came up after the command, once that box has left the bus (see
// bootloader_link.h). Where the bus tells the USB port the box stands on, the bootloader that
// comes up on that port is the box's and is written without a question, and one on another port
// is not, whenever it came; the command is taken when the box has left its port and its
// bootloader came up there, however a write that may have reached the box ended (a write the
// system completes late is no failure by itself), and a box still at work on its port after the
// reboot wait refused it. The command never outlives the run's wait for it: one that did not get
// its turn behind the reports sent to the box before it is withdrawn, never written, and the box
// runs its program (error 6); one under way is waited for to its end before the run judges the
// box. One whose own write found the box's device gone never reached it: the run ends at once
// (error 9) and holds nothing, wherever a board comes up then.
// "Recover Device" with the one open box of the picked model works the same way. A recovery
// where the user brings the box into its bootloader by hand takes the one bootloader on the bus
// of the picked model's size. Wherever more than one bootloader could be the box, the run writes
// none and asks the user to unplug the other box.
//
// One run at a time across programs: every run holds the run lock (run_lock.h) from its start to
// its end. A run that finds it held by another program (or another programmer of this one)
// ends before it sends anything, with its own error.
//
// What a run sets for the rest of the program to see (the update-running flag, the HID manager's
// update mode and expected box type, the awaited return of the box it programmed) lives in its
// FirmwareRunScope (run_scope.h), which gives all of it back as the run ends, however it ends. A
// run that wrote its box whole waits for the box's return as long as it searched for the
// bootloader after the reboot command; the box is known again by its model, the colour of the
// program written (a ZD's or ZDT's file names its colour) and the USB port its bootloader stood
// on (where no port is known: among the boxes that were not on the bus as its program was
// written), and a box that comes after that wait, or one that cannot be told from a twin found
// with it, gets nothing: the run says that the factory reset and the colour it was owed are left
// to do (ReturnNotSeen, ReturnNotTold). A box of its model and colour that comes up alone on
// another port is not taken for it (it may be the box moved, or another one): where the box is
// owed something, the run says so at once (ReturnElsewhere) and goes on waiting for the box on
// its port.
//
// A box that comes back on the bus running its own program after the reboot command (its
// program restarted, not its bootloader) is no box in its bootloader: while a box of the chosen
// box's model and colour (its product id) that was not on the bus before the command is there,
// no bootloader is taken, and the run ends with nothing written. On the port the box left, that
// box is the chosen one, at work again: nothing waits for it in a bootloader and nothing is kept
// or held for it (error 14). Where no port is known, it cannot be told from an identical one
// plugged in meanwhile, while the chosen box may be in its bootloader: the run is kept as a
// stranded run whose box looks back at work (below), so that a bootloader that came up since the
// command can still be programmed, once the user said that it is the box. A box of another colour
// is another box: the run goes on waiting for the bootloader.
//
// A run that found its box's bootloader and then had a block refused or lost leaves that box in
// its bootloader, without a program: the programmer remembers it (its type code, colour, the
// bootloaders that may be it and every bootloader on the bus then) as stranded, and offers it
// as a retry of its own, which goes straight to that bootloader and to no other. A run that
// found several bootloaders that may be its box at once (error 8) strands it too, but with no
// bootloader of its own: whichever of them is left, or one that comes up since, may be the box
// only once the user said so, and one that comes up beside one of them makes several again. So
// does an update whose reboot command failed while the box left the bus and a bootloader of its
// size came up new (the box restarted as the command was written): that bootloader may be the
// box only once the user said so. A box unplugged and plugged in again in its bootloader comes
// back under a new device id: when none of its bootloaders is left and exactly one bootloader of
// its model's size came up since the run failed, the retry may go there once the user said that
// it is the box. A stranded run never changes what another run writes.
//
// Several runs may be stranded at once, each with an id of its own; a retry that fails again keeps
// its run's id. A board a stranded run left, one that may be its box (one of those it could not
// tell apart, or the one its retry offers as one that may be it), or any board on a USB port where
// its box may wait (where its bootloaders stood, and the port of the box it asked to restart), is
// written only with its run's model's program: no run of another model takes it (a port where a box
// is seen at work again holds no such board from then on). A failed run that asked its box to
// restart and left no board to retry holds the box's port all the same: the box may take the
// command late, or its bootloader come up after the run stopped looking. A board there takes only
// that model's program, until another box is opened by the HID manager or seen at work on that
// port, or a board there is programmed whole. A port holds only boards of its model's report
// length. Where a board that came up since a run failed stands on a port where its box may wait,
// the port decides: boards elsewhere that came up since are not that box's (one elsewhere may be
// the box moved only while none stands there). A stranded run ends once its box is programmed
// whole: by its retry, into its own bootloader or the one the user confirmed (never after a retry
// that failed or wrote only part), by any run of its model into its own bootloader, or a box of its
// model and colour by any run while no bootloader that may be its box waits on the bus (that box
// may then be the stranded one come back; with one waiting, it is another box). It ends, on every
// port, once the box it asked to restart is known back at work: a box of its model and colour at
// work on the USB port the box left (or opened there since). A board it held is then free for its
// own model's recovery; so is one the user said is not the box (the retry question's Cancel).
// Otherwise it is kept whatever boxes come and go: once a box of its model that was not on the bus
// when the run failed is there and a bootloader it left is gone (or it left none), its box looks
// back at work, and its retry is offered only while one bootloader may be the box (the user says
// whether it is). What failed runs keep, and when it ends, is zd::BoardHolds' (board_holds.h).
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/app_folders.h"
#include "app/app_log.h"
#include "device/hid_platform.h"
#include "device/device_port.h"
#include "firmware/board_holds.h"
#include "firmware/bootloader_link.h"
#include "firmware/firmware_cipher.h"
#include "firmware/firmware_image.h"
#include "firmware/hid_listener.h"
#include "firmware/run_lock.h"
#include "firmware/run_scope.h"

// How long a run waits at each step. The defaults are what the boxes and their bootloader need;
// tests shorten them.
struct FirmwareTiming {
  // How long the reboot command may wait for its turn behind the commands the window sent the box
  // before it, and for its write to end: the run's thread, not the window's, waits.
  int rebootCommandTimeoutMs = 2000;
  int rebootWaitMs = 3000;     // after the reboot command
  int searchPauseMs = 250;     // between two searches for the bootloader
  int searchRetries = 100;     // failed searches after the first before the run gives up
  int slowSearchMs = 3000;     // a bootloader found later than this was detected slowly ...
  int slowStepMs = 1000;       // ... and the run counts down seven such steps before it looks again
  int foundWaitMs = 2000;      // after the bootloader was found
  int writeRetryPauseMs = 10;  // between two tries of one report
  int firstBlockTimeoutMs = 8000;
  int blockTimeoutMs = 5000;
  int startReportTimeoutMs = 1000;  // the report that starts the new program
  // How long the box's return is awaited once its program is started; -1: as long as the run
  // searches for its bootloader after the reboot command (searchSpanMs).
  int returnWaitMs = -1;

  // How long a run looks for the box's bootloader after its reboot command: the reboot's wait
  // and every search.
  int searchSpanMs() const { return rebootWaitMs + (searchRetries + 1) * searchPauseMs; }
  int returnWait() const { return returnWaitMs >= 0 ? returnWaitMs : searchSpanMs(); }
};

struct FlashGeometry {
  uint32_t codeSize = 0;  // bytes of program flash the blocks cover
  int blockSize = 0;      // program bytes per bootloader report
};

// The flash geometry of a device type code; false (and out unchanged) outside 512..525.
bool flashGeometryOfTypeCode(int typeCode, FlashGeometry& out);

// The device ids of the bootloaders on the manager's bus whose reports have the block report
// length of this type code's model (empty for a type code of no model).
std::vector<std::string> bootloadersOfModelSize(HID_Platform& hid, int typeCode);

// The firmware file of a box: install folder, "/", the model code of the type code, "/", a
// colour name and ".hex". The colour name is "RED" except for type codes 513 and 514, whose
// file is named by the colour index: 1 "BLUE", 2 "GREEN", 3 "YELLOW", 4 "WHITE", 5 "BLACK",
// -1, 0 and 6 "RED". Empty when the type code names no model, for 513 and 514 with a colour
// index outside -1..6, and without an install folder.
std::string firmwareFilePath(const std::string& installFolder, int typeCode, int colourIndex);
// The same file's name below its folder: "<model code>/<colour name>.hex"; empty where
// firmwareFilePath is empty for a folder.
std::string firmwareFileName(int typeCode, int colourIndex);
// The colour a box of this type code comes back in once written with the program of this colour
// index: a ZD's or ZDT's program gives the box the colour of its file, so the red file (-1, 0
// and 6 name it; no file is grey's) makes it red, grey included; any other model keeps the
// index as it is (its program names no colour).
int programmedColour(int typeCode, int colourIndex);

// One past the last byte the blocks of a geometry carry: the code size, or two bytes less for the
// 0x7E00 geometry, whose last report is cut to end at the code size. 0 for no geometry.
uint32_t writableEnd(const FlashGeometry& geometry);

// The length of a whole block report of a geometry: the block with its two address bytes, or with
// its 64-byte header.
int blockReportLength(const FlashGeometry& geometry);

// Whether a block holds program data: a byte that the file supplied and that is not 0xFF.
bool blockHasProgramData(const FirmwareImage& image, uint32_t address, int blockSize);
// Builds the bootloader report of the block at address into out (kBootloaderMaxReport bytes);
// returns its length. Bytes the file did not supply are sent as 0xFF.
int buildBlockReport(const FirmwareImage& image, uint32_t address, const FlashGeometry& geometry,
                     uint8_t* out);
// The progress after the block at address: address / code size in percent, rounded.
uint8_t blockProgressPercent(uint32_t address, uint32_t codeSize);

// What a programmer works with. Null members take the process-wide ones.
struct FirmwareProgrammerLinks {
  AppFolders* folders = nullptr;  // data folder (log, crash marker) and firmware folders
  HID_Platform* hid = nullptr;    // its firmware-update mode and its bus
  bool standalone = false;        // which program the log names (setStandalone changes it)
  FirmwareTiming timing;
};

// What a run is started for.
struct FirmwareRunStart {
  int32_t colourIndex = -1;    // -1: the box's own
  uint32_t usageOverride = 0;  // a type code to program instead of the box's own, 0 none
  // The box the user chose, as it was when they chose it: the run takes its type code and colour
  // unless told others, and an update reboots and programs this box and no other.
  BoxAddress box;
  // In the recovery mode: the run sends the box the reboot command itself and takes only the
  // bootloader it becomes. Without it the user brings a box into its bootloader by hand.
  bool rebootInRecovery = false;
};

class FirmwareProgrammer {
 public:
  explicit FirmwareProgrammer(const FirmwareProgrammerLinks& links = {});
  // Waits for a run that is under way.
  ~FirmwareProgrammer();
  FirmwareProgrammer(const FirmwareProgrammer&) = delete;
  FirmwareProgrammer& operator=(const FirmwareProgrammer&) = delete;

  // Which program the log of the next run names: the standalone program (true) or the plug-in.
  // The standalone program says so once at start, before its first run.
  void setStandalone(bool standalone) { standalone_.store(standalone); }
  bool standalone() const { return standalone_.load(); }

  // Attaches the window's listener; null detaches. Returns once no report to the old listener
  // is in progress, so a window may detach and go away while a run goes on.
  void setListener(HID_Listener* listener);

  // Starts a run on its own thread and returns at once. The colour index and the type-code
  // override go to firmwareColorIndex and firmwareUsageOverride. While a run is under way it
  // changes nothing and returns false.
  bool startFirmwareUpdate(const FirmwareRunStart& start);
  // The same for the current box as it is now (in the recovery mode: the bootloader the user
  // brings up by hand).
  bool startFirmwareUpdate(int32_t colourIndex, uint32_t usageOverride);
  // The stranded runs a retry, a look or the window names by their ids; kLatestStrandedRun
  // names the one stranded last.
  static constexpr uint64_t kLatestStrandedRun = zd::BoardHolds::kLatest;
  using StrandedRunInfo = zd::BoardHolds::RunInfo;
  // Every stranded run, the oldest first.
  std::vector<StrandedRunInfo> strandedRuns() const;
  // Starts the retry of a stranded run (see above): no reboot command, its type code and colour,
  // its own bootloader. False while a run is under way, when there is no such run, and when the
  // run has no bootloader known to be its box's.
  bool retryStrandedRun(uint64_t run = kLatestStrandedRun);
  // The same retry in the bootloader that lookForStrandedBox found unsure and the user confirmed
  // to be the stranded box (its device id): that bootloader and no other. Once it is programmed
  // whole the stranded run ends; when a block is refused there, that bootloader is the run's own.
  bool retryStrandedRunIn(const std::string& bootloaderId, uint64_t run = kLatestStrandedRun);
  // Where the stranded box may wait now, from one look at the bus (zd::BoardHolds::look).
  using StrandedBoxLook = zd::BoardHolds::Look;
  using StrandedBoxPlace = zd::BoardHolds::Place;
  StrandedBoxPlace lookForStrandedBox(uint64_t run = kLatestStrandedRun);
  // The user said that this board (a device id) is not the box of the stranded run: it is none
  // of that run's boards from now on (zd::BoardHolds::notTheBox).
  void strandedBoardIsNotTheBox(uint64_t run, const std::string& board);
  // The type code of a failed run of another model than typeCode whose board is the only
  // bootloader on the bus of typeCode's size (its own, one its box may be in, or one on a USB port
  // where its box may wait or come up): a recovery of typeCode that takes the bootloader on the
  // bus would write it. 0 when there is none.
  int otherModelsBoardAlone(int typeCode);
  // Whether any bootloader is on the bus (a board waits, whatever run left it).
  bool bootloaderOnBus() const;
  bool busy() const { return busy_.load(); }
  // How many runs have ended, and whether the last of them ended in the error state. The count
  // and the outcome are set before busy() turns false.
  uint64_t runsEnded() const { return runsEnded_.load(); }
  bool lastRunFailed() const { return lastRunFailed_.load(); }
  // Whether the last run wrote its box whole but could not give it the factory reset or the
  // colour it was owed: the box did not come back while the run waited, or came back beside one
  // that cannot be told from it. The run said so (ReturnNotSeen, ReturnNotTold) without failing.
  bool lastRunLeftWork() const { return lastRunLeftWork_.load(); }
  // The device id of the box the last run saw back at work in the place of its bootloader (error
  // 14 on the USB port the box left; error 11 the one box like it that came, where no port is
  // known); empty when it saw none, or cannot tell which. Set before runsEnded() counts the run.
  std::string lastRunsBoxBack() const;
  // Waits until the last run started has ended. Call it from the thread that starts runs.
  void waitForRun();

  // Loads a firmware file with its firmware folder's key (else the first folder's); returns the
  // byte total or a negative FirmwareImage result (kOpenFailed also when there is no usable key).
  int firmwareFileLoad(const char* path);

  // The type code of the run stranded last; 0 when there is none.
  int strandedTypeCode() const;
  // Whether the box of the run stranded last looks back at work (see noteStrandedBoxBack).
  bool strandedBoxBack() const;
  // Whether a box waits in its bootloader, as far as the programmer knows: a stranded run whose
  // box does not look back.
  bool boxLeftInBootloader() const;
  // Ends what a box known back at work ends, and notes, for every other stranded run, that its box
  // looks back at work when a box of its model that was not on the bus when the run failed is
  // there and a bootloader the run left is gone (or it left none: its box cannot wait in every one
  // of them); such a run is kept for a bootloader that may still be its box
  // (zd::BoardHolds::noteBoxesBack). Nothing while a run is under way.
  void noteStrandedBoxBack();

  // Appends one line to the log ("" detail when null; a null message writes an empty line).
  void firmwareLog(const char* message, const char* detail = nullptr);

  // What the last load and run left; read them between runs.
  const FirmwareImage& image() const { return image_; }
  FlashGeometry geometry() const { return geometry_; }

 private:
  enum class RunKind {
    Update,    // the box the run was started for: reboot command, then its new bootloader
    Recovery,  // the picked model's bootloader: the box's new one when the run reboots a box,
               // else the one on the bus of the model's size
    Retry,     // the stranded run's bootloader
  };
  using StrandedRun = zd::BoardHolds::StrandedRun;
  using PortHold = zd::BoardHolds::PortHold;
  // What a run was started for (set by the starting thread before the run's thread starts).
  struct RunRequest {
    RunKind kind = RunKind::Update;
    BoxAddress box;          // the box chosen
    bool reboot = false;     // the run sends that box the reboot command
    StrandedRun stranded;    // a retry: the stranded run at the start
    bool confirmed = false;  // a retry in a bootloader the user confirmed to be the box
    bool resetOwed = false;  // an automatic update: the box is owed a factory reset once back
  };
  // What one run programs, and how it reaches the bootloader.
  struct RunPlan {
    RunKind kind = RunKind::Update;
    BoxAddress box;
    bool rebootsBox = false;
    int typeCode = 0;
    int colour = -1;
    std::vector<std::string> bootloaders;  // a retry: those its box may be waiting in
    uint64_t strandedId = 0;               // a retry: its stranded run
    // A run that rebooted its box: the USB port the box stood on (empty: not known), and whether
    // the reboot command's write went through.
    std::string boxPort;
    bool commandWritten = true;
  };
  // Starts a retry of a stranded run: the request holds a copy of that run, taken under the lock,
  // which adjust may change; false (nothing started) when there is no such run or adjust says no.
  bool startRetry(uint64_t run, const std::function<bool(RunRequest&)>& adjust);
  bool startRun(const RunRequest& request);
  void firmwareUpdateWorker();
  // The run's steps under the run lock (none when another program holds it).
  void runUnderLock(FirmwareRunScope& scope);
  // The run's steps from the type code on; false when it ended early.
  bool programBox(FirmwareRunScope& scope);
  RunPlan planRun();
  // Loads the run's file and checks that it can be programmed whole; false (error 5) when not.
  bool loadFirmware(const std::string& path);
  // Which bootloader the run may take (for an update, noted before its reboot command).
  // Never a bootloader that another model's failed run may have left its box in.
  BootloaderChoice choiceFor(const RunPlan& plan);
  // Sends the chosen box the reboot command; false (error 9, or error 6 when it stayed at work)
  // when that box is no longer on the bus or does not take the command. A recovery goes on
  // instead, as one without the command:
  // the user brings the box into its bootloader with its program button (the box of the model
  // that comes meanwhile is sent into its bootloader). When the command failed, the box ran its
  // program when the bus was noted: none of the bootloaders there then is taken. An update whose
  // command failed looks for the box's bootloader as long as after a good command: one of its
  // size that came up new once the box left (the box restarted as the command was written)
  // strands the run there; a box that stayed at work refused the command.
  bool rebootBox(RunPlan& plan, BootloaderChoice& choice, FirmwareRunScope& scope);
  // The program is written whole and the box told to start it: waits for its return, as long as
  // the run searches, and says when what it was owed could not be given.
  void awaitReturn(FirmwareRunScope& scope, const zd::ProgrammedBox& awaited);
  // Whether one box of the awaited box's model and colour that was not on the bus as its program
  // was written stands on another USB port than the one the box left, and none on that one.
  bool likeBoxElsewhere(const zd::ProgrammedBox& box) const;
  // The one box of the chosen box's model and colour that came since the reboot command (on the
  // box's port, where it is known); empty when none or several did.
  std::string boxSeenBack(const BootloaderChoice& choice) const;
  // After a failure once the box has left its program: it is offered as a retry of its own.
  // Keeps the run as stranded (a retry's in the place of its run), with the box its plan asked
  // to restart; the run's port hold goes with it.
  void keepStranded(StrandedRun run, const RunPlan& plan);
  bool failInBootloader(FirmwareErrorCode code, const RunPlan& plan,
                        const std::vector<std::string>& bootloaders, bool unsure = false);
  // The key of the firmware folder that holds the file, else the first in the firmware folders.
  bool loadKey(const std::string& firmwarePath);
  // Searches until the bootloader is found (One), more than one may be the box (Several), the box
  // is back with its program (BoxBack), or the retries are spent (None); foundAfterMs is the time
  // the search took, candidates the bootloaders the last look found that may be the box.
  BootloaderFound searchBootloader(BootloaderChoice& choice, int64_t& foundAfterMs,
                                   std::vector<std::string>& candidates);
  // Ends a run that found no bootloader, or several, or the box back: the update mode ends
  // with it.
  bool failSearch(BootloaderFound found, const RunPlan& plan, const BootloaderChoice& choice,
                  const std::vector<std::string>& candidates);
  bool writeBlocks();
  bool fail(FirmwareErrorCode code);
  void reportState(FirmwareLoaderState state);
  void reportError(FirmwareErrorCode code);
  void reportProgress(uint8_t percent);

  AppFolders& folders_;
  HID_Platform& hid_;
  std::atomic<bool> standalone_;
  const FirmwareTiming timing_;
  AppLog log_;
  FirmwareRunLock runLock_;  // held by the run's thread for the length of a run
  BootloaderLink link_;
  FirmwareCipher cipher_;
  FirmwareImage image_;
  FlashGeometry geometry_;
  bool failed_ = false;
  bool leftWork_ = false;  // the box's return left its reset or colour undone
  std::string boxBack_;    // the box seen back at work in the place of its bootloader
  mutable std::mutex boxBackLock_;
  std::string lastBoxBack_;  // the last run's boxBack_
  int lastReportLength_ = 0;
  RunRequest request_;  // written by the starting thread while no run is under way
  // What failed runs keep for their boxes, and when each ends.
  zd::BoardHolds holds_;
  // The run's thread: the port its failure leaves held (none once a stranded run holds it, or
  // the box was programmed).
  PortHold pendingHold_;

  std::mutex listenerLock_;  // held for every report to the listener
  HID_Listener* listener_ = nullptr;
  std::atomic<bool> busy_{false};
  std::atomic<uint64_t> runsEnded_{0};
  std::atomic<bool> lastRunFailed_{false};
  std::atomic<bool> lastRunLeftWork_{false};
  std::thread worker_;
};

// The process-wide programmer, created on first use and kept until the process ends.
FirmwareProgrammer& firmwareProgrammer();
// Attaches the window's listener to the process-wide programmer (null detaches).
void setFirmwareUpdateListener(HID_Listener* listener);
// Tells the process-wide programmer that it runs in the standalone program (its log says so).
void setFirmwareProgrammerStandalone(bool standalone);
// Starts an update with the process-wide programmer (see FirmwareProgrammer).
bool startFirmwareUpdate(const FirmwareRunStart& start);
