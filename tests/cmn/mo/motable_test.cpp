/*
 * Checks the table of animation rows: registering a bank image gives its animations free rows,
 * which are then looked up by name or number and freed again by a removal. The search for a free
 * row starts at pMo->rover, and a slot of MOANIM_FREE marks a row as free, so several tests set
 * these by hand to build a situation. Where a refusal is wanted, the animation or the finished
 * bytes of the image are damaged before registering.
 */
#include <string>

#include "cmn/src/mo/moworld.h"
#include "tests/cmn/mo/mofixture.h"
#include "tools/lib/demomotion.h"

namespace {

using MoTable = MotionWorld;

TEST_F(MoTable, WorldStartsWithItsTableAndResetValues) {
    EXPECT_EQ(pMo->rowCount, 800);
    EXPECT_EQ(pMo->stateCount, 75);
    EXPECT_EQ(pMo->freeCount, 75);
    EXPECT_EQ(pMo->quality, 0);
    EXPECT_EQ(pMo->ballQuality, 1);
    EXPECT_EQ(pMo->tween, 1);
    EXPECT_EQ(pMo->blend, 1);
    EXPECT_EQ(pMo->timer, 0);
    EXPECT_EQ(pMo->anims[799].slot, MOANIM_FREE);
    // The free list runs through the pool in order.
    int32_t n = 0;
    for (MOSTATE *s = pMo->freeList; s; s = s->next, n++) ASSERT_EQ(s, &pMo->pool[n]);
    EXPECT_EQ(n, 75);
}

TEST_F(MoTable, EntryKindsByName) {
    // "!vexo" works as a prefix, so "!vexofaces" matches too, while the shorter "!ve" is an
    // ordinary animation name, as is the empty one.
    const struct {
        const char *name;
        int32_t kind;
    } cases[] = {{"!vexo", 2}, {"!vexofaces", 2}, {"!skel.o", 3}, {"RUN01", 1}, {"", 1}, {"notes.txt", 0}, {"!ve", 1}};
    for (const auto &c : cases) EXPECT_EQ(mo_getMoFileType(c.name), c.kind) << c.name;
}

TEST_F(MoTable, RegistersAnimationsIntoRowsFoundByName) {
    MO_addAnimList(image({MOFIXTURE_walk("AAAAAA", 2, 0), MOFIXTURE_walk("LONGNAME_RUN", 3, 16)},
                         {{"!skel.o", {1, 2, 3}}, {"readme.txt", {4}}}));
    MOANIM *a = MO_locateAnim("AAAAAA"), *b = MO_locateAnim("LONGNAME_RUN");
    ASSERT_EQ(a, &pMo->anims[0]);
    ASSERT_EQ(b, &pMo->anims[1]);
    EXPECT_EQ(std::string(b->name), "LONGNAME_");  // nine characters kept
    EXPECT_EQ(b->slot, 1);
    EXPECT_EQ(b->status, 0u);
    EXPECT_TRUE(MOANIM_isLoaded(b));
    EXPECT_EQ(MOANIM_getFrameCount(b), 3);
    EXPECT_EQ(MO_locateAnimN(1), b);
    EXPECT_EQ(MO_locateAnimN(2), nullptr);
    EXPECT_EQ(MO_locateAnimN(-1), nullptr);
    EXPECT_EQ(MO_locateAnim("readme.txt"), nullptr);
    // The skeleton and the text file were in the image too but took no row.
    EXPECT_EQ(pMo->anims[2].slot, MOANIM_FREE);
    EXPECT_FALSE(MOANIM_isLoaded(nullptr));
}

TEST_F(MoTable, RoverSkipsUsedRowsAndWraps) {
    MO_addAnimList(image({MOFIXTURE_walk("A", 2, 0), MOFIXTURE_walk("B", 2, 0)}));
    pMo->anims[799].slot = 799;  // used by someone else
    // The search starts at the used row 799, wraps to 0, passes A and B in rows 0 and 1 and stops
    // at 2. The rover stays on the row it took.
    pMo->rover = 799;
    MO_addAnimList(image({MOFIXTURE_walk("C", 2, 0)}));
    EXPECT_EQ(MO_locateAnim("C"), &pMo->anims[2]);
    EXPECT_EQ(pMo->rover, 2);
}

TEST_F(MoTable, FullTableStopsRegistering) {
    // Row 5 will be the only free one. A takes it, B finds none, and the last loop shows that no
    // used row was overwritten.
    for (int32_t i = 0; i < pMo->rowCount; i++) pMo->anims[i].slot = static_cast<uint16_t>(i);
    pMo->anims[5].slot = MOANIM_FREE;
    MO_addAnimList(image({MOFIXTURE_walk("A", 2, 0), MOFIXTURE_walk("B", 2, 0)}));
    EXPECT_EQ(MO_locateAnim("A"), &pMo->anims[5]);
    EXPECT_EQ(MO_locateAnim("B"), nullptr);
    for (int32_t i = 0; i < pMo->rowCount; i++) EXPECT_EQ(pMo->anims[i].slot, i);
}

TEST_F(MoTable, RemovalFreesRowsAndCountsStatesStillPlayingThem) {
    void *img = image({MOFIXTURE_walk("A", 2, 0), MOFIXTURE_walk("B", 2, 0)});
    MO_addAnimList(img);
    MOANIM *a = MO_locateAnim("A");
    MOSTATE &live = pMo->pool[3];
    live.flags = MOSTATE_INUSE;
    live.row = a;
    pMo->pool[4].row = a;  // not in use: not counted
    // A name that was never registered is skipped.
    EXPECT_EQ(MO_removeAnimList(image({MOFIXTURE_walk("B", 2, 0), MOFIXTURE_walk("Z", 2, 0)})), 0);
    // B is already gone, so only A counts, with its one live state. The row is free at once but
    // carries the purge flag until it is taken again.
    EXPECT_EQ(MO_removeAnimList(img), 1);
    EXPECT_EQ(MO_purgePendingCount(), 1);
    EXPECT_EQ(MO_locateAnim("A"), nullptr);
    EXPECT_EQ(a->slot, MOANIM_FREE);
    EXPECT_EQ(a->flags, MOANIM_PURGEPENDING);
    EXPECT_FALSE(MOANIM_isLoaded(a));
    // The freed row is taken again and loses the purge flag.
    pMo->rover = 0;
    MO_addAnimList(image({MOFIXTURE_walk("D", 2, 0)}));
    EXPECT_EQ(MO_locateAnim("D"), a);
    EXPECT_EQ(a->flags, 0);
    EXPECT_EQ(MO_updatePurgePendingCount(), 0);
}

// A damaged animation keeps its row, without data, so that a request for it
// finds a row that plays nothing.
TEST_F(MoTable, RefusesAnimationsThatCannotBeReadSafely) {
    // Each case spoils a good animation in one respect. Where the value count changes, the frames
    // are resized along with it so that the writer still builds the entry.
    struct Case {
        const char *what;
        void (*damage)(MOTIONANIM &);
    } cases[] = {
        {"bone mask bit 26", [](MOTIONANIM &a) { a.transMask |= 1u << 26; a.valueCount = 9 + MOTIONWRITER_maskValues(a) + 3;
                                                  for (auto &f : a.frames) f.values.resize(static_cast<size_t>(a.valueCount - 9)); }},
        {"masks above V - 9", [](MOTIONANIM &a) { a.valueCount = 9 + 6; for (auto &f : a.frames) f.values.resize(6); }},
        {"width 17", [](MOTIONANIM &a) { a.widths.assign(static_cast<size_t>(MOTIONWRITER_maskValues(a)), 16); a.widths[2] = 17; }},
        {"V 256 packed", [](MOTIONANIM &a) { a.valueCount = 256; for (auto &f : a.frames) f.values.resize(247); }},
        {"no frames", [](MOTIONANIM &a) { a.frames.clear(); }},
    };
    for (const Case &c : cases) {
        MOTIONANIM a = MOFIXTURE_walk("BAD", 4, 8);
        c.damage(a);
        std::vector<uint8_t> bytes;
        if (a.frames.empty()) {
            MOTIONANIM ok = MOFIXTURE_walk("BAD", 4, 8);
            ASSERT_EQ(MOTIONWRITER_buildAnim(ok, bytes), 1);
            // The case without frames takes a good animation and clears the frame count in its
            // finished bytes.
            bytes[6] = bytes[7] = 0;  // F = 0
        } else {
            ASSERT_EQ(MOTIONWRITER_buildAnim(a, bytes), 1) << c.what;
        }
        std::vector<uint8_t> big;
        ASSERT_EQ(BIGWRITER_build({{"BAD", bytes}}, {}, big), 1);
        MO_addAnimList(block(big));
        MOANIM *row = MO_locateAnim("BAD");
        ASSERT_NE(row, nullptr) << c.what;
        EXPECT_EQ(row->status, 0xFFFFFFFFu) << c.what;
        EXPECT_FALSE(MOANIM_isLoaded(row)) << c.what;
        EXPECT_EQ(MO_locateAnimN(row->slot), nullptr) << c.what;
        // The next case uses the same name again and must not find this row.
        MO_removeAnimList(images.back());
    }
}

TEST_F(MoTable, EntriesOutsideTheImageAreSkipped) {
    std::vector<uint8_t> bytes;
    ASSERT_EQ(MOTIONWRITER_build({MOFIXTURE_walk("CUT", 4, 8), MOFIXTURE_walk("OK", 4, 8)}, {}, bytes), 1);
    // First entry: offset at 16, size at 20; make its size run past the end.
    bytes[20] = 0x7F;
    MO_addAnimList(block(bytes));
    EXPECT_EQ(MO_locateAnim("CUT"), nullptr);
    EXPECT_TRUE(MOANIM_isLoaded(MO_locateAnim("OK")));
    // Frames cut short: the last key lies past the entry's end.
    ASSERT_EQ(MOTIONWRITER_build({MOFIXTURE_walk("SHORT", 4, 8)}, {}, bytes), 1);
    const uint32_t size = uint32_t{bytes[22]} << 8 | bytes[23];
    // Takes 4 off the big-endian size across its two low bytes, so that a borrow carries: 0x0100
    // becomes 0x00FC.
    bytes[22] = static_cast<uint8_t>((size - 4) >> 8), bytes[23] = static_cast<uint8_t>(size - 4);
    MO_addAnimList(block(bytes));
    EXPECT_EQ(MO_locateAnim("SHORT")->status, 0xFFFFFFFFu);
}

}  // namespace

namespace {

TEST_F(MoTable, DemoAnimationsAllRegister) {
    const std::vector<MOTIONANIM> demo = DEMOMOTION_anims();
    MO_addAnimList(image(demo));
    for (const MOTIONANIM &a : demo) {
        MOANIM *row = MO_locateAnim(a.name.c_str());
        ASSERT_TRUE(MOANIM_isLoaded(row)) << a.name;
        EXPECT_EQ(MOANIM_getFrameCount(row), static_cast<int32_t>(a.frames.size())) << a.name;
    }
    EXPECT_EQ(MOANIM_getBallContactTime(MO_locateAnim("KICK")), 10 * 256);
    EXPECT_EQ(MOANIM_getBallReleaseTime(MO_locateAnim("KICK")), 12 * 256);
}

}  // namespace
