// The encoder's signal path: the filter bank against its direct formula,
// the prototypes' band split, the scale-factor rule, and the codes read
// back from the frame against the subband samples they stand for.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/sound/dts/dtsfixture.h"

namespace {

using dtstest::Block;
using dtstest::Encoder;
using dtstest::field;
using dtstest::Pcm;
using dtstest::signedfield;

// Runs the filter bank of one channel over consecutive frames.
struct Bank {
    int32_t length;
    std::vector<float> history;
    Block scratch{DTSI_scratchbytes(480)};
    explicit Bank(int32_t L) : length(L), history(static_cast<size_t>(L - 32), 0.0f) {}
    const DTSSCRATCH &run(const int16_t *samples) {
        auto *s = reinterpret_cast<DTSSCRATCH *>(scratch.at());
        s->work = reinterpret_cast<float *>(s + 1);
        s->prototype = DTSI_prototype(length);
        DTSI_qmf(samples, s, history.data(), length - 32);
        return *s;
    }
};

TEST(DtsSignal, TheFilterBankGivesTheDirectFormulaAndSplitsTheBand) {
    DTSI_setsteps(2);  // all three step sizes
    for (const int32_t L : {256, 384, 512}) {
        const float *h = DTSI_prototype(L);
        // Odd symmetry, largest magnitudes in the middle.
        float top = 0;
        for (int32_t n = 0; n < L; n++) {
            ASSERT_EQ(h[L - 1 - n], -h[n]) << n;
            top = std::fmax(top, std::fabs(h[n]));
        }
        EXPECT_EQ(std::fabs(h[L / 2]), top);
        // The low pass (the block signs unfolded) sums to sqrt(2), and its
        // power falls to half at the band edge (375 Hz) and is shared with
        // the mirror frequency about the edge, so that two neighbouring
        // subbands add up flat (within 0.6 dB) across their edge.
        const auto lowpass = [&](double f) {
            double re = 0, im = 0;
            for (int32_t n = 0; n < L; n++) {
                const double p = (n / 64) % 2 ? h[n] : -h[n], w = 2 * M_PI * f * n / 48000;
                re += p * std::cos(w), im -= p * std::sin(w);
            }
            return std::hypot(re, im);
        };
        EXPECT_NEAR(lowpass(0), std::sqrt(2.0), 1e-5);
        for (const double x : {0.0, 100.0, 200.0, 300.0}) {
            const double a = lowpass(375 - x) / lowpass(0), b = lowpass(375 + x) / lowpass(0);
            EXPECT_NEAR(10 * std::log10(a * a + b * b), 0, 0.6) << x << " Hz from the edge";
        }
        for (int32_t band = 0; band < DTSI_SUBBANDS; band++) {
            SCOPED_TRACE(testing::Message() << L << " taps, tone in subband " << band);
            Bank bank(L);
            const double f = (band + 0.5) * 750;
            std::vector<double> x(static_cast<size_t>(L - 32), 0.0);  // the history, zero at start
            double inband = 0, outband = 0;
            for (int32_t frame = 0; frame < 3; frame++) {
                Pcm pcm;
                pcm.tone(0, f, 12000, 512 * frame);
                for (const int16_t v : pcm.s[0]) x.push_back(v * 256.0);
                const DTSSCRATCH &s = bank.run(pcm.s[0]);
                double largest = 0, error = 0;
                for (int32_t k = 0; k < DTSI_SUBBANDS; k++) {
                    const int32_t bits = DTSI_bits(2, k);
                    const double step = bits == 10 ? 0.010999918 : (bits == 8 ? 0.035000086 : 0.19000006);
                    const double sign = (k % 4 == 0 || k % 4 == 3) ? 1 : -1;
                    for (int32_t t = 0; t < DTSI_SLOTS; t++) {
                        double sum = 0;
                        for (int32_t n = 0; n < L; n++)
                            sum += h[n] * std::sqrt(2.0) * sign *
                                   std::cos((2 * k + 1) * (2 * (n % 64) + 33) * M_PI / 128) *
                                   x[static_cast<size_t>(512 * frame + 32 * t + n)];
                        const double want = sum / step;
                        largest = std::fmax(largest, std::fabs(want));
                        error = std::fmax(error, std::fabs(want - s.subband[k][t]));
                        // Energy of the settled frames, in the scale of the samples.
                        if (frame > 0) (k == band ? inband : outband) += (want * step) * (want * step);
                    }
                }
                EXPECT_LE(error, largest * 2e-5) << "frame " << frame;
            }
            // The tone's own subband carries all but a trace of its energy,
            // at the tone's level (unity gain at the band's centre, which a
            // decoder's synthesis gives back as the tone).
            EXPECT_GT(10 * std::log10(inband / outband), L == 256 ? 40 : 50);
            EXPECT_NEAR(std::sqrt(2 * inband / (2 * DTSI_SLOTS)), 12000 * 256, 12000 * 256 * 0.01);
        }
    }
}

TEST(DtsSignal, ScaleFactorsTakeTheSmallestLevelAboveThePeak) {
    const struct {
        float p;
        int32_t index;
    } table[] = {
        {0, 0},
        {0.5f, 0},
        {0.999f, 0},
        {1.0f, 2},
        {1.5f, 2},
        {2.0f, 6},
        {2.5f, 6},
        {3.0f, 9},
        {3.99f, 9},
        {4.0f, 11},
        {6.5f, 13},
        {6.9f, 14},
        {6.99f, 14},
        {7.0f, 15},
        {8317637.0f, 124},
        // Beyond the last level: index 124, never a level of 0.
        {8317639.0f, 124},
        {1e30f, 124},
        {std::numeric_limits<float>::infinity(), 124},
    };
    for (const auto &c : table) EXPECT_EQ(DTSI_scaleindex(c.p), c.index) << c.p;
    // Everywhere else the index is the first whose level exceeds p; between
    // about 6.88 and 7 it is the second of the two indices of level 7.
    for (double p = 0; p < 8317638; p = p < 16 ? p + 0.01 : p * 1.001) {
        const float f = static_cast<float>(p);
        if (f >= 6.88f && f < 7.0f) continue;
        int32_t want = 0;
        while (want < 124 && static_cast<float>(DTSIrms7bit[want]) <= f) want++;
        ASSERT_EQ(DTSI_scaleindex(f), want) << f;
    }
}

// A full-scale square wave in every channel (the largest peaks a frame can
// carry), or a tone per channel, or silence.
enum Signal { SILENCE, TONES, SQUARE };
Pcm signal(Signal kind, int32_t frame) {
    Pcm pcm;
    for (int32_t c = 0; c < 6; c++)
        for (int32_t n = 0; n < DTS_FRAMESAMPLES; n++) {
            const int64_t at = 512 * frame + n;
            if (kind == TONES)
                pcm.s[c][n] =
                    static_cast<int16_t>(std::lround(6000 * std::sin(2 * M_PI * (300.0 + 2100 * c) * at / 48000) +
                                                     3000 * std::sin(2 * M_PI * 13100.0 * at / 48000)));
            else if (kind == SQUARE)
                pcm.s[c][n] = (at / 48) % 2 ? -32768 : 32767;
        }
    return pcm;
}

TEST(DtsSignal, TheFramesCodesAndScaleFactorsGiveBackTheSubbandSamples) {
    for (const int32_t mode : {1, 2})
        for (const Signal kind : {SILENCE, TONES, SQUARE}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " signal " << kind);
            Encoder enc(mode, 100);
            std::vector<Bank> banks(static_cast<size_t>(enc.channels()), Bank(512));
            const DTSILAYOUT &l = DTSI_layout(mode);
            alignas(16) uint8_t burst[DTS_BURSTBYTES] = {};
            for (int32_t frame = 0; frame < 3; frame++) {
                const Pcm pcm = signal(kind, frame);
                ASSERT_EQ(enc.encode(pcm, burst), 0);
                DTSI_setsteps(mode);
                for (int32_t c = 0; c < enc.channels(); c++) {
                    const DTSSCRATCH &s = banks[static_cast<size_t>(c)].run(pcm.s[c]);
                    int32_t offset = 0;
                    for (int32_t k = 0; k < DTSI_SUBBANDS; k++) {
                        const int32_t index = static_cast<int32_t>(field(burst, l.scales + 7 * (24 * c + k), 7));
                        const int32_t bits = DTSI_bits(mode, k), largest = (1 << (bits - 1)) - 1;
                        ASSERT_LE(index, 124);
                        const double level = DTSIrms7bit[index];
                        for (int32_t t = 0; t < DTSI_SLOTS; t++) {
                            const int32_t code = signedfield(
                                burst, l.audio + (t / 8) * l.subsubbits + c * l.channelbits + offset + (t % 8) * bits,
                                bits);
                            const double sample = s.subband[k][t];
                            if (kind == SILENCE) { ASSERT_EQ(index, 0); }
                            ASSERT_LE(std::abs(code), largest);
                            // Truncated toward zero: same sign, less than one level short.
                            ASSERT_LE(std::fabs(code * level), std::fabs(sample) * (1 + 1e-6)) << k << "/" << t;
                            ASSERT_LT(std::fabs(sample - code * level), level * (1 + 1e-6)) << k << "/" << t;
                        }
                        offset += 8 * bits;
                    }
                }
            }
            // A frame with sound uses the levels: some index well above 0.
            int32_t top = 0;
            for (int32_t i = 0; i < 24 * enc.channels(); i++)
                top = std::max(top, static_cast<int32_t>(field(burst, l.scales + 7 * i, 7)));
            if (kind == SILENCE)
                EXPECT_EQ(top, 0);
            else
                EXPECT_GT(top, 60);
        }
}

}  // namespace
