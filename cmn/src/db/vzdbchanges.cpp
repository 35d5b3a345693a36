// Change blocks; see vzdbchanges.h.
#include "cmn/src/db/vzdbchanges.h"

#include <cstring>

#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbstrings.h"
#include "cmn/src/db/vzlist.h"
#include "core/lebytes.h"
#include "core/mem.h"

namespace {

enum { BITMAP_BYTES = 2500, LINKENTRY = 8 };

bool customLink(const DBLIST *table, int32_t i) { return LE_read16(table->data + i * DB_LINKBYTES) & DBLINK_CUSTOM; }

int32_t tableIndex(const DBLIST *table) {
    for (int32_t i = 0; i < DB_TABLES; i++)
        if (table == &DBLists[i]) return i;
    return 0;
}

void mark(uint8_t *bitmap, int32_t i) {
    if (bitmap) bitmap[i >> 3] = static_cast<uint8_t>(bitmap[i >> 3] | 1 << (i & 7));
}

bool marked(const uint8_t *bitmap, int32_t i) { return bitmap[i >> 3] >> (i & 7) & 1; }

}  // namespace

int32_t VZDB_setSaveBits(DBLIST *table, int32_t, uint8_t *bitmap, int32_t *bytes) {
    *bytes = 0;
    if (!table->data) return 0;
    if (table->kind == DBK_STRINGS) {
        *bytes = VZLIST_QuickSaveChanges(table->data, table->customCount, nullptr, 0);
        return 1;
    }
    if (table->kind != DBK_LINK || table->count <= 0) return 0;
    int32_t n = 0;
    for (int32_t i = 0; i < table->count && i < BITMAP_BYTES * 8 && n < table->customCount; i++)
        if (customLink(table, i)) {
            mark(bitmap, i);
            n++;
        }
    *bytes = n * table->savedRecordSize;
    return n;
}

int32_t VZDB_encodeSelectedRecords(DBLIST *table, uint8_t *destination, const uint8_t *bitmap) {
    if (table->kind == DBK_STRINGS) return VZLIST_QuickSaveChanges(table->data, table->customCount, destination, 1);
    if (!bitmap || table->kind != DBK_LINK) return 0;
    int32_t size = 0;
    for (int32_t i = 0; i < table->count && i < BITMAP_BYTES * 8; i++) {
        if (!marked(bitmap, i)) continue;
        destination[size] = static_cast<uint8_t>(i);
        destination[size + 1] = static_cast<uint8_t>(i >> 8);
        std::memcpy(destination + size + 2, table->data + i * DB_LINKBYTES, DB_LINKBYTES);
        size += LINKENTRY;
    }
    return size;
}

int32_t VZDB_saveChanges(DBLIST *table, void *buffer, int32_t flags) {
    if (table->flags & DBF_READONLY) return 0;
    VZDB_clearUndo(table);
    uint8_t bitmap[BITMAP_BYTES] = {};
    int32_t bytes;
    int32_t count = VZDB_setSaveBits(table, flags, bitmap, &bytes);
    uint8_t *out = static_cast<uint8_t *>(buffer);
    LE_write32(out, static_cast<uint32_t>(count & 0xFFFFFF) | static_cast<uint32_t>(tableIndex(table)) << 24);
    std::memcpy(out + 4, DBLists[DB_GROUP].stamp, 8);
    if (count == 0 || bytes == 0) return DBCHANGE_HEADER;
    int32_t body = VZDB_encodeSelectedRecords(table, out + DBCHANGE_HEADER, bitmap);
    return DBCHANGE_HEADER + (body & ~3) + 4;
}

int32_t VZDB_loadChanges(DBLIST *table, const void *block, int32_t bytes) {
    if ((table->flags & DBF_READONLY) || !block || bytes < DBCHANGE_HEADER || !table->data) return 0;
    const uint8_t *in = static_cast<const uint8_t *>(block);
    int32_t count = static_cast<int32_t>(LE_read32(in) & 0xFFFFFF);
    const uint8_t *body = in + DBCHANGE_HEADER;
    int32_t left = bytes - DBCHANGE_HEADER;
    if (table->kind == DBK_STRINGS && count > 0) {
        int32_t before = static_cast<int32_t>(VZLIST_word(table->data, 0));
        if (left < 4 || (VZLIST_QuickLoadChanges(table->data, body, left) == 0 && LE_read32(body) != 0)) return 0;
        // Strings that did not fit were dropped: count what the list holds.
        int32_t added = static_cast<int32_t>(VZLIST_word(table->data, 0)) - before;
        table->count += added;
        table->customCount += added;
    } else if (table->kind == DBK_LINK) {
        if (static_cast<int64_t>(count) * LINKENTRY > left) return 0;
        for (int32_t e = 0; e < count; e++) {
            const uint8_t *entry = body + e * LINKENTRY;
            int32_t index = static_cast<int32_t>(LE_read16(entry));
            if (index >= table->capacity) continue;  // outside the table: skipped
            std::memcpy(table->data + index * DB_LINKBYTES, entry + 2, DB_LINKBYTES);
            if (index >= table->baseCount) table->count++;
            table->customCount++;
        }
    }
    VZDB_clearUndo(table);
    return bytes;
}

void *VZDB_saveTableToMemory(DBLIST *table) {
    VZDB_clearUndo(table);
    int32_t bytes;
    VZDB_setSaveBits(table, 0, nullptr, &bytes);
    void *block = MEM_alloc("temp db", bytes + DBCHANGE_HEADER, 0);
    if (block) VZDB_saveChanges(table, block, 0);
    return block;
}

int32_t VZDB_loadTableFromMemory(DBLIST *table, const void *block) {
    VZDB_clearUndo(table);
    return VZDB_loadChanges(table, block, block ? MEM_size(block) : 0);
}
