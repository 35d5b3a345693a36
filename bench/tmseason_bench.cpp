// The competition engine inside one front-end frame (16.7 ms): a whole
// season of the demo's league and of its cup simulated fixture by fixture
// over the demo database, and five seasons of the league in a row.  The
// "frame_ratio" counter is the time over 16.7 ms (below 1: it fits a frame).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/benchdb.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "cmn/src/tm/vztm.h"
#include "tools/lib/trmwriter.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// One season of the script with the user team simulated too (forced to win,
// so that every stage is played); the fixtures played.
int32_t season(const std::vector<uint8_t> &script, uint16_t user) {
    TOURN_copyScript(script.data(), static_cast<uint32_t>(script.size()));
    TMINITRECORD record{};
    record.mode = TMMODE_BUFFER;
    record.userTeamCount = 1;
    record.userTeamIds[0] = user;
    if (!TOURN_initMode(&record)) return 0;
    TOURN_setTeamBias(user, 1);
    const uint32_t before = gSeason.randomCalls;
    for (int32_t step = 0; step < 500 && !gSeason.comp.allFinished; step++) {
        TOURN_update(1);
        const SCHEDULE *f = gSeason.comp.currentFixture;
        if (f && !(f->flags & SCHED_PLAYED)) TOURN_simulateUserMatch();
    }
    return static_cast<int32_t>((gSeason.randomCalls - before) / 256);
}

void run(benchmark::State &state, int32_t seasons, bool cup) {
    BENCHDB db;
    if (!db.ready()) return state.SkipWithError("no demo database");
    if (VZTM_initTournamentMemory() != 1) return state.SkipWithError("no tournament memory");
    VZSAVE_alloc();
    const std::vector<uint8_t> league = TRMWRITER_demoLeague(), demoCup = TRMWRITER_demoCup();
    double total = 0;
    int32_t fixtures = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int32_t s = 0; s < seasons; s++) {
            fixtures += season(league, 1318);
            if (cup) fixtures += season(demoCup, 1322);
        }
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        total += t;
        state.SetIterationTime(t);
    }
    TOURN_purgeMode();
    VZTM_purgeTournamentMemory();
    VZSAVE_purge();
    state.counters["frame_ratio"] = state.iterations() ? total / state.iterations() / kFrame : 0;
    state.counters["fixtures"] = state.iterations() ? static_cast<double>(fixtures) / state.iterations() : 0;
}

void BM_DemoLeagueAndCupSeason(benchmark::State &state) { run(state, 1, true); }
BENCHMARK(BM_DemoLeagueAndCupSeason)->UseManualTime();

void BM_FiveLeagueSeasons(benchmark::State &state) { run(state, 5, false); }
BENCHMARK(BM_FiveLeagueSeasons)->UseManualTime();

}  // namespace
