// Forecast queries by plane and height, and the height index.
#include "cmn/src/ai/ball/ballheight.h"

#include <cstdlib>

#include "tests/cmn/ai/ball/ballenv.h"

namespace {

struct POINT3 {
    int32_t x, y, z;  // whole units
};

using HeightTest = BallTest;

// A ring of computed records along the path, the ball at from.
void setPath(const POINT3 &from, const std::vector<POINT3> &path) {
    // Fills the ring by hand, so the queries can be tested on exact points. The position is reset
    // first, so that the ring fields written afterwards stand. Each record gets its own flag
    // value, which tells a test which record was reported.
    BALLFORECAST &fc = Ball.forecast;
    const int32_t at[3] = {from.x, from.y, from.z};
    BALL_resetPosition(at, 0, 0);
    for (size_t i = 0; i < path.size(); ++i)
        fc.ring[i] = {path[i].x * FX, path[i].y * FX, path[i].z * FX, static_cast<uint32_t>(0x100 * (i + 1))};
    fc.start = 0;
    fc.count = static_cast<int32_t>(path.size());
    fc.newest = fc.count - 1;
    fc.nextOffset = fc.count;
    fc.room = BALLFORECAST_RECORDS - fc.count;
}

// time is the ring index plus one. side is 0 when the reported point lies before the plane, seen
// along the normal, and 1 when the ball comes back from the other side. The height cases do not
// check it.
struct REPORT {
    int32_t z;  // whole units
    int32_t time;
    int32_t side;
};

TEST_F(HeightTest, PlaneQueryReportsTheLastPointBeforeEachCrossing) {
    const struct {
        const char *what;
        std::vector<POINT3> path;  // z only matters: the plane z = 30
        std::vector<REPORT> reports;
    } cases[] = {
        {"in and back out", {{0, 0, 10}, {0, 0, 40}, {0, 0, 20}}, {{10, 1, 0}, {40, 2, 1}}},
        {"touching the plane and going back", {{0, 0, 10}, {0, 0, 20}, {0, 0, 30}, {0, 0, 20}}, {{20, 2, 0}}},
        {"across on the first record: the present position", {{0, 0, 40}, {0, 0, 50}}, {{0, 1, 0}}},
        {"never reached", {{0, 0, 5}, {0, 0, 10}}, {}},
    };
    for (const auto &c : cases) {
        SetUp();
        SCOPED_TRACE(c.what);
        // From 10 to 40 the plane at 30 is crossed, so the point before, 10 at time 1, is reported
        // with side 0. From 40 back to 20 gives 40 at time 2 with side 1.
        setPath({0, 0, 0}, c.path);
        // Only the normal's direction counts: it is halved down to 1.0.
        const int32_t origin[3] = {0, 0, 30 * FX}, normal[3] = {0, 0, 3 * FX};
        ASSERT_EQ(BALL_startQuery(origin, normal), 1);
        for (const REPORT &r : c.reports) {
            int32_t pos[3], time, side;
            uint32_t flags;
            ASSERT_EQ(BALL_nextQuery(pos, &time, &flags, &side), 1);
            EXPECT_EQ(pos[2], r.z * FX);
            EXPECT_EQ(time, r.time);
            // Holds for the present position too: it is reported with time 1, the same as the
            // first record, and with that record's flags.
            EXPECT_EQ(flags, Ball.forecast.ring[r.time - 1].flags);
            EXPECT_EQ(side, r.side);
        }
        int32_t pos[3], time, side;
        uint32_t flags;
        EXPECT_EQ(BALL_nextQuery(pos, &time, &flags, &side), 0);
    }
    // No computed record, no query.
    place(0, 0, 0);
    // With the count at 0 the start is refused, and a following BALL_nextQuery must also report
    // nothing instead of continuing an earlier query.
    Ball.forecast.count = 0;
    const int32_t origin[3] = {0, 0, 0}, normal[3] = {0, 0, FX};
    int32_t pos[3], time, side;
    uint32_t flags;
    EXPECT_EQ(BALL_startQuery(origin, normal), 0);
    EXPECT_EQ(BALL_nextQuery(pos, &time, &flags, &side), 0);
}

TEST_F(HeightTest, HeightQueryReportsTheNearerPoint) {
    const struct {
        const char *what;
        std::vector<POINT3> path;  // y matters: the height 30
        std::vector<REPORT> reports;  // z here names the record's y
    } cases[] = {
        {"touching the height and going back", {{0, 10, 0}, {0, 20, 0}, {0, 30, 0}, {0, 20, 0}}, {{30, 3, 0}}},
        {"a tie goes to the record", {{0, 28, 0}, {0, 32, 0}}, {{32, 2, 0}}},
        {"the previous point nearer", {{0, 29, 0}, {0, 40, 0}}, {{29, 1, 0}}},
        {"at rest at the height", {{0, 30, 0}, {0, 30, 0}}, {}},
    };
    for (const auto &c : cases) {
        SetUp();
        SCOPED_TRACE(c.what);
        // The resting case has to start at the height itself; from 0, its first record would be a
        // crossing. In the tie case 28 and 32 are both 2 away from 30, and the later point, 32 at
        // time 2, is reported.
        setPath({0, c.path[0].y == 30 ? 30 : 0, 0}, c.path);
        ASSERT_EQ(BALL_startQueryY(30 * FX), 1);
        for (const REPORT &r : c.reports) {
            int32_t pos[3], time;
            uint32_t flags;
            ASSERT_EQ(BALL_queryY(pos, &time, &flags), 1);
            EXPECT_EQ(pos[1], r.z * FX);
            EXPECT_EQ(time, r.time);
        }
        int32_t pos[3], time;
        uint32_t flags;
        EXPECT_EQ(BALL_queryY(pos, &time, &flags), 0);
    }
}

TEST_F(HeightTest, KickedBallRisesThenFallsThroughTheHeightOnce) {
    place(0, 0, 0);
    kick(0, 7 * FX / 2, 2 * FX);  // up to about 42, back from the bounce to about 21
    ASSERT_EQ(BALL_startQueryY(30 * FX), 1);
    int32_t pos[3], time;
    uint32_t flags;
    ASSERT_EQ(BALL_queryY(pos, &time, &flags), 1);
    EXPECT_EQ(flags & BALLREC_FALLING, 0u);
    // The nearer of two successive points is at most half a step from the height. The ball moves
    // no more than 3.5 a tick, so that is 1.75 and fits the tolerance of 2.
    EXPECT_NEAR(pos[1] / 65536.0, 30.0, 2.0);
    const int32_t up = time;
    ASSERT_EQ(BALL_queryY(pos, &time, &flags), 1);
    EXPECT_NE(flags & BALLREC_FALLING, 0u);
    EXPECT_NEAR(pos[1] / 65536.0, 30.0, 2.0);
    EXPECT_GT(time, up);
    EXPECT_EQ(BALL_queryY(pos, &time, &flags), 0);
    // A ball resting on the grass never crosses height 0.
    place(0, 0, 0);
    BALL_move();
    // Height 0 is the ball's own height here: staying on a level is not a crossing of it.
    ASSERT_EQ(BALL_startQueryY(0), 1);
    EXPECT_EQ(BALL_queryY(pos, &time, &flags), 0);
}

TEST_F(HeightTest, BandsHoldTheCrossingsOfTheirLevel) {
    place(0, 0, 0);
    kick(0, 7 * FX / 2, 2 * FX);
    const BALLFORECAST &fc = Ball.forecast;
    // Level 2.0: up from the kick, down, up after the bounce, down...
    ASSERT_GE(NumHeightIndices[1], 4);
    for (int32_t i = 0; i < NumHeightIndices[1]; ++i) {
        const int32_t o = HeightIndices[1][i];
        // Offset 0 has no record before it, so the kick's start position stands in. A point
        // exactly on the level counts as above it, in both directions, which makes rises and falls
        // strictly alternate.
        const int32_t before = o == 0 ? fc.startPos[1] : fc.ring[o - 1].y, after = fc.ring[o].y;
        if (i % 2 == 0) { EXPECT_TRUE(before < 2 * FX && after >= 2 * FX) << i; }
        else EXPECT_TRUE(before >= 2 * FX && after < 2 * FX) << i;
    }
    EXPECT_EQ(NumHeightIndices[0], 0);
    // At most ten a band.
    static BALLFORECAST step;
    step = fc;
    step.wPrevPos[1] = FX, step.wPos[1] = 3 * FX;
    // The same rise from 1.0 to 3.0 is entered twelve times on top of the four or more crossings
    // left by the kick. The extra ones are dropped and the count stays at 10.
    for (int32_t i = 0; i < 12; ++i) BALL_updateHeightIndices(&step);
    EXPECT_EQ(NumHeightIndices[1], 10);
}

TEST_F(HeightTest, FirstCrossingOfAHeightAfterATick) {
    place(0, 0, 0);
    kick(0, 7 * FX / 2, 2 * FX);
    const BALLFORECAST &fc = Ball.forecast;
    const int32_t t0 = static_cast<int32_t>(fc.startTick);
    // The rising and falling crossings of level 30.0 as the index holds them.
    ASSERT_EQ(NumHeightIndices[8], 2);
    const int32_t rise = HeightIndices[8][0], fall = HeightIndices[8][1];
    const struct {
        const char *what;
        // Mode 0 takes either direction, 1 falling and 2 rising. The crossing must come strictly
        // after tick t: t0 - 1 admits offset 0, while t0 + rise already excludes the rise. A
        // height just under 34.0 still belongs to the band starting at 30.0.
        int32_t h, t, mode;
        int32_t offset;  // -1: none
    } cases[] = {
        {"either way", 30 * FX, t0 - 1, 0, rise},
        {"falling only", 30 * FX, t0 - 1, 1, fall},
        {"rising only", 30 * FX, t0 - 1, 2, rise},
        {"the band of the level below", 34 * FX - 1, t0 - 1, 0, rise},
        {"after the rise", 30 * FX, t0 + rise, 0, fall},
        {"after both", 30 * FX, t0 + fall, 0, -1},
        {"band 0 is never filled", 2 * FX - 1, t0 - 1, 0, -1},
        {"from -2.0", -2 * FX, t0 - 1, 0, -1},
        {"below -2.0 has no band", -40 * FX, t0 - 1, 0, -1},
        {"258.0 and above", 258 * FX, t0 - 1, 0, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        int32_t tick = -5, pos[3];
        uint32_t flags = 0;
        const int32_t found = BALL_getHeightCrossing(c.h, c.t, c.mode, &tick, pos, &flags);
        EXPECT_EQ(found, c.offset >= 0 ? 1 : 0);
        if (c.offset < 0) continue;
        const BALLFORECAST_RECORD &r = fc.ring[c.offset];
        EXPECT_EQ(tick, t0 + c.offset);
        // Positions come back in whole units here, unlike the plane and height queries, which give
        // fixed point.
        EXPECT_EQ(pos[1], r.y >> 16);
        EXPECT_EQ(flags, r.flags);
    }
    // An offset whose record is no longer in the ring is passed over.
    HeightIndices[8][0] = fc.nextOffset + 600;
    int32_t tick, pos[3];
    uint32_t flags;
    ASSERT_EQ(BALL_getHeightCrossing(30 * FX, t0 - 1, 2, &tick, pos, &flags), 0);
    ASSERT_EQ(BALL_getHeightCrossing(30 * FX, t0 - 1, 0, &tick, pos, &flags), 1);
    EXPECT_EQ(tick, t0 + fall);
}

}  // namespace
