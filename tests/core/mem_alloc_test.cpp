// Placement, splitting, merging, resize and the class functions of the
// allocator, checked by walking a small class after each operation.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/mem.h"
#include "core/memown.h"
#include "core/thread.h"
#include "platform/kernel/kernel.h"
#include "platform/memory/eemap.h"
#include "tests/core/mem_walk.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"

namespace {

constexpr uint32_t kId = 5;
constexpr int32_t kSize = 65536;
// Static storage lies in the program image, at console addresses.
alignas(256) uint8_t g_region[kSize];

class MemClassTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(MEMCLASS_create(kId, "TEST", g_region, kSize, 64, 128, 0, 0, 0, 0), 65248);
    }
    void TearDown() override { MEMCLASS_remove(kId); }

    // The layout after checking every invariant and the validator.
    static std::string walk() {
        EXPECT_EQ(memtest_problems(kId), "");
        EXPECT_EQ(MEM_validate(), 1) << "code " << memorylisterror;
        return memtest_layout(kId);
    }
    static void *alloc(int32_t size, uint32_t flags = 0, int32_t align = 0, int32_t offset = 0) {
        return MEM_allocalign("test", size, align, offset, kId | flags);
    }
    static uint32_t off(const void *p) { return static_cast<uint32_t>(static_cast<const uint8_t *>(p) - g_region); }
};

TEST_F(MemClassTest, CreateLaysOutSentinelsRecordAndOneFreeBlock) {
    EXPECT_EQ(walk(), "S0 F240:65248 S65488");
    const MEMCLASS *c = memclass[kId];
    EXPECT_EQ(reinterpret_cast<const uint8_t *>(c), g_region + 16);
    EXPECT_EQ(std::memcmp(c->name, "TEST\0\0\0\0", 8), 0);
    EXPECT_EQ(c->align, 64);
    EXPECT_EQ(c->altalign, 128);
    EXPECT_EQ(c->flags, kId);
    EXPECT_EQ(c->freehead.magic, MEMMAGIC_SENTINEL);
    EXPECT_EQ(c->freehead.size, 0x7FFFFFFF);
    MemTestBlock b[3];
    ASSERT_EQ(memtest_blocks(c, b), 3);
    EXPECT_EQ(b[0].size, 80);
    EXPECT_EQ(b[0].flags, 0x8000 | kId);
    EXPECT_EQ(b[1].flags, 0x4000 | kId);
    EXPECT_EQ(b[2].flags, 0x8100 | kId);
    EXPECT_EQ(b[2].size, 0);
    EXPECT_EQ(b[2].next, 0u);
}

TEST_F(MemClassTest, CreateHonoursTailMarksAndAlternativeAlignment) {
    MEMCLASS_remove(kId);
    // First payload at the first multiple of 64 at or after base + 8 + 144.
    ASSERT_EQ(MEMCLASS_create(kId, "LONGNAME9", g_region, kSize, 16, 64, 8, 1, 1, 0), 65536 - 56 - 176);
    EXPECT_EQ(walk(), "S0 F176:65304 S65480");
    const MEMCLASS *c = memclass[kId];
    EXPECT_EQ(std::memcmp(c->name, "LONGNAME", 8), 0);
    EXPECT_EQ(c->flags, 0x3000 | kId);
    EXPECT_EQ(MEM_tailsize("x", kId), 8);
    MemTestBlock b[3];
    ASSERT_EQ(memtest_blocks(c, b), 3);
    EXPECT_EQ(b[0].flags, 0xB000 | kId);
    EXPECT_EQ(b[1].flags, 0x7000 | kId);
    EXPECT_EQ(b[2].flags, 0xB100 | kId);
}

TEST_F(MemClassTest, CreateRefusesRegionWithoutRoomForAFreeBlock) {
    alignas(64) static uint8_t tiny[256];
    EXPECT_EQ(MEMCLASS_create(9, "TINY", tiny, 200, 64, 128, 0, 0, 0, 0), 0);
    EXPECT_EQ(memclass[9], nullptr);
    EXPECT_EQ(MEMCLASS_create(9, "BADALIGN", g_region, kSize, 48, 128, 0, 0, 0, 0), 0);
    EXPECT_EQ(memclass[9], nullptr);
}

struct PlacementCase {
    uint32_t flags;
    int32_t size, align, offset;
    const char *layout;
};

// Every case starts from "S0 A240+200 F512:64976 S65488" (class alignment 64,
// alternative 128).
const PlacementCase kPlacements[] = {
    {0, 50, 0, 0, "S0 A240+200 A560+50 F640:64848 S65488"},
    {0, 0, 0, 0, "S0 A240+200 A560+0 F640:64848 S65488"},
    {0x400, 50, 0, 0, "S0 A240+200 A624+50 F704:64784 S65488"},
    {0, 50, 16, 0, "S0 A240+200 A512+50 F640:64848 S65488"},
    {0, 50, 16, 4, "S0 A240+200 A524+50 F640:64848 S65488"},
    {0, 50, 256, 16, "S0 A240+200 A736+50 F832:64656 S65488"},
    {0x100, 50, 0, 0, "S0 A240+200 F512:64880 A65392+50 S65488"},
    {0x100, 50, 0, 16, "S0 A240+200 F512:64864 A65376+50 S65488"},
    {0x100, 50, 256, 0, "S0 A240+200 F512:64752 A65264+50 S65488"},
    {0x200, 50, 0, 0, "S0 A240+200 A560+50 F640:64848 S65488"},
};

TEST_F(MemClassTest, PlacementTable) {
    for (const PlacementCase &t : kPlacements) {
        SCOPED_TRACE(testing::Message() << "flags " << std::hex << t.flags << std::dec << " size " << t.size
                                        << " align " << t.align << " offset " << t.offset);
        MEMCLASS_remove(kId);
        ASSERT_GT(MEMCLASS_create(kId, "TEST", g_region, kSize, 64, 128, 0, 0, 0, 0), 0);
        ASSERT_NE(alloc(200), nullptr);
        ASSERT_EQ(walk(), "S0 A240+200 F512:64976 S65488");
        void *p = alloc(t.size, t.flags, t.align, t.offset);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(walk(), t.layout);
        uint32_t m = t.align ? t.align : (t.flags & 0x400 ? 128 : 64);
        EXPECT_EQ((EEMAP_addr(p) + t.offset) % m, 0u);
        EXPECT_EQ(MEM_type(p), kId | t.flags);
        EXPECT_EQ(MEM_size(p), t.size);
    }
}

struct FitCase {
    uint32_t flags;
    int32_t size;
    const char *layout;  // null: no room
};

TEST_F(MemClassTest, SplitThresholdAndExactFit) {
    // The only free block has span 65248; need = size + 63 + 16.
    const FitCase cases[] = {
        {0, 65058, "S0 A240+65058 S65488"},            // span - need = 63 + 48: whole block
        {0, 65057, "S0 A240+65057 F65344:144 S65488"},  // one byte more: split
        {0, 65169, "S0 A240+65169 S65488"},            // span == need
        {0, 65170, nullptr},
        {0x200, 65153, "S0 A240+65153 S65488"},  // largest wants span - 16 >= need
        {0x200, 65154, nullptr},
    };
    for (const FitCase &t : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << t.flags << " size " << t.size);
        void *p = alloc(t.size, t.flags);
        if (!t.layout) {
            EXPECT_EQ(p, nullptr);
            EXPECT_EQ(walk(), "S0 F240:65248 S65488");
            continue;
        }
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(walk(), t.layout);
        MEM_free(p);
        EXPECT_EQ(walk(), "S0 F240:65248 S65488");
    }
}

TEST_F(MemClassTest, SizeZeroStillOccupiesEightBytes) {
    MEMCLASS_remove(kId);
    ASSERT_GT(MEMCLASS_create(kId, "SMALL", g_region, kSize, 8, 8, 0, 0, 0, 0), 0);
    ASSERT_EQ(walk(), "S0 F128:65360 S65488");
    void *p = alloc(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(MEM_size(p), 0);
    EXPECT_EQ(walk(), "S0 A128+0 F152:65336 S65488");
}

TEST_F(MemClassTest, LargestTieTakesLowerAndFromTopTakesHigher) {
    void *a1 = alloc(1000);
    alloc(50);
    void *a3 = alloc(1000);
    alloc(50);
    ASSERT_NE(alloc(62785), nullptr);  // fills the rest exactly
    MEM_free(a1);
    MEM_free(a3);
    const std::string tied = "S0 F240:1088 A1328+50 F1456:1088 A2544+50 A2672+62785 S65488";
    ASSERT_EQ(walk(), tied);

    void *low = alloc(50, 0x200);
    EXPECT_EQ(walk(), "S0 A240+50 F320:1008 A1328+50 F1456:1088 A2544+50 A2672+62785 S65488");
    MEM_free(low);
    ASSERT_EQ(walk(), tied);

    void *high = alloc(50, 0x300);
    EXPECT_EQ(walk(), "S0 F240:1088 A1328+50 F1456:960 A2416+50 A2544+50 A2672+62785 S65488");
    MEM_free(high);
    EXPECT_EQ(walk(), tied);
}

TEST_F(MemClassTest, FreeMergesBothNeighboursAndGivesBackSlack) {
    void *a = alloc(100);
    void *b = alloc(100);
    void *c = alloc(100);
    alloc(100);
    ASSERT_EQ(walk(), "S0 A240+100 A432+100 A624+100 A816+100 F960:64528 S65488");
    MEM_free(a);
    EXPECT_EQ(walk(), "S0 F240:192 A432+100 A624+100 A816+100 F960:64528 S65488");
    // C's header moves down to where a block after B would start.
    MEM_free(c);
    EXPECT_EQ(walk(), "S0 F240:192 A432+100 F560:256 A816+100 F960:64528 S65488");
    MEM_free(b);
    EXPECT_EQ(walk(), "S0 F240:576 A816+100 F960:64528 S65488");
    EXPECT_EQ(MEM_free(nullptr), 1);
}

TEST_F(MemClassTest, FreeMovesHeaderDownOverAlignmentGap) {
    alloc(50);
    void *b = alloc(50, 0, 256);
    alloc(50);
    ASSERT_EQ(walk(), "S0 A240+50 A496+50 A624+50 F704:64784 S65488");
    MEM_free(b);
    EXPECT_EQ(walk(), "S0 A240+50 F368:256 A624+50 F704:64784 S65488");
}

TEST_F(MemClassTest, FreeNeverMovesHeaderUp) {
    // B and C are 16-aligned inside a 64-aligned class: the default place
    // for a header after A (240 + 128 = 368) lies above B's header and over
    // C's.  The header stays put.
    alloc(50);
    void *b = alloc(8, 0, 16);
    void *c = alloc(8, 0, 16);
    ASSERT_EQ(walk(), "S0 A240+50 A320+8 A384+8 F448:65040 S65488");
    MEM_free(b);
    EXPECT_EQ(walk(), "S0 A240+50 F320:64 A384+8 F448:65040 S65488");
    EXPECT_EQ(MEM_size(c), 8);
    MEM_free(c);
    EXPECT_EQ(walk(), "S0 A240+50 F320:65168 S65488");
}

TEST_F(MemClassTest, FreeAfterLowSentinelKeepsHeader) {
    void *a = alloc(50, 0, 256, 16);
    ASSERT_EQ(walk(), "S0 A480+50 F576:64912 S65488");
    MEM_free(a);
    EXPECT_EQ(walk(), "S0 F480:65008 S65488");
}

TEST_F(MemClassTest, ResizeMinusOneTakesAllRoomUpToNextAllocatedBlock) {
    void *a = alloc(50);
    EXPECT_EQ(MEM_resize(a, -1), a);
    EXPECT_EQ(walk(), "S0 A240+65232 S65488");

    MEM_free(a);
    a = alloc(50);
    void *b = alloc(1000);
    alloc(50);
    MEM_free(b);
    ASSERT_EQ(walk(), "S0 A240+50 F368:1088 A1456+50 F1536:63952 S65488");
    EXPECT_EQ(MEM_resize(a, -1), a);
    EXPECT_EQ(walk(), "S0 A240+1200 A1456+50 F1536:63952 S65488");
}

TEST_F(MemClassTest, ResizeSplitsOnlyWith784BytesLeft) {
    void *a = alloc(2000);
    alloc(50, 0, 64, 32);  // header at 2320: 784 above a 64-byte boundary
    const std::string rest = " A2320+50 F2432:63056 S65488";
    ASSERT_EQ(walk(), "S0 A240+2000" + rest);
    EXPECT_EQ(MEM_resize(a, 1281), a);  // a new free block at 1600 would have 720 bytes
    EXPECT_EQ(walk(), "S0 A240+1281" + rest);
    EXPECT_EQ(MEM_resize(a, 1280), a);  // at 1536: exactly 784
    EXPECT_EQ(walk(), "S0 A240+1280 F1536:784" + rest);
    EXPECT_EQ(MEM_resize(a, 2000), a);  // takes the free block back
    EXPECT_EQ(walk(), "S0 A240+2000" + rest);
    EXPECT_EQ(MEM_resize(a, 3), a);  // 0 to 7 keep 8 bytes of room
    EXPECT_EQ(walk(), "S0 A240+3 F320:2000" + rest);
}

TEST_F(MemClassTest, ResizeBeyondRoomIsCutToTheRoom) {
    void *a = alloc(2000);
    alloc(50);
    EXPECT_EQ(MEM_resize(a, 5000), a);
    EXPECT_EQ(MEM_size(a), 2096);
    EXPECT_EQ(walk(), "S0 A240+2096 A2352+50 F2432:63056 S65488");
}

TEST_F(MemClassTest, ResizeKeepsPayloadAndMovesTail) {
    MEMCLASS_remove(kId);
    ASSERT_GT(MEMCLASS_create(kId, "TAIL", g_region, kSize, 64, 128, 8, 1, 0, 0), 0);
    uint8_t *p = static_cast<uint8_t *>(alloc(100, MEMF_GUARD | MEMF_COMMENT));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 100; i++) p[i] = static_cast<uint8_t>(i * 7);
    std::memcpy(p + 100, "BEND", 4);
    ASSERT_EQ(MEM_setcomment(p, 0xCAFEF00Du), 1);
    walk();
    for (int32_t size : {40, 300, -1, 100}) {
        SCOPED_TRACE(size);
        ASSERT_EQ(MEM_resize(p, size), p);
        int32_t now = MEM_size(p);
        EXPECT_EQ(std::memcmp(p + now, "BEND", 4), 0);
        EXPECT_EQ(MEM_comment(p), 0xCAFEF00Du);
        for (int i = 0; i < 40; i++) ASSERT_EQ(p[i], static_cast<uint8_t>(i * 7));
        walk();
    }
}

// A shrunk block between neighbours gives its room to the allocations after
// it; writing every block whole and then freeing them all must leave the one
// free block the class started with, with and without a guarded tail.
TEST_F(MemClassTest, ShrunkAndGrownBlocksLeaveASoundHeapBehind) {
    for (int32_t tail : {0, 8}) {
        SCOPED_TRACE(tail);
        MEMCLASS_remove(kId);
        ASSERT_GT(MEMCLASS_create(kId, "RESIZE", g_region, kSize, 64, 128, tail, 1, 0, 0), 0);
        const uint32_t flags = tail ? uint32_t{MEMF_GUARD} : 0u;
        auto fill = [&](void *p, uint8_t v) {
            const int32_t n = MEM_size(p);
            std::memset(p, v, static_cast<size_t>(n));
            if (tail) std::memcpy(static_cast<uint8_t *>(p) + n, "BEND", 4);
        };
        void *a = alloc(3000, flags);
        void *b = alloc(3000, flags);  // allocated on both sides
        void *c = alloc(3000, flags);
        void *d = alloc(3000, flags);  // a free block above it
        void *e = alloc(50, flags);
        ASSERT_TRUE(a && b && c && d && e);
        MEM_free(e);
        for (void *p : {a, b, c, d}) fill(p, 0x11);
        walk();

        ASSERT_EQ(MEM_resize(b, 100), b);
        ASSERT_EQ(MEM_size(b), 100);
        ASSERT_EQ(MEM_resize(d, 20), d);
        fill(b, 0x22);
        fill(d, 0x22);
        walk();
        // The room b gave back takes the next allocation that fits there.
        uint8_t *x = static_cast<uint8_t *>(alloc(2000, flags));
        ASSERT_NE(x, nullptr);
        EXPECT_GT(x, static_cast<uint8_t *>(b));
        EXPECT_LT(x, static_cast<uint8_t *>(c));
        fill(x, 0x33);
        walk();
        // d grows back over the free block it left, and past it.
        ASSERT_EQ(MEM_resize(d, 6000), d);
        ASSERT_EQ(MEM_size(d), 6000);
        fill(d, 0x44);
        walk();
        ASSERT_EQ(MEM_resize(x, 10), x);
        walk();
        for (int i = 0; i < 100; i++) ASSERT_EQ(static_cast<uint8_t *>(b)[i], 0x22);
        for (int i = 0; i < 10; i++) ASSERT_EQ(x[i], 0x33);
        for (void *p : {static_cast<void *>(x), b, d, a, c}) {
            MEM_free(p);
            walk();
        }
        static MemTestBlock blocks[MEMTEST_MAXBLOCKS];
        ASSERT_EQ(memtest_blocks(memclass[kId], blocks), 3) << memtest_layout(kId);
        EXPECT_EQ(blocks[1].magic, MEMMAGIC_FREE) << "one free block again";
    }
}

// Only a block's start is a block: a pointer inside one, word-aligned or not
// (a member of a loaded archive), has no size of its own.
TEST_F(MemClassTest, OwnSizeKnowsOnlyBlockStarts) {
    uint8_t *p = static_cast<uint8_t *>(alloc(200));
    ASSERT_NE(p, nullptr);
    std::memset(p, 0, 200);
    EXPECT_EQ(MEM_ownsize(p), 200);
    for (int32_t at : {1, 2, 3, 16, 32, 33}) EXPECT_EQ(MEM_ownsize(p + at), 0) << at;
    MEM_free(p);
}

TEST_F(MemClassTest, CommentNeedsItsFlag) {
    MEMCLASS_remove(kId);
    ASSERT_GT(MEMCLASS_create(kId, "TAIL", g_region, kSize, 64, 128, 8, 0, 0, 0), 0);
    void *plain = alloc(10);
    EXPECT_EQ(MEM_setcomment(plain, 1234), 0);
    EXPECT_EQ(MEM_comment(plain), 0u);
    uint8_t *with = static_cast<uint8_t *>(alloc(10, MEMF_COMMENT));
    EXPECT_EQ(MEM_setcomment(with, 0x11223344u), 1);
    EXPECT_EQ(MEM_comment(with), 0x11223344u);
    const uint8_t le[4] = {0x44, 0x33, 0x22, 0x11};
    EXPECT_EQ(std::memcmp(with + 14, le, 4), 0);
    EXPECT_EQ(MEM_name(with), nullptr);
}

TEST_F(MemClassTest, AlloczIsThePlainAllocationAndLeavesTheBytes) {
    uint8_t *p = static_cast<uint8_t *>(alloc(300));
    std::memset(p, 0xAA, 300);
    MEM_free(p);
    uint8_t *q = static_cast<uint8_t *>(MEM_allocz("z", 300, kId));
    ASSERT_EQ(q, p);
    EXPECT_EQ(MEM_size(q), 300);
    EXPECT_EQ(MEM_type(q), kId);
    // While free, the first 8 bytes held the free-list links.
    for (int i = 8; i < 300; i++) ASSERT_EQ(q[i], 0xAA) << i;
}

int g_hookCalls;
void *g_hookVictim;
int32_t g_hookArgs[3];
int32_t freeingHook(int unused, int32_t size, uint32_t flags) {
    g_hookCalls++;
    g_hookArgs[0] = unused;
    g_hookArgs[1] = size;
    g_hookArgs[2] = static_cast<int32_t>(flags);
    if (!g_hookVictim) return 0;
    MEM_free(g_hookVictim);
    g_hookVictim = nullptr;
    return 1;
}

TEST_F(MemClassTest, FailHookMayMakeRoomAndRetry) {
    g_hookCalls = 0;
    MEM_allocfailcallback = freeingHook;
    g_hookVictim = alloc(65169);  // the whole class
    ASSERT_NE(g_hookVictim, nullptr);
    EXPECT_EQ(alloc(-5), nullptr);
    EXPECT_EQ(g_hookCalls, 0);

    void *p = alloc(1000, 0x100);
    EXPECT_NE(p, nullptr);
    EXPECT_EQ(g_hookCalls, 1);
    EXPECT_EQ(g_hookArgs[0], 0);
    EXPECT_EQ(g_hookArgs[1], 1000);
    EXPECT_EQ(g_hookArgs[2], static_cast<int32_t>(kId | 0x100));

    const std::string before = walk();
    EXPECT_EQ(alloc(65000), nullptr);  // the hook has nothing left to free
    EXPECT_EQ(g_hookCalls, 2);
    EXPECT_EQ(walk(), before);
    MEM_allocfailcallback = nullptr;
}

TEST_F(MemClassTest, HugeRequestsFindNoRoom) {
    EXPECT_EQ(alloc(0x7FFFFFFF), nullptr);
    EXPECT_EQ(alloc(0x7FFFFFF0, 0x200), nullptr);
    EXPECT_EQ(alloc(100, 0, 0x40000000), nullptr);
    EXPECT_EQ(walk(), "S0 F240:65248 S65488");
}

TEST_F(MemClassTest, FreeSpaceQueries) {
    EXPECT_EQ(MEM_largestunused(kId), 65248);
    EXPECT_EQ(MEM_totalunused(kId), 65232);
    void *a1 = alloc(1000);
    alloc(50);
    void *a3 = alloc(1000);
    alloc(50);
    void *rest = alloc(62785);
    EXPECT_EQ(MEM_largestunused(kId), 0);
    EXPECT_EQ(MEM_totalunused(kId), 0);
    MEM_free(a1);
    MEM_free(a3);
    EXPECT_EQ(MEM_largestunused(kId), 1088);
    EXPECT_EQ(MEM_totalunused(kId), 2 * 1072);
    MEM_free(rest);
    EXPECT_EQ(MEM_largestunused(kId), 65488 - 2544 - 128);
}

TEST_F(MemClassTest, PurgeFreesEveryAllocatedBlock) {
    alloc(100);
    alloc(300, 0x100);
    alloc(50, 0, 256, 16);
    alloc(8, 0, 16);
    alloc(2000, 0x400);
    alloc(70, 0x300);
    EXPECT_EQ(MEMCLASS_purge(kId), 1);
    EXPECT_EQ(walk(), "S0 F240:65248 S65488");
    EXPECT_EQ(MEMCLASS_purge(kId + 1), 0);
}

TEST_F(MemClassTest, RemoveClearsRecordAndSlotButNotTheRegion) {
    uint8_t *p = static_cast<uint8_t *>(alloc(16));
    std::memset(p, 0x5A, 16);
    const MEMCLASS *c = memclass[kId];
    EXPECT_EQ(MEMCLASS_remove(kId), 1);
    EXPECT_EQ(memclass[kId], nullptr);
    const uint8_t zero[80] = {};
    EXPECT_EQ(std::memcmp(c, zero, 80), 0);
    EXPECT_EQ(p[15], 0x5A);
    EXPECT_EQ(MEMCLASS_remove(kId), 0);
    EXPECT_EQ(alloc(16), nullptr);  // no class: no room
}

TEST(MemClassTable, GetFreeHandsOutTwoThenThreeUpwards) {
    MEMCLASS *saved[64];
    std::memcpy(saved, memclass, sizeof saved);
    MEMCLASS_init();
    for (MEMCLASS *c : memclass) EXPECT_EQ(c, nullptr);
    MEMCLASS dummy{};
    EXPECT_EQ(MEMCLASS_getfree(), 2);
    memclass[0] = memclass[1] = &dummy;
    EXPECT_EQ(MEMCLASS_getfree(), 2);
    memclass[2] = &dummy;
    EXPECT_EQ(MEMCLASS_getfree(), 3);
    for (int i = 3; i < 40; i++) memclass[i] = &dummy;
    EXPECT_EQ(MEMCLASS_getfree(), 40);
    for (int i = 40; i < 64; i++) memclass[i] = &dummy;
    EXPECT_EQ(MEMCLASS_getfree(), 64);
    memclass[2] = nullptr;
    EXPECT_EQ(MEMCLASS_getfree(), 2);
    std::memcpy(memclass, saved, sizeof saved);
}

TEST(MemClassTable, InitSizeUsesTheCHeapAndRestoreDropsEveryClass) {
    MEMCLASS *saved[64];
    std::memcpy(saved, memclass, sizeof saved);
    MEMCLASS_init();
    EXPECT_GT(MEM_initsize(0x10000), 0);
    ASSERT_NE(memclass[0], nullptr);
    EXPECT_NE(memclass[0]->heapbase, nullptr);
    EXPECT_EQ(std::memcmp(memclass[0]->name, "RAM", 4), 0);
    EXPECT_EQ(memclass[0]->hasmutex, 1);
    void *p = MEM_alloc("x", 100, 0);
    EXPECT_NE(p, nullptr);
    EXPECT_EQ(MEM_allocsize(-1), nullptr);
    // A second slot naming the same record is dropped once, not twice.
    alignas(64) static uint8_t other[4096];
    ASSERT_GT(MEMCLASS_create(7, "OTHER", other, sizeof other, 64, 128, 0, 0, 0, 1), 0);
    memclass[9] = memclass[7];
    MEM_restore();
    for (MEMCLASS *c : memclass) EXPECT_EQ(c, nullptr);
    std::memcpy(memclass, saved, sizeof saved);
}

TEST(MemClassTable, TestRamMakesClassZeroOverMainMemory) {
    TESTRAM_init();
    ASSERT_NE(memclass[0], nullptr);
    const int32_t fresh = MEM_largestunused(0);
    void *p = MEM_alloc("x", 1000, 0);
    void *q = MEM_allocsizez(1000);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(q, nullptr);
    for (void *b : {p, q}) {
        EXPECT_GE(EEMAP_addr(b), EEMAP_ramBase());
        EXPECT_LT(EEMAP_addr(b), EEMAP_ramEnd());
        EXPECT_EQ(EEMAP_addr(b) % 64, 0u);
    }
    EXPECT_EQ(MEM_validate(), 1);
    EXPECT_EQ(memtest_problems(0), "");
    TESTRAM_init();
    EXPECT_EQ(MEM_largestunused(0), fresh);
    EXPECT_EQ(MEM_validate(), 1);
}

// A more urgent thread that sleeps until an interrupt wakes it, then
// allocates as the main thread does.
void *g_early;
void allocWhenWoken(void *) {
    SleepThread();
    g_early = MEM_alloc("early", 256, 0);
}
void wakeThread(void *tid) { iWakeupThread(*static_cast<int32_t *>(tid)); }

// An interrupt that falls due just before an allocator call is delivered at
// that call's first kernel call, so the thread it wakes runs before the
// class changes: it allocates first, and does not see a block the call frees.
TEST(MemClassTable, AThreadWokenJustBeforeACallRunsBeforeTheClassChanges) {
    KERNELENV_start();
    TESTRAM_init();
    for (bool freeing : {false, true}) {
        SCOPED_TRACE(freeing ? "free" : "alloc");
        void *low = freeing ? MEM_alloc("low", 256, 0) : nullptr;
        THREAD t{};
        ASSERT_EQ(THREAD_create(&t, allocWhenWoken, nullptr, 0, 97), 1);  // runs at once and sleeps
        g_early = nullptr;
        VCLOCK_schedule(VCLOCK_now(), wakeThread, &t.id);
        void *late = freeing ? (MEM_free(low), nullptr) : MEM_alloc("late", 256, 0);
        ASSERT_NE(g_early, nullptr);
        if (freeing)
            EXPECT_GT(EEMAP_addr(g_early), EEMAP_addr(low));
        else
            EXPECT_LT(EEMAP_addr(g_early), EEMAP_addr(late));
        MEM_free(g_early);
        MEM_free(late);
        EXPECT_EQ(THREAD_testexit(&t), 1);
        DeleteThread(t.id);
    }
    EXPECT_EQ(MEM_validate(), 1);
}

// The class mutex as a thread and the kernel see it: free, with its
// semaphore's count back, around every call; held by the caller while the
// fail hook runs, so that the hook may take it again to free a block.
struct MutexView {
    int32_t owner, depth, count, waiters;
    bool operator==(const MutexView &) const = default;
};
MutexView mutexView() {
    const MUTEX &m = memclass[0]->mutex;
    SemaStatus st{};
    EXPECT_EQ(ReferSemaStatus(m.sema, &st), m.sema);
    return {m.owner, m.count, st.count, st.waitThreads};
}
MutexView g_inHook;
int32_t viewingHook(int, int32_t, uint32_t) {
    g_inHook = mutexView();
    MEM_free(g_hookVictim);
    g_hookVictim = nullptr;
    return 1;
}

TEST(MemClassTable, TheClassMutexIsHeldOnlyInsideACall) {
    KERNELENV_start();
    TESTRAM_init();
    const MutexView idle{0, 0, 1, 0};
    EXPECT_EQ(mutexView(), idle);
    // Looking takes the kernel lock, so the first call after it is a full
    // one and the next ones are quiet.
    void *p = MEM_alloc("a", 100, 0);
    void *q = MEM_alloc("a", 100, 0);
    MEM_free(q);
    EXPECT_EQ(mutexView(), idle);
    MEM_free(p);
    EXPECT_EQ(mutexView(), idle);

    g_hookVictim = MEM_alloc("all", MEM_largestunused(0) - 16 - 63, 0);
    ASSERT_NE(g_hookVictim, nullptr);
    MEM_allocfailcallback = viewingHook;
    p = MEM_alloc("b", 1000, 0);
    MEM_allocfailcallback = nullptr;
    EXPECT_NE(p, nullptr);
    EXPECT_EQ(g_hookVictim, nullptr);
    EXPECT_EQ(g_inHook, (MutexView{GetThreadId(), 1, 0, 0}));
    EXPECT_EQ(mutexView(), idle);
    MEM_free(p);
    EXPECT_EQ(MEM_validate(), 1);
}

TEST(MemSys, ValidAddressKnowsTheConsoleAreas) {
    const struct {
        uint32_t address;
        int32_t valid;
    } cases[] = {
        {0x000FFFFF, 0}, {0x00100000, 1}, {0x07FFFFFF, 1}, {0x08000000, 0}, {0x0FFFFFFF, 0},
        {0x10000000, 1}, {0x14000000, 1}, {0x14000001, 0}, {0x200FFFFF, 0}, {0x20100000, 1},
        {0x27FFFFFF, 1}, {0x28000000, 0}, {0x30100000, 1}, {0x37FFFFFF, 1}, {0x38000000, 0},
        {0x6FFFFFFF, 0}, {0x70000000, 1}, {0x70003FFF, 1}, {0x70004000, 0}, {0xFFFFFFFF, 0},
    };
    for (const auto &t : cases) EXPECT_EQ(MEMSYS_validaddress(t.address, 24, 0), t.valid) << std::hex << t.address;
}

}  // namespace
