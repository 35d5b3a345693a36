// The demo data set's database read back with the game's readers: every
// group and player against the description the writer was given.
#include "tools/lib/demodb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbgroup.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbstrings.h"
#include "core/mem.h"
#include "tests/support/ramclass.h"
#include "tests/support/text16.h"

namespace {

class DemoDatabase : public testing::Test {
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
    }
    void TearDown() override { VZDB_purgeDatabaseMemory(); }
};

TEST_F(DemoDatabase, GroupsReadAsDescribed) {
    ASSERT_EQ(DBLists[DB_GROUP].count, static_cast<int32_t>(db.groups.size()));
    for (size_t i = 0; i < db.groups.size(); i++) {
        const DBWGROUP &w = db.groups[i];
        VZDBGROUP g;
        ASSERT_EQ(VZDB_readGroup(&g, w.id), 1) << w.id;
        EXPECT_EQ(TEXT16(g.name), db.languages[0].groups[i]) << w.id;
        EXPECT_EQ(g.parentId, w.parent) << w.id;
        EXPECT_EQ(g.parentFlag, w.parentFlag) << w.id;
        EXPECT_EQ(g.leagueFlag, w.league) << w.id;
        ASSERT_EQ(g.memberCount, w.members.size()) << w.id;
        for (size_t m = 0; m < w.members.size(); m++) EXPECT_EQ(g.members[m], w.members[m]) << w.id;
    }
    EXPECT_EQ(VZDB_listGroupsOfGroup(1), 3);  // a parent of two leagues and the national pool
    EXPECT_EQ(VZDB_listGroupsIsLeague(), 2);
}

TEST_F(DemoDatabase, PlayersReadAsDescribed) {
    ASSERT_EQ(DBLists[DB_PLAYER].count, static_cast<int32_t>(db.players.size()));
    // The writer's attribute order (speed first) in the unpacked order.
    const int unpackedAt[12] = {DBA_SPEED,   DBA_SHOOTING,   DBA_PASSING,  DBA_HEADING,
                                DBA_TACKLING, DBA_FITNESS,   DBA_BALLCONTROL, DBA_STRENGTH,
                                DBA_AWARENESS, DBA_SKILLS,   DBA_POSITIONING, DBA_AGGRESSION};
    for (size_t i = 0; i < db.players.size(); i++) {
        const DBWPLAYER &w = db.players[i];
        const DBWPLAYERNAME &n = db.languages[0].players[i];
        VZDBPLAYER p;
        ASSERT_EQ(VZDB_readPlayer(&p, w.id), 1) << w.id;
        EXPECT_EQ(p.value, w.value) << w.id;
        EXPECT_EQ(p.position, w.position) << w.id;
        EXPECT_EQ(p.foot, w.foot) << w.id;
        EXPECT_EQ(p.nationality, w.nationality) << w.id;
        EXPECT_EQ(p.height, w.height) << w.id;
        EXPECT_EQ(p.weight, w.weight) << w.id;
        EXPECT_EQ(p.face, w.face) << w.id;
        EXPECT_EQ(p.hairStyle, w.hairStyle) << w.id;
        EXPECT_EQ(p.hairColour, w.hairColour) << w.id;
        for (int a = 0; a < 12; a++) EXPECT_EQ(p.attributes[unpackedAt[a]], w.attributes[a]) << w.id << " " << a;
        EXPECT_EQ(TEXT16(p.firstName), n.first) << w.id;
        EXPECT_EQ(TEXT16(p.secondName), n.second) << w.id;
        EXPECT_EQ(TEXT16(p.displayName), n.first + u" " + n.second) << w.id;
        EXPECT_EQ(p.initial, n.first[0]) << w.id;
    }
    const struct {
        uint32_t id;
        uint16_t rating;
    } ratings[] = {{20001, 67}, {20002, 69}};  // a goalkeeper and a defender, worked by hand
    for (const auto &r : ratings) {
        VZDBPLAYER p;
        ASSERT_EQ(VZDB_readPlayer(&p, r.id), 1);
        EXPECT_EQ(p.rating, r.rating) << r.id;
    }
}

TEST_F(DemoDatabase, HoldsTheDemoMatchTeams) {
    EXPECT_GE(VZDB_findRecordNext(&DBLists[DB_TEAM], 1318, nullptr), 0);
    EXPECT_GE(VZDB_findRecordNext(&DBLists[DB_TEAM], 1335, nullptr), 0);
    for (const DBWTEAM &t : db.teams) EXPECT_GE(t.squad.size(), 16u) << t.id;
}

}  // namespace
