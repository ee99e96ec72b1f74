// Fuzz target: random reports from up to four boxes through the device pump and the report
// decoder, with the recording window, the device model on a scripted port, a snapshot service
// and a firmware handler attached. The first bytes of an input choose the boxes, the firmware,
// the open pages and the follow setting; every following 65 bytes are one packet (box number,
// 64 report bytes). Any memory error, undefined behaviour, write outside the current record
// and its inputs, or index a view does not have ends the run. Each packet is handled as the
// program handles it (the I/O thread's packet callback, then the device pump), and afterwards
// only the record of the box that sent it may differ: a report changes no other box's record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/app_folders.h"
#include "app/app_log.h"
#include "app/settings.h"
#include "device/catalogue.h"
#include "device/device_model.h"
#include "device/device_port.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "tests/support/app_fake_env.h"
#include "tests/support/box_numbers.h"
#include "tests/support/pump_fakes.h"
#include "ui/editor/device_pump.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/report_decoder.h"

namespace {

using namespace zd::test;

class ScriptedPort : public DevicePort {
 public:
  int openCount() override { return count; }
  int productIdOfDevice(int d) override { return valid(d) ? 0x0470 + units[d] : 0; }
  int typeCodeOfDevice(int d) override { return valid(d) ? typeCodeOfModel(models[d]) : 0; }
  int sendReport(zd::BoxNumberKey, int d, const uint8_t*, int length, int) override {
    return valid(d) ? length : -1;
  }
  // Box n's device id is the digit n.
  BoxAddress addressOfDevice(int d) override {
    return {identityOfDevice(d), valid(d) ? std::string(1, char('0' + d)) : std::string()};
  }
  int deviceWithId(const std::string& id) override {
    const int d = id.size() == 1 ? id[0] - '0' : -1;
    return valid(d) ? d : -1;
  }
  int sendReportToDevice(const std::string& id, const uint8_t*, int length, int) override {
    return deviceWithId(id) >= 0 ? length : -1;
  }
  bool valid(int d) const { return d >= 0 && d < count; }
  int count = 0;
  int models[4] = {};
  int units[4] = {};
};

struct World {
  World() {
    setDevicePort(&port);
    model.fillDefaults();
    setOwnerModel(&model);
    links.views = &window;
    links.model = &model;
    links.host = &host;
    links.snapshots = &snapshots;
    links.firmware = &firmware;
    links.folders = &folders;
    links.log = &log;
  }
  // Folders that do not exist: the data and test logs a report may open go nowhere.
  AppFolders folders{fakeEnv({{"HOME", "/nonexistent/zandrel-fuzz"},
                              {"XDG_DATA_HOME", "/nonexistent/zandrel-fuzz/data"}})};
  AppLog log{folders};
  ScriptedPort port;
  DeviceModel model;
  PlainModelHost host;
  FakeEditorWindow window;
  FakeSnapshots snapshots;
  FakeFirmwareListener firmware{window.journal};
  DecoderLinks links;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* world = new World();  // built once; its journal is cleared per input
  if (size < 4) return 0;
  World& w = *world;
  w.window.journal.clear();
  w.window.tests.rows.clear();

  // Set-up bytes.
  resetDeviceSelection();
  resetEditorState();
  setDevicePort(&w.port);
  w.port.count = 1 + (data[0] & 3);
  for (int i = 0; i < 4; ++i) {
    w.port.models[i] = (data[1] >> i) & 1 ? 2 : (i == 0 ? 0 : 1);
    w.port.units[i] = i;
  }
  deviceCount = w.port.count;
  chooseCurrentDevice(0);
  currentInput = 0;
  if ((data[0] >> 2) & 1)
    startStatusCount(w.port.count);
  else
    statusCountdown = -1;
  setCurrentFirmware({2, int8_t((data[2] & 7) + 2), int8_t(data[2] >> 4), 0});
  appSettings().autoFollow = (data[0] & 0x08) != 0;
  const uint8_t pages = data[3];
  w.window.openRouting(pages & 1);
  w.window.openTransformer(pages & 2);
  w.window.openMonitor(pages & 4);
  w.window.openSnapshots(pages & 8);
  w.window.mod1.type = (pages >> 4) == 0 ? 20 : 16 + (pages >> 6);
  w.window.mod2.type = 20;
  w.snapshots.capturing = (pages & 0x10) != 0;
  pumpEnabled = true;
  windowOpen = true;
  holdOffTimer().start(0);
  w.model.selectCurrentJack();

  // The record of each open box, and how many inputs it has.
  int recordOfBox[4] = {-1, -1, -1, -1};
  int inputsOfBox[4] = {0, 0, 0, 0};
  for (int d = 0; d < w.port.count; ++d) {
    recordOfBox[d] = w.port.models[d] * kUnitCount + w.port.units[d];
    inputsOfBox[d] = kDeviceCatalogue[w.port.models[d]].inputs;
  }

  static auto start = std::make_unique<DeviceModelTable>();
  *start = w.model.table();
  ReportDecoder decoder(w.links);
  PacketRing ring;
  DevicePump pump(ring, w.links, &decoder);
  DeviceModelRecord before[4];
  for (size_t at = 4; at + 65 <= size; at += 65) {
    VL_HID_Packet p;
    p.device = data[at] & 7;  // 4..7 are no box: the pump drops them
    std::memcpy(p.data, data + at + 1, 64);
    for (int d = 0; d < w.port.count; ++d) before[d] = w.model.table().records[recordOfBox[d]];
    if (p.device < w.port.count) w.model.devicePacketCallback(p);
    ring.push(p);
    pump.deviceIdlePump();
    for (int d = 0; d < w.port.count; ++d) {
      const DeviceModelRecord& now = w.model.table().records[recordOfBox[d]];
      if (d != p.device) {
        // A request held earlier (a touch during the hold-off) may be released at this idle: the
        // one change another box's record may take is the input the window then shows on the
        // box whose request was released, and only that input.
        DeviceModelRecord other = now;
        const zd::WorkTarget& released = decoder.door().released();
        const bool releasedHere =
            !released.box.deviceId.empty() &&
            released.box.deviceId == w.port.addressOfDevice(d).deviceId &&
            now.bytes[zd::layout::record::kCurrentInput] == uint8_t(released.input);
        if (releasedHere)
          other.bytes[zd::layout::record::kCurrentInput] =
              before[d].bytes[zd::layout::record::kCurrentInput];
        if (std::memcmp(other.bytes, before[d].bytes, sizeof other.bytes) != 0) std::abort();
        continue;
      }
      // The sender's jacks past its inputs never change.
      for (int j = inputsOfBox[d]; j < 8; ++j)
        if (std::memcmp(now.jack(size_t(j)), before[d].jack(size_t(j)), zd::layout::jack::kSize) !=
            0)
          std::abort();
    }
  }

  // Records of boxes that are not open never change.
  for (int r = 0; r < kRecordCount; ++r) {
    bool open = false;
    for (int d = 0; d < w.port.count; ++d) open = open || recordOfBox[d] == r;
    if (!open && std::memcmp(w.model.table().records[r].bytes, start->records[r].bytes,
                             zd::layout::record::kSize) != 0)
      std::abort();
  }
  if (w.window.tests.rows.size() > 40) std::abort();
  // No view was handed an index it does not have.
  if (w.window.journal.outOfRange != 0) std::abort();
  return 0;
}
