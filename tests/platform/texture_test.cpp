// The GS texture and pixel stages: texel formats through the CLUT and
// TEXA, wrap modes, nearest and bilinear filtering, FST and STQ mapping,
// texture functions, the alpha test's AFAIL, blending, destination alpha,
// FBA, COLCLAMP, fog and dithering, and refused texture data.  Each case
// draws small primitives by register writes into a 64-wide PSMCT32 frame
// at page 0 and reads the pixels back; expected values are worked out here.
#include "platform/gs/texture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/gs/gif.h"
#include "platform/gs/gsmem.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/gstest.h"
#include "platform/gs/raster.h"

namespace {

constexpr uint32_t TBP = 64, CBP = 192;  // texture and CLUT bases in blocks

enum : uint64_t { TME = 1u << 4, FGE = 1u << 5, ABE = 1u << 6, FST = 1u << 8 };

uint64_t tex0(uint32_t psm, uint32_t tw, uint32_t th, uint32_t tcc, uint32_t tfx, uint32_t cpsm = 0, uint32_t csa = 0,
              uint32_t tbw = 1) {
    return TBP | static_cast<uint64_t>(tbw) << 14 | static_cast<uint64_t>(psm) << 20 | static_cast<uint64_t>(tw) << 26 |
           static_cast<uint64_t>(th) << 30 | static_cast<uint64_t>(tcc) << 34 | static_cast<uint64_t>(tfx) << 35 |
           static_cast<uint64_t>(CBP) << 37 | static_cast<uint64_t>(cpsm) << 51 | static_cast<uint64_t>(csa) << 56 |
           1ull << 61;  // CLD 1: load the CLUT
}
uint64_t clampReg(uint32_t wms, uint32_t wmt, uint32_t minu, uint32_t maxu, uint32_t minv, uint32_t maxv) {
    return wms | wmt << 2 | minu << 4 | static_cast<uint64_t>(maxu) << 14 | static_cast<uint64_t>(minv) << 24 |
           static_cast<uint64_t>(maxv) << 34;
}
uint64_t uv(uint32_t u, uint32_t v) { return u | static_cast<uint64_t>(v) << 16; }
uint64_t xyz(uint32_t x, uint32_t y, uint32_t z = 0) { return x | y << 16 | static_cast<uint64_t>(z) << 32; }
uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | g << 8 | b << 16 | a << 24; }
uint32_t bitsOf(float f) {
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}
uint64_t st(float s, float t) { return bitsOf(s) | static_cast<uint64_t>(bitsOf(t)) << 32; }

void set(uint32_t reg, uint64_t value) { GS_writereg(reg, value); }

uint32_t pixel(uint32_t x, uint32_t y) { return GSTEST_readpixel(GSMEM_PSMCT32, 0, 1, x, y); }

class Texture : public testing::Test {
protected:
    void SetUp() override {
        GS_reset();
        GSMEM_clear();
        GSRASTER_setreference(0);
        set(GSREG_FRAME_1, 1u << 16);  // page 0, width 64, PSMCT32
        set(GSREG_ZBUF_1, 8 | 1ull << 32);
        set(GSREG_SCISSOR_1, 63u << 16 | 63ull << 48);
        set(GSREG_TEST_1, 1u << 16 | 1u << 17);
        set(GSREG_XYOFFSET_1, 0);
        set(GSREG_COLCLAMP, 1);
    }
    void TearDown() override { GSRASTER_setreference(0); }
    // A sprite over pixels [x0, x1) x [y0, y1) with the given attributes,
    // UV from (u0, v0) to (u1, v1) in 12.4 texels.
    static void sprite(uint64_t attr, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, uint32_t colour,
                       uint32_t u0 = 0, uint32_t v0 = 0, uint32_t u1 = 0, uint32_t v1 = 0) {
        set(GSREG_PRIM, 6 | attr);
        set(GSREG_RGBAQ, colour | 0x3F800000ull << 32);
        set(GSREG_UV, uv(u0, v0));
        set(GSREG_XYZ2, xyz(x0 * 16, y0 * 16));
        set(GSREG_UV, uv(u1, v1));
        set(GSREG_XYZ2, xyz(x1 * 16, y1 * 16));
    }
    // The texel (DECAL, nearest) that pixel (0, 0) takes at texel
    // coordinate (u, v) in 12.4.
    static uint32_t sampled(uint32_t u, uint32_t v) {
        sprite(TME | FST, 0, 0, 1, 1, rgba(1, 2, 3, 4), u, v, u + 16, v + 16);
        return pixel(0, 0);
    }
    // CLUT entry i of an 8-bit palette (16 x 16 at CBP, bits 3 and 4 of
    // the index swapped) or a 4-bit one (8 x 2).
    static void clutEntry(uint32_t cpsm, bool eight, uint32_t i, uint32_t value) {
        const uint32_t p = eight ? (i & ~0x18u) | (i & 8u) << 1 | (i & 16u) >> 1 : i;
        const uint32_t w = eight ? 16 : 8;
        GSTEST_writepixel(cpsm, CBP, 1, p % w, p / w, value);
    }
};

// ------------------------------------------------------------ formats

TEST_F(Texture, FormatsReadTheirTexelsThroughClutAndTexa) {
    struct Case {
        const char *what;
        uint32_t psm, cpsm, tcc;
        uint64_t texa;
        uint32_t stored;    // the texel (an index for palettes) as written in psm
        uint32_t expected;  // DECAL over vertex colour (1, 2, 3, alpha 4)
    } cases[] = {
        {"CT32", GSMEM_PSMCT32, 0, 1, 0, 0x80112233u, 0x80112233u},
        {"CT32 TCC 0 takes the vertex alpha", GSMEM_PSMCT32, 0, 0, 0, 0x80112233u, 0x04112233u},
        {"CT24 alpha TA0", GSMEM_PSMCT24, 0, 1, 0x40, 0x112233u, 0x40112233u},
        {"CT24 black with AEM", GSMEM_PSMCT24, 0, 1, 0x40 | 1u << 15, 0, 0},
        {"CT16 bit 15 takes TA1", GSMEM_PSMCT16, 0, 1, 0x40 | 0x70ull << 32, 0x801Fu | 16u << 10, rgba(0xF8, 0, 0x80, 0x70)},
        {"CT16S bit 15 clear takes TA0", GSMEM_PSMCT16S, 0, 1, 0x40 | 0x70ull << 32, 2u << 5, rgba(0, 0x10, 0, 0x40)},
        {"T8 entry 8", GSMEM_PSMT8, GSMEM_PSMCT32, 1, 0, 8, 0x88000008u},
        {"T8 entry 16", GSMEM_PSMT8, GSMEM_PSMCT32, 1, 0, 16, 0x88000010u},
        {"T8 CT16 palette", GSMEM_PSMT8, GSMEM_PSMCT16, 1, 0x7Full << 32, 200, rgba(200 >> 3 << 3, 0, 0, 0x7F)},
        {"T8H reads byte 3", GSMEM_PSMT8H, GSMEM_PSMCT32, 1, 0, 8, 0x88000008u},
        {"T4 entry 9", GSMEM_PSMT4, GSMEM_PSMCT32, 1, 0, 9, 0x44000009u},
        {"T4HL bits 24-27", GSMEM_PSMT4HL, GSMEM_PSMCT32, 1, 0, 3, 0x44000003u},
        {"T4HH bits 28-31", GSMEM_PSMT4HH, GSMEM_PSMCT32, 1, 0, 12, 0x4400000Cu},
    };
    for (const Case &c : cases) {
        SetUp();
        const bool eight = c.psm == GSMEM_PSMT8 || c.psm == GSMEM_PSMT8H;
        if (c.cpsm == GSMEM_PSMCT16)
            for (uint32_t i = 0; i < 256; i++) clutEntry(c.cpsm, true, i, 0x8000u | (i >> 3));
        else
            for (uint32_t i = 0; i < (eight ? 256u : 16u); i++) clutEntry(c.cpsm, eight, i, (eight ? 0x88000000u : 0x44000000u) | i);
        // Texel (3, 2) of an 8 x 8 texture, the others a different value.
        for (uint32_t y = 0; y < 8; y++)
            for (uint32_t x = 0; x < 8; x++) GSTEST_writepixel(c.psm, TBP, 1, x, y, x == 3 && y == 2 ? c.stored : 1);
        set(GSREG_TEXA, c.texa);
        set(GSREG_TEX0_1, tex0(c.psm, 3, 3, c.tcc, 1, c.cpsm));
        EXPECT_EQ(sampled(3 * 16 + 8, 2 * 16 + 8), c.expected) << c.what;
        EXPECT_EQ(GS_error(), 0) << c.what << ": " << GS_message();
    }
}

// ------------------------------------------------------------ wrap modes

TEST_F(Texture, WrapModesMapCoordinatesOutsideTheTexture) {
    // 16 x 16, texel (x, y) holds x | y << 8; the region is 0.25..0.75 of
    // the width: REGION_CLAMP bounds 4 and 12, REGION_REPEAT mask
    // 12 - 1 - 4 = 7 and fix 4.
    struct Case {
        uint64_t clamp;
        int32_t u, v;  // texels (may be negative: wrapped into 12.4 by the register)
        uint32_t x, y;
    } cases[] = {
        {clampReg(0, 0, 0, 0, 0, 0), 17, 35, 1, 3},
        {clampReg(0, 0, 0, 0, 0, 0), 15, 1, 15, 1},
        {clampReg(1, 1, 0, 0, 0, 0), 20, 40, 15, 15},
        {clampReg(1, 0, 0, 0, 0, 0), 20, 18, 15, 2},
        {clampReg(2, 2, 4, 12, 4, 12), 1, 14, 4, 12},
        {clampReg(2, 2, 4, 12, 4, 12), 7, 9, 7, 9},
        {clampReg(3, 3, 7, 4, 7, 4), 1, 10, 5, 6},
        {clampReg(3, 3, 7, 4, 7, 4), 15, 7, 7, 7},
        {clampReg(3, 0, 7, 4, 0, 0), 2, 5, 6, 5},
    };
    for (const Case &c : cases) {
        SetUp();
        for (uint32_t y = 0; y < 16; y++)
            for (uint32_t x = 0; x < 16; x++) GSTEST_writepixel(GSMEM_PSMCT32, TBP, 1, x, y, 0x80000000u | x | y << 8);
        set(GSREG_TEX0_1, tex0(GSMEM_PSMCT32, 4, 4, 1, 1));
        set(GSREG_CLAMP_1, c.clamp);
        EXPECT_EQ(sampled(static_cast<uint32_t>(c.u * 16 + 8), static_cast<uint32_t>(c.v * 16 + 8)),
                  0x80000000u | c.x | c.y << 8)
            << "clamp " << std::hex << c.clamp << std::dec << " at " << c.u << ", " << c.v;
    }
}

// ------------------------------------------------------------ functions

TEST_F(Texture, TextureFunctionsCombineTexelAndVertexColour) {
    const uint32_t texel = rgba(200, 100, 64, 0x60);
    struct Case {
        uint32_t tfx, tcc, vertex, expected;
    } cases[] = {
        {0, 1, rgba(128, 128, 128, 128), texel},  // 128 is x 1.0
        {0, 1, rgba(64, 255, 0, 64), rgba(100, 199, 0, 0x30)},
        {0, 0, rgba(64, 255, 0, 64), rgba(100, 199, 0, 64)},
        {1, 1, rgba(64, 255, 0, 64), texel},
        {1, 0, rgba(64, 255, 0, 64), rgba(200, 100, 64, 64)},
        {2, 1, rgba(64, 128, 0, 0x40), rgba(100 + 0x40, 100 + 0x40, 0x40, 0xA0)},
        {2, 0, rgba(255, 128, 0, 0x40), rgba(255, 164, 0x40, 0x40)},
        {3, 1, rgba(64, 128, 0, 0x40), rgba(100 + 0x40, 100 + 0x40, 0x40, 0x60)},
        {3, 0, rgba(64, 128, 0, 0x40), rgba(100 + 0x40, 100 + 0x40, 0x40, 0x40)},
    };
    for (const Case &c : cases) {
        SetUp();
        GSTEST_writepixel(GSMEM_PSMCT32, TBP, 1, 0, 0, texel);
        set(GSREG_TEX0_1, tex0(GSMEM_PSMCT32, 0, 0, c.tcc, c.tfx));
        sprite(TME | FST, 0, 0, 1, 1, c.vertex, 8, 8, 24, 24);
        EXPECT_EQ(pixel(0, 0), c.expected) << "tfx " << c.tfx << " tcc " << c.tcc;
    }
}


// ------------------------------------------------------------ mapping

TEST_F(Texture, FstSpriteLandsCheckerboardTexelsWhereExpected) {
    // 8 x 8 checkerboard stretched twice over pixels 4..19, and the same
    // drawn at an odd 12.4 origin (x 3.5: the first sample, pixel 4, lies
    // half a pixel in, a quarter texel).
    set(GSREG_TEX0_1, tex0(GSMEM_PSMCT32, 3, 3, 1, 1));
    for (uint32_t x0 : {64u, 56u}) {
        GSMEM_clear();
        for (uint32_t y = 0; y < 8; y++)
            for (uint32_t x = 0; x < 8; x++)
                GSTEST_writepixel(GSMEM_PSMCT32, TBP, 1, x, y, (x + y) & 1 ? 0x80FFFFFFu : 0x80000000u);
        set(GSREG_PRIM, 6 | TME | FST);
        set(GSREG_UV, uv(0, 0));
        set(GSREG_XYZ2, xyz(x0, 64));
        set(GSREG_UV, uv(128, 128));
        set(GSREG_XYZ2, xyz(x0 + 256, 64 + 256));
        for (uint32_t py = 4; py < 20; py++)
            for (uint32_t px = 4; px < 20; px++) {
                const uint32_t tx = (px * 16 - x0) / 32, ty = (py - 4) / 2;
                ASSERT_EQ(pixel(px, py), (tx + ty) & 1 ? 0x80FFFFFFu : 0x80000000u)
                    << "origin " << x0 << " pixel " << px << ", " << py;
            }
    }
}

TEST_F(Texture, StqIsPerspectiveCorrectAndBilinearBlendsTexelCentres) {
    // 16 x 1 texture, texel x holds x: a quad whose right side has Q 0.25
    // and S/Q 1 maps pixel x to u = 16 x / (64 - 3 x) texels.
    for (uint32_t x = 0; x < 16; x++) GSTEST_writepixel(GSMEM_PSMCT32, TBP, 1, x, 0, 0x80000000u | x);
    set(GSREG_TEX0_1, tex0(GSMEM_PSMCT32, 4, 0, 1, 1));
    set(GSREG_CLAMP_1, clampReg(1, 1, 0, 0, 0, 0));
    set(GSREG_PRIM, 4 | TME);
    const float q1 = 0.25f;
    for (auto [px, py] : {std::pair{0u, 0u}, {0u, 16u}, {16u, 0u}, {16u, 16u}}) {
        const float q = px ? q1 : 1.0f;
        set(GSREG_ST, st(px ? q1 : 0.0f, 0.0f));
        set(GSREG_RGBAQ, rgba(128, 128, 128, 128) | static_cast<uint64_t>(bitsOf(q)) << 32);
        set(GSREG_XYZ2, xyz(px * 16, py * 16));
    }
    for (uint32_t x = 0; x < 16; x++)
        EXPECT_EQ(pixel(x, 5) & 0xFFu, 16 * x / (64 - 3 * x)) << "pixel " << x;

    // Bilinear across a 2 x 1 texture (0 and 160 red) stretched over 16
    // pixels: pixel x samples u = x / 8 texels, the red ramps from the
    // first texel's centre (u 0.5) to the second's (1.5); within 1/16 texel.
    SetUp();
    GSTEST_writepixel(GSMEM_PSMCT32, TBP, 1, 0, 0, 0x80000000u);
    GSTEST_writepixel(GSMEM_PSMCT32, TBP, 1, 1, 0, 0x800000A0u);
    set(GSREG_TEX0_1, tex0(GSMEM_PSMCT32, 1, 0, 1, 1));
    set(GSREG_TEX1_1, 1u << 5);  // MMAG linear
    set(GSREG_CLAMP_1, clampReg(1, 1, 0, 0, 0, 0));
    sprite(TME | FST, 0, 0, 16, 1, 0, 0, 8, 32, 8);
    for (uint32_t x = 0; x < 16; x++) {
        const double u = x / 8.0, w = u < 0.5 ? 0 : u > 1.5 ? 1 : u - 0.5;
        EXPECT_NEAR(static_cast<double>(pixel(x, 0) & 0xFFu), 160 * w, 160 / 16.0) << "pixel " << x;
    }
}

TEST_F(Texture, OutsideDataReadsDefinedTexels) {
    // A texture past the end of local memory samples black with one
    // message; Q = 0 maps to texel 0; a mip level past MXL reads the last
    // allowed level.
    set(GSREG_TEX0_1, (GSMEM_BLOCKS - 4) | 1ull << 14 | 10ull << 26 | 10ull << 30 | 1ull << 34 | 1ull << 35);
    // (Row 40 lies a page row past the last block.)
    sprite(TME | FST, 0, 0, 4, 1, rgba(9, 9, 9, 9), 0, 40 * 16, 64, 41 * 16);
    EXPECT_EQ(pixel(0, 0), 0u);
    EXPECT_EQ(pixel(3, 0), 0u);
    EXPECT_EQ(GS_error(), 1);
    EXPECT_NE(std::string(GS_message()).find("past local memory"), std::string::npos);

    SetUp();
    for (uint32_t x = 0; x < 4; x++) GSTEST_writepixel(GSMEM_PSMCT32, TBP, 1, x, 0, 0x80000010u | x);
    set(GSREG_TEX0_1, tex0(GSMEM_PSMCT32, 2, 0, 1, 1));
    set(GSREG_PRIM, 6 | TME);
    set(GSREG_ST, st(0.6f, 0.0f));
    set(GSREG_RGBAQ, 0);  // Q 0
    set(GSREG_XYZ2, xyz(0, 0));
    set(GSREG_XYZ2, xyz(16, 16));
    EXPECT_EQ(pixel(0, 0), 0x80000010u);

    // Level 1 at block 96 holds 0x21, level 2 (never allowed: MXL 1) 0x22.
    SetUp();
    GSTEST_writepixel(GSMEM_PSMCT32, TBP, 1, 0, 0, 0x20u);
    GSTEST_writepixel(GSMEM_PSMCT32, 96, 1, 0, 0, 0x21u);
    GSTEST_writepixel(GSMEM_PSMCT32, 128, 1, 0, 0, 0x22u);
    set(GSREG_TEX0_1, tex0(GSMEM_PSMCT32, 2, 2, 1, 1));
    set(GSREG_MIPTBP1_1, 96 | 1u << 14 | 128ull << 20 | 1ull << 34);
    set(GSREG_TEX1_1, 1 | 1u << 2 | 2u << 6 | 48ull << 32);  // LCM 1, MXL 1, MMIN nearest mip, K = 3 levels
    sprite(TME | FST, 0, 0, 1, 1, 0, 8, 8, 24, 24);
    EXPECT_EQ(pixel(0, 0), 0x21u);
}

// ------------------------------------------------------------ levels

TEST_F(Texture, TrilinearBlendsTheTwoLevelsAroundTheLevelOfDetail) {
    // Levels 0, 1 and 2 of a 4 x 4 texture, each one flat colour; LOD from
    // K alone (LCM 1) or from Q (LCM 0, STQ).
    const uint32_t c0 = rgba(200, 0, 16, 0x80), c1 = rgba(40, 100, 16, 0x40), c2 = rgba(0, 255, 16, 0x00);
    auto mix = [](uint32_t a, uint32_t b, uint32_t f) {
        uint32_t out = 0;
        for (int32_t ch = 0; ch < 32; ch += 8)
            out |= (((a >> ch & 0xFFu) * (256 - f) + (b >> ch & 0xFFu) * f + 128) >> 8) << ch;
        return out;
    };
    struct Case {
        uint32_t mmin, mxl;
        int32_t k;  // 1/16 levels
        uint32_t expected;
    } cases[] = {
        {5, 2, 4, mix(c0, c1, 64)},    // LOD 0.25
        {5, 2, 8, mix(c0, c1, 128)},   // 0.5
        {5, 2, 16, c1},                // 1: level 1 alone
        {5, 2, 24, mix(c1, c2, 128)},  // 1.5
        {5, 2, 40, c2},                // 2.5: MXL 2
        {5, 1, 24, c1},                // 1.5 past MXL 1
        {3, 2, 12, mix(c0, c1, 192)},  // nearest within the levels, 0.75
        {5, 2, -8, c0},                // magnification
        {4, 2, 8, c1},                 // one level: round(0.5)
        {4, 2, 7, c0},
    };
    for (int32_t reference : {0, 1}) {
        for (const Case &c : cases) {
            SetUp();
            GSRASTER_setreference(reference);
            for (uint32_t y = 0; y < 4; y++)
                for (uint32_t x = 0; x < 4; x++) GSTEST_writepixel(GSMEM_PSMCT32, TBP, 1, x, y, c0);
            for (uint32_t y = 0; y < 2; y++)
                for (uint32_t x = 0; x < 2; x++) GSTEST_writepixel(GSMEM_PSMCT32, 96, 1, x, y, c1);
            GSTEST_writepixel(GSMEM_PSMCT32, 128, 1, 0, 0, c2);
            set(GSREG_TEX0_1, tex0(GSMEM_PSMCT32, 2, 2, 1, 1));
            set(GSREG_MIPTBP1_1, 96 | 1u << 14 | 128ull << 20 | 1ull << 34);
            set(GSREG_TEX1_1, 1 | c.mxl << 2 | 1u << 5 | c.mmin << 6 | static_cast<uint64_t>(c.k & 0xFFF) << 32);
            sprite(TME | FST, 0, 0, 4, 1, 0, 0, 0, 64, 16);
            for (uint32_t x = 0; x < 4; x++)
                EXPECT_EQ(pixel(x, 0), c.expected)
                    << "mmin " << c.mmin << " mxl " << c.mxl << " k " << c.k << " reference " << reference << " at " << x;
        }
        // LCM 0: Q 1/2 is one level down exactly; Q 2^-1.5 half-way between
        // levels 1 and 2 (within 1/256 of a level).
        for (auto [q, f] : {std::pair{0.5f, 0u}, {0.35355339f, 128u}}) {
            set(GSREG_TEX1_1, 2u << 2 | 1u << 5 | 5u << 6);
            set(GSREG_PRIM, 6 | TME);
            set(GSREG_ST, st(0.5f * q, 0.5f * q));
            set(GSREG_RGBAQ, rgba(128, 128, 128, 128) | static_cast<uint64_t>(bitsOf(q)) << 32);
            set(GSREG_XYZ2, xyz(0, 0));
            set(GSREG_XYZ2, xyz(16, 16));
            for (int32_t ch = 0; ch < 32; ch += 8)
                EXPECT_NEAR(static_cast<double>(pixel(0, 0) >> ch & 0xFFu), static_cast<double>(mix(c1, c2, f) >> ch & 0xFFu),
                            f ? 1.0 : 0.0)
                    << "q " << q << " channel " << ch / 8;
        }
    }
}

// ------------------------------------------------------------ blending

TEST_F(Texture, BlendingComputesTheSelectedFormula) {
    const uint32_t cs = rgba(200, 100, 10, 0x40), cd = rgba(50, 150, 250, 0x80);
    struct Case {
        uint64_t alpha;
        uint32_t colclamp, expected;
    } cases[] = {
        {0x8000000044ull, 1, rgba(125, 125, 130, 0x40)},  // (Cs - Cd) As + Cd
        {0x8000000068ull, 1, rgba(250, 250, 255, 0x40)},  // Cs FIX + Cd, clamped
        {0x8000000068ull, 0, rgba(250, 250, 4, 0x40)},    // wrapped
        {0x4000000062ull, 1, rgba(0, 100, 245, 0x40)},    // Cd - Cs FIX
        {0x4000000062ull, 0, rgba(206, 100, 245, 0x40)},
        {0x11, 1, rgba(50, 150, 250, 0x40)},  // (Cd - Cs) Ad + Cs
    };
    for (const Case &c : cases) {
        SetUp();
        GSTEST_writepixel(GSMEM_PSMCT32, 0, 1, 0, 0, cd);
        set(GSREG_ALPHA_1, c.alpha);
        set(GSREG_COLCLAMP, c.colclamp);
        sprite(ABE, 0, 0, 1, 1, cs);
        EXPECT_EQ(pixel(0, 0), c.expected) << std::hex << c.alpha << " colclamp " << c.colclamp;
    }
}

TEST_F(Texture, DestinationAlphaPabeAndFba) {
    // Pixel 0 stores alpha bit 7 clear, pixel 1 set.
    for (uint32_t datm : {0u, 1u}) {
        SetUp();
        GSTEST_writepixel(GSMEM_PSMCT32, 0, 1, 0, 0, 0x00000001u);
        GSTEST_writepixel(GSMEM_PSMCT32, 0, 1, 1, 0, 0x80000001u);
        set(GSREG_TEST_1, 1u << 16 | 1u << 17 | 1u << 14 | datm << 15);
        sprite(0, 0, 0, 2, 1, rgba(7, 7, 7, 0x80));
        EXPECT_EQ(pixel(0, 0), datm ? 0x00000001u : rgba(7, 7, 7, 0x80)) << "datm " << datm;
        EXPECT_EQ(pixel(1, 0), datm ? rgba(7, 7, 7, 0x80) : 0x80000001u) << "datm " << datm;
    }
    // PABE blends only sources with alpha bit 7; FBA sets bit 7 on write.
    struct Case {
        uint32_t as, fba, expected;
    } cases[] = {{0x40, 0, rgba(200, 0, 0, 0x40)}, {0x80, 0, rgba(100, 0, 0, 0x80)}, {0x40, 1, rgba(200, 0, 0, 0xC0)}};
    for (const Case &c : cases) {
        SetUp();
        set(GSREG_PABE, 1);
        set(GSREG_FBA_1, c.fba);
        set(GSREG_ALPHA_1, 0x4000000068ull);  // Cs x 0.5 + Cd
        sprite(ABE, 0, 0, 1, 1, rgba(200, 0, 0, c.as));
        EXPECT_EQ(pixel(0, 0), c.expected) << "as " << c.as << " fba " << c.fba;
    }
}

// ------------------------------------------------------------ fog, dither

TEST_F(Texture, FogMixesTowardsFogcol) {
    struct Case {
        uint32_t fog, expected;
    } cases[] = {{0, rgba(0, 49, 254, 0x80)}, {128, rgba(100, 74, 126, 0x80)}, {255, rgba(199, 99, 0, 0x80)}};
    for (const Case &c : cases) {
        SetUp();
        set(GSREG_FOGCOL, rgba(0, 50, 255, 0));
        set(GSREG_PRIM, 6 | FGE);
        set(GSREG_RGBAQ, rgba(200, 100, 0, 0x80));
        set(GSREG_XYZF2, xyz(0, 0) | static_cast<uint64_t>(c.fog) << 56);
        set(GSREG_XYZF2, xyz(16, 16) | static_cast<uint64_t>(c.fog) << 56);
        EXPECT_EQ(pixel(0, 0), c.expected) << "fog " << c.fog;
    }
}

TEST_F(Texture, DitherAddsTheDimxMatrixOnSixteenBitWrites) {
    const int32_t dm[16] = {0, -4, 1, -3, -2, 2, -1, 3, 1, -3, 0, -4, -1, 3, -2, 2};
    for (uint32_t dthe : {0u, 1u}) {
        SetUp();
        set(GSREG_FRAME_1, 1u << 16 | GSMEM_PSMCT16 << 24);
        set(GSREG_DTHE, dthe);
        set(GSREG_DIMX, 0x2637405137265140ull);
        sprite(0, 0, 0, 4, 4, rgba(103, 103, 103, 0x80));
        for (uint32_t y = 0; y < 4; y++)
            for (uint32_t x = 0; x < 4; x++) {
                const uint32_t c = static_cast<uint32_t>(103 + (dthe ? dm[y * 4 + x] : 0)) >> 3;
                EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT16, 0, 1, x, y), c | c << 5 | c << 10 | 0x8000u)
                    << "dthe " << dthe << " at " << x << ", " << y;
            }
    }
}

// ------------------------------------------------------------ filtered flip

// The copy of a 64 x 16 PSMCT32 back buffer (page 0) into a PSMCT16 front
// buffer (page 10) by 32-pixel strips: an A+D set-up, then per strip a
// REGLIST sprite (PRIM, RGBAQ, UV, XYZ2, UV, XYZ2) with the half-pixel
// offsets, sampled bilinearly.
void filteredFlip(uint32_t width, uint32_t height, uint32_t step) {
    const uint64_t ox = (2048 - width / 2) * 16, oy = (2048 - height / 2) * 16;
    const std::pair<uint32_t, uint64_t> setup[] = {
        {GSREG_FRAME_1, 10 | 1u << 16 | GSMEM_PSMCT16 << 24},
        {GSREG_SCANMSK, 0},
        {GSREG_DTHE, 0},
        {GSREG_ZBUF_1, 20 | 1ull << 32},
        {GSREG_XYOFFSET_1, ox | oy << 32},
        {GSREG_SCISSOR_1, (width - 1) << 16 | static_cast<uint64_t>(height - 1) << 48},
        {GSREG_TEX1_1, 1 | 1u << 5 | 1u << 6},
        {GSREG_TEX0_1, 0 | 1u << 14 | 0x668000000ull},
        {GSREG_TEST_1, 0x30002},
        {GSREG_ALPHA_1, 0x8000000044ull},
        {GSREG_CLAMP_1, 5},
        {GSREG_TEXFLUSH, 0},
    };
    std::vector<uint64_t> q{std::size(setup) | 1ull << 60, 0xE};
    for (auto [reg, value] : setup) q.push_back(value), q.push_back(reg);
    for (uint32_t x = 0; x < width; x += step) {
        q.push_back(0x6400000000000001ull), q.push_back(0x535310);
        q.push_back(0x116), q.push_back(0x80808080ull | 0x3F800000ull << 32);
        q.push_back(uv(x * 16, 0)), q.push_back(xyz(static_cast<uint32_t>(ox) + x * 16 - 8, static_cast<uint32_t>(oy), 0x8000));
        q.push_back(uv((x + step) * 16, height * 16 - 8));
        q.push_back(xyz(static_cast<uint32_t>(ox) + (x + step) * 16, static_cast<uint32_t>(oy) + height * 16 - 8, 0x8000));
    }
    q[0] |= 1ull << 15;  // EOP on the set-up (the strips follow as their own tags)
    GIF_send(GIF_PATH2, q.data(), static_cast<uint32_t>(q.size() / 2));
}

uint32_t to16(uint32_t c) {
    return (c >> 3 & 0x1Fu) | (c >> 11 & 0x1Fu) << 5 | (c >> 19 & 0x1Fu) << 10 | (c >> 31 & 1u) << 15;
}

TEST_F(Texture, FilteredFlipConvertsAndAveragesNeighbouringLines) {
    struct Case {
        const char *what;
        uint32_t even, odd;    // back-buffer rows
        uint32_t first, rest;  // expected front row 0 and rows 1 on
    } cases[] = {
        {"flat", rgba(200, 100, 40, 0x80), rgba(200, 100, 40, 0x80), rgba(200, 100, 40, 0x80), rgba(200, 100, 40, 0x80)},
        {"alternating lines", rgba(200, 0, 0, 0x80), rgba(0, 0, 200, 0x80), rgba(200, 0, 0, 0x80), rgba(100, 0, 100, 0x80)},
    };
    for (const Case &c : cases) {
        SetUp();
        for (uint32_t y = 0; y < 16; y++)
            for (uint32_t x = 0; x < 64; x++) GSTEST_writepixel(GSMEM_PSMCT32, 0, 1, x, y, y & 1 ? c.odd : c.even);
        filteredFlip(64, 16, 32);
        for (uint32_t y = 0; y < 16; y++)
            for (uint32_t x = 0; x < 64; x += 7)
                ASSERT_EQ(GSTEST_readpixel(GSMEM_PSMCT16, 320, 1, x, y), to16(y ? c.rest : c.first))
                    << c.what << " at " << x << ", " << y;
        EXPECT_EQ(GS_error(), 0) << GS_message();
    }
}

}  // namespace
