// Viewports on a laid-out 640 x 448 screen: projections through the matrices
// BeginView publishes and the viewport transform, the partial-viewport
// correction, nesting, clears on the graphics stand-in and the sphere test.
#include "vexo/include/cmn/vexo/viewport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/gs/gsmem.h"
#include "platform/gs/gstest.h"
#include "tests/support/vexodevice.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/ps2/vexo/dmamgr.h"
#include "vexo/include/ps2/vexo/rendercontext.h"
#include "vexo/include/ps2/vexo/texturerendercontext.h"

namespace {
using VEXOInternal::DmaMgr;
using VEXOInternal::ViewPortPrivate;

// Target size in pixels. Drawing coordinates are centred on 2048, so pixel (0, 0) lies at 2048 -
// 320 = 1728 across and 2048 - 224 = 1824 down; both numbers return in the packet checks below.
constexpr float W = 640, H = 448;

// Gives each test a render context with its frame buffers already set up. Size and depths are set
// before SetupFrameBuffers, and the ASSERT stops a test whose buffers could not be made.
class ViewPortTest : public VEXODEVICETEST {
protected:
    void SetUp() override {
        VEXODEVICETEST::SetUp();
        rc = makeDevice(8192, 4096)->NewRenderContext();
        rc->SetSize(W, H);
        rc->SetBackBufferDepth(32);
        rc->SetZBufferDepth(24);
        rc->SetSyncToVBL(false);
        ASSERT_EQ(rc->SetupFrameBuffers(), 1);
    }
    // A point through the published view-projection matrix and the current
    // viewport's transform, in pixels of the target.
    static void project(const COORD3 &p, float &px, float &py) {
        // Reads the static matrix that BeginView publishes, so a view must have been begun first.
        // Points are row vectors with w = 1, which is why elements 12, 13 and 15 are added
        // unscaled.
        const float *m = VEXO::ViewPort::gpViewProjectionMatrix;
        const float x = p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12];
        const float y = p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13];
        const float w = p.x * m[3] + p.y * m[7] + p.z * m[11] + m[15];
        COORD4 scale, offset;
        ViewPortPrivate::GetScale(scale);
        ViewPortPrivate::GetOffset(offset);
        // Divides by w, applies the viewport transform, then removes the drawing origin. A point
        // straight ahead on the full screen gives 2048 + 0 - 1728 = 320.
        px = offset.x + x / w * scale.x - (2048 - W / 2);
        py = offset.y + y / w * scale.y - (2048 - H / 2);
    }
    VEXO::RenderContext *rc = nullptr;
};

// The expected pixels follow from the unclipped rectangle: a viewport starting at 320 and 640 wide
// keeps its centre at 640 although only its left half is on screen. View-space y points up and
// pixel y down, so the frustum's top edge lands on 0. In screen space the point counts from the
// viewport's corner: 64 + 10 = 74.
TEST_F(ViewPortTest, ProjectionTable) {
    const float t45 = 1.0f;  // tan(90 / 2)
    const struct {
        const char *what;
        float x, y, w, h;
        int32_t kind;  // 0 perspective 90 degrees, 1 orthographic, 2 screen space
        COORD3 point;
        float px, py;
    } rows[] = {
        {"inside, ahead", 0, 0, W, H, 0, {0, 0, -10}, 320, 224},
        {"inside, frustum's right edge", 0, 0, W, H, 0, {10 * t45, 0, -10}, 640, 224},
        {"inside, frustum's top edge", 0, 0, W, H, 0, {0, 10 * t45 / (W / H), -10}, 320, 0},
        {"half off right, ahead", W / 2, 0, W, H, 0, {0, 0, -10}, 640, 224},
        {"half off right, left edge", W / 2, 0, W, H, 0, {-10 * t45, 0, -10}, 320, 224},
        {"quarter inside, ahead", 100, 50, 200, 100, 0, {0, 0, -5}, 200, 100},
        {"orthographic inside", 0, 0, W, H, 1, {0.5f, 0, -1}, 480, 224},
        {"orthographic half off right", W / 2, 0, W, H, 1, {0, 0, -1}, 640, 224},
        {"screen space", 0, 0, W, H, 2, {100, 50, 0}, 100, 50},
        {"screen space, sub-rectangle", 64, 32, 128, 96, 2, {10, 20, 0}, 74, 52},
    };
    VEXO::ViewPort *v = rc->NewViewPort();
    // The guard band must cancel out: the projection is divided by it and the viewport scale
    // multiplied by it, so no expected pixel depends on 1.2.
    v->SetGuardBandScale(1.2f);
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        v->SetShape(r.x, r.y, r.w, r.h, 65535, 0);
        if (r.kind == 0) v->SetPerspective(90, W / H, 1, 100);
        else if (r.kind == 1) v->SetOrthographic(1, -10, 10);
        else v->SetOrthographicScreenSpace(-10, 10);
        v->BeginView();
        float px, py;
        project(r.point, px, py);
        EXPECT_NEAR(px, r.px, 0.01);
        EXPECT_NEAR(py, r.py, 0.01);
        v->EndView();
    }
}

// Scale is full size over visible size, and offset is the shift of the centre in visible
// half-widths. For x = 320 the visible part is 320 to 640: 640 / 320 = 2 and (640 - 480) / 160 =
// 1. The extents measure from the full rectangle's centre to each visible edge in full
// half-widths, here 1 on the left and 0 on the right.
TEST_F(ViewPortTest, ClippingScalesOffsetsAndExtents) {
    VEXO::ViewPort *v = rc->NewViewPort();
    const struct {
        float x, y, w, h;
        int32_t cx, cy, cw, ch;
        float sx, ox, left, right;
    } rows[] = {
        {0, 0, W, H, 0, 0, 640, 448, 1, 0, 1, 1},
        {W / 2, 0, W, H, 320, 0, 320, 448, 2, 1, 1, 0},
        {-W / 2, 0, W, H, 0, 0, 320, 448, 2, -1, 0, 1},
        {700, 0, 100, 100, 0, 0, 0, 0, 1, 0, 1, 1},
        {10.9f, 0, 600.5f, H, 10, 0, 600, 448, 1, 0, 1, 1},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.x);
        // SetShape alone computes the clipped values; no view is begun. A rectangle wholly off
        // screen gets zero size but neutral scale and offset, so nothing is divided by its zero
        // width. Fractions are dropped: 10.9 becomes 10 and 600.5 becomes 600.
        v->SetShape(r.x, r.y, r.w, r.h, 1, 0);
        const auto &c = v->mPrivate.mClipped;
        EXPECT_EQ(c.x, r.cx);
        EXPECT_EQ(c.y, r.cy);
        EXPECT_EQ(c.w, r.cw);
        EXPECT_EQ(c.h, r.ch);
        EXPECT_FLOAT_EQ(v->mPrivate.mScaleX, r.sx);
        EXPECT_FLOAT_EQ(v->mPrivate.mOffsetX, r.ox);
        EXPECT_FLOAT_EQ(v->mPrivate.mExtentLeft, r.left);
        EXPECT_FLOAT_EQ(v->mPrivate.mExtentRight, r.right);
        EXPECT_FLOAT_EQ(v->mPrivate.mScaleY, 1);
    }
    // Wholly inside: the textbook projection divided by the guard band.
    v->SetShape(0, 0, W, H, 1, 0);
    v->SetGuardBandScale(1.2f);
    v->SetPerspective(60, 1.5f, 2, 50);
    // The 60 degrees are the full horizontal angle, so the half angle of 30 enters the tangent.
    // The aspect ratio multiplies the vertical term, whose minus sign turns y downwards.
    const float f = 1 / std::tan(30 * 3.14159265f / 180);
    const float *m = v->GetProjectionMatrix()->m;
    EXPECT_NEAR(m[0], f / 1.2f, 1e-5);
    EXPECT_NEAR(m[5], -1.5f * f / 1.2f, 1e-5);
    // With near 2 and far 50 this is -(50 + 2) / (50 - 2). Together with element 14 it maps the
    // near plane to -1 and the far plane to 1 after the division by w.
    EXPECT_NEAR(m[10], -52.0f / 48, 1e-6);
    EXPECT_EQ(m[11], -1);
    EXPECT_NEAR(m[14], 50 * (1 - 52.0f / 48), 1e-5);
    EXPECT_EQ(m[8], 0);
    EXPECT_EQ(m[15], 0);
    v->BeginView();
    COORD4 scale, offset;
    ViewPortPrivate::GetScale(scale);
    ViewPortPrivate::GetOffset(offset);
    // Half the width times the guard band, 320 * 1.2 = 384. The band itself travels in w.
    EXPECT_FLOAT_EQ(scale.x, 384);
    EXPECT_FLOAT_EQ(scale.w, 1.2f);
    EXPECT_FLOAT_EQ(offset.x, 2048);
    EXPECT_FLOAT_EQ(offset.y, 2048);
}

TEST_F(ViewPortTest, BeginViewPublishesMatricesAndWritesTheTransformAndScissor) {
    VEXO::ViewPort *v = rc->NewViewPort();
    v->SetShape(100, 40, 200, 100, 1000, 0);
    v->SetPerspective(90, 2, 1, 10);
    MATRIX4 view = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1}};
    v->SetViewMatrix(view);
    // Remember the write position before BeginView, so that the packet it appends can be read back
    // from here.
    uint64_t *at = DmaMgr::gpCurVifAcc->mpWrite;
    v->BeginView();
    EXPECT_EQ(rc->GetCurrentViewPort(), v);
    for (int32_t i = 0; i < 16; ++i) {
        EXPECT_EQ(VEXO::ViewPort::gpViewMatrix[i], view.m[i]);
        EXPECT_EQ(VEXOInternal::gGlobalViewMatrix.m[i], view.m[i]);
        EXPECT_EQ(VEXO::ViewPort::gpProjectionMatrix[i], v->GetProjectionMatrix()->m[i]);
        EXPECT_EQ(VEXO::ViewPort::gpViewProjectionMatrix[i], v->GetViewProjectionMatrix()->m[i]);
    }
    // The product is view times projection. Row 3 of the view is (5, 6, 7, 1), and only its last
    // two entries meet nonzero terms in the projection's third column.
    EXPECT_FLOAT_EQ(VEXO::ViewPort::gpViewProjectionMatrix[14], 7 * v->GetProjectionMatrix()->m[10] +
                                                                   v->GetProjectionMatrix()->m[14]);
    // CNT with 6 quadwords: the transform unpacked to data quadwords 0 and 1, then the scissor.
    EXPECT_EQ(at[0], 0x10000006u);
    EXPECT_EQ(at[2], 0x11000000ull << 32);
    EXPECT_EQ(at[3], 0x6C020000ull << 32);
    float offset[4], scale[4];
    std::memcpy(offset, at + 4, 16);
    std::memcpy(scale, at + 6, 16);
    // Origin, plus the rectangle's corner, plus half its size.
    EXPECT_EQ(offset[0], 1728 + 100 + 100);
    EXPECT_EQ(offset[1], 1824 + 40 + 50);
    // The depth range 1000 to 0 gives centre 500 and scale -500, so the near plane lands on 1000
    // and the far plane on 0: larger means closer.
    EXPECT_EQ(offset[2], 500);
    // The guard band is 1.3 here although this test sets none.
    EXPECT_EQ(scale[0], 200 * 1.3f / 2);
    EXPECT_EQ(scale[2], -500);
    EXPECT_EQ(at[9], 0x50000002ull << 32);
    // The scissor's bounds are inclusive: 100 + 200 - 1 = 299 and 40 + 100 - 1 = 139.
    EXPECT_EQ(at[12], 100 | 299ull << 16 | 40ull << 32 | 139ull << 48);
    EXPECT_EQ(at[13], 0x40u);
    // One tag quadword plus six of data make 14 64-bit words, and nothing may follow them.
    EXPECT_EQ(DmaMgr::gpCurVifAcc->mpWrite, at + 14);
}

TEST_F(ViewPortTest, NestedViewsReopenAndDeletionClearsTheCurrent) {
    VEXO::ViewPort *a = rc->NewViewPort(), *b = rc->NewViewPort();
    a->SetShape(0, 0, W, H, 1, 0);
    b->SetShape(0, 0, W / 2, H / 2, 1, 0);
    // An x translation of 1 marks a's view; b keeps its initial view, with 0 there. Element 12 of
    // the global matrix thus tells whose view is published.
    MATRIX4 va = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1}};
    a->SetViewMatrix(va);
    a->BeginView();
    b->BeginView();
    // Beginning b closes a without forgetting it, so that ending b can reopen a and publish its
    // matrix again.
    EXPECT_EQ(a->mPrivate.mOpen, 0);
    EXPECT_EQ(rc->GetCurrentViewPort(), b);
    EXPECT_EQ(VEXOInternal::gGlobalViewMatrix.m[12], 0);
    // Changing b's view while open re-begins it: the new matrix is published.
    MATRIX4 vb = va;
    vb.m[12] = 9;
    b->SetViewMatrix(vb);
    EXPECT_EQ(VEXOInternal::gGlobalViewMatrix.m[12], 9);
    EXPECT_EQ(rc->GetCurrentViewPort(), b);
    b->EndView();
    EXPECT_EQ(rc->GetCurrentViewPort(), a);
    EXPECT_EQ(a->mPrivate.mOpen, 1);
    EXPECT_EQ(VEXOInternal::gGlobalViewMatrix.m[12], 1);
    a->EndView();
    EXPECT_EQ(a->mPrivate.mOpen, 0);
    EXPECT_EQ(rc->GetCurrentViewPort(), a);  // stays current, closed
    // Deleting the current viewport must clear the context's pointer, which would otherwise refer
    // to freed memory.
    rc->DeleteViewPort(a);
    EXPECT_EQ(rc->GetCurrentViewPort(), nullptr);
    rc->DeleteViewPort(b);
    // Both were freed with the record's size.
    int32_t frees = 0;
    for (unsigned int size : freedSizes()) frees += size == sizeof(VEXO::ViewPort);
    EXPECT_EQ(frees, 2);
    EXPECT_EQ(sizeof(VEXO::ViewPort), 416u);
}

// Bit 0 of the flags selects colour and bit 1 depth; with neither set the clear leaves both
// buffers as they were.
TEST_F(ViewPortTest, ClearFlagsChooseTheBuffersWritten) {
    const struct {
        int32_t flags;
        bool colour, depth;
    } rows[] = {{3, true, true}, {2, false, true}, {1, true, false}, {0, false, false}};
    VEXO::ViewPort *v = rc->NewViewPort();
    v->SetBackgroundColour(0x80112233u);
    for (const auto &r : rows) {
        SCOPED_TRACE(r.flags);
        // Seeded anew for each row, so an earlier clear cannot pass for this one. The rectangle
        // covers x 10 to 99 and y 0 to 29, which makes 99 the last column inside, and 100 and row
        // 30 the first outside.
        for (uint32_t x : {0u, 50u, 99u, 100u})
            for (uint32_t y : {0u, 30u}) {
                GSTEST_writepixel(GSMEM_PSMCT32, 70 * 32, 10, x, y, 0x00ABCDEFu);
                GSTEST_writepixel(GSMEM_PSMZ24, 210 * 32, 10, x, y, 0x123456u);
            }
        v->SetShape(10, 0, 90, 30, 0, 0);
        rc->BeginFrame();
        v->BeginView();
        v->ClearViewPort(r.flags);
        v->EndView();
        rc->EndFrame();
        // The clear is only queued until the transfer has run; reading pixels before this wait
        // could see the old contents.
        VEXOInternal::DevicePrivate::gpDmaMgr->WaitForDMACompletion();
        for (uint32_t x : {50u, 99u}) {
            EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 70 * 32, 10, x, 0), r.colour ? 0x80112233u : 0x00ABCDEFu);
            EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMZ24, 210 * 32, 10, x, 0), r.depth ? 0u : 0x123456u);
        }
        // Outside the rectangle nothing changes.
        EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 70 * 32, 10, 0, 0), 0x00ABCDEFu);
        EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 70 * 32, 10, 100, 0), 0x00ABCDEFu);
        EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 70 * 32, 10, 50, 30), 0x00ABCDEFu);
    }
}

// The clear is cut into strips at multiples of 32 pixels: 10 to 110 becomes 10-32, 32-64, 64-96
// and 96-110. The rectangle past the right edge yields no strips, yet the fixed part of the packet
// is still written.
TEST_F(ViewPortTest, ClearStripsAndAnEmptyRectangle) {
    VEXO::ViewPort *v = rc->NewViewPort();
    const struct {
        float x, w;
        std::vector<int32_t> edges;  // strip starts, then the end
    } rows[] = {
        {10, 100, {10, 32, 64, 96, 110}},
        {0, 64, {0, 32, 64}},
        {40, 10, {40, 50}},
        {700, 10, {}},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.x);
        v->SetShape(r.x, 5, r.w, 20, 0, 0);
        uint64_t *at = DmaMgr::gpCurVifAcc->mpWrite;
        v->ClearViewPort(3);
        const size_t strips = r.edges.empty() ? 0 : r.edges.size() - 1;
        // The low bits count the register writes: six fixed ones, then two corners per strip, so
        // four strips give 14.
        EXPECT_EQ(at[4], 0x1003400000008000ull | (6 + 2 * strips));
        EXPECT_EQ(at[6], 1u);  // PRMODECONT
        EXPECT_EQ(at[8], 0x30000u);
        for (size_t i = 0; i < strips; ++i) {
            // Each write is a value followed by its register number, so a strip takes four 64-bit
            // words, starting at 18 after the six fixed writes. The first corner only sets a
            // vertex; the second completes the sprite.
            const uint64_t xyz3 = at[18 + 4 * i], xyz2 = at[20 + 4 * i];
            EXPECT_EQ(at[19 + 4 * i], 0x0Du);
            // Coordinates carry four fraction bits, hence the factor 16: pixel 10 is (1728 + 10) *
            // 16 = 27808. The right and bottom edges are exclusive, unlike the scissor's.
            EXPECT_EQ(xyz3 & 0xFFFF, static_cast<uint64_t>((1728 + r.edges[i]) * 16));
            EXPECT_EQ(xyz2 & 0xFFFF, static_cast<uint64_t>((1728 + r.edges[i + 1]) * 16));
            EXPECT_EQ(xyz3 >> 16 & 0xFFFF, static_cast<uint64_t>((1824 + 5) * 16));
            EXPECT_EQ(xyz2 >> 16 & 0xFFFF, static_cast<uint64_t>((1824 + 25) * 16));
        }
        EXPECT_EQ(DmaMgr::gpCurVifAcc->mpWrite, at + 18 + 4 * strips);
    }
}

TEST_F(ViewPortTest, SphereTable) {
    VEXO::ViewPort *p = rc->NewViewPort(), *o = rc->NewViewPort(), *moved = rc->NewViewPort();
    for (VEXO::ViewPort *v : {p, o, moved}) v->SetShape(0, 0, W, H, 1, 0);
    p->SetPerspective(90, 1, 1, 100);
    o->SetPerspective(90, 1, 1, 100);  // near and far for the test
    o->SetOrthographic(1, 1, 100);
    moved->SetPerspective(90, 1, 1, 100);
    // Moves the world 50 units ahead: a point at z = 40 arrives at -10, in front of the camera.
    MATRIX4 shifted = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -50, 1}};
    moved->SetViewMatrix(shifted);
    // At 90 degrees the side planes are x = z and x = -z. The point (12, 0, -10) lies 2 / sqrt(2),
    // about 1.41, outside the right one, so radius 2 still touches. Behind the camera, z = 5 is 6
    // units from the near plane at -1: radius 2 misses it and radius 10 reaches across. The
    // orthographic rows test near and far only, so x = 500 passes.
    const struct {
        const char *what;
        VEXO::ViewPort *begun, *tested;
        COORD3 point;
        float radius;
        int32_t in;
    } rows[] = {
        {"ahead", p, p, {0, 0, -10}, 1, 1},
        {"behind, small", p, p, {0, 0, 5}, 2, 0},
        {"behind, large", p, p, {0, 0, 5}, 10, 1},
        {"beyond far", p, p, {0, 0, -120}, 5, 0},
        {"off right", p, p, {30, 0, -10}, 5, 0},
        {"touching right", p, p, {12, 0, -10}, 2, 1},
        {"off left", p, p, {-30, 0, -10}, 5, 0},
        {"off top", p, p, {0, 30, -10}, 5, 0},
        {"off bottom", p, p, {0, -30, -10}, 5, 0},
        {"orthographic, far to the side", o, o, {500, 0, -10}, 1, 1},
        {"orthographic, behind", o, o, {0, 0, 5}, 2, 0},
        {"orthographic, beyond far", o, o, {0, 0, -120}, 5, 0},
        // Behind p's own camera, but the view of the viewport begun last
        // moves it 50 units ahead.
        {"tested on a viewport not begun last", moved, p, {0, 0, 40}, 1, 1},
        {"the same point with p begun", p, p, {0, 0, 40}, 1, 0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        // The order matters: the sphere test takes its view matrix from the viewport begun last
        // and the frustum from the one it is called on, which the final two rows separate.
        r.begun->BeginView();
        EXPECT_EQ(r.tested->IsSphereInView(r.point, r.radius), r.in);
        r.begun->EndView();
    }
}

}  // namespace
