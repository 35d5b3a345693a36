// The match simulation's sides and players: the TEAM and PLAYER records,
// their life cycle (made once, filled per match, reset per period), the
// roster lookups and the team player searches; with the foul record.
//
// Side s, slot i is MEM_Players record s x 11 + i: replays, render snapshots
// and statistics address players by that index.  Every loop over a side runs
// in roster order, slot 0 first, up to the side's player count.
//
// The restart set-up of team control (TEAM_settask .. TEAM_waitrestart) is
// in ttact/restart.h; the per-tick team control in ttact/ttact.h.
#pragma once
#include <cstdint>

#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/mathematics/voronoi.h"

struct VZDBPLAYER;
struct AIPAD;
struct ACTOR;
struct PLAYER;
struct TEAM;

enum { TEAM_PLAYERS = 11, TEAM_ROSTER = TEAM_PLAYERS, MEM_PLAYERCOUNT = 22 };
enum { PLAYER_TASKAREA = 320, TBL_INVTIME = 180 };

// PLAYER flags.  The injured bit also slows the player down.
enum : uint32_t {
    PLAYERFLAG_INJURED = 0x1,
    PLAYERFLAG_SLOWED = PLAYERFLAG_INJURED,
    PLAYERFLAG_EXCLUDED = 0x2,
    PLAYERFLAG_INWALL = 0x4,
    PLAYERFLAG_WAITRESTART = 0x20,
    PLAYERFLAG_IMPORTANT = 0x80,
    PLAYERFLAG_REEVALUATE = 0x2000,
    PLAYERFLAG_NOBALL = 0x4000,
};
// TEAM flags.
enum : uint32_t { TEAMFLAG_ATTACKING = 0x1, TEAMFLAG_OFFSIDEPENDING = 0x2, TEAMFLAG_OFFSIDEWARNING = 0x4 };

typedef void (*PLAYERTASKFN)(PLAYER *player);

// The words of PLAYER::runRequest: the run's destination (x, y, z), its
// phase, the sprint flag, the run-call flag and the wait after the run.
enum { RUNREQ_DEST = 0, RUNREQ_PHASE = 3, RUNREQ_SPRINT = 4, RUNREQ_CALLED = 5, RUNREQ_WAIT = 6 };

struct PLAYER {
    int32_t slot;    // index in team, 0 to 10
    uint16_t dbId;   // database player id
    uint16_t unusedId;
    int32_t role;    // position code; 0 the goalkeeper
    int32_t formationSlot;
    int32_t lineupSlot;
    int32_t team;    // side index, 0 or 1
    TEAM *side;      // the side's record
    const VZDBPLAYER *dbPlayer;  // may be null
    STATSPLAYER *stats;          // may be null
    const uint8_t *ratings;      // the 13 converted rating bytes, may be null
    int32_t kickRequest[12];     // the first word is the kick pending
    int32_t voronoi[VORONOI_DIAGRAMS];  // site index per diagram
    int32_t runRequest[7];       // RUNREQ_* words
    // The tackle module's words: where and when a sliding tackler is back on
    // his feet and the ball flight his slide set rolling; the chase tackle's
    // neutral-stick count; the tacklee and kind of the last request; the
    // tackle row (never changed: 0); the slide's from-behind and contact
    // flags and contact tick; the ball flight at which he won or played the
    // ball in a tackle; the tick before which his kick actions are ignored.
    int32_t recoveryPoint[3];
    int32_t recoveryTick;
    int32_t recoveryBallMotion;
    int32_t neutralStickCount;
    PLAYER *tacklee;
    int32_t tackleKind;
    int32_t tackleRow;
    int32_t fromBehind;
    int32_t tackleSuccess;
    int32_t contactTick;
    int32_t ballMotionMark;
    int32_t kickLockoutTick;
    int32_t sideTackleWarning;  // 1 while a side tackle is aimed at him
    int32_t gainedBall;
    int32_t controlHold;
    int32_t tackleState;  // the computer's tackle cooldown: no tackle before this tick; 0 none
    int32_t subCalled;
    float energy;
    int32_t injuryState;
    PLAYERTASKFN handler;
    AIPAD *pad;  // the controller steering him, null when none
    int32_t stick[2];
    int32_t prevTask;
    int32_t task;  // the current task
    int32_t taskKind;
    int32_t taskStep;
    int32_t taskTimer;
    int32_t taskParam1;
    int32_t taskParam2;
    int32_t freeKickWord;
    alignas(4) uint8_t taskLocal[PLAYER_TASKAREA];  // each task's own record
    int32_t incapacitated;  // ticks, counted down by team control
    ACTOR *actor;
    int32_t collisionExempt;
    int32_t passActionTick;
    int32_t markingZone;
    uint32_t flags;
    int32_t offside;
    PLAYER *marking;
    PLAYER *markedBy;
    int32_t markingTimer;  // ticks; 120 whenever a marking link is made
    PLAYER *collisionExceptions[2];
    int32_t tacklePressTick;
    int32_t pos[3];  // a copy of the actor's position, refreshed whenever the player code moves it
};

struct TEAM {
    int32_t index;
    int32_t dbTeamId;
    int32_t end;  // 0 defends the goal at -z, 1 the goal at +z
    TEAM *opponent;
    VZDBMANAGE sheet;
    PLAYER *roster[TEAM_PLAYERS];  // in slot order
    PLAYER *ballPlayer;
    PLAYER *lastMan;
    PLAYER *mostAdvanced;
    PLAYER *seeker;
    PLAYER *chaser;
    PLAYER *defender;
    PLAYER *passReceiver;
    PLAYER *goalie;  // null when none
    int32_t difficulty;  // 0 to 3
    int32_t backPass;
    uint32_t playerCount;
    int32_t humanCount;  // controllers attached to the side's players
    int32_t injuryCount;
    int32_t padTurn;
    uint32_t flags;
    // Kept by the ball's possession code: the side's player who last had the
    // ball, and the mark cleared when the ball is taken away from one of its
    // players.
    PLAYER *lastPossessor;
    int32_t ballLossMark;
};

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(TEAM) == 416);
#endif

// The last foul or offside, kept by the rules.
struct FAULT {
    int32_t code;          // 0 to 6 a foul by tackle kind, 7 an offside
    int32_t card;          // 0 none, 1 yellow, 2 red
    int32_t secondYellow;  // 1 when a second yellow became a red card
    int32_t penalty;       // 1 when the foul gives a penalty
    int32_t tick;          // when the foul or the offside positions were recorded
    int32_t pos[3];        // where the free kick or penalty is taken
    PLAYER *fouler;        // the fouler or the offside player, null when none
    PLAYER *fouled;        // null for an offside
    AIPAD *fouledPad;      // the fouled player's controller, null when none
};
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(FAULT) == 11 * 4);
#endif

extern PLAYER MEM_Players[MEM_PLAYERCOUNT];
extern TEAM Team[2];
extern FAULT Fault;
// Entry 0 is 0, entry i is 65536 / i: the 16.16 reciprocal of a tick count.
extern int32_t TBL_invtime[TBL_INVTIME];

// Life cycle.
// Zeroes the records, links the rosters and gives each player his own actor,
// side 0 then side 1 for each slot; 0 as soon as an actor cannot be made
// (the ones made are kept), else 1.
int32_t TEAM_initMem();
// Frees the actors, slot 10 down to 0, side 0 first, then the match line-ups.
void TEAM_purge();
// Fills the side for a new match from the front end's team information;
// the count is clamped to 0 .. 11.
void TEAM_initmatch(int32_t side, int32_t count);
// Prepares the side for a period defending end `end`.
void TEAM_inithalf(int32_t side, int32_t end);
void TEAM_resetAnimRecords(int32_t side);
// The side's difficulty level from who is human, then each player's
// rating-derived values.
void TEAM_resetAttribValues(int32_t side);
// Puts a player back to his starting condition (null: nothing); position
// may be null (his formation position for formationState).
void PLAYER_reset(PLAYER *player, const int32_t *position, int32_t formationState, int32_t full);
void PLAYER_resetAttribValues(PLAYER *player);

// Lookups; null when nothing matches.
PLAYER *TEAM_findgoalie(int32_t team);
int32_t TEAM_goaliepresent(int32_t team);
// The side attacking the goal at z's end (z 0 counts as the -z end).
int32_t TEAM_getgoalteamID(int32_t z);
// The first player whose statistics record's roster number is roster.
PLAYER *TEAM_findPlayerGivenRoster(int32_t team, int32_t roster);
PLAYER *PLAYER_findPlayerFromDBID(int32_t side, uint32_t id);

// Team control.
void TEAM_settask(int32_t side);
void TEAM_setwaitrestart(int32_t side, int32_t on);
// Every player but the set-piece taker heads for his formation position of
// the state; with tenYards also kept the restart distance away.
void TEAM_setdestination(int32_t side, int32_t state, int32_t tenYards);
void TEAM_blipPlayersToDest(int32_t side);
// 1 while a player of the side still waits for the restart (flag 0x20); 0
// for a side without players, and for a computer side while
// "PRACTICE_MODE" is 1.
int32_t TEAM_waitrestart(int32_t side);

// Where the player stands: his actor's position (the copy in the record for
// a player without an actor).
const int32_t *PLAYER_position(const PLAYER *p);

#include "cmn/src/ai/teamsearch.h"
#include "cmn/src/ai/ttact/ttact.h"
