// Loading banks from files in the background through a small work buffer:
// the read size, a large bank streamed byte for byte into both memories,
// the header's home, and loads that fail (no file, a short file, no sound
// memory, no callback, no slot) without leaving anything behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/filesys.h"
#include "core/synctask.h"
#include "platform/audio/audio.h"
#include "platform/host/host.h"
#include "platform/iop/iop.h"
#include "platform/kernel/kernel.h"
#include "platform/snddrv/snddrv.h"
#include "sound/cmn/sndbank.h"
#include "sound/cmn/sndctrl.h"
#include "sound/cmn/sndmidi.h"
#include "sound/ps2/snddrvlink.h"
#include "sound/ps2/snddrvmem.h"
#include "tests/sound/cmn/sndbankfix.h"
#include "tests/sound/cmn/sndfixture.h"

namespace {

using sndbanktest::bytes;
using sndbanktest::placedPatch;

// One scratch directory for the process, made on the first call and the same on each later one, so
// files written by one test sit where the file system's root was set.
std::string root() {
    static std::string r;
    if (r.empty()) {
        char t[] = "/tmp/sndbankXXXXXX";
        if (!mkdtemp(t)) std::abort();
        r = t;
        // The handler is registered after r is constructed, so it runs before r is destroyed and
        // can still read the path.
        std::atexit([] { (void)!std::system(("rm -rf '" + r + "'").c_str()); });
    }
    return r;
}

// A failed open ends only this helper, as ASSERT_NE returns from the function it stands in; the
// test is marked failed but carries on.
void writeFile(const std::string &name, const std::vector<uint8_t> &data) {
    FILE *f = std::fopen((root() + "/" + name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    if (!data.empty()) std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
}

// What headerHome was given, and the memory it handed out. A loaded bank's header points into
// home, so home must not be resized or replaced while that bank is in the table.
struct Callback {
    int32_t calls = 0, bytes = 0, unused = 0;
    std::vector<uint8_t> seen;  // the first 20 bytes it was shown
    std::vector<uint8_t> home;
};
Callback cb;
// Hands out zeroed memory, so header bytes found there later were put in by the loader. Each call
// reuses home and may move it, which allows one live bank at a time.
void *headerHome(int32_t bytes, const void *header, int32_t unused) {
    cb.calls++;
    cb.bytes = bytes;
    cb.unused = unused;
    cb.seen.assign(static_cast<const uint8_t *>(header), static_cast<const uint8_t *>(header) + 20);
    cb.home.assign(static_cast<size_t>(bytes), 0);
    return cb.home.data();
}

class AsyncBanks : public sndtest::Running {
  protected:
    uint8_t *work = nullptr;
    void SetUp() override {
        sndtest::Running::SetUp();
        // The file system is set up once for all tests of this fixture, so its block is static and
        // outlives each of them. The overhead call takes the same three numbers as the init call,
        // and they must stay equal for the block to fit.
        static std::vector<uint8_t> fsblock;
        static bool started = false;
        if (!started) {
            started = true;
            HOST_setroot(root().c_str());
            SYNCTASK_init();
            fsblock.assign(static_cast<size_t>(FILESYS_overhead(20, 16, 30)), 0);
            ASSERT_GT(FILESYS_initadr(20, 16, 30, fsblock.data()), 0);
            ASSERT_EQ(FILESYS_setcurrentpath("host0:"), 1);
        }
        cb = Callback{};
        work = sndbanktest::mainmem(100000);
    }
    // Runs the library's services and driver frames until the load ends:
    // its result.
    static int32_t finish() {
        // The bound turns a load that never ends into a result of 0, which the callers' checks
        // reject, instead of a hang.
        for (int32_t i = 0; i < 20000 && SNDBANK_asyncdone() == 0; i++) {
            SYNCTASK_run(0);  // the devices' reads
            SNDSYS_service();
            VCLOCK_step(SNDDRV_FRAME_CYCLES);
        }
        return SNDBANK_asyncdone();
    }
};

TEST(BankReadSize, FromTheWorkBuffer) {
    // The sum is (size - 460) / 4, rounded down to a multiple of 64: 10000 gives 2385 and so 2368,
    // 716 gives exactly 64, and 715 gives 63 and so 0. For 100000 it would be 24832, but 24576 is
    // expected, so large buffers are held to less than this sum.
    const int32_t rows[][2] = {{100000, 24576}, {10000, 2368}, {460 + 4 * 64, 64}, {460 + 4 * 64 - 1, 0}, {459, 0}, {0, 0}};
    for (const auto &r : rows) EXPECT_EQ(SNDBANKI_readsize(r[0]), r[1]) << r[0];
}

TEST_F(AsyncBanks, AMegabyteStreamsThroughASmallBuffer) {
    // The two blocks are filled from different seeds, so swapped data would show. With a read size
    // of 2368 the 1050001 bytes take over 440 reads, and the odd length makes the last piece of
    // the I/O-processor data an uneven one.
    const std::vector<uint8_t> sram = bytes(800000, 11), iop = bytes(250001, 12);
    SNDBANKWRITER w(5);
    w.patch(placedPatch(SNDCLASS_HARDWARE, w.sramdata(sram)));
    w.patch(placedPatch(SNDCLASS_IOP, w.iopdata(iop)));
    const std::vector<uint8_t> image = w.finish();
    // The bank sits 1,000 bytes into its file.
    std::vector<uint8_t> file(1000, 0x55);
    // Filler on both sides: a load that ignored the offset would take 0x55 bytes for a header.
    file.insert(file.end(), image.begin(), image.end());
    file.resize(file.size() + 5000, 0x66);
    writeFile("big.bnk", file);

    SNDSYS_entercritical();
    const int32_t h = SNDBANK_asyncload("big.bnk", 1000, work, 10000, headerHome);
    SNDSYS_leavecritical();
    ASSERT_EQ(h, 0);
    // No service or frame has run since the call, so the load is still pending, yet its slot is
    // already claimed and reports itself as loading.
    EXPECT_EQ(SNDBANK_asyncdone(), 0);
    EXPECT_EQ(SNDBANKI_valid(h), SNDERR_LOADING);
    ASSERT_EQ(finish(), 1);

    const uint32_t H = SNDDRV_rd32(image.data() + 8);
    EXPECT_EQ(cb.calls, 1);
    EXPECT_EQ(cb.bytes, static_cast<int32_t>(H));
    EXPECT_EQ(cb.unused, 4);
    // The callback sees just the fixed 20 bytes that precede the patch table; the rest of the
    // header follows once it has given a home.
    EXPECT_EQ(cb.seen, std::vector<uint8_t>(image.begin(), image.begin() + 20));
    const SNDBANK &b = sndgs.banks[h];
    EXPECT_EQ(b.header, cb.home.data()) << "the bank keeps the callback's address";
    EXPECT_EQ(b.loading, 0);
    EXPECT_EQ(std::memcmp(SNDDRV_spuram() + b.sramdata, sram.data(), sram.size()), 0);
    EXPECT_EQ(std::memcmp(IOP_mem(b.iopdata, static_cast<uint32_t>(iop.size())), iop.data(), iop.size()), 0);
    EXPECT_EQ(sndbanktest::addressOf(SNDBANKI_getppatch(b.header, 0)), b.sramdata);
    EXPECT_EQ(sndbanktest::addressOf(SNDBANKI_getppatch(b.header, 1)), b.iopdata);
    // Only the first table entry is compared, because the patches behind it have had their
    // addresses rewritten to the loaded blocks.
    EXPECT_EQ(std::memcmp(cb.home.data() + 20, image.data() + 20, 4), 0) << "the patch table came along";
    SNDPLAYOPTS o;
    SNDplaysetdef(&o);
    SNDSYS_entercritical();
    EXPECT_GE(SNDBANK_play(h, 0, &o), 0);
    EXPECT_GE(SNDBANK_play(h, 1, &o), 0);
    EXPECT_EQ(SNDbankremove(h), 0);
    SNDSYS_leavecritical();
    EXPECT_EQ(snddrvmem.count, 0);
}

TEST_F(AsyncBanks, LoadsThatFailGiveEverythingBack) {
    SNDBANKWRITER v5(5);
    v5.patch(placedPatch(SNDCLASS_HARDWARE, v5.sramdata(bytes(60000, 13))));
    const std::vector<uint8_t> good = v5.finish();
    std::vector<uint8_t> shortFile = good;
    // The cut is at the end, so the header is whole and the load fails only once it reaches the
    // missing data.
    shortFile.resize(good.size() - 100);
    writeFile("short.bnk", shortFile);
    writeFile("good.bnk", good);
    // Version 4 with a huge word at 16: nothing is read for it.
    SNDBANKWRITER v4(4);
    // Taken as a size, this word would be 256 MB, far past the end of the file; the row expects
    // the load to succeed all the same.
    v4.word16(0x10000000);
    v4.patch(placedPatch(SNDCLASS_HARDWARE, v4.sramdata(bytes(30000, 14))));
    writeFile("v4.bnk", v4.finish());
    std::vector<uint8_t> bad = good;
    bad[8] = 4;  // a header shorter than the patch table
    bad[9] = bad[10] = bad[11] = 0;
    writeFile("bad.bnk", bad);

    struct Row {
        const char *what;
        const char *name;
        uint32_t takeSram;  // sound RAM taken beforehand
        int32_t result;
    };
    const Row rows[] = {
        {"no such file", "none.bnk", 0, SNDERR_NOFILE},
        {"a short file", "short.bnk", 0, SNDERR_NOFILE},
        {"an impossible header", "bad.bnk", 0, SNDERR_FAIL},
        {"no sound memory", "good.bnk", 0x1F0000, SNDERR_NOMEMORY},
        {"version 4", "v4.bnk", 0, 1},
        {"the whole file", "good.bnk", 0, 1},
    };
    for (const Row &r : rows) {
        // 0x1F0000 bytes leave at most 65536 of the 2 MB, less whatever else is held there, and
        // the 60000 bytes of good.bnk must then find no room.
        const uint32_t taken = r.takeSram ? SNDPLATFORM_memalloc(8, static_cast<int32_t>(r.takeSram)) : 0;
        SNDSYS_entercritical();
        const int32_t h = SNDBANK_asyncload(r.name, 0, work, 30000, headerHome);
        SNDSYS_leavecritical();
        // A load may be refused at once, with a negative handle, or fail later while it runs. Both
        // ways must leave the same code in SNDBANK_asyncdone.
        const int32_t done = h < 0 ? SNDBANK_asyncdone() : finish();
        EXPECT_EQ(done, r.result) << r.what;
        if (h < 0) { EXPECT_EQ(h, r.result) << r.what; }
        EXPECT_EQ(SNDBANK_asyncdone(), done) << r.what << ": the answer stays";
        // Freed before the count is checked, so that only blocks left by the load itself could
        // show up there.
        if (taken) SNDPLATFORM_memfree(8, taken);
        if (r.result < 0) {
            // Asking for a free slot does not claim it: later rows load into slot 0 again.
            EXPECT_EQ(SNDBANKI_alloc(), 0) << r.what << ": the slot is free";
            EXPECT_EQ(snddrvmem.count, 0) << r.what;
        } else {
            EXPECT_EQ(SNDBANKI_valid(0), 0) << r.what;
            EXPECT_EQ(SNDbankremove(0), 0);
        }
    }
    // Refused at the start: no callback, a buffer too small, no free slot.
    EXPECT_EQ(SNDBANK_asyncload("good.bnk", 0, work, 30000, nullptr), SNDERR_FAIL);
    // (700 - 460) / 4 is 60, which rounds down to a read size of 0.
    EXPECT_EQ(SNDBANK_asyncload("good.bnk", 0, work, 700, headerHome), SNDERR_FAIL);
    // Any non-null header marks a slot as taken. The address 2 is not readable memory, so the
    // slots are cleared again before anything can follow it.
    for (int32_t i = 0; i < sndgs.opts.set.banks; i++) sndgs.banks[i].header = reinterpret_cast<uint8_t *>(2);
    EXPECT_EQ(SNDBANK_asyncload("good.bnk", 0, work, 30000, headerHome), SNDERR_NOSLOT);
    for (int32_t i = 0; i < sndgs.opts.set.banks; i++) sndgs.banks[i] = SNDBANK{};
    // The four are the short file, the load without sound memory and the two that succeed.
    EXPECT_EQ(cb.calls, 4) << "every load whose header checked out, none of the refused";
}

// Swallows each command, so the sender gets no reply.
void drop(void *, void *) {}

TEST_F(AsyncBanks, ADriverThatStopsAnsweringEndsTheLoad) {
    SNDBANKWRITER w(5);
    w.patch(placedPatch(SNDCLASS_HARDWARE, w.sramdata(bytes(40000, 15))));
    writeFile("mute.bnk", w.finish());
    IOP_setcmdhandler(0, drop, nullptr);
    SNDSYS_entercritical();
    const int32_t h = SNDBANK_asyncload("mute.bnk", 0, work, 10000, headerHome);
    SNDSYS_leavecritical();
    ASSERT_EQ(h, 0);
    // A load that waited for ever would give 0 here, from the bound in finish.
    EXPECT_EQ(finish(), SNDERR_FAIL);
    EXPECT_EQ(SNDBANKI_alloc(), 0);
    EXPECT_EQ(snddrvmem.count, 0);
    SNDSYS_restore();
    SNDDRV_stop();
    SNDDRV_start();
}

// Named after the process: runs of the same case side by side write files of their own.
std::string wavPath() { return testing::TempDir() + "sndbankasync_test_" + std::to_string(getpid()) + ".wav"; }
AUDIOSINK *openWav(int32_t rate, int32_t channels) { return AUDIO_openwav(wavPath().c_str(), rate, channels); }

// The left channel of the WAV file.
std::vector<int16_t> leftOfWav() {
    // Empty if the file can't be opened or is shorter than its 44-byte header. The file is removed
    // after reading, so this works once per recording.
    std::vector<int16_t> left;
    FILE *f = std::fopen(wavPath().c_str(), "rb");
    if (!f) return left;
    uint8_t h[44];
    int16_t frame[2];
    if (std::fread(h, 1, 44, f) == 44)
        while (std::fread(frame, 2, 2, f) == 2) left.push_back(frame[1]);
    std::fclose(f);
    std::remove(wavPath().c_str());
    return left;
}

TEST_F(AsyncBanks, ALoadedBanksWhistleIsHeardAndASequencePlaysOverIt) {
    writeFile("match.bnk", SNDBW_bank(SNDBW_matchsounds()));
    SNDSYS_restore();
    // Set between the restore and the new init, so that the system comes up with the WAV file as
    // its output.
    SNDDRV_setsinkopener(openWav);
    ASSERT_EQ(SNDSYSI_init(sndtest::heap, sndtest::HEAPBYTES), 0);
    GetThreadId();
    SNDSYS_entercritical();
    const int32_t h = SNDBANK_asyncload("match.bnk", 0, work, 10000, headerHome);
    SNDSYS_leavecritical();
    ASSERT_EQ(h, 0);
    ASSERT_EQ(finish(), 1);
    SNDPLAYOPTS o;
    SNDplaysetdef(&o);
    SNDSYS_entercritical();
    const int32_t whistle = SNDBANK_play(h, 0, &o);
    SNDSYS_leavecritical();
    ASSERT_GE(whistle, 0);
    // A frame is 512 samples at 48000 Hz, so 30 frames are 0.32 s.
    VCLOCK_step(30 * SNDDRV_FRAME_CYCLES);
    // Then the kick, twice, from a sequence.
    ASSERT_EQ(SNDmidiinit(), 0);
    SNDMIDIWRITER tune;
    // Program 1 picks the bank's second patch, the kick; the whistle played above is patch 0.
    tune.program(0, 0, 1).noteon(20, 0, 60, 127).noteon(20, 0, 60, 127).end();
    sndbanktest::Image seq(tune.finish());
    SNDSYS_entercritical();
    const int32_t s = SNDMIDII_play(&o, seq.p, seq.size, h, -1);
    SNDSYS_leavecritical();
    ASSERT_GE(s, 0);
    VCLOCK_step(60 * SNDDRV_FRAME_CYCLES);
    EXPECT_EQ(SNDseqstatus(s), SNDSEQ_STOPPED) << "both kicks have ended";
    SNDmidirestore();
    SNDSYS_restore();
    SNDDRV_setsinkopener(nullptr);

    const std::vector<int16_t> left = leftOfWav();
    // 90 frames are the 30 and 60 stepped above, 46080 samples. This also keeps the windows below
    // inside the data and the last divisor above zero.
    ASSERT_GT(left.size(), 90u * 512);
    // The whistle: loud, near its 2.9 kHz, in the first 0.3 s.
    int32_t crossings = 0, first = -1, last = -1;
    int64_t level = 0;
    for (size_t i = 1; i < 14400; i++) {
        level += std::abs(left[i]);
        if (left[i - 1] < 0 && left[i] >= 0) {
            crossings++;
            last = static_cast<int32_t>(i);
            if (first < 0) first = last;
        }
    }
    ASSERT_GT(crossings, 100);
    // N rising crossings enclose N - 1 periods: 101 of them over 1655 samples give 100 * 48000 /
    // 1655, about 2900 Hz. Measuring from first to last crossing keeps silence before the whistle
    // out of the result.
    const double hz = (crossings - 1) * 48000.0 / (last - first);
    EXPECT_NEAR(hz, 2900.0, 200.0);
    EXPECT_GT(level / 14400, 1000);
    // The kicks: sound again after the whistle has ended (from 0.45 s on).
    int64_t kick = 0;
    // Sample 21600 is 0.45 s. The average covers everything to the end of the file, quiet
    // stretches included, hence a lower bar than the whistle's.
    for (size_t i = 21600; i < left.size(); i++) kick += std::abs(left[i]);
    EXPECT_GT(kick / static_cast<int64_t>(left.size() - 21600), 300);
}

}  // namespace
