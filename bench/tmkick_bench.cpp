// The kick-takers page's row icons, rebuilt every frame: up to 11
// statistics records read and turned into icons for the demo database's
// first team.  The yardstick is reading the same 11 records alone, the
// least any icon update must do; "frame_ratio" is the update's time over
// 16.7 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/benchdb.h"
#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbstats.h"
#include "cmn/src/fescrn/tmform.h"
#include "cmn/src/fescrn/tmkick.h"
#include "cmn/src/fescrn/tmmenu.h"
#include "cmn/src/options/options.h"
#include "core/lebytes.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// The demo database bound and its first team on the formation page, for
// the length of one benchmark.
struct KICKWORLD {
    BENCHDB db;
    uint32_t team = 0;
    VZDBLISTENTRY players[DBMANAGE_LISTMAX] = {};
    bool ready = false;
    KICKWORLD() {
        if (!db.ready() || DBLists[DB_TEAM].count <= 0) return;
        team = LE_read16(DBLists[DB_TEAM].data);
        OPTIONS_init();
        TMMENU_setSelectedTeam(static_cast<int32_t>(team));
        TMFORM_init();
        TMFORM_setTeam(static_cast<int32_t>(team));
        VZDB_getListOfTeamPlayers(&TMFORM_get()->working, players, 0);
        _updateAttrList(nullptr);
        ready = true;
    }
    ~KICKWORLD() {
        if (ready) TMFORM_purge();
    }
};

void BM_KickTakerIcons(benchmark::State &state) {
    KICKWORLD world;
    if (!world.ready) return state.SkipWithError("no demo database");
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        _initCardPanes(nullptr);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["frame_ratio"] = seconds / static_cast<double>(state.iterations()) / kFrame;
}
BENCHMARK(BM_KickTakerIcons);

// The yardstick: the 11 statistics reads alone.
void BM_KickTakerStatsReads(benchmark::State &state) {
    KICKWORLD world;
    if (!world.ready) return state.SkipWithError("no demo database");
    const int32_t slot = TMMENU_getCompetition();
    for (auto _ : state) {
        for (int32_t r = 0; r < 11; ++r) {
            VZDBPLAYERSTATS stats{};
            benchmark::DoNotOptimize(VZDB_readPlayerStats(&stats, world.team, world.players[r].playerId, slot));
        }
    }
}
BENCHMARK(BM_KickTakerStatsReads);

}  // namespace
