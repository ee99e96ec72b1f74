// HID transport benchmarks: the packet ring between two threads, and the I/O loop serving four
// simulated boxes that each send one 64-byte report per millisecond (USB full speed's limit).
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <time.h>

#include <atomic>
#include <chrono>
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

std::atomic<int64_t> g_delivered{0};
void countPacket(const VL_HID_Packet*) { g_delivered.fetch_add(1, std::memory_order_relaxed); }

double threadCpuSeconds(pthread_t thread) {
  clockid_t id;
  if (pthread_getcpuclockid(thread, &id) != 0) return 0;
  timespec ts{};
  clock_gettime(id, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Four boxes, each offered 1,000 reports a second for the run; the I/O thread reads them into the
// ring and the packet callback while a pump drains the ring. Counters: reports delivered per
// second (offered: 4,000), the I/O thread's CPU time per delivered report, and the backlog left
// in the boxes at the end.
void BM_IoLoopFourBoxes(benchmark::State& state) {
  const auto runFor = std::chrono::milliseconds(state.range(0));
  double delivered = 0, offered = 0, cpuPerReport = 0, backlog = 0, seconds = 0;
  for (auto _ : state) {
    zd::sim::SimBus bus;
    std::vector<std::shared_ptr<zd::sim::SimDevice>> boxes;
    for (int i = 0; i < 4; ++i) {
      boxes.push_back(std::make_shared<zd::sim::SimDevice>(0x0486, 0x0200 + i));
      bus.plug(boxes.back());
    }
    HID_Platform hid;
    hid.setBus(&bus);
    installZandrelFilter(hid);
    hid.autoRescan = 1;
    hid.packetCallback = &countPacket;
    hid.pollDevices();  // open the four boxes before the clock starts
    g_delivered = 0;

    std::atomic<bool> running{true};
    std::thread io([&] { hid.hidIoThreadLoop(); });
    std::thread pump([&] {
      VL_HID_Packet p;
      while (running.load()) {
        while (hid.packetRing.pop(p)) benchmark::DoNotOptimize(p);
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
      for (auto& box : boxes) box->queueReport(report);
      ++sent;
    }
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
    cpuPerReport += got ? cpu / double(got) : 0;
    backlog += double(left);
    seconds += elapsed;
  }
  const double n = double(state.iterations());
  state.counters["delivered_per_s"] = delivered / seconds;
  state.counters["offered_per_s"] = offered / seconds;
  state.counters["cpu_us_per_report"] = cpuPerReport / n * 1e6;
  state.counters["backlog_reports"] = backlog / n;
}
BENCHMARK(BM_IoLoopFourBoxes)
    ->Arg(2000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
