// Viewports: shape and clipping, projections with the guard band and the
// partial-viewport correction, begin and end with the published matrices,
// and the sphere test.
#include "vexo/include/cmn/vexo/viewport.h"

#include <cmath>

#include "vexo/include/cmn/vexo/device.h"

#include "vexo/include/ps2/vexo/rendercontext.h"
#include "vexo/include/ps2/vexo/texturerendercontext.h"

namespace VEXO {

// A marker address that must not be dereferenced. It means "open, with nothing to reopen", while
// null is what EndView leaves behind.
ViewPort *const ViewPort::REOPEN_NONE = reinterpret_cast<ViewPort *>(1);

namespace {
constexpr float DEG_TO_RAD = 0.017453294f;
constexpr float HALF_PI = 1.5707964f;

int32_t clampTo(int32_t v, int32_t hi) { return v < 0 ? 0 : v > hi ? hi : v; }

void copyMatrix(const MATRIX4 &from, float *to) {
    for (int32_t i = 0; i < 16; ++i) to[i] = from.m[i];
}
}  // namespace

ViewPort::ViewPort(RenderContext *context, TextureRenderContext *target)
    : mExtension(this), mPrivate(this, context, target) {}

// Without either kind of context the size is 0 x 0, which makes SetShape clip a normal rectangle
// to nothing.
void ViewPort::TargetSize(int32_t &w, int32_t &h) const {
    w = h = 0;
    if (mPrivate.mpRenderContext) {
        w = mPrivate.mpRenderContext->mPrivate.mScreen.width;
        h = mPrivate.mpRenderContext->mPrivate.mScreen.height;
    } else if (mPrivate.mpTextureContext) {
        w = mPrivate.mpTextureContext->mPrivate.mScreen.width;
        h = mPrivate.mpTextureContext->mPrivate.mScreen.height;
    }
}

// These offsets are in sixteenths of a pixel; setViewportTransform divides them by 16.
void ViewPort::TargetOrigin(int32_t &xOffset, int32_t &yOffset) const {
    xOffset = yOffset = 0;
    if (mPrivate.mpRenderContext) {
        xOffset = mPrivate.mpRenderContext->mPrivate.mScreen.xOffset;
        yOffset = mPrivate.mpRenderContext->mPrivate.mScreen.yOffset;
    } else if (mPrivate.mpTextureContext) {
        xOffset = mPrivate.mpTextureContext->mPrivate.mScreen.xOffset;
        yOffset = mPrivate.mpTextureContext->mPrivate.mScreen.yOffset;
    }
}

ViewPort *ViewPort::currentOfContext() const {
    if (mPrivate.mpRenderContext) return mPrivate.mpRenderContext->mPrivate.mpCurrentViewPort;
    if (mPrivate.mpTextureContext) return mPrivate.mpTextureContext->mPrivate.mpCurrentViewPort;
    return nullptr;
}

void ViewPort::setCurrentOfContext(ViewPort *view) {
    if (mPrivate.mpRenderContext) mPrivate.mpRenderContext->mPrivate.SetCurrentViewPort(view);
    else if (mPrivate.mpTextureContext) mPrivate.mpTextureContext->mPrivate.SetCurrentViewPort(view);
}

// Call this before setting a projection, because the projection setters read the clipped
// rectangle, scales, offsets and extents worked out here. Coordinates lose their fraction on
// conversion to integers. Example: x = -100, w = 200 on a 640-wide target keeps pixels 0 to 100,
// giving mScaleX = 2, mOffsetX = -1, mExtentLeft = 0 and mExtentRight = 1.
void ViewPort::SetShape(float x, float y, float w, float h, float zmin, float zmax) {
    VEXOInternal::ViewPortPrivate &p = mPrivate;
    p.mRequested = {static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(w),
                    static_cast<int32_t>(h), zmin, zmax};
    const VEXOInternal::ViewPortPrivate::Rect &r = p.mRequested;
    int32_t tw, th;
    TargetSize(tw, th);
    const int32_t x0 = clampTo(r.x, tw), y0 = clampTo(r.y, th);
    // Both edges are clamped, not the width, so a rectangle hanging over the left side loses just
    // its hidden part.
    const int32_t x1 = clampTo(r.x + r.w, tw), y1 = clampTo(r.y + r.h, th);
    p.mClipped = {x0, y0, x1 - x0, y1 - y0, zmin, zmax};
    // Neutral values for a rectangle that fits: scale 1, no shift, full extents. The early returns
    // below leave them in place.
    p.mScaleX = p.mScaleY = 1;
    p.mOffsetX = p.mOffsetY = p.mOrthoOffsetX = p.mOrthoOffsetY = 0;
    p.mExtentLeft = p.mExtentRight = p.mExtentTop = p.mExtentBottom = 1;
    const int32_t cw = x1 - x0, ch = y1 - y0;
    if (cw == r.w && ch == r.h) return;
    // Leaving here also keeps the divisions by fcw and fch away from zero.
    if (cw <= 0 || ch <= 0) {
        p.mClipped = {0, 0, 0, 0, zmin, zmax};
        return;
    }
    const float cx = static_cast<float>(r.x) + static_cast<float>(r.w) / 2;
    const float cy = static_cast<float>(r.y) + static_cast<float>(r.h) / 2;
    const float fcw = static_cast<float>(cw), fch = static_cast<float>(ch);
    p.mOffsetX = p.mOrthoOffsetX = 2 * (cx - (static_cast<float>(x0) + fcw / 2)) / fcw;
    p.mOffsetY = p.mOrthoOffsetY = 2 * (cy - (static_cast<float>(y0) + fch / 2)) / fch;
    p.mScaleX = static_cast<float>(r.w) / fcw;
    p.mScaleY = static_cast<float>(r.h) / fch;
    const float hw = static_cast<float>(r.w) / 2, hh = static_cast<float>(r.h) / 2;
    // Extents measure from the requested centre to each visible edge, in half-sizes of the
    // request, so 1 means that side is not cut.
    p.mExtentLeft = (cx - static_cast<float>(x0)) / hw;
    p.mExtentRight = (static_cast<float>(x1) - cx) / hw;
    p.mExtentTop = (cy - static_cast<float>(y0)) / hh;
    p.mExtentBottom = (static_cast<float>(y1) - cy) / hh;
}

// Reports the requested rectangle after truncation, not the clipped one: an x of 10.7 comes back
// as 10.
void ViewPort::GetShape(float &x, float &y, float &w, float &h, float &zmin, float &zmax) const {
    const auto &r = mPrivate.mRequested;
    x = static_cast<float>(r.x);
    y = static_cast<float>(r.y);
    w = static_cast<float>(r.w);
    h = static_cast<float>(r.h);
    zmin = r.zmin;
    zmax = r.zmax;
}

// Maps normalised coordinates to pixels around the centre of the clipped rectangle. The scale is
// multiplied by the guard band and the projections divide by it, so the picture keeps its size
// while the range up to +-1 reaches past the edges. With g = 2 and width 640, the right edge
// projects to 0.5 and 0.5 * 640 = 320 pixels from the centre.
void ViewPort::setViewportTransform() {
    VEXOInternal::ViewPortPrivate &p = mPrivate;
    const auto &c = p.mClipped;
    int32_t ox, oy;
    TargetOrigin(ox, oy);
    const float g = p.mGuardBand;
    p.mVUOffset[0] = static_cast<float>(ox / 16 + c.x + c.w / 2);
    p.mVUOffset[1] = static_cast<float>(oy / 16 + c.y + c.h / 2);
    p.mVUOffset[2] = (c.zmax + c.zmin) / 2;
    p.mVUOffset[3] = 0;
    p.mVUScale[0] = static_cast<float>(c.w) * g / 2;
    p.mVUScale[1] = static_cast<float>(c.h) * g / 2;
    p.mVUScale[2] = (c.zmax - c.zmin) / 2;
    p.mVUScale[3] = g;
}

// The field of view is horizontal; aspect enters only the vertical terms. Besides the matrix this
// prepares the side planes that IsSphereInView tests.
void ViewPort::SetPerspective(float fovDegrees, float aspect, float nearZ, float farZ) {
    VEXOInternal::ViewPortPrivate &p = mPrivate;
    p.mFov = fovDegrees;
    p.mAspect = aspect;
    p.mNear = nearZ;
    p.mFar = farZ;
    setViewportTransform();
    const float g = p.mGuardBand;
    const float f = 1.0f / (std::tan(fovDegrees / 2 * DEG_TO_RAD) * g);
    Transform &m = p.mProjection;
    for (float &e : m.m) e = 0;
    m.m[0] = p.mScaleX * f;
    // Negative because screen rows count downwards while y in view space points up.
    m.m[5] = -aspect * p.mScaleY * f;
    // Dividing by w = -z turns these two terms into a constant shift of +offset / g.
    m.m[8] = -p.mOffsetX / g;
    m.m[9] = -p.mOffsetY / g;
    m.m[10] = -(farZ + nearZ) / (farZ - nearZ);
    m.m[11] = -1;
    // Depth runs from -1 at the near plane to 1 at the far plane. With near 1 and far 101, m[10] =
    // -1.02 and m[14] = -2.02: z = -1 gives -1 / 1 and z = -101 gives 101 / 101.
    m.m[14] = farZ * (m.m[10] + 1);
    p.mProjectionType = 0;
    const float t = std::tan(fovDegrees / 2 * DEG_TO_RAD);
    // Each side has its own angle, since a clipped viewport sees less on the cut side. Left and
    // bottom angles are negative or zero for normal extents. At 90 degrees, uncut, the left
    // tangent is -1 and its cosine about 0.707.
    const float left = std::atan(-t * p.mExtentLeft), right = std::atan(t * p.mExtentRight);
    const float top = std::atan(t * p.mExtentTop / aspect), bottom = std::atan(-t * p.mExtentBottom / aspect);
    p.mTanLeft = std::tan(left);
    p.mCosLeft = std::sin(HALF_PI - left);
    p.mTanRight = std::tan(right);
    p.mCosRight = std::sin(HALF_PI - right);
    p.mTanTop = std::tan(top);
    p.mCosTop = std::sin(HALF_PI - top);
    p.mTanBottom = std::tan(bottom);
    p.mCosBottom = std::sin(HALF_PI - bottom);
}

void ViewPort::SetOrthographic(float aspect, float nearZ, float farZ) {
    VEXOInternal::ViewPortPrivate &p = mPrivate;
    setViewportTransform();
    const float g = p.mGuardBand;
    Transform &m = p.mProjection;
    for (float &e : m.m) e = 0;
    m.m[0] = p.mScaleX / g;
    m.m[5] = -aspect * p.mScaleY / g;
    m.m[10] = -2 / (farZ - nearZ);
    // w stays 1 here, so the shift is added directly and without the minus sign used for
    // perspective.
    m.m[12] = p.mOrthoOffsetX / g;
    m.m[13] = p.mOrthoOffsetY / g;
    // z = -nearZ lands on -1 and z = -farZ on 1.
    m.m[14] = m.m[10] * farZ + 1;
    m.m[15] = 1;
    p.mProjectionType = 1;
}

void ViewPort::SetOrthographicScreenSpace(float nearZ, float farZ) {
    SetOrthographic(1, nearZ, farZ);
    VEXOInternal::ViewPortPrivate &p = mPrivate;
    const auto &c = p.mClipped;
    Transform s;
    s.BuildIdentity();
    // An empty rectangle has no pixels to map.
    s.m[0] = c.w > 0 ? 2.0f / static_cast<float>(c.w) : 0;
    s.m[5] = c.h > 0 ? -2.0f / static_cast<float>(c.h) : 0;
    // For a 640-wide rectangle s takes x = 0 to -1 and x = 640 to 1. In y it runs from 1 at row 0
    // to -1 at the bottom row, matching the flip already in the projection.
    s.m[12] = -1;
    s.m[13] = 1;
    p.mProjection.PreMult(s);
    p.mProjectionType = 1;
}

void ViewPort::GetFrustum(float &fov, float &aspect, float &nearZ, float &farZ) const {
    fov = mPrivate.mFov;
    aspect = mPrivate.mAspect;
    nearZ = mPrivate.mNear;
    farZ = mPrivate.mFar;
}

void ViewPort::SetViewMatrix(const MATRIX4 &view) {
    copyMatrix(view, mPrivate.mView.m);
    // An open viewport has already published its matrices, so it must be reopened for the new view
    // to take effect.
    if (mPrivate.mOpen) mPrivate.ReBegin();
}

void ViewPort::BeginView() { open(false); }

// A first opening closes another open viewport of the same context and remembers it. If B begins
// while A is open, B keeps A in mpReopen; ending B calls A.open(true), which skips this
// bookkeeping so that A still knows its own predecessor.
void ViewPort::open(bool reopening) {
    ViewPort *current = currentOfContext();
    if (!reopening) {
        if (current && current != this && current->mPrivate.mOpen) {
            // Closed without its own re-open: that stays remembered.
            mpReopen = current;
            current->mPrivate.mOpen = 0;
        } else {
            mpReopen = REOPEN_NONE;
        }
    }
    setCurrentOfContext(this);
    mPrivate.mOpen = 1;
    // The product is formed on each opening, so a projection set beforehand is included, and it
    // must precede the copies below.
    mPrivate.mView.PostMult(mPrivate.mProjection, mPrivate.mViewProjection);
    copyMatrix(mPrivate.mView, VEXOInternal::gGlobalViewMatrix.m);
    copyMatrix(mPrivate.mProjection, VEXOInternal::gGlobalProjectionMatrix.m);
    copyMatrix(mPrivate.mViewProjection, VEXOInternal::gGlobalViewProjectionMatrix.m);
    writeTransformPacket();
}

// Does not clear the context's current viewport, which is why open also checks mOpen. The link is
// cleared before use, so a second EndView reopens nothing.
void ViewPort::EndView() {
    mPrivate.mOpen = 0;
    ViewPort *reopen = mpReopen;
    mpReopen = nullptr;
    if (reopen && reopen != REOPEN_NONE) reopen->open(true);
}

// Places the centre with the published view matrix, so the answer refers to the viewport opened
// last, while the planes are this viewport's own. The view looks down -z. A result of 1 means not
// proven outside.
int32_t ViewPort::IsSphereInView(const COORD3 &point, float radius) const {
    const float *v = VEXOInternal::gGlobalViewMatrix.m;
    const float px = point.x * v[0] + point.y * v[4] + point.z * v[8] + v[12];
    const float py = point.x * v[1] + point.y * v[5] + point.z * v[9] + v[13];
    const float pz = point.x * v[2] + point.y * v[6] + point.z * v[10] + v[14];
    const VEXOInternal::ViewPortPrivate &p = mPrivate;
    // With mNear = 1 and radius 0.5, a centre at pz = 0.2 gives 1.2 and is rejected as too near.
    if (radius < pz + p.mNear || radius < -(pz + p.mFar)) return 0;
    if (p.mProjectionType == 1) return 1;
    // d is the sideways distance past the plane, and the cosine makes it perpendicular. With
    // tangent 1, px = 12 and pz = -10 give d = 2, or 1.41 from the plane: radius 1 is out, radius
    // 2 is in.
    float d = px + pz * p.mTanRight;
    if (d > 0) {
        if (radius < d * p.mCosRight) return 0;
    } else {
        d = px + pz * p.mTanLeft;
        if (d < 0 && radius < -d * p.mCosLeft) return 0;
    }
    d = py + pz * p.mTanTop;
    if (d > 0) {
        if (radius < d * p.mCosTop) return 0;
    } else {
        d = py + pz * p.mTanBottom;
        if (d < 0 && radius < -d * p.mCosBottom) return 0;
    }
    return 1;
}

}  // namespace VEXO

namespace VEXOInternal {

ViewPortPrivate::ViewPortPrivate(VEXO::ViewPort *owner, VEXO::RenderContext *context,
                                 VEXO::TextureRenderContext *target)
    : mpRenderContext(context), mpTextureContext(target), mpOwner(owner) {
    mProjection.BuildIdentity();
    mView.BuildIdentity();
    mViewProjection.BuildIdentity();
}

// Reads the current render context's viewport, not this object; without one the result stays all
// zero.
void ViewPortPrivate::GetScale(COORD4 &out) {
    out = {0, 0, 0, 0};
    VEXO::RenderContext *context = DevicePrivate::gpCurrentRenderContext;
    VEXO::ViewPort *view = context ? context->mPrivate.mpCurrentViewPort : nullptr;
    if (!view) return;
    const float *s = view->mPrivate.mVUScale;
    out = {s[0], s[1], s[2], s[3]};
}

void ViewPortPrivate::GetOffset(COORD4 &out) {
    out = {0, 0, 0, 0};
    VEXO::RenderContext *context = DevicePrivate::gpCurrentRenderContext;
    VEXO::ViewPort *view = context ? context->mPrivate.mpCurrentViewPort : nullptr;
    if (!view) return;
    const float *o = view->mPrivate.mVUOffset;
    out = {o[0], o[1], o[2], o[3]};
}

// EndView may reopen the viewport below, and BeginView then closes and remembers it again, so the
// nesting survives.
void ViewPortPrivate::ReBegin() {
    mpOwner->EndView();
    mpOwner->BeginView();
}

}  // namespace VEXOInternal
