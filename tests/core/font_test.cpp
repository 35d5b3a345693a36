#include "core/font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/kova.h"
#include "tools/lib/fontwriter.h"

namespace {

// What a recording driver saw.
struct Event {
    char kind;  // 'd' draw, 's' start, 'e' end, 'a' drawarray, 'b' build
    uint32_t code;
    float x, y;
    int32_t count, first;
};
std::vector<Event> events;
std::vector<std::vector<FONTCHARBUF>> batches;

void recDraw(FONT *, const FONTCHAR *g, float x, float y) { events.push_back({'d', g->code, x, y, 0, 0}); }
void recStart(FONT *) { events.push_back({'s', 0, 0, 0, 0, 0}); }
void recEnd(FONT *) { events.push_back({'e', 0, 0, 0, 0, 0}); }
void recArray(FONT *, FONTCHARBUF *b, int32_t n) {
    events.push_back({'a', 0, 0, 0, n, 0});
    batches.emplace_back(b, b + n);
}
void recBuild(FONT *, FONTCHARBUF *b, int32_t n, void *, int32_t first) {
    events.push_back({'b', 0, 0, 0, n, first});
    batches.emplace_back(b, b + n);
}
int32_t recSize(int32_t n) { return 1000 + n; }

FONTDRIVER recorder = {recDraw, recStart, recEnd, nullptr, nullptr};

// A small font: glyphs for 'A', 'V', 'b', 0x100 and optionally 127, each
// 6 wide advancing 7, with kerning pairs.
std::vector<uint8_t> smallFont(bool wide, bool replacement, float hscale = 1.0f) {
    FONTDESC s;
    s.wide = wide;
    s.lineA = 9;
    s.lineB = 3;
    s.height = 11;
    s.hscale = hscale;
    s.vscale = 1.5f;
    s.picture.name = "pic";
    s.picture.type = 0x05;
    s.picture.w = 1;
    s.picture.h = 1;
    s.picture.pixels.assign(4, 0);
    auto glyph = [](uint16_t code, std::vector<FONTKERNDESC> kerns = {}) {
        FONTGLYPHDESC g;
        g.code = code;
        g.w = 6;
        g.h = 9;
        g.advance = 7;
        g.xoff = 1;
        g.yoff = -2;
        g.kerns = kerns;
        return g;
    };
    s.glyphs = {glyph('A', {{'V', -2}}), glyph('V', {{'A', -3}, {'b', 2}}), glyph('b')};
    if (replacement) s.glyphs.push_back(glyph(127));
    // The 12-byte records' shared list cannot name a code above 255.
    s.glyphs.push_back(wide ? glyph(0x100, {{'A', 4}}) : glyph(0x100));
    std::vector<uint8_t> out;
    EXPECT_EQ(FONTWRITER_build(s, out), 1);
    return out;
}

FONT *asFont(std::vector<uint8_t> &image) { return reinterpret_cast<FONT *>(image.data()); }

class Font : public testing::Test {
protected:
    void SetUp() override {
        events.clear();
        batches.clear();
        FONT_installdriver(&recorder);
        FONTDRIVEREXT none{28, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
        FONT_installdriverextensions(&none);
        std::memcpy(standard, FONTstandfile, sizeof standard);
        stand = reinterpret_cast<FONT *>(standard);
    }
    void TearDown() override {
        FONT_installdriver(&FONTnulldriver);
        FONTDRIVEREXT none{28, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
        FONT_installdriverextensions(&none);
    }
    std::string drawn() const {
        std::string s;
        for (const Event &e : events) {
            if (e.kind == 'd') s += static_cast<char>(e.code < 128 ? e.code : '#');
            else s += e.kind == 's' ? '<' : e.kind == 'e' ? '>' : '?';
        }
        return s;
    }
    alignas(16) uint8_t standard[sizeof FONTstandfile];
    FONT *stand = nullptr;
};

TEST_F(Font, StandardFontLaysOutLinesAndGlyphs) {
    EXPECT_EQ(std::memcmp(stand->tag, "FNTS", 4), 0);
    EXPECT_EQ(stand->count, 111);
    EXPECT_EQ(FONT_getheight(stand), 10);
    EXPECT_EQ(FONT_validate(standard, sizeof standard), 1);

    FONT_drawtexta(stand, "AB\nC", 20.0f, 30.0f);
    ASSERT_EQ(drawn(), "<ABC>");
    EXPECT_EQ(events[1].x, 20.0f);
    EXPECT_EQ(events[2].x, 28.0f);
    EXPECT_EQ(events[3].x, 20.0f);
    EXPECT_EQ(events[3].y, 40.0f);
    EXPECT_EQ(events[1].y, 30.0f);

    // Start and end come with an empty string too; 16-bit text the same way.
    events.clear();
    FONT_drawtexta(stand, "", 0, 0);
    EXPECT_EQ(drawn(), "<>");
    events.clear();
    FONT_drawtexta(stand, "\x8e", 0, 0);  // 8-bit codes above 127 are not negative
    EXPECT_EQ(drawn(), "<#>");
    events.clear();
    const uint16_t wide[] = {'x', 0x8E, 0x8F, 'y', 0};  // 0x8F has no glyph: the box
    FONT_drawtextw(stand, wide, 0, 0);
    EXPECT_EQ(drawn(), "<x#\x7fy>");
    EXPECT_EQ(events[4].x, 24.0f);
    events.clear();
    FONT_drawtextfa(stand, "%d-%s", 1.0f, 2.0f, 42, "ok");
    EXPECT_EQ(drawn(), "<42-ok>");
}

TEST_F(Font, FallbacksAndKerning) {
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "16-byte records" : "12-byte records");
        std::vector<uint8_t> image = smallFont(wide, true);
        FONT *f = asFont(image);
        ASSERT_EQ(FONT_validate(image.data(), static_cast<int32_t>(image.size())), 1);
        // 'a' draws as 'A', 'B' as 'b', '?' as the box; the kerning of a
        // glyph looks at the character before it.
        EXPECT_EQ(FONT_getkern(f, FONT_getcharacter(f, 'V'), 'A'), -3);
        EXPECT_EQ(FONT_getkern(f, FONT_getcharacter(f, 'V'), 'b'), 2);
        EXPECT_EQ(FONT_getkern(f, FONT_getcharacter(f, 'A'), 'V'), -2);
        EXPECT_EQ(FONT_getkern(f, FONT_getcharacter(f, 'A'), 'b'), 0);
        EXPECT_EQ(FONT_getkern(f, FONT_getcharacter(f, 'b'), 'V'), 0);
        if (wide) {
            EXPECT_EQ(FONT_getkern(f, FONT_getcharacter(f, 0x100), 'A'), 4);
        }

        events.clear();
        FONT_drawtexta(f, "aVB?", 0, 0);
        ASSERT_EQ(drawn(), "<AVb\x7f>");
        // The previous character is the one in the text ('a', not 'A'): no
        // pair moves V.
        const float xs[] = {0, 7, 14, 21};
        for (int32_t i = 0; i < 4; i++) EXPECT_EQ(events[1 + i].x, xs[i]) << i;

        // A skipped character keeps the previous one for kerning.
        std::vector<uint8_t> bare = smallFont(wide, false);
        events.clear();
        FONT_drawtexta(asFont(bare), "A\x01V", 0, 0);
        ASSERT_EQ(drawn(), "<AV>");
        EXPECT_EQ(events[2].x, 4.0f);
        // A newline without a glyph 10: back to the start, trunc(12 x 1.5) lower.
        events.clear();
        FONT_drawtexta(asFont(bare), "A\nb", 5, 1);
        ASSERT_EQ(drawn(), "<Ab>");
        EXPECT_EQ(events[2].x, 5.0f);
        EXPECT_EQ(events[2].y, 19.0f);
    }
}

TEST_F(Font, MeasuringStrings) {
    std::vector<uint8_t> image = smallFont(false, false, 2.0f);
    FONT *f = asFont(image);
    struct Case {
        const char *text;
        float x, y, w, h;
    };
    // A cell spans x from the pen + (kern + 1) x 2, 12 wide, and y from
    // -2 x 1.5, 9 x 1.5 high; a line is trunc(12 x 1.5) lower.
    const Case cases[] = {
        {"", 0, 0, 0, 0},
        {"\x01\x02", 0, 0, 0, 0},  // nothing drawn
        {"A", 2, -3, 12, 13.5f},
        {"AV", 2, -3, 20, 13.5f},  // V's cell from 14 + (-3 + 1) x 2 to 22
        {"A\nA", 2, -3, 12, 18 + 13.5f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        float x = -1, y = -1, w = -1, h = -1;
        FONT_getrecta(f, c.text, &x, &y, &w, &h);
        EXPECT_FLOAT_EQ(x, c.x);
        EXPECT_FLOAT_EQ(y, c.y);
        EXPECT_FLOAT_EQ(w, c.w);
        EXPECT_FLOAT_EQ(h, c.h);
    }
    FONT_getrecta(f, "A", nullptr, nullptr, nullptr, nullptr);  // outputs may be null
    EXPECT_TRUE(events.empty());  // measuring calls no driver

    float w = 0;
    FONT_getrecta(stand, "Hello", nullptr, nullptr, &w, nullptr);
    EXPECT_EQ(w, 40.0f);
    const uint16_t wide[] = {'H', 'i', 0};
    FONT_getrectw(stand, wide, nullptr, nullptr, &w, nullptr);
    EXPECT_EQ(w, 16.0f);
}

TEST_F(Font, BatchesAndDisplayLists) {
    FONTDRIVEREXT ext{28, recArray, recSize, recBuild, nullptr, nullptr, nullptr};
    FONT_installdriverextensions(&ext);
    std::string text(300, 'x');
    FONT_drawtexta(stand, text.c_str(), 0, 0);
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].kind, 's');
    EXPECT_EQ(events[1].count, 128);
    EXPECT_EQ(events[2].count, 128);
    EXPECT_EQ(events[3].count, 44);
    EXPECT_EQ(events[4].kind, 'e');
    EXPECT_EQ(batches[2][43].x, 299 * 8.0f);
    EXPECT_EQ(batches[1][0].glyph, FONT_getcharacter(stand, 'x'));

    events.clear();
    char list[64];
    FONTDL_builda(stand, list, text.c_str());
    ASSERT_EQ(events.size(), 5u);
    const int32_t first[] = {1, 0, 0};
    for (int32_t i = 0; i < 3; i++) {
        EXPECT_EQ(events[1 + i].kind, 'b');
        EXPECT_EQ(events[1 + i].first, first[i]);
    }
    EXPECT_EQ(FONTDL_getsizea("abc"), 1003);
    const uint16_t w[] = {'a', 'b', 0};
    EXPECT_EQ(FONTDL_getsizew(w), 1002);

    // Without drawarray every glyph is drawn at once, display list or not.
    FONTDRIVEREXT buildOnly{28, nullptr, recSize, recBuild, nullptr, nullptr, nullptr};
    FONT_installdriverextensions(&buildOnly);
    events.clear();
    FONTDL_builda(stand, list, "ab");
    EXPECT_EQ(drawn(), "<ab>");
}

TEST_F(Font, DriversAndExtensionTables) {
    // The null driver draws nothing and creation hands the image back.
    FONT_installdriver(&FONTnulldriver);
    EXPECT_EQ(FONT_create(standard), stand);
    FONT_drawtexta(stand, "abc", 0, 0);
    EXPECT_TRUE(events.empty());

    // An extension table claiming more than the library's 28 bytes: only
    // those are copied; a shorter one leaves the later hooks null.
    struct Larger {
        FONTDRIVEREXT ext;
        uint8_t beyond[64];
    } larger{{1000, recArray, recSize, recBuild, nullptr, nullptr, nullptr}, {}};
    FONT_installdriverextensions(&larger.ext);
    EXPECT_EQ(FONTcurrentdriverext.size, 28);
    EXPECT_EQ(FONTcurrentdriverext.build, recBuild);
    FONTDRIVEREXT shorter{12, recArray, recSize, recBuild, nullptr, nullptr, nullptr};
    FONT_installdriverextensions(&shorter);
    EXPECT_EQ(FONTcurrentdriverext.getsize, recSize);
    EXPECT_EQ(FONTcurrentdriverext.build, nullptr);
}

TEST(FontCase, SwitchcaseOfLatin1) {
    const uint32_t cases[][2] = {{'A', 'a'}, {'z', 'Z'}, {0xC0, 0xE0}, {0xD6, 0xF6}, {0xD7, 0}, {0xF7, 0},
                                 {0xDE, 0xFE}, {0xFE, 0xDE}, {0xDF, 0}, {0xFF, 0}, {'1', 0}, {0x100, 0}};
    for (const auto &c : cases) EXPECT_EQ(FONT_switchcase(c[0]), c[1]) << c[0];
}

TEST(FontLookup, BinarySearchOverSortedRecords) {
    uint16_t codes[7][2] = {{3}, {9}, {20}, {21}, {40}, {41}, {300}};  // 4-byte records
    for (auto &c : codes) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(FONT_bsearch(c[0], codes, 7, 4), c);
    }
    for (uint32_t missing : {0u, 4u, 22u, 299u, 301u}) EXPECT_EQ(FONT_bsearch(missing, codes, 7, 4), nullptr);
    EXPECT_EQ(FONT_bsearch(3, codes, 0, 4), nullptr);
}

TEST(FontImage, ValidationRefusesTablesOutsideTheImage) {
    std::vector<uint8_t> good = smallFont(true, true);
    const int32_t n = static_cast<int32_t>(good.size());
    ASSERT_EQ(FONT_validate(good.data(), n), 1);
    EXPECT_EQ(FONT_validate(good.data(), n - 1), 0);  // size field beyond the bytes
    EXPECT_EQ(FONT_validate(good.data(), 100), 0);
    FONT *h = asFont(good);
    const size_t pairsAt = h->kerning, firstGlyph = h->glyphs;
    auto put32 = [](std::vector<uint8_t> &b, size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); };
    struct Case {
        const char *what;
        std::function<void(std::vector<uint8_t> &)> spoil;
    };
    const Case cases[] = {
        {"glyph count", [&](std::vector<uint8_t> &b) { b[10] = b[11] = 0xFF; }},
        {"glyph table", [&](std::vector<uint8_t> &b) { put32(b, 20, 0x7FFFFFF0); }},
        {"kerning table", [&](std::vector<uint8_t> &b) { put32(b, 24, static_cast<uint32_t>(n)); }},
        {"pair count", [&](std::vector<uint8_t> &b) { put32(b, pairsAt, 0x40000000); }},
        {"picture", [&](std::vector<uint8_t> &b) { put32(b, 28, static_cast<uint32_t>(n - 8)); }},
        // 'A' has one pair; a run from index 4 passes the table's 4 pairs.
        {"kerning run", [&](std::vector<uint8_t> &b) { b[firstGlyph + 12] = 4; }},
        // Scales that would carry a line step out of range (or are not numbers).
        {"horizontal scale", [&](std::vector<uint8_t> &b) { put32(b, 56, 0x7FC00000); }},   // NaN
        {"vertical scale", [&](std::vector<uint8_t> &b) { put32(b, 60, 0x60A10000); }},     // 9.3e19
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bad = good;
        c.spoil(bad);
        EXPECT_EQ(FONT_validate(bad.data(), n), 0);
    }
    // Used anyway, a run outside the table gives no kerning.
    std::vector<uint8_t> bad = good;
    cases[5].spoil(bad);
    FONT *f = asFont(bad);
    EXPECT_EQ(FONT_getkern(f, FONT_getcharacter(f, 'A'), 'V'), 0);
}

TEST(FontStandard, InitOnceAndRestoreThroughTheExitList) {
    ASSERT_EQ(FONTstand, nullptr);
    FONT_init();
    FONT *made = FONTstand;
    ASSERT_NE(made, nullptr);
    FONT_init();
    EXPECT_EQ(FONTstand, made);
    int32_t listed = 0;
    for (EXITFN fn : exitfunctions) listed += fn == FONT_restore;
    EXPECT_EQ(listed, 1);
    FONT_restore();
    EXPECT_EQ(FONTstand, nullptr);
    for (EXITFN fn : exitfunctions) EXPECT_NE(fn, FONT_restore);
    FONT_restore();  // nothing left to do
}

}  // namespace
