// The plug-in in a host's audio loop, editor closed: what it costs a host while nothing happens.
// Four hosts run side by side, each a process of its own (plugin_audio_host): the do-nothing
// reference plug-in, and this plug-in with no box, one and four still simulated boxes (demo mode,
// ZANDREL_DEMO; "no box" is the real HID bus with none plugged in). Each calls processReplacing
// every 256 frames at 48 kHz and measures its process's CPU over 8 s after a 2 s settling time;
// all four run at the same time, so that the machine's other work weighs on each alike.
// Counters: <config>_cpu_percent (100 = one core busy) and four_over_reference_points, the
// difference between the four still boxes and the reference in points of a core. With
// ZANDREL_BENCH_OTHER_PLUGIN naming another build of the plug-in file, a fifth host runs that one
// with the four boxes beside the others (other_four_boxes_cpu_percent), so that two builds are
// compared in one run.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kSettleMs = 2000;
constexpr int kMeasureMs = 8000;

struct Config {
  const char* name;
  const char* plugin;
  const char* demo;  // ZANDREL_DEMO, null: not set
};

constexpr const char* kFourBoxes = "ZDT:red,ZDXN4:blue,ZDX:green,ZD2:yellow";

// The reference first and the four boxes fourth.
std::vector<Config> configs() {
  std::vector<Config> list = {
      {"reference", ZD_BENCH_REFERENCE_PLUGIN, nullptr},
      {"no_box", ZD_BENCH_ZANDREL_PLUGIN, nullptr},
      {"one_box", ZD_BENCH_ZANDREL_PLUGIN, "ZDT:red"},
      {"four_boxes", ZD_BENCH_ZANDREL_PLUGIN, kFourBoxes},
  };
  if (const char* other = std::getenv("ZANDREL_BENCH_OTHER_PLUGIN"); other && *other)
    list.push_back({"other_four_boxes", other, kFourBoxes});
  return list;
}

// One host process, its output read from a pipe; its folders in a temporary home.
struct Host {
  pid_t pid = -1;
  int out = -1;
  std::string home;
  std::string text;
};

bool startHost(const Config& config, Host& host) {
  char pattern[] = "/tmp/zandrel-host-bench-XXXXXX";
  if (!mkdtemp(pattern)) return false;
  host.home = pattern;
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("ZANDREL_DEMO=", 0) == 0 || entry.rfind("HOME=", 0) == 0 ||
        entry.rfind("XDG_DATA_HOME=", 0) == 0 || entry.rfind("XDG_CONFIG_HOME=", 0) == 0)
      continue;
    env.push_back(entry);
  }
  env.push_back("HOME=" + host.home);
  env.push_back("XDG_DATA_HOME=" + host.home + "/data");
  env.push_back("XDG_CONFIG_HOME=" + host.home + "/config");
  if (config.demo) env.push_back(std::string("ZANDREL_DEMO=") + config.demo);
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);

  const std::string settle = std::to_string(kSettleMs), measure = std::to_string(kMeasureMs);
  std::string program = ZD_BENCH_AUDIO_HOST, plugin = config.plugin;
  char* argv[] = {program.data(), plugin.data(), const_cast<char*>(settle.c_str()),
                  const_cast<char*>(measure.c_str()), nullptr};
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  const int rc = posix_spawn(&host.pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  host.out = pipeFds[0];
  return rc == 0;
}

// Reads the host's output to its end and waits for it; its CPU share in percent, -1 on failure.
double finishHost(Host& host) {
  char buffer[256];
  ssize_t n;
  while ((n = read(host.out, buffer, sizeof buffer)) > 0) host.text.append(buffer, size_t(n));
  close(host.out);
  int status = 0;
  waitpid(host.pid, &status, 0);
  std::error_code ec;
  std::filesystem::remove_all(host.home, ec);
  double cpu = 0, wall = 0;
  long blocks = 0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      std::sscanf(host.text.c_str(), "cpu_ms=%lf wall_ms=%lf blocks=%ld", &cpu, &wall, &blocks) !=
          3 ||
      wall <= 0)
    return -1;
  return cpu / wall * 100.0;
}

void BM_PluginInHostAudioLoop(benchmark::State& state) {
  const std::vector<Config> list = configs();
  for (auto _ : state) {
    std::vector<Host> hosts(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      if (!startHost(list[i], hosts[i])) {
        state.SkipWithError("a host process could not be started");
        return;
      }
    }
    std::vector<double> percent(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      percent[i] = finishHost(hosts[i]);
      if (percent[i] < 0) {
        state.SkipWithError((std::string(list[i].name) + " failed: " + hosts[i].text).c_str());
        return;
      }
      state.counters[std::string(list[i].name) + "_cpu_percent"] = percent[i];
    }
    state.counters["four_over_reference_points"] = percent[3] - percent[0];
    state.SetIterationTime((kSettleMs + kMeasureMs) / 1e3);
  }
}
BENCHMARK(BM_PluginInHostAudioLoop)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
