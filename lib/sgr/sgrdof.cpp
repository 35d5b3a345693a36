// Depth-of-field parameters and the per-frame call; see sgrdof.h.
#include "lib/sgr/sgrdof.h"

#include <cstring>

#include "core/mem.h"
#include "lib/sgr/sgrext_ps2dof.h"
#include "lib/sgr/sgrstate.h"

// Holds the depth-of-field settings and runs the effect, which is made at the first drawing that
// needs it. Switching index 0 off only skips the drawing; the effect stays in memory until
// sgrdof_purge.
float gfDOFValues[SGRDOF_VALUES] = {0.0f, 0.0f, 500.0f, 1.0f, 3500.0f, 1.0f, 19.05f};

void SGRDOF_setParam(int32_t index, float value) {
    if (index >= 0 && index < SGRDOF_VALUES) gfDOFValues[index] = value;
}

float SGRDOF_getParam(int32_t index) { return index >= 0 && index < SGRDOF_VALUES ? gfDOFValues[index] : 0.0f; }

void SGRDOF_render() {
    if (gfDOFValues[0] == 0.0f || !gpDevice || !gpRenderContext || !gpViewPort) return;
    if (!gpDOF) {
        void *at = MEM_alloc("SGR - gpDOF", sizeof(cSGR_DepthOfField), MEMF_TOP | MEMF_ALTALIGN);
        if (!at) return;
        std::memset(at, 0, sizeof(cSGR_DepthOfField));
        gpDOF = static_cast<cSGR_DepthOfField *>(at);
        // Index 6 goes in here alone, so a later change to it takes hold only after a purge and a
        // new first drawing.
        gpDOF->Init(gpDevice, gpRenderContext, gpViewPort, gfDOFValues[6]);
    }
    gpDOF->Update();
    gpDOF->Draw(gfDOFValues[2], gfDOFValues[3], gfDOFValues[4], gfDOFValues[1] != 0.0f, gfDOFValues[5]);
}

void sgrdof_purge() {
    if (!gpDOF) return;
    gpDOF->Kill();
    MEM_free(gpDOF);
    gpDOF = nullptr;
}
