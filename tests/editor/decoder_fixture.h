// A report decoder wired to the recording window fakes, the real device model on a fake device
// port, a manual clock and folders in a temporary directory.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include "app/app_folders.h"
#include "app/app_log.h"
#include "app/settings.h"
#include "device/hid_platform.h"
#include "device/model_layout.h"
#include "device/selection.h"
#include "firmware/firmware_state.h"
#include "tests/support/app_fake_env.h"
#include "tests/support/manual_clock.h"
#include "tests/support/model_fixture.h"
#include "tests/support/pump_fakes.h"
#include "tests/support/temp_dir.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/report_decoder.h"
#include "ui/snapshots/model_snapshot_load.h"
#include "ui/snapshots/snapshot_service.h"

namespace zd::test {

// A 64-byte report: byte 0 the id, then (offset, byte) pairs.
inline Report64 rep(uint8_t id, std::initializer_list<std::pair<int, int>> bytes = {}) {
  Report64 r{};
  r[0] = id;
  for (const auto& [at, value] : bytes) r[size_t(at)] = uint8_t(value);
  return r;
}

inline void putFloat(Report64& r, int at, float v) {
  zd::le::put32(r.data() + at, zd::le::floatBits(v));
}

class DecoderTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    port.clearBoxes();
    port.clearWritten();
    win = std::make_unique<FakeEditorWindow>();
    firmware = std::make_unique<FakeFirmwareListener>(win->journal);
    snapshots = FakeSnapshots();
    resetEditorState();
    pumpEnabled = true;
    windowOpen = true;
    zd::forgetUpdatedBoxes();
    recoveryWatch = 0;
    pendingSnapshotLoad.clear();
    appSettings().autoFollow = true;
    holdOffTimer().start(0);
    clock.advance(10);  // the hold-off has passed
    folders = std::make_unique<AppFolders>(fakeEnv({{"HOME", temp.str()},
                                                    {"XDG_DATA_HOME", temp.str() + "/data"},
                                                    {"XDG_DESKTOP_DIR", temp.str() + "/Desktop"}}));
    log = std::make_unique<AppLog>(*folders);
    links.views = win.get();
    links.model = model.get();
    links.host = &host;
    links.snapshots = &snapshots;
    modelLoad = std::make_unique<ModelSnapshotLoad>(*model, &host);
    links.snapshotLoad = modelLoad.get();
    links.firmware = firmware.get();
    links.folders = folders.get();
    links.log = log.get();
    decoder = std::make_unique<ReportDecoder>(links);
  }
  void TearDown() override {
    decoder.reset();
    resetEditorState();
    appSettings().autoFollow = true;
    zd::forgetUpdatedBoxes();
    recoveryWatch = 0;
    pendingSnapshotLoad.clear();
    ModelFixture::TearDown();
  }

  void send(int box, const Report64& r) {
    decoder->handleDeviceReport(uint8_t(box), devicePort().addressOfDevice(box), r);
  }
  Journal& journal() { return win->journal; }
  // The pump's first step at an idle with nothing in the ring: every report taken, the count's
  // bound, then the request held.
  void idleStep() {
    decoder->door().pass(FollowRequest(FollowRequest::Kind::ReportsTaken));
    decoder->door().pass(FollowRequest(FollowRequest::Kind::Release));
  }
  // The input the door keeps chosen for open box n, -1 none.
  int chosenInputOfBox(int box) const {
    return decoder->door().chosenInputOf(devicePort().addressOfDevice(box).deviceId);
  }
  void setFirmware(int a, int b, int c, int d) {
    setCurrentFirmware({int8_t(a), int8_t(b), int8_t(c), int8_t(d)});
  }
  // Two four-input boxes (models 1, units 0 and 1); box 0 is current with the given input.
  void twoBoxes(int input = 0) {
    addCurrentBox(1, 0, input);
    port.addBox(1, 1);
    deviceCount = 2;
    port.clearWritten();
  }

  // Public so that table cases can arrange the fixture.
 public:
  ManualClock clock;
  TempDir temp;
  std::unique_ptr<FakeEditorWindow> win;
  FakeSnapshots snapshots;
  std::unique_ptr<ModelSnapshotLoad> modelLoad;
  std::unique_ptr<FakeFirmwareListener> firmware;
  std::unique_ptr<AppFolders> folders;
  std::unique_ptr<AppLog> log;
  DecoderLinks links;
  std::unique_ptr<ReportDecoder> decoder;
};

}  // namespace zd::test
