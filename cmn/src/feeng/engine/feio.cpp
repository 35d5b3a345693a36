// The front end's memory-card jobs; see feio.h.
#include "cmn/src/feeng/engine/feio.h"

#include <atomic>
#include <cstring>

#include "cmn/src/audio/audmsc.h"
#include "cmn/src/audio/audsys.h"
#include "cmn/src/db/vzdbsection.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/fetm.h"
#include "cmn/src/feeng/engine/feopt.h"
#include "cmn/src/lang/dblang.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/tourn/tminfo.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "cmn/src/tm/vzsave.h"
#include "cmn/src/tm/vztm.h"
#include "cmn/src/unlock/unlock.h"
#include "cmn/src/util/var.h"
#include "core/lebytes.h"
#include "core/mem.h"
#include "core/thread.h"
#include "ps2/src/fe/ps2memcard.h"

namespace {

// SAVEBYTES is the size passed to the card layer both for the free-space job and for
// FEIO_getSaveDataSize. MODES, HALFLENGTHS and DIFFICULTIES are exclusive upper limits used by
// FEIO_checkLoadedOptions, so mode 33 passes and 34 is reset.
enum : int32_t {
    OPTIONSBYTES = static_cast<int32_t>(sizeof(GAMEOPTIONS)),
    SAVEBYTES = FEIOFILE_SIZE,
    MODES = 34,  // internal game modes 0 to 33
    HALFLENGTHS = 7,
    DIFFICULTIES = 4,
};

// A job takes no arguments and reads its inputs from gAsyncParam, which must be filled before the
// job starts. The return value becomes the job's result code.
typedef int32_t (*JOBFN)();

// State that lasts from FEIO_init to FEIO_purge. The thread, its stack and the wake signal live
// for a shorter time, from FEIO_enter to FEIO_leave.
struct FEIOSTATE {
    uint32_t initialised;
    // Set by FEIO_leave and cleared by FEIO_init and FEIO_enter. While it is set the worker ends
    // at its next wake and new jobs are refused, so after a leave no job starts until the next
    // enter.
    std::atomic<uint32_t> exit;
    SIGNAL wake;
    THREAD thread;
    void *stack;
    // (the header cache is feiofile's)
    uint8_t *settings;
    // Work buffer for the team-management section. jobLoadTM and jobSaveTM use it directly, so
    // FEIO_storeVZDBdata leaves it alone while a job is running.
    uint8_t *tm;
    uint32_t useHDD;
    // Set only when the last snapshot was encoded successfully. A failed encode clears it, so a
    // restore cannot apply a half-filled buffer.
    uint32_t snapshotTaken;
    uint8_t *snapshot;
    // Tells _executeFunction whether a worker exists to take the signal. Without one a job runs on
    // the caller's thread.
    uint32_t threadRunning;
};

// The job record: the worker stores the result, then releases the state;
// the main thread reads the state with acquire before the result.
struct FEIOASYNC {
    // Goes from IDLE to RUNNING to DONE and back to IDLE. A job without a callback skips DONE,
    // because its result is returned directly.
    std::atomic<int32_t> state;
    std::atomic<int32_t> result;
    JOBFN function;
    FEIOCALLBACK callback;
};

// One shared set of inputs, overwritten by the next start, so canSetParams must succeed before a
// field is written. The pointers belong to the caller and are written through while the job runs,
// so their targets must stay valid until the result has been delivered.
struct FEIOPARAM {
    int32_t port;
    int32_t slot;
    int32_t count;
    UNLOCKITEM *items;
    int32_t *freeSpace;
    FEIODIRECTORY *directory;
    // Taken on the main thread when a save starts, so that the main thread
    // may go on changing its own copies while the worker writes.
    GAMEOPTIONS options;
    uint16_t defaultTeams[4];
};

FEIOSTATE gFeIo;
FEIOASYNC gAsync;
FEIOPARAM gAsyncParam;
// Raised by _executeFunction for the jobs named in isSaveJob, and by FEIO_setSavePending. The
// save-game, settings and team-management jobs lower it themselves on every return, and FEIO_tick
// lowers it again on delivery.
uint32_t gIsSavePending;
// Raised only while a start waits for an earlier job and ticks on its behalf. A callback delivered
// by the ordinary frame tick finds it clear and may start the next job.
uint32_t bInCallback;
uint32_t demoMode;
// The order is league 0, team 0, league 1, team 1, the same as in the settings section. A save
// works from the copy in gAsyncParam.
uint16_t gDefaultTeams[4];  // the front end's last selections (main thread)

// ---- helpers -------------------------------------------------------------

void readItems(const uint8_t *image, UNLOCKITEM *items, int32_t n) {
    for (int32_t i = 0; i < n; i++) {
        items[i].category = static_cast<int32_t>(LE_read32(image + 12 * i));
        items[i].id = static_cast<int32_t>(LE_read32(image + 12 * i + 4));
        items[i].unlocked = static_cast<int32_t>(LE_read32(image + 12 * i + 8));
    }
}

// The inverse of readItems, with the same 12-byte layout, but always for the full table of
// UNLOCK_SLOTS items.
void writeItems(const UNLOCKITEM *items, uint8_t *image) {
    for (int32_t i = 0; i < UNLOCK_SLOTS; i++) {
        LE_write32(image + 12 * i, static_cast<uint32_t>(items[i].category));
        LE_write32(image + 12 * i + 4, static_cast<uint32_t>(items[i].id));
        LE_write32(image + 12 * i + 8, static_cast<uint32_t>(items[i].unlocked));
    }
}

// Asks the cached header, so FEIOFILE_loadHeader has to run first. A section counts as stored only
// when it is both marked present and has a size.
int32_t sectionStored(int32_t section) {
    const FEIOFILEHDR *h = FEIOFILE_header();
    return h->present[section] && h->section[section].size != 0;
}

void fillDefaultTeams(uint16_t out[4]) {
    out[0] = static_cast<uint16_t>(FEDB_getSelectedLeague(0));
    out[1] = static_cast<uint16_t>(FEDB_getSelectedTeam(0));
    out[2] = static_cast<uint16_t>(FEDB_getSelectedLeague(1));
    out[3] = static_cast<uint16_t>(FEDB_getSelectedTeam(1));
}

// The loaded options over the active record: the music glides from the
// old volume to the loaded one instead of jumping.
void applyOptions(const GAMEOPTIONS *loaded) {
    GAMEOPTIONS *active = OPTIONS_getCurrActiveOptions();
    const int8_t oldMusic = active->MusicVolume;
    const int8_t newMusic = loaded->MusicVolume;
    // The copy also brings in the new music volume, which is why both volumes were read
    // beforehand. Everything derived from the record and the two language settings is then
    // refreshed from the loaded values.
    OPTIONS_copy(loaded, active, 0);
    OPTIONS_applyToDerived(active);
    OPTIONS_setOptionsIsSaved(active, 1);
    LANGUAGE_SetLanguage(active->TextLanguage);
    DBLANG_SetDBLanguage(active->TextLanguage);
    // The old volume is put back while the audio settings are updated, so this step does not
    // switch to the new one. The record gets the loaded volume afterwards and the fade moves
    // towards it. The record's value is scaled by ten, so 7 becomes 70.
    active->MusicVolume = oldMusic;
    FEOPT_updateAudioSettings(active);
    OPTIONS_flushAudioMode(active);
    active->MusicVolume = newMusic;
    AUDSYS_setRelVolNoUpdate(6, newMusic * 10);
    AUDMSC_fadeFECallback(newMusic * 10, 2000);
}

// The live table merged both ways with the card's unlockables (when the
// verified header holds them): the result is what a save writes.
int32_t mergedUnlockables(UNLOCKITEM *items) {
    std::memset(items, 0, sizeof(UNLOCKITEM) * UNLOCK_SLOTS);
    if (!sectionStored(FEIOFILE_UNLOCK)) {  // also with the cache empty: no file yet
        UNLOCK_getUnlockedItems(items);
        return FEIOFILE_OK;
    }
    uint8_t image[FEIOFILE_UNLOCKBYTES];
    int32_t r = FEIOFILE_readSection(FEIOFILE_UNLOCK, image, nullptr);
    if (r != FEIOFILE_OK) return r;
    readItems(image, items, UNLOCK_SLOTS);
    UNLOCK_resolveLoadedItems(items, UNLOCK_SLOTS);
    return FEIOFILE_OK;
}

// ---- jobs ----------------------------------------------------------------

int32_t jobCheckDevice() { return FEIOFILE_loadHeader(); }

int32_t jobCheckFreeSpace() {
    // Starts at zero, so a card call that fails without writing an answer is reported to the
    // caller as no room.
    int32_t answer = 0;
    int32_t r = SYSMEMCARD_checkFreeSpace(gAsyncParam.port, SAVEBYTES, &answer);
    if (gAsyncParam.freeSpace) *gAsyncParam.freeSpace = answer ? 1 : 0;
    return r;
}

// Creates the file only when the card reports that there is none. An existing readable file gives
// success and is left untouched, and other errors are passed on, so a card in an unclear state is
// not written to.
int32_t jobCreateSaveFile() {
    int32_t r = FEIOFILE_loadHeader();
    if (r != SYSMEMCARD_NOENTRY) return r;
    FEIOFILE_emptyCache();
    return FEIOFILE_writeHeader();
}

int32_t jobGetDirectory() {
    FEIODIRECTORY *out = gAsyncParam.directory;
    int32_t r = FEIOFILE_loadHeader();
    if (!out) return r;
    // Cleared before the load result is looked at, so the caller sees an empty directory instead
    // of old contents when the header could not be read.
    std::memset(out, 0, sizeof(*out));
    if (r != FEIOFILE_OK) return r;
    const FEIOFILEHDR *h = FEIOFILE_header();
    std::memcpy(out->id, h->id, sizeof(out->id));
    out->settingsPresent = h->present[0];
    out->tmPresent = h->present[1];
    out->unlockablesPresent = h->present[2];
    std::memcpy(out->slot, h->slot, sizeof(out->slot));
    return r;
}

int32_t jobFormat() { return SYSMEMCARD_format(gAsyncParam.port); }

int32_t jobDeleteAll() { return SYSMEMCARD_deleteAll(gAsyncParam.port); }

int32_t jobDeleteGame() {
    int32_t r = FEIOFILE_loadHeader();
    if (r != FEIOFILE_OK) return r;
    r = FEIOFILE_deleteGame(gAsyncParam.slot);
    // After a failed change the cached header may no longer match the card, so it is dropped. The
    // save jobs do the same.
    if (r != FEIOFILE_OK) FEIOFILE_emptyCache();
    return r;
}

// Restores a saved competition in a fixed order: read the slot, check its database, reset and
// apply the database changes, load the game, then set the game mode from the saved options. Each
// step runs only if the ones before it succeeded.
int32_t jobLoadGame() {
    int32_t r = FEIOFILE_loadHeader();
    if (r != FEIOFILE_OK) return r;
    const int32_t slot = gAsyncParam.slot;
    if (slot < 0 || slot >= FEIOFILE_SLOTS) return SYSMEMCARD_FAILED;
    const FEIOFILEHDR *h = FEIOFILE_header();
    // An unused slot is not an error: the job reports success and changes nothing. A caller that
    // needs to tell the cases apart can look at the slot entries from FEIO_getDirectory.
    if (h->slot[slot].used != 1 || h->section[FEIOFILE_GAME0 + slot].size == 0) return FEIOFILE_OK;
    uint8_t *buffer = static_cast<uint8_t *>(MEM_alloc("saveload", FEIOFILE_SLOTBYTES, 0));
    if (!buffer) return FEIOFILE_BADFORMAT;
    r = FEIOFILE_readSection(FEIOFILE_GAME0 + slot, buffer, nullptr);
    // Another database's game is refused before anything is reset, so the
    // user's current edits survive.
    if (r == FEIOFILE_OK && !FEIOFILE_slotIsOwnDatabase(buffer)) r = FEIOFILE_FOREIGN;
    if (r == FEIOFILE_OK) {
        // The stored section holds changes to the database, so the current changes are cleared
        // first. Otherwise edits made in this session would stay mixed in with those of the saved
        // game.
        DBLANG_resetDatabase();
        int32_t applied = VZDB_loadSection(buffer + FEIOFILE_SLOTCHANGES);
        if (applied != 1) r = applied == DBSECTION_WRONGDATABASE ? FEIOFILE_FOREIGN : FEIOFILE_BADFORMAT;
    }
    if (r == FEIOFILE_OK && VZTM_loadGame(buffer + FEIOFILE_SLOTGAME, VZSAVE_BYTES) != 1) r = FEIOFILE_BADFORMAT;
    if (r == FEIOFILE_OK) {
        FETM_clearFETMFlags();
        FETM_setGameLoaded();
        // Only the game mode is taken from the slot's options; the active options record is not
        // replaced. The check comes first, so a mode outside 0 to 33 falls back to the default
        // before it is used.
        GAMEOPTIONS saved;
        std::memcpy(&saved, buffer + FEIOFILE_SLOTOPTIONS, OPTIONSBYTES);
        FEIO_checkLoadedOptions(&saved);
        FEOPT_setGameMode(OPTIONS_getInternalGameMode(&saved));
    }
    MEM_free(buffer);
    return r;
}

// Writes one game slot, together with the unlockables when something is unlocked. A missing file
// is accepted, since the first save creates it. Every return clears the pending flag, so a new
// early return has to do so too.
int32_t jobSaveGame() {
    int32_t r = FEIOFILE_loadHeader();
    if (r != FEIOFILE_OK && r != SYSMEMCARD_NOENTRY) {
        gIsSavePending = 0;
        return r;
    }
    const int32_t slot = gAsyncParam.slot;
    if (slot < 0 || slot >= FEIOFILE_SLOTS) {
        gIsSavePending = 0;
        return SYSMEMCARD_FAILED;
    }
    TOURN_saveSettings(1);
    UNLOCKITEM items[UNLOCK_SLOTS];
    const int32_t anyUnlocked = UNLOCK_checkAnyItemsUnlocked();
    // The items are filled only when something is unlocked, and the branch that writes them below
    // tests the same flag. If the card's table cannot be merged, the live one is saved alone, so a
    // damaged unlockables section does not stop the game from being saved.
    if (anyUnlocked && mergedUnlockables(items) != FEIOFILE_OK) UNLOCK_getUnlockedItems(items);
    uint8_t *buffer = static_cast<uint8_t *>(MEM_alloc("gamesave", FEIOFILE_SLOTBYTES, 0));
    if (!buffer) {
        gIsSavePending = 0;
        return FEIOFILE_BADFORMAT;
    }
    TMMATCHINFO next;
    // Zeroed first, so the summary gets zeros rather than stack contents for whatever
    // TOURN_getNextMatchInfo does not fill.
    std::memset(&next, 0, sizeof(next));
    TOURN_getNextMatchInfo(&next);
    uint16_t users[TOURN_USERTEAMS];
    FEIOSLOTFACTS facts = {};
    facts.homeId = next.homeTeam;
    facts.awayId = next.awayTeam;
    facts.modeId = static_cast<uint32_t>(TOURN_getGameMode());
    facts.week = next.week;
    facts.season = static_cast<uint32_t>(TOURN_getYear());
    facts.userCount = static_cast<uint32_t>(TOURN_getUserTeams(users));
    facts.day = next.day;
    facts.month = next.month;
    facts.year = next.year;
    FEIOSLOTINFO summary;
    FEIOFILE_fillSummary(&summary, slot, &facts);
    if (!FEIOFILE_buildSlot(buffer, &gAsyncParam.options)) {
        r = FEIOFILE_BADFORMAT;
    } else if (anyUnlocked) {
        uint8_t image[FEIOFILE_UNLOCKBYTES];
        writeItems(items, image);
        r = FEIOFILE_saveGame(slot, image, buffer, &summary);
    } else {
        // Nothing unlocked: the unlockables section is left as it is.
        r = FEIOFILE_saveSection(FEIOFILE_GAME0 + slot, buffer, &summary);
    }
    if (r != FEIOFILE_OK) FEIOFILE_emptyCache();
    MEM_free(buffer);
    gIsSavePending = 0;
    return r;
}

// Settings and unlockables are handled separately, and a section that is not stored is skipped. If
// the unlockables fail to read, the options and teams applied above stay in force although the job
// returns an error.
int32_t jobLoadSettings() {
    int32_t r = FEIOFILE_loadHeader();
    if (r != FEIOFILE_OK) return r;
    if (sectionStored(FEIOFILE_SETTINGS)) {
        r = FEIOFILE_readSection(FEIOFILE_SETTINGS, gFeIo.settings, nullptr);
        if (r != FEIOFILE_OK) return r;
        GAMEOPTIONS loaded;
        std::memcpy(&loaded, gFeIo.settings, OPTIONSBYTES);
        FEIO_checkLoadedOptions(&loaded);
        applyOptions(&loaded);
        const uint8_t *teams = gFeIo.settings + OPTIONSBYTES;
        // The stored order is league before team for each side, so index 1 is the team of side 0
        // and index 2 the league of side 1.
        for (int32_t i = 0; i < 4; i++) gDefaultTeams[i] = static_cast<uint16_t>(LE_read16(teams + 2 * i));
        FEDB_setSelectedTeam(0, gDefaultTeams[1]);
        FEDB_setSelectedLeague(0, gDefaultTeams[0]);
        FEDB_setSelectedTeam(1, gDefaultTeams[3]);
        FEDB_setSelectedLeague(1, gDefaultTeams[2]);
    }
    if (sectionStored(FEIOFILE_UNLOCK)) {
        uint8_t image[FEIOFILE_UNLOCKBYTES];
        r = FEIOFILE_readSection(FEIOFILE_UNLOCK, image, nullptr);
        if (r != FEIOFILE_OK) return r;
        UNLOCKITEM items[UNLOCK_SLOTS];
        readItems(image, items, UNLOCK_SLOTS);
        UNLOCK_resolveLoadedItems(items, UNLOCK_SLOTS);
    }
    return FEIOFILE_OK;
}

int32_t jobSaveSettings() {
    int32_t r = FEIOFILE_loadHeader();
    if (r == FEIOFILE_OK || r == SYSMEMCARD_NOENTRY) {
        // Built from the copies taken at the start of the job, not from the live options, which
        // the main thread may be changing at this moment.
        FEIOFILE_buildSettings(gFeIo.settings, &gAsyncParam.options, gAsyncParam.defaultTeams);
        r = FEIOFILE_saveSection(FEIOFILE_SETTINGS, gFeIo.settings, nullptr);
    }
    if (r != FEIOFILE_OK) FEIOFILE_emptyCache();
    gIsSavePending = 0;
    return r;
}

// A file without this section gives success and leaves the database as it is. The decoder's own
// return values are turned into this module's result codes here.
int32_t jobLoadTM() {
    int32_t r = FEIOFILE_loadHeader();
    if (r != FEIOFILE_OK) return r;
    if (!sectionStored(FEIOFILE_TM)) return FEIOFILE_OK;
    r = FEIOFILE_readSection(FEIOFILE_TM, gFeIo.tm, nullptr);
    if (r != FEIOFILE_OK) return r;
    int32_t applied = FEIO_decodeVZDBdata(gFeIo.tm);
    if (applied == DBSECTION_WRONGDATABASE) return FEIOFILE_FOREIGN;
    return applied == 1 ? FEIOFILE_OK : FEIOFILE_BADFORMAT;
}

int32_t jobSaveTM() {
    int32_t r = FEIOFILE_loadHeader();
    if (r == FEIOFILE_OK || r == SYSMEMCARD_NOENTRY) {
        // The section is written only if the encoding succeeded, so a failed encode leaves the
        // stored data alone.
        r = FEIO_encodeVZDBdata(gFeIo.tm, DBSECTION_ALL) ? FEIOFILE_saveSection(FEIOFILE_TM, gFeIo.tm, nullptr)
                                                          : FEIOFILE_BADFORMAT;
    }
    if (r != FEIOFILE_OK) FEIOFILE_emptyCache();
    gIsSavePending = 0;
    return r;
}

// Only hands a copy of the table to the caller and does not change the live one, unlike
// jobLoadSettings. The count is limited to the table size, so 25 gives 10 items, and the caller's
// array is written only on success.
int32_t jobLoadUnlockables() {
    UNLOCKITEM *out = gAsyncParam.items;
    int32_t count = gAsyncParam.count;
    if (count > UNLOCK_SLOTS) count = UNLOCK_SLOTS;
    if (!out || count <= 0) return SYSMEMCARD_FAILED;
    int32_t r = FEIOFILE_loadHeader();
    if (r != FEIOFILE_OK) return r;
    UNLOCKITEM items[UNLOCK_SLOTS];
    std::memset(items, 0, sizeof(items));
    if (sectionStored(FEIOFILE_UNLOCK)) {
        uint8_t image[FEIOFILE_UNLOCKBYTES];
        r = FEIOFILE_readSection(FEIOFILE_UNLOCK, image, nullptr);
        if (r != FEIOFILE_OK) return r;
        readItems(image, items, UNLOCK_SLOTS);
    } else {
        UNLOCK_getUnlockedItems(items);
    }
    std::memcpy(out, items, sizeof(UNLOCKITEM) * static_cast<size_t>(count));
    return FEIOFILE_OK;
}

int32_t jobSaveUnlockables() {
    // With nothing unlocked the card is not touched at all and the job reports success.
    if (!UNLOCK_checkAnyItemsUnlocked()) return FEIOFILE_OK;
    int32_t r = FEIOFILE_loadHeader();
    if (r != FEIOFILE_OK && r != SYSMEMCARD_NOENTRY) return r;
    UNLOCKITEM items[UNLOCK_SLOTS];
    r = mergedUnlockables(items);
    if (r == FEIOFILE_OK) {
        uint8_t image[FEIOFILE_UNLOCKBYTES];
        writeItems(items, image);
        r = FEIOFILE_saveSection(FEIOFILE_UNLOCK, image, nullptr);
    }
    if (r != FEIOFILE_OK) FEIOFILE_emptyCache();
    return r;
}

int32_t isSaveJob(JOBFN f) {
    return f == jobCreateSaveFile || f == jobDeleteAll || f == jobSaveSettings || f == jobSaveGame ||
           f == jobSaveTM;
}

// These jobs apply what they read to the database, the options or the competition, which belong to
// the main thread. They therefore run on the caller's thread and not on the worker.
int32_t isLoadJob(JOBFN f) { return f == jobLoadGame || f == jobLoadSettings || f == jobLoadTM; }

// ---- the job record --------------------------------------------------------

FEIORESULTHOOK gResultHook = nullptr;

int32_t kindOf(JOBFN f) {
    // The position in this table is the job number passed to the result hook, so the order must
    // agree with the FEIOJOB values in feio.h: jobLoadGame is at 7 and jobSaveSettings at 10. New
    // jobs belong at the end.
    static const JOBFN jobs[] = {jobCheckDevice, jobCheckFreeSpace, jobCreateSaveFile, jobGetDirectory, jobFormat,
                                 jobDeleteAll,   jobDeleteGame,     jobLoadGame,       jobSaveGame,     jobLoadSettings,
                                 jobSaveSettings, jobLoadTM,        jobSaveTM,         jobLoadUnlockables,
                                 jobSaveUnlockables};
    for (int32_t k = 0; k < static_cast<int32_t>(sizeof jobs / sizeof jobs[0]); ++k)
        if (jobs[k] == f) return k;
    return -1;
}

int32_t hooked(JOBFN f, int32_t result) { return gResultHook ? gResultHook(kindOf(f), result) : result; }

// Runs one job per wake signal and only records its result. The callback is left to FEIO_tick, so
// front-end code is not called from this thread.
void worker(void *) {
    for (;;) {
        SIGNAL_wait(&gFeIo.wake);
        if (gFeIo.exit.load(std::memory_order_acquire)) break;
        int32_t r = gAsync.function ? gAsync.function() : SYSMEMCARD_FAILED;
        gAsync.result.store(r, std::memory_order_relaxed);
        gAsync.state.store(FEIOJOB_DONE, std::memory_order_release);
    }
}

int32_t refused() {
    return !gFeIo.initialised || demoMode || bInCallback || gFeIo.exit.load(std::memory_order_acquire);
}

// The common way to start a job. Returns the job's own result without a callback, 1 when a
// callback will follow, and 0 when refused.
int32_t _executeFunction(JOBFN function, FEIOCALLBACK callback) {
    if (refused()) return 0;
    if (gAsync.state.load(std::memory_order_acquire) != FEIOJOB_IDLE) {
        // A callback delivered while waiting may try to start a job: refused.
        bInCallback = 1;
        while (gAsync.state.load(std::memory_order_acquire) != FEIOJOB_IDLE) {
            THREAD_yield(1);
            FEIO_tick();
        }
        bInCallback = 0;
        if (gFeIo.exit.load(std::memory_order_acquire)) return 0;
    }
    gAsync.function = function;
    gAsync.callback = callback;
    // The function and callback are stored before this release, and the signal comes after it, so
    // the worker finds a complete record when it wakes.
    gAsync.state.store(FEIOJOB_RUNNING, std::memory_order_release);
    if (isSaveJob(function)) gIsSavePending = 1;
    if (!callback) {
        int32_t r = hooked(function, function());
        gAsync.state.store(FEIOJOB_IDLE, std::memory_order_release);
        return r;
    }
    // The load jobs run here; so does any job while no worker runs (before
    // FEIO_enter), whose signal would otherwise wait for ever.
    if (isLoadJob(function) || !gFeIo.threadRunning) {
        // The job has already finished here, but the callback still waits for the next FEIO_tick.
        // Callers therefore see the same order whichever thread ran the job, and the return value
        // 1 is not the job's result.
        gAsync.result.store(hooked(function, function()), std::memory_order_relaxed);
        gAsync.state.store(FEIOJOB_DONE, std::memory_order_release);
        return 1;
    }
    SIGNAL_set(&gFeIo.wake);
    return 1;
}

// The options and default teams a save writes, taken now on the main thread.
void takeSaveInputs() {
    std::memcpy(&gAsyncParam.options, OPTIONS_getCurrActiveOptions(), OPTIONSBYTES);
    std::memcpy(gAsyncParam.defaultTeams, gDefaultTeams, sizeof(gDefaultTeams));
}

// Parameters belong to the job that runs: they are set only once it may start.
int32_t canSetParams() {
    if (refused()) return 0;
    while (gAsync.state.load(std::memory_order_acquire) != FEIOJOB_IDLE) {
        bInCallback = 1;
        THREAD_yield(1);
        FEIO_tick();
        bInCallback = 0;
        if (gFeIo.exit.load(std::memory_order_acquire)) return 0;
    }
    return 1;
}

int32_t start(JOBFN function, FEIOCALLBACK callback, int32_t port, int32_t slot = 0) {
    if (!canSetParams()) return 0;
    gAsyncParam.port = port;
    gAsyncParam.slot = slot;
    // Done after the wait, so the save holds the options as they are when the job really starts,
    // including changes made by the callback of the job before it.
    if (function == jobSaveGame || function == jobSaveSettings) takeSaveInputs();
    return _executeFunction(function, callback);
}

// Zero-terminated 16-bit strings, indexed first by whether a multitap is connected and then by
// port. With a multitap, port 2 gives "1-C"; without one it gives "3".
const uint16_t deviceNames[2][4][4] = {
    {{'1', 0}, {'2', 0}, {'3', 0}, {'4', 0}},
    {{'1', '-', 'A', 0}, {'2', '-', 'A', 0}, {'1', '-', 'C', 0}, {'1', '-', 'D', 0}},
};

}  // namespace

// ---- lifecycle -------------------------------------------------------------

void FEIO_init() {
    if (gFeIo.initialised) return;
    gFeIo.initialised = 0;
    gFeIo.exit.store(0);
    std::memset(&gFeIo.wake, 0, sizeof(gFeIo.wake));
    std::memset(&gFeIo.thread, 0, sizeof(gFeIo.thread));
    gFeIo.stack = nullptr;
    gFeIo.settings = gFeIo.tm = gFeIo.snapshot = nullptr;
    gFeIo.useHDD = gFeIo.snapshotTaken = gFeIo.threadRunning = 0;
    gAsync.state.store(FEIOJOB_IDLE);
    gAsync.result.store(0);
    gAsync.function = nullptr;
    gAsync.callback = nullptr;
    std::memset(&gAsyncParam, 0, sizeof(gAsyncParam));
    gIsSavePending = bInCallback = 0;
    std::memset(gDefaultTeams, 0, sizeof(gDefaultTeams));
    // Set in demo mode too, so that FEIO_purge still does its work. refused() tests demoMode
    // separately to keep jobs from starting.
    gFeIo.initialised = 1;
    demoMode = VAR_getInt("DEMO_MODE") != 0;
    if (demoMode) return;
    gFeIo.settings = static_cast<uint8_t *>(MEM_allocz("settings", FEIOFILE_SETTINGSBYTES, MEMF_TOP));
    gFeIo.tm = static_cast<uint8_t *>(MEM_allocz("TM", FEIOFILE_TMBYTES, MEMF_TOP));
    gFeIo.snapshot = static_cast<uint8_t *>(MEM_allocz("savedDBContext", FEIO_SNAPSHOTBLOCK, MEMF_TOP));
    FEIOFILE_init();
    SYSMEMCARD_open();
}

void FEIO_purge() {
    if (!gFeIo.initialised) return;
    // Cleared before the wait, so a callback delivered by the loop cannot start another job. The
    // buffers are freed only after the running job has finished with them.
    gFeIo.initialised = 0;
    while (gAsync.state.load(std::memory_order_acquire) == FEIOJOB_RUNNING) {
        THREAD_yield(1);
        FEIO_tick();
    }
    MEM_free(gFeIo.settings);
    MEM_free(gFeIo.tm);
    MEM_free(gFeIo.snapshot);
    gFeIo.settings = gFeIo.tm = gFeIo.snapshot = nullptr;
    if (!demoMode) SYSMEMCARD_close();
    demoMode = 0;
}

// If the signal, the stack or the thread cannot be created, threadRunning stays 0 and jobs run on
// the caller's thread instead.
void FEIO_enter() {
    if (!gFeIo.initialised || demoMode || gFeIo.threadRunning) return;
    gFeIo.exit.store(0, std::memory_order_release);
    SYSMEMCARD_enter();
    if (!SIGNAL_create(&gFeIo.wake)) return;
    gFeIo.stack = MEM_alloc("feio stack", FEIO_STACKBYTES, 0);
    if (!gFeIo.stack ||
        !THREAD_createparam(&gFeIo.thread, worker, nullptr, gFeIo.stack, FEIO_STACKBYTES, FEIO_PRIORITY)) {
        MEM_free(gFeIo.stack);
        gFeIo.stack = nullptr;
        SIGNAL_destroy(&gFeIo.wake);
        return;
    }
    gFeIo.threadRunning = 1;
}

void FEIO_leave() {
    if (!gFeIo.threadRunning) return;
    SYSMEMCARD_leave();
    // The flag is set before the signal, so the woken worker sees it and leaves its loop instead
    // of looking for a job. The stack may be freed only once the thread has ended.
    gFeIo.exit.store(1, std::memory_order_release);
    SIGNAL_set(&gFeIo.wake);
    // A job on the worker finishes first: the exit is seen at its next wait.
    while (!THREAD_testexit(&gFeIo.thread)) THREAD_yield(1);
    THREAD_destroy(&gFeIo.thread);
    gFeIo.threadRunning = 0;
    MEM_free(gFeIo.stack);
    gFeIo.stack = nullptr;
    SIGNAL_destroy(&gFeIo.wake);
}

void FEIO_tick() {
    // While a job runs the card layer is left to it, so the main thread does not tick that layer
    // at the same time.
    if (gAsync.state.load(std::memory_order_acquire) == FEIOJOB_RUNNING) return;
    SYSMEMCARD_tick();
    if (gAsync.state.load(std::memory_order_acquire) != FEIOJOB_DONE) return;
    int32_t result = gAsync.result.load(std::memory_order_relaxed);
    // Jobs that ran on the caller's thread went through the hook in _executeFunction. Only results
    // from the worker still need it here.
    if (!isLoadJob(gAsync.function) && gFeIo.threadRunning) result = hooked(gAsync.function, result);
    const FEIOCALLBACK callback = gAsync.callback;
    // The callback is taken out and the record made idle before the call, so the callback can
    // start the next job without waiting on its own.
    gAsync.callback = nullptr;
    gAsync.state.store(FEIOJOB_IDLE, std::memory_order_release);
    if (isSaveJob(gAsync.function)) gIsSavePending = 0;
    if (callback) callback(result);
}

// A finished job whose callback has not been delivered yet does not count as busy.
int32_t FEIO_isBusy() { return gAsync.state.load(std::memory_order_acquire) == FEIOJOB_RUNNING ? 1 : 0; }

// ---- jobs ------------------------------------------------------------------

int32_t FEIO_checkDevice(int32_t port, FEIOCALLBACK callback) { return start(jobCheckDevice, callback, port); }

// The answer is written by the job, possibly on the worker, so the pointer must stay valid until
// the callback has come.
int32_t FEIO_checkFreeSpace(int32_t port, int32_t *answer, FEIOCALLBACK callback) {
    if (!canSetParams()) return 0;
    gAsyncParam.port = port;
    gAsyncParam.freeSpace = answer;
    return _executeFunction(jobCheckFreeSpace, callback);
}

int32_t FEIO_createSaveFile(int32_t port, FEIOCALLBACK callback) {
    return start(jobCreateSaveFile, callback, port);
}

int32_t FEIO_getDirectory(int32_t port, FEIODIRECTORY *out, FEIOCALLBACK callback) {
    if (!canSetParams()) return 0;
    gAsyncParam.port = port;
    gAsyncParam.directory = out;
    return _executeFunction(jobGetDirectory, callback);
}

int32_t FEIO_formatDevice(int32_t port, FEIOCALLBACK callback) { return start(jobFormat, callback, port); }

int32_t FEIO_deleteAll(int32_t port, FEIOCALLBACK callback) { return start(jobDeleteAll, callback, port); }

int32_t FEIO_deleteGame(int32_t port, int32_t slot, FEIOCALLBACK callback) {
    return start(jobDeleteGame, callback, port, slot);
}

int32_t FEIO_loadGame(int32_t port, int32_t slot, FEIOCALLBACK callback) {
    return start(jobLoadGame, callback, port, slot);
}

int32_t FEIO_saveGame(int32_t port, int32_t slot, FEIOCALLBACK callback) {
    return start(jobSaveGame, callback, port, slot);
}

int32_t FEIO_loadSettings(int32_t port, FEIOCALLBACK callback) { return start(jobLoadSettings, callback, port); }

int32_t FEIO_saveSettings(int32_t port, FEIOCALLBACK callback) { return start(jobSaveSettings, callback, port); }

int32_t FEIO_loadTM(int32_t port, FEIOCALLBACK callback) { return start(jobLoadTM, callback, port); }

int32_t FEIO_saveTM(int32_t port, FEIOCALLBACK callback) { return start(jobSaveTM, callback, port); }

int32_t FEIO_loadUnlockables(int32_t port, UNLOCKITEM *items, int32_t count, FEIOCALLBACK callback) {
    if (!canSetParams()) return 0;
    gAsyncParam.port = port;
    gAsyncParam.items = items;
    gAsyncParam.count = count;
    return _executeFunction(jobLoadUnlockables, callback);
}

int32_t FEIO_saveUnlockables(int32_t port, FEIOCALLBACK callback) {
    return start(jobSaveUnlockables, callback, port);
}

// ---- at once -----------------------------------------------------------------

int32_t FEIO_getNumDevices() { return 1; }
int32_t FEIO_getNumGameSlots() { return FEIO_SLOTS; }
int32_t FEIO_getGameDataSlotSize() { return FEIO_GAMEDATASLOTSIZE; }

int32_t FEIO_getSaveDataSize(int32_t port, int32_t *clusters) {
    return SYSMEMCARD_getSaveDataSize(port, SAVEBYTES, clusters);
}

int32_t FEIO_getFreeSpace() { return gFeIo.useHDD ? FEIO_FREESPACEHDD : FEIO_FREESPACE; }
int32_t FEIO_useHDD() { return static_cast<int32_t>(gFeIo.useHDD); }

int32_t FEIO_checkForMultitaps(int32_t port) {
    int32_t connected = 0;
    if (SYSMEMCARD_checkForMultitap(port, &connected) != SYSMEMCARD_OK) return 0;
    // Reduced to 0 or 1 because FEIO_getDeviceName uses the result as a table index.
    return connected ? 1 : 0;
}

const uint16_t *FEIO_getDeviceName(int32_t port) {
    if (port < 0 || port > 3) port = 0;
    return deviceNames[FEIO_checkForMultitaps(port)][port];
}

const char *FEIO_getUserPath() { return nullptr; }
int32_t FEIO_deleteFile(int32_t port, const char *name) { return SYSMEMCARD_deleteFile(port, name); }

void FEIO_setSavePending() { gIsSavePending = 1; }
void FEIO_clearSavePending() { gIsSavePending = 0; }
int32_t FEIO_isSavePending() { return static_cast<int32_t>(gIsSavePending); }

// Builds a slot summary with nothing but the mode set and copies its name, so the text comes from
// the same code that names a saved game.
void FEIO_setGameModeString(int32_t mode, uint16_t *out) {
    FEIOSLOTFACTS facts = {};
    facts.modeId = static_cast<uint32_t>(mode);
    FEIOSLOTINFO info;
    FEIOFILE_fillSummary(&info, 0, &facts);
    std::memcpy(out, info.name, sizeof(info.name));
}

// The in-memory selections are always updated, but the settings buffer only while no job is using
// it.
void FEIO_storeDefaultTeams() {
    fillDefaultTeams(gDefaultTeams);
    // The buffer belongs to a running job; a save took its copy at its start.
    if (!gFeIo.settings || FEIO_isBusy()) return;
    for (int32_t i = 0; i < 4; i++) {
        // Low byte first, to match the LE_read16 in jobLoadSettings: a team id of 0x0123 is stored
        // as 0x23, 0x01.
        gFeIo.settings[OPTIONSBYTES + 2 * i] = static_cast<uint8_t>(gDefaultTeams[i]);
        gFeIo.settings[OPTIONSBYTES + 2 * i + 1] = static_cast<uint8_t>(gDefaultTeams[i] >> 8);
    }
}

int32_t FEIO_encodeVZDBdata(uint8_t *record, uint32_t mask) { return VZDB_saveSection(record, mask); }
int32_t FEIO_decodeVZDBdata(const uint8_t *record) { return VZDB_loadSection(record); }

int32_t FEIO_storeVZDBdata(uint32_t mask) {
    if (!gFeIo.tm || FEIO_isBusy()) return 0;
    return FEIO_encodeVZDBdata(gFeIo.tm, mask);
}

void FEIO_saveSettingsVZDB() {
    if (!gFeIo.snapshot) return;
    gFeIo.snapshotTaken = FEIO_encodeVZDBdata(gFeIo.snapshot, DBSECTION_ALL) ? 1 : 0;
}

void FEIO_restoreSettingsVZDB() {
    // The taken flag is not cleared, so the same snapshot can be restored more than once.
    if (gFeIo.snapshotTaken && gFeIo.snapshot) FEIO_decodeVZDBdata(gFeIo.snapshot);
}

// Refreshes the settings and team-management buffers in memory only; nothing is written to the
// card. Does nothing while a job owns the buffers.
void FEIO_storeGameSettings() {
    if (!gFeIo.settings || FEIO_isBusy()) return;
    FEIO_storeDefaultTeams();
    FEIOFILE_buildSettings(gFeIo.settings, OPTIONS_getCurrActiveOptions(), gDefaultTeams);
    FEIO_storeVZDBdata(DBSECTION_ALL);
}

void FEIO_saveSettingsTM() {}
void FEIO_restoreSettingsTM() {}
void FEIO_storeLeagues() {}
void FEIO_storeRewards() {}

int32_t FEIO_checkLoadedOptions(GAMEOPTIONS *record) {
    GAMEOPTIONS defaults;
    std::memset(&defaults, 0, sizeof(defaults));
    OPTIONS_ResetToDefaults(&defaults, 0);
    int32_t reset = 0;
    // The limit itself is out of range: with seven half lengths 6 is kept, while 7 and -1 take the
    // default. The fields are signed bytes, so the test for negative values is needed as well.
    auto check = [&](int8_t &field, int32_t limit, int8_t fallback) {
        if (field < 0 || field >= limit) {
            field = fallback;
            reset++;
        }
    };
    check(record->TextLanguage, LANGUAGE_COUNT, defaults.TextLanguage);
    check(record->HalfLength, HALFLENGTHS, defaults.HalfLength);
    check(record->Camera, OPTIONS_CAMERAS, defaults.Camera);
    check(record->DifficultyLevel, DIFFICULTIES, defaults.DifficultyLevel);
    check(record->InternalGameMode, MODES, defaults.InternalGameMode);
    return reset;
}

void FEIO_setResultHook(FEIORESULTHOOK hook) { gResultHook = hook; }

int32_t FEIO_jobState() { return gAsync.state.load(std::memory_order_acquire); }
const uint8_t *FEIO_settingsBuffer() { return gFeIo.settings; }
