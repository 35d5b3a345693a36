/*
 * Checks the voice side of the mixer: gain ramps, fades, ends, pitch limits, the order of the
 * filter chain and failed allocations. Most tests start a looped voice on a constant signal,
 * render slices of 512 frames and compare samples with values worked out by hand. Internal state
 * is read through MIXI_voice, the end callback shows up in ended, and 12345 marks output samples
 * that were not written. The allocation test replaces the allocator with one that fails after a
 * set number of calls and compares block counts in the pool.
 */
#include <gtest/gtest.h>

#include <vector>

#include "sound/mix/sndmix.h"
#include "sound/mix/sndrsf.h"
#include "tests/sound/mix/mixfixture.h"

using namespace mixtest;

namespace {

const std::vector<uint8_t> constant1000 = pcm16(std::vector<int16_t>(32, 1000));

// Drops the fraction towards zero, as the expected output needs: 58.8 becomes 58, not 59.
int16_t trunc16(float x) { return static_cast<int16_t>(x); }

}  // namespace

TEST_F(Mixer, AGainChangeRampsOverSixteenFramesAndAStopFadesTheLastSample) {
    loopvoice(0, constant1000, 0.0f, 0.0f);
    SNDMIX_setdrygain(0, 0, 1.0f);   // 0 -> 1 on the left
    SNDMIX_setdrygain(0, 1, 0.5f);   // 0 -> 0.5 on the right
    std::vector<int16_t> l, r;
    render(512, &l, &r);
    for (int32_t i = 0; i < 512; i++) {
        SCOPED_TRACE(i);
        // The divisor 17 keeps both end values out of the ramp: the left channel starts at 58,
        // reaches 941 in frame 15 and holds 1000 from frame 16.
        const float k = i < 16 ? static_cast<float>(i + 1) / 17.0f : 1.0f;
        ASSERT_EQ(l[i], trunc16(1000.0f * (0.0f + (1.0f - 0.0f) * k)));
        ASSERT_EQ(r[i], trunc16(1000.0f * (0.0f + (0.5f - 0.0f) * k)));
    }
    EXPECT_EQ(l[512], 12345);  // one slice writes 512 frames only

    MIX_stop(0);
    render(512, &l, &r);
    for (int32_t i = 0; i < 512; i++) {
        SCOPED_TRACE(i);
        // The ramp mirrored: the last sample times its gain falls from 941 to 58 on the left, then
        // stays at zero.
        const float k = i < 16 ? static_cast<float>(16 - i) / 17.0f : 0.0f;
        ASSERT_EQ(l[i], trunc16(1.0f * 1000.0f * k));
        ASSERT_EQ(r[i], trunc16(0.5f * 1000.0f * k));
    }
    render(512, &l, &r);
    EXPECT_EQ(l[0], 0);  // the tail is used up
    EXPECT_TRUE(ended.empty());  // a stop from outside calls no one back
}

TEST_F(Mixer, AnEndDuringTheRampSnapsTheGainsAndEndsTheVoice) {
    // A one-shot without data has ended before its first frame.
    ASSERT_EQ(MIX_playinit(1, 7, 1, nullptr, 0, nullptr, 1, 100, 0, 0, 0, 0, 0), 0);
    MIX_play(1);
    // Set after the start and before the first slice, so the ramp from 0 is still pending when the
    // voice ends.
    SNDMIX_setdrygain(1, 0, 0.75f);
    std::vector<int16_t> l, r;
    render(512, &l, &r);
    EXPECT_EQ(ended, std::vector<int32_t>{1});
    EXPECT_EQ(MIXI_voice(1)->state, 0);
    // The voice had no frame in which to ramp, yet the gain reads as its target rather than the
    // old 0.
    EXPECT_EQ(MIXI_voice(1)->drygain[0], 0.75f);
    EXPECT_EQ(MIXI_voice(1)->chain, nullptr);
    EXPECT_EQ(l[0], 0);
}

TEST_F(Mixer, AWetGainCountsOnlyOnAnEffectBus) {
    struct Case {
        int32_t type;
        float stored;
        bool mixed;
    } cases[] = {{0, 0.5f, false}, {2, 0.75f, true}, {1, 0.5f, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        // The type has to be set first, because the gain is scaled as it is stored: type 2 turns
        // 0.5 into 0.75, while types 0 and 1 keep it.
        SNDMIX_setwetbustype(c.type);
        loopvoice(0, constant1000, 0.0f, 0.0f);
        SNDMIX_setwetgain(0, 0, 0.5f);
        EXPECT_EQ(MIXI_voice(0)->wettarget, c.stored);
        std::vector<int16_t> l, r;
        render(512, &l, &r);
        // Frame 100 lies beyond the 16 frames of a ramp or of the fade left by the previous case.
        // The bus then holds 750 for type 2 and 500 for type 1.
        EXPECT_EQ(MIX_getwetbuffer()[100] != 0.0f, c.mixed);
        if (c.mixed) { EXPECT_EQ(MIX_getwetbuffer()[100], 1000.0f * c.stored); }
        MIX_stop(0);
    }
}

TEST_F(Mixer, PitchIsLimitedToAnOctaveUp) {
    loopvoice(0, constant1000, 1.0f, 1.0f);
    const RSFSTATE *rs = reinterpret_cast<const RSFSTATE *>(MIXI_voice(0)->resampler);
    // Pitch is 16.16 fixed point: 0x10000 is 1.0, so 3.0 is cut to 2.0, and 2.0 itself is still
    // allowed.
    for (const auto &[asked, played] : {std::pair{0x30000, 0x20000}, {0x20000, 0x20000}, {0x18000, 0x18000}}) {
        MIX_setpitch(0, asked);
        EXPECT_EQ(rs->ratio, played);
    }
}

TEST_F(Mixer, MixAudioRendersWholeSlicesAndNothingForNoFrames) {
    loopvoice(0, constant1000, 1.0f, 0.25f);
    std::vector<int16_t> l, r;
    render(1024, &l, &r);
    for (int32_t i = 0; i < 1024; i++) {
        // 1,024 frames are two slices. The gains given to loopvoice apply from frame 0, without a
        // ramp.
        ASSERT_EQ(l[i], 1000) << i;
        ASSERT_EQ(r[i], 250) << i;
    }
    EXPECT_EQ(l[1024], 12345);
    for (const int32_t frames : {0, -512}) {
        render(frames, &l, &r);
        EXPECT_EQ(l[0], 12345);
    }
    // The source runs 4 frames ahead: the resampler keeps them as look-ahead.
    EXPECT_EQ(MIX_getframe(0), (1024 + 4) % 32);
}

TEST_F(Mixer, ARestartedVoiceBeginsWithEverySlotEmpty) {
    loopvoice(0, constant1000, 1.0f, 1.0f);
    MIX_setdistortlevel(0, 40);
    MIX_sethighpass(0, 200);
    MIX_setlowpass(0, 0.5f);
    SNDMIXVOICE *v = MIXI_voice(0);
    ASSERT_NE(v->distortion, nullptr);
    // Output end first: low-pass, high-pass, distortion, resampler, unpacker.
    std::vector<int32_t> order;
    for (const SFILTERNODE *n = v->chain; n; n = n->next) order.push_back(n->priority);
    // The filters were switched on in the opposite order; the priorities alone decide their
    // places, rising from the output end to the source.
    EXPECT_EQ(order, (std::vector<int32_t>{40, 80, 120, 160, 240}));
    MIX_stop(0);
    loopvoice(0, constant1000, 1.0f, 1.0f);
    EXPECT_EQ(v->distortion, nullptr);
    EXPECT_EQ(v->highpass, nullptr);
    EXPECT_EQ(v->lowpass, nullptr);
    order.clear();
    for (const SFILTERNODE *n = v->chain; n; n = n->next) order.push_back(n->priority);
    // Only the two nodes that a plain voice needs are left, so no filter setting carries over from
    // the sound before.
    EXPECT_EQ(order, (std::vector<int32_t>{160, 240}));
}

TEST_F(Mixer, AFormatWithoutAnUnpackerPlaysSilence) {
    ASSERT_EQ(MIX_playinit(2, 14, 1, constant1000.data(), 0, nullptr, 1, 16, 0, 0, 32, 0, 0), 0);
    MIX_setpitch(2, 65536);
    SNDMIX_setdrygain(2, 0, 1.0f);
    MIX_play(2);
    std::vector<int16_t> l, r;
    render(512, &l, &r);
    EXPECT_EQ(l[0], 0);
    EXPECT_EQ(l[511], 0);
    // The voice stays in state 2 and does not end, although it has no unpacker to deliver frames
    // or report a position, hence the -1 below.
    EXPECT_EQ(MIXI_voice(2)->state, 2);
    EXPECT_EQ(MIX_getframe(2), -1);
}

namespace {
int32_t allowed = 0;
// Lets the first allowed calls through and returns null from then on. The count goes on below
// zero, so each use sets it afresh.
void *limited(uint32_t bytes) { return allowed-- > 0 ? SNDMEMI_allocz(bytes) : nullptr; }
}  // namespace

TEST_F(Mixer, AFailedAllocationFailsTheStartAndLeavesNothingBehind) {
    MIX_setallocator(limited, SNDMEMI_free);
    // Taken while no voice is playing; a failed start has to bring the pool back to this number of
    // blocks.
    const int32_t before = sndgs.pool->count;
    for (const int32_t n : {0, 1}) {  // no unpacker state / no resampler
        SCOPED_TRACE(n);
        allowed = n;
        EXPECT_LT(MIX_playinit(0, 7, 1, constant1000.data(), 0, nullptr, 1, 32, 0, 31, 64, 0, 0), 0);
        EXPECT_EQ(MIXI_voice(0)->state, 0);
        EXPECT_EQ(MIXI_voice(0)->chain, nullptr);
        EXPECT_EQ(sndgs.pool->count, before);
    }
    // A ZVXA decoder that cannot be made fails the start as well.
    allowed = 1;
    EXPECT_LT(MIX_playinit(0, 10, 1, constant1000.data(), 0, nullptr, 1, 28, 0, 0, 60, 0, 0), 0);
    EXPECT_EQ(sndgs.pool->count, before);

    // So does the mixer's own set-up, with nothing kept.
    MIX_destroy();
    // Counted after the mixer is gone, so the three blocks that the next attempt obtains must all
    // have been given back.
    const int32_t empty = sndgs.pool->count;
    allowed = 3;
    const MIXCONFIG c = {48000, 4, 2, 0, 0, onended};
    EXPECT_EQ(MIX_create(&c), -1);
    EXPECT_EQ(sndgs.pool->count, empty);
    // More than the set-up needs: the same configuration now succeeds, which shows that the failed
    // attempt did not block a later one.
    allowed = 100;
    EXPECT_EQ(MIX_create(&c), 0);
}
