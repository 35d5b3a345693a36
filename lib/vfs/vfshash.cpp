// The directory's name table; see vfshash.h.
#include "lib/vfs/vfshash.h"

#include <cstring>

#include "core/mem.h"

// Arithmetic wraps at 32 bits, and bytes are taken as unsigned so that those above 127 hash alike
// on every platform. With seed 5381, "a" gives 5381 * 33 + 97 = 177670, then 177670 * 33 + 0 =
// 5863110.
uint32_t vfshash_hash(uint32_t seed, const char *name) {
    uint32_t h = seed;
    const auto *p = reinterpret_cast<const unsigned char *>(name);
    for (;; ++p) {
        h = h * 33u + *p;
        if (*p == 0) break;
    }
    return h;
}

// For n = 500 the count is 512 and the size 16 * 512 + 32 = 8224 bytes. The cap of 1 << 24 entries
// keeps the size within int32_t.
int32_t vfshash_calcTableSize(int32_t n, int32_t *entries) {
    int32_t count = 1;
    while (count < n && count < (1 << 24)) count <<= 1;
    if (entries) *entries = count;
    return 12 * count + 4 * count + static_cast<int32_t>(sizeof(VFSHASHTABLE));
}

VFSHASHTABLE *vfshash_createTableAt(void *block, int32_t bytes, int32_t entries) {
    if (!block || entries < 1 || (entries & (entries - 1)) != 0 ||
        bytes < 16 * entries + static_cast<int32_t>(sizeof(VFSHASHTABLE)))
        return nullptr;
    auto *t = static_cast<VFSHASHTABLE *>(block);
    std::memset(block, 0, static_cast<size_t>(16 * entries) + sizeof(VFSHASHTABLE));
    // With a power of two the mask picks a bucket from the hash's low bits: for 512 entries,
    // 5863110 & 511 = 198.
    t->mask = static_cast<uint32_t>(entries - 1);
    t->seed = VFSHASH_SEED;
    t->entries = reinterpret_cast<VFSHASHENTRY *>(t + 1);
    t->buckets = reinterpret_cast<VFSHASHENTRY **>(t->entries + entries);
    for (int32_t i = 0; i < entries; ++i) t->entries[i].next = i + 1 < entries ? &t->entries[i + 1] : nullptr;
    t->freeList = t->entries;
    return t;
}

VFSHASHTABLE *vfshash_createTable(int32_t n, uint32_t memFlags) {
    int32_t entries = 0;
    const int32_t bytes = vfshash_calcTableSize(n, &entries);
    void *block = MEM_alloc("VFSHASHTABLE", bytes, memFlags);
    if (!block) return nullptr;
    VFSHASHTABLE *t = vfshash_createTableAt(block, bytes, entries);
    // Set only here, so vfshash_purgeTable leaves a block supplied by a caller of
    // vfshash_createTableAt unfreed.
    t->ownsBlock = 1;
    return t;
}

void vfshash_purgeTable(VFSHASHTABLE *table) {
    if (!table) return;
    // One call frees header, entries and buckets, which share the block. The values are not
    // touched.
    if (table->ownsBlock) MEM_free(table);
    else std::memset(table, 0, sizeof *table);
}

namespace {
VFSHASHENTRY *find(const VFSHASHTABLE *t, uint32_t hash) {
    // A bucket mixes hashes that share their low bits, so the full hash is compared.
    for (VFSHASHENTRY *e = t->buckets[hash & t->mask]; e; e = e->next)
        if (e->hash == hash) return e;
    return nullptr;
}
}  // namespace

int32_t vfshash_add(VFSHASHTABLE *table, const char *name, void *value) {
    if (!table || !name) return -1;
    const uint32_t h = vfshash_hash(table->seed, name);
    // A known hash is looked for before the free list, so its value can be replaced even when the
    // table is full.
    if (VFSHASHENTRY *e = find(table, h)) {
        e->value = value;
        return 0;
    }
    VFSHASHENTRY *e = table->freeList;
    if (!e) return -1;
    table->freeList = e->next;
    e->hash = h;
    e->value = value;
    e->next = table->buckets[h & table->mask];
    table->buckets[h & table->mask] = e;
    return 1;
}

// Null means either no such hash or a stored null value.
void *vfshash_locateHash(const VFSHASHTABLE *table, uint32_t hash) {
    if (!table) return nullptr;
    const VFSHASHENTRY *e = find(table, hash);
    return e ? e->value : nullptr;
}

void *vfshash_locate(const VFSHASHTABLE *table, const char *name) {
    if (!table || !name) return nullptr;
    return vfshash_locateHash(table, vfshash_hash(table->seed, name));
}

int32_t vfshash_removeByValue(VFSHASHTABLE *table, uint32_t hash) {
    if (!table) return 0;
    // link is the address of the pointer that leads to e, so the bucket head and a later chain
    // link are unlinked the same way.
    VFSHASHENTRY **link = &table->buckets[hash & table->mask];
    for (VFSHASHENTRY *e = *link; e; link = &e->next, e = e->next) {
        if (e->hash != hash) continue;
        *link = e->next;
        // An iteration standing on this entry goes on with the one after it.
        if (table->iterEntry == e) table->iterEntry = e->next;
        e->value = nullptr;
        e->hash = 0;
        // next now threads the free list, which is why the chain and the iteration had to be moved
        // past e first.
        e->next = table->freeList;
        table->freeList = e;
        return 1;
    }
    return 0;
}

int32_t vfshash_remove(VFSHASHTABLE *table, const char *name) {
    if (!table || !name) return 0;
    return vfshash_removeByValue(table, vfshash_hash(table->seed, name));
}

// Call it before names are added: entries keep the hash of the old seed, and vfshash_locate would
// look for them under a new one.
void vfshash_setTableHashSeed(VFSHASHTABLE *table, uint32_t seed) {
    if (table) table->seed = seed;
}

// The position is kept in the table, so a table supports one walk at a time, and a walk has to
// begin here.
void vfshash_startIterating(VFSHASHTABLE *table) {
    if (!table) return;
    table->iterBucket = 0;
    table->iterEntry = table->buckets[0];
}

VFSHASHENTRY *vfshash_next(VFSHASHTABLE *table) {
    if (!table) return nullptr;
    while (!table->iterEntry) {
        if (static_cast<uint32_t>(table->iterBucket) >= table->mask) return nullptr;
        table->iterEntry = table->buckets[++table->iterBucket];
    }
    VFSHASHENTRY *e = table->iterEntry;
    // Stepping on before returning lets the caller remove the entry it was just given.
    table->iterEntry = e->next;
    return e;
}
