// The front end's drawing layer: textured rectangles from texture
// descriptors, plain rectangles with four corner colours and 16-bit text in
// one of four font slots with one of sixteen text colours, all moved by a
// screen offset; and the preference texts ("ferpref.txt" for the front end,
// "ferprfBE.txt" for the pause menus of a match) that give the text colours
// and the font files per language.
//
// Colour words.  A text colour is c0 << 24 | c1 << 16 | c2 << 8 | c3 for the
// four numbers of its "[colour]" entry.  A font slot gets that word with its
// lowest and second-highest bytes exchanged; drawn text the same with the
// top byte replaced by the global alpha.  Rectangle and image colours are
// 0xAARRGGBB words, handed to the render layer as R, G, B, A bytes.
#pragma once
#include <cstdint>

struct FETEXDESC;
struct FONT;

enum {
    FER_COLOURS = 16,
    FER_LANGUAGES = 14,
    FER_FONTSLOTS = 4,
    FER_FONTNAMES = 64,
    FER_FONTNAMEBYTES = 16,
    FER_MIRRORX = 0x100,
    FER_MIRRORY = 0x200,
};

// State.
void FER_init();
void FER_purge();
void FER_setScreenOffset(float x, float y);
void FER_getScreenOffset(float *x, float *y);
int32_t FER_calculateScreenHeightOffset();
void FER_setClip(float left, float top, float right, float bottom);
void FER_resetClip();
void FER_setAlpha(float alpha);
float FER_getAlpha();
void FER_setShapeMode(uint32_t mode);
uint32_t FER_getShapeMode();
void FER_setIngameMode(int32_t flag);
int32_t FER_getIngameMode();
int32_t FER_isInGame();
void FER_setTextureFilter(int32_t flag);
int32_t FER_getTextureFilter();

// Fonts and colours.
void FER_loadPreference();
// Parses one preference text into set (0 front end, 1 match).
void FER_parsePreference(const char *text, int32_t length, int32_t set);
void FER_setFontColours();
void FER_setFontPrefColour(int32_t index, uint32_t colour, int32_t set);
void FER_setFontPrefFont(int32_t row, int32_t slot, const char *name, int32_t set);
// The font name of a row and slot of a set ("" for the built-in font).
const char *FER_getFontPrefFont(int32_t row, int32_t slot, int32_t set);
uint32_t FER_getPrefColour(int32_t index, int32_t set);
void FER_loadFonts(int32_t language);
void FER_purgeFonts();
void FER_setFont(int32_t slot);
int32_t FER_getFont();
uint32_t FER_getTextColour(int32_t index);
void FER_setTextColour(int32_t index);
void FER_initFontDriver();
void FER_purgeFontDriver();
void FER_resetFontFiles();
int32_t FER_getFontDriverStatus();
// The word a font slot gets for a text colour word.
uint32_t FER_fontSlotWord(uint32_t colour);

// Drawing; positions and sizes in virtual-screen pixels, moved by the
// screen offset.
void FER_drawRect(const uint32_t *colours, float x, float y, float width, float height);
void FER_drawShape(const FETEXDESC *descriptor, uint32_t mode, float x, float y, float width, float height);
void FER_drawShapeColour(const FETEXDESC *descriptor, uint32_t mode, uint32_t colour, float x, float y, float width,
                         float height);
void FER_drawShapeClip(const FETEXDESC *descriptor, uint32_t mode, float x, float y, float width, float height);
void FER_drawShapeColourClip(const FETEXDESC *descriptor, uint32_t mode, uint32_t colour, float x, float y,
                             float width, float height);
// Outline shapes: the box and the triangle draw nothing, the line and the
// arcs neither; each records its call for a reader of the call log.
void FER_drawBox(const uint32_t *colours, float x, float y, float width, float height);
void FER_drawTriangle(const uint32_t *colours, float x, float y, float width, float height);
void FER_drawLine(float x0, float y0, float x1, float y1, const uint32_t *colours);
void FER_drawArc(uint32_t segments, const uint32_t *colours, int32_t x, int32_t y, int32_t width, int32_t height);
void FER_drawInverseArc(uint32_t segments, const uint32_t *colours, int32_t x, int32_t y, int32_t width,
                        int32_t height);
void FER_drawArcLine(uint32_t segments, const uint32_t *colours, int32_t x, int32_t y, int32_t width, int32_t height);
// The drawing layer keeps no palette: get answers null, set does nothing.
void *FER_getClut();
void FER_setClut(const void *palette);
void FER_drawText(const uint16_t *text, float x, float y);
void FER_drawTextAlign(const uint16_t *text, int32_t alignment, float x, float y, float width, float textWidth);
// Measures text in the current font: the box of its layout from (0, 0),
// x and y moved by the screen offset; each result whose pointer is not null
// is written (all 0 but the offset for a null text or no font).
void FER_getTextRect(const uint16_t *text, float *x, float *y, float *width, float *height);
// The render layer's font of a slot (null without one).
FONT *FER_getFontHandle(int32_t slot);

// Shape files.
int32_t FER_numShapes(const void *shapeFile);
// The directory index whose four name bytes (first in the top byte) equal
// id; -1 when none.
int32_t FER_getShapeNo(const void *shapeFile, uint32_t id);
int32_t FER_getClutSize(const void *palette);
int32_t convert2Power2(int32_t n);
// Rounds to the nearest integer, halves away from zero.
int32_t FER_round(float v);
