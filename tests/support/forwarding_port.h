// A device port in front of another (the HID manager's, say) that hands every call on to it: the
// base of the tests' ports that change one thing of the bus (hold a report, let a box leave).
#pragma once
#include <cstdint>
#include <string>

#include "device/device_port.h"

namespace zd::test {

class ForwardingPort : public DevicePort {
 public:
  explicit ForwardingPort(DevicePort& inner) : inner_(inner) {}

  int openCount() override { return inner_.openCount(); }
  int productIdOfDevice(int device) override { return inner_.productIdOfDevice(device); }
  int typeCodeOfDevice(int device) override { return inner_.typeCodeOfDevice(device); }
  DeviceIdentity identityOfDevice(int device) override { return inner_.identityOfDevice(device); }
  BoxAddress addressOfDevice(int device) override { return inner_.addressOfDevice(device); }
  uint64_t listGeneration() override { return inner_.listGeneration(); }
  bool addressInGeneration(int device, uint64_t generation, BoxAddress& out) override {
    return inner_.addressInGeneration(device, generation, out);
  }
  bool addressOfReport(int& device, uint64_t generation, BoxAddress& out) override {
    return inner_.addressOfReport(device, generation, out);
  }
  int deviceWithId(const std::string& id) override { return inner_.deviceWithId(id); }
  int sendReport(BoxNumberKey key, int device, const uint8_t* data, int length,
                 int timeoutMs) override {
    return inner_.sendReport(key, device, data, length, timeoutMs);
  }
  int sendReportToDevice(const std::string& id, const uint8_t* data, int length,
                         int timeoutMs) override {
    return inner_.sendReportToDevice(id, data, length, timeoutMs);
  }

 protected:
  DevicePort& inner_;
};

}  // namespace zd::test
