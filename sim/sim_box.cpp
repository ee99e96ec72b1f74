#include "sim/sim_box.h"

#include <cstring>

#include "device/command.h"
#include "device/record_mirror.h"

namespace zd::sim {

using namespace zd::layout;

namespace {

int productIdOfUnit(int unit) { return unit == 6 ? 0x0486 : 0x0470 + (unit & 0x07); }

Report blank(uint8_t id) {
  Report r(64, 0);
  r[0] = id;
  return r;
}

bool isOldFirmware(FirmwareVersion v) {
  if (v.major != 2) return v.major < 2;
  return v.minor < 4;
}

}  // namespace

SimBox::SimBox(int modelIndex, int unit, FirmwareVersion firmware, int configVersion)
    : SimDevice(productIdOfUnit(unit), typeCodeOfModel(modelIndex & 0x0F)),
      model_(modelIndex & 0x0F),
      firmware_(firmware) {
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

void SimBox::setFirmware(FirmwareVersion firmware) {
  std::lock_guard<std::mutex> guard(mutex_);
  firmware_ = firmware;
  config_.setFirmware(firmware);
}

void SimBox::setConfigVersion(int version) {
  std::lock_guard<std::mutex> guard(mutex_);
  config_.bytes[record::kStatusVersion] = uint8_t(version);
}

void SimBox::setInputType(int input, int kind) {
  if (input < 0 || input >= inputCount()) return;
  std::lock_guard<std::mutex> guard(mutex_);
  config_.jack(size_t(input))[jack::kInputType] = uint8_t(kind);
}

void SimBox::encodeLiveEvent(const LiveEvent& e, uint8_t* out) {
  std::memset(out, 0, 8);
  const int input = e.input & 0x07;
  out[1] = e.subInput <= 1 ? uint8_t((input << 1) | (e.subInput & 1))
                           : uint8_t(((e.subInput & 0x0F) << 4) | (input << 1));
  out[2] = uint8_t(e.value);
  out[3] = uint8_t(e.value >> 8);
  out[4] = e.flags;
  out[5] = e.position;
}

void SimBox::sendLiveEvents(const std::vector<LiveEvent>& events) {
  Report r(64, 0);
  for (size_t k = 0; k < events.size() && k < 8; ++k) encodeLiveEvent(events[k], r.data() + 8 * k);
  answer(r);
}

void SimBox::tick() {
  if (!streaming_.load() || left_.load()) return;
  Report r = blank(uint8_t(ReportId::MonitorRecords));
  r[2] = 1;
  r[4] = 0x90;
  r[5] = 0x3C;
  r[6] = 0x64;
  answer(r);
}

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
  for (size_t k = 0; k < 8; ++k) encodeLiveEvent({7, 15, 0xFFFF, 0xFF}, live.data() + 8 * k);
  out.push_back(live);
  return out;
}

void SimBox::answer(const Report& r) {
  if (left_.load()) return;
  switch (misbehaviour_.load()) {
    case Misbehaviour::None: queueReport(r); break;
    case Misbehaviour::Silent: break;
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

Report SimBox::statusReport() const {
  const bool old = isOldFirmware(firmware_);
  Report r = blank(uint8_t(old ? ReportId::DeviceStatus : ReportId::DeviceStatusFull));
  std::memcpy(r.data() + 4, config_.bytes, 4);
  // Models 0 and 1 always offer the polarity option.
  if (model_ <= 1) r[7] = uint8_t(r[7] | 0x10);
  // Boxes of configuration versions below 6 carry the unit in the second word.
  if (config_.bytes[record::kStatusVersion] < 6) {
    r[8] = uint8_t(r[6] >> 4);
    r[6] = uint8_t(r[6] & 0x0F);
  }
  if (old) return r;
  zd::le::put32(r.data() + 12, hardwareWord_);
  zd::le::put32(r.data() + 16, firmware_.packed());
  const int n = inputCount();
  r[20] = uint8_t(n);
  r[21] = uint8_t((1u << n) - 1u);
  for (int i = 0; i < n; ++i) r[size_t(24 + i)] = config_.jack(size_t(i))[jack::kInputType];
  return r;
}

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
    case uint8_t(ReportId::TransformerSetup):
      config_.bytes[record::kTransformerSources] = r[4];
      config_.bytes[record::kChannels] = r[5];
      break;
    default: break;  // the SysEx store (0x7B) and the rest are not kept
  }
}

void SimBox::applyCommand(const Report& r) {
  const uint8_t code = r[0];
  const uint8_t input = r[1];
  const uint8_t extra = r[2];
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
        if (current < n) answers.push_back(inputConfigReport(current));
        break;
      case CommandCode::RefreshInput:
        if (input < n) answers.push_back(inputConfigReport(input));
        break;
      case CommandCode::SelectInput: {
        const int selected = decode7(value);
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
        const uint8_t version = config_.bytes[record::kStatusVersion];
        const uint8_t modelUnit = config_.bytes[record::kModelUnit];
        fillRecordDefaults(config_, model_ * kUnitCount + (modelUnit >> 4) % kUnitCount);
        config_.bytes[record::kStatusVersion] = version;
        config_.bytes[record::kModelUnit] = modelUnit;
        break;
      }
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
        {
          Report h = blank(uint8_t(ReportId::ModelHeader));
          std::memcpy(h.data() + 4, config_.header(), header::kSize);
          answers.push_back(h);
        }
        break;
      case CommandCode::SetMonitorStream: streaming_ = value > 0.5f; break;
      case CommandCode::RebootToBootloader: leave = true; break;
      default: {
        const int jackIndex = input < n ? input : current;
        const MirrorResult result = applyCommandToRecord(config_, jackIndex, code, value, input,
                                                         extra, kDeviceCatalogue[model_].fullScale);
        if (result == MirrorResult::ResetRequested && input < n)
          resetJackDefaults(config_, input, model_);
        break;
      }
    }
  }
  for (const Report& a : answers) answer(a);
  if (leave) {
    left_ = true;
    streaming_ = false;
    if (SimBus* bus = bus_.load())
      bus->unplug(std::static_pointer_cast<SimDevice>(shared_from_this()));
    std::function<void()> hook;
    {
      std::lock_guard<std::mutex> lock(hookMutex_);
      hook = rebootHook_;
    }
    if (hook) hook();
  }
}

void SimBox::setRebootHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(hookMutex_);
  rebootHook_ = std::move(hook);
}

void SimBox::onOutputReport(const Report& payload) {
  if (left_.load() || payload.empty()) return;
  Report r = payload;
  r.resize(64, 0);
  switch (r[0]) {
    case uint8_t(ReportId::JackPart):
    case uint8_t(ReportId::LiveValueCell):
    case uint8_t(ReportId::ModelHeader):
    case uint8_t(ReportId::TransformerSetup):
    case uint8_t(CommandCode::SetSysEx): {
      std::lock_guard<std::mutex> guard(mutex_);
      applyRaw(r);
      return;
    }
    default: applyCommand(r);
  }
}

}  // namespace zd::sim
