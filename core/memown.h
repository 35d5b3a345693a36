// Whether a pointer is the start of an allocated block of the heap.
#pragma once
#include <cstdint>

// The size of the block whose payload starts at p, or 0 when p is not the
// start of an allocated block (a pointer into another block, such as a
// member of a loaded archive).
int32_t MEM_ownsize(const void *p);
