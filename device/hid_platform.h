// The process-wide HID manager: finds the boxes with the device filter, keeps up to four open in
// device-number order, moves single 64-byte reports to and from them, and runs the I/O loop that
// fills the packet ring. The only way the rest of the system reaches the boxes.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "device/box_number_key.h"
#include "device/consumer_wake.h"
#include "device/hid_packet.h"
#include "platform/hid/hid_bus.h"
#include "platform/hid/report_wait.h"

enum class DeviceEvent : int32_t {
  IoThreadStarted = 0,
  ListChanged = 1,
  IoThreadEnded = 2,
  DeviceLost = 3,
  DevicesAdded = 4,
  DeviceLostDuringUpdate = 5,
  DevicesBackAfterUpdate = 7,
  ExpectedDeviceArrived = 10,
};

// A device event with the key of the sends by box number: the callback runs on the I/O thread,
// where the numbers hold (box_number_key.h).
using DeviceEventCallback = void (*)(int32_t event, zd::BoxNumberKey onIoThread);
using PacketCallback = void (*)(const VL_HID_Packet* packet);

inline constexpr int kMaxOpenDevices = 4;
inline constexpr int kMaxReportBytes = 516;  // report id + 515 payload bytes
inline constexpr int kZandrelVendorId = 0x16C0;

// The filter both programs install.
extern const int32_t kZandrelProductIds[7];
extern const int32_t kZandrelUsages[14];
inline constexpr uint16_t kZandrelUsagePage = 0xFFAB;

class VL_HID_Manager_Base {
 public:
  virtual void pollDevices() = 0;
  virtual void sleepMs(int ms) = 0;
  virtual void closeDevice(int device) = 0;
  virtual int receiveReport(int device, uint8_t* buffer, int length, int timeoutMs) = 0;
  // By number: only where the list cannot change (box_number_key.h).
  virtual int sendReport(zd::BoxNumberKey, int device, const uint8_t* data, int length,
                         int timeoutMs) = 0;
  struct HidDeviceNode;
  virtual void Drop_hid(HidDeviceNode* node) = 0;

 protected:
  ~VL_HID_Manager_Base() = default;
};

// A member that other threads write to steer the I/O loop: every write also wakes the loop from
// its wait, so that it acts on the new value at once (a stop ends the loop promptly).
template <typename T>
class WakingAtomic {
 public:
  WakingAtomic(T value, zd::hid::ReportWait& wait) : value_(value), wait_(wait) {}
  WakingAtomic(const WakingAtomic&) = delete;
  WakingAtomic& operator=(const WakingAtomic&) = delete;

  T load() const { return value_.load(); }
  void store(T value) {
    value_.store(value);
    wait_.wake();
  }
  WakingAtomic& operator=(T value) {
    store(value);
    return *this;
  }
  T fetch_sub(T value) {
    const T old = value_.fetch_sub(value);
    wait_.wake();
    return old;
  }

 private:
  std::atomic<T> value_;
  zd::hid::ReportWait& wait_;
};

class HID_Platform : public VL_HID_Manager_Base {
  // The I/O loop's wait; built before the members that wake it.
  zd::hid::ReportWait ioWait_;

 public:
  // The rescan clock of the I/O loop: a rescan tick comes this often while boxes are open and
  // while none is. A rescan asked for (a device-change notification, a lost box) is acted on at
  // the next tick, about 1.4 s or 5 s later, as the boxes have always been looked for.
  struct RescanClock {
    int withBoxesMs = 101 * 14;
    int withoutBoxesMs = 101 * 50;
  };

  // What a send asks of its report (the .cpp).
  struct SendWay;

  HID_Platform();
  // Closes every box. Only when no I/O thread runs (the process-wide manager is never destroyed).
  ~HID_Platform();
  HID_Platform(const HID_Platform&) = delete;
  HID_Platform& operator=(const HID_Platform&) = delete;

  void pollDevices() override;
  void sleepMs(int ms) override;
  void closeDevice(int device) override;
  int receiveReport(int device, uint8_t* buffer, int length, int timeoutMs) override;
  int sendReport(zd::BoxNumberKey, int device, const uint8_t* data, int length,
                 int timeoutMs) override;
  void Drop_hid(HidDeviceNode* node) override;

  int countDevices(int vendorId, const int32_t* productIds, int productIdCount, int usagePage,
                   const int32_t* usages, int usageCount);
  // The device ids of the interfaces countDevices counts, sorted (empty for a device the bus
  // cannot name).
  std::vector<std::string> openableDeviceIds(int vendorId, const int32_t* productIds,
                                             int productIdCount, int usagePage,
                                             const int32_t* usages, int usageCount);
  // Makes the list of open boxes the first most interfaces on the bus that pass the filter: a box
  // still on the bus stays open as it is (its writer and the reports waiting their turn too), the
  // boxes that came are opened and those that left closed. Returns the number open.
  int openDevices(int most, int vendorId, const int32_t* productIds, int productIdCount,
                  int usagePage, const int32_t* usages, int usageCount);
  static bool isListedValue(int32_t value, const int32_t* list, int count);
  // How many boxes the rescans have opened so far (a box kept open by a rescan is not opened
  // again).
  uint64_t boxOpens();
  // Whether a box other than the one with device id except was opened on this USB port after the
  // first since opens (the last box opened there counts); false for an empty port.
  bool boxOpenedOnPortSince(const std::string& port, uint64_t since, const std::string& except);
  // The box opened last on this USB port, when it was opened after the first since opens: its
  // product id, usage and device id. False (nothing written) when none was, or for an empty port.
  bool lastBoxOpenedOnPort(const std::string& port, uint64_t since, int& productId, int& usage,
                           std::string& deviceId);
  void free_all_hid();
  bool isConfigured() const;
  static void logLastWindowsError();  // "err %ld: %s\n" with errno and its text, to stdout

  // Usage (USB type code) of open box n, 0 when missing or closed.
  int typeCodeOfDevice(int device);
  // USB product id of open box n, 0 when missing or closed.
  int productIdOfDevice(int device);
  // Whether box n exists in the list and is open.
  bool isDeviceOpen(int device);
  // Product id and usage of open box n read together (0 and 0 when missing or closed); false
  // when there is no such box.
  bool identityOfDevice(int device, int& productId, int& usage);
  // The same with the box's device id (what the bus named its device; empty when missing) and,
  // when asked, its USB port (empty when missing or not known).
  bool addressOfDevice(int device, int& productId, int& usage, std::string& deviceId,
                       std::string* port = nullptr);
  // The number of the open box whose device has this id; -1 when none has (an empty id names
  // none).
  int deviceWithId(const std::string& deviceId);
  // The generation of the list of open boxes: it grows with every box that joins or leaves the
  // list. The I/O loop stamps each report it reads with the generation its box numbers hold for.
  uint64_t listGeneration();
  // addressOfDevice for the list of this generation, read with it under one lock: false (and
  // nothing written) once the list has changed since.
  bool addressInGeneration(int device, uint64_t generation, int& productId, int& usage,
                           std::string& deviceId, std::string* port = nullptr);
  // The box that read a report as open box device under the list of this generation, wherever
  // it stands now: its number now (deviceNow) and its address, read under one lock. A box still on
  // the bus keeps its reports across a rescan; false (nothing written) when the box has left, or
  // the list of that generation is too old to be known.
  bool addressOfReport(int device, uint64_t generation, int& deviceNow, int& productId, int& usage,
                       std::string& deviceId, std::string* port = nullptr);
  // sendReport to the open box whose device has this id, found and handed its report under one
  // look at the list; -1 when no open box has the id.
  int sendReportToDevice(const std::string& deviceId, const uint8_t* data, int length,
                         int timeoutMs);
  // sendReportToDevice for a command that only stores one setting of the box (isPlainSetting):
  // while every place in the box's writer is taken, it takes the place of a waiting report of the
  // same setting whose send gave up (see the writer in the .cpp).
  int sendSettingToDevice(const std::string& deviceId, const uint8_t* data, int length,
                          int timeoutMs);
  // sendReportToDevice for a report that never outlives its send (the reboot command, by which a
  // firmware run judges the box): when the time-out passes before the box's writer took it, it is
  // withdrawn and never written; once under way, the send waits for the write's end, however late
  // the system completes it. withdrawn: set when the report was never written (also when no open
  // box has the id, the box was dropped before its turn, or its write found the device gone).
  int sendReportOrWithdraw(const std::string& deviceId, const uint8_t* data, int length,
                           int timeoutMs, bool& withdrawn);

  // How many reports the boxes did not take while they stayed on the bus, that no sender judged
  // itself (a write refused or timed out, one withdrawn behind a write the box did not take, or
  // for want of a place), since the process began; lastDeviceId: the box of the last one. The
  // window says so.
  uint64_t untakenReports(std::string* lastDeviceId = nullptr);

  // The I/O loop (runs until stopRequested). It sleeps until a box has a report, a box fails, a
  // stop or a change of the open boxes wakes it, or the next rescan tick is due.
  void hidIoThreadLoop();
  // Another rescan clock (tests); only while no I/O thread runs.
  void setRescanClock(const RescanClock& clock);
  // True while the I/O loop sleeps in its wait: every report it took from a box was handed on
  // (ring and packet callback) before it began to wait, and it takes none before this is false
  // again. Tests use it to know that nothing is on its way between the boxes and the ring.
  bool ioLoopWaiting() const { return ioLoopWaiting_.load(); }
  // How many waits the I/O loop has begun (one a pass). Tests count them to see that it sleeps.
  uint64_t ioLoopWaits() const { return ioLoopWaits_.load(); }

  // Replaces the bus (tests and tools put a simulated bus here); null restores hidraw.
  // Only while no I/O thread runs and no box is open.
  void setBus(zd::hid::Bus* bus);
  zd::hid::Bus& bus();

  // Device-change notifications: at every rescan tick, while autoRescan is set, the I/O loop asks
  // the watch whether boxes came or went since it last asked, and requests a rescan when they
  // did. By default the hidraw bus is watched through its device nodes (set up on the I/O thread
  // the first time; when that fails nothing is watched) and another bus is not watched at all.
  // Tests put their own watch here; an empty one restores the default. Only while no I/O thread
  // runs.
  void setChangeWatch(std::function<bool()> watch);

  // Asks the I/O loop to raise DeviceEvent::ListChanged at its next pass, on its own thread: the
  // device events count the boxes again and ask each for its state. A firmware run asks at its end
  // for the reports the window set aside while it ran.
  void requestRecount() {
    recountRequested_.store(true);
    ioWait_.wake();
  }

  // Members the owner configures before the I/O thread starts (see the device link's notes).
  WakingAtomic<int32_t> openCount{0, ioWait_};
  std::atomic<uint8_t> firmwareUpdateMode{0};
  std::atomic<uint16_t> expectedUsage{0};
  uint16_t usagePage = 0;
  WakingAtomic<uint8_t> stopRequested{0, ioWait_};
  std::atomic<uint8_t> threadEnded{1};
  std::atomic<uint8_t> autoRescan{0};
  std::atomic<uint8_t> rescanRequested{1};
  const int32_t* productIds = nullptr;
  const int32_t* usages = nullptr;
  int32_t productIdCount = 0;
  int32_t usageCount = 0;
  CircularFifo<VL_HID_Packet, 255> packetRing;
  std::atomic<DeviceEventCallback> deviceEventCallback{nullptr};
  std::atomic<PacketCallback> packetCallback{nullptr};
  // Told on the I/O thread after a pass put reports into the ring or raised a device event, so
  // that a consumer that sleeps until something happens (the standalone's run loop) wakes.
  ConsumerWake consumerWake;

 private:
  // The device-event callback hears the event (with the key); then whoever consumes the events
  // is told (and woken when it rests).
  void raiseEvent(DeviceEvent event);
  int sendToDevice(const std::string& deviceId, const uint8_t* data, int length,
                   const SendWay& way);

  std::atomic<bool> recountRequested_{false};
  std::atomic<bool> ioLoopWaiting_{false};
  std::atomic<uint64_t> ioLoopWaits_{0};
  // Implementation state (device list, locks, bus) lives in the .cpp.
  struct Impl;
  Impl* impl_;
};

// Writes the boxes' filter (usage page, product ids, usages) into the manager's members.
void installZandrelFilter(HID_Platform& hid);

// The one HID manager, built on first use; lives until the process ends.
HID_Platform& hidManager();

// Thread entry of the I/O thread: runs hidManager().hidIoThreadLoop(); returns 0.
int hidIoThreadStart(void* unused);

// One-shot millisecond hold-off on the steady clock (zd::os::steadyMs).
class HoldOffTimer {
 public:
  void start(int64_t limitMs);
  void restart();
  // True until more than the limit has passed since the last start; false for ever after, until
  // the next start.
  bool isRunning();

 private:
  std::atomic<int64_t> start_{0};
  std::atomic<int64_t> limit_{0};
  std::atomic<bool> running_{false};
};

// The process-wide hold-off timer, started with 100 ms when the program loads.
HoldOffTimer& holdOffTimer();

// Where the manager's log lines ("Drop_hid...", "free_all_hid...", "Closing ZD Device") go: the
// application log by default; tests install their own hook.
using HidLogHook = void (*)(const char* message);
void setHidLogHook(HidLogHook hook);
