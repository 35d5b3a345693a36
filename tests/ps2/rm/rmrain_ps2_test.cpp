// The platform rain renderer: its records in block units, one primitive per
// active block through the graphics library, an empty frame, set-up and
// purge, and the drops on the screen.
#include "ps2/src/rm/rmrain_ps2.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "cmn/src/rm/rmrain.h"
#include "core/matrix.h"
#include "lib/sgr/sgrstate.h"
#include "platform/gs/display/display.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/vu1/vu1.h"
#include "ps2/src/rm/netmath.h"
#include "tests/lib/sgr/sgrfixture.h"
#include "vexo/include/cmn/vexo/viewport.h"

namespace {

// The fixture lends its block vector to the global rain state, so the vector must not be resized
// while a test runs. The tests change only the visible flags of its blocks.
class RainPS2 : public SgrFixture {
protected:
    void SetUp() override {
        SgrFixture::SetUp();
        // Eight blocks of 400 units, two per side, in front of the camera
        // (which looks down -z).
        blocks.resize(8);
        // Bits 0, 1 and 2 of the index choose the side in x, y and z: block 3 (binary 011) lies at
        // (200, 200, -1600) and block 5 (binary 101) at (200, -200, -1200).
        for (int32_t i = 0; i < 8; ++i)
            blocks[i] = {{(i & 1) ? 200.0f : -200.0f, (i & 2) ? 200.0f : -200.0f, (i & 4) ? -1200.0f : -1600.0f, 1.0f},
                         0};
        gRain = {};
        gRain.blocks = blocks.data();
        gRain.count = 8;
        gRain.blockSize = 400.0f;
        gRainConfig = {};
        const int32_t head[4] = {176, 176, 176, 60}, tail[4] = {48, 48, 48, 19};
        std::memcpy(gRainConfig.colour0, head, sizeof head);
        std::memcpy(gRainConfig.colour1, tail, sizeof tail);
        // Comes last, because the first test finds eight records and their colours before it has
        // drawn a frame: the block count and the configuration must already be in place.
        RMRAIN_init_platform();
    }
    void TearDown() override {
        // The purge runs while the block array and the graphics library's fixture still exist.
        // Clearing the rain state next leaves no global pointer into the vector, which dies with
        // the fixture.
        RMRAIN_purge_platform();
        gRain = {};
        SgrFixture::TearDown();
    }
    static MATRIX4 view() {
        MATRIX4 m;
        std::memcpy(m.m, gpViewPort->GetViewMatrix()->m, sizeof m.m);
        return m;
    }
    std::vector<RMRAINBLOCK> blocks;
};

TEST_F(RainPS2, RecordsAreInBlockUnitsWithTheConfiguredColours) {
    ASSERT_EQ(sRainPS2.count, 8);
    ASSERT_NE(sRainPS2.state, nullptr);
    const LineWeather &r = sRainPS2.records[3];
    EXPECT_EQ(r.inputs.colour0[0], 176);
    EXPECT_EQ(r.inputs.colour0[3], 60);
    EXPECT_EQ(r.inputs.colour1[3], 19);
    // Both constants are whole numbers below 2^24, which a float holds exactly, so an exact
    // comparison is right here.
    EXPECT_EQ(r.inputs.constants[0], 2844206.0f);
    EXPECT_EQ(r.inputs.constants[2], 6318458.0f);

    // A 40-unit vector on a 400-unit block is 0.1 of the block.
    gRain.offset[0] = 40.0f;
    const COORD4 streak = {0.0f, 40.0f, 0.0f, 1.0f};
    const MATRIX4 v = view();
    blocks[3].visible = 1;
    SGR_beginFrame(1);
    RMRAIN_render_platform(100, &v, &streak);
    SGR_endFrame();
    // Offset and streak are both 40 long, and 40 / 400 = 0.1. Comparing lengths keeps the check
    // independent of the direction the vectors take in the record. The streak comes in with w = 1,
    // yet both stored vectors must have w = 0.
    EXPECT_NEAR(VECTOR_length(&r.inputs.second), 0.1f, 1e-6);
    EXPECT_NEAR(VECTOR_length(&r.inputs.fall), 0.1f, 1e-6);
    EXPECT_EQ(r.inputs.second.w, 0.0f);
    EXPECT_EQ(r.inputs.fall.w, 0.0f);
    EXPECT_EQ(r.inputs.dropCount, 100);
    // Transform = (scale S, block translation) x view x projection.
    MATRIX4 local = identitymatrix4, projection, want;
    local.m[0] = local.m[5] = local.m[10] = 400.0f;
    local.m[12] = blocks[3].centre.x, local.m[13] = blocks[3].centre.y, local.m[14] = blocks[3].centre.z;
    SGREXT_getVEXOPerspectiveMatrix(&projection);
    // Row-vector order, with the translation in elements 12 to 14, so the block's matrix stands
    // leftmost. The second product uses the same matrix as input and output, which the
    // multiplication has to allow.
    MATRIX4_mult(&local, &v, &want);
    MATRIX4_mult(&want, &projection, &want);
    for (int32_t i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(r.transform.m[i], want.m[i]) << i;
}

TEST_F(RainPS2, OnePrimitivePerActiveBlockAndNothingWithoutOne) {
    const COORD4 streak = {3.0f, 20.0f, 2.8f, 1.0f};
    const MATRIX4 v = view();
    // Bit i of the mask shows block i. 0xA5 shows blocks 0, 2, 5 and 7, so 4 blocks of 32 drops
    // give 4 * 32 * 2 = 256 line vertices.
    const struct {
        uint32_t visibleMask;
        int32_t drops;
    } rows[] = {{0x00, 64}, {0x01, 64}, {0xA5, 32}, {0xFF, 16}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.visibleMask);
        for (int32_t i = 0; i < 8; ++i) blocks[i].visible = (row.visibleMask >> i) & 1;
        // Drops the kicks of the row before, so that the count below belongs to this row alone.
        GS_reset();
        SGR_beginFrame(1);
        RMRAIN_render_platform(row.drops, &v, &streak);
        SGR_endFrame();
        SGR_beginFrame(1);  // the lists of the frame before have run
        SGR_endFrame();
        const int32_t active = __builtin_popcount(row.visibleMask);
        EXPECT_EQ(RMRAIN_lastDrawnCount(), active);
        // Two vertices per drop, lines with the rain state's blending.
        int32_t lines = 0;
        // The low three bits of the GS PRIM value are the primitive type, and 1 is a line. Each
        // vertex is a kick of its own, hence the factor 2 in the expected count.
        for (int32_t k = 0; k < GS_kickcount(); ++k) lines += (GS_kick(k).prim & 7) == 1;
        EXPECT_EQ(lines, active * row.drops * 2);
        EXPECT_EQ(VU1_error(), 0) << VU1_message();
    }
}

TEST_F(RainPS2, PurgeDestroysTheRecordsLastFirst) {
    std::vector<std::string> prims;
    // The addresses are noted before the purge, since the records are gone afterwards. Counting
    // down puts record 7 first, the order in which the messages are expected.
    for (int32_t i = sRainPS2.count - 1; i >= 0; --i) {
        char text[64];
        std::snprintf(text, sizeof text, "deleting Prim 0x%p", static_cast<void *>(sRainPS2.records[i].prim));
        prims.push_back(text);
    }
    SGRD_clearconsole();
    RMRAIN_purge_platform();
    EXPECT_EQ(sRainPS2.records, nullptr);
    EXPECT_EQ(sRainPS2.state, nullptr);
    // One heading and eight primitives make 9 lines. The assertion stops the test before the loop
    // could ask for a line that was not written.
    ASSERT_EQ(SGRD_consolecount(), 9);
    EXPECT_STREQ(SGRD_getconsole(0), "Purging Rain!");
    for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(SGRD_getconsole(i + 1), prims[static_cast<size_t>(i)]) << i;
    // Set-up again: a record per block, each announced.
    SGRD_clearconsole();
    // Also leaves a fresh set of records for TearDown to purge.
    RMRAIN_init_platform();
    EXPECT_EQ(sRainPS2.count, 8);
    EXPECT_TRUE(warned("In Constructor for 0x"));
}

TEST_F(RainPS2, DropsFallAcrossTheView) {
    for (RMRAINBLOCK &b : blocks) b.visible = 1;
    const COORD4 streak = {3.0f, 20.0f, 2.8f, 1.0f};
    const MATRIX4 v = view();
    for (int32_t i = 0; i < 4; ++i) {
        SGR_beginFrame(1);
        RMRAIN_render_platform(128, &v, &streak);
        SGR_endFrame();
    }
    EXPECT_EQ(VU1_error(), 0) << VU1_message();
    GSFRAME frame;
    ASSERT_EQ(GSDISPLAY_readout(&frame), 1);
    if (const char *dir = std::getenv("QURO_FRAMES"))
        GSPNG_write((std::string(dir) + "/rain.png").c_str(), frame);
    int32_t lit = 0;
    // Looks at the red byte of each three-byte pixel; values up to 8 count as dark.
    for (size_t i = 0; i < frame.rgb.size(); i += 3) lit += frame.rgb[i] > 8;
    EXPECT_GT(lit, 500);
    EXPECT_EQ(GSDISPLAY_lastFrame()->rgb, frame.rgb);
    // Pins the picture exactly, so the streak, the drop count, the block layout, the colours and
    // the four frames above are all part of this value.
    EXPECT_EQ(GSDISPLAY_lastFrameCrc(), 0xE415D31Du);
}

TEST(NetMath, VectorHelpersLeaveWAlone) {
    // Each w differs from the result expected of x, y and z: the length of (3, 4, 0) is 5, while
    // counting w = 7 would give about 8.6.
    COORD4 a = {3, 4, 0, 7}, b = {1, 1, 1, 9}, out = {0, 0, 0, 5};
    EXPECT_EQ(VECTOR_length(&a), 5.0f);
    VECTOR_subtract(&out, &a, &b);
    EXPECT_EQ(out.x, 2.0f);
    EXPECT_EQ(out.z, -1.0f);
    EXPECT_EQ(out.w, 5.0f);
    VECTOR_sum(&a, &b);
    EXPECT_EQ(a.y, 5.0f);
    EXPECT_EQ(a.w, 7.0f);
    VECTOR_scale(&b, 2.0f);
    EXPECT_EQ(b.z, 2.0f);
    EXPECT_EQ(b.w, 9.0f);
    COORD4 n = {0, 0, 10, 3};
    VECTOR_normalize(&n);
    EXPECT_EQ(n.z, 1.0f);
    EXPECT_EQ(n.w, 3.0f);
    COORD4 zero = {0, 0, 0, 1};
    VECTOR_normalize(&zero);  // stays zero, no division by 0
    EXPECT_EQ(zero.x, 0.0f);
}
}  // namespace
