#include "firmware/firmware_programmer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "device/catalogue.h"
#include "device/command.h"
#include "device/device_port.h"
#include "device/selection.h"
#include "device/updated_box.h"
#include "firmware/crash_marker.h"
#include "firmware/firmware_folders.h"
#include "firmware/firmware_state.h"
#include "platform/os/clock.h"
#include "platform/os/module_hold.h"

namespace {

constexpr int kSmallBlockLimit = 256;          // blocks up to this size use the short report
constexpr uint32_t kSmallCodeLimit = 0x10000;  // ... when the code size fits 16 address bits
constexpr int kReportHeaderBytes = 64;
constexpr int kStartMarkerBytes = 3;
constexpr uint32_t kHighestAddress = 0xFFFFFF;
constexpr size_t kTextCapacity = 256;
// How often a run that waits for its box's return looks at the bus meanwhile.
constexpr int64_t kReturnLookMs = 250;

bool opensForReading(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

// The colour a ZD's or ZDT's file gives the box: the file's colour, red for the red file (-1, 0
// and 6 name it). No file is grey's own: a grey box written with the red file comes back red.
int fileColour(int colourIndex) { return colourIndex >= 1 && colourIndex <= 5 ? colourIndex : 0; }

const char* colourName(int typeCode, int colourIndex) {
  if (typeCode != 513 && typeCode != 514) return "RED";
  switch (colourIndex) {
    case 1: return "BLUE";
    case 2: return "GREEN";
    case 3: return "YELLOW";
    case 4: return "WHITE";
    case 5: return "BLACK";
    case -1:
    case 0:
    case 6: return "RED";
    default: return nullptr;
  }
}

}  // namespace

bool flashGeometryOfTypeCode(int typeCode, FlashGeometry& out) {
  switch (typeCode) {
    case 512:
    case 513:
    case 514: out = {0x7E00, 128}; return true;
    case 517:
    case 520:
    case 522:
    case 524: out = {0xF800, 512}; return true;
    case 515:
    case 516:
    case 518:
    case 519:
    case 521:
    case 523:
    case 525: out = {0x40000, 1024}; return true;
    default: return false;
  }
}

std::string firmwareFileName(int typeCode, int colourIndex) {
  const int model = modelIndexOfTypeCode(typeCode);
  const char* colour = colourName(typeCode, colourIndex);
  if (model < 0 || colour == nullptr) return {};
  char code[16] = {};
  appendModelCode(code, sizeof code, model);
  return std::string(code) + "/" + colour + ".hex";
}

std::vector<std::string> bootloadersOfModelSize(HID_Platform& hid, int typeCode) {
  std::vector<zd::hid::InterfaceInfo> present;
  std::vector<std::string> ids;
  if (!hid.bus().enumerate(present)) return ids;
  for (const zd::hid::InterfaceInfo& board : zd::boardsOfSize(present, typeCode))
    ids.push_back(board.deviceId);
  return ids;
}

int programmedColour(int typeCode, int colourIndex) {
  return typeCode == 513 || typeCode == 514 ? fileColour(colourIndex) : colourIndex;
}

std::string firmwareFilePath(const std::string& installFolder, int typeCode, int colourIndex) {
  const std::string name = firmwareFileName(typeCode, colourIndex);
  if (installFolder.empty() || name.empty()) return {};
  return installFolder + "/" + name;
}

namespace {
bool shortReports(const FlashGeometry& geometry) {
  return geometry.blockSize <= kSmallBlockLimit && geometry.codeSize < kSmallCodeLimit;
}
}  // namespace

uint32_t writableEnd(const FlashGeometry& geometry) {
  if (geometry.blockSize <= 0 || geometry.codeSize == 0) return 0;
  if (!shortReports(geometry)) return geometry.codeSize;
  const uint32_t block = uint32_t(geometry.blockSize);
  const uint32_t last = (geometry.codeSize - 1) / block * block;
  // The last report holds the two address bytes and what is left of the code size.
  const uint32_t length = std::min(block + 2, geometry.codeSize - last);
  return last + (length > 2 ? length - 2 : 0);
}

int blockReportLength(const FlashGeometry& geometry) {
  if (geometry.blockSize <= 0) return 0;
  return geometry.blockSize + (shortReports(geometry) ? 2 : kReportHeaderBytes);
}

bool blockHasProgramData(const FirmwareImage& image, uint32_t address, int blockSize) {
  if (image.image() == nullptr || blockSize <= 0) return false;
  const uint64_t end = uint64_t(address) + uint32_t(blockSize);
  if (end - 1 > kHighestAddress) return false;
  const uint8_t* bytes = image.image();
  const uint8_t* present = image.presence();
  for (uint32_t a = address; a < end; ++a)
    if (present[a] && bytes[a] != 0xFF) return true;
  return false;
}

int buildBlockReport(const FirmwareImage& image, uint32_t address, const FlashGeometry& geometry,
                     uint8_t* out) {
  int length;
  uint8_t* data;
  if (shortReports(geometry)) {
    out[0] = uint8_t(address);
    out[1] = uint8_t(address >> 8);
    data = out + 2;
    length = geometry.blockSize + 2;
    // The last block ends at the code size.
    if (int64_t(geometry.codeSize) - address < length) length = int(geometry.codeSize - address);
  } else {
    std::memset(out, 0, kReportHeaderBytes);
    out[0] = uint8_t(address);
    out[1] = uint8_t(address >> 8);
    out[2] = uint8_t(address >> 16);
    data = out + kReportHeaderBytes;
    length = geometry.blockSize + kReportHeaderBytes;
  }
  const uint8_t* bytes = image.image();
  const uint8_t* present = image.presence();
  const int room = int(out + length - data);
  for (int i = 0; i < geometry.blockSize && i < room; ++i) {
    const uint32_t a = address + uint32_t(i);
    data[i] = bytes != nullptr && a < FirmwareImage::kImageSize && present[a] ? bytes[a] : 0xFF;
  }
  return length;
}

uint8_t blockProgressPercent(uint32_t address, uint32_t codeSize) {
  if (codeSize == 0) return 0;
  return uint8_t(int(float(address) / float(codeSize) * 100.0f + 0.5f));
}

FirmwareProgrammer::FirmwareProgrammer(const FirmwareProgrammerLinks& links)
    : folders_(links.folders != nullptr ? *links.folders : appFolders()),
      hid_(links.hid != nullptr ? *links.hid : hidManager()),
      standalone_(links.standalone),
      timing_(links.timing),
      log_(folders_),
      runLock_(folders_),
      link_(hid_, log_),
      holds_(hid_, log_) {}

FirmwareProgrammer::~FirmwareProgrammer() { waitForRun(); }

void FirmwareProgrammer::setListener(HID_Listener* listener) {
  std::lock_guard<std::mutex> lock(listenerLock_);
  listener_ = listener;
}

bool FirmwareProgrammer::startFirmwareUpdate(const FirmwareRunStart& start) {
  // One exchange decides: a second start while a run is under way changes nothing.
  if (busy_.exchange(true)) return false;
  RunRequest request;
  request.kind = firmwareRecoveryMode.load() == 1 ? RunKind::Recovery : RunKind::Update;
  request.box = start.box;
  request.reboot = request.kind == RunKind::Update || start.rebootInRecovery;
  // The factory reset an automatic update arms is this run's.
  request.resetOwed = resetAfterUpdateArmed.exchange(false);
  firmwareColorIndex = start.colourIndex;
  firmwareUsageOverride = start.usageOverride;
  return startRun(request);
}

bool FirmwareProgrammer::startFirmwareUpdate(int32_t colourIndex, uint32_t usageOverride) {
  FirmwareRunStart start;
  start.colourIndex = colourIndex;
  start.usageOverride = usageOverride;
  // The current box by its device id, while it is open.
  start.box = shownBox();
  if (devicePort().deviceWithId(start.box.deviceId) < 0) start.box = {};
  return startFirmwareUpdate(start);
}

bool FirmwareProgrammer::startRetry(uint64_t run, const std::function<bool(RunRequest&)>& adjust) {
  if (busy_.exchange(true)) return false;
  RunRequest request;
  request.kind = RunKind::Retry;
  if (!holds_.copyOf(run, request.stranded) || !adjust(request)) {
    busy_ = false;
    return false;
  }
  return startRun(request);
}

bool FirmwareProgrammer::retryStrandedRun(uint64_t run) {
  // Straight only into the one bootloader known to be the box's.
  return startRetry(run, [](RunRequest& request) { return request.stranded.ownKnown(); });
}

bool FirmwareProgrammer::retryStrandedRunIn(const std::string& bootloaderId, uint64_t run) {
  if (bootloaderId.empty()) return false;
  return startRetry(run, [&](RunRequest& request) {
    request.confirmed = true;
    request.stranded.bootloaders = {bootloaderId};
    request.stranded.unsure = false;
    return true;
  });
}

std::vector<FirmwareProgrammer::StrandedRunInfo> FirmwareProgrammer::strandedRuns() const {
  return holds_.runs();
}

int FirmwareProgrammer::strandedTypeCode() const { return holds_.latestTypeCode(); }

bool FirmwareProgrammer::strandedBoxBack() const { return holds_.latestBoxBack(); }

bool FirmwareProgrammer::boxLeftInBootloader() const { return holds_.boxLeftInBootloader(); }

FirmwareProgrammer::StrandedBoxPlace FirmwareProgrammer::lookForStrandedBox(uint64_t run) {
  return holds_.look(run);
}

void FirmwareProgrammer::strandedBoardIsNotTheBox(uint64_t run, const std::string& board) {
  holds_.notTheBox(run, board);
}

int FirmwareProgrammer::otherModelsBoardAlone(int typeCode) {
  return holds_.otherModelsBoardAlone(typeCode);
}

void FirmwareProgrammer::noteStrandedBoxBack() {
  if (busy_.load()) return;
  holds_.noteBoxesBack();
}

bool FirmwareProgrammer::startRun(const RunRequest& request) {
  if (worker_.joinable()) worker_.join();  // the last run has ended; its thread is returning
  // A plug-in file stays loaded while its run writes, whatever the host does with it.
  zd::os::keepThisModuleLoaded();
  request_ = request;
  try {
    worker_ = std::thread([this] { firmwareUpdateWorker(); });
  } catch (const std::system_error&) {
    busy_ = false;
    return false;
  }
  return true;
}

void FirmwareProgrammer::waitForRun() {
  if (worker_.joinable()) worker_.join();
}

void FirmwareProgrammer::firmwareLog(const char* message, const char* detail) {
  log_.appendLogLine(message, detail);
}

void FirmwareProgrammer::reportState(FirmwareLoaderState state) {
  std::lock_guard<std::mutex> lock(listenerLock_);
  if (listener_ != nullptr) listener_->setFirmwareState(uint8_t(state));
}

void FirmwareProgrammer::reportError(FirmwareErrorCode code) {
  std::lock_guard<std::mutex> lock(listenerLock_);
  if (listener_ != nullptr) listener_->setFirmwareError(uint8_t(code));
}

void FirmwareProgrammer::reportProgress(uint8_t percent) {
  std::lock_guard<std::mutex> lock(listenerLock_);
  if (listener_ != nullptr) listener_->setFirmwareProgress(percent);
}

bool FirmwareProgrammer::fail(FirmwareErrorCode code) {
  failed_ = true;
  reportError(code);
  return false;
}

bool FirmwareProgrammer::loadKey(const std::string& firmwarePath) {
  const std::string key = findFirmwareKey(folders_, firmwarePath);
  return !key.empty() && cipher_.setKeyFromFile(key.c_str());
}

int FirmwareProgrammer::firmwareFileLoad(const char* path) {
  if (!cipher_.hasKey() && !loadKey(path != nullptr ? path : ""))
    return image_.firmwareFileLoad(nullptr, cipher_);
  return image_.firmwareFileLoad(path, cipher_);
}

void FirmwareProgrammer::firmwareUpdateWorker() {
  failed_ = false;
  leftWork_ = false;
  pendingHold_ = {};
  boxBack_.clear();
  {
    // Whatever the run sets for others to see is given back as this block ends, however the run
    // ended, before another run may start.
    FirmwareRunScope scope(hid_);
    runUnderLock(scope);
  }
  // The box asked to restart may still come up in its bootloader on its port: a board there
  // takes only its model's program.
  if (failed_) holds_.hold(std::move(pendingHold_));
  pendingHold_ = {};
  recoveryWatch = -1;
  if (failed_) reportState(FirmwareLoaderState::Error);
  lastRunFailed_ = failed_;
  lastRunLeftWork_ = leftWork_;
  {
    std::lock_guard<std::mutex> lock(boxBackLock_);
    lastBoxBack_ = std::move(boxBack_);
  }
  ++runsEnded_;
  // Last: from here on a new run may start.
  busy_ = false;
}

void FirmwareProgrammer::runUnderLock(FirmwareRunScope& scope) {
  const FirmwareRunLock::Take lock = runLock_.tryTake();
  if (lock == FirmwareRunLock::Take::HeldElsewhere) {
    // Another program writes a box: this run sends nothing and leaves that run's marker alone.
    firmwareLog(nullptr);
    firmwareLog("ERROR: Another program is updating a box; nothing is sent");
    fail(FirmwareErrorCode::AnotherProgramUpdating);
    return;
  }
  if (lock == FirmwareRunLock::Take::Failed) {
    // Most likely the data folder cannot be made, and with it the log: said where it is read.
    const std::string path = runLock_.path();
    firmwareLog("WARNING: The update lock cannot be taken: ", path.c_str());
    std::fprintf(stderr,
                 "Firmware update: the update lock %s cannot be taken; the update goes "
                 "on without it\n",
                 path.empty() ? kRunLockName : path.c_str());
  }
  CrashMarker(folders_).create();
  reportState(FirmwareLoaderState::Waiting);
  firmwareLog(nullptr);
  firmwareLog("-------Starting Firmware Update---------");
  if (programBox(scope)) {
    link_.close();
    firmwareLog("-------Firmware Update Complete---------");
    CrashMarker(folders_).remove();
  }
  runLock_.release();
}

FirmwareProgrammer::RunPlan FirmwareProgrammer::planRun() {
  RunPlan plan;
  plan.kind = request_.kind;
  char number[32];
  if (plan.kind == RunKind::Retry) {
    // The stranded box is not on the bus to be asked: its run says what it takes.
    plan.typeCode = request_.stranded.typeCode;
    plan.colour = request_.stranded.colour;
    plan.bootloaders = request_.stranded.bootloaders;
    plan.strandedId = request_.stranded.id;
    std::snprintf(number, sizeof number, "0x%08x", unsigned(plan.typeCode));
    firmwareLog("Retrying the run left in the bootloader, usage: ", number);
    if (request_.confirmed && !plan.bootloaders.empty())
      firmwareLog("In the bootloader the user took for the box: ", plan.bootloaders[0].c_str());
    return plan;
  }
  plan.box = request_.box;
  plan.rebootsBox = request_.reboot;
  plan.typeCode = plan.box.identity.typeCode;
  std::snprintf(number, sizeof number, "0x%08x", unsigned(plan.typeCode));
  firmwareLog("Device Usage: ", number);
  if (const uint32_t override = firmwareUsageOverride.exchange(0); override != 0) {
    plan.typeCode = int(override);
    std::snprintf(number, sizeof number, "0x%08x", unsigned(override));
    firmwareLog("Overide Usage: ", number);
  }
  plan.colour = firmwareColorIndex.load();
  return plan;
}

void FirmwareProgrammer::keepStranded(StrandedRun run, const RunPlan& plan) {
  // The box the run asked to restart, as it was chosen: back at work, it ends the stranded run.
  if (plan.rebootsBox) {
    run.boxDeviceId = plan.box.deviceId;
    run.boxTypeCode = plan.box.identity.typeCode;
    run.boxProductId = plan.box.identity.productId;
    run.boxPort = plan.boxPort;
  }
  // The stranded run holds the ports where its box may wait.
  pendingHold_ = {};
  holds_.keep(std::move(run), plan.strandedId);
}

bool FirmwareProgrammer::failInBootloader(FirmwareErrorCode code, const RunPlan& plan,
                                          const std::vector<std::string>& bootloaders,
                                          bool unsure) {
  StrandedRun run;
  run.typeCode = plan.typeCode;
  run.colour = plan.colour;
  run.bootloaders = bootloaders;
  run.unsure = unsure;
  // Where its box waits: where those bootloaders stand (the one open, also once it has gone),
  // and the port the box the run asked to restart stood on, where its bootloader may still come
  // up.
  run.ports = link_.portsOf(bootloaders);
  if (!link_.openPort().empty() && zd::listedDevice(bootloaders, link_.openDeviceId()) &&
      !zd::listedDevice(run.ports, link_.openPort()))
    run.ports.push_back(link_.openPort());
  if (plan.rebootsBox && !plan.boxPort.empty() && !zd::listedDevice(run.ports, plan.boxPort))
    run.ports.push_back(plan.boxPort);
  run.opensAtFailure = hid_.boxOpens();
  run.boxesAtFailure = link_.presentBoxes(plan.typeCode);
  run.bootloadersAtFailure = link_.presentBootloaders();
  run.otherBootloaders = run.bootloadersAtFailure;
  keepStranded(std::move(run), plan);
  return fail(code);
}

bool FirmwareProgrammer::loadFirmware(const std::string& path) {
  firmwareLog("Reading firmware file: ", path.c_str());
  const int loaded = image_.firmwareFileLoad(path.c_str(), cipher_, writableEnd(geometry_));
  if (loaded < 0) {
    if (image_.errorLine() > 0) {
      char line[96];
      std::snprintf(line, sizeof line, "Warning, HEX parse error line %d: %s", image_.errorLine(),
                    FirmwareImage::lineErrorText(image_.lineError()));
      firmwareLog(line);
    } else if (loaded == FirmwareImage::kNoEndRecord) {
      firmwareLog("Warning, HEX file has no end-of-file record");
    }
    firmwareLog("ERROR: Error reading hex file: ", path.c_str());
    return fail(FirmwareErrorCode::FileUnreadable);
  }
  // The first block is always written: without program data there it would erase the box's
  // reset vector and leave the box without a program.
  if (!blockHasProgramData(image_, 0, geometry_.blockSize)) {
    firmwareLog("ERROR: The firmware file holds no program at its start: ", path.c_str());
    return fail(FirmwareErrorCode::FileUnreadable);
  }
  return true;
}

BootloaderChoice FirmwareProgrammer::choiceFor(const RunPlan& plan) {
  BootloaderChoice choice;
  choice.reportBytes = blockReportLength(geometry_);
  choice.onlyFrom = plan.bootloaders;
  holds_.claimsOfOtherModels(plan.typeCode, choice);
  return choice;
}

std::string FirmwareProgrammer::lastRunsBoxBack() const {
  std::lock_guard<std::mutex> lock(boxBackLock_);
  return lastBoxBack_;
}

bool FirmwareProgrammer::bootloaderOnBus() const { return !link_.presentBootloaders().empty(); }

bool FirmwareProgrammer::rebootBox(RunPlan& plan, BootloaderChoice& choice,
                                   FirmwareRunScope& scope) {
  // A recovery's page asks for the program button: a command that cannot reach the box leaves
  // the run waiting for the bootloader that the button brings, as a recovery without it. No
  // command reached the box, so a box of the model that comes meanwhile is no box back: it is
  // sent into its bootloader.
  const auto goOnWithoutCommand = [&](const char* why) {
    firmwareLog(why, "; waiting for the bootloader the PROGRAM BUTTON brings");
    plan.rebootsBox = false;
    scope.expectBox(plan.typeCode);
    return true;
  };
  // The box the user chose, and no other, is asked to reboot: it is found by its device id,
  // wherever it stands in the list now.
  DevicePort& port = devicePort();
  if (port.deviceWithId(plan.box.deviceId) < 0) {
    // Gone before the bus was noted: the one bootloader of the model's size is taken.
    if (plan.kind == RunKind::Recovery)
      return goOnWithoutCommand("WARNING: The box to recover is no longer connected");
    firmwareLog("ERROR: The box to update is no longer connected");
    return fail(FirmwareErrorCode::BoxGone);
  }
  // What is on the bus before the command tells the box's bootloader, and the box come back as
  // itself, from what was there already. Without that look no bootloader could be told apart.
  choice.onlyNew = true;
  choice.boxDeviceId = plan.box.deviceId;
  choice.boxTypeCode = plan.box.identity.typeCode;
  choice.boxProductId = plan.box.identity.productId;
  if (!link_.noteBus(choice.boxTypeCode, plan.box.deviceId, choice.before, choice.boxesBefore,
                     choice.boxPort)) {
    firmwareLog("ERROR: The HID devices cannot be listed; no reboot command is sent");
    return fail(FirmwareErrorCode::BootloaderNotFound);
  }
  plan.boxPort = choice.boxPort;
  char count[16];
  std::snprintf(count, sizeof count, "%d", int(choice.before.size()));
  firmwareLog("Bootloaders on the bus before the reboot command: ", count);
  if (!plan.boxPort.empty()) firmwareLog("The box stands on USB port ", plan.boxPort.c_str());
  reportState(FirmwareLoaderState::RebootCommandSent);
  firmwareLog("Sending DSPC reboot command");
  const Report64 report = buildCommandReport(uint8_t(CommandCode::RebootToBootloader), 0.0f, 0, 0);
  // Only a write the box took is a command sent: one that timed out or ended as the box was
  // dropped may never have reached it. The command goes out behind those the window sent the box
  // before it; a box whose writes the system completes late takes them one by one.
  // A command that did not get its turn in that time is withdrawn, never written: it cannot reach
  // the box once the run has judged it. One under way is waited for to its end.
  bool withdrawn = false;
  const int sent =
      port.sendReportOrWithdraw(plan.box.deviceId, report.data(), kReportSize,
                                std::max(timing_.rebootCommandTimeoutMs, 0), withdrawn);
  plan.commandWritten = sent > 0;
  if (withdrawn) {
    // Never written: still behind the reports sent before it, or the box left before its turn
    // came. The box never saw it, so nothing that comes up on its port is its bootloader.
    if (sent >= 0)
      firmwareLog(
          "WARNING: The reboot command waited too long for its turn behind the box's "
          "earlier reports; it is withdrawn");
    else
      firmwareLog("WARNING: The box left before the reboot command's turn; it is withdrawn");
    if (plan.kind == RunKind::Recovery) {
      choice.boxTypeCode = 0;
      choice.boxesBefore.clear();
      choice.boxPort.clear();
      return goOnWithoutCommand("WARNING: The reboot command could not be sent");
    }
    if (sent < 0) {
      firmwareLog("ERROR: The box to update is no longer connected");
      return fail(FirmwareErrorCode::BoxGone);
    }
    firmwareLog("ERROR: The box did not take the reboot command and runs its program");
    return fail(FirmwareErrorCode::BootloaderNotFound);
  }
  // From here on the box may leave its port for its bootloader, also once the run has ended.
  if (!plan.boxPort.empty())
    pendingHold_ = {plan.boxPort, plan.typeCode, plan.box.deviceId, hid_.boxOpens()};
  // Where the box stands tells whether it took the command, however the write ended: it leaves
  // its port and its bootloader comes up there. Still at work there after the reboot wait, it
  // refused it.
  if (!plan.boxPort.empty() && (plan.commandWritten || plan.kind == RunKind::Update)) {
    if (!plan.commandWritten)
      firmwareLog(
          "WARNING: The reboot command's write did not end well; the box's port tells "
          "whether it took it");
    zd::os::sleepMs(timing_.rebootWaitMs);
    std::vector<zd::hid::InterfaceInfo> present;
    link_.present(present);
    const bool atWork = std::any_of(present.begin(), present.end(), [&](const auto& info) {
      return info.deviceId == plan.box.deviceId;
    });
    if (!atWork) return true;
    firmwareLog("ERROR: The box did not take the reboot command and runs its program");
    return fail(FirmwareErrorCode::BootloaderNotFound);
  }
  if (plan.commandWritten) {
    zd::os::sleepMs(timing_.rebootWaitMs);
    return true;
  }
  if (plan.kind == RunKind::Recovery) {
    // The box ran its program when the bus was noted, so no bootloader there then is its own:
    // only one that comes up since, once the box has left, is taken, wherever the program button
    // brings it.
    choice.boxTypeCode = 0;
    choice.boxesBefore.clear();
    choice.boxPort.clear();
    return goOnWithoutCommand("WARNING: The reboot command could not be sent");
  }
  // The write may have failed as the box restarted into its bootloader, which may come up as late
  // as after a command that went through: a bootloader of its size new since the bus was noted,
  // once the box has left, may be the box. None is written before the user says so.
  firmwareLog("WARNING: The reboot command could not be sent; looking for the box's bootloader");
  zd::os::sleepMs(timing_.rebootWaitMs);
  std::vector<std::string> candidates;
  int64_t foundAfterMs = 0;
  const BootloaderFound found = searchBootloader(choice, foundAfterMs, candidates);
  link_.close();
  if (found == BootloaderFound::One || found == BootloaderFound::Several) {
    firmwareLog("ERROR: The box to update is no longer connected");
    firmwareLog("A bootloader came up as the box left: it may be the box");
    return failInBootloader(FirmwareErrorCode::BoxGone, plan, candidates, true);
  }
  if (found == BootloaderFound::BoxBack) return failSearch(found, plan, choice, candidates);
  if (zd::listedDevice(link_.presentBoxes(choice.boxTypeCode), plan.box.deviceId)) {
    // Still at work the whole time: it refused the command.
    firmwareLog("ERROR: The box did not take the reboot command and runs its program");
    return fail(FirmwareErrorCode::BootloaderNotFound);
  }
  // Gone before the command reached it: no bootloader is its.
  firmwareLog("ERROR: The box to update is no longer connected");
  return fail(FirmwareErrorCode::BoxGone);
}

std::string FirmwareProgrammer::boxSeenBack(const BootloaderChoice& choice) const {
  std::vector<zd::hid::InterfaceInfo> present;
  if (choice.boxTypeCode == 0 || !link_.present(present)) return {};
  std::string back;
  int found = 0;
  for (const zd::hid::InterfaceInfo& info : present) {
    if (!zd::isBoxInterface(info) || info.usage != choice.boxTypeCode ||
        info.productId != choice.boxProductId || info.deviceId.empty() ||
        zd::listedDevice(choice.boxesBefore, info.deviceId) ||
        (!choice.boxPort.empty() && info.port != choice.boxPort))
      continue;
    back = info.deviceId;
    ++found;
  }
  return found == 1 ? back : std::string();
}

bool FirmwareProgrammer::failSearch(BootloaderFound found, const RunPlan& plan,
                                    const BootloaderChoice& choice,
                                    const std::vector<std::string>& candidates) {
  if (found == BootloaderFound::BoxBack && !choice.boxPort.empty()) {
    // On the port the box left: that is the box, at work with its program again. Nothing waits
    // in a bootloader for it, and its port holds no board from now on.
    firmwareLog("ERROR: The box came back on its USB port running its program; nothing is written");
    pendingHold_ = {};
    boxBack_ = boxSeenBack(choice);
    return fail(FirmwareErrorCode::BoxRestartedItsProgram);
  }
  if (found == BootloaderFound::BoxBack) {
    // Most likely its program restarted, not its bootloader, and the box is at work as before.
    // But an identical box plugged in meanwhile looks the same while the box waits in its
    // bootloader: a bootloader that came up since the command may still be it, and is offered
    // once the user said so.
    firmwareLog("ERROR: A box like the one updated came back with its program; nothing is written");
    StrandedRun run;
    run.typeCode = plan.typeCode;
    run.colour = plan.colour;
    run.boxesAtFailure = link_.presentBoxes(plan.typeCode);
    run.bootloadersAtFailure = link_.presentBootloaders();
    run.otherBootloaders = choice.before;
    run.boxBack = true;
    keepStranded(std::move(run), plan);
    boxBack_ = boxSeenBack(choice);
    return fail(FirmwareErrorCode::AlikeBoxCameBack);
  }
  if (found == BootloaderFound::Several) {
    firmwareLog("ERROR: More than one bootloader on the bus may be the box; none is written");
    // The box the run asked to reboot waits in one of them: once the others are gone, its retry
    // finds it.
    if (plan.rebootsBox || plan.kind == RunKind::Retry)
      return failInBootloader(FirmwareErrorCode::SeveralBootloaders, plan, candidates);
    return fail(FirmwareErrorCode::SeveralBootloaders);
  }
  if (plan.rebootsBox && !choice.boxPort.empty()) {
    // None came up where the box stood. One new on another port may be the box, moved there as
    // it restarted: it is written only once the user says so.
    BootloaderChoice anyPort = choice;
    anyPort.boxPort.clear();
    std::vector<std::string> elsewhere;
    const BootloaderFound there = link_.lookFor(anyPort, elsewhere);
    if (there == BootloaderFound::One || there == BootloaderFound::Several) {
      firmwareLog("ERROR: The box to update is no longer connected");
      firmwareLog("A bootloader came up on another port than the box's: it may be the box");
      return failInBootloader(FirmwareErrorCode::BoxGone, plan, elsewhere, true);
    }
    if (!plan.commandWritten) {
      // Gone, and no sign that the command reached it.
      firmwareLog("ERROR: The box to update is no longer connected");
      return fail(FirmwareErrorCode::BoxGone);
    }
  }
  if ((!choice.never.empty() || !choice.neverPorts.empty()) &&
      !bootloadersOfModelSize(hid_, plan.typeCode).empty())
    firmwareLog(
        "A bootloader left by a failed update of another model waits: it takes only that "
        "model's program and is not written");
  firmwareLog("ERROR: Gave up waiting for the bootloader");
  return fail(FirmwareErrorCode::BootloaderNotFound);
}

bool FirmwareProgrammer::programBox(FirmwareRunScope& scope) {
  RunPlan plan = planRun();
  const int typeCode = plan.typeCode;

  firmwareLog("OS: Linux");
  firmwareLog(standalone_.load() ? "Using standalone version..." : "Using plugin version...");
  {
    std::lock_guard<std::mutex> lock(listenerLock_);
    if (listener_ != nullptr) {
      char text[kTextCapacity] = {};
      listener_->programVersionText(text, sizeof text);
      firmwareLog(text);
      text[0] = 0;
      listener_->firmwareVersionText(text, false, sizeof text);
      firmwareLog(text);
      text[0] = 0;
      listener_->latestFirmwareText(text, typeCode, sizeof text);
      firmwareLog(text);
    }
  }
  const bool geometryKnown = flashGeometryOfTypeCode(typeCode, geometry_);
  const bool straightToBootloader = plan.kind != RunKind::Update;

  // The chosen box's colour, from its product id as it was chosen.
  if (plan.colour == -1 && plan.kind != RunKind::Retry && plan.box.identity.typeCode != 0)
    plan.colour = productSlotOfProductId(plan.box.identity.productId);
  const int colour = plan.colour;
  if (colour == -1) {
    firmwareLog("ERROR: Can't determine color of device");
    if (!straightToBootloader) return fail(FirmwareErrorCode::ColourUnknown);
  }

  if (modelIndexOfTypeCode(typeCode) < 0 || !geometryKnown ||
      ((typeCode == 513 || typeCode == 514) && (colour < -1 || colour > 6))) {
    firmwareLog("ERROR: Device not supported");
    return fail(FirmwareErrorCode::DeviceNotSupported);
  }
  const std::string path = findFirmwareFile(folders_, typeCode, colour);
  if (path.empty() || !opensForReading(path)) {
    firmwareLog("ERROR: Firmware file is missing: ", firmwareFileName(typeCode, colour).c_str());
    return fail(FirmwareErrorCode::FileMissing);
  }
  if (!loadKey(path)) {
    firmwareLog("ERROR: Firmware key is missing: ", kFirmwareKeyFileName);
    return fail(FirmwareErrorCode::KeyMissing);
  }
  if (!loadFirmware(path)) return false;

  BootloaderChoice choice = choiceFor(plan);
  // From here on the box may leave the bus for its bootloader: the manager reports that, and its
  // return, as parts of the update, until the run ends.
  scope.letBoxLeave();
  if (plan.kind != RunKind::Update) firmwareLog("Performing Firmware Recovery");
  // A recovery without the reboot command waits for the box the user brings.
  if (plan.kind == RunKind::Recovery && !plan.rebootsBox) scope.expectBox(plan.typeCode);
  // Shown now, the box is shown again once back, unless the user chooses another meanwhile.
  if (plan.rebootsBox) zd::noteShownBoxLeaving(plan.box.deviceId);
  if (plan.rebootsBox && !rebootBox(plan, choice, scope)) return false;

  std::vector<std::string> candidates;
  for (;;) {
    int64_t foundAfterMs = 0;
    const BootloaderFound found = searchBootloader(choice, foundAfterMs, candidates);
    if (found != BootloaderFound::One) return failSearch(found, plan, choice, candidates);
    if (foundAfterMs <= timing_.slowSearchMs || straightToBootloader) break;
    // A bootloader that shows up late may not be settled yet: count down, then look again.
    firmwareLog("WARNING: The bootloader is being detected very slowly.");
    for (int j = 0; j < 7; ++j) {
      reportState(FirmwareLoaderState(uint8_t(FirmwareLoaderState::RetryIn7) - j));
      zd::os::sleepMs(timing_.slowStepMs);
    }
  }
  const std::string bootloader = link_.openDeviceId();
  // Found: no box that comes from now on is sent into its bootloader.
  scope.expectBox(0);

  firmwareRecoveryMode = 0;
  zd::os::sleepMs(timing_.foundWaitMs);
  // Another box that came up in its bootloader meanwhile makes the choice unsure again, and the
  // box back with its program shows that the bootloader found is not its own.
  if (const BootloaderFound again = link_.lookFor(choice, candidates);
      again == BootloaderFound::Several || again == BootloaderFound::BoxBack) {
    link_.close();
    return failSearch(again, plan, choice, candidates);
  }
  reportState(FirmwareLoaderState::Programming);
  firmwareLog("Programming the box...");
  if (!writeBlocks())
    return failInBootloader(FirmwareErrorCode::BlockNotAccepted, plan, {bootloader});
  pendingHold_ = {};
  holds_.programmed({plan.typeCode, plan.colour, plan.strandedId, bootloader, link_.openPort()});
  // How the box is known again once it is back with its new program (a new device): its model,
  // its colour, the USB port its bootloader stood on, and, where no port is known, a device id
  // that was not on the bus as its program was written. The box the run rebooted is known as it
  // was chosen (its product id, its device id then); a board reached without its box only by the
  // colour of its firmware file, where the file names one. A ZD's or ZDT's file names the colour
  // the box comes back in: written with another colour's file (a colour chosen on its page), it
  // comes back in that colour.
  const bool boxKnown = plan.rebootsBox && plan.box.identity.typeCode != 0;
  const bool colourInFile = typeCode == 513 || typeCode == 514;
  const int boxColour = colourInFile ? fileColour(colour)
                        : boxKnown   ? productSlotOfProductId(plan.box.identity.productId)
                                     : -1;
  zd::ProgrammedBox programmed;
  programmed.typeCode = plan.typeCode;
  programmed.colour = boxColour;
  programmed.port = link_.openPort();
  programmed.boxesBefore = link_.presentBoxes(plan.typeCode);
  programmed.deviceId = boxKnown ? plan.box.deviceId : std::string();
  // What it is owed then: the factory reset of an automatic update, and the colour the page
  // chose.
  programmed.resetOwed = request_.resetOwed;
  programmed.newColour = pendingDeviceColour.exchange(-1);
  const zd::ProgrammedBox awaited = programmed;
  scope.awaitReturnOf(std::move(programmed));

  reportProgress(100);
  firmwareLog("Programming complete");
  firmwareLog("Rebooting new firmware");
  reportState(FirmwareLoaderState::StartingFirmware);
  uint8_t report[kBootloaderMaxReport] = {};
  std::memset(report, 0xFF, kStartMarkerBytes);
  link_.bootloaderWrite(report, lastReportLength_, timing_.startReportTimeoutMs,
                        timing_.writeRetryPauseMs);
  awaitReturn(scope, awaited);
  return true;
}

bool FirmwareProgrammer::likeBoxElsewhere(const zd::ProgrammedBox& box) const {
  if (box.port.empty()) return false;
  std::vector<zd::hid::InterfaceInfo> present;
  if (!link_.present(present)) return false;
  int elsewhere = 0;
  for (const zd::hid::InterfaceInfo& info : present) {
    if (!zd::isBoxInterface(info) || info.usage != box.typeCode) continue;
    if (box.colour >= 0 && productSlotOfProductId(info.productId) != box.colour) continue;
    // One on its port is the box back, whatever else came.
    if (info.port == box.port) return false;
    if (!info.port.empty() && !info.deviceId.empty() &&
        !zd::listedDevice(box.boxesBefore, info.deviceId))
      ++elsewhere;
  }
  return elsewhere == 1;
}

void FirmwareProgrammer::awaitReturn(FirmwareRunScope& scope, const zd::ProgrammedBox& awaited) {
  const FlagQuery autoUpdate = autoUpdateEnabledQuery.load();
  const bool owed =
      (awaited.resetOwed || awaited.newColour != -1) && autoUpdate != nullptr && autoUpdate();
  // The box is awaited on its port only. A box like it that comes up alone on another port may
  // be the box moved there, or another one: it is not taken for it, and where the box is owed
  // something, the page says so at once (the box may still come back on its port).
  bool elsewhereSaid = false;
  const int64_t end = zd::os::steadyMs() + timing_.returnWait();
  for (;;) {
    const int64_t left = end - zd::os::steadyMs();
    if (zd::waitForReturn(int(std::clamp<int64_t>(left, 0, kReturnLookMs))) || left <= 0) break;
    if (owed && !elsewhereSaid && likeBoxElsewhere(awaited)) {
      elsewhereSaid = true;
      firmwareLog("A box like the updated one came up on another USB port; it is not taken for it");
      reportError(FirmwareErrorCode::ReturnElsewhere);
    }
  }
  const zd::ReturnOutcome back = scope.endReturn(0);
  switch (back.end) {
    case zd::ReturnEnd::Welcomed: firmwareLog("The box is back with its new program"); return;
    case zd::ReturnEnd::NoneAwaited: return;
    case zd::ReturnEnd::CannotTell:
      firmwareLog("The box came back beside a box like it; neither is sent anything");
      break;
    case zd::ReturnEnd::NotBack:
      firmwareLog("The box did not come back while the run waited");
      break;
  }
  // The user gives what the box was owed by hand.
  if (!owed) return;
  leftWork_ = true;
  if (back.end == zd::ReturnEnd::CannotTell)
    reportError(FirmwareErrorCode::ReturnNotTold);
  else if (elsewhereSaid || likeBoxElsewhere(awaited))
    reportError(FirmwareErrorCode::ReturnElsewhere);
  else
    reportError(FirmwareErrorCode::ReturnNotSeen);
}

BootloaderFound FirmwareProgrammer::searchBootloader(BootloaderChoice& choice,
                                                     int64_t& foundAfterMs,
                                                     std::vector<std::string>& candidates) {
  const int64_t start = zd::os::steadyMs();
  int retries = 0;
  for (;;) {
    // A port held for another model's box is free once another box was opened there meanwhile.
    holds_.dropFreedPorts(choice.neverPorts);
    const BootloaderFound found = link_.findBootloaderDevice(choice, candidates);
    if (found != BootloaderFound::None) {
      foundAfterMs = zd::os::steadyMs() - start;
      return found;
    }
    if (retries > timing_.searchRetries) return BootloaderFound::None;
    reportState(FirmwareLoaderState(uint8_t(FirmwareLoaderState::Searching1) + retries % 3));
    zd::os::sleepMs(timing_.searchPauseMs);
    ++retries;
  }
}

bool FirmwareProgrammer::writeBlocks() {
  uint8_t report[kBootloaderMaxReport];
  int written = 0;
  const uint32_t step = uint32_t(geometry_.blockSize);
  for (uint32_t address = 0; address < geometry_.codeSize; address += step) {
    if (address != 0 && !blockHasProgramData(image_, address, geometry_.blockSize)) continue;
    const int length = buildBlockReport(image_, address, geometry_, report);
    const int timeout = address == 0 ? timing_.firstBlockTimeoutMs : timing_.blockTimeoutMs;
    if (!link_.bootloaderWrite(report, length, timeout, timing_.writeRetryPauseMs)) {
      char count[16];
      std::snprintf(count, sizeof count, "%d", written);
      firmwareLog("ERROR: error writing to the bootloader - block: ", count);
      return false;
    }
    ++written;
    lastReportLength_ = length;
    firmwareProgressPercent = blockProgressPercent(address, geometry_.codeSize);
  }
  return true;
}

FirmwareProgrammer& firmwareProgrammer() {
  // Never destroyed: a run may still be under way while the process exits.
  static FirmwareProgrammer* programmer = new FirmwareProgrammer;
  return *programmer;
}

void setFirmwareUpdateListener(HID_Listener* listener) {
  firmwareProgrammer().setListener(listener);
}

void setFirmwareProgrammerStandalone(bool standalone) {
  firmwareProgrammer().setStandalone(standalone);
}

bool startFirmwareUpdate(const FirmwareRunStart& start) {
  return firmwareProgrammer().startFirmwareUpdate(start);
}
