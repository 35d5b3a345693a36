/*
 * Builds fonts from descriptions and checks the resulting byte images, both directly and through
 * the FONT functions that read them. The shipped descriptions are compared first with the
 * compiled-in image and then with each other, glyph by glyph. After that a minimal description is
 * spoiled in one way at a time to show what the builder refuses, and the same kinds of values are
 * shown to fit once wide records are chosen.
 */
#include "tools/lib/fontwriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "core/font.h"
#include "core/shape.h"

namespace {

TEST(FontWriter, StandardFontIsTheCompiledImage) {
    std::vector<uint8_t> out;
    ASSERT_EQ(FONTWRITER_build(FONTWRITER_standard(), out), 1);
    // This has to stop the test on a mismatch, because the memcmp below reads out.size() bytes
    // from FONTstandfile and a longer result would run past its end.
    ASSERT_EQ(out.size(), sizeof FONTstandfile);
    EXPECT_EQ(std::memcmp(out.data(), FONTstandfile, out.size()), 0);

    // The picture holds each glyph in its cell: 'T' has its top bar lit.
    const FONT *f = reinterpret_cast<const FONT *>(FONTstandfile);
    // The picture field is a byte offset from the start of the font, and the pixels follow
    // directly after the SHAPE header found there.
    const SHAPE *pic = reinterpret_cast<const SHAPE *>(FONTstandfile + f->picture);
    EXPECT_EQ(pic->type, SHAPE_TYPE4);
    EXPECT_EQ(pic->w, 128);
    EXPECT_EQ(pic->h, 56);
    const FONTCHAR *t = FONT_getcharacter(f, 'T');
    ASSERT_NE(t, nullptr);
    auto lit = [&](int32_t x, int32_t y) {
        const uint8_t *p = reinterpret_cast<const uint8_t *>(pic + 1);
        // Two pixels share a byte, the even x in the low four bits. For x = 3, y = 1 the index is
        // (128 + 3) / 2 = 65 and the shift is 4, so the high half of byte 65 is read.
        return (p[(y * 128 + x) / 2] >> ((x & 1) * 4) & 15) == 1;
    };
    for (int32_t x = 1; x <= 5; x++) EXPECT_TRUE(lit(t->u + x, t->v)) << x;
    EXPECT_FALSE(lit(t->u, t->v));
    EXPECT_FALSE(lit(t->u + 1, t->v + 1));
    const FONTCHAR *space = FONT_getcharacter(f, ' ');
    for (int32_t y = 0; y < 8; y++)
        for (int32_t x = 0; x < 8; x++) EXPECT_FALSE(lit(space->u + x, space->v + y));
}

// The menus' font measures a line as tall as it stands (two clear rows under
// the letters), as wide as the standard font, and draws the same letters.
TEST(FontWriter, MenuFontLinesMeasureTheirHeight) {
    std::vector<uint8_t> standard, menu;
    ASSERT_EQ(FONTWRITER_build(FONTWRITER_standard(), standard), 1);
    ASSERT_EQ(FONTWRITER_build(FONTWRITER_menu(), menu), 1);
    ASSERT_EQ(FONT_validate(menu.data(), static_cast<int32_t>(menu.size())), 1);
    FONT *s = FONT_create(standard.data()), *m = FONT_create(menu.data());
    const char *text = "Checking gy";
    float sw = 0, sh = 0, mw = 0, mh = 0;
    FONT_getrecta(s, text, nullptr, nullptr, &sw, &sh);
    FONT_getrecta(m, text, nullptr, nullptr, &mw, &mh);
    EXPECT_EQ(mw, sw);
    EXPECT_EQ(sh, 8.0f);
    EXPECT_EQ(mh, 10.0f);
    auto pixel = [](const FONT *f, int32_t x, int32_t y) {
        const SHAPE *pic = reinterpret_cast<const SHAPE *>(reinterpret_cast<const uint8_t *>(f) + f->picture);
        const uint8_t *p = reinterpret_cast<const uint8_t *>(pic + 1);
        // The row length comes from the picture itself, so one lambda serves both fonts even if
        // their pictures differ in width.
        return p[(y * pic->w + x) / 2] >> ((x & 1) * 4) & 15;
    };
    for (uint32_t code = 0x20; code <= 0x8E; ++code) {
        const FONTCHAR *a = FONT_getcharacter(s, code), *b = FONT_getcharacter(m, code);
        ASSERT_TRUE(a && b) << code;
        ASSERT_EQ(b->h, 10) << code;
        // Rows 0 to 7 must equal the standard glyph; rows 8 and 9 exist only in the menu font's
        // cell and must be 0.
        for (int32_t y = 0; y < 10; ++y)
            for (int32_t x = 0; x < 8; ++x)
                ASSERT_EQ(pixel(m, b->u + x, b->v + y), y < 8 ? pixel(s, a->u + x, a->v + y) : 0)
                    << code << " " << x << "," << y;
    }
    FONT_destroy(m);
    FONT_destroy(s);
}

TEST(FontWriter, RefusesWhatTheFormatCannotHold) {
    // The smallest description that builds: one 32-bit pixel (four bytes) and two glyphs in
    // ascending code order.
    auto base = [] {
        FONTDESC s;
        s.picture.name = "p";
        s.picture.type = SHAPE_TYPE32;
        s.picture.w = s.picture.h = 1;
        s.picture.pixels.assign(4, 0);
        FONTGLYPHDESC a, b;
        a.code = 'a';
        b.code = 'b';
        s.glyphs = {a, b};
        return s;
    };
    struct Case {
        const char *what;
        std::function<void(FONTDESC &)> spoil;
    };
    const Case cases[] = {
        {"tag", [](FONTDESC &s) { s.tag = "FNT"; }},
        {"order", [](FONTDESC &s) { s.glyphs[1].code = 'a'; }},
        {"advance", [](FONTDESC &s) { s.glyphs[0].advance = 128; }},
        {"kerning above 255", [](FONTDESC &s) {
             s.glyphs[1].code = 0x100;
             s.glyphs[1].kerns = {{'a', 1}};
         }},
        {"pairs of a glyph", [](FONTDESC &s) { s.glyphs[0].kerns.assign(256, FONTKERNDESC{'b', 1}); }},
        {"picture", [](FONTDESC &s) { s.picture.name = "toolong"; s.picture.chain.push_back({}); }},
        {"size", [](FONTDESC &s) { s.size = 190; }},
    };
    std::vector<uint8_t> out;
    // The unspoiled base must build, otherwise the refusals below would prove nothing about the
    // single change each case makes.
    ASSERT_EQ(FONTWRITER_build(base(), out), 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FONTDESC s = base();
        c.spoil(s);
        // Filled beforehand so that an empty vector afterwards shows that a failed build clears
        // old output.
        out.assign(3, 1);
        EXPECT_EQ(FONTWRITER_build(s, out), 0);
        EXPECT_TRUE(out.empty());
    }
    // A wide advance and a code above 255 with pairs fit 16-byte records.
    FONTDESC s = base();
    s.wide = true;
    s.glyphs[0].advance = 300;
    s.glyphs[1].code = 0x100;
    s.glyphs[1].kerns = {{'a', -1}};
    ASSERT_EQ(FONTWRITER_build(s, out), 1);
    FONT *f = reinterpret_cast<FONT *>(out.data());
    EXPECT_EQ(FONT_validate(out.data(), static_cast<int32_t>(out.size())), 1);
    // Wide records have their own layout, so the returned pointer must be cast before its advance
    // is read.
    EXPECT_EQ(reinterpret_cast<const FONTCHARWIDE *>(FONT_getcharacter(f, 'a'))->advance, 300);
    EXPECT_EQ(FONT_getkern(f, FONT_getcharacter(f, 0x100), 'a'), -1);
}

}  // namespace
