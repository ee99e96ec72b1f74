// Header-only, so that only the tests that use it link the device library.
// Fixtures for the device model's tests: a device port with scripted boxes that records every
// report written to it, a host that records the parameter nudges, and a fixture that installs
// both with a fresh model and a clean selection.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "device/catalogue.h"
#include "device/device_model.h"
#include "device/device_port.h"
#include "device/selection.h"
#include "device/model_layout.h"
#include "tests/support/box_numbers.h"
#include <cstdio>
#include <cstring>

namespace zd::test {

struct WrittenReport {
  int device;
  std::array<uint8_t, 64> bytes;
  int timeoutMs;
  uint8_t code() const { return bytes[0]; }
  float value() const;
  std::string describe() const;  // "cmd 78 in 1 v 1" or "raw 0x80 in 0 p 2"
};

class FakeDevicePort : public DevicePort {
 public:
  struct Box {
    int productId;
    int typeCode;
    bool open = true;
    std::string id;
  };
  // Adds an open box of model index m and unit u; returns its device number.
  int addBox(int modelIndex, int unit);
  void setOpen(int device, bool open);
  void clearBoxes();

  int openCount() override;
  int productIdOfDevice(int device) override;
  int typeCodeOfDevice(int device) override;
  int sendReport(BoxNumberKey, int device, const uint8_t* data, int length, int timeoutMs) override;
  // The boxes keep their numbers; each box added has a device id of its own ("box n" for the
  // n-th box added since the port was made), as a bus names a device it has not seen before.
  BoxAddress addressOfDevice(int device) override;
  int deviceWithId(const std::string& deviceId) override;
  int sendReportToDevice(const std::string& deviceId, const uint8_t* data, int length,
                         int timeoutMs) override;

  std::vector<WrittenReport> written() const;
  std::vector<std::string> describeWritten() const;
  void clearWritten();

 private:
  mutable std::mutex mutex_;
  std::vector<Box> boxes_;
  int added_ = 0;
  std::vector<WrittenReport> written_;
};

class RecordingHost : public ModelHost {
 public:
  float getParameter() override { return parameter; }
  void setParameterAutomated(float value) override {
    parameter = value;
    automated.push_back(value);
  }
  void updateDisplay() override { ++displayUpdates; }
  float parameter = 0.0f;
  std::vector<float> automated;
  int displayUpdates = 0;
};

// A fresh model with defaults, installed as owner with the fake port and the recording host.
class ModelFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Adds a box, counts it, makes it current with the given input and selects its jack.
  int addCurrentBox(int modelIndex, int unit, int input = 0);
  DeviceModelRecord& recordOf(int modelIndex, int unit);

  FakeDevicePort port;
  RecordingHost host;
  std::unique_ptr<DeviceModel> model;
};

inline float WrittenReport::value() const {
  return zd::le::bitsFloat(zd::le::get32(bytes.data() + 4));
}

inline std::string WrittenReport::describe() const {
  char text[64];
  if (bytes[0] >= 0x80 && bytes[3] != 1) {
    std::snprintf(text, sizeof text, "raw 0x%02X in %d p %d", bytes[0], bytes[1], bytes[2]);
  } else {
    std::snprintf(text, sizeof text, "cmd %d in %d v %g", bytes[0], bytes[1], double(value()));
  }
  return text;
}

inline int FakeDevicePort::addBox(int modelIndex, int unit) {
  std::lock_guard<std::mutex> guard(mutex_);
  const int pid = unit == 6 ? 0x0486 : 0x0470 + unit;
  boxes_.push_back({pid, typeCodeOfModel(modelIndex), true, "box " + std::to_string(added_++)});
  return int(boxes_.size()) - 1;
}

inline void FakeDevicePort::setOpen(int device, bool open) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (device >= 0 && device < int(boxes_.size())) boxes_[size_t(device)].open = open;
}

inline void FakeDevicePort::clearBoxes() {
  std::lock_guard<std::mutex> guard(mutex_);
  boxes_.clear();
}

inline int FakeDevicePort::openCount() {
  std::lock_guard<std::mutex> guard(mutex_);
  int n = 0;
  for (const Box& b : boxes_) n += b.open ? 1 : 0;
  return n;
}

inline int FakeDevicePort::productIdOfDevice(int device) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (device < 0 || device >= int(boxes_.size()) || !boxes_[size_t(device)].open) return 0;
  return boxes_[size_t(device)].productId;
}

inline int FakeDevicePort::typeCodeOfDevice(int device) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (device < 0 || device >= int(boxes_.size()) || !boxes_[size_t(device)].open) return 0;
  return boxes_[size_t(device)].typeCode;
}

inline int FakeDevicePort::sendReport(BoxNumberKey, int device, const uint8_t* data, int length,
                                      int timeoutMs) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (device < 0 || device >= int(boxes_.size()) || !boxes_[size_t(device)].open) return -1;
  WrittenReport r{device, {}, timeoutMs};
  std::memcpy(r.bytes.data(), data, size_t(length < 64 ? length : 64));
  written_.push_back(r);
  return length;
}

inline BoxAddress FakeDevicePort::addressOfDevice(int device) {
  const DeviceIdentity identity = identityOfDevice(device);
  if (identity.productId == 0) return {};
  std::lock_guard<std::mutex> guard(mutex_);
  return {identity, boxes_[size_t(device)].id};
}

inline int FakeDevicePort::deviceWithId(const std::string& deviceId) {
  std::lock_guard<std::mutex> guard(mutex_);
  for (size_t n = 0; n < boxes_.size(); ++n)
    if (boxes_[n].open && deviceId == boxes_[n].id) return int(n);
  return -1;
}

inline int FakeDevicePort::sendReportToDevice(const std::string& deviceId, const uint8_t* data,
                                              int length, int timeoutMs) {
  const int device = deviceWithId(deviceId);
  return device < 0 ? -1 : sendReport(boxNumberKey(), device, data, length, timeoutMs);
}

inline std::vector<WrittenReport> FakeDevicePort::written() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return written_;
}

inline std::vector<std::string> FakeDevicePort::describeWritten() const {
  std::vector<std::string> out;
  for (const WrittenReport& r : written()) out.push_back(r.describe());
  return out;
}

inline void FakeDevicePort::clearWritten() {
  std::lock_guard<std::mutex> guard(mutex_);
  written_.clear();
}

inline void ModelFixture::SetUp() {
  resetDeviceSelection();
  setDevicePort(&port);
  model = std::make_unique<DeviceModel>();
  model->fillDefaults();
  model->setHost(&host);
  setOwnerModel(model.get());
}

inline void ModelFixture::TearDown() {
  setOwnerModel(nullptr);
  setDevicePort(nullptr);
  resetDeviceSelection();
}

inline int ModelFixture::addCurrentBox(int modelIndex, int unit, int input) {
  const int device = port.addBox(modelIndex, unit);
  deviceCount = port.openCount();
  chooseCurrentDevice(device);
  currentInput = input;
  uint8_t words[8] = {12, uint8_t(input), uint8_t(modelIndex | (unit << 4)), 0, 0, 0, 0, 0};
  setCurrentStatusWords(words);
  model->selectCurrentJack();
  return device;
}

inline DeviceModelRecord& ModelFixture::recordOf(int modelIndex, int unit) {
  return model->table().records[modelIndex * kUnitCount + unit];
}

}  // namespace zd::test
