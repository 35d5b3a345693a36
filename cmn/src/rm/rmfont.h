// The render layer's font slots.
#pragma once
#include <cstdint>

struct FONT;

void RMFONT_init();
void RMFONT_purge();
void RMFONT_removeAllFonts();
// Selects a font slot; an empty slot selects the built-in font.
void RMFONT_setFont(int32_t slot);
// 8-bit and 16-bit text in the current font; colours are 32-bit words.
void RMFONT_drawTextA(int32_t x, int32_t y, uint32_t colour, const char *text);
void RMFONT_drawTextW(int32_t x, int32_t y, uint32_t colour, const uint16_t *text);

// Slots 0 to 3.  RMFONT_loadFont loads a ".sfn" font into a slot (a slot that
// already holds the same path keeps its font) or, with a null path, gives it
// the built-in font; either way the slot is marked in use.  Records
// "RMFONT_loadFont(path,slot)" for a new font.  Slots outside 0..3 are
// ignored.
enum { RMFONT_SLOTS = 4 };
void RMFONT_loadFont(const char *path, int32_t slot);
void RMFONT_markFontsUnused();
// Removes the fonts of the slots not marked in use since the last mark.
void RMFONT_removeUnusedFonts();
int32_t RMFONT_isFontLoaded(int32_t slot);
// The font of a loaded slot: the font of its file (loaded and checked with
// FONT_validate), or the built-in font for a slot without a file or whose
// file is missing or damaged; null for a slot without a font.
FONT *RMFONT_getFontHandle(int32_t slot);
// Records "RMFONT_setColour(slot,word)".
void RMFONT_setColour(int32_t slot, uint32_t colour);
