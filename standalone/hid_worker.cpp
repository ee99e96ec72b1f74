#include "standalone/hid_worker.h"

#include <string>

#include "device/box_sends.h"
#include "device/command.h"
#include "device/device_port.h"
#include "device/selection.h"
#include "device/updated_box.h"
#include "platform/os/clock.h"
#include "platform/os/threads.h"

namespace {
std::atomic<HostDeviceEvents*> installedHandler{nullptr};
}  // namespace

HostDeviceEvents::HostDeviceEvents(SleepFunction sleep) : sleep_(std::move(sleep)) {
  if (!sleep_) sleep_ = [](int ms) { zd::os::sleepMs(ms); };
}

HostDeviceEvents::~HostDeviceEvents() {
  HostDeviceEvents* self = this;
  installedHandler.compare_exchange_strong(self, nullptr);
}

void HostDeviceEvents::install(HostDeviceEvents* handler) { installedHandler.store(handler); }

void HostDeviceEvents::callback(int32_t event, zd::BoxNumberKey onIoThread) {
  if (HostDeviceEvents* handler = installedHandler.load()) handler->handle(event, onIoThread);
}

void HostDeviceEvents::handle(int32_t event, zd::BoxNumberKey onIoThread) {
  switch (static_cast<DeviceEvent>(event)) {
    case DeviceEvent::ListChanged: recount(onIoThread); break;
    case DeviceEvent::DevicesAdded:
      // A box a firmware run programmed may be among the boxes found (also when another box
      // ended the manager's update mode before it came back).
      welcomeUpdatedBox(onIoThread);
      recount(onIoThread);
      break;
    case DeviceEvent::DeviceLost:
      attentionStop_ = true;
      recount(onIoThread);
      break;
    case DeviceEvent::DevicesBackAfterUpdate:
      welcomeUpdatedBox(onIoThread);
      firmwarePageRequest = -1;
      attentionStop_ = true;
      recount(onIoThread);
      break;
    case DeviceEvent::ExpectedDeviceArrived:
      // Box 0 is the box of the expected type (the manager raises the event for it alone). This
      // runs on the I/O thread (the key), which alone rebuilds the list: the number holds.
      sendDeviceCommand(onIoThread, CommandCode::RebootToBootloader, 0.0f, 0, 0, false, 0);
      break;
    case DeviceEvent::DeviceLostDuringUpdate:
      // The box being updated left for its bootloader: counted at once, also when the update
      // fails and the box never comes back. Shown before, it is shown once back.
      zd::noteShownBoxAway(onIoThread);
      recount(onIoThread);
      break;
    case DeviceEvent::IoThreadStarted:
    case DeviceEvent::IoThreadEnded:
    default: break;
  }
}

void HostDeviceEvents::welcomeUpdatedBox(zd::BoxNumberKey onIoThread) {
  // The marker is asked once, when a box back from an update is owed something.
  const auto automatic = [this] {
    if (autoUpdate_.load() < 0) {
      const FlagQuery query = autoUpdateEnabledQuery.load();
      autoUpdate_ = query != nullptr && query() ? 1 : 0;
    }
    return autoUpdate_.load() == 1;
  };
  zd::welcomeUpdatedBox(onIoThread, automatic, sleep_);
}

void HostDeviceEvents::recount(zd::BoxNumberKey onIoThread) {
  portRecount_ = true;
  const int count = devicePort().openCount();
  deviceCount = count;
  // Every open box is asked for its state again after each change: the count starts afresh, also
  // when the change came while an earlier count ran (the answers read before it are nobody's).
  startStatusCount(count);
  // The box shown stays current under its new number. When it has left, box 0 becomes current
  // with its input 0; so does a box number noted without a box (the settings file's) that names
  // no open box.
  const std::string shownId = chosenDeviceId();
  int shown = devicePort().deviceWithId(shownId);
  if (shown < 0 || shown >= count) {
    shown = currentDeviceNumber(onIoThread);
    if (!shownId.empty() || shown >= count) {
      shown = 0;
      currentInput = 0;
    }
  }
  rechooseCurrentDevice(onIoThread, shown);
  // The window takes the new count once the box it shows is chosen among the boxes counted.
  deviceCountRequest = count;
  setCurrentFirmware({1, 0, 0, 0});  // until the box reports its own
  // On the I/O thread the numbers hold: the boxes are asked by their numbers.
  const zd::BoxNumberKey here = onIoThread;
  const int current = currentDeviceNumber(onIoThread);
  const int input = currentInput.load();
  if (current >= 0)
    sendDeviceCommand(here, CommandCode::SelectInput, float(input) / 127.0f, current,
                      uint8_t(input), false, 0);
  for (int box = 0; box < count; ++box) {
    const uint8_t refreshInput = box == current ? uint8_t(input + 3) : 1;
    sendDeviceCommand(here, CommandCode::Refresh, 1.0f / 127.0f, box, refreshInput, false, 0);
  }
}

bool HidWorker::start() {
  if (thread_.joinable()) return true;
  hid_.stopRequested = 0;
  return zd::os::startThread(thread_, [this] { hid_.hidIoThreadLoop(); });
}

void HidWorker::stop() {
  if (!thread_.joinable()) return;
  hid_.deviceEventCallback = nullptr;
  hid_.stopRequested = 1;
  while (!hid_.threadEnded.load()) zd::os::sleepMs(1);
  thread_.join();
}

void HidWorker::releaseBoxes(int count) {
  if (running() || count <= 0) return;
  // Every box hears "disconnect", by its device id, before any box is closed; then they close,
  // last first.
  for (zd::BoxSends& box : zd::openBoxes(count))
    box.command(CommandCode::Disconnect, 0.0f, 0, zd::Mirror::No);
  for (int box = count - 1; box >= 0; --box) hid_.closeDevice(box);
  hid_.openCount = 0;
}
