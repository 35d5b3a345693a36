// Database strings; see vzdbstrings.h.
#include "cmn/src/db/vzdbstrings.h"

#include <cstring>

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzlist.h"
#include "core/lebytes.h"

namespace {

// Checks a language image, copies its four name lists and the player links into the database
// tables, and reads names back out of them. A player's names are reached in two steps, from the
// link at his record index to the first-name and second-name records it points to, while group and
// team names are indexed directly. Binding must come before the getters, which return null or 0
// while a table has no data. The plain 16-bit string functions and the append of custom names
// stand beside this path.
const struct {
    int32_t table, headerOffset;
    uint32_t allowance;
    int32_t shareOf;  // the table whose file share bounds the count
} nameLists[4] = {{DB_GROUPNAME, DBS_GROUPNAMES, 80, DB_GROUP},
                  {DB_TEAMNAME, DBS_TEAMNAMES, 130, DB_TEAM},
                  {DB_PLAYERFNAME, DBS_FIRSTNAMES, 18, DB_PLAYER},
                  {DB_PLAYERSNAME, DBS_SECONDNAMES, 30, DB_PLAYER}};

// The records left for the file once the room for custom ones is taken off. It is asked of the
// group, team and player tables, which binding names does not restamp, so a second language file
// meets the same bounds.
int32_t fileShare(int32_t table) { return DBLists[table].capacity - DBLists[table].customMax; }

// The list block at a header offset of the image, or null when malformed.
const uint8_t *listImage(const uint8_t *image, uint32_t bytes, int32_t headerOffset, int32_t maxCount) {
    uint32_t at = LE_read32(image + headerOffset);
    // The offset is compared first because bytes - at would wrap for an offset past the end.
    if (at >= bytes || !VZLIST_CheckList(image + at, bytes - at)) return nullptr;
    const uint8_t *list = image + at;
    if (VZLIST_word(list, 0) > static_cast<uint32_t>(maxCount)) return nullptr;
    for (uint32_t i = 0; i < VZLIST_word(list, 0); i++)  // 16-bit strings: even offsets
        if (LE_read32(list + VZLIST_HEADER + 4 * i) & 1) return nullptr;
    return (VZLIST_word(list, 5) & 1) ? nullptr : list;
}

const uint8_t *linkImage(const uint8_t *image, uint32_t bytes, uint32_t *count) {
    uint64_t at = LE_read32(image + DBS_LINKS);
    // The sum is 64 bits wide: in 32 bits an offset of 0xFFFFFFFE plus 4 would wrap to 2 and pass.
    if (at + 4 > bytes) return nullptr;
    *count = LE_read32(image + at);
    if (*count > static_cast<uint32_t>(fileShare(DB_PLAYER)) || at + 4 + uint64_t{*count} * DB_LINKBYTES > bytes)
        return nullptr;
    return image + at + 4;
}

// Makes the file's records the base of the table and forgets earlier custom ones. With 500 records
// and a customMax of 50 the capacity becomes 550.
void stampTable(DBLIST &t, const uint8_t *image, int32_t count) {
    t.count = t.baseCount = count;
    std::memcpy(t.stamp, image + DBI_STAMP, 8);
    t.fileWord = LE_read32(image + DBI_WORD);
    t.capacity = count + t.customMax;
    t.customCount = t.undoMark = 0;
}

// A record of a list table as 16-bit units: its address and unit count.
const uint16_t *record(int32_t table, int32_t index, int32_t *units) {
    const DBLIST &t = DBLists[table];
    // units stays unset on this path, so callers must test the returned pointer before they use
    // the count.
    if (!t.data) return nullptr;
    const void *r = VZLIST_GetRecord(t.data, index);
    *units = VZLIST_GetRecordLength(t.data, index) / 2;
    return static_cast<const uint16_t *>(r);
}

// Copies units from *src until a stop unit, the end of the record or max
// units, then writes a 0; *src and *left advance over what was copied (and
// over a 0xFFFF that follows it when stopAtSeparator is set).  The count.
int32_t copyField(uint16_t *dst, const uint16_t **src, int32_t *left, int32_t max, bool stopAtSeparator) {
    // dst needs max + 1 units, as the closing 0 comes on top of max. A 0 in the source is not
    // stepped over, so later fields read from the same record come out empty.
    int32_t n = 0;
    while (n < max && *left > 0 && **src != 0 && !(stopAtSeparator && **src == 0xFFFF)) {
        dst[n++] = **src;
        (*src)++;
        (*left)--;
    }
    dst[n] = 0;
    if (stopAtSeparator && *left > 0 && **src == 0xFFFF) {
        (*src)++;
        (*left)--;
    }
    return n;
}

}  // namespace

int32_t VZDB_checkDatabaseStrings(const void *image, uint32_t bytes) {
    const uint8_t *p = static_cast<const uint8_t *>(image);
    if (!p || bytes < DBS_HEADER || !VZDB_isTaggedFile(p, bytes)) return 0;
    for (const auto &l : nameLists)
        if (!listImage(p, bytes, l.headerOffset, fileShare(l.shareOf))) return 0;
    uint32_t links;
    return linkImage(p, bytes, &links) ? 1 : 0;
}

int32_t VZDB_initDatabaseStrings(const void *image, uint32_t bytes) {
    // The whole image is checked before the first table is touched, so a malformed one leaves the
    // old names in place.
    if (!VZDB_checkDatabaseStrings(image, bytes)) return 0;
    const uint8_t *p = static_cast<const uint8_t *>(image);
    for (const auto &l : nameLists) {
        DBLIST &t = DBLists[l.table];
        if (!t.data) return 0;
        const uint8_t *list = listImage(p, bytes, l.headerOffset, fileShare(l.shareOf));
        stampTable(t, p, static_cast<int32_t>(VZLIST_word(list, 0)));
        VZLIST_InitList(t.data, l.allowance, static_cast<uint32_t>(t.allocSize));
        if (!VZLIST_CopyList(t.data, list)) {  // larger than its reserved room
            // Starts the list afresh after the failed copy and sets count to 0, so that count and
            // list agree.
            VZLIST_InitList(t.data, l.allowance, static_cast<uint32_t>(t.allocSize));
            stampTable(t, p, 0);
        }
        t.dataSize = t.allocSize;
    }
    DBLIST &links = DBLists[DB_PLAYERLINK];
    if (!links.data) return 0;
    uint32_t count;
    const uint8_t *records = linkImage(p, bytes, &count);
    stampTable(links, p, static_cast<int32_t>(count));
    // The link table has a fixed allocation, so the capacity is cut to the whole 6-byte links it
    // can hold; the loop below relies on this to stay inside it.
    if (links.capacity * DB_LINKBYTES > links.allocSize) links.capacity = links.allocSize / DB_LINKBYTES;
    std::memcpy(links.data, records, static_cast<size_t>(count) * DB_LINKBYTES);
    for (int32_t i = static_cast<int32_t>(count); i < links.capacity; i++) {
        // Writes the flags word 0x0004 low byte first; the two name indexes of a free link are
        // left as they are.
        links.data[i * DB_LINKBYTES] = DBLINK_FREE;
        links.data[i * DB_LINKBYTES + 1] = 0;
    }
    DBLists[DB_PLAYERFNAME].pairedTable = &DBLists[DB_PLAYERSNAME];
    links.pairedTable = &DBLists[DB_PLAYERFNAME];
    return 1;
}

const uint16_t *VZDB_getGroupString(int32_t index) {
    int32_t units;
    return record(DB_GROUPNAME, index, &units);
}

const uint16_t *VZDB_getTeamStringPtr(int32_t index) {
    int32_t left;
    const uint16_t *s = record(DB_TEAMNAME, index, &left);
    // A record holds short, medium, long and second long name with 0xFFFF between them, so the
    // long name starts after the second separator. A record that ends earlier gives null.
    for (int32_t separators = 0; s && separators < 2; left--, s++) {
        if (left <= 0) return nullptr;
        if (*s == 0xFFFF) separators++;
    }
    return s;
}

int32_t VZDB_getTeamString(int32_t index, uint16_t *buffer) {
    int32_t left;
    const uint16_t *s = record(DB_TEAMNAME, index, &left);
    if (!s) return 0;
    // The order of the four copies matters because the fields overlap: the medium name starts at
    // 7, the last unit a 7-unit short name fills, and the long name at 22, the last unit of a
    // 16-unit medium name. The later copy wins.
    copyField(buffer + 1, &s, &left, 7, true);
    copyField(buffer + 7, &s, &left, 16, true);
    buffer[0] = static_cast<uint16_t>(copyField(buffer + 22, &s, &left, 41, true));
    copyField(buffer + 63, &s, &left, 41, false);
    return 1;
}

const uint16_t *VZDB_getPlayerStringPtr(int32_t index) {
    const DBLIST &links = DBLists[DB_PLAYERLINK];
    if (!links.data || index < 0 || index >= links.count) return nullptr;
    int32_t units;
    return record(DB_PLAYERSNAME, static_cast<int32_t>(LE_read16(links.data + index * DB_LINKBYTES + 4)), &units);
}

int32_t VZDB_getPlayerString(int32_t index, uint16_t *buffer) {
    const DBLIST &links = DBLists[DB_PLAYERLINK];
    if (!links.data || index < 0 || index >= links.count) return 0;
    const uint8_t *link = links.data + index * DB_LINKBYTES;
    uint32_t flags = LE_read16(link);
    int32_t firstUnits, secondUnits;
    const uint16_t *first = record(DB_PLAYERFNAME, static_cast<int32_t>(LE_read16(link + 2)), &firstUnits);
    const uint16_t *second = record(DB_PLAYERSNAME, static_cast<int32_t>(LE_read16(link + 4)), &secondUnits);
    buffer[0] = static_cast<uint16_t>(flags);
    // With this flag the record is the plain first name and the initial is read from its first
    // unit: "John" gives J and John. Without it the first unit is a separate initial: "JJohn"
    // gives the same result.
    if (first && (flags & DBLINK_NOINITIAL)) {
        buffer[1] = firstUnits > 0 ? first[0] : 0;
        copyField(buffer + 2, &first, &firstUnits, 39, false);
    } else if (first) {
        // A leading 0xFFFF stands for neither initial nor first name.
        if (firstUnits > 0 && first[0] == 0xFFFF) {
            buffer[1] = 0;
            buffer[2] = 0;
        } else {
            buffer[1] = firstUnits > 0 ? first[0] : 0;
            if (firstUnits > 0 && first[0] != 0) {
                first++;
                firstUnits--;
            }
            copyField(buffer + 2, &first, &firstUnits, 39, false);
        }
    }
    if (second) copyField(buffer + 42, &second, &secondUnits, 39, false);
    return 1;
}

// n counts the closing 0: with n = 4 "Smith" becomes "Smi". The rest of dst is not padded.
void VZDB_strncpy(uint16_t *dst, const uint16_t *src, int32_t n) {
    if (!dst || !src || n <= 0) return;
    int32_t i = 0;
    for (; i < n - 1 && src[i]; i++) dst[i] = src[i];
    dst[i] = 0;
}

int32_t VZDB_strlen(const uint16_t *s) {
    int32_t n = 0;
    while (s[n]) n++;
    return n;
}

void VZDB_strCat(uint16_t *dst, const uint16_t *src) {
    // dst must already be terminated and have room for both strings and one 0, as no size is
    // passed.
    dst += VZDB_strlen(dst);
    while ((*dst++ = *src++) != 0) {
    }
}

int32_t VZDB_strcmp(const uint16_t *a, const uint16_t *b) {
    while (*a && *b && *a == *b) {
        a++;
        b++;
    }
    // A string that is the start of the other sorts first: "ab" against "abc" gives 0 - 99 = -99.
    return static_cast<int32_t>(*a) - static_cast<int32_t>(*b);
}

int32_t VZDB_qstrcmp(const uint16_t *a, const uint16_t *b) { return VZDB_strcmp(a, b) != 0 ? 1 : 0; }

int32_t VZDB_appendName(DBLIST *table, const void *record, int32_t bytes) {
    // The tests run from left to right, so a table without data or at its custom limit is refused
    // before the list is touched.
    if (!table->data || table->customCount >= table->customMax || !VZLIST_AllocSpace(table->data, 1) ||
        !VZLIST_AddRecord(table->data, record, bytes))
        return -1;
    table->count++;
    table->customCount++;
    // The new index equals the count before the append.
    return table->count - 1;
}
