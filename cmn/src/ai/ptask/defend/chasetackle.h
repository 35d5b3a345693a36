// The chase tackle's services other tasks use: the block, the animation
// chooser installed on chase-tackle and block moves, and ball collection
// (task 53), which hands a blocked or won ball to the dribbling task at the
// touch of the sequence it was given.
//
// PLACEHOLDER (until the chase tackle and block are built): the block finds
// no sequence (0, recorded) and task 53 only records its ball-flight and
// sequence words, then ends once its collection tick has passed (tallied).
#pragma once
#include <cstdint>

#include "cmn/src/ai/ptask/ptask.h"

struct PLAYER;
struct ANIMSEQUENCE;

// Task 53's own record in the player's task-local area.
struct AUTOTACKLETASK {
    int32_t ballMotion;                // the ball's flight number when the task started
    const ANIMSEQUENCE *collectSeq;    // the sequence whose first touch collects the ball
};
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(AUTOTACKLETASK) == 8);
#endif
AUTOTACKLETASK *AUTOTACKLE_task(PLAYER *player);

// 1 when a block move was started (and task 53 set), else 0.
int32_t BLOCK_findSequence(PLAYER *player);
// Always "M_JOG" next, with no further callback.
int32_t CHASETACKLE_callback(int32_t currentSeq, int32_t defaultNext, void **outNextCallback, void *data,
                             int32_t *inoutFacing, int32_t *inoutStartTick, int32_t *inoutMirrored);
// Handler of task 53.
void PLAYERTASK_autoTackle(PLAYER *player);
