// Database strings: the name tables bound from a language file
// "vzdb_%s.dbi", the getters of group, team and player names, and the
// database's 16-bit string functions.
//
// Language file (little-endian): stamp at 4..11, header word at 68, offsets
// of the group-name, team-name, link, first-name and second-name images at
// 84, 88, 96, 100 and 104.  The four lists are string-list blocks; the
// links are a u32 count and 6-byte links (u16 flags, u16 first-name index,
// u16 second-name index), link i belonging to player record i.
#pragma once
#include <cstdint>

struct DBLIST;

enum {
    DBS_HEADER = 108,
    DBS_GROUPNAMES = 84, DBS_TEAMNAMES = 88, DBS_LINKS = 96, DBS_FIRSTNAMES = 100, DBS_SECONDNAMES = 104,
    DBLINK_FREE = 0x4, DBLINK_NOINITIAL = 0x40, DBLINK_CUSTOM = 0x400,
    DB_TEAMSTRING_UNITS = 105, DB_PLAYERSTRING_UNITS = 82,
};

// 1 when the language image of bytes bytes is well-formed: header, list
// blocks and links inside it, counts within the file's share of the tables.
int32_t VZDB_checkDatabaseStrings(const void *image, uint32_t bytes);
// Binds tables 20 to 24 from a checked language image (copied); a list
// larger than its reserved room is left empty with count 0.  1, or 0 for a
// malformed image (nothing changed).
int32_t VZDB_initDatabaseStrings(const void *image, uint32_t bytes);

const uint16_t *VZDB_getGroupString(int32_t index);
// The long name inside team-name record index, or null.
const uint16_t *VZDB_getTeamStringPtr(int32_t index);
// Fills a 105-unit buffer: 0 the long name's length, 1 the short name (at
// most 7 units), 7 the medium name (16), 22 the long name (41), 63 the
// second long name (41), each ended by a 0 that a later field may cover.
// 0 (buffer untouched) for an index outside the list.
int32_t VZDB_getTeamString(int32_t index, uint16_t *buffer);
// The second name of player record index, through its link, or null.
const uint16_t *VZDB_getPlayerStringPtr(int32_t index);
// Fills an 82-unit buffer: 0 the link flags, 1 the initial, 2..41 the first
// name, 42..81 the second name; fields of a missing string stay as they were.
// 0 (buffer untouched) for a player index without a link.
int32_t VZDB_getPlayerString(int32_t index, uint16_t *buffer);

// Appends a user's string record of bytes bytes to a name table (tables 20
// to 23); its index, or -1 with nothing changed when the table's custom
// count is at its maximum or the list has no room.
int32_t VZDB_appendName(DBLIST *table, const void *record, int32_t bytes);

void VZDB_strncpy(uint16_t *dst, const uint16_t *src, int32_t n);
int32_t VZDB_strlen(const uint16_t *s);
void VZDB_strCat(uint16_t *dst, const uint16_t *src);
// The difference of the first differing units (unsigned), 0 when equal.
int32_t VZDB_strcmp(const uint16_t *a, const uint16_t *b);
// 0 when equal, else 1.
int32_t VZDB_qstrcmp(const uint16_t *a, const uint16_t *b);
