#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sound/mix/sndfilter.h"
#include "tests/sound/mix/mixfixture.h"

namespace {

// A source node: a sine of `hz` at 48 kHz (or an impulse at 0 when hz is
// 0), counting its pulls.
struct TESTSOURCE {
    SFILTERNODE node;
    double hz;
    int32_t at;
    int32_t pulls;
    float level;
};

int32_t testsource(SFILTERNODE *n, int32_t frames, float *, float *out, int32_t) {
    TESTSOURCE *s = reinterpret_cast<TESTSOURCE *>(n);
    for (int32_t i = 0; i < frames; i++, s->at++)
        out[i] = s->hz == 0.0 ? (s->at == 0 ? s->level : 0.0f)
                              : static_cast<float>(s->level * std::sin(2.0 * M_PI * s->hz * s->at / 48000.0));
    s->pulls++;
    return frames;
}

struct Chain {
    TESTSOURCE src{};
    std::vector<float> in = std::vector<float>(512), out = std::vector<float>(512);
    explicit Chain(double hz, float level = 10000.0f) {
        src.node.process = testsource;
        src.hz = hz;
        src.level = level;
    }
    // Runs node (fed by the source) for frames frames, `slices` times; the
    // output's peak over the last slice.
    float peak(SFILTERNODE *node, int32_t slices = 8, int32_t frames = 512) {
        node->next = &src.node;
        float p = 0.0f;
        for (int32_t s = 0; s < slices; s++) {
            EXPECT_EQ(node->process(node, frames, in.data(), out.data(), 0), frames);
            if (s == slices - 1)
                for (int32_t i = 0; i < frames; i++) p = std::max(p, std::fabs(out[i]));
        }
        return p;
    }
};

float gainat(SFILTERNODE *node, double hz) {
    Chain c(hz);
    return c.peak(node) / 10000.0f;
}

}  // namespace

TEST(SndFilter, FirDesignsPassAndStopWhereTheyShould) {
    LPFSTATE lp;
    SFILTER_createLPFFIR8(&lp.node);
    const int32_t lpp[2] = {4000 * 256, 48000 * 256};
    SFILTER_modifyLPFFIR8(&lp.node, lpp);
    HPFSTATE hp;
    SFILTER_createHPFFIR8(&hp.node);
    const int32_t hpp[2] = {12000 * 256, 48000 * 256};
    SFILTER_modifyHPFFIR8(&hp.node, hpp);
    BPFSTATE bp;
    SFILTER_createBPFFIR8(&bp.node);
    const int32_t bpp[3] = {6000 * 256, 14000 * 256, 48000 * 256};
    SFILTER_modifyBPFFIR8(&bp.node, bpp);
    struct Case {
        const char *name;
        SFILTERNODE *node;
        double hz;
        float low, high;
    } cases[] = {
        {"low-pass at 100 Hz", &lp.node, 100, 0.99f, 1.01f},  {"low-pass at 20 kHz", &lp.node, 20000, 0.0f, 0.05f},
        {"high-pass at 100 Hz", &hp.node, 100, 0.0f, 0.02f},  {"high-pass at 23.9 kHz", &hp.node, 23900, 0.98f, 1.02f},
        // The band-pass is scaled to unit gain at zero frequency, so its band
        // stands above that.
        {"band-pass at 10 kHz", &bp.node, 10000, 2.0f, 5.0f}, {"band-pass at 100 Hz", &bp.node, 100, 0.99f, 1.01f},
    };
    for (const Case &c : cases) {
        const float g = gainat(c.node, c.hz);
        EXPECT_GE(g, c.low) << c.name;
        EXPECT_LE(g, c.high) << c.name;
    }
    // Normalised: the low-pass taps add up to 1, the high-pass's alternate
    // sum is 1.
    const float *h = lp.fir.h;
    EXPECT_NEAR(h[4] + 2 * (h[0] + h[1] + h[2] + h[3]), 1.0f, 1e-5f);
    const float *k = hp.fir.h;
    EXPECT_NEAR(k[4] + 2 * (-k[3] + k[2] - k[1] + k[0]), 1.0f, 1e-5f);

    // An impulse comes out as the taps, delayed by 4 frames, symmetric.
    Chain imp(0.0, 1.0f);
    LPFSTATE lp2;
    SFILTER_createLPFFIR8(&lp2.node);
    SFILTER_modifyLPFFIR8(&lp2.node, lpp);
    imp.peak(&lp2.node, 1, 16);
    for (int32_t t = 0; t <= 8; t++) EXPECT_FLOAT_EQ(imp.out[t], lp2.fir.h[t <= 4 ? t : 8 - t]) << t;
    for (int32_t t = 9; t < 16; t++) EXPECT_EQ(imp.out[t], 0.0f) << t;
}

TEST(SndFilter, DesignsAreClampedAndGuarded) {
    // A high-pass above 0.4 x rate is designed at 0.4 x rate.
    HPFSTATE a, b;
    SFILTER_createHPFFIR8(&a.node);
    SFILTER_createHPFFIR8(&b.node);
    const int32_t over[2] = {21600 * 256, 48000 * 256}, at[2] = {19200 * 256, 48000 * 256};
    SFILTER_modifyHPFFIR8(&a.node, over);
    SFILTER_modifyHPFFIR8(&b.node, at);
    EXPECT_FLOAT_EQ(a.fir.fc1, 0.8f);
    for (int32_t t = 0; t < 5; t++) EXPECT_EQ(a.fir.h[t], b.fir.h[t]) << t;
    // A band too narrow to normalise keeps its designed taps (no gain
    // blown up by a sum near zero).
    BPFSTATE n;
    SFILTER_createBPFFIR8(&n.node);
    const int32_t narrow[3] = {12000 * 256, 12010 * 256, 48000 * 256};
    SFILTER_modifyBPFFIR8(&n.node, narrow);
    for (int32_t t = 0; t < 5; t++) {
        EXPECT_TRUE(std::isfinite(n.fir.h[t]));
        EXPECT_LT(std::fabs(n.fir.h[t]), 0.01f) << t;
    }
    LPFSTATE z;
    SFILTER_createLPFFIR8(&z.node);
    const int32_t zero[2] = {0, 48000 * 256};
    SFILTER_modifyLPFFIR8(&z.node, zero);
    for (int32_t t = 0; t < 5; t++) EXPECT_EQ(z.fir.h[t], 0.0f);
}

TEST(SndFilter, SimpleNodesGiveExactSamples) {
    // The resonator outside its range passes its input unchanged.
    for (const int32_t hz : {0, 24000, 30000}) {
        RESONSTATE r;
        SFILTER_createRESON(&r.node);
        const int32_t p[4] = {hz * 256, 48000 * 256, 100 * 256, 256};
        SFILTER_modifyRESON(&r.node, p);
        Chain c(440.0);
        c.peak(&r.node, 1, 64);
        for (int32_t i = 0; i < 64; i++)
            ASSERT_EQ(c.out[i], static_cast<float>(10000.0 * std::sin(2.0 * M_PI * 440.0 * i / 48000.0))) << hz;
    }
    // In range it rings at its frequency.
    RESONSTATE r;
    SFILTER_createRESON(&r.node);
    const int32_t rp[4] = {1000 * 256, 48000 * 256, 50 * 256, 256};
    SFILTER_modifyRESON(&r.node, rp);
    EXPECT_GT(gainat(&r.node, 1000.0), 5.0f * gainat(&r.node, 4000.0));

    // Distortion at 1000: t = 976, limits 31791 and -31792, gain 131.
    DISTORTSTATE d;
    SFILTER_distortinit(&d.node);
    SFILTER_distortsetlevel(&d.node, 1000);
    EXPECT_EQ(d.high, 31791);
    EXPECT_EQ(d.low, -31792);
    EXPECT_EQ(d.gain, 131);
    Chain loud(0.0, 32767.0f);
    loud.peak(&d.node, 1, 16);
    EXPECT_FLOAT_EQ(loud.out[0], 31791.0f * 131.0f / 128.0f);
    EXPECT_NEAR(loud.out[0], 32536.0f, 1.0f);
    // Levels past the top keep a positive high limit.
    for (const int32_t level : {33553, 40000, 1 << 30}) {
        SFILTER_distortsetlevel(&d.node, level);
        EXPECT_GT(d.high, 0) << level;
    }
    SFILTER_distortsetlevel(&d.node, -5);
    EXPECT_EQ(d.high, 32767);

    // RC low-pass: factors from 2 x cutoff / rate and the gain.
    LPFRCSTATE rc;
    SFILTER_createLPFRC(&rc.node);
    const int32_t rcp[3] = {6000 * 256, 48000 * 256, 128};
    SFILTER_modifyLPFRC(&rc.node, rcp);
    EXPECT_FLOAT_EQ(rc.a, 0.75f * 0.5f);
    EXPECT_FLOAT_EQ(rc.b, 0.25f * 0.5f);
    AMPLFSTATE amp;
    SFILTER_createAMPLF(&amp.node);
    const int32_t ap[1] = {64};
    SFILTER_modifyAMPLF(&amp.node, ap);
    Chain one(0.0, 100.0f);
    one.peak(&amp.node, 1, 16);
    EXPECT_EQ(one.out[0], 25.0f);
}

class FilterHeap : public mixtest::Mixer {};

TEST_F(FilterHeap, EchoMixerAndSplitterKeepTheirBuffers) {
    // 100 ms at 48 kHz: 16 x the prime at or above 48000 x 6 / 1000.
    ECHOSTATE e;
    SFILTER_createECHO(&e.node);
    const int32_t ep[3] = {127, 48000 * 256, 100 * 256};
    ASSERT_EQ(SFILTER_modifyECHO(&e.node, ep), 0);
    EXPECT_EQ(e.length, 4688);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(e.buffer) % 16, 0u);
    EXPECT_FLOAT_EQ(e.g, 63.0f / 127.0f);
    // An impulse: -g at once, then (1 - g^2) one line later.
    Chain imp(0.0, 1.0f);
    e.node.next = &imp.src.node;
    std::vector<float> all;
    for (int32_t s = 0; s < 10; s++) {
        e.node.process(&e.node, 512, imp.in.data(), imp.out.data(), 0);
        all.insert(all.end(), imp.out.begin(), imp.out.end());
    }
    EXPECT_FLOAT_EQ(all[0], -e.g);
    EXPECT_FLOAT_EQ(all[4688], 1.0f - e.g * e.g);
    for (int32_t i = 1; i < 4688; i++) ASSERT_EQ(all[i], 0.0f) << i;
    SFILTER_echorestore(&e.node);
    EXPECT_EQ(e.buffer, nullptr);

    // The mixer grows its buffer on the first request, keeps it for
    // smaller ones, and adds its inputs.
    MIXERSTATE m;
    SFILTER_createMIX(&m.node);
    Chain a(0.0, 3.0f), b(0.0, 4.0f);
    m.node.next = &a.src.node;
    m.node.input2 = &b.src.node;
    EXPECT_EQ(m.node.process(&m.node, 256, a.in.data(), a.out.data(), 0), 256);
    EXPECT_EQ(a.out[0], 7.0f);
    EXPECT_EQ(m.capacity, 256);
    float *kept = m.buffer;
    m.node.process(&m.node, 128, a.in.data(), a.out.data(), 0);
    EXPECT_EQ(m.buffer, kept);
    EXPECT_EQ(m.capacity, 256);
    m.node.process(&m.node, 512, a.in.data(), a.out.data(), 0);
    EXPECT_EQ(m.capacity, 512);
    SFILTER_mixerrestore(&m.node);

    // The splitter serves two consumers a pull; the third request pulls again.
    SPLITSTATE sp;
    SFILTER_createSPLIT(&sp.node);
    Chain src(440.0);
    sp.node.next = &src.src.node;
    std::vector<float> first(64), second(64);
    sp.node.process(&sp.node, 64, src.in.data(), first.data(), 1);
    sp.node.process(&sp.node, 64, src.in.data(), second.data(), 2);
    EXPECT_EQ(src.src.pulls, 1);
    EXPECT_EQ(first, second);
    sp.node.process(&sp.node, 64, src.in.data(), second.data(), 1);
    EXPECT_EQ(src.src.pulls, 2);
    EXPECT_NE(first, second);
    SFILTER_splitrestore(&sp.node);
}
