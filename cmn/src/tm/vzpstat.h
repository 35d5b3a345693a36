// Player season statistics of the competition engine: the appearance and
// non-appearance of a player, the random statistics of a simulated fixture,
// and a team's rank and forfeit state.
//
// The statistics record of a competition slot is read from and written back
// to the database each time.  The competition's view of it: the history word
// (appearances 0-7, injury type 8-12, fixtures still out injured 13-20, year
// of the last game modulo 4 21-22, its day of the year 23-31), condition =
// current value A, suspended = the slot's suspension byte, closed = the
// current-state flag (the record holds a match in progress).
#pragma once
#include <cstdint>

// The rank byte of the team's database record, 1 for a team the database
// does not hold.
int32_t VZPSTAT_getTeamRanking(uint32_t teamId);
// The same rank; forfeit (when given) is 1 when the team's line-up lists
// fewer than 11 players, 0 for a team the database does not hold.
int32_t VZPSTAT_getTeamRankingAndForfitStatus(uint32_t teamId, int32_t *forfeit);

// The day of the year as the last-game field stores it (9 bits): day plus
// the first month-many month lengths, February 29 days when year % 4 is 0.
// Months above 11 count as 11.
int32_t VZPSTAT_dayOfYear(int32_t year, int32_t month, int32_t day);
// Counts an appearance; 1 when the record was updated, 0 when it is closed
// or the appearance only cleared a suspension.
int32_t VZPSTAT_updatePlayer(uint32_t playerId, uint32_t teamId, int32_t goals, int32_t yellowCards,
                             int32_t redCards, int32_t injuryFixtures, int32_t injuryType, int32_t year,
                             int32_t month, int32_t day, int32_t condition, int32_t slot);
// A squad player who did not appear: a suspension is served, else an injury
// counts down.  1 when a suspension was served; 0 otherwise or without a
// record.
int32_t VZPSTAT_resolvePlayer(uint32_t playerId, uint32_t teamId, int32_t condition, int32_t slot);
// The statistics of both teams of the last simulated fixture (256 draws).
void VZPSTAT_updatePlayerStats(int32_t simulated, int32_t slot);
// Both teams of a forfeited fixture: every listed player did not appear.
void VZPSTAT_updateForfietStats();

// Constant in this build.
int32_t VZPSTAT_isTeamDirty(uint32_t teamId);
void VZPSTAT_setTeamDirty(uint32_t teamId);
void VZPSTAT_initPlayerFatigue();
int32_t VZPSTAT_getPlayerFatigue(uint32_t playerId);
int32_t VZPSTAT_setPlayerFatigue(uint32_t playerId, int32_t fatigue);

// The teams whose season statistics the save block keeps: the database's
// "sort team" list emptied and filled with the running competition's teams
// (VZPSTAT_addTeamsFromCompetition appends them without emptying it).
void VZPSTAT_listDirtyTeamsOfCup();
void VZPSTAT_listTeamsOfCompetition();
void VZPSTAT_addTeamsFromCompetition();
