// GS local memory: the address functions of every storage mode, the sizes
// the graphics library computes against them, and the format aliasing the
// library relies on (pre-swizzled shapes sent as 32-bit pixels, PSMT8H over
// 32-bit pixels, the depth-to-alpha move).
#include "platform/gs/gsmem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "core/shape.h"
#include "platform/gs/gif.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/gstest.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"
#include "tools/lib/shapewriter.h"

namespace {

static_assert(GSMEM_BYTES == GSMEM_PAGES * GSMEM_PAGEBYTES && GSMEM_PAGES * 32 == GSMEM_BLOCKS &&
              GSMEM_BLOCKS * GSMEM_BLOCKBYTES == GSMEM_BYTES);

struct Point {
    uint32_t psm, base, width, x, y;
    uint32_t address;  // bytes, nibbles for PSMT4
};

// Page corners, block and column boundaries and the odd columns' shifted
// rows, from the hardware's page, block and column tables.
TEST(GsMem, AddressesFollowTheHardwareArrangement) {
    const Point points[] = {
        // 32-bit: blocks 8 x 8, columns 8 x 2, words 0 1 4 5 / 2 3 6 7.
        {GSMEM_PSMCT32, 0, 1, 0, 0, 0},
        {GSMEM_PSMCT32, 0, 1, 1, 0, 4},
        {GSMEM_PSMCT32, 0, 1, 0, 1, 8},
        {GSMEM_PSMCT32, 0, 1, 2, 0, 16},
        {GSMEM_PSMCT32, 0, 1, 0, 2, 64},
        {GSMEM_PSMCT32, 0, 1, 8, 0, 256},
        {GSMEM_PSMCT32, 0, 1, 0, 8, 512},
        {GSMEM_PSMCT32, 0, 1, 16, 0, 1024},
        {GSMEM_PSMCT32, 0, 1, 32, 0, 4096},
        {GSMEM_PSMCT32, 0, 1, 63, 31, 8188},
        {GSMEM_PSMCT32, 0, 2, 64, 0, 8192},
        {GSMEM_PSMCT32, 0, 2, 0, 32, 16384},
        {GSMEM_PSMCT32, 32, 1, 0, 0, 8192},
        {GSMEM_PSMCT24, 0, 1, 63, 31, 8188},
        {GSMEM_PSMT8H, 0, 1, 8, 0, 256},
        {GSMEM_PSMT4HL, 0, 1, 0, 8, 512},
        {GSMEM_PSMT4HH, 0, 1, 63, 31, 8188},
        // Depth: the colour block XOR 24.
        {GSMEM_PSMZ32, 0, 1, 0, 0, 24 * 256},
        {GSMEM_PSMZ32, 0, 1, 32, 16, 0},
        {GSMEM_PSMZ24, 0, 1, 8, 0, 25 * 256},
        // 16-bit: blocks 16 x 8; pixels x and x + 8 share a word.
        {GSMEM_PSMCT16, 0, 1, 8, 0, 2},
        {GSMEM_PSMCT16, 0, 1, 1, 0, 4},
        {GSMEM_PSMCT16, 0, 1, 0, 8, 256},
        {GSMEM_PSMCT16, 0, 1, 16, 0, 512},
        {GSMEM_PSMCT16, 0, 1, 0, 32, 16 * 256},
        {GSMEM_PSMCT16, 0, 1, 63, 63, 8190},
        {GSMEM_PSMCT16, 0, 1, 0, 64, 8192},
        {GSMEM_PSMCT16S, 0, 1, 32, 0, 16 * 256},
        {GSMEM_PSMCT16S, 0, 1, 0, 32, 4 * 256},
        {GSMEM_PSMZ16, 0, 1, 0, 0, 24 * 256},
        {GSMEM_PSMZ16S, 0, 1, 32, 0, 8 * 256},
        // 8-bit: blocks 16 x 16, columns 16 x 4, pages 128 wide.
        {GSMEM_PSMT8, 0, 2, 1, 0, 4},
        {GSMEM_PSMT8, 0, 2, 2, 0, 16},
        {GSMEM_PSMT8, 0, 2, 8, 0, 2},
        {GSMEM_PSMT8, 0, 2, 0, 1, 8},
        {GSMEM_PSMT8, 0, 2, 0, 2, 33},
        {GSMEM_PSMT8, 0, 2, 4, 2, 1},
        {GSMEM_PSMT8, 0, 2, 0, 4, 64 + 32},
        {GSMEM_PSMT8, 0, 2, 16, 0, 256},
        {GSMEM_PSMT8, 0, 2, 127, 63, 8191},
        {GSMEM_PSMT8, 0, 4, 128, 0, 8192},
        {GSMEM_PSMT8, 0, 4, 0, 64, 16384},
        // 4-bit (nibbles): blocks 32 x 16, columns 32 x 4, pages 128 x 128.
        {GSMEM_PSMT4, 0, 2, 1, 0, 8},
        {GSMEM_PSMT4, 0, 2, 2, 0, 32},
        {GSMEM_PSMT4, 0, 2, 8, 0, 2},
        {GSMEM_PSMT4, 0, 2, 16, 0, 4},
        {GSMEM_PSMT4, 0, 2, 24, 0, 6},
        {GSMEM_PSMT4, 0, 2, 0, 1, 16},
        {GSMEM_PSMT4, 0, 2, 0, 2, 65},
        {GSMEM_PSMT4, 0, 2, 4, 2, 1},
        {GSMEM_PSMT4, 0, 2, 0, 4, 128 + 64},
        {GSMEM_PSMT4, 0, 2, 0, 16, 512},
        {GSMEM_PSMT4, 0, 2, 32, 0, 1024},
        {GSMEM_PSMT4, 0, 2, 127, 127, 16383},
        {GSMEM_PSMT4, 0, 2, 0, 128, 16384},
    };
    for (const Point &p : points)
        EXPECT_EQ(GSMEM_address(p.psm, p.base, p.width, p.x, p.y), p.address)
            << "psm 0x" << std::hex << p.psm << std::dec << " (" << p.x << ", " << p.y << ") width " << p.width;
}

const uint32_t ALLMODES[] = {GSMEM_PSMCT32, GSMEM_PSMCT24, GSMEM_PSMCT16, GSMEM_PSMCT16S, GSMEM_PSMZ32,
                             GSMEM_PSMZ24,  GSMEM_PSMZ16,  GSMEM_PSMZ16S, GSMEM_PSMT8,    GSMEM_PSMT8H,
                             GSMEM_PSMT4,   GSMEM_PSMT4HL, GSMEM_PSMT4HH};

// Every mode maps its page's pixels one to one onto the page's units
// (words for the modes living in 32-bit pixels), in any page of a buffer.
TEST(GsMem, EveryModeIsABijectionOverItsPage) {
    for (uint32_t psm : ALLMODES) {
        const uint32_t pw = GSMEM_pagewidth(psm), ph = GSMEM_pageheight(psm);
        const uint32_t bits = GSMEM_storagebits(psm);
        const uint32_t units = GSMEM_PAGEBYTES * 8 / bits;
        ASSERT_EQ(pw * ph, units) << psm;
        // The second page of the second page row of a buffer two pages wide.
        const uint32_t width = pw / 32, base = 64;
        const uint32_t first = (base + 3 * 32) * GSMEM_PAGEBYTES / 32 * (psm == GSMEM_PSMT4 ? 2 : 1);
        std::set<uint32_t> seen;
        for (uint32_t y = ph; y < 2 * ph; y++)
            for (uint32_t x = pw; x < 2 * pw; x++) {
                const uint32_t a = GSMEM_address(psm, base, width, x, y);
                const uint32_t unit = (a - first) / (psm == GSMEM_PSMT4 ? 1 : bits / 8);
                ASSERT_LT(unit, units) << psm << " (" << x << ", " << y << ")";
                ASSERT_EQ((a - first) % (psm == GSMEM_PSMT4 ? 1 : bits / 8), 0u);
                seen.insert(unit);
            }
        EXPECT_EQ(seen.size(), units) << psm;
    }
}

// A row written in one piece stores what the pixels written one by one
// store, in every mode and transfer size: rows that start inside a page,
// cross pages, run past column 2047 (and wrap to 0), and lie in pages
// partly or wholly past the end of local memory.
TEST(GsMem, RowWritesMatchPixelWrites) {
    static std::vector<uint8_t> expected(GSMEM_BYTES);
    std::vector<uint8_t> packed(2048 * 4);
    uint32_t seed = 7;
    auto next = [&](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (uint32_t psm : ALLMODES)
        for (uint32_t k = 0; k < 12; k++) {
            const uint32_t bits = static_cast<uint32_t>(GSMEM_transferbits(psm));
            const uint32_t base = k < 4 ? next(GSMEM_BLOCKS) : k < 8 ? GSMEM_BLOCKS - 1 - next(64) : next(4096);
            const uint32_t width = k == 8 ? 32 : 1 + next(32), y = next(2048), x = k == 9 ? 2040 + next(8) : next(2048);
            const uint32_t n = 1 + next(k == 10 ? 2048 : 300);
            for (uint8_t &b : packed) b = static_cast<uint8_t>(next(256));
            for (uint32_t i = 0; i < GSMEM_BYTES; i += 4) std::memcpy(GSMEM_writable() + i, &i, 4);
            for (uint32_t i = 0; i < n; i++) {
                uint32_t v = 0;
                if (bits == 4) v = packed[i >> 1] >> ((i & 1u) * 4) & 0xFu;
                else std::memcpy(&v, packed.data() + i * (bits / 8), bits / 8);
                GSMEM_writebeside(psm, base, width, x + i, y, v);
            }
            std::memcpy(expected.data(), GSMEM_bytes(), GSMEM_BYTES);
            for (uint32_t i = 0; i < GSMEM_BYTES; i += 4) std::memcpy(GSMEM_writable() + i, &i, 4);
            GSMEM_writerow(psm, base, width, x, y, n, packed.data());
            ASSERT_EQ(std::memcmp(expected.data(), GSMEM_bytes(), GSMEM_BYTES), 0)
                << "mode " << psm << " base " << base << " width " << width << " at (" << x << ", " << y << ") n " << n;
        }
}

// Sizes the graphics library computes against this memory, measured with
// the address functions: the last pixel of each buffer or texture gives the
// page or block after it.
uint32_t blocksUpTo(uint32_t psm, uint32_t base, uint32_t width, uint32_t w, uint32_t h) {
    uint32_t last = 0;
    for (uint32_t y = 0; y < h; y++)
        for (uint32_t x = 0; x < w; x++) {
            uint32_t a = GSMEM_address(psm, base, width, x, y);
            if (psm == GSMEM_PSMT4) a /= 2;
            last = std::max(last, a / GSMEM_BLOCKBYTES);
        }
    return last + 1;
}

TEST(GsMem, LayoutSizesAgreeWithTheLibrarysArithmetic) {
    struct Row {
        const char *what;
        uint32_t psm, base, width, w, h;
        uint32_t endBlock;
    };
    const Row rows[] = {
        // 640 x 448 with front 16, back 32 and depth 24 bits: pages 0, 70, 210.
        {"front", GSMEM_PSMCT16S, 0, 10, 640, 448, 70 * 32},
        {"back", GSMEM_PSMCT32, 70 * 32, 10, 640, 448, 210 * 32},
        {"depth", GSMEM_PSMZ24, 210 * 32, 10, 640, 448, 11200},
        {"depth as 16-bit", GSMEM_PSMZ16, 210 * 32, 10, 640, 896, 11200},
        // A 100 x 60 level is laid out 128 x 64: 2 x 2 pages.
        {"level", GSMEM_PSMCT32, 0, 2, 128, 64, 128},
        {"palette 16 x 16", GSMEM_PSMCT32, 0, 1, 16, 16, 4},
        {"palette 8 x 2", GSMEM_PSMCT32, 0, 1, 8, 2, 1},
        {"8-bit 256 x 256", GSMEM_PSMT8, 0, 4, 256, 256, 8 * 32},
        {"4-bit 128 x 128", GSMEM_PSMT4, 0, 2, 128, 128, 32},
    };
    for (const Row &r : rows) EXPECT_EQ(blocksUpTo(r.psm, r.base, r.width, r.w, r.h), r.endBlock) << r.what;
    // The texture base after the frame buffers moves to the next page.
    const uint32_t base = 11201;
    EXPECT_EQ((GSMEM_address(GSMEM_PSMCT32, base, 1, 0, 0) / GSMEM_PAGEBYTES + 1) * 32, 11232u);
    // A texture at the last free block and a palette at the top never meet.
    EXPECT_EQ(blocksUpTo(GSMEM_PSMCT32, 16384 - 4, 1, 16, 16), 16384u);
    EXPECT_TRUE(GSMEM_rectfits(GSMEM_PSMCT32, 16384 - 4, 1, 0, 0, 16, 16));
    EXPECT_FALSE(GSMEM_rectfits(GSMEM_PSMCT32, 16384 - 3, 1, 0, 0, 16, 16));
    EXPECT_TRUE(GSMEM_rectfits(GSMEM_PSMCT32, 16383, 1, 0, 0, 8, 2));
}

// ------------------------------------------------------------ aliasing

class GsAlias : public testing::Test {
protected:
    static void SetUpTestSuite() {
        KERNELENV_start();
        TESTRAM_init();
        GS_install();
    }
    void SetUp() override {
        GS_reset();
        GSMEM_clear();
    }
};

void put64(std::vector<uint64_t> &q, uint64_t lo, uint64_t hi) {
    q.push_back(lo);
    q.push_back(hi);
}

// The library's upload: BITBLTBUF, TRXPOS, TRXREG, TRXDIR 0 by A+D, then the
// pixels in IMAGE tags.
void upload(uint32_t psm, uint32_t base, uint32_t width, uint32_t w, uint32_t h, const uint8_t *pixels,
            size_t bytes) {
    std::vector<uint64_t> q;
    put64(q, 0x1000000000008004ull, GIF_AD);
    put64(q, static_cast<uint64_t>(base) << 32 | static_cast<uint64_t>(width) << 48 | static_cast<uint64_t>(psm) << 56,
          GSREG_BITBLTBUF);
    put64(q, 0, GSREG_TRXPOS);
    put64(q, w | static_cast<uint64_t>(h) << 32, GSREG_TRXREG);
    put64(q, 0, GSREG_TRXDIR);
    const size_t qwc = (bytes + 15) / 16;
    put64(q, 0x0800000000000000ull | qwc, 0);
    const size_t at = q.size();
    q.resize(at + qwc * 2, 0);
    std::memcpy(&q[at], pixels, bytes);
    GIF_send(GIF_PATH3, q.data(), static_cast<uint32_t>(q.size() / 2));
}

std::vector<uint8_t> noise(size_t n, uint32_t seed) {
    std::vector<uint8_t> v(n);
    for (auto &b : v) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<uint8_t>(seed >> 16);
    }
    return v;
}

// An 8- or 4-bit image swizzled by the shape library and sent as 32-bit
// pixels (8-bit at half width and height, 4-bit at half width and a quarter
// height) reads, in its own mode, as the plain image sent in that mode.
TEST_F(GsAlias, PreSwizzledShapesReadAsTheirIndexedMode) {
    struct Case {
        uint8_t type;
        uint16_t w, h;
    };
    // 8-bit levels of any width from 128 and of any height up to 64 (and 64
    // wide, laid out 128 wide); 4-bit levels of whole 128 x 128 pages.
    const Case cases[] = {
        {SHAPE_TYPE8, 256, 256}, {SHAPE_TYPE8, 256, 64},  {SHAPE_TYPE8, 512, 256}, {SHAPE_TYPE8, 128, 64},
        {SHAPE_TYPE8, 32, 16},   {SHAPE_TYPE8, 16, 4},    {SHAPE_TYPE8, 64, 128},  {SHAPE_TYPE4, 128, 128},
        {SHAPE_TYPE4, 256, 256}, {SHAPE_TYPE4, 256, 128}, {SHAPE_TYPE4, 512, 128},
    };
    for (const Case &c : cases) {
        const bool eight = c.type == SHAPE_TYPE8;
        const size_t bytes = static_cast<size_t>(c.w) * c.h * (eight ? 8 : 4) / 8;
        SHAPEFILEDESC file;
        SHAPEIMAGE image;
        image.name = "tex";
        image.type = c.type;
        image.w = c.w;
        image.h = c.h;
        image.pixels = noise(bytes, c.w * 31u + c.h);
        SHAPEATTACHMENT clut;
        clut.type = SHAPE_CLUT32;
        clut.w = eight ? 256 : 16;
        clut.data.assign(clut.w * 4u, 0x11);
        image.chain.push_back(clut);
        file.shapes.push_back(image);
        std::vector<uint8_t> out;
        ASSERT_EQ(SHAPEWRITER_build(file, out), 1);
        const SHAPE *plain = SHAPE_pointer(out.data(), 0);
        ASSERT_NE(plain, nullptr);
        SHAPE *swizzled = SHAPE_swizzle(plain);
        ASSERT_NE(swizzled, nullptr);

        // The library's layout: an 8-bit image 64 wide and taller than 64 is
        // laid out 128 wide.
        const uint32_t layoutw = eight && c.w == 64 && c.h > 64 ? 128 : c.w;
        const uint32_t tbw = (layoutw + 63) / 64;
        const uint32_t sw = c.w >> 1, sh = eight ? c.h >> 1 : c.h >> 2;
        const uint32_t psm = eight ? GSMEM_PSMT8 : GSMEM_PSMT4;
        const uint32_t asColour = 0, asIndexed = 8192;
        upload(GSMEM_PSMCT32, asColour, (sw + 63) / 64, sw, sh, SHAPE_pixels(swizzled), bytes);
        upload(psm, asIndexed, tbw, c.w, c.h, SHAPE_pixels(plain), bytes);
        int32_t wrong = 0;
        for (uint32_t y = 0; y < c.h; y++)
            for (uint32_t x = 0; x < c.w; x++) {
                const uint32_t i = y * c.w + x;
                const uint8_t *px = SHAPE_pixels(plain);
                const uint32_t texel = eight ? px[i] : px[i / 2] >> (i % 2 * 4) & 15u;
                wrong += GSTEST_readpixel(psm, asColour, tbw, x, y) != texel;
                wrong += GSTEST_readpixel(psm, asIndexed, tbw, x, y) != texel;
            }
        EXPECT_EQ(wrong, 0) << (eight ? "8-bit " : "4-bit ") << c.w << "x" << c.h;
        EXPECT_EQ(GS_error(), 0) << GS_message();
        SHAPE_memfree(swizzled);
    }
}

// The high modes read inside 32-bit pixels: PSMT8H byte 3, PSMT4HL and
// PSMT4HH its two nibbles; writing them keeps the colour bytes.
TEST_F(GsAlias, HighModesLiveInThe32BitPixelsTopByte) {
    for (uint32_t y = 0; y < 32; y++)
        for (uint32_t x = 0; x < 64; x++) GSTEST_writepixel(GSMEM_PSMCT32, 0, 1, x, y, x * 0x01030507u + y * 0x0B0D0000u);
    int32_t wrong = 0;
    for (uint32_t y = 0; y < 32; y++)
        for (uint32_t x = 0; x < 64; x++) {
            const uint32_t v = x * 0x01030507u + y * 0x0B0D0000u;
            wrong += GSTEST_readpixel(GSMEM_PSMT8H, 0, 1, x, y) != v >> 24;
            wrong += GSTEST_readpixel(GSMEM_PSMT4HL, 0, 1, x, y) != (v >> 24 & 15u);
            wrong += GSTEST_readpixel(GSMEM_PSMT4HH, 0, 1, x, y) != v >> 28;
            wrong += GSTEST_readpixel(GSMEM_PSMCT24, 0, 1, x, y) != (v & 0xFFFFFFu);
        }
    EXPECT_EQ(wrong, 0);
    GSTEST_writepixel(GSMEM_PSMT8H, 0, 1, 5, 7, 0xAB);
    GSTEST_writepixel(GSMEM_PSMT4HL, 0, 1, 6, 7, 0xC);
    GSTEST_writepixel(GSMEM_PSMCT24, 0, 1, 7, 7, 0x123456);
    EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 0, 1, 5, 7), ((5 * 0x01030507u + 7 * 0x0B0D0000u) & 0xFFFFFFu) | 0xAB000000u);
    EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 0, 1, 6, 7) >> 24 & 15u, 0xCu);
    EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 0, 1, 7, 7) >> 24, (7 * 0x01030507u + 7 * 0x0B0D0000u) >> 24);
    // The RGBA8 dump: 32-bit pixels as their bytes, 24-bit ones with alpha
    // 0x80, 16-bit ones expanded from five bits.
    GSTEST_writepixel(GSMEM_PSMCT32, 0, 1, 0, 0, 0x44332211u);
    GSTEST_writepixel(GSMEM_PSMCT16, 32, 1, 0, 0, 0x8000u | 31u << 10 | 1u << 5 | 16u);
    uint8_t rgba[3][4];
    GSTEST_dumprgba8(GSMEM_PSMCT32, 0, 1, 0, 0, 1, 1, rgba[0]);
    GSTEST_dumprgba8(GSMEM_PSMCT24, 0, 1, 0, 0, 1, 1, rgba[1]);
    GSTEST_dumprgba8(GSMEM_PSMCT16, 32, 1, 0, 0, 1, 1, rgba[2]);
    const uint8_t expected[3][4] = {{0x11, 0x22, 0x33, 0x44}, {0x11, 0x22, 0x33, 0x80}, {0x84, 0x08, 0xFF, 0x80}};
    EXPECT_EQ(std::memcmp(rgba, expected, sizeof rgba), 0);
}

// The depth-to-alpha move: the 24-bit depth buffer read as PSMZ16 and
// written as PSMCT16 eight pixels to the right puts the low half of every
// depth value into the high half (blue and alpha) of the same pixel of the
// 32-bit back buffer.
TEST_F(GsAlias, DepthReadAs16BitMovesIntoTheBackBuffersHighHalf) {
    const uint32_t width = 10, depth = 210 * 32, back = 70 * 32;
    std::vector<uint8_t> values = noise(640 * 448 * 4, 99);
    for (uint32_t y = 0; y < 448; y++)
        for (uint32_t x = 0; x < 640; x++) {
            uint32_t v;
            std::memcpy(&v, &values[(y * 640 + x) * 4], 4);
            GSTEST_writepixel(GSMEM_PSMZ24, depth, width, x, y, v);
            GSTEST_writepixel(GSMEM_PSMCT32, back, width, x, y, v ^ 0x5A5A5A5Au);
        }
    for (uint32_t y = 0; y < 896; y++)
        for (uint32_t x = 0; x < 640; x += 16)
            for (uint32_t i = 0; i < 8; i++)
                GSTEST_writepixel(GSMEM_PSMCT16, back, width, x + i + 8, y,
                                  GSTEST_readpixel(GSMEM_PSMZ16, depth, width, x + i, y));
    int32_t wrong = 0;
    for (uint32_t y = 0; y < 448; y++)
        for (uint32_t x = 0; x < 640; x++) {
            uint32_t v;
            std::memcpy(&v, &values[(y * 640 + x) * 4], 4);
            const uint32_t pixel = GSTEST_readpixel(GSMEM_PSMCT32, back, width, x, y);
            wrong += pixel != ((v & 0xFFFFu) << 16 | ((v ^ 0x5A5A5A5Au) & 0xFFFFu));
        }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
