// The box an automatic update programmed comes back under a new device id: the factory reset it
// is owed and the colour the page chose go to that box, exactly once, and to no other; the window
// shows it afterwards when it showed it before. End to end in the plug-in's window and the
// standalone program's, with the real programmer, the simulated bootloader and two or three boxes
// on the simulated bus (twins or other colours, the updated box listed first or last), also with
// a click on another box's icon while the box is away and while the colour waits once it is back,
// and with the plug-in's window closed and opened again while the box is away. Beside an
// identical box plugged in while the box waits in its bootloader, at the very rescan that finds
// the box back, or after the run stopped waiting for it (or with the box back only then), no box
// but the updated one gets anything, and the window says when nothing was sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "firmware/firmware_updater.h"
#include "firmware/hid_listener.h"
#include "sim/sim_bootloader.h"
#include "tests/editor/firmware_window_rig.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/editor_harness.h"
#include "tests/support/firmware_files.h"
#include "ui/editor/editor.h"
#include "ui/inputs/zan_selector.h"

namespace zd::test {
namespace {

constexpr int kZdx = 2;  // type code 515, one firmware file for every colour
constexpr FirmwareVersion kBehind{2, 9, 0, 0};
constexpr FirmwareVersion kLatest{2, 9, 4, 6};
constexpr int kRestoredColour = 4;

// What the user does meanwhile: nothing; a click on another box's icon while the updated box is
// away (in its bootloader) or while the colour restore waits once the box is back; or the
// plug-in's window closed and opened again while the box is away.
enum class Click { None, WhileAway, WhileTheColourWaits, WindowReopenedWhileAway };

struct UpdateCase {
  bool standalone;
  int boxes;  // 2 or 3
  bool twins;
  bool updatedFirst;
  Click click;
};
std::string caseName(const UpdateCase& c);
void PrintTo(const UpdateCase& c, std::ostream* os) { *os << caseName(c); }

class AutomaticUpdateReturn : public ::testing::TestWithParam<UpdateCase>,
                              protected FirmwareWindowRig {
 public:
  AutomaticUpdateReturn() : h(options()) {}

  static EditorHarness::Options options() {
    EditorHarness::Options o;
    o.standalone = GetParam().standalone;
    return o;
  }

  void SetUp() override { automaticZdxUpdates({0x00000u, 0x10000u, 0x20000u, 0x30000u}); }

  void TearDown() override {
    finish();
    pendingDeviceColour = -1;
  }

  // The boxes in the order they are listed; the updated one is behind, the others up to date
  // but for a third, which is behind too and must not be updated unasked. Its bootloader brings
  // the updated box back with the latest firmware (a new device on the bus).
  void plugBoxes() {
    const UpdateCase c = GetParam();
    const int updatedUnit = 1;
    auto plugOther = [&](int n) {
      const FirmwareVersion firmware = n == 1 ? kBehind : kLatest;
      others.push_back(h.plug(kZdx, c.twins ? updatedUnit : 3 + n, firmware));
    };
    if (!c.updatedFirst)
      for (int n = 0; n < c.boxes - 1; ++n) plugOther(n);
    updated = h.plug(kZdx, updatedUnit, kBehind);
    if (c.updatedFirst)
      for (int n = 0; n < c.boxes - 1; ++n) plugOther(n);
    loader = sim::SimBootloader::forTypeCode(515);
    loader->appearOnReboot(*updated, h.bus());
    // The colour the page chose for the box's return, before its program is written.
    loader->setBlockObserver([](uint32_t, size_t) { pendingDeviceColour = kRestoredColour; });
    back = sim::SimBox::make(kZdx, updatedUnit, kLatest);
    back->attach(&h.bus());
    loader->setStartHook([&bus = h.bus(), box = back] {
      bus.plug(box);
      hidManager().rescanRequested = 1;
    });
  }

  // The window with its firmware page on the rig, automatic updates on.
  void start() {
    ASSERT_TRUE(h.start());
    wire(h.editor());
    ASSERT_TRUE(h.settle());
  }

  // The icon the chooser drew for a box (its number when the window last drew the chooser).
  void clickIconOf(int icon) { h.setValue("esl", float(icon) / 127.f); }

  std::vector<std::shared_ptr<sim::SimBox>> all() const {
    std::vector<std::shared_ptr<sim::SimBox>> boxes = others;
    boxes.push_back(updated);
    boxes.push_back(back);
    return boxes;
  }

  EditorHarness h;
  std::shared_ptr<sim::SimBox> updated, back;
  std::vector<std::shared_ptr<sim::SimBox>> others;
  std::shared_ptr<sim::SimBootloader> loader;
};

TEST_P(AutomaticUpdateReturn, TheResetAndTheColourGoToTheUpdatedBoxOnce) {
  const UpdateCase c = GetParam();
  ASSERT_NO_FATAL_FAILURE(plugBoxes());
  ASSERT_NO_FATAL_FAILURE(start());
  // The icon of another box than the updated one, as the chooser drew it.
  const int otherIcon = c.updatedFirst ? 1 : 0;
  if (!c.updatedFirst) clickIconOf(h.deviceOf(updated));
  // The page opens for the box behind and starts its update.
  ASSERT_TRUE(h.idleUntil([&] { return programmer->busy() || programmer->runsEnded() > 0; }));
  // The box the click on the other icon chooses.
  const std::string clicked = h.bus().deviceIdOf(others[0]);
  // Whether the user could click the other box's icon while the updated box was away: with two
  // boxes the chooser goes once the window took the leave, and the box stays shown.
  bool clickedWhileAway = false;
  if (c.click == Click::WhileAway) {
    ASSERT_TRUE(h.idleUntil([&] { return updated->leftBus(); }));
    // The icon the chooser draws for that box now (the leave may have renumbered the icons).
    const ZanSelector* chooser = h.editor().deviceSelector;
    for (int icon = 0; chooser && icon < chooser->getDeviceCount(); ++icon)
      if (chooser->getDeviceCount() > 1 && chooser->boxOfIcon(icon).deviceId == clicked) {
        clickIconOf(icon);
        clickedWhileAway = true;
      }
  } else if (c.click == Click::WindowReopenedWhileAway) {
    ASSERT_TRUE(h.idleUntil([&] { return updated->leftBus(); }));
    h.closeWindow();
    ASSERT_TRUE(h.openWindow());
  } else if (c.click == Click::WhileTheColourWaits) {
    // The box is back and the device events wait before they restore its colour.
    ASSERT_TRUE(h.idleUntil([&] {
      return hidManager().firmwareUpdateMode.load() == 0 && firmwareUpdateRunning.load() &&
             hidManager().deviceWithId(h.bus().deviceIdOf(back)) >= 0;
    }));
    clickIconOf(otherIcon);
  }
  ASSERT_TRUE(h.idleUntil([&] { return programmer->runsEnded() == 1 && !programmer->busy(); }));
  EXPECT_FALSE(programmer->lastRunFailed());
  ASSERT_TRUE(h.waitForCommand(*back, CommandCode::FactoryReset))
      << "the updated box got no factory reset";
  ASSERT_TRUE(h.idleUntil([&] { return !firmwareUpdateRunning.load(); }));
  ASSERT_TRUE(h.settle());
  // Its next status report asks for nothing more.
  sendDeviceCommand(CommandCode::Refresh, 1.f / 127.f, h.deviceOf(back), 1, true, 0);
  ASSERT_TRUE(h.settle());

  for (const auto& box : all()) {
    const bool isBack = box == back;
    EXPECT_EQ(EditorHarness::commands(*box, CommandCode::FactoryReset).size(), isBack ? 1u : 0u)
        << (isBack ? "the updated box" : "box " + h.bus().deviceIdOf(box));
    const auto colours = EditorHarness::commands(*box, CommandCode::SetDeviceColor);
    EXPECT_EQ(colours.size(), isBack ? 1u : 0u)
        << (isBack ? "the updated box" : "box " + h.bus().deviceIdOf(box));
    if (isBack && colours.size() == 1u) {
      const Report64 report = buildCommandReport(uint8_t(CommandCode::SetDeviceColor),
                                                 float(kRestoredColour) / 65535.f, 0, 0);
      EXPECT_TRUE(std::equal(report.begin() + 3, report.begin() + 8, colours[0].begin() + 3))
          << "another colour";
    }
  }
  EXPECT_EQ(programmer->runsEnded(), 1u) << "another box was updated unasked";
  if (c.click == Click::None || c.click == Click::WindowReopenedWhileAway ||
      (c.click == Click::WhileAway && !clickedWhileAway)) {
    EXPECT_EQ(chosenDeviceId(), h.bus().deviceIdOf(back)) << "the window shows another box";
  } else if (c.click == Click::WhileAway) {
    EXPECT_EQ(chosenDeviceId(), clicked) << "the window left the box the user chose";
  }
}

std::vector<UpdateCase> allCases() {
  std::vector<UpdateCase> cases;
  for (const bool standalone : {false, true}) {
    for (const int boxes : {2, 3})
      for (const bool twins : {true, false})
        for (const bool first : {true, false})
          cases.push_back({standalone, boxes, twins, first, Click::None});
    for (const bool twins : {true, false})
      for (const Click click : {Click::WhileAway, Click::WhileTheColourWaits})
        cases.push_back({standalone, 2, twins, true, click});
  }
  for (const bool twins : {true, false})
    for (const bool first : {true, false})
      cases.push_back({false, 3, twins, first, Click::WindowReopenedWhileAway});
  return cases;
}

std::string caseName(const UpdateCase& c) {
  std::string name = c.standalone ? "Standalone" : "PlugIn";
  name += std::to_string(c.boxes) + (c.twins ? "Twins" : "Colours");
  name += c.updatedFirst ? "_UpdatedFirst" : "_UpdatedLast";
  if (c.click == Click::WhileAway) name += "_ClickWhileAway";
  if (c.click == Click::WhileTheColourWaits) name += "_ClickWhileTheColourWaits";
  if (c.click == Click::WindowReopenedWhileAway) name += "_WindowReopenedWhileAway";
  return name;
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, AutomaticUpdateReturn,
                         ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<UpdateCase>& info) {
                           return caseName(info.param);
                         });

// When an identical box comes, or what the user does meanwhile.
enum class Twin {
  BeforeTheBoxIsBack,   // plugged in while the box's board is programmed
  AtTheSameRescan,      // found by the rescan that finds the box back
  AfterTheWait,         // plugged in once the run stopped waiting for the box, which never came
  BoxBackAfterTheWait,  // no twin: the box comes back only after the run stopped waiting
  AutomaticUpdatesOff,  // no twin: automatic updates are switched off before the box is back
};
struct TwinCase {
  bool standalone;
  Twin twin;
};
std::string twinCaseName(const TwinCase& c) {
  static const char* const names[] = {"TwinBeforeTheBoxIsBack", "TwinAtTheSameRescan",
                                      "TwinAfterTheWait", "BoxBackAfterTheWait",
                                      "AutomaticUpdatesOffAtItsReturn"};
  return std::string(c.standalone ? "Standalone_" : "PlugIn_") + names[int(c.twin)];
}
void PrintTo(const TwinCase& c, std::ostream* os) { *os << twinCaseName(c); }

// The updated box U (shown), a box of another colour that stays, and maybe T, U's twin.
class AutomaticUpdateBesideATwin : public ::testing::TestWithParam<TwinCase>,
                                   protected FirmwareWindowRig {
 public:
  AutomaticUpdateBesideATwin() : h(options()) {}
  static EditorHarness::Options options() {
    EditorHarness::Options o;
    o.standalone = GetParam().standalone;
    return o;
  }

  void SetUp() override {
    const Twin twin = GetParam().twin;
    // The run waits a moment only where the box or its twin comes after that wait.
    if (twin == Twin::AfterTheWait || twin == Twin::BoxBackAfterTheWait) {
      timing.returnWaitMs = 300;
      makeProgrammer();
    }
    automaticZdxUpdates({0x00000u, 0x10000u});
    updated = h.plug(kZdx, kUnit, kBehind);
    stays = h.plug(kZdx, 3, kLatest);
    twinBox = sim::SimBox::make(kZdx, kUnit, kLatest);
    back = sim::SimBox::make(kZdx, kUnit, kLatest);
    for (const auto& box : {twinBox, back}) box->attach(&h.bus());
    loader = sim::SimBootloader::forTypeCode(515);
    loader->appearOnReboot(*updated, h.bus());
    sim::SimBus& bus = h.bus();
    loader->setBlockObserver([this, twin, &bus](uint32_t address, size_t) {
      // The page chose a colour for the box's return.
      pendingDeviceColour = kRestoredColour;
      if (twin == Twin::BeforeTheBoxIsBack && address == 0) plugIn(bus, twinBox);
    });
    loader->setStartHook([this, twin, &bus] {
      if (twin == Twin::AutomaticUpdatesOff) autoUpdateEnabledQuery = +[] { return false; };
      if (twin == Twin::AtTheSameRescan) bus.plug(twinBox);
      if (twin != Twin::AfterTheWait && twin != Twin::BoxBackAfterTheWait) plugIn(bus, back);
    });
  }
  void TearDown() override {
    finish();
    pendingDeviceColour = -1;
  }

  static void plugIn(sim::SimBus& bus, const std::shared_ptr<sim::SimBox>& box) {
    bus.plug(box);
    hidManager().rescanRequested = 1;
  }

  static constexpr int kUnit = 1;
  EditorHarness h;
  std::shared_ptr<sim::SimBox> updated, stays, twinBox, back;
  std::shared_ptr<sim::SimBootloader> loader;
};

TEST_P(AutomaticUpdateBesideATwin, OnlyTheUpdatedBoxGetsItsResetAndColour) {
  const Twin twin = GetParam().twin;
  ASSERT_TRUE(h.start());
  wire(h.editor());
  ASSERT_TRUE(h.idleUntil([&] { return programmer->runsEnded() == 1 && !programmer->busy(); }));
  EXPECT_FALSE(programmer->lastRunFailed());
  if (twin == Twin::AfterTheWait) plugIn(h.bus(), twinBox);
  if (twin == Twin::BoxBackAfterTheWait) plugIn(h.bus(), back);
  const bool backInTime = twin == Twin::BeforeTheBoxIsBack || twin == Twin::AutomaticUpdatesOff;
  const bool told = !backInTime;
  const std::shared_ptr<sim::SimBox> last = twin == Twin::BoxBackAfterTheWait ? back : twinBox;
  if (twin != Twin::AutomaticUpdatesOff) {
    ASSERT_TRUE(h.idleUntil([&] { return h.deviceOf(last) >= 0; }));
  }
  ASSERT_TRUE(h.idleUntil([&] { return h.deviceOf(back) >= 0 || !backInTime; }));
  ASSERT_TRUE(h.settle());
  // Their next status reports ask for nothing more.
  for (const auto& box : {back, twinBox})
    if (const int n = h.deviceOf(box); n >= 0)
      sendDeviceCommand(CommandCode::Refresh, 1.f / 127.f, n, 1, true, 0);
  ASSERT_TRUE(h.settle());

  const bool owed = twin == Twin::BeforeTheBoxIsBack;
  for (const auto& box : {updated, stays, twinBox, back}) {
    const bool gets = owed && box == back;
    EXPECT_EQ(EditorHarness::commands(*box, CommandCode::FactoryReset).size(), gets ? 1u : 0u)
        << h.bus().deviceIdOf(box);
    EXPECT_EQ(EditorHarness::commands(*box, CommandCode::SetDeviceColor).size(), gets ? 1u : 0u)
        << h.bus().deviceIdOf(box);
  }
  EXPECT_EQ(programmer->lastRunLeftWork(), told);
  EXPECT_FALSE(zd::returnAwaited());
  // The window shows the updated box back; where none is known to be it, it keeps the box it
  // showed meanwhile.
  EXPECT_EQ(chosenDeviceId(), h.bus().deviceIdOf(backInTime ? back : stays));
  if (told) {
    // The page says that the reset and the colour are left to do.
    const std::string text = firmwareErrorText(uint8_t(twin == Twin::AtTheSameRescan
                                                           ? FirmwareErrorCode::ReturnNotTold
                                                           : FirmwareErrorCode::ReturnNotSeen));
    ASSERT_TRUE(h.idleUntil([&] {
      const FirmwareUpdater* page = h.editor().firmwarePage;
      return page != nullptr && page->statusText() == text;
    }));
    DrawnTexts texts;
    h.frame()->invalid();
    h.idle();
    EXPECT_TRUE(texts.contains(text.substr(0, text.find('\n'))));
  }
}

std::vector<TwinCase> twinCases() {
  std::vector<TwinCase> cases;
  for (const bool standalone : {false, true})
    for (int twin = 0; twin <= int(Twin::AutomaticUpdatesOff); ++twin)
      cases.push_back({standalone, Twin(twin)});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, AutomaticUpdateBesideATwin,
                         ::testing::ValuesIn(twinCases()),
                         [](const ::testing::TestParamInfo<TwinCase>& info) {
                           return twinCaseName(info.param);
                         });

}  // namespace
}  // namespace zd::test
