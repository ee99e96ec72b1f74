// A simulated bootloader on the simulated bus: what a box becomes after command 224, or when its
// program button is held (recovery). It has the vendor and product id of the boards' bootloader
// and, like it, does not say which model its box is; its descriptor declares output reports of
// one block report's length, which tells its flash geometry. It takes the program one block
// report at a time, checks each report's address and length against its flash geometry, keeps
// the flash it received, and starts the new program (leaves the bus) on the report whose first
// three bytes are 0xFF. It can be told to fail, stall or vanish at a chosen block.
//
// Reports (without the report id byte):
//   blocks of up to 256 bytes with a code size below 0x10000: bytes 0 and 1 the address (low
//     byte first), then the data; length block size + 2, cut to end at the code size;
//   larger blocks: bytes 0..2 the address, bytes 3..63 zero, the data from byte 64; length block
//     size + 64.
// An address must be a multiple of the block size below the code size. A report that breaks
// these rules is refused as a real bootloader stalls it: the host's write fails, the report is
// counted as rejected and changes nothing.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sim/sim_box.h"
#include "sim/sim_bus.h"

namespace zd::sim {

class SimBootloader : public SimDevice {
 public:
  static constexpr int kVendorId = 0x16C0;
  static constexpr int kProductId = 0x0478;
  static constexpr int kUsagePage = 0xFF00;
  static constexpr int kUsage = 0x0001;

  SimBootloader(uint32_t codeSize, int blockSize);
  static std::shared_ptr<SimBootloader> make(uint32_t codeSize, int blockSize);
  // The bootloader of the board inside a box of this type code: 512..514 0x7E00 bytes in blocks
  // of 128; 517, 520, 522, 524 0xF800 in blocks of 512; the other codes up to 525 0x40000 in
  // blocks of 1024. Null for a code outside 512..525.
  static std::shared_ptr<SimBootloader> forTypeCode(int typeCode);

  // Appears on the bus as soon as the box leaves it on command 224, on the port the box left.
  void appearOnReboot(SimBox& box, SimBus& bus);
  // Appears on the bus now (a box brought into its bootloader by hand), on this port (empty: the
  // bus does not tell).
  void plugInto(SimBus& bus, const std::string& port = {});
  // The box that runs the program it starts: on the start report, once the bootloader has left
  // the bus, that box comes up on the port the bootloader stood on (before the start hook runs).
  void setStartedBox(std::shared_ptr<SimDevice> box);

  enum class Trouble {
    None,
    Fail,    // every write from the chosen block on fails
    Stall,   // every write from the chosen block on is held until its time-out
    Vanish,  // the bootloader leaves the bus before the chosen block
  };
  // Block 0 is the first block report taken. Trouble::None lifts any trouble: writes go through
  // again (a write held by a stall goes through at once).
  void setTrouble(Trouble trouble, int atBlock);

  // Runs on the writer's thread after each block taken, with its address and report length.
  void setBlockObserver(std::function<void(uint32_t address, size_t length)> observer);
  // Runs once on the start report, after the bootloader has left the bus.
  void setStartHook(std::function<void()> hook);

  uint32_t codeSize() const { return codeSize_; }
  int blockSize() const { return blockSize_; }
  // The flash as received: codeSize bytes, 0xFF where no block wrote.
  std::vector<uint8_t> flash() const;
  std::vector<uint32_t> blockAddresses() const;
  std::vector<size_t> blockReportLengths() const;
  int rejectedReports() const;
  bool started() const;
  // The length of the start report; 0 before it came.
  size_t startReportLength() const;

  // The length of a whole block report of its geometry, unless another was declared.
  int outputReportBytes() const override;
  // Declares output reports of this many bytes in its descriptor (0: none), whatever its
  // geometry: a board the host cannot tell by its reports.
  void declareReportBytes(int bytes) { declared_ = bytes; }

  bool takesOutputReport(const Report& payload) override;
  void onOutputReport(const Report& payload) override;

 private:
  static bool isStartReport(const Report& payload);
  // Whether a report is a valid block report, and where its block and its data lie.
  bool blockOf(const Report& payload, uint32_t& address, size_t& dataAt) const;
  bool smallReports() const;
  void armTroubleLocked();  // mutex_ held
  void leaveBus();

  const uint32_t codeSize_;
  const int blockSize_;
  std::atomic<int> declared_{-1};  // -1: the geometry's block report length
  mutable std::mutex mutex_;
  std::vector<uint8_t> flash_;
  std::vector<uint32_t> addresses_;
  std::vector<size_t> lengths_;
  int rejected_ = 0;
  size_t startLength_ = 0;
  Trouble trouble_ = Trouble::None;
  int troubleAt_ = 0;
  bool troubleArmed_ = false;
  SimBus* bus_ = nullptr;
  std::function<void(uint32_t, size_t)> observer_;
  std::function<void()> startHook_;
  std::shared_ptr<SimDevice> startedBox_;
};

}  // namespace zd::sim
