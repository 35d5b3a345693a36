/*
 * Drives the sound driver from the main-memory side and checks what comes back, mostly sample by
 * sample. The usual path is an initialisation block by RPC, then one tag buffer sent by DMA for
 * each frame with the virtual clock stepped by hand, then a stop call after which the WAV written
 * by the sink is read. The driver answers on two other paths: command packets, collected in a
 * file-level list, and status words it writes into main memory. The main-memory block, the packet
 * list and the WAV path are shared by the whole process, so the fixture sets up the driver, list
 * and path afresh for each test.
 */
#include "platform/snddrv/snddrv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/audio/audio.h"
#include "platform/iop/iop.h"
#include "platform/kernel/kernel.h"
#include "platform/memory/eemap.h"
#include "platform/memory/heap.h"
#include "platform/snddrv/adpcm.h"
#include "tests/support/sndtagbuf.h"
#include "tests/support/tonegen.h"
#include "tools/lib/spuadpcm.h"

namespace {

// Main memory the driver may address: status area, capture buffers and the
// staging copy of each tag buffer.
uint8_t *eeRam() {
    // Allocated once on first use and kept for the whole process, so its contents carry over from
    // test to test. The 64 KiB hold status words from 0, capture buffers from 0x400 (six of 1,024
    // bytes end at 0x1C00) and the staging copy from 0x4000; a new region must keep clear of
    // these.
    static uint8_t *ram = static_cast<uint8_t *>(HEAP_malloc(0x10000));
    return ram;
}
uint8_t *statusArea() { return eeRam(); }
uint8_t *captureArea() { return eeRam() + 0x400; }
uint8_t *staging() { return eeRam() + 0x4000; }

// One command from the driver, cut down to the two words the tests look at. Type 0 is a frame
// request whose value is the landing address; type 2 reports a finished transfer, with its id as
// the value.
struct Packet {
    uint32_t type, value;
};
std::vector<Packet> packets;

// The value sits in the last word of the 16-byte command header and the type in the first word
// after it, so the two are read in the opposite order to the struct. Tests that count packets
// clear the list or note its size first, since frame requests land here as well.
void onCommand(void *packet, void *) {
    const uint8_t *p = static_cast<const uint8_t *>(packet);
    Packet k;
    std::memcpy(&k.value, p + 12, 4);
    std::memcpy(&k.type, p + 16, 4);
    packets.push_back(k);
}

// Kept at file level because the opener is handed only a rate and a channel count; SetUp must fill
// it before the driver opens its sink.
std::string wavPath;
AUDIOSINK *openTestWav(int32_t rate, int32_t channels) { return AUDIO_openwav(wavPath.c_str(), rate, channels); }

// A WAV read back into memory. The default, with no channels and no samples, also stands for a
// file that could not be read.
struct Wav {
    int32_t channels = 0, rate = 0;
    std::vector<int16_t> s;  // interleaved
    // Takes a frame and a channel, so frame 3, channel 1 of a stereo file is element 7. There is
    // no range check: callers assert frames() and the channel count first.
    int16_t at(int32_t frame, int32_t ch) const { return s[static_cast<size_t>(frame * channels + ch)]; }
    // Counts samples per channel, and gives 0 instead of dividing by zero when nothing was read.
    int32_t frames() const { return channels ? static_cast<int32_t>(s.size()) / channels : 0; }
};

// Expects the plain 44-byte header with the samples right behind it: channels at byte 22, rate at
// 24, data size in bytes at 40, all little-endian. A file that won't open, a short header or short
// data leaves no samples, so the frame count checks in the tests fail instead of comparing half a
// file.
Wav readWav(const std::string &path) {
    Wav w;
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) return w;
    uint8_t h[44];
    if (std::fread(h, 1, 44, f) == 44) {
        w.channels = h[22] | h[23] << 8;
        // The top byte is widened to unsigned before the shift, as a value of 128 or more moved up
        // by 24 would not fit a signed int.
        w.rate = static_cast<int32_t>(h[24] | h[25] << 8 | h[26] << 16 | static_cast<uint32_t>(h[27]) << 24);
        const uint32_t bytes = h[40] | h[41] << 8 | h[42] << 16 | static_cast<uint32_t>(h[43]) << 24;
        w.s.resize(bytes / 2);
        if (std::fread(w.s.data(), 2, w.s.size(), f) != w.s.size()) w.s.clear();
    }
    std::fclose(f);
    return w;
}

// The settings start() packs into the initialisation block. The defaults are a 48 kHz stereo mixer
// without DTS, so a test names only what it changes.
struct Init {
    uint16_t rate = 48000, ioprate = 48000;
    uint8_t channels = 2, lfe = 0, iopvoices = 16;
    bool dts = false;
};

// Loads the driver afresh for each test and wraps its calls: start(), then play() once per frame,
// then stop() for the recorded output. Tests that loop over cases reset, load and bind again
// themselves, because SetUp runs only once per test.
class SndDrv : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(eeRam(), nullptr);
        // The reset comes first so that nothing from an earlier test still runs when the packet
        // list is cleared. The handler and sink opener are in place before the module loads, ready
        // for its first command and first open.
        IOP_reset();
        packets.clear();
        sceSifAddCmdHandler(1, onCommand, nullptr);
        // One file per process: the normal and the sanitizer builds may run
        // this test at the same time.
        wavPath = testing::TempDir() + "snddrv_test_" + std::to_string(getpid()) + ".wav";
        SNDDRV_setsinkopener(openTestWav);
        ASSERT_GT(sceSifLoadModule("host0:snddrv.irx", 0, nullptr), 0);
        sceSifBindRpc(&client, SNDDRV_SERVERID, 0);
        ASSERT_NE(client.serve, nullptr);
        // Cleared so that samples left by an earlier test can't be heard, and so that the tests
        // for refused writes can look for zeros.
        std::memset(SNDDRV_spuram(), 0, SNDDRV_SPURAM_SIZE);
    }
    // Runs after a failed assertion too, so a test that stops halfway doesn't leave its handler,
    // opener or WAV behind for the next one.
    void TearDown() override {
        IOP_reset();
        SNDDRV_setsinkopener(nullptr);
        std::remove(wavPath.c_str());
        sceSifRemoveCmdHandler(1);
    }
    // Builds the 20-byte initialisation block field by field: version at 0, status address at 4,
    // capture address at 8 (0 when DTS is off), the two rates at 12 and 14, then three single
    // bytes, with the last byte left 0. Returns the running flag, so a refused block shows as 0.
    int32_t start(const Init &in) {
        uint8_t b[20] = {};
        const uint32_t version = SNDDRV_VERSION, status = EEMAP_addr(statusArea());
        const uint32_t capture = in.dts ? EEMAP_addr(captureArea()) : 0;
        std::memcpy(b, &version, 4);
        std::memcpy(b + 4, &status, 4);
        std::memcpy(b + 8, &capture, 4);
        std::memcpy(b + 12, &in.rate, 2);
        std::memcpy(b + 14, &in.ioprate, 2);
        b[16] = in.channels, b[17] = in.lfe, b[18] = in.iopvoices;
        // Samples per frame scale with the mixer rate, which keeps the frame rate constant: 48000
        // gives 512 and 24000 gives 256. Tag buffers must be built after start(), since they take
        // their size from this.
        frame_ = in.rate * 512 / 48000;
        sceSifCallRpc(&client, 0, 0, b, 20, nullptr, 0, nullptr, nullptr);
        VCLOCK_step(1);  // the first frame request
        return SNDDRV_running();
    }
    // Sends buf (stamped n) and plays one frame.
    void play(SndTagBuf &buf) {
        // Counting up first makes the opening stamp 1. Both stamps get the same number, as a
        // buffer whose stamps differ is skipped. The count goes on when a test restarts the
        // driver.
        ++stamp_;
        buf.stamp(stamp_, stamp_);
        // A failed assertion here returns from play() only; the calling test carries on and fails
        // later on its samples.
        ASSERT_NE(buf.send(staging(), SNDDRV_landing()), 0u);
        VCLOCK_step(SNDDRV_FRAME_CYCLES);
    }
    // The file is read only after the stop call. A restarted driver writes to the same path, so
    // the result must be taken before the next start().
    Wav stop() {
        sceSifCallRpc(&client, 1, 0, nullptr, 0, nullptr, 0, nullptr, nullptr);
        return readWav(wavPath);
    }
    // One word per voice from byte 16 of the status area, so voice 5 is at 36. It holds the sound
    // RAM address of the block in play, or 0 once the voice has ended or been keyed off.
    uint32_t hwStatus(int32_t v) {
        uint32_t w;
        std::memcpy(&w, statusArea() + 16 + 4 * v, 4);
        return w;
    }
    // One word per voice from byte 208, so voice 3 is at 220. It counts source samples played, or
    // is -1 while the voice is idle.
    int32_t iopStatus(int32_t i) {
        int32_t w;
        std::memcpy(&w, statusArea() + 208 + 4 * i, 4);
        return w;
    }
    SIFRPCCLIENT client = {};
    int32_t frame_ = 512;
    uint32_t stamp_ = 0;
};

// A sample of n frames encoded into sound RAM at address.
std::vector<int16_t> loadSample(uint32_t address, const std::vector<int16_t> &pcm, const SPUADPCMOPTS &o = {}) {
    // The coding loses detail, so the tests compare with the decoded blocks returned here, not
    // with the source. Each 16-byte block gives 28 samples: 1,120 samples make 40 blocks, 640
    // bytes. The decoder state runs on from block to block, as it does in a playing voice.
    std::vector<uint8_t> blocks = SPUADPCM_encode(pcm.data(), static_cast<int32_t>(pcm.size()), o);
    std::memcpy(SNDDRV_spuram() + address, blocks.data(), blocks.size());
    std::vector<int16_t> decoded(blocks.size() / 16 * 28);
    ADPCMSTATE st = {0, 0};
    for (size_t b = 0; b < blocks.size() / 16; b++) ADPCM_decodeblock(&blocks[b * 16], &decoded[b * 28], &st);
    return decoded;
}

TEST_F(SndDrv, PcmPlanesReachTheWavRemapped) {
    // planeOfWavChannel is indexed by WAV channel and gives the plane expected there: with six
    // channels, WAV channel 0 must carry plane 4.
    struct Case {
        uint8_t channels, lfe;
        int32_t wavChannels;
        std::vector<int32_t> planeOfWavChannel;
    };
    const Case cases[] = {
        {2, 0, 2, {1, 0}},                 // L = plane 1, R = plane 0
        {1, 0, 2, {1, 0}},                 // mono: two identical planes
        {5, 1, 6, {4, 1, 0, 5, 3, 2}},     // FL FR C LFE BL BR
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.channels);
        IOP_reset();
        sceSifLoadModule("snddrv.irx", 0, nullptr);
        sceSifBindRpc(&client, SNDDRV_SERVERID, 0);
        Init in;
        in.channels = c.channels, in.lfe = c.lfe;
        ASSERT_EQ(start(in), 1);
        // Mono input still travels as two planes, so one channel gives 2, while five channels plus
        // LFE give 6.
        const int32_t planes = (c.channels == 1 ? 2 : c.channels) + c.lfe;
        SndTagBuf buf(frame_, planes);
        for (int32_t f = 0; f < 2; f++) {
            // At any sample index the planes differ by 1,000, so a swapped pair shows up at once,
            // and adding f tells the second frame from the first. Mono planes get equal values.
            // The largest, 100 x 511 - 30000 + 1 = 21101, still fits 16 bits.
            for (int32_t k = 0; k < planes; k++)
                for (int32_t i = 0; i < frame_; i++)
                    buf.plane(k)[i] = static_cast<int16_t>(c.channels == 1 ? 100 * i - 30000 + f
                                                                            : 1000 * k + 7 * i - 20000 + f);
            play(buf);
        }
        Wav w = stop();
        ASSERT_EQ(w.channels, c.wavChannels);
        ASSERT_EQ(w.rate, 48000);
        ASSERT_EQ(w.frames(), 2 * frame_);
        for (int32_t f = 0; f < 2; f++)
            for (int32_t i = 0; i < frame_; i++)
                for (int32_t ch = 0; ch < w.channels; ch++) {
                    const int32_t k = c.planeOfWavChannel[static_cast<size_t>(ch)];
                    const int32_t want = c.channels == 1 ? 100 * i - 30000 + f : 1000 * k + 7 * i - 20000 + f;
                    ASSERT_EQ(w.at(f * frame_ + i, ch), want) << "frame " << f << " sample " << i << " ch " << ch;
                }
    }
}

TEST_F(SndDrv, AdpcmRoundTripAndHandMadeBlock) {
    const std::vector<int16_t> sine = TONE_sine(28 * 200, 997.0, 48000.0, 12000.0);
    const std::vector<int16_t> chirp = TONE_chirp(28 * 200, 50.0, 12000.0, 48000.0, 12000.0);
    for (const std::vector<int16_t> *in : {&sine, &chirp}) {
        std::vector<uint8_t> blocks = SPUADPCM_encode(in->data(), static_cast<int32_t>(in->size()));
        ASSERT_EQ(blocks.size(), 200u * 16u);
        ADPCMSTATE st = {0, 0};
        double sig = 0, err = 0;
        int16_t out[28];
        for (size_t b = 0; b < 200; b++) {
            ADPCM_decodeblock(&blocks[b * 16], out, &st);
            for (int32_t i = 0; i < 28; i++) {
                // Sums signal power and error power over the whole run; their ratio in decibels is
                // checked below. 30 dB allows an error power of a thousandth of the signal's. The
                // chirp, which sweeps up to 12 kHz, is allowed 25.
                const double x = (*in)[b * 28 + i], e = x - out[i];
                sig += x * x, err += e * e;
            }
        }
        EXPECT_GE(10.0 * std::log10(sig / err), in == &sine ? 30.0 : 25.0);
        EXPECT_EQ(blocks[199 * 16 + 1], ADPCM_LOOPEND);
    }
    // Filter 1, shift 12: residuals 1, -1, 7, -8 then zeros, predictor 60/64.
    uint8_t block[16] = {0x1C, 0, 0x1F, 0x78};
    // Shift 12 leaves each residual at its own value, and the prediction is rounded to nearest: 1;
    // then -1 + 0.94 gives 0; 7 + 0 gives 7; -8 + 6.56 gives -1. From there -0.94 rounds back to
    // -1, so the tail stays at -1 though the residuals are zero.
    ADPCMSTATE st = {0, 0};
    int16_t out[28];
    ADPCM_decodeblock(block, out, &st);
    const int16_t want[] = {1, 0, 7, -1, -1, -1, -1, -1};
    for (int32_t i = 0; i < 8; i++) EXPECT_EQ(out[i], want[i]) << i;
    // Filter and shift out of range read as filter 0, shift 12.
    uint8_t bad[16] = {0xFF, 0, 0x70};
    // The history is set to large values on purpose: a filter that used it would pull the output
    // far from 7 and 0.
    st = {1000, 1000};
    ADPCM_decodeblock(bad, out, &st);
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(out[1], 0);
}

TEST_F(SndDrv, HardwareVoicesFollowKeyWordsPitchAndVolumes) {
    const uint32_t addr = 0x10000;
    const std::vector<int16_t> pcm = TONE_sine(28 * 40, 440.0, 48000.0, 8000.0);  // 1,120 samples
    const std::vector<int16_t> dec = loadSample(addr, pcm);
    // Both keys name the same address and differ only in the bits above it. Sending the same word
    // again lets the voice run on, a changed word starts it from the top, and 0 keys it off.
    const uint32_t key1 = addr | 0x800000u, key2 = addr | 0x1000000u;
    struct Step {
        // What one frame sends for the voice. Pitch 4096 moves one source sample per output sample
        // and 8192 moves two; first and second are the left and right volumes, and 127 passes a
        // sample unchanged.
        uint32_t key;
        uint16_t pitch;
        uint8_t first, second;
    };
    struct Case {
        const char *name;
        std::vector<Step> steps;  // one per frame
        // Expected left and right of the frames: the decoded sample at
        // source position p(frame, i), or 0 when p < 0.
        int32_t (*source)(int32_t frame, int32_t i);
        bool left, right;
    };
    const Case cases[] = {
        {"key on, left only", {{key1, 4096, 127, 0}, {key1, 4096, 127, 0}, {key1, 4096, 127, 0}},
         [](int32_t f, int32_t i) { return f * 512 + i; }, true, false},
        {"right only", {{key1, 4096, 0, 127}, {key1, 4096, 0, 127}},
         [](int32_t f, int32_t i) { return f * 512 + i; }, false, true},
        {"key off", {{key1, 4096, 127, 127}, {0, 4096, 127, 127}},
         [](int32_t f, int32_t i) { return f == 0 ? i : -1; }, true, true},
        {"re-key at the same address", {{key1, 4096, 127, 127}, {key2, 4096, 127, 127}},
         [](int32_t, int32_t i) { return i; }, true, true},
        {"pitch 8192", {{key1, 8192, 127, 127}, {key1, 8192, 127, 127}},
         [](int32_t f, int32_t i) { return 2 * (f * 512 + i); }, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        IOP_reset();
        sceSifLoadModule("snddrv.irx", 0, nullptr);
        sceSifBindRpc(&client, SNDDRV_SERVERID, 0);
        ASSERT_EQ(start(Init{}), 1);
        // No PCM planes, so the output holds the voice alone and can be compared exactly.
        SndTagBuf buf(frame_, 0);
        std::vector<uint32_t> status;
        for (const Step &s : c.steps) {
            buf.setHw(5, s.key, s.pitch, s.first, s.second);
            play(buf);
            // Saved after each frame, before the next one changes it. In the first case the word
            // after frame 0 is 0x10120: sample 514 lies in block 514 / 28 = 18, which starts 288
            // bytes in.
            status.push_back(hwStatus(5));
        }
        Wav w = stop();
        ASSERT_EQ(w.frames(), 512 * static_cast<int32_t>(c.steps.size()));
        for (int32_t f = 0; f < static_cast<int32_t>(c.steps.size()); f++)
            for (int32_t i = 0; i < 512; i++) {
                const int32_t p = c.source(f, i);
                // Positions before the start or past the end of the sample count as silence. At
                // pitch 4096 this begins at sample 96 of the third frame, as 1,120 - 1,024 = 96.
                const int32_t v = p >= 0 && p < static_cast<int32_t>(dec.size()) ? dec[static_cast<size_t>(p)] : 0;
                ASSERT_EQ(w.at(f * 512 + i, 0), c.left ? v : 0) << "frame " << f << " sample " << i;
                ASSERT_EQ(w.at(f * 512 + i, 1), c.right ? v : 0) << "frame " << f << " sample " << i;
            }
        // The case names select the status checks here, so a renamed case must be renamed here as
        // well or its check no longer runs.
        if (std::string(c.name) == "pitch 8192") {
            // 1,120 samples at twice the rate end inside the second frame.
            EXPECT_EQ(status[1], 0u);
        } else if (std::string(c.name) == "key off") {
            EXPECT_NE(status[0], 0u);
            EXPECT_EQ(status[1], 0u);
        } else if (c.steps.size() == 3) {
            // At pitch 4096 the 1,120 samples end in the third frame.
            EXPECT_EQ(status[0], addr + 16u * 18u);  // block of sample 511 + 3 ahead
            // Two frames take 1,024 of the 1,120 samples, so the voice is still playing; the
            // remaining 96 go out in the third.
            EXPECT_NE(status[1], 0u);
            EXPECT_EQ(status[2], 0u);
        }
    }
}

TEST_F(SndDrv, LoopsAndEnds) {
    ASSERT_EQ(start(Init{}), 1);
    // One looping block: plays for ever, its status stays at the block.
    std::vector<int16_t> one(28);
    for (int32_t i = 0; i < 28; i++) one[static_cast<size_t>(i)] = static_cast<int16_t>(i * 100 - 1400);
    const std::vector<int16_t> loopDec = loadSample(0x8000, one, SPUADPCMOPTS{1, 0});
    EXPECT_EQ(SNDDRV_spuram()[0x8001], ADPCM_LOOPSTART | ADPCM_LOOPEND | ADPCM_REPEAT);
    // A two-block sample that ends.
    const std::vector<int16_t> endDec = loadSample(0x9000, TONE_sine(56, 1000.0, 48000.0, 5000.0));
    SndTagBuf buf(frame_, 0);
    // Both voices play at full volume into both channels, so the output is their sum, and their
    // peaks are low enough to add up within 16 bits.
    buf.setHw(0, 0x8000 | 0x800000u, 4096, 127, 127);
    buf.setHw(1, 0x9000 | 0x800000u, 4096, 127, 127);
    for (int32_t f = 0; f < 4; f++) play(buf);
    EXPECT_EQ(hwStatus(0), 0x8000u);
    EXPECT_EQ(hwStatus(1), 0u);
    Wav w = stop();
    ASSERT_EQ(w.frames(), 4 * 512);
    // After the ended voice, the left channel is the loop alone (the loop's
    // predictor carries over from its own last samples).
    ADPCMSTATE st = {0, 0};
    int16_t block[28];
    std::vector<int16_t> loopRun;
    // The block is decoded again and again with one running state, because the second pass starts
    // from the last samples of the first and not from zero. 2,048 samples take 74 passes.
    while (loopRun.size() < 4 * 512) {
        ADPCM_decodeblock(SNDDRV_spuram() + 0x8000, block, &st);
        loopRun.insert(loopRun.end(), block, block + 28);
    }
    for (int32_t i = 0; i < 4 * 512; i++) {
        // The second sample is two blocks long, so it adds to the mix for 56 samples and is silent
        // from there on.
        const int32_t second = i < 56 ? endDec[static_cast<size_t>(i)] : 0;
        ASSERT_EQ(w.at(i, 0), loopRun[static_cast<size_t>(i)] + second) << i;
    }
    (void)loopDec;
}

// A transfer that writes over the loop a voice is playing is heard from the
// first block the voice reaches after it: blocks kept decoded from the old
// bytes are not played again.
TEST_F(SndDrv, ATransferOverAPlayingLoopIsHeard) {
    ASSERT_EQ(start(Init{}), 1);
    constexpr uint32_t AT = 0x8000;
    const SPUADPCMOPTS loop{1, 0};
    // Two tones of different pitch and level, each eight blocks (224 samples, 128 bytes), so that
    // old and new bytes can be told apart by ear and by value.
    const std::vector<int16_t> a = TONE_sine(28 * 8, 600.0, 48000.0, 7000.0), b = TONE_sine(28 * 8, 1700.0, 48000.0, 9000.0);
    const std::vector<uint8_t> before = SPUADPCM_encode(a.data(), static_cast<int32_t>(a.size()), loop);
    const std::vector<uint8_t> after = SPUADPCM_encode(b.data(), static_cast<int32_t>(b.size()), loop);
    ASSERT_EQ(before.size(), after.size());
    std::memcpy(SNDDRV_spuram() + AT, before.data(), before.size());
    SndTagBuf buf(frame_, 0);
    buf.setHw(3, AT | 0x800000u, 4096, 127, 127);
    // Three frames go round the loop six times, so that its blocks are found
    // again decoded; then the new bytes land between two frames.
    constexpr int32_t FRAMES = 3;
    for (int32_t f = 0; f < FRAMES; f++) play(buf);
    // A transfer reads from the I/O processor's memory, so the new bytes go there by DMA first and
    // a command then moves them into sound RAM.
    const uint32_t heap = sceSifAllocIopHeap(static_cast<uint32_t>(after.size()));
    ASSERT_NE(heap, 0u);
    // Kept clear of staging(), which play() fills with each tag buffer.
    uint8_t *data = eeRam() + 0x8000;
    std::memcpy(data, after.data(), after.size());
    SIFDMADESC d = {data, heap, static_cast<int32_t>(after.size()), 0};
    ASSERT_NE(sceSifSetDma(&d, 1), 0u);
    // After the 16-byte header come a word of 1, the transfer id at 20, the source at 24, the
    // sound RAM address at 28, the byte count at 32 and the priority at 34.
    uint8_t packet[48] = {};
    const uint32_t id = 77, dest = AT;
    const uint16_t count = static_cast<uint16_t>(after.size()), prio = 0;
    std::memcpy(packet + 16, "\x01\0\0\0", 4);
    std::memcpy(packet + 20, &id, 4);
    std::memcpy(packet + 24, &heap, 4);
    std::memcpy(packet + 28, &dest, 4);
    std::memcpy(packet + 32, &count, 2);
    std::memcpy(packet + 34, &prio, 2);
    packets.clear();
    ASSERT_NE(sceSifSendCmd(0, packet, 48, nullptr, nullptr, 0), 0u);
    // Looks for this transfer's own id, since frame requests may arrive in the same list while the
    // clock runs.
    auto landed = [] {
        for (const Packet &k : packets)
            if (k.type == 2 && k.value == id) return true;
        return false;
    };
    while (!landed()) KERNEL_spin();
    ASSERT_EQ(std::memcmp(SNDDRV_spuram() + AT, after.data(), after.size()), 0);
    // The key word is unchanged, so the voice plays on through the new bytes without a restart.
    for (int32_t f = 0; f < FRAMES; f++) play(buf);
    Wav w = stop();
    ASSERT_EQ(w.frames(), 2 * FRAMES * 512);
    // At pitch 4096 the output is the source itself.  The frames before
    // the transfer had taken the loop up to sample 3 x 512 + 2 (the play
    // position and the two after it): blocks up to the one holding it are
    // the old bytes, every later one the new, the predictor carrying on.
    std::vector<int16_t> source;
    ADPCMSTATE st = {0, 0};
    int16_t block[28];
    for (int32_t k = 0; static_cast<int32_t>(source.size()) < w.frames(); k++) {
        // The limit is 3 x 512 + 2 = 1538. Block 54 starts at 1512 and is still old; block 55
        // starts at 1540 and is new. As 55 % 8 is 7, the new tone comes in at the last block of
        // the loop.
        const bool old = 28 * k <= FRAMES * 512 + 2;
        ADPCM_decodeblock((old ? before : after).data() + 16 * (k % 8), block, &st);
        source.insert(source.end(), block, block + 28);
    }
    int32_t changed = 0;
    for (int32_t i = 0; i < w.frames(); i++) {
        ASSERT_EQ(w.at(i, 0), source[static_cast<size_t>(i)]) << "sample " << i;
        ASSERT_EQ(w.at(i, 1), source[static_cast<size_t>(i)]) << "sample " << i;
        // Guards against a run in which nothing changed: of the 1,536 samples after the transfer,
        // more than 1,000 must differ from the first tone.
        changed += i >= FRAMES * 512 && source[static_cast<size_t>(i)] != a[static_cast<size_t>(i % a.size())];
    }
    EXPECT_GT(changed, 1000);
}

TEST_F(SndDrv, IopVoicesReportFramesPlayed) {
    Init in;
    in.ioprate = 24000;
    ASSERT_EQ(start(in), 1);
    // 700 samples at 24 kHz in the processor's memory, copied by SIF DMA.
    const std::vector<int16_t> pcm = TONE_sine(700, 300.0, 24000.0, 6000.0);
    std::vector<uint8_t> blocks = SPUADPCM_encode(pcm.data(), 700);
    const uint32_t iopAddr = sceSifAllocIopHeap(static_cast<int32_t>(blocks.size()));
    ASSERT_NE(iopAddr, 0u);
    // play() uses staging() as well, so the blocks must have reached the I/O processor before the
    // first frame is sent.
    std::memcpy(staging(), blocks.data(), blocks.size());
    SIFDMADESC d = {staging(), iopAddr, static_cast<int32_t>(blocks.size()), 0};
    ASSERT_NE(sceSifSetDma(&d, 1), 0u);
    SndTagBuf buf(frame_, 0);
    const uint8_t levels[6] = {127, 127, 0, 0, 0, 0};
    buf.setIop(3, iopAddr | 0x800000u, 4096, levels);
    // Building the buffer has no effect by itself; the voice stays idle until the frame is sent
    // and played.
    EXPECT_EQ(iopStatus(3), -1);
    play(buf);
    EXPECT_EQ(iopStatus(3), 256);  // half a source sample per output sample
    play(buf);
    EXPECT_EQ(iopStatus(3), 512);
    // The third frame would reach 768 source samples, past the 728 the blocks hold, so the voice
    // is over by the time the status is read after the fourth.
    play(buf);
    play(buf);
    EXPECT_EQ(iopStatus(3), -1);  // 700 samples (25 blocks, 728) have ended
    Wav w = stop();
    int32_t loud = 0;
    // The voice is resampled from 24 kHz, so this test asks only for a clear signal in the first
    // two frames instead of exact values.
    for (int32_t i = 0; i < 1024; i++) loud += std::abs(w.at(i, 0)) > 1000;
    EXPECT_GT(loud, 300);
}

TEST_F(SndDrv, TransfersLandInOrderWhileTheEeSpins) {
    // No frames running: completions come from their own events.
    std::vector<uint8_t> data(3 * 4096);
    for (size_t i = 0; i < data.size(); i++) data[i] = static_cast<uint8_t>(i * 7 + 3);
    const uint32_t buffers = sceSifAllocIopHeap(3 * 4096);
    ASSERT_NE(buffers, 0u);
    std::memcpy(staging(), data.data(), data.size());
    SIFDMADESC d = {staging(), buffers, 3 * 4096, 0};
    ASSERT_NE(sceSifSetDma(&d, 1), 0u);
    for (uint32_t k = 0; k < 3; k++) {
        uint8_t packet[48] = {};
        // Each command moves the next 4,096 bytes, the largest count a transfer may have, and the
        // ids run from 100 to 102 so that the order of completion can be read back.
        const uint32_t id = 100 + k, buf = buffers + 4096 * k, dest = 0x6000 + 4096 * k;
        const uint16_t count = 4096, prio = 10;
        std::memcpy(packet + 16, "\x01\0\0\0", 4);
        std::memcpy(packet + 20, &id, 4);
        std::memcpy(packet + 24, &buf, 4);
        std::memcpy(packet + 28, &dest, 4);
        std::memcpy(packet + 32, &count, 2);
        std::memcpy(packet + 34, &prio, 2);
        ASSERT_NE(sceSifSendCmd(0, packet, 48, nullptr, nullptr, 0), 0u);
    }
    EXPECT_TRUE(packets.empty());  // never inside the send
    while (packets.size() < 3) KERNEL_spin();
    for (uint32_t k = 0; k < 3; k++) {
        EXPECT_EQ(packets[k].type, 2u);
        EXPECT_EQ(packets[k].value, 100 + k);
    }
    EXPECT_EQ(std::memcmp(SNDDRV_spuram() + 0x6000, data.data(), data.size()), 0);
}

TEST_F(SndDrv, FramesAtTheirRate) {
    ASSERT_EQ(start(Init{}), 1);
    const uint32_t before = SNDDRV_framecount();
    // start() has already caused a request, so only the packets added after this point are
    // counted.
    size_t requests = packets.size();
    // 48,000 / 512 is 93.75 frames a second, which comes to a whole 375 over four seconds.
    VCLOCK_step(4ull * KERNEL_CPU_HZ);  // 375 frames
    EXPECT_EQ(SNDDRV_framecount() - before, 375u);
    EXPECT_EQ(packets.size() - requests, 375u);
    for (size_t i = requests; i < packets.size(); i++) {
        ASSERT_EQ(packets[i].type, 0u);
        ASSERT_EQ(packets[i].value, SNDDRV_landing());
    }
    // A 24 kHz mixer keeps the frame rate with half the samples.
    stop();
    Init half;
    half.rate = 24000;
    ASSERT_EQ(start(half), 1);
    VCLOCK_step(4ull * KERNEL_CPU_HZ);
    Wav w = stop();
    EXPECT_EQ(w.rate, 24000);
    // No tag buffer was sent, yet each frame still writes its 256 samples, so the length of the
    // file follows the clock.
    EXPECT_EQ(w.frames(), 375 * 256);
    EXPECT_EQ(SNDDRV_running(), 0);
}

TEST_F(SndDrv, FramesFollowTheHostClock) {
    ASSERT_EQ(start(Init{}), 1);
    // From here the clock follows real time, and this test takes ten seconds to run.
    VCLOCK_start(VCLOCK_HOST);
    const uint32_t before = SNDDRV_framecount();
    const auto t0 = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - t0 < std::chrono::seconds(10)) KERNEL_spin();
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double frames = SNDDRV_framecount() - before;
    // Put back to manual before the check, because the other tests step the clock by hand and
    // SetUp doesn't set its mode.
    VCLOCK_start(VCLOCK_MANUAL);
    // The tolerance is one percent of 93.75.
    EXPECT_NEAR(frames / secs, 93.75, 0.9375);
}

TEST_F(SndDrv, DtsFillsCaptureBuffersAndSendsTheBurst) {
    Init in;
    in.channels = 5, in.lfe = 1, in.dts = true;
    ASSERT_EQ(start(in), 1);
    // With DTS on the buffer carries a burst besides the six planes. The planes go to the capture
    // buffers in main memory and the burst alone goes to the WAV, which is therefore stereo.
    SndTagBuf buf(frame_, 6, true);
    for (int32_t k = 0; k < 6; k++)
        for (int32_t i = 0; i < 512; i++) buf.plane(k)[i] = static_cast<int16_t>(k * 1000 + i);
    for (int32_t i = 0; i < 2048; i++) buf.burst()[i] = static_cast<uint8_t>(i * 13);
    play(buf);
    for (int32_t k = 0; k < 6; k++)
        for (int32_t i = 0; i < 512; i++) {
            int16_t s;
            // Each plane fills 1,024 bytes of the capture area, so sample i of plane k is at 1024
            // x k + 2 x i.
            std::memcpy(&s, captureArea() + 1024 * k + 2 * i, 2);
            ASSERT_EQ(s, k * 1000 + i) << k << " " << i;
        }
    Wav w = stop();
    ASSERT_EQ(w.channels, 2);
    ASSERT_EQ(w.frames(), 512);
    for (int32_t i = 0; i < 1024; i++) {
        // Two burst bytes make one sample, low byte first. For i = 10 they are 260 & 255 = 4 and
        // 273 & 255 = 17, giving 17 x 256 + 4 = 4356.
        const int32_t want = static_cast<int16_t>((i * 2 * 13 & 255) | ((i * 2 + 1) * 13 & 255) << 8);
        ASSERT_EQ(w.s[static_cast<size_t>(i)], want) << i;
    }
}

TEST_F(SndDrv, BadInputIsRefusedAndFramesGoOn) {
    ASSERT_EQ(start(Init{}), 1);
    SndTagBuf buf(frame_, 2);
    for (int32_t i = 0; i < 512; i++) buf.plane(0)[i] = buf.plane(1)[i] = 1000;
    // Stamps that differ: the buffer is skipped.
    buf.stamp(7, 8);
    // Sent directly because play() would put matching stamps on it. The clock is still stepped one
    // frame, which must come out as silence.
    ASSERT_NE(buf.send(staging(), SNDDRV_landing()), 0u);
    VCLOCK_step(SNDDRV_FRAME_CYCLES);
    // A key address past sound RAM: not keyed.
    buf.setHw(2, 0x7FFFF0u | 0x800000u, 4096, 127, 127);
    play(buf);
    EXPECT_EQ(hwStatus(2), 0u);
    EXPECT_EQ(SNDDRV_running(), 1);
    // A DMA from outside main memory, or past the arena, is refused.
    static uint8_t hostOnly[64];
    SIFDMADESC outside = {hostOnly, SNDDRV_landing(), 64, 0};
    EXPECT_EQ(sceSifSetDma(&outside, 1), 0u);
    // Only the first 32 of the 64 bytes would fit in the arena, so the whole copy must be turned
    // down.
    SIFDMADESC past = {staging(), IOP_ARENA_SIZE - 32, 64, 0};
    EXPECT_EQ(sceSifSetDma(&past, 1), 0u);
    // A transfer above 4,096 bytes or into the reserved bottom: not written,
    // still reported done.
    const uint32_t src = sceSifAllocIopHeap(8192);
    // A non-zero fill makes any write show, as SetUp left sound RAM at zero.
    std::memset(IOP_mem(src, 8192), 0xAB, 8192);
    const struct {
        uint32_t dest;
        uint16_t count;
    } xfers[] = {{0x10000, 8192}, {0x100, 64}, {SNDDRV_SPURAM_SIZE - 32, 64}};
    packets.clear();
    for (const auto &x : xfers) {
        uint8_t packet[48] = {};
        const uint32_t id = 9;
        std::memcpy(packet + 20, &id, 4);
        std::memcpy(packet + 24, &src, 4);
        std::memcpy(packet + 28, &x.dest, 4);
        std::memcpy(packet + 32, &x.count, 2);
        sceSifSendCmd(0, packet, 48, nullptr, nullptr, 0);
    }
    VCLOCK_step(VCLOCK_ms(1));
    int32_t done = 0;
    // Frame requests may share the list, so only completions with this id are counted.
    for (const Packet &p : packets) done += p.type == 2 && p.value == 9;
    EXPECT_EQ(done, 3);
    EXPECT_EQ(SNDDRV_spuram()[0x10000], 0);
    EXPECT_EQ(SNDDRV_spuram()[0x100], 0);
    EXPECT_EQ(SNDDRV_spuram()[SNDDRV_SPURAM_SIZE - 1], 0);
    Wav w = stop();
    ASSERT_EQ(w.frames(), 2 * 512);
    EXPECT_EQ(w.at(0, 0), 0);     // skipped buffer: silence
    EXPECT_EQ(w.at(512, 0), 1000);  // the next one plays
    // An initialisation block with an unknown mixer rate is refused.
    Init bad;
    bad.rate = 44100;
    EXPECT_EQ(start(bad), 0);
}

TEST_F(SndDrv, EffectDescriptorLengthByType) {
    const uint8_t fxdefault[24] = {0x46, 0x58, 0, 0, 4, 0, 0, 0xFA, 0, 0x64, 0x40, 0,    0, 0x46, 0x40, 0x5F,
                                   0,    0x31, 0x4C, 0, 0, 0x22, 0x4C, 0x5F};
    uint8_t type10[16] = {'F', 'X', 10, 0, 0, 0, 0, 12};
    uint8_t unknown[16] = {'F', 'X', 5, 0, 1, 1, 1, 0};
    uint8_t tooLong[8] = {'F', 'X', 0, 0, 9, 0, 0, 0};
    struct Case {
        const uint8_t *d;
        // The expected results after the call: a refused descriptor gives type -1 and length 0.
        // The second case passes just 4 of the 24 bytes, and as it follows an accepted one it also
        // shows that a refusal doesn't keep the earlier type.
        int32_t size, type, length;
    } cases[] = {
        {fxdefault, 24, 0, 24}, {fxdefault, 4, -1, 0}, {type10, 16, 10, 12},
        {unknown, 16, -1, 0},   {tooLong, 8, -1, 0},
    };
    for (const Case &c : cases) {
        sceSifCallRpc(&client, 2, 1, const_cast<uint8_t *>(c.d), c.size, nullptr, 0, nullptr, nullptr);
        EXPECT_EQ(SNDDRV_fxtype(), c.type);
        EXPECT_EQ(SNDDRV_fxlength(), c.length);
    }
}

TEST_F(SndDrv, ReverbAddsATailOnlyWhenOn) {
    const std::vector<int16_t> click(28 * 2, 0);
    std::vector<int16_t> burst = click;
    for (int32_t i = 0; i < 28; i++) burst[static_cast<size_t>(i)] = 16000;
    // Loaded once for both modes, so the sample has to outlast the reset at the top of the loop.
    loadSample(0x20000, burst);
    for (uint8_t mode : {0, 5}) {
        SCOPED_TRACE(mode);
        IOP_reset();
        sceSifLoadModule("snddrv.irx", 0, nullptr);
        sceSifBindRpc(&client, SNDDRV_SERVERID, 0);
        ASSERT_EQ(start(Init{}), 1);
        SndTagBuf buf(frame_, 0);
        buf.setFxMask(1);
        // Apart from the mode the two runs are alike, so a tail in one and not the other comes
        // from the effect.
        buf.setEffect(mode, 127, 64, 32767, 32767);
        buf.setHw(0, 0x20000 | 0x800000u, 4096, 127, 127);
        for (int32_t f = 0; f < 14; f++) play(buf);  // past the first comb's delay
        Wav w = stop();
        double late = 0;
        // The sample is only 56 samples long, so from the third frame on anything heard is reverb.
        // With mode 0 the sum must be exactly zero.
        for (int32_t i = 1024; i < w.frames(); i++) late += std::abs(w.at(i, 0));
        if (mode) { EXPECT_GT(late, 1000.0); }
        else EXPECT_EQ(late, 0.0);
    }
}

}  // namespace
