// Task 7, the stumble: a stumble or fall sequence played so that it carries
// the player along a given direction; it lasts until he is back in a
// running or standing sequence and any countdown set on him has run out.
#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/anim/animate.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"

namespace {

enum { STUMBLE_BLEND = 8 };

void start(PLAYER *player) {
    ACTOR *actor = player->actor;
    const int32_t id = player->taskParam1;
    if (!actor || id < 0 || id >= SequenceTable.count) return PLAYERTASK_end_task(player);
    const ANIMSEQUENCE *seq = ANIMSEQUENCE_getSequence(id);
    const int32_t scale = PLAYER_determineTranslationScale(player, seq->type, seq->flags);
    if (Ball.possessor == player) BALL_clearPossessorAccidental(player, 0);
    PLAYER_clearReceiverFlags(player);
    int32_t dist = 0, angle = 0;
    ANIMATE_getTimeDistAngle(seq, 0, ANIMSEQ_QEND, 0, 0, scale, &dist, &angle);
    int32_t facing = (player->taskParam2 - angle) & 0x3FF;
    if (facing > 512) facing -= 1024;
    _ACTOR_playSeqStartFacing__X(actor, id, facing, nullptr, nullptr, 0, 0, 0, nullptr, 0, STUMBLE_BLEND);
    player->taskTimer = 0;
    player->taskStep = 1;
}

}  // namespace

void PLAYERTASK_stumble(PLAYER *player) {
    if (!player) return;
    switch (player->taskStep) {
    case 0: return start(player);
    case 1: {
        ACTOR *actor = player->actor;
        if (!actor || !actor->sequence || actor->sequence->type != 1) return;
        int32_t here[3] = {actor->pos[0], actor->pos[1], actor->pos[2]};
        PLAYER_setPrimaryDest(player, here);
        if (player->incapacitated == 0) PLAYERTASK_end_task(player);
        return;
    }
    default: return PLAYERTASK_end_task(player);
    }
}
