/*
 * Builds phase records in memory and checks how a phase channel, read directly or through an
 * animation made over it, turns a time into a phase and a wanted phase back into a time. The tool
 * library's writer stores samples in a quantised form, so most expected values are worked out from
 * the decoded samples and not from the degrees passed in. The tests also patch header bytes to
 * check the flags, and shorten records to check the bounds test.
 */
#include "vexo/include/cmn/vexo/anim/phasechan.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/vexo/cmn/anim/animenv.h"
#include "tools/lib/animchannels.h"

namespace {
using namespace VEXOAnim;
typedef std::vector<uint8_t> Bytes;

// Views the vector's own bytes without copying them, so the reference is good only while that
// vector lives and keeps its size.
const PhaseChan &phase(const Bytes &b) { return *reinterpret_cast<const PhaseChan *>(b.data()); }

Bytes record(uint16_t frames, uint8_t interval, bool cyclic, std::vector<float> phases) {
    ANIMPHASE p;
    p.frames = frames, p.interval = interval, p.cyclic = cyclic;
    p.steps = {5, 7, 9};
    for (float d : phases) p.samples.push_back(ANIMCHANNELS_phaseSample(d));
    return ANIMCHANNELS_phase(0, p);
}

// L = 11 with samples every 2 frames at 0 .. 10: the last one is
// extrapolated toward frame 11.
Bytes sixSamples(bool cyclic) {
    return record(12, 2, cyclic, {-180, -108, -36, 36, 108, 180});
}

TEST_F(AnimTest, PhaseIsInterpolatedWrappedAndExtrapolated) {
    Bytes cyclic = sixSamples(true), held = sixSamples(false);
    const PhaseChan &c = phase(cyclic), &h = phase(held);
    float p[6];
    for (int j = 0; j < 6; ++j) p[j] = c.Phase(j);
    // A stored value of 51 decodes to 51 * 360 / 255 - 180 = -108, the second phase passed in.
    EXPECT_FLOAT_EQ(p[1], 51 * 1.4117647f - 180);
    // Frame 3 is halfway between samples 1 and 2, which lie at frames 2 and 4. Frame 11 is one
    // frame, or half an interval, past the last sample, so half of the last segment's rise is
    // added.
    struct Case {
        float t, phase;
    } cases[] = {{0, p[0]}, {2, p[1]}, {3, (p[1] + p[2]) / 2}, {10, p[5]}, {11, p[5] + 0.5f * (p[5] - p[4])}};
    for (const Case &k : cases) {
        EXPECT_FLOAT_EQ(c.Eval(k.t), k.phase) << k.t;
        EXPECT_FLOAT_EQ(h.Eval(k.t), k.phase) << k.t;
    }
    EXPECT_FLOAT_EQ(c.Eval(11 + 2), c.Eval(2));  // L + 2
    EXPECT_FLOAT_EQ(c.Eval(11 + 11 + 3), c.Eval(3));
    EXPECT_FLOAT_EQ(c.Eval(-1), c.Eval(10));  // L - 1
    // Negative times wrap by as many cycles as they need: -12 + 2 * 11 = 10.
    EXPECT_FLOAT_EQ(c.Eval(-12), c.Eval(10));
    EXPECT_FLOAT_EQ(h.Eval(-3), p[0]);  // not cyclic: held at the ends
    EXPECT_FLOAT_EQ(h.Eval(40), h.Eval(11));

    auto *anim = make<FnPhaseChan>(AnimTypeId::FnPhaseChan, reinterpret_cast<AnimMemoryMap *>(cyclic.data()));
    float out[2] = {0, 7};
    anim->Eval(0, 3, out);
    EXPECT_FLOAT_EQ(out[0], (p[1] + p[2]) / 2);
    EXPECT_EQ(out[1], 7.0f);
    float length = 0;
    EXPECT_TRUE(anim->GetLength(length));
    EXPECT_EQ(length, 12.0f);
    // The animation refers to the record itself and not to a copy, so the vector has to outlive
    // it.
    EXPECT_EQ(FnPhaseChan::FromAnim(anim->GetPhaseChan()), &c);
    MemoryPoolManager::ReleaseFnAnim(anim);
}

TEST_F(AnimTest, PhaseRecordFieldsAndCheck) {
    Bytes r = sixSamples(true);
    // Bits 4, 5 and 6 give intervals of 2, 4 and 8, the lower bit winning when 4 and 5 are both
    // set; with none of them the interval is 1. Bit 0 leaves the first step out of the start
    // frame, which is then 3 and not 5 + 3 = 8.
    struct Case {
        uint8_t flags;
        int interval;
        float start;
    } cases[] = {{0, 1, 5 + 3}, {1 << 3, 1, 8}, {1 << 4 | 1 << 5, 2, 8}, {1 << 6 | 1, 8, 3}, {1 << 5 | 2, 4, 8}};
    for (const Case &c : cases) {
        Bytes b = r;
        b[6] = 3;  // start frame 3 (the first step is 5)
        b[8] = c.flags;
        EXPECT_EQ(phase(b).Interval(), c.interval) << int(c.flags);
        EXPECT_EQ(phase(b).StartFrame(), c.start) << int(c.flags);
    }
    EXPECT_EQ(phase(r).StepLength(), 6.0f);
    EXPECT_EQ(phase(r).SampleCount(), 6);
    const uint8_t *end = r.data() + r.size();
    EXPECT_TRUE(phase(r).Check(r.data(), end));
    EXPECT_FALSE(phase(r).Check(r.data(), end - 1));  // the last sample cut off
    Bytes one = record(2, 2, true, {0});              // one sample only
    EXPECT_FALSE(phase(one).Check(one.data(), one.data() + one.size()));
    Bytes tiny = record(1, 1, true, {0});
    EXPECT_FALSE(phase(tiny).Check(tiny.data(), tiny.data() + tiny.size()));
    EXPECT_FLOAT_EQ(phase(one).Eval(1), phase(one).Phase(0));  // unchecked, still inside
}

TEST_F(AnimTest, FindMatchTimeTakesTheFirstRisingSegmentElseTheNearestSample) {
    Bytes level = record(6, 1, true, {0, 0, 90, 180, -180, -90});
    Bytes wrap = record(5, 1, true, {0, 90, 170, -170, -100});
    Bytes wide = record(3, 2, true, {0, 90});
    // Uses the decoded phases because 90 has no exact stored value, so the crossing is slightly
    // off the round fraction.
    auto at = [](const Bytes &b, float wanted, int j) {  // within segment j - 1 .. j
        float a = phase(b).Phase(j - 1), c = phase(b).Phase(j);
        return (wanted - a) / (c - a) + static_cast<float>(j - 1);
    };
    // Distances to samples are plain differences without wrapping: 300 is 210 from 90 but 300 from
    // 0, which gives frame 2. A limit of 1.5 admits samples 0 and 1, and the 90 at frame 1 is
    // nearer to 120; limits of 0 and 10 both leave the whole record open.
    struct Case {
        const Bytes *r;
        float wanted, direction, limit, time;
    } cases[] = {
        {&level, phase(level).Phase(0), 1, 0, 0.5f},  // between two equal samples: the middle
        {&level, 45, 1, 0, at(level, 45, 2)},
        {&level, 45, -1, 0, 0},          // rising where falling is wanted: the nearest sample
        {&wrap, 175, 1, 0, 2},           // only the falling wrap holds it: never matched
        {&wrap, 120, 1, 0, at(wrap, 120, 2)},
        {&wrap, 120, 1, 1.5f, 1},        // the limit leaves two samples
        {&wrap, 120, 1, 10, at(wrap, 120, 2)},
        {&wide, 45, 1, 0, 2 * at(wide, 45, 1)},
        {&wide, 300, 1, 0, 2},
    };
    for (const Case &c : cases) {
        float time = -1;
        EXPECT_TRUE(phase(*c.r).FindMatchTime(MatchPhaseInput{c.wanted, c.direction, c.limit}, time));
        EXPECT_FLOAT_EQ(time, c.time) << c.wanted << " " << c.direction << " " << c.limit;
    }
}
}  // namespace
