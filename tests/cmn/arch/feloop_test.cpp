// Front-end loop: locale, configuration overrides of a skipped front end,
// and the frame loop's quit states.
#include "cmn/src/arch/feloop.h"
#include "cmn/src/fescrn/fetopmenu.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "cmn/src/arch/fevar.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/be/betime.h"
#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/fer.h"
#include "core/filesys.h"
#include "tests/cmn/arch/loopfixture.h"
#include "tests/cmn/dbfiles.h"
#include "tests/cmn/varsource.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"

namespace {

using Log = std::vector<std::string>;

uint32_t fakeCycles;
uint32_t readFakeCycles() { return fakeCycles; }

class FrontEnd : public LoopTest {
protected:
    void TearDown() override {
        BETIME_setCycleSource(nullptr);
        LoopTest::TearDown();
    }
};

TEST_F(FrontEnd, LocaleIsTheLowByteBelow27ElseTheDefault) {
    struct Row {
        bool present;
        int32_t value;
        int32_t locale;
    };
    const Row rows[] = {{false, 0, 21}, {true, 0, 0}, {true, 26, 26}, {true, 27, 21}, {true, -1, 21}, {true, 0x11A, 26}};
    for (const Row &r : rows) {
        VAR_purge();
        ASSERT_NE(VAR_initAt(100, varMem, sizeof varMem), nullptr);
        if (r.present) VAR_setInt("FOPTION_LOCALE_ID", r.value);
        EXPECT_EQ(fe_localeFromConfig(), r.locale) << "present " << r.present << " value " << r.value;
    }
}

TEST_F(FrontEnd, RandomPickFromAListAvoidsTheHeldValue) {
    struct Row {
        const char *list;
        int32_t held;  // -1: the key does not exist
        uint32_t cycles;
        int32_t chosen;  // -1: the key stays missing
    };
    const Row rows[] = {
        {"5, 7", -1, 0, 5},         // r = 0
        {"5, 7", -1, 32, 7},        // r = (32 >> 5) % 2 = 1
        {"5, 7", 5, 0, 7},          // the pick is held already: the next one
        {"5, 7", 7, 32, 5},         // ... wrapping to the first
        {"12", 12, 0, 12},          // one number is always taken
        {"", -1, 0, -1},            // no number: nothing set
        {"x", -1, 0, -1},
        {" 3 ,4,  5", -1, 64, 5},   // spaces and commas between numbers
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17", -1, 16u << 5, 1},  // only 16 are read
    };
    BETIME_setCycleSource(readFakeCycles);
    for (const Row &r : rows) {
        VAR_purge();
        ASSERT_NE(VAR_initAt(100, varMem, sizeof varMem), nullptr);
        VAR_setString("HOME_TEAMS", r.list);
        if (r.held >= 0) VAR_setInt("HOME_TEAM", r.held);
        fakeCycles = r.cycles;
        fe_selectRandomVAR("HOME_TEAMS", "HOME_TEAM");
        if (r.chosen < 0)
            EXPECT_FALSE(VAR_exists("HOME_TEAM")) << r.list;
        else
            EXPECT_EQ(VAR_getInt("HOME_TEAM"), r.chosen) << r.list << " held " << r.held;
    }
    VAR_setInt("AWAY_TEAM", 9);
    fe_selectRandomVAR("AWAY_TEAMS", "AWAY_TEAM");  // no list key
    EXPECT_EQ(VAR_getInt("AWAY_TEAM"), 9);
}

TEST_F(FrontEnd, SideLettersTakeControllersInPadOrder) {
    VAR_setString("SIDE_SELECT", "h-a");
    fe_setVARSideSelect();
    EXPECT_EQ(calls("INPUTSEL_selectController"),
              (Log{"INPUTSEL_selectController(0,0)", "INPUTSEL_selectController(1,4)"}));

    CALLLOG_clear();
    VAR_setString("SIDE_SELECT", "aahhxhaahha");  // nine letters: the ninth is not taken
    fe_setVARSideSelect();
    EXPECT_EQ(calls("INPUTSEL_selectController"),
              (Log{"INPUTSEL_selectController(1,0)", "INPUTSEL_selectController(1,4)",
                   "INPUTSEL_selectController(0,1)", "INPUTSEL_selectController(0,2)",
                   "INPUTSEL_selectController(0,3)", "INPUTSEL_selectController(1,5)",
                   "INPUTSEL_selectController(1,6)", "INPUTSEL_selectController(0,7)"}));
}

// The sides become the front end's selections and a friendly of the two;
// its match is set up by the competition (which these tests do not start,
// so the match's teams are not checked here).
TEST_F(FrontEnd, TeamsDefaultWithoutKeysAndBecomeTheSelections) {
    FEDB_clear();
    fe_setVARTeams();
    EXPECT_EQ(FEDB_getSelectedTeam(0), 1318);
    EXPECT_EQ(FEDB_getSelectedTeam(1), 1335);
    EXPECT_EQ(calls("FETM_"), (Log{"FETM_initMode(2,2,1318,1335)", "FETM_tournamentUpdate(0)", "FETM_gotoBackEnd"}));

    CALLLOG_clear();
    VAR_setInt("AWAY_TEAM", 70000);  // kept as a 16-bit id
    fe_setVARTeams();
    EXPECT_EQ(FEDB_getSelectedTeam(0), 1318);
    EXPECT_EQ(FEDB_getSelectedTeam(1), 4464);
    EXPECT_EQ(calls("FETM_initMode"), (Log{"FETM_initMode(2,2,1318,4464)"}));
}

TEST_F(FrontEnd, OptionKeysOverrideTheActiveOptions) {
    GAMEOPTIONS *active = OPTIONS_getCurrActiveOptions();
    OPTIONS_setInternalTieMode(active, 3);
    VAR_setInt("OPTIONS/DIFFICULTY", 0x102);  // taken as a signed byte: 2
    VAR_setInt("OPTIONS/CROWDFLARES", 0xFF);  // -1
    fe_setVAROptions();
    EXPECT_EQ(OPTIONS_getDifficultyLevel(active), 2);
    EXPECT_EQ(OPTIONS_getCrowdFlares(active), -1);
    EXPECT_EQ(OPTIONS_getInternalTieMode(active), 3);

    VAR_setInt("DEMO_MODE", 1);
    fe_setVAROptions();
    EXPECT_EQ(OPTIONS_getInternalTieMode(active), 0);
}

TEST_F(FrontEnd, DemoModeSkipsTheMenusUnlessSoakTesting) {
    // The start-up binds the database from the file system.
    KERNELENV_start();
    TESTRAM_init();
    ASSERT_EQ(FILESYS_init(8, 0, 16), 1);
    std::string root = DBFILES_install();
    ASSERT_FALSE(root.empty());
    VAR_setInt("DEMO_MODE", 1);
    FE_init();
    EXPECT_EQ(VAR_getInt("SKIP_FE"), 1);
    EXPECT_FALSE(VAR_exists("ATTRACT_DELAY_SEC"));

    VAR_setInt("SUPER_SOAK", 1);
    VAR_setInt("ATTRACT_USE_RANDOM_TEAMS", 0);
    FE_init();
    EXPECT_EQ(VAR_getInt("SKIP_FE"), 0);
    EXPECT_EQ(VAR_getInt("ATTRACT_DELAY_SEC"), 10);
    EXPECT_EQ(VAR_getInt("ATTRACT_USE_RANDOM_TEAMS"), 0);  // kept where it exists
    EXPECT_EQ(VAR_getInt("ATTRACT_USE_RANDOM_STADIUM"), 1);
    FE_purge();
    FILESYS_restore();
    DBFILES_remove(root);
}

// Numbers given to the text keys in "soccer.ini" or on the command line: a
// list of teams takes one number as a list of one, the other keys ignore it.
TEST_F(FrontEnd, NumbersInTextKeysAreAListOfOneOrIgnored) {
    BETIME_setCycleSource(readFakeCycles);
    fakeCycles = 32;
    for (VARSOURCE source : {VARSOURCE_INI, VARSOURCE_COMMANDLINE}) {
        VAR_purge();
        ASSERT_NE(VAR_initAt(100, varMem, sizeof varMem), nullptr);
        CALLLOG_clear();
        VAR_setInt("HOME_TEAM", 5);
        VARSOURCE_apply(source, "HOME_TEAMS=12");
        VARSOURCE_apply(source, "SIDE_SELECT=1");
        fe_selectRandomVAR("HOME_TEAMS", "HOME_TEAM");
        EXPECT_EQ(VAR_getInt("HOME_TEAM"), 12) << VARSOURCE_name(source);
        fe_setVARSideSelect();
        EXPECT_TRUE(calls("INPUTSEL_selectController").empty()) << VARSOURCE_name(source);
    }
    VARSOURCE_apply(VARSOURCE_COMMANDLINE, "SIDE_SELECT");  // a bare key is the number 1
    fe_setVARSideSelect();
    EXPECT_TRUE(calls("INPUTSEL_selectController").empty());
}

// A screen that goes on (10014) on its first tick.
int32_t forwardAtOnce(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    static int32_t pending;
    FESCREEN_defMessageProc(screen, message, p1, p2);
    if (message == FESMSG_MODESPECIFICS) pending = 1;
    if (message == FESMSG_TICK && pending) {
        pending = 0;
        FEMESSAGE_sendMessage(0, 10014, nullptr, 0);
    }
    return 1;
}

// A title that starts the attract match on its first tick, as the idle
// title does after its time-out.
int32_t attractAtOnce(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    static int32_t pending;
    FESCREEN_defMessageProc(screen, message, p1, p2);
    if (message == FESMSG_MODESPECIFICS) pending = 1;
    if (message == FESMSG_TICK && pending) {
        pending = 0;
        FESCREEN_TOPMENU_startAttract();
    }
    return 1;
}

// The menus as the front end's entry starts them: the engine, its screens
// and the intro mode (without the legal screen's loading of the match
// data).  Left alone, the title starts the attract match.
void enterMenus() {
    CALLLOG_setResult("FEMODE_introLegalScreen", 0);
    FEMODE_init();
    FEENGINE_init();
    FEENGINE_initScreens();
    // The loop's frames do not move the virtual clock: the legal screens'
    // delay would never end, so they go on at once.
    for (int32_t type : {2, 3, 4}) FESCREEN_registerScreenMsgProc(type, 0, forwardAtOnce);
    FESCREEN_registerScreenMsgProc(5, 0, attractAtOnce);
    FEMESSAGE_sendMessage(0, 10009, "introMode", 0);
}

// A screen that sends one mode message on its first tick.
template <int32_t MESSAGE> int32_t sends(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    static int32_t pending;
    FESCREEN_defMessageProc(screen, message, p1, p2);
    if (message == FESMSG_MODESPECIFICS) pending = 1;
    if (message == FESMSG_TICK && pending) {
        pending = 0;
        FEMESSAGE_sendMessage(0, MESSAGE, nullptr, 0);
    }
    return 1;
}

// The menus ending in the quit dialog: the title goes on, the main menu
// asks to quit and the dialog's first button confirms.
void enterMenusThatQuit() {
    enterMenus();
    FESCREEN_registerScreenMsgProc(5, 0, sends<10014>);
    FESCREEN_registerScreenMsgProc(6, 0, sends<10024>);
    FESCREEN_registerScreenMsgProc(44, 1, sends<10016>);
}

// The frame loop ends on the quit state the flows set: 2 (a match) after
// the attract match's set-up, 1 (no match) from the quit dialog.
struct QuitRow {
    int32_t skip;
    bool quit;        // the menus quit; else they idle into the attract match
    int32_t onEntry;  // quit state set before the loop starts
    int32_t result;
    bool framesRun;
};

TEST_F(FrontEnd, RunEndsOnTheQuitStateWithoutDrawingThatFrame) {
    // The engine's registries and screens are allocated from memory.
    KERNELENV_start();
    TESTRAM_init();
    const QuitRow rows[] = {
        {0, false, 0, 0, true},  // the attract match: the quit frame is not drawn; one more step
        {0, true, 0, 1, true},   // quit state 1: no match
        {1, false, 0, 0, false}, // menus skipped: nothing runs
        {0, false, 1, 1, false}, // already set on entry: no frame, and no step after it
    };
    for (const QuitRow &r : rows) {
        CALLLOG_clear();
        VAR_setInt("SKIP_FE", r.skip);
        if (r.quit) enterMenusThatQuit();
        else enterMenus();
        if (r.onEntry) FEENGINE_setQuitState(r.onEntry);
        EXPECT_EQ(FE_run(), r.result) << "quit " << r.quit;
        const int32_t processes = CALLLOG_countOf("FEENGINE_process"), draws = CALLLOG_countOf("FEENGINE_draw(0)");
        if (r.framesRun) {
            EXPECT_GT(draws, 0) << "quit " << r.quit;
            EXPECT_EQ(processes, draws + 2) << "quit " << r.quit;
        } else {
            EXPECT_EQ(processes, 0);
            EXPECT_EQ(draws, 0);
        }
    }
}

// The front end's first entry, once per process: each row runs in a child.
TEST_F(FrontEnd, FirstEntryGoesToANamedScreenAndStillStartsTheIntroMode) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Row {
        VARSOURCE source;
        const char *assignment;
        Log screens;
    };
    const Row rows[] = {
        {VARSOURCE_INI, "FE_SCREEN=options", {"FEENGINE_gotoScreen(options,0)"}},
        {VARSOURCE_INI, "FE_SCREEN=5", {}},  // a number names no screen
        {VARSOURCE_COMMANDLINE, "FE_SCREEN=5", {}},
    };
    for (const Row &r : rows) {
        EXPECT_EXIT(
            {
                VARSOURCE_apply(r.source, r.assignment);
                VARSOURCE_apply(r.source, "DEMO_MODE=0");
                FE_enter();
                const bool ok = calls("FEENGINE_gotoScreen") == r.screens &&
                                calls("FEMESSAGE_sendMessage") == Log{"FEMESSAGE_sendMessage(0,10009,introMode,0)"};
                std::fprintf(stderr, ok ? "ENTRY OK\n" : "ENTRY BAD\n");
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "ENTRY OK")
            << VARSOURCE_name(r.source) << " " << r.assignment;
    }
}

// Entries after the first come back from a match: after the cup's set-up
// its result goes to the competition, with whether the user quit it.
TEST_F(FrontEnd, LaterEntriesHandTheMatchResultToTheCompetition) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            VAR_setInt("DEMO_MODE", 0);
            FE_enter();
            const bool first = calls("FETM_") == Log{"FETM_initCup"};
            CALLLOG_clear();
            be.exit = BEEXIT_QUIT;
            FE_enter();
            const bool later = calls("FETM_") == (Log{"FETM_initCup", "FETM_restoreMode(1)"}) &&
                               calls("FEMESSAGE_sendMessage").empty();
            std::fprintf(stderr, first && later ? "ENTRY OK\n" : "ENTRY BAD\n");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "ENTRY OK");
}

}  // namespace
