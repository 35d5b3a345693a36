// Inside the texture pages (sgr_tex.cpp, sgr_texpage.cpp): pool placement,
// page images and records.
#pragma once
#include <cstdint>

struct SHAPE;
struct SGR_Texture;

// The four characters of a page or name id, most significant first.
struct PageName {
    char text[5];
    explicit PageName(uint32_t id);
};

// Bits a pixel of the type takes in a page (0: a type pages do not hold).
int32_t sgrtex_typeBits(int32_t type);
void sgrtex_createPool();
void sgrtex_freePool();
// Room for bytes in the pool, placed so that the pixels after a 16-byte
// header start on a 128-byte boundary; null (with a message) when full.
uint8_t *sgrtex_poolPlace(int32_t bytes);
// Extra mipmap levels of a page: down to 8 pixels on the shorter side.
int32_t sgrtex_mipLevelsFor(int32_t width, int32_t height);
// A blank, zero-filled page image in the pool; null (with a message) for a
// type without bits or a full pool.
SHAPE *sgrtex_createShape(int32_t width, int32_t height, int32_t type, int32_t mipmap);
// A copy of the image and its attached records in the pool.
SHAPE *sgrtex_cloneShape(const SHAPE *image);
// Copies the sub-image into the page at the place in its header, cut to
// the page; a sub-image of another pixel size is not drawn (warning).
void sgrtex_composite(SHAPE *page, const SHAPE *sub);
// The sub-image's palette into the page's, as 32-bit entries.
void sgrtex_copyPalette(SHAPE *page, const SHAPE *sub);
// A cleared record from the page table (in use, no image); null with a
// message when all are taken.
SGR_Texture *sgrtex_newRecord();
void sgrtex_freeRecord(SGR_Texture *t);
