/*
 * Looks for a running loader among the system's processes and, in the window-closing variant,
 * pairs each loader process with a window by process id and title. The answer rests on the process
 * names alone; windows are only acted on.
 */
#include "firmware/loader_check.h"

#include <strings.h>

#include "platform/gui/x11/x11_top_windows.h"
#include "platform/os/clock.h"
#include "platform/os/process_list.h"

bool isLoaderProgramName(const std::string& name) {
  return strcasecmp(name.c_str(), kLoaderProgramName) == 0 ||
         strcasecmp(name.c_str(), "teensy") == 0;
}

SystemLoaderCheck::SystemLoaderCheck(LoaderSystem& system, const LoaderCheckOptions& options)
    : system_(system), options_(options) {}

// The result describes the process list as read at the start: it stays true even after a window
// was asked to close, so a caller has to ask again to see the loader gone.
bool SystemLoaderCheck::isTeensyLoaderRunning() {
  bool running = false;
  std::vector<LoaderWindow> windows;
  bool windowsRead = false;
  for (const LoaderProcess& process : system_.processes()) {
    if (!isLoaderProgramName(process.name)) continue;
    running = true;
    if (!options_.closeLoaderWindow) break;
    // Windows are read at most once per call, and only after a loader was found; the flag also
    // remembers a list that came back empty.
    if (!windowsRead) {
      windows = system_.topLevelWindows();
      windowsRead = true;
    }
    for (const LoaderWindow& window : windows) {
      // Only the loader's own window: another program's window may carry the name too.
      if (window.pid != process.pid || window.title.find(kLoaderWindowTitle) == std::string::npos)
        continue;
      system_.bringToFront(window.id);
      // This blocks the caller: at the default 100 ms, two loader processes with a window each
      // take at least 200 ms.
      system_.pauseMs(options_.pauseBeforeCloseMs);
      system_.askToClose(window.id);
      break;
    }
  }
  return running;
}

namespace {

class RealLoaderSystem : public LoaderSystem {
 public:
  explicit RealLoaderSystem(bool withWindows) : withWindows_(withWindows) {}

  std::vector<LoaderProcess> processes() override {
    std::vector<LoaderProcess> list;
    for (const zd::os::ProcessEntry& p : zd::os::runningProcesses())
      list.push_back({p.pid, p.name});
    return list;
  }
  std::vector<LoaderWindow> topLevelWindows() override {
    std::vector<LoaderWindow> list;
    // Without windows the list is empty and the two window actions below do nothing.
    if (!withWindows_) return list;
    for (const zd::x11::TopLevelWindow& w : windows_.list()) list.push_back({w.id, w.pid, w.title});
    return list;
  }
  void bringToFront(uint32_t window) override {
    if (withWindows_) windows_.bringToFront(window);
  }
  void askToClose(uint32_t window) override {
    if (withWindows_) windows_.askToClose(window);
  }
  void pauseMs(int ms) override { zd::os::sleepMs(ms); }

 private:
  const bool withWindows_;
  zd::x11::TopLevelWindows windows_;
};

}  // namespace

std::unique_ptr<LoaderSystem> makeSystemLoaderSystem(bool withWindows) {
  return std::make_unique<RealLoaderSystem>(withWindows);
}

LoaderCheck& systemLoaderCheck(bool standalone) {
  // Never destroyed: a page may poll until the process ends.
  if (standalone) {
    // The check keeps only a reference to its system, so release() is needed: otherwise the
    // temporary pointer would delete the system at the end of this statement.
    static SystemLoaderCheck* const check =
        new SystemLoaderCheck(*makeSystemLoaderSystem(true).release(), {.closeLoaderWindow = true});
    return *check;
  }
  // The default options leave closeLoaderWindow false, so the scan stops at the first loader
  // process and reads no windows.
  static SystemLoaderCheck* const check =
      new SystemLoaderCheck(*makeSystemLoaderSystem(false).release(), {});
  return *check;
}
