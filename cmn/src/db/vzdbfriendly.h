// Temporary copies of two teams for a friendly, a raw table copy and the
// conversion between 4-bit player attributes and 35-99 ratings.
#pragma once
#include <cstdint>

#include "cmn/src/db/vzdb.h"

enum { DBFRIENDLY_HOME = 6001, DBFRIENDLY_AWAY = 6002 };

// Makes created copies 6001 and 6002 of the two teams (record, unpacked
// fields, squad in line-up order, name record) and writes their ids to the
// outputs; 1, or 0 when a team is absent or a copy cannot be made (the
// copies already made stay until removed).
int32_t VZDB_fudgeFriendlyTeams(uint32_t homeId, uint32_t awayId, uint32_t *homeOut, uint32_t *awayOut);
// Drops the line-up records of the two copies and deletes them.
void VZDB_removeFudgedFriendlyTeams(uint32_t homeId, uint32_t awayId);
// Copies bytes of records into the table's block and takes capacity,
// customCount, count, baseCount and dataSize from source; 1, or 0 (nothing
// copied) when the bytes do not fit the table's block.
int32_t VZDB_copyRawTable(DBLIST *table, const DBLIST *source, const void *records, int32_t bytes);

// 4-bit attribute to rating: (64 a + 4) / 9 + 35, at most 99.
uint32_t VZDB_convertPlayerAttrib(uint32_t attribute);
// Rating to attribute: ((r - 35) x 9 + 32) / 64 in unsigned arithmetic, at
// most 9.
uint32_t VZDB_revertPlayerAttrib(uint32_t rating);
