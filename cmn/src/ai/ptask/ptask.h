// Player control and tasks: the task machine, the player helpers and
// callbacks, the dribble record, the sideline official and the set-piece,
// tackle and receiving helpers.
//
// PLACEHOLDER: stands in for player control until it is built.  The calls
// are recorded in the call log (per tick: tallied); PLAYER_move runs the
// player's actor update, and PLAYER_determineTranslationScale is exact.
#pragma once
#include <cstdint>

struct PLAYER;
struct ACTOR;

enum { TASK_DEFAULT = 0, TASK_PRESCRIPT = 55, TASK_FREESEEK = 56, PLAYER_TASKS = 62 };

// The flag word of each task (TBL_PlayerTasks' flags): 0x40 marks a tackling
// task.  All 0 until the tasks are built; a test may set them.
enum : uint32_t { TASKFLAG_TACKLE = 0x40 };
extern uint32_t TBL_PlayerTaskFlags[PLAYER_TASKS];

// The dribble record: the contest timer the frame counts down.
struct DRIBBLE {
    int32_t contestTimer;
};
extern DRIBBLE Dribble;

// The loose-ball chaser picked by freeseek, null when none.
extern PLAYER *FreeSeekPlayer;

// The tackle kinds of the tackle code: kind 0 standing, 1 sliding;
// direction 0 to 3.
struct TACKLEINFO {
    uint8_t kind;
    uint8_t direction;
};
extern const TACKLEINFO tackleInfo[9];

void PLAYERTASK_setTask(PLAYER *player, int32_t task, int32_t runNow, int32_t restartIfSame, int32_t param1,
                        int32_t param2);
// Switching out of task 55 clears the actor's prescription.  Ending a task
// goes back to the default task; ending task 55 also clears the
// prescription and resets the actor's rate scale to 1.0.
void PLAYERTASK_end_task(PLAYER *player);

void PLAYER_initmem();
// The player's movement step (null: the referee's).
void PLAYER_move(PLAYER *player);
void PLAYER_clear_dribble();
// The actor callbacks the match system installs.
int32_t PLAYER_getIdleFlags(ACTOR *actor);
int32_t PLAYER_doesPlayerControlBall(ACTOR *actor);
int32_t PLAYER_anim_letgo_ball();
// The 16.16 root-translation scale of a sequence for its owner (null: not
// a player): 1.0, unless the sequence is of type 1 with a flag in 0x738A,
// then from the owner's rating byte 6.
int32_t PLAYER_determineTranslationScale(const PLAYER *owner, int32_t sequenceType, uint32_t sequenceFlags);

void freeseek();
void SIDELINEGUY_init();
void SIDELINEGUY_initmatch();
void SIDELINEGUY_purge();
void SIDELINEGUY_control();
void TACKLE_init();
void DRIBBLE_init();
void DRIBBLE_purge();
void AICTL_init(int32_t index);
void AICTL_setSpecialShot(int32_t side, int32_t value);
void TARGET_movecursor();
void TARGET_clearArrow();
void ACCUMETER_init();
void ACCUMETER_update();
void BALLTARGET_init();
void RECVBALL_reset();
void PRESCRIPT_init();
