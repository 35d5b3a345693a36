// The competition hubs and the tournament selection over the real front
// end and the demo's database, layouts and competition script: what the
// hub shows of the next match, the end of a season and the next one after
// a season played by simulation, the central hub's choices and the
// tournament kinds' emblems and locks.
#include <cstdio>
#include <string>
#include <vector>

#include "cmn/src/db/vzdbgroup.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/fetm.h"
#include "cmn/src/feeng/engine/fetexdesc.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/fescrn/aflag.h"
#include "cmn/src/fescrn/fehub.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/fescrn/ftournsel.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/tm/tourn/schedule.h"
#include "cmn/src/tm/tourn/tminfo.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "tests/cmn/arch/loopfixture.h"
#include "tests/support/fe/flowdriver.h"
#include "tools/lib/demodb.h"
#include "tools/lib/trmwriter.h"

namespace {

enum : int32_t { LEAGUE = 80, MODE = 13, USER = 1341, LEAGUESIZE = 10 };

std::string plain(const uint16_t *s) {
    std::string out;
    for (; s && *s; ++s) out += static_cast<char>(*s);
    return out;
}

class Hubs : public LoopTest {
protected:
    FLOWDRIVER fe;
    void SetUp() override {
        LoopTest::SetUp();
        FLOWDRIVER::database() = DEMODB_database();
    }
    void TearDown() override {
        fe.shutdown();
        gTournamentMode = 0;
        LoopTest::TearDown();
    }
    static FEOBJECT *object(FEOBJID id) {
        const FESCREENREC *screen = FESCREEN_getActiveScreen();
        return screen ? FEOBJ_findObj(screen, id) : nullptr;
    }
    static std::string text(FEOBJID id) {
        const FEOBJECT *o = object(id);
        if (!o) return "(none)";
        if (o->type == 2) {
            const auto *b = reinterpret_cast<const FEOBJ_BUTTON *>(o);
            return b->textId ? "#" + std::to_string(b->textId) : plain(b->text);
        }
        return plain(reinterpret_cast<const FEOBJ_TEXT *>(o)->text);
    }
    static bool hidden(FEOBJID id) {
        const FEOBJECT *o = object(id);
        return o && FEOBJ_isHidden(o);
    }
    static FEOBJID shownShape(FEOBJID id) {
        const auto *p = reinterpret_cast<const FEOBJ_PICTURE *>(object(id));
        return p && p->table && p->count > 0 && p->table[0].texture ? p->table[0].texture->shapeId : 0;
    }
    static std::string string(int32_t id) { return plain(LANGUAGE_getString(id)); }
    // A league season of the demo's script for the user's club, started
    // from the team choice: the hub shows its first match.
    void startSeason() {
        fe.boot("season");
        fe.run(4);
        const std::vector<uint8_t> trm = TRMWRITER_demoSeason(MODE, LEAGUESIZE, 3);
        std::FILE *out = std::fopen((FLOWDRIVER::dataRoot() + "/data/cmn/fe/austria.trm").c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(trm.data(), 1, trm.size(), out);
        std::fclose(out);
        FEDB_setNumberOfUserTeams(1);
        FEDB_setSelectedLeague(0, LEAGUE);
        FEDB_setSelectedTeam(0, USER);
        fe.send(FEMODE_FORWARD);
        fe.run(4);
        ASSERT_EQ(FEMODE_getActiveScreenID(), 22);
        ASSERT_EQ(TOURN_getGameMode(), MODE);
    }
    // Closes the season dialogs the hub opens.
    void closeDialogs() {
        for (int32_t i = 0; i < 4 && (FEMODE_getActiveScreenID() == 66 || FEMODE_getActiveScreenID() == 67); ++i) {
            fe.send(10016);
            fe.run(3);
        }
    }
    static void activate(const char *id) {
        FESCREENREC *screen = FESCREEN_getActiveScreen();
        FEOBJECT *o = FEOBJ_findObj(screen, FEOBJ_strToID(id));
        ASSERT_NE(o, nullptr) << id;
        FESCREEN_messageProc(screen, FESMSG_CONSOLE, FE_WORD(o), 0);
    }
};

TEST_F(Hubs, TextTables) {
    const struct {
        int32_t position, text;
    } positions[] = {{1, 8738}, {2, 8739}, {29, 8766}, {30, 8739}, {60, 8739}, {0, 0}, {31, 0}, {-1, 0}};
    for (const auto &p : positions) EXPECT_EQ(_calculateTeamPositionTextID(p.position), p.text) << p.position;
    const struct {
        int32_t stadium, text;
    } stadiums[] = {{0, 0}, {1, 8084}, {17, 8100}, {18, 8101}, {19, 8100}, {23, 8100}, {24, 8627}, {26, 8629}, {27, 0}};
    for (const auto &s : stadiums) EXPECT_EQ(FEHUB_stadiumTextID(s.stadium), s.text) << s.stadium;
    const struct {
        int32_t mode, emblem;
    } emblems[] = {{20, 69}, {25, 338}, {27, 332}, {29, 341}, {-1, 0}, {34, 0}, {200, 0}};
    for (const auto &e : emblems) EXPECT_EQ(FEHUB_competitionEmblem(e.mode), e.emblem) << e.mode;
}

TEST_F(Hubs, TheLeagueOfATeamsFlag) {
    fe.boot();
    // The first listed group holding the team names its league.
    uint32_t member = 0;
    VZDBGROUP group{};
    if (VZDB_readGroup(&group, LEAGUE) && group.memberCount) member = group.members[0];
    ASSERT_NE(member, 0u);
    const struct {
        uint32_t team;
        int32_t league;
    } rows[] = {{5001, 193}, {6000, 193}, {member, LEAGUE}, {999, 0}, {0, 0}};
    for (const auto &r : rows) EXPECT_EQ(_getLeagueTeamIsin(r.team), r.league) << r.team;
}

// The next match: names, positions, flags, the date with the division, the
// stadium; the teams become the match's selected sides.  A team the
// database cannot read says so.
TEST_F(Hubs, TheHubShowsTheNextMatch) {
    startSeason();
    closeDialogs();
    TMMATCHINFO next{};
    TOURN_getNextMatchInfo(&next);
    ASSERT_NE(next.homeTeam, 0);
    ASSERT_TRUE(next.homeTeam == USER || next.awayTeam == USER);
    VZDBTEAM home{}, away{};
    ASSERT_TRUE(VZDB_readTeam(&home, next.homeTeam, 0));
    ASSERT_TRUE(VZDB_readTeam(&away, next.awayTeam, 0));
    EXPECT_EQ(text(FE_ID("TEM1")), plain(home.longName));
    EXPECT_EQ(text(FE_ID("TEM3")), plain(away.longName));
    // Before a ball is kicked the table lists the teams in their order.
    TMGROUPINFO group{};
    TOURN_getGroupInfo(&group);
    const int32_t row = TOURN_getTeamsTablePosition(group.competition, group.stage, next.homeTeam);
    EXPECT_EQ(text(FE_ID("TEM2")), string(8737 + row + 1));
    EXPECT_FALSE(hidden(FE_ID("TEM2")));
    EXPECT_EQ(shownShape(FE_ID("FLG1")), AFLAG_makeShapeID(next.homeTeam));
    EXPECT_EQ(shownShape(FE_ID("FLG2")), AFLAG_makeShapeID(next.awayTeam));
    EXPECT_EQ(FEDB_getSelectedTeam(0), next.homeTeam);
    EXPECT_EQ(FEDB_getSelectedTeam(1), next.awayTeam);
    EXPECT_EQ(feNextMatchCompIndex, next.competition);
    // Date and division: the date bytes count from day 1, month 1, 2002.
    uint16_t date[64] = {};
    LANGUAGE_formatDate(date, next.day + 1, next.month + 1, next.year + 2002);
    VZDBGROUP league{};
    ASSERT_TRUE(VZDB_readGroup(&league, LEAGUE));
    if (next.competition == 0) { EXPECT_EQ(text(FE_ID("GRUP")), plain(date) + " - " + plain(league.name)); }
    const int32_t stadium = FEHUB_stadiumTextID(home.valueI);
    EXPECT_EQ(text(FE_ID("STAD")), stadium ? string(stadium) : std::string());

    // An unknown club in the fixture: its name and position say so.
    gSeason.comp.currentFixture->awayTeam = 999;
    const std::string stad = text(FE_ID("STAD"));
    _initHub(FESCREEN_getActiveScreen());
    EXPECT_EQ(text(FE_ID("TEM3")), "Bad Team id=999");
    EXPECT_EQ(text(FE_ID("TEM4")), "Bad Team id=999");
    EXPECT_EQ(text(FE_ID("STAD")), stad);
    gSeason.comp.currentFixture->awayTeam = static_cast<uint16_t>(next.awayTeam);
    // A competition mode outside the tables (as a damaged save could hold)
    // leaves the date and competition as they were.
    const std::string grup = text(FE_ID("GRUP"));
    const uint8_t mode = gSeason.gameMode;
    gSeason.gameMode = 200;
    _initHub(FESCREEN_getActiveScreen());
    EXPECT_EQ(text(FE_ID("GRUP")), grup);
    gSeason.gameMode = mode;
}

// A whole season, every user match simulated through the fixtures'
// simulate question, to its end on the hub; then play starts the next.
TEST_F(Hubs, ASeasonPlayedBySimulationEndsAndTheNextBegins) {
    startSeason();
    // The screens still to come answer nothing here: the test moves on.
    for (int32_t type : {14, 24, 25, 15}) FLOWDRIVER::answer(type, {});
    const int32_t year = TOURN_getYear();
    int32_t simulated = 0;
    for (int32_t guard = 0; guard < 2000; ++guard) {
        closeDialogs();
        TMGLOBALSTATUS status{};
        TOURN_getGlobalStatus(&status);
        const bool over = status.seasonComplete != 0;
        const int32_t screen = FEMODE_getActiveScreenID();
        if (over && screen == 22) break;
        switch (screen) {
        case 22: fe.send(10017); break;                               // the central hub
        case 23: fe.send(over ? FEMODE_BACK : 10017); break;          // the fixtures
        case 14: fe.send(over ? FEMODE_BACK : FEMODE_FORWARD); break;  // simulate?
        case 122:
            fe.send(10016);
            ++simulated;
            break;
        case 123: fe.send(10016); break;  // the result: fixtures or standings
        case 24: fe.send(FEMODE_FORWARD); break;
        default: FAIL() << "screen " << screen;
        }
        fe.run(3);
    }
    ASSERT_EQ(FEMODE_getActiveScreenID(), 22);
    EXPECT_GE(simulated, LEAGUESIZE - 1);
    // A stage that ended with a simulated match showed the standings.
    bool standings = false;
    for (const FLOWSHOWN &f : fe.shown) standings = standings || f.type == 24;
    EXPECT_TRUE(standings);
    // The end of the season: only the user's side and the emblem, the play
    // button offering the next season.
    EXPECT_EQ(feNextMatchCompIndex, FEHUB_OVER);
    for (const char *id : {"TEM3", "TEM4", "VERS", "STAD"}) EXPECT_TRUE(hidden(FEOBJ_strToID(id))) << id;
    ASSERT_EQ(TOURN_continueSeason(), 1);
    EXPECT_EQ(text(FE_ID("BTN1")), "#8806");
    // Play: the next season's first match.
    activate("BTN1");
    fe.run(3);
    closeDialogs();
    EXPECT_EQ(TOURN_getYear(), year + 1);
    EXPECT_EQ(text(FE_ID("BTN1")), "#8496");
    EXPECT_NE(feNextMatchCompIndex, FEHUB_OVER);
    // Both sides again with their places in the new table (the finished
    // season had no next fixture, which hid the user's place too).
    for (const char *id : {"TEM2", "TEM3", "TEM4", "VERS", "STAD"}) EXPECT_FALSE(hidden(FEOBJ_strToID(id))) << id;
    TMMATCHINFO next{};
    TOURN_getNextMatchInfo(&next);
    EXPECT_TRUE(next.homeTeam == USER || next.awayTeam == USER);
    TMGROUPINFO group{};
    TOURN_getGroupInfo(&group);
    EXPECT_EQ(text(FE_ID("TEM2")),
              string(8737 + TOURN_getTeamsTablePosition(group.competition, group.stage, next.homeTeam) + 1));
    EXPECT_EQ(text(FE_ID("TEM4")),
              string(8737 + TOURN_getTeamsTablePosition(group.competition, group.stage, next.awayTeam) + 1));
}

// Resumed after a match: the standings when the engine's screen choice
// asks for them (a league stage with the user's club advanced) and no game
// was just loaded; the central hub when team management was left, whatever
// the engine says; else the hub.
TEST_F(Hubs, ResumeRoutes) {
    startSeason();
    closeDialogs();
    FLOWDRIVER::answer(24, {});  // the standings stay up
    static const char kTeamManagement[] = "teamManagement";
    const struct {
        int32_t message;
        const char *left;
        bool loaded;
        int32_t next;
    } rows[] = {{FEMODE_RESUME, nullptr, false, 24},
                {FEMODE_RESUME, kTeamManagement, false, 23},
                {FEMODE_RESUME, "TEAMMANAGEMENT", false, 23},
                {FEMODE_RESUME, nullptr, true, 22},
                {FEMODE_ENTERLOADED, nullptr, true, 22}};
    for (const auto &r : rows) {
        TMCOMPROW &row = gSeason.comp.rows[0];
        row.advanced = 1;
        row.advancedType = 2;
        row.advanceCompetition = 0;
        row.advanceStage = 0;
        if (r.loaded) FETM_setGameLoaded();
        else FETM_clearGameLoaded();
        FEMODE_seasonMode(FEMODE_getCurrentMode(), 0, r.message, FE_WORD(r.left), 0);
        fe.run(3);
        closeDialogs();
        EXPECT_EQ(FEMODE_getActiveScreenID(), r.next) << (r.left ? r.left : "") << " " << r.loaded;
        FETM_clearGameLoaded();
        row.advanced = row.advancedType = 0;
        fe.send(FEMODE_SCREEN, nullptr, 22);
        fe.run(3);
        closeDialogs();
    }
}

// The central hub: its buttons in order; back waits while a card
// conversation runs; the club analysis only in the club championship.
TEST_F(Hubs, TheCentralHubsChoices) {
    startSeason();
    closeDialogs();
    fe.send(10017);
    fe.run(3);
    ASSERT_EQ(FEMODE_getActiveScreenID(), 23);
    EXPECT_TRUE(hidden(FE_ID("BTN8")));
    EXPECT_TRUE(hidden(FE_ID("B8B1")));
    const size_t mark = fe.messages.size();
    for (const char *id : {"BTN1", "BTN2", "BTN3", "BTN4", "BTN5", "BTN6", "BTN7", "BTN8"}) activate(id);
    fe.run(1);
    // The buttons' mode messages, in order (the flows' own requests left out).
    std::vector<std::string> want, buttons;
    for (int32_t m = 10016; m <= 10023; ++m) want.push_back("FEMESSAGE_sendMessage(0," + std::to_string(m));
    for (size_t i = mark; i < fe.messages.size(); ++i)
        for (const std::string &w : want)
            if (fe.messages[i].rfind(w, 0) == 0) buttons.push_back(w);
    EXPECT_EQ(buttons, want);
}

// The tournament kinds: emblems around the highlighted kind wrap at both
// ends; a locked kind shows its note and cannot be chosen; an open one is
// chosen and the flow goes on.
TEST_F(Hubs, TheTournamentSelection) {
    fe.boot("tournament");
    fe.run(6);
    ASSERT_EQ(FEMODE_getActiveScreenID(), 28);
    FESCREENREC *screen = FESCREEN_getActiveScreen();
    FEOBJECT *list = FEOBJ_findObj(screen, FE_ID("TXT1"));
    ASSERT_NE(list, nullptr);
    const struct {
        int32_t kind, left, middle, right;
    } rows[] = {{0, 338, 341, 69}, {6, 336, 338, 341}, {3, 342, 335, 337}};
    for (const auto &r : rows) {
        FEOBJ_sendMessage(list, 1011, 0, static_cast<uint32_t>(r.kind));
        FESCREEN_messageProc(screen, FESMSG_CONSOLEACT, FE_WORD(FEOBJ_findObj(screen, FE_ID("ARR1"))), 0);
        fe.run(2);
        ASSERT_EQ(FEOBJ_sendMessage(list, 1012, 0, 0), r.kind);
        EXPECT_EQ(shownShape(FE_ID("TRN1")), AFLAG_makeShapeID(r.left)) << r.kind;
        EXPECT_EQ(shownShape(FE_ID("TRN2")), AFLAG_makeShapeID(r.middle)) << r.kind;
        EXPECT_EQ(shownShape(FE_ID("TRN3")), AFLAG_makeShapeID(r.right)) << r.kind;
    }
    // Locked: the note shows and forward sends nothing.
    tournselBonus[4] = 1;
    FEOBJ_sendMessage(list, 1011, 0, 4);
    fe.run(2);
    EXPECT_FALSE(hidden(FE_ID("TXT2")));
    EXPECT_EQ(lastSelection, 4);
    const size_t mark = fe.messages.size();
    FESCREEN_messageProc(screen, FESMSG_FORWARD, 0, 0);
    fe.run(2);
    EXPECT_EQ(fe.messages.size(), mark) << "nothing sent for a locked kind";
    EXPECT_EQ(FEMODE_getActiveScreenID(), 28);
    // Kinds 1 and 2 stay open whatever the engine says.
    tournselBonus[1] = 1;
    FEOBJ_sendMessage(list, 1011, 0, 1);
    fe.run(2);
    EXPECT_TRUE(hidden(FE_ID("TXT2")));
    tournselBonus[1] = tournselBonus[4] = 0;
    // Open: chosen, and a fixed tournament goes to the team choice.
    FEOBJ_sendMessage(list, 1011, 0, 5);
    fe.run(2);
    EXPECT_TRUE(hidden(FE_ID("TXT2")));
    FESCREEN_messageProc(screen, FESMSG_FORWARD, 0, 0);
    fe.run(4);
    EXPECT_EQ(gTournamentMode, 5);
    EXPECT_EQ(FEMODE_getActiveScreenID(), 7);
    EXPECT_EQ(FEDB_getNumberOfUserTeams(), 1);
}

// A fixed tournament from its kind to the hub: one user team, the team
// choice, the mode description, then the hub with the tournament's title.
TEST_F(Hubs, AFixedTournamentReachesTheHub) {
    fe.boot("tournament");
    fe.run(4);
    const std::vector<uint8_t> trm = TRMWRITER_demoTournament();
    std::FILE *out = std::fopen((FLOWDRIVER::dataRoot() + "/data/cmn/fe/world.trm").c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(trm.data(), 1, trm.size(), out);
    std::fclose(out);
    gTournamentMode = 3;
    fe.send(FEMODE_FORWARD);
    fe.run(4);
    ASSERT_EQ(FEMODE_getActiveScreenID(), 7);
    EXPECT_EQ(FEDB_getNumberOfUserTeams(), 1);
    FEDB_setSelectedTeam(0, USER);
    fe.send(FEMODE_FORWARD);
    fe.run(4);
    ASSERT_EQ(TOURN_getGameMode(), 22);
    ASSERT_EQ(FEMODE_getActiveScreenID(), 56);
    fe.send(10018);
    fe.run(4);
    closeDialogs();
    ASSERT_EQ(FEMODE_getActiveScreenID(), 22);
    TMMATCHINFO next{};
    TOURN_getNextMatchInfo(&next);
    EXPECT_TRUE(next.homeTeam == USER || next.awayTeam == USER);
    uint16_t date[64] = {};
    LANGUAGE_formatDate(date, next.day + 1, next.month + 1, next.year + 2002);
    EXPECT_EQ(text(FE_ID("GRUP")), plain(date) + " - " + string(8638));
}

}  // namespace
