// Sort lists: value and name keys with their tie order, the sort letters,
// and the name searches, over the small database.
#include "cmn/src/db/vzdbsort.h"

#include <vector>

#include "cmn/src/db/vzdbrecords.h"
#include "core/lebytes.h"
#include "tests/cmn/db/dbfixture.h"

namespace {

using Sorting = DbTest;

std::vector<uint32_t> sorted(int32_t listIndex, const std::vector<uint32_t> &entries, int32_t key) {
    DBLIST *list = &DBLists[listIndex];
    VZDB_clearListNodes(list);
    for (uint32_t e : entries) EXPECT_EQ(VZDB_addToSortList(list, e), 1);
    VZDB_sortList(list, key, 0);
    std::vector<uint32_t> out;
    for (int32_t i = 0; i < list->count; i++) out.push_back(LE_read32(list->data + 4 * i));
    return out;
}

TEST_F(Sorting, ByValueAndNameKeys) {
    ASSERT_TRUE(bind(DBTEST_small()));
    using V = std::vector<uint32_t>;
    const struct Row {
        int32_t list;
        V entries;
        int32_t key;
        V order;
    } rows[] = {
        // Value 300, 900, 100, 900, 500: most valuable first; the two of 900
        // come out as the partitioning leaves them (1004 before 1002).
        {DB_SORTPLAYER, {1001, 1002, 1003, 1004, 1005}, 4, {1004, 1002, 1005, 1001, 1003}},
        {DB_SORTPLAYER, {1005, 1003, 1001}, 6, {1001, 1003, 1005}},
        {DB_SORTPLAYER, {1005, 1004, 1003, 1002, 1001}, 1, {1001, 1002, 1003, 1004, 1005}},  // position codes
        // Second names Morrow, ashby, Alvarez with an acute A, Everly with an
        // acute E, Frost: first letters folded to capitals.
        {DB_SORTPLAYER, {1001, 1002, 1003, 1004, 1005}, 0, {1003, 1002, 1004, 1005, 1001}},
        {DB_SORTTEAM, {103, 101, 102}, 5, {101, 102, 103}},
        {DB_SORTTEAM, {101, 102, 103}, 4, {101, 103, 102}},  // budgets 5000, 9000, 7000
        {DB_SORTTEAM, {102, 103, 101}, 0, {101, 102, 103}},
        {DB_SORTGROUP, {10, 20, 30}, 0, {20, 30, 10}},  // Union, North League, South League
        {DB_SORTTEAM, {}, 5, {}},
    };
    for (const Row &r : rows) EXPECT_EQ(sorted(r.list, r.entries, r.key), r.order) << DBLists[r.list].name << " key " << r.key;
}

TEST_F(Sorting, SortLettersFoldTheFirstCharacterOnly) {
    EXPECT_EQ(letter2Sort['a'], 'A');
    EXPECT_EQ(letter2Sort[193], 'A');
    EXPECT_EQ(letter2Sort[209], 'N');
    EXPECT_EQ(letter2Sort[223], 'S');
    EXPECT_EQ(letter2Sort[215], 215);  // the multiplication sign stays
    EXPECT_EQ(letter2Sort[256], 256);
    const uint16_t acute[] = {193, 'b', 0}, plain[] = {'A', 'b', 0}, lower[] = {'A', 'B', 0};
    EXPECT_EQ(VZDB_sortStrcmp(acute, plain), 0);
    EXPECT_GT(VZDB_sortStrcmp(acute, lower), 0);  // later units compare as they are
    EXPECT_EQ(VZDB_sortStrcmp(nullptr, plain), -'A');
}

TEST_F(Sorting, QuickSortOfKeysMovesTheEntriesAlong) {
    ASSERT_TRUE(bind(DBTEST_small()));
    DBLIST *list = &DBLists[DB_SORTTEAM];
    VZDB_clearListNodes(list);
    int16_t keys[] = {3, -1, 3, 2, -1, 0};
    for (uint32_t e = 0; e < 6; e++) VZDB_addToSortList(list, 100 + e);
    VZDB_qsortQuick(list, keys, 0, 5);
    const int16_t original[] = {3, -1, 3, 2, -1, 0};
    for (int i = 0; i < 6; i++) {
        if (i) {
            EXPECT_LE(keys[i - 1], keys[i]);
        }
        EXPECT_EQ(original[LE_read32(list->data + 4 * i) - 100], keys[i]) << i;
    }
    EXPECT_EQ(LE_read32(list->data), 104u);  // of the two -1 keys the later one leads
}

TEST_F(Sorting, FullSortListRefusesMore) {
    ASSERT_TRUE(bind(DBTEST_small()));
    DBLIST *list = &DBLists[DB_SORTGROUP];
    VZDB_clearListNodes(list);
    for (int32_t i = 0; i < list->capacity; i++) ASSERT_EQ(VZDB_addToSortList(list, static_cast<uint32_t>(i)), 1);
    EXPECT_EQ(VZDB_addToSortList(list, 9999), 0);
    EXPECT_EQ(list->count, 150);
}

TEST_F(Sorting, NameSearches) {
    ASSERT_TRUE(bind(DBTEST_small()));
    EXPECT_EQ(VZDB_findRecordTeamName(reinterpret_cast<const uint16_t *>(u"Calder City")), 2);
    EXPECT_EQ(VZDB_findRecordTeamName(reinterpret_cast<const uint16_t *>(u"Calder")), -1);
    uint32_t indexes[5] = {0, 1, 2, 3, 4};
    VZDB_qsortPlayerNames(indexes, 0, 4);
    EXPECT_EQ(std::vector<uint32_t>(indexes, indexes + 5), (std::vector<uint32_t>{2, 1, 3, 4, 0}));
    const struct {
        const char16_t *name;
        int32_t index;
    } rows[] = {{u"ashby", 1}, {u"Ashby", 1}, {u"\u00c1lvarez", 2}, {u"Alvarez", 2}, {u"Morrow", 0},
                {u"Frost", 4}, {u"Nobody", -1}, {u"", -1}};
    for (const auto &r : rows)
        EXPECT_EQ(VZDB_findRecordPlayerName(reinterpret_cast<const uint16_t *>(r.name), indexes), r.index);
}

}  // namespace
