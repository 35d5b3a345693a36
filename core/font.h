// Bitmap fonts: font images of glyph records, kerning pairs and a glyph
// picture; laying out, measuring and drawing 8-bit and 16-bit strings glyph
// by glyph through an installable font driver.  The library draws nothing
// itself: the driver's hooks do.
//
// A font image is little-endian, its offsets counted from its start.  Glyph
// records are 12 bytes, or 16 when the flags hold FONT_WIDERECORDS; their
// table is sorted by code.  The kerning table is a 32-bit pair count and the
// pairs: fonts with 16-byte records keep each glyph's pairs as a run (its
// first pair index and pair count in the record), fonts with 12-byte records
// share one list in which a pair applies to the glyph whose code is the
// pair's last byte.
#pragma once
#include <cstddef>
#include <cstdint>

enum : uint32_t { FONT_WIDERECORDS = 0x40000 };

struct FONT {
    char tag[4];       // the built-in font: "FNTS"
    uint32_t size;     // bytes of the whole image
    uint16_t reserved0;
    uint16_t count;    // glyph records
    uint32_t flags;    // FONT_WIDERECORDS
    uint16_t reserved1;
    uint8_t lineA, lineB;  // their sum is the line advance in pixels
    uint32_t glyphs;   // offset of the glyph table
    uint32_t kerning;  // offset of the kerning table
    uint32_t picture;  // offset of the glyph picture (a SHAPE record)
    uint32_t reserved2;
    int32_t height;    // line height
    float setting;     // the depth written for every glyph: 2^zDepth - 1, set by the graphics start-up
    // Drawing settings, set to their defaults by FONT_create (the image's
    // bytes there are not read): the text colour (red in bits 0-7, green
    // 8-15, blue 16-23, alpha 24-31, 255 full; white), and the texel offsets
    // added to every glyph's texture coordinates (0).
    uint32_t colour;
    float uoffset, voffset;
    float hscale;
    float vscale;
    void *driver;      // the driver's private slot (its texture)
    uint8_t filter;    // non-zero: bilinear magnification (default 0)
    uint8_t depth;     // 1: depth-tested text (default 0: drawn over everything, no depth written)
    uint16_t reserved5;
    uint32_t reserved4[14];
};
static_assert(sizeof(FONT) == 128);
static_assert(offsetof(FONT, setting) == 40, "the depth value the render layer sets");

struct FONTCHAR {
    uint16_t code;
    uint8_t w, h;
    uint16_t u, v;     // the top-left texel of the cell in the glyph picture
    int8_t advance;    // 12-byte records
    int8_t xoff, yoff; // the cell's offset from the pen
    uint8_t kerncount; // pairs of this glyph, 0: none
};
static_assert(sizeof(FONTCHAR) == 12);

struct FONTCHARWIDE {
    FONTCHAR c;
    uint16_t kernindex;  // the glyph's first pair
    int16_t advance;     // replaces the 8-bit advance
};
static_assert(sizeof(FONTCHARWIDE) == 16);

struct FONTKERN {
    uint16_t prev;  // the preceding character
    int8_t adjust;  // pixels
    uint8_t next;   // 12-byte-record fonts: the following glyph's code
};
static_assert(sizeof(FONTKERN) == 4);

// One positioned glyph handed to a driver.
struct FONTCHARBUF {
    const FONTCHAR *glyph;
    float x, y;
};

enum { FONT_BATCH = 128, FONT_TEXTBYTES = 8192 };

struct FONTDRIVER {
    void (*draw)(FONT *font, const FONTCHAR *glyph, float x, float y);
    void (*startdraw)(FONT *font);
    void (*enddraw)(FONT *font);
    void *(*createfont)(FONT *font);
    void (*destroyfont)(FONT *font);
};

struct FONTDRIVEREXT {
    int32_t size;  // bytes of the table: 28
    void (*drawarray)(FONT *font, FONTCHARBUF *buffer, int32_t count);
    int32_t (*getsize)(int32_t count);
    void (*build)(FONT *font, FONTCHARBUF *buffer, int32_t count, void *displayList, int32_t first);
    int32_t (*setstate)(void *displayList, int32_t state, int32_t value);
    int32_t (*setstatef)(void *displayList, int32_t state, float value);
    void (*drawcached)(void *displayList, float x, float y);
};
static_assert(sizeof(FONTDRIVEREXT) == 28);

extern FONTDRIVER FONTnulldriver;
extern FONTDRIVER *FONTcurrentdriver;
extern FONTDRIVEREXT FONTcurrentdriverext;
// The built-in standard font, made by FONT_init; null before.
extern FONT *FONTstand;
extern const uint8_t FONTstandfile[5456];

void FONT_installdriver(FONTDRIVER *driver);
// Copies the table, at most the library's 28 bytes of it, whatever its first
// word says; a shorter table leaves the rest of the hooks null.
void FONT_installdriverextensions(const FONTDRIVEREXT *ext);

// 1 when an image of that many bytes holds a font whose tables lie inside
// it: the size field, the glyph table, the kerning table with its pairs, the
// glyph picture's header, and every glyph's kerning run.  Fonts read from
// files are checked with it before use.
int32_t FONT_validate(const void *image, int32_t bytes);

// Sets the drawing settings to their defaults, then the driver's
// createfont; returns the image.
FONT *FONT_create(void *image);
void FONT_destroy(FONT *font);
// Once: makes the standard font and puts FONT_restore on the exit list.
void FONT_init();
// Destroys the standard font, if made, and takes itself off the exit list.
void FONT_restore();

void FONT_drawtexta(FONT *font, const char *text, float x, float y);
void FONT_drawtextw(FONT *font, const uint16_t *text, float x, float y);
// printf-style, into a FONT_TEXTBYTES buffer (longer text is cut).
void FONT_drawtextfa(FONT *font, const char *format, float x, float y, ...);

// Lays the string out from (0, 0) into the display list (the extension's
// build hook).
void FONTDL_builda(FONT *font, void *displayList, const char *text);
void FONTDL_buildw(FONT *font, void *displayList, const uint16_t *text);
// The display-list bytes the string needs (the extension's getsize); 0
// without the hook.
int32_t FONTDL_getsizea(const char *text);
int32_t FONTDL_getsizew(const uint16_t *text);
void FONTDL_draw(void *displayList, float x, float y);
int32_t FONTDL_setstate(void *displayList, int32_t state, int32_t value);
int32_t FONTDL_setstatef(void *displayList, int32_t state, float value);

// The bounding rectangle of the string laid out from (0, 0), in scaled
// pixels; any output may be null.
void FONT_getrecta(FONT *font, const char *text, float *x, float *y, float *width, float *height);
void FONT_getrectw(FONT *font, const uint16_t *text, float *x, float *y, float *width, float *height);

int32_t FONT_getheight(const FONT *font);
const FONTCHAR *FONT_getcharacter(const FONT *font, uint32_t code);
const void *FONT_bsearch(uint32_t code, const void *table, int32_t count, int32_t recordSize);
int32_t FONT_getkern(const FONT *font, const FONTCHAR *glyph, uint32_t previous);
// The other-case code of a Latin-1 letter, else 0.
uint32_t FONT_switchcase(uint32_t code);
