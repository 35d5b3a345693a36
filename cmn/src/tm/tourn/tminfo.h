// The running competition read as flat records for the screens, the flows
// and the match set-up: the global status, the next fixture, the last
// simulated result, fixture lists, the current group and one of its table
// lines, the competition's team list, the standings of a stage, a team's
// table position and the choice of the competition screen.  Every filler
// writes only into the caller's record; the exceptions are named below.
#pragma once
#include <cstdint>

#include "cmn/src/tm/tourn/tourn.h"

#pragma pack(push, 1)

struct TMGLOBALCOMP {
    uint8_t stageCount, finished, currentStage, advanced, advancedType;
};

struct TMGLOBALSTATUS {
    uint8_t competitionCount;
    uint8_t seasonComplete;
    uint8_t newSeason;
    uint8_t domesticSeason;
    uint8_t americanOrKorean;
    TMGLOBALCOMP comps[TOURN_COMPETITIONS];
};
static_assert(sizeof(TMGLOBALSTATUS) == 45);

struct TMMATCHINFO {
    uint16_t homeTeam, awayTeam;
    uint8_t hour, minute, day, month, year;
    uint8_t competition, group, stage;
    uint8_t userFixture, played, homeIsUser, awayIsUser;
    uint8_t homeOpener, final, leg, resultKind;
    uint8_t homePens, awayPens;
    uint8_t firstLegHome, firstLegAway;
    uint16_t matchNumber;
    uint16_t week;
    uint8_t noCurrentFixture;
};
static_assert(sizeof(TMMATCHINFO) == 29);

struct TMSIMRESULTS {
    uint16_t homeTeam, awayTeam;
    uint8_t homeGoals, awayGoals;
    uint8_t extraTime;
    uint8_t homePens, awayPens;
    uint16_t matchNumber;
};
static_assert(sizeof(TMSIMRESULTS) == 11);

// One fixture of a list; entries are 32 bytes, the tail reserved.
struct TMFIXTUREENTRY {
    uint16_t homeTeam, awayTeam;
    uint8_t hour, minute, day, month, year;
    uint8_t homeGoals, awayGoals;
    uint8_t competition, group, stage;
    uint8_t userFixture, played, homeIsUser, awayIsUser;
    uint8_t homeOpener, final, leg;
    uint16_t matchNumber;
    uint8_t reserved[9];
};
static_assert(sizeof(TMFIXTUREENTRY) == 32);

// The head of a fixture list; capacity entries follow it in the buffer.
struct TMFIXTURESINFO {
    uint16_t count;
    uint16_t current;  // 65535 none; kind 2 with a current fixture: played entries
    TMFIXTUREENTRY entries[1];
};
static_assert(sizeof(TMFIXTURESINFO) == 36);
// Bytes of a fixture list buffer with room for capacity entries.
constexpr int32_t TMINFO_fixturesBytes(int32_t capacity) { return 4 + 32 * (capacity > 0 ? capacity : 0); }

struct TMGROUPINFO {
    uint8_t competition, stage, stageType, teamsThrough, roundId;
    uint8_t matchesPerPair, matchPlayType;
    uint8_t tiebreak;
    uint8_t friendly, competitionMatch, tiebreakApplies;
    uint8_t ladderPosition;
    uint16_t friendlyHome, friendlyAway;
    uint32_t fixtureCount;
    uint8_t noGroup;
};
static_assert(sizeof(TMGROUPINFO) == 21);

struct TMTEAMSTATSINFO {
    uint16_t teamId;
    uint8_t played;
    uint16_t points;
    uint8_t won, lost, drawn;
    uint16_t goalsFor, goalsAgainst;
    uint8_t winningRun, losingRun;
    uint8_t noGroup;
};
static_assert(sizeof(TMTEAMSTATSINFO) == 15);

enum { TMINFO_COMPTEAMS = 97, TMINFO_LISTEDGROUPS = 17, TMINFO_LISTEDTEAMS = 8 };

struct TMCOMPINFO {
    uint8_t competitionCount;
    uint8_t groupCount;
    uint8_t userTeamCount;
    uint8_t teamCount;
    uint16_t teamIds[TMINFO_COMPTEAMS];
    uint8_t knockoutStart;
    uint8_t groupTeamCounts[TMINFO_LISTEDGROUPS];
    uint16_t groupTeams[TMINFO_LISTEDGROUPS][TMINFO_LISTEDTEAMS];
};
static_assert(sizeof(TMCOMPINFO) == 488);

enum { TMINFO_TABLES = 32, TMINFO_ROWS = 32, TMINFO_TIES = 48, TMINFO_ROUNDS = 8, TMINFO_ROWCHECK = 24 };

struct TMSTANDINGSROW {
    uint16_t teamId;
    uint16_t user;
    uint16_t teamId2;
    uint8_t played;
    uint16_t points;
    uint8_t won, lost, drawn;
    uint16_t goalsFor, goalsAgainst;
};
static_assert(sizeof(TMSTANDINGSROW) == 16);

struct TMSTANDINGSTIE {
    uint8_t type, roundId, legs, resultKind;
    int8_t winner;
    uint8_t decidedBit;
    uint8_t homePens, awayPens;
    uint8_t legGoals[3][2];
    uint16_t homeTeam, awayTeam;
    uint8_t homeIsUser, awayIsUser;
};
static_assert(sizeof(TMSTANDINGSTIE) == 20);

struct TMSTANDINGSINFO {
    uint8_t viewKind;  // 1 tables, 2 knock-out
    uint8_t stageType;
    uint8_t tableCount;
    uint8_t userTable;
    uint8_t ladder;
    uint8_t drawPending;
    uint8_t rowCounts[TMINFO_TABLES];
    TMSTANDINGSROW tables[TMINFO_TABLES][TMINFO_ROWS];
    uint8_t header;
    uint8_t currentRound;
    uint8_t roundCount;
    uint8_t tiesPerRound[TMINFO_ROUNDS];
    uint8_t tieCount;
    TMSTANDINGSTIE ties[TMINFO_TIES];
    uint8_t orderCheck;
    uint8_t rowCheck[TMINFO_ROWCHECK];
    uint8_t noTables;
    char status[128];
};
static_assert(sizeof(TMSTANDINGSINFO) == 17548);

// The surroundings of the current fixture.  Fields marked input are
// written by the caller before TMINFO_setEnviroInfo.
struct TMENVIROINFO {
    uint8_t timeOfDay;  // 0 day, 2 evening
    uint8_t overcast, precipitation;  // 1 or 0
    uint8_t pitchWear;                // 0 to 3
    uint8_t crowdFlags, crowdFlares, crowdFlashes, crowdStreamers;  // percent
    uint8_t noFixture;  // 1: nothing else was written
    uint8_t groundsman, flagsLevel;                            // input
    uint8_t flaresEnabled, flashesEnabled, streamersEnabled;   // input
    uint8_t homeOpener, homeLastGame;
    uint8_t derby;  // input
    uint8_t homeLastGame2, awayLastGame;
    // Home and away alternating, by TMINFO_POSSIBLE kind.
    uint8_t possible[12];
    uint16_t played[2], total[2], pointsLastFive[2], position[2], points[2];  // home first; position from 0
    uint16_t groupTeamCount;
    uint8_t climateLeague;  // input, read when the region code is below 2
    uint16_t regionCode;    // input
};
static_assert(sizeof(TMENVIROINFO) == 56);

struct TMFORMBLOCK {
    uint8_t valid;
    uint16_t points;  // 3 a win, 1 a draw
    uint8_t wins, losses, draws;
};
static_assert(sizeof(TMFORMBLOCK) == 6);

struct TMHEADTOHEAD {
    uint8_t valid;  // the home team hosted the away team before
    uint16_t homePoints;
    uint8_t homeWins, homeLosses, homeDraws;
    uint16_t awayPoints;
    uint8_t awayWins, awayLosses, awayDraws;
};
static_assert(sizeof(TMHEADTOHEAD) == 11);

struct TMPREVIOUSGAME {
    uint8_t valid;  // the team has played at least two games
    uint8_t penalties;
    uint8_t homeGoals, awayGoals, homePens, awayPens;  // of that match's home and away team
    uint16_t opponent, homeTeam;
};
static_assert(sizeof(TMPREVIOUSGAME) == 10);

// The form of the current fixture's two teams for the in-match pop-ups.
struct TMINGAMEPOPUPINFO {
    uint8_t modeKind;  // 0 game mode 2, 1 game mode 34, 2 otherwise
    uint8_t roundId;   // of a knock-out round group, else 0
    uint8_t leg;
    TMFORMBLOCK form[4];  // home, away over all played games; home, away over the last five
    TMHEADTOHEAD headToHead;
    TMPREVIOUSGAME previous[2];  // home, away
    uint8_t homePercentPlayed, awayPercentPlayed;
    uint8_t year;
    uint8_t constant4, constant7;
};
static_assert(sizeof(TMINGAMEPOPUPINFO) == 63);

#pragma pack(pop)

void TMINFO_setGlobalStatus(TMCOMPETITION *comp, TMGLOBALSTATUS *out);
// The current fixture, else the next one (no-current byte 1), else only
// that byte.  The first call of a season then reads the first-match date.
void TMINFO_setNextMatch(TMCOMPETITION *comp, TMMATCHINFO *out);
// The first fixture in schedule order; stores its date as the first-match date.
void TMINFO_setFirstMatch(TMCOMPETITION *comp, TMMATCHINFO *out);
// A new season: the next next-fixture query reads the first-match date again.
void TMINFO_resetFirstMatch();
void TMINFO_getLastSimResults(TMSIMRESULTS *out);
// Kind 0 every fixture, 1 user fixtures, 2 user fixtures of team (any when
// 65535), other kinds none; at most capacity entries.  The entries written.
int32_t TMINFO_setFixturesInfo(TMCOMPETITION *comp, TMFIXTURESINFO *out, int32_t capacity, int32_t kind,
                               uint32_t team);
void TMINFO_setGroupInfo(TMCOMPETITION *comp, TMGROUPINFO *out);
void TMINFO_setTeamStatsInfo(TMCOMPETITION *comp, TMTEAMSTATSINFO *out, int32_t index);
void TMINFO_setCompInfo(TMCOMPETITION *comp, TMCOMPINFO *out);
// 0 filled, 1 nothing found (or more than the record holds: filled to its
// capacity).
int32_t TMINFO_setStandingsInfo(TMCOMPETITION *comp, TMSTANDINGSINFO *out, int32_t competition, int32_t stage);
// The row (from 0) of the last standings row holding team; 0 when none.
int32_t TMINFO_setTeamsTablePosition(TMCOMPETITION *comp, int32_t a, int32_t b, uint32_t team);
// 1 the hub, 2 the tables, 3 the knock-out view; clears advance flags and
// sets the stage change as it goes.
int32_t TMINFO_gotoScreen(TMCOMPETITION *comp);
// 2 tables, 3 knock-out, 0 for an unknown choice; stores the choice as the
// stage-change competition and stage.
int32_t TMINFO_viewCompetition(TMCOMPETITION *comp, int32_t which, int32_t *outComp, int32_t *outStage);
// Weeks from the first date to the date, 1 for the same day.
int32_t _getWeekNumber(int32_t firstYear, int32_t firstMonth, int32_t firstDay, int32_t year, int32_t month,
                       int32_t day);

// The kinds of _getTeamsPossiblePosition.
enum {
    TMINFO_WORSTIFWIN = 3, TMINFO_WORSTIFLOSE = 5, TMINFO_WORSTIFDRAW = 4,
    TMINFO_BESTIFALLWON = 0, TMINFO_BESTIFONELOST = 2, TMINFO_BESTIFONEDRAWN = 1,
};
// The environment of the current fixture (input fields already set); with
// no current fixture only the no-fixture byte.  The climate draw takes two
// to four numbers of the standard library's rand().
void TMINFO_setEnviroInfo(TMCOMPETITION *comp, TMENVIROINFO *out);
// The position (0 the top) the team at index position of a table of count
// teams (points and games left in table order) ends in after the result of
// kind: 0 it wins every game left, 1 all but one and draws one, 2 all but
// one and loses one, 3, 4, 5 it wins, draws or loses this game while every
// other team wins all its games left.  Counts above the group's 21 teams
// are cut.
int32_t _getTeamsPossiblePosition(int32_t kind, int32_t count, const int32_t *points, const int32_t *left,
                                  int32_t position);
void TMINFO_getIngamePopupInfo(TMCOMPETITION *comp, TMINGAMEPOPUPINFO *out);
// The team's played games of the competition in schedule order: wins,
// losses and draws over the last n of them (all when n is 0); the number
// played.
int32_t _getTeamStatsForNGames(TMCOMPETITION *comp, uint32_t team, int32_t n, int32_t *wins, int32_t *losses,
                               int32_t *draws);
// Played games of the team as home side.
int32_t _getHomeGamesPlayedNumber(TMCOMPETITION *comp, uint32_t team);

// The public entry points on gSeason.
void TOURN_getGlobalStatus(TMGLOBALSTATUS *out);
void TOURN_getNextMatchInfo(TMMATCHINFO *out);
void TOURN_getFirstMatchInfo(TMMATCHINFO *out);
void TOURN_getLastSimResults(TMSIMRESULTS *out);
int32_t TOURN_getStandingsInfo(TMSTANDINGSINFO *out, int32_t competition, int32_t stage);
int32_t TOURN_getFixturesInfo(TMFIXTURESINFO *out, int32_t capacity, int32_t kind, uint32_t teamId);
void TOURN_getGroupInfo(TMGROUPINFO *out);
void TOURN_getCompetitionInfo(TMCOMPINFO *out);
void TOURN_getTeamStatsInfo(TMTEAMSTATSINFO *out, int32_t index);
int32_t TOURN_getTeamsTablePosition(int32_t a, int32_t b, uint32_t teamId);
int32_t TOURN_gotoScreen();
int32_t TOURN_viewCompetition(int32_t which, int32_t *outComp, int32_t *outStage);
void TOURN_getEnviromentInfo(TMENVIROINFO *out);
void TOURN_getIngamePopupInfo(TMINGAMEPOPUPINFO *out);
