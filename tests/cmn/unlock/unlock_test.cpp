// The unlockable items table: registration, status, and the merge of a
// table loaded from a save.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/unlock/unlock.h"

namespace {

struct Item {
    int32_t category, id, unlocked;
};

std::vector<Item> table() {
    std::vector<Item> out;
    for (const UNLOCKITEM &i : m_unlockables) out.push_back({i.category, i.id, i.unlocked});
    return out;
}

TEST(Unlock, StartUpRegistersFourLockedItemsOnce) {
    std::memset(m_unlockables, 0x5A, sizeof m_unlockables);
    UNLOCK_initUnlockables();
    UNLOCKITEM copy[UNLOCK_SLOTS];
    EXPECT_EQ(UNLOCK_getUnlockedItems(copy), 4);
    for (int32_t i = 0; i < UNLOCK_SLOTS; i++) {
        EXPECT_EQ(copy[i].category, i < 4 ? 1 : 0) << i;
        EXPECT_EQ(copy[i].id, i < 4 ? i : 0) << i;
        EXPECT_EQ(copy[i].unlocked, 0) << i;
    }
    EXPECT_EQ(UNLOCK_checkAnyItemsUnlocked(), 0);
    // Registering again keeps one record; new items take free slots until
    // none is left.
    _addUnlockableItem(1, 2);
    EXPECT_EQ(UNLOCK_getUnlockedItems(nullptr), 4);
    for (int32_t id = 10; id < 20; id++) _addUnlockableItem(2, id);
    EXPECT_EQ(UNLOCK_getUnlockedItems(nullptr), UNLOCK_SLOTS);
    EXPECT_EQ(m_unlockables[9].id, 15);
    // Status: set and read by category and id; unregistered ones are 0.
    UNLOCK_setUnlockedItemStatus(1, 3, 1);
    UNLOCK_setUnlockedItemStatus(7, 7, 1);
    UNLOCK_setUnlockedItemStatus(0, 0, 1);  // a free slot's zeros are no item
    EXPECT_EQ(UNLOCK_checkUnlockedItemStatus(1, 3), 1);
    EXPECT_EQ(UNLOCK_checkUnlockedItemStatus(7, 7), 0);
    EXPECT_EQ(UNLOCK_checkUnlockedItemStatus(2, 19), 0);
    EXPECT_EQ(UNLOCK_checkAnyItemsUnlocked(), 1);
}

TEST(Unlock, ALoadedTableMergesOnlyMatchingSoundRecords) {
    const struct {
        const char *what;
        std::vector<Item> loaded;  // slots 0..n-1 of the loaded table
        int32_t n;
        std::vector<int32_t> mine;   // the running unlocked words after
        std::vector<int32_t> theirs;  // the loaded unlocked words after
        int32_t any;
    } cases[] = {
        {"unlocked in the loaded copy", {{1, 0, 1}, {1, 1, 0}}, 2, {1, 0, 0, 0}, {1, 0}, 1},
        {"unlocked in the running copy", {{1, 0, 0}, {1, 1, 0}, {1, 2, 0}}, 3, {0, 0, 1, 0}, {0, 0, 1}, 1},
        {"another order merges nothing", {{1, 1, 1}, {1, 0, 1}}, 2, {0, 0, 0, 0}, {1, 1}, 0},
        {"a word of 2 counts as locked and does not spread", {{1, 0, 2}, {1, 1, 0}}, 2, {0, 0, 0, 0}, {2, 0}, 0},
        {"no records", {{1, 0, 1}}, 0, {0, 0, 0, 0}, {1}, 0},
        {"a negative count", {{1, 0, 1}}, -3, {0, 0, 0, 0}, {1}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        UNLOCK_initUnlockables();
        if (std::string(c.what) == "unlocked in the running copy") UNLOCK_setUnlockedItemStatus(1, 2, 1);
        UNLOCKITEM loaded[UNLOCK_SLOTS] = {};
        for (size_t i = 0; i < c.loaded.size(); i++) loaded[i] = {c.loaded[i].category, c.loaded[i].id, c.loaded[i].unlocked};
        UNLOCK_resolveLoadedItems(loaded, c.n);
        for (int32_t i = 0; i < 4; i++) EXPECT_EQ(m_unlockables[i].unlocked, c.mine[i]) << i;
        for (size_t i = 0; i < c.theirs.size(); i++) EXPECT_EQ(loaded[i].unlocked, c.theirs[i]) << i;
        EXPECT_EQ(UNLOCK_checkAnyItemsUnlocked(), c.any);
    }
    // A damaged running word of 2 counts as locked too.
    UNLOCK_initUnlockables();
    UNLOCK_setUnlockedItemStatus(1, 0, 2);
    EXPECT_EQ(UNLOCK_checkAnyItemsUnlocked(), 0);
    // A count past the table reads only the table's 10 records.
    UNLOCK_initUnlockables();
    std::vector<UNLOCKITEM> big(UNLOCK_SLOTS + 1, UNLOCKITEM{0, 0, 0});
    big[3] = {1, 3, 1};
    UNLOCK_resolveLoadedItems(big.data(), 1000000);
    EXPECT_EQ(UNLOCK_checkUnlockedItemStatus(1, 3), 1);
    EXPECT_EQ(table().size(), static_cast<size_t>(UNLOCK_SLOTS));
}

}  // namespace
