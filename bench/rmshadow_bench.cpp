// The soft shadows of a night frame: 25 people on the field and the ball,
// three soft-shadow lights each and foot blobs for the ball (the people's
// objects are unknown here, so no foot blobs for them), built into the
// draw array, beside a memcpy of the same vertex bytes (coordinates and
// colours of the triangles built).  "time_ratio" below 1: faster than
// copying the result.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/benchrunner.h"
#include "bench/benchvars.h"
#include "bench/versus.h"
#include "cmn/src/rm/rmplayer.h"
#include "cmn/src/rm/rmsoftshadow.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wv.h"
#include "cmn/src/wv/wvworld.h"
#include "core/mem.h"
#include "core/shape.h"
#include "lib/sgr/sgr_obj.h"

namespace {

void BM_SoftShadowsNightFrame(benchmark::State &state) {
    BENCH_runner();  // the console memory
    BENCHVARS_open();
    VAR_setInt("RMCONFIG_DATA/PLAYERSHADOW_ENABLED", 1);
    // A 16 x 16 page named "soft" in a texture set of the slot's object.
    alignas(16) static uint8_t pixels[16 + 16 * 16 * 4];
    SHAPE *image = reinterpret_cast<SHAPE *>(pixels);
    image->type = 5;
    image->w = image->h = 16;
    static SGR_Texture page{};
    page.image = image;
    page.pageId = 0x736F6674u;
    static SGR_TexObj set{};
    set.pages[0] = &page;
    set.count = 1;
    static SGR_Obj object{};
    object.texObjs[0] = &set;
    object.texObjCount = 1;
    gWVWorld = WVWORLD{};
    gWVWorld.nLightingType = 3;
    gWVWorld.bNight = 1;
    WV_chooseShadowConfiguration();
    RMSOFTSHADOW_init(&object);
    for (int32_t p = 0; p < WV_PLAYERS; ++p) {
        WVPLAYER &person = gWVWorld.player[p];
        person.bVisible = person.bOnField = 1;
        person.position = {-2000.0f + 160.0f * p, 0.0f, -3000.0f + 240.0f * p};
        person.nHeight = 170 + p;
        person.fRandom = 0.04f * p;
    }
    std::vector<uint8_t> copy(RMSOFTSHADOW_TRIANGLES * 3 * (sizeof(COORD4) + 4));
    BENCH_versus(
        state, [] { RMSOFTSHADOW_render(nullptr); },
        [&] {
            const size_t n = static_cast<size_t>(gRMDA.count) * 3;
            std::memcpy(copy.data(), gRMDA.coords, n * sizeof(COORD4));
            std::memcpy(copy.data() + n * sizeof(COORD4), gRMDA.colours, n * 4);
            benchmark::DoNotOptimize(copy.data());
        });
    state.counters["triangles"] = gRMDA.count;
    RMSOFTSHADOW_purge(nullptr);
    // The draw arrays the shadows made, before another benchmark resets the
    // heap they lie in.
    SGR_deleteAllObjects();
    BENCHVARS_close();
}
BENCHMARK(BM_SoftShadowsNightFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
