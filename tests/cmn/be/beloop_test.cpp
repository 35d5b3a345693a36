// Match loop: entry order, the halves and restarts under the demo keys, the
// soak restart, the event catalogue after entry and the background screens.
#include "cmn/src/be/beloop.h"

#include "cmn/src/audio/audfe.h"
#include "cmn/src/feeng/objects/feosnd.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "cmn/src/ai/contextmgr.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/be/beevents.h"
#include "cmn/src/be/skube.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/db/vzdbmatch.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/options/options.h"
#include "core/filesys.h"
#include "core/mem.h"
#include "platform/gs/gs.h"
#include "platform/host/host.h"
#include "ps2/src/fs/fs.h"
#include "ps2/src/sys/sysdevice.h"
#include "tests/cmn/be/fixture.h"
#include "tests/cmn/varsource.h"
#include "tests/support/animfiles.h"
#include "tests/support/kernelenv.h"
#include "tests/support/printlines.h"
#include "tests/support/ramclass.h"
#include "tests/support/teamsides.h"

namespace {

using Log = std::vector<std::string>;

// Whole matches outgrow the call log: the entries counted are watched as
// they are recorded.
int32_t halvesSeen, flushesSeen;
// The choices made on the post-match screen of the k-th full time (k from
// 0), made as the full-time flow starts.
std::vector<int32_t> fullTimeChoices;
size_t fullTimesSeen;
void countEntry(const char *text) {
    const std::string t = text;
    if (t == "GAME_initHalf") ++halvesSeen;
    if (t == "SGRIM_flushTextureCache") ++flushesSeen;
    if (t.rfind("BEMENU_fullTime(", 0) == 0 && !BE_isGameExited() && fullTimesSeen < fullTimeChoices.size())
        BE_setExitState(fullTimeChoices[fullTimesSeen++]);
}

class MatchLoop : public MatchShell {
protected:
    void SetUp() override {
        MatchShell::SetUp();
        KERNELENV_start();
        TESTRAM_init();
        GS_setPaced(1);  // each match frame waits one blank of the virtual clock
        // The shortest halves, ended as soon as their time is up.
        OPTIONS_setHalfLength(OPTIONS_getCurrActiveOptions(), 0);
        VAR_setInt("NO_EXTRA_TIME", 1);
        VAR_setInt("DISABLE_PAUSE_MENU", 1);
        // The subscriptions of match entry: the rules end the periods and
        // the presentation answers their stoppages.
        EVENTMGR_init();
        CHOREO_registerEvents();
        TEAMSIDES_setDefault();  // two sides of eleven: nobody forfeits
        halvesSeen = flushesSeen = 0;
        fullTimeChoices.clear();
        fullTimesSeen = 0;
        CALLLOG_setEcho(countEntry);
    }
    void TearDown() override {
        CALLLOG_setEcho(nullptr);
        MatchShell::TearDown();
    }
    // Runs a match from its start to the end of BE_run.
    int32_t playMatch() {
        be_startGame(0);
        return BE_run();
    }
};

// True when the entries of want appear in the log in this order.
bool inOrder(const Log &log, const Log &want) {
    auto at = log.begin();
    for (const std::string &w : want) {
        at = std::find(at, log.end(), w);
        if (at == log.end()) return false;
        ++at;
    }
    return true;
}

struct HalvesRow {
    int32_t demo, maxHalves, oneGame;
    std::vector<int32_t> scripted;  // exit state of the k-th full time
    int32_t halves, result, restarts;
};

TEST_F(MatchLoop, HalvesAndRestartsFollowTheExitStatesAndDemoKeys) {
    const HalvesRow rows[] = {
        {0, 0, 0, {}, 2, 0, 0},          // next half, then match over
        {0, 0, 0, {6}, 4, 0, 1},         // a restart plays the match again from its first half
        {0, 0, 0, {4}, 2, 1, 0},         // quit
        {1, 1, 0, {}, 1, 0, 0},          // one half allowed: over
        {1, 1, 1, {}, 1, 1, 0},          // ... and quit for the one-game demo
        {1, 2, 1, {}, 2, 1, 0},          // two halves, then quit
        {1, 2, 0, {6}, 4, 0, 1},         // a restart stays a restart in the demo
        {1, 2, 0, {4}, 2, 1, 0},         // a quit stays a quit
    };
    for (const HalvesRow &r : rows) {
        SetUp();
        VAR_setInt("DEMO_MODE", r.demo);
        VAR_setInt("DEMO_MAX_HALVES", r.maxHalves);
        VAR_setInt("DEMO_ONE_GAME_ONLY", r.oneGame);
        fullTimeChoices = r.scripted;
        const int32_t result = playMatch();
        const std::string row = "demo " + std::to_string(r.demo) + " max " + std::to_string(r.maxHalves) + " one " +
                                std::to_string(r.oneGame) + " scripted " + std::to_string(r.scripted.size());
        EXPECT_EQ(result, r.result) << row;
        EXPECT_EQ(halvesSeen, r.halves) << row;
        // Each restart's loading screen ends at the first frame of the new
        // half, flushing the texture cache.
        EXPECT_EQ(flushesSeen, r.restarts) << row;
        EXPECT_EQ(LOADSCREEN_isLoading(), 0) << row;
        EXPECT_EQ(be.state, BESTATE_NORMAL) << row;
        TearDown();
    }
}

TEST_F(MatchLoop, SoakTestingRestartsAFinishedMatch) {
    for (int32_t soak : {0, 1}) {
        SetUp();
        VAR_setInt("SUPER_SOAK", soak);
        OPTIONS_setInternalGameMode(OPTIONS_getCurrActiveOptions(), 3);  // a match of one period
        be_startGame(0);
        BE_setExitState(BEEXIT_RUNNING);
        BESIM_startHalf();
        EXPECT_EQ(be_runHalf(), soak ? BEEXIT_RESTART : BEEXIT_MATCHOVER) << "soak " << soak;
        TearDown();
    }
}

TEST_F(MatchLoop, EntrySubscribesAsTheCatalogueSaysAndRunsInOrder) {
    EVENTMGR_purge();
    CONTEXTMGR_init();
    VAR_setInt("SKIP_FE", 1);
    SYSDEVICE_exit();
    // The match system's start reads the sequence table from the data root.
    char tmpl[] = "/tmp/beloopXXXXXX";
    const std::string root = mkdtemp(tmpl);
    ASSERT_TRUE(ANIMFILES_write(root));
    HOST_setroot(root.c_str());
    FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
    ASSERT_GT(FILESYS_init(8, 0, 16), 0);
    FILESYS_setcurrentpath("host0:");
    FS_init();
    CALLLOG_clear();
    BE_enter();
    const Log want = {
        "RM_initVFS", "NIGHTRUN_Init(1,263,640,448,0)", "AUDLOAD_play", "GAME_initSystem",
        "CAM_resetSettings", "CHOREO_init", "BESCRIPT_init", "BESLE_init(1.0)", "GAME_initMatch", "BEINPUT_init",
        "WV_init", "RM_init", "MOSTREAM_init", "BEPOPUP_init", "AUDCHT_initAnnouncer", "INPUTDEV_registerDevice(29,0)",
        "INPUTDEV_registerDevice(29,7)",
        "FERES_initFEMemory(512000)", "FER_init", "FEENGINE_init", "FEENGINE_initScreens",
        "FEMESSAGE_sendMessage(0,10009,pauseMenu,0)", "FEENGINE_process",
        "BEREP_init(348160)", "BEMENU_init", "RMPOPUP_initTextures", "FER_initFontDriver", "FERES_initBE",
        "AUDLOAD_stop"};
    EXPECT_TRUE(inOrder(log(), want));
    EXPECT_EQ(VZDB_isMatchMode(), 1);  // the database switched first
    EXPECT_EQ(log().back(), "AUDLOAD_stop");
    EXPECT_EQ(besim.initialised, 1);
    // The match's menu sounds play through the sound object's play slot.
    auto *sound = reinterpret_cast<FEOBJ_SOUND *>(FEOSND_defaultObject());
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->callbacks[FEOSND_SLOT_PLAY], AUDSFX_playMenuSfx);

    // Every subscribed id stores the catalogue's size, and no subscriber was
    // refused for a full id (a refusal leaves only its call-log line).
    ASSERT_EQ(CALLLOG_dropped(), 0);
    int32_t subscribed = 0;
    for (int32_t id = 0; id < EVENTMGR_NUMEVENTS; ++id) {
        const EVENTENTRY &e = EVENTMGR_table[id];
        const std::string refused = "EVENTMGR_registerEvent(" + std::to_string(id) + ") refused";
        EXPECT_EQ(CALLLOG_countOf(refused.c_str()), 0) << "event " << id;
        if (!e.handlers[0]) continue;
        ++subscribed;
        EXPECT_EQ(e.size, BEEVENTS_payloadBytes[id]) << "event " << id;
    }
    EXPECT_GT(subscribed, 100);
    for (int32_t id : {26, 130, 147, 158, 159, 160, 164, 165, 166, 172, 175, 186, 194, 218})
        EXPECT_NE(EVENTMGR_table[id].handlers[0], nullptr) << "event " << id;

    CALLLOG_clear();
    BE_leave();
    EXPECT_EQ(log().front(), "AUDCHT_stop(0)");
    EXPECT_EQ(VZDB_isMatchMode(), 0);
    EXPECT_EQ(EVENTMGR_table[130].handlers[0], nullptr);  // the match's table is emptied
    FS_purge();
    FILESYS_restore();
    HOST_setroot(nullptr);
    (void)!std::system(("rm -rf '" + root + "'").c_str());
}

TEST_F(MatchLoop, BackgroundScreensStopAtAGapAndHonourFirstOnly) {
    VAR_setString("PREGAME_SCREEN1", "legal,3,1,0");
    VAR_setString("PREGAME_SCREEN2", "intro , 2 , 0 , 1");
    VAR_setString("PREGAME_SCREEN4", "never,1,0,0");  // after the gap at 3
    VAR_setString("POSTGAME_SCREEN1", "thanks,1,0,1");
    VAR_setString("POSTGAME_SCREEN2", "abcdefghijklmnopqrstuvwxyz0123456789");  // no numbers, long name
    PRINTLINES_start();
    beloop_displayBackgroundScreens("PREGAME", 1);
    EXPECT_EQ(PRINTLINES_starting("Loading : "), (Log{"Loading : data\\back\\legal_eng.ssh \n",
                                                      "Loading : data\\back\\legal.ssh \n",
                                                      "Loading : data\\back\\intro _eng.ssh \n",
                                                      "Loading : data\\back\\intro .ssh \n"}));
    PRINTLINES_start();
    beloop_displayBackgroundScreens("POSTGAME", 0);
    EXPECT_EQ(PRINTLINES_starting("Loading : "),
              (Log{"Loading : data\\back\\abcdefghijklmnopqrstuvwxyz01234_eng.ssh \n",
                   "Loading : data\\back\\abcdefghijklmnopqrstuvwxyz01234.ssh \n"}));
}

// A number where an entry's text belongs is skipped; the list goes on.
TEST_F(MatchLoop, BackgroundScreenGivenANumberIsSkipped) {
    for (VARSOURCE source : {VARSOURCE_INI, VARSOURCE_COMMANDLINE}) {
        PRINTLINES_start();
        VARSOURCE_apply(source, "PREGAME_SCREEN1=3");
        VARSOURCE_apply(source, "PREGAME_SCREEN2=legal,3,1,0");
        beloop_displayBackgroundScreens("PREGAME", 1);
        EXPECT_EQ(PRINTLINES_starting("Loading : "),
                  (Log{"Loading : data\\back\\legal_eng.ssh \n", "Loading : data\\back\\legal.ssh \n"}))
            << VARSOURCE_name(source);
    }
}

}  // namespace
