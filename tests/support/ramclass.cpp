/*
 * Replaces memory class 0 with a new one spanning console RAM.
 */
#include "tests/support/ramclass.h"

#include <cstdlib>

#include "core/mem.h"
#include "platform/memory/eemap.h"

void TESTRAM_init() {
    if (memclass[0]) {
        // Fetched before the class is removed, for freeing afterwards.
        void *heap = memclass[0]->heapbase;
        MEMCLASS_remove(0);
        free(heap);
    }
    MEM_initadr(EEMAP_ptr(EEMAP_ramBase()), static_cast<int32_t>(EEMAP_ramEnd() - EEMAP_ramBase()));
}
