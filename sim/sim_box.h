// A simulated box on the simulated bus: our reference peer for the report protocol. It keeps its
// own configuration in the device model's record layout, applies every command and configuration
// report it receives, keeps the settings the editor's model does not, and answers like a box.
// Any model, unit, configuration version and firmware version can be simulated, and the box can
// be told to send live input events or to misbehave.
//
// What the box answers (every answer is a 64-byte input report; byte 0 is its report id):
//   command 1 (Refresh)        its status, then report 0x9E of its current input and 0xA1 with
//                              that input's stored SysEx messages. The status is 0x94 (status
//                              words, hardware word, firmware, input count, shown mask, the input
//                              types) for firmware 2.4.0.0 and later; older firmware sends 0x82
//                              (status words only) followed by 0xFD (its firmware at bytes 4..7).
//   command 2 (RefreshInput)   0x9E and 0xA1 of the input in the input byte; nothing for an input
//                              the box does not have.
//   command 96 (RequestSnapshot) the dump: its status (as for command 1), then for each input
//                              0x8E (byte 1 input, bytes 4..11 the jack header), then for each
//                              input and part 0x80 (byte 1 input, bytes 2 and 3 the part, bytes
//                              4..51 the part), then 0x86 (bytes 4..55 the model header).
//   command 10 (SetInputType)  0x81 with item 0 (byte 1 and byte 5 the input, byte 8 its new
//                              controller kind), then 0x9E and 0xA1 of that input.
//   command 86 (SyncModelHeader) with value 0 (the routing page opens): 0x86.
//   command 88, 89, 91         0x88 (output channel), 0x89 (Transformer sources, channels and the
//                              one-channel flag), 0x8A (loop state); channel nibbles 0-based from
//                              firmware 2.6.0.1 on, 1-based before.
//   command 97                 0x90: sources, channels (0-based), one-channel flag, loop state,
//                              transpose, maximum resolution of inputs 0..3, six filter words.
//   command 105                0x92: the three Transformer slots at bytes 4..27.
//   command 110 (SetMonitorStream) value above 0.5 starts the monitor stream, otherwise stops
//                              it; while it runs every tick() queues one 0x99 report carrying
//                              one monitor record: a Note On on channel 1 from input 1 to the USB
//                              port, note 60, velocity 100.
//   command 224 (RebootToBootloader) the box leaves the bus (it is unplugged from the bus it was
//                              attached to) and answers nothing more; then its reboot hook
//                              runs (sim_bootloader.h puts a bootloader on the bus there, on
//                              the port the box left). Told to (setRebootWriteFails), it leaves
//                              while the write is still under way: the host's write fails;
//                              told to refuse it (setRefusesReboot), it stays at work; told
//                              to (setRebootWriteEndsLate), it leaves at once while the write
//                              returns late.
//   every other command        no answer; the change is kept in the box's configuration.
// Status words: bytes 4..7 are the configuration version, the current input, model and unit,
// and the status flags (bit 0 MIDI only, bit 2 LED normally on, bit 4 the polarity option for
// models 0 and 1 and configuration versions 5..8, bit 7 keyboard interface disabled). Bytes
// 8..11 are the second word: byte 0 the unit for configuration versions below 6 (byte 2 then
// carries the model alone), byte 2 bit 0 the polarity option for versions below 5, byte 3 the
// Transformer's output channel as a 7-bit value (channel index x 127 / 15, rounded). The
// hardware word is 0x00010001.
// Report 0x9E: byte 1 input; bytes 4..51 the part that its input type selects; 52..59 the jack
// header; byte 60 is 1 (the controller picture is shown).
// Live events: byte 1 input and sub-input (firmware 2.8 and later put a sub-input of 2 in the
// high nibble; older firmware knows sub-inputs 0 and 1 only), bytes 2..3 the value, byte 4 the
// flags; from firmware 2.8 on, bytes 5..7 by the controller on the input: a continuous controller
// (and the piano pedals' sub-input 0, an encoder's turn) its position out of 255 in byte 5; a
// switch its number (the sub-input) in byte 6 and its state (1 pressed, 0 released) in byte 7.
// Configuration kept: status byte 0 (configuration version), current input (command 76 with
// value input / 127), model and unit (command 100 changes the unit of the status, not the USB
// product id), record flags, active-input mask (command 78), Transformer sources and channels
// (raw 0x89), model header with routing and Transformer slots (raw 0x86, raw 0x91, command 85),
// the jacks (raw 0x80 with the part in byte 2, the per-input commands, command 3 resets an
// input), the live cells (raw 0x84), and what only the box keeps: the status flags (commands 95
// and 124 the LED, 98 MIDI only, 99 the keyboard interface), each input's maximum resolution
// (command 104, jack header byte 5), the ribbon options (commands 58 and 64, part byte 38), the
// transpose (command 90), the port filters (command 122) and the SysEx messages (raw 0x7B).
// Per-input commands change the input in their input byte, or the current input when the box has
// no such input. Raw reports naming an input or part the box does not have are ignored.
#pragma once
#include <array>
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
  int value = 0;  // 7 bits (16 for the wide functions); a switch is pressed when it is not 0
  uint8_t flags = 1;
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
  // The box takes command 224 and leaves as its write is under way: the write fails (EPIPE).
  void setRebootWriteFails(bool fails) { rebootWriteFails_.store(fails); }
  // The box takes command 224 and stays at work, its program running.
  void setRefusesReboot(bool refuses) { refusesReboot_.store(refuses); }
  // The box takes command 224 and leaves, while the write of the command returns only ms later
  // (as a write the system completes late). Set before the box is opened.
  void setRebootWriteEndsLate(int ms) { rebootWriteLateMs_.store(ms); }

  int modelIndex() const { return model_; }
  int inputCount() const;
  DeviceModelRecord configuration() const;  // a copy
  int currentInput() const;
  uint8_t statusFlags() const;  // byte 3 of the first status word as the box reports it
  bool leftBus() const { return left_.load(); }
  bool monitorStreaming() const { return streaming_.load(); }
  void setFirmware(FirmwareVersion firmware);
  void setConfigVersion(int version);
  void setInputType(int input, int kind);  // as if the user plugged another controller
  void setMisbehaviour(Misbehaviour m) { misbehaviour_.store(m); }

  // Queues one live-event report with up to eight events, encoded for the box's firmware and
  // the controllers on its inputs.
  void sendLiveEvents(const std::vector<LiveEvent>& events);
  // Queues one 0x99 report when the monitor stream runs.
  void tick();

  // The reports a hostile box sends instead of its answers.
  static std::vector<Report> hostileReports();

  bool takesOutputReport(const Report& payload) override;
  void onOutputReport(const Report& payload) override;
  int writeEndsLateMs(const Report& payload) const override;
  bool writesMayEndLate() const override;

 private:
  // Leaves the bus on command 224 (once), then runs the reboot hook.
  void leaveForBootloader();
  static constexpr int kFilterWords = 6;
  static constexpr int kSysExSlots = 3;
  static constexpr int kSysExRecord = 12;  // length byte and 11 data bytes

  void answer(const Report& r);
  // Builders of the answers; mutex_ held.
  Report statusReport() const;
  Report inputConfigReport(int input) const;
  Report sysExReport(int input) const;
  Report inputTypeReport(int input) const;
  Report routingStateReport() const;
  Report transformerStateReport() const;
  Report modelHeaderReport() const;
  void encodeLiveEvent(const LiveEvent& e, uint8_t* out) const;
  bool channelsFromZero() const;
  void applyRaw(const Report& r);
  void applyCommand(const Report& r);
  // The part of input j that the box's commands change now.
  uint8_t* currentPartOf(int input);

  const int model_;
  mutable std::mutex mutex_;
  DeviceModelRecord config_;
  FirmwareVersion firmware_;
  uint32_t hardwareWord_ = 0x00010001;
  uint8_t statusFlags_ = 0;  // MIDI only, LED, keyboard interface
  // A real box starts untransposed: the byte's centre, shown as 0 (the byte is shown as
  // byte - 60).
  static constexpr uint8_t kTransposeCentre = 60;
  uint8_t transpose_ = kTransposeCentre;
  std::array<uint16_t, kFilterWords> filterWords_{};
  // SysEx messages per input (the record's eight jacks) and sub-input.
  std::array<std::array<std::array<uint8_t, kSysExRecord>, kSysExSlots>,
             zd::layout::record::kJackCount>
      sysEx_{};
  std::atomic<bool> streaming_{false};
  std::atomic<bool> left_{false};
  std::atomic<bool> rebootWriteFails_{false};
  std::atomic<bool> refusesReboot_{false};
  std::atomic<int> rebootWriteLateMs_{0};
  std::atomic<Misbehaviour> misbehaviour_{Misbehaviour::None};
  std::atomic<SimBus*> bus_{nullptr};
  std::mutex hookMutex_;
  std::function<void()> rebootHook_;
};

}  // namespace zd::sim
