// The simulated bootloader itself: it takes well-formed block reports, refuses the others (the
// host's write fails, as on a bootloader that stalls the report), and leaves the bus on the start
// report, so that a worker test finding no refused report means the worker sent only well-formed
// ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "device/command.h"
#include "sim/sim_bootloader.h"
#include "sim/sim_bus.h"

namespace {

using zd::sim::Report;
using zd::sim::SimBootloader;

class SimBootloaderChecks : public ::testing::Test {
 protected:
  // Opens the bootloader as the worker would and writes one report (report id 0 first).
  int write(SimBootloader& loader, const Report& payload) {
    std::vector<zd::hid::InterfaceInfo> present;
    bus.enumerate(present);
    for (const auto& info : present) {
      if (info.productId != SimBootloader::kProductId) continue;
      auto handle = bus.open(info.path);
      if (!handle) return -1;
      Report report{0};
      report.insert(report.end(), payload.begin(), payload.end());
      return handle->write(report.data(), int(report.size()), 100);
    }
    return -1;
  }
  static Report block(size_t length, uint32_t address, int addressBytes, uint8_t fill) {
    Report r(length, fill);
    for (int i = 0; i < addressBytes; ++i) r[size_t(i)] = uint8_t(address >> (8 * i));
    if (addressBytes == 3)
      for (size_t i = 3; i < 64 && i < length; ++i) r[i] = 0;
    return r;
  }
  zd::sim::SimBus bus;
};

TEST_F(SimBootloaderChecks, SmallBlocks) {
  auto loader = SimBootloader::forTypeCode(513);
  loader->plugInto(bus);
  EXPECT_GT(write(*loader, block(130, 0x0080, 2, 0x11)), 0);
  EXPECT_GT(write(*loader, block(128, 0x7D80, 2, 0x22)), 0);  // the last block ends at 0x7E00
  EXPECT_LT(write(*loader, block(130, 0x7D80, 2, 0x33)), 0);  // past the code size: refused
  EXPECT_LT(write(*loader, block(130, 0x0040, 2, 0x44)), 0);  // not on a block: refused
  EXPECT_LT(write(*loader, block(129, 0x0100, 2, 0x55)), 0);  // wrong length: refused
  EXPECT_LT(write(*loader, block(130, 0x7E00, 2, 0x66)), 0);  // at the code size: refused
  EXPECT_EQ(loader->blockAddresses(), (std::vector<uint32_t>{0x0080, 0x7D80}));
  EXPECT_EQ(loader->rejectedReports(), 4);
  const auto flash = loader->flash();
  EXPECT_EQ(flash[0x0080], 0x11);
  EXPECT_EQ(flash[0x00FF], 0x11);
  EXPECT_EQ(flash[0x0100], 0xFF);
  EXPECT_EQ(flash[0x7DFD], 0x22);
  EXPECT_EQ(flash[0x0040], 0xFF);

  EXPECT_GT(write(*loader, Report{0xFF, 0xFF, 0xFF, 0, 0}), 0);
  EXPECT_TRUE(loader->started());
  EXPECT_EQ(loader->startReportLength(), 5u);
  EXPECT_TRUE(bus.devices().empty()) << "the new program runs: the bootloader is gone";
}

TEST_F(SimBootloaderChecks, HeaderBlocksAndTrouble) {
  auto loader = SimBootloader::forTypeCode(517);
  loader->plugInto(bus);
  EXPECT_GT(write(*loader, block(576, 0xF600, 3, 0x12)), 0);
  Report stray = block(576, 0x0200, 3, 0x34);
  stray[10] = 1;  // the header's spare bytes must be zero
  EXPECT_LT(write(*loader, stray), 0);
  EXPECT_LT(write(*loader, block(1088, 0x0400, 3, 0x56)), 0);  // a block of another size
  EXPECT_EQ(loader->blockAddresses(), (std::vector<uint32_t>{0xF600}));
  EXPECT_EQ(loader->rejectedReports(), 2);
  EXPECT_EQ(loader->flash()[0xF600], 0x12);

  loader->setTrouble(SimBootloader::Trouble::Fail, 2);
  EXPECT_GT(write(*loader, block(576, 0x0000, 3, 0x01)), 0);  // block 1 still goes in
  EXPECT_LT(write(*loader, block(576, 0x0200, 3, 0x02)), 0);
  // Without trouble the bootloader takes reports again.
  loader->setTrouble(SimBootloader::Trouble::None, 0);
  EXPECT_GT(write(*loader, block(576, 0x0200, 3, 0x02)), 0);
  EXPECT_EQ(loader->flash()[0x0200], 0x02);
  loader->setTrouble(SimBootloader::Trouble::Vanish, 2);
  EXPECT_TRUE(bus.devices().empty());
}

// Where the bus tells ports: a box restarts into its bootloader on the port it stood on, and the
// program the bootloader starts comes up there too; a box plugged in elsewhere stands on its own
// port, one plugged in without a port on none, and another box may take the port once it is free.
TEST_F(SimBootloaderChecks, TheBoxItsBootloaderAndItsReturnShareOnePort) {
  auto box = zd::sim::SimBox::make(2, 1);
  auto twin = zd::sim::SimBox::make(2, 1);
  auto loose = zd::sim::SimBox::make(2, 1);
  auto back = zd::sim::SimBox::make(2, 1);
  box->attach(&bus);
  bus.plug(box, "1-2");
  bus.plug(twin, "1-3");
  bus.plug(loose);
  auto loader = SimBootloader::forTypeCode(515);
  loader->appearOnReboot(*box, bus);
  loader->setStartedBox(back);
  const auto portsOnTheBus = [&] {
    std::vector<zd::hid::InterfaceInfo> present;
    bus.enumerate(present);
    std::vector<std::string> ports;
    for (const auto& info : present) ports.push_back(info.port);
    std::sort(ports.begin(), ports.end());
    return ports;
  };
  EXPECT_EQ(portsOnTheBus(), (std::vector<std::string>{"", "1-2", "1-3"}));

  auto handle = bus.open(bus.pathOf(box));
  ASSERT_NE(handle, nullptr);
  Report reboot{0};
  const Report64 command = buildCommandReport(uint8_t(CommandCode::RebootToBootloader), 0.0f, 0, 0);
  reboot.insert(reboot.end(), command.begin(), command.end());
  handle->write(reboot.data(), int(reboot.size()), 100);
  ASSERT_TRUE(box->leftBus());
  EXPECT_EQ(bus.portOf(loader), "1-2");
  EXPECT_EQ(box->lastPort(), "1-2") << "the port it left";
  EXPECT_EQ(bus.portOf(box), "");

  ASSERT_EQ(write(*loader, Report(130, 0xFF)), 131);  // the start report
  EXPECT_EQ(bus.portOf(back), "1-2");
  EXPECT_EQ(bus.portOf(twin), "1-3");
  EXPECT_EQ(portsOnTheBus(), (std::vector<std::string>{"", "1-2", "1-3"}));

  bus.unplug(back);
  auto next = zd::sim::SimBox::make(2, 1);
  bus.plug(next, "1-2");
  EXPECT_EQ(bus.portOf(next), "1-2");
}

}  // namespace
