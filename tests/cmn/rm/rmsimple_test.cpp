// The simple primitives over the immediate mode: curved shapes' frames and
// points, the quad batch, outlines, 3D circles, projection to the window
// and sub-image coordinates.  The immediate mode keeps the primitives it
// was given, newest first.
#include "cmn/src/rm/rmsimple.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "lib/sgr/sgr_im.h"
#include "lib/sgr/sgr_tex.h"
#include "tests/cmn/rm/rmpage.h"
#include "lib/sgr/sgrstate.h"

namespace {

const uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};

class RmSimple : public ::testing::Test {
protected:
    void SetUp() override {
        RMSIMPLE_init();
        RMSIMPLE_drawTexturedQuadBatched(-1, 0, 0, 0, 0, nullptr, nullptr, nullptr);
        SGRIM_clearKept();
    }
    static const SGRIM_KEPTPRIM &last(int32_t n = 0) {
        const SGRIM_KEPTPRIM *p = SGRIM_keptPrimitive(n);
        EXPECT_NE(p, nullptr);
        static SGRIM_KEPTPRIM none{};
        return p ? *p : none;
    }
};

TEST_F(RmSimple, CurvedShapeFramesByMask) {
    static const struct {
        int32_t mask, cx, cy, rx, ry;
    } cases[] = {
        {1, 10, 60, 101, 40}, {2, 111, 60, 101, 40}, {3, 60, 60, 50, 40},  // width 101: radius 50
        {4, 111, 20, 101, 40}, {6, 111, 40, 101, 20}, {8, 10, 20, 101, 40}, {9, 10, 40, 101, 20},
        {12, 60, 20, 50, 40}, {15, 60, 40, 50, 20}, {5, 10, 20, 101, 40},  // any other mask: as 8
    };
    for (const auto &c : cases) {
        int32_t cx, cy, rx, ry;
        RMSIMPLE_arcFrame(c.mask, 10, 20, 101, 40, &cx, &cy, &rx, &ry);
        EXPECT_EQ((std::vector<int32_t>{cx, cy, rx, ry}), (std::vector<int32_t>{c.cx, c.cy, c.rx, c.ry})) << c.mask;
    }
}

TEST_F(RmSimple, ArcsFillTheirQuadrantsAroundTheMidpoint) {
    RMSIMPLE_drawArc(0, 0, 0, 100, 100, white);
    EXPECT_EQ(SGRIM_keptCount(), 0) << "mask 0 draws nothing";

    RMSIMPLE_drawArc(15, 0, 0, 100, 60, white);  // a full ellipse: 32 points around (50, 30)
    const SGRIM_KEPTPRIM &full = last();
    EXPECT_EQ(full.primitive, 1);
    ASSERT_EQ(full.count, 31 * 3);
    for (int32_t t = 0; t < 31; ++t) {
        EXPECT_EQ(full.vertex[3 * t].x, 50.0f);
        EXPECT_EQ(full.vertex[3 * t].y, 30.0f);
    }
    // Quadrant 1 runs from the right axis up to the top, then 2, 4 and 8 on.
    EXPECT_EQ(full.vertex[1].x, 100.0f);
    EXPECT_EQ(full.vertex[1].y, 30.0f);
    EXPECT_EQ(full.vertex[3 * 6 + 2].x, 50.0f);  // the eighth point: the top
    EXPECT_EQ(full.vertex[3 * 6 + 2].y, 0.0f);
    EXPECT_EQ(full.vertex[3 * 30 + 2].x, 100.0f);  // quadrant 8 ends on the right axis
    EXPECT_EQ(full.vertex[3 * 30 + 2].y, 30.0f);
    for (int32_t i = 0; i < full.count; ++i) EXPECT_EQ(full.colour[i], 0xFFFFFFFFu);

    const uint8_t red[4] = {255, 0, 0, 128};
    RMSIMPLE_drawArc(3, 0, 0, 101, 20, red);  // top half: midpoint (50, 20), radius 50
    const SGRIM_KEPTPRIM &top = last();
    ASSERT_EQ(top.count, 15 * 3);
    EXPECT_EQ(top.vertex[0].x, 50.0f);
    EXPECT_EQ(top.vertex[1].x, 100.0f);
    EXPECT_EQ(top.vertex[3 * 14 + 2].x, 0.0f);  // quadrant 2 ends on the left axis
    EXPECT_EQ(top.colour[0], 0x80FF0000u);     // A R G B

    RMSIMPLE_drawArcLine(1, 0, 0, 10, 10, white);
    EXPECT_EQ(last().primitive, 0);
    EXPECT_EQ(last().count, 14);
    SGRIM_clearKept();
    RMSIMPLE_drawInverseArc(9, 0, 0, 10, 10, white);  // one fan per quadrant from its corner
    EXPECT_EQ(SGRIM_keptCount(), 2);
    EXPECT_EQ(last(1).vertex[0].x, 10.0f);  // quadrant 1: corner (cx + rx, cy - ry)
    EXPECT_EQ(last(1).vertex[0].y, 0.0f);
    EXPECT_EQ(last(0).vertex[0].y, 10.0f);  // quadrant 8: (cx + rx, cy + ry)
}

TEST_F(RmSimple, BatchesHoldThirtySevenQuadsOfOneTexture) {
    SHAPE *a = reinterpret_cast<SHAPE *>(0x1000), *b = reinterpret_cast<SHAPE *>(0x2000);
    const uint32_t colours[4] = {1, 2, 3, 4};
    const float uv[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    for (int32_t q = 0; q < 37; ++q) RMSIMPLE_drawTexturedQuadBatched(0, q, 0, 1, 1, colours, uv, a);
    EXPECT_EQ(SGRIM_keptCount(), 0);
    RMSIMPLE_drawTexturedQuadBatched(0, 37, 0, 1, 1, colours, uv, a);  // the 38th flushes the first 37
    ASSERT_EQ(SGRIM_keptCount(), 1);
    EXPECT_EQ(last().count, 37 * 6);
    EXPECT_EQ(last().texture, a);
    EXPECT_EQ(last().vertex[6 * 36].x, 36.0f);
    // Each quad as the triangles (0, 1, 2) and (1, 2, 3) of its corners.
    EXPECT_EQ((std::vector<uint32_t>(last().colour, last().colour + 6)), (std::vector<uint32_t>{1, 2, 3, 2, 3, 4}));
    EXPECT_EQ(last().st[5][0], 1.0f);
    RMSIMPLE_drawTexturedQuadBatched(0, 0, 0, 1, 1, colours, uv, b);  // another texture: the batch first
    ASSERT_EQ(SGRIM_keptCount(), 2);
    EXPECT_EQ(last().count, 6);
    EXPECT_EQ(last().vertex[0].x, 37.0f);
    EXPECT_EQ(RMSIMPLE_drawTexturedQuadBatched(-1, 0, 0, 0, 0, nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(SGRIM_keptCount(), 3);
    EXPECT_EQ(last().texture, b);
}

TEST_F(RmSimple, OutlinesLinesAndQuads) {
    const uint8_t corners[16] = {1, 0, 0, 255, 2, 0, 0, 255, 3, 0, 0, 255, 4, 0, 0, 255};
    RMSIMPLE_drawHollowQuad(0, 0, 10, 5, corners);
    const SGRIM_KEPTPRIM &box = last();
    EXPECT_EQ(box.primitive, 0);
    ASSERT_EQ(box.count, 8) << "exactly four lines";
    const float xs[8] = {0, 10, 10, 10, 10, 0, 0, 0}, ys[8] = {0, 0, 0, 5, 5, 5, 5, 0};
    for (int32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(box.vertex[i].x, xs[i]) << i;
        EXPECT_EQ(box.vertex[i].y, ys[i]) << i;
    }
    EXPECT_EQ(box.colour[3], 0xFF030000u);  // BR wears the third colour
    RMSIMPLE_drawQuad(0, 5, 6, 7, 8, corners, nullptr, nullptr);
    EXPECT_EQ(last().count, 6);
    EXPECT_EQ(last().texture, nullptr);
    EXPECT_EQ(last().vertex[5].x, 12.0f);
    EXPECT_EQ(last().vertex[5].y, 14.0f);
    RMSIMPLE_drawQuadC(0, 1, 2, 640, 448, 0xFF00FF00u, 0, 0);
    EXPECT_EQ(last().vertex[5].y, 450.0f);
    EXPECT_EQ(last().colour[0], 0xFF00FF00u);
}

TEST_F(RmSimple, CirclesOnThePitchPlane) {
    const COORD3 m{100.0f, 2.0f, -50.0f};
    RMSIMPLE_drawCircle3D(&m, 0xFFFFFFFFu, 10.0f);  // a small circle: at least 12 steps
    ASSERT_EQ(last().count, 2 * 13);
    EXPECT_EQ(last().vertex[0].x, last().vertex[1].x);  // the first pair has zero length
    EXPECT_FLOAT_EQ(last().vertex[0].y, 2.01f);
    EXPECT_FLOAT_EQ(last().vertex[0].z, -40.0f);
    EXPECT_EQ(SGRIM_zTestOn(), 1);
    RMSIMPLE_drawCircle3D(&m, 0xFFFFFFFFu, 100.0f);  // 19.6 steps: 18
    EXPECT_EQ(last().count, 2 * 19);
    SGRIM_clearKept();
    RMSIMPLE_drawArc3D(&m, 0xFFFFFFFFu, 0.0f, 0.3f, 10.0f);  // under an eighth of pi: nothing
    EXPECT_EQ(SGRIM_keptCount(), 0);
    RMSIMPLE_drawArc3D(&m, 0xFFFFFFFFu, 0.0f, static_cast<float>(M_PI), 10.0f);
    EXPECT_EQ(last().count, 2 * 9);
}

TEST_F(RmSimple, ProjectionMirrorsPointsBehindTheCamera) {
    gResolution.width = 640.0f, gResolution.height = 448.0f;
    std::memset(&gModelViewMatrix, 0, sizeof gModelViewMatrix);
    gModelViewMatrix.m[0] = gModelViewMatrix.m[5] = gModelViewMatrix.m[10] = gModelViewMatrix.m[15] = 1.0f;
    std::memset(&gProjectionMatrix, 0, sizeof gProjectionMatrix);
    gProjectionMatrix.m[0] = gProjectionMatrix.m[5] = 1.0f;
    gProjectionMatrix.m[10] = -0.5f;  // depth 0.5 everywhere
    gProjectionMatrix.m[11] = -1.0f;  // w = -z: the camera looks along -z
    const COORD3 ahead[2] = {{0.0f, 0.0f, -10.0f}, {5.0f, -5.0f, -10.0f}};
    float out[4];
    EXPECT_EQ(RMSIMPLE_convert3DtoScreen(2, ahead, out), 1);
    EXPECT_EQ((std::vector<float>(out, out + 4)), (std::vector<float>{320.0f, 224.0f, 480.0f, 336.0f}));
    const COORD3 behind[1] = {{2.0f, 1.0f, 10.0f}};
    EXPECT_EQ(RMSIMPLE_convert3DtoScreen(1, behind, out), 0);
    EXPECT_FLOAT_EQ(out[0], 1.2f * 320.0f);  // mirrored, then projected
    EXPECT_FLOAT_EQ(out[1], 0.9f * 224.0f);
    const COORD3 onPlane[1] = {{1.0f, 1.0f, 0.0f}};  // w = 0: not in view, no division
    EXPECT_EQ(RMSIMPLE_convert3DtoScreen(1, onPlane, out), 0);
    EXPECT_TRUE(std::isfinite(out[0]) && std::isfinite(out[1]));
    EXPECT_EQ(RMSIMPLE_convert3DtoScreen(0, nullptr, out), 1);
    const COORD3 outside[1] = {{20.0f, 0.0f, -10.0f}};  // x beyond the window's right edge
    EXPECT_EQ(RMSIMPLE_convert3DtoScreen(1, outside, out), 0);
}

TEST_F(RmSimple, FindsASubImagesCoordinates) {
    const std::vector<uint8_t> bytes = pageWithHotspots(64, 32, {{code("logo"), 16, 8, 8, 16}});
    alignas(16) static uint8_t image[16384];
    ASSERT_LE(bytes.size(), sizeof image);
    std::memcpy(image, bytes.data(), bytes.size());
    SGR_Texture t{};
    t.image = reinterpret_cast<SHAPE *>(image);
    float out[4] = {-1, -1, -1, -1};
    EXPECT_EQ(RMSIMPLE_findUVS(&t, code("logo"), out), 1);
    EXPECT_EQ((std::vector<float>(out, out + 4)), (std::vector<float>{0.25f, 0.375f, 0.25f, 0.75f}));
    float none[4] = {-1, -1, -1, -1};
    EXPECT_EQ(RMSIMPLE_findUVS(&t, code("none"), none), 0);
    EXPECT_EQ(none[0], -1.0f);
}

}  // namespace
