#include "core/dma.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "platform/dmac/dmac.h"
#include "platform/kernel/kernel.h"
#include "platform/memory/eemap.h"
#include "tests/support/kernelenv.h"

namespace {

// Transfers count in quadwords of 16 bytes, hence the alignment. The largest count used on these
// buffers is 8, or 128 bytes.
alignas(16) uint8_t buffer[256];
alignas(16) uint8_t other[256];

// Copies the log in the order the writes were made, so a case can check their order as well as
// their values.
std::vector<DMACWRITE> writes() {
    std::vector<DMACWRITE> w;
    for (int32_t i = 0; i < DMAC_writecount(); i++) w.push_back(DMAC_write(i));
    return w;
}

// Offset 0 is the channel's control word, which holds the start bit.
uint32_t at(int32_t channel, uint32_t offset) { return DMAC_BLOCK[channel] + offset; }

class Dma : public testing::Test {
protected:
    // The controller's registers answer from the first transfer on; cases
    // that touch them before any transfer need them installed already.
    static void SetUpTestSuite() {
        KERNELENV_start();
        DMAC_install();
    }
    // Cases count transfers and index their records from 0, which holds only after a reset.
    void SetUp() override { DMAC_reset(); }
    void TearDown() override { DMAC_reset(); }
};

// Comparing the whole log catches an extra, missing or reordered write. The control word must come
// last because its start bit launches the transfer with whatever address and count the registers
// hold by then.
TEST_F(Dma, TransfersWriteTheirRegistersAndControlWordLast) {
    const uint32_t A = EEMAP_addr(buffer);
    // The scratchpad sits at 0x70000000, and bit 31 flags such an address for the controller:
    // 0x70000000 | 0x80000000 gives the 0xF0000000 expected below.
    void *spr = EEMAP_scratchpad();
    const uint32_t F = 0x300FF;  // both waits, every mode bit
    struct Case {
        const char *name;
        std::function<void()> call;
        std::vector<DMACWRITE> expected;
    };
    // With the same flags the control words still differ, 0x1C1 to GIF but 0x101 to SIF1, so each
    // case pins down which mode bits its function lets through. The 2 written to DMAC_STAT and
    // DMAC_PCR is 1 << 1, the bit of channel 1.
    const Case cases[] = {
        {"GIF", [&] { DMA_To_GIF(buffer, 4, F); },
         {{at(DMAC_GIF, DMAC_MADR), A}, {at(DMAC_GIF, DMAC_QWC), 4}, {at(DMAC_GIF, 0), 0x1C1}}},
        {"GIF chain", [&] { DMA_To_GIF_SourceChain(buffer, F); },
         {{at(DMAC_GIF, DMAC_TADR), A}, {at(DMAC_GIF, 0), 0x1C4}}},
        {"VIF1 from scratchpad", [&] { DMA_To_VIF1(spr, 2, F); },
         {{at(DMAC_VIF1, DMAC_MADR), 0xF0000000u},
          {at(DMAC_VIF1, DMAC_QWC), 2},
          {DMAC_STAT, 2},
          {DMAC_PCR, 2},
          {at(DMAC_VIF1, 0), 0x1C1}}},
        {"VIF1 chain", [&] { DMA_To_VIF1_SourceChain(buffer, F); },
         {{at(DMAC_VIF1, DMAC_TADR), A}, {at(DMAC_VIF1, 0), 0x1C5}}},
        {"from VIF1", [&] { DMA_From_VIF1(buffer, 3, F); },
         {{at(DMAC_VIF1, DMAC_MADR), A}, {at(DMAC_VIF1, DMAC_QWC), 3}, {at(DMAC_VIF1, 0), 0x1C0}}},
        {"VIF0", [&] { DMA_To_VIF0(buffer, 1, F); },
         {{at(DMAC_VIF0, DMAC_MADR), A}, {at(DMAC_VIF0, DMAC_QWC), 1}, {at(DMAC_VIF0, 0), 0x1C1}}},
        {"VIF0 chain", [&] { DMA_To_VIF0_SourceChain(spr, F); },
         {{at(DMAC_VIF0, DMAC_TADR), 0xF0000000u}, {at(DMAC_VIF0, 0), 0x1C5}}},
        {"to IPU", [&] { DMA_To_IPU(buffer, 5, F); },
         {{at(DMAC_TOIPU, DMAC_MADR), A}, {at(DMAC_TOIPU, DMAC_QWC), 5}, {at(DMAC_TOIPU, 0), 0x1CC}}},
        {"to IPU chain", [&] { DMA_To_IPU_SourceChain(buffer, F); },
         {{at(DMAC_TOIPU, DMAC_TADR), A}, {at(DMAC_TOIPU, 0), 0x1C5}}},
        {"from IPU", [&] { DMA_From_IPU(buffer, 5, F); },
         {{at(DMAC_FROMIPU, DMAC_MADR), A}, {at(DMAC_FROMIPU, DMAC_QWC), 5}, {at(DMAC_FROMIPU, 0), 0x1CC}}},
        {"from SIF0", [&] { DMA_From_SIF0(buffer, 6, F); },
         {{at(DMAC_SIF0, DMAC_MADR), A}, {at(DMAC_SIF0, DMAC_QWC), 6}, {at(DMAC_SIF0, 0), 0x1C0}}},
        {"to SIF1", [&] { DMA_To_SIF1(buffer, 7, F); },
         {{at(DMAC_SIF1, DMAC_MADR), A}, {at(DMAC_SIF1, DMAC_QWC), 7}, {at(DMAC_SIF1, 0), 0x101}}},
        {"to SIF1 chain", [&] { DMA_To_SIF1_SourceChain(buffer, F); },
         {{at(DMAC_SIF1, DMAC_TADR), A}, {at(DMAC_SIF1, 0), 0x1C5}}},
        {"to SIF2", [&] { DMA_To_SIF2(buffer, 8, F); },
         {{at(DMAC_SIF2, DMAC_MADR), A}, {at(DMAC_SIF2, DMAC_QWC), 8}, {at(DMAC_SIF2, 0), 0x101}}},
        {"from SIF2", [&] { DMA_From_SIF2(buffer, 8, F); },
         {{at(DMAC_SIF2, DMAC_MADR), A}, {at(DMAC_SIF2, DMAC_QWC), 8}, {at(DMAC_SIF2, 0), 0x100}}},
        // The scratchpad functions add no flag to their addresses.
        {"to scratchpad", [&] { DMA_ToScratchPad(buffer, 0x70000040u, 2, F); },
         {{at(DMAC_TOSPR, DMAC_MADR), A},
          {at(DMAC_TOSPR, DMAC_SADR), 0x70000040u},
          {at(DMAC_TOSPR, DMAC_QWC), 2},
          {at(DMAC_TOSPR, 0), 0x1CC}}},
        {"from scratchpad", [&] { DMA_FromScratchPad(0x40, buffer, 2, 0); },
         {{at(DMAC_FROMSPR, DMAC_MADR), A},
          {at(DMAC_FROMSPR, DMAC_SADR), 0x40},
          {at(DMAC_FROMSPR, DMAC_QWC), 2},
          {at(DMAC_FROMSPR, 0), 0x100}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DMAC_reset();
        c.call();
        std::vector<DMACWRITE> got = writes();
        // This has to stop the test on a mismatch, because the loop below indexes the expected
        // list by the log's length.
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); i++) {
            EXPECT_EQ(got[i].address, c.expected[i].address) << i;
            EXPECT_EQ(got[i].value, c.expected[i].value) << i;
        }
        // The stand-in ran it and the channel is idle again.
        EXPECT_EQ(DMAC_transfercount(), 1);
        // The last logged write went to the control word, so its address leads back to the
        // channel's start bit.
        EXPECT_EQ(KREG_read32(got.back().address) & DMAC_START, 0u);
    }
}

// The delay keeps a transfer running in virtual time, so the start bit and the transfer count show
// at which moment each call returned.
TEST_F(Dma, WaitsFollowTheChannelsStartBit) {
    const uint64_t delay = VCLOCK_ms(2);
    DMAC_setdelay(delay);
    uint64_t start = VCLOCK_now();
    DMA_To_VIF1(buffer, 4, 0);  // no wait: returns while it runs
    EXPECT_NE(KREG_read32(at(DMAC_VIF1, 0)) & DMAC_START, 0u);
    EXPECT_EQ(DMAC_transfercount(), 0);
    DMA_To_VIF1(other, 4, DMA_WAITBEFORE);  // waits for the first to finish
    EXPECT_GE(VCLOCK_now(), start + delay);
    EXPECT_EQ(DMAC_transfercount(), 1);
    EXPECT_NE(KREG_read32(at(DMAC_VIF1, 0)) & DMAC_START, 0u);

    start = VCLOCK_now();
    // This call first waits for the second transfer and then for its own, so two more finish and
    // the count goes from 1 to 3.
    DMA_To_VIF1(buffer, 4, DMA_WAITBEFORE | DMA_WAITAFTER);
    EXPECT_GE(VCLOCK_now(), start + delay);
    EXPECT_EQ(KREG_read32(at(DMAC_VIF1, 0)) & DMAC_START, 0u);
    ASSERT_EQ(DMAC_transfercount(), 3);
    EXPECT_EQ(DMAC_transfer(2).madr, EEMAP_addr(buffer));
}

TEST_F(Dma, ScratchpadRoundTripAndFlaggedAddresses) {
    // Since 13 is odd, all 256 bytes differ, and a copy from a wrong offset cannot pass.
    for (size_t i = 0; i < sizeof buffer; i++) buffer[i] = static_cast<uint8_t>(i * 13 + 1);
    uint8_t *spr = static_cast<uint8_t *>(EEMAP_scratchpad());
    // Clears 0x100 to 0x15F, which covers the target and the byte behind it: 0x110 + 4 * 16 =
    // 0x150.
    std::memset(spr + 0x100, 0, 0x60);
    DMA_ToScratchPad(buffer, 0x110, 4, 0);
    EXPECT_EQ(std::memcmp(spr + 0x110, buffer, 64), 0);
    EXPECT_EQ(spr[0x150], 0);  // qwc x 16 bytes, no more
    std::memset(other, 0xEE, sizeof other);
    DMA_FromScratchPad(0x110, other, 3, 0);
    EXPECT_EQ(std::memcmp(other, buffer, 48), 0);
    EXPECT_EQ(other[48], 0xEE);

    // A flagged address stands for the scratchpad; ranges past its end or
    // outside memory copy nothing.
    DMAC_reset();
    std::memset(spr, 0, 16);
    // Offset 0x110 still holds the start of buffer from the first transfer, as the controller's
    // reset leaves the scratchpad alone.
    DMA_ToScratchPad(EEMAP_ptr(0x80000110u), 0x0, 1, 0);
    EXPECT_EQ(DMAC_transfer(0).done, DMAC_DONE_COPIED);
    EXPECT_EQ(std::memcmp(spr, buffer, 16), 0);
    std::memset(other, 0xEE, sizeof other);
    // 0x3FF0 + 2 * 16 = 0x4010 runs past the 16 KB scratchpad. The transfer is refused as a whole,
    // not cut to the 16 bytes that would fit.
    DMA_FromScratchPad(0x3FF0, other, 2, 0);
    DMA_FromScratchPad(0x0, EEMAP_ptr(0x0FFFFF00u), 1, 0);
    EXPECT_EQ(DMAC_transfer(1).done, DMAC_DONE_REFUSED);
    EXPECT_EQ(DMAC_transfer(2).done, DMAC_DONE_REFUSED);
    EXPECT_EQ(other[0], 0xEE);

    // Graphics transfers reach the sink with the flag still set.
    static uint32_t seen;
    // The lambda can write seen without a capture because the variable is static.
    DMAC_setsink([](int32_t, uint32_t, uint32_t madr, uint32_t, uint32_t) { seen = madr; });
    DMA_To_VIF1(spr + 0x20, 1, 0);
    EXPECT_EQ(seen, 0xF0000020u);
    DMA_To_SIF2(buffer, 1, 0);
    EXPECT_EQ(DMAC_transfer(DMAC_transfercount() - 1).done, DMAC_DONE_RECORDED);
}

TEST_F(Dma, ResetSetsControllerAndClearsCounts) {
    KREG_write32(DMAC_PCR, 0x80000005u);
    KREG_write32(at(DMAC_GIF, DMAC_QWC), 9);
    KREG_write32(at(DMAC_SIF0, DMAC_QWC), 9);
    DMA_Reset(1);
    EXPECT_EQ(KREG_read32(DMAC_CTRL) & 1u, 1u);
    // The low half, 0x0005, is kept, while the upper half is replaced by 0x03FF, one bit for each
    // of the ten channels.
    EXPECT_EQ(KREG_read32(DMAC_PCR), 0x03FF0005u);
    const int32_t cleared[] = {DMAC_VIF0, DMAC_VIF1, DMAC_GIF, DMAC_FROMIPU, DMAC_TOIPU, DMAC_FROMSPR, DMAC_TOSPR};
    for (int32_t c : cleared) EXPECT_EQ(KREG_read32(at(c, DMAC_QWC)), 0u) << c;
    // The SIF channels are not in the cleared list, and the count of 9 set above has to survive.
    EXPECT_EQ(KREG_read32(at(DMAC_SIF0, DMAC_QWC)), 9u);
    KREG_write32(DMAC_CTRL, 0x7);
    DMA_Reset(0);
    // Only bit 0 follows the argument: 0x7 becomes 0x6.
    EXPECT_EQ(KREG_read32(DMAC_CTRL), 0x6u);
}

}  // namespace
