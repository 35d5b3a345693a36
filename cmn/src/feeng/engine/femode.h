// Game modes: a mode is a named flow of screens, a table of the screens it
// may show and a flow procedure that decides what follows each button and
// dialog result.  Modes stand on a stack of 8 (switched, or pushed over one
// another and popped); the registry holds the 16 templates they are copied
// from.  Screens change only through the mode tick (mode message 10004): a
// flow asks for a screen type (10006) and the next tick shows it.
#pragma once
#include <cstdint>

enum {
    FEMODE_NAMELEN = 32,
    FEMODE_DIRLEN = 32,
    FEMODE_SCREENS = 8,      // entries of a mode's screen stack
    FEMODE_TABLEROWS = 64,   // rows a screen table is searched over
    FEMODE_REGISTRY = 16,
    FEMODE_STACK = 8,
};

// Mode messages.
enum : int32_t {
    FEMODE_ENTER = 10000,
    FEMODE_LEAVE = 10001,
    FEMODE_RESUME = 10002,
    FEMODE_ENTERLOADED = 10003,
    FEMODE_TICK = 10004,
    FEMODE_LOADSWITCH = 10005,
    FEMODE_SCREEN = 10006,
    FEMODE_REMOVETOP = 10007,
    FEMODE_CLEARSCREENS = 10008,
    FEMODE_SWITCH = 10009,
    FEMODE_PUSH = 10010,
    FEMODE_POP = 10011,
    FEMODE_REFRESH = 10012,
    FEMODE_REMOVEDIALOG = 10013,
    FEMODE_FORWARD = 10014,
    FEMODE_BACK = 10015,
    FEMODE_FLOWFIRST = 10014,
    FEMODE_FLOWLAST = 10029,
};

// A row of a mode's screen table; a row of type 0 with empty names ends it.
struct FEMODESCREEN {
    int32_t type;
    char directory[FEMODE_DIRLEN];
    char layout[FEMODE_NAMELEN];
};

struct FEMODEREC;
typedef int32_t (*FEMODEFLOW)(FEMODEREC *mode, int32_t id, int32_t message, uint32_t p1, uint32_t p2);

struct FEMODEREC {
    char name[FEMODE_NAMELEN];
    int32_t top;
    int32_t count;
    int32_t screens[FEMODE_SCREENS];
    int32_t requested;
    FEMODEFLOW flow;
    const FEMODESCREEN *table;
};

// Clears the manager and registers the game's modes in their order.
void FEMODE_init();
void FEMODE_purge();
// Appends a mode template (permanent front-end memory); 0 with a printed
// error when the registry is full or the memory cannot be had.
int32_t FEMODE_registerMode(const FEMODESCREEN *table, const char *name, FEMODEFLOW flow);
// The mode messages 10000 and up (message taken as 16 bits).  Returns 0.
int32_t FEMODE_sendMessage(int32_t id, int32_t message, uint32_t p1, uint32_t p2);

int32_t FEMODE_getActiveScreenID();
const char *FEMODE_getActiveScreenName();
// The layout directory of the shown screen ("" when no mode is active).
const char *FEMODE_getActiveScreenPath();
int32_t FEMODE_isBusy();
int32_t FEMODE_getActiveMode();

// Queries of the manager's state, for the flows and tests: the current mode
// (null when none), the stack depth, a registered template by name (case
// ignored; null when absent).  Mode names are compared ignoring case.
FEMODEREC *FEMODE_getCurrentMode();
int32_t FEMODE_getDepth();
const FEMODEREC *FEMODE_findRegistered(const char *name);
// Set by a flow that leaves on its own resume: the tick pops again.
void FEMODE_setPopFlag();
