// Unlockable items: the table of rewards a player earns by winning certain
// competitions, each registered by category and id with an unlocked word
// (1 unlocked; any other value counts as locked).  The table image (10
// records of three little-endian 32-bit words) is what the save file keeps.
#pragma once
#include <cstdint>

enum { UNLOCK_SLOTS = 10, UNLOCK_IMAGEBYTES = 120 };

struct UNLOCKITEM {
    int32_t category;  // 0 marks a free slot
    int32_t id;
    int32_t unlocked;
};
static_assert(sizeof(UNLOCKITEM) == 12);
static_assert(sizeof(UNLOCKITEM) * UNLOCK_SLOTS == UNLOCK_IMAGEBYTES);

extern UNLOCKITEM m_unlockables[UNLOCK_SLOTS];

// Clears the table and registers the four items of category 1, ids 0 to 3,
// all locked.
void UNLOCK_initUnlockables();
// Registers {category, id, locked} in the first free slot; nothing when the
// item is registered already or no slot is free.
void _addUnlockableItem(int32_t category, int32_t id);
// The unlocked word of the first matching item; an unregistered item is
// ignored.
void UNLOCK_setUnlockedItemStatus(int32_t category, int32_t id, int32_t status);
// That word, 0 for an item that is not registered.
int32_t UNLOCK_checkUnlockedItemStatus(int32_t category, int32_t id);
// Copies the whole table to out; the number of registered items.
int32_t UNLOCK_getUnlockedItems(UNLOCKITEM *out);
// Merges a loaded table of n records (at most the table's 10) index by
// index: where both hold the same item, one unlocked (1) in either becomes
// unlocked in both.  Records that differ at an index are left alone, and an
// unlocked word other than 1 is never copied.
void UNLOCK_resolveLoadedItems(UNLOCKITEM *items, int32_t n);
// 1 when any record's unlocked word is 1.
int32_t UNLOCK_checkAnyItemsUnlocked();
