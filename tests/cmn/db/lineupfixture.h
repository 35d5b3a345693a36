// Line-up fixtures: a club whose squad is described member by member, a
// club of five players and a national team of seven, with the demo
// formations loaded (formation 0 a 4-4-2 whose fall-backs run 4-4-1,
// 4-3-1, 3-3-1, 3-2-1), statistics set through the database's own writer
// and a readable dump of a line-up record.
#pragma once
#include <string>
#include <vector>

#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbstats.h"
#include "cmn/src/db/vzdbsubs.h"
#include "tests/cmn/db/dbfixture.h"

enum { LINEUP_CLUB = 301, LINEUP_SMALL = 302, LINEUP_NATIONAL = 303 };

// One squad member of the club: natural position, stored starting place
// (32: none), every attribute, shirt; ids 1, 2, ... in order.
struct LINEUPMEMBER {
    uint8_t position, start, level, shirt;
};

// Members 1 to n: a goalkeeper, then defenders, midfielders and attackers
// in turn; the first eleven stored as starters on their own positions;
// levels falling with the id, so that the score order is the id order.
inline std::vector<LINEUPMEMBER> LINEUPTEST_squad(int32_t n) {
    const uint8_t positions[] = {0, 2, 4, 5, 7, 10, 14, 17, 21, 27, 30, 3, 12, 28, 6, 20, 0, 26, 9, 1, 31, 11};
    std::vector<LINEUPMEMBER> squad;
    for (int32_t k = 0; k < n; k++) {
        uint8_t position = positions[k % 22];
        squad.push_back({position, static_cast<uint8_t>(k < 11 ? position : 32), static_cast<uint8_t>(9 - k * 8 / 40),
                         static_cast<uint8_t>(k + 1)});
    }
    return squad;
}

inline DBWDATABASE LINEUPTEST_database(const std::vector<LINEUPMEMBER> &squad) {
    DBWDATABASE db;
    DBWSTRINGS eng{"eng", {u"League"}, {}, {}};
    DBWTEAM club, small, national;
    club.id = LINEUP_CLUB;
    club.budget = 100000;
    small.id = LINEUP_SMALL;
    national.id = LINEUP_NATIONAL;
    national.club = false;
    uint16_t id = 1;
    for (const LINEUPMEMBER &m : squad) {
        DBWPLAYER p;
        p.id = id++;
        p.position = m.position;
        for (uint8_t &a : p.attributes) a = m.level;
        db.players.push_back(p);
        club.squad.push_back({p.id, m.shirt, m.start});
    }
    for (uint16_t k = 0; k < 12; k++) {
        DBWPLAYER p;
        p.id = static_cast<uint16_t>(k < 5 ? 101 + k : 201 + k - 5);
        p.position = static_cast<uint8_t>(k % 5 == 0 ? 0 : 2 + 6 * (k % 5));
        for (uint8_t &a : p.attributes) a = static_cast<uint8_t>(9 - k % 5);
        db.players.push_back(p);
        (k < 5 ? small : national)
            .squad.push_back({p.id, static_cast<uint8_t>(k + 1), static_cast<uint8_t>(k % 5 ? 32 : 0)});
    }
    db.teams = {club, small, national};
    db.groups = {{10, 0, false, true, {LINEUP_CLUB, LINEUP_SMALL, LINEUP_NATIONAL}}};
    for (size_t t = 0; t < db.teams.size(); t++) eng.teams.push_back({u"T", u"Team", u"Team", u"Team"});
    for (size_t p = 0; p < db.players.size(); p++) eng.players.push_back({u"Pat", u"Player"});
    db.languages = {eng};
    return db;
}

// Adds an away club: a copy of the first club under id teamId, its players
// copied with their ids raised by idOffset.
inline void LINEUPTEST_addAway(DBWDATABASE &db, uint32_t teamId, uint16_t idOffset) {
    DBWTEAM away = db.teams[0];
    away.id = teamId;
    for (DBWSQUADENTRY &e : away.squad) {
        DBWPLAYER p = db.players[e.player - 1];
        p.id = static_cast<uint16_t>(p.id + idOffset);
        db.players.push_back(p);
        db.languages[0].players.push_back({u"Ann", u"Away"});
        e.player = p.id;
    }
    db.teams.push_back(away);
    db.groups[0].members.push_back(teamId);
    db.languages[0].teams.push_back({u"A", u"Away", u"Away", u"Away"});
}

// Statistics of a club player in slot 0 (the totals see them too).
inline void LINEUPTEST_suspend(uint32_t playerId, uint8_t games = 2) {
    VZDBPLAYERSTATS s;
    int32_t i = VZDB_readPlayerStats(&s, LINEUP_CLUB, playerId, 0);
    s.suspension = games;
    ASSERT_EQ(VZDB_writePlayerStats(&s, LINEUP_CLUB, playerId, i, 0), 1);
}

inline void LINEUPTEST_injure(uint32_t playerId) {
    VZDBPLAYERSTATS s;
    int32_t i = VZDB_readPlayerStats(&s, LINEUP_CLUB, playerId, 0);
    s.word |= 4u << 13;
    ASSERT_EQ(VZDB_writePlayerStats(&s, LINEUP_CLUB, playerId, i, 0), 1);
}

// "place:id/shirt" per starter, "B:id/shirt" per bench player and
// "R:id/shirt" per reserve, space-separated.
inline std::string LINEUPTEST_players(const VZDBMANAGE &m) {
    std::string s;
    for (const VZDBSLOT &slot : m.starters)
        if (slot.playerId)
            s += std::to_string(slot.position) + ":" + std::to_string(slot.playerId) + "/" +
                 std::to_string(slot.shirt) + " ";
    for (const VZDBSLOT &slot : m.squad)
        if (slot.playerId)
            s += std::string(slot.position == DBMANAGE_BENCH ? "B:" : "R:") + std::to_string(slot.playerId) + "/" +
                 std::to_string(slot.shirt) + " ";
    return s;
}

inline int32_t LINEUPTEST_count(const VZDBMANAGE &m, int32_t mark) {
    int32_t n = 0;
    for (const VZDBSLOT &slot : m.starters) n += mark < 32 && slot.playerId != 0;
    for (const VZDBSLOT &slot : m.squad) n += mark >= 32 && slot.playerId && slot.position == mark;
    return n;
}

class LineupTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        VZDB_setDefaultFlags(0);
        VZDB_clearSubRequests();
    }
    void TearDown() override {
        VZDB_setDefaultFlags(0);
        VZDB_clearSubRequests();
        DbTest::TearDown();
    }
    VZDBMANAGE read(uint32_t teamId = LINEUP_CLUB, int32_t flags = 0) {
        VZDBMANAGE m;
        EXPECT_EQ(VZDB_readManage(&m, teamId, flags), 1);
        return m;
    }
};
