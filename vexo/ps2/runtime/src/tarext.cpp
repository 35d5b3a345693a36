// Texture objects: the shared record's life cycle (metal bin or heap), the
// upload mask, the metal-bin check and the size and storage-mode tables.
#include "vexo/include/ps2/vexo/tarext.h"

#include <algorithm>
#include <cstring>
#include <vector>
#include <new>
#include <set>

#include "core/shape.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/ps2/vexo/tarshared.h"
#include "vexo/include/ps2/vexo/texalloc.h"
#include "vexo/ps2/runtime/src/tarprivate.h"

namespace VEXO {
using VEXOInternal::Image;
using VEXOInternal::TARSharedData;

int32_t TARExtension::sPrebuildChains = 0;
int32_t TARExtension::sDefLCM = 0;
int32_t TARExtension::sDefL = 0;
int32_t TARExtension::sDefK = 4040;

namespace {
constexpr int32_t MAX_LEVELS = 7;
// Attached records walked before a chain is taken to be broken.
constexpr int32_t MAX_CHAIN = 64;

uint32_t addressOf(const void *p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

// The metal-bin record (its header) of a shape, or null.
uint8_t *metalRecord(const SHAPE *shape) {
    void *data = SHAPE_metalbin(shape);
    return data ? static_cast<uint8_t *>(data) - 16 : nullptr;
}
int32_t metalBytes(const uint8_t *record) {
    const int32_t n = record[4] | record[5] << 8;
    return n ? n : 240;
}

int32_t imageFlags(int32_t flags) { return flags | (TARExtension::sPrebuildChains ? Image::FLAG_PREBUILD : 0); }

// Entries the palette image of a texture of this depth holds: 8 x 2 for
// 4 bits per pixel, 16 x 16 otherwise.
void paletteSize(int32_t depth, int32_t &w, int32_t &h) {
    w = depth == 4 ? 8 : 16;
    h = depth == 4 ? 2 : 16;
}

// Whether a shape can be drawn as a texture: a plain (not packed, not
// block-coded) image whose depth has a storage mode, whose first level can
// be laid out in local memory, and whose palette, when it has one, holds
// the entries the palette image reads.
bool drawable(const SHAPE *shape) {
    if ((shape->type & SHAPE_PACKED) || SHAPE_isblock(shape->type)) return false;
    const int32_t depth = SHAPE_depth(shape);
    const int32_t psm = TARExtension::BppToPSM(depth);
    if (psm < 0) return false;
    Image trial;
    if (!trial.Init(nullptr, shape->w, shape->h, psm, 0)) return false;
    if (const SHAPE *clut = TARExtension::FindClut(shape)) {
        int32_t w, h;
        paletteSize(depth, w, h);
        if (TARExtension::BppToPSM(SHAPE_depth(clut)) < 0 || int32_t{clut->w} * clut->h < w * h) return false;
    }
    return true;
}

// Fills a record from its shape: the levels, the palette and the blocks.
void fill(TARSharedData *rec, const SHAPE *shape) {
    rec->mpShape = const_cast<SHAPE *>(shape);
    int32_t levels = static_cast<int32_t>(shape->flags >> SHAPEF_MIPSHIFT) + 1;
    if (levels > MAX_LEVELS) levels = MAX_LEVELS;
    char *pixels = reinterpret_cast<char *>(SHAPE_pixels(shape));
    const int32_t depth = SHAPE_depth(shape);
    const int32_t psm = TARExtension::BppToPSM(depth);
    const int32_t flags = imageFlags((shape->flags & SHAPEF_SWIZZLED) ? Image::FLAG_SWIZZLED : 0);
    int32_t made = 0;
    for (; made < levels; ++made) {
        const int32_t w = shape->w >> made, h = shape->h >> made;
        // A level that has run out of pixels along one side is not a level.
        if (w < 1 || h < 1) break;
        if (!rec->mLevels[made].Init(pixels + SHAPE_leveloffset(shape, made), w, h, psm, flags)) break;
    }
    rec->mFlags = (rec->mFlags & ~TARSharedData::FLAG_LEVELS) | static_cast<uint32_t>(made);
    if (const SHAPE *clut = TARExtension::FindClut(shape)) {
        int32_t w, h;
        paletteSize(depth, w, h);
        if (rec->mPalette.Init(reinterpret_cast<char *>(SHAPE_pixels(clut)), w, h,
                               TARExtension::BppToPSM(SHAPE_depth(clut)), imageFlags(Image::FLAG_PALETTE)))
            rec->mFlags |= TARSharedData::FLAG_PALETTE;
    }
}

}  // namespace
namespace TARPrivate {
bool IsPrivateCopy(const void *p);
}
namespace {

// Whether a bin tagged live holds a record this run built over this shape:
// a bin saved with a live tag in a file points at no shape of ours and is
// built anew.  A record whose users moved to a private copy points at the
// copy, which points at the shape.
bool builtOver(const TARSharedData *rec, const SHAPE *shape) {
    if (!rec->Live() || rec->mRefCount == 0) return false;
    if (rec->mpShape == shape) return true;
    const TARSharedData *copy = reinterpret_cast<const TARSharedData *>(rec->mpShape);
    return TARPrivate::IsPrivateCopy(rec->mpShape) && copy->mpShape == shape;
}

void storeBlocks(TARSharedData *rec) {
    int32_t tex = 0;
    for (int32_t i = 0; i < rec->LevelCount(); ++i) tex += rec->mLevels[i].mBlockCount;
    rec->mTextureBlocks = static_cast<int16_t>(tex);
    rec->mPaletteBlocks = rec->mPalette.mBlockCount;
}

// Records on the heap, known by address: only those are ever freed, never
// a bin whose flags another record's writes could have reached.
std::vector<const TARSharedData *> &heapRecords() {
    static std::vector<const TARSharedData *> list;
    return list;
}

// Every shared record built and not yet destroyed: a texture's pointer is
// only followed when it names one of these.
std::set<const TARSharedData *> &liveRecords() {
    static std::set<const TARSharedData *> live;
    return live;
}

// Private copies made by copying locks, while they live.
std::vector<const TARSharedData *> &copies() {
    static std::vector<const TARSharedData *> list;
    return list;
}

// The last user has gone: out of the allocator's table, tag killed,
// chains freed, heap records freed.
void destroy(TARSharedData *rec) {
    if (VEXOInternal::TexAlloc *alloc = VEXOInternal::DevicePrivate::gpTexAllocator) alloc->Forget(rec);
    liveRecords().erase(rec);
    copies().erase(std::remove(copies().begin(), copies().end(), rec), copies().end());
    std::memcpy(rec->mTag, TARSharedData::KILLED, 4);
    rec->mPalette.Kill();
    for (Image &level : rec->mLevels) level.Kill();
    std::vector<const TARSharedData *> &heap = heapRecords();
    auto it = std::find(heap.begin(), heap.end(), rec);
    if (it == heap.end()) return;
    heap.erase(it);
    delete rec;
}
}  // namespace

namespace TARPrivate {
// Known by address, never by reading what a pointer from a file points at.
bool IsPrivateCopy(const void *p) {
    return p && std::find(copies().begin(), copies().end(), p) != copies().end();
}
bool IsLiveRecord(const void *p) {
    return p && liveRecords().count(static_cast<const TARSharedData *>(p)) != 0;
}
void AddPrivateCopy(const TARSharedData *rec) { copies().push_back(rec); }
const SHAPE *ShapeOf(const TARSharedData *rec) {
    if (!rec) return nullptr;
    if (IsPrivateCopy(rec->mpShape)) return reinterpret_cast<const TARSharedData *>(rec->mpShape)->mpShape;
    return rec->mpShape;
}
TARSharedData *NewHeapRecord(const TARSharedData *from) {
    TARSharedData *rec = from ? new TARSharedData(*from) : new TARSharedData;
    rec->mFlags |= TARSharedData::FLAG_HEAP;
    heapRecords().push_back(rec);
    liveRecords().insert(rec);
    return rec;
}
void Release(TARSharedData *rec) {
    if (!rec) return;
    if (rec->mRefCount > 0) --rec->mRefCount;
    if (rec->mRefCount == 0) destroy(rec);
}
void StoreBlocks(TARSharedData *rec) { storeBlocks(rec); }
}  // namespace TARPrivate

TARExtension::TARExtension() {
    mSampling = 0;
    SetMMAG(1);
    SetMMIN(4);
    SetFixedMIPMAP(sDefLCM != 0);
    mSampling |= (static_cast<uint32_t>(sDefL) & 3u) << 10;
    SetMIPMAPParam(sDefK);
    SetTCC(1);
}

void TARExtension::SetDefaultMIPMAPParams(int32_t lcm, int32_t l, int32_t k) {
    sDefLCM = lcm;
    sDefL = l;
    sDefK = k;
}

int32_t TARExtension::Init(const SHAPE *shape) {
    if (shape && !drawable(shape)) {
        PrintMessage(0, "TAR: shape @ 0x%08x cannot be drawn as a texture; failed_shape is shown.\n",
                     addressOf(shape));
        shape = nullptr;
    }
    if (!shape) shape = VEXOInternal::FailedShape();
    if (!shape) return Init();
    TemporaryKOVAMetalbinCheck(shape);
    TARSharedData *rec;
    if (void *bin = SHAPE_metalbin(shape)) {
        rec = static_cast<TARSharedData *>(bin);
        if (!builtOver(rec, shape)) ::new (rec) TARSharedData();
        rec->mFlags &= ~TARSharedData::FLAG_HEAP;
        liveRecords().insert(rec);
    } else {
        rec = TARPrivate::NewHeapRecord(nullptr);
    }
    mpShared = rec;
    if (++rec->mRefCount == 1) {
        fill(rec, shape);
        storeBlocks(rec);
    }
    mUploadMask = (rec->mFlags & TARSharedData::FLAG_PALETTE) ? UPLOAD_PALETTE : 0;
    SetLargestLevelToUpload(0);
    SetSmallestLevelToUpload(rec->LevelCount());
    return 1;
}

int32_t TARExtension::Init() {
    TARSharedData *rec = TARPrivate::NewHeapRecord(nullptr);
    rec->mRefCount = 1;
    mpShared = rec;
    return 1;
}

int32_t TARExtension::Init(const TAR *other) {
    if (!other) return Init();
    if (&other->mExtension != this) *this = other->mExtension;
    mpShared = Shared();
    if (mpShared) ++mpShared->mRefCount;
    return 1;
}

TARSharedData *TARExtension::Shared() const { return TARPrivate::IsLiveRecord(mpShared) ? mpShared : nullptr; }

int32_t TARExtension::Kill() {
    TARSharedData *rec = mpShared;
    mpShared = nullptr;
    if (rec && !TARPrivate::IsLiveRecord(rec)) {
        // The bytes of a record no loader build ran over: nothing to release.
        PrintMessage(0, "TAR: texture @ 0x%08x holds no record built here (0x%08x); it was never built, "
                        "nothing is released.\n",
                     addressOf(this), addressOf(rec));
        return 1;
    }
    TARPrivate::Release(rec);
    return 1;
}

int32_t TARExtension::Swap(const SHAPE *shape) {
    Kill();
    return Init(shape);
}

int32_t TARExtension::Swap(TAR *other) {
    if (other && &other->mExtension == this) return 1;
    Kill();
    return Init(other);
}

int32_t TARExtension::SetOddSizedTexture(const SHAPE *shape) { return Swap(shape); }

void TARExtension::rebuildLevelBits() {
    uint16_t mask = mUploadMask & UPLOAD_PALETTE;
    for (int32_t i = 0; i < MAX_LEVELS; ++i)
        if (mLargest <= i && i <= mSmallest) mask = static_cast<uint16_t>(mask | 1u << i);
    mUploadMask = mask;
}

int32_t TARExtension::EnableUpload() {
    if (const TARSharedData *rec = Shared(); rec && (rec->mFlags & TARSharedData::FLAG_PALETTE))
        mUploadMask |= UPLOAD_PALETTE;
    rebuildLevelBits();
    return 1;
}

int32_t TARExtension::DisableUpload() {
    mUploadMask = 0;
    return 1;
}

int32_t TARExtension::SetLargestLevelToUpload(int32_t level) {
    if (level < 0 || level > mSmallest) return 0;
    mLargest = static_cast<uint8_t>(level);
    rebuildLevelBits();
    return 1;
}

int32_t TARExtension::SetSmallestLevelToUpload(int32_t level) {
    const TARSharedData *rec = Shared();
    const int32_t count = rec ? rec->LevelCount() : 0;
    if (level < mLargest || level > count) return 0;
    mSmallest = static_cast<uint8_t>(level);
    rebuildLevelBits();
    return 1;
}

int32_t TARExtension::SetFixedMIPMAP(bool fixed) {
    setField(9, 1u, fixed ? 1u : 0u);
    return 1;
}
int32_t TARExtension::SetMIPMAPParam(int32_t k) {
    setField(12, 0xFFFu, static_cast<uint32_t>(k));
    return 1;
}
int32_t TARExtension::SetMMAG(int32_t mmag) {
    setField(4, 1u, static_cast<uint32_t>(mmag));
    return 1;
}
int32_t TARExtension::SetMMIN(int32_t mmin) {
    setField(6, 7u, static_cast<uint32_t>(mmin));
    return 1;
}

int32_t TARExtension::GetWidth() const {
    const TARSharedData *rec = Shared();
    return rec ? rec->mLevels[0].Width() : 0;
}
int32_t TARExtension::GetHeight() const {
    const TARSharedData *rec = Shared();
    return rec ? rec->mLevels[0].Height() : 0;
}

int32_t TARExtension::GetVRAMSize(int16_t &tex, int16_t &clut) const {
    tex = clut = 0;
    const TARSharedData *rec = Shared();
    if (!rec) return 0;
    int32_t t = 0;
    for (int32_t i = 0; i < rec->LevelCount(); ++i) t += rec->mLevels[i].mBlockCount;
    tex = static_cast<int16_t>(t);
    clut = rec->mPalette.mBlockCount;
    return tex + clut;
}

TAR *TARExtension::CreateNoUploadTAR(int32_t width, int32_t height, int32_t bitsPerPixel) {
    const int32_t psm = BppToPSM(bitsPerPixel);
    if (psm < 0) {
        PrintMessage(0, "TAR: no render target of %d bits per pixel.\n", bitsPerPixel);
        return nullptr;
    }
    TAR *tar = new TAR;
    TARSharedData *rec = tar->mExtension.mpShared;
    if (!rec->mLevels[0].Init(nullptr, width, height, psm, imageFlags(Image::FLAG_EXACT_WIDTH))) {
        delete tar;
        return nullptr;
    }
    rec->mFlags = (rec->mFlags & ~(TARSharedData::FLAG_LEVELS | TARSharedData::FLAG_UPLOAD)) | 1u;
    storeBlocks(rec);
    tar->mExtension.mUploadMask = 0;
    return tar;
}

int32_t TARExtension::BppToPSM(int32_t bpp) {
    switch (bpp) {
    case 4: return VEXOInternal::GS_PSMT4;
    case 8: return VEXOInternal::GS_PSMT8;
    case 15:
    case 16: return VEXOInternal::GS_PSMCT16;
    case 24: return VEXOInternal::GS_PSMCT24;
    case 32: return VEXOInternal::GS_PSMCT32;
    default: return -1;
    }
}

int32_t TARExtension::PSMToBpp(int32_t psm) {
    switch (psm) {
    case 0: case 1: case 49: return 32;
    case 2: case 50: return 16;
    case 19: case 27: return 8;
    case 20: case 36: case 44: return 4;
    default: return -1;
    }
}

int32_t TARExtension::CalcSize(int32_t width, int32_t height, int32_t psm) {
    int32_t pw, ph;
    switch (PSMToBpp(psm)) {
    case 32: pw = 64, ph = 32; break;
    case 16: pw = 64, ph = 64; break;
    case 8: pw = 128, ph = 64; break;
    case 4: pw = 128, ph = 128; break;
    default: return 0;
    }
    if (width < 1 || height < 1) return 0;
    return ((width + pw - 1) / pw) * ((height + ph - 1) / ph) * 32;
}

int32_t TARExtension::CalcClutSize(int32_t width, int32_t height, int32_t psm) {
    int32_t bw, bh;
    switch (PSMToBpp(psm)) {
    case 4: bw = 32, bh = 16; break;
    case 8: bw = 16, bh = 16; break;
    case 16: bw = 16, bh = 8; break;
    case 32: bw = 8, bh = 8; break;
    default: return 0;
    }
    if (width < 1 || height < 1) return 0;
    return ((width + bw - 1) / bw) * ((height + bh - 1) / bh);
}

const SHAPE *TARExtension::FindClut(const SHAPE *shape) {
    const void *record = shape;
    for (int32_t n = 0; record && n < MAX_CHAIN; ++n, record = SHAPE_next(record)) {
        const uint8_t type = *static_cast<const uint8_t *>(record);
        if (type == SHAPE_CLUT16 || type == SHAPE_CLUT32) return static_cast<const SHAPE *>(record);
    }
    return nullptr;
}

int32_t TARExtension::TemporaryKOVAMetalbinCheck(const SHAPE *shape) {
    if (!shape) return 1;
    uint8_t *record = metalRecord(shape);
    if (!record) {
        PrintMessage(0, "Shape  @ Addr: 0x%08x - Has No Metalbin!\n", addressOf(shape));
        PrintMessage(0, "Shared @ Addr: 0x%08x                   \n", 0u);
        return 0;
    }
    const char *text = reinterpret_cast<const char *>(record + 16);
    const bool live = text[0] == 'U' && text[1] == 'S' && text[2] == 'E';
    const bool fresh = text[4] == '2' && text[5] == '4' && text[6] == '0';
    const bool killed = text[0] == '-' && text[1] == '-' && text[2] == '-';
    // The record is built over the bin's data, so the bin must hold it and
    // keep its words aligned.
    const bool fits = metalBytes(record) >= static_cast<int32_t>(sizeof(TARSharedData)) &&
                      addressOf(text) % alignof(TARSharedData) == 0;
    if ((live || fresh || killed) && fits) return 1;
    PrintMessage(0, "Shape  @ Addr: 0x%08x - Not New (240) Metalbin!\n", addressOf(shape));
    PrintMessage(0, "Shared @ Addr: 0x%08x                          \n", addressOf(text));
    // The bin's text need not be terminated: at most its own bytes.
    PrintMessage(0, "Shared Text = %.*s\n", static_cast<int>(strnlen(text, static_cast<size_t>(metalBytes(record)))),
                 text);
    PrintMessage(0, "Please rebuild ALL your .ssh / sfn files with gx > 5.00\n");
    record[6] = 0;
    return 0;
}

}  // namespace VEXO
