// The ground receptions (tasks 58 and 59) and the shield run (task 54): the
// standing receiver's run at a low ball, the moving trap at its end, the
// trap at its planned tick and the abandon on a new flight.
#include "cmn/src/ai/ptask/attack/receive.h"

#include <gtest/gtest.h>

#include <string>

#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/attack/recvplan.h"
#include "cmn/src/anim/animseq.h"
#include "tests/cmn/ai/ptask/attack/receivefixture.h"
#include "tests/cmn/ai/ptask/attack/attackenv.h"

namespace {

class Receive : public ReceiveFixture {
protected:
    PLAYER *receiver() { return player(0, 9); }
    static std::string playing(const PLAYER *p) { return ATTACKENV_playing(p); }
    // A slow ball rolling down the z axis from (0, 1000) toward the origin.
    static void rollBall(int32_t speed) {
        ballAt(0, 1000);
        Ball.fixedPos[0] = 0, Ball.fixedPos[1] = 0, Ball.fixedPos[2] = 1000 << 16;
        const int32_t to[3] = {0, 0, 0};
        BALL_initiateMotionRolling(nullptr, to, 400, 0);
        Ball.speedXZ = speed << 16;
    }
    // The receiver in his reception, ready now, trapping at trapTick.
    void receive(int32_t task, const char *trap, int32_t trapTick, int32_t mirror = 0, int32_t skip = 0) {
        PLAYERTASK_end_task(receiver());
        RECEIVESTATE *st = PLANB_state(receiver());
        st->readyTick = GameTime.ticks;
        st->trapMirror = mirror;
        st->trapStartTick = skip;
        PLAYERTASK_setTask(receiver(), task, 0, 0, trapTick, ANIMSEQUENCE_getSequenceIDFromName(trap));
    }
    void run() { receiver()->handler(receiver()); }
};

// The ball's touch tick of "B_FT_TP_ST_0_0" is 12 and its touch 20 from
// the feet: the receiver stands `away` from the ball's forecast at tick 12,
// on its line, so that it passes away - 20 farther than his touch point.
TEST_F(Receive, AStandingReceiverRunsAtALowBallPassingFarFromHim) {
    enum Who { COMPUTER, STICK, NOSTICK };
    struct Row {
        const char *why;
        Who who;
        int32_t speed, away, stickOff, peak;
        bool runs;
    } rows[] = {
        {"48 farther: waits", COMPUTER, 9, 68, 0, 0, false},
        {"49 farther: runs", COMPUTER, 9, 69, 0, 0, true},
        {"too fast for the computer's wish", COMPUTER, 11, 69, 0, 0, false},
        {"a higher ball is trapped where planned", COMPUTER, 9, 90, 0, 32, false},
        {"the human's stick at the ball", STICK, 20, 69, 0, 0, true},
        {"the stick 127 off the ball", STICK, 20, 69, 127, 0, true},
        {"the stick 128 off the ball", STICK, 20, 69, 128, 0, false},
        {"an idle stick asks at 7", NOSTICK, 8, 69, 0, 0, false},
        {"an idle stick, a ball at 7", NOSTICK, 7, 69, 0, 0, true},
    };
    for (const Row &r : rows) {
        reset();
        rollBall(r.speed);
        Ball.peakHeight = r.peak;
        int32_t f[3];
        ASSERT_EQ(BALL_forecastPosition(12, 0, f), 2);
        ASSERT_EQ(f[0], 0);
        place(receiver(), 0, f[2] - r.away);
        AIPAD_init();
        if (r.who != COMPUTER) {
            AIPAD *pad = AIPAD_getPad(0);
            pad->player = receiver();
            receiver()->pad = pad;
            pad->magnitude = r.who == STICK ? 127 : 0;
            pad->angle = r.stickOff;
        }
        receive(TASK_RECEIVEGROUND, "B_FT_TP_ST_0_0", GameTime.ticks + 200);
        run();
        EXPECT_EQ(receiver()->task, TASK_RECEIVEGROUND) << r.why;
        EXPECT_EQ(receiver()->taskStep, r.runs ? 3 : 2) << r.why;
        receiver()->pad = nullptr;
    }
}

TEST_F(Receive, TheRunnerTakesTheBallWithTheMovingTrapOnlyWithin32) {
    rollBall(9);
    int32_t f[3];
    ASSERT_EQ(BALL_forecastPosition(10, 0, f), 2);  // the moving trap's touch tick
    place(receiver(), 0, f[2] - 69);
    receive(TASK_RECEIVEGROUND, "B_FT_TP_ST_0_0", GameTime.ticks + 200);
    run();
    ASSERT_EQ(receiver()->taskStep, 3);
    // His touch point 36 ahead stays 33 short of the forecast: he runs on.
    for (int32_t n = 0; n < 5; ++n) {
        ++GameTime.ticks;
        run();
        ASSERT_EQ(receiver()->task, TASK_RECEIVEGROUND) << n;
    }
    place(receiver(), 0, f[2] - 60);
    run();
    EXPECT_EQ(receiver()->task, TASK_DRIBBLE);
    EXPECT_EQ(playing(receiver()), "B_FT_TP_MV_0R_0");
}

TEST_F(Receive, ANewFlightEndsTheRunAtOnce) {
    rollBall(9);
    int32_t f[3];
    ASSERT_EQ(BALL_forecastPosition(12, 0, f), 2);
    place(receiver(), 0, f[2] - 69);
    receive(TASK_RECEIVEGROUND, "B_FT_TP_ST_0_0", GameTime.ticks + 200);
    run();
    ASSERT_EQ(receiver()->taskStep, 3);
    ++Ball.motionCount;
    run();
    EXPECT_EQ(receiver()->task, TASK_DEFAULT);
}

TEST_F(Receive, BothReceptionsTrapAtTheirTickOrGiveUpOnANewFlight) {
    for (int32_t task : {TASK_RECEIVEGROUND, TASK_RECEIVERUNNING}) {
        for (bool touched : {false, true}) {
            reset();
            place(receiver(), 0, 0, 0);
            ballAt(0, 400);
            Ball.peakHeight = 60;  // a high ball: no run at it
            receive(task, "B_FT_TP_MV_0L_0", GameTime.ticks + 2, 1, 3);
            run();
            EXPECT_EQ(Ball.nextPossessor, receiver());
            ++GameTime.ticks;
            if (touched) ++Ball.motionCount;
            run();
            if (touched) {
                EXPECT_EQ(receiver()->task, TASK_DEFAULT) << task;
                continue;
            }
            EXPECT_EQ(receiver()->task, task);
            ++GameTime.ticks;
            run();
            EXPECT_EQ(receiver()->task, TASK_DRIBBLE) << task;
            EXPECT_EQ(playing(receiver()), "B_FT_TP_MV_0L_0") << task;
            EXPECT_EQ(receiver()->actor->mirrored, 1) << task;
            EXPECT_EQ(receiver()->actor->seqTime, 3) << task;
        }
    }
}

TEST_F(Receive, TheShieldRunLastsItsTicksAlongItsDirection) {
    for (int32_t ticks : {1, 3}) {
        reset();
        place(receiver(), 100, 200, 0);
        PLAYERTASK_setTask(receiver(), 54, 0, 0, ticks, 256);
        for (int32_t n = 1; n <= ticks; ++n) {
            run();
            const int32_t *dest = _ACTOR_getPrimaryDest__X(receiver()->actor);
            if (n == 1 && ticks > 1) {
                EXPECT_EQ(dest[0], 1700);
                EXPECT_EQ(dest[2], 200);
            }
            EXPECT_EQ(receiver()->task, n == ticks ? TASK_POSITION : 54) << ticks << " " << n;
        }
    }
}

}  // namespace
