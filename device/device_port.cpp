/*
 * Gives the device model and the command path their one way to the open boxes: an installed port,
 * or else an adapter that forwards its calls to the HID manager. The adapter keeps no state, so
 * two calls in a row may see different lists of boxes. The port in use is one atomic pointer, read
 * afresh at each devicePort() call.
 */
#include "device/device_port.h"

#include <atomic>
#include <utility>

#include "device/hid_platform.h"

namespace {

class HidManagerPort final : public DevicePort {
 public:
  // The manager's counter, not the length of its list: it is set to 0 when the expected box
  // arrives during an update, while deviceWithId still finds the boxes.
  int openCount() override { return hidManager().openCount.load(); }
  int productIdOfDevice(int device) override { return hidManager().productIdOfDevice(device); }
  int typeCodeOfDevice(int device) override { return hidManager().typeCodeOfDevice(device); }
  DeviceIdentity identityOfDevice(int device) override {
    DeviceIdentity identity;
    // The result can be dropped: for a missing or closed box the manager writes 0 to both fields.
    hidManager().identityOfDevice(device, identity.productId, identity.typeCode);
    return identity;
  }
  int sendReport(zd::BoxNumberKey key, int device, const uint8_t* data, int length,
                 int timeoutMs) override {
    return hidManager().sendReport(key, device, data, length, timeoutMs);
  }
  BoxAddress addressOfDevice(int device) override {
    BoxAddress address;
    hidManager().addressOfDevice(device, address.identity.productId, address.identity.typeCode,
                                 address.deviceId, &address.port);
    return address;
  }
  uint64_t listGeneration() override { return hidManager().listGeneration(); }
  bool addressInGeneration(int device, uint64_t generation, BoxAddress& out) override {
    BoxAddress address;
    // True only means that the generation matched: without an open box n the address comes back
    // empty.
    if (!hidManager().addressInGeneration(device, generation, address.identity.productId,
                                          address.identity.typeCode, address.deviceId,
                                          &address.port))
      return false;
    out = std::move(address);
    return true;
  }
  bool addressOfReport(int& device, uint64_t generation, BoxAddress& out) override {
    BoxAddress address;
    int now = -1;
    // If box 0 leaves after box 2 read a report under generation 7, the manager finds the reader
    // by its serial in the remembered list, and device goes from 2 to 1.
    if (!hidManager().addressOfReport(device, generation, now, address.identity.productId,
                                      address.identity.typeCode, address.deviceId, &address.port))
      return false;
    device = now;
    out = std::move(address);
    return true;
  }
  int deviceWithId(const std::string& deviceId) override {
    return hidManager().deviceWithId(deviceId);
  }
  int sendReportToDevice(const std::string& deviceId, const uint8_t* data, int length,
                         int timeoutMs) override {
    return hidManager().sendReportToDevice(deviceId, data, length, timeoutMs);
  }
  int sendSettingToDevice(const std::string& deviceId, const uint8_t* data, int length,
                          int timeoutMs) override {
    return hidManager().sendSettingToDevice(deviceId, data, length, timeoutMs);
  }
  int sendReportOrWithdraw(const std::string& deviceId, const uint8_t* data, int length,
                           int timeoutMs, bool& withdrawn) override {
    // An id that no open box has gives -1 with withdrawn true, as nothing was written.
    return hidManager().sendReportOrWithdraw(deviceId, data, length, timeoutMs, withdrawn);
  }
};

std::atomic<DevicePort*> installedPort{nullptr};

}  // namespace

DevicePort& devicePort() {
  if (DevicePort* port = installedPort.load(std::memory_order_acquire)) return *port;
  // Never destroyed: the I/O thread may build it first, after the exit handler that stops the
  // thread was registered, and must still find it while that handler runs.
  static HidManagerPort* hidPort = new HidManagerPort;
  return *hidPort;
}

// Only the pointer is kept: the caller still owns the port, which must outlive its use. The
// release pairs with the acquire in devicePort(), so a thread that sees the pointer sees the port
// fully built.
void setDevicePort(DevicePort* port) { installedPort.store(port, std::memory_order_release); }
