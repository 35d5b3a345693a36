#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/lebytes.h"
#include "core/mem.h"
#include "core/shape.h"
#include "tests/core/shapefixture.h"
#include "tests/support/ramclass.h"

namespace {

using namespace shapefixture;

// Allocation hooks that keep the live blocks and fill each new one with
// 0xCD, so that bytes left unwritten and blocks left behind show.
std::set<void *> live;
std::vector<std::string> names;
bool failPacked = false;
void *track(void *p) {
    if (p) live.insert(p);
    return p;
}
void *noteAlloc(const char *name, int32_t size, uint32_t flags) {
    names.push_back(name ? name : "");
    void *p = MEM_alloc(name, size, flags);
    if (p) std::memset(p, 0xCD, static_cast<size_t>(size));
    return track(p);
}
void *noteAllocAlign(const char *name, int32_t size, int32_t align, int32_t offset, uint32_t flags) {
    names.push_back(name ? name : "");
    if (failPacked && name && std::string(name) == "packed") return nullptr;
    void *p = MEM_allocalign(name, size, align, offset, flags);
    if (p) std::memset(p, 0xCD, static_cast<size_t>(size));
    return track(p);
}
int32_t noteFree(void *p) {
    live.erase(p);
    return MEM_free(p);
}

class ShapePack : public testing::Test {
protected:
    static void SetUpTestSuite() { TESTRAM_init(); }
    void SetUp() override {
        live.clear();
        names.clear();
        failPacked = false;
        SHAPE_setmemcallbacks(noteAlloc, noteAllocAlign, noteFree);
    }
    void TearDown() override { SHAPE_setmemcallbacks(MEM_alloc, MEM_allocalign, MEM_free); }

    // Packs and checks that only the result is left allocated.
    SHAPE *pack(const SHAPE *s) {
        SHAPE *p = SHAPE_pack(s);
        EXPECT_EQ(live.size(), p ? 1u : 0u) << "blocks left behind";
        return p;
    }
};

// Pixels of a colour ramp in a given layout: 3 (16-bit with alpha
// bit), 4 (24-bit) or 5 (32-bit); alpha from alphaAt(x, y).
template <typename ALPHA>
Bytes pixels(int type, int w, int h, ALPHA alphaAt) {
    Bytes b;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const int r = 40 + 20 * x, g = 60 + 12 * x + 3 * y, bl = 100 + 5 * (x + y), a = alphaAt(x, y);
            if (type == SHAPE_TYPE16) {
                const uint16_t v = uint16_t((r >> 3) | (g >> 3) << 5 | (bl >> 3) << 10 | (a >= 128 ? 0x8000 : 0));
                b.push_back(uint8_t(v));
                b.push_back(uint8_t(v >> 8));
            } else {
                b.push_back(uint8_t(r));
                b.push_back(uint8_t(g));
                b.push_back(uint8_t(bl));
                if (type == SHAPE_TYPE32) b.push_back(uint8_t(a));
            }
        }
    return b;
}
int opaque(int, int) { return 255; }

// Colour block indices at the pixel positions of a block.
int indexat(const uint8_t *colourBlock, int p) { return (colourBlock[4 + p / 4] >> (2 * (p % 4))) & 3; }

TEST_F(ShapePack, TwentyFourBitsPackToDxt1WithoutTransparency) {
    Record src(image(SHAPE_TYPE24, 8, 8, pixels(SHAPE_TYPE24, 8, 8, opaque)));
    SHAPE *p = pack(src.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->type, SHAPE_DXT1);
    EXPECT_EQ(p->flags, 0u);
    EXPECT_EQ(SHAPE_size(p), 16 + 32);
    EXPECT_EQ(SHAPE_nextoffset(p), 0);
    EXPECT_EQ(names.back(), "packed");
    const uint8_t *b = SHAPE_pixels(p);
    EXPECT_EQ(b, reinterpret_cast<uint8_t *>(p) + 16);
    for (int t = 0; t < 4; t++, b += 8) {
        if (LE_read16(b) > LE_read16(b + 2)) continue;  // four colours: index 3 is a colour
        for (int i = 0; i < 16; i++) EXPECT_NE(indexat(b, i), 3) << "block " << t;
    }

    // Read back by the shape decoder, close to the source.
    SHAPE *back = SHAPE_unpack(p);
    ASSERT_NE(back, nullptr);
    const Bytes want = pixels(SHAPE_TYPE24, 8, 8, opaque);
    double sum = 0;
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++)
            for (int c = 0; c < 3; c++) {
                const double d = double(SHAPE_getpixeladr(back, x, y, 0)[c]) - want[size_t(y * 8 + x) * 3 + c];
                sum += d * d;
            }
    EXPECT_LT(std::sqrt(sum / 192), 6.0);
    SHAPE_memfree(back);
    SHAPE_memfree(p);
}

TEST_F(ShapePack, AlphaBitBecomesTransparentIndex) {
    auto holes = [](int x, int y) { return (x + y) % 3 == 0 ? 0 : 255; };
    Record src(image(SHAPE_TYPE16, 8, 4, pixels(SHAPE_TYPE16, 8, 4, holes)));
    ASSERT_EQ(SHAPE_depth(src.get()), 15);
    SHAPE *p = pack(src.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->type, SHAPE_DXT1);
    const uint8_t *b = SHAPE_pixels(p);
    for (int t = 0; t < 2; t++, b += 8) {
        EXPECT_LT(LE_read16(b), LE_read16(b + 2)) << "three-colour block " << t;
        for (int i = 0; i < 16; i++) EXPECT_EQ(indexat(b, i) == 3, holes(4 * t + i % 4, i / 4) == 0) << t << " " << i;
    }
    SHAPE_memfree(p);
}

TEST_F(ShapePack, ThirtyTwoBitsPackToDxt3AndOddSizesKeepTheirHeader) {
    auto ramp = [](int x, int y) { return 17 * ((x + 4 * y) % 16); };
    Record src(image(SHAPE_TYPE32, 5, 7, pixels(SHAPE_TYPE32, 5, 7, ramp)));
    SHAPE *p = pack(src.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->type, SHAPE_DXT3);
    EXPECT_EQ(p->w, 5);
    EXPECT_EQ(p->h, 7);
    EXPECT_EQ(SHAPE_size(p), 16 + 64);
    // Explicit alpha: nibble of pixel (0, 0) and (4, 0), the latter in the
    // second block's first row.
    const uint8_t *b = SHAPE_pixels(p);
    EXPECT_EQ(LE_read16(b), 0x3210u);
    EXPECT_EQ(LE_read16(b + 16) & 0xF, 4u);
    EXPECT_EQ(LE_read16(b + 16) >> 4, 0u) << "columns outside the image";
    SHAPE_memfree(p);

    // A 5 x 7 source of fewer bits gives 2 x 2 DXT1 blocks.
    Record small(image(SHAPE_TYPE24, 5, 7, pixels(SHAPE_TYPE24, 5, 7, opaque)));
    p = pack(small.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(SHAPE_size(p), 16 + 32);
    EXPECT_EQ(p->w, 5);
    SHAPE_memfree(p);
}

TEST_F(ShapePack, AttachedRecordsFollowInOrder) {
    Bytes spots(8, 7);
    Record src(image(SHAPE_TYPE24, 4, 4, pixels(SHAPE_TYPE24, 4, 4, opaque),
                     {palette32({0x11223344, 0x55667788}), attach('o', text("kit")), attach('p', text("home shirt")),
                      attach('|', spots)}));
    SHAPE *p = pack(src.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(SHAPE_nextoffset(p), SHAPE_size(p));
    const uint8_t *want = static_cast<const uint8_t *>(SHAPE_next(src.get()));
    const uint8_t *got = static_cast<const uint8_t *>(SHAPE_next(p));
    int count = 0;
    for (; want && got; want = static_cast<const uint8_t *>(SHAPE_next(want)),
                        got = static_cast<const uint8_t *>(SHAPE_next(got)), count++) {
        ASSERT_EQ(got[0], want[0]);
        EXPECT_EQ(std::memcmp(got + 4, want + 4, size_t(SHAPE_size(want)) - 4), 0) << "record " << count;
    }
    EXPECT_EQ(count, 4);
    EXPECT_EQ(want, nullptr);
    EXPECT_EQ(got, nullptr);
    EXPECT_STREQ(SHAPE_longname(p), "home shirt");
    SHAPE_memfree(p);
}

// A source that keeps its pixels at a stored offset gives a record whose
// pixels follow its header, with the flag cleared; lower mip levels are
// encoded, not left as they were allocated.
TEST_F(ShapePack, DataOffsetAndMipLevels) {
    Record mipped(image(SHAPE_TYPE32, 8, 8, [] {
        Bytes b = pixels(SHAPE_TYPE32, 8, 8, opaque);
        b.resize(b.size() + 16 * 4 + 4 * 4, 0x80);  // levels 1 (4 x 4) and 2 (2 x 2)
        return b;
    }(), {}, 2u << SHAPEF_MIPSHIFT));
    SHAPE *p = pack(mipped.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(SHAPE_mips(p), 2);
    EXPECT_EQ(SHAPE_size(p), 16 + 64 + 16 + 16);
    const uint8_t *px = SHAPE_pixels(p);
    for (int i = 0; i < SHAPE_size(p) - 16; i++) ASSERT_NE(px[i], 0xCD) << "byte " << i << " left unwritten";
    SHAPE_memfree(p);

    // Header, offset word, then the pixels 16 bytes further on.
    const Bytes plain = pixels(SHAPE_TYPE24, 4, 4, opaque);
    std::vector<uint32_t> words(4 + 8 + plain.size() / 4 + 1, 0);
    auto *raw = reinterpret_cast<uint8_t *>(words.data());
    auto *head = reinterpret_cast<SHAPE *>(raw);
    head->type = SHAPE_TYPE24;
    head->w = head->h = 4;
    head->flags = SHAPEF_DATAOFFSET;
    LE_write32(raw + 16, 32);
    std::memcpy(raw + 32, plain.data(), plain.size());
    Record direct(image(SHAPE_TYPE24, 4, 4, plain));
    SHAPE *viaOffset = SHAPE_pack(reinterpret_cast<SHAPE *>(raw));
    SHAPE *plainPacked = SHAPE_pack(direct.get());
    ASSERT_NE(viaOffset, nullptr);
    ASSERT_NE(plainPacked, nullptr);
    EXPECT_EQ(viaOffset->flags & SHAPEF_DATAOFFSET, 0u);
    EXPECT_EQ(SHAPE_pixels(viaOffset), reinterpret_cast<uint8_t *>(viaOffset) + 16);
    EXPECT_EQ(std::memcmp(SHAPE_pixels(viaOffset), SHAPE_pixels(plainPacked), 8), 0);
    SHAPE_memfree(viaOffset);
    SHAPE_memfree(plainPacked);
}

TEST_F(ShapePack, Refusals) {
    EXPECT_EQ(SHAPE_pack(nullptr), nullptr);

    // The packed record would be 8 MB or more: its chain is out of reach of
    // the 24-bit offset.  The source is a refpack record of 4096 x 2048 32-bit
    // pixels, refused before anything is unpacked or allocated.
    std::vector<uint32_t> words(16, 0);
    auto *raw = reinterpret_cast<uint8_t *>(words.data());
    auto *head = reinterpret_cast<SHAPE *>(raw);
    head->type = SHAPE_TYPE32 | SHAPE_PACKED;
    head->w = 4096;
    head->h = 2048;
    SHAPE_setnextoffset(raw, 32);
    raw[32] = SHAPE_COMMENT;
    LE_write32(raw + 36, 4);
    EXPECT_EQ(pack(reinterpret_cast<SHAPE *>(raw)), nullptr);
    EXPECT_TRUE(names.empty());

    // The allocation fails: nothing is left behind.
    failPacked = true;
    Record src(image(SHAPE_TYPE24, 4, 4, pixels(SHAPE_TYPE24, 4, 4, opaque)));
    EXPECT_EQ(pack(src.get()), nullptr);
}

// Conversion to a block or packed type goes through packing from 32 bits,
// so it always gives DXT3; a swizzled source packs like its linear form.
TEST_F(ShapePack, ConversionAndSwizzledSources) {
    Record src(image(SHAPE_TYPE24, 16, 16, pixels(SHAPE_TYPE24, 16, 16, opaque)));
    SHAPE *dxt = SHAPE_converttype(src.get(), SHAPE_DXT1);
    ASSERT_NE(dxt, nullptr);
    EXPECT_EQ(dxt->type, SHAPE_DXT3);
    EXPECT_EQ(live.size(), 1u);
    SHAPE_memfree(dxt);

    Record wide(image(SHAPE_TYPE16, 128, 64, pixels(SHAPE_TYPE16, 128, 64, opaque)));
    ASSERT_EQ(SHAPE_swizzledefined(16, 128, 64), 1);
    SHAPE *swizzled = SHAPE_swizzle(wide.get());
    ASSERT_NE(swizzled, nullptr);
    ASSERT_NE(std::memcmp(SHAPE_pixels(swizzled), SHAPE_pixels(wide.get()), 128 * 64 * 2), 0);
    live.clear();
    SHAPE *a = pack(swizzled);
    SHAPE *b = SHAPE_pack(wide.get());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(std::memcmp(SHAPE_pixels(a), SHAPE_pixels(b), 128 * 64 / 2), 0);
    SHAPE_memfree(a);
    SHAPE_memfree(b);
    SHAPE_memfree(swizzled);
}

}  // namespace
