// Record lists; see vzdbrecords.h.
#include "cmn/src/db/vzdbrecords.h"

#include <algorithm>
#include <cstring>

#include "cmn/src/db/vzdbtransfer.h"
#include "core/lebytes.h"
#include "core/mem.h"

namespace {

// Keeps fixed-size records packed without gaps in blocks of fixed capacity, ordered by the key at
// the start of each record, except for links, which go by position. Adding finds the place by
// binary search and moves the later records up, removing moves them down, and the optional flag
// bytes move along; an index or pointer to a later record is stale after either. Other functions
// copy records back from reset or undo tables, or save a whole table in one block and restore it.
// Adding and deleting leave the custom count to the caller.
uint8_t *recordAt(const DBLIST *table, int32_t index) { return table->data + index * table->recordSize; }

// The kinds whose records are ordered by a leading key. Links are missing here, so a search among
// them finds nothing.
bool searchable(int32_t kind) {
    return kind == DBK_GROUP || kind == DBK_TEAM || kind == DBK_PLAYER || kind == DBK_TRANSFER ||
           kind == DBK_MANAGE || kind == DBK_SORT || kind == DBK_STATS;
}

// Also covers a null table and one without a data block.
bool writable(const DBLIST *table) { return table && !(table->flags & DBF_READONLY) && table->data; }

void removeAt(DBLIST *table, int32_t index) {
    // With 10 records and index 7, two records move down.
    int32_t size = table->recordSize, after = table->count - index - 1;
    std::memmove(recordAt(table, index), recordAt(table, index + 1), static_cast<size_t>(after) * size);
    if (table->recordFlags) std::memmove(table->recordFlags + index, table->recordFlags + index + 1, after);
    table->count--;
}

// Whether the table's records are keyed by a 32-bit word for a search of
// key: sorted tables always, statistics tables for a key past 16 bits.
bool wideKey(const DBLIST *table, uint32_t key) {
    // A statistics key of 0x51234 is compared with the whole first word, while 0x1234 is compared
    // with its low half only.
    return table->kind == DBK_SORT || (table->kind == DBK_STATS && (key >> 16) != 0);
}

}  // namespace

// The searched key is passed along because it decides how much of the record's key is returned.
uint32_t VZDB_recordKey(const DBLIST *table, int32_t index, uint32_t key) {
    const uint8_t *r = recordAt(table, index);
    return wideKey(table, key) ? LE_read32(r) : LE_read16(r);
}

int32_t VZDB_customKind(const DBLIST *table, int32_t index) {
    const uint8_t *r = recordAt(table, index);
    switch (table->kind) {
    case DBK_GROUP: return static_cast<int32_t>(LE_read32(r + 4) >> 2 & 3);
    case DBK_TEAM: return static_cast<int32_t>(LE_read32(r + 56) >> 15 & 3);
    // The edited bit of a player, so the result is 0 or 1. A created player is not recognised by
    // his id here.
    case DBK_PLAYER: return static_cast<int32_t>(LE_read32(r + 4) >> 25 & 1);
    default: return 0;
    }
}

int32_t VZDB_findRecordNext(const DBLIST *table, uint32_t key, int32_t *insertPos) {
    // Gives the caller a defined position even when the table cannot be searched.
    if (insertPos) *insertPos = 0;
    if (!searchable(table->kind) || !table->data) return -1;
    // VZDB_recordKey's choice of key width, made once for the search.
    const bool wide = wideKey(table, key);
    const uint8_t *data = table->data;
    const int32_t size = table->recordSize;
    return VZDB_binarySearch(
        table->count,
        [&](int32_t mid) {
            const uint8_t *r = data + mid * size;
            const uint32_t k = wide ? LE_read32(r) : LE_read16(r);
            // Negative when the record lies before the key, positive when it lies after.
            return k < key ? -1 : k > key ? 1 : 0;
        },
        insertPos);
}

int32_t VZDB_addRecord(DBLIST *table, uint32_t key) {
    if (!writable(table) || table->count >= table->capacity) return -1;
    int32_t position;
    if (table->kind == DBK_LINK) {
        // A link may go in front of an existing one or directly behind the last; a position
        // further on would leave a gap.
        if (key > static_cast<uint32_t>(table->count)) return -1;
        position = static_cast<int32_t>(key);
    } else {
        int32_t found = VZDB_findRecordNext(table, key, &position);
        if (found >= 0) {
            // A key that is already there returns its index and adds nothing, so the caller cannot
            // tell old from new. Transfers may repeat a key; the new one goes in front of the one
            // found.
            if (table->kind != DBK_TRANSFER) return found;
            position = found;
        }
    }
    int32_t size = table->recordSize, after = table->count - position;
    std::memmove(recordAt(table, position + 1), recordAt(table, position), static_cast<size_t>(after) * size);
    // The new record is all 0, its key included. The caller must store the key before the next
    // search, or the order is broken.
    std::memset(recordAt(table, position), 0, static_cast<size_t>(size));
    if (table->recordFlags) {
        std::memmove(table->recordFlags + position + 1, table->recordFlags + position, after);
        table->recordFlags[position] = 0;
    }
    table->count++;
    return position;
}

int32_t VZDB_delRecord(DBLIST *table, uint32_t key, int32_t other) {
    if (!writable(table) || table->count <= 0) return 0;
    // Transfers can share a key, so "other" helps to choose among them; for links the key is the
    // position.
    int32_t index;
    if (table->kind == DBK_TRANSFER)
        index = VZDB_findRecordTransfer(table, key, 1, 0, other);
    else if (table->kind == DBK_LINK)
        index = key < static_cast<uint32_t>(table->count) ? static_cast<int32_t>(key) : -1;
    else
        index = VZDB_findRecordNext(table, key, nullptr);
    if (index < 0) return 0;
    removeAt(table, index);
    return 1;
}

// Returns the index of the existing record or of a new, zeroed one, and -1 when there is no room.
int32_t VZDB_createRecordBackup(int32_t, DBLIST *table, uint32_t key, int32_t other) {
    int32_t index = table->kind == DBK_TRANSFER ? VZDB_findRecordTransfer(table, key, 1, 0, other)
                                                : VZDB_findRecordNext(table, key, nullptr);
    if (index >= 0) return index;
    return VZDB_addRecord(table, key);
}

int32_t VZDB_eraseRecordBackup(DBLIST *table, uint32_t key) {
    if (VZDB_findRecordNext(table, key, nullptr) < 0) return 0;
    return VZDB_delRecord(table, key, 0);
}

void VZDB_resetAllCustomizedRecords(DBLIST *table, const DBLIST *resetTable) {
    if (!writable(table)) return;
    for (int32_t i = 0; i < table->count; i++) {
        // Only kind 1 records are put back from the reset table; the others stay as they are.
        if (VZDB_customKind(table, i) != 1) continue;
        int32_t j = VZDB_findRecordNext(resetTable, LE_read16(recordAt(table, i)), nullptr);
        if (j >= 0) VZDB_copyNode(resetTable, j, table, i);
        table->customCount--;
    }
}

int32_t VZDB_removeCustomizedRecord(DBLIST *table, const DBLIST *resetTable, uint32_t key, int32_t *indexOut,
                                    int32_t *resetIndexOut) {
    // Set first, so that the caller sees -1 after each early return.
    if (indexOut) *indexOut = -1;
    if (resetIndexOut) *resetIndexOut = -1;
    if (!writable(table)) return 0;
    int32_t index = VZDB_findRecordNext(table, key, nullptr);
    if (index < 0) return 0;
    int32_t kind = VZDB_customKind(table, index);
    if (kind == 1) {
        int32_t j = VZDB_findRecordNext(resetTable, key, nullptr);
        // Without a reset record nothing is changed, the custom count included.
        if (j < 0) return 0;
        if (indexOut) *indexOut = index;
        // Overwrites the whole record, so its custom bits also come from the reset table.
        VZDB_copyNode(resetTable, j, table, index);
        if (resetIndexOut) *resetIndexOut = j;
    } else if (kind == 2 && table->kind != DBK_PLAYER) {
        // The record is gone afterwards; the index reported is then that of the record that
        // followed it, if there was one.
        removeAt(table, index);
        if (indexOut) *indexOut = index;
    } else {
        return 0;  // not a customised record: the custom count stays right
    }
    table->customCount--;
    return 1;
}

void VZDB_copyNode(const DBLIST *from, int32_t fromIndex, DBLIST *to, int32_t toIndex) {
    // The size is taken from the source, so both tables need records of the same size.
    std::memcpy(recordAt(to, toIndex), recordAt(from, fromIndex), static_cast<size_t>(from->recordSize));
}

void VZDB_increaseCustomCount(DBLIST *table) { table->customCount++; }
int32_t VZDB_decreaseCustomCount(DBLIST *table) { return --table->customCount; }
int32_t VZDB_getNumNodesFree(const DBLIST *table) { return table->capacity - table->count; }

void VZDB_undoChanges(DBLIST *table) {
    if (!writable(table) || !table->undoTable) return;
    const DBLIST *undo = table->undoTable;
    // The undo table may hold more records than fit here; only as many as the capacity allows are
    // copied.
    int32_t count = std::min(undo->count, table->capacity);
    if (count > 0) std::memcpy(table->data, undo->data, static_cast<size_t>(count) * table->recordSize);
    table->count = count;
}

void VZDB_clearUndo(DBLIST *table) {
    if (table->flags & DBF_READONLY) return;
    // Remembers the present count as the mark, where VZDB_clearListSavedAndUndo sets it to 0.
    table->undoMark = table->count;
    if (table->undoTable) VZDB_clearListNodes(table->undoTable);
}

void VZDB_clearListNodes(DBLIST *table) {
    // Follows the chain of undo tables up to the first read-only one. Only counts are reset; the
    // record bytes stay.
    for (DBLIST *t = table; t && !(t->flags & DBF_READONLY); t = t->undoTable) {
        t->count = 0;
        t->undoMark = 0;
    }
}

void VZDB_clearListSavedAndUndo(DBLIST *table) {
    if (table->flags & DBF_READONLY) return;
    table->undoMark = 0;
    if (table->undoTable) VZDB_clearListNodes(table->undoTable);
}

// Makes one block of the DBLIST followed by its records: 10 records of 24 bytes add 240 bytes. The
// caller owns it until VZDB_restoreList frees it.
void *VZDB_saveList(const DBLIST *table) {
    size_t records = static_cast<size_t>(table->count) * table->recordSize;
    uint8_t *block = static_cast<uint8_t *>(MEM_alloc("list", static_cast<int32_t>(sizeof(DBLIST) + records), 0));
    if (!block) return nullptr;
    std::memcpy(block, table, sizeof(DBLIST));
    if (records) std::memcpy(block + sizeof(DBLIST), table->data, records);
    return block;
}

int32_t VZDB_restoreList(void *block, DBLIST *table) {
    if (!block) return 0;
    const DBLIST *saved = static_cast<const DBLIST *>(block);
    // Only the count is taken from the saved DBLIST; the table keeps its own pointers and
    // capacity, which limits what comes back.
    table->count = std::min(saved->count, table->capacity);
    if (table->count > 0)
        std::memcpy(table->data, static_cast<uint8_t *>(block) + sizeof(DBLIST),
                    static_cast<size_t>(table->count) * table->recordSize);
    // The block is used up by the restore and must not be passed again.
    MEM_free(block);
    return 1;
}

int32_t VZDB_addCreatedRecord(DBLIST *table, uint32_t asked, uint32_t first, uint32_t *id) {
    uint32_t v = asked & 0xFFFF;
    // Tries ids upward from first: with 65000 and 65001 taken, the result is 65002.
    if (v == 0)
        for (v = first; v <= 0xFFFF && VZDB_findRecordNext(table, v, nullptr) >= 0; v++) {
        }
    // Refuses when the run is used up, which leaves v at 0x10000, and when an id that was asked
    // for is taken. VZDB_addRecord would return the existing record instead.
    if (v > 0xFFFF || VZDB_findRecordNext(table, v, nullptr) >= 0) return -1;
    int32_t i = VZDB_addRecord(table, v);
    if (i < 0) return -1;
    uint8_t *r = table->data + i * table->recordSize;
    // Stores the key low byte first, as the search reads it: 65000 is 0xFDE8, so E8 and then FD.
    r[0] = static_cast<uint8_t>(v);
    r[1] = static_cast<uint8_t>(v >> 8);
    *id = v;
    return i;
}
