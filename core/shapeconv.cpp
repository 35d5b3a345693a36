// Shape conversion between pixel types, swizzling for the graphics
// synthesizer, halving and mip levels.  Every operation returns a new record
// through the shape memory hooks with the source's attached chain behind the
// pixels; the source is left as it was.
#include <cstdio>
#include <cstring>

#include "core/shape.h"

// Converts shape records between pixel types, moves pixels between linear and swizzled layouts,
// and builds halved images and mip chains. A type conversion unpacks and unswizzles first, then
// follows the steps table one record at a time, and finally restores mips, packing and swizzling
// as asked. Row converters take no palette argument: they read the global clutptr, which has to be
// set before a row is run. That pointer, the currentclut scratch and the inverse table are shared
// by all conversions, so two conversions must not overlap in time. Temporary records are told from
// the caller's own by comparing pointers.
uint32_t currentclut[256];
uint32_t currentpalette[256];
const uint32_t *clutptr = currentpalette;
const uint8_t *inversetbl = nullptr;

namespace {

// Bounds the walk through the steps table. The longest path there takes three steps: 16-bit to
// 4-bit goes 16 to 32, 32 to 8, 8 to 4.
constexpr int32_t MAXSTEPS = 10;

// SHAPE_depth reports 15 for 16-bit types with one alpha bit, but such pixels occupy 16 bits, so
// pitches and offsets need this value.
int32_t storagebits(int32_t type) {
    int32_t bits = SHAPE_depth(type);
    return bits == 15 ? 16 : bits;
}

// Rounds up to whole bytes, so 5 pixels of 4 bits give (20 + 7) >> 3 = 3 bytes. The product is
// formed in 64 bits before narrowing.
int32_t rowpitch(int32_t width, int32_t bits) { return static_cast<int32_t>((int64_t{width} * bits + 7) >> 3); }

// ------------------------------------------------------------ swizzling

int64_t linearoffset(int32_t bits, int32_t x, int32_t y, int32_t w) {
    // The result counts bits because a 4-bit pixel can start in mid-byte. Pixel (3, 1) of a 5-wide
    // 4-bit level is at 1 * 3 * 8 + 12 = 36: byte 4, high nibble.
    return int64_t{y} * rowpitch(w, bits) * 8 + int64_t{x} * bits;
}

// Moves every pixel of a level between the linear and the swizzled layout;
// a level without a defined placement is copied as it is.
void placelevel(uint8_t *dst, const uint8_t *src, int32_t w, int32_t h, int32_t bits, bool toSwizzled) {
    int32_t bytes = rowpitch(w, bits) * h;
    // Only this branch tolerates overlapping buffers. When a placement is defined, dst and src
    // must be separate, because pixels are written in an order unrelated to the order they are
    // read.
    if (!SHAPE_swizzledefined(bits, w, h)) {
        std::memmove(dst, src, static_cast<size_t>(bytes));
        return;
    }
    // Nibbles are merged into the bytes already there, so clearing first keeps old contents out of
    // any nibble that no pixel lands on, such as the spare one at the end of an odd-width row.
    if (bits == 4) std::memset(dst, 0, static_cast<size_t>(bytes));
    for (int32_t y = 0; y < h; y++) {
        for (int32_t x = 0; x < w; x++) {
            int32_t swz = SHAPE_swizzledoffset(bits, x, y, w, h);
            if (swz < 0) continue;
            int64_t lin = linearoffset(bits, x, y, w);
            // The same pair of offsets serves both directions; swapping which one is read makes
            // unswizzling the exact inverse of swizzling.
            int64_t from = toSwizzled ? lin : swz, to = toSwizzled ? swz : lin;
            if (bits == 4) {
                // Bit 2 of the offset selects the nibble: offset 12 is byte 1 shifted by 4, its
                // high half. The even pixel of a pair sits in the low half.
                int32_t nibble = src[from >> 3] >> (from & 4) & 15;
                dst[to >> 3] = static_cast<uint8_t>((dst[to >> 3] & ~(15 << (to & 4))) | nibble << (to & 4));
            } else {
                std::memcpy(dst + (to >> 3), src + (from >> 3), static_cast<size_t>(bits >> 3));
            }
        }
    }
}

// Returns 0 for a null pointer or an empty size, unlike swizzlelevel, which returns 1 whether or
// not it moved anything.
int32_t unswizzlelevel(void *d, const void *s, int32_t w, int32_t h, int32_t bits) {
    if (!d || !s || w < 1 || h < 1) return 0;
    placelevel(static_cast<uint8_t *>(d), static_cast<const uint8_t *>(s), w, h, bits, false);
    return 1;
}

int32_t swizzlelevel(void *d, const void *s, int32_t w, int32_t h, int32_t bits) {
    if (d && s && w > 0 && h > 0)
        placelevel(static_cast<uint8_t *>(d), static_cast<const uint8_t *>(s), w, h, bits, true);
    return 1;
}

bool swizzlable(int32_t bits) { return bits == 4 || bits == 8 || bits == 16 || bits == 32; }

// Runs fn over every level of source into destination; 0 at a depth it
// cannot move.
template <typename FN>
int32_t eachlevel(SHAPE *destination, const SHAPE *source, FN fn) {
    // 24-bit pixels fail the test below, so fn never runs for them and the destination pixels stay
    // as the caller left them.
    int32_t bits = storagebits(source->type);
    if (!swizzlable(bits) || SHAPE_size(source) == 0) return 0;
    // The mip count excludes the top level, hence the inclusive bound: a count of 3 means levels 0
    // to 3.
    for (int32_t k = 0; k <= SHAPE_mips(source); k++) {
        // One offset is applied to both records, so destination must have the same type, size and
        // mip count as source. A clone meets this.
        int32_t offset = SHAPE_leveloffset(source, k);
        fn(SHAPE_pixels(destination) + offset, SHAPE_pixels(source) + offset, SHAPE_levelwidth(source, k),
           SHAPE_levelheight(source, k), bits);
    }
    return 1;
}

// ------------------------------------------------------------ palettes and row converters

uint32_t expand16(uint32_t c) {
    // Five-bit channels are shifted without replicating their high bits, so 31 becomes 248, not
    // 255. For example 0x801F expands to 0xFF0000F8: red 248 with full alpha.
    uint32_t r = (c & 31) << 3, g = (c >> 5 & 31) << 3, b = (c >> 10 & 31) << 3;
    return r | g << 8 | b << 16 | (c & 0x8000 ? 0xFF000000u : 0);
}

// Copying through memcpy avoids assuming that p is 4-byte aligned.
uint32_t read32(const uint8_t *p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
void write32(uint8_t *p, uint32_t v) { std::memcpy(p, &v, 4); }

// The nearest palette entry of every 15-bit colour, built for the palette
// the 32-bit to 8-bit converter reads unless a table was supplied.
uint8_t builtinverse[32768];
// Holds the palette contents builtinverse was made from. Comparing contents rather than addresses
// matters because the currentclut buffer is refilled with different palettes at the same address.
uint32_t builtfor[256];
bool built = false;

const uint8_t *inversefor(const uint32_t *palette) {
    if (inversetbl) return inversetbl;
    // c32to8 asks for the table once per row, so without this match each row would repeat a search
    // of up to 32768 x 256 distances.
    if (built && std::memcmp(builtfor, palette, sizeof builtfor) == 0) return builtinverse;
    std::memcpy(builtfor, palette, sizeof builtfor);
    for (int32_t c = 0; c < 32768; c++) {
        // Setting bit 2 puts each channel in the middle of the 8 values that share its top five
        // bits. Colour 0x7C00 is searched as red 252, green 4, blue 4.
        int32_t r = (c >> 10 & 31) << 3 | 4, g = (c >> 5 & 31) << 3 | 4, b = (c & 31) << 3 | 4;
        int32_t best = 0, bestd = 0x7FFFFFFF;
        // The search ends early on an exact match. Alpha takes no part in the distance.
        for (int32_t i = 0; i < 256 && bestd; i++) {
            int32_t dr = r - static_cast<int32_t>(palette[i] & 0xFF), dg = g - static_cast<int32_t>(palette[i] >> 8 & 0xFF),
                    db = b - static_cast<int32_t>(palette[i] >> 16 & 0xFF);
            int32_t d = dr * dr + dg * dg + db * db;
            // The strict comparison gives ties to the lowest index, so an all-zero palette maps
            // every colour to index 0.
            if (d < bestd) bestd = d, best = i;
        }
        builtinverse[c] = static_cast<uint8_t>(best);
    }
    built = true;
    return builtinverse;
}

void c4to4(uint8_t *d, const uint8_t *s, int32_t n) { std::memcpy(d, s, static_cast<size_t>((n + 1) / 2)); }
void c4to8(uint8_t *d, const uint8_t *s, int32_t n) {
    for (int32_t i = 0; i < n; i++) d[i] = s[i / 2] >> (4 * (i & 1)) & 15;
}
void c4to32(uint8_t *d, const uint8_t *s, int32_t n) {
    for (int32_t i = 0; i < n; i++) write32(d + 4 * i, clutptr[s[i / 2] >> (4 * (i & 1)) & 15]);
}
// Only the low four bits of an index survive, so 0x1F becomes 15; colours are not matched again.
// Each write preserves the other nibble of the byte, and convertstep clears the buffer beforehand.
void c8to4(uint8_t *d, const uint8_t *s, int32_t n) {
    for (int32_t i = 0; i < n; i++) {
        int32_t shift = 4 * (i & 1);
        d[i / 2] = static_cast<uint8_t>((d[i / 2] & ~(15 << shift)) | (s[i] & 15) << shift);
    }
}
void c8to8(uint8_t *d, const uint8_t *s, int32_t n) { std::memcpy(d, s, static_cast<size_t>(n)); }
void c8to24(uint8_t *d, const uint8_t *s, int32_t n) {
    for (int32_t i = 0; i < n; i++) {
        uint32_t c = clutptr[s[i]];
        d[3 * i] = static_cast<uint8_t>(c >> 16);
        d[3 * i + 1] = static_cast<uint8_t>(c >> 8);
        d[3 * i + 2] = static_cast<uint8_t>(c);
    }
}
void c8to32(uint8_t *d, const uint8_t *s, int32_t n) {
    for (int32_t i = 0; i < n; i++) write32(d + 4 * i, clutptr[s[i]]);
}
void c16to16(uint8_t *d, const uint8_t *s, int32_t n) { std::memcpy(d, s, static_cast<size_t>(2 * n)); }
void c16to32(uint8_t *d, const uint8_t *s, int32_t n) {
    for (int32_t i = 0; i < n; i++) write32(d + 4 * i, expand16(s[2 * i] | uint32_t{s[2 * i + 1]} << 8));
}
void c24to24(uint8_t *d, const uint8_t *s, int32_t n) { std::memcpy(d, s, static_cast<size_t>(3 * n)); }
void c24to32(uint8_t *d, const uint8_t *s, int32_t n) {
    for (int32_t i = 0; i < n; i++) {
        std::memcpy(d + 4 * i, s + 3 * i, 3);
        // Alpha 128 lies above the cut-off of 64 in c32to16, so a 24-bit image converted to 16
        // bits by way of 32 gets its alpha bit set throughout.
        d[4 * i + 3] = 128;
    }
}
void c32to8(uint8_t *d, const uint8_t *s, int32_t n) {
    const uint8_t *inverse = inversefor(clutptr);
    for (int32_t i = 0; i < n; i++) {
        const uint8_t *p = s + 4 * i;
        // The index has red in its top bits, the reverse of the 16-bit pixel layout. A table
        // supplied through inversetbl must use the same order.
        d[i] = inverse[(p[0] >> 3) << 10 | (p[1] >> 3) << 5 | p[2] >> 3];
    }
}
void c32to16(uint8_t *d, const uint8_t *s, int32_t n) {
    for (int32_t i = 0; i < n; i++) {
        const uint8_t *p = s + 4 * i;
        // Alpha below 64 drops the colour too, giving 0. Otherwise bit 15 is set: bytes 255, 128,
        // 0, 128 become 0x8000 | 16 << 5 | 31 = 0x821F.
        uint32_t c = p[3] < 64 ? 0 : 0x8000 | (p[2] >> 3) << 10 | (p[1] >> 3) << 5 | p[0] >> 3;
        d[2 * i] = static_cast<uint8_t>(c);
        d[2 * i + 1] = static_cast<uint8_t>(c >> 8);
    }
}
void c32to24(uint8_t *d, const uint8_t *s, int32_t n) {
    for (int32_t i = 0; i < n; i++) std::memcpy(d + 3 * i, s + 4 * i, 3);
}
void c32to32(uint8_t *d, const uint8_t *s, int32_t n) { std::memcpy(d, s, static_cast<size_t>(4 * n)); }

// These values index both dimensions of steps and converters, so a new class needs a row and a
// column in each table at the matching position.
enum { C4, C8, C16, C24, C32, CLASSES };

// Palette types share a class with the pixel type of the same layout. A type with the packed bit
// set, or a block type, gives -1, which must never be used as a table index.
int32_t classof(int32_t type) {
    switch (type) {
        case SHAPE_TYPE4: return C4;
        case SHAPE_TYPE8: return C8;
        case SHAPE_TYPE16: case SHAPE_CLUT16: return C16;
        case SHAPE_TYPE24: return C24;
        case SHAPE_TYPE32: case SHAPE_CLUT32: return C32;
        default: return -1;
    }
}

// The type one step produces, by source class and requested class.
const uint8_t steps[CLASSES][CLASSES] = {
    {1, 2, 5, 5, 5}, {1, 2, 5, 4, 5}, {5, 5, 3, 5, 5}, {5, 5, 5, 4, 5}, {2, 2, 3, 4, 5},
};
// The row converter by source class and produced class.
const SHAPECONVERTFN converters[CLASSES][CLASSES] = {
    {c4to4, c4to8, nullptr, nullptr, c4to32},
    {c8to4, c8to8, nullptr, c8to24, c8to32},
    {nullptr, nullptr, c16to16, nullptr, c16to32},
    {nullptr, nullptr, nullptr, c24to24, c24to32},
    {nullptr, c32to8, c32to16, c32to24, c32to32},
};

bool palettesource(int32_t cls) { return cls == C4 || cls == C8; }

// Lets a caller drop its working record without tracking who owns it: keep is the caller's input
// and is left alone.
void release(const SHAPE *temp, const SHAPE *keep) {
    if (temp && temp != keep) SHAPE_memfree(const_cast<SHAPE *>(temp));
}

// One conversion step of the level-0 pixels of cur to type produced.
SHAPE *convertstep(const SHAPE *cur, int32_t produced, const SHAPE *palette) {
    // Both classes must be valid here, since they index the table unchecked; SHAPE_converttypex
    // ensures it before the first step, and steps holds only types that have a class.
    int32_t from = classof(cur->type), to = classof(produced);
    SHAPECONVERTFN fn = converters[from][to];
    int32_t sbits = storagebits(cur->type), dbits = storagebits(produced);
    int32_t spitch = rowpitch(cur->w, sbits), dpitch = rowpitch(cur->w, dbits);
    // Only the top level is carried over, with its pixels directly after the 16-byte header. The
    // flags describing mips or a data offset are therefore cleared below.
    int32_t end = 16 + dpitch * cur->h;
    int32_t total = SHAPE_chainspan(cur, end);
    if (!fn || total < 0) return nullptr;
    char name[32];
    std::snprintf(name, sizeof name, "%dto%d", SHAPE_depth(cur->type), SHAPE_depth(produced));
    SHAPE *s = static_cast<SHAPE *>(SHAPE_memalloc(name, total, 0));
    if (!s) return nullptr;
    *s = *cur;
    s->type = static_cast<uint8_t>(produced);
    s->flags &= ~(SHAPEF_MIPMASK | SHAPEF_DATAOFFSET);
    // The depth test leaves out palette-to-palette steps, which copy indices and need no colours.
    // The palette comes from the record the whole conversion started with, which outlives the
    // temporaries.
    if (palettesource(from) && SHAPE_depth(produced) >= 9) clutptr = getclutptr(palette, currentclut);
    // Colours become indices of the palette the result carries.
    if (from == C32 && to == C8) clutptr = getclutptr(cur, currentclut);
    uint8_t *dst = reinterpret_cast<uint8_t *>(s) + 16;
    const uint8_t *src = SHAPE_pixels(cur);
    // c8to4 merges into existing bytes, so the pixels must start as zero; this also fixes the
    // unused nibble of odd-width rows.
    std::memset(dst, 0, static_cast<size_t>(end - 16));
    for (int32_t y = 0; y < cur->h; y++) fn(dst + y * dpitch, src + y * spitch, cur->w);
    // The chain travels with every intermediate record, so a 32-bit temporary still carries the
    // palette that a later step to 8 bits matches against.
    SHAPE_attachchain(s, end, cur);
    return s;
}

bool halvable(int32_t type) {
    return type == SHAPE_TYPE4 || type == SHAPE_TYPE8 || type == SHAPE_TYPE16 || type == SHAPE_TYPE32;
}

// Halves level 0 of a linear record into the pixels of dst (w2 x h2).
void halvepixels(uint8_t *dst, const SHAPE *src, int32_t w2, int32_t h2) {
    int32_t type = src->type & 0x7F, w = src->w, h = src->h;
    int32_t bits = storagebits(type), spitch = rowpitch(w, bits), dpitch = rowpitch(w2, bits);
    const uint8_t *s = SHAPE_pixels(src);
    for (int32_t y = 0; y < h2; y++) {
        // The second row is clamped for a source one pixel high, where row 0 is averaged with
        // itself. With odd sizes the last row or column is dropped: a width of 5 gives 2 pixels
        // from columns 0 to 3.
        int32_t y0 = 2 * y, y1 = 2 * y + 1 < h ? 2 * y + 1 : h - 1;
        for (int32_t x = 0; x < w2; x++) {
            int32_t x0 = 2 * x, x1 = 2 * x + 1 < w ? 2 * x + 1 : w - 1;
            if (type == SHAPE_TYPE4) {
                // Indices cannot be averaged, because neighbouring numbers need not be similar
                // colours, so both palette types keep the top-left pixel of each 2 x 2 group.
                int32_t v = s[y0 * spitch + x0 / 2] >> (4 * (x0 & 1)) & 15;
                uint8_t &d = dst[y * dpitch + x / 2];
                d = static_cast<uint8_t>((d & ~(15 << (4 * (x & 1)))) | v << (4 * (x & 1)));
            } else if (type == SHAPE_TYPE8) {
                dst[y * dpitch + x] = s[y0 * spitch + x0];
            } else if (type == SHAPE_TYPE16) {
                const uint8_t *p[4] = {s + y0 * spitch + 2 * x0, s + y0 * spitch + 2 * x1, s + y1 * spitch + 2 * x0,
                                       s + y1 * spitch + 2 * x1};
                uint32_t r = 0, g = 0, b = 0, a = 0x8000;
                for (const uint8_t *q : p) {
                    uint32_t c = q[0] | uint32_t{q[1]} << 8;
                    // Alpha is combined with AND, so the result is opaque only when all four
                    // pixels are. Channels are summed separately and divided with truncation: 31,
                    // 31, 31, 0 gives 93 / 4 = 23.
                    r += c & 31, g += c >> 5 & 31, b += c >> 10 & 31, a &= c;
                }
                uint32_t c = a | (b / 4) << 10 | (g / 4) << 5 | r / 4;
                dst[y * dpitch + 2 * x] = static_cast<uint8_t>(c);
                dst[y * dpitch + 2 * x + 1] = static_cast<uint8_t>(c >> 8);
            } else {
                for (int32_t i = 0; i < 4; i++) {
                    int32_t sum = s[y0 * spitch + 4 * x0 + i] + s[y0 * spitch + 4 * x1 + i] +
                                  s[y1 * spitch + 4 * x0 + i] + s[y1 * spitch + 4 * x1 + i];
                    dst[y * dpitch + 4 * x + i] = static_cast<uint8_t>(sum / 4);
                }
            }
        }
    }
}

// Swizzles result into a new record when wanted and frees the linear one.
SHAPE *reswizzle(SHAPE *result, bool wanted) {
    // Takes ownership of result. It comes back unchanged when there is nothing to do; otherwise it
    // is freed, even if swizzling fails and null is returned.
    if (!result || !wanted || (result->flags & SHAPEF_SWIZZLED) || SHAPE_isblock(result->type)) return result;
    SHAPE *s = SHAPE_swizzle(result);
    SHAPE_memfree(result);
    return s;
}

// The source itself when linear, else an unswizzled temporary copy.
const SHAPE *linear(const SHAPE *shape) {
    // The caller must hand the returned record to release with the original as keep, and may
    // compare the two pointers to learn whether the source was swizzled.
    return shape->flags & SHAPEF_SWIZZLED ? SHAPE_unswizzle(shape) : shape;
}

}  // namespace

// ------------------------------------------------------------ swizzling

int32_t SHAPE_swizzle4(void *d, const void *s, int32_t w, int32_t h) { return swizzlelevel(d, s, w, h, 4); }
int32_t SHAPE_swizzle8(void *d, const void *s, int32_t w, int32_t h) { return swizzlelevel(d, s, w, h, 8); }
int32_t SHAPE_swizzle16(void *d, const void *s, int32_t w, int32_t h) { return swizzlelevel(d, s, w, h, 16); }
int32_t SHAPE_swizzle32(void *d, const void *s, int32_t w, int32_t h) { return swizzlelevel(d, s, w, h, 32); }
int32_t SHAPE_unswizzle4(void *d, const void *s, int32_t w, int32_t h) { return unswizzlelevel(d, s, w, h, 4); }
int32_t SHAPE_unswizzle8(void *d, const void *s, int32_t w, int32_t h) { return unswizzlelevel(d, s, w, h, 8); }
int32_t SHAPE_unswizzle16(void *d, const void *s, int32_t w, int32_t h) { return unswizzlelevel(d, s, w, h, 16); }
int32_t SHAPE_unswizzle32(void *d, const void *s, int32_t w, int32_t h) { return unswizzlelevel(d, s, w, h, 32); }

int32_t SHAPE_swizzleat(SHAPE *destination, const SHAPE *source) {
    if (!destination || !source) return 0;
    // The flag is set before the depth is checked, so it is present on destination even when 0 is
    // returned.
    destination->flags |= SHAPEF_SWIZZLED;
    return eachlevel(destination, source, swizzlelevel);
}

SHAPE *SHAPE_swizzle(const SHAPE *shape) {
    if (!shape) return nullptr;
    // An already swizzled source simply yields a copy. Otherwise the clone supplies header, chain
    // and layout, and its pixels are rewritten from the untouched source.
    SHAPE *s = SHAPE_clone(shape);
    // Packed pixels are a stream, not levels: they are copied as they are.
    if (s && !(s->flags & SHAPEF_SWIZZLED) && !(s->type & SHAPE_PACKED)) SHAPE_swizzleat(s, shape);
    return s;
}

SHAPE *SHAPE_unswizzle(const SHAPE *shape) {
    if (!shape) return nullptr;
    SHAPE *s = SHAPE_clone(shape);
    if (s && (s->flags & SHAPEF_SWIZZLED) && !(s->type & SHAPE_PACKED)) {
        s->flags &= ~SHAPEF_SWIZZLED;
        // Reads from shape and writes to the clone, because a level with a defined placement
        // cannot be rearranged in place. Depths that eachlevel refuses keep the cloned pixels and
        // lose only the flag.
        eachlevel(s, shape, unswizzlelevel);
    }
    return s;
}

// ------------------------------------------------------------ conversion

const uint32_t *getclutptr(const SHAPE *shape, uint32_t *buffer) {
    const SHAPE *clut = SHAPE_clut(shape);
    // The result is always readable for 256 entries: currentpalette, the shape's own palette
    // pixels, or buffer.
    if (!clut || !buffer) return currentpalette;
    int32_t type = clut->type, count = clut->w < 256 ? clut->w : 256;
    bool swizzled = clut->flags & SHAPEF_SWIZZLED;
    const uint8_t *colours = SHAPE_pixels(clut);
    // No copy is made here, so the pointer is valid only as long as the shape's palette record is.
    if (type == SHAPE_CLUT32 && !swizzled && clut->w >= 256) return reinterpret_cast<const uint32_t *>(colours);
    if (type != SHAPE_CLUT16 && type != SHAPE_CLUT32) return currentpalette;
    // A short palette is padded with 0 so that every index reads inside it.
    std::memset(buffer, 0, 256 * sizeof *buffer);
    for (int32_t i = 0; i < count; i++) {
        // Each entry is located individually because a swizzled palette also reaches this loop,
        // and its entries need not be adjacent.
        const uint8_t *p = colours + (SHAPE_getpixeloffset(clut, i, 0, 0) >> 3);
        buffer[i] = type == SHAPE_CLUT32 ? read32(p) : expand16(p[0] | uint32_t{p[1]} << 8);
    }
    return buffer;
}

SHAPECONVERTFN SHAPE_getconverter(const SHAPE *shape, int32_t type) {
    if (!shape) return nullptr;
    int32_t from = classof(shape->type), to = classof(type);
    // Only conversions done in a single step have a converter to return. From 4-bit to 24-bit the
    // table first produces type 5, whose class differs from the request, so the answer is null.
    if (from < 0 || to < 0 || classof(steps[from][to]) != to) return nullptr;
    // Besides choosing the function this sets the global clutptr, so the converter must be used
    // before another palette is selected.
    if ((palettesource(from) && SHAPE_depth(type) >= 9) || (from == C32 && to == C8))
        clutptr = getclutptr(shape, currentclut);
    return converters[from][to];
}

SHAPE *SHAPE_converttypex(const SHAPE *shape, int32_t type, int32_t reserved, int32_t swizzleOption,
                          int32_t mipOption) {
    (void)reserved;
    if (!shape) return nullptr;
    // Packed and DXT targets are made from 32-bit pixels: the steps below aim for type 5 and
    // SHAPE_pack finishes the job.
    bool packedtarget = (type & SHAPE_PACKED) || SHAPE_isblock(type & 0xFF);
    int32_t target = packedtarget ? SHAPE_TYPE32 : type & 0xFF;
    // Read from the original because every conversion step discards the mip levels.
    bool hadmips = SHAPE_mips(shape) > 0;
    const SHAPE *cur = shape;
    if ((shape->type & SHAPE_PACKED) || SHAPE_isblock(shape->type)) cur = SHAPE_unpack(shape);
    if (!cur) return nullptr;
    // Taken after unpacking, so it describes the record whose pixels are actually converted.
    bool wasswizzled = cur->flags & SHAPEF_SWIZZLED;
    if (wasswizzled) {
        const SHAPE *lin = SHAPE_unswizzle(cur);
        release(cur, shape);
        cur = lin;
        if (!cur) return nullptr;
    }
    int32_t cls = classof(cur->type), want = classof(target);
    if (cls < 0 || want < 0 || SHAPE_size(cur) == 0) {
        release(cur, shape);
        return nullptr;
    }
    // At least one step runs even when the type already matches, since the table maps each class
    // to itself. The result is therefore never the caller's record, which is what allows it to be
    // freed further down.
    for (int32_t step = 0; step < MAXSTEPS && cls >= 0; step++) {
        int32_t produced = steps[cls][want];
        // Each step allocates a new record and the previous one is released right after. A failed
        // step leaves cur null and ends the loop.
        SHAPE *next = convertstep(cur, produced, shape);
        release(cur, shape);
        cur = next;
        cls = classof(produced);
        if (!cur || cls == want) break;
    }
    SHAPE *result = const_cast<SHAPE *>(cur);
    // An option of 1 forces mip levels, -1 follows the source, and other values leave them out.
    // The swizzle option at the end works the same way.
    if (result && (mipOption == 1 || (mipOption == -1 && hadmips))) {
        SHAPE *mipped = SHAPE_mipmap(result);
        SHAPE_memfree(result);
        result = mipped;
    }
    if (result && packedtarget) {
        SHAPE *packed = SHAPE_pack(result);
        SHAPE_memfree(result);
        result = packed;
    }
    return reswizzle(result, swizzleOption == 1 || (swizzleOption == -1 && wasswizzled));
}

SHAPE *SHAPE_converttype(const SHAPE *shape, int32_t type) { return SHAPE_converttypex(shape, type, 1, -1, -1); }

// A code without a type becomes 0, which has no class, so the conversion returns null.
SHAPE *SHAPE_convertdepth(const SHAPE *shape, int32_t code) { return SHAPE_converttype(shape, SHAPE_type(code)); }

// ------------------------------------------------------------ halving and mip levels

SHAPE *SHAPE_halfsize(const SHAPE *shape) {
    if (!shape || (shape->type & SHAPE_PACKED) || !halvable(shape->type & 0x7F) || SHAPE_size(shape) == 0)
        return nullptr;
    const SHAPE *src = linear(shape);
    if (!src) return nullptr;
    SHAPE header = *src;
    header.w = static_cast<uint16_t>(src->w / 2 ? src->w / 2 : 1);
    header.h = static_cast<uint16_t>(src->h / 2 ? src->h / 2 : 1);
    // The data offset flag must go: header is a lone 16-byte local with nothing at offset 16, and
    // the new pixels follow the header directly.
    header.flags &= ~(SHAPEF_MIPMASK | SHAPEF_DATAOFFSET);
    int32_t mips = SHAPE_mips(src);
    // Existing levels move up by one, so a 64 x 64 image with 3 mips becomes 32 x 32 with 2. They
    // are copied as one run; level 1 starts on a 16-byte boundary, so later offsets keep their
    // alignment.
    if (mips > 0) header.flags |= static_cast<uint32_t>(mips - 1) << SHAPEF_MIPSHIFT;
    int32_t end = SHAPE_size(&header);
    int32_t total = SHAPE_chainspan(src, end);
    // A chain that cannot be linked gives -1, which skips the allocation and ends in a null result
    // after the cleanup below.
    SHAPE *s = total > 0 ? static_cast<SHAPE *>(SHAPE_memallocalign("halfsized", total, 0, 16, 0)) : nullptr;
    if (s) {
        *s = header;
        uint8_t *dst = reinterpret_cast<uint8_t *>(s) + 16;
        std::memset(dst, 0, static_cast<size_t>(end - 16));
        if (mips > 0)
            std::memcpy(dst, SHAPE_pixels(src) + SHAPE_leveloffset(src, 1), static_cast<size_t>(end - 16));
        else
            halvepixels(dst, src, header.w, header.h);
        SHAPE_attachchain(s, end, src);
    }
    bool swizzled = src != shape;
    release(src, shape);
    return reswizzle(s, swizzled);
}

SHAPE *SHAPE_mipmap(const SHAPE *shape, int32_t levels) {
    if (!shape || (shape->type & SHAPE_PACKED) || SHAPE_size(shape) == 0) return nullptr;
    // After the loop, limit is the base-2 logarithm of the shorter side, rounded down, minus 2, so
    // that side never shrinks below 4. A side of 64 takes six halvings and allows 4 levels, the
    // last 4 pixels across.
    int32_t shorter = shape->w < shape->h ? shape->w : shape->h, limit = -2;
    while (shorter > 1) shorter >>= 1, limit++;
    if (levels > limit) levels = limit;
    // The count has only the four bits 28 to 31 of the flags to fit in.
    if (levels > 15) levels = 15;
    // Also catches a shorter side below 4, where limit itself is negative.
    if (levels < 0) levels = 0;
    const SHAPE *src = linear(shape);
    if (!src) return nullptr;
    SHAPE header = *src;
    header.flags = (header.flags & ~(SHAPEF_MIPMASK | SHAPEF_DATAOFFSET)) |
                   static_cast<uint32_t>(levels) << SHAPEF_MIPSHIFT;
    int32_t end = SHAPE_size(&header);
    int32_t total = SHAPE_chainspan(src, end);
    SHAPE *s = total > 0 ? static_cast<SHAPE *>(SHAPE_memallocalign("mipped", total, 0, 16, 0)) : nullptr;
    // The level being halved, as a record of its own without levels or chain.
    SHAPE *level = nullptr;
    if (s) {
        *s = header;
        int32_t top = SHAPE_levelbytes(s, 0);
        std::memcpy(SHAPE_pixels(s), SHAPE_pixels(src), static_cast<size_t>(top));
        level = static_cast<SHAPE *>(SHAPE_memalloc("miplevel", 16 + top, 0));
        if (level) {
            *level = header;
            // Without a mip count, SHAPE_halfsize averages the pixels instead of copying a stored
            // level; with no next record it has no chain to duplicate for each level.
            level->flags &= ~SHAPEF_MIPMASK;
            SHAPE_setnextoffset(level, 0);
            std::memcpy(SHAPE_pixels(level), SHAPE_pixels(src), static_cast<size_t>(top));
        }
    }
    for (int32_t k = 1; s && k <= levels; k++) {
        // Each level is made from the one before it, not from the top. Types that SHAPE_halfsize
        // refuses, such as 24-bit, return null here, and the whole result is given up.
        SHAPE *half = level ? SHAPE_halfsize(level) : nullptr;
        if (level) SHAPE_memfree(level);
        level = half;
        if (!half) {
            SHAPE_memfree(s);
            s = nullptr;
            break;
        }
        // Halving k times with truncation gives the same size as w >> k and h >> k, so the halved
        // record fills exactly the bytes reserved for level k.
        std::memcpy(SHAPE_pixels(s) + SHAPE_leveloffset(s, k), SHAPE_pixels(half),
                    static_cast<size_t>(SHAPE_levelbytes(s, k)));
    }
    if (level) SHAPE_memfree(level);
    if (s) SHAPE_attachchain(s, end, src);
    bool swizzled = src != shape;
    release(src, shape);
    return reswizzle(s, swizzled);
}

// Asking for 15 means as many levels as the size permits.
SHAPE *SHAPE_mipmap(const SHAPE *shape) { return SHAPE_mipmap(shape, 15); }
