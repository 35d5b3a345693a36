// Sending a player on a run (see airun.h).
#include "cmn/src/ai/tact/airun.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptask/player/position.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/tact/position/aitools.h"
#include "cmn/src/ai/ttact/ttact.h"
#include "cmn/src/util/var.h"

namespace {
int32_t absv(int32_t v) { return v < 0 ? -v : v; }
int32_t sign(int32_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
}  // namespace

void AIRUN_sendPlayerOnRun(PLAYER *player, const int32_t *destination) {
    if (!player || !player->actor || player->role == 0) return;
    int32_t recorded[3] = {destination[0], destination[1], destination[2]};
    if (!VAR_getInt("CPURUNOFFSIDE")) {
        int32_t z = 0;
        TEAM_getRealOffsideZ(player->team, &z);
        const int32_t line = z > 0 ? z - 96 : z < 0 ? z + 96 : 0;
        const int32_t dz = destination[2];
        if (absv(dz) >= absv(line) && dz != 0 && sign(dz) == sign(POSITION_attackedGoalZ(player)) &&
            player->task == TASK_AFTERRUN)
            recorded[2] = line;
    }
    if (AITOOLS_GetIntDistanceBetweenPoints(player->actor->pos, recorded) < 48) return;
    int32_t *run = player->runRequest;
    run[RUNREQ_SPRINT] = 1;
    run[RUNREQ_PHASE] = 2;
    run[RUNREQ_DEST] = recorded[0], run[RUNREQ_DEST + 1] = recorded[1], run[RUNREQ_DEST + 2] = recorded[2];
    _ACTOR_clearSecondaryDest__X(player->actor);
    _ACTOR_setPrimaryDest__X(player->actor, destination);
    PLAYERTASK_setTask(player, TASK_ATTACKRUN, 0, 0, 0, 0);
}
