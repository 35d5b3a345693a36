// Text rendered into textures: lines of 16-bit text rasterised with
// FreeType 2 into the middle of a texture page, for the texts of the 3D
// scene (names and numbers on shirts, texts on the pitch).  The caller
// shrinks the font until the string fits the page before rendering.
//
// All FreeType memory and the font records come from the memory class
// "FREETYPE" (409,600 bytes) made by SGRFONT_init.
#pragma once
#include <cstdint>

struct SGR_Texture;
struct SGR_FontMemory;

enum { SGRFONT_CLASSBYTES = 409600, SGRFONT_MAXGLYPHS = 512 };

struct SGR_Font {
    void *library;  // FT_Library
    void *face;     // FT_Face
    SGR_FontMemory *memory;  // the library's allocator record
};

extern int32_t gFreeTypeClassID;

// Make and remove the "FREETYPE" memory class (recorded as "SGRFONT_init"
// and "SGRFONT_purge").
void SGRFONT_init();
void SGRFONT_purge();
// A font over a font file image the caller keeps while the font lives, at
// 16 points and 300 dots per inch; null (with a warning) when FreeType does
// not take the image.
SGR_Font *SGRFONT_load(const void *data, int32_t size);
void SGRFONT_setFontHeight(SGR_Font *font, int32_t points);
void SGRFONT_release(SGR_Font *font);
// Width and height in pixels of the placed string (0 and 0 for an empty
// one); either pointer may be null.
void SGRFONT_getStringMetrics(SGR_Font *font, const char16_t *text, int32_t *width, int32_t *height);
// Clears the page image and renders the string centred into it, glyph
// pixels clipped to the page, then builds the page's mipmap levels.  Pixel
// types 1 (4-bit coverage ORed), 2 (8-bit coverage added, saturating) and
// 109 (coverage added to the alpha nibble, saturating); other types get
// nothing drawn.  Colour 0xAARRGGBB is the clear colour of type 109.
void SGRFONT_renderIntoTexture(SGR_Texture *texture, SGR_Font *font, const char16_t *text, uint32_t colour);
