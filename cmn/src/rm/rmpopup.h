// The pop-up picture archive.
#pragma once
#include <cstdint>

void RMPOPUP_loadBigFile();
void RMPOPUP_initTextures();
void RMPOPUP_purgeBigFile();
