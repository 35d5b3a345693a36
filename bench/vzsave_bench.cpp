// Loading the largest competition save image: a played season of the demo
// league padded to the block's 1,376 results (the replay ends where the
// fixtures do), rebuilt by VZTM_loadGame.  "budget_ratio" is the load time
// over 100 ms; "sortedpass_ratio" is the load over one sorted pass over the
// same fixtures (sorting them by date), the ceiling a replay that scanned
// each fixture once would reach.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "cmn/src/feeng/feres.h"
#include "cmn/src/tm/tourn/tmseason.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "cmn/src/tm/vztm.h"
#include "core/mem.h"
#include "tests/cmn/fakeloader.h"
#include "tests/support/ramclass.h"
#include "tools/lib/trmwriter.h"

namespace {

struct SAVEDSEASON {
    std::vector<uint8_t> image;
    int32_t fixtures = 0;
    bool ready = false;
};

// Plays the demo season once and keeps its image with 1,376 results.
SAVEDSEASON &saved() {
    static SAVEDSEASON s = [] {
        SAVEDSEASON out;
        if (!memclass[0]) TESTRAM_init();
        if (VZTM_initTournamentMemory() != 1) return out;
        VZSAVE_alloc();
        FERES_setPath(1, "data\\cmn\\fe\\");
        FERES_setLoadfunc(0, FAKELOADER_load);
        FAKELOADER_files()["data\\cmn\\fe\\germany.trm"] = TRMWRITER_demoSeason(4, 18, 3);
        TMSEASON_setSeedSource([] { return 7u; });
        std::memset(&gSeason, 0, sizeof gSeason);
        TMINITRECORD record{};
        record.mode = 4;
        record.userTeamCount = 1;
        record.userTeamIds[0] = 1341;
        if (!TOURN_initMode(&record)) return out;
        TOURN_simSeason();
        out.image.resize(VZSAVE_BYTES);
        VZTM_saveGame(out.image.data());
        uint8_t *b = out.image.data();
        const int32_t n = b[VZSAVE_RESULTCOUNTAT] | b[VZSAVE_RESULTCOUNTAT + 1] << 8;
        out.fixtures = n;
        for (int32_t i = n; i < VZSAVE_MAXRESULTS; i++) b[VZSAVE_RESULTSAT + 2 * i] = 1;
        b[VZSAVE_RESULTCOUNTAT] = VZSAVE_MAXRESULTS & 0xFF;
        b[VZSAVE_RESULTCOUNTAT + 1] = VZSAVE_MAXRESULTS >> 8;
        out.ready = true;
        return out;
    }();
    return s;
}

double sortedPass() {
    std::vector<std::pair<uint16_t, const SCHEDULE *>> all;
    const auto t0 = std::chrono::steady_clock::now();
    for (const TMGROUP *g = gSeason.comp.groups; g; g = g->next)
        for (int32_t i = 0; i < g->scheduleLength; i++) all.push_back({g->schedule[i].date, &g->schedule[i]});
    std::sort(all.begin(), all.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    benchmark::DoNotOptimize(all.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_LoadLargestSaveImage(benchmark::State &state) {
    SAVEDSEASON &s = saved();
    if (!s.ready) return state.SkipWithError("no demo season");
    double total = 0, pass = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const int32_t ok = VZTM_loadGame(s.image.data(), static_cast<uint32_t>(s.image.size()));
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!ok) return state.SkipWithError("the image did not load");
        total += t;
        state.SetIterationTime(t);
        pass += sortedPass();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["budget_ratio"] = n ? total / n / 0.1 : 0;
    state.counters["sortedpass_ratio"] = pass > 0 ? total / pass : 0;
    state.counters["fixtures"] = s.fixtures;
}
BENCHMARK(BM_LoadLargestSaveImage)->UseManualTime();

}  // namespace
