// Stands in for the font slots until rendering is built: records its calls in the call log;
// results are scripted by tests (CALLLOG_setResult) where a function has one.
#include "cmn/src/rm/rmfont.h"

#include "cmn/src/arch/calllog.h"
#include "core/font.h"

#include <cstdio>
#include <cstring>

namespace {

// A slot: loaded (a font file or the built-in font), its path ("" for the
// built-in font) and the in-use mark.
struct FONTSLOT {
    int32_t loaded;
    int32_t used;
    char path[128];
};
FONTSLOT slots[RMFONT_SLOTS];

}  // namespace

void RMFONT_init() {
    CALLLOG_add("RMFONT_init");
}

void RMFONT_purge() {
    CALLLOG_add("RMFONT_purge");
}

void RMFONT_removeAllFonts() {
    CALLLOG_add("RMFONT_removeAllFonts");
    std::memset(slots, 0, sizeof slots);
}

void RMFONT_setFont(int32_t slot) { CALLLOG_add("RMFONT_setFont(%d)", static_cast<int>(slot)); }

void RMFONT_drawTextA(int32_t x, int32_t y, uint32_t colour, const char *text) {
    CALLLOG_add("RMFONT_drawTextA(%d,%d,%08X,%s)", static_cast<int>(x), static_cast<int>(y),
                static_cast<unsigned>(colour), text ? text : "");
    // Laid out in the built-in font, so that the text goes through the layout.
    if (FONTstand && text) FONT_drawtexta(FONTstand, text, static_cast<float>(x), static_cast<float>(y));
}

// Records the text's characters below 128 as they are, others as '?'.
void RMFONT_drawTextW(int32_t x, int32_t y, uint32_t colour, const uint16_t *text) {
    char narrow[CALLLOG_NAMEBYTES] = {};
    for (int32_t i = 0; text && text[i] && i < CALLLOG_NAMEBYTES - 1; ++i)
        narrow[i] = text[i] < 128 ? static_cast<char>(text[i]) : '?';
    CALLLOG_add("RMFONT_drawTextW(%d,%d,%08X,%s)", static_cast<int>(x), static_cast<int>(y),
                static_cast<unsigned>(colour), narrow);
    if (FONTstand && text) FONT_drawtextw(FONTstand, text, static_cast<float>(x), static_cast<float>(y));
}

void RMFONT_loadFont(const char *path, int32_t slot) {
    if (slot < 0 || slot >= RMFONT_SLOTS) return;
    FONTSLOT &s = slots[slot];
    const char *p = path ? path : "";
    s.used = 1;
    if (s.loaded && std::strcmp(s.path, p) == 0) return;
    s.loaded = 1;
    std::snprintf(s.path, sizeof s.path, "%s", p);
    CALLLOG_add("RMFONT_loadFont(%s,%d)", path ? path : "null", static_cast<int>(slot));
}

void RMFONT_markFontsUnused() {
    for (FONTSLOT &s : slots) s.used = 0;
}

void RMFONT_removeUnusedFonts() {
    for (FONTSLOT &s : slots)
        if (!s.used) s = FONTSLOT{};
}

int32_t RMFONT_isFontLoaded(int32_t slot) { return slot >= 0 && slot < RMFONT_SLOTS && slots[slot].loaded; }

void RMFONT_setColour(int32_t slot, uint32_t colour) {
    CALLLOG_add("RMFONT_setColour(%d,%08X)", static_cast<int>(slot), static_cast<unsigned>(colour));
}
