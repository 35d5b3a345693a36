#include "vexo/include/cmn/vexo/vexomem.h"

#include <cstdlib>

#include "vexo/include/cmn/vexo/device.h"

namespace {
void *vexo_alloc(unsigned int size, const char *) { return malloc(size); }
void vexo_free(void *block, unsigned int) { free(block); }
}  // namespace

namespace VEXOInternal {
MallocHook VEXOMalloc = vexo_alloc;
FreeHook VEXOFree = vexo_free;
}  // namespace VEXOInternal

void VEXO::Device::SetNewOverride(VEXOInternal::MallocHook hook) { VEXOInternal::VEXOMalloc = hook; }
void VEXO::Device::SetDeleteOverride(VEXOInternal::FreeHook hook) { VEXOInternal::VEXOFree = hook; }
