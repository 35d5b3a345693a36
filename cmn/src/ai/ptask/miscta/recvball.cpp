// The receive-ball record and the receiver's task.
#include "cmn/src/ai/ptask/miscta/recvball.h"

#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/ptask/player/playermove.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/rules/field.h"

RECVBALLINFO info;

// A null receiver clears the name but leaves the old point, so the point means something only
// while a receiver is set.
void RECVBALL_setup(PLAYER *receiver, const int32_t *point) {
    info.receiver = receiver;
    if (receiver && point) std::memcpy(info.point, point, sizeof info.point);
}

void RECVBALL_reset() { info = RECVBALLINFO{}; }

namespace {

bool inAttackingThird(const PLAYER *player) {
    // Depth is measured from the centre: with a length of 6000 the limit is 1000, so end 1 needs z
    // below -1000 and the other end 1000 or more.
    const int32_t z = player->actor->pos[2], third = Field.length / 6;
    return player->side->end == 1 ? z < -third : z >= third;
}

}  // namespace

void PLAYERTASK_receiveBall(PLAYER *player) {
    if (player->taskStep != 0) return;
    const PLAYER *owner = Ball.possessor;
    if (!owner || owner->team != player->team) {
        PLAYERTASK_end_task(player);
        return;
    }
    int32_t dest[3];
    // Without a recorded receiver his current destination is copied and set again, so he keeps his
    // way.
    std::memcpy(dest, info.receiver ? info.point : _ACTOR_getPrimaryDest__X(player->actor), sizeof dest);
    PLAYER_setPrimaryDest(player, dest);
    // Follows the new destination because in the attacking third the facing is taken from it.
    _ACTOR_setFaceAngle__X(player->actor, inAttackingThird(player) ? _ACTOR_getDestDistAngle__X(player->actor)
                                                                   : PLAYER_getAngleToBall(player));
}
