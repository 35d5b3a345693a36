// Tasks 8 and 9, the stun: the player stands where he is until his
// incapacitation countdown has run out.  He loses the ball as it starts.
#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptask/ptask.h"

void PLAYERTASK_stun(PLAYER *player) {
    if (!player) return;
    if (player->taskStep == 0) {
        player->incapacitated = player->taskParam1;
        if (Ball.possessor == player) BALL_clearPossessorAccidental(player, 0);
        if (Ball.controller == player) Ball.controller = nullptr;
        player->taskTimer = 0;
        player->taskStep = 1;
    }
    if (player->taskStep != 1 || player->incapacitated <= 0) return PLAYERTASK_end_task(player);
    if (!player->actor) return;
    int32_t here[3] = {player->actor->pos[0], player->actor->pos[1], player->actor->pos[2]};
    PLAYER_setPrimaryDest(player, here);
}
