// A box whose writes the system completes late (a loaded machine), end to end in the plug-in's
// window and the standalone program's with the real I/O thread: what the window sent the box and
// the box has not taken yet waits its turn. The firmware update's reboot command never reaches
// the box after the update gave up on it, and another box that comes meanwhile drops none of the
// edits waiting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "device/command.h"
#include "device/device_model.h"
#include "device/model_layout.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "firmware/hid_listener.h"
#include "sim/sim_bootloader.h"
#include "tests/editor/firmware_window_rig.h"
#include "tests/editor/late_writes_window.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/editor_harness.h"
#include "tests/support/firmware_files.h"

namespace zd::test {
namespace {

constexpr int kZdx = 2;  // type code 515
constexpr FirmwareVersion kBehind{2, 9, 0, 0};
constexpr FirmwareVersion kLatest{2, 9, 4, 6};
constexpr size_t kActiveMaskByte = layout::record::kActiveMask;
constexpr uint8_t kEveryInput = 0x1F;  // the four inputs and the box's own settings

// ---- The reboot command behind a push.

using UpdateBehindAPush = LateWritesWindow;

// The box's writes end 120 ms late. A whole configuration is pushed to it (the plug-in's host
// restores its project; the standalone program's user makes 60 edits in a row), and UPDATE is
// pressed at once. The reboot command cannot get its turn within its time: the page says
// "Unplug / replug", and the box, once it has taken everything sent before, never gets the command
// and stays at work: it does not go into its bootloader behind the page's back.
TEST_P(UpdateBehindAPush, TheRebootCommandGivenUpNeverReachesTheBox) {
  Program program;
  addBytes(program, 0, 64);
  writeFirmwareFile("ZDX/RED.hex", program);
  auto box = startWithLateBox(120, kBehind);
  ASSERT_TRUE(box);
  auto loader = sim::SimBootloader::forTypeCode(515);
  loader->appearOnReboot(*box, h.bus());
  if (GetParam()) {
    for (int i = 0; i < 60; ++i) h.setValue("chan", float(i % 16) / 16.f);
  } else {
    // The host's project has every input of the box configured: its restore pushes them all.
    {
      DeviceModel* model = ownerModel();
      auto guard = model->lock();
      model->table().records[settingsIndexOfDevice(h.deviceOf(box))].bytes[kActiveMaskByte] =
          kEveryInput;
    }
    AEffect* effect = h.effect();
    void* data = nullptr;
    const intptr_t size = effect->dispatcher(effect, effGetChunk, 0, 0, &data, 0.f);
    ASSERT_GT(size, 0);
    std::vector<uint8_t> chunk(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    effect->dispatcher(effect, effSetChunk, 0, intptr_t(chunk.size()), chunk.data(), 0.f);
  }
  ASSERT_NO_FATAL_FAILURE(update());
  ASSERT_NO_FATAL_FAILURE(
      expectShown(firmwareErrorText(uint8_t(FirmwareErrorCode::BootloaderNotFound))));
  ASSERT_NO_FATAL_FAILURE(waitForTheRun(1));
  const size_t takenAtTheEnd = box->written().size();
  drain(*box);
  ASSERT_GT(box->written().size(), takenAtTheEnd + 1) << "nothing waited behind the command";
  EXPECT_TRUE(EditorHarness::commands(*box, CommandCode::RebootToBootloader).empty());
  EXPECT_FALSE(box->leftBus());
  EXPECT_TRUE(h.bus().pathOf(loader).empty()) << "the box went into its bootloader";
  ASSERT_TRUE(h.settle());
  EXPECT_EQ(chosenDeviceId(), h.bus().deviceIdOf(box));
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, UpdateBehindAPush, ::testing::Bool(), lateWindowName);

// ---- Edits waiting while another box comes.

using EditsWaitingWhileABoxArrives = LateWritesWindow;

// The box's writes end 100 ms late; the user changes its CHANNEL 14 times in a row (channels 2 to
// 15), and another box is plugged in while most of the changes still wait. Every change reaches
// the box, once and in order, and the window shows channel 15, the one the box has.
TEST_P(EditsWaitingWhileABoxArrives, AllReachTheBoxAndTheWindowShowsTheLast) {
  auto box = startWithLateBox(100, kLatest);
  ASSERT_TRUE(box);
  box->clearWritten();
  for (int channel = 2; channel <= 15; ++channel) h.setValue("chan", float(channel - 1) / 16.f);
  ASSERT_LT(channelsTaken(*box).size(), 14u) << "no change waited when the other box came";
  auto other = h.plug(kZdx, 3, kLatest, "1-2");
  ASSERT_TRUE(h.idleUntil([&] { return h.deviceOf(other) >= 0 && deviceCount.load() == 2; }));
  drain(*box);
  ASSERT_TRUE(h.settle());
  const std::vector<float> taken = channelsTaken(*box);
  ASSERT_EQ(taken.size(), 14u);
  for (size_t i = 1; i < taken.size(); ++i) EXPECT_GT(taken[i], taken[i - 1]) << i;
  ASSERT_TRUE(h.idleUntil([&] { return chosenDeviceId() == h.bus().deviceIdOf(box); }));
  ASSERT_TRUE(h.settle());
  // What the CHANNEL field draws.
  const VSTGUI::CView* field = h.view("chan");
  ASSERT_NE(field, nullptr);
  DrawnTexts texts;
  h.frame()->invalid();
  h.idle();
  std::vector<std::string> shown;
  for (const auto& text : texts.drawn)
    for (const VSTGUI::CView* v = text.view; v != nullptr; v = v->getParentView())
      if (v == field) {
        shown.push_back(text.text);
        break;
      }
  EXPECT_NE(std::find(shown.begin(), shown.end(), "15"), shown.end())
      << "CHANNEL shows " << (shown.empty() ? "nothing" : shown.front());
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, EditsWaitingWhileABoxArrives, ::testing::Bool(),
                         lateWindowName);

}  // namespace
}  // namespace zd::test
