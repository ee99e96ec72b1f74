// The HID manager: device list, filter, rescan and single-report transfers on the HID bus seam.
#include "device/hid_platform.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "app/app_log.h"
#include "platform/hid/hidraw_bus.h"
#include "platform/os/clock.h"
#include "platform/os/device_watch.h"

const int32_t kZandrelProductIds[7] = {0x0486, 0x0470, 0x0471, 0x0472, 0x0473, 0x0474, 0x0475};
const int32_t kZandrelUsages[14] = {0x0200, 0x0201, 0x0202, 0x0203, 0x0204, 0x0205, 0x0206,
                                    0x0207, 0x0208, 0x0209, 0x020A, 0x020B, 0x020C, 0x020D};

namespace {
std::atomic<HidLogHook> g_logHook{nullptr};

void hidLog(const char* message) {
  if (HidLogHook hook = g_logHook.load(std::memory_order_acquire)) {
    hook(message);
  } else {
    appLog().appendLogLine(message, nullptr);
  }
}
}  // namespace

void setHidLogHook(HidLogHook hook) { g_logHook.store(hook, std::memory_order_release); }

// One open box. The handle is shared so that a transfer running on another thread keeps it alive
// while the I/O thread drops the node; dropping cancels that transfer.
struct VL_HID_Manager_Base::HidDeviceNode {
  std::shared_ptr<zd::hid::Handle> handle;
  int32_t open = 0;
  uint16_t productId = 0;
  uint16_t usage = 0;
  HidDeviceNode* prev = nullptr;
  HidDeviceNode* next = nullptr;
};
using HidDeviceNode = VL_HID_Manager_Base::HidDeviceNode;

struct HID_Platform::Impl {
  zd::hid::HidrawBus hidraw;
  zd::hid::Bus* bus = nullptr;  // null: hidraw
  // Guards the list links and the nodes' fields. Never held while a device event is raised or a
  // transfer runs.
  std::mutex listMutex;
  HidDeviceNode* head = nullptr;
  HidDeviceNode* tail = nullptr;
  std::mutex writeLock;  // held for a whole write, timeout included
  std::mutex readLock;
  int32_t rescanCounter = 5000;  // set again at every loop start: the first pass is a rescan tick
  std::function<bool()> changeWatch;  // set by tests; empty: nodeWatch on the hidraw bus
  // The hidraw bus's device nodes, watched from the I/O loop's first rescan tick to its end.
  std::unique_ptr<zd::os::DeviceWatch> nodeWatch;
  bool nodeWatchTried = false;

  // Whether boxes came or went since the last call, as far as anything tells us. I/O thread only.
  bool devicesChanged() {
    if (changeWatch) return changeWatch();
    if (bus) return false;  // a simulated bus tells nobody; its users ask for rescans themselves
    if (!nodeWatchTried) {
      nodeWatchTried = true;
      auto watch = std::make_unique<zd::os::DeviceWatch>();
      if (watch->ok()) nodeWatch = std::move(watch);
    }
    return nodeWatch && nodeWatch->poll();
  }

  // Device number n: the node n steps from the head; n <= 0 is the head.
  HidDeviceNode* lookupLocked(int n) const {
    HidDeviceNode* node = head;
    for (int i = 0; node && i < n; ++i) node = node->next;
    return node;
  }
  bool containsLocked(const HidDeviceNode* wanted) const {
    for (HidDeviceNode* node = head; node; node = node->next)
      if (node == wanted) return true;
    return false;
  }
  void unlinkLocked(HidDeviceNode* node) {
    if (node->prev)
      node->prev->next = node->next;
    else
      head = node->next;
    if (node->next)
      node->next->prev = node->prev;
    else
      tail = node->prev;
    node->prev = node->next = nullptr;
  }
  void appendLocked(HidDeviceNode* node) {
    node->prev = tail;
    node->next = nullptr;
    if (tail)
      tail->next = node;
    else
      head = node;
    tail = node;
  }
  std::shared_ptr<zd::hid::Handle> openHandle(int n) {
    std::lock_guard<std::mutex> lock(listMutex);
    HidDeviceNode* node = lookupLocked(n);
    if (!node || !node->open) return nullptr;
    return node->handle;
  }
};

namespace {
void raiseEvent(const std::atomic<DeviceEventCallback>& callback, DeviceEvent event) {
  if (DeviceEventCallback cb = callback.load(std::memory_order_acquire)) cb(int32_t(event));
}

// Closes a handle that left the list: a transfer still running on it returns at once.
void closeHandle(std::shared_ptr<zd::hid::Handle>& handle) {
  if (handle) handle->cancel();
  handle.reset();
}
}  // namespace

HID_Platform::HID_Platform() : impl_(new Impl) {}

HID_Platform::~HID_Platform() {
  free_all_hid();
  delete impl_;
}

void HID_Platform::setBus(zd::hid::Bus* bus) { impl_->bus = bus; }

void HID_Platform::setChangeWatch(std::function<bool()> watch) {
  impl_->changeWatch = std::move(watch);
}

zd::hid::Bus& HID_Platform::bus() { return impl_->bus ? *impl_->bus : impl_->hidraw; }

bool HID_Platform::isListedValue(int32_t value, const int32_t* list, int count) {
  if (!list) return false;
  for (int i = 0; i < count; ++i)
    if (list[i] == value) return true;
  return false;
}

bool HID_Platform::isConfigured() const {
  return usagePage != 0 && productIds != nullptr && usages != nullptr;
}

void HID_Platform::logLastWindowsError() {
  const int code = errno;
  char text[128];
  const char* message = strerror_r(code, text, sizeof text);
  std::printf("err %ld: %s\n", long(code), message);
  std::fflush(stdout);
}

namespace {
bool passesFilter(const zd::hid::InterfaceInfo& info, int vendorId, const int32_t* productIds,
                  int productIdCount, int usagePage, const int32_t* usages, int usageCount) {
  if (vendorId > 0 && info.vendorId != vendorId) return false;
  if (!HID_Platform::isListedValue(info.productId, productIds, productIdCount)) return false;
  if (usagePage > 0 && info.usagePage != usagePage) return false;
  return HID_Platform::isListedValue(info.usage, usages, usageCount);
}
}  // namespace

int HID_Platform::countDevices(int vendorId, const int32_t* productIds, int productIdCount,
                               int usagePage, const int32_t* usages, int usageCount) {
  std::vector<zd::hid::InterfaceInfo> present;
  if (!bus().enumerate(present)) return 0;
  int count = 0;
  for (const auto& info : present)
    if (passesFilter(info, vendorId, productIds, productIdCount, usagePage, usages, usageCount))
      ++count;
  return count;
}

int HID_Platform::openDevices(int most, int vendorId, const int32_t* productIds, int productIdCount,
                              int usagePage, const int32_t* usages, int usageCount) {
  free_all_hid();
  if (most <= 0) return 0;
  std::vector<zd::hid::InterfaceInfo> present;
  if (!bus().enumerate(present)) return 0;
  int opened = 0;
  for (const auto& info : present) {
    if (opened >= most) break;
    if (!passesFilter(info, vendorId, productIds, productIdCount, usagePage, usages, usageCount))
      continue;
    std::unique_ptr<zd::hid::Handle> handle = bus().open(info.path);
    if (!handle) continue;  // a path that does not open is skipped
    auto* node = new HidDeviceNode;
    node->handle = std::move(handle);
    node->open = 1;
    node->productId = uint16_t(info.productId);
    node->usage = uint16_t(info.usage);
    std::lock_guard<std::mutex> lock(impl_->listMutex);
    impl_->appendLocked(node);
    ++opened;
  }
  return opened;
}

void HID_Platform::free_all_hid() {
  const bool updating = firmwareUpdateMode.load() != 0;
  if (updating) hidLog("free_all_hid...");
  std::vector<HidDeviceNode*> dropped;
  {
    std::lock_guard<std::mutex> lock(impl_->listMutex);
    while (HidDeviceNode* node = impl_->tail) {  // last first
      node->open = 0;
      impl_->unlinkLocked(node);
      dropped.push_back(node);
    }
  }
  for (HidDeviceNode* node : dropped) {
    closeHandle(node->handle);
    if (updating) hidLog("Drop_hid...");
    delete node;
  }
}

void HID_Platform::Drop_hid(HidDeviceNode* node) {
  if (!node) return;
  bool member;
  std::shared_ptr<zd::hid::Handle> handle;
  {
    std::lock_guard<std::mutex> lock(impl_->listMutex);
    member = impl_->containsLocked(node);
    node->open = 0;
    handle = std::move(node->handle);
    if (member) impl_->unlinkLocked(node);
  }
  closeHandle(handle);
  if (firmwareUpdateMode.load()) hidLog("Drop_hid...");
  if (member) delete node;  // a node that is not in the list is closed but not freed
}

void HID_Platform::closeDevice(int device) {
  HidDeviceNode* node;
  std::shared_ptr<zd::hid::Handle> handle;
  {
    // Found and unlinked under one lock, so a concurrent close cannot free it in between.
    std::lock_guard<std::mutex> lock(impl_->listMutex);
    node = impl_->lookupLocked(device);
    if (!node || !node->open) return;
    node->open = 0;
    handle = std::move(node->handle);
    impl_->unlinkLocked(node);
  }
  closeHandle(handle);
  if (firmwareUpdateMode.load()) hidLog("Drop_hid...");
  delete node;
  if (firmwareUpdateMode.load()) hidLog("Closing ZD Device");
}

int HID_Platform::typeCodeOfDevice(int device) {
  std::lock_guard<std::mutex> lock(impl_->listMutex);
  const HidDeviceNode* node = impl_->lookupLocked(device);
  return node && node->open ? node->usage : 0;
}

int HID_Platform::productIdOfDevice(int device) {
  std::lock_guard<std::mutex> lock(impl_->listMutex);
  const HidDeviceNode* node = impl_->lookupLocked(device);
  return node && node->open ? node->productId : 0;
}

bool HID_Platform::isDeviceOpen(int device) {
  std::lock_guard<std::mutex> lock(impl_->listMutex);
  const HidDeviceNode* node = impl_->lookupLocked(device);
  return node && node->open;
}

void HID_Platform::sleepMs(int ms) { zd::os::sleepMs(ms); }

int HID_Platform::receiveReport(int device, uint8_t* buffer, int length, int timeoutMs) {
  if (device > 3 || length < 0 || length + 1 > kMaxReportBytes || (!buffer && length > 0))
    return -1;
  std::lock_guard<std::mutex> lock(impl_->readLock);
  std::shared_ptr<zd::hid::Handle> handle = impl_->openHandle(device);
  if (!handle) return -1;
  uint8_t transfer[kMaxReportBytes];
  const int got = handle->read(transfer, length + 1, timeoutMs);
  if (got < 0) {
    logLastWindowsError();
    return -1;
  }
  if (got == 0) return 0;  // timeout or cancelled
  const int count = std::min(length, got - 1);
  if (count > 0) std::memcpy(buffer, transfer + 1, size_t(count));
  return count;
}

int HID_Platform::sendReport(int device, const uint8_t* data, int length, int timeoutMs) {
  if (length < 0 || length + 1 > kMaxReportBytes || (!data && length > 0)) return -1;
  std::lock_guard<std::mutex> lock(impl_->writeLock);
  std::shared_ptr<zd::hid::Handle> handle = impl_->openHandle(device);
  if (!handle) return -1;
  uint8_t transfer[kMaxReportBytes];
  transfer[0] = 0;  // report id
  if (length > 0) std::memcpy(transfer + 1, data, size_t(length));
  const int put = handle->write(transfer, length + 1, timeoutMs);
  if (put < 0) {
    logLastWindowsError();
    return -1;
  }
  if (put == 0) return 0;  // timed out; the transfer was cancelled before the write returned
  return put - 1;
}

void HID_Platform::pollDevices() {
  if (!rescanRequested.exchange(0)) return;
  const int present =
      countDevices(kZandrelVendorId, productIds, productIdCount, usagePage, usages, usageCount);
  if (present == openCount.load()) return;
  const int32_t before = openCount.load();
  const int32_t now = openDevices(kMaxOpenDevices, kZandrelVendorId, productIds, productIdCount,
                                  usagePage, usages, usageCount);
  openCount.store(now);
  // Events are raised with no lock held: the callback sends commands.
  if (now > before) {
    if (firmwareUpdateMode.load()) {
      const uint16_t expected = expectedUsage.load();
      if (expected != 0) {
        if (typeCodeOfDevice(0) == expected) {
          openCount.store(0);  // the boxes stay in the list for the firmware worker
          raiseEvent(deviceEventCallback, DeviceEvent::ExpectedDeviceArrived);
        }
        expectedUsage.store(0);
        return;
      }
      firmwareUpdateMode.store(0);
      raiseEvent(deviceEventCallback, DeviceEvent::DevicesBackAfterUpdate);
    } else {
      raiseEvent(deviceEventCallback, DeviceEvent::DevicesAdded);
    }
  } else if (!firmwareUpdateMode.load()) {
    raiseEvent(deviceEventCallback, DeviceEvent::DeviceLost);
  }
}

void HID_Platform::hidIoThreadLoop() {
  // Every run of the loop starts with a rescan tick, also a run started again after a stop.
  impl_->rescanCounter = 5000;
  threadEnded.store(0);
  raiseEvent(deviceEventCallback, DeviceEvent::IoThreadStarted);
  uint8_t buffer[64];
  while (!stopRequested.load()) {
    if (++impl_->rescanCounter > 100) {
      if (autoRescan.load()) {
        if (impl_->devicesChanged()) rescanRequested.store(1);
        if (isConfigured()) pollDevices();
      }
      impl_->rescanCounter = 0;
    }
    // A pass that brought reports goes straight on to the next one: with the two 1 ms pauses
    // after every pass, four boxes at one report per millisecond each would outrun the loop.
    bool delivered = false;
    if (openCount.load() > 0 && !stopRequested.load()) {
      for (int i = 0; i < openCount.load(); ++i) {
        const int open = openCount.load();
        if (open <= 0) break;
        std::memset(buffer, 0, sizeof buffer);  // a short report leaves zeros behind it
        const int got = receiveReport(i, buffer, int(sizeof buffer), 12 / open);
        if (got < 0) {
          openCount.fetch_sub(1);
          closeDevice(i);
          if (firmwareUpdateMode.load()) {
            raiseEvent(deviceEventCallback, DeviceEvent::DeviceLostDuringUpdate);
          } else {
            raiseEvent(deviceEventCallback, DeviceEvent::DeviceLost);
            rescanRequested.store(1);
          }
        } else if (got > 0) {
          delivered = true;
          VL_HID_Packet packet;
          std::memcpy(packet.data, buffer, sizeof buffer);
          packet.device = i;
          packetRing.push(packet);  // a full ring drops the report ...
          if (PacketCallback cb = packetCallback.load(std::memory_order_acquire))
            cb(&packet);  // ... but the packet callback still sees it
        }
      }
      if (!delivered) sleepMs(1);
    }
    if (!delivered) sleepMs(openCount.load() > 0 ? 1 : 50);
  }
  // The device nodes are watched only while the loop runs (a plug-in file may be unloaded after
  // its close, leaving the manager behind); the next run watches them afresh.
  impl_->nodeWatch.reset();
  impl_->nodeWatchTried = false;
  threadEnded.store(1);
  raiseEvent(deviceEventCallback, DeviceEvent::IoThreadEnded);
}

void installZandrelFilter(HID_Platform& hid) {
  hid.usagePage = kZandrelUsagePage;
  hid.productIds = kZandrelProductIds;
  hid.productIdCount = int32_t(std::size(kZandrelProductIds));
  hid.usages = kZandrelUsages;
  hid.usageCount = int32_t(std::size(kZandrelUsages));
}

HID_Platform& hidManager() {
  // Never destroyed: senders and the I/O thread may still use it while the process exits.
  static HID_Platform* manager = new HID_Platform;
  return *manager;
}

int hidIoThreadStart(void*) {
  hidManager().hidIoThreadLoop();
  return 0;
}

void HoldOffTimer::start(int64_t limitMs) {
  limit_.store(limitMs);
  start_.store(zd::os::steadyMs());
  running_.store(true);
}

void HoldOffTimer::restart() {
  start_.store(zd::os::steadyMs());
  running_.store(true);
}

bool HoldOffTimer::isRunning() {
  if (!running_.load()) return false;
  const int64_t elapsed = zd::os::steadyMs() - start_.load();
  if (elapsed > limit_.load()) {
    running_.store(false);
    return false;
  }
  return true;
}

HoldOffTimer& holdOffTimer() {
  static HoldOffTimer timer;
  static const bool started = (timer.start(100), true);
  (void)started;
  return timer;
}

namespace {
// The hold-off runs from the moment the program loads.
[[maybe_unused]] const bool g_holdOffStarted = (holdOffTimer(), true);
}  // namespace
