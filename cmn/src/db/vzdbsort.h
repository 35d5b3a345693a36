// Sort lists (tables 9 to 11: u32 group ids, team ids or statistics keys),
// their keys and quicksorts, and the searches of teams and players by name.
#pragma once
#include <cstdint>

#include "cmn/src/db/vzdb.h"

// Sort letters of character codes 0 to 256: capitals for lower-case and
// accented Latin letters, the identity otherwise.
extern const uint16_t letter2Sort[257];

// Appends an entry; 1, or 0 when the list is full.
int32_t VZDB_addToSortList(DBLIST *list, uint32_t entry);
// Key 0 sorts by name, any other by value, ascending.
void VZDB_sortList(DBLIST *list, int32_t key, int32_t arg);
// The signed value of an entry for key, by the kind of target (the list's
// sort target); 0 for a key the kind does not have or an absent record.
int32_t VZDB_getKeyValue(const DBLIST *target, uint32_t entry, int32_t key, int32_t arg);
// The name an entry sorts by: player second name, team long name, group
// name; null when absent.
const uint16_t *VZDB_getKeyString(const DBLIST *target, uint32_t entry);
// VZDB_strcmp with the first unit of each string replaced by its sort letter.
int32_t VZDB_sortStrcmp(const uint16_t *a, const uint16_t *b);
void VZDB_qsortValue(DBLIST *list, int32_t lo, int32_t hi, int32_t key, int32_t arg);
void VZDB_qsortString(DBLIST *list, int32_t lo, int32_t hi);
void VZDB_qsortPlayerNames(uint32_t *indexes, int32_t lo, int32_t hi);
// Sorts signed 16-bit keys ascending, moving the table's u32 entries along.
void VZDB_qsortQuick(DBLIST *table, int16_t *keys, int32_t lo, int32_t hi);

// The first team index whose own name record's long name equals name, or -1.
int32_t VZDB_findRecordTeamName(const uint16_t *name);
// Binary search of player indexes ordered by second name (sort letters
// applied); the entry found, or -1.
int32_t VZDB_findRecordPlayerName(const uint16_t *name, const uint32_t *indexes);
