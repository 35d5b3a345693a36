// Record lists: the search and its insertion position, insertion and
// deletion by kind, read-only tables, customised records, undo and saved
// lists, on tables built in memory.
#include "cmn/src/db/vzdbrecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "core/lebytes.h"
#include "core/mem.h"
#include "tests/support/ramclass.h"

namespace {

// A table of kind over its own storage.
struct Table {
    DBLIST list{};
    std::vector<uint8_t> storage;
    // The storage starts zeroed and list.data points into it, so a copied Table would still edit
    // the first one's records.
    Table(int32_t kind, int32_t recordSize, int32_t capacity, uint32_t flags = 0)
        : storage(static_cast<size_t>(recordSize * capacity)) {
        list.kind = kind;
        list.flags = flags;
        list.recordSize = recordSize;
        list.capacity = capacity;
        list.data = storage.data();
    }
    void put16(int32_t index, int32_t at, uint32_t v) {
        uint8_t *p = list.data + index * list.recordSize + at;
        p[0] = static_cast<uint8_t>(v);
        p[1] = static_cast<uint8_t>(v >> 8);
    }
    // Records with these u16 keys, in order.
    void fill(const std::vector<uint32_t> &keys) {
        // Only count and the first two bytes of each record change; the rest keeps what it held,
        // and a count above capacity would write past storage.
        list.count = static_cast<int32_t>(keys.size());
        for (size_t i = 0; i < keys.size(); i++) put16(static_cast<int32_t>(i), 0, keys[i]);
    }
    std::vector<uint32_t> keys() const {
        std::vector<uint32_t> k;
        for (int32_t i = 0; i < list.count; i++) k.push_back(LE_read16(list.data + i * list.recordSize));
        return k;
    }
};

TEST(RecordSearch, FoundAndInsertPositions) {
    // On a miss insert is the index that keeps the keys ascending: 25 belongs before 30, at 2. On
    // a hit it is 0, not the found index, as the row for key 20 shows with found 1 and insert 0.
    const struct Row {
        std::vector<uint32_t> keys;
        uint32_t key;
        int32_t found, insert;
    } rows[] = {
        {{}, 7, -1, 0},          {{10, 20, 30}, 25, -1, 2}, {{10, 20, 30}, 5, -1, 0}, {{10, 20, 30}, 35, -1, 3},
        {{10, 20, 30}, 20, 1, 0}, {{10}, 12, -1, 1},         {{10}, 10, 0, 0},          {{10, 20}, 15, -1, 1},
    };
    for (const Row &r : rows) {
        Table t(DBK_TEAM, 244, 4);
        t.fill(r.keys);
        // No row expects 99, so a search that left the position unwritten would fail even where 0
        // is expected.
        int32_t at = 99;
        EXPECT_EQ(VZDB_findRecordNext(&t.list, r.key, &at), r.found) << r.key;
        EXPECT_EQ(at, r.insert) << r.key;
    }
    Table undo(DBK_TEAMUNDO, 244, 2);  // undo copies are not searchable
    undo.fill({5});
    EXPECT_EQ(VZDB_findRecordNext(&undo.list, 5, nullptr), -1);
}

TEST(RecordSearch, AgreesWithLowerBoundUpTo3000Records) {
    std::mt19937 rng(1234);
    for (int32_t count : {1, 2, 3, 4, 5, 7, 39, 40, 41, 64, 100, 1000, 2047, 3000}) {
        std::vector<uint32_t> keys;
        std::set<uint32_t> taken;
        while (keys.size() < static_cast<size_t>(count)) {
            // Stored keys run from 1 to 60000 while probes run from 0 to 60001, so a probe can
            // fall below or above every record.
            uint32_t k = 1 + rng() % 60000;
            if (taken.insert(k).second) keys.push_back(k);
        }
        std::sort(keys.begin(), keys.end());
        Table t(DBK_PLAYER, 24, count);
        t.fill(keys);
        for (int probe = 0; probe < 300; probe++) {
            uint32_t key = probe % 3 == 0 ? keys[rng() % keys.size()] : rng() % 60002;
            auto lb = std::lower_bound(keys.begin(), keys.end(), key);
            int32_t want = static_cast<int32_t>(lb - keys.begin());
            bool present = lb != keys.end() && *lb == key;
            int32_t at = -5;
            int32_t found = VZDB_findRecordNext(&t.list, key, &at);
            ASSERT_EQ(found, present ? want : -1) << count << " records, key " << key;
            if (!present) { ASSERT_EQ(at, want) << count << " records, key " << key; }
        }
    }
}

TEST(RecordLists, RandomEditsBackupsAndUndoMatchAModel) {
    std::mt19937 rng(99);
    Table t(DBK_PLAYER, 24, 40), undo(DBK_PLAYER, 24, 40);
    t.list.undoTable = &undo.list;
    std::vector<uint32_t> model, undoModel;
    for (int step = 0; step < 4000; step++) {
        uint32_t key = 1 + rng() % 60;
        auto it = std::lower_bound(model.begin(), model.end(), key);
        bool present = it != model.end() && *it == key;
        switch (rng() % 6) {
        case 0:
        case 1: {  // add or back up: find or create
            int32_t r = rng() % 2 ? VZDB_addRecord(&t.list, key) : VZDB_createRecordBackup(0, &t.list, key, 0);
            if (!present && model.size() == 40) {
                ASSERT_EQ(r, -1);
                break;
            }
            ASSERT_EQ(r, it - model.begin());
            if (!present) {  // a new record is all zeros: the caller writes its key
                // All 24 bytes are checked, since the slot may have held another record earlier.
                // Until put16 writes the key, the new record reads as key 0 and can break the
                // ascending order that the next search relies on.
                for (int32_t b = 0; b < 24; b++) ASSERT_EQ(t.list.data[r * 24 + b], 0);
                t.put16(r, 0, key);
                model.insert(it, key);
            }
            break;
        }
        case 2:
        case 3: {
            int32_t r = rng() % 2 ? VZDB_delRecord(&t.list, key, 0) : VZDB_eraseRecordBackup(&t.list, key);
            ASSERT_EQ(r, present ? 1 : 0);
            if (present) model.erase(it);
            break;
        }
        case 4:  // undo point: the undo table takes a copy
            undo.fill(model);
            undoModel = model;
            break;
        default:
            if (rng() % 3 == 0) {
                // Clearing empties the undo copy as well as moving the mark, so an undo that
                // follows without a new undo point leaves no records.
                VZDB_clearUndo(&t.list);
                EXPECT_EQ(t.list.undoMark, t.list.count);
                undoModel.clear();
            } else {
                VZDB_undoChanges(&t.list);
                model = undoModel;
            }
        }
        ASSERT_EQ(t.keys(), model) << "step " << step;
    }
}

TEST(RecordLists, TransfersShareAPlayerAndDeleteByTeam) {
    Table t(DBK_TRANSFER, 8, 10);
    t.fill({4, 9});
    t.put16(0, 4, 1);  // player 4 left team index 1
    t.put16(1, 4, 1);
    // Transfers may repeat a player: the key is already present, yet a new record opens at 0,
    // ahead of the older one. The team index at offset 4 then tells the two apart.
    int32_t second = VZDB_addRecord(&t.list, 4);
    EXPECT_EQ(second, 0);
    t.put16(second, 0, 4);
    t.put16(second, 4, 3);  // and another record from team index 3
    EXPECT_EQ(t.keys(), (std::vector<uint32_t>{4, 4, 9}));
    EXPECT_EQ(VZDB_delRecord(&t.list, 4, 7), 0);  // no record from team 7
    // The third argument picks the record by the team left. Player 4's records now hold 3 and 1 in
    // that order, so this removes the second and keeps the first.
    EXPECT_EQ(VZDB_delRecord(&t.list, 4, 1), 1);
    ASSERT_EQ(t.keys(), (std::vector<uint32_t>{4, 9}));
    EXPECT_EQ(LE_read16(t.list.data + 4), 3u);  // the team-3 record stayed

    Table links(DBK_LINK, 6, 4);
    links.fill({7, 8});
    // The second argument is an index here, not a key: the new zero record opens between 7 and 8.
    // Index 9 lies past the three records then held and is refused although a fourth place is
    // free.
    EXPECT_EQ(VZDB_addRecord(&links.list, 1), 1);  // by position
    EXPECT_EQ(VZDB_addRecord(&links.list, 9), -1);
    EXPECT_EQ(links.keys(), (std::vector<uint32_t>{7, 0, 8}));
    EXPECT_EQ(VZDB_delRecord(&links.list, 0, 0), 1);
    EXPECT_EQ(links.keys(), (std::vector<uint32_t>{0, 8}));
}

TEST(RecordLists, StatisticsKeyWithoutTeamMatchesThePlayer) {
    Table t(DBK_STATS, 48, 4);
    // The team is in the high half and the player in the low half. Records ascend by player, 50,
    // 70, 90, while the whole 32-bit values do not, so the search has to order by the low half.
    const uint32_t keys[] = {(3u << 16) | 50, (1u << 16) | 70, (2u << 16) | 90};
    t.list.count = 3;
    for (int i = 0; i < 3; i++) LE_write32(t.list.data + 48 * i, keys[i]);
    EXPECT_EQ(VZDB_findRecordNext(&t.list, (1u << 16) | 70, nullptr), 1);
    EXPECT_EQ(VZDB_findRecordNext(&t.list, 70, nullptr), 1);  // team half 0
    EXPECT_EQ(VZDB_findRecordNext(&t.list, (9u << 16) | 70, nullptr), -1);
}

TEST(RecordLists, ReadOnlyTablesRefuseEveryChange) {
    Table t(DBK_GROUP, 136, 4, DBF_READONLY), undo(DBK_GROUP, 136, 4);
    t.fill({1, 2});
    undo.fill({5});
    t.list.undoTable = &undo.list;
    // The mark differs from the count of 2 and the undo copy holds another key, so a clear or an
    // undo that got through would show below.
    t.list.undoMark = 1;
    EXPECT_EQ(VZDB_addRecord(&t.list, 3), -1);
    EXPECT_EQ(VZDB_delRecord(&t.list, 1, 0), 0);
    VZDB_clearListNodes(&t.list);
    VZDB_clearUndo(&t.list);
    VZDB_clearListSavedAndUndo(&t.list);
    VZDB_undoChanges(&t.list);
    EXPECT_EQ(t.keys(), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(t.list.undoMark, 1);
    EXPECT_EQ(undo.list.count, 1);
}

TEST(RecordLists, CustomisedRecordsGoBackToTheirResetCopies) {
    Table groups(DBK_GROUP, 136, 6), reset(DBK_GROUP, 136, 6, DBF_READONLY);
    reset.fill({1, 2, 3});
    groups.fill({1, 2, 3, 6000});
    const uint32_t kinds[] = {1, 0, 1, 2};  // edited, file, edited, created
    for (int i = 0; i < 4; i++) {
        // The record's kind sits above the two lowest bits of the word at offset 4, so edited is
        // stored as 4 and created as 8.
        LE_write32(groups.list.data + 136 * i + 4, kinds[i] << 2);
        groups.list.data[136 * i + 100] = 0x55;
    }
    groups.list.customCount = 3;
    int32_t index, resetIndex;
    EXPECT_EQ(VZDB_removeCustomizedRecord(&groups.list, &reset.list, 3, &index, &resetIndex), 1);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(resetIndex, 2);
    EXPECT_EQ(groups.list.data[136 * 2 + 100], 0);
    // A created record has no reset copy, so it is taken out of the table and resetIndex is -1.
    // Each success lowers customCount, from 3 to 1 over the two calls that work.
    EXPECT_EQ(VZDB_removeCustomizedRecord(&groups.list, &reset.list, 6000, &index, &resetIndex), 1);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(resetIndex, -1);
    EXPECT_EQ(groups.keys(), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(VZDB_removeCustomizedRecord(&groups.list, &reset.list, 2, &index, &resetIndex), 0);  // a file record
    EXPECT_EQ(VZDB_removeCustomizedRecord(&groups.list, &reset.list, 77, &index, &resetIndex), 0);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(groups.list.customCount, 1);
    VZDB_resetAllCustomizedRecords(&groups.list, &reset.list);
    EXPECT_EQ(groups.list.customCount, 0);
    EXPECT_EQ(groups.list.data[100], 0);
    EXPECT_EQ(groups.list.data[136 + 100], 0x55);  // the file record is left alone
}

TEST(RecordLists, SavedListRestoresCountAndRecords) {
    TESTRAM_init();
    Table t(DBK_TEAM, 244, 5);
    t.fill({3, 4, 8});
    t.list.data[244 + 50] = 0x77;
    void *saved = VZDB_saveList(&t.list);
    ASSERT_NE(saved, nullptr);
    // The block carries the list header and the 3 records in use, 732 bytes of them, not the 5
    // places of capacity.
    EXPECT_EQ(MEM_size(saved), static_cast<int32_t>(sizeof(DBLIST) + 3 * 244));
    t.fill({1});
    // The shorter fill leaves the old bytes of records 1 and 2, so this byte is cleared by hand to
    // prove that record data comes back and not just the count.
    t.list.data[244 + 50] = 0;
    EXPECT_EQ(VZDB_restoreList(saved, &t.list), 1);
    EXPECT_EQ(t.keys(), (std::vector<uint32_t>{3, 4, 8}));
    EXPECT_EQ(t.list.data[244 + 50], 0x77);
    EXPECT_EQ(VZDB_getNumNodesFree(&t.list), 2);
}

}  // namespace
