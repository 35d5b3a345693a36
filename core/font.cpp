/*
 * Turns text into positioned glyphs and either passes them to the installed driver or measures
 * their bounding box. The drawing, display list and measuring calls all run through one layout
 * loop, which finds a glyph, applies kerning, moves the pen and hands the result to a Sink. A font
 * is a single block of memory whose glyph table, kerning table and picture are reached by offsets
 * from its start. The current driver and its extensions are global, and a font is announced to
 * whichever driver is installed when it is created, so the driver must be installed first.
 */
#include "core/font.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/kova.h"
#include "core/shape.h"

namespace {

void font_nulldraw(FONT *, const FONTCHAR *, float, float) {}

const uint8_t *bytes(const FONT *font) { return reinterpret_cast<const uint8_t *>(font); }

bool wide(const FONT *font) { return (font->flags & FONT_WIDERECORDS) != 0; }
int32_t recordSize(const FONT *font) { return wide(font) ? 16 : 12; }

// Copied bytewise because the table's offset need only be even, which may leave this 32-bit count
// misaligned. The pairs follow directly after it.
uint32_t kernCount(const FONT *font) {
    uint32_t n;
    std::memcpy(&n, bytes(font) + font->kerning, 4);
    return n;
}
const FONTKERN *kernPairs(const FONT *font) {
    return reinterpret_cast<const FONTKERN *>(bytes(font) + font->kerning + 4);
}

// A wide record starts with the narrow layout and adds an advance of its own, which replaces the
// narrow one.
int32_t advanceOf(const FONT *font, const FONTCHAR *glyph) {
    return wide(font) ? reinterpret_cast<const FONTCHARWIDE *>(glyph)->advance : glyph->advance;
}

// The glyph a character draws with: its own, the other case's, or the
// replacement glyph 127; null when none (a newline is handled by the caller).
const FONTCHAR *glyphFor(const FONT *font, uint32_t c) {
    if (const FONTCHAR *g = FONT_getcharacter(font, c)) return g;
    if (uint32_t other = FONT_switchcase(c)) {
        // The other case stands in when the font lacks the character, so a font with capitals
        // alone still shows lower-case text.
        if (const FONTCHAR *g = FONT_getcharacter(font, other)) return g;
    }
    return FONT_getcharacter(font, 127);
}

// Where positioned glyphs go during a layout.
struct Sink {
    FONT *font;
    void *displayList;  // being built, or null
    bool measure;       // no driver: the bounding box is kept
    FONTCHARBUF batch[FONT_BATCH];
    int32_t count = 0;
    bool first = true;
    // The limits start inside out, with minimum above maximum. A box still in that state tells
    // getrect that no glyph was placed.
    float minx = 10000000.0f, miny = 10000000.0f, maxx = -10000000.0f, maxy = -10000000.0f;

    void flush() {
        // Text that yields no glyphs causes no driver call here.
        if (count == 0) return;
        if (displayList) {
            // The driver is told which batch opens the list: FONT_BATCH + 1 glyphs give two calls,
            // the first with 1 and the second with 0.
            if (FONTcurrentdriverext.build) FONTcurrentdriverext.build(font, batch, count, displayList, first ? 1 : 0);
            first = false;
        } else {
            // Needs no null test, because put fills the batch only when drawarray is set.
            FONTcurrentdriverext.drawarray(font, batch, count);
        }
        // Cleared even when build is absent, so the next glyph cannot run past the batch.
        count = 0;
    }

    // pen: the pen's x before the kerning was added.
    void put(const FONTCHAR *glyph, float x, float y, float pen, int32_t kern) {
        if (measure) {
            // Kerning and glyph offset are added as integers and then scaled. With pen 10, kern
            // -1, xoff 2 and hscale 2 the left edge is 12, and a width of 8 puts the right edge at
            // 28.
            float x0 = pen + static_cast<float>(kern + glyph->xoff) * font->hscale;
            float y0 = y + glyph->yoff * font->vscale;
            float x1 = x0 + glyph->w * font->hscale, y1 = y0 + glyph->h * font->vscale;
            if (x0 < minx) minx = x0;
            if (x1 > maxx) maxx = x1;
            if (y0 < miny) miny = y0;
            if (y1 > maxy) maxy = y1;
            return;
        }
        if (FONTcurrentdriverext.drawarray) {
            batch[count++] = FONTCHARBUF{glyph, x, y};
            // Flushing as soon as the batch fills leaves a free slot for the next glyph; the
            // remainder is sent at the end of layout.
            if (count == FONT_BATCH) flush();
        } else if (FONTcurrentdriver->draw) {
            FONTcurrentdriver->draw(font, glyph, x, y);
        }
    }
};

// Characters of 8-bit text are unsigned (Latin-1).
uint32_t codeOf(char c) { return static_cast<uint8_t>(c); }
uint32_t codeOf(uint16_t c) { return c; }

template <typename Char>
void layout(Sink &sink, const Char *text, float x, float y) {
    FONT *font = sink.font;
    // Called even for empty or null text, and matched by enddraw at the end. A measuring run makes
    // neither call.
    if (!sink.measure && FONTcurrentdriver->startdraw) FONTcurrentdriver->startdraw(font);
    const float startx = x;
    uint32_t previous = 0;
    for (const Char *p = text; p && *p; p++) {
        const uint32_t c = codeOf(*p);
        const FONTCHAR *glyph = FONT_getcharacter(font, c);
        if (!glyph) {
            if (c == 10) {
                x = startx;
                // The line step is cut to a whole number: 13 units at a vscale of 1.25 give 16.25,
                // and y moves by 16.
                y += static_cast<float>(static_cast<int32_t>((font->lineA + font->lineB) * font->vscale));
                previous = 0;
                continue;
            }
            glyph = glyphFor(font, c);
            if (!glyph) continue;  // skipped: the previous character stays
        }
        const int32_t kern = FONT_getkern(font, glyph, previous);
        // Kept for measuring, where put adds the kerning itself; passing the moved x would count
        // it twice.
        const float pen = x;
        // The kerning moves the pen before the glyph is placed. At scale 1, after an advance of 10
        // a kern of -2 places the glyph at 8, and its own advance of 10 leaves the pen at 18.
        x += static_cast<float>(kern) * font->hscale;
        sink.put(glyph, x, y, pen, kern);
        x += static_cast<float>(advanceOf(font, glyph)) * font->hscale;
        previous = c;
    }
    if (sink.measure) return;
    // The last, partly filled batch must reach the driver before enddraw.
    if (FONTcurrentdriverext.drawarray) sink.flush();
    if (FONTcurrentdriver->enddraw) FONTcurrentdriver->enddraw(font);
}

template <typename Char>
void draw(FONT *font, void *displayList, const Char *text, float x, float y) {
    if (!font) return;
    Sink sink{font, displayList, false, {}};
    layout(sink, text, x, y);
}

template <typename Char>
void getrect(FONT *font, const Char *text, float *x, float *y, float *width, float *height) {
    float rx = 0, ry = 0, rw = 0, rh = 0;
    if (font) {
        Sink sink{font, nullptr, true, {}};
        layout(sink, text, 0.0f, 0.0f);
        // Text without glyphs leaves the box inside out, and all four results stay 0. Otherwise x
        // and y are the box's corner relative to a pen at 0,0, so they need not be 0.
        if (sink.maxx >= sink.minx) {
            rx = sink.minx;
            rw = sink.maxx - sink.minx;
        }
        if (sink.maxy >= sink.miny) {
            ry = sink.miny;
            rh = sink.maxy - sink.miny;
        }
    }
    if (x) *x = rx;
    if (y) *y = ry;
    if (width) *width = rw;
    if (height) *height = rh;
}

// Counts code units, newlines included. Layout places at most one glyph for each, so the count is
// an upper bound when sizing a display list.
template <typename Char>
int32_t length(const Char *text) {
    int32_t n = 0;
    while (text && text[n]) n++;
    return n;
}

}  // namespace

FONTDRIVER FONTnulldriver = {font_nulldraw, nullptr, nullptr, nullptr, nullptr};
FONTDRIVER *FONTcurrentdriver = &FONTnulldriver;
FONTDRIVEREXT FONTcurrentdriverext = {static_cast<int32_t>(sizeof(FONTDRIVEREXT)), nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr};
FONT *FONTstand = nullptr;

// Passing null brings back the null driver, so the pointer stays valid and callers test just the
// driver's members.
void FONT_installdriver(FONTDRIVER *driver) { FONTcurrentdriver = driver ? driver : &FONTnulldriver; }

void FONT_installdriverextensions(const FONTDRIVEREXT *ext) {
    if (!ext) return;
    // The caller's size says how much of the structure it provides. Entries beyond it stay null
    // and count as absent, and a larger structure is cut to the known part. A negative size must
    // be raised to 0, since the cast to size_t would make it huge.
    int32_t n = ext->size;
    if (n < 0) n = 0;
    if (n > static_cast<int32_t>(sizeof(FONTDRIVEREXT))) n = sizeof(FONTDRIVEREXT);
    FONTDRIVEREXT copy{};
    std::memcpy(&copy, ext, static_cast<size_t>(n));
    copy.size = sizeof(FONTDRIVEREXT);
    FONTcurrentdriverext = copy;
}

namespace {
// The largest line step is then 510 * 65536 = 33423360, which fits an int32_t. The range test is
// written as a negated "within", so a NaN scale is refused too.
constexpr float MAXSCALE = 65536.0f;
}  // namespace

// Returns 1 when the tables named in the header lie inside the image. The header is copied out, so
// image may have any alignment.
int32_t FONT_validate(const void *image, int32_t size) {
    if (!image || size < static_cast<int32_t>(sizeof(FONT))) return 0;
    FONT h;
    std::memcpy(&h, image, sizeof h);
    // Held in 64 bits so that the sums of offsets and table sizes below cannot wrap.
    const uint64_t total = h.size;
    // The font's own size may be less than the buffer's; the later checks use the font's.
    if (total < sizeof(FONT) || total > static_cast<uint64_t>(size)) return 0;
    const uint64_t record = (h.flags & FONT_WIDERECORDS) ? 16 : 12;
    if ((h.glyphs & 1) || h.glyphs < sizeof(FONT) || h.glyphs + record * h.count > total) return 0;
    if ((h.kerning & 1) || static_cast<uint64_t>(h.kerning) + 4 > total) return 0;
    uint32_t pairs;
    std::memcpy(&pairs, static_cast<const uint8_t *>(image) + h.kerning, 4);
    // The count must lie inside the image before it is read, which the previous test ensures; then
    // the pairs, 4 bytes each, are checked.
    if (h.kerning + 4 + 4ull * pairs > total) return 0;
    if (static_cast<uint64_t>(h.picture) + sizeof(SHAPE) > total) return 0;
    // Line steps are scaled and truncated to whole pixels: scales must keep
    // them within range (a line is at most 510 units).
    for (float scale : {h.hscale, h.vscale})
        if (!(scale >= -MAXSCALE && scale <= MAXSCALE)) return 0;
    if (h.flags & FONT_WIDERECORDS) {
        for (uint32_t i = 0; i < h.count; i++) {
            FONTCHARWIDE g;
            std::memcpy(&g, static_cast<const uint8_t *>(image) + h.glyphs + 16 * i, sizeof g);
            // With 20 pairs, a run of 2 starting at 18 passes and a run of 3 fails. The index is
            // ignored when the glyph has no kerning.
            if (g.c.kerncount && static_cast<uint32_t>(g.kernindex) + g.c.kerncount > pairs) return 0;
        }
    }
    return 1;
}

// The font is the image itself, not a copy, so the memory must be writable and outlast the font.
// The drawing settings are reset before the driver's createfont sees them.
FONT *FONT_create(void *image) {
    FONT *font = static_cast<FONT *>(image);
    if (font) {
        font->colour = 0xFFFFFFFFu;
        font->uoffset = font->voffset = 0.0f;
        font->filter = 0;
        font->depth = 0;
    }
    if (font && FONTcurrentdriver->createfont) FONTcurrentdriver->createfont(font);
    return font;
}

void FONT_destroy(FONT *font) {
    if (font && FONTcurrentdriver->destroyfont) FONTcurrentdriver->destroyfont(font);
}

void FONT_init() {
    // A second call does nothing while the standard font exists. After FONT_restore the same
    // static buffer is filled afresh.
    if (FONTstand) return;
    // The image is compiled in read-only; the driver writes its slot and the
    // graphics start-up a setting, so the font lives in a copy.
    alignas(16) static uint8_t image[sizeof FONTstandfile];
    std::memcpy(image, FONTstandfile, sizeof image);
    FONTstand = FONT_create(image);
    KOVA_addexit(FONT_restore);
}

void FONT_restore() {
    if (!FONTstand) return;
    FONT_destroy(FONTstand);
    // Cleared so that a later call returns at once and FONT_init can build the font again.
    FONTstand = nullptr;
    KOVA_removeexit(FONT_restore);
}

void FONT_drawtexta(FONT *font, const char *text, float x, float y) { draw(font, nullptr, text, x, y); }
void FONT_drawtextw(FONT *font, const uint16_t *text, float x, float y) { draw(font, nullptr, text, x, y); }

void FONT_drawtextfa(FONT *font, const char *format, float x, float y, ...) {
    char text[FONT_TEXTBYTES];
    va_list args;
    va_start(args, y);
    // Output longer than FONT_TEXTBYTES - 1 characters is cut there and still ends in a NUL.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    FONT_drawtexta(font, text, x, y);
}

// Lists are built with the pen at 0,0; the position is given later to FONTDL_draw.
void FONTDL_builda(FONT *font, void *displayList, const char *text) { draw(font, displayList, text, 0.0f, 0.0f); }
void FONTDL_buildw(FONT *font, void *displayList, const uint16_t *text) {
    draw(font, displayList, text, 0.0f, 0.0f);
}

int32_t FONTDL_getsizea(const char *text) {
    return FONTcurrentdriverext.getsize ? FONTcurrentdriverext.getsize(length(text)) : 0;
}
int32_t FONTDL_getsizew(const uint16_t *text) {
    return FONTcurrentdriverext.getsize ? FONTcurrentdriverext.getsize(length(text)) : 0;
}

void FONTDL_draw(void *displayList, float x, float y) {
    if (FONTcurrentdriverext.drawcached) FONTcurrentdriverext.drawcached(displayList, x, y);
}
int32_t FONTDL_setstate(void *displayList, int32_t state, int32_t value) {
    return FONTcurrentdriverext.setstate ? FONTcurrentdriverext.setstate(displayList, state, value) : 0;
}
int32_t FONTDL_setstatef(void *displayList, int32_t state, float value) {
    return FONTcurrentdriverext.setstatef ? FONTcurrentdriverext.setstatef(displayList, state, value) : 0;
}

void FONT_getrecta(FONT *font, const char *text, float *x, float *y, float *width, float *height) {
    getrect(font, text, x, y, width, height);
}
void FONT_getrectw(FONT *font, const uint16_t *text, float *x, float *y, float *width, float *height) {
    getrect(font, text, x, y, width, height);
}

int32_t FONT_getheight(const FONT *font) { return font->height; }

// Binary search over records that begin with a 16-bit code and are sorted by it in ascending
// order. Returns null when the code is absent or count is 0.
const void *FONT_bsearch(uint32_t code, const void *table, int32_t count, int32_t recordSize) {
    const uint8_t *base = static_cast<const uint8_t *>(table);
    int32_t n = count;
    while (n > 0) {
        const uint8_t *probe = base + (n / 2) * recordSize;
        uint16_t c;
        std::memcpy(&c, probe, 2);
        if (c == code) return probe;
        if (code > c) {
            base = probe + recordSize;
            // The probe itself is dropped with the lower half: of 5 records the probe is number 2,
            // and 2 remain on either side; of 4, one remains above it and two below.
            n = (n - 1) / 2;
        } else {
            n = n / 2;
        }
    }
    return nullptr;
}

const FONTCHAR *FONT_getcharacter(const FONT *font, uint32_t code) {
    const uint8_t *table = bytes(font) + font->glyphs;
    const int32_t size = recordSize(font);
    // Shortcut for tables that run without gaps from code 32: 'A', 65, is then record 33. The
    // stored code is compared, so a table with gaps falls through to the search. Testing code >=
    // 32 first keeps the subtraction from wrapping.
    if (code >= 32 && code - 32 < font->count) {
        const FONTCHAR *g = reinterpret_cast<const FONTCHAR *>(table + (code - 32) * size);
        if (g->code == code) return g;
    }
    return static_cast<const FONTCHAR *>(FONT_bsearch(code, table, font->count, size));
}

int32_t FONT_getkern(const FONT *font, const FONTCHAR *glyph, uint32_t previous) {
    if (!glyph || glyph->kerncount == 0) return 0;
    const uint32_t pairs = kernCount(font);
    const FONTKERN *k = kernPairs(font);
    // In a wide font the glyph names its own run of pairs, so comparing the previous character is
    // enough.
    if (wide(font)) {
        uint32_t start = reinterpret_cast<const FONTCHARWIDE *>(glyph)->kernindex;
        if (start + glyph->kerncount > pairs) return 0;  // a run outside the table
        for (uint32_t i = start; i < start + glyph->kerncount; i++)
            if (k[i].prev == previous) return k[i].adjust;
        return 0;
    }
    // In a narrow font kerncount serves just as a yes or no; the whole table is scanned for both
    // characters, and the first match wins.
    for (uint32_t i = 0; i < pairs; i++)
        if (k[i].prev == previous && k[i].next == glyph->code) return k[i].adjust;
    return 0;
}

// Covers ASCII and Latin-1 letters, whose cases lie 32 apart: 0xE9 gives 0xC9. The signs at 0xD7
// and 0xF7 are left out, as are 0xDF and 0xFF, which have no partner in this range. 0 means no
// other case.
uint32_t FONT_switchcase(uint32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xDE)) return c + 32;
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xF6) || (c >= 0xF8 && c <= 0xFE)) return c - 32;
    return 0;
}
