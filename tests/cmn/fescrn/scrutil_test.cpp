// Names that fit a space, ids built from text and numbers, position names
// and the forfeit test of the next competition match.
#include "cmn/src/fescrn/scrutil.h"

#include <gtest/gtest.h>

#include <cstring>

#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/tourn/schedule.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "tests/cmn/db/dbfixture.h"
#include "tests/cmn/fescrn/fescrnstrings.h"
#include "tests/support/text16.h"

namespace {

// Checks helpers that turn numbers and records into texts, ids and yes-or-no answers; none of the
// tests needs a screen. The name tests build a player in memory, while the team and forfeit tests
// bind a small database through their fixture first. The forfeit check takes no arguments and
// reads the global season, so each case fills that before calling it. Tests that change the
// language or the string display put it back themselves.
void put(uint16_t *dst, const std::u16string &s) {
    for (size_t i = 0; i < s.size(); ++i) dst[i] = s[i];
    dst[s.size()] = 0;
}

// Fills the stored forms a name can be taken from, such as Alden Morrow and A. Morrow. Without a
// first name both forms are the bare surname, with no leading blank or lone point, and the initial
// is 0.
VZDBPLAYER makePlayer(const std::u16string &first, const std::u16string &surname) {
    VZDBPLAYER p{};
    put(p.firstName, first);
    put(p.secondName, surname);
    p.initial = first.empty() ? 0 : first[0];
    put(p.displayName, first.empty() ? surname : first + u" " + surname);
    put(p.shortName, first.empty() ? surname : std::u16string(1, first[0]) + u". " + surname);
    return p;
}

TEST(PlayerNameFit, TakesTheLongestFormWithinTheLimit) {
    // The limit counts characters without the end mark, so A. Morrow fits 9 exactly. For Marco van
    // Basten at 9, the full name (16), M. van Basten (13) and van Basten (10) are too long, which
    // leaves M. Basten with 9. At 8 that form fails by one.
    const struct {
        std::u16string first, surname;
        uint32_t limit;
        int32_t language;
        std::u16string expected;
    } cases[] = {
        {u"Marco", u"van Basten", 0, 0, u""},
        {u"Marco", u"van Basten", 40, 0, u"Marco van Basten"},
        {u"Alden", u"Morrow", 9, 0, u"A. Morrow"},
        {u"Alden", u"Morrow", 9, 11, u"Morrow"},
        {u"Alden", u"Morrow", 7, 0, u"Morrow"},
        {u"Marco", u"van Basten", 9, 0, u"M. Basten"},
        {u"Marco", u"van Basten", 9, 11, u"Basten"},
        {u"Marco", u"van Basten", 8, 0, u"van Bast"},  // only the last word fits: the surname is cut
        {u"", u"van Basten", 9, 0, u"Basten"},
        {u"Ana", u"Silva ", 5, 0, u"Silva"},  // a trailing blank is never the split
        {u"Ana", u"de la Cruz", 7, 0, u"A. Cruz"},
        {u"Ana", u"Montgomery", 4, 0, u"Mont"},
    };
    for (const auto &c : cases) {
        // Language 11 goes without the initial: at limit 9 it gives Morrow although A. Morrow
        // would fit.
        OPTIONS_getCurrActiveOptions()->TextLanguage = static_cast<int8_t>(c.language);
        const VZDBPLAYER p = makePlayer(c.first, c.surname);
        uint16_t out[DBPLAYER_NAME + 1];
        // The buffer starts without any zero, so a missing end mark would show. At limit 0 this
        // proves that an empty string is really written.
        std::memset(out, 0xFF, sizeof out);
        getPlayerNameFit(&p, c.limit, out);
        EXPECT_EQ(TEXT16(out), c.expected) << "limit " << c.limit << " language " << c.language;
    }
    OPTIONS_getCurrActiveOptions()->TextLanguage = 0;
}

TEST(ObjectIds, AreBuiltFromPrefixAndNumberFirstCharacterOnTop) {
    // The text is four characters long in each row. LST and 3 fit as they are, LS and 5 get a
    // padding zero, and PLY and 12 lose the Y to make room for both digits.
    const struct {
        const char *prefix;
        int32_t n;
        const char *text;
    } cases[] = {{"LST", 3, "LST3"}, {"LS", 5, "LS05"}, {"CR", 11, "CR11"}, {"PLY", 12, "PL12"}, {"PL", 0, "PL00"}};
    for (const auto &c : cases) {
        const FEOBJID id = utilGetIdFromStrAndNum(c.prefix, c.n);
        const auto *t = reinterpret_cast<const uint8_t *>(c.text);
        // The expected id is put together by shifts, so it does not depend on the machine's byte
        // order. PL12 becomes 0x504C3132.
        EXPECT_EQ(id, static_cast<uint32_t>(t[0]) << 24 | t[1] << 16 | t[2] << 8 | t[3]) << c.text;
        EXPECT_EQ(id, utilStrToId(c.text));
        char back[5];
        // Five bytes take the end mark along, which the string comparison needs.
        std::memcpy(back, utilIdToStr(id), 5);
        EXPECT_STREQ(back, c.text);
    }
    // Characters a short text lacks are zero in the low bytes.
    EXPECT_EQ(utilStrToId("AB"), 0x41420000u);
}

TEST(PositionNames, ComeFromTheTableAndAreEmptyOutsideIt) {
    FESCRNTEST_showStringIds();
    const struct {
        int32_t code;
        std::u16string text;
    } cases[] = {{0, u"5845"}, {9, u"7602"}, {31, u"7615"}, {32, u"6054"}, {35, u"7614"}, {36, u""}, {-1, u""}};
    // Code 35 is the last one with a name; 36 and -1 lie outside on either side.
    for (const auto &c : cases) EXPECT_EQ(TEXT16(getPositionName(c.code)), c.text) << c.code;
    FESCRNTEST_noStrings();
}

TEST(LeagueOfGameMode, FollowsTheTable) {
    // Modes without a league answer 0, and so does the negative mode.
    const int32_t rows[][2] = {{3, 13}, {9, 4}, {10, 189}, {17, 308}, {19, 83}, {27, 332}, {2, 0}, {20, 0}, {-1, 0}};
    for (const auto &r : rows) EXPECT_EQ(getLeagueIdFromGameMode(r[0]), r[1]) << r[0];
}

class TeamNames : public DbTest {
protected:
    // The base fixture is set up before a database is bound. If binding fails, the assertion ends
    // the setup and the test body does not run.
    void SetUp() override {
        DbTest::SetUp();
        ASSERT_TRUE(bind(DBTEST_small()));
    }
};

TEST_F(TeamNames, ByTypeAndLeagueNamesWithEmptyForMissingIds) {
    EXPECT_EQ(TEXT16(getTeamName(101)), u"Arlow Rovers");
    EXPECT_EQ(TEXT16(getTeamNameWithArticle(101)), u"Arlow Rovers FC");
    EXPECT_EQ(TEXT16(getTeamNameAbbrev5(101)), u"ARL");
    EXPECT_EQ(TEXT16(getTeamNameAbbrev10(101)), u"Arlow");
    EXPECT_EQ(TEXT16(getTeamName(999)), u"");
    EXPECT_EQ(TEXT16(getLeagueName(20)), u"North League");
    EXPECT_EQ(TEXT16(getLeagueName(99)), u"");
}

TEST_F(TeamNames, TeamInLeagueReadsTheGroupsOwnTeamList) {
    const struct {
        uint32_t team, group;
        int32_t in;
    } cases[] = {{101, 20, 1}, {103, 20, 1}, {102, 20, 0}, {102, 30, 1},
                 {20, 10, 0},  // a parent lists groups, not teams
                 {101, 99, 0}, {0, 20, 0}};
    // Team 102 is refused for group 20 but found in group 30, so the answer depends on the group
    // asked for and not just on the team being known.
    for (const auto &c : cases) EXPECT_EQ(isTeamInLeague(c.team, c.group), c.in) << c.team << " in " << c.group;
}

TEST(FormatModifiers, CountEveryPercentSign) {
    // Both signs of %% count, so the result is 4 although the format takes only two arguments.
    EXPECT_EQ(countStringFormatModifiers(reinterpret_cast<const uint16_t *>(u"%s - %d%%")), 4);
    EXPECT_EQ(countStringFormatModifiers(reinterpret_cast<const uint16_t *>(u"none")), 0);
    EXPECT_EQ(countStringFormatModifiers(nullptr), 0);
}

// The next match's teams come from the competition's fixture; a squad of
// fewer than eleven available players forfeits.
class Forfeit : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        DBWDATABASE db = DBTEST_small();
        db.teams[0].squad.clear();  // 101: ten players
        for (uint16_t i = 0; i < 10; ++i) db.teams[0].squad.push_back({static_cast<uint16_t>(2000 + i), uint8_t(i + 1), uint8_t(i)});
        db.teams[1].squad.clear();  // 102: eleven players
        for (uint16_t i = 0; i < 11; ++i) db.teams[1].squad.push_back({static_cast<uint16_t>(2100 + i), uint8_t(i + 1), uint8_t(i)});
        // A squad entry holds only an id, so each id used above also needs a player record: 2000
        // to 2009 and 2100 to 2110.
        for (uint16_t id = 2000; id < 2010; ++id) addPlayer(db, id);
        for (uint16_t id = 2100; id < 2111; ++id) addPlayer(db, id);
        ASSERT_TRUE(bind(db));
    }
    // Adds one name in every language along with the player, so the name lists grow in step with
    // db.players.
    static void addPlayer(DBWDATABASE &db, uint16_t id) {
        DBWPLAYER p;
        p.id = id;
        db.players.push_back(p);
        for (DBWSTRINGS &s : db.languages) s.players.push_back({u"Test", u"Player"});
    }
};

// The season keeps a pointer to the fixture after this returns, so the fixture is static. It is
// reset on each call so that nothing is left from the case before. The single competition is never
// marked finished itself; allFinished alone makes the difference.
void setNextMatch(uint16_t home, uint16_t away, bool finished) {
    static SCHEDULE fixture;
    fixture = SCHEDULE{};
    fixture.homeTeam = home;
    fixture.awayTeam = away;
    gSeason.comp.currentFixture = &fixture;
    gSeason.comp.competitionCount = 1;
    gSeason.comp.rows[0].finished = 0;
    gSeason.comp.allFinished = finished ? 1 : 0;
}

TEST_F(Forfeit, ShortSquadOfTheNextMatchForfeitsUnlessFinished) {
    // Confirms first that the two squads really lie on either side of eleven; otherwise the cases
    // below would prove nothing.
    VZDBTEAM t{};
    ASSERT_TRUE(VZDB_readTeam(&t, 101, 0));
    ASSERT_LT(t.manage.placesInUse, 11);
    ASSERT_TRUE(VZDB_readTeam(&t, 102, 0));
    ASSERT_GE(t.manage.placesInUse, 11);
    const struct {
        uint16_t home, away;
        bool finished;
        int32_t expected;
    } cases[] = {{101, 102, false, 1}, {102, 101, false, 1}, {102, 102, false, 0},
                 {0, 102, false, 0}, {101, 102, true, 0}};
    // Team 0 is skipped, not read as a team without players.
    for (const auto &c : cases) {
        setNextMatch(c.home, c.away, c.finished);
        EXPECT_EQ(FORFIT_forfitCheck(), c.expected) << c.home << " v " << c.away;
    }
}

}  // namespace
