// The asset types the device registers with the loader: texture records and
// models are built in place in loaded objects (tar.cpp, model.cpp), and the
// textures and render states an object imports by property text are made on
// demand (runtimealloc.cpp).
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/dynamicloader.h"
#include "vexo/include/cmn/vexo/model.h"
#include "vexo/include/cmn/vexo/runtimealloc.h"
#include "vexo/include/cmn/vexo/tar.h"

namespace {
using VEXO::DynamicLoader;
const char TAR[] = "VEXO::TAR";
const char MODEL[] = "Model";
const char GEOPRIMSTATE[] = "VEXO::GeoPrimState";
}  // namespace

void VEXOInternal::RegisterLoaderTypes() {
    DynamicLoader::gConsPool.AddType(TAR, VEXOInternal::TARConstructor, VEXOInternal::TARDestructor);
    DynamicLoader::gConsPool.AddType(MODEL, VEXOInternal::ModelConstructor, VEXOInternal::ModelDestructor);
    DynamicLoader::gRuntimeAllocConsPool.AddType(GEOPRIMSTATE, VEXOInternal::RuntimeAllocGeoPrimStateConstructor,
                                                 VEXOInternal::RuntimeAllocGeoPrimStateDestructor);
    DynamicLoader::gRuntimeAllocConsPool.AddType(TAR, VEXOInternal::RuntimeAllocTARConstructor,
                                                 VEXOInternal::RuntimeAllocTARDestructor);
}

void VEXOInternal::RemoveLoaderTypes() {
    DynamicLoader::gConsPool.RemoveType(TAR);
    DynamicLoader::gConsPool.RemoveType(MODEL);
    DynamicLoader::gRuntimeAllocConsPool.RemoveType(GEOPRIMSTATE);
    DynamicLoader::gRuntimeAllocConsPool.RemoveType(TAR);
}
