/*
 * Pins the exact numbers that the shared generator draws, so a change to its arithmetic or seeding
 * shows at once. The unseeded draws are taken during static initialization because the later tests
 * reseed the one state that all draws use.
 */
#include "core/random.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Drawn while the program starts, before any test can draw or seed.
const uint32_t unseeded[3] = {random(), random(), random()};

TEST(Random, UnseededDrawsTheSequenceOfSeedZero) {
    EXPECT_EQ(unseeded[0], 1436176877u);
    EXPECT_EQ(unseeded[1], 659466229u);
    EXPECT_EQ(unseeded[2], 3894933472u);
}

TEST(Random, SequencesDependOnlyOnTheSeed) {
    struct { uint32_t seed, r[3]; } table[] = {
        {0, {1436176877u, 659466229u, 3894933472u}},
        {1, {1436176883u, 659466250u, 3894933528u}},
        {0xFFFFFFFFu, {1436176871u, 659466208u, 3894933416u}},
        {12345, {1436250947u, 659725474u, 3895624792u}},
        // w5 starts at 0xFFFFFFFF: the 192-bit increment carries into w4.
        {0x9020C49Bu, {3059674511u, 4194224302u, 1867708878u}},
    };
    for (auto &c : table) {
        seedrandom(c.seed);
        for (uint32_t want : c.r) EXPECT_EQ(random(), want) << "seed " << c.seed;
    }
    // Nothing draws between the seeding and the loop, so the value checked is the 1000th draw of
    // seed 0.
    seedrandom(0);
    for (int i = 0; i < 999; ++i) random();
    EXPECT_EQ(random(), 2450773096u);
}

TEST(Random, ReseedingRestartsTheSequence) {
    seedrandom(77);
    uint32_t a[8];
    for (auto &v : a) v = random();
    seedrandom(77);
    for (uint32_t v : a) EXPECT_EQ(random(), v);
}

}  // namespace
