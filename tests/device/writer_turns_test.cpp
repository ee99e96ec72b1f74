// A box's writer through the HID manager with the I/O thread running: how a report's write can end
// (taken, late, refused, the device gone, withdrawn) and what its send then says; a report to a
// free box, however late its sender runs; a burst of settings behind late writes, each setting's
// last value reaching the box in order; and the reports a box did not take, counted for the
// window.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "device/command.h"
#include "device/hid_platform.h"
#include "sim/sim_box.h"
#include "tests/support/sim_hid_rig.h"
#include "tests/support/wait_limit.h"

namespace {

using zd::sim::Fault;
using zd::sim::Report;
using zd::test::HidRecorder;

constexpr uint8_t kReboot = uint8_t(CommandCode::RebootToBootloader);
constexpr uint8_t kMarker = 0x70;  // the report the box takes just before the reboot command

// A box that, when it takes the marker report, is pulled out as the hidraw driver orders it: the
// marker's write, under way, ends (late, as all of this box's writes); the write after it finds
// the device gone before reads see the node go.
class PulledWhileAWriteIsUnderWay : public zd::sim::SimDevice {
 public:
  explicit PulledWhileAWriteIsUnderWay(zd::sim::SimBus& bus)
      : SimDevice(0x0486, 0x0201), bus_(bus) {}
  void onOutputReport(const Report& payload) override {
    if (!payload.empty() && payload[0] == kMarker) bus_.unplug(shared_from_this());
  }

 private:
  zd::sim::SimBus& bus_;
};

// A box that leaves the bus on the reboot command (its write then fails as the box restarts, or
// returns once the box has gone), or refuses every write.
class LeavesOnTheCommand : public zd::sim::SimDevice {
 public:
  LeavesOnTheCommand(zd::sim::SimBus& bus, bool writeFails)
      : SimDevice(0x0486, 0x0201), bus_(bus), writeFails_(writeFails) {}
  bool takesOutputReport(const Report& payload) override {
    if (!writeFails_ || payload.empty() || payload[0] != kReboot) return true;
    bus_.unplug(shared_from_this());
    return false;
  }
  void onOutputReport(const Report& payload) override {
    if (!payload.empty() && payload[0] == kReboot) bus_.unplug(shared_from_this());
  }

 private:
  zd::sim::SimBus& bus_;
  const bool writeFails_;
};

enum class WriteEnd { Taken, TakenLate, FailsAsTheBoxLeaves, Refused, DeviceGone, NoTurn };

// One report that never outlives its send (a firmware run's reboot command), and how its write
// ends: what the send returns, and whether it says the report was withdrawn (never written).
// Only a report the box never saw is withdrawn; one whose write may have reached the box is not,
// however the write ended.
TEST(WriterTurns, AReportIsWithdrawnOnlyWhenTheBoxNeverSawIt) {
  const struct {
    WriteEnd end;
    const char* what;
    bool sent;       // the send returns the report's bytes
    bool withdrawn;  // and says it was never written
    bool boxHasIt;   // the box recorded it
  } cases[] = {
      {WriteEnd::Taken, "taken", true, false, true},
      {WriteEnd::TakenLate, "taken, the write ending late", true, false, true},
      {WriteEnd::FailsAsTheBoxLeaves, "the box leaves as it is written", false, false, false},
      {WriteEnd::Refused, "refused", false, false, false},
      {WriteEnd::DeviceGone, "the device pulled as the write before it was under way", false, true,
       false},
      {WriteEnd::NoTurn, "no turn behind a write the box holds", false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    zd::test::SimHidRig rig;
    std::shared_ptr<zd::sim::SimDevice> box;
    switch (c.end) {
      case WriteEnd::FailsAsTheBoxLeaves:
        box = std::make_shared<LeavesOnTheCommand>(rig.bus, true);
        break;
      case WriteEnd::DeviceGone:
        box = std::make_shared<PulledWhileAWriteIsUnderWay>(rig.bus);
        box->setPullSeenByWritesFirst(true);
        box->setWritesEndLate(100);
        break;
      default: box = std::make_shared<LeavesOnTheCommand>(rig.bus, false); break;
    }
    if (c.end == WriteEnd::TakenLate) box->setWritesEndLate(150);
    rig.bus.plug(box, "1-1");
    rig.start();
    ASSERT_TRUE(HidRecorder::waitUntil([&] { return rig.hid.openCount.load() == 1; }));
    const std::string id = rig.bus.deviceIdOf(box);
    if (c.end == WriteEnd::Refused) box->setWriteFault(Fault::Error);
    const uint8_t marker[2] = {kMarker, 0};
    if (c.end == WriteEnd::DeviceGone) rig.hid.sendReportToDevice(id, marker, 2, 15);
    std::thread held;  // the sender of a write the box holds, held with it
    if (c.end == WriteEnd::NoTurn) {
      box->holdWrites(true);
      held = std::thread([&] { rig.hid.sendReportToDevice(id, marker, 2, 15); });
      ASSERT_TRUE(box->waitForHeldWrite(zd::test::kStateWaitMs));
    }
    const uint8_t reboot[2] = {kReboot, 0};
    bool withdrawn = false;
    const int sent = rig.hid.sendReportOrWithdraw(id, reboot, 2, 200, withdrawn);
    box->holdWrites(false);
    if (held.joinable()) held.join();
    EXPECT_EQ(sent > 0, c.sent) << sent;
    EXPECT_EQ(withdrawn, c.withdrawn);
    bool recorded = false;
    for (const Report& r : box->written()) recorded = recorded || (!r.empty() && r[0] == kReboot);
    EXPECT_EQ(recorded, c.boxHasIt);
    if (c.end == WriteEnd::DeviceGone) {
      // The command's own write met the pull, not one before it.
      EXPECT_EQ(box->writesFoundGone(), 1u);
      EXPECT_EQ(box->lastWriteFoundGone(), (Report{kReboot, 0}));
    }
    rig.stop();
  }
}

// A report to a box with nothing waiting is never cut short by its time-out, however late its
// writer's thread gets to run (a loaded machine): with no time at all it still goes through.
TEST(WriterTurns, AReportToAFreeBoxGoesThroughWhateverItsTimeOut) {
  zd::test::SimHidRig rig;
  auto box = rig.plugBox(0x0201);
  rig.start();
  ASSERT_TRUE(HidRecorder::waitUntil([&] { return rig.hid.openCount.load() == 1; }));
  const std::string id = rig.bus.deviceIdOf(box);
  for (int n = 0; n < 200; ++n) {
    const uint8_t r[2] = {uint8_t(n), 0};
    ASSERT_EQ(rig.hid.sendReportToDevice(id, r, 2, 0), 2) << "report " << n;
  }
  EXPECT_EQ(box->written().size(), 200u);
}

// A command report of a setting (code, input, extra byte) with this value.
Report setting(CommandCode code, uint8_t input, float value) {
  const Report64 r = buildCommandReport(uint8_t(code), value, input, 0);
  return Report(r.begin(), r.end());
}
int sendSetting(HID_Platform& hid, const std::string& id, const Report& r, int timeoutMs = 15) {
  return hid.sendSettingToDevice(id, r.data(), int(r.size()), timeoutMs);
}
int sendOrdered(HID_Platform& hid, const std::string& id, const Report& r, int timeoutMs = 15) {
  return hid.sendReportToDevice(id, r.data(), int(r.size()), timeoutMs);
}
// Until everything sent before has reached the box: one more report went through behind it.
void drain(HID_Platform& hid, const std::string& id) {
  const Report64 refresh = buildCommandReport(uint8_t(CommandCode::Refresh), 0.f, 9, 9);
  EXPECT_GT(hid.sendReportToDevice(id, refresh.data(), kReportSize, 120000), 0);
}
// Whether got is sent with some reports left out, in the same order.
bool inOrderOf(const std::vector<Report>& got, const std::vector<Report>& sent) {
  size_t at = 0;
  for (const Report& r : got) {
    while (at < sent.size() && sent[at] != r) ++at;
    if (at == sent.size()) return false;
    ++at;
  }
  return true;
}

// A box whose writes end 120 ms late is sent a burst of 100 reports at a sender's pace, each with
// a command's time-out: three settings changed over and over, and, every tenth, an ordered
// report. More than the writer holds wait at once. The box takes what it took in the order sent,
// every ordered report once, and the last value of each setting.
TEST(WriterTurns, ABurstBehindLateWritesDeliversEverySettingsLastValueInOrder) {
  zd::test::SimHidRig rig;
  auto box = rig.plugBox(0x0201);
  box->setWritesEndLate(120);
  rig.start();
  ASSERT_TRUE(HidRecorder::waitUntil([&] { return rig.hid.openCount.load() == 1; }));
  const std::string id = rig.bus.deviceIdOf(box);
  const uint64_t untakenBefore = rig.hid.untakenReports();
  const CommandCode codes[3] = {CommandCode::SetChannel, CommandCode::SetMinimum,
                                CommandCode::SetCurvePoint1X};
  std::vector<Report> sent;
  std::vector<Report> ordered;
  for (int n = 0; n < 100; ++n) {
    if (n % 10 == 9) {
      const Report64 r = buildCommandReport(uint8_t(CommandCode::Refresh), 0.f, 0, uint8_t(n));
      sent.emplace_back(r.begin(), r.end());
      ordered.push_back(sent.back());
      sendOrdered(rig.hid, id, sent.back());
      continue;
    }
    sent.push_back(setting(codes[n % 3], 1, float(n) / 100.f));
    sendSetting(rig.hid, id, sent.back());
  }
  drain(rig.hid, id);
  std::vector<Report> got = box->written();
  ASSERT_FALSE(got.empty());
  got.pop_back();  // the drain's
  EXPECT_TRUE(inOrderOf(got, sent)) << "taken out of order, or taken twice";
  for (const Report& r : ordered) EXPECT_EQ(std::count(got.begin(), got.end(), r), 1);
  // The last value of each setting: sent as reports 98, 97 and 96 (99 is ordered).
  for (size_t last = 96; last <= 98; ++last)
    EXPECT_NE(std::find(got.begin(), got.end(), sent[last]), got.end()) << "a last value is lost";
  EXPECT_EQ(rig.hid.untakenReports(), untakenBefore) << "a report was not taken";
  rig.stop();
}

// A box whose writes end 60 ms late is pushed 100 reports that each matter (a whole
// configuration), each sent with hardly any time-out: far more than the writer holds wait at once.
// Those that find every place taken wait for one, and the box takes them all, once each and in
// order.
TEST(WriterTurns, APushBehindLateWritesArrivesWhole) {
  zd::test::SimHidRig rig;
  auto box = rig.plugBox(0x0201);
  box->setWritesEndLate(60);
  rig.start();
  ASSERT_TRUE(HidRecorder::waitUntil([&] { return rig.hid.openCount.load() == 1; }));
  const std::string id = rig.bus.deviceIdOf(box);
  std::vector<Report> sent;
  for (int n = 0; n < 100; ++n) {
    sent.push_back(Report{uint8_t(ReportId::JackPart), uint8_t(n % 4), uint8_t(n / 4), 0});
    sendOrdered(rig.hid, id, sent.back(), 1);
  }
  drain(rig.hid, id);
  std::vector<Report> got = box->written();
  ASSERT_FALSE(got.empty());
  got.pop_back();  // the drain's
  EXPECT_EQ(got, sent);
  rig.stop();
}

// With every place in the writer taken behind a write the box holds, a newer channel of input 1
// is sent while its older value waits: it takes that one's place when only settings wait behind
// it, never across an ordered report, and never the place of a channel of another input. One that
// takes no place waits for one, and once the box holds its write longer than a write can take, it
// is withdrawn and counted as not taken.
TEST(WriterTurns, ANewerSettingTakesTheWaitingOnesPlaceOnlyAmongSettings) {
  constexpr int kPlaces = 64;
  const Report older = setting(CommandCode::SetChannel, 1, 0.5f);
  const Report newer = setting(CommandCode::SetChannel, 1, 0.25f);
  const Report otherInput = setting(CommandCode::SetChannel, 0, 0.25f);
  const Report otherSetting = setting(CommandCode::SetMaximum, 3, 0.5f);
  const Report ordered{uint8_t(CommandCode::Refresh), 1, 0, 1};
  const struct {
    const char* what;
    Report behind;              // waits behind the older value
    Report last;                // sent once every place is taken
    std::vector<Report> taken;  // what the box takes after the settings before the older value
  } cases[] = {
      {"behind a setting", otherSetting, newer, {otherSetting, newer}},
      {"behind an ordered report", ordered, newer, {older, ordered}},
      {"of another input", otherSetting, otherInput, {older, otherSetting}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    zd::test::SimHidRig rig;
    auto box = rig.plugBox(0x0201);
    rig.start();
    ASSERT_TRUE(HidRecorder::waitUntil([&] { return rig.hid.openCount.load() == 1; }));
    const std::string id = rig.bus.deviceIdOf(box);
    const auto send = [&](const Report& r) {
      if (r[3] == 1 && isPlainSetting(CommandCode(r[0])))
        sendSetting(rig.hid, id, r);
      else
        sendOrdered(rig.hid, id, r);
    };
    box->holdWrites(true);
    // The sender of the write the box holds is held with it.
    std::thread held([&] {
      sendOrdered(rig.hid, id, Report{uint8_t(CommandCode::Refresh), 0, 0, 1});
    });
    if (!box->waitForHeldWrite(zd::test::kStateWaitMs)) {
      box->holdWrites(false);
      held.join();
      FAIL() << "the box holds no write";
    }
    std::vector<Report> before;
    for (int n = 0; n < kPlaces - 2; ++n) {
      before.push_back(setting(CommandCode::SetMinimum, 2, float(n) / 100.f));
      before.back()[2] = uint8_t(n);  // each of another setting (extra byte)
      send(before.back());
    }
    send(older);
    send(c.behind);
    const uint64_t untakenBefore = rig.hid.untakenReports();
    send(c.last);
    const bool tookAPlace = c.taken.back() == c.last;
    EXPECT_EQ(rig.hid.untakenReports(), untakenBefore + (tookAPlace ? 0 : 1));
    box->holdWrites(false);
    held.join();
    drain(rig.hid, id);
    std::vector<Report> got = box->written();
    ASSERT_EQ(got.size(), size_t(kPlaces) + 2);
    got.pop_back();  // the drain's
    EXPECT_EQ(std::vector<Report>(got.begin() + 1, got.begin() + kPlaces - 1), before);
    EXPECT_EQ(std::vector<Report>(got.begin() + kPlaces - 1, got.end()), c.taken);
    rig.stop();
  }
}

// A box that refuses every write, or holds each until its time-out: what the window sent it and
// it did not take is counted, with the box named; a report whose send judges it itself (the
// reboot command) and the reports of a box that was pulled are not.
TEST(WriterTurns, ReportsABoxDidNotTakeAreCountedForTheWindow) {
  for (const Fault fault : {Fault::Error, Fault::Timeout}) {
    SCOPED_TRACE(fault == Fault::Error ? "refused" : "held until its time-out");
    zd::test::SimHidRig rig;
    auto box = rig.plugBox(0x0201);
    rig.start();
    ASSERT_TRUE(HidRecorder::waitUntil([&] { return rig.hid.openCount.load() == 1; }));
    const std::string id = rig.bus.deviceIdOf(box);
    const uint64_t before = rig.hid.untakenReports();
    box->setWriteFault(fault);
    sendSetting(rig.hid, id, setting(CommandCode::SetChannel, 0, 0.5f));
    std::string named;
    ASSERT_TRUE(HidRecorder::waitUntil([&] { return rig.hid.untakenReports() > before; }));
    EXPECT_EQ(rig.hid.untakenReports(&named), before + 1);
    EXPECT_EQ(named, id);
    bool withdrawn = false;
    const uint8_t reboot[2] = {kReboot, 0};
    EXPECT_LE(rig.hid.sendReportOrWithdraw(id, reboot, 2, 200, withdrawn), 0);
    EXPECT_EQ(rig.hid.untakenReports(), before + 1);
    box->setWriteFault(Fault::None);
    rig.bus.unplug(box);
    sendSetting(rig.hid, id, setting(CommandCode::SetChannel, 0, 0.75f));
    EXPECT_EQ(rig.hid.untakenReports(), before + 1);
    rig.stop();
  }
}

}  // namespace
