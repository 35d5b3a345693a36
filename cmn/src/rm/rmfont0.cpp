// The match overlay font's image, made once from the standard font: the same
// shapes for the same codes, each glyph 6 pixels wide and advancing 6, so a
// digit is 6 pixels wide whatever the text (the clock's offsets rely on it).
// The font writer's FONTWRITER_overlay makes the same bytes.
#include <cstring>

#include "cmn/src/rm/rmfont.h"
#include "core/font.h"

namespace {

enum { GLYPHS_AT = 0x80, GLYPH_BYTES = 12, GLYPH_WIDTH = 2, GLYPH_ADVANCE = 8, OVERLAY_WIDTH = 6 };

}  // namespace

const uint8_t *RMFONT_font0() {
    alignas(16) static uint8_t image[RMFONT_FONT0BYTES];
    static bool made = false;
    if (!made) {
        static_assert(sizeof FONTstandfile <= sizeof image);
        std::memcpy(image, FONTstandfile, sizeof FONTstandfile);
        image[5] = 'F';  // "FNTSPF": the overlay font's tag
        uint16_t glyphs;
        std::memcpy(&glyphs, image + 10, 2);
        for (uint32_t g = 0; g < glyphs && GLYPHS_AT + (g + 1) * GLYPH_BYTES <= sizeof FONTstandfile; ++g) {
            uint8_t *record = image + GLYPHS_AT + g * GLYPH_BYTES;
            record[GLYPH_WIDTH] = OVERLAY_WIDTH;
            record[GLYPH_ADVANCE] = OVERLAY_WIDTH;
        }
        made = true;
    }
    return image;
}
