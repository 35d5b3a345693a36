/*
 * Checks the sizing, creation, cloning, lookup, validation and loading of shape images, mostly
 * against byte counts and offsets worked out by hand. Tests build their input in memory: image()
 * describes a record, SHAPEWRITER_record or SHAPEWRITER_build turns descriptions into bytes, and
 * the bytes are copied into word-aligned storage before the SHAPE functions read them. The lookup,
 * damage and loading tests share the three-shape file from sampleFile(), and the damage cases
 * depend on the order of its attached records. The loading tests also write files to a temporary
 * folder that serves as the host root, so their fixture starts the kernel environment and file
 * system first.
 */
#include "core/shape.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/filesys.h"
#include "core/lebytes.h"
#include "core/mem.h"
#include "core/print.h"
#include "platform/host/host.h"
#include "tests/core/shapefixture.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"

namespace {

using namespace shapefixture;

// Sets up the test RAM once per suite rather than once per test. ShapeFile derives from this and
// repeats the call through its own suite setup.
class Shape : public testing::Test {
protected:
    static void SetUpTestSuite() { TESTRAM_init(); }
};

// A size of 0 is the refusal value: it is expected for a zero side, a side above 65536, a depth of
// 24 and totals that do not fit a signed 32-bit count.
TEST_F(Shape, SizesOfNewImages) {
    struct Case {
        int32_t w, h, code, mips, size;
    };
    // Levels add up: 64 x 64 at 32 bits with two mips is 16384 + 4096 + 1024 = 21504. Small levels
    // are padded, so 4 x 4 at 8 bits gives 16 + 16 + 1 = 33, where the 2 x 2 level takes 16 bytes
    // instead of 4 and the last level is not padded.
    const Case cases[] = {
        {64, 64, 32, 0, 16384},
        {64, 64, 32, 2, 21504},
        {4, 4, 8, 9, 33},  // stops after the 1 x 1 level
        {0, 10, 32, 0, 0},
        {10, 65537, 32, 0, 0},
        {40000, 40000, 32, 0, 0},
        {8, 8, 24, 0, 0},
        {30000, 30000, 32, 0, 0},  // 900,000,000 pixels but 3.6 GB of them
        {50000, 50000, 32, 0, 0},  // the pixel count would wrap negative in 32 bits
        {65536, 1, 4, 0, 32768},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SHAPE_imagesize(c.w, c.h, c.code, c.mips), c.size) << c.w << "x" << c.h << "x" << c.code;
    // The total is 16 + 4096 for the header and pixels plus 16 + 1024 for a palette of 256
    // four-byte entries.
    EXPECT_EQ(SHAPE_createsize(64, 64, 8, 32, 0, 0, 0), 5152);
    // A 15-bit palette has two bytes an entry, hence 512.
    EXPECT_EQ(SHAPE_createsize(64, 64, 8, 15, 0, 0, 0), 16 + 4096 + 16 + 512);
    // Palette depth 0 still yields a 32-bit palette for a 4-bit image: 16 entries, 64 bytes. The
    // 10-byte comment costs 8 bytes more for its header and length, and the 240-byte metal bin 16
    // more for its header.
    EXPECT_EQ(SHAPE_createsize(64, 64, 4, 0, 0, 10, 240), 16 + 2048 + 16 + 64 + 18 + 256);
}

TEST_F(Shape, RecordSizesAndAddresses) {
    // Sixteen swizzled entries need 96 bytes, not 64: entries 8-15 are stored at positions 16-23,
    // so the data must reach the end of position 23, which is 24 x 4 bytes.
    Record clut16(image(SHAPE_CLUT32, 16, 1, Bytes(96), {}, SHAPEF_SWIZZLED));
    EXPECT_EQ(SHAPE_size(clut16.get()), 112);
    Record clut256(image(SHAPE_CLUT32, 256, 1, Bytes(1024), {}, SHAPEF_SWIZZLED));
    EXPECT_EQ(SHAPE_size(clut256.get()), 16 + 1024);
    // One claiming rows and levels besides its entries is sized for them.
    Record tall(image(SHAPE_CLUT32, 1, 0, Bytes(4), {}, SHAPEF_SWIZZLED | 2u << 28));
    EXPECT_EQ(SHAPE_size(tall.get()), 16 + 16 + 16 + 4);

    // DXT1 stores 8 bytes per 4 x 4 block, and partial blocks count whole: 6 x 5 takes 2 x 2
    // blocks, 32 bytes. Pixel (5, 4) lies in the fourth block, which starts at byte 24.
    Record dxt(image(SHAPE_DXT1, 6, 5, Bytes(32)));
    EXPECT_EQ(SHAPE_size(dxt.get()), 48);
    EXPECT_EQ(SHAPE_getpixeladr(dxt.get(), 5, 4, 0) - SHAPE_pixels(dxt.get()), 24);

    // The mip count sits in the top four bits of the flags word. Level 2 starts at 16384 + 4096 =
    // 20480 and is 16 pixels wide, so a row is 64 bytes and x = 3 adds 12.
    Record mipped(image(SHAPE_TYPE32, 64, 64, Bytes(21504), {}, 2u << 28));
    EXPECT_EQ(SHAPE_size(mipped.get()), 16 + 21504);
    EXPECT_EQ(SHAPE_getpixeladr(mipped.get(), 0, 0, 1) - SHAPE_pixels(mipped.get()), 16384);
    EXPECT_EQ(SHAPE_getpixeladr(mipped.get(), 3, 2, 2) - SHAPE_pixels(mipped.get()), 20480 + 2 * 64 + 12);

    // Swizzled palettes trade entries 8-15 and 16-23 of every 32.
    const std::pair<int32_t, int32_t> entries[] = {{8, 512}, {20, 384}, {30, 960}, {3, 96}};
    // Offsets are in bits: entry 8 is found at position 16, and 16 x 32 = 512. Entry 30 is in
    // neither swapped range and stays at 30 x 32 = 960.
    for (auto [x, bit] : entries) EXPECT_EQ(SHAPE_getpixeloffset(clut16.get(), x, 0, 0), bit) << x;

    // The data-offset flag moves the pixels.
    Bytes moved(64);
    // The first data word holds the distance from the record's start to its pixels. SHAPE_size
    // still reports header plus pixels, 16 + 16, while a clone has to span 48 + 16 = 64 bytes.
    LE_write32(moved.data(), 48);
    Record offset(image(SHAPE_TYPE32, 2, 2, moved, {}, SHAPEF_DATAOFFSET));
    EXPECT_EQ(SHAPE_pixels(offset.get()) - reinterpret_cast<uint8_t *>(offset.get()), 48);
    EXPECT_EQ(SHAPE_size(offset.get()), 32);
    EXPECT_EQ(SHAPE_clonesize(offset.get()), 64);  // a copy takes the pixels along
    Bytes word(4);
    LE_write32(word.data(), 20);
    Record empty(image(0x07, 0, 0, word, {}, SHAPEF_DATAOFFSET));
    EXPECT_EQ(SHAPE_clonesize(empty.get()), 20);  // and its offset word
}

// Alpha 0 gives a zero word whatever the colour, and an alpha of 1 is enough to set bit 15. In
// 0x010800FF the 0x08 shifts down to 1 in bits 10-14 and the 0xFF to 31 in bits 0-4, giving
// 0x841F. An indexed type has no direct colour, so 0 is expected.
TEST_F(Shape, Colours) {
    EXPECT_EQ(SHAPE_getcolour15(0x00FFFFFF), 0u);
    EXPECT_EQ(SHAPE_getcolour15(0x010800FF), 0x841Fu);
    EXPECT_EQ(SHAPE_getcolour(SHAPE_TYPE16, 0x010800FF), 0x841Fu);
    EXPECT_EQ(SHAPE_getcolour(SHAPE_TYPE32, 0x12345678), 0x12345678u);
    EXPECT_EQ(SHAPE_getcolour(SHAPE_TYPE8, 0x12345678), 0u);
}

// The bytes from a record to the end of its chain.
int32_t span(const SHAPE *s) {
    // Measures to the start of the last record and adds that record's size, so padding between
    // records is counted. The argument must not be null.
    const uint8_t *r = reinterpret_cast<const uint8_t *>(s), *last = r;
    while (SHAPE_next(last)) last = static_cast<const uint8_t *>(SHAPE_next(last));
    return static_cast<int32_t>(last - r) + SHAPE_size(last);
}

TEST_F(Shape, CreateBuildsPaletteCommentAndMetalBin) {
    SHAPE *s = SHAPE_create(8, 8, 8, 32, 0, 0, 84, 240);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->type, SHAPE_TYPE8);
    SHAPE *clut = SHAPE_clut(s);
    ASSERT_NE(clut, nullptr);
    EXPECT_EQ(clut->type, SHAPE_CLUT32);
    EXPECT_EQ(clut->w, 256);
    // The default palette is an opaque grey ramp, so entry 200 is 0xC8 in all three colours.
    EXPECT_EQ(LE_read32(SHAPE_pixels(clut) + 4 * 200), 0xFFC8C8C8u);
    ASSERT_NE(SHAPE_comment(s), nullptr);
    // The comment pointer addresses the text, and the word just before it holds the length.
    EXPECT_EQ(LE_read32(reinterpret_cast<uint8_t *>(SHAPE_comment(s)) - 4), 84u);
    uint8_t *metal = static_cast<uint8_t *>(SHAPE_metalbin(s));
    ASSERT_NE(metal, nullptr);
    // The metal bin pointer addresses the data behind a 16-byte header, so minus 12 is the
    // header's width field and minus 16 the record itself.
    EXPECT_EQ(LE_read16(metal - 12), 0u);
    EXPECT_EQ(SHAPE_size(metal - 16), 256);
    EXPECT_EQ(span(s), SHAPE_createsize(8, 8, 8, 32, 0, 84, 240));
    SHAPE_destroy(s);

    // 16 colours run 0..15; a 16-bit palette is all 0xFF bytes.
    s = SHAPE_create(4, 4, 4, 0, 0, 0, 0, 0);
    ASSERT_NE(s, nullptr);
    // The ramp is not stretched to 255 for a short palette: the last of 16 entries is 0x0F.
    EXPECT_EQ(LE_read32(SHAPE_pixels(SHAPE_clut(s)) + 4 * 15), 0xFF0F0F0Fu);
    SHAPE_destroy(s);
    s = SHAPE_create(4, 4, 8, 16, 0, 0, 0, 0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(SHAPE_clut(s)->type, SHAPE_CLUT16);
    // Byte 508 starts the last two of the 256 two-byte entries.
    EXPECT_EQ(LE_read32(SHAPE_pixels(SHAPE_clut(s)) + 508), 0xFFFFFFFFu);
    SHAPE_destroy(s);
}

// The stored mip count is the number of levels laid out, so the record's
// size never exceeds the block made for it.
TEST_F(Shape, CreateStoresTheLevelsLaidOut) {
    struct Case {
        int32_t w, h, code, mips, stored;
    };
    // 4 x 4 has just two smaller levels, 2 x 2 and 1 x 1, so 9 becomes 2. 65536 x 1 could go down
    // 16 levels, but the four-bit field holds at most 15.
    const Case cases[] = {{4, 4, 32, 9, 2}, {64, 8, 8, 3, 3}, {65536, 1, 8, 20, 15}, {16, 16, 32, 0, 0}};
    for (const Case &c : cases) {
        SHAPE *s = SHAPE_create(c.w, c.h, c.code, 0, c.mips, 0, 0, 0);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(SHAPE_mips(s), c.stored) << c.w << "x" << c.h;
        EXPECT_LE(span(s), SHAPE_createsize(c.w, c.h, c.code, 0, c.mips, 0, 0));
        SHAPE_destroy(s);
    }
    // A metal bin of another length than 240 is sized as made.
    SHAPE *s = SHAPE_create(4, 4, 32, 0, 0, 0, 0, 5);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(span(s), SHAPE_createsize(4, 4, 32, 0, 0, 0, 5));
    SHAPE_destroy(s);
}

// For a source at every position modulo 16 the copy keeps the position of
// each attached record on the source's grid, writes exactly SHAPE_clonesize
// bytes and stamps the metal bin within its data.
TEST_F(Shape, CloneKeepsGridAndSize) {
    // A metal bin of five bytes is too short for the full stamp, which makes it the test of
    // whether stamping stays inside the record. It is attached last so that an overrun would reach
    // the guard bytes.
    Bytes metal5 = {1, 2, 3, 4, 5};
    SHAPEIMAGE src = image(SHAPE_TYPE8, 3, 3, Bytes(9, 7),
                           {palette32({1, 2, 3}), attach('o', text("hello")), attach('p', text("name")),
                            attach('i', Bytes(240, 9)), attach('i', metal5)});
    Bytes rec;
    ASSERT_EQ(SHAPEWRITER_record(src, rec), 1);
    // Both buffers are 16-byte aligned, so off is the source's true address modulo 16 and the copy
    // starts at 0.
    alignas(16) static uint8_t from[1024], to[1024];
    for (int32_t off = 0; off < 16; off++) {
        std::memcpy(from + off, rec.data(), rec.size());
        // The fill makes a write past the computed size visible at to[size].
        std::memset(to, 0xAA, sizeof to);
        int32_t size = SHAPE_clonesize(from + off);
        ASSERT_GT(size, 0);
        ASSERT_EQ(SHAPE_cloneat(to, from + off), to);
        // An attached record sits where the source address plus its distance is a multiple of 16.
        // With off = 3 the distance must leave 13, since 3 + 13 = 16.
        int32_t d = (16 - off) & 15;
        const uint8_t *last = to;
        for (const uint8_t *r = static_cast<uint8_t *>(SHAPE_next(to)); r; r = static_cast<uint8_t *>(SHAPE_next(r))) {
            EXPECT_EQ((r - to) % 16, d) << off;
            last = r;
        }
        EXPECT_EQ(last - to + SHAPE_size(last), size) << off;
        EXPECT_EQ(to[size], 0xAA) << off;
        EXPECT_STREQ(SHAPE_longname(to), "name");
        EXPECT_EQ(std::string(SHAPE_comment(to), 5), "hello");
        EXPECT_STREQ(static_cast<char *>(SHAPE_metalbin(to)), "VEXO0");
        // The stamp is cut to the record's five bytes, while the 240-byte bin found first carries
        // the longer "VEXO0".
        EXPECT_EQ(std::memcmp(last + 16, "VEXO\0", 5), 0);
    }
}

// A packed record is copied by its stream's length, not its unpacked size.
TEST_F(Shape, ClonePackedRecordByStoredLength) {
    Bytes rec;
    ASSERT_EQ(SHAPEWRITER_record(image(SHAPE_TYPE32 | SHAPE_PACKED, 32, 32, Bytes(4096, 3)), rec), 1);
    ASSERT_LT(rec.size(), 200u);
    // Words give the record four-byte alignment, and the extra one covers a length that is not a
    // multiple of four.
    std::vector<uint32_t> held(rec.size() / 4 + 1);
    std::memcpy(held.data(), rec.data(), rec.size());
    EXPECT_EQ(SHAPE_size(held.data()), 16 + 4096);
    EXPECT_EQ(SHAPE_clonesize(held.data()), static_cast<int32_t>(rec.size()));
    SHAPE *copy = SHAPE_clone(held.data());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::memcmp(copy, rec.data(), rec.size()), 0);
    SHAPE_destroy(copy);
}

// The damage cases count on this layout: the first shape's first attachment is its long name, the
// second has its palette and then its comment, and the third is packed.
SHAPEFILEDESC sampleFile() {
    SHAPEFILEDESC f;
    f.shapes.push_back(image(SHAPE_TYPE32, 2, 2, Bytes(16, 1), {attach('p', text("failed"))}, 0, "fail"));
    f.shapes.push_back(image(SHAPE_TYPE8, 2, 2, Bytes(4, 0), {palette32({0xFF0000FF, 0xFF00FF00}),
                                                             attach('o', text("note"))}, 0, "ab"));
    f.shapes.push_back(image(SHAPE_TYPE32 | SHAPE_PACKED, 8, 8, Bytes(256, 5), {}, 0, "pk"));
    return f;
}

// Holds a copy of the file's bytes at word alignment. The pointer from get() lasts as long as the
// object, so a temporary serves for a single expression only.
struct FileImage {
    std::vector<uint32_t> words;
    explicit FileImage(const Bytes &b) : words(b.size() / 4 + 1) { std::memcpy(words.data(), b.data(), b.size()); }
    void *get() { return words.data(); }
};

TEST_F(Shape, DirectoryLookups) {
    Bytes b;
    ASSERT_EQ(SHAPEWRITER_build(sampleFile(), b), 1);
    FileImage file(b);
    ASSERT_EQ(SHAPE_validate(file.get(), static_cast<int32_t>(b.size())), 1);
    EXPECT_EQ(SHAPE_count(file.get()), 3);
    EXPECT_EQ(SHAPE_version(file.get()), 335);
    EXPECT_EQ(SHAPE_locate(file.get(), "failed"), SHAPE_pointer(file.get(), 0));
    // A long name replaces the four-letter directory name, so the short form no longer finds the
    // shape.
    EXPECT_EQ(SHAPE_locate(file.get(), "fail"), nullptr);
    EXPECT_EQ(SHAPE_locate(file.get(), "ab"), SHAPE_pointer(file.get(), 1));
    EXPECT_EQ(SHAPE_locate(file.get(), "AB"), nullptr);
    EXPECT_EQ(SHAPE_pointer(file.get(), 3), nullptr);
    char name[4] = {'x', 'x', 'x', 'x'};
    // Directory names are four bytes padded with zeros and need no terminator, hence the
    // comparison by length. An index past the end clears all four.
    EXPECT_EQ(std::memcmp(SHAPE_name(file.get(), 1, name), "ab\0\0", 4), 0);
    EXPECT_EQ(std::memcmp(SHAPE_name(file.get(), 3, name), "\0\0\0\0", 4), 0);
    EXPECT_EQ(std::string(SHAPE_comment(SHAPE_pointer(file.get(), 1)), 4), "note");
    EXPECT_EQ(SHAPE_comment(SHAPE_pointer(file.get(), 0)), nullptr);
    EXPECT_EQ(SHAPE_clut(SHAPE_pointer(file.get(), 1))->w, 2);

    SHAPEFILEDESC digit = sampleFile();
    digit.version = "1335";
    ASSERT_EQ(SHAPEWRITER_build(digit, b), 1);
    EXPECT_EQ(SHAPE_version(FileImage(b).get()), 0);
}

// Damaged files are refused before anything is read outside them.
TEST_F(Shape, DamagedFilesAreRefused) {
    Bytes good;
    ASSERT_EQ(SHAPEWRITER_build(sampleFile(), good), 1);
    // The directory starts at byte 16 with eight bytes per entry, a name and then an offset, which
    // puts the three offsets at 20, 28 and 36.
    const uint32_t first = LE_read32(good.data() + 20), second = LE_read32(good.data() + 28),
                   third = LE_read32(good.data() + 36);
    // Each damage function receives the file and the offsets of its three shapes. The lambdas
    // capture nothing, which lets them convert to plain function pointers.
    struct Case {
        const char *what;
        void (*damage)(Bytes &, uint32_t, uint32_t, uint32_t);
    };
    // Within a record, bytes 1-3 hold the signed distance to the next one, 4-5 the width and 6-7
    // the height. Setting byte 3 to 0x40 therefore jumps about 4 MB ahead, and 0xF0 makes the
    // distance negative.
    const Case cases[] = {
        {"wrong magic", [](Bytes &b, uint32_t, uint32_t, uint32_t) { b[3] = 'X'; }},
        {"truncated directory", [](Bytes &b, uint32_t, uint32_t, uint32_t) { b.resize(30); }},
        {"count past the end", [](Bytes &b, uint32_t, uint32_t, uint32_t) { LE_write32(b.data() + 8, 1000000); }},
        {"offset past the end",
         [](Bytes &b, uint32_t, uint32_t, uint32_t) { LE_write32(b.data() + 20, static_cast<uint32_t>(b.size())); }},
        {"pixels past the end", [](Bytes &b, uint32_t first, uint32_t, uint32_t) { b[first + 6] = 200; }},
        {"chain leaving the file", [](Bytes &b, uint32_t first, uint32_t, uint32_t) { b[first + 3] = 0x40; }},
        {"chain before the file", [](Bytes &b, uint32_t first, uint32_t, uint32_t) { b[first + 3] = 0xF0; }},
        {"chain in a loop",
         [](Bytes &b, uint32_t first, uint32_t, uint32_t) {
             // The first shape is small enough for its distance to fit the low byte. The name
             // record gets the same distance negated in 24 bits, so 32 would become E0 FF FF,
             // leading back to the shape.
             int32_t back = -static_cast<int32_t>(b[first + 1]);
             uint32_t name = first + b[first + 1];
             b[name + 1] = static_cast<uint8_t>(back);
             b[name + 2] = static_cast<uint8_t>(back >> 8);
             b[name + 3] = static_cast<uint8_t>(back >> 16);
         }},
        {"comment past the end",
         [](Bytes &b, uint32_t, uint32_t second, uint32_t) {
             // Follows the chain from the shape through its palette to the comment, whose length
             // is the word at byte 4.
             uint32_t clut = second + b[second + 1];
             uint32_t note = clut + b[clut + 1];
             LE_write32(b.data() + note + 4, 0x7FFFFFF0);
         }},
        {"long name without end",
         [](Bytes &b, uint32_t first, uint32_t, uint32_t) {
             // Ends the file inside the name record on a byte that is not zero. The size field and
             // the count are then corrected, so that the unterminated name is what remains to be
             // refused.
             b.resize(first + b[first + 1] + 8);
             b.back() = 'x';
             LE_write32(b.data() + 4, static_cast<uint32_t>(b.size()));
             LE_write32(b.data() + 8, 1);
         }},
        {"packed stream cut", [](Bytes &b, uint32_t, uint32_t, uint32_t third) { b.resize(third + 20); LE_write32(b.data() + 4, static_cast<uint32_t>(b.size())); }},
        {"data offset inside the header",
         [](Bytes &b, uint32_t first, uint32_t, uint32_t) {
             // Turns on the data-offset flag and gives a distance of 8, which is less than the
             // 16-byte header.
             b[first + 13] |= 0x10;
             LE_write32(b.data() + first + 16, 8);
         }},
        {"image above 2 GB", [](Bytes &b, uint32_t first, uint32_t, uint32_t) { b[first + 5] = b[first + 7] = 0xF0; }},
        {"directory entry on an attached record",
         [](Bytes &b, uint32_t first, uint32_t, uint32_t) { LE_write32(b.data() + 20, first + b[first + 1]); }},
        {"size field above the file", [](Bytes &b, uint32_t, uint32_t, uint32_t) { LE_write32(b.data() + 4, 0xFFFFFF); }},
    };
    // Each case damages a fresh copy, so a refusal comes from that one change.
    for (const Case &c : cases) {
        Bytes b = good;
        c.damage(b, first, second, third);
        FileImage file(b);
        EXPECT_EQ(SHAPE_validate(file.get(), static_cast<int32_t>(b.size())), 0) << c.what;
    }
}

// A refusal names the file its caller gave; a later check without a name
// does not inherit it.
TEST_F(Shape, ARefusalNamesTheFileItWasGiven) {
    // Static storage lets the captureless print callback reach the string. It is cleared because
    // the test may run more than once in one process.
    static std::string said;
    said.clear();
    PRINT_setdevicename(5, "said", [](int32_t, const char *text) { said += text; });
    PRINT_setdevicestate(5, 1);
    PRINT_setchannelstate(7, 1);
    Bytes zeroed(64, 0);
    FileImage file(zeroed);
    EXPECT_EQ(SHAPE_validate(file.get(), 64, "data\\back\\demo.ssh"), 0);
    EXPECT_EQ(SHAPE_validate(file.get(), 64), 0);
    // The callback is detached before the comparison, so later output no longer reaches the
    // string.
    PRINT_setdevicename(5, "", nullptr);
    EXPECT_EQ(said, "SHAPE: data\\back\\demo.ssh: not a shape file at 0\nSHAPE: not a shape file at 0\n");
}

// Adds a real folder and a running file system to the base fixture. The suite setup hides the base
// one, so it has to call it explicitly.
class ShapeFile : public Shape {
protected:
    static void SetUpTestSuite() {
        Shape::SetUpTestSuite();
        KERNELENV_start();
        // mkdtemp replaces the X characters in place, which requires a writable array.
        char tmpl[] = "/tmp/shapefileXXXXXX";
        dir = mkdtemp(tmpl);
        HOST_setroot(dir.c_str());
        FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
        ASSERT_GT(FILESYS_init(20, 100, 30), 0);
        ASSERT_EQ(FILESYS_setcurrentpath("host0:"), 1);
    }
    static void TearDownTestSuite() {
        FILESYS_restore();
        std::string cmd = "rm -rf " + dir;
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    // Creates one folder level, so names take the form folder/file. The mkdir result is ignored
    // because the folder may exist already, and a failed assertion here leaves this helper without
    // stopping the calling test.
    static void put(const std::string &name, const Bytes &b) {
        std::string path = dir + "/" + name;
        std::string folder = path.substr(0, path.rfind('/'));
        mkdir(folder.c_str(), 0777);
        FILE *f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(b.data(), 1, b.size(), f);
        std::fclose(f);
    }
    static std::string dir;
};
std::string ShapeFile::dir;

TEST_F(ShapeFile, LoadAppendsTheExtensionAndRefusesForeignFiles) {
    Bytes good;
    ASSERT_EQ(SHAPEWRITER_build(sampleFile(), good), 1);
    put("art/pic.ssh", good);
    // The dot in the folder name must not pass for an extension: "art.v2/pic" still needs ".ssh"
    // appended.
    put("art.v2/pic.ssh", good);
    put("art/pic.bin", good);
    Bytes foreign = good;
    foreign[0] = 'X';
    put("art/foreign.ssh", foreign);
    // Forty bytes are the 16-byte header and three directory entries, with none of the records
    // they point to.
    Bytes cut(good.begin(), good.begin() + 40);
    put("art/cut.ssh", cut);

    for (const char *name : {"art/pic", "art.v2/pic", "art/pic.bin", "art/pic.ssh"}) {
        void *file = SHAPE_loadfile(name, 0);
        ASSERT_NE(file, nullptr) << name;
        EXPECT_NE(SHAPE_locate(file, "failed"), nullptr);
        SHAPE_memfree(file);
    }
    EXPECT_EQ(SHAPE_loadfile("art/foreign", 0), nullptr);
    EXPECT_EQ(SHAPE_loadfile("art/cut", 0), nullptr);
    EXPECT_EQ(SHAPE_loadfile("art/missing", 0), nullptr);
    // The name and its extension must fit the 160-byte buffer.
    std::string longName = "art/" + std::string(152, 'a');
    // "art/" and 152 letters make 156 characters. The extension brings that to 160, and the
    // terminator would be byte 161.
    EXPECT_EQ(SHAPE_loadfile(longName.c_str(), 0), nullptr);
}

}  // namespace
