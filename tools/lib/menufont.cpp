#include "tools/lib/fontwriter.h"

#include "core/shape.h"

// The menus' font: the standard font's shapes in cells two rows taller,
// the letters in the top eight rows, so that a measured line is as tall as
// the line it takes: lines laid under each other by their measured height
// keep two clear rows between them.
FONTDESC FONTWRITER_menu() {
    constexpr int32_t CELL = 10;
    const FONTDESC standard = FONTWRITER_standard();
    const SHAPEIMAGE &sp = standard.picture;
    FONTDESC desc = FONTWRITER_blank(sp.w, static_cast<uint16_t>(sp.h / 8 * CELL));
    SHAPEIMAGE &p = desc.picture;
    for (const FONTGLYPHDESC &s : standard.glyphs) {
        FONTGLYPHDESC g = s;
        g.h = CELL;
        g.v = static_cast<uint16_t>(s.v / 8 * CELL);
        desc.glyphs.push_back(g);
        for (int32_t row = 0; row < s.h; row++) {
            const size_t from = static_cast<size_t>((s.v + row) * sp.w + s.u) / 2;
            const size_t to = static_cast<size_t>((g.v + row) * p.w + g.u) / 2;
            for (int32_t b = 0; b < s.w / 2; b++) p.pixels[to + b] = sp.pixels[from + b];
        }
    }
    p.chain = sp.chain;  // index 0 clear, 1 opaque white
    return desc;
}
