// The game modes' flows over the real front end, driven frame by frame:
// the title sequence, the main menu's choices and questions, the options
// hub, the load routes, the single match's road to the kick-off and the
// returns between modes.
#include "cmn/src/fescrn/femodes.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/feio.h"
#include "cmn/src/fescrn/feio.h"
#include "cmn/src/fescrn/foption.h"
#include "cmn/src/lang/dblang.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "platform/mc/mc.h"
#include "ps2/src/fe/ps2memcard.h"
#include "tests/cmn/arch/loopfixture.h"
#include "tests/cmn/db/dbstate.h"
#include "tests/support/fe/flowdriver.h"

namespace {

using Shown = std::vector<FLOWSHOWN>;
using Log = std::vector<std::string>;

class Flows : public LoopTest {
protected:
    FLOWDRIVER fe;
    void TearDown() override {
        fe.shutdown();
        LoopTest::TearDown();
    }
    GAMEOPTIONS *options() { return OPTIONS_getCurrActiveOptions(); }
    // The screens shown since the mark.
    Shown since(size_t mark) const { return Shown(fe.shown.begin() + static_cast<long>(mark), fe.shown.end()); }
    std::string mode() const { return FEMODE_getCurrentMode() ? FEMODE_getCurrentMode()->name : ""; }
};

TEST_F(Flows, TheTitleSequenceShowsTheLegalScreenOfTheTextLanguage) {
    const struct {
        int8_t language;
        int32_t legalType;
        const char *legal;
    } rows[] = {{0, 3, "legalstd"}, {2, 4, "legallnf"}, {1, 3, "legalstd"}};
    for (const auto &r : rows) {
        fe.boot();
        FLOWDRIVER::answer(1, {{FEMODE_FORWARD}});  // the card check passes
        FLOWDRIVER::answer(5, {{FEMODE_FORWARD}});
        options()->TextLanguage = r.language;
        fe.run(40);
        const Shown expected = {{"introMode", 1, "bootup"},  {"introMode", 128, "fevideo"},
                                {"introMode", 2, "legalscr"}, {"introMode", r.legalType, r.legal},
                                {"introMode", 128, "fevideo"}, {"introMode", 5, "title"},
                                {"topMenu", 6, "topmenu"}};
        EXPECT_EQ(fe.shown, expected) << "language " << int(r.language);
        EXPECT_EQ(fe.calls("FEVIDEO_prepareVideo"), (Log{"FEVIDEO_prepareVideo(0)", "FEVIDEO_prepareVideo(1)"}));
        fe.shutdown();
        fe = FLOWDRIVER();
    }
    fe.boot();
}

// A title left alone starts the attract match after its time-out, through
// the loading screen: internal mode 1 with the configured attract teams,
// and quit state 2.
TEST_F(Flows, AnIdleTitleStartsTheAttractMatch) {
    VAR_setInt("ATTRACT_HOME_TEAMID", 1318);
    VAR_setInt("ATTRACT_AWAY_TEAMID", 1335);
    fe.boot();
    FLOWDRIVER::answer(1, {{FEMODE_FORWARD}});
    fe.run(4000);
    EXPECT_EQ(FEENGINE_getQuitState(), 2);
    const Shown road = {{"introMode", 1, "bootup"},   {"introMode", 128, "fevideo"}, {"introMode", 2, "legalscr"},
                        {"introMode", 3, "legalstd"}, {"introMode", 128, "fevideo"}, {"introMode", 5, "title"},
                        {"introMode", 26, "touload"}};
    EXPECT_EQ(fe.shown, road);
    Log competition;
    for (const std::string &c : fe.calls("FETM_"))
        if (c != "FETM_initCup") competition.push_back(c);
    EXPECT_EQ(competition, (Log{"FETM_initMode(1,2,1318,1335)", "FETM_tournamentUpdate(0)", "FETM_gotoBackEnd"}));
    EXPECT_EQ(OPTIONS_getInternalGameMode(options()), FEGAMEMODE_ATTRACT);
    EXPECT_EQ(FEDB_getSelectedTeam(0), 1318);
    EXPECT_EQ(FEDB_getSelectedTeam(1), 1335);
}

// The main menu's games, asked game style and difficulty while no settings
// are known; the answers lead on to the chosen game.
TEST_F(Flows, MainMenuChoicesAskTheQuestionsOnceThenGoToTheGame) {
    struct Row {
        int32_t choice;
        int32_t gameMode, internalMode, userTeams;
        const char *mode;  // the mode switched to, or "topMenu" with screen 55
    };
    const Row rows[] = {
        {10016, 1, 37, 2, "friendly"}, {10017, 0, 2, 2, "friendly"},   {10018, 3, 10, -1, "topMenu"},
        {10019, 4, 14, 1, "tournament"}, {10020, 2, 38, -1, "topMenu"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.choice);
        fe.boot("topMenu");
        optionsSet = 0;
        FEDB_setNumberOfUserTeams(7);
        fe.run(3);
        ASSERT_EQ(FEMODE_getActiveScreenID(), 6);
        fe.send(r.choice);
        fe.run(2);
        EXPECT_EQ(FEMODE_getActiveScreenID(), 51) << "game style first";
        fe.send(FEMODE_BACK);
        fe.run(2);
        EXPECT_EQ(FEMODE_getActiveScreenID(), 6) << "back on game style: the main menu";
        fe.send(r.choice);
        fe.run(2);
        fe.send(10016);  // game style 2
        fe.run(2);
        EXPECT_EQ(FEMODE_getActiveScreenID(), 52);
        EXPECT_EQ(OPTIONS_getGameStyle(options()), 2);
        fe.send(FEMODE_BACK);
        fe.run(2);
        EXPECT_EQ(FEMODE_getActiveScreenID(), 51) << "back on difficulty: game style";
        fe.send(10017);  // game style 1
        fe.run(2);
        EXPECT_EQ(OPTIONS_getGameStyle(options()), 1);
        fe.send(10021);  // difficulty 2
        fe.run(3);
        EXPECT_EQ(optionsSet, 1);
        EXPECT_EQ(options()->DifficultyLevel, 2);
        EXPECT_EQ(fe.calls("FOPTION_forceSaveActivate").size(), 1u);
        EXPECT_EQ(gameMode, r.gameMode);
        EXPECT_EQ(OPTIONS_getInternalGameMode(options()), r.internalMode);
        // The main menu's set-up makes one user team; these modes leave it.
        EXPECT_EQ(FEDB_getNumberOfUserTeams(), r.userTeams < 0 ? 1 : r.userTeams);
        EXPECT_EQ(mode(), r.mode);
        if (std::string(r.mode) == "topMenu") {
            EXPECT_EQ(FEMODE_getActiveScreenID(), 55) << "the number of players";
            // Asked once: the same choice now goes straight on.
            fe.send(FEMODE_BACK);
            fe.run(2);
            fe.send(r.choice);
            fe.run(2);
            EXPECT_EQ(FEMODE_getActiveScreenID(), 55);
        }
        fe.shutdown();
        fe = FLOWDRIVER();
    }
    fe.boot();
}

// Settings on the card count as the questions answered.
TEST_F(Flows, SettingsOnTheCardSkipTheQuestions) {
    // The main menu's first showing of the run looks on the card for
    // settings to load: that passes here, before the card has any.
    fe.boot("topMenu");
    fe.run(3);
    ASSERT_EQ(LOADSAVEFSM_getStateMachine(1)->current, AL_IDLE) << "the autoload is over";
    fe.shutdown();
    fe = FLOWDRIVER();
    fe.boot("topMenu");
    std::string cards = testing::TempDir() + "femodes_cards_XXXXXX";
    ASSERT_NE(mkdtemp(cards.data()), nullptr);
    const std::string icons = FLOWDRIVER::dataRoot() + "/data/memicon";
    mkdir(icons.c_str(), 0777);
    for (const auto &f : {std::pair<const char *, size_t>{"icon.sys", SYSMEMCARD_ICONSYSSIZE}, {"list.ico", 64}}) {
        std::FILE *out = std::fopen((icons + "/" + f.first).c_str(), "wb");
        ASSERT_NE(out, nullptr);
        const std::vector<uint8_t> bytes(f.second, 0x5A);
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
    MC_reset();
    MC_setroot(cards.c_str());
    VAR_setString("MEMCARD_NAME", "FLOWTEST");
    SYSMEMCARD_resetState();
    SYSMEMCARD_open();   // under this save name
    SYSMEMCARD_leave();
    SYSMEMCARD_enter();  // with the icons now in place
    ASSERT_EQ(FEIO_createSaveFile(0, nullptr), 1);
    ASSERT_EQ(FEIO_saveSettings(0, nullptr), 1);
    optionsSet = 0;
    fe.run(3);
    EXPECT_EQ(optionsSet, 1);
    fe.send(10017);
    fe.run(3);
    EXPECT_EQ(mode(), "friendly");
    MC_reset();
    MC_setroot(nullptr);
    (void)!std::system(("rm -rf '" + cards + "' '" + icons + "'").c_str());
}

// The number of players answered leads by the chosen game.
TEST_F(Flows, TheNumberOfPlayersLeadsToTheCompetition) {
    const struct {
        int32_t choice;
        const char *mode;
    } rows[] = {{10018, "season"}, {10020, "trov"}};
    for (const auto &r : rows) {
        fe.boot("topMenu");
        optionsSet = 1;
        fe.run(3);
        fe.send(r.choice);
        fe.run(2);
        ASSERT_EQ(FEMODE_getActiveScreenID(), 55);
        fe.send(FEMODE_FORWARD);
        fe.run(3);
        EXPECT_EQ(mode(), r.mode);
        fe.shutdown();
        fe = FLOWDRIVER();
    }
    fe.boot();
}

TEST_F(Flows, TheOptionsHubRoutes) {
    struct Row {
        int32_t message;
        int32_t screen;     // screen shown after it (0: see mode)
        const char *mode;
        const char *call;   // a call the route makes, or ""
    };
    const Row rows[] = {
        {FEMODE_BACK, 6, "topMenu", ""},  // takes the database snapshot: below
        {10016, 12, "topMenu", ""},
        {10017, 54, "topMenu", ""},
        {10018, 41, "topMenu", ""},  // the card conversation's first message
        {10019, 41, "topMenu", ""},
        {10022, 17, "multiplayer", ""},
        {10023, 44, "topMenu", ""},
        {10014, 13, "topMenu", ""},  // not listed: nothing changes
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.message);
        fe.boot("topMenu");
        fe.run(3);
        fe.send(10022);
        fe.run(2);
        ASSERT_EQ(FEMODE_getActiveScreenID(), 13);
        fe.allLog.clear();
        fe.send(r.message);
        fe.run(3);
        EXPECT_EQ(FEMODE_getActiveScreenID(), r.screen);
        EXPECT_EQ(mode(), r.mode);
        if (r.call[0]) { EXPECT_EQ(fe.calls(r.call).size(), 1u); }
        if (r.message == 10018 || r.message == 10019) {
            // Loading settings (8) or team-management data (9) asks the
            // load/save machine, which ends idle once answered.
            EXPECT_EQ(FESVLD_getLoadSaveMode(), r.message == 10018 ? 8 : 9);
            EXPECT_NE(LOADSAVEFSM_getState(), LS_IDLE);
            fe.send(10018);
            fe.run(3);
            EXPECT_EQ(LOADSAVEFSM_getState(), LS_IDLE);
            EXPECT_EQ(FEMODE_getActiveScreenID(), 13);
        }
        fe.shutdown();
        fe = FLOWDRIVER();
    }
    // Back from the hub snapshots the database as it is then.
    {
        fe.boot("topMenu");
        DBLANG_resetDatabase();
        fe.run(3);
        fe.send(10022);
        fe.run(2);
        ASSERT_TRUE(DBTEST_addUserChanges(1000, 1000, 10000));
        const std::vector<DBTESTDUMP> changed = DBTEST_dump();
        fe.send(FEMODE_BACK);
        fe.run(3);
        DBLANG_resetDatabase();
        FEIO_restoreSettingsVZDB();
        const std::vector<DBTESTDUMP> restored = DBTEST_dump();
        ASSERT_EQ(restored.size(), changed.size());
        for (size_t i = 0; i < restored.size(); i++) EXPECT_EQ(restored[i].bytes, changed[i].bytes);
        DBLANG_resetDatabase();
        fe.shutdown();
        fe = FLOWDRIVER();
    }
    // A busy load/save machine is not sent the event.
    fe.boot("topMenu");
    fe.run(3);
    fe.send(10022);
    fe.run(2);
    FSMTABLE *machine = LOADSAVEFSM_getStateMachine(0);
    ASSERT_NE(machine, nullptr);
    FSM_setInitialState(machine, LS_INTERRUPTION);
    fe.send(10018);
    fe.run(2);
    EXPECT_EQ(LOADSAVEFSM_getState(), LS_INTERRUPTION);
    EXPECT_EQ(FEMODE_getActiveScreenID(), 13);
    FSM_setInitialState(machine, LS_IDLE);
    FESVLD_setLoadSaveMode(0);
}

// A loaded game goes to its mode by the high-level mode of the competition.
TEST_F(Flows, ALoadedGameSwitchesByItsHighLevelMode) {
    const struct {
        int32_t level;
        const char *mode;
    } rows[] = {{3, "season"}, {2, "tournament"}, {5, "tournament"}, {4, "trov"}, {1, "topMenu"}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.level);
        int32_t gm = 0;
        while (gm < 64 && TOURN_highLevelModeOf(gm) != r.level) ++gm;
        ASSERT_LT(gm, 64);
        fe.boot("topMenu");
        FLOWDRIVER::answer(16, {});  // the load/save screen without its card checks
        fe.run(3);
        fe.send(10021);
        fe.run(2);
        ASSERT_EQ(FEMODE_getActiveScreenID(), 16);
        gSeason.gameMode = static_cast<uint8_t>(gm);
        fe.send(10029);
        fe.run(3);
        EXPECT_EQ(mode(), r.mode);
        if (r.level == 1) { EXPECT_EQ(FEMODE_getActiveScreenID(), 16) << "nothing happens"; }
        gSeason.gameMode = 0;
        fe.shutdown();
        fe = FLOWDRIVER();
    }
    fe.boot();
}

// The single match: team, kits, stadium, sides, loading; then the match.
TEST_F(Flows, TheFriendlyRoadEndsInTheMatchWithThePauseMenuAbove) {
    fe.boot("friendly");
    for (int32_t type : {7, 9, 10, 8, 26}) FLOWDRIVER::answer(type, {{FEMODE_FORWARD}});
    fe.run(40);
    const Shown expected = {{"friendly", 7, "fteam"},
                            {"friendly", 9, "kitsel"},
                            {"friendly", 10, "stadsel"},
                            {"friendly", 8, "fcontr"},
                            {"friendly", 26, "load"}};
    EXPECT_EQ(fe.shown, expected);
    EXPECT_EQ(FEENGINE_getQuitState(), 2);
    EXPECT_EQ(mode(), "pauseMenu");
    EXPECT_EQ(FEMODE_getDepth(), 2) << "entered above the single match";
    const Log competition = fe.calls("FETM_");
    ASSERT_GE(competition.size(), 2u);
    EXPECT_EQ(competition[0].rfind("FETM_initMode(2,2,", 0), 0u) << competition[0];
    EXPECT_EQ(fe.calls("INPUTSEL_removeAllPad").size(), 1u) << "the default sides set once";
}

TEST_F(Flows, BackOnTheFriendlyScreensGoesTheWayItCame) {
    fe.boot("friendly");
    FLOWDRIVER::answer(7, {{FEMODE_FORWARD}, {FEMODE_BACK}});
    FLOWDRIVER::answer(9, {{FEMODE_FORWARD}, {FEMODE_BACK}});
    FLOWDRIVER::answer(10, {{FEMODE_BACK}});
    fe.run(30);
    const Shown expected = {{"friendly", 7, "fteam"},  {"friendly", 9, "kitsel"}, {"friendly", 10, "stadsel"},
                            {"friendly", 9, "kitsel"}, {"friendly", 7, "fteam"},  {"topMenu", 6, "topmenu"}};
    EXPECT_EQ(fe.shown, expected);
}

// Coming back into the main menu: from team management to the options hub
// with the snapshot kept; from any other mode the snapshot is restored.
TEST_F(Flows, ReturnsIntoTheMainMenu) {
    const struct {
        const char *above;
        int32_t screen;
        size_t restores;
    } rows[] = {{"teamManagement", 13, 0}, {"trov", 6, 1}};
    for (const auto &r : rows) {
        fe.boot("topMenu");
        DBLANG_resetDatabase();
        const std::vector<DBTESTDUMP> base = DBTEST_dump();
        // The main menu's first entry snapshots the database; the mode above
        // then starts from the database as shipped.
        ASSERT_TRUE(DBTEST_addUserChanges(1000, 1000, 10000));
        const std::vector<DBTESTDUMP> changed = DBTEST_dump();
        fe.run(3);
        fe.send(FEMODE_PUSH, r.above);
        fe.run(2);
        EXPECT_EQ(mode(), r.above);
        DBLANG_resetDatabase();
        fe.send(FEMODE_POP);
        fe.run(3);
        EXPECT_EQ(mode(), "topMenu");
        EXPECT_EQ(FEMODE_getActiveScreenID(), r.screen) << r.above;
        const std::vector<DBTESTDUMP> after = DBTEST_dump();
        const std::vector<DBTESTDUMP> &want = r.restores ? changed : base;
        ASSERT_EQ(after.size(), want.size());
        for (size_t i = 0; i < after.size(); i++) EXPECT_EQ(after[i].bytes, want[i].bytes) << r.above;
        DBLANG_resetDatabase();
        fe.shutdown();
        fe = FLOWDRIVER();
    }
    fe.boot();
}

// The maker-information menu's movie comes back to the menu.
TEST_F(Flows, AMovieFromTheMakerMenuReturnsToIt) {
    fe.boot("topMenu");
    FLOWDRIVER::answer(127, {{10016}});
    fe.run(3);
    fe.send(10023);
    fe.run(10);
    const Shown expected = {{"topMenu", 6, "topmenu"},
                            {"topMenu", 127, "insidezv"},
                            {"topMenu", 128, "fevideo"},
                            {"topMenu", 127, "insidezv"}};
    EXPECT_EQ(fe.shown, expected);
    EXPECT_EQ(fe.calls("FEVIDEO_prepareVideo"), (Log{"FEVIDEO_prepareVideo(2)"}));
}

// Quit from the main menu: the loop ends on quit state 1, no match.
TEST_F(Flows, QuitFromTheMainMenuEndsTheProgram) {
    fe.boot("topMenu");
    FLOWDRIVER::answer(6, {{10024}});
    FLOWDRIVER::answer(44, {{10017}, {10016}});
    fe.run(6);
    EXPECT_EQ(FEMODE_getActiveScreenID(), 6) << "the second button closes the question";
    fe.send(10024);
    EXPECT_EQ(FE_run(), 1);
    EXPECT_EQ(FEENGINE_getQuitState(), 1);
}

// The multiplayer screens have no procedures: back is the way out.
TEST_F(Flows, MultiplayerBackGoesToTheMainMenu) {
    fe.boot("multiplayer");
    fe.run(3);
    EXPECT_EQ(FEMODE_getActiveScreenID(), 17);
    EXPECT_EQ(OPTIONS_getInternalGameMode(options()), FEGAMEMODE_MULTIPLAYER);
    fe.send(FEMODE_FORWARD);
    fe.run(2);
    EXPECT_EQ(mode(), "multiplayer") << "forward leads nowhere";
    fe.send(FEMODE_BACK);
    EXPECT_EQ(mode(), "multiplayer") << "the switch waits for the next tick";
    fe.run(1);
    EXPECT_EQ(mode(), "topMenu");
}

}  // namespace

namespace {

// Tables: the first row of a type wins, and rows past a type-0 row are not
// searched.
const FEMODESCREEN twoOfAType[] = {{40, "common", "message1"}, {40, "common", "message7"}, {0, "", ""},
                                   {41, "common", "message2"}};
int32_t quietFlow(FEMODEREC *, int32_t, int32_t, uint32_t, uint32_t) { return 0; }

TEST_F(Flows, TheFirstRowOfATypeIsShownAndTheTableEndsAtTypeZero) {
    fe.boot();
    FEMODE_registerMode(twoOfAType, "twoOfAType", quietFlow);
    fe.send(FEMODE_SWITCH, "twoOfAType");
    fe.run(1);
    fe.send(FEMODE_SCREEN, nullptr, 40);
    fe.run(1);
    EXPECT_STREQ(FEMODE_getActiveScreenName(), "message1");
    fe.send(FEMODE_SCREEN, nullptr, 41);
    fe.run(1);
    EXPECT_STREQ(FEMODE_getActiveScreenName(), "message1") << "a row past the end is not a row";
}

// The tables as stored: sizes and a few rows whose order matters.
TEST_F(Flows, TheScreenTablesKeepTheirRows) {
    const struct {
        const FEMODESCREEN *table;
        int32_t rows;
        int32_t index, type;
        const char *directory, *layout;
    } rows[] = {
        {introMode, 9, 5, 128, "video", "fevideo"},          {topMenuSelect, 24, 20, 128, "common", "fevideo"},
        {friendlySelect, 6, 5, 26, "common", "load"},         {multiPlayerSelect, 35, 12, 27, "debugger", "debugger"},
        {multiPlayerSelect, 35, 34, 78, "common", "message1"}, {seasonSelect, 30, 29, 125, "common", "message1"},
        {tournamentSelect, 37, 0, 28, "tourn", "tousel"},     {zoqSelect, 31, 19, 29, "tourn", "trovanal"},
        {teamManagementMode, 17, 16, 43, "common", "bkmsg1"}, {teamManagementInGameMode, 8, 0, 110, "none", "pmsubs"},
        {pauseMenu, 23, 5, 53, "common", "pmpctm"},
    };
    for (const auto &r : rows) {
        int32_t n = 0;
        while (r.table[n].type != 0) ++n;
        EXPECT_EQ(n, r.rows) << r.layout;
        EXPECT_EQ(r.table[n].layout[0], 0);
        EXPECT_EQ(r.table[r.index].type, r.type) << r.layout;
        EXPECT_STREQ(r.table[r.index].directory, r.directory);
        EXPECT_STREQ(r.table[r.index].layout, r.layout);
    }
}

TEST_F(Flows, MessageCodesShiftOnlyInGameModeSeven) {
    const struct {
        int32_t mode, code, result;
    } rows[] = {{7, 5, 6}, {7, 0x18000, -32767}, {2, 5, 5}, {2, 0x18000, -32768}};
    fe.boot();
    for (const auto &r : rows) {
        OPTIONS_setInternalGameMode(options(), r.mode);
        EXPECT_EQ(interpretMessageCode(r.code), r.result) << r.mode << " " << r.code;
    }
    FEMODE_activateGameStyleDialog(1);
    EXPECT_EQ(optionsSet, 0);
    FEMODE_activateGameStyleDialog(0);
    EXPECT_EQ(optionsSet, 1);
}

}  // namespace

namespace {

// The main menu's other screens and dialogs: what each answer leads to.
TEST_F(Flows, TheMainMenusScreensAndDialogsAnswer) {
    struct Row {
        int32_t under, screen, message;
        const char *script;  // "force": a settings save is due, or ""
        int32_t after;       // the screen shown afterwards
        const char *call;    // a call the answer makes, or ""
    };
    const Row rows[] = {
        {6, 44, 10017, "", 6, ""},
        {6, 44, FEMODE_BACK, "", 6, ""},
        {13, 54, FEMODE_BACK, "", 13, ""},
        {6, 55, FEMODE_BACK, "", 6, ""},
        {6, 124, 10016, "", 6, ""},
        {6, 125, 10017, "", 6, ""},
        {6, 43, 10028, "", 13, ""},
        {6, 41, 10016, "", 6, ""},
        {6, 42, 10018, "", 6, ""},
        {6, 12, FEMODE_BACK, "", 13, ""},
        {6, 12, FEMODE_BACK, "force", 43, ""},  // the settings save's question
        {6, 12, 10028, "", 13, ""},
        {6, 16, FEMODE_BACK, "", 6, ""},
        {6, 127, FEMODE_BACK, "", 6, ""},
        {6, 127, 10017, "", 129, ""},
        {6, 127, 10018, "", 49, ""},
        {6, 129, FEMODE_BACK, "", 127, ""},
        {6, 49, FEMODE_FORWARD, "", 127, ""},
        {6, 6, FEMODE_FORWARD, "", 6, ""},  // not listed: nothing changes
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.screen) + " " + std::to_string(r.message));
        fe.boot("topMenu");
        fe.run(3);
        if (r.under != 6) {
            fe.send(FEMODE_SCREEN, nullptr, r.under);
            fe.run(2);
        }
        if (r.screen != 6) {
            fe.send(FEMODE_SCREEN, nullptr, r.screen);
            fe.run(2);
        }
        ASSERT_EQ(FEMODE_getActiveScreenID(), r.screen);
        gCrashDialogUp = 1;
        // Each row starts with the options as saved.
        int32_t saved = 1;
        FOPTION_cbPostSaveSetting(&saved, 0);
        if (r.script[0]) FOPTION_forceSaveActivate();
        fe.allLog.clear();
        fe.send(r.message);
        fe.run(3);
        EXPECT_EQ(FEMODE_getActiveScreenID(), r.after);
        EXPECT_EQ(mode(), "topMenu");
        if (r.call[0]) { EXPECT_EQ(fe.calls(r.call).size(), 1u) << r.call; }
        if (r.screen == 124) { EXPECT_EQ(gCrashDialogUp, 0); }
        if (r.after == 43) {
            EXPECT_EQ(LOADSAVEFSM_getState(), LS_SAVESETTINGS);
            fe.send(10017);  // declined: the conversation ends
            fe.run(3);
            EXPECT_EQ(LOADSAVEFSM_getState(), LS_IDLE);
        }
        fe.shutdown();
        fe = FLOWDRIVER();
    }
    // A load/save dialog's answer reaches the machine when it asked for it.
    fe.boot("topMenu");
    fe.run(3);
    LOADSAVEFSM_sendEvent(LS_NODEVICE);
    fe.run(2);
    ASSERT_EQ(FEMODE_getActiveScreenID(), 41);
    EXPECT_EQ(LOADSAVEFSM_getTask(), LSTASK_MACHINE);
    fe.send(10018);
    fe.run(3);
    EXPECT_EQ(LOADSAVEFSM_getState(), LS_IDLE);
    EXPECT_EQ(FEMODE_getActiveScreenID(), 6);
    fe.shutdown();
    fe = FLOWDRIVER();
    fe.boot();
}

}  // namespace

namespace {

// A pad's confirm on the quit question: its first highlight is the second
// button ("no"), which closes the question.
TEST_F(Flows, ThePadAnswersTheQuitQuestion) {
    fe.boot("topMenu");
    fe.run(3);
    fe.send(10024);
    fe.run(3);
    ASSERT_EQ(FEMODE_getActiveScreenID(), 44);
    const FEOBJECT *h = FESCREEN_getHilitedObject();
    EXPECT_EQ(h ? h->id : 0u, FE_ID("BTN2"));
    fe.press(PADSTATE_CROSS);
    EXPECT_EQ(FEMODE_getActiveScreenID(), 6) << "the second button closes it";
    EXPECT_EQ(FEENGINE_getQuitState(), 0);
}

}  // namespace
