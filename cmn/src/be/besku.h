// The platform's match hooks: loading text and load bar.
#pragma once
#include <cstdint>

void BESKU_drawLoadingText();
void BESKU_drawLoadBar(float fraction);
void BESKU_fadeToBlack(int32_t frames);
void BESKU_clearWindow();
