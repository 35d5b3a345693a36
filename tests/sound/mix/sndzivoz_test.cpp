/*
 * Checks the speech decoder from single bits up to queued packets. The zivoz writer turns Frame
 * descriptions into bytes, decodeall runs initmut once and decodemut per frame, and the results
 * are compared with references worked out here: hand-packed bits, a lattice in double precision
 * and an interpolation formula. The voice and packet tests then take decodeall's output as their
 * own reference, so a decoder fault should be looked for in the earlier tests first. A frame is
 * 432 samples in four subframes of 108.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "sound/cmn/sndpktplay.h"
#include "sound/cmn/sndvoice.h"
#include "sound/mix/sndzivoz.h"
#include "tests/sound/cmn/sndfixture.h"
#include "tests/sound/mix/mixfixture.h"
#include "tools/lib/zivozwriter.h"

namespace {

using zivoz::Frame;
using zivoz::Header;

// Decodes every frame of a stream in one go.
std::vector<float> decodeall(const std::vector<uint8_t> &bytes, int32_t frames, UTALKSTATE *s) {
    // Set up once per stream: the frames depend on each other through the state, so decodemut must
    // run in order from frame 0. The caller keeps s and can look at the coefficients, history and
    // exhausted flag as the last frame left them.
    initmut(bytes.data(), static_cast<uint32_t>(bytes.size()), s);
    std::vector<float> out;
    for (int32_t f = 0; f < frames; f++) {
        decodemut(s);
        out.insert(out.end(), s->frame, s->frame + ZIVOZ_FRAME);
    }
    return out;
}

// A frame with one set of codes: coefficient i takes table entry idx[i].
Frame withcodes(const std::array<uint32_t, 12> &idx) {
    Frame f = zivoz::silentframe();
    // Codes 4 to 11 are stored less 16, so their table entries must be at least 16 or the unsigned
    // subtraction wraps: entry 38 is stored as 22, while entry 52 for coefficient 0 is stored as
    // it is.
    for (int32_t i = 0; i < 12; i++) f.codes[i] = i < 4 ? idx[i] : idx[i] - 16;
    return f;
}

const std::array<uint32_t, 12> CODES = {52, 20, 40, 28, 38, 22, 35, 30, 44, 18, 33, 27};

}  // namespace

TEST(Zivoz, TheStreamIsReadLeastSignificantBitFirst) {
    // Header t = 5, a = 3, r = 10 packed by hand: bit 0 unused, bits 1-4 t,
    // 5-8 a, 9-14 r.
    const uint8_t head[2] = {0x6A, 0x14};
    UTALKSTATE s;
    initmut(head, 2, &s);
    EXPECT_EQ(s.threshold, 27);
    EXPECT_FLOAT_EQ(s.gain[0], 32.0f);
    EXPECT_FLOAT_EQ(s.gain[1], 32.0f * 1.05f);
    // The header takes 15 of the 16 bits, so reading it must not count as running out.
    EXPECT_FALSE(s.exhausted);
    // The writer packs the same way.
    zivoz::BitWriter w;
    zivoz::putheader(w, {5, 3, 10});
    EXPECT_EQ(w.bytes(), std::vector<uint8_t>({0x6A, 0x14}));
    // The coefficient table mirrors around entry 32.
    for (int32_t j = 1; j < 32; j++) EXPECT_EQ(coeff_table[32 + j], -coeff_table[32 - j]) << j;
    EXPECT_NEAR(coeff_table[20], -12.0 * 13.0 / 252.0, 1e-6);
}

TEST(Zivoz, SilenceAndTheImpulseResponseOfTheLattice) {
    // Frame 0 silent, reaching the codes; frame 1 the same codes (so the
    // coefficients hold still) with one pulse of +2 at sample 0.
    Frame quiet = withcodes(CODES), pulse = withcodes(CODES);
    pulse.sub[0].pulses[0] = 2;
    UTALKSTATE s;
    const std::vector<float> out = decodeall(zivoz::stream(Header{}, {quiet, pulse}), 2, &s);
    for (int32_t n = 0; n < ZIVOZ_FRAME; n++) ASSERT_EQ(out[n], 0.0f) << n;
    for (int32_t i = 0; i < 12; i++) EXPECT_EQ(s.k[i], coeff_table[CODES[i]]) << i;

    // The all-pole lattice in double precision: f_m = f_m+1 - k_m+1 b_m(n-1),
    // b_m+1(n) = k_m+1 f_m + b_m(n-1).
    double k[12], b[13] = {};
    for (int32_t i = 0; i < 12; i++) k[i] = coeff_table[CODES[i]];
    for (int32_t n = 0; n < ZIVOZ_FRAME; n++) {
        double f[13];
        f[12] = n == 0 ? 2.0 * 8.0 : 0.0;  // pulse x gain table base 8
        for (int32_t m = 11; m >= 0; m--) f[m] = f[m + 1] - k[m] * b[m];
        // The new row is built apart because every step reads the previous sample's b: written in
        // place, element m + 1 would be overwritten just before the next m needs it.
        double nb[13];
        nb[0] = f[0];
        for (int32_t m = 0; m < 12; m++) nb[m + 1] = k[m] * f[m] + b[m];
        std::memcpy(b, nb, sizeof(b));
        // The tolerance covers float rounding carried round the feedback. At n = 0 all of b is
        // still zero, so the pulse passes straight through as 16.
        ASSERT_NEAR(out[ZIVOZ_FRAME + n], f[0], 1e-3) << n;
    }
    // Shows that the filter really rings after the pulse, so the comparison above is not just
    // zeros against zeros.
    EXPECT_NE(out[ZIVOZ_FRAME + 5], 0.0f);
}

TEST(Zivoz, TheLongTermPredictorReadsOneLagBack) {
    // The predictor reaches back 108 samples plus the lag code, so never into the subframe being
    // built. With code 5 the pulse at sample 0 returns at samples 113, 226 and 339. After one
    // frame the history starts at sample 108, which puts the copies at 5, 118 and 231. Gain code
    // 15 repeats at full size, so each copy is still 16.
    struct Case {
        uint32_t lag;
        int32_t at[3];  // history positions of the copies in subframes 1..3
    } cases[] = {{0, {0, 108, 216}}, {5, {5, 118, 231}}};
    for (const Case &c : cases) {
        Frame f = zivoz::silentframe();
        f.sub[0].pulses[0] = 2;
        for (int32_t sf = 1; sf < 4; sf++) {
            f.sub[sf].lag = c.lag;
            f.sub[sf].ltpgain = 15;
        }
        UTALKSTATE s;
        decodeall(zivoz::stream(Header{}, {f}), 1, &s);
        for (int32_t n = 0; n < ZIVOZ_HISTORY; n++) {
            const bool copy = n == c.at[0] || n == c.at[1] || n == c.at[2];
            ASSERT_EQ(s.history[n], copy ? 16.0f : 0.0f) << "lag " << c.lag << " at " << n;
        }
    }
}

TEST(Zivoz, PulseCodesDecodeAsWritten) {
    std::array<int32_t, 54> wide{};
    const int32_t values[] = {0, 1, -1, 2, -2, 3, -3, 4, -4, 5, -5, 6, -6, 7, -7, 9, -12, 30, 0, -1};
    for (size_t i = 0; i < std::size(values); i++) wide[i] = values[i];
    wide[32] = 1;  // after a run of 12 zeros; zeros again to the end
    std::array<int32_t, 54> twos{};
    for (int32_t i = 0; i < 54; i++) twos[i] = (i % 3 == 0) ? 2 : (i % 5 == 0 ? -2 : 0);
    // With values at both ends, subframe 2 shows at once if subframe 1 took too many or too few
    // bits, and a wrongly read end would upset subframe 3.
    std::array<int32_t, 54> marker{};
    marker[0] = 5;
    marker[53] = -3;
    struct Case {
        const char *name;
        bool full;
        uint32_t grid;
        bool interpolate;
        bool longtail;
        const std::array<int32_t, 54> *p;
    } cases[] = {
        {"full even", true, 0, false, false, &wide},
        {"full odd, long tail", true, 1, false, true, &wide},
        {"full even, long tail", true, 0, false, true, &wide},
        {"full, interpolated", true, 0, true, false, &wide},
        {"sparse odd", false, 1, false, false, &twos},
        {"sparse, interpolated", false, 0, true, false, &twos},
    };
    for (const Case &c : cases) {
        Frame f = zivoz::silentframe(c.full ? 20 : 40);
        for (int32_t sf = 1; sf < 4; sf++) {
            zivoz::Subframe &x = f.sub[sf];
            x.grid = c.grid;
            x.sparse = !c.interpolate;
            x.longtail = c.longtail;
            x.pulses = sf == 2 ? (c.full ? marker : twos) : *c.p;
        }
        UTALKSTATE s;
        decodeall(zivoz::stream(Header{}, {f}), 1, &s);
        // Subframe 0 is left out because the history after one frame begins with subframe 1.
        for (int32_t sf = 1; sf < 4; sf++) {
            const std::array<int32_t, 54> &p = sf == 2 ? (c.full ? marker : twos) : *c.p;
            double cc[108] = {};
            // The 54 pulses sit on every second sample, and grid chooses the even or the odd ones.
            for (int32_t j = 0; j < 54; j++) cc[c.grid + 2 * j] = p[j];
            if (c.interpolate) {
                const auto at = [&cc](int32_t n) { return n >= 0 && n < 108 ? cc[n] : 0.0; };
                // Fills the samples between the pulses. The neighbours at odd distances are all
                // pulse positions, so filling cc in place never reads a filled value, and those
                // outside the subframe count as zero. For wide on grid 0, sample 1 is 0.59738594 *
                // 1 + 0.11459156 * 1 + 0.01803268 * 2 = 0.748, or about 2.992 after the gain of 4.
                for (int32_t n = 1 - static_cast<int32_t>(c.grid); n < 108; n += 2)
                    cc[n] = 0.59738594 * (at(n - 1) + at(n + 1)) - 0.11459156 * (at(n - 3) + at(n + 3)) +
                            0.01803268 * (at(n - 5) + at(n + 5));
            }
            const double gain = c.interpolate ? 4.0 : 8.0;
            for (int32_t n = 0; n < 108; n++)
                ASSERT_NEAR(s.history[(sf - 1) * 108 + n], gain * cc[n], 1e-4) << c.name << " subframe " << sf << " " << n;
        }
        EXPECT_FALSE(s.exhausted) << c.name;
    }
}

TEST(Zivoz, AStreamThatRunsOutDecodesSilence) {
    Frame loud = withcodes(CODES);
    for (zivoz::Subframe &x : loud.sub)
        for (int32_t j = 0; j < 54; j += 4) x.pulses[j] = 2;
    std::vector<uint8_t> bytes = zivoz::stream(Header{}, {loud, loud});
    const size_t whole = bytes.size();
    bytes.resize(whole * 3 / 4);  // cut inside the second frame
    // Asks for the spare capacity to be dropped, so that a read past the cut is more likely to
    // leave the allocation and be caught by a memory checker.
    bytes.shrink_to_fit();
    UTALKSTATE s;
    const std::vector<float> out = decodeall(bytes, 3, &s);
    EXPECT_TRUE(s.exhausted);
    float first = 0.0f;
    for (int32_t n = 0; n < ZIVOZ_FRAME; n++) first = std::max(first, std::fabs(out[n]));
    // The first frame must be audible, or the silence checked next would prove nothing.
    EXPECT_GT(first, 1.0f);
    // The end of the cut frame and the frame after it are silent.
    for (int32_t n = 2 * ZIVOZ_FRAME - 108; n < 3 * ZIVOZ_FRAME; n++) ASSERT_EQ(out[n], 0.0f) << n;
}

namespace {

class ZivozVoice : public mixtest::Mixer {};

std::vector<Frame> speechlike(int32_t count) {
    std::vector<Frame> frames;
    uint32_t seed = 12345;
    // The fixed seed makes every run build the same frames. The upper 16 bits are used because the
    // low bits of such a generator repeat quickly; adding or moving a call changes all values
    // after it.
    const auto next = [&seed]() { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int32_t f = 0; f < count; f++) {
        std::array<uint32_t, 12> idx;
        // Entries run from 22 to 41, which keeps to the minimum of 16 that withcodes needs from
        // coefficient 4 on.
        for (int32_t i = 0; i < 12; i++) idx[i] = 22 + next() % 20;
        Frame fr = withcodes(idx);
        for (zivoz::Subframe &x : fr.sub) {
            x.lag = next() % 40;
            x.ltpgain = next() % 12;
            x.gainindex = next() % 16;
            x.grid = next() & 1;
            x.sparse = next() & 1;
            for (int32_t &p : x.pulses) p = (next() % 7 == 0) ? ((next() & 1) ? 2 : -2) : 0;
        }
        frames.push_back(fr);
    }
    return frames;
}

}  // namespace

TEST_F(ZivozVoice, TheOneShotUnpackerPlaysItsLengthThenEnds) {
    const std::vector<uint8_t> data = zivoz::stream(Header{}, speechlike(2));
    UTALKSTATE ref;
    const std::vector<float> want = decodeall(data, 2, &ref);
    ASSERT_EQ(MIX_playinit(0, ZIVOZ_FORMAT, 1, data.data(), 0, nullptr, 1, 500, 0, 0,
                           static_cast<uint32_t>(data.size()), 0, 0), 0);
    SFILTERNODE *u = MIXI_voice(0)->unpacker;
    ASSERT_NE(u, nullptr);
    std::vector<float> in(512), out(512, 7.0f);
    EXPECT_EQ(u->process(u, 320, in.data(), out.data(), 0), 1);
    for (int32_t n = 0; n < 320; n++) ASSERT_EQ(out[n], want[n]) << n;
    EXPECT_EQ(MIX_getframe(0), 320);
    // The request covers samples 320 to 639 and so crosses the frame boundary at 432. Only 180
    // samples remain of the 500; the other 140 must be written as zeros, since out still holds the
    // first request's samples there.
    EXPECT_EQ(u->process(u, 320, in.data(), out.data(), 0), 1);
    for (int32_t n = 0; n < 180; n++) ASSERT_EQ(out[n], want[320 + n]) << n;
    for (int32_t n = 180; n < 320; n++) ASSERT_EQ(out[n], 0.0f) << n;
    EXPECT_EQ(u->process(u, 320, in.data(), out.data(), 0), -1);
    // Heard through the mixer: two seconds of a voiced sound at 24 kHz, a
    // pulse repeated by the long-term predictor every 160 samples (150 Hz)
    // through one set of reflection coefficients.
    if (const char *path = std::getenv("QURO_SPEECHWAV")) {
        // Coefficient 1 strongly negative: a low-pass, vowel-like filter.
        std::vector<Frame> voiced(112, withcodes({8, 44, 24, 36, 30, 34, 28, 33, 31, 32, 30, 33}));
        for (Frame &f : voiced)
            for (zivoz::Subframe &x : f.sub) {
                // 108 + 52 gives the 160-sample period; with gain code 15 the single pulse set
                // below keeps repeating without fading.
                x.lag = 52;
                x.ltpgain = 15;
                x.gainindex = 40;
            }
        voiced[0].sub[0].pulses[0] = 2;
        const std::vector<uint8_t> talk = zivoz::stream(Header{0, 7, 30}, voiced);
        ASSERT_EQ(MIX_playinit(2, ZIVOZ_FORMAT, 1, talk.data(), 0, nullptr, 1, 112 * 432, 0, 0,
                               static_cast<uint32_t>(talk.size()), 0, 0), 0);
        MIX_setpitch(2, 32768);  // a 24 kHz sound on the 48 kHz mixer
        SNDMIX_setdrygain(2, 0, 1.0f);
        SNDMIX_setdrygain(2, 1, 1.0f);
        MIX_play(2);
        std::vector<int16_t> l, r, all;
        // 112 frames are 48,384 samples, or 96,768 at 48 kHz; 190 blocks of 512 make 97,280, just
        // enough to reach the end.
        for (int32_t s = 0; s < 190; s++) {
            render(512, &l, &r);
            all.insert(all.end(), l.begin(), l.begin() + 512);
        }
        mixtest::writewav(path, 48000, all, all);
    }
    // There is no looped speech unpacker.
    ASSERT_EQ(MIX_playinit(1, ZIVOZ_FORMAT, 1, data.data(), 0, nullptr, 1, 500, 0, 100,
                           static_cast<uint32_t>(data.size()), 0, 0), 0);
    EXPECT_EQ(MIXI_voice(1)->unpacker, nullptr);
}

namespace {

class ZivozPackets : public sndtest::Running {
  protected:
    // The player works in this memory, so it belongs to the fixture and outlasts the player, which
    // the test destroys itself.
    alignas(16) uint8_t area[SNDPKT_HEADERBYTES + 8 * SNDPKT_SLOTBYTES];
};

}  // namespace

TEST_F(ZivozPackets, AContinuationPacketCarriesOnTheSameFrame) {
    const int32_t p = SNDPKTPLAY_create(nullptr, nullptr, 0, area, sizeof(area));
    ASSERT_GE(p, 0);
    const SNDSAMPLEFORMAT format = {24000, 1, ZIVOZ_FORMAT};
    SNDSAMPLEATTR attr;
    SND_attrsetdef(&attr);
    // The mixer class matters below, where the voice is looked up among the mixer's own.
    attr.voiceclass = SNDCLASS_MIXER | SNDCLASS_PLAIN;
    SNDPLAYOPTS opts;
    SNDplaysetdef(&opts);
    const int32_t h = SNDPKTPLAY_start(p, &format, &attr, &opts);
    ASSERT_GE(h, 0);
    // Four frames: the first packet holds the bits of frames 0-1 and 600
    // samples, the second (a continuation) frames 2-3 and the other 1,128.
    const std::vector<Frame> frames = speechlike(4);
    const std::vector<uint8_t> one = zivoz::packet(true, Header{}, {frames[0], frames[1]});
    const std::vector<uint8_t> two = zivoz::packet(false, Header{}, {frames[2], frames[3]});
    SNDPACKET a = {}, b = {};
    a.frames = 600;
    a.bytes = static_cast<uint32_t>(one.size());
    a.data[0] = one.data();
    // The samples split at 600, inside frame 1, but the bits split after frame 1, at 864. The last
    // 264 samples of frame 1 are therefore counted in the second packet though their bits came
    // with the first, and the decoder must carry its state across.
    b.frames = 4 * ZIVOZ_FRAME - 600;
    b.bytes = static_cast<uint32_t>(two.size());
    b.data[0] = two.data();
    ASSERT_GE(SNDPKTPLAY_submit(p, &a), 0);
    ASSERT_GE(SNDPKTPLAY_submit(p, &b), 0);

    UTALKSTATE ref;
    const std::vector<float> want = decodeall(zivoz::stream(Header{}, frames), 4, &ref);
    const int32_t head = SNDVOICEI_get(h);
    // Voice numbers count the hardware and I/O-processor voices first, so both counts come off to
    // get the mixer's index.
    SFILTERNODE *u = MIXI_voice(head - sndgs.opts.set.hwvoices - sndgs.opts.set.iopvoices)->unpacker;
    ASSERT_NE(u, nullptr);
    std::vector<float> in(512), out(512);
    std::vector<float> got;
    for (int32_t i = 0; i < 4; i++) {
        const int32_t n = u->process(u, 432, in.data(), out.data(), 0);
        // The second request spans samples 432 to 863 and so passes the packet change at 600; it
        // must still be filled completely.
        ASSERT_EQ(n, 432);
        got.insert(got.end(), out.begin(), out.begin() + n);
    }
    ASSERT_EQ(got.size(), want.size());
    for (size_t n = 0; n < got.size(); n++) ASSERT_EQ(got[n], want[n]) << n;
    // Nothing more queued: nothing taken.
    EXPECT_EQ(u->process(u, 432, in.data(), out.data(), 0), 0);
    SNDPKTPLAY_stop(p);
    SNDPKTPLAY_destroy(p);
}
