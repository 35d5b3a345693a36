// Pop-up layouts (see bepopio.h).
#include "cmn/src/be/bepopio.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cmn/src/feeng/objects/feowidget.h"
#include "core/big.h"
#include "core/mem.h"
#include "core/refpack.h"
#include "ps2/src/fs/fs.h"

// Turns the layout texts of the pop-up archive into object lists, one slot per pop-up type.
// BEPOPIO_init must come first, since loading needs its manager. Each entry is then found by name,
// unpacked if it isn't plain text, and read line by line: this table turns a line into a keyword
// id, and the object's type decides which property that id sets. A finished layout is sorted by
// depth, measured and kept until BEPOPIO_purge. Rows are matched as substrings in order, so a
// longer keyword must stand above one it contains.
const BEPOPIO_KEYWORD szStringTable[BEPOPIO_STRINGROWS] = {
    {"[object ", 1},  {"[", 21},          {"objecttype", 2},    {"xposition", 3},  {"yposition", 4},
    {"width", 5},     {"height", 6},      {"objectname", 7},    {"fname", 8},      {"sname", 9},
    {"numobjects", 10}, {"zposition", 15}, {"align", 16},       {"textcolourid", 17}, {"fontid", 18},
    {"textid", 19},   {"angle", 22},      {"starttopleft", 23}, {"putrans", 24},   {"vertex1", 25},
    {"vertex2", 26},  {"vertex3", 27},    {"flip_horiz", 28},   {"flip_vert", 29}, {"colour4", 14},
    {"colour3", 13},  {"colour2", 12},    {"colour", 11},
};

// The ids are the ones BEPOPUP_IOCallback answers, so a change here needs the same change there.
// Codes may share an id: "TITL" and "HIG1" both give 74. The first row's id is 0, which is also
// what BEPOPIO_fieldId returns for an unknown code.
const BEPOPIO_FIELD szVarTable[BEPOPIO_VARROWS] = {
    {"XYZY", 0},   {"NAM1", 1},   {"PLA1", 2},   {"WIN1", 3},   {"DRA1", 4},   {"LOS1", 5},   {"PFO1", 6},
    {"PAG1", 7},   {"POI1", 8},   {"NAM2", 9},   {"PLA2", 10},  {"WIN2", 11},  {"DRA2", 12},  {"LOS2", 13},
    {"PFO2", 14},  {"PAG2", 15},  {"POI2", 16},  {"GOAT", 17},  {"TMAW", 18},  {"TMHM", 19},  {"STAW", 22},
    {"STHM", 23},  {"MTCH", 24},  {"IGMS", 25},  {"SETS", 26},  {"TMNM", 27},  {"PLYR", 28},  {"PNUM", 29},
    {"GOAL", 30},  {"DURA", 31},  {"TIM1", 32},  {"TIM2", 33},  {"TIM3", 34},  {"TIM4", 35},  {"CARD", 36},
    {"ONOF", 37},  {"ONUM", 38},  {"SNUM", 39},  {"TSHH", 40},  {"TSHA", 41},  {"TSTH", 42},  {"TSTA", 43},
    {"HSCR", 44},  {"ASCR", 45},  {"OSCR", 46},  {"DSCR", 47},  {"CORH", 48},  {"CORA", 49},  {"POSH", 50},
    {"POSA", 51},  {"AWRD", 52},  {"TORN", 53},  {"CLIN", 54},  {"PER1", 55},  {"PER2", 56},  {"PER3", 57},
    {"ST01", 58},  {"ST02", 59},  {"ST03", 60},  {"ST04", 61},  {"ST05", 62},  {"ST06", 63},  {"ST07", 64},
    {"ST08", 65},  {"ST09", 66},  {"ST10", 67},  {"ST11", 68},  {"ST12", 69},  {"ST13", 70},  {"ST14", 71},
    {"SHTH", 72},  {"SHTA", 73},  {"TITL", 74},  {"ROST", 75},  {"SARH", 76},  {"SARN", 77},  {"SALH", 78},
    {"SALN", 79},  {"RS01", 80},  {"RS02", 81},  {"RS03", 82},  {"RS04", 83},  {"RS05", 84},  {"RS06", 85},
    {"RS07", 86},  {"RS08", 87},  {"RS09", 88},  {"RS10", 89},  {"RS11", 90},  {"NU01", 91},  {"NU02", 92},
    {"NU03", 93},  {"NU04", 94},  {"NU05", 95},  {"NU06", 96},  {"NU07", 97},  {"NU08", 98},  {"NU09", 99},
    {"NU10", 100}, {"NU11", 101}, {"PL01", 102}, {"PL02", 103}, {"PL03", 104}, {"PL04", 105}, {"PL05", 106},
    {"PL06", 107}, {"PL07", 108}, {"PL08", 109}, {"PL09", 110}, {"PL10", 111}, {"PL11", 112}, {"NU12", 156},
    {"NU13", 157}, {"NU14", 158}, {"NU15", 159}, {"NU16", 160}, {"NU17", 161}, {"NU18", 162}, {"NU19", 163},
    {"NU20", 164}, {"NU21", 165}, {"NU22", 166}, {"PL12", 167}, {"PL13", 168}, {"PL14", 169}, {"PL15", 170},
    {"PL16", 171}, {"PL17", 172}, {"PL18", 173}, {"PL19", 174}, {"PL20", 175}, {"PL21", 176}, {"PL22", 177},
    {"HO01", 113}, {"HO02", 114}, {"HO03", 115}, {"HO04", 116}, {"HO05", 117}, {"HO06", 118}, {"HO07", 119},
    {"HO08", 120}, {"HO09", 121}, {"HO10", 122}, {"EX01", 123}, {"EX02", 124}, {"EX03", 125}, {"EX04", 126},
    {"EX05", 127}, {"EX06", 128}, {"EX07", 129}, {"EX08", 130}, {"EX09", 131}, {"EX10", 132}, {"BA01", 133},
    {"BA02", 134}, {"BA03", 135}, {"BA04", 136}, {"BA05", 137}, {"BA06", 138}, {"BA07", 139}, {"BA08", 140},
    {"BA09", 141}, {"BA10", 142}, {"PA01", 143}, {"PA02", 144}, {"PA03", 145}, {"PA04", 146}, {"PA05", 147},
    {"PA06", 148}, {"PA07", 149}, {"PA08", 150}, {"PA09", 151}, {"PA10", 152}, {"PA11", 153}, {"LOGR", 154},
    {"LOGS", 155}, {"STDN", 178}, {"LIN1", 179}, {"LIN2", 180}, {"NCHM", 181}, {"NCAW", 182}, {"HIG1", 74},
    {"DES1", 183}, {"DES2", 184}, {"RAN1", 186}, {"RAN2", 187}, {"STA1", 188}, {"STA2", 189},
};

namespace {

// These repeat the ids of szStringTable and must change with them. The colour and vertex runs have
// to stay consecutive, because setObjProperty subtracts the first of a run to get an array index:
// KW_COLOUR3 - KW_COLOUR is 2, the third corner.
enum {
    KW_OBJECT = 1, KW_TYPE = 2, KW_X = 3, KW_Y = 4, KW_WIDTH = 5, KW_HEIGHT = 6, KW_NAME = 7, KW_FNAME = 8,
    KW_SNAME = 9, KW_NUMOBJECTS = 10, KW_COLOUR = 11, KW_COLOUR2 = 12, KW_COLOUR3 = 13, KW_COLOUR4 = 14,
    KW_DEPTH = 15, KW_ALIGN = 16, KW_TEXTCOLOUR = 17, KW_FONT = 18, KW_TEXTID = 19, KW_BRACKET = 21,
    KW_ANGLE = 22, KW_STARTTOPLEFT = 23, KW_PUTRANS = 24, KW_VERTEX1 = 25, KW_VERTEX2 = 26, KW_VERTEX3 = 27,
    KW_FLIPH = 28, KW_FLIPV = 29,
};

// Owns the loaded layouts. A null slot means the type has no layout yet, and only such a slot can
// be filled.
struct MANAGER {
    BEPOPIO_POPUP *popups[BEPOPIO_TYPES];
    // Reused for each parse; parseLayout falls back to a local reader if this one could not be
    // allocated.
    BEPOPIO_READER *reader;
};
// Null before BEPOPIO_init and after BEPOPIO_purge. Loading and lookup test it and return nothing
// in that case.
MANAGER *manager;

// Layout files by pop-up type, in the order they are loaded.
const struct {
    // Types that name the same file each parse it again and get objects of their own. That matters
    // because type 11 renames its pictures, which types 9 and 10 must not see.
    int32_t type;
    const char *file;
} layoutFiles[] = {
    {2, "puteams.lay"},   {3, "pugoal.lay"},    {4, "pugoal.lay"},    {5, "pugoal.lay"},    {6, "pugoal.lay"},
    {7, "pugoal.lay"},    {8, "pugoal.lay"},    {9, "pucard.lay"},    {11, "pucard.lay"},   {10, "pucard.lay"},
    {12, "puinjury.lay"}, {13, "pusubs.lay"},   {14, "pusubs.lay"},   {15, "puoffs.lay"},   {16, "pupshot.lay"},
    {17, "pusaves.lay"},  {18, "pushots.lay"},  {19, "puflash.lay"},  {20, "pucorner.lay"}, {21, "puposes.lay"},
    {22, "puaband.lay"},  {23, "puclean.lay"},  {24, "puclean.lay"},  {25, "puman.lay"},    {26, "putop.lay"},
    {27, "pustats.lay"},  {59, "pumath.lay"},   {29, "pulineup.lay"}, {28, "pulineup.lay"}, {30, "oopbrdr.lay"},
    {31, "puhighlt.lay"}, {35, "pucoment.lay"}, {33, "purevers.lay"}, {32, "puautor.lay"},  {34, "pugenerc.lay"},
    {36, "pusgoalf.lay"}, {37, "pusgoalf.lay"}, {38, "pusshot.lay"},  {39, "pustouch.lay"}, {40, "puspassp.lay"},
    {41, "pusposs.lay"},  {42, "pustack.lay"},  {43, "pusstat.lay"},  {44, "pusbio.lay"},   {45, "pusinj.lay"},
    {46, "pusmile.lay"},  {47, "puspast.lay"},  {48, "pupreres.lay"}, {49, "pupreres.lay"}, {50, "pulastyr.lay"},
    {51, "puhfact.lay"},  {52, "puform.lay"},   {53, "puhistry.lay"}, {54, "pukit.lay"},    {55, "pugenerc.lay"},
    {56, "purecent.lay"}, {57, "purival.lay"},  {58, "putourp.lay"},  {60, "pupnlty.lay"},  {64, "puconscr.lay"},
    {61, "puconscr.lay"}, {63, "pustop.lay"},
};

// A block of the main class, cleared.
void *allocCleared(const char *tag, int32_t size, uint32_t flags) {
    // Clearing matters when setup stops halfway: freePopup relies on null pointers for the parts
    // not allocated yet.
    void *block = MEM_alloc(tag, size, flags);
    if (block) std::memset(block, 0, static_cast<size_t>(size));
    return block;
}

// Writes a terminator after at most chars characters, so dst needs room for chars + 1. The name
// arrays are declared one longer than their limits for this.
void copyText(char *dst, const char *src, int32_t chars) {
    int32_t n = 0;
    for (; n < chars && src[n]; ++n) dst[n] = src[n];
    dst[n] = 0;
}

// "p<sep>q": two decimal integers.
void twoInts(const char *value, char sep, int32_t *p, int32_t *q) {
    *p = std::atoi(value);
    // Without a separator the second number is 0: "90" reads as 90 and 0, "90-270" as 90 and 270.
    const char *s = std::strchr(value, sep);
    // The first number may carry its own minus sign: look past it.
    if (sep == '-' && s == value) s = std::strchr(value + 1, sep);
    *q = s ? std::atoi(s + 1) : 0;
}

// Bit k % 4 for every k with a <= 90 k < b.
int32_t quarterMask(int32_t a, int32_t b) {
    // Rounds up to a whole quarter. Positive values need the added 89; for the others integer
    // division already cuts towards zero, which is upwards. 90 gives 1, 91 gives 2 and -100 gives
    // -1.
    auto ceil90 = [](int64_t v) { return v <= 0 ? -(-v / 90) : (v + 89) / 90; };
    int64_t lo = ceil90(a), hi = ceil90(b);
    // Quarters that start before 0 degrees are dropped, which also keeps k % 4 from being negative
    // in the shift.
    if (lo < 0) lo = 0;
    // Four quarter starts in a row set all four bits, so the loop stays short for any range. For
    // "90-270", lo is 1 and hi is 3, so bits 1 and 2 are set and the mask is 6.
    if (hi - lo >= 4) return 0xF;
    int32_t mask = 0;
    for (int64_t k = lo; k < hi; ++k) mask |= 1 << (k % 4);
    return mask;
}

// Place and size go into words shared by the views, so they can be stored before the type is
// known. The other properties depend on obj->type and are dropped when the type has no use for
// them, so "objecttype" must come before them in the layout.
void setObjProperty(BEPOPIO_OBJECT *obj, int32_t keyword, const char *value) {
    const int32_t n = std::atoi(value);
    switch (keyword) {
    case KW_X:
        obj->picture.x = n;
        // Both ends get the same coordinate until "starttopleft" spreads them, so a position line
        // read after that keyword would collapse the line again.
        if (obj->type == BEPOPOBJ_LINE) obj->line.x0 = obj->line.x1 = n;
        return;
    case KW_Y:
        obj->picture.y = n;
        if (obj->type == BEPOPOBJ_LINE) obj->line.y0 = obj->line.y1 = n;
        return;
    case KW_WIDTH: obj->picture.width = n; return;
    case KW_HEIGHT: obj->picture.height = n; return;
    default: break;
    }
    switch (obj->type) {
    case BEPOPOBJ_PICTURE:
        if (keyword == KW_FLIPH) obj->picture.flipHoriz = n;
        else if (keyword == KW_FLIPV) obj->picture.flipVert = n;
        else if (keyword == KW_SNAME) {
            std::memset(obj->picture.sname, 0, sizeof obj->picture.sname);
            copyText(obj->picture.sname, value, BEPOPIO_SNAMECHARS);
            obj->picture.afterName = 0;
        }
        break;
    case BEPOPOBJ_TEXTBOX:
        if (keyword == KW_TEXTCOLOUR) obj->text.textColourId = n;
        else if (keyword == KW_ALIGN) obj->text.align = n;
        [[fallthrough]];
    case BEPOPOBJ_TEXT:
        if (keyword == KW_TEXTID) obj->text.textId = n;
        else if (keyword == KW_FONT) obj->text.fontId = n;
        break;
    case BEPOPOBJ_RECT:
    case BEPOPOBJ_RECT2:
        if (keyword == KW_COLOUR) {
            const BEPOPIO_COLOUR c = BEPOPIO_fixARGB(value);
            // A plain "colour" fills all four corners and "colour2" to "colour4" then replace one
            // each. A "colour" line that comes later overwrites them.
            for (auto &corner : obj->rect.colour) corner = c;
        } else if (keyword >= KW_COLOUR2 && keyword <= KW_COLOUR4) {
            obj->rect.colour[keyword - KW_COLOUR] = BEPOPIO_fixARGB(value);
        }
        break;
    case BEPOPOBJ_ROUND:
    case BEPOPOBJ_ROUND2:
    case BEPOPOBJ_ROUND3:
        if (keyword == KW_COLOUR) obj->round.colour[0] = obj->round.colour[1] = BEPOPIO_fixARGB(value);
        else if (keyword == KW_COLOUR2) obj->round.colour[1] = BEPOPIO_fixARGB(value);
        else if (keyword == KW_ANGLE) {
            int32_t a, b;
            twoInts(value, '-', &a, &b);
            obj->round.quarters = quarterMask(a, b);
        }
        break;
    case BEPOPOBJ_LINE:
        if (keyword == KW_COLOUR) obj->line.colour[0] = obj->line.colour[1] = BEPOPIO_fixARGB(value);
        else if (keyword == KW_COLOUR2) obj->line.colour[1] = BEPOPIO_fixARGB(value);
        else if (keyword == KW_STARTTOPLEFT) {
            // The ends are worked out from the place and size read so far, so this keyword must
            // follow those lines. With x 10, y 20, width 100 and height 50, value 1 runs from
            // (10,20) to (110,70) and value 0 from (10,70) to (110,20).
            BEPOPIO_LINE &l = obj->line;
            l.startTopLeft = n;
            l.x0 = l.x;
            l.x1 = l.x + l.width;
            l.y0 = n ? l.y : l.y + l.height;
            l.y1 = n ? l.y + l.height : l.y;
        }
        break;
    case BEPOPOBJ_TRIANGLE:
        if (keyword >= KW_VERTEX1 && keyword <= KW_VERTEX3) {
            int32_t *v = obj->triangle.vertex[keyword - KW_VERTEX1];
            twoInts(value, ',', &v[0], &v[1]);
        } else if (keyword == KW_COLOUR) {
            const BEPOPIO_COLOUR c = BEPOPIO_fixARGB(value);
            for (auto &corner : obj->triangle.colour) corner = c;
        } else if (keyword == KW_COLOUR2 || keyword == KW_COLOUR3) {
            obj->triangle.colour[keyword - KW_COLOUR] = BEPOPIO_fixARGB(value);
        }
        break;
    default: break;
    }
}

// Lines are left out because their ends are measured instead. Type -1, an object that never got an
// "objecttype", is left out too.
bool measuredAtXY(int32_t type) {
    switch (type) {
    case BEPOPOBJ_PICTURE: case BEPOPOBJ_TEXTBOX: case BEPOPOBJ_TEXT: case BEPOPOBJ_RECT: case BEPOPOBJ_RECT2:
    case BEPOPOBJ_ROUND: case BEPOPOBJ_ROUND2: case BEPOPOBJ_ROUND3: case BEPOPOBJ_TRIANGLE: return true;
    default: return false;
    }
}

// Takes null and half-built layouts. The pointers in objects aim into block, so the objects are
// freed in one piece and must not be freed one by one.
void freePopup(BEPOPIO_POPUP *popup) {
    if (!popup) return;
    if (popup->block) MEM_free(popup->block);
    if (popup->objects) {
        MEM_free(popup->objects);
    }
    MEM_free(popup);
}

// Builds a layout from its text; null on a bad object count or no memory.
BEPOPIO_POPUP *parseLayout(int32_t type, const uint8_t *text, int32_t size, const char *fileName) {
    auto *popup = static_cast<BEPOPIO_POPUP *>(allocCleared("popup", sizeof(BEPOPIO_POPUP), 0));
    if (!popup) return nullptr;
    popup->type = type;
    BEPOPIO_READER local{text, 0, size};
    // The shared reader is set back to the start of this text by the next statement, so no
    // position carries over from the layout before.
    BEPOPIO_READER *reader = manager && manager->reader ? manager->reader : &local;
    *reader = local;
    char line[BEPOPIO_LINECHARS + 1];
    char value[BEPOPIO_LINECHARS + 1];
    BEPOPIO_OBJECT *current = nullptr;
    int32_t next = 0;
    // The loop ends at the first read that yields no characters. The reader does not step over a 0
    // or 0xFF byte, so either one ends the layout even if more text follows.
    while (BEPOPIO_readLine(reader, line)) {
        const int32_t keyword = BEPOPIO_parseLine(line, value);
        if (!keyword) continue;
        if (keyword == KW_NUMOBJECTS) {
            if (popup->objects) continue;  // already declared
            const int32_t count = std::atoi(value);
            // Bounding the count here keeps the size multiplications below from overflowing.
            if (count < 0 || count > BEPOPIO_MAXOBJECTS) {
                std::printf("bepopio: %s declares %d objects\n", fileName, static_cast<int>(count));
                freePopup(popup);
                return nullptr;
            }
            // One pointer is allocated even for a count of 0, so a non-null array marks the count
            // as declared and null can only mean that memory ran out.
            popup->objects = static_cast<BEPOPIO_OBJECT **>(
                allocCleared("popupobjectsarray", (count ? count : 1) * static_cast<int32_t>(sizeof(void *)), 0));
            BEPOPIO_OBJECT *block = count ? static_cast<BEPOPIO_OBJECT *>(
                                                allocCleared("popupobjects", count * static_cast<int32_t>(sizeof(BEPOPIO_OBJECT)), 0))
                                          : nullptr;
            if (!popup->objects || (count && !block)) {
                // The block isn't attached to the popup yet, so freePopup would not reach it.
                if (block) MEM_free(block);
                freePopup(popup);
                return nullptr;
            }
            popup->block = block;
            for (int32_t i = 0; i < count; ++i) popup->objects[i] = &block[i];
            popup->numObjects = count;
            continue;
        }
        if (keyword == KW_OBJECT) {
            // An object past the declared count has nowhere to go: its lines
            // are dropped.
            current = next < popup->numObjects ? popup->objects[next++] : nullptr;
            // Clearing left the type at 0, which means a picture. With -1, type-specific lines are
            // ignored until the real type is read.
            if (current) current->type = -1;
            continue;
        }
        // Other bracketed lines are skipped without ending the current object. Properties ahead of
        // the first object are dropped.
        if (keyword == KW_BRACKET || !current) continue;
        switch (keyword) {
        case KW_TYPE:
            current->type = std::atoi(value);
            if (current->type == BEPOPOBJ_RECT) current->rect.flags |= 1;
            else if (current->type == BEPOPOBJ_RECT2) current->rect.flags &= ~1;
            else if (current->type == BEPOPOBJ_PICTURE) current->picture.flipHoriz = current->picture.flipVert = 0;
            break;
        case KW_DEPTH: current->depth = std::atoi(value); break;
        case KW_NAME:
            std::memset(current->name, 0, sizeof current->name);
            copyText(current->name, value, BEPOPIO_NAMECHARS);
            // Looked up once, after the name is cut to 7 characters, and the match must be exact,
            // case included.
            current->fieldId = BEPOPIO_fieldId(current->name);
            break;
        default: setObjProperty(current, keyword, value); break;
        }
    }
    // The red card shows its own pictures in the card layout.
    if (type == 11)
        for (int32_t i = 0; i < popup->numObjects; ++i) {
            BEPOPIO_OBJECT *o = popup->objects[i];
            if (o->type != BEPOPOBJ_PICTURE) continue;
            const char *red = !std::strcmp(o->name, "CRDB") ? "REDB" : !std::strcmp(o->name, "CRDW") ? "REDC" : nullptr;
            if (!red) continue;
            std::memset(o->picture.sname, 0, sizeof o->picture.sname);
            copyText(o->picture.sname, red, BEPOPIO_SNAMECHARS);
        }
    // Selection sort by depth: the first of least depth among the rest moves up.
    for (int32_t i = 0; i < popup->numObjects; ++i) {
        // Only the pointers move, while block keeps the file order. The swap isn't stable: depths
        // 2, 2, 1 come out as 1, 2, 2 with the two equal objects exchanged, so a different sort
        // could change their order.
        int32_t least = i;
        for (int32_t j = i + 1; j < popup->numObjects; ++j)
            if (popup->objects[j]->depth < popup->objects[least]->depth) least = j;
        BEPOPIO_OBJECT *t = popup->objects[i];
        popup->objects[i] = popup->objects[least];
        popup->objects[least] = t;
    }
    // A layout without objects keeps these values as its left and top.
    popup->left = SCREENwidth;
    popup->top = SCREENheight;
    for (int32_t i = 0; i < popup->numObjects; ++i) {
        const BEPOPIO_OBJECT *o = popup->objects[i];
        // A type that isn't measured counts as (0,0) here and pulls left and top down to 0,
        // whereas BEPOPUPIO_getPopupWidth skips it.
        int32_t x = 0, y = 0;
        if (measuredAtXY(o->type)) {
            x = o->picture.x;
            y = o->picture.y;
        } else if (o->type == BEPOPOBJ_LINE) {
            x = o->line.x0;
            // A line may rise or fall, so the higher of its ends counts.
            y = o->line.y0 < o->line.y1 ? o->line.y0 : o->line.y1;
        }
        if (x < popup->left) popup->left = x;
        if (y < popup->top) popup->top = y;
    }
    return popup;
}

}  // namespace

int32_t BEPOPIO_fieldId(const char *code) {
    for (const auto &row : szVarTable)
        if (!std::strcmp(row.code, code)) return row.id;
    return 0;
}

int32_t BEPOPIO_readLine(BEPOPIO_READER *reader, char *line) {
    std::memset(line, 0, BEPOPIO_LINECHARS + 1);
    int32_t n = 0;
    auto ends = [](uint8_t c) { return c == 13 || c == 0xFF || c == 0; };
    while (reader->pos < reader->size && !ends(reader->text[reader->pos])) {
        // Characters past the limit are still consumed, or the tail of a long line would be read
        // as a line of its own.
        if (n < BEPOPIO_LINECHARS) line[n++] = static_cast<char>(reader->text[reader->pos]);
        reader->pos++;
    }
    // Takes a whole run of line ends, so blank lines between others never come back as an empty
    // read, which parseLayout would take for the end.
    while (reader->pos < reader->size && (reader->text[reader->pos] == 13 || reader->text[reader->pos] == 10))
        reader->pos++;
    return n > 0 ? 1 : 0;
}

int32_t BEPOPIO_parseLine(const char *line, char *value) {
    value[0] = 0;
    if (!line[0] || line[0] == ';' || std::strstr(line, "{PSX}")) return 0;
    for (const auto &row : szStringTable) {
        if (!std::strstr(line, row.text)) continue;
        const char *v = line;
        if (row.id != KW_OBJECT && row.id != KW_BRACKET) {
            const char *eq = std::strchr(line, '=');
            // Without a '=' the value is empty, so numbers read as 0 and names come out blank.
            v = eq ? eq + 1 : "";
        }
        copyText(value, v, BEPOPIO_LINECHARS);
        // A blank right after '=' stays. atoi skips it, but a name would no longer match its field
        // code.
        for (size_t n = std::strlen(value); n > 0 && (value[n - 1] == ' ' || value[n - 1] == '\t'); --n) value[n - 1] = 0;
        return row.id;
    }
    return 0;
}

BEPOPIO_COLOUR BEPOPIO_fixARGB(const char *value) {
    // 0x80FF8040 gives r 255, g 128, b 64 and alpha 128 / 2 = 64. An alpha of 255 becomes 127, and
    // text without hex digits gives four zeros.
    const uint32_t argb = static_cast<uint32_t>(std::strtoul(value, nullptr, 16));
    return BEPOPIO_COLOUR{static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb),
                          static_cast<uint8_t>((argb >> 24) / 2)};
}

void BEPOPIO_init() {
    // A second init frees the earlier layouts first, as their only owner is about to be replaced.
    if (manager) BEPOPIO_purge();
    manager = static_cast<MANAGER *>(allocCleared("BE:PopIO", sizeof(MANAGER), 0));
    if (manager) manager->reader = static_cast<BEPOPIO_READER *>(allocCleared("BE:popupFstream", sizeof(BEPOPIO_READER), 0));
}

int32_t BEPOPIO_loadLayout(int32_t type, const char *fileName, const void *archive, int32_t archiveSize) {
    if (!manager || type < 0 || type >= BEPOPIO_TYPES || manager->popups[type] || !archive) return 0;
    // The length is tested first, so the header lies within the image before the BIG calls read
    // it.
    if (archiveSize < 16 || !BIG_typeofheader(archive) || BIG_sizeofheader(archive) > archiveSize) return 0;
    uint32_t offset = 0, size = 0;
    if (!BIG_locateentryz(archive, fileName, 0, &offset, &size)) return 0;
    // Comparing size with what remains after offset avoids a sum that could wrap in 32 bits, and
    // needs offset checked first. In an archive of 1000 bytes, offset 900 allows a size of up to
    // 100.
    if (offset > static_cast<uint32_t>(archiveSize) || size > static_cast<uint32_t>(archiveSize) - offset || !size) {
        std::printf("bepopio: %s lies outside the archive\n", fileName);
        return 0;
    }
    const uint8_t *entry = static_cast<const uint8_t *>(archive) + offset;
    const int32_t entrySize = static_cast<int32_t>(size);
    BEPOPIO_POPUP *popup = nullptr;
    // A plain layout is recognised only by a ';' as its first byte; anything else is treated as
    // packed.
    if (entry[0] == ';') {
        popup = parseLayout(type, entry, entrySize, fileName);
    } else {
        // A packed layout: unpacked into a block of its own, freed once read.
        const int32_t unpacked = REF_unpacksize(entry, entrySize);
        if (unpacked <= 0) {
            std::printf("bepopio: %s is neither a layout text nor packed\n", fileName);
            return 0;
        }
        if (unpacked > BEPOPIO_MAXTEXT) {
            std::printf("bepopio: %s unpacks to %d bytes\n", fileName, static_cast<int>(unpacked));
            return 0;
        }
        auto *text = static_cast<uint8_t *>(MEM_alloc("bepopio", unpacked, 0));
        if (!text) return 0;
        // Only a text of exactly the announced size is parsed. Otherwise the slot stays empty.
        if (REF_unpack(entry, entrySize, text, unpacked) == unpacked) popup = parseLayout(type, text, unpacked, fileName);
        else std::printf("bepopio: %s cannot be unpacked\n", fileName);
        MEM_free(text);
    }
    if (!popup) return 0;
    manager->popups[type] = popup;
    return 1;
}

void BEPOPIO_loadFromArchive(const void *archive, int32_t size) {
    // An entry that fails leaves its own slot empty and the rest still load.
    for (const auto &f : layoutFiles) BEPOPIO_loadLayout(f.type, f.file, archive, size);
}

void BEPOPIO_loadPopups() {
    int32_t size = 0;
    void *image = VMFILE_loadSize("data\\popups\\popups.big", 0, &size);
    if (!image) return;
    BEPOPIO_loadFromArchive(image, size);
    // The layouts hold copies of their names and numbers, so the image is no longer needed.
    VMFILE_unload(image);
}

BEPOPIO_POPUP *BEPOPIO_getPopup(int32_t type) {
    if (!manager || type < 0 || type >= BEPOPIO_TYPES) return nullptr;
    return manager->popups[type];
}

int32_t BEPOPUPIO_getPopupWidth(int32_t type, int32_t *left, int32_t *top) {
    // Objects at x 100 with width 50 and at x 200 with width 80 give left 100, right 280 and a
    // result of 180.
    int32_t l = 10000, t = 10000, r = -10000;
    if (const BEPOPIO_POPUP *popup = BEPOPIO_getPopup(type)) {
        for (int32_t i = 0; i < popup->numObjects; ++i) {
            const BEPOPIO_OBJECT *o = popup->objects[i];
            int32_t x, y;
            if (measuredAtXY(o->type)) {
                x = o->picture.x;
                y = o->picture.y;
            } else if (o->type == BEPOPOBJ_LINE) {
                x = o->line.x0;
                y = o->line.y0;
            } else {
                continue;
            }
            if (x < l) l = x;
            if (y < t) t = y;
            if (x + o->picture.width > r) r = x + o->picture.width;
        }
    }
    if (left) *left = l;
    if (top) *top = t;
    return r - l;
}

// Pointers handed out by BEPOPIO_getPopup are dead after this, which is why BEPOPUP_purge also
// clears its own. A second call does nothing.
void BEPOPIO_purge() {
    if (!manager) return;
    for (auto &popup : manager->popups) {
        freePopup(popup);
        popup = nullptr;
    }
    if (manager->reader) MEM_free(manager->reader);
    MEM_free(manager);
    manager = nullptr;
}
