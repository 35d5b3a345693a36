// Particle effects and streamers, each beside a memcpy of the vertex bytes
// it builds ("time_ratio" below 1: faster than copying its result):
// - a full group of 500 live particles stepped and drawn into sprites
//   ("ns_per_particle");
// - the smoke flares' pre-run of ten effects, 1,000 update-only steps each,
//   done in the first frame that shows them ("frames" counts it in 16.7 ms
//   frames);
// - 65 streamers stepped and drawn in one frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "bench/benchrunner.h"
#include "bench/benchvars.h"
#include "bench/versus.h"
#include "cmn/src/be/betime.h"
#include "cmn/src/rm/rmeffects.h"
#include "cmn/src/rm/rmeffectsmath.h"
#include "cmn/src/rm/rmparticles.h"
#include "cmn/src/rm/rmstreamergroup.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wvworld.h"
#include "core/mem.h"
#include "core/random.h"
#include "lib/sgr/sgr_da.h"
#include "lib/sgr/sgr_obj.h"
#include "tools/lib/demosmoke.h"
#include "tools/lib/effectswriter.h"

namespace {

// The heap and the variables; each benchmark ends with finish().
void start() {
    BENCH_runner();  // the console memory
    BENCHVARS_open();
    RMEFFECTSMATH_init();
}

// The draw arrays the effects made (before another benchmark resets the
// heap they lie in) and the variables.
void finish() {
    SGR_deleteAllObjects();
    BENCHVARS_close();
}

// An effect of the demo's large plume, its pools of the given size, drawn
// through a group of the bench's own.
struct Plume {
    // effect.group points at the group in the same object, so a Plume must stay where it was
    // built: a copy would still draw through the first one's group.
    RMPARTICLEEFFECT effect{};
    RMPARTICLEGROUP group{};
    Plume(int32_t particles) {
        const std::string text = PFXWRITER_text(DEMOSMOKE_effect(0, 0x3060E0));
        RMPARTICLE_parseEffect(text.data(), static_cast<int32_t>(text.size()), &effect, nullptr);
        // Room for every particle of a full pool, and twelve vertices more. Each vertex takes 16
        // bytes of coordinates, 16 of texture coordinates and 4 of colour.
        const int32_t vertices = RMPARTICLE_MAXPOOL * RMPARTICLE_VERTICES + 12;
        group.coords = static_cast<COORD4 *>(MEM_allocalign("bench coords", vertices * 16, 16, 0, 0));
        group.uvs = static_cast<COORD4 *>(MEM_allocalign("bench uvs", vertices * 16, 16, 0, 0));
        group.colours = static_cast<uint32_t *>(MEM_allocalign("bench colours", vertices * 4, 16, 0, 0));
        group.capacity = group.allocated = RMPARTICLE_MAXPOOL;
        group.pageCode = RMPARTICLE_UNTEXTURED;
        // The group is untextured, so the draw array is built from coordinates and colours alone.
        group.drawArray = SGRDA_createGouraud(group.coords, group.colours);
        effect.group = &group;
        for (int32_t i = 0; i < effect.emitterCount; ++i) {
            RMPARTICLEEMITTER &e = effect.emitters[i];
            // Only the first emitter gets particles; the others have a count of 0 but still
            // receive a pool.
            e.nParticle = i == 0 ? particles : 0;
            e.fEmitRate = 1.0f;
            e.fLife = 1000.0f;  // nobody dies while timed
            // Each pool has 500 slots whatever the count asked for, so particles must not exceed
            // 500.
            e.particles = static_cast<RMPARTICLE *>(MEM_alloc("bench particles", sizeof(RMPARTICLE) * 500, 0));
            std::memset(e.particles, 0, sizeof(RMPARTICLE) * 500);
        }
    }
    ~Plume() {
        RMPARTICLE_purgeEmitter(&effect);
        MEM_free(group.coords);
        MEM_free(group.uvs);
        MEM_free(group.colours);
    }
};

void BM_ParticlesFullGroup(benchmark::State &state) {
    start();
    RMPARTICLE_init();
    std::memset(&g_mWorld2Screen, 0, sizeof g_mWorld2Screen);
    std::memset(&g_mWorld2View, 0, sizeof g_mWorld2View);
    // The view matrix becomes the identity. The screen matrix below lacks element 10, so x, y and
    // w pass unchanged while z becomes 0.
    for (int32_t i : {0, 5, 10, 15}) g_mWorld2View[i] = 1.0f;
    for (int32_t i : {0, 5, 15}) g_mWorld2Screen[i] = 1.0f;
    // The middle of a 640 x 448 screen.
    g_scrCenter[0] = 320.0f;
    g_scrCenter[1] = 224.0f;
    Plume plume(500);
    // Update-only steps before timing, so that starting the particles is not measured. The timed
    // call does not advance the timer again.
    for (int32_t i = 0; i < 3; ++i) {
        RMPARTICLE_updateTimer(1);
        RMPARTICLE_renderEmitter(nullptr, &plume.effect, 1);
    }
    // 36 bytes per vertex: 16 + 16 + 4.
    std::vector<uint8_t> copy(static_cast<size_t>(RMPARTICLE_MAXPOOL) * RMPARTICLE_VERTICES * 36);
    BENCH_versus(
        state, [&] { RMPARTICLE_renderEmitter(nullptr, &plume.effect, 0); },
        [&] {
            const size_t n = static_cast<size_t>(RMPARTICLE_MAXPOOL) * RMPARTICLE_VERTICES;
            std::memcpy(copy.data(), plume.group.coords, n * 16);
            // The three arrays go one behind the other, at offsets 0, 16n and 32n, so the peer
            // copies as many bytes as a full pool has.
            std::memcpy(copy.data() + n * 16, plume.group.uvs, n * 16);
            std::memcpy(copy.data() + n * 32, plume.group.colours, n * 4);
            benchmark::DoNotOptimize(copy.data());
        });
    state.counters["alive"] = plume.effect.emitters[0].alive;
    // Rate and invert together give time divided by (500 x iterations), in seconds: 50
    // microseconds per call come out as 1e-7, or 100 ns. The 500 must match the count given to the
    // Plume.
    state.counters["ns_per_particle"] = benchmark::Counter(
        500.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    RMPARTICLE_purge();
    finish();
}
BENCHMARK(BM_ParticlesFullGroup)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SmokePreRunOfTenFlares(benchmark::State &state) {
    start();
    RMPARTICLE_init();
    std::vector<Plume *> plumes;
    // Held by pointer, because a growing vector of Plume objects would move them and break their
    // link to their own group.
    for (int32_t i = 0; i < 10; ++i) plumes.push_back(new Plume(80));
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // The timer advances once per step for all ten plumes, which makes 10,000 updates per
        // iteration. The plumes are not made anew between iterations, so each one carries on from
        // the last.
        for (int32_t step = 0; step < 1000; ++step) {
            RMPARTICLE_updateTimer(1);
            for (Plume *p : plumes) RMPARTICLE_renderEmitter(nullptr, &p->effect, 1);
        }
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        // Seconds times 60: a pre-run of 0.05 s counts as 3 frames. The counter keeps the value of
        // the last iteration.
        state.counters["frames"] = s / (1.0 / 60.0);
    }
    for (Plume *p : plumes) delete p;
    RMPARTICLE_purge();
    finish();
}
BENCHMARK(BM_SmokePreRunOfTenFlares)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SixtyFiveStreamersAFrame(benchmark::State &state) {
    start();
    gWVWorld = WVWORLD{};
    std::vector<EFFECTLINE> lines;
    // The streamers stand 90 units apart, from x = -3000 to 2760, and alternate between away (even
    // i) and home (odd i).
    for (int32_t i = 0; i < 65; ++i)
        lines.push_back({"streamer", i % 2 ? "home" : "away", {-3000.0f + 90.0f * i, 700.0f, 4600.0f},
                         {0.0f, 90.0f, 0.0f}, {0, 0, 0}, {0, 0, 0, 0}});
    const std::string text = EFFECTSWRITER_text(lines);
    RMEFFECTS_parseEffectsData(text.data(), static_cast<int32_t>(text.size()));
    VAR_setInt("RMCONFIG_DATA/STREAMERS_ENABLED_PERCENTAGE", 100);
    // A fixed seed, set before the group is made, keeps the random choices the same from run to
    // run.
    seedrandom(3);
    RMSTREAMERGROUP_init(nullptr);
    // Every streamer in flight, its ribbon unrolled.
    for (int32_t i = 0; i < pStreamerGroup->streamerCount; ++i)
        RMSTREAMERGROUP_start(&pStreamerGroup->streamers[i], &pStreamerGroup->emitters[i]);
    // Stays at one value, so every render below sees the same elapsed time.
    betime.localElapsedFixed = 0x10000;
    for (int32_t f = 0; f < 20; ++f) RMSTREAMERGROUP_render(nullptr);
    // 117,000 bytes: 65 streamers of 15 x 6 vertices, each with 16 bytes of position and 4 of
    // colour.
    std::vector<uint8_t> copy(65u * 15u * 6u * 20u);
    BENCH_versus(
        state,
        [] {
            // Streamers that have died are started again inside the timed part; otherwise later
            // runs would draw fewer and look faster.
            for (int32_t i = 0; i < pStreamerGroup->streamerCount; ++i)
                if (!pStreamerGroup->streamers[i].alive)
                    RMSTREAMERGROUP_start(&pStreamerGroup->streamers[i], &pStreamerGroup->emitters[i]);
            RMSTREAMERGROUP_render(nullptr);
        },
        [&] {
            // Copies in whole blocks of 96 vertices, 1920 bytes each, of which 60 fit. Each block
            // rereads the start of the group's two arrays, so the source stays in the cache.
            for (size_t at = 0; at + 16 * 6 * 20 <= copy.size(); at += 16 * 6 * 20) {
                std::memcpy(&copy[at], pStreamerGroup->positions, 16 * 6 * 16);
                std::memcpy(&copy[at + 16 * 6 * 16], pStreamerGroup->colours, 16 * 6 * 4);
            }
            benchmark::DoNotOptimize(copy.data());
        });
    state.counters["alive"] = RMSTREAMERGROUP_numberOfStreamersAlive();
    RMSTREAMERGROUP_purge(nullptr);
    RMEFFECTS_deleteEffects();
    finish();
}
BENCHMARK(BM_SixtyFiveStreamersAFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
