// Fuzz target of the font image check: any bytes are checked as a font image;
// an accepted one has every code looked up, kerned against its neighbours,
// measured and laid out (8-bit and 16-bit) with the null driver.  Seeds:
// images made with the font writer (tools/lib/fontwriter.h), e.g. the
// built-in standard font.
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > (1u << 20)) return 0;
    std::vector<uint32_t> words(size / 4 + 1);
    std::memcpy(words.data(), data, size);
    if (!FONT_validate(words.data(), static_cast<int32_t>(size))) return 0;
    FONT *font = reinterpret_cast<FONT *>(words.data());
    FONT_installdriver(&FONTnulldriver);
    char text[300];
    uint16_t wide[300];
    for (uint32_t c = 1; c < 300; c++) {
        const FONTCHAR *g = FONT_getcharacter(font, c);
        FONT_getkern(font, g, c - 1);
        text[c - 1] = static_cast<char>(c);
        wide[c - 1] = static_cast<uint16_t>(c);
    }
    text[299] = 0;
    wide[299] = 0;
    float x, y, w, h;
    FONT_getrecta(font, text, &x, &y, &w, &h);
    FONT_getrectw(font, wide, &x, &y, &w, &h);
    FONT_drawtexta(font, text, 0.0f, 0.0f);
    FONT_drawtextw(font, wide, 0.0f, 0.0f);
    return 0;
}
