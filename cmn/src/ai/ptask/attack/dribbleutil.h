// Small shared steps of the dribbling task.
#pragma once
#include <cstdint>

struct ANIMSEQUENCE;
struct PLAYER;

// An angle difference folded into -512 .. 511.
inline int32_t DRIBBLE_wrap(int32_t a) { return ((a + 512) & 1023) - 512; }
// 1 when the player's database record marks him left-footed.
int32_t DRIBBLE_isLeftFooted(const PLAYER *player);
// The ball on the ground: at height 0 or below, or its current forecast
// record hopping along the ground.
bool DRIBBLE_ballOnGround();
// The search failure: the ball is lost and the player stunned for 60 ticks.
void DRIBBLE_loseBall(PLAYER *player);
// The dribbler's actor plays seq from startTick keeping its facing,
// mirrored for a left-footer, with the dribble callback.
void DRIBBLE_play(PLAYER *player, const ANIMSEQUENCE *seq, int32_t startTick, int32_t blend);
// The bend of a touch toward diff: within +-max("DRIBBLE_MAX_BEND_ANGLE",
// offset / 2) degrees, and none unless the sequence may be bent and the key
// is set.
int32_t DRIBBLE_bendLimit(const ANIMSEQUENCE *seq, int32_t diff, int32_t touchOffset);
