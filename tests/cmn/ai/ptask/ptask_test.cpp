// The root-translation scale of a player's sequences.
#include "cmn/src/ai/ptask/ptask.h"

#include <gtest/gtest.h>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/pad/aipad.h"
#include "tests/cmn/ai/matchfixture.h"
#include "tests/cmn/calllogview.h"

namespace {

// The scale is 16.16 fixed point: 0x10000 is 1.0 and 81920 is 1.25. The rows that miss one
// condition (type, flags or owner) keep rating 15, so a scale applied there would show up as
// 81920.
TEST(TranslationScale, FollowsRatingSixForFlaggedSequencesOfTypeOne) {
    // Only entry 6 is filled in below. The others stay zero, so a scale read from another entry
    // would come out as 1.0 and fail the rows with ratings 15 and 7.
    uint8_t ratings[13] = {};
    PLAYER player{};
    player.ratings = ratings;
    const struct {
        int32_t rating, type;
        uint32_t flags;
        bool player;
        int32_t scale;
    } cases[] = {
        {0, 1, 0x2, true, 0x10000},
        {15, 1, 0x2, true, 81920},     // 15 / 6 x 0.1 + 1.0 = 1.25
        {7, 1, 0x4000, true, 73181},   // 1.1166667, truncated
        {15, 2, 0x2, true, 0x10000},   // another sequence type
        {15, 1, 0x8075, true, 0x10000},  // no flag of 0x738A
        {15, 1, 0x2, false, 0x10000},  // the owner is not a player
    };
    for (const auto &c : cases) {
        ratings[6] = static_cast<uint8_t>(c.rating);
        EXPECT_EQ(PLAYER_determineTranslationScale(c.player ? &player : nullptr, c.type, c.flags), c.scale)
            << c.rating << " " << c.type << " " << c.flags;
    }
}

}  // namespace

namespace {

// The task table is global and some tests swap its handlers, so the fixture copies each row before
// a test and writes it back afterwards. A handler left in place would run in later tests.
class Tasks : public MatchFixture {
protected:
    // Runs even when an ASSERT ended the test early, which is why the table is restored here and
    // not at the end of each test.
    void TearDown() override {
        for (int32_t i = 0; i < PLAYER_TASKS; ++i) TBL_PlayerTasks[i] = saved[i];
        MatchFixture::TearDown();
    }
    PLAYERTASK_ENTRY saved[PLAYER_TASKS] = {};
    void SetUp() override {
        MatchFixture::SetUp();
        for (int32_t i = 0; i < PLAYER_TASKS; ++i) saved[i] = TBL_PlayerTasks[i];
    }
};

// Each row puts the player by hand into a current task with marker values, asks for another task
// and reads which fields moved. A refused start must leave every marker alone, while a granted one
// resets step and timer to 0 and stores the parameters 41 and 42.
TEST_F(Tasks, StartingATaskMapsLocksAndRestartsAsAsked) {
    const struct {
        int32_t current, countdown, state, role, requested, restart;
        int32_t task, prev, step;  // afterwards; step 7 and prev 99 mean "untouched"
    } cases[] = {
        {12, 0, 9, 5, 33, 0, 33, 12, 0},
        {12, 0, 9, 5, 3, 0, 4, 12, 0},     // never current: 3, 30 and 37 start 4
        {12, 0, 9, 5, 30, 0, 4, 12, 0},
        {12, 0, 9, 5, 37, 0, 4, 12, 0},
        {12, 0, 9, 0, 4, 0, 18, 12, 0},    // the goalkeeper's position task
        {12, 0, 9, 0, 3, 0, 18, 12, 0},
        {33, 0, 9, 5, 33, 0, 33, 99, 7},   // the same task: nothing
        {33, 0, 9, 5, 33, 1, 33, 33, 0},   // ... unless restarted
        {18, 0, 9, 0, 4, 0, 18, 99, 7},    // the goalkeeper's 4 is his 18
        {7, 5, 9, 5, 6, 0, 7, 99, 7},      // stumbling during play refuses even an injury
        {7, 5, 9, 5, 7, 1, 7, 99, 7},
        {8, 5, 9, 5, 33, 0, 8, 99, 7},     // stunned: only stumbling passes
        {8, 5, 9, 5, 7, 0, 7, 8, 0},
        {7, 0, 9, 5, 33, 0, 33, 7, 0},     // no countdown, no lock
        {7, 5, 8, 5, 33, 0, 33, 7, 0},     // outside play, no lock
        {6, 5, 9, 5, 33, 0, 33, 6, 0},     // the injury has no lock
    };
    for (const auto &c : cases) {
        PLAYER *p = player(0, 4);
        // A previous row can leave him locked, for example in task 7 with countdown 5, and this
        // start is then refused. That does no harm, because the writes below set the row's state
        // either way.
        PLAYERTASK_setTask(p, 12, 0, 1, 0, 0);
        p->task = c.current;
        p->prevTask = 99;
        p->taskStep = p->taskTimer = 7;
        p->taskParam1 = p->taskParam2 = 7;
        p->incapacitated = c.countdown;
        p->role = c.role;
        p->taskLocal[17] = 0x5A;
        // A granted start replaces the whole flag word, so this flag must be gone afterwards; the
        // comparison below is with the exact value, not with one bit.
        p->flags = PLAYERFLAG_NOBALL;
        Game.state = c.state;
        PLAYERTASK_setTask(p, c.requested, 0, c.restart, 41, 42);
        const auto why = testing::Message() << c.current << " -> " << c.requested << " restart " << c.restart;
        EXPECT_EQ(p->task, c.task) << why;
        EXPECT_EQ(p->prevTask, c.prev) << why;
        EXPECT_EQ(p->taskStep, c.step) << why;
        EXPECT_EQ(p->taskTimer, c.step) << why;
        EXPECT_EQ(p->taskParam1, c.step == 7 ? 7 : 41) << why;
        EXPECT_EQ(p->taskParam2, c.step == 7 ? 7 : 42) << why;
        EXPECT_EQ(p->taskLocal[17], 0x5A) << why;  // never cleared by a start
        // The handler is compared only after a granted start. In the refused rows the task number
        // was written directly, so the handler still belongs to whatever was started before.
        if (c.step == 0) {
            EXPECT_EQ(p->handler, TBL_PlayerTasks[c.task].handler) << why;
            const bool reevaluate = TBL_PlayerTasks[c.task].flags & TASKFLAG_REEVALUATE;
            EXPECT_EQ(p->flags, reevaluate ? PLAYERFLAG_REEVALUATE : 0u) << why;
        }
    }
}

// The start dirties some actor fields and then shows which ones the new task's row clears.
// Restarting 55 keeps the plan that 55 to 12 drops, yet both clear the warp; 12 to 45 keeps both.
TEST_F(Tasks, AStartSetsUpTheActorFromTheRow) {
    PLAYER *p = player(1, 6);
    ACTOR *a = p->actor;
    const struct {
        int32_t from, to;
        bool planKept, warpKept, avoid;
    } cases[] = {
        {55, 12, false, false, false},
        {55, 55, true, false, false},
        {12, 45, true, true, false},
        {12, 33, true, false, true},
    };
    for (const auto &c : cases) {
        PLAYERTASK_setTask(p, c.from, 0, 1, 0, 0);
        ACTOR_setPrescription(a, 1);
        a->pathWarp.active = a->moveLikeDefender = 1;
        a->reqSpeed = 5;
        a->maxNormSpeed = 0x28000;
        // The restart argument is needed for the row 55 to 55: without it, asking for the current
        // task does nothing and the dirtied fields would stay.
        PLAYERTASK_setTask(p, c.to, 0, 1, 0, 0);
        const auto why = testing::Message() << c.from << " -> " << c.to;
        EXPECT_EQ(a->prescription != 0, c.planKept) << why;
        EXPECT_EQ(a->pathWarp.active != 0, c.warpKept) << why;
        EXPECT_EQ(a->avoidCollisions != 0, c.avoid) << why;
        EXPECT_EQ(a->moveLikeDefender, 0) << why;
        EXPECT_EQ(a->reqSpeed, 0x28000) << why;
    }
    // A locked speed stays.
    a->prescriptiveMovement = 1;
    a->reqSpeed = 5;
    // He is already in task 33 from the last row, so only a restart gets as far as the speed. It
    // stays 5 instead of rising to 0x28000.
    PLAYERTASK_setTask(p, 33, 0, 1, 0, 0);
    EXPECT_EQ(a->reqSpeed, 5);
}

// Ending clears more than starting does: the task's local bytes are wiped here, whereas a plain
// start leaves them alone. The ball is released because the player himself holds it.
TEST_F(Tasks, EndingATaskClearsItsStateAndFallsBack) {
    PLAYER *p = player(0, 9);
    PLAYERTASK_setTask(p, TASK_PRESCRIPT, 0, 0, 0, 0);
    ACTOR_setPrescription(p->actor, 1);
    p->actor->globalRateScale = 0.5f;
    p->actor->pathWarp.active = 1;
    p->taskLocal[0] = p->taskLocal[319] = 0xFF;
    p->flags |= PLAYERFLAG_WAITRESTART;
    p->incapacitated = 12;
    Ball.possessor = p;
    PLAYERTASK_end_task(p);
    EXPECT_EQ(p->task, 0);
    EXPECT_EQ(p->prevTask, TASK_PRESCRIPT);
    EXPECT_EQ(p->taskStep, 0);
    EXPECT_EQ(p->actor->prescription, 0);
    EXPECT_EQ(p->actor->globalRateScale, 1.0f);
    EXPECT_EQ(p->actor->pathWarp.active, 0);
    EXPECT_EQ(p->taskLocal[0] | p->taskLocal[319], 0);
    EXPECT_EQ(p->flags & PLAYERFLAG_WAITRESTART, 0u);
    EXPECT_EQ(p->incapacitated, 0);
    EXPECT_EQ(Ball.possessor, nullptr);

    // Ending the fall-back task itself leaves step -1; a goalkeeper falls back to 18.
    // Neither holds the ball, so another player's possession stays.
    PLAYER *holder = player(1, 2);
    Ball.possessor = holder;
    // Shows that the local bytes are wiped even when the task number does not change.
    p->taskLocal[100] = 1;
    PLAYERTASK_end_task(p);
    EXPECT_EQ(p->task, 0);
    EXPECT_EQ(p->taskStep, -1);
    EXPECT_EQ(p->taskLocal[100], 0);
    PLAYER *keeper = player(0, 0);
    PLAYERTASK_setTask(keeper, 21, 0, 0, 0, 0);
    PLAYERTASK_end_task(keeper);
    EXPECT_EQ(keeper->task, TASK_GOALIEPOSITION);
    EXPECT_EQ(keeper->taskStep, 0);
    EXPECT_EQ(Ball.possessor, holder);
}

TEST_F(Tasks, EndingAStumbleDuringPlayIsNotRefusedByTheLock) {
    PLAYER *p = player(1, 3);
    PLAYERTASK_setTask(p, TASK_STUMBLE, 0, 0, 0, 0);
    p->incapacitated = 30;
    // This refusal proves that the lock is really on, so the end below succeeds in spite of it and
    // not because the player was free anyway.
    PLAYERTASK_setTask(p, 33, 0, 0, 0, 0);
    EXPECT_EQ(p->task, TASK_STUMBLE);
    PLAYERTASK_end_task(p);
    EXPECT_EQ(p->task, 0);
}

TEST_F(Tasks, TheSideWideStartKeepsTheTaskAndRoleAskedFor) {
    PLAYERTASK_setTask(player(0, 2), 12, 0, 0, 0, 0);
    // The third argument is the task to leave alone and the fourth the role to leave alone. Player
    // 0 is spared by his role, player 2 by his task, and player 5 matches neither.
    TEAM_set_players_task(&Team[0], 33, 12, 0);
    EXPECT_EQ(player(0, 0)->task, 0);   // role 0 kept
    EXPECT_EQ(player(0, 2)->task, 12);  // task 12 kept
    EXPECT_EQ(player(0, 5)->task, 33);
    TEAM_set_players_task(&Team[0], 31, 255, 255);  // 255 keeps nobody
    for (int32_t i = 0; i < TEAM_PLAYERS; ++i) EXPECT_EQ(player(0, i)->task, 31) << i;
    EXPECT_EQ(player(1, 5)->task, 0);
}

// Task 31 on A starts task 32 on B at once, whose handler starts task 33 on A
// at once: both handlers run inside the first call and leave both records whole.
PLAYER *nestA, *nestB;
// A handler receives nothing but its player, so the pair and the counter are globals. They outlast
// a test, so each test that uses them sets them first.
int32_t nestedRuns;
void startOnB(PLAYER *) { ++nestedRuns, PLAYERTASK_setTask(nestB, 32, 1, 0, 5, 6); }
void startOnA(PLAYER *) { ++nestedRuns, PLAYERTASK_setTask(nestA, 33, 1, 0, 7, 8); }
// The restart argument keeps the chain going. Without it the third start would ask A for task 31
// while he is already in it, do nothing, and end the chain after two runs.
void bounce(PLAYER *p) {
    ++nestedRuns;
    PLAYERTASK_setTask(p == nestA ? nestB : nestA, 31, 1, 1, 0, 0);
}

TEST_F(Tasks, AHandlerRunNowMayStartATaskOnAnotherPlayerAtOnce) {
    nestA = player(0, 5), nestB = player(1, 5);
    nestedRuns = 0;
    TBL_PlayerTasks[31].handler = startOnB;
    TBL_PlayerTasks[32].handler = startOnA;
    // An empty handler ends the chain at task 33, so the final records show only what the nested
    // starts wrote.
    TBL_PlayerTasks[33].handler = nullptr;
    PLAYERTASK_setTask(nestA, 31, 1, 0, 1, 2);
    EXPECT_EQ(nestedRuns, 2);
    EXPECT_EQ(nestA->task, 33);
    EXPECT_EQ(nestA->prevTask, 31);
    // The outer call passed 1 and the innermost 7. Reading 7 shows that the outer call writes no
    // parameters once its handler has returned.
    EXPECT_EQ(nestA->taskParam1, 7);
    EXPECT_EQ(nestB->task, 32);
    EXPECT_EQ(nestB->taskParam2, 6);
    EXPECT_EQ(nestB->handler, startOnA);
}

TEST_F(Tasks, HandlersStartingEachOtherAtOnceStopNestingAtTheLimit) {
    nestA = player(0, 5), nestB = player(1, 5);
    nestedRuns = 0;
    TBL_PlayerTasks[31].handler = bounce;
    PLAYERTASK_setTask(nestA, 31, 1, 1, 0, 0);
    EXPECT_EQ(nestedRuns, PLAYERTASK_MAXNESTING);
    EXPECT_EQ(nestA->task, 31);
    EXPECT_EQ(nestB->task, 31);
    // The nesting unwound: the next start runs its handler again.
    nestedRuns = 0;
    TBL_PlayerTasks[31].handler = startOnB;
    TBL_PlayerTasks[32].handler = nullptr;
    PLAYERTASK_setTask(nestA, 31, 1, 1, 0, 0);
    // If the nesting depth had not come back down, this start would still be at the limit and the
    // count would be 0.
    EXPECT_EQ(nestedRuns, 1);
}

// The controller moves only when four conditions meet: the task plays the ball, his side had it
// last, the side has a human, and he has no controller yet. Each row that expects no swap breaks
// exactly one of them.
TEST_F(Tasks, APlayerWhoMustPlayTheBallTakesAControllerWhenHisSideHadItLast) {
    static AIPAD own{};
    const struct {
        int32_t task, lastSide, humans;
        bool hasPad, swaps;
    } cases[] = {
        {55, 0, 1, false, true},  {41, 0, 1, false, true}, {39, 0, 1, false, true},
        {33, 0, 1, false, false},  // a task that does not play the ball
        {55, 1, 1, false, false},  // the other side had the ball last
        {55, -1, 1, false, false},  // nobody had it
        {55, 0, 0, false, false},  // no human on the side
        {55, 0, 1, true, false},   // he has a controller already
    };
    AIPAD_init();
    AIPAD *pad = AIPAD_getPad(0);
    for (const auto &c : cases) {
        PLAYER *p = player(0, 3), *human = player(0, 9);
        // Several rows ask for task 55 without a restart, so he must leave it first or the request
        // would count as the same task and do nothing.
        PLAYERTASK_setTask(p, 12, 0, 1, 0, 0);
        // Player 8 is neither the one being tested nor the human, so only the side of the last
        // possessor can decide the outcome.
        Ball.lastPossessor = c.lastSide < 0 ? nullptr : player(c.lastSide, 8);
        Team[0].humanCount = c.humans;
        p->pad = c.hasPad ? &own : nullptr;
        human->pad = pad;
        AIPAD_setPlayer(pad, human);
        PLAYERTASK_setTask(p, c.task, 0, 0, 0, 0);
        EXPECT_EQ(p->pad == pad, c.swaps) << c.task << " " << c.lastSide << " " << c.humans << " " << c.hasPad;
        // The controller is moved, not shared: when he gains it, the human must have lost it.
        EXPECT_EQ(human->pad == pad, !c.swaps);
        p->pad = human->pad = nullptr;
    }
    Ball.lastPossessor = nullptr;
    Team[0].humanCount = 0;
}

}  // namespace
