// The goalkeeper's charge tackle (task 44): the keeper plays the best
// fitting two-player tackle with the ball carrier (the carrier plays the
// partner part) and at its contact tick gathers the ball in his hands, or
// during a shot knocks it away within the tackle's scripted cone.  When no
// tackle fits, a heavier keeper running alongside the carrier hands over to
// the side tackle (task 35); otherwise he plays a miss or a plain step.
//
// Parameter 1 is the opponent-shot-in-progress flag (search flags 2 while
// set, else 1), parameter 2 the contact tick.
#pragma once
#include <cstdint>

struct PLAYER;

enum {
    TASK_STUNFIXED = 9,
    TASK_GOALIEPOSSESS = 25,
    TASK_POSSESS = 32,
    TASK_SIDETACKLE = 35,
    KEEPERTACKLE_TYPE = 11,
    MISSTACKLE_TYPE = 7,
    MISSTACKLE_FLAGS = 4,
};
enum { GKTACKLESTEP_START = 0, GKTACKLESTEP_CONTACT = 1, GKTACKLESTEP_END = 2 };

// Task 44's own record in the player's task-local area.
struct GKTACKLETASK {
    int32_t endTick;      // the tick the tackle's animation ends
    int32_t contactSent;  // 1 once the contact (event 145) was announced
};
static_assert(sizeof(GKTACKLETASK) == 8);
GKTACKLETASK *GKTACKLE_task(PLAYER *player);

// Handler of task 44.
void PLAYERTASK_oneTimerConservativeTackle(PLAYER *player);
