/*
 * Lends one block at a time, starting at EEMAP_ramBase(), and remembers only its address.
 */
#include "platform/memory/heap.h"

#include "platform/memory/eemap.h"

namespace {
void *given = nullptr;
int32_t failures = 0;
}  // namespace

void *EndOfHeap() { return EEMAP_ptr(EEMAP_ramEnd() - HEAP_STACKRESERVE); }

void *HEAP_malloc(int32_t size) {
    // Checked first, so even a call with a bad size uses one up.
    if (failures > 0) {
        failures--;
        return nullptr;
    }
    if (size <= 0 || given) return nullptr;
    uint32_t base = EEMAP_ramBase();
    uint32_t end = EEMAP_addr(EndOfHeap());
    // Testing base >= end first keeps the unsigned end - base from wrapping.
    if (base >= end || static_cast<uint32_t>(size) > end - base) return nullptr;
    given = EEMAP_ptr(base);
    return given;
}

void HEAP_free(void *block) {
    if (block && block == given) given = nullptr;
}

void HEAP_failnext(int32_t n) { failures = n > 0 ? n : 0; }
