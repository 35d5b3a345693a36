// How many defenders stand between a point and the goal, whether a player
// is through on goal, and the runs of the possessor's team-mates into space
// and in behind the defence.
//
// G is the z of the goal line the player's side attacks, the goal middle
// (0, 0, G); the opposing goalkeeper is the opponent of roster slot 0; T is
// the carrier's reference point (his next touch while he dribbles).
#pragma once
#include <cstdint>

#include "cmn/src/mathematics/planar.h"

struct PLAYER;
struct TEAM;

// Lane widths of the pass triangle (16.16).
enum : int32_t { BREAKAWAY_LANE = 8 << 16, BREAKAWAY_BOXLANE = 10 << 16, OPENSHOT_LANE = 40 << 16 };

// record := P to the goal middle (exact, with its direction).  The
// goalkeeper when he is nearer the goal middle than P, else null; *count
// := the defenders counted between (none without the goalkeeper).
PLAYER *TACTIC_getNumDefenderToNetExact(const PLAYER *player, const int32_t *P, DISTANGLE *record, int32_t *count);
// The same by rough distances: *count := opponents of slots 1 and up
// nearer the goal middle than P.
PLAYER *TACTIC_getNumDefenderToNetRough(const PLAYER *player, const int32_t *P, DISTANGLE *record, int32_t *count);
// Opponents of slots 1 and up within |G - P z| + 800 (rough) of (P x, G);
// 0 when the opposing side has fewer than two players.
int32_t TACTIC_getNumDefenderToEndline(const PLAYER *player, const int32_t *P);
// The lane from P to the goal middle the team attacks (width 10.0 from a
// penalty area, else 8.0, into gPassTri and gDrawTri): 1 when no outfield
// opponent stands in it; each that does adds 1 to *count; a goalkeeper in
// it is written to *goalkeeper.
int32_t TACTIC_breakAwayPosAndNumDefender(const TEAM *team, const int32_t *P, PLAYER **goalkeeper, int32_t *count);
// The breakaway flag of the present decision when the carrier's tables are
// of this tick (no lane test), else the lane test with a count of its own.
int32_t TACTIC_breakAwayPos(const TEAM *team, const int32_t *P, PLAYER **goalkeeper);
// The lane test at the shooting width: 1 when no outfield opponent stands
// in it; a goalkeeper in it is written to *goalkeeper.
int32_t TACTIC_openShot(const TEAM *team, const int32_t *P, PLAYER **goalkeeper);
// 1 when the player is through on goal: no other player has the ball, he
// is in the opponents' half and no opponent is nearer the middle of the
// goal line he attacks (rough distances).  record dx and dz := the offsets
// from him to the goal middle (once he is past his own half).
int32_t TACTIC_onBreakAway(const PLAYER *player, DISTANGLE *record);
// The starts of the runs.
void TACTIC_checkRuns(PLAYER *player);
int32_t TACTIC_checkThroughPassRuns(PLAYER *player);
