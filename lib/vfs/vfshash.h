// The virtual file directory's name table: file names to values, keyed by
// the names' 32-bit hashes alone (the names themselves are never stored, so
// two names of one hash are one key).
//
// One table is one block: a 32-byte header, n entries of 12 bytes (hash,
// value, next in the bucket chain or the free list), then n bucket heads;
// n is the smallest power of two not below the requested size.
#pragma once
#include <cstdint>

struct VFSHASHENTRY {
    uint32_t hash;
    void *value;
    VFSHASHENTRY *next;
};
static_assert(sizeof(VFSHASHENTRY) == 12);

struct VFSHASHTABLE {
    uint32_t mask;  // entry count - 1
    uint32_t seed;
    int32_t ownsBlock;
    VFSHASHENTRY *entries;
    VFSHASHENTRY **buckets;
    VFSHASHENTRY *freeList;
    int32_t iterBucket;
    VFSHASHENTRY *iterEntry;
};
static_assert(sizeof(VFSHASHTABLE) == 32);

enum { VFSHASH_SEED = 5381 };

// The hash of a name: h = h * 33 + c over its bytes and the terminating zero.
uint32_t vfshash_hash(uint32_t seed, const char *name);
// Block size for n names; *entries (when given) receives the entry count.
int32_t vfshash_calcTableSize(int32_t n, int32_t *entries);
// A table for n names in a block of its own ("VFSHASHTABLE"); null when no
// memory is left.
VFSHASHTABLE *vfshash_createTable(int32_t n, uint32_t memFlags);
// A table laid out in a given block of bytes; null when the block is too
// small for that many entries (entries must be a power of two).
VFSHASHTABLE *vfshash_createTableAt(void *block, int32_t bytes, int32_t entries);
// Frees a table that owns its block, else clears its header.
void vfshash_purgeTable(VFSHASHTABLE *table);
// 1 when the name was new; a known name gets the new value and 0; -1 when
// every entry is taken.
int32_t vfshash_add(VFSHASHTABLE *table, const char *name, void *value);
// The name's value, or null.
void *vfshash_locate(const VFSHASHTABLE *table, const char *name);
void *vfshash_locateHash(const VFSHASHTABLE *table, uint32_t hash);
// 1 when the name was there and is now gone.
int32_t vfshash_remove(VFSHASHTABLE *table, const char *name);
// Removes the entry of that hash (its value cleared, the entry back on the
// free list); 1 when found.
int32_t vfshash_removeByValue(VFSHASHTABLE *table, uint32_t hash);
void vfshash_setTableHashSeed(VFSHASHTABLE *table, uint32_t seed);
// Every entry once, bucket by bucket from bucket 0 and in chain order within
// a bucket; null after the last.
void vfshash_startIterating(VFSHASHTABLE *table);
VFSHASHENTRY *vfshash_next(VFSHASHTABLE *table);
