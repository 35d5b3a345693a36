// Stands in until the breakaway and defender-count module provides these.
// Calls are tallied in the call log.
#pragma once
#include <cstdint>

#include "cmn/src/mathematics/planar.h"

struct PLAYER;
struct TEAM;

// record := the distance record from point to the middle of the goal line
// the player's side attacks; count := the opposing outfield players nearer
// that point than the point is; the opposing goalkeeper when he is nearer
// it than the point, else null.
PLAYER *TACTIC_getNumDefenderToNetExact(PLAYER *player, const int32_t *point, DISTANGLE *record, int32_t *count);
// 0: never a breakaway here (goalkeeper and count left alone).
int32_t TACTIC_breakAwayPosAndNumDefender(TEAM *team, const int32_t *point, PLAYER **goalkeeper, int32_t *count);
