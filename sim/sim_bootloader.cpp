/*
 * Plays a board waiting for a new program: takesOutputReport judges a report against the flash
 * geometry, and onOutputReport stores an accepted block or, on the start report, leaves the bus
 * and brings up the started box. Both rely on blockOf and isStartReport, so they agree on what is
 * valid. mutex_ guards the flash, the logs, the trouble state, the hooks and the bus pointer.
 * Calls to the bus, the hooks and the observer are made after it is released, because it is not
 * recursive and such a call may come back into this object.
 */
#include "sim/sim_bootloader.h"

#include <algorithm>

namespace zd::sim {

namespace {
constexpr int kSmallBlockLimit = 256;
constexpr uint32_t kSmallCodeLimit = 0x10000;
constexpr size_t kHeaderBytes = 64;
constexpr size_t kStartMarkerBytes = 3;
}  // namespace

SimBootloader::SimBootloader(uint32_t codeSize, int blockSize)
    : SimDevice(kProductId, kUsage, kVendorId, kUsagePage),
      codeSize_(codeSize),
      blockSize_(std::max(blockSize, 1)),
      flash_(codeSize, 0xFF) {}

std::shared_ptr<SimBootloader> SimBootloader::make(uint32_t codeSize, int blockSize) {
  return std::make_shared<SimBootloader>(codeSize, blockSize);
}

// The single cases must come before the range test in the default branch, which would otherwise
// give 517, 520, 522 and 524 the 0x40000 geometry too.
std::shared_ptr<SimBootloader> SimBootloader::forTypeCode(int typeCode) {
  switch (typeCode) {
    case 512:
    case 513:
    case 514: return make(0x7E00, 128);
    case 517:
    case 520:
    case 522:
    case 524: return make(0xF800, 512);
    default:
      if (typeCode >= 515 && typeCode <= 525) return make(0x40000, 1024);
      return nullptr;
  }
}

// The object must already be owned by a shared_ptr, as make gives it, or shared_from_this throws.
// The hook keeps a plain reference to the bus, so the bus has to outlive the box's reboot.
void SimBootloader::appearOnReboot(SimBox& box, SimBus& bus) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    bus_ = &bus;
  }
  // The hook holds neither the bootloader nor the box, so that none keeps the other alive. The
  // box has left when it runs: the port it stood on is where its board comes up.
  std::weak_ptr<SimBootloader> self = std::static_pointer_cast<SimBootloader>(shared_from_this());
  std::weak_ptr<SimDevice> left = box.weak_from_this();
  box.setRebootHook([self, left, &bus] {
    auto loader = self.lock();
    if (!loader) return;
    const auto rebooted = left.lock();
    // If the box object is already gone, its port is unknown and the empty string is passed.
    bus.plug(loader, rebooted ? rebooted->lastPort() : std::string());
  });
}

void SimBootloader::plugInto(SimBus& bus, const std::string& port) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    bus_ = &bus;
  }
  bus.plug(shared_from_this(), port);
}

void SimBootloader::setStartedBox(std::shared_ptr<SimDevice> box) {
  std::lock_guard<std::mutex> lock(mutex_);
  startedBox_ = std::move(box);
}

void SimBootloader::setTrouble(Trouble trouble, int atBlock) {
  // No trouble: the bootloader takes reports again.
  if (trouble == Trouble::None) setWriteFault(Fault::None);
  bool leave = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    trouble_ = trouble;
    troubleAt_ = atBlock;
    troubleArmed_ = false;
    // Enough blocks may have been taken already, as is so for block 0 on a fresh bootloader; the
    // trouble then starts at once instead of waiting for another block.
    if (int(addresses_.size()) >= troubleAt_) {
      armTroubleLocked();
      leave = trouble_ == Trouble::Vanish;
    }
  }
  // leaveBus locks mutex_ itself, so it can only run after the scope above has ended.
  if (leave) leaveBus();
}

// Vanish sets no write fault here; the callers see that case themselves and leave the bus once
// they have unlocked.
void SimBootloader::armTroubleLocked() {
  if (trouble_ == Trouble::None || troubleArmed_) return;
  troubleArmed_ = true;
  if (trouble_ == Trouble::Fail) setWriteFault(Fault::Error);
  if (trouble_ == Trouble::Stall) setWriteFault(Fault::Timeout);
}

void SimBootloader::leaveBus() {
  SimBus* bus;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    bus = bus_;
  }
  if (bus != nullptr) bus->unplug(shared_from_this());
}

void SimBootloader::setBlockObserver(std::function<void(uint32_t, size_t)> observer) {
  std::lock_guard<std::mutex> lock(mutex_);
  observer_ = std::move(observer);
}

void SimBootloader::setStartHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(mutex_);
  startHook_ = std::move(hook);
}

// Both limits matter: 0xF800 bytes in blocks of 512 has a code size below 0x10000 and still uses
// the 64-byte header.
bool SimBootloader::smallReports() const {
  return blockSize_ <= kSmallBlockLimit && codeSize_ < kSmallCodeLimit;
}

// Gives 130 for blocks of 128, 576 for 512 and 1088 for 1024. A declared 0 is returned as it is; a
// negative value selects the geometry.
int SimBootloader::outputReportBytes() const {
  if (const int declared = declared_.load(); declared >= 0) return declared;
  return blockSize_ + int(smallReports() ? 2 : kHeaderBytes);
}

// The marker cannot hide a block in the geometries of forTypeCode: 0xFFFF is not below a small
// code size, and 0xFFFFFF is no multiple of 512 or 1024.
bool SimBootloader::isStartReport(const Report& payload) {
  return payload.size() >= kStartMarkerBytes && payload[0] == 0xFF && payload[1] == 0xFF &&
         payload[2] == 0xFF;
}

bool SimBootloader::blockOf(const Report& payload, uint32_t& address, size_t& dataAt) const {
  const size_t size = payload.size();
  address = 0;
  size_t expected = 0;
  if (smallReports()) {
    if (size >= 2) address = uint32_t(payload[0]) | uint32_t(payload[1]) << 8;
    dataAt = 2;
    // The cut counts the two address bytes: at 0x7D80 in 0x7E00 bytes of flash, 128 remain, so the
    // report is 128 long, not 130. The inner min keeps the subtraction from wrapping when the
    // address lies past the end.
    expected =
        std::min<size_t>(size_t(blockSize_) + 2, size_t(codeSize_ - std::min(address, codeSize_)));
  } else {
    dataAt = kHeaderBytes;
    // The size test comes first because the scan reads up to byte 63. A short report or a non-zero
    // filler byte leaves expected at 0, which the final test refuses.
    if (size >= kHeaderBytes && std::all_of(payload.begin() + 3, payload.begin() + kHeaderBytes,
                                            [](uint8_t b) { return b == 0; })) {
      address = uint32_t(payload[0]) | uint32_t(payload[1]) << 8 | uint32_t(payload[2]) << 16;
      expected = size_t(blockSize_) + kHeaderBytes;
    }
  }
  return size >= dataAt && size == expected && address < codeSize_ &&
         address % uint32_t(blockSize_) == 0;
}

bool SimBootloader::takesOutputReport(const Report& payload) {
  uint32_t address = 0;
  size_t dataAt = 0;
  if (isStartReport(payload) || blockOf(payload, address, dataAt)) return true;
  std::lock_guard<std::mutex> lock(mutex_);
  ++rejected_;
  return false;
}

void SimBootloader::onOutputReport(const Report& payload) {
  if (isStartReport(payload)) {
    std::function<void()> hook;
    std::shared_ptr<SimDevice> started;
    SimBus* bus;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // A start report has at least three bytes, so a non-zero length doubles as the started flag,
      // and a second start report does nothing.
      if (startLength_ != 0) return;
      startLength_ = payload.size();
      hook = startHook_;
      started = startedBox_;
      bus = bus_;
    }
    leaveBus();
    // The program it started comes up where the board was.
    if (started && bus != nullptr) bus->plug(started, lastPort());
    if (hook) hook();
    return;
  }

  uint32_t address = 0;
  size_t dataAt = 0;
  if (!blockOf(payload, address, dataAt)) return;  // refused before it was taken
  const size_t size = payload.size();
  std::function<void(uint32_t, size_t)> observer;
  bool leave = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // With a 64-byte header, the last block can reach past the flash when the code size is no
    // multiple of the block size; the excess data is dropped.
    const size_t count = std::min(size - dataAt, size_t(codeSize_ - address));
    std::copy_n(payload.begin() + long(dataAt), count, flash_.begin() + long(address));
    addresses_.push_back(address);
    lengths_.push_back(size);
    observer = observer_;
    // The block just stored is already counted, so trouble at block 3 is armed after blocks 0, 1
    // and 2 and first meets block 3.
    if (trouble_ != Trouble::None && !troubleArmed_ && int(addresses_.size()) >= troubleAt_) {
      armTroubleLocked();
      leave = trouble_ == Trouble::Vanish;
    }
  }
  if (observer) observer(address, size);
  if (leave) leaveBus();
}

std::vector<uint8_t> SimBootloader::flash() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return flash_;
}

std::vector<uint32_t> SimBootloader::blockAddresses() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return addresses_;
}

std::vector<size_t> SimBootloader::blockReportLengths() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lengths_;
}

int SimBootloader::rejectedReports() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return rejected_;
}

bool SimBootloader::started() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return startLength_ != 0;
}

size_t SimBootloader::startReportLength() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return startLength_;
}

}  // namespace zd::sim
