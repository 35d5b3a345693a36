// The DMA diagnosis: the VIF decoder's data lengths, the chain walk on
// intact, corrupt and called lists, and the channel-state sentences.
#include "vexo/include/ps2/vexo/dmadebug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dmac/dmac.h"
#include "platform/gs/vif1/vif1.h"
#include "platform/kernel/kernel.h"
#include "tests/support/vexodevice.h"
#include "tests/vexo/ps2/runtime/vexotestmem.h"
#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/ps2/vexo/dmamgr.h"

namespace {
using VEXOInternal::DumpDMA;
using VEXOInternal::VIFSim;

TEST(VIFSim, DataLengthsMatchTheUnit) {
    std::vector<uint32_t> codes = {0x00000000u, 0x01000404u, 0x13000000u, 0x14000000u, 0x17000000u, 0x20000000u,
                                   0x30000000u, 0x31000000u, 0x4A000000u, 0x4A050000u, 0x50000000u, 0x50000003u,
                                   0x51000010u, 0x08000000u, 0x12000000u, 0x5F000000u, 0x63000000u};
    // Every UNPACK format (masked or not) with NUM 1, 2, 3, 255 and 0 (256).
    for (uint32_t cmd = 0x60; cmd <= 0x7F; ++cmd)
        for (uint32_t num : {1u, 2u, 3u, 255u, 0u}) codes.push_back(cmd << 24 | num << 16 | 0x8000u);
    for (uint32_t code : codes) {
        EXPECT_EQ(VEXOInternal::VIFSimDataWords(code), VIF1_datawords(code)) << std::hex << code;
        EXPECT_EQ(VEXOInternal::VIFSimDataWords(code | 0x80000000u), VIF1_datawords(code)) << "interrupt bit";
    }
    // V4-32, NUM 2: eight data words are skipped, the ninth is a code again.
    VIFSim(0, true, false);
    EXPECT_EQ(VIFSim(0x6C020000u, false, false), 0);
    for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(VIFSim(0x08000000u, false, false), 0) << i;
    EXPECT_EQ(VIFSim(0x08000000u, false, false), 1);  // an undefined code
    // Printing: the codes by name, the data words in hexadecimal.
    testing::internal::CaptureStdout();
    VIFSim(0, true, false);
    VIFSim(0x50000001u, false, true);
    VIFSim(0x12345678u, false, true);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("DIRECT0 00 0001"), std::string::npos) << out;
    EXPECT_NE(out.find("12345678 "), std::string::npos) << out;
}

constexpr uint64_t tag(uint32_t qwc, uint32_t id, const void *address = nullptr) {
    return qwc | static_cast<uint64_t>(id) << 28 |
           static_cast<uint64_t>(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address))) << 32;
}

// The walk over a list of quadwords (two 64-bit words each); the output.
std::string walk(uint64_t *list, int32_t quads, const uint64_t **stopped = nullptr) {
    testing::internal::CaptureStdout();
    const unsigned *at = DumpDMA(reinterpret_cast<unsigned *>(list), reinterpret_cast<unsigned *>(list + 2 * quads),
                                 reinterpret_cast<unsigned *>(list));
    if (stopped) *stopped = reinterpret_cast<const uint64_t *>(at);
    return testing::internal::GetCapturedStdout();
}

class DmaDebugTest : public VEXODEVICETEST {};

// A called block in the program's own image, as the built-in lists are.
alignas(16) const uint64_t kStaticReturn[2] = {6ull << 28, 0};

TEST_F(DmaDebugTest, WalksIntactCorruptAndCalledLists) {
    const std::string intact = "The chain appears to be intact.";
    const std::string broken = "DMA chain ended without hitting designated END tag.";
    uint64_t *q = vexotest::ram<uint64_t>(64);
    uint64_t *block = vexotest::ram<uint64_t>(8);  // a called block: NOP data, RET
    block[0] = tag(1, 6);
    {
        // CNT with a VIF code and its data, then the END tag in the last quadword.
        q[0] = tag(2, 1);
        q[2] = 0x50000001ull << 32;  // NOP, DIRECT 1
        q[4] = 0xFFFFFFFFFFFFFFFFull;  // its data, never decoded
        q[6] = tag(0, 7);
        const uint64_t *stopped = nullptr;
        const std::string out = walk(q, 4, &stopped);
        EXPECT_NE(out.find(intact), std::string::npos) << out;
        EXPECT_EQ(stopped, q + 6);
    }
    // Calls into blocks outside the list, back, then END.
    for (const void *called : {static_cast<const void *>(block), static_cast<const void *>(kStaticReturn)}) {
        q[0] = tag(0, 5, called);
        q[2] = tag(0, 7);
        EXPECT_NE(walk(q, 2).find(intact), std::string::npos);
    }
    const struct {
        const char *name;
        std::vector<uint64_t> tags;  // one a quadword
        const char *message;
    } corrupt[] = {
        {"a NEXT to itself", {tag(0, 2, q), tag(0, 7)}, "the chain loops"},
        {"a NEXT outside memory", {tag(0, 2, reinterpret_cast<void *>(0x7FFFFF00u)), tag(0, 7)}, "outside"},
        {"an END before the last quadword", {tag(0, 7), tag(0, 7)}, "Chain ended at address"},
        {"a RET with nothing to return to", {tag(0, 6), tag(0, 7)}, "CALL STACK UNDERFLOW! DMA END"},
        {"a CNT whose data run past the list", {tag(200, 1), tag(0, 7)}, "outside"},
    };
    for (const auto &c : corrupt) {
        SCOPED_TRACE(c.name);
        for (size_t i = 0; i < c.tags.size(); ++i) {
            q[2 * i] = c.tags[i];
            q[2 * i + 1] = 0;
        }
        const std::string out = walk(q, static_cast<int32_t>(c.tags.size()));
        EXPECT_NE(out.find(broken), std::string::npos) << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
    // Calls nest two deep: a third is a crash.
    block[0] = tag(0, 5, block);
    q[0] = tag(0, 5, block);
    q[2] = tag(0, 7);
    EXPECT_NE(walk(q, 2).find("CALL STACK OVERFLOW! DMA CRASH"), std::string::npos);
    MEM_free(q);
    MEM_free(block);
}

TEST_F(DmaDebugTest, ChannelStatesInWords) {
    using VEXOInternal::DmaMgr;
    VEXO::SetPrintHandler(vexotest::keep);
    uint64_t *list = vexotest::ram<uint64_t>(8);
    list[0] = tag(0, 1);
    list[2] = tag(0, 7);
    const struct {
        uint32_t chcr1, chcr2;
        int32_t vifBarriers, gifBarriers;
        std::vector<std::string> said;
    } rows[] = {
        // The drawing path at a barrier the texture path has not reached.
        {1u << 28, 1u << 28, 1, 0, {"Channel 1 DMA is stopped: stalled waiting for texture upload to complete.\n",
                                    "Channel 2 DMA is stopped and is stalled \nwaiting for Draw that is already finished.\n"}},
        {1u << 28, 1u << 28, 0, 1, {"stalled waiting for texture upload that already happened.\n",
                                    "and is stalled \nwaiting for drawing to complete.\n"}},
        {7u << 28 | 1u << 31, 7u << 28, 0, 0,
         {"Channel 1 DMA is stopped: Last DMA tag has IRQ bit set. Memory stomp, or VEXO bug?\nreached END tag.\n",
          "Channel 2 DMA is stopped and reached END tag.\n",
          "VIF UPLOADS: DMA CHANNEL 1 STATE:\n   TAG = END, irq = 1, str = 0"}},
    };
    for (const auto &r : rows) {
        KREG_write32(DMAC_BLOCK[DMAC_VIF1] + DMAC_CHCR, r.chcr1);
        KREG_write32(DMAC_BLOCK[DMAC_GIF] + DMAC_CHCR, r.chcr2);
        DmaMgr::gCountInterVIF = r.vifBarriers;
        DmaMgr::gCountInterGIF = r.gifBarriers;
        vexotest::printed.clear();
        testing::internal::CaptureStdout();
        VEXOInternal::dump_registers("Drawing DMA chain did not terminate.\n", reinterpret_cast<unsigned *>(list + 4),
                                     reinterpret_cast<unsigned *>(list));
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(vexotest::printed, "Drawing DMA chain did not terminate.\n");
        EXPECT_NE(out.find("D1_CHCR    = 0x"), std::string::npos) << out;
        for (const std::string &s : r.said) EXPECT_NE(out.find(s), std::string::npos) << s << "\n" << out;
        EXPECT_NE(out.find("VIF1: IDLE\n"), std::string::npos);
        EXPECT_NE(out.find("GIF: IDLE STATE\n"), std::string::npos);
    }
    DmaMgr::gCountInterVIF = 0;
    DmaMgr::gCountInterGIF = 0;
    KREG_write32(DMAC_BLOCK[DMAC_VIF1] + DMAC_CHCR, 0);
    KREG_write32(DMAC_BLOCK[DMAC_GIF] + DMAC_CHCR, 0);
    VEXO::SetPrintHandler(nullptr);
    MEM_free(list);

    auto callback = [](int, int, int) {};
    VEXO::SetVEXOCorruptDMACallback(callback);
    EXPECT_EQ(VEXO::VEXOCorruptDMACallback, static_cast<VEXO::CorruptDMACallback>(callback));
    VEXO::SetVEXOCorruptDMACallback(nullptr);
}

}  // namespace
