// The transfer pages: money texts, the transfer limit warning, the
// statistics undo list and the decisions on buying and selling over small
// databases at the squad and budget edges.
#include "cmn/src/fescrn/tmtrbuy.h"

#include <string>

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/db/vzdbtransfer.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"
#include "tests/cmn/db/lineupfixture.h"

namespace {

std::u16string text(const uint16_t *s) {
    std::u16string out;
    while (s && *s) out += static_cast<char16_t>(*s++);
    return out;
}
const uint16_t *U(const char16_t *s) { return reinterpret_cast<const uint16_t *>(s); }

std::u16string money(const char16_t *format, uint32_t n, int32_t language, int32_t capacity = 64) {
    uint16_t out[256];
    TMTRBUY_formatMoney(out, capacity, U(format), n, TMTRBUY_separator(language));
    return text(out);
}

TEST(TransferMoney, GroupsDigitsByLanguage) {
    const struct {
        const char16_t *format;
        uint32_t n;
        int32_t language;
        const char16_t *want;
    } rows[] = {
        {u"%d", 999, 0, u"999"},
        {u"%d", 1000, 0, u"1,000"},
        {u"%d", 123456, 0, u"123,456"},
        {u"%d", 1234567, 0, u"1,234,567"},
        {u"%d", 4294967295u, 0, u"4,294,967,295"},
        {u"%d", 1000, 6, u"1.000"},
        {u"%d", 1000, 7, u"1.000"},
        {u"%d", 0, 0, u"0"},
        // Text before the number, and a second run grouped from its start.
        {u"$ %d / 12345", 1234567, 0, u"$ 1,234,567 / 123,45"},
        {u"", 1000, 0, u""},
    };
    for (const auto &r : rows)
        EXPECT_EQ(money(r.format, r.n, r.language), std::u16string(r.want))
            << r.n << " language " << r.language;
}

// A long language string is cut at the output's room, terminated.
TEST(TransferMoney, LongFormatIsCut) {
    std::u16string format(200, u'x');
    format += u"%d";
    const std::u16string got = money(format.c_str(), 1000, 0, 32);
    EXPECT_EQ(got, std::u16string(31, u'x'));
}

TEST(TransferMoney, NorthAmericanRegion) {
    const struct {
        int32_t textLanguage, na, language, stringId;
    } rows[] = {{0, 0, 0, 8809}, {3, 0, 3, 8809}, {3, 1, 1, 7632}, {6, 1, 1, 7632}};
    for (const auto &r : rows) {
        int32_t language = -1, stringId = -1;
        TMTRBUY_moneyLanguage(r.textLanguage, r.na, &language, &stringId);
        EXPECT_EQ(language, r.language);
        EXPECT_EQ(stringId, r.stringId);
    }
    alignas(4) static uint8_t varMem[8192];
    VAR_purge();
    ASSERT_NE(VAR_initAt(100, varMem, sizeof varMem), nullptr);
    for (const char *region : {"na", "NA", "Na"}) {
        VAR_setString("REGION", region);
        EXPECT_EQ(TMTRBUY_readRegion(), 1) << region;
    }
    for (const char *region : {"", "eu", "nan"}) {
        VAR_setString("REGION", region);
        EXPECT_EQ(TMTRBUY_readRegion(), 0) << region;
    }
    VAR_purge();
}

enum : uint32_t { OTHER_CLUB = 304, PLAYER_OFFSET = 500, PLAYER_VALUE = 50 };

class Transfers : public LineupTest {
protected:
    // The club with clubSquad players, and an away club with awaySquad.
    void make(int32_t clubSquad, int32_t awaySquad, uint32_t clubBudget = 100000) {
        DBWDATABASE db = LINEUPTEST_database(LINEUPTEST_squad(awaySquad));
        LINEUPTEST_addAway(db, OTHER_CLUB, PLAYER_OFFSET);
        DBWDATABASE club = LINEUPTEST_database(LINEUPTEST_squad(clubSquad));
        db.teams[0].squad.clear();
        for (const DBWSQUADENTRY &e : club.teams[0].squad) {
            DBWSQUADENTRY moved = e;
            moved.player = static_cast<uint16_t>(e.player + 2 * PLAYER_OFFSET);
            DBWPLAYER p = club.players[e.player - 1];
            p.id = moved.player;
            db.players.push_back(p);
            db.languages[0].players.push_back({u"Cal", u"Club"});
            db.teams[0].squad.push_back(moved);
        }
        db.teams[0].budget = clubBudget;
        for (DBWPLAYER &p : db.players) p.value = PLAYER_VALUE;
        ASSERT_TRUE(bind(db));
        OPTIONS_init();
        OPTIONS_setInternalGameMode(OPTIONS_getCurrActiveOptions(), 0);
    }
    static uint32_t awayPlayer(int32_t k) { return PLAYER_OFFSET + 1 + k; }
    static uint32_t clubPlayer(int32_t k) { return 2 * PLAYER_OFFSET + 1 + k; }
};

// Buying from the away club into the club: the seller's squad floor, the
// buyer's ceiling, and the answers that become dialogs.
TEST_F(Transfers, BuyRefusals) {
    const struct {
        int32_t club, away;
        int32_t want;
    } rows[] = {{18, 16, 10018}, {18, 17, 0}, {40, 18, 10017}, {39, 18, 0}};
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.club << " bought from " << r.away);
        make(r.club, r.away);
        const int32_t before = DBLists[DB_TRANSFER].count;
        EXPECT_EQ(TMTRBUY_checkBuy(awayPlayer(1), OTHER_CLUB, LINEUP_CLUB), r.want);
        EXPECT_EQ(DBLists[DB_TRANSFER].count, before);
        DbTest::TearDown();
        DbTest::SetUp();
    }
}

TEST_F(Transfers, BudgetAndFlags) {
    make(18, 18, PLAYER_VALUE - 1);
    EXPECT_EQ(TMTRBUY_checkBuy(awayPlayer(1), OTHER_CLUB, LINEUP_CLUB), 0) << "free in the plain front end";
    OPTIONS_setInternalGameMode(OPTIONS_getCurrActiveOptions(), 10);
    EXPECT_EQ(TMTRBUY_checkBuy(awayPlayer(1), OTHER_CLUB, LINEUP_CLUB), 10019) << "budget below the value";
    // Same team, an absent team, and a national side (transfers not
    // allowed) do nothing on the buy page.
    EXPECT_EQ(TMTRBUY_checkBuy(awayPlayer(1), LINEUP_CLUB, LINEUP_CLUB), -1);
    EXPECT_EQ(TMTRBUY_checkBuy(awayPlayer(1), 999, LINEUP_CLUB), -1);
    EXPECT_EQ(TMTRBUY_checkBuy(201, LINEUP_NATIONAL, LINEUP_CLUB), -1);
}

// The sell page shows the squad dialogs, but a refusal of code 1 (here a
// player the seller does not have) gives no message at all.
TEST_F(Transfers, SellAnswers) {
    make(18, 40);
    EXPECT_EQ(TMTRSELL_checkSell(clubPlayer(1), LINEUP_CLUB, OTHER_CLUB), 10017);
    EXPECT_EQ(TMTRSELL_checkSell(awayPlayer(1), LINEUP_CLUB, LINEUP_SMALL), -1);
    EXPECT_EQ(TMTRSELL_checkSell(clubPlayer(1), LINEUP_CLUB, LINEUP_SMALL), 0);
    EXPECT_EQ(TMTRSELL_checkSell(clubPlayer(1), LINEUP_CLUB, LINEUP_CLUB), -1);
    EXPECT_EQ(TMTRSELL_checkSell(clubPlayer(1), LINEUP_CLUB, 0), -1) << "no buyer highlighted";
}

TEST_F(Transfers, LimitWarningByFreeRecords) {
    make(18, 18);
    DBLIST &table = DBLists[DB_TRANSFER];
    const int32_t count = table.count;
    ASSERT_GE(table.capacity, 101);
    const struct {
        int32_t free, want;
    } rows[] = {{101, 0}, {100, 1}, {99, 0}, {51, 0}, {50, 1}, {45, 0}, {41, 0}, {40, 1}, {1, 1}, {0, 0}};
    for (const auto &r : rows) {
        table.count = table.capacity - r.free;
        EXPECT_EQ(TMTRBUY_shouldShowTransferMaxOverlay(), r.want) << r.free << " free";
    }
    table.count = count;
}

// The statistics undo list takes one id per transfer record the database
// can hold and refuses more; outside a competition it takes nothing.
TEST_F(Transfers, StatisticsUndoIsBounded) {
    make(18, 18);
    TMTRBUY_STATSUNDO_init();
    EXPECT_EQ(TMTRBUY_STATSUNDO_addTransfer(OTHER_CLUB, LINEUP_CLUB, awayPlayer(1)), 0);
    OPTIONS_setInternalGameMode(OPTIONS_getCurrActiveOptions(), 10);
    const int32_t room = DBLists[DB_TRANSFER].capacity;
    for (int32_t i = 0; i < room; ++i)
        ASSERT_EQ(TMTRBUY_STATSUNDO_addTransfer(OTHER_CLUB, LINEUP_CLUB, awayPlayer(1)), 1) << i;
    EXPECT_EQ(TMTRBUY_STATSUNDO_addTransfer(OTHER_CLUB, LINEUP_CLUB, awayPlayer(1)), 0);
    EXPECT_EQ(TMTRBUY_STATSUNDO_count(), room);
    TMTRBUY_STATSUNDO_purge();
    EXPECT_EQ(TMTRBUY_STATSUNDO_count(), 0);
}

}  // namespace
