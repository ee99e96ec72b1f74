#include "device/selection.h"

#include <mutex>
#include <utility>

#include "app/app_folders.h"
#include "device/device_port.h"

std::atomic<int> currentDevice{-1};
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
bool markerAutoUpdate() { return isAutoUpdateEnabled(); }
// The address of the box last chosen current, written with currentDevice under one lock, and
// whether the window has taken it.
std::mutex chosenMutex;
BoxAddress chosen;
bool windowTookChosen = true;

// The address is looked up before the lock is taken: the port has locks of its own.
BoxAddress addressOf(int device) {
  return device >= 0 ? devicePort().addressOfDevice(device) : BoxAddress{};
}
std::atomic<uint64_t> statusWords{0};
std::atomic<uint32_t> firmwareWord{0};
}  // namespace

std::atomic<FlagQuery> autoUpdateEnabledQuery{&markerAutoUpdate};

void chooseCurrentDevice(int device) { chooseCurrentDevice(device, addressOf(device)); }

void chooseCurrentDevice(int device, BoxAddress address) {
  std::lock_guard<std::mutex> lock(chosenMutex);
  chosen = std::move(address);
  windowTookChosen = true;
  currentDevice = device;
}

void rechooseCurrentDevice(int device) {
  BoxAddress address = addressOf(device);
  std::lock_guard<std::mutex> lock(chosenMutex);
  // The window showed a box that has left: it shows the new one from its next idle on.
  if (!chosen.deviceId.empty() && address.deviceId != chosen.deviceId) windowTookChosen = false;
  chosen = std::move(address);
  currentDevice = device;
}

void takeChosenBox() {
  std::lock_guard<std::mutex> lock(chosenMutex);
  windowTookChosen = true;
}

bool chooseCurrentDeviceIfNone(int device) {
  return chooseCurrentDeviceIfNone(device, addressOf(device));
}

bool chooseCurrentDeviceIfNone(int device, BoxAddress address) {
  std::lock_guard<std::mutex> lock(chosenMutex);
  int none = -1;
  if (!currentDevice.compare_exchange_strong(none, device)) return false;
  chosen = std::move(address);
  windowTookChosen = true;
  return true;
}

BoxAddress chosenBox() {
  std::lock_guard<std::mutex> lock(chosenMutex);
  return chosen;
}

std::string chosenDeviceId() { return chosenBox().deviceId; }

BoxAddress shownBox() {
  std::lock_guard<std::mutex> lock(chosenMutex);
  if (currentDevice.load() < 0 || !windowTookChosen) return {};
  return chosen;
}

void setCurrentStatusWords(const uint8_t words[8]) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | words[i];
  statusWords.store(v, std::memory_order_release);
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
  firmwareWord.store(version.packed(), std::memory_order_release);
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
    chosen = {};
    windowTookChosen = true;
    currentDevice = -1;
  }
  currentInput = 0;
  deviceCount = 0;
  currentRecordIndex = 0;
  statusCountdown = -1;
  deviceCountRequest = -1;
  deviceSelectorRefreshRequest = -1;
  editorOpened = false;
  firmwareUpdateRunning = false;
  firmwarePageRequest = 0;
  pendingDeviceColour = -1;
  autoUpdateEnabledQuery = &markerAutoUpdate;
  statusWords = 0;
  firmwareWord = 0;
}
