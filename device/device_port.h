// What the device model and the command path need of the open boxes: their number, identity and
// a way to write one report. By default this is the HID manager; tests and tools may put another
// port in its place.
#pragma once
#include <cstdint>

class DevicePort {
 public:
  virtual ~DevicePort() = default;
  // Boxes opened by the last rescan.
  virtual int openCount() = 0;
  // USB product id and HID usage (type code) of open box n; 0 when missing or closed.
  virtual int productIdOfDevice(int device) = 0;
  virtual int typeCodeOfDevice(int device) = 0;
  // Writes one 64-byte report (report id 0 is prefixed by the port); payload bytes written, 0 on
  // a time-out, -1 on an error.
  virtual int sendReport(int device, const uint8_t* data, int length, int timeoutMs) = 0;
};

// The installed port, or the HID manager's when none is installed.
DevicePort& devicePort();
// Installs a port; nullptr restores the HID manager. Install before any thread uses the port.
void setDevicePort(DevicePort* port);
