/*
 * Checks the operations that rewrite a shape record: swizzling, type conversion, halving, mip
 * levels and palette expansion. Tests mostly build a source with the fixture's image(), let a
 * Record own its memory, pass the raw pointer to a SHAPE_ function and compare header, pixels and
 * attached chain of the result. Results are separate allocations that the test gives back with
 * SHAPE_memfree, while the source goes away with its Record. The allocation hook installed before
 * each test fills a shared list of names, from which some tests read the steps that a conversion
 * took.
 */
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

// Filled by noteAlloc in call order. SetUp empties it, and a test that loops over cases has to
// empty it again itself, or the names of earlier cases would stay in front.
std::vector<std::string> names;
// Passes the request on unchanged, so hooked allocations behave as usual. A null name is stored as
// an empty string because a std::string must not be built from a null pointer.
void *noteAlloc(const char *name, int32_t size, uint32_t flags) {
    names.push_back(name ? name : "");
    return MEM_alloc(name, size, flags);
}

// Only the plain allocation callback is replaced by the noting one; aligned allocations go
// straight to MEM_allocalign and leave no name behind. TearDown puts MEM_alloc back so that later
// suites in the same program do not write into this list.
class ShapeConv : public testing::Test {
protected:
    static void SetUpTestSuite() { TESTRAM_init(); }
    void SetUp() override {
        names.clear();
        SHAPE_setmemcallbacks(noteAlloc, MEM_allocalign, MEM_free);
    }
    void TearDown() override { SHAPE_setmemcallbacks(MEM_alloc, MEM_allocalign, MEM_free); }
};

// A linear congruential generator, so the same size and seed give the same bytes on every run. The
// top byte of the state is used because the low bits of such a generator repeat after short
// periods. The unsigned multiplication wraps at 32 bits, which is well defined.
Bytes noise(size_t n, uint32_t seed) {
    Bytes b(n);
    for (uint8_t &v : b) {
        seed = seed * 1664525u + 1013904223u;
        v = static_cast<uint8_t>(seed >> 24);
    }
    return b;
}

// Puts red in the lowest byte, the order in which the fixture's palette32 writes its words. The
// channels are not masked, so each argument has to stay within 0 to 255 or it spills into the next
// one.
uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | g << 8 | b << 16 | a << 24; }

// Marks one pixel at a time in an otherwise zero 128 x 64 image and looks for it at its swizzled
// place, then unswizzles and compares the whole image.
TEST_F(ShapeConv, EightBitPagePlacement) {
    // The expected place is a 32-bit word index and a byte within that word. Pixel (0, 2) has word
    // 4 and byte 1, so it is looked for at dst[4 * 4 + 1] = dst[17]; pixel (0, 1) has word 64 and
    // lands at dst[256].
    struct Case {
        int32_t x, y, word, byte;
    };
    const Case cases[] = {{0, 0, 0, 0}, {8, 0, 0, 2}, {1, 0, 1, 0}, {0, 2, 4, 1},
                          {16, 0, 8, 0}, {0, 1, 64, 0}, {0, 4, 132, 0}};
    for (const Case &c : cases) {
        Bytes src(128 * 64, 0), dst(128 * 64, 0);
        src[c.y * 128 + c.x] = 0xAB;
        ASSERT_EQ(SHAPE_swizzle8(dst.data(), src.data(), 128, 64), 1);
        EXPECT_EQ(dst[4 * c.word + c.byte], 0xAB) << c.x << "," << c.y;
        Bytes back(128 * 64, 0);
        ASSERT_EQ(SHAPE_unswizzle8(back.data(), dst.data(), 128, 64), 1);
        EXPECT_EQ(back, src);
    }
    // The size is one that the cases above accept, so the 0 comes from the null pointers.
    EXPECT_EQ(SHAPE_unswizzle8(nullptr, nullptr, 128, 64), 0);
}

// 4-bit pages are 128 x 128 pixels: a 32 x 16 image fills rows of h / 2 = 8
// words, 256 x 128 rows of two pages' 64 words.  16-bit pages are 64 x 64:
// in a 128 x 64 image the right page lands in the bottom 32 rows.
TEST_F(ShapeConv, FourAndSixteenBitPagePlacement) {
    // The byte is counted from the start of the swizzled pixels. The shift is used for 4-bit cases
    // only and selects the nibble: 0 for the low one, 4 for the high one. Pixel (0, 2) of the 32 x
    // 16 image is expected as 0xA0 in byte 16.
    struct Case {
        int32_t bits, w, h, x, y, byte, shift;
    };
    const Case cases[] = {
        {4, 32, 16, 0, 0, 0, 0},       {4, 32, 16, 8, 0, 1, 0},    {4, 32, 16, 16, 0, 2, 0},
        {4, 32, 16, 1, 0, 4, 0},       {4, 32, 16, 0, 2, 16, 4},   {4, 32, 16, 0, 1, 32, 0},
        {4, 32, 16, 0, 4, 80, 0},      {4, 32, 16, 0, 8, 128, 0},  {4, 256, 128, 128, 0, 256, 0},
        {4, 256, 128, 0, 1, 512, 0},   {4, 256, 128, 8, 0, 1, 0},  {16, 128, 64, 8, 0, 2, 0},
        {16, 128, 64, 1, 0, 4, 0},     {16, 128, 64, 0, 1, 256, 0}, {16, 128, 64, 16, 0, 2048, 0},
        {16, 128, 64, 0, 8, 32, 0},    {16, 128, 64, 64, 0, 8192, 0},
    };
    for (const Case &c : cases) {
        const size_t bytes = static_cast<size_t>(c.w * c.h * c.bits / 8);
        Bytes src(bytes, 0), dst(bytes, 0), back(bytes, 0), expected(bytes, 0);
        // Two 4-bit pixels share a byte, so the division drops the half and the nibble is picked
        // below. Pixels (0, 0) and (1, 0) both give byte 0; the even column uses the low nibble
        // and the odd one the high nibble.
        const size_t at = static_cast<size_t>((c.y * c.w + c.x) * c.bits / 8);
        if (c.bits == 4) {
            src[at] = static_cast<uint8_t>(0xA << (4 * (c.x & 1)));
            expected[static_cast<size_t>(c.byte)] = static_cast<uint8_t>(0xA << c.shift);
        } else {
            // The two halves of the 16-bit pixel differ, so a swap of its bytes would be noticed.
            src[at] = expected[static_cast<size_t>(c.byte)] = 0xC3;
            src[at + 1] = expected[static_cast<size_t>(c.byte) + 1] = 0xA5;
        }
        auto swizzle = c.bits == 4 ? SHAPE_swizzle4 : SHAPE_swizzle16;
        auto unswizzle = c.bits == 4 ? SHAPE_unswizzle4 : SHAPE_unswizzle16;
        ASSERT_EQ(swizzle(dst.data(), src.data(), c.w, c.h), 1);
        // Comparing the entire buffer also catches pixels written anywhere besides the expected
        // place.
        EXPECT_EQ(dst, expected) << c.bits << " bits " << c.w << "x" << c.h << " " << c.x << "," << c.y;
        ASSERT_EQ(unswizzle(back.data(), dst.data(), c.w, c.h), 1);
        EXPECT_EQ(back, src);
    }
}

// Over the defined sizes of every depth swizzling moves pixels and
// unswizzling restores them; outside them both leave the pixels as they are.
TEST_F(ShapeConv, SwizzleRoundTrips) {
    // The moves field tells whether the pixel bytes must differ after swizzling. It is false where
    // swizzling only sets the flag.
    struct Case {
        uint8_t type;
        std::vector<std::pair<uint16_t, uint16_t>> sizes;
        bool moves;
    };
    const Case cases[] = {
        {SHAPE_TYPE4, {{32, 16}, {64, 32}, {128, 128}, {256, 128}, {128, 256}, {32, 128}}, true},
        {SHAPE_TYPE8, {{16, 4}, {32, 16}, {128, 64}, {256, 64}, {128, 128}, {16, 128}}, true},
        {SHAPE_TYPE16, {{128, 64}, {256, 64}, {128, 128}}, true},
        {SHAPE_TYPE32, {{4, 4}, {64, 32}}, false},
        // no placement: copied unchanged, flag set and cleared as usual
        {SHAPE_TYPE16, {{32, 32}, {64, 64}}, false},
        {SHAPE_TYPE8, {{8, 8}, {24, 8}}, false},
        {SHAPE_TYPE4, {{16, 16}, {32, 8}}, false},
    };
    for (const Case &c : cases) {
        for (auto [w, h] : c.sizes) {
            // A throwaway record without pixel data is enough here, because only the size of level
            // 0 is asked for. The temporary lives until the end of this statement, so its pointer
            // must not be kept.
            int32_t bytes = SHAPE_levelbytes(Record(image(c.type, w, h, {})).get(), 0);
            // Noise makes any move of pixels visible; a flat image would look the same before and
            // after. The seed depends on the size, so the sizes of a type do not all share one
            // pattern.
            Record src(image(c.type, w, h, noise(static_cast<size_t>(bytes), w * 7 + h), {attach('o', text("k"))}));
            SHAPE *swz = SHAPE_swizzle(src.get());
            ASSERT_NE(swz, nullptr);
            EXPECT_TRUE(swz->flags & SHAPEF_SWIZZLED);
            bool same = std::memcmp(SHAPE_pixels(swz), SHAPE_pixels(src.get()), static_cast<size_t>(bytes)) == 0;
            EXPECT_EQ(same, !c.moves) << int(c.type) << " " << w << "x" << h;
            SHAPE *back = SHAPE_unswizzle(swz);
            ASSERT_NE(back, nullptr);
            EXPECT_FALSE(back->flags & SHAPEF_SWIZZLED);
            EXPECT_EQ(std::memcmp(SHAPE_pixels(back), SHAPE_pixels(src.get()), static_cast<size_t>(bytes)), 0)
                << int(c.type) << " " << w << "x" << h;
            EXPECT_EQ(*SHAPE_comment(back), 'k');
            // An already swizzled record is cloned as it is.
            SHAPE *again = SHAPE_swizzle(swz);
            // The comparison covers the full clone size, not just the pixels, so header and chain
            // have to match too.
            EXPECT_EQ(std::memcmp(again, swz, static_cast<size_t>(SHAPE_clonesize(swz))), 0);
            // The clone is an allocation of its own even though its content equals the swizzled
            // record, so three records are released.
            for (SHAPE *s : {swz, back, again}) SHAPE_memfree(s);
        }
    }
}

// Every level of a mipped image is swizzled by its own size.
TEST_F(ShapeConv, SwizzlesEachLevel) {
    // The number of levels below level 0 is stored in the flags from bit 28 up. Two of them under
    // a 32 x 32 image at one byte per pixel give 1024 + 256 + 64 bytes, stored one after another.
    Record src(image(SHAPE_TYPE8, 32, 32, noise(1024 + 256 + 64, 3), {}, 2u << 28));
    SHAPE *swz = SHAPE_swizzle(src.get());
    ASSERT_NE(swz, nullptr);
    // Level 1 starts 1024 bytes into the pixels and is 16 x 16. Swizzling it separately gives the
    // reference; swizzling the whole chain as one 32 x 32 image would not match it.
    Bytes level1(256);
    SHAPE_swizzle8(level1.data(), SHAPE_pixels(src.get()) + 1024, 16, 16);
    EXPECT_EQ(std::memcmp(SHAPE_pixels(swz) + 1024, level1.data(), 256), 0);
    SHAPE *back = SHAPE_unswizzle(swz);
    EXPECT_EQ(std::memcmp(SHAPE_pixels(back), SHAPE_pixels(src.get()), 1024 + 256 + 64), 0);
    SHAPE_memfree(swz);
    SHAPE_memfree(back);
}

// Feeds single pixels to the one-step converters and checks the exact bytes. 16-bit pixels hold
// red in the low five bits, then green, then blue, with alpha in the top bit: 0x801F becomes red
// 31 << 3 = 248 with alpha 255. In the other direction alpha 63 gives a zero pixel, while 8, 16,
// 255 with alpha 64 gives 0x8000 + (31 << 10) + (2 << 5) + 1 = 0xFC41.
TEST_F(ShapeConv, RowConverters) {
    struct Case {
        uint8_t from, to;
        Bytes in, out;
    };
    const Case cases[] = {
        {SHAPE_TYPE16, SHAPE_TYPE32, {0x1F, 0x80}, {248, 0, 0, 255}},
        {SHAPE_TYPE16, SHAPE_TYPE32, {0x1F, 0x7C}, {248, 0, 248, 0}},
        {SHAPE_TYPE32, SHAPE_TYPE16, {255, 255, 255, 63}, {0, 0}},
        {SHAPE_TYPE32, SHAPE_TYPE16, {8, 16, 255, 64}, {0x41, 0xFC}},
        {SHAPE_TYPE24, SHAPE_TYPE32, {1, 2, 3}, {1, 2, 3, 128}},
        {SHAPE_TYPE32, SHAPE_TYPE24, {1, 2, 3, 4}, {1, 2, 3}},
    };
    for (const Case &c : cases) {
        // The record serves to choose the converter; the row itself is read from the bytes of the
        // case.
        Record src(image(c.from, 1, 1, c.in));
        SHAPECONVERTFN fn = SHAPE_getconverter(src.get(), c.to);
        ASSERT_NE(fn, nullptr);
        // The filler 0xEE does not occur in any expected output, so a byte left unwritten fails
        // the comparison.
        Bytes out(c.out.size(), 0xEE);
        fn(out.data(), c.in.data(), 1);
        EXPECT_EQ(out, c.out) << int(c.from) << "->" << int(c.to);
    }
    // 4-bit to 16-bit takes more than one step.
    EXPECT_EQ(SHAPE_getconverter(Record(image(SHAPE_TYPE4, 1, 1, {0})).get(), SHAPE_TYPE16), nullptr);
}

// The steps a conversion takes, seen in the names of its allocations.
TEST_F(ShapeConv, StepPaths) {
    // The steps are the allocation names in the order in which they must appear. Conversion to the
    // same type still allocates one copy, named 32to32.
    struct Case {
        uint8_t from, to;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {SHAPE_TYPE4, SHAPE_TYPE16, {"4to32", "32to15"}},
        {SHAPE_TYPE32, SHAPE_TYPE4, {"32to8", "8to4"}},
        {SHAPE_TYPE8, SHAPE_TYPE24, {"8to24"}},
        {SHAPE_TYPE16, SHAPE_TYPE24, {"15to32", "32to24"}},
        {SHAPE_TYPE24, SHAPE_TYPE8, {"24to32", "32to8"}},
        {SHAPE_TYPE32, SHAPE_TYPE32, {"32to32"}},
        {SHAPE_DXT1, SHAPE_TYPE16, {"undxt", "32to15"}},
    };
    for (const Case &c : cases) {
        names.clear();
        // 64 bytes cover 4 x 4 pixels at 32 bits, the largest source type in the table.
        Record src(image(c.from, 4, 4, Bytes(64, 0)));
        SHAPE *r = SHAPE_converttypex(src.get(), c.to, 1, 0, 0);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->type, c.to);
        // Equality of the whole list checks the order of the steps and also that no further named
        // allocation took place.
        EXPECT_EQ(names, c.steps) << int(c.from) << "->" << int(c.to);
        SHAPE_memfree(r);
    }
    EXPECT_EQ(SHAPE_converttype(nullptr, SHAPE_TYPE32), nullptr);
    EXPECT_EQ(SHAPE_converttype(Record(image(0x12, 4, 4, Bytes(16))).get(), SHAPE_TYPE32), nullptr);
}

// A four-pixel image in every type, each carrying the same palette, converts
// to every type with its colours (red, green and blue) kept.
TEST_F(ShapeConv, ConvertsBetweenEveryPairOfTypes) {
    // Every channel kept here is a multiple of 8, so the five bits of a 16-bit pixel hold it
    // without loss: 80 >> 3 is 10, and 10 << 3 is 80 again. Other values would come back rounded
    // down.
    const uint32_t colours[4] = {rgba(0, 0, 0, 255), rgba(248, 0, 0, 255), rgba(0, 248, 0, 255),
                                 rgba(24, 80, 248, 255)};
    std::vector<uint32_t> palette(colours, colours + 4);
    // Fills the palette up to the 16 entries a 4-bit index can reach. The grey differs from the
    // four test colours, so a wrong index shows as a wrong colour.
    palette.resize(16, rgba(128, 128, 128, 255));
    // Encodes the four colours as one row of the given type. For indexed types pixel i simply
    // holds index i; in 4 bits the even pixel opens a byte in the low nibble and the odd one fills
    // its high nibble, giving 0x10, 0x32.
    auto pixels = [&](uint8_t type) {
        Bytes b;
        for (int i = 0; i < 4; i++) {
            uint32_t c = colours[i];
            uint32_t r = c & 0xFF, g = c >> 8 & 0xFF, bl = c >> 16 & 0xFF;
            switch (type) {
                case SHAPE_TYPE4: if (i % 2) b.back() |= uint8_t(i << 4); else b.push_back(uint8_t(i)); break;
                case SHAPE_TYPE8: b.push_back(uint8_t(i)); break;
                case SHAPE_TYPE16: {
                    // Colour 24, 80, 248 becomes 0x8000 + (31 << 10) + (10 << 5) + 3 = 0xFD43,
                    // stored low byte first.
                    uint32_t v = 0x8000 | (bl >> 3) << 10 | (g >> 3) << 5 | r >> 3;
                    b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)});
                    break;
                }
                case SHAPE_TYPE24: b.insert(b.end(), {uint8_t(r), uint8_t(g), uint8_t(bl)}); break;
                default: b.insert(b.end(), {uint8_t(r), uint8_t(g), uint8_t(bl), 255}); break;
            }
        }
        return b;
    };
    // Reads a pixel back as a colour without alpha, because the types differ in how much alpha
    // they can hold. Indexed pixels are looked up in the source palette, so an index has to name
    // the same colour before and after the conversion.
    auto colourAt = [&](const SHAPE *s, int x) -> uint32_t {
        const uint8_t *p = SHAPE_getpixeladr(s, x, 0, 0);
        switch (s->type) {
            case SHAPE_TYPE4: return palette[*p >> (4 * (x & 1)) & 15] & 0xFFFFFF;
            case SHAPE_TYPE8: return palette[*p] & 0xFFFFFF;
            case SHAPE_TYPE16: {
                uint32_t v = p[0] | p[1] << 8;
                return rgba((v & 31) << 3, (v >> 5 & 31) << 3, (v >> 10 & 31) << 3, 0);
            }
            default: return rgba(p[0], p[1], p[2], 0);
        }
    };
    const uint8_t types[] = {SHAPE_TYPE4, SHAPE_TYPE8, SHAPE_TYPE16, SHAPE_TYPE24, SHAPE_TYPE32};
    for (uint8_t from : types) {
        // True-colour sources carry the palette as well, since a conversion down to 8 or 4 bits
        // picks its indices from it. The four colours are exact entries, so the nearest match has
        // no error.
        Record src(image(from, 4, 1, pixels(from), {palette32(palette)}));
        for (uint8_t to : types) {
            SHAPE *r = SHAPE_converttypex(src.get(), to, 1, 0, 0);
            ASSERT_NE(r, nullptr);
            ASSERT_EQ(r->type, to);
            ASSERT_NE(SHAPE_clut(r), nullptr);
            for (int x = 0; x < 4; x++) {
                // In the blue-first case the outer bytes are exchanged: 0xF85018, which is red 24,
                // green 80 and blue 248, is expected as 0x1850F8.
                uint32_t want = colours[x] & 0xFFFFFF;
                // The 8-bit to 24-bit step writes its colours blue first.
                if (from == SHAPE_TYPE8 && to == SHAPE_TYPE24)
                    want = (want & 0xFF) << 16 | (want & 0xFF00) | want >> 16;
                EXPECT_EQ(colourAt(r, x), want) << int(from) << "->" << int(to) << " pixel " << x;
            }
            SHAPE_memfree(r);
        }
    }
}

// Odd widths: the rows the conversion writes are the rows addressing reads,
// and the attached chain behind them stays whole.
TEST_F(ShapeConv, OddWidthsKeepRowsAndChain) {
    Bytes idx = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<uint32_t> palette(16);
    // Red is ten times the index, so a converted colour tells which index it came from; the
    // largest is 150 and fits a byte.
    for (uint32_t i = 0; i < 16; i++) palette[i] = rgba(i * 10, i, 0, 255);
    Record src(image(SHAPE_TYPE8, 3, 3, idx, {palette32(palette), attach('o', text("tail"))}));
    // Each conversion takes the previous result as its source, so an error in the 4-bit rows would
    // carry on into both later images.
    SHAPE *four = SHAPE_converttypex(src.get(), SHAPE_TYPE4, 1, 0, 0);
    ASSERT_NE(four, nullptr);
    SHAPE *back = SHAPE_converttypex(four, SHAPE_TYPE8, 1, 0, 0);
    ASSERT_NE(back, nullptr);
    SHAPE *deep = SHAPE_converttypex(back, SHAPE_TYPE24, 1, 0, 0);
    ASSERT_NE(deep, nullptr);
    for (int32_t y = 0; y < 3; y++)
        for (int32_t x = 0; x < 3; x++) {
            EXPECT_EQ(*SHAPE_getpixeladr(back, x, y, 0), idx[y * 3 + x]);
            // Red is read from byte 2 because the 8-bit to 24-bit step writes blue first. Pixel
            // (2, 1) holds index 6 and must show 60.
            EXPECT_EQ(SHAPE_getpixeladr(deep, x, y, 0)[2], (y * 3 + x + 1) * 10);
        }
    for (SHAPE *s : {four, back, deep}) {
        // The length is given because the comment text is attached without a terminator.
        EXPECT_EQ(std::string(SHAPE_comment(s), 4), "tail");
        // Rounds the size up to the next multiple of 4: a size of 43 puts the chain at 44, while
        // 44 stays 44.
        EXPECT_EQ(SHAPE_nextoffset(s), (SHAPE_size(s) + 3) & ~3);  // the chain starts word-aligned
        SHAPE_memfree(s);
    }
}

// A chain that starts at an odd offset (a long name right behind 3 bytes of
// pixels) and holds a palette after it: the copy behind converted pixels keeps
// the palette's header word-aligned, as it is in the source.
TEST_F(ShapeConv, ChainBehindOddPixelsKeepsPaletteAligned) {
    // The record is written byte by byte so that the chain can start at an exact odd offset. The
    // 112 bytes hold the palette that ends at 107 and a few spare zeros; flags and the other bytes
    // not set stay zero.
    alignas(16) uint8_t src[112] = {};
    // Writes the first eight header bytes at the given offset: the type, a 24-bit little-endian
    // distance to the next record, where 0 ends the chain, then width and height in 16 bits each.
    auto header = [&](int at, uint8_t type, int next, uint16_t w, uint16_t h) {
        src[at] = type;
        src[at + 1] = static_cast<uint8_t>(next);
        src[at + 2] = static_cast<uint8_t>(next >> 8);
        src[at + 3] = static_cast<uint8_t>(next >> 16);
        src[at + 4] = static_cast<uint8_t>(w), src[at + 5] = static_cast<uint8_t>(w >> 8);
        src[at + 6] = static_cast<uint8_t>(h), src[at + 7] = static_cast<uint8_t>(h >> 8);
    };
    header(0, SHAPE_TYPE8, 19, 3, 1);  // pixels 16..18
    src[16] = 1, src[17] = 2, src[18] = 3;
    // The name record starts at 19 and its next offset is 9, which leads to the palette at 28. The
    // copy of three bytes takes in the terminator that the string comparison below needs.
    src[19] = SHAPE_LONGNAME;  // "ab" at 23, next record at 28
    src[20] = 9;
    std::memcpy(src + 23, "ab", 3);
    header(28, SHAPE_CLUT32, 0, 16, 1);  // 16 colours at 44..107
    for (int i = 0; i < 16; i++) LE_write32(src + 44 + 4 * i, rgba(i, 2 * i, 3 * i, 255));
    for (int32_t type : {SHAPE_TYPE32, SHAPE_TYPE16}) {
        SHAPE *out = SHAPE_converttypex(reinterpret_cast<SHAPE *>(src), type, 1, 0, 0);
        ASSERT_NE(out, nullptr) << type;
        EXPECT_STREQ(SHAPE_longname(out), "ab");
        const uint8_t *pal = static_cast<const uint8_t *>(SHAPE_next(SHAPE_next(out)));
        ASSERT_NE(pal, nullptr) << type;
        // The palette lies 9 bytes behind the name record. With that distance kept, a name placed
        // on a word boundary would push the palette off one, so the copied chain needs an odd
        // start like the one in the source.
        EXPECT_EQ((pal - reinterpret_cast<const uint8_t *>(out)) & 3, 0) << type;
        EXPECT_EQ(pal[0], SHAPE_CLUT32);
        SHAPE_memfree(out);
    }
}

TEST_F(ShapeConv, MipOptionsAndPackedTargets) {
    // Three levels below 64 x 64 at four bytes per pixel: 16384 + 4096 + 1024 + 256 bytes, down to
    // 8 x 8.
    Record mipped(image(SHAPE_TYPE32, 64, 64, Bytes(16384 + 4096 + 1024 + 256), {}, 3u << 28));
    // The last argument decides about levels: -1 gives a result with four, one more than the
    // source stores, so the count is not merely copied; 0, used further down, gives none.
    SHAPE *r = SHAPE_converttypex(mipped.get(), SHAPE_TYPE16, 1, 0, -1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(SHAPE_mips(r), 4);
    SHAPE_memfree(r);
    r = SHAPE_converttypex(mipped.get(), SHAPE_TYPE16, 1, 0, 0);
    EXPECT_EQ(SHAPE_mips(r), 0);
    SHAPE_memfree(r);

    // A swizzled source comes back swizzled with option -1.
    Record swz(image(SHAPE_TYPE8, 16, 4, noise(64, 1), {palette32({1, 2})}, SHAPEF_SWIZZLED));
    r = SHAPE_converttype(swz.get(), SHAPE_TYPE4);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->flags & SHAPEF_SWIZZLED);
    SHAPE_memfree(r);
    // A packed target goes through packing from 32 bits: always DXT3.
    r = SHAPE_converttype(mipped.get(), SHAPE_DXT1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->type, SHAPE_DXT3);
    SHAPE_memfree(r);
}

// Reads a whole 32-bit pixel as one little-endian word, comparable with the result of rgba().
uint32_t word(const SHAPE *s, int x, int y, int level = 0) { return LE_read32(SHAPE_getpixeladr(s, x, y, level)); }

// True-colour pixels are averaged per channel and rounded down, while indices are sampled because
// the mean of two indices names an unrelated colour. In the 16-bit case three reds of 31 and one 0
// give 93 / 4 = 23 = 0x17, and the top bit ends up clear although three of the four pixels had it
// set.
TEST_F(ShapeConv, Halving) {
    Record s16(image(SHAPE_TYPE16, 2, 2, {0x1F, 0x80, 0x1F, 0x80, 0x1F, 0x80, 0, 0}));
    SHAPE *h = SHAPE_halfsize(s16.get());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(LE_read16(SHAPE_pixels(h)), 0x0017u);
    SHAPE_memfree(h);

    // One white pixel among zeros gives 255 / 4 = 63 = 0x3F in each channel, alpha included.
    Record s32(image(SHAPE_TYPE32, 2, 2, {255, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    h = SHAPE_halfsize(s32.get());
    EXPECT_EQ(word(h, 0, 0), 0x3F3F3F3Fu);
    SHAPE_memfree(h);

    // Odd sides are halved rounding down, 5 x 3 to 2 x 1, so the last column and row drop out. The
    // samples come from columns 0 and 2 of the first row.
    Record s8(image(SHAPE_TYPE8, 5, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {attach('p', text("x"))}));
    h = SHAPE_halfsize(s8.get());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->w, 2);
    EXPECT_EQ(h->h, 1);
    EXPECT_EQ(SHAPE_pixels(h)[0], 1);  // point sampled
    EXPECT_EQ(SHAPE_pixels(h)[1], 3);
    EXPECT_STREQ(SHAPE_longname(h), "x");
    SHAPE_memfree(h);

    // A source with levels sheds level 0 and keeps the others unfiltered.
    Bytes levels = noise(16384 + 4096 + 1024, 9);
    // Levels of 64, 32 and 16 pixels a side. The noise in level 1 is not the average of level 0,
    // so the comparison would fail if the new top level had been filtered afresh.
    Record m(image(SHAPE_TYPE32, 64, 64, levels, {}, 2u << 28));
    h = SHAPE_halfsize(m.get());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->w, 32);
    EXPECT_EQ(SHAPE_mips(h), 1);
    EXPECT_EQ(std::memcmp(SHAPE_pixels(h), levels.data() + 16384, 4096 + 1024), 0);
    SHAPE_memfree(h);

    // A side of one pixel stays one pixel.
    Record thin(image(SHAPE_TYPE32, 1, 2, {8, 8, 8, 8, 4, 4, 4, 4}));
    h = SHAPE_halfsize(thin.get());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->w, 1);
    EXPECT_EQ(word(h, 0, 0), 0x06060606u);
    SHAPE_memfree(h);

    EXPECT_EQ(SHAPE_halfsize(Record(image(SHAPE_TYPE24, 2, 2, Bytes(12))).get()), nullptr);
    EXPECT_EQ(SHAPE_halfsize(nullptr), nullptr);
}

TEST_F(ShapeConv, MipLevels) {
    Bytes px(64 * 16 * 4);
    // Red is four times the column, at most 63 * 4 = 252, and the other channels are a constant
    // 200. Rows are identical, so the expected averages depend on the column alone.
    for (size_t i = 0; i < px.size(); i++) px[i] = static_cast<uint8_t>(i % 4 == 0 ? (i / 4) % 64 * 4 : 200);
    Record src(image(SHAPE_TYPE32, 64, 16, px, {attach('o', text("m"))}));
    SHAPE *m = SHAPE_mipmap(src.get());
    ASSERT_NE(m, nullptr);
    // All levels are expected to share a single allocation.
    EXPECT_EQ(names, (std::vector<std::string>{"miplevel"}));
    EXPECT_EQ(SHAPE_mips(m), 2);
    // 64 x 16 is halved to 32 x 8 and 16 x 4, where the levels end. The 4 x 4 image further down
    // fits the same limit: it gets no level, yet a record is still returned.
    EXPECT_EQ(SHAPE_levelwidth(m, 2), 16);
    EXPECT_EQ(SHAPE_levelheight(m, 2), 4);
    // Level 1 pixel (3, 0): red of source pixels 6, 7 in rows 0 and 1.
    EXPECT_EQ(word(m, 3, 0, 1), rgba((24 + 28 + 24 + 28) / 4, 200, 200, 200));
    // A level 2 pixel covers four source columns, here with red 0, 4, 8 and 12, so the mean is 48
    // / 8 = 6. Averaging the level 1 values 2 and 10 gives the same.
    EXPECT_EQ(word(m, 0, 0, 2), rgba((0 + 4 + 8 + 12 + 0 + 4 + 8 + 12) / 8, 200, 200, 200));
    EXPECT_EQ(*SHAPE_comment(m), 'm');
    SHAPE_memfree(m);

    Record small(image(SHAPE_TYPE32, 4, 4, Bytes(64)));
    m = SHAPE_mipmap(small.get());
    EXPECT_EQ(SHAPE_mips(m), 0);
    SHAPE_memfree(m);
    EXPECT_EQ(SHAPE_mipmap(Record(image(SHAPE_TYPE24, 16, 16, Bytes(768))).get(), 2), nullptr);
}

// Palettes expand to 32-bit colours: 16-bit entries by the 16-bit rule,
// swizzled ones read by index, short ones padded with 0.
TEST_F(ShapeConv, PaletteExpansion) {
    // Each entry has its own number as red, so an expanded entry shows which stored one it was
    // read from.
    std::vector<uint32_t> stored(32);
    for (uint32_t i = 0; i < 32; i++) stored[i] = rgba(i, 0, 0, 255);
    Record swz(image(SHAPE_TYPE8, 1, 1, {0}, {palette32(stored, SHAPEF_SWIZZLED)}));
    // Room for every 8-bit index; palettes with fewer entries are filled up to this size.
    uint32_t buffer[256];
    const uint32_t *p = getclutptr(swz.get(), buffer);
    // The three checks agree with exchanging bits 3 and 4 of the index: 8 reads entry 16, 20 reads
    // entry 12, and 30, which has both bits set, stays in place.
    EXPECT_EQ(p[8], rgba(16, 0, 0, 255));
    EXPECT_EQ(p[20], rgba(12, 0, 0, 255));
    EXPECT_EQ(p[30], rgba(30, 0, 0, 255));

    SHAPEATTACHMENT c16;
    c16.type = SHAPE_CLUT16;
    c16.w = 2;
    // Two little-endian entries, 0x801F and 0x03E0: red with the top bit set expands to alpha 255,
    // green without it to alpha 0.
    c16.data = {0x1F, 0x80, 0xE0, 0x03};
    Record short16(image(SHAPE_TYPE8, 1, 1, {0}, {c16}));
    p = getclutptr(short16.get(), buffer);
    EXPECT_EQ(p[0], rgba(248, 0, 0, 255));
    EXPECT_EQ(p[1], rgba(0, 248, 0, 0));
    EXPECT_EQ(p[255], 0u);
    // Without an attached palette the function returns the shared default table itself, not the
    // caller's buffer, so the pointers are compared.
    EXPECT_EQ(getclutptr(Record(image(SHAPE_TYPE8, 1, 1, {0})).get(), buffer), currentpalette);
}

// With no table supplied, 32-bit colours take the nearest entry of the
// palette the result carries; without one every index is 0.
TEST_F(ShapeConv, ThirtyTwoToEightBuildsItsInverse) {
    // Red sits at entry 1 on purpose: the first pixel must get 1, which cannot be mistaken for the
    // index 0 that every pixel receives when there is no palette.
    Record src(image(SHAPE_TYPE32, 2, 1, {250, 5, 5, 255, 5, 5, 250, 255},
                     {palette32({rgba(0, 0, 255, 255), rgba(255, 0, 0, 255)})}));
    SHAPE *r = SHAPE_converttypex(src.get(), SHAPE_TYPE8, 1, 0, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(SHAPE_pixels(r)[0], 1);
    EXPECT_EQ(SHAPE_pixels(r)[1], 0);
    SHAPE_memfree(r);
    Record bare(image(SHAPE_TYPE32, 2, 1, {250, 5, 5, 255, 5, 5, 250, 255}));
    r = SHAPE_converttypex(bare.get(), SHAPE_TYPE8, 1, 0, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(SHAPE_pixels(r)[0], 0);
    SHAPE_memfree(r);
}

}  // namespace
