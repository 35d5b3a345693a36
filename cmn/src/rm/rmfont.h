// The render layer's font slots.
#pragma once
#include <cstdint>

void RMFONT_init();
void RMFONT_purge();
void RMFONT_removeAllFonts();
// Selects a font slot; an empty slot selects the built-in font.
void RMFONT_setFont(int32_t slot);
// 8-bit and 16-bit text in the current font; colours are 32-bit words.
void RMFONT_drawTextA(int32_t x, int32_t y, uint32_t colour, const char *text);
void RMFONT_drawTextW(int32_t x, int32_t y, uint32_t colour, const uint16_t *text);
