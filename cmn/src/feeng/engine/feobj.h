// Front-end objects: the common object record and its four-character id,
// the registry of object types, routing rows, the default object handler,
// the sorted id index of a screen and the program-wide message entry.
// Message words p1 and p2 are 32 bits and carry pointers (a 32-bit build).
#pragma once
#include <cstdint>

static_assert(sizeof(void *) == 4, "front-end message words carry pointers in 32 bits");

typedef uint32_t FEOBJID;
struct FEOBJECT;
struct FESCREENREC;
typedef int32_t (*FEOBJHANDLER)(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2);

// A pointer as a message word, and back.
inline uint32_t FE_WORD(const void *p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }
template <typename T> inline T *FE_PTR(uint32_t w) { return reinterpret_cast<T *>(static_cast<uintptr_t>(w)); }

// Id of four characters: first in the top byte, the four packed as text.
constexpr FEOBJID FE_ID(const char (&s)[5]) {
    return static_cast<uint32_t>(static_cast<uint8_t>(s[0])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[2])) << 8 | static_cast<uint8_t>(s[3]);
}

// One routing row: a matching incoming message is passed on to a target.
struct FEROUTE {
    int8_t stateFilter;  // -1 any state
    int8_t sound;        // -1 none
    uint16_t message;
    uint32_t p1;  // stored, not compared
    uint32_t p2;
    FEOBJID target;  // 0: the owning screen's procedure
    uint16_t outMessage;
    uint32_t outP1;
    uint32_t outP2;
};

enum : uint32_t {
    FEOBJ_HILITABLE = 0x1,
    FEOBJ_HILITED = 0x2,
    FEOBJ_HIDDEN = 0x4,
    FEOBJ_DISABLED = 0x8,
    FEOBJ_PRESSED = 0x10,
    FEOBJ_HASCLIP = 0x80,
    FEOBJ_NODRAW = 0x200,
    FEOBJ_FROMLAYOUT = 0x800,
    FEOBJ_SFX = 0x2000,
    FEOBJ_DEACTIVATED = 0x8000,
    FEOBJ_AUTOREPEAT = 0x10000,
    FEOBJ_AUTOREPEATMOUSE = 0x20000,
    FEOBJ_DIRTYZONE = 0x40000,
};

// Button word bits.
enum : uint32_t {
    FEBTN_UP = 0x04000000,
    FEBTN_DOWN = 0x08000000,
    FEBTN_RIGHT = 0x10000000,
    FEBTN_LEFT = 0x20000000,
    FEBTN_DIRECTIONS = 0x3C000000,
    FEBTN_BACK = 0x00010000,
    FEBTN_FORWARD = 0x00040000,
    FEBTN_THIRD = 0x00080000,
    FEBTN_SPECIAL = 0x01000000,
    FEBTN_NODOWN = 0x03000000,
};

enum { FEHELP_MAX = 16 };

struct FEOBJECT {
    uint16_t size;
    FEOBJECT *next, *prev;
    FESCREENREC *screen;
    uint8_t type;
    FEOBJID id;
    uint32_t flags;
    float x, y, z, width, height;
    float homeX, homeY, homeZ;
    float prevX, prevY, prevZ;
    float alpha;
    float clip[4];
    uint32_t flags2;
    int8_t state;
    uint8_t routeCount;
    FEROUTE *routes;
    uint16_t help[FEHELP_MAX];
    int8_t helpCount, helpCursor;
    uint8_t routeCursor;
    FEOBJID group;
    int8_t sound;
    uint8_t soundMask;
    uint32_t navigation;
    FEOBJHANDLER handler, defaultHandler;
    void *resource;
};

// Message numbers the engine itself sends or handles.
enum : int32_t {
    FEMSG_CREATE = 256,
    FEMSG_DESTROY = 257,
    FEMSG_INIT = 259,
    FEMSG_PURGE = 260,
    FEMSG_DRAW = 262,
    FEMSG_TICK = 263,
    FEMSG_BUTTONDOWN = 264,
    FEMSG_BUTTONUP = 265,
    FEMSG_MOUSE = 266,
    FEMSG_HILITE = 268,
    FEMSG_UNHILITE = 269,
    FEMSG_DISABLE = 270,
    FEMSG_ENABLE = 271,
    FEMSG_SHOW = 272,
    FEMSG_HIDE = 273,
    FEMSG_NODRAW = 274,
    FEMSG_SWITCHINPUT = 279,
    FEMSG_SETSTATE = 280,
    FEMSG_GETSTATE = 281,
    FEMSG_SETHANDLER = 294,
    FEMSG_SETTEXTID = 600,
    FEMSG_SOUNDFIRST = 1700,
    FEMSG_SOUNDLAST = 1703,
};

// Ids: "" and "0" give 0; missing characters are spaces; longer strings are
// cut to four.
FEOBJID FEOBJ_strToID(const char *text);
FEOBJID FEOBJ_intToID(int32_t n);

// Type registry.  FEOBJ_initModule refuses (0, with a printed error) when
// the table cannot be had; FEOBJ_registerObj refuses past its capacity and
// without a table.
int32_t FEOBJ_initModule(int32_t count);
void FEOBJ_initObjects();
void FEOBJ_purgeModule();
int32_t FEOBJ_registerObj(uint8_t type, FEOBJHANDLER handler);
FEOBJHANDLER FEOBJ_findObjCreator(uint8_t type);

int32_t FEMESSAGE_sendMessage(int32_t id, int32_t message, const void *p1, int32_t p2);
int32_t FEOBJ_sendMessage(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2);
// Screens call it when they free objects: a route delivery in progress stops
// (its object may be one of them).
void FEOBJ_noteFreed();
int32_t FEOBJ_deliverMessage(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2);
int32_t FEOBJ_defaultMessage(FEOBJECT *object, int32_t message, uint32_t p1, uint32_t p2);

// The id index of a screen, sorted by id as signed values.
void FEOBJ_initFindObj(FESCREENREC *screen);
void FEOBJ_purgeFindObj(FESCREENREC *screen);
FEOBJECT *FEOBJ_findObj(const FESCREENREC *screen, FEOBJID id);
FEOBJECT *FEOBJ_findHilitedObj(const FESCREENREC *screen);

int32_t FEOBJ_isHilited(const FEOBJECT *object);
int32_t FEOBJ_isPressed(const FEOBJECT *object);
int32_t FEOBJ_isDisabled(const FEOBJECT *object);
int32_t FEOBJ_isHidden(const FEOBJECT *object);
int32_t FEOBJ_isHilitable(const FEOBJECT *object);
int32_t FEOBJ_isAutoRepeat(const FEOBJECT *object);
int32_t FEOBJ_isAutoRepeatMouse(const FEOBJECT *object);
void FEOBJ_setAutoRepeatMouse(FEOBJECT *object, int32_t on);
void FEOBJ_enableSfx(FEOBJECT *object);
void FEOBJ_disableSfx(FEOBJECT *object);
void FEOBJ_activate(FEOBJECT *object);
void FEOBJ_deactivate(FEOBJECT *object);
void FEOBJ_setNoDraw(FEOBJECT *object, int32_t on);
void FEOBJ_hideAll(FESCREENREC *screen);
void FEOBJ_showAll(FESCREENREC *screen);

void FEOBJ_show(FEOBJECT *object);
void FEOBJ_hide(FEOBJECT *object);
void FEOBJ_hilite(FEOBJECT *object, uint32_t p2);
void FEOBJ_unhilite(FEOBJECT *object);
void FEOBJ_disable(FEOBJECT *object);
void FEOBJ_enable(FEOBJECT *object);
void FEOBJ_buttonDown(FEOBJECT *object, uint32_t buttons);
void FEOBJ_buttonUp(FEOBJECT *object, uint32_t buttons);
void FEOBJ_switchInputMode(FEOBJECT *object);

// Frees the routing rows and the block of an object whose screen does not
// own its objects.
void FEOBJ_purgeInstance(FEOBJECT *object);
