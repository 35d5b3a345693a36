// The viewport matrices and their publication to loaded objects.
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/dynamicloader.h"
#include "vexo/include/cmn/vexo/viewport.h"

namespace VEXOInternal {
// Storage of the six matrices. Both the ViewPort pointers and the published symbols refer to these
// objects, so they must stay in place while anything loaded is linked to them.
GlobalMatrix gGlobalProjectionMatrix, gGlobalViewMatrix, gGlobalModelMatrix, gGlobalModelViewMatrix,
    gGlobalViewProjectionMatrix, gGlobalModelViewProjectionMatrix;
}  // namespace VEXOInternal

using namespace VEXOInternal;

// Pointing one of these pointers elsewhere would not move what loaded objects read, because the
// table below publishes the matrix storage.
float *VEXO::ViewPort::gpProjectionMatrix = gGlobalProjectionMatrix.m;
float *VEXO::ViewPort::gpViewMatrix = gGlobalViewMatrix.m;
float *VEXO::ViewPort::gpModelMatrix = gGlobalModelMatrix.m;
float *VEXO::ViewPort::gpModelViewMatrix = gGlobalModelViewMatrix.m;
float *VEXO::ViewPort::gpViewProjectionMatrix = gGlobalViewProjectionMatrix.m;
float *VEXO::ViewPort::gpModelViewProjectionMatrix = gGlobalModelViewProjectionMatrix.m;

namespace {
// Objects link to the matrices themselves (their render methods copy them
// by address), so the symbols name the storage.
struct Published {
    const char *name;
    GlobalMatrix *matrix;
};
// Registration and removal both walk this table, so a matrix added here is covered by both.
const Published PUBLISHED[6] = {
    {"VEXO::ViewPort::gpProjectionMatrix", &gGlobalProjectionMatrix},
    {"VEXO::ViewPort::gpViewMatrix", &gGlobalViewMatrix},
    {"VEXO::ViewPort::gpModelMatrix", &gGlobalModelMatrix},
    {"VEXO::ViewPort::gpModelViewMatrix", &gGlobalModelViewMatrix},
    {"VEXO::ViewPort::gpViewProjectionMatrix", &gGlobalViewProjectionMatrix},
    {"VEXO::ViewPort::gpModelViewProjectionMatrix", &gGlobalModelViewProjectionMatrix},
};
}  // namespace

// Registers the address and byte size of each matrix under its name; objects that refer to these
// names need this done before they link.
void VEXO::SymbolInit() {
    for (const Published &p : PUBLISHED) DynamicLoader::RegisterVar(p.name, p.matrix->m, sizeof p.matrix->m);
}

// Removes by name alone, so the names must be the ones SymbolInit used.
void VEXO::SymbolShutdown() {
    for (const Published &p : PUBLISHED) DynamicLoader::UnRegisterVar(p.name);
}
