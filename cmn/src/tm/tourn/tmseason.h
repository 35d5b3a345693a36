// Season set-up and year end: the random seeds of a mode, team mixing and
// spreading by country, the continental fillers, the season, tournament and
// bonus set-up of a mode start, the seeding of a new year and the year end
// of a domestic league season with its winners and history flags.
#pragma once
#include <cstdint>

// The per-mode rules of a domestic league season.
struct TMSEASONRULE {
    uint16_t eccTeams[4];  // default first continental cup teams, 0 unused
    uint16_t efaTeams[3];  // default second continental cup teams
    int8_t relegated;
    uint8_t eccPlaces[8];  // 1 for each qualifying table position
    uint8_t efaPlaces[8];
};
// The rules row of a season mode (3 to 19), null for other modes.
const TMSEASONRULE *TMSEASON_rules(int32_t mode);
// The filler database row of each country, 0 for none.
extern const uint16_t _euroFillerDBGroupIDs[15];

// The six competition seeds of a new mode, from the core generator seeded
// with the seed source (the processor's cycle counter unless a test set one).
void TMSEASON_setRandomSeeds();
void TMSEASON_setSeedSource(uint32_t (*source)());
// Mixes a list in place: with the core generator / with TOURN_random.
void TMSEASON_mixTeams(uint16_t *list, int32_t count);
void TMSEASON_mixTeamsRSeed(uint16_t *list, int32_t count);
// Spreads the teams of one country over the groups of groupSize entries of
// a list of count entries (TOURN_random draws).  The list must hold at
// least eight groups (count >= 8 * groupSize, at most 96 entries); else the
// call is reported and the list left as it is.
void _sortListByCountry(uint16_t *list, int32_t count, int32_t groupSize);
// 1 when team is 0 or stands among the first 32 entries of list, else 0.
int32_t _checkForDup32(const uint16_t *list, uint32_t team);
// Completes a 32-entry list whose first n entries are set with continental
// fillers, never of the first entry's country; the number of entries set.
int32_t TMSEASON_fillerDraw(uint16_t *list, int32_t n);
// Refills every country's continental fillers from its filler row.
void TMSEASON_refillEuroFillerTeams();

void TMSEASON_init();
void TMSEASON_tournamentInit();
void TMSEASON_bonusInit();
void TMSEASON_initUserTeamStatus();
// Seeds a new year's groups from the lists the year end left (restoring 1
// keeps the year).
void TMSEASON_seedTeams(int32_t restoring);
void TMSEASON_reinitEuroFillerTeams();
// The second continental cup of a later year: its draw from the qualifiers,
// the 8 teams dropped from the first cup's groups and fillers; its groups.
void TMSEASON_getEfaMidSeasonTeamList(const uint16_t *teams);
void TMSEASON_seedEfaMidSeasonTeams();
int32_t TMSEASON_getMode();

// The year end of a domestic league season.
void TMSEASON_prepareNextSeason();
void _setEndOfSeasonAudio(uint16_t champion, uint16_t cupWinner, uint16_t eccWinner, uint16_t efaWinner);
// History words of the season team list: 1 / the word; -1 for team 0, an
// empty list or a team not listed.
int32_t TMSEASON_setAudioFlag(uint32_t team, uint32_t bits);
int32_t TMSEASON_getAudioFlag(uint32_t team);
// The winner of a finished group (state 2 or 4), else 0; of the whole mode.
uint32_t TMSEASON_getWinningTeamID(int32_t groupId);
uint32_t TMSEASON_findWinningTeamID();
// Copies of the season fields; the number of entries.
int32_t TMSEASON_getRelegatedTeamIDs(uint16_t *out);
int32_t TMSEASON_getPromotedTeamIDs(uint16_t *out);
int32_t TMSEASON_getEccQualifiersTeamIDs(uint16_t *out);
int32_t TMSEASON_getEfaQualifiersTeamIDs(uint16_t *out);
int32_t TMSEASON_getDiv2TeamIDs(uint16_t *out);
int32_t TMSEASON_getEccTeamIDs(uint16_t *out);
int32_t TMSEASON_getEfaTeamIDs(uint16_t *out);
int32_t TMSEASON_getEccQRules(uint8_t *out);
int32_t TMSEASON_getEfaQRules(uint8_t *out);
// 0 champion, 1 cup winner, 2 and 3 the continental winners, 4 the cup
// runner-up; else 0.
uint32_t TMSEASON_getWinner(int32_t k);
