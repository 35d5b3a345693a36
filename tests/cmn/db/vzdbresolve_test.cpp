// Line-up resolution over synthetic squads: availability, formation
// reduction, stored places, goalkeepers, shirt numbers, takers and one
// complete line-up record that must come out the same on every run.
#include "cmn/src/db/vzdbresolve.h"

#include <cstring>
#include <functional>
#include <utility>

#include "tests/cmn/db/lineupfixture.h"

namespace {

class Resolve : public LineupTest {};

// One squad and what its line-up must be. Suspended and injured hold player ids, lineCounts runs
// from the keeper to the attack, and a position of 32 means the bench, 33 a reserve and -1 a
// player the record does not list.
struct Scenario {
    const char *what;
    int32_t players;
    std::function<void(std::vector<LINEUPMEMBER> &)> edit;  // of the squad
    std::vector<uint16_t> suspended, injured;
    uint32_t flags;
    int32_t starters, bench, reserves, places;
    std::vector<uint8_t> lineCounts;
    int32_t reducedFormation;
    std::vector<std::pair<uint16_t, int32_t>> positions;  // player, field position or mark
};

// Rows without an edit need a real function, because calling an empty std::function throws.
void noEdit(std::vector<LINEUPMEMBER> &) {}

TEST_F(Resolve, Scenarios) {
    // Nine players lose two places of the 4-4-2, leaving 1+4+3+1 = 9. Eight with two suspended
    // leave six available, so the lines shrink to 1+4+1+0, nobody starts and all eight, the
    // suspended included, are reserves. One suspended player in a squad of 18 is among the two
    // reserves, so 11+5+2 still makes 18.
    const Scenario cases[] = {
        {"18 fit players in a 4-4-2", 18, noEdit, {}, {}, 0, 11, 5, 2, 11, {1, 4, 4, 2}, 0,
         {{1, 0}, {11, 30}, {12, 32}, {17, 33}}},
        {"no reserves", 18, noEdit, {}, {}, DBM_NORESERVES, 11, 5, 0, 11, {1, 4, 4, 2}, 0, {{17, -1}}},
        {"nine players: the formation is reduced twice", 9, noEdit, {}, {}, 0, 9, 0, 0, 9, {1, 4, 3, 1}, 2, {}},
        {"six available: no starters, everyone a reserve", 8, noEdit, {7, 8}, {}, 0, 0, 0, 8, 6, {1, 4, 1, 0}, 0,
         {{1, 33}}},
        {"suspended starter makes room, not on the bench", 18, noEdit, {2}, {}, 0, 11, 5, 2, 11, {1, 4, 4, 2}, 0,
         {{2, 33}, {18, 2}}},
        {"suspension in another slot than the flags name", 18, noEdit, {2}, {}, DBM_SLOT1, 11, 5, 2, 11,
         {1, 4, 4, 2}, 0, {{2, 2}}},
        {"injured stored starter loses his place", 18, noEdit, {}, {3}, 0, 11, 5, 2, 11, {1, 4, 4, 2}, 0,
         {{3, 33}}},
        {"injured stored starter keeps it with 0x8", 18, noEdit, {}, {3}, DBM_INJUREDKEEP, 11, 5, 2, 11,
         {1, 4, 4, 2}, 0, {{3, 4}}},
        {"two keepers, none stored: the stronger keeps goal", 18,
         [](std::vector<LINEUPMEMBER> &s) {
             // With every start at 32 no place is stored, so the choice of keeper rests on level:
             // player 12, at index 11, beats player 1, whose level is 3.
             for (LINEUPMEMBER &m : s) m.start = 32;
             s[0].level = 3;
             s[11] = {0, 32, 9, 12};
         },
         {}, {}, 0, 11, 5, 2, 11, {1, 4, 4, 2}, 0, {{12, 0}}},
        {"a stored place outside the formation goes to the nearest one", 18,
         [](std::vector<LINEUPMEMBER> &s) { s[1].start = 1; },
         {}, {}, 0, 11, 5, 2, 11, {1, 4, 4, 2}, 0, {{2, 5}, {4, 7}, {5, 2}}},
    };
    for (const Scenario &c : cases) {
        std::vector<LINEUPMEMBER> squad = LINEUPTEST_squad(c.players);
        c.edit(squad);
        ASSERT_TRUE(bind(LINEUPTEST_database(squad))) << c.what;
        // The order matters: what an earlier case recorded is cleared, then this case's
        // suspensions and injuries go in, and only then does the read resolve the line-up from
        // them.
        VZDB_clearAllStats();
        for (uint16_t id : c.suspended) LINEUPTEST_suspend(id);
        for (uint16_t id : c.injured) LINEUPTEST_injure(id);
        VZDBMANAGE m = read(LINEUP_CLUB, static_cast<int32_t>(c.flags));
        SCOPED_TRACE(std::string(c.what) + ": " + LINEUPTEST_players(m));
        EXPECT_EQ(LINEUPTEST_count(m, 0), c.starters);
        EXPECT_EQ(LINEUPTEST_count(m, DBMANAGE_BENCH), c.bench);
        EXPECT_EQ(LINEUPTEST_count(m, DBMANAGE_RESERVE), c.reserves);
        EXPECT_EQ(m.places, c.places);
        EXPECT_EQ(m.placesInUse, c.places);
        EXPECT_EQ(std::vector<uint8_t>(m.lineCounts, m.lineCounts + 4), c.lineCounts);
        EXPECT_EQ(m.reducedFormation, c.reducedFormation);
        for (const auto &[player, position] : c.positions)
            EXPECT_EQ(VZDB_getPlayerFieldPosition(&m, player), position) << "player " << player;
        VZDB_purgeDatabaseMemory();
        ASSERT_GT(VZDB_initDatabaseMemory(), 0);
    }
}

TEST_F(Resolve, TooFewAvailableCountsTheFirstSuspendedInRosterOrder) {
    ASSERT_TRUE(bind(LINEUPTEST_database(LINEUPTEST_squad(40))));
    VZDBMANAGE m = read();
    VZDBLISTENTRY list[DBROSTER_MAX];
    for (uint16_t k = 0; k < DBROSTER_MAX; k++)
        list[k] = {0, static_cast<uint8_t>(k < 11 ? k : 32), static_cast<uint16_t>(k + 1)};
    for (uint16_t id : {1, 3, 5, 6, 8}) LINEUPTEST_suspend(id);
    VZDBROSTER roster[DBROSTER_MAX];
    // Nine listed, four of them free: the first two suspended count again.
    EXPECT_EQ(MANAGE_fillRosterInfo(&m, list, roster, 9, 0), 6);
    std::string suspended;
    for (const VZDBROSTER &r : roster)
        if (r.suspended) suspended += std::to_string(r.playerId) + " ";
    EXPECT_EQ(suspended, "5 6 8 ");
    // Counting stored starters only, a list of 40 whose stored starters are
    // all suspended stops at the end of the roster.
    for (uint16_t id = 1; id <= 11; id++) LINEUPTEST_suspend(id);
    for (VZDBLISTENTRY &e : list) e.position = e.playerId <= 11 ? 0 : 33;
    for (uint16_t k = 0; k < 3; k++) list[11 + k].position = 1;  // three more stored starters, free
    // Players 12 to 14 are free, and three of the eleven suspended make up the 6. The entries at
    // 33 add nothing although they are free.
    EXPECT_EQ(MANAGE_fillRosterInfo(&m, list, roster, DBROSTER_MAX, static_cast<int32_t>(DBM_STOREDONLY)), 6);
    VZDBLISTENTRY few[3] = {{0, 33, 12}, {0, 33, 13}, {0, 33, 1}};
    // Players 12 and 13 are free but listed at 33, so they do not count; suspended player 1 is
    // taken back and is the 1. A short list may end below 6.
    EXPECT_EQ(MANAGE_fillRosterInfo(&m, few, roster, 3, static_cast<int32_t>(DBM_STOREDONLY)), 1);
}

TEST_F(Resolve, ShirtNumbersFollowThePositionsListThen22ThenTheLowestFree) {
    struct Case {
        const char *what;
        int32_t preferred, position;
        std::vector<uint8_t> worn;
        int32_t shirt;
    };
    // Worn in full, this list still leaves 1 and 7 to 12 free, yet the expected shirt is 22: the
    // fallback counts up from 22 and does not start again at 1. With 22 and 23 worn as well it
    // gives 24.
    const std::vector<uint8_t> defence = {2, 3, 4, 5, 6, 13, 14, 15, 16, 25, 26, 28, 29, 31, 32};
    std::vector<uint8_t> defence22 = defence, defence2223 = defence;
    defence22.push_back(22);
    defence2223.insert(defence2223.end(), {22, 23});
    // A preferred number of 0 leaves the choice to the position. Positions 25 and 26 lie on either
    // side of the step from midfielder to attacker. In the last row 2 is worn, so the defender's
    // list decides and gives 3.
    const Case cases[] = {
        {"defender, all free", 0, 3, {}, 2},
        {"defender, 2 worn", 0, 3, {2}, 3},
        {"defender, his list worn", 0, 3, defence, 22},
        {"defender, 22 worn too", 0, 3, defence22, 23},
        {"defender, 22 and 23 worn", 0, 3, defence2223, 24},
        {"goalkeeper", 0, 0, {}, 1},
        {"midfielder", 0, 25, {6}, 7},
        {"attacker", 0, 26, {}, 9},
        {"another code", 0, 40, {9}, 11},
        {"a free preferred number", 40, 3, {}, 40},
        {"a worn preferred number", 2, 3, {2}, 3},
    };
    for (const Case &c : cases) {
        VZDBROSTER roster[DBROSTER_MAX] = {};
        for (size_t k = 0; k < c.worn.size(); k++) {
            roster[k].playerId = static_cast<uint16_t>(k + 1);
            roster[k].shirt = c.worn[k];
        }
        EXPECT_EQ(MANAGE_resolveJerseyNumber(c.preferred, c.position, roster), c.shirt) << c.what;
    }
}

TEST_F(Resolve, TakersKeepValidRolesAndShootOutTakersAreNamedOnce) {
    ASSERT_TRUE(bind(LINEUPTEST_database(LINEUPTEST_squad(18))));
    VZDBMANAGE m = read();
    // The default line-up: corners by their tables, free kick and penalty
    // to the best kicker, shoot-out takers in kicking order.
    EXPECT_EQ(std::vector<uint16_t>(m.roles, m.roles + 10), (std::vector<uint16_t>{5, 7, 2, 2, 2, 3, 4, 5, 10, 3}));
    EXPECT_EQ(m.captain, 2);
    // The edits are judged only after a write and a second read. Index 3 returns to player 2.
    // Indexes 4 to 8 name five different takers: 9 keeps index 4, and 2, pushed out there, fills
    // index 6.
    m.roles[0] = 11;                       // a starter: kept
    m.roles[3] = 14;                       // on the bench: replaced
    m.roles[4] = m.roles[6] = 9;           // named twice: the second goes
    m.captain = 6;                         // a starter: kept
    ASSERT_EQ(VZDB_writeManage(&m, LINEUP_CLUB, 0), 1);
    VZDBMANAGE back = read();
    EXPECT_EQ(std::vector<uint16_t>(back.roles, back.roles + 10),
              (std::vector<uint16_t>{11, 7, 2, 2, 9, 3, 2, 5, 10, 3}));
    EXPECT_EQ(back.captain, 6);
}

std::string slotText(const VZDBSLOT &slot) {
    return " " + std::to_string(slot.position) + ":" + std::to_string(slot.playerId) + "/" + std::to_string(slot.shirt);
}

// Every field of a line-up record, in order.
std::string everyField(const VZDBMANAGE &m) {
    std::string s = "team " + std::to_string(m.teamId) + " places " + std::to_string(m.places) + " bench " +
                    std::to_string(m.benchSize) + " in use " + std::to_string(m.placesInUse) + " formation " +
                    std::to_string(m.formation) + "/" + std::to_string(m.reducedFormation) + " values " +
                    std::to_string(m.lineup1) + "," + std::to_string(m.lineup2) + " lines";
    for (uint8_t n : m.lineCounts) s += " " + std::to_string(n);
    s += "\nstarters";
    for (const VZDBSLOT &slot : m.starters) s += slotText(slot);
    s += "\nroles";
    for (uint16_t id : m.roles) s += " " + std::to_string(id);
    s += " captain " + std::to_string(m.captain) + "\nsquad";
    // A squad slot is left out only when its player is 0, its position -1 and its shirt 0; a slot
    // with one stray value is printed and breaks the comparison.
    for (const VZDBSLOT &slot : m.squad)
        if (slot.playerId || slot.position != -1 || slot.shirt) s += slotText(slot);
    s += "\nstored";
    for (const VZDBPLACE &p : m.stored)
        s += " " + std::to_string(p.zero) + "," + std::to_string(p.position) + ":" + std::to_string(p.playerId);
    return s;
}

TEST_F(Resolve, GoldenLineupOfATwentyTwoPlayerSquad) {
    std::vector<LINEUPMEMBER> squad = LINEUPTEST_squad(22);
    // These indexes are players 3, 13, 19 and 22. Without a stored shirt they get 3, 28, 29 and 31
    // in the record below, none of them worn by another player.
    for (int32_t k : {2, 12, 18, 21}) squad[k].shirt = 0;
    squad[7].level = 2;  // a weak starter, still stored
    ASSERT_TRUE(bind(LINEUPTEST_database(squad)));
    // Player 4's injury puts him at 33 and frees place 5, which 18 takes. Weak player 8 keeps
    // place 17. Of the 22 players 11 start, 5 sit at 32 and 6 at 33.
    LINEUPTEST_injure(4);    // a starter
    LINEUPTEST_suspend(13);  // a substitute
    VZDBMANAGE m = read();
    EXPECT_EQ(everyField(m),
              "team 301 places 11 bench 5 in use 11 formation 0/0 values 0,0 lines 1 4 4 2\n"
              "starters 0:1/1 2:2/2 4:3/3 5:18/18 7:5/5 10:6/6 14:7/7 17:8/8 21:9/9 27:10/10 30:11/11\n"
              "roles 5 7 2 2 2 3 5 10 6 3 captain 2\n"
              "squad 32:17/17 32:14/14 32:21/21 32:20/20 32:12/12 33:4/4 33:13/28 33:15/15 33:19/29 33:22/31 "
              "33:16/16\n"
              "stored 0,0:1 0,2:2 0,4:3 0,5:18 0,7:5 0,10:6 0,14:7 0,17:8 0,21:9 0,27:10 0,30:11");
    // The same state gives the same record, byte for byte.
    VZDBMANAGE again = read();
    // The comparison covers padding and empty slots too, which everyField does not print, so the
    // read must leave no byte to chance.
    EXPECT_EQ(std::memcmp(&m, &again, sizeof m), 0);
}

}  // namespace
