// Stand-in for the console C library's heap end and the one large heap
// block start-up takes: the block lies in the mapped console memory, between
// the end of the program and EndOfHeap, which the host's malloc cannot give.
#pragma once
#include <cstdint>

// Bytes kept free below the end of main memory for the main thread's stack.
constexpr uint32_t HEAP_STACKRESERVE = 0x10000u;

// One past the last byte the heap may use: the end of main memory minus the
// stack reserve.
void *EndOfHeap();
// The heap block: size bytes from the start of free main memory
// (EEMAP_ramBase()), or null when size is not positive, the block would
// pass EndOfHeap, the block is already given out, or a failure was injected.
void *HEAP_malloc(int32_t size);
// Gives the block back (other pointers are ignored).
void HEAP_free(void *block);
// The next n calls of HEAP_malloc fail.
void HEAP_failnext(int32_t n);
