// The occlusion-tested lens flare: the light's visibility is measured on the
// GS (a sample square drawn depth-tested into the back buffer's alpha,
// filtered down in a work area to one mean), written into the flare
// texture's halo alpha, and the flare drawn weighted by it.
#include "fogpacket.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/ps2/vexo/rendercontext.h"

namespace VEXO {
using VEXOInternal::EffectPacket;
using VEXOInternal::RGBAQ_Q1;

namespace {

// Register addresses of drawing context 2 not named by the frame cycle.
constexpr uint64_t TEX0_2 = 0x07;

// The colour arguments as the packet takes them.
uint64_t flareRGBAQ(int32_t colour) {
    const uint32_t c = static_cast<uint32_t>(colour);
    return ((c >> 24) | (c & 0xFFu) << 8 | (c & 0xFF00u) << 8 | (c & 0xFFu) << 24) | RGBAQ_Q1;
}

int32_t log2Up(int32_t v) {
    int32_t n = 0;
    while ((1 << n) < v && n < 10) ++n;
    return n;
}

// A sprite from texels (u0, v0)-(u1, v1) onto pixels (x0, y0)-(x1, y1), in
// whole units (converted to 1/16 here).
void texSprite(EffectPacket &p, int32_t u0, int32_t v0, int32_t u1, int32_t v1, int64_t x0, int64_t y0, int64_t x1,
               int64_t y1, uint32_t z) {
    p.UV16(u0 * 16, v0 * 16);
    p.XYZ16(x0 * 16, y0 * 16, z);
    p.UV16(u1 * 16, v1 * 16);
    p.XYZ16(x1 * 16, y1 * 16, z);
}

}  // namespace

int32_t RenderContextExtension::DoFlare(TAR &flare, int32_t x, int32_t y, int32_t depth, float size, float radius,
                                        int32_t sampleColour, int32_t flareColour) {
    const auto &priv = mpOwner->mPrivate;
    const int32_t backPage = priv.mFrameBuffer.page1, fbw = priv.mFrameBuffer.width;
    const int32_t zPage = priv.mFrameBuffer.zPage, zPSM = priv.mFrameBuffer.zPSM;

    // 1. The work area: the front buffer's alpha bytes, or a temporary
    // texture when the front buffer has none to spare.
    TAR *temp = nullptr;
    int32_t mark = 0;
    uint64_t workBlock = 0, workWidth = static_cast<uint64_t>(fbw);
    if (mpOwner->GetFrontBufferDepth() != 32) {
        temp = TARExtension::CreateNoUploadTAR(64, 256, 32);
        if (!temp) return 0;
        mark = TARExtension::MakeLockMark();
        if (!temp->Lock()) {
            TARExtension::UnlockToMark(mark);
            delete temp;
            return 0;
        }
        workBlock = temp->Extension().MakeMiniTar() & 0x3FFFu;
        workWidth = 1;
    }
    const auto release = [&] {
        if (!temp) return;
        TARExtension::UnlockToMark(mark);
        delete temp;
    };
    if (!flare.Use()) {
        release();
        return 0;
    }
    const uint64_t flareTex = flare.Extension().MakeMiniTar();
    const uint64_t flareBlock = flareTex & 0x3FFFu, flarePSM = (flareTex >> 20) & 0x3Fu;
    const int32_t flareW = flare.Extension().GetWidth(), flareH = flare.Extension().GetHeight();
    const uint64_t flareBW = static_cast<uint64_t>((flareW + 63) / 64);
    const float X = static_cast<float>(priv.mScreen.xOffset / 16 + x);
    const float Y = static_cast<float>(priv.mScreen.yOffset / 16 + y);
    const auto gs = [](float v) { return static_cast<int64_t>(v * 16.0f); };
    const uint32_t z = static_cast<uint32_t>(depth) * 16u;

    EffectPacket p;
    // 2. The occlusion sample: the square's alpha cleared, then the sample
    // alpha written where the light is not behind the scene.
    p.Write(VEXOInternal::GSREG_PRMODECONT, 1);
    p.Write(VEXOInternal::GSREG_ALPHA_1, 0x6A);
    p.Write(VEXOInternal::GSREG_TEST_1, 0x51001);
    p.Write(VEXOInternal::GSREG_PRIM, 0x46);
    p.Write(VEXOInternal::GSREG_RGBAQ, RGBAQ_Q1);
    p.XYZ16(gs(X - radius), gs(Y - radius), 0xFFFFFFFFu);
    p.XYZ16(gs(X + radius), gs(Y + radius), 0xFFFFFFFFu);
    p.Write(VEXOInternal::GSREG_RGBAQ, flareRGBAQ(sampleColour));
    p.XYZ16(gs(X - radius), gs(Y - radius), z);
    p.XYZ16(gs(X + radius), gs(Y + radius), z);

    // 3. The sample square, filtered down to 32 x 32 in the work area.
    p.Write(VEXOInternal::GSREG_FRAME_2, workBlock / 32 | workWidth << 16 |
                                             static_cast<uint64_t>(VEXOInternal::PSMCT32) << 24 | 0xFFFFFFull << 32);
    p.Write(VEXOInternal::GSREG_ZBUF_2, static_cast<uint64_t>(zPage) | static_cast<uint64_t>(zPSM) << 24);
    p.Write(VEXOInternal::GSREG_TEX1_2, 0x60);
    p.Write(TEX0_2, static_cast<uint64_t>(backPage) * 32 | static_cast<uint64_t>(fbw) << 14 | 9ull << 26 | 9ull << 30 |
                        1ull << 34 | 1ull << 35);
    p.Write(VEXOInternal::GSREG_CLAMP_2, 5);
    p.Write(VEXOInternal::GSREG_TEST_2, 0x30000);
    p.Write(VEXOInternal::GSREG_XYOFFSET_2, 0);
    p.Write(VEXOInternal::GSREG_SCISSOR_2, 1023ull << 16 | 511ull << 48);
    p.Write(VEXOInternal::GSREG_PRIM, 0x316);
    p.Write(VEXOInternal::GSREG_TEXFLUSH, 0);
    {
        const int64_t r = static_cast<int64_t>(radius * 16.0f);
        p.UV16(x * 16 - r, y * 16 - r);
        p.XYZ16(0, 64 * 16, 0);
        p.UV16(x * 16 + r, y * 16 + r);
        p.XYZ16(32 * 16, 96 * 16, 0);
    }

    // 4. Reduction: four halvings, each pixel the mean of four texels.
    if (temp)
        p.Write(TEX0_2, workBlock | 1ull << 14 | 6ull << 26 | 8ull << 30 | 1ull << 34 | 1ull << 35);
    else
        p.Write(TEX0_2, static_cast<uint64_t>(fbw) << 14 | 9ull << 26 | 9ull << 30 | 1ull << 34 | 1ull << 35);
    p.Write(VEXOInternal::GSREG_TEXFLUSH, 0);
    const int32_t passes[4][8] = {{1, 65, 33, 97, 0, 112, 16, 128},
                                  {1, 113, 17, 129, 0, 144, 8, 152},
                                  {1, 145, 9, 153, 0, 160, 4, 164},
                                  {1, 161, 5, 165, 0, 192, 2, 194}};
    for (const auto &q : passes) {
        texSprite(p, q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], 0);
        p.Write(VEXOInternal::GSREG_TEXFLUSH, 0);
    }
    // The last mean becomes the halo's alpha.
    p.Write(VEXOInternal::GSREG_FRAME_2, flareBlock / 32 | flareBW << 16 | flarePSM << 24 | 0xFFFFFFull << 32);
    texSprite(p, 1, 193, 1, 193, 0, 0, 64, 64, 0);

    // 5. The flare: the core depth-tested against the scene, additive; the
    // halo weighted by its measured alpha.
    p.Write(VEXOInternal::GSREG_ALPHA_1, 0x8000000068ull);
    p.Write(VEXOInternal::GSREG_TEXFLUSH, 0);
    p.Write(VEXOInternal::GSREG_TEX0_1, flareBlock | flareBW << 14 | flarePSM << 20 |
                                            static_cast<uint64_t>(log2Up(flareW)) << 26 |
                                            static_cast<uint64_t>(log2Up(flareH)) << 30 | 1ull << 34);
    p.Write(VEXOInternal::GSREG_CLAMP_1, 0x4010);
    p.Write(VEXOInternal::GSREG_PRIM, 0x156);
    p.Write(VEXOInternal::GSREG_RGBAQ, flareRGBAQ(flareColour));
    p.UV16(0, 64 * 16);
    p.XYZ16(gs(X - size), gs(Y - size), z);
    p.UV16(64 * 16, 128 * 16);
    p.XYZ16(gs(X + size), gs(Y + size), z);
    p.Write(VEXOInternal::GSREG_ALPHA_1, 0x8000000048ull);
    p.Write(VEXOInternal::GSREG_RGBAQ, flareRGBAQ(flareColour));
    p.UV16(0, 0);
    p.XYZ16(gs(X - 256.0f), gs(Y - 256.0f), 0xFFFFFFFFu);
    p.UV16(64 * 16, 64 * 16);
    p.XYZ16(gs(X + 256.0f), gs(Y + 256.0f), 0xFFFFFFFFu);

    // 6.
    const int32_t sent = p.Send();
    release();
    return sent;
}

}  // namespace VEXO
