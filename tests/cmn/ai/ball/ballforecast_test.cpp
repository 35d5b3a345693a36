// The forecast ring against a plain per-tick stepper of the same ball
// model, the event offsets and lists, and the contract.
#include <cmath>
#include <cstdlib>

#include "cmn/src/ai/rules/field.h"
#include "core/intmath.h"
#include "tests/cmn/ai/ball/ballenv.h"

namespace {

// The flags STEPPER.step works out for itself. The ball's current flags are masked with this
// before they are compared with the stepper's whole flag word, so a flag added to the stepper must
// be added here too, or the comparison fails.
constexpr uint32_t COMPARED = BALLREC_OUT | BALLREC_BOUNCE | BALLREC_PENALTY_BOX | BALLREC_GOAL_BOX |
                              BALLREC_FALLING | BALLREC_CROSS_120 | BALLREC_CROSS_76 | BALLREC_APEX |
                              BALLREC_ROLLING | BALLREC_BUMP | BALLREC_HOP;

// One row of the launch table. Velocities and spin are 16.16 fixed point per tick; laminar
// switches on the two timed windows that setUpLaunch and stepLike must describe identically.
struct LAUNCH {
    const char *what;
    int32_t v[3];
    int32_t spin;
    int32_t bumpModulus;  // 0: the runner's rare bumps
    bool laminar;
    int32_t ticks;  // ball moves compared
};

// One tick of the ball model, written out plainly.
struct STEPPER {
    // Position, velocity and spin as they stand after the last step. The flags of the previous
    // tick stay in the member until the next step reads the hop bit from them.
    int32_t p[3], v[3], spin;
    int32_t offset = 0;
    uint32_t flags = 0;
    uint32_t startTick;
    // Events seen.
    int32_t firstBounce = -1, firstRoll = -1, firstOut = -1, rest = -1, firstPenalty = -1;
    // Offsets in order of occurrence, without a limit; the forecast's own lists stop at 20, so the
    // test trims these before comparing.
    std::vector<int32_t> bounces, apexes, cross120;

    // The window is half open: from 5 with length 20 covers ticks 5 to 24, and a length of 0
    // matches no tick.
    static bool inPhase(uint32_t t, int32_t from, int32_t d) {
        return static_cast<int32_t>(t) >= from && static_cast<int32_t>(t) < from + d;
    }

    // The order is part of the model: move with the old velocity, cross heights, bounce, test the
    // field areas, then change the velocity for the next tick. The integer roundings depend on it,
    // and the tests compare exact values. lam1, lamD1 and m1 time and scale the spin; lam2, lamD2
    // and m2 do so for gravity.
    void step(int32_t lam1, int32_t lamD1, float m1, int32_t lam2, int32_t lamD2, float m2) {
        const bool hopBefore = (flags & BALLREC_HOP) != 0;
        flags = 0;
        // A hop started by a bump lasts while the ball is off the ground or has vertical speed. It
        // is also dropped at each multiple of 480 offsets, the ring's length.
        if ((p[1] > 0 || v[1] != 0) && hopBefore && offset % 480 != 0) flags |= BALLREC_HOP;
        const int32_t prevY = p[1];
        for (int i = 0; i < 3; ++i) p[i] += v[i];
        for (int32_t h : {120, 76}) {
            const int32_t H = h * FX;
            // Strict on the side left, inclusive on arrival: 119 to 120 is a crossing, and the
            // next step from 120 to 121 is not, so touching a height exactly is not counted twice.
            if ((prevY < H && p[1] >= H) || (prevY > H && p[1] <= H)) {
                flags |= h == 120 ? BALLREC_CROSS_120 : BALLREC_CROSS_76;
                if (h == 120) cross120.push_back(offset);
            }
        }
        if (p[1] < 0) {
            flags |= BALLREC_BOUNCE;
            p[1] = 0;
            if (firstBounce < 0) firstBounce = offset;
            bounces.push_back(offset);
            // A ball coming down from a hop skips the bounce losses. Its vertical speed is still
            // negative, so the cutoff below clears it and the ball rolls on with its ground speed
            // intact.
            if (!(flags & BALLREC_HOP)) {
                v[0] = fixmul(v[0], Ball.bounceXZ), v[2] = fixmul(v[2], Ball.bounceXZ);
                // The share of speed kept is r squared, with r = 1.5v / (1.5v + 1). At v = 1.0, a
                // is 1.5 and r is 0.6, so 0.36 comes back up; at 4.0, r is 6/7 and about 2.94
                // comes back. Hard impacts therefore keep a larger share than soft ones.
                const int32_t a = fixmul(std::abs(v[1]), 98304), r = fixeddiv(a, a + FX);
                v[1] = -fixmul(fixmul(v[1], r), r);
            }
            // A rebound under about 0.05 is cleared. With height and vertical speed both zero, the
            // same tick then takes the rolling or resting branch.
            if (v[1] < 3276) v[1] = 0;
        }
        const int32_t ax = std::abs(p[0]), az = std::abs(p[2]);
        if (az > (Field.halfLength + 7) * FX || ax > (Field.halfWidth + 7) * FX) {
            flags |= BALLREC_OUT;
            if (firstOut < 0) firstOut = offset;
        }
        // Absolute values cover both ends of the field. There is no upper limit on az, so a ball
        // beyond the goal line but within the box's width still carries this flag, possibly
        // together with the out flag.
        if (az > Field.boxLineZ * FX && ax < Field.boxHalfWidth * FX) {
            flags |= BALLREC_PENALTY_BOX;
            if (firstPenalty < 0) firstPenalty = offset;
        }
        if (az > Field.sixYardLineZ * FX && ax < Field.goalAreaHalfWidth * FX) flags |= BALLREC_GOAL_BOX;
        // Taken after the bounce and before drag and gravity, so an apex is a tick whose own drag
        // and gravity turn a rising ball. The sign change made by a bounce is not mistaken for
        // one.
        const int32_t vy0 = v[1];
        // Vertical speed alone is enough for flight: right after a bounce the height is 0 while
        // the ball is already on its way up. Hopping balls lose ground speed by the rolling
        // factor, others by air drag.
        if (p[1] > 0 || v[1] != 0) {
            if (flags & BALLREC_HOP) v[0] = fixmul(v[0], Ball.rolling), v[2] = fixmul(v[2], Ball.rolling);
            else v[0] -= fixmul(v[0], Ball.airResXZFixed), v[2] -= fixmul(v[2], Ball.airResXZFixed);
            v[1] -= fixmul(v[1], Ball.airResYFixed);
            const uint32_t t = startTick + static_cast<uint32_t>(offset);
            if (spin) {
                const int32_t k = inPhase(t, lam1, lamD1) ? static_cast<int32_t>(m1 * 10000.0f) : 10000;
                v[0] += fixmul(fixmul(spin, v[2]), k);
                // Uses v[0] as just changed by the line above, not its value before the spin.
                // Saving the old value first would give different low bits. Spin then decays by
                // about 2.4 percent a tick, in flight only.
                v[2] -= fixmul(fixmul(spin, v[0]), k);
                spin = fixmul(spin, 63963);
            }
            v[1] += inPhase(t, lam2, lamD2) ? static_cast<int32_t>(static_cast<float>(Ball.gravityFixed) * m2)
                                            : Ball.gravityFixed;
        } else if (v[0] || v[2]) {
            flags |= BALLREC_ROLLING;
            if (firstRoll < 0) firstRoll = offset;
            v[0] = fixmul(v[0], Ball.rolling), v[2] = fixmul(v[2], Ball.rolling);
            // The squared limit is one less than 6553 squared, so the ball stops once its ground
            // speed is below about 0.1. The rolling flag stays set on the tick that stops it; the
            // next tick is the first at rest.
            if (std::abs(v[0]) < 6553 && std::abs(v[2]) < 6553 &&
                static_cast<int64_t>(v[0]) * v[0] + static_cast<int64_t>(v[2]) * v[2] <= 42941808)
                v[0] = v[2] = 0;
            const int32_t mx = VAR_getInt("BUMPY_GROUND_TESTS_X"), mz = VAR_getInt("BUMPY_GROUND_TESTS_Z");
            // The remainder is taken on the raw fixed-point coordinate. A modulus of 0 switches
            // its axis off and is tested first, which avoids a division by zero. C++ remainders of
            // negative numbers are not positive, so only a positive coordinate can give 1.
            if (std::abs(v[0]) + std::abs(v[2]) > VAR_getInt("BUMPY_GROUND_MIN_XZ_VEL") &&
                ((mx && p[0] % mx == 1) || (mz && p[2] % mz == 1))) {
                const float x = v[0] / 65536.0f, z = v[2] / 65536.0f;
                // The lift is a third of the ground speed, up to the configured cap. The position
                // has already moved this tick, so the ball leaves the ground on the next one.
                v[1] = std::min(static_cast<int32_t>(std::sqrt(x * x + z * z) / 3.0f * 65536.0f),
                                VAR_getInt("BUMPY_GROUND_MAX_VEL_UP"));
                flags |= BALLREC_BUMP | BALLREC_HOP;
            }
        } else {
            // Overwritten on every resting tick, so it ends as the last resting offset, unlike the
            // first-event fields above.
            rest = offset;
        }
        if (v[1] <= 0) {
            // Falling means not rising: rolling and resting balls, with vertical speed 0, carry
            // this flag as well.
            flags |= BALLREC_FALLING;
            if (vy0 > 0) flags |= BALLREC_APEX, apexes.push_back(offset);
        }
        ++offset;
    }
};

const LAUNCH LAUNCHES[] = {
    {"ground roll", {2 * FX, 0, 3 * FX}, 0, 0, false, 300},
    {"lofted kick", {FX, 3 * FX, 8 * FX}, 0, 0, false, 300},
    {"curled kick", {FX / 2, 5 * FX / 2, 10 * FX}, 900, 0, false, 300},
    {"slow roll that stops", {FX / 20, 0, FX / 16}, 0, 0, false, 40},
    {"bumpy ground", {6 * FX, 0, -5 * FX}, 0, 7, false, 200},
    {"laminar phases", {FX, 4 * FX, -9 * FX}, -1200, 0, true, 300},
    {"a flight past the ring's end", {FX / 4, 17 * FX, FX / 8}, 0, 0, false, 700},
};

// Has to run before the kick, because the kick already computes records with these settings.
void setUpLaunch(const LAUNCH &l) {
    if (l.bumpModulus) {
        VAR_setInt("BUMPY_GROUND_TESTS_X", l.bumpModulus);
        VAR_setInt("BUMPY_GROUND_TESTS_Z", 0);  // no bumps along z
    }
    const int32_t now = GAMETIME_getTimer();
    BALL_allowLaminarPhysics(l.laminar ? 1 : 0);
    // Spin is scaled by 2.5 during ticks now + 5 to now + 24, and gravity by 0.5 during now + 10
    // to now + 39. The windows overlap, so the effects are tested both together and apart.
    if (l.laminar) BALL_setLaminarTime(now + 5, 20, now + 10, 30, 2.5f, 0.5f);
}

// Call it after the kick and before the first BALL_move or clock change: it copies the ball's
// present position and the present tick as the start of the path.
STEPPER stepperFor(const LAUNCH &l) {
    STEPPER s;
    for (int i = 0; i < 3; ++i) s.p[i] = Ball.fixedPos[i], s.v[i] = l.v[i];
    s.spin = l.spin;
    s.startTick = static_cast<uint32_t>(GAMETIME_getTimer());
    return s;
}

// The numbers repeat those in setUpLaunch, though the arguments come in another order. Without
// laminar phases both windows have length 0, so the factors of 1.0 are not even used.
void stepLike(STEPPER &s, const LAUNCH &l) {
    const int32_t now = static_cast<int32_t>(s.startTick);
    if (l.laminar) s.step(now + 5, 20, 2.5f, now + 10, 30, 0.5f);
    else s.step(-100000, 0, 1.0f, -100000, 0, 1.0f);
}

TEST_F(BallTest, EveryTakenRecordMatchesThePlainStepper) {
    for (const LAUNCH &l : LAUNCHES) {
        SetUp();
        SCOPED_TRACE(l.what);
        place(-40, 0, -300);
        setUpLaunch(l);
        kick(l.v[0], l.v[1], l.v[2], l.spin);
        EXPECT_EQ(Ball.forecast.count, 180);
        STEPPER s = stepperFor(l);
        bool bumped = false;
        for (int32_t t = 0; t < l.ticks; ++t) {
            const int32_t before = Ball.forecast.nextOffset;
            BALL_move();
            ++GameTime.ticks;
            // Eight more records a tick until the ring is full.
            EXPECT_EQ(Ball.forecast.nextOffset - before, std::min(8, 480 - (before - t)));
            stepLike(s, l);
            // Exact equality, and fatal: both sides carry their state forward, so one differing
            // bit would make the later ticks meaningless.
            ASSERT_EQ(Ball.fixedPos[0], s.p[0]) << "tick " << t;
            ASSERT_EQ(Ball.fixedPos[1], s.p[1]) << "tick " << t;
            ASSERT_EQ(Ball.fixedPos[2], s.p[2]) << "tick " << t;
            ASSERT_EQ(Ball.curFlags & COMPARED, s.flags) << "tick " << t;
            bumped |= (s.flags & BALLREC_BUMP) != 0;
        }
        EXPECT_EQ(Ball.forecastClock, l.ticks);
        if (l.bumpModulus) {
            EXPECT_TRUE(bumped);
        }
        // Shows that the long launch really went past the 480 records, so that reused slots were
        // compared too.
        if (l.ticks > 480) {
            EXPECT_GT(Ball.forecast.nextOffset, 480);
        }
    }
}

TEST_F(BallTest, EventOffsetsAndListsFollowTheRecords) {
    for (const LAUNCH &l : LAUNCHES) {
        SetUp();
        SCOPED_TRACE(l.what);
        place(-40, 0, -300);
        setUpLaunch(l);
        // Asking for 480 records fills the ring at once. No ball move follows, so ring index and
        // offset stay the same and the stepper can simply run 480 times.
        kick(l.v[0], l.v[1], l.v[2], l.spin, 480);
        const BALLFORECAST &fc = Ball.forecast;
        ASSERT_EQ(fc.count, 480);
        ASSERT_EQ(fc.room, 0);
        STEPPER s = stepperFor(l);
        for (int32_t i = 0; i < 480; ++i) stepLike(s, l);
        EXPECT_EQ(fc.firstBounceOffset, s.firstBounce);
        EXPECT_EQ(fc.firstRollOffset, s.firstRoll);
        EXPECT_EQ(fc.firstOutOffset, s.firstOut);
        EXPECT_EQ(fc.firstPenaltyAreaOffset, s.firstPenalty);
        EXPECT_EQ(fc.restOffset, s.rest);
        EXPECT_EQ(Ball.landingOffset, s.firstBounce);
        const auto listOf = [](const int16_t *list, int32_t n) { return std::vector<int32_t>(list, list + n); };
        const auto first20 = [](std::vector<int32_t> v) {
            if (v.size() > 20) v.resize(20);
            return v;
        };
        EXPECT_EQ(listOf(fc.bounceList, fc.bounceCount), first20(s.bounces));
        EXPECT_EQ(listOf(fc.apexList, fc.apexCount), first20(s.apexes));
        EXPECT_EQ(listOf(fc.cross120List, fc.cross120Count), first20(s.cross120));
        // No more than the ring: the queries ahead and the ticks find no room.
        EXPECT_EQ(BALL_extendForecast(15), 0);
    }
}

// A ball come to rest gives the same record again and again: out of play
// and in the penalty area the ring still matches the plain stepper record by
// record, rest offset included; a contract ahead still moves the resting
// ball onto its point at its offset.
TEST_F(BallTest, ABallAtRestKeepsItsRecordsOutOfPlayInTheBoxAndMeetsAContract) {
    // Slow enough to stop on its first rolling tick: 3276 and 4096 squared add up to about 27.5
    // million, below the stopping limit of 42.9 million.
    const LAUNCH slow = {"slow roll", {FX / 20, 0, FX / 16}, 0, 0, false, 0};
    for (int32_t where = 0; where < 3; ++where) {
        SetUp();
        SCOPED_TRACE(where);
        const int32_t spot[3][2] = {{Field.halfWidth + 30, 0}, {0, Field.boxLineZ + 100}, {-40, -300}};
        place(spot[where][0], 0, spot[where][1]);
        int32_t promised[3] = {};
        if (where == 2) {
            kick(slow.v[0], slow.v[1], slow.v[2], 0, 480);
            // A first kick without a contract finds the resting place. The promised point is
            // copied from it before the ball is placed again, since the second kick refills the
            // ring.
            const BALLFORECAST_RECORD &rest = Ball.forecast.ring[300];
            promised[0] = rest.x + 6 * FX, promised[1] = rest.y, promised[2] = rest.z - 9 * FX;
            place(spot[where][0], 0, spot[where][1]);
            BALL_setupContract(promised, 200);
        }
        kick(slow.v[0], slow.v[1], slow.v[2], 0, 480);
        const BALLFORECAST &fc = Ball.forecast;
        ASSERT_EQ(fc.count, 480);
        STEPPER s = stepperFor(slow);
        for (int32_t i = 0; i < 480; ++i) {
            stepLike(s, slow);
            const BALLFORECAST_RECORD &r = fc.ring[i];
            ASSERT_EQ(r.flags & COMPARED, s.flags) << i;
            // A contract for tick 200 is met at index 199, and the ball then stays on the promised
            // point. Records 0 and 1 are unshifted; those between are checked by flags only.
            if (where == 2 && i >= 199) {
                ASSERT_EQ(r.x, promised[0]) << i;
                ASSERT_EQ(r.z, promised[2]) << i;
            } else if (where != 2 || i < 2) {
                ASSERT_EQ(r.x, s.p[0]) << i;
                ASSERT_EQ(r.z, s.p[2]) << i;
            }
        }
        EXPECT_EQ(fc.restOffset, s.rest);
        EXPECT_EQ(fc.contractOffset, -1);
        if (where == 0) {
            EXPECT_NE(fc.ring[479].flags & BALLREC_OUT, 0u);
        }
        if (where == 1) {
            EXPECT_NE(fc.ring[479].flags & BALLREC_PENALTY_BOX, 0u);
        }
    }
}

TEST_F(BallTest, BounceKeepsTheSquaredRetention) {
    // Dropped from just above the grass with the given downward speed.
    const struct {
        int32_t v;
        int32_t kept;
    } cases[] = {{FX, 23593}, {4 * FX, 192595}, {FX / 20, 0}};
    for (const auto &c : cases) {
        SetUp();
        // Without vertical drag, gravity is the only change after the bounce, which lets the kept
        // speed be recovered below by one subtraction.
        Ball.airResY = 0.0f;
        BALL_resetWeather(&Ball, 0);
        place(0, 0, 0);
        // Half a step above the ground, so the first move ends half a step below it and record 0
        // must bounce.
        Ball.fixedPos[1] = c.v / 2;
        kick(0, -c.v, 0, 0, 1);
        // The first record bounces; its speed is the one kept (before gravity).
        ASSERT_NE(Ball.forecast.ring[0].flags & BALLREC_BOUNCE, 0u);
        // A rebound cleared to 0 leaves the ball on the ground, where no gravity is added, so
        // there is nothing to subtract in that case.
        const int32_t kept = Ball.forecast.wVel[1] - (c.kept ? Ball.gravityFixed : 0);
        EXPECT_NEAR(kept, c.kept, 16) << c.v;
    }
}

TEST_F(BallTest, SlowGroundBallStopsOnItsFirstRollingRecord) {
    place(0, 0, 0);
    kick(FX / 20, 0, FX / 16, 0, 30);
    const BALLFORECAST &fc = Ball.forecast;
    EXPECT_EQ(fc.firstRollOffset, 0);
    EXPECT_EQ(fc.ring[1].flags & BALLREC_ROLLING, 0u);
    EXPECT_EQ(fc.restOffset, 29);  // every later record is at rest
    EXPECT_NE(fc.forecastFlags & BALLFORECAST_AT_REST, 0u);
}

TEST_F(BallTest, ABumpModulusOfZeroMeansNoBumps) {
    VAR_setInt("BUMPY_GROUND_TESTS_X", 0);
    VAR_setInt("BUMPY_GROUND_TESTS_Z", 0);
    // With no minimum speed, the zero moduli are the only thing that can hold the bumps back.
    VAR_setInt("BUMPY_GROUND_MIN_XZ_VEL", 0);
    place(0, 0, 0);
    kick(5 * FX, 0, 5 * FX, 0, 200);
    for (int32_t i = 0; i < 200; ++i) EXPECT_EQ(Ball.forecast.ring[i].flags & BALLREC_BUMP, 0u) << i;
}

TEST_F(BallTest, ContractPutsTheBallOnThePromisedPointLinearly) {
    place(0, 0, -600);
    const int32_t offset = 40;
    // Where the ball would be, moved by a few units.
    kick(FX / 2, 3 * FX, 6 * FX, 0, 100);
    // Copied by value, like the array below, because the second kick overwrites the ring.
    const BALLFORECAST_RECORD free = Ball.forecast.ring[offset - 1];
    BALLFORECAST_RECORD before[100];
    std::memcpy(before, Ball.forecast.ring, sizeof before);
    place(0, 0, -600);
    const int32_t promised[3] = {free.x + 6 * FX, free.y - 2 * FX, free.z - 9 * FX};
    BALL_setupContract(promised, offset);
    kick(FX / 2, 3 * FX, 6 * FX, 0, 100);
    const BALLFORECAST &fc = Ball.forecast;
    const BALLFORECAST_RECORD &at = fc.ring[offset - 1];
    EXPECT_EQ(at.x, promised[0]);
    EXPECT_EQ(at.y, promised[1]);
    EXPECT_EQ(at.z, promised[2]);
    EXPECT_EQ(fc.contractOffset, -1);
    // Records 0 and 1 are kept, the correction grows from 0 at record 2.
    const int32_t m = offset - 1 - 2;
    for (int32_t i = 0; i < 2; ++i) EXPECT_EQ(fc.ring[i].x, before[i].x);
    for (int32_t i = 0; i < m; ++i) {
        EXPECT_EQ(fc.ring[2 + i].x, before[2 + i].x - static_cast<int32_t>(i * int64_t(-6 * FX) / m)) << i;
        EXPECT_EQ(fc.ring[2 + i].z, before[2 + i].z - static_cast<int32_t>(i * int64_t(9 * FX) / m)) << i;
    }
}

TEST_F(BallTest, ContractIsDroppedAcrossTheGoalLineOrFarFromThePath) {
    const struct {
        const char *what;
        int32_t dx, dz;  // whole units from the free path's point
        bool behindGoal;
        bool kept;
    } cases[] = {
        {"near the path", 10, -10, false, true},
        {"49 units off in x", 49, 0, false, false},
        {"behind the goal line while the ball stays in front", 0, 0, true, false},
    };
    for (const auto &c : cases) {
        SetUp();
        SCOPED_TRACE(c.what);
        const int32_t z0 = Field.halfLength - 100;
        place(0, 0, z0);
        kick(0, 0, 4 * FX, 0, 100);
        const int32_t offset = 30;
        BALLFORECAST_RECORD free = Ball.forecast.ring[offset - 1];
        int32_t promised[3] = {free.x + c.dx * FX, free.y, free.z + c.dz * FX};
        if (c.behindGoal) {
            // The ball is still in front of the line at the offset.
            ASSERT_LT(free.z, (Field.halfLength + 7 - 10) * FX);
            // Ten units beyond the out line while the free path is at least ten short of it, so
            // the promised point and the ball lie on opposite sides.
            promised[2] = (Field.halfLength + 7 + 10) * FX;
        }
        place(0, 0, z0);
        BALL_setupContract(promised, offset);
        kick(0, 0, 4 * FX, 0, 100);
        const BALLFORECAST_RECORD &at = Ball.forecast.ring[offset - 1];
        EXPECT_EQ(at.x == promised[0] && at.z == promised[2], c.kept);
        // The contract is used up either way; whether it was met shows only in the record's
        // position.
        EXPECT_EQ(Ball.forecast.contractOffset, -1);
    }
}

TEST_F(BallTest, WithoutAContractTheFirstRecordIsKept) {
    // The centre spot is where a cleared contract would point.
    place(0, 0, 0);
    kick(0, 3 * FX, 2 * FX);
    EXPECT_EQ(Ball.forecast.ring[0].y, 3 * FX);
    EXPECT_EQ(Ball.forecast.ring[0].z, 2 * FX);
}

TEST_F(BallTest, ContractNeedsTwentyTicksAndNoLaminarPhase) {
    const int32_t at[3] = {1, 2, 3};
    BALL_setupContract(at, 19);
    EXPECT_EQ(Ball.forecast.contractOffset, -1);
    BALL_setupContract(at, 20);
    EXPECT_EQ(Ball.forecast.contractOffset, 19);
    BALL_setLaminarTime(0, 10, -100000, 0, 1.0f, 1.0f);
    BALL_setupContract(at, 50);
    // The refused request for 50 ticks leaves the earlier contract as it was, rather than clearing
    // it.
    EXPECT_EQ(Ball.forecast.contractOffset, 19);
    BALL_resetLaminar();
}

}  // namespace
