// The save choice's worst cases against their budgets: one shot's search
// over a full-size table (1,610 entries, a 79-tick horizon) against 1 ms,
// and the free save's 30 samples of 66 entries against 50 microseconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/goalie/goalie.h"
#include "cmn/src/ai/goalie/ggetsave.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/util/var.h"

namespace {

// Puts one goalkeeper and one straight-rolling ball into the global game state and times the two
// save searches on them. Each benchmark calls setUp first, because that sets the field size and
// returns the keeper inside MEM_Players, then roll for the ball and its forecast, and last budget,
// which times the call alone. The variable table is static and built only if none exists, as setUp
// runs again for every benchmark.
PLAYER *setUp() {
    static uint8_t table[16 * 1024];
    if (!VAR_isInitialized()) VAR_initAt(64, table, sizeof table);
    FIELD_initField(3552, 5520);
    Team[1] = TEAM{};
    Team[1].end = 1;
    PLAYER &g = MEM_Players[TEAM_PLAYERS];
    g = PLAYER{};
    g.team = 1;
    g.side = &Team[1];
    g.pos[2] = Field.halfLength - 40;
    GOALIE_init();
    GOALIEDATA_SetFakeFacing(&g, 512);
    Game.state = GAMESTATE_INPLAY;
    return &g;
}

// A straight ball from `from` at `vel` units a tick, its forecast ring full.
void roll(const int32_t *from, const int32_t *vel) {
    BALLFORECAST &fc = Ball.forecast;
    fc = BALLFORECAST{};
    fc.restOffset = fc.firstOutOffset = fc.goalOffset = fc.firstPenaltyAreaOffset = -1;
    Ball.forecastClock = 0;
    for (int32_t k = 0; k < 3; ++k) Ball.pos[k] = from[k], Ball.fixedPos[k] = from[k] * 65536, Ball.vel[k] = vel[k] * 65536;
    // Record t - 1 holds the place t ticks ahead in 16.16 fixed point: from z = 0 at 1 unit a
    // tick, ring[4].z is 5 * 65536. The present position is not in the ring.
    for (int32_t t = 1; t <= BALLFORECAST_RECORDS; ++t) {
        BALLFORECAST_RECORD &r = fc.ring[t - 1];
        r.x = (from[0] + vel[0] * t) * 65536, r.y = from[1] * 65536, r.z = (from[2] + vel[2] * t) * 65536;
    }
    fc.count = BALLFORECAST_RECORDS;
}

// Calls run repeatedly on the same global state and restores nothing in between, so run must be
// repeatable.
template <class Run>
void budget(benchmark::State &state, double seconds, Run run) {
    using Clock = std::chrono::steady_clock;
    double total = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        run();
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        total += s;
        state.SetIterationTime(s);
    }
    // Mean time over allowed time: 0.5 ms against 1e-3 s gives 0.5, and above 1 is over budget.
    state.counters["budget_share"] = state.iterations() ? total / static_cast<double>(state.iterations()) / seconds : 0;
}

void BM_BestSaveOverAFullTable(benchmark::State &state) {
    PLAYER *g = setUp();
    seedsimrand(1);
    static std::vector<GOALIESAVE> entries[GOALIESAVE_FRAMES];
    static GOALIESAVETABLE t{};
    for (int32_t i = 0; i < 1610; ++i) {
        const int32_t f = 1 + static_cast<int32_t>(simrand() % 79);
        const int32_t type = static_cast<int32_t>(simrand() % 3);
        entries[f].push_back(GOALIESAVE{static_cast<int32_t>(simrand() % 512) - 256, static_cast<int32_t>(simrand() % 150),
                                        0, 1, static_cast<int32_t>(simrand() % 200), "BENCH", nullptr, -1, type, 0, 0,
                                        "STANDING"});
    }
    // Pointers are taken after the last push_back, since a growing vector moves its storage.
    for (int32_t f = 0; f < GOALIESAVE_FRAMES; ++f) t.lists[f] = entries[f].data(), t.counts[f] = static_cast<int32_t>(entries[f].size());
    GGETSAVE_setTables(&t);
    // A slow ball that never reaches the line: the full 80-tick horizon.
    const int32_t from[3] = {0, 300, 0}, vel[3] = {1, 0, 1};
    roll(from, vel);
    budget(state, 1e-3, [g] {
        int32_t at[3], frames;
        benchmark::DoNotOptimize(GGETSAVE_GetBestSave(g, at, &frames, 0, 0));
    });
    GGETSAVE_setTables(nullptr);
}
BENCHMARK(BM_BestSaveOverAFullTable)->UseManualTime();

void BM_LooseBallThroughTheBox(benchmark::State &state) {
    PLAYER *g = setUp();
    Ball.motionCount = 1;
    // Slow through the box for the whole 60-tick horizon.
    const int32_t from[3] = {0, 0, Field.halfLength - 500}, vel[3] = {0, 0, 1};
    // Sixty ticks take the ball from 500 to 440 units short of the field's end, still 400 in front
    // of the keeper.
    roll(from, vel);
    budget(state, 50e-6, [g] { GGETSAVE_GetLooseBall(g, 0); });
}
BENCHMARK(BM_LooseBallThroughTheBox)->UseManualTime();

}  // namespace
