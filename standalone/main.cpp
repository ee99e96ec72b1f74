// `zandrel`: the standalone editor in an X11 window of its own.
#include <signal.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <string>

#include "app/app_folders.h"
#include "app/app_log.h"
#include "app/settings.h"
#include "device/hid_platform.h"
#include "platform/gui/x11/x11_platform.h"
#include "platform/os/folders.h"
#include "sim/demo_boxes.h"
#include "standalone/command_line.h"
#include "standalone/standalone_host.h"
#include "standalone/x11_host_platform.h"

namespace {

std::atomic<StandaloneHost*> runningHost{nullptr};

// Ending the session, `kill` or Ctrl+C end the program as its close button does, whatever its
// window is doing: the run loop ends at once (a wait it is in comes back), and the shutdown
// after it stores the settings and releases the boxes. Only flags are set here.
void onTerminate(int) {
  if (StandaloneHost* host = runningHost.load()) host->requestQuit();
  zd::x11::RunLoop::quit();
}

void catchTermination() {
  struct sigaction action {};
  action.sa_handler = &onTerminate;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a wait the signal interrupts returns
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine line = parseCommandLine(argc, argv);
  if (!line.error.empty()) {
    std::fprintf(stderr, "zandrel: %s\nTry 'zandrel --help'.\n", line.error.c_str());
    return 2;
  }
  if (line.help) {
    std::fputs(usageText().c_str(), stdout);
    return 0;
  }
  if (line.version) {
    std::fputs(versionText().c_str(), stdout);
    return 0;
  }
  // The maker id is stored for the runs to come; this one ends here, with no display needed.
  if (line.resetMakerId) {
    const std::string file =
        appFolders().homeShortened(appFolders().dataFilePath(kSettingsFileName));
    const std::string id = makerIdText(*line.resetMakerId);
    if (!storeResetMakerId(appFolders(), appLog(), *line.resetMakerId)) {
      std::fprintf(stderr, "zandrel: the maker id %s could not be stored in %s\n", id.c_str(),
                   file.c_str());
      return 1;
    }
    std::printf("zandrel: maker id %s stored in %s\n", id.c_str(), file.c_str());
    return 0;
  }

  zd::x11::installPlatform();
  if (!zd::x11::serverAvailable()) {
    std::fprintf(stderr, "zandrel: no X server can be reached (is DISPLAY set?)\n");
    return 1;
  }
  // ZANDREL_DEMO puts the HID manager on the simulated bus with its boxes.
  zd::sim::installDemoFromEnvironment();
  X11HostPlatform platform;
  HostServices services = processHostServices(platform);
  StandaloneHost host(std::move(services));
  if (!host.initInstance()) {
    std::fprintf(stderr, "zandrel: the window could not be opened\n");
    return 1;
  }
  runningHost = &host;
  catchTermination();
  zd::sim::DemoBoxes* demo = zd::sim::activeDemo();
  if (demo) demo->startMotion();
  const int result = zd::x11::RunLoop::run();
  if (demo) demo->stopMotion();
  // A broken connection ends the loop without the close button: the program still stores its
  // settings and lets the boxes go.
  host.shutdownApplication();
  runningHost = nullptr;
  return result == 0 ? 0 : 1;
}
