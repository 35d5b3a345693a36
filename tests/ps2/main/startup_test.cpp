/*
 * Checks how the program starts: the mode its switches choose, the way the IOP is brought up, the
 * route settings take into the variables, and the launches that are refused. The tests share one
 * temporary directory that plays the host's file system; they put files into it and take them out
 * again, because a leftover would alter what a later test finds. The switch and IOP tests call
 * start-up functions in this process and compare a returned structure or the IOP call log. Full
 * start-ups run in a child through EXPECT_EXIT, where the checks are made inside the child and
 * come back as an exit status and a line on the standard error. The last tests hold the table of
 * known settings against fixed cases and against the keys named in the source tree.
 */
#include "ps2/src/main/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cmn/src/arch/varknown.h"
#include "cmn/src/util/var.h"
#include "core/cdvd.h"
#include "core/filesys.h"
#include "core/refpack.h"
#include "platform/disc/disc.h"
#include "platform/host/host.h"
#include "platform/iop/iop.h"
#include "platform/memory/heap.h"
#include "tests/support/printlines.h"

namespace {

// The order matters to a reader of the tests: it is the order in which both modes are expected to
// load the modules.
const char *const hostNames[] = {"sio2man.irx", "mtapman.irx", "padman.irx", "libsd.irx",
                                 "sdrdrv.irx",  "snddrv.irx",  "mcman.irx",  "mcserv.irx"};

// A host root for the whole executable: modules, "soccer.ini" files.  The
// children of the death tests inherit it through the environment.
class Root {
public:
    Root() {
        // When the variable is already set, this process adopts that directory and leaves owner
        // false. A re-executed child must come this way: with a fresh directory it would see none
        // of the files its parent wrote.
        if (const char *env = std::getenv("STARTUP_TEST_ROOT")) {
            path = env;
            return;
        }
        char tmpl[] = "/tmp/startuptestXXXXXX";
        path = mkdtemp(tmpl);
        owner = true;
        setenv("STARTUP_TEST_ROOT", path.c_str(), 1);
    }
    ~Root() {
        // Only the process that made the directory deletes it. A child that ends through exit()
        // also runs this destructor, and must not take the files away from the parent, which may
        // have more cases to run.
        if (!owner) return;
        std::string cmd = "rm -rf '" + path + "'";
        (void)!std::system(cmd.c_str());
    }
    bool owner = false;
    // Creates each level in turn: "rodazidi/iop" makes "rodazidi", then "rodazidi/iop". The result
    // of mkdir is ignored, so levels that already exist do no harm.
    void mkdirs(const std::string &rel) const {
        std::string p = path;
        size_t start = 0;
        while (start < rel.size()) {
            size_t slash = rel.find('/', start);
            if (slash == std::string::npos) slash = rel.size();
            p += "/" + rel.substr(start, slash - start);
            mkdir(p.c_str(), 0777);
            start = slash + 1;
        }
    }
    // Replaces any file of that name, creating its directories first. ASSERT_NE leaves just this
    // function: the calling test is marked as failed but carries on.
    void write(const std::string &rel, const void *data, size_t size) const {
        size_t slash = rel.rfind('/');
        if (slash != std::string::npos) mkdirs(rel.substr(0, slash));
        FILE *f = std::fopen((path + "/" + rel).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    // Passes the length along, so text with zero bytes in it is written whole; the damaged
    // settings file depends on that.
    void write(const std::string &rel, const std::string &text) const { write(rel, text.data(), text.size()); }
    // A file that is not there is no error, so tests may call this merely to be sure of its
    // absence.
    void remove(const std::string &rel) const { unlink((path + "/" + rel).c_str()); }
    std::string path;
};

// Built at the first call and destroyed at normal process exit, so every test in the process sees
// the same directory.
Root &root() {
    static Root r;
    return r;
}

std::vector<std::string> loadLog() {
    std::vector<std::string> lines;
    for (int32_t i = 0; i < IOP_logcount(); i++) lines.emplace_back(IOP_logline(i));
    return lines;
}

struct SwitchCase {
    std::vector<const char *> args;  // after the program's name
    int32_t mode;
    int32_t ini;
};

TEST(Startup, SwitchesChooseModeAndIniSource) {
    // Rows with both -h and -c show that the last one given wins: "-h -c" expects disc, "-c /H"
    // expects host. "/Host" counts by its first letter after the slash, while "--h" and a bare "-"
    // choose nothing.
    const SwitchCase cases[] = {
        {{}, MAINMODE_DISC, 0},
        {{"-h"}, MAINMODE_HOST, 0},
        {{"-H"}, MAINMODE_HOST, 0},
        {{"/h"}, MAINMODE_HOST, 0},
        {{"/Host"}, MAINMODE_HOST, 0},
        {{"-h", "-c"}, MAINMODE_DISC, 0},
        {{"-c", "/H"}, MAINMODE_HOST, 0},
        {{"-i"}, MAINMODE_DISC, 1},
        {{"-h", "/I"}, MAINMODE_HOST, 1},
        {{"-m"}, MAINMODE_DISC, 0},
        {{"-h", "-m"}, MAINMODE_HOST, 0},
        {{"h", "host", "--h", "-x", "-"}, MAINMODE_DISC, 0},
        {{"1", "0", "1", "60", "300", "-h"}, MAINMODE_HOST, 0},
    };
    for (const SwitchCase &c : cases) {
        // The empty first row makes this visible: argv holds just "-h", yet disc mode is expected.
        std::vector<const char *> argv = {"-h"};  // the program's name is never a switch
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        MAINSWITCHES sw = main_readSwitches(static_cast<int32_t>(argv.size()), argv.data());
        std::string label;
        for (const char *a : c.args) label += std::string(a) + " ";
        EXPECT_EQ(sw.mode, c.mode) << label;
        EXPECT_EQ(sw.iniFromHost, c.ini) << label;
    }
}

// Puts the simulated IOP, disc and host root into a known state around each test. All of these are
// global to the process, so whatever SetUp or a test changes has to be undone in TearDown.
class SonyInit : public testing::Test {
protected:
    void SetUp() override {
        HOST_setroot(root().path.c_str());
        DISC_setimage("/nonexistent/disc.iso");
        IOP_usemodulefiles(1);
        IOP_reset();
        // Cleared last, so that entry 0 of the log is the first call made by main_sonyInit; the
        // tests compare entries by position.
        IOP_clearlog();
    }
    void TearDown() override {
        IOP_usemodulefiles(0);
        // Failures that were asked for but not used up would otherwise hit the next test's reboot
        // or sync.
        IOP_failreboots(0);
        IOP_failsyncs(0);
        IOP_reset();
        DISC_reset();
        HOST_setroot(nullptr);
        // Both places are emptied because the directory outlives the test. A module left in
        // rodazidi/iop would be found at an earlier prefix than the disc mode test expects.
        for (const char *m : hostNames) {
            root().remove(std::string("rodazidi/iop/") + m);
            root().remove(m);
        }
    }
};

TEST_F(SonyInit, HostModeLoadsFromTheHostOnlyAndNeverReboots) {
    for (const char *m : hostNames) root().write(std::string("rodazidi/iop/") + m, "module");
    // libsd.irx now needs all three host prefixes before it is found, and mcserv.irx fails at all
    // three. The other six load at the first, which gives 6 + 3 + 3 = 12 expected attempts.
    root().remove("rodazidi/iop/libsd.irx");
    root().write("libsd.irx", "module");  // only at the last place
    root().remove("rodazidi/iop/mcserv.irx");  // nowhere

    main_sonyInit(MAINMODE_HOST);
    std::vector<std::string> log = loadLog();
    ASSERT_GE(log.size(), 1u);
    EXPECT_EQ(log[0], "sceSifInitRpc(0)=0");
    std::vector<std::string> loads;
    for (const std::string &line : log) {
        EXPECT_EQ(line.find("Reboot"), std::string::npos) << line;
        EXPECT_EQ(line.find("Sync"), std::string::npos) << line;
        EXPECT_EQ(line.find("cdrom0:"), std::string::npos) << line;
        // "sceSifLoadModule(" is 17 characters long, so the cut keeps the path alone:
        // "sceSifLoadModule(host0:libsd.irx)=3" gives "host0:libsd.irx". Results are dropped here;
        // IOP_moduleloaded checks the outcome below.
        if (line.rfind("sceSifLoadModule(", 0) == 0) loads.push_back(line.substr(17, line.find(")=") - 17));
    }
    const std::vector<std::string> expected = {
        "host0:rodazidi/iop/sio2man.irx",
        "host0:rodazidi/iop/mtapman.irx",
        "host0:rodazidi/iop/padman.irx",
        "host0:rodazidi/iop/libsd.irx",
        "host0:/usr/local/sce/iop/modules/libsd.irx",
        "host0:libsd.irx",
        "host0:rodazidi/iop/sdrdrv.irx",
        "host0:rodazidi/iop/snddrv.irx",
        "host0:rodazidi/iop/mcman.irx",
        "host0:rodazidi/iop/mcserv.irx",
        "host0:/usr/local/sce/iop/modules/mcserv.irx",
        "host0:mcserv.irx",
    };
    EXPECT_EQ(loads, expected);
    EXPECT_EQ(IOP_moduleloaded("padman.irx"), 1);
    EXPECT_EQ(IOP_moduleloaded("libsd.irx"), 1);
    EXPECT_EQ(IOP_moduleloaded("mcserv.irx"), 0);
    EXPECT_EQ(gDiscOpts.usedisc, 0);
    EXPECT_EQ(gDiscOpts.namebytes, 60);
}

TEST_F(SonyInit, DiscModeRetriesTheRebootAndTriesEveryPrefixInOrder) {
    for (const char *m : hostNames) root().write(m, "module");  // only at "host0:"
    // Two failed reboots mean three reboot lines in the log, and one failed sync means two sync
    // lines. RPC is then expected to be initialised a second time before any module is loaded.
    IOP_failreboots(2);
    IOP_failsyncs(1);

    main_sonyInit(MAINMODE_DISC);
    std::vector<std::string> log = loadLog();
    const std::vector<std::string> head = {
        "sceSifInitRpc(0)=0",
        "sceSifRebootIop(cdrom0:\\RODAZIDI\\IOP\\IOPRP234.IMG;1)=0",
        "sceSifRebootIop(cdrom0:\\RODAZIDI\\IOP\\IOPRP234.IMG;1)=0",
        "sceSifRebootIop(cdrom0:\\RODAZIDI\\IOP\\IOPRP234.IMG;1)=1",
        "sceSifSyncIop()=0",
        "sceSifSyncIop()=1",
        "sceSifInitRpc(0)=0",
        "sceFsReset()=0",
        "sceSifLoadModule(cdrom0:\\RODAZIDI\\IOP\\SIO2MAN.IRX)=-2",
        "sceSifLoadModule(host0:rodazidi/iop/sio2man.irx)=-2",
        "sceSifLoadModule(host0:/usr/local/sce/iop/modules/sio2man.irx)=-2",
    };
    // The extra one guards the read of log[head.size()] below; ASSERT ends the test before an
    // index past the end.
    ASSERT_GE(log.size(), head.size() + 1);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + static_cast<long>(head.size())), head);
    // Compared as a prefix, because the value after "=" for a successful load is not fixed by this
    // test.
    EXPECT_EQ(log[head.size()].rfind("sceSifLoadModule(host0:sio2man.irx)=", 0), 0u) << log[head.size()];
    // With 11 lines in head this is 11 + 1 + 28 = 40. The exact count also shows that no module is
    // tried again after it loads and that nothing else is logged afterwards.
    EXPECT_EQ(log.size(), head.size() + 1 + 7 * 4);  // four tries for each later module
    EXPECT_EQ(gDiscOpts.usedisc, DISC_MEDIA_DVD);
    for (const char *m : hostNames) EXPECT_EQ(IOP_moduleloaded(m), 1) << m;
}

// Full start-up runs once per process: each case runs in a child of its own.
class FullStartup : public testing::Test {
protected:
    // In this style the child runs the executable again and repeats the test body up to its own
    // EXPECT_EXIT. Statements before that point therefore run in the child too, and must leave the
    // same files when repeated.
    static void SetUpTestSuite() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Comment lines make the text long and packable; the keys come last, so a
// text cut at the packed length would lose them.
std::string iniText() {
    std::string text;
    // Each line is 45 bytes, so the keys begin at offset 2700 of a text of 2754 bytes.
    for (int i = 0; i < 60; i++) text += "; padding line of the start-up configuration\n";
    // "[GAME]" turns SPEED into "GAME/SPEED", and "[]" ends the section, so the keys after it have
    // no prefix. GAME_SPEED is a separate key, without which start-up refuses to run.
    text += "[GAME]\nSPEED=4\n[]\nTEST_KEY=5\nINI_ONLY=7\nGAME_SPEED=60\n";
    return text;
}

std::vector<uint8_t> packedText(const std::string &text) {
    // Preset working tables: the packer then needs no memory class.
    static int32_t hash[65536], link[131072];
    // A table goes in only if the array is large enough for the size the packer states; otherwise
    // the pointer stays null.
    REFhashtbl = REFhashsize <= 65536 ? hash : nullptr;
    REFlinktbl = REFmaxback <= 131072 ? link : nullptr;
    std::vector<uint8_t> out(text.size() * 2 + 64);
    int32_t n = REF_encode(text.data(), static_cast<int32_t>(text.size()), out.data());
    out.resize(static_cast<size_t>(n));
    // Cleared again so that later packing in this process does not go on using these static
    // arrays.
    REFhashtbl = nullptr;
    REFlinktbl = nullptr;
    return out;
}

// Ends the child with its verdict. EXPECT_EXIT looks for "startup-ok" on the standard error, and a
// failed check names itself there instead. The flush is needed because _exit does not write out
// stdio buffers; it also skips static destructors.
[[noreturn]] void finish(bool ok, const char *what) {
    std::fprintf(stderr, ok ? "startup-ok\n" : "startup-failed: %s\n", what);
    std::fflush(nullptr);
    _exit(ok ? 0 : 1);
}

// Sets up the host root and module files itself, since FullStartup has no SetUp. Despite the name
// it adds no switch: disc or host mode depends on the arguments. The closing null pointer is not
// counted in argc.
void runHostStartup(std::vector<const char *> args) {
    HOST_setroot(root().path.c_str());
    IOP_usemodulefiles(1);
    std::vector<char *> argv;
    for (const char *a : args) argv.push_back(const_cast<char *>(a));
    argv.push_back(nullptr);
    main_startup(static_cast<int32_t>(args.size()), argv.data());
}

TEST_F(FullStartup, CommandLineOverridesPlainAndPackedIni) {
    std::string text = iniText();
    std::vector<uint8_t> packed = packedText(text);
    ASSERT_GT(packed.size(), 0u);
    // Half of 2754 is 1377, far short of offset 2700, so a reader that stopped at the packed
    // length would never reach the keys.
    ASSERT_LT(packed.size(), text.size() / 2);
    for (int variant = 0; variant < 2; variant++) {
        if (variant == 0)
            root().write("qurodemo/soccer.ini", text);
        else
            root().write("qurodemo/soccer.ini", packed.data(), packed.size());
        // TEST_KEY is 5 in the file and 9 on the command line, so 9 shows which one wins, while
        // INI_ONLY=7 shows that the file was read at all. "-NEW_KEY" has no value and becomes 1.
        // The second child writes the plain file again on its way, then the packed one, so it
        // still starts with the right file.
        EXPECT_EXIT(
            {
                runHostStartup({"qurodemo", "-h", "TEST_KEY=9", "-NEW_KEY"});
                if (gbDataSourceCD != 0) finish(false, "data source");
                if (VAR_getInt("TEST_KEY") != 9) finish(false, "TEST_KEY");
                if (VAR_getInt("INI_ONLY") != 7) finish(false, "INI_ONLY");
                if (VAR_getInt("GAME/SPEED") != 4) finish(false, "GAME/SPEED");
                if (VAR_getInt("NEW_KEY") != 1) finish(false, "NEW_KEY");
                if (!VAR_exists("QURODEMO") || !VAR_exists("H")) finish(false, "program name and switch keys");
                char cwd[256];
                FILESYS_getcurrentpath(cwd);
                if (std::strstr(cwd, "qurodemo") == nullptr) finish(false, cwd);
                finish(true, "");
            },
            testing::ExitedWithCode(0), "startup-ok")
            << (variant ? "packed" : "plain");
    }
    root().remove("qurodemo/soccer.ini");
}

// A settings file whose first bytes were zeroed is named; the text after
// them is still read.
TEST_F(FullStartup, ADamagedIniIsNamed) {
    std::string text = iniText();
    // The 64 zeros cover the first padding line and 19 bytes of the second; the keys at the end
    // are untouched.
    std::fill(text.begin(), text.begin() + 64, '\0');
    root().write("qurodemo/soccer.ini", text);
    // Printed lines are captured from before start-up, and exactly one must name the file.
    // INI_ONLY then proves that reading went on past the zeros.
    EXPECT_EXIT(
        {
            PRINTLINES_start();
            runHostStartup({"qurodemo", "-h"});
            if (PRINTLINES_starting("VAR: soccer.ini is damaged: byte 0 is not text\n").size() != 1)
                finish(false, "no line naming soccer.ini");
            if (VAR_getInt("INI_ONLY") != 7) finish(false, "INI_ONLY");
            finish(true, "");
        },
        testing::ExitedWithCode(0), "startup-ok");
    root().remove("qurodemo/soccer.ini");
}

TEST_F(FullStartup, MissingIniLeavesDefaultsAndCommandLine) {
    root().remove("qurodemo/soccer.ini");
    // GAME_SPEED comes from the command line here because there is no file to supply it, and
    // start-up would end with an error before the checks.
    EXPECT_EXIT(
        {
            runHostStartup({"qurodemo", "/H", "TEST_KEY=3", "GAME_SPEED=60"});
            if (VAR_getInt("TEST_KEY") != 3 || VAR_exists("INI_ONLY")) finish(false, "keys");
            finish(true, "");
        },
        testing::ExitedWithCode(0), "startup-ok");
}

TEST_F(FullStartup, IniFromHostRootInHostMode) {
    // Placed at the top of the host root, not under "qurodemo" where the other tests put it; "-i"
    // is what makes start-up read this one.
    root().write("soccer.ini", "INI_ONLY=11\nGAME_SPEED=60\n");
    EXPECT_EXIT(
        {
            runHostStartup({"qurodemo", "-h", "-i"});
            if (VAR_getInt("INI_ONLY") != 11) finish(false, "INI_ONLY");
            finish(true, "");
        },
        testing::ExitedWithCode(0), "startup-ok");
    root().remove("soccer.ini");
}

TEST_F(FullStartup, NoHeapBlockAbortsInsteadOfHanging) {
    // Any end but a normal exit with status 0 passes, a signal included. If start-up got past the
    // failed allocation, finish(true) would exit with 0 and the test would fail.
    EXPECT_EXIT(
        {
            dup2(2, 1);  // the alert channel writes to the standard output
            HEAP_failnext(1);
            runHostStartup({"qurodemo", "-h"});
            finish(true, "");
        },
        [](int status) { return !WIFEXITED(status) || WEXITSTATUS(status) != 0; },
        "ERROR: could not get the heap block");
}

// A start that could never play refuses to run, rather than hang: the user
// can mend each, so it ends with the message and status 1, not an abort.
TEST_F(FullStartup, BareLaunchesAreRefused) {
    struct Row {
        std::vector<const char *> args;
        const char *message;
    };
    // The speed must be a whole number above zero: missing, 0, -5, 60.0 and a word are each
    // refused. Messages are matched as regular expressions, so special characters in a new row
    // need escaping.
    const Row rows[] = {
        {{"qurodemo"}, "ERROR: no game disc"},  // disc mode without a disc image
        {{"qurodemo", "-h"}, "ERROR: \"GAME_SPEED\""},  // no soccer.ini: no game speed
        {{"qurodemo", "-h", "GAME_SPEED=0"}, "ERROR: \"GAME_SPEED\""},
        {{"qurodemo", "-h", "GAME_SPEED=-5"}, "ERROR: \"GAME_SPEED\""},
        {{"qurodemo", "-h", "GAME_SPEED=60.0"}, "ERROR: \"GAME_SPEED\""},
        {{"qurodemo", "-h", "GAME_SPEED=fast"}, "ERROR: \"GAME_SPEED\""},
    };
    root().remove("qurodemo/soccer.ini");
    for (const Row &r : rows) {
        // Here finish(true) marks failure: it is reached only if start-up returns, and its status
        // 0 is not the 1 required.
        EXPECT_EXIT(
            {
                dup2(2, 1);  // the alert channel writes to the standard output
                DISC_setimage("/nonexistent/disc.iso");
                runHostStartup(r.args);
                finish(true, "");
            },
            testing::ExitedWithCode(1), r.message)
            << r.args.back();
    }
}

}  // namespace

// A mistyped setting, in soccer.ini or on the command line, is told once
// each at start and the run goes on; known keys (in any case), the program's
// name and the switches are not told.
TEST_F(FullStartup, SettingsNobodyReadsAreToldOnceEach) {
    // HALF_MINUTS stands twice outside a section and again on the command line, yet one report is
    // expected. Inside [OPTIONS] it is a different key and gets its own. The lower-case
    // half_minutes must be accepted as known.
    root().write("qurodemo/soccer.ini",
                 "HALF_MINUTS=1\n[OPTIONS]\nhalf_minutes=2\nHALF_MINUTS=1\n[]\nGAME_SPEED=60\nHALF_MINUTS=3\n");
    // The output goes to a file because the child has to read it back and compare the full list of
    // names, order included; a pattern on the standard error could not easily show that nothing
    // more was told.
    EXPECT_EXIT(
        {
            char name[] = "/tmp/startupsaidXXXXXX";
            dup2(mkstemp(name), 1);  // the alert channel writes to the standard output
            runHostStartup({"qurodemo", "-h", "HALF_MINUTS=2", "demo_mode=0", "-NO_SUCH_FLAG", "/H", "-m"});
            std::fflush(nullptr);
            std::ifstream in(name);
            std::stringstream said;
            said << in.rdbuf();
            unlink(name);
            const std::string text = said.str();
            const std::string told = "unknown setting ";
            std::vector<std::string> names;
            for (size_t at = text.find(told); at != std::string::npos; at = text.find(told, at + 1))
                names.push_back(text.substr(at + told.size(), text.find('\n', at) - at - told.size()));
            if (names != std::vector<std::string>{"HALF_MINUTS", "OPTIONS/HALF_MINUTS", "NO_SUCH_FLAG"})
                finish(false, text.c_str());
            if (VAR_getInt("OPTIONS/HALF_MINUTES") != 2) finish(false, "the run went on without its settings");
            finish(true, "");
        },
        testing::ExitedWithCode(0), "startup-ok");
    root().remove("qurodemo/soccer.ini");
}

TEST(KnownSettings, NamesAndFamiliesAreKnownInAnyCase) {
    // Each entry must be strictly greater than the one before it in byte order, which rules out
    // duplicates as well as misplaced entries.
    for (int32_t i = 1; i < VARKNOWN_count(); i++)
        ASSERT_LT(std::strcmp(VARKNOWN_entry(i - 1), VARKNOWN_entry(i)), 0) << VARKNOWN_entry(i);
    // Some names stand for a family: "PREGAME_SCREEN7" and "LIGHTS/COL_1_0_2" are members. A
    // section matters, so HALF_MINUTES without "OPTIONS/" is unknown. A bare "TOUPPER/" is known
    // but "LIGHTS/" is not, and an empty or null key gives 0.
    const struct {
        const char *key;
        int32_t known;
    } cases[] = {{"OPTIONS/HALF_MINUTES", 1}, {"options/Half_Minutes", 1}, {"GAME_SPEED", 1},
                 {"DEMO_MODE", 1},            {"TOUPPER/00E9", 1},         {"LIGHTS/COL_1_0_2", 1},
                 {"PREGAME_SCREEN7", 1},      {"HALF_MINUTS", 0},          {"HALF_MINUTES", 0},
                 {"OPTIONS/", 0},             {"TOUPPER", 1},              {"TOUPPER/", 1},
                 {"LIGHTS/", 0},              {"", 0},                     {nullptr, 0}};
    for (const auto &c : cases) EXPECT_EQ(VARKNOWN_isKnown(c.key), c.known) << (c.key ? c.key : "null");
}

// The first string of each call VAR_xxx("...") or VARTEXT_xxx("...") in the
// source text.
std::vector<std::string> keysNamedIn(const std::string &source) {
    std::vector<std::string> keys;
    for (size_t at = source.find("VAR"); at != std::string::npos; at = source.find("VAR", at + 3)) {
        // A letter, digit or underscore in front means that VAR is the tail of a longer
        // identifier, so it is passed over.
        if (at > 0 && (std::isalnum(static_cast<unsigned char>(source[at - 1])) || source[at - 1] == '_')) continue;
        size_t p = at + 3;
        if (source.compare(p, 4, "TEXT") == 0) p += 4;
        // Requires the underscore directly after VAR or VARTEXT, which drops names such as
        // VARKNOWN_isKnown.
        if (p >= source.size() || source[p] != '_') continue;
        // The function name may hold letters only; a digit or a second underscore ends the scan
        // short of the bracket and the call is skipped.
        while (++p < source.size() && std::isalpha(static_cast<unsigned char>(source[p]))) {
        }
        if (p >= source.size() || source[p] != '(') continue;
        while (++p < source.size() && std::isspace(static_cast<unsigned char>(source[p]))) {
        }
        // A call whose first argument is not a literal, such as VAR_getInt(name), gives no key.
        if (p >= source.size() || source[p] != '"') continue;
        const size_t close = source.find('"', p + 1);
        if (close == std::string::npos) break;
        keys.push_back(source.substr(p + 1, close - p - 1));
    }
    return keys;
}

// Every key the program's sources name where they read or set a variable is
// in the table: a setting added to the code without it would be told as
// unknown to whoever sets it.
TEST(KnownSettings, EveryKeyTheSourcesNameIsKnown) {
    const std::filesystem::path top = QURO_SOURCE_DIR;
    // Counts uses, not distinct keys: a key named in three places adds three.
    int32_t seen = 0;
    for (const char *area : {"core", "platform", "sound", "vexo", "lib", "cmn", "ps2"}) {
        for (const auto &entry : std::filesystem::recursive_directory_iterator(top / area)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            for (const std::string &key : keysNamedIn(text.str())) {
                // The names of files given to the INI reader are no keys.
                if (key.find('.') != std::string::npos || key.find('\\') != std::string::npos) continue;
                ++seen;
                EXPECT_EQ(VARKNOWN_isKnown(key.c_str()), 1) << key << " in " << entry.path().string();
            }
        }
    }
    // Without this, a scan that found no keys would pass, since no expectation in the loop would
    // have run.
    EXPECT_GT(seen, 100);  // the scan reached the sources
}
