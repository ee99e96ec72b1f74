/*
 * Simulates hidraw-style device nodes in memory, so that host code can open, read and write them
 * like real ones. A handle's read takes reports from the device's queue; its write records the
 * payload and then lets the device react, which may queue answers. The device's mutex and
 * condition variable guard its queues, faults and plug state as well as the state of its handles,
 * so a change made on one thread wakes transfers waiting on another. The bus guards its device
 * list with a mutex of its own, and the code here takes the two locks one after the other, not
 * nested.
 */
#include "sim/sim_bus.h"

#include <atomic>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace zd::sim {

namespace {
// Paths as the kernel names hidraw nodes, numbered from 0.
constexpr const char kPathPrefix[] = "sim:hidraw";
// The next device id of every bus of the process.
std::atomic<uint64_t> nextDeviceId{0};
}  // namespace

SimDevice::SimDevice(int productId, int usage, int vendorId, int usagePage)
    : vendorId_(vendorId), productId_(productId), usagePage_(usagePage), usage_(usage) {}

void SimDevice::queueReport(const Report& payload) {
  Report report(payload);
  report.resize(64, 0);
  queueRaw(report);
}

void SimDevice::queueRaw(const Report& payload) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    inbox_.push_back(payload);
    // The ready signal changes under the same lock as the queue, so a host sleeping on the
    // descriptor and one waiting in read() agree on whether there is something to take.
    updateReadyLocked();
  }
  cv_.notify_all();
}

size_t SimDevice::pendingReports() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return inbox_.size();
}

std::vector<Report> SimDevice::written() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return written_;
}

void SimDevice::clearWritten() {
  std::lock_guard<std::mutex> lock(mutex_);
  written_.clear();
}

// Counts what the record holds now, so after clearWritten() the count starts again from 0. A write
// is recorded before the device reacts to it, so a true result does not mean that the answers are
// queued yet; writesTaken() tells that.
bool SimDevice::waitForWritten(size_t count, int timeoutMs) const {
  std::unique_lock<std::mutex> lock(mutex_);
  return cv_.wait_for(lock, std::chrono::milliseconds(std::max(timeoutMs, 0)),
                      [&] { return written_.size() >= count; });
}

bool SimDevice::waitForHeldWrite(int timeoutMs) const {
  std::unique_lock<std::mutex> lock(mutex_);
  return cv_.wait_for(lock, std::chrono::milliseconds(std::max(timeoutMs, 0)),
                      [&] { return heldWrites_ > 0; });
}

void SimDevice::setReadFault(Fault fault) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    readFault_ = fault;
    updateReadyLocked();
  }
  cv_.notify_all();
}

void SimDevice::setWriteFault(Fault fault) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    writeFault_ = fault;
  }
  // Wakes writes held by a Timeout fault so that they look at the new fault. Readiness is left
  // alone, as it depends on reads only.
  cv_.notify_all();
}

void SimDevice::holdWrites(bool hold) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    holdWrites_ = hold;
  }
  cv_.notify_all();
}

// Must match the wait condition of SimHandle::read, or the descriptor would promise a read that
// then waits. A Timeout fault hides queued reports but not a visible pull; an Error fault counts
// as readable because the read fails at once.
bool SimDevice::readableLocked() const {
  return (unplugged_ && !pullHiddenFromReads_) || readFault_ == Fault::Error ||
         (readFault_ == Fault::None && !inbox_.empty());
}

void SimDevice::setPullSeenByWritesFirst(bool first) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Takes effect at the next unplug, which copies it into pullHiddenFromReads_; a pull that has
  // already happened keeps its visibility.
  pullSeenByWritesFirst_ = first;
}

uint64_t SimDevice::writesFoundGone() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return writesFoundGone_;
}

Report SimDevice::lastWriteFoundGone() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lastWriteFoundGone_;
}

void SimDevice::setOpenFails(bool fails) {
  std::lock_guard<std::mutex> lock(mutex_);
  openFails_ = fails;
}

std::string SimDevice::lastPort() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return port_;
}

// An open simulated device. Transfers wait on the device's condition variable; cancel() bumps a
// per-direction generation so only transfers already waiting return; shutdown() ends them and
// every later one.
class SimHandle final : public zd::hid::Handle {
 public:
  // plug: the device's plug count as it was opened; a handle of an earlier plug stays dead once
  // its device was pulled out, as a device node does, also when it is plugged in again.
  SimHandle(std::shared_ptr<SimDevice> device, uint64_t plug)
      : dev_(std::move(device)), plug_(plug) {}

  int read(uint8_t* buf, int len, int timeoutMs) override {
    if (!buf || len <= 0) {
      errno = EINVAL;
      return -1;
    }
    SimDevice& d = *dev_;
    // Counted before the lock is taken and before any wait, so a read that is still waiting, or
    // that ends with nothing, is included.
    d.readsBegun_.fetch_add(1);
    std::unique_lock<std::mutex> lock(d.mutex_);
    if (shut_) return 0;
    // The read remembers the cancel count it started with: if it starts at 3 and cancel() makes it
    // 4, it returns 0, while a read begun afterwards starts at 4 and waits normally.
    const uint64_t generation = readCancel_;
    d.cv_.wait_for(lock, std::chrono::milliseconds(std::max(timeoutMs, 0)), [&] {
      return goneForReads(d) || shut_ || readCancel_ != generation ||
             d.readFault_ == Fault::Error || (d.readFault_ == Fault::None && !d.inbox_.empty());
    });
    // The order of these checks decides the result when several things happened at once: shutdown
    // comes first, then a pull, then a cancel. A cancelled read returns before the queue is
    // touched, so its report stays for the next read.
    if (shut_) return 0;
    if (goneForReads(d)) {
      errno = ENODEV;
      return -1;
    }
    if (readCancel_ != generation) return 0;
    if (d.readFault_ == Fault::Error) {
      errno = EIO;
      return -1;
    }
    if (d.readFault_ == Fault::Timeout || d.inbox_.empty()) return 0;
    const Report report = std::move(d.inbox_.front());
    d.inbox_.pop_front();
    d.updateReadyLocked();
    buf[0] = 0;  // report id
    // One byte of the buffer goes to the report id. A 64-byte report read with len 65 returns 65;
    // with len 10 it gives 9 data bytes and returns 10, and the rest is lost because the report
    // has already left the queue. An empty report returns 1.
    const int count = std::min(int(report.size()), len - 1);
    if (count > 0) std::memcpy(buf + 1, report.data(), size_t(count));
    return count + 1;
  }

  int write(const uint8_t* buf, int len, int timeoutMs) override {
    if (!buf || len <= 0) {
      errno = EINVAL;
      return -1;
    }
    SimDevice& d = *dev_;
    Report payload;
    {
      std::unique_lock<std::mutex> lock(d.mutex_);
      if (shut_) return 0;
      // The hold is dealt with before the write fault, so a write released from it can still be
      // held or failed by a fault. This wait ignores timeoutMs.
      if (d.holdWrites_ && !gone(d)) {
        const uint64_t generation = writeCancel_;
        ++d.heldWrites_;
        d.cv_.notify_all();
        d.cv_.wait(
            lock, [&] { return !d.holdWrites_ || gone(d) || shut_ || writeCancel_ != generation; });
        --d.heldWrites_;
        if (shut_) return 0;
        // A pull outranks a cancel: a write that finds the device gone goes on to the branch
        // below, where it is counted and fails with ENODEV.
        if (!gone(d) && writeCancel_ != generation) return 0;
      }
      if (d.writeFault_ == Fault::Timeout && !gone(d)) {
        // Held until the time-out, a cancel, an unplug, or the box taking reports again.
        const uint64_t generation = writeCancel_;
        ++d.heldWrites_;
        d.cv_.notify_all();
        d.cv_.wait_for(lock, std::chrono::milliseconds(std::max(timeoutMs, 0)), [&] {
          return gone(d) || shut_ || writeCancel_ != generation || d.writeFault_ != Fault::Timeout;
        });
        --d.heldWrites_;
        if (shut_) return 0;
        if (!gone(d) && d.writeFault_ == Fault::Timeout)
          return 0;  // timed out or cancelled: nothing reached the device
        // The fault was lifted, but a cancel came as well: the write still ends with nothing
        // recorded.
        if (!gone(d) && writeCancel_ != generation) return 0;
      }
      if (gone(d)) {
        // Nothing reached the device. A pull the reads did not see yet is theirs to see now.
        ++d.writesFoundGone_;
        d.lastWriteFoundGone_.assign(buf + 1, buf + len);
        if (d.pullHiddenFromReads_) {
          d.pullHiddenFromReads_ = false;
          d.updateReadyLocked();
          d.cv_.notify_all();
        }
        errno = ENODEV;
        return -1;
      }
      if (d.writeFault_ == Fault::Error) {
        errno = EIO;
        return -1;
      }
      payload.assign(buf + 1, buf + len);
    }
    // Called with the device lock released, because an override may queue reports or unplug the
    // device, and both take that same non-recursive mutex.
    if (!d.takesOutputReport(payload)) {
      errno = EPIPE;
      return -1;
    }
    {
      std::lock_guard<std::mutex> lock(d.mutex_);
      d.written_.push_back(payload);
    }
    d.cv_.notify_all();
    d.onOutputReport(payload);
    // Raised only after onOutputReport has returned, so whoever sees the new count also finds the
    // answers queued during that call.
    d.writesTaken_.fetch_add(1);
    // Taken, and completed only now: nothing cuts the wait short, as nothing cuts a kernel's.
    if (const int late = d.writeEndsLateMs(payload); late > 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(late));
    return len;
  }

  bool writesEndOnTime() const override { return !dev_->writesMayEndLate(); }

  // The descriptor belongs to the device and is shared by its handles. It follows the device's
  // state only: cancel() and shutdown() do not make it readable.
  int readyDescriptor() const override { return dev_->ready_.descriptor(); }

  void cancel() override {
    {
      std::lock_guard<std::mutex> lock(dev_->mutex_);
      ++readCancel_;
      ++writeCancel_;
    }
    dev_->cv_.notify_all();
  }

  void shutdown() override {
    {
      std::lock_guard<std::mutex> lock(dev_->mutex_);
      shut_ = true;
    }
    dev_->cv_.notify_all();
  }

 private:
  // The plug count catches a device that is back on the bus: a handle opened at plug 1 stays dead
  // once the count is 2, although unplugged_ is false again.
  bool gone(const SimDevice& d) const { return d.unplugged_ || d.plugs_ != plug_; }  // mutex_ held
  bool goneForReads(const SimDevice& d) const {                                      // mutex_ held
    return (d.unplugged_ && !d.pullHiddenFromReads_) || d.plugs_ != plug_;
  }

  // Shared ownership keeps the device alive for this handle after the bus has dropped it.
  std::shared_ptr<SimDevice> dev_;
  const uint64_t plug_;
  bool shut_ = false;         // guarded by the device's mutex
  uint64_t readCancel_ = 0;   // guarded by the device's mutex
  uint64_t writeCancel_ = 0;  // guarded by the device's mutex
};

SimBus::SimBus() = default;

// Devices can outlive the bus through their handles, so they are marked as pulled here instead of
// being left looking plugged in.
SimBus::~SimBus() { unplugAll(); }

std::string SimBus::plug(std::shared_ptr<SimDevice> device, const std::string& port) {
  if (!device) return {};
  {
    // The device is made ready before it enters the list, so no enumeration or open finds it half
    // prepared. Raising plugs_ cuts off handles of earlier plugs. Queued reports and faults are
    // not reset and carry over.
    std::lock_guard<std::mutex> lock(device->mutex_);
    device->unplugged_ = false;
    device->pullHiddenFromReads_ = false;
    ++device->plugs_;
    device->port_ = port;
    device->updateReadyLocked();
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // With nodes 0, 1 and 2 on the bus and 1 pulled out, the search stops at 1, and the new entry is
  // inserted before node 2.
  int number = 0;
  const auto taken = [&](int n) {
    return std::any_of(devices_.begin(), devices_.end(),
                       [&](const Plugged& p) { return p.number == n; });
  };
  while (taken(number)) ++number;
  Plugged entry{kPathPrefix + std::to_string(number),
                "sim-device:" + std::to_string(nextDeviceId++), port, std::move(device), number};
  // The list stays in node order, the order in which the bus is enumerated.
  const auto at = std::find_if(devices_.begin(), devices_.end(),
                               [&](const Plugged& p) { return p.number > number; });
  devices_.insert(at, entry);
  return entry.path;
}

SimBus::Plugged SimBus::pluggedOf(const std::shared_ptr<SimDevice>& device) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const Plugged& p : devices_)
    if (p.device == device) return p;
  return {};
}

// The entry leaves the list first, so new lookups miss the device, and then the device is marked
// and its waiting transfers are woken. port_ is kept for lastPort().
void SimBus::unplug(const std::shared_ptr<SimDevice>& device) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    devices_.erase(std::remove_if(devices_.begin(), devices_.end(),
                                  [&](const Plugged& p) { return p.device == device; }),
                   devices_.end());
  }
  if (!device) return;
  {
    std::lock_guard<std::mutex> lock(device->mutex_);
    device->unplugged_ = true;
    device->pullHiddenFromReads_ = device->pullSeenByWritesFirst_;
    device->updateReadyLocked();
  }
  device->cv_.notify_all();
}

void SimBus::unplugAll() {
  // Loops over the copy that devices() returns, since unplug() locks the bus mutex and erases from
  // the list itself.
  for (const auto& device : devices()) unplug(device);
}

std::vector<std::shared_ptr<SimDevice>> SimBus::devices() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::shared_ptr<SimDevice>> out;
  for (const Plugged& p : devices_) out.push_back(p.device);
  return out;
}

void SimBus::setEnumerationFails(bool fails) {
  std::lock_guard<std::mutex> lock(mutex_);
  enumerationFails_ = fails;
}

int SimBus::enumerations() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return enumerations_;
}

bool SimBus::enumerate(std::vector<zd::hid::InterfaceInfo>& out) {
  out.clear();
  std::lock_guard<std::mutex> lock(mutex_);
  // Failed enumerations count too, and they leave the caller's list empty.
  ++enumerations_;
  if (enumerationFails_) return false;
  for (const Plugged& p : devices_) {
    const SimDevice& device = *p.device;
    zd::hid::InterfaceInfo info;
    info.path = p.path;
    info.deviceId = p.deviceId;
    info.port = p.port;
    info.vendorId = device.vendorId();
    info.productId = device.productId();
    info.usagePage = device.usagePage();
    info.usage = device.usage();
    // This virtual call runs under the bus mutex, so an override must not call back into the bus.
    info.outputReportBytes = device.outputReportBytes();
    out.push_back(std::move(info));
  }
  return true;
}

std::unique_ptr<zd::hid::Handle> SimBus::open(const std::string& path) {
  std::shared_ptr<SimDevice> device;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Plugged& p : devices_)
      if (p.path == path) device = p.device;
  }
  return openPlugged(std::move(device));
}

// Matching the device id as well guards against reused paths: if the box listed as node 1 left and
// another took node 1, the path still matches but the id does not, and the result is null.
std::unique_ptr<zd::hid::Handle> SimBus::openDevice(const zd::hid::InterfaceInfo& info) {
  std::shared_ptr<SimDevice> device;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Plugged& p : devices_)
      if (p.path == info.path && p.deviceId == info.deviceId) device = p.device;
  }
  return openPlugged(std::move(device));
}

std::unique_ptr<zd::hid::Handle> SimBus::openPlugged(std::shared_ptr<SimDevice> device) {
  if (!device) return nullptr;
  uint64_t plug = 0;
  {
    std::lock_guard<std::mutex> lock(device->mutex_);
    // Checked again under the device's lock, because the device may have been pulled since the
    // lookup released the bus mutex. The plug count is read under the same lock, so a pull after
    // this point leaves the new handle dead.
    if (device->openFails_ || device->unplugged_) return nullptr;
    plug = device->plugs_;
  }
  return std::make_unique<SimHandle>(std::move(device), plug);
}

}  // namespace zd::sim
