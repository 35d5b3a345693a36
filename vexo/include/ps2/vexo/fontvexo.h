// The graphics library's font driver and its display-list extension.
//
// PLACEHOLDER: stands in for the graphics runtime's text drawing until it is
// built.  Nothing reaches the screen: every hook records what it would draw
// (glyph code and position, batches, display-list builds and draws), and
// display lists get the layout the runtime's lists will have in size.
#pragma once
#include <cstdint>

#include "core/font.h"

extern FONTDRIVER FONTVEXOdriver;
extern FONTDRIVEREXT FONTVEXOdriverext;

// Driver hooks.
void FONTVEXO_draw(FONT *font, const FONTCHAR *glyph, float x, float y);
void FONTVEXO_startdraw(FONT *font);
void FONTVEXO_enddraw(FONT *font);
// Makes the font's texture object from its glyph picture and keeps it in the
// font's driver slot; returns it.
void *FONTVEXO_createfont(FONT *font);
// Releases it and clears the slot (a warning when the slot is empty).
void FONTVEXO_destroyfont(FONT *font);

// Extension hooks.
void FONTVEXO_drawarray(FONT *font, FONTCHARBUF *buffer, int32_t count);
// 64 x count + 176.
int32_t FONTVEXO_getsize(int32_t count);
// Writes the font, the glyph count and one sprite per glyph from the list's
// start (the first flag is not read).
void FONTVEXO_build(FONT *font, FONTCHARBUF *buffer, int32_t count, void *displayList, int32_t first);
void FONTVEXO_drawcached(void *displayList, float x, float y);
int32_t FONTVEXO_setstate(void *displayList, int32_t state, int32_t value);
int32_t FONTVEXO_setstatef(void *displayList, int32_t state, float value);

// What the hooks did, oldest first: the FONTVEXO_KEPT newest records.
enum : uint32_t { FONTVEXO_KEPT = 4096 };
enum : int32_t {
    FONTVEXO_GLYPH = 1,   // one glyph at (x, y)
    FONTVEXO_START,
    FONTVEXO_END,
    FONTVEXO_BATCH,       // a drawarray of count glyphs (their GLYPH records follow)
    FONTVEXO_BUILD,       // a display-list build of count glyphs, first as passed
    FONTVEXO_CACHED,      // a display list drawn at (x, y) (its GLYPH records follow)
    FONTVEXO_CREATE,
    FONTVEXO_DESTROY,
};
struct FONTVEXORECORD {
    int32_t kind;
    uint32_t code;
    float x, y;
    int32_t count;
    int32_t first;
};
int32_t FONTVEXO_recordcount();
FONTVEXORECORD FONTVEXO_record(int32_t index);
void FONTVEXO_clearrecords();
