// The vector-unit-1 programs driven through the built-in render methods on
// the graphics stand-in: their layouts against the methods' table, exact
// pictures of unlit and unclipped geometry, guard-band clipping, the
// irradiance against the host's, skinning, and batches that do not fit.
#include <cstdio>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/mem.h"
#include "core/shape.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/gstest.h"
#include "platform/gs/vu1/vu1.h"
#include "platform/gs/vu1prog/vu1prog.h"
#include "platform/kernel/kernel.h"
#include "tests/support/golden.h"
#include "tests/support/vexodevice.h"
#include "tools/lib/rendermethodwriter.h"
#include "tools/lib/shapewriter.h"
#include "vexo/include/cmn/vexo/geoprimstate.h"
#include "vexo/include/cmn/vexo/irradiance.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/cmn/vexo/viewport.h"
#include "vexo/include/ps2/vexo/dmamgr.h"
#include "vexo/include/ps2/vexo/microcode.h"
#include "vexo/include/ps2/vexo/rendercontext.h"
#include "vexo/include/ps2/vexo/rendermethod.h"

namespace {
using VEXO::GeoPrimState;
using VEXO::GeoPrimStateExtension;

constexpr int32_t W = 640, H = 448;

// Zeroed console memory in whole quadwords: referenced streams are sent by
// DMA in quadwords, and what pads the last one reaches VIF1 as codes.
template <typename T>
T *ram(size_t count) {
    const size_t bytes = (count * sizeof(T) + 15) & ~size_t{15};
    void *p = MEM_allocalign("vu1 program test", static_cast<int32_t>(bytes), 16, 0, 0);
    std::memset(p, 0, bytes);
    return static_cast<T *>(p);
}

struct Prim {
    VEXO::GeoPrim head;
    VEXO::GeoPrimSlot slots[24];
};

// A render state in console memory: the primitive, depth always passing,
// PRIM bits (IIP 8, TME 0x10, ABE 0x40, FST 0x100) added.
GeoPrimState *state(VEXO::PrimitiveType type, uint64_t primBits = 0) {
    GeoPrimState *s = ram<GeoPrimState>(1);
    ::new (s) GeoPrimState;
    EXPECT_EQ(s->SetPrimitiveType(type), 1);
    EXPECT_EQ(s->SetDepthTestMethod(VEXO::DTM_ALWAYS), 1);
    s->Extension().Low(GeoPrimStateExtension::QW_PRIM) |= primBits;
    return s;
}

// Additive blending: Cs x 128 / 128 + Cd.
void additive(GeoPrimState *s) {
    s->Extension().Low(GeoPrimStateExtension::QW_PRIM) |= 0x40;
    s->Extension().Low(GeoPrimStateExtension::QW_ALPHA) = 0 | 2u << 2 | 2u << 4 | 1u << 6 | 128ull << 32;
}

// A 64 x 64 checkerboard of 8-texel cells, white and dark blue.
constexpr uint32_t CHECK_A = 0x80FFFFFFu, CHECK_B = 0x80600000u;
uint32_t checker(int32_t u, int32_t v) { return ((u / 8 + v / 8) & 1) ? CHECK_B : CHECK_A; }
VEXO::TAR *checkerTexture() {
    SHAPEIMAGE image;
    image.type = 5;
    image.w = image.h = 64;
    for (int32_t v = 0; v < 64; ++v)
        for (int32_t u = 0; u < 64; ++u) {
            const uint32_t c = checker(u, v);
            for (int32_t k = 0; k < 4; ++k) image.pixels.push_back(static_cast<uint8_t>(c >> (8 * k)));
        }
    std::vector<uint8_t> bytes;
    EXPECT_EQ(SHAPEWRITER_record(image, bytes), 1);
    void *memory = MEM_allocalign("shape", static_cast<int32_t>(bytes.size()), 16, 0, 0);
    std::memcpy(memory, bytes.data(), bytes.size());
    return new VEXO::TAR(static_cast<SHAPE *>(memory));
}

class VU1ProgramTest : public VEXODEVICETEST {
protected:
    void SetUp() override {
        VEXODEVICETEST::SetUp();
        VU1_reset();
        VU1PROG_clearfaults();
        rc = makeDevice(1 << 17, 8192)->NewRenderContext();
        rc->SetSize(W, H);
        rc->SetBackBufferDepth(32);
        rc->SetZBufferDepth(24);
        rc->SetSyncToVBL(false);
        ASSERT_EQ(rc->SetupFrameBuffers(), 1);
        vp = rc->NewViewPort();
        vp->SetGuardBandScale(1.2f);
        vp->SetBackgroundColour(0x80000000u);
        screenSpace();
    }
    void TearDown() override {
        for (VEXO::TAR *t : tars) delete t;
        VEXODEVICETEST::TearDown();
    }
    // Pixel coordinates of the whole screen (y down) through the published
    // view-projection matrix.
    void screenSpace(float x = 0, float y = 0, float w = W, float h = H) {
        vp->SetShape(x, y, w, h, 65535, 0);
        vp->SetOrthographicScreenSpace(-10, 10);
    }
    Prim *make(const char *method) {
        Prim *p = ram<Prim>(1);
        p->head.mpMethod = VEXOInternal::FindBuiltinMethod(method);
        EXPECT_NE(p->head.mpMethod, nullptr) << method;
        return p;
    }
    static void set(Prim *p, const char *name, uint32_t count, void *data) {
        const int32_t slot = p->head.mpMethod->FindParam(name);
        ASSERT_GE(slot, 0) << name;
        p->slots[slot] = {count, data};
    }
    static void params(Prim *p, uint32_t n) {
        uint32_t *w = ram<uint32_t>(4);
        w[0] = n;
        set(p, "Parameters", 1, w);
    }
    // The published matrix, copied for a batch.
    float *viewProjection() {
        float *m = ram<float>(16);
        vp->BeginView();
        std::memcpy(m, VEXO::ViewPort::gpViewProjectionMatrix, 64);
        vp->EndView();
        return m;
    }
    // One frame: clear, the draws, the lists run (beforeRun called just
    // before they do).  The kicks it made.
    std::vector<GSKICK> frame(const std::function<void()> &draws, const std::function<void()> &beforeRun = {}) {
        rc->BeginFrame();
        fbp = static_cast<uint32_t>(VEXOInternal::GifState::sRuntimeFRAME & 0x1FF);
        vp->BeginView();
        vp->ClearViewPort(VEXO::CLEAR_COLOUR | VEXO::CLEAR_DEPTH);
        const int32_t before = GS_kickcount();
        draws();
        vp->EndView();
        rc->EndFrame();
        if (beforeRun) beforeRun();
        VEXOInternal::DevicePrivate::gpDmaMgr->WaitForDMACompletion();
        EXPECT_EQ(VU1_error(), 0) << VU1_message();
        std::vector<GSKICK> k;
        // The clear's sprites are not the batch's.
        for (int32_t i = before; i < GS_kickcount(); ++i)
            if ((GS_kick(i).prim & 7) != 6) k.push_back(GS_kick(i));
        return k;
    }
    static void draw(Prim *p) { p->head.mpMethod->Draw(&p->head); }
    GSFRAME picture() const {
        GSFRAME f;
        f.width = W, f.height = H;
        std::vector<uint8_t> rgba(static_cast<size_t>(W * H * 4));
        GSTEST_dumprgba8(0, fbp * 32, W / 64, 0, 0, W, H, rgba.data());
        for (size_t i = 0; i < static_cast<size_t>(W * H); ++i)
            for (int c = 0; c < 3; ++c) f.rgb.push_back(rgba[i * 4 + c]);
        return f;
    }
    uint32_t pixel(int32_t x, int32_t y) const {
        return GSTEST_readpixel(0, fbp * 32, W / 64, static_cast<uint32_t>(x), static_cast<uint32_t>(y));
    }
    VEXO::RenderContext *rc = nullptr;
    VEXO::ViewPort *vp = nullptr;
    std::vector<VEXO::TAR *> tars;
    uint32_t fbp = 0;
};

// Vertices of a screen-space quad as a strip; the coordinates sit half a
// step of 1/16 pixel past the corner, so the truncation to the GS's 1/16
// lands on the corner whatever the last bit of the arithmetic.
float *quadCoords(float x0, float y0, float x1, float y1) {
    float *c = ram<float>(16);
    const float d = 1.0f / 32;
    const float xy[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    for (int i = 0; i < 4; ++i) {
        c[4 * i] = xy[i][0] + d, c[4 * i + 1] = xy[i][1] + d, c[4 * i + 2] = 0, c[4 * i + 3] = 1;
    }
    return c;
}
uint32_t *solid(uint32_t n, uint32_t rgba) {
    uint32_t *c = ram<uint32_t>(n);
    for (uint32_t i = 0; i < n; ++i) c[i] = rgba;
    return c;
}
// The expected picture of a quad on black: pixel x is covered when
// x0 <= x < x1 at its sample (its top-left corner), after the 1/16 step.
GSFRAME expectedQuad(float x0, float y0, float x1, float y1, const std::function<uint32_t(int, int)> &colour) {
    GSFRAME f = goldenSolid(W, H, 0, 0, 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!(x >= x0 && x < x1 && y >= y0 && y < y1)) continue;
            const uint32_t c = colour(x, y);
            uint8_t *p = goldenPixel(f, x, y);
            p[0] = c & 0xFF, p[1] = c >> 8 & 0xFF, p[2] = c >> 16 & 0xFF;
        }
    return f;
}

TEST_F(VU1ProgramTest, ProgramsAndLayoutsAreTheMethodsAndDescriptorsOfTheLibrary) {
    // Every built-in method's parameters are where its program reads them.
    for (const RMWMETHOD &m : RMW_builtins()) {
        SCOPED_TRACE(m.name);
        const VU1PROGINFO *p = VU1PROG_find(m.name);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->vertexLimit, m.vertexLimit);
        size_t count = 0;
        for (const VU1PROGPARAM *q = p->params; q->name; ++q) ++count;
        EXPECT_EQ(count, m.params.size());
        for (const RMWPARAM &r : m.params) {
            const VU1PROGPARAM *q = VU1PROG_param(p, r.name);
            ASSERT_NE(q, nullptr) << r.name;
            EXPECT_EQ(q->address, r.address) << r.name;
            EXPECT_EQ(q->absolute, r.absolute) << r.name;
            EXPECT_EQ(q->format, static_cast<uint8_t>(r.format)) << r.name;
            EXPECT_EQ(q->sign, r.sign) << r.name;
        }
    }
    // A name asked for from a buffer that then holds another name (or one
    // the layout lacks) finds what that name finds, each time, and in every program.
    for (const RMWMETHOD &m : RMW_builtins()) {
        SCOPED_TRACE(m.name);
        const VU1PROGINFO *p = VU1PROG_find(m.name);
        char asked[64];
        for (int pass = 0; pass < 2; ++pass)
            for (const VU1PROGPARAM *q = p->params; q->name; ++q) {
                std::snprintf(asked, sizeof asked, "%s", q->name);
                EXPECT_EQ(VU1PROG_param(p, asked), q) << asked;
                std::snprintf(asked, sizeof asked, "%s!", q->name);
                EXPECT_EQ(VU1PROG_param(p, asked), nullptr) << asked;
            }
    }
    // The ids, sizes and buffers are the descriptors'.
    struct Row {
        const char *name;
        uint32_t id;
        int32_t size, base, offset;
    };
    const Row rows[] = {
#define ROW(name, size, base, offset) {#name, VEXOInternal::VUPROG_##name, size, base, offset},
        VEXO_MICROPROGRAMS(ROW)
#undef ROW
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        const VU1PROGINFO *p = VU1PROG_info(r.id);
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(p->name, r.name);
        EXPECT_EQ(static_cast<int32_t>(p->instructions), r.size);
        EXPECT_EQ(p->pieces, (p->instructions + 255) / 256);
        EXPECT_EQ(static_cast<int32_t>(p->base), r.base);
        EXPECT_EQ(static_cast<int32_t>(p->offset), r.offset);
    }
    EXPECT_EQ(VU1PROG_info(VEXOInternal::VUPROG_XFadeScrollTexture)->instructions, 899u);
}

TEST_F(VU1ProgramTest, FlatQuadsCoverExactPixelRectangles) {
    const struct {
        const char *method;
        float x0, y0, x1, y1;
        uint32_t colour;
    } rows[] = {
        {"SingleDrawGouraud", 10, 20, 110, 70, 0x80F02010u},        // edges on pixel samples
        {"SingleDrawGouraud", 10.5f, 20.25f, 110.75f, 70.5f, 0x80FFFFFFu},  // between them
        {"SingleDrawClipGouraud", 600, 400, 640, 448, 0x8020F020u},  // the screen's corner
        {"DAGouraud", 0.0625f, 0, 320, 0.9375f, 0x80102030u},
        {"Gouraud", 300.4375f, 100.5625f, 301.5f, 300, 0x80808080u},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(std::string(r.method) + " " + std::to_string(r.x0));
        Prim *p = make(r.method);
        params(p, 4);
        set(p, VU1PROG_param(VU1PROG_find(r.method), "WVP") ? "WVP" : "MyMatrix", 1, viewProjection());
        set(p, "State", 1, state(VEXO::PT_TRIANGLESTRIP));
        set(p, "Coordinates", 4, quadCoords(r.x0, r.y0, r.x1, r.y1));
        set(p, "Colours", 4, solid(4, r.colour));
        if (p->head.mpMethod->FindParam("SplitReg1") >= 0) {
            set(p, "SplitReg1", 1, ram<uint32_t>(1));
            set(p, "SplitReg2", 1, ram<uint32_t>(1));
            set(p, "SplitReg3", 1, ram<uint32_t>(1));
        }
        const std::vector<GSKICK> k = frame([&] { draw(p); });
        ASSERT_EQ(k.size(), 4u);
        EXPECT_TRUE(goldenMatches(picture(), expectedQuad(r.x0, r.y0, r.x1, r.y1, [&](int, int) { return r.colour; }),
                                  0));
    }
}

TEST_F(VU1ProgramTest, ACheckerboardIsMappedTexelForPixel) {
    VEXO::TAR *tar = checkerTexture();
    tars.push_back(tar);
    const struct {
        const char *method, *tex;
        bool fst, bilinear;
    } rows[] = {
        {"SingleDrawTexture", "STQ", false, false}, {"SingleDrawTexture", "STQ", true, false},
        {"SingleDrawClipTexture", "STQ", false, true}, {"DATexture", "UV", false, false},
        {"SingleDrawClipTexture", "STQ", true, true},
    };
    const float x0 = 200, y0 = 100;
    for (const auto &r : rows) {
        SCOPED_TRACE(std::string(r.method) + (r.fst ? " FST" : " STQ") + (r.bilinear ? " bilinear" : ""));
        tar->Extension().SetMMAG(r.bilinear ? 1 : 0);
        Prim *p = make(r.method);
        params(p, 4);
        set(p, VU1PROG_param(VU1PROG_find(r.method), "WVP") ? "WVP" : "MyMatrix", 1, viewProjection());
        set(p, "State", 1, state(VEXO::PT_TRIANGLESTRIP, 0x10 | (r.fst ? 0x100 : 0)));
        set(p, "Coordinates", 4, quadCoords(x0, y0, x0 + 64, y0 + 64));
        set(p, "Colours", 4, solid(4, 0x80808080u));
        set(p, "Texture", 1, tar);
        // Texel centres at the pixel samples: (u, v) = (x - x0 + 0.5, ...).
        float *t = ram<float>(16);
        const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        for (int i = 0; i < 4; ++i) {
            const float scale = r.fst ? 64.0f : 1.0f, half = r.fst ? 0.5f : 0.5f / 64;
            t[4 * i] = uv[i][0] * scale + half, t[4 * i + 1] = uv[i][1] * scale + half, t[4 * i + 2] = 1;
        }
        set(p, r.tex, 4, t);
        frame([&] { draw(p); });
        EXPECT_TRUE(goldenMatches(picture(), expectedQuad(x0, y0, x0 + 64, y0 + 64, [&](int x, int y) {
                                      return checker(x - 200, y - 100);
                                  }),
                                  0));
    }
}

TEST_F(VU1ProgramTest, TrianglesCrossingTheGuardBandAreCutWithoutCracks) {
    // A rectangle of two triangles reaching far past one side of the guard
    // band (which is 1.2 x the screen about its middle); drawn additively,
    // every covered pixel is hit exactly once.
    const struct {
        const char *side;
        float x0, y0, x1, y1;
    } rows[] = {
        {"left", -3000, 50, 100, 300}, {"right", 500, 60, 4000, 200}, {"top", 100, -2500, 300, 200},
        {"bottom", 50, 300, 250, 3000}, {"all four", -5000, -5000, 5000, 5000},
    };
    for (const char *method : {"SingleDrawClipGouraud", "SingleDrawClipTexture"})
        for (const auto &r : rows) {
            SCOPED_TRACE(std::string(method) + " " + r.side);
            Prim *p = make(method);
            params(p, 4);
            set(p, "MyMatrix", 1, viewProjection());
            GeoPrimState *s = state(VEXO::PT_TRIANGLESTRIP);
            additive(s);
            set(p, "State", 1, s);
            set(p, "Coordinates", 4, quadCoords(r.x0, r.y0, r.x1, r.y1));
            set(p, "Colours", 4, solid(4, 0x80101010u));
            if (std::strcmp(method, "SingleDrawClipTexture") == 0) {
                // Untextured state: the registers are sent, not used.
                if (tars.empty()) tars.push_back(checkerTexture());
                set(p, "Texture", 1, tars[0]);
                set(p, "STQ", 4, ram<float>(16));
            }
            frame([&] { draw(p); });
            const float x0 = std::max(r.x0, 0.0f), y0 = std::max(r.y0, 0.0f);
            const float x1 = std::min(r.x1, static_cast<float>(W)), y1 = std::min(r.y1, static_cast<float>(H));
            EXPECT_TRUE(goldenMatches(picture(), expectedQuad(x0, y0, x1, y1, [](int, int) { return 0x101010u; }), 0));
        }
}

TEST_F(VU1ProgramTest, VerticesBehindTheEyeAreClippedOrLeftOut) {
    // A perspective camera at the origin looking down -z: a floor quad from
    // z = -4 in front to z = +4 behind the eye.
    vp->SetShape(0, 0, W, H, 65535, 0);
    vp->SetPerspective(90, static_cast<float>(W) / H, 1, 100);
    const float floorQuad[4][4] = {{-1, -1, -4, 1}, {1, -1, -4, 1}, {-1, -1, 4, 1}, {1, -1, 4, 1}};
    for (const char *method : {"SingleDrawClipGouraud", "SingleDrawGouraud"}) {
        SCOPED_TRACE(method);
        Prim *p = make(method);
        params(p, 4);
        set(p, "MyMatrix", 1, viewProjection());
        set(p, "State", 1, state(VEXO::PT_TRIANGLESTRIP));
        float *c = ram<float>(16);
        std::memcpy(c, floorQuad, sizeof floorQuad);
        set(p, "Coordinates", 4, c);
        set(p, "Colours", 4, solid(4, 0x80FFFFFFu));
        const std::vector<GSKICK> k = frame([&] { draw(p); });
        for (const GSKICK &g : k) {
            const float x = static_cast<float>(g.xyz & 0xFFFF) / 16, y = static_cast<float>(g.xyz >> 16 & 0xFFFF) / 16;
            EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
        }
        if (std::strcmp(method, "SingleDrawGouraud") == 0) {
            // Both triangles have a vertex behind the eye: nothing drawn.
            EXPECT_TRUE(k.empty());
            EXPECT_EQ(pixel(320, 440), 0x80000000u);
            continue;
        }
        // The far edge (z = -4, y = -1) is at screen y 224 + 224 x 0.25 x
        // 640 / 448 = 304: the floor covers the rows below it to the
        // screen's bottom (where its sides are at x = -1.43 z), nothing above.
        for (const auto &xy : {std::pair{320, 447}, std::pair{200, 447}, std::pair{320, 310}})
            EXPECT_EQ(pixel(xy.first, xy.second), 0x80FFFFFFu) << xy.first << ", " << xy.second;
        for (const auto &xy : {std::pair{320, 298}, std::pair{320, 224}, std::pair{5, 447}})
            EXPECT_EQ(pixel(xy.first, xy.second), 0x80000000u) << xy.first << ", " << xy.second;
    }
}

TEST_F(VU1ProgramTest, IrradianceShadesLikeTheHostPolynomial) {
    // One directional light from (1, 2, 3) into cleared irradiance.
    VEXO::Irradiance *irr = ram<VEXO::Irradiance>(1);
    ::new (irr) VEXO::Irradiance;
    irr->UpdateByDirectionalLight({0.267f, 0.535f, 0.802f, 0}, {1.0f, 0.8f, 0.6f, 1});
    const float normals[][3] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},         {0, -1, 0},
                                {0, 0, 1},  {0, 0, -1}, {0.577f, 0.577f, 0.577f}, {0.267f, 0.535f, 0.802f}};
    const uint32_t n = sizeof normals / sizeof normals[0];
    float *identity = ram<float>(16);
    for (int i = 0; i < 16; ++i) identity[i] = i % 5 == 0 ? 1.0f : 0.0f;
    if (tars.empty()) tars.push_back(checkerTexture());
    for (const char *method : {"LitTextureIrradEnvmap", "LitTexture2Irrad_Skin"}) {
        SCOPED_TRACE(method);
        const bool skin = std::strstr(method, "Skin") != nullptr;
        Prim *p = make(method);
        params(p, n);
        set(p, skin ? "ViewProjMatrix" : "ModelViewProjMatrix", 1, viewProjection());
        set(p, "ViewMatrix", 1, identity);
        set(p, "ModelMatrix", 1, identity);
        set(p, "State", 1, state(VEXO::PT_POINTLIST));
        set(p, skin ? "BlendState" : "EnvState", 1, state(VEXO::PT_POINTLIST));
        set(p, "Texture", 1, tars[0]);
        set(p, "Texture1", 1, tars[0]);
        set(p, "IrradBlock", 1, irr);
        if (skin) {
            // One palette entry, the identity, with all the weight.
            set(p, "PalletMatrices", 1, identity);
            float *weights = ram<float>(4);
            weights[0] = 1;
            set(p, "weights", 1, weights);
            set(p, "STQ1", n, ram<float>(4 * n));
        } else {
            set(p, "EnvmapColour", 1, ram<float>(4));
        }
        uint16_t *coords = ram<uint16_t>(4 * n);  // points along a row
        for (uint32_t i = 0; i < n; ++i) coords[4 * i] = static_cast<uint16_t>(i * 100);
        set(p, "Coordinates", n, coords);
        set(p, "UV", n, ram<int16_t>(4 * n));
        float *nv = ram<float>(4 * n);
        for (uint32_t i = 0; i < n; ++i) std::memcpy(nv + 4 * i, normals[i], 12);
        set(p, "Normals", n, nv);
        for (const char *s : {"SplitReg1", "SplitReg2", "SplitReg3"}) set(p, s, 1, ram<uint32_t>(1));
        set(p, "MatDiffuseColour", 1, solid(1, 0x80C8C8C8u));  // 200 per channel
        set(p, "MatAmbientColour", 1, solid(1, 0));
        set(p, "MatEmissiveColour", 1, solid(1, 0x00000A0Au));  // red and green 10
        const std::vector<GSKICK> k = frame([&] { draw(p); });
        ASSERT_EQ(k.size(), 2 * n);  // the lit pass, then the second pass
        EXPECT_EQ(VU1PROG_faults(), 0) << VU1PROG_message();
        const float emissive[3] = {10, 10, 0};
        for (uint32_t i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            // The program's unit normal.
            const float *q = normals[i];
            const float len = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
            const float x = q[0] / len, y = q[1] / len, z = q[2] / len;
            const float mono[10] = {1, x * x, y * y, z * z, x * y, x * z, y * z, x, y, z};
            for (int c = 0; c < 3; ++c) {
                double e = 0;
                for (int r = 0; r < 10; ++r) e += irr->mRows[r][c] * mono[r];
                const double want = std::min(255.0, std::max(0.0, emissive[c] + 200 * e));
                const double got = static_cast<double>(k[i].rgbaq >> (8 * c) & 0xFF);
                EXPECT_NEAR(got, want, 1.0) << "channel " << c;
            }
            EXPECT_EQ(k[i].rgbaq >> 24 & 0xFF, 0x80u);
        }
        // The lit side is brighter than the far side.
        EXPECT_GT(k[7].rgbaq & 0xFF, k[1].rgbaq & 0xFF);
    }
}

TEST_F(VU1ProgramTest, TwoBonesBendAStrip) {
    // A strip along x from 100 to 300 pixels, 20 high; bone 0 is the
    // identity, bone 1 turns by the angle about (200, 100).  Vertices up to
    // x = 200 follow bone 0, the last pair bone 1, the middle pair both.
    // Stored coordinates: pixel p as k = p x 64 (u = 1 + k / 65536; the
    // palette's decompression scales by 1024 and drops the 1).
    for (const float degrees : {0.0f, 90.0f}) {
        SCOPED_TRACE(degrees);
        const float a = degrees * 3.14159265f / 180, cs = std::cos(a), sn = std::sin(a);
        Prim *p = make("Gouraud_Skin");
        const uint32_t n = 6;
        params(p, n);
        float *weights = ram<float>(12);
        const float wrows[3][4] = {{1, 0, 0, 0}, {0.5f, 0.5f, 0, 0}, {0, 1, 0, 0}};
        std::memcpy(weights, wrows, sizeof wrows);
        set(p, "weights", 3, weights);
        // Palette entries: decompression (x 1024, - 1024) then the bone.
        float *palette = ram<float>(32);
        auto entry = [&](float *m, float c, float s, float px, float py) {
            // rotation about (px, py): p' = (p - c) R + c, row vectors
            const float k = 1024;
            m[0] = k * c, m[1] = k * s, m[4] = -k * s, m[5] = k * c, m[10] = k, m[15] = 1;
            m[12] = -k * c + k * s + px - px * c + py * s;
            m[13] = -k * s - k * c + py - px * s - py * c;
            m[14] = -k;
        };
        entry(palette, 1, 0, 0, 0);
        entry(palette + 16, cs, sn, 200, 100);
        set(p, "PalletMatrices", 2, palette);
        set(p, "MVPMatrix", 1, viewProjection());
        float *model = ram<float>(16);
        for (int i = 0; i < 16; ++i) model[i] = i % 5 == 0 ? 1.0f : 0.0f;
        set(p, "ModelMatrix", 1, model);
        set(p, "State", 1, state(VEXO::PT_TRIANGLESTRIP));
        const float pts[6][2] = {{100, 90}, {100, 110}, {200, 90}, {200, 110}, {300, 90}, {300, 110}};
        const uint16_t rowOf[6] = {0, 0, 1, 1, 2, 2};
        uint16_t *coords = ram<uint16_t>(4 * n);
        for (uint32_t i = 0; i < n; ++i) {
            coords[4 * i] = static_cast<uint16_t>(pts[i][0] * 64);
            coords[4 * i + 1] = static_cast<uint16_t>(pts[i][1] * 64);
            coords[4 * i + 3] = rowOf[i];
        }
        set(p, "Coordinates", n, coords);
        int16_t *indices = ram<int16_t>(4 * n);
        for (uint32_t i = 0; i < n; ++i) indices[4 * i] = 0, indices[4 * i + 1] = 4, indices[4 * i + 2] = -1, indices[4 * i + 3] = -1;
        set(p, "OutputIndices", n, indices);
        set(p, "Colours", n, solid(n, 0x80FFFFFFu));
        for (const char *s : {"SplitReg1", "SplitReg2", "SplitReg3"}) set(p, s, 1, ram<uint32_t>(1));
        const std::vector<GSKICK> k = frame([&] { draw(p); });
        ASSERT_EQ(k.size(), n);
        EXPECT_EQ(VU1PROG_faults(), 0) << VU1PROG_message();
        for (uint32_t i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            float x = pts[i][0], y = pts[i][1];
            const float bx = 200 + (x - 200) * cs - (y - 100) * sn, by = 100 + (x - 200) * sn + (y - 100) * cs;
            const float w1 = wrows[rowOf[i]][1];
            x = x * (1 - w1) + bx * w1, y = y * (1 - w1) + by * w1;
            // Tolerance: two steps of 1/16 pixel.
            EXPECT_NEAR(static_cast<float>(k[i].xyz & 0xFFFF) / 16 - 1728, x, 0.125f);
            EXPECT_NEAR(static_cast<float>(k[i].xyz >> 16 & 0xFFFF) / 16 - 1824, y, 0.125f);
        }
        // At 90 degrees the far end points down the screen: (200..220, 200).
        if (degrees == 90.0f) {
            EXPECT_EQ(pixel(200, 190), 0x80FFFFFFu);
            EXPECT_EQ(pixel(250, 100), 0x80000000u);
        } else {
            EXPECT_EQ(pixel(250, 100), 0x80FFFFFFu);
        }
    }
}

TEST_F(VU1ProgramTest, StreamsAreReadAtTheirTabledSlotsOnly) {
    // Full batches drawn once on clean data memory and once on memory full
    // of NaN: every kick is the same, so nothing outside the streams is read.
    if (tars.empty()) tars.push_back(checkerTexture());
    for (const char *method :
         {"SingleDrawClipTexture", "SingleDrawGouraud", "SingleDrawClipGouraud", "SingleDrawTexture"}) {
        SCOPED_TRACE(method);
        const uint32_t n = VU1PROG_find(method)->vertexLimit;
        Prim *p = make(method);
        params(p, n);
        set(p, "MyMatrix", 1, viewProjection());
        set(p, "State", 1, state(VEXO::PT_POINTLIST, std::strstr(method, "Texture") ? 0x10 : 0));
        float *c = ram<float>(4 * n);
        uint32_t *col = ram<uint32_t>(n);
        float *stq = ram<float>(4 * n);
        for (uint32_t i = 0; i < n; ++i) {
            c[4 * i] = 10.0f + static_cast<float>(i % 40) * 15, c[4 * i + 1] = 10.0f + static_cast<float>(i / 40) * 15;
            c[4 * i + 3] = 1;
            col[i] = 0x80000000u | i * 0x030201u;
            stq[4 * i] = static_cast<float>(i) / n, stq[4 * i + 1] = 0.5f, stq[4 * i + 2] = 1;
        }
        set(p, "Coordinates", n, c);
        set(p, "Colours", n, col);
        if (std::strstr(method, "Texture")) {
            set(p, "STQ", n, stq);
            set(p, "Texture", 1, tars[0]);
        }
        const std::vector<GSKICK> clean = frame([&] { draw(p); });
        ASSERT_EQ(clean.size(), n);
        for (uint32_t q = 0; q < VU1_DATAQWORDS; ++q)
            for (int w = 0; w < 4; ++w) VU1_quad(q)[w] = 0x7FC00000u;
        const std::vector<GSKICK> poisoned = frame([&] { draw(p); });
        ASSERT_EQ(poisoned.size(), n);
        for (uint32_t i = 0; i < n; ++i) {
            EXPECT_EQ(poisoned[i].xyz, clean[i].xyz) << i;
            EXPECT_EQ(poisoned[i].rgbaq, clean[i].rgbaq) << i;
            EXPECT_EQ(poisoned[i].st, clean[i].st) << i;
        }
        EXPECT_EQ(clean[n - 1].rgbaq & 0xFFFFFF, ((n - 1) * 0x030201u) & 0xFFFFFF);
    }
}

TEST_F(VU1ProgramTest, BadBatchesAreCutAndReportedAndBadVerticesNeverDrawn) {
    // A vertex count past the input buffer: SingleDrawGouraud's colours at
    // 137 leave room for 373 vertices of its 510 quadwords,
    // SingleDrawClipGouraud's at 129 for 351 of its 480; each batch of
    // either, one after the other, is cut at its own program's bound.
    Prim *p = make("SingleDrawGouraud");
    params(p, 4);
    static_cast<uint32_t *>(p->slots[0].mpData)[0] = 1000;
    set(p, "MyMatrix", 1, viewProjection());
    set(p, "State", 1, state(VEXO::PT_TRIANGLESTRIP));
    float *c = quadCoords(10, 10, 50, 50);
    set(p, "Coordinates", 4, c);
    set(p, "Colours", 4, solid(4, 0x80FFFFFFu));
    for (int pass = 0; pass < 2; ++pass)
        for (const char *method : {"SingleDrawGouraud", "SingleDrawClipGouraud"}) {
            SCOPED_TRACE(method);
            VU1PROG_clearfaults();
            p->head.mpMethod = VEXOInternal::FindBuiltinMethod(method);
            frame([&] { draw(p); });
            EXPECT_EQ(VU1PROG_faults(), 1);
            EXPECT_EQ(std::string(VU1PROG_message()),
                      std::string(method) + ": vertex count 1000 beyond " + (method[10] == 'C' ? "351" : "373"));
        }
    p->head.mpMethod = VEXOInternal::FindBuiltinMethod("SingleDrawGouraud");
    // NaN and w = 0 vertices: the triangles using them are left out, the
    // others drawn.
    VU1PROG_clearfaults();
    static_cast<uint32_t *>(p->slots[0].mpData)[0] = 4;
    const float nan = std::nanf("");
    for (const char *method : {"SingleDrawGouraud", "SingleDrawClipGouraud"}) {
        SCOPED_TRACE(method);
        p->head.mpMethod = VEXOInternal::FindBuiltinMethod(method);
        for (const float bad : {nan, 0.0f}) {
            float *q = quadCoords(10, 10, 50, 50);
            q[3] = bad;  // the first vertex: only the first triangle uses it
            set(p, "Coordinates", 4, q);
            const std::vector<GSKICK> k = frame([&] { draw(p); });
            EXPECT_EQ(pixel(20, 12), 0x80000000u);   // first triangle's corner
            EXPECT_EQ(pixel(48, 48), 0x80FFFFFFu);   // second triangle's
            for (const GSKICK &g : k) EXPECT_NE(g.xyz & 0xFFFF, 0u);
        }
    }
    EXPECT_EQ(VU1PROG_faults(), 0);
}

// With nothing drawn, batches aimed away from the displayed buffer send no
// vertex but report the faults a drawn run reports; aimed at the displayed
// buffer they send what a drawn run sends.
TEST_F(VU1ProgramTest, UndrawnBatchesReportAsDrawnOnesAndSendVerticesOnlyWhereShown) {
    // A skinned strip whose last vertex names a palette entry past the
    // static area, and a plain quad.
    Prim *skin = make("Gouraud_Skin");
    const uint32_t n = 5;
    params(skin, n);
    float *weights = ram<float>(4);
    weights[0] = 1;
    set(skin, "weights", 1, weights);
    float *palette = ram<float>(16);
    for (int i = 0; i < 16; ++i) palette[i] = i % 5 == 0 ? 1.0f : 0.0f;
    set(skin, "PalletMatrices", 1, palette);
    set(skin, "MVPMatrix", 1, viewProjection());
    set(skin, "ModelMatrix", 1, palette);
    set(skin, "State", 1, state(VEXO::PT_TRIANGLESTRIP));
    uint16_t *coords = ram<uint16_t>(4 * n);
    int16_t *indices = ram<int16_t>(4 * n);
    for (uint32_t i = 0; i < n; ++i) {
        indices[4 * i] = i == 4 ? 30000 : 0, indices[4 * i + 1] = indices[4 * i + 2] = indices[4 * i + 3] = -1;
        coords[4 * i] = static_cast<uint16_t>(i * 640), coords[4 * i + 1] = static_cast<uint16_t>(i % 2 * 640);
    }
    set(skin, "Coordinates", n, coords);
    set(skin, "OutputIndices", n, indices);
    set(skin, "Colours", n, solid(n, 0x80FFFFFFu));
    for (const char *r : {"SplitReg1", "SplitReg2", "SplitReg3"}) set(skin, r, 1, ram<uint32_t>(1));
    Prim *quad = make("SingleDrawGouraud");
    params(quad, 4);
    set(quad, "MyMatrix", 1, viewProjection());
    set(quad, "State", 1, state(VEXO::PT_TRIANGLESTRIP));
    set(quad, "Coordinates", 4, quadCoords(10, 10, 50, 50));
    set(quad, "Colours", 4, solid(4, 0x80FFFFFFu));

    struct Run {
        size_t kicks;
        int32_t faults;
        std::string message, said;
    };
    auto run = [&](bool shown) {
        VU1PROG_clearfaults();
        testing::internal::CaptureStderr();
        const std::vector<GSKICK> k = frame(
            [&] {
                draw(skin);
                draw(quad);
            },
            [&] {
                if (shown) KREG_write32(GS_DISPFB1, fbp | (W / 64) << 9);
            });
        const std::string said = testing::internal::GetCapturedStderr();
        return Run{k.size(), VU1PROG_faults(), VU1PROG_message(), said};
    };
    const Run drawn = run(false);
    EXPECT_EQ(drawn.faults, 1);
    EXPECT_GT(drawn.kicks, 4u);
    GS_setdrawing(0);
    const Run undrawn = run(false), shown = run(true);
    GS_setdrawing(1);
    EXPECT_EQ(undrawn.kicks, 0u);
    EXPECT_EQ(shown.kicks, drawn.kicks);
    for (const Run *r : {&undrawn, &shown}) {
        EXPECT_EQ(r->faults, drawn.faults);
        EXPECT_EQ(r->message, drawn.message);
    }
    // The fault was printed once in the drawn run, and is not again.
    EXPECT_NE(drawn.said.find("palette index 30000"), std::string::npos) << drawn.said;
    EXPECT_EQ(undrawn.said, "");
}

TEST_F(VU1ProgramTest, KnownPointsLandOnPredictedPixels) {
    const struct {
        const char *what;
        float x, y, w, h;
        float px, py, pz;  // a point in view space
        float sx, sy;       // its pixel
    } rows[] = {
        {"full, ahead", 0, 0, W, H, 0, 0, -10, 320, 224},
        {"full, right edge", 0, 0, W, H, 10, 0, -10, 640, 224},
        {"half off right, ahead", W / 2.0f, 0, W, H, 0, 0, -10, 640, 224},
        {"half off right, left edge", W / 2.0f, 0, W, H, -10, 0, -10, 320, 224},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        vp->SetShape(r.x, r.y, r.w, r.h, 65535, 0);
        vp->SetPerspective(90, static_cast<float>(W) / H, 1, 100);
        Prim *p = make("SingleDrawGouraud");
        params(p, 1);
        set(p, "MyMatrix", 1, viewProjection());
        set(p, "State", 1, state(VEXO::PT_POINTLIST));
        float *c = ram<float>(4);
        c[0] = r.px, c[1] = r.py, c[2] = r.pz, c[3] = 1;
        set(p, "Coordinates", 1, c);
        set(p, "Colours", 1, solid(1, 0x80FFFFFFu));
        const std::vector<GSKICK> k = frame([&] { draw(p); });
        ASSERT_EQ(k.size(), 1u);
        EXPECT_NEAR(static_cast<float>(k[0].xyz & 0xFFFF) / 16 - 1728, r.sx, 0.125f);
        EXPECT_NEAR(static_cast<float>(k[0].xyz >> 16 & 0xFFFF) / 16 - 1824, r.sy, 0.125f);
    }
}

// Packed screen coordinates are 12.4 fixed point truncated, 0 below the
// coordinate space and 0xFFFF above it (a program that does not clip draws
// such points as they are).
TEST_F(VU1ProgramTest, PackedCoordinatesClampToTheirSixteenBits) {
    const struct {
        float pixel;
        uint32_t x, y;  // the packed x and y of the point at (pixel, pixel)
    } rows[] = {
        {-1e6f, 0, 0},
        {-2000, 0, 0},
        {100 + 1.0f / 32, (1728 + 100) * 16, (1824 + 100) * 16},
        {2400, 0xFFFF, (1824 + 2400) * 16 > 0xFFFF ? 0xFFFF : (1824 + 2400) * 16},
        {1e6f, 0xFFFF, 0xFFFF},
    };
    const uint32_t n = sizeof rows / sizeof rows[0];
    Prim *p = make("SingleDrawGouraud");
    params(p, n);
    set(p, "MyMatrix", 1, viewProjection());
    set(p, "State", 1, state(VEXO::PT_POINTLIST));
    float *c = ram<float>(4 * n);
    for (uint32_t i = 0; i < n; ++i) c[4 * i] = c[4 * i + 1] = rows[i].pixel, c[4 * i + 3] = 1;
    set(p, "Coordinates", n, c);
    set(p, "Colours", n, solid(n, 0x80FFFFFFu));
    const std::vector<GSKICK> k = frame([&] { draw(p); });
    ASSERT_EQ(k.size(), n);
    for (uint32_t i = 0; i < n; ++i) {
        SCOPED_TRACE(rows[i].pixel);
        EXPECT_EQ(k[i].xyz & 0xFFFF, rows[i].x);
        EXPECT_EQ(k[i].xyz >> 16 & 0xFFFF, rows[i].y);
    }
}

TEST_F(VU1ProgramTest, LinesShadowsCrossFadesAndRainDrawTheirStatesPrimitive) {
    float *coords = ram<float>(16);
    const float xy[4][2] = {{10, 100}, {200, 100}, {10, 140}, {200, 140}};
    for (int i = 0; i < 4; ++i)
        coords[4 * i] = xy[i][0] + 1.0f / 32, coords[4 * i + 1] = xy[i][1] + 1.0f / 32, coords[4 * i + 3] = 1;
    uint32_t *splits = ram<uint32_t>(1);
    const struct {
        const char *method;
        VEXO::PrimitiveType type;
        uint32_t gsType;
        int x, y;           // a pixel drawn
        uint32_t colour;    // its colour
    } rows[] = {
        {"Line", VEXO::PT_LINELIST, 1, 50, 100, 0x80FF8040u},
        {"LineNodepthwrite", VEXO::PT_LINESTRIP, 2, 105, 120, 0x80FF8040u},  // the strip's middle segment
        {"ArbitraryShadow", VEXO::PT_TRIANGLESTRIP, 4, 100, 120, 0x80282828u},
        {"XFadeScrollTexture", VEXO::PT_TRIANGLESTRIP, 4, 100, 120, 0},
        {"Rain", VEXO::PT_LINELIST, 1, -1, -1, 0},
    };
    if (tars.empty()) tars.push_back(checkerTexture());
    for (const auto &r : rows) {
        SCOPED_TRACE(r.method);
        Prim *p = make(r.method);
        GeoPrimState *s = state(r.type, std::strcmp(r.method, "XFadeScrollTexture") == 0 ? 0x10 : 0);
        set(p, "State", 1, s);
        uint32_t vertices = 4;
        if (std::strcmp(r.method, "Rain") == 0) {
            // Five drops with streaks of 0.1 of the block's height in a
            // 100-pixel block.
            float *view = ram<float>(16);
            std::memcpy(view, viewProjection(), 64);
            for (int i = 0; i < 12; ++i) view[i] *= 100;
            set(p, "viewMat", 1, view);
            uint32_t *in = ram<uint32_t>(20);
            const float streak = 0.1f, seeds[3] = {2844206.0f, 3834278.0f, 6318458.0f};
            std::memcpy(&in[5], &streak, 4);
            for (int c = 0; c < 3; ++c) in[8 + c] = 0xC0, in[12 + c] = 0x40;
            in[11] = 0x80, in[15] = 0x20;
            std::memcpy(&in[16], seeds, 12);
            in[19] = 5;
            set(p, "MyInputs", 5, in);
            vertices = 10;
        } else {
            params(p, 4);
            set(p, "MyMatrix", 1, viewProjection());
            set(p, "Coordinates", 4, coords);
        }
        if (p->head.mpMethod->FindParam("SplitReg1") >= 0)
            for (const char *name : {"SplitReg1", "SplitReg2", "SplitReg3"}) set(p, name, 1, splits);
        if (p->head.mpMethod->FindParam("Colours") >= 0) set(p, "Colours", 4, solid(4, 0x80FF8040u));
        if (std::strcmp(r.method, "ArbitraryShadow") == 0) {
            float *c = ram<float>(4);
            c[0] = c[1] = c[2] = 40, c[3] = 128;
            set(p, "ShadowColour", 1, c);
        }
        float fade[4] = {0.25f, 0, 0, 0}, offset0[4] = {0.5f, 0, 0, 0}, offset1[4] = {0, 0.25f, 0, 0};
        if (std::strcmp(r.method, "XFadeScrollTexture") == 0) {
            set(p, "Texture", 1, tars[0]);
            set(p, "Texture1", 1, tars[0]);
            set(p, "STQ", 4, ram<float>(8));
            float *f = ram<float>(12);
            std::memcpy(f, fade, 16), std::memcpy(f + 4, offset0, 16), std::memcpy(f + 8, offset1, 16);
            set(p, "GeomName::XFade", 1, f);
            set(p, "GeomName::UVOffset0", 1, f + 4);
            set(p, "GeomName::UVOffset1", 1, f + 8);
            vertices = 8;  // two passes
        }
        const std::vector<GSKICK> k = frame([&] { draw(p); });
        ASSERT_EQ(k.size(), vertices);
        for (const GSKICK &g : k) EXPECT_EQ(g.prim & 7, r.gsType);
        if (r.colour) {
            EXPECT_EQ(pixel(r.x, r.y), r.colour);
        }
        if (std::strcmp(r.method, "XFadeScrollTexture") == 0) {
            // Alpha 0x80 x 0.75 then x 0.25; the coordinates moved by the offsets.
            EXPECT_EQ(k[0].rgbaq >> 24 & 0xFF, 96u);
            EXPECT_EQ(k[4].rgbaq >> 24 & 0xFF, 32u);
            float s0, t1;
            const uint32_t sBits = static_cast<uint32_t>(k[0].st), tBits = static_cast<uint32_t>(k[4].st >> 32);
            std::memcpy(&s0, &sBits, 4), std::memcpy(&t1, &tBits, 4);
            EXPECT_FLOAT_EQ(s0, 0.5f);
            EXPECT_FLOAT_EQ(t1, 0.25f);
        }
        if (std::strcmp(r.method, "Rain") == 0)
            for (uint32_t i = 0; i < vertices; i += 2) {
                // Each streak runs 10 pixels straight along y, head colour to
                // tail colour.
                EXPECT_EQ(k[i].rgbaq & 0xFFFFFFFF, 0x80C0C0C0u);
                EXPECT_EQ(k[i + 1].rgbaq & 0xFFFFFFFF, 0x20404040u);
                EXPECT_EQ(k[i].xyz & 0xFFFF, k[i + 1].xyz & 0xFFFF);
                EXPECT_NEAR(std::abs(static_cast<double>(k[i].xyz >> 16 & 0xFFFF) -
                                     static_cast<double>(k[i + 1].xyz >> 16 & 0xFFFF)),
                            160, 2);
            }
    }
}

TEST_F(VU1ProgramTest, SplitBytesStartNewStripsWithoutBridges) {
    // Two triangles of one strip, (0, 1, 2) and (3, 4, 5), far apart: the
    // split at vertex 3 keeps the two triangles between them undrawn.  The
    // split bytes are twelve per batch, SplitReg1's four first.
    const float xy[6][2] = {{10, 10}, {60, 10}, {10, 60}, {300, 300}, {350, 300}, {300, 350}};
    float *coords = ram<float>(24);
    for (int i = 0; i < 6; ++i)
        coords[4 * i] = xy[i][0] + 1.0f / 32, coords[4 * i + 1] = xy[i][1] + 1.0f / 32, coords[4 * i + 3] = 1;
    for (const bool split : {false, true}) {
        SCOPED_TRACE(split);
        Prim *p = make("Gouraud");
        params(p, 6);
        set(p, "MyMatrix", 1, viewProjection());
        set(p, "State", 1, state(VEXO::PT_TRIANGLESTRIP));
        set(p, "Coordinates", 6, coords);
        set(p, "Colours", 6, solid(6, 0x80FFFFFFu));
        uint32_t *s2 = ram<uint32_t>(1);
        if (split) *s2 = 3u << 8;  // SplitReg2 byte 1: the sixth byte
        set(p, "SplitReg1", 1, ram<uint32_t>(1));
        set(p, "SplitReg2", 1, s2);
        set(p, "SplitReg3", 1, ram<uint32_t>(1));
        frame([&] { draw(p); });
        EXPECT_EQ(pixel(20, 20), 0x80FFFFFFu);
        EXPECT_EQ(pixel(310, 310), 0x80FFFFFFu);
        EXPECT_EQ(pixel(150, 150), split ? 0x80000000u : 0x80FFFFFFu);  // on the bridge
    }
}

TEST_F(VU1ProgramTest, LightSourcesShadeVerticesAndSkinnedPalettesCarryTheirLightingRows) {
    // One light along +z of colour 0.5, ambient 0.25 (LightSources: three
    // direction rows, three light colours, the ambient).
    float *lights = ram<float>(28);
    lights[2 * 4 + 0] = 1;  // light 0's z component
    for (int c = 0; c < 3; ++c) lights[3 * 4 + c] = 0.5f, lights[6 * 4 + c] = 0.25f;
    float *identity = ram<float>(16);
    for (int i = 0; i < 16; ++i) identity[i] = i % 5 == 0 ? 1.0f : 0.0f;
    const float normals[3][4] = {{0, 0, 1, 0}, {0, 0, -1, 0}, {0.6f, 0, 0.8f, 0}};
    float *nv = ram<float>(12);
    std::memcpy(nv, normals, sizeof normals);
    const uint32_t n = 3;
    // LitGouraud: colour 200 x (0.25 + 0.5 max(0, n.z)).
    // LitGouraud_Skin: emissive 10 + diffuse 200 x 0.5 max(0, n.z) + ambient material 100 x 0.25.
    const struct {
        const char *method;
        uint32_t expected[3];
    } rows[] = {{"LitGouraud", {150, 50, 130}}, {"LitGouraud_Skin", {135, 35, 115}}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.method);
        const bool skin = std::strstr(r.method, "Skin") != nullptr;
        Prim *p = make(r.method);
        params(p, n);
        set(p, "MyMatrix", 1, viewProjection());
        set(p, "State", 1, state(VEXO::PT_POINTLIST));
        set(p, "LightSources", 1, lights);
        set(p, "Normals", n, nv);
        for (const char *name : {"SplitReg1", "SplitReg2", "SplitReg3"}) set(p, name, 1, ram<uint32_t>(1));
        if (!skin) {
            set(p, "WorldMatrix", 1, identity);
            float *c = ram<float>(12);
            for (uint32_t i = 0; i < n; ++i) c[4 * i] = 10.0f + 10 * i, c[4 * i + 1] = 10, c[4 * i + 3] = 1;
            set(p, "Coordinates", n, c);
            set(p, "Colours", n, solid(n, 0x80C8C8C8u));
        } else {
            // One palette entry of seven quadwords: the identity, then the
            // lighting rows (the light directions through it).
            float *palette = ram<float>(28);
            std::memcpy(palette, identity, 64);
            palette[6 * 4 + 0] = 1;  // row z, light 0
            set(p, "PalletMatrices", 1, palette);
            float *weights = ram<float>(4);
            weights[0] = 1;
            set(p, "weights", 1, weights);
            uint16_t *c = ram<uint16_t>(4 * n);
            set(p, "Coordinates", n, c);
            int16_t *ix = ram<int16_t>(4 * n);
            for (uint32_t i = 0; i < n; ++i) ix[4 * i + 1] = ix[4 * i + 2] = ix[4 * i + 3] = -1;
            set(p, "Indices", n, ix);
            set(p, "MatDiffuseColour", 1, solid(1, 0x80C8C8C8u));
            set(p, "MatAmbientColour", 1, solid(1, 0x80646464u));
            set(p, "MatEmissiveColour", 1, solid(1, 0x000A0A0Au));
        }
        const std::vector<GSKICK> k = frame([&] { draw(p); });
        ASSERT_EQ(k.size(), n);
        EXPECT_EQ(VU1PROG_faults(), 0) << VU1PROG_message();
        for (uint32_t i = 0; i < n; ++i)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(static_cast<double>(k[i].rgbaq >> (8 * c) & 0xFF), r.expected[i], 1.0)
                    << "vertex " << i << " channel " << c;
    }
}
}  // namespace
