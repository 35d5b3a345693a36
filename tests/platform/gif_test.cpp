// The GIF and the GS behind it: tag parsing into the register record,
// packets on DMA channel 2, uploads and read-backs through the channels,
// the CLUT loader, the privileged registers and refused list data.
#include "platform/gs/gif.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "core/mem.h"
#include "platform/dmac/dmac.h"
#include "platform/gs/gs.h"
#include "platform/gs/gsbus.h"
#include "platform/gs/gsfront.h"
#include "platform/gs/gsmem.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/gstest.h"
#include "platform/gs/gsxfer.h"
#include "platform/gs/vif1/vif1.h"
#include "platform/kernel/kernel.h"
#include "platform/memory/eemap.h"
#include "tests/support/gspacket.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"

namespace {

using Quads = std::vector<std::pair<uint64_t, uint64_t>>;

void send(const Quads &q, int32_t path = GIF_PATH3) {
    std::vector<uint64_t> words;
    for (auto [lo, hi] : q) words.push_back(lo), words.push_back(hi);
    GIF_send(path, words.data(), static_cast<uint32_t>(q.size()));
}

uint64_t tag(uint32_t nloop, uint32_t flg, uint32_t nreg, bool eop = true) {
    return nloop | (eop ? 1ull : 0) << 15 | static_cast<uint64_t>(flg) << 58 | static_cast<uint64_t>(nreg & 15) << 60;
}
uint64_t bitbltbuf(uint32_t sbp, uint32_t sbw, uint32_t spsm, uint32_t dbp, uint32_t dbw, uint32_t dpsm) {
    return sbp | static_cast<uint64_t>(sbw) << 16 | static_cast<uint64_t>(spsm) << 24 |
           static_cast<uint64_t>(dbp) << 32 | static_cast<uint64_t>(dbw) << 48 | static_cast<uint64_t>(dpsm) << 56;
}
uint64_t trxreg(uint32_t w, uint32_t h) { return w | static_cast<uint64_t>(h) << 32; }

uint32_t d1(uint32_t offset) { return DMAC_BLOCK[DMAC_VIF1] + offset; }
uint32_t d2(uint32_t offset) { return DMAC_BLOCK[DMAC_GIF] + offset; }

class Gif : public testing::Test {
protected:
    static void SetUpTestSuite() {
        KERNELENV_start();
        TESTRAM_init();
        DMAC_install();
        GS_install();
    }
    void SetUp() override {
        DMAC_reset();
        GS_reset();
        GSMEM_clear();
    }
    // Runs a chain on channel 2 to its end.
    static void runGif(uint32_t tadr) {
        KREG_write32(d2(DMAC_TADR), tadr);
        KREG_write32(d2(DMAC_CHCR), 0x184);
        for (int32_t i = 0; i < 8 && (KREG_read32(d2(DMAC_CHCR)) & DMAC_START); i++) KERNEL_spin();
        ASSERT_FALSE(KREG_read32(d2(DMAC_CHCR)) & DMAC_START);
        ASSERT_EQ(DMAC_error(DMAC_GIF), 0) << DMAC_message();
    }
    // Channel 1 towards memory, normal mode, as the read-back starts it
    // (VIF1's FIFO and the bus turned towards the host first); returns the
    // quadwords left untransferred.
    static uint32_t readChannel1(uint32_t madr, uint32_t qwc) {
        KREG_write32(VIF1_STAT, VIF1_STAT_FDR);
        KREG_write32(GS_BUSDIR, 1);
        KREG_write32(d1(DMAC_MADR), madr);
        KREG_write32(d1(DMAC_QWC), qwc);
        KREG_write32(d1(DMAC_CHCR), 0x100);
        for (int32_t i = 0; i < 8 && (KREG_read32(d1(DMAC_CHCR)) & DMAC_START); i++) KERNEL_spin();
        KREG_write32(VIF1_STAT, 0);
        KREG_write32(GS_BUSDIR, 0);
        return KREG_read32(d1(DMAC_QWC));
    }
};

// ------------------------------------------------------------ parsing

TEST_F(Gif, TagsWriteTheRegisterRecordAsTheHardwareParsesThem) {
    struct Case {
        const char *what;
        Quads data;
        std::function<void(const GSREGS &)> check;
        int32_t kicks;
        uint32_t packets;
    };
    const uint64_t frame = 0x12345678ABull;
    const Case cases[] = {
        {"PACKED, every descriptor",
         {{tag(1, 0, 15), 0xFEDCA9876543120ull},
          {0x15A, 0},                                      // PRIM
          {0x3F800000ull | 0x40000000ull << 32, 0x3F000000},  // ST, Q 0.5
          {0x11 | 0x22ull << 32, 0x33 | 0x44ull << 32},    // RGBAQ
          {0x1234 | 0x2345ull << 32, 0},                   // UV
          {0x8000 | 0x9000ull << 32, 0xABCDEF0ull | 0x77ull << 36},  // XYZF2
          {0x8010 | 0x9010ull << 32, 0x00FFEEDD},          // XYZ2
          {0x1111, 0}, {0x2222, 0}, {0x5, 0}, {0x6, 0},    // TEX0_1/2 CLAMP_1/2
          {0, 0x5Aull << 36},                              // FOG
          {0x8020 | 0x9020ull << 32, 0x1230ull},           // XYZF3
          {0x8030 | 0x9030ull << 32, 0xAA},                // XYZ3
          {frame, GSREG_FRAME_1},                          // A+D
          {~0ull, ~0ull}},                                 // NOP
         [&](const GSREGS &r) {
             EXPECT_EQ(r.PRIM, 0x15Au);
             EXPECT_EQ(r.ST, 0x3F800000ull | 0x40000000ull << 32);
             EXPECT_EQ(r.RGBAQ, 0x44332211ull | 0x3F000000ull << 32);
             EXPECT_EQ(r.UV, 0x1234u | 0x2345ull << 16);
             EXPECT_EQ(r.XYZF2, 0x8000u | 0x9000ull << 16 | 0xABCDEFull << 32 | 0x77ull << 56);
             EXPECT_EQ(r.XYZ2, 0x8010u | 0x9010ull << 16 | 0xFFEEDDull << 32);
             EXPECT_EQ(r.TEX0[0], 0x1111u);
             EXPECT_EQ(r.TEX0[1], 0x2222u);
             EXPECT_EQ(r.CLAMP[0], 5u);
             EXPECT_EQ(r.CLAMP[1], 6u);
             EXPECT_EQ(r.FOG, 0x5Aull << 56);
             EXPECT_EQ(r.XYZF3, 0x8020u | 0x9020ull << 16 | 0x123ull << 32);
             EXPECT_EQ(r.XYZ3, 0x8030u | 0x9030ull << 16 | 0xAAull << 32);
             EXPECT_EQ(r.FRAME[0], frame);
             // Each kick keeps the registers as they stood at its vertex.
             const GSKICK k0 = GS_kick(0), k1 = GS_kick(1);
             EXPECT_EQ(k0.reg, GSREG_XYZF2);
             EXPECT_EQ(k1.reg, GSREG_XYZ2);
             for (const GSKICK &k : {k0, k1}) {
                 EXPECT_EQ(k.prim, 0x15Au);
                 EXPECT_EQ(k.rgbaq, 0x44332211ull | 0x3F000000ull << 32);
                 EXPECT_EQ(k.st, 0x3F800000ull | 0x40000000ull << 32);
                 EXPECT_EQ(k.uv, 0x1234u | 0x2345ull << 16);
                 EXPECT_EQ(k.fog, 0u);
                 EXPECT_EQ(k.q, 0x3F000000u);
             }
             EXPECT_EQ(k0.xyz, r.XYZF2);
             EXPECT_EQ(k1.xyz, r.XYZ2);
         },
         2, 1},
        {"PACKED fog, then a vertex that keeps it",
         {{tag(2, 0, 2), GIF_FOG | GIF_XYZ2 << 4}, {0, 0xC3ull << 36}, {0x10 | 0x20ull << 32, 0x7},
          {~0ull, 0xFFull << 36}, {0x30 | 0x40ull << 32, 0xFFFFFFFF}},
         [](const GSREGS &r) {
             EXPECT_EQ(GS_kick(0).fog, 0xC3ull << 56);
             EXPECT_EQ(GS_kick(0).xyz, 0x10u | 0x20ull << 16 | 7ull << 32);
             EXPECT_EQ(GS_kick(1).fog, 0xFFull << 56);
             EXPECT_EQ(GS_kick(1).xyz, r.XYZ2);
             EXPECT_EQ(r.XYZ2, 0x30u | 0x40ull << 16 | 0xFFFFFFFFull << 32);
         },
         2, 1},
        {"NREG 0 is 16 registers",
         [] {
             Quads q{{tag(1, 0, 0), 0xEEEEEEEEEEEEEEEEull}};
             for (uint32_t i = 0; i < 16; i++) q.push_back({i + 1, i < 8 ? GSREG_SCISSOR_1 : GSREG_SCISSOR_2});
             q.push_back({tag(1, 0, 1), GIF_AD});  // the next tag follows the sixteenth
             q.push_back({7, GSREG_DTHE});
             return q;
         }(),
         [](const GSREGS &r) {
             EXPECT_EQ(r.SCISSOR[0], 8u);
             EXPECT_EQ(r.SCISSOR[1], 16u);
             EXPECT_EQ(r.DTHE, 7u);
         },
         0, 2},
        {"NLOOP 0 carries no data",
         {{tag(0, 0, 1, false), GIF_AD}, {tag(1, 0, 1), GIF_AD}, {3, GSREG_COLCLAMP}},
         [](const GSREGS &r) { EXPECT_EQ(r.COLCLAMP, 3u); }, 0, 1},
        {"REGLIST with an odd count leaves the last upper half unused",
         {{tag(1, 1, 3), 0x510}, {0x6, 0x01020304}, {0x8000 | 0x8000ull << 16, 0xDEAD}, {tag(1, 0, 1), GIF_AD},
          {9, GSREG_PABE}},
         [](const GSREGS &r) {
             EXPECT_EQ(r.PRIM, 6u);
             EXPECT_EQ(r.RGBAQ, 0x01020304u);
             EXPECT_EQ(r.XYZ2, 0x8000u | 0x8000ull << 16);
             EXPECT_EQ(r.PABE, 9u);
         },
         1, 2},
        {"REGLIST strip of the filtered flip",
         {{0x6400000000000001ull, 0x535310}, {0x116, 0x3F80000080808080ull}, {0, 0x8000ull << 32 | 0x7FF8},
          {0x1000, 0x8000ull << 32 | 0x8200}},
         [](const GSREGS &r) {
             EXPECT_EQ(r.PRIM, 0x116u);
             EXPECT_EQ(r.RGBAQ, 0x3F80000080808080ull);
             EXPECT_EQ(r.UV, 0x1000u);
             EXPECT_EQ(r.XYZ2, 0x8000ull << 32 | 0x8200);
         },
         2, 0},
        {"EOP in the middle: the next quadword starts a packet",
         {{tag(1, 0, 1), GIF_AD}, {0, GSREG_PRMODECONT}, {tag(1, 0, 1), GIF_AD}, {0x50002, GSREG_TEST_1}},
         [](const GSREGS &r) {
             EXPECT_EQ(r.PRMODECONT, 0u);
             EXPECT_EQ(r.TEST[0], 0x50002u);
         },
         0, 2},
        {"One descriptor over many loops: A+D writes, then vertices of one register, then the next tag",
         {{tag(3, 0, 1, false), GIF_AD},
          {0x3, GSREG_PRIM},
          {0x80706050ull, GSREG_RGBAQ},
          {0x100 | 0x200ull << 16 | 0x5ull << 32, GSREG_XYZ2},
          {tag(3, 0, 1, false), GIF_XYZ2},
          {0x110 | 0x210ull << 32, 0x6},
          {0x120 | 0x220ull << 32, 0x7 | 1ull << 47},  // ADC: stored, no kick
          {0x130 | 0x230ull << 32, 0x8},
          {tag(1, 0, 1), GIF_AD},
          {5, GSREG_DTHE}},
         [](const GSREGS &r) {
             EXPECT_EQ(r.PRIM, 3u);
             EXPECT_EQ(r.RGBAQ, 0x80706050u);
             EXPECT_EQ(GS_kick(0).xyz, 0x100u | 0x200ull << 16 | 0x5ull << 32);
             EXPECT_EQ(GS_kick(1).xyz, 0x110u | 0x210ull << 16 | 0x6ull << 32);
             EXPECT_EQ(GS_kick(2).xyz, 0x130u | 0x230ull << 16 | 0x8ull << 32);
             EXPECT_EQ(r.XYZ3, 0x120u | 0x220ull << 16 | 0x7ull << 32);
             EXPECT_EQ(r.DTHE, 5u);
         },
         3, 1},
        {"PRE writes the tag's PRIM field; ADC makes XYZ2 a vertex without a kick",
         {{tag(1, 0, 1) | 1ull << 46 | 0x6ull << 47, GIF_XYZ2}, {0x10 | 0x20ull << 32, 1ull << 47}},
         [](const GSREGS &r) {
             EXPECT_EQ(r.PRIM, 6u);
             EXPECT_EQ(r.XYZ3, 0x10u | 0x20ull << 16);
             EXPECT_EQ(r.XYZ2, 0u);
         },
         0, 1},
    };
    // Whole, and a quadword a call: a tag's data cut anywhere resumes at
    // the register it stopped at.
    for (const Case &c : cases)
        for (bool pieces : {false, true}) {
            GS_reset();
            if (pieces)
                for (const auto &quad : c.data) send({quad});
            else
                send(c.data);
            c.check(*GS_regs());
            EXPECT_EQ(GS_kickcount(), c.kicks) << c.what;
            EXPECT_EQ(GIF_packets(GIF_PATH3), c.packets) << c.what;
            EXPECT_FALSE(GIF_busy(GIF_PATH3)) << c.what;
            if (HasFailure()) FAIL() << c.what << (pieces ? " (a quadword a call)" : "");
        }
}

// A CNT packet of A+D writes and a sprite, sent on channel 2, leaves the
// registers, the two vertex kicks and the sprite's pixels; the same
// quadwords on PATH2 give the same record and pixels.
TEST_F(Gif, ChannelTwoPacketReachesTheRegisters) {
    GsPacket p;
    const uint32_t head = p.cnt();
    p.gifPacked(4, {GSPACKET_AD});
    p.ad(GSREG_FRAME_1, 0xA008C);  // page 140, past the depth buffer at page 0
    p.ad(GSREG_XYOFFSET_1, 27648 | 29184ull << 32);
    p.ad(GSREG_SCISSOR_1, 639ull << 16 | 447ull << 48);
    p.ad(GSREG_TEST_1, 0x30000);
    p.gifPacked(1, {GIF_PRIM, GIF_RGBAQ, GIF_XYZ2, GIF_XYZ2});
    p.quad(6, 0);
    p.quad(0x10 | 0x20ull << 32, 0x30 | 0x80ull << 32);
    p.quad(27648 | 29184ull << 32, 0x100);
    p.quad((27648 + 640 * 16) | (29184ull + 448 * 16) << 32, 0x100);
    p.close(head);
    p.end();
    runGif(p.at(0));
    const GSREGS viaDma = *GS_regs();
    EXPECT_EQ(viaDma.FRAME[0], 0xA008Cu);
    EXPECT_EQ(viaDma.SCISSOR[0], 639ull << 16 | 447ull << 48);
    EXPECT_EQ(viaDma.PRIM, 6u);
    EXPECT_EQ(viaDma.RGBAQ & 0xFFFFFFFF, 0x80302010u);
    ASSERT_EQ(GS_kickcount(), 2);
    EXPECT_EQ(GS_kick(1).xyz, (27648u + 640 * 16) | (29184ull + 448 * 16) << 16 | 0x100ull << 32);
    EXPECT_EQ(GS_kick(1).prim, 6u);
    auto drawn = [] {
        EXPECT_EQ(GS_error(), 0) << GS_message();
        for (auto [x, y] : {std::pair{0u, 0u}, {639u, 447u}, {320u, 100u}})
            EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 140 * 32, 10, x, y), 0x80302010u) << x << "," << y;
        EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 140 * 32, 10, 0, 448), 0u);
    };
    drawn();

    GS_reset();
    GSMEM_clear();
    GIF_send(GIF_PATH2, EEMAP_ptr(p.at(1)), p.size() - 2);
    EXPECT_EQ(std::memcmp(GS_regs(), &viaDma, sizeof viaDma), 0);
    EXPECT_EQ(GS_kickcount(), 2);
    drawn();
}

// ------------------------------------------------------------ transfers

// The pixels at data as IMAGE tags, each with a REF tag of at most 32,767
// quadwords.
void imagePieces(GsPacket &p, uint32_t data, uint32_t qwc) {
    for (uint32_t done = 0; done < qwc;) {
        const uint32_t n = qwc - done < 32767 ? qwc - done : 32767;
        p.cnt(1);
        p.quad(0x0800000000000000ull | n, 0);
        p.ref(data + done * 16, n);
        done += n;
    }
}

// A chain that uploads pixels at data as the library does: the set-up by
// A+D, then the pieces.
void uploadChain(GsPacket &p, uint32_t psm, uint32_t base, uint32_t width, uint32_t x, uint32_t y, uint32_t w,
                 uint32_t h, uint32_t data, uint32_t qwc) {
    const uint32_t head = p.cnt();
    p.gifPacked(4, {GSPACKET_AD});
    p.ad(GSREG_BITBLTBUF, bitbltbuf(0, 0, 0, base, width, psm));
    p.ad(GSREG_TRXPOS, static_cast<uint64_t>(x) << 32 | static_cast<uint64_t>(y) << 48);
    p.ad(GSREG_TRXREG, trxreg(w, h));
    p.ad(GSREG_TRXDIR, 0);
    p.close(head);
    imagePieces(p, data, qwc);
}

void readSetup(GsPacket &p, uint32_t psm, uint32_t base, uint32_t width, uint32_t x, uint32_t y, uint32_t w,
               uint32_t h) {
    const uint32_t head = p.cnt();
    p.gifPacked(5, {GSPACKET_AD});
    p.ad(GSREG_BITBLTBUF, bitbltbuf(base, width, psm, 0, 0, 0));
    p.ad(GSREG_TRXPOS, x | static_cast<uint64_t>(y) << 16);
    p.ad(GSREG_TRXREG, trxreg(w, h));
    p.ad(GSREG_FINISH, 0);
    p.ad(GSREG_TRXDIR, 1);
    p.close(head);
}

struct Buffer {
    explicit Buffer(uint32_t bytes) : size(bytes) {
        data = static_cast<uint8_t *>(MEM_allocalign("gif test", static_cast<int32_t>(bytes), 16, 0, 0));
    }
    ~Buffer() { MEM_free(data); }
    uint32_t addr() const { return EEMAP_addr(data); }
    uint8_t *data;
    uint32_t size;
};

void fill(uint8_t *p, uint32_t n, uint32_t seed) {
    for (uint32_t i = 0; i < n; i++) {
        seed = seed * 1664525u + 1013904223u;
        p[i] = static_cast<uint8_t>(seed >> 24);
    }
}

TEST_F(Gif, UploadThenReadBackReturnsTheSameBytesInEveryMode) {
    struct Row {
        uint32_t psm, base, width, x, y, w, h;
    };
    const Row rows[] = {
        {GSMEM_PSMCT32, 0, 1, 0, 0, 37, 5},       {GSMEM_PSMCT24, 96, 2, 3, 1, 13, 7},
        {GSMEM_PSMCT16, 32, 4, 100, 50, 21, 9},   {GSMEM_PSMCT16S, 0, 10, 5, 70, 129, 3},
        {GSMEM_PSMZ32, 11200, 10, 0, 0, 640, 4},  {GSMEM_PSMZ24, 64, 1, 1, 2, 11, 11},
        {GSMEM_PSMZ16, 128, 2, 60, 60, 9, 33},    {GSMEM_PSMZ16S, 0, 3, 7, 0, 150, 2},
        {GSMEM_PSMT8, 16352, 2, 0, 0, 19, 3},     {GSMEM_PSMT8H, 0, 1, 2, 2, 30, 30},
        {GSMEM_PSMT4, 512, 2, 1, 3, 33, 17},      {GSMEM_PSMT4HL, 4096, 1, 0, 0, 64, 32},
        {GSMEM_PSMT4HH, 16000, 1, 9, 9, 7, 5},
    };
    for (const Row &r : rows) {
        GSMEM_clear();
        const uint32_t bits = static_cast<uint32_t>(GSMEM_transferbits(r.psm));
        const uint32_t bytes = (r.w * r.h * bits + 7) / 8, qwc = (bytes + 15) / 16;
        Buffer in(qwc * 16), out(qwc * 16 + 16);
        std::memset(in.data, 0, qwc * 16);
        fill(in.data, bytes, r.psm * 7 + r.w);
        if (bits == 4 && (r.w * r.h) % 2) in.data[bytes - 1] &= 0x0F;
        GsPacket p;
        uploadChain(p, r.psm, r.base, r.width, r.x, r.y, r.w, r.h, in.addr(), qwc);
        readSetup(p, r.psm, r.base, r.width, r.x, r.y, r.w, r.h);
        p.end();
        runGif(p.at(0));
        std::memset(out.data, 0xEE, out.size);
        EXPECT_EQ(readChannel1(out.addr(), qwc + 1), 1u) << r.psm;  // one quadword more than the rectangle
        EXPECT_EQ(std::memcmp(out.data, in.data, qwc * 16), 0) << "psm 0x" << std::hex << r.psm;
        EXPECT_EQ(out.data[qwc * 16], 0xEE) << r.psm;
        EXPECT_EQ(GS_error(), 0) << GS_message();
    }
}

// IMAGE data cut into pieces of any size (pixels split between pieces, a
// 4-bit pair split between rows, odd widths, a rectangle crossing pages,
// 4-bit rows that share their bytes arriving together or apart)
// lands as writing its pixels one by one does, in every transfer format;
// data past the rectangle is dropped.
TEST_F(Gif, UploadsCutAnywhereLandAsPixelByPixelWrites) {
    struct Row {
        uint32_t psm, base, width, x, y, w, h;
    };
    const Row rows[] = {
        {GSMEM_PSMCT32, 0, 2, 60, 30, 77, 5},   {GSMEM_PSMCT24, 96, 2, 3, 1, 71, 7},
        {GSMEM_PSMCT16, 32, 4, 50, 60, 21, 9},  {GSMEM_PSMCT16S, 0, 10, 5, 70, 129, 3},
        {GSMEM_PSMZ24, 64, 1, 1, 2, 11, 11},    {GSMEM_PSMZ16S, 0, 3, 7, 0, 150, 2},
        {GSMEM_PSMT8, 512, 4, 120, 60, 19, 9},  {GSMEM_PSMT8H, 0, 1, 2, 2, 30, 30},
        {GSMEM_PSMT4, 512, 4, 121, 125, 33, 7}, {GSMEM_PSMT4HL, 4096, 1, 0, 0, 63, 3},
        {GSMEM_PSMT4HH, 16000, 1, 9, 9, 7, 5},
        // 4-bit rows four at a time: a texture page's 64 x 64, rows from
        // one not a multiple of 4, columns running on past the width, a
        // rectangle across pages at column 1,792, a page that runs past the
        // end of memory.
        {GSMEM_PSMT4, 11776, 2, 0, 0, 64, 64},  {GSMEM_PSMT4, 0, 2, 8, 2, 120, 13},
        {GSMEM_PSMT4, 64, 1, 96, 8, 200, 9},    {GSMEM_PSMT4, 0, 32, 1792, 4, 256, 8},
        {GSMEM_PSMT4, 16370, 2, 0, 0, 64, 16},
    };
    const uint32_t cuts[] = {1, 2, 3, 5, 7, 16, 61, 1024};
    for (const Row &r : rows) {
        const uint32_t bits = static_cast<uint32_t>(GSMEM_transferbits(r.psm));
        const uint32_t bytes = (r.w * r.h * bits + 7) / 8;
        std::vector<uint8_t> in(bytes + 40);  // more than the rectangle holds
        fill(in.data(), static_cast<uint32_t>(in.size()), r.psm * 13 + r.w);
        GSMEM_clear();
        for (uint32_t i = 0; i < r.w * r.h; i++) {
            uint32_t v = 0;
            if (bits == 4) v = in[i / 2] >> (i % 2 * 4) & 0xFu;
            else
                for (uint32_t b = 0; b < bits / 8; b++) v |= static_cast<uint32_t>(in[i * (bits / 8) + b]) << (8 * b);
            GSMEM_write(r.psm, r.base, r.width, r.x + i % r.w, r.y + i / r.w, v);
        }
        const std::vector<uint8_t> want(GSMEM_bytes(), GSMEM_bytes() + GSMEM_BYTES);
        for (uint32_t cut : cuts) {
            GS_reset();
            GSMEM_clear();
            GS_writereg(GSREG_BITBLTBUF, bitbltbuf(0, 0, 0, r.base, r.width, r.psm));
            GS_writereg(GSREG_TRXPOS, static_cast<uint64_t>(r.x) << 32 | static_cast<uint64_t>(r.y) << 48);
            GS_writereg(GSREG_TRXREG, trxreg(r.w, r.h));
            GS_writereg(GSREG_TRXDIR, 0);
            for (uint32_t at = 0; at < in.size(); at += cut)
                GSXFER_image(in.data() + at, std::min<uint32_t>(cut, static_cast<uint32_t>(in.size()) - at));
            EXPECT_EQ(std::memcmp(GSMEM_bytes(), want.data(), GSMEM_BYTES), 0) << "psm 0x" << std::hex << r.psm << std::dec << " cut " << cut;
            EXPECT_EQ(GS_error(), 0) << GS_message();
        }
    }
}

// A 1024 x 1024 32-bit level (262,144 quadwords) uploaded through its
// prebuilt chain (a CALL carrying BITBLTBUF, the chain's set-up, IMAGE and
// REF pieces of at most 32,767 quadwords, RET) arrives in nine pieces, eight
// of 32,767 quadwords and one of 8, and fills the memory.
TEST_F(Gif, PrebuiltUploadChainArrivesInPiecesAndLandsWhole) {
    const uint32_t qwc = 262144;
    Buffer in(qwc * 16);
    fill(in.data, qwc * 16, 5);
    GsPacket chain(64);
    const uint32_t head = chain.cnt();
    chain.quad(0x1000000000000003ull, GSPACKET_AD);
    chain.ad(GSREG_TRXREG, trxreg(1024, 1024));
    chain.ad(GSREG_TRXPOS, 0);
    chain.ad(GSREG_TRXDIR, 0);
    chain.close(head);
    imagePieces(chain, in.addr(), qwc);
    chain.ret();
    GsPacket list;
    list.call(chain.at(0), 2);
    list.quad(0x1000000000000001ull, GSPACKET_AD);
    list.ad(GSREG_BITBLTBUF, bitbltbuf(0, 0, 0, 0, 16, GSMEM_PSMCT32));
    list.end();
    runGif(list.at(0));
    std::vector<uint32_t> pieces;
    for (int32_t i = 0; i < DMAC_transfercount(); i++)
        if (DMAC_transfer(i).madr >= in.addr() && DMAC_transfer(i).madr < in.addr() + in.size)
            pieces.push_back(DMAC_transfer(i).qwc);
    EXPECT_EQ(pieces, (std::vector<uint32_t>{32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 8}));
    int32_t wrong = 0;
    for (uint32_t y = 0; y < 1024; y++)
        for (uint32_t x = 0; x < 1024; x++) {
            uint32_t v;
            std::memcpy(&v, in.data + (y * 1024 + x) * 4, 4);
            wrong += GSTEST_readpixel(GSMEM_PSMCT32, 0, 16, x, y) != v;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_FALSE(GIF_busy(GIF_PATH3));
}

// The screenshot read: 640 x 448 PSMCT32 in chunks of 409 and 39 rows gives
// the bytes of one read, the second chunk 1,047,040 bytes after the first;
// a PSMCT16S screen is 573,440 bytes in one chunk.
TEST_F(Gif, ReadBackInChunksEqualsOneRead) {
    for (uint32_t y = 0; y < 448; y++)
        for (uint32_t x = 0; x < 640; x++) GSTEST_writepixel(GSMEM_PSMCT32, 140 * 32, 10, x, y, x * 2654435761u ^ y);
    const uint32_t total = 640 * 448 * 4;
    Buffer whole(total), chunks(total);
    // One rectangle, drained by two channel transfers (QWC is 16 bits).
    {
        GsPacket p;
        readSetup(p, GSMEM_PSMCT32, 70 * 32, 10, 0, 0, 640, 448);
        p.end();
        runGif(p.at(0));
        EXPECT_TRUE(KREG_read32(GS_CSR) & GS_CSR_FINISH);
        KREG_write32(GS_CSR, GS_CSR_FINISH);
        EXPECT_EQ(readChannel1(whole.addr(), 40000), 0u);
        EXPECT_EQ(readChannel1(whole.addr() + 40000 * 16, total / 16 - 40000), 0u);
        EXPECT_EQ(GSXFER_pending(), 0u);
    }
    uint32_t at = 0;
    for (uint32_t rows : {409u, 39u}) {
        const uint32_t y = at / (640 * 4);
        GsPacket p;
        readSetup(p, GSMEM_PSMCT32, 70 * 32, 10, 0, y, 640, rows);
        p.end();
        runGif(p.at(0));
        EXPECT_EQ(readChannel1(chunks.addr() + at, rows * 640 * 4 / 16), 0u);
        at += rows * 640 * 4;
        if (rows == 409) {
            EXPECT_EQ(at, 1047040u);
        }
    }
    EXPECT_EQ(at, total);
    EXPECT_EQ(std::memcmp(whole.data, chunks.data, total), 0);

    Buffer screen16(573440);
    GsPacket p;
    readSetup(p, GSMEM_PSMCT16S, 0, 10, 0, 0, 640, 448);
    p.end();
    runGif(p.at(0));
    EXPECT_EQ(GSXFER_pending(), 573440u);
    EXPECT_EQ(readChannel1(screen16.addr(), 573440 / 16), 0u);
    EXPECT_EQ(GSXFER_pending(), 0u);
}

// Nothing leaves the GS before TRXDIR 1 is written, BUSDIR is 1 and VIF1's
// FIFO runs towards the host.
TEST_F(Gif, ReadBackWaitsForTheDirectionAndTheBus) {
    Buffer out(64);
    std::memset(out.data, 0xEE, 64);
    EXPECT_EQ(readChannel1(out.addr(), 4), 4u);
    GsPacket p;
    readSetup(p, GSMEM_PSMCT32, 0, 1, 0, 0, 4, 4);
    p.end();
    runGif(p.at(0));
    EXPECT_EQ(GSBUS_give(out.data, 4), 0u);  // BUSDIR still 0
    KREG_write32(GS_BUSDIR, 1);
    EXPECT_EQ(GSBUS_give(out.data, 4), 0u);  // the FIFO still towards VIF1
    KREG_write32(GS_BUSDIR, 0);
    KREG_write32(VIF1_STAT, VIF1_STAT_FDR);
    EXPECT_EQ(GSBUS_give(out.data, 4), 0u);  // and the bus not
    KREG_write32(VIF1_STAT, 0);
    EXPECT_EQ(out.data[0], 0xEE);
    EXPECT_EQ(readChannel1(out.addr(), 4), 0u);
    EXPECT_EQ(out.data[0], 0);
}

// ------------------------------------------------------------ CLUT

TEST_F(Gif, TexZeroLoadsTheClutAsItsFieldsSay) {
    // A 16 x 16 32-bit palette at block 100 and a 16-bit line at block 200.
    for (uint32_t y = 0; y < 16; y++)
        for (uint32_t x = 0; x < 16; x++) GSTEST_writepixel(GSMEM_PSMCT32, 100, 1, x, y, 0xC0000000u | y << 8 | x);
    for (uint32_t x = 0; x < 64; x++) GSTEST_writepixel(GSMEM_PSMCT16, 200, 1, x, 3, 0x8000u | x);
    const auto tex0 = [](uint32_t psm, uint32_t cbp, uint32_t cpsm, uint32_t csm, uint32_t csa, uint32_t cld) {
        return static_cast<uint64_t>(psm) << 20 | static_cast<uint64_t>(cbp) << 37 |
               static_cast<uint64_t>(cpsm) << 51 | static_cast<uint64_t>(csm) << 55 |
               static_cast<uint64_t>(csa) << 56 | static_cast<uint64_t>(cld) << 61;
    };
    // 8-bit: entry i sits at the position with index bits 3 and 4 swapped.
    GS_writereg(GSREG_TEX0_1, tex0(GSMEM_PSMT8, 100, GSMEM_PSMCT32, 0, 0, 1));
    for (uint32_t i : {0u, 7u, 8u, 15u, 16u, 23u, 24u, 255u}) {
        const uint32_t p = (i & 0xE7u) | (i & 8u) << 1 | (i & 16u) >> 1;
        EXPECT_EQ(GSCLUT_entry(i, GSMEM_PSMCT32, 0), 0xC0000000u | (p >> 4) << 8 | (p & 15u)) << i;
    }
    // 4-bit at CSA 3 from an 8 x 2 rectangle; the 8-bit entries above stay.
    GS_writereg(GSREG_TEX0_2, tex0(GSMEM_PSMT4, 100, GSMEM_PSMCT32, 0, 3, 1));
    EXPECT_EQ(GSCLUT_entry(9, GSMEM_PSMCT32, 3), 0xC0000101u);
    EXPECT_EQ(GSCLUT_entry(57, GSMEM_PSMCT32, 0), 0xC0000101u);
    EXPECT_EQ(GSCLUT_entry(40, GSMEM_PSMCT32, 0), 0xC0000300u);
    // CLD 2 records CBP0; CLD 4 with the same CBP loads nothing.
    GS_writereg(GSREG_TEX0_1, tex0(GSMEM_PSMT4, 100, GSMEM_PSMCT32, 0, 0, 2));
    GSTEST_writepixel(GSMEM_PSMCT32, 100, 1, 0, 0, 0x1234);
    GS_writereg(GSREG_TEX0_1, tex0(GSMEM_PSMT4, 100, GSMEM_PSMCT32, 0, 0, 4));
    EXPECT_EQ(GSCLUT_entry(0, GSMEM_PSMCT32, 0), 0xC0000000u);
    GS_writereg(GSREG_TEX0_1, tex0(GSMEM_PSMT4, 100, GSMEM_PSMCT32, 0, 0, 1));
    EXPECT_EQ(GSCLUT_entry(0, GSMEM_PSMCT32, 0), 0x1234u);
    // A colour texture loads nothing whatever CLD says.
    GS_writereg(GSREG_TEX0_1, tex0(GSMEM_PSMCT32, 200, GSMEM_PSMCT32, 0, 0, 1));
    EXPECT_EQ(GSCLUT_entry(0, GSMEM_PSMCT32, 0), 0x1234u);
    // CSM2: a line of TEXCLUT's buffer from (COU x 16, COV).
    GS_writereg(GSREG_TEXCLUT, 1 | 2u << 6 | 3u << 12);
    GS_writereg(GSREG_TEX0_1, tex0(GSMEM_PSMT4, 200, GSMEM_PSMCT16, 1, 5, 1));
    EXPECT_EQ(GSCLUT_entry(4, GSMEM_PSMCT16, 5), 0x8000u | 36u);
    EXPECT_EQ(GS_error(), 0) << GS_message();
}

// ------------------------------------------------------------ registers

TEST_F(Gif, PrivilegedRegistersAndCsrEvents) {
    KREG_write32(GS_PMODE, 0xFF21);
    KREG_write32(GS_DISPFB1, 0 | 10u << 9 | 0xAu << 15);
    KREG_write32(GS_DISPLAY1, (652u + 0) | 50u << 12 | 3u << 23);
    KREG_write32(GS_DISPLAY1 + 4, (4u * 639) | 447u << 12);
    EXPECT_EQ(KREG_read32(GS_PMODE), 0xFF21u);
    EXPECT_EQ(KREG_read32(GS_DISPFB1), 10u << 9 | 0xAu << 15);
    EXPECT_EQ(GS_privileged(GS_DISPLAY1), (652u | 50u << 12 | 3u << 23) | static_cast<uint64_t>(2556u | 447u << 12) << 32);

    // FINISH sets bit 1, writing 2 clears it.
    EXPECT_EQ(KREG_read32(GS_CSR) & GS_CSR_FINISH, 0u);
    send({{tag(1, 0, 1), GIF_AD}, {0, GSREG_FINISH}});
    EXPECT_EQ(KREG_read32(GS_CSR) & GS_CSR_FINISH, GS_CSR_FINISH);
    KREG_write32(GS_CSR, GS_CSR_FINISH);
    EXPECT_EQ(KREG_read32(GS_CSR) & GS_CSR_FINISH, 0u);
    // The vertical blank sets bit 3, writing 8 clears it.
    sceGsSyncV(0);
    EXPECT_EQ(KREG_read32(GS_CSR) & GS_CSR_VSINT, GS_CSR_VSINT);
    KREG_write32(GS_CSR, GS_CSR_VSINT);
    EXPECT_EQ(KREG_read32(GS_CSR), 0u);
    // SIGNAL and LABEL land in SIGLBLID through their masks.
    send({{tag(2, 0, 1), GIF_AD}, {0xAB | 0xFFull << 32, GSREG_SIGNAL}, {0x1234 | 0xFF00ull << 32, GSREG_LABEL}});
    EXPECT_EQ(KREG_read32(GS_SIGLBLID), 0xABu);
    EXPECT_EQ(KREG_read32(GS_SIGLBLID + 4), 0x1200u);
    EXPECT_TRUE(KREG_read32(GS_CSR) & GS_CSR_SIGNAL);

    // The library's reset sets the display timing's mode and is reported back.
    sceGsResetGraph(0, 1, GS_MODE_PAL, 0);
    EXPECT_EQ(GS_getVideoMode(), GS_MODE_PAL);
    EXPECT_EQ(sceGsGetGParam()->interlace, 1);
    EXPECT_EQ(sceGsGetGParam()->mode, GS_MODE_PAL);
    EXPECT_EQ(sceGsGetGParam()->ffmd, 0);
    sceGsResetGraph(0, 0, GS_MODE_NTSC, 1);
    EXPECT_EQ(GS_getVideoMode(), GS_MODE_NTSC);
    EXPECT_EQ(sceGsGetGParam()->ffmd, 1);
    // The GIF's own registers answer; GIF_MODE 4 (intermittent) is kept.
    KREG_write32(GIF_MODE, 4);
    EXPECT_EQ(KREG_read32(GIF_MODE), 4u);
    EXPECT_EQ(KREG_read32(GIF_STAT), 0u);
}

// With a handler installed, every blank's start and end raise their lines on
// the virtual clock, also with nobody waiting in sceGsSyncV; once it is
// removed the blanks raise nothing.
int32_t blankStarts, blankEnds;
uint64_t lastStart;
int32_t onStart(int32_t) {
    blankStarts++;
    lastStart = VCLOCK_now();
    return 0;
}
int32_t onEnd(int32_t) {
    blankEnds++;
    return 0;
}

TEST_F(Gif, VerticalBlankIsAPeriodicSourceWhileAHandlerListens) {
    GS_setVideoMode(GS_MODE_PAL);
    const int32_t start = AddIntcHandler(INTC_VBLANK_START, onStart, -1);
    const int32_t end = AddIntcHandler(INTC_VBLANK_END, onEnd, -1);
    EnableIntc(INTC_VBLANK_START);
    EnableIntc(INTC_VBLANK_END);
    const uint64_t first = VCLOCK_now() / GS_vblankTime(1) + 1;
    const uint32_t counted = GS_getVBlankCount();
    VCLOCK_stepTo(GS_vblankTime(first + 3) - 1);
    EXPECT_EQ(blankStarts, 3);
    EXPECT_EQ(GS_getVBlankCount(), counted + 3);  // listened blanks are counted
    EXPECT_EQ(blankEnds, 3);
    EXPECT_EQ(lastStart, GS_vblankTime(first + 2));
    EXPECT_TRUE(KREG_read32(GS_CSR) & GS_CSR_VSINT);
    // A wait in sceGsSyncV ends at the same blank the handler sees.
    sceGsSyncV(0);
    EXPECT_EQ(VCLOCK_now(), GS_vblankTime(first + 3));
    EXPECT_EQ(lastStart, GS_vblankTime(first + 3));
    EXPECT_EQ(GS_getVBlankCount(), counted + 4);  // once, not by the wait as well
    RemoveIntcHandler(INTC_VBLANK_START, start);
    RemoveIntcHandler(INTC_VBLANK_END, end);
    DisableIntc(INTC_VBLANK_START);
    DisableIntc(INTC_VBLANK_END);
    KREG_write32(GS_CSR, GS_CSR_VSINT);
    VCLOCK_stepTo(GS_vblankTime(first + 6));
    EXPECT_EQ(blankStarts, 4);
    EXPECT_FALSE(KREG_read32(GS_CSR) & GS_CSR_VSINT);
    GS_setVideoMode(GS_MODE_NTSC);
}

// ------------------------------------------------------------ bad list data

TEST_F(Gif, BadRectanglesAndBasesAreRefusedOrCut) {
    struct Case {
        const char *what;
        Quads data;
        bool error;
        std::function<void()> check;
    };
    // A transfer set-up by A+D, followed by eight quadwords of IMAGE data
    // when it is host to local.
    const auto transfer = [](uint64_t blt, uint64_t pos, uint64_t reg, uint32_t dir) {
        Quads q{{tag(4, 0, 1), GIF_AD}, {blt, GSREG_BITBLTBUF}, {pos, GSREG_TRXPOS}, {reg, GSREG_TRXREG},
                {dir, GSREG_TRXDIR}};
        if (dir == 0) {
            q.push_back({tag(8, 2, 0), 0});
            q.insert(q.end(), 8, {~0ull, ~0ull});
        }
        return q;
    };
    const uint64_t toZero = bitbltbuf(0, 0, 0, 0, 1, GSMEM_PSMCT32);
    const Case cases[] = {
        {"a rectangle past the end of memory is refused",
         transfer(bitbltbuf(0, 0, 0, 16381, 1, GSMEM_PSMCT32), 0, trxreg(16, 16), 0), true,
         [] { EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 16381, 1, 0, 0), 0u); }},
        {"a rectangle past x 2047 is refused", transfer(toZero, 2040ull << 32, trxreg(16, 1), 0), true,
         [] { EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 0, 1, 2040, 0), 0u); }},
        {"a storage mode that does not exist is refused", transfer(bitbltbuf(0, 0, 0, 0, 1, 0x3F), 0, trxreg(4, 4), 0),
         true, [] {}},
        {"IMAGE data longer than its rectangle is cut at the rectangle", transfer(toZero, 0, trxreg(2, 2), 0), false,
         [] {
             EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 0, 1, 1, 1), ~0u);
             EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 0, 1, 2, 0), 0u);
             EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 0, 1, 0, 2), 0u);
         }},
        {"a rectangle of width 0 moves nothing", transfer(toZero, 0, trxreg(0, 4), 0), false,
         [] { EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 0, 1, 0, 0), 0u); }},
        {"a local-to-host rectangle of height 0 gives nothing",
         transfer(bitbltbuf(0, 1, GSMEM_PSMCT32, 0, 0, 0), 0, trxreg(4, 0), 1), false,
         [] { EXPECT_EQ(GSXFER_pending(), 0u); }},
        {"a local-to-local source past memory is refused",
         transfer(bitbltbuf(16383, 1, GSMEM_PSMCT32, 0, 1, GSMEM_PSMCT32), 0, trxreg(16, 16), 2), true, [] {}},
        {"a CLUT whose base reaches past memory is refused",
         {{tag(1, 0, 1), GIF_AD}, {static_cast<uint64_t>(GSMEM_PSMT8) << 20 | 16382ull << 37 | 1ull << 61, GSREG_TEX0_1}},
         true, [] { EXPECT_EQ(GSCLUT_entry(0, GSMEM_PSMCT32, 0), 0u); }},
    };
    for (const Case &c : cases) {
        GS_reset();
        GSMEM_clear();
        send(c.data);
        EXPECT_EQ(GS_error(), c.error ? 1 : 0) << c.what << ": " << GS_message();
        if (c.error) {
            EXPECT_NE(GS_message()[0], 0) << c.what;
        }
        c.check();
        EXPECT_FALSE(GIF_busy(GIF_PATH3)) << c.what;
    }
}

// A read-back asked for more quadwords than its rectangle holds gives the
// rectangle and stops: the channel keeps the shortfall and nothing past the
// rectangle's bytes is written.
TEST_F(Gif, ReadBackLongerThanItsRectangleStopsAtTheRectangle) {
    for (uint32_t x = 0; x < 5; x++) GSTEST_writepixel(GSMEM_PSMCT24, 0, 1, x, 0, 0x010203u * (x + 1));
    GsPacket p;
    readSetup(p, GSMEM_PSMCT24, 0, 1, 0, 0, 5, 1);
    p.end();
    runGif(p.at(0));
    Buffer out(256);
    std::memset(out.data, 0xEE, 256);
    EXPECT_EQ(readChannel1(out.addr(), 16), 15u);
    for (uint32_t x = 0; x < 5; x++)
        EXPECT_EQ(out.data[x * 3] | out.data[x * 3 + 1] << 8 | out.data[x * 3 + 2] << 16, 0x010203 * (x + 1));
    EXPECT_EQ(out.data[15], 0);     // the last quadword's padding
    EXPECT_EQ(out.data[16], 0xEE);  // nothing past it
    EXPECT_EQ(readChannel1(out.addr(), 16), 16u);
}

// ------------------------------------------------------- repeated uploads

// A texture page (64 x 32 at 32 bits, page 100) uploaded, something done
// to memory, and the same page uploaded again: the second upload is left
// unwritten only when nothing reached its page in between, and memory
// always ends as the pixel-by-pixel writes of both uploads with the same
// work between them leave it.
TEST_F(Gif, RepeatedUploadIsLeftUnwrittenOnlyWhileItsPageIsUntouched) {
    constexpr uint32_t BASE = 100 * 32, W = 64, H = 32, BYTES = W * H * 4;
    std::vector<uint8_t> first(BYTES);
    fill(first.data(), BYTES, 7);
    auto start = [] {
        GS_writereg(GSREG_BITBLTBUF, bitbltbuf(0, 0, 0, BASE, 1, GSMEM_PSMCT32));
        GS_writereg(GSREG_TRXPOS, 0);
        GS_writereg(GSREG_TRXREG, trxreg(W, H));
        GS_writereg(GSREG_TRXDIR, 0);
    };
    // Bytes [from, to) of an upload's data in one IMAGE tag.
    auto image = [](const std::vector<uint8_t> &data, uint32_t from, uint32_t to) {
        std::vector<uint64_t> q(2 + (to - from) / 8);
        q[0] = tag((to - from) / 16, GIF_FLG_IMAGE, 0);
        std::memcpy(q.data() + 2, data.data() + from, to - from);
        GIF_send(GIF_PATH3, q.data(), static_cast<uint32_t>(q.size() / 2));
    };
    auto byPixels = [](const std::vector<uint8_t> &data, uint32_t from, uint32_t to) {
        for (uint32_t i = from / 4; i < to / 4; i++) {
            uint32_t v;
            std::memcpy(&v, data.data() + i * 4, 4);
            GSMEM_write(GSMEM_PSMCT32, BASE, 1, i % W, i / W, v);
        }
    };
    // A 16 x 16 white sprite from row 8, across both halves of the page's
    // data (no depth).
    auto sprite = [] {
        GS_writereg(GSREG_FRAME_1, 100 | 1ull << 16);
        GS_writereg(GSREG_ZBUF_1, 1ull << 32);
        GS_writereg(GSREG_SCISSOR_1, 63ull << 16 | 31ull << 48);
        GS_writereg(GSREG_XYOFFSET_1, 0);
        GS_writereg(GSREG_TEST_1, 1u << 16 | 1u << 17);
        GS_writereg(GSREG_PRIM, 6);
        GS_writereg(GSREG_RGBAQ, 0xFFFFFFFFu);
        GS_writereg(GSREG_XYZ2, (8 * 16) << 16);
        GS_writereg(GSREG_XYZ2, 16 * 16 | (24 * 16) << 16);
    };
    struct Case {
        const char *what;
        std::function<void()> between;  // done alike before the oracle's second writes
        uint32_t lastByte;              // the second upload's last byte
        bool split;                     // the sprite drawn between the two halves of the second upload
        bool skipped;
    };
    const Case cases[] = {
        {"nothing between", [] {}, first[BYTES - 1], false, true},
        {"a write to another page", [] { GSMEM_write(GSMEM_PSMCT32, 101 * 32, 1, 0, 0, 0x12345678u); },
         first[BYTES - 1], false, true},
        {"a sprite drawn over it", sprite, first[BYTES - 1], false, false},
        {"a byte written through the raw pointer", [] { GSMEM_writable()[100 * GSMEM_PAGEBYTES + 5] ^= 0xFFu; },
         first[BYTES - 1], false, false},
        {"its last byte changed", [] {}, static_cast<uint32_t>(first[BYTES - 1] ^ 1u), false, false},
        {"a sprite drawn over it half way through", [] {}, first[BYTES - 1], true, false},
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> second = first;
        second[BYTES - 1] = static_cast<uint8_t>(c.lastByte);
        GS_reset();
        GSMEM_clear();
        byPixels(first, 0, BYTES);
        c.between();
        if (c.split) {
            byPixels(second, 0, BYTES / 2);
            sprite();
            byPixels(second, BYTES / 2, BYTES);
        } else {
            byPixels(second, 0, BYTES);
        }
        const std::vector<uint8_t> want(GSMEM_bytes(), GSMEM_bytes() + GSMEM_BYTES);

        GS_reset();
        GSMEM_clear();
        start();
        image(first, 0, BYTES);
        c.between();
        const uint32_t before = GSXFER_skipped();
        start();
        if (c.split) {
            image(second, 0, BYTES / 2);
            sprite();
            image(second, BYTES / 2, BYTES);
        } else {
            image(second, 0, BYTES);
        }
        EXPECT_EQ(GSXFER_skipped() - before, c.skipped ? 1u : 0u) << c.what;
        EXPECT_EQ(std::memcmp(GSMEM_bytes(), want.data(), GSMEM_BYTES), 0) << c.what;
        EXPECT_EQ(GS_error(), 0) << GS_message();
    }
}

// ------------------------------------------------------------ front thread

// Every kind of packet gives the same registers, local memory and
// read-back through the front thread as consumed in place, and what the
// program can see after each send (the paths' state, CSR, SIGLBLID) is
// there when the send returns.  The front thread is held, so that queued
// data is consumed only when something syncs: a visible write the scan
// missed would show in the trace.
TEST_F(Gif, FrontThreadGivesWhatConsumingInPlaceGives) {
    constexpr int32_t READ = -1, RESET2 = -2, INPLACE = -3, QUEUED = -4;  // steps that are not sends
    struct Step {
        int32_t path;
        Quads q;
    };
    auto ad = [](uint32_t reg, uint64_t value) { return std::pair<uint64_t, uint64_t>{value, reg}; };
    const uint64_t frame = 0 | 10ull << 16, scissor = 639ull << 16 | 447ull << 48;
    const Quads setup = {{tag(4, 0, 1), GIF_AD}, ad(GSREG_FRAME_1, frame), ad(GSREG_SCISSOR_1, scissor),
                         ad(GSREG_XYOFFSET_1, 0), ad(GSREG_TEST_1, 0)};
    // A Gouraud triangle in PACKED form: PRE sets PRIM, then RGBAQ and XYZ2 three times.
    auto triangle = [](uint32_t x, bool eop) {
        Quads q = {{tag(1, 0, 6, eop) | 1ull << 46 | 0xBull << 47, 0x515151}};
        for (uint32_t k = 0; k < 3; k++) {
            q.push_back({(40u + 60 * k) | static_cast<uint64_t>(200u - 50 * k) << 32, 120u | 0x80ull << 32});
            q.push_back({((x + 40 * (k & 1)) << 4) | static_cast<uint64_t>((10 + 30 * k) << 4) << 32, 7});
        }
        return q;
    };
    Quads upload = {{tag(4, 0, 1, false), GIF_AD}, ad(GSREG_BITBLTBUF, bitbltbuf(0, 0, 0, 0x1000, 1, 0)),
                    ad(GSREG_TRXPOS, 0), ad(GSREG_TRXREG, trxreg(8, 8)), ad(GSREG_TRXDIR, 0), {tag(16, 2, 0), 0}};
    for (uint32_t i = 0; i < 16; i++) upload.push_back({0x0101010101010101ull * i, ~0ull * i});
    const Quads readBack = {{tag(4, 0, 1), GIF_AD}, ad(GSREG_BITBLTBUF, bitbltbuf(0x1000, 1, 0, 0, 0, 0)),
                            ad(GSREG_TRXPOS, 0), ad(GSREG_TRXREG, trxreg(8, 8)), ad(GSREG_TRXDIR, 1)};
    // Two descriptors, A+D second: its FINISH is found between the data.
    const Quads mixed = {{tag(2, 0, 2), static_cast<uint64_t>(GIF_AD) << 4 | GIF_RGBAQ},
                         {1, 2}, ad(GSREG_TEXFLUSH, 0), {3, 4}, ad(GSREG_FINISH, 0)};
    const Quads reglist = {{tag(3, 1, 1), GIF_RGBAQ}, {0x11, 0x22}, {0x33, 0}};
    const Quads signals = {{tag(3, 0, 1), GIF_AD}, ad(GSREG_SIGNAL, 0xAB | 0xFFull << 32),
                           ad(GSREG_LABEL, 0x1234 | 0xFF00ull << 32), ad(GSREG_FINISH, 0)};
    Quads tri = triangle(100, true);
    const Quads firstHalf(tri.begin(), tri.begin() + 4), secondHalf(tri.begin() + 4, tri.end());
    // A packet split across two sends, the SIGNAL in the second.
    const Quads signalFirst = {{tag(2, 0, 1), GIF_AD}, ad(GSREG_TEXFLUSH, 0)},
                signalSecond = {ad(GSREG_SIGNAL, 0x5 | 0xFull << 32)};
    struct Case {
        const char *what;
        std::vector<Step> steps;
    } cases[] = {
        {"PACKED primitives", {{GIF_PATH3, setup}, {GIF_PATH1, triangle(10, false)}, {GIF_PATH1, triangle(300, true)}}},
        {"SIGNAL, FINISH and LABEL through A+D", {{GIF_PATH2, setup}, {GIF_PATH2, signals}, {GIF_PATH3, triangle(20, true)}}},
        {"A+D among other descriptors", {{GIF_PATH3, setup}, {GIF_PATH3, mixed}}},
        {"REGLIST", {{GIF_PATH3, reglist}}},
        {"an IMAGE upload", {{GIF_PATH3, setup}, {GIF_PATH3, upload}, {GIF_PATH1, triangle(50, true)}}},
        {"an upload read back", {{GIF_PATH3, upload}, {GIF_PATH3, readBack}, {READ, {}}}},
        {"a packet split across two sends", {{GIF_PATH3, setup}, {GIF_PATH1, firstHalf}, {GIF_PATH2, signals},
                                             {GIF_PATH1, secondHalf}, {GIF_PATH2, signalFirst}, {GIF_PATH2, signalSecond}}},
        {"queueing from inside a packet begun in place", {{GIF_PATH3, setup}, {INPLACE, {}},
                                                          {GIF_PATH3, Quads(mixed.begin(), mixed.begin() + 2)},
                                                          {QUEUED, {}}, {GIF_PATH3, Quads(mixed.begin() + 2, mixed.end())}}},
        {"a path reset mid-packet", {{GIF_PATH2, setup}, {GIF_PATH2, firstHalf}, {RESET2, {}},
                                     {GIF_PATH2, triangle(200, true)}, {GIF_PATH2, signalFirst}, {RESET2, {}},
                                     {GIF_PATH2, signals}}},
    };
    struct Outcome {
        std::vector<uint64_t> trace;
        std::vector<uint8_t> memory;
        GSREGS regs;
        int32_t kicks;
    };
    auto play = [&](const Case &c, bool threaded) {
        GSFRONT_setthreaded(threaded);
        GS_reset();
        GSMEM_clear();
        GSFRONT_setpaused(1);
        Outcome o;
        Buffer back(256);
        std::memset(back.data, 0, 256);
        for (const Step &s : c.steps) {
            if (s.path == READ) {
                o.trace.push_back(readChannel1(back.addr(), 16));
                o.trace.insert(o.trace.end(), back.data, back.data + 256);
            } else if (s.path == RESET2) {
                GIF_resetpath(GIF_PATH2);
            } else if (s.path == INPLACE || s.path == QUEUED) {
                GSFRONT_setthreaded(s.path == QUEUED && threaded);
            } else {
                send(s.q, s.path);
            }
            for (int32_t p = GIF_PATH1; p <= GIF_PATH3; p++) o.trace.push_back(GIF_busy(p)), o.trace.push_back(GIF_packets(p));
            o.trace.push_back(KREG_read32(GS_CSR));
            o.trace.push_back(GS_privileged(GS_SIGLBLID));
        }
        GSFRONT_setpaused(0);
        o.memory.assign(GSMEM_bytes(), GSMEM_bytes() + GSMEM_BYTES);
        o.regs = *GS_regs();
        o.kicks = GS_kickcount();
        EXPECT_EQ(GS_error(), 0) << c.what << ": " << GS_message();
        return o;
    };
    for (const Case &c : cases) {
        const Outcome here = play(c, false), front = play(c, true);
        EXPECT_EQ(front.trace, here.trace) << c.what;
        EXPECT_TRUE(front.memory == here.memory) << c.what;
        EXPECT_EQ(std::memcmp(&front.regs, &here.regs, sizeof here.regs), 0) << c.what;
        EXPECT_EQ(front.kicks, here.kicks) << c.what;
    }
    // The cases draw and report: the comparison is not of nothing.
    const Outcome drawn = play(cases[0], true);
    EXPECT_EQ(drawn.kicks, 6);
    EXPECT_NE(std::count(drawn.memory.begin(), drawn.memory.end(), 0), static_cast<ptrdiff_t>(GSMEM_BYTES));
    const Outcome signalled = play(cases[1], true);
    EXPECT_EQ(signalled.trace[8 + 6], GS_CSR_SIGNAL | GS_CSR_FINISH);  // CSR after the second step
    GSFRONT_setthreaded(1);
}

}  // namespace
