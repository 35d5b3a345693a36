// The index on its own against a plain sorted list: random inserts, erases
// and moves grow it to many runs (each split) and shrink it to a few (runs
// fold together), and every answer must be the one a scan of the list gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "core/memindex.h"

namespace {

struct Model {
    std::map<uint32_t, int32_t> blocks;  // address -> span

    uint32_t below(uint32_t a) const {
        auto it = blocks.lower_bound(a);
        return it == blocks.begin() ? 0 : std::prev(it)->first;
    }
    uint32_t above(uint32_t a) const {
        auto it = blocks.upper_bound(a);
        return it == blocks.end() ? 0 : it->first;
    }
    uint32_t firstfit(int64_t need) const {
        for (const auto &[a, s] : blocks)
            if (s >= need) return a;
        return 0;
    }
    uint32_t lastfit(int64_t need) const {
        for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
            if (it->second >= need) return it->first;
        return 0;
    }
    int32_t largest() const {
        int32_t m = 0;
        for (const auto &[a, s] : blocks) m = std::max(m, s);
        return m;
    }
};

TEST(MemIndex, AnswersAsAScanOfTheSortedBlocksWhileGrowingAndShrinking) {
    MEMINDEX *ix = MEMINDEX_new();
    Model model;
    uint32_t seed = 99;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int step = 0; step < 20000; step++) {
        // Grow for a while, then shrink, then grow again.
        const bool growing = (step / 5000) % 2 == 0;
        const uint32_t op = next(10);
        // Spans from a few values, so that equal largest spans are common.
        const int32_t span = 24 + 8 * static_cast<int32_t>(next(next(2) ? 4 : 400));
        if (op < (growing ? 6u : 3u)) {
            const uint32_t a = 0x100000 + 16 * next(1 << 16);
            if (model.blocks.count(a)) continue;
            uint32_t up = 1;
            ASSERT_EQ(MEMINDEX_insert(ix, a, span, &up), model.below(a));
            ASSERT_EQ(up, model.above(a));
            model.blocks[a] = span;
        } else if (op < 8 && !model.blocks.empty()) {
            // An entry near a random place, or one just searched for.
            auto it = model.blocks.lower_bound(0x100000 + 16 * next(1 << 16));
            if (it == model.blocks.end()) it = model.blocks.begin();
            if (op == 7) it = model.blocks.find(MEMINDEX_firstfit(ix, span));
            if (it == model.blocks.end()) continue;
            const uint32_t a = it->first;
            model.blocks.erase(it);
            if (next(2)) {
                MEMINDEX_erase(ix, a);
            } else {
                // Down towards the block below, never past it.
                const uint32_t floor = model.below(a) + 16;
                const uint32_t to = a - 16 * next((a - floor) / 16 + 1);
                MEMINDEX_move(ix, a, to, span);
                model.blocks[to] = span;
            }
        } else if (op == 8) {
            MEMINDEX_erase(ix, 0x100000 + 16 * next(1 << 16) + 8);  // not indexed: ignored
        }
        ASSERT_EQ(MEMINDEX_largest(ix), model.largest()) << "step " << step;
        const int64_t need = 24 + 8 * static_cast<int64_t>(next(410));
        ASSERT_EQ(MEMINDEX_firstfit(ix, need), model.firstfit(need)) << "step " << step;
        ASSERT_EQ(MEMINDEX_lastfit(ix, need), model.lastfit(need)) << "step " << step;
    }
    EXPECT_EQ(MEMINDEX_firstfit(ix, int64_t{1} << 40), 0u);
    MEMINDEX_clear(ix);
    EXPECT_EQ(MEMINDEX_largest(ix), 0);
    EXPECT_EQ(MEMINDEX_firstfit(ix, 1), 0u);
    EXPECT_EQ(MEMINDEX_insert(ix, 0x200000, 64), 0u);
    EXPECT_EQ(MEMINDEX_lastfit(ix, 64), 0x200000u);
    MEMINDEX_free(ix);
}

}  // namespace
