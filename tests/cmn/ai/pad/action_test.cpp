// The human's actions, read back through the recording kick requests: the
// ball-carrier guard, pass and lob targets, the smart pass's fallbacks, the
// chip and the cross, run calls, tackles, the wall jump and the set-piece
// choices.
#include "cmn/src/ai/pad/action.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/ai/api/indicator.h"
#include "cmn/src/ai/goalie/goalie.h"
#include "cmn/src/ai/attrib/attrib.h"
#include "cmn/src/ctl/assist.h"
#include "cmn/src/ai/ptask/attack/kickreq.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/ptask/kickhooks.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/wv/wvworld.h"
#include "cmn/src/ai/ptask/defend/tackle.h"
#include "tests/cmn/ai/pad/padfixture.h"
#include "tests/cmn/calllogview.h"

namespace {

using Log = std::vector<std::string>;

std::vector<PLAYER *> runCalls;
int32_t onRun(int32_t, void *payload) {
    runCalls.push_back(*static_cast<PLAYER **>(payload));
    return 0;
}

class Actions : public PadFixture {
protected:
    void SetUp() override {
        PadFixture::SetUp();
        frame(AIPADKIND_ANALOG, {});
        place(human, 0, 500);
        ballAt(0, 500);
        Ball.possessor = human;
        human->task = TASK_DRIBBLE;
        for (const auto &[key, value] :
             {std::pair{"MIN_USER_PASS_DIST", 20.0f}, {"MAX_USER_PASS_DIST", 70.0f}, {"MIN_USER_PASS_TIME", 20.0f},
              {"MAX_USER_PASS_TIME", 30.0f}, {"MIN_USER_LOB_DIST", 30.0f}, {"MAX_USER_LOB_DIST", 60.0f},
              {"MIN_USER_LOB_HEIGHT", 6.0f}, {"MAX_USER_LOB_HEIGHT", 10.0f}})
            VAR_setFloat(key, value);
        // Shot assistance cones of 10 and 20 degrees.
        VAR_setInt("SHOT_ASSISTED_ANGLE", 10);
        VAR_setInt("SHOT_NEARMISS_ANGLE", 20);
        runCalls.clear();
        EVENTMGR_registerEvent(128, 4, onRun);
        CALLLOG_clear();
    }
    void TearDown() override {
        EVENTMGR_purge();
        PadFixture::TearDown();
    }

    void power(float f) { AICTL_setShotPower(0, static_cast<int32_t>(f * 65536.0f)); }
    // The stick pushed along the angle.
    void stick(int32_t angle) {
        pad->magnitude = 65536;
        pad->angle = angle;
    }
    static std::string pass(int32_t x, int32_t z, int32_t t) {
        char s[96];
        std::snprintf(s, sizeof s, "target(%d,%d,%d,%d,0,0)", static_cast<int>(KICKKIND_PASS), x, z, t);
        return s;
    }
    // The human's pending kick request, described and then taken off him so
    // the next action's request stands alone: "dir(kind,angle,spin,chip,
    // power in thousandths)" or "target(kind,x,z,time,spin,cross)".
    Log taken() {
        KICKREQUEST *k = DRIBBLE_kickRequest(human);
        if (!k->kickPending) return {};
        char s[128];
        if (k->kickTargeted) {
            const KICKTARGET &t = k->target;
            std::snprintf(s, sizeof s, "target(%d,%d,%d,%d,%d,%d)", t.kind, t.target[0], t.target[2], t.time, t.spin,
                          t.cross);
        } else {
            const KICKDIRECTION &d = k->direction;
            std::snprintf(s, sizeof s, "dir(%d,%d,%d,%d,%d)", d.kind, d.angle, d.spin, d.chip,
                          static_cast<int>(d.power * 1000.0f + 0.5f));
        }
        k->kickPending = 0;
        return {s};
    }
};

TEST_F(Actions, PassGoesByPowerAndIsRefusedByTheGuard) {
    power(0.0f);
    ACTION_dribblePass(human);
    EXPECT_EQ(taken(), (Log{pass(0, 820, 20)}));
    // A second press within 20 ticks does nothing.
    GameTime.ticks += 19;
    ACTION_dribblePass(human);
    EXPECT_EQ(taken(), Log{});
    GameTime.ticks += 1;
    power(0.5f);
    ACTION_dribblePass(human);
    EXPECT_EQ(taken(), (Log{pass(0, 1380, 35)}));
    EXPECT_EQ(human->passActionTick, GameTime.ticks + 20);

    // The guard: receiving a cross, or a loose ball the other side kicked.
    GameTime.ticks += 40;
    CALLLOG_clear();
    human->task = 60;
    ACTION_dribblePass(human);
    ACTION_dribbleShot(human);
    human->task = TASK_DRIBBLE;
    Ball.possessor = nullptr;
    Ball.lastKicker = player(1, 3);
    ACTION_dribblePass(human);
    ACTION_dribbleLob(human);
    ACTION_smartPass(human);
    EXPECT_EQ(CALLLOG_count(), 0);
    EXPECT_EQ(taken(), Log{});
    // The smart pass alone goes on while receiving a cross: it names the
    // team-mate along the stick (the kick request itself checks the task).
    Ball.lastKicker = nullptr;
    Ball.possessor = human;
    human->task = 60;
    clearSide(0);
    place(human, 0, 500);
    place(player(0, 9), 0, 1000);
    VAR_setInt("SMART_PASS_ASSISTED_ANGLE_START", 25);
    VAR_setInt("SMART_PASS_ASSISTED_ANGLE_MAX", 90);
    VAR_setFloat("SMART_PASS_ASSISTED_DISTANCE_START", 50.0f);
    VAR_setFloat("SMART_PASS_ASSISTED_DISTANCE_MIN", 5.0f);
    VAR_setFloat("SMART_PASS_ASSISTED_DISTANCE_MAX", 100.0f);
    stick(0);
    ACTION_smartPass(human);
    EXPECT_EQ(taken(), Log{});
    EXPECT_EQ(Game.passTarget, player(0, 9));
}

TEST_F(Actions, SmartPassWithNobodyFoundFallsBackByTheSituation) {
    const struct {
        const char *what;
        bool held;
        int32_t facing;
        int32_t dist, time;  // of f 0.5, 0.45, 0.35 or 0.3
    } cases[] = {
        {"someone has the ball", true, 300, 880, 35},
        {"loose, stick near the facing", false, -170, 824, 33},
        {"loose, 200 off the facing", false, -200, 712, 30},
        {"loose, turned away", false, 400, 656, 29},
    };
    stick(0);
    for (const auto &c : cases) {
        GameTime.ticks += 100;
        CALLLOG_clear();
        Ball.possessor = c.held ? player(0, 6) : nullptr;
        human->actor->facing = c.facing;
        ACTION_smartPass(human);
        EXPECT_EQ(taken(), (Log{pass(0, 500 + c.dist, c.time)})) << c.what;
    }
}

TEST_F(Actions, LobChipsNearGoalAndCrossesFromTheWing) {
    // Low power just outside the opponents' box: a chip at the assisted angle.
    place(human, 100, 2000);
    power(0.2f);
    stick(30);
    const int32_t assisted = calcAngleAssistanceMirvo(human, 30, 3, 0, 0.2f);
    ASSERT_NE(assisted, 30);
    ACTION_dribbleLob(human);
    EXPECT_EQ(taken(), (Log{"dir(1," + std::to_string(assisted) + ",0,0,200)"}));
    // An aim far off the goal along the facing is played as a pass by the
    // assistance itself: no chip.
    CALLLOG_clear();
    human->actor->facing = 200;
    stick(200);
    ACTION_dribbleLob(human);
    const Log played = taken();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].rfind("target(2,", 0), 0u) << played[0];
    human->actor->facing = 0;

    // From the wing with crossing model 1 the lob aims at the penalty spot.
    OPTIONS_setCrossingModel(OPTIONS_getCurrActiveOptions(), 1);
    place(human, 1000, 2300);
    ballAt(1000, 2300);
    power(0.5f);
    const int32_t spot[3] = {0, 0, Field.halfLength - 576};
    DISTANGLE rec;
    const int32_t toSpot = GetRoughDistAngle(PLAYER_position(human), spot, &rec);
    int32_t target[3] = {0, 0, 0};
    addpolarcoordxz(PLAYER_position(human), 480 + 480, toSpot, target);
    const struct {
        int32_t facing, spin;
    } spins[] = {{toSpot + 200, -6000}, {toSpot - 200, 6000}, {toSpot + 50, 0}, {toSpot + 480, 0}};
    for (const auto &s : spins) {
        CALLLOG_clear();
        human->actor->facing = AIPAD_fold(s.facing);
        ACTION_dribbleLob(human);
        const Log lobs = taken();
        ASSERT_EQ(lobs.size(), 1u);
        int kind, x, z, t, spin, cross;
        ASSERT_EQ(std::sscanf(lobs[0].c_str(), "target(%d,%d,%d,%d,%d,%d)", &kind, &x, &z, &t, &spin, &cross), 6);
        EXPECT_EQ(kind, KICKKIND_LOB);
        EXPECT_EQ(x, target[0]);
        EXPECT_EQ(z, target[2]);
        EXPECT_GT(t, 0);
        EXPECT_EQ(spin, s.spin) << s.facing;
        EXPECT_EQ(cross, 1);
    }
    // With the other crossing model it goes along the stick.
    OPTIONS_setCrossingModel(OPTIONS_getCurrActiveOptions(), 0);
    CALLLOG_clear();
    stick(0);
    ACTION_dribbleLob(human);
    const Log lobs = taken();
    ASSERT_EQ(lobs.size(), 1u);
    EXPECT_EQ(lobs[0].rfind("target(1,1000,3260,", 0), 0u) << lobs[0];
    EXPECT_EQ(lobs[0].substr(lobs[0].size() - 5), ",0,0)");
}

TEST_F(Actions, ShotPowerIsScaledByTheRedLimit) {
    ratings[0][5][AIATTR_SHOOTING] = 6;  // red limit 0.93
    place(human, 0, 1760);
    power(0.465f);
    stick(12);
    // The assistance gets the power over the red limit, as the request does.
    const float g = static_cast<float>(AICTL_getShotPower(0)) / 65536.0f / AICNTRL_calcShotBarRedLimit(human);
    const std::string half = std::to_string(calcAngleAssistanceMirvo(human, 12, 6, 0, g));
    ACTION_dribbleShot(human);
    EXPECT_EQ(taken(), (Log{"dir(4," + half + ",0,0,500)"}));
    CALLLOG_clear();
    power(1.0f);
    const std::string full = std::to_string(calcAngleAssistanceMirvo(human, 12, 6, 0, 1.0f));
    ACTION_dribbleShot(human);
    EXPECT_EQ(taken(), (Log{"dir(4," + full + ",0,0,1000)"}));
}

// The human's clearance is the computer's clearance kick, which counts it:
// one press, one clearance in the statistics.
TEST_F(Actions, AClearanceIsKickedAndCountedOnce) {
    place(human, 0, 1200);  // his own half
    const int32_t before = AIstats.team[0].clearances, listed = AIstats.shotCount;
    ACTION_dribbleClearance(human);
    EXPECT_NE(DRIBBLE_kickRequest(human)->kickPending, 0);
    EXPECT_EQ(AIstats.team[0].clearances, before + 1);
    EXPECT_EQ(AIstats.shotCount, listed + 1);
}

TEST_F(Actions, RunButtonStagesTheRunnersDestination) {
    SPATIAL_allocVoronoiMemory();
    clearSide(0);
    // His cell's top edge rises toward the touchline, its right edge stands
    // near the middle: the deepest vertex lies out wide.
    place(player(0, 9), -1000, 0);
    place(player(0, 8), -600, 2400);
    place(player(0, 7), 800, 0);
    GAME_buildAllVoronoiDiagrams();
    PLAYER *runner = player(0, 9);
    int32_t net[3], deep[3];
    SPATIAL_getClosestToNetVertexCoord(net, runner);
    SPATIAL_getDeepestVertexCoord(deep, runner);
    ASSERT_NE(net[0], deep[0]);  // his cell tells the two vertices apart
    const int32_t wantX[3] = {net[0], -Field.halfWidth, deep[0]};
    INDICATOR_Init();
    gWVWorld = WVWORLD{};
    gWVWorld.player[9].nDatabaseID = runner->dbPlayer->playerId;
    for (int32_t press = 0; press < 3; ++press) {
        Game.humanReceiver = runner;
        ACTION_triggerRun(human);
        EXPECT_EQ(runner->task, 2);
        EXPECT_EQ(runner->runRequest[4], press + 1);
        EXPECT_EQ(runner->runRequest[0], wantX[press]) << press;
        EXPECT_EQ(runner->runRequest[2], Field.halfLength);
        EXPECT_EQ(runner->runRequest[3], 1);
        EXPECT_EQ(runner->runRequest[5], 1);
        EXPECT_EQ(_ACTOR_getPrimaryDest__X(runner->actor)[0], wantX[press]);
    }
    EXPECT_EQ(runCalls, (std::vector<PLAYER *>{runner, runner, runner}));
    // One run-line indicator, replaced at each press.
    int32_t lines = 0;
    INDICATOR_SetFirstIndicators();
    while (const INDICATOR *i = INDICATOR_GetNextIndicator()) {
        if (i->kind != 4) continue;
        ++lines;
        EXPECT_EQ(i->life, 90);
        EXPECT_EQ(i->param[2], static_cast<float>(deep[0]));
    }
    EXPECT_EQ(lines, 1);
    // A goalkeeper designated by the stick does not run.
    runCalls.clear();
    Game.humanReceiver = player(0, 0);
    ACTION_triggerRun(human);
    EXPECT_TRUE(runCalls.empty());
}

TEST_F(Actions, FindRunPlayerTakesTheNearestFarEnoughFromTheOffsideLine) {
    clearSide(0);
    // The offside line: the defenders' last man at 1500.
    place(player(1, 4), 0, 1500);
    Team[1].lastMan = player(1, 4);
    place(player(0, 2), 0, 1300);    // 200 off the line: too near
    place(player(0, 3), 500, 1000);  // 500
    place(player(0, 4), -200, 1200); // 300: the choice
    place(player(0, 6), 0, 2400);    // in the box he attacks
    EXPECT_EQ(AICNTRL_findRunPlayer(human), player(0, 4));
    place(player(0, 4), 0, 1259);  // 241 off: still far enough
    EXPECT_EQ(AICNTRL_findRunPlayer(human), player(0, 4));
    // Playing down the wing he must stand inside the box's width.
    OPTIONS_setCrossingModel(OPTIONS_getCurrActiveOptions(), 1);
    place(human, 1000, 2300);
    place(player(0, 4), 1100, 1200);
    EXPECT_EQ(AICNTRL_findRunPlayer(human), player(0, 3));
}

TEST_F(Actions, HeaderWaitsForAFarBallAndAirClearanceHandsOver) {
    stick(40);
    GOALIEDATA_SetPredictedBallReceiveInfo(human, Ball.pos, 61);
    ACTION_header(human);
    EXPECT_EQ(taken(), Log{}) << "the ball is still too far";
    // Outside the box the header and the volley go along the stick, with the
    // time of a short pass.
    GOALIEDATA_SetPredictedBallReceiveInfo(human, Ball.pos, 60);
    for (const int32_t kind : {KICKKIND_HEADER, KICKKIND_VOLLEY}) {
        if (kind == KICKKIND_HEADER) ACTION_header(human);
        else ACTION_volley(human);
        const Log k = taken();
        ASSERT_EQ(k.size(), 1u) << kind;
        int got, x, z, t, spin, cross;
        ASSERT_EQ(std::sscanf(k[0].c_str(), "target(%d,%d,%d,%d,%d,%d)", &got, &x, &z, &t, &spin, &cross), 6);
        EXPECT_EQ(got, kind);
        EXPECT_EQ(t, 29);
        const int32_t at[3] = {x, 0, z};
        EXPECT_NEAR(PLAYER_getAngleToCoord(human, at), 40, 2) << kind;
    }
    human->task = 60;
    ACTION_header(human);
    ACTION_volley(human);
    EXPECT_EQ(taken(), Log{}) << "receiving a cross";

    // A team-mate in a scripted move takes the controller for an air ball.
    human->task = 0;
    Ball.possessor = nullptr;
    player(0, 7)->task = 55;
    ACTION_airClearance(human);
    EXPECT_EQ(player(0, 7)->pad, pad);
}

TEST_F(Actions, TacklesAndTheWallJump) {
    // Off the pitch no slide is asked for; on its line one is, against an
    // opponent who has the ball.
    PLAYER *const holder = Ball.possessor;
    const int32_t task = human->task, state = Game.state;
    Ball.possessor = player(1, 9);
    Game.state = GAMESTATE_INPLAY;
    place(human, Field.halfWidth + 1, 0);
    ACTION_aggrtackle(human);
    EXPECT_EQ(human->tackleKind, 0);
    place(human, Field.halfWidth, 0);
    ACTION_aggrtackle(human);
    EXPECT_EQ(human->tackleKind, TACKLEKIND_SLIDE);
    EXPECT_EQ(human->tacklee, player(1, 9));
    Ball.possessor = holder, human->task = task, Game.state = state;
    // The holding tackle starts the chase tackle in play only.
    Game.state = GAMESTATE_THROWIN;
    ACTION_constackle(human);
    EXPECT_EQ(human->task, TASK_DRIBBLE);
    Game.state = GAMESTATE_INPLAY;
    PLAYER *const next = Ball.nextPossessor;
    Ball.possessor = Ball.nextPossessor = player(1, 9);  // an opponent to chase
    ACTION_constackle(human);
    EXPECT_EQ(human->task, 46);
    Ball.possessor = holder, Ball.nextPossessor = next;

    // The wall jumps together, only once every member stands ready.
    PLAYER *members[3] = {player(0, 6), player(0, 7), player(0, 8)};
    Game.wall[1] = 3;
    for (int32_t i = 0; i < 3; ++i) {
        Game.wall[2 + i] = static_cast<int32_t>(reinterpret_cast<uintptr_t>(members[i]));
        members[i]->taskStep = 3;
        members[i]->taskTimer = 9;
    }
    human->task = 17;
    members[1]->taskStep = 2;
    ACTION_wallJump(human);
    EXPECT_EQ(members[0]->taskStep, 3);
    members[1]->taskStep = 3;
    ACTION_wallJump(human);
    for (PLAYER *m : members) {
        EXPECT_EQ(m->taskStep, 5);
        EXPECT_EQ(m->taskTimer, 0);
    }
}

TEST_F(Actions, SetPieceChoicesAndThePenaltyShot) {
    Game.state = GAMESTATE_THROWIN;
    Game.aimMode = 1;
    Game.setPieceHold = 1;
    EXPECT_EQ(ACTION_OOP_Do_FreeKickActionLobToTeamMate(human), 2);
    EXPECT_EQ(g_FreeKickData.kickType, 2);
    EXPECT_EQ(Game.setPieceHold, 0);
    Game.state = GAMESTATE_FREEKICK;
    Game.setPieceHold = 1;
    EXPECT_EQ(ACTION_OOP_Do_FreeKickActionShotOnGoal(human), 1);
    EXPECT_EQ(Game.setPieceHold, 1);  // only a throw-in stops waiting
    // The penalty shot releases the taker and leaves his task's own words
    // alone: the penalty task takes side and power itself once released.
    Game.setPieceHold = 1;
    std::memset(human->taskLocal, 0x5A, sizeof human->taskLocal);
    int32_t record[4] = {-40, 90, 7, 3};
    ACTION_penshot(human, record);
    EXPECT_EQ(Game.setPieceHold, 0);
    for (uint8_t b : human->taskLocal) ASSERT_EQ(b, 0x5A);
}

}  // namespace
