// The free-block index must choose exactly the block the free-list walk
// chooses: one class with an index and one without run the same random
// operations side by side, and every address, size query and layout must
// agree, also across a validation that fails and one that passes again, and
// while the free list grows long (the index is made) and shrinks again (it
// is set aside).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/mem.h"
#include "platform/memory/eemap.h"
#include "tests/core/mem_walk.h"

namespace {

constexpr uint32_t kIndexed = 12, kWalked = 13;
constexpr int32_t kSize = 1 << 20;
alignas(256) uint8_t g_indexedRegion[kSize];
alignas(256) uint8_t g_walkedRegion[kSize];

class MemIndexTest : public ::testing::TestWithParam<int32_t> {
protected:
    void TearDown() override {
        MEM_setindexed(1);
        MEMCLASS_remove(kIndexed);
        MEMCLASS_remove(kWalked);
    }
};

TEST_P(MemIndexTest, IndexedSearchPicksTheBlocksTheWalkPicks) {
    const int32_t tail = GetParam();
    MEM_setindexed(1);
    ASSERT_GT(MEMCLASS_create(kIndexed, "INDEXED", g_indexedRegion, kSize, 64, 128, tail, 0, 0, 0), 0);
    MEM_setindexed(0);
    ASSERT_GT(MEMCLASS_create(kWalked, "WALKED", g_walkedRegion, kSize, 64, 128, tail, 0, 0, 0), 0);
    MEM_setindexed(1);

    uint32_t seed = 0xC0FFEEu + static_cast<uint32_t>(tail);
    auto rnd = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    const uint32_t flagChoices[] = {0, 0, 0, MEMF_TOP, MEMF_TOP, MEMF_LARGEST, MEMF_TOP | MEMF_LARGEST, MEMF_ALTALIGN};
    const int32_t alignChoices[] = {0, 0, 0, 16, 32, 256};
    std::vector<uint32_t> live;  // offsets of live payloads, the same in both classes
    const uint32_t baseI = EEMAP_addr(g_indexedRegion), baseW = EEMAP_addr(g_walkedRegion);
    static uint32_t freeList[MEMTEST_MAXBLOCKS];
    int longest = 0, shortest = MEMTEST_MAXBLOCKS;

    for (int step = 0; step < 6000; step++) {
        SCOPED_TRACE(step);
        const uint32_t op = rnd(20);
        if (step % 3000 == 1000) {
            // A run of equal small blocks, every large block filled, then
            // every other small block freed: a long list whose largest
            // blocks are many and equal.
            std::vector<uint32_t> run;
            auto both = [&](int32_t size, uint32_t flags) {
                void *pi = MEM_alloc("i", size, kIndexed | flags);
                void *pw = MEM_alloc("w", size, kWalked | flags);
                EXPECT_EQ(pi == nullptr, pw == nullptr);
                if (pi) {
                    EXPECT_EQ(EEMAP_addr(pi) - baseI, EEMAP_addr(pw) - baseW);
                }
                return pi ? EEMAP_addr(pi) - baseI : 0u;
            };
            for (int i = 0; i < 800; i++)
                if (const uint32_t at = both(100, 0)) run.push_back(at);
            for (int32_t big; (big = MEM_largestunused(kIndexed)) > 1000;) {
                const uint32_t at = both(big - 200, MEMF_LARGEST);
                ASSERT_NE(at, 0u);
                live.push_back(at);
            }
            for (size_t i = 0; i < run.size(); i++) {
                if (i % 2) {
                    MEM_free(EEMAP_ptr(baseI + run[i]));
                    MEM_free(EEMAP_ptr(baseW + run[i]));
                } else {
                    live.push_back(run[i]);
                }
            }
            ASSERT_FALSE(HasFailure());
        } else if (step % 3000 == 2999) {
            // Nearly everything goes: the free list collapses.
            while (live.size() > 3) {
                MEM_free(EEMAP_ptr(baseI + live.back()));
                MEM_free(EEMAP_ptr(baseW + live.back()));
                live.pop_back();
            }
        } else if (live.empty() || op < 11) {
            // Mostly small blocks, so that the free list grows long.
            const int32_t size = rnd(16) == 0 ? static_cast<int32_t>(rnd(9000)) : static_cast<int32_t>(rnd(120));
            const uint32_t flags = flagChoices[rnd(8)];
            const int32_t align = alignChoices[rnd(6)];
            const int32_t offset = align ? static_cast<int32_t>(rnd(3) * 4) : 0;
            void *pi = MEM_allocalign("i", size, align, offset, kIndexed | flags);
            void *pw = MEM_allocalign("w", size, align, offset, kWalked | flags);
            ASSERT_EQ(pi == nullptr, pw == nullptr);
            if (pi) {
                ASSERT_EQ(EEMAP_addr(pi) - baseI, EEMAP_addr(pw) - baseW);
                live.push_back(EEMAP_addr(pi) - baseI);
            }
        } else if (op < 16) {
            const size_t k = rnd(static_cast<uint32_t>(live.size()));
            MEM_free(EEMAP_ptr(baseI + live[k]));
            MEM_free(EEMAP_ptr(baseW + live[k]));
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(k));
        } else if (op < 19) {
            const uint32_t at = live[rnd(static_cast<uint32_t>(live.size()))];
            const int32_t want = rnd(6) == 0 ? -1 : static_cast<int32_t>(rnd(2000));
            MEM_resize(EEMAP_ptr(baseI + at), want);
            MEM_resize(EEMAP_ptr(baseW + at), want);
            ASSERT_EQ(MEM_size(EEMAP_ptr(baseI + at)), MEM_size(EEMAP_ptr(baseW + at)));
        } else {
            // A damaged free link fails validation (the index is set aside),
            // the repair passes it (the index is made again from the list).
            FREEBLOCK *f = memclass[kIndexed]->freehead.nextfree;
            const uint32_t saved = memtest_read32(&f->prevfree);
            memtest_write32(&f->prevfree, 0x0A000000u);
            EXPECT_EQ(MEM_validate(), 0);
            memtest_write32(&f->prevfree, saved);
            if (rnd(2)) {
                EXPECT_EQ(MEM_validate(), 1);
            }
        }
        ASSERT_EQ(MEM_largestunused(kIndexed), MEM_largestunused(kWalked));
        ASSERT_EQ(MEM_totalunused(kIndexed), MEM_totalunused(kWalked));
        ASSERT_EQ(memtest_layout(kIndexed), memtest_layout(kWalked));
        const int n = memtest_freelist(memclass[kIndexed], freeList, true);
        longest = std::max(longest, n);
        if (step > 3000) shortest = std::min(shortest, n);
        if (step % 64 == 0) {
            ASSERT_EQ(memtest_problems(kIndexed), "");
        }
    }
    EXPECT_GT(longest, 200);
    EXPECT_LT(shortest, 8);
    for (uint32_t at : live) {
        MEM_free(EEMAP_ptr(baseI + at));
        MEM_free(EEMAP_ptr(baseW + at));
    }
    EXPECT_EQ(memtest_layout(kIndexed), memtest_layout(kWalked));
    EXPECT_EQ(memtest_problems(kIndexed), "");
    EXPECT_EQ(MEM_validate(), 1);
}

INSTANTIATE_TEST_SUITE_P(Tails, MemIndexTest, ::testing::Values(0, 8));

}  // namespace
