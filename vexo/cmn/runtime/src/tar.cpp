// The texture object, the loader's in-place texture records and the
// built-in failed_shape image.
#include "vexo/include/cmn/vexo/tar.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "core/shape.h"
#include "vexo/include/cmn/vexo/dynamicloader.h"
#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/ps2/vexo/tarshared.h"
#include "vexo/ps2/runtime/src/tarprivate.h"

namespace VEXO {

TAR::TAR() { mExtension.Init(); }
TAR::TAR(const SHAPE *shape) { mExtension.Init(shape); }
TAR::TAR(const TAR &other) { mExtension.Init(&other); }
TAR::~TAR() { mExtension.Kill(); }

const SHAPE *TAR::GetShape() const { return TARPrivate::ShapeOf(mExtension.Shared()); }
int32_t TAR::GetRefCount() const {
    const VEXOInternal::TARSharedData *rec = mExtension.Shared();
    return rec ? rec->mRefCount : 0;
}

}  // namespace VEXO

namespace VEXOInternal {
namespace {
using VEXO::PrintMessage;
using VEXO::TARExtension;

// The asset tools' texture record: what the constructor reads of it.
struct TARRecord {
    uint32_t unused;
    char name[4];
    float uMin, uMax, vMin, vMax;
    int32_t function;  // 1 decal, else modulate
    int32_t uRepeat, vRepeat;
};
static_assert(sizeof(TARRecord) <= sizeof(VEXO::TAR));

// Records too short to hold a texture: never built, so never destroyed.
std::vector<const void *> &refused() {
    static std::vector<const void *> records;
    return records;
}

// Live texture records the loader had built, so that one overlapping
// another (an object may place typed symbols anywhere) is refused.
std::vector<const uint8_t *> &built() {
    static std::vector<const uint8_t *> records;
    return records;
}
bool overlaps(const uint8_t *a, size_t aBytes, const uint8_t *b, size_t bBytes) {
    if (!b) return false;
    return a < b + bBytes && b < a + aBytes;
}

// Whether an image of a loaded object and every record of its chain lie
// inside the object's `left` bytes from it, clear of the texture record
// being built over [avoid, avoid + 96): it is read (and its metal bin
// written) by the texture.
bool inside(const SHAPE *shape, unsigned int left, const uint8_t *avoid) {
    const uint8_t *base = reinterpret_cast<const uint8_t *>(shape);
    const uint8_t *r = base;
    for (int32_t n = 0; n < 64; ++n) {
        const size_t at = static_cast<size_t>(r - base);
        if (r < base || at + 16 > left) return false;
        const size_t room = left - at;
        size_t bytes;
        if (r[0] == SHAPE_LONGNAME) {
            const void *end = std::memchr(r + 4, 0, room - 4);
            if (!end) return false;
            bytes = static_cast<size_t>(static_cast<const uint8_t *>(end) - r) + 1;
        } else if (r[0] != SHAPE_COMMENT && r[0] != SHAPE_HOTSPOTS && r[0] != SHAPE_METALBIN &&
                   reinterpret_cast<uintptr_t>(r) % alignof(SHAPE) != 0) {
            return false;  // an image or palette header is read as words
        } else if (r[0] & SHAPE_PACKED) {
            return false;  // a packed stream is not sized here (nor drawn)
        } else {
            const int32_t size = SHAPE_size(r);
            if (size <= 0) return false;
            bytes = static_cast<size_t>(size);
            if (r == base && (shape->flags & SHAPEF_DATAOFFSET)) {
                // The pixels elsewhere: the record then holds header and offset.
                uint32_t offset;
                std::memcpy(&offset, r + 16, 4);
                if (offset < 20 || offset > left || static_cast<size_t>(size) - 16 > left - offset) return false;
                if (overlaps(base + offset, static_cast<size_t>(size) - 16, avoid, sizeof(VEXO::TAR))) return false;
                bytes = 20;
            }
        }
        if (bytes > room || overlaps(r, bytes, avoid, sizeof(VEXO::TAR))) return false;
        const int32_t next = SHAPE_nextoffset(r);
        if (next == 0) return true;
        r += next;
    }
    return false;  // a chain this long is taken to loop
}

const SHAPE *lookup(const char *name4, VEXO::DynamicLoader &loader, const uint8_t *record) {
    char name[16] = "shape_";
    std::memcpy(name + 6, name4, 4);
    bool found = false;
    void *published = VEXO::DynamicLoader::gSymbolPool.Search(name, found);
    if (found && published) return static_cast<const SHAPE *>(published);
    void *address = nullptr;
    if (!loader.GetAddr(name, VEXO::DynamicLoader::ShapeType, address) || !address) return nullptr;
    const SHAPE *shape = static_cast<const SHAPE *>(address);
    if (inside(shape, loader.BytesFrom(address), record)) return shape;
    PrintMessage(0, "TAR: image %s @ 0x%08x does not lie whole inside its object; failed_shape is shown.\n", name,
                 static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address)));
    return nullptr;
}
}  // namespace

const SHAPE *FindObjectShape(const char *name, VEXO::DynamicLoader &loader) {
    char name4[4] = {};
    std::memcpy(name4, name, strnlen(name, 4));  // a shorter name stops at its end
    return lookup(name4, loader, nullptr);
}

namespace {
void wrap(TARExtension &ext, bool u, float lo, float hi, int32_t repeat) {
    uint32_t mode;
    if (lo == 0.0f && hi == 1.0f) {
        mode = repeat ? TARExtension::REPEAT : TARExtension::CLAMP;
    } else if (repeat) {
        mode = TARExtension::REGION_REPEAT;
        if (u) ext.SetRegionRepeatMaxMinU(lo, hi);
        else ext.SetRegionRepeatMaxMinV(lo, hi);
    } else {
        mode = TARExtension::REGION_CLAMP;
    }
    if (u) ext.SetWMS(mode);
    else ext.SetWMT(mode);
}

// (int)(fraction x size) held to the 11-bit region fields.
uint32_t region(float fraction, int32_t size) {
    const float v = fraction * static_cast<float>(size);
    if (!(v > 0.0f)) return 0;
    return v >= 2047.0f ? 2047u : static_cast<uint32_t>(v);
}

uint8_t *gFailedFile = nullptr;

const char METAL_TEXT[] = "VEXO240 metal bin attachment for runtime texture management";
}  // namespace

void TARConstructor(void *record, VEXO::DynamicLoader &loader) {
    const uint8_t *at = static_cast<const uint8_t *>(record);
    const uint32_t address = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(record));
    if (loader.BytesFrom(record) < sizeof(VEXO::TAR)) {
        VEXO::PrintMessage(0, "TAR: texture record @ 0x%08x is cut short by the end of its object; not built.\n",
                           address);
        refused().push_back(record);
        return;
    }
    if (address % alignof(VEXO::TAR) != 0) {
        VEXO::PrintMessage(0, "TAR: texture record @ 0x%08x is not word aligned; not built.\n", address);
        refused().push_back(record);
        return;
    }
    for (const uint8_t *other : built())
        if (overlaps(at, sizeof(VEXO::TAR), other, sizeof(VEXO::TAR))) {
            VEXO::PrintMessage(0, "TAR: texture record @ 0x%08x overlaps another; not built.\n", address);
            refused().push_back(record);
            return;
        }
    TARRecord r;
    std::memcpy(&r, record, sizeof r);
    const SHAPE *shape = lookup(r.name, loader, at);
    VEXO::TAR *tar = ::new (record) VEXO::TAR(shape);
    TARExtension &ext = tar->mExtension;
    const int32_t w = ext.GetWidth(), h = ext.GetHeight();
    ext.SetRegionU(region(r.uMin, w), region(r.uMax, w));
    ext.SetRegionV(region(r.vMin, h), region(r.vMax, h));
    wrap(ext, true, r.uMin, r.uMax, r.uRepeat);
    wrap(ext, false, r.vMin, r.vMax, r.vRepeat);
    ext.SetTFX(r.function == 1 ? 1u : 0u);
    built().push_back(at);
}

void TARDestructor(void *record) {
    std::vector<const void *> &list = refused();
    auto it = std::find(list.begin(), list.end(), record);
    if (it != list.end()) {
        list.erase(it);
        return;
    }
    std::vector<const uint8_t *> &live = built();
    live.erase(std::remove(live.begin(), live.end(), static_cast<const uint8_t *>(record)), live.end());
    static_cast<VEXO::TAR *>(record)->~TAR();
}

void MakeFailedShape() {
    if (gFailedFile) return;
    uint8_t *file = static_cast<uint8_t *>(Allocate(FAILED_SHAPE_BYTES, "failed_shape"));
    std::memset(file, 0, FAILED_SHAPE_BYTES);
    std::memcpy(file, "SHPS", 4);
    const uint32_t size = FAILED_SHAPE_BYTES, count = 1, offset = 32;
    std::memcpy(file + 4, &size, 4);
    std::memcpy(file + 8, &count, 4);
    std::memcpy(file + 12, "G335", 4);
    std::memcpy(file + 16, "fail", 4);
    std::memcpy(file + 20, &offset, 4);
    SHAPE *shape = SHAPE_createat(file + offset, 64, 64, 32, 0, 0, 0, 240);
    // Squares of 8 x 8 in white and black, alpha 0x80.
    uint8_t *pixels = SHAPE_pixels(shape);
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x) {
            uint8_t *p = pixels + (y * 64 + x) * 4;
            const uint8_t c = ((x >> 3) ^ (y >> 3)) & 1 ? 0x00 : 0xFF;
            p[0] = p[1] = p[2] = c;
            p[3] = 0x80;
        }
    uint8_t *metal = static_cast<uint8_t *>(SHAPE_metalbin(shape)) - 16;
    std::memcpy(metal + 16, METAL_TEXT, sizeof METAL_TEXT);
    // The long name after the metal bin, to the end of the file.
    uint8_t *name = metal + 16 + 240;
    name[0] = SHAPE_LONGNAME;
    std::memcpy(name + 4, "failed", 7);
    SHAPE_setnextoffset(metal, static_cast<int32_t>(name - metal));
    gFailedFile = file;
}

void FreeFailedShape() {
    if (!gFailedFile) return;
    VEXO::TARPrivate::KillFailedTexture();
    VEXOFree(gFailedFile, FAILED_SHAPE_BYTES);
    gFailedFile = nullptr;
}

const void *FailedShapeFile() { return gFailedFile; }
const SHAPE *FailedShape() { return gFailedFile ? SHAPE_pointer(gFailedFile, 0) : nullptr; }

}  // namespace VEXOInternal
