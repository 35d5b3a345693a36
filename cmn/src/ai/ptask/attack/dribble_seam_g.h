// Stands in until the kick-request and dribbling modules provide these: the
// dribbling task's kick set-ups, sprint and tuning switches and its
// next-touch queries, as the computer carrier's tactics call them.
// Every call is recorded in the call log; the queries answer neutral values.
#pragma once
#include <cstdint>

struct PLAYER;

void DRIBBLE_setSprint(PLAYER *player, int32_t on);
void DRIBBLE_setTuning(PLAYER *player, int32_t on);
void DRIBBLE_setupPassTargetTime(PLAYER *player, const int32_t *target, int32_t ticks, int32_t spin,
                                 PLAYER *receiver);
void DRIBBLE_setupLobTargetTime(PLAYER *player, const int32_t *target, int32_t ticks, int32_t spin, int32_t ignored,
                                int32_t cross);
void DRIBBLE_setupShot(PLAYER *player, int32_t angle, int32_t spin, int32_t chip, float power);
void DRIBBLE_setupLobShot(PLAYER *player, int32_t angle, float power);
void DRIBBLE_setupHeaderShot(PLAYER *player, int32_t angle, float power);
void DRIBBLE_setupGenericHeader(PLAYER *player, int32_t angle);
void DRIBBLE_setupDeke(PLAYER *player, int32_t angle);
// The point of the next touch: the player's position.
void DRIBBLE_getNextTouchCoord(const PLAYER *player, int32_t *out);
// The facing at the next touch: the actor's facing.
int32_t DRIBBLE_getNextTouchFaceAngle(const PLAYER *player);
