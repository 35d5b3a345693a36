// Team rank and forfeit state; see vzpstat.h.
#include "cmn/src/tm/vzpstat.h"

#include "cmn/src/db/vzdbteam.h"

int32_t VZPSTAT_getTeamRankingAndForfitStatus(uint32_t teamId, int32_t *forfeit) {
    static VZDBTEAM team;
    if (forfeit) *forfeit = 0;
    if (!VZDB_readTeam(&team, teamId, 0)) return 1;
    if (forfeit) *forfeit = team.manage.places < 11 ? 1 : 0;
    return team.rank;
}

int32_t VZPSTAT_getTeamRanking(uint32_t teamId) { return VZPSTAT_getTeamRankingAndForfitStatus(teamId, nullptr); }
