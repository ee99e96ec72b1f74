// Probes of the USB port the hidraw backend reports for an interface, on fixture sysfs trees of
// devices that hang below a USB interface without standing on its port themselves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/hid/hidraw_bus.h"
#include "tests/support/temp_dir.h"

namespace {

// Vendor page 0xFF00, usage 1, 8 bits x 130 out: the descriptor of a ZD's bootloader.
const std::vector<uint8_t> kBoardDescriptor = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75,
                                               0x08, 0x96, 0x82, 0x00, 0x91, 0x02, 0xC0};

// A device whose HID bus is not USB (Bluetooth, I2C) stands on no USB port, also when the adapter
// it is reached through is a USB device: every device paired with one Bluetooth dongle, or behind
// one USB-to-I2C bridge, would otherwise share the adapter's port, and a board reached that way
// would count as standing where a box on that port stood.
TEST(HidrawPortProbe, ADeviceOnAnotherBusBehindAUsbAdapterStandsOnNoPort) {
  const struct {
    const char* name;
    const char* hidId;
    const char* below;  // below /sys/devices/pci0000:00/0000:00:14.0/usb1/
  } cases[] = {
      {"Bluetooth through a USB dongle", "0005:000016C0:00000478",
       "1-7/1-7:1.0/bluetooth/hci0/hci0:256/0005:16C0:0478.0010"},
      {"I2C behind a USB-to-I2C bridge", "0018:000016C0:00000478",
       "1-2/1-2:1.0/0003:10C4:EA90.0001/i2c-5/i2c-PNP0C50:00/0018:16C0:0478.0011"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zd::test::TempDir tree;
    const std::string folder = "sys/devices/pci0000:00/0000:00:14.0/usb1/" + std::string(c.below);
    tree.write(folder + "/uevent", "HID_ID=" + std::string(c.hidId) + "\n");
    tree.write(folder + "/report_descriptor",
               std::string(kBoardDescriptor.begin(), kBoardDescriptor.end()));
    std::filesystem::create_directories(tree.path() / "sys/class/hidraw/hidraw0");
    std::filesystem::create_directory_symlink(tree.path() / folder,
                                              tree.path() / "sys/class/hidraw/hidraw0/device");
    zd::hid::HidrawBus bus(tree.str() + "/sys/class/hidraw", "/dev",
                           [](const std::string&) { return -1; });
    std::vector<zd::hid::InterfaceInfo> found;
    ASSERT_TRUE(bus.enumerate(found));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].port, "") << "named the adapter's USB port";
  }
}

}  // namespace
