// Render states: the API's primitive types and depth tests in the GS image.
#include "vexo/include/cmn/vexo/geoprimstate.h"

namespace VEXO {
const int8_t PrimTable[11] = {0, 1, 2, -1, 3, 4, 5, -1, -1, -1, 6};
const int8_t PrimTableInverse[7] = {PT_POINTLIST,     PT_LINELIST,    PT_LINESTRIP, PT_TRIANGLELIST,
                                    PT_TRIANGLESTRIP, PT_TRIANGLEFAN, PT_SPRITE};
const int8_t ZTestMap[8] = {0, 1, -1, -1, -1, -1, 2, 3};
const int8_t ZTestMapInverse[4] = {DTM_NEVER, DTM_ALWAYS, DTM_GEQUAL, DTM_GREATER};

namespace {
constexpr int32_t ZTST_SHIFT = 17;
}

int32_t GeoPrimState::SetPrimitiveType(PrimitiveType type) {
    if (type < 0 || type > PT_SPRITE || PrimTable[type] < 0) return 0;
    uint64_t &prim = mExtension.Low(GeoPrimStateExtension::QW_PRIM);
    prim = (prim & ~7ull) | static_cast<uint64_t>(PrimTable[type]);
    return 1;
}

int32_t GeoPrimState::GetPrimitiveType(PrimitiveType &type) const {
    const uint32_t code = mExtension.Low(GeoPrimStateExtension::QW_PRIM) & 7u;
    // Code 7 is not a GS primitive; a state never holds it unless written
    // so by hand, and then it reads as points.
    type = static_cast<PrimitiveType>(code < 7 ? PrimTableInverse[code] : static_cast<int8_t>(PT_POINTLIST));
    return 1;
}

int32_t GeoPrimState::SetDepthTestMethod(DepthTestMethod method) {
    if (method < 0 || method > DTM_GREATER || ZTestMap[method] < 0) return 0;
    uint64_t &test = mExtension.Low(GeoPrimStateExtension::QW_TEST);
    test = (test & ~(3ull << ZTST_SHIFT)) | static_cast<uint64_t>(ZTestMap[method]) << ZTST_SHIFT;
    return 1;
}

int32_t GeoPrimState::GetDepthTestMethod(DepthTestMethod &method) const {
    method = static_cast<DepthTestMethod>(
        ZTestMapInverse[(mExtension.Low(GeoPrimStateExtension::QW_TEST) >> ZTST_SHIFT) & 3u]);
    return 1;
}
}  // namespace VEXO
