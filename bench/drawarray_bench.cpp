// A render-layer draw array's DMA list: 400 Gouraud triangles (1,200
// vertices of a 16-byte position and a 4-byte colour) built into the
// frame's list by SGRDA_render, beside a memcpy of the same vertex bytes
// ("time_ratio" below 1: building the list is faster than copying its
// vertices once).  Only the build is timed; the frame around it is begun and
// ended (and drawn by the graphics stand-in) outside the timing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "bench/sgrbench.h"
#include "lib/sgr/sgr_da.h"

namespace {

constexpr int32_t TRIANGLES = 400, VERTICES = TRIANGLES * 3;

void BM_DrawArrayListBuild(benchmark::State &state) {
    void *methods = SGRBENCH_start();
    // Readable up to the next multiple of 12 vertices.
    auto *coords = static_cast<COORD4 *>(MEM_allocalign("bench coords", (VERTICES + 12) * 16, 16, 0, 0));
    auto *colours = static_cast<uint32_t *>(MEM_allocalign("bench colours", (VERTICES + 12) * 4, 16, 0, 0));
    std::memset(coords, 0, (VERTICES + 12) * 16);
    std::memset(colours, 0, (VERTICES + 12) * 4);
    // Small triangles on a grid in front of the camera.
    for (int32_t t = 0; t < TRIANGLES; ++t) {
        const float x = static_cast<float>(t % 20) * 10.0f - 100.0f, y = static_cast<float>(t / 20) * 10.0f - 100.0f;
        const COORD4 v[3] = {{x, y, 500.0f, 1.0f}, {x + 8.0f, y, 500.0f, 1.0f}, {x, y + 8.0f, 500.0f, 1.0f}};
        for (int32_t k = 0; k < 3; ++k) {
            coords[3 * t + k] = v[k];
            colours[3 * t + k] = 0x80204080u + static_cast<uint32_t>(t);
        }
    }
    SGRDA_Obj *array = SGRDA_createGouraud(coords, colours);
    std::vector<uint8_t> copy(static_cast<size_t>(VERTICES) * 20);
    using Clock = std::chrono::steady_clock;
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        SGR_beginFrame(1);
        const auto t0 = Clock::now();
        SGRDA_render(array, TRIANGLES);
        const auto t1 = Clock::now();
        std::memcpy(copy.data(), coords, static_cast<size_t>(VERTICES) * 16);
        std::memcpy(copy.data() + VERTICES * 16, colours, static_cast<size_t>(VERTICES) * 4);
        benchmark::DoNotOptimize(copy.data());
        const auto t2 = Clock::now();
        SGR_endFrame();
        const double a = std::chrono::duration<double>(t1 - t0).count();
        ours += a;
        theirs += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(a);
    }
    state.counters["time_ratio"] = theirs > 0 ? ours / theirs : 0;
    state.counters["vertices"] = VERTICES;
    SGRBENCH_purge();
    MEM_free(coords);
    MEM_free(colours);
    MEM_free(methods);
}
// A fixed count: each timed build is a few microseconds inside a whole frame.
BENCHMARK(BM_DrawArrayListBuild)->UseManualTime()->Iterations(400)->Unit(benchmark::kMicrosecond);

}  // namespace
