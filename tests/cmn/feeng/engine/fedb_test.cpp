// The front end's selection record: ids read back as signed 16-bit values,
// slots and sides outside the record, the rating rescale, highlighted team
// names from the database or the match, and names that fit a width.
#include "cmn/src/feeng/engine/fedb.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/rm/rmfont.h"
#include "cmn/src/tm/teaminfo.h"
#include "tests/cmn/db/dbfixture.h"
#include "tests/support/text16.h"

namespace {

// Reads one side's highlighted name up to its terminator, so the name field must end in a zero
// unit; the side is not range-checked here.
std::u16string nameOf(int32_t side) {
    return std::u16string(reinterpret_cast<const char16_t *>(fedb.hiliteName[side]));
}

// The rows run in order on one record that is cleared once, so a value stored by a row stays there
// for the checks after the loop.
TEST(FrontEndSelections, IdsReadBackAsSigned16BitValues) {
    struct Row {
        const char *what;
        std::function<void()> store;
        std::function<int32_t()> read;
        int32_t expected;
    };
    // A read keeps the low 16 bits and takes them as signed: 40000 - 65536 is -25536, 70000 -
    // 65536 is 4464, and 0x18000 leaves 0x8000, which is -32768. Slots 63 and 191 are the highest
    // valid ones. The season setter takes the league first and the team second.
    const Row rows[] = {
        {"league 0xFFFF", [] { FEDB_setSelectedLeague(3, 0xFFFF); }, [] { return FEDB_getSelectedLeague(3); }, -1},
        {"last league slot", [] { FEDB_setSelectedLeague(63, 308); }, [] { return FEDB_getSelectedLeague(63); }, 308},
        {"team 40000", [] { FEDB_setSelectedTeam(1, 40000); }, [] { return FEDB_getSelectedTeam(1); }, -25536},
        {"team 1325", [] { FEDB_setSelectedTeam(0, 1325); }, [] { return FEDB_getSelectedTeam(0); }, 1325},
        {"last team slot", [] { FEDB_setSelectedTeam(191, 70000); }, [] { return FEDB_getSelectedTeam(191); }, 4464},
        {"season team", [] { FEDB_setSelectedSeasonTeam(19, 0xFFFE); }, [] { return FEDB_getSelectedSeasonTeam(); }, -2},
        {"season league", [] { FEDB_setSelectedSeasonTeam(19, 1); }, [] { return FEDB_getSelectedSeasonLeague(); }, 19},
        {"UEFA team", [] { FEDB_setSelectedUEFATeam(40000); }, [] { return FEDB_getSelectedUEFATeam(); }, -25536},
        {"CONCACAF team", [] { FEDB_setSelectedCONCACAFTeam(1335); }, [] { return FEDB_getSelectedCONCACAFTeam(); }, 1335},
        {"highlighted league", [] { FEDB_setHiliteLeague(1, 0x18000); }, [] { return FEDB_getHiliteLeague(1); }, -32768},
    };
    FEDB_clear();
    for (const Row &r : rows) {
        r.store();
        EXPECT_EQ(r.read(), r.expected) << r.what;
    }
    // The competition teams keep their own fields.
    FEDB_setSelectedWorldCupTeam(1);
    FEDB_setSelectedAFCTeam(2);
    FEDB_setSelectedCONMEBOLTeam(3);
    FEDB_setSelectedECCTeam(4);
    FEDB_setSelectedEFATeam(5);
    // Each getter supplies one decimal digit, so two competitions that shared or swapped a field
    // would show as a wrong digit in 12345.
    EXPECT_EQ(FEDB_getSelectedWorldCupTeam() * 10000 + FEDB_getSelectedAFCTeam() * 1000 +
                  FEDB_getSelectedCONMEBOLTeam() * 100 + FEDB_getSelectedECCTeam() * 10 + FEDB_getSelectedEFATeam(),
              12345);
    // Still the 40000 stored by the table's row: the five setters above must not have touched it.
    EXPECT_EQ(FEDB_getSelectedUEFATeam(), -25536);
}

TEST(FrontEndSelections, SlotsAndSidesOutsideTheRecordAreIgnored) {
    FEDB_clear();
    // Slot 0 gets non-zero values, so an index wrongly pulled back to 0 would change the record or
    // make a read below return something other than 0.
    FEDB_setSelectedTeam(0, 1318);
    FEDB_setSelectedLeague(0, 13);
    FEDB_setHiliteLeague(0, 4);
    // The whole record is copied, not just the slots in use, so that a stray write into a
    // neighbouring field is caught as well.
    const FEDB before = fedb;
    FEDB_setSelectedTeam(192, 77);
    FEDB_setSelectedTeam(-1, 77);
    FEDB_setSelectedLeague(64, 77);
    FEDB_setSelectedLeague(-1, 77);
    FEDB_setHiliteTeam(2, 77);
    FEDB_setHiliteTeam(-1, 77);
    FEDB_setHiliteLeague(2, 77);
    EXPECT_EQ(std::memcmp(&before, &fedb, sizeof fedb), 0);
    EXPECT_EQ(FEDB_getSelectedTeam(192), 0);
    EXPECT_EQ(FEDB_getSelectedLeague(64), 0);
    EXPECT_EQ(FEDB_getHiliteTeam(2), 0);
    EXPECT_EQ(FEDB_getHiliteLeague(-1), 0);
}

TEST(FrontEndSelections, TeamStatsRescaleToTheBars) {
    // x * 100 / 16, then 30..100 onto 0..100, below 30 empty, above 100 full.
    int32_t a = 16, b = 32, c = 8, d = 21, e = 4;
    // The rescale works down from 100: 8 gives 50, and (50 - 100) * 100 / 70 is -71 toward zero,
    // so the bar is 29; counting up from 30 would give 28. 21 gives 131 and is held at 100, while
    // 4 gives 25 and is empty.
    FEDB_getTeamStats(1318, &a, &b, &c, &d, &e);
    EXPECT_EQ(a, 100);
    EXPECT_EQ(b, 100);
    EXPECT_EQ(c, 29);
    EXPECT_EQ(d, 100);
    EXPECT_EQ(e, 0);
    // The edge of the scale, a negative rating, a value whose product would
    // pass 32 bits, and null pointers.
    int32_t edge = 5, low = -3, huge = 0x7FFFFFFF, justBelow = 4;
    // One null among valid pointers must not keep the other four ratings from being rescaled.
    FEDB_getTeamStats(0, &edge, &low, &huge, &justBelow, nullptr);
    EXPECT_EQ(edge, 2);  // 31: (31 - 100) * 100 / 70 is -98 (toward zero)
    EXPECT_EQ(low, 0);
    EXPECT_EQ(huge, 100);
    EXPECT_EQ(justBelow, 0);  // 25
    FEDB_getTeamStats(0, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// A highlighted team's name: from the database in the front end, from the
// side's match team inside a match.
class HiliteNames : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        DBWDATABASE db;
        DBWSTRINGS eng{"eng", {u"League"}, {}, {}};
        db.groups = {DBWGROUP{10, 0, false, true, {}}};
        for (uint16_t id : {41, 42}) {
            DBWTEAM team;
            team.id = id;
            db.teams.push_back(team);
            db.groups[0].members.push_back(id);
        }
        // Names are matched to teams by position: the first entry belongs to id 41, the second to
        // id 42. Keep both lists in the same order.
        eng.teams.push_back({u"AB", u"Albion", u"Albion", u"Albion"});
        eng.teams.push_back({u"RV", u"Rovers", u"Rovers", u"Rovers"});
        db.languages = {eng};
        // A failed bind ends SetUp and the test body is skipped, but TearDown still runs.
        ASSERT_TRUE(bind(db));
        FEDB_clear();
        FEENGINE_setIngame(0);
    }
    // The match flag and the two team pointers are globals that outlive the fixture, so they are
    // put back before the next test can read them.
    void TearDown() override {
        FEENGINE_setIngame(0);
        FEteaminfo[0].team = FEteaminfo[1].team = nullptr;
        DbTest::TearDown();
    }
};

TEST_F(HiliteNames, OnlyTheSidesOwnTeamAndNameChange) {
    FEDB_setHiliteTeam(0, 41);
    const FEDB before = fedb;
    FEDB_setHiliteTeam(1, 42);
    EXPECT_EQ(FEDB_getHiliteTeam(0), 41);
    EXPECT_EQ(FEDB_getHiliteTeam(1), 42);
    EXPECT_EQ(nameOf(0), u"Albion");
    EXPECT_EQ(nameOf(1), u"Rovers");
    // Compares the full field including the units behind the terminator, which a comparison of the
    // strings would miss.
    EXPECT_EQ(std::memcmp(before.hiliteName[0], fedb.hiliteName[0], sizeof fedb.hiliteName[0]), 0);
    // A team the database does not hold leaves the name empty.
    FEDB_setHiliteTeam(1, 999);
    // The name was "Rovers" before, so the failed lookup has to clear the old text, not just leave
    // it alone.
    EXPECT_EQ(nameOf(1), u"");
    EXPECT_EQ(nameOf(0), u"Albion");
}

TEST_F(HiliteNames, InsideAMatchTheNameComesFromTheMatchTeamAndIsCutAt40) {
    // A match team whose long name fills its field without a terminator and
    // runs on into the next name: 50 letters in a row.
    static VZDBTEAM match;
    std::memset(&match, 0, sizeof match);
    for (int32_t i = 0; i < 40; i++) match.longName[i] = static_cast<uint16_t>('a' + i % 26);
    for (int32_t i = 0; i < 10; i++) match.secondName[i] = 'z';
    // The match team is static because this pointer is still set when the body returns; TearDown
    // clears it only afterwards.
    FEteaminfo[1].team = &match;
    FEENGINE_setIngame(1);
    FEDB_setHiliteTeam(1, 41);  // not the database's Albion
    EXPECT_EQ(FEDB_getHiliteTeam(1), 41);
    const std::u16string name = nameOf(1);
    ASSERT_EQ(name.size(), 40u);
    EXPECT_EQ(name.substr(0, 3), u"abc");
    // The 40th letter has index 39, and 39 % 26 is 13, so the name ends in 'n'. Reading on into
    // the next field would give 50 letters ending in 'z'.
    EXPECT_EQ(name.back(), u'a' + 39 % 26);
    EXPECT_EQ(nameOf(0), u"");
}

TEST(FrontEndSelections, TeamNameIsTheLongestThatFitsTheWidth) {
    RMFONT_loadFont(nullptr, 0);
    FER_setFont(0);
    static VZDBTEAM team;
    std::memset(&team, 0, sizeof team);
    // The byte counts include the terminator: 20 letters and a zero make 21 units of two bytes.
    std::memcpy(team.longName, u"Athletic Club United", 21 * 2);
    std::memcpy(team.mediumName, u"Athletic", 9 * 2);
    std::memcpy(team.shortName, u"ATH", 4 * 2);
    auto width = [](const uint16_t *text) {
        float w = 0;
        FER_getTextRect(text, nullptr, nullptr, &w, nullptr);
        return static_cast<int32_t>(w);
    };
    const int32_t longW = width(team.longName), mediumW = width(team.mediumName);
    // The three widths must differ, otherwise the limits one pixel below a name's width could not
    // tell which name was chosen.
    ASSERT_GT(longW, mediumW);
    ASSERT_GT(mediumW, width(team.shortName));
    // These checks compare addresses: the result is the team's own field, so it is valid only as
    // long as the team record.
    EXPECT_EQ(FEDB_getTeamName(&team, longW), team.longName);  // exactly as wide fits
    EXPECT_EQ(FEDB_getTeamName(&team, longW - 1), team.mediumName);
    EXPECT_EQ(FEDB_getTeamName(&team, mediumW), team.mediumName);
    EXPECT_EQ(FEDB_getTeamName(&team, mediumW - 1), team.shortName);
    // The short name is the last resort and is returned even when it does not fit.
    EXPECT_EQ(FEDB_getTeamName(&team, 0), team.shortName);
    EXPECT_EQ(TEXT16(FEDB_getTeamName(nullptr, 100)), u"");
    RMFONT_removeAllFonts();
}

}  // namespace
