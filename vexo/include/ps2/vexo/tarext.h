// The console part of a texture: its shared record (placement and upload
// images), what it asks to have resident, how the GS samples it, and the
// residency, upload and register-block operations the draws use.
//
// Textures over one image share one VEXOInternal::TARSharedData, built in
// place in the image's metal bin when it has one, else on the heap; the
// record keeps a count of its users and is killed with the last one.
#pragma once
#include <cstdint>

struct SHAPE;

namespace VEXOInternal {
struct TARSharedData;
}

namespace VEXO {
class TAR;

enum PS2DMADisposeFlags : uint32_t { DMA_NODISPOSE = 0, DMA_NOCOPY = 1, DMA_COPY = 2 };

// One patch of an overlay list; the list ends with a record whose patch is
// null.  Rows firstRow .. firstRow + rows - 1 of the patch go to (x, y) of
// the texture's levels.
struct Overlay {
    uint16_t mFirstRow;
    uint16_t mRows;
    uint16_t mX;
    uint16_t mY;
    const SHAPE *mpPatch;
};
static_assert(sizeof(Overlay) == 12);

// The register block of a texture render target: a GIF tag and eight
// register writes (FRAME, ZBUF, XYOFFSET and SCISSOR of both contexts).
struct TRC {
    uint64_t mWords[18];
};
static_assert(sizeof(TRC) == 144);

class TARExtension {
public:
    // Wrap modes of WMS and WMT, as the GS CLAMP register.
    enum Wrap : uint32_t { REPEAT = 0, CLAMP = 1, REGION_CLAMP = 2, REGION_REPEAT = 3 };
    // Upload-mask bit of the palette; bits 0-6 are the levels.
    enum : uint16_t { UPLOAD_PALETTE = 0x80 };

    // No shared record, no overlay, an empty mask, REPEAT both ways,
    // bilinear magnification, linear minification of the nearest level,
    // LCM, L and K from the defaults, RGBA, modulate, no region.
    TARExtension();

    // Over an image (failed_shape for a null one or one that cannot be
    // drawn): shares the record of its metal bin or takes a heap record.
    int32_t Init(const SHAPE *shape);
    // A heap record of its own with one user and no image.
    int32_t Init();
    // A copy of the other texture's extension, one more user of its record.
    int32_t Init(const TAR *other);
    // Releases the shared record: killed with its last user, and freed when
    // it came from the heap.
    int32_t Kill();
    int32_t Swap(const SHAPE *shape);
    int32_t Swap(TAR *other);
    int32_t SetOddSizedTexture(const SHAPE *shape);
    // The palette's pixels from another shape's palette; 0 when that shape
    // has none, or one with fewer entries than the texture's palette.
    int32_t SwapClut(const SHAPE *shape);

    // Makes the texture resident: places it when nothing of it is, sends
    // the wanted images that are not yet there, then a texture barrier.  0
    // when it cannot be placed even after a flush: nothing is sent, the
    // uploaded mask stays as it was, and the draw shows failed_shape when
    // that can be placed (OutputGifTags falls back to it).
    int32_t Use();
    // Seven quadwords of sampling state; returns out + 14 words.
    uint64_t *OutputGifTags(uint64_t *out) const;
    // The TEX0 value of OutputGifTags.
    uint64_t MakeMiniTar() const;
    void GetTRC(TRC *trc) const;

    // Flushes, then places (and uploads) and locks the texture; at once 1
    // when it is already resident and locked.  0 when it cannot be placed.
    int32_t Lock(bool copy, PS2DMADisposeFlags dispose, bool unused = false);
    static int32_t UnlockAll();
    static int32_t MakeLockMark();
    static int32_t UnlockToMark(int32_t mark);
    static int32_t FlushAll();

    int32_t EnableUpload();
    int32_t DisableUpload();
    // 0 and nothing changed when out of order (largest above smallest,
    // smallest above the level count).
    int32_t SetLargestLevelToUpload(int32_t level);
    int32_t SetSmallestLevelToUpload(int32_t level);
    // REGION_REPEAT fields from fractions of the width (height); returns
    // the mask (int)(max * w) - 1 - (int)(min * w).
    int32_t SetRegionRepeatMaxMinU(float min, float max);
    int32_t SetRegionRepeatMaxMinV(float min, float max);
    int32_t SetFixedMIPMAP(bool fixed);
    int32_t SetMIPMAPParam(int32_t k);
    int32_t SetMMAG(int32_t mmag);
    int32_t SetMMIN(int32_t mmin);
    int32_t GetWidth() const;
    int32_t GetHeight() const;
    // Blocks of the levels below the level count, and of the palette.
    int32_t GetVRAMSize(int16_t &tex, int16_t &clut) const;

    // The shared record when it is one this library built and still holds,
    // known by its address; null otherwise, as for a texture record of an
    // object that the loader never built (its bytes are the file's).
    VEXOInternal::TARSharedData *Shared() const;

    const Overlay *GetOverlay() const { return mpOverlay; }
    // Stores the list; the resident pixels no longer carry an overlay.
    int32_t SetOverlay(const Overlay *overlay);
    // Sends the overlay's patches over the resident levels.
    int32_t UploadOverlay();

    // A placed, never uploaded texture of one level without pixels (a
    // render target); allocated with the tag "VEXO::TAR new".
    static TAR *CreateNoUploadTAR(int32_t width, int32_t height, int32_t bitsPerPixel);
    // Blocks of an image in whole pages, of a palette in whole blocks;
    // 0 for a storage mode outside the tables or a side below 1.
    static int32_t CalcSize(int32_t width, int32_t height, int32_t psm);
    static int32_t CalcClutSize(int32_t width, int32_t height, int32_t psm);
    static int32_t BppToPSM(int32_t bpp);
    static int32_t PSMToBpp(int32_t psm);
    // The first palette record along the shape's chain (itself first).
    static const SHAPE *FindClut(const SHAPE *shape);
    // 1 when the shape's metal bin may hold the shared record (or the shape
    // is null); else the messages, and a bad bin stops reporting itself.
    static int32_t TemporaryKOVAMetalbinCheck(const SHAPE *shape);
    // One host-to-local transfer of rows x rowWidth pixels to (x, y) of
    // the buffer at block dbp, width pixels wide.  0 when the storage mode
    // or size is outside what a transfer can carry (nothing is sent).
    static int32_t OutputDmaChain(const void *data, int32_t dbp, int32_t width, int32_t rows, int32_t psm,
                                  int32_t x, int32_t y, int32_t rowWidth);
    static void AddBarrier();
    static void DebugDumpVRAM() {}
    static void SetDefaultMIPMAPParams(int32_t lcm, int32_t l, int32_t k);

    // Sampling-word fields.
    uint32_t WMS() const { return mSampling & 3u; }
    uint32_t WMT() const { return (mSampling >> 2) & 3u; }
    uint32_t MMAG() const { return (mSampling >> 4) & 1u; }
    uint32_t MMIN() const { return (mSampling >> 6) & 7u; }
    uint32_t LCM() const { return (mSampling >> 9) & 1u; }
    uint32_t L() const { return (mSampling >> 10) & 3u; }
    uint32_t K() const { return (mSampling >> 12) & 0xFFFu; }
    uint32_t TCC() const { return (mSampling >> 24) & 1u; }
    uint32_t TFX() const { return (mSampling >> 25) & 3u; }
    void SetWMS(uint32_t v) { setField(0, 3u, v); }
    void SetWMT(uint32_t v) { setField(2, 3u, v); }
    void SetTCC(uint32_t v) { setField(24, 1u, v); }
    void SetTFX(uint32_t v) { setField(25, 3u, v); }
    uint32_t MinU() const { return mRegionMin & 0x7FFu; }
    uint32_t MinV() const { return (mRegionMin >> 11) & 0x7FFu; }
    uint32_t MaxU() const { return mRegionMax & 0x7FFu; }
    uint32_t MaxV() const { return (mRegionMax >> 11) & 0x7FFu; }
    void SetRegionU(uint32_t min, uint32_t max) {
        mRegionMin = (mRegionMin & ~0x7FFu) | (min & 0x7FFu);
        mRegionMax = (mRegionMax & ~0x7FFu) | (max & 0x7FFu);
    }
    void SetRegionV(uint32_t min, uint32_t max) {
        mRegionMin = (mRegionMin & ~(0x7FFu << 11)) | (min & 0x7FFu) << 11;
        mRegionMax = (mRegionMax & ~(0x7FFu << 11)) | (max & 0x7FFu) << 11;
    }

    static int32_t sPrebuildChains;
    static int32_t sDefLCM, sDefL, sDefK;

    VEXOInternal::TARSharedData *mpShared = nullptr;
    const Overlay *mpOverlay = nullptr;
    uint16_t mUploadMask = 0;  // bits 0-6 levels, bit 7 palette
    uint8_t mLargest = 0;      // first (largest) level to upload
    uint8_t mSmallest = 0;     // the mask's last level bit
    // WMS 0-1, WMT 2-3, MMAG 4, 0, MMIN 6-8, LCM 9, L 10-11, K 12-23,
    // colour component 24, TFX 25-26.
    uint32_t mSampling = 0;
    uint32_t mRegionMin = 0;  // MINU 0-10, MINV 11-21
    uint32_t mRegionMax = 0;  // MAXU 0-10, MAXV 11-21
    uint8_t mCarried[68] = {};  // copied with the extension, not read

private:
    void setField(int32_t shift, uint32_t mask, uint32_t v) {
        mSampling = (mSampling & ~(mask << shift)) | (v & mask) << shift;
    }
    void rebuildLevelBits();
    // The record the draw samples: this texture's, or failed_shape's when
    // this one could not be placed.
    const VEXOInternal::TARSharedData *sampled() const;
};
static_assert(sizeof(TARExtension) == 92, "a texture record is 96 bytes with its first word");

}  // namespace VEXO
