// The font driver: glyph sprite geometry, colours, the packet's depth state,
// and text drawn to pixels, immediately and from a built cache.
#include "vexo/include/ps2/vexo/fontvexo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/font.h"
#include "core/mem.h"
#include "platform/gs/gstest.h"
#include "tests/support/vexodevice.h"
#include "tools/lib/fontwriter.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/cmn/vexo/viewport.h"
#include "vexo/include/ps2/vexo/dmamgr.h"
#include "vexo/include/ps2/vexo/rendercontext.h"

namespace {
using VEXO::VEXOFont;
using VEXOInternal::DmaMgr;

// A glyph becomes a textured sprite of two corners. The position is truncated to whole pixels
// after the scaled glyph offset is added, then multiplied by 16. In the last row 10.5 + 1 * 1.5 =
// 12, the width 10 * 1.5 ends it at 27, and u is 5 * 16 + 8 = 88.
TEST(FontVexoSprite, CornersInTwelvePointFourUnits) {
    const struct {
        float x, y, sx, sy;
        int8_t xoff, yoff;
        uint16_t u, v;
        int32_t uoff, voff;
        int32_t x0, y0, x1, y1;  // pixels, before the origin
        int32_t u0, v0, u1, v1;  // 1/16 texels
    } rows[] = {
        {100, 50, 1, 1, 0, 0, 0, 0, 0, 0, 1600, 800, 1760, 992, 0, 0, 160, 192},
        {100.9f, 50.7f, 1, 1, 0, 0, 0, 0, 0, 0, 1600, 800, 1760, 992, 0, 0, 160, 192},  // truncated before x 16
        {100, 50, 2, 2, -2, -3, 0, 0, 0, 0, 96 * 16, 44 * 16, 116 * 16, 68 * 16, 0, 0, 160, 192},
        {10.5f, 0, 1.5f, 1, 1, 0, 5, 7, 8, 4, 12 * 16, 0, 27 * 16, 12 * 16, 88, 116, 248, 308},
    };
    // The origin puts the centre of a 640 x 448 screen at 2048, the middle of the GS's drawing
    // space. These are static members shared with the other tests, so they are zeroed again at the
    // end.
    VEXOFont::originx = (2048 - 320) * 16;
    VEXOFont::originy = (2048 - 224) * 16;
    VEXOFont::ZDepth = 0xABCDEF;
    for (const auto &r : rows) {
        SCOPED_TRACE(r.x);
        VEXOFont::UOffset = r.uoff;
        VEXOFont::VOffset = r.voff;
        FONTCHAR g{};
        g.w = 10;
        g.h = 12;
        g.u = r.u;
        g.v = r.v;
        g.xoff = r.xoff;
        g.yoff = r.yoff;
        // Four quadwords a glyph, each a value followed by its register number.
        uint64_t w[8];
        VEXOFont::GlyphSprite(w, g, r.x, r.y, r.sx, r.sy);
        // The first corner goes to XYZ3, which stores a vertex without drawing. The XYZ2 of the
        // second corner then draws the sprite.
        const uint64_t regs[4] = {0x03, 0x0D, 0x03, 0x05};  // UV, XYZ3, UV, XYZ2
        for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(w[2 * k + 1], regs[k]);
        EXPECT_EQ(w[0], static_cast<uint64_t>(r.u0) | static_cast<uint64_t>(r.v0) << 16);
        EXPECT_EQ(w[4], static_cast<uint64_t>(r.u1) | static_cast<uint64_t>(r.v1) << 16);
        // X sits in bits 0 to 15, Y in bits 16 to 31 and Z from bit 32 on. Both corners carry the
        // same depth.
        const auto xyz = [](int32_t x, int32_t y) {
            return static_cast<uint64_t>(VEXOFont::originx + x) | static_cast<uint64_t>(VEXOFont::originy + y) << 16 |
                   0xABCDEFull << 32;
        };
        EXPECT_EQ(w[2], xyz(r.x0, r.y0));
        EXPECT_EQ(w[6], xyz(r.x1, r.y1));
    }
    VEXOFont::originx = VEXOFont::originy = VEXOFont::UOffset = VEXOFont::VOffset = 0;
}

// The size is 176 bytes plus 64 for each glyph, the four quadwords of its sprite: 176 + 10 * 64 =
// 816.
TEST(FontVexoSprite, SizesAndHalvedColours) {
    EXPECT_EQ(FONTVEXO_getsize(0), 176);
    EXPECT_EQ(FONTVEXO_getsize(1), 240);
    EXPECT_EQ(FONTVEXO_getsize(10), 816);
    // Each colour byte is halved and rounded down, 0xFF to 0x7F and 0x80 to 0x40, because the GS
    // takes 128 as full strength. The upper word is Q, the float 1.0.
    const struct {
        uint32_t colour;
        uint64_t rgbaq;
    } rows[] = {{0xFF808080u, 0x3F8000007F404040ull}, {0u, 0x3F80000000000000ull}, {0xFFFFFFFFu, 0x3F8000007F7F7F7Full}};
    for (const auto &r : rows) EXPECT_EQ(VEXOFont::HalvedColour(r.colour), r.rgbaq) << std::hex << r.colour;
    // A null font is refused with 0 by both setters.
    EXPECT_EQ(FONTVEXO_setstate(nullptr, 1, 2), 0);
    EXPECT_EQ(FONTVEXO_setstatef(nullptr, 1, 2.0f), 0);
}

constexpr int32_t W = 640, H = 448;

// Fixture with a screen, an orthographic view and a font built in memory. Every frame() clears the
// view before drawing, so picture() and depth() show the last frame's draws only.
class FontVexoTest : public VEXODEVICETEST {
protected:
    void SetUp() override {
        VEXODEVICETEST::SetUp();
        // The driver's packet writer lived in the previous test's heap.
        VEXOFont::pDMA = nullptr;
        rc = makeDevice(1 << 17, 8192)->NewRenderContext();
        rc->SetSize(W, H);
        rc->SetBackBufferDepth(32);
        rc->SetZBufferDepth(24);
        rc->SetSyncToVBL(false);
        ASSERT_EQ(rc->SetupFrameBuffers(), 1);
        vp = rc->NewViewPort();
        // Black with alpha 0x80. The tests rely on it: a colour byte other than 0 means that a
        // glyph was drawn there.
        vp->SetBackgroundColour(0x80000000u);
        vp->SetShape(0, 0, W, H, 65535, 0);
        vp->SetOrthographicScreenSpace(-10, 10);
        // The driver and its extensions go in before FONT_create, which attaches the installed
        // driver to the font; the last assertion of this function checks that.
        FONT_installdriver(&FONTVEXOdriver);
        FONT_installdriverextensions(&FONTVEXOdriverext);
        std::vector<uint8_t> bytes;
        ASSERT_EQ(FONTWRITER_build(FONTWRITER_standard(), bytes), 1);
        // The test owns this copy of the font file. It has to outlive the font, so TearDown
        // destroys the font first and frees the image after it.
        image = MEM_allocalign("font", static_cast<int32_t>(bytes.size()), 16, 0, 0);
        std::memcpy(image, bytes.data(), bytes.size());
        font = FONT_create(image);
        ASSERT_NE(font->driver, nullptr);
    }
    void TearDown() override {
        FONT_destroy(font);
        MEM_free(image);
        // The null driver and an extension table without functions replace the real ones, so that
        // no later test reaches this driver through the font library's globals.
        FONT_installdriver(&FONTnulldriver);
        const FONTDRIVEREXT none{28, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
        FONT_installdriverextensions(&none);
        VEXODEVICETEST::TearDown();
    }
    template <typename F>
    void frame(F draws) {
        rc->BeginFrame();
        // Taken after BeginFrame, when FRAME already names the buffer this frame draws to.
        // picture() reads from that page once the frame has finished.
        fbp = static_cast<uint32_t>(VEXOInternal::GifState::sRuntimeFRAME & 0x1FF);
        vp->BeginView();
        vp->ClearViewPort(VEXO::CLEAR_COLOUR | VEXO::CLEAR_DEPTH);
        draws();
        vp->EndView();
        rc->EndFrame();
        VEXOInternal::DevicePrivate::gpDmaMgr->WaitForDMACompletion();
    }
    std::vector<uint8_t> picture(int32_t x, int32_t y, int32_t w, int32_t h) const {
        std::vector<uint8_t> out(static_cast<size_t>(w * h * 4));
        GSTEST_dumprgba8(0, fbp * 32, W / 64, x, y, w, h, out.data());
        return out;
    }
    // Asks the context for the page and format instead of assuming them. The value is not masked,
    // so callers mask it where only 24 bits count.
    uint32_t depth(int32_t x, int32_t y) const {
        int32_t page = 0, psm = 0;
        rc->Extension().GetZBufferInfo(&page, &psm);
        return GSTEST_readpixel(static_cast<uint32_t>(psm), static_cast<uint32_t>(page) * 32, W / 64, x, y);
    }
    VEXO::RenderContext *rc = nullptr;
    VEXO::ViewPort *vp = nullptr;
    uint32_t fbp = 0;
    void *image = nullptr;
    FONT *font = nullptr;
};

TEST_F(FontVexoTest, ImmediateAndCachedTextDrawTheSamePixels) {
    font->colour = 0xFF808080u;
    frame([&] { FONT_drawtexta(font, "EA1", 100.0f, 50.0f); });
    // The region begins 4 pixels left of and above the text position. The later regions keep that
    // margin, so (300, 200) is compared from (296, 196).
    const std::vector<uint8_t> immediate = picture(96, 46, 40, 16);
    // Steps four bytes at a time and looks at the first channel of each pixel.
    size_t lit = 0;
    for (size_t i = 0; i < immediate.size(); i += 4) lit += immediate[i] != 0;
    EXPECT_GT(lit, 20u);
    // Nothing outside the three cells.
    const std::vector<uint8_t> outside = picture(130, 46, 20, 16);
    // The mask drops bit 7, so the background's alpha of 0x80 passes along with its black colour
    // bytes.
    for (uint8_t b : outside) ASSERT_EQ(b & 0x7F, 0) << "drawn outside the text";

    uint64_t *cache = static_cast<uint64_t *>(MEM_allocalign("text", FONTDL_getsizea("EA1"), 16, 0, 0));
    // The cache is built without a position; FONTDL_draw supplies it, which lets one cache serve
    // both places below.
    FONTDL_builda(font, cache, "EA1");
    frame([&] { FONTDL_draw(cache, 100.0f, 50.0f); });
    EXPECT_EQ(picture(96, 46, 40, 16), immediate);
    // The same text elsewhere: the call moves every glyph.
    frame([&] { FONTDL_draw(cache, 300.0f, 200.0f); });
    EXPECT_EQ(picture(296, 196, 40, 16), immediate);
    // The last frame drew at 300 only, so the text's old place must look as empty as a region
    // where no text was ever drawn.
    EXPECT_EQ(picture(96, 46, 40, 16), picture(400, 46, 40, 16)) << "the offset is restored per call";
    MEM_free(cache);
}

TEST_F(FontVexoTest, ATextOfSeveralBatchesKeepsEveryGlyph) {
    // The layout hands the driver 128 glyphs at a time: later batches are
    // added behind the first, not written over it.
    const std::string text(300, 'E');
    uint64_t *cache = static_cast<uint64_t *>(MEM_allocalign("text", FONTDL_getsizea(text.c_str()), 16, 0, 0));
    FONTDL_builda(font, cache, text.c_str());
    // The RET tag is in quadword 1 and counts what follows it: quadword 2, the GIF tag in quadword
    // 3, four leading writes, four per glyph and two closing ones. That makes 4 * 300 + 8 = 1208,
    // and the GIF tag's own count is two less.
    EXPECT_EQ(cache[2] & 0xFFFFu, 4u * 300 + 8) << "the RET tag's quadwords";
    EXPECT_EQ(cache[6] & 0x7FFFu, 4u * 300 + 6) << "the GIF tag's writes";
    // The last glyph's sprite, then XYOFFSET_1 and PRMODECONT.
    EXPECT_EQ(cache[16 + 8 * 299 + 7], 0x05u);
    EXPECT_EQ(cache[16 + 8 * 300 + 1], 0x18u);
    EXPECT_EQ(cache[16 + 8 * 300 + 3], 0x1Au);
    // Built afresh, the cache holds the new text only.
    FONTDL_builda(font, cache, "EE");
    EXPECT_EQ(cache[2] & 0xFFFFu, 4u * 2 + 8);
    MEM_free(cache);
}

TEST_F(FontVexoTest, DepthFlagAndZBufferRestore) {
    // Depth off (the default): Z writes masked in the packet, the previous
    // ZBUF written back after the run, and the depth buffer untouched.
    frame([&] {
        // The value to be restored must be read before the text is drawn, inside the open frame.
        const uint64_t zbuf = VEXOInternal::GifState::sRuntimeZBUF;
        const uint64_t *start = DmaMgr::gpCurVifAcc->mpWrite;
        // With depth on, this is the value the glyphs write. It stays in the font for the second
        // frame, which checks it in the depth buffer.
        font->setting = 0x123456;
        FONT_drawtexta(font, "E", 20.0f, 20.0f);
        const uint64_t *end = DmaMgr::gpCurVifAcc->mpWrite;
        std::vector<uint64_t> zbufs, tests;
        for (const uint64_t *w = start; w + 1 < end; w += 2) {
            if (w[1] == VEXOInternal::GSREG_ZBUF_1) zbufs.push_back(w[0]);
            if (w[1] == VEXOInternal::GSREG_TEST_1) tests.push_back(w[0]);
        }
        ASSERT_EQ(zbufs.size(), 2u);
        // The low word, with page and format, is kept and the upper word is all ones. Bit 32 is
        // the one that masks depth writes.
        EXPECT_EQ(zbufs[0], (zbuf & 0xFFFFFFFFu) | 0xFFFFFFFF00000000ull);
        EXPECT_EQ(zbufs[1], zbuf);
        ASSERT_EQ(tests.size(), 1u);
        EXPECT_EQ(tests[0], 0x3105Au);

        // drawarray of nothing appends nothing to the open packet.
        FONTVEXO_startdraw(font);
        const int32_t words = VEXOFont::pDMA->mCount;
        FONTVEXO_drawarray(font, nullptr, 0);
        // A valid glyph with a count of 0 must add nothing either: the count decides, not the
        // pointer.
        FONTCHARBUF one{FONT_getcharacter(font, 'E'), 0, 0};
        FONTVEXO_drawarray(font, &one, 0);
        EXPECT_EQ(VEXOFont::pDMA->mCount, words);
        FONTVEXO_enddraw(font);
    });
    // Pixel (22, 21) lies inside the E drawn at (20, 20). Its depth is still the cleared 0, while
    // the picture check after it proves that the glyph was drawn.
    EXPECT_EQ(depth(22, 21), 0u);
    EXPECT_NE(picture(20, 20, 8, 8), std::vector<uint8_t>(8 * 8 * 4, 0));

    // Depth on: the glyphs write the font's depth.
    font->depth = 1;
    frame([&] { FONT_drawtexta(font, "E", 20.0f, 20.0f); });
    EXPECT_EQ(depth(22, 21) & 0xFFFFFF, 0x123456u);
}

TEST_F(FontVexoTest, TextureLivesWithTheFont) {
    FONT_destroy(font);
    EXPECT_EQ(font->driver, nullptr);
    FONT_destroy(font);  // only warned about
    EXPECT_EQ(font->driver, nullptr);
    // The same image serves again after two destroys. The font is also needed for TearDown, which
    // destroys it once more.
    font = FONT_create(image);
    EXPECT_NE(font->driver, nullptr);
    EXPECT_EQ(font->colour, 0xFFFFFFFFu);
}

}  // namespace
