// Groups: unpacking and packing, the create, rename and delete sequence with
// every name index, members and the group lists.
#include "cmn/src/db/vzdbgroup.h"

#include <cstring>
#include <string>

#include "cmn/src/db/vzdbrecords.h"
#include "core/lebytes.h"
#include "tests/cmn/db/dbfixture.h"
#include "tests/support/text16.h"

namespace {

using Groups = DbResetTest;

// The loop runs one step past the last character to write the terminator. It checks no bound, so
// name and terminator must fit g.name.
void setName(VZDBGROUP &g, const std::u16string &name) {
    for (size_t i = 0; i <= name.size(); i++) g.name[i] = i < name.size() ? name[i] : 0;
}

// Reads the result of the last list call. The entries are 4 bytes each and hold group ids in list
// order.
std::vector<uint32_t> sortGroupList() {
    std::vector<uint32_t> out;
    for (int32_t i = 0; i < DBLists[DB_SORTGROUP].count; i++) out.push_back(LE_read32(DBLists[DB_SORTGROUP].data + 4 * i));
    return out;
}

TEST_F(Groups, ReadsAndWritesEveryField) {
    VZDBGROUP g;
    // The pattern makes slots that the read does not fill recognisable.
    std::memset(&g, 0x5A, sizeof g);
    ASSERT_EQ(VZDB_readGroup(&g, 10), 1);
    EXPECT_EQ(TEXT16(g.name), u"Union");
    EXPECT_EQ(g.groupId, 10);
    EXPECT_EQ(g.parentFlag, 1);
    EXPECT_EQ(g.leagueFlag, 0);
    EXPECT_EQ(g.memberCount, 2);
    EXPECT_EQ(g.members[1], 30);
    EXPECT_EQ(g.members[2], 0x5A5A);  // slots past the count are left alone
    // Without a record to fill, the call only tells whether the group exists.
    EXPECT_EQ(VZDB_readGroup(nullptr, 30), 1);
    EXPECT_EQ(VZDB_readGroup(&g, 31), 0);

    ASSERT_EQ(VZDB_readGroup(&g, 20), 1);
    g.parentId = 0x1234;
    g.parentFlag = 1;
    g.leagueFlag = 0;
    g.memberCount = 3;
    g.members[2] = 0xBEEF;
    setName(g, u"Northern");
    ASSERT_EQ(VZDB_writeGroup(&g, 20), 1);
    EXPECT_EQ(g.customKind, 1);
    EXPECT_EQ(g.nameIndex, 3);  // a new name record after the file's
    const uint8_t *r = VZDB_getRawGroup(1);
    EXPECT_EQ(LE_read16(r + 2), 0x1234u);
    // The word packs parentFlag in bit 0, leagueFlag in bit 1, customKind from bit 2, the member
    // count from bit 4 and the name index from bit 12. Here that is 1 + 4 + 0x30 + 0x3000 =
    // 0x3035.
    EXPECT_EQ(LE_read32(r + 4), 1u | 0u << 1 | 1u << 2 | 3u << 4 | 3u << 12);
    EXPECT_EQ(LE_read16(r + 8 + 4), 0xBEEFu);
    // Members are 16-bit from offset 8, so this is slot 3, the first one past the count of 3. A
    // write clears it, whereas a read leaves such slots alone.
    EXPECT_EQ(LE_read16(r + 8 + 6), 0u);
    VZDBGROUP back;
    ASSERT_EQ(VZDB_readGroup(&back, 20), 1);
    EXPECT_EQ(TEXT16(back.name), u"Northern");
    EXPECT_EQ(std::memcmp(back.members, g.members, 6), 0);
    EXPECT_EQ(DBLists[DB_GROUP].customCount, 1);

    // A member count beyond the slots reads as 64.
    LE_write32(VZDB_getRawGroup(2) + 4, LE_read32(VZDB_getRawGroup(2) + 4) | 0xFF0);
    // The mask has set all eight bits of the count, giving 255. The read must limit it to the 64
    // slots of members, or it would run past the array.
    ASSERT_EQ(VZDB_readGroup(&g, 30), 1);
    EXPECT_EQ(g.memberCount, 64);
}

TEST_F(Groups, CreateRenameDeleteKeepsEveryNameIndex) {
    VZDBGROUP g;
    struct Expect {
        std::vector<std::pair<uint32_t, std::u16string>> groups;  // id, name
        int32_t names, groupCustom, nameCustom;
    };
    // Checks each group through VZDB_readGroup, so a name index left pointing at a moved record
    // shows up as a wrong name. A failing ASSERT leaves only the lambda.
    auto check = [](const Expect &e, const char *step) {
        ASSERT_EQ(DBLists[DB_GROUP].count, static_cast<int32_t>(e.groups.size())) << step;
        for (const auto &[id, name] : e.groups) {
            VZDBGROUP read;
            ASSERT_EQ(VZDB_readGroup(&read, id), 1) << step << " " << id;
            EXPECT_EQ(TEXT16(read.name), name) << step << " " << id;
        }
        EXPECT_EQ(DBLists[DB_GROUPNAME].count, e.names) << step;
        EXPECT_EQ(DBLists[DB_GROUP].customCount, e.groupCustom) << step;
        EXPECT_EQ(DBLists[DB_GROUPNAME].customCount, e.nameCustom) << step;
    };
    const std::pair<uint32_t, std::u16string> un{10, u"Union"}, nl{20, u"North League"}, sl{30, u"South League"};

    // An id of 0 asks for the next free one, counted from 6000. An id given by the caller must not
    // be in use, which is why asking for 6001 fails below.
    ASSERT_EQ(VZDB_createNewGroup(&g, 0), 1);
    EXPECT_EQ(g.groupId, 6000);
    ASSERT_EQ(VZDB_createNewGroup(&g, 0), 1);
    EXPECT_EQ(g.groupId, 6001);
    EXPECT_EQ(VZDB_createNewGroup(&g, 6001), 0);
    // Each created group brings its own name record reading none, so names and groups grow
    // together from 3 to 5.
    check({{un, nl, sl, {6000, u"none"}, {6001, u"none"}}, 5, 2, 2}, "created two");

    ASSERT_EQ(VZDB_readGroup(&g, 6000), 1);
    setName(g, u"Cup A");
    // 6000 already owns a custom name record, so that one is rewritten. Group 20 still uses the
    // file's name, which must stay for a later undo, so its new name is appended as the sixth.
    ASSERT_EQ(VZDB_writeGroup(&g, 6000), 1);  // in place
    ASSERT_EQ(VZDB_readGroup(&g, 20), 1);
    setName(g, u"Northern");
    ASSERT_EQ(VZDB_writeGroup(&g, 20), 1);  // appended
    check({{un, {20, u"Northern"}, sl, {6000, u"Cup A"}, {6001, u"none"}}, 6, 3, 3}, "renamed");

    // 6000's name goes: it is named by the record at its own index, and the
    // later records (6001's, then 20's) move down one.
    EXPECT_EQ(VZDB_delGroupName(6000), 1);
    check({{un, {20, u"Northern"}, sl, {6000, u"none"}, {6001, u"none"}}, 5, 3, 2}, "name dropped");
    EXPECT_EQ(VZDB_delGroupName(10), 0);  // a file group keeps its file name

    // Undoing the edit gives up both the custom group record and its name: custom groups go from 3
    // to 2 and custom names from 2 to 1, the one left being 6001's.
    EXPECT_EQ(VZDB_delGroupCustom(20), 1);  // back to the file's record and name
    check({{un, nl, sl, {6000, u"none"}, {6001, u"none"}}, 4, 2, 1}, "edit undone");

    VZDB_deleteAllCustomGroups();
    check({{un, nl, sl}, 3, 0, 0}, "created deleted");
    EXPECT_EQ(MEM_validate(), 1);
}

TEST_F(Groups, CustomRoomIsLimited) {
    VZDBGROUP g;
    // Ten created groups use up the custom room of 10. Editing a file group needs a place in the
    // same room, so it is refused too.
    for (int i = 0; i < 10; i++) ASSERT_EQ(VZDB_createNewGroup(&g, 0), 1) << i;
    EXPECT_EQ(g.groupId, 6009);
    EXPECT_EQ(VZDB_createNewGroup(&g, 0), 0);
    ASSERT_EQ(VZDB_readGroup(&g, 30), 1);
    EXPECT_EQ(VZDB_writeGroup(&g, 30), 0);  // no room to edit a file group
    // The file's 3 names and 10 created ones: the two refused calls have left no name behind.
    EXPECT_EQ(DBLists[DB_GROUPNAME].count, 13);
}

TEST_F(Groups, Members) {
    EXPECT_EQ(VZDB_addTeamToGroup(30, 101), 1);
    EXPECT_EQ(VZDB_addTeamToGroup(30, 101), 0);  // already a member
    EXPECT_EQ(VZDB_addTeamToGroup(30, 999), 0);  // no such team
    EXPECT_EQ(VZDB_addTeamToGroup(99, 101), 0);  // no such group
    VZDBGROUP g;
    ASSERT_EQ(VZDB_readGroup(&g, 30), 1);
    EXPECT_EQ(g.memberCount, 2);
    // A new member goes behind those present, here after 102 in slot 0.
    EXPECT_EQ(g.members[1], 101);
    EXPECT_EQ(VZDB_removeTeamFromGroup(30, 103), 0);  // not a member
    EXPECT_EQ(VZDB_removeTeamFromGroup(30, 102), 1);
    EXPECT_EQ(VZDB_removeTeamFromGroup(30, 101), 1);
    ASSERT_EQ(VZDB_readGroup(&g, 30), 1);
    EXPECT_EQ(g.memberCount, 0);
    // The slot given up by the last member is cleared in the record as well, not merely left
    // outside the count.
    EXPECT_EQ(LE_read16(VZDB_getRawGroup(2) + 8), 0u);
    EXPECT_EQ(VZDB_removeTeamFromGroup(30, 101), 0);  // empty

    ASSERT_EQ(VZDB_readGroup(&g, 20), 1);
    g.memberCount = 64;
    // The first two slots keep the real teams 101 and 103, and the others get ids from 7002 up.
    // Team 102 exists and is not among them, so adding it can fail only because all 64 slots are
    // taken.
    for (int m = 0; m < 64; m++) g.members[m] = static_cast<uint16_t>(m < 2 ? 101 + 2 * m : 7000 + m);
    ASSERT_EQ(VZDB_writeGroup(&g, 20), 1);
    EXPECT_EQ(VZDB_addTeamToGroup(20, 102), 0);  // full
}

TEST_F(Groups, Lists) {
    using V = std::vector<uint32_t>;
    // Group 0 stands for no parent and lists all three groups. A real id lists its members, and an
    // unknown one leaves the list empty.
    EXPECT_EQ(VZDB_listGroupsOfGroup(0), 3);
    EXPECT_EQ(sortGroupList(), (V{10, 20, 30}));
    EXPECT_EQ(VZDB_listGroupsOfGroup(10), 2);
    EXPECT_EQ(sortGroupList(), (V{20, 30}));
    EXPECT_EQ(VZDB_listGroupsOfGroup(99), 0);
    EXPECT_EQ(VZDB_listGroupsIsLeague(), 2);
    EXPECT_EQ(VZDB_getGroupParentID(30), 10);
    EXPECT_EQ(VZDB_isGroupParent(10), 1);
    EXPECT_EQ(VZDB_isGroupChild(10), 0);
    EXPECT_EQ(VZDB_isGroupChild(30), 1);
    EXPECT_EQ(VZDB_isGroupChild(99), 0);
    VZDBGROUP g;
    ASSERT_EQ(VZDB_createNewGroup(&g, 0), 1);
    EXPECT_EQ(VZDB_listUserCreatedGroups(), 1);
    EXPECT_EQ(sortGroupList(), (V{6000}));
    // A parent that lists itself ends when the list is full.
    ASSERT_EQ(VZDB_readGroup(&g, 10), 1);
    // Appends the group's own id as its third member, which makes the walk through the members
    // meet itself.
    g.members[g.memberCount++] = 10;
    ASSERT_EQ(VZDB_writeGroup(&g, 10), 1);
    EXPECT_EQ(VZDB_listGroupsOfGroup(10), DBLists[DB_SORTGROUP].capacity);
}

}  // namespace
