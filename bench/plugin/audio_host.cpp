// A host's audio loop around one plug-in file, as the host-loop benchmark runs it in a process of
// its own: loads the file, makes one plug-in object and resumes it (the editor stays closed),
// then calls processReplacing with 256 frames every 256 / 48,000 s on an audio thread of its own.
// After a settling time it measures the process's CPU time over the given wall time and prints
//   cpu_ms=<CPU time> wall_ms=<wall time> blocks=<blocks processed in that time>
// Usage: plugin_audio_host <plug-in file> <settle ms> <measure ms>
#include <dlfcn.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/vst2/aeffect.h"

namespace {

constexpr int kFrames = 256;
constexpr double kSampleRate = 48000.0;

intptr_t hostCallback(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <plug-in file> <settle ms> <measure ms>\n", argv[0]);
    return 2;
  }
  const int settleMs = std::atoi(argv[2]);
  const int measureMs = std::atoi(argv[3]);
  void* file = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!file) {
    std::fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
    return 1;
  }
  using Entry = AEffect* (*)(audioMasterCallback);
  auto entry = reinterpret_cast<Entry>(dlsym(file, "VSTPluginMain"));
  AEffect* effect = entry ? entry(&hostCallback) : nullptr;
  if (!effect || effect->magic != kEffectMagic || !effect->processReplacing) {
    std::fprintf(stderr, "%s made no plug-in\n", argv[1]);
    return 1;
  }
  effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.f);
  effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, float(kSampleRate));
  effect->dispatcher(effect, effSetBlockSize, 0, kFrames, nullptr, 0.f);
  effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.f);

  std::vector<float> in0(kFrames, 0.25f), in1(kFrames, -0.25f), out0(kFrames), out1(kFrames);
  float* ins[2] = {in0.data(), in1.data()};
  float* outs[2] = {out0.data(), out1.data()};
  std::atomic<bool> playing{true};
  std::atomic<long> blocks{0};
  // The audio thread: one block per period, on an absolute schedule as an audio interface
  // drives it.
  std::thread audio([&] {
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(kFrames / kSampleRate));
    for (auto next = Clock::now(); playing.load(); next += period) {
      std::this_thread::sleep_until(next);
      effect->processReplacing(effect, ins, outs, kFrames);
      blocks.fetch_add(1, std::memory_order_relaxed);
    }
  });

  std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
  const long blocksBefore = blocks.load();
  const double cpuBefore = processCpuMs();
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(measureMs));
  const double cpu = processCpuMs() - cpuBefore;
  const double wall =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const long played = blocks.load() - blocksBefore;

  playing = false;
  audio.join();
  effect->dispatcher(effect, effMainsChanged, 0, 0, nullptr, 0.f);
  effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.f);
  std::printf("cpu_ms=%.3f wall_ms=%.3f blocks=%ld\n", cpu, wall, played);
  std::fflush(stdout);
  // The plug-in file stays loaded until the process ends, as in most hosts.
  return 0;
}
