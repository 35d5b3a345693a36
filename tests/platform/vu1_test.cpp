// Vector unit 1: a program run from a VIF1 list builds a GIF packet from its
// batch and kicks it on PATH1; kicks that wrap past the end of data memory;
// packets that never end are refused; the register record's fixed values.
#include "platform/gs/vu1/vu1.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/dmac/dmac.h"
#include "platform/gs/gif.h"
#include "platform/gs/gsbus.h"
#include "platform/gs/gsmem.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/gstest.h"
#include "platform/gs/vif1/vif1.h"
#include "platform/kernel/kernel.h"
#include "tests/support/gspacket.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"

namespace {

constexpr uint32_t PROGRAM = 0x51;
constexpr uint32_t OUTPUT = 900;  // where the program builds its packet

void putQuad(uint32_t address, uint64_t lo, uint64_t hi) {
    uint32_t *q = VU1_quad(address);
    q[0] = static_cast<uint32_t>(lo), q[1] = static_cast<uint32_t>(lo >> 32);
    q[2] = static_cast<uint32_t>(hi), q[3] = static_cast<uint32_t>(hi >> 32);
}

// The batch: quadword 0 holds the sprite count in its first word, then per
// sprite its colour and two corners (x, y) in whole pixels.  The program
// writes one PACKED packet (RGBAQ, XYZ2, XYZ2 per sprite) and kicks it.
int32_t calls;
void spriteProgram(VU1 &vu, int32_t how) {
    calls++;
    if (how == VU1_CALL) return;  // the entry only sets up
    const uint32_t n = vu.data[vu.top][0];
    putQuad(OUTPUT, n | 1ull << 15 | 1ull << 46 | 6ull << 47 | 3ull << 60, 0x551);
    for (uint32_t i = 0; i < n; i++) {
        const uint32_t *in = vu.data[(vu.top + 1 + 2 * i) % VU1_DATAQWORDS];
        const uint32_t *corners = vu.data[(vu.top + 2 + 2 * i) % VU1_DATAQWORDS];
        const uint32_t out = OUTPUT + 1 + 3 * i;
        putQuad(out, (in[0] & 0xFF) | static_cast<uint64_t>(in[0] >> 8 & 0xFF) << 32,
                (in[0] >> 16 & 0xFF) | 0x80ull << 32);
        putQuad(out + 1, corners[0] * 16 | static_cast<uint64_t>(corners[1] * 16) << 32, 0);
        putQuad(out + 2, corners[2] * 16 | static_cast<uint64_t>(corners[3] * 16) << 32, 0);
    }
    VU1_xgkick(OUTPUT);
}

uint32_t code(uint32_t cmd, uint32_t num = 0, uint32_t imm = 0) { return cmd << 24 | num << 16 | imm; }

class Vu1 : public testing::Test {
protected:
    static void SetUpTestSuite() {
        KERNELENV_start();
        TESTRAM_init();
        DMAC_install();
        GS_install();
        VU1_register(PROGRAM, "sprites", spriteProgram);
    }
    void SetUp() override {
        DMAC_reset();
        GS_reset();
        GSMEM_clear();
        VIF1_reset();
        VU1_reset();
        calls = 0;
    }
    static void frameSetup() {
        GS_writereg(GSREG_FRAME_1, 1ull << 16);
        GS_writereg(GSREG_SCISSOR_1, 63ull << 16 | 31ull << 48);
    }
};

TEST_F(Vu1, ProgramDrawsItsBatchThroughPath1) {
    frameSetup();
    GsPacket list(64);
    // Upload (header and one more instruction), start, then one batch.
    uint64_t h[2];
    VU1_header(PROGRAM, 3, h);
    list.cnt(3);
    list.vif(0), list.vif(0), list.vif(0), list.vif(code(VIF1CODE_MPG, 3, 16));
    for (uint64_t i : {h[0], h[1], 0ull}) list.vif(static_cast<uint32_t>(i)), list.vif(static_cast<uint32_t>(i >> 32));
    list.vif(code(VIF1CODE_FLUSH)), list.vif(code(VIF1CODE_STCYCL, 0, 0x0404));
    const uint32_t start = list.cnt();
    list.vif(code(VIF1CODE_BASE, 0, 8)), list.vif(code(VIF1CODE_OFFSET, 0, 400)), list.vif(code(VIF1CODE_MSCAL, 0, 16));
    list.unpack(GSPACKET_V4_32, 5, 0, GSPACKET_FLG);
    const uint32_t batch[5][4] = {{2, 0, 0, 0}, {0x302010, 0, 0, 0}, {1, 1, 4, 3}, {0x0000FF, 0, 0, 0}, {10, 5, 12, 9}};
    for (const auto &q : batch)
        for (uint32_t w : q) list.vif(w);
    list.vif(code(VIF1CODE_MSCNT));
    list.close(start);
    list.end();
    KREG_write32(DMAC_BLOCK[DMAC_VIF1] + DMAC_TADR, list.at(0));
    KREG_write32(DMAC_BLOCK[DMAC_VIF1] + DMAC_CHCR, 0x185);
    for (int32_t i = 0; i < 8; i++) KERNEL_spin();

    EXPECT_EQ(calls, 2);
    EXPECT_EQ(VU1_state()->top, 408u);
    EXPECT_EQ(GIF_packets(GIF_PATH1), 1u);
    EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 0, 1, 1, 1), 0x80302010u);
    EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 0, 1, 3, 2), 0x80302010u);
    EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 0, 1, 4, 3), 0u);  // half-open sprite
    EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 0, 1, 11, 8), 0x800000FFu);
    EXPECT_EQ(VU1_error(), 0) << VU1_message();
    EXPECT_EQ(VIF1_error(), 0) << VIF1_message();
}

TEST_F(Vu1, KicksWrapAndPacketsWithoutAnEndAreRefused) {
    frameSetup();
    // A+D writes of PRIM, RGBAQ and two corners from quadword 1022 on: the
    // packet wraps to quadword 0.
    putQuad(1022, 4 | 1ull << 15 | 1ull << 60, 0xE);
    putQuad(1023, 6, GSREG_PRIM);
    putQuad(0, 0x80445566u, GSREG_RGBAQ);
    putQuad(1, 0, GSREG_XYZ2);
    putQuad(2, 32 | 32ull << 16, GSREG_XYZ2);
    EXPECT_EQ(VU1_xgkick(1022), 5u);
    EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 0, 1, 1, 1), 0x80445566u);
    EXPECT_EQ(GIF_busy(GIF_PATH1), 0);

    // Tags without EOP all round data memory: nothing is sent.
    for (uint32_t a = 0; a < VU1_DATAQWORDS; a++) putQuad(a, 0, 0);
    const uint64_t rgbaq = GS_regs()->RGBAQ;
    EXPECT_EQ(VU1_xgkick(7), 0u);
    EXPECT_EQ(VU1_error(), 1);
    EXPECT_NE(std::string(VU1_message()).find("no end"), std::string::npos);
    EXPECT_EQ(GS_regs()->RGBAQ, rgbaq);
    // A tag whose data is longer than data memory is refused too.
    putQuad(3, 2000 | 1ull << 15 | 1ull << 60, 0xF);
    EXPECT_EQ(VU1_xgkick(3), 0u);
    EXPECT_NE(std::string(VU1_message()).find("larger than data memory"), std::string::npos);
    EXPECT_EQ(GIF_busy(GIF_PATH1), 0);
}

TEST_F(Vu1, RegistrationAndTheFixedRegisters) {
    EXPECT_EQ(VU1_register(PROGRAM, "again", spriteProgram), -1);
    EXPECT_EQ(VU1_register(0x77, "null", nullptr), -1);
    EXPECT_EQ(VU1_unregister(0x77), -1);
    EXPECT_EQ(sizeof(VU1{}.micro), 16384u);
    EXPECT_EQ(sizeof(VU1{}.data), 16384u);
    const VU1 *vu = VU1_state();
    EXPECT_EQ(vu->vf[0][3], 1.0f);
    EXPECT_EQ(vu->vi[0], 0);
    EXPECT_EQ(vu->running, 0);
}

}  // namespace
