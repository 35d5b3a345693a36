// Taking forecast records each tick, the events sent on the way, and the
// queries ahead.
#include "cmn/src/ai/ball/ballflight.h"
#include "cmn/src/ai/rules/field.h"
#include "tests/cmn/ai/ball/ballenv.h"
#include "tests/cmn/calllogview.h"

namespace {

// The shift rounds down, so -0.5 becomes -1, just as the queries are expected to turn 16.16 into
// whole units.
std::vector<int32_t> integer(const BALLFORECAST_RECORD &r) { return {r.x >> 16, r.y >> 16, r.z >> 16}; }
// Copies three values into a vector, so that one EXPECT_EQ compares and prints them together.
std::vector<int32_t> v3(const int32_t *p) { return {p[0], p[1], p[2]}; }

TEST_F(BallTest, QueriesAheadReadTheRingOnTheTimeBase) {
    place(0, 0, -1000);
    kick(FX, 14 * FX, 2 * FX);  // 180 records of a flight that does not end in the ring
    // The clock advances with each move because the queries count their ticks from it. Each move
    // leaves the forecast 7 records longer, hence 215 after five.
    for (int32_t t = 0; t < 5; ++t) {
        BALL_move();
        ++GameTime.ticks;
    }
    const BALLFORECAST &fc = Ball.forecast;
    ASSERT_EQ(fc.count, 180 + 5 * 7);
    const int32_t count = fc.count;
    const BALLFORECAST_RECORD *ring = fc.ring;
    // Time t reads the record at start + t - 1, wrapped at 480. The order of the rows matters: the
    // row that does not extend must run before the one that does, or its record would already
    // exist.
    struct Row {
        const char *what;
        int32_t t, extend, result;
        int32_t ringIndex;  // -1: the present state
    } rows[] = {
        {"negative", -1, 1, 0, -1},
        {"now", 0, 0, 2, -1},
        {"next tick", 1, 0, 2, fc.start},
        {"the newest record", count, 0, 2, (fc.start + count - 1) % 480},
        {"beyond, not extended", count + 1, 0, 0, -1},
        {"beyond, extended", count + 10, 1, 2, (fc.start + count + 9) % 480},
        {"past the ring", 481, 1, 0, -1},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        int32_t pos[3] = {9, 9, 9}, vel[3] = {9, 9, 9}, height = -77;
        uint32_t flags = 0xDEAD;
        EXPECT_EQ(BALL_forecastPositionFlags(r.t, r.extend, pos, &flags), r.result);
        const int32_t now[3] = {Ball.fixedPos[0] >> 16, Ball.fixedPos[1] >> 16, Ball.fixedPos[2] >> 16};
        if (r.ringIndex < 0) {
            // A refused query still writes the position, so the return value alone tells whether
            // the time was covered.
            EXPECT_EQ(v3(pos), v3(now));  // the present position, also when not answered
            if (r.t == 0) {
                EXPECT_EQ(flags, Ball.curFlags);
            }
        } else {
            EXPECT_EQ(v3(pos), integer(ring[r.ringIndex]));
            EXPECT_EQ(flags, ring[r.ringIndex].flags);
            ASSERT_EQ(BALL_forecastVelocity(r.t, r.extend, vel), 2);
            // Adding 479 steps back one slot without going negative: slot 0 gives 479.
            const int32_t prevIndex = (r.ringIndex + 479) % 480;
            // Velocity is the difference between neighbouring records. The first record ahead has
            // the ball's present position as its neighbour, not a ring slot.
            const int32_t *before = r.t == 1 ? Ball.fixedPos : &ring[prevIndex].x;
            EXPECT_EQ(v3(vel), (std::vector<int32_t>{ring[r.ringIndex].x - before[0], ring[r.ringIndex].y - before[1],
                                                     ring[r.ringIndex].z - before[2]}));
            ASSERT_EQ(BALL_forecastBounceHeight(r.t, r.extend, &height), 2);
            // Expected height is the peak reached from the record's height with its vertical
            // velocity, the same vel[1] just checked.
            EXPECT_EQ(height, peakHeightFrom_h0_peakTime(ring[r.ringIndex].y, peakTimeFrom_v0(vel[1])));
        }
    }
    // The output pointer may be null, and the present time is still answered with a non-zero
    // result.
    EXPECT_EQ(BALL_forecastVelocity(0, 0, nullptr) == 0, false);
}

TEST_F(BallTest, QueriesOfARestingBallStopAtTheLastRecord) {
    place(0, 0, 0);
    kick(FX / 20, 0, FX / 16, 0, 30);  // stops at once
    for (int32_t t = 0; t < 3; ++t) {
        BALL_move();
        ++GameTime.ticks;
    }
    const BALLFORECAST &fc = Ball.forecast;
    // Turns the offset of the last computed record into ticks from now: a nextOffset of 40 with 3
    // ticks gone since startTick would give 36.
    const int32_t last = fc.nextOffset - (GAMETIME_getTimer() - static_cast<int32_t>(fc.startTick)) - 1;
    int32_t pos[3], limitedPos[3];
    ASSERT_EQ(BALL_forecastPosition(last, 0, limitedPos), 2);
    // Far ahead without extending: answered from the last computed record.
    EXPECT_EQ(BALL_forecastPosition(300, 0, pos), 2);
    EXPECT_EQ(v3(pos), v3(limitedPos));
    EXPECT_EQ(BALL_forecastPosition_(300, 0, pos), 0);  // the inner query is not limited
}

// The first record with a flag is the one asking tick by tick finds, and the
// forecast is extended just as far: on a short forecast of a flight, on one
// of a ball that comes to rest (answered from its last record) and with no
// such record before the limit or the end of the ring.
TEST_F(BallTest, FirstFlaggedRecordIsWhatTheTickByTickWalkFinds) {
    // The plain walk used as the yardstick. It starts at 1, so the present state is not looked at,
    // and asks with extending on, so the forecast grows only as far as the walk gets.
    auto tickByTick = [](int32_t limit, uint32_t flag, int32_t *out) {
        for (int32_t t = 1; t <= limit; ++t) {
            int32_t at[3];
            uint32_t flags = 0;
            // No answer means the end of the ring, which a limit of 600 runs into.
            if (!BALL_forecastPositionFlags(t, 1, at, &flags)) return -1;
            if (!(flags & flag)) continue;
            for (int32_t k = 0; k < 3; ++k) out[k] = at[k];
            return t;
        }
        return -1;
    };
    const struct {
        const char *what;
        int32_t vx, vy, vz, n, limit;
        uint32_t flag;
        bool found;
    } cases[] = {
        {"the first bounce, found past the records made", 0, 4 * FX, 2 * FX, 5, 200, BALLREC_BOUNCE, true},
        {"a roll to rest", FX / 20, 0, FX / 16, 30, 300, BALLREC_ROLLING, true},
        {"at rest, asked past its last record", FX / 20, 0, FX / 16, 30, 300, BALLREC_IN_NET, false},
        {"never before the limit", 0, 4 * FX, 2 * FX, 5, 20, BALLREC_BOUNCE, false},
        {"never in the ring", FX, 14 * FX, 2 * FX, 10, 600, BALLREC_IN_NET, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Both start at 7, so when nothing is found the two match only if the search leaves its
        // output alone.
        int32_t want[3] = {7, 7, 7}, got[3] = {7, 7, 7};
        // Each of the two searches needs a fresh ball, as the records added by the first would
        // otherwise be there for the second.
        SetUp();
        place(0, 0, 0);
        kick(c.vx, c.vy, c.vz, 0, c.n);
        const int32_t expected = tickByTick(c.limit, c.flag, want);
        EXPECT_EQ(expected >= 0, c.found);
        // Has to be saved here, before the next SetUp and kick replace the forecast.
        const int32_t extended = Ball.forecast.count;
        SetUp();
        place(0, 0, 0);
        kick(c.vx, c.vy, c.vz, 0, c.n);
        EXPECT_EQ(BALL_forecastFirstFlagged(c.limit, c.flag, got), expected);
        EXPECT_EQ(v3(got), v3(want));
        EXPECT_EQ(Ball.forecast.count, extended);
    }
}

TEST_F(BallTest, RecordAndTimeConversions) {
    place(0, 0, 0);
    kick(0, 0, 3 * FX, 0, 50);
    for (int32_t t = 0; t < 4; ++t) BALL_move();
    const BALLFORECAST &fc = Ball.forecast;
    // Time 0 gives the start record, and negative times reach back as far as record 0; one step
    // further is -1.
    EXPECT_EQ(BALL_getForecastRecordFromTime(&fc, 0), fc.start);
    EXPECT_EQ(BALL_getForecastRecordFromTime(&fc, -fc.start), 0);
    EXPECT_EQ(BALL_getForecastRecordFromTime(&fc, -fc.start - 1), -1);
    EXPECT_EQ(BALL_getForecastRecordFromTime(&fc, fc.nextOffset + 1), -1);
    // Not the inverse of the call above: the start record is counted as one tick ahead, so its
    // time is 1 and not 0.
    EXPECT_EQ(BALL_getTimeFromForecastRecord(&fc, fc.start), 1);
    EXPECT_EQ(BALL_getTimeFromForecastRecord(&fc, fc.start + fc.count), fc.count + 1);
    EXPECT_EQ(BALL_getTimeFromForecastRecord(&fc, fc.start + fc.count + 1), -1);
    int32_t pos[3], delta = 0;
    uint32_t flags = 0;
    EXPECT_EQ(BALL_getIndexInfo(-1, pos, &delta, &flags), 0);
    EXPECT_EQ(BALL_getIndexInfo(Ball.forecastClock - 1, pos, &delta, &flags), 0);
    // Takes a count on the forecast clock, not a ring slot. Delta is its distance from the clock,
    // and the slot is the count modulo 480.
    ASSERT_EQ(BALL_getIndexInfo(Ball.forecastClock + 3, pos, &delta, &flags), 1);
    EXPECT_EQ(delta, 3);
    EXPECT_EQ(v3(pos), integer(fc.ring[(Ball.forecastClock + 3) % 480]));
}

TEST_F(BallTest, PositionAtHeightFindsTheDescent) {
    place(0, 0, 0);
    kick(0, 4 * FX, 2 * FX);
    int32_t pos[3];
    // One unit above the peak is never reached, so the answer is 0.
    EXPECT_EQ(BALL_forecastPositionAtHeight(Ball.peakHeight + 1, pos), 0);
    const int32_t t = BALL_forecastPositionAtHeight(20, pos);
    ASSERT_GT(t, 1);
    int32_t before[3], at[3];
    BALL_forecastPosition_(t - 1, 0, before);
    BALL_forecastPosition_(t, 0, at);
    // The ball starts below 20 and passes it on the way up too. Above 20 one tick earlier and not
    // above it now proves that the falling side was found.
    EXPECT_GT(before[1], 20);
    EXPECT_LE(at[1], 20);
    EXPECT_EQ(v3(pos), v3(at));
}

TEST_F(BallTest, ForecastTimesExtendUntilTheEventIsFound) {
    place(0, 0, 0);
    kick(0, 16 * FX, FX / 4, 0, 10);  // a long flight: no landing in 10 records
    EXPECT_EQ(Ball.landingOffset, -1);
    // Selector 2 asks for the landing. A time above 10 shows that the query made more records than
    // the kick did.
    const int32_t landing = BALL_getForecastTime(2);
    EXPECT_GT(landing, 10);
    EXPECT_EQ(landing, Ball.forecast.firstBounceOffset);
    // Compares addresses: the caller gets the ball's own landingPos, not a copy. An unknown
    // selector gives a null pointer.
    EXPECT_EQ(BALL_getForecastPosition(2), Ball.landingPos);
    EXPECT_EQ(BALL_getForecastTime(7), -1);
    EXPECT_EQ(BALL_getForecastPosition(7), nullptr);
}

TEST_F(BallTest, TakingRecordsSendsTheBounceAndOutEvents) {
    place(0, 0, Field.halfLength - 60);
    kick(0, 2 * FX, 4 * FX);
    int32_t bounces = 0, outs = 0;
    for (int32_t t = 0; t < 60; ++t) {
        // Emptied before each move, so the loop below counts the events of this tick alone.
        sentEvents().clear();
        BALL_move();
        for (const SENTEVENT &e : sentEvents()) bounces += e.id == 87, outs += e.id == 80;
        if (Ball.curFlags & BALLREC_BOUNCE) {
            // On a tick with a bounce, event 87 is the last one sent.
            EXPECT_EQ(sentIds().back(), 87);
        }
    }
    EXPECT_GT(bounces, 0);
    EXPECT_GT(outs, 0);
    EXPECT_NE(Ball.flags & BALLFLAG_OUT, 0u);
    EXPECT_EQ(Ball.outPos[2], Ball.pos[2] + 1);  // one unit further out
}

TEST_F(BallTest, SpeculativeForecastLeavesTheBallAlone) {
    place(10, 0, 20);
    const int32_t landing[3] = {Ball.landingPos[0], Ball.landingPos[1], Ball.landingPos[2]};
    const int32_t motions = Ball.motionCount;
    ASSERT_EQ(BALL_speculativeForecast(0, 3 * FX, 5 * FX, 0), 1);
    // The whole ring is filled with the imagined flight, while the landing position and motion
    // count stay those of the resting ball.
    EXPECT_EQ(Ball.forecast.count, 480);
    EXPECT_NE(Ball.forecast.firstBounceOffset, -1);
    EXPECT_EQ(v3(Ball.landingPos), v3(landing));
    EXPECT_EQ(Ball.motionCount, motions);
    // Moving must not take the speculative records, so the ball is still at its spot after three
    // ticks.
    for (int32_t t = 0; t < 3; ++t) BALL_move();
    EXPECT_EQ(v3(Ball.pos), (std::vector<int32_t>{10, 0, 20}));
    kick(0, 14 * FX, FX);
    EXPECT_EQ(BALL_speculativeForecast(0, 3 * FX, 5 * FX, 0), 0);  // not at rest
}

TEST_F(BallTest, AnimationCarriesTheBallTowardItsPosition) {
    place(0, 0, 0);
    PLAYER *holder = &MEM_Players[3];
    Ball.possessor = Ball.controller = holder;
    const int32_t target[3] = {30 * FX, 10 * FX, -20 * FX};
    // The target is accepted only while the ball's holder is the current player.
    Game.currentPlayer = &MEM_Players[4];
    BALL_animationSetPositionFixed(target);  // not the running player: nothing
    EXPECT_EQ(Ball.flags & BALLFLAG_FOLLOW_ANIM, 0u);
    Game.currentPlayer = holder;
    BALL_animationSetPositionFixed(target);
    EXPECT_NE(Ball.flags & BALLFLAG_FOLLOW_ANIM, 0u);
    BALL_move();  // the first tick of control holds the ball
    EXPECT_EQ(v3(Ball.fixedPos), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(Ball.flags & BALLFLAG_FOLLOW_ANIM, 0u);
    // The move cleared the follow flag, so the target has to be set again for each tick of
    // control.
    BALL_animationSetPositionFixed(target);
    BALL_move();  // then all the way in one tick (capped per axis)
    // The cap is 15 units on each axis by itself: 30 becomes 15, -20 becomes -15, and 10 is
    // covered in full.
    EXPECT_EQ(v3(Ball.fixedPos), (std::vector<int32_t>{15 * FX, 10 * FX, -15 * FX}));
    EXPECT_EQ(gNumAnimControlFrames, 2);
}

}  // namespace
