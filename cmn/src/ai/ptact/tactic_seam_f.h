// Stands in until the tactic and shot modules of the computer's ball
// carrier provide these.
#pragma once
#include <cstdint>

struct PLAYER;

// 0: dribble on in the Dribble direction; 1: otherwise.
int32_t TACTIC_doBestKick(PLAYER *player, int32_t search, int32_t touches);
// Always 1; writes the direction of the first touch.
int32_t TACTIC_getTrapAngle(PLAYER *player, int32_t *angle);
void TACTIC_initFindOption(PLAYER *player);
// The receiver of the tuned pass; may move target and ticks.
PLAYER *TACTIC_tuningSmartPass(PLAYER *player, PLAYER *receiver, int32_t angle, int32_t *target, int32_t *ticks);
int32_t TACTIC_calcShotAngleAssistance(PLAYER *player, int32_t contactAngle);
void TACTIC_modifyShotModifier(int32_t *modifier, PLAYER *player);

// The computer carrier's dribble direction (the tactics' Dribble record).
extern int32_t TACTIC_seamDribbleAngle;
