// What the firmware page works with besides the device link's shared state: the window's control
// listener (the editor), the loader check, the folders and marker files, and the editor's
// self-test flag and test-results request. Every member has a process-wide default, so the editor
// fills in only what it has; tests put recorders and fakes here. Commands go to the page's box by
// its device id through the device port (zd::BoxSends).
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/gui/vstgui.h"

class AppFolders;
class LoaderCheck;
class VLTipMan;

// The install folder's marker files as the page reads them.
struct FirmwareMarkers {
  bool adminMode = false;     // "admin.zdk": the service mode
  bool autoUpdate = false;    // "autoUpdate.zdk": boxes that are behind update themselves
  bool experimental = false;  // "experimental.zdk": UPDATE stays offered when up to date
};
// The process-wide answers (each file tested once per process).
FirmwareMarkers installFolderMarkers();

struct FirmwarePageLinks {
  // The editor: hears the close and factory-reset buttons and the controls the page hands it
  // (UPDATE starts an update, the hidden re-plug control shows the re-plug notice, the keyboard
  // check box sends its command).
  VSTGUI::IControlListener* editor = nullptr;
  VLTipMan* tipManager = nullptr;
  // Null: the loader program never counts as running.
  LoaderCheck* loaderCheck = nullptr;
  // Null: the process-wide folders.
  AppFolders* folders = nullptr;
  // Empty: installFolderMarkers().
  std::optional<FirmwareMarkers> markers;
  // The editor's self-test flag: while it is set the status timer does not start, and a repair
  // opens the test results at once. Empty: never set.
  std::function<bool()> selfTest;
  // Asks the editor to open the self-test result view ("Test Results").
  std::function<void()> requestTestResults;
};

// What the editor gives a page it opens.
struct FirmwarePageStart {
  int colourIndex = -1;  // enclosure colour for firmware files and updates, -1 the box's own
  int manualType = 0;    // device type code picked by hand, 0 none
  int expected = -1;     // model index (low nibble) and colour (high nibble) a box asked for
  // Whether the box's own firmware version is known: a page built before its box reported shows
  // no version as the box's and offers no update until it is built again.
  bool firmwareKnown = true;
  uint8_t keyboardDisabled = 0;  // the old-firmware check box as the page's box has it
};

// One row of the page's notice of boxes left in their bootloaders: a stranded run of the
// programmer, named by its model, with its retry beside it, or with what to do before the retry
// can find the box in their place.
struct StrandedRow {
  uint64_t run = 0;  // the programmer's id of the run
  int typeCode = 0;
  bool mayBe = false;  // its box looks back at work: a box in its bootloader may be it
  std::string advice;  // empty: the notice and the retry
  bool operator==(const StrandedRow&) const = default;
};
// How many rows the page shows at once.
inline constexpr int kStrandedRows = 2;
