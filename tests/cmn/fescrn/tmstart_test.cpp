// The starting line-up module: the rules for exchanging two players and the
// reset of every team edit.
#include "cmn/src/fescrn/tmstart.h"

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbtransfer.h"
#include "cmn/src/fescrn/tmmenu.h"
#include "cmn/src/options/options.h"
#include "tests/cmn/db/lineupfixture.h"

namespace {

TEST(LineupSwap, Rules) {
    enum : int32_t { GK = 0, DF = 4, BENCH = 32, RESERVE = 33 };
    const struct {
        int32_t inMatch, codeA, codeB, rowA, rowB, subsLeft, allowed;
        int32_t answer, message;
    } rows[] = {
        // A goalkeeper with an outfield player.
        {1, GK, DF, 0, 3, 3, 1, 1, 10016},
        {1, GK, BENCH, 0, 12, 3, 1, 1, 10016},
        {0, GK, BENCH, 0, 12, 3, 1, 1, 10016},
        {0, GK, RESERVE, 13, 12, 3, 1, 0, 0},  // outside the starters outside a match
        {0, GK, GK, 0, 12, 3, 1, 0, 0},
        // No substitution left.
        {1, DF, BENCH, 3, 12, 0, 1, 2, 10017},
        {1, DF, RESERVE, 3, 20, 0, 0, 2, 10017},
        {1, DF, DF, 3, 4, 0, 1, 0, 0},
        {0, DF, BENCH, 3, 12, 0, 1, 0, 0},
        // The database's answer.
        {1, DF, BENCH, 3, 12, 1, 0, 1, 0},
        {0, DF, BENCH, 3, 12, 1, 1, 0, 0},
    };
    for (const auto &r : rows) {
        int32_t message = -1;
        EXPECT_EQ(TMSTART_swapAnswer(r.inMatch, r.codeA, r.codeB, r.rowA, r.rowB, r.subsLeft, r.allowed, &message),
                  r.answer)
            << r.inMatch << " " << r.codeA << "/" << r.codeB << " rows " << r.rowA << "/" << r.rowB;
        EXPECT_EQ(message, r.message);
    }
}

class ResetAll : public LineupTest {
protected:
    void SetUp() override {
        LineupTest::SetUp();
        DBWDATABASE db = LINEUPTEST_database(LINEUPTEST_squad(18));
        LINEUPTEST_addAway(db, 304, 500);
        ASSERT_TRUE(bind(db));
        OPTIONS_init();
        OPTIONS_setInternalGameMode(OPTIONS_getCurrActiveOptions(), 0);
    }
};

TEST_F(ResetAll, EmptiesEditsAndTheirUndo) {
    VZDBMANAGE m = read();
    std::swap(m.starters[1], m.starters[2]);
    ASSERT_EQ(VZDB_writeManage(&m, LINEUP_CLUB, 0), 1);
    ASSERT_EQ(VZDB_transferPlayer(501, 304, LINEUP_CLUB, 1), 1);
    ASSERT_GT(DBLists[DB_TEAMMANAGE].count, 0);
    ASSERT_GT(DBLists[DB_TRANSFER].count, 0);
    TMMENU_setManageRecordsSaved(0);
    EXPECT_EQ(TMSTART_resetAllTeams(), 1);
    EXPECT_EQ(DBLists[DB_TEAMMANAGE].count, 0);
    EXPECT_EQ(DBLists[DB_TRANSFER].count, 0);
    EXPECT_EQ(DBLists[DB_TEAMMANAGEUNDO].count, 0);
    EXPECT_EQ(DBLists[DB_TRANSFERUNDO].count, 0);
    EXPECT_EQ(TMMENU_isManageRecordsSaved(), 1);
    // Every player is back in his file team.
    EXPECT_EQ(VZDB_transferErrorQuery(501, LINEUP_CLUB, 304, 1), DBT_REFUSED);
}

}  // namespace
