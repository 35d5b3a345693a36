// Stands in for the font slots until rendering is built: records its calls in the call log;
// results are scripted by tests (CALLLOG_setResult) where a function has one.
#include "cmn/src/rm/rmfont.h"

#include "cmn/src/arch/calllog.h"

void RMFONT_init() {
    CALLLOG_add("RMFONT_init");
}

void RMFONT_purge() {
    CALLLOG_add("RMFONT_purge");
}

void RMFONT_removeAllFonts() {
    CALLLOG_add("RMFONT_removeAllFonts");
}

void RMFONT_setFont(int32_t slot) { CALLLOG_add("RMFONT_setFont(%d)", static_cast<int>(slot)); }

void RMFONT_drawTextA(int32_t x, int32_t y, uint32_t colour, const char *text) {
    CALLLOG_add("RMFONT_drawTextA(%d,%d,%08X,%s)", static_cast<int>(x), static_cast<int>(y),
                static_cast<unsigned>(colour), text ? text : "");
}

// Records the text's characters below 128 as they are, others as '?'.
void RMFONT_drawTextW(int32_t x, int32_t y, uint32_t colour, const uint16_t *text) {
    char narrow[CALLLOG_NAMEBYTES] = {};
    for (int32_t i = 0; text && text[i] && i < CALLLOG_NAMEBYTES - 1; ++i)
        narrow[i] = text[i] < 128 ? static_cast<char>(text[i]) : '?';
    CALLLOG_add("RMFONT_drawTextW(%d,%d,%08X,%s)", static_cast<int>(x), static_cast<int>(y),
                static_cast<unsigned>(colour), narrow);
}
