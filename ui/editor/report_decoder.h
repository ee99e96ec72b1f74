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
#include "ui/editor/follow_door.h"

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

class ReportDecoder final : private FollowDoor::Hands {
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

  // ---- The window's one door (follow_door.h): every change of the box or the input shown, and
  // every release of what it holds, passes it; the decoder decodes the reports and asks it, and
  // is the hands through which its changes go.
  FollowDoor& door() { return door_; }
  const FollowDoor& door() const { return door_; }
  // A box asked for its firmware page (report 0x8F; page: the page request it makes, see
  // firmwarePageRequest): the box becomes the box shown and its page is asked for, together, as
  // one request through the door. A firmware page that cannot be built anew for the box (a run or
  // its error, its question, the recovery page) keeps the window as it is and the request goes.
  void followFirmwareRequest(const BoxAddress& box, int page);
  // The box whose request for its repair page (a page request of 2 and up) was made last.
  const BoxAddress& pageAsker() const { return pageAsker_; }
  // Whether the configuration report being shown answers the window's own ask after a change of
  // boxes (the box shown stayed): it closes no page over the input page.
  bool showingOwnAnswer() const { return showingOwnAnswer_; }

  // Closes the test and data log streams (the editor's close).
  void closeLogs();

  // Editor members the decoder keeps.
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
  // The door's hands (FollowDoor::Hands).
  bool windowAtRest(const FollowRequest& request) override;
  bool followsInputs() override;
  int inputLimit(const BoxAddress& box) const override;
  bool showBox(const BoxAddress& box, int input) override;
  bool showInput(const FollowRequest& request) override;
  bool showAskingBox(const FollowRequest& request, int input) override;
  void countEnded() override { selectionRefresh(); }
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
  AppFolders& folders() const;
  // The firmware each box reported last (0x94 from any box, 0xFD), by the box's device id.
  void noteFirmware(const BoxAddress& box, uint32_t packedVersion);
  // Whether the box told a firmware of at least major.minor (false while it told none).
  bool firmwareOfBoxAtLeast(const BoxAddress& box, int major, int minor) const;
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
  FollowDoor door_{*this};
  bool showingOwnAnswer_ = false;  // showingOwnAnswer
};
