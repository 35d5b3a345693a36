// The asset types the device registers with the loader.  Texture records
// in loaded objects are built in place as texture objects (tar.cpp).
//
// Render states made on demand for "RUNTIME_ALLOC::" imports are default
// states (one per import).  PLACEHOLDER: their property texts are not read
// yet, and models and on-demand textures are not built yet.  Their registered
// constructors draw nothing: each records its call in the call log ("VEXO
// ctor <type> <object> <loader>", "VEXO dtor <type> <object>", "VEXO alloc
// <type> '<properties>' count 1 destroy 1", "VEXO free <type> <object>
// <count>") and the allocating ones return a small placeholder block from
// the allocation hook.
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/dynamicloader.h"
#include "vexo/include/cmn/vexo/geoprimstate.h"
#include "vexo/include/cmn/vexo/tar.h"

// The program's call log, when one is linked in (the game and its tests).
void CALLLOG_add(const char *format, ...) __attribute__((weak, format(printf, 1, 2)));

namespace {
using VEXO::DynamicLoader;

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
    return VEXOInternal::Allocate(PLACEHOLDERBYTES, "VEXO placeholder object");
}
template <const char *Type>
void release(void *object, int count) {
    if (CALLLOG_add) CALLLOG_add("VEXO free %s %p %d", Type, object, count);
    VEXOInternal::VEXOFree(object, PLACEHOLDERBYTES);
}

void *allocateState(const char *, DynamicLoader &, int &count, bool &needsDestroy) {
    count = 1;
    needsDestroy = true;
    return new VEXO::GeoPrimState;
}
void releaseState(void *object, int) { delete static_cast<VEXO::GeoPrimState *>(object); }
}  // namespace

void VEXOInternal::RegisterLoaderTypes() {
    DynamicLoader::gConsPool.AddType(TAR, VEXOInternal::TARConstructor, VEXOInternal::TARDestructor);
    DynamicLoader::gConsPool.AddType(MODEL, construct<MODEL>, destroy<MODEL>);
    DynamicLoader::gRuntimeAllocConsPool.AddType(GEOPRIMSTATE, allocateState, releaseState);
    DynamicLoader::gRuntimeAllocConsPool.AddType(TAR, allocate<TAR>, release<TAR>);
}

void VEXOInternal::RemoveLoaderTypes() {
    DynamicLoader::gConsPool.RemoveType(TAR);
    DynamicLoader::gConsPool.RemoveType(MODEL);
    DynamicLoader::gRuntimeAllocConsPool.RemoveType(GEOPRIMSTATE);
    DynamicLoader::gRuntimeAllocConsPool.RemoveType(TAR);
}
