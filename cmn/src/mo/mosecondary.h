// Secondary animation (faces and hands) and the graphics library's
// animation module.
#pragma once
#include <cstdint>

void MOSECONDARY_init();
void MOSECONDARY_initData(void *image);
void MOX_sysInitVEXO();
// Resets every face and hand instance.
void MOSECONDARY_resetAll(int32_t full);
// Index of a face (face != 0) or hand animation in the secondary bank; -1
// when there is none.
int32_t MOSECONDARY_getAnimationID(const char *name, int32_t face);
