// Sort lists and name searches; see vzdbsort.h.
#include "cmn/src/db/vzdbsort.h"

#include <algorithm>
#include <array>
#include <utility>

#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbstats.h"
#include "cmn/src/db/vzdbstrings.h"
#include "core/lebytes.h"

namespace {

// Orders sort lists by name or by number and finds teams and players by name. One quicksort
// template serves each sort here; the caller supplies how to fetch a key, compare two keys and
// swap two positions. For sort lists the key is looked up in the list's sortTarget table again at
// each comparison, while VZDB_qsortQuick works on keys computed beforehand. The player search is
// binary and depends on the same name order that the name sorts produce.
constexpr std::array<uint16_t, 257> makeLetters() {
    std::array<uint16_t, 257> t{};
    for (int c = 0; c < 257; c++) t[c] = static_cast<uint16_t>(c);
    for (int c = 'a'; c <= 'z'; c++) t[c] = static_cast<uint16_t>(c - 32);
    const struct {
        int from, to;
        char letter;
    } runs[] = {{138, 138, 'S'}, {152, 152, 'S'}, {140, 140, 'O'}, {148, 148, 'O'}, {153, 153, 'O'},
                {156, 156, 'O'}, {143, 143, 'Y'}, {159, 159, 'Y'}, {192, 198, 'A'}, {224, 230, 'A'},
                {199, 199, 'C'}, {231, 231, 'C'}, {200, 203, 'E'}, {232, 235, 'E'}, {204, 207, 'I'},
                {236, 239, 'I'}, {208, 208, 'O'}, {210, 214, 'O'}, {240, 240, 'O'}, {242, 246, 'O'},
                {209, 209, 'N'}, {241, 241, 'N'}, {217, 220, 'U'}, {249, 252, 'U'}, {221, 221, 'Y'},
                {253, 253, 'Y'}, {223, 223, 'S'}};
    // The runs overwrite the identity values set above: code 233 becomes 'E' and sorts with plain
    // 'e' and 'E', while 215, in no run, keeps its own value.
    for (const auto &r : runs)
        for (int c = r.from; c <= r.to; c++) t[c] = static_cast<uint16_t>(r.letter);
    return t;
}

constexpr std::array<uint16_t, 257> letters = makeLetters();

const uint16_t empty[1] = {0};
// A missing name counts as an empty one, so the name comparisons never see null and nameless
// entries sort to the front.
const uint16_t *orEmpty(const uint16_t *s) { return s ? s : empty; }

uint32_t entryAt(const DBLIST *list, int32_t i) { return LE_read32(list->data + 4 * i); }

void swapEntries(DBLIST *list, int32_t i, int32_t j) {
    uint32_t a = entryAt(list, i);
    LE_write32(list->data + 4 * i, entryAt(list, j));
    LE_write32(list->data + 4 * j, a);
}

// The quicksort shared by every sort here: pivot taken in the middle, i and
// j guarded at the window's ends, the lower part sorted first.  keyAt(i)
// gives the key of position i, less orders two keys, swap exchanges two
// positions.
template <typename KeyAt, typename Less, typename Swap>
void quicksort(int32_t lo, int32_t hi, KeyAt keyAt, Less less, Swap swap) {
    // Both bounds are inclusive. An empty list arrives as 0 and -1 and ends here.
    if (hi <= lo) return;
    // The pivot is held as a key, not a position, so swapping its entry away does not disturb the
    // scans.
    auto pivot = keyAt((lo + hi) / 2);
    int32_t i = lo, j = hi;
    do {
        while (less(keyAt(i), pivot) && i < hi) i++;
        while (less(pivot, keyAt(j)) && j > lo) j--;
        // Keys 3, 1, 2 have pivot 1: j stops at position 1 and the swap gives 1, 3, 2. The scans
        // then cross with i = 1 and j = 0, and only positions 1 to 2 are sorted further. Equal
        // keys stop both scans and are swapped too, so equal entries do not keep their order.
        if (i <= j) {
            swap(i, j);
            i++;
            j--;
        }
    } while (i <= j);
    if (lo < j) quicksort(lo, j, keyAt, less, swap);
    if (i < hi) quicksort(i, hi, keyAt, less, swap);
}

bool nameLess(const uint16_t *a, const uint16_t *b) { return VZDB_sortStrcmp(a, b) < 0; }

const uint8_t *findRaw(const DBLIST *target, uint32_t id) {
    int32_t i = VZDB_findRecordNext(target, id, nullptr);
    return i < 0 ? nullptr : target->data + i * target->recordSize;
}

// Kind 0 teams use the name at their own index. For other kinds the 16-bit value at byte 8 gives
// the index of the name to use.
int32_t teamNameRecord(const DBLIST *teams, int32_t index) {
    const uint8_t *r = teams->data + index * teams->recordSize;
    int32_t kind = static_cast<int32_t>(LE_read32(r + 56) >> 15 & 3);
    return kind == 0 ? index : static_cast<int32_t>(LE_read16(r + 8));
}

const uint16_t *playerSecondName(uint32_t index) { return orEmpty(VZDB_getPlayerStringPtr(static_cast<int32_t>(index))); }

}  // namespace

// An array cannot be initialised from a std::array, so the macros spell the elements out: four
// blocks of 64 cover 0 to 255, and the last one adds 256.
const uint16_t letter2Sort[257] = {
#define L(i) letters[i]
#define L8(i) L(i), L(i + 1), L(i + 2), L(i + 3), L(i + 4), L(i + 5), L(i + 6), L(i + 7)
#define L64(i) L8(i), L8(i + 8), L8(i + 16), L8(i + 24), L8(i + 32), L8(i + 40), L8(i + 48), L8(i + 56)
    L64(0), L64(64), L64(128), L64(192), L(256)
#undef L64
#undef L8
#undef L
};

int32_t VZDB_addToSortList(DBLIST *list, uint32_t entry) {
    if (!list->data || list->count >= list->capacity) return 0;
    LE_write32(list->data + 4 * list->count, entry);
    list->count++;
    return 1;
}

void VZDB_sortList(DBLIST *list, int32_t key, int32_t arg) {
    if (key == 0)
        VZDB_qsortString(list, 0, list->count - 1);
    else
        VZDB_qsortValue(list, 0, list->count - 1, key, arg);
}

int32_t VZDB_getKeyValue(const DBLIST *target, uint32_t entry, int32_t key, int32_t arg) {
    if (!target) return 0;
    switch (target->kind) {
    case DBK_PLAYER: {
        const uint8_t *r = findRaw(target, entry & 0xFFFF);
        if (!r) return 0;
        if (key == 1) return static_cast<int32_t>(LE_read32(r + 4) >> 26);
        // Negated so that an ascending sort puts the largest value first: 180 becomes -180 and
        // comes before -170.
        if (key == 4) return -static_cast<int32_t>(LE_read16(r + 2));
        if (key == 6) return static_cast<int32_t>(LE_read16(r));
        return 0;
    }
    case DBK_TEAM: {
        const uint8_t *r = findRaw(target, entry & 0xFFFF);
        if (!r) return 0;
        if (key == 4) return static_cast<int32_t>(LE_read32(r + 52) & 0xFFFFFF);
        if (key == 5) return static_cast<int32_t>(LE_read16(r));
        return VZDB_getTeamStatsKeyValue(LE_read16(r), key);
    }
    case DBK_STATS:
        // The entry is itself the statistics key, so key 6 needs no lookup.
        return key == 6 ? static_cast<int32_t>(entry) : VZDB_getStatsKeyValue(entry, key, arg);
    default:
        return 0;
    }
}

const uint16_t *VZDB_getKeyString(const DBLIST *target, uint32_t entry) {
    if (!target) return nullptr;
    int32_t i = VZDB_findRecordNext(target, entry & 0xFFFF, nullptr);
    if (i < 0) return nullptr;
    switch (target->kind) {
    case DBK_PLAYER: return VZDB_getPlayerStringPtr(i);
    case DBK_TEAM: return VZDB_getTeamStringPtr(teamNameRecord(target, i));
    case DBK_GROUP:
        return VZDB_getGroupString(static_cast<int32_t>(LE_read32(target->data + i * target->recordSize + 4) >> 12));
    default: return nullptr;
    }
}

int32_t VZDB_sortStrcmp(const uint16_t *a, const uint16_t *b) {
    a = orEmpty(a);
    b = orEmpty(b);
    // Only the first unit is folded, and units above 256 stand for themselves. The rest of each
    // string is left to VZDB_strcmp.
    uint32_t fa = a[0] < 257 ? letter2Sort[a[0]] : a[0], fb = b[0] < 257 ? letter2Sort[b[0]] : b[0];
    // When both strings are empty the difference is 0, and returning here avoids reading past
    // their terminators.
    if (fa != fb || fa == 0) return static_cast<int32_t>(fa) - static_cast<int32_t>(fb);
    return VZDB_strcmp(a + 1, b + 1);
}

void VZDB_qsortValue(DBLIST *list, int32_t lo, int32_t hi, int32_t key, int32_t arg) {
    quicksort(
        lo, hi, [&](int32_t i) { return VZDB_getKeyValue(list->sortTarget, entryAt(list, i), key, arg); },
        [](int32_t a, int32_t b) { return a < b; }, [&](int32_t i, int32_t j) { swapEntries(list, i, j); });
}

void VZDB_qsortString(DBLIST *list, int32_t lo, int32_t hi) {
    quicksort(
        lo, hi, [&](int32_t i) { return orEmpty(VZDB_getKeyString(list->sortTarget, entryAt(list, i))); }, nameLess,
        [&](int32_t i, int32_t j) { swapEntries(list, i, j); });
}

void VZDB_qsortPlayerNames(uint32_t *indexes, int32_t lo, int32_t hi) {
    quicksort(
        lo, hi, [&](int32_t i) { return playerSecondName(indexes[i]); }, nameLess,
        [&](int32_t i, int32_t j) { std::swap(indexes[i], indexes[j]); });
}

void VZDB_qsortQuick(DBLIST *table, int16_t *keys, int32_t lo, int32_t hi) {
    quicksort(
        lo, hi, [&](int32_t i) { return keys[i]; }, [](int16_t a, int16_t b) { return a < b; },
        [&](int32_t i, int32_t j) {
            // Keys and entries are parallel arrays, so each swap must move both or the keys would
            // no longer describe their entries.
            std::swap(keys[i], keys[j]);
            swapEntries(table, i, j);
        });
}

int32_t VZDB_findRecordTeamName(const uint16_t *name) {
    uint16_t buffer[DB_TEAMSTRING_UNITS];
    const DBLIST &teams = DBLists[DB_TEAM];
    for (int32_t i = 0; i < teams.count; i++)
        if (VZDB_getTeamString(i, buffer) && VZDB_strcmp(buffer + 22, name) == 0) return i;
    return -1;
}

int32_t VZDB_findRecordPlayerName(const uint16_t *name, const uint32_t *indexes) {
    if (!indexes) return -1;
    // The indexes must already be in the order VZDB_qsortPlayerNames gives, because the search
    // uses the same comparison. It must also hold one entry for each record of the player table,
    // whose count bounds the search.
    int32_t found = VZDB_binarySearch(
        DBLists[DB_PLAYER].count, [&](int32_t mid) { return VZDB_sortStrcmp(playerSecondName(indexes[mid]), name); },
        nullptr);
    // The result is the player index stored in the list, not the position in the list.
    return found < 0 ? -1 : static_cast<int32_t>(indexes[found]);
}
