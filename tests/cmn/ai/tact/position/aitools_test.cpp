// Positioning tools: the geometry, scalar and unit functions with their
// guards, angles, and the nearest-player searches over input records set
// by hand.
#include "cmn/src/ai/tact/position/aitools.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cmn/src/ai/actors.h"
#include "core/calllog.h"

namespace {

// Checks the positioning tools against worked values, mostly pinning what they do at the edges: a
// vector of no length, equal bounds, a result cut to a whole number, an angle crossing pi. The
// geometry and scalar tests pass their points and numbers in directly, apart from the pitch
// length, which one of them sets in the global Field. The search tests use a fixture that rebuilds
// the global team counts and input records before each test; a test then moves the few players it
// needs near the searcher, leaves the rest far away, and asks who is found.
constexpr float PI = 3.14159265f;

// The test against a limit answers as the distance compared with it would, at
// the edges of each root, for limits of nothing and below, and where the
// square wraps.
TEST(AiTools, DistanceBelowALimitMatchesTheDistance) {
    const int32_t origin[3] = {0, 0, 0};
    // 46340 is the largest whole number whose square fits a signed 32-bit integer. 40000 on both
    // axes sums to 3.2e9, past that range but under 2^32, and 65536 squared is exactly 2^32, which
    // a 32-bit sum wraps to 0.
    const struct {
        int32_t x, z;
    } points[] = {{0, 0}, {30, 40}, {30, 39}, {1, 0}, {255, 16}, {256, 0}, {4095, 1}, {4096, 0}, {-46340, 0},
                  {46341, 0}, {40000, 40000}, {-65535, 1}, {65536, 0}, {123456, -654321}};
    const int32_t limits[] = {-5, 0, 1, 2, 49, 50, 51, 255, 256, 4096, 4097, 46340, 46341, 65535, 65536, INT32_MAX};
    for (const auto &p : points) {
        const int32_t at[3] = {p.x, 7, p.z};
        // The expected answer is built from the distance function itself, so this proves that the
        // two functions agree, not that the distance is right.
        const int32_t d = AITOOLS_GetIntDistanceBetweenPoints(origin, at);
        // These three bracket the turning point: a distance equal to the limit is not below it.
        for (int32_t limit : {d - 1, d, d + 1})
            EXPECT_EQ(AITOOLS_IsDistanceBetweenPointsBelow(origin, at, limit), d < limit ? 1 : 0) << p.x << " " << limit;
        for (int32_t limit : limits)
            EXPECT_EQ(AITOOLS_IsDistanceBetweenPointsBelow(origin, at, limit), d < limit ? 1 : 0) << p.x << " " << limit;
    }
    // A grid of small offsets, at the root and one above it.
    for (int32_t x = -90; x <= 300; x += 3)
        for (int32_t z = 0; z <= 300; z += 7) {
            const int32_t at[3] = {x, 0, z};
            const int32_t d = AITOOLS_GetIntDistanceBetweenPoints(origin, at);
            EXPECT_EQ(AITOOLS_IsDistanceBetweenPointsBelow(origin, at, d), 0) << x << " " << z;
            EXPECT_EQ(AITOOLS_IsDistanceBetweenPointsBelow(origin, at, d + 1), 1) << x << " " << z;
        }
}

TEST(AiTools, IntegerGeometry) {
    const int32_t a[3] = {0, 9, 0}, b[3] = {30, 0, 40};
    EXPECT_EQ(AITOOLS_GetIntDistanceBetweenPoints(a, b), 50);
    // VectorOfLength rescales x and z in place and returns the length the vector had: (30, -40) is
    // 50 long, so a length of 10 leaves (6, -8) and returns 50. A vector of no length has no
    // direction to keep; it becomes the diagonal (71, 71), about 100 long, and the answer is 7,
    // not 0.
    const struct {
        int32_t x, z, length, outX, outZ, n;
    } vectors[] = {{0, 0, 100, 71, 71, 7}, {30, -40, 10, 6, -8, 50}, {-3, 0, 7, -7, 0, 3}};
    for (const auto &v : vectors) {
        int32_t vec[3] = {v.x, 0, v.z};
        EXPECT_EQ(AITOOLS_VectorOfLength(vec, v.length), v.n) << v.x << " " << v.z;
        EXPECT_EQ(vec[0], v.outX) << v.x << " " << v.z;
        EXPECT_EQ(vec[2], v.outZ) << v.x << " " << v.z;
    }
    const int32_t zero[3] = {0, 0, 0}, along[3] = {5, 0, 0}, back[3] = {-7, 0, 0}, up[3] = {0, 0, 3};
    EXPECT_FLOAT_EQ(AITOOLS_2DUnitDotProductFromInt(along, back), -1.0f);
    EXPECT_FLOAT_EQ(AITOOLS_2DUnitDotProductFromInt(along, up), 0.0f);
    EXPECT_EQ(AITOOLS_2DUnitDotProductFromInt(zero, along), 0.0f);  // an attacker on his mark: no NaN
    int32_t out[3];
    // x is 30 x 0.55 = 16.5 and comes back as 16. The height is not interpolated: y is 0 although
    // a stands at 9.
    AITOOLS_GetInterpPointOnLineSegment(out, a, b, 0.55f);
    EXPECT_EQ(out[0], 16);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 22);
    // z = 10 is a quarter of the way to b, so x is 7.5 and comes back as 7.
    AITOOLS_CutLineSegAtZ(out, a, b, 10);
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(out[2], 10);
    const int32_t level[3] = {90, 0, 0};
    AITOOLS_CutLineSegAtZ(out, a, level, 10);  // a level line: its first point
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2], 0);
    const int32_t c1[3] = {0, 0, 40}, c2[3] = {30, 0, 0}, far[3] = {100, 0, 100}, farther[3] = {200, 0, 180};
    // These cross at (15, 20), halfway along both.
    EXPECT_EQ(AITOOLS_DoLineSegmentsIntersect(a, b, c1, c2), 1);
    // The lines through them meet at (37.5, 50), past b and short of far.
    EXPECT_EQ(AITOOLS_DoLineSegmentsIntersect(a, b, far, farther), 0);  // crossing outside both
    EXPECT_EQ(AITOOLS_DoLineSegmentsIntersect(a, b, a, b), 0);          // parallel
    EXPECT_EQ(AITOOLS_DoLineSegmentsIntersect(a, up, c1, c2), 0);       // standing along z
    const int32_t right[3] = {10, 0, 0}, left[3] = {-10, 0, 0};
    // What counts is x, taken outwards on the reference point's side: 30 lies beyond 10, while -7
    // does not lie beyond -10.
    EXPECT_EQ(AITOOLS_IsPointOutside(b, right), 1);
    EXPECT_EQ(AITOOLS_IsPointOutside(a, right), 0);
    EXPECT_EQ(AITOOLS_IsPointOutside(back, left), 0);
    AITOOLS_GetClosestPointOnLineSeg(out, b, a, far);  // the line's foot (84, 112) clamped to the segment
    EXPECT_EQ(out[0], 30);
    EXPECT_EQ(out[2], 40);
    const int32_t beside[3] = {0, 0, 50};
    // Along the direction (3, 4) the point (0, 50) projects to 8 steps, which is (24, 32), short
    // of b.
    AITOOLS_GetClosestPointOnLineSeg(out, b, a, beside);  // a foot inside the segment
    EXPECT_EQ(out[0], 24);
    EXPECT_EQ(out[2], 32);
}

TEST(AiTools, ScalarsUnitsAndAngles) {
    // Reversed and equal bounds are pinned as they behave. With 512 and 0 the clamping version
    // gives 1.0, not the plain ratio 412 / 512; with both bounds 3 it returns the bound itself,
    // while the versions without a clamp return 0.
    const struct {
        const char *what;
        float got, want;
    } cases[] = {
        {"linear interp and clamp above", AITOOLS_GetLinearInterpAndClamp(600, 0, 512), 1.0f},
        {"linear interp and clamp, a the lower bound", AITOOLS_GetLinearInterpAndClamp(100, 512, 0), 1.0f},
        {"linear interp and clamp, a equals b", AITOOLS_GetLinearInterpAndClamp(7, 3, 3), 3.0f},
        {"linear interp", AITOOLS_GetLinearInterp(5, 0, 20), 0.25f},
        {"linear interp, a equals b", AITOOLS_GetLinearInterp(5, 2, 2), 0.0f},
        {"linear interp over, a equals b", AITOOLS_GetLinearInterpOver(5, 2, 2), 0.0f},
        {"angular diff across pi", AITOOLS_GetAngularDiff(3.0f, -3.0f), -(2.0f * PI - 6.0f)},
        {"angular diff across pi, other way", AITOOLS_GetAngularDiff(-3.0f, 3.0f), 2.0f * PI - 6.0f},
        {"angular diff across 0", AITOOLS_GetAngularDiff(0.5f, -0.25f), 0.75f},
        {"angular diff across 0, other way", AITOOLS_GetAngularDiff(-0.5f, 0.25f), -0.75f},
        {"angular diff same side", AITOOLS_GetAngularDiff(1.0f, 2.5f), -1.5f},
        {"deg2rad", AITOOLS_deg2rad(90.0f), PI / 2.0f},
        {"rad2deg", AITOOLS_rad2deg(PI), 180.0f},
        {"fclamp", AITOOLS_fclamp(-2.0f, -1.0f, 1.0f), -1.0f},
        {"iclamp, bounds either way", static_cast<float>(AITOOLS_iclamp(9, 5, -5)), 5.0f},
        {"iabs", static_cast<float>(AITOOLS_iabs(-77)), 77.0f},
        {"speed in metres a second", AITOOLS_SpeedMS(0x10000), 60.0f * 0.0625f * 0.3048f},
        {"speed in units", static_cast<float>(AITOOLS_SpeedAIUnits(5.0f)), static_cast<float>(4 << 16)},
    };
    // Speeds are 16.16 fixed point per tick, at 60 ticks a second: 0x10000 is 1.143 m/s. Going
    // back, 5 m/s is about 4.37 units and loses its fraction before the shift, hence 4 << 16. The
    // speed scale of 0.0625 x 0.3048 = 0.01905 is not quite the 0.0190625 used for distances, and
    // this tolerance tells them apart.
    for (const auto &c : cases) EXPECT_NEAR(c.got, c.want, 1e-5f) << c.what;
    // Normalized z is a fraction of the whole length, so 0.5 is 2760 units, half the pitch.
    Field.length = 5520;
    EXPECT_NEAR(AITOOLS_NormalizedZToMetres(0.5f), 2760 * 0.0190625f, 1e-3f);
    EXPECT_NEAR(AITOOLS_MetresToNormalizedZ(2760 * 0.0190625f), 0.5f, 1e-6f);
    const COORD3 x{1, 0, 0}, z{0, 0, 2}, minusX{-3, 0, 0}, none{0, 0, 0};
    EXPECT_NEAR(AITOOLS_GetAngleBetweenRadians(&x, &z), PI / 2.0f, 1e-6f);
    EXPECT_NEAR(AITOOLS_GetAngleBetweenRadians(&x, &minusX), PI, 1e-6f);
    EXPECT_EQ(AITOOLS_GetAngleBetweenRadians(&x, &none), 0.0f);
    EXPECT_NEAR(AITOOLS_GetAngleBetweenNormalized(&x, &z), 0.5f, 1e-6f);
    // p and q lie about 0.1 radians either side of +x, so 0.2 apart and within 0.3; p and wide are
    // about 1.47 apart.
    const int32_t apex[3] = {0, 0, 0}, p[3] = {100, 0, 10}, q[3] = {100, 0, -10}, wide[3] = {0, 0, 100};
    EXPECT_EQ(AITOOLS_IsPointInAngularThreshold(p, apex, q, 0.3f), 1);
    EXPECT_EQ(AITOOLS_IsPointInAngularThreshold(p, apex, wide, 0.3f), 0);
    int32_t out[3];
    AITOOLS_ClipPointToWedge(out, p, apex, q, 0.3f);  // inside the wedge: itself
    EXPECT_EQ(out[0], 100);
    EXPECT_EQ(out[2], 10);
    COORD3 metres;
    AITOOLS_GetPositionInMetres(&metres, p);
    EXPECT_FLOAT_EQ(metres.x, 100 * 0.0190625f);
    EXPECT_EQ(metres.y, 0.0f);
    EXPECT_NEAR(AITOOLS_GetDistanceBetweenPointsInMetres(apex, wide), 1.90625f, 1e-5f);
}

// Two full teams in the global records, eleven to a side, with slot 0 as keeper. The records point
// at this fixture's own players, so they are set again for each test.
class Nearest : public testing::Test {
protected:
    PLAYER players[22]{};
    void SetUp() override {
        Team[0].playerCount = Team[1].playerCount = 11;
        for (int32_t i = 0; i < AIDATA_RECORDS; i++) {
            AIDATAINPUT &r = AIDATA_gInputData[i];
            r = AIDATAINPUT{};
            r.team = i / 11;
            r.index = i % 11;
            r.player = &players[i];
            r.isKeeper = r.index == 0;
            // The spacing makes the lowest slot the nearest among players left unplaced, which the
            // angular search below relies on.
            r.position[0] = 5000 + 10 * i;  // far off unless a test places it
            players[i].team = r.team;
            players[i].slot = r.index;
        }
    }
    // Moves a record in x and z and returns it, so repeating a call with the same numbers simply
    // names that record.
    static AIDATAINPUT &at(int32_t team, int32_t slot, int32_t x, int32_t z) {
        AIDATAINPUT &r = AIDATA_gInputData[team * 11 + slot];
        r.position[0] = x;
        r.position[2] = z;
        return r;
    }
    static int32_t all(const AIDATAINPUT *, const AIDATAINPUT *, void *) { return 1; }
    static int32_t notSlot3(const AIDATAINPUT *, const AIDATAINPUT *c, void *) { return c->index != 3; }
};

TEST_F(Nearest, StrictlyNearerPassingTheTestItselfExcluded) {
    AIDATAINPUT &p = at(0, 5, 0, 0);
    at(0, 3, 100, 0);
    at(0, 4, 0, -100);  // as near as slot 3: the earlier stays
    at(0, 6, 150, 0);
    EXPECT_EQ(AITOOLS_GetClosestPlayerOnMyTeamFunc(&p, all, nullptr), &at(0, 3, 100, 0));
    EXPECT_EQ(AITOOLS_GetClosestPlayerOnMyTeamFunc(&p, notSlot3, nullptr)->index, 4);
    at(1, 0, 10, 0);  // the opponents' keeper
    at(1, 7, 200, 0);
    at(1, 8, -300, 0);
    EXPECT_EQ(AITOOLS_GetClosestPlayerOnOppositionFunc(&p, all, nullptr)->index, 0);
    // Same players, different answer: the search with a caller's test can return the keeper 10
    // away, this one cannot.
    EXPECT_EQ(AITOOLS_GetClosestOpposingPlayer(&p, nullptr)->index, 7);  // keepers skipped
    AIDATAINPUT *two[2];
    // The return value is the second nearest, slot 8 at 300; the nearest goes first in the array.
    EXPECT_EQ(AITOOLS_GetClosestTwoOpposingPlayers(&p, two)->index, 8);
    EXPECT_EQ(two[0]->index, 7);
    AIDATAINPUT *within[11];
    // The limit is in metres, here 250 units. The keeper at 10 counts this time, slot 8 at 300
    // does not, and a null follows the last one found.
    EXPECT_EQ(AITOOLS_GetAllOpposingPlayersInDist(&p, within, 250 * 0.0190625f), 2);
    EXPECT_EQ(within[1]->index, 7);
    EXPECT_EQ(within[2], nullptr);
    const int32_t point[3] = {140, 0, 0};
    EXPECT_EQ(AITOOLS_GetClosestPlayerToPointFunc(point, 0, [](const int32_t *, const AIDATAINPUT *, int32_t, void *) { return 1; },
                                                  nullptr)
                  ->index,
              6);
    Team[1].playerCount = 0;
    EXPECT_EQ(AITOOLS_GetClosestPlayerOnOppositionFunc(&p, all, nullptr), nullptr);
}

TEST_F(Nearest, LookingAtAPlayerFollowsTheFacing) {
    AIDATAINPUT &p = at(0, 5, 0, 0);
    p.facing = 256;  // a quarter turn: +x
    AIDATAINPUT &q = at(1, 6, 300, 0);
    EXPECT_EQ(AITOOLS_AreYouLookingAtMe(&p, &q, 1e-4f), 1);  // a difference of 0
    q.position[0] = 0, q.position[2] = 300;  // straight along +z: a quarter turn away
    EXPECT_EQ(AITOOLS_AreYouLookingAtMe(&p, &q, PI / 2.0f - 0.01f), 0);
    EXPECT_EQ(AITOOLS_AreYouLookingAtMe(&p, &q, PI / 2.0f + 0.01f), 1);
    // A facing of 1024 is a full turn. Wrapped, -700 would be 324, well away from -z; the match
    // within 0.01 shows that it is clamped at half a turn instead.
    p.facing = -700;  // beyond half a turn: -pi, facing -z
    q.position[2] = -300;
    EXPECT_EQ(AITOOLS_AreYouLookingAtMe(&p, &q, 0.01f), 1);
    p.facing = 256;
    at(1, 7, 200, 30);
    at(1, 8, 0, 150);  // nearer but behind the facing's threshold
    // The search is given a PLAYER but must use the facing and positions of its record, the only
    // place where this test sets them. Entry 18 is side 1's slot 7.
    EXPECT_EQ(AITOOLS_GetClosestOpposingPlayerInAngularThreshold(&players[5], PI / 4.0f), &players[18]);
    // The team-mates stand far along +x: the nearest of them, the keeper.
    EXPECT_EQ(AITOOLS_GetClosestPlayerInAngularThreshold(&players[5], PI / 4.0f), &players[0]);
    // Facing -x puts the team-mates behind him, so nobody qualifies.
    p.facing = -256;
    EXPECT_EQ(AITOOLS_GetClosestPlayerInAngularThreshold(&players[5], PI / 4.0f), nullptr);
    EXPECT_EQ(AITOOLS_GetClosestOpposingPlayerInAngularThreshold(nullptr, 1.0f), nullptr);
}

}  // namespace
