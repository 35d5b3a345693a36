// The render layer: display mode, refresh and frames.
//
// PLACEHOLDER: stands in for the render layer until rendering is built.
// Frames go through the screen render context's frame cycle once SGR_init
// made it (begin copies the last frame, filtered, into the displayed
// buffer, writes the frame registers, begins the screen's viewport and
// clears it to the background colour when asked; end closes the viewport,
// swaps the lists and starts them at the next vertical blank, waiting for
// the blank before); without a context the end of a frame waits for the
// blank itself.  The wait is off
// while SGR_setSyncToVBL(0) holds, so the loops run at the display rate.  Frame, blend, filter and sprite calls record themselves in
// the shared call log, so a test reads back what would have been drawn,
// frame by frame.
#pragma once
#include <cstdint>

#include "lib/sgr/sgrinit.h"

namespace VEXO {
class RenderContext;
class ViewPort;
}

// SGR_init and SGR_purge: see sgrinit.h.

// PAL mode on when value is above 0, off otherwise; sets the video mode of
// the display stand-in.
void SGREXT_enablePALMode(int32_t value);
// Display refresh rate: 50.0 in PAL mode, else 59.94.
float SGR_getRefreshRate();

void SGR_beginFrame(int32_t clear);
// Ends the frame; waits for the vertical blank while that is on.
void SGR_endFrame();
void SGR_enableScreenSpaceMatrix(int32_t on);
// 0 presents frames without waiting for the vertical blank; a negative value
// waits again.
void SGR_setSyncToVBL(int32_t value);
// The screen's render context the frames go through (SGR_init sets it,
// SGR_purge clears it); its sync switch follows SGR_setSyncToVBL.
void SGR_setRenderContext(VEXO::RenderContext *context);
// The screen's viewport the frames begin and clear (SGR_init sets it,
// SGR_purge clears it).
void SGR_setViewPort(VEXO::ViewPort *view);
// Queues a snapshot of the displayed picture for the end of the frame: dest
// receives the front buffer, width x height pixels of 2 bytes (its 16-bit
// format, PSMCT16S).  1 queued, 0 without a screen, -1 when the frame's
// queue of read-backs is full.
int32_t SGREXT_takeSnapShot(char *dest);
// Frames ended since the program started.
uint32_t SGR_getFrameCount();

// The window: 640 wide, 448 high (512 in PAL mode).
int32_t SGR_getWindowWidth();
int32_t SGR_getWindowHeight();

void SGRIM_enableZWrite(int32_t on);
void SGRIM_flushTextureCache();
// The immediate-mode model matrix (16 floats, rows of four): records
// "SGRIM_setMatrix(identity)" or "SGRIM_setMatrix(other)".
void SGRIM_setMatrix(const float *matrix);
// 0 alpha blending, 1 additive, 2 off.
void SGRIM_setBlendFunc(int32_t mode);
// 0 point sampling, 1 bilinear.
void SGRIM_setTextureFilterMode(int32_t mode);
// A textured quad of a w x h texture at (x, y) of size (width, height),
// texture coordinates (u0, v0) to (u1, v1), one vertex colour (bytes red,
// green, blue, alpha).  Recorded as
// "SGRIM_drawSprite(<w>x<h>,x,y,width,height,u0,v0,u1,v1,alpha)".
void SGRIM_drawSprite(int32_t w, int32_t h, float x, float y, float width, float height, float u0, float v0, float u1,
                      float v1, const uint8_t *rgba);

// The current model-view matrix, 16 floats row by row (the translation in
// elements 12 to 14).  PLACEHOLDER (until the matrices are built): the
// identity.
const float *SGR_getModelViewMatrix();
