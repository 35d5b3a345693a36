// Players: the packed fields against the writer and against the layout,
// ratings, names and their shared strings, user-created players.
#include "cmn/src/db/vzdbplayer.h"

#include <cstring>
#include <string>

#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbsort.h"
#include "core/lebytes.h"
#include "tests/cmn/db/dbfixture.h"
#include "tests/support/text16.h"

namespace {

using Players = DbResetTest;

// Views the literal as the 16-bit units the database calls take; nothing is copied, and a literal
// lives as long as the program.
const uint16_t *u(const char16_t *s) { return reinterpret_cast<const uint16_t *>(s); }

// Copies the name with its closing zero and leaves the units behind it as they were. There is no
// bound check, so the name must fit displayName. shownFirst is the length of the part shown first,
// without the space.
void setDisplay(VZDBPLAYER &p, const std::u16string &name, uint16_t shownFirst) {
    for (size_t i = 0; i <= name.size(); i++) p.displayName[i] = i < name.size() ? name[i] : 0;
    p.shownFirst = shownFirst;
}

TEST_F(Players, UnpacksWhatTheWriterPacked) {
    DBWDATABASE db = DBTEST_small();
    // Index 2 is player 1003. The changes reach the tables only through rebind, which has to come
    // after the last of them.
    DBWPLAYER &w = db.players[2];
    w.value = 0xBEEF;
    w.position = 45;
    w.foot = 1;
    w.nationality = 201;
    w.height = 201;
    w.weight = 99;
    w.face = 77;
    w.hairStyle = 33;
    w.hairColour = 21;
    const uint8_t attrs[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 2, 5};  // the writer's order, speed first
    std::memcpy(w.attributes, attrs, 12);
    ASSERT_TRUE(rebind(db));
    VZDBPLAYER p;
    ASSERT_EQ(VZDB_readPlayer(&p, 1003), 1);
    EXPECT_EQ(p.playerId, 1003);
    EXPECT_EQ(p.speechId, 1003);
    EXPECT_EQ(p.value, 0xBEEFu);
    EXPECT_EQ(p.position, 45);
    EXPECT_EQ(p.foot, 1);
    EXPECT_EQ(p.nationality, 201);
    EXPECT_EQ(p.height, 201);
    EXPECT_EQ(p.weight, 99);
    EXPECT_EQ(p.face, 77);
    EXPECT_EQ(p.hairStyle, 33);
    EXPECT_EQ(p.hairColour, 21);
    EXPECT_EQ(p.profileJ, 16);
    // Two differences from the writer's order: the first two values are swapped, and the writer's
    // ninth value, 9, comes seventh, ahead of 7 and 8.
    const uint8_t unpacked[12] = {2, 1, 3, 4, 5, 6, 9, 7, 8, 0, 2, 5};  // shooting first
    EXPECT_EQ(std::memcmp(p.attributes, unpacked, 12), 0);
    // With a null destination the call only answers whether the player exists; 1006 is one past
    // the last id.
    EXPECT_EQ(VZDB_readPlayer(nullptr, 1003), 1);
    EXPECT_EQ(VZDB_readPlayer(&p, 1006), 0);
    VZDBPLAYER raw;
    ASSERT_EQ(VZDB_readPlayerRaw(&raw, 1003), 1);
    // The raw read gives the packed numbers without their bases of 128 and 32, so 73 and 67. Its
    // rating is the plain sum of the twelve attributes, here 52, and not weighted by position.
    EXPECT_EQ(raw.height, 201 - 128);
    EXPECT_EQ(raw.weight, 99 - 32);
    EXPECT_EQ(raw.rating, 1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 0 + 2 + 5);
    EXPECT_EQ(TEXT16(raw.displayName), u" \u00c1lvarez");  // always first, space, second
}

// The read without names gives every other member as the whole read does,
// edited shirt and rating included, and leaves the names as they were.
TEST_F(Players, TheReadWithoutNamesMatchesTheWholeReadButTheNames) {
    DBWDATABASE db = DBTEST_small();
    db.players[2].position = 45;
    ASSERT_TRUE(rebind(db));
    VZDBPLAYER edited;
    ASSERT_EQ(VZDB_readPlayer(&edited, 1001), 1);
    edited.edited = 1;
    edited.shirt = 23;
    ASSERT_EQ(VZDB_writePlayer(&edited, 1001), 1);
    for (uint32_t id : {1001u, 1003u}) {
        VZDBPLAYER whole, fields;
        // The same fill in both structures makes padding and members that are not written compare
        // equal, so that memcmp over the whole structure is possible further down.
        std::memset(&whole, 0x5A, sizeof whole);
        std::memset(&fields, 0x5A, sizeof fields);
        ASSERT_EQ(VZDB_readPlayer(&whole, id), 1) << id;
        ASSERT_EQ(VZDB_readPlayerFields(&fields, id), 1) << id;
        VZDBPLAYER untouched;
        std::memset(&untouched, 0x5A, sizeof untouched);
        EXPECT_EQ(fields.shownFirst, untouched.shownFirst) << id;
        EXPECT_EQ(std::memcmp(fields.displayName, untouched.displayName, sizeof fields.displayName), 0) << id;
        EXPECT_EQ(std::memcmp(fields.shortName, untouched.shortName, sizeof fields.shortName), 0) << id;
        // The members that depend on the names are taken over from the whole read, so the
        // comparison that follows is about everything else.
        fields.nameOrder = whole.nameOrder;
        fields.shownFirst = whole.shownFirst;
        fields.initial = whole.initial;
        std::memcpy(fields.displayName, whole.displayName, sizeof whole.displayName);
        std::memcpy(fields.firstName, whole.firstName, sizeof whole.firstName);
        std::memcpy(fields.secondName, whole.secondName, sizeof whole.secondName);
        std::memcpy(fields.shortName, whole.shortName, sizeof whole.shortName);
        EXPECT_EQ(std::memcmp(&fields, &whole, sizeof whole), 0) << id;
    }
    VZDBPLAYER p;
    EXPECT_EQ(VZDB_readPlayerFields(nullptr, 1003), 1);
    EXPECT_EQ(VZDB_readPlayerFields(&p, 1006), 0);
}

TEST_F(Players, WritesEveryFieldWhereTheLayoutSays) {
    VZDBPLAYER p;
    ASSERT_EQ(VZDB_readPlayer(&p, 1002), 1);
    // Several values are chosen to show how they are stored: 0x12345 keeps 0x2345, profileJ 35 is
    // stored as 19 after taking off 16, height 229 as 101 after 128, and weight 109 as 77 after
    // 32.
    p.value = 0x12345;  // the low 16 bits are stored
    p.headModel = 0x2A5;
    p.profileJ = 16 + 19;
    p.foot = 2;
    p.nationality = 0xC3;
    p.position = 37;
    p.sleeves = 1;
    p.shirt = 23;
    p.height = 128 + 101;
    p.weight = 32 + 77;
    p.hairStyle = 40;
    p.hairColour = 7;
    const uint8_t attrs[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 4, 6};  // shooting .. aggression
    std::memcpy(p.attributes, attrs, 12);
    p.flagA = 1;
    p.profileD = 5;
    p.bootColour = 45;
    p.facialHair = 3;
    p.face = 99;
    p.profileM = p.profileN = p.profileO = p.profileP = 1;
    ASSERT_EQ(VZDB_writePlayer(&p, 1002), 1);
    EXPECT_EQ(p.edited, 1);
    const uint8_t *r = VZDB_getRawPlayer(1);
    // Each row is one little-endian word, lowest field first. In the second, the head model takes
    // bits 0 to 9, profileJ starts at 10, foot at 15, nationality at 17, sleeves at 25, and
    // position fills the top six bits. The seventh attribute, 7, is not with its neighbours in the
    // fourth word: 8 and 9 take the last places there and 7 opens the fifth.
    const uint32_t words[6] = {
        1002u | 0x2345u << 16,
        0x2A5u | 19u << 10 | 2u << 15 | 0xC3u << 17 | 1u << 25 | 37u << 26,
        1u | 23u << 2 | 101u << 7 | 77u << 14 | 40u << 21 | 7u << 27,
        2u | 1u << 4 | 3u << 8 | 4u << 12 | 5u << 16 | 6u << 20 | 8u << 24 | 9u << 28,  // speed, shooting, ...
        7u | 0u << 4 | 0u << 8 | 5u << 9 | 4u << 13 | 6u << 17 | 45u << 21 | 3u << 28,  // flag A cleared
        99u,  // profiles M to P are not written
    };
    for (int w = 0; w < 6; w++) EXPECT_EQ(LE_read32(r + 4 * w), words[w]) << "word " << w;
    VZDBPLAYER back;
    ASSERT_EQ(VZDB_readPlayer(&back, 1002), 1);
    EXPECT_EQ(back.shirt, 23);
    // Comparing in the structure's order shows that the read undoes the reordering of the packed
    // words.
    EXPECT_EQ(std::memcmp(back.attributes, attrs, 12), 0);
    EXPECT_EQ(DBLists[DB_PLAYER].customCount, 1);
    ASSERT_EQ(VZDB_writePlayer(&back, 1002), 1);  // already edited: counted once
    EXPECT_EQ(DBLists[DB_PLAYER].customCount, 1);
}

TEST_F(Players, LimitsOnWriting) {
    // Each row names a field by its byte offset, so one loop can set and check them; this works
    // only for members one byte wide.
    const struct {
        size_t offset;
        uint8_t given, kept;
    } rows[] = {
        {offsetof(VZDBPLAYER, attributes) + DBA_SKILLS, 12, 9}, {offsetof(VZDBPLAYER, hairStyle), 50, 41},
        {offsetof(VZDBPLAYER, profileD), 7, 6},                 {offsetof(VZDBPLAYER, hairColour), 12, 9},
        {offsetof(VZDBPLAYER, facialHair), 5, 4},               {offsetof(VZDBPLAYER, face), 200, 127},
        {offsetof(VZDBPLAYER, position), 70, 63},
    };
    for (const auto &r : rows) {
        VZDBPLAYER p;
        ASSERT_EQ(VZDB_readPlayer(&p, 1004), 1);
        reinterpret_cast<uint8_t *>(&p)[r.offset] = r.given;
        ASSERT_EQ(VZDB_writePlayer(&p, 1004), 1);
        ASSERT_EQ(VZDB_readPlayer(&p, 1004), 1);
        EXPECT_EQ(reinterpret_cast<uint8_t *>(&p)[r.offset], r.kept) << "field at " << r.offset;
    }
}

TEST_F(Players, RatingsByPosition) {
    const struct {
        uint8_t position;
        int all;  // every attribute
        int shooting, speed, tackling;  // -1: as all
        // With everything at 0 the rating is still 9 at position 0, and with everything at 9 it is
        // 99. In between the weights matter: a lone tackling of 9 at position 4 gives 27, a lone
        // shooting of 9 at position 12 gives 13.
        uint16_t rating;
    } rows[] = {{0, 9, -1, -1, -1, 99}, {0, 0, -1, -1, -1, 9}, {4, 0, -1, -1, 9, 27}, {30, 0, 5, 4, -1, 32},
                {12, 9, -1, -1, -1, 99}, {12, 0, 9, -1, -1, 13}};
    for (const auto &r : rows) {
        VZDBPLAYER p;
        ASSERT_EQ(VZDB_readPlayer(&p, 1001), 1);
        p.position = r.position;
        std::memset(p.attributes, r.all, sizeof p.attributes);
        if (r.shooting >= 0) p.attributes[DBA_SHOOTING] = static_cast<uint8_t>(r.shooting);
        if (r.speed >= 0) p.attributes[DBA_SPEED] = static_cast<uint8_t>(r.speed);
        if (r.tackling >= 0) p.attributes[DBA_TACKLING] = static_cast<uint8_t>(r.tackling);
        // The rating is not a stored field. It is worked out on reading from position and
        // attributes, so the player has to be written and read again before the check.
        ASSERT_EQ(VZDB_writePlayer(&p, 1001), 1);
        ASSERT_EQ(VZDB_readPlayer(&p, 1001), 1);
        EXPECT_EQ(p.rating, r.rating) << "position " << int(r.position);
    }
    VZDBPLAYER star{};
    // The limit is strict: 100 is no star, 101 is. A rating by position ends at 99 in the rows
    // above, but the plain sum of the raw read can reach 108, twelve times 9.
    star.rating = 100;
    EXPECT_EQ(VZDB_isStarPlayer(&star), 0);
    star.rating = 101;
    EXPECT_EQ(VZDB_isStarPlayer(&star), 1);
}

TEST_F(Players, DisplayForms) {
    DBWDATABASE db = DBTEST_small();
    db.languages.resize(1);
    // This link flag puts the second name first in the display form. The short form still takes
    // the initial from the first name, and shownFirst is then the length of "Morrow", 6.
    db.languages[0].players[0] = {u"Alden", u"Morrow", 0, false, DBLINK_SECONDFIRST};
    ASSERT_TRUE(rebind(db));
    const struct {
        uint32_t id;
        std::u16string display, shortName;
        uint16_t shownFirst, initial;
    } rows[] = {{1001, u"Morrow Alden", u"A. Morrow", 6, 'A'},
                {1002, u"Bram ashby", u"B. ashby", 4, 'B'},
                {1003, u"\u00c1lvarez", u"\u00c1lvarez", 0, 0}};  // no first name, no initial
    for (const auto &r : rows) {
        VZDBPLAYER p;
        ASSERT_EQ(VZDB_readPlayer(&p, r.id), 1);
        EXPECT_EQ(TEXT16(p.displayName), r.display) << r.id;
        EXPECT_EQ(TEXT16(p.shortName), r.shortName) << r.id;
        EXPECT_EQ(p.shownFirst, r.shownFirst) << r.id;
        EXPECT_EQ(p.initial, r.initial) << r.id;
    }
}

TEST_F(Players, RenamingSharesStringsAndKeepsOthersIntact) {
    const DBLIST &firsts = DBLists[DB_PLAYERFNAME];
    ASSERT_EQ(VZDB_customizePlayerName(1001, u(u"Sam"), u(u"Reed")), 1);
    ASSERT_EQ(VZDB_customizePlayerName(1002, u(u"Sam"), u(u"Vale")), 1);
    // The file has five first names, so "Sam" makes six; the second player finds the string
    // already there and adds none.
    EXPECT_EQ(firsts.count, 6);  // one new first name for both
    EXPECT_EQ(firsts.customCount, 1);
    VZDBPLAYER p;
    ASSERT_EQ(VZDB_readPlayer(&p, 1002), 1);
    EXPECT_EQ(TEXT16(p.displayName), u"Sam Vale");
    // The link is stored in 16 bits, so the expected flags are cut to the same width.
    EXPECT_EQ(LE_read16(VZDB_getRawPlayerLink(1)), (DBLINK_NAMED | DBLINK_USERFIRST | DBLINK_USERSECOND) & 0xFFFF);
    // Player 1001 takes another name: the shared string stays for 1002.
    ASSERT_EQ(VZDB_customizePlayerName(1001, u(u"Tom"), u(u"Reed")), 1);
    ASSERT_EQ(VZDB_readPlayer(&p, 1002), 1);
    EXPECT_EQ(TEXT16(p.displayName), u"Sam Vale");
    ASSERT_EQ(VZDB_readPlayer(&p, 1001), 1);
    EXPECT_EQ(TEXT16(p.displayName), u"Tom Reed");
    // "Tom" is added, but "Sam" can't be removed while 1002 still uses it: five from the file and
    // two custom.
    EXPECT_EQ(firsts.count, 7);
    // 1002 renamed too: "Sam" has no user left and goes; "Tom" moves down.
    ASSERT_EQ(VZDB_customizePlayerName(1002, u(u"Ugo"), u(u"Vale")), 1);
    // "Ugo" comes and "Sam" goes, so the count stays at seven. Removing a string shifts the ones
    // behind it, and the link of 1001 must be moved along, or he would no longer read as "Tom".
    EXPECT_EQ(firsts.count, 7);
    ASSERT_EQ(VZDB_readPlayer(&p, 1001), 1);
    EXPECT_EQ(TEXT16(p.displayName), u"Tom Reed");
    // Two players were renamed, one of them twice, and each link counts once. Renaming changes
    // links in place, so their number stays five.
    EXPECT_EQ(DBLists[DB_PLAYERLINK].customCount, 2);
    EXPECT_EQ(DBLists[DB_PLAYERLINK].count, 5);
    // A new string is cut to its list's allowance (8 and 14 characters).
    ASSERT_EQ(VZDB_customizePlayerName(1003, u(u"Maximilian"), u(u"Featherstonehaughs")), 1);
    ASSERT_EQ(VZDB_readPlayer(&p, 1003), 1);
    EXPECT_EQ(TEXT16(p.displayName), u"Maximili Featherstoneha");

    // Writing a changed display name splits it by the shown-first length.
    ASSERT_EQ(VZDB_readPlayer(&p, 1004), 1);
    // The first two units become the first name, the space is dropped, and the rest is the second
    // name.
    setDisplay(p, u"Jo Kell", 2);
    ASSERT_EQ(VZDB_writePlayer(&p, 1004), 1);
    ASSERT_EQ(VZDB_readPlayer(&p, 1004), 1);
    EXPECT_EQ(TEXT16(p.firstName), u"Jo");
    EXPECT_EQ(TEXT16(p.secondName), u"Kell");
    setDisplay(p, u"Pele", 9);  // a length beyond the name takes all of it
    ASSERT_EQ(VZDB_writePlayer(&p, 1004), 1);
    ASSERT_EQ(VZDB_readPlayer(&p, 1004), 1);
    EXPECT_EQ(TEXT16(p.firstName), u"Pele");
    EXPECT_EQ(TEXT16(p.secondName), u"");
}

TEST_F(Players, NameWithoutRoomChangesNothing) {
    DBLIST &firsts = DBLists[DB_PLAYERFNAME];
    firsts.customCount = firsts.customMax;  // no custom first name left
    // Five links of 6 bytes each, copied so that a refused name can be shown to leave them
    // untouched.
    const std::vector<uint8_t> links(DBLists[DB_PLAYERLINK].data, DBLists[DB_PLAYERLINK].data + 6 * 5);
    EXPECT_EQ(VZDB_customizePlayerName(1002, u(u"Newname"), u(u"Vale")), 0);
    EXPECT_EQ(std::vector<uint8_t>(DBLists[DB_PLAYERLINK].data, DBLists[DB_PLAYERLINK].data + 6 * 5), links);
    // "Vale" would have fitted the second-name list, but it must not be left there when the first
    // name is refused.
    EXPECT_EQ(DBLists[DB_PLAYERSNAME].count, 5);
    // A string the list holds needs no room (the file's strings begin with the initial).
    EXPECT_EQ(VZDB_customizePlayerName(1002, u(u"AAlden"), u(u"Vale")), 1);
    // The filled-up count was set by hand and no custom first name was added, so zero is the true
    // value again.
    firsts.customCount = 0;

    // Clearing the edited flag gives back the custom count.
    VZDBPLAYER p;
    ASSERT_EQ(VZDB_readPlayer(&p, 1001), 1);
    ASSERT_EQ(VZDB_writePlayer(&p, 1001), 1);
    EXPECT_EQ(DBLists[DB_PLAYER].customCount, 1);
    // Writing with edited at 2 asks for the flag to be cleared: it ends as 0 and the custom count
    // drops. Any other write above set it to 1, even with nothing changed.
    p.edited = 2;
    ASSERT_EQ(VZDB_writePlayer(&p, 1001), 1);
    EXPECT_EQ(p.edited, 0);
    EXPECT_EQ(DBLists[DB_PLAYER].customCount, 0);
}

TEST_F(Players, CreatedPlayersTakeTheIdRunAndCountAsCustom) {
    VZDBPLAYER p;
    // An id of 0 asks for the next free one, starting at 65000; a given id is used as it is and
    // refused if taken. After 65000 and 65001 the next request for 0 therefore gives 65002.
    ASSERT_EQ(VZDB_createNewPlayer(&p, 0), 1);
    EXPECT_EQ(p.playerId, 65000);
    ASSERT_EQ(VZDB_createNewPlayer(&p, 65001), 1);
    EXPECT_EQ(VZDB_createNewPlayer(&p, 65001), 0);
    ASSERT_EQ(VZDB_createNewPlayer(&p, 0), 1);
    EXPECT_EQ(p.playerId, 65002);
    EXPECT_EQ(DBLists[DB_PLAYER].count, 8);
    EXPECT_EQ(DBLists[DB_PLAYERLINK].count, 8);
    EXPECT_EQ(DBLists[DB_PLAYER].customCount, 3);
    ASSERT_EQ(VZDB_readPlayer(&p, 65001), 1);
    EXPECT_EQ(TEXT16(p.displayName), u"none none");
    // The three lists agree here because no player of the file has been edited and none of the
    // created ones belongs to a team.
    EXPECT_EQ(VZDB_listUserCreatedPlayers(), 3);
    EXPECT_EQ(VZDB_listPlayersCustom(), 3);
    EXPECT_EQ(VZDB_listUnassignedUserCreatedPlayers(), 3);
    ASSERT_EQ(VZDB_writePlayer(&p, 65001), 1);  // not counted a second time
    EXPECT_EQ(DBLists[DB_PLAYER].customCount, 3);

    EXPECT_EQ(VZDB_delPlayerCustom(65001), 1);  // the record and its link go
    EXPECT_EQ(VZDB_readPlayer(nullptr, 65001), 0);
    EXPECT_EQ(DBLists[DB_PLAYERLINK].count, 7);
    EXPECT_EQ(DBLists[DB_PLAYER].customCount, 2);
    ASSERT_EQ(VZDB_readPlayer(&p, 65002), 1);
    EXPECT_EQ(TEXT16(p.displayName), u"none none");  // the shared strings stay for the others
    // Seven links remain, at 0 to 6, so index 7 is the slot given up by the deletion; it must be
    // marked free and not keep a copy of the last link.
    EXPECT_EQ(LE_read16(VZDB_getRawPlayerLink(7)), static_cast<uint32_t>(DBLINK_FREE));
}

TEST_F(Players, EditUndoneFromTheResetTables) {
    VZDBPLAYER p;
    ASSERT_EQ(VZDB_readPlayer(&p, 1005), 1);
    p.attributes[DBA_SPEED] = 9;
    setDisplay(p, u"Zed Zulu", 3);
    ASSERT_EQ(VZDB_writePlayer(&p, 1005), 1);
    EXPECT_EQ(VZDB_listPlayersCustom(), 1);
    // For a player of the file the same call that deletes a created one puts the original back:
    // the record and the link come from the reset tables, so attributes, name and custom count all
    // return.
    EXPECT_EQ(VZDB_delPlayerCustom(1005), 1);
    ASSERT_EQ(VZDB_readPlayer(&p, 1005), 1);
    EXPECT_EQ(TEXT16(p.displayName), u"Emil Frost");
    EXPECT_EQ(p.attributes[DBA_SPEED], 0);
    EXPECT_EQ(p.edited, 0);
    EXPECT_EQ(DBLists[DB_PLAYER].customCount, 0);
    EXPECT_EQ(LE_read16(VZDB_getRawPlayerLink(4)), 0u);  // the file's link flags
}

TEST_F(Players, SortKeysReadTheRecords) {
    DBLIST *list = &DBLists[DB_SORTPLAYER];
    for (uint32_t id = 1001; id <= 1005; id++) {
        VZDBPLAYER p;
        ASSERT_EQ(VZDB_readPlayer(&p, id), 1);
        // Key 1 is the position and key 4 the value negated, so an ascending sort puts the most
        // valuable first. Key 6 is the id, and the call with 7 in the upper half shows that only
        // the low 16 bits pick the player.
        EXPECT_EQ(VZDB_getKeyValue(&DBLists[DB_PLAYER], id, 1, 0), p.position) << id;
        EXPECT_EQ(VZDB_getKeyValue(&DBLists[DB_PLAYER], id, 4, 0), -static_cast<int32_t>(p.value)) << id;
        EXPECT_EQ(VZDB_getKeyValue(&DBLists[DB_PLAYER], (7u << 16) | id, 6, 0), static_cast<int32_t>(id)) << id;
    }
    VZDB_clearListNodes(list);
    // Added out of order, so that 1001 in front proves the sort by id took place.
    for (uint32_t id : {1003u, 1001u, 1002u}) VZDB_addToSortList(list, id);
    VZDB_sortPlayerList(6, 0);
    EXPECT_EQ(LE_read32(list->data), 1001u);
    EXPECT_EQ(list->sortTarget, &DBLists[DB_PLAYER]);
}

}  // namespace
