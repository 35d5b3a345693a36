// The library's texture: a handle on a SHAPE image that is placed in GS
// local memory and uploaded there when a draw uses it (Use), then sampled
// through the registers OutputGifTags writes (vexo/include/ps2/vexo/tarext.h).
//
// 96 bytes, the size of the texture records the asset tools write into model
// objects: one word the runtime does not read, then the platform part.  The
// loader builds textures in place over those records (TARConstructor).
#pragma once
#include <cstdint>

#include "vexo/include/cmn/vexo/vexomem.h"
#include "vexo/include/ps2/vexo/tarext.h"

struct SHAPE;

namespace VEXO {
class DynamicLoader;

class TAR {
public:
    VEXO_HOOK_ALLOCATED("VEXO::TAR new")

    // A heap shared record with one user and no image.
    TAR();
    // Over an image (failed_shape when it is null).
    explicit TAR(const SHAPE *shape);
    // The other's extension, one more user of its shared record.
    TAR(const TAR &other);
    TAR &operator=(const TAR &) = delete;
    ~TAR();

    // Resident and locked until unlocked (no private copy).
    int32_t Lock() { return mExtension.Lock(false, DMA_NOCOPY, false); }
    int32_t Unlock() { return TARExtension::UnlockAll(); }
    const SHAPE *GetShape() const;
    int32_t GetRefCount() const;
    int32_t SwapShape(const SHAPE *shape) { return mExtension.Swap(shape); }
    int32_t SwapClut(const SHAPE *shape) { return mExtension.SwapClut(shape); }
    int32_t Use() { return mExtension.Use(); }

    TARExtension &Extension() { return mExtension; }
    const TARExtension &Extension() const { return mExtension; }

    uint32_t mUnused = 0;
    TARExtension mExtension;
};
static_assert(sizeof(TAR) == 96, "the asset tools' texture record");

}  // namespace VEXO

namespace VEXOInternal {
// The loader's in-place constructor and destructor of "VEXO::TAR" records.
void TARConstructor(void *record, VEXO::DynamicLoader &loader);
void TARDestructor(void *record);
// The image "shape_" + the first four characters of name: published, else
// of type "SHAPE" in the loading object (lying whole inside it); null when
// neither has it.
const SHAPE *FindObjectShape(const char *name, VEXO::DynamicLoader &loader);

// The built-in image shown where a texture's image is missing: a ".ssh"
// file image in console memory ("SHPS", one shape "fail") made by the
// device at start-up and freed with it; null while no device is set up.
const void *FailedShapeFile();
const SHAPE *FailedShape();
void MakeFailedShape();
void FreeFailedShape();
constexpr int32_t FAILED_SHAPE_BYTES = 16784;
}  // namespace VEXOInternal
