// The ball record: reset to a spot, possession with its events and
// statistics, and the spin given by a kick and by rolling.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/intmath.h"
#include "tests/cmn/ai/ball/ballenv.h"
#include "tests/cmn/calllogview.h"

namespace {

// Drives the ball record through resets, gains and losses of possession and spin updates, and
// compares the global Ball, Game and Team fields with what each call should leave. Possession is
// also checked from outside, through the events sent and the statistics counters that moved.
// Rotation is judged from the spin quaternion, by its axis and angle. Players are named by their
// index in MEM_Players, where 0 to 10 are side 0 and 11 to 21 side 1.
PLAYER *player(int32_t i) { return &MEM_Players[i]; }

TEST_F(BallTest, ResetFromFixedKeepsTheFractionsAndFloorsThePosition) {
    // 1.5 and -2.25 units. Flooring gives 1 and -3, while cutting toward zero would give -2 for
    // the last, so the negative value tells the two apart.
    const int32_t at[3] = {3 * FX / 2, 0, -9 * FX / 4};
    Ball.controller = player(3);
    Ball.flags |= BALLFLAG_GOAL | BALLFLAG_LANDING_FIXED | BALLFLAG_FOLLOW_ANIM | BALLFLAG_IN_HANDS;
    Ball.vel[2] = FX;
    BALL_resetPosition(at, 1, 1);
    EXPECT_EQ(std::vector<int32_t>(Ball.pos, Ball.pos + 3), (std::vector<int32_t>{1, 0, -3}));
    EXPECT_EQ(std::vector<int32_t>(Ball.fixedPos, Ball.fixedPos + 3), std::vector<int32_t>(at, at + 3));
    EXPECT_EQ(std::vector<int32_t>(Ball.landingPos, Ball.landingPos + 3), (std::vector<int32_t>{1, 0, -3}));
    EXPECT_EQ(Ball.flags, BALLFLAG_FOLLOW_ANIM | BALLFLAG_IN_HANDS);  // kept with the animation control
    EXPECT_EQ(Ball.controller, player(3));
    EXPECT_EQ(Ball.vel[2], 0);
    EXPECT_NE(Ball.forecast.forecastFlags & BALLFORECAST_AT_REST, 0u);
    EXPECT_EQ(Ball.forecast.count, 0);
    BALL_resetPosition(at, 0, 0);  // whole units, control dropped
    EXPECT_EQ(Ball.fixedPos[0], at[0] << 16);
    EXPECT_EQ(Ball.controller, nullptr);
    EXPECT_EQ(Ball.flags & BALLFLAG_FOLLOW_ANIM, 0u);
}

TEST_F(BallTest, MatchStartFixesTheRadiusAndWeatherRows) {
    BALL_initMatch();
    EXPECT_EQ(Ball.radius, 7);
    // This is 0.8 / 7 in 16.16 fixed point: 0.8 * 65536 / 7 is 7489.8, cut to 7489. The rolling
    // test below relies on the same factor of 0.8.
    EXPECT_EQ(BallInverseRadius, 7489);
    // Weather 1 has its own bounce value, while 0 and 5 both get the one from row 0. In fixed
    // point 0.9 becomes 58982, the fraction being dropped.
    for (const auto &c : {std::pair{1, 0.9f}, std::pair{0, Ball.weatherPhysics[0][1]}, std::pair{5, Ball.weatherPhysics[0][1]}}) {
        BALL_resetWeather(nullptr, c.first);
        EXPECT_EQ(Ball.bounceXZ, static_cast<int32_t>(c.second * 65536.0f)) << c.first;
    }
    // Truncated toward zero: a negative gravity rounds up.
    EXPECT_EQ(Ball.gravityFixed, static_cast<int32_t>(Ball.gravity * 65536.0f));
}

// One step of the possession chain and the state expected after it. Players are given as indices
// with -1 for null, and each entry of stats names a report with the side and slot of its player,
// so player 14 is (1,3).
struct STEP {
    const char *what;
    int32_t give;   // player index given the ball, -1 none
    int32_t take;   // player index taken from by accident, -1 none, -2 null
    uint32_t kickKind;
    std::vector<int32_t> events;
    int32_t possessor, lastPossessor, prevLast;
    std::vector<std::string> stats;
};

// The steps build on each other, so their order matters and one put in between changes what later
// ones expect. When 14 loses the ball he becomes the last possessor, with 5 before him. When he
// regains it, the last possessor goes back to 5, so a player is not recorded as following himself.
TEST_F(BallTest, PossessionChainEventsAndStatistics) {
    // Players 0..10 side 0, 11..21 side 1.
    const STEP steps[] = {
        {"2 takes a loose ball", 2, -1, 0, {50}, 2, -1, -1, {}},
        {"2 again: only the flag", 2, -1, 0, {50}, 2, -1, -1, {}},
        {"a pass to team-mate 5", 5, -1, 2, {50}, 5, 2, -1, {"STATS_addTouch(0,5)", "STATS_addSuccessfulPass(0,2)"}},
        {"intercepted by 14", 14, -1, 2, {50}, 14, 5, 2, {"STATS_addTouch(1,3)", "STATS_addFailedPass(0,5)"}},
        {"14 loses it", -1, 14, 0, {71, 51}, -1, 14, 5, {}},
        {"a non-possessor loses nothing", -1, 3, 0, {}, -1, 14, 5, {}},
        {"a null player loses nothing", -1, -2, 0, {}, -1, 14, 5, {}},
        {"14 regains it before anyone", 14, -1, 1, {50}, 14, 5, 5, {"STATS_addTouch(1,3)"}},
    };
    for (const STEP &s : steps) {
        SCOPED_TRACE(s.what);
        sentEvents().clear();
        CALLLOG_clear();
        // A copy taken before the calls, since the counters run on through the chain and only
        // their change belongs to this step.
        const AISTATS before = AIstats;
        // Has to be set before the ball is given: a gain after kind 2 is counted as a pass,
        // completed for a team-mate and failed for an opponent.
        Ball.kickKind = s.kickKind;
        Game.possessionTicks = 99;
        if (s.give >= 0) BALL_setPossessor(player(s.give), 0);
        if (s.take != -1) BALL_clearPossessorAccidental(s.take == -2 ? nullptr : player(s.take), 0);
        EXPECT_EQ(sentIds(), s.events);
        for (const SENTEVENT &e : sentEvents()) {
            // Full records of the declared size, the player in word 0.
            ASSERT_EQ(e.words.size(), e.id <= 51 ? 8u : 7u);
            // The event word holds the player's address cut to 32 bits, so the expected value is
            // cut the same way. The step with a null player sends no event and never gets here.
            EXPECT_EQ(e.words[0], static_cast<int32_t>(reinterpret_cast<intptr_t>(player(s.give >= 0 ? s.give : s.take))));
            for (size_t i = 1; i < e.words.size(); ++i) EXPECT_EQ(e.words[i], 0);
        }
        const auto index = [](const PLAYER *p) { return p ? static_cast<int32_t>(p - MEM_Players) : -1; };
        EXPECT_EQ(index(Ball.possessor), s.possessor);
        EXPECT_EQ(index(Ball.lastPossessor), s.lastPossessor);
        EXPECT_EQ(index(Ball.prevLastPossessor), s.prevLast);
        // The counters that moved, named by the report that moves them.
        std::vector<std::string> stats;
        for (int32_t i = 0; i < MEM_PLAYERCOUNT; ++i) {
            const PLAYER *p = player(i);
            // The snapshot is read at the player's own side and statistics index, which pairs it
            // with the live entry behind p->stats.
            const STATSPLAYER &was = before.team[p->team].players[p->stats->statsIndex], &now = *p->stats;
            const std::string who = "(" + std::to_string(p->team) + "," + std::to_string(p->slot) + ")";
            if (now.touches != was.touches) stats.push_back("STATS_addTouch" + who);
            // Completed passes are looked at first, so a rise in passes alone is what counts as a
            // failed one.
            if (now.passesCompleted != was.passesCompleted) stats.push_back("STATS_addSuccessfulPass" + who);
            else if (now.passes != was.passes) stats.push_back("STATS_addFailedPass" + who);
        }
        std::vector<std::string> want = s.stats;
        // Only the expected list is sorted; the collected one is in player order. The two agree
        // for these steps, as with the pass by 2 before the touch by 5, and a new step needs names
        // for which they agree too.
        std::sort(want.begin(), want.end());
        EXPECT_EQ(stats, want);
    }
}

TEST_F(BallTest, GainingTheBallClearsTheMatchMarksAndMayTellTheOffsideRule) {
    Game.receiver = Game.thrower = Game.penaltyTaker = Game.setPieceTaker = player(4);
    Team[0].passReceiver = Team[1].passReceiver = player(6);
    // With this flag and gainedBall set, the gain sends event 72 after 50. The chain above sets
    // neither and sees 50 alone.
    Team[1].flags = 0x2;
    player(15)->gainedBall = 1;
    Game.possessionTicks = 7;
    BALL_setPossessor(player(15), 1);
    EXPECT_EQ(sentIds(), (std::vector<int32_t>{50, 72}));
    EXPECT_NE(Ball.flags & BALLFLAG_IN_HANDS, 0u);
    for (PLAYER *p : {Game.receiver, Game.thrower, Game.penaltyTaker, Game.setPieceTaker, Team[0].passReceiver,
                      Team[1].passReceiver})
        EXPECT_EQ(p, nullptr);
    EXPECT_EQ(player(15)->gainedBall, 0);
    EXPECT_EQ(Team[1].lastPossessor, player(15));
    EXPECT_EQ(Game.possessionTicks, 0);  // nobody had it before
    EXPECT_EQ(Ball.possessionTick, static_cast<uint32_t>(GAMETIME_getTimer()));
    // Losing it by accident in hands: the flag goes, the team marks on request.
    Ball.controller = player(15);
    Team[0].ballLossMark = Team[1].ballLossMark = 1;
    BALL_clearPossessorAccidental(player(15), 1);
    EXPECT_EQ(Ball.flags & BALLFLAG_IN_HANDS, 0u);
    EXPECT_EQ(Ball.controller, nullptr);
    EXPECT_EQ(Team[0].ballLossMark + Team[1].ballLossMark, 0);
}

// The cosine is held at 1: for parallel vectors it may round just past it.
float angleBetween(const float *a, const float *b) {
    // The absolute value makes this the angle between two lines, from 0 to 90 degrees, so an axis
    // pointing the opposite way counts as the same. Neither vector may have zero length.
    const float cosine = std::fabs(a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) /
                         (std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]) * std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]));
    return std::acos(std::min(cosine, 1.0f)) * 57.29578f;
}

// Facing 900 and direction -124 are the same angle on a circle of 1024 units, so that row expects
// no tilt. It fails if the difference is taken without wrapping.
TEST_F(BallTest, KickSpinTiltsTheAxisByTheAngleOffTheFacing) {
    const struct {
        const char *what;
        int32_t vx, vy, vz, facing;
        float tiltDegrees;  // of the spin axis out of the horizontal plane
        bool spins;
    } cases[] = {
        {"along the facing", 0, 3 * FX, 8 * FX, 0, 0.0f, true},
        {"40 units off the facing", 0, 3 * FX, 8 * FX, -40, 45.0f, true},
        {"facing 900, direction -124", -3 * FX, 3 * FX, 4 * FX, 900, 0.0f, true},
        {"a ground ball", 0, 0, 8 * FX, -40, 0.0f, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        int32_t vx = c.vx, vz = c.vz;
        if (c.facing == 900) {
            // The row's own velocity does not point exactly along -124, so it is replaced by one
            // built from that angle, and the assertion makes sure the angle reads back unchanged.
            vx = 8 * intsin(-124), vz = 8 * intcos(-124);
            ASSERT_EQ(intatan(vx, vz), -124);
        }
        BALL_makeKickSpin(&Ball, vx, c.vy, vz, 0, c.facing);
        const float *q = Ball.spinQuat;
        const float axisLength = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
        if (!c.spins) {
            // No spin means the identity quaternion, which has no axis to measure, so the tilt
            // check is skipped.
            EXPECT_FLOAT_EQ(q[3], 1.0f);
            continue;
        }
        ASSERT_GT(axisLength, 0.0f);
        // Dropping the y part projects the axis onto the ground plane, and the angle between the
        // two is its tilt.
        const float horizontal[3] = {q[0], 0.0f, q[2]};
        EXPECT_NEAR(angleBetween(q, horizontal), c.tiltDegrees, 0.05f);
    }
}

TEST_F(BallTest, RollingSpinSettlesToThePureRoll) {
    const struct {
        int32_t speed;
        float radiansPerTick;
    } cases[] = {{5 * FX, 5.0f / 7.0f * 0.8f}, {21 * FX, 1.2f}};
    for (const auto &c : cases) {
        place(0, 0, 0);
        // The spin nears the pure roll step by step, so it gets 200 ticks, with the speed written
        // back before each one to hold the goal still.
        for (int32_t t = 0; t < 200; ++t) {
            Ball.vel[0] = c.speed, Ball.vel[1] = 0, Ball.vel[2] = 0;
            Ball.speedXZ = c.speed;
            BALL_updateRotation(&Ball, 1);
        }
        // The pure roll in radians a tick, halved until it is at most 2. A speed of 5 gives 0.57
        // and stays; 21 gives 2.4 and is halved to 1.2.
        float r = static_cast<float>(fixmul(c.speed, BallInverseRadius)) / 65536.0f;
        while (r > 2.0f) r *= 0.5f;
        EXPECT_NEAR(r, c.radiansPerTick, 0.01f);
        const float *q = Ball.spinQuat;
        // The angle is twice the arc cosine of the scalar part. Its sign is dropped because a
        // quaternion and its negative are the same rotation.
        EXPECT_NEAR(2.0f * std::acos(std::fabs(q[3])), r, 0.01f) << c.speed;
        // About the horizontal axis across the path (x): the z axis.
        EXPECT_NEAR(std::fabs(q[2]), std::sin(r / 2), 0.01f);
        EXPECT_NEAR(q[0], 0.0f, 1e-4f);
        EXPECT_NEAR(q[1], 0.0f, 1e-4f);
    }
}

TEST_F(BallTest, ABumpBlendWithAZeroDivisorIsSkipped) {
    VAR_setInt("BUMPY_GROUND_MAX_VEL_UP", -1);
    place(0, 0, 0);
    Ball.curFlags = BALLREC_BUMP;
    Ball.speedXZ = Ball.vel[0] = 2 * FX;
    Ball.vel[1] = FX;
    BALL_updateRotation(&Ball, 1);  // no division by zero
    // An infinity or NaN from the blend would show up in the orientation.
    EXPECT_TRUE(std::isfinite(Ball.orientation[3]));
}

TEST_F(BallTest, HeldBallHasNoSpin) {
    Ball.flags |= BALLFLAG_IN_HANDS;
    // Starts from a spin that is not the identity, so the update has to write all of the expected
    // values itself.
    Ball.spinQuat[0] = 0.5f, Ball.spinQuat[3] = 0.5f;
    BALL_updateRotation(&Ball, 1);
    EXPECT_EQ(std::vector<float>(Ball.spinQuat, Ball.spinQuat + 4), (std::vector<float>{0, 0, 0, 1}));
}

}  // namespace
