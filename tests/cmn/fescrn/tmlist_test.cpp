// The team and player list widget: the league sets by filter, a team's
// players in line-up order with their card and injury marks, and the
// bounds of its entries.
#include "cmn/src/fescrn/tmlist.h"

#include <vector>

#include "cmn/src/db/vzdbsort.h"
#include "cmn/src/fescrn/scrutil.h"
#include "cmn/src/fescrn/tmmenu.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "tests/cmn/db/lineupfixture.h"

namespace {

// Each test gets a fresh 22-player club with the plain front-end mode set and the league list
// initialised, but must build the widget itself through make().
class TeamList : public LineupTest {
protected:
    // Null until the first make(), whose opening purge therefore receives null.
    TEAMLIST *list = nullptr;
    void SetUp() override {
        LineupTest::SetUp();
        ASSERT_TRUE(bind(LINEUPTEST_database(LINEUPTEST_squad(22))));
        OPTIONS_init();
        OPTIONS_setInternalGameMode(OPTIONS_getCurrActiveOptions(), 0);
        LTPLIST_init();
    }
    // Teardown runs opposite to set-up: the widget goes first, then the league list, then the base
    // fixture's database.
    void TearDown() override {
        TEAMLIST_purge(list);
        LTPLIST_purge();
        LineupTest::TearDown();
    }
    // Replaces the current widget, so one test can go through several filters. It returns void
    // because ASSERT_NE needs that.
    void make(int32_t filter) {
        TEAMLIST_purge(list);
        list = TEAMLIST_init(nullptr, 0, 0, 0, 0, LINEUP_CLUB, filter, 0, 100.0f, nullptr);
        ASSERT_NE(list, nullptr);
    }
    // Copies ids up to the terminating zero; a null array also gives an empty vector.
    static std::vector<uint32_t> leagues() {
        std::vector<uint32_t> out;
        for (const uint32_t *id = TEAMLIST_leagueIds(); id && *id; ++id) out.push_back(*id);
        return out;
    }
    // Reads the player's record, edits it and writes it back at the index the read returned. The
    // change is a plain function pointer, so the lambdas passed in cannot capture.
    static void stats(uint32_t playerId, void (*change)(VZDBPLAYERSTATS &)) {
        VZDBPLAYERSTATS s;
        const int32_t i = VZDB_readPlayerStats(&s, LINEUP_CLUB, playerId, 0);
        change(s);
        ASSERT_EQ(VZDB_writePlayerStats(&s, LINEUP_CLUB, playerId, i, 0), 1);
    }
    // Ids come out in widget order, so comparing two results checks order as well as membership.
    std::vector<uint16_t> group(int32_t g) const {
        std::vector<uint16_t> out;
        for (int32_t i = 0; i < TEAMLIST_getNumPlayers(list); ++i)
            if (list->players[i].group == g) out.push_back(list->players[i].player.playerId);
        return out;
    }
};

TEST_F(TeamList, LeagueSetsByFilter) {
    make(0);
    std::vector<uint32_t> all = leagues();
    ASSERT_EQ(all.size(), 18u);
    EXPECT_EQ(all.back(), 78u) << "78 always ends the sorted set";
    make(1);
    // The expected ids are not ascending (80 precedes 4), so this pins the exact sequence.
    EXPECT_EQ(leagues(), (std::vector<uint32_t>{80, 4, 7, 10, 13, 16, 19, 31, 83, 39, 41, 50, 53, 56, 189, 76}));
    // The season is global: its mode is saved here and put back once filter 2 has been checked.
    const uint8_t mode = gSeason.gameMode;
    gSeason.gameMode = 10;
    make(2);
    EXPECT_EQ(leagues(), (std::vector<uint32_t>{static_cast<uint32_t>(getLeagueIdFromGameMode(10))}));
    gSeason.gameMode = mode;
    make(3);
    EXPECT_TRUE(leagues().empty());
}

// Reserves go unmarked first, then booked, then sent off, whatever their
// line-up order; starters and substitutes keep theirs.  Each entry carries
// its marks.
TEST_F(TeamList, LineUpOrderAndMarks) {
    make(1);
    // This fill, made before any marks, supplies the baseline order for the later comparisons.
    TEAMLIST_fillPlayers(list, LINEUP_CLUB);
    const std::vector<uint16_t> starters = group(TLGROUP_STARTER), subs = group(TLGROUP_SUBSTITUTE),
                                r = group(TLGROUP_RESERVE);
    ASSERT_EQ(r.size(), 6u);
    // The cards go to the first two reserves, so the sort has to move both to the end.
    stats(r[0], [](VZDBPLAYERSTATS &s) { s.red = 1; });
    stats(r[1], [](VZDBPLAYERSTATS &s) { s.yellow = 1; });
    // The injury field starts at bit 13; or-ing 3 << 13 (0x6000) leaves the word's other bits
    // alone.
    stats(r[3], [](VZDBPLAYERSTATS &s) { s.word |= 3u << 13; });
    stats(r[4], [](VZDBPLAYERSTATS &s) { s.suspension = 2, s.sentOff = 1; });
    stats(r[5], [](VZDBPLAYERSTATS &s) { s.current = 1; });
    TEAMLIST_fillPlayers(list, LINEUP_CLUB);
    // Only r[1] and r[0] move. Injury, suspension and unavailability do not affect the order, so
    // r[2] to r[5] keep their sequence.
    EXPECT_EQ(group(TLGROUP_RESERVE), (std::vector<uint16_t>{r[2], r[3], r[4], r[5], r[1], r[0]}));
    EXPECT_EQ(group(TLGROUP_STARTER), starters);
    EXPECT_EQ(group(TLGROUP_SUBSTITUTE), subs);

    // A red card alone makes r[0] suspended, while r[4], suspended through its suspension count,
    // shows no red mark.
    const struct {
        uint16_t player;
        uint32_t status, yellow, red;
    } rows[] = {{r[2], 0, 0, 0},
                {r[3], TLSTATUS_INJURED, 0, 0},
                {r[4], TLSTATUS_SUSPENDED, 0, 0},
                {r[5], TLSTATUS_UNAVAILABLE, 0, 0},
                {r[1], 0, 1, 0},
                {r[0], TLSTATUS_SUSPENDED, 0, 1}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.player);
        const TEAMLISTPLAYER *p = nullptr;
        for (int32_t i = 0; i < TEAMLIST_getNumPlayers(list); ++i)
            if (TEAMLIST_getPlayer(list, i)->player.playerId == row.player) p = TEAMLIST_getPlayer(list, i);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->status, row.status);
        EXPECT_EQ(p->yellow, row.yellow);
        EXPECT_EQ(p->red, row.red);
        EXPECT_EQ(p->position, p->player.position) << "reserves show their preferred position";
    }
    // Index 11 is the first entry after the eleven starters.
    const TEAMLISTPLAYER *sub = TEAMLIST_getPlayer(list, 11);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->group, TLGROUP_SUBSTITUTE);
    EXPECT_EQ(sub->position, sub->player.position);
    // 40 lies past the 22 players.
    EXPECT_EQ(TEAMLIST_getPlayer(list, 40), nullptr);
    EXPECT_EQ(TEAMLIST_getPlayer(list, -1), nullptr);
}

}  // namespace
