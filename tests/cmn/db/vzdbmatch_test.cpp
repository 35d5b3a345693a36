// Match mode: the reduced tables of a friendly, the transfer references with
// a custom team, the marker of an empty first name, the way back to the
// state before the match, friendly copies and the attribute ratings.
#include "cmn/src/db/vzdbmatch.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "cmn/src/db/vzdbfriendly.h"
#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbstrings.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/db/vzdbtransfer.h"
#include "cmn/src/db/vzlist.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/lang/dblang.h"
#include "cmn/src/options/options.h"
#include "tests/cmn/db/dbfixture.h"
#include "tests/cmn/db/dbstate.h"
#include "tests/cmn/fakeloader.h"
#include "tests/support/text16.h"

namespace {

// The small database loaded through the language module, as at start-up,
// with its reset tables bound as in the front end.
class MatchMode : public DbTest {
protected:
    // Both files must be in the fake loader, and the path and load function set, before the
    // language module starts, because the database is loaded through them. The reset tables are
    // bound last, once there is a database to bind them for.
    void SetUp() override {
        DbTest::SetUp();
        auto &files = FAKELOADER_files();
        files.clear();
        DBWDATABASE db = DBTEST_small();
        ASSERT_TRUE(DBWRITER_buildMain(db, files["feart\\vzdb.dbi"]));
        ASSERT_TRUE(DBWRITER_buildStrings(db, 0, files["feart\\vzdb_eng.dbi"]));
        FERES_setPath(1, "feart\\");
        FERES_setLoadfunc(0, FAKELOADER_load);
        OPTIONS_setTextLanguage(OPTIONS_getCurrActiveOptions(), 0);
        dbLanguageInfo.initialised = 0;
        DBLANG_InitDBLanguage();
        DBLANG_SetDBLanguage(0);
        DBLANG_loadInitialSettings();
        DBLANG_initializeDBReset();
    }
    // A test may end inside the match, so the front end is put back before the purges. The load
    // function goes after that, since the way back to the front end loads the main file again.
    void TearDown() override {
        if (VZDB_isMatchMode()) VZDB_setDatabaseFrontEnd();
        DBLANG_purgeDBReset();
        DBLANG_PurgeDBLanguage();
        FERES_setLoadfunc(0, nullptr);
        DbTest::TearDown();
    }
    // The front end is left, the match entered.
    void enter(int32_t home, int32_t away) {
        // The reset tables are purged before the switch and bound again after it in leave(). The
        // teams are set first because VZDB_setDatabaseBackEnd takes no arguments and works from
        // what was set.
        DBLANG_purgeDBReset();
        VZDB_setIngameTeams(home, away);
        VZDB_setDatabaseBackEnd();
    }
    void leave() {
        VZDB_setDatabaseFrontEnd();
        DBLANG_initializeDBReset();
    }
};

// Gives the ids in table order, so comparing the result checks the order of the records as well as
// their presence.
std::vector<uint32_t> teamIds() {
    std::vector<uint32_t> ids;
    for (int32_t i = 0; i < DBLists[DB_TEAM].count; i++) ids.push_back(LE_read16(VZDB_getRawTeam(i)));
    return ids;
}

// Takes the index of a name record, not a team id. The long name starts at unit 22 of the buffer
// that VZDB_getTeamString fills.
std::u16string longName(int32_t nameRecord) {
    uint16_t buffer[DB_TEAMSTRING_UNITS] = {};
    VZDB_getTeamString(nameRecord, buffer);
    return TEXT16(buffer + 22);
}

TEST_F(MatchMode, AFriendlyKeepsItsTwoTeamsAndThePlaceholder) {
    // The home team has the higher id on purpose: the reduced table still comes out ascending by
    // id, so the order of its records doesn't tell home from away.
    enter(103, 101);
    EXPECT_EQ(VZDB_isMatchMode(), 1);
    EXPECT_EQ(DBTEST_aborts(), "");
    EXPECT_EQ(teamIds(), (std::vector<uint32_t>{101, 103, DBMATCH_PLACEHOLDERTEAM}));
    // Offset 8 of a team record holds the index of its name record, which must fit the reduced
    // name table. The placeholder has a name record of its own, with the same text as that of 103.
    for (int32_t i = 0; i < 3; i++) EXPECT_EQ(LE_read16(VZDB_getRawTeam(i) + 8), static_cast<uint32_t>(i));
    EXPECT_EQ(longName(0), u"Arlow Rovers");
    EXPECT_EQ(longName(1), u"Calder City");
    EXPECT_EQ(longName(2), u"Calder City");
    // Capacity equals the count and the custom allowance is zero, so the reduced table leaves no
    // room for another team.
    EXPECT_EQ(DBLists[DB_TEAM].capacity, 3);
    EXPECT_EQ(DBLists[DB_TEAM].customMax, 0);
    // Only the two squads are there; other teams and players read as absent.
    EXPECT_EQ(VZDB_readTeam(nullptr, 102, 0), 0);
    EXPECT_EQ(VZDB_readPlayer(nullptr, 1003), 0);
    EXPECT_EQ(DBLists[DB_PLAYER].count, 4);
    EXPECT_EQ(DBLists[DB_PLAYERLINK].count, 4);
    VZDBPLAYER p;
    ASSERT_EQ(VZDB_readPlayer(&p, 1005), 1);
    EXPECT_EQ(TEXT16(p.secondName), u"Frost");
    EXPECT_EQ(TEXT16(p.firstName), u"Emil");
    VZDB_setDatabaseBackEnd();  // already in match mode: nothing happens
    EXPECT_EQ(teamIds().size(), 3u);
}

TEST_F(MatchMode, TransfersReferToReducedTeamsAndOthersToThePlaceholder) {
    VZDBTEAM custom;
    ASSERT_EQ(VZDB_createNewTeam(&custom, 0), 1);  // 5000, custom: kept for the match
    DBLIST &transfers = DBLists[DB_TRANSFER];
    // The full table runs 101, 102, 103, 5000, so indexes 0 to 3 mean these teams in that order.
    const uint16_t moves[3][3] = {{1001, 0, 1}, {1004, 2, 3}, {1005, DB_NOTEAM, 0}};  // player, from, to (indexes)
    for (const auto &m : moves) {
        // A transfer record takes 8 bytes, with the player id at 0 and the two team indexes at 4
        // and 6. The players are added by ascending id, so record k can be checked against
        // moves[k] after the switch.
        int32_t r = VZDB_addRecord(&transfers, m[0]);
        ASSERT_GE(r, 0);
        VZDB_put16(transfers.data + 8 * r, m[0]);
        VZDB_put16(transfers.data + 8 * r + 4, m[1]);
        VZDB_put16(transfers.data + 8 * r + 6, m[2]);
    }
    enter(101, 103);
    // Reduced: 101, 103, 5000, then the placeholder at 3.
    EXPECT_EQ(teamIds(), (std::vector<uint32_t>{101, 103, 5000, DBMATCH_PLACEHOLDERTEAM}));
    ASSERT_EQ(DBLists[DB_TRANSFER].count, 3);
    // First move: 101 stays 0, and 102, which is gone, becomes 3. Second: 103 moves from 2 to 1,
    // and the reference to 5000 reads 3, although that team's own record is at 2. Third: DB_NOTEAM
    // becomes 3 as well, and 101 is 0.
    const uint32_t want[3][2] = {{0, 3}, {1, 3}, {3, 0}};
    for (int32_t k = 0; k < 3; k++) {
        const uint8_t *r = DBLists[DB_TRANSFER].data + 8 * k;
        EXPECT_EQ(LE_read16(r + 4), want[k][0]) << "transfer " << k;
        EXPECT_EQ(LE_read16(r + 6), want[k][1]) << "transfer " << k;
    }
}

TEST_F(MatchMode, AnEmptyFirstNameBecomesTheMarker) {
    // Player 1001's link names an empty first-name record; player 1002's
    // too, but his stored first names carry no initial.
    DBLIST &firsts = DBLists[DB_PLAYERFNAME];
    // The space is reserved before the record is added. The table's own count is raised by hand
    // below, and its old value is the index of the new record.
    ASSERT_EQ(VZLIST_AllocSpace(firsts.data, 1), 1);
    ASSERT_EQ(VZLIST_AddRecord(firsts.data, nullptr, 0), 1);
    const uint32_t empty = static_cast<uint32_t>(firsts.count++);
    // The 16 bits at offset 2 of a link are the index of the first-name record. Links 0 and 1
    // belong to 1001 and 1002.
    VZDB_put16(VZDB_getRawPlayerLink(0) + 2, empty);
    VZDB_put16(VZDB_getRawPlayerLink(1) + 2, empty);
    VZDB_put16(VZDB_getRawPlayerLink(1), LE_read16(VZDB_getRawPlayerLink(1)) | DBLINK_NOINITIAL);
    enter(101, 102);
    ASSERT_EQ(DBLists[DB_PLAYER].count, 3);
    const void *list = DBLists[DB_PLAYERFNAME].data;
    // Both reduced records are a single 16-bit unit. Where an initial is expected, 0xFFFF stands
    // in its place; where the link says there is none, the unit is a plain zero.
    ASSERT_EQ(VZLIST_GetRecordLength(list, 0), 2);
    EXPECT_EQ(LE_read16(static_cast<const uint8_t *>(VZLIST_GetRecord(list, 0))), 0xFFFFu);
    ASSERT_EQ(VZLIST_GetRecordLength(list, 1), 2);
    EXPECT_EQ(LE_read16(static_cast<const uint8_t *>(VZLIST_GetRecord(list, 1))), 0u);
    // The marker must not show up as a letter: both players read back with an empty first name and
    // no initial.
    for (uint32_t id : {1001u, 1002u}) {
        VZDBPLAYER p;
        ASSERT_EQ(VZDB_readPlayer(&p, id), 1);
        EXPECT_EQ(TEXT16(p.firstName), u"") << id;
        EXPECT_EQ(p.initial, 0) << id;
    }
}

TEST_F(MatchMode, LeavingRestoresEveryTableAsItWas) {
    ASSERT_TRUE(DBTEST_addUserChanges(102, 103, 1002));
    // One dump serves all three matches below, so a difference left behind by an earlier match
    // would also fail the later ones.
    const std::vector<DBTESTDUMP> before = DBTEST_dump();
    std::map<uint32_t, std::u16string> names;
    for (uint32_t id : teamIds()) {
        VZDBTEAM t;
        ASSERT_EQ(VZDB_readTeam(&t, id, 0), 1);
        names[id] = TEXT16(t.longName);
    }
    // Custom teams 102 (edited) and 5000 (created) among the match teams.
    for (const auto &match : {std::pair<int32_t, int32_t>{101, 102}, {103, 5000}, {102, 103}}) {
        enter(match.first, match.second);
        ASSERT_EQ(VZDB_isMatchMode(), 1);
        // For 101 against 102 the extra custom team is 5000; for 103 against 5000 it is 102.
        EXPECT_EQ(DBLists[DB_TEAM].count, 4) << match.first;  // the two, the other custom team, the placeholder
        for (uint32_t id : teamIds()) {
            VZDBTEAM t;
            ASSERT_EQ(VZDB_readTeam(&t, id, 0), 1) << id;
            // The names were collected from the full tables, which have no placeholder; looking it
            // up would insert an empty name into the map.
            if (id != DBMATCH_PLACEHOLDERTEAM) {
                EXPECT_EQ(TEXT16(t.longName), names[id]) << id;
            }
        }
        leave();
        EXPECT_EQ(VZDB_isMatchMode(), 0);
        EXPECT_EQ(DBTEST_aborts(), "");
        const std::vector<DBTESTDUMP> after = DBTEST_dump();
        for (size_t i = 0; i < after.size(); i++)
            EXPECT_TRUE(after[i].bytes == before[i].bytes)
                << DBLists[after[i].table].name << " after " << match.first << "-" << match.second;
        // The blocks that held the state during the match must be given up, with their pointers
        // cleared, or the next switch would start with stale ones.
        for (void *saved : VZDB_ingame_mem_save) EXPECT_EQ(saved, nullptr);
    }
    EXPECT_EQ(MEM_validate(), 1);
}

TEST_F(MatchMode, AFileThatNoLongerLoadsIsFatalOnTheWayBack) {
    enter(101, 102);
    // The file goes missing after the match was entered, so the failure can come only from the way
    // back, which reads it again.
    FAKELOADER_files().erase("feart\\vzdb.dbi");
    VZDB_setDatabaseFrontEnd();
    // The 21 characters are the length of this first message, newline included; messages that may
    // follow it are not compared.
    EXPECT_EQ(DBTEST_aborts().substr(0, 21), "Cannot load vzdb.dbi\n");
    // Match mode ends even though the load failed, which also keeps TearDown from trying the
    // switch a second time.
    EXPECT_EQ(VZDB_isMatchMode(), 0);
}

TEST_F(MatchMode, NoMemoryForTheSwitchIsFatalAndChangesNothing) {
    ASSERT_TRUE(DBTEST_addUserChanges(102, 103, 1002));
    const std::vector<DBTESTDUMP> before = DBTEST_dump();
    // Every free byte taken but a little more each time, until the switch
    // finds what it needs: each refusal before is fatal and changes nothing.
    std::set<std::string> kinds;
    for (int32_t left = 0; left < 40000; left += 64) {
        DBLANG_purgeDBReset();  // the front end is left before the filler
        std::vector<void *> taken;
        // Takes the largest free block again and again until none is bigger than left + 128. With
        // left at 64 and 1000 bytes free, 808 are taken and less than 192 remain of that block.
        // The condition also keeps the requested size above zero.
        for (int32_t room; (room = MEM_largestunused(0)) > left + 128;) {
            void *block = MEM_alloc("filler", room - left - 128, 0);  // the header and rounding come on top
            if (!block) break;
            taken.push_back(block);
        }
        DBTEST_aborts().clear();
        enter(101, 102);
        // The filler is freed before the outcome is looked at, so that leave() or the rebinding of
        // the reset tables has memory to work with.
        for (void *block : taken) MEM_free(block);
        if (VZDB_isMatchMode()) {
            EXPECT_EQ(DBTEST_aborts(), "");
            leave();
            break;
        }
        const std::string &message = DBTEST_aborts();
        ASSERT_EQ(message.substr(0, 7), "Cannot ") << left;
        // Cutting before " table" makes messages that differ only after it count as one kind. A
        // message without that word is kept whole, since substr then runs to the end.
        kinds.insert(message.substr(0, message.find(" table")));
        const std::vector<DBTESTDUMP> after = DBTEST_dump();
        for (size_t i = 0; i < after.size(); i++)
            EXPECT_TRUE(after[i].bytes == before[i].bytes) << DBLists[after[i].table].name << " " << left;
        for (void *saved : VZDB_ingame_mem_save) EXPECT_EQ(saved, nullptr);
        ASSERT_EQ(MEM_validate(), 1);
        DBLANG_initializeDBReset();
    }
    // Both the saved changes and the reduced tables ran short.
    EXPECT_EQ(kinds, (std::set<std::string>{"Cannot allocate the match's database", "Cannot save database"}));
    EXPECT_EQ(VZDB_isMatchMode(), 0);
    const std::vector<DBTESTDUMP> after = DBTEST_dump();
    for (size_t i = 0; i < after.size(); i++) EXPECT_TRUE(after[i].bytes == before[i].bytes) << DBLists[after[i].table].name;
}

TEST_F(MatchMode, FriendlyCopiesAndTheirRemoval) {
    uint32_t home = 0, away = 0;
    // The copies take ids 6001 for home and 6002 for away, so 6002 below is compared with team
    // 103.
    ASSERT_EQ(VZDB_fudgeFriendlyTeams(101, 103, &home, &away), 1);
    EXPECT_EQ(home, 6001u);
    EXPECT_EQ(away, 6002u);
    VZDBTEAM copy, source;
    ASSERT_EQ(VZDB_readTeam(&copy, 6002, 0), 1);
    ASSERT_EQ(VZDB_readTeam(&source, 103, 0), 1);
    EXPECT_EQ(copy.customKind, 2);
    EXPECT_EQ(TEXT16(copy.longName), TEXT16(source.longName));
    EXPECT_EQ(copy.squadCount, 2);
    EXPECT_EQ(copy.manage.starters[0].playerId, source.manage.starters[0].playerId);
    // Each copy carries the source's line-up as its own line-up record.
    EXPECT_GE(VZDB_findRecordNext(&DBLists[DB_TEAMMANAGE], 6001, nullptr), 0);
    EXPECT_GE(VZDB_findRecordNext(&DBLists[DB_TEAMMANAGE], 6002, nullptr), 0);
    VZDB_removeFudgedFriendlyTeams(home, away);
    // The line-up record has to go with its team, and the team count returns to the three of the
    // file.
    EXPECT_LT(VZDB_findRecordNext(&DBLists[DB_TEAMMANAGE], 6002, nullptr), 0);
    EXPECT_EQ(VZDB_readTeam(nullptr, 6001, 0), 0);
    EXPECT_EQ(VZDB_readTeam(nullptr, 6002, 0), 0);
    EXPECT_EQ(DBLists[DB_TEAM].count, 3);
}

TEST(AttributeRatings, ConvertAndRevert) {
    // Attributes 0 to 9 have ratings of their own; from 9 upwards the result stays at 99.
    const uint32_t ratings[16] = {35, 42, 49, 56, 63, 71, 78, 85, 92, 99, 99, 99, 99, 99, 99, 99};
    for (uint32_t a = 0; a < 16; a++) EXPECT_EQ(VZDB_convertPlayerAttrib(a), ratings[a]) << a;
    // Values between two ratings and outside the range are covered too: 32 still gives 0, while 31
    // and 120 both give 9.
    const uint32_t back[][2] = {{35, 0}, {71, 5}, {99, 9}, {32, 0}, {31, 9}, {120, 9}};
    for (const auto &b : back) EXPECT_EQ(VZDB_revertPlayerAttrib(b[0]), b[1]) << b[0];
    // The round trip stops at 9, because 10 to 15 also convert to 99 and would come back as 9.
    for (uint32_t a = 0; a < 10; a++) EXPECT_EQ(VZDB_revertPlayerAttrib(VZDB_convertPlayerAttrib(a)), a);
}

}  // namespace
