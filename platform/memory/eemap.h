// Stand-in for the console's address map.
//
// Before any constructor runs, main memory is mapped at its console addresses
// from the end of the program to the end of the console's 32 MB (64 MB in a
// sanitizer build, whose program is larger), together with the 16 KB
// scratchpad, so that every heap block, DMA address and asset pointer of the
// program is a console address that fits in 32 bits.  A forked process gets
// a copy of main memory of its own, as it does of the rest of its memory.
#pragma once
#include <cstdint>

// First console address of main memory past the program (64-byte aligned).
uint32_t EEMAP_ramBase();
// One past the last byte of main memory.
uint32_t EEMAP_ramEnd();
// Base of the scratchpad (0x70000000, 16 KB).
void *EEMAP_scratchpad();

constexpr uint32_t EEMAP_SCRATCHPAD_BASE = 0x70000000u;
constexpr uint32_t EEMAP_SCRATCHPAD_SIZE = 0x4000u;

// The console's uncached (0x20000000) and uncached-accelerated (0x30000000)
// views of main memory.  The host has no data cache, so both views see the
// same bytes; where the views cannot be mapped (they collide with the address
// sanitizer's shadow) the cached address itself is returned.  Code that forms
// an uncached address goes through these, never by OR-ing the bits itself.
void *EEMAP_uncached(const void *p);
void *EEMAP_uncachedAccel(const void *p);
// The cached address behind any of the three views.
void *EEMAP_cached(const void *p);

// 1 when [address, address + size) lies in mapped console memory.
int EEMAP_isMapped(uint32_t address, uint32_t size);

// Console address of a host pointer, and back.  On this 32-bit host they are
// the same number; the helpers keep the conversions visible and checked.
inline uint32_t EEMAP_addr(const void *p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }
inline void *EEMAP_ptr(uint32_t a) { return reinterpret_cast<void *>(static_cast<uintptr_t>(a)); }
