// String hash table keyed by the 32-bit hash of the key text alone.
//
// One block: a 32-byte header, the entries, then the buckets.  The key text
// is never stored, so two keys with the same hash are the same key.
#pragma once
#include <cstdint>

static_assert(sizeof(void *) == 4, "hash entries hold 32-bit addresses");

struct HASHENTRY {
    uint32_t hash;
    uint32_t value;
    HASHENTRY *next;  // next in the same bucket, or in the free list
};

struct HASHTABLE {
    uint32_t mask;  // capacity - 1
    uint32_t seed;
    uint32_t ownsMemory;
    HASHENTRY *entries;
    HASHENTRY **buckets;
    HASHENTRY *freeList;
    uint32_t iterBucket;
    HASHENTRY *iterEntry;
};
static_assert(sizeof(HASHENTRY) == 12);
static_assert(sizeof(HASHTABLE) == 32);

constexpr uint32_t HASH_DEFAULTSEED = 5381;

int32_t HASH_calcTableSize(int32_t count, int32_t *capacityOut);
HASHTABLE *HASH_createTable(int32_t count, uint32_t memFlags);
HASHTABLE *HASH_createTableAt(void *memory, int32_t bytes, int32_t capacity);
void HASH_purgeTable(HASHTABLE *table);

// 1 when added, 0 when an entry with the key's hash existed (its value is
// replaced), -1 when the table has no free entry left (nothing changes).
int32_t HASH_add(HASHTABLE *table, const char *key, uint32_t value);
uint32_t HASH_locate(const HASHTABLE *table, const char *key);
// The same for a key whose text never changes at its address (a string
// literal): the last lookup of that address is taken without comparing
// the text again.
uint32_t HASH_locateFixed(const HASHTABLE *table, const char *key);
int32_t HASH_remove(HASHTABLE *table, const char *key);
void HASH_setTableHashSeed(HASHTABLE *table, uint32_t seed);

void HASH_startIterating(HASHTABLE *table);
// The value of the current entry, then steps on; 0 past the last bucket.
// The key slot is always set to null (no key text is kept).
uint32_t HASH_next(HASHTABLE *table, const char **keyOut);

// h = seed, then h = h * 33 + byte for every byte including the final NUL.
uint32_t hash_hash(uint32_t seed, const char *key);
// The hash the key would have after its letters a to z were upper-cased.
uint32_t hash_hashUpper(uint32_t seed, const char *key);
HASHENTRY *hash_find(const HASHTABLE *table, const char *key, uint32_t *hashOut);
HASHENTRY *hash_findHash(const HASHTABLE *table, uint32_t hash);
HASHENTRY *hash_findFreeEntry(HASHTABLE *table);
// HASH_add for a hash already computed.
int32_t HASH_addHash(HASHTABLE *table, uint32_t hash, uint32_t value);
