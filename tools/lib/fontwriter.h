// Writer of font images, for test fixtures and the built-in standard font.
//
// The image: the 128-byte header, the glyph table, the kerning table (a
// 32-bit pair count and the pairs) and the glyph picture, a shape record
// made with the shape writer, each on a 16-byte boundary; then zeros up to
// the requested size.  Header bytes the writer has no field for are 0.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/lib/shapewriter.h"

struct FONTKERNDESC {
    uint16_t previous;  // the character before the glyph
    int8_t adjust;
};

struct FONTGLYPHDESC {
    uint16_t code = 0;
    uint8_t w = 0, h = 0;
    uint16_t u = 0, v = 0;
    int16_t advance = 0;  // 12-byte records: -128 to 127
    int8_t xoff = 0, yoff = 0;
    std::vector<FONTKERNDESC> kerns;
};

struct FONTDESC {
    std::string tag = "FNTS";
    bool wide = false;  // 16-byte glyph records
    uint8_t lineA = 0, lineB = 0;
    int32_t height = 0;
    float hscale = 1.0f, vscale = 1.0f;
    std::vector<FONTGLYPHDESC> glyphs;  // sorted by code
    SHAPEIMAGE picture;
    uint32_t size = 0;  // the image is padded with zeros to it
};

// Builds the image.  Returns 1, or 0 (out cleared) when it does not fit the
// format: a tag not of 4 characters, more than 65,535 glyphs, codes not in
// rising order, an advance outside the 8-bit range of 12-byte records,
// 12-byte-record kerning for a code above 255, more than 255 pairs of one
// glyph or 65,535 pairs before one in 16-byte records, a picture the shape
// writer refuses, or an image larger than the requested size.
int32_t FONTWRITER_build(const FONTDESC &desc, std::vector<uint8_t> &out);

// An empty font of the kind the built-in ones are: tag "FNTS", line height
// 10 (lineA 10, lineB 0), no glyphs, a clear 4-bit picture "font" of w x h
// pixels.
FONTDESC FONTWRITER_blank(uint16_t w, uint16_t h);
// The built-in standard font: 111 glyphs for 0x20 to 0x8E, each an 8 x 8
// cell advancing 8 pixels, line height and advance 10, no kerning, a 128 x 56
// picture of 4-bit pixels (index 1 lit, 0 clear) with a 16-colour palette,
// 5,456 bytes in all.
FONTDESC FONTWRITER_standard();
// The built-in font of the match overlays (the render modules' slot 4): the
// standard font's shapes for 0x20 to 0x8E in 6 x 8 cells, each advancing 6
// pixels; line height 10; an 18,000-byte image.
FONTDESC FONTWRITER_overlay();
// The menus' font (the front end's and the pause menus' slots): the standard
// font's shapes in 8 x 10 cells, the letters in the top eight rows, so that
// a text's measured height is its line's; line height 10, no kerning.
FONTDESC FONTWRITER_menu();
