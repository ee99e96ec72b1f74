#include "plugin/plugin_link.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "app/app_folders.h"
#include "app/app_log.h"
#include "app/settings.h"
#include "device/box_sends.h"
#include "device/command.h"
#include "device/device_model.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "platform/os/clock.h"
#include "platform/os/threads.h"
#include "plugin/a_gain.h"
#include "sim/demo_boxes.h"

namespace plugin_link {
namespace {

// The extra byte of the plug-in's last two reports to a box ("no active inputs", "disconnect").
constexpr uint8_t kGoodbyeExtra = 1;

// The model reaches the owning plug-in's host through this: parameter 0 and a display refresh.
class OwnerHost final : public ModelHost {
 public:
  explicit OwnerHost(AGain* plugin) : plugin_(plugin) {}
  float getParameter() override { return plugin_->getParameter(0); }
  void setParameterAutomated(float value) override { plugin_->setParameterAutomated(0, value); }
  void updateDisplay() override { plugin_->updateDisplay(); }

 private:
  AGain* plugin_;
};

std::mutex threadMutex;
std::atomic<OwnerHost*> ownerHost{nullptr};

// A host may end the process (or unload the plug-in file) without closing the owner. The I/O
// thread is then stopped and joined at exit: a thread object destroyed while its thread runs
// would abort the process. The loop ends within one pass.
void stopThreadAtExit();

struct IoThread {
  std::thread thread;  // guarded by threadMutex
  // Static destruction comes after the exit handler; this only matters when that handler could
  // not be registered.
  ~IoThread() { stopThreadAtExit(); }
};
IoThread ioThread;
bool exitHandlerRegistered = false;  // guarded by threadMutex

void stopThreadAtExit() {
  if (zd::sim::DemoBoxes* demo = zd::sim::activeDemo()) demo->stopMotion();
  std::lock_guard<std::mutex> lock(threadMutex);
  std::thread& thread = ioThread.thread;
  if (!thread.joinable()) return;
  if (thread.get_id() == std::this_thread::get_id()) {
    thread.detach();  // the process is ending on the I/O thread itself
    return;
  }
  HID_Platform& hid = hidManager();
  hid.deviceEventCallback.store(nullptr);  // as at close: the loop's last events go nowhere
  hid.stopRequested.store(1);
  thread.join();
}

}  // namespace

void configure(AGain* owner) {
  zd::sim::installDemoFromEnvironment();
  HID_Platform& hid = hidManager();
  installZandrelFilter(hid);
  hid.deviceEventCallback.store(&deviceStatusCallback);
  hid.packetCallback.store(&devicePacketCallback);
  hid.autoRescan.store(1);

  DeviceModel& model = processDeviceModel();
  model.fillDefaults();
  OwnerHost* host = new OwnerHost(owner);
  delete ownerHost.exchange(host);
  model.setHost(host);
  setOwnerModel(&model);
  deviceCount.store(0);
}

void release() {
  DeviceModel& model = processDeviceModel();
  model.setHost(nullptr);
  setOwnerModel(nullptr);
  delete ownerHost.exchange(nullptr);
}

void start() {
  std::lock_guard<std::mutex> lock(threadMutex);
  if (ioThread.thread.joinable()) return;
  HID_Platform& hid = hidManager();
  // A plug-in inserted again in the same process gets its device link back, and like the first
  // owner it looks for the boxes plugged in now.
  hid.stopRequested.store(0);
  hid.rescanRequested.store(1);
  // Registered now, after what the thread uses was built: it runs before that is destroyed.
  if (!exitHandlerRegistered) exitHandlerRegistered = std::atexit(&stopThreadAtExit) == 0;
  if (!zd::os::startThread(ioThread.thread, [] { hidIoThreadStart(nullptr); })) {
    // The host goes on, and the plug-in with it, without boxes.
    const int error = errno;
    appLog().appendLogLine("ERROR: The device link cannot start, the system gives it no thread: ",
                           std::strerror(error));
    return;
  }
  if (zd::sim::DemoBoxes* demo = zd::sim::activeDemo()) demo->startMotion();
}

void stop() {
  if (zd::sim::DemoBoxes* demo = zd::sim::activeDemo()) demo->stopMotion();
  HID_Platform& hid = hidManager();
  hid.deviceEventCallback.store(nullptr);
  hid.stopRequested.store(1);
  while (!hid.threadEnded.load()) zd::os::sleepMs(1);
  zd::os::sleepMs(1);
  {
    std::lock_guard<std::mutex> lock(threadMutex);
    if (ioThread.thread.joinable()) ioThread.thread.join();
  }
  const int count = deviceCount.load();
  if (count != 0) {
    // Every box, by its device id, first hears "no active inputs", and only then does any box
    // hear "disconnect".
    std::vector<zd::BoxSends> boxes = zd::openBoxes(count);
    for (zd::BoxSends& box : boxes)
      box.command(CommandCode::SetActiveInputs, 0.0f, 0, zd::Mirror::No, kGoodbyeExtra);
    for (zd::BoxSends& box : boxes)
      box.command(CommandCode::Disconnect, 0.0f, 0, zd::Mirror::No, kGoodbyeExtra);
    hid.free_all_hid();
    // The list is empty now: a later owner's I/O thread must not read boxes that are gone.
    hid.openCount.store(0);
    hid.rescanRequested.store(1);
    deviceCount.store(0);
  }
}

void readSettings() {
  const SettingsReadResult result = readSettingsFile();
  if (result.hasCurDevice) chooseStoredBoxNumber(result.curDevice);
  if (result.hasCurJack) currentInput.store(result.curJack);
}

std::string snapshotRootFolder() {
  char folder[kPathCapacity] = {};
  appFolders().appDataFolder(folder, sizeof folder);
  if (!folder[0]) return {};  // unknown for now: no root, rather than one at the top of the disk
  std::string root = folder;
  root += "/Snaps";
  return root.size() < kPathCapacity ? root : std::string();
}

bool autoFollow() { return appSettings().autoFollow.load(); }
void setAutoFollow(bool value) { appSettings().autoFollow.store(value); }

void onEditorOpened() {
  editorOpened.store(true);
  if (DeviceModel* model = ownerModel()) model->onEditorOpened();
}

void pushRestoredModel() {
  DeviceModel* model = ownerModel();
  const int count = deviceCount.load();
  if (!model || count <= 0) return;
  startStatusCount(count);
  model->pushAllDevices();
}

}  // namespace plugin_link
