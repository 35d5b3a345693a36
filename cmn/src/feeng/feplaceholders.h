// PLACEHOLDERS for the parts of the front-end engine and its font driver
// that the language layer calls, standing in until the front-end engine is
// built.  FESUB_VZCHAR_atol is complete.
#pragma once
#include <cstdint>

// Whether the engine runs inside a match (the pause menus); a flag here.
int32_t FEENGINE_isIngame();
void FEENGINE_setIngame(int32_t flag);

// The front-end font driver: always active; colours and fonts load nothing
// yet.
int32_t FER_getFontDriverStatus();
void FER_setFontColours();
void FER_loadFonts(int32_t language);

// The integer value of a 16-bit text: an optional minus sign, then "0b",
// "0o" or "0x" (either case) for base 2, 8 or 16, else decimal digits; it
// stops at the first character that is not a digit of the base.
int32_t FESUB_VZCHAR_atol(const uint16_t *text);
