// The render layer's file-level state shared by its sources: the graphics
// library's device, screen context and viewport, the resolution, the
// perspective settings and the side-plane data of the batch culling.
#pragma once
#include <cstdint>

#include "core/vector.h"

namespace VEXO {
class Device;
class RenderContext;
class ViewPort;
}  // namespace VEXO

struct SGR_Resolution {
    float width, height;
    int32_t frontDepth, backDepth, zDepth;
    int32_t sixth;  // stored and compared, read by nothing else
};

// Side-plane data of the perspective: tangents and cosines of the left,
// right, top and bottom side angles, then the batch cull matrix.
struct SGR_CullData {
    float tangent[4];
    float cosine[4];
    MATRIX4 cullMatrix;
};

enum { SGR_PROJ_SCREENSPACE = 1, SGR_PROJ_PERSPECTIVE = 2 };

extern VEXO::Device *gpDevice;
extern VEXO::RenderContext *gpRenderContext;
extern VEXO::ViewPort *gpViewPort;
extern SGR_Resolution gResolution;
extern float gfNear, gfFar, gfFov;
extern int32_t geProjectionType;
extern MATRIX4 gModelViewMatrix, gProjectionMatrix;
extern float gfLODxScale;
extern float gfDeviceRatio;
extern int32_t gbWideScreenEnabled;
extern int32_t gbInsideBeginEndViewPair;
extern int32_t gbPerformanceStatsEnabled;
extern int32_t guiClearFlags;
extern SGR_CullData sCullData;

// Applies the projection of geProjectionType to the viewport (ending and
// beginning its view around the change inside a frame) and, for the
// perspective, recomputes the side-plane data.
void sgr_applyProjection();
// Resets the frame timer (start-up): clock rate, frame time, the ring.
void sgr_resetTimer();

// The resolver of every file the render layer loads: the graphics
// library's microprograms ("<name>0__VEXOMicroCode") that the render
// methods of "data\vexorm.o" name.
void *sgr_resolver(const char *name, bool &found);
