// The demo data set's database read back with the game's readers: every
// group and player against the description the writer was given.
#include "tools/lib/demodb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbgroup.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbstrings.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/fescrn/fehub.h"
#include "cmn/src/fescrn/ftrovanal.h"
#include "cmn/src/tm/vztmsetupai.h"
#include "core/big.h"
#include "core/mem.h"
#include "core/shape.h"
#include "tests/cmn/db/dbfixture.h"
#include "tests/support/ramclass.h"
#include "tests/support/text16.h"
#include "tests/tools/demodbfixture.h"
#include "tools/lib/demofeart.h"

namespace {

class DemoDatabase : public DemoDbFixture {};

TEST_F(DemoDatabase, GroupsReadAsDescribed) {
    ASSERT_EQ(DBLists[DB_GROUP].count, static_cast<int32_t>(db.groups.size()));
    for (size_t i = 0; i < db.groups.size(); i++) {
        const DBWGROUP &w = db.groups[i];
        VZDBGROUP g;
        ASSERT_EQ(VZDB_readGroup(&g, w.id), 1) << w.id;
        EXPECT_EQ(TEXT16(g.name), db.languages[0].groups[i]) << w.id;
        EXPECT_EQ(g.parentId, w.parent) << w.id;
        EXPECT_EQ(g.parentFlag, w.parentFlag) << w.id;
        EXPECT_EQ(g.leagueFlag, w.league) << w.id;
        ASSERT_EQ(g.memberCount, w.members.size()) << w.id;
        for (size_t m = 0; m < w.members.size(); m++) EXPECT_EQ(g.members[m], w.members[m]) << w.id;
    }
    // A parent of two leagues, the national pool, the invitational and the continental clubs.
    EXPECT_EQ(VZDB_listGroupsOfGroup(1), 5);
    EXPECT_EQ(VZDB_listGroupsIsLeague(), 2);
}

// The front end's league lists name fixed group ids and show the name of
// each one the database holds: a demo group under one of those ids by
// chance shows its name a second time beside the copy made for the list.
TEST_F(DemoDatabase, LeagueListsShowEachNameOnce) {
    const uint32_t leagueIds[] = {80, 4, 7, 10, 13, 16, 19, 31, 83, 39, 41, 50, 53, 56, 189, 76, 78, 332};
    std::vector<std::u16string> names;
    for (uint32_t id : leagueIds) {
        VZDBGROUP g;
        if (VZDB_readGroup(&g, id) != 1) continue;
        const std::u16string name = TEXT16(g.name);
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << "league " << id;
        names.push_back(name);
    }
    EXPECT_EQ(names.size(), 5u) << "the two leagues, the national teams, the invitational and the continental clubs";
}

TEST_F(DemoDatabase, EveryClubOfTheClubChampionshipHasAFlagLeague) {
    // The hubs load a club's flag from the league of the first group of
    // their table that lists it; none would leave the club without a flag
    // (or show another file's picture of the same number).
    VZDBGROUP championship;
    ASSERT_EQ(VZDB_readGroup(&championship, 332), 1);
    ASSERT_GT(championship.memberCount, 0);
    for (int32_t i = 0; i < championship.memberCount; i++)
        EXPECT_EQ(_getLeagueTeamIsin(championship.members[i]), 4) << "team " << championship.members[i];
}

// The club analysis shows a club's ground and chart by shape id: the
// ground's picture from the stadium art, the chart from the screen's own
// art.  Each club of league 332 has a ground of its own among those the
// stadium screen offers (1 to 27), named and pictured, and a chart.
TEST_F(DemoDatabase, EveryClubOfTheClubChampionshipHasAGroundAndAChart) {
    const void *stadiums = nullptr, *charts = nullptr;
    const std::vector<DEMOFEARTFILE> art = DEMOFEART_files();
    for (const DEMOFEARTFILE &f : art) {
        if (f.path == "data/feart/global/global.abg") stadiums = BIG_locate(f.bytes.data(), "global.ssh");
        if (f.path == "data/feart/trov/trov.abg") charts = BIG_locate(f.bytes.data(), "trov.ssh");
    }
    ASSERT_TRUE(stadiums && charts);
    VZDBGROUP championship;
    ASSERT_EQ(VZDB_readGroup(&championship, 332), 1);
    ASSERT_EQ(championship.memberCount, 8);
    std::vector<int32_t> grounds;
    for (int32_t i = 0; i < championship.memberCount; i++) {
        const uint16_t id = championship.members[i];
        VZDBTEAM t;
        ASSERT_EQ(VZDB_readTeam(&t, id, 0), 1);
        EXPECT_GE(t.valueI, 1) << "team " << id;
        EXPECT_LE(t.valueI, 27) << "team " << id;
        EXPECT_NE(TROVANAL_stadiumTextID(t.valueI), 0) << "team " << id;
        grounds.push_back(t.valueI);
        char shape[8];
        std::snprintf(shape, sizeof shape, "%04d", static_cast<int>(t.valueI));
        EXPECT_NE(SHAPE_locate(stadiums, shape), nullptr) << "team " << id << " ground " << shape;
        std::snprintf(shape, sizeof shape, "%04d", id % 10000);
        EXPECT_NE(SHAPE_locate(charts, shape), nullptr) << "team " << id << " chart " << shape;
    }
    std::sort(grounds.begin(), grounds.end());
    EXPECT_EQ(std::unique(grounds.begin(), grounds.end()), grounds.end()) << "two clubs share a ground";
}

TEST_F(DemoDatabase, PlayersReadAsDescribed) {
    ASSERT_EQ(DBLists[DB_PLAYER].count, static_cast<int32_t>(db.players.size()));
    // The writer's attribute order (speed first) in the unpacked order.
    const int unpackedAt[12] = {DBA_SPEED,   DBA_SHOOTING,   DBA_PASSING,  DBA_HEADING,
                                DBA_TACKLING, DBA_FITNESS,   DBA_BALLCONTROL, DBA_STRENGTH,
                                DBA_AWARENESS, DBA_SKILLS,   DBA_POSITIONING, DBA_AGGRESSION};
    for (size_t i = 0; i < db.players.size(); i++) {
        const DBWPLAYER &w = db.players[i];
        const DBWPLAYERNAME &n = db.languages[0].players[i];
        VZDBPLAYER p;
        ASSERT_EQ(VZDB_readPlayer(&p, w.id), 1) << w.id;
        EXPECT_EQ(p.value, w.value) << w.id;
        EXPECT_EQ(p.position, w.position) << w.id;
        EXPECT_EQ(p.foot, w.foot) << w.id;
        EXPECT_EQ(p.nationality, w.nationality) << w.id;
        EXPECT_EQ(p.height, w.height) << w.id;
        EXPECT_EQ(p.weight, w.weight) << w.id;
        EXPECT_EQ(p.face, w.face) << w.id;
        EXPECT_EQ(p.hairStyle, w.hairStyle) << w.id;
        EXPECT_EQ(p.hairColour, w.hairColour) << w.id;
        for (int a = 0; a < 12; a++) EXPECT_EQ(p.attributes[unpackedAt[a]], w.attributes[a]) << w.id << " " << a;
        EXPECT_EQ(TEXT16(p.firstName), n.first) << w.id;
        EXPECT_EQ(TEXT16(p.secondName), n.second) << w.id;
        EXPECT_EQ(TEXT16(p.displayName), n.first + u" " + n.second) << w.id;
        EXPECT_EQ(p.initial, n.first[0]) << w.id;
    }
    const struct {
        uint32_t id;
        uint16_t rating;
    } ratings[] = {{20001, 67}, {20002, 69}};  // a goalkeeper and a defender, worked by hand
    for (const auto &r : ratings) {
        VZDBPLAYER p;
        ASSERT_EQ(VZDB_readPlayer(&p, r.id), 1);
        EXPECT_EQ(p.rating, r.rating) << r.id;
    }
}

// A team's line ratings worked from the description: attributes in the
// writer's order (speed 0, shooting 1, passing 2, tackling 4, ball control
// 6, strength 7, awareness 8, skills 9, positioning 10, aggression 11).
std::vector<int> describedRatings(const DBWDATABASE &db, const DBWTEAM &team) {
    const int w[10] = {0, 1, 1, 2, 3, 5, 8, 10, 15, 20};
    unsigned sums[4] = {}, counts[4] = {};
    for (const DBWSQUADENTRY &e : team.squad)
        for (const DBWPLAYER &p : db.players) {
            if (p.id != e.player) continue;
            const uint8_t *a = p.attributes;
            int line = p.position == 0 ? 0 : p.position <= 8 ? 1 : p.position <= 25 ? 2 : p.position <= 31 ? 3 : -1;
            const int sum[4] = {2 * w[a[9]] + w[a[10]] + w[a[11]], 2 * w[a[4]] + w[a[8]] + w[a[7]],
                                2 * w[a[2]] + w[a[8]] + w[a[6]], 2 * w[a[1]] + w[a[6]] + w[a[0]]};
            if (line < 0) continue;
            sums[line] += static_cast<unsigned>(sum[line]);
            counts[line]++;
        }
    const unsigned minimum[4] = {2, 5, 5, 4};
    std::vector<int> out;
    int total = 0;
    for (int l = 0; l < 4; l++) {
        unsigned n = std::max(counts[l], minimum[l]);
        int r = static_cast<int>(std::min((sums[l] + n / 2) / n, 40u));
        out.push_back(r);
        total += r;
    }
    out.push_back(total >> 2);
    return out;
}

// Lists, charts and the commentary tell a squad's players apart by name,
// some lists by surname alone: no two players of a team share either, as
// the game reads them.
TEST_F(DemoDatabase, NoTwoPlayersOfASquadShareAName) {
    for (const DBWTEAM &w : db.teams) {
        std::vector<std::u16string> names, surnames;
        for (const DBWSQUADENTRY &e : w.squad) {
            VZDBPLAYER p;
            ASSERT_EQ(VZDB_readPlayer(&p, e.player), 1) << e.player;
            const std::u16string name = TEXT16(p.displayName), surname = TEXT16(p.secondName);
            EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << "team " << w.id << " player " << e.player;
            EXPECT_EQ(std::count(surnames.begin(), surnames.end(), surname), 0)
                << "team " << w.id << " player " << e.player;
            names.push_back(name);
            surnames.push_back(surname);
        }
    }
}

TEST_F(DemoDatabase, TeamsReadAsDescribed) {
    ASSERT_EQ(DBLists[DB_TEAM].count, static_cast<int32_t>(db.teams.size()));
    for (size_t i = 0; i < db.teams.size(); i++) {
        const DBWTEAM &w = db.teams[i];
        const DBWTEAMNAME &n = db.languages[0].teams[i];
        VZDBTEAM t;
        ASSERT_EQ(VZDB_readTeam(&t, w.id, 0), 1) << w.id;
        EXPECT_EQ(TEXT16(t.shortName), n.shortName) << w.id;
        EXPECT_EQ(TEXT16(t.mediumName), n.mediumName) << w.id;
        EXPECT_EQ(TEXT16(t.longName), n.longName) << w.id;
        EXPECT_EQ(TEXT16(t.secondName), n.secondName) << w.id;
        EXPECT_EQ(t.referenceId, w.reference) << w.id;
        EXPECT_EQ(t.budget, w.budget) << w.id;
        EXPECT_EQ(t.nation, w.nation) << w.id;
        EXPECT_EQ(t.rank, w.rank) << w.id;
        EXPECT_EQ(t.club, w.club) << w.id;
        EXPECT_EQ(t.customKind, 0) << w.id;
        EXPECT_EQ(t.manage.captain, w.captain) << w.id;
        EXPECT_EQ(t.rival1, w.rival1) << w.id;
        // The ground and crowd fields, as the match set-up reads them.
        const VZTMSURROUNDINGS g = VZTMSETUPAI_surroundings(t);
        EXPECT_EQ((std::vector<int32_t>{g.stadium, g.region, g.groundsman, g.flagsLevel, g.flares, g.flashes,
                                        g.streamers, g.banners, g.mowPattern, g.securityGuards1, g.securityGuards2,
                                        g.adBoardStyle, g.adBoardSponsor}),
                  (std::vector<int32_t>{w.stadium, w.nation, w.groundsman, w.flagsLevel, w.flares, w.flashes,
                                        w.streamers, w.banners, w.mowPattern, w.securityGuards[0],
                                        w.securityGuards[1], w.adBoards, w.adSponsor}))
            << w.id;
        for (int k = 0; k < 5; k++) {
            for (int c = 0; c < 3; c++) EXPECT_EQ(t.kits[k].colour[c], w.kits[k].colour[c]) << w.id << " kit " << k;
            EXPECT_EQ(t.kits[k].value[6], w.kits[k].longSleeves) << w.id << " kit " << k;
        }
        // The line-up holds the whole squad, each player with his shirt.
        ASSERT_EQ(t.squadCount, w.squad.size()) << w.id;
        VZDBLISTENTRY listed[DBMANAGE_LISTMAX];
        const int32_t count = VZDB_getListOfTeamPlayers(&t.manage, listed, 0);
        ASSERT_EQ(count, static_cast<int32_t>(w.squad.size()));
        std::vector<std::pair<uint16_t, uint8_t>> got, want;
        for (int32_t e = 0; e < count; e++) got.push_back({listed[e].playerId, listed[e].shirt});
        uint32_t value = 0;
        for (const DBWSQUADENTRY &e : w.squad) {
            want.push_back({e.player, e.shirt});
            for (const DBWPLAYER &p : db.players)
                if (p.id == e.player) value += p.value;
        }
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << w.id;
        EXPECT_EQ(t.squadValue, value) << w.id;
        EXPECT_EQ(t.worth, w.budget + value) << w.id;
        EXPECT_EQ(std::vector<int>(t.ratings, t.ratings + 5), describedRatings(db, w)) << w.id;
    }
    EXPECT_EQ(VZDB_listTeamsOfGroup(1), static_cast<int32_t>(db.teams.size()));
    // Some continental neighbours are rivals, both ways.
    int32_t rivalries = 0;
    for (const DBWTEAM &w : db.teams)
        for (const DBWTEAM &v : db.teams)
            if (w.rival1 && w.rival1 == v.id && v.rival1 == w.id) rivalries++;
    EXPECT_GE(rivalries, 2);
}

TEST_F(DemoDatabase, HoldsTheDemoMatchTeams) {
    EXPECT_GE(VZDB_findRecordNext(&DBLists[DB_TEAM], 1318, nullptr), 0);
    EXPECT_GE(VZDB_findRecordNext(&DBLists[DB_TEAM], 1335, nullptr), 0);
    for (const DBWTEAM &t : db.teams) EXPECT_GE(t.squad.size(), 16u) << t.id;
}

}  // namespace
