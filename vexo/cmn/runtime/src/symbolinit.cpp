// The viewport matrices and their publication to loaded objects.
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/dynamicloader.h"
#include "vexo/include/cmn/vexo/viewport.h"

namespace VEXOInternal {
GlobalMatrix gGlobalProjectionMatrix, gGlobalViewMatrix, gGlobalModelMatrix, gGlobalModelViewMatrix,
    gGlobalViewProjectionMatrix, gGlobalModelViewProjectionMatrix;
}  // namespace VEXOInternal

using namespace VEXOInternal;

float *VEXO::ViewPort::gpProjectionMatrix = gGlobalProjectionMatrix.m;
float *VEXO::ViewPort::gpViewMatrix = gGlobalViewMatrix.m;
float *VEXO::ViewPort::gpModelMatrix = gGlobalModelMatrix.m;
float *VEXO::ViewPort::gpModelViewMatrix = gGlobalModelViewMatrix.m;
float *VEXO::ViewPort::gpViewProjectionMatrix = gGlobalViewProjectionMatrix.m;
float *VEXO::ViewPort::gpModelViewProjectionMatrix = gGlobalModelViewProjectionMatrix.m;

namespace {
struct Published {
    const char *name;
    float **pointer;
};
const Published PUBLISHED[6] = {
    {"VEXO::ViewPort::gpProjectionMatrix", &VEXO::ViewPort::gpProjectionMatrix},
    {"VEXO::ViewPort::gpViewMatrix", &VEXO::ViewPort::gpViewMatrix},
    {"VEXO::ViewPort::gpModelMatrix", &VEXO::ViewPort::gpModelMatrix},
    {"VEXO::ViewPort::gpModelViewMatrix", &VEXO::ViewPort::gpModelViewMatrix},
    {"VEXO::ViewPort::gpViewProjectionMatrix", &VEXO::ViewPort::gpViewProjectionMatrix},
    {"VEXO::ViewPort::gpModelViewProjectionMatrix", &VEXO::ViewPort::gpModelViewProjectionMatrix},
};
}  // namespace

void VEXO::SymbolInit() {
    for (const Published &p : PUBLISHED) DynamicLoader::RegisterVar(p.name, p.pointer);
}

void VEXO::SymbolShutdown() {
    for (const Published &p : PUBLISHED) DynamicLoader::UnRegisterVar(p.name);
}
