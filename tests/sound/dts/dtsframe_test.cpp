// The encoder's frame: the burst preamble, the header and side fields at
// their bit positions, the template kept per output buffer, the refusals,
// the memory it asks for, the LFE fields and the fast scratch.
#include <gtest/gtest.h>

#include "platform/memory/eemap.h"
#include "tests/sound/dts/dtsfixture.h"

namespace {

using dtstest::Block;
using dtstest::Encoder;
using dtstest::field;
using dtstest::Pcm;

// A few frames of tones in every channel (the LFE a slow sine).
Pcm framepcm(int32_t frame) {
    Pcm pcm;
    // Starting at sample 512 * frame makes the tones run on from frame to frame, and the same
    // frame number gives the same samples again, which the tests that compare two runs depend on.
    for (int32_t c = 0; c < 5; c++) pcm.tone(c, 440.0 * (c + 1), 9000, 512 * frame);
    // The sixth input is the LFE. Mode 1 gets it as well and has to ignore it.
    pcm.tone(5, 60, 12000, 512 * frame);
    return pcm;
}

TEST(DtsFrame, TheBurstCarriesItsPreambleAndEveryFixedFieldAtItsPosition) {
    // Positions count from the sync word, as field() adds the preamble itself. Per-channel fields
    // repeat 4 or 5 times, which moves all that follows: VQSUB starts at 111 + 4 * 5 = 131 in mode
    // 1, so channel 3 is at 146, but at 136 in mode 2, so channel 4 is at 156. ABITS has 24
    // subbands of 5 bits a channel: 392 + 3 * 120 + 23 * 5 = 867.
    const struct {
        int32_t mode, pos, width;  // mode 0: both
        uint32_t value;
        const char *name;
    } fields[] = {
        {0, 0, 32, 0x7FFE8001u, "SYNC"},
        {0, 32, 1, 1, "FTYPE"},
        {0, 33, 5, 31, "SHORT"},
        {0, 38, 1, 0, "CPF"},
        {0, 39, 7, 15, "NBLKS"},
        {0, 46, 14, 2012, "FSIZE"},
        {1, 60, 6, 8, "AMODE"},
        {2, 60, 6, 9, "AMODE"},
        {0, 66, 4, 13, "SFREQ"},
        {0, 70, 5, 24, "RATE"},
        {0, 75, 10, 0, "MIX..ASPF"},
        {0, 85, 2, 2, "LFF"},
        {0, 87, 2, 0, "HFLAG, FILTS"},
        {0, 89, 4, 7, "VERNUM"},
        {0, 93, 11, 0, "CHIST..DIALNORM"},
        {0, 104, 4, 0, "SUBFS"},
        {1, 108, 3, 3, "PCHS"},
        {2, 108, 3, 4, "PCHS"},
        {1, 111, 5, 22, "SUBS ch0"},
        {1, 146, 5, 23, "VQSUB ch3"},
        {2, 156, 5, 23, "VQSUB ch4"},
        {1, 171, 3, 6, "SHUFF ch0"},
        {2, 186, 3, 6, "SHUFF ch0"},
        {1, 195, 1, 1, "SEL1 ch0"},
        {1, 288, 3, 7, "SEL10 ch3"},
        {2, 333, 3, 7, "SEL10 ch4"},
        {1, 291, 5, 0x08, "SSC, PSC"},
        {2, 336, 5, 0x08, "SSC, PSC"},
        {1, 392, 5, 13, "ABITS ch0 sb0"},
        {1, 457, 5, 13, "ABITS ch0 sb13"},
        {1, 462, 5, 11, "ABITS ch0 sb14"},
        {1, 867, 5, 11, "ABITS ch3 sb23"},
        {2, 481, 5, 13, "ABITS ch0 sb4"},
        {2, 486, 5, 11, "ABITS ch0 sb5"},
        {2, 531, 5, 8, "ABITS ch0 sb14"},
        {2, 1056, 5, 8, "ABITS ch4 sb23"},
        {1, 296, 24, 0, "PMODE ch0"},
        {1, 1064 - 24, 24, 0, "TMODE ch3"},
        {2, 1301 - 24, 24, 0, "TMODE ch4"},
        {1, 15888, 16, 0xFFFF, "DSYNC"},
        {2, 15973, 16, 0xFFFF, "DSYNC"},
    };
    // The offsets follow from one another. In mode 1 the scales take 4 * 24 * 7 = 672 bits, from
    // 1128 to 1800, then come 64 bits of LFE samples and 8 of LFE scale. Two subsubframes of 4 *
    // 1760 = 7040 bits lead from 1872 to the closing sync at 15952.
    const struct {
        int32_t mode;
        DTSILAYOUT layout;  // from the burst start
    } layouts[] = {
        {1, {1128, 1800, 1864, 1872, 1760, 7040, 15952}},
        {2, {1365, 2205, 2269, 2277, 1376, 6880, 16037}},
    };
    // Four 16-bit words, low byte first: two sync words, the data type 0x000B, and the payload
    // length 0x3EE8 = 16104 bits, which is 2013 bytes.
    static const uint8_t preamble[8] = {0x72, 0xF8, 0x1F, 0x4E, 0x0B, 0x00, 0xE8, 0x3E};
    for (const auto &l : layouts) {
        SCOPED_TRACE(l.mode);
        const DTSILAYOUT &got = DTSI_layout(l.mode);
        // The encoder counts its offsets from the frame, the table above from the burst, hence the
        // preamble on the left.
        EXPECT_EQ(DTSI_PREAMBLEBITS + got.scales, l.layout.scales);
        EXPECT_EQ(DTSI_PREAMBLEBITS + got.lfe, l.layout.lfe);
        EXPECT_EQ(DTSI_PREAMBLEBITS + got.lfescale, l.layout.lfescale);
        EXPECT_EQ(DTSI_PREAMBLEBITS + got.audio, l.layout.audio);
        EXPECT_EQ(got.channelbits, l.layout.channelbits);
        EXPECT_EQ(got.subsubbits, l.layout.subsubbits);
        EXPECT_EQ(DTSI_PREAMBLEBITS + got.dsync, l.layout.dsync);

        Encoder enc(l.mode, 50);
        // Has to start as zeros, or the check behind the frame at the end could not tell an
        // untouched byte from a written one.
        alignas(16) uint8_t burst[DTS_BURSTBYTES] = {};
        ASSERT_EQ(enc.encode(framepcm(0), burst), 0);
        EXPECT_EQ(std::memcmp(burst, preamble, 8), 0);
        for (const auto &f : fields)
            if (f.mode == l.mode || f.mode == 0) { EXPECT_EQ(field(burst, f.pos, f.width), f.value) << f.name; }
        // Nothing behind the 2,013-byte frame (and its odd byte's word) is written.
        for (int32_t i = 8 + 2014; i < DTS_BURSTBYTES; i++) ASSERT_EQ(burst[i], 0) << i;
    }
}

TEST(DtsFrame, TheTemplateIsBuiltOncePerOutputBufferAndTheBurstsAreTheSameEitherWay) {
    for (const int32_t mode : {1, 2}) {
        SCOPED_TRACE(mode);
        std::vector<std::vector<uint8_t>> same;
        {
            // One buffer for all frames, so the header is laid down by the first call only; the
            // bursts kept here are the reference for the second encoder.
            Encoder enc(mode, 80);
            alignas(16) uint8_t burst[DTS_BURSTBYTES] = {};
            for (int32_t f = 0; f < 4; f++) {
                ASSERT_EQ(enc.encode(framepcm(f), burst), 0);
                same.emplace_back(burst, burst + DTS_BURSTBYTES);
            }
            // A header byte spoiled behind the encoder's back stays spoiled
            // while the same buffer comes back: the header is not rewritten.
            burst[20] ^= 0xFF;
            ASSERT_EQ(enc.encode(framepcm(4), burst), 0);
            // Byte 20 of the burst is stream byte 21, frame bits 104 to 111, where SUBFS and PCHS
            // lie. These are the same in each frame, so frame 3 can serve to judge frame 4.
            EXPECT_NE(burst[20], same[3][20]);
        }
        Encoder enc(mode, 80);
        alignas(16) uint8_t a[DTS_BURSTBYTES] = {}, b[DTS_BURSTBYTES] = {};
        for (int32_t f = 0; f < 4; f++) {
            // Even frames go to a and odd ones to b, so each call meets another buffer than the
            // last and has to build the header again.
            uint8_t *out = f % 2 ? b : a;
            // Frame 1 went to b, so frame 2 writes the header in a afresh and the flipped byte
            // must be gone in the comparison.
            if (f == 2) a[20] ^= 0xFF;  // switching buffers rebuilds the header
            ASSERT_EQ(enc.encode(framepcm(f), out), 0);
            EXPECT_EQ(std::vector<uint8_t>(out, out + DTS_BURSTBYTES), same[static_cast<size_t>(f)]) << f;
        }
    }
}

TEST(DtsFrame, BadModesQualitiesAndBuffersAreRefusedBeforeAnythingIsTouched) {
    const struct {
        // Mode 3 with quality 101 gives -2, not -1: the quality is judged before the mode.
        int32_t mode, quality, result;
    } configs[] = {{1, 101, -2}, {2, -1, -2}, {0, 50, -1}, {3, 50, -1}, {3, 101, -2}, {1, 0, 0}, {2, 100, 0}};
    for (const auto &c : configs) {
        SCOPED_TRACE(testing::Message() << c.mode << "/" << c.quality);
        // -5 is no size the query could return, so finding it afterwards shows that a refusal left
        // both outputs alone.
        int32_t persistent = -5, scratch = -5;
        EXPECT_EQ(DTS_querymemsize(c.mode, c.quality, &persistent, &scratch), c.result);
        if (c.result) {
            EXPECT_EQ(persistent, -5);
            // A refused init may not write a byte, so the whole block is checked, padding
            // included.
            Block memory(4096, 0xEE);
            EXPECT_EQ(DTS_init(c.mode, c.quality, memory.at()), c.result);
            for (const uint8_t v : memory.bytes) ASSERT_EQ(v, 0xEE);
        }
    }

    // A refused frame writes nothing and moves no history: the next good
    // frame is the one a run without the refusal gives.
    std::vector<uint8_t> reference;
    {
        // The run without a refusal: frames 0 and 1 in a row, of which the second is kept.
        Encoder enc(2, 40);
        alignas(16) uint8_t burst[DTS_BURSTBYTES] = {};
        ASSERT_EQ(enc.encode(framepcm(0), burst), 0);
        ASSERT_EQ(enc.encode(framepcm(1), burst), 0);
        reference.assign(burst, burst + DTS_BURSTBYTES);
    }
    Encoder enc(2, 40);
    // Two bytes longer than a burst, so that burst + 1 still points to room for a whole one.
    alignas(16) uint8_t burst[DTS_BURSTBYTES + 2] = {};
    ASSERT_EQ(enc.encode(framepcm(0), burst), 0);
    const std::vector<uint8_t> before(burst, burst + DTS_BURSTBYTES);
    Pcm misaligned = framepcm(1), nolfe = framepcm(1);
    alignas(16) static int16_t shifted[DTS_FRAMESAMPLES + 8];
    // One sample past a 16-byte boundary. The 8 spare samples keep a full frame from there inside
    // the array.
    misaligned.p[2] = shifted + 1;
    nolfe.p[5] = nullptr;
    EXPECT_EQ(enc.encode(framepcm(1), burst + 1), -3);  // odd output
    EXPECT_EQ(enc.encode(misaligned, burst), -3);       // third channel off by 2 bytes
    EXPECT_EQ(enc.encode(nolfe, burst), -3);            // no LFE input in mode 2
    EXPECT_EQ(std::vector<uint8_t>(burst, burst + DTS_BURSTBYTES), before);
    ASSERT_EQ(enc.encode(framepcm(1), burst), 0);
    // The second frame depends on the filter history of the first, so a refused call that had
    // taken in any samples would show here.
    EXPECT_EQ(std::vector<uint8_t>(burst, burst + DTS_BURSTBYTES), reference);
}

TEST(DtsFrame, MemoryFollowsTheQualitysPrototypeAndIsNeverOverrun) {
    const struct {
        // Both ends of each quality range: 0 to 33, 34 to 66 and 67 to 100 each have a prototype
        // of their own, with 128 more history samples from one to the next.
        int32_t quality, history;
    } cases[] = {{0, 224}, {33, 224}, {34, 352}, {66, 352}, {67, 480}, {100, 480}};
    for (const int32_t mode : {1, 2}) {
        const int32_t channels = mode == 1 ? 4 : 5;
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " quality " << c.quality);
            int32_t persistent = 0, scratch = 0;
            ASSERT_EQ(DTS_querymemsize(mode, c.quality, &persistent, &scratch), 0);
            // A channel needs 4 bytes for each history sample and 60 more; 168 are shared. Mode 1
            // at quality 0 gives (896 + 60) * 4 + 168 = 3992, mode 2 at quality 100 gives 10068.
            EXPECT_EQ(persistent, (c.history * 4 + 60) * channels + 168);
            EXPECT_EQ(scratch, static_cast<int32_t>(DTSI_scratchbytes(static_cast<uint32_t>(c.history))));
            // Memory of exactly the asked sizes at an odd start, with guard
            // bytes behind each.
            std::vector<uint8_t> memory(static_cast<size_t>(persistent) + 64, 0xC3),
                work(static_cast<size_t>(scratch) + 64, 0x3C);
            ASSERT_EQ(DTS_init(mode, c.quality, memory.data() + 1), 0);
            // Repeats the rounding up to 16 bytes that init does itself, to find the state in the
            // block: an address ending in 1 moves on by 15. The asked size has to cover that loss.
            const DTSSTATE *st = reinterpret_cast<const DTSSTATE *>(
                (reinterpret_cast<uintptr_t>(memory.data() + 1) + 15) & ~uintptr_t{15});
            EXPECT_EQ(st->historylen, c.history);
            alignas(16) uint8_t burst[DTS_BURSTBYTES] = {};
            // Two frames, so that the second one works on histories the first has filled.
            for (int32_t f = 0; f < 2; f++) ASSERT_EQ(DTS_encode(framepcm(f).channels(), burst, work.data() + 3), 0);
            // The memory was handed over from byte 1, so the guard begins at persistent + 1; for
            // the scratch it is + 3 in the same way.
            for (size_t i = static_cast<size_t>(persistent) + 1; i < memory.size(); i++)
                ASSERT_EQ(memory[i], 0xC3) << i;
            for (size_t i = static_cast<size_t>(scratch) + 3; i < work.size(); i++) ASSERT_EQ(work[i], 0x3C) << i;
            // Init clears every history.
            ASSERT_EQ(DTS_init(mode, c.quality, memory.data() + 1), 0);
            // The two frames above left samples in the histories, so zeros here can only come from
            // the second init.
            for (int32_t ch = 0; ch < channels; ch++)
                for (int32_t i = 0; i < c.history; i++) ASSERT_EQ(st->channel[ch]->history[i], 0.0f);
        }
    }
}

TEST(DtsFrame, FourChannelsCarryASilentLfeAndFiveChannelsTheirSixthInput) {
    const DTSILAYOUT &four = DTSI_layout(1), &five = DTSI_layout(2);
    // Mode 1: eight zero samples and index 0 whatever the buffer held.
    for (const uint8_t fill : {0x00, 0xFF}) {
        SCOPED_TRACE(fill);
        Encoder enc(1, 10);
        alignas(16) uint8_t burst[DTS_BURSTBYTES];
        // With 0xFF in the buffer, zeros can be read back only if the encoder writes the silent
        // LFE itself instead of leaving those bits alone.
        std::memset(burst, fill, sizeof burst);
        for (int32_t f = 0; f < 3; f++) ASSERT_EQ(enc.encode(framepcm(f), burst), 0);
        for (int32_t k = 0; k < 8; k++) EXPECT_EQ(field(burst, four.lfe + 8 * k, 8), 0u) << k;
        EXPECT_EQ(field(burst, four.lfescale, 8), 0u);
    }
    // Mode 2: a constant LFE input settles to eight equal samples.
    Encoder enc(2, 10);
    alignas(16) uint8_t burst[DTS_BURSTBYTES] = {};
    Pcm pcm = framepcm(0);
    pcm.fill(5, 8000);
    // 60 frames are 30720 samples of the same input, time enough for the LFE filter to settle on
    // the constant.
    for (int32_t f = 0; f < 60; f++) ASSERT_EQ(enc.encode(pcm, burst), 0);
    const int32_t first = dtstest::signedfield(burst, five.lfe, 8);
    // Keeps the equality below from passing on eight zeros, and wants a code large enough for the
    // level check to be precise.
    EXPECT_GT(first, 20);
    for (int32_t k = 1; k < 8; k++) EXPECT_EQ(dtstest::signedfield(burst, five.lfe + 8 * k, 8), first) << k;
    // The samples are level x code / 28.57 in the 24-bit scale: 8000 x 256.
    const int32_t index = static_cast<int32_t>(field(burst, five.lfescale, 8));
    // The target is 2048000, and 5 percent of it, 102400, is left for the rounding of the code and
    // of the scale index.
    EXPECT_NEAR(first * DTSIrms7bit[index] / 28.571428, 8000.0 * 256, 8000.0 * 256 * 0.05);
}

TEST(DtsFrame, TheScratchpadCopyOfThePrototypeGivesTheSameFrames) {
    // Only a scratch inside the mapped scratchpad counts as fast memory; a
    // heap block is never taken for it, whatever its address.
    Encoder heap(2, 100);
    alignas(16) uint8_t a[DTS_BURSTBYTES] = {}, b[DTS_BURSTBYTES] = {};
    std::vector<std::vector<uint8_t>> frames;
    for (int32_t f = 0; f < 3; f++) {
        ASSERT_EQ(heap.encode(framepcm(f), a), 0);
        // The encoder notes in the scratch itself whether it took it for fast memory, and that is
        // the only outward sign of the path taken.
        EXPECT_EQ(reinterpret_cast<const DTSSCRATCH *>(heap.scratch.at())->fast, 0u);
        frames.emplace_back(a, a + DTS_BURSTBYTES);
    }
    uint8_t *pad = static_cast<uint8_t *>(EEMAP_scratchpad());
    ASSERT_NE(pad, nullptr);
    // The scratch of the longest prototype has to fit, or the encoder would run past the end of
    // the pad.
    ASSERT_LE(static_cast<uint32_t>(heap.scratchbytes), EEMAP_SCRATCHPAD_SIZE);
    // A fresh encoder with the same mode and quality, so both runs start from cleared histories
    // and can differ only in where the scratch lies.
    Encoder fast(2, 100);
    for (int32_t f = 0; f < 3; f++) {
        ASSERT_EQ(DTS_encode(framepcm(f).channels(), b, pad), 0);
        EXPECT_EQ(reinterpret_cast<const DTSSCRATCH *>(pad)->fast, 1u);
        EXPECT_EQ(std::vector<uint8_t>(b, b + DTS_BURSTBYTES), frames[static_cast<size_t>(f)]) << f;
    }
}

}  // namespace
