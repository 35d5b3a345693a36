// Change blocks: a table's user changes written to memory and applied again
// on top of the tables bound from the files.
//
// Block (little-endian): u32 header word (bits 0-23 record count, 24-29
// table index, bit 30 bit-plane order, written 0), the 8-byte stamp of the
// group table, then the body:
//   groups, teams, players (kinds 0-2): the custom records, whole, in index
//     order (groups and teams of custom kind 1 or 2, edited or user-created
//     players);
//   transfers, line-ups (kinds 4, 5): every record of the table; with bit
//     30 set the same bytes in bit-plane order;
//   name links (kind 12): per custom link (flag 0x400) its u16 index and
//     the 6-byte link;
//   string lists (kind 11): count 1 and a quick-save image of the list's
//     last customCount strings.
// Other kinds write empty blocks.
#pragma once
#include <cstdint>

#include "cmn/src/db/vzdb.h"

enum { DBCHANGE_HEADER = 12, DBCHANGE_BITPLANE = 0x40000000 };

// Selects the records to save (marked in bitmap when given, one bit per
// record index, least significant first; the caller clears it), stores the
// body size in *bytes and returns the record count for the header.  Every
// record is looked at; the selection stops at the table's custom room.
int32_t VZDB_setSaveBits(DBLIST *table, int32_t flags, uint8_t *bitmap, int32_t *bytes);
int32_t VZDB_encodeSelectedRecords(DBLIST *table, uint8_t *destination, const uint8_t *bitmap);
// Writes the table's change block; 0 for a read-only table, 12 for an empty
// body, else 12 + the body rounded down to a multiple of 4, + 4 (the block
// itself takes 12 + body bytes).
int32_t VZDB_saveChanges(DBLIST *table, void *buffer, int32_t flags);
// What VZDB_saveChanges would return.
int32_t VZDB_getSaveSize(DBLIST *table, int32_t flags);
// The bytes the block takes (12 + body); 0 for a read-only table.
int32_t VZDB_getBlockSize(DBLIST *table, int32_t flags);

// 1 when a block of bytes bytes can be applied to the table: its body lies
// inside bytes and its records fit the table's room (counts, link indexes,
// string images).  Entries naming an absent record that is not one the
// user created are allowed: they are skipped.
int32_t VZDB_checkChanges(const DBLIST *table, const void *block, int32_t bytes);
// Applies a checked change block of bytes bytes; 0 for a read-only table
// or a block VZDB_checkChanges refuses (nothing applied), else the bytes
// read.  The table's undo point is set afterwards.
int32_t VZDB_loadChanges(DBLIST *table, const void *block, int32_t bytes);

// Bit-plane transposition between count records of size bytes and a bit
// stream: bit b of a record (b counted from the most significant bit of its
// first byte) goes to the stream for every taking-part record before bit
// b + 1; stream bytes fill from their most significant bit.  A record takes
// part when no selection is given or its bit is set.  pack non-zero writes
// the stream, zero writes the records; only 1 bits are set, so the target
// starts cleared.  The number of records that took part.
int32_t VZDB_reorderSelectedRecords(uint8_t *records, uint8_t *stream, int32_t count, int32_t size,
                                    const uint8_t *selection, int32_t pack);

// The identity of the bound data file.
void VZDB_saveGUID(uint8_t *out);
// 1 when both halves of identity equal the bound data file's.
int32_t VZDB_compareGUID(const uint8_t *identity);

// The table's change block in a "temp db" block at the top of the default
// class (the caller frees it), or null when it cannot be allocated.
void *VZDB_saveTableToMemory(DBLIST *table);
int32_t VZDB_loadTableFromMemory(DBLIST *table, const void *block);
