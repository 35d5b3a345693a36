// Team rank and forfeit state for the competition engine.
#pragma once
#include <cstdint>

// The rank byte of the team's database record, 1 for a team the database
// does not hold.
int32_t VZPSTAT_getTeamRanking(uint32_t teamId);
// The same rank; forfeit (when given) is 1 when the team's line-up lists
// fewer than 11 players, 0 for a team the database does not hold.
int32_t VZPSTAT_getTeamRankingAndForfitStatus(uint32_t teamId, int32_t *forfeit);
