// Placeholder graphics device: see device.h.
#include "vexo/include/cmn/vexo/device.h"

#include "vexo/include/cmn/vexo/dynamicloader.h"

// The program's call log, when one is linked in (the game and its tests).
void CALLLOG_add(const char *format, ...) __attribute__((weak, format(printf, 1, 2)));

namespace {
using VEXO::DynamicLoader;

const char *MATRICES[6] = {
    "VEXO::ViewPort::gpProjectionMatrix",     "VEXO::ViewPort::gpViewMatrix",
    "VEXO::ViewPort::gpModelMatrix",          "VEXO::ViewPort::gpModelViewMatrix",
    "VEXO::ViewPort::gpViewProjectionMatrix", "VEXO::ViewPort::gpModelViewProjectionMatrix",
};
float matrixStorage[6][16];
float *matrixPointers[6] = {matrixStorage[0], matrixStorage[1], matrixStorage[2],
                            matrixStorage[3], matrixStorage[4], matrixStorage[5]};

enum { PLACEHOLDERBYTES = 16 };

const char TAR[] = "VEXO::TAR";
const char MODEL[] = "Model";
const char GEOPRIMSTATE[] = "VEXO::GeoPrimState";

template <const char *Type>
void construct(void *object, DynamicLoader &loader) {
    if (CALLLOG_add) CALLLOG_add("VEXO ctor %s %p %p", Type, object, static_cast<void *>(&loader));
}
template <const char *Type>
void destroy(void *object) {
    if (CALLLOG_add) CALLLOG_add("VEXO dtor %s %p", Type, object);
}
template <const char *Type>
void *allocate(const char *properties, DynamicLoader &, int &count, bool &needsDestroy) {
    count = 1;
    needsDestroy = true;
    if (CALLLOG_add) CALLLOG_add("VEXO alloc %s '%s' count %d destroy %d", Type, properties, count, needsDestroy);
    return VEXOInternal::VEXOMalloc(PLACEHOLDERBYTES, "VEXO placeholder object");
}
template <const char *Type>
void release(void *object, int count) {
    if (CALLLOG_add) CALLLOG_add("VEXO free %s %p %d", Type, object, count);
    VEXOInternal::VEXOFree(object, PLACEHOLDERBYTES);
}
}  // namespace

void VEXO::Device::Init() {
    DynamicLoader::gConsPool.AddType(TAR, construct<TAR>, destroy<TAR>);
    DynamicLoader::gConsPool.AddType(MODEL, construct<MODEL>, destroy<MODEL>);
    DynamicLoader::gRuntimeAllocConsPool.AddType(GEOPRIMSTATE, allocate<GEOPRIMSTATE>, release<GEOPRIMSTATE>);
    DynamicLoader::gRuntimeAllocConsPool.AddType(TAR, allocate<TAR>, release<TAR>);
}

void VEXO::Device::Shutdown() {
    DynamicLoader::gConsPool.RemoveType(TAR);
    DynamicLoader::gConsPool.RemoveType(MODEL);
    DynamicLoader::gRuntimeAllocConsPool.RemoveType(GEOPRIMSTATE);
    DynamicLoader::gRuntimeAllocConsPool.RemoveType(TAR);
}

void VEXO::SymbolInit() {
    for (int i = 0; i < 6; ++i) DynamicLoader::RegisterVar(MATRICES[i], &matrixPointers[i]);
}

void VEXO::SymbolShutdown() {
    for (const char *name : MATRICES) DynamicLoader::UnRegisterVar(name);
}
