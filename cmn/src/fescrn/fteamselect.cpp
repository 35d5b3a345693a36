#include "cmn/src/fescrn/fteamselect.h"

#include "cmn/src/arch/calllog.h"

#include "cmn/src/db/vzdbgroup.h"
#include "cmn/src/db/vzkit.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"

namespace {

enum { PACKAGE_FIRSTTEAM = 5000, PACKAGE_LEAGUE = 193, STADIUMS = 28 };

// Searched in this order; 0 ends the table.
const uint32_t leagueLookup[] = {80, 4, 7, 10, 13, 16, 19, 28, 31, 83, 39, 25, 41, 308, 50, 53, 56, 189, 76, 78, 0};

struct TEAMPAIR {
    uint16_t home;
    uint16_t away;
};
const TEAMPAIR attractPairs[8] = {{11, 1}, {243, 241}, {45, 44}, {21, 32}, {9, 22}, {461, 325}, {52, 64}, {245, 229}};

void selectSide(int32_t side, uint32_t team) {
    FEDB_setSelectedTeam(side, static_cast<int32_t>(team));
    FEDB_setSelectedLeague(side, _getLeagueGivenTeam(team));
}

}  // namespace

int32_t _getLeagueGivenTeam(uint32_t team) {
    if (team >= PACKAGE_FIRSTTEAM) return PACKAGE_LEAGUE;
    for (const uint32_t *g = leagueLookup; *g; ++g) {
        VZDBGROUP group{};
        if (!VZDB_readGroup(&group, *g)) continue;
        const int32_t count = group.memberCount < DBGROUP_MEMBERS ? group.memberCount : DBGROUP_MEMBERS;
        for (int32_t i = 0; i < count; ++i)
            if (group.members[i] == team) return static_cast<int32_t>(*g);
    }
    return 0;
}

void FESCREEN_FTEAMSELECT_setAttractModeTeams() {
    const TEAMPAIR &pair = attractPairs[simrand() & 7];
    selectSide(0, pair.home);
    selectSide(1, pair.away);
    VZKIT_setKitUsed(0, 0);
    VZKIT_setKitUsed(1, 1);
    if (VAR_exists("ATTRACT_HOME_TEAMID")) selectSide(0, static_cast<uint32_t>(VAR_getInt("ATTRACT_HOME_TEAMID")));
    if (VAR_exists("ATTRACT_AWAY_TEAMID")) selectSide(1, static_cast<uint32_t>(VAR_getInt("ATTRACT_AWAY_TEAMID")));
}

void FESCREEN_FTEAMSELECT_setAttractModeStadium() {
    int32_t stadium;
    do stadium = static_cast<int32_t>(simrand() % STADIUMS);
    while (stadium == 0 || stadium == 19 || stadium == 21);
    OPTIONS_setStadium(OPTIONS_getCurrActiveOptions(), stadium);
}

// PLACEHOLDER; see fteamselect.h.
void FTS_setDefaultTeams() { CALLLOG_add("FTS_setDefaultTeams"); }
