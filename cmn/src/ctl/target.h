// Set-piece aiming: the game's aim point and its cursor, which a human
// thrower's stick moves over the pitch every tick, and the aiming arrow of
// a human thrower, turned by the stick within limits.  The set-piece tasks
// open the aim (TARGET_setup), drive it (TARGET_updatefacing) and close it
// (TARGET_done); the simulation tick moves the cursor right after the pads
// are read.  The world view draws the arrow while its player is set.
#pragma once
#include <cstdint>

struct PLAYER;
struct AIPAD;

// Game.aimMode.
enum { AIM_NONE = 0, AIM_BALL = 1, AIM_CURSOR = 2 };
// Game.focusOn.
enum { FOCUS_BALL = 0, FOCUS_CURSOR = 1 };

struct ARROW {
    PLAYER *player;  // whose arrow is shown; null: none
    int32_t direction;  // 1024 a turn, -511..512
    int32_t curl;
    int32_t elevation;  // 1024 a turn
    int32_t power;      // 16.16
};
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(ARROW) == 20);
#endif

struct TARGETTYPE {
    int32_t id;
    const char *name;
    int32_t facing;  // default, 1024 a turn; 0 faces +z, 256 +x
};

enum {
    TT_THROW_IN_POSX = 0,
    TT_THROW_IN_NEGX = 1,
    TT_FREE_KICK_NEAR = 4,
    TT_FREE_KICK_FAR = 5,
    TT_CORNER_KICK_POSX_POSZ = 6,
    TT_CORNER_KICK_NEGX_POSZ = 7,
    TT_CORNER_KICK_POSX_NEGZ = 8,
    TT_CORNER_KICK_NEGX_NEGZ = 9,
    TARGET_TYPES = 10,
};

extern ARROW Arrow;
extern const TARGETTYPE TargetType[TARGET_TYPES];

// Opens the aim for a restart while the state is the announced restart
// state; announce sends event 22 (cursor) or 21 (ball).
void TARGET_setup(PLAYER *taker, int32_t facing, int32_t announce);
// Turns the taker to the facing of his target type.
void TARGET_initDirection(PLAYER *taker);
int32_t TARGET_gettype(const PLAYER *taker);
// Once per simulation tick: moves the cursor with its pad's stick.
void TARGET_movecursor();
// Each tick of a human thrower: elevation and direction by the stick.
void TARGET_updatefacing(PLAYER *thrower);
void TARGET_done();
// The arrow hidden (each half start and whenever play resumes).
void TARGET_clearArrow();
// A new match starts with no arrow: nothing of the last match's set pieces
// carries over.
void TARGET_initMatch();
void FOCUS_setcursor(AIPAD *pad);
void FOCUS_setball();
