// PLACEHOLDER: stands in for the chase tackle module (see chasetackle.h).
#include "cmn/src/ai/ptask/defend/chasetackle.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/arch/calllog.h"

static_assert(sizeof(AUTOTACKLETASK) <= PLAYER_TASKAREA);

namespace {
int32_t indexOf(const PLAYER *p) { return p ? static_cast<int32_t>(p - MEM_Players) : -1; }
}  // namespace

AUTOTACKLETASK *AUTOTACKLE_task(PLAYER *player) { return reinterpret_cast<AUTOTACKLETASK *>(player->taskLocal); }

int32_t BLOCK_findSequence(PLAYER *player) {
    CALLLOG_tally("BLOCK_findSequence(%d)", static_cast<int>(indexOf(player)));
    return 0;
}

int32_t CHASETACKLE_callback(int32_t, int32_t, void **outNextCallback, void *, int32_t *, int32_t *, int32_t *) {
    if (outNextCallback) *outNextCallback = nullptr;
    return ANIMSEQUENCE_getSequenceIDFromName("M_JOG");
}

void PLAYERTASK_autoTackle(PLAYER *player) {
    CALLLOG_tally("PLAYERTASK_autoTackle(%d)", static_cast<int>(indexOf(player)));
    if (!player) return;
    AUTOTACKLETASK *task = AUTOTACKLE_task(player);
    if (player->taskStep == 0) {
        task->ballMotion = Ball.motionCount;
        task->collectSeq = player->actor ? player->actor->sequence : nullptr;
        player->ballMotionMark = Ball.motionCount;
        player->taskStep = 1;
        player->taskTimer = 0;
    }
    if (GAMETIME_getTimer() > player->taskParam1) PLAYERTASK_end_task(player);
}
