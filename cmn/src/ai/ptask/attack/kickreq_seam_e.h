// Stands in until the kick request and dribbling modules provide these: the
// kick requests a human's actions write into the ball carrier's record.
#pragma once
#include <cstdint>

struct PLAYER;

void DRIBBLE_setupPassTargetTime(PLAYER *player, const int32_t *target, int32_t time, int32_t spin, PLAYER *receiver);
void DRIBBLE_setupLobTargetTime(PLAYER *player, const int32_t *target, int32_t time, int32_t spin, int32_t ignored,
                                int32_t cross);
void DRIBBLE_setupLobShot(PLAYER *player, int32_t angle, float power);
void DRIBBLE_setupShot(PLAYER *player, int32_t angle, int32_t spin, int32_t chip, float power);
void DRIBBLE_setupGenericHeader(PLAYER *player, int32_t angle);
void DRIBBLE_setupGenericVolley(PLAYER *player, int32_t angle);
void DRIBBLE_setupShieldPass(PLAYER *player, int32_t angle, int32_t shieldFacing, int32_t followUp);
// The opponent the player shields the ball against: null.
PLAYER *DRIBBLE_getShieldee(const PLAYER *player);
