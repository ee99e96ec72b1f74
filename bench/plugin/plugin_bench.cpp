// Cost of the host's chunk calls on the full state and of pass-through audio, each beside a plain
// memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "plugin/plugin_entry.h"

namespace {

// Reports version 2400 and answers 0 to all else, so the plug-in under test gets nothing more from
// its host.
intptr_t quietHost(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;
}

// Owns one plug-in object: the destructor's effClose ends it, so a copy of this struct would close
// the same effect twice.
struct Plugin {
  AEffect* effect = pluginEntry(&quietHost);
  ~Plugin() {
    if (effect) effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
  }
  // The dispatcher returns the size and points data at the bytes; copying them frees the caller
  // from the lifetime of the plug-in's memory.
  std::vector<uint8_t> chunk() {
    void* data = nullptr;
    const intptr_t size = effect->dispatcher(effect, effGetChunk, 0, 0, &data, 0.0f);
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(bytes, bytes + size);
  }
};

void BM_GetChunk(benchmark::State& state) {
  Plugin p;
  for (auto _ : state) {
    void* data = nullptr;
    benchmark::DoNotOptimize(p.effect->dispatcher(p.effect, effGetChunk, 0, 0, &data, 0.0f));
    benchmark::DoNotOptimize(data);
  }
  // Runs after the timed loop, so this extra fetch and its copy are not measured.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(p.chunk().size()));
}
BENCHMARK(BM_GetChunk);

void BM_SetChunk(benchmark::State& state) {
  Plugin p;
  // Fetched before timing starts, so each pass hands the plug-in the same state, one it produced
  // itself.
  std::vector<uint8_t> chunk = p.chunk();
  for (auto _ : state) {
    benchmark::DoNotOptimize(p.effect->dispatcher(
        p.effect, effSetChunk, 0, static_cast<intptr_t>(chunk.size()), chunk.data(), 0.0f));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(chunk.size()));
}
BENCHMARK(BM_SetChunk);

void BM_MemcpyState(benchmark::State& state) {
  // The size is fixed, not read from the plug-in: times per pass compare directly with the chunk
  // benchmarks only while chunk() returns 201164 bytes.
  std::vector<uint8_t> from(201164, 0x5A), to(201164);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    // Makes the compiler treat the copied bytes as read, so it cannot drop the memcpy.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(from.size()));
}
BENCHMARK(BM_MemcpyState);

struct Buffers {
  explicit Buffers(int frames)
      : in0(frames, 0.25f), in1(frames, -0.5f), out0(frames), out1(frames) {}
  // Must stay declared before ins and outs, whose initialisers take these vectors' addresses; a
  // copied Buffers would still point into the original.
  std::vector<float> in0, in1, out0, out1;
  float* ins[2] = {in0.data(), in1.data()};
  float* outs[2] = {out0.data(), out1.data()};
};

void BM_ProcessReplacing(benchmark::State& state) {
  Plugin p;
  const int frames = static_cast<int>(state.range(0));
  Buffers b(frames);
  for (auto _ : state) {
    p.effect->processReplacing(p.effect, b.ins, b.outs, frames);
    benchmark::DoNotOptimize(b.out0.data());
    benchmark::DoNotOptimize(b.out1.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * frames);  // samples per channel
}
BENCHMARK(BM_ProcessReplacing)->Arg(32)->Arg(256)->Arg(4096);

void BM_MemcpyBuffers(benchmark::State& state) {
  const int frames = static_cast<int>(state.range(0));
  Buffers b(frames);
  for (auto _ : state) {
    // Two channels of floats: 256 frames copy 2 × 1,024 bytes.
    std::memcpy(b.out0.data(), b.in0.data(), frames * sizeof(float));
    std::memcpy(b.out1.data(), b.in1.data(), frames * sizeof(float));
    benchmark::DoNotOptimize(b.out0.data());
    benchmark::DoNotOptimize(b.out1.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * frames);
}
BENCHMARK(BM_MemcpyBuffers)->Arg(32)->Arg(256)->Arg(4096);

}  // namespace
