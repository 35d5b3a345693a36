// Sound-RAM allocation and the transfer queue over the driver stand-in:
// chunks and their padding, the order of transfers, completions that arrive
// while the main processor busy-waits, and the allocation limits.
#include "sound/ps2/snddrvmem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/iop/iop.h"
#include "platform/snddrv/snddrv.h"
#include "sound/cmn/sndbank.h"
#include "sound/ps2/snddrvlink.h"
#include "tests/sound/cmn/sndbankfix.h"
#include "tests/sound/cmn/sndfixture.h"

namespace {

class Transfers : public sndtest::Running {};

std::vector<uint32_t> queuedBytes() {
    std::vector<std::pair<uint32_t, uint32_t>> q;
    for (const SNDDRVXFER &s : snddrvmem.slot)
        if (s.id) q.emplace_back(s.id, s.bytes);
    std::sort(q.begin(), q.end());
    std::vector<uint32_t> out;
    for (const auto &p : q) out.push_back(p.second);
    return out;
}

uint8_t *pattern(int32_t bytes, uint32_t seed) {
    uint8_t *p = sndbanktest::mainmem(static_cast<size_t>(bytes));
    for (int32_t i = 0; i < bytes; i++) {
        seed = seed * 1103515245u + 12345u;
        p[i] = static_cast<uint8_t>(seed >> 16);
    }
    return p;
}

TEST_F(Transfers, DownloadsSplitIntoChunksPaddedTo64) {
    struct Row {
        int32_t bytes;
        std::vector<uint32_t> chunks;
    };
    const Row rows[] = {
        {64, {64}},
        {100, {128}},
        {4096, {4096}},
        {4097, {4096, 64}},
        {10000, {4096, 4096, 1856}},
    };
    for (const Row &r : rows) {
        uint8_t *src = pattern(r.bytes + 64, static_cast<uint32_t>(r.bytes));
        const uint32_t dest = SNDPLATFORM_memalloc(8, r.bytes);
        const uint32_t before = snddrvmem.counter;
        const uint32_t id = SNDPLATFORM_download(8, src, dest, r.bytes);
        EXPECT_EQ(queuedBytes(), r.chunks) << r.bytes;
        EXPECT_EQ(id, before + r.chunks.size()) << "the last chunk's id";
        EXPECT_EQ(SNDPLATFORM_downloadcomplete(id), 0);
        ASSERT_EQ(SNDDRVI_waitdownload(id), 1);
        EXPECT_EQ(snddrvmem.pending, 0);
        EXPECT_EQ(std::memcmp(SNDDRV_spuram() + dest, src, static_cast<size_t>(r.bytes)), 0) << r.bytes;
        // The padding up to the unit is zeros, never the bytes that follow the
        // caller's data (which need not be there to read).
        const int32_t padded = (r.bytes + 63) & ~63;
        bool zeros = true;
        for (int32_t i = r.bytes; i < padded; i++) zeros &= SNDDRV_spuram()[dest + static_cast<uint32_t>(i)] == 0;
        EXPECT_TRUE(zeros) << r.bytes;
        SNDPLATFORM_memfree(8, dest);
    }
    EXPECT_EQ(SNDPLATFORM_download(8, nullptr, 0x6000, 0), 0u);
}

TEST_F(Transfers, ManyChunksWaitForFreeSlotsWhileCompletionsArrive) {
    // 200 KB is more than 28 slots of chunks: the split waits for the
    // driver's completions, which arrive while it spins.
    constexpr int32_t BYTES = 200 * 1024;
    uint8_t *src = pattern(BYTES, 7);
    const uint32_t dest = SNDPLATFORM_memalloc(8, BYTES);
    ASSERT_NE(dest, 0u);
    const uint32_t id = SNDPLATFORM_download(8, src, dest, BYTES);
    ASSERT_NE(id, 0u);
    ASSERT_EQ(SNDDRVI_waitdownload(id), 1);
    EXPECT_EQ(std::memcmp(SNDDRV_spuram() + dest, src, BYTES), 0);
    // I/O-processor memory goes by SIF DMA alone and is done at once.
    const uint32_t iop = SNDPLATFORM_memalloc(0x100, 5000);
    ASSERT_NE(iop, 0u);
    const uint32_t iid = SNDPLATFORM_download(0x100, src, iop, 5000);
    EXPECT_EQ(SNDPLATFORM_downloadcomplete(iid), 1);
    EXPECT_EQ(std::memcmp(IOP_mem(iop, 5000), src, 5000), 0);
    EXPECT_EQ(SNDPLATFORM_memfree(0x100, iop), 0);
}

struct Packet {
    uint32_t id, dest, bytes, priority;
};
std::vector<Packet> packets;
void record(void *packet, void *) {
    const uint8_t *p = static_cast<const uint8_t *>(packet);
    packets.push_back({SNDDRV_rd32(p + 20), SNDDRV_rd32(p + 28), static_cast<uint32_t>(p[32] | p[33] << 8),
                       static_cast<uint32_t>(p[34] | p[35] << 8)});
}

TEST_F(Transfers, HigherPriorityFirstThenOlder) {
    packets.clear();
    IOP_setcmdhandler(0, record, nullptr);
    uint8_t *src = pattern(4096, 1);
    const uint32_t a = SNDDRV_dmqueue(8, src, 0x6000, 64, 10);  // starts at once
    const uint32_t b = SNDDRV_dmqueue(8, src, 0x7000, 64, 5);
    const uint32_t c = SNDDRV_dmqueue(8, src, 0x8000, 128, 20);
    const uint32_t d = SNDDRV_dmqueue(8, src, 0x9000, 64, 20);
    const uint32_t e = SNDDRV_dmqueue(8, src, 0xA000, 64, 10);
    // The driver's answers, one at a time, as its interrupt would give them.
    for (int32_t i = 0; i < 5; i++) {
        VCLOCK_step(VCLOCK_ms(1));
        ASSERT_EQ(packets.size(), static_cast<size_t>(i + 1));
        SNDDRVI_dmcompleterequest(packets.back().id);
    }
    std::vector<uint32_t> order;
    for (const Packet &p : packets) order.push_back(p.id);
    EXPECT_EQ(order, (std::vector<uint32_t>{a, c, d, e, b}));
    EXPECT_EQ(packets[1].dest, 0x8000u);
    EXPECT_EQ(packets[1].bytes, 128u);
    EXPECT_EQ(packets[1].priority, 20u);
    EXPECT_EQ(snddrvmem.pending, 0);
    // An id no slot holds changes nothing.
    SNDDRVI_dmcompleterequest(12345);
    EXPECT_EQ(snddrvmem.pending, 0);
    SNDSYS_restore();
    SNDDRV_stop();
    SNDDRV_start();
}

void drop(void *, void *) {}

TEST_F(Transfers, ADriverThatNeverAnswersIsGivenUpOn) {
    IOP_setcmdhandler(0, drop, nullptr);
    uint8_t *src = pattern(8192, 9);
    const uint64_t start = VCLOCK_now();
    const uint32_t id = SNDPLATFORM_download(8, src, 0x6000, 8192);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(SNDDRVI_waitdownload(id), 0);
    EXPECT_LE(VCLOCK_now() - start, uint64_t{2} * KERNEL_CPU_HZ) << "within about a second of virtual time";
    EXPECT_EQ(snddrvmem.pending, 0) << "the queue was given up";
    // A bank add then fails with its slot and block given back.
    SNDBANKWRITER w(5);
    w.patch(sndbanktest::placedPatch(SNDCLASS_HARDWARE, w.sramdata(sndbanktest::bytes(5000, 1))));
    sndbanktest::Image img(w.finish());
    int32_t h = -1;
    SNDSYS_entercritical();
    EXPECT_EQ(SNDbankadd(&h, img.p), SNDERR_FAIL);
    SNDSYS_leavecritical();
    EXPECT_EQ(sndgs.banks[0].header, nullptr);
    EXPECT_EQ(snddrvmem.count, 0);
    SNDSYS_restore();
    SNDDRV_stop();
    SNDDRV_start();
}

TEST_F(Transfers, RequestCounterSkipsZero) {
    uint8_t *src = pattern(64, 3);
    snddrvmem.counter = 0xFFFFFFFEu;
    EXPECT_EQ(SNDDRV_dmqueue(8, src, 0x6000, 64, 10), 0xFFFFFFFFu);
    EXPECT_EQ(SNDDRV_dmqueue(8, src, 0x6000, 64, 10), 1u);
    ASSERT_EQ(SNDDRVI_waitdownload(1), 1);
}

TEST_F(Transfers, AllocationFirstFitBetweenTheLimits) {
    EXPECT_EQ(SNDPLATFORM_memalloc(8, 1), 0x5040u) << "the very first block";
    EXPECT_EQ(SNDPLATFORM_memalloc(8, 65), 0x5080u) << "64-byte units";
    const uint32_t c = SNDPLATFORM_memalloc(8, 64);
    EXPECT_EQ(c, 0x5100u);
    EXPECT_EQ(SNDPLATFORM_memfree(8, 0x5080), 0);
    EXPECT_EQ(SNDPLATFORM_memfree(8, 0x5080), -8) << "no block starts there now";
    EXPECT_EQ(SNDPLATFORM_memalloc(8, 64), 0x5080u) << "the gap is reused";
    EXPECT_EQ(SNDPLATFORM_memalloc(8, 128), 0x5140u) << "too small a gap is passed over";
    EXPECT_EQ(SNDPLATFORM_memalloc(8, 0x200000), 0u);

    // The effect work area of the hall reverb is never handed out, even
    // with an empty table.
    SNDDRVI_memreset();
    const uint32_t fx = (0x200000 - 0x2ADE0) / 64;
    SNDDRV_setfxlimit(static_cast<uint16_t>(fx));
    EXPECT_EQ(SNDPLATFORM_memalloc(8, static_cast<int32_t>(fx * 64 - 0x5040 + 64)), 0u);
    const uint32_t all = SNDPLATFORM_memalloc(8, static_cast<int32_t>(fx * 64 - 0x5040));
    EXPECT_EQ(all, 0x5040u);
    EXPECT_EQ(SNDPLATFORM_memalloc(8, 64), 0u) << "full up to the effect area";

    // A full table refuses, whatever room is left.
    SNDDRVI_memreset();
    for (int32_t i = 0; i < SNDDRV_MEMBLOCKS; i++) ASSERT_NE(SNDPLATFORM_memalloc(8, 64), 0u);
    EXPECT_EQ(SNDPLATFORM_memalloc(8, 64), 0u);
}

}  // namespace
