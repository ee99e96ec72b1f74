// The HID manager: device list, filter, rescan and single-report transfers on the HID bus seam.
#include "device/hid_platform.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <iterator>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "app/app_log.h"
#include "platform/hid/hidraw_bus.h"
#include "platform/os/clock.h"
#include "platform/os/device_watch.h"
#include "platform/os/threads.h"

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

namespace {

// The reports the boxes did not take while they stayed on the bus, counted where no sender judges
// them itself: the window says so (a report the window sent is never dropped silently).
struct UntakenReports {
  std::mutex mutex;
  uint64_t count = 0;
  std::string deviceId;  // the box of the last one

  void note(const std::string& id) {
    std::lock_guard<std::mutex> lock(mutex);
    ++count;
    deviceId = id;
  }
};

}  // namespace

struct HID_Platform::SendWay {
  int timeoutMs = 0;
  // The transfer never outlives its send (the reboot command, by which a firmware run judges the
  // box); set when it was never written.
  bool* withdrawn = nullptr;
  // The transfer only stores one setting of the box, named by its first three payload bytes (the
  // command's code, input and extra byte): a newer one makes a waiting one needless.
  bool setting = false;
};

namespace {

using SendWay = HID_Platform::SendWay;

// The writer of one open box: the box's transfers run on a thread of their own, one at a time
// in the order of their sends, so that a send returns on time even when its transfer cannot be
// bounded: a hidraw write is completed by the kernel, which may hold it for the USB time-out, out
// of reach of any cancel. A send hands its transfer over and waits for the result; where the
// handle cannot bound a write, at most its time-out and a short grace. A send whose transfer still
// waits behind an earlier one when its time-out passes returns (0) and leaves its transfer in its
// place: it is written in its turn when the box took the transfer before it (a box whose writes
// the system completes late loses none of them), and withdrawn, never written, when the box did
// not (a box that takes nothing gets no pile of reports once it takes them again). A transfer
// the kernel holds when its send gives up may still reach the box, and its result goes to nobody.
// At most kMostWaiting transfers wait. A send that finds every place taken waits for one as long
// as its box is there: a place frees whenever the write under way ends, by the system's USB
// time-out at the latest (then the transfers whose sends gave up are withdrawn too). A setting
// (SendWay::setting) takes the place of a waiting report of the same setting whose send gave up,
// when nothing but settings waits behind that one: the box gets the newer value in its turn, and
// what it ends with is what every report would have left it with. Only a send that finds no place
// by then is withdrawn.
// The thread starts with the first send; while the system refuses it, every send fails (errno
// EAGAIN) and the next one asks again.
// A send may instead ask that its transfer never outlive it (the reboot command, by which a
// firmware run judges the box): when its time-out passes before a place or its turn came, the
// transfer is withdrawn (never written, and said so); once under way, the send waits for the
// write's end, however late the system completes it, so that its sender learns whether the box
// took it.
// A write that finds the box's device gone (ENODEV) was never written: the box never saw it (a
// write the system had under way when the box was pulled ends otherwise). Its send learns that it
// was withdrawn, and the writer ends: the transfers behind it are withdrawn, never written, and
// their sends and later ones fail at once (ENODEV, withdrawn).
// Every transfer the box did not take while it stayed on the bus is counted (untaken), but one
// whose send judges it itself (never outliving it).
class BoxWriter {
 public:
  BoxWriter(std::shared_ptr<zd::hid::Handle> handle, UntakenReports& untaken, std::string deviceId)
      : handle_(std::move(handle)),
        endsOnTime_(handle_->writesEndOnTime()),
        untaken_(untaken),
        deviceId_(std::move(deviceId)) {}
  ~BoxWriter() { close(); }
  BoxWriter(const BoxWriter&) = delete;
  BoxWriter& operator=(const BoxWriter&) = delete;

  // One transfer (report id first, at most kMaxReportBytes): the handle's result (bytes, 0 on
  // its time-out, -1 with errno set; the bytes also when the box was dropped right after); 0
  // when the time-out passed first (the transfer may still be written in its turn), no place
  // freed, or the box was dropped before the transfer ended; -1 when the box was dropped before
  // its turn came, its device was gone, or its thread cannot start.
  // With way.withdrawn (a send that never outlives its sender): set when the transfer was never
  // written (its time-out passed before its turn, its device was gone, or the box was dropped
  // before it).
  int send(const uint8_t* transfer, int length, const SendWay& way) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(std::max(way.timeoutMs, 0));
    bool* const withdrawn = way.withdrawn;
    const bool ownTurnOnly = withdrawn != nullptr;
    if (withdrawn) *withdrawn = false;
    std::unique_lock<std::mutex> lock(mutex_);
    const auto placeFree = [&] {
      return closed_ || gone_ || waiting_.size() < kMostWaiting ||
             (way.setting && replaceWaitingSetting(transfer, length));
    };
    // A place comes as long as the box is there; the send that never outlives its sender waits
    // for one only until its time-out.
    const Clock::time_point placeBy =
        ownTurnOnly ? deadline : std::max(deadline, Clock::now() + kLateWriteEnd);
    if (!cv_.wait_until(lock, placeBy, placeFree)) {
      if (withdrawn)
        *withdrawn = true;
      else
        untaken_.note(deviceId_);
      return 0;  // no place behind a box that takes nothing: withdrawn
    }
    if (closed_ || gone_) {
      if (withdrawn) *withdrawn = true;
      errno = ENODEV;
      return -1;
    }
    if (!thread_.joinable() && !zd::os::startThread(thread_, [this] { run(); })) return -1;
    Outcome outcome;
    Transfer& job = waiting_.emplace_back();
    job.length = length;
    job.timeoutMs = std::max(way.timeoutMs, 0);
    job.deadline = deadline;
    job.judgedBySender = ownTurnOnly;
    job.setting = way.setting;
    job.fromTake = boxFreeAtSend();
    std::memcpy(job.bytes, transfer, size_t(length));
    job.outcome = &outcome;
    const bool boxFree = job.fromTake;
    cv_.notify_all();
    // With the box free only the scheduler stands in the way until the thread has taken the
    // transfer: that wait is not the box's and is not cut short. Behind another transfer it
    // waits for its turn until its time-out, and then leaves the transfer in its place.
    const auto taken = [&] { return closed_ || gone_ || outcome.taken; };
    if (boxFree)
      cv_.wait(lock, taken);
    else
      cv_.wait_until(lock, deadline, taken);
    if (!outcome.taken) {
      if (closed_ || gone_) {
        if (withdrawn) *withdrawn = true;
        errno = ENODEV;
        return -1;
      }
      if (ownTurnOnly) {
        // Its sender stops waiting: the transfer goes with it.
        std::erase_if(waiting_,
                      [&](const Transfer& waiting) { return waiting.outcome == &outcome; });
        cv_.notify_all();  // room for another
        *withdrawn = true;
        return 0;
      }
      for (Transfer& waiting : waiting_)
        if (waiting.outcome == &outcome) waiting.outcome = nullptr;  // its result goes to nobody
      return 0;
    }
    // The transfer is given the same deadline. A handle whose writes end on time ends it by then
    // itself, and its result decides: a send that reports a time-out never sees its report
    // arrive later. A transfer the kernel may hold is waited for a little longer than the
    // deadline (its result, written just in time, may still come) and then given up. A drop of
    // the box ends a transfer under way (0), but one the box took before is reported as sent: a
    // box that leaves on the report it took (the reboot command) did take it.
    const auto finished = [&] { return outcome.done; };
    if (endsOnTime_)
      cv_.wait(lock, finished);
    else if (ownTurnOnly)
      cv_.wait_until(lock, deadline + kLateWriteEnd, finished);
    else
      cv_.wait_until(lock, outcome.resultBy + kResultGrace, finished);
    if (outcome.done && outcome.result < 0 && outcome.error == ENODEV) {
      // The device was gone before the write: the box never saw the transfer.
      if (withdrawn) *withdrawn = true;
      errno = ENODEV;
      return -1;
    }
    if (outcome.done && (outcome.result > 0 || !closed_)) {
      errno = outcome.error;
      return outcome.result;
    }
    if (written_ == &outcome) written_ = nullptr;  // its result goes to nobody
    return 0;
  }

  // Ends the transfer under way, withdraws those waiting and ends their sends, and waits for the
  // thread. A transfer the kernel holds ends with the kernel's time-out.
  void close() {
    std::thread thread;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      closed_ = true;
      waiting_.clear();
      thread = std::move(thread_);  // joined by exactly one caller
    }
    cv_.notify_all();
    handle_->shutdown();
    if (thread.joinable()) thread.join();
  }

 private:
  static constexpr std::chrono::milliseconds kResultGrace{50};
  // The longest a write under way may take: the system ends a write it holds by the USB time-out
  // (5 s) at the latest. A send that never outlives its sender waits this long past its time-out
  // for a write under way; any other waits this long for a place.
  static constexpr std::chrono::milliseconds kLateWriteEnd{6000};
  static constexpr size_t kMostWaiting = 64;
  // The payload bytes that name a setting: the command's code, input and extra byte.
  static constexpr int kSettingNameBytes = 3;

  // What one send learns of its transfer; it lives in the send's frame, and the writer holds it
  // only while that send waits for it.
  struct Outcome {
    bool taken = false;  // the thread took the transfer
    bool done = false;   // the transfer ended: result and error hold
    // The transfer's deadline as the thread wrote it (set when taken).
    std::chrono::steady_clock::time_point resultBy;
    int result = 0;
    int error = 0;
  };

  struct Transfer {
    int length = 0;
    int timeoutMs = 0;
    std::chrono::steady_clock::time_point deadline;
    Outcome* outcome = nullptr;   // null once its send gave up
    bool judgedBySender = false;  // its send never outlives it and judges its end itself
    bool setting = false;
    // Sent to a free box: its time-out is the box's, from the moment the thread takes it (a
    // busy machine may start the thread late; that wait is not the box's).
    bool fromTake = false;
    uint8_t bytes[kMaxReportBytes];
  };

  // The box writes nothing and nothing waits but the transfer just placed. mutex_ held.
  bool boxFreeAtSend() const { return !writing_ && waiting_.size() == 1; }

  // Whether the transfer sets the same setting as this one (report id first).
  static bool sameSetting(const Transfer& waiting, const uint8_t* transfer, int length) {
    return waiting.length == length && length > kSettingNameBytes &&
           std::memcmp(waiting.bytes + 1, transfer + 1, kSettingNameBytes) == 0;
  }

  // Frees the place of the last waiting report of the setting that this transfer sets, when its
  // send gave up and only settings wait behind it: the transfer goes in behind them, and the box
  // takes the same settings in the same order, less a value that the newer one overwrites. false
  // when there is none. mutex_ held.
  bool replaceWaitingSetting(const uint8_t* transfer, int length) {
    for (auto waiting = waiting_.rbegin(); waiting != waiting_.rend(); ++waiting) {
      if (!waiting->setting) return false;
      if (waiting->outcome == nullptr && sameSetting(*waiting, transfer, length)) {
        waiting_.erase(std::next(waiting).base());
        return true;
      }
    }
    return false;
  }

  void run() {
    Transfer job;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      cv_.wait(lock, [&] { return closed_ || !waiting_.empty(); });
      if (closed_) return;
      job = waiting_.front();
      waiting_.pop_front();
      cv_.notify_all();  // room for another
      // A transfer whose send gave up goes out only behind one the box took; it is written with
      // its own time-out from now.
      if (job.outcome == nullptr) {
        if (!lastTaken_) {
          untaken_.note(deviceId_);
          continue;
        }
        job.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(job.timeoutMs);
      } else if (job.fromTake) {
        job.deadline = std::max(job.deadline, std::chrono::steady_clock::now() +
                                                  std::chrono::milliseconds(job.timeoutMs));
      }
      writing_ = true;
      written_ = job.outcome;
      if (written_) {
        written_->taken = true;
        written_->resultBy = job.deadline;
      }
      cv_.notify_all();
      lock.unlock();
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          job.deadline - std::chrono::steady_clock::now());
      const int result =
          handle_->write(job.bytes, job.length, int(std::max<int64_t>(left.count(), 0)));
      const int error = errno;
      lock.lock();
      if (written_) {
        written_->result = result;
        written_->error = error;
        written_->done = true;
      }
      written_ = nullptr;
      writing_ = false;
      lastTaken_ = result > 0;
      if (result < 0 && error == ENODEV) {
        // The box's device is gone for good: no transfer behind this one is ever written, and
        // their sends learn so at once.
        gone_ = true;
        waiting_.clear();
        cv_.notify_all();
        // The thread ends with the writer's close, which joins it.
        cv_.wait(lock, [&] { return closed_; });
        return;
      }
      if (result <= 0 && !closed_ && !job.judgedBySender) untaken_.note(deviceId_);
      cv_.notify_all();
    }
  }

  std::shared_ptr<zd::hid::Handle> handle_;
  const bool endsOnTime_;
  UntakenReports& untaken_;
  const std::string deviceId_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::thread thread_;
  bool closed_ = false;
  // The transfers handed over and not yet taken, oldest first.
  std::deque<Transfer> waiting_;
  bool writing_ = false;  // the thread writes one
  // The outcome of the send whose transfer is under way; null once that send gave up.
  Outcome* written_ = nullptr;
  bool lastTaken_ = true;  // the last transfer written went through
  bool gone_ = false;      // a write found the box's device gone: nothing more is written
};

}  // namespace

// One open box. Handle and writer are shared so that a transfer running on another thread keeps
// them alive while the I/O thread drops the node; dropping ends that transfer.
struct VL_HID_Manager_Base::HidDeviceNode {
  std::shared_ptr<zd::hid::Handle> handle;
  std::shared_ptr<BoxWriter> writer;
  int32_t open = 0;
  uint16_t productId = 0;
  uint16_t usage = 0;
  std::string deviceId;  // what the bus named the box's device
  std::string port;      // the USB port it stands on (empty: not known)
  uint64_t serial = 0;   // this node's own number, never another node's
  HidDeviceNode* prev = nullptr;
  HidDeviceNode* next = nullptr;
};
using HidDeviceNode = VL_HID_Manager_Base::HidDeviceNode;

struct HID_Platform::Impl {
  explicit Impl(zd::hid::ReportWait& w) : wait(w) {}
  zd::hid::HidrawBus hidraw;
  // The I/O loop's wait: a box joining or leaving the list wakes it, so that it waits on the
  // boxes that are open now.
  zd::hid::ReportWait& wait;
  zd::hid::Bus* bus = nullptr;  // null: hidraw
  // Guards the list links and the nodes' fields. Never held while a device event is raised or a
  // transfer runs.
  std::mutex listMutex;
  HidDeviceNode* head = nullptr;
  HidDeviceNode* tail = nullptr;
  std::mutex readLock;  // each box's writer serialises that box's writes
  // Counts the changes of the list (guarded by listMutex): the I/O loop reads no box by number
  // after the list changed under its wait.
  uint64_t generation = 0;
  // The lists of the last generations before this one (guarded by listMutex), each as the serials
  // of its nodes by box number (0: a node not open), oldest first: a report read under one of
  // them finds the box that read it, wherever that box stands now.
  struct PastList {
    uint64_t generation = 0;
    std::vector<uint64_t> serials;
  };
  static constexpr size_t kPastLists = 16;
  std::deque<PastList> pastLists;
  std::atomic<uint64_t> serials{0};
  // The boxes opened so far, and the last one opened on each USB port (guarded by listMutex).
  struct PortOpen {
    uint64_t number = 0;
    std::string deviceId;
    uint16_t productId = 0;
    uint16_t usage = 0;
  };
  uint64_t opens = 0;
  std::map<std::string, PortOpen> lastOpenOnPort;
  UntakenReports untaken;
  RescanClock rescanClock;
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
  // Product id, usage, device id and (when asked) port of open box n (0, 0 and empty when
  // missing or closed); false when there is no such open box.
  bool addressLocked(int n, int& productId, int& usage, std::string& deviceId,
                     std::string* port) const {
    const HidDeviceNode* node = lookupLocked(n);
    const bool open = node && node->open;
    productId = open ? node->productId : 0;
    usage = open ? node->usage : 0;
    deviceId = open ? node->deviceId : std::string();
    if (port) *port = open ? node->port : std::string();
    return open;
  }
  bool containsLocked(const HidDeviceNode* wanted) const {
    for (HidDeviceNode* node = head; node; node = node->next)
      if (node == wanted) return true;
    return false;
  }
  // The list as it stands, kept with its generation, before it changes.
  void rememberListLocked() {
    PastList past{generation, {}};
    for (HidDeviceNode* node = head; node; node = node->next)
      past.serials.push_back(node->open ? node->serial : 0);
    pastLists.push_back(std::move(past));
    if (pastLists.size() > kPastLists) pastLists.pop_front();
  }
  // The open node with this serial and its number now; -1 when none has it.
  int numberOfSerialLocked(uint64_t serial, HidDeviceNode** found) const {
    int n = 0;
    for (HidDeviceNode* node = head; node; node = node->next, ++n) {
      if (node->open && node->serial == serial) {
        *found = node;
        return n;
      }
    }
    return -1;
  }
  void unlinkLocked(HidDeviceNode* node) {
    rememberListLocked();
    ++generation;
    wait.wake();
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
  // Makes the list these nodes, in this order (those left out are unlinked, not freed).
  void relinkLocked(const std::vector<HidDeviceNode*>& nodes) {
    rememberListLocked();
    ++generation;
    wait.wake();
    head = tail = nullptr;
    for (HidDeviceNode* node : nodes) linkAtTailLocked(node);
  }
  // A box was opened on this USB port (empty: not known).
  void noteOpenLocked(const HidDeviceNode& node) {
    ++opens;
    if (!node.port.empty())
      lastOpenOnPort[node.port] = {opens, node.deviceId, node.productId, node.usage};
  }
  void appendLocked(HidDeviceNode* node) {
    rememberListLocked();
    ++generation;
    wait.wake();
    linkAtTailLocked(node);
  }
  void linkAtTailLocked(HidDeviceNode* node) {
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
  // The handles of boxes 0 .. count - 1 (fewer when the list is shorter) for the I/O loop's
  // wait, and the list's generation they belong to; the number of handles.
  int waitedHandles(int count, std::shared_ptr<zd::hid::Handle>* out, uint64_t& listGeneration) {
    std::lock_guard<std::mutex> lock(listMutex);
    listGeneration = generation;
    int n = 0;
    for (HidDeviceNode* node = head; node && n < count; node = node->next)
      out[n++] = node->open ? node->handle : nullptr;
    return n;
  }
  uint64_t listGeneration() {
    std::lock_guard<std::mutex> lock(listMutex);
    return generation;
  }
  std::shared_ptr<BoxWriter> openWriter(int n) {
    std::lock_guard<std::mutex> lock(listMutex);
    HidDeviceNode* node = lookupLocked(n);
    if (!node || !node->open) return nullptr;
    return node->writer;
  }
  // The open node whose device has this id and its number; -1 when none has it.
  int numberOfIdLocked(const std::string& deviceId, HidDeviceNode** found) const {
    if (deviceId.empty()) return -1;
    int n = 0;
    for (HidDeviceNode* node = head; node; node = node->next, ++n) {
      if (node->open && node->deviceId == deviceId) {
        if (found) *found = node;
        return n;
      }
    }
    return -1;
  }
};

namespace {
// Boxes whose readiness cannot be seen share this read budget per pass.
constexpr int kReadBudgetMs = 12;

// Closes the handle and writer of a node that left the list: the transfers running on it and
// the sends waiting for its writer return at once.
void closeNode(HidDeviceNode& node) {
  if (node.writer) node.writer->close();
  if (node.handle) node.handle->shutdown();
  node.writer.reset();
  node.handle.reset();
}
}  // namespace

HID_Platform::HID_Platform() : impl_(new Impl(ioWait_)) {}

HID_Platform::~HID_Platform() {
  free_all_hid();
  delete impl_;
}

void HID_Platform::setBus(zd::hid::Bus* bus) { impl_->bus = bus; }

void HID_Platform::setRescanClock(const RescanClock& clock) { impl_->rescanClock = clock; }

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
  return int(openableDeviceIds(vendorId, productIds, productIdCount, usagePage, usages, usageCount)
                 .size());
}

std::vector<std::string> HID_Platform::openableDeviceIds(int vendorId, const int32_t* productIds,
                                                         int productIdCount, int usagePage,
                                                         const int32_t* usages, int usageCount) {
  std::vector<zd::hid::InterfaceInfo> present;
  if (!bus().enumerate(present)) return {};
  // Only interfaces that open count, as only they can be opened by the rescan: a box the system
  // does not let us open yet (right after it was plugged in) must not make every rescan reopen
  // the boxes that are open.
  std::vector<std::string> ids;
  for (const auto& info : present) {
    if (!passesFilter(info, vendorId, productIds, productIdCount, usagePage, usages, usageCount))
      continue;
    if (bus().openDevice(info)) ids.push_back(info.deviceId);  // closed again at once
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

int HID_Platform::openDevices(int most, int vendorId, const int32_t* productIds, int productIdCount,
                              int usagePage, const int32_t* usages, int usageCount) {
  std::vector<zd::hid::InterfaceInfo> present;
  // Enumeration failure counts as no box at all.
  if (most <= 0 || !bus().enumerate(present)) {
    free_all_hid();
    return 0;
  }
  // A box whose device is still on the bus keeps its node: its handle, its writer with the reports
  // waiting their turn, and its place in the list. Boxes that came are opened; only those that
  // left are closed. The list is rebuilt in the bus's order and swapped in under one lock, so that
  // no other thread ever sees it without the boxes that stay.
  std::vector<HidDeviceNode*> kept;
  {
    std::lock_guard<std::mutex> lock(impl_->listMutex);
    for (HidDeviceNode* node = impl_->head; node; node = node->next) kept.push_back(node);
  }
  const auto keptNodeOf = [&](const std::string& deviceId) -> HidDeviceNode* {
    if (deviceId.empty()) return nullptr;  // a device the bus cannot name is opened afresh
    for (HidDeviceNode* node : kept)
      if (node->open && node->deviceId == deviceId) return node;
    return nullptr;
  };
  // The boxes on the bus that pass the filter, in the bus's order: those open stay, and new ones
  // fill the places left, up to most (a box that stays is never closed for one that came).
  std::vector<const zd::hid::InterfaceInfo*> wanted;
  std::vector<HidDeviceNode*> keptFor;  // per wanted interface: its node, or null (a new box)
  int staying = 0;
  for (const auto& info : present) {
    if (!passesFilter(info, vendorId, productIds, productIdCount, usagePage, usages, usageCount))
      continue;
    HidDeviceNode* node = keptNodeOf(info.deviceId);
    if (node != nullptr && std::find(keptFor.begin(), keptFor.end(), node) != keptFor.end())
      continue;  // listed twice
    wanted.push_back(&info);
    keptFor.push_back(node);
    if (node != nullptr) ++staying;
  }
  int room = most - std::min(staying, most);
  std::vector<HidDeviceNode*> next;
  std::vector<const HidDeviceNode*> opened;
  for (size_t i = 0; i < wanted.size() && int(next.size()) < most; ++i) {
    if (HidDeviceNode* node = keptFor[i]) {
      next.push_back(node);
      continue;
    }
    if (room <= 0) continue;
    const zd::hid::InterfaceInfo& info = *wanted[i];
    std::unique_ptr<zd::hid::Handle> handle = bus().openDevice(info);
    if (!handle) continue;  // a device that does not open is skipped
    auto* node = new HidDeviceNode;
    node->handle = std::move(handle);
    node->writer = std::make_shared<BoxWriter>(node->handle, impl_->untaken, info.deviceId);
    node->open = 1;
    node->productId = uint16_t(info.productId);
    node->usage = uint16_t(info.usage);
    node->deviceId = info.deviceId;
    node->port = info.port;
    node->serial = ++impl_->serials;
    next.push_back(node);
    --room;
    opened.push_back(node);
  }
  std::vector<HidDeviceNode*> dropped;
  {
    std::lock_guard<std::mutex> lock(impl_->listMutex);
    for (HidDeviceNode* node = impl_->head; node; node = node->next)
      if (std::find(next.begin(), next.end(), node) == next.end()) dropped.push_back(node);
    impl_->relinkLocked(next);
    for (const HidDeviceNode* node : opened) impl_->noteOpenLocked(*node);
  }
  const bool updating = firmwareUpdateMode.load() != 0;
  for (HidDeviceNode* node : dropped) {
    node->open = 0;
    closeNode(*node);
    if (updating) hidLog("Drop_hid...");
    delete node;
  }
  return int(next.size());
}

uint64_t HID_Platform::boxOpens() {
  std::lock_guard<std::mutex> lock(impl_->listMutex);
  return impl_->opens;
}

bool HID_Platform::boxOpenedOnPortSince(const std::string& port, uint64_t since,
                                        const std::string& except) {
  if (port.empty()) return false;
  std::lock_guard<std::mutex> lock(impl_->listMutex);
  const auto last = impl_->lastOpenOnPort.find(port);
  return last != impl_->lastOpenOnPort.end() && last->second.number > since &&
         last->second.deviceId != except;
}

bool HID_Platform::lastBoxOpenedOnPort(const std::string& port, uint64_t since, int& productId,
                                       int& usage, std::string& deviceId) {
  if (port.empty()) return false;
  std::lock_guard<std::mutex> lock(impl_->listMutex);
  const auto last = impl_->lastOpenOnPort.find(port);
  if (last == impl_->lastOpenOnPort.end() || last->second.number <= since) return false;
  productId = last->second.productId;
  usage = last->second.usage;
  deviceId = last->second.deviceId;
  return true;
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
    closeNode(*node);
    if (updating) hidLog("Drop_hid...");
    delete node;
  }
}

void HID_Platform::Drop_hid(HidDeviceNode* node) {
  if (!node) return;
  bool member;
  HidDeviceNode closing;
  {
    std::lock_guard<std::mutex> lock(impl_->listMutex);
    member = impl_->containsLocked(node);
    node->open = 0;
    closing.handle = std::move(node->handle);
    closing.writer = std::move(node->writer);
    if (member) impl_->unlinkLocked(node);
  }
  closeNode(closing);
  if (firmwareUpdateMode.load()) hidLog("Drop_hid...");
  if (member) delete node;  // a node that is not in the list is closed but not freed
}

void HID_Platform::closeDevice(int device) {
  HidDeviceNode* node;
  {
    // Found and unlinked under one lock, so a concurrent close cannot free it in between.
    std::lock_guard<std::mutex> lock(impl_->listMutex);
    node = impl_->lookupLocked(device);
    if (!node || !node->open) return;
    node->open = 0;
    impl_->unlinkLocked(node);
  }
  closeNode(*node);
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

bool HID_Platform::identityOfDevice(int device, int& productId, int& usage) {
  std::lock_guard<std::mutex> lock(impl_->listMutex);
  const HidDeviceNode* node = impl_->lookupLocked(device);
  const bool open = node && node->open;
  productId = open ? node->productId : 0;
  usage = open ? node->usage : 0;
  return open;
}

bool HID_Platform::addressOfDevice(int device, int& productId, int& usage, std::string& deviceId,
                                   std::string* port) {
  std::lock_guard<std::mutex> lock(impl_->listMutex);
  return impl_->addressLocked(device, productId, usage, deviceId, port);
}

uint64_t HID_Platform::listGeneration() { return impl_->listGeneration(); }

bool HID_Platform::addressInGeneration(int device, uint64_t generation, int& productId, int& usage,
                                       std::string& deviceId, std::string* port) {
  std::lock_guard<std::mutex> lock(impl_->listMutex);
  if (impl_->generation != generation) return false;
  impl_->addressLocked(device, productId, usage, deviceId, port);
  return true;
}

bool HID_Platform::addressOfReport(int device, uint64_t generation, int& deviceNow, int& productId,
                                   int& usage, std::string& deviceId, std::string* port) {
  std::lock_guard<std::mutex> lock(impl_->listMutex);
  if (impl_->generation == generation) {
    if (!impl_->addressLocked(device, productId, usage, deviceId, port)) return false;
    deviceNow = device;
    return true;
  }
  const auto past =
      std::find_if(impl_->pastLists.begin(), impl_->pastLists.end(),
                   [&](const Impl::PastList& l) { return l.generation == generation; });
  if (past == impl_->pastLists.end() || device < 0 || size_t(device) >= past->serials.size() ||
      past->serials[size_t(device)] == 0)
    return false;
  HidDeviceNode* node = nullptr;
  const int now = impl_->numberOfSerialLocked(past->serials[size_t(device)], &node);
  if (now < 0) return false;  // the box that read it left
  deviceNow = now;
  productId = node->productId;
  usage = node->usage;
  deviceId = node->deviceId;
  if (port) *port = node->port;
  return true;
}

int HID_Platform::deviceWithId(const std::string& deviceId) {
  std::lock_guard<std::mutex> lock(impl_->listMutex);
  return impl_->numberOfIdLocked(deviceId, nullptr);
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

namespace {
// One report through a box's writer: report id 0, then the payload.
int sendThrough(BoxWriter& writer, const uint8_t* data, int length, const SendWay& way) {
  uint8_t transfer[kMaxReportBytes];
  transfer[0] = 0;  // report id
  if (length > 0) std::memcpy(transfer + 1, data, size_t(length));
  const int put = writer.send(transfer, length + 1, way);
  if (put < 0) {
    HID_Platform::logLastWindowsError();
    return -1;
  }
  if (put == 0) return 0;  // timed out, or the box was dropped meanwhile
  return put - 1;
}
}  // namespace

int HID_Platform::sendReport(zd::BoxNumberKey, int device, const uint8_t* data, int length,
                             int timeoutMs) {
  if (length < 0 || length + 1 > kMaxReportBytes || (!data && length > 0)) return -1;
  std::shared_ptr<BoxWriter> writer = impl_->openWriter(device);
  if (!writer) return -1;
  SendWay way;
  way.timeoutMs = timeoutMs;
  return sendThrough(*writer, data, length, way);
}

int HID_Platform::sendReportToDevice(const std::string& deviceId, const uint8_t* data, int length,
                                     int timeoutMs) {
  SendWay way;
  way.timeoutMs = timeoutMs;
  return sendToDevice(deviceId, data, length, way);
}

int HID_Platform::sendSettingToDevice(const std::string& deviceId, const uint8_t* data, int length,
                                      int timeoutMs) {
  SendWay way;
  way.timeoutMs = timeoutMs;
  way.setting = true;
  return sendToDevice(deviceId, data, length, way);
}

int HID_Platform::sendReportOrWithdraw(const std::string& deviceId, const uint8_t* data, int length,
                                       int timeoutMs, bool& withdrawn) {
  withdrawn = true;  // not written, until a writer took it
  SendWay way;
  way.timeoutMs = timeoutMs;
  way.withdrawn = &withdrawn;
  return sendToDevice(deviceId, data, length, way);
}

int HID_Platform::sendToDevice(const std::string& deviceId, const uint8_t* data, int length,
                               const SendWay& way) {
  if (length < 0 || length + 1 > kMaxReportBytes || (!data && length > 0)) return -1;
  std::shared_ptr<BoxWriter> writer;
  {
    std::lock_guard<std::mutex> lock(impl_->listMutex);
    HidDeviceNode* node = nullptr;
    if (impl_->numberOfIdLocked(deviceId, &node) < 0) return -1;
    writer = node->writer;
  }
  if (!writer) return -1;
  return sendThrough(*writer, data, length, way);
}

uint64_t HID_Platform::untakenReports(std::string* lastDeviceId) {
  std::lock_guard<std::mutex> lock(impl_->untaken.mutex);
  if (lastDeviceId) *lastDeviceId = impl_->untaken.deviceId;
  return impl_->untaken.count;
}

void HID_Platform::raiseEvent(DeviceEvent event) {
  if (DeviceEventCallback cb = deviceEventCallback.load(std::memory_order_acquire)) {
    cb(int32_t(event), zd::BoxNumberKey());
    consumerWake.delivered();
  }
}

void HID_Platform::pollDevices() {
  if (!rescanRequested.exchange(0)) return;
  const auto openIds = [this] {
    std::vector<std::string> ids;
    std::lock_guard<std::mutex> lock(impl_->listMutex);
    for (const HidDeviceNode* node = impl_->head; node; node = node->next)
      ids.push_back(node->deviceId);
    return ids;
  };
  // The boxes on the bus are compared with those open, not their counts: a box pulled out while
  // another came between two rescans (a plug storm, a box moved to another port) is a change.
  // Devices the bus cannot name count by their number.
  const int32_t before = openCount.load();
  const std::vector<std::string> openBefore = openIds();  // device ids
  std::vector<std::string> sortedBefore = openBefore;
  std::sort(sortedBefore.begin(), sortedBefore.end());
  if (int(openBefore.size()) == before &&
      openableDeviceIds(kZandrelVendorId, productIds, productIdCount, usagePage, usages,
                        usageCount) == sortedBefore)
    return;
  const int32_t now = openDevices(kMaxOpenDevices, kZandrelVendorId, productIds, productIdCount,
                                  usagePage, usages, usageCount);
  openCount.store(now);
  // Which boxes came and which left, by device id (devices the bus cannot name by their count):
  // one rescan may do both.
  const std::vector<std::string> openAfter = openIds();
  const auto newIn = [](const std::vector<std::string>& ids, const std::vector<std::string>& old) {
    return std::any_of(ids.begin(), ids.end(), [&](const std::string& id) {
      return !id.empty() && std::find(old.begin(), old.end(), id) == old.end();
    });
  };
  const bool came = now > before || newIn(openAfter, openBefore);
  const bool gone = now < before || newIn(openBefore, openAfter);
  // Events are raised with no lock held: the callback sends commands.
  if (firmwareUpdateMode.load() && newIn(openBefore, openAfter)) {
    // A box that left during an update is reported as a failed read reports it, whichever of the
    // two notices it first: the device events note the box shown that left.
    raiseEvent(DeviceEvent::DeviceLostDuringUpdate);
  }
  if (came) {
    if (gone && !firmwareUpdateMode.load()) raiseEvent(DeviceEvent::DeviceLost);
    if (firmwareUpdateMode.load()) {
      const uint16_t expected = expectedUsage.load();
      if (expected != 0) {
        // Only a box that has just come may be the one the firmware page waits for: a box that
        // was open all along is not sent into its bootloader.
        int productId = 0, usage = 0;
        std::string id;
        addressOfDevice(0, productId, usage, id);
        const bool arrived =
            id.empty() || std::find(openBefore.begin(), openBefore.end(), id) == openBefore.end();
        if (usage == expected && arrived) {
          openCount.store(0);  // the boxes stay in the list for the firmware worker
          raiseEvent(DeviceEvent::ExpectedDeviceArrived);
        }
        expectedUsage.store(0);
        return;
      }
      firmwareUpdateMode.store(0);
      raiseEvent(DeviceEvent::DevicesBackAfterUpdate);
    } else {
      raiseEvent(DeviceEvent::DevicesAdded);
    }
  } else if (!firmwareUpdateMode.load()) {
    // None came (the same boxes or fewer; with more boxes on the bus than can be open, every
    // requested rescan comes here).
    raiseEvent(DeviceEvent::DeviceLost);
  }
}

void HID_Platform::hidIoThreadLoop() {
  using Clock = std::chrono::steady_clock;
  threadEnded.store(0);
  raiseEvent(DeviceEvent::IoThreadStarted);
  // Every run of the loop starts with a rescan tick, also a run started again after a stop.
  Clock::time_point nextTick = Clock::now();
  std::shared_ptr<zd::hid::Handle> handles[kMaxOpenDevices];
  zd::hid::Handle* waited[kMaxOpenDevices];
  bool ready[kMaxOpenDevices];
  uint8_t buffer[64];
  while (!stopRequested.load()) {
    // Rescan tick: looks for boxes when asked to, on a clock of its own.
    if (Clock::now() >= nextTick) {
      if (autoRescan.load()) {
        if (impl_->devicesChanged()) rescanRequested.store(1);
        if (isConfigured()) pollDevices();
      }
      const RescanClock& clock = impl_->rescanClock;
      nextTick =
          Clock::now() + std::chrono::milliseconds(openCount.load() > 0 ? clock.withBoxesMs
                                                                        : clock.withoutBoxesMs);
    }
    if (stopRequested.load()) break;
    if (recountRequested_.exchange(false)) raiseEvent(DeviceEvent::ListChanged);

    // One wait over every open box, until the next tick at the latest.
    uint64_t generation = 0;
    const int count =
        impl_->waitedHandles(std::clamp(openCount.load(), 0, kMaxOpenDevices), handles, generation);
    bool seen[kMaxOpenDevices];
    for (int i = 0; i < count; ++i) {
      waited[i] = handles[i].get();
      seen[i] = waited[i] && waited[i]->readyDescriptor() >= 0;
    }
    const auto untilTick =
        std::chrono::ceil<std::chrono::milliseconds>(nextTick - Clock::now()).count();
    ioLoopWaits_.fetch_add(1);
    ioLoopWaiting_.store(true);
    const int found =
        impl_->wait.wait(waited, count, ready, int(std::clamp<int64_t>(untilTick, 0, 1 << 30)));
    ioLoopWaiting_.store(false);  // before any report is taken
    for (int i = 0; i < count; ++i) handles[i].reset();
    if (stopRequested.load()) break;
    // Box numbers hold only for the list the wait was made for; a changed list is waited on
    // afresh.
    if (found == 0 || impl_->listGeneration() != generation) continue;

    // One report from every box that has one, in device-number order.
    bool delivered = false;
    for (int i = 0; i < count; ++i) {
      const int open = openCount.load();
      if (i >= open || stopRequested.load()) break;
      if (!ready[i]) continue;
      std::memset(buffer, 0, sizeof buffer);  // a short report leaves zeros behind it
      // A box that has a report gives it at once; one whose readiness cannot be seen gets its
      // share of the read budget.
      const int timeoutMs = seen[i] && found > 0 ? 0 : kReadBudgetMs / open;
      const int got = receiveReport(i, buffer, int(sizeof buffer), timeoutMs);
      if (got < 0) {
        openCount.fetch_sub(1);
        closeDevice(i);
        if (firmwareUpdateMode.load()) {
          raiseEvent(DeviceEvent::DeviceLostDuringUpdate);
        } else {
          raiseEvent(DeviceEvent::DeviceLost);
          rescanRequested.store(1);
        }
        delivered = true;
        break;  // the boxes behind it have new numbers: they are read at the next pass
      }
      if (got > 0) {
        delivered = true;
        VL_HID_Packet packet;
        std::memcpy(packet.data, buffer, sizeof buffer);
        packet.device = i;
        packet.listGeneration = generation;
        packetRing.push(packet);  // a full ring drops the report ...
        if (PacketCallback cb = packetCallback.load(std::memory_order_acquire))
          cb(&packet);  // ... but the packet callback still sees it
      }
    }
    if (delivered) consumerWake.delivered();
  }
  // The device nodes are watched only while the loop runs (a plug-in file may be unloaded after
  // its close, leaving the manager behind); the next run watches them afresh.
  impl_->nodeWatch.reset();
  impl_->nodeWatchTried = false;
  threadEnded.store(1);
  raiseEvent(DeviceEvent::IoThreadEnded);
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
