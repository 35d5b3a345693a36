// The demo's whole-screen pictures (see demopictures.h).
#include "tools/lib/demopictures.h"

#include <cstdint>
#include <string>

namespace {

constexpr uint8_t TYPE8 = 0x02, TYPE32 = 0x05;
constexpr int OPAQUE = 0x80;

uint32_t rgba(int r, int g, int b, int a) {
    return static_cast<uint32_t>(r & 0xFF) | static_cast<uint32_t>(g & 0xFF) << 8 |
           static_cast<uint32_t>(b & 0xFF) << 16 | static_cast<uint32_t>(a & 0xFF) << 24;
}

SHAPEATTACHMENT text(uint8_t type, const std::string &data) {
    SHAPEATTACHMENT a;
    a.type = type;
    a.data.assign(data.begin(), data.end());
    return a;
}

SHAPEATTACHMENT metalBin() {
    std::string metal = "VEXO240 metal bin attachment for runtime texture management";
    metal.resize(240, '\0');
    return text('i', metal);
}

// A 256-colour palette, colour(i) for entry i.
template <typename F>
SHAPEATTACHMENT palette(F colour) {
    std::vector<uint32_t> colours;
    for (int i = 0; i < 256; i++) colours.push_back(colour(i));
    return SHAPEWRITER_palette8(colours);
}

// A title, 512 x 256 as the screen draws it: rings round the middle over
// bands across, in a two-hue ramp, found by its long name.
SHAPEIMAGE title(const std::string &name, const std::string &longName, int hue) {
    SHAPEIMAGE s = SHAPEWRITER_image(name, TYPE8, 512, 256);
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 512; x++) {
            const int dx = (x - 256) / 2, dy = y - 128;
            s.pixels.push_back(static_cast<uint8_t>(((dx * dx + dy * dy) / 96 + (x / 64) * hue) & 0xFF));
        }
    s.chain = {palette([hue](int i) { return rgba(i, i * hue, 255 - i, OPAQUE); }), metalBin(),
               text('p', longName), text('o', "demo title pattern")};
    return s;
}

// The language strip under the title: a check of light and dark green.
SHAPEIMAGE language() {
    SHAPEIMAGE s = SHAPEWRITER_image("0000", TYPE32, 128, 32);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 128; x++) {
            const uint32_t c = ((x / 8 + y / 8) & 1) ? rgba(240, 240, 240, OPAQUE) : rgba(20, 60, 20, OPAQUE);
            for (int b = 0; b < 4; b++) s.pixels.push_back(static_cast<uint8_t>(c >> (8 * b)));
        }
    s.chain = {metalBin()};
    return s;
}

// The background: 16 x 15 blocks of 40 x 32 pixels shading from blue at
// the top left to red across and green down, in a dark grid.
constexpr int COLUMNS = 16, ROWS = 15, GRID = 255;

uint32_t blockColour(int i) {
    if (i >= COLUMNS * ROWS) return rgba(16, 16, 40, OPAQUE);
    const int column = i / ROWS, row = i % ROWS;
    return rgba(40 + column * 13, 40 + row * 14, 220 - (column + row) * 6, OPAQUE);
}

SHAPEIMAGE background() {
    SHAPEIMAGE s = SHAPEWRITER_image("demo", TYPE8, 640, 480);
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            const bool grid = x % 40 == 0 || y % 32 == 0 || x == 639 || y == 479;
            s.pixels.push_back(static_cast<uint8_t>(grid ? GRID : (x / 40) * ROWS + y / 32));
        }
    s.chain = {palette(blockColour), metalBin()};
    return s;
}

}  // namespace

SHAPEFILEDESC DEMOPICTURES_loading() {
    SHAPEFILEDESC file;
    file.shapes = {title("foot", "football", 3), title("socc", "soccer", 5), language()};
    return file;
}

SHAPEFILEDESC DEMOPICTURES_background() {
    SHAPEFILEDESC file;
    file.shapes = {background()};
    return file;
}
