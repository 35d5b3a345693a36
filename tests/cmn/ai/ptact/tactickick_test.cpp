// The kick decision: the round over three calls and its execution, the
// ground pass's timing, the header choice, the clearance's direction and
// target, and the faults mended in the round and the pass timing.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "cmn/src/ai/ball/ballflight.h"
#include "cmn/src/ai/ball/balltables.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/attack/dribblestate.h"
#include "cmn/src/ai/ptask/attack/kickreq.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "tests/cmn/ai/ptact/tacticenv.h"

namespace {

class TacticKick : public TacticEnv {
protected:
    PLAYER *carrier = nullptr;

    void SetUp() override {
        TacticEnv::SetUp();
        clearSide(0);
        clearSide(1);
        carrier = player(0, 8);
        place(carrier, 0, 0);
        place(player(0, 9), 200, 600);
        Ball.possessor = carrier;
        Ball.possessionTick = 12345;  // not this tick
        VAR_setInt("PLAYER_ATTR_CPU_EFFECT_ON", 0);
        switches(1);
    }
    // The carrier's pending kick request: "pass(x,z,time,spin)",
    // "lob(x,z,time,spin,cross)", "header shot(angle)" or "shot(angle)".
    std::vector<std::string> kicks() const {
        const KICKREQUEST *k = DRIBBLE_kickRequest(carrier);
        if (!k->kickPending) return {};
        char s[96];
        if (k->kickTargeted && k->target.kind == KICKKIND_PASS)
            std::snprintf(s, sizeof s, "pass(%d,%d,%d,%d)", k->target.target[0], k->target.target[2], k->target.time,
                          k->target.spin);
        else if (k->kickTargeted)
            std::snprintf(s, sizeof s, "lob(%d,%d,%d,%d,%d)", k->target.target[0], k->target.target[2], k->target.time,
                          k->target.spin, k->target.cross);
        else
            std::snprintf(s, sizeof s, "%s(%d)", k->direction.kind == KICKKIND_HEADER ? "header shot" : "shot",
                          k->direction.angle);
        return {s};
    }
    // A fresh call log and no kick pending.
    void clearKicks() {
        CALLLOG_clear();
        std::memset(carrier->kickRequest, 0, sizeof carrier->kickRequest);
    }
};

TEST_F(TacticKick, ARoundTakesThreeCallsAndPlaysItsBest) {
    const struct {
        const char *name;
        int32_t lob, pass, dribble, third;
        const char *kick;
    } cases[] = {
        {"dribble wins", 10, 20, 30, 0, nullptr},
        {"pass wins", 10, 50, 30, 1, "pass("},
        {"lob wins", 90, 50, 30, 1, "lob("},
    };
    for (const auto &c : cases) {
        TACTIC_reset();
        TACTIC_readOptionValues(0);
        clearKicks();
        CALLLOG_setResult("TACTIC_doLobPass", c.lob);
        CALLLOG_setResult("TACTIC_doLobPass.receiver", 9);
        CALLLOG_setResult("TACTIC_doGroundPassNewDribble", c.pass);
        CALLLOG_setResult("TACTIC_doDribbleSearchNew", c.dribble);
        Dribble.direction = -1;
        EXPECT_EQ(TACTIC_doBestKick(carrier, 1, 5), 1) << c.name;
        EXPECT_EQ(TACTIC_doBestKick(carrier, 1, 5), 1) << c.name;
        EXPECT_TRUE(kicks().empty()) << c.name;
        EXPECT_EQ(TACTIC_doBestKick(carrier, 1, 5), c.third) << c.name;
        EXPECT_EQ(gTacticArea, 0) << c.name;
        if (c.kick) {
            ASSERT_EQ(kicks().size(), 1u) << c.name;
            EXPECT_EQ(kicks()[0].rfind(c.kick, 0), 0u) << c.name;
            EXPECT_EQ(gTuningPass, c.pass > c.lob ? 1 : 3) << c.name;
        } else {
            EXPECT_TRUE(kicks().empty());
            EXPECT_EQ(Dribble.direction, 0);  // straight at the goal along +z
            EXPECT_EQ(gTuningPass, 0);
        }
    }
}

TEST_F(TacticKick, AWallPassEndsTheRoundWithoutAKick) {
    CALLLOG_setResult("TACTIC_checkWallPass", 5000);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(TACTIC_doBestKick(carrier, 1, 5), 1) << i;
    EXPECT_EQ(gBestOption.type, OPTION_WALLPASS);
    EXPECT_TRUE(kicks().empty());
    EXPECT_EQ(gTacticArea, 0);
}

TEST_F(TacticKick, ARoundWhoseLastPhaseAddsNothingStillPlaysItsBest) {
    VAR_setInt("CPUDRIBBLE", 0);
    EXPECT_EQ(TACTIC_doBestKick(carrier, 1, 5), 1);
    EXPECT_EQ(TACTIC_doBestKick(carrier, 1, 5), 1);  // the ground pass
    EXPECT_EQ(TACTIC_doBestKick(carrier, 1, 5), 1);
    ASSERT_EQ(kicks().size(), 1u);
    EXPECT_EQ(kicks()[0].rfind("pass(", 0), 0u);
    EXPECT_EQ(gTacticArea, 0);
    // With nothing at all in the round nothing is played.
    switches(0);
    clearKicks();
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(TACTIC_doBestKick(carrier, 1, 5), 1);
    EXPECT_TRUE(kicks().empty());
}

TEST_F(TacticKick, ANewRoundDrawsTheBadDribbleOnceAndASideTackleStopsTheDecision) {
    uint32_t before[6], after[6];
    simrand_getState(before);
    TACTIC_doBestKick(carrier, 1, 5);
    simrand_getState(after);
    seedsimrand(0);
    for (int32_t i = 0; i < 6; ++i) simseed[i] = before[i];
    simrand();
    uint32_t once[6];
    simrand_getState(once);
    EXPECT_EQ(std::vector<uint32_t>(after, after + 6), std::vector<uint32_t>(once, once + 6));
    // The second call continues the round: no draw.
    TACTIC_doBestKick(carrier, 1, 5);
    simrand_getState(before);
    EXPECT_EQ(std::vector<uint32_t>(after, after + 6), std::vector<uint32_t>(before, before + 6));
    EXPECT_EQ(gTacticArea, 2);
    // Possession starting this very tick starts the round again.
    Ball.possessionTick = static_cast<uint32_t>(GAMETIME_getTimer());
    TACTIC_doBestKick(carrier, 1, 5);
    EXPECT_EQ(gTacticArea, 1);
    carrier->sideTackleWarning = 1;
    const int32_t area = gTacticArea;
    EXPECT_EQ(TACTIC_doBestKick(carrier, 1, 5), 0);
    EXPECT_EQ(gTacticArea, area);
}

TEST_F(TacticKick, GroundPassIsCappedThenKeptInTheSpeedWindow) {
    // 1300 away with the ball possessed: the cap 24 becomes 18, and 40 ticks
    // (32 a tick) become 1300 / 18 = 72 before the window.
    PLAYER *receiver = player(0, 9);
    place(receiver, 0, 1300);
    carrier->task = TASK_DRIBBLE;  // the pass tuning lives in his dribble
    const int32_t d = 1300 << 16;
    int32_t expected = 72;
    const int32_t v = initVelocityFrom_d_t(d, 72 << 16);
    if (v > (40 << 16)) expected = BALL_calcTargetTime(d, 40 << 16);
    if (v < (25 << 16)) expected = BALL_calcTargetTime(d, 20 << 16);
    for (int32_t ticks : {40, 0}) {  // a time of 0 counts as one tick
        clearKicks();
        TACTICOPTION o{};
        o.type = OPTION_GROUNDPASS;
        o.receiver = receiver;
        o.ticks = ticks;
        TACTIC_executeOption(carrier, &o, 0);
        const auto k = kicks();
        ASSERT_EQ(k.size(), 1u);
        char want[96];
        std::snprintf(want, sizeof want, "pass(0,1300,%d,0)", static_cast<int>(expected));
        EXPECT_EQ(k[0], want) << ticks;
        EXPECT_EQ(DRIBBLE_state(carrier)->smartPassTuning, 1);
        DRIBBLE_state(carrier)->smartPassTuning = 0;
        EXPECT_EQ(Team[0].passReceiver, receiver);
    }
}

TEST_F(TacticKick, AOneTimerHeaderShotIsHeadedOnlyWithin1000) {
    for (int32_t z : {1000, 1001}) {
        clearKicks();
        TACTICOPTION o{};
        o.type = OPTION_SHOT;
        o.target[2] = z;
        place(carrier, 0, 0);
        // The shot's own aim keeps its z: put the goal line at that z.
        Field.goalLineZ[1] = z;
        EXPECT_EQ(TACTIC_executeHeader(carrier, &o, 0), z == 1000 ? 1 : 0) << z;
        const auto k = kicks();
        EXPECT_EQ(k.size() == 1 && k[0].rfind("header shot(", 0) == 0, z == 1000) << z;
    }
    TACTICOPTION far{};
    far.type = OPTION_THROUGHPASS;
    far.extra[2] = 1501;
    EXPECT_EQ(TACTIC_executeHeader(carrier, &far, 0), 0);
    far.type = OPTION_DRIBBLE;
    EXPECT_EQ(TACTIC_executeHeader(carrier, &far, 0), 0);
}

TEST_F(TacticKick, ClearanceDirectionByPositionAndStick) {
    VAR_setInt("MIN_USER_LOB_DIST", 20);
    VAR_setInt("MAX_USER_LOB_DIST", 60);
    // Toward the halfway line from the +z half is 512 (-512 folded).
    const struct {
        int32_t x, stick, expected;
    } cases[] = {
        {0, 512, 512},            // straight: rel 0
        {0, 512 - 100, 512 - 100},  // rel 100 within 128, f 1 (the sign of x 0 differs): the stick
        {-1000, 512 + 100, 512 + 73},  // rel -100 and x < 0: f = 1.1 - 1000/2760, 73 of it
        {0, 512 + 300, 512 + 128 + 33},   // rel -300: b + 128 - (-300 / 9)
    };
    for (const auto &c : cases) {
        clearKicks();
        place(carrier, c.x, 1000);
        carrier->pad = AIPAD_getPad(0);
        carrier->pad->magnitude = 65536;  // the stick pushed along c.stick
        carrier->pad->angle = c.stick;
        TACTIC_executeClearance(carrier);
        const auto k = kicks();
        ASSERT_EQ(k.size(), 1u);
        int32_t target[3] = {c.x, 0, 1000};
        addpolarcoordxz(target, 320 + 480, c.expected, target);
        char want[96];
        std::snprintf(want, sizeof want, "lob(%d,%d,", static_cast<int>(target[0]),
                      static_cast<int>(target[2]));
        EXPECT_EQ(k[0].rfind(want, 0), 0u) << c.x << " " << c.stick << " " << k[0];
    }
    carrier->pad = nullptr;
}

TEST_F(TacticKick, ClearanceTargetDrawsTwiceAndStaysOutOfTheOwnArea) {
    place(carrier, 300, -2400, 512);  // in his own area facing his goal
    place(player(1, 9), 300, -2200);
    uint32_t before[6], after[6];
    simrand_getState(before);
    int32_t target[3];
    TACTIC_calcClearanceTarget(carrier, target);
    simrand_getState(after);
    for (int32_t i = 0; i < 6; ++i) simseed[i] = before[i];
    simrand();
    simrand();
    uint32_t twice[6];
    simrand_getState(twice);
    EXPECT_EQ(std::vector<uint32_t>(after, after + 6), std::vector<uint32_t>(twice, twice + 6));
    if (FIELD_inSpecifiedPenaltyBox(0, target)) ADD_FAILURE() << "target in the own area";
    EXPECT_EQ(target[1], 0);
}

TEST_F(TacticKick, UserLobWithoutALongestLobUsesFractionZero) {
    VAR_setInt("MIN_USER_LOB_DIST", 20);
    TACTIC_passBallUserLob(carrier, 0, 1500);
    // Fraction 0: the shortest lob, 320 along the facing.
    const auto k = kicks();
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0].rfind("lob(0,320,", 0), 0u) << k[0];
}

TEST_F(TacticKick, LobKindsAimAtTheirPointsOrTheReceiver) {
    VAR_setInt("MIN_USER_LOB_DIST", 20);  // 320 units
    VAR_setInt("MAX_USER_LOB_DIST", 60);
    PLAYER *receiver = player(0, 9);
    place(receiver, 600, 1200);
    const struct {
        const char *name;
        int32_t kind, lobTime;
        const char *kick;
    } cases[] = {
        // 0.8 of the width and of the goal line, kept 200 inside the touchline.
        {"time-wasting", LOBKIND_KILLTIME, 60, "lob(1576,2208,60,0,0)"},
        // Too short a flight for the receiver to get there: at his feet.
        {"time-wasting too short", LOBKIND_KILLTIME, 10, "lob(600,1200,10,0,0)"},
        // No region built: at the receiver.
        {"region without a middle", LOBKIND_OTHER, 60, "lob(600,1200,60,0,0)"},
    };
    for (const auto &c : cases) {
        clearKicks();
        CALLLOG_setResult("AICNTRL_getLobTargetTime", c.lobTime);
        TACTICOPTION o{};
        o.type = OPTION_LOBPASS;
        o.lobReceiver = receiver;
        o.lobKind = c.kind;
        TACTIC_executeOption(carrier, &o, 0);
        ASSERT_EQ(kicks().size(), 1u) << c.name;
        EXPECT_EQ(kicks()[0], c.kick) << c.name;
        EXPECT_EQ(Team[0].passReceiver, receiver);
    }
}

TEST_F(TacticKick, CrossSpinsAwayFromTheFacing) {
    ballAt(0, 0);
    const struct {
        int32_t x, z, cross, spin;
    } cases[] = {{1000, 0, 1, 6000}, {-1000, 0, 1, -6000}, {0, 1000, 1, 0}, {1000, 0, 0, 0}, {-200, -1000, 1, 0}};
    for (const auto &c : cases) {
        clearKicks();
        CALLLOG_setResult("AICNTRL_getLobTargetTime.cross", c.cross);
        place(player(0, 9), c.x, c.z);
        TACTIC_passBallUserCross(carrier, player(0, 9));
        char want[96];
        std::snprintf(want, sizeof want, "lob(%d,%d,60,%d,%d)", static_cast<int>(c.x),
                      static_cast<int>(c.z), static_cast<int>(c.spin), static_cast<int>(c.cross));
        ASSERT_EQ(kicks().size(), 1u);
        EXPECT_EQ(kicks()[0], want);
    }
}

TEST_F(TacticKick, ShieldFacingAndTrapAngle) {
    place(player(1, 0), 0, 2700);  // their goalkeeper
    place(carrier, 0, 1000);
    TACTIC_initFindOption(carrier);
    EXPECT_EQ(TACTIC_calcShieldFacingAngle(carrier), 0);
    place(player(1, 4), 300, 1000);
    TACTIC_initFindOption(carrier);
    EXPECT_EQ(TACTIC_calcShieldFacingAngle(carrier), 256 + 512);
    // Without their goalkeeper: toward the middle of the attacked goal line.
    Team[1].goalie = nullptr;
    place(player(1, 4), 1500, 2500);
    place(carrier, 500, 1000);
    TACTIC_initFindOption(carrier);
    EXPECT_EQ(TACTIC_calcShieldFacingAngle(carrier), PLAYER_getAngleToCoord(carrier, Field.goalMidpoint[1]));
    int32_t angle = -1;
    EXPECT_EQ(TACTIC_getTrapAngle(carrier, &angle), 1);
    EXPECT_EQ(CALLLOG_tallyOf("TACTIC_doSprintDribble(8)"), 0);
    EXPECT_EQ(angle, gOptionList[0].direction);
}

}  // namespace
