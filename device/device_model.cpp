#include "device/device_model.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "device/box_sends.h"
#include "device/catalogue.h"
#include "device/device_port.h"
#include "device/hid_packet.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "device/updated_box.h"
#include "platform/os/clock.h"

using namespace zd::layout;

namespace {

std::atomic<DeviceModel*> owner{nullptr};
std::mutex nudgeMutex;

bool validRecordIndex(int r) { return r >= 0 && r < kRecordCount; }

// Sends one command of a push: not mirrored, extra 0.
void pushCommand(zd::BoxSends& box, CommandCode code, float value, uint8_t input) {
  box.command(code, value, input, zd::Mirror::No);
}

void pushRaw(zd::BoxSends& box, const Report64& report) { box.raw(report, kRawReportTimeoutMs); }

// The record of a box with this identity; -1 when it has none.
int recordOfIdentity(const DeviceIdentity& identity) {
  return settingsIndexOfIdentity(identity.productId, identity.typeCode);
}

// The record of the box that the sends address; -1 when it has none.
int recordOf(const zd::BoxSends& box) { return recordOfIdentity(box.address().identity); }

// Asks the box to report its state: for the current box (the one with the chosen device id) with
// its current input.
void refreshBox(zd::BoxSends& box) {
  const std::string& id = box.address().deviceId;
  const bool current = !id.empty() && id == chosenDeviceId();
  const uint8_t input = current ? uint8_t(currentInput.load() + 3) : uint8_t(1);
  box.command(CommandCode::Refresh, 1.0f / 127.0f, input, zd::Mirror::No);
}

// The identity of the box chosen current, noted when it was chosen (none while no box is current):
// a box that left keeps its record current until another box is chosen.
DeviceIdentity chosenIdentity() { return chosenBox().identity; }

}  // namespace

DeviceModel::DeviceModel() = default;

DeviceModelRecord* DeviceModel::currentRecord() {
  return validRecordIndex(record_) ? &table_.records[record_] : nullptr;
}

uint8_t* DeviceModel::currentJack() {
  DeviceModelRecord* r = currentRecord();
  return r != nullptr && jack_ >= 0 ? r->jack(size_t(jack_)) : nullptr;
}

uint8_t* DeviceModel::currentPart() {
  DeviceModelRecord* r = currentRecord();
  return r != nullptr && jack_ >= 0 && part_ >= 0 ? r->part(size_t(jack_), size_t(part_)) : nullptr;
}

void DeviceModel::fillDefaults() {
  auto guard = lock();
  for (int r = 0; r < kRecordCount; ++r) fillRecordDefaults(table_.records[r], r);
}

void DeviceModel::resetModelRecord(int modelIndex, int unit) {
  if (modelIndex < 0 || modelIndex >= kModelCount || unit < 0 || unit >= kUnitCount) return;
  auto guard = lock();
  resetRecordDefaults(table_.records[modelIndex * kUnitCount + unit], modelIndex, unit);
}

void DeviceModel::resetInput(const BoxAddress& address, int jack, int modelIndex) {
  if (jack < 0 || jack >= int(record::kJackCount)) return;
  zd::BoxSends box(address);  // the record reset and the push are of one box
  {
    auto guard = lock();
    const int r = recordOf(box);
    if (!validRecordIndex(r)) return;
    resetJackDefaults(table_.records[r], jack, modelIndex & 0x0F);
  }
  pushDeviceConfig(box, true, -1);
}

void DeviceModel::copySnapshotImageToRecord(const BoxAddress& box, ModelFamily family,
                                            const uint8_t* area, size_t areaSize,
                                            const uint8_t* modelHeader) {
  size_t expected = 0, jacksAt = 8, headerAt = 0;
  int jacks = 0;
  switch (family) {
    case ModelFamily::ZD:
      expected = 260;
      jacks = 1;
      break;
    case ModelFamily::ZDT:
      expected = 860;
      jacks = 4;
      break;
    case ModelFamily::ZDX:
      expected = 660;
      jacks = 3;
      headerAt = 8;
      jacksAt = 60;
      break;
    case ModelFamily::ZDXN4:
      expected = 860;
      jacks = 4;
      headerAt = 8;
      jacksAt = 60;
      break;
    default: return;
  }
  if (area == nullptr || areaSize != expected) return;
  const int r = recordOfIdentity(box.identity);
  if (!validRecordIndex(r)) return;
  auto guard = lock();
  DeviceModelRecord& rec = table_.records[r];
  const uint8_t activeMask = rec.bytes[record::kActiveMask];
  const uint8_t sources = rec.bytes[record::kTransformerSources];
  const uint8_t channels = rec.bytes[record::kChannels];
  std::memcpy(rec.bytes, area, 8);
  rec.bytes[record::kActiveMask] = activeMask;
  // The image's second status word is the box's: byte 2 is not the record's Transformer sources,
  // and byte 3 carries the output channel scaled to 0..127, not the record's channel nibbles.
  rec.bytes[record::kTransformerSources] = sources;
  const int outputChannel = std::min(15, (area[record::kChannels] * 15 + 63) / 127);
  rec.bytes[record::kChannels] = uint8_t((channels & 0xF0) | outputChannel);
  zd::le::put32(rec.bytes + record::kHardwareWord, 0);
  rec.setFirmware({0, 0, 0, 0});
  if (modelHeader != nullptr) {
    std::memcpy(rec.header(), modelHeader, header::kSize);
  } else if (headerAt != 0) {
    std::memcpy(rec.header(), area + headerAt, header::kSize);
  } else {
    for (size_t s = 0; s < header::kTransformerSlotCount; ++s)
      std::memcpy(rec.header() + header::kTransformerSlots + s * kTransformerSlotSize,
                  kTransformerSlotDefault, kTransformerSlotSize);
  }
  for (int j = 0; j < jacks; ++j)
    std::memcpy(rec.jack(size_t(j)), area + jacksAt + size_t(j) * jack::kSize, jack::kSize);
}

void DeviceModel::selectCurrentJack() {
  auto guard = lock();
  selectCurrentJackLocked();
}

void DeviceModel::selectCurrentJackLocked() {
  const DeviceIdentity box = chosenIdentity();
  const int r = recordOfIdentity(box);
  if (!validRecordIndex(r)) {
    record_ = jack_ = part_ = -1;
    return;
  }
  currentRecordIndex = r;
  record_ = r;
  const int input = currentInput.load();
  if (input < 0 || input >= inputCountOfTypeCode(box.typeCode)) {
    jack_ = part_ = -1;  // an input this box does not have selects no jack
    return;
  }
  DeviceModelRecord& rec = table_.records[r];
  rec.bytes[record::kCurrentInput] = uint8_t(input);
  jack_ = input;
  part_ = partIndexOfInputType(rec.jack(size_t(input))[jack::kInputType]);
}

void DeviceModel::recomputeCurrentRecordIndex() {
  const int r = recordOfIdentity(chosenIdentity());
  if (validRecordIndex(r)) currentRecordIndex = r;
}

void DeviceModel::storeFirmwareInfo(uint32_t hardwareWord, uint32_t firmwareWord) {
  auto guard = lock();
  const int r = currentRecordIndex.load();
  if (!validRecordIndex(r)) return;
  zd::le::put32(table_.records[r].bytes + record::kHardwareWord, hardwareWord);
  zd::le::put32(table_.records[r].bytes + record::kFirmware, firmwareWord);
}

void DeviceModel::setJackInputType(int jack, int inputType) {
  if (jack < 0 || jack >= int(record::kJackCount)) return;
  auto guard = lock();
  DeviceModelRecord* rec = currentRecord();
  if (rec == nullptr) return;
  rec->jack(size_t(jack))[jack::kInputType] = uint8_t(inputType);
  // The current box reported it: its own kind, which an identical box's report into the shared
  // record does not change. The box is the one chosen, by its address: a number read here may
  // already name another box.
  const BoxAddress box = chosenBox();
  if (settingsIndexOfIdentity(box.identity.productId, box.identity.typeCode) == record_)
    noteBoxInputKind(box.deviceId, jack, inputType);
  selectCurrentJackLocked();
}

int DeviceModel::boxInputKind(const std::string& deviceId, int input) const {
  if (input < 0 || input >= int(record::kJackCount)) return -1;
  const auto found = boxKinds_.find(deviceId);
  return found == boxKinds_.end() ? -1 : found->second[size_t(input)];
}

void DeviceModel::noteBoxInputKind(const std::string& deviceId, int input, int kind) {
  if (deviceId.empty() || input < 0 || input >= int(record::kJackCount)) return;
  auto found = boxKinds_.find(deviceId);
  if (found == boxKinds_.end()) {
    // A box plugged in again has a new id: the notes of boxes gone are dropped now and then.
    constexpr size_t kMostNotedBoxes = 64;
    if (boxKinds_.size() >= kMostNotedBoxes)
      std::erase_if(boxKinds_,
                    [](const auto& noted) { return devicePort().deviceWithId(noted.first) < 0; });
    InputKinds none;
    none.fill(-1);
    found = boxKinds_.emplace(deviceId, none).first;
  }
  found->second[size_t(input)] = int16_t(kind);
}

void DeviceModel::toggleInputActive(const BoxAddress& address, int input) {
  if (input < 0 || input > 4) return;
  zd::BoxSends box(address);  // the mask flipped and the push are of one box
  {
    auto guard = lock();
    const int r = recordOf(box);
    if (!validRecordIndex(r)) return;
    table_.records[r].bytes[record::kActiveMask] ^= uint8_t(1u << input);
  }
  pushDeviceConfig(box, false, input);
}

int DeviceModel::currentInputOfDevice(int device) {
  return currentInputOfBox(devicePort().addressOfDevice(device));
}

int DeviceModel::currentInputOfBox(const BoxAddress& box) {
  auto guard = lock();
  const int r = recordOfIdentity(box.identity);
  if (!validRecordIndex(r)) return 0;
  // The byte may come from a snapshot file or the host's project: an input the box does not
  // have reads as input 0.
  const int input = table_.records[r].bytes[record::kCurrentInput];
  return input < inputCountOfTypeCode(box.identity.typeCode) ? input : 0;
}

void DeviceModel::applyDeviceParameter(uint8_t code, float value, uint8_t input, uint8_t extra,
                                       MirrorPlace& place, const zd::WorkTarget& target) {
  // No record: no change and no nudge.
  if (mirrorInto(code, value, input, extra, place, target)) nudgeParameter(code);
}

void DeviceModel::applyDeviceParameter(uint8_t code, float value, uint8_t input, uint8_t extra) {
  MirrorPlace place;
  {
    auto guard = lock();
    place = {true, record_, jack_};
  }
  applyDeviceParameter(code, value, input, extra, place, {chosenBox(), place.jack});
}

bool DeviceModel::mirrorCommand(uint8_t code, float value, uint8_t input, uint8_t extra,
                                const zd::WorkTarget& target) {
  MirrorPlace place;
  return mirrorInto(code, value, input, extra, place, target);
}

MirrorPlace DeviceModel::placeOf(const zd::WorkTarget& target) const {
  // The record the box's identity names and the jack of the work's input, whichever box and
  // input the window shows by then: a piece of work goes on with its own while the window shows
  // another. Without a current record (no box chosen) nothing is.
  const int r = recordOfIdentity(target.box.identity);
  if (!validRecordIndex(r) || !validRecordIndex(record_)) return {true, -1, -1};
  const bool hasInput =
      target.input >= 0 && target.input < inputCountOfTypeCode(target.box.identity.typeCode);
  return {true, r, hasInput ? target.input : -1};
}

bool DeviceModel::mirrorInto(uint8_t code, float value, uint8_t input, uint8_t extra,
                             MirrorPlace& place, const zd::WorkTarget& target) {
  const BoxAddress& box = target.box;
  if (code == uint8_t(CommandCode::Disconnect) || code == uint8_t(CommandCode::SetSysEx))
    return false;
  std::optional<zd::BoxSends> pushAfter;
  {
    auto guard = lock();
    if (!place.taken) place = placeOf(target);
    if (!validRecordIndex(place.record)) return false;
    const float fullScale = fullScaleOfModel(currentStatusWord());
    if (code == uint8_t(CommandCode::ResetInput) || code == uint8_t(CommandCode::SetRouting)) {
      // These two work on the record of the box they are sent to; a reset then pushes that box.
      const int r = recordOfIdentity(box.identity);
      if (validRecordIndex(r)) {
        if (code == uint8_t(CommandCode::SetRouting)) {
          applyCommandToRecord(table_.records[r], -1, code, value, input, extra, fullScale);
        } else if (input < record::kJackCount) {
          resetJackDefaults(table_.records[r], input,
                            defaultsModelOfTypeCode(box.identity.typeCode));
          pushAfter.emplace(box);
        }
      }
    } else {
      const MirrorResult result = applyCommandToRecord(table_.records[place.record], place.jack,
                                                       code, value, input, extra, fullScale);
      if (result == MirrorResult::InputTypeSet) selectCurrentJackLocked();
    }
  }
  if (pushAfter) pushDeviceConfig(*pushAfter, true, -1);
  return true;
}

void DeviceModel::setHost(ModelHost* host) {
  std::lock_guard<std::mutex> guard(nudgeMutex);
  host_.store(host);
}

void DeviceModel::nudgeParameter(uint8_t code) {
  // The host is taken under the nudge lock: setHost cannot withdraw it while it is in use.
  std::lock_guard<std::mutex> guard(nudgeMutex);
  ModelHost* host = host_.load();
  if (host == nullptr) return;
  if (code != uint8_t(CommandCode::InputPageShown)) {
    float p = host->getParameter();
    if (p == 1.0f) p = 0.0f;
    float next = p + 0.001f;
    // Keep the parameter inside 0..1: past the top it starts again from the bottom.
    if (next > 1.0f || !(next >= 0.0f)) next = 0.001f;
    host->setParameterAutomated(next);
  }
  host->updateDisplay();
}

void DeviceModel::pushDeviceConfig(const BoxAddress& address, bool select, int which) {
  zd::BoxSends box(address);
  pushDeviceConfig(box, select, which);
}

void DeviceModel::pushDeviceConfig(zd::BoxSends& box, bool select, int which) {
  if (which < -1 || which > 4) return;
  std::lock_guard<std::mutex> pushGuard(pushMutex_);
  // Record, family, input count and the defaults model all come from the box being pushed, read
  // in one look-up when the push began.
  const int typeCode = box.address().identity.typeCode;
  DeviceModelRecord rec;
  int r;
  {
    auto guard = lock();
    r = recordOf(box);
    if (!validRecordIndex(r)) return;
    rec = table_.records[r];
  }
  const ModelFamily family = modelFamily(modelIndexOfTypeCode(typeCode) & 0x0F);
  const int count = family == ModelFamily::Unknown ? 1 : inputCountOfFamily(family);
  const int defaultsModel = defaultsModelOfTypeCode(typeCode);
  const uint8_t mask = rec.bytes[record::kActiveMask];

  pushCommand(box, CommandCode::SetActiveInputs, 1.0f, mask);
  if (mask == 0) return;

  if (select) {
    // The stored input may come from a snapshot or the host's project: the box is asked only
    // for an input it has.
    const int stored = rec.bytes[record::kCurrentInput];
    pushCommand(box, CommandCode::SelectInput, (stored < count ? stored : 0) / 127.0f, 0);
    selectCurrentJack();
  }
  {
    const uint8_t byte2 = uint8_t(((r % kUnitCount) << 4) | uint8_t(int8_t(family)));
    auto guard = lock();
    table_.records[r].bytes[record::kModelUnit] = byte2;
    rec.bytes[record::kModelUnit] = byte2;
  }

  if ((which == -1 || which == 4) && (mask & record::kActiveDeviceBlock)) {
    Report64 setup{};
    setup[0] = uint8_t(ReportId::TransformerSetup);
    setup[4] = rec.bytes[record::kTransformerSources];
    setup[5] = rec.bytes[record::kChannels];
    pushRaw(box, setup);
    pushCommand(box, CommandCode::SetOneChannelOnly,
                (rec.bytes[record::kFlags] & record::kFlagOneChannel) ? 1.0f : 0.0f, 0);
    if (rec.bytes[record::kStatusVersion] >= 11 && (rec.bytes[record::kModelUnit] & 0x0F) >= 2) {
      for (int i = 0; i < count; ++i)
        pushCommand(box, CommandCode::SetMaxResolution,
                    rec.jack(size_t(i))[jack::kMaxResolution] / 255.0f, uint8_t(i));
    }
    if (defaultsModel >= 2) {
      Report64 h{};
      h[0] = uint8_t(ReportId::ModelHeader);
      std::memcpy(h.data() + 4, rec.header(), header::kSize);
      pushRaw(box, h);
      pushCommand(box, CommandCode::SyncModelHeader, 1.0f, 0);
    }
    pushCommand(box, CommandCode::SetLoopUsbMidi,
                (rec.bytes[record::kFlags] & record::kFlagLoopUsbMidi) ? 1.0f : 0.0f, 0);
    if (which == 4) return;
  }

  const bool extended = hasExtendedFeatures(currentStatusWord());
  for (int i = 0; i < count; ++i) {
    if (!(which == -1 || which == i) || !(mask & (1u << i))) continue;
    const uint8_t* jr = rec.jack(size_t(i));
    for (int p = 0; p < int(jack::kPartCount); ++p) {
      if (p == 0) {
        Report64 live{};
        live[0] = uint8_t(ReportId::LiveValueCell);
        live[1] = uint8_t(i);
        std::memcpy(live.data() + 4, rec.live(size_t(i)), 4);
        pushRaw(box, live);
      }
      Report64 jp{};
      jp[0] = uint8_t(ReportId::JackPart);
      jp[1] = uint8_t(i);
      jp[2] = uint8_t(p);
      std::memcpy(jp.data() + 4, rec.part(size_t(i), size_t(p)), part::kSize);
      pushRaw(box, jp);
      pushCommand(box, CommandCode::SetSwapButtons,
                  float(jr[jack::kFlags] & jack::kFlagSwapButtons), uint8_t(i));
    }
    if (extended && (mask & record::kActiveDeviceBlock)) {
      Report64 h{};
      h[0] = uint8_t(ReportId::ModelHeader);
      std::memcpy(h.data() + 4, rec.header(), header::kSize);
      pushRaw(box, h);
    }
    pushCommand(box, CommandCode::SetPolarity, jr[jack::kPolarity] / 65535.0f, uint8_t(i));
    // The box takes the record's kind, or senses its own (then the kind it has is not known).
    const bool sensing = jr[jack::kSensing] != 0;
    if (sensing) {
      pushCommand(box, CommandCode::SetPedalSensing, 1.0f, uint8_t(i));
      pushCommand(box, CommandCode::RefreshInput, 1.0f, uint8_t(i));
    } else {
      pushCommand(box, CommandCode::SetInputType, jr[jack::kInputType] / 127.0f, uint8_t(i));
    }
    auto guard = lock();
    noteBoxInputKind(box.address().deviceId, i, sensing ? -1 : jr[jack::kInputType]);
  }
}

void DeviceModel::refreshAll() {
  for (zd::BoxSends& box : zd::openBoxes(deviceCount.load())) refreshBox(box);
}

void DeviceModel::pushAllDevices() {
  std::vector<zd::BoxSends> boxes = zd::openBoxes(deviceCount.load());
  for (zd::BoxSends& box : boxes) pushDeviceConfig(box, true, -1);
  for (zd::BoxSends& box : boxes) refreshBox(box);
}

void DeviceModel::deviceStatusCallback(int32_t event, zd::BoxNumberKey onIoThread) {
  switch (static_cast<DeviceEvent>(event)) {
    case DeviceEvent::ExpectedDeviceArrived:
      // Box 0 is the box of the expected type (the manager raises the event for it alone). This
      // runs on the I/O thread (the key), which alone rebuilds the list: the number holds.
      sendDeviceCommand(onIoThread, CommandCode::RebootToBootloader, 0.0f, 0, 0, false, 0);
      return;
    case DeviceEvent::DevicesBackAfterUpdate:
    case DeviceEvent::DevicesAdded: {
      // A box a firmware run programmed may be among the boxes found (also when another box
      // ended the manager's update mode before it came back).
      const auto automatic = [] {
        const FlagQuery autoUpdate = autoUpdateEnabledQuery.load();
        return autoUpdate != nullptr && autoUpdate();
      };
      zd::welcomeUpdatedBox(onIoThread, automatic, [](int ms) { zd::os::sleepMs(ms); });
      if (static_cast<DeviceEvent>(event) == DeviceEvent::DevicesBackAfterUpdate)
        firmwarePageRequest = -1;
      break;
    }
    case DeviceEvent::DeviceLostDuringUpdate:
      // The box being updated left for its bootloader: the count follows the bus at once, also
      // when the update fails and the box never comes back. Shown before, it is shown once back.
      zd::noteShownBoxAway(onIoThread);
      break;
    case DeviceEvent::ListChanged:
    case DeviceEvent::DeviceLost: break;
    default: return;
  }

  const int count = devicePort().openCount();
  deviceCount = count;
  // Every open box is asked for its state again after each change: the count starts afresh, also
  // when the change came while an earlier count ran (the answers read before it are nobody's).
  startStatusCount(count);

  if (editorOpened.load()) {
    auto guard = lock();
    if (count <= 0) {
      rechooseCurrentDevice(onIoThread, 0);
    } else {
      // The box shown stays current under its new number. Only when it has left (or none was
      // noted) is a box of the current record chosen, the last one, else box 0.
      int box = devicePort().deviceWithId(chosenDeviceId());
      if (box < 0 || box >= count) {
        const int wanted = currentRecordIndex.load();
        int matched = -1;
        for (int i = 0; i < count; ++i)
          if (settingsIndexOfDevice(i) == wanted) matched = i;
        box = matched >= 0 ? matched : 0;
      }
      const int r = settingsIndexOfDevice(box);
      rechooseCurrentDevice(onIoThread, box);
      if (validRecordIndex(r)) {
        currentRecordIndex = r;
        const int input = table_.records[r].bytes[record::kCurrentInput];
        currentInput = input < inputCountOfDevice(box) ? input : 0;
      }
    }
    selectCurrentJackLocked();
  }
  // The window takes the new count once the box it shows is chosen among the boxes counted: till
  // then it keeps showing the box it showed.
  deviceCountRequest = count;
  setCurrentFirmware({1, 0, 0, 0});
  pushAllDevices();
}

void DeviceModel::devicePacketCallback(const VL_HID_Packet& packet) {
  using namespace zd::live;
  const uint8_t* d = packet.data;
  if (d[0] >= 0x80) return;  // a response, not live events
  if (d[kFlagsByte] == 0) return;
  auto guard = lock();
  // The box's record and device id, read together: the id notes which box stored each value.
  const BoxAddress box = devicePort().addressOfDevice(packet.device);
  const int r = settingsIndexOfIdentity(box.identity.productId, box.identity.typeCode);
  if (!validRecordIndex(r)) return;
  const int inputs = inputCountOfDevice(packet.device);
  DeviceModelRecord& rec = table_.records[r];
  for (int k = 0; k < kRecords; ++k) {
    const uint8_t* e = d + kRecordBytes * k;
    if (k > 0 && e[kFlagsByte] == 0) break;
    const int input = inputOf(e[kInputByte]);
    const int sub = subInputOf(e[kInputByte]);
    const uint8_t value = e[kValueByte];
    if (input >= inputs) continue;  // an input this box does not have
    const uint8_t type = rec.jack(size_t(input))[jack::kInputType];
    int stored = -1;  // the switch whose value is kept
    if (type == uint8_t(PedalKind::SustainPedal)) {
      stored = 0;
    } else if (type == uint8_t(PedalKind::Footswitch) ||
               type == uint8_t(PedalKind::ThreeButtonFootswitch)) {
      stored = sub;
    }
    if (stored < 0) continue;
    rec.live(size_t(input))[record::kLiveSwitchValues + size_t(stored)] = value;
    liveWriters_[r][input][stored] = box.deviceId;
  }
}

const std::string& DeviceModel::liveWriter(int record, int input, int liveSwitch) const {
  static const std::string none;
  if (!validRecordIndex(record) || input < 0 || input >= int(record::kJackCount) ||
      liveSwitch < 0 || liveSwitch >= kLiveSwitches)
    return none;
  return liveWriters_[record][input][liveSwitch];
}

void DeviceModel::forgetLiveWriters(int record) {
  if (!validRecordIndex(record)) return;
  for (auto& input : liveWriters_[record])
    for (std::string& writer : input) writer.clear();
}

void DeviceModel::onEditorOpened() {
  if (deviceCount.load() <= 0) return;
  {
    auto guard = lock();
    const int r = currentRecordIndex.load();
    if (validRecordIndex(r)) setCurrentFirmware(table_.records[r].firmware());
  }
  deviceCountRequest = 1;
  deviceSelectorRefreshRequest = deviceCount.load();
  refreshAll();
}

void setOwnerModel(DeviceModel* model) {
  owner.store(model);
  setModelMirror(model);
}

DeviceModel* ownerModel() { return owner.load(); }

DeviceModel& processDeviceModel() {
  static DeviceModel* model = new DeviceModel();  // lives until the process ends
  return *model;
}

void deviceStatusCallback(int32_t event, zd::BoxNumberKey onIoThread) {
  if (DeviceModel* m = ownerModel()) m->deviceStatusCallback(event, onIoThread);
}

void devicePacketCallback(const VL_HID_Packet* packet) {
  if (packet == nullptr) return;
  if (DeviceModel* m = ownerModel()) m->devicePacketCallback(*packet);
}

int currentInputOfDevice(int device) {
  DeviceModel* m = ownerModel();
  return m != nullptr ? m->currentInputOfDevice(device) : 0;
}

int currentInputOfBox(const BoxAddress& box) {
  DeviceModel* m = ownerModel();
  return m != nullptr ? m->currentInputOfBox(box) : 0;
}
