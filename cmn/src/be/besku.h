// The platform's match hooks: loading text and load bar.
#pragma once

void BESKU_drawLoadingText();
void BESKU_drawLoadBar(float fraction);
