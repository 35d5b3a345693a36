// Restarts and set pieces by side: every change of game state gives each
// side the tasks of the new state (TEAM_settask); the kick takers, the
// players' restart destinations and their placement, the free-kick wall and
// the attacking free kick's routes, the markers and the waiting flags.
//
// The wall lives in the game's wall words (GAMEWALL below) with game flags
// 0x80 (a wall is set up) and 0x100 (it covers the post at x = +192); the
// routes in DummyRoutes.  Both stay until the next free kick.
#pragma once
#include "cmn/src/ai/ptask/player/playermark.h"
#include <cstdint>

#include "cmn/src/ai/api/game.h"

struct PLAYER;
struct TEAM;

enum { WALL_MAXSIZE = 5, FKROUTE_COUNT = 7, FKROUTE_RUNNERS = 3 };
enum { FKROUTE_KINDC = 'C' };

// Kick-taker kinds: corners from the two sides of the pitch, free kick,
// penalty.
enum { KICKTAKER_CORNER0 = 0, KICKTAKER_CORNER1 = 1, KICKTAKER_FREEKICK = 2, KICKTAKER_PENALTY = 3 };

// The game's wall words: size (0 none, 1 to 5), members found, members by
// slot, the ends of the wall line (slot 0 stands at end 1; x and z
// meaningful).  The middle is (end1 + end2) / 2 and the end copy end1.
struct GAMEWALL {
    int32_t size;
    int32_t count;
    PLAYER *members[WALL_MAXSIZE];
    int32_t end1[3];
    int32_t end2[3];
    int32_t unused;
};
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(GAMEWALL) == sizeof(Game.wall));
#endif
GAMEWALL *GAME_wall();
// The middle of the wall line (x, z; y 0).
void GAME_wallMiddle(int32_t *out);

// A free-kick route: a point and a kind ('C' for the runners' routes).
struct FKROUTE {
    int32_t x;
    int32_t z;
    int8_t kind;
    uint8_t unused[3];
};
static_assert(sizeof(FKROUTE) == 12);
extern FKROUTE DummyRoutes[FKROUTE_COUNT];

// The side's players to go through: its count, at most 11.
int32_t RESTART_playerCount(const TEAM *team);


// The side's taker of a kind; null for a side without players.
PLAYER *TEAM_findKickTaker(int32_t side, int32_t kind);
void TEAM_setupwall(TEAM *team);
void setFreeKickRoutes(int32_t side, int32_t end);
// Moves a route point away from the ball in 5 % steps until it lies more
// than 480 units from it (also stops at (0, 0) or when a step no longer
// moves it).
void _ensure10YardsAway(FKROUTE *route);
