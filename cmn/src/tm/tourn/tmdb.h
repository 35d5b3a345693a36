// The competition engine's door to team data: the built-in team-list table
// xdb (league clubs, second divisions, cup groups, top clubs, international
// sides), team lists drawn from it, a team's country and rank, the
// comparable database league of the running fixture, and the hooks that
// move competition data to and from the save block.
#pragma once
#include <cstdint>

#include "cmn/src/tm/tourn/tourn.h"

enum {
    TMDB_ROWS = 66,
    TMDB_ROWTEAMS = 42,
    TMDB_NAMEBYTES = 33,
    TMDB_DRAW32 = 666,  // 32 teams drawn from the top-eight rows
    TMDB_DRAW16 = 999,  // 16 teams drawn from the top-dog rows (repeats allowed)
    TMDB_MAXRESULTS = 1376,  // the save block's room
    TMDB_MAXOTRESULTS = 80,  // extra-time and penalty records
};

struct TMDBROW {
    int8_t count;
    char name[TMDB_NAMEBYTES];
    uint16_t teams[TMDB_ROWTEAMS];
};

struct TMDBTABLE {
    uint8_t rowCount;
    uint8_t spare;
    TMDBROW rows[TMDB_ROWS];
};

extern const TMDBTABLE xdb;
extern const uint16_t secondDivIDs[15];
extern const uint16_t topDogs[15];

// A team-list request: the caller sets row and leaveOut, the call fills
// count and teams.
struct TMDBREQUEST {
    uint16_t row;
    uint8_t count;
    uint8_t spare;
    uint16_t teams[TMDB_ROWTEAMS];
    uint16_t leaveOut;
};

// 1 for a row the table holds (0 to 65).
int32_t TMDB_validRow(uint32_t row);
// The row's teams; source 1 appends its second division; with leaveOutFlag
// the team to leave out is replaced by the last team and the list shuffled;
// with shuffle the list is shuffled again and spread by country.  An
// unknown row gives no teams.
void TMDB_getGroupTeamIDs(TMDBREQUEST *request, int32_t source, int32_t shuffle, int32_t leaveOutFlag);
// Row 666: 32 distinct teams of the top-eight rows; row 999: 16 teams of the
// top-dog rows; other rows: their teams in order; never the team to leave
// out.  Shuffled afterwards when shuffle is non-zero.
void TMDB_getTeamIDs(TMDBREQUEST *request, int32_t shuffle);
// Fills the empty (0) tail of a list with random league clubs, never one
// that stands earlier in the list.
void TMDB_fillCustomTeamList(uint16_t *list, int32_t count);
// The league row of a team (second divisions give their first division's
// row), 0 for a team no row holds.
int32_t TMDB_getTeamCountry(uint32_t teamId);
int32_t TMDB_validTeamID(uint32_t teamId);
int32_t TMDB_getTeamName(uint32_t teamId);
int32_t TMDB_getTeamRank(uint32_t teamId);
int32_t TMDB_getTeamRankAndForfitStatus(uint32_t teamId, int32_t *forfeit);
// The database league id the match shows for the running fixture.
int32_t TMDB_getComparableLeagueID(const TMCOMPETITION *comp);
// Shuffles a list with TOURN_random: 32 exchanges of two drawn entries.
void TMDB_shuffle(uint16_t *list, int32_t count);

// Save-block hooks.
void TMDB_saveInitFactors(TMCOMPETITION *comp);
void TMDB_savePostInitFactors(TMCOMPETITION *comp);
void TMDB_saveSeasonFactors();
void TMDB_loadSeasonFactors();
// Appends the last simulated result and, when extra time or penalties
// decided it, an extra-time record (nothing when skip is non-zero).
void TMDB_updateSaveFile(int32_t skip);
// Gives the fixtures of the stored extra-time records (newest first, by
// match number) their decided-by bits and penalty scores.
void TMDB_restoreOTEvents(TMCOMPETITION *comp);
void TMDB_resetResultNum();
int32_t TMDB_getNumResults();
// The next stored result in order; 0 when none is left.
int32_t TMDB_getResults(uint8_t *homeGoals, uint8_t *awayGoals);
// Rewinds the stored results for a replay.
void TMDB_prepareRestore();
void TMDB_saveCustomScript(const uint8_t *bytes, uint32_t size);
void TMDB_initTestBedSaveGame();
void TMDB_initPlayerFatigue();
