// The render modules' font slots and deferred text; see rmfont.h.
#include "cmn/src/rm/rmfont.h"

#include <cstring>

#include "core/calllog.h"
#include "core/file.h"
#include "core/font.h"
#include "core/mem.h"
#include "core/print.h"

namespace {

// A slot: its font, the hash of the file name it was loaded from, the in-use
// mark and the loaded file image (null for the built-in font).
struct FONTSLOT {
    FONT *font;
    uint64_t hash;
    int32_t used;
    // Null for a slot that borrows slot 4's font. RMFONT_removeFont tests this field rather than
    // font, so that clearing a borrowing slot does not destroy the shared built-in font.
    void *image;
};

// current is used as an index without a check, so whatever writes it must keep it within 0 to 5.
// The writers here store a constant or a slot number they have tested first.
struct FONTS {
    FONTSLOT slot[RMFONT_ALLSLOTS];
    int32_t current;
} Fonts;

// The built-in font lives in a copy: the driver and the settings write into
// the image.
alignas(16) uint8_t font0Copy[RMFONT_FONT0BYTES];

constexpr float FONT_Z = 16777215.0f;  // 2^24 - 1, the nearest depth

// 50 characters at most are kept, so the terminator falls at index 50 at the latest and fits the
// 52 bytes.
struct ASCIIENTRY {
    char text[52];
    uint32_t colour;
    int32_t x, y;
};
// One more character than is kept, so the copy always ends.
struct UNICODEENTRY {
    uint16_t text[RMFONT_DEFERCHARS + 1];
    uint32_t colour;
    int32_t x, y;
};
// Only the pointer is held, so the list must stay alive until RMFONTBUFFER_render has drawn it.
struct DRAWLISTENTRY {
    void *list;
    uint32_t colour;
    int32_t x, y;
};

ASCIIENTRY gAsciiBuffer[RMFONT_MAXASCII];
UNICODEENTRY gUnicodeBuffer[RMFONT_MAXUNICODE];
DRAWLISTENTRY gDrawListBuffer[RMFONT_MAXDRAWLIST];
// The counts alone say which entries are valid. Emptying the store resets them and leaves the old
// entries in place to be overwritten.
int32_t gNumBufferedAscii, gNumBufferedUnicode, gNumBufferedDrawList;
int32_t gUseBuffer;

bool validSlot(int32_t slot) { return slot >= 0 && slot < RMFONT_ALLSLOTS; }

// 64-bit: h = 5381, then h x 33 + c per byte; 0 for no name.
uint64_t hashString(const char *s) {
    if (!s) return 0;
    uint64_t h = 5381;
    // The cast keeps bytes above 127 positive where char is signed. "a" gives 5381 x 33 + 97 =
    // 177670; long names wrap modulo 2^64, which is well defined for unsigned values.
    for (; *s; ++s) h = h * 33 + static_cast<uint8_t>(*s);
    return h;
}

void _clearBuffers() {
    gNumBufferedAscii = gNumBufferedUnicode = gNumBufferedDrawList = 0;
    gUseBuffer = 0;
}

// A result of 0 (deferring off, or 40 entries stored) tells the caller to draw the text itself at
// once.
int32_t _BufferAsciiString(const char *text, uint32_t colour, int32_t x, int32_t y) {
    if (!gUseBuffer || gNumBufferedAscii >= RMFONT_MAXASCII) return 0;
    ASCIIENTRY &e = gAsciiBuffer[gNumBufferedAscii++];
    // strncpy writes no terminator when the text has 50 characters or more, so the next line
    // always sets one. A text of 60 characters keeps its first 50.
    std::strncpy(e.text, text, RMFONT_DEFERCHARS);
    e.text[RMFONT_DEFERCHARS] = '\0';
    e.colour = colour;
    e.x = x;
    e.y = y;
    return 1;
}

int32_t _BufferUnicodeString(const uint16_t *text, uint32_t colour, int32_t x, int32_t y) {
    if (!gUseBuffer || gNumBufferedUnicode >= RMFONT_MAXUNICODE) return 0;
    UNICODEENTRY &e = gUnicodeBuffer[gNumBufferedUnicode++];
    int32_t n = 0;
    for (; n < RMFONT_DEFERCHARS && text[n]; ++n) e.text[n] = text[n];
    e.text[n] = 0;
    e.colour = colour;
    e.x = x;
    e.y = y;
    return 1;
}

// The current slot's font, slot 4 selected when the current one has none.
FONT *drawingFont() {
    // The switch to slot 4 is lasting: later calls also draw there, until another slot is
    // selected. After RMFONT_purge slot 4 is empty too and the result is null, which the drawing
    // functions check.
    if (!Fonts.slot[Fonts.current].font) RMFONT_setFont(RMFONT_EMBEDDED);
    return Fonts.slot[Fonts.current].font;
}

// The font of a ".sfn" file whose tables lie inside it; null (with a
// message, nothing kept) for a missing or damaged file.
FONT *loadFontFile(const char *path, void **image) {
    *image = FILE_loadz(path, MEMF_ALTALIGN);
    if (!*image) return nullptr;
    // The check comes before FONT_create, so a damaged image never becomes a font. On success the
    // caller owns the image and must keep it until the font is destroyed.
    if (!FONT_validate(*image, MEM_size(*image))) {
        PRINT_string(PRINT_ALERT, "RMFONT: %s is not a usable font\n", path);
        MEM_free(*image);
        *image = nullptr;
        return nullptr;
    }
    return FONT_create(*image);
}

// Taking the array by reference fixes its size at compile time. A null text gives an empty string,
// and a long one is cut to leave room for the terminator.
void narrowForTrace(const uint16_t *text, char (&out)[CALLLOG_NAMEBYTES]) {
    int32_t i = 0;
    for (; text && text[i] && i < CALLLOG_NAMEBYTES - 1; ++i) out[i] = text[i] < 128 ? static_cast<char>(text[i]) : '?';
    out[i] = '\0';
}

}  // namespace

void RMFONT_init() {
    CALLLOG_add("RMFONT_init");
    // A second start gives back what the first one made.
    for (int32_t i = 0; i < RMFONT_SLOTS; ++i) RMFONT_removeFont(i);
    // The file slots are emptied first because some may point at this same font; after that
    // nothing but slot 4 refers to it.
    if (Fonts.slot[RMFONT_EMBEDDED].font) FONT_destroy(Fonts.slot[RMFONT_EMBEDDED].font);
    for (FONTSLOT &s : Fonts.slot) s = FONTSLOT{};
    // RMFONT_initEmbeddedFont then selects slot 4, so that is the current slot on return.
    Fonts.current = 0;
    RMFONT_initEmbeddedFont();
}

// Selecting slot 4 is a side effect even when the font already exists. A caller that wants another
// slot current must set it afterwards, as RMFONT_loadFont does.
int32_t RMFONT_initEmbeddedFont() {
    FONTSLOT &s = Fonts.slot[RMFONT_EMBEDDED];
    if (!s.font) {
        // Copying again whenever the font is remade discards whatever was written into the
        // previous image.
        std::memcpy(font0Copy, RMFONT_font0(), sizeof font0Copy);
        s.font = FONT_create(font0Copy);
        s.font->colour = 0xFFFFFFFFu;
        s.font->setting = FONT_Z;
    }
    s.used = 1;
    Fonts.current = RMFONT_EMBEDDED;
    return RMFONT_EMBEDDED;
}

void RMFONT_purge() {
    CALLLOG_add("RMFONT_purge");
    RMFONT_removeAllFonts();
    FONTSLOT &s = Fonts.slot[RMFONT_EMBEDDED];
    if (s.font) FONT_destroy(s.font);
    s = FONTSLOT{};
}

void RMFONT_loadFont(const char *path, int32_t slot) {
    if (slot < 0 || slot >= RMFONT_SLOTS) return;
    FONTSLOT &s = Fonts.slot[slot];
    const uint64_t hash = hashString(path);
    // A slot keeps its font when it was loaded under the same name (no name
    // hashes to 0: the built-in font).
    if (!s.font || s.hash != hash) {
        // This also nulls font and image, so a null path or a failed load falls through to the
        // built-in font below.
        RMFONT_removeFont(slot);
        if (path) s.font = loadFontFile(path, &s.image);
        if (s.font) {
            s.font->colour = 0xFFFFFFFFu;
            s.font->setting = FONT_Z;
        } else {
            RMFONT_initEmbeddedFont();
            s.font = Fonts.slot[RMFONT_EMBEDDED].font;
        }
        // The name is remembered for a failed load as well: asking again for the same missing file
        // keeps the borrowed font and does not go back to the disk until the slot is removed or
        // given another name.
        s.hash = hash;
        CALLLOG_add("RMFONT_loadFont(%s,%d)", path ? path : "null", static_cast<int>(slot));
    }
    // Set on every call, cached or not. For a slot that borrows the built-in font these writes go
    // to the font shared with slot 4.
    s.font->uoffset = s.font->voffset = 0.5f;
    s.font->filter = 1;
    s.used = 1;
    Fonts.current = slot;
}

// The first step of a refresh: clear the marks, call RMFONT_loadFont for each font still wanted,
// then RMFONT_removeUnusedFonts. Until it is loaded again, a slot with a clear mark cannot be
// selected through RMFONT_setFont.
void RMFONT_markFontsUnused() {
    for (int32_t i = 0; i < RMFONT_SLOTS; ++i) Fonts.slot[i].used = 0;
}

void RMFONT_removeUnusedFonts() {
    for (int32_t i = 0; i < RMFONT_SLOTS; ++i)
        if (!Fonts.slot[i].used) RMFONT_removeFont(i);
}

// Slots 0 to 3 only: the built-in font stays until the purge.
void RMFONT_removeFont(int32_t slot) {
    if (slot < 0 || slot >= RMFONT_SLOTS) return;
    FONTSLOT &s = Fonts.slot[slot];
    if (s.image) {
        // The font goes before the image it was created from.
        FONT_destroy(s.font);
        MEM_free(s.image);
    }
    // Fonts.current is left alone, so it may now name an empty slot; drawingFont then moves it to
    // slot 4.
    s = FONTSLOT{};
}

void RMFONT_removeAllFonts() {
    CALLLOG_add("RMFONT_removeAllFonts");
    for (int32_t i = 0; i < RMFONT_SLOTS; ++i) RMFONT_removeFont(i);
    Fonts.current = RMFONT_EMBEDDED;
}

// Slot 5 never gets a mark here, so asking for it selects slot 4, as any number out of range does.
void RMFONT_setFont(int32_t slot) { Fonts.current = validSlot(slot) && Fonts.slot[slot].used ? slot : RMFONT_EMBEDDED; }

int32_t RMFONT_getFont() { return Fonts.current; }

int32_t RMFONT_isFontLoaded(int32_t slot) { return validSlot(slot) && Fonts.slot[slot].font != nullptr; }

FONT *RMFONT_getFontHandle(int32_t slot) { return validSlot(slot) ? Fonts.slot[slot].font : nullptr; }

void RMFONT_setColour(int32_t slot, uint32_t colour) {
    CALLLOG_add("RMFONT_setColour(%d,%08X)", static_cast<int>(slot), static_cast<unsigned>(colour));
    if (FONT *f = RMFONT_getFontHandle(slot)) f->colour = colour;
}

uint32_t RMFONT_getColour(int32_t slot) {
    const FONT *f = RMFONT_getFontHandle(slot);
    return f ? f->colour : 0;
}

int32_t RMFONT_getHeight(int32_t slot) {
    const FONT *f = RMFONT_getFontHandle(slot);
    return f ? FONT_getheight(f) : 0;
}

int32_t RMFONT_getWidthA(int32_t slot, const char *text) {
    FONT *f = RMFONT_getFontHandle(slot);
    if (!f || !text) return 0;
    float w = 0.0f;
    FONT_getrecta(f, text, nullptr, nullptr, &w, nullptr);
    // The fraction is dropped: a width of 41.9 gives 41.
    return static_cast<int32_t>(w);
}

int32_t RMFONT_getWidthW(int32_t slot, const uint16_t *text) {
    FONT *f = RMFONT_getFontHandle(slot);
    if (!f || !text) return 0;
    float w = 0.0f;
    FONT_getrectw(f, text, nullptr, nullptr, &w, nullptr);
    return static_cast<int32_t>(w);
}

void RMFONT_setAlphaMultiplier() {}

void RMFONT_drawTextA(int32_t x, int32_t y, uint32_t colour, const char *text) {
    CALLLOG_add("RMFONT_drawTextA(%d,%d,%08X,%s)", static_cast<int>(x), static_cast<int>(y),
                static_cast<unsigned>(colour), text ? text : "");
    // Tested after the trace, so a call with a null text still shows in the log, with an empty
    // string.
    if (!text) return;
    // Only slot 0 defers. A refused string falls through and is drawn at once.
    if (Fonts.current == 0 && _BufferAsciiString(text, colour, x, y)) return;
    FONT *f = drawingFont();
    if (!f) return;
    // The colour stays in the font, so a later RMFONT_drawTextAC or RMFONT_drawTextWC with the
    // same font picks it up.
    f->colour = colour;
    FONT_drawtexta(f, text, static_cast<float>(x), static_cast<float>(y));
}

void RMFONT_drawTextW(int32_t x, int32_t y, uint32_t colour, const uint16_t *text) {
    char narrow[CALLLOG_NAMEBYTES];
    narrowForTrace(text, narrow);
    CALLLOG_add("RMFONT_drawTextW(%d,%d,%08X,%s)", static_cast<int>(x), static_cast<int>(y),
                static_cast<unsigned>(colour), narrow);
    if (!text) return;
    if (Fonts.current == 0 && _BufferUnicodeString(text, colour, x, y)) return;
    FONT *f = drawingFont();
    if (!f) return;
    f->colour = colour;
    FONT_drawtextw(f, text, static_cast<float>(x), static_cast<float>(y));
}

void RMFONT_drawTextAC(int32_t x, int32_t y, const char *text) {
    // drawingFont runs first: if the current slot is empty it selects slot 4, and the text is then
    // drawn at once instead of deferred. The colour is read now, so deferred text keeps it even if
    // the font's colour changes before the render.
    const FONT *f = drawingFont();
    RMFONT_drawTextA(x, y, f ? f->colour : 0xFFFFFFFFu, text);
}

void RMFONT_drawTextWC(int32_t x, int32_t y, const uint16_t *text) {
    const FONT *f = drawingFont();
    RMFONT_drawTextW(x, y, f ? f->colour : 0xFFFFFFFFu, text);
}

void RMFONTBUFFER_init(void *) {
    CALLLOG_add("RMFONTBUFFER_init");
    _clearBuffers();
}

void RMFONTBUFFER_startBuffering() {
    CALLLOG_tally("RMFONTBUFFER_startBuffering");
    // Does not empty the store: entries from an earlier start without a render are kept and count
    // towards the limits.
    gUseBuffer = 1;
}

int32_t RMFONTBUFFER_StoreDrawList(void *list, uint32_t colour, int32_t x, int32_t y) {
    // Unlike text, a list is taken whichever slot is current.
    if (!gUseBuffer || !list || gNumBufferedDrawList >= RMFONT_MAXDRAWLIST) return 0;
    gDrawListBuffer[gNumBufferedDrawList++] = {list, colour, x, y};
    return 1;
}

void RMFONTBUFFER_render(void *) {
    CALLLOG_tally("RMFONTBUFFER_render");
    // Slot 0 may have been emptied since the text was stored: then there is
    // no font to draw it with, and the store is dropped.
    if (FONT *f = Fonts.slot[0].font) {
        for (int32_t i = 0; i < gNumBufferedUnicode; ++i) {
            const UNICODEENTRY &e = gUnicodeBuffer[i];
            f->colour = e.colour;
            FONT_drawtextw(f, e.text, static_cast<float>(e.x), static_cast<float>(e.y));
        }
        for (int32_t i = 0; i < gNumBufferedAscii; ++i) {
            const ASCIIENTRY &e = gAsciiBuffer[i];
            f->colour = e.colour;
            FONT_drawtexta(f, e.text, static_cast<float>(e.x), static_cast<float>(e.y));
        }
        for (int32_t i = 0; i < gNumBufferedDrawList; ++i) {
            const DRAWLISTENTRY &e = gDrawListBuffer[i];
            // FONTDL_draw is given neither font nor colour, so the colour is set on slot 0's font
            // before the call.
            f->colour = e.colour;
            FONTDL_draw(e.list, static_cast<float>(e.x), static_cast<float>(e.y));
        }
    }
    // Outside the test, so that deferring is also turned off and the counts cleared when slot 0
    // had no font.
    _clearBuffers();
}
