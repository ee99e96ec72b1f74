// The hidraw backend on a fixture sysfs tree, with socket pairs standing in for /dev/hidrawN.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "device/hid_platform.h"
#include "platform/hid/hidraw_bus.h"
#include "tests/support/sim_hid_rig.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_limit.h"

using zd::hid::DescriptorInfo;
using zd::hid::HidrawBus;
using zd::hid::InterfaceInfo;

namespace {

using Bytes = std::vector<uint8_t>;

// Vendor page 0xFFAB written as a 2-byte item, usage 0x0200, 64-byte in and out reports.
const Bytes kBoxDescriptor = {0x06, 0xAB, 0xFF, 0x0A, 0x00, 0x02, 0xA1, 0x01, 0x75,
                              0x08, 0x95, 0x40, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x09,
                              0x01, 0x81, 0x02, 0x09, 0x02, 0x91, 0x02, 0xC0};
// A keyboard: generic desktop page, usage 6.
const Bytes kKeyboardDescriptor = {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x05, 0x07, 0x19, 0xE0,
                                   0x29, 0xE7, 0x75, 0x01, 0x95, 0x08, 0x81, 0x02, 0xC0};
// A 4-byte usage carrying its page (0xFFAB:0x0205), and report ids.
const Bytes kNumberedDescriptor = {0x0B, 0x05, 0x02, 0xAB, 0xFF, 0xA1, 0x01, 0x85, 0x01,
                                   0x75, 0x08, 0x95, 0x40, 0x09, 0x01, 0x81, 0x02, 0xC0};

TEST(HidrawDescriptor, FindsTheTopLevelUsage) {
  struct Case {
    const char* name;
    Bytes bytes;
    bool ok;
    int page, usage;
    bool numbered;
  };
  const Case cases[] = {
      {"vendor page as 2-byte item", kBoxDescriptor, true, 0xFFAB, 0x0200, false},
      {"keyboard", kKeyboardDescriptor, true, 0x0001, 0x0006, false},
      {"4-byte usage with its page", kNumberedDescriptor, true, 0xFFAB, 0x0205, true},
      {"page after the usage applies at the collection",
       {0x09, 0x02, 0x05, 0x01, 0xA1, 0x01, 0xC0},
       true,
       0x0001,
       0x0002,
       false},
      {"long item skipped",
       {0xFE, 0x02, 0x10, 0xAA, 0xBB, 0x06, 0xAB, 0xFF, 0x09, 0x05, 0xA1, 0x01, 0xC0},
       true,
       0xFFAB,
       0x0005,
       false},
      {"push and pop keep the page",
       {0x05, 0x0C, 0xA4, 0x05, 0x01, 0xB4, 0x09, 0x01, 0xA1, 0x01, 0xC0},
       true,
       0x000C,
       0x0001,
       false},
      {"first collection wins",
       {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x09, 0x01, 0xA1, 0x00, 0xC0, 0xC0, 0x09, 0x06, 0xA1,
        0x01, 0xC0},
       true,
       0x0001,
       0x0002,
       false},
      {"a main item ends the usage before it",
       {0x0B, 0x05, 0x02, 0xAB, 0xFF, 0x81, 0x02, 0x05, 0x01, 0xA1, 0x01, 0xC0},
       true,
       0x0001,
       0x0000,
       false},
      {"item cut short", {0x06, 0xAB}, false, 0, 0, false},
      {"long item cut short", {0xFE, 0x10, 0x00, 0x01}, false, 0, 0, false},
      {"empty", {}, true, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DescriptorInfo info;
    EXPECT_EQ(zd::hid::parseReportDescriptor(c.bytes.data(), c.bytes.size(), info), c.ok);
    EXPECT_EQ(info.usagePage, c.page);
    EXPECT_EQ(info.usage, c.usage);
    EXPECT_EQ(info.numberedReports, c.numbered);
  }
}

// The longest output report an interface declares, without its id: what tells a bootloader's
// flash geometry (its block report length).
TEST(HidrawDescriptor, FindsTheLongestOutputReport) {
  struct Case {
    const char* name;
    Bytes bytes;
    int outputBytes;
  };
  const Case cases[] = {
      {"a box: 64 bytes in and out", kBoxDescriptor, 64},
      {"no output report", kKeyboardDescriptor, 0},
      // Vendor page 0xFF00, usage 1: 8 bits x 130 out.
      {"a block report of 130 bytes",
       {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75, 0x08, 0x96, 0x82, 0x00, 0x91, 0x02, 0xC0},
       130},
      // Two output items add up: 64 bytes of header and 1024 of data.
      {"a header and its data",
       {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x40, 0x91, 0x02, 0x96, 0x00,
        0x04, 0x91, 0x02, 0xC0},
       1088},
      // Report 1 has 64 bytes out, report 2 only 10: the longest counts.
      {"numbered reports",
       {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75, 0x08, 0x85, 0x01,
        0x95, 0x40, 0x91, 0x02, 0x85, 0x02, 0x95, 0x0A, 0x91, 0x02, 0xC0},
       64},
      // A pushed report size comes back with the pop: 8 bits x 4, then 1 bit x 8 (one byte).
      {"push and pop keep the report size",
       {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x04, 0xA4,
        0x75, 0x01, 0xB4, 0x91, 0x02, 0x75, 0x01, 0x95, 0x08, 0x91, 0x02, 0xC0},
       5},
      // A last byte that is only partly used counts whole: 1 bit x 12 is 2 bytes.
      {"twelve one-bit outputs",
       {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75, 0x01, 0x95, 0x0C, 0x91, 0x02, 0xC0},
       2},
      // An input report is not an output report.
      {"input only",
       {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x40, 0x81, 0x02, 0xC0},
       0},
      // Huge sizes do not wrap.
      {"a huge report",
       {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x77, 0xFF, 0xFF, 0xFF,
        0xFF, 0x97, 0xFF, 0xFF, 0xFF, 0xFF, 0x91, 0x02, 0x91, 0x02, 0xC0},
       1 << 30},
      {"cut short after an output item",
       {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x20, 0x91, 0x02, 0x06, 0xAB},
       32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DescriptorInfo info;
    zd::hid::parseReportDescriptor(c.bytes.data(), c.bytes.size(), info);
    EXPECT_EQ(info.outputReportBytes, c.outputBytes);
  }
}

TEST(HidrawUevent, ReadsHidId) {
  int bus = 0, vendor = 0, product = 0;
  EXPECT_TRUE(
      zd::hid::parseHidId("DRIVER=hid-generic\nHID_ID=0003:000016C0:00000486\n"
                          "HID_NAME=Velmoor box\n",
                          bus, vendor, product));
  EXPECT_EQ(bus, 3);
  EXPECT_EQ(vendor, 0x16C0);
  EXPECT_EQ(product, 0x0486);
  const char* bad[] = {"HID_NAME=x\n",
                       "HID_ID=0003:16C0\n",
                       "HID_ID=0003:0000ZZZZ:00000486\n",
                       "HID_ID=0003::00000486\n",
                       "HID_ID=0003:000116C0:00000486\n",
                       "XHID_ID=0003:000016C0:00000486\n"};
  for (const char* text : bad)
    EXPECT_FALSE(zd::hid::parseHidId(text, bus, vendor, product)) << text;
}

// A descriptor that polls ready while nothing can be read from it: a UDP socket on the loopback
// whose datagram a port refused, with the refusal left in its error queue, which no read takes.
// When sender is given, it gets a socket whose datagrams the descriptor receives. -1 when none
// could be made.
int stuckDescriptor(int* sender = nullptr) {
  // A port that nobody listens on: one bound and let go again.
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  sockaddr_in self = to;
  socklen_t size = sizeof to;
  const int probe = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (probe < 0) return -1;
  const bool named = bind(probe, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0 &&
                     getsockname(probe, reinterpret_cast<sockaddr*>(&to), &size) == 0;
  ::close(probe);
  if (!named) return -1;
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  const int on = 1;
  const char byte = 0;
  pollfd p{fd, POLLIN, 0};
  char got;
  // Not connected, so that it takes datagrams from any port. The refusal comes as the socket's
  // error, which the first read takes, and in its queue.
  size = sizeof self;
  bool stuck = setsockopt(fd, IPPROTO_IP, IP_RECVERR, &on, sizeof on) == 0 &&
               bind(fd, reinterpret_cast<const sockaddr*>(&self), sizeof self) == 0 &&
               getsockname(fd, reinterpret_cast<sockaddr*>(&self), &size) == 0 &&
               sendto(fd, &byte, 1, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 1 &&
               poll(&p, 1, 10000) == 1 && (p.revents & POLLERR) && recv(fd, &got, 1, 0) < 0 &&
               errno == ECONNREFUSED && poll(&p, 1, 0) == 1;
  if (stuck && sender) {
    *sender = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    stuck = *sender >= 0 &&
            connect(*sender, reinterpret_cast<const sockaddr*>(&self), sizeof self) == 0;
    if (!stuck && *sender >= 0) ::close(*sender);
  }
  if (stuck) return fd;
  ::close(fd);
  return -1;
}

// A sysfs tree and socket pairs in place of the device nodes.
class HidrawFixture : public ::testing::Test {
 protected:
  void addNode(const std::string& name, const std::string& hidId, const Bytes& descriptor) {
    tree.write("sys/" + name + "/device/uevent", "DRIVER=hid-generic\nHID_ID=" + hidId + "\n");
    tree.write("sys/" + name + "/device/report_descriptor",
               std::string(descriptor.begin(), descriptor.end()));
  }
  HidrawBus makeBus() {
    return HidrawBus(tree.str() + "/sys", "/dev", [this](const std::string& path) {
      int fds[2];
      if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, fds) != 0) return -1;
      peers[path] = fds[1];
      nodes[path] = fds[0];
      return fds[0];
    });
  }
  // The manager on the bus with the boxes' filter, after its first rescan.
  static void openBoxes(HID_Platform& hid, HidrawBus& bus) {
    hid.setBus(&bus);
    installZandrelFilter(hid);
    hid.pollDevices();
  }
  // The manager's I/O loop on its thread, with the recorder hearing its packets and events; no
  // rescan comes while the test runs. The caller stops the loop and clears the callbacks.
  static std::thread startLoop(HID_Platform& hid) {
    hid.rescanRequested = 0;
    hid.autoRescan = 1;
    const HID_Platform::RescanClock hourly{3600000, 3600000};
    hid.setRescanClock(hourly);
    zd::test::HidRecorder::instance().reset();
    hid.packetCallback = &zd::test::HidRecorder::onPacket;
    hid.deviceEventCallback = &zd::test::HidRecorder::onEvent;
    return std::thread([&hid] { hid.hidIoThreadLoop(); });
  }
  void TearDown() override {
    for (auto& [path, fd] : peers) ::close(fd);
  }
  zd::test::TempDir tree;
  std::map<std::string, int> peers;  // the box's end of each opened node
  std::map<std::string, int> nodes;  // the editor's end, owned by the handle
};

TEST_F(HidrawFixture, EnumeratesNodesInNumberOrder) {
  addNode("hidraw10", "0003:000016C0:00000471", kNumberedDescriptor);
  addNode("hidraw2", "0003:000016C0:00000486", kBoxDescriptor);
  addNode("hidraw0", "0003:0000046D:0000C31C", kKeyboardDescriptor);
  addNode("hidraw3", "0003:000016C0:00000486", {});                            // no collection
  tree.write("sys/hidraw4/device/uevent", "HID_ID=0003:000016C0:00000486\n");  // no descriptor
  addNode("hidrawX", "0003:000016C0:00000486", kBoxDescriptor);                // not a node name
  auto bus = makeBus();
  std::vector<InterfaceInfo> found;
  ASSERT_TRUE(bus.enumerate(found));
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].path, "/dev/hidraw0");
  EXPECT_EQ(found[0].usagePage, 0x0001);
  EXPECT_EQ(found[1].path, "/dev/hidraw2");
  EXPECT_EQ(found[1].vendorId, 0x16C0);
  EXPECT_EQ(found[1].productId, 0x0486);
  EXPECT_EQ(found[1].usagePage, 0xFFAB);
  EXPECT_EQ(found[1].usage, 0x0200);
  EXPECT_EQ(found[1].outputReportBytes, 64);
  EXPECT_EQ(found[0].outputReportBytes, 0);
  EXPECT_EQ(found[2].path, "/dev/hidraw10");
  EXPECT_EQ(found[2].usage, 0x0205);

  HidrawBus missing(tree.str() + "/nothing");
  EXPECT_FALSE(missing.enumerate(found));
  // Only <devRoot>/hidrawN paths open.
  EXPECT_EQ(bus.open("/dev/../etc/passwd"), nullptr);
  EXPECT_EQ(bus.open("/tmp/hidraw2"), nullptr);
  EXPECT_TRUE(peers.empty());
}

// A node's device id is the sysfs device its "device" link points at. The kernel gives the node's
// number to the next device that comes, never that device's name: the same path then has another
// id, and opening the device that left finds nothing while the path still opens.
TEST_F(HidrawFixture, DeviceIdsAreTheSysfsDevicesBehindTheNodes) {
  const auto device = [&](const std::string& name) {
    tree.write("sys/devices/" + name + "/uevent", "HID_ID=0003:000016C0:00000478\n");
    tree.write("sys/devices/" + name + "/report_descriptor",
               std::string(kBoxDescriptor.begin(), kBoxDescriptor.end()));
    return tree.path() / "sys/devices" / name;
  };
  std::filesystem::create_directories(tree.path() / "sys/hidraw3");
  const auto link = tree.path() / "sys/hidraw3/device";
  std::filesystem::create_directory_symlink(device("0003:16C0:0478.0001"), link);
  auto bus = makeBus();
  std::vector<InterfaceInfo> first;
  ASSERT_TRUE(bus.enumerate(first));
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].path, "/dev/hidraw3");
  EXPECT_EQ(first[0].deviceId,
            std::filesystem::canonical(tree.path() / "sys/devices/0003:16C0:0478.0001").string());

  std::filesystem::remove(link);  // the device leaves; the next one takes its node
  std::filesystem::create_directory_symlink(device("0003:16C0:0478.0002"), link);
  std::vector<InterfaceInfo> second;
  ASSERT_TRUE(bus.enumerate(second));
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].path, first[0].path);
  EXPECT_NE(second[0].deviceId, first[0].deviceId);
  EXPECT_EQ(bus.openDevice(first[0]), nullptr);
  EXPECT_NE(bus.openDevice(second[0]), nullptr);
  EXPECT_NE(bus.open(first[0].path), nullptr);
}

// The USB port a HID device stands on is named in its sysfs path by the USB interface above it;
// a device on no USB port (a virtual one, another bus) has none.
TEST(HidrawPort, IsTheUsbDeviceOfTheInterfaceAboveTheHidDevice) {
  const struct {
    const char* path;
    const char* port;
  } cases[] = {
      {"/sys/devices/pci0000:00/0000:00:14.0/usb1/1-4/1-4:1.0/0003:16C0:0486.0003", "1-4"},
      {"/sys/devices/pci0000:00/0000:00:14.0/usb1/1-4/1-4.2/1-4.2:1.0/0003:16C0:0478.0007",
       "1-4.2"},
      {"/sys/devices/pci0000:00/0000:00:1d.0/usb12/12-1/12-1.3/12-1.3.4/12-1.3.4:1.2/"
       "0003:16C0:0471.00A1",
       "12-1.3.4"},
      {"/sys/devices/virtual/misc/uhid/0003:16C0:0486.0009", ""},
      {"/sys/devices/platform/serial8250/tty/ttyS0/hci0/hci0:1/0005:046D:B01A.000B", ""},
      {"/sys/devices/pci0000:00/0000:00:14.0/usb1/1-4/1-4:x.0/0003:16C0:0486.0003", ""},
      {"/sys/devices/pci0000:00/0000:00:14.0/usb1/1-/1-:1.0/0003:16C0:0486.0003", ""},
      {"/sys/devices/pci0000:00/0000:00:14.0/usb1/1-4./1-4.:1.0/0003:16C0:0486.0003", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(zd::hid::usbPortOfDevicePath(c.path), c.port) << c.path;
}

// Enumeration reports the port of each node's device, and the manager keeps it with the box.
TEST_F(HidrawFixture, EachInterfaceStandsOnTheUsbPortItsDevicePathNames) {
  const auto device = [&](const std::string& place, const std::string& name,
                          const std::string& node) {
    const std::string folder = "sys/devices/pci0000:00/0000:00:14.0/usb1/" + place + "/" + name;
    tree.write(folder + "/uevent", "HID_ID=0003:000016C0:00000486\n");
    tree.write(folder + "/report_descriptor",
               std::string(kBoxDescriptor.begin(), kBoxDescriptor.end()));
    std::filesystem::create_directories(tree.path() / "sys" / node);
    std::filesystem::create_directory_symlink(tree.path() / folder,
                                              tree.path() / "sys" / node / "device");
  };
  device("1-4/1-4.2/1-4.2:1.0", "0003:16C0:0486.0001", "hidraw0");
  device("1-5/1-5:1.0", "0003:16C0:0486.0002", "hidraw1");
  auto bus = makeBus();
  std::vector<InterfaceInfo> found;
  ASSERT_TRUE(bus.enumerate(found));
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].port, "1-4.2");
  EXPECT_EQ(found[1].port, "1-5");

  HID_Platform hid;
  openBoxes(hid, bus);
  ASSERT_EQ(hid.openCount.load(), 2);
  for (int n = 0; n < 2; ++n) {
    int productId = 0, usage = 0;
    std::string id, port;
    ASSERT_TRUE(hid.addressOfDevice(n, productId, usage, id, &port));
    EXPECT_EQ(port, found[size_t(n)].port);
    EXPECT_EQ(id, found[size_t(n)].deviceId);
  }
}

TEST_F(HidrawFixture, ManagerOpensMatchingBoxesAndMovesReports) {
  addNode("hidraw0", "0003:0000046D:0000C31C", kKeyboardDescriptor);
  addNode("hidraw1", "0003:000016C0:00000486", kBoxDescriptor);
  addNode("hidraw5", "0003:000016C0:00000471", kNumberedDescriptor);
  auto bus = makeBus();
  HID_Platform hid;
  openBoxes(hid, bus);
  ASSERT_EQ(hid.openCount.load(), 2);
  EXPECT_EQ(hid.typeCodeOfDevice(0), 0x0200);
  EXPECT_EQ(hid.typeCodeOfDevice(1), 0x0205);
  const int box0 = peers.at("/dev/hidraw1");
  const int box1 = peers.at("/dev/hidraw5");

  // Unnumbered reports: the node gives the payload alone.
  Bytes in(64);
  for (int i = 0; i < 64; ++i) in[size_t(i)] = uint8_t(i + 1);
  ASSERT_EQ(::write(box0, in.data(), in.size()), 64);
  uint8_t buf[64] = {};
  EXPECT_EQ(hid.receiveReport(0, buf, 64, 1000), 64);
  EXPECT_EQ(Bytes(buf, buf + 64), in);
  // Numbered reports: the node gives the id first.
  Bytes numbered = {0x01, 0x81, 0x02};
  ASSERT_EQ(::write(box1, numbered.data(), numbered.size()), 3);
  EXPECT_EQ(hid.receiveReport(1, buf, 64, 1000), 2);
  EXPECT_EQ(buf[0], 0x81);
  EXPECT_EQ(buf[1], 0x02);

  // Writes carry report id 0 first.
  const uint8_t cmd[64] = {78, 1, 0, 1};
  EXPECT_EQ(hid.sendReport(zd::test::boxNumberKey(), 0, cmd, 64, 1000), 64);
  uint8_t wire[128];
  ASSERT_EQ(::read(box0, wire, sizeof wire), 65);
  EXPECT_EQ(wire[0], 0);
  EXPECT_EQ(Bytes(wire + 1, wire + 65), Bytes(cmd, cmd + 64));

  // A box that hangs up fails its read.
  ::close(box0);
  peers.erase("/dev/hidraw1");
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(hid.receiveReport(0, buf, 64, 1000), -1);
  EXPECT_EQ(::testing::internal::GetCapturedStdout().rfind("err ", 0), 0u);
}

TEST_F(HidrawFixture, ReadTimesOutAndCancelReleasesABlockedRead) {
  int fds[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, fds), 0);
  peers["pair"] = fds[1];
  auto handle = zd::hid::makeFdHandle(fds[0], false);
  uint8_t buf[65];
  EXPECT_EQ(handle->read(buf, 65, 5), 0);
  // A cancel with no transfer running does not cut the next one short.
  handle->cancel();
  const uint8_t report[64] = {0x8F};
  std::thread box([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    (void)::write(fds[1], report, sizeof report);
  });
  EXPECT_EQ(handle->read(buf, 65, 10000), 65);
  box.join();
  EXPECT_EQ(buf[0], 0);
  EXPECT_EQ(buf[1], 0x8F);

  std::atomic<int> result{99};
  std::thread reader([&] { result = handle->read(buf, 65, 60000); });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Keep cancelling until the reader has returned (it may not have started waiting yet).
  while (result == 99) {
    handle->cancel();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  reader.join();
  EXPECT_EQ(result, 0);
}

// A node opened non-blocking that cannot take a report waits for room up to the time-out.
TEST_F(HidrawFixture, WriteTimeoutReturnsZeroAndTheNextWriteIsClean) {
  int fds[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK, 0, fds), 0);
  peers["pair"] = fds[1];
  auto handle = zd::hid::makeFdHandle(fds[0], false);
  // Fill the socket until the box stops taking reports.
  uint8_t filler[65] = {0, 0xFF};
  int queued = 0;
  while (::send(fds[0], filler, sizeof filler, MSG_DONTWAIT) == 65) ++queued;
  ASSERT_GT(queued, 0);
  uint8_t first[65] = {0, 1, 2, 3};
  EXPECT_EQ(handle->write(first, 65, 10), 0);
  // The box reads everything queued; the timed-out report never reached it.
  uint8_t wire[128];
  for (int i = 0; i < queued; ++i) {
    ASSERT_EQ(::recv(fds[1], wire, sizeof wire, 0), 65);
    ASSERT_EQ(wire[1], 0xFF);
  }
  uint8_t second[65] = {0, 4, 5, 6};
  EXPECT_EQ(handle->write(second, 65, 1000), 65);
  ASSERT_EQ(::recv(fds[1], wire, sizeof wire, 0), 65);
  EXPECT_EQ(Bytes(wire, wire + 65), Bytes(second, second + 65));
  EXPECT_EQ(::recv(fds[1], wire, sizeof wire, MSG_DONTWAIT), -1);  // nothing else arrived
}

// A box that stops taking reports: like a hidraw write, a write to the stand-in then blocks in
// the kernel, beyond any time-out and out of reach of a cancel. Sends still return 0 at their
// time-out, the window is never held; once the box reads again, what was already in the kernel
// arrives, and what gave up behind it follows in its turn, before the next send's report.
TEST_F(HidrawFixture, SendsReturnAtTheirTimeoutWhileTheBoxTakesNothing) {
  addNode("hidraw1", "0003:000016C0:00000486", kBoxDescriptor);
  auto bus = makeBus();
  HID_Platform hid;
  openBoxes(hid, bus);
  ASSERT_EQ(hid.openCount.load(), 1);
  const int box = peers.at("/dev/hidraw1");
  // The box stops reading: its node fills up.
  uint8_t filler[65] = {0, 0xFF};
  int queued = 0;
  while (::send(nodes.at("/dev/hidraw1"), filler, sizeof filler, MSG_DONTWAIT) == 65) ++queued;
  ASSERT_GT(queued, 0);

  std::atomic<int> first{99}, second{99};
  std::thread window([&] {
    uint8_t cmd[64] = {1};
    first = hid.sendReport(zd::test::boxNumberKey(), 0, cmd, 64, 15);
    cmd[0] = 2;
    second = hid.sendReport(zd::test::boxNumberKey(), 0, cmd, 64, 15);
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (second == 99 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(first, 0) << "the send waited for the box";
  EXPECT_EQ(second, 0);

  // The box reads again.
  uint8_t wire[128];
  for (int i = 0; i < queued; ++i) ASSERT_EQ(::recv(box, wire, sizeof wire, 0), 65);
  window.join();
  const uint8_t third[64] = {3};
  EXPECT_EQ(hid.sendReport(zd::test::boxNumberKey(), 0, third, 64, 10000), 64);
  ASSERT_EQ(::recv(box, wire, sizeof wire, 0), 65);
  EXPECT_EQ(wire[1], 1);  // in the kernel when its send gave up
  ASSERT_EQ(::recv(box, wire, sizeof wire, 0), 65);
  EXPECT_EQ(wire[1], 2);  // behind it when its send gave up
  ASSERT_EQ(::recv(box, wire, sizeof wire, 0), 65);
  EXPECT_EQ(wire[1], 3);
  EXPECT_EQ(::recv(box, wire, sizeof wire, MSG_DONTWAIT), -1);
  hid.free_all_hid();
}

// The I/O loop sleeps on the device nodes themselves: a report on any node is delivered as soon as
// it comes, and a node that hangs up wakes the loop, which drops the box and announces it.
TEST_F(HidrawFixture, TheLoopWaitsOnEveryNode) {
  addNode("hidraw1", "0003:000016C0:00000486", kBoxDescriptor);
  addNode("hidraw5", "0003:000016C0:00000471", kNumberedDescriptor);
  auto bus = makeBus();
  HID_Platform hid;
  openBoxes(hid, bus);  // here, so that the loop opens no node while the test reads the maps
  ASSERT_EQ(hid.openCount.load(), 2);
  zd::test::HidRecorder& recorder = zd::test::HidRecorder::instance();
  std::thread io = startLoop(hid);
  ASSERT_TRUE(recorder.waitForEvent(DeviceEvent::IoThreadStarted));

  const Bytes numbered = {0x01, 0x90, 0x05};
  ASSERT_EQ(::write(peers.at("/dev/hidraw5"), numbered.data(), numbered.size()), 3);
  ASSERT_TRUE(recorder.waitForPackets(1));
  EXPECT_EQ(recorder.packets()[0].device, 1);
  EXPECT_EQ(recorder.packets()[0].data[0], 0x90);
  EXPECT_EQ(recorder.packets()[0].data[1], 0x05);

  ::testing::internal::CaptureStdout();  // the failed read's error line
  ::close(peers.at("/dev/hidraw1"));
  peers.erase("/dev/hidraw1");
  EXPECT_TRUE(recorder.waitForEvent(DeviceEvent::DeviceLost));
  hid.stopRequested = 1;
  io.join();
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(hid.openCount.load(), 1);
  EXPECT_EQ(hid.typeCodeOfDevice(0), 0x0205);
  hid.packetCallback = nullptr;
  hid.deviceEventCallback = nullptr;
  hid.free_all_hid();
}

// A node that polls ready while nothing can be read (hidraw does not do this today): a read keeps
// its time-out whatever the node says, and a node that stays so fails its reads, so that the
// I/O loop drops the box rather than spinning on it with the read lock held.
TEST_F(HidrawFixture, ANodeReadyWithNothingToReadKeepsTheTimeOutAndIsDropped) {
  {
    const int fd = stuckDescriptor();
    ASSERT_GE(fd, 0) << "no descriptor that polls ready with nothing to read";
    auto handle = zd::hid::makeFdHandle(fd, false);
    std::atomic<int> first{99}, second{99}, error{0};
    std::thread reader([&] {
      uint8_t buf[65];
      first = handle->read(buf, 65, 0);
      second = handle->read(buf, 65, 60000);
      error = errno;
    });
    // A reader that spins on the node is ended by a shutdown, so that the test ends.
    const bool returned = zd::test::HidRecorder::waitUntil([&] { return second != 99; }, 10000);
    if (!returned) handle->shutdown();
    reader.join();
    EXPECT_TRUE(returned) << "the read spun on the node past its time-out";
    EXPECT_EQ(first, 0) << "a time-out of 0";
    EXPECT_EQ(second, -1);
    EXPECT_EQ(error, EIO);
  }

  addNode("hidraw1", "0003:000016C0:00000486", kBoxDescriptor);
  HidrawBus bus(tree.str() + "/sys", "/dev", [](const std::string&) { return stuckDescriptor(); });
  HID_Platform hid;
  openBoxes(hid, bus);
  ASSERT_EQ(hid.openCount.load(), 1);
  zd::test::HidRecorder& recorder = zd::test::HidRecorder::instance();
  ::testing::internal::CaptureStdout();  // the failed read's error line
  std::thread io = startLoop(hid);
  const bool dropped = recorder.waitForEvent(DeviceEvent::DeviceLost, 1, zd::test::kStateWaitMs);
  // A loop that spins on the node is let go by closing the box, so that the test ends.
  if (!dropped) hid.free_all_hid();
  hid.stopRequested = 1;
  io.join();
  ::testing::internal::GetCapturedStdout();
  EXPECT_TRUE(dropped) << "the loop kept reading the node";
  EXPECT_EQ(hid.openCount.load(), 0);
  EXPECT_FALSE(hid.isDeviceOpen(0));
  hid.packetCallback = nullptr;
  hid.deviceEventCallback = nullptr;
  hid.free_all_hid();
}

// A node that is ready with nothing to read now and then is no broken node: one that delivers a
// report after a run of such reads stays open, the report arrives, and the run counts anew.
TEST_F(HidrawFixture, ANodeReadyWithNothingToReadForAWhileThenDeliversStaysOpen) {
  int sender = -1;
  const int fd = stuckDescriptor(&sender);
  ASSERT_GE(fd, 0) << "no descriptor that polls ready with nothing to read";
  auto handle = zd::hid::makeFdHandle(fd, false);
  uint8_t buf[65] = {};
  const auto emptyReads = [&](const char* when) {
    // A read with a time-out of 0 finds the node ready, and nothing to read, once.
    for (int i = 1; i <= 50; ++i) ASSERT_EQ(handle->read(buf, 65, 0), 0) << when << " read " << i;
  };
  ASSERT_NO_FATAL_FAILURE(emptyReads("before the report:"));
  const Bytes report = {0x21, 0x40, 0x7F};
  ASSERT_EQ(send(sender, report.data(), report.size(), 0), ssize_t(report.size()));
  // Read only once the report is queued, so that the read does not count more empty ones.
  ASSERT_TRUE(zd::test::HidRecorder::waitUntil([&] {
    int queued = 0;
    return ioctl(fd, FIONREAD, &queued) == 0 && queued > 0;
  }));
  ASSERT_EQ(handle->read(buf, 65, 10000), 4) << "errno " << errno;
  EXPECT_EQ(Bytes(buf, buf + 4), (Bytes{0, 0x21, 0x40, 0x7F}));
  ASSERT_NO_FATAL_FAILURE(emptyReads("after the report:"));
  ::close(sender);
}

}  // namespace
