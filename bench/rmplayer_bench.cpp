// The player models' frame work: RMPLAYER_render for the 25 people of a
// match, each with a skinned model of 51 bones (level-of-detail slots that
// pick the full skeleton), posed from the world view into the person
// records, beside a memcpy of the 25 x 51 x 64 bytes of skinning matrices
// the posing writes.  "time_ratio" is the posing's time over the copy's.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/versus.h"
#include "cmn/src/rm/rmplayer.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wvworld.h"
#include "core/mem.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgr_anim.h"
#include "lib/sgr/sgr_obj.h"
#include "platform/dmac/dmac.h"
#include "platform/gs/gs.h"
#include "platform/gs/gsregs.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"
#include "tools/lib/elfwriter.h"
#include "tools/lib/modelasset.h"
#include "vexo/include/cmn/vexo/anim/animsystem.h"
#include "vexo/include/cmn/vexo/device.h"

namespace {

void *consoleCopy(const ELFOBJECT &o, int32_t *size) {
    std::vector<uint8_t> bytes;
    if (!ELFWRITER_build(o, bytes)) return nullptr;
    void *at = MEM_allocalign("bench model", static_cast<int32_t>(bytes.size()), 16, 0, 0);
    std::memcpy(at, bytes.data(), bytes.size());
    *size = static_cast<int32_t>(bytes.size());
    return at;
}

void BM_PlayerModelsPose(benchmark::State &state) {
    static bool started = false;
    if (!started) {
        started = true;
        VEXO::Device *device = new VEXO::Device;
        device->Init();
        delete device;
        KERNELENV_start();
        TESTRAM_init();
        DMAC_install();
        GS_install();
    }
    GS_setPaced(0);
    SGR_init();
    VEXOAnim::Initializer::InitInternal(65536, true);
    if (!VAR_isInitialized()) VAR_init(750, 51200, 0);
    int32_t methodsSize = 0;
    void *methods = consoleCopy(MODELASSET_renderMethods(), &methodsSize);
    _dynamicLoad(methods, methodsSize, nullptr, 0, 0);
    gpRenderMethodLoader = &gaLoaderPool[0];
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
    gWVWorld = WVWORLD{};
    gRMPlayer = RMPLAYERSTATE{};
    const COORD3 centre = {0.0f, 0.0f, 0.0f};
    SGR_Obj *objects[WV_PLAYERS];
    for (int32_t p = 0; p < WV_PLAYERS; ++p) {
        objects[p] = SGR_createObject("ply");
        models[p] = consoleCopy(asset, &size);
        SGR_createModel(objects[p], 0, 0, models[p], size, nullptr, "ply", 0);
        SGR_setObjectBSphere(objects[p], &centre, 1.0e6f);
        WVPLAYER &person = gWVWorld.player[p];
        person.nTeam = 2;  // no shirt textures: only the posing is timed
        person.transform = MATRIX4{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 100.0f * p, 0, 0, 1}};
        RMPLAYER_init(objects[p], &person);
    }
    gWVWorld.bFootShadows = 1;
    static uint8_t source[WV_PLAYERS * 51 * 64], target[WV_PLAYERS * 51 * 64];
    BENCH_versus(
        state,
        [&] {
            for (int32_t p = 0; p < WV_PLAYERS; ++p) RMPLAYER_render(objects[p], &gWVWorld.player[p]);
        },
        [&] {
            std::memcpy(target, source, sizeof target);
            benchmark::DoNotOptimize(target);
        });
    state.counters["bones"] = gRMPlayer.nBones[0];
    // The last bone of the last person, 51 x 2 up: the posing really ran.
    state.counters["top_bone_y"] = gWVWorld.player[24].pose[50][13];
    gRMPlayer = RMPLAYERSTATE{};
    SGR_purge();
    VEXOAnim::ShutDown();
    for (void *m : models) MEM_free(m);
    MEM_free(methods);
    GS_setPaced(1);
}
BENCHMARK(BM_PlayerModelsPose)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
