// The library's allocation hooks: every block of the graphics and animation
// libraries is allocated through VEXOMalloc with a tag naming its owner and
// released through VEXOFree with the size it was allocated with.  Both call
// the C heap until VEXO::Device installs others.
#pragma once

namespace VEXOInternal {
typedef void *(*MallocHook)(unsigned int size, const char *tag);
typedef void (*FreeHook)(void *block, unsigned int size);

extern MallocHook VEXOMalloc;
extern FreeHook VEXOFree;
}  // namespace VEXOInternal
