// The planned receiver of a kick: the player nearest to where the ball is
// to arrive.  Targets more than 160 units off the pitch have none; others
// are pulled 96 units inside the lines first (the cross search excepted).
// Ties keep the earlier player: the passer's side before the opponents,
// roster order within a side.
#pragma once
#include <cstdint>

struct PLAYER;

// Team-mates (not the passer, nor players in the wall, stunned or sliding),
// then opponents likewise without their goalkeeper, an opponent winning
// only when 512 units nearer.
PLAYER *EVALBALL_findBestReceiver(PLAYER *passer, const int32_t *target);
// As above, the opponents' handicap 48 x "FORCE_TEAMMATE_ADVANTAGE" with
// force, none without.  A null passer searches side 0 as team-mates.
PLAYER *EVALBALL_findBestReceiverForLob(PLAYER *passer, const int32_t *target, int32_t time, int32_t force);
// Only the players of the given side, with the same task filter.
PLAYER *EVALBALL_findBestReceiverForCrossClear(PLAYER *passer, const int32_t *target, int32_t time, int32_t team);
// Team-mates except the passer and players in the wall; the target as given.
PLAYER *EVALBALL_findBestReceiverForCross(PLAYER *passer, const int32_t *target);
// Everyone but the excluded player, the tackler's side first.
PLAYER *EVALBALL_findBestReceiverForTackle(PLAYER *tackler, PLAYER *excluded, const int32_t *target);
