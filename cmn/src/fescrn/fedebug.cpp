// The front end's default match options and its debug team set-up (each side from the database).
#include "cmn/src/fescrn/fedebug.h"

#include <cstring>

#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbstats.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "core/calllog.h"

void FEDEBUG_setDefaultFEOptions() {
    CALLLOG_add("FEDEBUG_setDefaultFEOptions");
    GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    if (!o) return;
    OPTIONS_setInternalPitchType(o, 1);
    OPTIONS_setInternalGoldenGoalMax(o, 1);
    OPTIONS_setInternalFieldSize(o, 0);
    OPTIONS_setInternalTieMode(o, 3);
    OPTIONS_setInternalAttendance(o, 0);
    OPTIONS_setInternalPreFabLeague(o, 21);
    OPTIONS_setInternalPreFabCup(o, 5);
    OPTIONS_setInternalRoundType(o, 9);
    OPTIONS_setInternalLeg(o, 3);
    OPTIONS_setInternalLeagueMatchType(o, 3);
    OPTIONS_setInternalStartRoundType(o, 9);
    OPTIONS_setInternalTeamsToGoThrough(o, 0);
    OPTIONS_setInternalLastLeagueGame(o, 0);
    OPTIONS_setInternalDerby(o, 0);
    OPTIONS_setInternalSpeechLanguage(o, 0);
    OPTIONS_setInjuries(o, 1);
    OPTIONS_setOffsides(o, 1);
    OPTIONS_setBookings(o, 1);
    OPTIONS_setAutoReplay(o, 0);
    OPTIONS_setCinemas(o, 1);
    OPTIONS_setDifficultyLevel(o, 1);
    OPTIONS_setGameSpeed(o, 1);
    OPTIONS_setFatigue(o, 1);
    OPTIONS_setClock(o, 0);
    OPTIONS_setInternalGameMode(o, 2);
    OPTIONS_setWeather(o, 0);
    OPTIONS_setRefereeStrictness(o, 0);
    OPTIONS_setRefereeStrictnessValue(o, 5);
    OPTIONS_setTimeOfDay(o, 1);
    OPTIONS_setHalfLength(o, 0);
    OPTIONS_setSubstitutions(o, 0);
}

namespace {

// One side's copies of its database records, which outlive the database's
// switch to its match tables.
struct TEAMDATA {
    VZDBTEAM team;
    VZDBMANAGE manage;
    VZDBPLAYER players[FETEAMINFO_SLOTS];
    VZDBPLAYERSTATS companions[FETEAMINFO_SLOTS];  // the player and team ids
};
// Both sides' data: kept in the program's own storage rather than a heap
// block, so that no pointer into it can outlive a reset of the heap.
TEAMDATA teamData[2];
bool teamDataInUse;

bool pointsIntoTeamData(const FETEAMINFO &info) {
    return info.team == &teamData[0].team || info.team == &teamData[1].team;
}

}  // namespace

void FEDEBUG_setDefaultFETeamInfo(int32_t side, int32_t team) {
    CALLLOG_add("FEDEBUG_setDefaultFETeamInfo(%d,%d)", static_cast<int>(side), static_cast<int>(team));
    if (side != 0 && side != 1) return;
    FETEAMINFO &info = FEteaminfo[side];
    info = FETEAMINFO{};
    info.winTarget = info.holdTarget = -1;
    teamDataInUse = true;
    TEAMDATA &area = teamData[side];
    std::memset(&area, 0, sizeof area);
    const uint32_t id = static_cast<uint16_t>(team);
    VZDB_readTeam(&area.team, id, 0);
    VZDB_readManage(&area.manage, id, 0);
    info.team = &area.team;
    info.lineUp = &area.manage;
    VZDBLISTENTRY list[DBMANAGE_LISTMAX];
    const int32_t n = id ? VZDB_getListOfTeamPlayers(&area.manage, list, 0) : 0;
    int32_t count = 0;
    for (int32_t i = 0; i < n && count < FETEAMINFO_SLOTS; i++) {
        if (list[i].position >= 33 && list[i].position <= 35) continue;
        VZDBPLAYER &player = area.players[count];
        if (!VZDB_readPlayer(&player, list[i].playerId)) continue;
        VZDBPLAYERSTATS &companion = area.companions[count];
        companion.playerId = list[i].playerId;
        companion.teamId = static_cast<uint16_t>(id);
        info.players[count] = &player;
        info.playerStats[count] = &companion;
        info.playerId[count] = list[i].playerId;
        info.role[count] = list[i].position;
        count++;
    }
    info.playerCount = count;
    info.starters = 11;
    info.squadSize = static_cast<uint32_t>(count);
    info.formation = area.manage.formation;
}

void FEDEBUG_shutdown() {
    CALLLOG_add("FEDEBUG_shutdown");
    if (!teamDataInUse) return;
    // Sides still filled from the team data are emptied with it.
    for (FETEAMINFO &info : FEteaminfo)
        if (pointsIntoTeamData(info)) {
            info = FETEAMINFO{};
            info.winTarget = info.holdTarget = -1;
        }
    std::memset(teamData, 0, sizeof teamData);
    teamDataInUse = false;
}
