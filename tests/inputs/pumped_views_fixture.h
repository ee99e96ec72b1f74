// What the end-to-end tests of the input views share: simulated boxes on the simulated bus, the
// editor's window open with its device pump on, and the report decoder feeding a recording editor
// window in which the test puts the real views. The boxes do not take the selection themselves.
#pragma once
#include <functional>
#include <memory>

#include "app/settings.h"
#include "device/hid_platform.h"
#include "tests/support/model_sim_fixture.h"
#include "tests/support/pump_fakes.h"
#include "ui/editor/device_pump.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/report_decoder.h"

namespace zd::test {

class PumpedViewsTest : public SimModelFixture {
 protected:
  void SetUp() override {
    SimModelFixture::SetUp();
    resetEditorState();
    editorOpened = true;
    pumpEnabled = true;
    windowOpen = true;
    appSettings().autoFollow = false;
  }
  void TearDown() override {
    SimModelFixture::TearDown();
    resetEditorState();
    appSettings().autoFollow = true;
  }

  // The decoder and the pump, feeding the window.
  void connect(FakeEditorWindow& window) {
    firmware = std::make_unique<FakeFirmwareListener>(window.journal);
    links.views = &window;
    links.model = model.get();
    links.host = &host;
    links.firmware = firmware.get();
    decoder = std::make_unique<ReportDecoder>(links);
    pump = std::make_unique<DevicePump>(hidManager().packetRing, links, decoder.get());
  }

  // Runs the device pump and then idleViews (the editor idle's part for the views under test)
  // until the condition holds.
  bool idleUntil(const std::function<bool()>& condition) {
    return waitFor([&] {
      pump->deviceIdlePump();
      idleViews();
      return condition();
    });
  }
  virtual void idleViews() {}

  std::unique_ptr<FakeFirmwareListener> firmware;
  DecoderLinks links;
  std::unique_ptr<ReportDecoder> decoder;
  std::unique_ptr<DevicePump> pump;
};

}  // namespace zd::test
