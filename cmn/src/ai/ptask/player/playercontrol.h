// Player control per tick: each player's movement step, his task handler and
// the rules that act on every player, the actor's hints for the next tick,
// his indicators and energy; the choice of a new task for players whose task
// allows it; and the callbacks the actor system asks about players.
//
// Per tick and player the order is fixed: team control (timers,
// PLAYER_gettask), then PLAYER_control: begin, placement switches, move
// (the actor consumes the hints set at the end of the previous tick), hints
// cleared, task handler and rule checks, hints and energy for the next tick.
#pragma once
#include <cstdint>

struct ACTOR;
struct PLAYER;

// Per-tick actor hints.
enum : uint32_t {
    PLAYERHINT_INJURED = 0x2,
    PLAYERHINT_GOALIENEAR = 0x4,
    PLAYERHINT_INHANDS = 0x8,
    PLAYERHINT_NEARBALL = 0x100,
    PLAYERHINT_IDLE = 0x200,
    PLAYERHINT_NOLOOKAT = 0x400,
};

// The switches "DEBUG_TASK", "PRACTICE_MODE" and "ONE_ON_ONE": created at 0
// when missing and bound (from PLAYER_initmem).
void PLAYER_bindSwitches();

// An outfield player's control for this tick.
void PLAYER_control(PLAYER *player);
// Current player := player; his importance.
void PLAYER_commonControlBegin(PLAYER *player);
// Head look-at and the actor's update; null moves the referee.
void PLAYER_move(PLAYER *player);
// Clears the actor's per-tick hints.
void PLAYER_commonControlMiddle(PLAYER *player);
// The task handler, then collision detection in play or the ten-yard rule
// outside play.
void PLAYER_commonControlMiddle2(PLAYER *player);
// Hints, indicators, the ball in hands and energy.
void PLAYER_commonControlEnd(PLAYER *player);
// The energy step alone: sprint cost, recovery from rating byte 2, injured
// 0.0, clamped to 0 .. 100.
void PLAYER_updateEnergy(PLAYER *player);
// Re-chooses an outfield player's task.
void PLAYER_gettask(PLAYER *player);
// Sets or clears flag 0x80.
void PLAYER_determineImportance(PLAYER *player);
void PLAYER_calcIndicators(PLAYER *player);
int32_t _PLAYER_shouldTryToIdle(const PLAYER *player);
// The head's look-at point: 1 with a point in out, 0 without.
int32_t _PLAYER_getLookAtCoord(PLAYER *player, int32_t *out);
PLAYER *_PLAYER_getPlayerToLookAt(PLAYER *player);

// The actor callbacks.  The idle flags draw from simrand: only the actor
// update inside the simulation tick may ask for them.
int32_t PLAYER_getIdleFlags(ACTOR *actor);
int32_t PLAYER_doesPlayerControlBall(ACTOR *actor);
int32_t PLAYER_anim_letgo_ball();
