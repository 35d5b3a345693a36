// The record a texture's users share: its placement in local memory and
// its upload images (the palette first, then seven levels).  Built in place
// in a shape's metal bin (240 data bytes) or on the heap; the tag is "USED"
// while the record is valid and "----" once its last user has gone.
#pragma once
#include <cstddef>
#include <cstdint>

#include "vexo/include/cmn/vexo/vexomem.h"
#include "vexo/include/ps2/vexo/image.h"

struct SHAPE;

namespace VEXOInternal {

struct TARSharedData {
    VEXO_HOOK_ALLOCATED("VEXOInternal::TARSharedData new")
    enum : uint32_t {
        FLAG_LEVELS = 7, FLAG_PALETTE = 8, FLAG_UPLOAD = 0x10, FLAG_HEAP = 0x20, FLAG_LOCKED = 0x40,
        FLAG_FRAMEBUFFER = 0x80, FLAG_PRIVATE = 0x80
    };
    static constexpr char LIVE[4] = {'U', 'S', 'E', 'D'}, KILLED[4] = {'-', '-', '-', '-'};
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
    bool Live() const { return mTag[0] == 'U' && mTag[1] == 'S' && mTag[2] == 'E' && mTag[3] == 'D'; }
};
static_assert(sizeof(TARSharedData) == 220, "the shared record's 32-bit layout");
static_assert(sizeof(TARSharedData) <= 240, "fits the data of a shape's metal bin");
static_assert(offsetof(TARSharedData, mLevels) - offsetof(TARSharedData, mPalette) == sizeof(Image) &&
                  sizeof(Image) == 24,
              "the palette and the seven levels follow each other 24 bytes apart");

}  // namespace VEXOInternal
