// Per-frame cost of the crowd and floodlight effects at their limits: 100
// camera flashes updated, aged and sent to the immediate mode, 20 light
// shafts of 4 squares built, and the screen-position look of 75 floodlight
// glows.  The "frame_share" counter is the time over one displayed frame
// (1/60 s): the share of a frame the effects take on this machine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "cmn/src/rm/rmflash.h"
#include "cmn/src/rm/rmgodray.h"
#include "cmn/src/rm/rmlightglow.h"
#include "core/matrix.h"
#include "lib/sgr/sgr_im.h"

namespace {

void BM_CrowdLightsFrame(benchmark::State &state) {
    // Flashes: 100 spots at the highest level, the ring kept full.
    _RMFLASH_ListInit();
    nNumFlashPointEmitters = 0;
    RMFLASH_AllOn(2);
    for (int32_t i = 0; i < 100; ++i) {
        const float at[3] = {static_cast<float>(i) * 40.0f, 300.0f, -6000.0f};
        _addEmitter_Point(at, i % 2);
    }
    // Shafts: 20 beams facing the camera.
    static RMGODRAY_BEAM beams[RMGODRAY_BEAMS];
    for (int32_t i = 0; i < RMGODRAY_BEAMS; ++i) {
        beams[i] = RMGODRAY_BEAM{{static_cast<float>(i) * 300.0f, 2000.0f, -16000.0f}, {60, 80, 120, 160}, 244.0f,
                                 4, 700.0f, 50.0f, 2.9f, 0.2f, 0.1f, 1.0f, 0.85f, 400.0f, 0};
        RMGODRAY_config[i] = beams[i];
    }
    g_sGodRay.beams = beams;
    g_sGodRay.count = RMGODRAY_BEAMS;
    fFade = -0.48f;
    const float C[2] = {320.0f, 224.0f};
    double seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        RMFLASH_renderStep(1.0f);
        for (int32_t i = 0; i < RMGODRAY_BEAMS; ++i) {
            MATRIX4 view;
            RMGODRAY_beamMatrix(&beams[i], &view);
            for (int32_t pass = 0; pass < 2; ++pass) {
                beams[i].cursor = 0;
                benchmark::DoNotOptimize(_drawRay(&view, pass, i));
            }
        }
        for (int32_t i = 0; i < 75; ++i) {
            const float S[2] = {static_cast<float>(i) * 8.0f, 100.0f + static_cast<float>(i)};
            benchmark::DoNotOptimize(RMLIGHTGLOW_look(S, C, 120.0f, 90.0f));
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        SGRIM_clearKept();
    }
    g_sGodRay.beams = nullptr;
    g_sGodRay.count = 0;
    RMFLASH_AllOff();
    const double perFrame = state.iterations() ? seconds / static_cast<double>(state.iterations()) : 0.0;
    state.counters["microseconds"] = perFrame * 1e6;
    state.counters["frame_share"] = perFrame * 60.0;
}
BENCHMARK(BM_CrowdLightsFrame);

}  // namespace
