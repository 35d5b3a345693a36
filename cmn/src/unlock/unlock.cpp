// Unlockable items; see unlock.h.
#include "cmn/src/unlock/unlock.h"

#include <cstring>

#include "core/calllog.h"

// Registered records fill the table from index 0 without gaps, since nothing here frees a single
// slot. UNLOCK_resolveLoadedItems compares by index, so it depends on the registration order.
UNLOCKITEM m_unlockables[UNLOCK_SLOTS];

namespace {

UNLOCKITEM *find(int32_t category, int32_t id) {
    for (UNLOCKITEM &item : m_unlockables)
        if (item.category == category && item.id == id) return &item;
    return nullptr;
}

}  // namespace

void UNLOCK_initUnlockables() {
    CALLLOG_add("UNLOCK_initUnlockables");
    // Zeroing frees every slot and must come before the registrations, which then put ids 0 to 3
    // at indexes 0 to 3.
    std::memset(m_unlockables, 0, sizeof m_unlockables);
    for (int32_t id = 0; id < 4; id++) _addUnlockableItem(1, id);
}

void _addUnlockableItem(int32_t category, int32_t id) {
    if (find(category, id)) return;
    for (UNLOCKITEM &item : m_unlockables)
        if (item.category == 0) {
            item = {category, id, 0};
            return;
        }
}

void UNLOCK_setUnlockedItemStatus(int32_t category, int32_t id, int32_t status) {
    // Category 0 marks free slots, never an item.
    UNLOCKITEM *item = category ? find(category, id) : nullptr;
    if (item) item->unlocked = status;
}

int32_t UNLOCK_checkUnlockedItemStatus(int32_t category, int32_t id) {
    const UNLOCKITEM *item = category ? find(category, id) : nullptr;
    return item ? item->unlocked : 0;
}

int32_t UNLOCK_getUnlockedItems(UNLOCKITEM *out) {
    // The copy includes free slots, so out needs room for all 10 records; null just asks for the
    // count.
    if (out) std::memcpy(out, m_unlockables, sizeof m_unlockables);
    int32_t n = 0;
    for (const UNLOCKITEM &item : m_unlockables) n += item.category != 0;
    return n;
}

void UNLOCK_resolveLoadedItems(UNLOCKITEM *items, int32_t n) {
    if (!items || n <= 0) return;
    if (n > UNLOCK_SLOTS) n = UNLOCK_SLOTS;
    for (int32_t i = 0; i < n; i++) {
        UNLOCKITEM &mine = m_unlockables[i];
        UNLOCKITEM &loaded = items[i];
        // With {1, 2, 0} here and {1, 2, 1} loaded at the same index, both end at 1; with words 0
        // and 7 both stay as they are.
        if (mine.category == 0 || mine.category != loaded.category || mine.id != loaded.id) continue;
        // Only a 1 spreads: any other word counts as locked and is never
        // copied.
        if (mine.unlocked == 1 || loaded.unlocked == 1) mine.unlocked = loaded.unlocked = 1;
    }
}

// Free slots need no test, as their unlocked word stays 0.
int32_t UNLOCK_checkAnyItemsUnlocked() {
    for (const UNLOCKITEM &item : m_unlockables)
        if (item.unlocked == 1) return 1;
    return 0;
}
