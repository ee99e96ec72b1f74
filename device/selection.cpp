#include "device/selection.h"

#include <mutex>
#include <thread>
#include <utility>

#include "app/app_folders.h"
#include "device/device_port.h"
#include "device/updated_box.h"
#include "platform/os/clock.h"

std::atomic<int> currentInput{0};
std::atomic<int> deviceCount{0};
std::atomic<int> currentRecordIndex{0};
std::atomic<int> statusCountdown{-1};
std::atomic<int> deviceCountRequest{-1};
std::atomic<int> deviceSelectorRefreshRequest{-1};
std::atomic<bool> editorOpened{false};
std::atomic<bool> firmwareUpdateRunning{false};
std::atomic<int> firmwarePageRequest{0};
std::atomic<int> pendingDeviceColour{-1};

namespace {
std::atomic<int64_t> statusCountStart{0};
std::atomic<uint64_t> statusCountSerialNow{0};
}  // namespace

void startStatusCount(int count) {
  // The moment first: whoever sees the count sees when it began.
  statusCountStart.store(zd::os::steadyMs());
  statusCountSerialNow.fetch_add(1);
  statusCountdown.store(count);
}

int64_t statusCountStartedMs() { return statusCountStart.load(); }

uint64_t statusCountSerial() { return statusCountSerialNow.load(); }

void requestFirmwarePageByReport(int request) {
  int pending = firmwarePageRequest.load();
  while (pending < 2 && !firmwarePageRequest.compare_exchange_weak(pending, request)) {
  }
}

namespace {
bool markerAutoUpdate() { return isAutoUpdateEnabled(); }

// The current box: its number, the address noted when it was chosen, and whether the window has
// taken it, written together under one lock. The number is -1 while none is current.
std::mutex chosenMutex;
int currentDevice = -1;
BoxAddress chosen;
bool windowTookChosen = true;
// How many times the user chose a box (chooseShownBox).
uint64_t userChoices = 0;
// The gesture under way (GUI thread, under the same lock): how many gestures and events are open,
// the box the outermost gesture began on, and the thread that handles the events.
int gestures = 0;
int gestureEvents = 0;
zd::WorkTarget gestureTarget;
std::thread::id eventThread;
// The target of the views opened for a box, while one is open (pinViewTarget).
bool pinned = false;
zd::WorkTarget pinnedTarget;

// The address is looked up before the lock is taken: the port has locks of its own.
BoxAddress addressOf(int device) {
  return device >= 0 ? devicePort().addressOfDevice(device) : BoxAddress{};
}

// Notes a box as current (the lock held).
void noteChosen(int device, BoxAddress address) {
  chosen = std::move(address);
  windowTookChosen = true;
  currentDevice = device;
}

// The box the window has taken (the lock held); none while none is current or the window has not
// taken the device events' choice yet.
BoxAddress takenLocked() { return currentDevice < 0 || !windowTookChosen ? BoxAddress{} : chosen; }

// Whether the thread is handling one of the user's events of a gesture under way (the lock held).
bool inGestureLocked() {
  return gestures > 0 && gestureEvents > 0 && std::this_thread::get_id() == eventThread;
}

BoxAddress shownLocked() { return inGestureLocked() ? gestureTarget.box : takenLocked(); }

enum class Chooser { User, Window };

// The open box with this address now becomes current; false when none has its device id. The
// number is looked up and the box chosen in one step under the selection's lock: a box that
// leaves in between cannot leave another box's number behind with this address. (The port's
// look-up takes only the port's own locks, which never wait for this one.)
bool chooseByAddress(const BoxAddress& box, Chooser chooser, bool onlyIfNone) {
  std::lock_guard<std::mutex> lock(chosenMutex);
  if (onlyIfNone && currentDevice >= 0) return false;
  const int device = devicePort().deviceWithId(box.deviceId);
  if (device < 0) return false;
  noteChosen(device, box);
  if (chooser == Chooser::User) {
    ++userChoices;
    if (gestures > 0) gestureTarget.box = box;
  }
  return true;
}

std::atomic<uint64_t> statusWords{0};
std::atomic<uint32_t> firmwareWord{0};
}  // namespace

std::atomic<FlagQuery> autoUpdateEnabledQuery{&markerAutoUpdate};

bool chooseShownBox(const BoxAddress& box) { return chooseByAddress(box, Chooser::User, false); }

uint64_t userBoxChoices() {
  std::lock_guard<std::mutex> lock(chosenMutex);
  return userChoices;
}

bool followShownBox(const BoxAddress& box) { return chooseByAddress(box, Chooser::Window, false); }

bool followShownBoxIfNone(const BoxAddress& box) {
  return chooseByAddress(box, Chooser::Window, true);
}

void chooseNoBox() {
  std::lock_guard<std::mutex> lock(chosenMutex);
  noteChosen(-1, {});
}

void chooseStoredBoxNumber(int device) {
  BoxAddress address = addressOf(device);
  std::lock_guard<std::mutex> lock(chosenMutex);
  noteChosen(device < 0 ? -1 : device, std::move(address));
}

void chooseShownBoxOnOpen() {
  DevicePort& port = devicePort();
  int stored;
  std::string noted;
  {
    std::lock_guard<std::mutex> lock(chosenMutex);
    stored = currentDevice;
    noted = chosen.deviceId;
  }
  // The box noted stays while it is open, and while an update runs (the device events choose
  // again at its end); a box that left while no device event chose again gives way.
  if (!noted.empty() && (firmwareUpdateRunning.load() || port.deviceWithId(noted) >= 0)) return;
  BoxAddress address = stored >= 0 ? port.addressOfDevice(stored) : BoxAddress{};
  if (address.deviceId.empty()) address = port.addressOfDevice(0);
  const int device = port.deviceWithId(address.deviceId);
  if (device < 0) return;
  std::lock_guard<std::mutex> lock(chosenMutex);
  if (chosen.deviceId != noted) return;  // the device events chose meanwhile
  noteChosen(device, std::move(address));
}

void chooseCurrentDevice(zd::BoxNumberKey, int device) {
  BoxAddress address = addressOf(device);
  std::lock_guard<std::mutex> lock(chosenMutex);
  noteChosen(device, std::move(address));
}

void rechooseCurrentDevice(zd::BoxNumberKey, int device) {
  BoxAddress address = addressOf(device);
  std::lock_guard<std::mutex> lock(chosenMutex);
  // The window showed a box that has left: it shows the new one from its next idle on.
  if (!chosen.deviceId.empty() && address.deviceId != chosen.deviceId) windowTookChosen = false;
  chosen = std::move(address);
  currentDevice = device;
}

int currentDeviceNumber(zd::BoxNumberKey) {
  std::lock_guard<std::mutex> lock(chosenMutex);
  return currentDevice;
}

void takeChosenBox() {
  std::lock_guard<std::mutex> lock(chosenMutex);
  windowTookChosen = true;
}

BoxAddress chosenBox() {
  std::lock_guard<std::mutex> lock(chosenMutex);
  return chosen;
}

std::string chosenDeviceId() { return chosenBox().deviceId; }

BoxAddress shownBox() {
  std::lock_guard<std::mutex> lock(chosenMutex);
  return shownLocked();
}

bool isShownBox(const BoxAddress& box) {
  return !box.deviceId.empty() && box.deviceId == shownBox().deviceId;
}

bool isShownBoxOpen(const BoxAddress& box) {
  return isShownBox(box) && devicePort().deviceWithId(box.deviceId) >= 0;
}

bool shownBoxLeft() {
  std::lock_guard<std::mutex> lock(chosenMutex);
  return currentDevice >= 0 && !windowTookChosen;
}

int highlightedBoxIcon() {
  std::lock_guard<std::mutex> lock(chosenMutex);
  return currentDevice;
}

int boxNumberToStore() { return highlightedBoxIcon(); }

namespace zd {

void beginGesture() {
  std::lock_guard<std::mutex> lock(chosenMutex);
  if (gestures++ != 0) return;
  gestureTarget = pinned ? pinnedTarget : WorkTarget{takenLocked(), currentInput.load()};
}

void endGesture() {
  std::lock_guard<std::mutex> lock(chosenMutex);
  if (gestures > 0 && --gestures == 0) gestureTarget = {};
}

bool gestureUnderWay() {
  std::lock_guard<std::mutex> lock(chosenMutex);
  return gestures > 0;
}

void beginGestureEvent() {
  std::lock_guard<std::mutex> lock(chosenMutex);
  if (gestureEvents++ == 0) eventThread = std::this_thread::get_id();
}

void endGestureEvent() {
  std::lock_guard<std::mutex> lock(chosenMutex);
  if (gestureEvents > 0) --gestureEvents;
}

WorkTarget shownTarget() {
  std::lock_guard<std::mutex> lock(chosenMutex);
  if (inGestureLocked()) return gestureTarget;
  return {takenLocked(), currentInput.load()};
}

WorkTarget openGestureTarget() {
  std::lock_guard<std::mutex> lock(chosenMutex);
  return gestures > 0 ? gestureTarget : WorkTarget{};
}

void chooseShownInput(int input) {
  std::lock_guard<std::mutex> lock(chosenMutex);
  currentInput = input;
  if (gestures > 0) gestureTarget.input = input;
}

void pinViewTarget(const WorkTarget& target) {
  std::lock_guard<std::mutex> lock(chosenMutex);
  if (pinned) return;
  pinned = true;
  pinnedTarget = target;
}

void unpinViewTarget() {
  std::lock_guard<std::mutex> lock(chosenMutex);
  pinned = false;
  pinnedTarget = {};
}

WorkTarget pinnedViewTarget() {
  std::lock_guard<std::mutex> lock(chosenMutex);
  return pinnedTarget;
}

bool viewTargetPinned() {
  std::lock_guard<std::mutex> lock(chosenMutex);
  return pinned;
}

}  // namespace zd

namespace {
// Whose the current status words and firmware are (the device id of the box that reported them;
// empty: nobody's).
std::mutex reportedMutex;
std::string statusWordsOf;
std::string firmwareOf;
}  // namespace

void setCurrentStatusWords(const uint8_t words[8]) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | words[i];
  statusWords.store(v, std::memory_order_release);
}

void setReportedStatusWords(const uint8_t words[8], const std::string& deviceId) {
  std::lock_guard<std::mutex> lock(reportedMutex);
  setCurrentStatusWords(words);
  statusWordsOf = deviceId;
}

void currentStatusWords(uint8_t out[8]) {
  uint64_t v = statusWords.load(std::memory_order_acquire);
  for (int i = 0; i < 8; ++i) {
    out[i] = uint8_t(v);
    v >>= 8;
  }
}

DeviceStatusWord currentStatusWord() {
  uint8_t w[8];
  currentStatusWords(w);
  DeviceStatusWord s;
  for (int i = 0; i < 4; ++i) s.bytes[i] = w[i];
  return s;
}

void setCurrentFirmware(FirmwareVersion version) {
  std::lock_guard<std::mutex> lock(reportedMutex);
  firmwareWord.store(version.packed(), std::memory_order_release);
  firmwareOf.clear();
}

void setReportedFirmware(FirmwareVersion version, const std::string& deviceId) {
  std::lock_guard<std::mutex> lock(reportedMutex);
  firmwareWord.store(version.packed(), std::memory_order_release);
  firmwareOf = deviceId;
}

bool currentReportsAreOf(const std::string& deviceId) {
  std::lock_guard<std::mutex> lock(reportedMutex);
  return !deviceId.empty() && statusWordsOf == deviceId && firmwareOf == deviceId;
}

FirmwareVersion currentFirmware() {
  return FirmwareVersion::fromPacked(firmwareWord.load(std::memory_order_acquire));
}

bool deviceFirmwareAtLeast(int major, int minor, int patch, int build) {
  const FirmwareVersion v = currentFirmware();
  if (v.major != major) return v.major > major;
  if (minor == -1) return true;
  if (v.minor != minor) return v.minor > minor;
  if (patch == -1) return true;
  if (v.patch != patch) return v.patch > patch;
  if (build == -1) return true;
  return v.build >= build;
}

void resetDeviceSelection() {
  {
    std::lock_guard<std::mutex> lock(chosenMutex);
    noteChosen(-1, {});
    gestures = gestureEvents = 0;
    gestureTarget = {};
    pinned = false;
    pinnedTarget = {};
  }
  currentInput = 0;
  deviceCount = 0;
  currentRecordIndex = 0;
  statusCountdown = -1;
  statusCountStart = 0;
  deviceCountRequest = -1;
  deviceSelectorRefreshRequest = -1;
  editorOpened = false;
  firmwareUpdateRunning = false;
  firmwarePageRequest = 0;
  pendingDeviceColour = -1;
  autoUpdateEnabledQuery = &markerAutoUpdate;
  {
    std::lock_guard<std::mutex> lock(reportedMutex);
    statusWords = 0;
    firmwareWord = 0;
    statusWordsOf.clear();
    firmwareOf.clear();
  }
  zd::forgetUpdatedBoxes();
}
