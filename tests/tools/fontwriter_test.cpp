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
    ASSERT_EQ(out.size(), sizeof FONTstandfile);
    EXPECT_EQ(std::memcmp(out.data(), FONTstandfile, out.size()), 0);

    // The picture holds each glyph in its cell: 'T' has its top bar lit.
    const FONT *f = reinterpret_cast<const FONT *>(FONTstandfile);
    const SHAPE *pic = reinterpret_cast<const SHAPE *>(FONTstandfile + f->picture);
    EXPECT_EQ(pic->type, SHAPE_TYPE4);
    EXPECT_EQ(pic->w, 128);
    EXPECT_EQ(pic->h, 56);
    const FONTCHAR *t = FONT_getcharacter(f, 'T');
    ASSERT_NE(t, nullptr);
    auto lit = [&](int32_t x, int32_t y) {
        const uint8_t *p = reinterpret_cast<const uint8_t *>(pic + 1);
        return (p[(y * 128 + x) / 2] >> ((x & 1) * 4) & 15) == 1;
    };
    for (int32_t x = 1; x <= 5; x++) EXPECT_TRUE(lit(t->u + x, t->v)) << x;
    EXPECT_FALSE(lit(t->u, t->v));
    EXPECT_FALSE(lit(t->u + 1, t->v + 1));
    const FONTCHAR *space = FONT_getcharacter(f, ' ');
    for (int32_t y = 0; y < 8; y++)
        for (int32_t x = 0; x < 8; x++) EXPECT_FALSE(lit(space->u + x, space->v + y));
}

TEST(FontWriter, RefusesWhatTheFormatCannotHold) {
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
    ASSERT_EQ(FONTWRITER_build(base(), out), 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FONTDESC s = base();
        c.spoil(s);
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
    EXPECT_EQ(reinterpret_cast<const FONTCHARWIDE *>(FONT_getcharacter(f, 'a'))->advance, 300);
    EXPECT_EQ(FONT_getkern(f, FONT_getcharacter(f, 0x100), 'a'), -1);
}

}  // namespace
