#include "ps2/src/debug/debugfont.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/dmac/dmac.h"
#include "platform/gs/gsmem.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/gstest.h"
#include "platform/gs/vif1/vif1.h"
#include "platform/memory/eemap.h"
#include "tests/support/kernelenv.h"

namespace {

// The sprites of the VIF1 packets sent: colour and the two corners.
struct Sprite {
    uint32_t rgba[4];
    uint32_t x0, y0, z, x1, y1;
};
std::vector<Sprite> sprites;
int32_t packets = 0;

void sink(int32_t channel, uint32_t, uint32_t madr, uint32_t qwc, uint32_t) {
    ASSERT_EQ(channel, DMAC_VIF1);
    const uint32_t *q = static_cast<const uint32_t *>(EEMAP_ptr(madr));
    ASSERT_EQ(q[3], 0x50000000u | (qwc - 1));  // DIRECT with the quadwords that follow
    const uint32_t count = q[4] & 0x7FFF;
    ASSERT_EQ(qwc, 2 + 3 * count);
    packets++;
    for (uint32_t i = 0; i < count; i++) {
        const uint32_t *p = q + 8 + 12 * i;
        sprites.push_back(Sprite{{p[0], p[1], p[2], p[3]}, p[4], p[5], p[6], p[8], p[9]});
    }
}

class DebugFont : public testing::Test {
protected:
    void SetUp() override {
        KERNELENV_start();
        DMAC_install();
        DMAC_reset();
        DMAC_setsink(sink);
        sprites.clear();
        packets = 0;
        DEBUGFONT_setVisible(1);
    }
    void TearDown() override { DMAC_reset(); }
    static int32_t lit(char c) {
        int32_t n = 0;
        for (uint8_t p : ramfont[c - DEBUGFONT_FIRST]) n += p;
        return n;
    }
};

TEST_F(DebugFont, PixelsBecomeSpritesAtPrimitiveCoordinates) {
    DEBUGFONT_drawText(0, 10, 20, 0x80FF2010u, "T");
    ASSERT_EQ(static_cast<int32_t>(sprites.size()), lit('T'));
    // The first lit pixel of 'T' is its top-left corner, scale 2.
    const Sprite &s = sprites[0];
    EXPECT_EQ(s.x0, 10u * 16 + 27648);
    EXPECT_EQ(s.y0, 20u * 16 + 29184);
    EXPECT_EQ(s.x1, 12u * 16 + 27648);
    EXPECT_EQ(s.y1, 22u * 16 + 29184);
    EXPECT_EQ(s.z, 65535u);
    const uint32_t rgba[4] = {0xFF, 0x20, 0x10, 0x80};
    EXPECT_EQ(std::memcmp(s.rgba, rgba, sizeof rgba), 0);

    // Lower case draws as upper case, an unknown character as '.', a blank
    // only moves on; each character advances 7 x scale.
    struct Case {
        const char *text;
        int32_t sprites;
    };
    const Case cases[] = {{"t", lit('T')}, {"~", lit('.')}, {"A B", lit('A') + lit('B')}, {"", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        sprites.clear();
        DEBUGFONT_drawTextRGB(0, 0, 5, 1, 2, 3, 0, "%s", c.text);
        EXPECT_EQ(static_cast<int32_t>(sprites.size()), c.sprites);
    }
    sprites.clear();
    DEBUGFONT_drawTextRGB(100, 0, 5, 1, 2, 3, 2, "A B");  // scale 3
    EXPECT_GE(sprites.back().x0, (100u + 14 * 3) * 16 + 27648);  // B is two advances on
    EXPECT_EQ(sprites[0].rgba[3], 255u);
    EXPECT_EQ(DEBUGFONT_textpixels("abc"), 42);
}

TEST_F(DebugFont, HiddenTextAndLongTexts) {
    DEBUGFONT_setVisible(0);
    DEBUGFONT_drawText(0, 0, 0, 0xFFFFFFFFu, "HIDDEN");
    EXPECT_EQ(packets, 0);
    DEBUGFONT_setVisible(1);
    // Many lit pixels go out in several packets.
    std::string many(40, '#');
    DEBUGFONT_drawText(0, 0, 0, 0xFFFFFFFFu, "%s", many.c_str());
    EXPECT_EQ(static_cast<int32_t>(sprites.size()), 40 * lit('#'));
    EXPECT_GT(packets, 1);
    std::string longer(1000, 'I');
    sprites.clear();
    DEBUGFONT_drawText(0, 0, 0, 0xFFFFFFFFu, "%s", longer.c_str());
    EXPECT_EQ(static_cast<int32_t>(sprites.size()), (DEBUGFONT_TEXTBYTES - 1) * lit('I'));
}

// End to end: the DIRECT packets pass VIF1 and the GIF, and the GS draws
// each lit glyph cell as a 2 x 2 square at the text's window position, on
// the 640 x 448 frame with its offsets.
TEST(DebugFontDrawn, TextLandsAsLitPixels) {
    KERNELENV_start();
    DMAC_install();
    DMAC_reset();
    GS_install();
    GS_reset();
    GSMEM_clear();
    VIF1_reset();
    GS_writereg(GSREG_FRAME_1, 10ull << 16);  // page 0, 640 wide, PSMCT32
    GS_writereg(GSREG_XYOFFSET_1, 27648 | 29184ull << 32);
    GS_writereg(GSREG_SCISSOR_1, 639ull << 16 | 447ull << 48);
    DEBUGFONT_drawText(0, 10, 20, 0x80FF2010u, "T4");
    const uint32_t colour = 0x801020FFu;  // A, B, G, R
    for (int32_t glyph = 0; glyph < 2; glyph++) {
        const uint8_t *cells = ramfont[(glyph == 0 ? 'T' : '4') - DEBUGFONT_FIRST];
        const int32_t left = 10 + glyph * DEBUGFONT_ADVANCE * 2;
        for (int32_t y = 18; y < 20 + DEBUGFONT_HEIGHT * 2 + 2; y++) {
            for (int32_t x = left - 2; x < left + DEBUGFONT_ADVANCE * 2; x++) {
                const int32_t col = (x - left) / 2, row = (y - 20) / 2;
                const bool lit = x >= left && y >= 20 && col < DEBUGFONT_WIDTH && row < DEBUGFONT_HEIGHT &&
                                 cells[row * DEBUGFONT_WIDTH + col];
                ASSERT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 0, 10, static_cast<uint32_t>(x), static_cast<uint32_t>(y)),
                          lit ? colour : 0u)
                    << glyph << ": " << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(VIF1_error(), 0) << VIF1_message();
    EXPECT_EQ(GS_error(), 0) << GS_message();
    GS_reset();
    GSMEM_clear();
}

}  // namespace
