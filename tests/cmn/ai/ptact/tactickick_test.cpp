// The kick decision: the round over three calls and its execution, the
// ground pass's timing, the header choice, the clearance's direction and
// target, and the faults mended in the round and the pass timing.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "cmn/src/ai/ball/ballflight.h"
#include "cmn/src/ai/ball/balltables.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ai/ptask/attack/dribblestate.h"
#include "cmn/src/ai/ptask/attack/kickreq.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/options/options.h"
#include "core/intmath.h"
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
    // The carrier at the centre spot, a team-mate 630 ahead and a forward
    // 1740 ahead: with the receiver's room worth twenty times the demo's value
    // the ground pass outscores everything else (with the demo's shares of
    // a level side the lob and the dribble beat it here); with only the
    // lobs and the dribbles switched on the long cross to the forward is
    // played, with only the dribbles the dribble.
    spread();
    place(carrier, 0, 0);
    place(player(0, 9), 200, 600);
    place(player(0, 10), 300, 1700);
    player(0, 10)->role = 27;  // a forward
    const struct {
        const char *name;
        std::vector<const char *> on;
        const char *kick;
        int32_t tuning;
        int32_t crossValue;  // the lob to a forward, 0 for the demo's
    } cases[] = {
        {"the ground pass wins", {"CPULOBPASS", "CPUTHROUGHPASSES", "CPUCLEARANCE", "CPUSHOTS", "CPUCROSS", "CPUWALLPASS",
                                  "CPUKEEPAWAY", "CPUDRIBBLE"}, "pass(", 1, 0},
        {"the lob wins", {"CPULOBPASS", "CPUDRIBBLE"}, "lob(", 3, 0},
        {"the dribble wins", {"CPUDRIBBLE"}, nullptr, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        switches(0);
        for (const char *k : c.on) VAR_setInt(k, 1);
        TACTIC_reset();
        demoTactics();
        if (c.crossValue) gTeamTOV[0].v[TOV_45DEGREE_CROSS] = c.crossValue;
        if (c.tuning == 1) gTeamTOV[0].v[TOV_RECV_SAFE] *= 20;
        clearKicks();
        Dribble.direction = -1;
        EXPECT_EQ(TACTIC_doBestKick(carrier, 1, 5), 1);
        EXPECT_EQ(TACTIC_doBestKick(carrier, 1, 5), 1);
        EXPECT_TRUE(kicks().empty()) << "nothing is played before the round ends";
        EXPECT_EQ(TACTIC_doBestKick(carrier, 1, 5), c.kick ? 1 : 0);
        EXPECT_EQ(gTacticArea, 0);
        EXPECT_EQ(gTuningPass, c.tuning);
        if (c.kick) {
            ASSERT_EQ(kicks().size(), 1u);
            EXPECT_EQ(kicks()[0].rfind(c.kick, 0), 0u) << kicks()[0];
        } else {
            EXPECT_TRUE(kicks().empty());
            EXPECT_EQ(gBestOption.type, OPTION_DRIBBLE);
            EXPECT_EQ(Dribble.direction, gBestOption.direction);
            EXPECT_EQ(Dribble.direction, 0);  // straight at the goal along +z
        }
    }
}

TEST_F(TacticKick, AWallPassEndsTheRoundWithoutAKick) {
    // A blocker 150 ahead, the wall team-mate 500 away facing the carrier.
    spread();
    place(carrier, 0, 0);
    place(player(0, 9), 400, 300, -407);
    place(player(1, 5), 0, 150, 512);
    GAME_buildAllVoronoiDiagrams();
    switches(0);
    VAR_setInt("CPUWALLPASS", 1);
    // The later phases add nothing: the fourth call closes the round.
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(TACTIC_doBestKick(carrier, 1, 5), 1) << i;
    EXPECT_EQ(gBestOption.type, OPTION_WALLPASS);
    EXPECT_EQ(gBestOption.receiver, player(0, 9));
    EXPECT_TRUE(kicks().empty());
    EXPECT_EQ(gTacticArea, 0);
}

TEST_F(TacticKick, ARoundWhoseLastPhaseAddsNothingPlaysNothing) {
    // With the dribbles off the third call adds nothing: the ground pass
    // found in the second is not played, the phase stays at 3 and the
    // fourth call closes the round, still without a kick.
    VAR_setInt("CPUDRIBBLE", 0);
    EXPECT_EQ(TACTIC_doBestKick(carrier, 1, 5), 1);
    EXPECT_EQ(TACTIC_doBestKick(carrier, 1, 5), 1);  // the ground pass
    EXPECT_EQ(gBestOption.type, OPTION_GROUNDPASS);
    EXPECT_EQ(TACTIC_doBestKick(carrier, 1, 5), 1);
    EXPECT_TRUE(kicks().empty());
    EXPECT_EQ(gTacticArea, 3);
    EXPECT_EQ(TACTIC_doBestKick(carrier, 1, 5), 1);
    EXPECT_TRUE(kicks().empty());
    EXPECT_EQ(gTacticArea, 0);
    // The next round finds the same pass and again plays nothing.
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(TACTIC_doBestKick(carrier, 1, 5), 1) << i;
    EXPECT_TRUE(kicks().empty());
    EXPECT_EQ(gTacticArea, 0);
}

TEST_F(TacticKick, ANewRoundDrawsTheBadDribbleOnceAndASideTackleStopsTheDecision) {
    switches(0);  // no generator draws: only the round's own draw moves the generator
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
    // 1300 away with the ball possessed: whatever point the pass tuning
    // leads the receiver to, the ball travels no faster than 18 a tick (the
    // cap 24 cut to three quarters beyond 1200) and leaves the foot at 25 to
    // 40 a tick; a time of 0 is taken as one tick.
    PLAYER *receiver = player(0, 9);
    place(receiver, 0, 1300);
    carrier->task = TASK_DRIBBLE;  // the pass tuning lives in his dribble
    for (int32_t ticks : {40, 0, 1000}) {
        SCOPED_TRACE(ticks);
        clearKicks();
        TACTICOPTION o{};
        o.type = OPTION_GROUNDPASS;
        o.receiver = receiver;
        o.ticks = ticks;
        TACTIC_executeOption(carrier, &o, 0);
        const KICKREQUEST *k = DRIBBLE_kickRequest(carrier);
        ASSERT_TRUE(k->kickPending && k->kickTargeted);
        ASSERT_EQ(k->target.kind, KICKKIND_PASS);
        const int32_t *touch = DRIBBLE_getNextTouchCoord(carrier);
        const int32_t *t = k->target.target;
        ASSERT_GE(k->target.time, 1);
        EXPECT_LE(roughhypot(t[0] - touch[0], t[2] - touch[2]) / k->target.time, 18);
        const int32_t v = initVelocityFrom_d_t(inthypot(t[0] - touch[0], t[2] - touch[2]) << 16, k->target.time << 16);
        EXPECT_LE(v, 41 << 16);
        EXPECT_GE(v, 19 << 16);
        EXPECT_LE(std::abs(t[2] - 1300), 100) << "led to the receiver";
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
        bool digital;
    } cases[] = {
        {0, 512, 512, false},            // straight: rel 0
        {0, 512 - 100, 512 - 100, false},  // rel 100 within 128, f 1 (the sign of x 0 differs): the stick
        {-1000, 512 + 100, 512 + 73, false},  // rel -100 and x < 0: f = 1.1 - 1000/2760, 73 of it
        {0, 512 + 300, 512 + 128 + 33, false},   // rel -300: b + 128 - (-300 / 9)
        {0, 512 - 100, 512 - 100, true},  // a digital pad: its smoothed angle, not the raw stick
    };
    for (const auto &c : cases) {
        clearKicks();
        place(carrier, c.x, 1000);
        carrier->pad = AIPAD_getPad(0);
        AIPADFRAME &frame = carrier->pad->frames[carrier->pad->current & 1];
        frame.words[AIPADW_KIND] = c.digital ? AIPADKIND_DIGITAL : AIPADKIND_PRESSURE;
        carrier->pad->magnitude = 65536;  // the stick pushed along c.stick
        carrier->pad->angle = c.digital ? 0 : c.stick;
        carrier->pad->digitalAngle = c.digital ? static_cast<float>(c.stick) : 0.0f;
        TACTIC_executeClearance(carrier);
        const auto k = kicks();
        ASSERT_EQ(k.size(), 1u);
        int32_t target[3] = {c.x, 0, 1000};
        addpolarcoordxz(target, 320 + 480, c.expected, target);
        char want[96];
        std::snprintf(want, sizeof want, "lob(%d,%d,", static_cast<int>(target[0]),
                      static_cast<int>(target[2]));
        EXPECT_EQ(k[0].rfind(want, 0), 0u) << c.x << " " << c.stick << " " << k[0];
        frame.words[AIPADW_KIND] = AIPADKIND_PRESSURE;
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
    // Lobs of 320 to 1920; the receiver 1341 away.  The kick lands on the
    // line to the point aimed at, as far as the lob keys allow.
    VAR_setInt("MIN_USER_LOB_DIST", 20);
    VAR_setInt("MAX_USER_LOB_DIST", 120);
    PLAYER *receiver = player(0, 9);
    place(receiver, 600, 1200);
    ballAt(0, 0);
    const struct {
        const char *name;
        int32_t kind, height;
        int32_t aim[2];
    } cases[] = {
        // 0.8 of the width and of the goal line, kept 200 inside the touchline.
        {"time-wasting", LOBKIND_KILLTIME, 30, {1576, 2208}},
        // A flat lob takes too short a flight for the receiver to get there:
        // at his feet.
        {"time-wasting too short", LOBKIND_KILLTIME, 0, {600, 1200}},
        // No region built: at the receiver.
        {"region without a middle", LOBKIND_OTHER, 30, {600, 1200}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        VAR_setInt("MIN_USER_LOB_HEIGHT", c.height);
        VAR_setInt("MAX_USER_LOB_HEIGHT", c.height);
        clearKicks();
        TACTICOPTION o{};
        o.type = OPTION_LOBPASS;
        o.lobReceiver = receiver;
        o.lobKind = c.kind;
        TACTIC_executeOption(carrier, &o, 0);
        const KICKREQUEST *k = DRIBBLE_kickRequest(carrier);
        ASSERT_TRUE(k->kickPending && k->kickTargeted);
        EXPECT_EQ(k->target.kind, KICKKIND_LOB);
        const int32_t *at = PLAYER_position(carrier);
        const int32_t aim[3] = {c.aim[0], 0, c.aim[1]};
        const int32_t d = std::clamp(inthypot(aim[0] - at[0], aim[2] - at[2]), 320, 1920);
        int32_t expected[3];
        addpolarcoordxz(at, d, PLAYER_getAngleToCoord(carrier, aim), expected);
        EXPECT_LE(std::abs(k->target.target[0] - expected[0]), 3) << k->target.target[0];
        EXPECT_LE(std::abs(k->target.target[2] - expected[2]), 3) << k->target.target[2];
        EXPECT_EQ(Team[0].passReceiver, receiver);
    }
}

TEST_F(TacticKick, CrossSpinsAwayFromTheFacing) {
    // From the wing inside the last sixth the lob is a cross toward the
    // penalty spot (0, 2184), curled against a facing well away from it.
    Game.state = GAMESTATE_INPLAY;
    OPTIONS_setCrossingModel(OPTIONS_getCurrActiveOptions(), 1);
    VAR_setInt("MIN_USER_LOB_DIST", 20);
    VAR_setInt("MAX_USER_LOB_DIST", 60);
    VAR_setInt("MIN_USER_LOB_HEIGHT", 10);
    VAR_setInt("MAX_USER_LOB_HEIGHT", 20);
    place(player(0, 9), 100, 2300);
    const struct {
        int32_t x, z, facing, cross, spin;
    } cases[] = {
        {1500, 1900, 0, 1, -6000},    // on the right, facing up the pitch: the spot 210 to his left
        {-1500, 1900, 0, 1, 6000},    // the mirror
        {1500, 1900, -210, 1, 0},     // facing the spot
        {1500, 1900, 512, 1, 6000},   // facing back: the spot on his right
        {300, 1900, 0, 0, 0},         // central: a plain lob
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.x);
        SCOPED_TRACE(c.facing);
        clearKicks();
        place(carrier, c.x, c.z, c.facing);
        ballAt(c.x, c.z);
        TACTIC_passBallUserCross(carrier, player(0, 9));
        const KICKREQUEST *k = DRIBBLE_kickRequest(carrier);
        ASSERT_TRUE(k->kickPending && k->kickTargeted);
        EXPECT_EQ(k->target.cross, c.cross);
        EXPECT_EQ(k->target.spin, c.spin);
    }
    OPTIONS_setCrossingModel(OPTIONS_getCurrActiveOptions(), 0);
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
