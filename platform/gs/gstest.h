// Test access to GS local memory: pixels of any storage mode at (base block,
// width in 64-pixel units, x, y), and a rectangle as RGBA8 bytes.
#pragma once
#include <cstdint>

uint32_t GSTEST_readpixel(uint32_t psm, uint32_t base, uint32_t width, uint32_t x, uint32_t y);
void GSTEST_writepixel(uint32_t psm, uint32_t base, uint32_t width, uint32_t x, uint32_t y, uint32_t value);
// w x h pixels from (x, y) into out (4 bytes each, R G B A, row by row):
// 32-bit pixels as they are (24-bit ones with A 0x80), 16-bit ones expanded
// from 5 bits with A 0x80 when bit 15 is set, indexed and depth pixels as
// grey levels of their low byte with A 0x80.
void GSTEST_dumprgba8(uint32_t psm, uint32_t base, uint32_t width, uint32_t x, uint32_t y, uint32_t w,
                      uint32_t h, uint8_t *out);
