// The ground receptions the receiving plans start (tasks 58 and 59) and the
// short run after a shield pass (task 54).
//
// Tasks 58 and 59 read RECEIVESTATE (recvplan.h); parameter 1 is the match
// tick at which the trap starts, parameter 2 the trap's sequence id.  Both
// wait for that tick, play the trap and hand the ball to touch dribbling at
// its touch; a new flight of the ball (anyone else touched or kicked it)
// abandons them at once.  A standing receiver of a low ball that would pass
// too far from his feet runs at it instead and takes it with the moving
// foot trap "B_FT_TP_MV_0R_0".
//
// Task 54 runs 1600 units along parameter 2 for parameter 1 ticks, then
// positions again (task 4).
#pragma once
#include <cstdint>

#include "cmn/src/ai/actors.h"

struct PLAYER;

// Run test of a standing receiver: the forecast touch must lie at least
// this much farther from him than his trap's touch point.
enum { RECEIVE_RUNMARGIN = 49, RECEIVE_LOWBALL = 32, RECEIVE_RUNCONE = 128, RECEIVE_MOVINGTRAPREACH = 32 };

// Task 54's record in the task-local area.
struct SHIELDRUNSTATE {
    int32_t runPoint[3];
};
static_assert(sizeof(SHIELDRUNSTATE) <= PLAYER_TASKAREA);

void PLAYERTASK_receiveGroundPass(PLAYER *player);
void PLAYERTASK_receiveRunningGroundPass(PLAYER *player);
void PLAYERTASK_shieldRun(PLAYER *player);
