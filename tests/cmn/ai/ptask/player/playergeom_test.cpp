// Player geometry queries: facing and direction classes, the future
// position and the interception of a moving target.
#include "cmn/src/ai/ptask/player/playergeom.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/mathematics/planar.h"
#include "core/intmath.h"
#include "tests/cmn/ai/matchfixture.h"
#include "tests/cmn/calllogview.h"

namespace {

class Geometry : public MatchFixture {};

TEST_F(Geometry, DirectionClassesFoldTheDifferenceFromTheFacing) {
    PLAYER *p = player(0, 5);
    const struct {
        int32_t facing, angle, direction;
    } cases[] = {
        {0, 0, 0},     {0, 127, 0},    {0, -127, 0}, {0, 128, 3},  {0, -128, 2}, {0, 256, 3},
        {0, 384, 3},   {0, -384, 2},   {0, 385, 1},  {0, 512, 1},  {0, -512, 1}, {500, -500, 0},
        {-500, 500, 0}, {300, -300, 1}, {100, 484, 3},
    };
    for (const auto &c : cases) {
        p->actor->facing = c.facing;
        EXPECT_EQ(PLAYER_getDirectionTo(p, nullptr, &c.angle), c.direction) << c.facing << " " << c.angle;
    }
    // Toward another player: behind, to one side.
    place(p, 0, 0, 0);
    place(player(1, 5), 0, -500);
    EXPECT_EQ(PLAYER_getDirectionTo(p, player(1, 5), nullptr), 1);
    place(player(1, 5), 500, 0);
    EXPECT_EQ(PLAYER_getDirectionTo(p, player(1, 5), nullptr), 3);
}

TEST_F(Geometry, FacingTestsAcceptTheirLimitAndTheirOwnSpot) {
    PLAYER *p = player(0, 5), *other = player(1, 5);
    place(p, 100, 100, 0);
    const struct {
        int32_t x, z, degrees;
        int32_t front, facing;
    } cases[] = {
        {100, 1100, 0, 1, 1},     // straight ahead: 0 degrees pass
        {1100, 1100, 45, 1, 1},   // 128 off: 45 degrees are 128
        {1100, 1100, 44, 1, 0},   // 44 degrees are 125
        {1100, 100, 90, 0, 1},    // 256 off: not in front, but within 90 degrees
        {1100, -900, 180, 0, 1},  // 384 off
        {100, -900, 179, 0, 0},
        {100, 100, 0, 1, 1},      // the same spot
        {100, 100, -30, 1, 1},
    };
    for (const auto &c : cases) {
        const int32_t point[3] = {c.x, 0, c.z};
        place(other, c.x, c.z);
        const auto why = testing::Message() << c.x << " " << c.z << " " << c.degrees;
        EXPECT_EQ(PLAYER_inFrontOf(p, point), c.front) << why;
        EXPECT_EQ(PLAYER_isFacingCoord(p, point, c.degrees), c.facing) << why;
        EXPECT_EQ(PLAYER_isFacingPlayer(p, other, c.degrees), c.facing) << why;
    }
    place(p, 0, 0, 0);
    ballAt(0, 0);
    EXPECT_EQ(PLAYER_getAngleToBall(p), 0);
    ballAt(-300, 0);
    EXPECT_EQ(PLAYER_getAngleToBall(p), -256);
}

TEST_F(Geometry, DistanceToTheBallFromThePlayerOrTheReferee) {
    place(player(0, 2), 300, 400);
    ballAt(0, 0);
    EXPECT_EQ(PLAYER_getDistToBall(player(0, 2)), 500);
    // On the ball: the offset (0, 0) is the one the distance memo's unused
    // slots hold, and its length is 0 there too.
    place(player(0, 3), 0, 0);
    EXPECT_EQ(PLAYER_getDistToBall(player(0, 3)), 0);
    const int32_t ref[3] = {0, 0, -120};
    _ACTOR_hardBlip__X(&MEM_Actors[ACTOR_REFEREE], ref);
    EXPECT_EQ(PLAYER_getDistToBall(nullptr), 120);
}

TEST_F(Geometry, FutureCoordReceiverAndRumble) {
    PLAYER *p = player(0, 2);
    place(p, 10, 20);
    p->actor->pos[1] = 7;
    p->actor->velX = 0x18000;   // 1.5 a tick
    p->actor->velZ = -0x8000;   // -0.5 a tick
    int32_t out[3];
    PLAYER_getFutureCoord(p, 3, out);
    EXPECT_EQ(out[0], 14);  // 4.5
    EXPECT_EQ(out[1], 7);
    EXPECT_EQ(out[2], 18);  // -1.5, its integer part by shifting

    Team[0].passReceiver = p;
    PLAYER_clearReceiverFlags(player(0, 3));
    EXPECT_EQ(Team[0].passReceiver, p);
    PLAYER_clearReceiverFlags(p);
    EXPECT_EQ(Team[0].passReceiver, nullptr);

    // The pad's vibration gets the angle off the facing, turned a quarter.
    static std::vector<std::string> rumbles;
    AIPAD_setVibrationCallback([](int32_t id, int32_t strength, int32_t angle, int32_t time) {
        rumbles.push_back(std::to_string(id) + "," + std::to_string(strength) + "," + std::to_string(angle) + "," +
                          std::to_string(time));
    });
    AIPAD_init();
    p->actor->facing = 100;
    PLAYER_vibrate(p, 3, 356, 20);
    p->pad = AIPAD_getPad(1);
    PLAYER_vibrate(p, 3, 356, 20);
    EXPECT_EQ(rumbles, (std::vector<std::string>{"1,3,512,20"}));
    EXPECT_EQ(PLAYER_shouldSeekBall(p), 0);
}

// The interception search written plainly from tick `start` (out already
// advanced to the tick before it), best starting at 10000.
int32_t plainSearch(const int32_t *from, int32_t s, const int32_t *target, int32_t ux, int32_t uz, int32_t xLimit,
                    int32_t zLimit, int32_t start, int32_t *out) {
    const int32_t dx = target[0] - from[0], dz = target[2] - from[2];
    int32_t x = target[0] + (start - 1) * ux, z = target[2] + (start - 1) * uz;
    int32_t best = 10000;
    for (int32_t t = start; t < 180; ++t) {
        x += ux;
        z += uz;
        if (std::abs(x) > xLimit || std::abs(z) > zLimit) return -1;
        const int32_t a = std::abs(fixmul(dx, 65536 / t) + ux), b = std::abs(fixmul(dz, 65536 / t) + uz);
        const int32_t r = a + b - (std::min(a, b) >> 1);
        if (s >= r && r >= best) {
            out[0] = x, out[1] = 0, out[2] = z;
            return t;
        }
        best = r;
    }
    return -1;
}

// Where the search starts: a chaser who must first cover the crossing
// distance p skips the ticks before p / s when the target gains on him.
int32_t startTick(const int32_t *from, int32_t s, const int32_t *target, int32_t ux, int32_t uz, bool *exact) {
    const int32_t dx = target[0] - from[0], dz = target[2] - from[2];
    int32_t b = intatan(dx, dz) & 1023;
    if (b > 512) b = 1024 - b;
    *exact = false;
    if (b < 15 || b > 255) return 1;
    int32_t sine, cosine;
    intsincos(b, &sine, &cosine);
    const int32_t d = roughhypot(dx, dz);
    const int64_t p = fixmul(d, sine), q = fixmul(d, cosine);
    const int64_t e = s * q - roughhypot(ux, uz) * p;
    if (e > 0) return 1;
    *exact = e == 0;
    return e == 0 ? static_cast<int32_t>(p / s) : std::max<int32_t>(1, static_cast<int32_t>(p / s));
}

TEST_F(Geometry, InterceptMatchesThePlainSearchFromItsStartTick) {
    uint32_t seed = 12345;
    const auto next = [&seed](int32_t range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(2 * range + 1)) - range;
    };
    int32_t found = 0, late = 0;
    for (int32_t i = 0; i < 4000; ++i) {
        const int32_t from[3] = {next(1500), 0, next(2500)}, target[3] = {next(1500), 0, next(2500)};
        const int32_t speed = (std::abs(next(12)) << 16) + std::abs(next(0xFFFF)) + 0x10000;
        const int32_t vx = next(8) << 16, vz = next(8) << 16;
        const int32_t s = speed >> 16, ux = vx >> 16, uz = vz >> 16;
        int32_t out[3], plain[3] = {};
        const int32_t t = PLAYER_intercept(from, speed, target, vx, vz, 1776, 2760, out);
        bool exact;
        const int32_t start = startTick(from, s, target, ux, uz, &exact);
        if (exact) {
            EXPECT_EQ(t, start + 1) << i;
            continue;
        }
        const int32_t expected = plainSearch(from, s, target, ux, uz, 1776, 2760, start, plain);
        ASSERT_EQ(t, expected) << i << " from tick " << start;
        ASSERT_LT(t, 180);
        if (t >= 0) {
            ++found;
            late += start > 1;
            EXPECT_EQ(out[0], plain[0]) << i;
            EXPECT_EQ(out[2], plain[2]) << i;
        }
    }
    // Both kinds of start are exercised.
    EXPECT_GT(found, 500);
    EXPECT_GT(late, 50);
}

TEST_F(Geometry, InterceptGivesUpAtTheBoundsTheTickLimitOrWithoutSpeed) {
    const int32_t from[3] = {0, 0, 0}, target[3] = {0, 0, 1000};
    int32_t out[3];
    // Running away along z faster than the chaser: never within 180 ticks.
    EXPECT_EQ(PLAYER_intercept(from, 0x20000, target, 0, 0x30000, 1 << 20, 1 << 20, out), -1);
    EXPECT_EQ(out[2], 1000 + 179 * 3);
    // It leaves the pitch first.
    EXPECT_EQ(PLAYER_intercept(from, 0x20000, target, 0, 0x30000, 2000, 1030, out), -1);
    EXPECT_EQ(out[2], 1033);
    // A chaser without a whole unit of speed, the target off to one side.
    const int32_t side[3] = {1000, 0, 1000};
    EXPECT_EQ(PLAYER_intercept(from, 0xFFFF, side, 0x10000, 0x20000, 1 << 20, 1 << 20, out), -1);
    EXPECT_EQ(out[0], 1000 + 179);
    EXPECT_EQ(out[2], 1000 + 358);
    EXPECT_EQ(out[1], 0);
}

}  // namespace
