// A competition over a small database written with the database writer:
// clubs with ranks and squads of positions 0 to 31, bench (32) and reserves
// (33), two of them too small to field a side (they forfeit).  Scripted
// competition numbers through TOURN_setRandomSource.
#pragma once
#include <cstring>
#include <deque>
#include <vector>

#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbstats.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "cmn/src/tm/vztm.h"
#include "tests/cmn/db/lineupfixture.h"
#include "tests/cmn/tm/tourn/tournfixture.h"

enum {
    COMPDB_STRONG = 201,  // rank 15
    COMPDB_WEAK = 202,    // rank 5
    COMPDB_NEAR = 203,    // rank 14
    COMPDB_SHORT = 204,   // 8 players: forfeits
    COMPDB_TINY = 205,    // 5 players, no starters: forfeits
};

inline DBWDATABASE COMPDBTEST_database() {
    DBWDATABASE db;
    DBWSTRINGS eng{"eng", {u"League"}, {}, {}};
    const struct {
        uint16_t id;
        uint8_t rank;
        int32_t players;
    } clubs[] = {{COMPDB_STRONG, 15, 18}, {COMPDB_WEAK, 5, 18}, {COMPDB_NEAR, 14, 18}, {COMPDB_SHORT, 9, 8},
                 {COMPDB_TINY, 9, 5}};
    DBWGROUP league{10, 0, false, true, {}};
    for (const auto &c : clubs) {
        DBWTEAM team;
        team.id = c.id;
        team.rank = c.rank;
        uint16_t k = 0;
        for (const LINEUPMEMBER &m : LINEUPTEST_squad(c.players)) {
            DBWPLAYER p;
            p.id = static_cast<uint16_t>(c.id * 100 + k++);
            p.position = m.position;
            for (uint8_t &a : p.attributes) a = m.level;
            db.players.push_back(p);
            eng.players.push_back({u"Pat", u"Player"});
            team.squad.push_back({p.id, m.shirt, m.start});
        }
        db.teams.push_back(team);
        league.members.push_back(c.id);
        eng.teams.push_back({u"T", u"Team", u"Team", u"Team"});
    }
    db.groups = {league};
    db.languages = {eng};
    return db;
}

// Numbers the scripted source hands out, then 0.
inline std::deque<uint32_t> &COMPDBTEST_draws() {
    static std::deque<uint32_t> draws;
    return draws;
}

inline uint32_t COMPDBTEST_next() {
    std::deque<uint32_t> &d = COMPDBTEST_draws();
    if (d.empty()) return 0;
    const uint32_t v = d.front();
    d.pop_front();
    return v;
}

class CompDbTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ASSERT_TRUE(bind(COMPDBTEST_database()));
        std::memset(&gSeason, 0, sizeof gSeason);
        ASSERT_EQ(VZTM_initTournamentMemory(), 1);
        VZSAVE_alloc();
        OPTIONS_ResetToDefaults(OPTIONS_getCurrActiveOptions(), 0xFFFFFFFFu);
        OPTIONS_setBookings(OPTIONS_getCurrActiveOptions(), 1);
        OPTIONS_setInjuries(OPTIONS_getCurrActiveOptions(), 1);
        COMPDBTEST_draws().clear();
    }
    void TearDown() override {
        TOURN_setRandomSource(nullptr);
        TOURN_purgeMode();
        TOURN_freeScriptBuffer();
        VZTM_purgeTournamentMemory();
        VZSAVE_purge();
        DbTest::TearDown();
    }
};

// The team's listed players: (player id, position code).
inline std::vector<VZDBLISTENTRY> COMPDBTEST_players(uint32_t team) {
    VZDBMANAGE manage;
    VZDB_readManage(&manage, team, 0);
    VZDBLISTENTRY list[DBMANAGE_LISTMAX];
    const int32_t n = VZDB_getListOfTeamPlayers(&manage, list, 0);
    return std::vector<VZDBLISTENTRY>(list, list + n);
}
