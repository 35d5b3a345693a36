// The library's allocation hooks: every block of the graphics and animation
// libraries is allocated through VEXOMalloc with a tag naming its owner and
// released through VEXOFree with the size it was allocated with.  Both call
// the C heap until VEXO::Device::SetNewOverride/SetDeleteOverride install
// others.  The default allocation returns 16-byte aligned blocks and stops
// the program with a message when the heap is exhausted; it never returns
// null.
#pragma once
#include <cstddef>

namespace VEXOInternal {
typedef void *(*MallocHook)(unsigned int size, const char *tag);
typedef void (*FreeHook)(void *block, unsigned int size);

extern MallocHook VEXOMalloc;
extern FreeHook VEXOFree;

// VEXOMalloc, stopping the program with a message naming the tag and size
// when the installed hook returns null, so library code never sees null.
void *Allocate(unsigned int size, const char *tag);
// Stops the program: "<what>: out of memory allocating <size> bytes for
// '<tag>'".  Shared by the default hook and Allocate.
void OutOfMemory(const char *what, unsigned int size, const char *tag);
}  // namespace VEXOInternal

// Class-level allocation through the hooks: `new T` allocates sizeof(T) with
// the class's tag, `new (tag) T` with a caller's tag, and `delete p` returns
// sizeof(T) bytes, the size the block was allocated with.
#define VEXO_HOOK_ALLOCATED(TAG)                                                                                   \
    static void *operator new(std::size_t size) {                                                                  \
        return VEXOInternal::Allocate(static_cast<unsigned int>(size), TAG);                                       \
    }                                                                                                              \
    static void *operator new(std::size_t size, const char *tag) {                                                 \
        return VEXOInternal::Allocate(static_cast<unsigned int>(size), tag);                                       \
    }                                                                                                              \
    static void operator delete(void *block, std::size_t size) {                                                   \
        if (block) VEXOInternal::VEXOFree(block, static_cast<unsigned int>(size));                                 \
    }
