// Database strings: the bound name tables, team- and player-name buffers,
// the 16-bit string functions, and string files that do not fit.
#include "cmn/src/db/vzdbstrings.h"

#include <cstring>
#include <string>

#include "cmn/src/db/vzlist.h"
#include "core/lebytes.h"
#include "tests/cmn/db/dbfixture.h"
#include "tests/support/text16.h"

namespace {

using Strings = DbTest;

// Lets u"" literals go to functions that take 16-bit units. Both types are 16 bits wide, so the
// pointer is passed on without converting the text.
const uint16_t *u(const char16_t *s) { return reinterpret_cast<const uint16_t *>(s); }

TEST_F(Strings, BindingSetsTheNameTables) {
    DBWDATABASE db = DBTEST_small();
    ASSERT_TRUE(bind(db));
    // Capacity is the file's count plus room for custom records: 3 + 10 groups, 3 + 12 teams and 5
    // + 124 players. The allowance is the list's second word, the most bytes one record may take;
    // 0 skips that check for the link table.
    const struct {
        int32_t table, count, capacity;
        uint32_t allowance;
    } rows[] = {{DB_GROUPNAME, 3, 13, 80}, {DB_TEAMNAME, 3, 15, 130}, {DB_PLAYERFNAME, 5, 129, 18},
                {DB_PLAYERSNAME, 5, 129, 30}, {DB_PLAYERLINK, 5, 129, 0}};
    for (const auto &r : rows) {
        const DBLIST &t = DBLists[r.table];
        EXPECT_EQ(t.count, r.count) << t.name;
        EXPECT_EQ(t.baseCount, r.count) << t.name;
        EXPECT_EQ(t.capacity, r.capacity) << t.name;
        EXPECT_EQ(std::memcmp(t.stamp, db.stamp, 8), 0) << t.name;
        if (r.allowance) {
            EXPECT_EQ(VZLIST_word(t.data, 1), r.allowance) << t.name;
        }
    }
    // Link records are 6 bytes long. Indexes 5 and 128 are the first and the last beyond the
    // file's five, so both ends of the free range are checked.
    EXPECT_EQ(DBLists[DB_PLAYERLINK].data[6 * 5], DBLINK_FREE);  // links after the file's are free
    EXPECT_EQ(DBLists[DB_PLAYERLINK].data[6 * 128], DBLINK_FREE);
    EXPECT_EQ(TEXT16(VZDB_getGroupString(1)), u"North League");
    // The limit is the count of 3, not the capacity of 13: an unused custom place gives no string.
    EXPECT_EQ(VZDB_getGroupString(3), nullptr);
    EXPECT_EQ(VZDB_getGroupString(-1), nullptr);
    // Cut to the 14 units of the name, so that text following it in the record does not matter.
    EXPECT_EQ(TEXT16(VZDB_getTeamStringPtr(1)).substr(0, 14), u"Brenmouth Town");
    EXPECT_EQ(TEXT16(VZDB_getPlayerStringPtr(3)), u"\u00c9verly");
    EXPECT_EQ(VZDB_getPlayerStringPtr(5), nullptr);
}

TEST_F(Strings, PlayerNameBuffer) {
    DBWDATABASE db = DBTEST_small();
    db.languages.resize(1);
    auto &names = db.languages[0].players;
    names[0] = {u"ABC", u"Stone", u'X', false, 0x10};        // stored X, A, B, C
    names[1] = {u"XABC", u"Stone", 0, true, 0};              // stored as it is, flag 0x40
    names[3] = {u"", u"Lone", 0, false, 0};                  // stored 0xFFFF
    names[4] = {u"F", std::u16string(45, u'z'), 0, false, 0};  // second name cut to 39
    ASSERT_TRUE(bind(db));
    // Players 0 and 1 are stored with the same letters, X, A, B, C. The flags decide how they
    // read: with 0x10 the X is an initial apart from the name "ABC", with 0x40 it belongs to
    // "XABC". Without a given initial the first letter of the first name serves, and without a
    // first name it is 0.
    const struct {
        int32_t player;
        uint16_t flags, initial;
        std::u16string first, second;
    } rows[] = {
        {0, 0x10, u'X', u"ABC", u"Stone"},
        {1, 0x40, u'X', u"XABC", u"Stone"},
        {3, 0, 0, u"", u"Lone"},
        {4, 0, u'F', u"F", std::u16string(39, u'z')},
    };
    for (const auto &r : rows) {
        uint16_t buffer[DB_PLAYERSTRING_UNITS];
        // The filler makes a field that was not written, or a missing closing zero, show up in the
        // comparisons.
        std::fill(buffer, buffer + DB_PLAYERSTRING_UNITS, 0x7777);
        ASSERT_EQ(VZDB_getPlayerString(r.player, buffer), 1);
        EXPECT_EQ(buffer[0], r.flags) << r.player;
        EXPECT_EQ(buffer[1], r.initial) << r.player;
        EXPECT_EQ(TEXT16(buffer + 2), r.first) << r.player;
        // Flags and initial take units 0 and 1, the first name starts at 2 and the second at 42,
        // which is why the 45 letters of player 4 come back as 39.
        EXPECT_EQ(TEXT16(buffer + 42), r.second) << r.player;
    }
    // A player past the end returns 0 and must leave the caller's buffer as it was.
    uint16_t untouched[DB_PLAYERSTRING_UNITS] = {0x1234};
    EXPECT_EQ(VZDB_getPlayerString(5, untouched), 0);
    EXPECT_EQ(untouched[0], 0x1234);
}

TEST_F(Strings, TeamNameBufferCutsOverlongFields) {
    DBWDATABASE db = DBTEST_small();
    db.languages.resize(1);
    auto &teams = db.languages[0].teams;
    teams[0] = {u"ABCDEFG", u"Medium", u"Long name", u"Second"};    // a short name of 7 keeps 6
    teams[1] = {u"ABCDEFGHI", u"Medium", u"Long name", u"Second"};  // the medium starts inside the short
    teams[2] = {u"S", std::u16string(20, u'm'), std::u16string(50, u'l'), std::u16string(50, u's')};
    ASSERT_TRUE(bind(db));
    const struct {
        int32_t team;
        std::u16string shortName, medium, longName, second;
        uint16_t length;
    } rows[] = {
        {0, u"ABCDEF", u"Medium", u"Long name", u"Second", 9},
        {1, u"ABCDEF", u"HI", u"Medium", u"Long name\xFFFFSecond", 6},
        // The medium name's last 4 units become the long name, the long name
        // the second.
        {2, u"S", std::u16string(15, u'm'), u"mmmm", std::u16string(41, u'l'), 4},
    };
    for (const auto &r : rows) {
        uint16_t buffer[DB_TEAMSTRING_UNITS];
        std::fill(buffer, buffer + DB_TEAMSTRING_UNITS, 0x7777);
        ASSERT_EQ(VZDB_getTeamString(r.team, buffer), 1);
        // The first unit is the length of the long name as it was read, so it follows the shifted
        // fields: "Medium" gives 6 and "mmmm" gives 4.
        EXPECT_EQ(buffer[0], r.length) << r.team;
        // Each field read up to the next one's first unit.
        EXPECT_EQ(TEXT16(buffer + 1, 6), r.shortName) << r.team;
        // The 15 letters of team 2 fill units 7 to 21 completely, leaving no zero in the field.
        // Without the bound the reading would run on into the long name.
        EXPECT_EQ(TEXT16(buffer + 7, 15), r.medium) << r.team;
        EXPECT_EQ(TEXT16(buffer + 22, 41), r.longName) << r.team;
        EXPECT_EQ(TEXT16(buffer + 63, 42), r.second) << r.team;
    }
}

TEST_F(Strings, SixteenBitFunctions) {
    uint16_t dst[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    // The size counts the closing zero: 1 writes just the zero and leaves dst[1] alone, and 4
    // copies three letters.
    VZDB_strncpy(dst, u(u"abcdef"), 1);
    EXPECT_EQ(dst[0], 0);
    EXPECT_EQ(dst[1], 9);
    VZDB_strncpy(dst, u(u"abcdef"), 4);
    EXPECT_EQ(TEXT16(dst), u"abc");
    VZDB_strncpy(dst, u(u"zz"), 0);  // nothing happens
    EXPECT_EQ(TEXT16(dst), u"abc");
    VZDB_strCat(dst, u(u"de"));
    EXPECT_EQ(TEXT16(dst), u"abcde");
    EXPECT_EQ(VZDB_strlen(dst), 5);
    // VZDB_strcmp gives the difference of the first units that differ, the closing zero included:
    // "a" against "ab" is 0 - 'b'. Units count as unsigned, so 0xFFFF sorts above 'a'.
    // VZDB_qstrcmp tells only equal (0) from different (1).
    const struct {
        const char16_t *a, *b;
        int32_t cmp, q;
    } rows[] = {{u"", u"", 0, 0}, {u"a", u"ab", -'b', 1}, {u"ab", u"a", 'b', 1}, {u"abc", u"abd", -1, 1},
                {u"\xFFFF", u"a", 0xFFFF - 'a', 1}, {u"same", u"same", 0, 0}};
    for (const auto &r : rows) {
        EXPECT_EQ(VZDB_strcmp(u(r.a), u(r.b)), r.cmp);
        EXPECT_EQ(VZDB_qstrcmp(u(r.a), u(r.b)), r.q);
    }
}

TEST_F(Strings, ListLargerThanItsRoomIsLeftEmpty) {
    // The data file reserves the smallest team-name list (28 bytes, plus the
    // custom room of 12 x 134); the French file's list is larger.
    DBWDATABASE db = DBTEST_small();
    db.listSlack[1] = -100000;
    // Three second names of 600 units are 3600 bytes, well over the 28 + 12 x 134 = 1636 bytes
    // reserved.
    for (auto &t : db.languages[1].teams) t.secondName = std::u16string(600, u'x');
    ASSERT_TRUE(bind(db, 1));
    const DBLIST &names = DBLists[DB_TEAMNAME];
    // Binding succeeds all the same. The list is emptied in its counts and in its own first word,
    // so lookups find no string instead of reading a list that was not copied.
    EXPECT_EQ(names.count, 0);
    EXPECT_EQ(names.baseCount, 0);
    EXPECT_EQ(VZLIST_word(names.data, 0), 0u);
    EXPECT_EQ(VZDB_getTeamStringPtr(0), nullptr);
    EXPECT_EQ(DBLists[DB_GROUPNAME].count, 3);  // the others bind
    EXPECT_EQ(MEM_validate(), 1);
}

TEST_F(Strings, MalformedStringFilesChangeNothing) {
    ASSERT_TRUE(bind(DBTEST_small()));
    // A copy, because each row damages the image afresh and needs the intact one to start from.
    const std::vector<uint8_t> good = stringImage;
    // The file's header holds the offset of the player links at byte 96 and of the team-name list
    // at byte 88.
    const uint32_t linksAt = LE_read32(good.data() + 96), teamsAt = LE_read32(good.data() + 88);
    // Each row is a name, a byte offset and the value to put there; the rows with offset 0 give
    // the length to which the file is cut. In the team list the end of the data follows the count,
    // the allowance and three offsets, hence 8 + 3 x 4 = 20.
    const DBTESTDAMAGE rows[] = {
        {"cut header", 0, 100},
        {"links beyond the end", 96, static_cast<uint32_t>(good.size())},
        {"link count above the file share", linksAt, 8001},
        {"link records past the end", linksAt, 1000},
        {"team list count without offsets", teamsAt, 50},
        {"team list odd data end", teamsAt + 20, LE_read32(good.data() + teamsAt + 20) + 1},
        {"cut last list", 0, static_cast<uint32_t>(good.size()) - 8},
    };
    for (const DBTESTDAMAGE &r : rows) {
        std::vector<uint8_t> bad = DBTEST_damaged(good, r);
        EXPECT_EQ(VZDB_initDatabaseStrings(bad.data(), static_cast<uint32_t>(bad.size())), 0) << r.what;
        // The counts of the first binding must survive, so a bad file has to be refused before the
        // tables change.
        EXPECT_EQ(DBLists[DB_TEAMNAME].count, 3) << r.what;
        EXPECT_EQ(DBLists[DB_PLAYERLINK].count, 5) << r.what;
    }
}

}  // namespace
