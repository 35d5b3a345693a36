// The side tackle: when the charge hands over to it, and what it knocks
// loose at its contact tick.
#include "cmn/src/ai/ptask/defend/sidetackle.h"

#include <gtest/gtest.h>

#include "cmn/src/ai/attrib/attrib.h"
#include "tests/cmn/ai/ptask/defend/standingfixture.h"

namespace {

// Checks the side tackle at two moments: when the one-timer charge turns into it, and what it does
// to ball and carrier at its contact tick. The alongside helper builds the starting pose before a
// task is set, and keepRunning is passed to tick to put both men back into a chosen pose during
// the contact run. The cases change global match state, so each one after the first rebuilds the
// whole fixture through TearDown and SetUp.
class SideTackle : public StandingTackleFixture {
protected:
    void SetUp() override {
        StandingTackleFixture::SetUp();
        // The carrier's side-tackle region: 64 beside him at 100 degrees,
        // 96 at 60, 128 at 30 and straight ahead.
        const int32_t lengths[4] = {4, 6, 8, 8}, angles[3] = {100, 60, 30};
        // The lengths count steps of 16 units: 4 gives the 64 above, 6 the 96 and 8 the 128. A
        // tackler 48 away at bearing 128, which is 45 degrees with 1024 units to a turn, is
        // therefore well inside the region, while one at 512 is behind it.
        const char *lengthKeys[4] = {"TACKLE_LENGTH_1", "TACKLE_LENGTH_2", "TACKLE_LENGTH_3", "TACKLE_LENGTH_4"};
        const char *angleKeys[3] = {"TACKLE_ANGLE_1", "TACKLE_ANGLE_2", "TACKLE_ANGLE_3"};
        for (int32_t i = 0; i < 4; ++i) VAR_setInt(lengthKeys[i], lengths[i]);
        for (int32_t i = 0; i < 3; ++i) VAR_setInt(angleKeys[i], angles[i]);
    }
    // The carrier at (0, -2300) running toward -z with the ball; the tackler
    // 48 away at `bearing` from the carrier's facing, running his way.
    static void alongside(PLAYER *tackler, int32_t bearing, int32_t runTurn = 0) {
        place(carrier(), 0, -2300, 512);
        carrierHasBallAt(0, -2316);
        int32_t at[3] = {0, 0, -2300};
        // The same array is origin and result, so at starts as the carrier's position and ends as
        // the tackler's. The carrier faces 512, so bearing 128 becomes the absolute angle 640.
        addpolarcoordxz(at, 48, 512 + bearing, at);
        place(tackler, at[0], at[2], 512 + runTurn);
        tackler->tacklee = carrier();
    }
    // Both keep running: the carrier toward -z at 3 units a tick, the
    // tackler beside him `bearing` from his facing, turned by runTurn.
    static void keepRunning(PLAYER *tackler, int32_t bearing, int32_t runTurn, int32_t carrierTurn = 0) {
        ACTOR *e = carrier()->actor, *t = tackler->actor;
        e->speed = t->speed = 3 << 16;
        e->moveAngle = ACTOR_fold(512 + carrierTurn);
        t->moveAngle = ACTOR_fold(512 + runTurn);
        // The velocity stays straight along -z even when carrierTurn turns the move angle, so a
        // turned carrier differs from an unturned one in his angle alone.
        e->velX = 0, e->velZ = -(3 << 16);
        // The carrier is put back on this spot each time despite his speed of 3, which keeps the
        // tackler exactly 48 away however many ticks have run.
        const int32_t at[3] = {0, 0, -2300};
        _ACTOR_blip__X(e, at);
        int32_t beside[3] = {0, 0, 0};
        addpolarcoordxz(at, 48, 512 + bearing, beside);
        _ACTOR_blip__X(t, beside);
    }
};

TEST_F(SideTackle, AHeavierKeeperWithNoTackleRunningAlongsideHandsOver) {
    struct Case {
        const char *why;
        int32_t bearing, runTurn, keeperMass;
        int32_t task, side, bearingParam;
    };
    // The expected bearing parameter has the opposite sign of the bearing used to place the
    // tackler: 128 on the right gives -128. The last three cases each change one input of the
    // first, and each of them alone keeps the charge going.
    const Case cases[] = {
        {"on the carrier's right", 128, 0, 5, TASK_SIDETACKLE, 1, -128},
        {"on his left", -128, 0, 5, TASK_SIDETACKLE, 0, 128},
        {"running 128 across him", 128, 128, 5, TASK_ONETIMERTACKLE, -1, 0},
        {"no heavier than him", 128, 0, 3, TASK_ONETIMERTACKLE, -1, 0},
        {"behind him, outside the region", 512, 0, 5, TASK_ONETIMERTACKLE, -1, 0},
    };
    for (const Case &c : cases) {
        // The framework has already run SetUp for the first case, which is recognised by its
        // address, so c has to stay a reference into the array.
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        VAR_setInt("DISABLE_CONS_TACKLE", 1);
        ratings[0][0][AIATTR_STRENGTH] = static_cast<uint8_t>(c.keeperMass);
        alongside(keeper(), c.bearing, c.runTurn);
        // Setting the charge is enough: the hand-over happens inside this call, and the checks
        // below run without a single tick in between.
        PLAYERTASK_setTask(keeper(), TASK_ONETIMERTACKLE, 1, 0, 0, 0);
        EXPECT_EQ(keeper()->task, c.task) << c.why;
        if (c.task != TASK_SIDETACKLE) continue;
        EXPECT_EQ(keeper()->taskParam1, c.side) << c.why;
        EXPECT_EQ(keeper()->taskParam2, c.bearingParam) << c.why;
        EXPECT_TRUE(plays(keeper(), c.side ? "TK_RUN_SIDE_RIGHT" : "TK_RUN_SIDE_LEFT")) << c.why;
        EXPECT_EQ((std::vector<int32_t>{137, 138, 137, 138, 145}), ids()) << c.why;  // the charge's, then its own
        EXPECT_EQ(last(138)->record.foulFlag, 1) << c.why;
        EXPECT_EQ(carrier()->sideTackleWarning, 1) << c.why;
    }
}

TEST_F(SideTackle, AtContactItKnocksTheBallLooseOnlyFromAlongside) {
    struct Case {
        const char *why;
        int32_t bearing, runTurn, carrierTurn;
        bool knocked;
    };
    // The rows describe the pose in the contact tick alone. Until then all three run the same way,
    // with the tackler at 128 and nobody turned.
    const Case cases[] = {
        {"still alongside", 128, 0, 0, true},
        {"the carrier turned 128", 128, 0, 128, false},
        {"the tackler fell behind", 450, 0, 0, false},
    };
    PLAYER *t = player(0, 5);
    for (const Case &c : cases) {
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        alongside(t, c.bearing);
        // The last two arguments are the side and bearing that the hand-over test expects for a
        // tackler on the right.
        PLAYERTASK_setTask(t, TASK_SIDETACKLE, 1, 0, 1, -128);
        // This is a reference to the live task state, so knockedLoose read further down shows what
        // the contact tick wrote.
        const SIDETACKLETASK &task = *SIDETACKLE_task(t);
        ASSERT_EQ(task.contactTick, GameTime.ticks + 10) << c.why;
        while (GameTime.ticks + 1 < task.contactTick) tick(t, [&] { keepRunning(t, 128, 0); });
        // The loop stops one tick short of contactTick, so the ball must still be the carrier's
        // even in the case that knocks it loose next.
        EXPECT_EQ(Ball.possessor, carrier()) << c.why;
        tick(t, [&] { keepRunning(t, c.bearing, c.runTurn, c.carrierTurn); });
        EXPECT_EQ(t->taskStep, SIDETACKLESTEP_END) << c.why;
        EXPECT_EQ(carrier()->sideTackleWarning, 0) << c.why;
        EXPECT_EQ(task.knockedLoose, c.knocked ? 1 : 0) << c.why;
        if (c.knocked) {
            EXPECT_EQ(Ball.possessor, nullptr) << c.why;
            EXPECT_EQ(Ball.vel[0], 0) << c.why;
            EXPECT_EQ(Ball.vel[2], -65536) << c.why;  // a third of his speed
            EXPECT_EQ(carrier()->task, TASK_STUN) << c.why;
            EXPECT_EQ(carrier()->taskParam1, 60) << c.why;
            EXPECT_TRUE(plays(carrier(), "AC_STUTTER_STEP_STUMBLE_RT")) << c.why;
        } else {
            EXPECT_EQ(Ball.possessor, carrier()) << c.why;
            EXPECT_NE(carrier()->task, TASK_STUN) << c.why;
        }
        // The count is taken after the contact tick, so the lists below hold what the rest of the
        // task sends. In the knocked case 139 is thus expected later than the knock itself.
        const size_t before = sent.size();
        tickWhile(t, TASK_SIDETACKLE);
        const std::vector<int32_t> all = ids();
        const std::vector<int32_t> after(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        if (c.knocked) {
            EXPECT_EQ((std::vector<int32_t>{139, 141, 135}), after) << c.why;
            EXPECT_EQ(last(141)->record.outcome, 6) << c.why;
            EXPECT_EQ(Ball.possessor, t) << c.why;  // the ball is his, though not in front of him
            EXPECT_EQ(t->task, TASK_POSITION) << c.why;
        } else {
            EXPECT_EQ((std::vector<int32_t>{141, 135}), after) << c.why;
            EXPECT_EQ(last(141)->record.outcome, 1) << c.why;
            EXPECT_EQ(t->task, TASK_POSITION) << c.why;
        }
    }
}

}  // namespace
