// The kick-takers page: rows to edit-buffer entries, placing takers in the
// buffer, moving between the lists, the row icons and the captain marker.
#include "cmn/src/fescrn/tmkick.h"

#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbstats.h"
#include "cmn/src/fescrn/tmform.h"
#include "cmn/src/fescrn/tmmenu.h"
#include "cmn/src/options/options.h"
#include "tests/cmn/fescrn/tmfixture.h"
#include "tests/cmn/db/lineupfixture.h"

namespace {

const FEOBJID PLYR = FE_ID("PLYR"), KIKR = FE_ID("KIKR"), PNNM = FE_ID("PNNM");

TEST(KickTakers, RowsToEntries) {
    const struct {
        FEOBJID list;
        int32_t row, entry;
    } rows[] = {{KIKR, 0, 0}, {KIKR, 3, 3}, {KIKR, 4, -1}, {KIKR, 5, -1}, {PNNM, 0, 4}, {PNNM, 2, 6},
                {PNNM, 4, 8}, {PNNM, 5, -1}, {PNNM, -1, -1}, {PLYR, 0, -1}};
    for (const auto &r : rows) EXPECT_EQ(TMKICK_entryForRow(r.list, r.row), r.entry) << r.row;
}

// Down from the last dead-ball row reaches the penalties only when the
// highlight was already there at the last release; up from the first
// penalty row likewise; the player list leads to the last taker list.
TEST(KickTakers, JumpsBetweenLists) {
    const struct {
        FEOBJID list;
        int32_t row, atRelease;
        FEOBJID last, want;
    } rows[] = {{KIKR, 3, 3, KIKR, PNNM}, {KIKR, 3, 2, KIKR, 0},  {KIKR, 2, 2, KIKR, 0}, {PNNM, 0, 0, KIKR, KIKR},
                {PNNM, 0, 1, KIKR, 0},    {PNNM, 1, 1, KIKR, 0},  {PLYR, 4, 0, PNNM, PNNM},
                {PLYR, 4, 0, KIKR, KIKR}};
    for (const auto &r : rows)
        EXPECT_EQ(TMKICK_jumpTarget(r.list, r.row, r.atRelease, r.last), r.want) << r.row << "/" << r.atRelease;
}

TEST(KickTakers, RowIcons) {
    const FEOBJID SI = FE_ID("TMSI"), NI = FE_ID("TMNI"), YC = FE_ID("TMYC"), RC = FE_ID("TMRC");
    auto stats = [](uint32_t injuries, uint32_t kind, uint8_t yellow, uint8_t red) {
        VZDBPLAYERSTATS s{};
        s.word = injuries << 13 | kind << 8;
        s.yellow = yellow;
        s.red = red;
        return TMKICK_stateFromStats(s);
    };
    const struct {
        TMKICKSTATE state;
        FEOBJID cr, cd;
    } rows[] = {
        {TMKICK_stateFromMatch(28), SI, 0},  // long-term inside a match from 28
        {stats(1, 28, 0, 0), NI, 0},         // but only from 29 outside
        {stats(1, 29, 0, 0), SI, 0},
        {stats(1, 3, 0, 1), NI, RC},
        {TMKICK_stateFromMatch(5 | STATSFLAG_RED), NI, RC},
        {stats(0, 0, 1, 0), YC, 0},
        {stats(0, 0, 2, 0), 0, 0},  // bit 0 of the booking byte
        {TMKICK_stateFromMatch(STATSFLAG_YELLOW), YC, 0},
        {TMKICK_stateFromMatch(STATSFLAG_YELLOW2), YC, 0},
        {TMKICK_stateFromMatch(STATSFLAG_YELLOW | STATSFLAG_YELLOW2), 0, 0},
        {TMKICK_stateFromMatch(STATSFLAG_YELLOW | STATSFLAG_YELLOW2 | STATSFLAG_RED), RC, 0},
        {stats(0, 0, 0, 0), 0, 0},
    };
    for (size_t i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
        const TMKICKICONS icons = TMKICK_icons(rows[i].state);
        EXPECT_EQ(icons.cr, rows[i].cr) << i;
        EXPECT_EQ(icons.cd, rows[i].cd) << i;
    }
}

TEST(KickTakers, CaptainMarkerAndKeepers) {
    EXPECT_EQ(TMKICK_captainY(0, 0), 155);
    EXPECT_EQ(TMKICK_captainY(10, 0), 155 + 180);
    EXPECT_EQ(TMKICK_captainY(2, 1), 137 + 36);
    EXPECT_EQ(TMKICK_captainY(11, 0), -1);
    EXPECT_EQ(TMKICK_captainY(-1, 1), -1);
    const struct {
        int32_t slot, preferred, keeper;
    } rows[] = {{0, 5, 1}, {5, 0, 0}, {32, 0, 1}, {35, 0, 1}, {32, 4, 0}, {36, 0, 0}};
    for (const auto &r : rows) EXPECT_EQ(TMKICK_isKeeper(r.slot, r.preferred), r.keeper) << r.slot;
}

class KickBuffer : public LineupTest {
protected:
    void SetUp() override {
        LineupTest::SetUp();
        ASSERT_TRUE(bind(LINEUPTEST_database(LINEUPTEST_squad(18))));
        TMTEST_enterTeamManagement(LINEUP_CLUB);
        TMFORM_init();
        TMFORM_setTeam(LINEUP_CLUB);
    }
    void TearDown() override {
        TMFORM_purge();
        TMMENU_exitTeamManagementScreen();
        LineupTest::TearDown();
    }
    static void takers(int32_t *out) { TMFORM_getKickTakers(out); }
};

// Penalty takers stay distinct (a duplicate swaps), dead-ball takers may
// repeat, and a visit without a change writes nothing.
TEST_F(KickBuffer, PlacingTakers) {
    const int32_t manageRecords = DBLists[DB_TEAMMANAGE].count;
    EXPECT_EQ(TMFORM_writeTeamKickerChanges(), 0);
    EXPECT_EQ(DBLists[DB_TEAMMANAGE].count, manageRecords);
    int32_t t[DBMANAGE_ROLES];
    takers(t);
    for (int32_t i = 4; i <= 8; ++i) {
        // The fixture's takers must differ for the swap to show.
        for (int32_t j = 4; j < i; ++j) ASSERT_NE(t[i], t[j]);
    }
    const int32_t slot4 = t[4], slot6 = t[6];
    TMFORM_setKickTaker(TMKICK_entryForRow(PNNM, 2), slot4);
    takers(t);
    EXPECT_EQ(t[6], slot4);
    EXPECT_EQ(t[4], slot6);
    const int32_t slot0 = t[0];
    TMFORM_setKickTaker(TMKICK_entryForRow(KIKR, 1), slot0);
    takers(t);
    EXPECT_EQ(t[0], slot0);
    EXPECT_EQ(t[1], slot0);
}

}  // namespace
