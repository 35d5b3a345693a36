// S3TC colour encoding (DXT1 blocks, weights 0.3 / 0.4 / 0.3) beside the
// squish library's range fit and cluster fit with the same weights, on the
// same generated 256 x 256 images.  Each run times both encoders on every
// iteration and reports tiles per second of each, their RMSE in 8-bit units
// and the ratios ours / squish ("speed" above 1 is faster, "rmse" below 1 is
// better).  Without squish only our encoder runs.  Blocks are decoded with
// squish's decoder when it is present (both encoders target its layout),
// else with the shape decoder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "core/s3tc.h"
#include "core/shape.h"

#ifdef QURO_BENCH_SQUISH
#include <squish.h>
#endif

namespace {

using Bytes = std::vector<uint8_t>;
constexpr int32_t SIDE = 256;
constexpr int32_t TILES = (SIDE / 4) * (SIDE / 4);
const float WEIGHTS[3] = {0.3f, 0.4f, 0.3f};

struct IMAGE {
    const char *name;
    Bytes rgba;
};

uint8_t clampbyte(double v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }

// Smooth shapes with texture, like a photograph or painted art.
Bytes makephoto(std::mt19937 &rng) {
    Bytes b(size_t(SIDE) * SIDE * 4);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int32_t y = 0; y < SIDE; y++)
        for (int32_t x = 0; x < SIDE; x++) {
            uint8_t *p = &b[(size_t(y) * SIDE + x) * 4];
            const double s = std::sin(x * 0.05) * std::cos(y * 0.031), t = std::sin((x + y) * 0.02);
            p[0] = clampbyte(128 + 90 * s + 12 * u(rng));
            p[1] = clampbyte(110 + 70 * t + 10 * u(rng));
            p[2] = clampbyte(90 + 60 * s * t + 14 * u(rng));
            p[3] = 255;
        }
    return b;
}

Bytes makegradient(std::mt19937 &) {
    Bytes b(size_t(SIDE) * SIDE * 4);
    for (int32_t y = 0; y < SIDE; y++)
        for (int32_t x = 0; x < SIDE; x++) {
            uint8_t *p = &b[(size_t(y) * SIDE + x) * 4];
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[2] = uint8_t((x + y) / 2);
            p[3] = 255;
        }
    return b;
}

Bytes makenoise(std::mt19937 &rng) {
    Bytes b(size_t(SIDE) * SIDE * 4);
    for (size_t i = 0; i < b.size(); i++) b[i] = (i % 4 == 3) ? 255 : uint8_t(rng());
    return b;
}

// Flat areas of a few kit colours with hard edges, like menu art.
Bytes makeflat(std::mt19937 &rng) {
    static const uint8_t kit[6][3] = {{200, 16, 46}, {255, 255, 255}, {0, 45, 114}, {255, 205, 0}, {0, 122, 51}, {20, 20, 20}};
    Bytes b(size_t(SIDE) * SIDE * 4);
    std::vector<int32_t> cx(12), cy(12), ck(12);
    for (int i = 0; i < 12; i++) {
        cx[i] = int32_t(rng() % SIDE);
        cy[i] = int32_t(rng() % SIDE);
        ck[i] = int32_t(rng() % 6);
    }
    for (int32_t y = 0; y < SIDE; y++)
        for (int32_t x = 0; x < SIDE; x++) {
            int best = 0, bestd = 1 << 30;
            for (int i = 0; i < 12; i++) {
                const int d = (x - cx[i]) * (x - cx[i]) + (y - cy[i]) * (y - cy[i]);
                if (d < bestd) bestd = d, best = i;
            }
            uint8_t *p = &b[(size_t(y) * SIDE + x) * 4];
            for (int c = 0; c < 3; c++) p[c] = kit[ck[best]][c];
            p[3] = 255;
        }
    return b;
}

const IMAGE &image(int64_t kind) {
    static const std::vector<IMAGE> images = [] {
        std::mt19937 rng(2024);
        std::vector<IMAGE> v;
        v.push_back({"photo", makephoto(rng)});
        v.push_back({"gradient", makegradient(rng)});
        v.push_back({"noise", makenoise(rng)});
        v.push_back({"flat", makeflat(rng)});
        return v;
    }();
    return images[size_t(kind)];
}

double rmse(const Bytes &rgba, const Bytes &blocks) {
    Bytes decoded(rgba.size());
#ifdef QURO_BENCH_SQUISH
    squish::DecompressImage(decoded.data(), SIDE, SIDE, blocks.data(), squish::kDxt1);
#else
    undxtpack(blocks.data(), decoded.data(), SIDE, SIDE, 1);
#endif
    double sum = 0;
    for (size_t i = 0; i < rgba.size(); i++) {
        if (i % 4 == 3) continue;
        const double d = double(rgba[i]) - decoded[i];
        sum += d * d;
    }
    return std::sqrt(sum / (double(SIDE) * SIDE * 3));
}

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void ours(const IMAGE &im, Bytes &out) {
    S3TCencode(SIDE, SIDE, SIDE * 4, im.rgba.data(), out.data(), 0, WEIGHTS, 0, 0);
}

void BM_S3TCencode(benchmark::State &state) {
    const IMAGE &im = image(state.range(0));
    Bytes out(size_t(TILES) * 8);
    for (auto _ : state) {
        ours(im, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * TILES);
    state.counters["rmse"] = rmse(im.rgba, out);
    state.SetLabel(im.name);
}
BENCHMARK(BM_S3TCencode)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef QURO_BENCH_SQUISH
// Tile by tile on this thread: the library's whole-image call may spread
// the work over threads.
void squishimage(const IMAGE &im, Bytes &out, int fit, float *metric) {
    uint8_t tile[64];
    uint8_t *block = out.data();
    for (int32_t y = 0; y < SIDE; y += 4)
        for (int32_t x = 0; x < SIDE; x += 4, block += 8) {
            for (int32_t r = 0; r < 4; r++) std::memcpy(tile + 16 * r, &im.rgba[(size_t(y + r) * SIDE + x) * 4], 16);
            squish::Compress(tile, block, squish::kDxt1 | fit, metric);
        }
}

// range(1): 0 range fit, 1 cluster fit.
void BM_S3TCversusSquish(benchmark::State &state) {
    const IMAGE &im = image(state.range(0));
    const int fit = state.range(1) ? squish::kColourClusterFit : squish::kColourRangeFit;
    float metric[3] = {WEIGHTS[0], WEIGHTS[1], WEIGHTS[2]};
    Bytes mine(size_t(TILES) * 8), theirs(size_t(TILES) * 8);
    double tOurs = 0, tSquish = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        ours(im, mine);
        const auto t1 = std::chrono::steady_clock::now();
        squishimage(im, theirs, fit, metric);
        const auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(mine.data());
        benchmark::DoNotOptimize(theirs.data());
        tOurs += seconds(t1 - t0);
        tSquish += seconds(t2 - t1);
    }
    const double n = double(state.iterations()) * TILES;
    const double eOurs = rmse(im.rgba, mine), eSquish = rmse(im.rgba, theirs);
    state.counters["ours_tiles/s"] = n / tOurs;
    state.counters["squish_tiles/s"] = n / tSquish;
    state.counters["speed"] = tSquish / tOurs;
    state.counters["ours_rmse"] = eOurs;
    state.counters["squish_rmse"] = eSquish;
    state.counters["rmse"] = eOurs / eSquish;
    state.SetLabel(std::string(im.name) + (state.range(1) ? " cluster fit" : " range fit"));
}
BENCHMARK(BM_S3TCversusSquish)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

}  // namespace
