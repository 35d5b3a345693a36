#include "core/pipe.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "core/matrix.h"

namespace {

// Every test starts from a pipe with nothing installed and the 640 x 448
// screen projection.
class Pipe : public testing::Test {
protected:
    void SetUp() override {
        clearsettings();
        rsetprojxy(0, 0, 640, 448, 1, 1000, 0.125f, 0.125f);
    }
    void TearDown() override { clearsettings(); }
    static void clearsettings() {
        rmpipexform(nullptr);
        rmpipexlate(nullptr);
        rmpipeclipbuf(nullptr);
        rmpipeinputsize(0);
        rmpipeoutputsize(0);
        rmpipeclonemap(nullptr);
        rmpipeclonedest(nullptr);
        rmpipecloneclipbuf(nullptr);
        rmpipeindex(nullptr);
        rmpipepreproj(nullptr);
    }
    // Output records of the default 32 bytes, pre-filled so that untouched
    // words show.
    struct RECORD {
        float v[8];
    };
    static void fill(RECORD *r, int n) {
        for (int i = 0; i < n; ++i)
            for (float &f : r[i].v) f = -77;
    }
};

TEST_F(Pipe, ProjectsOntoTheScreen) {
    EXPECT_FLOAT_EQ(projxoffset, 319.5f);
    EXPECT_FLOAT_EQ(projyoffset, 223.5f);
    EXPECT_NEAR(projdxval, 319.5f, 1e-3f);  // 45 degrees: half a screen less half a pixel
    EXPECT_NEAR(projdyval, 223.5f, 1e-3f);

    const COORD3 p[2] = {{0, 0, 10}, {2, 1, 4}};
    RECORD out[2];
    fill(out, 2);
    EXPECT_EQ(rmpipe(RMP_PROJ, 2, p, out), int32_t(RMP_PROJ));
    EXPECT_FLOAT_EQ(out[0].v[0], 319.5f);
    EXPECT_FLOAT_EQ(out[0].v[1], 223.5f);
    EXPECT_FLOAT_EQ(out[0].v[2], 9.0f / 999);
    EXPECT_FLOAT_EQ(out[0].v[3], 0.1f);
    EXPECT_EQ(out[0].v[4], -77);  // the rest of the record is left alone
    EXPECT_NEAR(out[1].v[0], 2 * projdxval / 4 + 319.5f, 1e-3f);
    EXPECT_NEAR(out[1].v[1], 223.5f - projdyval / 4, 1e-3f);  // +y is up the screen

    // The reverse projection finds the direction at depth 1.
    COORD3 dir;
    rreverseproject(&dir, out[1].v[0], out[1].v[1]);
    EXPECT_NEAR(dir.x, 0.5f, 1e-5f);
    EXPECT_NEAR(dir.y, 0.25f, 1e-5f);
    EXPECT_EQ(dir.z, 1);
}

TEST_F(Pipe, DepthZeroHasAFixedReciprocal) {
    const COORD3 origin = {0, 0, 0}, negzero = {0, 0, -0.0f};
    const COORD3 zerot = {0, 0, 0};
    RECORD out[1];
    rmpipe(RMP_PROJ, 1, &origin, out);
    EXPECT_EQ(out[0].v[3], 100000);  // pure projection
    rmpipexlate(&zerot);
    EXPECT_EQ(rmpipe(RMP_XLATE | RMP_PROJ, 1, &origin, out), int32_t(RMP_XLATE | RMP_PROJ));
    EXPECT_EQ(out[0].v[3], 10000);
    rmpipexform(&identitymatrix3);
    rmpipe(RMP_XFORM | RMP_PROJ, 1, &origin, out);
    EXPECT_EQ(out[0].v[3], 10000);
    // Only the bit pattern of +0.0 counts: -0.0 divides.
    rmpipe(RMP_PROJ, 1, &negzero, out);
    EXPECT_EQ(out[0].v[3], -std::numeric_limits<float>::infinity());
}

TEST_F(Pipe, StagesWithoutTheirSettingsAreDropped) {
    MATRIX3 m;
    m3setzrot(&m, 0.25f);
    const COORD3 p = {1, 2, 3};
    RECORD out[1];
    fill(out, 1);
    rmpipexform(&m);
    EXPECT_EQ(rmpipe(RMP_XFORM | RMP_XLATE, 1, &p, out), 2);
    EXPECT_EQ(lastctrl, 2);
    EXPECT_NEAR(out[0].v[0], -2, 1e-5f);
    EXPECT_NEAR(out[0].v[1], 1, 1e-5f);
    EXPECT_FLOAT_EQ(out[0].v[2], 3);
    EXPECT_EQ(out[0].v[3], -77);  // three floats without projection

    // Installing the translation makes the same request use it.
    const COORD3 t = {10, 20, 30};
    rmpipexlate(&t);
    EXPECT_EQ(rmpipe(RMP_XFORM | RMP_XLATE, 1, &p, out), 6);
    EXPECT_NEAR(out[0].v[0], 8, 1e-5f);
    EXPECT_FLOAT_EQ(out[0].v[2], 33);
    // Clearing a setting forces a new choice.
    rmpipexform(nullptr);
    EXPECT_EQ(lastctrl, -1);
    EXPECT_EQ(rmpipe(RMP_XFORM | RMP_XLATE, 1, &p, out), 4);
    EXPECT_FLOAT_EQ(out[0].v[0], 11);

    uint8_t clip[1];
    int32_t idx[1] = {0};
    int32_t map[1] = {1};
    RECORD dest[1];
    EXPECT_EQ(rmpipe(RMP_SETCLIP | RMP_INDEX | RMP_CLONE | RMP_CONSISTENT, 1, &p, out),
              int32_t(RMP_CONSISTENT));
    EXPECT_EQ(rmconsistent, 1);
    rmpipeclipbuf(clip);
    rmpipeindex(idx);
    rmpipeclonemap(map);
    rmpipeclonedest(dest);
    // A clone needs a clone clip buffer when clipping, and no index.
    EXPECT_EQ(rmpipe(RMP_SETCLIP | RMP_CLONE, 1, &p, out), int32_t(RMP_SETCLIP));
    EXPECT_EQ(rmpipe(RMP_INDEX | RMP_CLONE, 1, &p, out), int32_t(RMP_INDEX));
    EXPECT_EQ(rmpipe(RMP_CLONE, 1, &p, out), int32_t(RMP_CLONE));
    EXPECT_EQ(rmconsistent, 0);
    // Pre-projection output needs its array.
    EXPECT_EQ(rmpipe(RMP_PROJ | RMP_OUTPUTPREPROJ, 1, &p, out), int32_t(RMP_PROJ));
}

TEST_F(Pipe, EmptyBatchesWriteNothingButChooseStages) {
    const COORD3 t = {1, 1, 1}, p = {1, 2, 3};
    rmpipexlate(&t);
    RECORD out[1];
    fill(out, 1);
    EXPECT_EQ(rmpipe(RMP_XLATE, 0, &p, out), 0);
    EXPECT_EQ(lastctrl, int32_t(RMP_XLATE));
    EXPECT_EQ(rmpipe(RMP_XLATE | RMP_XFORM, 1, nullptr, out), 0);
    EXPECT_EQ(lastctrl, int32_t(RMP_XLATE));
    EXPECT_EQ(rmpipe(RMP_XLATE, 1, &p, nullptr), 0);
    EXPECT_EQ(out[0].v[0], -77);
    // Nothing to compute: no point stage.
    EXPECT_EQ(rmpipe(0, 1, &p, out), 0);
    EXPECT_EQ(out[0].v[0], -77);
}

TEST_F(Pipe, StridesAndIndexedPoints) {
    // 16-byte input records, 12-byte output records.
    const float in[3][4] = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}};
    const COORD3 t = {100, 0, 0};
    rmpipexlate(&t);
    rmpipeinputsize(16);
    rmpipeoutputsize(12);
    COORD3 out[3] = {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
    rmpipe(RMP_XLATE, 3, in, out);
    EXPECT_FLOAT_EQ(out[2].x, 107);
    EXPECT_FLOAT_EQ(out[2].z, 9);

    // Indexed: point k goes to record k, its clip code to byte k and its
    // pre-projection point to entry k.
    const int32_t index[2] = {2, 0};
    COORD3 pre[3] = {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
    uint8_t clip[3] = {0xEE, 0xEE, 0xEE};
    rmpipeindex(index);
    rmpipepreproj(pre);
    rmpipeclipbuf(clip);
    rmpipeoutputsize(0);
    RECORD rec[3];
    fill(rec, 3);
    uint32_t mode = RMP_INDEX | RMP_XLATE | RMP_PROJ | RMP_OUTPUTPREPROJ | RMP_SETCLIP;
    EXPECT_EQ(rmpipe(mode, 2, in, rec), int32_t(mode));
    EXPECT_FLOAT_EQ(pre[2].x, 107);
    EXPECT_FLOAT_EQ(pre[0].x, 101);
    EXPECT_EQ(pre[1].x, -1);
    EXPECT_FLOAT_EQ(rec[2].v[3], 1.0f / 9);
    EXPECT_FLOAT_EQ(rec[0].v[3], 1.0f / 3);
    EXPECT_EQ(rec[1].v[0], -77);
    EXPECT_EQ(clip[1], 0xEE);
    EXPECT_EQ(clip[0], RMCLIP_RIGHT);  // 101 / 3 of the half width is far right
    EXPECT_EQ(clip[2], RMCLIP_RIGHT);
}

TEST_F(Pipe, ClipCodes) {
    // Screen 0 .. 640 x 0 .. 448, near q 1.0, depth 0 .. 1.
    struct { float p[4]; uint8_t code4, code3, code2; } table[] = {
        {{320, 200, 0.5f, 0.5f}, 0, 0, 0},
        {{-1, 200, 0.5f, 0.5f}, 0x10, 0x10, 0x10},
        {{641, 200, 0.5f, 0.5f}, 0x20, 0x20, 0x20},
        {{320, -3, 0.5f, 0.5f}, 0x04, 0x04, 0x04},
        {{320, 449, 0.5f, 0.5f}, 0x08, 0x08, 0x08},
        {{-1, 449, 0.5f, 0.5f}, 0x18, 0x18, 0x18},
        {{640, 448, 0.5f, 0.5f}, 0, 0, 0},            // bounds are inclusive
        {{320, 200, 0.5f, -0.5f}, 0x3D, 0, 0},        // behind the viewer
        {{-1, 200, 0.5f, -0.5f}, 0x2D, 0x10, 0x10},
        {{320, 200, 0.5f, 2.0f}, 0x01, 0, 0},         // nearer than the near plane
        {{320, 200, 0.5f, 1.0f}, 0, 0, 0},            // on it
        {{320, 200, 1.0f, 0.5f}, 0x02, 0x02, 0},      // at the far plane
        {{-1, 200, 1.5f, 0.5f}, 0x12, 0x12, 0x10},
        {{-1, 200, -0.5f, 0.5f}, 0x10, 0x01, 0x10},   // depth < 0: near alone
    };
    for (auto &c : table) {
        uint8_t code4 = 0xEE, code3 = 0xEE, code2 = 0xEE;
        CLIP_setflags4(c.p, &code4);
        CLIP_setflags3(c.p, &code3);
        CLIP_setflags2(c.p, &code2);
        EXPECT_EQ(code4, c.code4) << c.p[0] << " " << c.p[1] << " " << c.p[2] << " " << c.p[3];
        EXPECT_EQ(code3, c.code3) << c.p[0] << " " << c.p[1] << " " << c.p[2];
        EXPECT_EQ(code2, c.code2) << c.p[0] << " " << c.p[1];
    }
    EXPECT_EQ(intrhwnear, std::bit_cast<int32_t>(1.0f));
    EXPECT_EQ(intrhwfar, std::bit_cast<int32_t>(0.001f));
    EXPECT_EQ(foneint, 0x3F800000);
    EXPECT_FLOAT_EQ(zprojnear, 1);
    EXPECT_FLOAT_EQ(zprojratio, 1.0f / 999);
}

TEST_F(Pipe, BatchClipAndOr) {
    // Left of the screen, then left and above it.
    const COORD3 p[2] = {{-2, 0, 1}, {-2, 2, 1}};
    uint8_t clip[2];
    rmpipeclipbuf(clip);
    RECORD out[2];
    EXPECT_EQ(rmpipe(RMP_PROJ | RMP_SETCLIP, 2, p, out), int32_t(RMP_PROJ | RMP_SETCLIP));
    EXPECT_EQ(clip[0], 0x10);
    EXPECT_EQ(clip[1], 0x14);
    EXPECT_EQ(rclipand, 0x10);
    EXPECT_EQ(rclipor, 0x14);
    const COORD3 inside[1] = {{0, 0, 10}};
    rmpipe(RMP_PROJ | RMP_SETCLIP, 1, inside, out);
    EXPECT_EQ(rclipand, 0);
    EXPECT_EQ(rclipor, 0);
}

TEST_F(Pipe, ClonesFollowTheRepeatMap) {
    const COORD3 p[3] = {{-2, 0, 1}, {0, 0, 10}, {0, 0, 0.5f}};
    const int32_t map[3] = {2, 0, 1};
    RECORD out[3], dest[4];
    fill(dest, 4);
    uint8_t clip[3], cloneclip[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    rmpipeclonemap(map);
    rmpipeclonedest(dest);
    rmpipeclipbuf(clip);
    rmpipecloneclipbuf(cloneclip);
    uint32_t mode = RMP_PROJ | RMP_SETCLIP | RMP_CLONE;
    EXPECT_EQ(rmpipe(mode, 3, p, out), int32_t(mode));
    EXPECT_EQ(std::memcmp(dest[0].v, out[0].v, 16), 0);
    EXPECT_EQ(std::memcmp(dest[1].v, out[0].v, 16), 0);
    EXPECT_EQ(std::memcmp(dest[2].v, out[2].v, 16), 0);
    EXPECT_EQ(dest[0].v[4], -77);  // only the first 16 bytes are copied
    EXPECT_EQ(dest[3].v[0], -77);
    EXPECT_EQ(cloneclip[0], 0x10);
    EXPECT_EQ(cloneclip[1], 0x10);
    EXPECT_EQ(cloneclip[2], RMCLIP_NEAR);  // q = 2 is nearer than the near plane
    EXPECT_EQ(cloneclip[3], 0xEE);
}

// Records of 12 bytes hold x, y and depth of a projected point: nothing is
// read or written past them (the arrays are exactly n records long).
TEST_F(Pipe, ShortRecordsKeepWhatTheirStrideHolds) {
    const COORD3 p[3] = {{-2, 0, 1}, {0, 0, 10}, {0, 0, 0.5f}};
    const int32_t map[3] = {2, 0, 1};
    auto out = std::make_unique<float[]>(3 * 3);
    auto dest = std::make_unique<float[]>(3 * 3);
    uint8_t clip[3], cloneclip[3];
    rmpipeoutputsize(12);
    rmpipeclonemap(map);
    rmpipeclonedest(dest.get());
    rmpipeclipbuf(clip);
    rmpipecloneclipbuf(cloneclip);
    uint32_t mode = RMP_PROJ | RMP_SETCLIP | RMP_CLONE;
    EXPECT_EQ(rmpipe(mode, 3, p, out.get()), int32_t(mode));
    EXPECT_FLOAT_EQ(out[3 * 1 + 0], 319.5f);
    EXPECT_FLOAT_EQ(out[3 * 1 + 2], 9.0f / 999);
    EXPECT_FLOAT_EQ(out[3 * 2 + 2], -0.5f / 999);
    EXPECT_EQ(std::memcmp(&dest[0], &out[0], 12), 0);
    EXPECT_EQ(std::memcmp(&dest[3], &out[0], 12), 0);
    EXPECT_EQ(std::memcmp(&dest[6], &out[6], 12), 0);
    EXPECT_EQ(clip[0], 0x10);
    EXPECT_EQ(cloneclip[1], 0x10);
}

TEST_F(Pipe, ProjectOneRestoresTheClipBuffer) {
    const COORD3 p = {0, 0, 10}, behind = {0, 0, -10};
    float sx = 0, sy = 0, sz = 0, q = 0;
    uint8_t mine[1] = {0xEE}, code = 0xEE;
    rmpipeclipbuf(mine);
    EXPECT_EQ(rprojectone(&p, &sx, &sy, &sz, &q, &code), int32_t(RMP_PROJ | RMP_SETCLIP));
    EXPECT_FLOAT_EQ(sx, 319.5f);
    EXPECT_FLOAT_EQ(sy, 223.5f);
    EXPECT_FLOAT_EQ(sz, 9.0f / 999);
    EXPECT_FLOAT_EQ(q, 0.1f);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(rmclipbuf, mine);
    EXPECT_EQ(mine[0], 0xEE);
    EXPECT_EQ(rprojectone(&behind, nullptr, nullptr, nullptr, &q, &code), int32_t(RMP_PROJ | RMP_SETCLIP));
    EXPECT_EQ(code, 0x3D);
    EXPECT_FLOAT_EQ(q, -0.1f);
    // Without a clip buffer of its own it projects only, and none stays none.
    rmpipeclipbuf(nullptr);
    EXPECT_EQ(rprojectone(&p, &sx, nullptr, nullptr, nullptr, nullptr), int32_t(RMP_PROJ));
    EXPECT_EQ(rprojectone(&p, &sx, nullptr, nullptr, nullptr, &code), int32_t(RMP_PROJ | RMP_SETCLIP));
    EXPECT_EQ(rmclipbuf, nullptr);
}

TEST_F(Pipe, SquarePixelProjection) {
    rsetproj(0, 0, 640, 448, 1, 1000, 0.125f);
    // tan(ay) = tan(ax) x height / width
    EXPECT_NEAR(projyangs / projyangc, 448.0f / 640, 1e-6f);
    EXPECT_NEAR(projdxval, 319.5f, 1e-3f);
    EXPECT_NEAR(projdyval, 447 / (2 * 0.7f), 1e-3f);
    EXPECT_EQ(projvalschanged, 1);
}

}  // namespace
