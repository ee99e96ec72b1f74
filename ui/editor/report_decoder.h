// The report decoder: everything a box reports, shown in the editor's views and, in the plug-in,
// stored where the device model keeps it. It runs on the GUI thread inside the editor's idle,
// called by the device pump for each report. It applies the guards, handles the reports taken
// from any box, refreshes the selection after the device set changed, follows the box (and
// input) the user touches, and dispatches the rest by report id to the current box's handlers.
//
// Every input number a box sends is checked against that box's input count before it indexes a
// view, a jack or a record; out-of-range values are ignored.
#pragma once
#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "device/catalogue.h"
#include "device/command.h"
#include "device/device_port.h"
#include "ui/editor/follow_gate.h"

class AppFolders;
class AppLog;
class DeviceModel;
class EditorViews;
class EditorWindowActions;
class FirmwareVersionListener;
class ModelHost;
class SnapshotLoadTarget;
class SnapshotService;
namespace zd {
class BoxSends;
}

// What the decoder and the pump talk to. Every member may be null: no window views (then no view
// is touched), no model (the standalone program keeps none), and so on.
struct DecoderLinks {
  EditorViews* views = nullptr;
  DeviceModel* model = nullptr;
  ModelHost* host = nullptr;
  SnapshotService* snapshots = nullptr;
  SnapshotLoadTarget* snapshotLoad = nullptr;  // how a loaded snapshot reaches the box
  FirmwareVersionListener* firmware = nullptr;
  AppFolders* folders = nullptr;  // null: the process-wide folders
  AppLog* log = nullptr;          // null: the process-wide log

  // The standalone program's window: sees every report first.
  EditorWindowActions* window = nullptr;
};

class ReportDecoder {
 public:
  explicit ReportDecoder(const DecoderLinks& links);
  ReportDecoder(const ReportDecoder&) = delete;
  ReportDecoder& operator=(const ReportDecoder&) = delete;

  const DecoderLinks& links() const { return links_; }

  // Decodes one report of box 0..3; from is that box's address, read with the list of open boxes
  // the report was read under (what the decoder sends in answer to the report goes there).
  void handleDeviceReport(uint8_t box, const BoxAddress& from, Report64 report);

  // Status words of a status report (0x82, 0x94) of any box (box: the report's number, for the
  // device chooser's icons; the box itself is the report's address).
  void handleDeviceStatus(int box, const uint8_t firstWord[4], const uint8_t secondWord[4]);
  // Report 0x81 of the current box.
  void handleLiveValues(const Report64& report);
  // A live-event packet of the current box on firmware below 2.8.
  bool handleLegacyLiveValues(const Report64& report, int box);

  // The input follow step of one live event on firmware 2.8 and later, after the window showed
  // it: selects the event's input when the event asks for it and nothing holds the selection.
  void followLiveEvent(uint32_t firstWord, uint32_t secondWord, int box);

  // ---- The one door. Every change of the box or the input shown goes through passDoor: a box or
  // an input the user touched, a box's request for its firmware page (report 0x8F), the input the
  // latest follow chose applied again at a status, the user's own choice, the box the device
  // events chose when the box shown left, and a held request released. The door asks one
  // question, whether the window is at rest: no press held, no text entry, question, menu or
  // pop-up open, no view opened for the box shown open (a chooser, a page over the input page
  // that is the box's, a calibration), no piece of work under way. A touch or a box's request
  // waits while it is not (and a touch also while the boxes are being counted or the window's
  // hold-off runs), held as the one request of the door, the latest in place of any before it; a
  // box's answer (what is no touch) is followed at once or not at all, and never over a touch or a
  // choice made since the boxes were last counted. The user's choice always goes, and forgets
  // what was held. True when the window changed what it shows.
  bool passDoor(const FollowRequest& request);
  // A box asked for its firmware page (report 0x8F; page: the page request it makes, see
  // firmwarePageRequest): the box becomes the box shown and its page is asked for, together, as
  // one request through the door. A firmware page that cannot be built anew for the box (a run or
  // its error, its question, the recovery page) keeps the window as it is and the request goes.
  void followFirmwareRequest(const BoxAddress& box, int page);
  // The device pump's first step at each idle: a count that a box has not answered within its
  // bound ends; then the request held is released once the window is at rest, if it still holds
  // (its box still on the bus once the list of boxes is rebuilt, not shown yet, its input one of
  // the box's).
  void releaseHeldFollow();
  // What waits at the door (follow_gate.h).
  const FollowGate& followGate() const { return gate_; }
  // The user chose what the window shows (a box or an input clicked), or the window closed: what
  // the door holds, and the last follow's input, are older than that, and go.
  void forgetHeldFollow();
  // The box whose request for its repair page (a page request of 2 and up) was made last.
  const BoxAddress& pageAsker() const { return pageAsker_; }
  // The box whose held request the door released in the last idle, with the input the window then
  // showed for it; an empty box when none was.
  const zd::WorkTarget& released() const { return released_; }

  // How long the count of status reports after a change of boxes may wait for a box that does
  // not answer: then the count ends and what the user touched meanwhile is followed.
  static constexpr int64_t kStatusCountBoundMs = 1500;

  // Closes the test and data log streams (the editor's close).
  void closeLogs();

  // Editor members the decoder keeps.
  int followInput = -1;        // input the last follow step chose, -1 none
  bool layoutPending = false;  // another box was made current; its input page is not laid out
  int lastLegacyValue = 0;
  bool testLogging = false;  // the test log records only while this is on
  std::ofstream testLog;     // "data_log.txt" in the data folder
  std::ofstream dataLog;     // "ZD_DATA.csv" on the desktop, or in the data folder without one
  std::string dataLogPath;   // where it was created
  bool dataLogOpened = false;
  // The window's close released a data log that was open: the next values are appended to the
  // same file (the file is created once per editor object).
  bool dataLogReleased = false;

 private:
  void followStep(const Report64& r);
  enum class DoorAnswer { Go, Hold, Drop };
  // The door's one question for a request (passDoor).
  DoorAnswer askDoor(const FollowRequest& request);
  // Whether the window is at rest for the request: nothing of the user's under way and no view open
  // for a box (for a box's request for its page, a firmware page that may be built anew for it
  // is none).
  bool windowAtRest(const FollowRequest& request);
  // The change itself, once the door let it go; false when nothing changed (the request no longer
  // holds: its box left or is shown already, its input is not one of the box's).
  bool goThrough(const FollowRequest& request);
  // The follows themselves: another box with the input its report named; the box that asked for
  // its firmware page; an input of the box shown (a press, or a jack's new state).
  bool followBox(const FollowRequest& request);
  bool followAskingBox(const FollowRequest& request);
  bool followInputOf(const FollowRequest& request);
  // The count of status reports after a change of boxes ends once its bound has passed.
  void endOverdueCount();
  // Takes note of a count begun since the last look (its answers and late boxes start afresh);
  // returns its start.
  int64_t followCount();
  // The device chooser draws the box just followed chosen.
  void drawFollowedBoxChosen();
  // Before another box is followed: the box shown stops streaming to an open monitor page.
  void stopMonitorStreamOfShownBox();
  void selectionRefresh();
  void handleStatusFull(const Report64& r);
  void handleCurrentBoxReport(int box, const Report64& r);
  void handleLiveEvents(int box, const Report64& r);
  void handleInputItem(const Report64& r);
  void transformerItem(const Report64& r, InputStateItem item);
  void handleMidiActivity(const Report64& r);
  void handleRoutingState(const Report64& r);
  void handleTransformerSetup(const Report64& r);
  void handleTransformerTranspose(const Report64& r);
  void handleInputConfig(const Report64& r);
  void handleSysExMessages(const Report64& r);
  void handleTestResult(const Report64& r);
  void handleMonitorRecords(const Report64& r);
  void handleDataLog(const Report64& r);
  void writeTestLog(const char* text);
  void selectFollowedInput(int input, bool refreshWithRawValue);
  // An input follow (any of the four kinds of report that ask for one): through the door, or a
  // press on the input shown, which is the user's own choice of it and forgets what was held.
  enum class InputAsks { BySwitch, ByJackState, ByLiveEvent };
  void askInputFollow(int input, InputAsks asks = InputAsks::BySwitch);
  // A command the window sends on its own while it follows a box or an input: mirrored into the
  // model (into the box's record) like any other, but no edit of the user's, so the host's
  // parameter stays where it is. Several of them to one box go through one zd::BoxSends.
  void sendFollowCommand(zd::BoxSends& box, CommandCode code, float value, int input);
  bool calibrating() const;
  void setTransformerSlotByte(int instance, int byte, uint8_t value);
  void selectCurrentJack();
  int inputLimit(const BoxAddress& box) const;
  AppFolders& folders() const;
  // The firmware each box reported last (0x94 from any box, 0xFD), by the box's device id.
  void noteFirmware(const BoxAddress& box, uint32_t packedVersion);
  bool firmwareOfBoxAtLeast28(const BoxAddress& box) const;
  int firmwareNoteOf(const BoxAddress& box) const;  // its index in boxFirmware_ [-1]

  struct BoxFirmware {
    std::string deviceId;  // empty: none noted
    FirmwareVersion version;
  };
  DecoderLinks links_;
  // Twice the boxes open at once: a box plugged in again (a new id) keeps the others' notes.
  std::array<BoxFirmware, 8> boxFirmware_;
  size_t nextFirmwareNote_ = 0;
  BoxAddress from_;  // the box whose report is being handled
  BoxAddress pageAsker_;
  FollowGate gate_;
  // The count of status reports after a change of boxes (by its start): the boxes that answered
  // it, and, once its bound ended it, those that had not; and whether the user touched or chose
  // since it began (then a late box's answers are followed no more).
  int64_t countSeen_ = -1;
  bool touchedSinceCount_ = false;
  std::vector<std::string> countAnswered_;
  std::vector<std::string> lateToCount_;
  // The box and input the request released in the last idle's first step went to (released).
  zd::WorkTarget released_;
};
