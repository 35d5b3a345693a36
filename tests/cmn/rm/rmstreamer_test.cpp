// Paper streamers: seeded flights through every phase with the ribbon's
// bounds, a throw straight up, the frozen update, a settled ribbon and a
// full ring of sections.
#include "cmn/src/rm/rmstreamer.h"

#include <cmath>

#include "cmn/src/rm/rmeffectsmath.h"
#include "core/random.h"
#include "tests/cmn/rm/rmfixture.h"

namespace {

// Each test drives the one streamer s, zeroed at construction and started again by every throw.
class RmStreamer : public rmtest::Fixture {
protected:
    void SetUp() override {
        rmtest::Fixture::SetUp();
        RMEFFECTSMATH_init();
        RMSTREAMER_initNormalTable();
        RMSTREAMER_chooseLightSet(0);
        RMSTREAMER_init(&s, 0);
    }
    // The order carries meaning: the flight test compares phases with >= and records them as bits,
    // so the four together make 1 + 2 + 4 + 8 = 0xF.
    enum Phase { FLYING, SLIDING, GROUNDED, DEAD };
    Phase phase() const {
        // Tested from the last phase backwards, so a flag still set from an earlier phase cannot
        // hide a later one.
        if (!s.alive) return DEAD;
        if (s.grounded) return GROUNDED;
        return s.landed ? SLIDING : FLYING;
    }
    // The default direction is not of unit length, about 1.04. Throws start at x = z = 0; only the
    // height varies.
    void throwFrom(float height, COORD3 direction = {1.0f, 0.0f, 0.3f}) {
        const COORD3 at = {0.0f, height, 0.0f};
        RMSTREAMER_start(&s, &at, &direction);
    }
    RMSTREAMER s{};
};

TEST_F(RmStreamer, SeededFlightsPassEveryPhaseInOrder) {
    // The same streamer is thrown again for each seed, right after the one before has died. The
    // trace names the seed that failed.
    for (uint32_t seed : {1u, 2u, 3u, 77u, 1234u}) {
        SCOPED_TRACE(seed);
        seedrandom(seed);
        throwFrom(600.0f);
        ASSERT_EQ(phase(), FLYING);
        EXPECT_GE(s.totalLength, 400.0f);
        EXPECT_LT(s.totalLength, 700.0f);
        EXPECT_GE(s.weight, 100.0f);
        EXPECT_LT(s.weight, 180.0f);
        const float speed = std::sqrt(s.headVelocity.x * s.headVelocity.x + s.headVelocity.y * s.headVelocity.y +
                                      s.headVelocity.z * s.headVelocity.z);
        // The tolerance covers rounding in the squares and the root.
        EXPECT_GE(speed, 18.5f - 1e-3f);
        EXPECT_LT(speed, 19.2f + 1e-3f);
        EXPECT_GT(s.headVelocity.y, 0.0f) << "thrown upwards";
        Phase last = FLYING;
        int32_t seen = 1 << FLYING, groundTicks = 0;
        uint32_t lastAlpha = 255;
        // The limit ends the loop for a streamer that never dies; the DEAD bit is then missing
        // from seen and the 0xF check fails.
        for (int32_t tick = 0; tick < 3000 && s.alive; ++tick) {
            RMSTREAMER_update(&s, 0, 1.0f);
            ASSERT_LE(s.sectionCount, RMSTREAMER_SECTIONS);
            ASSERT_GE(phase(), last) << "tick " << tick;
            last = phase();
            seen |= 1 << last;
            // The DEAD bit is already recorded here, and leaving now keeps the last alpha that of
            // a drawn grounded frame.
            if (!s.alive) break;
            RMSTREAMER_render(&s);
            const uint32_t alpha = xVertex[0].colour >> 24;
            if (last == GROUNDED) {
                ++groundTicks;
                // lastAlpha starts at 255, the largest byte, so the first grounded frame always
                // passes. Equal alphas in a row are allowed too.
                ASSERT_LE(alpha, lastAlpha) << "the fade only goes down";
                lastAlpha = alpha;
            } else {
                EXPECT_EQ(alpha, 250u);
            }
        }
        EXPECT_EQ(seen, 0xF) << "flying, sliding, grounded and dead";
        // Counts the drawn grounded ticks at a step of 1; the tick on which the streamer dies is
        // left out.
        EXPECT_GE(groundTicks, 119);
        EXPECT_LE(groundTicks, 140);
        EXPECT_LE(lastAlpha, 3u);
    }
}

TEST_F(RmStreamer, AThrowStraightUpTakesARandomHorizontalDirection) {
    // The third direction leans slightly along x yet counts as vertical: its z is 0, so merely
    // normalising it could not give the positive h.z expected below.
    for (const COORD3 d : {COORD3{0.0f, 1.0f, 0.0f}, COORD3{0.0f, -1.0f, 0.0f}, COORD3{0.00005f, 1.0f, 0.0f}}) {
        throwFrom(500.0f, d);
        const COORD3 &h = s.initialDirection;
        EXPECT_EQ(h.y, 0.0f);
        EXPECT_NEAR(h.x * h.x + h.z * h.z, 1.0f, 1e-5f);
        EXPECT_GT(h.x, 0.0f);
        EXPECT_GT(h.z, 0.0f);
        EXPECT_GT(s.headVelocity.x * h.x + s.headVelocity.z * h.z, 0.0f) << "thrown along it";
    }
}

TEST_F(RmStreamer, AFrozenUpdateMovesButKeepsTheGroundTime) {
    throwFrom(500.0f);
    const float before = s.headPosition.x;
    RMSTREAMER_update(&s, 1, 1.0f);
    EXPECT_NE(s.headPosition.x, before) << "a frozen streamer still flies";
    for (int32_t tick = 0; tick < 3000 && !s.grounded; ++tick) {
        RMSTREAMER_update(&s, 0, 1.0f);
        RMSTREAMER_render(&s);
    }
    ASSERT_EQ(s.grounded, 1);
    const float left = s.groundTimeLeft;
    // The same step of 5 is run frozen and then unfrozen, so only the flag can explain the
    // difference in the ground time.
    RMSTREAMER_update(&s, 1, 5.0f);
    EXPECT_EQ(s.groundTimeLeft, left);
    RMSTREAMER_update(&s, 0, 5.0f);
    EXPECT_FLOAT_EQ(s.groundTimeLeft, left - 5.0f);
}

TEST_F(RmStreamer, ASettledRibbonNoLongerUpdatesItsOffsets) {
    throwFrom(500.0f);
    for (int32_t tick = 0; tick < 3000 && !s.settled; ++tick) {
        RMSTREAMER_update(&s, 0, 1.0f);
        RMSTREAMER_render(&s);
    }
    ASSERT_EQ(s.settled, 1);
    for (int32_t i = 0; i < s.sectionCount; ++i) EXPECT_TRUE(RMSTREAMER_getSectionPointer(&s, i)->onGround);
    const float wave = s.wavePhase, spiral = s.spiralPhase;
    RMSTREAMER_update(&s, 1, 1.0f);
    RMSTREAMER_render(&s);
    EXPECT_EQ(s.wavePhase, wave);
    EXPECT_EQ(s.spiralPhase, spiral);
}

TEST_F(RmStreamer, AFullRingAddsNoSectionAndPullsInTheTail) {
    throwFrom(5000.0f, {1.0f, 0.0f, 0.0f});
    // Sixteen sections in a line behind the head, the last one three
    // section lengths short of it.
    const float L = s.sectionLength;
    // Starting at 5 makes the full ring wrap: section 15 lies in slot (5 + 15) % 16 = 4.
    s.ringStart = 5;
    s.sectionCount = RMSTREAMER_SECTIONS;
    // Section 0 lies 18 lengths behind the head and section 15 three, with one length between
    // neighbours.
    for (int32_t i = 0; i < RMSTREAMER_SECTIONS; ++i)
        RMSTREAMER_getSectionPointer(&s, i)->position = {s.headPosition.x - L * (18 - i), 5000.0f, 0.0f};
    const int32_t start = s.ringStart;
    RMSTREAMER_update(&s, 0, 1.0f);
    ASSERT_EQ(s.alive, 1);
    EXPECT_LE(s.sectionCount, RMSTREAMER_SECTIONS);
    EXPECT_NE(s.ringStart, start) << "the tail was pulled in";
    EXPECT_EQ(RMSTREAMER_getSectionIndex(&s, RMSTREAMER_SECTIONS - 1), (s.ringStart + 15) % 16);
}

TEST_F(RmStreamer, PowfRoundsItsExponentUp) {
    const struct {
        // An exponent of 2.5 counts as 3 and 0.2 as 1, while 0 stays 0 and gives 1.
        float x, y, want;
    } cases[] = {{0.98f, 2.5f, 0.98f * 0.98f * 0.98f}, {0.98f, 1.0f, 0.98f}, {2.0f, 3.0f, 8.0f},
                 {0.0f, 4.0f, 0.0f},                   {5.0f, 0.0f, 1.0f},  {2.0f, 0.2f, 2.0f}};
    for (const auto &c : cases) EXPECT_FLOAT_EQ(RMSTREAMER_powf(c.x, c.y), c.want) << c.x << "^" << c.y;
    for (int32_t i = 0; i < 1000; ++i) {
        // The maximum is passed first; the result may equal the minimum but not the maximum.
        const float r = RMSTREAMER_getRandomMinMax(50.0f, 25.0f);
        ASSERT_GE(r, 25.0f);
        ASSERT_LT(r, 50.0f);
    }
}

}  // namespace
