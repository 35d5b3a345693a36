/*
 * Wraps the animation, task and pad calls behind both contests so that missing data needs little
 * handling by callers. A name without a sequence becomes null, which SHIELD_play ignores. The
 * functions that change task end the current one before setting the next, so a caller must first
 * read whatever it needs from the old task's record.
 */
#include "cmn/src/ai/ptask/shield/shieldutil.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/anim/animseq.h"

const ANIMSEQUENCE *SHIELD_named(const char *name) {
    return ANIMSEQUENCE_sequenceExists(name) ? ANIMSEQUENCE_getSequenceFromName(name) : nullptr;
}

void SHIELD_play(PLAYER *player, const ANIMSEQUENCE *sequence, int32_t facing, int32_t mirror, int32_t blend) {
    if (!sequence || !player->actor) return;
    _ACTOR_playSeqStartFacing__X(player->actor, sequence->id, facing, nullptr, nullptr, 0, 0, mirror, player, 0, blend);
}

void SHIELD_stun(PLAYER *player, int32_t ticks, int32_t param2) {
    PLAYERTASK_end_task(player);
    PLAYERTASK_setTask(player, TASK_STUN, 1, 0, ticks, param2);
}

void SHIELD_interrupt(PLAYER *player) {
    const ANIMSEQUENCE *s = player->actor ? player->actor->sequence : nullptr;
    if (s && s->type != 1) _ACTOR_interruptCannedAnim__X(player->actor);
}

void SHIELD_backToPosition(PLAYER *player) {
    PLAYERTASK_end_task(player);
    PLAYERTASK_setTask(player, TASK_POSITION, 1, 0, 0, 0);
}

int32_t SHIELD_stick(PLAYER *player, int32_t *angle) {
    int32_t a = 0;
    // Callers may preset *angle and rely on it surviving a 0 result.
    if (!player->pad || !AIPAD_getAngle(player->pad, &a)) return 0;
    *angle = a;
    return 1;
}
