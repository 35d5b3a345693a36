// Page readers and mipmap levels: sizes, hotspot rectangles with their
// warnings, and 2 x 2 box means of 4-bit and single-channel images.
#include "lib/sgr/sgr_tex.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/shape.h"
#include "lib/sgr/sgrd.h"
#include "tools/lib/shapewriter.h"

namespace {
// Keeps a serialised shape record alive for the test. The pointer from shape() looks straight into
// the vector, so it is good only while this object lives and its bytes are not resized.
struct Image {
    std::vector<uint8_t> bytes;
    SHAPE *shape() { return reinterpret_cast<SHAPE *>(bytes.data()); }
};

Image make(uint8_t type, uint16_t w, uint16_t h, int32_t levels, const std::vector<uint8_t> &top,
           const std::vector<uint8_t> &hotspots = {}) {
    SHAPEIMAGE image;
    image.type = type;
    image.w = w;
    image.h = h;
    // The level count sits in the top four bits of the flags.
    image.flags = static_cast<uint32_t>(levels) << 28;
    image.pixels = top;
    size_t extra = 0;
    // Each level halves both sides, and type 1 packs two pixels into a byte: a 4 x 4 image with
    // one level gets 2 / 2 * 2 = 2 extra bytes. The 0xEE filler shows later whether a level was
    // written.
    for (int32_t l = 1; l <= levels; ++l) extra += (type == 1 ? (w >> l) / 2 : (w >> l)) * (h >> l);
    image.pixels.resize(top.size() + extra, 0xEE);
    if (!hotspots.empty()) {
        SHAPEATTACHMENT a;
        a.type = '|';
        a.data = hotspots;
        image.chain.push_back(a);
    }
    Image out;
    EXPECT_EQ(SHAPEWRITER_record(image, out.bytes), 1);
    return out;
}

TEST(SgrTexMipmaps, BoxesAverageAndTruncate) {
    // 4-bit: the box (1, 2 / 3, 5) gives 2 (11 / 4); (15, 15 / 15, 14) gives 14.
    std::vector<uint8_t> top(4 * 4 / 2, 0);
    // The low nibble is the left pixel, and a row of four takes two bytes, so row 1 starts at
    // top[2].
    top[0] = 0x21;         // row 0: 1, 2
    top[2] = 0x53;         // row 1: 3, 5
    top[1] = 0xFF;         // row 0, columns 2 and 3
    top[3] = 0xEF;         // row 1: 15, 14
    Image four = make(1, 4, 4, 1, top);
    sgrtex_buildMipmaps(four.shape());
    const uint8_t *level1 = SHAPE_pixels(four.shape()) + top.size();
    EXPECT_EQ(level1[0] & 0xF, 2u);
    EXPECT_EQ(level1[0] >> 4, 14u);

    // Single channel: (10, 20 / 30, 41) gives 25; the level after stops at
    // the odd width of 1.
    Image eight = make(100, 2, 2, 2, {10, 20, 30, 41});
    sgrtex_buildMipmaps(eight.shape());
    // The sum is 101, and 101 / 4 drops the remainder. Offset 4 is the first byte after the 2 x 2
    // top level.
    EXPECT_EQ(SHAPE_pixels(eight.shape())[4], 25u);

    // Types without a rule (16-bit type 19) build nothing.
    Image other = make(19, 2, 2, 1, std::vector<uint8_t>(8, 7));
    sgrtex_buildMipmaps(other.shape());
    // Byte 8 follows the four 16-bit pixels, so the filler must still be there.
    EXPECT_EQ(SHAPE_pixels(other.shape())[8], 0xEEu);
}

// Packs each {id, x, y, w, h} into a 24-byte record of six little-endian words, the second one
// zero. Every inner list needs five values.
std::vector<uint8_t> rects(const std::vector<std::vector<uint32_t>> &list) {
    std::vector<uint8_t> out;
    for (const auto &r : list)
        for (uint32_t v : {r[0], 0u, r[1], r[2], r[3], r[4]})
            for (int32_t k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
    return out;
}

TEST(SgrTexReaders, SizesAndNamedRectangles) {
    Image withSpots = make(5, 8, 4, 0, std::vector<uint8_t>(128), rects({{0x61626364u, 1, 2, 3, 4}, {0x65666768u, 5, 6, 7, 1}}));
    SGR_Texture page{};
    page.image = withSpots.shape();
    page.pageId = 0x70616765u;  // "page"
    int32_t w = 0, h = 0;
    // Either output pointer may be null, so each size is asked for alone.
    SGRTEX_getTextureSize(&page, &w, nullptr);
    SGRTEX_getTextureSize(&page, nullptr, &h);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 4);
    int32_t x = -1, y = -1, rw = -1, rh = -1;
    // The id belongs to the second record, so the search has to pass the first.
    SGRTEX_getShapeInfo(&page, 0x65666768u, &x, &y, &rw, &rh);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
    EXPECT_EQ(rw, 7);
    EXPECT_EQ(rh, 1);
    SGRD_clearconsole();
    x = -1;
    SGRTEX_getShapeInfo(&page, 0x7A7A7A7Au, &x, nullptr, nullptr, nullptr);
    // A failed lookup leaves the output as it was.
    EXPECT_EQ(x, -1);
    ASSERT_EQ(SGRD_consolecount(), 1);
    EXPECT_STREQ(SGRD_getconsole(0), "warning: couldn't find shape 'zzzz' in texture 'page'");
    Image bare = make(5, 2, 2, 0, std::vector<uint8_t>(16));
    page.image = bare.shape();
    SGRTEX_getShapeInfo(&page, 0x61626364u, &x, nullptr, nullptr, nullptr);
    EXPECT_STREQ(SGRD_getconsole(SGRD_consolecount() - 1), "warning: couldn't find hotspots in texture 'page'");
}
}  // namespace
