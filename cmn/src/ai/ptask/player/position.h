// Players without the ball: standing (task 0), acting naturally at a
// throw-in (task 1), taking up the team positioning's target in open play
// and their places at restarts (task 4), with the hold-back of restarts
// and the human's out-of-play correction.  The off-ball run (task 2) and
// the wait after it (task 5) are in offball.h.
#pragma once
#include <cstdint>

#include "cmn/src/ai/ptask/ptask.h"

struct PLAYER;

enum { TASK_ACTNATURAL = 1, TASK_ATTACKRUN = 2, TASK_AFTERRUN = 5 };

void PLAYERTASK_stay(PLAYER *player);
void PLAYERTASK_actNatural(PLAYER *player);
void PLAYERTASK_position(PLAYER *player);
// 1 when the player may take part in the restart; else 0 with his onside
// formation target written to destination and set as his destination.
// A player held back 900 ticks is released.
int32_t PLAYER_isReady(PLAYER *player, int32_t *destination);
// Corrects a human's target while the ball is out of play.
void PLAYER_assistHumanWithOutOfPlay(PLAYER *player, int32_t *target);
// The player's formation target made onside.
void POSITION_onsideFormationTarget(PLAYER *player, int32_t *out);
// The goal-line z of the end his side attacks.
int32_t POSITION_attackedGoalZ(const PLAYER *player);
