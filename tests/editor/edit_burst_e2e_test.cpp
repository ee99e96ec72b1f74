// What the window sends a box whose writes the system completes 120 ms late (a loaded machine),
// end to end in the plug-in's window and the standalone program's with the real I/O thread: a
// burst of edits delivers the last value of what it changed, in order, and the window shows what
// the box holds; a project restored behind such a burst reaches the box whole; and an edit a box
// did not take is said in the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "device/command.h"
#include "device/device_model.h"
#include "device/hid_platform.h"
#include "device/model_layout.h"
#include "device/selection.h"
#include "tests/editor/late_writes_window.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/editor_harness.h"
#include "tests/support/test_pictures.h"
#include "tests/support/window_look.h"
#include "ui/editor/editor.h"
#include "ui/snapshots/vl_notification.h"

namespace zd::test {
namespace {

constexpr FirmwareVersion kLatest{2, 9, 4, 6};
constexpr int kLateMs = 120;
constexpr int kEdits = 100;
constexpr size_t kActiveMaskByte = layout::record::kActiveMask;
constexpr uint8_t kEveryInput = 0x1F;  // the four inputs and the box's own settings

// The channel (1..16) of the n-th edit: up and down, ending on 7.
int channelOfEdit(int n) { return 1 + (n + 6 * (kEdits - 1)) % 16; }

// The texts drawn in the CHANNEL field.
std::vector<std::string> channelShown(EditorHarness& h) {
  const VSTGUI::CView* field = h.view("chan");
  std::vector<std::string> shown;
  if (field == nullptr) return shown;
  DrawnTexts texts;
  h.frame()->invalid();
  h.idle();
  for (const auto& text : texts.drawn)
    for (const VSTGUI::CView* v = text.view; v != nullptr; v = v->getParentView())
      if (v == field) {
        shown.push_back(text.text);
        break;
      }
  return shown;
}

using EditBurst = LateWritesWindow;

// The user drags CHANNEL through 100 values at the window's pace: far more than the box's writer
// holds wait behind the late writes. The box takes the values it takes in the order they were
// set, each once, and the last of them: the channel the window shows is the one the box has. The
// window says nothing of a change not taken.
TEST_P(EditBurst, TheLastValueReachesTheBoxInOrder) {
  auto box = startWithLateBox(kLateMs, kLatest);
  ASSERT_TRUE(box);
  box->clearWritten();
  const uint64_t untakenBefore = hidManager().untakenReports();
  std::vector<float> sent;
  for (int n = 0; n < kEdits; ++n) {
    h.setValue("chan", float(channelOfEdit(n) - 1) / 16.f);
    sent.push_back(float(channelOfEdit(n) - 1) / 16.f);
  }
  drain(*box);
  ASSERT_TRUE(h.settle());
  const std::vector<float> taken = channelsTaken(*box);
  ASSERT_FALSE(taken.empty());
  // The values taken are those set, some left out, in the same order.
  size_t at = 0;
  for (float value : taken) {
    while (at < sent.size() && sent[at] != value) ++at;
    ASSERT_LT(at, sent.size()) << "a value taken out of order, or twice";
    ++at;
  }
  EXPECT_EQ(taken.back(), sent.back()) << "the last edit did not reach the box";
  EXPECT_EQ(hidManager().untakenReports(), untakenBefore);
  ASSERT_TRUE(h.idleUntil([&] { return chosenDeviceId() == h.bus().deviceIdOf(box); }));
  const std::vector<std::string> shown = channelShown(h);
  const std::string last = std::to_string(channelOfEdit(kEdits - 1));
  EXPECT_NE(std::find(shown.begin(), shown.end(), last), shown.end())
      << "CHANNEL shows " << (shown.empty() ? "nothing" : shown.front());
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, EditBurst, ::testing::Bool(), lateWindowName);

using UntakenEdit = LateWritesWindow;

// A box that refuses what it is written: the window says, under its page bar, that the box did
// not take every change, naming the box's model.
TEST_P(UntakenEdit, IsSaidInTheWindow) {
  auto box = startWithLateBox(0, kLatest);
  ASSERT_TRUE(box);
  const std::string notice = "The ZDX did not take every change sent to it: check its settings";
  {
    DrawnTexts texts;
    h.frame()->invalid();
    h.idle();
    ASSERT_FALSE(texts.contains(notice));
  }
  dropCachedPictures(h.frame());
  const WindowPixels before = windowPixels(h.frame(), h.frame());
  box->setWriteFault(sim::Fault::Error);
  h.setValue("chan", 5.f / 16.f);
  box->setWriteFault(sim::Fault::None);
  DrawnTexts texts;
  ASSERT_TRUE(h.idleUntil([&] {
    h.frame()->invalid();
    return texts.contains(notice);
  }));
  // Drawn over the window, in view: its band covers the place under the page bar.
  ASSERT_NE(h.editor().openNotice, nullptr);
  dropCachedPictures(h.frame());
  const WindowPixels shown = windowPixels(h.frame(), h.editor().openNotice);
  const auto bandPixels = [&](const WindowPixels& p, int left, int top) {
    constexpr uint32_t kBandArgb = 0xFF000000u | (uint32_t(VLNotification::kBand.red) << 16) |
                                   (uint32_t(VLNotification::kBand.green) << 8) |
                                   VLNotification::kBand.blue;
    int count = 0;
    for (int y = 0; y < shown.height; ++y)
      for (int x = 0; x < shown.width; ++x) count += p.at(left + x, top + y) == kBandArgb;
    return count;
  };
  ASSERT_GT(shown.width * shown.height, 0);
  EXPECT_GT(bandPixels(shown, 0, 0), shown.width * shown.height / 2);
  EXPECT_LT(bandPixels(before, shown.left - before.left, shown.top - before.top),
            shown.width * shown.height / 10);
  EXPECT_TRUE(h.frame()->renderToPNG(
      picturePath(std::string("untaken_edit_") + (GetParam() ? "standalone" : "plugin") + ".png")));
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, UntakenEdit, ::testing::Bool(), lateWindowName);

using ProjectRestore = LateWritesWindow;

// The host restores the project (every input of the box configured, each part with channels and
// numbers of its own) while a burst of edits still waits behind the box's late writes: every
// report of the restore reaches the box, and the box ends with the project's configuration.
TEST_P(ProjectRestore, ArrivesWholeBehindABurstOfEdits) {
  auto box = startWithLateBox(kLateMs, kLatest);
  ASSERT_TRUE(box);
  const int record = settingsIndexOfDevice(h.deviceOf(box));
  ASSERT_GE(record, 0);
  DeviceModel* model = ownerModel();
  {
    auto guard = model->lock();
    DeviceModelRecord& rec = model->table().records[record];
    rec.bytes[kActiveMaskByte] = kEveryInput;
    for (size_t input = 0; input < 3; ++input)
      for (size_t p = 0; p < layout::jack::kPartCount; ++p) {
        rec.part(input, p)[layout::part::kChannel] = uint8_t(1 + (input * 4 + p) % 15);
        rec.part(input, p)[layout::part::kParameter] = uint8_t(20 + input * 4 + p);
      }
  }
  AEffect* effect = h.effect();
  void* data = nullptr;
  const intptr_t size = effect->dispatcher(effect, effGetChunk, 0, 0, &data, 0.f);
  ASSERT_GT(size, 0);
  const std::vector<uint8_t> project(static_cast<uint8_t*>(data),
                                     static_cast<uint8_t*>(data) + size);
  for (int n = 0; n < kEdits; ++n) h.setValue("chan", float(channelOfEdit(n) - 1) / 16.f);
  const size_t beforeRestore = box->written().size();
  std::vector<uint8_t> chunk = project;
  effect->dispatcher(effect, effSetChunk, 0, intptr_t(chunk.size()), chunk.data(), 0.f);
  drain(*box);
  ASSERT_TRUE(h.settle());
  // Every part of every input as the project has it.
  const DeviceModelRecord taken = box->configuration();
  DeviceModelRecord restored;
  {
    auto guard = model->lock();
    restored = model->table().records[record];
  }
  for (size_t input = 0; input < 3; ++input)
    for (size_t p = 0; p < layout::jack::kPartCount; ++p) {
      SCOPED_TRACE("input " + std::to_string(input) + " part " + std::to_string(p));
      EXPECT_EQ(taken.part(input, p)[layout::part::kChannel],
                restored.part(input, p)[layout::part::kChannel]);
      EXPECT_EQ(taken.part(input, p)[layout::part::kParameter], uint8_t(20 + input * 4 + p));
    }
  // Each part report of the restore reached the box once.
  std::vector<sim::Report> parts;
  const std::vector<sim::Report> written = box->written();
  for (size_t i = beforeRestore; i < written.size(); ++i)
    if (written[i][0] == uint8_t(ReportId::JackPart)) parts.push_back(written[i]);
  EXPECT_EQ(parts.size(), 3 * layout::jack::kPartCount);
}

// A project is the plug-in's.
INSTANTIATE_TEST_SUITE_P(PlugIn, ProjectRestore, ::testing::Values(false), lateWindowName);

}  // namespace
}  // namespace zd::test
