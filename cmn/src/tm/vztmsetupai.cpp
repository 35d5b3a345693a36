// Match set-up flags from the competition; see vztmsetupai.h.
#include "cmn/src/tm/vztmsetupai.h"

#include <cstring>

#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/tourn/tmseason.h"
#include "cmn/src/tm/vztmai.h"
#include "cmn/src/tm/vztmbe.h"

namespace {

// Derives the match options and each side's status from the fixture, its group and the season. The
// environment step is the central one: besides weather, stadium and crowd it stores table
// positions, points and the last-game marks kept here, which the play-off and champion steps then
// read. It must therefore run before them, and after the teams are loaded and the derby option is
// set. The remaining functions choose round, cup and leg codes from the game mode and stage.
int32_t lastGameOfLeague[2];

GAMEOPTIONS *options() { return OPTIONS_getCurrActiveOptions(); }
int32_t mode() { return TOURN_getGameMode(); }
bool trueSeason() { return TOURN_isTrueSeasonMode(mode()) != 0; }

// Walks the squad list: the statistics of each listed player, from the
// side's loaded records for the match squad, from the database for a
// reserve (or a listed player the loading could not read).
void countSide(int32_t side, uint32_t teamId, int32_t slot) {
    FETEAMINFO &info = FEteaminfo[side];
    info.suspendedCount = info.injuredCount = info.bookedCount = 0;
    info.topScorerId = info.topScorerGoals = info.mostBookedId = info.mostBookedPoints = 0;
    VZDBLISTENTRY list[DBMANAGE_LISTMAX];
    const int32_t n = VZTMBE_listPlayers(teamId, list);
    // Keeps the search within the squad slots whatever playerCount says.
    const int32_t loaded = TMGROUP_clamp(info.playerCount, FETEAMINFO_SLOTS);
    for (int32_t i = 0; i < n; i++) {
        const bool reserve = VZTMBE_isReserve(list[i].position);
        const VZDBPLAYERSTATS *s = nullptr;
        for (int32_t k = 0; !reserve && k < loaded; k++)
            if (info.playerStats[k] && info.playerId[k] == list[i].playerId) s = info.playerStats[k];
        VZDBPLAYERSTATS read;
        // The record read here lives for this pass only, so just its values are kept, not the
        // pointer.
        if (!s) {
            VZDB_readPlayerStats(&read, teamId, list[i].playerId, slot);
            s = &read;
        }
        // Strictly greater: of two players with equal goals the earlier in the list stays, and a
        // side without goals keeps id 0. The booking points below work the same way.
        if (s->goals > info.topScorerGoals) {
            info.topScorerGoals = s->goals;
            info.topScorerId = list[i].playerId;
        }
        if (s->points > info.mostBookedPoints) {
            info.mostBookedPoints = s->points;
            info.mostBookedId = list[i].playerId;
        }
        if (s->word >> 13 & 0xFF) info.injuredCount++;
        if (s->suspension) info.suspendedCount++;
        // A reserve's yellow cards are left out, though his injury or suspension is counted above.
        if (s->yellow && !reserve) info.bookedCount++;
    }
}

// Marks an entry as applying: 0 stands for set, against the -1 that VZTMSETUPAI_setChampionStatus
// fills in first.
void setChampion(int32_t side, int32_t index) { FEteaminfo[side].championStatus[index] = 0; }

}  // namespace

// Only rearranges the given record, without reading the database. The crowd colours are the first
// colour of the first and second kits.
VZTMSURROUNDINGS VZTMSETUPAI_surroundings(const VZDBTEAM &t) {
    VZTMSURROUNDINGS s;
    s.stadium = t.valueI;
    s.region = t.nation;
    s.groundsman = t.flagJ;
    s.flagsLevel = t.valueK;
    s.flares = t.flagG;
    s.flashes = t.flagH;
    s.streamers = t.flagQ;
    s.adBoardStyle = t.boards;
    s.adBoardSponsor = t.valueP;
    s.banners = t.flagR;
    s.securityGuards1 = t.valueM;
    s.securityGuards2 = t.valueN;
    s.mowPattern = t.valueL;
    s.crowdHomeColours = t.kits[0].colour[0];
    s.crowdAwayColours = t.kits[1].colour[0];
    return s;
}

// Needs the squads from VZTMBE_LoadTeamsPlayers and the competition index already in place,
// because the counts prefer the loaded statistics.
void VZTMSETUPAI_loadTeamPlayerFlags(const uint16_t *teams) {
    const int32_t slot = VZTMAI_getCompetitionIndex();
    for (int32_t side = 0; side < 2; side++) {
        VZTMBE_readLineUp(side, teams[side]);
        countSide(side, teams[side], slot);
    }
}

void VZTMSETUPAI_setSeasonAudioFlags(const uint16_t *teams) {
    for (FETEAMINFO &info : FEteaminfo) info.statusFlags &= ~FETI_HISTORYMASK;
    if (trueSeason()) {
        const bool laterSeason = TOURN_getYear() != 0;
        for (int32_t side = 0; side < 2; side++) {
            const int32_t history = TMSEASON_getAudioFlag(teams[side]);
            // A negative value has its high bits set and would otherwise be read as flags.
            if (history < 0) continue;
            // In year 0 only bits 7 and 8 pass. A history of 0x81 then sets just the flag for bit
            // 7, and in a later year those for bits 0 and 7.
            for (int32_t k = 0; k < 10; k++)
                if ((history >> k & 1) && (k == 7 || k == 8 || laterSeason))
                    FEteaminfo[side].statusFlags |= FETI_HISTORYFIRST << k;
        }
    }
    for (FETEAMINFO &info : FEteaminfo) info.statusFlags &= ~FETI_STATUSCLEARED2;
}

void VZTMSETUPAI_setPrefabType(const TMMATCHINFO *fixture) {
    GAMEOPTIONS *o = options();
    // What stays when no case matches: league 0 and cup 5, in place of the cup 3 set earlier by
    // VZTMAI_interfaceTmAi.
    int32_t league = 0, cup = 5;
    if (trueSeason()) {
        // A true season has several competitions at once, so the fixture's competition decides;
        // elsewhere the game mode alone does.
        switch (fixture->competition) {
        case 1: cup = 3; break;
        case 2: cup = 2; break;
        case 3: cup = 1; break;
        default: break;
        }
    } else {
        switch (mode()) {
        case TMMODE_CLUBCHAMP: cup = 3; break;
        case TMMODE_ZUZ: league = 10, cup = 3; break;
        case TMMODE_KOREA: league = 19, cup = 3; break;
        case TMMODE_ECC: cup = 2; break;
        case TMMODE_EFA: cup = 1; break;
        default: break;
        }
    }
    OPTIONS_setInternalPreFabLeague(o, league);
    OPTIONS_setInternalPreFabCup(o, cup);
}

int32_t VZTMSETUPAI_getCurrentRoundType(const TMGROUPINFO *group) {
    switch (group->roundId) {
    case 2: return 4;
    case 3: return 5;
    case 4: return 6;
    case 5: return 7;
    case 7: return 8;
    // Other rounds, 0 and 6 among them, have no code of their own.
    default: return 0;
    }
}

void VZTMSETUPAI_setRoundType(const TMGROUPINFO *group, const TMMATCHINFO *fixture) {
    const int32_t m = mode(), type = group->stageType, stage = fixture->stage;
    // Stays 1 for plain league stages and wherever no case below matches.
    int32_t round = 1;
    if (m == TMMODE_TOTAL) {
        // This mode goes by stage number whatever the group type: the first stage gives 0, stage
        // 31 gives 8 and those between give 4.
        round = stage == 0 ? 0 : stage == 31 ? 8 : 4;
    } else if (type == TMGT_KNOCKOUT) {
        round = VZTMSETUPAI_getCurrentRoundType(group);
    } else if (type == TMGT_LEAGUE2) {
        // In these modes only the second stage of competition 2 counts as round 2; the same stage
        // of another competition stays 1.
        if (TOURN_isSeasonMode(m) || m == TMMODE_EFA) round = fixture->competition == 2 && stage == 1 ? 2 : 1;
        else if (m == TMMODE_ECC) round = stage == 1 ? 2 : 1;
        else if (m == TMMODE_REGIONAL && stage >= 1 && stage <= 3) round = stage;
    } else if (type == TMGT_PLAYOFF) {
        if (m != TMMODE_ECC) round = 0;
    }
    OPTIONS_setInternalRoundType(options(), round);
}

void VZTMSETUPAI_setPlayoffLegInfo(const TMGROUPINFO *group, const TMMATCHINFO *fixture) {
    // 3 means that the match is not part of a tie over two or three legs.
    int32_t leg = 3;
    if (group->stageType == TMGT_KNOCKOUT || group->stageType == TMGT_PLAYOFF) {
        const uint32_t n = group->fixtureCount;
        const int32_t l = fixture->leg;
        // Legs count from 1 in the fixture and from 0 in the option: leg 2 of two gives 1, and leg
        // 3 of three gives 2.
        if (n == 2) leg = l == 1 ? 0 : 1;
        else if (n == 3) leg = l == 1 ? 0 : l == 2 ? 1 : 2;
    }
    OPTIONS_setInternalLeg(options(), leg);
    // A first leg or single match has no earlier goals, so the aggregates are left alone.
    if (leg != 1 && leg != 2) return;
    TMTEAMSTATSINFO first, second;
    std::memset(&first, 0, sizeof first);
    std::memset(&second, 0, sizeof second);
    TOURN_getTeamStatsInfo(&first, 0);
    TOURN_getTeamStatsInfo(&second, 1);
    const int32_t goals0 = first.goalsFor, goals1 = second.goalsFor;
    // The two records need not come home side first, so they are matched by team id before the
    // goals are handed out.
    const bool homeFirst = first.teamId == fixture->homeTeam;
    FEteaminfo[0].aggregateGoals = homeFirst ? goals0 : goals1;
    FEteaminfo[1].aggregateGoals = homeFirst ? goals1 : goals0;
}

void VZTMSETUPAI_setChampionStatus(const TMGROUPINFO *group, const TMMATCHINFO *fixture) {
    // All entries start as not applying; the steps below only ever set some of them to 0.
    for (FETEAMINFO &info : FEteaminfo)
        for (int32_t &w : info.championStatus) w = -1;
    const int32_t round = group->roundId, type = group->stageType, m = mode();
    const uint32_t fixtures = group->fixtureCount;
    // The last leg of a knockout or play-off tie is decisive for both sides.
    if ((round != 0 || type == TMGT_PLAYOFF) && static_cast<uint32_t>(fixture->leg) == fixtures)
        setChampion(0, 5), setChampion(1, 5);
    if (round == 0 && type == TMGT_LEAGUE2)
        for (int32_t side = 0; side < 2; side++)
            if (lastGameOfLeague[side]) setChampion(side, 5);
    // A final over one match makes the winner champion, so entry 2 is set for both sides.
    const bool oneMatchFinal = fixture->leg == 1 && round == 7 && fixtures == 1;
    if (oneMatchFinal) {
        setChampion(0, 2), setChampion(1, 2);
    } else if (type == TMGT_LEAGUE) {
        if (m == TMMODE_LADDER) {
            if (group->ladderPosition == 1) setChampion(0, 2);
            // In this mode the table positions play no part, so the league test below is skipped.
            return;
        }
        if (m == TMMODE_CLUBCHAMP) return;
        for (int32_t side = 0; side < 2; side++) {
            if (!lastGameOfLeague[side]) continue;
            const int32_t *worst = FEteaminfo[side].possiblePosition;
            // Position 0 is the top of the table. If even the worst outcome after a win is the
            // top, the win entries 2 and 5 are set; a draw uses 1 and 4, a defeat 0 and 3. A side
            // that stays top whatever happens gets all six.
            if (worst[FETI_WORSTIFWIN] == 0) setChampion(side, 2), setChampion(side, 5);
            if (worst[FETI_WORSTIFDRAW] == 0) setChampion(side, 1), setChampion(side, 4);
            if (worst[FETI_WORSTIFLOSE] == 0) setChampion(side, 0), setChampion(side, 3);
        }
    }
    // Here only the away side is looked at, and only entries 0 to 2 are set.
    if (m == TMMODE_WORLD && group->stage == 14 && lastGameOfLeague[1]) {
        const int32_t *worst = FEteaminfo[1].possiblePosition;
        if (worst[FETI_WORSTIFWIN] == 0) setChampion(1, 2);
        if (worst[FETI_WORSTIFDRAW] == 0) setChampion(1, 1);
        if (worst[FETI_WORSTIFLOSE] == 0) setChampion(1, 0);
    }
    if (m == TMMODE_TOTAL) {
        // With 31 wins in a row behind, this match decides the whole run, so entry 2 is set as
        // well as 5.
        if (TOURN_getConsecutiveWins() == 31) setChampion(0, 2), setChampion(1, 2);
        setChampion(1, 5);
        setChampion(0, 5);
    }
}

// Returns 1 only for the third leg of a ZUZ tie outside rounds 0 and 7. The flags are cleared
// before the mode is tested, so other modes do not keep those of an earlier match.
int32_t VZTMSETUPAI_setMLSplayoffGame3flags(const TMGROUPINFO *group, int32_t leg) {
    GAMEOPTIONS *o = options();
    OPTIONS_setInternalBestOf3FinalGame(o, 0);
    OPTIONS_setInternalZUZFinalGame(o, 0);
    OPTIONS_setInternalZUZGame(o, 0);
    for (FETEAMINFO &info : FEteaminfo) info.seriesLevel = info.seriesBehind = 0;
    if (mode() != TMMODE_ZUZ) return 0;
    OPTIONS_setInternalZUZGame(o, 1);
    if (group->roundId == 0) return 0;
    // The round 7 match stands alone, so both sides count as level and no best-of-three flag is
    // set.
    if (group->roundId == 7) {
        for (FETEAMINFO &info : FEteaminfo) info.seriesLevel = 1;
        return 0;
    }
    if (leg != 3) return 0;
    OPTIONS_setInternalBestOf3FinalGame(o, 1);
    OPTIONS_setInternalZUZFinalGame(o, 1);
    // Relies on the points stored by VZTMSETUPAI_setEnviroment.
    const uint16_t home = static_cast<uint16_t>(FEteaminfo[0].groupPoints);
    const uint16_t away = static_cast<uint16_t>(FEteaminfo[1].groupPoints);
    if (home == away)
        for (FETEAMINFO &info : FEteaminfo) info.seriesLevel = 1;
    else
        FEteaminfo[home < away ? 0 : 1].seriesBehind = 1;
    return 1;
}

void VZTMSETUPAI_setEnviroment(const TMGROUPINFO *group, uint32_t homeTeam) {
    GAMEOPTIONS *o = options();
    static VZDBTEAM team;
    std::memset(&team, 0, sizeof team);
    // With team id 0 the record stays cleared, and the surroundings come out as zeros.
    if (homeTeam) VZDB_readTeam(&team, homeTeam, 0);
    const VZTMSURROUNDINGS s = VZTMSETUPAI_surroundings(team);
    auto byte = [](int32_t v) { return static_cast<uint8_t>(v); };
    TMENVIROINFO env;
    std::memset(&env, 0, sizeof env);
    env.groundsman = byte(s.groundsman);
    env.flagsLevel = byte(s.flagsLevel);
    env.flaresEnabled = byte(s.flares);
    env.flashesEnabled = byte(s.flashes);
    env.streamersEnabled = byte(s.streamers);
    env.regionCode = static_cast<uint16_t>(s.region);
    // Reads the option, so the derby must have been decided before this call.
    env.derby = OPTIONS_getInternalDerby(o) ? 1 : 0;
    // The fields above are the input; the crowd, weather, time and table fields used below are
    // read after this call.
    TOURN_getEnviromentInfo(&env);

    OPTIONS_setAdBoardStyle(o, s.adBoardStyle);
    OPTIONS_setAdBoardSponsor(o, s.adBoardSponsor);
    OPTIONS_setCrowdBanners(o, s.banners);
    OPTIONS_setSecurityGuards1(o, s.securityGuards1);
    OPTIONS_setSecurityGuards2(o, s.securityGuards2);
    OPTIONS_setMowPattern(o, s.mowPattern);
    OPTIONS_setCrowdHomeColours(o, s.crowdHomeColours);
    OPTIONS_setCrowdAwayColours(o, s.crowdAwayColours);
    OPTIONS_setCrowdFlags(o, env.crowdFlags);
    OPTIONS_setCrowdFlares(o, env.crowdFlares);
    OPTIONS_setCrowdFlashes(o, env.crowdFlashes);
    OPTIONS_setCrowdStreamers(o, env.crowdStreamers);
    OPTIONS_setPitchWear(o, env.pitchWear);

    if (group->friendly) {
        // The stadium stays as chosen; the match's own generator draws the
        // weather and the time of day before the match is seeded.
        const bool rain = simrand() % 100 < 30;
        OPTIONS_setWeather(o, rain ? 2 : 0);
        OPTIONS_setSky(o, rain ? 0 : 1);
        // A second, separate draw: a rainy evening keeps weather 2 but gets the night sky 2 in
        // place of 0.
        if (simrand() % 100 < 30) {
            OPTIONS_setTimeOfDay(o, 1);
            OPTIONS_setSky(o, 2);
        } else {
            OPTIONS_setTimeOfDay(o, 0);
        }
        return;
    }
    // A team without a stadium of its own plays in stadium 1.
    OPTIONS_setStadium(o, s.stadium ? s.stadium : 1);
    if (env.precipitation) {
        OPTIONS_setWeather(o, 2);
        OPTIONS_setSky(o, 0);
    } else {
        OPTIONS_setWeather(o, 0);
        OPTIONS_setSky(o, env.overcast ? 0 : 1);
    }
    // An evening match has the night sky whatever the weather, as a
    // friendly's does.
    const bool evening = env.timeOfDay != 0;
    OPTIONS_setTimeOfDay(o, evening ? 1 : 0);
    if (evening) OPTIONS_setSky(o, 2);
    // Provisional: the loop below raises it to 2 when this is the last league match of either
    // side.
    OPTIONS_setInternalLeagueMatchType(o, env.homeOpener ? 0 : 1);

    // Without a fixture there are no table figures, so the sides and the last-game marks keep
    // their values.
    if (env.noFixture) return;
    for (int32_t side = 0; side < 2; side++) {
        FETEAMINFO &info = FEteaminfo[side];
        // The table counts from 0, the side's field from 1.
        info.tablePosition = env.position[side] + 1;
        info.gamesPlayed = env.played[side];
        info.totalGames = env.total[side];
        // The two sides alternate in possible: for the away side k = 3 reads entry 7.
        for (int32_t k = 0; k < FETEAMINFO_POSITIONS; k++) info.possiblePosition[k] = env.possible[2 * k + side];
        info.pointsLastFive = env.pointsLastFive[side];
        info.groupTeamCount = env.groupTeamCount;
        info.groupPoints = static_cast<int16_t>(env.points[side]);
        // True when exactly one match is left, the one being set up: 38 in total with 37 played.
        lastGameOfLeague[side] = env.total[side] - 1 == env.played[side] ? 1 : 0;
        if (lastGameOfLeague[side]) OPTIONS_setInternalLeagueMatchType(o, 2);
    }
}

// Answers from the marks of the latest environment step that had table figures; a side other than
// 0 or 1 gives 0.
int32_t VZTMSETUPAI_isLastGameOfLeague(int32_t side) { return side == 0 || side == 1 ? lastGameOfLeague[side] : 0; }

void VZTMSETUPAI_setTeamStats(const uint16_t *) {}
void VZTMSETUPAI_setLeagueStats(const uint16_t *) {}
void VZTMSETUPAI_setLastGame(const uint16_t *) {}
void VZTMSETUPAI_setFirstLastDay() {}
void VZTMSETUPAI_resolveSpeechIDs() {}
void VZTMSETUPAI_setPRAXqualifier(const uint16_t *, int32_t) {}
int32_t VZTMSETUIPAI_isFriendly() { return 0; }
int32_t VZTMSETUIPAI_isSeason() { return 0; }
int32_t VZTMSETUIPAI_isSeasonReg() { return 0; }
int32_t VZTMSETUPAI_getCrowdAttendance() { return 0; }
int32_t VZTMSETUPAI_setKoreaPlayoffGame3flags() { return 0; }
int32_t VZTMSETUPAI_isSecondGameOfKoreanSemi() { return 0; }
