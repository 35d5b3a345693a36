// Change blocks: a table's user changes written to memory and applied again
// on top of the tables bound from the files.
//
// Block (little-endian): u32 header word (bits 0-23 record count, 24-29
// table index, bit 30 bit-plane order, written 0), the 8-byte stamp of the
// group table, then the body.  String lists (kind 11): count 1 and a
// quick-save image of the list's last customCount strings.  Name links
// (kind 12): count entries of u16 link index and the 6-byte link, for the
// custom links (flag 0x400).  Other kinds are written as empty blocks here.
#pragma once
#include <cstdint>

#include "cmn/src/db/vzdb.h"

enum { DBCHANGE_HEADER = 12 };

// Selects the records to save (marked in bitmap when given, one bit per
// record index, least significant first), stores the body size in *bytes
// and returns the record count for the header.
int32_t VZDB_setSaveBits(DBLIST *table, int32_t flags, uint8_t *bitmap, int32_t *bytes);
int32_t VZDB_encodeSelectedRecords(DBLIST *table, uint8_t *destination, const uint8_t *bitmap);
// Writes the table's change block; 0 for a read-only table, 12 for an empty
// body, else 12 + the body rounded down to a multiple of 4, + 4.
int32_t VZDB_saveChanges(DBLIST *table, void *buffer, int32_t flags);
// Applies a change block of bytes bytes; 0 for a read-only table or a block
// that runs past bytes (nothing applied), else the bytes read.
int32_t VZDB_loadChanges(DBLIST *table, const void *block, int32_t bytes);

// The table's change block in a "temp db" block of the default class (the
// caller frees it), or null when it cannot be allocated.
void *VZDB_saveTableToMemory(DBLIST *table);
int32_t VZDB_loadTableFromMemory(DBLIST *table, const void *block);
