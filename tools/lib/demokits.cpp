#include "tools/lib/demokits.h"

#include "tools/lib/figurewriter.h"
#include "tools/lib/shapewriter.h"

uint32_t DEMOKITS_texel(const DEMOKITLOOK &look, int32_t x, int32_t y) {
    constexpr int32_t N = FIGURE_KITPAGE;
    int32_t c = 0;
    if (y < FIGURE_KITSLEEVES) {
        // The shirt, the shoulders at the top: the collar two rows of the
        // third colour.
        switch (look.pattern) {
        case DEMOKIT_STRIPES: c = x % 8 < 4 ? 0 : 1; break;
        case DEMOKIT_HOOPS: c = (y - 2) % 8 < 4 ? 0 : 1; break;
        case DEMOKIT_HALVES: c = x >= N / 4 && x < 3 * N / 4 ? 1 : 0; break;
        default: break;
        }
        if (y < 2) c = 2;
    } else if (y < FIGURE_KITSHORTS) {
        c = y >= FIGURE_KITSHORTS - 2 ? 2 : 0;  // the cuffs at the sleeves' ends
    } else if (y < FIGURE_KITSOCKS) {
        c = 1;
    } else {
        c = y < FIGURE_KITSOCKS + 3 ? 2 : 0;  // the turn-over below the knee
    }
    return (look.colour[c] & 0x00FFFFFFu) | 0x80000000u;
}

std::vector<uint8_t> DEMOKITS_page(const char *id, const DEMOKITLOOK &look, uint32_t uniqueId) {
    // Four bits a texel (the left one low), the three colours the first
    // palette entries.
    constexpr int32_t N = FIGURE_KITPAGE;
    SHAPEIMAGE s;
    s.name = "kit";
    s.type = 1;
    s.w = s.h = N;
    s.flags = SHAPEWRITER_place(0, 0);
    auto index = [&look](int32_t x, int32_t y) {
        const uint32_t t = DEMOKITS_texel(look, x, y);
        for (uint8_t c = 0; c < 3; ++c)
            if (((look.colour[c] & 0x00FFFFFFu) | 0x80000000u) == t) return c;
        return uint8_t{0};
    };
    for (int32_t y = 0; y < N; ++y)
        for (int32_t x = 0; x < N; x += 2) s.pixels.push_back(static_cast<uint8_t>(index(x, y) | index(x + 1, y) << 4));
    SHAPEATTACHMENT clut;
    clut.type = 0x21;
    clut.w = 16;
    for (int32_t i = 0; i < 16; ++i) {
        const uint32_t argb = look.colour[i < 3 ? i : 0];
        // Red first, as the palette holds its colours; opaque.
        for (uint32_t b : {argb >> 16, argb >> 8, argb, 0x80u}) clut.data.push_back(static_cast<uint8_t>(b));
    }
    SHAPETXLY layout;
    layout.page = id;
    layout.mode = 1;  // one image, copied
    layout.mipmap = 0;
    layout.width = layout.height = N;
    layout.uniqueId = uniqueId;
    s.chain = {clut, SHAPEWRITER_txly(layout)};
    SHAPEFILEDESC d;
    d.shapes = {s};
    std::vector<uint8_t> bytes;
    SHAPEWRITER_build(d, bytes);
    return bytes;
}
