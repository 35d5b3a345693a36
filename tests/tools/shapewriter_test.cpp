/*
 * Describes small shape files in memory, builds them with the shape writer and checks the
 * resulting bytes at their offsets. The two helpers make attachments and one-pixel-wide images,
 * which the tests combine into whole files or single records. One test follows the directory to
 * the records and along an attachment chain, another looks at a packed record, and the last
 * expects a refusal for each bad description.
 */
#include "tools/lib/shapewriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lebytes.h"
#include "core/shape.h"
#include "tests/support/ramclass.h"

namespace {

using Bytes = std::vector<uint8_t>;

SHAPEATTACHMENT attach(uint8_t type, Bytes data) {
    SHAPEATTACHMENT a;
    a.type = type;
    a.data = std::move(data);
    return a;
}

// The height follows from the pixel bytes at four per pixel: 12 bytes give 3 rows.
SHAPEIMAGE image(const std::string &name, Bytes pixels, std::vector<SHAPEATTACHMENT> chain = {}) {
    SHAPEIMAGE s;
    s.name = name;
    s.type = SHAPE_TYPE32;
    s.w = 1;
    s.h = static_cast<uint16_t>(pixels.size() / 4);
    s.pixels = std::move(pixels);
    s.chain = std::move(chain);
    return s;
}

// The layout: directory, records on 16-byte boundaries, chains linked, the
// usual metal-bin length stored as 0.
TEST(ShapeWriter, LaysOutDirectoryRecordsAndChains) {
    SHAPEFILEDESC f;
    f.magic = "SHPE";
    f.shapes = {image("ab", Bytes(12, 1), {attach('o', {'x', 'y', 'z'}), attach('i', Bytes(240, 0))}),
                image("cdef", Bytes(4, 2))};
    Bytes b;
    ASSERT_EQ(SHAPEWRITER_build(f, b), 1);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "SHPE");
    EXPECT_EQ(LE_read32(b.data() + 4), b.size());
    EXPECT_EQ(LE_read32(b.data() + 8), 2u);
    EXPECT_EQ(std::string(b.begin() + 12, b.begin() + 16), "G335");
    // Directory entries take 8 bytes from offset 16, a name and then an offset, so two entries end
    // at 32, where the first record can start without padding.
    uint32_t first = LE_read32(b.data() + 20), second = LE_read32(b.data() + 28);
    EXPECT_EQ(first, 32u);
    EXPECT_EQ(std::string(b.begin() + 24, b.begin() + 28), std::string("cdef"));
    EXPECT_EQ(first % 16, 0u);
    EXPECT_EQ(second % 16, 0u);
    // A record's first word holds its type in the low byte and, above it, the distance to the next
    // link, counted from that record's own start.
    const uint8_t *comment = b.data() + first + (LE_read32(b.data() + first) >> 8);
    EXPECT_EQ(comment[0], 'o');
    EXPECT_EQ(LE_read32(comment + 4), 3u);
    const uint8_t *metal = comment + (LE_read32(comment) >> 8);
    EXPECT_EQ(metal[0], 'i');
    EXPECT_EQ(LE_read16(metal + 4), 0u);
    EXPECT_EQ(LE_read16(metal + 6), 0x10u);
    // A distance of 0 ends the chain.
    EXPECT_EQ(LE_read32(metal) >> 8, 0u);
}

TEST(ShapeWriter, PacksPixelsOfPackedTypes) {
    TESTRAM_init();
    SHAPEIMAGE s = image("p", Bytes(4096, 9));
    s.type |= SHAPE_PACKED;
    Bytes rec;
    ASSERT_EQ(SHAPEWRITER_record(s, rec), 1);
    // 4096 equal bytes shrink to almost nothing, so a size under 100 shows that the pixels were
    // really packed.
    EXPECT_LT(rec.size(), 100u);
    EXPECT_EQ(rec[0], SHAPE_TYPE32 | SHAPE_PACKED);
    // The packed stream follows the 16-byte record header and opens with the RefPack signature,
    // 0x10 0xFB.
    EXPECT_EQ(rec[16], 0x10);
    EXPECT_EQ(rec[17], 0xFB);
}

// What the format cannot hold is refused and the output cleared.
TEST(ShapeWriter, RefusesWhatTheFormatCannotHold) {
    struct Case {
        const char *what;
        SHAPEFILEDESC file;
    };
    // Everything but the image keeps its default, so the image alone can cause the refusal.
    auto one = [](SHAPEIMAGE s) {
        SHAPEFILEDESC f;
        f.shapes = {std::move(s)};
        return f;
    };
    SHAPEFILEDESC magic, version;
    magic.magic = "SHPX";
    version.version = "G33";
    std::vector<Case> cases = {
        {"name of five characters", one(image("abcde", Bytes(4)))},
        {"unknown attachment", one(image("a", Bytes(4), {attach('q', {})}))},
        {"long name holding a 0", one(image("a", Bytes(4), {attach('p', {'a', 0, 'b'})}))},
        {"hotspots not in 8-byte units", one(image("a", Bytes(4), {attach('|', Bytes(12))}))},
        {"metal bin above 65,535 bytes", one(image("a", Bytes(4), {attach('i', Bytes(65536))}))},
        {"chain beyond the 24-bit offset", one(image("a", Bytes(0x800000), {attach('o', {'x'})}))},
        {"magic", magic},
        {"version", version},
    };
    for (const Case &c : cases) {
        Bytes out = {1, 2, 3};
        EXPECT_EQ(SHAPEWRITER_build(c.file, out), 0) << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
    }
}

}  // namespace
