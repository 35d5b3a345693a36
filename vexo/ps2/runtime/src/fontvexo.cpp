// The font driver: glyph sprites in GS packets, immediate and built.
#include "vexo/include/ps2/vexo/fontvexo.h"

#include <cstring>
#include <new>

#include "core/shape.h"
#include "platform/memory/eemap.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/ps2/vexo/dmamgr.h"
#include "vexo/include/ps2/vexo/rendercontext.h"

using VEXO::VEXOFont;
using namespace VEXOInternal;

namespace {

// The two differ only in ZTST, bits 17-18: 2 passes pixels at or above the stored depth, 1 passes
// all of them.
constexpr uint64_t TEST_DEPTH = 0x5105Aull, TEST_ALWAYS = 0x3105Aull;
constexpr uint64_t ALPHA_BLEND = 0x8000000044ull;  // (Cs - Cd) x As + Cd
constexpr uint64_t PRMODE_TEXT = 0x158ull;        // Gouraud, textured, blended, UV
// GIF tag of the sprite packets: EOP, PRE with PRIM 6 (sprite), one A+D
// register; the loop count is added.
constexpr uint64_t GIFTAG_SPRITES = 0x1003400000008000ull;
constexpr uint32_t DMATAG_CALL = 5, DMATAG_RET = 6;
// The GIF tag's loop count is 15 bits: a longer run is split into packets.
constexpr int32_t MAX_WRITES = 32767;
// A texture's register block from OutputGifTags: its own GIF tag, then six
// A+D writes.
constexpr int32_t TEX_WORDS = 12;

// The built text's layout in 64-bit words: the font and glyph count, the RET
// tag, the VIF codes, the GIF tag, four state writes, the glyphs, then
// XYOFFSET_1 and PRMODECONT.
constexpr int32_t CACHE_TAG = 2, CACHE_VIF = 4, CACHE_GIF = 6, CACHE_STATE = 8, CACHE_GLYPHS = 16;
constexpr uint32_t CACHE_MARK = 0x544E4F46u;  // "FONT": written by build at bytes 8-11

VEXO::TAR *textureOf(const FONT *font) { return static_cast<VEXO::TAR *>(font->driver); }

VEXO::RenderContext *context() { return DevicePrivate::gpCurrentRenderContext; }

// Sets the shared origin, texel offsets and depth that GlyphSprite reads, so it has to run before
// the first glyph is written. The texel offsets are cut to 1/16 units: 0.5 gives 8.
void takeOrigin(const FONT *font) {
    VEXO::RenderContext *rc = context();
    VEXOFont::originx = rc ? rc->mPrivate.mScreen.xOffset : 0;
    VEXOFont::originy = rc ? rc->mPrivate.mScreen.yOffset : 0;
    VEXOFont::UOffset = static_cast<int32_t>(font->uoffset * 16.0f);
    VEXOFont::VOffset = static_cast<int32_t>(font->voffset * 16.0f);
    // The depth is held as a float (2^32 - 1 rounds up to 2^32): taken to
    // the GS's 32-bit range.
    const float z = font->setting;
    // The negated test also sends NaN to 0. Both limits are tested ahead of the cast because
    // converting a float outside the uint32_t range is undefined.
    VEXOFont::ZDepth = !(z > 0.0f) ? 0u : z >= 4294967295.0f ? 0xFFFFFFFFu : static_cast<uint32_t>(z);
}

// The texture's six A+D writes (without their GIF tag), after Use.
bool textureWrites(const VEXO::TAR *tar, uint64_t out[TEX_WORDS]) {
    // Two words longer than the result: the block begins with a GIF tag of its own, which is
    // dropped because the caller's tag already counts these six writes.
    uint64_t block[TEX_WORDS + 2];
    tar->Extension().OutputGifTags(block);
    std::memcpy(out, block + 2, sizeof(uint64_t) * TEX_WORDS);
    return true;
}

void addWrite(VEXOInternal::DMAAccumulator &p, uint64_t reg, uint64_t value) { p.AddQuad(value, reg); }

// The open packet's A+D writes so far.
int32_t writesSoFar() { return (VEXOFont::pDMA->mCount - (VEXOFont::b1 + 2)) / 2; }

// Starts a packet whose DIRECT size and GIF loop count are not known yet; closeRun fills them in
// at a1 and b1. With no texture or no drawing list it returns with open still false, so the glyphs
// that follow are ignored.
void openRun(FONT *font) {
    VEXO::TAR *tar = textureOf(font);
    if (!tar || !DmaMgr::gpCurVifAcc) return;
    tar->Extension().SetMMAG(font->filter ? 1 : 0);
    tar->Use();  // any upload and its barrier go before the packet
    uint64_t tex[TEX_WORDS];
    textureWrites(tar, tex);
    takeOrigin(font);
    if (!VEXOFont::pDMA) {
        void *block = Allocate(sizeof(DMAAccumulator), "VEXOInternal::DMAAccumulator new");
        VEXOFont::pDMA = new (block) DMAAccumulator(DmaMgr::gpCurVifAcc);
    } else {
        new (VEXOFont::pDMA) DMAAccumulator(DmaMgr::gpCurVifAcc);
    }
    DMAAccumulator &p = *VEXOFont::pDMA;
    VEXOFont::pVif = &DmaMgr::gpCurVifAcc->mpWrite;
    // NOP, FLUSHA, NOP and DIRECT fill one quadword, so the GIF tag begins on the next one, as
    // DIRECT data must.
    p.Add32x2(VIFCODE_NOP, VIFCODE_FLUSHA);
    VEXOFont::a1 = p.mCount;
    p.Add32x2(VIFCODE_NOP, VIFCODE_DIRECT);
    VEXOFont::b1 = p.mCount;
    p.AddQuad(GIFTAG_SPRITES, GIFREG_AD);
    for (int32_t i = 0; i < TEX_WORDS; ++i) p.Add64(tex[i]);
    const bool depth = font->depth == 1;
    addWrite(p, GSREG_TEST_1, depth ? TEST_DEPTH : TEST_ALWAYS);
    addWrite(p, GSREG_ALPHA_1, ALPHA_BLEND);
    // With PRMODECONT at 0 the GS takes the drawing attributes from PRMODE and only the primitive
    // type from PRIM. closeRun sets it back to 1.
    addWrite(p, GSREG_PRMODECONT, 0);
    addWrite(p, 0x1B, PRMODE_TEXT);  // PRMODE
    addWrite(p, GSREG_FRAME_1, GifState::sRuntimeFRAME);
    VEXOFont::prevZBUF = GifState::sRuntimeZBUF;
    // Bit 32 is ZMSK. The low half alone lets the glyphs write depth; setting the upper half
    // leaves the depth buffer untouched for a font drawn without the depth test.
    const uint64_t zbuf = VEXOFont::prevZBUF & 0xFFFFFFFFull;
    addWrite(p, GSREG_ZBUF_1, depth ? zbuf : zbuf | 0xFFFFFFFF00000000ull);
    addWrite(p, GSREG_FBA_1, GifState::sRuntimeFBA);
    addWrite(p, GSREG_RGBAQ, VEXOFont::HalvedColour(font->colour));
    VEXOFont::a2 = p.mCount - 1;
    VEXOFont::open = true;
}

// Puts the depth and attribute state back, then patches the two counts. An empty run has 6 texture
// and 8 state writes plus the 2 added here, so the loop count is 16 and DIRECT covers 17 quadwords
// with the tag; one glyph makes them 20 and 21.
void closeRun() {
    if (!VEXOFont::open) return;
    VEXOFont::open = false;
    DMAAccumulator &p = *VEXOFont::pDMA;
    addWrite(p, GSREG_ZBUF_1, VEXOFont::prevZBUF);
    addWrite(p, GSREG_PRMODECONT, 1);
    if (p.Refused()) {
        p.Close();  // the list is left as it was
        return;
    }
    const int32_t writes = writesSoFar();
    uint64_t *words = p.mpStart;
    words[VEXOFont::a1] = VIFCODE_NOP | static_cast<uint64_t>(VIFCODE_DIRECT | static_cast<uint32_t>(writes + 1))
                                            << 32;
    words[VEXOFont::b1] = GIFTAG_SPRITES | static_cast<uint64_t>(writes);
    VEXOFont::a2 = p.mCount - 1;
    p.Close();
}

void addGlyph(FONT *font, const FONTCHAR *glyph, float x, float y) {
    if (!VEXOFont::open || !glyph) return;
    // Keep room for the closing writes within the loop count.
    if (writesSoFar() + 4 + 2 > MAX_WRITES) {
        // Reached after 8187 glyphs: 14 + 4 x 8187 = 32762 writes, and 6 more would pass 32767.
        // The new packet repeats the texture and state writes.
        closeRun();
        openRun(font);
        if (!VEXOFont::open) return;
    }
    if (uint64_t *out = VEXOFont::pDMA->Reserve(8)) {
        VEXOFont::GlyphSprite(out, *glyph, x, y, font->hscale, font->vscale);
        VEXOFont::a2 = VEXOFont::pDMA->mCount - 1;
    }
}

// DMA reads the cache starting at the tag in its second quadword, and DMA tags have to lie on
// 16-byte boundaries.
bool cacheUsable(const void *cache, const char *what) {
    if (!cache) return false;
    if (reinterpret_cast<uintptr_t>(cache) & 15u) {
        VEXO::PrintMessage(0, "%s: text cache %p is not on a 16-byte boundary; nothing done.\n", what, cache);
        return false;
    }
    return true;
}

}  // namespace

namespace VEXO {
uint64_t **VEXOFont::pVif = nullptr;
VEXOInternal::DMAAccumulator *VEXOFont::pDMA = nullptr;
int32_t VEXOFont::a1 = 0, VEXOFont::a2 = 0, VEXOFont::b1 = 0;
int32_t VEXOFont::originx = 0, VEXOFont::originy = 0;
int32_t VEXOFont::UOffset = 0, VEXOFont::VOffset = 0;
uint32_t VEXOFont::ZDepth = 0;
uint64_t VEXOFont::prevZBUF = 0;
bool VEXOFont::open = false;

// Writes a sprite as two opposite corners, each a UV and a position. XYZ3 queues the first corner
// without drawing, and XYZ2 adds the second and draws.
void VEXOFont::GlyphSprite(uint64_t *out, const FONTCHAR &g, float x, float y, float sx, float sy) {
    const uint64_t z = static_cast<uint64_t>(ZDepth) << 32;
    const auto uv = [](int32_t u, int32_t v) {
        return (static_cast<uint64_t>(u) & 0x3FFFu) | (static_cast<uint64_t>(v) & 0x3FFFu) << 16;
    };
    const auto xy = [z](float px, float py) {
        // Positions are cut to whole pixels before they become 1/16 units: px 10.7 with an origin
        // of 27648 gives 27648 + 160 = 27808.
        const int32_t gx = originx + 16 * static_cast<int32_t>(px), gy = originy + 16 * static_cast<int32_t>(py);
        return (static_cast<uint64_t>(gx) & 0xFFFFu) | (static_cast<uint64_t>(gy) & 0xFFFFu) << 16 | z;
    };
    out[0] = uv(g.u * 16 + UOffset, g.v * 16 + VOffset);
    out[1] = GSREG_UV;
    out[2] = xy(x + g.xoff * sx, y + g.yoff * sy);
    out[3] = GSREG_XYZ3;
    out[4] = uv((g.u + g.w) * 16 + UOffset, (g.v + g.h) * 16 + VOffset);
    out[5] = GSREG_UV;
    out[6] = xy(x + (g.xoff + g.w) * sx, y + (g.yoff + g.h) * sy);
    out[7] = GSREG_XYZ2;
}

// Halves each channel, since the GS treats 128 as full strength: 0xFF804020 becomes 0x7F402010.
// The mask removes the bit that the shift moves into the byte below. The upper half is Q = 1.0.
uint64_t VEXOFont::HalvedColour(uint32_t colour) {
    return static_cast<uint64_t>((colour >> 1) & 0x7F7F7F7Fu) | 0x3F80000000000000ull;
}
}  // namespace VEXO

FONTDRIVER FONTVEXOdriver = {FONTVEXO_draw, FONTVEXO_startdraw, FONTVEXO_enddraw, FONTVEXO_createfont,
                             FONTVEXO_destroyfont};
FONTDRIVEREXT FONTVEXOdriverext = {static_cast<int32_t>(sizeof(FONTDRIVEREXT)),
                                   FONTVEXO_drawarray,
                                   FONTVEXO_getsize,
                                   FONTVEXO_build,
                                   FONTVEXO_setstate,
                                   FONTVEXO_setstatef,
                                   FONTVEXO_drawcached};

void FONTVEXO_startdraw(FONT *font) {
    if (!font) return;
    if (VEXOFont::open) closeRun();  // a run left open is ended first
    openRun(font);
}

void FONTVEXO_draw(FONT *font, const FONTCHAR *glyph, float x, float y) { addGlyph(font, glyph, x, y); }

void FONTVEXO_enddraw(FONT *) { closeRun(); }

// The page is found by a byte offset from the start of the FONT. The font holds the new TAR until
// FONTVEXO_destroyfont deletes it.
void *FONTVEXO_createfont(FONT *font) {
    const SHAPE *page = reinterpret_cast<const SHAPE *>(reinterpret_cast<const uint8_t *>(font) + font->picture);
    VEXO::TAR *tar = new VEXO::TAR(page);
    font->driver = tar;
    return tar;
}

void FONTVEXO_destroyfont(FONT *font) {
    if (!font->driver) {
        VEXO::PrintMessage(0, "FONTVEXO_destroyfont -- WARNING -- TAR was NULL in deleted FONT...\n");
    } else {
        delete textureOf(font);
    }
    font->driver = nullptr;
}

void FONTVEXO_drawarray(FONT *font, FONTCHARBUF *buffer, int32_t count) {
    if (!buffer) return;
    for (int32_t i = 0; i < count; ++i) addGlyph(font, buffer[i].glyph, buffer[i].x, buffer[i].y);
}

// A glyph takes 64 bytes, and the 16 words before the glyphs and 4 after them take 160, so 10
// glyphs ask for 816 bytes and fill 800. For text built in batches, count has to be the total.
int32_t FONTVEXO_getsize(int32_t count) { return 64 * count + 176; }

void FONTVEXO_build(FONT *font, FONTCHARBUF *buffer, int32_t count, void *cache, int32_t first) {
    if (!font || !cacheUsable(cache, "FONTVEXO_build")) return;
    if (count < 0 || (count > 0 && !buffer)) count = 0;
    uint64_t *w = static_cast<uint64_t *>(cache);
    uint32_t head[4];
    std::memcpy(head, cache, sizeof head);
    // Glyphs already in the cache: kept when this is a later batch of the
    // same font's text.
    int32_t kept = 0;
    // A later batch is appended only if the font address and the mark both match; otherwise the
    // text starts over. Its glyphs overwrite the closing writes of the batch before, which are
    // written again after the last glyph.
    if (!first && head[0] == EEMAP_addr(font) && head[2] == CACHE_MARK) kept = static_cast<int32_t>(head[1]);
    takeOrigin(font);
    for (int32_t i = 0; i < count; ++i) {
        if (!buffer[i].glyph) continue;
        VEXOFont::GlyphSprite(w + CACHE_GLYPHS + 8 * kept, *buffer[i].glyph, buffer[i].x, buffer[i].y, font->hscale,
                              font->vscale);
        ++kept;
    }
    const int32_t n = kept;
    head[0] = EEMAP_addr(font);
    head[1] = static_cast<uint32_t>(n);
    head[2] = CACHE_MARK;
    head[3] = 0;
    std::memcpy(cache, head, sizeof head);
    // Counted in 64-bit words with the tag's own quadword: tag, VIF codes, GIF tag, 4 state, 4n
    // glyph and 2 closing writes make 4n + 9 quadwords. One glyph gives 13, or 26 words.
    w[CACHE_TAG] = DMAAccumulator::TagWord(2 * (4 * n + 9), DMATAG_RET, 0, 0);
    w[CACHE_TAG + 1] = 0;
    w[CACHE_VIF] = VIFCODE_NOP | static_cast<uint64_t>(VIFCODE_FLUSHA) << 32;
    w[CACHE_VIF + 1] = VIFCODE_NOP | static_cast<uint64_t>(VIFCODE_DIRECT | static_cast<uint32_t>(4 * n + 7)) << 32;
    w[CACHE_GIF] = GIFTAG_SPRITES | static_cast<uint64_t>(4 * n + 6);
    w[CACHE_GIF + 1] = GIFREG_AD;
    // Texture, FRAME, ZBUF, FBA and colour are not stored: FONTVEXO_drawcached sends them on each
    // draw, so they can change without a rebuild.
    const uint64_t state[4][2] = {
        {TEST_DEPTH, GSREG_TEST_1}, {ALPHA_BLEND, GSREG_ALPHA_1}, {0, GSREG_PRMODECONT}, {PRMODE_TEXT, 0x1B}};
    for (int32_t i = 0; i < 4; ++i) {
        w[CACHE_STATE + 2 * i] = state[i][0];
        w[CACHE_STATE + 2 * i + 1] = state[i][1];
    }
    uint64_t *tail = w + CACHE_GLYPHS + 8 * n;
    tail[0] = (static_cast<uint64_t>(VEXOFont::originx) & 0xFFFFu) |
              (static_cast<uint64_t>(VEXOFont::originy) & 0xFFFFu) << 32;
    tail[1] = GSREG_XYOFFSET_1;
    tail[2] = 1;
    tail[3] = GSREG_PRMODECONT;
}

// Sends the texture and the current state, then CALLs the cached glyphs, whose RET tag leads back
// to the list. DMA reads the cache in place, so it must stay unchanged until the list has been
// sent.
void FONTVEXO_drawcached(void *cache, float x, float y) {
    if (!cacheUsable(cache, "FONTVEXO_drawcached") || !DmaMgr::gpCurVifAcc) return;
    uint32_t head[4];
    std::memcpy(head, cache, sizeof head);
    if (head[2] != CACHE_MARK || !head[0]) return;  // never built
    // The cache holds only the font's address, so the FONT has to outlive it.
    FONT *font = static_cast<FONT *>(EEMAP_ptr(head[0]));
    VEXO::TAR *tar = textureOf(font);
    if (!tar) return;
    tar->Use();
    uint64_t tex[TEX_WORDS];
    textureWrites(tar, tex);
    takeOrigin(font);
    DMAAccumulator p(DmaMgr::gpCurVifAcc, DMATAG_CALL, 0, EEMAP_addr(static_cast<uint8_t *>(cache) + 16));
    p.Add32x2(VIFCODE_NOP, VIFCODE_FLUSHA);
    p.Add32x2(VIFCODE_NOP, VIFCODE_DIRECT | 12u);
    p.AddQuad(VEXOInternal::GifAdTag(11), GIFREG_AD);
    for (int32_t i = 0; i < TEX_WORDS; ++i) p.Add64(tex[i]);
    // The GS subtracts XYOFFSET from each vertex, so a smaller offset moves the text right and
    // down: x = 100 takes off 1600. The closing writes in the cache set the offset back to the
    // origin taken at build time.
    const int32_t ox = VEXOFont::originx - 16 * static_cast<int32_t>(x);
    const int32_t oy = VEXOFont::originy - 16 * static_cast<int32_t>(y);
    addWrite(p, GSREG_XYOFFSET_1, (static_cast<uint64_t>(ox) & 0xFFFFu) | (static_cast<uint64_t>(oy) & 0xFFFFu) << 32);
    addWrite(p, GSREG_FRAME_1, GifState::sRuntimeFRAME);
    addWrite(p, GSREG_ZBUF_1, GifState::sRuntimeZBUF);
    addWrite(p, GSREG_FBA_1, GifState::sRuntimeFBA);
    addWrite(p, GSREG_RGBAQ, VEXOFont::HalvedColour(font->colour));
    p.Close();
}

int32_t FONTVEXO_setstate(void *, int32_t, int32_t) { return 0; }
int32_t FONTVEXO_setstatef(void *, int32_t, float) { return 0; }
