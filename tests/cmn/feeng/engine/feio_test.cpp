// The memory-card jobs on the card and kernel stand-ins: card states and
// their results, round trips of settings, team management and games, the
// foreign and empty slot, interrupted saves, range checks of loaded options,
// the demo mode and the interplay of the worker with the main thread.
#include "cmn/src/feeng/engine/feio.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/calllog.h"
#include "cmn/src/db/vzdbsection.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/fetm.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/lang/dblang.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "cmn/src/tm/vzsave.h"
#include "cmn/src/tm/vztm.h"
#include "cmn/src/unlock/unlock.h"
#include "cmn/src/util/var.h"
#include "core/filesys.h"
#include "core/mem.h"
#include "core/thread.h"
#include "platform/host/host.h"
#include "platform/kernel/kernel.h"
#include "platform/mc/mc.h"
#include "platform/pad/padsim.h"
#include "ps2/src/fe/ps2memcard.h"
#include "tests/cmn/tm/tmstart.h"
#include "tests/cmn/db/dbfixture.h"
#include "tests/cmn/db/dbstate.h"
#include "tests/cmn/fakeloader.h"
#include "tests/support/kernelenv.h"
#include "tools/lib/trmwriter.h"

namespace {

using Bytes = std::vector<uint8_t>;

// SetUp hands this name over as MEMCARD_NAME. On the card it is both the save folder and the file
// inside it, which is why filePath() appends it twice.
const char saveName[] = "BEQURO-00000FEIO";

// The ASSERT returns from this helper alone: when the file cannot be opened the test is marked
// failed, but the caller carries on.
void writeHostFile(const std::string &path, const Bytes &data) {
    FILE *f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
}

// A file that cannot be opened gives an empty vector rather than an error; tests use this to show
// that a file is absent.
Bytes readHostFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Repeatable filler bytes from a 32-bit xorshift. The state must not start at zero, since the
// shifts would keep it there; seed 3, for example, starts from 3668339988.
Bytes pattern(size_t n, uint32_t seed) {
    Bytes b(n);
    uint32_t x = seed * 2654435761u + 1;
    for (size_t i = 0; i < n; i++) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        b[i] = static_cast<uint8_t>(x);
    }
    return b;
}

// What callbacks saw: results, and whether each ran on the main thread.
struct Seen {
    std::vector<int32_t> results;
    std::vector<int32_t> threads;
    std::vector<int32_t> nestedStarts;  // results of starts made from inside a callback
};
// A job callback receives just the result and no context pointer, so what it saw has to go into a
// global. SetUp clears it for each test.
Seen seen;
int32_t mainThread = 0;

// Result and thread id are pushed together, so the same index in both lists belongs to the same
// callback.
void remember(int32_t result) {
    seen.results.push_back(result);
    seen.threads.push_back(GetThreadId());
}

// The nested start passes no callback, so its return value is already the job's result, or 0 if
// the start was refused, and it cannot call back into this function.
void rememberAndStart(int32_t result) {
    remember(result);
    seen.nestedStarts.push_back(FEIO_checkDevice(0, nullptr));
}

// A copy, so that it can be compared after later loads have rewritten the live save file.
std::vector<uint8_t> sessionBytes() { return Bytes(VZSAVE_getSaveFile(), VZSAVE_getSaveFile() + VZSAVE_BYTES); }

// Fixture with two host directories: one for the suite, holding the icon files, and a fresh one
// for each test that plays the card. Jobs started without a callback return their result directly;
// those started with one return 1 and report through FEIO_tick.
class FeIo : public DbTest {
protected:
    static void SetUpTestSuite() {
        TESTRAM_init();
        KERNELENV_start();
        // A writable array, because mkdtemp replaces the X characters in place.
        char tmpl[] = "/tmp/feiotestXXXXXX";
        data = mkdtemp(tmpl);
        mkdir((data + "/data").c_str(), 0777);
        mkdir((data + "/data/memicon").c_str(), 0777);
        // The contents are arbitrary but repeatable; the tests just look for non-empty icon files
        // in the save folder.
        writeHostFile(data + "/data/memicon/icon.sys", pattern(SYSMEMCARD_ICONSYSSIZE, 3));
        writeHostFile(data + "/data/memicon/list.ico", pattern(2500, 11));
    }
    static void TearDownTestSuite() {
        std::string cmd = "rm -rf '" + data + "'";
        (void)!std::system(cmd.c_str());
    }
    void SetUp() override {
        DbTest::SetUp();
        HOST_setroot(data.c_str());
        FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
        ASSERT_GT(FILESYS_init(8, 0, 16), 0);
        ASSERT_EQ(FILESYS_setcurrentpath("host0:"), 1);
        VAR_purge();
        // The variable store lives in this fixture's own array, so VAR_purge has to run in
        // TearDown before the fixture goes away.
        ASSERT_NE(VAR_initAt(100, varMem, sizeof varMem), nullptr);
        VAR_setString("MEMCARD_NAME", saveName);
        mainThread = GetThreadId();
        seen = Seen();
        auto &files = FAKELOADER_files();
        files.clear();
        // The keys combine the path given to FERES_setPath below with the file names, so the fake
        // loader can serve these images in place of files on disc.
        ASSERT_TRUE(DBWRITER_buildMain(DBTEST_small(), files["data\\cmn\\fe\\vzdb.dbi"]));
        ASSERT_TRUE(DBWRITER_buildStrings(DBTEST_small(), 0, files["data\\cmn\\fe\\vzdb_eng.dbi"]));
        files["data\\cmn\\fe\\germany.trm"] = TRMWRITER_demoSeason(4, 18, 3);
        FERES_setPath(1, "data\\cmn\\fe\\");
        FERES_setLoadfunc(0, FAKELOADER_load);
        TMTEST_startCompetitionMemory();
        // A fatal failure inside a called function ends that function and not SetUp, so it has to
        // be asked for here before the rest builds on it.
        if (HasFatalFailure()) return;
        UNLOCK_initUnlockables();
        FEDB_clear();
        FETM_clearGameLoaded();
        CALLLOG_clear();

        // mkdtemp writes the final name into the string's own buffer, so tmpl itself holds the
        // path of the new directory afterwards.
        std::string tmpl = testing::TempDir() + "feio_cards_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        cards = tmpl;
        MC_reset();
        MC_setroot(cards.c_str());
        SYSMEMCARD_resetState();
        // Set before FEIO_init, in the same order the demo test uses: it leaves and purges first,
        // changes the variable, then initialises again.
        VAR_setInt("DEMO_MODE", 0);
        // The file layer keeps what its first open of the icon folder takes.
        SYSMEMCARD_enter();
        SYSMEMCARD_leave();
        // Taken after the warm-up above and before FEIO_init, so the comparison in TearDown
        // measures what the jobs' own memory leaves behind and not the rest of SetUp.
        baseline = MEM_totalunused(0);
        FEIO_init();
        FEIO_enter();
    }
    // The memory comparison has to stand right after FEIO_purge: the purges further down release
    // things that were already in place when the baseline was taken and would shift the total.
    void TearDown() override {
        FEIO_leave();
        FEIO_purge();
        EXPECT_EQ(MEM_totalunused(0), baseline);  // every block given back
        MC_reset();
        MC_setroot(nullptr);
        std::string cmd = "rm -rf '" + cards + "'";
        (void)!std::system(cmd.c_str());
        TOURN_purgeMode();
        TOURN_freeScriptBuffer();
        VZTM_purgeTournamentMemory();
        VZSAVE_purge();
        DBLANG_purgeDBReset();
        DBLANG_PurgeDBLanguage();
        FERES_setLoadfunc(0, nullptr);
        VAR_purge();
        FILESYS_restore();
        HOST_setroot(nullptr);
        DbTest::TearDown();
    }
    std::string filePath() const { return std::string(MC_cardfolder(0)) + "/" + saveName + "/" + saveName; }
    // Reads the host file directly, past the header cache, so it shows what really reached the
    // card in port 0.
    Bytes card() const { return readHostFile(filePath()); }
    // Writes behind the back of the FEIOFILE cache; call FEIOFILE_emptyCache() afterwards if a job
    // is to see the new bytes.
    void putCard(const Bytes &file) const { writeHostFile(filePath(), file); }
    // Ticks the front end until a callback has arrived.
    static void waitForCallback(size_t count = 1) {
        // The yield comes first so that the worker can advance, then the tick delivers a finished
        // job. The bound turns a lost callback into a failed test instead of a hang.
        for (int32_t i = 0; i < 100000 && seen.results.size() < count; i++) {
            THREAD_yield(1);
            FEIO_tick();
        }
        ASSERT_EQ(seen.results.size(), count);
    }
    // A competition running: a league season a few games in.
    static void startCompetition() {
        // The braces zero the fields not set below. Mode 4 and the single user team come back as
        // modeId 4 and userCount 1 in the slot summary of a saved game.
        TMINITRECORD record{};
        record.mode = 4;
        record.userTeamCount = 1;
        record.userTeamIds[0] = 1341;
        ASSERT_EQ(TOURN_initMode(&record), 1);
        TOURN_update(1);
        TOURN_simNSeasonGames(3);
        TOURN_update(0);
    }
    // A front end as after start-up: the database as on the disc, default
    // options and no competition.
    static void clearFrontEnd() {
        // After this, options, selections, unlocks, database changes and the season are gone, so
        // whatever a test finds after a load must have come from the card.
        DBLANG_resetDatabase();
        OPTIONS_ResetToDefaults(OPTIONS_getCurrActiveOptions(), 0);
        OPTIONS_setTextLanguage(OPTIONS_getCurrActiveOptions(), 0);
        TOURN_purgeMode();
        std::memset(&gSeason, 0, sizeof gSeason);
        VZSAVE_alloc();
        UNLOCK_initUnlockables();
        FEDB_clear();
    }
    // Shared by all tests of the suite and removed after the last one; the card directory, in
    // contrast, is made anew for each test.
    static std::string data;
    alignas(4) uint8_t varMem[16384];
    std::string cards;
    int32_t baseline = 0;
};
std::string FeIo::data;

// Each state is put through the same jobs. By the table, -4 answers a missing or unusable card, -8
// an unformatted one, -6 a card without the save and -7 a damaged file; 1 is success.
TEST_F(FeIo, CardStatesGiveTheirResults) {
    enum { NONE, UNFORMATTED, NOFILE, DAMAGED, OTHERKIND, CHANGED };
    struct Case {
        const char *what;
        int32_t state;
        int32_t check, directory, loadSettings, saveSettings, saveGame, loadGame;
    } cases[] = {
        {"no card", NONE, -4, -4, -4, -4, -4, -4},
        {"another kind of card", OTHERKIND, -4, -4, -4, -4, -4, -4},
        {"unformatted", UNFORMATTED, -8, -8, -8, -8, -8, -8},
        {"no save directory", NOFILE, -6, -6, -6, 1, 1, -6},
        {"damaged file", DAMAGED, -7, -7, -7, -7, -7, -7},
        {"changed card, file intact", CHANGED, 1, 1, 1, 1, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MC_reset();
        MC_setroot(cards.c_str());
        // The star stands outside the quotes so that the shell expands it: the card's contents go,
        // while the directory that serves as its root stays.
        std::string cmd = "rm -rf '" + cards + "'/*";
        (void)!std::system(cmd.c_str());
        // The files were removed without the file layer knowing, so its cached header would still
        // describe the previous case.
        FEIOFILE_emptyCache();
        if (c.state == DAMAGED || c.state == CHANGED) {
            ASSERT_EQ(FEIO_saveSettings(0, nullptr), 1);
        }
        if (c.state == DAMAGED) {
            Bytes f = card();
            // One flipped bit in the settings section is enough to have the whole file refused:
            // the table expects -7 even from the game jobs, which do not ask for settings.
            f[FEIOFILE_SETTINGSOFFSET + 5] ^= 1;
            putCard(f);
            FEIOFILE_emptyCache();
        }
        // The card is swapped after the save, so the file on it is good. The jobs are expected to
        // accept the change and carry on rather than report it.
        if (c.state == CHANGED) MC_changecard(0);
        if (c.state == NONE) MC_setcard(0, MC_CARD_NONE);
        if (c.state == OTHERKIND) MC_setcard(0, MC_CARD_OTHER);
        if (c.state == UNFORMATTED) MC_setcard(0, MC_CARD_UNFORMATTED);
        FEIODIRECTORY dir;
        // Filled with a non-zero byte first, so the zeros checked after a failed call prove that
        // the job cleared the structure itself.
        std::memset(&dir, 0xAB, sizeof dir);
        EXPECT_EQ(FEIO_checkDevice(0, nullptr), c.check);
        EXPECT_EQ(FEIO_getDirectory(0, &dir, nullptr), c.directory);
        if (c.directory != 1) {
            for (size_t i = 0; i < sizeof dir; i++) ASSERT_EQ(reinterpret_cast<uint8_t *>(&dir)[i], 0) << i;
        }
        // The loads run before the saves because a save creates a missing file: in the "no save
        // directory" case the loads must still give -6, while the saves after them give 1.
        EXPECT_EQ(FEIO_loadSettings(0, nullptr), c.loadSettings);
        // In the "changed card" case nothing has been saved in slot 1, yet 1 is expected: loading
        // an empty slot counts as success.
        EXPECT_EQ(FEIO_loadGame(0, 1, nullptr), c.loadGame);
        EXPECT_EQ(FEIO_saveSettings(0, nullptr), c.saveSettings);
        if (c.saveSettings != 1) {
            EXPECT_EQ(FEIO_saveGame(0, 1, nullptr), c.saveGame);
        } else {
            // The settings save made the file: a game save goes into it.
            EXPECT_EQ(FEIO_saveGame(0, 1, nullptr), c.saveGame);
            EXPECT_EQ(FEIO_getDirectory(0, &dir, nullptr), 1);
            EXPECT_EQ(dir.settingsPresent, 1u);
            EXPECT_EQ(dir.slot[1].used, 1u);
        }
        // Holds for failed jobs too: whatever the result, a finished save must not leave the
        // pending mark set or the job record occupied.
        EXPECT_EQ(FEIO_isSavePending(), 0);
        EXPECT_EQ(FEIO_jobState(), FEIOJOB_IDLE);
    }
    // Room for a save: the answer through the pointer.
    MC_reset();
    MC_setroot(cards.c_str());
    for (int32_t clusters : {10, int32_t{MC_DEFAULT_CLUSTERS}}) {
        MC_setcapacity(0, clusters);
        // Starts at a value that is neither answer, so a job that forgot to write through the
        // pointer would be noticed. The return value is 1 in both rounds; with 10 clusters the
        // answer is 0, with the default capacity 1.
        int32_t answer = -1;
        EXPECT_EQ(FEIO_checkFreeSpace(0, &answer, nullptr), 1);
        EXPECT_EQ(answer, clusters == 10 ? 0 : 1) << clusters;
    }
}

TEST_F(FeIo, CreatingTheFileMakesItOnceWithANewId) {
    EXPECT_EQ(FEIO_checkDevice(0, nullptr), -6);
    EXPECT_EQ(FEIO_createSaveFile(0, nullptr), 1);
    Bytes f = card();
    ASSERT_EQ(f.size(), size_t(FEIOFILE_SIZE));
    // The first eight bytes hold the file's id and the four letters follow at offset 8. The id
    // must not be all zeros, and getDirectory has to report the same eight bytes.
    EXPECT_EQ(std::memcmp(f.data() + 8, "BDZV", 4), 0);
    EXPECT_NE(std::memcmp(f.data(), "\0\0\0\0\0\0\0\0", 8), 0);
    const std::string folder = std::string(MC_cardfolder(0)) + "/" + saveName;
    EXPECT_FALSE(readHostFile(folder + "/icon.sys").empty());
    EXPECT_FALSE(readHostFile(folder + "/list.ico").empty());
    FEIODIRECTORY dir;
    ASSERT_EQ(FEIO_getDirectory(0, &dir, nullptr), 1);
    EXPECT_EQ(std::memcmp(dir.id, f.data(), 8), 0);
    // The flags are unsigned, so a sum of zero means that each of them is zero.
    EXPECT_EQ(dir.settingsPresent + dir.tmPresent + dir.unlockablesPresent, 0u);
    // An existing file is left as it is.
    EXPECT_EQ(FEIO_createSaveFile(0, nullptr), 1);
    // The comparison covers the whole file including the id, so a second create must not renew the
    // id either.
    EXPECT_EQ(card(), f);
    // Delete all takes the folder away.
    EXPECT_EQ(FEIO_deleteAll(0, nullptr), 1);
    EXPECT_EQ(FEIO_checkDevice(0, nullptr), -6);
}

TEST_F(FeIo, SavedSettingsTeamsGameAndUnlocksComeBackIntoAClearedFrontEnd) {
    // Points at the live options, so the same pointer shows the cleared values and later the
    // loaded ones. The copy named options, taken below, keeps the expected values.
    GAMEOPTIONS *active = OPTIONS_getCurrActiveOptions();
    active->HalfLength = 4;
    active->Camera = 7;
    active->DifficultyLevel = 2;
    active->MusicVolume = 3;
    // Both sides get a different league and team, so a load that mixed up sides, or leagues with
    // teams, would show. FEIO_storeDefaultTeams then takes the selection into what the settings
    // save writes.
    FEDB_setSelectedLeague(0, 20);
    FEDB_setSelectedTeam(0, 101);
    FEDB_setSelectedLeague(1, 30);
    FEDB_setSelectedTeam(1, 102);
    FEIO_storeDefaultTeams();
    ASSERT_TRUE(DBTEST_addUserChanges(102, 103, 1002));
    startCompetition();
    ASSERT_EQ(FEIO_saveSettings(0, nullptr), 1);
    ASSERT_EQ(FEIO_saveTM(0, nullptr), 1);
    // An item unlocked only live, then saved with the game; another unlocked
    // only on the card (it is locked again live after the save).
    UNLOCK_setUnlockedItemStatus(1, 2, 1);
    ASSERT_EQ(FEIO_saveGame(0, 3, nullptr), 1);
    UNLOCK_setUnlockedItemStatus(1, 2, 0);
    UNLOCK_setUnlockedItemStatus(1, 1, 1);
    // The expected state is recorded after the saves and before anything is cleared; the loads
    // below are measured against these copies.
    const std::vector<DBTESTDUMP> database = DBTEST_dump();
    GAMEOPTIONS options = *active;
    const Bytes session = sessionBytes();

    clearFrontEnd();
    UNLOCK_setUnlockedItemStatus(1, 1, 1);  // live only
    // Loading settings also joins the card's unlocks with the live ones. Item (1,1) is unlocked
    // live and (1,2) on the card; afterwards both must be unlocked, so the load may add but not
    // lock again.
    ASSERT_EQ(FEIO_loadSettings(0, nullptr), 1);
    EXPECT_EQ(active->HalfLength, 4);
    EXPECT_EQ(active->Camera, 7);
    EXPECT_EQ(active->DifficultyLevel, 2);
    EXPECT_EQ(active->MusicVolume, 3);
    EXPECT_EQ(OPTIONS_getOptionsIsSaved(active), 1u);
    EXPECT_EQ(FEDB_getSelectedLeague(0), 20);
    EXPECT_EQ(FEDB_getSelectedTeam(0), 101);
    EXPECT_EQ(FEDB_getSelectedLeague(1), 30);
    EXPECT_EQ(FEDB_getSelectedTeam(1), 102);
    EXPECT_GE(CALLLOG_countOf("AUDMSC_fadeFECallback(30,2000)"), 1);
    EXPECT_EQ(UNLOCK_checkUnlockedItemStatus(1, 1), 1);  // live only: kept
    EXPECT_EQ(UNLOCK_checkUnlockedItemStatus(1, 2), 1);  // card only: merged in

    ASSERT_EQ(FEIO_loadTM(0, nullptr), 1);
    const std::vector<DBTESTDUMP> tm = DBTEST_dump();
    // The two dumps are compared entry by entry by index; the table's name is printed so that a
    // mismatch points to its table.
    for (size_t i = 0; i < tm.size(); i++) EXPECT_EQ(tm[i].bytes, database[i].bytes) << DBLists[tm[i].table].name;

    // Cleared a second time, because the team management load has just restored the database and
    // would hide a game load that did nothing.
    clearFrontEnd();
    FETM_clearGameLoaded();
    CALLLOG_clear();
    // Moves the mode one away from the saved value, so the equality checked after the load shows
    // that the load put it back. The cast is needed because the addition gives an int.
    OPTIONS_setInternalGameMode(OPTIONS_getCurrActiveOptions(), static_cast<int8_t>(options.InternalGameMode + 1));
    ASSERT_EQ(FEIO_loadGame(0, 3, nullptr), 1);
    const std::vector<DBTESTDUMP> game = DBTEST_dump();
    for (size_t i = 0; i < game.size(); i++) EXPECT_EQ(game[i].bytes, database[i].bytes) << DBLists[game[i].table].name;
    EXPECT_EQ(sessionBytes(), session);
    EXPECT_EQ(FETM_isGameLoaded(), 1);
    EXPECT_EQ(OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions()), options.InternalGameMode);

    // The slot's summary names the competition's next fixture.
    FEIODIRECTORY dir;
    ASSERT_EQ(FEIO_getDirectory(0, &dir, nullptr), 1);
    EXPECT_EQ(dir.settingsPresent + dir.tmPresent + dir.unlockablesPresent, 3u);
    EXPECT_EQ(dir.slot[3].used, 1u);
    EXPECT_EQ(dir.slot[3].slot, 3u);
    EXPECT_EQ(dir.slot[3].modeId, 4u);
    EXPECT_EQ(dir.slot[3].userCount, 1u);
}

TEST_F(FeIo, LoadingAnEmptySlotChangesNothing) {
    ASSERT_TRUE(DBTEST_addUserChanges(102, 103, 1002));
    startCompetition();
    ASSERT_EQ(FEIO_saveGame(0, 1, nullptr), 1);
    // Slot 1 has been used and deleted, while 0 and 4, the first and last of the five, were never
    // written; both kinds of empty are tried below.
    ASSERT_EQ(FEIO_deleteGame(0, 1, nullptr), 1);
    const std::vector<DBTESTDUMP> database = DBTEST_dump();
    const Bytes session = sessionBytes();
    const GAMEOPTIONS options = *OPTIONS_getCurrActiveOptions();
    CALLLOG_clear();
    for (int32_t slot : {0, 1, 4}) {
        EXPECT_EQ(FEIO_loadGame(0, slot, nullptr), 1) << slot;
        const std::vector<DBTESTDUMP> after = DBTEST_dump();
        for (size_t i = 0; i < after.size(); i++) EXPECT_EQ(after[i].bytes, database[i].bytes) << slot;
        EXPECT_EQ(sessionBytes(), session) << slot;
        EXPECT_EQ(std::memcmp(OPTIONS_getCurrActiveOptions(), &options, sizeof options), 0) << slot;
    }
    // The log was cleared before the loop, so this covers all three loads: an empty slot reports
    // success but must not switch the game mode.
    EXPECT_EQ(CALLLOG_countOf("FEOPT_setGameMode"), 0);
}

TEST_F(FeIo, AGameOfAnotherDatabaseIsRefusedBeforeTheDatabaseIsReset) {
    ASSERT_EQ(FEIO_saveGame(0, 2, nullptr), 1);
    // The slot's stamp changed under a valid CRC: a game of another database.
    ASSERT_EQ(FEIO_checkDevice(0, nullptr), 1);
    Bytes slot(FEIOFILE_SLOTBYTES);
    ASSERT_EQ(FEIOFILE_readSection(FEIOFILE_GAME0 + 2, slot.data(), nullptr), 1);
    // XOR with a non-zero value is certain to change the byte. Saving through FEIOFILE_saveSection
    // gives the section a matching CRC, so the refusal must come from the stamp and not from the
    // damage check.
    slot[FEIOFILE_SLOTCHANGES] ^= 0x5A;
    FEIOSLOTINFO info = FEIOFILE_header()->slot[2];
    ASSERT_EQ(FEIOFILE_saveSection(FEIOFILE_GAME0 + 2, slot.data(), &info), 1);
    // These edits are the witness: if the load reset the database before looking at the stamp,
    // they would be lost and the dumps below would differ.
    ASSERT_TRUE(DBTEST_addUserChanges(102, 103, 1002));  // the user's edits since
    const std::vector<DBTESTDUMP> database = DBTEST_dump();
    CALLLOG_clear();
    EXPECT_EQ(FEIO_loadGame(0, 2, nullptr), FEIOFILE_FOREIGN);
    const std::vector<DBTESTDUMP> after = DBTEST_dump();
    for (size_t i = 0; i < after.size(); i++) EXPECT_EQ(after[i].bytes, database[i].bytes);
    EXPECT_EQ(FETM_isGameLoaded(), 0);
    EXPECT_EQ(CALLLOG_countOf("FEOPT_setGameMode"), 0);
}

TEST_F(FeIo, AnInterruptedSaveFailsAndLeavesThePreviousSaveLoadable) {
    ASSERT_TRUE(DBTEST_addUserChanges(102, 103, 1002));
    startCompetition();
    ASSERT_EQ(FEIO_saveGame(0, 0, nullptr), 1);
    const Bytes good = card();
    const std::vector<DBTESTDUMP> database = DBTEST_dump();
    // Each pair is the card function to disturb and the result it is made to return.
    const int32_t steps[][2] = {{MC_FUNC_OPEN, MC_RESULT_FULL},
                                {MC_FUNC_SEEK, MC_RESULT_NOCARD},
                                {MC_FUNC_WRITE, MC_RESULT_FULL},
                                {MC_FUNC_WRITE, 5},  // a short write
                                {MC_FUNC_CLOSE, MC_RESULT_FULL}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step[0]);
        // The save that is about to fail would write different data than the good one, so an
        // unchanged card really means that the old save was not overwritten.
        DBLANG_resetDatabase();  // a different database state to save over the good one
        FEIOFILE_emptyCache();
        // The check runs before the fault is injected, so that the fault meets the save and not
        // this look at the card.
        ASSERT_EQ(FEIO_checkDevice(0, nullptr), 1);
        MC_inject(step[0], step[1]);
        // Just "not 1" is asked for, since the steps inject different errors.
        EXPECT_NE(FEIO_saveGame(0, 0, nullptr), 1);
        EXPECT_EQ(FEIO_isSavePending(), 0);
        MC_reset();
        MC_setroot(cards.c_str());
        // The whole file must match byte by byte, even when the failure comes as late as the
        // close; the load after it shows that the old game is still usable.
        EXPECT_EQ(card(), good);
        ASSERT_EQ(FEIO_loadGame(0, 0, nullptr), 1);
        const std::vector<DBTESTDUMP> after = DBTEST_dump();
        for (size_t i = 0; i < after.size(); i++) EXPECT_EQ(after[i].bytes, database[i].bytes);
    }
}

TEST_F(FeIo, OutOfRangeLoadedOptionsTakeTheirDefaults) {
    GAMEOPTIONS defaults;
    std::memset(&defaults, 0, sizeof defaults);
    OPTIONS_ResetToDefaults(&defaults, 0);
    GAMEOPTIONS crafted = *OPTIONS_getCurrActiveOptions();
    // As a signed byte 200 becomes -56, so this value lies below the range, while the next four
    // lie above theirs: 9 against 6, 12 against 9, 7 against 3 and 99 against 33.
    crafted.TextLanguage = static_cast<int8_t>(200);
    crafted.HalfLength = 9;
    crafted.Camera = 12;
    crafted.DifficultyLevel = 7;
    crafted.InternalGameMode = 99;
    // Weather and SFXMix are in range and must survive, which shows that bad fields are reset one
    // by one and not the whole set.
    crafted.Weather = 2;
    crafted.SFXMix = 3;
    // Written with a valid CRC, as a crafted card would hold it.
    ASSERT_EQ(FEIO_createSaveFile(0, nullptr), 1);
    ASSERT_EQ(FEIO_checkDevice(0, nullptr), 1);
    const uint16_t teams[4] = {};
    Bytes settings(FEIOFILE_SETTINGSBYTES);
    FEIOFILE_buildSettings(settings.data(), &crafted, teams);
    ASSERT_EQ(FEIOFILE_saveSection(FEIOFILE_SETTINGS, settings.data(), nullptr), 1);
    ASSERT_EQ(FEIO_loadSettings(0, nullptr), 1);
    const GAMEOPTIONS *a = OPTIONS_getCurrActiveOptions();
    EXPECT_EQ(a->TextLanguage, defaults.TextLanguage);
    EXPECT_EQ(a->HalfLength, defaults.HalfLength);
    EXPECT_EQ(a->Camera, defaults.Camera);
    EXPECT_EQ(a->DifficultyLevel, defaults.DifficultyLevel);
    EXPECT_EQ(a->InternalGameMode, defaults.InternalGameMode);
    EXPECT_EQ(a->Weather, 2);
    EXPECT_EQ(a->SFXMix, 3);
    // Each limit on its own: the last value in range is kept, the first
    // beyond it is reset.
    const struct {
        // A pointer to member lets one loop drive the five fields, each with its own limit.
        int8_t GAMEOPTIONS::*field;
        int8_t last;
    } limits[] = {{&GAMEOPTIONS::TextLanguage, 13},
                  {&GAMEOPTIONS::HalfLength, 6},
                  {&GAMEOPTIONS::Camera, 9},
                  {&GAMEOPTIONS::DifficultyLevel, 3},
                  {&GAMEOPTIONS::InternalGameMode, 33}};
    for (const auto &l : limits) {
        GAMEOPTIONS r = defaults;
        r.*l.field = l.last;
        EXPECT_EQ(FEIO_checkLoadedOptions(&r), 0);
        EXPECT_EQ(r.*l.field, l.last);
        // For HalfLength, 6 is kept with return value 0, while 7 and -1 are each replaced by the
        // default with return value 1. The first bad value has been reset by the time the second
        // is tried, so each is the single fault in r.
        for (int8_t bad : {static_cast<int8_t>(l.last + 1), static_cast<int8_t>(-1)}) {
            r.*l.field = bad;
            EXPECT_EQ(FEIO_checkLoadedOptions(&r), 1) << int(bad);
            EXPECT_EQ(r.*l.field, defaults.*l.field);
        }
    }
}

TEST_F(FeIo, UnlockablesLoadBoundedByTheCallersCount) {
    UNLOCK_setUnlockedItemStatus(1, 0, 1);
    ASSERT_EQ(FEIO_saveUnlockables(0, nullptr), 1);
    // Room for four items but a count of two is passed, so a load that overran the count would
    // land in items[2], whose fill pattern is checked, and not outside the array.
    UNLOCKITEM items[4];
    std::memset(items, 0xCD, sizeof items);
    ASSERT_EQ(FEIO_loadUnlockables(0, items, 2, nullptr), 1);
    EXPECT_EQ(items[0].category, 1);
    EXPECT_EQ(items[0].unlocked, 1);
    EXPECT_EQ(items[1].id, 1);
    EXPECT_EQ(items[2].category, static_cast<int32_t>(0xCDCDCDCD));  // beyond the count: untouched
    // Nothing unlocked: nothing is written.
    UNLOCK_initUnlockables();
    const Bytes before = card();
    EXPECT_EQ(FEIO_saveUnlockables(0, nullptr), 1);
    EXPECT_EQ(card(), before);
}

TEST_F(FeIo, DemoModeAllocatesNothingAndRefusesEveryJob) {
    // Undoes the init and enter of SetUp, so that the module can be started again under the
    // changed variable.
    FEIO_leave();
    FEIO_purge();
    EXPECT_EQ(MEM_totalunused(0), baseline);
    VAR_setInt("DEMO_MODE", 1);
    FEIO_init();
    FEIO_enter();
    EXPECT_EQ(MEM_totalunused(0), baseline);
    EXPECT_EQ(FEIO_settingsBuffer(), nullptr);
    FEIODIRECTORY dir;
    UNLOCKITEM items[10];
    int32_t answer = 0;
    // The braced list is evaluated from left to right, so the jobs start in the order written. A
    // refused start returns 0, which differs from success, 1, and from the negative card results.
    const int32_t starts[] = {
        FEIO_checkDevice(0, nullptr),     FEIO_checkFreeSpace(0, &answer, remember),
        FEIO_createSaveFile(0, nullptr),  FEIO_getDirectory(0, &dir, nullptr),
        FEIO_formatDevice(0, remember),   FEIO_deleteAll(0, nullptr),
        FEIO_deleteGame(0, 1, nullptr),   FEIO_loadGame(0, 1, remember),
        FEIO_saveGame(0, 1, nullptr),     FEIO_loadSettings(0, nullptr),
        FEIO_saveSettings(0, remember),   FEIO_loadTM(0, nullptr),
        FEIO_saveTM(0, nullptr),          FEIO_loadUnlockables(0, items, 10, nullptr),
        FEIO_saveUnlockables(0, nullptr),
    };
    for (int32_t r : starts) EXPECT_EQ(r, 0);
    // Several of the starts above passed a callback; the tick must not deliver any for a job that
    // was refused.
    FEIO_tick();
    EXPECT_TRUE(seen.results.empty());
    EXPECT_TRUE(readHostFile(filePath()).empty());
    // Back to normal mode, so that TearDown finds the module initialised and entered as SetUp left
    // it.
    FEIO_leave();
    FEIO_purge();
    VAR_setInt("DEMO_MODE", 0);
    FEIO_init();
    FEIO_enter();
}

TEST_F(FeIo, AWorkerJobReachesItsCallbackOnTheMainThreadAfterTheRecordIsIdle) {
    MC_setlatency(3);
    // With a callback the 1 means "started"; the outcome arrives later as the callback's argument.
    ASSERT_EQ(FEIO_saveSettings(0, remember), 1);
    // The worker ran up to its first wait for the card and lets us run.
    EXPECT_EQ(FEIO_isBusy(), 1);
    EXPECT_EQ(FEIO_isSavePending(), 1);
    FEIO_tick();
    EXPECT_TRUE(seen.results.empty());
    int32_t ticksWhileBusy = 0;
    while (seen.results.empty()) {
        THREAD_yield(1);
        // Sampled between the yield and the tick, so the count shows that the main thread got
        // turns while the worker was still in the middle of the job.
        ticksWhileBusy += FEIO_isBusy();
        FEIO_tick();
    }
    EXPECT_GT(ticksWhileBusy, 0);
    EXPECT_EQ(seen.results, std::vector<int32_t>{1});
    EXPECT_EQ(seen.threads, std::vector<int32_t>{mainThread});
    EXPECT_EQ(FEIO_jobState(), FEIOJOB_IDLE);
    EXPECT_EQ(FEIO_isSavePending(), 0);
    // The load jobs with a callback run at once here and still report
    // through the tick.
    ASSERT_EQ(FEIO_loadSettings(0, remember), 1);
    // A finished job stays in this state until the next tick hands its result to the callback,
    // which is why seen has not grown yet.
    EXPECT_EQ(FEIO_jobState(), FEIOJOB_DONE);
    EXPECT_EQ(seen.results.size(), 1u);
    FEIO_tick();
    EXPECT_EQ(seen.results, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(seen.threads, (std::vector<int32_t>{mainThread, mainThread}));
}

TEST_F(FeIo, AStartFromACallbackDeliveredWhileWaitingIsRefused) {
    MC_setlatency(2);
    ASSERT_EQ(FEIO_checkDevice(0, rememberAndStart), 1);
    EXPECT_EQ(FEIO_isBusy(), 1);
    // This start waits for the first job, whose callback is delivered inside
    // the wait and tries a start of its own.
    EXPECT_EQ(FEIO_checkDevice(0, nullptr), -6);
    EXPECT_EQ(seen.results, std::vector<int32_t>{-6});
    EXPECT_EQ(seen.nestedStarts, std::vector<int32_t>{0});
    EXPECT_EQ(seen.threads, std::vector<int32_t>{mainThread});
    // Outside a wait a callback may start a job.
    seen = Seen();
    ASSERT_EQ(FEIO_checkDevice(0, rememberAndStart), 1);
    waitForCallback();
    // Here the nested start was accepted and ran to its end, so it returns the card's answer
    // instead of 0.
    EXPECT_EQ(seen.nestedStarts, std::vector<int32_t>{-6});
}

TEST_F(FeIo, LeavingWhileAJobRunsLetsItFinish) {
    MC_setlatency(3);
    ASSERT_EQ(FEIO_saveSettings(0, remember), 1);
    ASSERT_EQ(FEIO_isBusy(), 1);
    // Leaving waits for the worker, so the save is complete afterwards, but it does not deliver
    // the callback; the tick below still does that after the leave.
    FEIO_leave();
    EXPECT_EQ(FEIO_jobState(), FEIOJOB_DONE);
    EXPECT_EQ(FEIO_checkDevice(0, nullptr), 0);  // after leave began: refused
    FEIO_tick();
    EXPECT_EQ(seen.results, std::vector<int32_t>{1});
    // Without the cached header the next call has to read the card, so the settings flag found
    // there was really written.
    FEIOFILE_emptyCache();
    EXPECT_EQ(FEIOFILE_loadHeader(), 1);
    EXPECT_EQ(FEIOFILE_header()->present[FEIOFILE_SETTINGS], 1u);
    FEIO_enter();
    EXPECT_EQ(FEIO_checkDevice(0, nullptr), 1);
}

TEST_F(FeIo, DefaultTeamsStoredDuringASaveDoNotChangeTheBytesBeingSaved) {
    FEDB_setSelectedLeague(0, 20);
    FEDB_setSelectedTeam(0, 101);
    FEIO_storeDefaultTeams();
    MC_setlatency(3);
    ASSERT_EQ(FEIO_saveSettings(0, remember), 1);
    ASSERT_EQ(FEIO_isBusy(), 1);
    // Copied while the save is under way; storing a new selection now must leave this buffer
    // alone, or the card would receive a mix of old and new bytes.
    const Bytes during(FEIO_settingsBuffer(), FEIO_settingsBuffer() + FEIOFILE_SETTINGSBYTES);
    FEDB_setSelectedLeague(0, 30);
    FEDB_setSelectedTeam(0, 102);
    FEIO_storeDefaultTeams();
    EXPECT_EQ(Bytes(FEIO_settingsBuffer(), FEIO_settingsBuffer() + FEIOFILE_SETTINGSBYTES), during);
    waitForCallback();
    EXPECT_EQ(seen.results, std::vector<int32_t>{1});
    MC_setlatency(0);
    Bytes saved(FEIOFILE_SETTINGSBYTES);
    FEIOFILE_emptyCache();
    ASSERT_EQ(FEIOFILE_loadHeader(), 1);
    ASSERT_EQ(FEIOFILE_readSection(FEIOFILE_SETTINGS, saved.data(), nullptr), 1);
    // League and team of the first side sit two bytes apart, and both test values fit into one
    // byte. The card must hold the pair chosen before the save, 20 and 101.
    EXPECT_EQ(saved[956], 20);
    EXPECT_EQ(saved[958], 101);
    // The next save takes the new selection.
    ASSERT_EQ(FEIO_saveSettings(0, nullptr), 1);
    ASSERT_EQ(FEIOFILE_readSection(FEIOFILE_SETTINGS, saved.data(), nullptr), 1);
    // The selection stored during the save was not lost: it had been kept aside and goes out with
    // this save, without another call to FEIO_storeDefaultTeams.
    EXPECT_EQ(saved[956], 30);
    EXPECT_EQ(saved[958], 102);
}

TEST_F(FeIo, SnapshotsRestoreOnlyWhenTaken) {
    const std::vector<DBTESTDUMP> base = DBTEST_dump();
    ASSERT_TRUE(DBTEST_addUserChanges(102, 103, 1002));
    FEIO_restoreSettingsVZDB();  // none taken: nothing happens
    const std::vector<DBTESTDUMP> changed = DBTEST_dump();
    // Takes the snapshot with the user's changes in place. The reset then brings back the
    // untouched database, and the restore must return to the changed one and not to base.
    FEIO_saveSettingsVZDB();
    DBLANG_resetDatabase();
    const std::vector<DBTESTDUMP> reset = DBTEST_dump();
    for (size_t i = 0; i < reset.size(); i++) EXPECT_EQ(reset[i].bytes, base[i].bytes);
    FEIO_restoreSettingsVZDB();
    const std::vector<DBTESTDUMP> restored = DBTEST_dump();
    for (size_t i = 0; i < restored.size(); i++) EXPECT_EQ(restored[i].bytes, changed[i].bytes);
}

TEST_F(FeIo, SmallQueries) {
    EXPECT_EQ(FEIO_getNumGameSlots(), 5);
    EXPECT_EQ(FEIO_getGameDataSlotSize(), 77284);
    EXPECT_EQ(FEIO_getFreeSpace(), 8000);
    EXPECT_EQ(FEIO_useHDD(), 0);
    EXPECT_EQ(FEIO_getNumDevices(), 1);
    int32_t clusters = 0;
    EXPECT_EQ(FEIO_getSaveDataSize(0, &clusters), 1);
    int32_t want = 0;
    SYSMEMCARD_getSaveDataSize(0, FEIOFILE_SIZE, &want);
    EXPECT_EQ(clusters, want);
    // Strictly more than the file's size in units of 1024 bytes, so the figure has to count more
    // than the file's own data.
    EXPECT_GT(clusters, FEIOFILE_SIZE / 1024);
    // Without a multitap, then with one at port 0 (the card layer opens the
    // multitap of the first port it is asked about).
    const struct {
        int32_t port, multitap;
        const char *name;
    } names[] = {{0, 0, "1"}, {1, 0, "2"}, {2, 0, "3"}, {3, 0, "4"}, {0, 1, "1-A"}};
    for (const auto &c : names) {
        PADSIM_setmultitap(0, c.multitap);
        PADSIM_setmultitap(1, 0);
        EXPECT_EQ(FEIO_checkForMultitaps(c.port), c.multitap) << c.name;
        // The name is a string of 16-bit characters ending in zero; the loop narrows it, which
        // loses nothing for these plain ASCII names.
        const uint16_t *n = FEIO_getDeviceName(c.port);
        std::string s;
        while (*n) s += static_cast<char>(*n++);
        EXPECT_EQ(s, c.name);
    }
    PADSIM_reset();
    // The mark can also be set and cleared by hand, without a job running.
    FEIO_setSavePending();
    EXPECT_EQ(FEIO_isSavePending(), 1);
    FEIO_clearSavePending();
    EXPECT_EQ(FEIO_isSavePending(), 0);
}

}  // namespace
