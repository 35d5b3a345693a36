// The front end's moving decorations beside the 16.7 ms of a frame: one
// frame of the celebration effect (a step and a draw of its 180 confetti
// through the recording render placeholder) and one render of the picture
// widget's waving flag (18 x 12 vertices: the wave, scaling, normals,
// lighting with smoothing, the screen transform and its packet to VIF1).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "bench/benchrunner.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/feeng/objects/fiesta.h"
#include "core/calllog.h"
#include "core/mem.h"
#include "platform/dmac/dmac.h"
#include "ps2/src/fe/fe3d.h"
#include "tools/lib/demofiesta.h"

namespace {

// Measures two front-end effects and reports each as microseconds and as a fraction of a 60 Hz
// frame. Both benchmarks go through setUp, which prepares the shared resource system once, so
// either may run first or alone. Each then builds its effect, sums the clock only around the work
// of a frame, and tears the effect down. The recorders behind the drawing keep what they are sent,
// so both loops empty them at intervals outside the summed time.
constexpr double kFrameUs = 1e6 / 60.0;

// Stands in for the file loader: the name is ignored and any request gets the same archive. The
// bytes are built once, but each call copies them into a new block allocated with the caller's
// flags; a failed allocation returns null.
void *loadArchive(const char *, uint32_t flags) {
    static const std::vector<uint8_t> bytes = DEMOFIESTA_big();
    void *block = MEM_alloc("fiesta.big", static_cast<int32_t>(bytes.size()), flags);
    if (block) std::memcpy(block, bytes.data(), bytes.size());
    return block;
}

// The flag makes later calls do nothing, since the memory and managers set up here serve the whole
// process. The runner comes first because it brings up the console memory, and the load function
// is in place before the resource system starts.
void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    BENCH_runner();
    FEENGINE_setIngame(0);
    FERES_setLoadfunc(0, loadArchive);
    FERES_init(220160, "data\\cmn\\fe\\", "data\\feart\\", "user\\");
    FERES_initFEMemory(512000);
    FETEXMGR_init(450);
}

void BM_FiestaFrame(benchmark::State &state) {
    setUp();
    FIESTA_resetColours(FIESTA_BALLOONS | FIESTA_CONFETTIS | FIESTA_STREAMERS);
    FIESTA_setAlpha(FIESTA_CONFETTIS, 70);
    FIESTA_setColour(FIESTA_CONFETTIS, 85, 205, 249);
    FIESTA_setColour(FIESTA_CONFETTIS, 85, 249, 235);
    FIESTA_setColour(FIESTA_CONFETTIS, 253, 41, 31);
    FIESTA_setColourVariation(FIESTA_CONFETTIS, 0.02f);
    FIESTA_setViewport(0, 0, 640, 480);
    FIESTA_init(0, 180, 0);
    // There is no return here: after SkipWithError the loop below runs no iterations, the purge
    // still happens, and the zero frame count yields 0 instead of a division by zero.
    if (!FIESTA_sprites() || !FIESTA_sprites()[0].frames[0]) state.SkipWithError("the confetti images were not found");
    double total = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        FIESTA_tick(1);
        FIESTA_draw();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // Keeps the recorded calls from growing with the iteration count. The clear lies outside
        // the summed time, so it affects the benchmark's own time column but not the counters.
        if (++frames % 256 == 0) CALLLOG_clear();
    }
    FIESTA_purge();
    const double us = frames ? total * 1e6 / static_cast<double>(frames) : 0;
    state.counters["us_per_frame"] = us;
    // A fraction, not a percentage: 50 us a frame gives 50 / 16,666.7 = 0.003.
    state.counters["of_16.7ms_frame"] = us / kFrameUs;
}
BENCHMARK(BM_FiestaFrame);

void BM_FlagRender(benchmark::State &state) {
    setUp();
    FE3DSCENE *scene = FE3D_createScene(4096, 4096, 640, 448, 200, 100, 128, 96, 100, 1, 10000);
    FE3D_moveCamera(scene, 0, 0, -150);
    // The lights and the flag are handed straight to the scene and no pointer is kept here, so
    // purging the scene is the only cleanup this function does for them.
    FE3D_addLight(scene, FE3DLIGHT_create(FE3DLIGHT_DIRECTIONAL, nullptr, 0, nullptr, 0.4f));
    FE3D_addLight(scene, FE3DLIGHT_create(FE3DLIGHT_AMBIENT, nullptr, 0, nullptr, 0.35f));
    static const float rotation[4] = {-0.03490658f, -0.4363323f, 0.0f, 1.0f};
    FE3D_addObject(scene, &FE3DFLAG_create(nullptr, rotation, nullptr, 18, 12, 0.27925268f, 0.08f)->h);
    // Starts from an empty record, whatever ran before; the reset after the loop leaves it empty
    // for the next benchmark.
    DMAC_reset();
    double total = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        FE3D_render(scene);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (++frames % 1024 == 0) DMAC_reset();  // the controller keeps every register write
    }
    FE3D_purgeScene(scene);
    DMAC_reset();
    const double us = frames ? total * 1e6 / static_cast<double>(frames) : 0;
    state.counters["us_per_frame"] = us;
    state.counters["of_16.7ms_frame"] = us / kFrameUs;
}
BENCHMARK(BM_FlagRender);

}  // namespace
