// Substitutions on an 18-player club (starters 1 to 11, bench 12 to 16,
// reserves 17 and 18): a request sequence, the rules that refuse one, the
// best substitute, swaps inside a line-up, the match's teams and flags.
#include "cmn/src/db/vzdbsubs.h"

#include <cstring>

#include "cmn/src/ai/lineup.h"
#include "tests/cmn/db/lineupfixture.h"

namespace {

class Subs : public LineupTest {
protected:
    // The base fixture has to be set up before the squad can be bound. Each test starts from a
    // fresh line-up.
    void SetUp() override {
        LineupTest::SetUp();
        ASSERT_TRUE(bind(LINEUPTEST_database(LINEUPTEST_squad(18))));
    }
    // Gives the oldest pending request as text. With mark 0 it only looks, so the same request
    // comes back next time; with mark 1 the request counts as carried out and the next call moves
    // on.
    static std::string next(int32_t mark) {
        uint16_t off = 0, on = 0;
        if (!VZDB_resolveNextSub(LINEUP_CLUB, &off, &on, mark)) return "none";
        return std::to_string(off) + " off, " + std::to_string(on) + " on";
    }
    // The line-up as the match leaves it after a substitution.
    void carryOut(uint32_t off, uint32_t on) {
        // Resolving a request does not change the stored line-up, so this reads it, exchanges the
        // two and writes it back. The last argument of the swap is 0 to carry it out; 1 would only
        // test it.
        VZDBMANAGE m = read();
        ASSERT_EQ(VZDB_swapPlayersInTeam(&m, off, on, 0), 1);
        ASSERT_EQ(VZDB_writeManage(&m, LINEUP_CLUB, 0), 1);
    }
    static void setStats(uint32_t playerId, int32_t slot, uint8_t suspension, uint8_t current, uint8_t flagB,
                         uint8_t flagC) {
        // The index from the read goes to the write, so a player without a record gets a new one
        // and a known one is updated.
        VZDBPLAYERSTATS s;
        int32_t i = VZDB_readPlayerStats(&s, LINEUP_CLUB, playerId, slot);
        s.suspension = suspension;
        s.current = current;
        s.flagB = flagB;
        s.flagC = flagC;
        ASSERT_EQ(VZDB_writePlayerStats(&s, LINEUP_CLUB, playerId, i, slot), 1);
    }
};

TEST_F(Subs, RequestReadResolveAndUndo) {
    ASSERT_EQ(VZDB_subRequest(LINEUP_CLUB, 2, 12, 0), 1);  // starter first
    ASSERT_EQ(VZDB_subRequest(LINEUP_CLUB, 13, 3, 0), 1);  // substitute first
    // The two players were named in the opposite order, yet the request has them sorted out: the
    // one who is starting goes off.
    const VZDBSUBREQUEST *q = VZDB_getSubRequest(1);
    EXPECT_EQ(q->comingOn, 13);
    EXPECT_EQ(q->goingOff, 3);
    EXPECT_EQ(VZDB_getNumSubRequests(), 2);
    EXPECT_EQ(VZDB_getNumOfUnresolvedSubs(LINEUP_CLUB), 2);
    // Pending requests show in a line-up read with 0x2 only.
    VZDBMANAGE m = read(LINEUP_CLUB, DBM_APPLYSUBS);
    // The substitute takes over the place of the player going off, and that player takes the bench
    // position 32. Player 3 stands at position 4, so 13 appears there.
    EXPECT_EQ(VZDB_getPlayerFieldPosition(&m, 12), 2);
    EXPECT_EQ(VZDB_getPlayerFieldPosition(&m, 2), 32);
    EXPECT_EQ(VZDB_getPlayerFieldPosition(&m, 13), 4);
    m = read();
    EXPECT_EQ(VZDB_getPlayerFieldPosition(&m, 12), 32);
    // Players named by pending requests cannot be named again.
    EXPECT_EQ(VZDB_subRequest(LINEUP_CLUB, 4, 12, 0), 0);
    EXPECT_EQ(VZDB_querySubRequest(LINEUP_CLUB, 2, 14, 0, 0), 0);

    // Looking twice without the mark gives the same request, and the marked call still returns it
    // before it is done with. Only then does the second request come up.
    EXPECT_EQ(next(0), "2 off, 12 on");
    EXPECT_EQ(next(0), "2 off, 12 on");
    EXPECT_EQ(next(1), "2 off, 12 on");
    EXPECT_EQ(next(0), "3 off, 13 on");
    EXPECT_EQ(VZDB_getNumSubRequests(), 1);
    EXPECT_EQ(VZDB_hasPlayerSubbed(2, LINEUP_CLUB), 1);
    // The team is part of the question: the same player id under another club has not been
    // substituted.
    EXPECT_EQ(VZDB_hasPlayerSubbed(2, LINEUP_SMALL), 0);
    EXPECT_EQ(VZDB_undoSub(0, 2), 0);  // carried out already
    // A pending request can be withdrawn by naming either of its players, here the one coming on.
    EXPECT_EQ(VZDB_undoSub(0, 13), 1);
    EXPECT_EQ(VZDB_hasPlayerSubbed(13, LINEUP_CLUB), 0);
    EXPECT_EQ(next(0), "none");
    EXPECT_EQ(VZDB_getNumSubRequests(), 0);
}

TEST_F(Subs, PairsThatCannotBeRequested) {
    // The query and the request differ for two starters: the query allows the pair as an exchange
    // of places, but no substitution can be filed for it.
    const struct {
        const char *what;
        uint16_t a, b;
        int32_t query, request;
    } cases[] = {
        {"two starters: an exchange of places", 2, 3, 1, 0},
        {"two substitutes", 12, 13, 0, 0},
        {"two reserves", 17, 18, 0, 0},
        {"a reserve for a starter", 2, 17, 1, 1},
        {"the same player", 2, 2, 0, 0},
        {"a player outside the line-up", 2, 101, 0, 0},
    };
    for (const auto &c : cases) {
        // The request for 2 and 17 succeeds and would keep player 2 barred in the cases after it,
        // which would then be refused for the wrong reason.
        VZDB_clearSubRequests();
        EXPECT_EQ(VZDB_querySubRequest(LINEUP_CLUB, c.a, c.b, 0, 0), c.query) << c.what;
        EXPECT_EQ(VZDB_subRequest(LINEUP_CLUB, c.a, c.b, 0), c.request) << c.what;
    }
    // Carried-out requests keep their slots: the 33rd request has none.
    VZDB_clearSubRequests();
    // The same pair can be requested again and again because each request is marked as carried out
    // while the stored line-up stays as it was. After the loop every slot is used, so the last
    // refusal is for lack of a slot, not because of the pair.
    for (int32_t k = 0; k < DBSUB_REQUESTS; k++) {
        ASSERT_EQ(VZDB_subRequest(LINEUP_CLUB, 2, 12, 0), 1) << k;
        ASSERT_NE(next(1), "none");
    }
    EXPECT_EQ(VZDB_subRequest(LINEUP_CLUB, 2, 12, 0), 0);
}

TEST_F(Subs, StrictFlagKeepsATakenOffPlayerOff) {
    ASSERT_EQ(VZDB_subRequest(LINEUP_CLUB, 2, 12, 0), 1);
    ASSERT_EQ(next(1), "2 off, 12 on");
    // Puts player 2 on the bench, so that bringing him on for 5 is an ordinary pair and only the
    // strict flag can refuse it.
    carryOut(2, 12);
    for (uint32_t flags : {0u, 0x80000000u}) {
        // The query takes the flags as an argument, while the request goes by the default flags,
        // so both have to be set for the two to agree.
        VZDB_setDefaultFlags(flags);
        EXPECT_EQ(VZDB_querySubRequest(LINEUP_CLUB, 5, 2, static_cast<int32_t>(flags), 0), flags ? 0 : 1) << flags;
        EXPECT_EQ(VZDB_subRequest(LINEUP_CLUB, 5, 2, 0), flags ? 0 : 1) << flags;
        // Withdraws the request filed in the round without the flag. Left pending, it would name 2
        // and 5 and make the strict round fail whatever the flag did.
        VZDB_undoSub(0, 2);
    }
}

TEST_F(Subs, StatisticsBarPlayers) {
    // Line-ups judged by slot 0, the request by the slot its flags name.
    VZDB_setDefaultFlags(DBM_SLOT0);
    const struct {
        const char *what;
        uint16_t player;
        int32_t slot;
        uint8_t suspension, current, flagB, flagC;
        uint32_t statFlags;
        int32_t allowed;
    } cases[] = {
        {"substitute suspended in slot 1, judged by slot 1", 14, 1, 2, 0, 0, 0, DBM_SLOT1, 0},
        {"the same, judged by slot 2", 14, 1, 2, 0, 0, 0, DBM_SLOT2, 1},
        {"substitute sent off in the match in progress", 14, 0, 0, 1, 0, 1, DBM_SLOT0, 0},
        {"substitute who was substituted in it", 14, 0, 0, 1, 1, 0, DBM_SLOT0, 0},
        {"in the match, neither", 14, 0, 0, 1, 0, 0, DBM_SLOT0, 1},
        {"starter sent off in the match in progress", 2, 0, 0, 1, 0, 1, DBM_SLOT0, 0},
        {"starter substituted earlier (only the sent-off bars him)", 2, 0, 0, 1, 1, 0, DBM_SLOT0, 1},
    };
    for (const auto &c : cases) {
        // Each case must be judged on its own statistics, so those of the case before are wiped.
        VZDB_clearAllStats();
        setStats(c.player, c.slot, c.suspension, c.current, c.flagB, c.flagC);
        // The pair is 2 going off and 14 coming on in every case; the player in the row decides
        // which of them carries the statistics. Having been substituted bars the one coming on but
        // not the one going off.
        EXPECT_EQ(VZDB_querySubRequest(LINEUP_CLUB, 2, 14, 0, c.statFlags), c.allowed) << c.what;
    }
}

TEST_F(Subs, BestSubstituteByTheStartersPlace) {
    VZDBMANAGE m = read();
    // Bench: 12 (natural 3), 13 (12), 14 (28), 15 (6), 16 (20).
    const struct {
        uint16_t player;
        uint32_t best;
    } cases[] = {{2, 12}, {11, 14}, {8, 13}, {1, 0}, {17, 0}, {12, 0}};
    for (const auto &c : cases) EXPECT_EQ(VZDB_getBestSubForPlayer(&m, c.player), c.best) << c.player;
    // Players named by any request are struck out; a named starter has none.
    ASSERT_EQ(VZDB_subRequest(LINEUP_CLUB, 4, 12, 0), 1);
    ASSERT_EQ(next(1), "4 off, 12 on");
    // With 12 struck out, even though that request is already carried out, 15 with natural
    // position 6 comes next for player 2.
    EXPECT_EQ(VZDB_getBestSubForPlayer(&m, 2), 15);
    ASSERT_EQ(VZDB_subRequest(LINEUP_CLUB, 3, 15, 0), 1);
    EXPECT_EQ(VZDB_getBestSubForPlayer(&m, 3), 0);
}

TEST_F(Subs, PendingSubstituteAlreadyStartingIsIgnored) {
    ASSERT_EQ(VZDB_subRequest(LINEUP_CLUB, 2, 12, 0), 1);
    VZDBMANAGE m = read();
    // Only this copy of the line-up is changed, and the request stays pending. Applying it must
    // notice that 12 is already starting; a second exchange would put him back on the bench.
    ASSERT_EQ(VZDB_swapPlayersInTeam(&m, 2, 12, 0), 1);
    ASSERT_EQ(VZDB_resolveManage(&m, LINEUP_CLUB, DBM_APPLYSUBS), 1);
    EXPECT_EQ(VZDB_getPlayerFieldPosition(&m, 12), 2);
    EXPECT_EQ(VZDB_getPlayerFieldPosition(&m, 2), 32);
}

TEST_F(Subs, SwapsInsideALineup) {
    const VZDBMANAGE base = read();
    const struct {
        const char *what;
        uint16_t a, b;
        int32_t result;
        int32_t aAfter, bAfter;  // field positions
    } cases[] = {
        {"starter and substitute", 2, 12, 1, 32, 2},   {"two starters", 2, 11, 1, 30, 2},
        {"substitute and reserve", 12, 17, 1, 33, 32}, {"two substitutes", 12, 13, 0, 32, 32},
        {"two reserves", 17, 18, 0, 33, 33},           {"a player outside the line-up", 2, 101, 0, 2, -1},
    };
    for (const auto &c : cases) {
        VZDBMANAGE m = base;
        // With 1 as its last argument the swap gives its verdict but must leave every byte alone,
        // which the comparison with base confirms. The same call with 0 then has to return the
        // same result and move the players.
        EXPECT_EQ(VZDB_swapPlayersInTeam(&m, c.a, c.b, 1), c.result) << c.what;
        EXPECT_EQ(std::memcmp(&m, &base, sizeof m), 0) << c.what;
        EXPECT_EQ(VZDB_swapPlayersInTeam(&m, c.a, c.b, 0), c.result) << c.what;
        EXPECT_EQ(VZDB_getPlayerFieldPosition(&m, c.a), c.aAfter) << c.what;
        EXPECT_EQ(VZDB_getPlayerFieldPosition(&m, c.b), c.bAfter) << c.what;
        if (c.result) { EXPECT_EQ(VZDB_getPlayerJerseyNumber(&m, c.a), c.a) << c.what; }  // shirts travel
    }
    // Stored places follow: both stored ids exchange; a lone one takes the other.
    VZDBMANAGE m = base;
    ASSERT_EQ(VZDB_swapPlayersInTeam(&m, 2, 11, 0), 1);
    // The places stored at index 1 and 10 belong to players 2 and 11. Player 12 has no stored
    // place, so in the next swap he simply replaces 3 at index 2, and the position 4 stays with
    // the place.
    EXPECT_EQ(m.stored[1].playerId, 11);
    EXPECT_EQ(m.stored[10].playerId, 2);
    ASSERT_EQ(VZDB_swapPlayersInTeam(&m, 3, 12, 0), 1);
    EXPECT_EQ(m.stored[2].playerId, 12);
    EXPECT_EQ(m.stored[2].position, 4);
    EXPECT_EQ(VZDB_getPlayerInFieldPosition(&m, 4), 12u);
    EXPECT_EQ(VZDB_getPlayerInFieldPosition(&m, 3), 0u);
    VZDBLISTENTRY listed[DBMANAGE_LISTMAX];
    // With 1 the list holds the starters alone, with 0 the whole squad: 11 starters, then five
    // substitutes from index 11, then the reserves from index 16.
    EXPECT_EQ(VZDB_getListOfTeamPlayers(&m, listed, 1), 11);
    EXPECT_EQ(VZDB_getListOfTeamPlayers(&m, listed, 0), 18);
    EXPECT_EQ(listed[11].position, 32);
    EXPECT_EQ(listed[16].position, 33);
}

TEST_F(Subs, MatchTeamsFlagsAndThePurge) {
    // 40000 does not fit a signed 16-bit number, so this also checks that team ids stay unsigned.
    VZDB_setIngameTeams(40000, 1335);
    uint16_t home = 0, away = 0;
    VZDB_getIngameTeams(&home, &away);
    EXPECT_EQ(home, 40000);
    EXPECT_EQ(away, 1335);
    // Setting and clearing both return the flags as they stand afterwards: 2, then 2 + 8 = 10,
    // then 8 once the 2 is cleared.
    EXPECT_EQ(VZDB_setProccessFlags(DBPROCESS_SENTOFF), 2u);
    EXPECT_EQ(VZDB_setProccessFlags(8), 10u);
    EXPECT_EQ(VZDB_clearProccessFlags(DBPROCESS_SENTOFF), 8u);
    EXPECT_EQ(VZDB_getCurrentProccess(), 8u);
    VZDB_clearProccessFlags(8);
    // Leaving the match clears its line-up flags and every request.
    VZDB_setDefaultFlags(0x8000000Cu | DBM_SLOT2);
    ASSERT_EQ(VZDB_subRequest(LINEUP_CLUB, 2, 12, 0), 1);
    LINEUP_purgeMatch();
    EXPECT_EQ(VZDB_getDefaultFlags(), DBM_SLOT2);
    EXPECT_EQ(VZDB_getNumSubRequests(), 0);
    // The slot itself is emptied, not only the count, so no old team id remains to be found in it.
    EXPECT_EQ(VZDB_getSubRequest(0)->teamId, 0u);
}

}  // namespace
