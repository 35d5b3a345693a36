/*
 * Checks how players react when play stops: starting the task fills a player's record with a
 * reaction type, a flag mask, a delay and a duration, and later ticks wait, play the sequence and
 * end the task. Some tests go through the task, while others call the choosing functions directly
 * on a local record. The choice rests on global match state, such as the game state, the scorer,
 * the fouler and the last kicker, so tests set that state before a reaction is chosen. The mask
 * then drives the search for a sequence, which may drop flags until one fits.
 */
#include "cmn/src/ai/ptask/outof/oopreact.h"

#include <gtest/gtest.h>

#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/aimath.h"
#include "tests/cmn/ai/matchfixture.h"

namespace {


// The count lives outside the fixture and would carry over from one test to the next, so SetUp
// sets it back to zero.
int32_t g_focusReactions = 0;
int32_t countFocus(int32_t, void *) {
    ++g_focusReactions;
    return 0;
}

class OopReact_ : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        EVENTMGR_purge();
        EVENTMGR_init();
        EVENTMGR_registerEvent(EVENT_FOCUSREACTION, 0, countFocus);
        g_focusReactions = 0;
        Fault = FAULT{};
        Referee = REFEREE{};
        ConMan = CONMAN{};
        // A fixed seed makes the random delays repeat from run to run.
        seedsimrand(11);
        Game.state = GAMESTATE_STOPPED;
        Game.restartState = GAMESTATE_THROWIN;
        for (int32_t side = 0; side < 2; ++side)
            for (int32_t i = 0; i < TEAM_PLAYERS; ++i) {
                PLAYER *p = player(side, i);
                // The sides stand in two rows, at z -200 and z 200, with 100 between neighbours.
                // All of them stand still, so a player without a special role has no speed to
                // react by.
                place(p, 100 * i, 400 * side - 200);
                stand(p);
            }
    }

    static void stand(PLAYER *p) {
        _ACTOR_playSeqMatchFacing__X(p->actor, ANIMSEQUENCE_getSequenceIDFromName("M_STAND"), nullptr, nullptr, 2, 1,
                                     0, nullptr, 0, 0);
    }

    static void startTask(PLAYER *p) { PLAYERTASK_setTask(p, TASK_OOPREACT, 1, 1, 0, 0); }

    // Runs the task handler for n ticks.
    static void run(PLAYER *p, int32_t n) {
        // The loop stops once the player has left the task, so the handler is not run on a player
        // who has moved on to something else. The timer is advanced here because no match loop
        // does it.
        for (int32_t i = 0; i < n && p->task == TASK_OOPREACT; ++i) {
            p->taskTimer += 1;
            PLAYERTASK_oopReact(p);
        }
    }
};

TEST_F(OopReact_, TheMomentDecidesWhoReactsAndHow) {
    PLAYER *striker = player(0, 9), *keeper = player(0, 0), *mate = player(0, 5);
    // In the task column, 18 and 0 are cases where the player leaves the reaction task as soon as
    // it starts: the keeper at a foul or a period start, and a bystander at a shoot-out.
    struct Case {
        const char *what;
        int32_t state, restart;
        PLAYER *who;
        int32_t task;    // after the task has started
        uint32_t mask;   // of the focus reaction, 0 none
        int32_t delay;   // -1: the random 7..51
    } cases[] = {
        {"keeper at a foul", GAMESTATE_FOUL, GAMESTATE_FREEKICK, keeper, 18, 0, -1},
        {"keeper at a period start", GAMESTATE_PERIODSTART, GAMESTATE_KICKOFF, keeper, 18, 0, -1},
        {"keeper at a stoppage", GAMESTATE_STOPPED, GAMESTATE_THROWIN, keeper, TASK_OOPREACT, 0, -1},
        {"keeper at an offside", GAMESTATE_OFFSIDE, GAMESTATE_FREEKICK, keeper, TASK_OOPREACT, 0, -1},
        {"last kicker at a goal kick", GAMESTATE_STOPPED, GAMESTATE_GOALKICK, striker, TASK_OOPREACT, 0x3000, -1},
        {"someone else at a goal kick", GAMESTATE_STOPPED, GAMESTATE_GOALKICK, mate, TASK_OOPREACT, 0, -1},
        {"shoot-out kicker who scored", GAMESTATE_STOPPED, GAMESTATE_SHOOTOUT, striker, TASK_OOPREACT, 0x600, 0},
        {"another player at a shoot-out", GAMESTATE_STOPPED, GAMESTATE_SHOOTOUT, mate, 0, 0, -1},
        {"scorer", GAMESTATE_GOAL, GAMESTATE_KICKOFF, striker, TASK_OOPREACT, 0x600, -1},
        {"the fouler", GAMESTATE_FOUL, GAMESTATE_FREEKICK, mate, TASK_OOPREACT, 0x2000F, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Game.state = c.state;
        Game.restartState = c.restart;
        // The roles stay the same for all cases, so only the state and the restart decide which
        // one counts. The striker gets 0x3000 as last kicker at a goal kick but 0x600 as scorer at
        // a goal.
        Game.prevShooter = striker;
        Game.scorer = striker;
        Ball.lastKicker = striker;
        Fault.fouler = mate;
        // The same three players serve several cases, so the task is cleared lest one left over
        // from an earlier case pass for the expected one.
        c.who->task = 0;
        startTask(c.who);
        EXPECT_EQ(c.who->task, c.task);
        if (c.task != TASK_OOPREACT) continue;
        const OOPREACT *r = oop_record(c.who);
        // A mask of 0 in the table stands for no reaction. The record's own mask is not compared
        // then, since the choice by speed leaves 0x100 in it even for a standing player.
        EXPECT_EQ(r->type, c.mask ? OOP_REACTIONTYPE : OOP_NOREACTION);
        if (c.mask) {
            EXPECT_EQ(r->mask, c.mask);
        }
        if (c.delay >= 0) {
            EXPECT_EQ(r->delay, c.delay);
        } else {
            EXPECT_TRUE(r->delay >= 7 && r->delay <= 51) << r->delay;
        }
        EXPECT_EQ(r->duration, 120);
    }
    // The shoot-out kicker who missed, as the previous kicker.
    Game.state = GAMESTATE_STOPPED;
    Game.restartState = GAMESTATE_SHOOTOUT;
    // The scorer is still the striker from the loop, so this kicker is not the one who scored and
    // gets 0x3000 instead of 0x600.
    Game.prevShooter = mate;
    startTask(mate);
    EXPECT_EQ(oop_record(mate)->mask, 0x3000u);
    EXPECT_EQ(oop_record(mate)->delay, 0);
}

TEST_F(OopReact_, AnOwnGoalScorerHangsHisHeadAtOnce) {
    PLAYER *p = player(1, 3);
    Game.state = GAMESTATE_GOAL;
    Game.scorer = p;
    // He is also the scorer, which alone would give 0x600 after a random delay; being named here
    // as well turns that into 0x3000 with no delay.
    Game.ownGoalPlayer = p;
    startTask(p);
    EXPECT_EQ(oop_record(p)->mask, 0x3000u);
    EXPECT_EQ(oop_record(p)->delay, 0);
}

TEST_F(OopReact_, TheManOfTheMatchReactsToTheResult) {
    GameTime.flags = GAMETIME_MATCHOVER;
    Game.state = GAMESTATE_DECIDED;
    const struct {
        int32_t pending;
        int32_t winner;
        uint32_t mask;
    } cases[] = {{GAMESTATE_DECIDED, 0, 0xA00}, {GAMESTATE_WON, 1, 0x1800}, {GAMESTATE_FOUL, 0, 0}};
    for (const auto &c : cases) {
        ConMan = CONMAN{};
        // These points make slot 4 of side 0 the man of the match. His mask then follows the
        // result: 0xA00 when side 0 wins, 0x1800 when side 1 does, and none while a foul is
        // pending.
        ConMan.perf[0][4].attack = 50;
        Referee.pendingKind = c.pending;
        Game.endingWinner = c.winner;
        OOPREACT r{};
        r.type = OOP_NOREACTION;
        oop_chooseFocusPlayerReaction(player(0, 4), &r);
        EXPECT_EQ(r.mask, c.mask) << c.pending;
        // The same record goes in again with a team-mate, so the mask from the first call must
        // survive.
        oop_chooseFocusPlayerReaction(player(0, 5), &r);
        EXPECT_EQ(r.mask, c.mask) << "untouched for the others";
    }
    // Nobody with points: the last slot of the front end's list is named,
    // which is no player on the pitch; everybody reacts by his speed.
    ConMan = CONMAN{};
    FEteaminfo[1].playerId[15] = 99;
    Referee.pendingKind = GAMESTATE_DECIDED;
    for (int32_t slot = 0; slot < TEAM_PLAYERS; ++slot) {
        OOPREACT r{};
        r.type = OOP_NOREACTION;
        oop_chooseFocusPlayerReaction(player(1, slot), &r);
        EXPECT_EQ(r.type, OOP_NOREACTION);
    }
}

TEST_F(OopReact_, OthersReactByTheirSpeedAndRunningBackwardsCountsAsStanding) {
    PLAYER *p = player(0, 6);
    // The speeds sit on the limits, in units of 65536. Exactly 7 falls into the 0x120 band and one
    // more step reaches 0x110; exactly 1 is still standing. A move angle up to 256, a quarter
    // turn, counts as forward, so 257 makes even speed 8 a standing player.
    const struct {
        int32_t speed, moveAngle;
        int32_t type;
        uint32_t mask;
    } cases[] = {
        {7 * 65536 + 1, 0, OOP_REACTIONTYPE, 0x110}, {7 * 65536, 0, OOP_REACTIONTYPE, 0x120},
        {5 * 65536, 0, OOP_REACTIONTYPE, 0x140},     {65536 + 1, 256, OOP_REACTIONTYPE, 0x140},
        {65536, 0, OOP_NOREACTION, 0x100},           {8 * 65536, 257, OOP_NOREACTION, 0x100},
        {8 * 65536, -257, OOP_NOREACTION, 0x100},    {8 * 65536, 512, OOP_NOREACTION, 0x100},
    };
    for (const auto &c : cases) {
        // With the facing at 0, the move angle is also the angle between where he looks and where
        // he runs.
        p->actor->facing = 0;
        p->actor->speed = c.speed;
        p->actor->moveAngle = c.moveAngle;
        OOPREACT r{};
        oop_chooseGenericPlayerReaction(p, &r);
        EXPECT_EQ(r.type, c.type) << c.speed << " " << c.moveAngle;
        EXPECT_EQ(r.mask, c.mask) << c.speed << " " << c.moveAngle;
    }
}

TEST_F(OopReact_, TheSearchGivesUpFlagGroupsInOrderAndAFoulFacesTheReferee) {
    PLAYER *p = player(0, 6);
    place(p, 0, 0);
    // Flags are dropped until a sequence fits: 0xA00 loses 0x800 and is found as 0x200, while
    // 0x100000 has nothing to drop and finds none. In 0x2000F the low four bits are replaced by
    // the direction of the focus, so (500, 0, 0) leaves 0x20002. Straight behind gives 8, and
    // behind towards -x gives 4.
    const struct {
        uint32_t mask;
        int32_t focus[3];
        uint32_t searched;  // the mask the sequence was found with
        bool found;
    } cases[] = {
        {0x3000, {}, 0x3000, true},         {0xA00, {}, 0x200, true},
        {0x1800, {}, 0x1000, true},         {0x110, {}, 0x110, true},
        {0x40100, {}, 0x100, true},         {0x100000, {}, 0x100000, false},
        {0x2000F, {0, 0, 500}, 0x20000, true},   // straight ahead: no direction bit
        {0x2000F, {500, 0, 0}, 0x20002, true},   // to his +x side
        {0x2000F, {-500, 0, 0}, 0x20001, true},
        {0x2000F, {0, 0, -500}, 0x20008, true},  // behind
        {0x2000F, {-200, 0, -500}, 0x20004, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.mask << " " << c.focus[0] << "," << c.focus[2]);
        OOPREACT r{};
        r.type = OOP_REACTIONTYPE;
        r.mask = c.mask;
        std::memcpy(r.focus, c.focus, sizeof r.focus);
        oop_chooseReactionSequence(p, &r);
        // The search narrows the mask in the record itself, so afterwards it tells which flags
        // were really matched.
        EXPECT_EQ(r.mask, c.searched);
        ASSERT_EQ(r.sequence != nullptr, c.found);
        if (r.sequence) {
            EXPECT_EQ(r.sequence->type, OOP_REACTIONTYPE);
            // The sequence must carry all the flags searched for, but it may have others besides.
            EXPECT_EQ(r.sequence->flags & r.mask, r.mask);
        }
    }
    // A chosen sequence or no reaction: nothing is searched.
    OOPREACT none{};
    none.type = OOP_NOREACTION;
    oop_chooseReactionSequence(p, &none);
    EXPECT_EQ(none.sequence, nullptr);
}

TEST_F(OopReact_, TheReactionWaitsItsDelayPlaysAndEndsOrPlayResumes) {
    PLAYER *scorer = player(0, 9);
    Game.state = GAMESTATE_GOAL;
    Game.scorer = scorer;
    startTask(scorer);
    const int32_t delay = oop_record(scorer)->delay;
    ASSERT_EQ(scorer->taskStep, 1);
    // One tick short of the delay he must still be waiting with nothing sent; the next tick both
    // starts the sequence and sends the event.
    run(scorer, delay - 1);
    EXPECT_EQ(scorer->taskStep, 1);
    EXPECT_EQ(g_focusReactions, 0);
    run(scorer, 1);
    EXPECT_EQ(scorer->taskStep, 3);
    EXPECT_EQ(g_focusReactions, 1);
    ASSERT_NE(oop_record(scorer)->sequence, nullptr);
    EXPECT_EQ(scorer->actor->sequence, oop_record(scorer)->sequence);
    // The duration of 120 counts from the start of the reaction and not from the task's start:
    // after 119 more ticks he is still in the task, and the 120th ends it.
    run(scorer, 119);
    EXPECT_EQ(scorer->task, TASK_OOPREACT);
    run(scorer, 1);
    EXPECT_EQ(scorer->task, 0);

    // A standing team-mate plays nothing, sends nothing, and goes back to
    // positioning as soon as play resumes.
    PLAYER *mate = player(0, 5);
    startTask(mate);
    // Sixty ticks outlast the longest delay of 51 but fall short of the earliest end, 7 + 120 =
    // 127, so he is surely in step 3.
    run(mate, 60);
    EXPECT_EQ(mate->taskStep, 3);
    EXPECT_EQ(oop_record(mate)->sequence, nullptr);
    EXPECT_EQ(g_focusReactions, 1);
    Game.state = GAMESTATE_INPLAY;
    run(mate, 1);
    // Resumed play sends him to positioning, whereas a reaction that runs its full time leaves him
    // with task 0.
    EXPECT_EQ(mate->task, TASK_POSITION);
    // Waiting in step 1 too.
    Game.state = GAMESTATE_GOAL;
    startTask(mate);
    Game.state = GAMESTATE_INPLAY;
    run(mate, 1);
    EXPECT_EQ(mate->task, TASK_POSITION);
}

TEST_F(OopReact_, ABallHeldByHisOwnAnimationIsLetGoWhenHeNoLongerTouchesIt) {
    PLAYER *p = player(0, 8);
    Ball.controller = p;
    p->actor->inContactWithBall = 1;
    startTask(p);
    EXPECT_EQ(Ball.controller, p);
    // No tick is run in either half: the ball is kept or let go while the task starts, depending
    // on the contact flag alone.
    Ball.controller = p;
    p->actor->inContactWithBall = 0;
    startTask(p);
    EXPECT_EQ(Ball.controller, nullptr);
}

}  // namespace
