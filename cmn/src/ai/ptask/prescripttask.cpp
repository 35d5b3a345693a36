// Task 55, prescriptive movement: the player follows an animation plan to
// meet the ball, then kicks it or dribbles on.  Nothing in the match starts
// the task; leaving it clears the prescription (see ptask.cpp).
#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/ptask/animplan.h"
#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "core/print.h"

static_assert(sizeof(PRESCRIPTLOCAL) <= PLAYER_TASKAREA);

void PLAYERTASK_prescriptMovement(PLAYER *player) {
    PRESCRIPTLOCAL *local = reinterpret_cast<PRESCRIPTLOCAL *>(player->taskLocal);
    ANIMPLAN *plan = local->plan;
    ACTOR *actor = player->actor;
    if (!plan || !actor) {
        PLAYERTASK_end_task(player);
        return;
    }
    if (Ball.motionCount > local->trajectory) {
        PRINT_string(PRINT_ALERT, "   Aborting plan because ball trajectory ID has changed (%s %d)\n", "player",
                     static_cast<int>(player - MEM_Players));
        ANIMPLAN_terminate(plan);
        PLAYERTASK_end_task(player);
        return;
    }
    if (GAMETIME_getTimer() < plan->startTick + plan->duration - 15) {
        actor->flags &= ~ACTORFLAG_NOLOOK;
        _ACTOR_pointHeadAtCoord__X(actor, Ball.pos);
    } else {
        actor->flags |= ACTORFLAG_NOLOOK;
    }
    if (!ANIMPLAN_monitor(plan, 1)) return;
    if (local->flags & PRESCRIPT_DRIBBLEON) {
        ANIMPLAN_terminate(plan);
        REALDRIBBLE_launchFromAnimAtRelease(player, _ACTOR_getSeqID__X(actor), actor->mirrored);
        return;
    }
    BALL_initiateMotionDirect(player, local->kickVelocity, local->kickSpin, 0, local->kickFlags);
    ANIMPLAN_terminate(plan);
    PLAYERTASK_end_task(player);
}
