// The list provider's chart build on a tab change of the player charts: every
// player of every team of the demo database resolved, sorted by goals and
// cut to 50 rows, each row's records read and its line formatted.  The
// yardstick is std::sort of the same goal keys (read from the statistics
// once), the least any chart build must do; "rows_per_s" counts the rows
// resolved and "frame_ratio" is the build's time over 16.7 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/benchdb.h"
#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbstats.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/fescrn/ltplist.h"
#include "core/lebytes.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// The demo database bound with some goals to sort by, for the length of one
// benchmark.
struct CHARTWORLD {
    BENCHDB db;
    std::vector<uint32_t> teams;  // terminated by 0
    std::vector<LTPLISTCMD> commands;
    bool ready = false;
    CHARTWORLD() {
        if (!db.ready()) return;
        const DBLIST &t = DBLists[DB_TEAM];
        for (int32_t i = 0; i < t.count && teams.size() < LTPLIST_RAWMAX; ++i)
            teams.push_back(LE_read16(t.data + i * t.recordSize));
        teams.push_back(0);
        // Some goals to sort by: player id modulo 13.
        for (size_t i = 0; i + 1 < teams.size(); ++i) {
            VZDBTEAM team{};
            if (!VZDB_readTeam(&team, teams[i], 2)) continue;
            for (const VZDBSLOT &s : team.manage.starters) {
                if (!s.playerId) continue;
                VZDBPLAYERSTATS stats{};
                stats.goals = static_cast<uint16_t>(s.playerId % 13);
                VZDB_writePlayerStats(&stats, teams[i], s.playerId, -1, 0);
            }
        }
        commands = {{0, 0},
                    {LTPCMD_TEAMS, reinterpret_cast<uintptr_t>(teams.data())},
                    {LTPCMD_FORMAT, 70}, {LTPCMD_FORMAT, 71}, {LTPCMD_FORMAT, 10}, {LTPCMD_FORMAT, 71},
                    {LTPCMD_FORMAT, 2},  {LTPCMD_FORMAT, 71}, {LTPCMD_FORMAT, 30},
                    {LTPCMD_END, 0}};
        ready = true;
    }
};

// Rows the chart resolves before the sort cuts them (kept by an unsorted
// build of the same command list).
int32_t resolvedRows(const CHARTWORLD &world) {
    LTPLIST_init();
    LTPLIST_create(0, LTPKIND_PLAYER, 1);
    LTPLIST_setCommandList(0, 0, world.commands.data());
    const int32_t n = LTPLIST_getListLen(0, 0);
    LTPLIST_purge();
    return n;
}

void BM_ChartBuildByGoals(benchmark::State &state) {
    CHARTWORLD world;
    if (!world.ready) return state.SkipWithError("no demo database");
    const int32_t rows = resolvedRows(world);
    double total = 0;
    LTPLIST_init();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        LTPLIST_create(0, LTPKIND_PLAYER, 1);
        LTPLIST_setListSortFunction(0, 0, LTPLIST_sortPlayersByGoals);
        LTPLIST_setCommandList(0, 0, world.commands.data());
        benchmark::DoNotOptimize(LTPLIST_getListLen(0, 0));
        LTPLIST_remove(0);
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        total += t;
        state.SetIterationTime(t);
    }
    LTPLIST_purge();
    state.counters["rows"] = rows;
    state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(rows) * state.iterations() / (total > 0 ? total : 1));
    state.counters["frame_ratio"] = state.iterations() ? total / state.iterations() / kFrame : 0;
}
BENCHMARK(BM_ChartBuildByGoals)->UseManualTime();

// The peer: the same rows' goal keys sorted with std::sort.
void BM_ChartPeerStdSort(benchmark::State &state) {
    CHARTWORLD world;
    if (!world.ready) return state.SkipWithError("no demo database");
    LTPLIST_init();
    LTPLIST_create(0, LTPKIND_PLAYER, 1);
    LTPLIST_setCommandList(0, 0, world.commands.data());
    std::vector<std::pair<int32_t, uint32_t>> keys;
    const LTPLISTDATA *l = LTPLIST_get(0, 0);
    for (int32_t i = 0; i < l->out->count; ++i)
        keys.emplace_back(VZDB_getStatsKeyValue(l->out->rows[i].value, 2, DBSTATS_TOTALS), l->out->rows[i].value);
    LTPLIST_purge();
    double total = 0;
    for (auto _ : state) {
        std::vector<std::pair<int32_t, uint32_t>> work = keys;
        const auto t0 = std::chrono::steady_clock::now();
        std::sort(work.begin(), work.end());
        work.resize(std::min<size_t>(work.size(), LTPLIST_CHARTROWS));
        benchmark::DoNotOptimize(work.data());
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        total += t;
        state.SetIterationTime(t);
    }
    state.counters["rows"] = static_cast<double>(keys.size());
    state.counters["rows_per_s"] =
        benchmark::Counter(static_cast<double>(keys.size()) * state.iterations() / (total > 0 ? total : 1));
}
BENCHMARK(BM_ChartPeerStdSort)->UseManualTime();

}  // namespace
