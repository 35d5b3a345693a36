// The whole program skeleton over the stand-ins: boot to "Ending Demo" with a
// match of two halves, and the menus ending without a match.  The end leaves
// the process, so each run is a child process; a print device that sees
// "Ending Demo" checks the call log there and reports on the error stream.
#include "cmn/src/arch/mainloop.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "cmn/src/ai/api/aicmd.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/db/vzdbmatch.h"
#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "core/filesys.h"
#include "core/print.h"
#include "platform/host/host.h"
#include "platform/gs/gs.h"
#include "tests/cmn/arch/loopfixture.h"
#include "tests/cmn/db/dbstate.h"
#include "tests/cmn/dbfiles.h"
#include "tests/support/animfiles.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"
#include "tools/lib/demodb.h"
#include "tools/lib/formwriter.h"
#include "tools/lib/trmwriter.h"

namespace {

using Log = std::vector<std::string>;

bool inOrder(const Log &log, const Log &want, std::string &missing) {
    auto at = log.begin();
    for (const std::string &w : want) {
        at = std::find(at, log.end(), w);
        if (at == log.end()) {
            missing = w;
            return false;
        }
        ++at;
    }
    return true;
}

// A whole match outgrows the call log: the run keeps every entry as it is
// recorded, and hands it on to a watcher.
Log fullLog;
CALLLOGECHOFN watcher;
void keepEntry(const char *text) {
    fullLog.emplace_back(text);
    if (watcher) watcher(text);
}
const Log &callLog() { return fullLog; }

// The child's database folder, removed when it exits.
std::string childRoot;

// What the run at its end must have done.
Log expected;
bool expectMatchTeams;  // the demo's two teams were set for the match
int32_t expectedHalves;
bool sawEnd;
// A command the stream could not store (no buffer, or no room).
bool commandDropped;

void checkAtEnd(int32_t, const char *text) {
    if (std::strstr(text, "AICMD: ")) commandDropped = true;
    if (sawEnd || !std::strstr(text, "Ending Demo\n")) return;
    sawEnd = true;
    std::string missing;
    const Log &log = callLog();
    if (!inOrder(log, expected, missing)) {
        std::fprintf(stderr, "RUN BAD: missing or out of order: %s\n", missing.c_str());
        return;
    }
    if (VZDB_isMatchMode()) {
        std::fprintf(stderr, "RUN BAD: the database stayed in match mode\n");
        return;
    }
    const auto halves = std::count(log.begin(), log.end(), std::string("GAME_initHalf"));
    if (halves != expectedHalves) {
        std::fprintf(stderr, "RUN BAD: %d halves\n", static_cast<int>(halves));
        return;
    }
    uint16_t home = 0, away = 0;
    VZDB_getIngameTeams(&home, &away);
    if (expectMatchTeams && (home != 1318 || away != 1335)) {
        std::fprintf(stderr, "RUN BAD: match teams %u, %u\n", home, away);
        return;
    }
    // The command stream held its buffer for the whole run and gave it back
    // at the end.
    if (commandDropped || gFrameBuf) {
        std::fprintf(stderr, "RUN BAD: %s\n", commandDropped ? "a command was dropped" : "command buffer kept");
        return;
    }
    // The in-game copy was never filled (menus skipped): the front end's
    // options must have survived the way back.
    const uint8_t *options = reinterpret_cast<const uint8_t *>(&gOptions);
    if (options[4] == 0 && options[5] == 0 && options[8] == 0) {
        std::fprintf(stderr, "RUN BAD: options wiped\n");
        return;
    }
    std::fprintf(stderr, "RUN OK\n");
}

class MainLoop : public LoopTest {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        LoopTest::SetUp();
    }
    // The child's set-up: kernel, memory, file system, a print device that
    // checks the log at the end, and the pacing of the virtual clock.
    void boot(const DBWDATABASE &db = DBWRITER_generate(1, 1, 1)) {
        KERNELENV_start();
        TESTRAM_init();
        FILESYS_init(8, 0, 16);
        // The data root holds the database files, the match's ini archive,
        // without which the legal-screen loading stops the program, and the
        // motion image and sequence table the match system starts on.
        childRoot = DBFILES_install(db);
        std::atexit([] { DBFILES_remove(childRoot); });
        ANIMFILES_write(childRoot);
        mkdir((childRoot + "/data/bedata").c_str(), 0777);
        if (FILE *f = std::fopen((childRoot + "/data/bedata/inis.big").c_str(), "wb")) std::fclose(f);
        // The formations the line-ups are read with.
        mkdir((childRoot + "/data/cmn/be").c_str(), 0777);
        FORMWRITER_save((childRoot + "/data/cmn/be/formdata.kpr").c_str(), FORMWRITER_demo());
        // The friendly's competition script, which sets the match up.
        const std::vector<uint8_t> friendly = TRMWRITER_friendly();
        if (FILE *f = std::fopen((childRoot + "/data/cmn/fe/friendly.trm").c_str(), "wb")) {
            std::fwrite(friendly.data(), 1, friendly.size(), f);
            std::fclose(f);
        }
        GS_setPaced(1);
        VAR_setInt("GAME_SPEED", 60);
        VAR_setInt("FIELD_WIDTH", 3552);
        VAR_setInt("FIELD_LENGTH", 5520);
        VAR_setInt("AUDIO", 1);
        // The shortest halves, ended as soon as their time is up.
        VAR_setInt("OPTIONS/HALF_MINUTES", 2);
        VAR_setInt("NO_EXTRA_TIME", 1);
        CALLLOG_setEcho(keepEntry);
        PRINT_setdevicename(4, "check", checkAtEnd);
        PRINT_setdevicestate(4, 1);
    }
};

TEST_F(MainLoop, DemoBootsPlaysTwoHalvesAndEnds) {
    expected = {"SGR_beginFrame(1)", "CAM_init", "RM_config", "CONTEXTMGR_init", "FER_setIngameMode(0)",
                "FER_purgeFonts", "FEDEBUG_setDefaultFEOptions",
                "FETM_initMode(2,2,1318,1335)", "FETM_tournamentUpdate(0)", "FETM_gotoBackEnd",
                "RM_initTitleSafe", "FER_setIngameMode(1)",
                "NIGHTRUN_Init(1,263,640,448,0)", "AUDLOAD_stop", "SGRIM_flushTextureCache", "GAME_initHalf",
                "RM_render",
                "GAME_initHalf", "RM_render",
                "CONTEXTMGR_onGameEnd", "AUDCHT_stop(0)", "CONTEXTMGR_purge",
                "RMFONT_purge", "FERES_exit", "VZSAVE_purge"};
    expectedHalves = 2;
    expectMatchTeams = true;
    EXPECT_EXIT(
        {
            boot(DEMODB_database());
            VAR_setInt("DEMO_MODE", 1);
            VAR_setInt("DISABLE_PAUSE_MENU", 1);
            VAR_setInt("DEMO_MAX_HALVES", 2);
            VAR_setInt("DEMO_ONE_GAME_ONLY", 1);
            MAINLOOP_run();
        },
        ::testing::ExitedWithCode(0), "RUN OK");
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

// Once the front end's entry has registered its screens, the title goes
// on, the main menu asks to quit and the quit dialog's first button
// confirms.
void quitFromTheMainMenu(const char *entry) {
    if (std::strcmp(entry, "FEOPT_updateAudioSettings") != 0) return;
    FESCREEN_registerScreenMsgProc(1, 0, sends<10014>);  // the card check passes
    FESCREEN_registerScreenMsgProc(5, 0, sends<10014>);
    FESCREEN_registerScreenMsgProc(6, 0, sends<10024>);
    FESCREEN_registerScreenMsgProc(44, 1, sends<10016>);
}

// The boot screen's card check passes at once.
void passTheCardCheck(const char *entry) {
    if (std::strcmp(entry, "FEOPT_updateAudioSettings") == 0) FESCREEN_registerScreenMsgProc(1, 0, sends<10014>);
}

TEST_F(MainLoop, MenusEndingWithQuitStateOnePlayNoMatch) {
    expected = {"FEENGINE_init", "FEMESSAGE_sendMessage(0,10009,topMenu,0)", "FEMESSAGE_sendMessage(0,10006,44)",
                "FEENGINE_setQuitState(1)", "FEENGINE_process", "FEENGINE_purge", "CONTEXTMGR_purge"};
    expectedHalves = 0;
    EXPECT_EXIT(
        {
            boot();
            watcher = quitFromTheMainMenu;
            MAINLOOP_run();
        },
        ::testing::ExitedWithCode(0), "RUN OK");
}

// Menus left idle start the attract match.  The intro mode's flow stands in
// for its legal screen, which loads the match data: the match plays
// its period to the end.
TEST_F(MainLoop, IdleMenusLoadTheMatchDataAndPlayTheAttractMatch) {
    expected = {"FETM_initCup", "FEMESSAGE_sendMessage(0,10009,introMode,0)", "CAM_init", "FETM_gotoBackEnd",
                "FER_setIngameMode(1)", "GAME_initHalf", "CONTEXTMGR_onGameEnd", "CONTEXTMGR_purge"};
    expectedHalves = 1;
    expectMatchTeams = false;
    EXPECT_EXIT(
        {
            boot();
            VAR_setInt("DISABLE_PAUSE_MENU", 1);
            watcher = passTheCardCheck;
            MAINLOOP_run();
        },
        ::testing::ExitedWithCode(0), "RUN OK");
}

// The database across the match: user changes made before the match
// (through the interfaces) are dumped, the database is in match mode with
// the reduced team table while the halves run, and after the match every
// table is as before, byte for byte.
std::vector<DBTESTDUMP> beforeMatch;
std::string roundTrip = "ROUND TRIP BAD: not run";

void watchDatabase(const char *entry) {
    static bool busy, inMatch;
    if (busy) return;
    busy = true;
    const std::string e = entry;
    if (e == "FER_setIngameMode(1)" && !inMatch) {
        inMatch = true;
        // A created group, team and player, an edited club and player of
        // the demo, a transfer to the away team and a line-up record.
        if (!DBTEST_addUserChanges(1320, 1335, 20019)) roundTrip = "ROUND TRIP BAD: changes refused";
        beforeMatch = DBTEST_dump();
    } else if (e == "GAME_initHalf" && inMatch) {
        // Home, away, the created and the edited team, the placeholder.
        if (!VZDB_isMatchMode() || DBLists[DB_TEAM].count != 5 || DBLists[DB_TEAM].customMax != 0)
            roundTrip = "ROUND TRIP BAD: not in match mode during the match";
    } else if (e == "CONTEXTMGR_purge" && inMatch && !beforeMatch.empty()) {
        inMatch = false;
        const std::vector<DBTESTDUMP> after = DBTEST_dump();
        if (roundTrip.find("during") == std::string::npos) {
            roundTrip = "ROUND TRIP OK";
            for (size_t i = 0; i < after.size(); i++)
                if (after[i].bytes != beforeMatch[i].bytes)
                    roundTrip = std::string("ROUND TRIP BAD: table ") + DBLists[after[i].table].name;
        }
        std::fprintf(stderr, "%s\n", roundTrip.c_str());
    }
    busy = false;
}

TEST_F(MainLoop, TheDatabaseComesBackFromTheMatchAsItWent) {
    expected = {"FER_setIngameMode(1)", "GAME_initHalf", "GAME_initHalf", "CONTEXTMGR_purge"};
    expectedHalves = 2;
    EXPECT_EXIT(
        {
            boot(DEMODB_database());
            watcher = watchDatabase;
            VAR_setInt("DEMO_MODE", 1);
            VAR_setInt("DISABLE_PAUSE_MENU", 1);
            VAR_setInt("DEMO_MAX_HALVES", 2);
            VAR_setInt("DEMO_ONE_GAME_ONLY", 1);
            MAINLOOP_run();
        },
        ::testing::ExitedWithCode(0), "ROUND TRIP OK.*RUN OK");
}

}  // namespace
