// Sound streams end to end: images written by the stream writer, read by a
// core chunk stream, played through packet playback and the software mixer
// into the driver stand-in's WAV sink.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <unistd.h>

#include "core/filesys.h"
#include "core/print.h"
#include "core/stream.h"
#include "platform/audio/audio.h"
#include "platform/kernel/kernel.h"
#include "platform/memory/eemap.h"
#include "platform/snddrv/snddrv.h"
#include "sound/cmn/sndpktplay.h"
#include "sound/cmn/sndstrm.h"
#include "sound/cmn/sndvoice.h"
#include "sound/ps2/snddrvlink.h"
#include "tests/core/fakefiledev.h"
#include "tests/sound/cmn/sndfixture.h"
#include "tools/lib/sndstreamwriter.h"
#include "tools/lib/zivozwriter.h"

namespace {

using sndtest::heap;
using sndtest::HEAPBYTES;

// Named after the process: runs of the same case side by side write files of their own.
std::string wavPath() { return testing::TempDir() + "sndstrm_test_" + std::to_string(getpid()) + ".wav"; }
bool nullsink = false;  // long runs write no file
AUDIOSINK *openWav(int32_t rate, int32_t channels) {
    return nullsink ? AUDIO_opennull(rate, channels) : AUDIO_openwav(wavPath().c_str(), rate, channels);
}

std::vector<int16_t> readWav(int32_t *channels) {
    std::vector<int16_t> s;
    FILE *f = std::fopen(wavPath().c_str(), "rb");
    if (!f) return s;
    uint8_t h[44];
    if (std::fread(h, 1, 44, f) == 44) {
        *channels = h[22] | h[23] << 8;
        const uint32_t bytes = h[40] | h[41] << 8 | h[42] << 16 | static_cast<uint32_t>(h[43]) << 24;
        s.resize(bytes / 2);
        if (std::fread(s.data(), 2, s.size(), f) != s.size()) s.clear();
    }
    std::fclose(f);
    return s;
}

// A copy of the image in free main memory above the library's heap, where
// the core stream can measure it.
constexpr size_t ARENA = 1 << 20;
size_t arenaused = 0;
const void *inmain(const std::vector<uint8_t> &b) {
    uint8_t *arena = reinterpret_cast<uint8_t *>(static_cast<uintptr_t>(EEMAP_ramBase())) + 2 * HEAPBYTES;
    if (arenaused + b.size() > ARENA) arenaused = 0;
    uint8_t *p = arena + arenaused;
    std::memcpy(p, b.data(), b.size());
    arenaused += (b.size() + 15) & ~size_t(15);
    return p;
}

class SndStrm : public ::testing::Test {
  protected:
    alignas(64) static inline uint8_t block[256 * 1024];
    SNDPLAYOPTS opts{};
    int32_t h = -1;
    void SetUp() override {
        KERNELENV_start(100);
        SNDSYSOPTS o;
        SNDSYS_getopts(&o);
        o.set.mixrate = 48000;
        o.set.channels = 2;
        SNDSYS_setopts(&o);
        SNDDRV_setsinkopener(openWav);
        ASSERT_EQ(SNDSYSI_init(heap, HEAPBYTES), 0);
        GetThreadId();
        SNDplaysetdef(&opts);
        h = SNDSTRM_create(&opts, 8, 16, block, sizeof(block));
        ASSERT_GE(h, 0);
    }
    void TearDown() override {
        if (h >= 0) SNDSTRM_destroy(h);
        SNDSYS_restore();
        SNDDRV_setsinkopener(nullptr);
        std::remove(wavPath().c_str());
    }
    // One driver frame and a pass of the library's service.
    void step(int32_t frames = 1) {
        for (int32_t i = 0; i < frames; i++) {
            SNDSYS_service();
            VCLOCK_step(SNDDRV_FRAME_CYCLES);
        }
    }
    std::vector<int16_t> stop(int32_t *channels) {
        SNDSTRM_destroy(h);
        h = -1;
        SNDSYS_restore();
        SNDDRV_setsinkopener(nullptr);
        return readWav(channels);
    }
};

std::vector<int16_t> pattern(int32_t n, int32_t seed) {
    std::vector<int16_t> s(static_cast<size_t>(n));
    uint32_t x = static_cast<uint32_t>(seed) * 2654435761u + 1;
    for (int32_t i = 0; i < n; i++) {
        x = x * 1103515245u + 12345u;
        s[static_cast<size_t>(i)] = static_cast<int16_t>(static_cast<int32_t>(x >> 16 & 0x7FFF) - 16384);
    }
    return s;
}

// Where `want` first appears whole in channel c of the interleaved frames
// (each sample within 1), or -1.
int64_t find(const std::vector<int16_t> &wav, int32_t channels, int32_t c, const std::vector<int16_t> &want) {
    const int64_t frames = static_cast<int64_t>(wav.size()) / channels;
    for (int64_t at = 0; at + static_cast<int64_t>(want.size()) <= frames; at++) {
        bool ok = true;
        for (size_t i = 0; i < want.size() && ok; i++)
            ok = std::abs(wav[static_cast<size_t>((at + static_cast<int64_t>(i)) * channels + c)] - want[i]) <= 1;
        if (ok) return at;
    }
    return -1;
}

}  // namespace

TEST(SndStrmRate, DataRatesFollowTheFormat) {
    const struct {
        int32_t format, rate, channels, bytes;
    } cases[] = {{8, 48000, 2, 192000}, {10, 48000, 1, 25500}, {5, 32000, 2, 36500}, {4, 16000, 1, 3187},
                 {14, 48000, 2, 24}, {15, 48000, 2, 16}, {7, 48000, 2, 0}, {99, 48000, 2, 0}};
    for (const auto &c : cases) EXPECT_EQ(SNDSTRMI_datarate(c.format, c.rate, c.channels), c.bytes) << c.format;
}

TEST_F(SndStrm, RequestsCountUpAndAPurgeEmptiesTheChannel) {
    SNDSTREAMWRITER w;
    w.sound({48000, 2, 8}, {pattern(4800, 1), pattern(4800, 2)}, 1200);
    const int32_t a = SNDSTRM_queuemem(h, 0, inmain(w.bytes()), 0);
    const int32_t b = SNDSTRM_queuemem(h, 0, inmain(w.bytes()), 0);
    ASSERT_GT(a, 0);
    EXPECT_EQ(b - a, 256);
    EXPECT_EQ(a & 0xFF, h);
    SNDSTRMSTATUS s{};
    ASSERT_EQ(SNDSTRM_status(h, &s), 0);
    EXPECT_EQ(s.requests, 2);
    EXPECT_EQ(s.firstid, a);
    ASSERT_EQ(SNDSTRM_purge(h), 0);
    ASSERT_EQ(SNDSTRM_status(h, &s), 0);
    EXPECT_EQ(s.requests, 0);
    EXPECT_EQ(s.msqueued, 0);
    SNDSTRMREQSTATUS r{};
    ASSERT_EQ(SNDSTRM_requeststatus(a, &r), 0);
    EXPECT_EQ(r.state, 3);
    EXPECT_EQ(SNDSTRM_status(h + 1, &s), SNDERR_BADHANDLE);
    EXPECT_EQ(SNDSTRM_queuemem(h + 1, 0, inmain(w.bytes()), 0), SNDERR_BADHANDLE);
    for (int32_t i = 0; i < 8; i++) ASSERT_GT(SNDSTRM_queuemem(h, 0, inmain(w.bytes()), 0), 0);
    EXPECT_EQ(SNDSTRM_queuemem(h, 0, inmain(w.bytes()), 0), SNDERR_NOROOM);
    EXPECT_EQ(SNDSTRM_overhead(8, 16) - SNDSTRM_overheadtap(8, 16), STREAM_overhead(10, 1, 1));
    EXPECT_EQ(SNDSTRM_overheadtap(9, 16) - SNDSTRM_overheadtap(8, 16), 40);
    EXPECT_EQ(SNDSTRM_overheadtap(8, 17) - SNDSTRM_overheadtap(8, 16), SNDPKTPLAY_overhead(17) - SNDPKTPLAY_overhead(16));
}

TEST_F(SndStrm, TwoFilesOfOneFormatJoinWithoutAGapInTheRightOrder) {
    const std::vector<int16_t> l1 = pattern(6000, 1), r1 = pattern(6000, 2), l2 = pattern(6000, 3), r2 = pattern(6000, 4);
    SNDSTREAMWRITER a, b;
    a.sound({48000, 2, 8}, {l1, r1}, 1000);
    b.sound({48000, 2, 8}, {l2, r2}, 1000);
    ASSERT_GT(SNDSTRM_queuemem(h, 0, inmain(a.bytes()), 0), 0);
    ASSERT_GT(SNDSTRM_queuemem(h, 0, inmain(b.bytes()), 0), 0);
    int32_t voice = -1;
    bool restarted = false;
    for (int32_t i = 0; i < 60; i++) {
        step();
        const SNDPKTPLAYER *p = SNDPKTPLAYI_player(0);
        if (p && p->voice >= 0) {
            if (voice >= 0 && p->voice != voice) restarted = true;
            voice = p->voice;
        }
    }
    EXPECT_FALSE(restarted);
    SNDSTRMSTATUS s{};
    ASSERT_EQ(SNDSTRM_status(h, &s), 0);
    EXPECT_EQ(s.requests, 0);
    int32_t channels = 0;
    const std::vector<int16_t> wav = stop(&channels);
    ASSERT_EQ(channels, 2);
    std::vector<int16_t> left = l1, right = r1;
    left.insert(left.end(), l2.begin(), l2.end());
    right.insert(right.end(), r2.begin(), r2.end());
    const int64_t at = find(wav, 2, 0, left);
    ASSERT_GE(at, 0);
    EXPECT_EQ(find(wav, 2, 1, right), at);
}

TEST_F(SndStrm, AnotherRateWaitsForTheDrainAndRestartsTheVoice) {
    SNDSTREAMWRITER a, b;
    a.sound({48000, 1, 8}, {pattern(4800, 1)}, 960);
    b.sound({24000, 1, 8}, {pattern(2400, 2)}, 480);
    const int32_t first = SNDSTRM_queuemem(h, 0, inmain(a.bytes()), 0);
    const int32_t second = SNDSTRM_queuemem(h, 0, inmain(b.bytes()), 0);
    std::vector<int32_t> voices;
    bool overlap = false;
    for (int32_t i = 0; i < 80; i++) {
        step();
        SNDSTRMREQSTATUS r1{}, r2{};
        SNDSTRM_requeststatus(first, &r1);
        SNDSTRM_requeststatus(second, &r2);
        if (r1.state == 2 && r2.state == 2) overlap = true;
        const SNDPKTPLAYER *p = SNDPKTPLAYI_player(0);
        if (p && p->voice >= 0 && (voices.empty() || voices.back() != p->voice)) voices.push_back(p->voice);
    }
    EXPECT_FALSE(overlap);
    ASSERT_EQ(voices.size(), 2u);
    SNDSTRMREQSTATUS r{};
    SNDSTRM_requeststatus(second, &r);
    EXPECT_EQ(r.state, 3);
    EXPECT_EQ(SNDPKTPLAYI_player(0)->format.samplerate, 24000);
}

TEST_F(SndStrm, AHeldRequestWaitsUntilReleased) {
    SNDSTREAMWRITER a;
    a.sound({48000, 1, 8}, {pattern(9600, 1)}, 960);
    const int32_t id = SNDSTRM_queuemem(h, -1, inmain(a.bytes()), 0);
    step(10);
    SNDSTRMREQSTATUS r{};
    ASSERT_EQ(SNDSTRM_requeststatus(id, &r), 0);
    EXPECT_EQ(r.msplayed, 0);
    EXPECT_EQ(SNDPKTPLAY_framesoutstanding(0), 0);
    SNDSTRMSTATUS s{};
    SNDSTRM_status(h, &s);
    EXPECT_GT(s.msqueued, 100);  // buffered in the core stream
    ASSERT_EQ(SNDSTRM_modifyhold(id, 100), 0);
    step(10);
    ASSERT_EQ(SNDSTRM_requeststatus(id, &r), 0);
    EXPECT_GT(r.msplayed, 0);
    EXPECT_EQ(SNDSTRM_modifyhold(id + 512, 0), SNDERR_BADHANDLE);
}

TEST_F(SndStrm, BadDataChunksAreReleasedUnreadAndNothingLeaks) {
    const int32_t start = STREAM_buffersize(SNDSTRMI_stream(h)) - STREAM_bufferusage(SNDSTRMI_stream(h));
    SNDSTREAMWRITER w;
    w.header({48000, 1, 8, 960});
    // An offset past the chunk, then frames that overrun it, then a good one.
    auto bad = [](uint32_t frames, uint32_t offset, size_t bytes) {
        std::vector<uint8_t> b;
        for (uint32_t v : {frames, offset})
            for (int32_t i = 0; i < 4; i++) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
        b.resize(8 + bytes);
        return b;
    };
    w.chunk(SNDSTRM_DATAID, bad(10, 4000, 64));
    w.chunk(SNDSTRM_DATAID, bad(1000, 0, 64));
    w.chunk(0x6B6E756Au, std::vector<uint8_t>(32, 7));  // unknown: released unread
    w.data({pattern(960, 5)});
    w.end();
    const int32_t id = SNDSTRM_queuemem(h, 0, inmain(w.bytes()), 0);
    step(30);
    SNDSTRMREQSTATUS r{};
    SNDSTRM_requeststatus(id, &r);
    EXPECT_EQ(r.state, 3);
    EXPECT_EQ(STREAM_buffersize(SNDSTRMI_stream(h)) - STREAM_bufferusage(SNDSTRMI_stream(h)), start);
    int32_t channels = 0;
    const std::vector<int16_t> wav = stop(&channels);
    // The good chunk is heard (mono, so at the centre's gain on both sides).
    int64_t level = 0;
    for (int16_t v : wav) level += std::abs(v);
    EXPECT_GT(level, 960 * 1000);
}

std::string printed;
void capture(int32_t, const char *text) { printed += text; }

// Damaged images, each followed by a good one: the damaged request ends,
// one line names it, and the good one after it plays whole.
TEST_F(SndStrm, ADamagedStreamIsReportedOnceAndSkipped) {
    PRINT_setdevicename(5, "test", capture);
    PRINT_setdevicestate(5, 1);
    SNDSTREAMWRITER good;
    good.sound({48000, 1, 8}, {pattern(2400, 9)}, 600);
    SNDSTREAMWRITER sound;
    sound.sound({48000, 1, 8}, {pattern(4800, 3)}, 600);
    const std::vector<uint8_t> whole = sound.bytes();
    auto put = [](std::vector<uint8_t> b, size_t at, uint32_t v) {
        for (int32_t i = 0; i < 4; i++) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
        return b;
    };
    const size_t firstdata = LE_read32(whole.data() + 4);
    struct Case {
        const char *name;
        std::vector<uint8_t> image;
        int32_t cut;  // bytes given to the core stream, 0: up to the end chunk
        const char *what;
    };
    std::vector<uint8_t> zeroed = whole;
    std::fill(zeroed.begin(), zeroed.begin() + 16, uint8_t{0});
    SNDSTREAMWRITER nochannels;
    nochannels.header({48000, 0, 8, 600}).data({pattern(600, 1)}).end();
    std::vector<uint8_t> baddata = put(whole, firstdata + 12, 100000);            // channel 0 past the chunk
    baddata = put(baddata, firstdata + LE_read32(&whole[firstdata + 4]) + 12, 99999);  // and the next one
    // A header of no sample rate, once taken, started a voice that the next
    // sound's start then lost with its mixer chain.
    SNDSTREAMWRITER norate;
    norate.header({0, 1, 8, 600}).data({pattern(600, 1)}).end();
    const Case cases[] = {
        {"header zeroed", zeroed, 0, "the rest of it is skipped"},
        {"no sample rate", norate.bytes(), 0, "its header cannot be read"},
        {"no channels", nochannels.bytes(), 0, "its header cannot be read"},
        {"two bad data chunks", baddata, 0, "its damaged data chunks are skipped"},
        {"a size past 0xFFFFFF", put(whole, firstdata + 4, 0x1000000), 0, "the rest of it is skipped"},
        {"cut inside a data chunk", whole, static_cast<int32_t>(whole.size() / 2 + 3), "it ends short of its length"},
    };
    STREAMHANDLE core = SNDSTRMI_stream(h);
    for (const Case &c : cases) {
        printed.clear();
        const int32_t blocks = sndgs.pool->count;
        const void *image = inmain(c.image);
        const int32_t bad = c.cut ? SNDSTRM_queuerequestid(h, 0, STREAM_queuemem(core, image, c.cut, SNDSTRM_ENDID))
                                  : SNDSTRM_queuemem(h, 0, image, 0);
        const int32_t next = SNDSTRM_queuemem(h, 0, inmain(good.bytes()), 0);
        ASSERT_GT(bad, 0) << c.name;
        step(40);
        SNDSTRMREQSTATUS r{};
        SNDSTRM_requeststatus(bad, &r);
        EXPECT_EQ(r.state, 3) << c.name;
        SNDSTRM_requeststatus(next, &r);
        EXPECT_EQ(r.state, 3) << c.name;
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << c.name << ": " << printed;
        EXPECT_NE(printed.find("SND: a sound stream in memory is damaged: "), std::string::npos) << c.name << ": " << printed;
        EXPECT_NE(printed.find(c.what), std::string::npos) << c.name << ": " << printed;
        SNDSTRM_purge(h);
        step(2);
        EXPECT_EQ(sndgs.pool->count, blocks) << c.name << ": the library's blocks are not all given back";
    }
    PRINT_setdevicename(5, "", nullptr);
}

// Files read through the file queue from a fake device whose reads finish
// at once: a damaged file queued again and again (a looped track) is named
// once, each other damaged file once as well, and every request still ends.
TEST_F(SndStrm, ADamagedFileIsNamedOnceHoweverOftenItIsQueued) {
    fakedev::reset(fakedev::IMMEDIATE);
    std::vector<uint8_t> files(static_cast<size_t>(FILESYS_overhead(8, 1, 16)));
    ASSERT_EQ(FILESYS_initadr(8, 1, 16, files.data()), 1);
    PRINT_setdevicename(5, "test", capture);
    PRINT_setdevicestate(5, 1);
    SNDSTREAMWRITER good, sound;
    good.sound({48000, 1, 8}, {pattern(2400, 9)}, 600);
    sound.sound({48000, 1, 8}, {pattern(4800, 3)}, 600);
    std::vector<uint8_t> zeroed = sound.bytes(), cut = sound.bytes();
    std::fill(zeroed.begin(), zeroed.begin() + 16, uint8_t{0});
    cut.resize(cut.size() / 2 + 3);
    fakedev::add("loop.str", zeroed);
    fakedev::add("cut.str", cut);
    fakedev::add("good.str", good.bytes());
    // A cut file whose index still names a sound in the half that is gone
    // (requests behind it waited for ever), and a file that is not there.
    fakedev::add("past.str", cut);
    const int32_t gone = static_cast<int32_t>(sound.bytes().size() - 64);

    printed.clear();
    std::vector<int32_t> ids;
    const std::pair<const char *, int32_t> queued[] = {
        {"loop.str", 0},    {"good.str", 0}, {"loop.str", 0}, {"cut.str", 0},     {"past.str", gone},
        {"missing.str", 0}, {"loop.str", 0}, {"good.str", 0}, {"cut.str", 0},     {"past.str", gone}, {"good.str", 0}};
    for (const auto &[name, offset] : queued) {
        ids.push_back(SNDSTRM_queuefile(h, 0, name, offset));
        ASSERT_GT(ids.back(), 0) << name;
        step(30);
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        SNDSTRMREQSTATUS r{};
        SNDSTRM_requeststatus(ids[i], &r);
        EXPECT_EQ(r.state, 3) << queued[i].first << " at " << queued[i].second;
    }
    EXPECT_EQ(printed,
              "SND: loop.str is damaged: the rest of it is skipped\n"
              "SND: cut.str is damaged: it ends short of its length\n"
              "SND: past.str is damaged: it ends before the sound asked for\n");
    PRINT_setdevicename(5, "", nullptr);
    SNDSTRM_purge(h);
    step(2);
    FILESYS_restore();
}

TEST_F(SndStrm, AZvxaStreamCarriesItsHistoryAcrossPackets) {
    // One second of 440 Hz left and 660 Hz right in packets of 10 blocks.
    SNDSTREAMWRITER w;
    w.sound({48000, 2, 10}, {SNDSW_sine(48000, 440, 48000, 12000), SNDSW_sine(48000, 660, 48000, 12000)}, 280);
    const int32_t id = SNDSTRM_queuemem(h, 0, inmain(w.bytes()), 0);
    ASSERT_GT(id, 0);
    step(120);
    SNDSTRMREQSTATUS r{};
    SNDSTRM_requeststatus(id, &r);
    EXPECT_EQ(r.state, 3);
    int32_t channels = 0;
    const std::vector<int16_t> wav = stop(&channels);
    ASSERT_EQ(channels, 2);
    // Crossings upwards and the largest step from one sample to the next:
    // a packet joined with the wrong history would jump.
    for (int32_t c = 0; c < 2; c++) {
        int32_t ups = 0, peak = 0, jump = 0;
        for (size_t i = 2 * 2 + static_cast<size_t>(c); i < wav.size(); i += 2) {
            if (wav[i - 2] < 0 && wav[i] >= 0) ups++;
            peak = std::max(peak, std::abs(static_cast<int32_t>(wav[i])));
            jump = std::max(jump, std::abs(wav[i] - wav[i - 2]));
        }
        SCOPED_TRACE(c);
        EXPECT_NEAR(ups, c == 0 ? 440 : 660, 3);
        EXPECT_NEAR(peak, 12000, 600);
        // A sine of 12000 at f moves at most 2 pi f / 48000 x 12000 a sample
        // (691 at 440 Hz, 1037 at 660 Hz); the coding noise adds a little.
        EXPECT_LT(jump, c == 0 ? 900 : 1350);
    }
}

TEST_F(SndStrm, ASpeechStreamPlaysAcrossItsPackets) {
    // One second of a voiced sound at 24 kHz (a 150 Hz buzz): its first
    // chunk starts the speech stream, the second continues it.
    std::vector<zivoz::Frame> frames(56, zivoz::silentframe(20));
    const uint32_t codes[12] = {8, 44, 24, 36, 14, 18, 12, 17, 15, 16, 14, 17};
    for (zivoz::Frame &f : frames) {
        for (int32_t i = 0; i < 12; i++) f.codes[i] = codes[i];
        for (zivoz::Subframe &x : f.sub) {
            x.lag = 52;
            x.ltpgain = 15;
            x.gainindex = 40;
        }
    }
    frames[0].sub[0].pulses[0] = 2;
    const zivoz::Header head{0, 7, 30};
    const std::vector<zivoz::Frame> first(frames.begin(), frames.begin() + 28), second(frames.begin() + 28, frames.end());
    const auto datachunk = [](const std::vector<uint8_t> &packet, uint32_t samples) {
        std::vector<uint8_t> body(8, 0);
        for (int32_t i = 0; i < 4; i++) body[i] = static_cast<uint8_t>(samples >> (8 * i));
        body.insert(body.end(), packet.begin(), packet.end());
        return body;
    };
    SNDSTREAMWRITER w;
    w.header({24000, 1, 4, 56 * 432});
    w.chunk(0x6C444353u, datachunk(zivoz::packet(true, head, first), 28 * 432));
    w.chunk(0x6C444353u, datachunk(zivoz::packet(false, head, second), 28 * 432));
    w.end();
    const int32_t id = SNDSTRM_queuemem(h, 0, inmain(w.bytes()), 0);
    ASSERT_GT(id, 0);
    step(110);
    SNDSTRMREQSTATUS r{};
    SNDSTRM_requeststatus(id, &r);
    EXPECT_EQ(r.state, 3);
    int32_t channels = 0;
    const std::vector<int16_t> wav = stop(&channels);
    ASSERT_EQ(channels, 2);
    // Find the sound, then: no 20 ms window of its second is silent (the
    // continuation joins without a gap) and it repeats every 320 output
    // samples (160 at 24 kHz).
    size_t start = 0;
    while (start < wav.size() && wav[start] == 0) start++;
    ASSERT_LT(start + 2 * 48000, wav.size());
    for (size_t win = 1; win < 49; win++) {
        int32_t peak = 0;
        for (size_t i = start + 2 * 960 * win; i < start + 2 * 960 * (win + 1); i += 2)
            peak = std::max(peak, std::abs(static_cast<int32_t>(wav[i])));
        EXPECT_GT(peak, 500) << win;
    }
    for (size_t i = start + 2 * 24000; i < start + 2 * 24400; i += 2) ASSERT_NEAR(wav[i], wav[i + 2 * 320], 2) << i;
}

namespace {
class SndStrmSoak : public SndStrm {
  protected:
    void SetUp() override {
        nullsink = true;
        SndStrm::SetUp();
    }
    void TearDown() override {
        SndStrm::TearDown();
        nullsink = false;
    }
};
}  // namespace

TEST_F(SndStrmSoak, TenMinutesOfRandomQueueingLeaveNoGapAndNoLeak) {
    // Four images of one format (stereo 16-bit, left held at 5000, right at
    // -3000), of different lengths and chunk sizes, queued at random so
    // that two to four are in the channel at any time (the playing one and
    // at least one more, queued while the one before still plays).
    std::vector<const void *> images;
    const int32_t lengths[4] = {2400, 7000, 12345, 30000}, chunks[4] = {500, 1024, 2000, 4096};
    for (int32_t i = 0; i < 4; i++) {
        SNDSTREAMWRITER w;
        w.sound({48000, 2, 8}, {std::vector<int16_t>(static_cast<size_t>(lengths[i]), 5000),
                                std::vector<int16_t>(static_cast<size_t>(lengths[i]), -3000)}, chunks[i]);
        images.push_back(inmain(w.bytes()));
    }
    STREAMHANDLE core = SNDSTRMI_stream(h);
    const int32_t freebytes = STREAM_buffersize(core) - STREAM_bufferusage(core);
    uint32_t rng = 12345;
    bool started = false;
    int32_t gaps = 0, queued = 0;
    bool wasjoined = false;
    const int32_t frames = 600 * 48000 / snddrv.framesize;
    for (int32_t f = 0; f < frames; f++) {
        SNDSTRMSTATUS s{};
        SNDSTRM_status(h, &s);
        rng = rng * 1103515245u + 12345u;
        const int32_t want = 2 + static_cast<int32_t>(rng >> 16) % 3;
        if (f < frames - 2000 && s.requests < want) {
            ASSERT_GT(SNDSTRM_queuemem(h, 0, images[(rng >> 8) % 4], 0), 0);
            queued++;
        }
        const bool joined = s.requests >= 2 && wasjoined;
        wasjoined = s.requests >= 2;
        step();
        // The planes are in the speakers' order: the right one first.
        const int16_t *left = snddrv.planes[1], *right = snddrv.planes[0];
        // Once the sound has started (the slice before), every frame plays
        // while a following request waits.
        const bool playing = started;
        if (left[snddrv.framesize - 1] > 4000) started = true;
        if (playing && joined)
            for (int32_t i = 0; i < snddrv.framesize; i++)
                if (left[i] < 4900 || right[i] > -2900) {
                    gaps++;
                    break;
                }
    }
    EXPECT_TRUE(started);
    EXPECT_GT(queued, 1000);
    EXPECT_EQ(gaps, 0);
    SNDSTRMSTATUS s{};
    SNDSTRM_status(h, &s);
    EXPECT_EQ(s.requests, 0);
    EXPECT_EQ(STREAM_buffersize(core) - STREAM_bufferusage(core), freebytes);
    EXPECT_EQ(SNDPKTPLAY_framesoutstanding(0), 0);
}
