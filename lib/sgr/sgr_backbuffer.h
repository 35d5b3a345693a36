// Back-buffer capture of the render layer: on request the picture just drawn
// is copied into a texture of its own, which screen transitions and
// immediate mode can then draw with while the next scene builds up.
//
// A request (SGRTEX_captureBackBuffer) is carried out at the next frame
// begin or frame end, whichever comes first (_doActualGrab).  The copy stays
// locked in texture memory until the next copy, its release or the deletion
// of all textures.
#pragma once
#include <cstdint>

namespace VEXO {
class TAR;
}

class BackBufferCopy {
public:
    // Releases an earlier copy, then draws the render context's back buffer
    // into a new w x h texture of depth bits, locked in texture memory.
    // Null when the texture cannot be made.
    static VEXO::TAR *Get(int32_t width, int32_t height, int32_t depth);
    // Unlocks texture memory back to the mark taken before the copy, deletes
    // the copy and clears the made flag.
    static void Release();

    static int32_t made;
    static VEXO::TAR *backbuffer;
    static int32_t mMark;
};

// The copy last made, for immediate mode (null without one).
extern VEXO::TAR *sgrbackbuffer_tar;
// The request: flag, size and bit depth.
extern int32_t gGrabBackBufferThisFrame;
extern int32_t gGrabWidth, gGrabHeight, gGrabDepth;

// Requests a copy of 256 x 256 pixels at 16 bits.
void SGRTEX_captureBackBuffer();
int32_t SGRTEX_captureBackBufferIsPending();
void SGRTEX_releaseBackBuffer();
// Records a grab size (0 means 256); the capture does not use it.
void SGRTEX_setScreenGrabSize(int32_t size);
int32_t SGRTEX_getScreenGrabSize();

// Texture coordinates that take the square over the whole back buffer: s
// over a 1024-wide texture above 512 pixels, else over 512; t over 512.
void sgrbackbuffer_texCoords(float width, float height, float *s, float *t);

// Serves a pending capture; called twice a frame (after the frame begins,
// before it ends).
void _doActualGrab();
// From the deletion of all textures: the copy is released.
void sgrbackbuffercopy_purge();
