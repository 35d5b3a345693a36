// The front end's jobs on the memory card: check the card, create the save
// file, read its directory, load and save the settings, team-management
// data, unlockables and game slots, delete a game, delete everything and
// format the card (the file itself is feiofile's).
//
// One job exists at a time.  A job started without a callback runs at once
// on the caller's thread and returns its result.  With a callback the start
// returns 1 (0 when refused) and the result reaches the callback from a
// later FEIO_tick on the main thread, after the job record is idle again;
// the job runs on the save worker (priority 99), except the three load jobs,
// which run at once on the caller's thread.  The worker lets the main thread
// run whenever the card layer waits between its polls.
//
// Rule for the main thread while a job runs (FEIO_isBusy): the module's
// buffers and the header cache belong to the job, and front-end actions that
// change the database, the options or the competition must be refused (a
// save reads them on the worker).  FEIO_storeDefaultTeams keeps to this by
// itself: a save takes its options and default teams when it starts.
//
// Results: 1 success, the card layer's codes (-1, -3 .. -8), -2 (format,
// damaged stream, no memory), -7 (damaged file), -13 (a saved game of
// another database).
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/feiofile.h"

struct UNLOCKITEM;
typedef void (*FEIOCALLBACK)(int32_t result);

enum : int32_t {
    FEIO_STACKBYTES = 51200,
    FEIO_PRIORITY = 99,
    FEIO_SNAPSHOTBLOCK = 39712,
    FEIO_SLOTS = FEIOFILE_SLOTS,
    FEIO_GAMEDATASLOTSIZE = 77284,  // as reported; the slot area is FEIOFILE_SLOTBYTES
    FEIO_FREESPACE = 8000,
    FEIO_FREESPACEHDD = 0x800000,
};

enum : int32_t { FEIOJOB_IDLE = 0, FEIOJOB_RUNNING = 1, FEIOJOB_DONE = 2 };

// What FEIO_getDirectory fills (1,760 bytes; all zero on a failure).
struct FEIODIRECTORY {
    uint8_t id[8];
    uint32_t settingsPresent;
    uint32_t tmPresent;
    uint32_t unlockablesPresent;
    FEIOSLOTINFO slot[FEIOFILE_SLOTS];
};
static_assert(sizeof(FEIODIRECTORY) == 1760);

// Lifecycle.  With the configuration variable "DEMO_MODE" non-zero init
// allocates nothing, does not open the card layer and every start is refused.
void FEIO_init();
void FEIO_purge();
void FEIO_enter();
void FEIO_leave();
// Once per front-end frame on the main thread: delivers a finished job.
void FEIO_tick();
int32_t FEIO_isBusy();

// Jobs.
int32_t FEIO_checkDevice(int32_t port, FEIOCALLBACK callback);
int32_t FEIO_checkFreeSpace(int32_t port, int32_t *answer, FEIOCALLBACK callback);
int32_t FEIO_createSaveFile(int32_t port, FEIOCALLBACK callback);
int32_t FEIO_getDirectory(int32_t port, FEIODIRECTORY *out, FEIOCALLBACK callback);
int32_t FEIO_formatDevice(int32_t port, FEIOCALLBACK callback);
int32_t FEIO_deleteAll(int32_t port, FEIOCALLBACK callback);
int32_t FEIO_deleteGame(int32_t port, int32_t slot, FEIOCALLBACK callback);
int32_t FEIO_loadGame(int32_t port, int32_t slot, FEIOCALLBACK callback);
int32_t FEIO_saveGame(int32_t port, int32_t slot, FEIOCALLBACK callback);
int32_t FEIO_loadSettings(int32_t port, FEIOCALLBACK callback);
int32_t FEIO_saveSettings(int32_t port, FEIOCALLBACK callback);
int32_t FEIO_loadTM(int32_t port, FEIOCALLBACK callback);
int32_t FEIO_saveTM(int32_t port, FEIOCALLBACK callback);
// At most min(count, 10) items are written to items.
int32_t FEIO_loadUnlockables(int32_t port, UNLOCKITEM *items, int32_t count, FEIOCALLBACK callback);
int32_t FEIO_saveUnlockables(int32_t port, FEIOCALLBACK callback);

// At once, on the caller's thread.
int32_t FEIO_getNumDevices();
int32_t FEIO_getNumGameSlots();
int32_t FEIO_getGameDataSlotSize();
int32_t FEIO_getSaveDataSize(int32_t port, int32_t *clusters);
int32_t FEIO_getFreeSpace();
int32_t FEIO_useHDD();
int32_t FEIO_checkForMultitaps(int32_t port);
// "1".."4", or with a multitap at the port "1-A", "2-A", "1-C", "1-D".
const uint16_t *FEIO_getDeviceName(int32_t port);
const char *FEIO_getUserPath();
int32_t FEIO_deleteFile(int32_t port, const char *name);
void FEIO_setSavePending();
void FEIO_clearSavePending();
int32_t FEIO_isSavePending();
// The competition name of a mode as a slot summary holds it (out holds
// FEIOFILE_NAMECHARS characters).
void FEIO_setGameModeString(int32_t mode, uint16_t *out);
// League 0, team 0, league 1, team 1 of the front end's selections into
// the settings section's last four words.
void FEIO_storeDefaultTeams();
// A database-change record (FEIOFILE_TMBYTES): filled with the blocks of
// the mask, or applied (1, -13 for another database, 0 when it does not fit).
int32_t FEIO_encodeVZDBdata(uint8_t *record, uint32_t mask);
int32_t FEIO_decodeVZDBdata(const uint8_t *record);
int32_t FEIO_storeVZDBdata(uint32_t mask);
// The in-memory snapshot of the database changes; restore applies it only
// when one was taken.
void FEIO_saveSettingsVZDB();
void FEIO_restoreSettingsVZDB();
void FEIO_storeGameSettings();
void FEIO_saveSettingsTM();
void FEIO_restoreSettingsTM();
void FEIO_storeLeagues();
void FEIO_storeRewards();

// A loaded options record made safe to apply: every field that indexes a
// table or names a mode and lies outside its range takes its default.
// The number of fields reset.
int32_t FEIO_checkLoadedOptions(struct GAMEOPTIONS *record);

// For tests: while a hook is set, every job's result passes through it (by
// job: 0 check, 1 free space, 2 create, 3 directory, 4 format, 5 delete all,
// 6 delete a game, 7 load a game, 8 save a game, 9 load settings, 10 save
// settings, 11 load and 12 save team-management data, 13 load and 14 save
// unlockables) after the job ran, so a test can give a job a result the card
// layer cannot produce.
enum : int32_t { FEIOJOB_CHECK = 0, FEIOJOB_CREATE = 2, FEIOJOB_FORMAT = 4, FEIOJOB_LOADGAME = 7, FEIOJOB_SAVESETTINGS = 10 };
typedef int32_t (*FEIORESULTHOOK)(int32_t job, int32_t result);
void FEIO_setResultHook(FEIORESULTHOOK hook);
// For tests: the job record's state, and the buffers (null before init).
int32_t FEIO_jobState();
const uint8_t *FEIO_settingsBuffer();
