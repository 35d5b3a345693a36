// The sound library's memory pool: first fit in address order, the table of
// blocks at the block's end, the peak use and the limit.
#include "sound/cmn/sndmem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "sound/cmn/sndsys.h"

namespace {

constexpr uint32_t POOLBYTES = 131072;
alignas(16) uint8_t heap[POOLBYTES];

class SndMem : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(heap, 0, sizeof(heap));
        SNDMEMI_init(heap, POOLBYTES);
    }
    void TearDown() override { sndgs.pool = nullptr; }
    static int64_t offsetOf(void *p) { return p ? static_cast<uint8_t *>(p) - sndgs.pool->base : -1; }
};

TEST_F(SndMem, BlocksGoToTheFirstGapThatFits) {
    EXPECT_EQ(sndgs.pool->base, heap + 32);  // a 24-byte header, then 16-byte alignment
    // Each step allocates (size > 0) or frees (size 0) the named block; the
    // offset is where an allocation lands.
    struct Step {
        char name;
        uint32_t size;
        int64_t offset;
    } script[] = {
        {'A', 1, 0},    // the first byte takes one granule
        {'B', 48, 16},
        {'C', 16, 64},
        {'B', 0, 0},
        {'D', 64, 80},  // larger than B's hole: after C
        {'E', 48, 16},  // exactly B's size: where B was
        {'E', 0, 0},
        {'F', 17, 16},  // smaller: the start of the hole
        {'G', 16, 48},  // the rest of the hole
        {'A', 0, 0},
        {'H', 20, 80 + 64},  // A's hole of 16 is too small for 32
        {'I', 16, 0},
    };
    std::map<char, void *> blocks;
    int32_t peak = SNDMEM_gethighwater();
    for (const Step &s : script) {
        SCOPED_TRACE(s.name);
        if (s.size == 0) {
            SNDMEMI_free(blocks[s.name]);
        } else {
            blocks[s.name] = SNDMEMI_allocz(s.size);
            EXPECT_EQ(offsetOf(blocks[s.name]), s.offset);
        }
        EXPECT_GE(SNDMEM_gethighwater(), peak);
        peak = SNDMEM_gethighwater();
    }
    // Entries stay in address order at the end of the block, 8 bytes each.
    EXPECT_EQ(sndgs.pool->count, -6);
    const uint32_t offsets[] = {0, 16, 48, 64, 80, 144};
    for (int32_t k = 0; k < 6; k++) EXPECT_EQ(sndgs.pool->top[-k].offset, offsets[k]) << k;
    EXPECT_EQ(reinterpret_cast<uint8_t *>(sndgs.pool->top), heap + POOLBYTES - 8);
}

TEST_F(SndMem, TheLimitLeavesRoomForTheTableAndTheHeader) {
    // 131072 - 24 (header) - 15 (alignment) - 8 (the block's own entry).
    EXPECT_EQ(sndgs.pool->limit, 131025);
    EXPECT_EQ(SNDMEMI_allocz(131025), nullptr);  // 131040 after rounding
    void *all = SNDMEMI_allocz(131024);
    EXPECT_EQ(offsetOf(all), 0);
    EXPECT_EQ(SNDMEMI_allocz(1), nullptr);
    EXPECT_EQ(SNDMEMI_allocz(0xFFFFFFFFu), nullptr);
    SNDMEMI_free(all);
    EXPECT_EQ(sndgs.pool->limit, 131025);
    EXPECT_EQ(sndgs.pool->count, 0);
}

TEST_F(SndMem, TheTableNeverGrowsIntoABlock) {
    // Fill the pool to its limit, then free a block in the middle: the limit
    // rises by one entry, but the last block still reaches to the old limit.
    // Small blocks taken into the hole each push the table one entry lower;
    // from the third on its entry would lie inside the last block.
    auto *a = static_cast<uint8_t *>(SNDMEMI_allocz(16));
    auto *b = static_cast<uint8_t *>(SNDMEMI_allocz(256));
    const int32_t rest = sndgs.pool->limit - 16 - 256;
    auto *c = static_cast<uint8_t *>(SNDMEMI_allocz(static_cast<uint32_t>(rest & ~15)));
    ASSERT_TRUE(a && b && c);
    const uint32_t cBytes = static_cast<uint32_t>(rest & ~15);
    SNDMEMI_free(b);

    // Every live block ends at or below the lowest table entry, and writing
    // all of the last block leaves the table as it was.
    auto checkTable = [&] {
        const int32_t n = -sndgs.pool->count;
        const auto *lowest = reinterpret_cast<const uint8_t *>(sndgs.pool->top - (n - 1));
        std::vector<SNDMEMENTRY> before;
        for (int32_t k = 0; k < n; k++) {
            const SNDMEMENTRY e = sndgs.pool->top[-k];
            EXPECT_LE(sndgs.pool->base + e.offset + e.size, lowest) << "entry " << k;
            before.push_back(e);
        }
        std::memset(c, 0xEE, cBytes);
        for (int32_t k = 0; k < n; k++) {
            EXPECT_EQ(sndgs.pool->top[-k].offset, before[k].offset) << "entry " << k;
            EXPECT_EQ(sndgs.pool->top[-k].size, before[k].size) << "entry " << k;
        }
    };
    std::vector<void *> small;
    for (int32_t i = 0; i < 6; i++) {
        SCOPED_TRACE(i);
        void *p = SNDMEMI_allocz(16);
        if (p) small.push_back(p);
        checkTable();
    }
    // Two entries fit in the room the freed block's entry and the alignment
    // left; then the hole is refused though it is free.
    ASSERT_EQ(small.size(), 2u);
    EXPECT_EQ(offsetOf(small[0]), 16);
    EXPECT_EQ(offsetOf(small[1]), 32);
    EXPECT_EQ(sndgs.pool->count, -4);

    // Giving the last block back makes the hole usable again.
    SNDMEMI_free(c);
    EXPECT_EQ(offsetOf(SNDMEMI_allocz(16)), 48);
}

TEST_F(SndMem, FreeIgnoresAddressesThatStartNoBlock) {
    SNDMEMI_free(heap + 100);  // nothing allocated yet
    auto *a = static_cast<uint8_t *>(SNDMEMI_allocz(64));
    SNDMEMI_free(nullptr);
    SNDMEMI_free(a + 16);  // inside the block
    SNDMEMI_free(heap);    // below the base
    EXPECT_EQ(sndgs.pool->count, -1);
    SNDMEMI_free(a);
    SNDMEMI_free(a);  // twice
    EXPECT_EQ(sndgs.pool->count, 0);
}

TEST_F(SndMem, AReusedBlockComesBackCleared) {
    auto *a = static_cast<uint8_t *>(SNDMEMI_allocz(64));
    std::memset(a, 0xAA, 64);
    SNDMEMI_free(a);
    auto *b = static_cast<uint8_t *>(SNDMEMI_allocz(64));
    ASSERT_EQ(b, a);
    for (int32_t i = 0; i < 64; i++) ASSERT_EQ(b[i], 0) << i;
}

TEST_F(SndMem, ThePeakUseCountsTheLeastRoomEverLeft) {
    // One block of `bytes` taken and given back: the peak stays.
    const struct {
        uint32_t bytes;
        int32_t percent;
    } cases[] = {{0, 0}, {16, 0}, {65472, 49}, {65536, 50}, {131024, 100}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        SetUp();
        if (c.bytes) SNDMEMI_free(SNDMEMI_allocz(c.bytes));
        EXPECT_EQ(SNDMEM_gethighwater(), c.percent);
        EXPECT_EQ(SNDMEMI_restore(), c.percent);
    }
}

TEST_F(SndMem, ConstrainClipsToTheLimit) {
    struct Case {
        int32_t blocks, offset, size, clipped, room;
    } cases[] = {
        {0, 0, 100, 100, 131025},
        {0, 131000, 100, 25, 25},
        {0, 131025, 1, 0, 0},
        {0, 131100, 10, 0, -75},  // past the limit: nothing left
        {1, 131000, 100, 17, 17},  // one entry takes 8 more bytes
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.offset);
        SetUp();
        for (int32_t i = 0; i < c.blocks; i++) SNDMEMI_allocz(16);
        int32_t size = c.size;
        EXPECT_EQ(SNDMEMI_constrain(c.offset, &size), c.room);
        EXPECT_EQ(size, c.clipped);
    }
}

}  // namespace
