// The defender's special turn (see defenderblip.h).
#include "cmn/src/ai/ptask/attack/defenderblip.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/mathematics/planar.h"

// Restarts the jog on the rough facing from the actor to the target, and returns 0 without
// touching him when the player, target, actor, type-1 sequence or M_JOG is lacking.
int32_t DRIBBLE_allowDefenderToBlip(PLAYER *player, const int32_t *target) {
    ACTOR *a = player && target ? player->actor : nullptr;
    if (!a || !a->sequence || a->sequence->type != 1 || !ANIMSEQUENCE_sequenceExists("M_JOG")) return 0;
    DISTANGLE r{};
    const int32_t facing = GetRoughDistAngle(a->pos, target, &r);
    // The lookup is dereferenced unchecked because the sequence's existence was tested above.
    _ACTOR_playSeqStartFacing__X(a, ANIMSEQUENCE_getSequenceFromName("M_JOG")->id, facing, nullptr, nullptr, 0, 0, 0,
                                 player, 0, 6);
    return 1;
}
