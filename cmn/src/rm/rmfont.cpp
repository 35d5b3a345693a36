// Stands in for the font slots until rendering is built: records its calls in the call log;
// results are scripted by tests (CALLLOG_setResult) where a function has one.
#include "cmn/src/rm/rmfont.h"

#include "cmn/src/arch/calllog.h"
#include "core/file.h"
#include "core/font.h"
#include "core/mem.h"
#include "core/print.h"

#include <cstdio>
#include <cstring>

namespace {

// A slot: loaded (a font file or the built-in font), its path ("" for the
// built-in font), the in-use mark and the font of a file (its image is the
// font record).
struct FONTSLOT {
    int32_t loaded;
    int32_t used;
    char path[128];
    FONT *font;
};
FONTSLOT slots[RMFONT_SLOTS];

void release(FONTSLOT &s) {
    if (s.font) {
        FONT_destroy(s.font);
        MEM_free(s.font);
    }
    s = FONTSLOT{};
}

// The font of a ".sfn" file whose tables lie inside it; null (with a
// message) for a missing or damaged file.
FONT *loadFontFile(const char *path) {
    void *image = FILE_loadz(path, 0);
    if (!image) return nullptr;
    if (!FONT_validate(image, MEM_size(image))) {
        PRINT_string(PRINT_ALERT, "RMFONT: %s is not a usable font\n", path);
        MEM_free(image);
        return nullptr;
    }
    return FONT_create(image);
}

}  // namespace

void RMFONT_init() {
    CALLLOG_add("RMFONT_init");
}

void RMFONT_purge() {
    CALLLOG_add("RMFONT_purge");
}

void RMFONT_removeAllFonts() {
    CALLLOG_add("RMFONT_removeAllFonts");
    for (FONTSLOT &s : slots) release(s);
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
    release(s);
    s.loaded = 1;
    s.used = 1;
    std::snprintf(s.path, sizeof s.path, "%s", p);
    if (p[0]) s.font = loadFontFile(p);
    CALLLOG_add("RMFONT_loadFont(%s,%d)", path ? path : "null", static_cast<int>(slot));
}

void RMFONT_markFontsUnused() {
    for (FONTSLOT &s : slots) s.used = 0;
}

void RMFONT_removeUnusedFonts() {
    for (FONTSLOT &s : slots)
        if (!s.used) release(s);
}

int32_t RMFONT_isFontLoaded(int32_t slot) { return slot >= 0 && slot < RMFONT_SLOTS && slots[slot].loaded; }

FONT *RMFONT_getFontHandle(int32_t slot) {
    if (!RMFONT_isFontLoaded(slot)) return nullptr;
    if (slots[slot].font) return slots[slot].font;
    if (!FONTstand) FONT_init();
    return FONTstand;
}

void RMFONT_setColour(int32_t slot, uint32_t colour) {
    CALLLOG_add("RMFONT_setColour(%d,%08X)", static_cast<int>(slot), static_cast<unsigned>(colour));
}
