#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/lebytes.h"
#include "core/mem.h"
#include "core/shape.h"
#include "tests/core/shapefixture.h"
#include "tests/support/ramclass.h"

namespace {

using namespace shapefixture;

// Allocation hooks that note the names and fill every block with 0xCD, so
// that bytes left unwritten show.
std::vector<std::string> names;
bool failAllocs = false;
void *noteAlloc(const char *name, int32_t size, uint32_t flags) {
    names.push_back(name ? name : "");
    if (failAllocs) return nullptr;
    void *p = MEM_alloc(name, size, flags);
    if (p) std::memset(p, 0xCD, static_cast<size_t>(size));
    return p;
}

class ShapeDxt : public testing::Test {
protected:
    static void SetUpTestSuite() { TESTRAM_init(); }
    void SetUp() override {
        names.clear();
        failAllocs = false;
        SHAPE_setmemcallbacks(noteAlloc, MEM_allocalign, MEM_free);
    }
    void TearDown() override { SHAPE_setmemcallbacks(MEM_alloc, MEM_allocalign, MEM_free); }
};

// A colour block whose first row holds the indices 0, 1, 2, 3.
Bytes colourBlock(uint16_t c0, uint16_t c1) {
    return {uint8_t(c0), uint8_t(c0 >> 8), uint8_t(c1), uint8_t(c1 >> 8), 0xE4, 0, 0, 0};
}

uint32_t pixel(const uint8_t *p) { return LE_read32(p); }
uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | g << 8 | b << 16 | a << 24; }

TEST_F(ShapeDxt, ColourBlocks) {
    struct Case {
        uint16_t c0, c1;
        uint32_t colours[4];
    };
    const Case cases[] = {
        {0xFFFF, 0x0000, {rgba(252, 254, 252, 255), rgba(4, 2, 4, 255), rgba(155, 157, 155, 255), rgba(93, 94, 93, 255)}},
        // three-colour mode: the mean and transparent black
        {0x0000, 0xFFFF, {rgba(4, 2, 4, 255), rgba(252, 254, 252, 255), rgba(124, 126, 124, 255), 0}},
        // equal endpoints stay in four-colour mode: index 3 is opaque
        {0xF800, 0xF800, {rgba(252, 2, 4, 255), rgba(252, 2, 4, 255), rgba(248, 0, 0, 255), rgba(248, 0, 0, 255)}},
    };
    for (const Case &c : cases) {
        uint8_t out[4 * 16];
        decodeRGB(out, 16, colourBlock(c.c0, c.c1).data());
        for (int i = 0; i < 4; i++) EXPECT_EQ(pixel(out + 4 * i), c.colours[i]) << std::hex << c.c0 << " " << i;
        EXPECT_EQ(pixel(out + 16), c.colours[0]);  // the other rows take index 0
    }
}

TEST_F(ShapeDxt, AlphaBlocks) {
    struct Case {
        int32_t kind;
        Bytes block;
        uint8_t alpha[4];  // pixels 0..3 of the first row
    };
    const Case cases[] = {
        // DXT5, eight values: indices 0, 1, 2, 7
        {5, {200, 100, 0x88, 0x0E, 0, 0, 0, 0}, {200, 100, 186, 114}},
        // DXT5, six values with 0 and 255: indices 2, 5, 6, 7
        {5, {100, 200, 0xAA, 0x0F, 0, 0, 0, 0}, {120, 180, 0, 255}},
        // DXT3 nibbles 8, 15, 0, 1
        {3, {0xF8, 0x10, 0, 0, 0, 0, 0, 0}, {136, 255, 0, 17}},
    };
    for (const Case &c : cases) {
        uint8_t out[4 * 16];
        std::memset(out, 0x55, sizeof out);
        decodeAlpha(out, 16, c.block.data(), c.kind);
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(out[4 * i + 3], c.alpha[i]) << c.kind << " " << i;
            EXPECT_EQ(out[4 * i], 0x55);  // colour bytes kept
        }
    }
}

// Whether any block carries alpha decides for the whole image.
TEST_F(ShapeDxt, AlphaIsDecodedOnlyWhenSomeBlockHasIt) {
    Bytes opaque5 = {0xFF, 0xFF, 0xB6, 0x6D, 0xDB, 0xB6, 0x6D, 0xDB};  // every index 6
    Bytes colour = colourBlock(0xFFFF, 0);
    Bytes image;
    for (int i = 0; i < 2; i++) {
        image.insert(image.end(), opaque5.begin(), opaque5.end());
        image.insert(image.end(), colour.begin(), colour.end());
    }
    EXPECT_EQ(hasAlpha(image.data(), 32, 5), 0);
    uint8_t out[8 * 4 * 4];
    undxtpack(image.data(), out, 8, 4, 5);
    EXPECT_EQ(out[3], 255);
    EXPECT_EQ(out[4 * 7 + 3], 255);

    image[16] = 0xFE;  // the second block now has alpha: index 6 gives 0
    EXPECT_EQ(hasAlpha(image.data(), 32, 5), 1);
    undxtpack(image.data(), out, 8, 4, 5);
    EXPECT_EQ(out[3], 0);

    Bytes dxt3(16, 0xFF);
    std::copy(colour.begin(), colour.end(), dxt3.begin() + 8);
    EXPECT_EQ(hasAlpha(dxt3.data(), 16, 3), 0);
    dxt3[7] = 0x7F;
    EXPECT_EQ(hasAlpha(dxt3.data(), 16, 3), 1);
    EXPECT_EQ(hasAlpha(dxt3.data(), 15, 3), 0);
}

TEST_F(ShapeDxt, UnpacksDxtIntoRoundedImageWithChain) {
    // 6 x 5 pixels: 2 x 2 blocks, the last colour differing per block.
    Bytes blocks;
    for (uint16_t c : {0x001F, 0x07E0, 0xF800, 0xFFFF}) {
        Bytes b = colourBlock(c, c);
        b[4] = b[5] = b[6] = b[7] = 0;
        blocks.insert(blocks.end(), b.begin(), b.end());
    }
    Record src(image(SHAPE_DXT1, 6, 5, blocks, {attach('o', text("c")), attach('p', text("ball"))}));
    SHAPE *s = SHAPE_unpack(src.get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(names, std::vector<std::string>{"undxt"});
    EXPECT_EQ(s->type, SHAPE_TYPE32);
    EXPECT_EQ(s->w, 8);
    EXPECT_EQ(s->h, 8);
    EXPECT_EQ(SHAPE_nextoffset(s), SHAPE_size(s));
    EXPECT_EQ(SHAPE_size(s), 16 + 256);
    EXPECT_EQ(pixel(SHAPE_getpixeladr(s, 0, 0, 0)), rgba(4, 2, 252, 255));
    EXPECT_EQ(pixel(SHAPE_getpixeladr(s, 7, 7, 0)), rgba(252, 254, 252, 255));
    EXPECT_EQ(pixel(SHAPE_getpixeladr(s, 4, 0, 0)), rgba(4, 254, 4, 255));
    EXPECT_STREQ(SHAPE_longname(s), "ball");
    EXPECT_EQ(*SHAPE_comment(s), 'c');
    SHAPE_memfree(s);
    EXPECT_EQ(SHAPE_unpack(nullptr), nullptr);
    failAllocs = true;
    EXPECT_EQ(SHAPE_unpack(src.get()), nullptr);
}

// The data-offset flag is dropped and lower levels are zeroed, never left
// as uninitialised memory.
TEST_F(ShapeDxt, DxtWithDataOffsetAndMipLevels) {
    Bytes data(16 + 32 + 8, 0);
    LE_write32(data.data(), 32);
    Bytes block = colourBlock(0xFFFF, 0xFFFF);
    std::copy(block.begin(), block.end(), data.begin() + 16);
    std::copy(block.begin(), block.end(), data.begin() + 24);
    Record src(image(SHAPE_DXT1, 8, 4, data, {}, SHAPEF_DATAOFFSET | 1u << 28));
    SHAPE *s = SHAPE_unpack(src.get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->flags & SHAPEF_DATAOFFSET, 0u);
    EXPECT_EQ(SHAPE_mips(s), 1);
    EXPECT_EQ(SHAPE_pixels(s), reinterpret_cast<uint8_t *>(s) + 16);
    EXPECT_EQ(pixel(SHAPE_getpixeladr(s, 7, 3, 0)), rgba(252, 254, 252, 255));
    const uint8_t *level1 = SHAPE_getpixeladr(s, 0, 0, 1);
    for (int i = 0; i < 4 * 2 * 4; i++) ASSERT_EQ(level1[i], 0) << i;
    SHAPE_memfree(s);
}

TEST_F(ShapeDxt, UnpacksRefpackRecords) {
    Bytes pixels(8 * 8 * 4);
    for (size_t i = 0; i < pixels.size(); i++) pixels[i] = static_cast<uint8_t>(i / 5);
    Record src(image(SHAPE_TYPE32 | SHAPE_PACKED, 8, 8, pixels, {palette32({7})}, 0x00400000u));
    SHAPE *s = SHAPE_unpack(src.get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(names, std::vector<std::string>{"unShp"});
    EXPECT_EQ(s->type, SHAPE_TYPE32);
    EXPECT_EQ(s->flags, 0x00400000u);
    EXPECT_EQ(std::memcmp(SHAPE_pixels(s), pixels.data(), pixels.size()), 0);
    ASSERT_NE(SHAPE_clut(s), nullptr);
    EXPECT_EQ(pixel(SHAPE_pixels(SHAPE_clut(s))), 7u);
    SHAPE_memfree(s);

    // A stream announcing another size than the header's is refused.
    Record wrong(image(SHAPE_TYPE32 | SHAPE_PACKED, 8, 4, pixels));
    EXPECT_EQ(SHAPE_unpack(wrong.get()), nullptr);
}

// A decoded image of 8 MB or more cannot point at its chain.
TEST_F(ShapeDxt, RefusesChainOutOfReach) {
    Record big(image(SHAPE_DXT1, 2048, 2048, Bytes(2048 * 2048 / 2), {attach('o', text("x"))}));
    EXPECT_EQ(SHAPE_unpack(big.get()), nullptr);
    EXPECT_TRUE(names.empty());
}

}  // namespace
