// Season set-up: the random seeds of a mode, team mixing and spreading by
// country, and the season, tournament and bonus set-up of a mode start.
#pragma once
#include <cstdint>

// The six competition seeds of a new mode, from the core generator seeded
// with the processor's cycle counter.
void TMSEASON_setRandomSeeds();
// Mixes a list in place: with the core generator / with TOURN_random.
void TMSEASON_mixTeams(uint16_t *list, int32_t count);
void TMSEASON_mixTeamsRSeed(uint16_t *list, int32_t count);
// Spreads the teams of one country over the groups of groupSize entries of
// a list of count entries (TOURN_random draws).
void _sortListByCountry(uint16_t *list, int32_t count, int32_t groupSize);

void TMSEASON_init();
void TMSEASON_tournamentInit();
void TMSEASON_bonusInit();
void TMSEASON_initUserTeamStatus();
// Seeds a new year's groups from the lists the year end left (restoring 1
// keeps the year).
void TMSEASON_seedTeams(int32_t restoring);
// The year end of a domestic league season.
void TMSEASON_prepareNextSeason();
