// The match interface of the competition; see vztmai.h.
#include "cmn/src/tm/vztmai.h"

#include <cstring>

#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/db/vzdbmatch.h"
#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/tourn/tmcomp.h"
#include "cmn/src/tm/vzpstat.h"
#include "cmn/src/tm/vztm.h"
#include "cmn/src/tm/vztmbe.h"
#include "cmn/src/tm/vztmsetupai.h"
#include "core/print.h"
#include "core/random.h"

namespace {

#pragma pack(push, 1)
// Carries one match between the competition and the match engine. Set-up reads the next fixture,
// fills both sides and the internal options, and keeps copies of the fixture and its group; the
// functions that run after the match work from those copies, so set-up must have come first. The
// hand-back restores the time of day and passes on either a friendly's score or the players'
// statistics, while the score of the match goes to the competition through a separate call.
// Friendlies are also remembered in a small table that can be asked for earlier meetings.
struct FRIENDLYENTRY {
    uint16_t home, away;
    uint8_t homeGoals, awayGoals;
};
#pragma pack(pop)
static_assert(sizeof(FRIENDLYENTRY) == 6);

// The first count entries are in use; count stays within 0 to VZTMAI_FRIENDLIESKEPT.
struct FRIENDLYDATA {
    int32_t count;
    FRIENDLYENTRY entries[VZTMAI_FRIENDLIES];
} friendlyData;

TMMATCHINFO lastMatchInfo;
TMGROUPINFO lastGroupInfo;
int32_t customModifiedTeam[2];
// The user's time of day, taken before the set-up replaces it and put back by the hand-back.
int32_t gTmSaveTimeOfDay;
uint8_t gCompetitionIndex;

GAMEOPTIONS *options() { return OPTIONS_getCurrActiveOptions(); }

void clearSides() {
    for (FETEAMINFO &info : FEteaminfo) {
        info = FETEAMINFO{};
        // -1 marks a target as not set, since 0 could be read as a real one.
        info.winTarget = info.holdTarget = -1;
    }
}

// Gives 0 for team id 0 and for a team the database cannot read. The record is static, so each
// call overwrites the last one.
int32_t isCustom(uint32_t teamId) {
    static VZDBTEAM team;
    return teamId && VZDB_readTeam(&team, teamId, 0) && team.customKind != 0 ? 1 : 0;
}

void chooseTeams(const uint16_t *teams) {
    customModifiedTeam[0] = isCustom(teams[0]);
    customModifiedTeam[1] = isCustom(teams[1]);
    VZDB_setIngameTeams(teams[0], teams[1]);
}

bool rivals(const VZDBTEAM &team, uint32_t other) {
    // The test of other keeps team 0 from matching a rival field that holds 0.
    return other && (team.rival1 == other || team.rival2 == other);
}

// Turns the group's tiebreak rule into the option's tie mode: rule 1 gives 5, 2 gives 1, 3 gives 4
// and 4 gives 6. Mode 0 stays when no tiebreak applies or the rule is another one, and a friendly
// outside a competition gets 3.
void setTieMode(const TMGROUPINFO &group, const TMMATCHINFO &fixture) {
    GAMEOPTIONS *o = options();
    OPTIONS_setInternalTieMode(o, 0);
    if (group.competitionMatch) {
        FEteaminfo[0].firstLegGoals = FEteaminfo[1].firstLegGoals = 0;
        if (!group.tiebreakApplies) return;
        switch (group.tiebreak) {
        case 1: OPTIONS_setInternalTieMode(o, 5); break;
        case 2: OPTIONS_setInternalTieMode(o, 1); break;
        case 4: OPTIONS_setInternalTieMode(o, 6); break;
        case 3:
            // The first leg was played at the other ground.
            OPTIONS_setInternalTieMode(o, 4);
            // The sides are crossed: a first leg that ended 2-1 gives today's away side 2 goals
            // and today's home side 1.
            FEteaminfo[1].firstLegGoals = fixture.firstLegHome;
            FEteaminfo[0].firstLegGoals = fixture.firstLegAway;
            break;
        default: break;
        }
    } else if (group.friendly) {
        OPTIONS_setInternalTieMode(o, 3);
    }
}

// The side's loaded player p: his index in the match statistics, -1 when
// he was not in the match squad.  Indices past the loaded players (or the
// statistics' 16) are never read.
int32_t loadedIndex(int32_t side, uint32_t playerId) {
    const FETEAMINFO &info = FEteaminfo[side];
    int32_t n = info.playerCount < 0 ? 0 : info.playerCount;
    if (n > FETEAMINFO_SLOTS) n = FETEAMINFO_SLOTS;
    if (n > STATS_PLAYERS) n = STATS_PLAYERS;
    for (int32_t i = 0; i < n; i++) {
        // The loaded record names the player; the id array serves only where a slot has no record.
        const uint32_t id = info.players[i] ? info.players[i]->playerId : static_cast<uint32_t>(info.playerId[i]);
        if (id == playerId) return i;
    }
    return -1;
}

// Goes through the team's whole database list rather than the loaded squad, so that listed players
// who did not appear are passed on too, by the resolve call instead of the update.
void handBackSide(int32_t side, int32_t quit) {
    const uint32_t teamId = FEteaminfo[side].team ? FEteaminfo[side].team->teamId : 0;
    if (!teamId) return;
    VZDBLISTENTRY list[DBMANAGE_LISTMAX];
    const int32_t n = VZTMBE_listPlayers(teamId, list);
    for (int32_t e = 0; e < n; e++) {
        const uint32_t p = list[e].playerId;
        const int32_t i = loadedIndex(side, p);
        int32_t goals = 0, cautions = 0, sentOff = 0, status = 0, injury = 0;
        bool appeared = false;
        if (i >= 0) {
            const STATSPLAYER &s = AIstats.team[side].players[i];
            goals = s.goals;
            cautions = (s.flags & STATSFLAG_YELLOW ? 1 : 0) + (s.flags & STATSFLAG_YELLOW2 ? 1 : 0);
            sentOff = s.flags & STATSFLAG_RED ? 1 : 0;
            // The low byte of the flags is the status and the next byte the injury: 0x0203 gives
            // status 3 and injury 2.
            status = static_cast<int32_t>(s.flags & 0xFF);
            injury = static_cast<int32_t>(s.flags >> 8 & 0xFF);
            appeared = (s.flags & STATSFLAG_PLAYED) != 0;
        }
        // A quit match takes the goals away from the scorers, but cards and injuries still count.
        if (quit) goals = 0;
        // The match only tells that there is an injury; the value passed on is drawn here, 1 to 4,
        // and replaces the status as well.
        if (injury) injury = status = 1 + static_cast<int32_t>(random() & 3);
        if (appeared)
            VZPSTAT_updatePlayer(p, teamId, goals, cautions, sentOff, injury, status, 0, 0, 0, 100, gCompetitionIndex);
        else
            VZPSTAT_resolvePlayer(p, teamId, 100, gCompetitionIndex);
    }
}

}  // namespace

// The order of the steps matters, because later ones read what earlier ones left in FEteaminfo,
// vzTmCommon and the options. The refusals come first, so a match that cannot be set up leaves the
// previous sides and the remembered fixture alone.
void VZTMAI_interfaceTmAi() {
    if (VZDB_isMatchMode()) {
        PRINT_alert("VZTMAI: the match is set up before the database's match mode\n");
        return;
    }
    GAMEOPTIONS *o = options();
    TMMATCHINFO fixture;
    TMGROUPINFO group;
    static TMCOMPINFO compInfo;
    std::memset(&fixture, 0, sizeof fixture);
    std::memset(&group, 0, sizeof group);
    std::memset(&compInfo, 0, sizeof compInfo);
    TOURN_getNextMatchInfo(&fixture);
    TOURN_getGroupInfo(&group);
    TOURN_getCompetitionInfo(&compInfo);
    // A competition with nothing left to play (or a script with no
    // fixture) names no sides: the match keeps the ones it has rather than
    // two of team 0.
    const uint16_t named[2] = {group.friendly ? group.friendlyHome : fixture.homeTeam,
                               group.friendly ? group.friendlyAway : fixture.awayTeam};
    if (!named[0] || !named[1]) {
        PRINT_alert("VZTMAI: the competition has no fixture to play; no match is set up\n");
        return;
    }
    // Only from here on is the old match given up.
    clearSides();
    gCompetitionIndex = 0;
    lastMatchInfo = fixture;
    lastGroupInfo = group;

    gCompetitionIndex = fixture.competition;
    for (FETEAMINFO &info : FEteaminfo) info.competitionIndex = static_cast<int8_t>(gCompetitionIndex);

    // Starting values, so that nothing of the previous match stays; several are replaced further
    // down, such as the 99 teams to go through by the group's own number.
    OPTIONS_setInternalRoundType(o, 0);
    OPTIONS_setInternalStartRoundType(o, 9);
    OPTIONS_setInternalGameEndedInPK(o, 0);
    OPTIONS_setInternalGameEndedInOT(o, 0);
    OPTIONS_setInternalPreFabLeague(o, 0);
    OPTIONS_setInternalPreFabCup(o, 3);
    OPTIONS_setInternalLeg(o, 3);
    OPTIONS_setInternalGameNumber(o, 0);
    OPTIONS_setInternalTeamsToGoThrough(o, 99);
    OPTIONS_setInternalClassicEra(o, 0);

    for (FETEAMINFO &info : FEteaminfo) {
        info.statusFlags &= ~FETI_STATUSCLEARED;
        info.comparableLeagueId = 0;
    }
    // Must be read before VZTMSETUPAI_setEnviroment, which writes the match's own time of day into
    // the same option.
    gTmSaveTimeOfDay = OPTIONS_getTimeOfDay(o);

    uint16_t teams[2];
    if (group.friendly) {
        teams[0] = group.friendlyHome;
        teams[1] = group.friendlyAway;
        chooseTeams(teams);
    } else {
        teams[0] = fixture.homeTeam;
        teams[1] = fixture.awayTeam;
        FEteaminfo[0].comparableLeagueId = TOURN_getComparableLeagueID();
        chooseTeams(teams);
        OPTIONS_setInternalNumRelegated(o, TOURN_getnumRelegated());
        OPTIONS_setInternalNumQualifiersEurope(o, 0);
        VZTMSETUPAI_setSeasonAudioFlags(teams);
        VZTMSETUPAI_setLeagueStats(teams);
    }

    // Fills vzTmCommon and the team pointers, which the player counts, the team flags and the
    // derby test below rely on.
    VZTMBE_LoadTeamsPlayers(teams, gCompetitionIndex);
    VZTMSETUPAI_loadTeamPlayerFlags(teams);

    for (FETEAMINFO &info : FEteaminfo) info.teamFlags = info.team && !info.team->flagE ? 1 : 0;

    OPTIONS_setInternalDerby(o, 0);
    const VZDBTEAM &home = vzTmCommon.teams[0], &away = vzTmCommon.teams[1];
    // One side naming the other as a rival is enough for a derby.
    if (rivals(home, teams[1]) || rivals(away, teams[0])) OPTIONS_setInternalDerby(o, 1);

    VZTMSETUPAI_resolveSpeechIDs();
    // Comes after the derby option, which it reads, and before the play-off and champion steps,
    // which use the points, possible positions and last-game marks it stores.
    VZTMSETUPAI_setEnviroment(&group, teams[0]);

    setTieMode(group, fixture);

    VZTMSETUPAI_setTeamStats(teams);
    VZTMSETUPAI_setLastGame(teams);
    VZTMSETUPAI_setPrefabType(&fixture);
    VZTMSETUPAI_setMLSplayoffGame3flags(&group, fixture.leg);
    VZTMSETUPAI_setKoreaPlayoffGame3flags();
    VZTMSETUPAI_setChampionStatus(&group, &fixture);
    VZTMSETUPAI_setRoundType(&group, &fixture);

    // Replaces the starting value 9 with the competition's own start round.
    OPTIONS_setInternalStartRoundType(o, TMCOMP_getStartRoundType(&gSeason.comp, group.competition));
    VZTMSETUPAI_setPlayoffLegInfo(&group, &fixture);
    VZTMSETUPAI_setFirstLastDay();
    OPTIONS_setInternalAttendance(o, 2);

    if (group.competitionMatch) {
        VZPSTAT_setTeamDirty(teams[0]);
        VZPSTAT_setTeamDirty(teams[1]);
    }
    VZTMSETUPAI_setPRAXqualifier(teams, 0);
    OPTIONS_setInternalTeamsToGoThrough(o, group.teamsThrough);
}

void VZTMAI_interfaceAiTm(int32_t quit) {
    if (VZDB_isMatchMode()) {
        PRINT_alert("VZTMAI: no hand-back in the database's match mode: the writes would be lost\n");
        return;
    }
    GAMEOPTIONS *o = options();
    // Done for quit matches and friendlies as well, before any of the returns below.
    OPTIONS_setTimeOfDay(o, gTmSaveTimeOfDay);
    // The mode field alone: the derived modes keep describing the match.
    if (o->InternalGameMode == 35) o->InternalGameMode = 34;
    if (quit) VZTMAI_setQuitResults();
    if (!lastGroupInfo.competitionMatch) {
        // A friendly that was quit leaves no trace in the history.
        if (!quit)
            VZTMAI_saveFriendlyData(lastMatchInfo.homeTeam, lastMatchInfo.awayTeam,
                                    static_cast<uint8_t>(AIstats.goals[0]), static_cast<uint8_t>(AIstats.goals[1]));
        return;
    }
    for (int32_t side = 0; side < 2; side++) handBackSide(side, quit);
}

// The quitting user loses 2-0. With two user teams the score stays as it stood; with the user at
// home it becomes 0-2, and otherwise the home side gets the 2-0.
void VZTMAI_setQuitResults() {
    const uint32_t home = lastMatchInfo.homeTeam, away = lastMatchInfo.awayTeam;
    const bool homeUser = TOURN_isUserTeam(home) != 0;
    if (homeUser && TOURN_isUserTeam(away)) return;
    if (home == VZTMAI_getHomeTeamID() && homeUser) {
        AIstats.goals[0] = 0;
        AIstats.goals[1] = 2;
    } else {
        AIstats.goals[0] = 2;
        AIstats.goals[1] = 0;
    }
}

void VZTMAI_addAiResultsInSaveFile() {
    GAMEOPTIONS *o = options();
    const uint8_t homeGoals = static_cast<uint8_t>(AIstats.goals[0]);
    const uint8_t awayGoals = static_cast<uint8_t>(AIstats.goals[1]);
    const uint8_t homePens = static_cast<uint8_t>(AIstats.shootOut.goals[0]);
    const uint8_t awayPens = static_cast<uint8_t>(AIstats.shootOut.goals[1]);
    uint8_t kind = 0;
    // The shoot-out is tested first, so a match marked for both extra time and penalties is stored
    // as kind 2. Kind 1 means extra time and 0 normal time.
    if (OPTIONS_getInternalGameEndedInPK(o)) {
        kind = 2;
        VZSAVE_addOTResults(2, lastMatchInfo.matchNumber, homePens, awayPens);
    } else if (OPTIONS_getInternalGameEndedInOT(o)) {
        kind = 1;
        VZSAVE_addOTResults(1, lastMatchInfo.matchNumber, 0, 0);
    }
    VZSAVE_addResults(homeGoals, awayGoals);
    TOURN_setRealGameScores(homeGoals, awayGoals, kind, homePens, awayPens);
}

void VZTMAI_clearFriendlyData() { std::memset(&friendlyData, 0, sizeof friendlyData); }

void VZTMAI_saveFriendlyData(uint32_t home, uint32_t away, uint8_t homeGoals, uint8_t awayGoals) {
    int32_t &count = friendlyData.count;
    // A count out of range is taken as 63, which is still a valid index into the 64 entries.
    if (count < 0 || count > VZTMAI_FRIENDLIESKEPT) count = VZTMAI_FRIENDLIESKEPT;
    friendlyData.entries[count] = {static_cast<uint16_t>(home), static_cast<uint16_t>(away), homeGoals, awayGoals};
    if (count < VZTMAI_FRIENDLIESKEPT) count++;
}

// Meetings count whichever team was at home, and any of the three arrays may be null. The results
// come in the order the friendlies were saved.
int32_t VZTMAI_previousFriendlyResults(uint8_t *outcomes, uint8_t *goalsFor, uint8_t *goalsAgainst) {
    const uint32_t home = lastMatchInfo.homeTeam, away = lastMatchInfo.awayTeam;
    int32_t taken = 0;
    for (int32_t i = 0; i < friendlyData.count && i < VZTMAI_FRIENDLIESKEPT; i++) {
        const FRIENDLYENTRY &e = friendlyData.entries[i];
        const bool same = e.home == home && e.away == away, swapped = e.home == away && e.away == home;
        if (!same && !swapped) continue;
        // Turns the score to the view of the set-up home team. With team 10 now at home to 20, a
        // stored 20 against 10 that ended 1-3 gives own 3, other 1 and outcome 0, a win.
        const uint8_t own = same ? e.homeGoals : e.awayGoals, other = same ? e.awayGoals : e.homeGoals;
        if (outcomes) outcomes[taken] = own > other ? 0 : own < other ? 1 : 2;
        if (goalsFor) goalsFor[taken] = own;
        if (goalsAgainst) goalsAgainst[taken] = other;
        taken++;
    }
    return taken;
}

const TMMATCHINFO *VZTMAI_lastMatchInfo() { return &lastMatchInfo; }
const TMGROUPINFO *VZTMAI_lastGroupInfo() { return &lastGroupInfo; }
int32_t VZTMAI_getCompetitionIndex() { return gCompetitionIndex; }
// A side other than 0 or 1 gives 0 instead of reading past the array.
int32_t VZTMAI_isCustomTeam(int32_t side) { return side == 0 || side == 1 ? customModifiedTeam[side] : 0; }
uint32_t VZTMAI_getHomeTeamID() { return FEteaminfo[0].team ? FEteaminfo[0].team->teamId : 0; }
uint32_t VZTMAI_getAwayTeamID() { return FEteaminfo[1].team ? FEteaminfo[1].team->teamId : 0; }
int32_t VZTMAI_getWorldTourStage() { return lastMatchInfo.stage; }

void VZTMAI_setIngameFeedbackRoundType() {}
int32_t VZTMAI_getHomeAwayTeamID() { return 1318; }
int32_t VZTMAI_getTieMode() { return OPTIONS_getInternalTieMode(options()); }

// In game mode 12 the option's stadium is returned unchanged. Otherwise the options 20 to 39 are
// looked up in the table, so 21 gives 16, and anything else gives 0.
int32_t VZTMAI_getTMstadiumID() {
    const int32_t v = OPTIONS_getStadium();
    if (OPTIONS_getInternalGameMode(options()) == 12) return v;
    static const uint8_t ids[20] = {3, 16, 17, 14, 13, 11, 12, 5, 10, 2, 7, 4, 0, 1, 8, 6, 9, 18, 19, 15};
    return v >= 20 && v < 40 ? ids[v - 20] : 0;
}

int32_t VZTMAI_getTMstadiumCountry() {
    const int32_t id = VZTMAI_getTMstadiumID();
    // Ids 0 to 9 give 0 and the others 1; option 21, outside mode 12, becomes id 16 and so gives
    // 1.
    return id < 0 || id >= 10 ? 1 : 0;
}

// Adds 13 for each day, up to 100: 60 after two days is 86, and after four days 112 becomes 100.
int32_t VZTMAI_recoverFatigue(int32_t value, int32_t days) {
    const int32_t v = value + 13 * days;
    // The unsigned comparison turns a negative sum into 100 too.
    return static_cast<uint32_t>(v) >= 100 ? 100 : v;
}

// Takes off 5 but never goes below 0: 40 becomes 35 and 3 becomes 0.
int32_t VZTMAI_setSimFatigue(int32_t value) { return value - 5 < 0 ? 0 : value - 5; }

void VZTMAI_setCPUFatigue(int32_t *out, int32_t side, int32_t index, int32_t n) {
    if (!out) return;
    // The player's fitness; a side or slot outside the loaded squads counts
    // as none.
    const bool loaded = (side == 0 || side == 1) && index >= 0 && index < FETEAMINFO_SLOTS;
    const int32_t fitness = loaded ? vzTmCommon.players[side][index].attributes[DBA_FITNESS] : 0;
    // Three matches with fitness 10 give 100 - 15 + 20 = 105, which is cut to 100; ten matches
    // with fitness 5 give 60.
    const int32_t v = 100 - 5 * n + 2 * fitness;
    *out = v > 100 ? 100 : v;
}
