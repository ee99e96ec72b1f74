// CPU use of the running standalone program while nothing happens: its window open on the X
// server, the 10 ms timer driving the editor, the HID worker reading the simulated boxes, which
// send nothing. One iteration is two seconds of the program's run loop; the counter cpu_percent
// is the process's CPU time over that wall time (100 = one core busy).
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_folders.h"
#include "app/app_log.h"
#include "app/settings.h"
#include "device/device_port.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "platform/gui/x11/x11_platform.h"
#include "platform/os/clock.h"
#include "sim/sim_box.h"
#include "standalone/standalone_host.h"
#include "standalone/x11_host_platform.h"

namespace {

constexpr int64_t kIdleMs = 2000;

double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// A home folder of its own, so that the settings written at the end land nowhere that matters.
struct TempHome {
  std::string path;
  TempHome() {
    std::string pattern = "/tmp/zandrel-bench-XXXXXX";
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TempHome() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

void BM_IdleCpu(benchmark::State& state) {
  const int boxCount = int(state.range(0));
  if (!zd::x11::serverAvailable()) {
    state.SkipWithError("no X server (set DISPLAY, e.g. start Xvfb)");
    return;
  }
  zd::x11::installPlatform();
  TempHome home;
  const std::string homePath = home.path;
  auto env = [homePath](const char* name) -> std::optional<std::string> {
    if (std::string(name) == "HOME") return homePath;
    return std::nullopt;
  };
  AppFolders folders(env);
  AppLog log(folders);
  AppSettings settings;
  NoteNamingSettings notes;
  zd::sim::SimBus bus;
  std::vector<std::shared_ptr<zd::sim::SimBox>> boxes;
  for (int i = 0; i < boxCount; ++i) {
    auto box = zd::sim::SimBox::make(8, i);
    box->attach(&bus);
    bus.plug(box);
    boxes.push_back(box);
  }
  resetDeviceSelection();
  HID_Platform& hid = hidManager();
  hid.setBus(&bus);
  X11HostPlatform platform;
  auto host = std::make_unique<StandaloneHost>(
      HostServices{folders, log, settings, notes, hid, platform, env});
  if (!host->initInstance()) {
    state.SkipWithError("the window could not be opened");
    hid.setBus(nullptr);
    return;
  }
  // Settled: every box counted and its answers read.
  const int64_t settle = zd::os::steadyMs() + 10000;
  while (deviceCount.load() != boxCount && zd::os::steadyMs() < settle)
    zd::x11::RunLoop::waitAndPump(10);
  const int64_t quiet = zd::os::steadyMs() + 500;
  while (zd::os::steadyMs() < quiet) zd::x11::RunLoop::waitAndPump(10);

  double cpuTotal = 0, wallTotal = 0;
  for (auto _ : state) {
    const double cpu0 = processCpuMs();
    const int64_t start = zd::os::steadyMs();
    const int64_t end = start + kIdleMs;
    for (int64_t now = start; now < end; now = zd::os::steadyMs())
      zd::x11::RunLoop::waitAndPump(int(end - now));
    const double wall = double(zd::os::steadyMs() - start);
    const double cpu = processCpuMs() - cpu0;
    state.SetIterationTime(wall / 1e3);
    cpuTotal += cpu;
    wallTotal += wall;
  }
  if (wallTotal > 0) state.counters["cpu_percent"] = cpuTotal / wallTotal * 100.0;
  host->shutdownApplication();
  host.reset();
  hid.setBus(nullptr);
}

BENCHMARK(BM_IdleCpu)
    ->ArgName("boxes")
    ->Arg(0)
    ->Arg(4)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
