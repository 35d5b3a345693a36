// The kit hall, the club analysis and roster screens, the match debugger
// and the localisation statistics over the real front end, the demo's
// layouts and kit archive, and a database with the club championship's
// league 332, short leagues, a team without a third kit and team 1325 among
// the national teams; the club and player facts files built by the
// 16-bit data writer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/feeng/objects/feolist.h"
#include "cmn/src/feeng/unidataparser.h"
#include "cmn/src/fescrn/aflag.h"
#include "cmn/src/fescrn/fedbgstat.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/fescrn/fematchdbg.h"
#include "cmn/src/fescrn/fkithall.h"
#include "cmn/src/fescrn/ftrovanal.h"
#include "cmn/src/fescrn/ftrovfacts.h"
#include "cmn/src/fescrn/ftrovroster.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "tests/cmn/arch/loopfixture.h"
#include "tests/cmn/db/dbfixture.h"
#include "tests/support/fe/flowdriver.h"
#include "tools/lib/demodb.h"
#include "tools/lib/unidatawriter.h"

namespace {

enum : uint16_t { SPECIAL = 1325 };
// The team without a third kit: the first of league 80.
uint16_t noThird(const DBWDATABASE &db) {
    // Returns 0 when league 80 is absent or empty. The fixture and the grey kit test both ask
    // here, so they agree on the team.
    for (const DBWGROUP &g : db.groups)
        if (g.id == 80 && !g.members.empty()) return g.members[0];
    return 0;
}
// The club championship's clubs, by name: 1503 "B..", 1501 "C..", 1502
// "D..", 1504 "A.." (see the fixture's names).
const uint16_t kClubs[] = {1501, 1502, 1503, 1504};

// Extends the demo database in place. Records and their English strings are parallel arrays: team
// t has its names in eng.teams[t], and players and groups work alike, so each record appended here
// needs a string appended with it, or later names would belong to the wrong record.
DBWDATABASE fixtureDatabase() {
    DBWDATABASE db = DEMODB_database();
    DBWSTRINGS &eng = db.languages[0];
    for (size_t t = 0; t < db.teams.size(); ++t) {
        if (db.teams[t].id == noThird(db)) db.teams[t].kits[2].missing = 1;
        const char16_t *names[] = {u"Cedar Rovers", u"Dune United", u"Birch Town", u"Aspen City"};
        for (int c = 0; c < 4; ++c)
            if (db.teams[t].id == kClubs[c]) {
                eng.teams[t].longName = names[c];
            }
    }
    // Each club its own squad: copies of the first team's players.
    uint16_t next = 30001;
    for (size_t t = 0; t < db.teams.size(); ++t)
        for (uint16_t club : kClubs)
            if (db.teams[t].id == club) {
                // Starts with the ids of the first team's players; the loop below gives each entry
                // an id of its own, so no player belongs to two clubs.
                db.teams[t].squad = db.teams[0].squad;
                for (DBWSQUADENTRY &e : db.teams[t].squad) {
                    for (size_t p = 0; p < db.players.size(); ++p)
                        if (db.players[p].id == e.player) {
                            // A copy by value, since push_back may move the vector's storage and
                            // leave a reference into it dangling.
                            DBWPLAYER copy = db.players[p];
                            copy.id = next;
                            db.players.push_back(copy);
                            eng.players.push_back(eng.players[p]);
                            // The id is found once; going on would only walk over the copies just
                            // appended.
                            break;
                        }
                    // Advances after the copy took the same number: the first entry of the first
                    // club found becomes 30001, the next 30002, and the count runs on into the
                    // next club.
                    e.player = next++;
                }
            }
    // The third team under another id and with no players; its strings are copied along to keep
    // the arrays parallel.
    DBWTEAM special = db.teams[2];
    special.id = special.reference = SPECIAL;
    special.squad.clear();
    db.teams.push_back(special);
    eng.teams.push_back(eng.teams[2]);
    // Put at the front of league 78, where it would be the first team shown if the kit hall did
    // not take it out.
    for (DBWGROUP &g : db.groups)
        if (g.id == 78) g.members.insert(g.members.begin(), SPECIAL);
    const struct {
        uint16_t id;
        std::vector<uint16_t> members;
        const char16_t *name;
    } extra[] = {{332, {1501, 1502, 1503, 1504}, u"Club Championship"},
                 {7, {1507}, u"One Team League"},
                 {10, {1505, 1506}, u"Two Team League"}};
    // A league the demo database holds already (332) takes the fixture's
    // members and name.
    for (const auto &e : extra) {
        DBWGROUP g;
        g.id = e.id;
        g.members = e.members;
        // Ends at the index of the league with this id, or at the size of the list when there is
        // none; the first case overwrites record and name, the second appends both.
        size_t at = 0;
        while (at < db.groups.size() && db.groups[at].id != e.id) ++at;
        if (at < db.groups.size()) {
            db.groups[at] = g;
            eng.groups[at] = e.name;
            continue;
        }
        db.groups.push_back(g);
        eng.groups.push_back(e.name);
    }
    return db;
}

// The bytes loadFacts serves. An empty vector stands for a file that does not exist, and a test
// may replace the contents between two visits to a screen.
std::vector<uint8_t> gClubs, gPlayers;

// Gives out a fresh copy on each call; the receiver owns it and has to hand it back to
// unloadFacts, whose delete[] matches the new[] here. Other names and empty files return null and
// leave the size untouched.
void *loadFacts(const char *name, uint32_t, int32_t *size) {
    const std::string n(name);
    const std::vector<uint8_t> *file = n == "data\\cmn\\fe\\engClubs.csv" ? &gClubs
                                       : n == "data\\cmn\\fe\\engPlayr.csv" ? &gPlayers
                                                                             : nullptr;
    if (!file || file->empty()) return nullptr;
    auto *image = new uint8_t[file->size()];
    std::memcpy(image, file->data(), file->size());
    *size = static_cast<int32_t>(file->size());
    return image;
}
void unloadFacts(void *image) { delete[] static_cast<uint8_t *>(image); }

std::vector<uint8_t> factsFile(const std::vector<UNIDATAGROUPW> &groups) {
    std::vector<uint8_t> out;
    // A failed build is reported but does not stop the test, which then goes on with whatever was
    // written.
    EXPECT_TRUE(UNIDATAWRITER_build(groups, out));
    return out;
}

// Narrows each 16-bit character to one byte, which is enough for the plain Latin texts compared
// here. A null pointer gives an empty string.
std::string plain(const uint16_t *t) {
    std::string out;
    for (; t && *t; ++t) out += static_cast<char>(*t);
    return out;
}

// Tests call at() to reach a screen, then press objects with activate() or send raw messages and
// read the result from the screen's objects or the modules' globals. The database and the facts
// loader are set before at() boots the front end, so the screens start on the fixture's data.
class CompScreens : public LoopTest {
protected:
    FLOWDRIVER fe;
    void SetUp() override {
        LoopTest::SetUp();
        FLOWDRIVER::database() = fixtureDatabase();
        // The clubs differ on purpose: 1501 has every fact shown, 1502 has a capacity that is a
        // word, and 1503 has no entry at all, which makes it the club whose lookup fails.
        gClubs = factsFile({{u"1501",
                             {{u"Manager", u"Ann Brook"},
                              {u"Rank in League", u"3"},
                              {u"Top Scorer", u"20001"},
                              {u"Num_of_top_scorer_Goals", u"17"},
                              {u"DateClubestablished", u"03/05/1892"},
                              {u"ClubNickname", u"The Cedars"},
                              {u"Stadium Capacity", u"41000"}}},
                            {u"1502", {{u"Manager", u"Bo Lund"}, {u"Stadium Capacity", u"large"}}},
                            {u"1504", {{u"Manager", u"Cy Marsh"}, {u"Stadium Capacity", u"12000"}}}});
        // No player facts by default; the roster test builds its own file once it knows a player's
        // id.
        gPlayers = {};
        UNIDATA_setFileLoader(loadFacts, unloadFacts);
        gTROVListLocked = 0;
    }
    void TearDown() override {
        DBTEST_unloadFormations();
        // The front end goes down while loadFacts and unloadFacts are still installed; only then
        // is the loader reset.
        fe.shutdown();
        UNIDATA_setFileLoader(nullptr, nullptr);
        gTROVListLocked = 0;
        VAR_setInt("SKIP_FEDEBUGGER", 0);
        LoopTest::TearDown();
    }
    // The mode started with its screens answered, then the screen of type
    // shown (the answers of the screens under test taken back).
    void at(const char *mode, int32_t type) {
        fe.boot(mode);
        // Line-ups are resolved against the demo's formations.
        if (!ARCH_image(ARCH_FORMDATA)) DBTEST_loadFormations(FORMWRITER_demo());
        // An empty answer keeps the driver from moving on from these screens, so a test can stay
        // on them and act itself.
        for (int32_t t : {7, 22, 23, 26}) FLOWDRIVER::answer(t, {});
        fe.run(4);
        FEENGINE_initScreens();
        fe.send(FEMODE_SCREEN, nullptr, type);
        fe.run(3);
        // A fatal failure ends only this helper, not the calling test, which then runs on with the
        // wrong screen.
        ASSERT_EQ(FEMODE_getActiveScreenID(), type);
    }
    static FESCREENREC *screen() { return FESCREEN_getActiveScreen(); }
    static FEOBJECT *object(const char *id) {
        return screen() ? FEOBJ_findObj(screen(), FEOBJ_strToID(id)) : nullptr;
    }
    // An object the screen does not have counts as hidden, so a check that something is not hidden
    // also proves that it exists.
    static bool hidden(const char *id) {
        const FEOBJECT *o = object(id);
        return !o || (o->flags & FEOBJ_HIDDEN);
    }
    // The id must name a text object, as the cast is unchecked. A missing one gives "?", which
    // differs from a text that is merely empty.
    static std::string text(const char *id) {
        const auto *t = reinterpret_cast<const FEOBJ_TEXT *>(object(id));
        return t ? plain(t->text) : "?";
    }
    static std::vector<std::string> rows(const char *id) {
        const auto *l = reinterpret_cast<const FEOBJ_LIST *>(object(id));
        std::vector<std::string> out;
        // The items are one block of 16-bit characters with a fixed length per row: row i starts
        // at i * itemLength and ends at its zero.
        for (int32_t i = 0; l && l->items && i < l->itemCount; ++i) out.push_back(plain(l->items + i * l->itemLength));
        return out;
    }
    // A screen message as the engine delivers it to the active screen.
    static void message(int32_t m, uint32_t p1 = 0, uint32_t p2 = 0) {
        // Calls the screen's procedure directly, so the effect is there on return without a frame
        // being run; whatever a screen does per frame still needs fe.run().
        screen()->procedure(screen(), m, p1, p2);
    }
    static void activate(const char *id, uint32_t p2 = 0) { message(18, FE_WORD(object(id)), p2); }
    // The kit files the loader holds, sorted by binding.
    static std::string kitFiles() {
        std::string out;
        // Both rows of the kit hall can bind the same file, so a name already in the list is
        // skipped. The leading bar is matched with the prefix but left out of the result.
        for (int32_t b = 0; b < AFLAG_BINDINGS; ++b)
            if (const AFLAGFILE *f = AFLAG_getFileDesc(b); f && f->name && std::string(f->name).find("|kits_") == 0) {
                const std::string n = f->name + 1;
                if (out.find(n) == std::string::npos) out += (out.empty() ? "" : " ") + n;
            }
        return out;
    }
};

// (league steps, team scrolls) -> league shown, its count, the files read
// and the rows: wrapping, the take-out of team 1325, short leagues, the
// absent third kit and the clamped scrolling.
TEST_F(CompScreens, KitHallPagesLeaguesAndScrollsTeams) {
    at("trov", 33);
    // Each case starts at league 80. One step left wraps to 76 and a second reaches 78; two steps
    // right reach 7, four reach 10 and five reach 13. An empty files string means the loaded files
    // are not compared in that case.
    const struct {
        const char *what;
        std::vector<const char *> arrows;
        std::vector<uint32_t> scrolls;  // p2 of message 22
        int32_t league, count, team;
        const char *files;
        bool row2Name;
    } cases[] = {
        {"the first league", {}, {}, 80, 4, 0, "kits_H_aust.ssh kits_A_aust.ssh kits_E_aust.ssh", true},
        {"left from the first", {"ARWL"}, {}, 76, 30, 0, "kits_H_row.ssh kits_A_row.ssh kits_E_row.ssh", true},
        {"away kits of league 13", {"ARWR", "ARWR", "ARWR", "ARWR", "ARWR"}, {}, 13, 4, 0,
         "kits_H_eng.ssh kits_A_eng.ssh kits_E_eng.ssh", true},
        {"two teams cannot scroll", {"ARWR", "ARWR", "ARWR", "ARWR"}, {1209, 1209}, 10, 2, 0, "", true},
        {"one team: row two grey", {"ARWR", "ARWR"}, {1209}, 7, 1, 0, "", false},
        {"national teams without 1325", {"ARWL", "ARWL"}, {}, 78, 2, 0, "kits_H_wcup.ssh kits_A_wcup.ssh kits_E_wcup.ssh", true},
        {"scrolling clamps at count - 2", {}, {1209, 1209, 1209, 1208}, 80, 4, 1, "", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Leaving for screen 23 and coming back resets league and scroll position, so no case
        // depends on the one before it.
        fe.send(FEMODE_SCREEN, nullptr, 23);
        fe.run(2);
        fe.send(FEMODE_SCREEN, nullptr, 33);
        fe.run(3);
        for (const char *a : c.arrows) activate(a);
        // Runs past the settling time, since the kit files are read only after the league has
        // stayed that long.
        fe.run(KITHALL_SETTLE + 2);
        // 1209 moves one team down and 1208 one up. With four teams and two rows the last position
        // is 2, so three steps down and one up go 1, 2, 2, 1. With one or two teams the position
        // stays at 0.
        for (uint32_t s : c.scrolls) message(22, 0, s);
        EXPECT_EQ(KITHALL_leagueID(KITHALL_leagueIndex()), c.league);
        EXPECT_EQ(KITHALL_teamCount(), c.count);
        EXPECT_EQ(KITHALL_teamIndex(), c.team);
        if (c.files[0]) {
            EXPECT_EQ(kitFiles(), c.files);
        }
        for (int32_t i = 0; i < KITHALL_teamCount(); ++i) EXPECT_NE(KITHALL_team(i), SPECIAL);
        EXPECT_EQ(!hidden("TXT1"), c.row2Name);
        // With a single team the second row has no name and no kits; its three grey fields stand
        // in for them.
        if (!c.row2Name) {
            for (const char *id : {"TAG4", "TAG5", "TAG6"}) EXPECT_FALSE(hidden(id)) << id;
            for (const char *id : {"TAW4", "JRS3"}) EXPECT_TRUE(hidden(id)) << id;
        }
    }
}

// Button words press the arrow of their upper or lower half; others none
// (they go to the default procedure).
TEST(KitHallButtons, WordsPressTheirArrows) {
    // An arrow has one code in the upper half of the word and another in the lower half. A half
    // must match exactly: 0x04010000 and 0x00004801 each contain a valid code with one more bit
    // set, and press nothing.
    const struct {
        uint32_t word;
        const char *arrow;
    } cases[] = {{0x04000000u, "SUA1"}, {0x00004800u, "SUA1"}, {0x08000000u, "SDA1"}, {0x00005000u, "SDA1"},
                 {0x20000000u, "ARWL"}, {0x00004B00u, "ARWL"}, {0x10000000u, "ARWR"}, {0x00004D00u, "ARWR"},
                 {0x04010000u, nullptr}, {0x00004801u, nullptr}, {0, nullptr},   {0x40000000u, nullptr}};
    for (const auto &c : cases)
        EXPECT_EQ(KITHALL_arrowOf(c.word), c.arrow ? FEOBJ_strToID(c.arrow) : 0u) << std::hex << c.word;
}

// Texts of the string table fill a number or a name only when that is
// their one conversion.
TEST(TrovFacts, OnlyFormatsWithTheirOneConversionAreFilled) {
    // "100%% %d" passes because a doubled percent sign is literal text and not a conversion. "%d
    // and %d" fails because it would take a second argument, and "end %" because its last
    // conversion is incomplete.
    const struct {
        const char16_t *format;
        char conversion;
        bool safe;
    } cases[] = {{u"%d. MANAGER", 'd', true}, {u"Debut for %s", 's', true}, {u"100%% %d", 'd', true},
                 {u"no number", 'd', true},   {u"%s", 'd', false},          {u"%d and %d", 'd', false},
                 {u"%n", 's', false},         {u"%d", 's', false},          {u"end %", 'd', false}};
    for (const auto &c : cases)
        EXPECT_EQ(TROVFACTS_safeFormat(reinterpret_cast<const uint16_t *>(c.format), c.conversion), c.safe)
            << plain(reinterpret_cast<const uint16_t *>(c.format));
}

TEST_F(CompScreens, KitHallShowsGreyForAnAbsentThirdKit) {
    at("trov", 33);
    fe.run(2);
    // The screen chooses the order of the teams, so the test looks up which of the two visible
    // rows holds the team; -1 means neither does.
    int32_t row = -1;
    for (int32_t i = 0; i < 2; ++i)
        if (KITHALL_team(KITHALL_teamIndex() + i) == noThird(FLOWDRIVER::database())) row = i;
    ASSERT_GE(row, 0) << "the team without a third kit in the first rows of league 80";
    // The objects of the second row continue the numbering of the first: the third kit's fields
    // are TAG3, TAW3 and JRS2 in the upper row and TAG6, TAW6 and JRS5 in the lower one.
    const char *grey = row ? "TAG6" : "TAG3", *white = row ? "TAW6" : "TAW3", *kit = row ? "JRS5" : "JRS2";
    EXPECT_FALSE(hidden(grey));
    EXPECT_TRUE(hidden(white));
    EXPECT_TRUE(hidden(kit));
    EXPECT_FALSE(hidden(row ? "JRS4" : "JRS1")) << "the away kit is shown";
}

// Paging through five leagues faster than the settling time reads nothing
// until the last league has stayed: the loader still holds the first
// league's files, then the last one's.
TEST_F(CompScreens, KitHallReadsOnlyASettledLeague) {
    at("trov", 33);
    fe.run(2);
    // Each press restarts the wait, and three frames are too few to end it, so the files of league
    // 80 stay through all five steps.
    for (int i = 0; i < 5; ++i) {
        activate("ARWR");
        fe.run(3);
        EXPECT_EQ(kitFiles(), "kits_H_aust.ssh kits_A_aust.ssh kits_E_aust.ssh") << "step " << i;
    }
    // Three frames have passed since the last press, so this makes KITHALL_SETTLE - 1 in all, the
    // last frame on which the old files must still be held.
    fe.run(KITHALL_SETTLE - 4);
    EXPECT_EQ(kitFiles(), "kits_H_aust.ssh kits_A_aust.ssh kits_E_aust.ssh") << "one frame short";
    fe.run(2);
    EXPECT_EQ(kitFiles(), "kits_H_eng.ssh kits_A_eng.ssh kits_E_eng.ssh");
    activate("ARWL");  // and back to a league within its settling time
    activate("ARWR");
    fe.run(1);
    EXPECT_EQ(kitFiles(), "kits_H_eng.ssh kits_A_eng.ssh kits_E_eng.ssh");
    fe.send(FEMODE_SCREEN, nullptr, 23);
}

TEST_F(CompScreens, ClubAnalysisListsTheClubsAndTheirFacts) {
    at("trov", 29);
    // Set while the screen is already open, so it is left and entered again; the remembered club
    // is taken up on entry.
    gTeamSelectedID = 1501;  // as after an earlier visit
    fe.send(FEMODE_SCREEN, nullptr, 23);
    fe.run(2);
    fe.send(FEMODE_SCREEN, nullptr, 29);
    fe.run(3);
    EXPECT_EQ(rows("TNAM"), (std::vector<std::string>{"Aspen City", "Birch Town", "Cedar Rovers", "Dune United"}));
    EXPECT_EQ(gTeamSelectedID, 1501) << "the club chosen before is highlighted again";
    EXPECT_EQ(text("ED01"), "Ann Brook");
    EXPECT_EQ(text("ED02"), "3");
    EXPECT_NE(text("ED03").find(" [17]"), std::string::npos) << text("ED03");
    EXPECT_EQ(text("ED04"), "03/05/1892");
    EXPECT_EQ(text("ED05"), "The Cedars");
    EXPECT_EQ(text("ED07"), "Capacity 41000");
    EXPECT_EQ(text("TX07"), "1. MANAGER");

    // A capacity that is no number; then a club without facts, looked up
    // again each frame while its index stays the last one shown.
    auto *list = reinterpret_cast<FEOBJ_LIST *>(object("TNAM"));
    // The rows are in order of name, not id: row 0 is 1504, row 1 is 1503, row 2 is 1501 and row 3
    // is 1502. Changing the current row has no effect until the next frame compares it with the
    // one shown.
    list->current = 3;
    fe.run(2);
    EXPECT_EQ(gTeamSelectedID, 1502);
    EXPECT_EQ(text("ED07"), "Capacity NOT IN DATAFILE ");
    // Kept to show that the index does not follow to a club without facts, although the selected
    // id does. That difference is what repeats the lookup each frame.
    const int32_t shown = gTeamSelectedIndex;
    list->current = 1;
    fe.run(3);
    EXPECT_EQ(gTeamSelectedID, 1503);
    EXPECT_EQ(gTeamSelectedIndex, shown);
    EXPECT_EQ(text("ED01"), "Bo Lund") << "the facts of the last club found stay";

    // To the roster and back: the club stays chosen.
    list->current = 2;
    // The frames let the screen take over club 1501 before going forward, so the roster and the
    // way back both work from that id.
    fe.run(2);
    fe.send(FEMODE_FORWARD);
    fe.run(3);
    ASSERT_EQ(FEMODE_getActiveScreenID(), 30);
    fe.send(FEMODE_BACK);
    fe.run(3);
    ASSERT_EQ(FEMODE_getActiveScreenID(), 29);
    EXPECT_EQ(gTeamSelectedID, 1501);
    EXPECT_EQ(text("ED01"), "Ann Brook");
}

TEST_F(CompScreens, ALockedClubListHoldsOnlyTheUserClubs) {
    gTROVListLocked = 1;
    fe.boot("trov");
    FEDB_setNumberOfUserTeams(2);
    FEDB_setSelectedTeam(0, 1502);
    FEDB_setSelectedTeam(1, 1504);
    at("trov", 29);
    // at() boots the mode a second time, so the user teams are set again afterwards; the screen is
    // then re-entered to build its list from them.
    FEDB_setNumberOfUserTeams(2);
    FEDB_setSelectedTeam(0, 1502);
    FEDB_setSelectedTeam(1, 1504);
    fe.send(FEMODE_SCREEN, nullptr, 23);
    fe.run(2);
    fe.send(FEMODE_SCREEN, nullptr, 29);
    fe.run(3);
    // Sorted by name as well, so 1504 comes first although it was chosen second. The selection
    // still starts on 1502, the first user team, and not on the top row.
    EXPECT_EQ(rows("TNAM"), (std::vector<std::string>{"Aspen City", "Dune United"}));
    EXPECT_EQ(gTeamSelectedID, 1502);
    EXPECT_FALSE(hidden("BTAL"));
    EXPECT_FALSE(hidden("BTAR"));
    // With a single club there is nothing to step to, so both arrows disappear.
    FEDB_setNumberOfUserTeams(1);
    fe.send(FEMODE_SCREEN, nullptr, 23);
    fe.run(2);
    fe.send(FEMODE_SCREEN, nullptr, 29);
    fe.run(3);
    EXPECT_EQ(rows("TNAM"), (std::vector<std::string>{"Dune United"}));
    EXPECT_TRUE(hidden("BTAL"));
    EXPECT_TRUE(hidden("BTAR"));
}

// The roster of club 1501: a player without facts still shows his
// position, shirt and record numbers; a substitute's position; no club, no
// list.
TEST_F(CompScreens, RosterShowsThePlayersFacts) {
    static VZDBTEAM club;
    // The roster shows the club held in this global, so it is set before the screen is opened.
    gTeamSelectedID = 1501;
    at("trov", 30);
    ASSERT_TRUE(VZDB_readTeam(&club, 1501, 0));
    VZDB_readManageData(&club, 0);
    VZDBLISTENTRY list[DBMANAGE_LISTMAX] = {};
    // The same list read straight from the database serves as the expected order: row i of PLYR is
    // taken to be list[i]. The screen shows no more rows than the squad has players.
    const int32_t n = VZDB_getListOfTeamPlayers(&club.manage, list, 0);
    ASSERT_GT(n, 12);
    EXPECT_EQ(static_cast<int32_t>(rows("PLYR").size()), n < club.squadCount ? n : club.squadCount);
    const std::string first = std::to_string(list[0].playerId);
    // Facts are keyed by the player id written in decimal, so the first listed player's id is
    // widened to 16-bit characters for the group name.
    gPlayers = factsFile({{std::u16string(first.begin(), first.end()),
                           {{u"BirthCity", u"Harbourside"},
                            {u"BirthCountry", u"Demoland"},
                            {u"BirthYear", u"1990"},
                            {u"DebutForCurrentTeam", u"2012"},
                            {u"InternationalApperances", u"12"},
                            {u"InternationalGoals", u"4"}}}});
    fe.send(FEMODE_SCREEN, nullptr, 29);
    fe.run(2);
    // Screen 29 makes a selection of its own while it is open, so the club is set again before
    // returning to the roster, which then finds the new facts file.
    gTeamSelectedID = 1501;
    fe.send(FEMODE_SCREEN, nullptr, 30);
    fe.run(3);
    EXPECT_EQ(text("ED03"), "Harbourside, Demoland, 1990");
    EXPECT_EQ(text("ED10"), "12");
    auto *players = reinterpret_cast<FEOBJ_LIST *>(object("PLYR"));
    int32_t sub = -1;
    // Finds the first player whose position is 32, the value the screen words as "Substitute".
    for (int32_t i = 0; i < n && sub < 0; ++i)
        if (list[i].position == 32) sub = i;
    ASSERT_GE(sub, 0);
    players->current = static_cast<int16_t>(sub);
    fe.run(2);
    static VZDBPLAYER p;
    ASSERT_TRUE(VZDB_readPlayer(&p, list[sub].playerId));
    EXPECT_EQ(text("ED01"), "Substitute");
    EXPECT_EQ(text("ED02"), std::to_string(list[sub].shirt));
    EXPECT_EQ(text("ED04"), std::to_string(p.height));
    // The text used for a missing fact. The birth line joins three facts, so for this player it
    // appears there three times.
    const std::string none = plain(LANGUAGE_getString(5038));
    EXPECT_EQ(text("ED03"), none + ", " + none + ", " + none);
    for (const char *id : {"ED06", "ED10", "ED11"}) EXPECT_EQ(text(id), none) << id;

    message(FESMSG_FORWARD);
    EXPECT_TRUE(rows("PLYR").empty()) << "forward empties the list";
    fe.run(2);
    EXPECT_EQ(text("ED01"), "Substitute") << "the facts stay";

    fe.send(FEMODE_SCREEN, nullptr, 23);
    fe.run(2);
    // An id of -1 means no club is chosen; the list must come up empty and not keep the rows of
    // the last visit.
    gTeamSelectedID = -1;
    fe.send(FEMODE_SCREEN, nullptr, 30);
    fe.run(3);
    EXPECT_TRUE(rows("PLYR").empty());
}

// The made-up result into the match statistics: the cards value as bits,
// goals and injury copied, the status value back unchanged, the involved
// mark; a player outside the match list is skipped.
TEST_F(CompScreens, DebuggerStoresTheMadeUpResult) {
    // Card values 1 to 4 are yellow, second yellow, straight red, and red after a yellow; a second
    // yellow keeps the first one's bit. Any card, goal or injury also sets the played bit, while a
    // row of zeros sets none.
    const struct {
        int32_t cards, goals, injury;
        uint32_t bits;
    } cases[] = {
        {0, 0, 0, 0},
        {1, 0, 0, STATSFLAG_YELLOW | STATSFLAG_PLAYED},
        {2, 0, 0, STATSFLAG_YELLOW2 | STATSFLAG_YELLOW | STATSFLAG_PLAYED},
        {3, 0, 0, STATSFLAG_RED | STATSFLAG_PLAYED},
        {4, 0, 0, STATSFLAG_RED | STATSFLAG_YELLOW | STATSFLAG_PLAYED},
        {0, 2, 0, STATSFLAG_PLAYED},
        {0, 0, 3, STATSFLAG_PLAYED},
    };
    // The team info is global, so the first side's record is put back after the loop for the tests
    // that follow.
    const FETEAMINFO saved = FEteaminfo[0];
    for (const auto &c : cases) {
        // Packs the case into one number for the failure text: two goals alone read as 20, four
        // cards alone as 400.
        SCOPED_TRACE(c.cards * 100 + c.goals * 10 + c.injury);
        std::memset(&AIstats, 0, sizeof AIstats);
        std::memset(&gDebugger, 0, sizeof gDebugger);
        FEteaminfo[0] = FETEAMINFO{};
        FEteaminfo[0].playerCount = 2;
        FEteaminfo[0].playerId[0] = 501;
        FEteaminfo[0].playerId[1] = 502;
        // Set beforehand to show that storing adds its bits and does not wipe the substitute mark.
        AIstats.team[0].players[1].flags = STATSFLAG_SUBSTITUTE;
        gDebugger.numPlayers[0] = 2;
        // Player 502 is first in the debugger but second in the match list, so the result lands in
        // the right record only if players are matched by id and not by index.
        gDebugger.player[0][0] = DEBUGGERPLAYER{502, c.goals, c.cards, c.injury, 5, 100, 1, 1};
        gDebugger.player[0][1] = DEBUGGERPLAYER{999, 3, 4, 3, 0, 100, 1, 1};  // not in the match
        gDebugger.score[0] = 3;
        gDebugger.score[1] = 1;
        FESCREEN_DEBUGGER_Store();
        const STATSPLAYER &s = AIstats.team[0].players[1];
        // The flags word has three parts: the status value in the low byte, the injury in the next
        // byte, and the marks in the upper 16 bits.
        EXPECT_EQ(s.flags & ~0xFFFFu, c.bits | STATSFLAG_SUBSTITUTE);
        EXPECT_EQ(s.flags & 0xFF, 5u) << "status value";
        EXPECT_EQ(s.flags >> 8 & 0xFF, static_cast<uint32_t>(c.injury));
        EXPECT_EQ(s.goals, c.goals);
        // Player 501 is in the match but has no debugger record, so his statistics stay untouched.
        EXPECT_EQ(AIstats.team[0].players[0].flags, 0u);
        EXPECT_EQ(AIstats.goals[0], 3);
        EXPECT_EQ(AIstats.goals[1], 1);
    }
    FEteaminfo[0] = saved;
}

TEST_F(CompScreens, DebuggerEditsTheResultAndLeaves) {
    at("trov", 23);
    OPTIONS_setInternalGameMode(OPTIONS_getCurrActiveOptions(), FEGAMEMODE_FRIENDLY);
    FEDB_setSelectedTeam(0, 1501);
    // Team 0 means no team, which leaves the second side without players.
    FEDB_setSelectedTeam(1, 0);
    fe.send(FEMODE_SCREEN, nullptr, 27);
    fe.run(3);
    ASSERT_EQ(FEMODE_getActiveScreenID(), 27);
    EXPECT_GT(gDebugger.numPlayers[0], 11);
    EXPECT_LE(gDebugger.numPlayers[0], DEBUGGER_RECORDS);
    EXPECT_EQ(gDebugger.numPlayers[1], 0) << "a side without a team has no players";
    EXPECT_EQ(gDebugger.statsAvailableForBackend, 0);
    EXPECT_EQ(text("DBVR"), "TM Ver. 1.48");
    // Goals run from 0 to 4 and then start over: four presses give 4 and the fifth returns to 0.
    // The side's score is the sum of its players' goals and follows at once.
    for (int i = 0; i < 4; ++i) activate("PYH2", 1);
    EXPECT_EQ(gDebugger.player[0][1].goals, 4);
    EXPECT_EQ(text("RES1"), "4");
    activate("PYH2", 1);
    EXPECT_EQ(gDebugger.player[0][1].goals, 0);
    EXPECT_EQ(gDebugger.score[0], 0);
    EXPECT_EQ(text("RES1"), "0");
    activate("SCH3");
    activate("SCH3");
    EXPECT_EQ(gDebugger.player[0][2].cards, 2);
    // SGH1 raises the number of simulated games and SGL1 lowers it, so three presses and one back
    // leave 2.
    for (int i = 0; i < 3; ++i) activate("SGH1");
    EXPECT_EQ(gDebugger.numUserGameSim, 3);
    activate("SGL1");
    EXPECT_EQ(text("FTG1"), "2");

    // Simulating leaves without storing the made-up result.
    std::memset(&AIstats, 0, sizeof AIstats);
    // A marker that a store would overwrite: the press on PYH1 below changes the made-up result
    // first, so a 7 that survives SSEA shows that nothing was stored.
    AIstats.goals[0] = 7;
    activate("PYH1", 1);
    activate("SSEA");
    EXPECT_EQ(gDebugger.simFlag, 1);
    EXPECT_EQ(AIstats.goals[0], 7);
    fe.run(3);
    EXPECT_EQ(FEMODE_getActiveScreenID(), 22) << "the competition shows its hub";
}

// A language file with sparse ids: the header lines, each found id from
// line 4 on, empty lines from the found count on.
TEST_F(CompScreens, LocalisationStatisticsListTheFoundIds) {
    at("topMenu", 49);
    // The count also limits the text: line numbers from it upwards come back empty, as the check
    // with this very number shows.
    const int32_t found = DBGSTAT_numStringIDs();
    ASSERT_GT(found, 10);
    uint16_t line[512];
    ASSERT_TRUE(DBGSTAT_lineText(0, line, 512));
    EXPECT_EQ(plain(line), "Text Database version 1.0");
    DBGSTAT_lineText(1, line, 512);
    EXPECT_EQ(plain(line), "Process date 29/12/2026");
    DBGSTAT_lineText(2, line, 512);
    EXPECT_EQ(plain(line), " ");
    DBGSTAT_lineText(found, line, 512);
    EXPECT_EQ(plain(line), "");
    DBGSTAT_lineText(4, line, 512);
    const std::string fourth = plain(line);
    EXPECT_EQ(fourth.substr(0, 4), "3 - ") << "the second id found (2 is the first)";
    // The list shows 18 lines at a time, and the arrows move by that whole page.
    EXPECT_EQ(rows("LIST").size(), 18u);
    EXPECT_EQ(rows("LIST")[4], fourth);
    // Already at the top, so a step up stays at 0 and does not go negative.
    activate("AU01");
    EXPECT_EQ(DBGSTAT_lineCount(), 0);
    activate("AD01");
    // The press changes the position; the rows are compared only after a frame, which fills the
    // list from the new first line.
    fe.run(1);
    EXPECT_EQ(DBGSTAT_lineCount(), 18);
    DBGSTAT_lineText(18, line, 512);
    EXPECT_EQ(rows("LIST")[0], plain(line));
    // Far more presses than there are pages, to show that the position stops at DBGSTAT_MAXIDS;
    // the page there lies beyond the found ids and is blank.
    for (int i = 0; i < 2000; ++i) activate("AD01");
    EXPECT_EQ(DBGSTAT_lineCount(), DBGSTAT_MAXIDS);
    fe.run(1);
    EXPECT_EQ(rows("LIST")[0], "");
}

}  // namespace
