// Decoding of refpack-packed and DXT1/3/5 shape pixels into plain records.
#include <cstring>

#include "core/refpack.h"
#include "core/shape.h"

namespace {

struct RGBA {
    int32_t r, g, b;
};

// Splits a 5:6:5 colour and leaves the low bits of each channel at zero, so 0xFFFF gives 248, 252,
// 248. decodeRGB blends these bare values and fills in low bits only for the two endpoints it
// stores.
RGBA plain(uint32_t c) { return {static_cast<int32_t>(c >> 11) << 3, static_cast<int32_t>(c >> 5 & 63) << 2,
                                 static_cast<int32_t>(c & 31) << 3}; }

void put(uint8_t *p, int32_t r, int32_t g, int32_t b, int32_t a) {
    p[0] = static_cast<uint8_t>(r);
    p[1] = static_cast<uint8_t>(g);
    p[2] = static_cast<uint8_t>(b);
    p[3] = static_cast<uint8_t>(a);
}

// Allocates a record whose pixels end at byte `size`, with the source's
// attached chain behind them, and writes header as its header.  Returns 0
// when the chain could not be reached or no memory was given.
SHAPE *makerecord(const char *name, const SHAPE &header, int32_t size, const SHAPE *source) {
    int32_t total = SHAPE_chainspan(source, size);
    if (total < 0) return nullptr;
    SHAPE *s = static_cast<SHAPE *>(SHAPE_memalloc(name, total, 0));
    if (!s) return nullptr;
    *s = header;
    // The pixels follow the header whatever the source did.
    s->flags &= ~SHAPEF_DATAOFFSET;
    // Must follow the header copy, which would overwrite any link to the chain written into the
    // record before it.
    SHAPE_attachchain(s, size, source);
    return s;
}

SHAPE *unpackrefpack(const SHAPE *shape) {
    SHAPE header = *shape;
    // With the type masked to its low seven bits, SHAPE_size measures the unpacked image,
    // including the 16 header bytes.
    header.type &= 0x7F;
    header.flags &= ~SHAPEF_DATAOFFSET;
    int32_t size = SHAPE_size(&header);
    const uint8_t *stream = SHAPE_pixels(shape);
    int32_t packed = 0;
    // The length the stream announces must equal the pixel bytes the header implies: a size of
    // 1040 needs exactly 1024. Checking before allocation means a mismatch leaves nothing to free.
    if (size <= 16 || sizerefpack(stream, &packed) != size - 16 || packed <= 0) return nullptr;
    SHAPE *s = makerecord("unShp", header, size, shape);
    if (!s) return nullptr;
    if (REF_unpack(stream, packed, reinterpret_cast<uint8_t *>(s) + 16, size - 16) != size - 16) {
        SHAPE_memfree(s);
        return nullptr;
    }
    return s;
}

SHAPE *unpackdxt(const SHAPE *shape, int32_t kind) {
    SHAPE header = *shape;
    header.type = SHAPE_TYPE32;
    // Blocks cover 4x4 pixels, so the result takes the rounded size and not the source's: 30x17
    // becomes 32x20.
    header.w = static_cast<uint16_t>((shape->w + 3) & ~3);
    header.h = static_cast<uint16_t>((shape->h + 3) & ~3);
    header.flags &= ~SHAPEF_DATAOFFSET;
    // Besides empty images this catches a side above 65532, which rounds up to 65536 and wraps to
    // 0 in 16 bits.
    if (header.w == 0 || header.h == 0) return nullptr;
    int32_t size = SHAPE_size(&header);
    SHAPE *s = makerecord("undxt", header, size, shape);
    if (!s) return nullptr;
    uint8_t *pixels = reinterpret_cast<uint8_t *>(s) + 16;
    undxtpack(SHAPE_pixels(shape), pixels, header.w, header.h, kind);
    // Lower levels are rebuilt by whoever needs them; they hold no stale memory.
    int32_t top = header.w * header.h * 4;
    std::memset(pixels + top, 0, static_cast<size_t>(size - 16 - top));
    return s;
}

}  // namespace

// Writes all four bytes of each pixel in a 4x4 square, so for kinds with an alpha block it has to
// run before decodeAlpha, which replaces only the fourth byte.
void decodeRGB(uint8_t *destination, int32_t rowBytes, const uint8_t *block) {
    uint32_t c0 = block[0] | uint32_t{block[1]} << 8, c1 = block[2] | uint32_t{block[3]} << 8;
    RGBA p0 = plain(c0), p1 = plain(c1);
    uint8_t colours[4][4];
    // The added bit puts each stored endpoint in the middle of the range its lost low bits span:
    // red 0 becomes 4 and 248 becomes 252.
    put(colours[0], p0.r | 4, p0.g | 2, p0.b | 4, 255);
    put(colours[1], p1.r | 4, p1.g | 2, p1.b | 4, 255);
    if (c0 < c1) {
        put(colours[2], (p0.r + p1.r) / 2, (p0.g + p1.g) / 2, (p0.b + p1.b) / 2, 255);
        put(colours[3], 0, 0, 0, 0);
    } else {
        // The weights add up to 8: reds of 248 and 0 blend to 155 here and to 93 in the next
        // entry.
        put(colours[2], (5 * p0.r + 3 * p1.r) / 8, (5 * p0.g + 3 * p1.g) / 8, (5 * p0.b + 3 * p1.b) / 8, 255);
        put(colours[3], (3 * p0.r + 5 * p1.r) / 8, (3 * p0.g + 5 * p1.g) / 8, (3 * p0.b + 5 * p1.b) / 8, 255);
    }
    for (int32_t y = 0; y < 4; y++) {
        uint8_t *row = destination + y * rowBytes;
        // One index byte serves one row, lowest two bits leftmost: 0xE4 picks colours 0, 1, 2, 3
        // from left to right.
        for (int32_t x = 0; x < 4; x++) std::memcpy(row + 4 * x, colours[block[4 + y] >> (2 * x) & 3], 4);
    }
}

void decodeAlpha(uint8_t *destination, int32_t rowBytes, const uint8_t *block, int32_t kind) {
    uint8_t alpha[16];
    if (kind == 3) {
        for (int32_t i = 0; i < 16; i++) {
            // The low half of each byte is the earlier pixel. Multiplying by 17 spreads 0-15 over
            // 0-255, so 8 gives 136 and 15 gives 255.
            int32_t n = block[i / 2] >> (4 * (i & 1)) & 15;
            alpha[i] = static_cast<uint8_t>(n * 17);
        }
    } else {
        int32_t a0 = block[0], a1 = block[1];
        uint8_t values[8] = {static_cast<uint8_t>(a0), static_cast<uint8_t>(a1)};
        // The endpoint order selects the table. 200 then 60 gives six blends between them, the
        // first (6 * 200 + 60 + 3) / 7 = 180. 60 then 200 gives four blends, the first (4 * 60 +
        // 200 + 2) / 5 = 88, plus fixed 0 and 255.
        if (a1 < a0) {
            for (int32_t k = 2; k < 8; k++) values[k] = static_cast<uint8_t>(((8 - k) * a0 + (k - 1) * a1 + 3) / 7);
        } else {
            for (int32_t k = 2; k < 6; k++) values[k] = static_cast<uint8_t>(((6 - k) * a0 + (k - 1) * a1 + 2) / 5);
            values[6] = 0;
            values[7] = 255;
        }
        // Three bytes hold the indices of two rows.
        for (int32_t half = 0; half < 2; half++) {
            const uint8_t *b = block + 2 + 3 * half;
            uint32_t bits = b[0] | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16;
            for (int32_t i = 0; i < 8; i++) alpha[8 * half + i] = values[bits >> (3 * i) & 7];
        }
    }
    for (int32_t i = 0; i < 16; i++) destination[(i / 4) * rowBytes + (i % 4) * 4 + 3] = alpha[i];
}

int32_t hasAlpha(const void *blocks, int32_t pixelCount, int32_t kind) {
    const uint8_t *b = static_cast<const uint8_t *>(blocks);
    for (int32_t n = pixelCount / 16; n > 0; n--, b += 16) {
        if (kind == 3) {
            for (int32_t i = 0; i < 8; i++)
                if (b[i] != 0xFF) return 1;
        } else if (b[0] != 0xFF || b[1] != 0xFF) {
            return 1;
        }
    }
    return 0;
}

// Width and height must be multiples of 4, because a block always writes its full 4x4 square.
// Blocks are read in sequence, left to right and then down, 8 bytes each for kind 1 and 16 for the
// others.
void undxtpack(const void *source, void *destination, int32_t width, int32_t height, int32_t kind) {
    const uint8_t *block = static_cast<const uint8_t *>(source);
    uint8_t *out = static_cast<uint8_t *>(destination);
    int32_t rowBytes = width * 4;
    bool alpha = kind != 1 && hasAlpha(source, width * height, kind);
    for (int32_t y = 0; y < height; y += 4) {
        for (int32_t x = 0; x < width; x += 4) {
            uint8_t *at = out + y * rowBytes + x * 4;
            if (kind == 1) {
                decodeRGB(at, rowBytes, block);
                block += 8;
                continue;
            }
            decodeRGB(at, rowBytes, block + 8);
            if (alpha) decodeAlpha(at, rowBytes, block, kind);
            block += 16;
        }
    }
}

// The packed flag is tested first, and that branch undoes the packing alone: if the masked type is
// a DXT one, the result still holds blocks and needs a second call. Any record returned is
// separate from the source.
SHAPE *SHAPE_unpack(const SHAPE *shape) {
    if (!shape) return nullptr;
    if (shape->type & SHAPE_PACKED) return unpackrefpack(shape);
    switch (shape->type) {
        case SHAPE_DXT1: return unpackdxt(shape, 1);
        case SHAPE_DXT3: return unpackdxt(shape, 3);
        case SHAPE_DXT5: return unpackdxt(shape, 5);
        default: return SHAPE_clone(shape);
    }
}
