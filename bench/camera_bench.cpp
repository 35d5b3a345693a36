// One camera update per simulation tick, beside the tick it presents: the
// spline player on a script keying all nine channels (with its shake), and
// the data-driven grid camera blended by the direction of play (two grid
// evaluations).  The camera's budget is 5 us an update; the counter
// "perTick" is the update's time as a share of one simulation tick.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/benchrunner.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/camera/camtools.h"
#include "tools/lib/camwriter.h"

namespace {

// A match under way with the demo's camera library and a nine-channel
// script; the time of one simulation tick in seconds.
double prepare() {
    static double tick = 0;
    if (tick > 0) return tick;
    SIMRUNNER &runner = BENCH_runner();
    runner.start(20260101);
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 200; ++i) runner.advance();
    tick = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / 200;
    CAMW_SCRIPT all{"All", 8, 30, 0, {}};
    for (int k = 0; k < 9; ++k) {
        const float t = static_cast<float>(k);
        all.steps.push_back(CAMW_STEP{t, 0x1FF, {400 + 10 * t, 150 + t, 20 * t, t, 90, -t, 0.5f, 0.01f * t, 1}});
    }
    const std::vector<uint8_t> library = CAMWRITER_buildLibrary(CAMWRITER_demoCameras(1776, 2760));
    const std::vector<uint8_t> scripts = CAMWRITER_buildScripts({all});
    CAMTOOLS_setLibraryImage(library.data(), static_cast<int32_t>(library.size()));
    CAMTOOLS_setScriptImage(scripts.data(), static_cast<int32_t>(scripts.size()));
    return tick;
}

void run(benchmark::State &state, int32_t position, const char *a, const char *b) {
    const double tick = prepare();
    CAM_resetSettings();
    CAMX_setUserCam(0, 19, 0, 0, 5, 0, 0, position, CAM_nameParam(a), CAM_nameParam(b), 0, 0, 0);
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        CAM_update(1092.2667f);
        benchmark::DoNotOptimize(CAM_getInfo()->pos[0]);
        if (camData.clock > 7.5f) camData.clock = 0.0f;  // stay inside the script
    }
    const double each = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                        static_cast<double>(state.iterations() ? state.iterations() : 1);
    state.counters["perTick"] = each / tick;
}

void BM_CameraSplineScript(benchmark::State &state) { run(state, 12, "All", nullptr); }
void BM_CameraDataDriven(benchmark::State &state) { run(state, 3, "Focus float", "Player Pos"); }

BENCHMARK(BM_CameraSplineScript);
BENCHMARK(BM_CameraDataDriven);

}  // namespace
