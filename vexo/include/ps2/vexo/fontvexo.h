// The graphics library's font driver and its display-list extension.
//
// Each font's glyph picture becomes a texture object (VEXO::TAR); a run of
// text becomes one packet of textured sprites, one per glyph, sent to the GS
// as DIRECT data in the current drawing list.  Coordinates are GS units of
// 1/16 pixel (and 1/16 texel) from the current render context's drawing
// offsets.  Besides immediate drawing a text can be built once into caller
// memory (FONTVEXO_getsize bytes, on a 16-byte boundary) and replayed at any
// position with one DMA call into it.
#pragma once
#include <cstdint>

#include "core/font.h"

extern FONTDRIVER FONTVEXOdriver;
extern FONTDRIVEREXT FONTVEXOdriverext;

// Driver hooks.  One packet per text run, open from startdraw to enddraw;
// nothing else may be appended to the drawing list in between.  Without a
// drawing list (no device) nothing is drawn.
void FONTVEXO_draw(FONT *font, const FONTCHAR *glyph, float x, float y);
void FONTVEXO_startdraw(FONT *font);
void FONTVEXO_enddraw(FONT *font);
// Makes the font's texture object over its glyph picture and keeps it in the
// font's driver slot; returns it.
void *FONTVEXO_createfont(FONT *font);
// Deletes it and clears the slot (a warning when the slot is empty).
void FONTVEXO_destroyfont(FONT *font);

// Extension hooks.
// Appends the sprites of count glyphs to the open packet; nothing for
// count below 1.
void FONTVEXO_drawarray(FONT *font, FONTCHARBUF *buffer, int32_t count);
// Bytes a built text of count glyphs needs: 64 x count + 176.
int32_t FONTVEXO_getsize(int32_t count);
// Writes a replayable text of count glyphs into the cache.  With first 0 the
// glyphs are added behind those the cache already holds for the same font
// (a text laid out in several batches), which must fit the size the whole
// text was given.
void FONTVEXO_build(FONT *font, FONTCHARBUF *buffer, int32_t count, void *cache, int32_t first);
// Draws a built text with its origin at (x, y).
void FONTVEXO_drawcached(void *cache, float x, float y);
// Do nothing; 0.
int32_t FONTVEXO_setstate(void *cache, int32_t state, int32_t value);
int32_t FONTVEXO_setstatef(void *cache, int32_t state, float value);

namespace VEXOInternal {
class DMAAccumulator;
}

namespace VEXO {
// The driver's state between startdraw and enddraw.
class VEXOFont {
public:
    static uint64_t **pVif;                     // where the drawing list's write pointer lives
    static VEXOInternal::DMAAccumulator *pDMA;  // the open packet (made on first use)
    static int32_t a1;                          // 64-bit word holding the DIRECT code
    static int32_t a2;                          // last 64-bit word written
    static int32_t b1;                          // the GIF tag's first word
    static int32_t originx, originy;            // drawing offsets, 1/16 pixel
    static int32_t UOffset, VOffset;            // the font's texel offsets x 16
    static uint32_t ZDepth;
    static uint64_t prevZBUF;                   // ZBUF_1 before the run
    static bool open;

    // The four A+D writes (eight 64-bit words) of a glyph's sprite.
    static void GlyphSprite(uint64_t *out, const FONTCHAR &g, float x, float y, float sx, float sy);
    // The RGBAQ value of a font colour: each channel halved (the GS's unit
    // is 0x80), Q = 1.0.
    static uint64_t HalvedColour(uint32_t colour);
};
}  // namespace VEXO
