// Variable-length string lists: one self-contained block per list holding a
// header, a table of record offsets, free room and the packed records.
//
// Block (little-endian u32 words, offsets from the block start):
//   0 count, 4 allowance (planned bytes per record), 8 start of the offset
//   table (28), 12 end of the offset table (28 + 4 x count), 16 start of the
//   record data, 20 end of the record data, 24 last usable offset (size - 1),
//   28... the record offsets in index order, free room, the record data.
// Invariant: 28 <= end of offsets <= data start <= data end <= last usable.
//
// Change image: entries of u16 index, u16 byte length and the bytes; a
// quick-save image starts with a u32 number of entries.
#pragma once
#include <cstdint>

enum { VZLIST_HEADER = 28 };

// Reads header word n (0 to 6) of a list block.
uint32_t VZLIST_word(const void *list, int32_t n);

// Makes an empty list in a block of size bytes; 1.
int32_t VZLIST_InitList(void *list, uint32_t allowance, uint32_t size);
// 1 when the block is a well-formed list that lies within bytes bytes:
// header invariant, offset table of count entries, offsets ascending inside
// the record data.  Lists read from files are checked with it before use.
int32_t VZLIST_CheckList(const void *list, uint32_t bytes);
// Makes room for n more offsets (n = 0 compacts); 0 when the block lacks
// room for n records of the full allowance.
int32_t VZLIST_AllocSpace(void *list, int32_t n);
// Appends a record; 0 when there is no free offset slot or too little room.
int32_t VZLIST_AddRecord(void *list, const void *data, int32_t length);
int32_t VZLIST_DeleteRecord(void *list, int32_t index);
// Replaces a record's bytes; 0 for a bad index or too little room (the
// block is then unchanged).
int32_t VZLIST_ChangeRecord(void *list, int32_t index, const void *data, int32_t length);
// The record's address, or null for an index outside 0..count-1.
void *VZLIST_GetRecord(const void *list, int32_t index);
// Length in bytes, 0 for a bad index.
int32_t VZLIST_GetRecordLength(const void *list, int32_t index);
// Copies the record's bytes to destination; its length, 0 for a bad index.
int32_t VZLIST_CopyRecord(void *destination, const void *list, int32_t index);
// Replaces the destination's content by the source's, keeping the
// destination's allowance and size; 0 when the destination is smaller.
int32_t VZLIST_CopyList(void *destination, const void *source);
// Appends every record of source; 1 or 0.
int32_t VZLIST_AppendList(void *destination, void *source);
// Builds into out (an initialised list) the base list with a change stream
// of changesLength bytes applied: entries sorted by index replace the base
// records they name, entries beyond the base are appended.  0 for a stream
// that runs past its length or does not fit out.
int32_t VZLIST_MergeChanges(const void *base, const void *changes, int32_t changesLength, void *out);
// Size of (and with write 1, writes) a quick-save image of the last n
// records; n beyond the count saves every record.
int32_t VZLIST_QuickSaveChanges(const void *list, int32_t n, void *buffer, int32_t write);
// Appends the records of a quick-save image of bytes bytes (the stored
// indexes are not used; a record that does not fit is dropped); the number
// of entries, or 0 for an image that runs past bytes (nothing appended).
int32_t VZLIST_QuickLoadChanges(void *list, const void *buffer, int32_t bytes);
// A change stream of the records named by n indexes, without a count; its
// size.  Bad indexes are skipped.
int32_t VZLIST_SaveChanges(const void *list, const uint32_t *indexes, int32_t n, void *buffer, int32_t write);
int32_t VZLIST_PurgeList();
