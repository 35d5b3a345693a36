// The depth-of-field effect on this console's graphics hardware: a half-size
// copy of the back buffer blurred in two passes between two half-size
// render targets, the blur amount of every pixel written into the frame
// buffer's alpha by screen-wide layers drawn at the depths of the limits of
// acceptable sharpness (depth-tested), and the blurred copy blended over the
// picture by that alpha.
#pragma once
#include <cstdint>

#include "core/vector.h"

namespace VEXO {
class Device;
class DrawGouraud;
class DrawTextured;
class RenderContext;
class TAR;
class TextureRenderContext;
class ViewPort;
}  // namespace VEXO

class cSGR_DepthOfField {
public:
    enum { BLUR_SPRITES = 40, MAX_LAYERS = 16, MAX_PASSES = 8 };

    // A layer drawn into the alpha channel: its alpha and its depth (the
    // negated orthographic distance).
    struct Layer {
        int32_t alpha;
        float depth;
    };

    // Takes the back buffer, makes the half-size targets, their contexts and
    // view ports, the own view port and the sprite geometry.
    void Init(VEXO::Device *device, VEXO::RenderContext *context, VEXO::ViewPort *view, float k);
    void Kill();
    // The main view port's shape copied into the own one.
    void Update();
    void Draw(float f, float N, float focus, int32_t show, float b);

    // Lens functions: millimetres in, world units out (divided by k), with
    // H = f x f / (N x c).
    float HyperFocal(float f, float N, float c) const;
    float NearFieldLimit(float f, float N, float s, float c) const;
    float FarFieldLimit(float f, float N, float s, float c) const;
    // The depth in the orthographic range at which perspective distance d
    // lies: F + n - F x n / d, clamped to [n, F].
    float PerspectiveDistancetoOrthoDistance(float d) const;
    // The alpha layers of a draw, in drawing order (near layers, then the
    // far ones that lie inside the frustum).
    int32_t BuildLayers(float f, float N, float s, float b, Layer *out) const;

    VEXO::TAR *mpBackBuffer;
    VEXO::DrawGouraud *mpWash;
    VEXO::DrawTextured *mpBlur;
    VEXO::ViewPort *mpOwnView;
    VEXO::ViewPort *mpMainView;
    VEXO::RenderContext *mpContext;
    VEXO::Device *mpDevice;
    VEXO::TAR *mpTarget[2];
    VEXO::TextureRenderContext *mpTargetContext[2];
    VEXO::ViewPort *mpTargetView[2];
    float mFar, mNear;
    float mK;
    float mHalfTexel[4];
    float mNearWeight, mFarWeight, mZoom;
    float mWidth, mHeight;
    COORD4 mBlurCoords[2 * BLUR_SPRITES], mBlurSTQs[2 * BLUR_SPRITES];
    int32_t mBlurVerts;

    // What the last draw did: its alpha layers and the ALPHA words of its
    // blur and final passes, in order.
    Layer mLayers[MAX_LAYERS];
    int32_t mLayerCount;
    uint64_t mPassAlpha[MAX_PASSES];
    int32_t mPassCount;

private:
    void buildBlur(float dx, float dy);
    void sprite(VEXO::TAR *texture, float x0, float y0, float x1, float y1, float s0, float t0, float s1, float t1,
                uint64_t alpha);
};

// The effect while it exists (made by the first SGRDOF_render that is on).
extern cSGR_DepthOfField *gpDOF;
