// Texture pages built from shape files: compositing at the sub-images'
// places (cut to the page), copied and in-place single images, mipmap
// levels, sharing by sub-image keys, updates, deletion with compaction and
// rebinding, the limits, the comment reader, and a page on the screen.
#include <cstdlib>
#include <string>

#include "core/shape.h"
#include "lib/sgr/sgr_da.h"
#include "lib/sgr/sgr_im.h"
#include "lib/sgr/sgr_tex.h"
#include "platform/gs/display/display.h"
#include "tests/lib/sgr/sgrfixture.h"
#include "tools/lib/shapewriter.h"

namespace {

uint32_t fourcc(const char *s) {
    return static_cast<uint32_t>(s[0]) << 24 | static_cast<uint32_t>(s[1]) << 16 | static_cast<uint32_t>(s[2]) << 8 |
           static_cast<uint32_t>(s[3]);
}

// A sub-image: name, pixel type, size, place on the page and a fill rule.
struct Sub {
    std::string name;
    uint8_t type;
    uint16_t w, h;
    int32_t x, y;
    SHAPETXLY layout;
    uint32_t seed = 1;
    bool palette = false;
    std::vector<uint8_t> hotspots = {};
};

int32_t bitsOf(uint8_t type) { return type == 1 ? 4 : type == 2 ? 8 : type == 3 ? 16 : 32; }

// Pixel bytes of a sub-image: a pattern that differs per pixel and seed.
std::vector<uint8_t> pattern(const Sub &s) {
    const size_t bytes = (static_cast<size_t>(s.w) * bitsOf(s.type) + 7) / 8 * s.h;
    std::vector<uint8_t> p(bytes);
    for (size_t i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(i * 7 + s.seed * 31 + (i >> 5));
    return p;
}

SHAPEIMAGE shapeOf(const Sub &s) {
    SHAPEIMAGE image;
    image.name = s.name;
    image.type = s.type;
    image.w = s.w;
    image.h = s.h;
    image.flags = SHAPEWRITER_place(s.x, s.y);
    image.pixels = pattern(s);
    if (s.palette) {
        SHAPEATTACHMENT clut;
        clut.type = SHAPE_CLUT32;
        clut.w = s.type == 1 ? 16 : 256;
        for (int32_t i = 0; i < clut.w; ++i)
            for (uint8_t b : {static_cast<uint8_t>(i * 3), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i ^ 0x5A),
                              uint8_t{0x80}})
                clut.data.push_back(b);
        image.chain.push_back(clut);
    }
    if (!s.layout.page.empty()) image.chain.push_back(SHAPEWRITER_txly(s.layout));
    if (!s.hotspots.empty()) {
        SHAPEATTACHMENT spots;
        spots.type = '|';
        spots.data = s.hotspots;
        image.chain.push_back(spots);
    }
    return image;
}

// A page composed independently: each sub-image's pixels at its place,
// whatever lies outside the page cut off.
std::vector<uint8_t> compose(int32_t w, int32_t h, uint8_t type, const std::vector<Sub> &subs) {
    const int32_t bits = bitsOf(type), row = (w * bits + 7) / 8;
    std::vector<uint8_t> page(static_cast<size_t>(row) * h, 0);
    for (const Sub &s : subs) {
        const std::vector<uint8_t> p = pattern(s);
        const int32_t subRow = (s.w * bits + 7) / 8;
        for (int32_t y = 0; y < s.h; ++y)
            for (int32_t x = 0; x < s.w; ++x) {
                const int32_t px = s.x + x, py = s.y + y;
                if (px >= w || py >= h) continue;
                if (bits == 4) {
                    const uint8_t v = (p[y * subRow + x / 2] >> (4 * (x & 1))) & 0xF;
                    uint8_t &d = page[py * row + px / 2];
                    d = static_cast<uint8_t>((d & ~(0xF << (4 * (px & 1)))) | v << (4 * (px & 1)));
                } else {
                    std::memcpy(&page[py * row + px * bits / 8], &p[y * subRow + x * bits / 8], bits / 8);
                }
            }
    }
    return page;
}

class SgrTexBuild : public SgrFixture {
protected:
    // The shape file of the sub-images in console memory.
    void *shapes(const std::vector<Sub> &subs) {
        SHAPEFILEDESC desc;
        for (const Sub &s : subs) desc.shapes.push_back(shapeOf(s));
        std::vector<uint8_t> bytes;
        EXPECT_EQ(SHAPEWRITER_build(desc, bytes), 1);
        void *at = MEM_allocalign("tex test file", static_cast<int32_t>(bytes.size()), 16, 0, 0);
        std::memcpy(at, bytes.data(), bytes.size());
        files.push_back(at);
        return at;
    }
    SGR_TexObj *create(const char *name, std::vector<void *> list) {
        return SGRTEX_createObject(name, static_cast<int32_t>(list.size()), list.data());
    }
    static std::vector<uint8_t> pixels(const SGR_Texture *t) {
        const int32_t bytes = SHAPE_rowbytes(t->image) * t->image->h;
        const uint8_t *p = SHAPE_pixels(t->image);
        return {p, p + bytes};
    }
};

SHAPETXLY layout(const char *page, int32_t mode, int32_t w, int32_t h, uint32_t unique, int32_t mipmap = 0) {
    SHAPETXLY l;
    l.page = page;
    l.mode = mode;
    l.mipmap = mipmap;
    l.width = w;
    l.height = h;
    l.uniqueId = unique;
    return l;
}

TEST_F(SgrTexBuild, SubImagesCompositeAtTheirPlacesCutToThePage) {
    const struct {
        uint8_t type;
        int32_t mode;
    } rows[] = {{1, 0}, {2, 3}, {3, 0}, {5, 3}};
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "type " << int{r.type} << " mode " << r.mode);
        const SHAPETXLY l = layout("page", r.mode, 32, 16, 7);
        std::vector<Sub> subs = {
            {"aaaa", r.type, 8, 4, 0, 0, l, 1, r.type <= 2},
            {"bbbb", r.type, 8, 8, 12, 2, l, 2},
            // Runs off the right and bottom edges: cut, nothing written beyond.
            {"cccc", r.type, 16, 16, 24, 12, l, 3},
            // Lies wholly outside.
            {"dddd", r.type, 4, 4, 40, 40, l, 4},
        };
        SGR_TexObj *set = create("pit", {shapes(subs)});
        ASSERT_NE(set, nullptr);
        SGR_Texture *page = SGRTEX_getTexture(set, fourcc("page"));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->ownsImage, 1);
        EXPECT_EQ(page->image->type, r.type);
        EXPECT_EQ(pixels(page), compose(32, 16, r.type, subs));
        // The pixels start on a 128-byte boundary of the pool.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(SHAPE_pixels(page->image)) % 128, 0u);
        // A paletted page carries the palette of its first sub-image.
        if (r.type <= 2) {
            const uint8_t *clut = SHAPE_pixels(SHAPE_clut(page->image));
            EXPECT_EQ(clut[4 * 5 + 0], 15);
            EXPECT_EQ(clut[4 * 5 + 1], 250);
        }
        // The sub-image list, sorted by name id, descending.
        ASSERT_EQ(page->subImageCount, 4);
        EXPECT_EQ(page->subImages[0][0], fourcc("dddd"));
        EXPECT_EQ(page->subImages[3][0], fourcc("aaaa"));
        EXPECT_EQ(page->subImages[3][1], 7u);
        SGR_deleteAllObjects();
    }
}

TEST_F(SgrTexBuild, SingleImagesAreCopiedOrUsedInPlace) {
    const Sub copied = {"logo", 5, 16, 8, 0, 0, layout("logo", 1, 16, 8, 3), 5, false,
                        std::vector<uint8_t>(24, 0)};
    const Sub inPlace = {"ball", 5, 8, 8, 0, 0, layout("ball", 2, 8, 8, 4), 6};
    void *file = shapes({copied, inPlace});
    SGR_TexObj *set = create("sta", {file});
    SGR_Texture *logo = SGRTEX_getTexture(set, fourcc("logo")), *ball = SGRTEX_getTexture(set, fourcc("ball"));
    ASSERT_TRUE(logo && ball);
    EXPECT_EQ(logo->ownsImage, 1);
    EXPECT_NE(logo->image, SHAPE_pointer(file, 0));
    EXPECT_EQ(pixels(logo), pattern(copied));
    EXPECT_NE(SHAPE_hotspots(logo->image), nullptr);  // the attached records come along
    EXPECT_EQ(ball->ownsImage, 0);
    EXPECT_EQ(ball->image, SHAPE_pointer(file, 1));
}

TEST_F(SgrTexBuild, ShapesWithoutLayoutMakeNoPage) {
    Sub plain = {"none", 5, 8, 8, 0, 0, {}};
    SGR_TexObj *set = create("nop", {shapes({plain}), nullptr});
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->count, 0);
    EXPECT_TRUE(warned("ERROR: no texture pages created in 'nop'"));
    EXPECT_EQ(SGRTEX_getTexture(set, fourcc("none")), nullptr);
}

TEST_F(SgrTexBuild, MipmapLevelsByBoxes) {
    // A 256 x 128 page gets 4 levels (128 x 64 down to 16 x 8).
    const Sub big = {"grss", 5, 256, 128, 0, 0, layout("grss", 0, 256, 128, 9, 1), 11};
    SGR_Texture *page = SGRTEX_getTexture(create("pit", {shapes({big})}), fourcc("grss"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(SHAPE_mips(page->image), 4);
    const uint8_t *top = SHAPE_pixels(page->image), *l1 = top + 256 * 128 * 4;
    for (const auto &at : {std::pair{0, 0}, std::pair{5, 3}, std::pair{127, 63}}) {
        for (int32_t ch = 0; ch < 4; ++ch) {
            uint32_t sum = 0;
            for (int32_t dy = 0; dy < 2; ++dy)
                for (int32_t dx = 0; dx < 2; ++dx) sum += top[((2 * at.second + dy) * 256 + 2 * at.first + dx) * 4 + ch];
            EXPECT_EQ(l1[(at.second * 128 + at.first) * 4 + ch], sum >> 2) << at.first << "," << at.second;
        }
    }
    // The smallest level is 16 x 8, right after the 32 x 16 one.
    const uint8_t *l4 = l1 + (128 * 64 + 64 * 32 + 32 * 16) * 4;
    const uint8_t *l3 = l1 + (128 * 64 + 64 * 32) * 4;
    uint32_t sum = 0;
    for (int32_t k : {0, 1, 32, 33}) sum += l3[4 * k];
    EXPECT_EQ(l4[0], sum >> 2);

    // A 1-bit alpha survives only when all four are set; 5-bit channels
    // are means.
    SGR_deleteAllObjects();
    Sub alpha = {"alph", 3, 16, 16, 0, 0, layout("alph", 0, 16, 16, 2, 1)};
    void *file = shapes({alpha});
    auto *px = reinterpret_cast<uint16_t *>(SHAPE_pixels(SHAPE_pointer(file, 0)));
    for (int32_t i = 0; i < 256; ++i) px[i] = 0x8000 | 10;
    px[2] = 3;  // box (1, 0) loses one alpha bit
    px[17] = 0x8000 | 31 << 5;
    page = SGRTEX_getTexture(create("pit", {file}), fourcc("alph"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(SHAPE_mips(page->image), 1);
    const auto *l1a = reinterpret_cast<const uint16_t *>(SHAPE_pixels(page->image) + 16 * 16 * 2);
    EXPECT_EQ(l1a[0], 0x8000 | 7 | 7 << 5);  // (10+10+10+0)/4, (0+0+0+31)/4
    EXPECT_EQ(l1a[1], (10 + 10 + 10 + 3) / 4);
}

TEST_F(SgrTexBuild, PagesAreSharedByTheirSubImageKeys) {
    const struct {
        const char *what;
        uint32_t unique;
        bool reversed;      // the second loader lists its shapes the other way round
        const char *page2;  // the second loader's page id
        bool shared;
    } rows[] = {
        {"same keys", 5, false, "pagA", true},
        {"another order of name ids", 5, true, "pagA", true},
        {"another page id", 5, false, "pagZ", true},
        {"unique id 0", 0, false, "pagA", false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        std::vector<Sub> a = {{"left", 5, 8, 8, 0, 0, layout("pagA", 0, 16, 8, r.unique), 1},
                              {"rite", 5, 8, 8, 8, 0, layout("pagA", 0, 16, 8, r.unique), 2}};
        std::vector<Sub> b = a;
        for (Sub &s : b) s.layout.page = r.page2;
        if (r.reversed) std::swap(b[0], b[1]);
        SGR_TexObj *one = create("one", {shapes(a)}), *two = create("two", {shapes(b)});
        SGR_Texture *p1 = one->pages[0], *p2 = two->pages[0];
        ASSERT_TRUE(p1 && p2);
        EXPECT_EQ(p1 == p2, r.shared);
        EXPECT_EQ(p1->refCount, r.shared ? 2 : 1);
        EXPECT_EQ(gnNumTextures, r.shared ? 1 : 2);
        SGR_deleteAllObjects();
    }
}

TEST_F(SgrTexBuild, UpdatesDrawOverOrTakeNewRecords) {
    const SHAPETXLY l = layout("scor", 0, 32, 8, 1);
    std::vector<Sub> first = {{"digA", 1, 8, 8, 0, 0, l, 1, true}, {"digB", 1, 8, 8, 8, 0, l, 2}};
    SGR_TexObj *set = create("clk", {shapes(first)});
    SGR_Texture *page = set->pages[0];
    ASSERT_NE(page, nullptr);

    // The page is this set's alone: drawn over in place, the other
    // sub-image kept.
    std::vector<Sub> second = {{"digA", 1, 8, 8, 0, 0, layout("scor", 0, 32, 8, 2), 9}};
    void *update = shapes(second);
    SGRTEX_updateObject(set, 1, &update);
    EXPECT_EQ(set->pages[0], page);
    EXPECT_EQ(page->refCount, 1);
    EXPECT_EQ(pixels(page), compose(32, 8, 1, {second[0], first[1]}));
    EXPECT_EQ(page->subImages[0][1], 1u);  // digB keeps its unique id
    EXPECT_EQ(page->subImages[1][1], 2u);

    // Shared with another set: the update takes a new record holding the old
    // pixels under the new ones; the other set keeps the old page.
    SGR_TexObj *other = create("oth", {shapes({{"digA", 1, 8, 8, 0, 0, layout("scor", 0, 32, 8, 2), 9},
                                               {"digB", 1, 8, 8, 8, 0, l, 2}})});
    ASSERT_EQ(other->pages[0], page);
    EXPECT_EQ(page->refCount, 2);
    const std::vector<uint8_t> before = pixels(page);
    std::vector<Sub> third = {{"digB", 1, 8, 8, 8, 0, layout("scor", 0, 32, 8, 3), 12}};
    update = shapes(third);
    SGRTEX_updateObject(set, 1, &update);
    ASSERT_NE(set->pages[0], page);
    EXPECT_EQ(page->refCount, 1);
    EXPECT_EQ(pixels(page), before);
    EXPECT_EQ(pixels(set->pages[0]), compose(32, 8, 1, {second[0], third[0]}));

    // A single image updated by a larger one: a new record (the old one
    // cannot hold it); by one of the same size: overwritten in place.
    SGR_TexObj *logos = create("lgo", {shapes({{"logo", 5, 8, 8, 0, 0, layout("logo", 1, 8, 8, 1), 1}})});
    SGR_Texture *logo = logos->pages[0];
    const Sub same = {"logo", 5, 8, 8, 0, 0, layout("logo", 1, 8, 8, 2), 2};
    update = shapes({same});
    SGRTEX_updateObject(logos, 1, &update);
    EXPECT_EQ(logos->pages[0], logo);
    EXPECT_EQ(pixels(logo), pattern(same));
    const Sub larger = {"logo", 5, 32, 32, 0, 0, layout("logo", 1, 32, 32, 3), 3};
    update = shapes({larger});
    SGRTEX_updateObject(logos, 1, &update);
    ASSERT_NE(logos->pages[0], nullptr);
    EXPECT_EQ(logos->pages[0]->image->w, 32);
    EXPECT_EQ(pixels(logos->pages[0]), pattern(larger));
    EXPECT_EQ(pixels(set->pages[0]), compose(32, 8, 1, {second[0], third[0]}));  // untouched by the moves
}

TEST_F(SgrTexBuild, DeletingAPageCompactsThePoolAndRebinds) {
    auto single = [&](const char *name, int32_t size, uint32_t unique, uint32_t seed) {
        return create(name, {shapes({{name, 5, static_cast<uint16_t>(size), static_cast<uint16_t>(size), 0, 0,
                                      layout(name, 1, size, size, unique), seed}})});
    };
    SGR_TexObj *a = single("aaa", 16, 1, 1), *b = single("bbb", 16, 2, 2), *c = single("ccc", 32, 3, 3);
    SGR_Texture *pa = a->pages[0], *pb = b->pages[0], *pc = c->pages[0];
    const std::vector<uint8_t> cPixels = pixels(pc);
    alignas(16) static COORD4 uvs[6], coords[6];
    alignas(16) static uint32_t colours[6];
    auto *drawn = static_cast<SGRDA_TexObj *>(SGRDA_createTex(pc, uvs, coords, colours));
    ASSERT_NE(drawn, nullptr);
    ASSERT_EQ(drawn->tar.GetShape(), pc->image);

    // The middle page goes (its set takes a page shared with a): every image
    // above moves down by the gap, and the texture objects show them there.
    auto *bImage = reinterpret_cast<uint8_t *>(pb->image), *cImage = reinterpret_cast<uint8_t *>(pc->image);
    const uint32_t used = gpcTexturePool->used;
    void *shared = shapes({{"aaa", 5, 16, 16, 0, 0, layout("bbb", 1, 16, 16, 1), 1}});
    SGRTEX_updateObject(b, 1, &shared);
    EXPECT_EQ(b->pages[0], pa);
    EXPECT_EQ(pa->refCount, 2);
    EXPECT_EQ(pb->inUse, 0);
    EXPECT_EQ(reinterpret_cast<uint8_t *>(pc->image), bImage);
    EXPECT_EQ(gpcTexturePool->used, used - static_cast<uint32_t>(cImage - bImage));
    EXPECT_EQ(pixels(pc), cPixels);
    EXPECT_EQ(drawn->tar.GetShape(), pc->image);

    // The highest page goes: only the fill address comes back.
    void *again = shapes({{"aaa", 5, 16, 16, 0, 0, layout("ccc", 1, 16, 16, 1), 1}});
    uint8_t *top = reinterpret_cast<uint8_t *>(pc->image);
    SGRTEX_updateObject(c, 1, &again);
    EXPECT_EQ(c->pages[0], pa);
    EXPECT_EQ(gpcTexturePool->fill, top);
    EXPECT_EQ(pa->refCount, 3);
}

TEST_F(SgrTexBuild, ExhaustedLimitsStopTheBuildWithAMessage) {
    // 33 sub-images on one page.
    std::vector<Sub> many;
    for (int32_t i = 0; i < 33; ++i)
        many.push_back({"s" + std::to_string(100 + i), 5, 2, 2, 2 * i, 0, layout("many", 0, 128, 2, 1)});
    SGR_TexObj *set = create("man", {shapes(many)});
    EXPECT_EQ(set->count, 0);
    EXPECT_TRUE(warned("has more than 32 sub-images"));
    EXPECT_EQ(gnNumTextures, 0);

    // The pool holds one 32-bit page of 1024 x 1024 but not two: the set
    // keeps none of the pages of its call.
    SGRD_clearconsole();
    const uint32_t before = gpcTexturePool->used;
    set = create("big", {shapes({{"big1", 5, 4, 4, 0, 0, layout("big1", 3, 1024, 1024, 1)},
                                 {"big2", 5, 4, 4, 0, 0, layout("big2", 3, 1024, 1024, 2)}})});
    EXPECT_EQ(set->count, 0);
    EXPECT_TRUE(warned("texture pool full"));
    EXPECT_LT(gpcTexturePool->used, before + 128u);  // back to where the first page was placed
    EXPECT_EQ(gnNumTextures, 0);

    // Texture objects run out after 200.
    SGR_deleteAllObjects();
    for (int32_t i = 0; i < SGR_MAX_TEXOBJS; ++i) ASSERT_NE(SGRTEX_createObject("t", 0, nullptr), nullptr);
    SGRD_clearconsole();
    EXPECT_EQ(SGRTEX_createObject("t", 0, nullptr), nullptr);
    EXPECT_TRUE(warned("all 200 texture objects are in use"));
}

TEST(SgrTexComment, FieldsAndBadComments) {
    const struct {
        const char *text;
        int32_t ok;
        uint32_t unique = 0;
        int32_t single = 0, transient = 0, mipmap = 0;
    } rows[] = {
        {"TXLY,page,0,1,256,128,0x1F,0", 1, 0x1F, 0, 1, 1},
        {"TXLY,page,1,0,64,64,42,x", 1, 42, 1, 1, 0},
        {"TXLY,page,2,0,64,64,42,x", 1, 42, 1, 0, 0},
        {"TXLY,page,7,0,64,64,42", 1, 42, 0, 0, 0},
        {"TXLZ,page,0,0,64,64,1,0", 0},
        {"TXLY,page,0,0,64", 0},            // fields missing
        {"TXLY,page,0,0,0,64,1,0", 0},      // no width
        {"TXLY,page,0,0,4096,64,1,0", 0},   // wider than any page
        {"TXLY,page,0,0,-8,64,1,0", 0},
        {"TXLY,page,0,0,64,64,0xZZ,0", 0},  // not a number
        {"", 0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.text);
        SGR_ShapeComment c{};
        ASSERT_EQ(SGRTEX_readComment(r.text, static_cast<int32_t>(std::strlen(r.text)), &c), r.ok);
        if (!r.ok) continue;
        EXPECT_EQ(c.pageId, fourcc("page"));
        EXPECT_EQ(c.uniqueId, r.unique);
        EXPECT_EQ(c.singleImage, r.single);
        EXPECT_EQ(c.transient, r.transient);
        EXPECT_EQ(c.mipmap, r.mipmap);
    }
    // The length bounds the text: a comment cut before its sizes is refused.
    SGR_ShapeComment c{};
    EXPECT_EQ(SGRTEX_readComment("TXLY,page,0,0,64,64,1,0", 14, &c), 0);
}

TEST_F(SgrTexBuild, ACompositedPageOnTheScreen) {
    // Four tiles of one palette index each composited into a 4-bit page
    // that carries the first tile's palette.
    const SHAPETXLY l = layout("tile", 0, 32, 32, 1);
    std::vector<Sub> subs;
    for (int32_t i = 0; i < 4; ++i) subs.push_back({"til" + std::to_string(i), 1, 16, 16, 16 * (i & 1), 16 * (i >> 1), l});
    subs[0].palette = true;
    void *file = shapes(subs);
    for (int32_t i = 0; i < 4; ++i) {
        SHAPE *s = SHAPE_pointer(file, i);
        std::memset(SHAPE_pixels(s), (i + 1) * 0x11, 16 * 16 / 2);
        if (i == 0) {
            uint8_t *clut = SHAPE_pixels(SHAPE_clut(s));
            const uint32_t colours[5] = {0, 0x800000F0u, 0x8000F000u, 0x80F00000u, 0x8000F0F0u};
            for (int32_t k = 0; k < 5; ++k) std::memcpy(clut + 4 * k, &colours[k], 4);
        }
    }
    SGR_Texture *page = SGRTEX_getTexture(create("scr", {file}), fourcc("tile"));
    ASSERT_NE(page, nullptr);
    SGR_enableScreenSpaceMatrix(1);
    for (int32_t f = 0; f < 4; ++f) {
        SGR_beginFrame(1);
        SGRIM_setBlendFunc(2);
        SGRIM_setTexture(page);
        SGRIM_drawSprite(32, 32, 192, 96, 256, 256, 0, 0, 1, 1, nullptr);
        SGR_endFrame();
    }
    SGR_enableScreenSpaceMatrix(0);
    GSFRAME frame;
    ASSERT_EQ(GSDISPLAY_readout(&frame), 1);
    if (const char *dir = std::getenv("QURO_FRAMES"))
        GSPNG_write((std::string(dir) + "/sgr_texpage.png").c_str(), frame);
    auto pixel = [&](int32_t x, int32_t y) {
        const uint8_t *c = &frame.rgb[3 * (static_cast<size_t>(y) * frame.width + x)];
        return static_cast<uint32_t>(c[0]) << 16 | c[1] << 8 | c[2];
    };
    // Each tile where its header placed it, in the colour of its index.
    EXPECT_EQ(pixel(256, 160), 0xEF0000u);
    EXPECT_EQ(pixel(384, 160), 0x00EF00u);
    EXPECT_EQ(pixel(256, 288), 0x0000EFu);
    EXPECT_EQ(pixel(384, 288), 0xEFEF00u);
    EXPECT_EQ(GSDISPLAY_lastFrameCrc(), 0x86627C45u);
}
}  // namespace
