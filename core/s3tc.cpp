// S3TC tile walk: gathers each 4 x 4 tile, runs the alpha and colour fits
// and writes the blocks.
#include <cstring>

#include "core/s3tc.h"

namespace {

// These work blocks are shared by all calls and cleared for each tile, so two encodes must not run
// at the same time.
_RGBBlock rgbBlock;
_AlphaBlock alphaBlock;

void put16(uint8_t *d, uint32_t v, bool bigEndian) {
    d[bigEndian ? 1 : 0] = static_cast<uint8_t>(v);
    d[bigEndian ? 0 : 1] = static_cast<uint8_t>(v >> 8);
}

// Explicit alpha: one 16-bit word per tile row, a nibble per column.
void explicitalpha(const uint8_t *tile, int32_t rowBytes, int32_t rows, int32_t cols, uint8_t *out) {
    // Adding 8 before dividing by 17 rounds to the nearest of 16 levels: 128 becomes 8 and 255
    // becomes 15. Pixels outside the image stay 0.
    for (int32_t r = 0; r < 4; r++) {
        uint32_t word = 0;
        if (r < rows)
            for (int32_t c = 0; c < cols; c++) word |= static_cast<uint32_t>((tile[r * rowBytes + c * 4 + 3] + 8) / 17)
                                                     << (4 * c);
        put16(out + 2 * r, word, false);
    }
}

// Fits the alphas of the pixels inside the image, then orders the two endpoints so that their
// comparison tells the decoder which palette is meant, and renumbers the indices to match.
void interpolatedalpha(const uint8_t *tile, int32_t rowBytes, int32_t rows, int32_t cols, uint32_t flags,
                       uint8_t *out) {
    _AlphaBlock &b = alphaBlock;
    std::memset(&b, 0, sizeof b);
    b.keepZero = (flags & S3TC_KEEPZERO) != 0;
    b.keepOne = (flags & S3TC_KEEPONE) != 0;
    // Maps a tile position to its entry in the packed list, or -1 outside the image. With two
    // columns, position 4 (row 1, column 0) is entry 2.
    int32_t inside[16];
    for (int32_t p = 0; p < 16; p++) {
        const int32_t r = p >> 2, c = p & 3;
        inside[p] = -1;
        if (r >= rows || c >= cols) continue;
        const uint8_t a = tile[r * rowBytes + c * 4 + 3];
        inside[p] = b.count;
        b.alpha[b.count++] = a == 255 ? 1.0f : static_cast<float>(a / 255.0);
    }
    if (b.count) CodeAlphaBlock(&b);

    int32_t a0 = b.endPoint[0], a1 = b.endPoint[1];
    int32_t levels = b.nLevels;
    // A flat tile needs only index 0. At 255 the second endpoint is stored as 0, but index 0 still
    // reads 255.
    if (a0 == a1) {
        a1 = a0 + 1;
        for (int32_t i = 0; i < b.count; i++) b.index[i] = 0;
        levels = 6;
    }
    // First endpoint greater means 8 levels; otherwise 6 levels plus fixed 0 and 255.
    const bool swap = levels == 8 ? !(a0 > a1) : !(a0 <= a1);
    if (swap) {
        const int32_t t = a0;
        a0 = a1;
        a1 = t;
        for (int32_t i = 0; i < b.count; i++) {
            int32_t &k = b.index[i];
            // Swapping the endpoints reverses the ramp: 2 to 7 mirror as 9 - k with 8 levels, 2 to
            // 5 as 7 - k with 6. Indices 6 and 7 of the 6-level form are the fixed values and must
            // stay.
            if (k < 2) k ^= 1;
            else if (levels == 8) k = 9 - k;
            else if (k < 6) k = 7 - k;
        }
    }
    out[0] = static_cast<uint8_t>(a0);
    out[1] = static_cast<uint8_t>(a1);
    // Eight 3-bit indices fill 24 bits, lowest position first, so each half of the tile takes
    // three whole bytes.
    for (int32_t half = 0; half < 2; half++) {
        uint32_t bits = 0;
        for (int32_t p = 0; p < 8; p++) {
            const int32_t at = inside[half * 8 + p];
            if (at >= 0) bits |= static_cast<uint32_t>(b.index[at] & 7) << (3 * p);
        }
        out[2 + 3 * half] = static_cast<uint8_t>(bits);
        out[3 + 3 * half] = static_cast<uint8_t>(bits >> 8);
        out[4 + 3 * half] = static_cast<uint8_t>(bits >> 16);
    }
}

void colourblock(const uint8_t *tile, int32_t rowBytes, int32_t rows, int32_t cols, uint32_t flags,
                 const float *weights, int32_t packAs1555, int32_t bigEndian, uint8_t *out) {
    _RGBBlock &b = rgbBlock;
    std::memset(&b, 0, sizeof b);
    for (int32_t c = 0; c < 3; c++) b.weight[c] = weights[c];
    const uint32_t kind = flags & 0xFF;
    int32_t pixelMap[16];
    for (int32_t p = 0; p < 16; p++) {
        const int32_t r = p >> 2, c = p & 3;
        pixelMap[p] = -1;
        if (r >= rows || c >= cols || kind > 2) continue;
        const uint8_t *px = tile + r * rowBytes + c * 4;
        // Alpha 64 and below leaves the pixel out of the fit; it is written as index 3 below.
        if (kind == 2 && px[3] < 65) continue;
        pixelMap[p] = b.count;
        for (int32_t ch = 0; ch < 3; ch++) b.colour[b.count][ch] = px[ch] / 255.0;
        b.count++;
    }
    // Any pixel left out inside the image limits the fit to three colours, which frees index 3.
    // Clipping at the image edge does not count.
    b.nColours = b.count < rows * cols ? 3 : 4;
    if (b.count) CodeRGBBlock(&b);

    uint32_t word[2];
    for (int32_t k = 0; k < 2; k++) {
        const int32_t *e = b.endPoint[k];
        // The two layouts put the channels in opposite order, and 1555 drops the lowest green bit:
        // endpoint {31, 63, 0} packs to 0x83FF as 1555 and 0xFFE0 as 565.
        word[k] = packAs1555 ? 0x8000u | (e[2] << 10) | ((e[1] >> 1) << 5) | e[0] : (e[0] << 11) | (e[1] << 5) | e[2];
        word[k] &= 0xFFFF;
    }
    int32_t used = b.nUsed;
    // The packed words are compared, since endpoints differing only in the dropped green bit
    // become equal here. For 0xFFFF the other word wraps to 0, and the swap below turns index 0
    // into 1, which still selects 0xFFFF.
    if (word[0] == word[1]) {
        word[1] = (word[0] + 1) & 0xFFFF;
        for (int32_t i = 0; i < b.count; i++) b.index[i] = 0;
        used = 3;
    }
    // The decoder reads three colours when the first word is not greater, four when it is.
    const bool swap = used == 3 ? word[0] > word[1] : word[0] <= word[1];
    if (swap) {
        const uint32_t t = word[0];
        word[0] = word[1];
        word[1] = t;
        // With three colours only 0 and 1 trade places, as 2 is the midpoint and 3 the left-out
        // pixel. With four, 2 and 3 trade as well.
        for (int32_t i = 0; i < b.count; i++) b.index[i] = used == 3 ? (b.index[i] < 2 ? b.index[i] ^ 1 : b.index[i])
                                                                     : b.index[i] ^ 1;
    }
    put16(out, word[0], bigEndian);
    put16(out + 2, word[1], bigEndian);
    for (int32_t r = 0; r < 4; r++) {
        uint32_t row = 0;
        for (int32_t c = 0; c < 4; c++) {
            const int32_t at = pixelMap[r * 4 + c];
            const uint32_t index = at < 0 ? 3u : static_cast<uint32_t>(b.index[at] & 3);
            // Indices 0, 1, 2, 3 across a row give 0xE4, or 0x1B with bigEndian.
            row |= index << (bigEndian ? 6 - 2 * c : 2 * c);
        }
        out[4 + r] = static_cast<uint8_t>(row);
    }
}

}  // namespace

// Returns the bytes written, 8 per tile or 16 with an alpha block, and destination must hold them
// all. Partial edge tiles count in full: 6 x 4 pixels make two tiles. Source pixels are 4 bytes
// with alpha last.
int32_t S3TCencode(int32_t width, int32_t height, int32_t rowBytes, const void *source, void *destination,
                   uint32_t flags, const float *weights, int32_t packAs1555, int32_t bigEndian) {
    if (width <= 0 || height <= 0) return 0;
    const uint8_t *src = static_cast<const uint8_t *>(source);
    uint8_t *out = static_cast<uint8_t *>(destination);
    const uint32_t alphaKind = flags & 0xFF00;
    int32_t written = 0;
    for (int32_t y = 0; y < height; y += 4) {
        const int32_t rows = height - y < 4 ? height - y : 4;
        for (int32_t x = 0; x < width; x += 4) {
            const int32_t cols = width - x < 4 ? width - x : 4;
            const uint8_t *tile = src + static_cast<intptr_t>(y) * rowBytes + x * 4;
            // The alpha block goes before the colour block of its tile; other alpha kinds write
            // colour only.
            if (alphaKind == S3TC_ALPHAEXPLICIT || alphaKind == S3TC_ALPHAINTERP) {
                if (alphaKind == S3TC_ALPHAEXPLICIT) explicitalpha(tile, rowBytes, rows, cols, out + written);
                else interpolatedalpha(tile, rowBytes, rows, cols, flags, out + written);
                written += 8;
            }
            colourblock(tile, rowBytes, rows, cols, flags, weights, packAs1555, bigEndian, out + written);
            written += 8;
        }
    }
    return written;
}
