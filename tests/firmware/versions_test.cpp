// Firmware versions: the comparison rule with its wildcards, up-to-date checks per type code,
// the version texts, and what a reported version switches.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "device/device_port.h"
#include "device/selection.h"
#include "firmware/firmware_state.h"
#include "firmware/firmware_versions.h"
#include "tests/support/box_numbers.h"

namespace {

// Feeds chosen versions through the global firmware record and a fake device port, and checks the
// answers and the global requests that follow. Each fixture test starts with box 0 chosen on a
// port whose type code is 0, meaning no box, until the test sets one. A test stores a version,
// either directly or as a box's report, before it asks anything, because the comparisons and texts
// read the stored record. This helper narrows each part to a signed byte, so 0x80 becomes -128 and
// 0xFF becomes -1.
FirmwareVersion v(int a, int b, int c, int d) {
  return FirmwareVersion{int8_t(a), int8_t(b), int8_t(c), int8_t(d)};
}

// One open box of a chosen type code as box 0.
class OneBoxPort : public DevicePort {
 public:
  // 0 stands for no box: the open count and product id then become 0 as well. With 516 the count
  // is 1 and index 0 answers 516, while other indexes still answer 0.
  int typeCode = 0;
  int openCount() override { return typeCode != 0 ? 1 : 0; }
  int productIdOfDevice(int device) override { return device == 0 && typeCode ? 0x0470 : 0; }
  int typeCodeOfDevice(int device) override { return device == 0 ? typeCode : 0; }
  int sendReport(zd::BoxNumberKey, int, const uint8_t*, int, int) override { return -1; }
};

class FirmwareVersions : public ::testing::Test {
 protected:
  void SetUp() override {
    // The selection and the port are process-wide, so whatever an earlier test chose is dropped
    // first; box 0 is chosen last, with this port already in place.
    resetDeviceSelection();
    setDevicePort(&port);
    chooseCurrentDevice(0);
  }
  void TearDown() override {
    // The port is a member of the fixture and dies with it, so the global pointer has to let go of
    // it here.
    setDevicePort(nullptr);
    resetDeviceSelection();
  }
  OneBoxPort port;
};

TEST_F(FirmwareVersions, ComparisonWithWildcards) {
  struct Case {
    FirmwareVersion current;
    int a, b, c, d;
    bool atLeast;
  };
  const Case cases[] = {
      {v(2, 7, 0, 0), 2, 7, -1, -1, true},
      {v(2, 8, 0, 0), 2, 7, -1, -1, true},
      {v(2, 6, 9, 9), 2, 7, -1, -1, false},
      {v(2, 7, 0, 0), 2, 7, 0, 1, false},
      {v(2, 7, 0, 1), 2, 7, 0, 1, true},
      {v(3, 0, 0, 0), 2, 9, 9, 9, true},
      {v(2, 8, 2, -5), 2, 8, 2, -1, true},  // the build is not looked at
      {v(2, 8, 1, 99), 2, 8, 2, -1, false},
      {v(0x80, 0, 0, 0), 2, 0, 0, 0, false},  // a major of 0x80 is -128
      {v(2, 0x80, 0, 0), 2, 0, 0, 0, false},
      {v(1, 0, 0, 0), 1, -1, -1, -1, true},
  };
  for (const Case& c : cases) {
    setCurrentFirmware(c.current);
    SCOPED_TRACE(::testing::Message() << int(c.current.major) << "." << int(c.current.minor) << "."
                                      << int(c.current.patch) << "." << int(c.current.build)
                                      << " vs " << c.a << "." << c.b << "." << c.c << "." << c.d);
    EXPECT_EQ(firmwareAtLeast(c.a, c.b, c.c, c.d), c.atLeast);
  }
}

TEST_F(FirmwareVersions, UpToDateByTypeCode) {
  struct Case {
    int typeCode;
    FirmwareVersion current;
    bool upToDate;
  };
  const Case cases[] = {
      {516, v(2, 9, 4, 6), true},   {516, v(2, 9, 4, 5), false},  {516, v(3, 0, 0, 0), true},
      {516, v(2, 10, 0, 0), true},  {513, v(2, 9, 1, 6), true},   {515, v(2, 9, 1, 6), false},
      {512, v(2, 9, 1, 5), false},  {525, v(2, 9, 4, 6), true},   {0, v(0, 0, 0, 0), true},
      {526, v(1, 0, 0, 0), true},   {526, v(0, -1, 0, 0), false},  // negative where it differs
      {0, v(0x80, 9, 9, 9), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typeCode);
    port.typeCode = c.typeCode;
    setCurrentFirmware(c.current);
    EXPECT_EQ(isDeviceFirmwareUpToDate(port.addressOfDevice(0)), c.upToDate);
  }
  // The index picks only the type code: a missing box compares against 0.0.0.0.
  port.typeCode = 516;
  setCurrentFirmware(v(2, 0, 0, 0));
  EXPECT_FALSE(isDeviceFirmwareUpToDate(port.addressOfDevice(0)));
  EXPECT_TRUE(isDeviceFirmwareUpToDate(port.addressOfDevice(2)));
}

TEST_F(FirmwareVersions, LatestVersions) {
  auto text = [](FirmwareVersion x) {
    // to_string takes the signed bytes as integers, so they come out as numbers and not as
    // characters.
    return std::to_string(x.major) + "." + std::to_string(x.minor) + "." + std::to_string(x.patch) +
           "." + std::to_string(x.build);
  };
  EXPECT_EQ(text(latestFirmwareVersion(512)), "2.9.1.6");
  EXPECT_EQ(text(latestFirmwareVersion(514)), "2.9.1.6");
  EXPECT_EQ(text(latestFirmwareVersion(515)), "2.9.4.6");
  EXPECT_EQ(text(latestFirmwareVersion(525)), "2.9.4.6");
  EXPECT_EQ(text(latestFirmwareVersion(511)), "0.0.0.0");
  EXPECT_EQ(text(latestFirmwareVersion(526)), "0.0.0.0");
  // Read from its highest byte down, the word holds 2, 9, 4 and 6.
  EXPECT_EQ(text(byteSwap32(0x02090406)), "2.9.4.6");
}

TEST_F(FirmwareVersions, Texts) {
  char buffer[256];
  setCurrentFirmware(v(2, 9, 4, 6));
  deviceFirmwareVersionText(buffer, false, sizeof buffer);
  EXPECT_STREQ(buffer, "Firmware 2.9.4.6");
  deviceFirmwareVersionText(buffer, true, sizeof buffer);
  EXPECT_STREQ(buffer, "2.9.4.6");
  // The parts print signed, as they are compared: 0x80 shows as -128 and 0xFF as -1.
  setCurrentFirmware(v(0x80, 0, 0, 0xFF));
  deviceFirmwareVersionText(buffer, false, sizeof buffer);
  EXPECT_STREQ(buffer, "Firmware -128.0.0.-1");
  latestFirmwareVersionText(buffer, 513, sizeof buffer);
  EXPECT_STREQ(buffer, "Latest Firmware: 2.9.1.6");
  latestFirmwareVersionText(buffer, 0, sizeof buffer);
  EXPECT_STREQ(buffer, "Latest Firmware: 0.0.0.0");
  programVersionText(buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "Version: 2.9.4 build 6");

  // A short buffer gets as much as fits, always terminated.
  std::memset(buffer, 'x', sizeof buffer);
  // The size counts the terminator: 8 leaves room for the seven letters of "Version" and the zero,
  // and the byte at index 8 must keep its 'x'.
  programVersionText(buffer, 8);
  EXPECT_STREQ(buffer, "Version");
  EXPECT_EQ(buffer[8], 'x');
  // A size of 1 has room for the terminator alone.
  deviceFirmwareVersionText(buffer, false, 1);
  EXPECT_STREQ(buffer, "");
  deviceFirmwareVersionText(nullptr, false, 16);  // nothing to write to
}

TEST_F(FirmwareVersions, ReportedVersionRequestsAndGates) {
  bool autoUpdate = false;
  // The query is a plain function pointer, so its lambda can capture nothing; it reaches the local
  // flag through this static pointer.
  static bool* flag = nullptr;
  flag = &autoUpdate;
  autoUpdateEnabledQuery = +[] { return *flag; };
  const auto report = [](FirmwareVersion version) {
    return applyFirmwareVersion(devicePort().addressOfDevice(0), 0x00010001, version.packed());
  };

  port.typeCode = 515;
  report(v(2, 3, 9, 9));
  EXPECT_EQ(firmwarePageRequest.load(), 1);
  EXPECT_EQ(currentHardwareWord(), 0x00010001u);
  EXPECT_EQ(currentFirmware().packed(), v(2, 3, 9, 9).packed());
  report(v(2, 4, 0, 0));
  EXPECT_EQ(firmwarePageRequest.load(), -1);

  // A box of type code 512 leaves the request alone.
  port.typeCode = 512;
  // 7 is neither of the values a report stores here (1 or -1), so finding it again shows that the
  // request was not touched.
  firmwarePageRequest = 7;
  report(v(2, 0, 0, 0));
  EXPECT_EQ(firmwarePageRequest.load(), 7);

  // With automatic updates, a box behind the latest asks for the page even from 2.4 on.
  port.typeCode = 515;
  autoUpdate = true;
  // A colour waiting to be sent shows the side effect: the report that asks for the update page
  // drops it to -1, while the up-to-date one leaves it at 3.
  pendingDeviceColour = 3;
  FirmwareVersionGates gates = report(v(2, 9, 4, 5));
  EXPECT_EQ(firmwarePageRequest.load(), 1);
  EXPECT_EQ(pendingDeviceColour.load(), -1);
  EXPECT_TRUE(gates.updateAvailable);
  pendingDeviceColour = 3;
  gates = report(v(2, 9, 4, 6));
  EXPECT_EQ(firmwarePageRequest.load(), -1);
  EXPECT_EQ(pendingDeviceColour.load(), 3);
  EXPECT_FALSE(gates.updateAvailable);
  autoUpdate = false;

  struct Case {
    FirmwareVersion version;
    bool routing, snapshots, more;
  };
  const Case cases[] = {
      {v(2, 3, 9, 9), false, false, false},    {v(2, 4, 0, 0), true, false, false},
      {v(2, 6, 9, 9), true, false, false},     {v(2, 7, 0, 0), true, true, false},
      {v(2, 8, 1, 99), true, true, false},     {v(2, 8, 2, 0), true, true, true},
      {v(0x80, 9, 9, 9), false, false, false},
  };
  const uint8_t extended[8] = {11, 0, 0x02, 0, 0, 0, 0, 0};  // configuration 11, model index 2
  // Set before the loop, so that the version alone decides whether MORE is shown.
  setCurrentStatusWords(extended);
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.version.minor));
    gates = report(c.version);
    EXPECT_EQ(gates.routingTabEnabled, c.routing);
    EXPECT_EQ(gates.snapshotTabEnabled, c.snapshots);
    EXPECT_EQ(gates.snapshotCaptureEnabled, c.snapshots);
    EXPECT_EQ(gates.leaveSnapshotPage, !c.snapshots);
    EXPECT_EQ(gates.moreButtonShown, c.more);
  }
  // MORE also needs configuration version 11 and model index 2.
  const uint8_t older[8] = {10, 0, 0x02, 0, 0, 0, 0, 0};
  setCurrentStatusWords(older);
  EXPECT_FALSE(report(v(2, 9, 0, 0)).moreButtonShown);
  const uint8_t oneInput[8] = {11, 0, 0x01, 0, 0, 0, 0, 0};
  setCurrentStatusWords(oneInput);
  // Here the configuration is 11 again, and model index 1 is what hides the button.
  EXPECT_FALSE(report(v(2, 9, 0, 0)).moreButtonShown);
}

TEST(FirmwareVersionKnown, NeedsMoreThanTheRecordDefault) {
  EXPECT_FALSE(firmwareVersionKnown(v(1, 0, 0, 0)));
  EXPECT_FALSE(firmwareVersionKnown(v(0, 0, 0, 9)));
  EXPECT_TRUE(firmwareVersionKnown(v(1, 1, 0, 0)));
  EXPECT_TRUE(firmwareVersionKnown(v(2, 9, 4, 6)));
}

}  // namespace
