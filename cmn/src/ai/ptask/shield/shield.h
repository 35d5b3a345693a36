// The shield contest (task 52): the dribbler has turned his back to put his
// body between the ball and a defender; the defender circles the ball
// behind him and wins it once he has worked round to the dribbler's side.
// A human defender can break away with the stick.  No tackle events are
// sent.  SHIELD_shouldEnterShield is the dribbling's test for shielding.
#pragma once
#include <cstdint>

#include "cmn/src/ai/actors.h"

struct PLAYER;

enum { SHIELDSTEP_PLACING = 0, SHIELDSTEP_APPROACH = 1, SHIELDSTEP_CIRCLING = 2, SHIELDSTEP_WON = 3,
       SHIELDSTEP_BREAKAWAY = 4 };
// How far round (folded angle units) the defender wins; how far a human's
// stick must point from the ball to break away.
enum { SHIELD_WINANGLE = 243, SHIELD_BREAKANGLE = 285 };

// Task 52's record in the defender's task-local area.
struct SHIELDTASK {
    PLAYER *shielder;
    int32_t started;
    int32_t stand[3];      // where the approach brings him, y 0
    int32_t approachEnd;   // tick
    int32_t distance;      // from the ball while circling: 80
    int32_t facingOffset;  // his facing relative to his angle to the ball
    int32_t winTick;       // when the won ball is his to dribble
    int32_t breakAngle;    // the stick angle he breaks away along
};
static_assert(sizeof(SHIELDTASK) <= PLAYER_TASKAREA);
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(SHIELDTASK) == 10 * 4);
#endif

inline SHIELDTASK *SHIELD_task(PLAYER *player) { return reinterpret_cast<SHIELDTASK *>(player->taskLocal); }

// Handler of task 52 (the defender).
void PLAYERTASK_shieldTackle(PLAYER *player);
// The defender takes the ball off the shielder, who is stunned.
void SHIELD_winBall(PLAYER *defender, PLAYER *shielder);
// 1 when the dribbler should shield the ball from this defender: the
// defender stands less than 243 round from straight behind him on his
// line to the ball, and is no human pushing the stick away from the ball.
int32_t SHIELD_shouldEnterShield(PLAYER *shielder, PLAYER *defender);
