// The front end's drawing layer, fonts and preference texts.
#include "cmn/src/feeng/fer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/calllog.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fetexdesc.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/rm/rmfont.h"
#include "core/font.h"
#include "cmn/src/rm/rmsimple.h"
#include "cmn/src/util/var.h"
#include "core/mem.h"
#include "core/print.h"
#include "lib/sgr/sgr.h"

namespace {

// Packs four byte values with b3 on top; an argument above 255 would spill into the byte above it,
// since nothing is masked here.
constexpr uint32_t word(uint32_t b3, uint32_t b2, uint32_t b1, uint32_t b0) {
    return b3 << 24 | b2 << 16 | b1 << 8 | b0;
}

// Colours for text until FER_setFontColours has run. Twelve entries are filled and the last four
// are 0.
const uint32_t defaultColours[FER_COLOURS] = {
    word(250, 255, 0, 183), word(0, 255, 0, 0),     word(255, 255, 10, 125), word(200, 255, 200, 200),
    word(157, 255, 248, 215), word(250, 255, 0, 100), word(81, 255, 180, 181), word(236, 255, 111, 156),
    word(250, 255, 0, 183), word(24, 255, 70, 42),   word(100, 255, 128, 107), word(0, 255, 124, 73),
    0, 0, 0, 0};

// The drawing state that the FER_ setters change and the draw calls read. FER_init resets only the
// first four fields, so offset, clip, match flag and copied colours outlive it.
struct FERSTATE {
    uint32_t shapeMode;
    int32_t font;
    int32_t colour;
    float alpha;
    float offsetX, offsetY;
    // Left, top, right and bottom edges in screen positions, not a position with a size.
    float clip[4];
    // Picks the font set in FER_loadFonts. It is kept apart from FEENGINE_isIngame, which picks
    // the colour set in FER_setFontColours.
    int32_t ingame;
    int32_t textureFilter;
    uint32_t colours[FER_COLOURS];
    // 0 until FER_setFontColours has filled colours; it decides which table colourTable returns.
    int32_t coloursSet;
};

FERSTATE fer = {0, 0, 0, 1.0f, 0, 0, {0, 0, 640, 480}, 0, 0, {}, 0};

// The preference sets: 0 front end, 1 match.
struct PREFSET {
    uint32_t colours[FER_COLOURS];
    int32_t colourCount;
    char names[FER_FONTNAMES][FER_FONTNAMEBYTES];
    int32_t nameCount;
    int8_t files[FER_LANGUAGES][FER_FONTSLOTS];  // index into names, -1 the built-in font
};
PREFSET prefs[2];
int32_t prefsReady;

// Fills both font tables with -1 once, before their first use. Without it the zeroed tables would
// point each slot at name 0 instead of the built-in font.
void readyPrefs() {
    if (prefsReady) return;
    prefsReady = 1;
    for (PREFSET &p : prefs) std::memset(p.files, -1, sizeof p.files);
}

const uint32_t *colourTable() { return fer.coloursSet ? fer.colours : defaultColours; }

// The mask wraps the index into the 16 entries, so 17 gives the same colour as 1.
uint32_t textWord(int32_t index) { return colourTable()[index & 0xF]; }

// Converts toward zero and saturates at the int32_t limits, with NaN giving 0, because casting a
// value outside the range is undefined in C++.
int32_t clampToInt(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// Reorders 0xAARRGGBB into R, G, B, A bytes: 0x80FF4020 becomes FF, 40, 20, 80.
void cornerBytes(uint32_t argb, uint8_t *out) {
    out[0] = static_cast<uint8_t>(argb >> 16);
    out[1] = static_cast<uint8_t>(argb >> 8);
    out[2] = static_cast<uint8_t>(argb);
    out[3] = static_cast<uint8_t>(argb >> 24);
}

// Gives all four slots the same word, so the colour holds whichever slot is drawn with next.
void setSlotColours(uint32_t w) {
    for (int32_t s = 0; s < FER_FONTSLOTS; ++s) RMFONT_setColour(s, w);
}

// The page's size as its header gives it (u16 at offsets 4 and 6, signed).
bool pageSize(const SHAPE *page, float *w, float *h) {
    // Copied bytewise, so the header needs no particular alignment. A stored size above 32767
    // turns negative here and is refused below.
    int16_t pw, ph;
    std::memcpy(&pw, reinterpret_cast<const uint8_t *>(page) + 4, 2);
    std::memcpy(&ph, reinterpret_cast<const uint8_t *>(page) + 6, 2);
    *w = pw;
    *h = ph;
    // Callers divide by these sizes, so they must stop on false; both outputs are written even
    // then.
    return pw > 0 && ph > 0;
}

// True when no part of the rectangle lies in the window. Merely touching an edge counts as
// outside: x = -50 with width 50 is off.
bool offWindow(float x, float y, float width, float height) {
    return x >= static_cast<float>(SGR_getWindowWidth()) || y >= static_cast<float>(SGR_getWindowHeight()) ||
           x + width <= 0 || y + height <= 0;
}

// Flips the image by exchanging texture coordinates; the rectangle on the screen stays where it
// is.
void mirror(uint32_t mode, float *u0, float *u1, float *t0, float *t1) {
    if (mode & FER_MIRRORX) std::swap(*u0, *u1);
    if (mode & FER_MIRRORY) std::swap(*t0, *t1);
}

// Common end of the shape calls: x and y already include the screen offset, and one colour goes to
// all four corners. The caller must have checked d and its page.
void texturedQuad(const FETEXDESC *d, uint32_t colour, float x, float y, float width, float height, float u0,
                  float u1, float t0, float t1) {
    uint8_t corners[16];
    for (int32_t i = 0; i < 4; ++i) cornerBytes(colour, corners + 4 * i);
    // Corner pairs run left to right along the t0 edge, then along the t1 edge.
    const float uv[8] = {u0, t0, u1, t0, u0, t1, u1, t1};
    static const MATRIX4 identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    SGRIM_setMatrix(&identity);
    RMSIMPLE_drawQuad(1, FER_round(x), FER_round(y), FER_round(width), FER_round(height), corners, uv, d->page);
}

// White with the global alpha in the top byte, for shapes drawn without a colour of their own.
// Alpha is expected in 0 to 1: 0.5 gives 127.5, rounded to 128, so 0x80FFFFFF.
uint32_t whiteWithAlpha() { return static_cast<uint32_t>(FER_round(fer.alpha * 255.0f)) << 24 | 0xFFFFFFu; }

// ---- the preference text reader ------------------------------------------

struct CURSOR {
    // Reading position in a text bounded by end, not by a zero byte. Each reader tests p against
    // end before it looks at a character.
    const char *p;
    const char *end;
    void toLineEnd() {
        while (p < end && *p != '\n') ++p;
    }
    void stepComma() {
        if (p < end && *p == ',') ++p;
    }
    // Skips ahead to a digit, point or minus sign, crossing line ends if need be, which is how
    // values are found on the line after their tag. The field ends at a comma or line end, and the
    // comma is consumed.
    double number() {
        while (p < end && !((*p >= '0' && *p <= '9') || *p == '.' || *p == '-')) ++p;
        char buffer[17] = {};
        int32_t n = 0;
        while (p < end && *p != ',' && *p != '\n') {
            // Characters past the sixteenth are dropped but still stepped over, so the cursor ends
            // at the field's end.
            if (n < 16) buffer[n++] = *p;
            ++p;
        }
        double v = 0.0;
        // Parses the longest numeric start, so trailing blanks or a carriage return do no harm. If
        // nothing parses, as with a lone minus sign, v stays 0.
        std::from_chars(buffer, buffer + n, v);
        stepComma();
        return v;
    }
    // Reads a field after leading blanks, cut to size - 1 characters and zero-terminated. Blanks
    // inside or after the name are kept.
    void string(char *out, int32_t size) {
        while (p < end && (*p == ' ' || *p == '\t')) ++p;
        int32_t n = 0;
        while (p < end && *p != ',' && *p != '\n' && *p != '\r') {
            if (n < size - 1) out[n++] = *p;
            ++p;
        }
        out[n] = 0;
        while (p < end && *p != ',' && *p != '\n') ++p;
        stepComma();
    }
    // On a match the cursor moves to the end of the line without consuming the line break;
    // otherwise it does not move. The length test keeps the comparison inside the text.
    bool keyword(const char *k) {
        const size_t n = std::strlen(k);
        if (static_cast<size_t>(end - p) < n || std::memcmp(p, k, n) != 0) return false;
        toLineEnd();
        return true;
    }
};

void addColour(PREFSET &set, int32_t c0, int32_t c1, int32_t c2, int32_t c3) {
    // The four numbers are combined as they are (each expected in 0..255).
    const uint32_t w = static_cast<uint32_t>(c0) << 24 | static_cast<uint32_t>(c1) << 16 |
                       static_cast<uint32_t>(c2) << 8 | static_cast<uint32_t>(c3);
    // A full table keeps its first 16 colours. The numbers 250, 255, 0, 183 make 0xFAFF00B7.
    if (set.colourCount < FER_COLOURS) set.colours[set.colourCount] = w;
    // Entries beyond the table are counted but kept nowhere.
    if (set.colourCount < FER_COLOURS) ++set.colourCount;
}

}  // namespace

// Works in double so that adding 0.5 is exact enough: the float just below 0.5 would round up to 1
// in float arithmetic. 2.5 gives 3, -2.5 gives -3, and NaN gives 0.
int32_t FER_round(float v) {
    const double d = v;
    return clampToInt(d >= 0 ? std::floor(d + 0.5) : -std::floor(-d + 0.5));
}

void FER_init() {
    CALLLOG_add("FER_init");
    fer.shapeMode = 0;
    fer.font = 0;
    fer.colour = 0;
    fer.alpha = 1.0f;
}

void FER_purge() { CALLLOG_add("FER_purge"); }

void FER_setScreenOffset(float x, float y) {
    CALLLOG_add("FER_setScreenOffset(%.1f,%.1f)", static_cast<double>(x), static_cast<double>(y));
    fer.offsetX = x;
    fer.offsetY = y;
}

void FER_getScreenOffset(float *x, float *y) {
    if (x) *x = fer.offsetX;
    if (y) *y = fer.offsetY;
}

int32_t FER_calculateScreenHeightOffset() { return 0; }

// The edges are compared with positions that already include the screen offset, so moving the
// offset does not move the clip.
void FER_setClip(float left, float top, float right, float bottom) {
    fer.clip[0] = left;
    fer.clip[1] = top;
    fer.clip[2] = right;
    fer.clip[3] = bottom;
}

void FER_resetClip() {}
void FER_setAlpha(float alpha) { fer.alpha = alpha; }
float FER_getAlpha() { return fer.alpha; }
void FER_setShapeMode(uint32_t mode) { fer.shapeMode = mode; }
uint32_t FER_getShapeMode() { return fer.shapeMode; }

void FER_setIngameMode(int32_t flag) {
    CALLLOG_add("FER_setIngameMode(%d)", static_cast<int>(flag));
    fer.ingame = flag;
}

int32_t FER_getIngameMode() { return fer.ingame; }
int32_t FER_isInGame() { return fer.ingame; }
void FER_setTextureFilter(int32_t flag) { fer.textureFilter = flag; }
int32_t FER_getTextureFilter() { return fer.textureFilter; }

// ---- fonts and colours ---------------------------------------------------

void FER_parsePreference(const char *text, int32_t length, int32_t set) {
    if (!text || length <= 0 || set < 0 || set > 1) return;
    readyPrefs();
    PREFSET &s = prefs[set];
    // A new text replaces the set's colours and names from index 0 on.
    s.colourCount = 0;
    s.nameCount = 0;
    CURSOR c{text, text + length};
    while (c.p < c.end) {
        // A semicolon sends the cursor to the line end, so a tag in the rest of that line is not
        // seen.
        c.keyword(";");
        if (c.keyword("[colour]")) {
            int32_t v[4];
            // The tag's line has been skipped, so the four numbers come from the text below it.
            for (int32_t &n : v) n = clampToInt(c.number());
            c.toLineEnd();
            addColour(s, v[0], v[1], v[2], v[3]);
        }
        if (c.keyword("[font]")) {
            // The entry's fields are language row, font slot and name. A negative row stands for a
            // group of rows, see FER_setFontPrefFont.
            const int32_t row = clampToInt(c.number());
            const int32_t slot = clampToInt(c.number());
            char name[FER_FONTNAMEBYTES];
            c.string(name, sizeof name);
            c.toLineEnd();
            // The name goes into the table before FER_setFontPrefFont looks it up, so the lookup
            // finds this new entry. A repeated name takes another of the 64 places, and entries
            // after the last place are ignored.
            if (s.nameCount < FER_FONTNAMES) {
                std::memcpy(s.names[s.nameCount], name, sizeof name);
                ++s.nameCount;
                FER_setFontPrefFont(row, slot, name, set);
            }
        }
        // Moves on by one character, so tags are tried at each position, not just at line starts.
        // The test keeps the cursor from passing the end after a last line without a break.
        if (c.p < c.end) ++c.p;
    }
}

void FER_loadPreference() {
    CALLLOG_add("FER_loadPreference");
    static const char *const files[2] = {"ferpref.txt", "ferprfBE.txt"};
    // The index in files is the set number. A set whose file does not load keeps what it had.
    for (int32_t set = 0; set < 2; ++set) {
        void *image = FERES_loadFileadraPath(0, files[set], MEMF_TOP, 1, 0);
        if (!image) continue;
        int32_t length = MEM_size(image);
        const int32_t size = FERES_fileSize(0, files[set]);
        // The memory block can be larger than the file, so the file's own size, when known, limits
        // the text.
        if (size > 0 && size < length) length = size;
        // A damaged file is named; what text it holds is read as before.
        if (const int32_t at = VAR_firstNotText(image, length); at >= 0)
            PRINT_alert("FER: %s is damaged: byte %d is not text\n", files[set], static_cast<int>(at));
        FER_parsePreference(static_cast<const char *>(image), length, set);
        // Safe to release here because the parser copies names and colours into the set.
        FERES_purgememadr(image);
    }
}

void FER_setFontPrefColour(int32_t index, uint32_t colour, int32_t set) {
    if (index < 0 || index >= FER_COLOURS || set < 0 || set > 1) return;
    prefs[set].colours[index] = colour;
}

uint32_t FER_getPrefColour(int32_t index, int32_t set) {
    return index >= 0 && index < FER_COLOURS && set >= 0 && set <= 1 ? prefs[set].colours[index] : 0;
}

void FER_setFontColours() {
    const PREFSET &s = prefs[FEENGINE_isIngame() ? 1 : 0];
    // A copy, so later changes to the preferences reach drawn text only when this is called again.
    // All 16 words are taken, however many the text supplied.
    std::memcpy(fer.colours, s.colours, sizeof fer.colours);
    fer.coloursSet = 1;
}

// Assigns a font name to one slot, adding the name to the set's table if it is new. A slot, set or
// row beyond its range, a null name or a full table leaves the assignment unchanged.
void FER_setFontPrefFont(int32_t row, int32_t slot, const char *name, int32_t set) {
    if (slot < 0 || slot >= FER_FONTSLOTS || set < 0 || set > 1 || row >= FER_LANGUAGES || !name) return;
    readyPrefs();
    PREFSET &s = prefs[set];
    int32_t index = -1;
    // The search does not stop at a hit, so the last of several equal names is used. It compares
    // 15 characters, the most a stored name holds.
    for (int32_t i = 0; i < s.nameCount; ++i)
        if (std::strncmp(s.names[i], name, FER_FONTNAMEBYTES - 1) == 0) index = i;
    if (index < 0) {
        if (s.nameCount >= FER_FONTNAMES) return;
        index = s.nameCount++;
        std::snprintf(s.names[index], FER_FONTNAMEBYTES, "%s", name);
    }
    if (row >= 0) {
        s.files[row][slot] = static_cast<int8_t>(index);
        return;
    }
    // Every row but the Greek, Hebrew, Japanese and Korean ones (9 to 12).
    for (int32_t r = 0; r < FER_LANGUAGES; ++r)
        if (r <= 8 || r == 13) s.files[r][slot] = static_cast<int8_t>(index);
}

const char *FER_getFontPrefFont(int32_t row, int32_t slot, int32_t set) {
    if (row < 0 || row >= FER_LANGUAGES || slot < 0 || slot >= FER_FONTSLOTS || set < 0 || set > 1) return "";
    readyPrefs();
    const int32_t i = prefs[set].files[row][slot];
    return i >= 0 ? prefs[set].names[i] : "";
}

void FER_loadFonts(int32_t language) {
    // Marking must come before the four loads and removal after them, so that a font still wanted
    // by a slot can stay.
    RMFONT_markFontsUnused();
    for (int32_t slot = 0; slot < FER_FONTSLOTS; ++slot) {
        const char *name = FER_getFontPrefFont(language, slot, fer.ingame ? 1 : 0);
        if (name[0]) {
            char path[64];
            // At most 11 + 15 + 4 characters and the zero byte, which fits the 64 of path.
            std::snprintf(path, sizeof path, "%s%s%s", "data\\feart\\", name, ".sfn");
            RMFONT_loadFont(path, slot);
        } else {
            // No name for this slot, or a language out of range: the null path selects the
            // built-in font.
            RMFONT_loadFont(nullptr, slot);
        }
    }
    RMFONT_removeUnusedFonts();
}

void FER_purgeFonts() {
    CALLLOG_add("FER_purgeFonts");
    RMFONT_removeAllFonts();
}

// A slot without a loaded font falls back to slot 0.
void FER_setFont(int32_t slot) { fer.font = RMFONT_isFontLoaded(slot) ? slot : 0; }
int32_t FER_getFont() { return fer.font; }

uint32_t FER_getTextColour(int32_t index) { return textWord(index & 0xFFFF); }

// Exchanges the lowest and second-highest bytes: 0xFAFF00B7 becomes 0xFAB700FF. Applying it twice
// gives the first word back.
uint32_t FER_fontSlotWord(uint32_t c) {
    return (c & 0xFF000000u) | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}

void FER_setTextColour(int32_t index) {
    index &= 0xFFFF;
    // Unchanged index, nothing sent to the slots. The text calls set the slot colours themselves
    // before drawing, from the index kept here.
    if (index == fer.colour) return;
    fer.colour = index;
    setSlotColours(FER_fontSlotWord(textWord(index)));
}

void FER_initFontDriver() { CALLLOG_add("FER_initFontDriver"); }
void FER_purgeFontDriver() {}
void FER_resetFontFiles() {}
int32_t FER_getFontDriverStatus() { return 1; }

// ---- drawing -------------------------------------------------------------

void FER_drawRect(const uint32_t *colours, float x, float y, float width, float height) {
    if (!colours) return;
    uint8_t corners[16];
    for (int32_t i = 0; i < 4; ++i) {
        cornerBytes(colours[i], corners + 4 * i);
        // Replaces the alpha byte just written with the corner's alpha scaled by the global one:
        // 255 at 0.5 becomes 128.
        corners[4 * i + 3] = static_cast<uint8_t>(FER_round(fer.alpha * static_cast<float>(colours[i] >> 24)));
    }
    RMSIMPLE_drawQuad(0, FER_round(x + fer.offsetX), FER_round(y + fer.offsetY), FER_round(width), FER_round(height),
                      corners, nullptr, nullptr);
}

void FER_drawShapeColour(const FETEXDESC *d, uint32_t mode, uint32_t colour, float x, float y, float width,
                         float height) {
    if (!d || !d->page) return;
    x += fer.offsetX;
    y += fer.offsetY;
    float w, h;
    // The page size is checked before the divisions below, so a page with a zero side is not
    // drawn.
    if (offWindow(x, y, width, height) || !pageSize(d->page, &w, &h)) return;
    const float px = static_cast<float>(d->pageX), py = static_cast<float>(d->pageY);
    const float pw = static_cast<float>(d->width), ph = static_cast<float>(d->height);
    // The edges are pulled in by half a texel so that filtering does not pick up neighbouring
    // images on the page. With a page 256 wide, pageX 64 and width 32, u runs from 64.5/256 to
    // 95.5/256.
    float u0 = px / w + 0.5f / w, u1 = (px + pw) / w - 0.5f / w;
    float t0 = py / h + 0.5f / h, t1 = (py + ph) / h - 0.5f / h;
    mirror(mode, &u0, &u1, &t0, &t1);
    texturedQuad(d, colour, x, y, width, height, u0, u1, t0, t1);
}

void FER_drawShape(const FETEXDESC *d, uint32_t mode, float x, float y, float width, float height) {
    float w, h;
    if (!d || !d->page || !pageSize(d->page, &w, &h)) return;
    // The screen offset is added by the call, so x and y are passed on unmoved.
    FER_drawShapeColour(d, mode, whiteWithAlpha(), x, y, width, height);
}

void FER_drawShapeColourClip(const FETEXDESC *d, uint32_t mode, uint32_t colour, float x, float y, float width,
                             float height) {
    if (!d || !d->page) return;
    x += fer.offsetX;
    y += fer.offsetY;
    const float l = fer.clip[0], t = fer.clip[1], r = fer.clip[2], b = fer.clip[3];
    // Pixels cut from the left and top. With left edge 0, x = -10 and width 50, dl is 10, x
    // becomes 0 and width 40.
    float dl = 0, dt = 0;
    if (x < l) {
        dl = l - x;
        x = l;
        width -= dl;
    }
    if (y < t) {
        dt = t - y;
        y = t;
        height -= dt;
    }
    // Rejects shapes beyond the right or bottom edge. Those wholly beyond the left or top end with
    // a width or height of 0 or less and are caught further down.
    if (x >= r || y >= b) return;
    const float dr = x + width > r ? x + width - r : 0, db = y + height > b ? y + height - b : 0;
    width -= dr;
    height -= db;
    float w, h;
    if (width <= 0 || height <= 0 || offWindow(x, y, width, height) || !pageSize(d->page, &w, &h)) return;
    // The cut pixels are taken off as texels one for one, which fits a shape drawn at its
    // descriptor's size. With dl = 10 and width 50, the columns 10 to 50 of the image remain. No
    // half-texel inset is applied here.
    float u0 = (static_cast<float>(d->pageX) + dl) / w;
    float u1 = u0 + (static_cast<float>(d->width) - dl - dr) / w;
    float t0 = (static_cast<float>(d->pageY) + dt) / h;
    float t1 = t0 + (static_cast<float>(d->height) - dt - db) / h;
    // Mirroring comes after clipping and exchanges the ends of the texture range that is left.
    mirror(mode, &u0, &u1, &t0, &t1);
    texturedQuad(d, colour, x, y, width, height, u0, u1, t0, t1);
}

void FER_drawShapeClip(const FETEXDESC *d, uint32_t mode, float x, float y, float width, float height) {
    FER_drawShapeColourClip(d, mode, whiteWithAlpha(), x, y, width, height);
}

void FER_drawBox(const uint32_t *colours, float x, float y, float width, float height) {
    // Only the first corner colour is logged, or 0 for a null pointer.
    CALLLOG_add("FER_drawBox(%08X,%g,%g,%g,%g)", colours ? colours[0] : 0u, static_cast<double>(x),
                static_cast<double>(y), static_cast<double>(width), static_cast<double>(height));
}
void FER_drawTriangle(const uint32_t *colours, float x, float y, float width, float height) {
    CALLLOG_add("FER_drawTriangle(%08X,%g,%g,%g,%g)", colours ? colours[0] : 0u, static_cast<double>(x),
                static_cast<double>(y), static_cast<double>(width), static_cast<double>(height));
}
void FER_drawLine(float x0, float y0, float x1, float y1, const uint32_t *colours) {
    CALLLOG_add("FER_drawLine(%g,%g,%g,%g,%08X)", static_cast<double>(x0), static_cast<double>(y0),
                static_cast<double>(x1), static_cast<double>(y1), colours ? colours[0] : 0u);
}
// Shared log format of the three arc calls; name is the public function's name, so the log tells
// them apart.
static void arcCall(const char *name, uint32_t segments, const uint32_t *colours, int32_t x, int32_t y, int32_t w,
                    int32_t h) {
    CALLLOG_add("%s(%u,%08X,%d,%d,%d,%d)", name, static_cast<unsigned>(segments), colours ? colours[0] : 0u,
                static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h));
}
void FER_drawArc(uint32_t s, const uint32_t *c, int32_t x, int32_t y, int32_t w, int32_t h) {
    arcCall("FER_drawArc", s, c, x, y, w, h);
}
void FER_drawInverseArc(uint32_t s, const uint32_t *c, int32_t x, int32_t y, int32_t w, int32_t h) {
    arcCall("FER_drawInverseArc", s, c, x, y, w, h);
}
void FER_drawArcLine(uint32_t s, const uint32_t *c, int32_t x, int32_t y, int32_t w, int32_t h) {
    arcCall("FER_drawArcLine", s, c, x, y, w, h);
}
void *FER_getClut() { return nullptr; }
void FER_setClut(const void *) {}

void FER_drawText(const uint16_t *text, float x, float y) {
    if (!text || !text[0]) return;
    // Truncated, not rounded as for shapes: alpha 0.5 gives 127 here and 128 there.
    const uint32_t a = static_cast<uint32_t>(clampToInt(static_cast<double>(fer.alpha) * 255.0)) & 0xFF;
    // The global alpha replaces the colour's own top byte; the lower three come from the swapped
    // slot word.
    const uint32_t w = a << 24 | (FER_fontSlotWord(textWord(fer.colour)) & 0xFFFFFFu);
    setSlotColours(w);
    RMFONT_setFont(fer.font);
    RMFONT_drawTextW(clampToInt(x + fer.offsetX), clampToInt(y + fer.offsetY), w, text);
}

void FER_drawTextAlign(const uint16_t *text, int32_t alignment, float x, float y, float width, float textWidth) {
    if (!text || !text[0]) return;
    // 1 centres, 2 aligns right, 0 and 3 leave x alone. With width 200 and textWidth 80, x moves
    // by 60 or 120. The caller supplies the measured textWidth.
    alignment &= 3;
    if (alignment == 1) x += (width - textWidth) / 2;
    if (alignment == 2) x += width - textWidth;
    // Keeps the colour's own top byte, unlike FER_drawText, so the global alpha has no effect.
    // Positions are rounded here, not truncated.
    const uint32_t w = FER_fontSlotWord(textWord(fer.colour));
    setSlotColours(w);
    RMFONT_setFont(fer.font);
    RMFONT_drawTextW(FER_round(x + fer.offsetX), FER_round(y + fer.offsetY), w, text);
}

void FER_getTextRect(const uint16_t *text, float *x, float *y, float *width, float *height) {
    float fx = 0, fy = 0, fw = 0, fh = 0;
    // Without a font or text the four values stay 0, so x and y return just the screen offset.
    if (FONT *font = FER_getFontHandle(fer.font); font && text) FONT_getrectw(font, text, &fx, &fy, &fw, &fh);
    if (x) *x = fx + fer.offsetX;
    if (y) *y = fy + fer.offsetY;
    if (width) *width = fw;
    if (height) *height = fh;
}

FONT *FER_getFontHandle(int32_t slot) { return RMFONT_getFontHandle(slot); }

// ---- shape files ---------------------------------------------------------

int32_t FER_numShapes(const void *shapeFile) {
    if (!shapeFile) return 0;
    int32_t count;
    // The count is the 32-bit word at byte 8, taken in the machine's byte order and copied so that
    // alignment does not matter.
    std::memcpy(&count, static_cast<const uint8_t *>(shapeFile) + 8, 4);
    return count;
}

int32_t FER_getShapeNo(const void *shapeFile, uint32_t id) {
    const int32_t count = FER_numShapes(shapeFile);
    // A loaded file bounds its directory; entries past its end are not read.
    const int32_t size = MEM_size(shapeFile);
    // The directory follows a 16-byte header, with 8 bytes an entry; the name is its first four
    // bytes.
    const auto *dir = static_cast<const uint8_t *>(shapeFile) + 16;
    for (int32_t i = 0; i < count; ++i) {
        // Entry i must end within the block: a size of 40 admits entries 0 to 2, ending at byte
        // 40. With a size of 0 or less, only the count limits the loop.
        if (size > 0 && 16 + 8 * (i + 1) > size) break;
        const uint8_t *e = dir + 8 * i;
        // Built byte by byte, so the match does not depend on the machine's byte order. The first
        // of several equal names wins.
        if (word(e[0], e[1], e[2], e[3]) == id) return i;
    }
    return -1;
}

int32_t FER_getClutSize(const void *palette) {
    if (!palette) return 0;
    const auto *p = static_cast<const uint8_t *>(palette);
    uint16_t count;
    std::memcpy(&count, p + 4, 2);
    count &= 0xFFF;
    // A 16-byte header plus 4 bytes an entry when the first byte is 0x21, otherwise 2. For 256
    // entries that is 1040 or 528 bytes.
    return p[0] == 0x21 ? count * 4 + 16 : count * 2 + 16;
}

// Smallest power of two not below n: 100 gives 128, 128 stays, and 1 or less gives 1. The result
// stops at 1 << 30, as a further shift would leave the positive int32_t range.
int32_t convert2Power2(int32_t n) {
    int32_t p = 1;
    while (p < n && p < (1 << 30)) p <<= 1;
    return p;
}
