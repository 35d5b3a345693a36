// The render layer: start-up, frames, matrices, projection and the window.
//
// Every frame is bracketed by SGR_beginFrame and SGR_endFrame, which go
// through the graphics library's screen context and viewport made by
// SGR_init (sgrinit.h).  Begin and end also add a one-line trace to the
// call log ("SGR_beginFrame(<clear>)", "SGR_endFrame") so that loop tests
// read frames in order beside the other modules' entries.
#pragma once
#include <cstdint>

#include "core/vector.h"
#include "lib/sgr/sgr_im.h"
#include "lib/sgr/sgrext_ps2.h"
#include "lib/sgr/sgrinit.h"

// Frames.  clear nonzero clears the viewport with the clear flags (7).
void SGR_beginFrame(int32_t clear);
// Draws the stats lines and the console, ends the view and the frame (the
// library waits for the previous frame and presents), then times it.
void SGR_endFrame();
// The last frame time in seconds and the average frames per second (the
// reciprocal of the mean of the ring, which holds the frame time measured
// one frame earlier).
float SGR_getFrameTime();
float SGR_getAvgFPS();
// Frames ended since the program started.
uint32_t SGR_getFrameCount();
// While on, SGR_endFrame puts "fps:%.2f" and "free:%d" on the console.
void SGRD_enablePerformanceStats(int32_t on);

// Matrices and projection.
void SGR_setModelViewMatrix(const MATRIX4 *m);
void SGR_getModelViewMatrix(MATRIX4 *out);
// The same matrix read in place, 16 floats row by row.
const float *SGR_getModelViewMatrix();
// Horizontal field of view in degrees (widened for 16:9 while widescreen is
// on), near and far.
void SGR_setPerspectiveMatrix(float fovDegrees, float nearZ, float farZ);
// Outside a begin/end pair a warning is put on the console first.
void SGR_getPerspectiveMatrix(MATRIX4 *out);
void SGR_getPerspectiveSettings(float *fov, float *nearZ, float *farZ);
// Screen-space (orthographic) projection when on, else the perspective.
void SGR_enableScreenSpaceMatrix(int32_t on);
// The screen-scale factor of level-of-detail selection: half the window
// width over the tangent of half the field of view.
float SGR_getLODxScale();

// Window and display.
float SGR_getWindowWidth();
float SGR_getWindowHeight();
float SGR_getWindowAspect();
int32_t SGR_getWindowColourDepth();
void SGR_enableWidescreen(int32_t on);
void SGR_setResolution(int32_t frontDepth, int32_t backDepth, int32_t zDepth, int32_t sixth, float width,
                       float height);
void SGR_setBackgroundColour(float r, float g, float b);
// 50.0 while the PAL flag is set, else 59.94.
float SGR_getRefreshRate();
// Vertical-blank synchronisation on for nonzero (negative included), off
// for zero: 0 presents frames without waiting.
void SGR_setSyncToVBL(int32_t mode);
void SGR_setProgressiveScanMode();
void SGR_setPAL60Mode();
void SGR_setPAL50Mode();

// Memory-class flags of the graphics library's allocations.
void SGR_SetVEXOAllocFlags(int32_t flags);
int32_t SGR_GetVEXOAllocFlags();
// The graphics library's allocation override and its free.
void *_vexoNew(unsigned int size, const char *tag);
void _vexoDelete(void *p, unsigned int size);
