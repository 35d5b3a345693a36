// Texture upload images: one rectangle of pixels in main memory (a mip
// level or a palette) that a texture keeps in GS local memory.  Init works
// out its GS layout (log sizes, buffer width, storage mode, 256-byte blocks);
// Transfer appends the host-to-local upload to the current texture list.
// Pixels are never copied: every piece goes out by DMA reference.
#pragma once
#include <cstdint>

#include "vexo/include/cmn/vexo/vexomem.h"

namespace VEXOInternal {

// GS pixel storage modes the layout knows.
enum : uint8_t {
    GS_PSMCT32 = 0, GS_PSMCT24 = 1, GS_PSMCT16 = 2, GS_PSMCT16S = 10,
    GS_PSMT8 = 19, GS_PSMT8H = 27, GS_PSMT4 = 20, GS_PSMT4HL = 36, GS_PSMT4HH = 44
};

// Largest count of quadwords one IMAGE GIF tag moves (its NLOOP field).
constexpr int32_t IMAGE_PIECE_QWORDS = 32767;
// GS local memory in 256-byte blocks.
constexpr int32_t GS_MEMORY_BLOCKS = 16384;

// One rectangle of an upload: where it goes (in transfer pixels), its size
// and its first byte from the image's pixels.
struct TransferRect {
    int32_t x, y, w, h, offset;
};

class Image {
public:
    VEXO_HOOK_ALLOCATED("VEXOInternal::Image new")
    enum : uint8_t { FLAG_PALETTE = 1, FLAG_EXACT_WIDTH = 2, FLAG_SWIZZLED = 4, FLAG_PREBUILD = 8 };

    Image() {}
    // Address -1, everything else 0.
    void Default();
    // Frees the prebuilt chain, then Default.
    void Kill();

    // Lays the image out (and with FLAG_PREBUILD builds its chain).  A size
    // or storage mode that cannot be laid out, or a layout larger than local
    // memory, is refused with a message: 0 returned and the image keeps no
    // pixels, so it is never transferred.  1 otherwise.
    int32_t Init(char *pixels, int32_t width, int32_t height, int32_t psm, int32_t flags);
    // Appends the upload of the whole image to DmaMgr::gpCurGifAcc (nothing
    // for an image without pixels or not placed).
    void Transfer();
    // The prebuilt CALL/RET chain ("PreBuilt Texture Chain"); FreeChains
    // returns it with its exact size.
    void BuildChains();
    void FreeChains();

    int32_t Width() const { return static_cast<int32_t>(mSize & 0xFFFu); }
    int32_t Height() const { return static_cast<int32_t>((mSize >> 12) & 0xFFFu); }
    int32_t TW() const { return mLogSize & 15; }
    int32_t TH() const { return mLogSize >> 4; }
    int32_t TransferWidth() const { return Width() >> (mTransferShifts & 15); }
    int32_t TransferHeight() const { return Height() >> (mTransferShifts >> 4); }
    // Quadwords of pixel data and pieces they go out in.
    int32_t Quadwords() const;
    int32_t Pieces() const;
    // The rectangles the upload is made of: one (the whole image at 0, 0)
    // but for pre-swizzled 4-bit levels that do not fill whole 128 x 128
    // pages.  The shape library lays those out as the top left corner of
    // a page's 32-bit image, transposed (height / 2 wide, width / 4 high),
    // a page row after another, so each goes to its own pages.
    int32_t Rects() const;
    TransferRect Rect(int32_t i) const;
    // 64-bit words of the prebuilt chain (0 without one).
    int32_t ChainWords() const;
    // The BITBLTBUF register value of the upload.
    uint64_t BitBltBuf() const;

    int16_t mBlockAddress = -1;
    int16_t mBlockCount = 0;
    uint8_t mFlags = 0;
    uint8_t mBitsPerPixel = 0;
    uint8_t mLogSize = 0;
    uint8_t mBufferWidth = 0;
    uint8_t mPSM = 0;
    uint8_t mTransferBufferWidth = 0;
    uint8_t mTransferPSM = 0;
    uint8_t mTransferShifts = 0;
    uint32_t mSize = 0;
    char *mpPixels = nullptr;
    uint64_t *mpChain = nullptr;
};
static_assert(sizeof(Image) == 24, "levels follow each other 24 bytes apart");

}  // namespace VEXOInternal
