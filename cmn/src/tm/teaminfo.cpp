// Stands in for the front end's team information until it is built: a plain
// record the front end (or a test) fills in, the demo's default sides, and
// the two in-game teams of the database filled as a friendly sets them up.
#include "cmn/src/tm/teaminfo.h"

#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/db/vzdbteam.h"
#include "core/print.h"

FETEAMINFO FEteaminfo[2];

namespace {

// The sides' database records, copied out of the database so that they stay
// valid while the database switches to its match tables.
VZDBTEAM gTeams[2];
VZDBMANAGE gManages[2];
VZDBPLAYER gPlayers[2][FETEAMINFO_SLOTS];

void clearSide(FETEAMINFO &info) {
    info = FETEAMINFO{};
    info.winTarget = -1;
    info.holdTarget = -1;
    // Outside a competition no result decides a title.
    for (int32_t &word : info.championStatus) word = -1;
}

// Fills one side from its database team: the line-up's starters in their
// places, then the substitutes' bench, at most 16 players.  0 when the
// database does not hold the team or its line-up has no starter.
int32_t fillFromDatabase(int32_t side, uint32_t teamId) {
    FETEAMINFO &info = FEteaminfo[side];
    clearSide(info);
    if (!teamId || !VZDB_readTeam(&gTeams[side], teamId, static_cast<int32_t>(VZDB_getDefaultFlags()))) return 0;
    gManages[side] = gTeams[side].manage;
    VZDBLISTENTRY list[DBMANAGE_LISTMAX];
    const int32_t n = VZDB_getListOfTeamPlayers(&gManages[side], list, 0);
    int32_t count = 0;
    uint32_t starters = 0;
    for (int32_t i = 0; i < n && count < FETEAMINFO_SLOTS; ++i) {
        if (list[i].position == DBMANAGE_RESERVE || !VZDB_readPlayer(&gPlayers[side][count], list[i].playerId))
            continue;
        if (list[i].position < DBMANAGE_BENCH) ++starters;
        info.playerId[count] = list[i].playerId;
        info.role[count] = list[i].position;
        info.players[count] = &gPlayers[side][count];
        ++count;
    }
    if (starters == 0) {
        clearSide(info);
        return 0;
    }
    info.team = &gTeams[side];
    info.lineUp = &gManages[side];
    info.playerCount = count;
    info.starters = starters;
    info.squadSize = static_cast<uint32_t>(count);
    return 1;
}

}  // namespace

void FEDEBUG_setDefaultFETeamInfo() {
    // Position codes of a flat back four, four in midfield and two forwards,
    // then the substitutes.
    static const int32_t codes[FETEAMINFO_SLOTS] = {0, 2, 5, 5, 3, 11, 13, 13, 12, 22, 22, 1, 5, 13, 22, 12};
    for (int32_t side = 0; side < 2; ++side) {
        FETEAMINFO &info = FEteaminfo[side];
        clearSide(info);
        for (int32_t s = 0; s < FETEAMINFO_SLOTS; ++s) {
            info.playerId[s] = 100 * side + s + 1;
            info.role[s] = codes[s];
        }
        info.playerCount = FETEAMINFO_SLOTS;
        info.starters = 11;
        info.squadSize = FETEAMINFO_SLOTS;
    }
}

int32_t FEDEBUG_setIngameFETeamInfo() {
    uint16_t ids[2] = {0, 0};
    VZDB_getIngameTeams(&ids[0], &ids[1]);
    int32_t filled = 0;
    for (int32_t side = 0; side < 2; ++side) {
        if (fillFromDatabase(side, ids[side])) {
            ++filled;
            continue;
        }
        PRINT_alert("TEAMINFO: team %d is not in the database\n", static_cast<int>(ids[side]));
    }
    if (filled == 2) return 1;
    FEDEBUG_setDefaultFETeamInfo();
    return 0;
}
