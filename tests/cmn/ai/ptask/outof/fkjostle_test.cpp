// Free-kick jostles and runs on the demo's two jostle sequences (partners
// 40 at angle 200 and 36 at angle 300 beside the attacker).  Side 1 defends
// the goal at z = +2760 against side 0.
#include "cmn/src/ai/ptask/outof/fkjostle.h"

#include <gtest/gtest.h>

#include "cmn/src/ai/ptask/outof/fkroute.h"
#include "cmn/src/ai/ptask/outof/freekick.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/mathematics/planar.h"
#include "core/intmath.h"
#include "tests/cmn/ai/ptask/outof/taskticker.h"

namespace {

using taskticker::tick;

// Runs the two free-kick tasks tick by tick: 50, a defender jostling an attacker, and 51, a runner
// who waits for the signal, sits out a delay and then heads for the goal line. Both watch
// gFreeKickIsBeingTakenStartRunningNow, which the tests raise by hand. Random choices are checked
// by seeding the generator, drawing ahead, and seeding it again so that the task meets the same
// numbers. The order of seeding and starting a task therefore matters in each test.
class FreeKickRuns : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        outfieldInOwnRows();
        Game.state = GAMESTATE_FREEKICK;
        // The signal is global and some tests leave it at 1; without this the next fixture's
        // players would set off at once.
        gFreeKickIsBeingTakenStartRunningNow = 0;
        GameTime.ticks = 100;
    }

    // The partner place of the sequence a draw from this seed picks.
    static void partnerOf(uint32_t seed, int32_t *dist, int32_t *angle) {
        seedsimrand(seed);
        const uint32_t k = simrand() % static_cast<uint32_t>(ANIMSEQUENCE_getNumberOfAnimsOfType(8));
        // Seeded again so that the task makes the same draw. The caller must start the task
        // straight afterwards, as a draw in between would pick another sequence.
        seedsimrand(seed);
        const char *partner = k == 0 ? "FK_JOSTLE_1_P" : "FK_JOSTLE_2_P";
        const ANIMSEQUENCE_TAG *q =
            ANIMSEQUENCE_getTagFromSequence(ANIMSEQUENCE_getSequenceFromName(partner), TAG_PLAYERINFO, 11);
        *dist = q->h[0];
        *angle = q->h[1];
    }
};

TEST_F(FreeKickRuns, TheDefenderJostlesOnTheGoalSideTiesUnmirrored) {
    // partnerOf takes any index but 0 for the second sequence, which holds only while there are
    // exactly two.
    ASSERT_EQ(ANIMSEQUENCE_getNumberOfAnimsOfType(8), 2);
    struct Row {
        const char *what;
        int32_t ox, oz, bx, bz;
        uint32_t seed;
    } rows[] = {
        {"facing the ball across the pitch", 300, 2000, -800, 2000, 1},
        {"the other way", -300, 2000, 800, 2000, 1},
        {"facing away from goal: a tie", 0, 2000, 0, 1300, 1},
        {"another jostle", 300, 2000, -800, 2100, 4},
        {"facing the goal", 100, 1500, 100, 2600, 2},
    };
    for (const Row &r : rows) {
        TearDown();
        SetUp();
        SCOPED_TRACE(r.what);
        PLAYER *o = player(0, 9), *d = player(1, 4);
        place(o, r.ox, r.oz);
        place(d, 1000, 1000);
        ballAt(r.bx, r.bz);
        int32_t dist = 0, angle = 0;
        partnerOf(r.seed, &dist, &angle);
        // The 9 is the attacker's index, as in player(0, 9). Starting the task goes straight to
        // step 1; the placing beside him comes with the first tick.
        PLAYERTASK_setTask(d, 50, 1, 0, 9, 0);
        EXPECT_EQ(d->taskStep, 1);
        tick({d});
        EXPECT_EQ(d->taskStep, 2);
        // The attacker faces the ball; the two places beside him mirror.
        DISTANGLE rec{};
        const int32_t facing = GetRoughDistAngle(o->actor->pos, Ball.pos, &rec);
        // Folded, so that two facings a whole turn apart compare as equal.
        EXPECT_EQ(ANIMSEQUENCE_fold(o->actor->facing - facing), 0);
        int32_t a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
        addpolarcoordxz(o->actor->pos, dist, o->actor->facing + angle, a);
        addpolarcoordxz(o->actor->pos, dist, o->actor->facing - angle, b);
        const auto toGoal = [](const int32_t *p) {
            // Squared distance to the middle of the goal line side 1 defends; the root is not
            // needed to tell which place is nearer.
            const int64_t dx = p[0], dz = p[2] - 2760;
            return dx * dx + dz * dz;
        };
        // Strictly nearer, so a tie keeps the unmirrored place. In the third row the attacker
        // stands at x = 0 facing along -z: the two places differ only in the sign of x and are
        // equally far from goal.
        const bool mirrored = toGoal(b) < toGoal(a);
        const int32_t *want = mirrored ? b : a;
        EXPECT_EQ(d->actor->x, want[0]);
        EXPECT_EQ(d->actor->z, want[2]);
        EXPECT_EQ(d->actor->mirrored != 0, mirrored);
        EXPECT_LE(toGoal(d->actor->pos), toGoal(mirrored ? a : b));
        // Both actors give up collision avoidance for the jostle, since it holds them close
        // together; the signal must give it back to both.
        EXPECT_FALSE(d->actor->avoidCollisions);
        EXPECT_FALSE(o->actor->avoidCollisions);
    }
}

TEST_F(FreeKickRuns, AtTheSignalTheDefenderRunsWithARunnerOrGoesBack) {
    for (bool runner : {true, false}) {
        TearDown();
        SetUp();
        PLAYER *o = player(0, 9), *d = player(1, 4);
        place(o, 300, 2000);
        ballAt(-800, 2000);
        // The attacker has to be a runner before the signal, for the defender then takes over task
        // 51 and his 'C'. Without a runner the defender drops to task 0.
        if (runner) PLAYERTASK_setTask(o, 51, 1, 0, 1, 'C');
        PLAYERTASK_setTask(d, 50, 1, 0, 9, 0);
        for (int32_t i = 0; i < 20; ++i) tick({d});
        EXPECT_EQ(d->task, 50);
        gFreeKickIsBeingTakenStartRunningNow = 1;
        tick({d});
        EXPECT_EQ(d->task, runner ? 51 : 0) << runner;
        if (runner) {
            EXPECT_EQ(d->taskParam2, 'C');
        }
        EXPECT_TRUE(d->actor->avoidCollisions);
        EXPECT_TRUE(o->actor->avoidCollisions);
    }
}

TEST_F(FreeKickRuns, TheRunnersDelayIsTheOneDrawnAtTheSignal) {
    PLAYER *p = player(0, 10);
    place(p, 200, 2000);
    ballAt(0, 1300);
    // Eight draws are read ahead, then the seed is set again, so each draw the task makes can be
    // named by its index.
    seedsimrand(33);
    uint32_t draws[8];
    for (uint32_t &d : draws) d = simrand();
    seedsimrand(33);
    PLAYERTASK_setTask(p, 51, 1, 0, 1, 'C');  // draw 0
    for (int32_t i = 0; i < 4; ++i) tick({p});  // draws 1 to 4
    EXPECT_EQ(p->taskStep, 0);
    gFreeKickIsBeingTakenStartRunningNow = 1;
    tick({p});  // draw 5, the one that counts
    // The remainder runs from 0 to 14, so the delay is 10 to 24 ticks; the loop limit of 40 below
    // leaves room for the longest.
    const int32_t delay = static_cast<int32_t>(draws[5] % 15) + 10;
    EXPECT_EQ(p->taskStep, 1);
    EXPECT_EQ(p->taskParam1, delay);
    int32_t n = 0;
    while (p->taskStep == 1 && n < 40) tick({p}), ++n;
    EXPECT_EQ(n, delay + 1);  // the first tick the timer is above it
    tick({p});
    EXPECT_EQ(p->taskStep, 7);
    n = 0;
    while (p->taskStep == 7 && n < 40) tick({p}), ++n;
    EXPECT_EQ(n, 21);
    EXPECT_EQ(p->taskStep, 8);
    EXPECT_EQ(simrand(), draws[6]);  // no draw while waiting
}

TEST_F(FreeKickRuns, TheRunHeadsForARandomPointOfTheGoalLineAtTheBallsEnd) {
    struct Row {
        int32_t ballZ, goalZ;
        uint32_t seed;
    } rows[] = {{500, 2760, 1}, {1, 2760, 2}, {0, -2760, 3}, {-500, -2760, 4}, {900, 2760, 5}, {900, 2760, 6}};
    for (const Row &r : rows) {
        PLAYER *p = player(0, 10);
        place(p, 200, 300);
        ballAt(0, r.ballZ);
        PLAYERTASK_setTask(p, 51, 0, 1, 1, 'C');
        // Put straight into the step that picks the target, skipping the signal and the delay.
        p->taskStep = 8;
        // Seeded after the task is set, because starting it can use up a draw as well.
        seedsimrand(r.seed);
        // The low three bits give 0 to 7, so x goes from -192 to 144 in steps of 48; a draw ending
        // in 5 gives 48.
        const int32_t x = (static_cast<int32_t>(simrand() & 7) - 4) * 48;
        seedsimrand(r.seed);
        EXPECT_TRUE(x >= -192 && x <= 144 && x % 48 == 0) << x;
        tick({p});
        EXPECT_EQ(p->taskStep, 9);
        int32_t want[3] = {0, 0, 0};
        // The destination is not the point on the goal line but a place 960 units from the runner
        // in its direction. A ball at z = 0 sends him to the -2760 end, at z = 1 to the other.
        addpolarcoordxz(p->actor->pos, 960, intatan(x - p->actor->x, r.goalZ - p->actor->z), want);
        const int32_t *dest = _ACTOR_getDest__X(p->actor);
        EXPECT_EQ(dest[0], want[0]) << r.ballZ;
        EXPECT_EQ(dest[2], want[2]) << r.ballZ;
    }
}

TEST_F(FreeKickRuns, OnlyRunnersOnTheirWayEndInPlay) {
    PLAYER *running = player(0, 9), *waiting = player(0, 10);
    PLAYERTASK_setTask(running, 51, 0, 0, 1, 'C');
    running->taskStep = 9;
    PLAYERTASK_setTask(waiting, 51, 0, 0, 1, 'C');
    waiting->taskStep = 1;
    // Step 1 with a delay left to run: going in play ends the run of a man in step 9 but leaves
    // one who has not set off in his task.
    waiting->taskParam1 = 30;
    Game.state = GAMESTATE_INPLAY;
    tick({running, waiting});
    EXPECT_EQ(running->task, 0);
    EXPECT_EQ(waiting->task, 51);
}

}  // namespace
