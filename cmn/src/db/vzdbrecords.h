// Record lists over the database tables: key search with an insertion
// position, insertion and deletion in key order, customised records against
// their reset copies, backups, undo tables and saved copies of whole lists.
#pragma once
#include <cstdint>

#include "cmn/src/db/vzdb.h"

// The record's key as searched for key (kinds 0, 1, 2, 4, 5: the u16 at the
// record start; 6: the u32 entry; 7: the u32 statistics key, or only its
// player half when key's team half is 0).
uint32_t VZDB_recordKey(const DBLIST *table, int32_t index, uint32_t key);
// Custom kind of record index: groups and teams their 2-bit kind (0 file,
// 1 edited, 2 created), players 1 when edited; 0 for other tables.
int32_t VZDB_customKind(const DBLIST *table, int32_t index);

// The database's binary search over count positions: order(mid) compares
// position mid with the searched value (negative: mid sorts before it, 0:
// equal, positive: after it).  The window narrows until it is one record,
// or, at its ends, until min(count / 2, 20) steps are taken.  Returns the
// position found or -1; *insertPos (when given) receives the position the
// value would take (0 when not found within count steps).
template <typename Order>
int32_t VZDB_binarySearch(int32_t count, Order order, int32_t *insertPos) {
    if (insertPos) *insertPos = 0;
    if (count <= 0) return -1;
    int32_t hi = count - 1, lo = 0, mid = hi >> 1, steps = 0, stepLimit = count / 2 < 20 ? count / 2 : 20;
    for (;;) {
        int32_t c = order(mid);
        if (c == 0) return mid;
        if ((mid == hi || mid == lo) && (hi == lo || steps >= stepLimit)) {
            if (insertPos) *insertPos = c < 0 ? mid + 1 : mid;
            return -1;
        }
        if (c > 0) {
            hi = mid;
            mid = static_cast<int32_t>(static_cast<uint32_t>(hi + lo) >> 1);  // both ends are not negative
        } else {
            lo = mid;
            mid = static_cast<int32_t>(static_cast<uint32_t>(hi + lo + 1) >> 1);
        }
        if (++steps >= count) return -1;
    }
}

// Index of the record with key, or -1; insertPos (when given) receives the
// position at which the key would be inserted.
int32_t VZDB_findRecordNext(const DBLIST *table, uint32_t key, int32_t *insertPos);
// Index of a new zero-filled record (kinds 4 and 12 always insert; kind 12
// at position key; others return an existing key's index); -1 for a
// read-only or full table or a position outside 0..count.
int32_t VZDB_addRecord(DBLIST *table, uint32_t key);
// 1 if a record was removed (kind 4: the player's record from team other;
// kind 12: the record at position key).
int32_t VZDB_delRecord(DBLIST *table, uint32_t key, int32_t other);
int32_t VZDB_createRecordBackup(int32_t unused, DBLIST *table, uint32_t key, int32_t other);
int32_t VZDB_eraseRecordBackup(DBLIST *table, uint32_t key);
void VZDB_resetAllCustomizedRecords(DBLIST *table, const DBLIST *resetTable);
// Restores an edited record from resetTable or deletes a created one, then
// lowers the custom count; 1, or 0 for an absent key or a record that is
// not customised.
int32_t VZDB_removeCustomizedRecord(DBLIST *table, const DBLIST *resetTable, uint32_t key, int32_t *indexOut,
                                    int32_t *resetIndexOut);
// Inserts the zero-filled record of a user-created group, team or player
// with its id in the key: id asked, which must be free, or with 0 the first
// id from first on that the table does not hold (the end of the run of
// consecutive ids from first).  Its index and *id, or -1.
int32_t VZDB_addCreatedRecord(DBLIST *table, uint32_t asked, uint32_t first, uint32_t *id);
void VZDB_copyNode(const DBLIST *from, int32_t fromIndex, DBLIST *to, int32_t toIndex);
void VZDB_increaseCustomCount(DBLIST *table);
int32_t VZDB_decreaseCustomCount(DBLIST *table);
int32_t VZDB_getNumNodesFree(const DBLIST *table);

void VZDB_undoChanges(DBLIST *table);
void VZDB_clearUndo(DBLIST *table);
void VZDB_clearListNodes(DBLIST *table);
void VZDB_clearListSavedAndUndo(DBLIST *table);

// A "list" block: a copy of the descriptor and the records; null when the
// allocation fails.  VZDB_restoreList puts it back and frees it; 1, or 0
// for a null block.
void *VZDB_saveList(const DBLIST *table);
int32_t VZDB_restoreList(void *block, DBLIST *table);
