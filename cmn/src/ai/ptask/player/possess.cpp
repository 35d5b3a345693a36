// Task 32: a player given the ball (a won tackle, the end of a goalkeeper's
// hold) takes it over and starts dribbling once his animation lets him;
// rows 31, 36 and 38 do nothing.
#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ptask/ptask.h"

void PLAYERTASK_possess(PLAYER *player) {
    if (Ball.possessor != player || Game.state != GAMESTATE_INPLAY) {
        PLAYERTASK_end_task(player);
        return;
    }
    if (player->actor && _ACTOR_isAnimCritical__X(player->actor)) return;
    PLAYERTASK_end_task(player);
    Ball.lastKicker = nullptr;
    BALL_setPossessor(player, 0);
    PLAYERTASK_setTask(player, TASK_DRIBBLE, 1, 0, 0, 0);
}

void PLAYERTASK_kickBall(PLAYER *) {}
void PLAYERTASK_fakeSeekball(PLAYER *) {}
void PLAYERTASK_juggle(PLAYER *) {}
