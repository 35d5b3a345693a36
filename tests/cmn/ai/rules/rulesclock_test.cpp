// The match clock: stoppage time, time up, the last-chance rules, what
// follows a period and the result.
#include <gtest/gtest.h>

#include <functional>

#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/util/var.h"
#include "tests/cmn/ai/rules/rulesenv.h"

namespace {

using rulesenv::count;

// Holds what the clock tests share: a match reset to the start of a period, a way to rebuild it
// between table rows, and a tick loop that stands in for the game. The rules work on globals such
// as GameTime, Game and Referee, so a test sets those, calls a RULES function and reads the same
// globals back.
class ClockFixture : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        GameTime = GAMETIME{};
        // In sixtieths of a second, so 600 is the 10 s of added time a period has before any
        // stoppage.
        GameTime.stoppageSixtieths = 600;  // as every period starts
        // A target of -1 means none is set. Zero would not do, as it is a target that any score
        // reaches.
        for (FETEAMINFO &info : FEteaminfo) info.winTarget = info.holdTarget = -1;
        OPTIONS_setClock(options(), 0);
    }
    // Googletest calls SetUp once per test, not once per table row, so a looping test calls this
    // to keep one row's changes out of the next.
    void again() {
        TearDown();
        SetUp();
    }
    // Steps one sixtieth at a time instead of passing the whole span at once, because the tests
    // count events that are sent per tick.
    static void run(int32_t sixtieths) {
        for (int32_t i = 0; i < sixtieths; ++i) RULES_updateclock(1);
    }
    static GAMEOPTIONS *options() { return OPTIONS_getCurrActiveOptions(); }
};

TEST_F(ClockFixture, StoppagesAddTimeBeyondTheirFirstTenSecondsUpToAQuarterOfThePeriod) {
    struct Row {
        const char *what;
        int32_t clockSetting;
        uint32_t periodSecs;
        int32_t stoppageSecs;
        // Row one: 12 s out of play less the 10 s grace leaves 2, and 10 + 2 = 12. Row two would
        // also give 12, but a quarter of 40 s caps it at 10.
        uint32_t clockSecs, addedSecs;
    } rows[] = {
        {"a stoppage of 12 s adds 2 s to the 10 every period starts with", 0, 300, 12, 12, 12},
        {"capped at a quarter of the period", 0, 40, 12, 12, 10},
        {"clock setting 1: the clock stands still out of play", 1, 300, 12, 0, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        again();
        OPTIONS_setClock(options(), r.clockSetting);
        GameTime.periodSecs = r.periodSecs;
        GameTime.flags = GAMETIME_BALLOUT;
        run(r.stoppageSecs * 60);
        EXPECT_EQ(GameTime.clockSecs, r.clockSecs);
        EXPECT_EQ(GameTime.matchSecs, r.clockSecs);
        EXPECT_EQ(GameTime.addedSecs, r.addedSecs);
        // Back in play the grace starts again for the next stoppage.
        GameTime.flags = 0;
        RULES_updateclock(1);
        // A single tick in play is enough to clear the grace used so far, so separate short
        // stoppages do not add up to one long one.
        EXPECT_EQ(GameTime.stoppageGrace, 0u);
    }
}

TEST_F(ClockFixture, AddedTimeIsShownOnceAndTimeUpIsSentEveryTickUntilThePeriodEnds) {
    GameTime.periodSecs = 60;
    GameTime.flags = GAMETIME_BALLOUT;
    run(10 * 60);  // a first stoppage of 10 s: 10 s of added time
    EXPECT_EQ(GameTime.addedSecs, 10u);
    GameTime.flags = 0;
    // 10 s out of play and 50 s in play bring the clock exactly to periodSecs, the tick on which
    // the added time is announced.
    run(50 * 60);
    EXPECT_EQ(GameTime.clockSecs, 60u);
    EXPECT_EQ(count(122), 1);
    EXPECT_EQ(count(11), 1);
    EXPECT_NE(GameTime.flags & GAMETIME_ADDEDSHOWN, 0u);
    // Stops one tick short of 70 s, which is the 60 s period plus its 10 s of added time.
    run(60 * 10 - 1);
    EXPECT_EQ(count(63), 0);
    // The rules are not ready to end it: the event comes again each tick.
    Game.state = GAMESTATE_STOPPED;
    // The first of these ticks reaches 70 s and already counts, hence three events and not two.
    run(3);
    EXPECT_EQ(count(63), 3);
    EXPECT_EQ(count(122), 1);
    VAR_setInt("NEVERENDING_GAME", 1);
    run(3);
    EXPECT_EQ(count(63), 3);
    // Switched off again so that the held flag alone accounts for the silence that follows.
    VAR_setInt("NEVERENDING_GAME", 0);
    // A held clock or a period over stops the clock altogether.
    GameTime.flags = GAMETIME_HELD;
    run(60);
    EXPECT_EQ(count(63), 3);
    // The clock stood just past 70 s before the hold, so another 60 running ticks would have shown
    // 71.
    EXPECT_EQ(GameTime.clockSecs, 70u);
}

TEST_F(ClockFixture, ClockSettingOneEndsThePeriodAtOnceWhenTimeIsUp) {
    OPTIONS_setClock(options(), 1);
    GameTime.periodSecs = 1;
    GameTime.periodType = PERIOD_FIRST;
    Game.state = GAMESTATE_STOPPED;  // the last chance would hold it
    run(60);
    EXPECT_EQ(Game.endingState, GAMESTATE_PERIODOVER);
    EXPECT_EQ(Referee.taskId, RULESTASK_ENDHALF);
    EXPECT_NE(GameTime.flags & GAMETIME_PERIODOVER, 0u);
    EXPECT_EQ(count(124), 1);
}

// Each row makes exactly one rule decide: the rules before it do not apply
// and the rules after it would answer the other way.
TEST_F(ClockFixture, LastChanceRulesDecideInTheirOrder) {
    // Fetched once, before again() rebuilds the match, so the rows that use it rely on the player
    // keeping his address.
    PLAYER *holder = player(0, 5);  // side 0 defends -z
    struct Row {
        const char *what;
        // Applies the row's changes on top of the common state set in the loop. For example, the
        // throw-in row moves the clock to 305, where the later 10 s rule would answer 1, so its 0
        // must come from the throw-in.
        std::function<void()> set;
        int32_t answer;
    } rows[] = {
        {"a forfeit ends it even in a stoppage", [] { Team[0].playerCount = 5; Game.state = GAMESTATE_STOPPED; }, 0},
        {"the ball is dead", [] { Game.state = GAMESTATE_STOPPED; }, 1},
        {"a corner taken 100 ticks ago", [] { Game.prevState = GAMESTATE_CORNER, Game.stateTick = -100; }, 1},
        {"a throw-in taken 90 ticks ago", [] { Game.prevState = GAMESTATE_THROWIN, Game.stateTick = -90, GameTime.clockSecs = 305; }, 0},
        {"no extra time", [] { VAR_setInt("NO_EXTRA_TIME", 1), GameTime.clockSecs = 305; }, 0},
        {"within 10 s of time up", [] { GameTime.clockSecs = 310; }, 1},
        {"the hard limit at twice the grace", [] { GameTime.clockSecs = 420, Ball.forecastClock = 10; }, 0},
        {"the ball was just played", [] { Ball.forecastClock = 10; }, 1},
        {"past the grace with the ball in midfield", [] { GameTime.clockSecs = 360, Ball.pos[2] = 500, Team[1].roster[3]->task = 7; }, 0},
        {"a foul may be on", [] { Team[1].roster[3]->task = 7; }, 1},
        {"just kicked off", [] { Game.prevState = GAMESTATE_KICKOFF, Game.stateTick = -100; }, 1},
        {"the ball is heading for the goal line", [] { Ball.flags |= BALLFLAG_GOAL_END; }, 1},
        {"a goal ahead in the forecast", [] { Ball.forecast.goalOffset = 520, Ball.forecast.nextOffset = 100; }, 1},
        {"the holder has kept it in his own half", [holder] { Ball.possessor = holder, holder->pos[2] = -1500, Game.possessionTicks = 120; }, 0},
        {"the holder is on the attack", [holder] { Ball.possessor = holder, holder->pos[2] = 1000, Game.possessionTicks = 120; }, 1},
        {"a loose ball bouncing far from midfield", [] { Ball.forecast.bounceCount = 1, Ball.forecastClock = 100, Ball.pos[2] = 500; }, 1},
        {"a loose ball bouncing near midfield", [] { Ball.forecast.bounceCount = 1, Ball.forecastClock = 100, Ball.pos[2] = 500, Ball.forecast.ring[10].z = 500 << 16; }, 0},
        {"a loose ball far from midfield", [] { Ball.forecastClock = 100; }, 1},
        {"a loose ball long unplayed", [] {}, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        // Player counts, tasks and possessionTicks changed by a row are not set again below, so
        // this call has to restore them.
        again();
        VAR_setInt("NO_EXTRA_TIME", 0);
        // Past time up and its 10 s, short of the grace (clockSecs / 12, at
        // least 60): nothing holds the period by itself.
        GameTime.periodSecs = 300;
        // 340 / 12 is 28, so the minimum grace of 60 applies. The limits are then 310 for the
        // first 10 s, 360 for the grace and 420 for twice the grace, and 340 lies between the
        // first two.
        GameTime.clockSecs = 340;
        GameTime.ticks = 0;
        Game.state = GAMESTATE_INPLAY;
        Game.prevState = GAMESTATE_INPLAY;
        // With ticks at 0, a negative stateTick is the age of the state: -1000 is long past, while
        // the rows use -100 or -90 for something recent.
        Game.stateTick = -1000;
        Ball.possessor = nullptr;
        Ball.forecastClock = 500;
        Ball.pos[2] = 2000;
        Ball.flags = 0;
        Ball.forecast.goalOffset = Ball.forecast.firstPenaltyAreaOffset = Ball.forecast.firstFrameHitOffset = -1;
        Ball.forecast.bounceCount = 0;
        Ball.forecast.start = 0;
        // In the bouncing rows forecastClock is 100, so a bounce at 110 is ten ahead, matching
        // ring[10].
        Ball.forecast.bounceList[0] = 110;
        // Ring positions carry 16 fraction bits, unlike Ball.pos. Both bouncing rows put the ball
        // itself at 500, so it is this landing spot, 2000 or 500, that separates their answers.
        Ball.forecast.ring[10].z = 2000 << 16;
        Ball.forecast.nextOffset = 200;
        holder->pos[0] = 0;
        // Must come after the common state, or that would overwrite the row's changes.
        r.set();
        EXPECT_EQ(RULES_giveLastChance(), r.answer);
    }
}

TEST_F(ClockFixture, PeriodEndingsFollowTheIndexTieModeAndLeague) {
    struct Row {
        const char *what;
        // What the loop feeds in: period index and type, goals, options, then series data given to
        // both sides alike.
        int32_t index, type, g0, g1, tieMode, league, final, series, level, playMode, forfeit;
        // What must come out. A winner of 2 means neither side.
        int32_t kind, state, winner, currHalf, pk, ot;
    } rows[] = {
        {"first half", 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 14, 2, 1, 0, 0},
        {"a one-period match ends with it", 0, 0, 1, 0, 0, 0, 0, 0, 0, 6, 0, 2, 17, 0, 1, 0, 0},
        {"second half won", 1, 1, 1, 2, 0, 0, 0, 0, 0, 0, 0, 2, 17, 1, 1, 0, 0},
        {"second half drawn, tie mode 0: the draw stands", 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 2, 15, 2, 1, 0, 0},
        {"tie mode 1: extra time", 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 14, 2, 1, 0, 1},
        {"tie mode 2: straight to the shoot-out", 1, 1, 1, 1, 2, 0, 0, 0, 0, 0, 0, 1, 14, 2, 4, 1, 0},
        {"first period of extra time", 2, 2, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 14, 2, 1, 0, 0},
        {"end of extra time drawn, tie mode 1: the shoot-out", 3, 2, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 14, 2, 1, 1, 0},
        {"end of extra time drawn in the league", 3, 2, 0, 0, 3, 1, 0, 0, 0, 0, 0, 1, 15, 2, 1, 0, 0},
        {"a tie flag in the league: its shoot-out row", 3, 2, 0, 0, 3, 1, 0, 0, 1, 0, 0, 1, 14, 2, 6, 1, 0},
        {"the shoot-out row won outside the league", 4, 3, 0, 1, 1, 0, 0, 0, 0, 0, 0, 2, 17, 1, 1, 1, 0},
        {"the final's series winner plays the deciding game", 1, 1, 2, 1, 0, 1, 1, 1, 0, 0, 0, 1, 14, 2, 4, 0, 0},
        {"tie mode 4, aggregates level: side 0's earlier goals against side 1's", 1, 1, 1, 1, 4, 0, 0, 0, 0, 0, 0, 2, 17, 0, 1, 0, 0},
        {"side 0 forfeits", 1, 1, 3, 0, 0, 0, 0, 0, 0, 0, 1, 2, 18, 1, 1, 0, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        again();
        GAMEOPTIONS *o = options();
        OPTIONS_setInternalTieMode(o, r.tieMode);
        OPTIONS_setInternalZUZGame(o, r.league);
        OPTIONS_setInternalBestOf3FinalGame(o, r.final);
        // Both marks are cleared first, so one found set afterwards was set by the call under
        // test.
        OPTIONS_setInternalGameEndedInPK(o, 0);
        OPTIONS_setInternalGameEndedInOT(o, 0);
        o->DerivedPlayMode = static_cast<int8_t>(r.playMode);
        for (FETEAMINFO &info : FEteaminfo) {
            info.seriesBehind = r.series;
            info.seriesLevel = r.level;
            // Gives the tie mode 4 row a 3-3 aggregate, which side 0 wins with its 2 earlier goals
            // against side 1's 1 in this match.
            info.firstLegGoals = 2;
        }
        // Six players are few enough to forfeit, and the row has side 0 leading 3-0 to show that
        // the score does not save it.
        if (r.forfeit) Team[0].playerCount = 6;
        AIstats.goals[0] = r.g0;
        AIstats.goals[1] = r.g1;
        GameTime.periodIndex = r.index;
        GameTime.periodType = r.type;
        // Starts at 1 so that a jump to 4 or 6 is visible, and so that the other rows show it left
        // at 1.
        m_currHalf = 1;
        RULES_setEndSituation();
        EXPECT_EQ(Game.endingKind, r.kind);
        EXPECT_EQ(Game.endingState, r.state);
        EXPECT_EQ(Game.endingWinner, r.winner);
        EXPECT_EQ(m_currHalf, r.currHalf);
        EXPECT_EQ(OPTIONS_getInternalGameEndedInPK(o) != 0, r.pk != 0);
        EXPECT_EQ(OPTIONS_getInternalGameEndedInOT(o) != 0, r.ot != 0);
        // The flag follows the ending state, not the kind: extra time drawn in the league has kind
        // 1 but still counts as match over.
        EXPECT_EQ((GameTime.flags & GAMETIME_MATCHOVER) != 0, r.state != GAMESTATE_PERIODOVER);
    }
}

TEST_F(ClockFixture, TheChampionRuleReadsTheGoalTargets) {
    struct Row {
        // Side 0 is never behind in these rows, so its win target and side 1's hold target are
        // enough. In the third row 2 goals miss the target of 3, while side 1's single goal meets
        // its hold target of 1.
        int32_t g0, g1, win0, hold1, champion;
    } rows[] = {
        {1, 1, 0, 0, 2},    // level
        {2, 1, 2, -1, 0},   // the leader reaches his target
        {2, 1, 3, 1, 1},    // he does not, the trailer holds his
        {2, 1, -1, -1, 2},  // no targets
    };
    // No again() is needed here: the goals are passed as arguments and both targets are rewritten
    // for each row.
    for (const Row &r : rows) {
        FEteaminfo[0].winTarget = r.win0;
        FEteaminfo[1].holdTarget = r.hold1;
        EXPECT_EQ(RULES_evaluateChampion(r.g0, r.g1), r.champion) << r.g0 << "-" << r.g1 << " " << r.win0;
    }
}

TEST_F(ClockFixture, ACancelledMatchEndsDrawnAndFreezes) {
    // Set to 1 beforehand so that the 0 expected below proves the cancel resets it.
    Referee.nextKickOffTeam = 1;
    RULES_cancelMatch();
    EXPECT_EQ(Game.state, GAMESTATE_DRAWN);
    EXPECT_EQ(Game.endingKind, RULESENDING_OVER);
    EXPECT_EQ(Referee.nextKickOffTeam, 0);
    const uint32_t all = GAMETIME_BALLOUT | GAMETIME_PERIODOVER | GAMETIME_MATCHOVER | GAMETIME_FROZEN;
    // Comparing with the full mask requires all four flags together; a plain non-zero test would
    // pass with just one.
    EXPECT_EQ(GameTime.flags & all, all);
}

}  // namespace
