// Texture objects: residency (placement, upload, locks), texture barriers,
// palette swaps and overlay patches.
#include <cstring>

#include "core/shape.h"
#include "platform/memory/eemap.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/ps2/vexo/dmamgr.h"
#include "vexo/include/ps2/vexo/tarext.h"
#include "vexo/include/ps2/vexo/tarshared.h"
#include "vexo/include/ps2/vexo/texalloc.h"
#include "vexo/ps2/runtime/src/tarprivate.h"

namespace VEXO {
using VEXOInternal::DMAAccumulator;
using VEXOInternal::DmaMgr;
using VEXOInternal::Image;
using VEXOInternal::TARSharedData;
using VEXOInternal::TexAlloc;
using VEXOInternal::VifListAccumulator;

namespace {
TexAlloc *allocator() { return VEXOInternal::DevicePrivate::gpTexAllocator; }

// The single texture over failed_shape. sampled and Use compare this against its address so that
// it does not stand in for itself.
TARExtension gFailed;
bool gReportedUnplaced = false;

// Level 0 speaks for the whole record: TexAlloc::Flush writes -1 there and leaves the other
// levels' and the palette's addresses stale, so those mean nothing unless this holds.
bool placed(const TARSharedData *rec) { return rec->mLevels[0].mBlockAddress >= 0; }

// Bytes of one row of rowWidth pixels in a storage mode; -1 for a mode a
// host-to-local transfer here does not carry.
int32_t rowBytes(int32_t psm, int32_t rowWidth) {
    switch (psm) {
    case 0: return rowWidth * 4;
    case 1: return rowWidth * 3;
    case 2:
    case 10: return rowWidth * 2;
    case 19:
    case 27: return rowWidth;
    case 20:
    case 36:
    case 44: return rowWidth / 2;
    default: return -1;
    }
}

constexpr uint64_t GIFTAG_AD4 = 0x1000000000000004ull, GIFTAG_IMAGE = 0x0800000000000000ull, GIF_AD = 0x0E;
constexpr uint32_t DMATAG_REF = 3;
// 32,767 quadwords of 16 bytes, the largest count the 15-bit NLOOP field of an image tag can hold.
constexpr int32_t PACKET_BYTES = 0x7FFF0;
}  // namespace

namespace TARPrivate {
TARExtension *FailedTexture() {
    if (!gFailed.mpShared) {
        const SHAPE *shape = VEXOInternal::FailedShape();
        if (!shape) return nullptr;
        gFailed.Init(shape);
    }
    return &gFailed;
}
void KillFailedTexture() {
    gFailed.Kill();
    gReportedUnplaced = false;
}
}  // namespace TARPrivate

// Picks the record a draw reads: its own when placed, else failed_shape's when that is placed,
// else its own although it has no address, which may also be null.
const TARSharedData *TARExtension::sampled() const {
    const TARSharedData *own = Shared();
    if (own && placed(own)) return own;
    const TARSharedData *failed = gFailed.Shared();
    if (this != &gFailed && failed && placed(failed)) return failed;
    return own;
}

// Places the record if it has no address, then sends just the parts of mUploadMask not sent yet.
// With mask 0x07 and 0x03 already uploaded, wanted is 0x04 and level 2 alone goes out. Returns 0
// without a record or without room.
int32_t TARExtension::Use() {
    TARSharedData *rec = Shared();
    if (!rec) return 0;
    const uint16_t wanted = static_cast<uint16_t>(mUploadMask & ~rec->mUploaded);
    if (!wanted) return 1;
    if (!placed(rec)) {
        TexAlloc *alloc = allocator();
        if (!alloc || !alloc->Use(rec)) {
            // Never sent to an address that was not given out: the uploaded
            // mask stays, and the draw samples failed_shape when it fits.
            if (!gReportedUnplaced) {
                gReportedUnplaced = true;
                PrintMessage(0, "TAR: a %d x %d texture does not fit in video memory even after a flush; "
                                "it is drawn as failed_shape.\n",
                             GetWidth(), GetHeight());
            }
            // Without the address test, a failed_shape that does not fit would call Use on itself
            // without end.
            if (this != &gFailed)
                if (TARExtension *failed = TARPrivate::FailedTexture()) failed->Use();
            return 0;
        }
    }
    for (int32_t i = 0; i < rec->LevelCount(); ++i)
        if (wanted & (1u << i)) rec->mLevels[i].Transfer();
    if (wanted & UPLOAD_PALETTE) rec->mPalette.Transfer();
    rec->mUploaded = static_cast<uint16_t>(rec->mUploaded | wanted);
    // The transfer may have written over overlay patches in these blocks, so the record stops
    // naming an overlay as present.
    rec->mpOverlay = nullptr;
    AddBarrier();
    return 1;
}

void TARExtension::AddBarrier() {
    if (!DmaMgr::gpCurVifAcc || !DmaMgr::gpCurGifAcc) return;
    DmaMgr::AddBarrier();
}

// Gives the texture an address that flushes leave alone: flushes the unlocked records, places this
// one next to the locked ones, uploads it if its flag asks, then moves the allocator's lock line
// over it. With copy set, this object moves to a private record and other users keep the old one.
int32_t TARExtension::Lock(bool copy, PS2DMADisposeFlags dispose, bool) {
    TARSharedData *rec = Shared();
    TexAlloc *alloc = allocator();
    if (!rec || !alloc) return 0;
    if (copy && rec->mDisposeFlags != 0 && TARPrivate::IsPrivateCopy(rec->mpShape)) {
        TARSharedData *own = reinterpret_cast<TARSharedData *>(rec->mpShape);
        ++own->mRefCount;
        mpShared = own;
        TARPrivate::Release(rec);
        rec = own;
    }
    FlushAll();
    // The flush took the address from the unlocked records, so one still placed here is locked
    // already.
    if (placed(rec)) return 1;
    rec->mDisposeFlags = dispose;
    if (copy) {
        TARSharedData *own = TARPrivate::NewHeapRecord(rec);
        // The copy owns chains of its own and is placed afresh.
        own->mPalette.mpChain = nullptr;
        // The pointer copied from rec was cleared first so that FreeChains cannot touch the
        // original's chain. New chains are built just where the original had them.
        own->mPalette.FreeChains();
        if (rec->mPalette.mpChain) own->mPalette.BuildChains();
        for (int32_t i = 0; i < 7; ++i) {
            own->mLevels[i].mpChain = nullptr;
            own->mLevels[i].FreeChains();
            if (rec->mLevels[i].mpChain) own->mLevels[i].BuildChains();
        }
        own->mUploaded = 0;
        own->mFlags = (own->mFlags & ~TARSharedData::FLAG_LOCKED) | TARSharedData::FLAG_HEAP |
                      TARSharedData::FLAG_PRIVATE;
        own->mRefCount = 1;
        TARPrivate::AddPrivateCopy(own);
        // From here mpShape holds the address of a record, not of a shape. IsPrivateCopy and
        // ShapeOf tell the two apart.
        rec->mpShape = reinterpret_cast<SHAPE *>(own);
        mpShared = own;
        TARPrivate::Release(rec);
        rec = own;
    }
    TARPrivate::StoreBlocks(rec);
    if (!alloc->Use(rec)) {
        PrintMessage(0, "TAR: a %d x %d texture cannot be locked: it does not fit in video memory.\n", GetWidth(),
                     GetHeight());
        return 0;
    }
    if (rec->mFlags & TARSharedData::FLAG_UPLOAD) Use();
    AddBarrier();
    // The flush left just locked records and Use added this one, so locking the whole list locks
    // nothing else.
    alloc->Lock();
    rec->mFlags |= TARSharedData::FLAG_LOCKED;
    return 1;
}

int32_t TARExtension::UnlockAll() {
    TexAlloc *alloc = allocator();
    if (!alloc) return 0;
    alloc->UnlockAll();
    AddBarrier();
    return 1;
}

int32_t TARExtension::MakeLockMark() {
    TexAlloc *alloc = allocator();
    return alloc ? alloc->MakeLockMark() : -1;
}

int32_t TARExtension::UnlockToMark(int32_t mark) {
    TexAlloc *alloc = allocator();
    if (!alloc) return 0;
    alloc->UnlockToMark(mark);
    AddBarrier();
    return 1;
}

int32_t TARExtension::FlushAll() {
    TexAlloc *alloc = allocator();
    if (!alloc) return 0;
    alloc->Flush();
    AddBarrier();
    return 1;
}

// Points the palette at another shape's pixels but keeps its size, mode and blocks. The record is
// shared, so its other users change colour too. Nothing is sent here; the cleared palette bit lets
// the next Use do it. A 16 x 16 palette accepts 256 x 1 entries and refuses 16 x 1.
int32_t TARExtension::SwapClut(const SHAPE *shape) {
    const SHAPE *clut = FindClut(shape);
    TARSharedData *rec = Shared();
    if (!clut || !rec) return 0;
    Image &palette = rec->mPalette;
    const int32_t w = palette.Width(), h = palette.Height(), psm = palette.mPSM;
    // The new palette replaces the old in its blocks: it must hold as many
    // entries of the same size.
    if (!(rec->mFlags & TARSharedData::FLAG_PALETTE) || BppToPSM(SHAPE_depth(clut)) != psm ||
        int32_t{clut->w} * clut->h < w * h) {
        PrintMessage(0, "TAR: the palette @ 0x%08x does not fit the texture's palette; not swapped.\n",
                     EEMAP_addr(clut));
        return 0;
    }
    const int16_t address = palette.mBlockAddress;
    palette.FreeChains();
    palette.Init(reinterpret_cast<char *>(SHAPE_pixels(clut)), w, h, psm,
                 Image::FLAG_PALETTE | (sPrebuildChains ? Image::FLAG_PREBUILD : 0));
    palette.mBlockAddress = address;
    rec->mUploaded = static_cast<uint16_t>(rec->mUploaded & ~UPLOAD_PALETTE);
    AddBarrier();
    return 1;
}

// Queues a rectangle as register writes followed by a DMA ref to the pixels. The pixels are not
// copied, so they must stay unchanged until the list has been sent. 512 rows of 1,024 32-bit
// pixels take 4,096 bytes a row: 127 rows fit a packet and five packets are built. After a 0
// return midway, earlier packets stay in the list.
int32_t TARExtension::OutputDmaChain(const void *data, int32_t dbp, int32_t width, int32_t rows, int32_t psm,
                                     int32_t x, int32_t y, int32_t rowWidth) {
    const int32_t bytesPerRow = rowBytes(psm, rowWidth);
    VifListAccumulator *list = DmaMgr::gpCurGifAcc;
    if (bytesPerRow <= 0 || bytesPerRow > PACKET_BYTES || rows <= 0 || !data || !list) return 0;
    const int32_t rowsPerPacket = PACKET_BYTES / bytesPerRow;
    const uint64_t bufferWidth = width / 64 ? static_cast<uint64_t>(width / 64) : 1u;
    const char *at = static_cast<const char *>(data);
    for (int32_t row = 0; row < rows;) {
        const int32_t n = rows - row < rowsPerPacket ? rows - row : rowsPerPacket;
        // Whole quadwords: a rectangle whose bytes end inside one is sent
        // with the rest of that quadword, which the GS does not store.
        const int32_t qwords = (n * bytesPerRow + 15) / 16;
        if (list->Full() || list->Limit() - list->mpWrite < 16) {
            list->MarkFull(16);
            return 0;
        }
        DMAAccumulator p(list);
        p.AddQuad(GIFTAG_AD4, GIF_AD);
        p.AddQuad(static_cast<uint64_t>(dbp & 0x3FFF) << 32 | (bufferWidth & 0x3F) << 48 |
                      static_cast<uint64_t>(psm & 0x3F) << 56,
                  0x50);
        p.AddQuad(static_cast<uint64_t>(x & 0x7FF) << 32 | static_cast<uint64_t>((y + row) & 0x7FF) << 48, 0x51);
        p.AddQuad(static_cast<uint64_t>(rowWidth & 0xFFF) | static_cast<uint64_t>(n & 0xFFF) << 32, 0x52);
        // Writing TRXDIR starts the transfer, so it follows the buffer, position and size
        // registers.
        p.AddQuad(0, 0x53);
        p.AddQuad(GIFTAG_IMAGE | static_cast<uint64_t>(qwords), 0);
        if (!p.Close()) return 0;
        DMAAccumulator ref(list, DMATAG_REF, 0, EEMAP_addr(at));
        if (!ref.Close()) return 0;
        // The pixels lie outside the list, so the length in the tag is set by hand from qwords
        // once Close has run.
        ref.mpStart[0] = DMAAccumulator::TagWord(2 * (qwords + 1), DMATAG_REF, 0, EEMAP_addr(at));
        at += static_cast<size_t>(n) * static_cast<size_t>(bytesPerRow);
        row += n;
    }
    return 1;
}

int32_t TARExtension::SetOverlay(const Overlay *overlay) {
    mpOverlay = overlay;
    if (TARSharedData *rec = Shared()) rec->mpOverlay = nullptr;
    return 1;
}

// Walks the list up to the entry without a patch. A null overlay sends nothing and returns 1;
// texels patched earlier stay until their level is uploaded again.
int32_t TARExtension::UploadOverlay() {
    TARSharedData *rec = Shared();
    if (!rec) return 0;
    rec->mpOverlay = const_cast<Overlay *>(mpOverlay);
    if (!mpOverlay) return 1;
    // One barrier before the patches and one after keep them in order with the draws queued on
    // either side.
    AddBarrier();
    const Image &top = rec->mLevels[0];
    const int32_t psm = top.mPSM;
    for (const Overlay *o = mpOverlay; o->mpPatch; ++o) {
        const SHAPE *patch = o->mpPatch;
        // A patch is sent only where it lies inside the texture and in the
        // texture's own pixel size; anything else would write other blocks.
        const int32_t patchRow = rowBytes(psm, patch->w);
        if (!placed(rec) || patchRow <= 0 || patchRow != SHAPE_rowbytes(patch) || o->mFirstRow + o->mRows > patch->h ||
            o->mX + patch->w > top.Width() || o->mY + o->mRows > top.Height()) {
            PrintMessage(0, "TAR: overlay patch @ 0x%08x does not fit the texture; not sent.\n", EEMAP_addr(patch));
            continue;
        }
        const char *pixels = reinterpret_cast<const char *>(SHAPE_pixels(patch));
        const int32_t patchLevels = SHAPE_mips(patch) + 1;
        int32_t x = o->mX, y = o->mY, rows = o->mRows, first = o->mFirstRow;
        int32_t pw = patch->w, ph = patch->h;
        // Position and size halve at each level, also at those before mLargest that are not sent:
        // x 16 and width 32 become 4 and 8 at level 2.
        for (int32_t level = 0; level < mSmallest && level < rec->LevelCount(); ++level) {
            if (pw <= 0 || ph <= 0 || level >= patchLevels) break;
            if (level >= mLargest) {
                const Image &l = rec->mLevels[level];
                // Each level of the patch starts where the shape's levels
                // do; its rows are its own width apart.
                const char *source = pixels + SHAPE_leveloffset(patch, level) + first * rowBytes(psm, pw);
                // rows may have halved to 0 by now; OutputDmaChain then sends nothing and the loop
                // goes on.
                OutputDmaChain(source, l.mBlockAddress, l.mBufferWidth * 64, rows, psm, x, y, pw);
            }
            x >>= 1, y >>= 1, rows >>= 1, first >>= 1, pw >>= 1, ph >>= 1;
        }
    }
    AddBarrier();
    return 1;
}

}  // namespace VEXO
