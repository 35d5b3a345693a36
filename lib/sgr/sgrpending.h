// PLACEHOLDER: render-layer calls the render modules use that the render
// layer does not offer yet.  Each records its call in the shared call log
// (cmn/src/arch/calllog.h) so tests read back what was asked; nothing is
// done.  The render layer's own versions replace these.
#pragma once
#include <cstdint>

// Recorded as "SGRD_printMetrics(n)".
void SGRD_printMetrics(int32_t level);

// Draw-array settings the goal nets use.  Recorded as
// "SGRDA_setMatrix(<m0>,<m10>,<m14>)" (the matrix's x and z scale and its z
// translation), "SGRDA_setAlphaCompareValue(value)" and
// "SGREXT_setDAKValue(k)" (k's low 12 bits).
struct MATRIX4;
void SGRDA_setMatrix(SGRDA_Obj *object, const MATRIX4 *matrix);
void SGRDA_setAlphaCompareValue(SGRDA_Obj *object, int32_t value);
void SGREXT_setDAKValue(SGRDA_Obj *object, int32_t k);
