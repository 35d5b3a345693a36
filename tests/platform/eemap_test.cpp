#include "platform/memory/eemap.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "core/mem.h"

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

// Main memory is one shared mapping behind the three views; a forked child
// must still get memory of its own, or what it writes lands in its parent.
TEST(EEMap, AForkedChildHasMainMemoryOfItsOwn) {
    auto *p = static_cast<volatile uint32_t *>(EEMAP_ptr(EEMAP_ramBase() + 0x2000));
    auto *u = static_cast<volatile uint32_t *>(EEMAP_uncached(const_cast<uint32_t *>(p)));
    *p = 0x600DF00D;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Exit code: 0 when the child saw the parent's bytes and its own
        // views still alias each other, else which check failed.
        int code = *p != 0x600DF00Du ? 1 : 0;
        *p = 0xBAD0BAD0u;
        if (!code && *u != 0xBAD0BAD0u) code = 2;
        *u = 0xBAD1BAD1u;
        if (!code && *p != 0xBAD1BAD1u) code = 3;
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(*p, 0x600DF00Du);
    EXPECT_EQ(*u, 0x600DF00Du);
}

// A death test whose child frees heap blocks on its way out (as a fatal exit
// path does) leaves the parent's heap in main memory whole and its blocks
// still its own.
TEST(EEMap, AHeapInMainMemorySurvivesAChildThatFreesItsBlocks) {
    void *region = EEMAP_ptr(EEMAP_ramBase() + 0x10000);
    const uint32_t id = static_cast<uint32_t>(MEMCLASS_getfree());
    ASSERT_LT(id, 64u);
    ASSERT_GT(MEMCLASS_create(id, "FORKED", region, 0x10000, 64, 128, 0, 0, 0, 0), 0);
    auto *kept = static_cast<uint8_t *>(MEM_alloc("kept", 4096, id | MEMF_TOP));
    ASSERT_NE(kept, nullptr);
    std::memset(kept, 0x3C, 4096);
    EXPECT_EXIT(
        {
            MEM_free(kept);
            // The child's next block takes the place of the freed one.
            std::memset(MEM_alloc("child", 8192, id | MEMF_TOP), 0xEE, 8192);
            std::exit(1);
        },
        testing::ExitedWithCode(1), "");
    EXPECT_EQ(MEM_validate(), 1);
    EXPECT_EQ(MEM_size(kept), 4096);
    EXPECT_EQ(kept[0], 0x3C);
    EXPECT_EQ(kept[4095], 0x3C);
    // The parent's own next block does not overlap the one it kept.
    auto *next = static_cast<uint8_t *>(MEM_alloc("next", 4096, id | MEMF_TOP));
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next + 4096 <= kept || kept + 4096 <= next);
    std::memset(next, 0x5A, 4096);
    EXPECT_EQ(kept[0], 0x3C);
    EXPECT_EQ(MEM_validate(), 1);
    MEMCLASS_remove(id);
}
