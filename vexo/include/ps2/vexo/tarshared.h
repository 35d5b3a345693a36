// The record a texture's users share: its placement in local memory and
// its upload images (the palette first, then seven levels).
//
// PLACEHOLDER: only the layout is here; the texture objects that build,
// share and release these records are not built yet.
#pragma once
#include <cstdint>

#include "vexo/include/ps2/vexo/image.h"

struct SHAPE;

namespace VEXOInternal {

struct TARSharedData {
    enum : uint32_t {
        FLAG_LEVELS = 7, FLAG_PALETTE = 8, FLAG_UPLOAD = 0x10, FLAG_HEAP = 0x20, FLAG_LOCKED = 0x40,
        FLAG_FRAMEBUFFER = 0x80
    };
    char mTag[4] = {'U', 'S', 'E', 'D'};
    uint16_t mUploaded = 0;       // levels (bits 0-6) and palette (bit 7) resident
    uint16_t mRefCount = 0;
    int16_t mTextureBlocks = 0;   // all levels
    int16_t mPaletteBlocks = 0;
    uint32_t mDisposeFlags = 0;
    uint32_t mFlags = FLAG_UPLOAD;
    void *mpOverlay = nullptr;
    SHAPE *mpShape = nullptr;
    Image mPalette;
    Image mLevels[7];

    int32_t LevelCount() const { return static_cast<int32_t>(mFlags & FLAG_LEVELS); }
};
static_assert(sizeof(TARSharedData) == 220, "fits a shape's 240-byte attached record");

}  // namespace VEXOInternal
