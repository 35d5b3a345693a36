// The match set-up flags taken from the competition: the internal match
// fields of the active options (prefab league and cup, round type, leg,
// best-of-three and play-off game flags, the match's surroundings) and the
// per-side competition fields of FEteaminfo (squad counts, top scorer,
// season history bits, title-deciding marks, play-off series flags).  Each
// runs once per competition match, in the match set-up's order.
#pragma once
#include <cstdint>

#include "cmn/src/tm/tourn/tminfo.h"

struct VZDBTEAM;

// What the competition reads of a team record for the match's surroundings.
struct VZTMSURROUNDINGS {
    int32_t stadium;  // 0: none
    int32_t region;
    int32_t groundsman, flagsLevel, flares, flashes, streamers;
    int32_t adBoardStyle, adBoardSponsor, banners, securityGuards1, securityGuards2, mowPattern;
    int32_t crowdHomeColours, crowdAwayColours;
};
VZTMSURROUNDINGS VZTMSETUPAI_surroundings(const VZDBTEAM &team);

// Squad counts, top scorer and most-booked player of both sides (home,
// away), over the whole squad list of each team.
void VZTMSETUPAI_loadTeamPlayerFlags(const uint16_t *teams);
// The season history bits of statusFlags (domestic league seasons only).
void VZTMSETUPAI_setSeasonAudioFlags(const uint16_t *teams);
void VZTMSETUPAI_setPrefabType(const TMMATCHINFO *fixture);
void VZTMSETUPAI_setRoundType(const TMGROUPINFO *group, const TMMATCHINFO *fixture);
// The round type of a knock-out round.
int32_t VZTMSETUPAI_getCurrentRoundType(const TMGROUPINFO *group);
// The internal leg and, in the second or third game of a tie, the
// aggregate goals of both sides.
void VZTMSETUPAI_setPlayoffLegInfo(const TMGROUPINFO *group, const TMMATCHINFO *fixture);
void VZTMSETUPAI_setChampionStatus(const TMGROUPINFO *group, const TMMATCHINFO *fixture);
// The play-off series flags; 1 when the fixture is game 3 of a series.
int32_t VZTMSETUPAI_setMLSplayoffGame3flags(const TMGROUPINFO *group, int32_t leg);
// The surroundings: stadium, weather, time of day, crowd dressing, league
// match type and the table figures of FEteaminfo.  A friendly draws its
// weather and time of day from simrand (before the match starts).
void VZTMSETUPAI_setEnviroment(const TMGROUPINFO *group, uint32_t homeTeam);
// The side (0 home, 1 away) plays its last game of the group.
int32_t VZTMSETUPAI_isLastGameOfLeague(int32_t side);

// Nothing to do, or 0, in this game.
void VZTMSETUPAI_setTeamStats(const uint16_t *teams);
void VZTMSETUPAI_setLeagueStats(const uint16_t *teams);
void VZTMSETUPAI_setLastGame(const uint16_t *teams);
void VZTMSETUPAI_setFirstLastDay();
void VZTMSETUPAI_resolveSpeechIDs();
void VZTMSETUPAI_setPRAXqualifier(const uint16_t *teams, int32_t value);
int32_t VZTMSETUIPAI_isFriendly();
int32_t VZTMSETUIPAI_isSeason();
int32_t VZTMSETUIPAI_isSeasonReg();
int32_t VZTMSETUPAI_getCrowdAttendance();
int32_t VZTMSETUPAI_setKoreaPlayoffGame3flags();
int32_t VZTMSETUPAI_isSecondGameOfKoreanSemi();
