// Transfer records (8 bytes): u16 player id, u16 flags, u16 from-team index,
// u16 to-team index (32767: none), sorted by player id.
#pragma once
#include <cstdint>

#include "cmn/src/db/vzdb.h"

enum { DB_NOTEAM = 32767 };

// Index of the player's record whose from-team (byFrom 1) or else to-team
// equals teamIndex, or -1.
int32_t VZDB_findRecordTransfer(const DBLIST *table, uint32_t playerId, int32_t byFrom, int32_t byTo,
                                int32_t teamIndex);
