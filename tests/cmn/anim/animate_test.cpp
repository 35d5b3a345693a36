// The animation system: start once per run, re-start and purge, dynamic
// animation tables, sequence validation and the integer-unit wrappers.
#include <cstring>

#include "cmn/src/anim/animate.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mo/mostream.h"
#include "tests/cmn/anim/animfixture.h"

namespace {

// Each test starts with the animation system marked as not started, because ANIMATE_nseqInit does
// its work only once until a purge. In TearDown the order matters: ANIMATE_purge can take the MO
// world with it, and the base fixture needs one to purge, so a world is made again only when it is
// missing.
class Animation : public SequenceTableTest {
protected:
    void SetUp() override {
        SequenceTableTest::SetUp();
        Animate = ANIMATE_DEF{};
        gAnimInitialized = 0;
    }
    void TearDown() override {
        ANIMATE_purge();
        if (!pMo->anims) MO_init(0, 75, 0);  // the fixture purges its own world
        SequenceTableTest::TearDown();
    }
};

TEST_F(Animation, StartsOnceOnTheImageAndPurges) {
    // Drops the world the base fixture made, so that the start below has to build its own.
    MO_purge();
    void *img = image({MOFIXTURE_walk("AAAAAA", 2, 0), MOFIXTURE_walk("RUN", 5, 64)});
    ANIMATE_nseqInit(img, 0);
    EXPECT_EQ(gAnimInitialized, 1);
    EXPECT_EQ(Animate.initialised, 1);
    EXPECT_EQ(Animate.image, img);
    EXPECT_EQ(pMo->stateCount, 75);
    EXPECT_EQ(MO_getTimer(), 0);
    ASSERT_NE(MO_locateAnim("RUN"), nullptr);
    MOSTATE *pool = pMo->pool;
    ANIMATE_nseqInit(image({MOFIXTURE_walk("OTHER", 2, 0)}), 0);  // a second start changes nothing
    EXPECT_EQ(pMo->pool, pool);
    EXPECT_EQ(MO_locateAnim("OTHER"), nullptr);
    MO_setTimer(500);
    ANIMATE_NSEQreinit(img);
    EXPECT_EQ(pMo->pool, pool);  // no new allocation
    EXPECT_EQ(Animate.initialised, 1);
    ANIMATE_purge();
    EXPECT_EQ(gAnimInitialized, 0);
    EXPECT_EQ(Animate.initialised, 0);
    EXPECT_EQ(Animate.image, nullptr);
    EXPECT_EQ(pMo->anims, nullptr);
    EXPECT_EQ(MOSTREAM_buffer(), nullptr);
}

TEST_F(Animation, DynamicTablesTakeSlotsFromTheRover) {
    add(MOFIXTURE_walk("WAVE", 3, 0));
    ANIMLIST list;
    list.typeCount = 1;
    list.seqs = {ANIMFIXTURE_seq("A", 0, {}), ANIMFIXTURE_seq("B", 0, {})};
    ASSERT_EQ(load(list), 1);
    const int32_t N = 2;
    ANIMATE_DYNAMICENTRY tables[100][2] = {};
    std::memcpy(tables[0][0].name, "WAVE", 5);
    // Fills the name with 12 characters and no terminator; the lookup must stop at the field's
    // end, and finds no row.
    std::memcpy(tables[0][1].name, "WAVEWAVEWAVE", 12);  // not ended in its field
    EXPECT_EQ(ANIMATE_linkDynamicAnimTable(nullptr, 1), -1);
    EXPECT_EQ(ANIMATE_linkDynamicAnimTable(tables[0], 129), -1);
    EXPECT_EQ(ANIMATE_linkDynamicAnimTable(tables[0], 2), N);
    EXPECT_EQ(tables[0][0].row, MO_locateAnim("WAVE"));
    EXPECT_EQ(tables[0][1].row, nullptr);
    Animate.rover = 98;
    EXPECT_EQ(ANIMATE_linkDynamicAnimTable(tables[1], 1), N + 128 * 98);
    // An id is the number of loaded sequences plus 128 times the slot. The search starts at the
    // rover, 98, wraps to 0 and takes slot 1, giving 2 + 128 = 130.
    EXPECT_EQ(ANIMATE_linkDynamicAnimTable(tables[2], 1), N + 128 * 1);  // 98 and 0 are taken
    EXPECT_EQ(Animate.rover, 1);
    // Only the exact first id of a linked table is accepted. Slot 98 starts at 2 + 12544 = 12546,
    // so 12547 is refused, as are the empty slot 5 and the negative -126.
    EXPECT_EQ(ANIMATE_unlinkDynamicAnimTable(N + 128 * 98 + 1), 0);
    EXPECT_EQ(ANIMATE_unlinkDynamicAnimTable(N + 128 * 5), 0);
    EXPECT_EQ(ANIMATE_unlinkDynamicAnimTable(N - 128), 0);
    EXPECT_EQ(ANIMATE_unlinkDynamicAnimTable(N + 128 * 98), 1);
    EXPECT_EQ(Animate.dynamic[98], nullptr);
    // Slots 0 and 1 are still taken, and these 97 links (3 to 99) fill the other 97 of the 99. A
    // table with no entries still uses up a slot.
    for (int32_t i = 3; i < 100; i++) ANIMATE_linkDynamicAnimTable(tables[i], 0);
    EXPECT_EQ(ANIMATE_linkDynamicAnimTable(tables[0], 0), -1);  // all 99 taken
    for (void *slot : Animate.dynamic) EXPECT_NE(slot, nullptr);
}

TEST_F(Animation, ValidationWrappersAndTheContactVector) {
    add(MOFIXTURE_walk("RUN", 11, 64));
    ANIMLIST list;
    list.typeCount = 1;
    list.seqs = {ANIMFIXTURE_seq("M_STAND", 0, {ANIMFIXTURE_anim("RUN", 0, 20)},
                                 {{"CONTACT", 2, 600, {static_cast<uint32_t>(-30), 12, 9}, {}}}),
                 ANIMFIXTURE_seq("E", 0, {})};
    ASSERT_EQ(load(list), 1);
    EXPECT_EQ(ANIMATE_validateSeq(1), 0);  // before the system runs
    // Set by hand, so the fixture's own world and sequence list stay in use.
    Animate.initialised = 1;
    EXPECT_EQ(ANIMATE_validateSeq(1), 1);
    EXPECT_EQ(ANIMATE_getTicksPerFrame(), 4);
    int32_t d = 0, a = 0;
    EXPECT_EQ(ANIMATE_getTimeDistAngle(ANIMSEQUENCE_getSequence(0), 0, 15, 0, 0, 0x10000, &d, &a), 15);
    EXPECT_EQ(d, 15);
    EXPECT_EQ(a, 0);
    // The scale is 16.16 fixed point: 0x10000 gave 15 units in 15 ticks, and 0x8000 halves that.
    EXPECT_EQ(ANIMATE_getTrueTimeDistAngle(ANIMSEQUENCE_getSequence(0), 0, 15, 0, 0, 0x8000, &d, &a), 15);
    EXPECT_EQ(d, 7);  // 7.5 truncated
    EXPECT_EQ(ComputeAverageSpeed(ANIMSEQUENCE_getSequence(0), 0x10000), 0x10000);
    EXPECT_EQ(ComputeAverageSpeed(ANIMSEQUENCE_getSequence(1), 0x10000), 0);
    EXPECT_EQ(ANIMATE_getRelFaceAngle(0, 20), ANIMATE_getTrueRelFaceAngle(0, 20));
    EXPECT_EQ(ANIMATE_sequenceTime(0), 20);
    EXPECT_EQ(ANIMATE_getBallContactTime(0), 600);
    int32_t dist = 0, angle = 0, height = 0, frames = 0;
    EXPECT_EQ(ANIMATE_GetContactVectorDistAngleHeightFrames(0, &dist, &angle, &height, &frames), 1);
    // The contact data holds the angle first, then distance and height, while the function returns
    // distance first. The -30 stored as unsigned must come back negative.
    EXPECT_EQ((std::vector<int32_t>{dist, angle, height, frames}), (std::vector<int32_t>{12, -30, 9, 2}));
    EXPECT_EQ(ANIMATE_GetContactVectorDistAngleHeightFrames(1, &dist, &angle, &height, &frames), 0);
    EXPECT_EQ(ANIMATE_isSeqLoaded(0), 1);
    EXPECT_EQ(ANIMATE_isSeqLoaded(1), 0);
}

}  // namespace
