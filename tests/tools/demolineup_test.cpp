// The line-ups of a fresh demo data set: its database and formation file
// bound as the game binds them, every team resolves, and the two match
// teams field eleven starters, five substitutes, set-piece takers and a
// captain, the same on every read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cmn/src/ai/tact/formation.h"
#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbstrings.h"
#include "cmn/src/db/vzdbsubs.h"
#include "core/lebytes.h"
#include "core/mem.h"
#include "tests/support/ramclass.h"
#include "tests/support/demodata.h"

namespace {

// Loads the demo data set's database, strings and formation file from disk and checks the squads
// that the game's readers make of them. The fixture finds the data directory once for the suite,
// then binds the three files afresh for each test and unbinds them afterwards. The tests read
// teams by id into a VZDBMANAGE and put their questions about positions, bench and substitutes to
// that copy. A file that cannot be opened comes back as an empty vector, which the fixture's
// set-up rejects.
std::vector<uint8_t> fileBytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DemoLineups : public testing::Test {
protected:
    // The shared demo data set (making one takes a while).
    static std::string dir;
    static void SetUpTestSuite() {
        dir = DEMODATA_root();
        ASSERT_FALSE(dir.empty());
    }
    // The images handed to the database live in the fixture, so their bytes stay in place until
    // the test is over.
    std::vector<uint8_t> main, strings;
    void *formations = nullptr;
    void SetUp() override {
        TESTRAM_init();
        const std::string game = dir + "/qurodemo/data/";
        main = fileBytes(game + "cmn/fe/vzdb.dbi");
        strings = fileBytes(game + "cmn/fe/vzdb_eng.dbi");
        std::vector<uint8_t> form = fileBytes(game + "cmn/be/formdata.kpr");
        ASSERT_FALSE(main.empty() || strings.empty() || form.empty());
        ASSERT_GT(VZDB_initDatabaseMemory(), 0);
        ASSERT_EQ(VZDB_initDatabase(main.data(), static_cast<uint32_t>(main.size())), 1);
        ASSERT_EQ(VZDB_initDatabaseData(main.data(), static_cast<uint32_t>(main.size())), 1);
        ASSERT_EQ(VZDB_initDatabaseStrings(strings.data(), static_cast<uint32_t>(strings.size())), 1);
        // The local vector ends with this function, so the formations are copied into a block that
        // lasts until TearDown frees it.
        formations = MEM_alloc("formdata", static_cast<int32_t>(form.size()), 0);
        ASSERT_NE(formations, nullptr);
        std::memcpy(formations, form.data(), form.size());
        // The slot holds the address as a 32-bit number, so this builds only where pointers are no
        // wider than that.
        gARCH[ARCH_FORMDATA] = reinterpret_cast<uint32_t>(formations);
    }
    void TearDown() override {
        // The slot is cleared before the block is freed, so it never holds a dangling address.
        gARCH[ARCH_FORMDATA] = 0;
        MEM_free(formations);
        VZDB_purgeDatabaseMemory();
    }
};
std::string DemoLineups::dir;

int32_t starters(const VZDBMANAGE &m) {
    int32_t n = 0;
    // A slot counts only with both a position of 0 or more and a player; a player at position -1,
    // or id 0 at position 3, adds nothing.
    for (const VZDBSLOT &s : m.starters) n += s.position >= 0 && s.playerId;
    return n;
}

TEST_F(DemoLineups, MatchTeamsFieldAFullSide) {
    for (int32_t i = 0; i < DBLists[DB_TEAM].count; i++) {
        VZDBMANAGE m;
        // A raw team record begins with its id, two bytes in little-endian order.
        uint32_t id = LE_read16(VZDB_getRawTeam(i));
        ASSERT_EQ(VZDB_readManage(&m, id, 0), 1);
        EXPECT_EQ(starters(m), 11) << id;
        EXPECT_LT(m.formation, FORMATION_getNumFormations()) << id;  // a formation of the demo's file
    }
    for (uint32_t id : {1318u, 1335u}) {
        VZDBMANAGE m, again;
        ASSERT_EQ(VZDB_readManage(&m, id, 0), 1);
        EXPECT_EQ(starters(m), 11) << id;
        EXPECT_EQ(m.benchSize, 5) << id;
        VZDBLISTENTRY listed[DBMANAGE_LISTMAX];
        int32_t n = VZDB_getListOfTeamPlayers(&m, listed, 0), bench = 0;
        // Counts the bench a second way, from the player list, so that benchSize and the listed
        // positions must agree on five.
        for (int32_t e = 0; e < n; e++) bench += listed[e].position == DBMANAGE_BENCH;
        EXPECT_EQ(bench, 5) << id;
        for (int32_t r = 0; r < DBMANAGE_ROLES; r++) {
            ASSERT_NE(m.roles[r], 0) << id << " role " << r;
            EXPECT_LT(VZDB_getPlayerFieldPosition(&m, m.roles[r]), 32) << id << " role " << r;
        }
        ASSERT_NE(m.captain, 0) << id;
        EXPECT_LT(VZDB_getPlayerFieldPosition(&m, m.captain), 32) << id;
        ASSERT_EQ(VZDB_readManage(&again, id, 0), 1);
        // Compares the structures byte for byte, so it also fails if the lookups above altered m.
        EXPECT_EQ(std::memcmp(&m, &again, sizeof m), 0) << id;
    }
}

// Every starter of the two match teams has a substitute on the bench whose
// natural position suits his place.
TEST_F(DemoLineups, EveryStarterOfTheMatchTeamsHasASubstitute) {
    VZDB_clearSubRequests();
    for (uint32_t id : {1318u, 1335u}) {
        VZDBMANAGE m;
        ASSERT_EQ(VZDB_readManage(&m, id, 0), 1);
        for (const VZDBSLOT &s : m.starters) {
            if (!s.playerId) continue;
            const uint32_t sub = VZDB_getBestSubForPlayer(&m, s.playerId);
            EXPECT_NE(sub, 0u) << id << " starter " << s.playerId << " at " << static_cast<int>(s.position);
            // A non-zero id alone could be a man already on the pitch, so the bench position is
            // checked too. Each starter is asked about separately, and one substitute may answer
            // for several.
            EXPECT_EQ(VZDB_getPlayerFieldPosition(&m, sub), DBMANAGE_BENCH) << id << " starter " << s.playerId;
        }
    }
}

}  // namespace
