// The player models' frame work: WV_update refreshing the world view of a
// match (25 people) and RMPLAYER_render posing each of them, with a skinned
// model of 51 bones (level-of-detail slots that pick the full skeleton),
// into the person records, beside a memcpy of the 25 x 51 x 64 bytes of
// skinning matrices the posing writes.  "time_ratio" is the work's time
// over the copy's.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/sgrbench.h"
#include "bench/versus.h"
#include "cmn/src/rm/rmplayer.h"
#include "lib/sgr/sgr_anim.h"
#include "lib/sgr/sgr_obj.h"
#include "vexo/include/cmn/vexo/anim/animsystem.h"

namespace {

void BM_PlayerModelsPose(benchmark::State &state) {
    void *methods = SGRBENCH_start();
    VEXOAnim::Initializer::InitInternal(65536, true);
    // A 51-bone spine, each bone a little above and turned from its parent.
    std::vector<ANIMBONE> bones(51);
    for (int32_t i = 0; i < 51; ++i) {
        bones[i].name = "b" + std::to_string(i);
        bones[i].parent = i - 1;
        bones[i].translation[1] = 2.0f;
        bones[i].translation[0] = 0.1f * (i % 5);
    }
    MODELASSET skinned{{{}}, bones, {}};
    skinned.models[0].name = "ply";
    // A file image each: a file's models are handed out once.
    int32_t size = 0;
    const ELFOBJECT asset = MODELASSET_object(skinned);
    void *models[WV_PLAYERS];
    SGRBENCH_matchWorld();
    gRMPlayer = RMPLAYERSTATE{};
    const COORD3 centre = {0.0f, 0.0f, 0.0f};
    SGR_Obj *objects[WV_PLAYERS];
    for (int32_t p = 0; p < WV_PLAYERS; ++p) {
        objects[p] = SGR_createObject("ply");
        models[p] = SGRBENCH_copy(asset, &size);
        SGR_createModel(objects[p], 0, 0, models[p], size, nullptr, "ply", 0);
        SGR_setObjectBSphere(objects[p], &centre, 1.0e6f);
        RMPLAYER_init(objects[p], &gWVWorld.player[p]);
    }
    gWVWorld.bFootShadows = 1;
    static uint8_t source[WV_PLAYERS * 51 * 64], target[WV_PLAYERS * 51 * 64];
    BENCH_versus(
        state,
        [&] {
            WV_update();
            for (int32_t p = 0; p < WV_PLAYERS; ++p) RMPLAYER_render(objects[p], &gWVWorld.player[p]);
        },
        [&] {
            std::memcpy(target, source, sizeof target);
            benchmark::DoNotOptimize(target);
        });
    state.counters["bones"] = gRMPlayer.nBones[0];
    // The last person's top bone as posed.
    state.counters["top_bone_y"] = gWVWorld.player[24].pose[50][13];
    gRMPlayer = RMPLAYERSTATE{};
    WV_setRenderCoordsSource(nullptr);
    VEXOAnim::ShutDown();  // its types were registered on the render layer's hooks
    SGRBENCH_purge();
    for (void *m : models) MEM_free(m);
    MEM_free(methods);
    GS_setPaced(1);
}
BENCHMARK(BM_PlayerModelsPose)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
