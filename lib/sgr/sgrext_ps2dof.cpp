// The depth-of-field effect; see sgrext_ps2dof.h.
#include "lib/sgr/sgrext_ps2dof.h"

#include <cstring>

#include "lib/sgr/sgrstatebits.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/cmn/vexo/viewport.h"
#include "vexo/include/ps2/vexo/deviceext.h"
#include "vexo/include/ps2/vexo/drawarray.h"
#include "vexo/include/ps2/vexo/rendercontext.h"
#include "vexo/include/ps2/vexo/texturerendercontext.h"

// Blurs a half-size copy of the picture and mixes it back by an alpha worked out from lens limits.
// Init borrows the device, the context and the main view and creates the other views, targets and
// sprite geometry, which Kill frees. Draw first stores the main view's near and far planes in
// mNear and mFar; BuildLayers and PerspectiveDistancetoOrthoDistance read them, so their results
// mean nothing before that. The final blend uses the alpha left by the layers and the picture left
// in the first target, so the order of the steps in Draw matters.
cSGR_DepthOfField *gpDOF;

namespace {
constexpr uint32_t kGrey = 0x80808080u;
// GS ALPHA words: source x 44/128; source x 42/128 + destination; and
// (source - destination) x destination alpha + destination.
constexpr uint64_t kAlphaFirst = 0x2C000000A8ull, kAlphaAdd = 0x2A00000068ull, kAlphaFinal = 0x4000000054ull;
// Down-sampled width and its texture coordinate, fixed for a 640-pixel
// window.
constexpr float kDownWidth = 320.0f, kDownS = 0.625f;

// An alpha word of 0 stands for no blending, so the ALPHA word is left as it was and ABE is
// cleared.
VEXO::GeoPrimState spriteState(bool textured, uint64_t alpha, VEXO::DepthTestMethod test) {
    VEXO::GeoPrimState s;
    s.SetPrimitiveType(VEXO::PT_SPRITE);
    s.SetDepthTestMethod(test);
    sgrstate::primBit(s, sgrstate::PRIM_IIP, false);
    sgrstate::primBit(s, sgrstate::PRIM_TME, textured);
    if (alpha) {
        s.Extension().Low(sgrstate::Ext::QW_ALPHA) = alpha;
        sgrstate::primBit(s, sgrstate::PRIM_ABE, true);
    } else {
        sgrstate::primBit(s, sgrstate::PRIM_ABE, false);
    }
    return s;
}

const MATRIX4 kIdentity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
}  // namespace

float cSGR_DepthOfField::HyperFocal(float f, float N, float c) const { return f * f / (N * c) / mK; }

// With f = 50, N = 2 and c = 0.5, H is 2500 mm, and a focus s of 3000 mm gives 2500 x 3000 / 5450
// = 1376 mm before the division by mK. For s beyond f, a larger c brings the limit closer to the
// lens.
float cSGR_DepthOfField::NearFieldLimit(float f, float N, float s, float c) const {
    const float H = f * f / (N * c);
    return H * s / (H + (s - f)) / mK;
}

// Once s - f reaches H the denominator is zero or negative, and so the result is infinite or below
// zero: H = 2500, f = 50 and s = 3000 give 2500 - 2950 = -450. A caller has to test for this, as
// BuildLayers does.
float cSGR_DepthOfField::FarFieldLimit(float f, float N, float s, float c) const {
    const float H = f * f / (N * c);
    return H * s / (H - (s - f)) / mK;
}

// Linear in 1/d with both ends kept: d = n gives n and d = F gives F. With n = 1 and F = 100, a
// distance of 2 already maps to 101 - 50 = 51. Zero, negative and NaN distances take the near
// plane.
float cSGR_DepthOfField::PerspectiveDistancetoOrthoDistance(float d) const {
    if (!(d > 0.0f)) return mNear;
    const float o = mFar + mNear - mFar * mNear / d;
    return o < mNear ? mNear : o > mFar ? mFar : o;
}

// Writes at most ten layers, five near and five far, within the 16 of MAX_LAYERS. A later layer
// replaces the alpha of an earlier one wherever it passes the depth test, so the order from near
// to far decides the result. b must not be 0; Draw sees to that.
int32_t cSGR_DepthOfField::BuildLayers(float f, float N, float s, float b, Layer *out) const {
    int32_t n = 0;
    auto add = [&](float alpha, float distance) {
        out[n].alpha = static_cast<int32_t>(alpha);
        out[n].depth = -PerspectiveDistancetoOrthoDistance(distance);
        ++n;
    };
    const float wn = mNearWeight, wf = mFarWeight;
    // With b = 1 the c values are 2.75, 2.0, 1.25 and 0.5, so the limits move away from the camera
    // while alpha falls from 96 to 0. A limit closer than the near plane is clamped onto it.
    if (mNear < NearFieldLimit(f, N, s, 0.5f)) {
        add(128.0f * wn, mNear);
        add(96.0f * wn, NearFieldLimit(f, N, s, 2.25f / b + 0.5f));
        add(64.0f * wn, NearFieldLimit(f, N, s, 1.5f / b + 0.5f));
        add(32.0f * wn, NearFieldLimit(f, N, s, 0.75f / b + 0.5f));
        add(0.0f, NearFieldLimit(f, N, s, 0.5f));
    } else {
        // The sharp zone already covers the near plane, but a layer of alpha 0 is still drawn to
        // replace the alpha the frame buffer held.
        add(0.0f, mNear);
    }
    const struct {
        float alpha, c;
    } far[] = {{16, 0.5f}, {32, 0.75f / b + 0.5f}, {64, 1.5f / b + 0.5f}, {96, 2.25f / b + 0.5f}, {128, 3.0f / b + 0.5f}};
    for (const auto &l : far) {
        const float limit = FarFieldLimit(f, N, s, l.c);
        // Drops infinite and negative limits along with those beyond the far plane, behind which
        // nothing is visible.
        if (limit > 0.0f && limit < mFar) add(l.alpha * wf, limit);
    }
    return n;
}

void cSGR_DepthOfField::Init(VEXO::Device *device, VEXO::RenderContext *context, VEXO::ViewPort *view, float k) {
    mpDevice = device;
    mpContext = context;
    mpMainView = view;
    mK = k > 0.0f ? k : 19.05f;
    mHalfTexel[0] = 0.5f, mHalfTexel[1] = -0.5f, mHalfTexel[2] = 0.5f, mHalfTexel[3] = -0.5f;
    mNearWeight = mFarWeight = mZoom = 1.0f;
    mpBackBuffer = context->Extension().GetBackBuffer();
    context->GetSize(mWidth, mHeight);
    mpOwnView = context->NewViewPort();
    // Needs both view pointers set, as Update returns without them.
    Update();
    for (int32_t i = 0; i < 2; ++i) {
        mpTarget[i] = VEXO::TARExtension::CreateNoUploadTAR(static_cast<int32_t>(mWidth) / 2,
                                                            static_cast<int32_t>(mHeight) / 2, 32);
        mpTargetContext[i] = device->Extension().NewTextureRenderContext();
        mpTargetView[i] = mpTargetContext[i] ? mpTargetContext[i]->NewViewPort() : nullptr;
    }
    mpWash = new ("SGR - DOF wash") VEXO::DrawGouraud;
    mpWash->Init();
    mpBlur = new ("SGR - DOF blur") VEXO::DrawTextured;
    mpBlur->Init();
}

void cSGR_DepthOfField::Kill() {
    for (int32_t i = 0; i < 2; ++i) {
        if (mpTargetContext[i]) {
            // A view port goes before the context that made it, and the target goes after the
            // context that drew into it.
            if (mpTargetView[i]) mpTargetContext[i]->DeleteViewPort(mpTargetView[i]);
            mpDevice->Extension().DeleteTextureRenderContext(mpTargetContext[i]);
        }
        delete mpTarget[i];
        mpTarget[i] = nullptr;
        mpTargetContext[i] = nullptr;
        mpTargetView[i] = nullptr;
    }
    if (mpOwnView && mpContext) mpContext->DeleteViewPort(mpOwnView);
    mpOwnView = nullptr;
    delete mpWash;
    delete mpBlur;
    mpWash = nullptr;
    mpBlur = nullptr;
}

void cSGR_DepthOfField::Update() {
    if (!mpOwnView || !mpMainView) return;
    float x, y, w, h, zmin, zmax;
    mpMainView->GetShape(x, y, w, h, zmin, zmax);
    mpOwnView->SetShape(x, y, w, h, zmin, zmax);
}

// Screen-wide columns of 32 pixels sampling the first target shifted by
// (dx, dy) pixels of the full window.
void cSGR_DepthOfField::buildBlur(float dx, float dy) {
    // Full-window pixels to coordinates of the half-size target: at a width of 640, pixel x lies
    // at texel x / 2 of a 512-wide texture, hence x / 1024. cs and ct are the picture's centre in
    // the same units (640 / 2048 = 0.3125), the fixed point of mZoom.
    const float u = mWidth > 512.0f ? 1.0f / 1024.0f : 1.0f / 512.0f;
    const float cs = mWidth > 512.0f ? mWidth / 2048.0f : mWidth / 1024.0f, ct = mHeight / 1024.0f;
    const int32_t columns = static_cast<int32_t>(mWidth) / 32;
    mBlurVerts = 0;
    const float y0 = dy >= 0.0f ? 0.0f : mHeight - 1.0f, y1 = dy >= 0.0f ? mHeight - dy - 1.0f : -dy;
    for (int32_t i = 0; i < columns && mBlurVerts + 2 <= 2 * BLUR_SPRITES; ++i) {
        float x0, x1;
        if (dx >= 0.0f) {
            x0 = 32.0f * i;
            x1 = x0 + 32.0f;
            if (i == columns - 1 && x1 > mWidth + dx - 1.0f) x1 = mWidth + dx - 1.0f;
        } else {
            x0 = mWidth - 1.0f - 32.0f * i;
            x1 = x0 - 32.0f;
            if (i == columns - 1 && x1 < dx) x1 = dx;
        }
        const float xs[2] = {x0, x1}, ys[2] = {y0, y1};
        for (int32_t c = 0; c < 2; ++c) {
            const float s = ((xs[c] + dx) * u - cs) * mZoom + cs, t = ((ys[c] + dy) / 512.0f - ct) * mZoom + ct;
            mBlurCoords[mBlurVerts] = {xs[c], ys[c], -mNear, 1.0f};
            mBlurSTQs[mBlurVerts] = {s, t, 1.0f, 0.0f};
            ++mBlurVerts;
        }
    }
}

void cSGR_DepthOfField::sprite(VEXO::TAR *texture, float x0, float y0, float x1, float y1, float s0, float t0,
                               float s1, float t1, uint64_t alpha) {
    // A full draw records one copy, three sprites for each of the two blur passes and the final
    // blend, which is exactly MAX_PASSES.
    if (mPassCount < MAX_PASSES) mPassAlpha[mPassCount++] = alpha;
    mpBlur->Begin(VEXO::PT_SPRITE);
    mpBlur->SetState(spriteState(true, alpha, VEXO::DTM_ALWAYS));
    mpBlur->SetTexture(texture);
    mpBlur->SetModelMatrix(kIdentity);
    mpBlur->AddVertex({x0, y0, -1.0f, 1.0f}, kGrey, {s0, t0, 1.0f, 0.0f});
    mpBlur->AddVertex({x1, y1, -1.0f, 1.0f}, kGrey, {s1, t1, 1.0f, 0.0f});
    mpBlur->End();
    mpBlur->InternalFlush();
}

void cSGR_DepthOfField::Draw(float f, float N, float focus, int32_t show, float b) {
    mLayerCount = 0;
    mPassCount = 0;
    if (!mpContext || !mpMainView || !mpOwnView || !mpWash || !mpBlur) return;
    for (int32_t i = 0; i < 2; ++i)
        if (!mpTarget[i] || !mpTargetView[i]) return;
    if (!(b > 0.0f)) b = 1.0f;  // a blur scale of 0 or below would divide by zero
    const float s = focus * mK;

    VEXO::ViewPort *previous = mpContext->GetCurrentViewPort();
    if (previous) previous->EndView();
    // Both targets are locked after this mark, so unlocking back to it at the end releases them
    // even when the second could not be placed.
    const int32_t mark = VEXO::TARExtension::MakeLockMark();
    float fov, aspect;
    mpMainView->GetFrustum(fov, aspect, mNear, mFar);
    mpOwnView->SetOrthographicScreenSpace(mNear, mFar);
    bool placed = true;
    for (int32_t i = 0; i < 2 && placed; ++i) {
        placed = mpTarget[i]->Lock() == 1 && mpTargetContext[i]->SetupFrameBuffers(mpTarget[i], nullptr) == 1;
        // The view's screen mapping follows the target it is bound to.
        mpTargetView[i]->SetShape(0.0f, 0.0f, mWidth / 2.0f, mHeight / 2.0f, 65535.0f, 0.0f);
        mpTargetView[i]->SetOrthographicScreenSpace(1.0f, 10.0f);
    }
    buildBlur(3.0f, 3.0f);

    if (placed && mpBackBuffer) {
        // One t1 serves both sources: at a height of 448 it is 224 / 256 = 0.875 for a target and
        // equally 448 / 512 for the back buffer.
        const float h2 = mHeight / 2.0f, t1 = h2 / 256.0f;
        auto pass = [&](int32_t into, auto &&draw) {
            mpTargetContext[into]->BeginFrame();
            mpTargetView[into]->BeginView();
            draw();
            mpTargetView[into]->EndView();
            mpTargetContext[into]->EndFrame();
        };
        // Down-sample the picture into the first target.
        pass(0, [&] { sprite(mpBackBuffer, 0, 0, kDownWidth, h2, 0, 0, kDownS, t1, 0); });
        // Horizontal blur into the second, vertical back into the first.
        pass(1, [&] {
            // The weights 44, 42 and 42 out of 128 add up to 1, so the blur keeps the brightness.
            // The first sprite replaces the old contents and the other two add to it.
            sprite(mpTarget[0], 0, 0, kDownWidth, h2, 0, 0, kDownS, t1, kAlphaFirst);
            sprite(mpTarget[0], 1, 0, kDownWidth, h2, 0, 0, kDownS, t1, kAlphaAdd);
            sprite(mpTarget[0], 0, 0, kDownWidth - 1, h2, 1.0f / 512.0f, 0, kDownS, t1, kAlphaAdd);
        });
        pass(0, [&] {
            sprite(mpTarget[1], 0, 0, kDownWidth, h2, 0, 0, kDownS, t1, kAlphaFirst);
            sprite(mpTarget[1], 0, 1, kDownWidth, h2, 0, 0, kDownS, (h2 - 1.0f) / 256.0f, kAlphaAdd);
            sprite(mpTarget[1], 0, 0, kDownWidth, h2 - 1.0f, 0, 1.0f / 256.0f, kDownS, t1, kAlphaAdd);
        });

        // The blur amounts into the frame buffer's alpha.
        mpOwnView->BeginView();
        VEXO::RenderContextExtension &x = mpContext->Extension();
        // Without this a near layer would leave its own depth behind, and the layers farther away
        // would then fail the test against it instead of against the picture.
        x.DisableZWrite(true);
        // Set mask bits protect a channel, so normally just alpha is written. With show on, colour
        // is written too and the layers appear as greys.
        x.SetRenderMask(show ? 0u : 0x00FFFFFFu);
        mLayerCount = BuildLayers(f, N, s, b, mLayers);
        const int32_t columns = static_cast<int32_t>(mWidth) / 32;
        for (int32_t l = 0; l < mLayerCount; ++l) {
            const uint32_t a = static_cast<uint32_t>(mLayers[l].alpha) & 0xFF;
            const uint32_t colour = a << 24 | a << 16 | a << 8 | a;
            mpWash->Begin(VEXO::PT_SPRITE);
            // A layer passes where it lies in front of the picture, so a pixel ends up with the
            // alpha of the farthest layer still in front of it.
            mpWash->SetState(spriteState(false, 0, VEXO::DTM_GREATER));
            mpWash->SetModelMatrix(kIdentity);
            for (int32_t i = 0; i < columns; ++i) {
                mpWash->AddVertex({32.0f * i, 0.0f, mLayers[l].depth, 1.0f}, colour);
                mpWash->AddVertex({32.0f * i + 32.0f, mHeight - 1.0f, mLayers[l].depth, 1.0f}, colour);
            }
            mpWash->End();
            mpWash->InternalFlush();
        }

        // The blurred copy over the picture, by destination alpha.
        x.SetRenderMask(0xFF000000u);
        if (mPassCount < MAX_PASSES) mPassAlpha[mPassCount++] = kAlphaFinal;
        // Alpha 128 gives the blurred colour, 0 keeps the picture and 64 mixes halves: picture 100
        // and blur 180 give 140. With show on the blend is skipped, so the greys stay visible.
        if (!show) {
            mpBlur->Begin(VEXO::PT_SPRITE);
            mpBlur->SetState(spriteState(true, kAlphaFinal, VEXO::DTM_ALWAYS));
            mpBlur->SetTexture(mpTarget[0]);
            mpBlur->SetModelMatrix(kIdentity);
            for (int32_t i = 0; i < mBlurVerts; ++i) mpBlur->AddVertex(mBlurCoords[i], kGrey, mBlurSTQs[i]);
            mpBlur->End();
            mpBlur->InternalFlush();
        }
        x.SetRenderMask(0);
        x.DisableZWrite(false);
        mpOwnView->EndView();
    }
    if (mark >= 0) VEXO::TARExtension::UnlockToMark(mark);
    // Reopens the view that was closed at the start, also when the targets could not be placed.
    if (previous) previous->BeginView();
}
