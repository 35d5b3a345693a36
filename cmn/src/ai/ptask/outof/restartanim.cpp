// The restart tasks' sequence lookups (see restartanim.h).
#include "cmn/src/ai/ptask/outof/restartanim.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/anim/animate.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/event/eventmgr.h"

int32_t RESTART_seqId(const char *name) {
    return ANIMSEQUENCE_sequenceExists(name) ? ANIMSEQUENCE_getSequenceIDFromName(name) : -1;
}

const ANIMSEQUENCE_TAG &RESTART_tag(const char *name, uint32_t id, int32_t kind) {
    static const ANIMSEQUENCE_TAG none{};
    const ANIMSEQUENCE *seq = ANIMSEQUENCE_sequenceExists(name) ? ANIMSEQUENCE_getSequenceFromName(name) : nullptr;
    const ANIMSEQUENCE_TAG *tag = seq ? ANIMSEQUENCE_getTagFromSequence(seq, id, kind) : nullptr;
    return tag ? *tag : none;
}

int32_t RESTART_seqTime(const char *name) {
    const int32_t id = RESTART_seqId(name);
    return id >= 0 ? ANIMATE_sequenceTime(id) : 0;
}

int32_t RESTART_baseFacing(const PLAYER *player) { return player && player->side && player->side->end ? 512 : 0; }

void RESTART_playKeepingFacing(PLAYER *player, const char *name, int32_t startTick, void *callback) {
    const int32_t id = RESTART_seqId(name);
    if (id < 0 || !player->actor) return;
    _ACTOR_playSeqMatchFacing__X(player->actor, id, reinterpret_cast<ACTORANIMFN>(callback), nullptr, 0, 1, 0, player,
                                 startTick, -1);
}

void RESTART_sendPlayerEvent(int32_t id, PLAYER *player) {
    struct {
        PLAYER *player;
        uint8_t rest[EVENTMGR_MAXPAYLOAD];
    } record{};
    record.player = player;
    EVENTMGR_sendEvent(id, &record);
}
