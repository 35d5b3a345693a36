// Packing shapes to DXT blocks: DXT1 for images of fewer than 26 bits per
// pixel (an alpha bit becomes DXT1 transparency), DXT3 for 32-bit images.
#include <cstring>

#include "core/s3tc.h"
#include "core/shape.h"

namespace {

constexpr float WEIGHTS[3] = {0.3f, 0.4f, 0.3f};
// The farthest a signed 24-bit next-record offset reaches.
constexpr int32_t MAXNEXT = 0x7FFFFF;

}  // namespace

SHAPE *SHAPE_pack(const SHAPE *shape) {
    if (!shape) return nullptr;
    const bool dxt3 = SHAPE_depth(shape) >= 26;
    const void *chain = SHAPE_next(shape);
    const int32_t extra = chain ? SHAPE_clonesize(chain) : 0;

    // The new header: the source's with the block type; its pixels follow it
    // directly, whatever offset the source's pixels had.
    SHAPE header = *shape;
    header.type = dxt3 ? SHAPE_DXT3 : SHAPE_DXT1;
    header.flags &= ~SHAPEF_DATAOFFSET;
    SHAPE_setnextoffset(&header, 0);
    SHAPE rounded = header;
    rounded.w = static_cast<uint16_t>((shape->w + 3) & ~3);
    rounded.h = static_cast<uint16_t>((shape->h + 3) & ~3);
    const int32_t size = SHAPE_size(&rounded);
    // The chain must be reachable through the 24-bit offset.
    if (size == 0 || (chain && (extra == 0 || size > MAXNEXT)) || int64_t{size} + extra > 0x7FFFFFFF) return nullptr;
    SHAPE *copy = SHAPE_convertdepth(shape, 32);
    if (!copy) return nullptr;
    auto *packed = static_cast<SHAPE *>(SHAPE_memallocalign("packed", size + extra, 0, 16, 0));
    if (!packed) {
        SHAPE_memfree(copy);
        return nullptr;
    }
    *packed = header;
    uint8_t *blocks = reinterpret_cast<uint8_t *>(packed) + sizeof(SHAPE);
    std::memset(blocks, 0, static_cast<size_t>(size) - sizeof(SHAPE));

    // Every level the copy holds is encoded; a level it lacks stays zero.
    const uint32_t flags = dxt3 ? S3TC_ALPHAEXPLICIT : S3TC_COLOURTRANSPARENT;
    const int32_t levels = SHAPE_mips(packed) < SHAPE_mips(copy) ? SHAPE_mips(packed) : SHAPE_mips(copy);
    for (int32_t level = 0; level <= levels; level++) {
        const int32_t w = SHAPE_levelwidth(copy, level), h = SHAPE_levelheight(copy, level);
        const int32_t tiles = ((w + 3) / 4) * ((h + 3) / 4);
        if (tiles * (dxt3 ? 16 : 8) > SHAPE_levelbytes(packed, level)) break;
        S3TCencode(w, h, w * 4, SHAPE_getpixeladr(copy, 0, 0, level), blocks + SHAPE_leveloffset(packed, level),
                   flags, WEIGHTS, 0, 0);
    }

    if (chain) {
        SHAPE_cloneat(reinterpret_cast<uint8_t *>(packed) + size, chain);
        SHAPE_setnextoffset(packed, size);
    }
    SHAPE_memfree(copy);
    return packed;
}
