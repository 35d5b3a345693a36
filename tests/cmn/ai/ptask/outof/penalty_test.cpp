// The penalty taker's task: side 0 takes a penalty at the goal z = +2760
// (the spot at z = 2184) against side 1's keeper; the demo's penalty kicks
// ("PK_<foot>_<way>", type 3) meet the ball at tick 10.
#include "cmn/src/ai/ptask/outof/penalty.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cmn/src/ai/goalie/goaliedata.h"
#include "cmn/src/ai/pad/aictl.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/kickhooks.h"
#include "cmn/src/ai/ptask/outof/penaltyaim.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/ctl/balltarget.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/mathematics/planar.h"
#include "tests/cmn/ai/ptask/outof/taskticker.h"
#include "core/intmath.h"
#include "tools/lib/demoanimlist.h"

namespace {

using taskticker::sent;

int32_t demoId(const char *name) {
    static const ANIMLIST list = DEMOANIMLIST_list();
    for (size_t i = 0; i < list.seqs.size(); ++i)
        if (list.seqs[i].name == name) return static_cast<int32_t>(i);
    return -1;
}

// The payload of event 106. onKick copies sizeof gKick raw bytes into it, so the order and size of
// the fields must stay the same as the sender's.
struct KICKEVENT {
    PLAYER *taker;
    int32_t spare, code, value;
};
KICKEVENT gKick;
int32_t onKick(int32_t, void *payload) {
    std::memcpy(&gKick, payload, sizeof gKick);
    return 0;
}

std::vector<int32_t> gVibrations;  // ticks
void onVibrate(int32_t, int32_t strength, int32_t, int32_t time) {
    if (strength == 3 && time == 10) gVibrations.push_back(GameTime.ticks);
}

constexpr int32_t SPOT_Z = 2760 - 576;

// The taker is player 9 of side 0, the keeper player 0 of side 1 on his goal line. Tests start the
// task with give() and run it with tick() or until(); some skip ahead by writing taskStep and the
// task's data directly.
class Penalty : public MatchFixture {
protected:
    PLAYER *taker = nullptr;
    PLAYER *keeper = nullptr;

    void SetUp() override {
        MatchFixture::SetUp();
        // listen() calls EVENTMGR_init, so onKick is registered after it.
        taskticker::listen({28, 64, 65, 111, 112});
        EVENTMGR_registerEvent(106, 0, onKick);
        gKick = KICKEVENT{};
        AIPAD_init();
        AIPAD_setVibrationCallback(onVibrate);
        gVibrations.clear();
        GOALIEDATA_Init();
        AICTL_initSpecialShot(0);
        AICTL_initSpecialShot(1);
        g_BallKickTarget = BALLKICKTARGET{};
        outfieldInOwnRows();
        VAR_setInt("FLAMBOYANT_MAX_CATCH_SPEED", 30);
        Game.state = Game.restartState = GAMESTATE_PENALTY;
        GameTime.ticks = 1000;
        GameTime.periodIndex = 1;  // not critical
        taker = player(0, 9);
        keeper = player(1, 0);
        place(keeper, 0, 2760, 512);
        // While the keeper carries this flag the taker stays in stage 4; a test clears it to let
        // the kick go on.
        keeper->flags |= PLAYERFLAG_WAITRESTART;
        spotAt(0, SPOT_Z);
    }
    void TearDown() override {
        EVENTMGR_purge();
        MatchFixture::TearDown();
    }

    static void spotAt(int32_t x, int32_t z) {
        Ball.restartPos[0] = x, Ball.restartPos[1] = 0, Ball.restartPos[2] = z;
        ballAt(x, z);
    }

    // Task 15 is the penalty in a match, 16 the shoot-out kick. Stage 0 runs inside setTask, so
    // whatever it reads must be set before this call.
    void give(int32_t task = 15) { PLAYERTASK_setTask(taker, task, 1, 0, 0, 0); }

    // The clock, the animation and the task timer move on before the handler runs, so it sees the
    // new tick's values. Once the strike has given the taker another task, no handler is called.
    void tick() {
        ++GameTime.ticks;
        ACTOR_advanceTimer(0x10000);
        _ACTOR_update__X(taker->actor, 1);
        ++taker->taskTimer;
        if (taker->handler && (taker->task == 15 || taker->task == 16)) taker->handler(taker);
    }
    // Ticks until the stage is reached (at most limit): the ticks run, -1
    // when it is not reached.
    int32_t until(int32_t stage, int32_t limit) {
        for (int32_t n = 1; n <= limit; ++n) {
            tick();
            if (taker->taskStep == stage) return n;
        }
        return -1;
    }
    void human(PLAYER *p, int32_t padIndex = 0) {
        AIPAD *pad = AIPAD_getPad(padIndex);
        p->pad = pad;
        pad->player = p;
        ++Team[p->team].humanCount;
    }
    // The choice lies in the taker's taskLocal bytes. The reference goes straight to them, so a
    // value written here is what the handler reads on its next tick.
    PENALTYCHOICE &choice() { return *reinterpret_cast<PENALTYCHOICE *>(taker->taskLocal); }
};

TEST_F(Penalty, AComputerTakerShoots61TicksAfterTheKeeperIsReady) {
    give();
    // Stage 0 ran at once: behind the ball with it at his feet.
    EXPECT_EQ(taker->taskStep, 1);
    EXPECT_EQ(Game.setPieceTaker, taker);
    EXPECT_EQ(Game.penaltyTaker, taker);
    EXPECT_EQ(Ball.possessor, taker);
    EXPECT_EQ(choice().quadrant, -1);
    EXPECT_EQ(Game.lookAtTarget, taker->actor->pos);
    EXPECT_EQ(until(3, 3), 2);
    EXPECT_EQ(sent()[28], 1);
    // Settles for 60 ticks, then waits for the keeper.
    EXPECT_EQ(until(4, 100), 60);
    EXPECT_EQ(sent()[111], 1);
    EXPECT_FALSE(taker->flags & PLAYERFLAG_WAITRESTART);
    EXPECT_EQ(taker->taskParam1, GameTime.ticks + 1800);
    EXPECT_EQ(until(5, 30), -1);
    keeper->flags &= ~PLAYERFLAG_WAITRESTART;
    EXPECT_EQ(until(5, 1), 1);
    EXPECT_EQ(Game.setPieceHold, 1);
    // The choice and the aim in one tick, 61 ticks on.
    EXPECT_EQ(until(7, 100), 61);
    EXPECT_EQ(Game.setPieceHold, 0);
    EXPECT_GE(choice().quadrant, 0);
    EXPECT_EQ(g_FreeKickData.aim[2], 2760);
    const int32_t *aim = g_FreeKickData.aim;
    // The direction is the angle from the ball to the aim point, not from the taker, who stands to
    // one side.
    EXPECT_EQ(g_FreeKickData.kickDirection, intatan(aim[0] - Ball.pos[0], aim[2] - Ball.pos[2]));
    // The kick sequence, then the strike at its contact tick.
    EXPECT_EQ(until(8, 1), 1);
    ASSERT_NE(g_FreeKickData.kickSequence, nullptr);
    EXPECT_EQ(taker->actor->sequence, g_FreeKickData.kickSequence);
    // Here taskParam1 is no longer the deadline of stage 4 but the absolute tick of the strike:
    // now plus the contact time of the sequence.
    EXPECT_EQ(taker->taskParam1, GameTime.ticks + ANIMSEQUENCE_getBallContactTime(g_FreeKickData.kickSequence));
    int32_t n = 0;
    while (taker->task == 15 && n < 40) tick(), ++n;
    EXPECT_EQ(n, ANIMSEQUENCE_getBallContactTime(g_FreeKickData.kickSequence));
    EXPECT_EQ(sent()[64], 1);
    EXPECT_EQ(sent()[65], 0);
    EXPECT_EQ(sent()[112], 1);
    EXPECT_EQ(gKick.taker, taker);
    EXPECT_EQ(gKick.code, 4);
    EXPECT_NE(Ball.possessor, taker);
}

TEST_F(Penalty, AHumanWhoDoesNothingShootsAtHisDeadlineUnlessPractising) {
    for (bool practice : {false, true}) {
        TearDown();
        SetUp();
        SCOPED_TRACE(practice);
        if (practice) OPTIONS_getCurrActiveOptions()->DerivedPlayMode = PLAYMODE_PRACTICE;
        human(taker);
        keeper->flags &= ~PLAYERFLAG_WAITRESTART;
        give();
        ASSERT_GT(until(5, 100), 0);
        // The limit of deadline + 5 ends the loop in practice mode, where the stage stays 5.
        // Otherwise the shot comes on the first tick past the deadline.
        const int32_t deadline = taker->taskParam1;
        while (GameTime.ticks < deadline + 5 && taker->taskStep == 5) tick();
        if (practice) {
            EXPECT_EQ(taker->taskStep, 5);
            continue;
        }
        EXPECT_EQ(taker->taskStep, 7);
        EXPECT_EQ(GameTime.ticks, deadline + 1);
    }
}

TEST_F(Penalty, TheTakerStands224BackAnd48AsideByHisFoot) {
    // Offsets are from the ball and change sign with the end. Foot 0 at x = 100, z = 2184 puts the
    // taker at 148, 1960; at the other end he stands at 52, -1960. Foot 2 is handled like foot 1.
    const struct {
        int32_t z;
        uint8_t foot;
        int32_t dx, dz, footFlag;
    } rows[] = {
        {SPOT_Z, 0, 48, -224, 1}, {SPOT_Z, 1, -48, -224, 0}, {SPOT_Z, 2, -48, -224, 0},
        {-SPOT_Z, 0, -48, 224, 1}, {-SPOT_Z, 1, 48, 224, 0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.z << " " << int(r.foot));
        records[0][9].foot = r.foot;
        spotAt(100, r.z);
        give();
        EXPECT_EQ(taker->actor->x, 100 + r.dx);
        EXPECT_EQ(taker->actor->z, r.z + r.dz);
        EXPECT_EQ(g_FreeKickData.footFlag, r.footFlag);
        EXPECT_TRUE(taker->flags & PLAYERFLAG_WAITRESTART);
        PLAYERTASK_end_task(taker);
    }
}

TEST_F(Penalty, TheStrikeBySpeedAndAllowedGoal) {
    // The kick value rises with the power class, 56, 68 or 100, and from class 2 up the flight is
    // also marked as one the keeper leaves alone.
    const struct {
        int32_t power, value;
        bool allowed;
    } rows[] = {{0, 56, false}, {1, 68, false}, {2, 68, true}, {3, 68, true}, {4, 100, true}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.power);
        GOALIEDATA_Init();
        give();
        choice().power = r.power;
        g_FreeKickData.aim[0] = 100, g_FreeKickData.aim[1] = 64, g_FreeKickData.aim[2] = 2760;
        // Jumps straight to the strike stage, due two ticks ahead: the first tick falls one short
        // and the second reaches it. The aim and the power set above stand in for the skipped
        // stages.
        taker->taskStep = 8;
        taker->taskParam1 = GameTime.ticks + 2;
        tick();
        EXPECT_EQ(taker->task, 15);  // not yet
        tick();
        EXPECT_NE(taker->task, 15);
        EXPECT_EQ(gKick.value, r.value);
        // The keeper's adjustment takes the allowance up: he leaves this
        // flight alone.
        EXPECT_EQ(GOALIEDATA_GetUntouchableTrajectory(keeper) == Ball.motionCount, r.allowed);
    }
    // A shoot-out kick sends the shoot-out's back-in-play event.
    Game.state = Game.restartState = GAMESTATE_SHOOTOUT;
    give(16);
    taker->taskStep = 8;
    // The strike is due now, so the next tick is already one past it, and the kick still goes.
    // Event 65 is counted over the whole test, so 1 also shows that the five match kicks sent
    // none.
    taker->taskParam1 = GameTime.ticks;
    tick();
    EXPECT_EQ(sent()[65], 1);
}

TEST_F(Penalty, TheSideWithoutShotPowerGetsAPenaltyShotAndACriticalOnePulses) {
    human(taker);
    AICTL_setShotPower(0, 0);
    GameTime.periodIndex = 0;
    GameTime.periodSecs = 100;
    GameTime.clockSecs = 90;  // late in the first period, the score level
    ASSERT_TRUE(GAME_penaltyIsCritical(taker));
    give();
    EXPECT_EQ(AICTL_getShotType(0), 4);
    EXPECT_EQ(AICTL_getShotPower(0), 1);
    const int32_t start = GameTime.ticks;
    for (int32_t n = 0; n < 120; ++n) tick();
    // The pulses come 50 ticks apart, so 120 ticks hold two of them.
    EXPECT_EQ(gVibrations, (std::vector<int32_t>{start + 49, start + 99}));
}

TEST_F(Penalty, TheShootOutPadIsTakenOnlyWhenItNamesOneOfTheSidesPads) {
    // Pad 1 belongs to the taker's own side. 9 and 0xFFFFFFFF name no pad handed out here and 2 is
    // the other side's, so those rows leave him with pad 0, first given to team-mate 2.
    const struct {
        uint32_t index;
        int32_t pad;  // the pad the taker ends with
    } rows[] = {{1, 1}, {9, 0}, {0xFFFFFFFFu, 0}, {2, 0}};
    for (const auto &r : rows) {
        TearDown();
        SetUp();
        SCOPED_TRACE(r.index);
        Game.state = Game.restartState = GAMESTATE_SHOOTOUT;
        human(player(0, 2), 0);
        human(player(0, 5), 1);
        human(player(1, 4), 2);  // the other side's
        // The taker came with pad 1 when the record names it.
        if (r.index == 1) PLAYER_movepad(player(0, 5), taker, 0);
        // Set before give(), as stage 0 already chooses the pad.
        AIstats.shootOut.current[0] = r.index;
        give(16);
        ASSERT_NE(taker->pad, nullptr);
        EXPECT_EQ(AIPAD_getID(taker->pad), r.pad);
        EXPECT_EQ(AIPAD_getPad(2)->player, player(1, 4));
    }
}

TEST_F(Penalty, TheKickSequenceFitsTheKickDirection) {
    ballAt(0, SPOT_Z);
    place(taker, 0, SPOT_Z - 224);  // straight behind the ball: angle 0 to it
    // Offsets count 1024 to the circle. At 300 from straight no PK sequence is near enough, so the
    // general shot is used; a corner falls back to a sequence of its own.
    const struct {
        const char *what;
        uint8_t foot;
        int32_t offset;  // of the kick direction from the straight kick
        float curl;
        int32_t state;
        const char *expected;
    } rows[] = {
        {"straight", 0, 0, 0.0f, GAMESTATE_PENALTY, "PK_R_STRAIGHT"},
        {"to the left", 0, -90, 0.0f, GAMESTATE_PENALTY, "PK_R_LEFT"},
        {"to the right, left foot", 1, 110, 0.0f, GAMESTATE_PENALTY, "PK_L_RIGHT"},
        {"across the zero direction", 0, -4, 0.0f, GAMESTATE_PENALTY, "PK_R_STRAIGHT"},
        {"curled", 0, 0, 0.4f, GAMESTATE_PENALTY, "PK_R_CURL"},
        {"curled by a left foot the other way", 1, 0, -0.4f, GAMESTATE_PENALTY, "PK_L_CURL"},
        {"nothing within 85", 0, 300, 0.0f, GAMESTATE_PENALTY, "HI_SHOT_FWD"},
        {"a corner has its own fallback", 0, 0, 0.0f, GAMESTATE_CORNER, "FK_SHORTSHOT_A2"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        records[0][9].foot = r.foot;
        g_FreeKickData.footFlag = r.foot ? 0 : 1;
        g_FreeKickData.kickType = 1;
        g_BallKickTarget.curl = r.curl;
        Game.state = r.state;
        const ANIMSEQUENCE *straight = ANIMSEQUENCE_getSequence(demoId(r.foot ? "PK_L_STRAIGHT" : "PK_R_STRAIGHT"));
        const int32_t a = PENALTYKICK_approachAngle(taker, straight);
        // The approach angle is taken out, so that offset 0 is a dead straight kick for this
        // foot's sequence; the mask wraps into 0..1023. With an approach angle of 0, an offset of
        // -4 becomes 1020, which must still count as 4 from straight.
        g_FreeKickData.kickDirection = (r.offset - a) & 1023;
        const ANIMSEQUENCE *s = PLAYER_getAnimForFreeKick_Taker(taker);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->id, demoId(r.expected));
    }
}

}  // namespace
