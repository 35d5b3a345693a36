// The DMA manager over the DMA controller, VIF1, GIF and GS stand-ins: packet
// tags, frames of two lists with barriers in both scheduling orders, stalls
// and their recovery, timing stamps, checksums and full lists.
#include "vexo/include/ps2/vexo/dmamgr.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/kova.h"
#include "core/mem.h"
#include "platform/dmac/dmac.h"
#include "platform/gs/gsbus.h"
#include "platform/gs/gsmem.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/gstest.h"
#include "platform/gs/vif1/vif1.h"
#include "platform/kernel/kernel.h"
#include "platform/memory/eemap.h"
#include "tests/support/abortlog.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"
#include "tests/support/vexodevice.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/print.h"

namespace {
using VEXOInternal::DMAAccumulator;
using VEXOInternal::DmaMgr;
using VEXOInternal::VifListAccumulator;


std::string printed;
int keep(const char *format, va_list arguments) {
    char text[1024];
    int n = std::vsnprintf(text, sizeof text, format, arguments);
    printed += text;
    return n;
}

uint32_t at(int32_t channel, uint32_t offset) { return DMAC_BLOCK[channel] + offset; }
uint32_t tagId(int32_t channel) { return (KREG_read32(at(channel, DMAC_CHCR)) >> 28) & 7u; }

// GS registers written with A+D, and the GIF tags the packets use.
constexpr uint64_t BITBLTBUF = 0x50, TRXPOS = 0x51, TRXREG = 0x52, TRXDIR = 0x53;
constexpr uint64_t ADTAG4 = 4u | 1u << 15 | 1ull << 60;    // NLOOP 4, EOP, NREG 1 (A+D)
constexpr uint64_t IMAGE16 = 16u | 1u << 15 | 2ull << 58;  // NLOOP 16, EOP, IMAGE
constexpr uint32_t R = 0, S = 32, T = 64;                  // GS blocks: one 8 x 8 PSMCT32 rectangle each

// Texture list: an 8 x 8 PSMCT32 image to block dbp, pixel i = seed + i.
void upload(uint32_t dbp, uint32_t seed) {
    DMAAccumulator p(DmaMgr::gpCurGifAcc);
    p.AddQuad(ADTAG4, 0xE);
    p.AddQuad(static_cast<uint64_t>(dbp) << 32 | 1ull << 48, BITBLTBUF);
    p.AddQuad(0, TRXPOS);
    p.AddQuad(8 | 8ull << 32, TRXREG);
    p.AddQuad(0, TRXDIR);
    p.AddQuad(IMAGE16, 0);
    for (uint32_t i = 0; i < 64; i += 2) p.Add32x2(seed + i, seed + i + 1);
    ASSERT_EQ(p.Close(), 1);
}

// Drawing list: the rectangle at block src copied to block dst (PATH2).
void copy(uint32_t src, uint32_t dst) {
    DMAAccumulator p(DmaMgr::gpCurVifAcc);
    p.Add32x2(VEXOInternal::VIFCODE_NOP, VEXOInternal::VIFCODE_NOP);
    p.Add32x2(VEXOInternal::VIFCODE_NOP, 0x50000005u);  // DIRECT 5
    p.AddQuad(ADTAG4, 0xE);
    p.AddQuad(src | 1u << 16 | static_cast<uint64_t>(dst) << 32 | 1ull << 48, BITBLTBUF);
    p.AddQuad(0, TRXPOS);
    p.AddQuad(8 | 8ull << 32, TRXREG);
    p.AddQuad(2, TRXDIR);
    ASSERT_EQ(p.Close(), 1);
}

uint32_t pixel(uint32_t block, uint32_t i) { return GSTEST_readpixel(0, block, 1, i % 8, i / 8); }

class DmaMgrTest : public VEXODEVICETEST {
protected:
    void SetUp() override {
        VEXODEVICETEST::SetUp();
        VEXO::SetPrintHandler(keep);
        printed.clear();
        // Process-wide marks: each test starts from none.
        DmaMgr::gMaxVIFLength = DmaMgr::gMaxGIFLength = 0;
        stallsBefore = DmaMgr::gStallCount;
    }
    void TearDown() override {
        VEXODEVICETEST::TearDown();
        DMAC_setchannel1first(0);
        GSBUS_injectstall(GSBUS_VIF1, 0);
        GSBUS_injectstall(GSBUS_GIF, 0);
        DMAC_reset();
        DmaMgr::SetNumbBuffers(2);
        DmaMgr::gVifAccLength = VEXOInternal::DMA_DEFAULT_VIFWORDS;
        DmaMgr::gTexAccLength = VEXOInternal::DMA_DEFAULT_TEXWORDS;
        DmaMgr::gDMAPerfLength = VEXOInternal::DMA_DEFAULT_PERFLENGTH;
        DmaMgr::mTimeoutValue = VEXOInternal::DMA_DEFAULT_TIMEOUT;
        VEXO::SetPrintHandler(nullptr);
    }
    // A device with lists of the given lengths (32-bit words).
    void start(int32_t vifWords = 4096, int32_t texWords = 4096) {
        makeDevice(vifWords, texWords);
        mgr = VEXOInternal::DevicePrivate::gpDmaMgr;
    }
    void frame() {
        mgr->SwapAcc();
        ASSERT_EQ(mgr->ExecuteLists(), 1);
        mgr->WaitForDMACompletion();
    }
    DmaMgr *mgr = nullptr;
    int32_t stallsBefore = 0;
};

TEST_F(DmaMgrTest, CloseWritesTheTagAndAdvancesTheList) {
    start();
    struct Case {
        const char *name;
        int32_t words;  // 64-bit words of data after the tag
        uint32_t id, irq, address;
        uint64_t tag;  // low half; the high half is 0
        int32_t advance;  // 64-bit words
    };
    const Case cases[] = {
        {"empty CNT", 0, 1, 0, 0, 0x0000000010000000ull, 2},
        {"CNT of two quadwords", 4, 1, 0, 0, 0x0000000010000002ull, 6},
        {"odd count padded with a NOP", 3, 1, 0, 0, 0x0000000010000002ull, 6},
        {"REF with IRQ and an address", 2, 3, 1, 0x00123450u, 0x00123450B0000001ull, 4},
        {"address bit 31 and ID bits beyond 3 dropped", 0, 0xF, 3, 0x80000010u, 0x00000010F0000000ull, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VifListAccumulator *list = DmaMgr::gpCurVifAcc;
        list->Reset();
        std::memset(list->mpBase, 0xAB, 128);
        DMAAccumulator p(list, c.id, c.irq, c.address);
        for (int32_t i = 0; i < c.words; ++i) p.Add64(0x1111111100000000ull + static_cast<uint64_t>(i));
        ASSERT_EQ(p.Close(), 1);
        EXPECT_EQ(list->mpBase[0], c.tag);
        EXPECT_EQ(list->mpBase[1], 0u);
        EXPECT_EQ(list->mpWrite - list->mpBase, c.advance);
        if (c.words & 1) { EXPECT_EQ(list->mpBase[c.advance - 1], 0u); }
        EXPECT_EQ(list->UsedWords(), c.advance * 2);
    }
}

TEST_F(DmaMgrTest, BarriersKeepUploadsAndDrawingInOrderInBothSchedulingOrders) {
    // Texture: X to R, barrier, barrier, Y to R.  Drawing: barrier, R to S,
    // barrier, R to T.  So S must get X and T must get Y.
    struct Case {
        const char *name;
        int32_t channel1first;
        bool barriers;
        uint32_t s, t;  // the first pixel of S and T
        int32_t interrupts;
    };
    const uint32_t X = 0x01000000, Y = 0x02000000;
    const Case cases[] = {
        {"texture path first", 0, true, X, Y, 2},
        {"drawing path first", 1, true, X, Y, 2},
        {"no barrier, texture first: both copies see the second upload", 0, false, Y, Y, 0},
    };
    start();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GSMEM_clear();
        VIF1_reset();
        KREG_write32(VIF1_ERR, 2);
        DMAC_setchannel1first(c.channel1first);
        DMAC_reset();
        upload(R, X);
        if (c.barriers) DmaMgr::AddBarrier();
        copy(R, S);
        if (c.barriers) DmaMgr::AddBarrier();
        upload(R, Y);
        copy(R, T);
        VifListAccumulator *vif = DmaMgr::gpCurVifAcc, *gif = DmaMgr::gpCurGifAcc;
        frame();
        EXPECT_EQ(pixel(S, 0), c.s);
        EXPECT_EQ(pixel(S, 63), c.s ? c.s + 63 : 0);
        EXPECT_EQ(pixel(T, 9), c.t ? c.t + 9 : 0);
        EXPECT_EQ(DmaMgr::gCountInterVIF, c.interrupts);
        EXPECT_EQ(DmaMgr::gCountInterGIF, c.interrupts);
        EXPECT_EQ(DmaMgr::gAtBarrier, 0);
        EXPECT_EQ(static_cast<int32_t>(VIF1_interrupts()), c.interrupts);
        // Both chains ran to their END tags, every block in list order.
        EXPECT_EQ(tagId(DMAC_VIF1), 7u);
        EXPECT_EQ(tagId(DMAC_GIF), 7u);
        for (int32_t ch : {DMAC_VIF1, DMAC_GIF}) {
            std::vector<uint32_t> tadrs;
            for (int32_t i = 0; i < DMAC_transfercount(); ++i)
                if (DMAC_transfer(i).channel == ch) tadrs.push_back(DMAC_transfer(i).tadr);
            const VifListAccumulator *list = ch == DMAC_VIF1 ? vif : gif;
            // Tags: one per packet, the barrier's texture half has two.
            const size_t packets = ch == DMAC_VIF1 ? (c.barriers ? 4 : 2) : (c.barriers ? 6 : 2);
            ASSERT_EQ(tadrs.size(), packets + 1);
            for (size_t i = 1; i < tadrs.size(); ++i) EXPECT_LT(tadrs[i - 1], tadrs[i]);
            EXPECT_EQ(tadrs.front(), EEMAP_addr(list->mpBase));
            EXPECT_EQ(tadrs.back(), EEMAP_addr(list->mpWrite) - 16);
        }
        EXPECT_EQ(printed, "");
    }
}

TEST_F(DmaMgrTest, KickStartsTheTextureChainThenTheDrawingChain) {
    start();
    // Nothing swapped yet: nothing to start, and nothing to wait for.
    EXPECT_EQ(mgr->ExecuteLists(), 0);
    const uint64_t before = VCLOCK_now();
    mgr->WaitForDMACompletion();
    EXPECT_EQ(VCLOCK_now(), before);
    EXPECT_EQ(DmaMgr::gpKickVifAcc, nullptr);

    VifListAccumulator *vif = DmaMgr::gpCurVifAcc, *gif = DmaMgr::gpCurGifAcc;
    mgr->SwapAcc();
    // Each list ended with an END tag; the next buffer is current and empty.
    EXPECT_EQ(vif->mpBase[0], VEXOInternal::DMATAG_ENDWORD);
    EXPECT_EQ(gif->UsedWords(), 4);
    EXPECT_EQ(DmaMgr::gpKickVifAcc, vif);
    EXPECT_NE(DmaMgr::gpCurVifAcc, vif);
    EXPECT_EQ(DmaMgr::gpCurVifAcc->UsedWords(), 0);
    const int32_t writes = DMAC_writecount();
    ASSERT_EQ(mgr->ExecuteLists(), 1);
    std::vector<DMACWRITE> kick;
    for (int32_t i = writes; i < DMAC_writecount(); ++i) kick.push_back(DMAC_write(i));
    ASSERT_EQ(kick.size(), 4u);
    EXPECT_EQ(kick[0].address, at(DMAC_GIF, DMAC_TADR));
    EXPECT_EQ(kick[0].value, EEMAP_addr(gif->mpBase) & 0x0FFFFFFFu);
    EXPECT_EQ(kick[1].address, at(DMAC_GIF, DMAC_CHCR));
    EXPECT_EQ(kick[1].value, 0x184u);
    EXPECT_EQ(kick[2].address, at(DMAC_VIF1, DMAC_TADR));
    EXPECT_EQ(kick[2].value, EEMAP_addr(vif->mpBase) & 0x0FFFFFFFu);
    EXPECT_EQ(kick[3].address, at(DMAC_VIF1, DMAC_CHCR));
    EXPECT_EQ(kick[3].value, 0x185u);
    EXPECT_EQ(KREG_read32(GIF_MODE), 4u);
    mgr->WaitForDMACompletion();
    EXPECT_EQ(mgr->mVifKicked, 0);
    EXPECT_EQ(DmaMgr::gpKickVifAcc, nullptr);
    EXPECT_EQ(DmaMgr::gpKickGifAcc, nullptr);
    EXPECT_EQ(mgr->ExecuteLists(), 0);  // the lists are not started twice
    EXPECT_EQ(DmaMgr::gCountInterVIF + DmaMgr::gCountInterGIF, 0);
}

TEST_F(DmaMgrTest, AStalledPathTimesOutIsResetAndTheNextFrameRuns) {
    struct Case {
        const char *name;
        int32_t place, channel;
        int32_t stalls;  // added to the stall count
        const char *message;
    };
    const Case cases[] = {
        {"drawing path", GSBUS_VIF1, DMAC_VIF1, 1, "Drawing DMA chain did not terminate.\n"},
        {"texture path", GSBUS_GIF, DMAC_GIF, 0, "Texture DMA chain did not terminate.\n"},
    };
    start();
    const uint32_t TIMEOUT = 1000000;
    device->Extension().SetDMATimeoutValue(TIMEOUT);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        printed.clear();
        GSMEM_clear();
        const int32_t stalls = DmaMgr::gStallCount;
        GSBUS_injectstall(c.place, 1);
        upload(R, 0x100);
        copy(R, S);
        mgr->SwapAcc();
        ASSERT_EQ(mgr->ExecuteLists(), 1);
        const uint64_t begun = VCLOCK_now();
        const int32_t writes = DMAC_writecount();
        mgr->WaitForDMACompletion();
        const uint64_t waited = VCLOCK_now() - begun;
        EXPECT_GT(waited, TIMEOUT);
        EXPECT_LT(waited, TIMEOUT + VCLOCK_alarmUnits(3));
        EXPECT_EQ(DmaMgr::gStallCount, stalls + c.stalls);
        EXPECT_NE(printed.find(c.message), std::string::npos) << printed;
        EXPECT_EQ(printed.find("Frame draw stalled") != std::string::npos, c.stalls == 1);
        EXPECT_EQ(DmaMgr::gpKickVifAcc, nullptr);
        EXPECT_EQ(mgr->mVifKicked + mgr->mGifKicked, 0);

        // The reset, as the register device saw it.
        const uint32_t bit = c.channel == DMAC_VIF1 ? 2u : 4u;
        const DMACWRITE expected[] = {
            {DMAC_STAT, bit},
            {DMAC_PCR, 0},
            {DMAC_ENABLEW, DMAC_ENABLE_HOLD},
            {at(c.channel, DMAC_CHCR), 0},
            {at(c.channel, DMAC_MADR), 0},
            {at(c.channel, DMAC_TADR), 0},
            {at(c.channel, DMAC_QWC), 0},
            {DMAC_ENABLEW, 0},
        };
        ASSERT_EQ(DMAC_writecount() - writes, 8);
        for (int32_t i = 0; i < 8; ++i) {
            const DMACWRITE w = DMAC_write(writes + i);
            EXPECT_EQ(w.address, expected[i].address) << i;
            if (w.address == DMAC_PCR)
                EXPECT_EQ(w.value & bit, 0u);
            else
                EXPECT_EQ(w.value, expected[i].value) << i;
        }
        EXPECT_EQ(KREG_read32(at(c.channel, DMAC_CHCR)) & DMAC_START, 0u);
        EXPECT_EQ(KREG_read32(VIF1_STAT) & (VIF1_STAT_VIS | VIF1_STAT_ER0 | VIF1_STAT_ER1), 0u);

        // The hardware comes back; the next frame is delivered normally.
        GSBUS_injectstall(c.place, 0);
        GSMEM_clear();
        printed.clear();
        upload(R, 0x200);
        DmaMgr::AddBarrier();
        copy(R, S);
        frame();
        EXPECT_EQ(DmaMgr::gStallCount, stalls + c.stalls);
        EXPECT_EQ(pixel(S, 5), 0x205u);
        EXPECT_EQ(DmaMgr::gCountInterVIF, 1);
        EXPECT_EQ(DmaMgr::gCountInterGIF, 1);
        EXPECT_EQ(printed, "");
    }
}

TEST_F(DmaMgrTest, TimingStampsReadTheFrameTwoBeforeAndIgnoreStampsBeyondTheLength) {
    DmaMgr::gDMAPerfLength = 2;
    start();
    VEXO::DeviceExtension &ext = device->Extension();
    std::vector<uint32_t> recorded;
    for (int32_t f = 0; f < 4; ++f) {
        SCOPED_TRACE(f);
        const uint64_t first = ext.DMAPerf_TimeStamp();
        const uint64_t second = ext.DMAPerf_TimeStamp();
        const int32_t used = ext.GetDMAUsage();
        EXPECT_EQ(ext.DMAPerf_TimeStamp(), 0u);  // a third stamp: beyond the length
        EXPECT_EQ(ext.GetDMAUsage(), used);
        if (f < 2) {
            EXPECT_EQ(first, 0u);
            EXPECT_EQ(second, 0u);
        } else {
            EXPECT_EQ(first, recorded[static_cast<size_t>(f - 2)]);
            EXPECT_EQ(second, recorded[static_cast<size_t>(f - 2)]);
        }
        // A stamp number beyond the buffer reaching the handler is ignored.
        DMAAccumulator stray(DmaMgr::gpCurVifAcc);
        stray.Add32x2(VEXOInternal::VIFCODE_MARK | 7u, VEXOInternal::VIFCODE_IRQFLUSH);
        stray.Add32x2(0, 0);
        stray.Close();
        VCLOCK_step(5000);
        recorded.push_back(CpuGetCycleCount());
        frame();
        EXPECT_EQ(VIF1_interrupts() % 3, 0u);
    }
    EXPECT_NE(recorded[0], recorded[1]);
    EXPECT_EQ(DmaMgr::gpDMAPerf->mpBuffer[0][1], recorded[2]);
    EXPECT_EQ(printed, "");
}

TEST_F(DmaMgrTest, ChecksumsFindAWordChangedOutsideTheWriters) {
    start();
    upload(R, 7);
    copy(R, S);
    mgr->CalcChecksums("start");
    copy(S, T);  // written after the checksum: outside the checked range
    EXPECT_EQ(device->Extension().VerifyDMAChecksums("after a write"), 1);
    reinterpret_cast<uint8_t *>(DmaMgr::gpCurGifAcc->mpBase)[21] ^= 0x40;
    EXPECT_EQ(device->Extension().VerifyDMAChecksums(nullptr), 0);
    char expected[256];
    std::snprintf(expected, sizeof expected,
                  "VEXO::VerifyChecksums - TexList Checksum failed on marker ''\n"
                  "                        Memory Between 0x%08x and 0x%08x was stomped between checksum calls.\n",
                  EEMAP_addr(DmaMgr::gpCurGifAcc->mpBase), EEMAP_addr(DmaMgr::gpCurGifAcc->mpChecksumEnd));
    EXPECT_EQ(printed, expected);
    // The new sum is kept: the same state verifies again.
    EXPECT_EQ(device->Extension().VerifyDMAChecksums("again"), 1);
}

TEST_F(DmaMgrTest, AFullListRefusesPacketsForTheFrameAndStaysAValidChain) {
    start(64, 64);  // 16 quadwords each, the last kept for END
    VifListAccumulator *vif = DmaMgr::gpCurVifAcc;
    int32_t accepted = 0;
    for (int32_t i = 0; i < 8; ++i) {
        DMAAccumulator p(vif);
        p.AddQuad(0, 0);
        p.AddQuad(0, 0);  // two quadwords and the tag
        accepted += p.Close();
    }
    EXPECT_EQ(accepted, 5);  // 15 quadwords of room
    EXPECT_EQ(vif->UsedWords(), 60);
    {
        DMAAccumulator small(vif);  // would fit, but the frame's list is full
        EXPECT_TRUE(small.Refused());
        EXPECT_EQ(small.Reserve(1), nullptr);
        EXPECT_EQ(small.Close(), 0);
    }
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_NE(printed.find("is full"), std::string::npos);
    DmaMgr::AddBarrier();  // refused as a whole: neither list gets half of it
    EXPECT_EQ(DmaMgr::gpCurGifAcc->UsedWords(), 0);
    frame();
    EXPECT_EQ(tagId(DMAC_VIF1), 7u);
    EXPECT_EQ(DmaMgr::gStallCount, stallsBefore);
    EXPECT_EQ(device->Extension().GetMaxDMAUsage(), 64);
    // Later frames take packets again; a list reports only once.
    for (int32_t f = 0; f < 2; ++f) {
        SCOPED_TRACE(f);
        printed.clear();
        int32_t taken = 0;
        for (int32_t i = 0; i < 9; ++i) {
            DMAAccumulator q(DmaMgr::gpCurVifAcc);
            q.AddQuad(0, 0);
            taken += q.Close();
        }
        EXPECT_EQ(taken, 7);
        EXPECT_EQ(printed.empty(), f == 1);  // the same buffer as the first frame's
        frame();
        EXPECT_EQ(tagId(DMAC_VIF1), 7u);
    }
    EXPECT_EQ(DmaMgr::gStallCount, stallsBefore);
}

TEST_F(DmaMgrTest, HighWaterMarksAndOneBufferMode) {
    DmaMgr::SetNumbBuffers(1);
    start();
    VEXO::DeviceExtension &ext = device->Extension();
    for (int32_t i = 0; i < 3; ++i) copy(R, S);  // drawing list: 3 x 7 quadwords
    upload(R, 1);                               // texture list: 23 quadwords
    EXPECT_EQ(ext.GetDMAUsage(), 84);
    EXPECT_EQ(ext.GetTextureDMAUsage(), 92);
    VifListAccumulator *only = DmaMgr::gpCurVifAcc;
    frame();
    // With one buffer the list filled next is the one just executed.
    EXPECT_EQ(DmaMgr::gpCurVifAcc, only);
    EXPECT_EQ(DmaMgr::gMaxVIFLength, 88);
    EXPECT_EQ(DmaMgr::gMaxGIFLength, 96);
    EXPECT_EQ(ext.GetMaxDMAUsage(), 96);
    for (int32_t i = 0; i < 8; ++i) copy(R, S);
    frame();
    EXPECT_EQ(DmaMgr::gMaxGIFLength, 96);
    EXPECT_EQ(ext.GetMaxDMAUsage(), 8 * 28 + 4);
}

TEST_F(DmaMgrTest, ABarrierCompletedWithUnequalCountsIsFatal) {
    start();
    ABORTHOOK previous = KOVAabortmessage;
    KOVAabortmessage = ABORTLOG_record;
    ABORTLOG_text.clear();
    DmaMgr::gCountInterVIF = 2;
    DmaMgr::gCountInterGIF = 0;
    DmaMgr::gAtBarrier = 1;
    KREG_write32(at(DMAC_GIF, DMAC_CHCR), 0x10000000u);  // stopped on a CNT tag
    EXPECT_EQ(DmaMgr::IntHandlerGIF(DMAC_GIF), -1);
    KOVAabortmessage = previous;
    EXPECT_EQ(ABORTLOG_text, "Textures synchronization lost. cv = 2, cg = 1");
    EXPECT_EQ(printed, "Textures synchronization lost. cv = 2, cg = 1\n");
    // Other sources are not the handlers' business.
    EXPECT_EQ(DmaMgr::IntHandlerGIF(DMAC_VIF1), 0);
    EXPECT_EQ(DmaMgr::IntHandlerVIF(INTC_VIF1 + 1), 0);
    DMAC_reset();
}

}  // namespace
