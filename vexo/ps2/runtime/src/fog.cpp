// Fog and the depth-of-field mask: the depth-to-alpha move, the fog passes
// and the palettes that hold the fog and blur curves.
#include <cmath>

#include "core/shape.h"
#include "fogpacket.h"
#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/ps2/vexo/rendercontext.h"

namespace VEXO {
using VEXOInternal::EffectPacket;
using VEXOInternal::RGBAQ_Q1;

namespace {

// Palette images: 8 x 8 indices, 256 32-bit entries (comment and metal bin
// room as the texture records expect).
SHAPE *makePalette() { return SHAPE_create(8, 8, 8, 32, 0, 0, 84, 240); }

// Where entry i of a 256-entry palette is stored: bits 3 and 4 exchanged,
// the GS's order for such palettes.
int32_t slotOf(int32_t i) { return (i & 0xE7) | ((i & 8) << 1) | ((i & 16) >> 1); }

// Address of the four bytes of entry i, with the slot order applied: entry 8 sits in slot 16, at
// byte 64. Go through this for reading as well as writing, so that callers can think in plain
// index order.
uint8_t *entry(SHAPE *shape, int32_t i) { return SHAPE_pixels(SHAPE_clut(shape)) + 4 * slotOf(i); }

// Clamps to a byte after truncation. The curves scale by 128 because the GS treats an alpha of 128
// as 1.0.
uint8_t alphaByte(float a) {
    const int32_t v = static_cast<int32_t>(a);  // truncated
    return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

// Drops the TAR before the shape it was built from. Both pointers end up null, so the call can be
// repeated and works on a palette that was never made.
void freePalette(SHAPE *&shape, TAR *&tar) {
    delete tar;
    tar = nullptr;
    if (shape) SHAPE_destroy(shape);
    shape = nullptr;
}

// The frame buffer and screen values the passes need, in the units the registers use: base
// addresses in pages, buffer width in units of 64 pixels, offsets in 1/16 pixel, but width and
// height in whole pixels.
struct Screen {
    int32_t backPage, backPSM, width64, zPage, zPSM;
    int32_t xOffset, yOffset, width, height;
    uint64_t xyoffset;
};
Screen screenOf(const RenderContext &rc) {
    const auto &p = rc.mPrivate;
    Screen s{};
    s.backPage = p.mFrameBuffer.page1;
    s.backPSM = p.mFrameBuffer.backPSM;
    s.width64 = p.mFrameBuffer.width;
    s.zPage = p.mFrameBuffer.zPage;
    s.zPSM = p.mFrameBuffer.zPSM;
    s.xOffset = p.mScreen.xOffset;
    s.yOffset = p.mScreen.yOffset;
    s.width = p.mScreen.width;
    s.height = p.mScreen.height;
    s.xyoffset = (static_cast<uint64_t>(s.xOffset) & 0xFFFFu) | (static_cast<uint64_t>(s.yOffset) & 0xFFFFu) << 32;
    return s;
}

// The palette pass shared by the palette fog and the depth of field: the
// back buffer's alpha (PSMT8H) indexes the palette, one sprite per 32-pixel
// column.
int32_t palettePass(const RenderContext &rc, TAR *palette, uint64_t frameMask, uint64_t test) {
    // The palette is missing until SetClutFog or SetDepthOfFieldClut has run; 0 then tells the
    // caller that nothing was drawn.
    if (!palette) return 0;
    palette->Use();
    const Screen s = screenOf(rc);
    // Use comes first so that the palette is loaded when its address is read. The field at bit 37
    // of the texture word is the palette's base, and it is put back at the same position in TEX0_1
    // below.
    const uint64_t cbp = (palette->Extension().MakeMiniTar() >> 37) & 0x3FFFu;
    EffectPacket p;
    // Bits set in frameMask are protected in the back buffer. The fog passes 0 and writes
    // everything; the depth of field passes 0xFFFFFF and changes only alpha.
    p.Write(VEXOInternal::GSREG_FRAME_1,
            static_cast<uint64_t>(s.backPage) | static_cast<uint64_t>(s.width64) << 16 | frameMask << 32);
    p.Write(VEXOInternal::GSREG_ZBUF_1, static_cast<uint64_t>(s.zPage) | 0x131000000ull);
    p.Write(VEXOInternal::GSREG_TEST_1, test);
    p.Write(VEXOInternal::GSREG_XYOFFSET_1, s.xyoffset);
    p.Write(VEXOInternal::GSREG_ALPHA_1, 1);
    p.Write(VEXOInternal::GSREG_TEXFLUSH, 0);
    p.Write(VEXOInternal::GSREG_TEXA, 0x8000000000ull);
    p.Write(VEXOInternal::GSREG_TEX1_1, 0);
    // The back buffer is both the texture and the target. FRAME counts in pages and TEX0 in
    // blocks, hence the factor of 32.
    p.Write(VEXOInternal::GSREG_TEX0_1, static_cast<uint64_t>(s.backPage) * 32 | static_cast<uint64_t>(s.width64) << 14 |
                                            cbp << 37 | 0xEA9B00000ull | 0x2000000000000000ull);
    p.Write(VEXOInternal::GSREG_PRIM, 0x156);
    p.Write(VEXOInternal::GSREG_RGBAQ, 0x80808080u | RGBAQ_Q1);
    // Coordinates are in 1/16 units, so the added 8 is half a texel and samples land on texel
    // centres. A 640-pixel screen takes 20 columns.
    for (int32_t x = 0; x < s.width; x += 32) {
        p.UV16(x * 16 + 8, 8);
        p.XYZ16(s.xOffset + x * 16, s.yOffset, 0x7FFF);
        p.UV16((x + 32) * 16 + 8, s.height * 16 + 8);
        p.XYZ16(s.xOffset + (x + 32) * 16, s.yOffset + s.height * 16, 0x7FFF);
    }
    return p.Send();
}

}  // namespace

// Only stores the flag. DoFog does not read it, so a caller that wants it honoured has to test it.
int32_t RenderContextExtension::SetFogEnable(bool on) {
    mFogEnable = on;
    return 1;
}
int32_t RenderContextExtension::GetFogEnable(bool &on) const {
    on = mFogEnable;
    return 1;
}
int32_t RenderContextExtension::SetFogTableMode(FogTableMode mode) {
    mFogTableMode = mode;
    return 1;
}
int32_t RenderContextExtension::GetFogTableMode(FogTableMode &mode) const {
    mode = mFogTableMode;
    return 1;
}
// The fog parameters are only stored here; an existing palette keeps its old curve until
// SetClutFog is called again. Start and end are fractions of the palette's index range.
int32_t RenderContextExtension::SetFogStart(float v) {
    mFogStart = v;
    return 1;
}
int32_t RenderContextExtension::GetFogStart(float &v) const {
    v = mFogStart;
    return 1;
}
int32_t RenderContextExtension::SetFogEnd(float v) {
    mFogEnd = v;
    return 1;
}
int32_t RenderContextExtension::GetFogEnd(float &v) const {
    v = mFogEnd;
    return 1;
}
int32_t RenderContextExtension::SetFogDensity(float v) {
    mFogDensity = v;
    return 1;
}
int32_t RenderContextExtension::GetFogDensity(float &v) const {
    v = mFogDensity;
    return 1;
}

// Afterwards FogTexSprite and DoDepthOfField return 0 until their palettes are built again.
void RenderContextExtension::FreeFogPalettes() {
    freePalette(mpFogShape, mpFogTAR);
    freePalette(mpDofShape, mpDofTAR);
}

// Builds the fog palette from the current settings: every entry has the fog colour, and only alpha
// follows the curve. The context owns the returned TAR, which is deleted by the next call or by
// FreeFogPalettes, so don't keep or delete it.
TAR *RenderContextExtension::SetClutFog() {
    freePalette(mpFogShape, mpFogTAR);
    mpFogShape = makePalette();
    if (!mpFogShape) return nullptr;
    const uint32_t colour = mpOwner->mPrivate.mFogColour;
    // Start and end become entry numbers, 0.25 giving 63. They should lie within 0 to 1, because
    // only the low eight bits are kept: 1.5 gives 382, which becomes 126.
    const int32_t s = static_cast<uint8_t>(static_cast<int32_t>(mFogStart * 255.0f));
    const int32_t e = static_cast<int32_t>(mFogEnd * 255.0f) & 255;
    const float d = mFogDensity, start = mFogStart, end = mFogEnd;
    constexpr float E = 2.71828f;
    // Carries the last value of the ramp into the entries past the end. If the ramp has no entries
    // it stays 1, and those entries get alpha 128.
    float f = 1.0f;
    for (int32_t i = 0; i < 256; ++i) {
        uint8_t *c = entry(mpFogShape, i);
        c[0] = static_cast<uint8_t>(colour);
        c[1] = static_cast<uint8_t>(colour >> 8);
        c[2] = static_cast<uint8_t>(colour >> 16);
        c[3] = 0;
        const float fi = static_cast<float>(i);
        if (i <= s) {
            c[3] = alphaByte(d * 128.0f);
        } else if (i <= e) {
            switch (mFogTableMode) {
                case FOG_EXP:
                    // With a density of 2, entry 128 has exponent 1, so f is about 0.632 and alpha
                    // is 80.
                    f = 1.0f - 1.0f / std::pow(E, fi * d / 256.0f);
                    c[3] = alphaByte(f * 128.0f);
                    break;
                case FOG_EXP2: {
                    const float t = fi * d / 255.0f;
                    f = 1.0f - 1.0f / std::pow(E, t * t);
                    c[3] = alphaByte(255.0f - f * 128.0f);
                    break;
                }
                case FOG_LINEAR:
                    // With start 0.25, end 0.75 and density 0, entry 128 gives f = 1 - 0.25 / 0.5
                    // = 0.5 and alpha 64. Density is the floor the ramp rises from, matching the
                    // flat part before it. Equal start and end can't divide by zero here, since s
                    // equals e and no entry reaches the ramp.
                    f = 1.0f - (end - fi / 256.0f) / (end - start);
                    c[3] = alphaByte((d + f * (1.0f - d)) * 128.0f);
                    break;
                default: break;  // other modes leave the ramp unwritten
            }
        } else {
            c[3] = alphaByte(f * 128.0f);
        }
    }
    for (int32_t i = 0; i < 256; ++i) PrintMessage(0, "[%d] %d\n", i, entry(mpFogShape, i)[3]);
    mpFogTAR = new TAR(mpFogShape);
    return mpFogTAR;
}

// Builds a two-level mask palette: alpha 0 strictly between nearZ and farZ, 64 elsewhere. The
// third argument is ignored. The returned TAR is owned by the context, as with the fog palette.
TAR *RenderContextExtension::SetDepthOfFieldClut(float nearZ, float farZ, float) {
    freePalette(mpDofShape, mpDofTAR);
    mpDofShape = makePalette();
    if (!mpDofShape) return nullptr;
    for (int32_t i = 0; i < 256; ++i) {
        uint8_t *c = entry(mpDofShape, i);
        // Depth runs against the index: entry 255 is 0 and entry 0 is 255/256. For a range of 0.25
        // to 0.75, entry 127 (0.5) gets 0, while entry 191, exactly 0.25, gets 64.
        const float z = static_cast<float>(255 - i) / 256.0f;
        c[0] = c[1] = c[2] = 0;
        c[3] = nearZ < z && z < farZ ? 0 : 64;
    }
    mpDofTAR = new TAR(mpDofShape);
    return mpDofTAR;
}

// Copies part of each depth value into the back buffer's alpha by treating both 32-bit buffers as
// 16-bit ones. The block address is the source and the page address the destination; rows counts
// 16-bit rows, two for each screen line.
void RenderContextExtension::MoveRG2BA(int32_t sourceBlock, int32_t destinationPage, int32_t rows) {
    const Screen s = screenOf(*mpOwner);
    EffectPacket p;
    p.Write(VEXOInternal::GSREG_FRAME_1, static_cast<uint64_t>(destinationPage) |
                                             static_cast<uint64_t>(s.width64) << 16 |
                                             static_cast<uint64_t>(VEXOInternal::PSMCT16) << 24 | 0x3FFFull << 32);
    p.Write(VEXOInternal::GSREG_ZBUF_1, static_cast<uint64_t>(s.zPage) |
                                            static_cast<uint64_t>(VEXOInternal::PSMZ24) << 24 | 1ull << 32);
    p.Write(VEXOInternal::GSREG_TEST_1, 0x30000);
    p.Write(VEXOInternal::GSREG_XYOFFSET_1, s.xyoffset);
    // The 16-bit view is twice as tall, so the scissor has to be as well: 448 lines need rows 0 to
    // 895.
    p.Write(VEXOInternal::GSREG_SCISSOR_1,
            static_cast<uint64_t>(s.width - 1) << 16 | static_cast<uint64_t>(2 * s.height - 1) << 48);
    p.Write(VEXOInternal::GSREG_TEXFLUSH, 0);
    p.Write(VEXOInternal::GSREG_TEXA, 0x8000000000ull);
    p.Write(VEXOInternal::GSREG_TEX1_1, 0);
    p.Write(VEXOInternal::GSREG_TEX0_1, static_cast<uint64_t>(sourceBlock) | static_cast<uint64_t>(s.width64) << 14 |
                                            0xEAB200000ull);
    p.Write(VEXOInternal::GSREG_PRIM, 0x116);
    p.Write(VEXOInternal::GSREG_RGBAQ, 0x80808080u | RGBAQ_Q1);
    // In the 16-bit view of a 32-bit buffer, each group of 16 pixels holds the low halves of the
    // words in its left 8 and the high halves in its right 8. Copying texels 0-8 to pixels 8-16,
    // then 16-24 to 24-32 and so on, moves low halves into high ones, where alpha lies.
    for (int32_t k = 0; k < s.width / 16; ++k) {
        p.UV16(16 * k * 16 + 8, 8);
        p.XYZ16(s.xOffset + (16 * k + 8) * 16, s.yOffset, 0);
        p.UV16((16 * k + 8) * 16 + 8, rows * 16 + 8);
        p.XYZ16(s.xOffset + (16 * k + 16) * 16, s.yOffset + rows * 16, 0);
    }
    p.Send();
}

// The fog without a palette: untextured columns in one fixed colour, so neither mFogColour nor the
// curve settings affect it. It relies on the alpha left by MoveRG2BA.
int32_t RenderContextExtension::FogSprite() {
    const Screen s = screenOf(*mpOwner);
    EffectPacket p;
    p.Write(VEXOInternal::GSREG_FRAME_1, static_cast<uint64_t>(s.backPage) | static_cast<uint64_t>(s.width64) << 16 |
                                             static_cast<uint64_t>(s.backPSM) << 24);
    p.Write(VEXOInternal::GSREG_ZBUF_1,
            static_cast<uint64_t>(s.zPage) | static_cast<uint64_t>(s.zPSM) << 24 | 1ull << 32);
    p.Write(VEXOInternal::GSREG_TEST_1, 0x70000);
    p.Write(VEXOInternal::GSREG_XYOFFSET_1, s.xyoffset);
    p.Write(VEXOInternal::GSREG_ALPHA_1, 0x11);
    p.Write(VEXOInternal::GSREG_PRIM, 0x46);
    p.Write(VEXOInternal::GSREG_RGBAQ, 0x80202020u | RGBAQ_Q1);
    for (int32_t x = 0; x < s.width; x += 32) {
        p.XYZ16(s.xOffset + x * 16, s.yOffset, 0x7FFF);
        p.XYZ16(s.xOffset + (x + 32) * 16, s.yOffset + s.height * 16, 0x7FFF);
    }
    return p.Send();
}

int32_t RenderContextExtension::FogTexSprite() { return palettePass(*mpOwner, mpFogTAR, 0, 0x70000); }

// The move has to come first, since both fog passes work from the alpha it writes. Any other
// option does only the move and returns 1.
int32_t RenderContextExtension::DoFog(FogOptions option) {
    const Screen s = screenOf(*mpOwner);
    // PAL: the two halves of the move; the split at 80 pages is the middle
    // of a 640-wide 32-bit buffer of 512 lines.
    if (mpOwner->mPrivate.mVideoMode == 3) {
        // A page covers 64 x 32 pixels at 32 bits, so 640 pixels take 10 pages and 80 pages cover
        // 256 lines. Those are 512 rows in the 16-bit view, which is why each half uses s.height
        // and not twice that.
        MoveRG2BA(s.zPage * 32, s.backPage, s.height);
        MoveRG2BA((s.zPage + 80) * 32, s.backPage + 80, s.height);
    } else {
        MoveRG2BA(s.zPage * 32, s.backPage, 2 * s.height);
    }
    if (option == FOG_SPRITE) return FogSprite();
    if (option == FOG_PALETTE) return FogTexSprite();
    return 1;
}

// Leaves the in-focus mask in the back buffer's alpha. DoFog writes the same alpha, so a later
// DoFog replaces the mask. The move runs even when there is no palette and 0 is returned.
int32_t RenderContextExtension::DoDepthOfField() {
    const Screen s = screenOf(*mpOwner);
    // 896 rows: the 16-bit view of a 640-wide buffer of 448 lines.
    MoveRG2BA(s.zPage * 32, s.backPage, 896);
    if (!mpDofTAR) {
        PrintMessage(0, "DoDepthOfField: no depth-of-field palette (SetDepthOfFieldClut first).\n");
        return 0;
    }
    return palettePass(*mpOwner, mpDofTAR, 0xFFFFFFull, 0x30000);
}

}  // namespace VEXO
