// The database's language module: start-up binding, language switches that
// keep the user's names, missing files, and the reset tables' images.
#include "cmn/src/lang/dblang.h"

#include <cstring>
#include <map>
#include <string>

#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbstrings.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/db/vzlist.h"
#include "cmn/src/feeng/feres.h"
#include "tests/cmn/db/dbfixture.h"
#include "tests/cmn/db/dbstate.h"
#include "tests/cmn/fakeloader.h"
#include "tests/support/text16.h"

namespace {

// References to the loader's shared file map and load log. They outlive a test, so the set-up
// clears both.
auto &files = FAKELOADER_files();
auto &loads = FAKELOADER_loads();

int32_t loadsOf(const std::string &name) {
    int32_t n = 0;
    for (auto &l : loads) n += l.first == name;
    return n;
}

// Appends a custom string to a name table; its index.
int32_t addCustom(int32_t table, const std::u16string &s) {
    // The name is appended at the end of the table, so its index is the new count less one.
    EXPECT_EQ(DBTEST_addCustomName(table, s), 1);
    return DBLists[table].count - 1;
}

// Builds a small database with English and French names as files in memory and starts the language
// module on it. Tests then switch the language and check what the tables, the load log and the
// abort text hold.
class DbLanguage : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        files.clear();
        loads.clear();
        DBWDATABASE db = DBTEST_small();
        ASSERT_TRUE(DBWRITER_buildMain(db, files["feart\\vzdb.dbi"]));
        ASSERT_TRUE(DBWRITER_buildStrings(db, 0, files["feart\\vzdb_eng.dbi"]));
        ASSERT_TRUE(DBWRITER_buildStrings(db, 1, files["feart\\vzdb_fre.dbi"]));
        // The path must match the prefix of the keys above, since the fake loader finds files by
        // full name.
        FERES_setPath(1, "feart\\");
        FERES_setLoadfunc(0, FAKELOADER_load);
        // The module remembers that it has started. Clearing the flag makes the next call load and
        // bind the main file again.
        dbLanguageInfo.initialised = 0;
        DBLANG_InitDBLanguage();
        DBLANG_SetDBLanguage(0);
    }
    // The module is purged before the loader and the base fixture go, so nothing stays bound to
    // tables that are being torn down.
    void TearDown() override {
        DBLANG_PurgeDBLanguage();
        FERES_setLoadfunc(0, nullptr);
        DbTest::TearDown();
    }
};

// The main file is loaded by the initialisation and the string file by the first language choice,
// in that order.
TEST_F(DbLanguage, StartUpBindsBothFilesAndFreesTheImages) {
    EXPECT_EQ(DBTEST_aborts(), "");
    EXPECT_EQ(loads, (std::vector<std::pair<std::string, uint32_t>>{{"feart\\vzdb.dbi", 0x100},
                                                                       {"feart\\vzdb_eng.dbi", 0x100}}));
    EXPECT_EQ(dbLanguageInfo.language, 0);
    // The image is only needed while the tables are bound, and no pointer to it remains
    // afterwards.
    EXPECT_EQ(dbLanguageInfo.image, nullptr);
    EXPECT_EQ(DBLists[DB_TEAM].count, 3);
    EXPECT_EQ(TEXT16(VZDB_getGroupString(1)), u"North League");
    EXPECT_EQ(MEM_validate(), 1);

    DBLANG_SetDBLanguage(0);  // the current language: nothing loads
    EXPECT_EQ(loads.size(), 2u);
}

// A switch replaces the names that came from the file and carries the user's strings over. Custom
// indices must survive, because links and teams refer to names by index.
TEST_F(DbLanguage, SwitchKeepsTheUsersNames) {
    // The user renamed team 2 and player 1: custom strings and a custom link.
    int32_t teamName = addCustom(DB_TEAMNAME, u"NEW\xFFFFNew Town\xFFFFNew Town United\xFFFFNew");
    int32_t second = addCustom(DB_PLAYERSNAME, u"Renamed");
    DBLIST &links = DBLists[DB_PLAYERLINK];
    // A link takes 6 bytes, so this is byte 1 of link 1, the high byte of its first field, where
    // the custom flag sits. Byte 4 then receives the low byte of the new second name's index.
    links.data[6 * 1 + 1] |= DBLINK_CUSTOM >> 8;
    links.data[6 * 1 + 4] = static_cast<uint8_t>(second);
    links.customCount++;

    // Language 2 reads the French file, although the writer numbered those strings 1.
    DBLANG_SetDBLanguage(2);
    EXPECT_EQ(loadsOf("feart\\vzdb_fre.dbi"), 1);
    EXPECT_EQ(dbLanguageInfo.language, 2);
    EXPECT_EQ(TEXT16(VZDB_getGroupString(1)), u"Ligue Nord");
    EXPECT_EQ(TEXT16(VZDB_getTeamStringPtr(0)).substr(0, 15), u"Arlow Vagabonds");
    // A team name packs four parts separated by 0xFFFF, and the returned pointer starts at the
    // third, the long name. The compared 16 units include the separator after it.
    EXPECT_EQ(TEXT16(VZDB_getTeamStringPtr(teamName)).substr(0, 16), u"New Town United\xFFFF");
    EXPECT_EQ(TEXT16(VZDB_getPlayerStringPtr(1)), u"Renamed");
    EXPECT_EQ(TEXT16(VZDB_getPlayerStringPtr(0)), u"Morrow");
    // Three names from the file and the one custom name.
    EXPECT_EQ(DBLists[DB_TEAMNAME].count, 4);
    EXPECT_EQ(DBLists[DB_TEAMNAME].customCount, 1);
    EXPECT_EQ(DBLists[DB_PLAYERSNAME].count, 6);
    EXPECT_EQ(links.count, 5);
    EXPECT_EQ(links.customCount, 1);

    DBLANG_SetDBLanguage(0);  // and back
    EXPECT_EQ(TEXT16(VZDB_getGroupString(1)), u"North League");
    EXPECT_EQ(TEXT16(VZDB_getPlayerStringPtr(1)), u"Renamed");
    // Still 6 after the second switch: the custom name is carried over once each time and does not
    // pile up.
    EXPECT_EQ(DBLists[DB_PLAYERSNAME].count, 6);
    EXPECT_EQ(MEM_validate(), 1);
}

// Created records get ids 5000 and 65000 and own custom names. The test reads them again after the
// switch, so the values come from the rebuilt tables and not from the structures filled before it.
TEST_F(DbLanguage, CreatedTeamsAndPlayersKeepTheirNamesAcrossASwitch) {
    VZDBTEAM team;
    VZDBPLAYER player;
    ASSERT_EQ(VZDB_createNewTeam(&team, 0), 1);
    ASSERT_EQ(VZDB_createNewPlayer(&player, 0), 1);
    ASSERT_EQ(VZDB_customizePlayerName(player.playerId, reinterpret_cast<const uint16_t *>(u"Zed"),
                                       reinterpret_cast<const uint16_t *>(u"Quill")),
              1);
    ASSERT_EQ(VZDB_addPlayerToTeam(team.teamId, player.playerId), 1);
    DBLANG_SetDBLanguage(2);
    // Shows that the French file was really read; without a load the names would trivially be
    // unchanged.
    ASSERT_EQ(loadsOf("feart\\vzdb_fre.dbi"), 1);
    ASSERT_EQ(VZDB_readTeam(&team, 5000, 0), 1);
    EXPECT_EQ(TEXT16(team.longName), u"none");
    EXPECT_EQ(team.squadCount, 1);
    ASSERT_EQ(VZDB_readPlayer(&player, 65000), 1);
    EXPECT_EQ(TEXT16(player.displayName), u"Zed Quill");
    EXPECT_EQ(VZDB_listPlayersCustom(), 1);
    ASSERT_EQ(VZDB_readTeam(&team, 101, 0), 1);
    EXPECT_EQ(TEXT16(team.longName), u"Arlow Vagabonds");  // the file's teams speak the new language
}

// A failed switch must leave the old language complete, the custom names included. It is tried
// with the file absent and then with one of three bytes, which loads but cannot be bound.
TEST_F(DbLanguage, MissingStringFileKeepsTheNames) {
    addCustom(DB_GROUPNAME, u"My Cup");
    files.erase("feart\\vzdb_fre.dbi");
    DBLANG_SetDBLanguage(2);
    EXPECT_EQ(DBTEST_aborts(), "");  // not fatal once names are bound
    // The language stays at 0, so a later request for 2 is tried again instead of being taken as
    // current.
    EXPECT_EQ(dbLanguageInfo.language, 0);
    EXPECT_EQ(DBLists[DB_GROUPNAME].count, 4);  // the custom name is not appended twice
    EXPECT_EQ(TEXT16(VZDB_getGroupString(3)), u"My Cup");
    EXPECT_EQ(TEXT16(VZDB_getGroupString(1)), u"North League");
    files["feart\\vzdb_fre.dbi"] = {1, 2, 3};  // too short to be a string file
    DBLANG_SetDBLanguage(2);
    EXPECT_EQ(dbLanguageInfo.language, 0);
    EXPECT_EQ(DBLists[DB_GROUPNAME].count, 4);
}

// Purging first puts the module back in a state with no names bound, where a missing file aborts
// instead of falling back.
TEST_F(DbLanguage, MissingFilesAtStartUpAreFatal) {
    DBLANG_PurgeDBLanguage();
    files.erase("feart\\vzdb.dbi");
    DBLANG_InitDBLanguage();
    EXPECT_EQ(DBTEST_aborts(), "Cannot load vzdb.dbi\n");
    // The abort text is emptied so that the next check sees only the string file's message.
    DBTEST_aborts().clear();
    files.erase("feart\\vzdb_eng.dbi");
    DBLANG_SetDBLanguage(0);
    EXPECT_EQ(DBTEST_aborts(), "Cannot load vzdb_eng.dbi\n");
}

// The reset tables get their capacity and flags first and their data later. They point into the
// loaded images, so tempMain and tempStr are kept until DBLANG_purgeDBReset, unlike the image at
// start-up.
TEST_F(DbLanguage, ResetTablesBindIntoKeptImages) {
    DBLANG_loadInitialSettings();
    EXPECT_EQ(DBLists[DB_PLAYERRESET].capacity, 5);
    EXPECT_EQ(DBLists[DB_GROUPNAMERESET].flags, DBF_READONLY);
    DBLANG_initializeDBReset();
    EXPECT_EQ(loads.back(), (std::pair<std::string, uint32_t>{"feart\\vzdb_eng.dbi", 0x100}));
    EXPECT_NE(tempMain, nullptr);
    EXPECT_EQ(DBLists[DB_TEAMRESET].count, 3);
    EXPECT_EQ(DBLists[DB_PLAYERSNAMERESET].count, 5);
    DBLANG_purgeDBReset();
    EXPECT_EQ(tempMain, nullptr);
    EXPECT_EQ(tempStr, nullptr);
    // The table's data pointer is cleared along with the images, since it would otherwise point
    // into freed memory.
    EXPECT_EQ(DBLists[DB_TEAMRESET].data, nullptr);
    EXPECT_EQ(MEM_validate(), 1);
}

// Takes a dump before any change, alters the database, resets it, and expects each table to match
// the first dump byte for byte.
TEST_F(DbLanguage, ResetDropsEveryUserChange) {
    DBLANG_loadInitialSettings();
    DBLANG_initializeDBReset();
    const std::vector<DBTESTDUMP> files0 = DBTEST_dump();
    ASSERT_TRUE(DBTEST_addUserChanges(102, 103, 1002));
    DBLANG_resetDatabase();
    EXPECT_EQ(DBTEST_aborts(), "");
    const std::vector<DBTESTDUMP> after = DBTEST_dump();
    for (size_t i = 0; i < after.size(); i++)
        EXPECT_TRUE(after[i].bytes == files0[i].bytes) << DBLists[after[i].table].name;
    // A string file that cannot be used is fatal and binds nothing.
    ASSERT_TRUE(DBTEST_addUserChanges(102, 103, 1002));
    const std::vector<DBTESTDUMP> changed = DBTEST_dump();
    // Cutting the file to 40 bytes lets it load but makes it unusable. The reset must then abort
    // before it touches a table, which the comparison with the changed state confirms.
    files["feart\\vzdb_eng.dbi"].resize(40);
    DBLANG_resetToDefaultDatabase();
    EXPECT_EQ(DBTEST_aborts(), "Bad database files vzdb.dbi and vzdb_eng.dbi\n");
    const std::vector<DBTESTDUMP> kept = DBTEST_dump();
    for (size_t i = 0; i < kept.size(); i++)
        EXPECT_TRUE(kept[i].bytes == changed[i].bytes) << DBLists[kept[i].table].name;
    DBLANG_purgeDBReset();
    EXPECT_EQ(MEM_validate(), 1);
}

}  // namespace
