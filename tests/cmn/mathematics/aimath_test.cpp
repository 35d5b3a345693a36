#include "cmn/src/mathematics/aimath.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The state as the program starts, whatever the tests run first.
struct State {
    uint32_t w[6];
};
const State initial = {{simseed[0], simseed[1], simseed[2], simseed[3], simseed[4], simseed[5]}};

State now() {
    State s;
    memcpy(s.w, simseed, sizeof s.w);
    return s;
}

// The golden values below come from this separate model of the generator
// (Python), not from the code under test:
//
//   M = 0xFFFFFFFF
//   def draw(s):
//       a = (s[5] + s[4]) & M; carry = a >> 16; s[4] = a & 0xFFFF
//       for i in (3, 2, 1, 0):
//           a = (s[i] + carry + (a & 0xFFFF)) & M; carry = a >> 16; s[i] = a & 0xFFFF
//       for i in (5, 4, 3, 2, 1, 0):
//           s[i] = (s[i] + 1) & 0xFFFF
//           if s[i]: break
//       return s[0]
//   def seeded(seed): return [(seed + ord(ch)) & M for ch in "ArCaDe"]
//   s = seeded(20261226); h = 2166136261
//   for _ in range(100000): h = ((h ^ draw(s)) * 16777619) & M
//
// By hand, the first draw from the initial state 45029, 62759, 54005, 22199,
// 2765, 5688: s4 = 2765 + 5688 = 8453; s3 = 22199 + 8453 = 30652; 54005 +
// 30652 = 84657 gives s2 = 19121 carry 1; 62759 + 1 + 19121 = 81881 gives
// s1 = 16345 carry 1; s0 = 45029 + 1 + 16345 = 61375; s5 = 5689.
//
// Seed 0x9ABCDEF0 leaves unmasked words 0x9ABCDF31 ... 0x9ABCDF55, and the
// first draw folds them with carries far above 1: s5 + s4 = 0x1'3579BE89
// wraps to 0x3579BE89, carry 0x3579, s4 = 0xBE89; 0x9ABCDF51 + 0x3579 +
// 0xBE89 = 0x9ABDD353, carry 0x9ABD, s3 = 0xD353; then s2 = 0x4D43 (carry
// 0x9ABE), s1 = 0xC763 (carry 0x9ABD), and s0 = 0x9ABCDF31 + 0x9ABD + 0xC763
// = 0x9ABE4151, so the draw is 0x4151 = 16721.
TEST(SimRand, GoldenDraws) {
    memcpy(simseed, initial.w, sizeof simseed);
    const uint32_t fromStart[6] = {45029, 62759, 54005, 22199, 2765, 5688};
    EXPECT_EQ(memcmp(simseed, fromStart, sizeof fromStart), 0) << "state before any seeding";
    for (uint32_t want : {61375u, 10564u, 22759u, 57037u, 38155u}) EXPECT_EQ(simrand(), want);
    const State after = {{38155, 46654, 12375, 55828, 31215, 5693}};
    EXPECT_EQ(memcmp(simseed, after.w, sizeof after.w), 0);

    struct {
        uint32_t seed;
        uint32_t words[6];
        uint32_t draws[5];
    } table[] = {
        {12345, {0x307A, 0x30AB, 0x307C, 0x309A, 0x307D, 0x309E}, {9046, 64468, 40893, 59350, 53376}},
        {0x9ABCDEF0u,
         {0x9ABCDF31u, 0x9ABCDF62u, 0x9ABCDF33u, 0x9ABCDF51u, 0x9ABCDF34u, 0x9ABCDF55u},
         {16721, 50988, 63977, 9345, 52693}},
    };
    for (auto &c : table) {
        seedsimrand(c.seed);
        EXPECT_EQ(memcmp(simseed, c.words, sizeof c.words), 0) << "seed " << c.seed << " is stored unmasked";
        for (uint32_t want : c.draws) EXPECT_EQ(simrand(), want) << "seed " << c.seed;
    }
}

TEST(SimRand, LongRunHash) {
    seedsimrand(20261226);
    uint32_t h = 2166136261u;
    for (int i = 0; i < 100000; ++i) {
        uint32_t v = simrand();
        ASSERT_LE(v, 65535u);
        h = (h ^ v) * 16777619u;
    }
    EXPECT_EQ(h, 0xDA04D1EBu);
}

// Looking ahead and skipping give what drawing one by one gives, from a
// fresh seeding (unmasked words), from the folded state and past the
// precomputed jumps.
TEST(SimRand, PeekAndSkipMatchDrawing) {
    for (uint32_t seed : {0u, 12345u, 0x9ABCDEF0u, 0xFFFFFFFFu}) {
        for (int32_t warm : {0, 1, 7}) {
            for (int32_t n : {1, 2, 5, 66, 127, 128, 129, 300}) {
                seedsimrand(seed);
                for (int32_t i = 0; i < warm; ++i) simrand();
                const State before = now();
                std::vector<uint32_t> draws;
                for (int32_t i = 0; i < n; ++i) draws.push_back(simrand());
                const State after = now();
                memcpy(simseed, before.w, sizeof simseed);
                for (int32_t i = 1; i <= n; ++i)
                    ASSERT_EQ(simrand_peek(i), draws[i - 1]) << seed << " warm " << warm << " draw " << i;
                EXPECT_EQ(memcmp(simseed, before.w, sizeof before.w), 0) << "peeking drew";
                simrand_skip(n);
                EXPECT_EQ(memcmp(simseed, after.w, sizeof after.w), 0) << seed << " warm " << warm << " skip " << n;
            }
        }
    }
    const State before = now();
    simrand_skip(0);
    EXPECT_EQ(memcmp(simseed, before.w, sizeof before.w), 0);
}

// Every call costs exactly one draw, whatever the range.
TEST(SimRand, RangeDrawsOncePerCall) {
    struct {
        int32_t lo, hi;
        int32_t (*want)(uint32_t draw);
    } table[] = {
        {3, 3, [](uint32_t) { return 3; }},
        {-5, 5, [](uint32_t d) { return -5 + static_cast<int32_t>(d % 11); }},
        {0, 99, [](uint32_t d) { return static_cast<int32_t>(d % 100); }},
        // An empty range gives its low bound.
        {7, 6, [](uint32_t) { return 7; }},
        {10, -10, [](uint32_t) { return 10; }},
        // Wider than a draw: only lo .. lo + 65535 is reached.
        {-1000000, 1000000, [](uint32_t d) { return -1000000 + static_cast<int32_t>(d); }},
        // The full 32-bit range has 2^32 values (the count wraps to 0).
        {INT32_MIN, INT32_MAX, [](uint32_t d) { return INT32_MIN + static_cast<int32_t>(d); }},
    };
    for (auto &c : table) {
        for (uint32_t seed : {1u, 99u, 123456789u}) {
            seedsimrand(seed);
            simrand();
            State before = now();
            uint32_t draw = simrand();
            State once = now();
            memcpy(simseed, before.w, sizeof simseed);
            EXPECT_EQ(AIMATH_randNumInRange(c.lo, c.hi), c.want(draw)) << c.lo << ".." << c.hi;
            EXPECT_EQ(memcmp(simseed, once.w, sizeof once.w), 0) << c.lo << ".." << c.hi << " drew other than once";
        }
    }
}

}  // namespace
