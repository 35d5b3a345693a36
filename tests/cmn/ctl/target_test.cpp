/*
 * Places players, ball and pad by hand, then calls the set-piece aiming code one tick at a time
 * and checks what it leaves in the globals Game, Arrow and g_BallKickTarget. No real input is
 * read: the fixture writes stick values straight into pad 0, and they hold until the next write.
 * Since that state is global, SetUp resets the arrow, the free-kick data and the kick target
 * before a test sets its own restart. Angles run 1024 to the turn, with 0 along +z and 256 along
 * +x.
 */
#include "cmn/src/ctl/target.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cmn/src/ai/pad/aictl.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ctl/balltarget.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/ai/ptask/kickhooks.h"
#include "tests/cmn/ai/matchfixture.h"

namespace {

// Slot 0 counts event 21 (focus on the ball), slot 1 event 22 (focus on the cursor).
int32_t g_focusEvents[2];
int32_t countFocus(int32_t id, void *) {
    ++g_focusEvents[id == 22 ? 1 : 0];
    return 0;
}

class Target_ : public MatchFixture {
protected:
    AIPAD *pad = nullptr;

    void SetUp() override {
        MatchFixture::SetUp();
        EVENTMGR_purge();
        // The manager must be initialised before the handlers are registered, and purging it first
        // drops what an earlier test registered, so one event is not counted twice.
        EVENTMGR_init();
        EVENTMGR_registerEvent(21, 0, countFocus);
        EVENTMGR_registerEvent(22, 0, countFocus);
        g_focusEvents[0] = g_focusEvents[1] = 0;
        AIPAD_init();
        pad = AIPAD_getPad(0);
        Arrow = ARROW{};
        g_FreeKickData = FREEKICKDATA{};
        BALLTARGET_init();
        // One tick per frame lets the tests read a single call as a single step, such as 16 units
        // of cursor travel.
        GameTime.frameTicks = 1;
        outfieldInOwnRows();
    }

    // Puts pad 0 on the player, the stick held at angle with magnitude m.
    void human(PLAYER *p) {
        // The link goes both ways, and the side's human count rises with it because TARGET_setup
        // picks cursor or ball aim by whether the side has pads. A previous player's link is not
        // cleared here.
        p->pad = pad;
        pad->player = p;
        ++Team[p->team].humanCount;
    }
    void stick(int32_t angle, int32_t magnitude = 65536) {
        // Both angles get the same value, so a test sees the same direction whichever of the two
        // the code reads.
        pad->angle = pad->uncompensatedAngle = angle;
        pad->magnitude = magnitude;
    }
    void rightStick(int32_t kind, int32_t x, int32_t y) {
        // Writes into the pad's current frame, which stays current as nothing here advances the
        // pad.
        AIPADFRAME &f = pad->frames[pad->current];
        f.words[AIPADW_KIND] = static_cast<int16_t>(kind);
        f.words[AIPADW_RX] = static_cast<int16_t>(x);
        f.words[AIPADW_RY] = static_cast<int16_t>(y);
    }

    // Both fields must agree, since TARGET_setup does nothing while they differ.
    void restart(int32_t state) { Game.state = Game.restartState = state; }

    // A throw-in by side 0's player 7 where the ball left at (x, 0, z).
    PLAYER *thrower(int32_t x, int32_t z) {
        restart(GAMESTATE_THROWIN);
        Ball.outPos[0] = x;
        Ball.outPos[2] = z;
        ballAt(x, z);
        PLAYER *p = player(0, 7);
        place(p, x, z);
        p->task = 12;
        return p;
    }
};

TEST_F(Target_, AHumanThrowInAimsTheCursorAndAComputerOneTheNearestMate) {
    const int32_t hw = Field.halfWidth;
    PLAYER *p = thrower(hw, 100);
    human(p);
    TARGET_setup(p, -255, 1);
    EXPECT_EQ(Game.aimMode, AIM_CURSOR);
    EXPECT_EQ(Game.cursor[0], hw - 240);
    EXPECT_EQ(Game.cursor[1], 0);
    EXPECT_EQ(Game.cursor[2], 100);
    EXPECT_EQ(Game.focusOn, FOCUS_CURSOR);
    EXPECT_EQ(Game.focusTarget, pad);
    EXPECT_EQ(Game.receiver, nullptr);
    EXPECT_EQ(Game.setPieceTaker, p);
    EXPECT_EQ(Ball.possessor, p);
    EXPECT_EQ(g_focusEvents[1], 1);
    EXPECT_EQ(Arrow.player, nullptr);
    EXPECT_EQ(Arrow.direction, -255);  // his row's facing
    EXPECT_EQ(Arrow.elevation, 28);
    EXPECT_EQ(Arrow.power, 13107);

    // Side 1 has no pads: the aim stays on the ball, with the receiver
    // nearest the old aim point.
    PLAYER *q = player(1, 7);
    place(q, -hw, -300);
    q->task = 12;
    PLAYER *mate = player(1, 5);
    place(mate, -hw + 300, -200);
    // The old aim point lies 50 units from the mate along x and level with him in z, while the
    // thrower is 250 away in x and 100 in z.
    Game.cursor[0] = -hw + 250;
    Game.cursor[2] = -200;
    TARGET_setup(q, 256, 1);
    EXPECT_EQ(Game.aimMode, AIM_BALL);
    EXPECT_EQ(Game.receiver, mate);
    EXPECT_EQ(Game.focusOn, FOCUS_BALL);
    EXPECT_EQ(Game.focusTarget, nullptr);
    EXPECT_EQ(g_focusEvents[0], 1);
    EXPECT_EQ(Arrow.direction, 256);

    // Nothing while the state is not the announced restart.
    Game.restartState = GAMESTATE_CORNER;
    // The previous set-up left AIM_BALL, so clearing the mode first shows whether the next call
    // wrote anything.
    Game.aimMode = AIM_NONE;
    TARGET_setup(p, -255, 1);
    EXPECT_EQ(Game.aimMode, AIM_NONE);

    restart(GAMESTATE_GOALKICK);
    // q still carries the throw-in task 12, yet elevation and power differ from the thrower's 28
    // and 13107. The last argument of 0 suppresses the focus event.
    TARGET_setup(q, 0, 0);
    EXPECT_EQ(Arrow.elevation, 43);
    EXPECT_EQ(Arrow.power, 32768);
    EXPECT_EQ(g_focusEvents[0], 1);  // not announced
    TARGET_done();
    EXPECT_EQ(Game.aimMode, AIM_NONE);
    EXPECT_EQ(Game.focusOn, FOCUS_BALL);
}

TEST_F(Target_, TargetTypesFollowTheTaskAndWhereTheTakerStands) {
    PLAYER *p = player(0, 7);
    // The rows sit on the boundary: a coordinate of 0 counts as the negative side and 1 as the
    // positive. For corners at z 0 the x in the name is reversed, so (1, 0) gives NEGX_NEGZ.
    const struct {
        int32_t task, x, z, type;
    } cases[] = {
        {12, 0, 0, TT_THROW_IN_NEGX},  {12, 1, 0, TT_THROW_IN_POSX},
        {13, 1, 1, TT_CORNER_KICK_POSX_POSZ}, {13, 1, 0, TT_CORNER_KICK_NEGX_NEGZ},
        {13, 0, 1, TT_CORNER_KICK_NEGX_POSZ}, {13, 0, 0, TT_CORNER_KICK_POSX_NEGZ},
        {14, 500, 500, TT_FREE_KICK_NEAR},
    };
    for (const auto &c : cases) {
        p->task = c.task;
        place(p, c.x, c.z);
        EXPECT_EQ(TARGET_gettype(p), c.type) << c.task << " at " << c.x << "," << c.z;
    }
    EXPECT_EQ(TARGET_gettype(player(1, 7)), TT_FREE_KICK_FAR);
    // A free-kick taker faces the middle of the goal line he attacks.
    place(p, 0, 0);
    // p still has task 14 from the last row of the table, which makes him a free-kick taker here;
    // a row with another task added at the end would change that.
    TARGET_initDirection(p);
    EXPECT_EQ(Arrow.direction, 0);
    place(p, 1000, Field.goalLineZ[1]);
    TARGET_initDirection(p);
    EXPECT_EQ(Arrow.direction, -256);
}

TEST_F(Target_, TheThrowInCursorMovesSixteenUnitsATickWithinItsReach) {
    const int32_t hw = Field.halfWidth;
    human(thrower(hw, 100));
    TARGET_setup(player(0, 7), -255, 0);
    stick(256);
    TARGET_movecursor();
    EXPECT_EQ(Game.cursor[0], hw - 240 + 16);
    // 176 units remain to the limit of hw - 48, which is 11 steps of 16; the other calls must
    // leave the cursor there.
    for (int32_t i = 0; i < 200; ++i) TARGET_movecursor();
    EXPECT_EQ(Game.cursor[0], hw - 48);
    // From the middle of the pitch the reach from the ball holds it back.
    ballAt(0, 0);
    // Starting on the ball makes the final coordinates equal the reach itself: 1440 along x after
    // 90 steps, 960 along z after 60.
    Game.cursor[0] = 0;
    Game.cursor[2] = 0;
    for (int32_t i = 0; i < 200; ++i) TARGET_movecursor();
    EXPECT_EQ(Game.cursor[0], 1440);
    stick(0);
    for (int32_t i = 0; i < 200; ++i) TARGET_movecursor();
    EXPECT_EQ(Game.cursor[2], 960);
    // Focus on the ball: the cursor stands.
    FOCUS_setball();
    TARGET_movecursor();
    EXPECT_EQ(Game.cursor[2], 960);
}

TEST_F(Target_, AtAGoalKickTheCursorStaysOutOfThePenaltyAreaInTheBallsHalf) {
    restart(GAMESTATE_GOALKICK);
    ballAt(0, -2300);
    // TARGET_setup is not called in this test, so the focus is set by hand; without it the cursor
    // would not move.
    FOCUS_setcursor(pad);
    // Distance from the halfway line to the front of a penalty area; the area in the ball's half
    // starts at z = -line.
    const int32_t line = Field.halfLength - Field.boxDepth;
    const struct {
        int32_t x, z, angle;
        int32_t ex, ez;
    } cases[] = {
        {1066, -line - 400, -256, 1066, -line - 400},  // sideways into the area: held
        {0, -line + 5, 512, 0, -line + 5},             // across its line: held
        {0, line - 5, 0, 0, line + 11},                // the other half: free
        {1200, -line - 400, 0, 1200, -line - 384},     // beside it: free
    };
    // Each row is one step of 16 units. From -line + 5 a step back would end at -line - 11, inside
    // the area, so the cursor keeps its old place instead of stopping at the edge.
    for (const auto &c : cases) {
        Game.cursor[0] = c.x;
        Game.cursor[2] = c.z;
        stick(c.angle);
        TARGET_movecursor();
        EXPECT_EQ(Game.cursor[0], c.ex) << c.x << "," << c.z;
        EXPECT_EQ(Game.cursor[2], c.ez) << c.x << "," << c.z;
    }
}

TEST_F(Target_, AThrowerTurnsFourUnitsATickWithinHisLimits) {
    const int32_t hw = Field.halfWidth;
    PLAYER *p = thrower(hw, 100);
    human(p);
    TARGET_setup(p, -255, 0);
    AICTL_initSpecialShot(0);
    stick(0);  // stick right
    TARGET_updatefacing(p);  // the first call only shows the arrow
    EXPECT_EQ(Arrow.player, p);
    EXPECT_EQ(Arrow.direction, -255);
    EXPECT_EQ(AICTL_getShotPower(0), 1);
    TARGET_updatefacing(p);
    EXPECT_EQ(Arrow.direction, -259);
    EXPECT_EQ(Arrow.elevation, 28);
    // From -259 the limit is 210 units away, not a multiple of 4: 52 steps reach -467 and the next
    // is cut to -469.
    for (int32_t i = 0; i < 100; ++i) TARGET_updatefacing(p);
    EXPECT_EQ(Arrow.direction, -469);
    EXPECT_EQ(_ACTOR_getReqFaceAngle__X(p->actor), -469);
    stick(256);  // stick up raises the throw
    TARGET_updatefacing(p);
    EXPECT_EQ(Arrow.elevation, 32);
    // Six steps of 4 go from 32 to 56, and the seventh is cut to 57.
    for (int32_t i = 0; i < 20; ++i) TARGET_updatefacing(p);
    EXPECT_EQ(Arrow.elevation, 57);

    // On the other touchline stick right turns him the other way.
    Arrow.player = p;
    // With the arrow already belonging to p, the next call turns him at once instead of only
    // showing the arrow.
    Arrow.direction = 256;
    place(p, -hw, 100);
    stick(0);
    TARGET_updatefacing(p);
    EXPECT_EQ(Arrow.direction, 260);
    for (int32_t i = 0; i < 100; ++i) TARGET_updatefacing(p);
    EXPECT_EQ(Arrow.direction, 469);
}

TEST_F(Target_, TheRightStickSteersCurlAndHeightWithinTheCircle) {
    PLAYER *p = player(0, 9);
    human(p);
    restart(GAMESTATE_FREEKICK);
    // 0.6 and 0.6 give a squared length of 0.72, outside the circle of radius 0.8 (0.64), so the
    // very first call has to pull the point back in.
    g_BallKickTarget.curl = 0.6f;
    g_BallKickTarget.height = 0.6f;
    rightStick(AIPADKIND_ANALOG, 127, -127);
    for (int32_t i = 0; i < 30; ++i) {
        BALLTARGET_processInput(p);
        const float c = g_BallKickTarget.curl, h = g_BallKickTarget.height;
        EXPECT_LE(c * c + h * h, 0.64f + 1e-5f);
    }
    EXPECT_NEAR(std::hypot(g_BallKickTarget.curl, g_BallKickTarget.height), 0.8f, 1e-4f);
    // Starting at -1 reveals a hint that was never written. Only the right stick has been used so
    // far, so the cursor hint is still 1 while the curl hint is 0.
    int32_t cursorHint = -1, curlHint = -1;
    BALLTARGET_getHelpBarStatus(&cursorHint, &curlHint);
    EXPECT_EQ(cursorHint, 1);
    EXPECT_EQ(curlHint, 0);
    // Pushed up, the height falls to 0 and no further.
    rightStick(AIPADKIND_ANALOG, 0, 127);
    for (int32_t i = 0; i < 30; ++i) BALLTARGET_processInput(p);
    EXPECT_EQ(g_BallKickTarget.height, 0.0f);
    // A digital pad has no right stick.
    BALLTARGET_reset(p);
    rightStick(AIPADKIND_DIGITAL, 1, 1);
    BALLTARGET_processInput(p);
    EXPECT_EQ(g_BallKickTarget.curl, 0.0f);
    BALLTARGET_getHelpBarStatus(&cursorHint, &curlHint);
    EXPECT_EQ(curlHint, 0);  // kept by the reset
    restart(GAMESTATE_INPLAY);
    BALLTARGET_getHelpBarStatus(&cursorHint, &curlHint);
    EXPECT_EQ(cursorHint, 0);
    EXPECT_EQ(curlHint, 0);
}

TEST_F(Target_, TheMainDirectionMovesTheCursorOutsideTheDeadBand) {
    PLAYER *p = player(0, 9);
    human(p);
    restart(GAMESTATE_FREEKICK);
    rightStick(AIPADKIND_ANALOG, 0, 0);
    // Ground aim: h = x 128 / 65,535 of the stick's vector.
    stick(256, 9 * 512);  // h 9: inside the dead band
    // 4608 x 128 / 65,535 is just over 9, too small to count as a touch.
    BALLTARGET_processInput(p);
    EXPECT_EQ(g_BallKickTarget.cursorDx, 0.0f);
    EXPECT_EQ(g_BallKickTarget.cursorUntouched, 1);
    stick(256, 65536);  // h 128
    BALLTARGET_processInput(p);
    EXPECT_FLOAT_EQ(g_BallKickTarget.cursorDx, 0.175f);
    EXPECT_EQ(g_BallKickTarget.cursorDy, 0.0f);
    EXPECT_EQ(g_BallKickTarget.cursorUntouched, 0);
    // Side 1 attacks the other way: the movement is mirrored.
    PLAYER *q = player(1, 9);
    // Pad 0 moves to q, so p must let go of it or two players would share one pad.
    p->pad = nullptr;
    human(q);
    // The stick is unchanged since p's call. The result is -0.175 and not 0, so the movement is
    // set afresh on a call, not added up.
    BALLTARGET_processInput(q);
    EXPECT_FLOAT_EQ(g_BallKickTarget.cursorDx, -0.175f);
}

TEST_F(Target_, TheSpinIsFullOneWayAndHalfTheOtherByTheKickingFoot) {
    g_FreeKickData.spin = 100;
    PLAYER *p = player(0, 9);
    // Curl 0.4 is half the circle's radius of 0.8, so spin 100 gives 50 on the full side and 25 on
    // the other. Foot 1 has its full side at positive curl, foot 0 at negative.
    const struct {
        uint8_t foot;
        float curl;
        int32_t spin;
    } cases[] = {{1, 0.4f, 50}, {1, -0.4f, 25}, {2, 0.4f, 50}, {0, 0.4f, 25}, {0, -0.4f, 50}, {1, 0.0f, 0}};
    for (const auto &c : cases) {
        // The foot is read from the player's database record, so it has to be set before the call.
        records[0][9].foot = c.foot;
        g_BallKickTarget.curl = c.curl;
        EXPECT_EQ(BALLTARGET_getSpinValue(p), c.spin) << int(c.foot) << " " << c.curl;
    }
}

}  // namespace
