// The block and ball collection.  A player stops a loose ball rolling past
// him with a blocking animation (type 7, flag 8, a "TOUCH" tag) fitted so
// that its touch meets the ball's forecast; ball collection (task 53)
// follows a block or a won sliding tackle and hands the ball to the
// dribbling task at the touch of the sequence it was given.
#pragma once
#include <cstdint>

struct PLAYER;
struct ANIMSEQUENCE;
struct ANIMSEQUENCE_TAG;

enum { BLOCK_TYPE = 7, BLOCK_FLAGS = 8, BLOCK_TOUCHKIND = 2 };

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
// The score of one block sequence: 0 when it cannot meet the ball (a touch
// at tick 0 or less, at or after the predicted reception, a height miss of
// 9 or more, outside the 48 box, more than 9 a tick of correction, or from
// behind the receiver), else the correction over 96.  The outputs (any may
// be null) take the correction, the touch tag and the start facing.
float BLOCK_scoreAnim(PLAYER *player, const ANIMSEQUENCE *sequence, int32_t mirrored, int32_t *dxOut,
                      int32_t *dzOut, const ANIMSEQUENCE_TAG **tagOut, int32_t *facingOut);
// 1 when blocking at point would take the ball from behind the predicted
// receiver.
int32_t BLOCK_isFromBehind(PLAYER *player, const int32_t *point);
// Handler of task 53.
void PLAYERTASK_autoTackle(PLAYER *player);
