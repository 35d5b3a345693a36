// Transfer records (8 bytes): u16 player id, u16 flags (bit 0 free), u16
// from-team index (the team the player left at his first move), u16 to-team
// index (where he is now); 32767 names no team.  Sorted by player id, one
// record per team a player first left.  Teams are named by their index in
// the team table; team id 0 is no team.
#pragma once
#include <cstdint>

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbmanage.h"

enum { DB_NOTEAM = 32767, DBTRANSFER_BYTES = 8, DBTRANSFER_FREE = 0x1 };

// Result codes of VZDB_transferErrorQuery.
enum {
    DBT_ALLOWED = 0, DBT_REFUSED = 1, DBT_SELLERSHORT = 2, DBT_BUYERFULL = 3, DBT_NOMONEY = 4,
    DBT_MINSQUAD = 17, DBT_MAXSQUAD = 40,
};

// Index of the player's record whose from-team (byFrom 1) or else to-team
// equals teamIndex, or -1.
int32_t VZDB_findRecordTransfer(const DBLIST *table, uint32_t playerId, int32_t byFrom, int32_t byTo,
                                int32_t teamIndex);

// Whether the player may move from one team to another (id 0: no team).
int32_t VZDB_transferErrorQuery(uint32_t playerId, uint32_t fromTeamId, uint32_t toTeamId, int32_t free);
// Records an allowed transfer and moves the player's statistics; 1, or 0
// when the query refuses it.
int32_t VZDB_transferPlayer(uint32_t playerId, uint32_t fromTeamId, uint32_t toTeamId, int32_t free);
// Builds the record of a move into record (8 bytes): 2 when the player
// returns to the team he first left, 0 when the move continues his record
// into the from-team, 1 for a new move.
int32_t VZDB_transferFillRecord(uint32_t playerId, uint32_t fromTeamId, uint32_t toTeamId, int32_t free,
                                uint8_t *record);
// The player's record leaving, respectively joining, the team; null if none.
uint8_t *VZDB_getTransferFrom(uint32_t playerId, uint32_t teamId);
uint8_t *VZDB_getTransferTo(uint32_t playerId, uint32_t teamId);
// Lists the players who joined and left the team, at most max of each
// (both arrays cleared over max entries); joined minus left.
int32_t VZDB_fillTransfers(uint32_t teamId, uint16_t *inIds, uint16_t *outIds, int32_t *inCount, int32_t *outCount,
                           int32_t max);
// Values of the players the team sold minus those it bought, free moves
// excluded.
int32_t VZDB_getTeamBankrollAdjustment(uint32_t teamId);
// Deletes every record naming the team; the number deleted.
int32_t VZDB_clearTeamTransferRecords(uint32_t teamId);
// The team record at index leaves the table: records naming it go and
// larger team indexes move down by one.
void VZDB_dropTransferTeamIndex(int32_t index);
int32_t VZDB_getNumTransfersByTeam(uint32_t teamId);
// Records with both teams, respectively with either one none.
int32_t VZDB_getNumTransfersLeague();
int32_t VZDB_getNumTransfersNational();
// Index of the player among count line-up list entries, or -1.
int32_t VZDB_findPlayerOnTeamList(uint32_t playerId, int32_t count, const VZDBLISTENTRY *list);
