// A long check, outside the quick suite (QURO_LONG_TESTS=1 runs it; meant
// for a ThreadSanitizer build): two threads start and stop sounds for a
// minute of host time (QURO_LONG_SECONDS sets another length) while the
// driver's frames run in real time.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/iop/iop.h"
#include "platform/kernel/kernel.h"
#include "platform/snddrv/snddrv.h"
#include "sound/cmn/sndpatch.h"
#include "sound/ps2/snddrvlink.h"
#include "sound/ps2/sndplatform.h"
#include "tests/sound/cmn/sndfixture.h"

namespace {

using sndtest::heap;
using sndtest::HEAPBYTES;

const uint32_t sampleWord = 0x6000;
uint64_t endAt;
int32_t rounds[2];

void player(void *arg) {
    const int32_t me = static_cast<int32_t>(reinterpret_cast<intptr_t>(arg));
    SNDIPATCHHEADER p = {};
    p.addressword = &sampleWord;
    p.samplelength = 2800;
    while (VCLOCK_now() < endAt) {
        const int32_t v = 8 * me + rounds[me] % 8;  // hardware voices 0-15
        SNDSYS_entercritical();
        SNDVOICE &r = sndgs.voices[v];
        r = SNDVOICE{};
        r.handle = 0x100 | v;
        r.state = SNDVOICE_PLAYING;
        r.channelcount = 1;
        r.headvoice = -1;
        r.outvol = 100;
        r.drylevel = 127;
        r.pitch = 4096;
        r.samplerate = 22050;
        r.azimuth = static_cast<uint16_t>(rounds[me] * 977);
        r.timestamp = sndgs.ticks;
        SNDPLATFORM_playtimbre(&p, nullptr, v, 4096, 0, 0, 0);
        SNDSYS_leavecritical();
        RotateThreadReadyQueue(100);
        SNDSYS_entercritical();
        if (rounds[me] % 3 == 0) SNDPLATFORM_stop(v);
        SNDSYS_leavecritical();
        rounds[me]++;
        RotateThreadReadyQueue(100);
        IOP_waitvblank();
    }
    ExitThread();
}

TEST(SndLinkLong, TwoPlayersForAMinuteWhileFramesRun) {
    const char *on = std::getenv("QURO_LONG_TESTS");
    if (!on || std::atoi(on) != 1) GTEST_SKIP() << "set QURO_LONG_TESTS=1 to run";
    KERNELENV_start(100);
    ASSERT_EQ(SNDSYSI_init(heap, HEAPBYTES), 0);
    VCLOCK_start(VCLOCK_HOST);
    const char *length = std::getenv("QURO_LONG_SECONDS");
    const int32_t seconds = length && std::atoi(length) > 0 ? std::atoi(length) : 60;
    endAt = VCLOCK_now() + static_cast<uint64_t>(seconds) * KERNEL_CPU_HZ;
    static uint8_t stacks[2][4096];
    int32_t tid[2];
    for (int32_t i = 0; i < 2; i++) {
        ThreadParam p = {player, stacks[i], sizeof stacks[i], nullptr, 100};
        tid[i] = CreateThread(&p);
        ASSERT_GT(tid[i], 0);
        StartThread(tid[i], reinterpret_cast<void *>(static_cast<intptr_t>(i)));
    }
    const uint32_t frames = SNDDRV_framecount();
    // Equal priorities never time-slice: every thread hands the processor
    // on between its waits.
    while (!(ReferThreadStatus(tid[0], nullptr) & THS_DORMANT) || !(ReferThreadStatus(tid[1], nullptr) & THS_DORMANT)) {
        RotateThreadReadyQueue(100);
        IOP_waitvblank();
    }
    // Real time: 93.75 frames a second, give or take a second.
    EXPECT_NEAR(static_cast<double>(SNDDRV_framecount() - frames), seconds * 93.75, 94);
    EXPECT_GT(rounds[0], seconds);
    EXPECT_GT(rounds[1], seconds);
    for (int32_t t : tid) DeleteThread(t);
    EXPECT_GE(SNDSYS_restore(), 0);
    VCLOCK_start(VCLOCK_MANUAL);
}

}  // namespace
