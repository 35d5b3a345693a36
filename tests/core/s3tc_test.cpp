/*
 * Feeds small images to S3TCencode and compares the bytes with stored hashes, hand-worked blocks
 * or what a decoder reads back. The encoder is reached through encode(), which also checks the
 * returned size and the byte just past the result. Two tests also run CodeRGBBlock or
 * CodeAlphaBlock on the same pixels and require the written block to decode to that fit, which
 * covers the endpoint swaps and index remaps in between. Others compare encodings with each other:
 * byte order, endpoint layout, channel weights, and a whole image against its tiles encoded alone.
 */
#include "core/s3tc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/shape.h"
#include "tests/core/s3tcimages.h"

namespace {

using namespace s3tctest;
using Bytes = std::vector<uint8_t>;

// Shared by encode() and by the blocks that are fitted directly through CodeRGBBlock. Both must
// use the same weights, or the direct fit could choose other endpoints than the encoder did.
const float WEIGHTS[3] = {0.3f, 0.4f, 0.3f};

// Returns exactly the bytes the encoder reports. Width and height round up to whole tiles, so 6 x
// 5 gives 2 x 2. The buffer has 16 bytes per tile plus 16 spare, all set to 0xCD, so the byte
// after the result exists for both the 8-byte and the 16-byte block sizes and must still hold
// 0xCD.
Bytes encode(const IMAGE &im, uint32_t flags, int32_t packAs1555 = 0, int32_t bigEndian = 0,
             const float *weights = WEIGHTS) {
    const int32_t tiles = ((im.width + 3) / 4) * ((im.height + 3) / 4);
    Bytes out(size_t(tiles) * 16 + 16, 0xCD);
    const int32_t n =
        S3TCencode(im.width, im.height, im.width * 4, im.rgba.data(), out.data(), flags, weights, packAs1555, bigEndian);
    // The format sits in bits 8 to 15 of the flags. Formats 0x100 and 0x200 put an 8-byte alpha
    // block before the 8-byte colour block; masking first keeps the bits above and below, as in
    // 0x10202, from disturbing the choice.
    const int32_t per = (flags & 0xFF00) == 0x100 || (flags & 0xFF00) == 0x200 ? 16 : 8;
    EXPECT_EQ(n, tiles * per) << im.name;
    EXPECT_EQ(out[size_t(n)], 0xCD) << im.name << ": wrote past its result";
    out.resize(size_t(n > 0 ? n : 0));
    return out;
}

// Rows are packed with no padding, which encode() relies on when it passes width * 4 as the row
// pitch.
IMAGE filled(int32_t w, int32_t h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    IMAGE im{"filled", w, h, Bytes(size_t(w) * h * 4)};
    for (size_t i = 0; i < im.rgba.size(); i += 4) {
        im.rgba[i] = r;
        im.rgba[i + 1] = g;
        im.rgba[i + 2] = b;
        im.rgba[i + 3] = a;
    }
    return im;
}

// Grey a in the top two rows of a 4 x 4 tile, grey b in the bottom two.
IMAGE halves(uint8_t a, uint8_t b) {
    // Byte 32 is pixel 8, the first of row 2, at four bytes a pixel. The loop leaves alpha at 255,
    // so all 16 pixels take part in the fit.
    IMAGE im = filled(4, 4, a, a, a, 255);
    for (size_t i = 32; i < im.rgba.size(); i += 4) im.rgba[i] = im.rgba[i + 1] = im.rgba[i + 2] = b;
    return im;
}

// 32-bit FNV-1a. Each byte is mixed in before the multiplication, so the hash depends on the order
// of the bytes as well as on their values; the product wraps modulo 2^32.
uint32_t fnv(const Bytes &b) {
    uint32_t h = 2166136261u;
    for (uint8_t x : b) h = (h ^ x) * 16777619u;
    return h;
}

// Reads a 16-bit word stored low byte first, as the encoder writes its endpoints unless the
// big-endian form is asked for.
uint32_t word(const uint8_t *b) { return b[0] | (b[1] << 8); }

// The shape decoder's reading of an interpolated alpha block.
void decodealpha(const uint8_t *block, uint8_t alpha[16]) {
    // The decoder writes into four-byte pixels at 16 bytes a row; only byte 3 of each is alpha,
    // and the three others are not read here.
    uint8_t pixels[64];
    decodeAlpha(pixels, 16, block, 5);
    for (int p = 0; p < 16; p++) alpha[p] = pixels[4 * p + 3];
}

// The fixed bytes of the generated set: every tie rule, search order and
// rounding of the fit shows in them, and the sanitizer build must agree.
TEST(S3TCencode, GoldenBytesOfTheGeneratedSet) {
    struct GOLDEN {
        const char *image;
        uint32_t flags;
        uint32_t hash;
    };
    const GOLDEN golden[] = {
#include "tests/core/s3tcgolden.inc"
    };
    const std::vector<IMAGE> images = corpus();
    // The table runs image by image with these six flag values inside each image, so a change to
    // this list or to the corpus order shifts the entries and needs a new table.
    const uint32_t flagset[] = {0, 2, 0x100, 0x200, 0x10200 | 2, 0x30200};
    std::string fresh;
    size_t at = 0;
    for (const IMAGE &im : images) {
        for (uint32_t flags : flagset) {
            const uint32_t h = fnv(encode(im, flags));
            char line[96];
            std::snprintf(line, sizeof line, "        {\"%s\", 0x%X, 0x%08X},\n", im.name, flags, h);
            fresh += line;
            // Keeps the index inside the table when the corpus yields more entries than it holds.
            // The counter still advances, so the size check after the loops reports the
            // difference.
            if (at < std::size(golden)) {
                EXPECT_STREQ(golden[at].image, im.name);
                EXPECT_EQ(golden[at].flags, flags);
                EXPECT_EQ(golden[at].hash, h) << im.name << " flags 0x" << std::hex << flags;
            }
            at++;
        }
    }
    EXPECT_EQ(at, std::size(golden)) << "table for s3tcgolden.inc:\n" << fresh;
    // Prints the complete set of lines in the table's own syntax after a failure of any kind,
    // including a hash mismatch where the sizes agree.
    if (HasFailure()) std::printf("%s", fresh.c_str());
}

TEST(S3TCencode, WorkedTiles) {
    struct CASE {
        const char *what;
        IMAGE image;
        uint32_t flags;
        Bytes expected;
    };
    // Each expected block is two little-endian endpoint words, then one byte of 2-bit indices per
    // row with the leftmost pixel in the low bits. So 0x55 is index 1 four times, and 0xFD in the
    // single-pixel case is index 1 for the pixel and 3 for the three positions outside the image.
    // Words 0x0000 and 0x0001 are in rising order, which selects three colours and makes index 3
    // the transparent entry.
    const CASE cases[] = {
        {"all transparent", filled(4, 4, 10, 200, 30, 64), 2, {0x00, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"nothing fitted", filled(4, 4, 10, 200, 30, 255), 7, {0x00, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"pure white", filled(4, 4, 255, 255, 255, 255), 0, {0x00, 0x00, 0xFF, 0xFF, 0x55, 0x55, 0x55, 0x55}},
        {"pure black", filled(4, 4, 0, 0, 0, 255), 0, {0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {"one column, one row", filled(1, 1, 255, 255, 255, 255), 0, {0x00, 0x00, 0xFF, 0xFF, 0xFD, 0xFF, 0xFF, 0xFF}},
        // Two clusters: black and white are exact in three colours on
        // indices 0 and 1, already in three-colour order.
        {"black over white", halves(0, 255), 0, {0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x55, 0x55}},
        // Black and 85 are exact only on entries 0 and 2 of the four-colour
        // ramp from black to white; word 0 (0x0000) below word 1 (0xFFFF)
        // swaps the words and turns indices 0 and 2 into 1 and 3.
        {"black over grey 85", halves(0, 85), 0, {0xFF, 0xFF, 0x00, 0x00, 0x55, 0x55, 0xFF, 0xFF}},
    };
    for (const CASE &c : cases) EXPECT_EQ(encode(c.image, c.flags), c.expected) << c.what;
}

TEST(S3TCencode, ExplicitAlphaNibbles) {
    // Row 0: alpha 0, 8, 9, 128; row 1: 255, 16, 17, 25 (nibbles 15, 1, 1, 1).
    IMAGE im = filled(4, 3, 50, 60, 70, 0);
    // A nibble is the alpha divided by 17, rounded to nearest: 8 / 17 is 0.47 and gives 0, 9 / 17
    // is 0.53 and gives 1, 247 / 17 is 14.53 and gives 15. The first pixel of a row takes the
    // lowest nibble, so 0, 8, 9, 128 become 0x8100.
    const uint8_t alpha[12] = {0, 8, 9, 128, 255, 16, 17, 25, 136, 137, 152, 247};
    for (int i = 0; i < 12; i++) im.rgba[size_t(i) * 4 + 3] = alpha[i];
    const Bytes out = encode(im, 0x100);
    EXPECT_EQ(word(&out[0]), 0x8100u);
    EXPECT_EQ(word(&out[2]), 0x111Fu);
    EXPECT_EQ(word(&out[4]), 0xF988u);
    EXPECT_EQ(word(&out[6]), 0x0000u) << "a row outside the image";

    // Columns outside the image give nibble 0.
    const Bytes narrow = encode(filled(3, 1, 1, 2, 3, 255), 0x100);
    EXPECT_EQ(word(&narrow[0]), 0x0FFFu);
}

TEST(S3TCencode, EdgeTilesAndTransparency) {
    // 6 x 5: 2 x 2 tiles; the right ones have two columns, the bottom one row.
    IMAGE im = makeimage("noise", 6, 5, 11, 1);
    // With every pixel opaque, positions outside the image are the only ones that may be written
    // as transparent, under flags 2 as well as 0.
    for (size_t i = 3; i < im.rgba.size(); i += 4) im.rgba[i] = 255;
    for (uint32_t flags : {0u, 2u}) {
        const Bytes out = encode(im, flags);
        ASSERT_EQ(out.size(), 32u);
        for (int t = 0; t < 4; t++) {
            const int cols = (t % 2) ? 2 : 4, rows = (t / 2) ? 1 : 4;
            const uint8_t *b = &out[size_t(t) * 8];
            // Equal words count as three colours too. In that form index 3 is transparent, so no
            // inside pixel may use it; in the four-colour form it is an ordinary ramp entry, so
            // inside pixels are not checked.
            const bool three = word(b) <= word(b + 2);
            for (int p = 0; p < 16; p++) {
                const int idx = (b[4 + p / 4] >> (2 * (p % 4))) & 3;
                const bool outside = p % 4 >= cols || p / 4 >= rows;
                if (outside || three) {
                    EXPECT_EQ(idx == 3, outside) << "tile " << t << " position " << p;
                }
            }
        }
    }

    // Alpha 64 is transparent and 65 takes part; full tiles with a
    // transparent pixel are fitted with three colours.
    IMAGE t = makeimage("noise", 4, 4, 12, 1);
    for (size_t i = 3; i < t.rgba.size(); i += 4) t.rgba[i] = 65;
    // This is the alpha of pixel 0 alone, whose index is the low two bits of byte 4. The other
    // fifteen pixels sit at 65, one above the limit.
    t.rgba[3] = 64;
    const Bytes out = encode(t, 2);
    EXPECT_LE(word(&out[0]), word(&out[2]));
    EXPECT_EQ(out[4] & 3, 3);
    for (int p = 1; p < 16; p++) EXPECT_NE((out[4 + p / 4] >> (2 * (p % 4))) & 3, 3) << p;
    EXPECT_NE(encode(t, 0), out) << "kind 0 fits every pixel";
}

// Decoded colours equal the fit's own palette and indices, whatever the
// word order and remapping did; every taking-part pixel is on the palette.
TEST(S3TCencode, BlocksDecodeToTheFittedPalette) {
    for (const IMAGE &im : corpus()) {
        for (uint32_t flags : {0u, 2u}) {
            const Bytes out = encode(im, flags);
            size_t at = 0;
            for (int32_t y = 0; y < im.height; y += 4) {
                for (int32_t x = 0; x < im.width; x += 4, at += 8) {
                    // Rebuilds the encoder's input for this tile so that the fit can be run on its
                    // own. Pixels that take part are packed without gaps, and map leads from a
                    // tile position to its place in that list, or to -1 for a position outside the
                    // image or a transparent pixel.
                    _RGBBlock blk = {};
                    int32_t map[16];
                    int inside = 0;
                    for (int p = 0; p < 16; p++) {
                        map[p] = -1;
                        const int32_t px = x + p % 4, py = y + p / 4;
                        if (px >= im.width || py >= im.height) continue;
                        inside++;
                        const uint8_t *s = &im.rgba[(size_t(py) * im.width + px) * 4];
                        if (flags == 2 && s[3] < 65) continue;
                        map[p] = blk.count;
                        for (int c = 0; c < 3; c++) blk.colour[blk.count][c] = s[c] / 255.0;
                        blk.count++;
                    }
                    for (int c = 0; c < 3; c++) blk.weight[c] = WEIGHTS[c];
                    // Three colours are forced by a transparent pixel, not by the image edge: an
                    // opaque tile of 2 x 4 has count 8 and inside 8 and may still use four,
                    // although its outside positions get index 3.
                    blk.nColours = blk.count < inside ? 3 : 4;
                    CodeRGBBlock(&blk);
                    uint8_t fitted[4][3];
                    const uint32_t w0 = (blk.endPoint[0][0] << 11) | (blk.endPoint[0][1] << 5) | blk.endPoint[0][2];
                    const uint32_t w1 = (blk.endPoint[1][0] << 11) | (blk.endPoint[1][1] << 5) | blk.endPoint[1][2];
                    // Equal words decode in the three-colour form whatever the fit used, where
                    // index 3 is not on the ramp. The ramp is then a single colour, so the lookup
                    // below goes to entry 0 for any index.
                    const bool equal = w0 == w1;
                    // The order of the words selects the form, larger first for four colours, so
                    // the palette is built in that order even where the fit's endpoints came out
                    // the other way round.
                    if (blk.nUsed == 4) colourpalette(std::max(w0, w1), std::min(w0, w1), fitted);
                    else colourpalette(std::min(w0, w1), std::max(w0, w1), fitted);
                    // The fit's index k names the k-th entry of its own
                    // endpoint order.
                    auto fittedcolour = [&](int k, int c) {
                        if (equal) k = 0;
                        const bool swapped = blk.nUsed == 4 ? w0 < w1 : w0 > w1;
                        // Exchanging the endpoints reverses the ramp. Indices 0 and 1 trade
                        // places, and with four colours 2 and 3 do as well; with three colours
                        // index 2 is the midpoint and stays. For endpoints 0x0000 and 0xFFFF with
                        // four colours, the fit's index 2 is therefore entry 3 of the palette.
                        if (swapped && k < 2) k ^= 1;
                        else if (swapped && blk.nUsed == 4) k ^= 1;
                        return fitted[k][c];
                    };
                    uint8_t rgb[16][3];
                    int index[16];
                    decodecolour(&out[at], rgb, index);
                    EXPECT_EQ(word(&out[at]) > word(&out[at + 2]), blk.nUsed == 4 && !equal) << im.name;
                    for (int p = 0; p < 16; p++) {
                        if (map[p] < 0) {
                            EXPECT_EQ(index[p], 3);
                            continue;
                        }
                        for (int c = 0; c < 3; c++)
                            ASSERT_EQ(rgb[p][c], fittedcolour(blk.index[map[p]], c))
                                << im.name << " flags " << flags << " tile " << x << "," << y << " pos " << p;
                    }
                }
            }
        }
    }
}

// Same image, options: the big-endian form swaps the words' bytes and packs
// each row's leftmost pixel in the top bits; the 1555 form rearranges the
// endpoint fields.
TEST(S3TCencode, ByteOrderAndFieldOptions) {
    const IMAGE im = makeimage("gradient", 8, 8, 1, 0);
    const Bytes le = encode(im, 0x100);
    const Bytes be = encode(im, 0x100, 0, 1);
    ASSERT_EQ(le.size(), be.size());
    for (size_t t = 0; t < le.size(); t += 16) {
        for (int i = 0; i < 8; i++) EXPECT_EQ(be[t + i], le[t + i]) << "alpha block unchanged";
        const uint8_t *l = &le[t + 8], *b = &be[t + 8];
        EXPECT_EQ(b[0], l[1]);
        EXPECT_EQ(b[1], l[0]);
        EXPECT_EQ(b[2], l[3]);
        EXPECT_EQ(b[3], l[2]);
        // Reverses the four 2-bit fields within a row byte, while the rows keep their order: a
        // little-endian 0xFD would become 0x7F.
        for (int r = 0; r < 4; r++)
            for (int c = 0; c < 4; c++) EXPECT_EQ((b[4 + r] >> (6 - 2 * c)) & 3, (l[4 + r] >> (2 * c)) & 3);
    }

    // A two-colour tile: pure red and pure blue.
    IMAGE two = filled(4, 4, 255, 0, 0, 255);
    for (int p = 8; p < 16; p++) {
        two.rgba[size_t(p) * 4] = 0;
        two.rgba[size_t(p) * 4 + 2] = 255;
    }
    const Bytes normal = encode(two, 0);
    const Bytes packed = encode(two, 0, 1);
    const uint32_t n0 = word(&normal[0]), n1 = word(&normal[2]);
    std::vector<uint32_t> expect;
    // Blue moves to bits 10 to 14, red to bits 0 to 4, green loses its lowest bit, and bit 15 is
    // set. Pure red 0xF800 becomes 0x801F and pure blue 0x001F becomes 0xFC00.
    for (uint32_t w : {n0, n1}) expect.push_back(0x8000 | ((w & 31) << 10) | (((w >> 6) & 31) << 5) | (w >> 11));
    const uint32_t p0 = word(&packed[0]), p1 = word(&packed[2]);
    // Either order is accepted because the rearranged words can compare the other way: red is the
    // larger word before packing and the smaller one after it.
    EXPECT_TRUE((p0 == expect[0] && p1 == expect[1]) || (p0 == expect[1] && p1 == expect[0]));
}

TEST(S3TCencode, InterpolatedAlphaBlocks) {
    struct CASE {
        const char *what;
        uint8_t a;
        uint8_t a0, a1;
    };
    // Equal alphas: a1 = a0 + 1 in its low 8 bits, every index 0.
    const CASE same[] = {{"alpha 0", 0, 0, 1}, {"alpha 77", 77, 77, 78}, {"alpha 255", 255, 255, 0}};
    for (const CASE &c : same) {
        const Bytes out = encode(filled(4, 4, 1, 2, 3, c.a), 0x200);
        EXPECT_EQ(out[0], c.a0) << c.what;
        EXPECT_EQ(out[1], c.a1) << c.what;
        for (int i = 2; i < 8; i++) EXPECT_EQ(out[i], 0) << c.what;
        uint8_t alpha[16];
        decodealpha(out.data(), alpha);
        for (uint8_t a : alpha) EXPECT_EQ(a, c.a) << c.what;
    }

    // Alphas 0 and 255 only fit exactly with eight levels.
    IMAGE im = filled(4, 4, 9, 9, 9, 0);
    for (int p = 0; p < 16; p += 3) im.rgba[size_t(p) * 4 + 3] = 255;
    Bytes out = encode(im, 0x200);
    // A first endpoint above the second is what tells a decoder to use eight levels.
    EXPECT_GT(out[0], out[1]);
    uint8_t alpha[16];
    decodealpha(out.data(), alpha);
    for (int p = 0; p < 16; p++) EXPECT_EQ(alpha[p], im.rgba[size_t(p) * 4 + 3]);

    // Outside positions carry index 0.
    out = encode(makeimage("noise", 3, 2, 5, 1), 0x200);
    // The 48 index bits are read as two groups of 24, three bits a position: lo holds positions 0
    // to 7 and hi holds 8 to 15. In a 3 x 2 image, positions 3 and 7 and the whole of hi lie
    // outside.
    const uint32_t lo = out[2] | (out[3] << 8) | (out[4] << 16), hi = out[5] | (out[6] << 8) | (out[7] << 16);
    for (int p = 0; p < 8; p++)
        if (p % 4 == 3) {
            EXPECT_EQ((lo >> (3 * p)) & 7, 0u) << p;
        }
    EXPECT_EQ(hi, 0u);
}

// Decoding what S3TCencode wrote gives exactly the error the winning fit
// reported: the endpoint order and index remaps are consistent.
TEST(S3TCencode, InterpolatedAlphaDecodesToTheFit) {
    std::mt19937 rng(99);
    for (int round = 0; round < 300; round++) {
        IMAGE im = filled(4, 4, 0, 0, 0, 0);
        const int spread = 1 + int(rng() % 256);
        const int base = int(rng() % 256);
        _AlphaBlock blk = {};
        blk.count = 16;
        // The two filters run on different cycles, so rounds occur with neither, one or both.
        // Round 10 has both, and as a multiple of 5 it also contains alphas 0 and 255.
        blk.keepZero = round % 3 == 1;
        blk.keepOne = round % 4 == 2;
        for (int p = 0; p < 16; p++) {
            int a = base + int(rng() % spread) - spread / 2;
            // Every fifth round plants 0 at positions 0 and 8 and 255 at positions 4 and 12, so
            // that the extremes turn up whatever range was drawn.
            if (round % 5 == 0 && p % 4 == 0) a = (p % 8) ? 255 : 0;
            a = a < 0 ? 0 : (a > 255 ? 255 : a);
            im.rgba[size_t(p) * 4 + 3] = uint8_t(a);
            blk.alpha[p] = a == 255 ? 1.0f : float(a / 255.0);
        }
        // The flag bits must mirror the block's keep fields, since the fit below is compared with
        // what the encoder made of these flags.
        const uint32_t flags = 0x200 | (blk.keepZero ? 0x10000 : 0) | (blk.keepOne ? 0x20000 : 0);
        const Bytes out = encode(im, flags);
        uint8_t alpha[16];
        decodealpha(out.data(), alpha);
        CodeAlphaBlock(&blk);
        const int a0 = blk.endPoint[0], a1 = blk.endPoint[1];
        // Entries 6 and 7 start as the fixed 0 and 255 of the six-level form; with eight levels
        // the loop overwrites them with interpolated values. For six levels between 100 and 200,
        // entry 2 is (4 * 100 + 200 + 2) / 5 = 120. The palette stays in the fit's endpoint order,
        // which the written block need not share.
        int pal[8] = {a0, a1, 0, 0, 0, 0, 0, 255};
        for (int j = 2; j < blk.nLevels; j++)
            pal[j] = ((blk.nLevels - j) * a0 + (j - 1) * a1 + (blk.nLevels - 2) / 2) / (blk.nLevels - 1);
        bool hasZero = false, hasOne = false;
        for (int p = 0; p < 16; p++) {
            const int a = im.rgba[size_t(p) * 4 + 3];
            hasZero |= a == 0;
            hasOne |= a == 255;
            if (a0 != a1) { ASSERT_EQ(alpha[p], pal[blk.index[p]]) << "round " << round << " position " << p; }
            else ASSERT_EQ(alpha[p], a0) << "round " << round;
        }
        if (blk.keepZero && hasZero)
            for (int p = 0; p < 16; p++)
                if (im.rgba[size_t(p) * 4 + 3] == 0) {
                    EXPECT_EQ(alpha[p], 0) << "round " << round;
                }
        if (blk.keepOne && hasOne)
            for (int p = 0; p < 16; p++)
                if (im.rgba[size_t(p) * 4 + 3] == 255) {
                    EXPECT_EQ(alpha[p], 255) << "round " << round;
                }
    }
}

// A channel of weight 0 carries nothing: colours differing only there are one
// colour, and that channel's endpoints are 0.
TEST(S3TCencode, ZeroWeightChannel) {
    const float weights[3] = {0.5f, 0.0f, 0.5f};
    IMAGE im = filled(4, 4, 100, 0, 200, 255);
    // Green runs from 0 to 240 while red and blue stay fixed, so the pixels differ in the
    // unweighted channel alone.
    for (int p = 0; p < 16; p++) im.rgba[size_t(p) * 4 + 1] = uint8_t(p * 16);
    const Bytes out = encode(im, 0, 0, 0, weights);
    // 0x7E0 masks bits 5 to 10, the green field of an endpoint word.
    EXPECT_EQ(word(&out[0]) & 0x7E0, 0u);
    EXPECT_EQ(word(&out[2]) & 0x7E0, 0u);

    IMAGE grad = makeimage("gradient", 8, 8, 1, 0);
    const Bytes g = encode(grad, 0, 0, 0, weights);
    for (size_t t = 0; t < g.size(); t += 8) {
        EXPECT_EQ(word(&g[t]) & 0x7E0, 0u);
        EXPECT_EQ(word(&g[t + 2]) & 0x7E0, 0u);
    }
    const float negative[3] = {0.5f, -1.0f, 0.5f};
    EXPECT_EQ(encode(grad, 0, 0, 0, negative), g) << "a negative weight counts as 0";
}

// Nothing carries from one tile to the next: each tile of an image encodes
// to the blocks it gets on its own, whatever was encoded before it.
TEST(S3TCencode, TilesAreIndependent) {
    for (const IMAGE &im : corpus()) {
        for (uint32_t flags : {2u, 0x200u}) {
            const Bytes whole = encode(im, flags);
            const size_t step = (flags & 0x200) ? 16 : 8;
            size_t at = 0;
            for (int32_t y = 0; y < im.height; y += 4)
                for (int32_t x = 0; x < im.width; x += 4, at += step) {
                    // Edge tiles keep their cut-off size instead of being padded, because the
                    // encoder treats positions outside the image differently from real pixels. The
                    // rows are copied tightly, as encode() expects.
                    IMAGE tile{"tile", std::min(4, im.width - x), std::min(4, im.height - y), {}};
                    for (int32_t r = 0; r < tile.height; r++) {
                        const uint8_t *row = &im.rgba[(size_t(y + r) * im.width + x) * 4];
                        tile.rgba.insert(tile.rgba.end(), row, row + tile.width * 4);
                    }
                    const Bytes alone = encode(tile, flags);
                    EXPECT_TRUE(std::equal(alone.begin(), alone.end(), whole.begin() + at))
                        << im.name << " tile " << x << "," << y;
                }
        }
    }
}

}  // namespace
