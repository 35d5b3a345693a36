// DXT1, DXT3 and DXT5 decoding throughput of the shape decoder beside
// libsquish's decoder on the same blocks (when it is installed), as pixels
// per second; the "vs_squish" counter of our rows is libsquish's time over
// ours on the same images (above 1: ours is faster).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "core/shape.h"

#ifdef QURO_BENCH_SQUISH
#include <squish.h>
#endif

namespace {

using Bytes = std::vector<uint8_t>;
constexpr int32_t SIDE = 256;

const int32_t kinds[] = {1, 3, 5};
const char *const labels[] = {"DXT1", "DXT3", "DXT5"};

// Random blocks: every colour mode and alpha mode appears.
const Bytes &blocks(int64_t k) {
    static std::vector<Bytes> all = [] {
        std::vector<Bytes> v;
        std::mt19937 rng(99);
        for (int32_t kind : kinds) {
            Bytes b(static_cast<size_t>(SIDE * SIDE / 16 * (kind == 1 ? 8 : 16)));
            for (uint8_t &x : b) x = static_cast<uint8_t>(rng());
            v.push_back(b);
        }
        return v;
    }();
    return all[static_cast<size_t>(k)];
}

// Decodes image k with fn for every iteration, counting pixels.
template <typename F>
void decode(benchmark::State &state, F fn) {
    int64_t k = state.range(0);
    Bytes out(SIDE * SIDE * 4);
    for (auto _ : state) {
        fn(k, out);
        benchmark::ClobberMemory();
    }
    state.SetLabel(labels[k]);
    state.SetItemsProcessed(int64_t(state.iterations()) * SIDE * SIDE);
}

void ours(int64_t k, Bytes &out) { undxtpack(blocks(k).data(), out.data(), SIDE, SIDE, kinds[k]); }

#ifdef QURO_BENCH_SQUISH
// Block by block on this thread (the packaged image call spreads its work
// over threads), each 4 x 4 block copied into the image like ours.
void theirs(int64_t k, Bytes &out) {
    const int flags[] = {squish::kDxt1, squish::kDxt3, squish::kDxt5};
    const uint8_t *block = blocks(k).data();
    const int step = kinds[k] == 1 ? 8 : 16;
    uint8_t rgba[64];
    for (int32_t y = 0; y < SIDE; y += 4)
        for (int32_t x = 0; x < SIDE; x += 4, block += step) {
            squish::Decompress(rgba, block, flags[k]);
            for (int r = 0; r < 4; r++) std::memcpy(&out[((y + r) * SIDE + x) * 4], rgba + 16 * r, 16);
        }
}

template <typename F>
double seconds(F fn, int64_t k, int reps) {
    Bytes out(SIDE * SIDE * 4);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; i++) {
        fn(k, out);
        benchmark::DoNotOptimize(out.data());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_squish_decode(benchmark::State &state) { decode(state, theirs); }
BENCHMARK(BM_squish_decode)->DenseRange(0, 2);
#endif

void BM_dxt_decode(benchmark::State &state) {
    decode(state, ours);
#ifdef QURO_BENCH_SQUISH
    state.counters["vs_squish"] = seconds(theirs, state.range(0), 50) / seconds(ours, state.range(0), 50);
#endif
}
BENCHMARK(BM_dxt_decode)->DenseRange(0, 2);

}  // namespace
