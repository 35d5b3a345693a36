// Every configuration key the game reads as text, given a number in
// "soccer.ini" or on the command line: the reader says the key holds no text
// and goes on, and a key read as a list takes the number as a list of one.
// A new text key gets a row here.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "cmn/src/ai/ball/balltables.h"
#include "cmn/src/arch/feloop.h"
#include "cmn/src/arch/fevar.h"
#include "cmn/src/be/beloop.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"
#include "core/filesys.h"
#include "core/mem.h"
#include "platform/host/host.h"
#include "ps2/src/fe/ps2memcard.h"
#include "ps2/src/main/sku.h"
#include "tests/cmn/varsource.h"
#include "tests/support/kernelenv.h"
#include "tests/support/printlines.h"
#include "tests/support/ramclass.h"

namespace {

struct Row {
    const char *key;
    void (*read)();
    const char *listedAs;  // a list key: the key the number lands in; null: a text key
};

const Row rows[] = {
    {"REGION", drawLoadingScreen, nullptr},
    {"BALL_TABLES_OUTPUT_FOLDER",
     [] {
         VAR_setInt("REBUILD_BALL_TABLES", 2);
         BALL_calculateTables();
     },
     nullptr},
    {"FE_SCREEN",
     [] {
         VAR_setInt("DEMO_MODE", 0);
         FE_enter();
     },
     nullptr},
    {"SIDE_SELECT", fe_setVARSideSelect, nullptr},
    {"PREGAME_SCREEN1", [] { beloop_displayBackgroundScreens("PREGAME", 1); }, nullptr},
    {"POSTGAME_SCREEN1", [] { beloop_displayBackgroundScreens("POSTGAME", 0); }, nullptr},
    {"MEMCARD_NAME",
     [] {
         SYSMEMCARD_open();
         SYSMEMCARD_getFileName();
     },
     nullptr},
    {"HOME_TEAMS", [] { fe_selectRandomVAR("HOME_TEAMS", "HOME_TEAM"); }, "HOME_TEAM"},
    {"AWAY_TEAMS", [] { fe_selectRandomVAR("AWAY_TEAMS", "AWAY_TEAM"); }, "AWAY_TEAM"},
};

// The game's set-up around the readers: console memory, the kernel, an empty
// data root on the host and the configuration table.
void start(const std::string &root) {
    TESTRAM_init();
    KERNELENV_start();
    HOST_setroot(root.c_str());
    FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
    if (FILESYS_init(20, 1200, 30) <= 0 || FILESYS_setcurrentpath("host0:") != 1) std::exit(2);
    if (VAR_init(750, 51200, 0) != 1) std::exit(2);
    OPTIONS_init();
    OPTIONS_ResetToDefaults(OPTIONS_getCurrActiveOptions(), 0xFFFFFFFFu);
}

// Each row runs in a child: a reader that took the number for an address
// ends it with a signal.
TEST(TextKeys, ANumberInATextKeyIsReportedAndIgnored) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    char tmpl[] = "/tmp/textkeysXXXXXX";
    const std::string root = mkdtemp(tmpl);
    for (const Row &r : rows) {
        for (VARSOURCE source : {VARSOURCE_INI, VARSOURCE_COMMANDLINE}) {
            EXPECT_EXIT(
                {
                    start(root);
                    VARSOURCE_apply(source, (std::string(r.key) + "=7").c_str());
                    PRINTLINES_start();
                    r.read();
                    const std::string said = std::string("VAR: ") + r.key + " holds no text";
                    bool reported = false;
                    for (const std::string &line : PRINTLINES_get()) reported = reported || line.find(said) == 0;
                    const bool ok = r.listedAs ? !reported && VAR_getInt(r.listedAs) == 7 : reported;
                    std::fprintf(stderr, ok ? "READ OK\n" : "READ BAD\n");
                    std::exit(0);
                },
                ::testing::ExitedWithCode(0), "READ OK")
                << r.key << " from the " << VARSOURCE_name(source);
        }
    }
    const std::string cmd = "rm -rf '" + root + "'";
    (void)!std::system(cmd.c_str());
}

}  // namespace
