// Player statistics records (table 25, 48 bytes, keyed and sorted by a u32
// statistics key: team id in the high half, player id in the low half).
//
// Record: u16 player, u16 team; word at 4: injury 0-7, injury 2 9-12, year
// of the last appearance modulo 4 13-14, its day of the year 15-23, byte 7
// current value A; four slot blocks at 8 + 8s: yellow cards at +1, red
// cards +2, suspension +3 (7 sent off), appearances +4, u16 goals +6; word
// at 40: current-state flag 0, flags A 1, B 2, C 3, values D 4-11, E 12-19,
// F 20-21, G 22-23, byte 43 H; bytes 44-46 current values I, J, K.
#pragma once
#include <cstdint>

struct DBLIST;

enum {
    DBSTATS_BYTES = 48, DBSTATS_SLOTS = 4, DBSTATS_TOTALS = 4, DBSTATS_SENTOFF = 7, DBSTATS_MAXGOALS = 2047,
    DBSTATS_MAXCARDS = 15, DBSTATS_MAXINJURY = 100, DBSTATS_ENTRYBYTES = 38,
};

// The statistics of one slot, or with slot 4 the totals of the four.
// Word: appearances 0-7, injury 2 8-11, injury 13-20, year 21-22, day 23-31.
struct VZDBPLAYERSTATS {
    uint32_t key;
    uint16_t playerId;
    uint16_t teamId;
    uint16_t goals;
    uint8_t points;  // yellow cards + 2 x red cards
    uint8_t yellow;
    uint8_t red;
    uint8_t sentOff;  // suspension 7 (totals: the slots with it)
    uint8_t suspension;
    uint32_t word;
    uint8_t valueA;
    uint8_t current;
    uint8_t valueE, valueD, valueI, valueK, valueJ;
    uint8_t flagA, flagB;
    uint8_t valueF, valueG;
    uint8_t flagC;
    uint8_t valueH;
};

uint32_t VZDB_makePlayerStatID(uint32_t teamId, uint32_t playerId);
uint32_t VZDB_getPlayerIDFromSortID(uint32_t key);
uint32_t VZDB_getTeamIDFromSortID(uint32_t key);

// Binary search by the whole key; the index or -1.
int32_t VZDB_findRecordStats(const DBLIST *table, uint32_t key);
// Index of a new zero-filled record with key, placed by the whole key; -1
// for a read-only or full table or a key already held.
int32_t VZDB_insertPlayerStats(uint32_t key);
// The record's index, or -1 (out then holds the key and ids, current
// values A and H 100 and zeros).
int32_t VZDB_readPlayerStats(VZDBPLAYERSTATS *out, uint32_t teamId, uint32_t playerId, int32_t slot);
// Stores slot (0 to 3; 4 the shared values only) into record index, or with
// index -1 into a new record unless the statistics are empty; the values
// are first limited in stats.  1 if stored, else 0.
int32_t VZDB_writePlayerStats(VZDBPLAYERSTATS *stats, uint32_t teamId, uint32_t playerId, int32_t index,
                              int32_t slot);
// Clears the current state; deletes a record left empty.  1, 0 without one.
int32_t VZDB_erasePlayerCurrentStats(uint32_t teamId, uint32_t playerId);
int32_t VZDB_delPlayerStats(uint32_t key);
// Moves the player's record of the from-team, if any, to the to-team's key.
void VZDB_changePlayerStatsTeam(uint32_t playerId, uint32_t toTeamId, uint32_t fromTeamId);
// Empties the statistics table unless it is read-only.
void VZDB_clearAllStats();
// Deletes the records of team id 0.
void VZDB_delReservePlayersStats();
// A new season: records without a red card go; the others keep only their
// red cards.
void VZDB_carryForwardPlayerStats();
// Deletes the records of players the "sort player" list does not hold
// (the list is sorted by player id); the number deleted.
int32_t VZDB_prunePlayerStatsRecords();
// Fills the "sort player" list with every record's key, sorted by key 2
// (most goals first) or 3 (most disciplinary points first).
void VZDB_sortAllPlayerStats(int32_t key);
int32_t VZDB_getNumPlayerStats();
// Sort key value of statistics key entry (keys 2 and 3; slot 0 to 4).
int32_t VZDB_getStatsKeyValue(uint32_t entry, int32_t key, int32_t slot);
// Team sort keys: the sum over the team's players (refilling the "sort
// player" list) of their total goals (key 7) or disciplinary points (8).
int32_t VZDB_getTeamStatsKeyValue(uint32_t teamId, int32_t key);

// The compact save of the statistics of the "sort team" list's teams: u16
// block count (bits 0-8), per team u16 id, u16 entries, 38-byte entries.
int32_t VZDB_getPlayerStatsSaveSize();
// Bytes written rounded up to 4; 0 for a read-only table.  Sets undoMark.
int32_t VZDB_savePlayerStatsChanges(void *buffer);
// Replaces the table from a save of bytes bytes, keyed by each block's
// stored team id; bytes read rounded up to 4, 0 for a read-only table.
int32_t VZDB_loadPlayerStatsChanges(const void *buffer, int32_t bytes);
