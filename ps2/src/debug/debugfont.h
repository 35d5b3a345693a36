// The debug bitmap font: 5 x 7 glyphs for '!' to ']' drawn pixel by pixel as
// sprites of the graphics synthesizer, sent in VIF1 direct packets.
#pragma once
#include <cstdint>

enum {
    DEBUGFONT_FIRST = '!',
    DEBUGFONT_GLYPHS = 61,
    DEBUGFONT_WIDTH = 5,
    DEBUGFONT_HEIGHT = 7,
    DEBUGFONT_ADVANCE = 7,     // pixels a character moves on, times the scale
    DEBUGFONT_TEXTBYTES = 256, // longest formatted text, with its terminator
    DEBUGFONT_XOFFSET = 27648, // window to primitive coordinates: x * 16 + this
    DEBUGFONT_YOFFSET = 29184,
};

// One byte a pixel, 1 lit, rows top to bottom.
extern const uint8_t ramfont[DEBUGFONT_GLYPHS][DEBUGFONT_WIDTH * DEBUGFONT_HEIGHT];

// 0 stops the draw operations from drawing; initially 1.
void DEBUGFONT_setVisible(int16_t flag);
// At depth 65535 and scale 2; colour 0xAARRGGBB.
void DEBUGFONT_drawText(int32_t unused, int32_t x, int32_t y, uint32_t colour, const char *format, ...)
    __attribute__((format(printf, 5, 6)));
// Alpha 255, scale size + 1.
void DEBUGFONT_drawTextRGB(int32_t x, int32_t y, int32_t z, int32_t red, int32_t green, int32_t blue, int32_t size,
                           const char *format, ...) __attribute__((format(printf, 8, 9)));
// 14 pixels a character.
int32_t DEBUGFONT_textpixels(const char *text);
