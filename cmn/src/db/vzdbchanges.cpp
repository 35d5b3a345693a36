// Change blocks; see vzdbchanges.h.
#include "cmn/src/db/vzdbchanges.h"

#include <cstring>

#include "cmn/src/db/vzdbfields.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbstrings.h"
#include "cmn/src/db/vzlist.h"
#include "core/lebytes.h"
#include "core/mem.h"

namespace {

// Packs the changed records of a table into a block and puts such a block back. Saving selects
// records in VZDB_setSaveBits and writes them with VZDB_encodeSelectedRecords; the size functions
// run the same selection without a bitmap, so sizes and contents follow one rule. Loading goes
// through VZDB_checkChanges before the table is touched, because the decoders rely on its limits.
// String tables take their own path through the VZLIST functions.
enum { BITMAP_BYTES = 2500, BITMAP_RECORDS = BITMAP_BYTES * 8, LINKENTRY = 8, COUNTMASK = 0xFFFFFF };

// A group, team or player record is saved only when EDITED or CREATED; a FILERECORD comes from the
// data file.
enum Mark { FILERECORD, EDITED, CREATED };

// The custom marker of a raw group, team or player record.
Mark markOf(int32_t kind, const uint8_t *r) {
    // Groups and teams carry a two-bit marker: 1 is edited, 2 created, and other values count as a
    // file record. A group word of 8 gives 8 >> 2 & 3 = 2, created. A player is recognised as
    // created by his id, so one bit is enough for edited.
    uint32_t k = 0;
    if (kind == DBK_GROUP) k = LE_read32(r + 4) >> 2 & 3;
    if (kind == DBK_TEAM) k = LE_read32(r + 56) >> 15 & 3;
    if (kind == DBK_PLAYER)
        return VZDB_isCreatedPlayer(LE_read16(r)) ? CREATED : LE_read32(r + 4) >> 25 & 1 ? EDITED : FILERECORD;
    return k == 1 ? EDITED : k == 2 ? CREATED : FILERECORD;
}

bool recordKind(int32_t kind) { return kind == DBK_GROUP || kind == DBK_TEAM || kind == DBK_PLAYER; }
bool allRecordsKind(int32_t kind) { return kind == DBK_TRANSFER || kind == DBK_MANAGE; }

bool isCustom(const DBLIST *table, int32_t i) {
    if (table->kind == DBK_LINK) return LE_read16(table->data + i * DB_LINKBYTES) & DBLINK_CUSTOM;
    return markOf(table->kind, table->data + i * table->recordSize) != FILERECORD;
}

int32_t tableIndex(const DBLIST *table) {
    for (int32_t i = 0; i < DB_TABLES; i++)
        if (table == &DBLists[i]) return i;
    // A table outside DBLists gets 0, the index of the group table.
    return 0;
}

void mark(uint8_t *bitmap, int32_t i) {
    // Record 10 is bit 2 of byte 1. A null bitmap is accepted so that the size functions can count
    // without marking.
    if (bitmap) bitmap[i >> 3] = static_cast<uint8_t>(bitmap[i >> 3] | 1 << (i & 7));
}

bool marked(const uint8_t *bitmap, int32_t i) { return bitmap[i >> 3] >> (i & 7) & 1; }

// The bytes a quick-save image takes inside left bytes, or -1 when it runs
// past them or holds a string of odd length (strings are 16-bit: the names
// after it would lie at odd addresses); *n its number of strings.
int32_t imageBytes(const uint8_t *image, int32_t left, int64_t *n) {
    if (left < 4) return -1;
    *n = LE_read32(image);
    // An entry is 4 bytes, the last two being the string's length in bytes, followed by the
    // string; a single string of 10 bytes gives 4 + 4 + 10 = 18. The bounds are tested before each
    // length is read, so a count that is too large ends in -1.
    int64_t at = 4;
    for (int64_t e = 0; e < *n; e++) {
        if (at + 4 > left) return -1;
        const uint32_t length = LE_read16(image + at + 2);
        if (length & 1) return -1;
        at += 4 + length;
        if (at > left) return -1;
    }
    return static_cast<int32_t>(at);
}

int32_t roomOf(const DBLIST *table) { return table->customMax < 0 ? 0 : table->customMax; }

// Whether the entries of a group, team or player block fit: created records
// absent from the table are inserted, the others replace theirs.
bool recordsFit(const DBLIST *table, const uint8_t *body, int32_t count) {
    int32_t added = 0;
    for (int32_t e = 0; e < count; e++) {
        const uint8_t *r = body + e * table->recordSize;
        // An id repeated in the block is counted each time although decodeRecord inserts it once,
        // so the estimate can only be too high.
        if (markOf(table->kind, r) == CREATED && VZDB_findRecordNext(table, LE_read16(r), nullptr) < 0) added++;
    }
    return table->count + added <= table->capacity;
}

bool linksFit(const DBLIST *table, const uint8_t *body, int32_t count) {
    int32_t grows = 0;
    for (int32_t e = 0; e < count; e++) {
        int32_t index = LE_read16(body + e * LINKENTRY);
        if (index >= table->capacity) return false;
        // Mirrors decodeLink, which raises count for the same indexes.
        if (index >= table->baseCount) grows++;
    }
    return table->count + grows <= table->capacity;
}

void decodeRecord(DBLIST *table, const uint8_t *r) {
    int32_t i = VZDB_findRecordNext(table, LE_read16(r), nullptr);
    if (i < 0) {
        if (markOf(table->kind, r) != CREATED) return;  // an id the files no longer hold
        i = VZDB_addRecord(table, LE_read16(r));
        if (i < 0) return;
    }
    // Read before the copy overwrites the marker. customCount then moves by the difference: an
    // edited record over a file record adds 1, over a custom one 0.
    bool was = isCustom(table, i);
    std::memcpy(table->data + i * table->recordSize, r, static_cast<size_t>(table->recordSize));
    table->customCount += static_cast<int32_t>(isCustom(table, i)) - static_cast<int32_t>(was);
}

void decodeLink(DBLIST *table, const uint8_t *entry) {
    // Used without a check here, since linksFit has already held it below the capacity.
    int32_t index = LE_read16(entry);
    std::memcpy(table->data + index * DB_LINKBYTES, entry + 2, DB_LINKBYTES);
    if (index >= table->baseCount) table->count++;
    table->customCount++;
}

}  // namespace

int32_t VZDB_setSaveBits(DBLIST *table, int32_t, uint8_t *bitmap, int32_t *bytes) {
    *bytes = 0;
    if (!table->data) return 0;
    if (table->kind == DBK_STRINGS) {
        *bytes = VZLIST_QuickSaveChanges(table->data, table->customCount, nullptr, 0);
        // The 1 only says that an image follows; the number of strings stands inside the image.
        return 1;
    }
    int32_t records = table->count < BITMAP_RECORDS ? table->count : BITMAP_RECORDS;
    if (records <= 0) return 0;
    int32_t n = 0;
    if (allRecordsKind(table->kind)) {
        for (n = 0; n < records; n++) mark(bitmap, n);
    } else if (recordKind(table->kind) || table->kind == DBK_LINK) {
        // Stops at customMax, because VZDB_checkChanges refuses a block with more records than
        // that. Three custom players take 3 * 24 = 72 bytes, three links 3 * 8 = 24.
        for (int32_t i = 0; i < records && n < roomOf(table); i++)
            if (isCustom(table, i)) {
                mark(bitmap, i);
                n++;
            }
    }
    *bytes = n * table->savedRecordSize;
    return n;
}

int32_t VZDB_encodeSelectedRecords(DBLIST *table, uint8_t *destination, const uint8_t *bitmap) {
    if (table->kind == DBK_STRINGS) return VZLIST_QuickSaveChanges(table->data, table->customCount, destination, 1);
    if (!bitmap) return 0;
    int32_t size = 0;
    for (int32_t i = 0; i < table->count && i < BITMAP_RECORDS; i++) {
        if (!marked(bitmap, i)) continue;
        if (table->kind == DBK_LINK) {
            // The index tells decodeLink where the 6 link bytes belong; together they make the
            // saved size of 8.
            VZDB_put16(destination + size, static_cast<uint32_t>(i));
            std::memcpy(destination + size + 2, table->data + i * DB_LINKBYTES, DB_LINKBYTES);
        } else {
            std::memcpy(destination + size, table->data + i * table->recordSize,
                        static_cast<size_t>(table->savedRecordSize));
        }
        size += table->savedRecordSize;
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
    // Three records of the player table, index 2, give 0x02000003.
    LE_write32(out, static_cast<uint32_t>(count & COUNTMASK) | static_cast<uint32_t>(tableIndex(table)) << 24);
    // The stamp is the group table's, whichever table is saved.
    std::memcpy(out + 4, DBLists[DB_GROUP].stamp, 8);
    if (count == 0 || bytes == 0) return DBCHANGE_HEADER;
    int32_t body = VZDB_encodeSelectedRecords(table, out + DBCHANGE_HEADER, bitmap);
    // Adds 1 to 4 bytes to reach a multiple of 4: a body of 22 counts as 24, one of 24 as 28.
    // VZDB_getSaveSize uses the same formula and has to change with it. The padding itself is not
    // written.
    return DBCHANGE_HEADER + (body & ~3) + 4;
}

int32_t VZDB_getSaveSize(DBLIST *table, int32_t flags) {
    if (table->flags & DBF_READONLY) return 0;
    int32_t bytes;
    int32_t count = VZDB_setSaveBits(table, flags, nullptr, &bytes);
    return count == 0 || bytes == 0 ? DBCHANGE_HEADER : DBCHANGE_HEADER + (bytes & ~3) + 4;
}

int32_t VZDB_getBlockSize(DBLIST *table, int32_t flags) {
    if (table->flags & DBF_READONLY) return 0;
    int32_t bytes;
    int32_t count = VZDB_setSaveBits(table, flags, nullptr, &bytes);
    // The exact size, without the padding that VZDB_getSaveSize adds.
    return DBCHANGE_HEADER + (count ? bytes : 0);
}

int32_t VZDB_checkChanges(const DBLIST *table, const void *block, int32_t bytes) {
    if ((table->flags & DBF_READONLY) || !block || bytes < DBCHANGE_HEADER || !table->data) return 0;
    const uint8_t *in = static_cast<const uint8_t *>(block);
    int32_t count = static_cast<int32_t>(LE_read32(in) & COUNTMASK);
    const uint8_t *body = in + DBCHANGE_HEADER;
    int32_t left = bytes - DBCHANGE_HEADER;
    if (count == 0) return 1;
    if (table->kind == DBK_STRINGS) {
        int64_t n;
        return imageBytes(body, left, &n) >= 0 && n <= roomOf(table);
    }
    // Needs 64 bits: the largest count, 16,777,215, times 284-byte records is over 4.7 billion.
    int64_t need = static_cast<int64_t>(count) * (table->kind == DBK_LINK ? LINKENTRY : table->recordSize);
    if (need > left) return 0;
    if (allRecordsKind(table->kind) || !(table->flags & DBF_FILE)) return count <= table->capacity;
    if (count > roomOf(table)) return 0;
    if (table->kind == DBK_LINK) return linksFit(table, body, count);
    return !recordKind(table->kind) || recordsFit(table, body, count);
}

int32_t VZDB_loadChanges(DBLIST *table, const void *block, int32_t bytes) {
    if (!VZDB_checkChanges(table, block, bytes)) return 0;
    const uint8_t *in = static_cast<const uint8_t *>(block);
    uint32_t header = LE_read32(in);
    int32_t count = static_cast<int32_t>(header & COUNTMASK);
    const uint8_t *body = in + DBCHANGE_HEADER;
    // A table that does not come from the data file is replaced as a whole, so an empty block
    // empties it. File tables have the entries merged into what they hold, and an empty block
    // leaves their records alone.
    if (!(table->flags & DBF_FILE)) {
        size_t size = static_cast<size_t>(count) * static_cast<size_t>(table->recordSize);
        table->count = table->undoMark = count;
        if (header & DBCHANGE_BITPLANE) {
            // Unpacking only sets bits, so the records have to start at zero.
            std::memset(table->data, 0, size);
            VZDB_reorderSelectedRecords(table->data, const_cast<uint8_t *>(body), count, table->recordSize, nullptr, 0);
        } else if (size) {
            std::memcpy(table->data, body, size);
        }
    } else if (table->kind == DBK_STRINGS && count > 0) {
        int32_t before = static_cast<int32_t>(VZLIST_word(table->data, 0));
        VZLIST_QuickLoadChanges(table->data, body, bytes - DBCHANGE_HEADER);
        // Strings that did not fit were dropped: count what the list holds.
        int32_t added = static_cast<int32_t>(VZLIST_word(table->data, 0)) - before;
        table->count += added;
        table->customCount += added;
    } else if (table->kind == DBK_LINK) {
        for (int32_t e = 0; e < count; e++) decodeLink(table, body + e * LINKENTRY);
    } else if (recordKind(table->kind)) {
        for (int32_t e = 0; e < count; e++) decodeRecord(table, body + e * table->recordSize);
    }
    VZDB_clearUndo(table);
    return bytes;
}

int32_t VZDB_reorderSelectedRecords(uint8_t *records, uint8_t *stream, int32_t count, int32_t size,
                                    const uint8_t *selection, int32_t pack) {
    // The stream holds bit planes: the top bit of each selected record, then the next bit of each,
    // and so on. With three one-byte records, bit 0x40 of record 1 is stream bit 1 * 3 + 1 = 4,
    // mask 0x08 of byte 0. Both directions only set bits, so the caller must clear the destination
    // first.
    int64_t s = 0;
    for (int32_t b = 0; b < size * 8; b++) {
        const int32_t byte = b >> 3;
        const uint8_t bit = static_cast<uint8_t>(0x80 >> (b & 7));
        for (int32_t r = 0; r < count; r++) {
            if (selection && !marked(selection, r)) continue;
            uint8_t *rec = records + static_cast<int64_t>(r) * size + byte;
            uint8_t *st = stream + (s >> 3);
            const uint8_t sbit = static_cast<uint8_t>(0x80 >> (s & 7));
            if (pack && (*rec & bit)) *st = static_cast<uint8_t>(*st | sbit);
            if (!pack && (*st & sbit)) *rec = static_cast<uint8_t>(*rec | bit);
            s++;
        }
    }
    // s has grown by size * 8 for each selected record, so this gives the number of records
    // handled.
    return size > 0 ? static_cast<int32_t>((s >> 3) / size) : 0;
}

void VZDB_saveGUID(uint8_t *out) { std::memcpy(out, currentGUID, 8); }

int32_t VZDB_compareGUID(const uint8_t *identity) {
    return LE_read32(identity) == LE_read32(currentGUID) && LE_read32(identity + 4) == LE_read32(currentGUID + 4);
}

void *VZDB_saveTableToMemory(DBLIST *table) {
    // Cleared before measuring, so that the size is taken after the undo state is gone, as in
    // VZDB_saveChanges.
    VZDB_clearUndo(table);
    int32_t bytes;
    VZDB_setSaveBits(table, 0, nullptr, &bytes);
    void *block = MEM_alloc("temp db", bytes + DBCHANGE_HEADER, MEMF_TOP);
    if (block) VZDB_saveChanges(table, block, 0);
    // The caller owns the block; it is null when the allocation failed.
    return block;
}

int32_t VZDB_loadTableFromMemory(DBLIST *table, const void *block) {
    VZDB_clearUndo(table);
    // A null block gets length 0, which VZDB_checkChanges refuses. The length comes from MEM_size,
    // so the block must be one that MEM_alloc returned.
    return VZDB_loadChanges(table, block, block ? MEM_size(block) : 0);
}
