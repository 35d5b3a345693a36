// The camera pipe: switching, the target generators, the post-target
// filters and the position generators.
#include "cmn/src/camera/campipe.h"

#include <cmath>
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptask/attack/dribblestate.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/rep/replay.h"
#include "tests/cmn/camera/camfixture.h"

namespace {
// The director's focus point (x as the pipe takes it, negated) through its
// live-ball focus: mode 1 once the replayed ball has left.
void replayFocus(int32_t x, int32_t z) {
    // Arguments are 16.16 fixed point. A point at the origin gives mode 0, anything else mode 1.
    // With x = 3 << 16 the ball is stored at -3, which is what target generator 20 then reads.
    m_state.focusMode = x || z ? 1 : 0;
    m_state.focusSubState = 1;
    Ball.fixedPos[0] = -x;
    Ball.fixedPos[1] = 0;
    Ball.fixedPos[2] = z;
}

using P3 = std::array<float, 3>;

// Shared by all tests of the class. SetUp zeroes the actors, but of the players it sets just the
// actor and the team.
ACTOR holderActor, takerActor;
PLAYER holder, taker;

// Drives one stage of the pipe at a time: a helper writes the point that stage reads, runs the
// stage once and returns its result. Tests can therefore count runs exactly and set the clock by
// hand.
class Pipe : public CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        holderActor = ACTOR{};
        takerActor = ACTOR{};
        holder.actor = &holderActor;
        taker.actor = &takerActor;
        holder.team = 0;
        taker.team = 1;
        gFocusOnBall = 0;
        // With no holder remembered, the first possessor a test names counts as a new one.
        camData.lastHolderSeen = nullptr;
    }
    // Height is left alone: the player targets tested here take y from the ball or give 0.
    static void place(ACTOR &a, float x, float z) {
        a.fixedPos[0] = static_cast<int32_t>(x * 65536);
        a.fixedPos[2] = static_cast<int32_t>(z * 65536);
    }
    // Runs the generator by its id without switching to it, so the selected target stage stays as
    // it was.
    static P3 target(int32_t id) {
        float p[3];
        CAMPIPE_runTargetGen(id, p, 0, 0);
        return {p[0], p[1], p[2]};
    }
    // One run of the post-target stage as selected, for a target point.
    static float postX(float x) {
        // One call is one run of the filter, and state such as a hold or a lag carries over to the
        // next call.
        const float t[3] = {x, 0, 0};
        std::memcpy(camData.targetPoint, t, sizeof t);
        CAMPIPE_runPostTarget(camData.stageId[CAMSTAGE_POSTTARGET], camData.postTargetPoint,
                              camData.stageParam[CAMSTAGE_POSTTARGET][0], 0);
        return camData.postTargetPoint[0];
    }
    // Runs the position stage on a post-target point.
    static const CAM_VIEW &position(const P3 &p) {
        std::memcpy(camData.postTargetPoint, p.data(), sizeof camData.postTargetPoint);
        CAMPIPE_runPositionGen(camData.stageId[CAMSTAGE_POSITION], &camData.positionView,
                               camData.stageParam[CAMSTAGE_POSITION][0], camData.stageParam[CAMSTAGE_POSITION][1]);
        // The flags of a switch must last for one run only; left set, every later run would look
        // like the first after a switch. The view returned is the shared one, so a test that needs
        // it after another run takes a copy.
        std::memset(camData.switched, 0, sizeof camData.switched);
        return camData.positionView;
    }
    static void selectPosition(int32_t id, const char *a = nullptr, const char *b = nullptr) {
        // Mode 0 makes a full switch even to the same generator, and the camera names travel as
        // number parameters.
        CAMPIPE_switchPositionGen(0, id, CAM_nameParam(a), CAM_nameParam(b));
    }
};

constexpr float W = CAMFIX_HALFWIDTH, L = CAMFIX_HALFLENGTH;

// Expected points are built from the half sizes 1776 and 2760, so L - 576 is 2184 and L - 288 is
// 2472. Generators 12, 13 and 14 choose their spot by the signs of the ball's position, and the
// rows include the ties at zero.
TEST_F(Pipe, TargetGeneratorsFollowTheirTable) {
    const struct {
        int32_t id;
        P3 ball;
        P3 expected;
    } rows[] = {
        {0, {5, 5, 5}, {0, 0, 0}},
        {2, {}, {0, 0, L - 576}},
        {7, {}, {480, 0, -(L - 288)}},
        {11, {}, {W, 0, -L}},
        {12, {10, 0, 0}, {0, 0, 576 - L}},   // on the halfway line: the -z spot
        {12, {10, 0, 1}, {0, 0, L - 576}},
        {13, {0, 0, 500}, {-480, 0, L - 288}},  // x = 0: the negative-x corner
        {13, {1, 0, -500}, {480, 0, -(L - 288)}},
        {14, {0, 0, -1}, {-W, 0, -L}},
        {14, {3, 0, 3}, {W, 0, L}},
        {16, {12.5f, 30, -40}, {12.5f, 30, -40}},
        {23, {5, 5, 5}, {0, 0, 0}},
    };
    for (const auto &r : rows) {
        setBall(r.ball[0], r.ball[1], r.ball[2]);
        EXPECT_EQ(target(r.id), r.expected) << r.id;
    }
}

TEST_F(Pipe, DuringAReplayTheBallIsTheReplays) {
    ASSERT_EQ(REPLAY_init(0x55000, 0), 1);
    // Three frames with x at 100, 101 and 102 and y and z constant. The wide tolerance on x below
    // accepts whichever frame playback stands on, while y and z are checked closely.
    for (int32_t t = 0; t < 3; ++t) {
        Ball.fixedPos[0] = (100 + t) << 16, Ball.fixedPos[1] = 8 << 16, Ball.fixedPos[2] = -(200 << 16);
        REPLAY_recordFrame();
    }
    setBall(-900, 0, 900);  // the live ball is elsewhere by now
    ASSERT_GT(REPLAY_startPlayback(nullptr, 5, 0), 0);
    const P3 replayed = target(16);
    EXPECT_NEAR(replayed[0], 100, 2.5f);
    EXPECT_NEAR(replayed[1], 8, 0.5f);
    EXPECT_NEAR(replayed[2], -200, 0.5f);
    REPLAY_endPlayback(5);
    EXPECT_EQ(target(16), (P3{-900, 0, 900})) << "live again";
    REPLAY_purge();
}

// With nobody on the ball, 17 gives the origin while 19 and 21 give the ball. Once a player is
// known they give his x and z at the ball's height, 20.
TEST_F(Pipe, PlayerTargetsFallBackToTheBall) {
    setBall(100, 20, 300);
    place(holderActor, -50, 60);
    place(takerActor, 400, -200);
    EXPECT_EQ(target(17), (P3{0, 0, 0}));
    EXPECT_EQ(target(19), (P3{100, 20, 300}));
    EXPECT_EQ(target(21), (P3{100, 20, 300}));
    Ball.lastPossessor = &holder;
    EXPECT_EQ(target(17), (P3{-50, 20, 60}));
    Ball.possessor = &holder;
    camData.followSpeed = 0;
    EXPECT_EQ(target(19), (P3{-50, 20, 60}));
    EXPECT_EQ(camData.followSpeed, 2.4f);  // a new holder
    // Zeroed again to show that the follow speed is raised to 2.4 on a change of holder and not on
    // every run.
    camData.followSpeed = 0;
    gFocusOnBall = 1;
    EXPECT_EQ(target(19), (P3{100, 20, 300}));
    EXPECT_EQ(camData.followSpeed, 0.0f);  // the same holder
    Game.restartTaker = &taker;
    EXPECT_EQ(target(21), (P3{400, 20, -200}));
    // Generator 22 is the midpoint of ball and taker: (100 + 400) / 2 = 250 and (300 - 200) / 2 =
    // 50.
    EXPECT_EQ(target(22), (P3{250, 20, 50}));
    EXPECT_EQ(target(15), (P3{400, 0, -200}));
    // In this aim mode the cursor replaces the taker as the target.
    Game.aimMode = 2;
    Game.cursor[0] = 7;
    Game.cursor[2] = -9;
    EXPECT_EQ(target(15), (P3{7, 0, -9}));
    replayFocus(3 << 16, -(5 << 16));
    EXPECT_EQ(target(20), (P3{-3, 0, -5}));
    // The director's state is not cleared by the fixture, so the focus is put back to mode 0 here.
    replayFocus(0, 0);
    Ball.possessor = Ball.lastPossessor = nullptr;
}

TEST_F(Pipe, PostTargetHoldOutsideThePitchLastsUntilTheNextSwitch) {
    CAMPIPE_switchPostTarget(0, 4, 48, 0);
    // Clears the count of runs let through, so the limit applies from the first run: 2076 becomes
    // 1776 + 48 = 1824.
    camData.passThrough = 0;
    EXPECT_EQ(postX(100), 100);
    EXPECT_EQ(postX(W + 300), W + 48);
    EXPECT_EQ(postX(0), W + 48);  // the ball came back: still held
    // A mode 1 switch to the same filter ends the hold and lets 100 runs through unclamped; run
    // 101 is held at 1824 again.
    CAMPIPE_switchPostTarget(1, 4, 48, 0);
    for (int32_t run = 1; run <= 101; ++run) {
        const float x = postX(W + 300);
        if (run <= 100) { EXPECT_EQ(x, W + 300) << run; }
        else EXPECT_EQ(x, W + 48) << run;
    }
    // Clamping alone, and the held copy of id 1.
    CAMPIPE_switchPostTarget(0, 3, 10, 0);
    EXPECT_EQ(postX(-(W + 20)), -(W + 10));
    CAMPIPE_switchPostTarget(0, 1, 0, 0);
    EXPECT_EQ(postX(33), 33);
}

TEST_F(Pipe, DeadZoneMovesOnlyPastSixtyFourUnits) {
    // The lag point moves by the excess over 64 only: 65 moves it by 1, and exactly 64 not at all.
    CAMPIPE_switchPostTarget(0, 5, 0, 0);
    const struct {
        float x, lag;
    } rows[] = {{63, 0}, {64, 0}, {65, 1}, {-65, -1}, {-64, 0}};
    for (const auto &r : rows) {
        // Each row starts from zero; otherwise the -1 left by the row for -65 would carry into the
        // row for -64, which expects 0.
        std::memset(camData.lagPoint, 0, sizeof camData.lagPoint);
        EXPECT_EQ(postX(r.x), r.lag) << r.x;
    }
}

TEST_F(Pipe, UnchangedModeOneSwitchesOnlySetTheSwitchedFlag) {
    CAMPIPE_switchTargetGen(0, 16, 1, 2);
    // Drops the flag of the first switch, so the check below sees the one set by the repeated
    // switch.
    std::memset(camData.switched, 0, sizeof camData.switched);
    CAMPIPE_switchTargetGen(1, 16, 1, 2);
    EXPECT_EQ(camData.switched[CAMSTAGE_TARGET], 1);
    CAMPIPE_switchTargetGen(1, 17, 1, 2);
    EXPECT_EQ(camData.stageId[CAMSTAGE_TARGET], 17);
    // The position stage's initialisation runs all the same.
    selectPosition(8, "Broadcast Pos", "Goal Behind Pos");
    // Moving the clock shows that the repeated switch restarts the transition, although generator
    // and cameras are the same.
    camData.clock = 5.0f;
    CAMPIPE_switchPositionGen(1, 8, CAM_nameParam("Broadcast Pos"), CAM_nameParam("Goal Behind Pos"));
    EXPECT_EQ(camData.transitionStart, 5.0f);
}

TEST_F(Pipe, PositionGeneratorsBuildTheirViews) {
    useLibrary({CAMFIX_fixed("North", {0, 100, 1000}, 1, 0.5f, -10), CAMFIX_fixed("South", {0, 100, -1000}, 1, 0.5f, -30),
                CAMFIX_fixed("Down", {0, 1000, 0}), CAMFIX_fixed("Side", {-500, 200, 0})});
    const P3 at{100, 0, 200};
    // Timed transition: p1 for 0.5 s, then a smoothstep over 2.5 s.
    CAM_setSetting(2, 5);
    // Both settings are in tenths of a second. At 1.75 s the blend is (1.75 - 0.5) / 2.5 = 0.5,
    // halfway between z -1000 and 1000, hence 0; from 3 s on it stays on the second camera.
    CAM_setSetting(3, 25);
    selectPosition(8, "South", "North");
    const struct {
        float t, z;
    } timed[] = {{0.4f, -1000}, {0.5f, -1000}, {1.75f, 0}, {3.0f, 1000}, {9.0f, 1000}};
    for (const auto &r : timed) {
        camData.clock = r.t;
        EXPECT_NEAR(position(at).pos[2], r.z, 0.01f) << r.t;
    }
    // The value comes from North, the camera the transition ended on, and not from South's -30.
    EXPECT_EQ(camData.workPitchK, -10);
    // Free camera: 800 units behind the raised point at 45 degrees.
    selectPosition(14);
    const CAM_VIEW &free = position(at);
    // The point is raised by 40, and 800 at 45 degrees is 565.685 both up and back. The field of
    // view is an angle in units of 32768 to the half turn.
    EXPECT_NEAR(free.pos[1], 40 + 565.685f, 0.01f);
    EXPECT_NEAR(free.pos[2], 200 - 565.685f, 0.01f);
    EXPECT_FLOAT_EQ(free.pos[0], 100);
    EXPECT_FLOAT_EQ(free.target[1], 40);
    EXPECT_NEAR(free.pitch, -0.785398f, 1e-5f);
    EXPECT_NEAR(free.fov, 11000 * 3.1415927f / 32768, 1e-6f);
    // A camera looking straight down freezes until switched again.
    setBall(0, 0, 10);
    selectPosition(10, "Down");
    const CAM_VIEW frozen = position(at);
    EXPECT_FLOAT_EQ(frozen.pos[2], 200);
    // Straight down is given as three quarters of a turn, 3π/2, rather than -π/2.
    EXPECT_NEAR(frozen.pitch, 4.712389f, 1e-5f);
    EXPECT_EQ(position({900, 0, -900}).pos[0], frozen.pos[0]);
    selectPosition(10, "Down");
    EXPECT_FLOAT_EQ(position({900, 0, -900}).pos[0], 900);
    // With the ball on the -z half the view is mirrored.
    setBall(0, 0, -10);
    selectPosition(10, "Side");
    // Side has no offset along z, so camera and target must both stay at the point's own z, 200:
    // mirroring must not flip the point itself.
    const CAM_VIEW mirrored = position(at);
    EXPECT_FLOAT_EQ(mirrored.pos[2], 200);
    EXPECT_FLOAT_EQ(mirrored.target[2], 200);
    // A highlight keeps the side it was recorded from, wherever the ball
    // is: with none current its mirror value reads 0, the mirrored side.
    setBall(0, 0, 10);
    selectPosition(10, "North");
    // Three views of one camera: ball on the +z half, the same with a highlight on, and ball on
    // the -z half. The second must match the third although its ball is at +10.
    const CAM_VIEW plain = position(at);
    m_state.highlightMode = 1;
    selectPosition(10, "North");
    const CAM_VIEW highlight = position(at);
    m_state.highlightMode = 0;
    setBall(0, 0, -10);
    selectPosition(10, "North");
    const CAM_VIEW behind = position(at);
    EXPECT_NE(plain.pos[2], behind.pos[2]);
    EXPECT_FLOAT_EQ(highlight.pos[2], behind.pos[2]);
    EXPECT_FLOAT_EQ(highlight.heading, behind.heading);
}

TEST_F(Pipe, DirectionCamerasSwingOnAChangeOfPossession) {
    useLibrary({CAMFIX_fixed("North", {0, 100, 1000}, 1), CAMFIX_fixed("South", {0, 100, -1000}, 1)});
    // The sides attack opposite ends, so a change of possession asks for the other camera of the
    // pair.
    Team[0].end = 1;
    Team[1].end = 0;
    Ball.possessor = &holder;  // side 0, attacking end 1
    selectPosition(3, "North", "South");
    EXPECT_FLOAT_EQ(position({}).pos[2], 1000);  // at once after a switch
    Ball.possessor = &taker;
    // Runs are counted from the change of possession. The swing covers 2000 units in 100 runs, 20
    // a run: 980 after one, 0 after 50, and no further than -1000.
    const struct {
        int32_t runs;
        float z;
    } rows[] = {{1, 980}, {50, 0}, {100, -1000}, {110, -1000}};
    // Carries over between rows, so each row adds only the runs still needed to reach its total.
    int32_t done = 0;
    for (const auto &r : rows) {
        float z = 0;
        for (; done < r.runs; ++done) z = position({}).pos[2];
        EXPECT_NEAR(z, r.z, 0.5f) << r.runs;
    }
    Ball.possessor = nullptr;
}

TEST_F(Pipe, ReplayAnglesStandAroundTheGoalOfInterest) {
    m_state.endOfInterest = 1;
    const P3 at{100, 10, 2000};
    selectPosition(16);
    const CAM_VIEW &v16 = position(at);
    // End 1 is the +z goal: the camera stands 720 behind its line, at 3480, and looks at the
    // point.
    EXPECT_EQ((P3{v16.pos[0], v16.pos[1], v16.pos[2]}), (P3{0, 288, L + 720}));
    EXPECT_EQ((P3{v16.target[0], v16.target[1], v16.target[2]}), at);
    m_state.endOfInterest = 0;
    // Puts the focus one unit to the +x side; the view expected is 224 outside that touch line, at
    // x 2000, with a field of view of 15 degrees.
    replayFocus(-(1 << 16), 0);
    selectPosition(26);
    const CAM_VIEW &v26 = position(at);
    EXPECT_EQ((P3{v26.pos[0], v26.pos[1], v26.pos[2]}), (P3{W + 224, 320, -320}));
    EXPECT_FLOAT_EQ(v26.fov, 0.261799f);
    // The orbit is a circle of 496 around the point, a turn in 360 runs.
    replayFocus(0, 0);
    camData.pipeView.pos[0] = 10;  // due +x of the focus
    selectPosition(29);
    const CAM_VIEW start = position(at);
    EXPECT_NEAR(start.pos[0], 100 + 496, 0.05f);
    EXPECT_NEAR(start.pos[2], 2000, 0.05f);
    CAM_VIEW quarter{};
    // The first run gave the starting angle, so run 90 of this loop is a quarter turn on, from +x
    // to +z. The loop makes 359 runs and the one after it closes the circle.
    for (int32_t i = 1; i < 360; ++i) {
        const CAM_VIEW &v = position(at);
        if (i == 90) quarter = v;
    }
    EXPECT_NEAR(quarter.pos[0], 100, 0.5f);
    EXPECT_NEAR(quarter.pos[2], 2000 + 496, 0.5f);
    const CAM_VIEW &full = position(at);
    EXPECT_NEAR(full.pos[0], start.pos[0], 0.1f);
    EXPECT_NEAR(full.pos[2], start.pos[2], 0.1f);
}

TEST_F(Pipe, TheDemoCameraKeepsItsZoneWithinFourHundredUnitsOutside) {
    selectPosition(11, "Demo Main");
    camData.settings[15] = 0;  // no hold
    // Each run counts as a tenth of a second, which sets how many runs the hold below takes.
    camData.step = 0.1f;
    position({0, 0, 3000});
    EXPECT_EQ(camData.demoZone, 0);
    const struct {
        float x;
        int32_t zone;
    } path[] = {{1399, 0}, {-1399, 0}, {0, 0}, {1401, -1}, {1399, -1}, {0, 0}};
    // Leaving and entering have different limits: 1399 keeps zone 0, but after 1401 has left it
    // 1399 does not bring it back; the point has to come further in.
    for (const auto &step : path) {
        position({step.x, 0, 3000});
        EXPECT_EQ(camData.demoZone, step.zone) << step.x;
    }
    // A new zone is held for setting 15 seconds, then left.
    camData.settings[15] = 2;
    position({3000, 0, 0});
    EXPECT_EQ(camData.demoZone, 2);
    // The pitch centre is in no zone, yet 19 runs are 1.9 s, short of the 2 s hold. Two more runs
    // pass it with a run to spare for the rounding of 0.1.
    for (int i = 0; i < 19; ++i) position({0, 0, 0});
    EXPECT_EQ(camData.demoZone, 2);
    position({0, 0, 0});
    position({0, 0, 0});
    EXPECT_EQ(camData.demoZone, -1);
}

}  // namespace
