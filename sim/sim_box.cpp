/*
 * Answers the host as a box would, out of one configuration record. onOutputReport sends raw
 * record reports to applyRaw, which only stores them, and everything else to applyCommand, which
 * changes the record and collects replies from the report builders. Replies, live events and
 * monitor records all leave through answer, which applies the chosen misbehaviour and goes quiet
 * once the box has left. mutex_ guards the record and the state beside it; the private builders
 * expect it held and do not lock it themselves. A reboot command ends in leaveForBootloader, which
 * unplugs the box and runs the reboot hook.
 */
#include "sim/sim_box.h"

#include <cstring>

#include "device/command.h"
#include "device/record_mirror.h"

namespace zd::sim {

using namespace zd::layout;

namespace {

// Units 0 to 5 follow one another, so unit 3 is 0x0473, but unit 6 breaks the row with 0x0486.
int productIdOfUnit(int unit) { return unit == 6 ? 0x0486 : 0x0470 + (unit & 0x07); }

Report blank(uint8_t id) {
  Report r(64, 0);
  r[0] = id;
  return r;
}

// Firmware a.b.c.d or later.
bool atLeast(FirmwareVersion v, int major, int minor, int patch = 0, int build = 0) {
  const int have[4] = {v.major, v.minor, v.patch, v.build};
  const int want[4] = {major, minor, patch, build};
  for (int i = 0; i < 4; ++i)
    if (have[i] != want[i]) return have[i] > want[i];
  return true;
}

// Boxes before firmware 2.4 answer a refresh with 0x82 and 0xFD instead of 0x94.
bool isOldFirmware(FirmwareVersion v) { return !atLeast(v, 2, 4); }

void setMask(uint8_t& byte, uint8_t mask, bool on) {
  byte = on ? uint8_t(byte | mask) : uint8_t(byte & ~mask);
}

// How the firmware 2.8 display reads a record's bytes 5..7 for a controller kind and sub-input:
// true when the event is a switch (number and state), false when it is a position.
bool isSwitchEvent(int kind, int subInput) {
  switch (static_cast<PedalKind>(kind)) {
    case PedalKind::SustainPedal:
    case PedalKind::Footswitch:
    case PedalKind::ThreeButtonFootswitch:
    case PedalKind::DualButtonFootswitch: return true;
    case PedalKind::PianoPedals:
    // Sub-input 0 of these two kinds is a position; their other sub-inputs are switches.
    case PedalKind::RotaryEncoder: return subInput != 0;
    default: return false;
  }
}

}  // namespace

SimBox::SimBox(int modelIndex, int unit, FirmwareVersion firmware, int configVersion)
    : SimDevice(productIdOfUnit(unit), typeCodeOfModel(modelIndex & 0x0F)),
      model_(modelIndex & 0x0F),
      firmware_(firmware) {
  // The defaults go in first, so that the version and firmware passed by the caller are what the
  // record ends up with.
  fillRecordDefaults(config_, model_ * kUnitCount + (unit % kUnitCount));
  config_.bytes[record::kStatusVersion] = uint8_t(configVersion);
  config_.setFirmware(firmware);
}

std::shared_ptr<SimBox> SimBox::make(int modelIndex, int unit, FirmwareVersion firmware,
                                     int configVersion) {
  return std::make_shared<SimBox>(modelIndex, unit, firmware, configVersion);
}

int SimBox::inputCount() const { return kDeviceCatalogue[model_].inputs; }

DeviceModelRecord SimBox::configuration() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return config_;
}

int SimBox::currentInput() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return config_.bytes[record::kCurrentInput];
}

// The version is held twice: firmware_ decides how reports are laid out, and the record carries
// its own copy. Both change under one lock so that they stay in step.
void SimBox::setFirmware(FirmwareVersion firmware) {
  std::lock_guard<std::mutex> guard(mutex_);
  firmware_ = firmware;
  config_.setFirmware(firmware);
}

// This changes more than a number in the status report: statusReport chooses where the unit and
// the polarity flag go by this version.
void SimBox::setConfigVersion(int version) {
  std::lock_guard<std::mutex> guard(mutex_);
  config_.bytes[record::kStatusVersion] = uint8_t(version);
}

// Changes the record without telling the host, unlike the SetInputType command, which answers with
// the new configuration. An input the box does not have is ignored.
void SimBox::setInputType(int input, int kind) {
  if (input < 0 || input >= inputCount()) return;
  std::lock_guard<std::mutex> guard(mutex_);
  config_.jack(size_t(input))[jack::kInputType] = uint8_t(kind);
}

uint8_t SimBox::statusFlags() const {
  std::lock_guard<std::mutex> guard(mutex_);
  const int version = config_.bytes[record::kStatusVersion];
  uint8_t flags = statusFlags_;
  // The flag is worked out on each call and not stored in statusFlags_, so a later
  // setConfigVersion takes effect at once. statusReport repeats the rule because it runs with
  // mutex_ held, which this method would lock again.
  if (model_ <= 1 || (version >= 5 && version <= 8)) flags |= DeviceStatusWord::kPolarityAvailable;
  return flags;
}

// The caller holds mutex_, since the input's controller kind is read from the record. The kind
// decides which of the trailing bytes are filled on firmware 2.8 and later; older firmware leaves
// them zero.
void SimBox::encodeLiveEvent(const LiveEvent& e, uint8_t* out) const {
  using namespace zd::live;
  std::memset(out, 0, kRecordBytes);
  const int input = e.input & 0x07;
  // For input 3, sub-input 1 gives 0x07 on any firmware. Sub-input 2 gives 0x26 from 2.8 on, but
  // 0x06 before, where only its lowest bit is kept.
  const bool current = atLeast(firmware_, 2, 8);
  // Firmware 2.8 puts a sub-input of 2 and up in the high nibble; older firmware knows 0 and 1.
  out[kInputByte] = current && e.subInput > 1 ? uint8_t(((e.subInput & 0x0F) << 4) | (input << 1))
                                              : uint8_t((input << 1) | (e.subInput & 1));
  out[kValueByte] = uint8_t(e.value);
  out[kValueByte + 1] = uint8_t(e.value >> 8);
  out[kFlagsByte] = e.flags;
  if (!current) return;
  // The event's input can be up to 7, more than the box may have; kind 0 stands in then, so that
  // no jack outside the model's inputs is read.
  const int kind = input < inputCount() ? config_.jack(size_t(input))[jack::kInputType] : 0;
  if (isSwitchEvent(kind, e.subInput)) {
    out[kIndexByte] = uint8_t(e.subInput);
    out[kStateByte] = e.value != 0 ? 1 : 0;
  } else {
    // The value is clamped to 0..127 and then spread over 0..255, with 63 added to round to the
    // nearest: 64 gives 16383 / 127 = 129, and 127 gives 255.
    const int value = e.value < 0 ? 0 : e.value > 127 ? 127 : e.value;
    out[kPositionByte] = uint8_t((value * 255 + 63) / 127);
  }
}

// One report holds at most kRecords events; further ones are dropped, and records without an event
// stay zero. The lock ends before answer is called.
void SimBox::sendLiveEvents(const std::vector<LiveEvent>& events) {
  Report r(64, 0);
  {
    std::lock_guard<std::mutex> guard(mutex_);
    for (size_t k = 0; k < events.size() && k < size_t(zd::live::kRecords); ++k)
      encodeLiveEvent(events[k], r.data() + zd::live::kRecordBytes * k);
  }
  answer(r);
}

// Sends one fixed record per call, and only while the host has the monitor stream switched on by
// SetMonitorStream. Both flags are atomic, so mutex_ is not needed.
void SimBox::tick() {
  if (!streaming_.load() || left_.load()) return;
  // One monitor record: status, channel 1..16, source (low nibble: input 1) and destinations
  // (high nibble: bit 0 the USB port), actions, two 16-bit values.
  Report r = blank(uint8_t(ReportId::MonitorRecords));
  r[2] = 1;
  r[4] = 0x90;
  r[5] = 1;
  r[6] = 0x10;
  r[7] = 0;
  zd::le::put16(r.data() + 8, 60);
  zd::le::put16(r.data() + 10, 100);
  answer(r);
}

// These reports carry known ids but contents outside the valid ranges, such as input 255, part 200
// or 255 inputs. A host that uses such a number as an index without checking it reads or writes
// out of bounds.
std::vector<Report> SimBox::hostileReports() {
  std::vector<Report> out;
  Report status = blank(uint8_t(ReportId::DeviceStatusFull));
  status[4] = 0xFF;
  status[5] = 0xFF;
  status[6] = 0xFF;  // model 15, unit 15
  status[7] = 0xFF;
  status[20] = 0xFF;  // 255 inputs
  status[21] = 0xFF;
  for (size_t i = 24; i < 64; ++i) status[i] = 0xFF;  // no such kinds
  out.push_back(status);
  Report config = blank(uint8_t(ReportId::InputConfig));
  config[1] = 0xFF;
  for (size_t i = 4; i < 64; ++i) config[i] = 0xFF;
  out.push_back(config);
  Report part = blank(uint8_t(ReportId::JackPart));
  part[1] = 9;
  part[2] = 200;
  part[3] = 200;
  out.push_back(part);
  Report header = blank(uint8_t(ReportId::JackHeader));
  header[1] = 0x80;
  out.push_back(header);
  Report monitor = blank(uint8_t(ReportId::MonitorRecords));
  monitor[2] = 0xFF;
  out.push_back(monitor);
  Report live(64, 0);
  for (size_t k = 0; k < 8; ++k) {
    uint8_t* e = live.data() + 8 * k;  // input 7, sub-input 15, value 0xFFFF, every flag
    e[1] = 0xFE;
    e[2] = e[3] = e[4] = 0xFF;
  }
  out.push_back(live);
  return out;
}

// Call this without mutex_ held, as its callers here do. Under Hostile, one answer is replaced by
// the whole set of six reports, and under Silent the host gets nothing although the command has
// still taken effect on the record.
void SimBox::answer(const Report& r) {
  if (left_.load()) return;
  switch (misbehaviour_.load()) {
    case Misbehaviour::None: queueReport(r); break;
    case Misbehaviour::Silent: break;
    // Taking ten bytes relies on the report being at least that long; the ones built in this class
    // have 64.
    case Misbehaviour::ShortReports: queueRaw(Report(r.begin(), r.begin() + 10)); break;
    case Misbehaviour::WrongIds: {
      Report w = r;
      w[0] = 0x83;
      queueReport(w);
      break;
    }
    case Misbehaviour::Hostile:
      for (const Report& h : hostileReports()) queueReport(h);
      break;
  }
}

// The caller holds mutex_. The layout depends on two separate things: the firmware chooses the
// report id and whether the second half is filled, while the configuration version chooses where
// the unit and polarity flag sit.
Report SimBox::statusReport() const {
  const bool old = isOldFirmware(firmware_);
  const int version = config_.bytes[record::kStatusVersion];
  Report r = blank(uint8_t(old ? ReportId::DeviceStatus : ReportId::DeviceStatusFull));
  r[4] = uint8_t(version);
  r[5] = config_.bytes[record::kCurrentInput];
  r[6] = config_.bytes[record::kModelUnit];
  r[7] = statusFlags_;
  // Models 0 and 1 always offer the polarity option; configuration versions 5..8 say in the
  // flags, versions below 5 in the second word that the box has it.
  if (model_ <= 1 || (version >= 5 && version <= 8))
    r[7] = uint8_t(r[7] | DeviceStatusWord::kPolarityAvailable);
  if (version < 5) r[10] = DeviceStatusWord::kSecondPolarityAvailable;
  // Boxes of configuration versions below 6 carry the unit in the second word.
  if (version < 6) {
    // A model-and-unit byte of 0x42 is split into unit 4 in byte 8 and model 2 in byte 6.
    r[8] = uint8_t(r[6] >> 4);
    r[6] = uint8_t(r[6] & 0x0F);
  }
  // Spreads the low channel nibble, 0..15, over 0..127 with rounding: 8 gives 1023 / 15 = 68, and
  // 15 gives 127.
  r[11] = uint8_t(((config_.bytes[record::kChannels] & 0x0F) * 127 + 7) / 15);
  // Old firmware stops here; its version goes out in a report of its own, which the Refresh
  // command adds.
  if (old) return r;
  zd::le::put32(r.data() + 12, hardwareWord_);
  zd::le::put32(r.data() + 16, firmware_.packed());
  const int n = inputCount();
  r[20] = uint8_t(n);
  // One bit per input from bit 0 up: four inputs give 0x0F.
  r[21] = uint8_t((1u << n) - 1u);
  for (int i = 0; i < n; ++i) r[size_t(24 + i)] = config_.jack(size_t(i))[jack::kInputType];
  return r;
}

// The caller has checked the input and holds mutex_. A jack record has several parts, and the
// input type picks the one that is sent, so after a change of type the same request returns a
// different part.
Report SimBox::inputConfigReport(int input) const {
  Report r = blank(uint8_t(ReportId::InputConfig));
  r[1] = uint8_t(input);
  const uint8_t* jr = config_.jack(size_t(input));
  std::memcpy(r.data() + 4,
              jr + jack::partOffset(size_t(partIndexOfInputType(jr[jack::kInputType]))),
              part::kSize);
  std::memcpy(r.data() + 52, jr, jack::kHeaderSize);
  r[60] = 1;
  return r;
}

Report SimBox::inputTypeReport(int input) const {
  Report r = blank(uint8_t(ReportId::InputState));
  r[1] = uint8_t(input);
  r[4] = uint8_t(InputStateItem::InputType);
  r[5] = uint8_t(input);
  r[8] = config_.jack(size_t(input))[jack::kInputType];
  return r;
}

// Each slot is copied whole, with its length in the first byte and the message after it, as
// applyRaw stored it.
Report SimBox::sysExReport(int input) const {
  Report r = blank(uint8_t(ReportId::SysExMessages));
  r[1] = uint8_t(input);
  for (int s = 0; s < kSysExSlots; ++s)
    std::memcpy(r.data() + 4 + kSysExRecord * s, sysEx_[size_t(input)][size_t(s)].data(),
                kSysExRecord);
  return r;
}

bool SimBox::channelsFromZero() const { return atLeast(firmware_, 2, 6, 0, 1); }

Report SimBox::routingStateReport() const {
  Report r = blank(uint8_t(ReportId::RoutingState));
  const uint8_t flags = config_.bytes[record::kFlags];
  r[4] = config_.bytes[record::kTransformerSources];
  r[5] = config_.bytes[record::kChannels];  // 0-based nibbles, whatever the firmware
  r[6] = (flags & record::kFlagOneChannel) ? 1 : 0;
  r[7] = (flags & record::kFlagLoopUsbMidi) ? 1 : 0;
  r[8] = transpose_;
  // The report has room for four inputs; the places of inputs the box does not have are set to 0.
  for (int i = 0; i < 4; ++i)
    r[size_t(9 + i)] = i < inputCount() ? config_.jack(size_t(i))[jack::kMaxResolution] : 0;
  for (int i = 0; i < kFilterWords; ++i)
    zd::le::put16(r.data() + 20 + 2 * i, filterWords_[size_t(i)]);
  return r;
}

Report SimBox::transformerStateReport() const {
  Report r = blank(uint8_t(ReportId::TransformerState));
  std::memcpy(r.data() + 4, config_.header() + header::kTransformerSlots,
              header::kTransformerSlotCount * kTransformerSlotSize);
  return r;
}

Report SimBox::modelHeaderReport() const {
  Report h = blank(uint8_t(ReportId::ModelHeader));
  std::memcpy(h.data() + 4, config_.header(), header::kSize);
  return h;
}

// The pointer leads into config_, so it may only be used while mutex_ is held. It follows the
// input's type at the moment of the call.
uint8_t* SimBox::currentPartOf(int input) {
  uint8_t* jr = config_.jack(size_t(input));
  return jr + jack::partOffset(size_t(partIndexOfInputType(jr[jack::kInputType])));
}

// The caller holds mutex_ and has padded the report to 64 bytes, so the copies have enough to
// read. Nothing is answered, and a report that names an input or part outside the box is dropped
// silently.
void SimBox::applyRaw(const Report& r) {
  const int n = inputCount();
  switch (r[0]) {
    case uint8_t(ReportId::JackPart):
      if (r[1] < n && r[2] < jack::kPartCount)
        std::memcpy(config_.part(r[1], r[2]), r.data() + 4, part::kSize);
      break;
    case uint8_t(ReportId::LiveValueCell):
      if (r[1] < n) std::memcpy(config_.live(r[1]), r.data() + 4, 4);
      break;
    case uint8_t(ReportId::ModelHeader):
      std::memcpy(config_.header(), r.data() + 4, header::kSize);
      break;
    case uint8_t(ReportId::TransformerReport):
      std::memcpy(config_.header() + header::kTransformerSlots, r.data() + 4,
                  header::kTransformerSlotCount * kTransformerSlotSize);
      break;
    case uint8_t(ReportId::TransformerSetup):
      config_.bytes[record::kTransformerSources] = r[4];
      config_.bytes[record::kChannels] = r[5];
      break;
    case uint8_t(CommandCode::SetSysEx): {
      // Byte 1 input, 2 sub-input, 3 length, then the message.
      const int input = r[1], sub = r[2], length = r[3];
      // The length must stay below the slot size because the slot's first byte holds the length
      // itself. Clearing the slot first keeps the tail of a longer earlier message from showing
      // behind a shorter new one.
      if (input < n && sub < kSysExSlots && length < kSysExRecord) {
        auto& slot = sysEx_[size_t(input)][size_t(sub)];
        slot.fill(0);
        slot[0] = uint8_t(length);
        std::memcpy(slot.data() + 1, r.data() + 4, size_t(length));
      }
      break;
    }
    default: break;
  }
}

// Replies are gathered while mutex_ is held, so they all show one state of the record, and are
// sent after it is released. Leaving the bus waits for the same moment, because it calls the bus
// and a hook.
void SimBox::applyCommand(const Report& r) {
  const uint8_t code = r[0];
  const uint8_t input = r[1];
  const uint8_t extra = r[2];
  // The value is the bit pattern of a float in bytes 4 to 7. A command sent without those bytes
  // has been padded with zeros and reads as 0.0.
  const float value = zd::le::bitsFloat(zd::le::get32(r.data() + 4));
  const int n = inputCount();
  std::vector<Report> answers;
  bool leave = false;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    const int current = config_.bytes[record::kCurrentInput];
    switch (static_cast<CommandCode>(code)) {
      case CommandCode::Refresh:
        answers.push_back(statusReport());
        if (isOldFirmware(firmware_)) {
          Report v = blank(uint8_t(ReportId::FirmwareVersion));
          zd::le::put32(v.data() + 4, firmware_.packed());
          answers.push_back(v);
        }
        // Without a valid current input there is no jack to describe, so the host gets just the
        // status part of the answer.
        if (current < n) {
          answers.push_back(inputConfigReport(current));
          answers.push_back(sysExReport(current));
        }
        break;
      // Reads the named input without selecting it; kCurrentInput stays as it was.
      case CommandCode::RefreshInput:
        if (input < n) {
          answers.push_back(inputConfigReport(input));
          answers.push_back(sysExReport(input));
        }
        break;
      case CommandCode::SelectInput: {
        const int selected = decode7(value);
        // A number beyond the box's inputs leaves the old selection in place.
        if (selected < n) config_.bytes[record::kCurrentInput] = uint8_t(selected);
        break;
      }
      case CommandCode::SetActiveInputs: config_.bytes[record::kActiveMask] = input; break;
      case CommandCode::SetDeviceColor: {
        const int unit = decode16(value);
        if (unit < kUnitCount)
          config_.bytes[record::kModelUnit] =
              uint8_t((config_.bytes[record::kModelUnit] & 0x0F) | (unit << 4));
        break;
      }
      case CommandCode::FactoryReset: {
        // The configuration version and the model and unit byte are saved and put back, so a reset
        // box keeps its colour and its status layout.
        const uint8_t version = config_.bytes[record::kStatusVersion];
        const uint8_t modelUnit = config_.bytes[record::kModelUnit];
        fillRecordDefaults(config_, model_ * kUnitCount + (modelUnit >> 4) % kUnitCount);
        config_.bytes[record::kStatusVersion] = version;
        config_.bytes[record::kModelUnit] = modelUnit;
        break;
      }
      // The order is the status, the header of each input, the parts of each input, and the model
      // header last. That makes 2 + n + n * kPartCount reports for n inputs.
      case CommandCode::RequestSnapshot:
        answers.push_back(statusReport());
        for (int i = 0; i < n; ++i) {
          Report h = blank(uint8_t(ReportId::JackHeader));
          h[1] = uint8_t(i);
          std::memcpy(h.data() + 4, config_.jack(size_t(i)), jack::kHeaderSize);
          answers.push_back(h);
        }
        for (int i = 0; i < n; ++i) {
          for (int p = 0; p < int(jack::kPartCount); ++p) {
            Report jp = blank(uint8_t(ReportId::JackPart));
            jp[1] = uint8_t(i);
            jp[2] = uint8_t(p);
            jp[3] = uint8_t(p);
            std::memcpy(jp.data() + 4, config_.part(size_t(i), size_t(p)), part::kSize);
            answers.push_back(jp);
          }
        }
        answers.push_back(modelHeaderReport());
        break;
      case CommandCode::SyncModelHeader:
        // Only a value below 0.5 asks for the header; with a larger one the command does nothing
        // here.
        if (value < 0.5f) answers.push_back(modelHeaderReport());
        break;
      case CommandCode::RequestOutputChannel: {
        Report c = blank(uint8_t(ReportId::OutputChannelState));
        const int channel = config_.bytes[record::kChannels] & 0x0F;
        // The record counts channels from zero. Firmware that counts from one gets one added, and
        // the mask keeps the result in a nibble: stored 0 is sent as 1, and stored 15 as 0.
        c[4] = uint8_t(channelsFromZero() ? channel : (channel + 1) & 0x0F);
        answers.push_back(c);
        break;
      }
      case CommandCode::RequestTransformerSetup: {
        Report t = blank(uint8_t(ReportId::TransformerSetup));
        const uint8_t channels = config_.bytes[record::kChannels];
        // Each nibble is raised on its own, so that a carry from the low one cannot spill into the
        // high one: on older firmware 0xF0 is sent as 0x01.
        const int plus = channelsFromZero() ? 0 : 1;
        t[4] = config_.bytes[record::kTransformerSources];
        t[5] =
            uint8_t((((channels >> 4) + plus) & 0x0F) << 4 | (((channels & 0x0F) + plus) & 0x0F));
        t[6] = (config_.bytes[record::kFlags] & record::kFlagOneChannel) ? 1 : 0;
        answers.push_back(t);
        break;
      }
      case CommandCode::RequestLoopState: {
        Report l = blank(uint8_t(ReportId::LoopState));
        l[4] = (config_.bytes[record::kFlags] & record::kFlagLoopUsbMidi) ? 1 : 0;
        answers.push_back(l);
        break;
      }
      case CommandCode::RequestRoutingState: answers.push_back(routingStateReport()); break;
      case CommandCode::RequestTransformerState: answers.push_back(transformerStateReport()); break;
      // Both LED commands end in the same status bit, so the one that comes last decides it.
      case CommandCode::SetLed:
      case CommandCode::SetLedStyle:
        setMask(statusFlags_, DeviceStatusWord::kLedOn, value > 0.5f);
        break;
      case CommandCode::SetMidiOnly:
        setMask(statusFlags_, DeviceStatusWord::kMidiOnly, value > 0.5f);
        break;
      case CommandCode::SetKeyboardDisabled:
        setMask(statusFlags_, DeviceStatusWord::kKeyboardDisabled, value > 0.5f);
        break;
      case CommandCode::SetMaxResolution:
        if (input < n) config_.jack(input)[jack::kMaxResolution] = uint8_t(decode8(value));
        break;
      case CommandCode::SetRibbonRelease:
      case CommandCode::SetRibbonTracking: {
        const uint8_t mask = static_cast<CommandCode>(code) == CommandCode::SetRibbonRelease
                                 ? part::kRibbonReturnsToCentre
                                 : part::kRibbonRelative;
        // A report that names no valid input falls back to the current one. The test guarantees
        // that whichever is picked exists, since the current input is used only when the named one
        // is out of range.
        if (current < n || input < n)
          setMask(currentPartOf(input < n ? input : current)[part::kRibbonFlags], mask,
                  decode8(value) != 0);
        break;
      }
      case CommandCode::SetTranspose: transpose_ = uint8_t(decode7(value) & 0x7F); break;
      case CommandCode::SetPortFilter:
        // The input byte picks the filter word and the extra byte the bit in it. The limit of 16
        // keeps the bit within the 16-bit word.
        if (input < kFilterWords && extra < 16) {
          const uint16_t bit = uint16_t(1u << extra);
          uint16_t& word = filterWords_[input];
          word = value > 0.5f ? uint16_t(word | bit) : uint16_t(word & ~bit);
        }
        break;
      // This only switches the stream on or off; the records themselves come from tick.
      case CommandCode::SetMonitorStream: streaming_ = value > 0.5f; break;
      // Only noted here and carried out at the end, once mutex_ is free. A box set to refuse the
      // reboot stays on the bus and sends no reply.
      case CommandCode::RebootToBootloader: leave = !refusesReboot_.load(); break;
      default: {
        // Commands without a case of their own are applied to the record by applyCommandToRecord.
        // An input byte out of range means the current input there, while the original byte is
        // still passed on beside it.
        const int jackIndex = input < n ? input : current;
        const MirrorResult result = applyCommandToRecord(config_, jackIndex, code, value, input,
                                                         extra, kDeviceCatalogue[model_].fullScale);
        // A reset needs an input named in the report; the fallback to the current input does not
        // apply, so an out-of-range byte resets nothing.
        if (result == MirrorResult::ResetRequested && input < n)
          resetJackDefaults(config_, input, model_);
        // A new controller kind: the box says so, then sends the input's configuration for it.
        if (static_cast<CommandCode>(code) == CommandCode::SetInputType && jackIndex < n) {
          answers.push_back(inputTypeReport(jackIndex));
          answers.push_back(inputConfigReport(jackIndex));
          answers.push_back(sysExReport(jackIndex));
        }
        break;
      }
    }
  }
  for (const Report& a : answers) answer(a);
  if (leave) leaveForBootloader();
}

void SimBox::leaveForBootloader() {
  // The exchange lets just the first caller through, so the hook runs at most once, even if two
  // threads get here together. From this point answer and tick send nothing more.
  if (left_.exchange(true)) return;
  streaming_ = false;
  // The box is unplugged before the hook runs, because the hook may plug a bootloader into the
  // port that has just become free.
  if (SimBus* bus = bus_.load())
    bus->unplug(std::static_pointer_cast<SimDevice>(shared_from_this()));
  // The hook is copied under its own mutex and called outside it, so that it may itself call
  // setRebootHook without blocking.
  std::function<void()> hook;
  {
    std::lock_guard<std::mutex> lock(hookMutex_);
    hook = rebootHook_;
  }
  if (hook) hook();
}

// With rebootWriteFails_ set, the reboot happens here, before the report is taken, and false makes
// the host's write fail. Other reports, and the reboot command without that setting, are accepted
// and handled in onOutputReport.
bool SimBox::takesOutputReport(const Report& payload) {
  if (!rebootWriteFails_.load() || payload.empty() ||
      payload[0] != uint8_t(CommandCode::RebootToBootloader))
    return true;
  // It restarts while the host still writes the command: the write fails, the box is gone.
  leaveForBootloader();
  return false;
}

// The extra delay applies to the reboot command alone; other writes keep the delay of the base
// class.
int SimBox::writeEndsLateMs(const Report& payload) const {
  const int late = rebootWriteLateMs_.load();
  if (late > 0 && !payload.empty() && payload[0] == uint8_t(CommandCode::RebootToBootloader))
    return late;
  return SimDevice::writeEndsLateMs(payload);
}

// Has to cover each case in which writeEndsLateMs can return a delay, so a new source of delay
// there needs a matching term here.
bool SimBox::writesMayEndLate() const {
  return rebootWriteLateMs_.load() > 0 || SimDevice::writesMayEndLate();
}

void SimBox::setRebootHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(hookMutex_);
  rebootHook_ = std::move(hook);
}

void SimBox::onOutputReport(const Report& payload) {
  if (left_.load() || payload.empty()) return;
  // Padding to 64 bytes lets applyRaw and applyCommand read fixed offsets without checking the
  // length; anything beyond 64 bytes is cut off.
  Report r = payload;
  r.resize(64, 0);
  switch (r[0]) {
    case uint8_t(ReportId::JackPart):
    case uint8_t(ReportId::LiveValueCell):
    case uint8_t(ReportId::ModelHeader):
    case uint8_t(ReportId::TransformerReport):
    case uint8_t(ReportId::TransformerSetup):
    case uint8_t(CommandCode::SetSysEx): {
      // The lock is taken only on this branch. applyCommand locks mutex_ itself, so holding it
      // around the whole switch would deadlock.
      std::lock_guard<std::mutex> guard(mutex_);
      applyRaw(r);
      return;
    }
    default: applyCommand(r);
  }
}

}  // namespace zd::sim
