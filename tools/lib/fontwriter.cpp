/*
 * Packs a font description into one byte image. FONTWRITER_build has the shape writer make the
 * picture first, then checks the glyphs while it gathers their kerning pairs, because both sizes
 * must be known before the tables can be placed. Only after the last check is the image allocated
 * and filled, through helpers that store values at absolute offsets. A refused description leaves
 * the output empty.
 */
#include "tools/lib/fontwriter.h"

#include <cstring>

#include "core/lebytes.h"

namespace {

// Rounds up to a multiple of 16: 1460 gives 1472, and 1472 stays as it is.
size_t align16(size_t n) { return (n + 15) & ~size_t{15}; }

void put16(std::vector<uint8_t> &b, size_t at, uint32_t v) { std::memcpy(&b[at], &v, 2); }  // little-endian host
void put32(std::vector<uint8_t> &b, size_t at, uint32_t v) { LE_write32(&b[at], v); }
void putf(std::vector<uint8_t> &b, size_t at, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    put32(b, at, v);
}

int32_t refuse(std::vector<uint8_t> &out) {
    out.clear();
    return 0;
}

}  // namespace

int32_t FONTWRITER_build(const FONTDESC &desc, std::vector<uint8_t> &out) {
    out.clear();
    const size_t record = desc.wide ? 16 : 12;
    if (desc.tag.size() != 4 || desc.glyphs.size() > 0xFFFF) return refuse(out);
    std::vector<uint8_t> picture;
    if (!SHAPEWRITER_record(desc.picture, picture)) return refuse(out);

    // The pairs: runs in glyph order for 16-byte records, one shared list
    // (the glyph's code in the last byte) for 12-byte ones.
    std::vector<uint8_t> pairs;
    std::vector<uint32_t> firstPair;
    for (size_t i = 0; i < desc.glyphs.size(); i++) {
        const FONTGLYPHDESC &g = desc.glyphs[i];
        // The test is strict, so a repeated code is refused as well as one out of order.
        if (i > 0 && g.code <= desc.glyphs[i - 1].code) return refuse(out);
        if (!desc.wide && (g.advance < -128 || g.advance > 127)) return refuse(out);
        // The pair count is stored in one byte, and a pair of a 12-byte-record font has one byte
        // for the glyph's code, hence both limits of 255.
        if (g.kerns.size() > 255 || (!desc.wide && !g.kerns.empty() && g.code > 255)) return refuse(out);
        // A pair takes four bytes, so this is the number of pairs gathered before this glyph's
        // own: after runs of 2 and 3 pairs the third glyph starts at 5.
        firstPair.push_back(static_cast<uint32_t>(pairs.size() / 4));
        if (desc.wide && !g.kerns.empty() && firstPair.back() > 0xFFFF) return refuse(out);
        for (const FONTKERNDESC &k : g.kerns) {
            pairs.push_back(static_cast<uint8_t>(k.previous));
            pairs.push_back(static_cast<uint8_t>(k.previous >> 8));
            pairs.push_back(static_cast<uint8_t>(k.adjust));
            pairs.push_back(desc.wide ? 0 : static_cast<uint8_t>(g.code));
        }
    }

    const size_t glyphsAt = 128;
    // With 111 glyphs of 12 bytes the table ends at 128 + 1332 = 1460, so the kerning starts at
    // 1472; with no pairs its count word ends at 1476 and the picture starts at 1488.
    const size_t kerningAt = align16(glyphsAt + record * desc.glyphs.size());
    const size_t pictureAt = align16(kerningAt + 4 + pairs.size());
    const size_t end = pictureAt + picture.size();
    const size_t size = desc.size ? desc.size : align16(end);
    if (end > size || size > 0x7FFFFFFF) return refuse(out);

    std::vector<uint8_t> b(size, 0);
    std::memcpy(b.data(), desc.tag.data(), 4);
    put32(b, 4, static_cast<uint32_t>(size));
    put16(b, 10, static_cast<uint32_t>(desc.glyphs.size()));
    put32(b, 12, desc.wide ? 0x40000u : 0u);
    b[18] = desc.lineA;
    b[19] = desc.lineB;
    put32(b, 20, static_cast<uint32_t>(glyphsAt));
    put32(b, 24, static_cast<uint32_t>(kerningAt));
    put32(b, 28, static_cast<uint32_t>(pictureAt));
    put32(b, 36, static_cast<uint32_t>(desc.height));
    putf(b, 56, desc.hscale);
    putf(b, 60, desc.vscale);
    for (size_t i = 0; i < desc.glyphs.size(); i++) {
        const FONTGLYPHDESC &g = desc.glyphs[i];
        size_t at = glyphsAt + record * i;
        put16(b, at, g.code);
        b[at + 2] = g.w;
        b[at + 3] = g.h;
        put16(b, at + 4, g.u);
        put16(b, at + 6, g.v);
        // A wide record keeps its advance as 16 bits at offset 14 and leaves this byte 0.
        b[at + 8] = static_cast<uint8_t>(desc.wide ? 0 : g.advance);
        b[at + 9] = static_cast<uint8_t>(g.xoff);
        b[at + 10] = static_cast<uint8_t>(g.yoff);
        b[at + 11] = static_cast<uint8_t>(g.kerns.size());
        if (desc.wide) {
            put16(b, at + 12, g.kerns.empty() ? 0 : firstPair[i]);
            put16(b, at + 14, static_cast<uint16_t>(g.advance));
        }
    }
    put32(b, kerningAt, static_cast<uint32_t>(pairs.size() / 4));
    if (!pairs.empty()) std::memcpy(&b[kerningAt + 4], pairs.data(), pairs.size());
    std::memcpy(&b[pictureAt], picture.data(), picture.size());
    out.swap(b);
    return 1;
}
