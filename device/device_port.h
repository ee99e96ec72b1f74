// What the device model and the command path need of the open boxes: their number, identity and
// a way to write one report. By default this is the HID manager; tests and tools may put another
// port in its place.
#pragma once
#include <cstdint>
#include <string>

#include "device/box_number_key.h"

// What identifies an open box: its USB product id (the unit) and HID usage (the model).
struct DeviceIdentity {
  int productId = 0;
  int typeCode = 0;
};

// What tells one open box from every other, also from an identical one: its identity and the
// device id the bus gave it (a name never given to another device; empty when the port cannot
// tell boxes apart that way). Beside them, the USB port it stands on (empty when not known): the
// box keeps it across its restarts, into its bootloader and back, while it gets new device ids.
struct BoxAddress {
  DeviceIdentity identity;
  std::string deviceId;
  std::string port{};
};

// Whether two addresses name the same box.
inline bool sameBox(const BoxAddress& a, const BoxAddress& b) {
  return a.deviceId == b.deviceId && a.identity.productId == b.identity.productId &&
         a.identity.typeCode == b.identity.typeCode;
}

namespace zd {
// The whole target of a piece of work: the box by its address and the input of it (-1: none),
// taken together when the work begins and kept to its end. Every step of the work goes there,
// and its per-input changes into that input's jack of that box's own record.
struct WorkTarget {
  BoxAddress box;
  int input = -1;
};
}  // namespace zd

class DevicePort {
 public:
  virtual ~DevicePort() = default;
  // Boxes opened by the last rescan.
  virtual int openCount() = 0;
  // USB product id and HID usage (type code) of open box n; 0 when missing or closed.
  virtual int productIdOfDevice(int device) = 0;
  virtual int typeCodeOfDevice(int device) = 0;
  // Both of one box, read together: while another thread rebuilds the list of open boxes, two
  // separate look-ups may see two different boxes. The HID manager's port reads them under one
  // lock; a port whose boxes do not change meanwhile may keep this default.
  virtual DeviceIdentity identityOfDevice(int device) {
    return {productIdOfDevice(device), typeCodeOfDevice(device)};
  }
  // Writes one 64-byte report (report id 0 is prefixed by the port) to open box n; payload bytes
  // written, 0 on a time-out, -1 on an error. By number: only where the list cannot change (the
  // key); everywhere else a report goes to a device id (sendReportToDevice).
  virtual int sendReport(zd::BoxNumberKey, int device, const uint8_t* data, int length,
                         int timeoutMs) = 0;

  // The identity, device id and USB port of open box n, read together (empty when missing or
  // closed). A port that gives no device ids or USB ports leaves them empty.
  virtual BoxAddress addressOfDevice(int device) { return {identityOfDevice(device), {}}; }
  // The generation of the list of open boxes now (VL_HID_Packet::listGeneration): a report
  // stamped with an older one was read while its box's number may have been another box's. A
  // port whose boxes keep their numbers may keep this default.
  virtual uint64_t listGeneration() { return 0; }
  // The address of open box n in the list of this generation, read together with it: false (and
  // out left alone) once the list has changed since, as box n may be another box by then.
  virtual bool addressInGeneration(int device, uint64_t generation, BoxAddress& out) {
    if (listGeneration() != generation) return false;
    out = addressOfDevice(device);
    return true;
  }
  // The box that read a report as open box device under the list of this generation (the
  // packet's number and generation), wherever it stands now: device becomes its number now and
  // out its address. False (both left alone) when that box has left the bus, or the port cannot
  // tell (this default knows the list of now only).
  virtual bool addressOfReport(int& device, uint64_t generation, BoxAddress& out) {
    return addressInGeneration(device, generation, out);
  }
  // The number of the open box with this device id now; -1 when none has it (an empty id names
  // no box).
  virtual int deviceWithId(const std::string& deviceId) { return -1; }
  // Writes one report to the open box with this device id, wherever it stands in the list: the
  // box is found and written under one look at the list, so the report reaches that box or
  // none. As sendReport; -1 when no open box has the id.
  virtual int sendReportToDevice(const std::string& deviceId, const uint8_t* data, int length,
                                 int timeoutMs) {
    return -1;
  }
  // The same for a command that only stores one setting of the box (isPlainSetting, command.h):
  // where the port keeps reports waiting their turn, it may take the place of a waiting report of
  // the same setting, whose value it overwrites. A port that keeps none writes it as any report.
  virtual int sendSettingToDevice(const std::string& deviceId, const uint8_t* data, int length,
                                  int timeoutMs) {
    return sendReportToDevice(deviceId, data, length, timeoutMs);
  }
  // The same for a report that never outlives its send (the reboot command, by which a firmware
  // run judges the box): when the time-out passes before its turn came, it is withdrawn and never
  // written, and withdrawn says so; once under way, the send waits for the write's end. A port
  // that cannot withdraw a report leaves withdrawn false (it may have been written).
  virtual int sendReportOrWithdraw(const std::string& deviceId, const uint8_t* data, int length,
                                   int timeoutMs, bool& withdrawn) {
    withdrawn = false;
    return sendReportToDevice(deviceId, data, length, timeoutMs);
  }
};

// The installed port, or the HID manager's when none is installed.
DevicePort& devicePort();
// Installs a port; nullptr restores the HID manager. Install before any thread uses the port.
void setDevicePort(DevicePort* port);
