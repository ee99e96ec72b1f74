// A simulated box on the simulated bus: our reference peer for the report protocol. It keeps its
// own configuration in the device model's record layout, applies every command and configuration
// report it receives, and answers like a box. Any model, unit, configuration version and
// firmware version can be simulated, and the box can be told to send live input events or to
// misbehave.
//
// What the box answers (every answer is a 64-byte input report; byte 0 is its report id):
//   command 1 (Refresh)        its status, then report 0x9E of its current input. The status is
//                              0x94 (status words, hardware word, firmware, input count, shown
//                              mask, the input types) for firmware 2.4.0.0 and later; older
//                              firmware sends 0x82 (status words only) followed by 0xFD (its
//                              firmware version at bytes 4..7).
//   command 2 (RefreshInput)   report 0x9E of the input in the input byte; nothing for an input
//                              the box does not have.
//   command 96 (RequestSnapshot) the dump: its status (as for command 1), then for each input
//                              0x8E (byte 1 input, bytes 4..11 the jack header), then for each
//                              input and part 0x80 (byte 1 input, bytes 2 and 3 the part, bytes
//                              4..51 the part), then 0x86 (bytes 4..55 the model header).
//   command 110 (SetMonitorStream) value above 0.5 starts the monitor stream, otherwise stops
//                              it; while it runs every tick() queues one 0x99 report carrying
//                              one record (a note-on 90 3C 64 00 and a zero word).
//   command 224 (RebootToBootloader) the box leaves the bus (it is unplugged from the bus it was
//                              attached to) and answers nothing more; then its reboot hook
//                              runs (sim_bootloader.h puts a bootloader on the bus there).
//   every other command        no answer; the change is kept in the box's configuration.
// Status words: bytes 4..7 are the configuration version, the current input, model and unit,
// flags (bit 4, the polarity option, for models 0 and 1); configuration versions below 6 carry
// the unit in byte 0 of the second word (byte 8) instead. The hardware word is 0x00010001.
// Report 0x9E: byte 1 input; bytes 4..51 the part that its input type selects; 52..59 the jack
// header; byte 60 is 1 (the controller picture is shown).
// Configuration kept: status byte 0 (configuration version), current input (command 76 with
// value input / 127), model and unit (command 100 changes the unit of the status, not the USB
// product id), record flags, active-input mask (command 78), Transformer sources and channels
// (raw 0x89), model header with routing and Transformer slots (raw 0x86, command 85), the jacks
// (raw 0x80 with the part in byte 2, the per-input commands, command 3 resets an input) and the
// live cells (raw 0x84). Per-input commands change the input in their input byte, or the
// current input when the box has no such input. Raw reports naming an input or part the box does
// not have are ignored.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "device/catalogue.h"
#include "device/model_layout.h"
#include "sim/sim_bus.h"

namespace zd::sim {

// How the box breaks the protocol.
enum class Misbehaviour {
  None,
  Silent,        // answers nothing
  ShortReports,  // every answer is cut to its first 10 bytes
  WrongIds,      // every answer carries report id 0x83, which names nothing
  Hostile,       // every answer is replaced by hostileReports(): out-of-range inputs, parts,
                 // counts and kinds, and live events naming inputs 7 and sub-inputs 15
};

struct LiveEvent {
  int input = 0;
  int subInput = 0;
  int value = 0;
  uint8_t flags = 1;
  uint8_t position = 0;  // the continuous position 0..255 (byte 5)
};

class SimBox : public SimDevice {
 public:
  // Unit 0..6 picks the USB product id (0x0470..0x0475, 0x0486); the model index the usage.
  SimBox(int modelIndex, int unit, FirmwareVersion firmware = {2, 8, 2, 0}, int configVersion = 12);
  static std::shared_ptr<SimBox> make(int modelIndex, int unit,
                                      FirmwareVersion firmware = {2, 8, 2, 0},
                                      int configVersion = 12);

  // The bus the box leaves on command 224.
  void attach(SimBus* bus) { bus_.store(bus); }
  // Runs once the box has left the bus on command 224 (a simulated bootloader appears there).
  void setRebootHook(std::function<void()> hook);

  int modelIndex() const { return model_; }
  int inputCount() const;
  DeviceModelRecord configuration() const;  // a copy
  int currentInput() const;
  bool monitorStreaming() const { return streaming_.load(); }
  bool leftBus() const { return left_.load(); }
  void setFirmware(FirmwareVersion firmware);
  void setConfigVersion(int version);
  void setInputType(int input, int kind);  // as if the user plugged another controller
  void setMisbehaviour(Misbehaviour m) { misbehaviour_.store(m); }

  // Queues one live-event report with up to eight events.
  void sendLiveEvents(const std::vector<LiveEvent>& events);
  // Queues one 0x99 report when the monitor stream runs.
  void tick();

  // The reports a hostile box sends instead of its answers.
  static std::vector<Report> hostileReports();
  // The encoding of one live event (8 bytes).
  static void encodeLiveEvent(const LiveEvent& e, uint8_t* out);

  void onOutputReport(const Report& payload) override;

 private:
  void answer(const Report& r);
  Report statusReport() const;  // mutex_ held
  Report inputConfigReport(int input) const;
  void applyRaw(const Report& r);
  void applyCommand(const Report& r);

  const int model_;
  mutable std::mutex mutex_;
  DeviceModelRecord config_;
  FirmwareVersion firmware_;
  uint32_t hardwareWord_ = 0x00010001;
  std::atomic<bool> streaming_{false};
  std::atomic<bool> left_{false};
  std::atomic<Misbehaviour> misbehaviour_{Misbehaviour::None};
  std::atomic<SimBus*> bus_{nullptr};
  std::mutex hookMutex_;
  std::function<void()> rebootHook_;
};

}  // namespace zd::sim
