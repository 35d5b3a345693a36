// The fog table: its ramp, its limits and its palette order, built alone and
// through the render layer into the graphics library's fog palette.
#include "lib/sgr/sgr_fog.h"

#include <cstdlib>
#include <string>

#include "core/shape.h"
#include "lib/sgr/sgr_im.h"
#include "platform/gs/display/display.h"
#include "lib/sgr/sgrstate.h"
#include "tests/lib/sgr/sgrfixture.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/ps2/vexo/rendercontext.h"

namespace {

struct Table {
    uint8_t e[256][4];
    // Entry i's alpha, read where the hardware keeps it.
    int32_t alpha(int32_t i) const { return e[sgrfog_paletteIndex(i)][3]; }
};

Table build(float nearFog, float farFog, float density) {
    SGR_FogParams p = {0x1234, 0x56, 0x78, nearFog, farFog, density, 0};
    Table t;
    sgrfog_buildTable(p, t.e);
    return t;
}

TEST(SgrFogTable, RampStartStepAndLimits) {
    const struct {
        float nearFog, farFog, density;
        int32_t entry, alpha;
    } rows[] = {
        // The ramp starts after entry 32 (128 - far x 128) and rises by
        // (128 - a) / 64 per entry from a = (1 - density) x 128.
        {0.25f, 0.75f, 0.5f, 1, 64},   {0.25f, 0.75f, 0.5f, 32, 64},  {0.25f, 0.75f, 0.5f, 33, 65},
        {0.25f, 0.75f, 0.5f, 40, 72},  {0.25f, 0.75f, 0.5f, 95, 127}, {0.25f, 0.75f, 0.5f, 96, 128},
        {0.25f, 0.75f, 0.75f, 32, 32}, {0.25f, 0.75f, 0.75f, 33, 33}, {0.25f, 0.75f, 0.75f, 34, 35},
        // Density 1 starts at alpha 0.
        {0.25f, 0.75f, 1.0f, 1, 0},    {0.25f, 0.75f, 1.0f, 33, 2},   {0.25f, 0.75f, 1.0f, 95, 126},
        // Density 0 fogs everything fully.
        {0.25f, 0.75f, 0.0f, 1, 128},  {0.25f, 0.75f, 0.0f, 200, 128},
        // The cap at 128.
        {0.0f, 1.0f, 0.5f, 128, 128},  {0.0f, 1.0f, 0.5f, 255, 128},  {0.0f, 1.0f, 0.5f, 127, 127},
        // Density 1 with far not beyond near: nothing to spread the ramp
        // over, so it jumps to full fog after its start, never dividing by 0.
        {0.5f, 0.5f, 1.0f, 64, 0},     {0.5f, 0.5f, 1.0f, 65, 128},   {0.75f, 0.25f, 1.0f, 96, 0},
        {0.75f, 0.25f, 1.0f, 97, 128},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.nearFog << "/" << r.farFog << "/" << r.density << " entry " << r.entry);
        const Table t = build(r.nearFog, r.farFog, r.density);
        EXPECT_EQ(t.alpha(r.entry), r.alpha);
        EXPECT_EQ(t.alpha(0), 128);  // entry 0 in every case
        EXPECT_EQ(t.e[sgrfog_paletteIndex(r.entry)][0], 0x34);  // the low byte of each colour word
        EXPECT_EQ(t.e[sgrfog_paletteIndex(r.entry)][1], 0x56);
        EXPECT_EQ(t.e[sgrfog_paletteIndex(r.entry)][2], 0x78);
    }
}

TEST(SgrFogTable, EntriesLieInTheHardwaresPaletteOrder) {
    // Bits 3 and 4 exchanged: entries 8-15 and 16-23 trade places, the rest
    // stay where they are.
    EXPECT_EQ(sgrfog_paletteIndex(8), 16);
    EXPECT_EQ(sgrfog_paletteIndex(23), 15);
    EXPECT_EQ(sgrfog_paletteIndex(31), 31);
    EXPECT_EQ(sgrfog_paletteIndex(0xE7), 0xE7);
    const Table t = build(0.0f, 1.0f, 0.5f);  // alpha 64 + i / 2 from entry 1
    for (int32_t i = 8; i < 24; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.alpha(i), 64 + i / 2);
        EXPECT_NE(t.e[i][3], 64 + i / 2);  // a linear read finds another entry
    }
}

class SgrFog : public SgrFixture {};

TEST_F(SgrFog, ParametersGoIntoTheLibrarysFogPalette) {
    VEXO::TAR *tar = gpRenderContext->Extension().GetFogTAR();
    ASSERT_NE(tar, nullptr);  // made at start-up
    const uint8_t *palette = SHAPE_pixels(SHAPE_clut(tar->GetShape()));
    const SGR_FogParams p = {10, 20, 30, 0.25f, 0.75f, 1.0f, 99};
    SGRFOG_setParam(&p, 1);
    EXPECT_EQ(SGRFOG_isFogOn(), 1);
    Table want;
    sgrfog_buildTable(p, want.e);
    EXPECT_EQ(std::memcmp(palette, want.e, sizeof want.e), 0);
    EXPECT_EQ(SGRFOG_getStoredParams()->reserved, 99);

    // Switching off keeps the table; without hardware support nothing is
    // built, yet the switch is kept.
    const SGR_FogParams q = {0, 0, 0, 0.0f, 1.0f, 0.0f, 0};
    SGRFOG_setParam(&q, 0);
    EXPECT_EQ(SGRFOG_isFogOn(), 0);
    EXPECT_EQ(std::memcmp(palette, want.e, sizeof want.e), 0);
    sgrfog_setHWSupported(0);
    SGRFOG_setParam(&q, 1);
    sgrfog_setHWSupported(1);
    EXPECT_EQ(SGRFOG_isFogOn(), 1);
    EXPECT_EQ(std::memcmp(palette, want.e, sizeof want.e), 0);
    EXPECT_EQ(SGRFOG_getStoredParams()->farFog, 0.75f);
}
}  // namespace

namespace {
// Two blue quads, a near one filling the left half of the view and a far
// one filling the right half.
void depthScene() {
    SGRIM_setBlendFunc(2);
    SGRIM_enableZTest(1);
    SGRIM_setTextureFromShape(nullptr);
    for (const float d : {100.0f, 8000.0f}) {
        const float x0 = d < 1000.0f ? -d : 0.0f, x1 = x0 + d;
        const float v[6][2] = {{x0, -d}, {x1, -d}, {x0, d}, {x1, -d}, {x0, d}, {x1, d}};
        SGRIM_colour(0xFF2080C0u);
        SGRIM_begin(SGRIM_TRIANGLES);
        for (const auto &c : v) {
            const COORD4 p = {c[0], c[1], -d, 1};
            SGRIM_vertex(&p);
        }
        SGRIM_end();
    }
}

TEST_F(SgrFog, FogShadesThePictureByDepth) {
    const SGR_FogParams p = {200, 200, 210, 0.25f, 0.75f, 0.5f, 0};
    SGRFOG_setParam(&p, 1);
    for (int32_t i = 0; i < 4; ++i) {
        SGR_beginFrame(1);
        depthScene();
        SGRFOG_render();
        SGR_endFrame();
    }
    GSFRAME frame;
    ASSERT_EQ(GSDISPLAY_readout(&frame), 1);
    if (const char *dir = std::getenv("QURO_FRAMES"))
        GSPNG_write((std::string(dir) + "/sgr_fog.png").c_str(), frame);
    auto pixel = [&](int32_t x, int32_t y) {
        const uint8_t *c = &frame.rgb[3 * (static_cast<size_t>(y) * frame.width + x)];
        return static_cast<uint32_t>(c[0]) << 16 | c[1] << 8 | c[2];
    };
    // The near quad keeps its colour; the far one is shaded toward the fog.
    const uint32_t nearPixel = pixel(160, 224), farPixel = pixel(480, 224);
    EXPECT_LT(nearPixel >> 16 & 0xFF, 0x30u) << std::hex << nearPixel;
    EXPECT_GT(farPixel >> 16 & 0xFF, 0x60u) << std::hex << farPixel;
    EXPECT_EQ(GSDISPLAY_lastFrame()->rgb, frame.rgb);
    EXPECT_EQ(GSDISPLAY_lastFrameCrc(), 0xB489C89Fu);
    SGRFOG_setParam(&p, 0);
}
}  // namespace
