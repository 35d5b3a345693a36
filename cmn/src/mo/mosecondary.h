// Secondary animation (faces and hands) and the graphics library's
// animation module.
#pragma once
#include <cstdint>

void MOSECONDARY_init();
void MOSECONDARY_initData(void *image);
void MOX_sysInitVEXO();
// Resets every face and hand instance.
void MOSECONDARY_resetAll(int32_t full);
