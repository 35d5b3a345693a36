// The rules every player keeps by himself: how far he stands offside, the
// pull of a movement target back onside, and the restart distance (ten
// yards, four at a throw-in; outside the penalty area at goal kicks and
// penalties).  "Behind" a line, for an attacking side, is the side of its
// own goal.
#pragma once
#include <cstdint>

struct PLAYER;

enum { PLAYER_THROWINDISTANCE = 192, PLAYER_RESTARTMARGIN = 32, PLAYER_RESTARTCLEAR = 48 };

// Units (z) the player stands beyond the offside line: the opponents'
// second player from their goal line, or the possessed ball beyond it; 0
// when onside or in his own half.
int32_t PLAYER_getDistOffside(const PLAYER *player);
// out := in, its z (sometimes x) corrected so that the target stays onside
// and clear of a free kick.  out may be in.
void PLAYER_keepOnside_noProf(PLAYER *player, const int32_t *in, int32_t *out);
// At a restart: keeps the player's primary destination out of the penalty
// area or at the restart distance from the restart position.
void PLAYER_10yardrule_check(PLAYER *player);
// 1 when pos lies at least the restart distance from the restart position
// (rough distance).
int32_t PLAYER_10yardsaway(const int32_t *pos);
