#include "cmn/src/util/hash.h"

#include <cstring>

#include "core/mem.h"

namespace {

// Recent look-ups by key address, each checked against a copy of its key
// text and against the count of changes to any table, so a hint only ever
// returns what the full look-up would (the same address may hold another
// key later, and a table may change or be rebuilt at the same address).
struct LOCATEHINT {
    const HASHTABLE *table;
    const char *key;
    uint32_t changes;
    uint32_t value;
    char text[40];
};
constexpr uint32_t HINTS = 256;
LOCATEHINT hints[HINTS];
uint32_t changes = 1;

void changed() {
    if (++changes == 0) {
        memset(hints, 0, sizeof hints);
        changes = 1;
    }
}

// The keys are mostly string literals packed side by side: a multiplicative
// hash of the address spreads neighbours over the whole table.
LOCATEHINT &hintFor(const char *key) {
    const uint32_t a = reinterpret_cast<uint32_t>(key);
    return hints[(a * 2654435761u) >> 24];
}

}  // namespace

int32_t HASH_calcTableSize(int32_t count, int32_t *capacityOut) {
    int32_t capacity = 1;
    while (capacity < count) capacity <<= 1;
    if (capacityOut) *capacityOut = capacity;
    return 16 * capacity + static_cast<int32_t>(sizeof(HASHTABLE));
}

HASHTABLE *HASH_createTable(int32_t count, uint32_t memFlags) {
    int32_t capacity = 0;
    int32_t size = HASH_calcTableSize(count, &capacity);
    void *block = MEM_alloc("HASHTABLE", size, memFlags);
    if (!block) return nullptr;
    HASHTABLE *table = HASH_createTableAt(block, size, capacity);
    table->ownsMemory = 1;
    return table;
}

HASHTABLE *HASH_createTableAt(void *memory, int32_t bytes, int32_t capacity) {
    if (!memory || capacity < 1 || bytes < 16 * capacity + static_cast<int32_t>(sizeof(HASHTABLE))) return nullptr;
    changed();
    memset(memory, 0, bytes);
    HASHTABLE *table = static_cast<HASHTABLE *>(memory);
    table->mask = static_cast<uint32_t>(capacity - 1);
    table->seed = HASH_DEFAULTSEED;
    table->entries = reinterpret_cast<HASHENTRY *>(table + 1);
    table->buckets = reinterpret_cast<HASHENTRY **>(table->entries + capacity);
    for (int32_t i = 0; i < capacity - 1; ++i) table->entries[i].next = &table->entries[i + 1];
    table->freeList = table->entries;
    table->iterEntry = table->buckets[0];
    return table;
}

void HASH_purgeTable(HASHTABLE *table) {
    if (!table) return;
    changed();
    if (table->ownsMemory)
        MEM_free(table);
    else
        memset(table, 0, sizeof(HASHTABLE));
}

uint32_t hash_hash(uint32_t seed, const char *key) {
    uint32_t h = seed;
    const auto *p = reinterpret_cast<const uint8_t *>(key);
    do h = h * 33 + *p; while (*p++);
    return h;
}

uint32_t hash_hashUpper(uint32_t seed, const char *key) {
    uint32_t h = seed;
    const auto *p = reinterpret_cast<const uint8_t *>(key);
    do {
        uint8_t c = *p;
        if (c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 'a' + 'A');
        h = h * 33 + c;
    } while (*p++);
    return h;
}

HASHENTRY *hash_findHash(const HASHTABLE *table, uint32_t hash) {
    for (HASHENTRY *e = table->buckets[hash & table->mask]; e; e = e->next)
        if (e->hash == hash) return e;
    return nullptr;
}

HASHENTRY *hash_find(const HASHTABLE *table, const char *key, uint32_t *hashOut) {
    uint32_t hash = hash_hash(table->seed, key);
    if (hashOut) *hashOut = hash;
    return hash_findHash(table, hash);
}

HASHENTRY *hash_findFreeEntry(HASHTABLE *table) {
    HASHENTRY *e = table->freeList;
    if (e) table->freeList = e->next;
    return e;
}

int32_t HASH_addHash(HASHTABLE *table, uint32_t hash, uint32_t value) {
    changed();
    if (HASHENTRY *found = hash_findHash(table, hash)) {
        found->value = value;
        return 0;
    }
    HASHENTRY *e = hash_findFreeEntry(table);
    if (!e) return -1;
    HASHENTRY **bucket = &table->buckets[hash & table->mask];
    e->hash = hash;
    e->value = value;
    e->next = *bucket;
    *bucket = e;
    return 1;
}

int32_t HASH_add(HASHTABLE *table, const char *key, uint32_t value) {
    return HASH_addHash(table, hash_hash(table->seed, key), value);
}

namespace {

// A hint is taken when it was left by the same table, key address and
// table contents, and the text at the address is the one it was left for:
// compared, unless the text cannot have changed.
template <bool FIXED>
uint32_t locate(const HASHTABLE *table, const char *key) {
    LOCATEHINT &hint = hintFor(key);
    if (hint.key == key && hint.table == table && hint.changes == changes && (FIXED || strcmp(hint.text, key) == 0))
        return hint.value;
    HASHENTRY *e = hash_find(table, key, nullptr);
    const uint32_t value = e ? e->value : 0;
    const size_t length = strlen(key);
    if (length < sizeof hint.text) {
        hint.table = table;
        hint.key = key;
        hint.changes = changes;
        hint.value = value;
        memcpy(hint.text, key, length + 1);
    }
    return value;
}

}  // namespace

uint32_t HASH_locate(const HASHTABLE *table, const char *key) { return locate<false>(table, key); }
uint32_t HASH_locateFixed(const HASHTABLE *table, const char *key) { return locate<true>(table, key); }

int32_t HASH_remove(HASHTABLE *table, const char *key) {
    changed();
    uint32_t hash = hash_hash(table->seed, key);
    for (HASHENTRY **link = &table->buckets[hash & table->mask]; *link; link = &(*link)->next) {
        HASHENTRY *e = *link;
        if (e->hash != hash) continue;
        *link = e->next;
        if (table->iterEntry == e) table->iterEntry = e->next;
        e->value = 0;
        e->next = table->freeList;
        table->freeList = e;
        return 1;
    }
    return 0;
}

void HASH_setTableHashSeed(HASHTABLE *table, uint32_t seed) {
    changed();
    table->seed = seed;
}

void HASH_startIterating(HASHTABLE *table) {
    table->iterBucket = 0;
    table->iterEntry = table->buckets[0];
}

uint32_t HASH_next(HASHTABLE *table, const char **keyOut) {
    if (keyOut) *keyOut = nullptr;
    while (!table->iterEntry) {
        if (table->iterBucket >= table->mask) return 0;
        table->iterEntry = table->buckets[++table->iterBucket];
    }
    HASHENTRY *e = table->iterEntry;
    table->iterEntry = e->next;
    return e->value;
}
