// The render modules' font slots and deferred text.
//
// Six slots: 0 to 3 take fonts from files (the front end refreshes them per
// screen by marking, loading and removing the slots left unmarked), 4 holds
// the built-in overlay font font0, 5 is cleared with the others and not
// used.  One slot is current; text is drawn in the current slot's font, in
// the built-in font when that slot has none.
//
// Text drawn while slot 0 is current during a match frame is deferred: from
// RMFONTBUFFER_startBuffering (before the scene runs) it is stored, and
// RMFONTBUFFER_render (a slot of the scene, after the 3D modules) draws it
// on top of the scene: the 16-bit strings, then the 8-bit strings, then the
// display lists, each kind in call order.  A full store (40 strings of a
// kind, 10 display lists) draws at once instead.
//
// Each text drawing call and each colour and new-font load adds a one-line
// trace to the shared call log ("RMFONT_drawTextA(x,y,colour,text)",
// "RMFONT_drawTextW(...)" with characters above 127 as '?',
// "RMFONT_setColour(slot,word)", "RMFONT_loadFont(path,slot)"), as the
// render layer keeps its own, so that loop tests read what was drawn.
#pragma once
#include <cstdint>

struct FONT;

enum {
    RMFONT_SLOTS = 4,         // slots that take fonts from files
    RMFONT_ALLSLOTS = 6,
    RMFONT_EMBEDDED = 4,      // the built-in font's slot
    RMFONT_FONT0BYTES = 18000,
    RMFONT_MAXASCII = 40,
    RMFONT_MAXUNICODE = 40,
    RMFONT_MAXDRAWLIST = 10,
    RMFONT_DEFERCHARS = 50,   // characters kept of a deferred string
};

// The built-in overlay font image (RMFONT_FONT0BYTES; it begins with
// "FNTSPF").
const uint8_t *RMFONT_font0();

// Once at start-up: clears the six slots, selects slot 0 and makes the
// built-in font.
void RMFONT_init();
// Makes the built-in font in slot 4 unless it is there, marks the slot and
// selects it; 4.
int32_t RMFONT_initEmbeddedFont();
// At the end: removes the file fonts, then destroys the built-in font.
void RMFONT_purge();

// Loads a ".sfn" font into slot 0 to 3.  A slot already loaded from the same
// file name (by name hash) keeps its font; otherwise the old font is removed
// and the file loaded and checked (FONT_validate).  A null path, a missing
// or a damaged file gives the slot the built-in font.  In every case the
// font's texel offsets become 0.5, its filter bilinear, the slot is marked
// in use and becomes current.  Slots outside 0 to 3 are ignored.
void RMFONT_loadFont(const char *path, int32_t slot);
// Clears the in-use marks of slots 0 to 3.
void RMFONT_markFontsUnused();
// Removes every slot of 0 to 3 whose mark is clear.
void RMFONT_removeUnusedFonts();
// Frees the file font of slot 0 to 3, if any, and clears the slot.
void RMFONT_removeFont(int32_t slot);
// Removes slots 0 to 3 and selects slot 4.
void RMFONT_removeAllFonts();
// Selects the slot when its mark is set, else slot 4.
void RMFONT_setFont(int32_t slot);
int32_t RMFONT_getFont();
// 1 when the slot has a font (its file's or the built-in one).
int32_t RMFONT_isFontLoaded(int32_t slot);
// The slot's font, or null.
FONT *RMFONT_getFontHandle(int32_t slot);
// Sets the slot's font colour (red in the low byte, 255 full) when the slot
// has a font.
void RMFONT_setColour(int32_t slot, uint32_t colour);
uint32_t RMFONT_getColour(int32_t slot);
int32_t RMFONT_getHeight(int32_t slot);
// Widths of the text's rectangle in the slot's font, 0 without a font.
int32_t RMFONT_getWidthA(int32_t slot, const char *text);
int32_t RMFONT_getWidthW(int32_t slot, const uint16_t *text);
void RMFONT_setAlphaMultiplier();

// 8-bit and 16-bit text in the current font at (x, y) in the given colour;
// deferred while slot 0 is current and the store takes it.  Nothing for a
// null text.
void RMFONT_drawTextA(int32_t x, int32_t y, uint32_t colour, const char *text);
void RMFONT_drawTextW(int32_t x, int32_t y, uint32_t colour, const uint16_t *text);
// The same in the current font's own colour.
void RMFONT_drawTextAC(int32_t x, int32_t y, const char *text);
void RMFONT_drawTextWC(int32_t x, int32_t y, const uint16_t *text);

// The deferred store.  init empties it; startBuffering turns deferring on.
void RMFONTBUFFER_init(void *object = nullptr);
void RMFONTBUFFER_startBuffering();
// Stores a built text display list to draw at (x, y) in colour; 1, or 0
// when deferring is off or 10 lists are stored.
int32_t RMFONTBUFFER_StoreDrawList(void *list, uint32_t colour, int32_t x, int32_t y);
// Draws everything stored with slot 0's font, empties the store and turns
// deferring off.  Without a font in slot 0 the stored text is dropped.
void RMFONTBUFFER_render(void *object = nullptr);
