// The demo data set's database built by its writer and loaded with the
// game's readers (and the demo's formations), for tests of the demo data.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "cmn/src/db/vzdb.h"
#include "tests/cmn/db/dbfixture.h"
#include "tests/support/ramclass.h"
#include "tools/lib/demodb.h"
#include "tools/lib/formwriter.h"

class DemoDbFixture : public testing::Test {
protected:
    DBWDATABASE db = DEMODB_database();
    std::vector<uint8_t> mainImage, stringImage;
    void SetUp() override {
        TESTRAM_init();
        ASSERT_GT(VZDB_initDatabaseMemory(), 0);
        ASSERT_TRUE(DBWRITER_buildMain(db, mainImage));
        ASSERT_TRUE(DBWRITER_buildStrings(db, 0, stringImage));
        ASSERT_EQ(VZDB_initDatabase(mainImage.data(), static_cast<uint32_t>(mainImage.size())), 1);
        ASSERT_EQ(VZDB_initDatabaseData(mainImage.data(), static_cast<uint32_t>(mainImage.size())), 1);
        ASSERT_EQ(VZDB_initDatabaseStrings(stringImage.data(), static_cast<uint32_t>(stringImage.size())), 1);
        DBTEST_loadFormations(FORMWRITER_demo());
    }
    void TearDown() override {
        DBTEST_unloadFormations();
        VZDB_purgeDatabaseMemory();
    }
};
