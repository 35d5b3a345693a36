/*
 * Tests the resampler and the time stretcher as bare filter chains, then the resampler inside the
 * mixer with a coded sine. The chains pull from a source that counts 0, 1, 2 and so on, so each
 * output value tells which source position was read, and asked records how many frames each pull
 * wanted. A node's priority decides its place: source 240, time stretcher 200, resampler 160 at
 * the output end. The sine test measures frequency, harmonics and jumps at slice borders from ten
 * seconds of output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "sound/mix/sndrsf.h"
#include "sound/mix/sndunpack.h"
#include "tests/sound/mix/mixfixture.h"
#include "tools/lib/zvxaencoder.h"

using namespace mixtest;

namespace {

// A source node delivering 0, 1, 2, ... and recording what it was asked.
struct COUNTER {
    // Must stay the first member, because counterprocess casts the node pointer back to a COUNTER.
    SFILTERNODE node;
    int32_t next;
    std::vector<int32_t> *asked;
};

// Delivers the full number of frames and has no end, so an end seen in a test comes from the node
// after it.
int32_t counterprocess(SFILTERNODE *n, int32_t frames, float *, float *out, int32_t) {
    COUNTER *c = reinterpret_cast<COUNTER *>(n);
    c->asked->push_back(frames);
    for (int32_t i = 0; i < frames; i++) out[i] = static_cast<float>(c->next++);
    return frames;
}

// Holds pointers into itself (head and source.asked), so it has to stay where it was built and
// must not be copied.
struct Chain {
    std::vector<int32_t> asked;
    COUNTER source = {};
    RSFSTATE rs = {};
    // Owned by the chain once a test has set it, and freed in the destructor; tests without a time
    // stretcher leave it null.
    TIMESTRETCHSTATE *ts = nullptr;
    SFILTERNODE *head = nullptr;
    alignas(16) float a[2048], b[2048];
    explicit Chain(int32_t ratio) {
        source.node.process = counterprocess;
        source.node.priority = 240;
        source.asked = &asked;
        SFILTER_add(&head, &source.node);
        // Set before SFILTER_add, which sorts by priority. The gap up to 240 leaves room for a
        // time stretcher at 200.
        rs.node.priority = 160;
        SFILTER_rsfinit(&rs.node, 0, 0);
        SFILTER_rsfsetpitch(&rs.node, ratio);
        SFILTER_add(&head, &rs.node);
    }
    ~Chain() { delete ts; }
    // Calls only the output end; each node pulls the input it needs from the one behind it.
    int32_t run(int32_t frames) { return head->process(head, frames, a, b, 0); }
};

}  // namespace

TEST(Resampler, AtUnityTheOutputIsTheInputWithoutDelay) {
    Chain c(65536);
    for (int32_t call = 0; call < 3; call++) {
        ASSERT_EQ(c.run(512), 512);
        for (int32_t i = 0; i < 512; i++) ASSERT_EQ(c.b[i], static_cast<float>(call * 512 + i)) << call << " " << i;
    }
    // The first pull takes 4 extra frames as look-ahead. They stay in the resampler, so later
    // pulls match the output length.
    EXPECT_EQ(c.asked, (std::vector<int32_t>{516, 512, 512}));
}

TEST(Resampler, PullCountsAndPhaseCarryAcrossSlices) {
    Chain c(0x18000);
    ASSERT_EQ(c.run(512), 512);
    EXPECT_EQ(c.rs.phase, 0u);
    ASSERT_EQ(c.run(512), 512);
    // 512 frames at 1.5 use 768 source frames, with the 4 of look-ahead added to the first pull
    // only.
    EXPECT_EQ(c.asked, (std::vector<int32_t>{772, 768}));
    // The source positions go on in steps of 1.5 across the slice border.
    for (int32_t j = 0; j < 512; j++) ASSERT_EQ(c.b[j], static_cast<float>(768 + j * 1.5)) << j;

    // A fractional ratio carries its phase: 3 slices of 0x14000 (1.25).
    Chain d(0x14000);
    float expect = 0.0f;
    for (int32_t call = 0; call < 3; call++) {
        ASSERT_EQ(d.run(16), 16);
        // Steps of 1.25 are exact in a float, so the running sum can be compared without
        // tolerance.
        for (int32_t j = 0; j < 16; j++, expect += 1.25f) ASSERT_EQ(d.b[j], expect) << call << " " << j;
    }
    // 16 frames at 1.25 use 20 source frames, plus 4 the first time.
    EXPECT_EQ(d.asked, (std::vector<int32_t>{24, 20, 20}));
}

namespace {
std::vector<uint8_t> stretchdata(int32_t h, uint32_t frames, int32_t segments, uint8_t offset) {
    // Layout: a zero byte, half the segment length, the frame count with its high byte first, then
    // one splice offset per segment. 4096 frames are stored as 0, 0, 16, 0.
    std::vector<uint8_t> d = {0, static_cast<uint8_t>(h), static_cast<uint8_t>(frames >> 24),
                              static_cast<uint8_t>(frames >> 16), static_cast<uint8_t>(frames >> 8),
                              static_cast<uint8_t>(frames)};
    d.insert(d.end(), static_cast<size_t>(segments), offset);
    return d;
}
}  // namespace

TEST(TimeStretch, UnityPassesThroughAndRatiosAreClamped) {
    const std::vector<uint8_t> data = stretchdata(32, 4096, 64, 10);
    Chain c(65536);
    TIMESTRETCHSTATE *ts = new TIMESTRETCHSTATE{};
    // Handed over at once, so that the chain frees it even if a later ASSERT leaves the test.
    c.ts = ts;
    ts->node.priority = 200;
    SFILTER_timestretchinit(&ts->node, data.data(), static_cast<uint32_t>(data.size()), -1);
    SFILTER_add(&c.head, &ts->node);
    EXPECT_EQ(ts->n, 64);
    EXPECT_EQ(ts->remaining, 4096);
    // Plays 2,048 of the 4,096 frames, so the end of the sound does not come into it.
    for (int32_t call = 0; call < 4; call++) {
        ASSERT_EQ(c.run(512), 512);
        for (int32_t i = 0; i < 512; i++) ASSERT_EQ(c.b[i], static_cast<float>(call * 512 + i)) << i;
        EXPECT_EQ(ts->error, 0.0f);
    }
    // The value is divided by 4096: 1024 asks for 0.25 and is raised to 0.5, 12288 asks for 3.0
    // and is cut to 2.0, and 6144 gives 1.5.
    for (const auto &[value, ratio] : {std::pair{1024, 0.5f}, {12288, 2.0f}, {6144, 1.5f}}) {
        SFILTER_timestretchsetratio(&ts->node, value);
        EXPECT_EQ(ts->ratio, ratio);
    }
}

TEST(TimeStretch, SplicesFollowTheLengthError) {
    // N = 8, splice lag p = 2 + 4 = 6.  At 1.5: e_keep = 8 - 12 = -4 and
    // e_repeat = 14 - 12 = 2, so the first segment repeats (error 2); then
    // e_keep = -2, e_repeat = 4: keep (error -2); then repeat again (error 0).
    const std::vector<uint8_t> data = stretchdata(4, 64, 16, 2);
    Chain c(65536);
    TIMESTRETCHSTATE *ts = new TIMESTRETCHSTATE{};
    c.ts = ts;
    ts->node.priority = 200;
    SFILTER_timestretchinit(&ts->node, data.data(), static_cast<uint32_t>(data.size()), -1);
    SFILTER_add(&c.head, &ts->node);
    SFILTER_timestretchsetratio(&ts->node, 6144);
    // The resampler pulls 32 + 4 = 36 frames, which is exactly the three segments: 14 repeated, 8
    // kept and 14 repeated. A fourth would change the error checked below.
    ASSERT_EQ(c.run(32), 32);
    // Repeat: A[0..5], then A[i + 6] faded out against A[i] faded in.
    std::vector<float> want;
    for (int32_t i = 0; i < 6; i++) want.push_back(static_cast<float>(i));
    float w = 1.0f;
    // The old part's weight falls from 1 to 0.125 in eight steps. At i = 4 both weigh 0.5, which
    // mixes 10 and 4 into 7.
    for (int32_t i = 0; i < 8; i++, w -= 0.125f) want.push_back(w * static_cast<float>(i + 6) + (1.0f - w) * static_cast<float>(i));
    for (int32_t i = 8; i < 16; i++) want.push_back(static_cast<float>(i));  // keep
    for (int32_t i = 16; i < 22; i++) want.push_back(static_cast<float>(i));  // repeat again
    // want has 28 values; the last 4 frames of the run belong to the third segment's cross-fade
    // and are not compared.
    for (size_t i = 0; i < want.size() && i < 32; i++) ASSERT_FLOAT_EQ(c.b[i], want[i]) << i;
    EXPECT_EQ(ts->error, 0.0f);
    // Cutting at 0.5 plays the sound in about half the frames.
    const std::vector<uint8_t> data2 = stretchdata(4, 2048, 256, 2);
    Chain d(65536);
    TIMESTRETCHSTATE *t2 = new TIMESTRETCHSTATE{};
    d.ts = t2;
    t2->node.priority = 200;
    SFILTER_timestretchinit(&t2->node, data2.data(), static_cast<uint32_t>(data2.size()), -1);
    SFILTER_add(&d.head, &t2->node);
    SFILTER_timestretchsetratio(&t2->node, 2048);
    int32_t out = 0;
    // The limit on out ends the loop even if the sound never finishes.
    while (t2->remaining > 0 && out < 4096) {
        ASSERT_EQ(d.run(64), 64);
        out += 64;
    }
    EXPECT_NEAR(out, 1024 + 10 * 16, 10 * 16 + 64);

    // Splice offsets beyond the segment, and fewer of them than the sound
    // needs, keep every lag inside the segment and every read inside the data.
    for (const int32_t value : {2048, 8192}) {
        SCOPED_TRACE(value);
        // 4,096 frames in segments of 8 would need 512 offsets; there are 3, and each is far
        // larger than a segment.
        const std::vector<uint8_t> bad = stretchdata(4, 4096, 3, 255);
        Chain e(65536);
        TIMESTRETCHSTATE *t3 = new TIMESTRETCHSTATE{};
        e.ts = t3;
        t3->node.priority = 200;
        SFILTER_timestretchinit(&t3->node, bad.data(), static_cast<uint32_t>(bad.size()), -1);
        SFILTER_add(&e.head, &t3->node);
        SFILTER_timestretchsetratio(&t3->node, value);
        for (int32_t i = 0; i < 40 && t3->remaining > 0; i++) {
            ASSERT_EQ(e.run(64), 64);
            // The source counts up from 0, so a value outside this range was not read from the
            // sound. A NaN fails both comparisons and is caught too.
            for (int32_t j = 0; j < 64; j++) ASSERT_TRUE(e.b[j] >= 0.0f && e.b[j] < 4200.0f) << e.b[j];
        }
    }
}

TEST_F(Mixer, AResampledZvxaSineStaysCleanAcrossSlices) {
    // 440 Hz at 48 kHz played at 1.2345: 543.18 Hz out.
    const int32_t rate = 48000, length = 48000;
    std::vector<int16_t> s(static_cast<size_t>(length));
    for (int32_t i = 0; i < length; i++)
        s[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(12000.0 * std::sin(2.0 * M_PI * 440.0 * i / rate)));
    const std::vector<uint8_t> data = ZVXA_encode(s.data(), s.size());
    // The loop holds a whole number of periods (22 of 109.09 frames), so
    // it has no seam of its own.
    const int32_t loopframes = 2400;
    ASSERT_EQ(MIX_playinit(0, 10, 1, data.data(), 0, nullptr, 1, length, 0, loopframes - 1,
                           static_cast<uint32_t>(data.size()), 0, 0), 0);
    // 1.2345 becomes 80904 in 16.16 fixed point.
    MIX_setpitch(0, static_cast<int32_t>(std::lround(1.2345 * 65536)));
    SNDMIX_setdrygain(0, 0, 1.0f);
    SNDMIX_setdrygain(0, 1, 1.0f);
    MIX_play(0);
    const int32_t frames = 10 * rate;
    // Whole slices: the last one runs past the 10 s.
    std::vector<int16_t> l(static_cast<size_t>(frames + 512)), r(l.size());
    // 480,000 frames are 937.5 slices, so 938 are rendered and 256 frames go past the ten seconds.
    // The extra 512 samples in the vectors take them up.
    for (int32_t at = 0; at < frames; at += 512) {
        int16_t *planes[2] = {l.data() + at, r.data() + at};
        MIX_audio(planes, 512);
    }
    if (const char *path = std::getenv("QURO_WAV")) {
        FILE *f = std::fopen(path, "wb");
        if (f) {
            const uint32_t bytes = static_cast<uint32_t>(frames) * 4;
            auto w32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
            auto w16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
            std::fwrite("RIFF", 1, 4, f);
            w32(36 + bytes);
            std::fwrite("WAVEfmt ", 1, 8, f);
            w32(16); w16(1); w16(2); w32(rate); w32(rate * 4); w16(4); w16(16);
            std::fwrite("data", 1, 4, f);
            w32(bytes);
            for (int32_t i = 0; i < frames; i++) {
                w16(static_cast<uint16_t>(l[static_cast<size_t>(i)]));
                w16(static_cast<uint16_t>(r[static_cast<size_t>(i)]));
            }
            std::fclose(f);
        }
    }
    // Frequency from the zero crossings after the first slice.
    int32_t crossings = 0, first = -1, last = -1;
    // Counts rising crossings only, one per period. Between the first and the last lie crossings -
    // 1 periods, so being a frame off at either end shifts the result by about a thousandth of a
    // hertz.
    for (int32_t i = 513; i < frames; i++)
        if (l[static_cast<size_t>(i - 1)] < 0 && l[static_cast<size_t>(i)] >= 0) {
            if (first < 0) first = i;
            last = i;
            crossings++;
        }
    const double f0 = static_cast<double>(crossings - 1) * rate / (last - first);
    EXPECT_NEAR(f0, 440.0 * 1.2345, 0.5);
    // Distortion: the power at harmonics 2..5 against the fundamental.
    auto power = [&](double hz) {
        double re = 0.0, im = 0.0;
        for (int32_t i = rate; i < frames; i++) {
            const double ph = 2.0 * M_PI * hz * i / rate;
            re += l[static_cast<size_t>(i)] * std::cos(ph);
            im += l[static_cast<size_t>(i)] * std::sin(ph);
        }
        return re * re + im * im;
    };
    // Uses the measured frequency: over nine seconds the correlation is so narrow that an error of
    // about 0.1 Hz would lose most of the power.
    const double fundamental = power(f0);
    double harmonics = 0.0;
    for (int32_t k = 2; k <= 5; k++) harmonics += power(f0 * k);
    // The square root turns the power ratio into an amplitude ratio, so the limit is 1 % of the
    // fundamental.
    EXPECT_LT(std::sqrt(harmonics / fundamental), 0.01);
    // No clicks at slice borders: the second difference there is no larger
    // than anywhere in the signal.
    double inside = 0.0, border = 0.0;
    for (int32_t i = 1024; i + 1 < frames; i++) {
        // For this sine the second difference stays near 61 at most (12000 times the squared phase
        // step of 0.0711), so a click would stand out clearly.
        const double d2 = std::fabs(l[static_cast<size_t>(i + 1)] - 2.0 * l[static_cast<size_t>(i)] + l[static_cast<size_t>(i - 1)]);
        // Centred on the last or the first frame of a slice, the three samples reach across the
        // border.
        if (i % 512 == 0 || i % 512 == 511) border = std::max(border, d2);
        else inside = std::max(inside, d2);
    }
    // The margin of 1 allows for the conversion of the samples to whole numbers.
    EXPECT_LE(border, inside + 1.0);
}
