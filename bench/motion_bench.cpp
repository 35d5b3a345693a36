// The motion system: forward play of a packed body animation through a
// state's frame cache, one new key per step, beside a plain copy of each
// key's bytes; and the blended pose of 25 cross-fading bodies per match
// frame, with "frame_share" the time over a 16.7 ms display frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "bench/versus.h"
#include "cmn/src/mo/mocontxt.h"
#include "cmn/src/mo/mostate.h"
#include "cmn/src/mo/moworld.h"
#include "core/mem.h"
#include "platform/memory/eemap.h"
#include "tools/lib/demomotion.h"

namespace {

void *g_image;

// The demo's body animations registered in a match-sized world.
void ensureWorld() {
    if (g_image) return;
    if (!memclass[0])
        MEM_initadr(EEMAP_ptr(EEMAP_ramBase()), static_cast<int32_t>(EEMAP_ramEnd() - EEMAP_ramBase()));
    MO_init(0, 75, 0);
    std::vector<uint8_t> bytes;
    MOTIONWRITER_build(DEMOMOTION_anims(), {}, bytes);
    g_image = MEM_alloc("bench moai", static_cast<int32_t>(bytes.size()), 0);
    std::memcpy(g_image, bytes.data(), bytes.size());
    MO_addAnimList(g_image);
}

void BM_MotionKeyDecode(benchmark::State &state) {
    ensureWorld();
    MOANIM *row = MO_locateAnim("WALK");
    const int32_t keys = MOANIM_getFrameCount(row);
    const int32_t bytes = 2 * (static_cast<int32_t>(MOANIM_valueCount(row)) + 1);
    static MOCONTXT cache;
    std::vector<uint8_t> out(static_cast<size_t>(bytes));
    std::vector<uint8_t> whole(static_cast<size_t>(bytes) * static_cast<size_t>(keys), 1);
    BENCH_versus(
        state,
        [&] {
            MOCONTXT_clear(&cache);
            MOCONTXT_setAnim(&cache, row);
            for (int32_t k = 0; k < keys; k++) benchmark::DoNotOptimize(MOCONTXT_locateFrame(&cache, k));
        },
        [&] {
            for (int32_t k = 0; k < keys; k++) {
                std::memcpy(out.data(), &whole[static_cast<size_t>(k * bytes)], static_cast<size_t>(bytes));
                benchmark::DoNotOptimize(out.data());
            }
        });
}
BENCHMARK(BM_MotionKeyDecode)->UseManualTime();

void BM_MotionPose25Bodies(benchmark::State &state) {
    ensureWorld();
    MO_reset();
    MOSTATE *owners[25] = {};
    MOPOSE_BUFFER pose;
    const char *names[] = {"WALK", "JOG", "RUN", "SPRINT"};
    MOREQ reqs[4] = {};
    for (int32_t i = 0; i < 4; i++) reqs[i].row = MO_locateAnim(names[i]), reqs[i].flags = MOSTATE_LOOPING;
    for (int32_t i = 0; i < 25; i++) MOSTATE_play(&owners[i], &reqs[i % 4]);
    double total = 0;
    int32_t n = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        MO_advanceTimer(256);
        for (MOSTATE *&head : owners) {
            // Every body keeps two states: a new fade of 20 ticks when one ends.
            if (!head->next) MOSTATE_xfade(&head, &reqs[n++ % 4], 20 * 256);
            MOSTATE_advanceAnim(&head);
            pose = pMo->pose;
            benchmark::DoNotOptimize(MOSTATE_getPose(head, &pose));
        }
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        total += t;
        state.SetIterationTime(t);
    }
    state.counters["frame_share"] = state.iterations() ? total / static_cast<double>(state.iterations()) / 0.0167 : 0;
}
BENCHMARK(BM_MotionPose25Bodies)->UseManualTime();

}  // namespace
