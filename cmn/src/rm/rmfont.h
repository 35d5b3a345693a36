// The render layer's font slots.
#pragma once
#include <cstdint>

void RMFONT_init();
void RMFONT_purge();
void RMFONT_removeAllFonts();
