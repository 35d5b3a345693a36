// The render state of one geometry primitive: primitive type, shading,
// texturing, fogging, blending, alpha and depth tests, depth writes.  The
// state is kept as the GS packet that sets it (geoprimstateext.h), so a draw
// sends it by copying its 128 bytes.  The API's primitive types and depth
// tests map to GS codes through four tables; values the GS cannot do are
// refused and leave the state as it was.
#pragma once
#include <cstdint>

#include "vexo/include/cmn/vexo/vexomem.h"
#include "vexo/include/ps2/vexo/geoprimstateext.h"

namespace VEXO {
enum PrimitiveType : int32_t {
    PT_POINTLIST = 0, PT_LINELIST = 1, PT_LINESTRIP = 2, PT_LINELOOP = 3, PT_TRIANGLELIST = 4,
    PT_TRIANGLESTRIP = 5, PT_TRIANGLEFAN = 6, PT_QUADLIST = 7, PT_QUADSTRIP = 8, PT_POLYGON = 9, PT_SPRITE = 10
};
enum DepthTestMethod : int32_t {
    DTM_NEVER = 0, DTM_ALWAYS = 1, DTM_NOTEQUAL = 2, DTM_LESS = 3, DTM_LEQUAL = 4, DTM_EQUAL = 5, DTM_GEQUAL = 6,
    DTM_GREATER = 7
};

// PrimitiveType -> GS PRIM code (-1 unsupported) and back; DepthTestMethod
// -> GS ZTST (-1 unsupported: the GS compares greater-is-nearer) and back.
extern const int8_t PrimTable[11];
extern const int8_t PrimTableInverse[7];
extern const int8_t ZTestMap[8];
extern const int8_t ZTestMapInverse[4];

class GeoPrimState {
public:
    VEXO_HOOK_ALLOCATED("VEXO::GeoPrimState")

    GeoPrimState() = default;
    GeoPrimState(const GeoPrimState &) = default;
    GeoPrimState &operator=(const GeoPrimState &) = default;

    // 1, or 0 and nothing changed for a type the GS does not draw.
    int32_t SetPrimitiveType(PrimitiveType type);
    int32_t GetPrimitiveType(PrimitiveType &type) const;
    // 1, or 0 and nothing changed for a comparison the GS does not have.
    int32_t SetDepthTestMethod(DepthTestMethod method);
    int32_t GetDepthTestMethod(DepthTestMethod &method) const;

    GeoPrimStateExtension &Extension() { return mExtension; }
    const GeoPrimStateExtension &Extension() const { return mExtension; }

    GeoPrimStateExtension mExtension;
};
static_assert(sizeof(GeoPrimState) == 128, "the state is its GS packet");
}  // namespace VEXO
