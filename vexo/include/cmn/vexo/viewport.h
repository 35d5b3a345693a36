// The library-wide matrices the viewports keep current and the pointers to
// them that loaded objects link to by name ("VEXO::ViewPort::gp...Matrix",
// published by VEXO::SymbolInit).
//
// PLACEHOLDER: the viewport itself is not built yet; this class holds only
// the six published pointers.  The matrices are the real storage.
#pragma once

namespace VEXOInternal {
// 4 x 4 floats, 16-byte aligned for the vector units.
struct alignas(16) GlobalMatrix {
    float m[16];
};
extern GlobalMatrix gGlobalProjectionMatrix, gGlobalViewMatrix, gGlobalModelMatrix, gGlobalModelViewMatrix,
    gGlobalViewProjectionMatrix, gGlobalModelViewProjectionMatrix;
}  // namespace VEXOInternal

namespace VEXO {
class ViewPort {
public:
    static float *gpProjectionMatrix, *gpViewMatrix, *gpModelMatrix, *gpModelViewMatrix, *gpViewProjectionMatrix,
        *gpModelViewProjectionMatrix;
};
}  // namespace VEXO
