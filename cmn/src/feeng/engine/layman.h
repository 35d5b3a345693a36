// The screen layout reader: reads a loaded ".bly" layout (and the group
// layouts of the directory "common" it includes) into a table of generic
// layout objects, keeps the screen-wide settings, and maps the console
// buttons and icons.  Every read is checked against the file's bytes: a
// damaged layout ends its stream and keeps the objects read so far.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/feobj.h"

enum {
    LAYMAN_SETS = 8,
    LAYMAN_MAXROUTES = 63,
    LAYMAN_TRANSITIONS = 2,
    LAYMAN_ICONS = 24,
    LAYMAN_POOLBYTES = 4096,
    LAYMAN_MAXDEPTH = 8,  // group includes inside one another
    LAYMAN_TAGBYTES = 28,  // tags 0 to 223, one bit each
    LAYMAN_TREEWORDS = 29,
    LAYMAN_FIELDWORDS = 57,
};

enum : uint8_t {
    LAYMANF_TEXTID2 = 0x01,
    LAYMANF_OFFSCREEN = 0x02,
    LAYMANF_FULLSCREEN = 0x04,
    LAYMANF_COLOUR0 = 0x08,
    LAYMANF_COLOUR1 = 0x10,
    LAYMANF_COLOUR2 = 0x20,
    LAYMANF_COLOUR3 = 0x40,
    LAYMANF_TEXTCOLOUR = 0x80,
};

// An animation description: first frame, frame count (negative: that many
// frames listed), frame time (1/100 s; negative: that many times listed),
// mode, then the frame list and the time list.
struct LAYMANANIM {
    int32_t firstFrame, frameCount, frameTime, mode;
    int32_t words;  // the list words the block holds
    int32_t list[1];
};

// One routing row: incoming message, p1, p2, target id, outgoing message,
// p1, p2, state filter, sound (the last two -1 when not given).
struct LAYMANROUTE {
    uint32_t w[9];
};

// The looks of a state: normal, hilited, pressed, disabled.
enum { LAYMAN_NORMAL = 0, LAYMAN_HILITED = 1, LAYMAN_PRESSED = 2, LAYMAN_DISABLED = 3 };
struct LAYMANLOOK {
    LAYMANANIM *anim;
    uint32_t shape;
    uint32_t setShapes[LAYMAN_SETS];
    uint32_t colour;
};

struct LAYMANOBJ {
    uint8_t type, alignment, layoutFlags;
    uint16_t alpha;
    uint16_t clip[4];
    uint16_t height, width;
    uint16_t textId;
    uint16_t textOffset[2];
    int16_t x, y;
    const char *shapeFile2;
    const char *shapeFiles[LAYMAN_SETS];
    uint8_t setCount;
    const char *text;
    const char *listShapeFile;
    const char *shapeDir;
    uint16_t v74, v75;  // 12-bit list columns values
    uint8_t v152, v153, v209;
    uint8_t v67, v68;  // slider bytes
    uint16_t v63;      // list line value
    uint8_t v114, v133, fadeLength, lineSpacing, editLength, v135, v207, v202;
    uint16_t helpTextId;
    uint16_t v150, v80, v81, v73, v151, v65;
    uint8_t normalColour;  // 4 bits
    uint8_t routeCount, transitionCount;
    uint8_t fontSlot;  // 2 bits
    uint32_t bits;     // the one-bit properties, by bitIndex (layman.cpp)
    uint32_t word11;
    FEOBJID id;
    FEOBJID mainShape;
    LAYMANLOOK looks[4];
    LAYMANANIM *pictureAnim;
    uint32_t listShape;
    uint32_t w28, w64, w76, w88, w89, depth, colour0, navigation, w136, colours[3], w144, w195, navGroup,
        soundMask, buttonUpSound, w220, w221;
    uint32_t p79[2], p82[2], p130[2], p131[2], p142[2], p145[2];
    LAYMANROUTE *routes;
    uint32_t (*transitions)[8];
    uint8_t seen[LAYMAN_TAGBYTES];
    LAYMANOBJ *parent;
    LAYMANOBJ *next;
    int32_t used;
};

// The one-bit properties held in LAYMANOBJ::bits.
int32_t LAYMAN_bit(const LAYMANOBJ *object, int32_t tag);
// Whether a tag was given on the object (the screen level for null).
int32_t LAYMAN_seen(const LAYMANOBJ *object, int32_t tag);

int32_t LAYMANcountBlyObjects(const char *name, const char *directory);
LAYMANOBJ *LAYMANopen(int32_t count, int32_t isScreen);
int32_t LAYMANinterpretBly(const char *name, const char *directory, LAYMANOBJ *parent);
// One property record of count words (data points at the first) on object
// (null: the screen level); file and size bound string offsets.  1 for a
// known tag.
int32_t LAYMANsetProperty(LAYMANOBJ *object, int32_t tag, int32_t count, const uint8_t *data, const char *string,
                          const uint8_t *file, int32_t size);
void LAYMANremapDirectButtons();
int32_t LAYMANisNotNeededIcon(const LAYMANOBJ *object, int32_t *isIcon);
LAYMANOBJ *LAYMANfind(FEOBJID id);
LAYMANOBJ *LAYMANfindNew();
void LAYMANinsert(LAYMANOBJ *object);
void LAYMANobjDelete(LAYMANOBJ *object);
void *LAYMANreserveExtraMem(int32_t size);
FEOBJID LAYMANgetInitialHiliteId();
int32_t LAYMANclose();
int32_t LAYMANscreenFileSize(const char *name, const char *directory);
const char *LAYMANidToStr(FEOBJID id);
FEOBJID LAYMANstrToId(const char *text);

// The first layout object of the open table (list order), null when none.
LAYMANOBJ *LAYMANfirst();

// Screen-wide state.
struct LAYMANSCREEN {
    uint8_t seen[LAYMAN_TAGBYTES];
    uint32_t transition;
    float transitionTime, transitionDelay;
    FEOBJID initialHilite;
    uint32_t tree[LAYMAN_TREEWORDS];
    uint32_t field[LAYMAN_FIELDWORDS];
    uint32_t icons[LAYMAN_ICONS];
    int32_t iconCount;
    FEOBJID directIds[4];
};
LAYMANSCREEN *LAYMANscreen();
