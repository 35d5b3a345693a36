// Viewports: a rectangle of a render target (the screen's render context or
// a render-to-texture context) with a depth range, a projection and a view
// matrix, and the library-wide matrices the viewport begun last keeps
// current, with pointers to them; loaded objects link to the matrices
// themselves by the pointers' names ("VEXO::ViewPort::gp...Matrix",
// published by VEXO::SymbolInit).
//
// The projection is shrunk by the guard-band scale, so clip space +-1
// covers a margin around the rectangle in which primitives need no
// clipping; the scissor removes what lies outside it.  A rectangle that
// sticks out of its target is clipped to it, and its projection is scaled
// and offset so the visible part shows what the whole rectangle would have
// shown there.
//
// Drawing happens between BeginView and EndView: BeginView publishes the
// matrices, writes the viewport transform the vector-unit-1 programs use
// (data quadwords 0 and 1: offset, scale) and sets the scissor.  Beginning
// one viewport while another of the same context is open closes the other
// and re-opens it at this one's EndView.
#pragma once
#include <cstdint>

#include "core/vector.h"
#include "vexo/include/cmn/vexo/transform.h"
#include "vexo/include/cmn/vexo/vexomem.h"

namespace VEXOInternal {
// 4 x 4 floats, 16-byte aligned for the vector units.
struct alignas(16) GlobalMatrix {
    float m[16];
};
extern GlobalMatrix gGlobalProjectionMatrix, gGlobalViewMatrix, gGlobalModelMatrix, gGlobalModelViewMatrix,
    gGlobalViewProjectionMatrix, gGlobalModelViewProjectionMatrix;
}  // namespace VEXOInternal

namespace VEXO {
class RenderContext;
class TextureRenderContext;
class ViewPort;

// Packed colour: red in bits 0-7, green 8-15, blue 16-23, alpha 24-31 (the
// GS RGBA order).
typedef uint32_t Colour;
// Bit 0 clears the colour, bit 1 the depth.
typedef int32_t ClearFlags;
enum : int32_t { CLEAR_COLOUR = 1, CLEAR_DEPTH = 2 };

class ViewPortExtension {
public:
    explicit ViewPortExtension(ViewPort *owner) : mpOwner(owner) {}
    ViewPort *mpOwner;
};
}  // namespace VEXO

namespace VEXOInternal {
class ViewPortPrivate {
public:
    ViewPortPrivate(VEXO::ViewPort *owner, VEXO::RenderContext *context, VEXO::TextureRenderContext *target);

    // The viewport transform of the current viewport of the current render
    // context (zeros without one): scale x, y, z, w and offset x, y, z, w.
    static void GetScale(COORD4 &out);
    static void GetOffset(COORD4 &out);
    // EndView, then BeginView.
    void ReBegin();

    struct Rect {
        int32_t x, y, w, h;
        float zmin, zmax;
    };

    VEXO::RenderContext *mpRenderContext;
    VEXO::TextureRenderContext *mpTextureContext;
    int32_t mProjectionType = 0;  // 0 perspective, 1 orthographic
    VEXO::Colour mBackground = 0;
    VEXO::Transform mProjection, mView, mViewProjection;
    Rect mClipped = {}, mRequested = {};
    float mFov = 0, mAspect = 0, mNear = 0, mFar = 0;
    // The partial-viewport correction; (1, 1, 0, 0, 0, 0) when wholly visible.
    float mScaleX = 1, mScaleY = 1, mOffsetX = 0, mOffsetY = 0, mOrthoOffsetX = 0, mOrthoOffsetY = 0;
    // Tangent and cosine of the side planes' angles.
    float mTanLeft = 0, mCosLeft = 0, mTanRight = 0, mCosRight = 0, mTanTop = 0, mCosTop = 0, mTanBottom = 0,
          mCosBottom = 0;
    // The visible part relative to the requested rectangle's half size.
    float mExtentLeft = 1, mExtentRight = 1, mExtentTop = 1, mExtentBottom = 1;
    int32_t mOpen = 0;
    float mVUOffset[4] = {}, mVUScale[4] = {};
    int32_t mReserved = 0;
    float mGuardBand = 1.3f;
    VEXO::ViewPort *mpNext = nullptr;  // the owning context's list
    VEXO::ViewPort *mpOwner;
};
}  // namespace VEXOInternal

namespace VEXO {
class ViewPort {
public:
    VEXO_HOOK_ALLOCATED("VEXO::Viewport new")
    // Made only by a context's NewViewPort: exactly one of the two is given.
    ViewPort(RenderContext *context, TextureRenderContext *target);
    ViewPort(const ViewPort &) = delete;
    ViewPort &operator=(const ViewPort &) = delete;

    // The requested rectangle (truncated to integers) and depth range; the
    // rectangle is clipped to the target (see the file comment).  Set the
    // shape before the projection.
    void SetShape(float x, float y, float w, float h, float zmin, float zmax);
    void GetShape(float &x, float &y, float &w, float &h, float &zmin, float &zmax) const;
    // Field of view in degrees (horizontal), aspect, near and far.
    void SetPerspective(float fovDegrees, float aspect, float nearZ, float farZ);
    void SetOrthographic(float aspect, float nearZ, float farZ);
    // Pixel coordinates of the clipped rectangle, y downwards, to clip space.
    void SetOrthographicScreenSpace(float nearZ, float farZ);
    void GetFrustum(float &fov, float &aspect, float &nearZ, float &farZ) const;
    int32_t GetProjectionType() const { return mPrivate.mProjectionType; }
    // Copies the matrix; an open viewport is ended and begun again so the
    // new matrices reach the lists.
    void SetViewMatrix(const MATRIX4 &view);
    const Transform *GetViewMatrix() const { return &mPrivate.mView; }
    const Transform *GetProjectionMatrix() const { return &mPrivate.mProjection; }
    const Transform *GetViewProjectionMatrix() const { return &mPrivate.mViewProjection; }
    void SetBackgroundColour(Colour c) { mPrivate.mBackground = c; }
    Colour GetBackgroundColour() const { return mPrivate.mBackground; }
    void SetGuardBandScale(float g) { mPrivate.mGuardBand = g; }
    void SetEnableModelSphereCull(int32_t on) { mModelSphereCull = on; }
    int32_t GetEnableModelSphereCull() const { return mModelSphereCull; }

    void BeginView();
    void EndView();
    // Sprites of the background colour over the clipped rectangle, in
    // vertical strips on 32-pixel boundaries; the flags choose what is
    // written (nothing with 0, which still writes the packet).
    void ClearViewPort(ClearFlags flags);
    // 1 when the sphere may be visible: tested in the space of the view
    // matrix of the viewport begun last, against near and far and (for a
    // perspective projection) the side planes of the visible part.
    int32_t IsSphereInView(const COORD3 &point, float radius) const;

    // Width and height of the target in pixels, and its GS origin (XYOFFSET).
    void TargetSize(int32_t &w, int32_t &h) const;
    void TargetOrigin(int32_t &xOffset, int32_t &yOffset) const;

    static float *gpProjectionMatrix, *gpViewMatrix, *gpModelMatrix, *gpModelViewMatrix, *gpViewProjectionMatrix,
        *gpModelViewProjectionMatrix;

    ViewPortExtension mExtension;
    // 0 none, REOPEN_NONE when nothing was open at BeginView, else the
    // viewport to begin again at EndView.
    ViewPort *mpReopen = nullptr;
    int32_t mModelSphereCull = 0;
    int32_t mReserved = 0;
    VEXOInternal::ViewPortPrivate mPrivate;

    static ViewPort *const REOPEN_NONE;

private:
    // Opens the view; reopening keeps the viewport's own remembered one.
    void open(bool reopening);
    void writeTransformPacket() const;
    void setViewportTransform();
    ViewPort *currentOfContext() const;
    void setCurrentOfContext(ViewPort *view);
};
static_assert(sizeof(ViewPort) == 416, "freed with the 32-bit layout's size");
}  // namespace VEXO
