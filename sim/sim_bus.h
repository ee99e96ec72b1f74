// The simulated HID bus: devices that tests plug in and pull out at any time. Each device has
// its HID identity, a queue of input reports it sends, and a record of every output report
// written to it; reads and writes can be told to time out or fail. Subclasses (sim_box.h) react
// to the reports they receive by queueing answers, like a real box.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/hid/hid_bus.h"
#include "platform/hid/ready_signal.h"

namespace zd::sim {

using Report = std::vector<uint8_t>;

// What the next transfers do instead of succeeding.
enum class Fault { None, Timeout, Error };

class SimDevice : public std::enable_shared_from_this<SimDevice> {
 public:
  SimDevice(int productId, int usage, int vendorId = 0x16C0, int usagePage = 0xFFAB);
  virtual ~SimDevice() = default;

  int vendorId() const { return vendorId_; }
  int productId() const { return productId_; }
  int usagePage() const { return usagePage_; }
  int usage() const { return usage_; }
  // Data bytes of the longest output report its descriptor declares (0: none said).
  virtual int outputReportBytes() const { return 0; }

  // Queues one input report (payload without the report id; padded or cut to 64 bytes unless
  // sendRaw is used) for the host to read.
  void queueReport(const Report& payload);
  // Queues a transfer exactly as given (payload without report id, any length >= 0).
  void queueRaw(const Report& payload);
  size_t pendingReports() const;

  // How many reads the host has begun on the device. A host that reads its devices one after
  // another from one thread (the HID I/O thread) has handed on what an earlier read returned by
  // the time it begins the next.
  uint64_t readsBegun() const { return readsBegun_.load(); }
  // How many reports the host wrote, counted once the device took each (and queued its
  // answers); clearWritten does not reset it.
  uint64_t writesTaken() const { return writesTaken_.load(); }

  // Every output report the host wrote, without the report id byte, in order.
  std::vector<Report> written() const;
  void clearWritten();
  // Blocks until at least count reports were written or timeoutMs passed; true when reached.
  bool waitForWritten(size_t count, int timeoutMs) const;
  // Blocks until a write is held back by a Timeout fault (it waits for its timeout, a cancel, an
  // unplug or the fault being lifted) or by holdWrites, or timeoutMs passed; true when such a
  // write is waiting.
  bool waitForHeldWrite(int timeoutMs) const;
  // While set, each write waits, past its time-out, until the hold is lifted (then it goes on as
  // any write), a cancel, a shutdown of its handle or an unplug: its sender is held at that
  // report for as long as a test needs.
  void holdWrites(bool hold);

  // Fault injection for the next transfers (sticky until reset to None). A read fault Timeout
  // holds back queued reports; a write fault Timeout holds each write back: one that times out or
  // is cancelled records nothing, one still waiting when the fault is lifted goes through, as to
  // a box that takes reports again.
  void setReadFault(Fault fault);
  void setWriteFault(Fault fault);
  // When set, opening the device fails (it is still enumerated).
  void setOpenFails(bool fails);
  // While ms is above 0, each write the device takes returns that long after the device took its
  // report (and reacted to it), as a hidraw node's write that the kernel completes late; its
  // handles then say that their writes may not end on time. Set before the device is opened.
  void setWritesEndLate(int ms) { writesEndLateMs_.store(ms); }
  // How long after the device took this report its write returns (0: at once), and whether any
  // write of the device may return late. Devices that complete some reports late override them.
  virtual int writeEndsLateMs(const Report& payload) const { return writesEndLateMs_.load(); }
  virtual bool writesMayEndLate() const { return writesEndLateMs_.load() > 0; }

  // As the hidraw driver orders a pull: a write under way when the device is pulled ends first,
  // and the next write finds the device gone (ENODEV), before reads see that the node is gone.
  // While set, a pull is seen by the device's reads (and its readiness) only once a write has
  // found it gone: until then they wait, with nothing to read.
  void setPullSeenByWritesFirst(bool first);
  // How many writes found the device gone (ENODEV), and the payload of the last one.
  uint64_t writesFoundGone() const;
  Report lastWriteFoundGone() const;

  // The USB port the device stands on now, or stood on when it last left the bus (empty: none
  // known, or never plugged in).
  std::string lastPort() const;

  // Asked (outside the device lock) before an output report is taken: false refuses it, and the
  // host's write fails as on a stalled endpoint (EPIPE) with nothing recorded. Payload excludes
  // the report id byte.
  virtual bool takesOutputReport(const Report& payload) { return true; }
  // Called (outside the device lock) for each output report the host wrote, after it was
  // recorded. Payload excludes the report id byte.
  virtual void onOutputReport(const Report& payload) {}

 private:
  friend class SimBus;
  friend class SimHandle;
  // A read would not wait: a report can be taken, or the read fails. mutex_ held.
  bool readableLocked() const;
  // Brings the ready signal in line with readableLocked(). mutex_ held.
  void updateReadyLocked() { ready_.set(readableLocked()); }

  int vendorId_, productId_, usagePage_, usage_;
  mutable std::mutex mutex_;
  mutable std::condition_variable cv_;
  std::deque<Report> inbox_;     // reports waiting to be read by the host
  std::vector<Report> written_;  // reports the host wrote
  Fault readFault_ = Fault::None;
  Fault writeFault_ = Fault::None;
  int heldWrites_ = 0;  // writes waiting under a Timeout fault or a hold
  bool holdWrites_ = false;
  bool unplugged_ = false;
  bool pullSeenByWritesFirst_ = false;
  bool pullHiddenFromReads_ = false;  // pulled, and no write has met the pull yet
  uint64_t writesFoundGone_ = 0;
  Report lastWriteFoundGone_;
  uint64_t plugs_ = 0;  // how many times it was plugged in
  bool openFails_ = false;
  std::string port_;  // see lastPort()
  std::atomic<int> writesEndLateMs_{0};
  // Readable while a read would not wait, as a box's device node is: the host's I/O loop sleeps
  // on it like on the node's.
  zd::hid::ReadySignal ready_;
  std::atomic<uint64_t> readsBegun_{0};
  std::atomic<uint64_t> writesTaken_{0};
};

class SimBus : public zd::hid::Bus {
 public:
  SimBus();
  ~SimBus() override;

  // Plugs a device in; it is found by the next enumeration. Returns its path. As the kernel
  // numbers hidraw nodes, the path takes the lowest number no device on the bus has, so a device
  // plugged after another left may get that one's path; its device id is never given again, by
  // this bus or any other of the process (as the kernel's never is while the program runs). The
  // bus is enumerated in node order, as hidraw's is: such a device comes before the others.
  // port: the USB port it is plugged into, as the hidraw bus names ports ("1-2"); the bus reports
  // it with the device. Empty: the bus does not tell where the device stands. A box that leaves
  // for its bootloader, the bootloader, and the box it starts share one port (see
  // SimBootloader); a test plugs another box into another port, or into the same one once the
  // device there was pulled out.
  std::string plug(std::shared_ptr<SimDevice> device, const std::string& port = {});
  // The path, device id and port a device has on the bus now; empty when it is not plugged in.
  std::string pathOf(const std::shared_ptr<SimDevice>& device) const {
    return pluggedOf(device).path;
  }
  std::string deviceIdOf(const std::shared_ptr<SimDevice>& device) const {
    return pluggedOf(device).deviceId;
  }
  std::string portOf(const std::shared_ptr<SimDevice>& device) const {
    return pluggedOf(device).port;
  }
  // Pulls a device out: open handles fail their next transfer with -1.
  void unplug(const std::shared_ptr<SimDevice>& device);
  void unplugAll();
  std::vector<std::shared_ptr<SimDevice>> devices() const;

  // When set, enumerate() fails (the interface list cannot be obtained).
  void setEnumerationFails(bool fails);
  // How many times the host has asked for the interface list.
  int enumerations() const;

  bool enumerate(std::vector<zd::hid::InterfaceInfo>& out) override;
  std::unique_ptr<zd::hid::Handle> open(const std::string& path) override;
  std::unique_ptr<zd::hid::Handle> openDevice(const zd::hid::InterfaceInfo& info) override;

 private:
  struct Plugged {
    std::string path;
    std::string deviceId;
    std::string port;
    std::shared_ptr<SimDevice> device;
    int number = 0;  // the node number in the path
  };
  std::unique_ptr<zd::hid::Handle> openPlugged(std::shared_ptr<SimDevice> device);
  // The device's entry on the bus now; an empty one when it is not plugged in.
  Plugged pluggedOf(const std::shared_ptr<SimDevice>& device) const;

  mutable std::mutex mutex_;
  std::vector<Plugged> devices_;
  int enumerations_ = 0;
  bool enumerationFails_ = false;
};

}  // namespace zd::sim
