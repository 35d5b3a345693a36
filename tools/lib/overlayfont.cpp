#include "tools/lib/fontwriter.h"

#include "core/shape.h"

// The match overlay font: the standard font's shapes for the same codes
// (0x20 to 0x8E, 0x7F the replacement box), each cut to the six columns that
// hold its five lit ones, so that every glyph advances 6 pixels: a digit is
// 6 pixels wide whatever the text, which the clock's offsets rely on.
FONTDESC FONTWRITER_overlay() {
    const FONTDESC standard = FONTWRITER_standard();
    const SHAPEIMAGE &sp = standard.picture;
    FONTDESC desc = FONTWRITER_blank(sp.w, sp.h);
    desc.size = 18000;
    SHAPEIMAGE &p = desc.picture;
    for (const FONTGLYPHDESC &s : standard.glyphs) {
        FONTGLYPHDESC g = s;
        g.w = 6;
        g.advance = 6;
        desc.glyphs.push_back(g);
        // The cell keeps the standard cell's columns 0 to 5.
        for (int32_t row = 0; row < s.h; row++) {
            for (int32_t col = 0; col < g.w; col++) {
                const size_t at = static_cast<size_t>(((s.v + row) * sp.w + s.u + col) / 2);
                const int32_t shift = ((s.u + col) & 1) * 4;
                p.pixels[at] = static_cast<uint8_t>(p.pixels[at] | (sp.pixels[at] & (15 << shift)));
            }
        }
    }
    p.chain = sp.chain;  // index 0 clear, 1 opaque white
    return desc;
}
