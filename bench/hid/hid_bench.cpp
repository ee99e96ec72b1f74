// HID transport benchmarks: the packet ring between two threads, the I/O loop serving four
// simulated boxes that each send one 64-byte report per millisecond (USB full speed's limit), and
// the I/O loop's cost while its boxes send nothing.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "device/hid_platform.h"
#include "sim/sim_bus.h"

namespace {

// Push/pop pairs per second with the producer and the consumer on two threads.
void BM_PacketRingTwoThreads(benchmark::State& state) {
  auto ring = std::make_unique<CircularFifo<VL_HID_Packet, 255>>();
  constexpr int64_t kBatch = 1 << 20;
  for (auto _ : state) {
    std::thread producer([&] {
      VL_HID_Packet p;
      for (int64_t i = 0; i < kBatch;) {
        p.data[0] = uint8_t(i);
        if (ring->push(p)) ++i;
      }
    });
    VL_HID_Packet p;
    for (int64_t got = 0; got < kBatch;)
      if (ring->pop(p)) ++got;
    benchmark::DoNotOptimize(p);
    producer.join();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_PacketRingTwoThreads)->UseRealTime()->Unit(benchmark::kMillisecond);

// A manager with boxes that send nothing, opened before the clock starts.
struct OpenBoxes {
  explicit OpenBoxes(int count) {
    for (int i = 0; i < count; ++i) {
      boxes.push_back(std::make_shared<zd::sim::SimDevice>(0x0486, 0x0200 + i));
      bus.plug(boxes.back());
    }
    hid.setBus(&bus);
    installZandrelFilter(hid);
    hid.autoRescan = 1;
    hid.pollDevices();
  }
  zd::sim::SimBus bus;
  std::vector<std::shared_ptr<zd::sim::SimDevice>> boxes;
  HID_Platform hid;
};

std::atomic<int64_t> g_delivered{0};
// Arrival-to-ring latency of every report, in microseconds; written by the I/O thread only.
std::vector<double> g_latencies;
std::atomic<size_t> g_latencyCount{0};

int64_t steadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The packet callback runs right after the report went into the ring: the report carries the
// time it was queued on its box (bytes 8..15).
void countPacket(const VL_HID_Packet* packet) {
  int64_t queued;
  std::memcpy(&queued, packet->data + 8, sizeof queued);
  const size_t n = g_latencyCount.load(std::memory_order_relaxed);
  if (n < g_latencies.size()) {
    g_latencies[n] = double(steadyNs() - queued) / 1e3;
    g_latencyCount.store(n + 1, std::memory_order_relaxed);
  }
  g_delivered.fetch_add(1, std::memory_order_relaxed);
}

double threadCpuSeconds(pthread_t thread) {
  clockid_t id;
  if (pthread_getcpuclockid(thread, &id) != 0) return 0;
  timespec ts{};
  clock_gettime(id, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Four boxes, each offered 1,000 reports a second for the run; the I/O thread reads them into the
// ring and the packet callback while a pump drains the ring every 10 ms. Counters: reports
// offered and delivered per second (4,000), reports lost (not delivered, or dropped by a full
// ring), the backlog left in the boxes at the end, the I/O thread's CPU time per report and in
// percent of a core, and the latency from a report's arrival on its box to the ring (p50_us,
// p99_us, max_us).
void BM_IoLoopFourBoxes(benchmark::State& state) {
  const auto runFor = std::chrono::milliseconds(state.range(0));
  double delivered = 0, offered = 0, lost = 0, cpuPerReport = 0, cpuPercent = 0, backlog = 0,
         seconds = 0;
  std::vector<double> latencies;
  for (auto _ : state) {
    OpenBoxes rig(4);
    HID_Platform& hid = rig.hid;
    auto& boxes = rig.boxes;
    hid.packetCallback = &countPacket;
    g_delivered = 0;
    g_latencies.assign(size_t(runFor.count()) * 4 + 64, 0.0);
    g_latencyCount = 0;

    std::atomic<bool> running{true};
    std::atomic<int64_t> popped{0};
    std::thread io([&] { hid.hidIoThreadLoop(); });
    std::thread pump([&] {
      VL_HID_Packet p;
      for (;;) {
        const bool last = !running.load();
        while (hid.packetRing.pop(p)) {
          benchmark::DoNotOptimize(p);
          popped.fetch_add(1, std::memory_order_relaxed);
        }
        if (last) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    });
    const double cpuStart = threadCpuSeconds(io.native_handle());
    const auto start = std::chrono::steady_clock::now();
    int64_t sent = 0;
    zd::sim::Report report(64, 0);
    for (auto next = start; next - start < runFor; next += std::chrono::milliseconds(1)) {
      std::this_thread::sleep_until(next);
      report[0] = uint8_t(sent);
      for (auto& box : boxes) {
        const int64_t now = steadyNs();
        std::memcpy(report.data() + 8, &now, sizeof now);
        box->queueReport(report);
      }
      ++sent;
    }
    // What was queued last is read before the count is taken.
    const auto drained = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (g_delivered.load() < sent * 4 && std::chrono::steady_clock::now() < drained)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const int64_t got = g_delivered.load();
    const double cpu = threadCpuSeconds(io.native_handle()) - cpuStart;
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    hid.stopRequested = 1;
    io.join();
    running = false;
    pump.join();
    size_t left = 0;
    for (auto& box : boxes) left += box->pendingReports();
    delivered += double(got);
    offered += double(sent * 4);
    lost += double(sent * 4 - popped.load());
    cpuPerReport += got ? cpu / double(got) : 0;
    cpuPercent += cpu / elapsed * 100.0;
    backlog += double(left);
    seconds += elapsed;
    latencies.insert(latencies.end(), g_latencies.begin(),
                     g_latencies.begin() + std::ptrdiff_t(g_latencyCount.load()));
  }
  const double n = double(state.iterations());
  state.counters["delivered_per_s"] = delivered / seconds;
  state.counters["offered_per_s"] = offered / seconds;
  state.counters["lost_reports"] = lost / n;
  state.counters["backlog_reports"] = backlog / n;
  state.counters["cpu_us_per_report"] = cpuPerReport / n * 1e6;
  state.counters["io_cpu_percent"] = cpuPercent / n;
  if (!latencies.empty()) {
    std::sort(latencies.begin(), latencies.end());
    const auto at = [&](double q) {
      return latencies[std::min(latencies.size() - 1, size_t(double(latencies.size()) * q))];
    };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = latencies.back();
  }
}
BENCHMARK(BM_IoLoopFourBoxes)
    ->Arg(2000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The I/O thread with 0 or 4 boxes that send nothing, for the run's length after its first
// rescan: its CPU in percent of a core, and the reads it began per second.
void BM_IoLoopStillBoxes(benchmark::State& state) {
  const int count = int(state.range(0));
  const auto runFor = std::chrono::milliseconds(state.range(1));
  double cpuPercent = 0, readsPerSecond = 0;
  for (auto _ : state) {
    OpenBoxes rig(count);
    HID_Platform& hid = rig.hid;
    auto& boxes = rig.boxes;
    std::thread io([&] { hid.hidIoThreadLoop(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    uint64_t reads = 0;
    for (auto& box : boxes) reads += box->readsBegun();
    const double cpuStart = threadCpuSeconds(io.native_handle());
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(runFor);
    const double cpu = threadCpuSeconds(io.native_handle()) - cpuStart;
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (auto& box : boxes) reads -= box->readsBegun();
    hid.stopRequested = 1;
    io.join();
    cpuPercent += cpu / elapsed * 100.0;
    readsPerSecond += double(-int64_t(reads)) / elapsed;
  }
  const double n = double(state.iterations());
  state.counters["io_cpu_percent"] = cpuPercent / n;
  state.counters["reads_per_s"] = readsPerSecond / n;
}
BENCHMARK(BM_IoLoopStillBoxes)
    ->ArgNames({"boxes", "ms"})
    ->Args({0, 3000})
    ->Args({4, 3000})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
