/*
 * Binds a run of reports to one device id and looks that id up again instead of keeping a box
 * number. The constructor settles whether the work has a box and whether it may write; command and
 * raw then send through the device port, and noteResult ends the writing once the box has left.
 * The free functions at the end build such works for several boxes or for the window's current
 * one.
 */
#include "device/box_sends.h"

#include <algorithm>
#include <utility>

#include "device/hid_platform.h"
#include "device/selection.h"

namespace zd {

BoxSends BoxSends::current() { return BoxSends(shownTarget()); }

BoxSends::BoxSends(BoxAddress address) : BoxSends(WorkTarget{std::move(address), -1}) {}

// address_ takes over target.box first, so the later initialisers must read address_, not the
// moved-from target. An address with only a product id or type code is named but not active: it
// can be mirrored but not written.
BoxSends::BoxSends(WorkTarget target)
    : address_(std::move(target.box)),
      input_(target.input),
      named_(!address_.deviceId.empty() || address_.identity.productId != 0 ||
             address_.identity.typeCode != 0),
      active_(!address_.deviceId.empty()) {
  // A box gone before the work began: nothing of the work goes anywhere, not even into a record.
  if (active_ && devicePort().deviceWithId(address_.deviceId) < 0) named_ = active_ = false;
}

int BoxSends::deviceNow() const {
  return active_ ? devicePort().deviceWithId(address_.deviceId) : -1;
}

bool BoxSends::command(CommandCode code, float value, uint8_t input, Mirror mirror, uint8_t extra) {
  if (!named_) return false;
  // Mirroring comes before the active_ test so that an edit still reaches the record after the box
  // has left. place_ is passed to each mirror call of this work.
  if (mirror == Mirror::Yes)
    mirrorDeviceCommand(uint8_t(code), value, input, extra, place_, {address_, input_});
  if (!active_) return false;
  const Report64 report = buildCommandReport(uint8_t(code), value, input, extra);
  DevicePort& port = devicePort();
  const int sent = isPlainSetting(code) ? port.sendSettingToDevice(address_.deviceId, report.data(),
                                                                   kReportSize, kCommandTimeoutMs)
                                        : port.sendReportToDevice(address_.deviceId, report.data(),
                                                                  kReportSize, kCommandTimeoutMs);
  return noteResult(sent) > 0;
}

int BoxSends::raw(const Report64& report, int timeoutMs) {
  if (!active_) return -1;
  return noteResult(
      devicePort().sendReportToDevice(address_.deviceId, report.data(), kReportSize, timeoutMs));
}

// active_ is only ever cleared, so a box that comes back needs a new BoxSends.
int BoxSends::noteResult(int result) {
  if (result < 0 && devicePort().deviceWithId(address_.deviceId) < 0) active_ = false;
  return result;
}

std::vector<BoxAddress> openBoxAddresses(int count) {
  std::vector<BoxAddress> addresses;
  DevicePort& port = devicePort();
  for (int i = 0; i < std::min(count, kMaxOpenDevices); ++i)
    addresses.push_back(port.addressOfDevice(i));
  return addresses;
}

std::vector<BoxSends> openBoxes(int count) {
  std::vector<BoxSends> boxes;
  for (BoxAddress& address : openBoxAddresses(count)) boxes.emplace_back(std::move(address));
  return boxes;
}

bool sendToCurrentBox(CommandCode code, float value, uint8_t input, uint8_t extra) {
  return BoxSends::current().command(code, value, input, Mirror::Yes, extra);
}

bool sendToShownInput(CommandCode code, float value, uint8_t extra) {
  BoxSends box = BoxSends::current();
  // Without this test an input of -1 would become 255 in the input byte.
  if (box.input() < 0) return false;
  return box.command(code, value, uint8_t(box.input()), Mirror::Yes, extra);
}

}  // namespace zd
