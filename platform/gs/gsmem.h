// The graphics synthesizer's local memory: 4 MB in 512 pages of 8 KB, each
// of 32 blocks of 256 bytes, each of 4 columns of 64 bytes, and the address
// functions of the pixel-storage modes, which place a pixel (x, y) of a
// buffer (base block, width in 64-pixel units) by the hardware's page, block
// and column arrangement.  Formats alias: the same bytes may be written in
// one mode and read in another (platform/gs/README.md, "GS local memory",
// has the tables).
#pragma once
#include <cstdint>

// Pixel-storage modes (the PSM fields of the registers).
enum : uint32_t {
    GSMEM_PSMCT32 = 0x00,
    GSMEM_PSMCT24 = 0x01,
    GSMEM_PSMCT16 = 0x02,
    GSMEM_PSMCT16S = 0x0A,
    GSMEM_PSMT8 = 0x13,
    GSMEM_PSMT4 = 0x14,
    GSMEM_PSMT8H = 0x1B,
    GSMEM_PSMT4HL = 0x24,
    GSMEM_PSMT4HH = 0x2C,
    GSMEM_PSMZ32 = 0x30,
    GSMEM_PSMZ24 = 0x31,
    GSMEM_PSMZ16 = 0x32,
    GSMEM_PSMZ16S = 0x3A,
};

constexpr uint32_t GSMEM_BYTES = 4u << 20;
constexpr uint32_t GSMEM_PAGES = 512;
constexpr uint32_t GSMEM_PAGEBYTES = 8192;
constexpr uint32_t GSMEM_BLOCKS = 16384;
constexpr uint32_t GSMEM_BLOCKBYTES = 256;

// 1 for the modes above.
int32_t GSMEM_valid(uint32_t psm);
// Bits a pixel occupies in memory: 32 (also PSMCT24, PSMZ24, PSMT8H and the
// 4-bit high modes, which live inside 32-bit pixels), 16, 8 or 4.
int32_t GSMEM_storagebits(uint32_t psm);
// Bits a pixel carries in a transfer: 32, 24, 16, 8 or 4; 0 for no mode.
int32_t GSMEM_transferbits(uint32_t psm);
// Page and block sizes of a mode in pixels (PSMT8H and the 4-bit high modes
// have the 32-bit sizes).
int32_t GSMEM_pagewidth(uint32_t psm);
int32_t GSMEM_pageheight(uint32_t psm);
int32_t GSMEM_blockwidth(uint32_t psm);
int32_t GSMEM_blockheight(uint32_t psm);

// Address of pixel (x, y): a byte offset from the start of local memory, a
// nibble offset for PSMT4.  The 32-bit-based modes give the offset of the
// pixel's 32-bit word.  Not checked against the memory's size (the caller
// checks): base + pages may reach past the end.  x and y are 11-bit values
// (0 to 2047); the width is in 64-pixel units (the 8- and 4-bit modes use
// whole pairs of them, a page being 128 pixels wide).
uint32_t GSMEM_address(uint32_t psm, uint32_t base, uint32_t width, uint32_t x, uint32_t y);
// The arrangement of one page of mode psm: the offset of pixel (x, y)
// inside its page (bytes; nibbles for PSMT4) at [(y << s) | x], s being
// log2 of the page's width; null for no mode.  GSMEM_address(psm, base,
// width, x, y) is the page's first byte (nibble) plus that offset.
const uint16_t *GSMEM_pagetable(uint32_t psm);
// 1 when every pixel of the rectangle lies inside local memory.
int32_t GSMEM_rectfits(uint32_t psm, uint32_t base, uint32_t width, uint32_t x, uint32_t y, uint32_t w,
                       uint32_t h);

// The pixel's value in its mode (24-bit modes the low 24 bits, PSMT8H byte
// 3, PSMT4HL bits 24-27, PSMT4HH bits 28-31); 0 outside memory.
uint32_t GSMEM_read(uint32_t psm, uint32_t base, uint32_t width, uint32_t x, uint32_t y);
// Writes the pixel's bits of value, keeping the other bits of the word;
// nothing outside memory.
void GSMEM_write(uint32_t psm, uint32_t base, uint32_t width, uint32_t x, uint32_t y, uint32_t value);

// The memory itself (GSMEM_BYTES bytes, little-endian words), to read.
const uint8_t *GSMEM_bytes();
// The memory to write through as it likes: every page counts as written.
uint8_t *GSMEM_writable();
// The memory for the pixel stage, whose writes the rasteriser has marked
// (GSMEM_touch) for the pages each primitive may reach before it queues it.
uint8_t *GSMEM_drawbytes();
void GSMEM_clear();

// Write generations.  Every page carries the number of the last write
// that may have reached it, taken from one counter that only grows;
// every writer of memory marks what it writes (the functions here do,
// and so does the rasteriser for what its primitives draw).  A reader
// that took GSMEM_seal() after looking at some bytes knows they are
// unchanged while GSMEM_untouched says so for their pages.
// Bytes [lo, hi) are about to be written: the watch hook runs first
// when they meet the watched bytes, then their pages are marked.
void GSMEM_touch(uint32_t lo, uint32_t hi);
// GSMEM_touch without the watch hook, for bytes that may be written only
// after whatever a watch guards (the rasteriser's queue grown past them).
void GSMEM_mark(uint32_t lo, uint32_t hi);
// 1 while a watch hook is set.
int32_t GSMEM_watching();
// The number of the last write so far (every later one is greater).
uint64_t GSMEM_seal();
// 1 when no page meeting bytes [lo, hi) was written after seal `since`.
int32_t GSMEM_untouched(uint32_t lo, uint32_t hi, uint64_t since);
// The hook GSMEM_touch calls once (cleared first) before a write meets
// bytes [lo, hi); a null hook watches nothing.  One watch at a time.
void GSMEM_watch(uint32_t lo, uint32_t hi, void (*before)());

// Drawing the rasteriser has queued and not yet done (raster.cpp draws
// primitives in batches): GSMEM_defer registers the function that
// finishes it, and GSMEM_settle calls that function once (the
// registration is cleared first).  GSMEM_bytes, GSMEM_read, GSMEM_write
// and GSMEM_clear settle before they touch memory, so every reader sees
// each primitive drawn before anything that came after it.
void GSMEM_defer(void (*finish)());
void GSMEM_settle();
// Brackets (1, then 0) the drawing of queued primitives on the calling
// thread, which may be one of several drawing at once: inside it
// GSMEM_settle does nothing (what is drawn was settled before it was
// queued).
void GSMEM_drawing(int32_t on);
// GSMEM_read without settling, for a reader that has made sure queued
// drawing does not write the pixel.
uint32_t GSMEM_readbeside(uint32_t psm, uint32_t base, uint32_t width, uint32_t x, uint32_t y);
// The memory without settling, for a reader that has made sure queued
// drawing writes none of the bytes it reads (GSRASTER_touches): band
// threads may be writing others meanwhile.
const uint8_t *GSMEM_bytesbeside();
// GSMEM_write without settling, for a writer that has made sure queued
// drawing does not touch the pixel.
void GSMEM_writebeside(uint32_t psm, uint32_t base, uint32_t width, uint32_t x, uint32_t y, uint32_t value);
// n pixels of row y from x on (x + n at most 2048), packed as a transfer
// carries them (GSMEM_transferbits each, little-endian; 4-bit pixels low
// nibble first), written as GSMEM_writebeside writes each: without
// settling, nothing outside memory.
void GSMEM_writerow(uint32_t psm, uint32_t base, uint32_t width, uint32_t x, uint32_t y, uint32_t n,
                    const uint8_t *packed);
// GSMEM_writerow of PSMT4 rows y to y + 3 (y a multiple of 4) of n pixels
// from x each (x and n multiples of 8, x + n at most 2048), their pixels
// one row after another in packed: each byte of memory, which holds a
// pixel of row y (or y + 1) and one of row y + 2 (y + 3), written once.
void GSMEM_writerows4(uint32_t base, uint32_t width, uint32_t x, uint32_t y, uint32_t n, const uint8_t *packed);
