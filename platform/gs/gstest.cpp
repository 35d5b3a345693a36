/*
 * Passes single-pixel reads and writes straight to GSMEM, and builds the RGBA8 dump from one
 * GSMEM_read per pixel, so that addressing by storage mode stays in GSMEM.
 */
#include "platform/gs/gstest.h"

#include "platform/gs/gsmem.h"

uint32_t GSTEST_readpixel(uint32_t psm, uint32_t base, uint32_t width, uint32_t x, uint32_t y) {
    return GSMEM_read(psm, base, width, x, y);
}

void GSTEST_writepixel(uint32_t psm, uint32_t base, uint32_t width, uint32_t x, uint32_t y, uint32_t value) {
    GSMEM_write(psm, base, width, x, y, value);
}

void GSTEST_dumprgba8(uint32_t psm, uint32_t base, uint32_t width, uint32_t x, uint32_t y, uint32_t w,
                      uint32_t h, uint8_t *out) {
    // The field's top bits refill the low three, so 0 stays 0, 31 becomes 255 and 16 becomes 128 |
    // 4 = 132; the mask drops the neighbouring fields.
    const auto five = [](uint32_t v) { return static_cast<uint8_t>((v & 31u) << 3 | (v & 31u) >> 2); };
    // Rows follow without padding: out must hold w * h * 4 bytes.
    for (uint32_t j = 0; j < h; j++)
        for (uint32_t i = 0; i < w; i++, out += 4) {
            const uint32_t v = GSMEM_read(psm, base, width, x + i, y + j);
            switch (psm) {
                case GSMEM_PSMCT32:
                case GSMEM_PSMCT24:
                    for (int32_t k = 0; k < 4; k++) out[k] = static_cast<uint8_t>(v >> (8 * k));
                    if (psm == GSMEM_PSMCT24) out[3] = 0x80;
                    break;
                case GSMEM_PSMCT16:
                case GSMEM_PSMCT16S:
                    out[0] = five(v), out[1] = five(v >> 5), out[2] = five(v >> 10);
                    out[3] = v & 0x8000u ? 0x80 : 0;
                    break;
                default:
                    // No CLUT lookup or scaling: index 15 gives grey 15.
                    out[0] = out[1] = out[2] = static_cast<uint8_t>(v);
                    out[3] = 0x80;
                    break;
            }
        }
}
