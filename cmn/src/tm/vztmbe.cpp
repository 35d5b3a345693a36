// Loading the match teams; see vztmbe.h.
#include "cmn/src/tm/vztmbe.h"

#include <cstring>

// Copies both match teams out of the database into vzTmCommon and points each side's FEteaminfo at
// the copies. The pointers therefore stay usable only until the next load overwrites the same
// storage. The full load fills teams, line-ups and squads, while the flags function reads the
// line-ups again and counts from the database without touching the loaded squad.
VZTMCOMMON vzTmCommon;

void VZTMBE_readLineUp(int32_t side, uint32_t teamId) {
    VZDBMANAGE &lineUp = vzTmCommon.lineUps[side];
    // Cleared first, so team id 0 leaves an empty line-up that lineUp can still point at.
    std::memset(&lineUp, 0, sizeof lineUp);
    if (teamId) VZDB_readManageFormation(&lineUp, teamId, 0, 0, 0);
    FEteaminfo[side].lineUp = &lineUp;
}

int32_t VZTMBE_listPlayers(uint32_t teamId, VZDBLISTENTRY *out) {
    // Static working copy, overwritten by each call; the list itself goes to the caller's array,
    // which the callers size as DBMANAGE_LISTMAX.
    static VZDBTEAM team;
    if (!teamId || !VZDB_readTeam(&team, teamId, 0)) return 0;
    return VZDB_getListOfTeamPlayers(&team.manage, out, 0);
}

void VZTMBE_LoadTeamsPlayers(const uint16_t *teams, int32_t slot) {
    for (int32_t side = 0; side < 2; side++) {
        FETEAMINFO &info = FEteaminfo[side];
        VZDBTEAM &team = vzTmCommon.teams[side];
        std::memset(&team, 0, sizeof team);
        if (teams[side]) VZDB_readTeam(&team, teams[side], 0);
        info.team = &team;
        VZTMBE_readLineUp(side, teams[side]);
        VZDBLISTENTRY list[DBMANAGE_LISTMAX];
        const int32_t n = teams[side] ? VZDB_getListOfTeamPlayers(&team.manage, list, 0) : 0;
        int32_t count = 0;
        uint32_t starters = 0;
        // The match holds 16 players a side: a longer list is cut.
        for (int32_t i = 0; i < n && count < FETEAMINFO_SLOTS; i++) {
            if (VZTMBE_isReserve(list[i].position)) continue;
            VZDBPLAYER &player = vzTmCommon.players[side][count];
            std::memset(&player, 0, sizeof player);
            // The count does not move on for an unreadable player, so the next one takes the same
            // slot and the squad has no gaps.
            if (!VZDB_readPlayer(&player, list[i].playerId)) continue;
            VZDBPLAYERSTATS &stats = vzTmCommon.stats[side][count];
            VZDB_readPlayerStats(&stats, teams[side], list[i].playerId, slot);
            info.players[count] = &player;
            info.playerStats[count] = &stats;
            info.playerId[count] = list[i].playerId;
            info.role[count] = list[i].position;
            if (list[i].position < DBMANAGE_BENCH) starters++;
            count++;
        }
        // Empties the slots left by a larger squad of an earlier match.
        for (int32_t s = count; s < FETEAMINFO_SLOTS; s++) {
            info.players[s] = nullptr;
            info.playerStats[s] = nullptr;
            info.playerId[s] = 0;
            info.role[s] = 0;
        }
        info.playerCount = count;
        info.starters = starters;
        info.squadSize = static_cast<uint32_t>(count);
        info.formation = vzTmCommon.lineUps[side].formation;
    }
}

void VZTMBE_LoadTeamPlayerFlags(const uint16_t *teams, int32_t slot) {
    for (int32_t side = 0; side < 2; side++) {
        FETEAMINFO &info = FEteaminfo[side];
        VZTMBE_readLineUp(side, teams[side]);
        VZDBLISTENTRY list[DBMANAGE_LISTMAX];
        const int32_t n = VZTMBE_listPlayers(teams[side], list);
        info.suspendedCount = info.injuredCount = info.bookedCount = 0;
        for (int32_t i = 0; i < n; i++) {
            VZDBPLAYERSTATS s;
            VZDB_readPlayerStats(&s, teams[side], list[i].playerId, slot);
            // Bits 13 to 20 of the word hold the injury value; 0x4000, for instance, gives 2.
            // Reserves count here but not among the booked.
            if (s.word >> 13 & 0xFF) info.injuredCount++;
            if (s.suspension) info.suspendedCount++;
            if (s.yellow && !VZTMBE_isReserve(list[i].position)) info.bookedCount++;
        }
    }
}
