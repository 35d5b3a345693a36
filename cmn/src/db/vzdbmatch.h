// Match mode: before a match the database keeps only the two match teams,
// the custom teams, their players and the custom players, in small blocks,
// and frees its full team, player, transfer and name tables; after the match
// it binds its files again and puts the user's changes back.
//
// During a match DBLists holds the reduced tables 1, 2, 3, 21, 22, 23 and 24
// and ingameDBLists the descriptors of the full ones (whose blocks are
// freed): the reduced team table holds the sorted match and custom teams
// and the placeholder team 6001 (named like the last team before it) last,
// the player tables one record and one first and second name per player,
// the transfers with their team references turned into reduced team
// indexes (teams outside the match: the placeholder's index).  Reads of
// other teams and players fail as for an id the database does not hold.
#pragma once
#include <cstdint>

#include "cmn/src/db/vzdb.h"

enum { DBMATCH_PLACEHOLDERTEAM = 6001 };

// The change blocks saved at match entry, by table index; null outside a
// match.
extern void *VZDB_ingame_mem_save[DB_TABLES];

// Switches to match mode for the teams set with VZDB_setIngameTeams; only
// in front-end mode.  A database that was never bound only changes mode.
// A block that cannot be had is fatal (the database stays as it was).
void VZDB_setDatabaseBackEnd();
// Switches back: frees the reduced tables, binds "vzdb.dbi" and the string
// file of the active options' text language again and applies the saved
// changes; only in match mode.  A file or block that cannot be had is
// fatal.
void VZDB_setDatabaseFrontEnd();
// 1 between the two switches.
int32_t VZDB_isMatchMode();
