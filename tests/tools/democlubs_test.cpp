// The demo's player facts file read back with the game's readers, for the
// players the club championship's roster screen lists.
#include "tools/lib/democlubs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbgroup.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/unidataparser.h"
#include "cmn/src/fescrn/ftrovanal.h"
#include "cmn/src/fescrn/ftrovfacts.h"
#include "tests/cmn/db/dbfixture.h"
#include "tests/support/ramclass.h"
#include "tests/tools/demodbfixture.h"
#include "tools/lib/demodb.h"

namespace {

std::vector<uint8_t> gFile;

void *loadFile(const char *name, uint32_t, int32_t *size) {
    if (std::strcmp(name, "data\\cmn\\fe\\engPlayr.csv") != 0 || gFile.empty()) return nullptr;
    auto *image = new uint8_t[gFile.size()];
    std::memcpy(image, gFile.data(), gFile.size());
    *size = static_cast<int32_t>(gFile.size());
    return image;
}
void unloadFile(void *image) { delete[] static_cast<uint8_t *>(image); }

std::string plain(const uint16_t *t) {
    std::string out;
    for (; *t; ++t) out += static_cast<char>(*t);
    return out;
}

class DemoPlayerFacts : public DemoDbFixture {
protected:
    TROVFACTS facts;
    void SetUp() override {
        DemoDbFixture::SetUp();
        if (HasFatalFailure()) return;
        gFile = DEMOCLUBS_playerFile();
        ASSERT_FALSE(gFile.empty());
        UNIDATA_setFileLoader(loadFile, unloadFile);
        facts.root = UNIDATA_InitDataGroups("data\\cmn\\fe\\engPlayr.csv");
        ASSERT_NE(facts.root, nullptr);
    }
    void TearDown() override {
        TROVFACTS_free(facts);
        UNIDATA_setFileLoader(nullptr, nullptr);
        DemoDbFixture::TearDown();
    }
};

// Every player the roster lists for each club of the championship (its
// squad as the screen reads it) has a birthplace, a birth year, a debut for
// the club after his seventeenth birthday and no later than the season, and
// no more international goals than caps, each of the type the screen shows.
TEST_F(DemoPlayerFacts, EveryPlayerOfTheClubChampionshipHasHisFacts) {
    VZDBGROUP championship;
    ASSERT_EQ(VZDB_readGroup(&championship, TROV_LEAGUE), 1);
    ASSERT_EQ(championship.memberCount, 8);
    int32_t checked = 0, capped = 0;
    for (int32_t c = 0; c < championship.memberCount; ++c) {
        static VZDBTEAM team;
        team = VZDBTEAM{};
        ASSERT_EQ(VZDB_readTeam(&team, championship.members[c], 0), 1);
        VZDB_readManageData(&team, 0);
        VZDBLISTENTRY lineUp[DBMANAGE_LISTMAX];
        const int32_t n = VZDB_getListOfTeamPlayers(&team.manage, lineUp, 0);
        ASSERT_EQ(n, 18) << "team " << championship.members[c];
        for (int32_t i = 0; i < n; ++i) {
            const uint16_t id = lineUp[i].playerId;
            facts.lastId = -1;
            const UNIDATAGROUP *g = TROVFACTS_group(facts, id);
            ASSERT_NE(g, nullptr) << "player " << id;
            uint16_t text[UNIDATA_WORDMAX];
            EXPECT_EQ(TROVFACTS_item(g, "BirthCity", text), UNIDATA_STRING) << "player " << id;
            EXPECT_FALSE(plain(text).empty()) << "player " << id;
            EXPECT_EQ(TROVFACTS_item(g, "BirthCountry", text), UNIDATA_STRING) << "player " << id;
            EXPECT_FALSE(plain(text).empty()) << "player " << id;
            int32_t born = 0, debut = 0, caps = -1, goals = -1;
            EXPECT_EQ(TROVFACTS_item(g, "BirthYear", text, &born), UNIDATA_INT) << "player " << id;
            EXPECT_EQ(TROVFACTS_item(g, "DebutForCurrentTeam", text, &debut), UNIDATA_INT) << "player " << id;
            EXPECT_EQ(TROVFACTS_item(g, "InternationalApperances", text, &caps), UNIDATA_INT) << "player " << id;
            EXPECT_EQ(TROVFACTS_item(g, "InternationalGoals", text, &goals), UNIDATA_INT) << "player " << id;
            EXPECT_GE(born, 1975) << "player " << id;
            EXPECT_GE(debut, born + 17) << "player " << id;
            EXPECT_LE(debut, 2018) << "player " << id;
            EXPECT_GE(goals, 0) << "player " << id;
            EXPECT_LE(goals, caps) << "player " << id;
            capped += caps > 0;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 8 * 18);
    // Not a file of copies: most players have played for their country.
    EXPECT_GT(capped, checked / 2);
}

}  // namespace
