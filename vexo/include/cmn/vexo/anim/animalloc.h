// Class allocation operators of an animation class: heap forms go through
// the library's allocation hooks with the class's tags ("<name> new",
// "<name> new[]"), placement forms (the pool factory's) free nothing.
#pragma once
#include <cstddef>

#include "vexo/include/cmn/vexo/vexomem.h"

#define VEXOANIM_CLASS_ALLOCATORS(NAME)                                                                           \
    static void *operator new(size_t size) { return VEXOInternal::VEXOMalloc(size, NAME " new"); }                \
    static void *operator new[](size_t size) { return VEXOInternal::VEXOMalloc(size, NAME " new[]"); }            \
    static void *operator new(size_t size, const char *tag) { return VEXOInternal::VEXOMalloc(size, tag); }       \
    static void *operator new[](size_t size, const char *tag) { return VEXOInternal::VEXOMalloc(size, tag); }     \
    static void *operator new(size_t, void *at) { return at; }                                                    \
    static void operator delete(void *p, size_t size) { VEXOInternal::VEXOFree(p, static_cast<unsigned>(size)); } \
    static void operator delete[](void *p, size_t size) { VEXOInternal::VEXOFree(p, static_cast<unsigned>(size)); } \
    static void operator delete(void *, void *) {}
