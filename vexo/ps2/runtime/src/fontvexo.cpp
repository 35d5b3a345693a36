#include "vexo/include/ps2/vexo/fontvexo.h"

#include <cstring>
#include <deque>

#include "core/mem.h"
#include "core/print.h"
#include "core/shape.h"

namespace {

// The texture object of a font: its glyph picture.
struct TAR {
    const SHAPE *picture;
};

// A display list: the font, the glyph count, then one 64-byte sprite per
// glyph after the 176-byte packet header.
constexpr int32_t HEADER = 176, SPRITE = 64;
struct Sprite {
    uint32_t code;
    float x, y;
};

std::deque<FONTVEXORECORD> &records() {
    static std::deque<FONTVEXORECORD> r;
    return r;
}

void record(int32_t kind, uint32_t code = 0, float x = 0, float y = 0, int32_t count = 0, int32_t first = 0) {
    records().push_back(FONTVEXORECORD{kind, code, x, y, count, first});
    if (records().size() > FONTVEXO_KEPT) records().pop_front();
}

}  // namespace

FONTDRIVER FONTVEXOdriver = {FONTVEXO_draw, FONTVEXO_startdraw, FONTVEXO_enddraw, FONTVEXO_createfont,
                             FONTVEXO_destroyfont};
FONTDRIVEREXT FONTVEXOdriverext = {static_cast<int32_t>(sizeof(FONTDRIVEREXT)),
                                   FONTVEXO_drawarray,
                                   FONTVEXO_getsize,
                                   FONTVEXO_build,
                                   FONTVEXO_setstate,
                                   FONTVEXO_setstatef,
                                   FONTVEXO_drawcached};

void FONTVEXO_draw(FONT *, const FONTCHAR *glyph, float x, float y) { record(FONTVEXO_GLYPH, glyph->code, x, y); }
void FONTVEXO_startdraw(FONT *) { record(FONTVEXO_START); }
void FONTVEXO_enddraw(FONT *) { record(FONTVEXO_END); }

void *FONTVEXO_createfont(FONT *font) {
    TAR *tar = static_cast<TAR *>(MEM_alloc("VEXO::TAR new", sizeof(TAR), 0));
    if (tar) tar->picture = reinterpret_cast<const SHAPE *>(reinterpret_cast<const uint8_t *>(font) + font->picture);
    font->driver = tar;
    record(FONTVEXO_CREATE);
    return tar;
}

void FONTVEXO_destroyfont(FONT *font) {
    record(FONTVEXO_DESTROY);
    if (!font->driver) {
        PRINT_string(PRINT_ALERT, "FONTVEXO_destroyfont -- WARNING -- TAR was NULL in deleted FONT...\n");
        return;
    }
    MEM_free(font->driver);
    font->driver = nullptr;
}

void FONTVEXO_drawarray(FONT *, FONTCHARBUF *buffer, int32_t count) {
    record(FONTVEXO_BATCH, 0, 0, 0, count);
    for (int32_t i = 0; i < count; i++) record(FONTVEXO_GLYPH, buffer[i].glyph->code, buffer[i].x, buffer[i].y);
}

int32_t FONTVEXO_getsize(int32_t count) { return SPRITE * count + HEADER; }

void FONTVEXO_build(FONT *font, FONTCHARBUF *buffer, int32_t count, void *displayList, int32_t first) {
    record(FONTVEXO_BUILD, 0, 0, 0, count, first);
    if (!displayList) return;
    uint8_t *list = static_cast<uint8_t *>(displayList);
    std::memcpy(list, &font, sizeof font);
    std::memcpy(list + 4, &count, 4);
    for (int32_t i = 0; i < count; i++) {
        Sprite s{buffer[i].glyph->code, buffer[i].x, buffer[i].y};
        std::memcpy(list + HEADER + SPRITE * i, &s, sizeof s);
    }
}

void FONTVEXO_drawcached(void *displayList, float x, float y) {
    if (!displayList) return;
    const uint8_t *list = static_cast<const uint8_t *>(displayList);
    int32_t count;
    std::memcpy(&count, list + 4, 4);
    record(FONTVEXO_CACHED, 0, x, y, count);
    for (int32_t i = 0; i < count; i++) {
        Sprite s;
        std::memcpy(&s, list + HEADER + SPRITE * i, sizeof s);
        record(FONTVEXO_GLYPH, s.code, s.x + x, s.y + y);
    }
}

int32_t FONTVEXO_setstate(void *, int32_t, int32_t) { return 0; }
int32_t FONTVEXO_setstatef(void *, int32_t, float) { return 0; }

int32_t FONTVEXO_recordcount() { return static_cast<int32_t>(records().size()); }
FONTVEXORECORD FONTVEXO_record(int32_t index) {
    if (index < 0 || index >= FONTVEXO_recordcount()) return FONTVEXORECORD{0, 0, 0, 0, 0, 0};
    return records()[static_cast<size_t>(index)];
}
void FONTVEXO_clearrecords() { records().clear(); }
