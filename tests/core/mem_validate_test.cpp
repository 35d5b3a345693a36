// Heap validation: each error code on a block damaged on purpose, and a long
// randomised run checked against a model after every step.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "core/mem.h"
#include "platform/memory/eemap.h"
#include "tests/core/mem_walk.h"

namespace {

constexpr uint32_t kId = 6;
alignas(256) uint8_t g_region[65536];

// A class with a guarded block G (tail 8, "BEND" after its payload), a free
// block F between G and the allocated block A, and the rest free.
class MemValidateTest : public ::testing::Test {
protected:
    uint8_t *g = nullptr, *a = nullptr;
    MEMBLOCK *gh = nullptr, *ah = nullptr;
    FREEBLOCK *f = nullptr, *rest = nullptr;
    MEMCLASS *c = nullptr;

    void SetUp() override {
        ASSERT_GT(MEMCLASS_create(kId, "CHECK", g_region, sizeof g_region, 64, 128, 8, 0, 0, 0), 0);
        c = memclass[kId];
        g = static_cast<uint8_t *>(MEM_alloc("g", 100, kId | MEMF_GUARD));
        uint8_t *gap = static_cast<uint8_t *>(MEM_alloc("gap", 500, kId));
        a = static_cast<uint8_t *>(MEM_alloc("a", 100, kId));
        std::memcpy(g + 100, "BEND", 4);
        MEM_free(gap);
        ASSERT_EQ(memtest_layout(kId), "S0 A240+100 F368:640 A1008+100 F1152:64328 S65480");
        gh = reinterpret_cast<MEMBLOCK *>(g - 16);
        ah = reinterpret_cast<MEMBLOCK *>(a - 16);
        f = reinterpret_cast<FREEBLOCK *>(g_region + 368);
        rest = reinterpret_cast<FREEBLOCK *>(g_region + 1152);
        memorylisterror = 0;
        ASSERT_EQ(MEM_validate(), 1);
    }
    void TearDown() override { MEMCLASS_remove(kId); }
};

template <class T>
uint32_t addrOf(T *p) {
    return EEMAP_addr(p);
}

struct Write {
    void *field;
    int width;
    uint32_t value;
};

struct Damage {
    const char *what;
    std::vector<Write> writes;
    int32_t code;  // 0: fails without a code
};

// Applies the writes, validates, and puts the bytes back.
void expectDamage(const Damage &d) {
    SCOPED_TRACE(d.what);
    std::vector<uint32_t> saved;
    for (const Write &w : d.writes) {
        saved.push_back(memtest_read32(w.field));
        memtest_write(w.field, &w.value, w.width);
    }
    memorylisterror = 99;
    EXPECT_EQ(MEM_validate(), 0);
    EXPECT_EQ(memorylisterror, d.code ? d.code : 99);
    for (size_t i = d.writes.size(); i-- > 0;) memtest_write(d.writes[i].field, &saved[i], d.writes[i].width);
    memorylisterror = 0;
    EXPECT_EQ(MEM_validate(), 1);
}

TEST_F(MemValidateTest, EachDamageGivesItsCode) {
    MEMBLOCK *hi = c->last;
    const Damage cases[] = {
        {"free link to an allocated block", {{&f->nextfree, 4, addrOf(ah)}}, 1},
        {"free link outside the console's areas", {{&f->prevfree, 4, 0x0A000000u}}, 1},
        {"sentinel without its flag", {{&hi->flags, 2, kId}}, 2},
        {"guard word broken", {{g + 100, 1, 'X'}}, 3},
        {"block being changed", {{&ah->magic, 2, MEMMAGIC_CHANGING}}, 4},
        {"unknown magic", {{&gh->magic, 2, 0x1234}}, 4},
        {"allocated block's prev link", {{&ah->prev, 4, addrOf(gh)}}, 5},
        {"free block's prev-free link", {{&f->prevfree, 4, addrOf(rest)}}, 5},
        {"free list head's first link", {{&c->freehead.nextfree, 4, addrOf(rest)}}, 5},
        {"free block without its flag", {{&f->flags, 2, 0}}, 0},
        // The free list must run from the head through free blocks back to
        // the head; links that agree pairwise but bypass the head break it.
        {"list enters at an allocated block",
         {{reinterpret_cast<uint8_t *>(hi) + 16, 4, addrOf(f)},
          {&f->prevfree, 4, addrOf(hi)},
          {&c->freehead.nextfree, 4, addrOf(ah)}},
         6},
        {"backward walk ends at another sentinel",
         {{reinterpret_cast<uint8_t *>(hi) + 16, 4, addrOf(f)}, {&f->prevfree, 4, addrOf(hi)}},
         6},
    };
    for (const Damage &d : cases) expectDamage(d);
}

TEST_F(MemValidateTest, BrokenLinksAreReportedNotFollowed) {
    // Links into memory that is not mapped, or round in a circle, end the
    // check with a code instead of a crash or an endless walk.
    const Damage cases[] = {
        {"next link past mapped memory", {{&ah->next, 4, 0x07F00000u}}, 5},
        {"free link into the register area", {{&f->nextfree, 4, 0x10000000u}}, 1},
        {"next link going backwards", {{&f->next, 4, addrOf(gh)}}, 5},
        {"free list circling without the head",
         {{&rest->nextfree, 4, addrOf(f)}, {&f->prevfree, 4, addrOf(rest)}},
         6},
    };
    for (const Damage &d : cases) expectDamage(d);
}

// A random mix of allocations, releases and resizes in a class with a tail,
// checked after every step against a model of the live blocks: their sizes,
// alignment, contents and guard words, the class structure and the validator.
class MemRandomTest : public ::testing::TestWithParam<int32_t> {};

struct LiveBlock {
    int32_t size;
    uint8_t fill;
    bool guard;
};

TEST_P(MemRandomTest, ModelAgreesAfterEveryStep) {
    const int32_t tail = GetParam();
    ASSERT_GT(MEMCLASS_create(kId, "RANDOM", g_region, sizeof g_region, 64, 128, tail, 0, 0, 0), 0);
    uint32_t seed = 0x1234567u + static_cast<uint32_t>(tail);
    auto rnd = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    std::map<uint8_t *, LiveBlock> live;  // ordered by address: no host hashing
    std::vector<uint8_t *> order;
    uint8_t nextFill = 1;
    const uint32_t flagChoices[] = {0, MEMF_TOP, MEMF_LARGEST, MEMF_TOP | MEMF_LARGEST, MEMF_ALTALIGN};
    const int32_t alignChoices[] = {0, 0, 0, 16, 32, 256};
    const int32_t offsetChoices[] = {0, 0, 4, 16};

    auto writeBlock = [&](uint8_t *p, const LiveBlock &b) {
        std::memset(p, b.fill, static_cast<size_t>(b.size));
        if (b.guard) std::memcpy(p + b.size, "BEND", 4);
    };
    auto checkAll = [&](int step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(memtest_problems(kId), "");
        ASSERT_EQ(MEM_validate(), 1) << "code " << memorylisterror;
        int64_t used = 0;
        for (const auto &[p, b] : live) {
            ASSERT_EQ(MEM_size(p), b.size);
            for (int32_t i = 0; i < b.size; i++) ASSERT_EQ(p[i], b.fill) << "block " << static_cast<void *>(p);
            used += b.size;
        }
        ASSERT_LE(used + MEM_totalunused(kId), 65536);
    };

    for (int step = 0; step < 3000; step++) {
        uint32_t op = rnd(10);
        if (live.empty() || op < 5) {
            int32_t size = rnd(4) == 0 ? static_cast<int32_t>(rnd(6000)) : static_cast<int32_t>(rnd(300));
            uint32_t flags = flagChoices[rnd(5)];
            int32_t align = alignChoices[rnd(6)];
            int32_t offset = align ? offsetChoices[rnd(4)] : 0;
            bool guard = tail >= 4 && rnd(2);
            if (guard) flags |= MEMF_GUARD;
            uint8_t *p = static_cast<uint8_t *>(MEM_allocalign("r", size, align, offset, kId | flags));
            if (p) {
                uint32_t m = align ? align : (flags & MEMF_ALTALIGN ? 128 : 64);
                ASSERT_EQ((EEMAP_addr(p) + offset) % m, 0u);
                ASSERT_EQ(live.count(p), 0u);
                LiveBlock b{size, nextFill++, guard};
                if (!nextFill) nextFill = 1;
                writeBlock(p, b);
                live[p] = b;
                order.push_back(p);
            }
        } else {
            size_t k = rnd(static_cast<uint32_t>(order.size()));
            uint8_t *p = order[k];
            if (op < 8) {
                MEM_free(p);
                live.erase(p);
                order.erase(order.begin() + static_cast<ptrdiff_t>(k));
            } else {
                LiveBlock &b = live[p];
                int32_t want = rnd(8) == 0 ? -1 : static_cast<int32_t>(rnd(3000));
                ASSERT_EQ(MEM_resize(p, want), p);
                int32_t got = MEM_size(p);
                if (want >= 0) {
                    ASSERT_LE(got, want);
                }
                if (b.guard) {
                    ASSERT_EQ(std::memcmp(p + got, "BEND", 4), 0);
                }
                int32_t kept = got < b.size ? got : b.size;
                for (int32_t i = 0; i < kept; i++) ASSERT_EQ(p[i], b.fill);
                b.size = got;
                writeBlock(p, b);
            }
        }
        checkAll(step);
        if (HasFatalFailure()) break;
    }
    for (uint8_t *p : order) MEM_free(p);
    EXPECT_EQ(memtest_problems(kId), "");
    EXPECT_EQ(MEM_validate(), 1);
    MEMCLASS_remove(kId);
}

INSTANTIATE_TEST_SUITE_P(Tails, MemRandomTest, ::testing::Values(0, 8));

}  // namespace
