// Pop-up layouts: the small text files of "data\popups\popups.big" that list
// each in-match pop-up's graphic objects (pictures, text boxes, rectangles,
// rounded shapes, lines, triangles) with their places, sizes, colours and the
// data field each text shows.  Read at match entry, one layout per pop-up
// type, read-only during the match, freed at match exit.
//
// A layout text is lines ended by carriage returns (line feeds alone do not
// end a line); a line starting with ';', empty, or holding "{PSX}" is
// skipped.  The keyword table is searched in its row order for the first
// keyword found anywhere in the line, so "colour4" wins over "colour" and
// "textcolourid" over "colour".  The value is the text after the first '='
// (the whole line for "[object " and "["), trailing blanks removed.
#pragma once
#include <cstdint>

enum {
    BEPOPIO_TYPES = 67,        // pop-up types 0 to 66
    BEPOPIO_LINECHARS = 255,   // longer lines are cut here
    BEPOPIO_MAXOBJECTS = 512,  // a layout declaring more is refused
    BEPOPIO_MAXTEXT = 1 << 20,  // a packed layout unpacking to more is refused
    BEPOPIO_STRINGROWS = 28,
    BEPOPIO_VARROWS = 188,
    BEPOPIO_NAMECHARS = 7,
    BEPOPIO_SNAMECHARS = 15,
};

// Object types.
enum {
    BEPOPOBJ_PICTURE = 0,
    BEPOPOBJ_TEXTBOX = 1,
    BEPOPOBJ_TEXT = 4,
    BEPOPOBJ_RECT = 12,
    BEPOPOBJ_RECT2 = 13,
    BEPOPOBJ_ROUND = 24,
    BEPOPOBJ_ROUND2 = 25,
    BEPOPOBJ_LINE = 26,
    BEPOPOBJ_ROUND3 = 27,
    BEPOPOBJ_TRIANGLE = 28,
};

// A colour as the graphics synthesizer takes it: R, G, B and alpha on its
// 0 to 128 scale (the file's AARRGGBB with the alpha halved).
struct BEPOPIO_COLOUR {
    uint8_t r, g, b, a;
};

// The 17 property words; which view applies depends on the object type.
// x, y, width and height ("xposition", "yposition", "width", "height") lead
// every view.
struct BEPOPIO_PICTURE {
    int32_t x, y, width, height;
    int32_t flipHoriz, flipVert;
    char sname[BEPOPIO_SNAMECHARS + 1];  // the picture in the pop-up picture archive
    int32_t afterName;                   // cleared with the name
};
struct BEPOPIO_TEXTBOX {
    int32_t x, y, width, height;
    int32_t textId, fontId, textColourId, align;
};
struct BEPOPIO_RECT {
    int32_t x, y, width, height;
    BEPOPIO_COLOUR colour[4];  // the four corners
    int32_t flags;             // bit 0 set for type 12
};
struct BEPOPIO_ROUND {
    int32_t x, y, width, height;
    BEPOPIO_COLOUR colour[2];
    int32_t quarters;  // bit k: quarter k (from 90 k degrees) is drawn
};
struct BEPOPIO_LINE {
    int32_t x, y, width, height;
    int32_t x0, y0, x1, y1;  // the two ends
    BEPOPIO_COLOUR colour[2];
    int32_t startTopLeft;
};
struct BEPOPIO_TRIANGLE {
    int32_t x, y, width, height;
    int32_t vertex[3][2];
    BEPOPIO_COLOUR colour[3];
};

struct BEPOPIO_OBJECT {
    int32_t type;   // -1 until "objecttype" is read
    int32_t depth;  // drawing order, least first
    char name[BEPOPIO_NAMECHARS + 1];
    int32_t fieldId;  // the name's id in the field table, 0 when not in it
    union {
        int32_t words[17];
        BEPOPIO_PICTURE picture;
        BEPOPIO_TEXTBOX text;  // text boxes and texts
        BEPOPIO_RECT rect;
        BEPOPIO_ROUND round;
        BEPOPIO_LINE line;
        BEPOPIO_TRIANGLE triangle;
    };
};
// Five header words and the 17 property words.
static_assert(sizeof(BEPOPIO_OBJECT) == 22 * 4);

struct BEPOPIO_POPUP {
    int32_t type;
    int32_t numObjects;
    BEPOPIO_OBJECT **objects;  // sorted by depth
    int32_t left, top;         // least x and y of its objects (from the screen size down)
    int32_t unused;
    BEPOPIO_OBJECT *block;  // the objects themselves, in file order
};

struct BEPOPIO_KEYWORD {
    const char *text;
    int32_t id;
};
struct BEPOPIO_FIELD {
    const char *code;
    int32_t id;
};
extern const BEPOPIO_KEYWORD szStringTable[BEPOPIO_STRINGROWS];
extern const BEPOPIO_FIELD szVarTable[BEPOPIO_VARROWS];

// The field id of an exact four-character code, 0 when it is not a field.
int32_t BEPOPIO_fieldId(const char *code);

void BEPOPIO_init();
// Loads "data\popups\popups.big" and every layout in it; the archive image is
// freed again.  A missing archive leaves every type without a layout.
void BEPOPIO_loadPopups();
// The same from an archive image held by the caller (size bytes).
void BEPOPIO_loadFromArchive(const void *archive, int32_t size);
// Reads one layout into its type's slot; nothing happens when the slot is
// filled, the type is outside 0 to 66 or the entry is missing or bad.
// Returns 1 when a layout was read.
int32_t BEPOPIO_loadLayout(int32_t type, const char *fileName, const void *archive, int32_t archiveSize);
BEPOPIO_POPUP *BEPOPIO_getPopup(int32_t type);
// The horizontal extent of a type's layout: left and top (least x and y)
// and, as the result, right minus left; 10000, 10000 and -20000 for a layout
// without measured objects (or none).
int32_t BEPOPUPIO_getPopupWidth(int32_t type, int32_t *left, int32_t *top);
void BEPOPIO_purge();

// Line reader and parser, exposed for tests.  readLine copies the next line
// (at most BEPOPIO_LINECHARS characters, the rest of a longer line skipped)
// and steps over the line ends that follow; 0 when nothing is left.
struct BEPOPIO_READER {
    const uint8_t *text;
    int32_t pos;
    int32_t size;
};
int32_t BEPOPIO_readLine(BEPOPIO_READER *reader, char *line /* BEPOPIO_LINECHARS + 1 */);
// The keyword id of a line (0: skipped) and its value (BEPOPIO_LINECHARS + 1).
int32_t BEPOPIO_parseLine(const char *line, char *value);
// AARRGGBB text ("0x" and 8 hex digits) to the stored bytes.
BEPOPIO_COLOUR BEPOPIO_fixARGB(const char *value);
