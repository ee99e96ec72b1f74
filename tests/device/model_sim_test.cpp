// End to end: the device model, the command path and the push against simulated boxes on the
// simulated bus, with the HID I/O thread running.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "device/command.h"
#include "device/model_layout.h"
#include "tests/support/holding_port.h"
#include "tests/support/model_sim_fixture.h"
#include "tests/support/wait_limit.h"

using namespace zd::layout;
using zd::sim::LiveEvent;
using zd::sim::Report;
using zd::sim::SimBox;

namespace {

class ModelOnSimBus : public zd::test::SimModelFixture {
 protected:
  // The model's record and the box's configuration agree on everything the push sends.
  void expectBoxHoldsRecord(const SimBox& box, int modelIndex, int unit, int inputs, bool header) {
    const DeviceModelRecord rec = recordCopy(modelIndex, unit);
    const DeviceModelRecord cfg = box.configuration();
    for (int i = 0; i < inputs; ++i)
      for (size_t p = 0; p < jack::kPartCount; ++p)
        EXPECT_EQ(std::memcmp(rec.part(size_t(i), p), cfg.part(size_t(i), p), part::kSize), 0)
            << "input " << i << " part " << p;
    if (header) {
      EXPECT_EQ(std::memcmp(rec.header(), cfg.header(), header::kSize), 0);
    }
    EXPECT_EQ(cfg.bytes[record::kTransformerSources], rec.bytes[record::kTransformerSources]);
    EXPECT_EQ(cfg.bytes[record::kChannels], rec.bytes[record::kChannels]);
  }
};

TEST_F(ModelOnSimBus, ArrivalPushesEachFamilyItsRecord) {
  struct Case {
    int model, unit, inputs;
    bool header;
  };
  // One box of each family; header pushed for defaults models 2 and up.
  const Case cases[] = {{7, 0, 1, true}, {1, 1, 4, false}, {2, 2, 3, true}, {8, 3, 4, true}};
  std::vector<std::shared_ptr<SimBox>> boxes;
  for (const Case& c : cases) {
    auto guard = model->lock();
    DeviceModelRecord& r = model->table().records[c.model * kUnitCount + c.unit];
    r.bytes[record::kActiveMask] = 0x1F;
    r.bytes[record::kTransformerSources] = uint8_t(0x20 | c.model);
    r.bytes[record::kChannels] = 0x52;
    r.part(0, 0)[3] = uint8_t(90 + c.model);  // something other than the box's default
    r.header()[2] = uint8_t(c.model + 1);
  }
  for (const Case& c : cases) boxes.push_back(plug(c.model, c.unit));
  editorOpened = true;
  startIo();
  ASSERT_TRUE(waitFor([&] { return deviceCount.load() == 4; }));
  for (size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE(cases[i].model);
    // The push ends with command 1 to every box.
    ASSERT_TRUE(waitFor([&] { return received(*boxes[i], uint8_t(CommandCode::Refresh)); }));
    const auto w = boxes[i]->written();
    ASSERT_FALSE(w.empty());
    EXPECT_EQ(w[0][0], uint8_t(CommandCode::SetActiveInputs));
    EXPECT_EQ(w[0][1], 0x1F);
    int parts = 0, cells = 0, headers = 0;
    for (const Report& r : w) {
      parts += r[0] == 0x80;
      cells += r[0] == 0x84;
      headers += r[0] == 0x86;
    }
    EXPECT_EQ(parts, 4 * cases[i].inputs);
    EXPECT_EQ(cells, cases[i].inputs);
    EXPECT_EQ(headers > 0, cases[i].header);
    expectBoxHoldsRecord(*boxes[i], cases[i].model, cases[i].unit, cases[i].inputs,
                         cases[i].header);
  }
}

TEST_F(ModelOnSimBus, CommandsReachTheBoxByteForByteAndMirrorIntoTheModel) {
  auto box = plug(1, 0);
  editorOpened = true;
  startIo();
  ASSERT_TRUE(waitFor([&] { return deviceCount.load() == 1 && highlightedBoxIcon() == 0; }));
  ASSERT_TRUE(waitFor([&] { return received(*box, uint8_t(CommandCode::Refresh)); }));
  box->clearWritten();
  sendDeviceCommand(CommandCode::SetChannel, 0.5f, 0, 0, false, 1);
  sendDeviceCommand(CommandCode::SetRouting, 2.0f / 127.0f, kAllDevices, 3, false, 0);
  ASSERT_TRUE(box->waitForWritten(2, zd::test::kStateWaitMs));
  const auto w = box->written();
  const Report64 expected = buildCommandReport(14, 0.5f, 0, 1);
  EXPECT_EQ(Report(expected.begin(), expected.end()), w[0]);
  EXPECT_EQ(w[1][0], 85);
  EXPECT_EQ(w[1][1], 3);
  const DeviceModelRecord rec = recordCopy(1, 0);
  EXPECT_EQ(rec.part(0, 0)[2], 9);
  EXPECT_EQ(rec.header()[1], 0x1F);
  // The box applied the same commands to its own configuration.
  const DeviceModelRecord cfg = box->configuration();
  EXPECT_EQ(cfg.part(0, 0)[2], 9);
  EXPECT_EQ(cfg.header()[1], 0x1F);
}

TEST_F(ModelOnSimBus, LossAndReturnOfABoxReselectAndPush) {
  auto a = plug(0, 0);
  auto b = plug(3, 2);
  editorOpened = true;
  currentRecordIndex = 3 * 7 + 2;
  {
    auto guard = model->lock();
    model->table().records[23].bytes[record::kCurrentInput] = 3;
  }
  startIo();
  ASSERT_TRUE(waitFor([&] { return deviceCount.load() == 2; }));
  // The refresh that ends the push comes after the reselection is complete.
  ASSERT_TRUE(waitFor([&] { return received(*b, uint8_t(CommandCode::Refresh)); }));
  EXPECT_EQ(highlightedBoxIcon(), 1);
  EXPECT_EQ(currentInput.load(), 3);
  EXPECT_EQ(b->written().back()[1], 3 + 3) << "refresh input of the current box";

  bus.unplug(a);  // box 0 goes: the other one moves to number 0
  ASSERT_TRUE(waitFor([&] { return deviceCount.load() == 1 && highlightedBoxIcon() == 0; }));
  EXPECT_EQ(currentRecordIndex.load(), 23);
  EXPECT_EQ(currentInput.load(), 3);

  bus.unplug(b);
  ASSERT_TRUE(waitFor([&] { return deviceCount.load() == 0; }));
  // The count is published before the reselection clears the current record.
  EXPECT_TRUE(waitFor([&] {
    auto guard = model->lock();
    return model->currentRecord() == nullptr;
  }));
  EXPECT_EQ(currentRecordIndex.load(), 23);

  auto c = plug(3, 2);
  ASSERT_TRUE(waitFor([&] { return deviceCount.load() == 1; }));
  ASSERT_TRUE(waitFor([&] { return received(*c, uint8_t(CommandCode::Refresh)); }));
  EXPECT_EQ(highlightedBoxIcon(), 0);
}

// B's push is held at its first report while A, ahead of it, leaves: B and C move down one
// number, and C now has the number B's push began with. The rest of the push still reaches B,
// and C gets nothing but its own push and refresh after the loss.
TEST_F(ModelOnSimBus, APushFollowsItsBoxWhenABoxAheadOfItLeaves) {
  auto a = plug(1, 0);
  auto b = plug(2, 0);
  auto c = plug(8, 0);
  {
    auto guard = model->lock();
    model->table().records[2 * kUnitCount].bytes[record::kActiveMask] = 0x17;  // B: all of it
  }
  editorOpened = true;
  startIo();
  ASSERT_TRUE(waitFor([&] { return deviceCount.load() == 3; }));
  ASSERT_TRUE(waitFor([&] { return received(*c, uint8_t(CommandCode::Refresh)); }));
  {
    auto guard = model->lock();
    model->table().records[2 * kUnitCount].part(2, 3)[3] = 0x5A;  // new since the arrival
  }
  const DeviceModelRecord cBefore = c->configuration();

  b->holdWrites(true);
  std::thread push([&] { model->pushDeviceConfig(devicePort().addressOfDevice(1), true, -1); });
  ASSERT_TRUE(b->waitForHeldWrite(zd::test::kStateWaitMs));
  c->clearWritten();
  bus.unplug(a);
  // The I/O thread has dropped A and counted again; its own push of B and C waits for B's.
  ASSERT_TRUE(waitFor([&] { return deviceCount.load() == 2; }));
  b->holdWrites(false);
  push.join();
  ASSERT_TRUE(waitFor([&] { return received(*c, uint8_t(CommandCode::Refresh)); }));

  expectBoxHoldsRecord(*b, 2, 0, 3, true);
  const DeviceModelRecord cAfter = c->configuration();
  EXPECT_EQ(std::memcmp(cAfter.bytes, cBefore.bytes, sizeof cBefore.bytes), 0);
  std::vector<int> codes;
  for (const Report& r : c->written()) codes.push_back(r[0]);
  EXPECT_EQ(codes,
            (std::vector<int>{int(CommandCode::SetActiveInputs), int(CommandCode::Refresh)}));
}

// The device events wait at a gate: the list of open boxes has changed, and nothing has chosen
// the current box again yet.
struct EventGate {
  std::mutex mutex;
  std::condition_variable changed;
  bool waiting = false;
  bool open = false;
};
EventGate* eventGate = nullptr;

void gatedEvents(int32_t event, zd::BoxNumberKey onIoThread) {
  {
    std::unique_lock<std::mutex> lock(eventGate->mutex);
    eventGate->waiting = true;
    eventGate->changed.notify_all();
    eventGate->changed.wait(lock, [] { return eventGate->open; });
  }
  deviceStatusCallback(event, onIoThread);
}

// A push of every box (a state restore) is held at B's first report after the push looked at its
// boxes; meanwhile A (ahead of B) or B, the shown box, leaves, and the device events have not
// chosen the current box again. Then the push goes on: its refreshes flag only the shown box (by
// its device id, not the number it had), and its selection keeps the shown box's record current,
// so that when B has left the device events fall back to box 0 instead of the box behind it.
TEST_F(ModelOnSimBus, APushOfEveryBoxKeepsToTheShownBoxWhileTheBoxesChange) {
  for (const bool shownLeaves : {false, true}) {
    SCOPED_TRACE(shownLeaves ? "B leaves" : "A leaves");
    auto a = plug(1, 0);
    auto b = plug(2, 0);
    auto c = plug(8, 0);
    {
      auto guard = model->lock();
      model->table().records[2 * kUnitCount].bytes[record::kActiveMask] = 0x01;  // B's input 0
    }
    editorOpened = true;
    startIo();
    ASSERT_TRUE(waitFor([&] { return deviceCount.load() == 3; }));
    ASSERT_TRUE(waitFor([&] { return received(*c, uint8_t(CommandCode::Refresh)); }));
    chooseCurrentDevice(1);
    currentInput = 0;
    model->selectCurrentJack();
    EventGate gate;
    eventGate = &gate;
    hidManager().deviceEventCallback = &gatedEvents;
    for (const auto& box : {a, b, c}) box->clearWritten();

    zd::test::HoldingPort port(devicePort(), CommandCode::SelectInput, 1);
    setDevicePort(&port);
    std::thread leaving([&] {
      if (port.waitUntilHeld(zd::test::kStateWaitMs)) {
        bus.unplug(shownLeaves ? b : a);
        std::unique_lock<std::mutex> lock(gate.mutex);
        if (!gate.changed.wait_for(lock, std::chrono::seconds(10), [&] { return gate.waiting; }))
          ADD_FAILURE() << "the leaving box was not dropped";
      }
      port.release();
    });
    model->pushAllDevices();
    port.release();
    leaving.join();
    setDevicePort(nullptr);
    EXPECT_TRUE(port.wasHeld());
    // The refreshes of the push: the current box's asks for its current input (3), the others 1.
    const auto refreshInputs = [&](const SimBox& box) {
      std::vector<int> inputs;
      for (const Report& r : box.written())
        if (r[0] == uint8_t(CommandCode::Refresh)) inputs.push_back(r[1]);
      return inputs;
    };
    EXPECT_EQ(refreshInputs(*c), std::vector<int>{1});
    if (!shownLeaves) {
      EXPECT_EQ(refreshInputs(*b), std::vector<int>{3});
    }
    EXPECT_EQ(currentRecordIndex.load(), 2 * kUnitCount);

    {
      std::lock_guard<std::mutex> lock(gate.mutex);
      gate.open = true;
      gate.changed.notify_all();
    }
    ASSERT_TRUE(waitFor([&] { return deviceCountRequest.load() == 2; }));
    // B stays current under its new number; without B, no open box has its record: box 0, A.
    const auto& shown = shownLeaves ? a : b;
    EXPECT_EQ(highlightedBoxIcon(), 0);
    EXPECT_EQ(chosenDeviceId(), bus.deviceIdOf(shown));

    stopIo();
    hidManager().deviceEventCallback = &deviceStatusCallback;
    eventGate = nullptr;
    bus.unplugAll();
    hidManager().free_all_hid();
    hidManager().openCount = 0;
    hidManager().rescanRequested = 1;
    resetDeviceSelection();
    deviceCountRequest = -1;
  }
}

TEST_F(ModelOnSimBus, FirmwareUpdateEventsAndTheBootloaderCommand) {
  auto a = plug(2, 0);
  editorOpened = true;
  startIo();
  ASSERT_TRUE(waitFor([&] { return deviceCount.load() == 1 && highlightedBoxIcon() == 0; }));
  stopIo();
  // The rescans below are run by hand, so that their events come at once.
  HID_Platform& hid = hidManager();
  hid.firmwareUpdateMode = 1;
  hid.expectedUsage = uint16_t(typeCodeOfModel(2));
  firmwareUpdateRunning = true;
  bus.unplug(a);
  hid.free_all_hid();
  hid.openCount = 0;
  // A box comes back with the expected usage: it is sent to its bootloader and leaves the bus.
  auto again = plug(2, 0);
  hid.pollDevices();
  EXPECT_TRUE(again->leftBus());
  ASSERT_FALSE(again->written().empty());
  EXPECT_EQ(again->written().back()[0], uint8_t(CommandCode::RebootToBootloader));
  // Back after the update without an expected usage: the update ends and the boxes are pushed.
  hid.free_all_hid();
  hid.openCount = 0;
  hid.firmwareUpdateMode = 1;
  hid.expectedUsage = 0;
  firmwarePageRequest = 1;
  auto back = plug(2, 0);
  hid.pollDevices();
  EXPECT_TRUE(received(*back, uint8_t(CommandCode::Refresh)));
  EXPECT_TRUE(firmwareUpdateRunning.load()) << "the run's flag: it gives it back as it ends";
  EXPECT_EQ(firmwarePageRequest.load(), -1);
  EXPECT_EQ(hid.firmwareUpdateMode.load(), 0);
  EXPECT_EQ(deviceCount.load(), 1);
  firmwareUpdateRunning = false;
}

TEST_F(ModelOnSimBus, LiveSwitchValuesWhileTheGuiSendsCommands) {
  auto box = plug(1, 4);
  {
    auto guard = model->lock();
    DeviceModelRecord& r = model->table().records[1 * 7 + 4];
    r.jack(0)[jack::kInputType] = 3;  // footswitch
    r.jack(2)[jack::kInputType] = 1;  // sustain pedal
  }
  editorOpened = true;
  startIo();
  ASSERT_TRUE(waitFor([&] { return deviceCount.load() == 1 && highlightedBoxIcon() == 0; }));
  std::atomic<bool> stop{false};
  std::thread gui([&] {
    int n = 0;
    while (!stop.load()) {
      sendDeviceCommand(CommandCode::SetThreshold, float(n % 1024) / 1024.0f, 0, 0, false, 0);
      model->selectCurrentJack();
      ++n;
    }
  });
  for (int v = 1; v <= 20; ++v)
    box->sendLiveEvents({{0, 1, v, 1}, {2, 0, 100 + v, 1}, {3, 0, 55, 1}});
  auto liveOf = [&](int input, int cell) {
    return int(recordCopy(1, 4).live(size_t(input))[cell]);
  };
  EXPECT_TRUE(waitFor([&] { return liveOf(0, 2) == 20 && liveOf(2, 1) == 120; }));
  EXPECT_EQ(liveOf(3, 1), 0) << "input 3 is no switch";
  stop = true;
  gui.join();
}

TEST_F(ModelOnSimBus, HostileAndShortReportsLeaveTheModelAlone) {
  auto box = plug(0, 0);  // one input
  startIo();
  ASSERT_TRUE(waitFor([&] { return deviceCount.load() == 1; }));
  ASSERT_TRUE(waitFor([&] { return received(*box, uint8_t(CommandCode::Refresh)); }));
  stopIo();
  const DeviceModelTable before = [&] {
    auto guard = model->lock();
    return model->table();
  }();
  box->setMisbehaviour(zd::sim::Misbehaviour::Hostile);
  sendDeviceCommand(CommandCode::Refresh, 1.0f / 127.0f, 0, 1, true, 0);
  box->setMisbehaviour(zd::sim::Misbehaviour::ShortReports);
  box->sendLiveEvents({{0, 1, 9, 1}});
  startIo();
  ASSERT_TRUE(waitFor([&] { return box->pendingReports() == 0; }));
  stopIo();
  auto guard = model->lock();
  // The hostile live events name input 7 of a one-input box; nothing may change.
  EXPECT_EQ(std::memcmp(before.data(), model->table().data(), DeviceModelTable::size()), 0);
}

// A host whose parameter read waits until the test lets it go.
class GatedHost : public ModelHost {
 public:
  float getParameter() override {
    std::unique_lock<std::mutex> lock(mutex_);
    entered_ = true;
    cv_.notify_all();
    cv_.wait(lock, [&] { return open_; });
    return 0.5f;
  }
  void setParameterAutomated(float value) override {
    std::lock_guard<std::mutex> lock(mutex_);
    automated_.push_back(value);
  }
  void updateDisplay() override {}
  bool waitEntered() {
    std::unique_lock<std::mutex> lock(mutex_);
    return cv_.wait_for(lock, std::chrono::seconds(10), [&] { return entered_; });
  }
  void open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    cv_.notify_all();
  }
  std::vector<float> automated() {
    std::lock_guard<std::mutex> lock(mutex_);
    return automated_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool entered_ = false, open_ = false;
  std::vector<float> automated_;
};

class ModelHostSwap : public zd::test::ModelFixture {};

// The plug-in replaces or withdraws its host (and then deletes it) while the I/O thread or the
// firmware worker may be nudging the parameter: the swap waits until that nudge is done.
TEST_F(ModelHostSwap, SetHostWaitsForANudgeInProgress) {
  addCurrentBox(1, 0);
  GatedHost gated;
  model->setHost(&gated);
  std::thread sender([] { sendDeviceCommand(CommandCode::SetLed, 1.0f, 0, 0, false, 0); });
  ASSERT_TRUE(gated.waitEntered());
  std::atomic<bool> swapped{false};
  std::thread swapper([&] {
    model->setHost(&host);
    swapped = true;
  });
  // The nudge still holds the old host: the swap must not have come back.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(swapped.load());
  gated.open();
  sender.join();
  swapper.join();
  EXPECT_TRUE(swapped.load());
  EXPECT_EQ(gated.automated(), std::vector<float>{0.501f});
  sendDeviceCommand(CommandCode::SetLed, 1.0f, 0, 0, false, 0);
  EXPECT_EQ(host.automated.size(), 1u) << "later nudges reach the new host";
}

// The box on its own: its answers are the reference the decoder is written against.
std::vector<Report> readAll(zd::hid::Handle& h) {
  std::vector<Report> out;
  uint8_t buf[65];
  int n;
  while ((n = h.read(buf, sizeof buf, 0)) > 0) out.emplace_back(buf + 1, buf + n);
  return out;
}

std::vector<int> ids(const std::vector<Report>& reports) {
  std::vector<int> out;
  for (const Report& r : reports) out.push_back(r.empty() ? -1 : r[0]);
  return out;
}

TEST(SimBoxAnswers, StatusInputConfigDumpAndMonitor) {
  zd::sim::SimBus bus;
  auto box = SimBox::make(2, 3, {2, 8, 2, 0}, 12);
  auto handle = bus.open(bus.plug(box));
  ASSERT_NE(handle, nullptr);
  box->setInputType(1, 6);
  auto command = [&](CommandCode c, float v, uint8_t input) {
    const Report64 r = buildCommandReport(uint8_t(c), v, input, 0);
    box->onOutputReport(Report(r.begin(), r.end()));
  };
  command(CommandCode::SelectInput, 1.0f / 127.0f, 0);
  EXPECT_EQ(box->currentInput(), 1);
  command(CommandCode::Refresh, 1.0f / 127.0f, 4);
  auto got = readAll(*handle);
  ASSERT_EQ(ids(got), (std::vector<int>{0x94, 0x9E, 0xA1}));
  EXPECT_EQ(got[0][4], 12);
  EXPECT_EQ(got[0][5], 1);
  EXPECT_EQ(got[0][6], 0x32) << "model 2, unit 3";
  EXPECT_EQ(got[0][20], 3);
  EXPECT_EQ(got[0][25], 6) << "input 1 is a three-button footswitch";
  EXPECT_EQ(got[0][16], 2);
  EXPECT_EQ(got[1][1], 1);
  EXPECT_EQ(got[1][54], 6);
  EXPECT_EQ(got[1][4], 4) << "part 3 byte 0";
  EXPECT_EQ(got[1][7], 1) << "part 3 parameter number";

  command(CommandCode::RequestSnapshot, 0.0f, 0);
  got = readAll(*handle);
  std::vector<int> dump{0x94, 0x8E, 0x8E, 0x8E};
  for (int i = 0; i < 12; ++i) dump.push_back(0x80);
  dump.push_back(0x86);
  EXPECT_EQ(ids(got), dump);
  EXPECT_EQ(got[4 + 7][1], 1);
  EXPECT_EQ(got[4 + 7][3], 3);
  EXPECT_EQ(got[16][4], 0x0F);

  command(CommandCode::SetMonitorStream, 1.0f, 0);
  box->tick();
  command(CommandCode::SetMonitorStream, 0.0f, 0);
  box->tick();
  command(CommandCode::RefreshInput, 0.0f, 3);  // no input 3 on a three-input box
  EXPECT_EQ(ids(readAll(*handle)), (std::vector<int>{0x99}));

  box->sendLiveEvents({{1, 1, 5, 1}, {2, 2, 7, 3}});
  got = readAll(*handle);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0][1], 0x03);
  EXPECT_EQ(got[0][2], 5);
  EXPECT_EQ(got[0][4], 1);
  EXPECT_EQ(got[0][9], 0x24);
  EXPECT_EQ(got[0][12], 3);
  EXPECT_EQ(got[0][20], 0) << "the list ends";
}

TEST(SimBoxAnswers, OldFirmwareAndOldConfigurationVersion) {
  zd::sim::SimBus bus;
  auto box = SimBox::make(0, 5, {2, 3, 0, 0}, 4);
  auto handle = bus.open(bus.plug(box));
  const Report64 r = buildCommandReport(1, 1.0f / 127.0f, 3, 0);
  box->onOutputReport(Report(r.begin(), r.end()));
  const auto got = readAll(*handle);
  ASSERT_EQ(ids(got), (std::vector<int>{0x82, 0xFD, 0x9E, 0xA1}));
  EXPECT_EQ(got[0][6], 0x00) << "unit in the second word";
  EXPECT_EQ(got[0][8], 5);
  EXPECT_EQ(got[1][4], 2);
  EXPECT_EQ(got[1][5], 3);
}

TEST(SimBoxAnswers, MisbehaviourModes) {
  zd::sim::SimBus bus;
  auto box = SimBox::make(1, 0);
  auto handle = bus.open(bus.plug(box));
  const Report64 r = buildCommandReport(2, 0.0f, 0, 0);
  const Report refresh(r.begin(), r.end());
  box->setMisbehaviour(zd::sim::Misbehaviour::Silent);
  box->onOutputReport(refresh);
  EXPECT_TRUE(readAll(*handle).empty());
  box->setMisbehaviour(zd::sim::Misbehaviour::WrongIds);
  box->onOutputReport(refresh);
  EXPECT_EQ(ids(readAll(*handle)), (std::vector<int>{0x83, 0x83}));
  box->setMisbehaviour(zd::sim::Misbehaviour::ShortReports);
  box->onOutputReport(refresh);
  auto got = readAll(*handle);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].size(), 10u);
  box->setMisbehaviour(zd::sim::Misbehaviour::Hostile);
  box->onOutputReport(refresh);
  EXPECT_EQ(readAll(*handle).size(), 2 * SimBox::hostileReports().size());
  // Configuration reports naming inputs or parts the box lacks are ignored.
  const DeviceModelRecord before = box->configuration();
  Report bad(64, 0xEE);
  bad[0] = 0x80;
  bad[1] = 4;
  box->onOutputReport(bad);
  bad[1] = 0;
  bad[2] = 4;
  box->onOutputReport(bad);
  bad[0] = 0x84;
  bad[1] = 9;
  box->onOutputReport(bad);
  box->onOutputReport(Report{});
  const DeviceModelRecord after = box->configuration();
  EXPECT_EQ(std::memcmp(before.bytes, after.bytes, sizeof before.bytes), 0);
}

}  // namespace
