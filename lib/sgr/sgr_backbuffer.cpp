// Back-buffer capture; see sgr_backbuffer.h.
#include "lib/sgr/sgr_backbuffer.h"

#include "lib/sgr/sgr_im.h"
#include "lib/sgr/sgrstate.h"
#include "lib/sgr/sgrstatebits.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/cmn/vexo/viewport.h"
#include "vexo/include/ps2/vexo/deviceext.h"
#include "vexo/include/ps2/vexo/drawarray.h"
#include "vexo/include/ps2/vexo/rendercontext.h"
#include "vexo/include/ps2/vexo/texturerendercontext.h"

// Copies the picture in the back buffer into a texture by drawing it as one textured square into a
// temporary render context. A request only records a size and a flag; _doActualGrab later serves
// it through BackBufferCopy::Get and publishes the result in sgrbackbuffer_tar. One copy exists at
// a time, and its texture memory stays locked from mMark until Release.
int32_t BackBufferCopy::made;
VEXO::TAR *BackBufferCopy::backbuffer;
// -1 means that no lock mark is held.
int32_t BackBufferCopy::mMark = -1;

VEXO::TAR *sgrbackbuffer_tar;
int32_t gGrabBackBufferThisFrame;
int32_t gGrabWidth, gGrabHeight, gGrabDepth;

namespace {
int32_t grabSize = 256;

// The unit square as a triangle strip at z = -1, colour 128 throughout.
const COORD4 kSquare[4] = {{-1, 1, -1, 1}, {-1, -1, -1, 1}, {1, 1, -1, 1}, {1, -1, -1, 1}};
// On this hardware 128 is the neutral factor when a texture is multiplied by a colour, so the copy
// keeps its brightness.
constexpr uint32_t kGrey = 0x80808080u;
constexpr uint32_t kBackground = 0x80000000u;  // black, alpha 128
constexpr int32_t kClearAll = 7;
}  // namespace

// A 640 x 448 back buffer gives s = 640 / 1024 = 0.625 and t = 448 / 512 = 0.875; a width of
// exactly 512 gives s = 1.
void sgrbackbuffer_texCoords(float width, float height, float *s, float *t) {
    *s = width > 512.0f ? width / 1024.0f : width / 512.0f;
    *t = height / 512.0f;
}

// The lock is undone and the other references to the texture are dropped before it is deleted, so
// that none is left pointing at freed memory.
void BackBufferCopy::Release() {
    if (mMark >= 0) VEXO::TARExtension::UnlockToMark(mMark);
    mMark = -1;
    sgrim_forgetTexture(backbuffer);
    if (sgrbackbuffer_tar == backbuffer) sgrbackbuffer_tar = nullptr;
    delete backbuffer;
    backbuffer = nullptr;
    made = 0;
}

// The earlier copy is released even when the new one fails, so a null result means that no copy
// exists at all.
VEXO::TAR *BackBufferCopy::Get(int32_t width, int32_t height, int32_t depth) {
    Release();
    if (!gpDevice || !gpRenderContext || width <= 0 || height <= 0) return nullptr;
    made = 1;
    VEXO::ViewPort *previous = gpRenderContext->GetCurrentViewPort();
    // The current view is closed while the other context draws and is opened again at the end, on
    // success and failure alike.
    if (previous) previous->EndView();

    VEXO::TextureRenderContext *target = gpDevice->Extension().NewTextureRenderContext();
    VEXO::ViewPort *view = target ? target->NewViewPort() : nullptr;
    VEXO::DrawTextured *builder = new ("SGR - BackBuffer GeoPrim") VEXO::DrawTextured;
    builder->Init();

    // The mark is taken before the new texture is locked, so unlocking back to it gives up the
    // copy's memory too.
    mMark = VEXO::TARExtension::MakeLockMark();
    backbuffer = VEXO::TARExtension::CreateNoUploadTAR(width, height, depth);
    VEXO::TAR *source = gpRenderContext->Extension().GetBackBuffer();
    // The tests run left to right: the texture must be locked before it can be set up as the frame
    // buffer.
    if (backbuffer && backbuffer->Lock() == 1 && view && source &&
        target->SetupFrameBuffers(backbuffer, nullptr) == 1) {
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        view->SetBackgroundColour(kBackground);
        view->SetShape(0.0f, 0.0f, w, h, 65535.0f, 0.0f);
        view->SetPerspective(45.0f, w / h, 1.0f, 2000.0f);
        // The square fills the 45-degree view at this distance, shifted by a
        // fraction of a pixel so texels land on pixel centres.
        MATRIX4 at = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -0.005f, 0.0025f, -1.414f, 1}};
        // For a square target, the square at z = -1 moves to a distance of 2.414, where half the
        // view is 2.414 x tan(22.5 degrees) = 1, exactly the square's half width.
        view->SetViewMatrix(at);
        target->BeginFrame();
        view->BeginView();
        view->ClearViewPort(kClearAll);

        float bw = 0.0f, bh = 0.0f, s = 0.0f, t = 0.0f;
        gpRenderContext->GetSize(bw, bh);
        sgrbackbuffer_texCoords(bw, bh, &s, &t);
        const COORD4 stq[4] = {{0, t, 1, 0}, {0, 0, 1, 0}, {s, t, 1, 0}, {s, 0, 1, 0}};
        // The mask is set after the clear, so the clear still writes the background's alpha of 128
        // and the drawn square then leaves the alpha byte alone.
        target->Extension().SetRenderMask(0xFF000000u);

        VEXO::GeoPrimState state;
        state.SetPrimitiveType(VEXO::PT_TRIANGLESTRIP);
        // The target has no depth buffer, so every pixel has to pass.
        state.SetDepthTestMethod(VEXO::DTM_ALWAYS);
        sgrstate::primBit(state, sgrstate::PRIM_IIP, true);
        sgrstate::primBit(state, sgrstate::PRIM_TME, true);
        sgrstate::setBlend(state, 2);
        builder->Begin(VEXO::PT_TRIANGLESTRIP);
        builder->SetState(state);
        builder->SetTexture(source);
        const MATRIX4 identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
        builder->SetModelMatrix(identity);
        for (int32_t i = 0; i < 4; ++i) builder->AddVertex(kSquare[i], kGrey, stq[i]);
        builder->End();
        // The square must be flushed while the target's frame is open and the mask is still in
        // force.
        builder->InternalFlush();

        view->EndView();
        target->Extension().SetRenderMask(0);
        target->EndFrame();
    } else {
        // Nothing could be drawn into: no copy is kept.
        VEXO::TARExtension::UnlockToMark(mMark);
        mMark = -1;
        delete backbuffer;
        backbuffer = nullptr;
        made = 0;
    }
    // This runs on both paths; the viewport goes before the context that made it.
    if (target) {
        if (view) target->DeleteViewPort(view);
        gpDevice->Extension().DeleteTextureRenderContext(target);
    }
    delete builder;
    if (previous) previous->BeginView();
    return backbuffer;
}

// Repeated requests before the next grab just set the same values again and yield one copy.
void SGRTEX_captureBackBuffer() {
    gGrabBackBufferThisFrame = 1;
    gGrabWidth = 256;
    gGrabHeight = 256;
    gGrabDepth = 16;
}

int32_t SGRTEX_captureBackBufferIsPending() { return gGrabBackBufferThisFrame; }

void SGRTEX_releaseBackBuffer() { BackBufferCopy::Release(); }

void SGRTEX_setScreenGrabSize(int32_t size) { grabSize = size ? size : 256; }
int32_t SGRTEX_getScreenGrabSize() { return grabSize; }

void _doActualGrab() {
    if (!gGrabBackBufferThisFrame) return;
    sgrbackbuffer_tar = BackBufferCopy::Get(gGrabWidth, gGrabHeight, gGrabDepth);
    // The request is cleared even if the copy failed, so a failure is not tried again on the next
    // frame.
    gGrabBackBufferThisFrame = 0;
}

void sgrbackbuffercopy_purge() { BackBufferCopy::Release(); }
