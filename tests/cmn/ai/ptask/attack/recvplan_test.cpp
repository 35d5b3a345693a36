// Receiving plans on the demo's traps and run cycles: the run estimate, the
// choice between the receptions, the trap choice of a high ball, the wait
// and skip of the air plans, the complete kicks and task 49.
#include "cmn/src/ai/ptask/attack/recvplan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/goalie/goaliedata.h"
#include "cmn/src/ai/ptask/attack/recvplanutil.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "tests/cmn/ai/ptask/attack/receivefixture.h"

namespace {

// Gives the planning tests a passer and a receiver from side 0 and reads back the plan that a call
// left in the receiver's task state.
class RecvPlan : public ReceiveFixture {
public:
    // Both accessors are public because the kick table calls them through a RecvPlan reference,
    // which protected access would refuse even inside a test derived from this class.
    PLAYER *passer() { return player(0, 4); }
    PLAYER *receiver() { return player(0, 9); }

protected:
    // The ball at rest at (x, 0, z).
    static void ballAt(int32_t x, int32_t z) {
        // Hides the fixture's version and also writes the 16.16 fixed-point position, so that code
        // reading either form of the ball's position finds the same point.
        MatchFixture::ballAt(x, z);
        Ball.fixedPos[0] = x << 16, Ball.fixedPos[1] = 0, Ball.fixedPos[2] = z << 16;
    }
    static int32_t id(const char *name) { return ANIMSEQUENCE_getSequenceIDFromName(name); }
    static std::string trapName(PLAYER *p) {
        const ANIMSEQUENCE *s = PLANB_state(p)->trapSequence;
        return s ? ANIMSEQUENCE_getSequenceName(s) : std::string();
    }
    // The sprint estimate from the receiver to (0, 0, z).
    int32_t sprintTo(int32_t z) {
        // The target is a fresh local on each call because the estimate writes to it: it sets the
        // height to 0.
        int32_t target[3] = {0, 0, z}, arrival[3], facing;
        return PLANB_runToTargetForRunPass(receiver(), id("TRAP_SPRINT"), target, arrival, &facing, 0);
    }
};

TEST_F(RecvPlan, TheRunEstimateCountsWholeCyclesThenAFraction) {
    place(receiver(), 0, 0, 0);
    float fd, fa;
    // ds becomes the distance covered by one cycle of the jog, the unit from which the expected
    // times below are rebuilt.
    ANIMSEQUENCE_getSequenceTimeDistAngleFromSeqID(id("TRAP_JOG"), 0, -96, 0, 0, 0, 0x10000, &fd, &fa);
    int32_t ds, as;
    ANIMSEQUENCE_floatToIntDistAngle(&ds, &as, fd, fa);
    ASSERT_GT(ds, 0);
    const int32_t length = ANIMSEQUENCE_getSequenceTimeFromSeqID(id("TRAP_JOG"));
    // In turn: half a cycle, exactly one, one unit past it, and three and a third. At exactly ds
    // the loop below takes off no whole cycle, and the fraction 1.0 gives the same full length.
    for (int32_t d : {ds / 2, ds, ds + 1, 3 * ds + ds / 3}) {
        // The height of 50 is there to be flattened, and facing starts at a value that shows up if
        // it is left unset.
        int32_t target[3] = {0, 50, d}, arrival[3], facing = -1;
        const int32_t t = PLANB_runToTargetForRunPass(receiver(), id("TRAP_JOG"), target, arrival, &facing, 0);
        int32_t cycles = 0, r = d;
        while (r > ds) ++cycles, r -= ds;
        // The division must be done in float, since r / ds in integers would be 0 for every part
        // cycle. The cast then drops the fraction of a tick.
        EXPECT_EQ(t, cycles * length + static_cast<int32_t>(static_cast<float>(r) / ds * length)) << d;
        EXPECT_EQ(target[1], 0);
        // Integer rounding of distance and angle may leave him up to 3 units off, both axes taken
        // together.
        EXPECT_LE(std::abs(arrival[2] - d) + std::abs(arrival[0]), 3) << d;
    }
    // A cycle that does not move never arrives.
    int32_t target[3] = {0, 0, 300}, arrival[3], facing;
    // The arrival point is still written in this case: it is where he already stands, not the
    // target 300 ahead.
    EXPECT_EQ(PLANB_estimate(receiver(), id("M_STAND"), target, arrival, &facing, 0, 0), PLANB_UNREACHABLE);
    EXPECT_EQ(arrival[0], 0);
    EXPECT_EQ(arrival[2], 0);
}

TEST_F(RecvPlan, TheWaitAndSkipOfAnAirTrap) {
    struct Row {
        int32_t ready, touch, span, flight, wait, skip;
    } rows[] = {
        {1, 21, 21, 21, 1, 0},   // on time: waits a tick, skips nothing
        {1, 21, 21, -4, 1, 11},  // 25 early: skips up to the touch less 10
        {1, 21, 21, 30, 10, 0},  // 9 late: waits for it
        {5, 8, 13, 3, 5, 0},     // an early touch never skips below tick 0
    };
    for (const Row &r : rows) {
        int32_t wait = -1, skip = -1;
        // The rows fit a lateness of flight less span. With 30 - 21 = 9, the 9 is added to ready 1
        // and the wait is 10. With 3 - 13 he is 10 behind the ball, but touch 8 less 10 would be
        // -2, so the skip stays 0.
        PLANB_waitAndSkip(r.ready, r.touch, r.span, r.flight, &wait, &skip);
        EXPECT_EQ(wait, r.wait) << r.flight;
        EXPECT_EQ(skip, r.skip) << r.flight;
    }
}

// The receiver at (0, -1000) in his own half, the ball coming up from
// behind; the target lies to his side, so that the jog estimate decides
// unless the distance does.
TEST_F(RecvPlan, AGroundPassIsReceivedStandingWithin288) {
    // Receiver and target share z -1000, so the x offset is the whole distance, and the two values
    // sit on either side of the limit.
    for (int32_t away : {288, 289}) {
        reset();
        place(receiver(), 0, -1000, 512);
        place(passer(), 0, -1620);
        ballAt(0, -1600);
        int32_t target[3] = {away, 0, -1000}, time = 250;  // longer than the jog
        PLANB_executeGroundPass(passer(), receiver(), target, &time);
        EXPECT_EQ(receiver()->task, away == 288 ? TASK_RECEIVEGROUND : TASK_RECEIVERUNNING) << away;
        EXPECT_EQ(Ball.nextPossessor, receiver());
    }
}

TEST_F(RecvPlan, TheStandingReceptionNeverLengthensThePass) {
    place(receiver(), 0, 0, 512);
    ballAt(0, -800);
    // The ball's line to a target beside him crosses his side line nearer
    // the ball: shortened.  To a target beyond him: kept.
    struct Row {
        int32_t tx, tz;
        bool shorter;
    } rows[] = {{60, 40, true}, {40, -60, false}};
    for (const Row &r : rows) {
        place(receiver(), 0, 0, 512);
        // Only the shortened row may change the time; 200 is what the caller offers in both.
        int32_t target[3] = {r.tx, 0, r.tz}, time = 200;
        PLANB_executeStandingGroundPass(passer(), receiver(), target, &time);
        ASSERT_EQ(receiver()->task, TASK_RECEIVEGROUND);
        if (r.shorter)
            EXPECT_LT(time, 200);
        else
            EXPECT_EQ(time, 200);
        // taskParam1 is the tick at which the trap starts, and its touch comes 12 ticks later. For
        // the kept row at tick 500 that means a start at 688, since 688 + 12 = 500 + 200.
        EXPECT_EQ(receiver()->taskParam1 + 12, GameTime.ticks + time);  // the trap's touch comes with the ball
    }
}

// The ball travels along x at z -500 while his side line runs along x at z 0, so the two never
// cross and no crossing point can be computed.
TEST_F(RecvPlan, ABallParallelToTheSideLineKeepsItsTarget) {
    place(receiver(), 0, 0, 512);
    ballAt(0, -500);
    int32_t target[3] = {300, 0, -500}, time = 200;
    PLANB_executeStandingGroundPass(passer(), receiver(), target, &time);
    EXPECT_GT(target[0], 100);  // toward the target, not the pitch's middle
    EXPECT_LT(target[2], -100);
}

// The mid-height reception times the ball by its flight through the peak,
// or by when he is ready, whichever is later; an early ball skips the
// trap's start, never below tick 0.
TEST_F(RecvPlan, TheMidHeightTimeFollowsTheFlightOrTheReceiver) {
    for (int32_t peak : {60, 200, 600}) {
        // The target is tried on both sides of his side line, which passes through the origin.
        for (int32_t tz : {40, -40}) {
            reset();
            place(receiver(), 0, 0, 512);
            ballAt(0, -800);
            int32_t target[3] = {10, 0, tz}, time = 300;
            PLANB_executeStandingMidTrapPass(passer(), receiver(), target, &time, peak);
            ASSERT_EQ(receiver()->task, TASK_RECEIVEGROUND);
            const RECEIVESTATE *st = PLANB_state(receiver());
            // readyTick is an absolute tick, so the current one is taken off. The flight is
            // measured to the target as the plan has rewritten it, which is why this must come
            // after the call.
            const int32_t ready = st->readyTick - GameTime.ticks, flight = BALL_getTimeFromTargetPeak(Ball.pos, target, peak);
            EXPECT_EQ(time, std::max(flight, ready + 12)) << peak << " " << tz;
            EXPECT_GE(st->trapStartTick, 0);
            // The old target would give 10 + 40 = 50 here, so a limit of 40 fails if the plan
            // leaves it unchanged.
            EXPECT_LE(std::abs(target[0]) + std::abs(target[2]), 40);  // at his side line, not at the old target
        }
    }
}

// Searches for a distance at which a pass time can lie exactly midway between the two estimates,
// then tries that time and one tick less.
TEST_F(RecvPlan, EqualJogAndSprintErrorsTakeTheJog) {
    place(receiver(), 0, 0, 0);
    int32_t z = 200, tj = 0, ts = 0;
    for (; z < 400; ++z) {
        int32_t target[3] = {0, 0, z}, arrival[3], facing;
        tj = PLANB_runToTargetForRunPass(receiver(), id("TRAP_JOG"), target, arrival, &facing, 0);
        ts = PLANB_runToTargetForRunPass(receiver(), id("TRAP_SPRINT"), target, arrival, &facing, 0);
        // An even sum is needed for a whole tick in the middle. If the jog took 100 and the sprint
        // 70, time 85 would miss both by 15, while 84 would miss the jog by 16 and the sprint by
        // 14.
        if ((tj + ts) % 2 == 0) break;
    }
    ASSERT_LT(z, 400);
    for (int32_t shift : {0, 1}) {
        reset();
        place(receiver(), 0, 0, 0);
        ballAt(0, -600);
        place(passer(), 0, -620);
        // Shift 0 is the tie, which goes to the jog; shift 1 brings the ball a tick sooner and
        // tips the choice to the sprint.
        int32_t target[3] = {0, 0, z}, time = (tj + ts) / 2 - shift;
        PLANB_executeRunningGroundPass(passer(), receiver(), target, &time);
        ASSERT_EQ(receiver()->task, TASK_RECEIVERUNNING);
        EXPECT_EQ(_ACTOR_getSequenceID__X(receiver()->actor), shift ? id("TRAP_SPRINT") : id("TRAP_JOG")) << shift;
    }
}

TEST_F(RecvPlan, AHighBallIsPlannedAt120TicksAndDeclinedAt121) {
    place(receiver(), 0, 0, 0);
    int32_t at120 = 0, at121 = 0;
    // Finds the first distance for each estimate by trial, so the test does not depend on the
    // sprint's exact speed. Zero can mean "not found yet" because z starts at 200.
    for (int32_t z = 200; z < 1500 && !(at120 && at121); ++z) {
        const int32_t t = sprintTo(z);
        if (t == 120 && !at120) at120 = z;
        if (t == 121 && !at121) at121 = z;
    }
    ASSERT_TRUE(at120 && at121);
    for (int32_t z : {at120, at121}) {
        reset();
        place(receiver(), 0, 0, 0);
        ballAt(0, -900);
        // Time 150 and bounce 7 are markers: a declined plan must hand back target, time and
        // bounce untouched and leave the receiver in the fixture's task 4.
        int32_t target[3] = {0, 0, z}, time = 150, bounce = 7;
        const int32_t planned = PLANB_executeStandingHighPass(passer(), receiver(), target, &time, &bounce, 0);
        EXPECT_EQ(planned, z == at120 ? 1 : 0) << z;
        if (z == at121) {
            EXPECT_EQ(target[2], z);
            EXPECT_EQ(time, 150);
            EXPECT_EQ(bounce, 7);
            EXPECT_EQ(receiver()->task, 4);
        } else {
            EXPECT_EQ(receiver()->task, TASK_PLANB);
        }
    }
}

TEST_F(RecvPlan, EachTestKeyForcesItsTrap) {
    struct Row {
        const char *key, *trap;
        int32_t bounce, turnToBall;
    } rows[] = {
        {"ALWAYS_RUNNING_135_CHEST", "B_CH_TP_MV_135L_0", 0, 0},
        {"ALWAYS_STANDING_CHEST", "TPT_0_0", 0, 1},
        {"ALWAYS_RUNNING_MID", "B_MID_TP_MV_0_0", 1, 0},
        {"ALWAYS_STANDING_MID", "B_MID_TP_ST_0_0", 1, 1},
    };
    for (const Row &r : rows) {
        // The forced trap must come out the same whether or not a header is asked for.
        for (int32_t header : {0, 1}) {
            reset();
            VAR_setInt(r.key, 1);
            place(receiver(), 0, 0, 0);
            ballAt(0, -900);
            // Bounce starts at -1, which no row expects, so a plan that fails to write it is
            // caught.
            int32_t target[3] = {0, 0, 200}, time = 60, bounce = -1;
            ASSERT_EQ(PLANB_executeStandingHighPass(passer(), receiver(), target, &time, &bounce, header), 1);
            EXPECT_EQ(trapName(receiver()), r.trap) << r.key;
            EXPECT_EQ(bounce, r.bounce) << r.key;
            EXPECT_EQ(PLANB_state(receiver())->turnToBall, r.turnToBall) << r.key;
        }
    }
}

TEST_F(RecvPlan, TheHighBallsTrapFollowsTheTimeAndTheSide) {
    // He sprints to (0, 200), about 67 ticks, and the standing trap touches at 20.
    struct Row {
        const char *what;
        // He starts at the origin and runs toward z 200, so a ball at -480 comes from behind him
        // and one at 900 from ahead.
        int32_t ballZ, time, header;
        const char *trap;
        int32_t mirror, bounce;
    } rows[] = {
        {"the ball comes before he is there", -480, 5, 0, "B_MID_TP_MV_135R_0", 0, 1},
        {"the same, a header", -480, 5, 1, "B_MID_TP_MV_135R_0", 0, 0},
        {"the same, from ahead of him", 900, 5, 0, "B_MID_TP_MV_0_0", 0, 1},
        {"soon after he arrives", -480, 90, 0, "B_CH_TP_MV_135L_0", 1, 0},
        {"soon after, from ahead", 900, 90, 0, "B_CH_TP_MV_0_0", 0, 0},
        {"long after, from near", -480, 200, 0, "B_MID_TP_ST_0_0", 0, 0},
        {"a header soon after", -480, 90, 1, "B_MID_TP_ST_0_0", 0, 0},
    };
    // Arrival plus touch is about 67 + 20 = 87 ticks. Time 5 is far too soon for the standing
    // trap, 90 is just past it, and 200 leaves more than 100 ticks to spare.
    for (const Row &r : rows) {
        reset();
        place(receiver(), 0, 0, 0);
        place(passer(), 0, -500);
        ballAt(0, r.ballZ);
        int32_t target[3] = {0, 0, 200}, time = r.time, bounce = -1;
        ASSERT_EQ(PLANB_executeStandingHighPass(passer(), receiver(), target, &time, &bounce, r.header), 1) << r.what;
        EXPECT_EQ(trapName(receiver()), r.trap) << r.what;
        EXPECT_EQ(PLANB_state(receiver())->trapMirror, r.mirror) << r.what;
        EXPECT_EQ(bounce, r.bounce) << r.what;
    }
}

TEST_F(RecvPlan, AMidLobToAReceiverOver96AwayGoesToWhereHeStands) {
    // Returns the predicted x, z and time as one comparable value. Each call rebuilds the fixture,
    // so the predictions differ only through the given place.
    auto predicted = [this](const int32_t *given) {
        reset();
        place(receiver(), 0, 0, 512);
        place(passer(), 0, -800);
        ballAt(0, -780);
        PLANB_midLobToPlayer(passer(), receiver(), given);
        EXPECT_EQ(Game.passTarget, receiver());
        EXPECT_EQ(GOALIEDATA_GetPredictedBallReceivePlayer(), receiver());
        const int32_t *p = GOALIEDATA_GetPredictedBallReceiveLocation();
        return std::vector<int32_t>{p[0], p[2], GOALIEDATA_GetPredictedBallReceiveTime()};
    };
    const int32_t here[3] = {0, 0, 0}, at96[3] = {96, 0, 0}, at97[3] = {97, 0, 0};
    const auto own = predicted(here);
    // At 97 the given place is ignored and the prediction equals the one for his own position. The
    // check at 96 is needed too, as a lob that always ignored the place would pass this one.
    EXPECT_EQ(predicted(at97), own);
    EXPECT_NE(predicted(at96), own);
}

TEST_F(RecvPlan, CompleteKicksNameTheReceiverAndLaunchTheBall) {
    const std::function<void(RecvPlan &)> kicks[] = {
        [](RecvPlan &t) { PLANB_groundPassToPlayer(t.passer(), t.receiver(), 12 << 16); },
        [](RecvPlan &t) { PLANB_highLobToPlayer(t.passer(), t.receiver()); },
    };
    for (const auto &kick : kicks) {
        reset();
        place(receiver(), 300, 0, 0);
        place(passer(), 0, -600);
        ballAt(0, -580);
        // Taken before the kick, because the launch must raise the count that marks a new flight.
        const int32_t flight = Ball.motionCount;
        kick(*this);
        EXPECT_EQ(Game.passTarget, receiver());
        EXPECT_EQ(Ball.nextPossessor, receiver());
        EXPECT_EQ(GOALIEDATA_GetPredictedBallReceivePlayer(), receiver());
        EXPECT_GT(Ball.motionCount, flight);
        // The flight itself is checked against the ball's physics with the
        // kick requests; here the receiver waits in his receiving task, or
        // dribbles when his trap began at once.
        EXPECT_GT(GOALIEDATA_GetPredictedBallReceiveTime(), GameTime.ticks);
        const int32_t task = receiver()->task;
        EXPECT_TRUE(task == TASK_RECEIVEGROUND || task == TASK_RECEIVERUNNING || task == TASK_PLANB ||
                    task == TASK_DRIBBLE)
            << task;
    }
}

class PlanBTask : public RecvPlan {
protected:
    PLAYER *rival() { return player(1, 5); }
    // Leaves the receiver with an accepted plan that has not yet run a tick. A failed assertion
    // here keeps the test body from running on a half-built state.
    void SetUp() override {
        RecvPlan::SetUp();
        // Fixes the trap, so these tests do not depend on how the time and the ball's side would
        // choose it.
        VAR_setInt("ALWAYS_STANDING_CHEST", 1);
        place(receiver(), 0, 0, 0);
        place(passer(), 0, -900);
        ballAt(0, -880);
        // From the target (0, 200) he is about 72 away and the goalkeeper only 30, so distance
        // alone would pick the goalkeeper.
        place(rival(), 40, 260);
        place(player(1, 0), 0, 230);  // a goalkeeper nearer still takes no part
        int32_t target[3] = {0, 0, 200}, time = 90, bounce = 0;
        ASSERT_EQ(PLANB_executeStandingHighPass(passer(), receiver(), target, &time, &bounce, 0), 1);
        ASSERT_EQ(receiver()->task, TASK_PLANB);
    }
};

TEST_F(PlanBTask, HandsTheContestToTheNearestOutfieldOpponent) {
    // The first call of the task does the handing over and moves on to step 1.
    PLAYERTASK_planB(receiver());
    EXPECT_EQ(receiver()->taskStep, 1);
    EXPECT_EQ(rival()->task, TASK_TWOPLAYERHEADER);
    // taskLocal is raw storage whose layout depends on the current task, so this view holds only
    // while the rival is in the header task checked above.
    const HEADERSTATE *h = reinterpret_cast<const HEADERSTATE *>(rival()->taskLocal);
    const RECEIVESTATE *st = PLANB_state(receiver());
    EXPECT_EQ(h->rival, receiver());
    EXPECT_EQ(h->rivalTrap, st->trapSequence);
    EXPECT_EQ(h->runPoint[0], st->spot[0]);
    EXPECT_EQ(h->runPoint[2], st->spot[2]);
    EXPECT_EQ(player(1, 0)->task, 4);
}

TEST_F(PlanBTask, PlaysTheTrapAtItsTickAndHandsOverToDribbling) {
    // Read before the task runs, since the parameter belongs to the plan and may not outlast the
    // change to dribbling.
    const int32_t start = receiver()->taskParam1;
    PLAYERTASK_planB(receiver());
    // Drives the match clock itself through the ticks before the start, and the plan must hold in
    // each. The loop leaves the clock at start, so the call after it is the one that plays the
    // trap.
    for (GameTime.ticks = 501; GameTime.ticks < start; ++GameTime.ticks) {
        PLAYERTASK_planB(receiver());
        ASSERT_EQ(receiver()->task, TASK_PLANB) << GameTime.ticks;
    }
    PLAYERTASK_planB(receiver());
    EXPECT_EQ(receiver()->task, TASK_DRIBBLE);
}

TEST_F(PlanBTask, AChangedFlightAbandonsThePlanInTheNextTick) {
    PLAYERTASK_planB(receiver());
    // Stands for another touch of the ball: the plan was made for one flight and is void once the
    // count moves on.
    ++Ball.motionCount;
    ++GameTime.ticks;
    PLAYERTASK_planB(receiver());
    EXPECT_EQ(receiver()->task, TASK_DEFAULT);
}

}  // namespace
