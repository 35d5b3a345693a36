// ".loc" string tables, used in place where they were loaded.
//
// Image layout (little-endian numbers, read byte by byte, so the image
// needs no alignment; offsets from the start of the image):
//   4  u32  offset of the id index (used when flags bit 0 is set)
//   8  u8   flags: bit 0 = strings are looked up through the id index
//   12 u16  number of language blocks
//   14 u16  current language block
//   16 u32  offset of each language block
// A language block: 12 bytes not read, u32 string count at 12, then from 16
// the offset of each string from the start of the block.  The id index: u32
// entry count at 8, then from 16 entries {u16 id, u16 string number} sorted
// by ascending id.  Strings are 16-bit strings ended by 0.
#pragma once
#include <cstdint>

enum {
    LOCALE_CURRENTBLOCK = 0,  // LOCALE_getstate / LOCALE_setstate selectors
    LOCALE_BLOCKCOUNT = 1,
    LOCALE_STRINGCOUNT = 2,
    LOCALE_INDEXED = 3,
};

// The table is the image itself.
void *LOCALE_create(void *image);
// The string of an id (through the index when the file has one, else the id
// is the string number) in the current language block; null when the id is
// not in the index, the number is negative or not below the block's string
// count, or the current block is not below the block count.
const uint16_t *LOCALE_getstr(const void *file, int32_t id);
// 0: current block; 1: number of blocks; 2: strings of the current block (0
// when the current block is out of range); 3: flags bit 0; otherwise 0.
int32_t LOCALE_getstate(const void *file, int32_t what);
// what 0 stores value (16 bits) as the current block; nothing else changes
// anything.
void LOCALE_setstate(void *file, int32_t what, int32_t value);
// 1 when an image of size bytes holds its header, index, blocks and every
// string (2-byte aligned, terminated) inside those bytes, with nothing but
// the header inside the header, else 0.  A header of no block and no index
// is refused when other bytes than zeros follow it.
int32_t LOCALE_validate(const void *image, int32_t size);
