// The free-kick, corner and goal-kick taker.  Side 0 attacks the goal at
// z = +2760 on the regulation pitch; shot range is 30 yards (1440) and
// free-kick range 40 (1920) from the goal line.  The demo's kicks meet the
// ball 30 ticks in.
#include "cmn/src/ai/ptask/outof/freekick.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/goalie/goaliedata.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/outof/restartanim.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/ttact/restart.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/ctl/accumeter.h"
#include "cmn/src/ctl/balltarget.h"
#include "cmn/src/mathematics/aimath.h"
#include "tests/cmn/ai/ptask/outof/taskticker.h"

namespace {

using taskticker::sent;
using taskticker::tick;

// The payloads of the free-kick record events, by id.
std::vector<std::pair<int32_t, FREEKICKEVENT>> &payloads() {
    // One list shared by the whole program and created on first use, so SetUp has to empty it
    // before each test.
    static std::vector<std::pair<int32_t, FREEKICKEVENT>> p;
    return p;
}
int32_t keep(int32_t id, void *payload) {
    FREEKICKEVENT e{};
    // Copies a full FREEKICKEVENT whatever the id, so it may only be registered for events that
    // carry that record.
    std::memcpy(&e, payload, sizeof e);
    payloads().push_back({id, e});
    return 0;
}

// Takes the set-piece taker through tasks 13 and 14 and also calls their helpers directly. From
// set-up at step 4 the computer goes on to step 7, while a human waits in step 6 for his choice;
// both then pass 10 and 11 to the run-up, at step 14 for a shot or 18 for a ground pass, and reach
// 22 as the ball is struck. The tick after that runs the clean-up and ends the task. Choices and
// results travel in g_FreeKickData and g_BallKickTarget, which SetUp clears.
class FreeKick : public MatchFixture {
protected:
    PLAYER *taker = nullptr;
    PLAYER *keeper = nullptr;

    void SetUp() override {
        MatchFixture::SetUp();
        // These events are only counted, through sent(); the four registered below are kept with
        // their payloads.
        taskticker::listen({24, 64, 115, 116, 121});
        payloads().clear();
        for (int32_t id : {106, 117, 118, 120}) EVENTMGR_registerEvent(id, 0, keep);
        AIPAD_init();
        outfieldInOwnRows();
        VAR_setInt("FK_MAX_SHOT_RANGE", 30);
        VAR_setInt("FK_MAX_RANGE", 40);
        VAR_setInt("MAX_FREEKICK_DIST", 40);
        VAR_setInt("INDICATOR_FREEKICK_FADEIN", 60);
        taker = player(0, 8);
        keeper = player(1, 0);
        place(keeper, 0, 2740, 512);
        g_FreeKickData = FREEKICKDATA{};
        g_BallKickTarget = BALLKICKTARGET{};
        // A fixed seed makes the computer's choices the same on each run.
        seedsimrand(7);
        GameTime.ticks = 1000;
    }
    void TearDown() override {
        EVENTMGR_purge();
        MatchFixture::TearDown();
    }

    void restart(int32_t state, int32_t x, int32_t z) {
        Game.state = Game.restartState = state;
        Ball.restartPos[0] = x;
        Ball.restartPos[1] = 0;
        Ball.restartPos[2] = z;
        ballAt(x, z);
        // This is the +z goal whatever end the side has, so a test for the other end must change
        // it after calling restart().
        g_FreeKickData.goalMiddle[2] = Field.halfLength;
    }
    // Pad and player must point at each other, and the side must count a human, for the taker to
    // be treated as one.
    void human() {
        AIPAD *pad = AIPAD_getPad(0);
        taker->pad = pad;
        pad->player = taker;
        Team[0].humanCount = 1;
    }
    // Ticks until the step is reached (at most limit); -1 when it is not.
    int32_t until(int32_t step, int32_t limit) {
        // Ticks before it looks, so a step already reached at the call is not noticed and the
        // smallest answer is 1; until(7, 1) == 1 means the very next tick gets there.
        for (int32_t n = 1; n <= limit; ++n) {
            tick({taker});
            if (taker->taskStep == step) return n;
        }
        return -1;
    }
    static int32_t seqOf(const char *name) { return RESTART_seqId(name); }
};

TEST_F(FreeKick, AComputerShootsFromTwelveHundredAndTheCleanUpAnnouncesIt) {
    // 1200 from the goal line is inside the 1440 of shot range and the last distance at which the
    // computer shoots; a unit further out it plays a pass or a cross.
    restart(GAMESTATE_FREEKICK, 300, 2760 - 1200);
    PLAYERTASK_setTask(taker, 14, 1, 0, 0, 0);
    // Set up at once: beside the ball, holding it, the aim on the goal.
    EXPECT_EQ(taker->taskStep, 4);
    EXPECT_EQ(Ball.possessor, taker);
    EXPECT_EQ(Game.setPieceTaker, taker);
    EXPECT_EQ(g_FreeKickData.aim[2], 2760);
    EXPECT_EQ(g_FreeKickData.notAShot, 0);
    // The clock flag is held from set-up until step 11, when the kick is on its way.
    EXPECT_TRUE(GameTime.flags & GAMETIME_HELD);
    EXPECT_EQ(until(7, 1), 1);
    EXPECT_EQ(sent()[115], 1);
    EXPECT_EQ(Game.setPieceHold, 1);
    EXPECT_EQ(GameTime.freeKickCountdown, 10);
    EXPECT_EQ(until(10, 200), 90);  // the computer thinks for 90 ticks
    EXPECT_EQ(g_FreeKickData.kickType, FKTYPE_SHOT);
    EXPECT_FLOAT_EQ(g_BallKickTarget.curl, -0.6f);  // from the right, bent back
    EXPECT_FLOAT_EQ(g_BallKickTarget.height, 0.8f);
    // A radius below the bar, so that the whole ball passes under it.
    EXPECT_EQ(g_FreeKickData.aim[1], Field.goalHeight - Ball.radius);
    EXPECT_EQ(until(11, 1), 1);
    EXPECT_EQ(sent()[116], 1);
    EXPECT_FALSE(GameTime.flags & GAMETIME_HELD);
    ASSERT_NE(g_FreeKickData.kickSequence, nullptr);
    EXPECT_EQ(until(14, 100), 30);
    // taskParam1 holds the tick of contact. If step 14 comes at tick T, that is T + 30; the ticks
    // below add 1, 1 and 29, so the ball leaves at T + 31.
    EXPECT_EQ(taker->taskParam1, GAMETIME_getTimer() + 30);
    EXPECT_EQ(taker->actor->sequence->id, g_FreeKickData.kickSequence->id);
    // The runners go 100 ticks before the kick; the ball leaves on the tick
    // after the contact tick.
    EXPECT_EQ(until(15, 1), 1);
    tick({taker});
    EXPECT_EQ(gFreeKickIsBeingTakenStartRunningNow, 1);
    EXPECT_EQ(until(22, 100), 29);
    EXPECT_EQ(Ball.kickKind, 4u);
    // No wall: the crossing tick is the kick tick less one.
    EXPECT_EQ(g_FreeKickData.wallCrossingTick, taker->taskParam1 - 1);
    tick({taker});
    EXPECT_NE(taker->task, 14);
    EXPECT_EQ(GameTime.freeKickCountdown, 30);
    EXPECT_EQ(gFreeKickIsBeingTakenStartRunningNow, 0);
    EXPECT_EQ(sent()[24], 1);
    EXPECT_EQ(sent()[64], 1);
    // The clean-up sends two records in order: first the one for the kind of restart, then 106 for
    // the kick itself.
    ASSERT_EQ(payloads().size(), 2u);
    EXPECT_EQ(payloads()[0].first, 117);
    EXPECT_EQ(payloads()[0].second.restartValue, 50);
    EXPECT_EQ(payloads()[1].first, 106);
    EXPECT_EQ(payloads()[1].second.taker, taker);
    EXPECT_EQ(payloads()[1].second.kickCode, 4);
}

TEST_F(FreeKick, AHumanPlaysACornerShortAlongTheGround) {
    human();
    restart(GAMESTATE_CORNER, 1776, 2760);
    PLAYERTASK_setTask(taker, 13, 1, 0, 0, 0);
    EXPECT_EQ(g_FreeKickData.notAShot, 1);  // no shot from a corner
    // A human taker stops in step 6, where the computer would have gone to step 7.
    EXPECT_EQ(until(6, 1), 1);
    EXPECT_EQ(sent()[115], 0);  // the record goes out at free kicks only
    // Waiting alone must not move him on; step 6 lasts until a kick type is set.
    for (int32_t n = 0; n < 20; ++n) tick({taker});
    EXPECT_EQ(taker->taskStep, 6);
    g_FreeKickData.kickType = FKTYPE_GROUND;  // the human's choice
    EXPECT_EQ(until(10, 1), 1);
    EXPECT_EQ(until(11, 1), 1);
    ASSERT_NE(g_FreeKickData.kickSequence, nullptr);
    EXPECT_EQ(g_FreeKickData.kickSequence->id, seqOf("FK_SHORTPASS_A1"));
    // A ground pass has its own run-up step, 18 in place of 14.
    EXPECT_EQ(until(18, 100), 30);
    // His place is read here because the aim is worked out from where he stands, not from the
    // corner spot. Standing at (1776, 2760) he would aim near (710, 2622).
    const int32_t at[3] = {taker->actor->pos[0], 0, taker->actor->pos[2]};
    EXPECT_EQ(until(22, 100), 31);
    // Toward (0.4 x, 0.95 z) of where the taker stands as he kicks.
    EXPECT_NEAR(g_FreeKickData.aim[0], 0.4 * at[0], 8);
    EXPECT_NEAR(g_FreeKickData.aim[2], 0.95 * at[2], 8);
    EXPECT_NE(Game.receiver, nullptr);
    tick({taker});
    EXPECT_NE(taker->task, 13);
    ASSERT_EQ(payloads().size(), 2u);
    EXPECT_EQ(payloads()[0].first, 118);
    EXPECT_EQ(payloads()[0].second.restartValue, 75);
    EXPECT_EQ(payloads()[1].second.kickCode, 2);
}

TEST_F(FreeKick, TheTaskEndsWhenPlayStopsOrTheSubstitutionsAreCalled) {
    const struct {
        int32_t state;
        uint32_t flags;
        bool ends;
    } cases[] = {
        {GAMESTATE_FREEKICK, 0, false},
        {GAMESTATE_INPLAY, 0, false},
        {GAMESTATE_STOPPED, 0, true},
        {GAMESTATE_FREEKICK, GAMEFLAG_SUBS, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.state);
        restart(GAMESTATE_FREEKICK, 0, 1800);
        // Cleared because the last row's substitution flag would otherwise end the next task
        // started.
        Game.flags = 0;
        PLAYERTASK_setTask(taker, 14, 1, 0, 0, 0);
        ASSERT_EQ(taker->task, 14);
        // Changed only after the task has started, so the row tests the check made on each tick.
        // Going in play does not end the task, but a stop does.
        Game.state = c.state;
        Game.flags = c.flags;
        tick({taker});
        EXPECT_EQ(taker->task != 14, c.ends);
    }
}

TEST_F(FreeKick, TheCleanUpNamesTheRestartKind) {
    const struct {
        int32_t state, type, event, value, code;
    } cases[] = {
        {GAMESTATE_CORNER, FKTYPE_LOFTED, 118, 75, 1},
        {GAMESTATE_GOALKICK, FKTYPE_GROUND, 120, 99, 2},
        {GAMESTATE_FREEKICK, FKTYPE_NONE, 117, 50, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.state);
        payloads().clear();
        Game.state = c.state;
        g_FreeKickData.kickType = c.type;
        // Called without a kick, so the records depend on the state and the kick type alone: the
        // state picks the event and its value, the type the code, with -1 when no type was chosen.
        FREEKICK_cleanup(taker);
        ASSERT_EQ(payloads().size(), 2u);
        EXPECT_EQ(payloads()[0].first, c.event);
        EXPECT_EQ(payloads()[0].second.restartValue, c.value);
        EXPECT_EQ(payloads()[1].second.kickCode, c.code);
    }
}

TEST_F(FreeKick, JustOutsideTwelveHundredTheComputerCrossesTwoTimesInThree) {
    // One unit beyond the 1200 at which the computer still shoots.
    restart(GAMESTATE_FREEKICK, 300, 2760 - 1201);
    int32_t crosses = 0;
    for (int32_t i = 0; i < 60; ++i) {
        // Cleared so that the last round's choice cannot pass for this one's.
        g_FreeKickData.kickType = 0;
        uint32_t saved[6];
        // The state is saved, one draw read ahead and the state put back, so the function below
        // meets that same draw first.
        simrand_getState(saved);
        const uint32_t first = simrand();
        std::memcpy(simseed, saved, sizeof saved);
        _FREEKICK_getCPUTarget(taker);
        // Remainders 1 and 2 give a cross, 0 a ground pass: a draw of 7 crosses, 9 stays low.
        EXPECT_EQ(g_FreeKickData.kickType, first % 3 != 0 ? FKTYPE_LOFTED : FKTYPE_GROUND);
        EXPECT_EQ(g_FreeKickData.notAShot, 1);
        crosses += g_FreeKickData.kickType == FKTYPE_LOFTED;
    }
    // Two thirds of 60 is 40; the bounds leave room on both sides.
    EXPECT_GT(crosses, 30);
    EXPECT_LT(crosses, 50);
}

TEST_F(FreeKick, AHumanWhoNeverChoosesIsPromptedEvery480Ticks) {
    human();
    // 1700 out is beyond shot range (1440) but within free-kick range (1920), and the target is
    // still shown.
    restart(GAMESTATE_FREEKICK, 0, 2760 - 1700);
    PLAYERTASK_setTask(taker, 14, 1, 0, 0, 0);
    EXPECT_EQ(until(6, 1), 1);
    EXPECT_EQ(g_FreeKickData.targetVisible, 1);
    for (int32_t n = 0; n < 1000; ++n) tick({taker});
    EXPECT_EQ(taker->taskStep, 6);
    // Prompts fall at 480 and 960 ticks, and the timer starts over at each, which leaves 40 after
    // 1000.
    EXPECT_EQ(sent()[121], 2);
    EXPECT_EQ(g_FreeKickData.promptTimer, 1000 - 960);
}

TEST_F(FreeKick, TheCursorMovesTheAimWithinItsLimits) {
    const int32_t bar = Field.goalHeight, line = 2760;
    // A cursor value of 1 moves the aim 128 units, so 0.5 gives 64 and 0.3 gives 38. Then the
    // limits apply: 3.0 would give 384 but stops at the post, 192, and 1000 + 128 stops at the box
    // edge, 1056. An aim brought down to the ground moves in z instead and is no longer a shot. At
    // the other end the same cursor movement changes x the opposite way.
    const struct {
        const char *what;
        int32_t restartZ, end;
        int32_t aim[3];
        float dx, dy;
        int32_t want[3], notAShot;
    } cases[] = {
        {"at goal, across", 1800, 0, {0, 64, line}, 0.5f, 0.0f, {64, 64, line}, 0},
        {"at goal, past the post", 1800, 0, {0, 64, line}, 3.0f, 0.0f, {192, 64, line}, 0},
        {"up under the bar", 1800, 0, {0, 64, line}, 0.0f, 0.3f, {0, 64 + 38, line}, 0},
        {"up over the bar", 1800, 0, {0, 64, line}, 0.0f, 2.0f, {0, bar, line}, 0},
        {"the other end", -1800, 1, {0, 64, -line}, 0.5f, 0.0f, {-64, 64, -line}, 0},
        {"down to the ground", 1800, 0, {0, 0, line}, 0.0f, -1.0f, {0, 0, line - 128}, 1},
        {"low, kept in the box", 1800, 0, {0, 0, line}, 0.0f, -10.0f, {0, 0, line - 864}, 1},
        {"low, wide of the box", 1800, 0, {1000, 0, line}, 1.0f, -1.0f, {1056, 0, line - 128}, 1},
        {"long range, too far out", 1000, 0, {0, 0, 2184}, 0.0f, -10.0f, {0, 0, line - 1440}, 1},
        {"long range, too near", 1000, 0, {0, 0, 2700}, 0.0f, -0.1f, {0, 0, line - 288}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Team[0].end = c.end;
        restart(GAMESTATE_FREEKICK, 0, c.restartZ);
        // Set after restart(), which has just written the +z goal.
        g_FreeKickData.goalMiddle[2] = c.end ? -line : line;
        std::memcpy(g_FreeKickData.aim, c.aim, sizeof c.aim);
        g_BallKickTarget.cursorDx = c.dx;
        g_BallKickTarget.cursorDy = c.dy;
        PLAYER_getOffensiveFreeKickTarget(taker);
        EXPECT_EQ(g_FreeKickData.aim[0], c.want[0]);
        EXPECT_EQ(g_FreeKickData.aim[1], c.want[1]);
        EXPECT_EQ(g_FreeKickData.aim[2], c.want[2]);
        EXPECT_EQ(g_FreeKickData.notAShot, c.notAShot);
    }
}

TEST_F(FreeKick, TheAnimationFollowsKindRangeCurlHeightFootAndTaker) {
    // The taker stands at x = 0, so the sign of aimX is the side he aims to. Foot flag 1 reverses
    // the sense of the curl: 0.5 bends ISF for foot 0 and OSF for foot 1. The size counts too, as
    // 0.2 for foot 0 gives OSF. Three dbId values have sequences of their own, used only when the
    // rest of the kick suits: 20010 gets his at curl 0.3 but the ordinary one at -0.3, and 20082
    // loses his at z = -2000.
    const struct {
        int32_t state, type, z, aimX;
        float curl, height;
        int32_t foot;
        uint16_t dbId;
        const char *want;
    } cases[] = {
        {GAMESTATE_CORNER, FKTYPE_LOFTED, 2760, 0, 0.5f, 0.8f, 0, 0, "FK_SHORTSHOT_A1"},
        {GAMESTATE_CORNER, FKTYPE_SHOT, 2760, 0, 0.0f, 0.0f, 1, 20010, "FK_SHORTSHOT_A1"},
        {GAMESTATE_CORNER, FKTYPE_GROUND, 2760, 0, 0.0f, 0.0f, 0, 0, "FK_SHORTPASS_A1"},
        {GAMESTATE_FREEKICK, FKTYPE_GROUND, 1800, 0, 0.0f, 0.0f, 0, 0, "FK_PASS_FWD"},
        {GAMESTATE_GOALKICK, FKTYPE_LOFTED, -2600, 0, 0.0f, 0.0f, 0, 0, "AIRBALL_ISF_LONG"},
        {GAMESTATE_FREEKICK, FKTYPE_LOFTED, 1800, 300, 0.0f, 0.0f, 0, 0, "AIRBALL_ISF_SHORT"},
        {GAMESTATE_FREEKICK, FKTYPE_LOFTED, 1800, -300, 0.0f, 0.0f, 0, 0, "AIRBALL_OSF_SHORT"},
        {GAMESTATE_FREEKICK, FKTYPE_SHOT, 1800, 100, 0.1f, 0.8f, 0, 0, "HI_SHOT_45L"},
        {GAMESTATE_FREEKICK, FKTYPE_SHOT, 1800, -100, -0.1f, 0.3f, 0, 0, "LOW_SHOT_45R"},
        {GAMESTATE_FREEKICK, FKTYPE_SHOT, 1800, 100, 0.5f, 0.3f, 0, 0, "LOW_SHOT_BEND_ISF"},
        {GAMESTATE_FREEKICK, FKTYPE_SHOT, 1800, 100, 0.5f, 0.8f, 1, 0, "HI_SHOT_BEND_OSF"},
        {GAMESTATE_FREEKICK, FKTYPE_SHOT, 1800, 100, -0.5f, 0.8f, 1, 0, "HI_SHOT_BEND_ISF"},
        {GAMESTATE_FREEKICK, FKTYPE_SHOT, 1800, 100, 0.2f, 0.3f, 0, 0, "LOW_SHOT_BEND_OSF"},
        {GAMESTATE_FREEKICK, FKTYPE_SHOT, 1800, 100, 0.3f, 0.8f, 0, 20010, "FK_ZELMOR"},
        {GAMESTATE_FREEKICK, FKTYPE_LOFTED, 1800, 100, 0.0f, 0.8f, 0, 20011, "FK_DARVEN"},
        {GAMESTATE_FREEKICK, FKTYPE_SHOT, 1800, 100, -0.3f, 0.8f, 0, 20010, "HI_SHOT_BEND_OSF"},
        {GAMESTATE_FREEKICK, FKTYPE_SHOT, 1800, 100, -0.5f, 0.3f, 1, 20082, "FK_PRUSKO"},
        {GAMESTATE_FREEKICK, FKTYPE_SHOT, -2000, 100, -0.5f, 0.3f, 1, 20082, "AIRBALL_ISF_LONG"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.want);
        restart(c.state, 0, c.z);
        g_FreeKickData.kickType = c.type;
        g_FreeKickData.footFlag = c.foot;
        g_FreeKickData.aim[0] = c.aimX;
        g_FreeKickData.aim[2] = 2760;
        g_BallKickTarget.curl = c.curl;
        g_BallKickTarget.height = c.height;
        // Written in each row, zero included, so that no row inherits the last one's special
        // taker.
        taker->dbId = c.dbId;
        const ANIMSEQUENCE *seq = _FREEKICK_findGoodAnimation(taker);
        ASSERT_NE(seq, nullptr);
        EXPECT_EQ(seq->id, seqOf(c.want));
    }
    // Straight shots from wider than the box are struck straight.
    restart(GAMESTATE_FREEKICK, 1200, 1800);
    taker->dbId = 0;
    g_BallKickTarget.curl = 0.0f;
    g_FreeKickData.kickType = FKTYPE_SHOT;
    g_BallKickTarget.height = 0.8f;
    EXPECT_EQ(_FREEKICK_findGoodAnimation(taker)->id, seqOf("HI_SHOT_FWD"));
    // Half height still takes the low sequence.
    g_BallKickTarget.height = 0.5f;
    EXPECT_EQ(_FREEKICK_findGoodAnimation(taker)->id, seqOf("LOW_SHOT_FWD"));
}

TEST_F(FreeKick, AShotTakesItsBandByDistanceAndItsKindByCurlHeightAndFoot) {
    // The first band ends at 912, so 913 is in the next. Kinds 0 to 2 are low shots and 3 to 5
    // high ones, each ordered by curl: negative, none, positive. Foot flag 1 swaps the outer two,
    // so a low shot from 1100 with curl -0.3 is kind 0 for foot 0 and kind 2 for foot 1.
    const struct {
        int32_t distance;
        float curl, height;
        int32_t foot, band, kind;
    } cases[] = {
        {800, 0.0f, 0.0f, 0, 0, 1},   {912, 0.0f, 0.0f, 0, 0, 1},  {913, 0.0f, 0.0f, 0, 1, 1},
        {1100, -0.3f, 0.0f, 0, 1, 0}, {1500, 0.3f, 0.0f, 0, 3, 2}, {2000, -0.3f, 0.8f, 0, 5, 3},
        {2064, 0.0f, 0.8f, 0, 5, 4},  {3000, 0.3f, 0.8f, 0, 6, 5}, {1100, -0.3f, 0.0f, 1, 1, 2},
        {3000, 0.3f, 0.8f, 1, 6, 3},  {1200, 0.0f, 0.8f, 1, 2, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.distance);
        ballAt(0, 0);
        g_FreeKickData.aim[0] = 0;
        // Ball and aim share x = 0, so the aim's z is the distance itself.
        g_FreeKickData.aim[2] = c.distance;
        g_FreeKickData.footFlag = c.foot;
        g_BallKickTarget.curl = c.curl;
        g_BallKickTarget.height = c.height;
        _SetupBallPropertiesForShot(taker);
        const FKBALLSETTING &s = ga_BallSettings[c.band][c.kind];
        EXPECT_EQ(g_FreeKickData.speed, s.speed);
        EXPECT_EQ(g_FreeKickData.start1, s.flight1);
        EXPECT_EQ(g_FreeKickData.start2, s.flight2);
        // Swapping the kind for foot 1 goes with turning the table's spin round.
        EXPECT_EQ(g_FreeKickData.spin, c.foot ? -s.flight3 : s.flight3);
        EXPECT_EQ(g_FreeKickData.duration1, s.flight4);
        EXPECT_EQ(g_FreeKickData.multiplier1, s.flight5);
        EXPECT_EQ(g_FreeKickData.duration2, s.flight6);
        EXPECT_EQ(g_FreeKickData.multiplier2, s.flight7);
    }
    // Two rows as written down: the first entry and the last.
    const FKBALLSETTING &first = ga_BallSettings[0][0], &last = ga_BallSettings[6][5];
    EXPECT_EQ(first.speed, 50);
    EXPECT_EQ(first.flight3, -5000);
    EXPECT_FLOAT_EQ(first.flight7, 0.55f);
    EXPECT_EQ(last.speed, 55);
    EXPECT_FLOAT_EQ(last.flight2, 1.45f);
    EXPECT_EQ(last.flight6, 8);
}

TEST_F(FreeKick, AMeterMissSendsAShotOverTheBarAndACrossAstray) {
    human();
    restart(GAMESTATE_FREEKICK, 0, 1800);
    ACCUMETER_setupForMeteredKick(taker);
    // The meter of pad 0, which human() gave the taker. It is set up again before each kick, and
    // the reference stays good throughout.
    ACCUMETER &m = aAccumeters[0];
    const float start = m.wedges[0].start;
    // Inside the wedge: the keeper is told whether to let it in.
    m.value = start;
    g_FreeKickData.kickType = FKTYPE_SHOT;
    // On a good kick this forecast is handed to the keeper as leave to let the next goal in.
    g_FreeKickData.probableOutcome = 1;
    g_FreeKickData.aim[1] = 64;
    FREEKICK_stopMeter(taker);
    EXPECT_EQ(g_FreeKickData.aim[1], 64);
    EXPECT_EQ(GOALIEDATA_GetAllowNextGoal(keeper), 1);
    // A miss over the bar.
    ACCUMETER_setupForMeteredKick(taker);
    // 0.1 past the end of the wedge. The lift over the bar is then at least 16 and below 48.
    m.value = m.wedges[0].start + m.wedges[0].size + 0.1f;
    FREEKICK_stopMeter(taker);
    EXPECT_GE(g_FreeKickData.aim[1], Field.goalHeight + 16);
    EXPECT_LT(g_FreeKickData.aim[1], Field.goalHeight + 48);
    EXPECT_EQ(g_FreeKickData.targetVisible, 0);
    // A cross missed by 0.25: e = 14.5, the aim 232 across and 116 up.
    ACCUMETER_setupForMeteredKick(taker);
    // The wedge start is set by hand, so the miss is exactly 0.5 - 0.25. With e = 14.5, the shift
    // across is 16 times e, 232, and the lift 8 times e, 116.
    m.wedges[0].start = 0.5f;
    m.value = 0.25f;
    g_FreeKickData.kickType = FKTYPE_LOFTED;
    g_FreeKickData.aim[0] = 0;
    g_FreeKickData.aim[1] = 0;
    FREEKICK_stopMeter(taker);
    EXPECT_EQ(g_FreeKickData.aim[0], 232);
    EXPECT_EQ(g_FreeKickData.aim[1], 116);
}

TEST_F(FreeKick, TheKeepersReachDecidesTheProbableOutcome) {
    restart(GAMESTATE_FREEKICK, 0, 1800);
    // Ratings 30 in all: k = 1.  Reach = 544 x 960 / 4498 x d: 116 at level
    // 3, 104 at level 2.
    VZDBPLAYER rated = *keeper->dbPlayer;
    // Altered on a copy, which leaves the player's shared record as it was.
    rated.attributes[9] = rated.attributes[10] = rated.attributes[11] = 10;
    keeper->dbPlayer = &rated;
    const struct {
        int32_t level, aimX, want;
    } cases[] = {
        {3, 0, 0}, {3, 150, 1}, {3, 110, 0}, {2, 110, 1},
        {7, 110, 1},  // a level outside 0..3 counts as 2
        {-1, 110, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.level);
        Team[0].difficulty = c.level;
        // The keeper stands at x = 0, so this is how far he must reach. 110 lies within 116 at
        // level 3, which gives 0, a save, but beyond 104 at level 2, which gives 1, a goal.
        g_FreeKickData.aim[0] = c.aimX;
        g_FreeKickData.aim[1] = 64;
        g_FreeKickData.aim[2] = 2760;
        EXPECT_EQ(FREEKICK_determineProbableShotOutcome(taker), c.want);
    }
    // Without a goalkeeper nothing is in reach.
    Team[1].goalie = nullptr;
    Team[0].difficulty = 3;
    // Straight at the keeper's place, which gave 0 in the first row; with no keeper it counts as a
    // goal.
    g_FreeKickData.aim[0] = 0;
    EXPECT_EQ(FREEKICK_determineProbableShotOutcome(taker), 1);
}

TEST_F(FreeKick, TheComputerLetsTheShotInByDistanceAndDifficulty) {
    restart(GAMESTATE_FREEKICK, 0, 1800);
    // Still inside the post at 192, so the shot is on target.
    g_FreeKickData.aim[0] = 180;  // beyond the keeper's reach
    g_FreeKickData.aim[1] = 64;
    g_FreeKickData.aim[2] = 2760;
    // p = 1800 / 2760 x 1.0: allowed when the draw is above 5698.
    Team[0].difficulty = 3;
    // 1800 / 2760 is about 0.652, and the remaining 0.348 of 16384 is about 5698; a 14-bit draw
    // above that lets the goal in. The generator is put back after each look ahead, so the
    // function makes the very draw that was read.
    for (int32_t i = 0; i < 20; ++i) {
        // Reset each time, so that a 1 can only come from the call below.
        GOALIEDATA_SetAllowNextGoal(keeper, 0);
        uint32_t saved[6];
        simrand_getState(saved);
        const uint32_t draw = simrand() & 0x3FFF;
        std::memcpy(simseed, saved, sizeof saved);
        _FREEKICK_doCPU_AI(taker);
        EXPECT_EQ(GOALIEDATA_GetAllowNextGoal(keeper), draw > 5698 ? 1 : 0) << draw;
    }
    Team[0].difficulty = 9;  // counts as level 2: no fault
    _FREEKICK_doCPU_AI(taker);
}

TEST_F(FreeKick, AGroundPassWithNobodyToReceiveStillGoes) {
    restart(GAMESTATE_FREEKICK, 0, -1000);
    BALL_resetPosition(Ball.restartPos, 0, 0);
    Team[0].playerCount = 1;  // a side of one against a lone goalkeeper
    Team[1].playerCount = 1;
    // With a count of 1, index 0 is the side's only man, so the taker himself is the one player
    // there is to search.
    taker = player(0, 0);
    place(taker, 0, -1200, 0);
    Ball.possessor = taker;
    // The tick of contact already lies behind, so the pass goes in this single call.
    taker->taskParam1 = GAMETIME_getTimer() - 1;
    g_FreeKickData.kickDirection = 0;
    g_FreeKickData.wallCrossingTick = 5;
    EXPECT_EQ(FREEKICK_executeGroundPass(taker), 1);
    EXPECT_EQ(Game.receiver, nullptr);
    // With no receiver the aim is a point straight ahead along +z, 800 beyond the ball and 1000
    // beyond the taker.
    EXPECT_EQ(g_FreeKickData.aim[2], -200);
    // A forecast that is not empty shows the ball was really struck.
    EXPECT_NE(Ball.forecast.count, 0);
}

}  // namespace
