// Start-up of the driver link: the tag buffer's layout, the initialisation
// block byte for byte, and what a second start-up after a shut-down redoes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/calllog.h"
#include "platform/iop/iop.h"
#include "platform/memory/eemap.h"
#include "platform/snddrv/snddrv.h"
#include "sound/ps2/snddrvlink.h"
#include "tests/sound/cmn/sndfixture.h"

namespace {

using sndtest::heap;
using sndtest::HEAPBYTES;

std::vector<std::string> moduleLoads() {
    std::vector<std::string> loads;
    for (int32_t i = 0; i < IOP_logcount(); i++)
        if (std::strncmp(IOP_logline(i), "sceSifLoadModule", 16) == 0) loads.emplace_back(IOP_logline(i));
    return loads;
}

struct Block {
    uint32_t at, tag;
};

std::vector<Block> blocks() {
    std::vector<Block> out;
    const uint8_t *b = snddrv.tagbuf;
    const uint32_t total = SNDDRV_rd32(b + 8);
    uint32_t at = 0;
    const uint32_t F = static_cast<uint32_t>(snddrv.framesize);
    while (at < total && out.size() < 10) {
        const uint32_t tag = SNDDRV_rd32(b + at);
        out.push_back({at, tag});
        switch (tag) {
        case 3: at += 8 + SNDDRV_rd32(b + at + 4); break;
        case 2: at += 16 + F * 4; break;
        case 1: at += 16 + (b[at + 4] | b[at + 5] << 8); break;
        case 4: at += 16 + 2048; break;
        default: at += 16; break;
        }
    }
    return out;
}

TEST(SndLinkStart, FirstStartUpLaysOutTheTagBufferAndSendsTheInitialisationBlock) {
    KERNELENV_start(100);
    IOP_clearlog();
    CALLLOG_clear();
    ASSERT_EQ(SNDSYSI_init(heap, HEAPBYTES), 0);

    // Both modules are loaded again by the options' prefix (the stand-in
    // starts only the first instance), the server bound, the handler set.
    EXPECT_EQ(moduleLoads().size(), 2u);
    EXPECT_EQ(moduleLoads()[0].rfind("sceSifLoadModule(host0:libsd.irx)=", 0), 0u) << moduleLoads()[0];
    EXPECT_EQ(moduleLoads()[1].rfind("sceSifLoadModule(host0:snddrv.irx)=", 0), 0u) << moduleLoads()[1];
    EXPECT_EQ(CALLLOG_countOf("sceSifBindRpc"), 1);
    EXPECT_EQ(CALLLOG_countOf("sceSifAddCmdHandler 1"), 1);
    EXPECT_EQ(SNDDRV_running(), 1);

    // Stereo PCM at 48 kHz: header, voice block, two planes of 512, tail, end.
    ASSERT_TRUE(EEMAP_isMapped(EEMAP_addr(EEMAP_cached(snddrv.tagbuf)), SNDDRV_TAGBUFBYTES));
    const std::vector<Block> got = blocks();
    const std::vector<std::pair<uint32_t, uint32_t>> want = {{0, 0}, {16, 3}, {704, 1}, {2768, 5}, {2784, 6}};
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); i++) {
        EXPECT_EQ(got[i].at, want[i].first) << i;
        EXPECT_EQ(got[i].tag, want[i].second) << i;
    }
    EXPECT_EQ(SNDDRV_rd32(snddrv.tagbuf + 8), 2800u);
    EXPECT_EQ(SNDDRV_rd32(snddrv.tagbuf + 20), 680u);
    EXPECT_EQ(snddrv.tagbuf[704 + 4] | snddrv.tagbuf[704 + 5] << 8, 2 * 512 * 2);
    EXPECT_EQ(snddrv.voiceblock, snddrv.tagbuf + 24);
    EXPECT_EQ(reinterpret_cast<uint8_t *>(snddrv.planes[0]), snddrv.tagbuf + 720);
    EXPECT_EQ(reinterpret_cast<uint8_t *>(snddrv.planes[1]), snddrv.tagbuf + 720 + 1024);
    // Every hardware voice dry, nothing else set.
    const uint8_t dry[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0};
    EXPECT_EQ(std::memcmp(snddrv.voiceblock + SNDVB_DRYMASK, dry, 8), 0);
    EXPECT_EQ(snddrv.voiceblock[SNDVB_DRIVERBYTE], 25);

    const uint32_t status = EEMAP_addr(snddrv.status);
    const uint8_t block[20] = {0x01, 0x28, 0x07, 0x00,
                               static_cast<uint8_t>(status), static_cast<uint8_t>(status >> 8),
                               static_cast<uint8_t>(status >> 16), static_cast<uint8_t>(status >> 24),
                               0, 0, 0, 0,
                               0x80, 0xBB, 0x80, 0xBB,  // 48000, 48000
                               2, 0, 8, 0};
    EXPECT_EQ(std::memcmp(SNDDRVI_sendarea(), block, 20), 0);

    // A second start-up after a shut-down loads, binds and installs nothing
    // but starts the driver again.
    EXPECT_GE(SNDSYS_restore(), 0);
    EXPECT_EQ(SNDDRV_running(), 0);
    IOP_clearlog();
    CALLLOG_clear();
    std::memset(const_cast<uint8_t *>(SNDDRVI_sendarea()), 0, 20);
    ASSERT_EQ(SNDSYSI_init(heap, HEAPBYTES), 0);
    EXPECT_TRUE(moduleLoads().empty());
    EXPECT_EQ(CALLLOG_countOf("sceSifBindRpc"), 0);
    EXPECT_EQ(CALLLOG_countOf("sceSifAddCmdHandler 1"), 0);
    EXPECT_EQ(SNDDRV_running(), 1);
    EXPECT_EQ(SNDDRV_rd32(SNDDRVI_sendarea()), 0x00072801u);

    // A call without data sends the send area as it is.
    const uint8_t before = SNDDRVI_sendarea()[5];
    EXPECT_EQ(SNDDRV_rpc(2, nullptr, 0), 0);
    EXPECT_EQ(SNDDRVI_sendarea()[5], before);
    EXPECT_EQ(SNDDRV_rd32(SNDDRVI_sendarea()), 0x00072801u);
    EXPECT_GE(SNDSYS_restore(), 0);
}

}  // namespace
