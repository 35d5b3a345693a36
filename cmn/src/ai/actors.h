// The match simulation's players and teams with team control, the foul
// record, and the searches the match frame and the context manager make of
// them.
//
// PLACEHOLDER: stands in for team control until it is built.  The records
// hold the fields the built modules read; team control places the line-ups
// and records its calls in the call log (per tick: tallied).
#pragma once
#include <cstdint>

#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/stats/stats.h"

struct VZDBPLAYER;
struct AIPAD;
struct ACTOR;

enum { TEAM_ROSTER = 16, TEAM_PLAYERS = 11, MEM_PLAYERCOUNT = 22, VORONOI_DIAGRAMS = 7 };
enum : uint32_t { PLAYERFLAG_SLOWED = 0x1, PLAYERFLAG_EXCLUDED = 0x2, PLAYERFLAG_NOBALL = 0x4000 };

struct PLAYER {
    int32_t team;  // team index, 0 or 1
    int32_t slot;  // index within the side
    int32_t role;  // 0 goalkeeper
    int32_t pos[3];  // the actor's position x, y, z (standing in for the actor's)
    const VZDBPLAYER *dbPlayer;  // the database record, may be null
    const uint8_t *ratings{};    // the 13 converted rating bytes, may be null
    uint16_t dbId{};
    AIPAD *pad{};      // the controller steering him, null when none
    int32_t task{};    // current task id
    int32_t taskLocal[8]{};
    ACTOR *actor{};
    uint32_t flags{};
    int32_t ignoredMotion{};
    int32_t gainedBall{};
    int32_t voronoi[VORONOI_DIAGRAMS]{};  // site index per diagram
    int32_t dest[3]{};  // where team control sends him
};

struct TEAM {
    int32_t index;
    int32_t end;  // 0 defends the goal at -z, 1 the goal at +z
    PLAYER *roster[TEAM_ROSTER];  // in slot order
    int32_t playerCount;
    PLAYER *goalie;  // the goalkeeper slot, null when none
    int32_t difficulty;
    int32_t humanCount;
    PLAYER *lastPossessor;
    int32_t waitRestart;
    uint32_t flags{};             // 0x2: offside positions recorded at a release
    PLAYER *expectedReceiver{};  // the designated receiver, null when none
    int32_t ballLossMark{};
};

struct FAULT {
    PLAYER *fouler;
    int32_t penalty;  // 1 when the foul gives a penalty
    int32_t card;     // 0 none, 1 yellow, 2 red
    AIPAD *fouledPad;
};

extern PLAYER MEM_Players[MEM_PLAYERCOUNT];
extern TEAM Team[2];
extern FAULT Fault;

// Team control.
void TEAM_initMem();
void TEAM_purge();
// Builds the side's line-up of starters (at most 11) on MEM_Players, the
// first a goalkeeper, each on his own actor in his own half, with the
// database ids and records of the match team information's slots.
void TEAM_initmatch(int32_t side, int32_t starters);
void TEAM_inithalf(int32_t side, int32_t endFlag, int32_t state);
void TEAM_resetAttribValues(int32_t side);
void TEAM_settask(int32_t side);
void TEAM_clearOffsideEval(int32_t side);
void TEAM_setwaitrestart(int32_t side, int32_t on);
// Every player's destination becomes his current position.
void TEAM_setdestination(int32_t side, int32_t restartKind, int32_t pass);
void TEAM_blipPlayersToDest(int32_t side);
// The side attacking the goal at that z's end.
int32_t TEAM_getgoalteamID(int32_t z);
int32_t TEAM_waitrestart(int32_t side);
void TEAM_control(int32_t side);
void TEAM_runPlayerTasks(int32_t side);
void TEAM_callForSub();
// Records a touch for the back-pass rule (gained: 1 taking, 0 losing the ball).
void TEAM_updateBackPasses(PLAYER *player, int32_t gained);

// The player in a team's roster slot, null when none.
PLAYER *TEAM_findPlayerGivenRoster(int32_t team, int32_t slot);
PLAYER *TEAM_findgoalie(int32_t team);
// The side's player without a controller nearest to the position by rough
// distance, outfield players first, skipping role and players flagged
// excluded or slowed; null when nobody qualifies.
PLAYER *TEAM_computer_player_closest_to(const int32_t *position, int32_t team, int32_t role, int32_t flag);
// The nearest player of the other team (by the actors' x and z), null when none.
PLAYER *player_closest_to(const PLAYER *player);
