// The match statistics on the shared match fixture: goals and the last
// kick, list rotation, shots in the shoot-out, cards, fouls, possession by
// third, players the side does not have, the substitution mark and the
// forfeit.
#include "cmn/src/ai/stats/stats.h"

#include "cmn/src/db/vzdbsubs.h"
#include "tests/cmn/ai/matchfixture.h"

namespace {

// Fixture for the statistics tests. The database's process word lies outside the match itself and
// the cards test sets a bit in it, so it is emptied before and after every test to keep one test's
// sending-off out of the next.
class Stats : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        VZDB_clearProccessFlags(0xFFFFFFFFu);
    }
    void TearDown() override {
        VZDB_clearProccessFlags(0xFFFFFFFFu);
        MatchFixture::TearDown();
    }
    // Reaches the record through the player's own stats pointer and returns a reference, so each
    // call reads the current counters.
    static STATSPLAYER &rec(int32_t side, int32_t slot) { return *player(side, slot)->stats; }
    // The player is placed first because the kick record takes the spot where he stands at the
    // call; moving him later does not change it.
    static void kick(PLAYER *p, uint32_t kind, int32_t x, int32_t z) {
        place(p, x, z);
        STATS_addKickRecord(p, kind);
    }
};

// A scorer who made the last kick gets the goal at the kick's spot, a team-mate's kick gives the
// spot where the scorer stands, and no kick at all gives zeros. Kind 4 is a shot and adds nothing
// here, while kinds 1 and 2 are passes, so the goal itself credits one shot. In the second half x
// and z change sign: (100, 2000) is stored as (-100, -2000).
TEST_F(Stats, GoalTakesItsPlaceAndShotFromTheLastKick) {
    struct Case {
        const char *what;
        int32_t kicker;  // -1 no kick, else the kicker's slot in side 0
        uint32_t kind;
        int32_t period;
        int32_t at[3];   // expected goal position
        uint32_t shots;  // shots credited to the scorer
    };
    const Case cases[] = {
        {"no kick", -1, 0, 0, {0, 0, 0}, 0},
        {"his shot", 9, 4, 0, {100, 0, 2000}, 0},
        {"his shot, second half", 9, 4, 1, {-100, 0, -2000}, 0},
        {"his pass went in", 9, 2, 0, {100, 0, 2000}, 1},
        {"a team-mate's pass", 8, 1, 0, {300, 0, 1500}, 1},  // the scorer stands at (300, 1500)
    };
    bool first = true;
    for (const Case &c : cases) {
        if (!first) TearDown(), SetUp();  // each case from a fresh match
        first = false;
        SCOPED_TRACE(c.what);
        GameTime.periodIndex = c.period;
        if (c.kicker >= 0) kick(player(0, c.kicker), c.kind, 100, 2000);
        // Moving the scorer after the kick keeps the two possible sources apart: (100, 2000) can
        // only come from the kick and (300, 1500) only from where he stands now.
        place(player(0, 9), 300, 1500);
        Game.scorer = player(0, 9);
        STATS_addScoring(0, 9, 0, 0, 61, 0);
        ASSERT_EQ(AIstats.goalCount, 1);
        const STATSGOAL &g = AIstats.goalList[0];
        EXPECT_EQ(g.position[0], c.at[0]);
        EXPECT_EQ(g.position[1], c.at[1]);
        EXPECT_EQ(g.position[2], c.at[2]);
        EXPECT_EQ(g.flags, 0);
        EXPECT_EQ(g.statsIndex, 9);
        EXPECT_EQ(g.time, 61);
        // The entry holds the score with this goal already counted, hence 1 and not 0.
        EXPECT_EQ(g.scoreHome, 1);
        EXPECT_EQ(AIstats.goals[0], 1);
        EXPECT_EQ(rec(0, 9).goals, 1);
        EXPECT_EQ(rec(0, 9).shotsOnTarget, c.shots);
        EXPECT_EQ(AIstats.team[0].shots, c.shots);
        TearDown();
    }
}

TEST_F(Stats, OwnGoalsCreditTheOtherSideAndTheRightPlayers) {
    // The away keeper (side 1, slot 0) turns the ball in himself after his
    // own clearance: the rules credit side 0.
    Game.scorer = Game.ownGoalPlayer = player(1, 0);
    kick(player(1, 0), 2, 50, -2600);
    // The arguments as used here: side credited, slot, own goal, penalty, time, and a last one
    // that is 1 for the direct form.
    STATS_addScoring(0, 0, 1, 0, 10, 0);
    EXPECT_EQ(AIstats.goals[0], 1);
    const STATSGOAL &g = AIstats.goalList[0];
    // The team bit follows the player who turned the ball in, side 1, although the goal is
    // credited to side 0.
    EXPECT_EQ(g.flags, STATSGOAL_TEAM | STATSGOAL_OWNGOAL);
    EXPECT_EQ(rec(1, 0).ownGoals, 1);
    EXPECT_EQ(rec(1, 0).goals, 0);
    EXPECT_EQ(rec(1, 0).shotsOnTarget, 1);  // his clearance was no shot
    EXPECT_EQ(AIstats.team[1].shotsOnTarget, 1u);

    // The same with his last kick a shot: no shot added.
    kick(player(1, 0), 4, 60, -2600);
    STATS_addScoring(0, 0, 1, 0, 20, 0);
    EXPECT_EQ(rec(1, 0).ownGoals, 2);
    EXPECT_EQ(rec(1, 0).shotsOnTarget, 1);

    // A home forward's shot deflected in by an away defender: both count.
    Game.scorer = player(0, 10);
    Game.ownGoalPlayer = player(1, 4);
    kick(player(0, 10), 4, 70, 2000);
    STATS_addScoring(0, 10, 1, 0, 30, 0);
    EXPECT_EQ(rec(0, 10).goals, 1);
    EXPECT_EQ(rec(1, 4).ownGoals, 1);
    // The entry names the defender in slot 4 who deflected the ball, not the forward in slot 10,
    // even though the forward keeps a goal in his own record.
    EXPECT_EQ(AIstats.goalList[2].statsIndex, 4);

    // The direct form of the shoot-out: no entry; an own goal counts for
    // the other side.
    STATS_addScoring(1, 3, 1, 0, 40, 1);
    // Three listed goals and this one make four. The direct form is given the own-goal player's
    // side, 1, and credits side 0, whereas the listed calls above were given the credited side
    // itself.
    EXPECT_EQ(AIstats.goals[0], 4);
    EXPECT_EQ(rec(1, 3).ownGoals, 1);
    EXPECT_EQ(AIstats.goalCount, 3);
}

TEST_F(Stats, GoalsAreNotCountedInTheShootOutOrThePenaltiesMode) {
    Game.scorer = player(0, 9);
    GameTime.periodType = PERIOD_SHOOTOUT;
    STATS_addScoring(0, 9, 0, 1, 5, 0);
    EXPECT_EQ(AIstats.goals[0], 0);
    // The goal is still listed although the score stays at 0. The call passes only the penalty
    // mark; the shoot-out bit comes from the period type.
    EXPECT_EQ(AIstats.goalList[0].flags, STATSGOAL_PENALTY | STATSGOAL_SHOOTOUT);
    // The period type goes back to 0 so that the next check rests on the play mode alone.
    GameTime.periodType = 0;
    OPTIONS_getCurrActiveOptions()->DerivedPlayMode = 3;
    STATS_addScoring(0, 9, 0, 0, 6, 1);
    EXPECT_EQ(AIstats.goals[0], 0);
    EXPECT_EQ(rec(0, 9).goals, 0);
}

TEST_F(Stats, FullListsDropTheOldestEntry) {
    Game.scorer = player(0, 9);
    for (int32_t i = 1; i <= 41; ++i) STATS_addScoring(0, 9, 0, 0, i, 0);
    EXPECT_EQ(AIstats.goalCount, STATS_GOALS);
    EXPECT_EQ(AIstats.goals[0], 41);
    EXPECT_EQ(rec(0, 9).goals, 41);
    // Goal 1 was dropped, leaving times 2 to 41 in 40 places. The totals above do not shrink with
    // the list and still say 41.
    EXPECT_EQ(AIstats.goalList[0].time, 2);
    EXPECT_EQ(AIstats.goalList[STATS_GOALS - 1].time, 41);
    EXPECT_EQ(AIstats.goalList[STATS_GOALS - 1].scoreHome, 41);

    // Kicks: kind 0 and a repeated spot are not recorded; six leave five.
    kick(player(0, 1), 0, 10, 10);
    EXPECT_EQ(AIstats.kickCount, 0);
    kick(player(0, 1), 1, 10, 10);
    kick(player(0, 2), 2, 10, 10);
    // The second kick came from another player and had another kind, yet it was refused: the
    // repeat test goes by the spot, not by the kicker.
    EXPECT_EQ(AIstats.kickCount, 1);
    // x runs from 20 to 24 so that no two spots are equal and all five kicks are recorded. With
    // the one before that makes six, so slot 1 drops out and slots 3 to 7 remain.
    for (int32_t i = 0; i < 5; ++i) kick(player(0, 3 + i), 1, 20 + i, 10);
    EXPECT_EQ(AIstats.kickCount, STATS_KICKS);
    EXPECT_EQ(AIstats.kickList[0].kicker, player(0, 3));
    EXPECT_EQ(AIstats.kickList[4].kicker, player(0, 7));
}

TEST_F(Stats, ShotsAndClearances) {
    GameTime.periodIndex = 1;
    place(player(1, 9), 40, -900);
    STATS_addShot(1, 9, 0);
    STATS_addClearance(1, 9);
    // The state changes only after the first two calls. The third, a shot on target, must then
    // leave the list, the side's counters and the player's shots alone.
    Game.state = GAMESTATE_SHOOTOUT;
    STATS_addShot(1, 9, 1);
    EXPECT_EQ(AIstats.shotCount, 2);
    EXPECT_EQ(AIstats.shotList[0].kind, STATSSHOT_OFFTARGET | STATS_KINDTEAM);
    // Second-half positions are turned round here as for goals: (40, -900) becomes (-40, 900).
    EXPECT_EQ(AIstats.shotList[0].position[0], -40);
    EXPECT_EQ(AIstats.shotList[0].position[2], 900);
    EXPECT_EQ(AIstats.shotList[1].kind, STATSSHOT_CLEARANCE | STATS_KINDTEAM);
    EXPECT_EQ(AIstats.team[1].shots, 1u);
    EXPECT_EQ(AIstats.team[1].shotsOnTarget, 0u);
    EXPECT_EQ(rec(1, 9).shots, 1);
    EXPECT_EQ(rec(1, 9).clearances, 1);
}

TEST_F(Stats, CardsSetTheFlagsAndHoldBackTheExportOnASendingOff) {
    struct Case {
        uint32_t before;
        int32_t card;
        uint32_t after;
        uint32_t process;  // the database's process word afterwards
    };
    // A plain yellow replaces the YELLOW2 mark. A yellow on top of STATSFLAG_YELLOW removes it and
    // leaves red and sent off, and a straight red keeps unrelated bits such as STATSFLAG_PLAYED.
    const Case cases[] = {
        {0, 1, STATSFLAG_YELLOW, 0},
        {STATSFLAG_YELLOW2, 1, STATSFLAG_YELLOW, 0},
        {STATSFLAG_YELLOW, 1, STATSFLAG_RED | STATSFLAG_SENTOFF, DBPROCESS_SENTOFF},
        {STATSFLAG_PLAYED, 2, STATSFLAG_PLAYED | STATSFLAG_RED | STATSFLAG_SENTOFF, DBPROCESS_SENTOFF},
    };
    for (const Case &c : cases) {
        // Without this, the bit set by the third case would still be there in the fourth, which
        // would then pass even if a straight red set nothing.
        VZDB_clearProccessFlags(0xFFFFFFFFu);
        AIstats.team[1].players[5].flags = c.before;
        STATS_setcard(1, 5, c.card);
        EXPECT_EQ(AIstats.team[1].players[5].flags, c.after) << c.before << " " << c.card;
        EXPECT_EQ(VZDB_getCurrentProccess(), c.process) << c.before << " " << c.card;
    }
    // Either yellow mark should count as carded, so the one not produced by STATS_setcard above is
    // tried here; a red alone does not count.
    AIstats.team[1].players[5].flags = STATSFLAG_YELLOW2;
    EXPECT_EQ(STATS_isPlayerYellowCarded(player(1, 5)), 1);
    AIstats.team[1].players[5].flags = STATSFLAG_RED;
    EXPECT_EQ(STATS_isPlayerYellowCarded(player(1, 5)), 0);

    place(player(1, 5), 200, 100);
    GameTime.periodIndex = 1;
    STATS_addBooking(1, 5, 1, 1234);
    // The count is 1 after four cards were set above, because STATS_setcard adds no booking; only
    // STATS_addBooking does.
    EXPECT_EQ(AIstats.team[1].bookings, 1u);
    const STATSBOOKING &b = AIstats.bookingList[0];
    EXPECT_EQ(b.flags, STATSBOOKING_TEAM | STATSBOOKING_YELLOW);
    EXPECT_EQ(b.statsIndex, 5);
    EXPECT_EQ(b.time, 1234);
    EXPECT_EQ(b.position[0], -200);
}

TEST_F(Stats, FoulsAndOffsides) {
    Fault.fouler = player(0, 4);
    Fault.fouled = player(1, 7);
    Fault.pos[0] = 100, Fault.pos[2] = 50;
    // The clock ran 50 seconds past the period's end.
    GameTime.matchSecs = 2800, GameTime.clockSecs = 2750, GameTime.periodSecs = 2700;
    STATS_updatefoul(&Fault);
    EXPECT_EQ(AIstats.team[0].fouls, 1u);
    EXPECT_EQ(rec(0, 4).foulsCommitted, 1);
    EXPECT_EQ(rec(1, 7).foulsSuffered, 1);
    ASSERT_EQ(AIstats.tackleCount, 1);
    EXPECT_EQ(AIstats.tackleList[0].kind, STATSTACKLE_FOUL);
    EXPECT_EQ(AIstats.tackleList[0].statsIndex, 4);
    // The stored time leaves out the overrun: 2800 less the 50 seconds from 2700 to 2750 gives
    // 2750.
    EXPECT_EQ(AIstats.tackleList[0].time, 2750);
    EXPECT_EQ(AIstats.tackleList[0].position[0], 100);

    Fault.fouled = nullptr;  // an offside names no fouled player
    STATS_updatefoul(&Fault);
    EXPECT_EQ(AIstats.tackleCount, 1);
    // The call takes no player: the offside goes to the fouler still named in Fault, slot 4 of
    // side 0.
    STATS_updateOffsideCount();
    EXPECT_EQ(AIstats.team[0].offsides, 1u);
    EXPECT_EQ(rec(0, 4).offsides, 1);

    STATS_addTackle(1, 2, 77, 1);
    STATS_addTackle(1, 2, 78, 0);
    // Both calls count as tackles for the player; the last argument only selects the kind stored
    // in the list. Entry 0 is the foul from above, so these two are entries 1 and 2.
    EXPECT_EQ(rec(1, 2).tackles, 2);
    EXPECT_EQ(AIstats.tackleList[1].kind, STATSTACKLE_FLAGGED | STATS_KINDTEAM);
    EXPECT_EQ(AIstats.tackleList[2].kind, STATSTACKLE_OTHER | STATS_KINDTEAM);
}

TEST_F(Stats, PossessionGoesToTheThirdOfTheGoalTheSideAttacks) {
    // A pitch of 5520: the thirds meet at +-920.  Side 0 defends -z.
    struct Case {
        int32_t side, z;
        int32_t third;  // 0 own, 1 middle, 2 attacking
    };
    // The border itself belongs to the middle third: 920 is middle and 921 attacking. Side 1
    // attacks -z, so for it -2000 is the attacking third and 2000 its own.
    const Case cases[] = {
        {0, 921, 2}, {0, 920, 1}, {0, -920, 1}, {0, -921, 0}, {1, -2000, 2}, {1, 2000, 0}, {1, 0, 1},
    };
    for (const Case &c : cases) {
        // The counters add up over calls, so they are wiped for each case; otherwise the seconds
        // of earlier cases would show in thirds expected to be 0.
        AIstats = AISTATS{};
        STATS_initMatch();
        STATS_updatetime(3, c.side, 6, c.z);
        const STATSSIDE &s = AIstats.team[c.side];
        const uint32_t got[3] = {s.possessionOwnThird, s.possessionMiddleThird, s.possessionAttackingThird};
        const STATSPLAYER &p = AIstats.team[c.side].players[6];
        const uint32_t his[3] = {p.possessionOwnThird, p.possessionMiddleThird, p.possessionAttackingThird};
        for (int32_t t = 0; t < 3; ++t) {
            EXPECT_EQ(got[t], t == c.third ? 3u : 0u) << c.side << " " << c.z << " " << t;
            EXPECT_EQ(his[t], got[t]) << c.side << " " << c.z << " " << t;
        }
    }
    AIstats = AISTATS{};
    STATS_updatetime(3, 2, -1, 0);  // nobody holds the ball
    Game.state = GAMESTATE_STOPPED;
    STATS_updatetime(3, 0, 6, 0);
    // Both calls used z 0, which lies in the middle third for either side, so checking the two
    // middle counters is enough to show that neither call counted.
    EXPECT_EQ(AIstats.team[0].possessionMiddleThird + AIstats.team[1].possessionMiddleThird, 0u);
}

TEST_F(Stats, APlayerTheSideDoesNotHaveCountsForTheSideOnly) {
    STATS_addTouch(0, 99);
    STATS_addSuccessfulPass(0, 99);
    STATS_updatetime(2, 0, 99, 0);
    // An unknown slot gives 0, the same answer as for the player in slot 0. The loop below
    // therefore checks that he, like the others, was credited with nothing.
    EXPECT_EQ(STATS_getStatsID(0, 99), 0);
    EXPECT_EQ(AIstats.team[0].touches, 1);
    EXPECT_EQ(AIstats.team[0].passesCompleted, 1);
    EXPECT_EQ(AIstats.team[0].possessionMiddleThird, 2u);
    for (const STATSPLAYER &p : AIstats.team[0].players) {
        EXPECT_EQ(p.touches, 0);
        EXPECT_EQ(p.passes, 0);
        EXPECT_EQ(p.possessionMiddleThird, 0u);
    }
    STATS_addFailedPass(0, 3);
    // A failed pass raises the attempts but not the completed passes.
    EXPECT_EQ(rec(0, 3).passes, 1);
    EXPECT_EQ(rec(0, 3).passesCompleted, 0);
    EXPECT_EQ(STATS_getStatsID(0, 3), 3);
}

TEST_F(Stats, SubstitutionMark) {
    struct Case {
        int32_t mode, matchSecs, subsAllowed;
        bool marked;
    };
    // The mark needs all three at once: play mode 0, a match clock past 0 and an allowance other
    // than 99. Each later row breaks just one of them.
    const Case cases[] = {{0, 600, 3, true}, {1, 600, 3, false}, {0, 0, 3, false}, {0, 600, 99, false}};
    for (const Case &c : cases) {
        GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
        o->DerivedPlayMode = static_cast<int8_t>(c.mode);
        o->DerivedPlayerSubsAllowed = static_cast<int8_t>(c.subsAllowed);
        GameTime.matchSecs = static_cast<uint32_t>(c.matchSecs);
        // The flags are cleared for each case, since the mark from the first row would otherwise
        // make the unmarked rows fail.
        AIstats.team[0].players[12].flags = 0;
        STATS_setsubbed(0, 12);
        EXPECT_EQ(AIstats.team[0].players[12].flags, c.marked ? STATSFLAG_SUBSTITUTE | STATSFLAG_PLAYED : 0u)
            << c.mode << " " << c.matchSecs << " " << c.subsAllowed;
    }
}

TEST_F(Stats, ForfeitBelowSevenPlayers) {
    EXPECT_EQ(STATS_forfeit(1), 0);
    Team[1].playerCount = 7;
    EXPECT_EQ(STATS_forfeit(1), 0);
    Team[1].playerCount = 6;
    EXPECT_EQ(STATS_forfeit(1), 1);
    OPTIONS_getCurrActiveOptions()->DerivedPlayMode = 1;
    EXPECT_EQ(STATS_forfeit(1), 0);
    OPTIONS_getCurrActiveOptions()->DerivedPlayMode = 0;
    // With the side back at eleven and the mode at 0, the forfeit reported at the end can only
    // come from STATS_setForfeitStats.
    Team[1].playerCount = 11;

    AIstats.goals[0] = 1, AIstats.goals[1] = 3, AIstats.goalCount = 4;
    AIstats.team[0].players[2].goals = 1, AIstats.team[1].players[9].ownGoals = 1;
    STATS_setForfeitStats(1);
    EXPECT_EQ(AIstats.goals[1], 0);
    // Side 1 led 3 to 1; its forfeit turns the score into 2 to 0 for the other side and clears the
    // goal list and the goals and own goals of players on both sides.
    EXPECT_EQ(AIstats.goals[0], 2);
    EXPECT_EQ(AIstats.goalCount, 0);
    EXPECT_EQ(AIstats.team[0].players[2].goals, 0);
    EXPECT_EQ(AIstats.team[1].players[9].ownGoals, 0);
    EXPECT_EQ(STATS_forfeit(1), 1);
    EXPECT_EQ(STATS_forfeit(0), 0);
}

}  // namespace
