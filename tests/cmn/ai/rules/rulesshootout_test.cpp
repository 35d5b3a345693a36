// The penalty shoot-out: the kick order, its start, and the booking of kicks
// with early decision and sudden death.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/tm/teaminfo.h"
#include "tests/cmn/ai/rules/rulesenv.h"

namespace {

class ShootOutFixture : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        // The match flags outlive the options' defaults.
        OPTIONS_setInternalZUZGame(OPTIONS_getCurrActiveOptions(), 0);
        OPTIONS_setInternalBestOf3FinalGame(OPTIONS_getCurrActiveOptions(), 0);
    }
    void again() {
        TearDown();
        SetUp();
    }
    // A fresh shoot-out period, side 1 to kick first.
    void startShootOut() {
        again();
        Referee.mode = REFMODE_SHOOTOUT;
        GameTime.periodType = PERIOD_SHOOTOUT;
        RULES_processShootOut();
    }
    static std::vector<int32_t> order(int32_t side) {
        return {RULES_shooterList[side], RULES_shooterList[side] + RULES_shooterCount[side]};
    }
};

TEST_F(ShootOutFixture, TheKickOrderTakesTheDesignatedTakersOnThePitchThenEveryoneOnceTheKeeperLast) {
    ASSERT_EQ(Team[0].roster[0]->role, 0);  // the goalkeeper in slot 0
    Team[0].sheet.roles[DBROLE_SHOOTOUT] = player(0, 9)->dbId;
    Team[0].sheet.roles[DBROLE_SHOOTOUT + 1] = 9999;  // sent off: nobody on the pitch
    Team[0].sheet.roles[DBROLE_SHOOTOUT + 2] = player(0, 4)->dbId;
    RULES_initShooterList(0);
    EXPECT_EQ(order(0), (std::vector<int32_t>{9, 4, 1, 2, 3, 5, 6, 7, 8, 10, 0}));
    // Ten players on the pitch: the order cycles by ten.
    Team[1].playerCount = 10;
    RULES_initShooterList(1);
    EXPECT_EQ(RULES_shooterCount[1], 10);
    EXPECT_EQ(RULES_nextShooter(1, 10), RULES_nextShooter(1, 0));
    EXPECT_EQ(RULES_nextShooter(1, 9), 0);  // the keeper, last
    // Nobody to kick: no kicker rather than a division by zero.
    Team[1].playerCount = 0;
    RULES_initShooterList(1);
    EXPECT_EQ(RULES_nextShooter(1, 3), -1);
}

TEST_F(ShootOutFixture, TheShootOutStartsWithSide1ToKickFromItsSpot) {
    Referee.mode = REFMODE_SHOOTOUT;
    EVENTMGR_sendEvent(62, nullptr);
    const STATSSHOOTOUT &so = AIstats.shootOut;
    EXPECT_EQ(Game.stateTeam, 1);
    EXPECT_EQ(Game.state, GAMESTATE_PERIODSTART);
    EXPECT_EQ(Game.restartState, GAMESTATE_SHOOTOUT);
    EXPECT_EQ(so.kicksLeft[0], 5u);
    EXPECT_EQ(so.kicksLeft[1], 5u);
    EXPECT_EQ(so.firstSide, 1u);
    EXPECT_EQ(so.flags, 1u);
    EXPECT_EQ(so.results[1][0], 3u);  // being taken
    EXPECT_EQ(Game.shooter, Team[1].roster[so.current[1]]);
    EXPECT_TRUE(rulesenv::wasSent(1));
}

TEST_F(ShootOutFixture, KicksAreBookedUntilOneSideCannotCatchUp) {
    struct Row {
        const char *what;
        std::string kicks;  // G or M, side 1 first, then alternating
        int32_t decidedAt;  // the kick (from 1) that decides, 0 none
        int32_t winner;
        bool final;
        int32_t goals0, goals1;  // match goals after, from 2-2
    } rows[] = {
        {"3-0 after three kicks each", "GMGMGM", 6, 1, false, 2, 3},
        {"side 0 pulls ahead", "MGMGMG", 6, 0, false, 3, 2},
        {"five each level: sudden death, decided by one pair", "GGGGGGGGGGGM", 12, 1, false, 2, 3},
        {"a level sudden-death pair goes on", "GGGGGGGGGGGG", 0, 2, false, 2, 2},
        {"the best-of-three final: 1-0 for the winner", "GMGMGM", 6, 1, true, 0, 1},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        again();
        Referee.mode = REFMODE_SHOOTOUT;
        GameTime.periodType = PERIOD_SHOOTOUT;  // its kicks are not match goals
        OPTIONS_setInternalZUZGame(OPTIONS_getCurrActiveOptions(), r.final);
        OPTIONS_setInternalBestOf3FinalGame(OPTIONS_getCurrActiveOptions(), r.final);
        RULES_processShootOut();
        AIstats.goals[0] = AIstats.goals[1] = 2;
        int32_t decidedAt = 0, winner = 2;
        for (size_t k = 0; k < r.kicks.size() && decidedAt == 0; ++k) {
            const int32_t side = static_cast<int32_t>(AIstats.shootOut.flags & 1);
            EXPECT_EQ(side, k % 2 == 0 ? 1 : 0) << "kick " << k + 1;
            winner = RULES_updateShootOut(r.kicks[k] == 'G');
            if (winner != 2) decidedAt = static_cast<int32_t>(k + 1);
        }
        EXPECT_EQ(decidedAt, r.decidedAt);
        EXPECT_EQ(winner, r.winner);
        EXPECT_EQ(AIstats.goals[0], r.goals0);
        EXPECT_EQ(AIstats.goals[1], r.goals1);
        if (r.decidedAt) {
            EXPECT_NE(AIstats.shootOut.flags & 0x20u, 0u);
            Game.endingWinner = r.winner;
            EXPECT_EQ(RULES_updateShootOut(1), r.winner);  // booked once decided: the ending's winner
        } else {
            EXPECT_EQ(AIstats.shootOut.kicksLeft[0], 1u);  // one kick each at a time
            EXPECT_EQ(AIstats.shootOut.kicksLeft[1], 1u);
        }
    }
}

TEST_F(ShootOutFixture, ADecidingMissEndsTheMatchWithItsWinner) {
    Referee.mode = REFMODE_SHOOTOUT;
    GameTime.periodType = PERIOD_SHOOTOUT;
    for (FETEAMINFO &info : FEteaminfo) info.winTarget = info.holdTarget = -1;  // no champion rule
    RULES_processShootOut();
    for (const char k : std::string("GMGMG")) RULES_updateShootOut(k == 'G');
    // Side 0 must score its third kick: the miss decides.
    EXPECT_NE(AIstats.shootOut.flags & 0x4u, 0u);
    EVENTMGR_sendEvent(68, nullptr);
    EXPECT_EQ(Referee.pendingKind, RULESPENDING_DECIDED);
    EXPECT_EQ(Game.endingWinner, 1);
    EXPECT_EQ(Game.endingKind, RULESENDING_DECIDED);
    EXPECT_EQ(Game.endingState, GAMESTATE_DECIDED);
    EXPECT_NE(GameTime.flags & GAMETIME_MATCHOVER, 0u);
}

// A kick that reaches the rules as the ball in the goal (state 7) is the
// kicking side's goal, whoever won the kick before.
TEST_F(ShootOutFixture, AGoalThroughTheBallIsTheKickersGoal) {
    struct Row {
        const char *what;
        bool side1ScoredFirst;  // side 1's first kick, booked as a goal before
        int32_t side;           // the kicking side
    } rows[] = {
        {"side 1's first kick", false, 1},
        {"side 0's kick after side 1 scored", true, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        startShootOut();
        if (r.side1ScoredFirst) RULES_processShootOutGoal(1);
        ASSERT_EQ(static_cast<int32_t>(AIstats.shootOut.flags & 1), r.side);
        PLAYER *kicker = Game.shooter;
        ASSERT_NE(kicker, nullptr);
        ASSERT_EQ(kicker->team, r.side);
        Game.penaltyTaker = kicker;
        Ball.lastKicker = Ball.lastPossessor = kicker;
        Game.state = GAMESTATE_SHOOTOUTTAKEN;
        const uint32_t slot = AIstats.shootOut.kickNumber % 5;
        rulesenv::payloads.clear();
        ballOutAt(0, 40, Field.halfLength + 30, true);
        ballOut();
        EXPECT_EQ(Referee.goalTeam, r.side);
        EXPECT_EQ(Game.scorer, kicker);
        EXPECT_EQ(Game.ownGoalPlayer, nullptr);
        EXPECT_EQ(AIstats.shootOut.results[r.side][slot], 2u);
        EXPECT_EQ(AIstats.shootOut.goals[r.side], 1u);
        // The side that won the kick, which the next kick's wait reads.
        EXPECT_EQ((Game.flags & GAMEFLAG_SHOOTOUTSIDE1) != 0, r.side == 1);
        // The keeper beaten is the other side's.
        ASSERT_TRUE(rulesenv::payloads.count(147));
        EXPECT_EQ(rulesenv::payloads[147][0], reinterpret_cast<uintptr_t>(TEAM_findgoalie(1 - r.side)));
        EXPECT_EQ(rulesenv::payloads[147][1], reinterpret_cast<uintptr_t>(kicker));
        EXPECT_EQ(Referee.taskId, RULESTASK_GOAL);
    }
}

// The wait after a kick ends (booked as a miss) on the first of its
// conditions; the row's change is made to a ball still on its way in from
// the kicker, nobody holding it, side 0 having won the last kick.
TEST_F(ShootOutFixture, TheWaitAfterAKickEndsWhenTheKickCanNoLongerScore) {
    struct Row {
        const char *what;
        void (*change)();
        bool over;
    } rows[] = {
        {"on its way in", [] {}, false},
        {"48 beyond the goal line", [] { Ball.pos[2] = Field.halfLength + 48; }, false},
        {"49 beyond the goal line", [] { Ball.pos[2] = Field.halfLength + 49; }, true},
        {"48 wide of the goal", [] { Ball.pos[0] = -(Field.goalHalfWidth + 48); }, false},
        {"49 wide of the goal", [] { Ball.pos[0] = -(Field.goalHalfWidth + 49); }, true},
        {"stopped", [] { Ball.speedXZ = 0; }, true},
        {"held by side 1", [] { Ball.possessor = Game.penaltyTaker; }, true},
        {"held by the side that won the last kick", [] { Ball.possessor = TEAM_findgoalie(0); }, false},
        {"off the kicker, coming back", [] { Ball.vel[2] = -0x10000; }, false},
        {"off the keeper, coming back", [] { Ball.lastPossessor = TEAM_findgoalie(0), Ball.vel[2] = -0x10000; }, true},
        {"off the keeper, going in", [] { Ball.lastPossessor = TEAM_findgoalie(0); }, false},
        {"off the keeper, 16 beside the post", [] {
             Ball.lastPossessor = TEAM_findgoalie(0), Ball.pos[0] = Field.goalHalfWidth + 16;
         }, false},
        {"off the keeper, 17 beside the post", [] {
             Ball.lastPossessor = TEAM_findgoalie(0), Ball.pos[0] = Field.goalHalfWidth + 17;
         }, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        startShootOut();
        Game.flags &= ~GAMEFLAG_SHOOTOUTSIDE1;
        Game.penaltyTaker = Ball.lastPossessor = Ball.lastKicker = Game.shooter;
        Game.state = GAMESTATE_SHOOTOUTTAKEN;
        Ball.possessor = nullptr;
        Ball.pos[0] = 30;
        Ball.pos[1] = 20;
        Ball.pos[2] = Field.halfLength - 100;
        Ball.vel[2] = 0x40000;  // toward the goal at +z
        Ball.speedXZ = 0x40000;
        r.change();
        RULES_doTask(RULESTASK_SHOOTOUTWAIT);
        tick();
        EXPECT_EQ(Referee.taskId == RULESTASK_DELAYOOP, r.over);
        EXPECT_EQ(AIstats.shootOut.results[1][0], r.over ? 1u : 3u);
    }
}

}  // namespace
