#include "platform/memory/eemap.h"

#include <gtest/gtest.h>

#include <cstring>

extern "C" char _end[];

TEST(EEMap, MainMemoryFollowsTheProgram) {
    uint32_t base = EEMAP_ramBase();
    EXPECT_GE(base, EEMAP_addr(_end));
    EXPECT_EQ(base % 64, 0u);
    EXPECT_GT(EEMAP_addr(reinterpret_cast<void *>(&EEMAP_ramBase)), 0x00100000u - 1);
    EXPECT_LT(EEMAP_addr(reinterpret_cast<void *>(&EEMAP_ramBase)), base);
    EXPECT_TRUE(EEMAP_ramEnd() == 0x02000000u || EEMAP_ramEnd() == 0x04000000u);

    // Every byte from the base to the end of memory is usable.
    auto *first = static_cast<volatile uint8_t *>(EEMAP_ptr(base));
    auto *last = static_cast<volatile uint8_t *>(EEMAP_ptr(EEMAP_ramEnd() - 1));
    *first = 0x5A;
    *last = 0xA5;
    EXPECT_EQ(*first, 0x5A);
    EXPECT_EQ(*last, 0xA5);
    EXPECT_TRUE(EEMAP_isMapped(base, EEMAP_ramEnd() - base));
    EXPECT_FALSE(EEMAP_isMapped(base, EEMAP_ramEnd() - base + 1));
}

TEST(EEMap, ScratchpadIsSixteenKilobytesAtItsAddress) {
    auto *spr = static_cast<uint8_t *>(EEMAP_scratchpad());
    EXPECT_EQ(EEMAP_addr(spr), 0x70000000u);
    memset(spr, 0x11, EEMAP_SCRATCHPAD_SIZE);
    EXPECT_EQ(spr[EEMAP_SCRATCHPAD_SIZE - 1], 0x11);
    EXPECT_TRUE(EEMAP_isMapped(0x70000000u, 0x4000));
    EXPECT_FALSE(EEMAP_isMapped(0x70000000u, 0x4001));
}

TEST(EEMap, UncachedViewsSeeTheSameBytes) {
    auto *p = static_cast<uint32_t *>(EEMAP_ptr(EEMAP_ramBase() + 0x1000));
    *p = 0x12345678;
    auto *u = static_cast<volatile uint32_t *>(EEMAP_uncached(p));
    auto *ua = static_cast<volatile uint32_t *>(EEMAP_uncachedAccel(p));
    EXPECT_EQ(*u, 0x12345678u);
    EXPECT_EQ(*ua, 0x12345678u);
    *u = 0xCAFEF00D;
    EXPECT_EQ(*p, 0xCAFEF00Du);
    EXPECT_EQ(EEMAP_cached(const_cast<uint32_t *>(const_cast<const uint32_t *>(u))), p);
#ifndef QURO_SANITIZE
    EXPECT_EQ(EEMAP_addr(const_cast<uint32_t *>(u)), EEMAP_addr(p) | 0x20000000u);
    EXPECT_EQ(EEMAP_addr(const_cast<uint32_t *>(ua)), EEMAP_addr(p) | 0x30000000u);
#endif
}
