#include "cmn/src/util/hash.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/mem.h"
#include "tests/support/ramclass.h"

namespace {

TEST(Hash, CapacityIsTheNextPowerOfTwo) {
    struct Case {
        int32_t count, capacity, bytes;
    } cases[] = {{-3, 1, 48}, {0, 1, 48}, {1, 1, 48}, {2, 2, 64}, {3, 4, 96}, {1024, 1024, 16416}, {1500, 2048, 32800}};
    for (const Case &c : cases) {
        int32_t capacity = 0;
        EXPECT_EQ(HASH_calcTableSize(c.count, &capacity), c.bytes) << c.count;
        EXPECT_EQ(capacity, c.capacity) << c.count;
    }
    EXPECT_EQ(HASH_calcTableSize(1500, nullptr), 32800);
}

TEST(Hash, HashRunsOverTheFinalNul) {
    // "a": (5381 * 33 + 'a') * 33 + 0.
    EXPECT_EQ(hash_hash(5381, "a"), (5381u * 33 + 97) * 33);
    EXPECT_EQ(hash_hash(5381, ""), 5381u * 33);
    EXPECT_EQ(hash_hash(5381, "\xff"), (5381u * 33 + 255) * 33);  // bytes are unsigned
    EXPECT_EQ(hash_hashUpper(5381, "Key_a1"), hash_hash(5381, "KEY_A1"));
}

class HashTable : public ::testing::Test {
protected:
    alignas(4) uint8_t mem[16 * 4 + 32];
    HASHTABLE *t = nullptr;
    void SetUp() override { t = HASH_createTableAt(mem, sizeof mem, 4); }
};

TEST_F(HashTable, AddReplacesAnExistingKeyWithoutGrowing) {
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(HASH_locate(t, "one"), 0u);
    EXPECT_EQ(HASH_add(t, "one", 1), 1);
    EXPECT_EQ(HASH_add(t, "one", 11), 0);
    EXPECT_EQ(HASH_locate(t, "one"), 11u);
    EXPECT_EQ(HASH_add(t, "two", 2), 1);
    EXPECT_EQ(HASH_add(t, "three", 3), 1);
    EXPECT_EQ(HASH_add(t, "four", 4), 1);
    // Full: a new key is refused, an existing one is still replaced.
    EXPECT_EQ(HASH_add(t, "five", 5), -1);
    EXPECT_EQ(HASH_locate(t, "five"), 0u);
    EXPECT_EQ(HASH_add(t, "two", 22), 0);
    EXPECT_EQ(HASH_remove(t, "two"), 1);
    EXPECT_EQ(HASH_remove(t, "two"), 0);
    EXPECT_EQ(HASH_locate(t, "two"), 0u);
    EXPECT_EQ(HASH_add(t, "five", 5), 1);
    EXPECT_EQ(HASH_locate(t, "five"), 5u);
    EXPECT_EQ(HASH_locate(t, "one"), 11u);
}

TEST_F(HashTable, KeysWithOneHashAreOneKey) {
    // Two texts whose hashes are equal: the second add replaces the first.
    ASSERT_EQ(hash_hash(5381, "hetairas"), hash_hash(5381, "mentioner"));
    EXPECT_EQ(HASH_add(t, "hetairas", 1), 1);
    EXPECT_EQ(HASH_add(t, "mentioner", 2), 0);
    EXPECT_EQ(HASH_locate(t, "hetairas"), 2u);
}

TEST_F(HashTable, SeedChangesTheHash) {
    HASH_add(t, "key", 7);
    HASH_setTableHashSeed(t, 17);
    EXPECT_EQ(HASH_locate(t, "key"), 0u);
    HASH_setTableHashSeed(t, HASH_DEFAULTSEED);
    EXPECT_EQ(HASH_locate(t, "key"), 7u);
}

TEST_F(HashTable, RepeatedLookUpsFollowEveryChange) {
    // One buffer for every key, looked up again after each change: what it
    // holds now and the table as it is now decide, never an earlier answer.
    char key[64] = "first";
    HASH_add(t, "first", 1);
    HASH_add(t, "second", 2);
    EXPECT_EQ(HASH_locate(t, key), 1u);
    EXPECT_EQ(HASH_locate(t, key), 1u);
    strcpy(key, "second");
    EXPECT_EQ(HASH_locate(t, key), 2u);
    HASH_add(t, "second", 20);
    EXPECT_EQ(HASH_locate(t, key), 20u);
    HASH_remove(t, "second");
    EXPECT_EQ(HASH_locate(t, key), 0u);
    HASH_add(t, "second", 200);
    EXPECT_EQ(HASH_locate(t, key), 200u);
    HASH_setTableHashSeed(t, 17);
    EXPECT_EQ(HASH_locate(t, key), 0u);
    HASH_setTableHashSeed(t, HASH_DEFAULTSEED);
    // The table rebuilt in the same memory, then another table.
    ASSERT_EQ(HASH_createTableAt(mem, sizeof mem, 4), t);
    EXPECT_EQ(HASH_locate(t, key), 0u);
    HASH_add(t, "second", 3);
    EXPECT_EQ(HASH_locate(t, key), 3u);
    alignas(4) uint8_t other[sizeof mem];
    HASHTABLE *u = HASH_createTableAt(other, sizeof other, 4);
    HASH_add(u, "second", 4);
    EXPECT_EQ(HASH_locate(u, key), 4u);
    EXPECT_EQ(HASH_locate(t, key), 3u);
    // Keys too long to remember are still found.
    strcpy(key, "a key longer than any remembered look-up holds");
    HASH_add(t, key, 5);
    EXPECT_EQ(HASH_locate(t, key), 5u);
    key[0] = 'b';
    EXPECT_EQ(HASH_locate(t, key), 0u);
}

TEST_F(HashTable, LiteralLookUpsFollowEveryChangeOfTheTable) {
    // A literal's text cannot change, but the table can: the remembered
    // answer holds only while the table is as it was, and a look-up of the
    // literal by the comparing path agrees with it.
    static const char KEY[] = "literal";
    HASH_add(t, KEY, 1);
    EXPECT_EQ(HASH_locateFixed(t, KEY), 1u);
    EXPECT_EQ(HASH_locateFixed(t, KEY), 1u);
    HASH_add(t, KEY, 2);
    EXPECT_EQ(HASH_locateFixed(t, KEY), 2u);
    EXPECT_EQ(HASH_locate(t, KEY), 2u);
    HASH_remove(t, KEY);
    EXPECT_EQ(HASH_locateFixed(t, KEY), 0u);
    alignas(4) uint8_t other[sizeof mem];
    HASHTABLE *u = HASH_createTableAt(other, sizeof other, 4);
    HASH_add(u, KEY, 4);
    EXPECT_EQ(HASH_locateFixed(u, KEY), 4u);
    EXPECT_EQ(HASH_locateFixed(t, KEY), 0u);
}

TEST_F(HashTable, IterationGoesByBucketThenNewestFirst) {
    const char *keys[] = {"alpha", "beta", "gamma", "delta"};
    std::map<uint32_t, std::vector<uint32_t>> byBucket;
    for (uint32_t i = 0; i < 4; ++i) {
        HASH_add(t, keys[i], i + 1);
        auto &chain = byBucket[hash_hash(5381, keys[i]) & 3];
        chain.insert(chain.begin(), i + 1);
    }
    std::vector<uint32_t> expect;
    for (auto &[bucket, chain] : byBucket) expect.insert(expect.end(), chain.begin(), chain.end());
    std::vector<uint32_t> got;
    HASH_startIterating(t);
    for (;;) {
        const char *key = "unset";
        uint32_t v = HASH_next(t, &key);
        EXPECT_EQ(key, nullptr);
        if (!v) break;
        got.push_back(v);
    }
    EXPECT_EQ(got, expect);
    EXPECT_EQ(HASH_next(t, nullptr), 0u);
}

TEST(Hash, CreatedTableOwnsItsBlock) {
    TESTRAM_init();
    HASHTABLE *t = HASH_createTable(1500, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->mask, 2047u);
    EXPECT_EQ(t->ownsMemory, 1u);
    EXPECT_GE(MEM_size(t), 32800);
    for (int i = 0; i < 2048; ++i) ASSERT_EQ(HASH_add(t, std::to_string(i).c_str(), i + 1), 1);
    EXPECT_EQ(HASH_add(t, "one more", 1), -1);
    EXPECT_EQ(HASH_locate(t, "2047"), 2048u);
    HASH_purgeTable(t);
    EXPECT_EQ(MEM_validate(), 1);
}

TEST(Hash, CreateAtRefusesTooFewBytes) {
    alignas(4) uint8_t mem[64];
    EXPECT_EQ(HASH_createTableAt(mem, sizeof mem, 4), nullptr);
    HASHTABLE *t = HASH_createTableAt(mem, sizeof mem, 2);
    ASSERT_NE(t, nullptr);
    HASH_purgeTable(t);  // not owned: only the header is cleared
    EXPECT_EQ(t->entries, nullptr);
}

}  // namespace
