/*
 * Builds animations with known frames, writes them through the motion writer, registers them in
 * the fixture's world and checks that look-ups give the same numbers back. The path under test
 * runs from the writer's bytes through the unpacker to the frame cache, then to a playing state
 * and to the helpers that turn a time into a key, root place, facing or phase. The unpacker is
 * also fed hand-made bits, so an error there can be told from one in the writer. A cache must be
 * cleared and given its animation before its first look-up. Random data comes from fixed seeds, so
 * a failure repeats.
 */
#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "cmn/src/mo/mocontxt.h"
#include "cmn/src/mo/mostate.h"
#include "cmn/src/mo/moutil.h"
#include "tests/cmn/mo/mofixture.h"

namespace {

using MoFrames = MotionWorld;

// 12 bones of rotations and 1 translation: 51 values whose differences need
// every width from 0 to 16.
MOTIONANIM randomAnim(bool whole, uint32_t seed) {
    MOTIONANIM a;
    a.name = "RANDOM";
    a.transMask = 0x1;
    a.rotMask = 0xFFF;
    a.whole = whole;
    std::mt19937 rng(seed);
    const int32_t n = MOTIONWRITER_maskValues(a);
    // Frame 0 is all zeros; v then runs on from key to key, so the frames hold whole values and
    // the writer has to find the differences.
    std::vector<int16_t> v(static_cast<size_t>(n));
    for (int32_t i = 0; i < 30; i++) {
        MOTIONFRAME f;
        for (int32_t j = 0; j < n; j++) {
            // Value j always changes by at most j % 17 bits: value 3 moves within -4..3, value 16
            // within -32768..32767, and values 0, 17 and 34 never move.
            const int32_t w = j % 17;
            if (i > 0 && w > 0) {
                const int32_t lo = -(1 << (w - 1)), hi = (1 << (w - 1)) - 1;
                // The first key after frame 0 reaches the limit so the width is exact.
                const int32_t d = i == 1 ? lo : std::uniform_int_distribution<int32_t>(lo, hi)(rng);
                // The sum wraps at 16 bits, which the 16-bit differences need: the decoder's
                // addition wraps the same way and lands on the same value.
                v[static_cast<size_t>(j)] = static_cast<int16_t>(v[static_cast<size_t>(j)] + d);
            }
        }
        f.values = v;
        // The fields ahead of the values differ from key to key, so a look-up that returns a
        // neighbouring key shows up in them too.
        f.aiFlags = static_cast<int16_t>(rng()), f.facing = static_cast<int16_t>(i * 7), f.phase = static_cast<int16_t>(i);
        f.root[2] = static_cast<int16_t>(i * 5), f.ball[1] = static_cast<int16_t>(100 - i);
        a.frames.push_back(f);
    }
    return a;
}

// Compares a looked-up frame with the written one by byte offset: root z at 12, ball height at 16,
// the values from 20 on, two bytes each. The key serves the messages only, so a clamped look-up
// can pass the number it asked for beside the frame it should get. A failed ASSERT leaves this
// helper, not the test that called it.
void expectFrame(MOFRAME got, const MOTIONFRAME &want, int32_t key) {
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(MOFRAME_aiFlags(got), want.aiFlags) << key;
    EXPECT_EQ(MOFRAME_facing(got), want.facing) << key;
    EXPECT_EQ(MOFRAME_read(got, 12), want.root[2]) << key;
    EXPECT_EQ(MOFRAME_read(got, 16), want.ball[1]) << key;
    for (size_t j = 0; j < want.values.size(); j++)
        ASSERT_EQ(MOFRAME_read(got, 20 + 2 * static_cast<int32_t>(j)), want.values[j]) << key << " value " << j;
}

TEST_F(MoFrames, WriterPicksEachValuesWidth) {
    const MOTIONANIM a = randomAnim(false, 1);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(MOTIONWRITER_buildAnim(a, bytes), 1);
    // The width table is one byte per value, starting at byte 45 of this animation. Key 1 steps by
    // the lowest number of each width, so the widest difference is known exactly.
    for (int32_t j = 0; j < MOTIONWRITER_maskValues(a); j++) EXPECT_EQ(bytes[45 + static_cast<size_t>(j)], j % 17) << j;
    const struct {
        int32_t d, w;
    } widths[] = {{0, 0}, {-1, 1}, {1, 2}, {-2, 2}, {127, 8}, {-128, 8}, {128, 9}, {-32768, 16}, {32767, 16}};
    // Widths are two's complement with the sign bit counted: -1 fits in the single bit 1, while 1
    // needs 01, and 128 needs nine bits where -128 needs eight.
    for (const auto &c : widths) EXPECT_EQ(MOTIONWRITER_width(c.d), c.w) << c.d;
}

// Sequential, random and backward look-ups give the written frames, for
// packed and whole-frame animations alike.
TEST_F(MoFrames, CacheReturnsWhatWasWrittenInAnyOrder) {
    for (bool whole : {false, true}) {
        const MOTIONANIM a = randomAnim(whole, 7);
        MOANIM *row = add(a);
        ASSERT_TRUE(MOANIM_isLoaded(row));
        MOCONTXT cache{};
        MOCONTXT_clear(&cache);
        // Setting the animation follows the clear, since the cache starts with nothing decoded.
        MOCONTXT_setAnim(&cache, row);
        const int32_t last = static_cast<int32_t>(a.frames.size()) - 1;
        for (int32_t i = 0; i <= last; i++) expectFrame(MOCONTXT_locateFrame(&cache, i), a.frames[static_cast<size_t>(i)], i);
        // Going backward asks for keys that have left the cache's ring, so they must be decoded
        // again from frame 0.
        for (int32_t i = last; i >= 0; i--) expectFrame(MOCONTXT_locateFrame(&cache, i), a.frames[static_cast<size_t>(i)], i);
        std::mt19937 rng(3);
        for (int32_t n = 0; n < 60; n++) {
            const int32_t i = static_cast<int32_t>(rng() % static_cast<uint32_t>(last + 1));
            expectFrame(MOCONTXT_locateFrame(&cache, i), a.frames[static_cast<size_t>(i)], i);
        }
        // Past the last frame: the last frame; below 0: frame 0.
        expectFrame(MOCONTXT_locateFrame(&cache, last + 5), a.frames.back(), last + 5);
        expectFrame(MOCONTXT_locateFrame(&cache, -3), a.frames[0], -3);
        // Both passes name their animation RANDOM; taking this image off the list keeps the second
        // pass's look-up by name from meeting the first one's row. The block itself stays in
        // images for TearDown to free.
        MO_removeAnimList(images.back());
    }
}

TEST_F(MoFrames, ForwardPlayDecodesEachKeyOnce) {
    const MOTIONANIM a = randomAnim(false, 9);
    MOANIM *row = add(a);
    MOCONTXT cache{};
    MOCONTXT_clear(&cache);
    MOCONTXT_setAnim(&cache, row);
    // Zeroed after the set-up, so that the counts cover the look-ups alone.
    gMoContextPacked = gMoContextCount = 0;
    // Two look-ups per key, as a state asks for keys k and k + 1.
    for (int32_t i = 0; i < 30; i++) {
        MOCONTXT_locateFrame(&cache, i);
        // At i = 29 this asks for key 30, which is past the end and costs no further decode.
        MOCONTXT_locateFrame(&cache, i + 1);
    }
    // Frame 0 is stored whole, so 30 frames take 29 decodes, in nine batches of three and one of
    // two.
    EXPECT_EQ(gMoContextPacked, 29);
    EXPECT_EQ(gMoContextCount, 10);  // every third key reads three ahead
    // One step back outside the ring restarts from frame 0.
    MOCONTXT_locateFrame(&cache, 2);
    // The restart adds four decodes, where keys 1 and 2 alone would take two.
    EXPECT_EQ(gMoContextPacked, 29 + 4);
}

TEST_F(MoFrames, AStatesPoseAndFieldsComeFromItsCurrentKeys) {
    // A packed animation played in uneven steps, looping back to frame 0:
    // the state's pose is the tween of its keys as a fresh cache decodes
    // them, and the fields ahead of the pose are those keys' own.
    const MOTIONANIM a = randomAnim(false, 4);
    MOANIM *row = add(a);
    MOREQ r{};
    r.row = row, r.flags = MOSTATE_LOOPING;
    MOSTATE *owner = nullptr;
    MOSTATE_play(&owner, &r);
    ASSERT_NE(owner, nullptr);
    for (int32_t step = 0; step < 60; step++) {
        // Both buffers start zeroed because the whole of them is compared byte for byte, with the
        // bones this animation doesn't drive.
        MOPOSE_BUFFER got{}, want{};
        const int32_t flags = MOSTATE_get1Pose(owner, &got);
        const int32_t key = owner->key, last = static_cast<int32_t>(a.frames.size()) - 1;
        MOCONTXT fresh{};
        MOCONTXT_clear(&fresh);
        MOCONTXT_setAnim(&fresh, row);
        const MOFRAME ka = MOCONTXT_locateFrame(&fresh, key), kb = MOCONTXT_locateFrame(&fresh, key + 1);
        MOPOSE_loadFrameTween(&want, row, ka, kb, 0, owner->angle, owner->fraction);
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << "step " << step << " key " << key;
        // On the last key both tween ends are the last frame, as the cache clamps key + 1, so the
        // expected indices are clamped alike.
        EXPECT_EQ(flags, a.frames[static_cast<size_t>(std::min(key, last))].aiFlags) << step;
        int32_t pa = 0, pb = 0;
        MOSTATE_getPhase(owner, &pa, &pb);
        EXPECT_EQ(pb, a.frames[static_cast<size_t>(std::min(key + 1, last))].phase) << step;
        // The steps are 256, 512 and 768 in turn, against 512 for one key of this animation, so
        // keys are met both part-way and skipped over.
        MO_advanceTimer((1 + step % 3) * 256);
        MOSTATE_advanceAnim(&owner);
    }
    MOSTATE_delete(owner);
}

TEST_F(MoFrames, ManyValuesShowOnlyFrameZero) {
    MOTIONANIM a = MOFIXTURE_walk("BIGV", 5, 10);
    a.whole = true;
    // The stated count is 257 though 248 values are given per frame. Frame i is filled with i, so
    // key 3 answering with zeros proves that frame 0 was shown.
    a.valueCount = 257;
    for (size_t i = 0; i < a.frames.size(); i++) a.frames[i].values.assign(248, static_cast<int16_t>(i));
    MOANIM *row = add(a);
    ASSERT_TRUE(MOANIM_isLoaded(row));
    MOCONTXT cache{};
    MOCONTXT_clear(&cache);
    MOCONTXT_setAnim(&cache, row);
    expectFrame(MOCONTXT_locateFrame(&cache, 3), a.frames[0], 3);
}

TEST_F(MoFrames, UnpackReadsTwoWordsAndSignExtends) {
    // Widths 4, 0, 16, 12: -3, unchanged, -32768 (0x8000), +5.
    const uint8_t widths[] = {4, 0, 16, 12};
    const int16_t prev[] = {10, 20, 30, 40};
    // Bits: 1101 | 1000000000000000 | 000000000101; the decoder reads one word
    // per 16 bits beyond the first two.
    const uint8_t packed[] = {0x00, 0xD8, 0x05, 0x00, 0xEE, 0xEE, 0xEE, 0xEE};
    int16_t out[4];
    // The 32 bits used make the decoder read four words, the first two and one per 16 bits, which
    // is the whole buffer; the 0xEE bytes are read but must not reach a value.
    MOANIM_unpackFrame(out, prev, packed, widths, 4);
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(out[1], 20);
    EXPECT_EQ(out[2], static_cast<int16_t>(30 - 32768));
    EXPECT_EQ(out[3], 45);
}

TEST_F(MoFrames, UnpackPassesRunsOfUnchangedValues) {
    // Runs of 4, 5 and 3 zero widths around two 4-bit deltas (-3, +5), the
    // count not a multiple of four; decoding in place gives the same.
    const uint8_t widths[] = {0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 4, 0, 0, 0};
    // The word 0xD500 starts 1101 0101, which is -3 and then +5; a second word is there because
    // the decoder starts by reading two.
    const uint8_t packed[] = {0x00, 0xD5, 0x00, 0x00};
    int16_t prev[14], want[14];
    for (int16_t i = 0; i < 14; i++) prev[i] = want[i] = static_cast<int16_t>(100 + i);
    want[4] -= 3;
    want[10] += 5;
    int16_t out[14];
    MOANIM_unpackFrame(out, prev, packed, widths, 14);
    EXPECT_TRUE(std::equal(out, out + 14, want));
    // Source and destination are the same array here, so a value must be read before it is
    // overwritten and unchanged ones must be left as they are.
    MOANIM_unpackFrame(prev, prev, packed, widths, 14);
    EXPECT_TRUE(std::equal(prev, prev + 14, want));
}

TEST_F(MoFrames, UnpackFindsWidthsAcrossSixteenValueGroups) {
    // Deltas at the edges of the groups of sixteen and in the tail; the bits
    // are written first to last, most significant first, in 16-bit words.
    struct Value {
        // Indices 0, 15, 16 and 31 are the ends of the two full groups; 33 and 36 lie in the tail
        // of five. At 15 the sum wraps: 895 + 32767 becomes -31874.
        int32_t at, width, delta;
    } values[] = {{0, 3, -4}, {15, 16, 0x7FFF}, {16, 1, -1}, {31, 7, 63}, {33, 12, -2048}, {36, 5, 9}};
    constexpr int32_t COUNT = 37;
    uint8_t widths[COUNT] = {};
    int16_t prev[COUNT], want[COUNT];
    for (int16_t i = 0; i < COUNT; i++) prev[i] = want[i] = static_cast<int16_t>(1000 - 7 * i);
    std::vector<bool> bits;
    for (const Value &v : values) {
        widths[v.at] = static_cast<uint8_t>(v.width);
        want[v.at] = static_cast<int16_t>(want[v.at] + v.delta);
        for (int32_t b = v.width - 1; b >= 0; b--) bits.push_back(((v.delta >> b) & 1) != 0);
    }
    std::vector<uint8_t> packed;
    // The 44 bits are padded with zeros to six words, so the decoder's reading ahead stays inside
    // the buffer. The size test in the inner loop comes before the index for the same reason.
    for (size_t w = 0; w * 16 < bits.size() + 48; w++) {
        uint32_t word = 0;
        for (size_t b = 0; b < 16; b++) word = word << 1 | (w * 16 + b < bits.size() && bits[w * 16 + b]);
        // Words are stored low byte first.
        packed.push_back(static_cast<uint8_t>(word));
        packed.push_back(static_cast<uint8_t>(word >> 8));
    }
    int16_t out[COUNT];
    MOANIM_unpackFrame(out, prev, packed.data(), widths, COUNT);
    EXPECT_TRUE(std::equal(out, out + COUNT, want));
}

TEST_F(MoFrames, TimesOfTwoAndFourTickKeys) {
    MOTIONANIM a = MOFIXTURE_walk("TWO", 5, 10);
    a.contactTick = 3, a.releaseTick = 5, a.hitTick = -1;
    MOTIONANIM b = MOFIXTURE_walk("FOUR", 5, 10);
    b.fourTicks = true;
    MO_addAnimList(image({a, b}));
    MOANIM *two = MO_locateAnim("TWO"), *four = MO_locateAnim("FOUR");
    // Five frames span four keys' time; the last frame is an end point and adds none.
    EXPECT_EQ(MOANIM_getDuration(two), 4 * 512);
    EXPECT_EQ(MOANIM_getDuration(four), 4 * 1024);
    EXPECT_EQ(MOANIM_getBallContactTime(two), 3 * 256);
    EXPECT_EQ(MOANIM_getBallReleaseTime(two), 5 * 256);
    EXPECT_LT(MOANIM_getHitTime(two), 0);
    // The release tick was never set for this one, and a negative time stands for no such moment.
    EXPECT_LT(MOANIM_getBallReleaseTime(four), 0);
    // Fractions come in steps of 1/256 of a key. With 512 to a key, 513 is half a step past key 1
    // and gives 0, while 514 gives 0x100; with 1024 to a key it takes 4 to get there.
    const struct {
        MOANIM *row;
        int32_t t, key, fraction;
    } cases[] = {{two, 0, 0, 0}, {two, 256, 0, 0x8000}, {two, 513, 1, 0}, {two, 514, 1, 0x100}, {four, 1024 + 512, 1, 0x8000}, {four, 1028, 1, 0x100}};
    for (const auto &c : cases) {
        EXPECT_EQ(MOANIM_keyOf(c.row, c.t), c.key) << c.t;
        EXPECT_EQ(MOANIM_fractionOf(c.row, c.t), c.fraction) << c.t;
    }
}

TEST_F(MoFrames, RootAndBallInterpolateWithMirrorAndZScale) {
    MOTIONANIM a = MOFIXTURE_walk("WALK", 3, 0);
    a.frames[0].root[0] = 3, a.frames[0].root[2] = 10;
    a.frames[1].root[0] = 5, a.frames[1].root[2] = 20;
    a.frames[2].root[0] = 7, a.frames[2].root[2] = 40;
    a.frames[1].ball[1] = 64, a.frames[2].ball[1] = 65;
    MOANIM *row = add(a);
    int32_t p[3];
    MOANIM_getPosition(row, 256, 0, 0x10000, p);  // halfway from key 0 to key 1
    // Stored units are 1/32 of a world unit, so shifting by 11 brings them to 16.16 fixed point: x
    // goes from 3 to 5 and is 4 halfway.
    EXPECT_EQ(p[0], 4 << 11);
    EXPECT_EQ(p[2], 15 << 11);
    MOANIM_getPosition(row, 512 + 256, 1, 0x8000, p);  // mirrored, z halved about frame 0
    // Mirroring negates x. z would be 30 here; its 20 beyond frame 0's 10 are halved, giving 10 +
    // 10.
    EXPECT_EQ(p[0], -(6 << 11));
    EXPECT_EQ(p[2], (10 << 11) + (20 << 10));
    MOANIM_getPosition(row, 5000, 0, 0x10000, p);  // past the end: the last key
    EXPECT_EQ(p[2], 40 << 11);
    MOANIM_getBall(row, 512 + 128, 0, p);
    // A quarter of the way from 64 to 65 is a quarter of 1 << 11, that is 1 << 9.
    EXPECT_EQ(p[1], (64 << 11) + (1 << 9));
}

TEST_F(MoFrames, FacingGoesTheShortWayAndPhaseSearchTakesTheFirstBest) {
    MOTIONANIM a = MOFIXTURE_walk("TURN", 4, 0);
    a.frames[0].facing = 500, a.frames[1].facing = -500, a.frames[2].facing = 100, a.frames[3].facing = 0;
    const int16_t phases[] = {0, 10, 20, 10};
    for (int i = 0; i < 4; i++) a.frames[static_cast<size_t>(i)].phase = phases[i];
    MOANIM *row = add(a);
    // A full turn is 1024, so from 500 to -500 is 24 steps through 512 and 1000 the other way.
    // Halfway is 512, which is given as -512; the mirrored answer is its plain negation and may
    // therefore be 512.
    EXPECT_EQ(MOANIM_getFacingInterpolate(row, 256, 0), -512);  // through 512, not through 0
    EXPECT_EQ(MOANIM_getFacingInterpolate(row, 256, 1), 512);
    EXPECT_EQ(MOANIM_getFacing(row, 1024, 1), -100);
    // Pairs (0,10), (10,20), (20,10): target 10 rising by 10 fits pair 0 exactly.
    EXPECT_EQ(MOANIM_searchPhase(row, 0, 0, 1, 0, 10, 6), 0);
    // The answer is a time, the pair's first key times 512: (20, 10) is the pair at key 2.
    EXPECT_EQ(MOANIM_searchPhase(row, 0, 0, 1, 20, 10, 6), 2 * 512);
    EXPECT_EQ(MOANIM_searchPhase(row, 0, 1, 1, 0, -20, 6), 512);
    // Here no key is chosen, and -512 is what key -1 would be as a time.
    EXPECT_EQ(MOANIM_searchPhase(row, 0, 0, 0, 20, 10, 0), -512);
    // The flags still count the keys as the fixture set them, so key 2 is the one that holds 2
    // under the mask; this answer is a key number, not a time.
    EXPECT_EQ(MOANIM_searchAIFlags(row, 0x3, 2), 2);
}

// Bits 1 and 2 change places, as do bits 3 to 5 with 6 to 8, while 0, 9 and 10 stay. Bits from 11
// up are dropped, so -1 comes out as 0x7FF. No motion world is needed.
TEST(MoFlag, MirrorExchangesLeftAndRight) {
    const struct {
        int32_t in, out;
    } cases[] = {{0x001, 0x001}, {0x002, 0x004}, {0x004, 0x002}, {0x008, 0x040}, {0x020, 0x100},
                 {0x1C0, 0x038}, {0x600, 0x600}, {0x800, 0}, {-1, 0x7FF}};
    for (const auto &c : cases) EXPECT_EQ(MOFLAG_mirror(c.in), c.out) << c.in;
}

}  // namespace
