// The front end's 3D scenes: angle reduction, the projection and camera
// matrices, the flag's grid, its lighting, and the packet it sends to VIF1.
#include "ps2/src/fe/fe3d.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/mem.h"
#include "core/thread.h"
#include "platform/dmac/dmac.h"
#include "platform/gs/gif.h"
#include "platform/gs/gsmem.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/gstest.h"
#include "platform/gs/vif1/vif1.h"
#include "platform/memory/eemap.h"
#include "platform/vu0/vu0.h"
#include "core/dma.h"
#include "tests/support/gspacket.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"

namespace {

// Every VIF1 block delivered, copied out of memory or the scratchpad.
std::vector<std::vector<uint32_t>> captured;

void capture(int32_t channel, uint32_t, uint32_t madr, uint32_t qwc, uint32_t) {
    if (channel != DMAC_VIF1) return;
    const uint8_t *from = (madr & DMAC_SPRFLAG)
                              ? static_cast<const uint8_t *>(EEMAP_scratchpad()) + (madr & (EEMAP_SCRATCHPAD_SIZE - 1))
                              : static_cast<const uint8_t *>(EEMAP_ptr(madr));
    std::vector<uint32_t> words(qwc * 4);
    std::memcpy(words.data(), from, qwc * 16);
    captured.push_back(words);
}

class Scene3D : public testing::Test {
protected:
    static void SetUpTestSuite() { KERNELENV_start(); }
    void SetUp() override {
        TESTRAM_init();
        DMAC_reset();
        DMAC_setsink(capture);
        captured.clear();
    }
    void TearDown() override { DMAC_reset(); }
    static void expectMatrix(const float *m, const std::vector<float> &want) {
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], want[i], 1e-5) << "element " << i;
    }
};

TEST_F(Scene3D, AnglesComeIntoMinusPiToPi) {
    const struct {
        float in, out;
    } cases[] = {{7.0f, 0.716815f}, {-4.0f, 2.283185f}, {4.0f, -2.283185f}, {3.0f, 3.0f}, {-0.5f, -0.5f},
                 {13.0f, 0.433629f}};
    for (const auto &c : cases) EXPECT_NEAR(FE3D_validateRadian(c.in), c.out, 1e-4) << c.in;
}

TEST_F(Scene3D, ProjectionAndCameraMatricesUseRowVectors) {
    float m[16];
    FE3D_frustum(m, 0, 2, 0, 4, 1, 3);
    expectMatrix(m, {1, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 2, 1, 0, 0, 3, 0});
    // A quarter turn of view: t = 1 x tan(pi / 4) = 1.
    FE3D_perspective(m, 0.5f, 1.5707963f, 1, 3);
    expectMatrix(m, {2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 2, 1, 0, 0, 3, 0});
    const float position[4] = {1, 2, 3, 0}, still[4] = {0, 0, 0, 0};
    float inverse[16];
    FE3D_buildCameraMatrix(position, still, m, inverse);
    expectMatrix(m, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, -2, -3, 1});
    expectMatrix(inverse, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1});
    // Turned a quarter about y: the x axis goes to +z (x' = x M).
    const float turned[4] = {0, 1.5707963f, 0, 0};
    FE3D_buildCameraMatrix(still, turned, m, inverse);
    expectMatrix(m, {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1});
    float product[16];
    VU0_mul44(m, inverse, product);
    expectMatrix(product, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
}

TEST_F(Scene3D, FlagGridFollowsTheWave) {
    FE3DFLAG *f = FE3DFLAG_create(nullptr, nullptr, nullptr, 3, 3, 0.3f, 0.14f);
    ASSERT_NE(f, nullptr);
    f->phase = 0;
    FE3DFLAG_generateGeometry(f);
    const float want[9][3] = {
        {-0.333333f, -0.333333f, 0.0f},     {0.0f, -0.333333f, 0.007956f},      {0.333333f, -0.333333f, -0.031129f},
        {-0.261165f, 0.0f, 0.0f},           {0.072169f, 0.0f, 0.030595f},       {0.405502f, 0.0f, -0.042294f},
        {-0.261165f, 0.333333f, 0.0f},      {0.072169f, 0.333333f, 0.027384f},  {0.405502f, 0.333333f, -0.086031f},
    };
    for (int i = 0; i < 9; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(f->vertices[i].position[k], want[i][k], 1e-5) << i << " " << k;
    FE3DFLAG_purge(f);

    // The picture's flag: texture s over 16 steps, limited to 0.98.
    f = FE3DFLAG_create(nullptr, nullptr, nullptr, 18, 12, 0.27925268f, 0.08f);
    FE3DFLAG_generateGeometry(f);
    EXPECT_FLOAT_EQ(f->vertices[0].s, 0.02f);
    EXPECT_FLOAT_EQ(f->vertices[1].s, 0.0625f);
    EXPECT_FLOAT_EQ(f->vertices[16].s, 0.98f);
    EXPECT_FLOAT_EQ(f->vertices[11 * 18].t, 0.98f);
    EXPECT_EQ(FE3DFLAG_packetQuadwords(f), 594);
    FE3DFLAG_purge(f);

    // Zero counts take the default grid before the vertices are sized.
    f = FE3DFLAG_create(nullptr, nullptr, nullptr, 0, 0, 0, 0);
    EXPECT_EQ(f->columns * f->rows, 300);
    EXPECT_EQ(f->vertexCount, 300);
    EXPECT_EQ(MEM_size(f->vertices), 300 * static_cast<int32_t>(sizeof(FE3DVERTEX)));
    FE3DFLAG_purge(f);
    EXPECT_EQ(FE3DFLAG_startPhase(0), 0.0f);
    EXPECT_EQ(FE3DFLAG_startPhase(4), 0.25f);
}

TEST_F(Scene3D, LightsAddUpAndSmoothIntoGrey) {
    const float along[4] = {0, 0, 1, 0}, normal[4] = {0, 0, 1, 0};
    FE3DLIGHT *directional = FE3DLIGHT_create(FE3DLIGHT_DIRECTIONAL, along, 0, nullptr, 0.4f);
    FE3DLIGHT *ambient = FE3DLIGHT_create(FE3DLIGHT_AMBIENT, nullptr, 0, nullptr, 0.35f);
    EXPECT_EQ(FE3DLIGHT_calcLight(directional, normal), 80);
    EXPECT_EQ(FE3DLIGHT_calcLight(ambient, normal), 89);
    directional->next = ambient;
    EXPECT_EQ(FE3DLIGHT_calcLight(directional, normal), 169);
    EXPECT_EQ(FE3DLIGHT_calcLight(nullptr, normal), 0);
    const float away[4] = {0, 0, -1, 0};
    EXPECT_EQ(FE3DLIGHT_calcLight(directional, away), 9);  // 89 - 80
    // A flat grid faces +z everywhere: every vertex the same grey, alpha
    // half of 128.
    FE3DFLAG *f = FE3DFLAG_create(nullptr, nullptr, nullptr, 3, 3, 0, 0);
    for (int i = 0; i < 9; ++i) {
        const float p[4] = {static_cast<float>(i % 3), static_cast<float>(i / 3), 0, 1};
        std::memcpy(f->vertices[i].position, p, sizeof p);
    }
    f->alpha = 0.5f;
    FE3DFLAG_calcLights(f, directional);
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(f->vertices[i].normal[2], 1.0f, 1e-6) << i;
        EXPECT_EQ((std::vector<int>{f->vertices[i].colour[0], f->vertices[i].colour[1], f->vertices[i].colour[2],
                                    f->vertices[i].colour[3]}),
                  (std::vector<int>{169, 169, 169, 64}))
            << i;
    }
    FE3DFLAG_purge(f);
    FE3DLIGHT_purge(directional);
}

TEST_F(Scene3D, RenderSendsTheFlagAsTriangleStrips) {
    FE3DSCENE *s = FE3D_createScene(4096, 4096, 640, 448, 10, 20, 100, 50, 100, 1, 10000);
    ASSERT_NE(s, nullptr);
    FE3D_moveCamera(s, 0, 0, -150);
    FE3DFLAG *f = FE3DFLAG_create(nullptr, nullptr, nullptr, 18, 12, 0.27925268f, 0.08f);
    FE3D_addObject(s, &f->h);
    ticks = 500;
    FE3D_render(s);
    ASSERT_EQ(captured.size(), 1u);
    const std::vector<uint32_t> &w = captured[0];
    ASSERT_EQ(w.size(), 4u * 595);
    EXPECT_EQ(w[3], 0x50000000u | 594);  // VIF DIRECT for what follows
    // No lights: every vertex black.
    for (int i = 0; i < f->vertexCount; ++i) EXPECT_EQ(f->vertices[i].colour[0], 0) << i;
    const uint32_t strip = 17 * 3 + 3;
    for (uint32_t r = 0; r < 11; ++r) {
        const uint32_t *q = &w[4 + 4 * strip * r];
        SCOPED_TRACE(r);
        // PRIM 156 through A+D, then the register list of 17 loops.
        EXPECT_EQ((std::vector<uint32_t>{q[0], q[1], q[2], q[3]}), (std::vector<uint32_t>{1, 0x10000000u, 0xE, 0}));
        EXPECT_EQ((std::vector<uint32_t>{q[4], q[6]}), (std::vector<uint32_t>{156, 0}));
        EXPECT_EQ(q[8], 17u | (r == 10 ? 0x8000u : 0u));
        EXPECT_EQ(q[9], 0x64000000u);  // register list, six registers
        EXPECT_EQ(q[10], 0x521521u);    // RGBAQ, ST, XYZ2 twice
        // The first vertex of the strip: RGBAQ with Q = 1, ST, XYZ2.
        const FE3DVERTEX &v = f->vertices[r * 18];
        EXPECT_EQ(q[12], 128u << 24);
        float qf, sf, tf;
        std::memcpy(&qf, &q[13], 4);
        std::memcpy(&sf, &q[14], 4);
        std::memcpy(&tf, &q[15], 4);
        EXPECT_EQ(qf, 1.0f);
        EXPECT_EQ(sf, v.s);
        EXPECT_EQ(tf, v.t);
        EXPECT_EQ(q[16], (v.draw[0] & 0xFFFF) | v.draw[1] << 16);
        EXPECT_EQ(q[17], v.draw[2]);
    }
    // The flag lies about the viewport's midpoint (12.4 fixed point).
    const FE3DVERTEX &middle = f->vertices[6 * 18 + 9];
    EXPECT_NEAR(middle.draw[0] / 16.0f, s->viewCentre[0], 12);
    EXPECT_NEAR(middle.draw[1] / 16.0f, s->viewCentre[1], 12);
    FE3D_purgeScene(s);
}

// The graphics chip's stand-in takes the packet through VIF1 and the GIF
// without an error, ending with the flag's primitive set.
TEST_F(Scene3D, TheGraphicsChipReadsThePacket) {
    GS_install();
    GS_reset();
    VIF1_reset();
    // The drawing environment the render layer keeps: a 640 x 448 frame at
    // block 0 with the screen's offset in drawing space, and a white 64 x 64
    // texture at block 0x3000.
    GsPacket env;
    env.gifPacked(7, {GSPACKET_AD});
    env.ad(GSREG_FRAME_1, 10ull << 16);
    env.ad(GSREG_XYOFFSET_1, (1728ull * 16) | (1824ull * 16) << 32);
    env.ad(GSREG_SCISSOR_1, 639ull << 16 | 447ull << 48);
    env.ad(GSREG_TEST_1, 0);
    env.ad(GSREG_ZBUF_1, 0x100ull | 1ull << 32);
    env.ad(GSREG_TEX0_1, 0x3000ull | 1ull << 14 | 6ull << 26 | 6ull << 30);
    env.ad(GSREG_TEX1_1, 0);
    for (uint32_t y = 0; y < 64; ++y)
        for (uint32_t x = 0; x < 64; ++x) GSTEST_writepixel(GSMEM_PSMCT32, 0x3000, 1, x, y, 0x80FFFFFFu);
    DMA_To_GIF(env.words(), env.size(), DMA_WAITBEFORE | DMA_WAITAFTER);
    ASSERT_EQ(GS_error(), 0) << GS_message();
    FE3DSCENE *s = FE3D_createScene(4096, 4096, 640, 448, 200, 100, 128, 96, 100, 1, 10000);
    FE3D_moveCamera(s, 0, 0, -150);
    FE3D_addLight(s, FE3DLIGHT_create(FE3DLIGHT_DIRECTIONAL, nullptr, 0, nullptr, 0.4f));
    FE3D_addObject(s, &FE3DFLAG_create(nullptr, nullptr, nullptr, 18, 12, 0.27925268f, 0.08f)->h);
    const uint32_t before = GIF_packets(GIF_PATH2);
    FE3D_render(s);
    EXPECT_EQ(VIF1_error(), 0);
    EXPECT_EQ(GS_error(), 0) << GS_message();
    EXPECT_EQ(GIF_packets(GIF_PATH2) - before, 1u);  // one packet, ended on the last strip
    EXPECT_EQ(GS_regs()->PRIM, 156u);
    const FE3DVERTEX &last = reinterpret_cast<const FE3DFLAG *>(s->objects)->vertices[11 * 18 + 16];
    EXPECT_EQ(GS_regs()->XYZ2, (last.draw[0] & 0xFFFF) | (last.draw[1] & 0xFFFF) << 16 |
                                   static_cast<uint64_t>(last.draw[2]) << 32);
    // The lit cloth covers the viewport's middle.
    const FE3DVERTEX &middle = reinterpret_cast<const FE3DFLAG *>(s->objects)->vertices[6 * 18 + 9];
    const uint32_t x = middle.draw[0] / 16 - 1728, y = middle.draw[1] / 16 - 1824;
    EXPECT_NE(GSTEST_readpixel(GSMEM_PSMCT32, 0, 10, x, y) & 0xFFFFFF, 0u) << x << "," << y;
    FE3D_purgeScene(s);
}

}  // namespace
