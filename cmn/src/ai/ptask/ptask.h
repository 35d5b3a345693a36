// Player control and tasks: the task machine (the task table and the
// operations that start and end a player's task), with the player helpers
// and callbacks, the dribble record, the sideline official and the
// set-piece, tackle and receiving helpers.
//
// Every player runs one task at a time.  A task is a row of TBL_PlayerTasks:
// its handler, run once a tick while the task is current, and its flags.
// Tasks change only through PLAYERTASK_setTask and PLAYERTASK_end_task.
//
// The start-up and dribble-record calls are recorded in the call log (per
// tick: tallied).  Player control, movement and the players' rules are in
// player/playercontrol.h, player/playermove.h and player/playerrules.h.
#pragma once
#include <cstdint>

#include "cmn/src/ai/ptask/player/playerswitch.h"

struct PLAYER;
struct ACTOR;
struct TEAM;

enum {
    TASK_DEFAULT = 0,
    TASK_POSITION = 4,
    TASK_INJURY = 6,
    TASK_STUMBLE = 7,
    TASK_STUN = 8,
    TASK_GOALIEPOSITION = 18,
    TASK_DRIBBLE = 45,
    TASK_CHASETACKLE = 46,
    TASK_JOSTLE = 47,
    TASK_AUTOTACKLE = 53,
    TASK_PRESCRIPT = 55,
    TASK_FREESEEK = 56,
    PLAYER_TASKS = 62,
};

// Row flags: the task is re-evaluated every tick (copied to player flag
// 0x2000); the ball passes through (copied to 0x4000); no head look-at;
// incapacitated (never the side's seeker); tackling; the actor avoids
// collisions.
enum : uint32_t {
    TASKFLAG_REEVALUATE = 0x01,
    TASKFLAG_NOBALL = 0x02,
    TASKFLAG_NOLOOKAT = 0x04,
    TASKFLAG_INCAPACITATED = 0x20,
    TASKFLAG_TACKLE = 0x40,
    TASKFLAG_AVOID = 0x80,
};

typedef void (*PLAYERTASKFN)(PLAYER *player);
struct PLAYERTASK_ENTRY {
    PLAYERTASKFN handler;  // may be null
    uint32_t flags;
};
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(PLAYERTASK_ENTRY) == 8);
#endif
// Constant in play; a test may install its own handlers.
extern PLAYERTASK_ENTRY TBL_PlayerTasks[PLAYER_TASKS];

// Handlers run at once (runNow) may start tasks on each other; past this
// nesting the task starts without running its handler now, with a warning
// printed once.
enum { PLAYERTASK_MAXNESTING = 32 };

// Starts a task: 3, 30 and 37 become 4, a goalkeeper's 4 becomes 18; refused
// while the player is stumbling (7) or stunned (8) with a countdown during
// play, except stunned to stumbling; the same task again only with
// restartIfSame.  The task-local area is kept.  With runNow the handler runs
// inside this call.
void PLAYERTASK_setTask(PLAYER *player, int32_t task, int32_t runNow, int32_t restartIfSame, int32_t param1,
                        int32_t param2);
// Ends the current task: the task-local area is zeroed, the step becomes -1,
// the ball is taken off a holder, then the fall-back task starts (0, a
// goalkeeper's 18).
void PLAYERTASK_end_task(PLAYER *player);
// Every player of the side not in task keepTask nor of role keepRole gets
// task (not run now); 255 matches nobody.
void TEAM_set_players_task(TEAM *team, int32_t task, int32_t keepTask, int32_t keepRole);
// Row 48: does nothing.
void PLAYERTASK_debugTask(PLAYER *player);

// The tasks' own modules are not built yet: each of these handlers records
// its call (tallied) and does nothing.  Rows 13/14 and 15/16 share theirs.
void PLAYERTASK_stay(PLAYER *);
void PLAYERTASK_actNatural(PLAYER *);
void PLAYERTASK_attack(PLAYER *);
void PLAYERTASK_defend(PLAYER *);
void PLAYERTASK_position(PLAYER *);
void PLAYERTASK_afterRun(PLAYER *);
void PLAYERTASK_injury(PLAYER *);
void PLAYERTASK_stumble(PLAYER *);
void PLAYERTASK_stun(PLAYER *);
void PLAYERTASK_kickoff(PLAYER *);
void PLAYERTASK_receive_kickoff(PLAYER *);
void PLAYERTASK_throw_in(PLAYER *);
void PLAYERTASK_free_kick(PLAYER *);
void PLAYERTASK_penalty_kick(PLAYER *);
void PLAYERTASK_wall(PLAYER *);
void PLAYERTASK_markopponent(PLAYER *);
void PLAYERTASK_kickBall(PLAYER *);
void PLAYERTASK_possess(PLAYER *);
void PLAYERTASK_receiveBall(PLAYER *);
void PLAYERTASK_aggressiveTackle(PLAYER *);
void PLAYERTASK_conservativeTackle(PLAYER *);
void PLAYERTASK_fakeSeekball(PLAYER *);
void PLAYERTASK_crossSupportRun(PLAYER *);
void PLAYERTASK_juggle(PLAYER *);
void PLAYERTASK_oopReact(PLAYER *);
void PLAYERTASK_oneTimerConservativeTackle(PLAYER *);
void PLAYERTASK_realDribbling(PLAYER *);
void PLAYERTASK_chaseTackle(PLAYER *);
void PLAYERTASK_dribbleJostle(PLAYER *);
void PLAYERTASK_planB(PLAYER *);
void PLAYERTASK_fkJostle(PLAYER *);
void PLAYERTASK_fkRoute(PLAYER *);
void PLAYERTASK_shieldTackle(PLAYER *);
void PLAYERTASK_autoTackle(PLAYER *);
void PLAYERTASK_shieldRun(PLAYER *);
void PLAYERTASK_prescriptMovement(PLAYER *);
void PLAYERTASK_getLooseBall(PLAYER *);
void PLAYERTASK_twoPlayerHeader(PLAYER *);
void PLAYERTASK_receiveGroundPass(PLAYER *);
void PLAYERTASK_receiveRunningGroundPass(PLAYER *);
void PLAYERTASK_receiveCross(PLAYER *);
void PLAYERTASK_crossRun(PLAYER *);
void GOALIETASK_position(PLAYER *);
void GOALIETASK_saveMove(PLAYER *);
void GOALIETASK_freeMove(PLAYER *);
void GOALIETASK_save(PLAYER *);
void GOALIETASK_freeSave(PLAYER *);
void GOALIETASK_possess(PLAYER *);
void GOALIETASK_charge(PLAYER *);
void GOALIETASK_kick(PLAYER *);
void GOALIETASK_recover(PLAYER *);

// The dribble record: the contest timer the frame counts down.
struct DRIBBLE {
    int32_t contestTimer;
    int32_t direction;  // the computer carrier's dribble direction, set by his tactics
};
extern DRIBBLE Dribble;

// The loose-ball chaser picked by freeseek, null when none.
extern PLAYER *FreeSeekPlayer;

// Fills TBL_invtime and prepares collision detection.
void PLAYER_initmem();
void PLAYER_clear_dribble();
// For a player playing a running or standing sequence: a block, an
// automatic tackle or a collision with the player ahead (pcollide.cpp);
// 1 when one was started (his task has changed).
int32_t PLAYER_doCollisionDetection(PLAYER *player);

void freeseek();
void DRIBBLE_init();
void DRIBBLE_purge();
// Looks up the sequences the collisions play (autotackle.cpp).
void player_initCollisionDetection();

#include "cmn/src/ai/ptask/miscta/recvball.h"
#include "cmn/src/ai/ptask/miscta/sidelineguy.h"
#include "cmn/src/ai/ptask/player/playercontrol.h"
#include "cmn/src/ai/ptask/player/playermove.h"
#include "cmn/src/ai/ptask/player/playerrules.h"
