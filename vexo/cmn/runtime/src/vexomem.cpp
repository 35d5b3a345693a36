/*
 * Sends allocation through two replaceable hooks that start as a 16-byte aligned default pair, and
 * ends the program with a message when memory runs out.
 */
#include "vexo/include/cmn/vexo/vexomem.h"

#include <cstdlib>

#include "core/kova.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/print.h"

namespace {
// 16-byte aligned blocks (DMA list buffers and matrices need it); the tag is
// ignored.
void *vexo_alloc(unsigned int size, const char *tag) {
    // aligned_alloc expects a multiple of the alignment, so 20 bytes become 32.
    void *block = std::aligned_alloc(16, (static_cast<size_t>(size) + 15u) & ~size_t{15});
    if (!block) VEXOInternal::OutOfMemory("vexo_alloc", size, tag);
    return block;
}
// The size is ignored.
void vexo_free(void *block, unsigned int) { std::free(block); }
}  // namespace

namespace VEXOInternal {
MallocHook VEXOMalloc = vexo_alloc;
FreeHook VEXOFree = vexo_free;

void OutOfMemory(const char *what, unsigned int size, const char *tag) {
    VEXO::PrintMessage(0, "%s: out of memory allocating %u bytes for '%s'\n", what, size, tag ? tag : "");
    KOVA_abortmessage("%s: out of memory allocating %u bytes for '%s'", what, size, tag ? tag : "");
}

void *Allocate(unsigned int size, const char *tag) {
    void *block = VEXOMalloc(size, tag);
    // A replacement hook may return null without reporting it, so the result is tested here too.
    if (!block) OutOfMemory("VEXOMalloc", size, tag);
    return block;
}
}  // namespace VEXOInternal

void VEXO::Device::SetNewOverride(VEXOInternal::MallocHook hook) { VEXOInternal::VEXOMalloc = hook; }
// The default release calls std::free, so a replacement allocator needs its matching release hook
// installed as well.
void VEXO::Device::SetDeleteOverride(VEXOInternal::FreeHook hook) { VEXOInternal::VEXOFree = hook; }
