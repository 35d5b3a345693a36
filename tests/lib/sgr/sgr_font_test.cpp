// Text rendered into textures with the DejaVu fonts: centring on the page,
// kerning, the empty string, pages smaller than the text, very long texts
// and files that are no fonts.
#include "lib/sgr/sgr_font.h"

#include <fstream>
#include <iterator>
#include <string>

#include "core/shape.h"
#include "lib/sgr/sgr_tex.h"
#include "tests/lib/sgr/sgrfixture.h"
#include "tools/lib/shapewriter.h"

namespace {
class SgrFont : public SgrFixture {
protected:
    void SetUp() override {
        SgrFixture::SetUp();
        SGRFONT_init();
        ASSERT_NE(gFreeTypeClassID, 0);
    }
    void TearDown() override {
        for (SGR_Font *f : fonts) SGRFONT_release(f);
        fonts.clear();
        SGRFONT_purge();
        SgrFixture::TearDown();
    }
    SGR_Font *load(const char *file) {
        std::ifstream in(std::string(QURO_DEJAVU_DIR) + "/" + file, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_FALSE(bytes.empty()) << file;
        void *at = MEM_alloc("font file", static_cast<int32_t>(bytes.size()), 0);
        std::memcpy(at, bytes.data(), bytes.size());
        files.push_back(at);
        SGR_Font *f = SGRFONT_load(at, static_cast<int32_t>(bytes.size()));
        if (f) fonts.push_back(f);
        return f;
    }
    // A 4-bit page of w x h followed by guard bytes, every byte set to fill.
    SGR_Texture page(int32_t w, int32_t h, uint8_t fill) {
        SHAPEIMAGE image;
        image.type = 1;
        image.w = static_cast<uint16_t>(w);
        image.h = static_cast<uint16_t>(h);
        image.pixels.assign(static_cast<size_t>(w / 2) * h, fill);
        std::vector<uint8_t> bytes;
        EXPECT_EQ(SHAPEWRITER_record(image, bytes), 1);
        bytes.resize(bytes.size() + GUARD, 0xAB);
        void *at = MEM_allocalign("font page", static_cast<int32_t>(bytes.size()), 16, 0, 0);
        std::memcpy(at, bytes.data(), bytes.size());
        files.push_back(at);
        SGR_Texture t{};
        t.image = static_cast<SHAPE *>(at);
        t.pageId = 0x666F6E74u;
        t.inUse = 1;
        return t;
    }
    static uint32_t nibble(const SGR_Texture &t, int32_t x, int32_t y) {
        const uint8_t b = SHAPE_pixels(t.image)[y * (t.image->w / 2) + x / 2];
        return x & 1 ? b >> 4 : b & 0xF;
    }
    static bool guardsIntact(const SGR_Texture &t) {
        const uint8_t *end = SHAPE_pixels(t.image) + (t.image->w / 2) * t.image->h;
        for (int32_t i = 0; i < GUARD; ++i)
            if (end[i] != 0xAB) return false;
        return true;
    }
    static constexpr int32_t GUARD = 64;
    std::vector<SGR_Font *> fonts;
};

TEST_F(SgrFont, TheStringIsCentredOnThePage) {
    SGR_Font *sans = load("DejaVuSans.ttf");
    ASSERT_NE(sans, nullptr);
    SGRFONT_setFontHeight(sans, 4);
    int32_t w = 0, h = 0;
    SGRFONT_getStringMetrics(sans, u"HI", &w, &h);
    ASSERT_GT(w, 0);
    ASSERT_LT(w, 64);
    ASSERT_LT(h, 32);
    SGR_Texture t = page(64, 32, 0);
    SGRFONT_renderIntoTexture(&t, sans, u"HI", 0xFFFFFFFFu);
    // Flat-topped letters on the baseline: the box's top at 32 - h - (32 - h) / 2,
    // its left edge at the even column at or below (64 - w) / 2.
    const int32_t top = 32 - h - (32 - h) / 2, left = ((64 - w) / 2) & ~1;
    int32_t minX = 64, minY = 32, maxX = -1, maxY = -1;
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 64; ++x)
            if (nibble(t, x, y)) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    EXPECT_EQ(minY, top);
    EXPECT_EQ(maxY, top + h - 1);
    EXPECT_GE(minX, left);
    EXPECT_LE(minX, left + 1);
    EXPECT_LE(maxX, left + w);
    uint32_t strongest = 0;  // the stems are fully covered somewhere
    for (int32_t x = minX; x <= maxX; ++x) strongest = std::max(strongest, nibble(t, x, (minY + maxY) / 2));
    EXPECT_EQ(strongest, 15u);
}

TEST_F(SgrFont, KerningNarrowsAVOnlyInAFaceThatHasIt) {
    struct Row {
        const char *file;
        bool narrower;
    } rows[] = {{"DejaVuSans.ttf", true}, {"DejaVuSansMono.ttf", false}};
    for (const Row &r : rows) {
        SGR_Font *f = load(r.file);
        ASSERT_NE(f, nullptr);
        int32_t a = 0, v = 0, av = 0;
        SGRFONT_getStringMetrics(f, u"A", &a, nullptr);
        SGRFONT_getStringMetrics(f, u"V", &v, nullptr);
        SGRFONT_getStringMetrics(f, u"AV", &av, nullptr);
        EXPECT_EQ(av < a + v, r.narrower) << r.file << " " << a << "+" << v << " vs " << av;
    }
}

TEST_F(SgrFont, AnEmptyStringMeasuresNothingAndLeavesTheClearedPage) {
    SGR_Font *sans = load("DejaVuSans.ttf");
    ASSERT_NE(sans, nullptr);
    int32_t w = -1, h = -1;
    SGRFONT_getStringMetrics(sans, u"", &w, &h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    SGR_Texture t = page(64, 32, 0xFF);
    SGRFONT_renderIntoTexture(&t, sans, u"", 0xFFFFFFFFu);
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 64; ++x) ASSERT_EQ(nibble(t, x, y), 0u) << x << "," << y;
}

// A font page's palette holds the text colour given as 0xAARRGGBB in the
// byte order red, green, blue (a navy shirt number stays navy), and its
// coverage as alpha 8 per sixteenth whatever the colour's own alpha: at
// most 120, under the opaque 128, so that blended text never overshoots
// its colour.
TEST_F(SgrFont, AFontPagesPaletteHoldsItsColourRedFirstAndCoverageAsAlpha) {
    for (const uint32_t colour : {0xFF153163u, 0x40153163u, 0x00153163u}) {
        SGR_Texture *t = SGRTEX_createFontTexture(nullptr, 64, 64, colour, 0);
        ASSERT_NE(t, nullptr);
        const SHAPE *clut = SHAPE_clut(t->image);
        ASSERT_NE(clut, nullptr);
        const uint8_t *entry = SHAPE_pixels(clut);
        for (int32_t k = 0; k < 16; ++k) {
            EXPECT_EQ(entry[4 * k], 0x15) << k;
            EXPECT_EQ(entry[4 * k + 1], 0x31) << k;
            EXPECT_EQ(entry[4 * k + 2], 0x63) << k;
            EXPECT_EQ(entry[4 * k + 3], 8 * k) << std::hex << colour << std::dec << " entry " << k;
        }
    }
}

TEST_F(SgrFont, TextLargerThanThePageOrLongerThanTheGlyphTableIsCut) {
    SGR_Font *sans = load("DejaVuSans.ttf");
    ASSERT_NE(sans, nullptr);
    // 16 points on a 16 x 8 page: glyph pixels beyond every edge are dropped.
    SGR_Texture small = page(16, 8, 0);
    SGRFONT_renderIntoTexture(&small, sans, u"WgW", 0xFFFFFFFFu);
    EXPECT_TRUE(guardsIntact(small));
    // 600 characters: placed up to the table's 512, with a warning.
    SGRFONT_setFontHeight(sans, 1);
    const std::u16string many(600, u'i');
    int32_t w600 = 0, w512 = 0;
    SGRD_clearconsole();
    SGRFONT_getStringMetrics(sans, many.c_str(), &w600, nullptr);
    EXPECT_TRUE(warned("warning: SGRFONT"));
    SGRFONT_getStringMetrics(sans, many.substr(0, 512).c_str(), &w512, nullptr);
    EXPECT_EQ(w600, w512);
    SGR_Texture t = page(64, 32, 0);
    SGRFONT_renderIntoTexture(&t, sans, many.c_str(), 0xFFFFFFFFu);
    EXPECT_TRUE(guardsIntact(t));
}

TEST_F(SgrFont, AFileThatIsNoFontGivesNoFont) {
    static const uint8_t junk[64] = {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'};
    SGRD_clearconsole();
    EXPECT_EQ(SGRFONT_load(junk, sizeof junk), nullptr);
    EXPECT_EQ(SGRFONT_load(nullptr, 0), nullptr);
    EXPECT_TRUE(warned("warning: SGRFONT_load"));
}
}  // namespace
