// Shared set-up of the database tests: memory class 0, the database's
// memory, an abort hook that records the message and returns, and the
// binding of writer-made files.
#pragma once
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/ai/tact/formation.h"
#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbstrings.h"
#include "cmn/src/db/vzlist.h"
#include "core/kova.h"
#include "core/lebytes.h"
#include "core/mem.h"
#include "tests/support/ramclass.h"
#include "tools/lib/dbwriter.h"
#include "tools/lib/formwriter.h"

inline std::string &DBTEST_aborts() {
    static std::string text;
    return text;
}

inline void DBTEST_abortHook(const char *format, ...) {
    va_list args;
    va_start(args, format);
    char line[512];
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    DBTEST_aborts() += line;
}

// Three groups (a parent of two leagues), three teams, five players, names
// in English ("eng") and French ("fre") with equal counts.
inline DBWDATABASE DBTEST_small() {
    DBWDATABASE db;
    db.headerWord = 0x11223344;
    db.groups = {{10, 0, true, false, {20, 30}}, {20, 10, false, true, {101, 103}}, {30, 10, false, true, {102}}};
    DBWTEAM a, b, c;
    a.id = 101;
    a.budget = 5000;
    a.squad = {{1001, 1, 0}, {1002, 2, 1}};
    b.id = 102;
    b.budget = 9000;
    b.squad = {{1003, 1, 0}};
    c.id = 103;
    c.budget = 7000;
    c.squad = {{1004, 9, 26}, {1005, 10, 27}};
    db.teams = {a, b, c};
    const uint16_t values[5] = {300, 900, 100, 900, 500};
    for (uint16_t p = 0; p < 5; p++) {
        DBWPLAYER player;
        player.id = static_cast<uint16_t>(1001 + p);
        player.value = values[p];
        player.position = static_cast<uint8_t>(p * 7);
        db.players.push_back(player);
    }
    DBWSTRINGS eng{"eng", {u"Union", u"North League", u"South League"}, {}, {}};
    eng.teams = {{u"ARL", u"Arlow", u"Arlow Rovers", u"Arlow Rovers FC"},
                 {u"BRE", u"Brenmouth", u"Brenmouth Town", u"Brenmouth Town FC"},
                 {u"CAL", u"Calder", u"Calder City", u"Calder City FC"}};
    eng.players = {{u"Alden", u"Morrow"}, {u"Bram", u"ashby"}, {u"", u"\u00c1lvarez"}, {u"Cato", u"\u00c9verly"},
                   {u"Emil", u"Frost"}};
    DBWSTRINGS fre = eng;
    fre.extension = "fre";
    fre.groups = {u"Union", u"Ligue Nord", u"Ligue Sud"};
    fre.teams[0].longName = u"Arlow Vagabonds";
    db.languages = {eng, fre};
    return db;
}

// A damaged copy of a file image: the u32 at `at` replaced by value, or
// with at 0 the image cut to value bytes.
struct DBTESTDAMAGE {
    const char *what;
    uint32_t at, value;
};

inline std::vector<uint8_t> DBTEST_damaged(const std::vector<uint8_t> &good, const DBTESTDAMAGE &d) {
    std::vector<uint8_t> bad = good;
    if (d.at)
        LE_write32(bad.data() + d.at, d.value);
    else
        bad.resize(d.value);
    return bad;
}

// Appends a string to name table `table` as a user's custom entry; 1 when
// it fitted.
inline int32_t DBTEST_addCustomName(int32_t table, const std::u16string &s) {
    DBLIST &t = DBLists[table];
    std::u16string record = s + u'\0';
    if (!VZLIST_AllocSpace(t.data, 1) ||
        !VZLIST_AddRecord(t.data, record.data(), static_cast<int32_t>(2 * record.size())))
        return 0;
    t.count++;
    t.customCount++;
    return 1;
}

// Loads a formation file image as the file loader would (a memory block
// of its size at gARCH word 9); DBTEST_unloadFormations frees it.
inline void DBTEST_loadFormations(const std::vector<FORMWRECORD> &records) {
    std::vector<uint8_t> image;
    ASSERT_EQ(FORMWRITER_build(records, image), 1);
    void *block = MEM_alloc("formdata", static_cast<int32_t>(image.size()), 0);
    ASSERT_NE(block, nullptr);
    std::memcpy(block, image.data(), image.size());
    gARCH[ARCH_FORMDATA] = reinterpret_cast<uint32_t>(block);
}

inline void DBTEST_unloadFormations() {
    if (void *block = ARCH_image(ARCH_FORMDATA)) MEM_free(block);
    gARCH[ARCH_FORMDATA] = 0;
}

// Reserves the database from the data file of db and binds it with the
// string file of language, keeping the images in mainImage and
// stringImage; false when any step fails.
inline bool DBTEST_bind(const DBWDATABASE &db, std::vector<uint8_t> &mainImage, std::vector<uint8_t> &stringImage,
                        int32_t language = 0) {
    if (!DBWRITER_buildMain(db, mainImage) || !DBWRITER_buildStrings(db, language, stringImage)) return false;
    return VZDB_initDatabase(mainImage.data(), static_cast<uint32_t>(mainImage.size())) == 1 &&
           VZDB_initDatabaseData(mainImage.data(), static_cast<uint32_t>(mainImage.size())) == 1 &&
           VZDB_initDatabaseStrings(stringImage.data(), static_cast<uint32_t>(stringImage.size())) == 1;
}

// Every database test runs with the demo formations loaded (line-ups are
// resolved against formation 0, a 4-4-2).
class DbTest : public testing::Test {
protected:
    std::vector<uint8_t> mainImage, stringImage;

    void SetUp() override {
        TESTRAM_init();
        DBTEST_aborts().clear();
        KOVAabortmessage = DBTEST_abortHook;
        ASSERT_GT(VZDB_initDatabaseMemory(), 0);
        DBTEST_loadFormations(FORMWRITER_demo());
    }
    void TearDown() override {
        DBTEST_unloadFormations();
        VZDB_purgeDatabaseMemory();
        KOVAabortmessage = SYSTEM_abortmessage;
    }
    // DBTEST_bind into the fixture's images.
    bool bind(const DBWDATABASE &db, int32_t language = 0) { return DBTEST_bind(db, mainImage, stringImage, language); }
    // Binds the files of db into the tables reserved by bind.
    bool rebind(const DBWDATABASE &db, int32_t language = 0) {
        if (!DBWRITER_buildMain(db, mainImage) || !DBWRITER_buildStrings(db, language, stringImage)) return false;
        return VZDB_initDatabaseData(mainImage.data(), static_cast<uint32_t>(mainImage.size())) == 1 &&
               VZDB_initDatabaseStrings(stringImage.data(), static_cast<uint32_t>(stringImage.size())) == 1;
    }
};

// The small database bound with its reset tables, as in the front end.
class DbResetTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        ASSERT_TRUE(bind(DBTEST_small()));
        ASSERT_TRUE(bindResets());
    }
    void TearDown() override {
        VZDB_purgeResetLists();
        DbTest::TearDown();
    }
    bool bindResets() {
        return VZDB_initializeResetLists(mainImage.data(), static_cast<uint32_t>(mainImage.size()), stringImage.data(),
                                         static_cast<uint32_t>(stringImage.size())) == 1;
    }
    // Binds db, the reset tables following.
    bool rebind(const DBWDATABASE &db) {
        VZDB_purgeResetLists();
        return DbTest::rebind(db) && bindResets();
    }
};
